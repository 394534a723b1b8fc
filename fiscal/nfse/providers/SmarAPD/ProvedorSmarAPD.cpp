/*
 * Speaks a layout of its own: a writer builds the nfd document, a reader takes back either that
 * document or the returned note, and the provider wraps the calls and interprets the replies. An
 * RPS goes through EscreverRps, PrepararRpsParaLote and GerarMsgDadosEmitir, and the transport
 * then adds the login and sends it escaped. Replies pass through TratarRetorno, which opens the
 * escaped content, and then lerResposta, which collects the errors before each operation's handler
 * runs. The send yields a receipt number, and the batch query uses that number to fetch the
 * finished notes. Writer and reader mirror each other field by field, so a change in one usually
 * needs its counterpart in the other.
 */
#include "fiscal/nfse/providers/SmarAPD/ProvedorSmarAPD.h"

#include "fiscal/nfse/core/DefinicoesEmbutidas.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/RetornoEscapadoNoLugar.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"
#include "fiscal/nfse/providers/comum/TransporteSoapProprio.h"

#include <QCryptographicHash>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// An invalid date becomes empty text, so an unset date never reaches the document as a false day.
QString data(const QDateTime &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); }

// Builds the nfd document of one RPS. Elements are appended in the order of the calls, so moving a
// line moves the element in the message.
class TNFSeW_SmarAPD : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;

    bool GerarXml() override
    {
        Configuracao();
        // Set after Configuracao, so that call cannot undo the decimal comma this layout uses.
        Opcoes().DecimalChar = u',';
        LimparAlertas();
        // Alerts and document are emptied first, so a second run of the same writer does not add
        // to the first one's output.
        resetDocument();
        const TNFSe &n = NFSe;
        const TDadosTomador &t = n.Tomador;
        auto raiz = CriarElemento(u"nfd"_s);
        raiz->SetNamespace(TVIVoNFSeProviderSmarAPD::NameSpaceDoServico());
        // The identifier joins the digits of the RPS number with its series: number "12" and
        // series "A" give "12A".
        NFSe.InfID.ID = vx::TextFold::digitsOnly(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
        bool ok = false;
        const qint64 numero = n.Numero.trimmed().toLongLong(&ok);
        // Text that is no number, zero and negative values all become "0", while "000123" becomes
        // "123". The "0" marks a note without a number yet and later decides whether the RPS data
        // are written.
        const QString numeronfd = ok && numero > 0 ? QString::number(numero) : u"0"_s;
        auto txt = [&](const char *id, const QString &tag, int min, int max, int oc, const QString &v) {
            raiz->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, QString::fromLatin1(id), tag, min, max, oc, v));
        };
        // Amounts share the 1 to 15 size limits; the second argument tells a required amount (1)
        // from an optional one (0).
        auto d2 = [&](const QString &tag, int oc, const Decimal &v) {
            raiz->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#2"_s, tag, 1, 15, oc, QVariant::fromValue(v)));
        };
        txt("#1", u"numeronfd"_s, 1, 12, 1, numeronfd);
        txt("#2", u"codseriedocumento"_s, 1, 12, 1, n.IdentificacaoRps.Serie);
        txt("#2", u"codnaturezaoperacao"_s, 1, 12, 1, NaturezaOperacaoToStr(n.NaturezaOperacao));
        txt("#2", u"codigocidade"_s, 1, 1, 1, u"3"_s);
        txt("#2", u"inscricaomunicipalemissor"_s, 1, 11, 1, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal);
        txt("#2", u"dataemissao"_s, 1, 21, 1, data(n.DataEmissao));
        txt("#2", u"razaotomador"_s, 1, 120, 1, t.RazaoSocial);
        const QString doc = vx::TextFold::digitsOnly(t.IdentificacaoTomador.CpfCnpj);
        // The taker's kind is derived: the municipality code 9999999 gives "O", a document of 11
        // digits gives "F", and anything else gives "J", an empty document included. The foreign
        // test comes first, so the length of a foreign taker's document does not matter.
        txt("#2", u"tppessoa"_s, 1, 1, 1,
            t.Endereco.CodigoMunicipio == u"9999999"_s ? u"O"_s : doc.size() == 11 ? u"F"_s : u"J"_s);
        txt("#2", u"nomefantasiatomador"_s, 1, 120, 1, t.NomeFantasia);
        txt("#2", u"enderecotomador"_s, 1, 50, 1, t.Endereco.Endereco);
        txt("#2", u"numeroendereco"_s, 1, 50, 1, t.Endereco.Numero);
        txt("#2", u"cidadetomador"_s, 1, 50, 1, t.Endereco.xMunicipio);
        txt("#2", u"estadotomador"_s, 1, 50, 1, t.Endereco.UF);
        txt("#2", u"paistomador"_s, 1, 50, 1, t.Endereco.xPais);
        txt("#2", u"fonetomador"_s, 1, 50, 1, t.Contato.Telefone);
        txt("#2", u"ceptomador"_s, 1, 8, 1, vx::TextFold::digitsOnly(t.Endereco.CEP));
        txt("#2", u"bairrotomador"_s, 1, 50, 1, t.Endereco.Bairro);
        txt("#2", u"emailtomador"_s, 1, 50, 1, t.Contato.Email);
        txt("#2", u"cpfcnpjtomador"_s, 1, 14, 1, doc);
        txt("#2", u"inscricaoestadualtomador"_s, 1, 14, 1, vx::TextFold::digitsOnly(t.IdentificacaoTomador.InscricaoEstadual));
        txt("#2", u"inscricaomunicipaltomador"_s, 1, 14, 0, vx::TextFold::digitsOnly(t.IdentificacaoTomador.InscricaoMunicipal));
        txt("#2", u"observacao"_s, 1, 50, 1, n.OutrasInformacoes);

        const auto &parcelas = n.CondicaoPagamento.Parcelas;
        // Without instalments the whole tbfatura block is left out, whereas tbservico below is
        // written even when there are no items.
        if (parcelas.Count() > 0) {
            auto fat = CriarElemento(u"tbfatura"_s);
            for (int i = 0; i < parcelas.Count(); ++i) {
                const TParcelasCollectionItem &p = parcelas.Items(i);
                auto f = CriarElemento(u"fatura"_s);
                f->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#55"_s, u"numfatura"_s, 1, 12, 1, p.Parcela));
                f->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#56"_s, u"vencimentofatura"_s, 1, 12, 1, data(p.DataVencimento)));
                f->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#57"_s, u"valorfatura"_s, 1, 12, 1, QVariant::fromValue(p.Valor)));
                fat->AppendChild(std::move(f));
            }
            // Going over ten raises an alert and nothing more: all the instalments stay in the
            // document. The services below follow the same rule.
            if (parcelas.Count() > 10)
                AdicionarAlerta(u"#54"_s, u"fatura"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
            raiz->AppendChild(std::move(fat));
        }

        auto servicos = CriarElemento(u"tbservico"_s);
        // Worked out once from the note, because the withholding is held per note and not per
        // item; each servico element repeats the same word.
        const QString retido = impostoRetido(n);
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const TItemServicoCollectionItem &it = n.Servico.ItemServico.Items(i);
            auto s = CriarElemento(u"servico"_s);
            s->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#55"_s, u"quantidade"_s, 1, 15, 1, QVariant::fromValue(it.Quantidade)));
            s->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#56"_s, u"descricao"_s, 1, 255, 1, it.Descricao));
            s->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#57"_s, u"codatividade"_s, 1, 20, 1, it.CodServ));
            s->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe4, u"#57"_s, u"valorunitario"_s, 1, 15, 1, QVariant::fromValue(it.ValorUnitario)));
            s->AppendChild(GerarCampo(TVIVoTipoCampo::tcDe2, u"#57"_s, u"aliquota"_s, 1, 15, 1, QVariant::fromValue(it.Aliquota)));
            s->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#57"_s, u"impostoretido"_s, 1, 5, 1, retido));
            servicos->AppendChild(std::move(s));
        }
        if (n.Servico.ItemServico.Count() > 10)
            AdicionarAlerta(u"#54"_s, u"servico"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 10"_s);
        raiz->AppendChild(std::move(servicos));

        txt("#2", u"razaotransportadora"_s, 1, 255, 0, n.Transportadora.xNomeTrans);
        txt("#2", u"cpfcnpjtransportadora"_s, 1, 20, 0, vx::TextFold::digitsOnly(n.Transportadora.xCpfCnpjTrans));
        txt("#2", u"enderecotransportadora"_s, 1, 255, 0, n.Transportadora.xEndTrans);
        txt("#2", u"tipofrete"_s, 1, 1, 1, u"2"_s);
        txt("#2", u"pesoliquido"_s, 1, 1, 1, u"0"_s);
        txt("#2", u"pesobruto"_s, 1, 1, 1, u"0"_s);
        const TValores &v = n.Servico.Valores;
        d2(u"pis"_s, 1, v.ValorPis);
        d2(u"cofins"_s, 1, v.ValorCofins);
        d2(u"csll"_s, 1, v.ValorCsll);
        d2(u"irrf"_s, 1, v.ValorIr);
        d2(u"inss"_s, 1, v.ValorInss);
        txt("#2", u"descdeducoesconstrucao"_s, 1, 500, 0, v.JustificativaDeducao);
        d2(u"totaldeducoesconstrucao"_s, 0, v.ValorDeducoes);
        txt("#1", u"tributadonomunicipio"_s, 1, 5, 1,
            n.TipoTributacaoRPS == TTipoTributacaoRPS::ttTribnoMun ? u"true"_s : u"false"_s);
        // The RPS number, series and date go in only while the note has no number of its own. Once
        // numeronfd holds a real number, these three elements are left out.
        if (numeronfd == u"0"_s) {
            txt("#2", u"numerort"_s, 1, 2, 1, n.IdentificacaoRps.Numero);
            txt("#2", u"codigoseriert"_s, 1, 2, 1, n.IdentificacaoRps.Serie);
            txt("#2", u"dataemissaort"_s, 1, 21, 1, data(n.DataEmissaoRps));
        }
        // The period is month and year without a separator, so March 2024 is written "032024";
        // competencia() reads that form back. An invalid date leaves the element out.
        if (n.Competencia.isValid())
            txt("#2", u"fatorgerador"_s, 1, 21, 1, n.Competencia.toString(u"MMyyyy"_s));
        // The tree is handed over last, and ownership goes with it, so nothing may be appended
        // through raiz after this.
        Document().setRoot(std::move(raiz));
        return true;
    }

    // Withheld tax of the items: only a retention is one; "none" and "due
    // elsewhere, not withheld" are not.
    static QString impostoRetido(const TNFSe &n)
    {
        // This operation nature is tested before the withholding and gives "i" whatever IssRetido
        // says.
        if (n.NaturezaOperacao == TnfseNaturezaOperacao::no400)
            return u"i"_s;
        switch (n.Servico.Valores.IssRetido) {
        case TnfseSituacaoTributaria::stRetencao:
        case TnfseSituacaoTributaria::stRetidoForaMunicipio: return u"true"_s;
        default: return u"false"_s;
        }
    }
};

