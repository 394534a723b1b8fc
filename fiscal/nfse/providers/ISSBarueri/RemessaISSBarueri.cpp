/*
 * Converts between a note and the fixed-width lines of the PMB002 remittance. Tables of column
 * positions describe the records, and one writer and one reader walk them, so the RPS layout
 * serves both directions. Going out, TextoDoRps gives the lines of one RPS and MontarRemessa wraps
 * such texts between a header and a trailer. Coming back, LerTextoDeRps restores an RPS,
 * LerArquivoDeRetorno fills a note from the city's return file, and CodigosDaLinha with
 * ErroDaRemessa explain refused lines. RetencoesDoRps decides what counts as withheld for the RPS
 * total, the type 3 lines and the trailer, which have to agree.
 */
#include "fiscal/nfse/providers/ISSBarueri/RemessaISSBarueri.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::nfse::barueri {

namespace {

using A = Alinhamento;
using S = TnfseSimNao;

const QString kCrLf = u"\r\n"_s;

// A field of the note's text members, written and read as it is.
CampoFixo texto(const QString &nome, int inicio, int largura, QString &(*campo)(TNFSe &))
{
    // The accessor returns a writable reference so that one function serves both directions. The
    // const_cast lets the writing side use it on a const note; nothing is assigned there, and an
    // accessor passed here must not change the note either.
    return {nome, inicio, largura, A::Esquerda, u' ',
            [campo](const TNFSe &n) { return campo(const_cast<TNFSe &>(n)); },
            [campo](TNFSe &n, const QString &v) { campo(n) = v; }};
}

// A field the record writes with a value of its own and the reader skips.
CampoFixo fixo(const QString &nome, int inicio, int largura, std::function<QString(const TNFSe &)> valor,
               A alinhamento = A::Esquerda, QChar fill = u' ')
{
    // The empty reader makes LerRegistro pass over the field, and the closing false keeps a cut
    // value out of the warnings.
    return {nome, inicio, largura, alinhamento, fill, std::move(valor), {}, false};
}

// With no value function the writer takes an empty string and pads it, so the columns go out as
// spaces. These fillers hold the later fields in place.
CampoFixo branco(int inicio, int largura) { return {{}, inicio, largura, A::Esquerda, u' ', {}, {}, false}; }

// The one test behind both the situation letter and the cancellation columns, so a record cannot
// be marked E and still carry cancellation data.
bool cancelado(const TNFSe &n) { return n.StatusRps == TStatusRPS::srCancelado; }

// A cancellation field: blank unless the RPS is being cancelled.
CampoFixo doCancelamento(const QString &nome, int inicio, int largura, QString (*valor)(const TNFSe &),
                         void (*ler)(TNFSe &, const QString &))
{
    // Reading also depends on the status, so the situation field has to stand before these fields
    // in the table: LerRegistro goes in table order. For an RPS that is not cancelled the note's
    // own values stay untouched instead of being overwritten with blanks.
    return {nome, inicio, largura, A::Esquerda, u' ',
            [valor](const TNFSe &n) { return cancelado(n) ? valor(n) : QString(); },
            [ler](TNFSe &n, const QString &v) {
                if (cancelado(n))
                    ler(n, v);
            },
            true};
}

Decimal deCentavos(const QString &t)
{
    // The last two digits are the decimals: "000000000012345" gives 123.45. Blank or non-numeric
    // text gives zero rather than an error, so a caller cannot tell a missing amount from a zero
    // one.
    bool ok = false;
    const qlonglong c = t.trimmed().toLongLong(&ok);
    return ok ? Decimal::fromInt(c) / Decimal::fromInt(100) : Decimal();
}

// Blank or malformed text gives an invalid QDate, which callers store without testing.
QDate data(const QString &t) { return QDate::fromString(t.trimmed(), u"yyyyMMdd"_s); }

Decimal totalDasRetencoes(const TNFSe &n)
{
    // Sums the same list that becomes the type 3 lines, so a tax left out there is left out of the
    // total too.
    Decimal total;
    for (const Retencao &r : RetencoesDoRps(n))
        total += r.valor;
    return total;
}

} // namespace

// Appends each field right after the one before; the start column only feeds the warning here,
// while LerRegistro cuts by it. A table written through this function must therefore list its
// fields in column order, without gaps or overlaps, or the written and the read positions drift
// apart.
QString EscreverRegistro(const RegistroFixo &registro, const TNFSe &nota, QStringList *cortes)
{
    QString linha;
    for (const CampoFixo &c : registro) {
        // A line break inside a field would split the record in two: the
        // file keeps one record a line whatever the note holds.
        QString v = c.valor ? c.valor(nota) : QString();
        // The CR LF pair goes first so that it turns into one space; replacing the single
        // characters first would leave two and shift the text after it.
        v.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
        if (v.size() > c.largura) {
            // The warning is built before the cut because it quotes the lost tail. "ABCDEF" in the
            // RPS series, 4 wide from column 7, reports positions 7 to 10 and the text "EF". With
            // a null list, or a field that asks for no warning, the value is cut silently.
            if (cortes && c.avisarCorte)
                cortes->append(u"%1 (posições %2 a %3): \"%4\" não coube em %5 caracteres"_s.arg(c.nome)
                                   .arg(c.inicio)
                                   .arg(c.inicio + c.largura - 1)
                                   .arg(v.mid(c.largura))
                                   .arg(c.largura));
            // The justify calls below only pad and never shorten, so without this cut a long value
            // would push the later fields off their columns.
            v.truncate(c.largura);
        }
        linha += c.alinhamento == A::Direita ? v.rightJustified(c.largura, c.preenchimento)
                                             : v.leftJustified(c.largura, c.preenchimento);
    }
    return linha;
}

// Columns count from 1 and QString from 0, hence the minus one. A line shorter than the layout
// does not fail: mid() past the end gives an empty string and the field's reader receives that.
// Values arrive trimmed, so padding on either side disappears.
void LerRegistro(const RegistroFixo &registro, const QString &linha, TNFSe &nota)
{
    for (const CampoFixo &c : registro)
        if (c.ler)
            c.ler(nota, linha.mid(c.inicio - 1, c.largura).trimmed());
}

