/*
 * Seeds known balances for the stock document tests and reads balances and movements back in a
 * form that is easy to compare. SetUp builds on the product data of ProductDbTest and then fixes
 * the quantities that later expectations are computed from.
 */
#include "tests/stock/products/InventoryFixture.h"

using namespace Qt::StringLiterals;

namespace vx::test {

void InventoryDbTest::SetUp()
{
    ProductDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that call alone, so without this
    // check the seeding would go on.
    if (IsSkipped() || HasFatalFailure())
        return;
    Session &s = db();
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, BARCODEIT, VALCMP, CUSTO, PRECO, ATIVOSN, "
              "QTEMBITEM, COD_DO_FAB, CODCST) VALUES (30, 1, 'PARAFUSO SEXTAVADO 3/8 X 2 POLEGADAS ZINCADO COM PORCA', "
              "'UN', 'CISER', '7890000000301', 0.5, 0.6, 1.2, 'S', 100, 'PS-38', '000')"_s);
    // An UPDATE changes existing rows only, so the balance rows, those of item 30 included, must
    // be there by now; nothing in this method inserts them.
    s.command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 10 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDITEM = 10 AND CDEMP = 2"_s);
    s.command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    s.command(u"UPDATE T_SALDOIT SET SALDO = -4 WHERE CDITEM = 30 AND CDEMP = 2"_s);
    s.command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 30 AND CDEMP = 1"_s);
}

// SUM over no rows is NULL, which COALESCE turns into 0. A deleted balance row, as for item 30 at
// store 1, therefore reads like a zero balance.
Currency InventoryDbTest::saldo(qint64 cdemp, qint64 cditem, qint64 empitem)
{
    return valor(u"SELECT COALESCE(SUM(SALDO), 0) FROM T_SALDOIT WHERE CDEMP = ? AND CDITEM = ? AND EMPITEM = ?"_s,
                 {cdemp, cditem, empitem});
}

QStringList InventoryDbTest::movimentos(qint64 cditem)
{
    QSqlQuery q = db().exec(u"SELECT ST, ESPECIE, QTDE, SLDANTEMP, CDEMP, NUMDOC FROM T_MOVEST WHERE CDITEM = ? "
                            "ORDER BY NRLAN"_s,
                            {cditem});
    QStringList r;
    // A null NUMDOC becomes "-", so the line keeps six parts.
    while (q.next())
        r << u"%1 %2 %3 %4 %5 %6"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                         Currency::fromVariant(q.value(2)).toInvariantString(2),
                                         Currency::fromVariant(q.value(3)).toInvariantString(2), q.value(4).toString(),
                                         q.value(5).isNull() ? u"-"_s : q.value(5).toString());
    return r;
}

} // namespace vx::test