// Reads a number in either notation. A comma marks the Brazilian form, so its dots are dropped as
// thousands separators: "1.234,56" becomes "1234.56". Without a comma the dot stays the decimal
// point, and "1.234" is a little over one. Empty or unreadable text gives zero.
Decimal decimalDe(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return Decimal::parse(t).value_or(Decimal());
}

// Takes just the first ten characters, so "05/03/2024 10:20" gives that day at midnight and the
// time is dropped. Text that is no such date gives an invalid QDateTime.
QDateTime dataDMA(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed().left(10), u"dd/MM/yyyy"_s);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QDateTime dataAMD(const QString &texto)
{
    const QString t = texto.trimmed();
    // Nineteen characters reach exactly to the seconds: "2024-03-05T10:20:30.123-03:00" is cut to
    // "2024-03-05T10:20:30". Fraction and zone offset are dropped, and the hour is kept as
    // written.
    QDateTime d = QDateTime::fromString(t.left(19), Qt::ISODate);
    // When the time part cannot be read, the day alone is tried and set at midnight; if that fails
    // too, the result is an invalid date.
    if (!d.isValid()) {
        const QDate dia = QDate::fromString(t.left(10), u"yyyy-MM-dd"_s);
        d = dia.isValid() ? QDateTime(dia, QTime(0, 0)) : QDateTime();
    }
    return d;
}

