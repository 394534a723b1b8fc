/*
 * Confirms the fixture's purchase orders against a real database and reads the tables back to see
 * what was written. A confirmation takes row numbers with the quantities that arrived. With the
 * stock setting on it stores them in the order's rows, posts one movement per row and raises the
 * balances. The order is authorised once each row has its full requested quantity; until then the
 * remainder stays pending for a later confirmation. Refused input and a failure halfway must leave
 * the tables as they were, and the list of orders awaiting confirmation is checked filter by
 * filter.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ConfirmacaoDePedidoDeCompra.h"
#include "tests/stock/products/PurchaseOrderFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The orders of CriarPedidosDeCompra (store 1 has 10 flour and 5 cakes).
class PurchaseOrderConfirmationTest : public PurchaseOrderDbTest
{
protected:
    // Row order is by REGISTRO, so the flour (701) comes first and the cakes (702) second. A null
    // quantity becomes "-", which keeps a row never written apart from one holding 0.00.
    QStringList atendidos()
    {
        QSqlQuery q = db().exec(u"SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = 70 ORDER BY REGISTRO"_s);
        QStringList r;
        while (q.next())
            r << (q.value(0).isNull() ? u"-"_s : Currency::fromVariant(q.value(0)).toInvariantString(2));
        return r;
    }
    // Flag and user are joined by one blank, so an order with both columns null reads as a single
    // blank and one authorised by JOAO as "S JOAO".
    QString autorizado()
    {
        QSqlQuery q = db().exec(u"SELECT AUTORIZADO, USUAUTORIZ FROM T_PEDCMP WHERE NRREQ = 70"_s);
        q.next();
        return q.value(0).toString() + u' ' + q.value(1).toString();
    }
    // Sends a quantity for both rows of order 70; estoque is the setting that decides whether the
    // confirmation touches stock.
    stock::ConfirmacaoDoPedido confirmar(bool estoque, const char *farinha, const char *bolo)
    {
        return stock::ConfirmarPedidoDeCompra(db(), 70, {{701, c(farinha)}, {702, c(bolo)}},
                                              {estoque, u"JOAO"_s, u"10.0.0.5"_s}, relogio);
    }
};

TEST_P(PurchaseOrderConfirmationTest, ConfirmationsAsATable)
{
    struct Caso
    {
        const char *nome;
        bool estoque;
        const char *farinha, *bolo;
        bool autorizado;
        QStringList atendidos;
        const char *saldoFarinha, *saldoBolo;
        QStringList movimentosDaFarinha;
    };
    // Balances start at 10 flour and 5 cakes, so a full confirmation ends at 10 + 6 = 16 and 5 + 4
    // = 9. In a movement's text the second amount is the balance before the entry, hence 10.00 in
    // each flour line. With the setting off the rows keep their null and zero, yet the order is
    // still authorised or not by the quantities passed in.
    const Caso casos[] = {
        {"full", true, "6", "4", true, {u"6.00"_s, u"4.00"_s}, "16", "9", {u"E C 6.00 10.00 1 70"_s}},
        {"partial", true, "6", "1", false, {u"6.00"_s, u"1.00"_s}, "16", "6", {u"E C 6.00 10.00 1 70"_s}},
        // The totals match (10), but the cakes are short.
        {"one raised, one lowered", true, "8", "2", false, {u"8.00"_s, u"2.00"_s}, "18", "7",
         {u"E C 8.00 10.00 1 70"_s}},
        {"setting off", false, "6", "4", true, {u"-"_s, u"0.00"_s}, "10", "5", {}},
        {"setting off, partial", false, "6", "1", false, {u"-"_s, u"0.00"_s}, "10", "5", {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one database, so each begins by undoing the one before. Row 701 goes
        // back to null and row 702 to zero, which keeps both forms of "nothing attended yet" under
        // test.
        db().command(u"UPDATE T_ITPEDCMP SET QTATE = NULL WHERE REGISTRO = 701"_s);
        db().command(u"UPDATE T_ITPEDCMP SET QTATE = 0 WHERE REGISTRO = 702"_s);
        db().command(u"UPDATE T_PEDCMP SET AUTORIZADO = NULL, USUAUTORIZ = NULL WHERE NRREQ = 70"_s);
        db().command(u"DELETE FROM T_MOVEST"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 10 AND CDEMP = 1"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 20 AND CDEMP = 1"_s);
        const auto r = confirmar(k.estoque, k.farinha, k.bolo);
        EXPECT_EQ(r.autorizado, k.autorizado);
        // One entry for each of the two rows, or none with the setting off.
        EXPECT_EQ(r.lancamentos, k.estoque ? 2 : 0);
        EXPECT_EQ(atendidos(), k.atendidos);
        EXPECT_EQ(autorizado(), k.autorizado ? u"S JOAO"_s : u" "_s);
        EXPECT_EQ(saldo(1, 10), c(k.saldoFarinha));
        EXPECT_EQ(saldo(1, 20), c(k.saldoBolo));
        EXPECT_EQ(movimentos(10), k.movimentosDaFarinha);
        // An authorised order leaves the list; the other stays.
        stock::FiltroDePedidosDeCompra f;
        f.pedido = u"70"_s;
        EXPECT_EQ(stock::PedidosAConfirmar(db(), f).size(), k.autorizado ? 0 : 1);
    }
}

// The second confirmation must add to the first: 1 cake and then 3 make the 4 requested.
TEST_P(PurchaseOrderConfirmationTest, APartialConfirmationLeavesTheRestPendingForTheNext)
{
    EXPECT_FALSE(confirmar(true, "6", "1").autorizado);
    const auto pendentes = stock::ItensPendentes(db(), 70);
    ASSERT_EQ(pendentes.size(), 1);
    EXPECT_EQ(pendentes.first().registro, 702);
    EXPECT_EQ(pendentes.first().pendente, c("3"));
    EXPECT_EQ(pendentes.first().atendido, c("3"));
    // The panel's balance: the product's balance over every store.
    EXPECT_EQ(pendentes.first().saldo, c("6"));
    // Only the cakes are sent. The order is authorised all the same, because the flour's row
    // already holds its full 6.
    const auto r = stock::ConfirmarPedidoDeCompra(db(), 70, {{702, c("3")}}, {true, u"JOAO"_s, {}}, relogio);
    EXPECT_TRUE(r.autorizado);
    EXPECT_EQ(atendidos(), (QStringList{u"6.00"_s, u"4.00"_s}));
    // The balance before each entry moves from 5 to 6, showing that the second posting started
    // from the result of the first.
    EXPECT_EQ(movimentos(20), (QStringList{u"E C 1.00 5.00 1 70"_s, u"E C 3.00 6.00 1 70"_s}));
    QSqlQuery q = db().exec(u"SELECT OBS, VALOR, CLIFOR, CODUSU FROM T_MOVEST WHERE CDITEM = 20 ORDER BY NRLAN"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"Entrada pelo Pedido de Compras Nr.:'70'"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(1)), c("10"));
    EXPECT_EQ(q.value(2).toInt(), 9);
    EXPECT_EQ(q.value(3).toString(), u"JOAO"_s);
    // Ends the open result before the next confirmation runs on the same connection.
    q.finish();
    // Confirmed once: a second confirmation is refused.
    EXPECT_THROW(confirmar(true, "1", "1"), Error);
}

TEST_P(PurchaseOrderConfirmationTest, EachEntryGoesToItsItemsStoreAndAZeroAttendedStillPosts)
{
    // The order belongs to store 3 and its supplier record to store 2; the
    // cakes' row is kept by store 2.
    db().command(u"UPDATE T_PEDCMP SET CDEMP = 3, EMPFOR = 2 WHERE NRREQ = 70"_s);
    // Order, supplier record and item row now name different stores, so a company column filled
    // from the wrong one shows up in the movement.
    db().command(u"UPDATE T_ITPEDCMP SET CDEMP = 2 WHERE REGISTRO = 702"_s);
    const auto r = confirmar(true, "6", "0");
    EXPECT_FALSE(r.autorizado);
    EXPECT_EQ(r.lancamentos, 2);
    QSqlQuery q = db().exec(u"SELECT CDITEM, CDEMP, EMPMOV, EMPVEN, EMPITEM, CLIFOR, EMPFOR, ST, ESPECIE, QTDE, VALOR, "
                            "NUMDOC, DATADOC, CODUSU, IP FROM T_MOVEST ORDER BY NRLAN"_s);
    QStringList linhas;
    // Quantity (9) and value (10) are written with two decimals and the document date (12) in a
    // fixed pattern, and the rest is trimmed, so that the text compares equal whichever database
    // runs the test.
    while (q.next()) {
        QStringList l;
        for (int k = 0; k < 15; ++k)
            l << (k == 9 || k == 10 ? Currency::fromVariant(q.value(k)).toInvariantString(2)
                  : k == 12       ? q.value(k).toDateTime().toString(u"dd/MM/yyyy hh:mm"_s)
                                  : q.value(k).toString().trimmed());
        linhas << l.join(u' ');
    }
    // CDEMP and EMPMOV follow the item's row (1, then 2), EMPVEN the order (3) and EMPFOR the
    // supplier record (2). VALOR is the unit price: 4.00 beside a quantity of 6.00, not 24.00.
    // DATADOC is the order's own date, not the day of the confirmation.
    EXPECT_EQ(linhas, (QStringList{u"10 1 1 3 1 9 2 E C 6.00 4.00 70 02/05/2026 09:00 JOAO 10.0.0.5"_s,
                                   u"20 2 2 3 1 9 2 E C 0.00 10.00 70 02/05/2026 09:00 JOAO 10.0.0.5"_s}));
    EXPECT_EQ(saldo(1, 10), c("16"));
    EXPECT_EQ(saldo(2, 20), c("0"));
    EXPECT_EQ(atendidos(), (QStringList{u"6.00"_s, u"0.00"_s}));
}

TEST_P(PurchaseOrderConfirmationTest, BadInputAndAFailureLeaveNothing)
{
    EXPECT_THROW(confirmar(true, "-1", "4"), Error);
    // An item of another order.
    EXPECT_THROW(stock::ConfirmarPedidoDeCompra(db(), 70, {{711, c("1")}}, {true, {}, {}}, relogio), Error);
    // The update of the cakes' row now fails. The flour comes before it in the call, so the checks
    // below also cover the flour's movement, balance and attended quantity.
    injectFailure(db(), u"T_ITPEDCMP"_s, u"UPDATE"_s, u"NEW.REGISTRO = 702"_s);
    EXPECT_THROW(confirmar(true, "6", "4"), Error);
    EXPECT_EQ(atendidos(), (QStringList{u"-"_s, u"0.00"_s}));
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(saldo(1, 10), c("10"));
    EXPECT_EQ(autorizado(), u" "_s);
}

TEST_P(PurchaseOrderConfirmationTest, TheListFollowsItsFilters)
{
    struct Caso
    {
        const char *nome;
        stock::FiltroDePedidosDeCompra f;
        QList<qint64> pedidos;
    };
    // Starts from a default filter and changes just the fields a case is about.
    const auto f = [](auto mudar) {
        stock::FiltroDePedidosDeCompra x;
        mudar(x);
        return x;
    };
    // The last day of the period counts whole: order 70 is dated 2 May at 09:00 and is found with
    // that day as the end. A blank typed before the name searches inside it, and "MOINHO SUL" is
    // then left out because nothing precedes its first word. The first eight digits of a barcode
    // find nothing; all thirteen do.
    const Caso casos[] = {
        {"all", f([](auto &) {}), {70, 71}},
        {"period", f([](auto &x) { x.inicio = QDate(2026, 5, 1); x.fim = QDate(2026, 5, 2); }), {70}},
        {"supplier code", f([](auto &x) { x.fornecedor = u"8"_s; }), {71}},
        {"name prefix", f([](auto &x) { x.nome = u"MOINHO"_s; }), {70}},
        {"name anywhere", f([](auto &x) { x.nome = u" MOINHO"_s; }), {71}},
        {"item by description", f([](auto &x) { x.produto = u"PARAF"_s; }), {71}},
        {"item by barcode", f([](auto &x) { x.produto = u"78900000"_s; }), {}},
        {"item by full barcode", f([](auto &x) { x.produto = u"7890000000301"_s; }), {71}},
        {"item by code", f([](auto &x) { x.produto = u"20"_s; }), {70}},
    };
    for (const Caso &k : casos) {
        QList<qint64> r;
        for (const auto &p : stock::PedidosAConfirmar(db(), k.f))
            r << p.nrreq;
        EXPECT_EQ(r, k.pedidos) << k.nome;
    }
    const auto lista = stock::PedidosAConfirmar(db(), f([](auto &x) { x.pedido = u"70"_s; }));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.first().defor, u"MOINHO SUL"_s);
    EXPECT_EQ(lista.first().defpg, u"30 DIAS"_s);
    EXPECT_EQ(lista.first().totnf, c("64"));
    // The last character is the letter O, so this is no order number and is refused instead of
    // giving an empty list.
    EXPECT_THROW(stock::PedidosAConfirmar(db(), f([](auto &x) { x.pedido = u"7O"_s; })), Error);
}

VX_DB_TEST_SUITE(PurchaseOrderConfirmationTest);

} // namespace
} // namespace vx::test
