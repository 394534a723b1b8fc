/*
 * Lists open receivables for an issuing screen, writes back the edits made there and turns chosen
 * rows into boletos and a PDF. The listing modes differ in their filter but share one SELECT, read
 * by column position into LinhaDoBoleto. PrepararBoletos sets up the component from the bank
 * account, empties it, then numbers each title that is not yet registered and adds its boleto.
 * GerarPdfDosBoletos prints what the component holds at that moment, so it comes after
 * PrepararBoletos on the same Boleto object. Failures are raised as Error with a text for the
 * user.
 */
#include "boleto/issue/EmissaoDeBoletos.h"

#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "boleto/engine/print/BoletoFCFR.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"
#include "core/entities/TT_REC.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"
#include "finance/receivables/ValorDevido.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {

// linhaDe reads these columns by index, from R.AUTOCOD at 0 to R.PERIODO at 23, so a column put in
// the middle shifts everything after it; add new ones at the end. The text stops after "AND", so
// it needs a condition behind it. The inner join leaves out a title whose customer row does not
// exist.
const QString Selecao = u"SELECT R.AUTOCOD, R.CODEMP, R.CODPOR, R.CODCLI, R.EMPCLI, R.NRVEN, R.NRTIT, R.SEQTIT, "
                        "R.EMPVEN, R.DTREG, R.VENTIT, R.VALTIT, R.NUMNF, R.JURDIA, R.MULVEN, R.EMTBOR, R.NOSSONUM, "
                        "R.VLDESC, R.OBSTIT, C.DECLI, R.linkboleto, R.JUROSNOVALOR, R.JUROSPORPERIODO, R.PERIODO, "
                        "R.PCTIT FROM T_REC R JOIN T_CLI C ON C.CDCLI = R.CODCLI AND C.CDEMP = R.EMPCLI "
                        "WHERE R.STATIT = 'A' AND "_s;


// Text without digits gives an empty string, so a missing CEP is not formatted as zero. The
// conversion to a number drops leading zeros: "01310-100" reaches FormataCEP as 1310100.
QString cep(const QString &t)
{
    const QString d = SoNumeros(t);
    return d.isEmpty() ? QString() : FormataCEP(d.toLongLong());
}

// Maps one result row of Selecao. The indexes follow the column order of that text and must change
// together with it.
LinhaDoBoleto linhaDe(const QSqlQuery &q, bool comJurosNoValor, const QDate &hoje)
{
    LinhaDoBoleto l;
    l.autocod = q.value(0).toInt();
    // A single title is a group of one, which lets GravarEdicao loop over `grupo` without a
    // separate case; ehGrupo() needs more than one key.
    l.grupo = {l.autocod};
    l.codemp = q.value(1).toInt();
    l.codpor = q.value(2).toInt();
    l.codcli = q.value(3).toInt();
    l.empcli = q.value(4).toInt();
    l.nrven = q.value(5).toInt();
    l.nrtit = q.value(6).toInt();
    l.seqtit = q.value(7).toInt();
    l.empven = q.value(8).toInt();
    l.dtreg = q.value(9).toDateTime().date();
    l.ventit = q.value(10).toDateTime().date();
    l.valtit = Currency::fromVariant(q.value(11));
    l.numnf = q.value(12).toString();
    l.jurdia = Currency::fromVariant(q.value(13));
    l.mulven = Currency::fromVariant(q.value(14));
    l.emtbor = q.value(15).toString().trimmed();
    l.nossonum = q.value(16).toString().trimmed();
    l.vldesc = Currency::fromVariant(q.value(17));
    l.obstit = q.value(18).toString();
    l.decli = q.value(19).toString();
    l.linkboleto = q.value(20).toString().trimmed();
    // Interest is added only when the caller asks for it and the title itself is flagged 'S'. The
    // result replaces the listed amount in memory; T_REC keeps the face value.
    if (comJurosNoValor && q.value(21).toString().trimmed() == u"S"_s) {
        // The shared rule of the receivables: whole periods (a period of 0
        // counts as one day), the fine once after the due date.
        finance::TituloDevido t;
        t.valtit = l.valtit;
        t.jurdia = l.jurdia;
        t.mulven = l.mulven;
        t.ventit = l.ventit;
        t.jurosPorPeriodo = q.value(22).toString();
        t.periodo = q.value(23).toInt();
        l.valtit = finance::ValorComJuros(t, hoje);
    }
    return l;
}

