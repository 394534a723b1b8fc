/*
 * Creates and cancels receivable titles and has sales commissions recomputed, all through the
 * Session the caller passes in. Sale titles, hand-entered titles, commissions and accounts go to
 * stored procedures, which get their inputs from a record's named properties or from loose values;
 * rental titles and order cancellations are SQL written here. Nothing is remembered between calls.
 * The functions that insist on an open transaction check it before their first statement, and the
 * outcome of that outer transaction stays with the caller.
 */
#include "core/dm/TitulosEComissoes.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/entities/TCadastroDePlanoDeContas.h"
#include "core/entities/TInsereTituloDaVenda.h"
#include "core/entities/TT_REC.h"
#include "core/procedures/AccountProcedures.h"
#include "core/procedures/CommissionProcedures.h"
#include "core/procedures/ReceivableProcedures.h"

namespace vx {

namespace {

// Strict reading of a screen value: blanks around the number are accepted, anything else raises. "
// 42 " gives 42, while "", "4,5" and "12a" throw with `campo` in the message, so a bad text cannot
// slip through as 0.
qint64 inteiro(const QString &texto, const char *campo)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("O campo %1 deve ser um número inteiro, não \"%2\": os títulos não foram gerados.")
                        .arg(QLatin1String(campo), texto));
    return v;
}

} // namespace

int CalculaComissao(Session &s, const QDateTime &inicio)
{
    return procedures::recalculateCommissionsSince(s, inicio);
}

// The arguments change order on the way: this overload takes sale then salesperson,
// RecalcularComissaoDaVenda takes salesperson then sale. Both are qint64, so the compiler would
// not notice a swap.
int CalculaComissao(Session &s, qint64 nrven, qint64 cdven)
{
    return RecalcularComissaoDaVenda(s, cdven, nrven);
}

// Uses the same procedure as GerarContasAReceber, but here the company, the sale's company and the
// base date go as the record holds them. Only the properties named in the list are copied;
// PORTADOR is added afterwards from its getter.
int GravaContasReceber(Session &s, const TInsereTituloDaVenda &t)
{
    procedures::Parameters p = ParametrosDoRegistro(
        t, {"cdemp", "nrven", "CDCLI", "CDVEN", "cdtpg", "cdfpg", "empcli", "empven", "obstit", "database"});
    p.set(QStringLiteral("PORTADOR"), t.portador());
    return procedures::stp_insTitPorVend(s, p);
}

int InserirContasAReceber(Session &s, const TT_REC &titulo, int parcelas, int intervalo)
{
    // The list decides which columns of the title reach the procedure; a column left out of it is
    // not sent.
    procedures::Parameters p = ParametrosDoRegistro(
        titulo, {"DtReg",      "codemp",      "codCli",          "OldCodCli",  "CodPor",          "CodCon",
                 "Valtit",     "JurDia",      "MulVen",          "PcTit",      "EmtBor",          "StaTit",
                 "UsuSta",     "ObsTit",      "vencli",          "tipoven",    "numnf",           "codred",
                 "custas",     "nossonum",    "protestosn",      "codlote",    "vldesc",          "nrven",
                 "numof",      "cdtpg",       "geradopor",       "digitonum",  "jaconf",          "empcli",
                 "empven",     "orignossnum", "origval",         "rec_AcF",    "rec_can",         "rec_DPr",
                 "rec_dsp",    "rec_jurrec",  "rec_motc",        "rec_mulrec", "rec_vlnf",        "PRG",
                 "modnf",      "empnf",       "AUTRECCAIXA",     "DESCONTONOBOLETO", "CODNF",     "SERIENF",
                 "MULTAPORPERIODO", "JUROSPORPERIODO", "PERIODO", "JurosNoValor", "ValTitOrig"});
    p.set(QStringLiteral("Parcelas"), parcelas);
    p.set(QStringLiteral("Intervalo"), intervalo);
    // Must run before `unidade` is opened, because from then on a transaction exists whether or
    // not the caller had one.
    RequireTransaction(s, "InserirContasAReceber");
    // The instalments and the title number stand or fall together.
    Transaction unidade(s);
    // If the procedure throws, the commit below is skipped and the exception goes on to the
    // caller, so no title number is returned for a half-written set.
    const int nrtit = procedures::stp_InsTitRec(s, p);
    unidade.commit();
    return nrtit;
}

int RecalcularComissaoDaVenda(Session &s, qint64 cdven, qint64 pedido)
{
    return procedures::stp_RecalcCom(s, {{"ven", cdven}, {"venda", pedido}});
}

int CadastroDePlanoDeCotas(Session &s, const TCadastroDePlanoDeContas &conta)
{
    return procedures::STP_PLCONTA(s, ParametrosDoRegistro(conta, {"CODRED", "CTASOMA", "DECTA", "DEBCRE", "TIPO",
                                                                    "Contabil", "CustOp", "Restrita", "Transf",
                                                                    "CustoFixo", "codhist"}));
}