// "MMyyyy" as written, the first day of that month; a whole date as one.
QDateTime competencia(const QString &texto)
{
    const QString t = texto.trimmed();
    // Length alone is not enough: "3/2024" also has six characters and is sent on to dataDMA. For
    // "032024" the year comes from position 2 and the month from the first two digits, giving 1
    // March 2024; a month such as 13 yields an invalid date.
    if (t.size() == 6 && vx::TextFold::digitsOnly(t) == t) {
        const QDate d(t.mid(2).toInt(), t.left(2).toInt(), 1);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    return dataDMA(t);
}

// Fills one note from either of two documents: rps() reads the layout the writer produces, nfse()
// the data set the system returns. The note is held by reference and must outlive the reader.
class LeitorSmarAPD
{
public:
    LeitorSmarAPD(TNFSe &n, QString quebra) : m_n(n), m_quebra(std::move(quebra)) {}

    // Mirrors TNFSeW_SmarAPD::GerarXml element by element. Totals that the document does not carry
    // are computed, and an amount that is absent is read as zero.
    void rps(const TVIVoXmlNode &r)
    {
        auto t = [&r](const char16_t *e) { return TextoDoFilho(&r, QString::fromUtf16(e)); };
        TNFSe &n = m_n;
        bool ok = false;
        n.IdentificacaoRps.Serie = t(u"codseriedocumento");
        n.IdentificacaoRps.Numero = t(u"numerort");
        n.DataEmissaoRps = dataDMA(t(u"dataemissaort"));
        n.Competencia = competencia(t(u"fatorgerador"));
        n.NaturezaOperacao = StrToNaturezaOperacao(ok, t(u"codnaturezaoperacao"));
        n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = t(u"inscricaomunicipalemissor");
        n.DataEmissao = dataDMA(t(u"dataemissao"));
        n.Tomador.RazaoSocial = t(u"razaotomador");
        n.Tomador.NomeFantasia = t(u"nomefantasiatomador");
        n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"cpfcnpjtomador");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = t(u"inscricaoestadualtomador");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(u"inscricaomunicipaltomador");
        // Undoes the writer's choice: "O" restores the foreign code 9999999, so writing the note
        // again gives "O" once more. Other takers get "0", since the layout carries the city's
        // name and not its code.
        n.Tomador.Endereco.CodigoMunicipio = t(u"tppessoa") == u"O"_s ? u"9999999"_s : u"0"_s;
        n.Tomador.Endereco.Endereco = t(u"enderecotomador");
        n.Tomador.Endereco.Numero = t(u"numeroendereco");
        n.Tomador.Endereco.xMunicipio = t(u"cidadetomador");
        n.Tomador.Endereco.UF = t(u"estadotomador");
        n.Tomador.Endereco.xPais = t(u"paistomador");
        n.Tomador.Endereco.CEP = t(u"ceptomador");
        n.Tomador.Endereco.Bairro = t(u"bairrotomador");
        n.Tomador.Contato.Telefone = t(u"fonetomador");
        n.Tomador.Contato.Email = t(u"emailtomador");
        n.OutrasInformacoes = quebras(t(u"observacao"));
        // The list is emptied only when the document has the block; without tbfatura the note
        // keeps the instalments it already had. The services below behave alike.
        if (const TVIVoXmlNode *f = r.Childrens().FindAnyNs(u"tbfatura"_s)) {
            n.CondicaoPagamento.Parcelas.Clear();
            for (const TVIVoXmlNode *p : f->Childrens().FindAllAnyNs(u"fatura"_s)) {
                TParcelasCollectionItem &i = n.CondicaoPagamento.Parcelas.New();
                i.Parcela = TextoDoFilho(p, u"numfatura"_s);
                i.DataVencimento = dataDMA(TextoDoFilho(p, u"vencimentofatura"_s));
                i.Valor = decimalDe(TextoDoFilho(p, u"valorfatura"_s));
            }
        }
        if (const TVIVoXmlNode *s = r.Childrens().FindAnyNs(u"tbservico"_s)) {
            n.Servico.ItemServico.Clear();
            for (const TVIVoXmlNode *e : s->Childrens().FindAllAnyNs(u"servico"_s)) {
                TItemServicoCollectionItem &i = n.Servico.ItemServico.New();
                i.Quantidade = decimalDe(TextoDoFilho(e, u"quantidade"_s));
                i.Descricao = quebras(TextoDoFilho(e, u"descricao"_s));
                i.CodServ = TextoDoFilho(e, u"codatividade"_s);
                i.ValorUnitario = decimalDe(TextoDoFilho(e, u"valorunitario"_s));
                i.Aliquota = decimalDe(TextoDoFilho(e, u"aliquota"_s));
                // The layout states the withholding per item but the note holds one value, so the
                // last item decides. Only the exact word "true" counts as a retention.
                n.Servico.Valores.IssRetido = TextoDoFilho(e, u"impostoretido"_s) == u"true"_s
                                                  ? TnfseSituacaoTributaria::stRetencao
                                                  : TnfseSituacaoTributaria::stNormal;
                // The document has quantity and unit price but no line total, so it is multiplied
                // here: 2 at 50.00 gives 100.00.
                i.ValorTotal = i.Quantidade * i.ValorUnitario;
            }
        }
        n.Transportadora.xNomeTrans = t(u"razaotransportadora");
        n.Transportadora.xCpfCnpjTrans = t(u"cpfcnpjtransportadora");
        n.Transportadora.xEndTrans = t(u"enderecotransportadora");
        TValores &v = n.Servico.Valores;
        v.ValorPis = decimalDe(t(u"pis"));
        v.ValorCofins = decimalDe(t(u"cofins"));
        v.ValorCsll = decimalDe(t(u"csll"));
        v.ValorIr = decimalDe(t(u"irrf"));
        v.ValorInss = decimalDe(t(u"inss"));
        v.JustificativaDeducao = t(u"descdeducoesconstrucao");
        v.ValorDeducoes = decimalDe(t(u"totaldeducoesconstrucao"));
    }

    // False when the document holds no returned note.
    bool nfse(const TVIVoXmlNode &raiz)
    {
        TNFSe &n = m_n;
        // Normal is assumed first and replaced further down only when the data set says
        // "Cancelada".
        n.SituacaoNfse = TStatusNFSe::snNormal;
        const TVIVoXmlNode *ok = raiz.Childrens().FindAnyNs(u"nfdok"_s);
        // The data set is accepted under nfdok or directly under the root, so both the stored form
        // and the unwrapped one can be read.
        const TVIVoXmlNode *ds = (ok ? ok : &raiz)->Childrens().FindAnyNs(u"NewDataSet"_s);
        const TVIVoXmlNode *nf = ds ? ds->Childrens().FindAnyNs(u"NOTA_FISCAL"_s) : nullptr;
        if (!nf)
            return false;
        auto t = [nf](const char16_t *e) { return TextoDoFilho(nf, QString::fromUtf16(e)); };
        bool achou = false;
        n.Numero = t(u"NumeroNota");
        n.CodigoVerificacao = t(u"ChaveValidacao");
        // The reply's single date feeds the RPS date, the issue date, the period and the receipt
        // time together.
        n.DataEmissaoRps = n.DataEmissao = n.Competencia = n.dhRecebimento = dataAMD(t(u"DataEmissao"));
        n.NaturezaOperacao = StrToNaturezaOperacao(achou, t(u"NaturezaOperacao"));
        n.OutrasInformacoes = quebras(t(u"Observacao"));
        n.MotivoCancelamento.clear();
        n.Intermediario.Identificacao.CpfCnpj.clear();
        if (t(u"SituacaoNf") == u"Cancelada"_s) {
            n.SituacaoNfse = TStatusNFSe::snCancelado;
            // The issue date is used for the cancellation, since this reader takes no other date
            // from the data set.
            n.NfseCancelamento.DataHora = n.DataEmissao;
        }
        n.IdentificacaoRps.Numero = t(u"NumeroRps");
        n.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
        n.InfID.ID = vx::TextFold::digitsOnly(n.Numero);
        n.Prestador.RazaoSocial = t(u"TimbreContribuinteLinha1");
        {
            const QString l = t(u"TimbreContribuinteLinha2");
            // The printed address line is cut at its first comma and first hyphen. "Rua A, 10 -
            // Centro" has them at 5 and 10, so the street is "Rua A", the number is the four
            // characters from position 6, trimmed to "10", and the district is "Centro". Without a
            // hyphen the number runs to the end and the district is empty.
            const int virgula = l.indexOf(u','), hifen = l.indexOf(u'-');
            n.Prestador.Endereco.Endereco = virgula < 0 ? QString() : l.left(virgula).trimmed();
            n.Prestador.Endereco.Numero = l.mid(virgula + 1, hifen < 0 ? -1 : hifen - virgula - 1).trimmed();
            n.Prestador.Endereco.Bairro = hifen < 0 ? QString() : l.mid(hifen + 1).trimmed();
            n.Prestador.Endereco.Complemento.clear();
        }
        {
            const QString l = t(u"TimbreContribuinteLinha3");
            // Whatever stands before the first hyphen is skipped, and the next hyphen separates
            // city from state: "x - Cidade - PB" gives "Cidade" and "PB". With no hyphen at all
            // the search gives -1, the cut starts at 0 and the entire line is taken as the city.
            const QString parte = l.mid(l.indexOf(u'-') + 1).trimmed();
            const int h = parte.indexOf(u'-');
            n.Prestador.Endereco.xMunicipio = h < 0 ? parte : parte.left(h).trimmed();
            n.Prestador.Endereco.UF = h < 0 ? QString() : parte.mid(h + 1).trimmed();
            n.Prestador.Contato.Email.clear();
        }
        n.Prestador.Contato.Telefone = t(u"TelefoneTomador");
        {
            const QString l = t(u"TimbreContribuinteLinha4");
            const int p = l.indexOf(u"CPF/CNPJ:"_s);
            // The positions are fixed by the printed line: the registration starts at character 21
            // and stops one character before the "CPF/CNPJ:" mark. With the mark at 30, characters
            // 21 to 28 are taken. The 9 below is the length of the mark itself. Without the mark
            // both fields are left empty.
            n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = p < 0 ? QString() : l.mid(21, p - 22).trimmed();
            n.Prestador.IdentificacaoPrestador.CpfCnpj = p < 0 ? QString() : l.mid(p + 9).trimmed();
        }
        n.Tomador.RazaoSocial = t(u"ClienteNomeRazaoSocial");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = t(u"ClienteInscricaoMunicipal");
        n.Tomador.IdentificacaoTomador.CpfCnpj = t(u"ClienteCNPJCPF");
        n.Tomador.Endereco.TipoLogradouro.clear();
        n.Tomador.Endereco.Endereco = t(u"ClienteEndereco");
        n.Tomador.Endereco.Numero = t(u"ClienteNumeroLogradouro");
        n.Tomador.Endereco.Complemento.clear();
        n.Tomador.Endereco.TipoBairro.clear();
        n.Tomador.Endereco.Bairro = t(u"ClienteBairro");
        n.Tomador.Endereco.CodigoMunicipio = u"0"_s;
        n.Tomador.Endereco.xMunicipio = t(u"ClienteCidade");
        n.Tomador.Endereco.UF = t(u"ClienteUF");
        n.Tomador.Endereco.CEP = t(u"ClienteCEP");
        n.Tomador.Contato.Email = t(u"ClienteEmail");
        n.Tomador.Contato.Telefone = t(u"ClienteFone");
        n.Servico.CodigoCnae = t(u"CodigoAtividade");
        n.Servico.CodigoMunicipio.clear();
        TValores &v = n.Servico.Valores;
        v.Aliquota = decimalDe(t(u"Aliquota"));
        if (t(u"ImpostoRetido") == u"true"_s) {
            v.IssRetido = TnfseSituacaoTributaria::stRetencao;
            v.ValorIssRetido = decimalDe(t(u"ISSQNCliente"));
        } else {
            v.IssRetido = TnfseSituacaoTributaria::stNormal;
        }
        v.ValorPis = decimalDe(t(u"Pis"));
        v.ValorCofins = decimalDe(t(u"Cofins"));
        v.ValorInss = decimalDe(t(u"Inss"));
        v.ValorIr = decimalDe(t(u"Irrf"));
        v.ValorCsll = decimalDe(t(u"Csll"));
        v.AliquotaPis = v.AliquotaCofins = v.AliquotaInss = v.AliquotaIr = v.AliquotaCsll = Decimal();
        n.Servico.Discriminacao.clear();
        n.Servico.CodigoTributacaoMunicipio = t(u"CodigoAtividade");

        // The items and their sum start from nothing, so reading the same note twice does not
        // double them.
        n.Servico.ItemServico.Clear();
        v.ValorServicos = Decimal();
        QStringList descricoes;
        for (const TVIVoXmlNode *e : nf->Childrens().FindAllAnyNs(u"ITENS"_s)) {
            TItemServicoCollectionItem &i = n.Servico.ItemServico.New();
            i.Quantidade = decimalDe(TextoDoFilho(e, u"Quantidade"_s));
            i.ItemListaServico = TextoDoFilho(e, u"CodigoAtividade"_s);
            i.Descricao = quebras(TextoDoFilho(e, u"Servico"_s));
            descricoes << i.Descricao;
            i.ValorUnitario = decimalDe(TextoDoFilho(e, u"ValorUnitario"_s));
            i.ValorTotal = decimalDe(TextoDoFilho(e, u"ValorTotal"_s));
            i.Aliquota = decimalDe(TextoDoFilho(e, u"Aliquota"_s));
            // The note keeps one rate and one withholding flag, so those of the last item replace
            // the values read from the note above. A data set without ITENS keeps the values of
            // the note.
            v.Aliquota = i.Aliquota;
            i.Tributavel = TnfseSimNao::snSim;
            if (TextoDoFilho(e, u"ImpostoRetido"_s) == u"true"_s) {
                v.IssRetido = TnfseSituacaoTributaria::stRetencao;
                v.ValorIssRetido = decimalDe(t(u"ISSQNCliente"));
            } else {
                v.IssRetido = TnfseSituacaoTributaria::stNormal;
            }
            v.ValorServicos += i.ValorTotal;
        }
        // The description of the service is the items' descriptions, one per line, in document
        // order.
        n.Servico.Discriminacao = descricoes.join(u"\r\n"_s);
        // The tax is computed from the summed items, not read: 1000.00 at a rate of 5 gives 50.00,
        // rounded to two places. It must follow the loop, which supplies both factors.
        v.ValorIss = (v.ValorServicos * v.Aliquota / Decimal::fromInt(100)).rounded(2);
        v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        // Deductions and discounts are not read in this method and count with whatever the note
        // already holds. With none of them, 1000.00 less 50.00 of withheld ISS and 61.50 of
        // federal retentions leaves 888.50.
        v.ValorLiquidoNfse = v.ValorServicos - (v.ValorDeducoes + v.DescontoCondicionado + v.DescontoIncondicionado +
                                                v.ValorIssRetido + v.RetencoesFederais);
        v.BaseCalculo = v.ValorLiquidoNfse;
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        return true;
    }

private:
    QString quebras(QString t) const
    {
        // The guard matters: replacing an empty string in a QString would insert a line break
        // between all the characters.
        if (!m_quebra.isEmpty())
            t.replace(m_quebra, u"\r\n"_s);
        return t;
    }
    TNFSe &m_n;
    QString m_quebra;
};

