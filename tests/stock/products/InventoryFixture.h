#pragma once

#include "tests/stock/products/ProductFixture.h"
#include "tests/core/util/QtPrinters.h"

#include <QList>

namespace vx::test {

// Stock documents over the three stores of ProductDbTest: flour (10) with
// 10 at store 1 and 3 at store 2, cake (20) with 5 at store 1, screws (30,
// barcode 7890000000301) with −4 at store 2 and none at store 1.
class InventoryDbTest : public ProductDbTest
{
protected:
    void SetUp() override;

    Currency saldo(qint64 cdemp, qint64 cditem, qint64 empitem = 1);
    // The movements of a product, in posting order: "st especie qtde
    // sldantemp cdemp numdoc".
    QStringList movimentos(qint64 cditem);
    int movimentosNoTotal() { return contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")); }
};

} // namespace vx::test
