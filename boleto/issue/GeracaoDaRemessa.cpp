/*
 * Builds a bank remittance file from selected titles, records it as a lot and can cancel that lot.
 * PrepararRemessa and GerarRemessa share prepararConta and montarTitulos, so the preview and the
 * real run fill the component in the same way. GerarRemessa then takes the number, creates the
 * lot, marks the titles and writes a temporary file inside one transaction, and gives the file its
 * name after the commit. That order lets a failure before the commit undo the database work, while
 * a later one leaves a lot that CancelarLote can release.
 */
#include "boleto/issue/GeracaoDaRemessa.h"

#include "boleto/engine/Boleto.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/NumeracaoDeBoletos.h"
#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_PLACON.h"
#include "core/entities/TT_REC.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Texts.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <QFileInfo>
#include <QFile>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {


// Applied field by field, so a billing address with a blank district takes just the district from
// the main address.
QString ouPrincipal(const QString &cobranca, const QString &principal)
{
    return cobranca.trimmed().isEmpty() ? principal.trimmed() : cobranca.trimmed();
}

// Filled on the right with "0" to two characters, or cut to them.
QString duasPosicoes(const QString &t)
{
    // The fill goes on the right: "6" becomes "60", not "06". A value that needs a leading zero
    // must be padded before it comes here, as instrucoes does with the days.
    return t.trimmed().leftJustified(2, u'0', true);
}

// Ticked rows without a bank number are dropped silently. The quantity shown and stored counts
// what remains.
QList<LinhaDaRemessa> selecionadas(const PedidoDeRemessa &pedido)
{
    QList<LinhaDaRemessa> out;
    for (const LinhaDaRemessa &l : pedido.linhas)
        if (l.marcada && !l.nossonum.trimmed().isEmpty())
            out << l;
    return out;
}

// The common start of preview and run: the account as loaded, with the store's CNPJ possibly
// replaced in memory, and the rows that selecionadas kept.
struct Preparo
{
    TT_BCO conta;
    QList<LinhaDaRemessa> linhas;
    Currency valor;
};

// Refuses a missing carrier or an empty selection before the component is touched.
Preparo prepararConta(Session &session, Boleto &boleto, const PedidoDeRemessa &pedido)
{
    const QString codigo = CodigoDoPortador(pedido.portador);
    if (codigo.isEmpty())
        throw Error(u"Escolha o banco portador da cobrança!"_s);
    Preparo p;
    p.conta = ContaPorCodigo(session, codigo);
    p.linhas = selecionadas(pedido);
    if (p.linhas.isEmpty())
        throw Error(u"A lista de boletos está vazia!"_s);
    // The store chosen on the screen owns the remittance.
    if (!SoNumeros(pedido.cnpjLoja).isEmpty())
        p.conta.SetCNPJConta(SoNumeros(pedido.cnpjLoja));
    // Comes after the store's CNPJ is set, so that the component is configured with it; the change
    // is not written to T_BCO here.
    ConfigurarBoletoRemessa(session, boleto, p.conta);
    CodigoDoPortador(p.conta); // a code that is no number is refused before any title is built
    return p;
}