// Rounds to whole cents before printing, so the 15 digits hold no decimal point: 123.45 becomes
// "000000000012345". deCentavos is the way back.
QString Centavos(const Decimal &valor)
{
    const Decimal cents = (valor * Decimal::fromInt(100)).rounded(0);
    return cents.toString(0).rightJustified(15, u'0');
}

// A tax enters only when it is flagged as withheld and its amount is above zero; an amount without
// the flag produces no line and adds to no total. The order is fixed as 01 IR, 02 PIS, 03 COFINS,
// 04 CSLL.
QList<Retencao> RetencoesDoRps(const TNFSe &n)
{
    const TValores &v = n.Servico.Valores;
    QList<Retencao> l;
    for (auto [codigo, retido, valor] : {std::tuple{u"01"_s, v.RetidoIr, v.ValorIr}, {u"02"_s, v.RetidoPis, v.ValorPis},
                                         {u"03"_s, v.RetidoCofins, v.ValorCofins}, {u"04"_s, v.RetidoCsll, v.ValorCsll}})
        if (retido == S::snSim && valor > Decimal())
            l.append({codigo, valor});
    return l;
}

// Always one type digit, the two-digit code and 15 digits of cents: IR of 150.00 gives
// "301000000000015000". LerTextoDeRps cuts at these same offsets, so a change here needs one
// there.
QString RegistroDeRetencao(const Retencao &r) { return u"3"_s + r.codigo + Centavos(r.valor); }

