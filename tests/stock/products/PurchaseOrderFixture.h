#pragma once

#include "core/db/Session.h"
#include "tests/stock/products/InventoryFixture.h"

#include <QDateTime>

namespace vx::test {

// Order 70 of store 1 to supplier 9 ("MOINHO SUL", 2 May): 6 flour at 4
// (row 701) and 4 cakes at 10 (row 702); order 71 to supplier 8
// ("DISTRIBUIDORA MOINHO", 20 April): one screw (row 711).
inline void CriarPedidosDeCompra(Session &s)
{
    s.command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR) VALUES (9, 1, 'MOINHO SUL', 'RS'), "
                             "(8, 1, 'DISTRIBUIDORA MOINHO', 'AM')"));
    s.command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30 DIAS')"));
    s.command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, FPGTO, DTREQ, PRVENT, TOTNF, "
                             "USUSTA) VALUES (70, 1, 9, 1, 1, ?, ?, 64, 'ANA'), (71, 1, 8, 1, 1, ?, ?, 5, 'ANA')"),
              {QDateTime(QDate(2026, 5, 2), QTime(9, 0)), QDateTime(QDate(2026, 5, 10), QTime(0, 0)),
               QDateTime(QDate(2026, 4, 20), QTime(9, 0)), QDateTime(QDate(2026, 5, 10), QTime(0, 0))});
    s.command(QStringLiteral("INSERT INTO T_ITPEDCMP (REGISTRO, NRREQ, CDEMP, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) "
                             "VALUES (701, 70, 1, 10, 1, 6, NULL, 4), (702, 70, 1, 20, 1, 4, 0, 10), "
                             "(711, 71, 1, 30, 1, 1, 0, 5)"));
}

// The stock database with the orders of CriarPedidosDeCompra.
class PurchaseOrderDbTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CriarPedidosDeCompra(db());
    }
};

} // namespace vx::test
