#include "core/dm/TitulosEComissoes.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/procedures/ReceivableProcedures.h"

namespace vx {

namespace {

qint64 inteiro(const QString &texto, const char *campo)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("O campo %1 deve ser um número inteiro, não \"%2\": os títulos não foram gerados.")
                        .arg(QLatin1String(campo), texto));
    return v;
}

// The commission of the T_VENDAS row being updated (decimal divisions: SQLite
// divides whole numbers as integers); `outrosTipos` (an SQL
// condition over that row) decides whether types "V" and "G" count.
QString comissaoDaVenda(const QString &outrosTipos)
{
    return QStringLiteral(
               "ROUND(COALESCE((SELECT SUM(I.PRECPRA_IV * I.QTDESOL_IV * (1 - COALESCE(I.PERDES_IV, 0) / 100.0) * "
               "(CASE WHEN VE.TPCOMVEN = 'I' THEN COALESCE((SELECT MAX(IT.PERCOM) FROM T_ITENS IT WHERE IT.CDITEM = "
               "I.CDITEM_IV AND IT.CDEMP = I.EMPITEM), 0) "
               "WHEN VE.TPCOMVEN = 'V' %1 THEN COALESCE(VE.PCOMVEN, 0) "
               "WHEN VE.TPCOMVEN = 'G' %1 THEN COALESCE((SELECT MAX(G.PERCCOMGRU) FROM T_GRITENS G WHERE G.CDGRU = "
               "I.CDGRU_IV), 0) ELSE 0 END) / 100.0) FROM T_ITSVEN I JOIN T_VENDE VE ON VE.CDVEN = T_VENDAS.CDVEN_V "
               "WHERE I.NRVEN_IV = T_VENDAS.NRVEN_V AND I.EMPVEN = T_VENDAS.CDEMP_V AND COALESCE(I.MP, 'N') <> 'S'), 0), 2)")
        .arg(outrosTipos);
}

} // namespace

int CalculaComissao(Session &s, const QDateTime &inicio)
{
    RequireTransaction(s, "CalculaComissao");
    return s.command(QStringLiteral("UPDATE T_VENDAS SET COMVEN_V = %1 WHERE DTEFETIV >= ? AND COALESCE(STATUS_V, '') "
                                    "<> 'C' AND CDVEN_V IN (SELECT CDVEN FROM T_VENDE WHERE ATIVOSN = 'S')")
                         .arg(comissaoDaVenda(QString())),
                     {inicio});
}

int CalculaComissao(Session &s, qint64 nrven, qint64 cdven)
{
    RequireTransaction(s, "CalculaComissao");
    const QString porMarkup = QStringLiteral(
        "AND COALESCE((SELECT MAX(E.COMISSAOPORMARKUP) FROM T_EMP E WHERE E.CDEMP = T_VENDAS.CDEMP_V), 'N') <> 'S'");
    return s.command(QStringLiteral("UPDATE T_VENDAS SET COMVEN_V = %1 WHERE NRVEN_V = ? AND CDVEN_V = ?")
                         .arg(comissaoDaVenda(porMarkup)),
                     {nrven, cdven});
}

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
    QSqlQuery q = s.exec(QStringLiteral("SELECT (SELECT CODCARTEIRA FROM T_CONFIG ORDER BY 1 LIMIT 1), "
                                        "(SELECT CODDIN FROM T_CONFIG ORDER BY 1 LIMIT 1), "
                                        "(SELECT JURDIA FROM T_EMP WHERE CDEMP = ?), (SELECT MULAPV FROM T_EMP WHERE CDEMP = ?)"),
                         {empresa, empresa});
    q.next();
    const QVariant carteira = q.value(0), dinheiro = q.value(1), juros = q.value(2), multa = q.value(3);
    q.finish();
    const qint64 nrtit = Counters::next(s, QStringLiteral("T_REC.NRTIT"), QStringLiteral("SELECT MAX(NRTIT) FROM T_REC"));
    const QDateTime hoje(clock.now().date(), QTime(0, 0));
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
    return s.command(QStringLiteral("UPDATE T_REC SET STATIT = 'C', DTSTA = ?, USUSTA = ?, OBSTIT = ? WHERE NRVEN = ? "
                                    "AND EMPVEN = ? AND STATIT = 'A' AND GERADOPOR = ?"),
                     {clock.now(), usuario, obs.left(60), nrven, empven, geradoPor});
}

} // namespace vx