// Fills everything that comes from the title, the customer and the request; instrucoes completes
// the protest fields afterwards. It throws on a customer document of the wrong length.
void preencherTitulo(Titulo &t, const TT_REC &rec, const TT_CLI &cli, const TT_PLACON &conta, const TT_BCO &banco,
                     const PedidoDeRemessa &pedido, const QDateTime &agora)
{
    const QDate vencimento = rec.VENTIT().date();
    t.OcorrenciaOriginal.Tipo = TipoOcorrencia::toRemessaRegistrar;
    t.setVencimento(vencimento);
    t.DataDocumento = rec.DTREG().date();
    // Title 123 with sequence 2 gives "00001232": the first seven digits are the title, the rest
    // the sequence.
    t.NumeroDocumento = QString::number(rec.NRTIT()).rightJustified(7, u'0') + QString::number(rec.SEQTIT());
    t.EspecieDoc = u"DM"_s;
    t.Aceite = AceiteTitulo::atNao;
    t.DataProcessamento = agora;
    // A numeric wallet keeps its three digits; any other ("RG", "SR") goes
    // as stored, for the banks that name their wallets.
    const QString carteira = banco.CARTEIRA().trimmed();
    bool numerica = false;
    const int n = carteira.toInt(&numerica);
    t.setCarteira(numerica ? QString::number(n).rightJustified(3, u'0') : carteira);
    t.setNossoNumero(rec.NOSSONUM().trimmed());
    t.setValorDocumento(rec.VALTIT());

    t.sacado.NomeSacado = cli.DECLI().trimmed();
    // Once the punctuation is removed, length alone decides: 11 characters are a person, 14 a
    // company. Anything else stops the whole remittance, which at this point has recorded nothing.
    QString documento = cli.CNPJ_CPFCLI();
    for (const char *c : {" ", "(", ")", ",", "-", ".", "/"})
        documento.remove(QLatin1String(c));
    documento = documento.trimmed();
    if (documento.size() == 11)
        t.sacado.pessoa = Pessoa::pFisica;
    else if (documento.size() == 14)
        t.sacado.pessoa = Pessoa::pJuridica;
    else
        throw Error(u"Erro com CPF/CNPJ Cliente: \r\n"_s + cli.CNPJ_CPFCLI() + u" | "_s + cli.DECLI());
    t.sacado.CNPJCPF = documento;
    const QString numero = cli.NUMCLI().trimmed();
    if (!cli.ENDCOB().trimmed().isEmpty()) {
        QString rua = cli.ENDCOB().trimmed();
        if (!numero.isEmpty())
            rua.remove(numero);
        t.sacado.Logradouro = rua;
    } else {
        t.sacado.Logradouro = cli.ENDCLI().trimmed();
    }
    t.sacado.Numero = numero;
    t.sacado.Bairro = ouPrincipal(cli.BAICOB(), cli.BAICLI());
    t.sacado.Cidade = ouPrincipal(cli.CIDCOB(), cli.CIDCLI());
    t.sacado.UF = ouPrincipal(cli.ESTCOB(), cli.ESTCLI());
    t.sacado.CEP = ouPrincipal(cli.CEPCOB(), cli.CEPCLI());

    t.ValorAbatimento = Currency();
    t.LocalPagamento = u"Pagável em qualquer Banco até o vencimento"_s;
    // JURDIA is a percentage per day and the field takes an amount: 0.10% of 300.00 is 0.30. The
    // fine stays a percentage and comes from the request, the same for all titles of the
    // remittance.
    t.ValorMoraJuros = (rec.JURDIA() * rec.VALTIT() / 100).toDouble();
    t.PercentualMulta = pedido.multa.toDouble();
    t.DataMoraJuros = vencimento.addDays(1);
    t.DataMulta = vencimento.addDays(1);

    // Starts as "no discount", so the branches below need to set the fields only when there is an
    // amount, and type, code, value and date stay consistent.
    t.tipoDesconto = TipoDesconto::tdNaoConcederDesconto;
    t.codigoDesconto = CodigoDesconto::cdSemDesconto;
    t.ValorDesconto = Currency();
    t.DataDesconto = QDate();
    // A customer marked 'S' excludes the title's own discount, even when the customer's percentage
    // is zero.
    if (cli.RECEBEDESCONTONOBOLETO().trimmed() == u"S"_s) {
        if (cli.PERCENTUALDESCONTONOBOLETO() > Currency())
            t.ValorDesconto = (cli.PERCENTUALDESCONTONOBOLETO() * rec.VALTIT() / 100).roundedHalfEven(4);
        // Tested again after rounding: 0.01% of 0.10 is 0.00001, which becomes zero at four
        // decimals, and a fixed discount of zero must not be announced.
        if (t.ValorDesconto > Currency()) {
            t.codigoDesconto = CodigoDesconto::cdValorFixo;
            t.tipoDesconto = TipoDesconto::tdValorFixoAteDataInformada;
            t.DataDesconto = cli.DESCONTOAUTORIZADONO().trimmed() == u"A"_s ? vencimento.addDays(-1) : vencimento;
        }
    } else if (rec.DESCONTONOBOLETO() > Currency()) {
        t.codigoDesconto = CodigoDesconto::cdValorFixo;
        t.tipoDesconto = TipoDesconto::tdValorFixoAteDataInformada;
        t.ValorDesconto = rec.DESCONTONOBOLETO();
        t.DataDesconto = vencimento;
    }

    // Without an invoice the message names the account and the due month, as in "COM VENC. EM
    // 03/2030"; with one it names the sale and the invoice.
    const QString nota = rec.NUMNF().trimmed();
    t.Mensagem = QStringList{nota.isEmpty() ? u"REF. "_s + conta.DECTA() + u" COM VENC. EM "_s
                                                  + vencimento.toString(u"MM/yyyy"_s)
                                            : u"O PEDIDO N. "_s + QString::number(rec.NRVEN()) + u" REFERE-SE A NF-e "_s
                                                  + nota};
    return;
}