// Returns what lies between the nfd tags, with or without prefix and attributes. The name must be
// followed by a blank or ">", so nfdok does not match. The match is greedy and runs to the last
// closing tag; without an nfd element the result is empty.
QString conteudoDoNfd(const QString &xml)
{
    static const QRegularExpression re(u"<(?:[\\w.-]+:)?nfd(?:\\s[^>]*)?>(.*)</(?:[\\w.-]+:)?nfd\\s*>"_s,
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    return re.match(xml).captured(1);
}

} // namespace

// The four settings are assigned after the base has taken in the definition, so they prevail over
// it.
TVIVoNFSeProviderSmarAPD::TVIVoNFSeProviderSmarAPD(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao())
{
    ConfigGeral().Identificador = u"id"_s;
    ConfigGeral().ModoEnvio = TmodoEnvio::meLoteAssincrono;
    ConfigGeral().ConsultaNFSe = false;
    ConfigGeral().DetalharServico = true;
}

QString TVIVoNFSeProviderSmarAPD::NameSpaceDoServico() { return u"http://webservice.smarapd.com.br/"_s; }

QString TVIVoNFSeProviderSmarAPD::DefinicaoPadrao()
{
    return DefinicoesEmbutidas::Texto(QStringLiteral("TVIVoNFSeProviderSmarAPD"));
}

