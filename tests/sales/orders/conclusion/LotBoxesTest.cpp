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

} // namespace
} // namespace vx::test