// The fields cover columns 1 to 1970 with no gap, and EhTextoDeRps accepts a first line of exactly
// that length. Widening a field means moving the start of those after it and changing the lengths
// that EhTextoDeRps, EhLinhaComErros and CodigosDaLinha test.
const RegistroFixo &RegistroDoRps()
{
    // Built on the first call and kept for the rest of the program, so callers share one table by
    // reference.
    static const RegistroFixo r = [] {
        RegistroFixo t;
        // The two trailing spaces belong to the six columns of the record type; EhTextoDeRps
        // recognises the record by its "2RPS" start.
        t.push_back(fixo(u"Tipo"_s, 1, 6, [](const TNFSe &) { return u"2RPS  "_s; }));
        t.push_back(texto(u"Série do RPS"_s, 7, 4, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Serie; }));
        t.push_back(branco(11, 5));
        // Three fixed zeros and seven digits fill the ten columns: "123" goes out as "0000000123".
        // Reading drops the first three characters and passes through a number to lose the
        // padding, giving "123" again; text that is not a number is kept as it came.
        t.push_back({u"Número do RPS"_s, 16, 10, A::Esquerda, u' ',
                     [](const TNFSe &n) { return u"000"_s + n.IdentificacaoRps.Numero.trimmed().left(7).rightJustified(7, u'0'); },
                     [](TNFSe &n, const QString &v) {
                         const QString d = v.mid(3);
                         bool ok = false;
                         const qlonglong x = d.toLongLong(&ok);
                         n.IdentificacaoRps.Numero = ok ? QString::number(x) : d;
                     },
                     false});
        // Date and time are separate fields of one QDateTime, so each reader rebuilds it with the
        // half that it does not own taken from the note.
        t.push_back({u"Data do RPS"_s, 26, 8, A::Esquerda, u' ',
                     [](const TNFSe &n) { return n.DataEmissaoRps.date().toString(u"yyyyMMdd"_s); },
                     [](TNFSe &n, const QString &v) { n.DataEmissaoRps = QDateTime(data(v), n.DataEmissaoRps.time()); },
                     false});
        t.push_back({u"Hora do RPS"_s, 34, 6, A::Esquerda, u' ',
                     [](const TNFSe &n) { return n.DataEmissaoRps.time().toString(u"HHmmss"_s); },
                     [](TNFSe &n, const QString &v) {
                         n.DataEmissaoRps = QDateTime(n.DataEmissaoRps.date(), QTime::fromString(v, u"HHmmss"_s));
                     },
                     false});
        // Has to be read before columns 41 to 242, whose readers test the status set here.
        // Anything other than "C" reads as a normal RPS.
        t.push_back({u"Situação"_s, 40, 1, A::Esquerda, u' ', [](const TNFSe &n) { return cancelado(n) ? u"C"_s : u"E"_s; },
                     [](TNFSe &n, const QString &v) { n.StatusRps = v == u"C"_s ? TStatusRPS::srCancelado : TStatusRPS::srNormal; },
                     false});
        // The five cancellation fields from here fill columns 41 to 242. They identify the note to
        // cancel and give the reason; in an ordinary RPS the 202 columns are spaces.
        t.push_back(doCancelamento(
            u"Código do cancelamento"_s, 41, 2, [](const TNFSe &n) { return n.CodigoCancelamento; },
            [](TNFSe &n, const QString &v) { n.CodigoCancelamento = v; }));
        t.push_back(doCancelamento(
            u"Número da NFS-e"_s, 43, 7, [](const TNFSe &n) { return n.Numero; }, [](TNFSe &n, const QString &v) { n.Numero = v; }));
        t.push_back(doCancelamento(
            u"Série da NFS-e"_s, 50, 5, [](const TNFSe &n) { return n.SeriePrestacao; },
            [](TNFSe &n, const QString &v) { n.SeriePrestacao = v; }));
        // The record carries no time for the note, so reading sets midnight and drops a time the
        // note already had.
        t.push_back(doCancelamento(
            u"Data da NFS-e"_s, 55, 8, [](const TNFSe &n) { return n.DataEmissao.date().toString(u"yyyyMMdd"_s); },
            [](TNFSe &n, const QString &v) { n.DataEmissao = QDateTime(data(v), QTime(0, 0)); }));
        t.push_back(doCancelamento(
            u"Motivo do cancelamento"_s, 63, 180, [](const TNFSe &n) { return n.MotivoCancelamento; },
            [](TNFSe &n, const QString &v) { n.MotivoCancelamento = v; }));
        t.push_back(texto(u"Código do serviço"_s, 243, 9, [](TNFSe &n) -> QString & { return n.Servico.CodigoTributacaoMunicipio; }));
        // Only lpForaMunicipio writes "2"; any other place of service counts as inside the city.
        // Reading mirrors this, so a blank column also means inside.
        t.push_back({u"Local da prestação"_s, 252, 1, A::Esquerda, u' ',
                     [](const TNFSe &n) { return n.Servico.LocalPrestacao == TLocalPrestacao::lpForaMunicipio ? u"2"_s : u"1"_s; },
                     [](TNFSe &n, const QString &v) {
                         n.Servico.LocalPrestacao = v == u"2"_s ? TLocalPrestacao::lpForaMunicipio : TLocalPrestacao::lpMunicipio;
                     },
                     false});
        // Here 1 means yes and 2 means no, and a blank column reads as no.
        t.push_back({u"Vias públicas"_s, 253, 1, A::Esquerda, u' ',
                     [](const TNFSe &n) { return n.Servico.PrestadoEmViasPublicas ? u"1"_s : u"2"_s; },
                     [](TNFSe &n, const QString &v) { n.Servico.PrestadoEmViasPublicas = v == u"1"_s; }, false});
        t.push_back(texto(u"Endereço do serviço"_s, 254, 75, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Endereco; }));
        t.push_back(texto(u"Número do serviço"_s, 329, 9, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Numero; }));
        t.push_back(texto(u"Complemento do serviço"_s, 338, 30, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Complemento; }));
        t.push_back(texto(u"Bairro do serviço"_s, 368, 40, [](TNFSe &n) -> QString & { return n.Servico.Endereco.Bairro; }));
        t.push_back(texto(u"Cidade do serviço"_s, 408, 40, [](TNFSe &n) -> QString & { return n.Servico.Endereco.xMunicipio; }));
        t.push_back(texto(u"UF do serviço"_s, 448, 2, [](TNFSe &n) -> QString & { return n.Servico.Endereco.UF; }));
        t.push_back(texto(u"CEP do serviço"_s, 450, 8, [](TNFSe &n) -> QString & { return n.Servico.Endereco.CEP; }));
        t.push_back(fixo(
            u"Quantidade"_s, 458, 6,
            [](const TNFSe &n) {
                const auto &itens = n.Servico.ItemServico;
                return itens.Count() >= 2 ? itens.Items(0).Quantidade.truncated(0).toString(0) : u"1"_s;
            },
            A::Direita, u'0'));
        // Right alignment with zeros matches what Centavos already delivers at full width, so the
        // padding changes nothing. Reading goes through deCentavos, where a blank field becomes
        // zero.
        t.push_back({u"Valor do serviço"_s, 464, 15, A::Direita, u'0',
                     [](const TNFSe &n) { return Centavos(n.Servico.Valores.ValorServicos); },
                     [](TNFSe &n, const QString &v) { n.Servico.Valores.ValorServicos = deCentavos(v); }, false});
        t.push_back(branco(479, 5));
        // Has to equal the sum of the type 3 lines that follow the record; the city has its own
        // error, 232, for a mismatch. The reader skips it because LerTextoDeRps takes the taxes
        // from those lines.
        t.push_back(fixo(u"Total das retenções"_s, 484, 15, [](const TNFSe &n) { return Centavos(totalDasRetencoes(n)); }));
        // Judged by the length of the document alone: 11 characters or more means a Brazilian
        // customer, "2", while a shorter or empty one means foreign, "1". The text is measured as
        // it stands, so punctuation would count.
        t.push_back(fixo(u"Tomador estrangeiro"_s, 499, 1, [](const TNFSe &n) {
            return n.Tomador.IdentificacaoTomador.CpfCnpj.size() >= 11 ? u"2"_s : u"1"_s;
        }));
        // Zero or below stands for no country and leaves the columns blank, while 76 goes out as
        // "076". A blank field reads back as 0 because toInt() gives 0 for text that is no number.
        t.push_back({u"País do tomador"_s, 500, 3, A::Esquerda, u' ',
                     [](const TNFSe &n) {
                         const int p = n.Tomador.Endereco.CodigoPais;
                         return p > 0 ? QString::number(p).rightJustified(3, u'0') : QString();
                     },
                     [](TNFSe &n, const QString &v) { n.Tomador.Endereco.CodigoPais = v.toInt(); }, false});
        // Constant: the record always declares the service as not exported, which is the meaning
        // entry 235 of the error table gives to 2.
        t.push_back(fixo(u"Exportação"_s, 503, 1, [](const TNFSe &) { return u"2"_s; }));
        // An 11-digit CPF gives "1" and a 14-digit CNPJ gives "2". An empty document also gives
        // "1".
        t.push_back(fixo(u"Indicador CPF/CNPJ"_s, 504, 1, [](const TNFSe &n) {
            return n.Tomador.IdentificacaoTomador.CpfCnpj.size() > 11 ? u"2"_s : u"1"_s;
        }));
        {
            // Starts as an ordinary text field and only changes sides: an 11-digit CPF gets three
            // spaces on its left in the 14 columns, which the reader's trim takes off again.
            CampoFixo doc = texto(u"CPF/CNPJ do tomador"_s, 505, 14,
                                  [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; });
            doc.alinhamento = A::Direita;
            t.push_back(doc);
        }
        t.push_back(texto(u"Nome do tomador"_s, 519, 60, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }));
        t.push_back(texto(u"Endereço do tomador"_s, 579, 75, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }));
        t.push_back(texto(u"Número do tomador"_s, 654, 9, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }));
        t.push_back(texto(u"Complemento do tomador"_s, 663, 30, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }));
        t.push_back(texto(u"Bairro do tomador"_s, 693, 40, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }));
        t.push_back(texto(u"Cidade do tomador"_s, 733, 40, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }));
        t.push_back(texto(u"UF do tomador"_s, 773, 2, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }));
        t.push_back(texto(u"CEP do tomador"_s, 775, 8, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }));
        t.push_back(texto(u"E-mail do tomador"_s, 783, 152, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }));
        // These three blanks hold columns 935 to 970. They must stay, because the description has
        // to start at 971.
        t.push_back(branco(935, 6));
        t.push_back(branco(941, 15));
        t.push_back(branco(956, 15));
        // Breaks become bars here, before EscreverRegistro would flatten them into spaces, so the
        // line structure survives the trip. Pairs go first to give a single bar: "A", CR LF, "B"
        // travels as "A|B". Reading turns each bar into CR LF, so a lone LF comes back as the
        // pair.
        t.push_back({u"Discriminação"_s, 971, 1000, A::Esquerda, u' ',
                     [](const TNFSe &n) {
                         return QString(n.Servico.Discriminacao).replace(u"\r\n"_s, u"|"_s).replace(u'\n', u'|').replace(u'\r', u'|');
                     },
                     [](TNFSe &n, const QString &v) { n.Servico.Discriminacao = QString(v).replace(u'|', kCrLf); }});
        return t;
    }();
    return r;
}

