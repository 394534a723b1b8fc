/*
 * Checks two stock listings, the period turnover and the inactive items, against rows written
 * straight into the database. SetUp adds a small set of May movements on top of the inventory
 * fixture, and the tests add orders, entries or receipt dates of their own before reading. Most of
 * them start from the filter of maio(), change one or two of its fields, and compare the rows that
 * linhas() turns into short strings. The stored balance is not touched by these inserts, so the
 * sums of entries and sales can change while the balance stays the same.
 */
#include "core/db/Session.h"
#include "stock/inventory/GiroDeEstoque.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class StockTurnoverTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so
        // without this test the inserts below would still run, perhaps with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Session &s = db();
        s.command(u"UPDATE T_ITENS SET ATIVOPROD = 'S', ATIVOSN = 'S'"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, NAOSOMAFAT) VALUES (1, 'ANA', 'N'), (2, 'INTERNO', 'S')"_s);
        // In May: flour sold (2), cake only in a cancelled order, screws
        // only by the special salesperson; cake received from a supplier.
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, CDVEN_V) VALUES "
                  "(600, 1, '2026-05-02 10:00:00', 'E', 1), (601, 1, '2026-05-02 11:00:00', 'C', 1), "
                  "(602, 1, '2026-05-03 09:00:00', 'E', 2)"_s);
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                  "(600, 1, 1, 10, 1, 2, 'S'), (601, 1, 1, 20, 1, 9, 'S'), (602, 1, 1, 30, 1, 4, NULL)"_s);
        s.command(u"INSERT INTO T_PDC (NRREQ, CDEMP, EMPENT, STAREQ, DTSTA, CFOP) VALUES (7, 1, 1, 'E', "
                  "'2026-05-02 08:00:00', '1102')"_s);
        // These 5 units are the cake's only movement that counts: its order line of 9 belongs to
        // the cancelled order 601.
        s.command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDITEM, EMPITEM, QTSOL) VALUES (7, 1, 20, 1, 5)"_s);
    }
    // Both end dates belong to the period up to the last second: a sale at 23:59:59 on 31 May
    // counts and one at 00:00:00 on 1 June does not. With the other fields at their defaults the
    // listing covers all stores and keeps products without movement or balance.
    stock::FiltroDoGiro maio() const
    {
        stock::FiltroDoGiro f;
        f.inicio = QDate(2026, 5, 1);
        f.fim = QDate(2026, 5, 31);
        return f;
    }
    // Each string is "code entries sales balance" without decimals, so "10 0 2 13" is the flour
    // with nothing received, 2 sold and 13 in stock.
    QStringList linhas(const stock::FiltroDoGiro &f)
    {
        QStringList r;
        for (const auto &l : stock::GiroDosProdutos(db(), f))
            r << u"%1 %2 %3 %4"_s.arg(QString::number(l.cditem), l.entradas.toInvariantString(0),
                                      l.saidas.toInvariantString(0), l.saldo.toInvariantString(0));
        return r;
    }
};

TEST_P(StockTurnoverTest, EntriesAndSalesOfThePeriodPerProduct)
{
    stock::FiltroDoGiro f = maio();
    // Every product, in description order (BOLO, FARINHA, PARAFUSO).
    EXPECT_EQ(linhas(f), (QStringList{u"20 5 0 5"_s, u"10 0 2 13"_s, u"30 0 0 -4"_s}));
    // Salesperson 2 has NAOSOMAFAT 'S', so the 4 screws of order 602 enter the sales only with
    // this flag on. The balance is -4 either way.
    f.vendedorEspecial = true;
    EXPECT_EQ(linhas(f).last(), u"30 0 4 -4"_s);
    // Only what moved: the cancelled sale alone does not count.
    f = maio();
    // The filter was rebuilt, so the special salesperson is off again and the screws have no
    // counted movement left. The cake stays because of its entry.
    f.semMovimentacao = false;
    EXPECT_EQ(linhas(f), (QStringList{u"20 5 0 5"_s, u"10 0 2 13"_s}));
    f.mostrarSemSaldo = false;
    // The flag against unmoved products is still off, and store 2 moved nothing in May, so its
    // stock of flour is not enough to bring a row.
    f.empresa = 2;
    EXPECT_EQ(linhas(f), QStringList{});
    f = maio();
    f.empresa = 2;
    // Here unmoved products are allowed again and the balance alone decides: store 2 holds 3
    // flour, and the 2 sold belong to store 1.
    f.mostrarSemSaldo = false;
    EXPECT_EQ(linhas(f), QStringList{u"10 0 0 3"_s});
    // Markup over the cost; a product of cost 0 is never listed.
    const auto farinha = stock::GiroDosProdutos(db(), maio()).at(1);
    EXPECT_EQ(farinha.markup, Currency::fromInt(100));
    db().command(u"UPDATE T_ITENS SET CUSTO = 0 WHERE CDITEM = 30"_s);
    EXPECT_EQ(linhas(maio()).size(), 2);
    // A page after the first product.
    stock::PaginaDoGiro p;
    p.quantidade = 1;
    // The page starts after a pair of description and code, the last row already seen, and not
    // after a row count. After BOLO comes FARINHA, code 10.
    p.depoisDe = qMakePair(u"BOLO"_s, qint64(20));
    const auto pagina = stock::GiroDosProdutos(db(), maio(), p);
    ASSERT_EQ(pagina.size(), 1);
    EXPECT_EQ(pagina.first().cditem, 10);
}

