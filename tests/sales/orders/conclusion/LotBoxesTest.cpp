#include "tests/sales/orders/OrderFixture.h"

#include "core/db/Session.h"
#include "sales/orders/conclusion/CaixasDoLote.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

class LotBoxesTest : public OrderDbTest
{
protected:
    void SetUp() override
    {
        OrderDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, QTDE, VALIDADE, ENTREGUE) VALUES "
                     "(1, 123, 7, 3, 12.25, '2024-04-10 00:00:00', 'N'), (2, 123, 7, 1, 10.5, '2024-04-10 00:00:00', NULL), "
                     "(3, 123, 8, 2, 9, '2024-03-24 00:00:00', 'N'), (4, 123, 8, 4, 8, '2024-05-01 00:00:00', 'S'), "
                     "(5, 12, 1, 1, 1, '2024-05-01 00:00:00', 'N')"_s);
    }
    QList<qint64> ids(const QList<CaixaDoPedido> &caixas)
    {
        QList<qint64> r;
        for (const CaixaDoPedido &c : caixas)
            r << c.autocod;
        return r;
    }
};

TEST_P(LotBoxesTest, TheItemsFreeBoxesInTheOrderChosen)
{
    const QList<CaixaDoPedido> todas = CaixasDoItem(db(), 123, {});
    EXPECT_EQ(ids(todas), (QList<qint64>{3, 2, 1})) << "by validity, then weight; delivered and other items' left out";
    EXPECT_EQ(todas.at(1).Peso, *Currency::parse(u"10,5"_s));
    EXPECT_EQ(todas.at(1).Lote, 7);
    EXPECT_EQ(todas.at(1).Caixa, 1);
    EXPECT_EQ(ids(CaixasValidas(todas, QDate(2024, 3, 25))), (QList<qint64>{2, 1})) << "the expired box hidden";
    EXPECT_EQ(ids(CaixasDoItem(db(), 123, {}, OrdemDasCaixas::Caixa)), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(ids(CaixasDoItem(db(), 123, {}, OrdemDasCaixas::Peso)), (QList<qint64>{3, 2, 1}));
    EXPECT_EQ(ids(CaixasDoItem(db(), 123, {2, 3})), QList<qint64>{1}) << "boxes already in the order";
}

VX_DB_TEST_SUITE(LotBoxesTest);

// Each box goes with the row it was taken for: deleting a row moves the
// later rows' boxes down a row, so that deleting again finds them; a box
// restored from the work file (no row known) goes by its item's code.
TEST(LotBoxesOfTheRows, EachBoxLeavesWithItsOwnRow)
{
    const auto caixa = [](qint64 autocod, int cditem) {
        CaixaDoPedido c;
        c.autocod = autocod;
        c.cditem = cditem;
        return c;
    };
    const auto ids = [](const QList<CaixaDoPedido> &cs) {
        QList<qint64> r;
        for (const CaixaDoPedido &c : cs)
            r << c.autocod;
        return r;
    };
    // Rows 1, 2 and 3 of item 16 took boxes 11, 12 and 13 (and 14); box 20
    // of item 17 came from the work file.
    QList<CaixaDoPedido> caixas{caixa(11, 16), caixa(12, 16), caixa(13, 16), caixa(14, 16), caixa(20, 17)};
    LinhasDasCaixas linhas;
    linhas.tomadas({caixas[0]}, 1);
    linhas.tomadas({caixas[1]}, 2);
    linhas.tomadas({caixas[2], caixas[3]}, 3);
    EXPECT_EQ(linhas.removerDaLinha(caixas, 1, 16), 1);
    EXPECT_EQ(ids(caixas), (QList<qint64>{12, 13, 14, 20}));
    EXPECT_EQ(linhas.removerDaLinha(caixas, 2, 16), 2) << "row 3 is row 2 now";
    EXPECT_EQ(ids(caixas), (QList<qint64>{12, 20}));
    // Row 2 (box 12's row is 1 now) was being typed and is abandoned.
    linhas.tomadas({caixa(15, 16)}, 2);
    caixas << caixa(15, 16);
    EXPECT_EQ(linhas.podar(caixas, 1, {16, 17}), 1);
    EXPECT_EQ(ids(caixas), (QList<qint64>{12, 20}));
    EXPECT_EQ(linhas.podar(caixas, 1, {16}), 1) << "a box of no row whose item left";
    EXPECT_EQ(ids(caixas), QList<qint64>{12});
    EXPECT_EQ(linhas.removerDaLinha(caixas, 1, 16), 1);
    EXPECT_TRUE(caixas.isEmpty());
}

} // namespace
} // namespace vx::test