// Serves reading only: its fields have no value function, so they may leave columns out, as 76 to
// 93 are. Column 1 is absent because LerArquivoDeRetorno has already used it to choose this table.
// Positions and widths differ from those of the RPS record, so the two tables cannot share fields.
const RegistroFixo &RegistroDaNotaRetornada()
{
    static const RegistroFixo r = [] {
        auto ler = [](const QString &nome, int inicio, int largura, std::function<void(TNFSe &, const QString &)> f) {
            return CampoFixo{nome, inicio, largura, A::Esquerda, u' ', {}, std::move(f)};
        };
        // The stored reader copies the accessor pointer because it outlives this builder; a
        // reference to the parameter would dangle by the time LerRegistro runs.
        auto t = [&](const QString &nome, int inicio, int largura, QString &(*campo)(TNFSe &)) {
            return ler(nome, inicio, largura, [campo](TNFSe &n, const QString &v) { campo(n) = v; });
        };
        RegistroFixo x;
        x.push_back(t(u"Série da NFS-e"_s, 2, 5, [](TNFSe &n) -> QString & { return n.SeriePrestacao; }));
        x.push_back(t(u"Número da NFS-e"_s, 7, 6, [](TNFSe &n) -> QString & { return n.Numero; }));
        // Starts the day at midnight, which remains the time when the next field is blank.
        x.push_back(ler(u"Data da NFS-e"_s, 13, 8, [](TNFSe &n, const QString &v) { n.DataEmissao = QDateTime(data(v), QTime(0, 0)); }));
        // The time follows the date's field, so it reads after it.
        x.push_back(ler(u"Hora da NFS-e"_s, 21, 6, [](TNFSe &n, const QString &v) {
            // Pads on the left because a morning hour may come without its leading zero: "93005"
            // reads as 09:30:05.
            if (!v.isEmpty())
                n.DataEmissao.setTime(QTime::fromString(v.rightJustified(6, u'0'), u"HHmmss"_s));
        }));
        x.push_back(t(u"Código de verificação"_s, 27, 24, [](TNFSe &n) -> QString & { return n.CodigoVerificacao; }));
        x.push_back(t(u"Série do RPS"_s, 51, 4, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Serie; }));
        // Kept as text, leading zeros included, unlike the RPS record, whose reader strips them.
        x.push_back(t(u"Número do RPS"_s, 55, 10, [](TNFSe &n) -> QString & { return n.IdentificacaoRps.Numero; }));
        // No success flag is passed, so an unknown code silently becomes ttTribnoMun.
        x.push_back(ler(u"Tipo de tributação"_s, 65, 1,
                        [](TNFSe &n, const QString &v) { n.TipoTributacaoRPS = TipoTributacaoDoCodigo(v); }));
        x.push_back(ler(u"ISS retido"_s, 66, 1, [](TNFSe &n, const QString &v) {
            n.Servico.Valores.IssRetido = v == u"S"_s ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
        }));
        x.push_back(ler(u"Situação"_s, 67, 1, [](TNFSe &n, const QString &v) {
            n.SituacaoNfse = v == u"C"_s ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
        }));
        // The cancellation data follow this date and not the situation letter before it. A blank
        // date leaves NfseCancelamento as it was.
        x.push_back(ler(u"Data do cancelamento"_s, 68, 8, [](TNFSe &n, const QString &v) {
            if (v.isEmpty())
                return;
            n.NfseCancelamento.Sucesso = true;
            n.NfseCancelamento.DataHora = QDateTime(data(v), QTime(0, 0));
        }));
        x.push_back(t(u"CPF/CNPJ do tomador"_s, 94, 14, [](TNFSe &n) -> QString & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }));
        x.push_back(t(u"Nome do tomador"_s, 108, 100, [](TNFSe &n) -> QString & { return n.Tomador.RazaoSocial; }));
        x.push_back(t(u"Endereço do tomador"_s, 208, 100, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }));
        x.push_back(t(u"Número do tomador"_s, 308, 9, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Numero; }));
        x.push_back(t(u"Complemento do tomador"_s, 317, 20, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Complemento; }));
        x.push_back(t(u"Bairro do tomador"_s, 337, 40, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Bairro; }));
        x.push_back(t(u"Cidade do tomador"_s, 377, 40, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }));
        x.push_back(t(u"UF do tomador"_s, 417, 2, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; }));
        x.push_back(t(u"CEP do tomador"_s, 419, 8, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }));
        // The return file gives the country by name, so it goes to xPais and CodigoPais stays
        // untouched.
        x.push_back(t(u"País do tomador"_s, 427, 50, [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xPais; }));
        x.push_back(t(u"E-mail do tomador"_s, 477, 152, [](TNFSe &n) -> QString & { return n.Tomador.Contato.Email; }));
        // The city's copy uses the same bar for a line break as the RPS record does.
        x.push_back(ler(u"Discriminação"_s, 629, 1000,
                        [](TNFSe &n, const QString &v) { n.Servico.Discriminacao = QString(v).replace(u'|', kCrLf); }));
        return x;
    }();
    return r;
}

// The type 3 lines must come straight after the RPS they belong to, since they carry no RPS number
// of their own. Each line, the last included, ends in CR LF, so the texts of several RPS can
// simply be joined.
QString TextoDoRps(const TNFSe &nota, QStringList *cortes)
{
    QString t = EscreverRegistro(RegistroDoRps(), nota, cortes) + kCrLf;
    for (const Retencao &r : RetencoesDoRps(nota))
        t += RegistroDeRetencao(r) + kCrLf;
    return t;
}