// `condicao` and `ordem` become part of the SQL text, so they must be constants of the code, never
// user input. User values go in `valores`, in the order of the "?" marks.
QList<LinhaDoBoleto> listar(Session &session, const QString &condicao, const QVariantList &valores, const QString &ordem,
                            bool comJurosNoValor, const QDate &hoje)
{
    QList<LinhaDoBoleto> out;
    QSqlQuery q = session.exec(Selecao + condicao + u" ORDER BY "_s + ordem, valores);
    while (q.next())
        out << linhaDe(q, comJurosNoValor, hoje);
    return out;
}

// One row per distinct title data of the group; its value the sum.
QList<LinhaDoBoleto> agrupar(const QList<LinhaDoBoleto> &titulos)
{
    QList<LinhaDoBoleto> out;
    // Holds indexes into `out`, not pointers, because appending to the list may move its elements.
    // Groups keep the order in which their first title appeared.
    QMap<QString, int> posicao;
    for (const LinhaDoBoleto &t : titulos) {
        // The separator keeps neighbouring fields apart: title 12 with sequence 3 must not give
        // the same key as title 1 with sequence 23. The sale number and the value are left out of
        // the key, so titles of different sales can fall into one group.
        const QString chave = QStringList{QString::number(t.codemp), QString::number(t.codpor), QString::number(t.codcli),
                                          QString::number(t.empcli), QString::number(t.nrtit), QString::number(t.seqtit),
                                          QString::number(t.empven), t.dtreg.toString(Qt::ISODate),
                                          t.ventit.toString(Qt::ISODate), t.numnf, t.jurdia.toInvariantString(),
                                          t.mulven.toInvariantString(), t.emtbor, t.nossonum}
                                  .join(u'\x1f');
        auto it = posicao.find(chave);
        if (it == posicao.end()) {
            posicao.insert(chave, int(out.size()));
            out << t;
        } else {
            LinhaDoBoleto &g = out[*it];
            // Titles 10 and 11 of 100.00 and 50.00 with the same key become one row of 150.00 with
            // `grupo` {10, 11}. The other fields, `autocod` included, stay those of the first
            // title.
            g.valtit += t.valtit;
            g.grupo << t.autocod;
        }
    }
    return out;
}

} // namespace

// Chooses the filter and order by opening mode; an unknown `tipo` gives an empty list, not an
// error.
QList<LinhaDoBoleto> TitulosParaBoletos(Session &session, const AberturaDosBoletos &a, int empresaAtual,
                                        const QDate &hoje)
{
    const int empresa = a.codemp ? a.codemp : empresaAtual;
    if (a.tipo == u"P"_s)
        return listar(session, u"R.CODCLI = ? AND R.EMPCLI = ? AND R.NRVEN = ? AND R.EMPVEN = ?"_s,
                      {a.cdcli, a.empcli, a.codtit, a.empven}, u"R.AUTOCOD"_s, false, hoje);
    if (a.tipo == u"N"_s) {
        if (a.codnf <= 0)
            return {};
        // The invoice is loaded because its key alone is not enough: the title must also carry the
        // same series and number. A null series on the title counts as an empty one.
        orm::TSimpleDAO<TT_NFS> nfs(orm::TSimpleQuery::New(session));
        const std::unique_ptr<TT_NFS> nf = nfs.Find(a.codnf);
        return listar(session, u"R.CODNF = ? AND COALESCE(R.SERIENF, '') = ? AND TRIM(R.NUMNF) = ?"_s,
                      {a.codnf, nf->SERIE().trimmed(), QString::number(nf->NUMNF())}, u"R.AUTOCOD"_s, false, hoje);
    }
    if (a.tipo == u"C"_s && a.agrupada) {
        // A half-open range of one day, so a due date stored with a time of day is still found:
        // for the 10th it takes from the 10th at 00:00 up to, but not including, the 11th at
        // 00:00.
        const QDateTime dia(a.ventit, QTime(0, 0));
        return agrupar(listar(session,
                              u"R.CODEMP = ? AND R.NRTIT = ? AND R.SEQTIT = ? AND R.VENTIT >= ? AND R.VENTIT < ? "
                              "AND R.CODCLI = ? AND R.EMPCLI = ?"_s,
                              {empresa, a.codtit, a.seqtit, dia, dia.addDays(1), a.cdcli, a.empcli},
                              u"R.NRTIT, R.SEQTIT DESC, R.AUTOCOD"_s, false, hoje));
    }
    if (a.tipo == u"C"_s)
        return listar(session, u"R.NRTIT = ? AND R.CODEMP = ? AND R.AUTOCOD = ? AND R.EMPCLI = ? AND R.CODCLI = ?"_s,
                      {a.codtit, empresa, a.autocod, a.empcli, a.cdcli}, u"R.NRTIT, R.SEQTIT"_s, true, hoje);
    return {};
}

