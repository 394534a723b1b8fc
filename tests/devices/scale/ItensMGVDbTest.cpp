// The product query of the scales' items file on both engines: filters
// bound as parameters, typed wildcards taken literally.

#include "tests/support/DbFixture.h"

#include "core/entities/Tables.h"
#include "core/orm/Ddl.h"
#include "devices/scale/ConsultaItensMGV.h"
#include "tests/support/SemeadoTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

class ItensMGVDbTest : public SemeadoTest<DbTest>
{
protected:
    void semear() override
    {
        // Only the product table is created, as the query needs no other. Secondary definitions
        // are passed over so that the table is not created from them as well.
        for (const orm::TableDef *t : entities::allTables())
            if (t->tableName().compare(u"T_ITENS"_s, Qt::CaseInsensitive) == 0 && !t->isSecondary())
                db().command(orm::Ddl::createTable(*t, dialect()));
        // The rows come in pairs that tell the filters apart: QUEIJO at the start and in the
        // middle of a description, and 50% beside 50X, which an unescaped % would match too.
        const QList<QVariantList> produtos{{1, u"QUEIJO MINAS"_s, u"42.90"_s, 5, u"KG"_s},
                                           {2, u"PAO DE QUEIJO"_s, u"18.99"_s, 5, u"KG"_s},
                                           {3, u"DESCONTO 50% LEITE"_s, u"4.50"_s, 7, u"UN"_s},
                                           {4, u"DESCONTO 50X LEITE"_s, u"4.40"_s, 7, u"UN"_s},
                                           {5, u"SUCO_UVA"_s, u"9.00"_s, 7, u"UN"_s}};
        for (const QVariantList &p : produtos)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CDGRUIT, UNDVEN) VALUES (?, 1, ?, ?, ?, ?)"_s,
                         p);
    }

    QList<qint64> codigos(const FiltroItensMGV &f)
    {
        // The codes keep the order of the query, so each comparison below checks the sorting as
        // well as the filter.
        QList<qint64> r;
        for (const ItemMGV &i : ConsultarItensMGV(db(), f))
            r << i.Codigo;
        return r;
    }
};

TEST_P(ItensMGVDbTest, FiltersAreBoundAndWildcardsLiteral)
{
    // Without filters all five come back sorted by description: the two DESCONTO rows, PAO,
    // QUEIJO, SUCO.
    EXPECT_EQ(codigos({}), (QList<qint64>{3, 4, 2, 1, 5}));
    // The group arrives as the screen shows it; the number before the hyphen, 5, is what filters.
    EXPECT_EQ(codigos({u"005-FRIOS"_s, {}, {}, {}}), (QList<qint64>{2, 1}));
    EXPECT_EQ(codigos({{}, u"2"_s, {}, {}}), (QList<qint64>{2}));
    // A description is sought as a prefix, so PAO DE QUEIJO is left out. A leading blank, as in
    // the next check, seeks the text anywhere, and that blank is not part of the text: QUEIJO
    // MINAS is found too.
    EXPECT_EQ(codigos({{}, {}, u"QUEIJO"_s, {}}), (QList<qint64>{1}));
    EXPECT_EQ(codigos({{}, {}, u" QUEIJO"_s, {}}), (QList<qint64>{2, 1}));
    EXPECT_EQ(codigos({{}, {}, u" 50%"_s, {}}), (QList<qint64>{3}));
    EXPECT_EQ(codigos({{}, {}, u"SUCO_"_s, {}}), (QList<qint64>{5}));
    // Bound as a value, the quote is just a character that no description holds. Pasted into the
    // SQL it could have returned all the rows.
    EXPECT_EQ(codigos({{}, {}, u"' OR 1=1 --"_s, {}}), QList<qint64>{});
    EXPECT_EQ(codigos({{}, {}, {}, u"UN"_s}), (QList<qint64>{3, 4, 5}));
    const QList<ItemMGV> itens = ConsultarItensMGV(db(), {{}, u"1"_s, {}, {}});
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].Preco, *Currency::parse(u"42,90"_s));
    EXPECT_EQ(itens[0].Grupo, 5);
    // The seed gives no validity, and the query delivers it as the three digits that the file
    // needs.
    EXPECT_EQ(itens[0].Validade, u"000"_s);
    EXPECT_THROW(ConsultarItensMGV(db(), {{}, u"abc"_s, {}, {}}), Error);
}

TEST_P(ItensMGVDbTest, ATypedBackslashIsACharacterOfItsOwn)
{
    // Beside the description with a backslash, one that an unescaped
    // pattern would take for it.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CDGRUIT, UNDVEN) VALUES "
                 "(6, 1, 'KIT 1\\2 LEITE', 1, 7, 'UN'), (7, 1, 'KIT 12 LEITE', 1, 7, 'UN')"_s);
    const struct
    {
        const char *regra;
        QString descricao;
        QList<qint64> codigos;
    } casos[] = {
        {"a prefix ending in the backslash", u"KIT 1\\"_s, {6}},
        {"the backslash escapes nothing after it", u"KIT 1\\2"_s, {6}},
        {"a leading blank seeks it anywhere", u" 1\\2"_s, {6}},
        {"the text without it is another", u"KIT 12"_s, {7}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(codigos({{}, {}, c.descricao, {}}), c.codigos) << c.regra;
}

VX_DB_TEST_SUITE(ItensMGVDbTest);

} // namespace
} // namespace vx::test