// A cancellation sends the same RPS again, and entry 102 of the error table refuses an
// identification already used, so it gets a new one from the clock. Eight date digits and three of
// milliseconds fill exactly the 11 columns of the header. An ordinary remittance falls back on the
// first RPS number when the note brings no identification.
QString IdentificacaoDaRemessa(const TNFSe &primeira, const QDateTime &agora)
{
    if (primeira.StatusRps == TStatusRPS::srCancelado)
        return agora.toString(u"yyyyMMddzzz"_s);
    return primeira.IdentificacaoRemessa.isEmpty() ? primeira.IdentificacaoRps.Numero : primeira.IdentificacaoRemessa;
}

// The body comes from the texts and the trailer from the notes, and nothing here compares them.
// Both must describe the same RPS, or the line count and totals will not match the body, which the
// city reports as errors 401 to 403.
QString MontarRemessa(const QString &inscricao, const QString &identificacao, const QString &textos,
                      const QList<const TNFSe *> &notas)
{
    // The registration is padded with spaces on its right, the identification with zeros on its
    // left: "123" becomes "00000000123". IdentificacaoDoCabecalho later finds the identification
    // by the PMB002 mark before it.
    QString cabecalho = u"1"_s + inscricao.left(7).leftJustified(7, u' ') + u"PMB002"_s +
                        identificacao.left(11).rightJustified(11, u'0');
    Decimal servicos, retencoes;
    // Starts at 2 for the header and the trailer themselves. Two RPS, one of them with IR and PIS
    // withheld, give 2 + 2 + 2 = 6, written as "0000006".
    int linhas = 2;
    for (const TNFSe *n : notas) {
        servicos += n->Servico.Valores.ValorServicos;
        ++linhas;
        for (const Retencao &r : RetencoesDoRps(*n)) {
            retencoes += r.valor;
            ++linhas;
        }
    }
    const QString rodape = u"9"_s + QString::number(linhas).rightJustified(7, u'0') + Centavos(servicos) + Centavos(retencoes);
    QString corpo = textos;
    // Without this the trailer would be glued to the last record. An empty body is left empty so
    // that no blank line appears between header and trailer.
    if (!corpo.isEmpty() && !corpo.endsWith(kCrLf))
        corpo += kCrLf;
    return cabecalho + kCrLf + corpo + rodape + kCrLf;
}

// Compares against CodigoDoTipoTributacao, so the codes themselves live in one switch; a type
// added there must also join this list to be readable. An unknown or empty code returns
// ttTribnoMun, the same as "1", and only the optional flag tells them apart.
TTipoTributacaoRPS TipoTributacaoDoCodigo(QStringView codigo, bool *ok)
{
    using T = TTipoTributacaoRPS;
    for (T t : {T::ttTribnoMun, T::ttTribforaMun, T::ttTribnoMunIsento, T::ttTribnoMunSuspensa})
        if (codigo.trimmed() == CodigoDoTipoTributacao(t)) {
            if (ok)
                *ok = true;
            return t;
        }
    if (ok)
        *ok = false;
    return T::ttTribnoMun;
}

// A type outside these four has no code here and gives an empty string, which the caller has to
// expect.
QString CodigoDoTipoTributacao(TTipoTributacaoRPS t)
{
    using T = TTipoTributacaoRPS;
    switch (t) {
    case T::ttTribnoMun: return u"1"_s;
    case T::ttTribforaMun: return u"2"_s;
    case T::ttTribnoMunIsento: return u"3"_s;
    case T::ttTribnoMunSuspensa: return u"4"_s;
    default: return {};
    }
}

// The city returns a refused line with its codes after the 1970 columns of the record, so at least
// two more characters are required. The length test comes first, which also keeps at(0) from
// running on an empty line.
bool EhLinhaComErros(const QString &linha)
{
    return linha.size() >= 1972 && QStringView(u"1239").contains(linha.at(0));
}

// Skips the 1970 record columns and splits what follows at semicolons or spaces: a tail of "
// 205;216 " gives "205" and "216". A line without errors gives an empty list.
QStringList CodigosDaLinha(const QString &linha)
{
    if (!EhLinhaComErros(linha))
        return {};
    static const QRegularExpression separadores(u"[;\\s]+"_s);
    return linha.mid(1970).trimmed().split(separadores, Qt::SkipEmptyParts);
}