TEST_P(StockTurnoverTest, SalesCountOnlyForARegisteredSalesperson)
{
    // Order 603 names salesperson 9, who is not in the register.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, CDVEN_V) VALUES "
                 "(603, 1, '2026-05-05 10:00:00', 'E', 9), (604, 1, '2026-05-06 10:00:00', 'E', 1)"_s);
    // Of the two new lines only the 3 of order 604 count, giving 2 + 3 = 5. The 7 of order 603
    // stay out even with the special salesperson included, and a NULL line status does not exclude
    // a line.
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                 "(603, 1, 1, 10, 1, 7, 'S'), (604, 1, 1, 10, 1, 3, NULL)"_s);
    stock::FiltroDoGiro f = maio();
    EXPECT_EQ(linhas(f).at(1), u"10 0 5 13"_s);
    f.vendedorEspecial = true;
    EXPECT_EQ(linhas(f).at(1), u"10 0 5 13"_s);
}

// Each order and entry of the flour moves a quantity of its own (a power of
// two), so the sums tell which of them counted.
TEST_P(StockTurnoverTest, EachOrderAndEntryCountsByItsOwnStatusStoreAndCfop)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, RESTRINGE_V, CDVEN_V) VALUES "
              "(610, 1, '2026-05-04 10:00:00', 'A', 'S', 1), (611, 1, '2026-05-04 10:00:00', 'C', 'S', 1), "
              "(612, 1, '2026-05-04 10:00:00', 'A', 'N', 1), (613, 1, '2026-05-04 10:00:00', 'E', 'N', 1), "
              "(614, 1, '2026-05-04 10:00:00', 'E', 'N', 1), (615, 1, '2026-05-04 10:00:00', 'E', 'N', 1), "
              "(616, 1, '2026-05-31 23:59:59', 'E', 'N', 1), (617, 1, '2026-06-01 00:00:00', 'E', 'N', 1)"_s);
    // Over all stores the sales are 2 from SetUp + 16 + 256 + 1024 = 1298. Order 614 was made at
    // store 1 but its line carries store 2 in CDEMP_IV, so store 1 alone gives 1298 - 256 = 1042.
    // Counting order 615 as well gives 1298 + 512 = 1810.
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
              "(610, 1, 1, 10, 1, 16, 'S'), (611, 1, 1, 10, 1, 32, 'S'), (612, 1, 1, 10, 1, 64, 'S'), "
              "(613, 1, 1, 10, 1, 128, 'C'), (614, 1, 2, 10, 1, 256, 'S'), (615, 1, 1, 10, 1, 512, 'S'), "
              "(616, 1, 1, 10, 1, 1024, NULL), (617, 1, 1, 10, 1, 2048, 'S')"_s);
    // Order 615 went out on an invoice of a transfer's CFOP.
    s.command(u"INSERT INTO T_NFS (NRVEN, EMPVEN, CFOP) VALUES (615, 1, '5152')"_s);
    s.command(u"INSERT INTO T_PDC (NRREQ, CDEMP, EMPENT, STAREQ, DTSTA, CFOP) VALUES "
              "(20, 1, 1, 'E', '2026-05-10 08:00:00', '1102'), (21, 1, 1, 'A', '2026-05-10 08:00:00', '1102'), "
              "(22, 1, 1, 'E', '2026-05-10 08:00:00', '1152'), (23, 1, 2, 'E', '2026-05-10 08:00:00', '1102'), "
              "(24, 1, 1, 'E', '2026-04-30 23:59:59', '1102'), (25, 1, 1, 'E', '2026-05-31 23:59:59', '1102')"_s);
    // The entries that count are 1 + 8 + 32 = 41. Requisition 23 has EMPENT 2, so store 1 alone
    // gives 33.
    s.command(u"INSERT INTO T_ITPDC (NRREQ, EMPREC, CDITEM, EMPITEM, QTSOL) VALUES (20, 1, 10, 1, 1), "
              "(21, 1, 10, 1, 2), (22, 1, 10, 1, 4), (23, 1, 10, 1, 8), (24, 1, 10, 1, 16), (25, 1, 10, 1, 32)"_s);
    struct Caso
    {
        const char *regra;
        std::optional<qint64> empresa;
        bool vendedorEspecial;
        const char *esperado; // the flour's entries and sales
    };
    const Caso casos[] = {
        {"every store: received entries out of a transfer's CFOP; orders delivered or restricted, never cancelled",
         std::nullopt, false, "41 1298"},
        {"the store's own entries and order lines", 1, false, "33 1042"},
        {"with the special salesperson the transfer invoice's order counts", std::nullopt, true, "41 1810"},
    };
    for (const Caso &k : casos) {
        stock::FiltroDoGiro f = maio();
        f.empresa = k.empresa;
        f.vendedorEspecial = k.vendedorEspecial;
        // Stays empty if the flour is not listed at all, and then the comparison fails too.
        QString farinha;
        for (const auto &l : stock::GiroDosProdutos(db(), f))
            if (l.cditem == 10)
                farinha = l.entradas.toInvariantString(0) + u' ' + l.saidas.toInvariantString(0);
        EXPECT_EQ(farinha, QString::fromLatin1(k.esperado)) << k.regra;
    }
}