void TVIVoNFSeProviderSmarAPD::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderSmarAPD>(u"TVIVoNFSeProviderSmarAPD"_s);
}

// Gives the Base64 text of the SHA-1 of the password in capitals, so "senha1" and "SENHA1" produce
// the same digest.
QString TVIVoNFSeProviderSmarAPD::HashSenha(const QString &senha)
{
    QString maiusculas = senha;
    for (QChar &c : maiusculas)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    // The digest is taken over bytes, so the encoding is part of the result: "é" is one byte in
    // Windows-1252 and two in UTF-8, and the two would hash differently.
    return QString::fromLatin1(QCryptographicHash::hash(ParaWindows1252(maiusculas), QCryptographicHash::Sha1).toBase64());
}

QString TVIVoNFSeProviderSmarAPD::IdentificacaoUsuario(const QString &usuario, const QString &senha)
{
    // The user name is escaped because it may hold markup characters; the digest needs none, as
    // Base64 uses only letters, digits, "+", "/" and "=".
    return u"<cpfUsuario>"_s + EscaparValor(usuario) + u"</cpfUsuario><hashSenha>"_s + HashSenha(senha) + u"</hashSenha>"_s;
}

QString TVIVoNFSeProviderSmarAPD::TratarRetorno(const QString &corpo)
{
    QString t = AplicarLimpeza({u"NormalizarQuebrasDeLinha"_s}, corpo);
    // The system quotes an element of the request as "tag &lt;name&gt;"
    // inside its escaped message: decoded, that would be markup. Only that
    // quotation is rewritten; every other "&gt;" stays what it is.
    static const QRegularExpression citacao(u"tag &(?:amp;)?lt;([^&<>]*)&(?:amp;)?gt;"_s);
    // Turns "tag &lt;cep&gt;" into "tag [cep]", also when the ampersands were escaped twice. It
    // has to come before the next step, which opens the escaped content and would make an element
    // of the quoted name.
    t.replace(citacao, u"tag [\\1]"_s);
    t = AbrirElementosEscapados(DecodificarAcentosNomeados(t), u"return"_s);
    t = RemoverDeclaracaoXml(t.trimmed());
    return AplicarLimpeza({u"RemoverEspacosEntreTags"_s}, t).trimmed();
}

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderSmarAPD::CriarTransporte()
{
    // User, password and registration are copied into the transport, so a change of login takes
    // effect with the next transport created.
    const auto &e = Configuracoes().Geral().Emitente;
    const QString usuario = e.WSUser, senha = e.WSSenha(), inscricao = e.InscMun;
    return std::make_unique<TransporteSoapDaCidade>(
        m_ssl,
        [usuario, senha, inscricao](const ChamadaNFSe &c) {
            const QString usuarios = IdentificacaoUsuario(usuario, senha);
            const QString escapada = EmbalarMensagem(TPortador::Escapado, c.Mensagem);
            QString filhos;
            // Three shapes of call: nfdSaida adds the municipal registration and sends the escaped
            // message as recibo; urlNfd sends its elements as they are, without login; any other
            // operation sends the escaped message as nfd after the login.
            if (c.Operacao == u"nfdSaida"_s)
                filhos = usuarios + u"<inscricaoMunicipal>"_s + EscaparValor(inscricao) + u"</inscricaoMunicipal><recibo>"_s +
                         escapada + u"</recibo>"_s;
            else if (c.Operacao == u"urlNfd"_s)
                filhos = c.Mensagem;
            else
                filhos = usuarios + u"<nfd>"_s + escapada + u"</nfd>"_s;
            DadosDoFio d;
            // The "sil" prefix is declared on the operation element itself, so the message does
            // not depend on a declaration in the envelope.
            d.Mensagem = u"<sil:"_s + c.Operacao + u" xmlns:sil=\""_s + NameSpaceDoServico() + u"\">"_s + filhos +
                         u"</sil:"_s + c.Operacao + u'>';
            d.MimeType = u"text/xml"_s;
            return d;
        },
        [](const QString &corpo, const ChamadaNFSe &) { return TratarRetorno(corpo); },
        // The digest opens the account as the password does: masked too.
        QStringList{senha, HashSenha(senha)});
}

