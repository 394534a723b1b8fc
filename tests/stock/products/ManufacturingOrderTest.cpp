/*
 * Checks that deleting a manufacturing order is refused when stock has been issued to it, and that
 * a refusal leaves the database as it was. The fixture stores two orders; the test puts a movement
 * on the second up front and, through a trigger, one on the first in the middle of its deletion.
 * Each case then compares the error text and the rows left with what its table entry expects.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/OrdensDeFabricacao.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ManufacturingOrderTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        // The base SetUp may skip or fail, and returning from it does not end this one, so the
        // insert must not run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_OFS (NUMOF, CDCLI, DEOF, STATUS) VALUES ('2026/0001', 70, 'GALPÃO', 'A'), "
                     "('2026/0002', 70, 'MURO', 'A')"_s);
    }
    // Another station issues stock to the order at the moment it is deleted:
    // a trigger writes the movement right before the row goes.
    void movimentoDuranteAExclusao()
    {
        const QString insercao = u"INSERT INTO T_MOVEST (CDITEM, EMPITEM, CDEMP, QTDE, CUSTO, ST, ESPECIE, NUMOF, NUMDOC) "
                                 "VALUES (10, 1, 1, 4, 5.25, 'S', 'O', OLD.NUMOF, 31)"_s;
        if (db().dialect().isSQLite()) {
            db().command(u"CREATE TRIGGER vx_saida_na_exclusao BEFORE DELETE ON T_OFS BEGIN %1; END"_s.arg(insercao));
        } else {
            // In PostgreSQL the trigger body has to be a function, and it must return OLD: a NULL
            // from a BEFORE DELETE row trigger would silently cancel the delete.
            db().command(u"CREATE FUNCTION vx_saida_na_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$ "
                         "BEGIN %1; RETURN OLD; END $$"_s.arg(insercao));
            db().command(u"CREATE TRIGGER vx_saida_na_exclusao BEFORE DELETE ON T_OFS FOR EACH ROW "
                         "EXECUTE FUNCTION vx_saida_na_exclusao()"_s);
        }
    }
};

TEST_P(ManufacturingOrderTest, DeletingIsRefusedWhileStockIsIssuedToTheOrder)
{
    db().command(u"INSERT INTO T_MOVEST (CDITEM, EMPITEM, CDEMP, QTDE, CUSTO, ST, ESPECIE, NUMOF, NUMDOC) VALUES "
                 "(10, 1, 1, 4, 5.25, 'S', 'O', '2026/0002', 30)"_s);
    const struct
    {
        const char *regra;
        const char *numof;
        bool movimentoNaHora;
        bool recusado;
    } casos[] = {
        {"an order with stock issued to it", "2026/0002", false, true},
        {"stock issued by another station while it is deleted", "2026/0001", true, true},
        {"an order with nothing issued, typed with spaces", " 2026/0001 ", false, false},
    };
    // The cases share one database and their order counts: 2026/0001 has to outlive the refusal in
    // the second case for the third to delete it.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        if (c.movimentoNaHora)
            movimentoDuranteAExclusao();
        QString erro;
        try {
            stock::ExcluirOrdemDeFabricacao(db(), QString::fromUtf8(c.numof));
        } catch (const Error &e) {
            erro = e.message();
        }
        if (c.movimentoNaHora)
            db().command(db().dialect().isSQLite() ? u"DROP TRIGGER vx_saida_na_exclusao"_s
                                                   : u"DROP TRIGGER vx_saida_na_exclusao ON T_OFS"_s);
        // The row is stored without the blanks, so counting by the typed text would give 0 even if
        // nothing had been deleted.
        const QString numof = QString::fromUtf8(c.numof).trimmed();
        EXPECT_EQ(erro, c.recusado ? u"Erro! Existe movimento para esta obra."_s : QString());
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_OFS WHERE NUMOF = ?"_s, {numof}), c.recusado ? 1 : 0);
        if (c.movimentoNaHora)
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_MOVEST WHERE NUMOF = ?"_s, {numof}), 0)
                << "the refused delete takes back everything it set off";
    }
}

VX_DB_TEST_SUITE(ManufacturingOrderTest);

} // namespace
} // namespace vx::test