// Runs after preencherTitulo for the same title. The steps override one another, so their order
// matters: protest choice, then the exception for 341, then the final width.
void instrucoes(Titulo &t, const LinhaDaRemessa &linha, const TT_BCO &banco, const PedidoDeRemessa &pedido)
{
    // Protest after 0 days is no protest: the bank is told nothing about it.
    if (linha.protestosn.trimmed() == u"S"_s && pedido.diasProtesto > 0) {
        // A protest after 5 days gives "06" and "05". The day count is also set as a number,
        // separately from the two texts.
        t.Instrucao1 = u"06"_s;
        t.Instrucao2 = QString::number(pedido.diasProtesto).rightJustified(2, u'0');
        t.setTipoDiasProtesto(TipoDiasIntrucao::diCorridos);
        t.setDiasDeProtesto(pedido.diasProtesto);
    } else {
        t.Instrucao1 = u"00"_s;
        t.Instrucao2 = u"00"_s;
    }
    // For this carrier both instruction texts are reset; the protest days set above remain in the
    // title.
    if (pedido.portador.trimmed().startsWith(u"341"_s)) {
        t.Instrucao1 = u"00"_s;
        t.Instrucao2 = u"00"_s;
    }
    t.OcorrenciaOriginal.Tipo = TipoOcorrencia::toRemessaRegistrar;
    t.Instrucao1 = duasPosicoes(t.Instrucao1);
    // For bank 33 the second instruction is the single character "2", whatever the days, and must
    // not be widened to two.
    t.Instrucao2 = CodigoDoPortador(banco) == 33 ? u"2"_s : duasPosicoes(t.Instrucao2);
}

// The engine titles of the selected rows, in list order.
Currency montarTitulos(Session &session, Boleto &boleto, const Preparo &p, const PedidoDeRemessa &pedido,
                       const Clock &relogio)
{
    // Preview and run may use the same component; without this the titles of the preview would go
    // into the file a second time.
    boleto.limparTitulos();
    auto consulta = orm::TSimpleQuery::New(session);
    orm::TSimpleDAO<TT_REC> recs(consulta);
    orm::TSimpleDAO<TT_CLI> clis(consulta);
    orm::TSimpleDAO<TT_PLACON> contas(consulta);
    Currency soma;
    for (const LinhaDaRemessa &l : p.linhas) {
        const std::unique_ptr<TT_REC> rec = recs.Find(l.autocod);
        // Compares the loaded key with the requested one, so a title deleted since the search
        // stops the run instead of going out as a blank record.
        if (rec->AUTOCOD() != l.autocod)
            throw Error(u"O título %1 não existe mais."_s.arg(l.autocod));
        orm::TEntityList<TT_CLI> achados;
        clis.SQL().Where(u"CDCLI = :c AND CDEMP = :e"_s).Param(u"c"_s, rec->CODCLI()).Param(u"e"_s, rec->EMPCLI()).End().Find(achados);
        const TT_CLI cli = achados.empty() ? TT_CLI() : *achados.front();
        const std::unique_ptr<TT_PLACON> conta = contas.Find(rec->CODRED());
        Titulo &t = boleto.CriarTituloNaLista();
        preencherTitulo(t, *rec, cli, *conta, p.conta, pedido, relogio.now());
        instrucoes(t, l, p.conta, pedido);
        soma += rec->VALTIT();
    }
    // The total is brought to cents once, after the sum, so rounding differences do not add up
    // title by title.
    return soma.roundedHalfAwayFromZero(2);
}

} // namespace

