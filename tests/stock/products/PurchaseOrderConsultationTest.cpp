/*
 * Lists purchase orders by filter and sort order with their totals, reads the items of one order
 * and those a supplier still owes, and cancels orders. The set-up gives the two fixture orders
 * different statuses, billing companies and weights, so that a filter can pick one and leave the
 * other. Cancelling writes to the order and to its products, and the tests read both back,
 * including after a failure between the two.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ConsultaDePedidosDeCompra.h"
#include "tests/stock/products/PurchaseOrderFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class PurchaseOrderConsultationTest : public PurchaseOrderDbTest
{
protected:
    // A skip or fatal failure in the base set-up returns only from that function, so it is tested
    // again here before the database is used.
    void SetUp() override
    {
        PurchaseOrderDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 70 pending, billed by store 1, invoice 123, carrier 8; 71
        // concluded, billed by store 2; 72 without items.
        db().command(u"UPDATE T_PEDCMP SET STAREQ = 'N', EMPFAT = 1, NRNFC = '123', CODTRS = 8, PESOBR = 12.5 "
                     "WHERE NRREQ = 70"_s);
        db().command(u"UPDATE T_PEDCMP SET STAREQ = 'E', EMPFAT = 2, PESOBR = 1 WHERE NRREQ = 71"_s);
        // Its total of 99 would stand out in the sums if an order without items were counted.
        db().command(u"INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, FPGTO, STAREQ, TOTNF) VALUES "
                     "(72, 1, 9, 1, 1, 'N', 99)"_s);
        db().command(u"UPDATE T_ITENS SET PRVCHEG = ?, QTDEPRVCHE = 6 WHERE CDITEM IN (10, 20)"_s,
                     {QDateTime(QDate(2026, 5, 10), QTime(0, 0))});
    }
    QList<qint64> pedidos(const stock::FiltroDaConsultaDePedidos &f)
    {
        QList<qint64> r;
        for (const auto &p : stock::ConsultarPedidosDeCompra(db(), f).pedidos)
            r << p.nrreq;
        return r;
    }
};

TEST_P(PurchaseOrderConsultationTest, FiltersOrderAndTotals)
{
    struct Caso
    {
        const char *nome;
        stock::FiltroDaConsultaDePedidos f;
        QList<qint64> esperados;
    };
    const auto f = [](auto mudar) {
        stock::FiltroDaConsultaDePedidos x;
        mudar(x);
        return x;
    };
    // An empty end date leaves the period open, and an end date takes in the whole day: order 71
    // is dated 20 April at 09:00. By issue date 71 precedes 70 (20 April, 2 May); by supplier it
    // does too, since DISTRIBUIDORA sorts before MOINHO.
    const Caso casos[] = {
        {"all, the order without items left out", f([](auto &) {}), {70, 71}},
        {"supplier", f([](auto &x) { x.fornecedor = u"8"_s; }), {71}},
        {"billing company", f([](auto &x) { x.empresa = u"2"_s; }), {71}},
        {"period", f([](auto &x) { x.inicio = QDate(2026, 5, 1); }), {70}},
        {"period's last day, whole", f([](auto &x) { x.fim = QDate(2026, 4, 20); }), {71}},
        {"order number", f([](auto &x) { x.pedido = u"71"_s; }), {71}},
        {"pending", f([](auto &x) { x.status = u"Pendente"_s; }), {70}},
        {"brand prefix", f([](auto &x) { x.fabricante = u"CIS"_s; }), {71}},
        {"description prefix", f([](auto &x) { x.descricao = u"BOL"_s; }), {70}},
        {"invoice", f([](auto &x) { x.nota = u"123"_s; }), {70}},
        {"status", f([](auto &x) { x.status = u"Concluido"_s; }), {71}},
        {"by issue date", f([](auto &x) { x.ordem = u"Emissão"_s; }), {71, 70}},
        {"by supplier", f([](auto &x) { x.ordem = u"Fornecedor"_s; }), {71, 70}},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(pedidos(k.f), k.esperados) << k.nome;
    // By carrier name, against the numbers' order.
    db().command(u"UPDATE T_PEDCMP SET CODTRS = 9 WHERE NRREQ = 70"_s);
    // Carrier names come from the supplier table: 8 is DISTRIBUIDORA MOINHO and 9 is MOINHO SUL.
    // Order 71 therefore comes first by carrier, the reverse of the order numbers.
    db().command(u"UPDATE T_PEDCMP SET CODTRS = 8 WHERE NRREQ = 71"_s);
    EXPECT_EQ(pedidos(f([](auto &x) { x.ordem = u"Transportadora"_s; })), (QList<qint64>{71, 70}));
    EXPECT_EQ(pedidos(f([](auto &x) { x.ordem = u"Pedido"_s; })), (QList<qint64>{70, 71}));
    // Puts the set-up's carriers back, because the first order's carrier name is checked below.
    db().command(u"UPDATE T_PEDCMP SET CODTRS = 8 WHERE NRREQ = 70"_s);
    db().command(u"UPDATE T_PEDCMP SET CODTRS = NULL WHERE NRREQ = 71"_s);
    const auto r = stock::ConsultarPedidosDeCompra(db(), {});
    // 64 + 5 for the value and 12.5 + 1 for the weight.
    EXPECT_EQ(r.total, c("69"));
    EXPECT_EQ(r.peso, c("13.5"));
    EXPECT_EQ(r.pedidos.first().transp, u"DISTRIBUIDORA MOINHO"_s);
    EXPECT_EQ(r.pedidos.first().defpg, u"30 DIAS"_s);
}

TEST_P(PurchaseOrderConsultationTest, ItemsAndTheSuppliersPendingItems)
{
    const auto itens = stock::ItensDoPedidoDeCompra(db(), 70);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(0).deitem, u"FARINHA"_s);
    EXPECT_EQ(itens.at(1).qtsol, c("4"));
    // All 6 requested are now attended, which takes the flour off the supplier's pending list
    // while the order itself remains open.
    db().command(u"UPDATE T_ITPEDCMP SET QTATE = 6 WHERE REGISTRO = 701"_s);
    auto pendentes = stock::ItensPendentesDoFornecedor(db(), 9, 1);
    ASSERT_EQ(pendentes.size(), 1); // the flour was attended in full
    EXPECT_EQ(pendentes.first().cditem, 20);
    EXPECT_EQ(pendentes.first().pendente, c("4"));
    stock::CancelarPedidoDeCompra(db(), 70, u"x"_s, relogio);
    EXPECT_TRUE(stock::ItensPendentesDoFornecedor(db(), 9, 1).isEmpty()); // a cancelled order's never show
    EXPECT_EQ(stock::DadosDoFornecedor(db(), 9, 1).defor, u"MOINHO SUL"_s);
}

TEST_P(PurchaseOrderConsultationTest, CancellingStoresTheReasonAndResetsTheExpectedArrival)
{
    const QString motivo = u"O fornecedor não tem mais o produto em estoque, pedir a outro"_s;
    const QString guardado = stock::CancelarPedidoDeCompra(db(), 71, motivo, relogio); // concluded: cancelled too
    // The reason is cut to its first 40 characters, and the call returns the text as it was
    // stored.
    EXPECT_EQ(guardado, motivo.left(40));
    QSqlQuery q = db().exec(u"SELECT STAREQ, OBS3 FROM T_PEDCMP WHERE NRREQ = 71"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"C"_s);
    EXPECT_EQ(q.value(1).toString(), motivo.left(40));
    q.finish();
    // Item 30 is the one product of order 71. Its expected quantity goes to zero and its expected
    // date to the day before the clock's.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 30 AND QTDEPRVCHE = 0"_s), 1);
    // Expected since yesterday.
    EXPECT_EQ(db().scalar(u"SELECT PRVCHEG FROM T_ITENS WHERE CDITEM = 30"_s).toDateTime().date(),
              relogio.today().addDays(-1));
    // Products of other orders keep their expected arrival.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM IN (10, 20) AND QTDEPRVCHE = 6"_s), 2);
    EXPECT_THROW(stock::CancelarPedidoDeCompra(db(), 70, u"   "_s, relogio), Error);
    // Makes the products' update fail, so the cancellation of order 70 cannot finish.
    injectFailure(db(), u"T_ITENS"_s, u"UPDATE"_s);
    EXPECT_THROW(stock::CancelarPedidoDeCompra(db(), 70, u"SEM ESTOQUE"_s, relogio), Error);
    // Order 71 alone is cancelled: neither the blank reason nor the failed update left a status
    // change on order 70.
    EXPECT_EQ(pedidos(stock::FiltroDaConsultaDePedidos{.status = u"Cancelado"_s}), QList<qint64>{71});
}

VX_DB_TEST_SUITE(PurchaseOrderConsultationTest);

} // namespace
} // namespace vx::test