QStringList BancosParaBoletos(Session &session)
{
    QStringList out;
    // A null ATIVO counts as active, and accounts with a blank code are left out because the code
    // is what an entry is later looked up by.
    QSqlQuery q = session.exec(u"SELECT CDBAN, DEBAN FROM T_BCO WHERE COALESCE(ATIVO, '') IN ('S', '') "
                               "AND EMITEBOL = 'S' AND TRIM(COALESCE(CDBAN, '')) <> '' ORDER BY DEBAN"_s);
    while (q.next())
        out << q.value(0).toString().trimmed() + u'-' + q.value(1).toString().trimmed();
    // This order replaces the one of the query: entries end up sorted by the whole text, so by
    // code first and not by DEBAN.
    out.sort();
    return out;
}

QString CodigoDaEntrada(const QString &entrada)
{
    // Cutting at the first hyphen leaves the name free to contain others: "001-Conta - Matriz"
    // gives "001". An entry without a hyphen is taken whole as the code.
    const qsizetype h = entrada.indexOf(u'-');
    return (h < 0 ? entrada : entrada.left(h)).trimmed();
}

// The loop does not stop at a match, so with several accounts of the same bank the last entry
// wins. NumeroDoBanco gives an empty optional for a code that is no number, and that never equals
// `codpor`.
int EntradaDoPortador(const QStringList &entradas, int codpor)
{
    int achada = -1;
    for (int i = 0; i < entradas.size(); ++i)
        if (NumeroDoBanco(CodigoDaEntrada(entradas[i])) == codpor)
            achada = i;
    return achada;
}

// Builds one UPDATE from the differences between `antes` and `depois` and runs it for every key in
// the group. The refusals about the value come before the transaction starts.
void GravarEdicao(Session &session, const LinhaDoBoleto &antes, const LinhaDoBoleto &depois, int empresa,
                  bool representantes, const QDateTime &agora)
{
    // `sets` and `valores` grow in step, since the "?" marks are bound by position. DTSTA is
    // always the first entry, which is why a size of 1 further down means nothing changed and
    // nothing is written.
    QStringList sets{u"DTSTA = ?"_s};
    QVariantList valores{agora};
    if (depois.nossonum.trimmed() != antes.nossonum.trimmed()) {
        sets << u"NOSSONUM = ?"_s;
        valores << depois.nossonum.trimmed();
    }
    if (depois.ventit != antes.ventit) {
        sets << u"VENTIT = ?"_s;
        valores << QDateTime(depois.ventit, QTime(0, 0));
    }
    if (representantes && depois.numnf.trimmed() != antes.numnf.trimmed()) {
        sets << u"NUMNF = ?"_s;
        valores << depois.numnf.trimmed();
    }
    if (depois.valtit != antes.valtit) {
        // The stored values of a group's titles cannot be derived from an edited sum, so a group
        // is refused even for companies with representatives.
        if (!representantes || antes.ehGrupo())
            throw Error(antes.ehGrupo() ? u"O valor de um grupo de títulos é a soma deles e não pode ser alterado."_s
                                        : u"O valor do título só pode ser alterado por empresas com representantes."_s);
        sets << u"VALTIT = ?"_s;
        valores << depois.valtit.toVariant();
    }
    if (sets.size() == 1)
        return;
    Transaction tx(session);
    for (int autocod : antes.grupo) {
        // A fresh copy per title: the two WHERE values must follow the SET values, and appending
        // to `valores` itself would pile them up from one title to the next.
        QVariantList v = valores;
        v << autocod << empresa;
        // The STATIT condition makes a title closed since the listing match no row. The count then
        // differs from 1 and the throw leaves before the commit, so no title of the group is
        // changed on its own.
        if (session.command(u"UPDATE T_REC SET "_s + sets.join(u", "_s) + u" WHERE AUTOCOD = ? AND CODEMP = ? AND STATIT = 'A'"_s,
                            v)
            != 1)
            throw Error(u"O título %1/%2 não está mais em aberto nesta empresa: a alteração não foi gravada."_s
                            .arg(antes.nrtit)
                            .arg(antes.seqtit));
    }
    tx.commit();
}