QString CodigoDoPortador(const QString &portador)
{
    // "001-Conta" gives "001" and text without a hyphen is taken whole. Empty text stays empty,
    // which prepararConta refuses.
    const qsizetype hifen = portador.indexOf(u'-');
    QString codigo = hifen < 0 ? portador : portador.left(hifen);
    return codigo.remove(u'-').trimmed();
}

QString MensagemDeSucesso(int numero)
{
    // Number 42 is shown as "Remessa 00000042"; more than eight digits are shown in full.
    return u"Remessa "_s + QString::number(numero).rightJustified(8, u'0') + u" gerada com sucesso!"_s;
}

// Shows what a run would produce without reserving anything. Number, lot and file name are
// forecasts, and another station can take them before GerarRemessa runs.
PreviaDaRemessa PrepararRemessa(Session &session, Boleto &boleto, const PedidoDeRemessa &pedido, const Clock &relogio)
{
    const Preparo p = prepararConta(session, boleto, pedido);
    PreviaDaRemessa previa;
    previa.valor = montarTitulos(session, boleto, p, pedido, relogio);
    previa.quantidade = int(p.linhas.size());
    previa.numero = p.conta.REMESSA() + 1;
    const QString banco = p.conta.CDBAN().trimmed().left(3);
    // Banks 001 and 399 continue from the lot kept in their account, the others from the highest
    // lot in the table. The run itself uses the key returned by the INSERT, so the final lot may
    // differ.
    previa.lote = 1 + (banco == u"001"_s || banco == u"399"_s
                           ? p.conta.LOTE()
                           : session.scalar(u"SELECT COALESCE(MAX(CODLOTE), 0) FROM T_RECLOT"_s).toInt());
    // The content is generated here just to learn the file name.
    previa.arquivo = boleto.GerarRemessaStream(previa.numero).nome;
    return previa;
}

