// The label screen's "+" search on both engines: the description and the
// manufacturer are prefixes in which a typed "%", "_" or "\" matches only
// itself.

#include "tests/support/DbFixture.h"

#include "core/entities/Tables.h"
#include "core/orm/Ddl.h"
#include "devices/labels/ConsultaEtiquetas.h"
#include "tests/support/SemeadoTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

// Seeds pairs of near-identical products and runs each search as a table row, comparing the item
// codes that come back. semear fills T_ITENS, codigos turns a filter into codes through
// ConsultaEtiquetas, and the single test walks the cases. Codes depend on the seeded rows, so a
// new product can change the expected lists.
class ConsultaEtiquetasDbTest : public SemeadoTest<DbTest>
{
protected:
    void semear() override
    {
        // Only T_ITENS is created, from its entity definition in the dialect under test; secondary
        // definitions of the same name are skipped so the table is not created twice.
        for (const orm::TableDef *t : entities::allTables())
            if (t->tableName().compare(u"T_ITENS"_s, Qt::CaseInsensitive) == 0 && !t->isSecondary())
                db().command(orm::Ddl::createTable(*t, dialect()));
        // Beside each text with a wildcard or an escape, one that an
        // unescaped pattern would take for it.
        const QList<QVariantList> produtos{{1, u"QUEIJO_RALADO"_s, u"TIROLEZ"_s},  {2, u"QUEIJOXRALADO"_s, u"TIROLEZ"_s},
                                           {3, u"LEITE 50% DESNATADO"_s, u"LEITE_BOM"_s},
                                           {4, u"LEITE 50X DESNATADO"_s, u"LEITEXBOM"_s},
                                           {5, u"KIT 1\\2"_s, u"A\\B"_s},         {6, u"KIT 12"_s, u"AB"_s}};
        // Each list binds in order to CDITEM, DEITEM and MRCITEM; the other columns are the same
        // in every row.
        for (const QVariantList &p : produtos)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, PRECO, PRECOATAC, UNDVEN) "
                         "VALUES (?, 1, ?, ?, 1, 1, 'UN')"_s,
                         p);
    }

    QList<qint64> codigos(const FiltroEtiquetas &f)
    {
        ConsultaEtiquetas c(db(), EmpresaDasEtiquetas{1, 1, 3550308, 3550308});
        QList<qint64> r;
        for (const ItemEtiqueta &i : c.Pesquisar(f))
            r << i.cditem;
        return r;
    }
};

TEST_P(ConsultaEtiquetasDbTest, TypedWildcardsInThePrefixesMatchThemselves)
{
    const struct
    {
        const char *regra;
        QString nome, fabricante;
        // Order counts: 2 precedes 1 because X sorts before the underscore in QUEIJOXRALADO and
        // QUEIJO_RALADO.
        QList<qint64> codigos;
    } casos[] = {
        {"a description prefix, case ignored, by description", u"queijo"_s, {}, {2, 1}},
        {"an underscore in the description is no wildcard", u"queijo_"_s, {}, {1}},
        {"a percent sign in the description is no wildcard", u"LEITE 50%"_s, {}, {3}},
        {"a backslash ending the description's prefix is itself", u"KIT 1\\"_s, {}, {5}},
        {"a backslash in the description escapes nothing after it", u"kit 1\\2"_s, {}, {5}},
        {"an underscore in the manufacturer is no wildcard", {}, u"leite_"_s, {3}},
        {"a percent sign in the manufacturer is no wildcard", {}, u"%"_s, {}},
        {"a backslash in the manufacturer escapes nothing after it", {}, u"A\\B"_s, {5}},
    };
    // A field left empty must not narrow the search. The lone "%" expects no rows, since no
    // manufacturer starts with one; as a wildcard it would match all six.
    for (const auto &c : casos) {
        FiltroEtiquetas f;
        f.nome = c.nome;
        f.fabricante = c.fabricante;
        EXPECT_EQ(codigos(f), c.codigos) << c.regra;
    }
}

VX_DB_TEST_SUITE(ConsultaEtiquetasDbTest);

} // namespace
} // namespace vx::test
