/*
 * Checks which columns of the schema refer to a given key column, and that a key still held
 * through one of them cannot be removed. The first tests work on the table definitions alone:
 * every mark must resolve to a real column, and ReferenciasA must list the marked columns for both
 * dialects. The last suite writes rows into a database and puts the same question to
 * ReferenciaEmUso and ExigirRegistroSemUso, so the finder and the refusal have to agree on each
 * case.
 */
#include "core/db/Session.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/dm/Referencias.h"
#include "core/entities/Tables.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// Ignores case, so an expected name such as "t_ecftpg" matches however the schema spells it.
bool contains(const QList<orm::ColumnRef> &columns, const char *table, const char *column)
{
    for (const orm::ColumnRef &c : columns)
        if (c.table.compare(QLatin1String(table), Qt::CaseInsensitive) == 0 &&
            c.column.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TEST(ReferenceMarks, EveryMarkNamesAColumnOfATableOfTheSchema)
{
    // Joins the entity definitions with those of the base schema. A table present in both would be
    // visited twice, which does no harm because the count of marks is only compared with zero.
    QList<const orm::TableDef *> definitions = entities::allTables();
    // Pointers are kept past this loop, so definicao must hand out references to objects that
    // outlive it.
    for (const TabelaDoEsquema &t : EsquemaBase::Tabelas())
        definitions << &t.definicao(Dialect::sqlite());
    int marks = 0;
    for (const orm::TableDef *t : definitions) {
        for (const orm::ColumnDef &c : t->columns) {
            if (!c.references.isSet())
                continue;
            ++marks;
            const TabelaDoEsquema *target = EsquemaBase::Tabela(c.references.tableName());
            // An ASSERT, because the next check dereferences target and a mark naming an unknown
            // table leaves it null.
            ASSERT_NE(target, nullptr) << t->tableName().toStdString() << "." << c.property << " names "
                                       << c.references.table;
            // The first column has index 0 and is a valid target, hence "at least 0"; a negative
            // index means the column is not there.
            EXPECT_GE(target->definicao(Dialect::sqlite()).indexOf(c.references.columnName()), 0)
                << t->tableName().toStdString() << "." << c.property << " names " << c.references.table << "."
                << c.references.column;
        }
    }
    // Without this the test would also pass on a schema that carries no marks at all.
    EXPECT_GT(marks, 0);
}

// One key column and samples of what the query must and must not list for it. The lists are not
// exhaustive: a found column named in neither of them fails nothing.
struct ReferringColumns
{
    // Becomes the suffix of the test name, so it may hold only letters, digits and underscores.
    const char *name;
    const char *table, *column;
    std::vector<std::pair<const char *, const char *>> referring;
    std::vector<std::pair<const char *, const char *>> notReferring;
};

class KeysReferredTo : public ::testing::TestWithParam<ReferringColumns>
{
};

TEST_P(KeysReferredTo, TheQueryListsTheMarkedColumnsAndNotTheKeyItself)
{
    const ReferringColumns &k = GetParam();
    // The query takes a dialect and no session, so both dialects are checked without a database.
    for (const Dialect *d : {&Dialect::sqlite(), &Dialect::postgresql()}) {
        const QList<orm::ColumnRef> found = ReferenciasA(*d, QString::fromLatin1(k.table), QString::fromLatin1(k.column));
        for (const auto &[table, column] : k.referring)
            EXPECT_TRUE(contains(found, table, column)) << table << "." << column;
        for (const auto &[table, column] : k.notReferring)
            EXPECT_FALSE(contains(found, table, column)) << table << "." << column;
    }
}

// The keys are chosen so that matching by column name would not be enough. T_CONFIG.CODDIN refers
// to T_TPGTO.CDTPG under a different name, while T_TPGTO.CDTPGEXT looks alike and must stay out.
// T_PLACON.CTASOMA points into its own table, so a table cannot simply be skipped when its own key
// is asked for.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysReferredTo,
    ::testing::Values(
        ReferringColumns{"payment_type",
                         "T_TPGTO",
                         "CDTPG",
                         {{"T_PGCAIXA", "CDTPG"}, {"T_RECB", "CDTPG"}, {"T_FLUXOCX", "CDTPG"}, {"T_CONFIG", "CODDIN"},
                          {"T_VENDAS", "CDTPG_V"}, {"t_ecftpg", "cdtpg"}},
                         {{"T_TPGTO", "CDTPG"}, {"T_TPGTO", "CDTPGEXT"}}},
        ReferringColumns{"condition_and_its_plan",
                         "T_FPGTO",
                         "CDFPG",
                         {{"T_VENDAS", "CDFPG_V"}, {"T_FPGTO2", "CDFPGTO"}, {"T_PGCAIXA", "CDFPG"}},
                         {{"T_FPGTO", "CDFPG"}}},
        ReferringColumns{"account_summed_into_another_of_its_table",
                         "T_PLACON",
                         "CODRED",
                         {{"T_PLACON", "CTASOMA"}, {"T_FLUXOCX", "CODRED"}, {"T_TPGTO", "CTATAXA"}, {"T_FOR", "CODRED"}},
                         {{"T_PLACON", "CODRED"}}},
        ReferringColumns{"customer_named_in_lower_case",
                         "t_cli",
                         "cdcli",
                         {{"T_REC", "CODCLI"}, {"T_VENDAS", "CDCLI_V"}, {"T_TPGTO", "CDCLICART"}, {"T_ENDCLI", "CDCLI"}},
                         {{"T_CLI", "CDCLI"}, {"T_FOR", "CDFOR"}}},
        ReferringColumns{"city_and_state",
                         "T_CID",
                         "AUTOCOD",
                         {{"T_BAI", "CODCID"}, {"T_CLI", "CODCIDCLI"}, {"T_FOR", "CDCIDADE"}},
                         {{"T_CID", "CDUF"}}},
        ReferringColumns{"product", "T_ITENS", "CDITEM", {{"T_ITSVEN", "CDITEM_IV"}, {"T_SALDOIT", "CDITEM"}}, {}},
        ReferringColumns{"key_nothing_refers_to", "T_CID", "DECID", {}, {{"T_BAI", "CODCID"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReferenceMarks, TheProductMergeMovesExactlyTheColumnsReferringToTheProduct)
{
    // Compares whole lists, so an additional column, a missing one or a different order fails.
    EXPECT_EQ(ColunasDoCodigoDoProduto(Dialect::sqlite()), ReferenciasA(Dialect::sqlite(), u"T_ITENS", u"CDITEM"));
}

// One question about a key: the rows that exist, the value asked for and the column expected to
// hold it. An empty found means that the key is free and its removal must be allowed.
struct KeyInUse
{
    const char *name;
    const char *rows; // inserted before asking; empty for none
    const char *table, *column;
    QVariant value;
    // Columns whose rows do not count as use, such as the instalment plan that belongs to the
    // payment condition itself.
    std::vector<orm::ColumnRef> except;
    std::optional<orm::ColumnRef> found;
};

class KeyInUseTest : public test::BancoAtualizadoTest
{
};

TEST_P(KeyInUseTest, AKeyStillHeldByAnotherRegisterIsFoundAndItsRemovalRefused)
{
    // Several cases cross text and number. Text "77" must find a numeric 77, number 12 must find a
    // text '12', and "CX", which no numeric column can hold, must give no match instead of an
    // error.
    const KeyInUse cases[] = {
        {"nothing holds it", "", "T_TPGTO", "CDTPG", 77, {}, std::nullopt},
        {"a settlement only", "INSERT INTO T_RECB (CDTPG, VALOR) VALUES (77, 10)", "T_TPGTO", "CDTPG", 77, {},
         orm::ColumnRef{u"T_RECB"_s, u"CDTPG"_s}},
        {"another value is held", "INSERT INTO T_RECB (CDTPG, VALOR) VALUES (78, 10)", "T_TPGTO", "CDTPG", 77, {},
         std::nullopt},
        {"a code given as text", "INSERT INTO T_FLUXOCX (CDTPG, VALOR) VALUES (77, 10)", "T_TPGTO", "CDTPG", u"77"_s,
         {}, orm::ColumnRef{u"T_FLUXOCX"_s, u"CDTPG"_s}},
        {"the condition's own plan left out", "INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC) VALUES (9, 30, 100)",
         "T_FPGTO", "CDFPG", 9, {orm::ColumnRef{u"T_FPGTO2"_s, u"CDFPGTO"_s}}, std::nullopt},
        {"the condition's sale", "INSERT INTO T_VENDAS (CDEMP_V, NRVEN_V, CDFPG_V) VALUES (1, 1, 9)", "T_FPGTO",
         "CDFPG", 9, {orm::ColumnRef{u"T_FPGTO2"_s, u"CDFPGTO"_s}}, orm::ColumnRef{u"T_VENDAS"_s, u"CDFPG_V"_s}},
        {"a customer kept as text", "UPDATE T_TPGTO SET CDCLICART = NULL; INSERT INTO T_TPGTO (DETPG, CDCLICART) VALUES ('CARTAO', '12')",
         "T_CLI", "CDCLI", 12, {}, orm::ColumnRef{u"T_TPGTO"_s, u"CDCLICART"_s}},
        {"a carrier's text number in a numeric column", "INSERT INTO T_FLUXOCX (CODPOR, VALOR) VALUES (341, 10)",
         "T_BCO", "CDBAN", u"341"_s, {}, orm::ColumnRef{u"T_FLUXOCX"_s, u"CODPOR"_s}},
        {"a carrier that is no number", "INSERT INTO T_FLUXOCX (CODPOR, VALOR) VALUES (341, 10)", "T_BCO", "CDBAN",
         u"CX"_s, {}, std::nullopt},
        {"the summing account", "INSERT INTO T_PLACON (CODRED, DECTA, CTASOMA) VALUES (5001, 'CAIXA', 5000)",
         "T_PLACON", "CODRED", 5000, {}, orm::ColumnRef{u"T_PLACON"_s, u"CTASOMA"_s}},
    };
    for (const KeyInUse &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start: the second inserts a T_RECB row with 77 and the third
        // expects 77 to be free. The transaction is not committed and ends with each turn of the
        // loop.
        Transaction tx(db());
        // Splitting at every semicolon means that no text literal in rows may contain one.
        for (const QString &sql : QString::fromLatin1(c.rows).split(u';', Qt::SkipEmptyParts))
            db().command(sql.trimmed());
        const QList<orm::ColumnRef> except(c.except.begin(), c.except.end());
        const std::optional<orm::ColumnRef> found = ReferenciaEmUso(
            db(), QString::fromLatin1(c.table), QString::fromLatin1(c.column), c.value, except);
        // Both optionals must agree before either is dereferenced below; a mismatch ends the whole
        // test, not just this case.
        ASSERT_EQ(found.has_value(), c.found.has_value()) << (found ? found->table.toStdString() : std::string());
        if (!found) {
            // When the finder reports nothing, the guard given the same arguments must let the
            // removal through.
            EXPECT_NO_THROW(
                ExigirRegistroSemUso(db(), QString::fromLatin1(c.table), QString::fromLatin1(c.column), c.value, except));
            continue;
        }
        EXPECT_EQ(found->table.toUpper(), c.found->table.toUpper());
        EXPECT_EQ(found->column.toUpper(), c.found->column.toUpper());
        // Written out instead of EXPECT_THROW because the message shown to the user is compared
        // too.
        try {
            ExigirRegistroSemUso(db(), QString::fromLatin1(c.table), QString::fromLatin1(c.column), c.value, except);
            ADD_FAILURE() << "the removal was not refused";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s);
        }
    }
}

VX_DB_TEST_SUITE(KeyInUseTest);

} // namespace
