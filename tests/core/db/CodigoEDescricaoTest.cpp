/*
 * Runs LerCodigosEDescricoes on a small table and checks the code and description pairs it
 * returns. SetUp fills the table after the base fixture's own set-up, and the tests reach it
 * through db(). The same rows are read trimmed (Aparada) and as stored (ComoGravada), so the two
 * modes can be set side by side.
 */
#include "core/db/CodigoEDescricao.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class CodigoEDescricaoTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        db().command(u"CREATE TABLE T_CODIGOS_LIDOS (CODIGO BIGINT NOT NULL PRIMARY KEY, DESCRICAO CHAR(8), GRUPO INTEGER)"_s);
        // 5000000000 does not fit in 32 bits, so a code read as a plain int shows up as a wrong
        // value. Code 1 goes in last but is expected first, which ties the result to ORDER BY.
        db().command(u"INSERT INTO T_CODIGOS_LIDOS (CODIGO, DESCRICAO, GRUPO) VALUES (3, ' PAES', 1), "
                     "(5000000000, 'BOLOS', 1), (7, NULL, 2), (1, '   ', 1)"_s);
    }
};

TEST_P(CodigoEDescricaoTest, RowsComeInTheQueryOrderWithTheChosenBlanks)
{
    using L = QList<CodigoEDescricao>;
    const QString porCodigo = u"SELECT CODIGO, DESCRICAO FROM T_CODIGOS_LIDOS WHERE GRUPO = ? ORDER BY CODIGO"_s;
    // A CHAR column comes back padded on PostgreSQL and as written on
    // SQLite, so the rows read as stored are compared trimmed on the right.
    const struct
    {
        const char *regra;
        QVariantList valores;
        DescricaoLida descricao;
        L esperadas;
    } casos[] = {
        {"trimmed: blanks around go, a blank description is empty", {1}, DescricaoLida::Aparada,
         L{{1, QString()}, {3, u"PAES"_s}, {5000000000, u"BOLOS"_s}}},
        {"as stored: the blanks before the text stay", {1}, DescricaoLida::ComoGravada,
         L{{1, QString()}, {3, u" PAES"_s}, {5000000000, u"BOLOS"_s}}},
        {"a null description reads empty", {2}, DescricaoLida::ComoGravada, L{{7, QString()}}},
        {"no row", {9}, DescricaoLida::Aparada, L{}},
    };
    for (const auto &c : casos) {
        L lidas = LerCodigosEDescricoes(db(), porCodigo, c.valores, c.descricao);
        if (c.descricao == DescricaoLida::ComoGravada)
            for (CodigoEDescricao &l : lidas) {
                // A description of blanks alone shrinks to nothing here, so code 1 is expected
                // empty in this mode too.
                while (l.descricao.endsWith(u' '))
                    l.descricao.chop(1);
            }
        EXPECT_EQ(lidas, c.esperadas) << c.regra;
    }
}

TEST_P(CodigoEDescricaoTest, AsStoredKeepsTheTrailingBlanksOfAText)
{
    // The text is a literal, not the CHAR(8) column, so no padding joins it and it is compared
    // untrimmed.
    const QList<CodigoEDescricao> lidas =
        LerCodigosEDescricoes(db(), u"SELECT CODIGO, ' X ' FROM T_CODIGOS_LIDOS WHERE CODIGO = ?"_s, {3}, DescricaoLida::ComoGravada);
    EXPECT_EQ(lidas, (QList<CodigoEDescricao>{{3, u" X "_s}}));
}

VX_DB_TEST_SUITE(CodigoEDescricaoTest);

} // namespace