bool TVIVoNFSeProviderSmarAPD::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverComEscritor<TNFSeW_SmarAPD>(*this, nfse, xml, alertas);
}

bool TVIVoNFSeProviderSmarAPD::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado,
                                            TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode &raiz = RaizDoDocumento(doc, xml);
    // The text is handed back exactly as it came; this layout needs no rewriting before it is
    // stored.
    xmlTratado = xml;
    // A returned note holds nfdok (or its data set); the elements decide,
    // not a word of a text.
    const bool nota = raiz.LocalName() == u"tbnfd"_s || raiz.Childrens().FindAnyNs(u"nfdok"_s) ||
                      raiz.Childrens().FindAnyNs(u"NewDataSet"_s);
    // The kind decides which reading follows: a returned note goes to nfse(), everything else is
    // taken as an RPS.
    tipo = nota ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    LeitorSmarAPD leitor(n, ConfigGeral().QuebradeLinha);
    if (nota) {
        // The note's link: an address its text carries, else the city's
        // template filled from the note.
        if (leitor.nfse(raiz)) {
            TNFSeRClass base(*this, n);
            ConfigurarLeitor(base);
            base.LerCampoLink();
        }
    } else
        leitor.rps(raiz);
    return true;
}

QString TVIVoNFSeProviderSmarAPD::PrepararRpsParaLote(const QString &xml) const
{
    // The document is rewrapped in a bare nfd element, which drops the namespace and any other
    // attribute of the original tag. Text without an nfd element would give an empty pair of tags.
    return u"<nfd>"_s + conteudoDoNfd(xml) + u"</nfd>"_s;
}

