/*
 * Builds a stocked shop, records whole sales in it and counts what does not add up afterwards. The
 * shop is set up over db(), while a sale goes over the session its caller passes, such as one from
 * openProxied, so that a cut can strike it. recordSale and both checks take their figures from
 * quantityOf and Items: the checks come out at 0 only when the sales on record have the default
 * number of lines.
 */
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"

namespace vx::test {

using namespace vx::procedures;

void ProxiedSaleTest::SetUp()
{
    ProcedureTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so its outcome has to
    // be asked for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    {
        Transaction tx(db());
        // Balances start at 0 and the stock comes in below. Barcodes follow the index: i = 5 is
        // product 106 with 7891000005.
        for (int i = 0; i < Items; ++i)
            db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP, "
                                        "SLDATUAL, BARCODEIT, ATIVOSN) VALUES (?, 1, ?, 'UN', 2, 1, 1, 0, ?, 'S')"),
                         {FirstProduct + i, QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("789%1").arg(1000000 + i)});
        tx.commit();
    }
    for (int i = 0; i < Items; ++i)
        stockIn(1, FirstProduct + i, "1000");
    if (isPostgres()) {
        m_proxy = RoundTripProxy::forTestCluster();
        ASSERT_TRUE(m_proxy);
    }
    Transaction tx(db());
    PrepararLoja(db());
    tx.commit();
}

void ProxiedSaleTest::ComporProduto103(Session &s)
{
    s.command(QStringLiteral("INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, EMPITEMMP, QTDEMP, CDEMP) "
                             "VALUES (103, 1, 118, 1, 2, 1), (103, 1, 119, 1, 1, 1)"));
}

void ProxiedSaleTest::TearDown()
{
    m_proxy.reset();
    ProcedureTest::TearDown();
}

std::unique_ptr<Session> ProxiedSaleTest::openProxied()
{
    if (m_proxy)
        return m_proxy->openSession(info());
    return openSession();
}

int ProxiedSaleTest::recordSale(Session &s, int items, const std::function<void(Session &)> &halfWay)
{
    const QString total = saleTotal(items).toInvariantString();
    Transaction tx(s);
    const int nrven = stpCabVenda(s, saleHeader(total.toLatin1().constData()), m_clock);
    for (int i = 0; i < items; ++i) {
        // With 20 lines this fires at i = 10, before the eleventh line is written; an empty
        // function is skipped.
        if (i == items / 2 && halfWay)
            halfWay(s);
        // Kept in a variable because both calls below take a pointer into its buffer.
        const QByteArray qtde = quantityOf(i).toInvariantString().toLatin1();
        StpGravaItem(s, saleItem(nrven, FirstProduct + i, qtde.constData(), "2.00"));
        Stp_insitsrqv(s, requisition(nrven, FirstProduct + i, qtde.constData()), m_clock);
    }
    stp_insTitPorVend(s, {{"cdemp", 1}, {"nrven", nrven}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1}, {"cdfpg", 7},
                          {"PORTADOR", 1}, {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA BALCAO"},
                          {"database", m_clock.now()}});
    // The number is returned only after COMMIT, so a caller that gets one may count the sale as
    // recorded.
    tx.commit();
    return nrven;
}

Currency ProxiedSaleTest::saleTotal(int items)
{
    // Quantities run 1, 2, 3 over and over: 20 lines make 39 units, 78.00 in all.
    Currency total;
    for (int i = 0; i < items; ++i)
        total = total + quantityOf(i) * Currency::fromInt(2);
    return total;
}

qint64 ProxiedSaleTest::partialSales()
{
    // A header that lacks several parts counts once; each line or movement without a header counts
    // by itself.
    return countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS V WHERE (SELECT COUNT(*) FROM T_ITSVEN I "
                                  "WHERE I.NRVEN_IV = V.NRVEN_V) <> ? OR (SELECT COUNT(*) FROM T_ITSRQV R "
                                  "WHERE R.NRVEN_V = V.NRVEN_V) <> ? OR NOT EXISTS (SELECT 1 FROM T_REC T "
                                  "WHERE T.NRVEN = V.NRVEN_V)"),
                   {Items, Items})
           + countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN I WHERE NOT EXISTS (SELECT 1 FROM T_VENDAS V "
                                    "WHERE V.NRVEN_V = I.NRVEN_IV)"))
           + countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST M WHERE M.ESPECIE = 'V' AND NOT EXISTS "
                                    "(SELECT 1 FROM T_VENDAS V WHERE V.NRVEN_V = M.NUMDOC)"));
}

qint64 ProxiedSaleTest::balancesOff()
{
    qint64 off = 0;
    const qint64 sales = countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS"));
    for (int i = 0; i < Items; ++i) {
        // After two sales product 103 (i = 2, quantity 3) must stand at 1000 - 2 * 3 = 994.
        const Currency expected = Currency::fromInt(1000) - quantityOf(i) * Currency::fromInt(sales);
        if (balance(1, FirstProduct + i) != expected)
            ++off;
    }
    return off;
}

} // namespace vx::test