TEST_P(StockTurnoverTest, InactiveItemsAreThoseLongUnreceivedAndUnsold)
{
    const QDateTime agora = db().scalar(u"SELECT "_s + db().dialect().now()).toDateTime();
    db().command(u"UPDATE T_ITENS SET DATAULTENT = ? WHERE CDITEM = 30"_s, {agora.addDays(-200)});
    // At 179 days the cake still counts as recently received, while the screws at 200 do not, so
    // the limit lies between the two.
    db().command(u"UPDATE T_ITENS SET DATAULTENT = ? WHERE CDITEM = 20"_s, {agora.addDays(-179)});
    db().command(u"UPDATE T_ITENS SET DATAULTENT = ? WHERE CDITEM = 10"_s, {agora.addDays(-300)});
    stock::FiltroDoGiro f;
    f.inicio = QDate(2026, 6, 1);
    f.fim = QDate(2026, 6, 30);
    QList<qint64> codigos;
    for (const auto &i : stock::ItensInativos(db(), f))
        codigos << i.cditem;
    // The flour's last sale was in May: in June it is inactive too.
    EXPECT_EQ(codigos, (QList<qint64>{10, 30}));
    // In May both had order lines (whatever the salesperson): none is inactive.
    EXPECT_TRUE(stock::ItensInativos(db(), maio()).isEmpty());
    const auto junho = stock::ItensInativos(db(), f);
    // The flour's markup reads 200 here and 100 in GiroDosProdutos, so the two listings' figures
    // cannot be compared directly.
    EXPECT_EQ(junho.first().markup, Currency::fromInt(200));
    EXPECT_EQ(junho.first().ultimaVenda.date(), QDate(2026, 5, 2));
    EXPECT_EQ(junho.last().sldAtual, c("-4"));
    // A negative balance counts as no balance: the screws at -4 drop out and the flour stays.
    f.mostrarSemSaldo = false;
    codigos.clear();
    for (const auto &i : stock::ItensInativos(db(), f))
        codigos << i.cditem;
    EXPECT_EQ(codigos, QList<qint64>{10});
}

VX_DB_TEST_SUITE(StockTurnoverTest);

} // namespace
} // namespace vx::test