void TVIVoNFSeProviderSmarAPD::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &p)
{
    r.ArquivoEnvio = u"<tbnfd>"_s + p.Xml + u"</tbnfd>"_s;
}

// Gathers the errors among the direct children of a node. The node is the named list if it exists,
// otherwise the root itself, so an empty list name means the root.
void TVIVoNFSeProviderSmarAPD::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                      const QString &lista, const QString &mensagem)
{
    if (!raiz)
        return;
    const TVIVoXmlNode *no = lista.isEmpty() ? nullptr : raiz->Childrens().FindAnyNs(lista);
    if (!no)
        no = raiz;
    for (const TVIVoXmlNode *m : no->Childrens().FindAllAnyNs(mensagem)) {
        const QString texto = m->Content().trimmed();
        // A message without "Erro:" counts only if it has both a code and a description. This lets
        // an ordinary return element, such as one with a receipt or a note, pass without becoming
        // an error.
        if (!texto.contains(u"Erro:"_s)) {
            const QString codigo = TextoDoFilho(m, u"Codigo"_s), descricao = TextoDoFilho(m, u"Descricao"_s);
            if (!codigo.isEmpty() && !descricao.isEmpty())
                r.Erro(codigo, descricao);
            continue;
        }
        // The text of a nested return is preferred, being the message itself; otherwise the whole
        // trimmed content is used. The code stays empty because such messages bring none apart
        // from the text.
        const QString interno = TextoDoFilho(m, u"return"_s);
        r.Erro({}, interno.isEmpty() ? texto : interno);
    }
}

// The common frame of all reply handlers: load the document, gather the errors, set the result,
// then call the operation's own part with the root and its first return element, which may be
// null. The document lives only inside this call, so the handler must not keep its nodes.
template <class F> void TVIVoNFSeProviderSmarAPD::lerResposta(TNFSeWebserviceResponse &r, F &&ler)
{
    vx::dfe::TVIVoXmlDocument doc;
    if (!CarregarResposta(r, doc))
        return;
    try {
        ProcessarMensagemErros(doc.Root(), r, {}, u"return"_s);
        // Set before the handler runs, so an operation with a stricter test of its own, such as
        // the send, has the last word.
        r.Sucesso = r.Erros.isEmpty();
        ler(*doc.Root(), doc.Root()->Childrens().FindAnyNs(u"return"_s));
    } catch (const std::exception &e) {
        // An exception from the reading or from the handler ends up as an error of the response
        // and does not reach the caller.
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

void TVIVoNFSeProviderSmarAPD::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        const TVIVoXmlNode *nfd = ret ? ret->Childrens().FindAnyNs(u"nfd"_s) : nullptr;
        const TVIVoXmlNode *recibo = nfd ? nfd->Childrens().FindAnyNs(u"recibo"_s) : nullptr;
        // A missing receipt is reported only when the reply brought no error of its own, so a
        // refusal keeps the system's words and gains no second message.
        if (!recibo) {
            if (r.Erros.isEmpty())
                r.Erro(u"X216"_s, u"A resposta do envio não trouxe o recibo do lote."_s);
            return;
        }
        r.Protocolo = TextoDoFilho(recibo, u"codrecibo"_s);
        r.Data = dataDMA(TextoDoFilho(recibo, u"datahora"_s));
        // Only a receipt that says "S" is an acceptance; an empty word is no
        // answer, and an error the reply carries stays one.
        const QString sucesso = TextoDoFilho(recibo, u"Sucesso"_s);
        if (sucesso != u"S"_s && r.Erros.isEmpty())
            r.Erro(u"X217"_s, u"O recibo do lote não confirmou o recebimento (Sucesso \"%1\")."_s.arg(sucesso));
        // Judged again here because lerResposta looked only at the errors: success now needs both
        // the "S" and an empty error list.
        r.Sucesso = sucesso == u"S"_s && r.Erros.isEmpty();
    });
}

