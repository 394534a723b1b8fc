#include "core/procedures/StockLedger.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

namespace vx::procedures::StockLedger {

namespace {

struct Balances
{
    bool found = false;
    Currency total;
    Currency company;
};

struct ItemPrices
{
    QVariant preco, custo, valcmp;
};

// The product row is the lock of its stock: every posting of the product
// takes it first, so the balances read next (and written as saldoant and
// SldAntEmp) are the ones this movement really follows.
ItemPrices lockItem(Session &s, int cditem)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT PRECO, CUSTO, VALCMP FROM T_ITENS WHERE CDITEM = ?") +
                             sql::forUpdate(s),
                         {cditem});
    if (!q.next())
        throw Error(QStringLiteral("O produto %1 não está cadastrado: o estoque não foi movimentado.").arg(cditem));
    ItemPrices p{q.value(0), q.value(1), q.value(2)};
    q.finish();
    return p;
}

Balances readBalances(Session &s, const StockMovement &m)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT CDEMP, SALDO FROM T_SALDOIT WHERE CDITEM = ? AND EMPITEM = ?"),
                         {m.cditem, m.empitem});
    Balances b;
    while (q.next()) {
        const Currency saldo = sql::money(q.value(1));
        b.total += saldo;
        if (q.value(0).toInt() == m.cdemp) {
            b.found = true;
            b.company = saldo;
        }
    }
    q.finish();
    return b;
}

} // namespace

PostedMovement post(Session &s, const StockMovement &m)
{
    RequireTransaction(s, "O lançamento de estoque");
    const ItemPrices prices = lockItem(s, m.cditem);
    Balances before = readBalances(s, m);
    if (!before.found) {
        s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, SALDO, EMPITEM) VALUES (?, ?, 0, ?) "
                                 "ON CONFLICT (CDEMP, CDITEM, EMPITEM) DO NOTHING"),
                  {m.cdemp, m.cditem, m.empitem});
        before = readBalances(s, m);
    }

    PostedMovement r;
    r.saldoant = m.saldoant.value_or(before.total);
    r.sldAntEmp = before.company;

    const QString columns = QStringLiteral(
        "SLDANTEMP, SALDOANT, DATADOC, CODUSU, DATA, CDEMP, NUMDOC, ESPECIE, CDITEM, QTDE, VALOR, ST, CLIFOR, NUMOF, "
        "OBS, EMPITEM, EMPVEN, EMPMOV, OBSIT, IP, EMPFOR, PRECO, CUSTO, COMPRA");
    const QVariantList values{
        sql::bind(QVariant::fromValue(r.sldAntEmp)),
        sql::bind(QVariant::fromValue(r.saldoant)),
        sql::bind(m.datadoc),
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("CODUSU"), m.codusu)),
        sql::bind(m.data),
        m.cdemp,
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("NUMDOC"), m.numdoc)),
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("ESPECIE"), m.especie)),
        m.cditem,
        sql::bind(QVariant::fromValue(m.qtde)),
        sql::bind(m.valor),
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("ST"), m.st)),
        sql::bind(m.clifor),
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("NUMOF"), m.numof)),
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("OBS"), m.obs)),
        m.empitem,
        sql::bind(m.empven),
        sql::bind(m.empmov),
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("OBSIT"), m.obsit)),
        sql::bind(sql::fit(QStringLiteral("T_MOVEST"), QStringLiteral("IP"), m.ip)),
        sql::bind(m.empfor),
        sql::moneyOrNull(prices.preco),
        sql::moneyOrNull(prices.custo),
        sql::moneyOrNull(prices.valcmp),
    };
    QSqlQuery q = s.exec(QStringLiteral("INSERT INTO T_MOVEST (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING NRLAN")
                             .arg(columns),
                         values);
    if (q.next())
        r.nrlan = q.value(0).toLongLong();
    q.finish();

    r.saldoAtual = r.sldAntEmp;
    if (m.st == u"E" || m.st == u"S") {
        const QString op = m.st == u"E" ? QStringLiteral("+") : QStringLiteral("-");
        QSqlQuery u = s.exec(QStringLiteral("UPDATE T_SALDOIT SET SALDO = ROUND(COALESCE(SALDO, 0) %1 ?, 4) "
                                            "WHERE CDEMP = ? AND CDITEM = ? AND EMPITEM = ? RETURNING SALDO")
                                 .arg(op),
                             {sql::bind(QVariant::fromValue(m.qtde)), m.cdemp, m.cditem, m.empitem});
        if (u.next())
            r.saldoAtual = sql::money(u.value(0));
        u.finish();
    }
    return r;
}

} // namespace vx::procedures::StockLedger
