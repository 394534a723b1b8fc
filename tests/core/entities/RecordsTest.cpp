/*
 * Pins the types and starting values of the records, with no database involved. The static_asserts
 * stop the build when a getter's return type changes, while the tests walk the column definitions
 * or call the setters directly.
 */
#include "core/entities/TAjustaSaldoEstoQue.h"
#include "core/entities/TCabVenda.h"
#include "core/entities/TCabecalhoDaTransferencia.h"
#include "core/entities/TClassItemDaVenda.h"
#include "core/entities/TItemDoAgrupamento.h"
#include "core/entities/TMateriaPrimaDaVenda.h"
#include "core/entities/TSYS_ALERTAS.h"
#include "core/entities/TT_VendasTMP.h"
#include "core/entities/Tables.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace vx;

// The three item layouts differ in the types of their amounts; the writers
// bind each with its own type, so the differences are kept.
static_assert(std::is_same_v<decltype(TClassItemDaVenda().precven_iv()), double>);
// decltype does not evaluate the call, so no record is built here. The comparison is exact: a
// getter returning a const reference instead of a value would fail it too.
static_assert(std::is_same_v<decltype(TMateriaPrimaDaVenda().precven_iv()), Currency>);
static_assert(std::is_same_v<decltype(TMateriaPrimaDaVenda().nrlista()), Currency>);
static_assert(std::is_same_v<decltype(TMateriaPrimaDaVenda().vDesc_iv()), double>);
// The same property is Currency in TMateriaPrimaDaVenda, so code shared between the layouts cannot
// assume one type for it.
static_assert(std::is_same_v<decltype(TClassItemDaVenda().nrlista()), int>);
static_assert(std::is_same_v<decltype(TItemDoAgrupamento().locEst_iv()), QString>);
static_assert(std::is_same_v<decltype(TClassItemDaVenda().locEst_iv()), int>);
static_assert(std::is_same_v<decltype(TCabecalhoDaTransferencia().cdemp()), QString>);
static_assert(std::is_same_v<decltype(TCabVenda().przent_v()), QDateTime>);

// Goes through the definitions instead of the getters, so a record added to allRecords() is
// covered without a change here. Field i of a record and column i of its definition are the same
// property.
TEST(Records, EveryRecordStartsAtZeroEmptyAndNoDate)
{
    for (const orm::TableDef *def : entities::allRecords()) {
        orm::Record r(*def);
        for (int i = 0; i < r.fieldCount(); ++i) {
            const QVariant v = r.field(i);
            const char *p = def->columns[std::size_t(i)].property;
            switch (def->columns[std::size_t(i)].type) {
            case orm::ValueType::String:
                // A null and an empty QString compare equal, so either one passes.
                EXPECT_EQ(v.toString(), QString()) << def->className << "." << p;
                break;
            case orm::ValueType::DateTime:
                EXPECT_FALSE(v.toDateTime().isValid()) << def->className << "." << p;
                break;
            case orm::ValueType::Currency:
                EXPECT_TRUE(v.value<Currency>().isZero()) << def->className << "." << p;
                break;
            default:
                // Covers the remaining types at once, since zero and false both convert to 0.0.
                EXPECT_EQ(v.toDouble(), 0.0) << def->className << "." << p;
            }
        }
    }
}

TEST(Records, PropertiesAreIndependentAndKeepTheLastValue)
{
    TCabVenda cab;
    cab.Setcdemp_v(1);
    cab.Setcdemp_v(2);
    // Raw units are ten-thousandths, so 105000 is 10.5.
    cab.Settotven_v(Currency::fromRaw(105000));
    cab.Settpent(QStringLiteral("E"));
    EXPECT_EQ(cab.cdemp_v(), 2);
    EXPECT_EQ(cab.totven_v().raw(), 105000);
    EXPECT_EQ(cab.tpent(), QStringLiteral("E"));
    // Properties that were never set must still hold their starting values after their neighbours
    // were written.
    EXPECT_EQ(cab.cdcli_v(), 0);
    EXPECT_TRUE(cab.totpro_V().isZero());

    TAjustaSaldoEstoQue aj;
    aj.Setdata(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    EXPECT_EQ(aj.data().date(), QDate(2024, 5, 1));
    EXPECT_FALSE(aj.datadoc().isValid());
}

// These types have a definition like the others but are marked as records, which live only in
// memory.
TEST(Records, InMemoryRecordsHaveNoTable)
{
    EXPECT_TRUE(TT_VendasTMP::definition().isRecord());
    EXPECT_TRUE(TSYS_ALERTAS::definition().isRecord());
    TT_VendasTMP tmp;
    static_assert(std::is_same_v<decltype(tmp.INDICPOR()), QString>);
    TSYS_ALERTAS alerta;
    EXPECT_TRUE(alerta.LIDA().isEmpty());
}