void TVIVoNFSeProviderSmarAPD::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // The receipt number from the send is the only key of this query, so without it no message is
    // built.
    if (r.Protocolo.isEmpty()) {
        r.Erro(u"X101"_s, u"Número do Protocolo não informado."_s);
        return;
    }
    r.ArquivoEnvio = u"<recibo><codrecibo>"_s + EscaparValor(r.Protocolo) + u"</codrecibo></recibo>"_s;
}

void TVIVoNFSeProviderSmarAPD::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        const std::vector<TVIVoXmlNode *> notas = ret ? ret->Childrens().FindAllAnyNs(u"tbnfd"_s) : std::vector<TVIVoXmlNode *>();
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *t : notas) {
            const TVIVoXmlNode *ok = t->Childrens().FindAnyNs(u"nfdok"_s);
            const TVIVoXmlNode *ds = ok ? ok->Childrens().FindAnyNs(u"NewDataSet"_s) : nullptr;
            const TVIVoXmlNode *nf = ds ? ds->Childrens().FindAnyNs(u"NOTA_FISCAL"_s) : nullptr;
            // An incomplete note is recorded as an error and skipped, and the remaining notes of
            // the batch are still loaded and saved.
            if (!nf) {
                r.Erro(u"X203"_s, u"Uma nota devolvida pela prefeitura não trouxe nfdok/NewDataSet/NOTA_FISCAL."_s);
                continue;
            }
            // Overwritten on each turn, so after a batch of several notes it holds the number of
            // the last complete one.
            r.NumeroNota = TextoDoFilho(nf, u"NumeroNota"_s);
            // The RPS number ties the returned note to the one that was sent. The whole tbnfd
            // element is passed on, the root name by which LerDocumento recognises a returned
            // note.
            TNotaFiscal &nota = CarregarXmlNfse(NotasOuFalha().FindByRps(TextoDoFilho(nf, u"NumeroRps"_s)), t->OuterXml());
            SalvarXmlNfse(nota);
        }
    });
}

void TVIVoNFSeProviderSmarAPD::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    const TInfConsultaLinkNFSe &i = r.InfConsultaLinkNFSe;
    // Only the first missing field is reported, and the message stays unbuilt until both are
    // given.
    if (i.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (i.SerieNFSe.isEmpty())
        r.Erro(u"X112"_s, u"Série da NFSe não informada."_s);
    if (!r.Erros.isEmpty())
        return;
    // The transport sends the urlNfd message as it is, so these are already its final elements and
    // the free values have to be escaped here.
    r.ArquivoEnvio = u"<codigoMunicipio>"_s + QString::number(Configuracoes().Geral().CodigoMunicipio()) +
                     u"</codigoMunicipio><numeroNfd>"_s + EscaparValor(i.NumeroNFSe) + u"</numeroNfd><serieNfd>"_s +
                     EscaparValor(i.SerieNFSe) + u"</serieNfd><inscricaoMunicipal>"_s +
                     vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun) + u"</inscricaoMunicipal>"_s;
}

void TVIVoNFSeProviderSmarAPD::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &, const TVIVoXmlNode *ret) {
        const TVIVoXmlNode *util = ret ? ret->Childrens().FindAnyNs(u"util"_s) : nullptr;
        if (!util) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        r.Link = TextoDoFilho(util, u"urlAutenticidade"_s);
        r.Protocolo.clear();
        // The search runs on a copy in capitals, so "&chave=" is found in any case, while the
        // value is cut from the original. The 7 skips the mark and the next 12 characters are the
        // key: "&chave=ABC123DEF456&x=1" gives "ABC123DEF456".
        const int p = r.Link.toUpper().indexOf(u"&CHAVE="_s);
        // A link without the mark leaves Protocolo empty, as cleared above, and is still returned.
        if (p >= 0)
            r.Protocolo = r.Link.mid(p + 7, 12).trimmed();
    });
}

void TVIVoNFSeProviderSmarAPD::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    // Number first, then reason: one message at a time, and nothing is written to ArquivoEnvio
    // while an error stands.
    if (c.NumeroNFSe.isEmpty())
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
    else if (c.MotCancelamento.isEmpty())
        r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // The day of the cancellation is the shop's, not this machine's zone's.
    const QDate hoje = vx::dfe::FusoHorario::NaUF(Configuracoes().Geral().xUF(), QDateTime::currentDateTime()).date();
    // Number and reason are free text and are escaped, while the registration is reduced to its
    // digits. The date uses the same day/month/year form as the other dates of this layout.
    r.ArquivoEnvio = u"<nfd><inscricaomunicipalemissor>"_s + vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.InscMun) +
                     u"</inscricaomunicipalemissor><numeronf>"_s + EscaparValor(c.NumeroNFSe) +
                     u"</numeronf><motivocancelamento>"_s + EscaparValor(c.MotCancelamento) +
                     u"</motivocancelamento><datacancelamento>"_s + hoje.toString(u"dd/MM/yyyy"_s) +
                     u"</datacancelamento></nfd>"_s;
}

void TVIVoNFSeProviderSmarAPD::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The handler has nothing to add: the cancellation succeeds when lerResposta finds no error in
    // the reply, and no further confirmation is looked for.
    lerResposta(r, [](const TVIVoXmlNode &, const TVIVoXmlNode *) {});
}

} // namespace vx::nfse