QStringList MensagensDoBoleto(const LinhaDoBoleto &l, int diasDeProtesto)
{
    QStringList m;
    if (l.nrven > 0)
        m << u"PEDIDO Nr.: "_s + QString::number(l.nrven)
                 + (l.numnf.trimmed().isEmpty() ? QString() : u", REFERENTE A NF-e: "_s + l.numnf);
    // One day gives "PROTESTAR APÓS 1 DIA DE VENCIMENTO", five give "5 DIAS"; zero prints no line.
    if (diasDeProtesto > 0)
        m << u"PROTESTAR APÓS %1 DIA%2 DE VENCIMENTO"_s.arg(diasDeProtesto).arg(diasDeProtesto > 1 ? u"S"_s : QString());
    // This blank line and the one after the fine are added even when there is no interest or fine
    // to print, so the list has at least two lines.
    m << QString();
    // `jurdia` is a percentage per day, printed as an amount: 0.10 on a value of 500.00 gives 0.10
    // * 500 / 100 = R$ 0,50 a day. The fine below is printed as a percentage.
    if (l.jurdia > Currency())
        m << u"Cobrar juros de R$ "_s + DinheiroExibido(l.jurdia * l.valtit / 100) + u" por dia de atraso para pagamento."_s;
    if (l.mulven > Currency())
        m << u"Cobrar multa de "_s + NumeroExibido(l.mulven, 2) + u"% para pagamento após o vencimento."_s;
    m << QString();
    if (!l.obstit.trimmed().isEmpty())
        m << l.obstit;
    return m;
}