namespace {

// Each entry holds the code, the city's message and the advice shown with it. The 999 entry must
// stay first, because ErroDaRemessa returns the first entry for a code it cannot find; the order
// of the others does not matter.
const QList<ErroDeRemessa> &tabelaDeErros()
{
    static const QString tipo = u"Informar Tipo Especificado: "_s;
    static const QString vn = u"\"VN\""_s;
    static const QList<ErroDeRemessa> t{
        {u"999"_s, u"Desconhecido"_s, u"Desconhecido"_s},
        {u"100"_s, u"Tipo de Registro Inválido"_s, tipo + u"1"_s},
        {u"101"_s, u"Inscrição do Prestador de Serviços não encontrada na base de dados da PMB"_s,
         u"Informe a inscrição municipal do prestador cadastrada na Prefeitura de Barueri."_s},
        {u"102"_s, u"Identificação da Remessa do Contribuinte inválida ou já informada em outro arquivo de remessa"_s,
         u"Informe uma identificação de remessa nova, ainda não usada em outro arquivo."_s},
        {u"200"_s, u"Tipo de Registro Inválido"_s, tipo + u"2"_s},
        {u"201"_s, u"Tipo de RPS Inválido"_s, u"Informe RPS como tipo do documento."_s},
        {u"202"_s, u"Número de Série do RPS Inválida"_s, u"Informe a série do RPS com até 4 caracteres."_s},
        {u"203"_s, u"Número de Série da Nf-e Inválida"_s, u"Informe a série da NF-e com até 5 caracteres."_s},
        {u"204"_s, u"Número de RPS não Informado ou inválido. Numeração máxima permitida 0009999999"_s,
         u"Informe o número do RPS, somente algarismos, até 9999999."_s},
        {u"205"_s, u"Número de RPS já enviado"_s, u"Envie o RPS com um número ainda não usado."_s},
        {u"206"_s, u"Numero do RPS enviado em Duplicidade no Arquivo"_s, u"Deixe cada número de RPS uma única vez no arquivo."_s},
        {u"207"_s, u"NF-e não consta na base de dados da PMB, não pode ser cancelada/substituida"_s,
         u"Confira o número da NF-e a cancelar ou substituir."_s},
        {u"208"_s, u"Data Inválida"_s, u"Informe a data de emissão do RPS no formato AAAAMMDD."_s},
        {u"209"_s, u"Data de Emissão não poderá ser inferior a 09/09/2008"_s, u"Informe uma data de emissão a partir de 09/09/2008."_s},
        {u"210"_s, u"Data de Emissão do RPS não pode ser superior a Data de Hoje"_s,
         u"Informe uma data de emissão que não seja futura."_s},
        {u"211"_s, u"Hora de Emissão do RPS Inválida"_s, u"Informe a hora de emissão no formato HHMMSS."_s},
        {u"212"_s, u"Situação do RPS Inválida"_s, u"Informar a Situação Especificada: E para RPS Enviado / C para RPS Cancelado"_s},
        {u"213"_s, u"Código do Motivo de Cancelamento Inválido"_s,
         u"Informar o Código Especificado: 01 para Extravio / 02 para Dados Incorretos / 03 para Substituição"_s},
        {u"214"_s, u"Campo Descrição do Cancelamento não informado"_s, u"Informe o motivo do cancelamento."_s},
        {u"215"_s, u"NFe não pode ser cancelada, guia em aberto para nota fiscal correspondente"_s,
         u"Quite ou cancele a guia da nota antes de cancelá-la."_s},
        {u"216"_s, u"Código de Atividade não encontrada na base da PMB"_s, u"Informe um código de serviço cadastrado na Prefeitura."_s},
        {u"217"_s, u"Local da Prestação do Serviço Inválido"_s, u"Informe 1 para serviço prestado no município / 2 fora dele."_s},
        {u"218"_s, u"Serviço Prestado em Vias Públicas Inválido"_s,
         u"Informe 1 para serviço prestado em vias públicas / 2 para serviço não prestado em vias públicas."_s},
        {u"219"_s, u"Campo Endereco do Serviço Prestado é obrigatório"_s, u"Informe o endereço onde o serviço foi prestado."_s},
        {u"220"_s, u"Campo Número do Logradouro do Serviço Prestado é obrigatório"_s,
         u"Informe o número do endereço onde o serviço foi prestado."_s},
        {u"221"_s, u"Campo Bairro do Serviço Prestado é obrigatório"_s, u"Informe o bairro onde o serviço foi prestado."_s},
        {u"222"_s, u"Campo Cidade do Serviço Prestado é obrigatório"_s, u"Informe a cidade onde o serviço foi prestado."_s},
        {u"223"_s, u"Campo UF do Serviço Prestado é obrigatório"_s, u"Informe a UF onde o serviço foi prestado."_s},
        {u"224"_s, u"Campo UF do Serviço Prestado invalido"_s, u"Informe a sigla de uma UF existente para o local do serviço."_s},
        {u"225"_s, u"Campo CEP do Serviço Prestado invalido"_s, u"Informe o CEP do local do serviço com 8 algarismos."_s},
        {u"226"_s, u"Quantidade de Serviço não deverá ser inferior a zero e/ou Quantidade de Serviço deverá ser numérico"_s,
         u"Informe uma quantidade de serviço numérica e positiva."_s},
        {u"227"_s, u"Valor do Serviço não pode ser menor que zero e/ou Valor do Serviço deverá ser numérico"_s,
         u"Informe um valor de serviço numérico e positivo."_s},
        {u"228"_s, u"Reservado"_s, u"Deixe em branco o campo reservado 228."_s},
        {u"229"_s, u"Reservado"_s, u"Deixe em branco o campo reservado 229."_s},
        {u"230"_s,
         u"Valor Total das Retenções não deverá ser inferior a zero e/ou Valor Total das Retenções deverá ser numérico"_s,
         u"Informe um total de retenções numérico e não negativo."_s},
        {u"231"_s, u"Valor Total das Retenções não poderá ser superior ao Valor Total do serviço prestado"_s,
         u"Reduza as retenções a no máximo o valor do serviço."_s},
        {u"232"_s, u"Valor Total dos Retenções não confere com os valores deduçoes informadas para este RPS"_s,
         u"Faça o total de retenções igual à soma dos registros tipo 3 do RPS."_s},
        {u"233"_s, u"Identificador de tomodor estrangeiro inválido"_s, u"Informe 1 Para Tomador Estrangeiro 2 para Tomador Brasileiro"_s},
        {u"234"_s, u"Código do Pais de Nacionalidade do Tomador Estrangeiro inválido"_s,
         u"Informe o código do país do tomador estrangeiro."_s},
        {u"235"_s, u"Identificador se Serviço Prestado é exportação inválido"_s,
         u"Informe 1 Para Serviço exportado 2 para Serviço não exportado."_s},
        {u"236"_s, u"Indicador CPF/CNPJ Inválido"_s, u"Informar Indicador do CPF/CNPJ Especificado:1 para CPF / 2 para CNPJ"_s},
        {u"237"_s, u"CPNJ do Tomador Inválido"_s, u"Confira o CPF ou CNPJ do tomador."_s},
        {u"238"_s, u"Campo Nome ou Razão Social do Tomador de Serviços é Obrigatório"_s, u"Informe o nome do tomador."_s},
        {u"239"_s, u"Campo Endereço do Tomador de Serviços é Obrigatório"_s, u"Informe o endereço do tomador."_s},
        {u"240"_s, u"Campo Número do Logradouro do Tomador de Serviços"_s, u"Informe o número do endereço do tomador."_s},
        {u"241"_s, u"Campo Bairro do Tomador de Serviços é Obrigatório"_s, u"Informe o bairro do tomador."_s},
        {u"242"_s, u"Campo Cidade do Tomador de Serviços é Obrigatório"_s, u"Informe a cidade do tomador."_s},
        {u"243"_s, u"Campo UF do Tomador de Serviços é Obrigatório"_s, u"Informe a UF do tomador."_s},
        {u"244"_s, u"Campo UF do Tomador de Serviços Inválido"_s, u"Informe a sigla de uma UF existente para o tomador."_s},
        {u"245"_s, u"Campo CEP do Tomador de Serviços Inválido"_s, u"Informe o CEP do tomador com 8 algarismos."_s},
        {u"246"_s, u"Email do Tomador de Serviços Inválido"_s, u"Confira o e-mail do tomador."_s},
        {u"247"_s, u"Campo Fatura deverá ser numérico"_s, u"Informe o número da fatura só com algarismos."_s},
        {u"248"_s, u"Valor da Fatura não deverá ser inferior a zero e/ou Valor da Fatura deverá ser numérico"_s,
         u"Informe um valor de fatura numérico e positivo."_s},
        {u"249"_s, u"Campo Forma de Pagamento não informado"_s, u"Informe a forma de pagamento da fatura."_s},
        {u"250"_s, u"Campo Discriminação de Serviço não informado e/ou fora dos padrões estabelecidos no layout"_s,
         u"Informe a discriminação do serviço com até 1000 caracteres."_s},
        {u"251"_s, u"Valor Total do Serviço superior ao permitido (campo valor do serviço multiplicado pelo campo quantidade)"_s,
         u"Confira o valor e a quantidade do serviço."_s},
        {u"252"_s, u"Data Inválida"_s, u"Informe a data da NF-e cancelada no formato AAAAMMDD."_s},
        {u"253"_s, u"NFe não pode ser cancelada, data de emissão superior a 90 dias"_s,
         u"Peça o cancelamento de notas de mais de 90 dias diretamente à Prefeitura."_s},
        {u"254"_s, u"Nota Fiscal Já Cancelada"_s, u"Não envie de novo o cancelamento de uma nota já cancelada."_s},
        {u"255"_s, u"Nota Fiscal com valores zerados"_s, u"Informe o valor do serviço da nota."_s},
        {u"256"_s, u"Contribuinte com condição diferente de ativo"_s, u"Regularize a inscrição do prestador junto à Prefeitura."_s},
        {u"257"_s, u"Nota Fiscal enviada em Duplicidade no Arquivo"_s, u"Deixe cada nota uma única vez no arquivo."_s},
        {u"258"_s, u"NFe não pode ser cancelada ou substituida competência já encerrada"_s,
         u"Peça o cancelamento de notas de competência encerrada à Prefeitura."_s},
        {u"259"_s, u"Data de Emissão do RPS refere-se a competência já encerrada"_s,
         u"Informe uma data de emissão dentro da competência aberta."_s},
        {u"260"_s, u"Código de Atividade não permitido"_s, u"Use um código de serviço permitido ao prestador."_s},
        {u"261"_s, u"Código de Atividade Bloqueado"_s, u"Use um código de serviço que não esteja bloqueado."_s},
        {u"300"_s, u"Tipo de Registro Inválido"_s, tipo + u"3"_s},
        {u"301"_s, u"Código de Outros Valores Inválido"_s, u"Informe 01 (IR), 02 (PIS), 03 (COFINS) ou 04 (CSLL) no registro 3."_s},
        {u"302"_s, u"Caso seja retenção: Valor da Retenção não poderá ser menor/igual a zero Caso seja "_s + vn +
                       u" Valor deve ser diferente de zero"_s,
         u"Informe um valor de retenção maior que zero."_s},
        {u"303"_s, u"Soma do serviço prestado e valor "_s + vn + u" não poderá ser inferior a zero."_s,
         u"Confira os valores do registro 3 contra o valor do serviço."_s},
        {u"304"_s, u"Código de Outros Valores envia"_s, u"Envie cada código de outros valores uma única vez por RPS."_s},
        {u"305"_s,
         u"Conforme Lei Complementar 419 / 2017, ficam revogados, a partir de 30 de dezembro de 2017, todos os regimes "
         u"especiais e soluções de consulta cujo resultado ermitiu redução do preço do serviço ou da base de cálculo do "
         u"Imposto Sobre Serviço de Qualquer Natureza."_s,
         u"Envie o RPS sem a redução do regime especial revogado."_s},
        {u"400"_s, u"Tipo de Registro Inválido"_s, tipo + u"9"_s},
        {u"401"_s, u"Número de Linhas não confere com número de linhas do tipo 1,2,3 e 9 enviadas no arquivo"_s,
         u"Informe o número de linhas (tipo 1,2,3 e 9)"_s},
        {u"402"_s, u"Valor Total dos Serviços não confere os valores de serviços enviados no arquivo"_s,
         u"Faça o total de serviços do registro 9 igual à soma dos RPS."_s},
        {u"403"_s, u"Valor Total das Retenções e Total de outros valores informados no registro 3 não confere com total informado"_s,
         u"Informar Somatória dos Valores Totais lançados no Registro tipo 3."_s},
        {u"000"_s, u"Lay-Out do arquivo fora dos padrões"_s, u"Gere o arquivo novamente no leiaute PMB002."_s},
        {u"500"_s, u"Lay-Out do arquivo fora dos padrões"_s, u"Confira a ordem dos registros do arquivo."_s},
        {u"600"_s, u"Lay-Out do arquivo fora dos padrões"_s,
         u"Deve haver apenas 1 registro tipo 9 e esse deve ser o último registro do arquivo"_s},
        {u"700"_s, u"Quantidade de RPS superior ao padrão"_s, u"Enviar um arquivo com no máximo 1000 RPS"_s},
        {u"900"_s, u"Tamanho do Registro diferente da especificação do layout"_s,
         u"Gere cada registro com o tamanho exato do leiaute."_s},
        {u"901"_s, u"Arquivo com ausência de um dos Registros: 1, 2 ou 9"_s,
         u"Inclua o cabeçalho (1), ao menos um RPS (2) e o rodapé (9)."_s},
    };
    return t;
}

} // namespace