// Every text is converted while the parameter list is being built, that is, before the procedure
// is called; one bad value therefore stops the whole operation with nothing written. `emp` is
// converted once and sent both as cdemp and as empven. The base date is today at midnight, taken
// from `clock` so that a caller can fix the day.
void GerarContasAReceber(Session &s, const QString &pedido, const QString &empresa, const QString &empcli,
                         const QString &cdpor, const QString &cdtpg, const QString &cdfpg, const QString &cdven,
                         const QString &cdCli, const Clock &clock)
{
    const qint64 emp = inteiro(empresa, "empresa");
    procedures::stp_insTitPorVend(s, {{"cdemp", emp},
                                      {"nrven", inteiro(pedido, "pedido")},
                                      {"cdcli", inteiro(cdCli, "cliente")},
                                      {"cdven", inteiro(cdven, "vendedor")},
                                      {"cdtpg", inteiro(cdtpg, "tipo de pagamento")},
                                      {"cdfpg", inteiro(cdfpg, "forma de pagamento")},
                                      {"PORTADOR", inteiro(cdpor, "portador")},
                                      {"empcli", inteiro(empcli, "empresa do cliente")},
                                      {"empven", emp},
                                      {"obstit", QString()},
                                      {"database", QDateTime(clock.now().date(), QTime(0, 0))}});
}

// The February step comes before the weekend step because the 28th may itself fall on a weekend.
// 29 February 2032, a Sunday, first becomes Saturday the 28th and then moves two days to Monday 1
// March. 29 February 2024 becomes Wednesday the 28th and stays there. A null date matches none of
// the tests and comes back null.
QDate VencimentoDaLocacao(const QDate &pagamento)
{
    QDate d = pagamento;
    if (d.month() == 2 && d.day() > 28)
        d = QDate(d.year(), 2, 28);
    if (d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    else if (d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(2);
    return d;
}

qint64 InsereContasAReceber(Session &s, const LocacaoParaTitulo &l, qint64 empresa, const QString &usuario,
                            const Clock &clock)
{
    RequireTransaction(s, "InsereContasAReceber");
    // The outer SELECT has no FROM, so it yields exactly one row even when a table has no match;
    // the missing value is then NULL. ORDER BY 1 LIMIT 1 makes the pick repeatable if T_CONFIG
    // holds several rows.
    QSqlQuery q = s.exec(QStringLiteral("SELECT (SELECT CODCARTEIRA FROM T_CONFIG ORDER BY 1 LIMIT 1), "
                                        "(SELECT CODDIN FROM T_CONFIG ORDER BY 1 LIMIT 1), "
                                        "(SELECT JURDIA FROM T_EMP WHERE CDEMP = ?), (SELECT MULAPV FROM T_EMP WHERE CDEMP = ?)"),
                         {empresa, empresa});
    q.next();
    // The values are copied out before finish(), which discards the result set.
    const QVariant carteira = q.value(0), dinheiro = q.value(1), juros = q.value(2), multa = q.value(3);
    q.finish();
    const qint64 nrtit = Counters::next(s, QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
    const QDateTime hoje(clock.now().date(), QTime(0, 0));
    // One title with a single instalment (SEQTIT 1), open ('A') and of origin 'LO'. The total goes
    // to both VALTIT and VALTITORIG, and the discount is stored beside it in VLDESC, not
    // subtracted. The bound values follow the order of the question marks, not of the columns,
    // since several columns have literals: adding a column means checking both lists.
    s.command(QStringLiteral("INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, CODCLI, EMPCLI, VENCLI, GERADOPOR, STATIT, "
                             "AUTRECCAIXA, LOCACAO, CODRED, VALTIT, VALTITORIG, VLDESC, CODPOR, CDTPG, JURDIA, MULVEN, "
                             "USUSTA, DTREG, DTSTA, OBSTIT, VENTIT) VALUES (?, 1, ?, ?, 1, ?, 'LO', 'A', 'S', ?, ?, ?, ?, "
                             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {nrtit, empresa, l.locador, l.atendente, l.autocod, l.codred, l.total.toVariant(), l.total.toVariant(),
               l.desconto.toVariant(), l.cdpor > 0 ? QVariant(l.cdpor) : carteira,
               l.cdtpg > 0 ? QVariant(l.cdtpg) : dinheiro, Currency::fromVariant(juros).toVariant(),
               Currency::fromVariant(multa).toVariant(), usuario, hoje, hoje, l.obs.left(60),
               QDateTime(VencimentoDaLocacao(l.dtpagamento), QTime(0, 0))});
    return nrtit;
}

int CancelarTitulosdoPedido(Session &s, qint64 nrven, qint64 empven, const QString &geradoPor, const QString &obs,
                            const QString &usuario, const Clock &clock)
{
    RequireTransaction(s, "CancelarTitulosdoPedido");
    // The STATIT = 'A' condition leaves titles in any other state untouched and makes a repeated
    // call return 0 instead of stamping the rows again. The note replaces the title's earlier
    // OBSTIT, cut to 60 characters, and DTSTA keeps the time of day.
    return s.command(QStringLiteral("UPDATE T_REC SET STATIT = 'C', DTSTA = ?, USUSTA = ?, OBSTIT = ? WHERE NRVEN = ? "
                                    "AND EMPVEN = ? AND STATIT = 'A' AND GERADOPOR = ?"),
                     {clock.now(), usuario, obs.left(60), nrven, empven, geradoPor});
}

} // namespace vx