ResultadoDaEmissao PrepararBoletos(Session &session, Boleto &boleto, const QString &codigoBanco,
                                   const TT_EMP &empresaAtual, const QList<LinhaDoBoleto> &linhas,
                                   const QDateTime &agora, const std::function<void(int, int)> &progresso)
{
    // Checked first, before any title gets a number: the loop below works with `autocod` alone and
    // would issue just the first title of a group.
    for (const LinhaDoBoleto &l : linhas)
        if (l.ehGrupo())
            throw Error(u"Um grupo de títulos tem um boleto por título: abra a emissão sem \"Boleto único\"."_s);
    const TT_BCO conta = ContaPorCodigo(session, codigoBanco);
    const TT_EMP beneficiario = EmpresaDaConta(session, conta, empresaAtual.CNPJEMP());
    // Both a code that is no number and a bank whose class is not available end as -1 in the call
    // to ConfigurarBoleto.
    const std::optional<int> numero = NumeroDoBanco(conta.CDBAN());
    const int porNumero = numero ? tipoCobrancaPorNumero(*numero) : -1;
    ConfigurarBoleto(boleto, conta, beneficiario, porNumero >= 0 && classeDisponivel(porNumero) ? porNumero : -1);
    // The component may still hold titles of an earlier run, which would otherwise be printed
    // again with these.
    boleto.limparTitulos();

    // The beneficiary code goes in the account's place here.
    ConferirAgenciaEConta(boleto, conta.AGENCIA(), conta.CEDENTE());
    // Set after ConfigurarBoleto, so these values prevail over what it put in the same fields. A
    // blank check digit becomes "0".
    Cedente &c = boleto.cedente();
    c.setConta(conta.CEDENTE().trimmed());
    c.ContaDigito = conta.DIGCEDENTE().trimmed().isEmpty() ? u"0"_s : conta.DIGCEDENTE().trimmed();
    c.setAgencia(conta.AGENCIA().trimmed());
    c.AgenciaDigito = conta.DIGAGENCIA().trimmed().isEmpty() ? u"0"_s : conta.DIGAGENCIA().trimmed();
    c.CodigoCedente = conta.CEDENTE().trimmed();
    c.FantasiaCedente = beneficiario.FANTEMP().trimmed();
    c.CEP = cep(beneficiario.CEPEMP());
    c.Telefone = FormataTelefone(beneficiario.FONEMP().trimmed());

    // Bank 033 gets wallet 101 whatever the account record says; other banks use the account's own
    // wallet.
    const QString carteira = CodigoDoBanco(conta.CDBAN()) == u"033"_s ? u"101"_s : conta.CARTEIRA().trimmed();
    if (!linhas.isEmpty()) {
        // A wallet wider than the bank's field is refused before any title is numbered.
        Titulo prova(boleto);
        prova.NumeroDocumento = QString::number(linhas.front().nrtit) + u'-' + QString::number(linhas.front().seqtit);
        prova.setCarteira(carteira);
    }
    // Passed to NumerarTitulo to obtain the printed check digit of a number from the bank class.
    // The wallet is set as well, because the digit may depend on it. The captures are references
    // to locals, so it must not outlive this call.
    auto digito = [&boleto, &carteira](const QString &nosso) {
        Titulo t(boleto);
        t.setCarteira(carteira);
        t.setNossoNumero(nosso);
        return boleto.banco().DigitoImpressoDoNossoNumero(t);
    };

    auto consulta = orm::TSimpleQuery::New(session);
    orm::TSimpleDAO<TT_REC> recs(consulta);
    orm::TSimpleDAO<TT_CLI> clis(consulta);
    ResultadoDaEmissao out;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaDoBoleto &l = linhas[i];
        std::unique_ptr<TT_REC> rec = recs.Find(l.autocod);
        // Both the link and the number must be there for a title to be skipped. A title with a
        // link but no number goes through the normal path.
        if (!rec->linkboleto().trimmed().isEmpty() && !rec->NOSSONUM().trimmed().isEmpty()) {
            out.linksRegistrados << rec->linkboleto().trimmed();
            out.jaRegistrados << l.autocod;
            // Skipped titles count as progress too, otherwise the count would never reach the
            // total.
            if (progresso)
                progresso(i + 1, int(linhas.size()));
            continue;
        }
        const NossoNumeroDoTitulo n = NumerarTitulo(session, conta, l.autocod, digito);
        // Read again because numbering may have changed the row; the copy loaded above would be
        // out of date.
        rec = recs.Find(l.autocod);
        orm::TEntityList<TT_CLI> achados;
        clis.SQL().Where(u"CDCLI = :c AND CDEMP = :e"_s).Param(u"c"_s, rec->CODCLI()).Param(u"e"_s, rec->EMPCLI()).End().Find(achados);
        const TT_CLI cli = achados.empty() ? TT_CLI() : *achados.front();

        Titulo &t = boleto.CriarTituloNaLista();
        t.setVencimento(l.ventit);
        t.DataDocumento = rec->DTREG().date();
        t.NumeroDocumento = QString::number(rec->NRTIT()) + u'-' + QString::number(rec->SEQTIT());
        t.EspecieDoc.clear();
        t.DataProcessamento = agora;
        t.setCarteira(carteira);
        // A numeric number loses its leading zeros and is padded back to seven digits:
        // "0000012345" becomes "0012345". One with more than seven significant digits keeps them
        // all, and text that does not convert goes unchanged.
        bool numerico = false;
        const qint64 valorDoNumero = n.nossoNumero.toLongLong(&numerico);
        t.setNossoNumero(numerico ? QString::number(valorDoNumero).rightJustified(7, u'0') : n.nossoNumero);
        // Taken from the record and not from the row, whose `valtit` may already include interest.
        t.setValorDocumento(rec->VALTIT());
        t.sacado.NomeSacado = cli.DECLI().trimmed();
        t.sacado.CNPJCPF = FormataCpfCnpj(SoNumeros(cli.CNPJ_CPFCLI()));
        t.sacado.Logradouro = cli.ENDCLI().trimmed();
        t.sacado.Numero = cli.NUMCLI().trimmed();
        t.sacado.Bairro = cli.BAICLI().trimmed();
        t.sacado.Cidade = cli.CIDCLI().trimmed();
        t.sacado.UF = cli.ESTCLI().trimmed();
        t.sacado.CEP = cep(cli.CEPCLI());
        // The guarantor is the logged company, while the beneficiary set above is the company of
        // the bank account; the two can differ.
        SacadoAvalista &a = t.sacado.Avalista;
        a.NomeAvalista = empresaAtual.DEEMP();
        a.CNPJCPF = empresaAtual.CNPJEMP();
        a.Logradouro = empresaAtual.ENDEMP();
        a.Numero = empresaAtual.NUMEMP();
        a.Complemento = empresaAtual.COMPLEMP();
        a.Bairro = empresaAtual.BAIEMP();
        a.Cidade = empresaAtual.CIDEMP();
        a.UF = empresaAtual.ESTEMP();
        a.CEP = empresaAtual.CEPEMP();
        a.Email = empresaAtual.EMAILEMP();
        a.Fone = empresaAtual.FONEMP();
        t.ValorAbatimento = Currency();
        t.LocalPagamento = u"Pagável em qualquer Banco até o vencimento"_s;
        // Interest per day as an amount: 0.20% of 1,000.00 is 2.00, counted from the day after the
        // due date.
        t.ValorMoraJuros = (l.jurdia * rec->VALTIT() / 100).toDouble();
        t.DataMoraJuros = l.ventit.addDays(1);
        // The customer's discount takes precedence: with 'S' the title's own discount is not
        // looked at, even if the customer's percentage is zero. 5% of 200.00 gives 10.00. Code "A"
        // ends it one day earlier: due on the 10th, valid to the 9th.
        if (cli.RECEBEDESCONTONOBOLETO().trimmed() == u"S"_s) {
            t.ValorDesconto = cli.PERCENTUALDESCONTONOBOLETO() * rec->VALTIT() / 100;
            t.DataDesconto = cli.DESCONTOAUTORIZADONO().trimmed() == u"A"_s ? rec->VENTIT().date().addDays(-1)
                                                                            : rec->VENTIT().date();
        } else if (rec->DESCONTONOBOLETO() > Currency()) {
            t.ValorDesconto = rec->DESCONTONOBOLETO();
            t.DataDesconto = rec->VENTIT().date();
        }
        t.Mensagem = MensagensDoBoleto(l, empresaAtual.DIASPROTESTO());
        t.ArquivoLogoEmp = VendrixHome::file(u"vivo_logo.jpg"_s);
        t.Verso = false;
        // Reports the number as NumerarTitulo returned it, not the padded form given to the
        // component.
        out.emitidos << TituloEmitido{l.autocod, n.nossoNumero, n.digito, n.novo};
        if (progresso)
            progresso(i + 1, int(linhas.size()));
    }
    return out;
}