// Ignores case and surrounding spaces. An unknown code gives the 999 entry, whose own code is
// "999", so a caller that wants to show the original has to keep it. The reference points into the
// static table and stays valid.
const ErroDeRemessa &ErroDaRemessa(const QString &codigo)
{
    const auto &t = tabelaDeErros();
    for (const ErroDeRemessa &e : t)
        if (e.codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return e;
    return t.first();
}

// The count includes the catch-all 999 entry.
int TamanhoDaTabelaDeErros() { return int(tabelaDeErros().size()); }

// Accepts both CR LF and LF line ends. Only empty lines at the end are dropped; those in the
// middle stay, so an index still matches the line's place in the file. Empty text gives an empty
// list.
QStringList LinhasDoArquivo(const QString &texto)
{
    QStringList l = QString(texto).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Finds the identification by the mark instead of by column and skips its six characters. Leading
// zeros are kept, and a line without the mark gives an empty string.
QString IdentificacaoDoCabecalho(const QString &linha)
{
    const qsizetype p = linha.indexOf(u"PMB002"_s);
    return p < 0 ? QString() : linha.mid(p + 6).trimmed();
}

// Tells the text of a single RPS from a whole remittance, which begins with its type 1 header. The
// exact length also rules out a line that came back with error codes appended.
bool EhTextoDeRps(const QString &texto)
{
    const QStringList linhas = LinhasDoArquivo(texto);
    return !linhas.isEmpty() && linhas.first().startsWith(u"2RPS"_s) && linhas.first().size() == 1970;
}

// Undoes TextoDoRps for one RPS. The text must not hold a second one, because its type 3 lines
// would be taken as belonging to the first.
void LerTextoDeRps(const QString &texto, TNFSe &n)
{
    const QStringList linhas = LinhasDoArquivo(texto);
    // value(0) gives an empty string when the text has no lines, so the fields are read as blank
    // instead of the index going out of range.
    LerRegistro(RegistroDoRps(), linhas.value(0), n);
    TValores &v = n.Servico.Valores;
    // A tax that was not withheld has no line, so the flags are cleared first and set again by the
    // lines found. The amounts are not cleared: without a line they keep what the note had.
    v.RetidoIr = v.RetidoPis = v.RetidoCofins = v.RetidoCsll = TnfseSimNao::snNao;
    for (const QString &linha : linhas.mid(1)) {
        if (!linha.startsWith(u'3'))
            continue;
        // In "301000000000015000" the code is "01" and the 15 digits after it give 150.00.
        const Decimal valor = deCentavos(linha.mid(3, 15));
        const QString codigo = linha.mid(1, 2);
        if (codigo == u"01"_s)
            v.ValorIr = valor, v.RetidoIr = TnfseSimNao::snSim;
        else if (codigo == u"02"_s)
            v.ValorPis = valor, v.RetidoPis = TnfseSimNao::snSim;
        else if (codigo == u"03"_s)
            v.ValorCofins = valor, v.RetidoCofins = TnfseSimNao::snSim;
        else if (codigo == u"04"_s)
            v.ValorCsll = valor, v.RetidoCsll = TnfseSimNao::snSim;
    }
}

// Fills one note from the lines in file order, choosing by their first character. The order
// matters: a type 2 line replaces the RPS number set by the header, and type 4 amounts reach an
// item only after a type 3 line has created it. Items are appended, so reading into a note that
// already has some adds to them.
void LerArquivoDeRetorno(const QString &texto, TNFSe &n, const QString &quebra)
{
    auto numero = [](const QString &t, const Decimal &padrao) {
        const auto d = Decimal::parse(t.trimmed());
        return d ? *d : padrao;
    };
    for (const QString &linha : LinhasDoArquivo(texto)) {
        if (linha.isEmpty())
            continue;
        // Takes columns counted from 1, like the layout tables, and trims the result.
        auto campo = [&linha](int inicio, int largura) { return linha.mid(inicio - 1, largura).trimmed(); };
        switch (linha.at(0).unicode()) {
        case u'1':
            // Provisional: a later type 2 line overwrites it with the RPS number from its columns
            // 55 to 64. Without such a line the remittance identification remains.
            n.IdentificacaoRps.Numero = IdentificacaoDoCabecalho(linha);
            n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = campo(2, 7);
            break;
        case u'2': LerRegistro(RegistroDaNotaRetornada(), linha, n); break;
        case u'3': {
            TItemServicoCollectionItem &item = n.Servico.ItemServico.New();
            // Unreadable or blank quantity counts as 1, so the total computed below equals the
            // unit value instead of becoming zero.
            item.Quantidade = numero(campo(2, 6), Decimal::fromInt(1));
            QString descricao = campo(8, 60);
            // Replacing an empty string would insert a line break between the characters, so an
            // empty marker means the text stays as it is.
            if (!quebra.isEmpty())
                descricao.replace(quebra, kCrLf);
            item.Descricao = descricao;
            item.CodServ = campo(68, 9);
            item.ValorUnitario = deCentavos(campo(77, 15));
            // Four digits with two implied decimals: "0500" is 5.00. The cents conversion fits
            // because it divides by 100 as well.
            item.Aliquota = deCentavos(campo(92, 4));
            item.ValorTotal = item.Quantidade * item.ValorUnitario;
            // These members of the note hold a single value, so with several type 3 lines the last
            // one wins. The description here is the raw text, without the marker turned into line
            // breaks.
            n.Servico.Descricao = campo(8, 60);
            n.Servico.CodigoMunicipio = campo(68, 9);
            n.Servico.Valores.Aliquota = item.Aliquota;
            break;
        }
        case u'4': {
            const QString codigo = campo(2, 2);
            const Decimal valor = deCentavos(campo(4, 15));
            // The withheld amounts belong to the note as a whole and are mirrored on its first
            // item. With no item yet the pointer is null, and only the note's own members are set.
            TItemServicoCollectionItem *primeiro = n.Servico.ItemServico.Count() ? &n.Servico.ItemServico.Items(0) : nullptr;
            TValores &v = n.Servico.Valores;
            if (codigo == u"01"_s) {
                v.ValorIr = valor;
                if (primeiro)
                    primeiro->ValorIRRF = valor;
            } else if (codigo == u"02"_s) {
                v.ValorPis = valor;
                if (primeiro)
                    primeiro->ValorPIS = valor;
            } else if (codigo == u"03"_s) {
                v.ValorCofins = valor;
                if (primeiro)
                    primeiro->ValorCOFINS = valor;
            } else if (codigo == u"04"_s) {
                v.ValorCsll = valor;
                if (primeiro)
                    primeiro->ValorCSLL = valor;
            } else if (primeiro) {
                // For any other code the amount replaces the total that the type 3 line computed
                // from quantity and unit value.
                primeiro->ValorTotal = valor;
            }
            break;
        }
        // Other line types, the trailer among them, add nothing to the note.
        default: break;
        }
    }
}

} // namespace vx::nfse::barueri