RemessaGerada GerarRemessa(Session &session, Boleto &boleto, const PedidoDeRemessa &pedido, const Clock &relogio)
{
    const Preparo p = prepararConta(session, boleto, pedido);
    RemessaGerada out;
    // Done before the transaction opens, so a bad customer document or a missing title fails
    // without holding locks.
    out.valor = montarTitulos(session, boleto, p, pedido, relogio);
    out.quantidade = int(p.linhas.size());
    const QDateTime agora = relogio.now();

    Transaction tx(session);
    // Taken inside the transaction, together with the lot and the marks, and before the stream,
    // which is built with this number.
    out.numero = ProximaRemessa(session, p.conta.COD());
    const Boleto::ArquivoDeRemessa arquivo = boleto.GerarRemessaStream(out.numero);

    // The database assigns CODLOTE and RETURNING hands it back; the title marks below need it. A
    // period limit that is not a valid date is stored as null.
    QSqlQuery q = session.exec(
        u"INSERT INTO T_RECLOT (CDEMP, DATPROSS, DIASPROT, QTDTIT, CDBAN, CODUSU, VALLOT, INI, FIN, STATUS) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '') RETURNING CODLOTE"_s,
        {pedido.empresa, QDateTime(pedido.processamento, QTime(0, 0)), pedido.diasProtesto, out.quantidade,
         CodigoDoPortador(p.conta), pedido.usuario, out.valor.toVariant(),
         pedido.ini.isValid() ? QVariant(QDateTime(pedido.ini, QTime(0, 0))) : QVariant(),
         pedido.fin.isValid() ? QVariant(QDateTime(pedido.fin, QTime(0, 0))) : QVariant()});
    if (!q.next())
        throw Error(u"O lote da remessa não foi criado."_s);
    out.lote = q.value(0).toInt();
    // Ends the statement, whose single row has been read, before the other commands and the
    // commit.
    q.finish();

    // The conditions detect what changed since the search: a closed title matches no row, and
    // neither does one already sent, unless the request is for titles already generated
    // (`jaGerados`). One miss abandons the whole lot.
    const QString marca =
        u"UPDATE T_REC SET DTSTA = ?, CODLOTE = ?, EMTBOR = 'S', DTENVIO = ? WHERE AUTOCOD = ? AND STATIT = 'A'"_s
        + (pedido.jaGerados ? QString() : u" AND COALESCE(EMTBOR, '') <> 'S'"_s);
    for (const LinhaDaRemessa &l : p.linhas)
        if (session.command(marca, {agora, out.lote, agora, l.autocod}) != 1)
            throw Error(u"O título %1 foi baixado ou enviado por outra estação; nada foi gravado. Pesquise de novo."_s
                            .arg(l.autocod));
    // PrepararRemessa reads this value back when it forecasts the next lot for banks 001 and 399.
    session.command(u"UPDATE T_BCO SET LOTE = ? WHERE COD = ?"_s, {out.lote, p.conta.COD()});

    // Written beside its name now, so a folder that takes no file fails
    // before anything is committed; it takes its name after the commit.
    QTemporaryFile escrito(QFileInfo(arquivo.nome).absolutePath() + u"/.remessa-XXXXXX"_s);
    if (!arquivo.gravarEm(escrito))
        throw Error(u"Não foi possível gravar o arquivo de remessa %1: %2. Nada foi gravado."_s.arg(
            arquivo.nome, escrito.errorString()));
    // From here on an exception no longer undoes the lot, which is why the error below tells the
    // user to cancel it.
    tx.commit();
    // Another station may have named its file so meanwhile: the bank's
    // rules then give the next free name; no file is ever replaced.
    QString erro;
    const QString nome = NomearArquivoEscrito(escrito.fileName(), arquivo.nome,
                                              [&] { return boleto.GerarRemessaStream(out.numero).nome; }, erro);
    if (nome.isEmpty())
        throw Error(u"O lote %1 foi gravado, mas o arquivo %2 não pôde ser escrito (%3): cancele o lote e gere de novo."_s
                        .arg(out.lote)
                        .arg(arquivo.nome, erro));
    // Until this point a throw lets `escrito` delete the temporary file. Now that the file has its
    // final name it must outlive the object.
    escrito.setAutoRemove(false);
    out.arquivo = nome;
    return out;
}

// Returns the name actually taken, which may differ from the one asked for, or an empty string on
// giving up. `erro` keeps the last failure, even when a later attempt succeeds.
QString NomearArquivoEscrito(const QString &escrito, QString nome, const std::function<QString()> &proximoNome,
                             QString &erro)
{
    // By its path: a temporary file that failed to take a name once forgets
    // its own, and every later try would fail for that alone.
    QFile arquivo(escrito);
    // QFile::rename refuses an existing target instead of overwriting it, and the loop relies on
    // that. It makes up to six attempts: the given name, then five from `proximoNome`.
    for (int tentativa = 0; !arquivo.rename(nome); ++tentativa) {
        erro = arquivo.errorString();
        if (tentativa == 5)
            return {};
        nome = proximoNome();
    }
    return nome;
}

void CancelarLote(Session &session, int codlote, const Clock &relogio)
{
    const QDateTime agora = relogio.now();
    Transaction tx(session);
    // The STATUS condition makes a second cancellation match no row, so it is refused and the
    // titles are not touched again.
    if (session.command(u"UPDATE T_RECLOT SET DTSTA = ?, STATUS = 'C' WHERE CODLOTE = ? AND COALESCE(STATUS, '') <> 'C'"_s,
                        {agora, codlote})
        != 1)
        throw Error(u"A remessa %1 não existe ou já foi cancelada."_s.arg(codlote));
    // With EMTBOR back to 'N' the titles pass the "not yet sent" condition of GerarRemessa again.
    // Their bank numbers are kept, so they can go into a new lot as they are. The file on disk is
    // not removed.
    session.command(u"UPDATE T_REC SET DTSTA = ?, CODLOTE = 0, EMTBOR = 'N' WHERE CODLOTE = ?"_s, {agora, codlote});
    tx.commit();
}

} // namespace vx::boleto