QString ArquivoDoPdf(const QDateTime &agora)
{
    // The milliseconds keep two runs within the same second from sharing a file name.
    return PastaDePdf() + u"/boleto_"_s + agora.toString(u"yyyyMMdd_HHmmsszzz"_s) + u".pdf"_s;
}

void AjustarImpressaoDosBoletos(BoletoFCFR &fr, Boleto &boleto)
{
    fr.setVIVoBoleto(&boleto);
    fr.FastReportFile = u"BOLETO/Report/BoletoPIX.fr3"_s;
    fr.setDirLogo(VendrixHome::file(u"Boleto/Logos"_s));
    fr.MostrarSetup = false;
    fr.MostrarPreview = false;
    fr.MostrarProgresso = false;
    fr.TituloPreview = u"Boleto"_s;
}

QString GerarPdfDosBoletos(Boleto &boleto, const QDateTime &agora)
{
    // ArquivoDoPdf merely composes a name, so the folder has to exist before the engine writes to
    // it.
    QDir().mkpath(PastaDePdf());
    BoletoFCFR fr;
    AjustarImpressaoDosBoletos(fr, boleto);
    fr.ModoThread = true;
    fr.setNomeArquivo(ArquivoDoPdf(agora));
    const QString nome = fr.GerarPDF();
    // A returned name alone does not count as success; the file must also be on disk.
    if (nome.isEmpty() || !QFileInfo::exists(nome))
        throw Error(u"Nao foi possivel gerar o PDF do boleto."_s);
    return nome;
}

bool LinkSeguro(const QString &link)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https"_s && !url.host().isEmpty();
}

} // namespace vx::boleto
