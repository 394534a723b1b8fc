/*
 * Checks the entity and record definitions in the registry against rules written out by hand:
 * unique names, column types and widths, secret markings, property counts and key exceptions. The
 * tests read the shared registry lists without changing them, so they need no fixture and no
 * order. Those about particular classes go through one lookup by qualified name, then reach a
 * column through its index. In the loops, ASSERT guards a pointer or index that the next lines
 * use, while EXPECT lets the loop go on and report further mismatches.
 */
#include "core/entities/Tables.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vx;

namespace {

// Compares the qualified name exactly, including case, and returns a pointer to the registry's own
// definition, or nullptr when neither list has it. Entity classes are searched before records, so
// an entity would win if both lists held the same name.
const orm::TableDef *byClass(const QString &qualified)
{
    for (const orm::TableDef *t : entities::allEntityClasses())
        if (t->qualifiedName() == qualified)
            return t;
    for (const orm::TableDef *t : entities::allRecords())
        if (t->qualifiedName() == qualified)
            return t;
    return nullptr;
}

} // namespace

TEST(Definitions, RegistryListsEveryClassOnce)
{
    EXPECT_EQ(entities::allTables().size(), 135);
    EXPECT_EQ(entities::allEntityClasses().size(), 140);
    EXPECT_EQ(entities::allViews().size(), 2);
    EXPECT_EQ(entities::allRecords().size(), 15);
    QSet<QString> tables;
    // Folding names to upper case makes two tables that differ only in case count as duplicates.
    // For example, "TT_Uf" after "TT_UF" would fail.
    for (const orm::TableDef *t : entities::allTables()) {
        EXPECT_FALSE(t->isRecord() || t->isView() || t->isSecondary()) << t->className;
        EXPECT_FALSE(tables.contains(t->tableName().toUpper())) << "two owners for " << t->table;
        tables.insert(t->tableName().toUpper());
        // Looking up the lower-case name shows that findTable accepts another spelling. Comparing
        // pointers requires the very same definition object, not just one with equal content.
        EXPECT_EQ(entities::findTable(t->tableName().toLower()), t);
    }
}

TEST(Definitions, PropertyNamesAreUniqueIgnoringCase)
{
    // The list holds pointers to the two registries, so neither is copied while the same loop
    // walks both.
    for (const auto *list : {&entities::allEntityClasses(), &entities::allRecords()})
        for (const orm::TableDef *t : *list) {
            // A new set for each class limits the rule to properties of one class; different
            // classes may share a property name.
            QSet<QString> names;
            for (const orm::ColumnDef &c : t->columns) {
                const QString n = c.propertyName().toUpper();
                EXPECT_FALSE(names.contains(n)) << t->className << "." << c.property;
                names.insert(n);
            }
        }
}

TEST(Definitions, EveryTextColumnHasAWidthAndEveryKeyIsAnInteger)
{
    for (const orm::TableDef *t : entities::allEntityClasses())
        for (const orm::ColumnDef &c : t->columns) {
            if (c.sql.kind == orm::SqlKind::Varchar || c.sql.kind == orm::SqlKind::Char) {
                EXPECT_GT(c.sql.length, 0) << t->className << "." << c.property;
            }
            // The integer rule is applied to auto-increment columns; a key column without that
            // mark is not tested here.
            if (c.isAutoInc()) {
                EXPECT_EQ(c.type, orm::ValueType::Integer) << t->className << "." << c.property;
            }
            // The minimum width depends on the kind of hidden column: 128 for a password, 512 for
            // other hidden values. A width of 256 therefore passes for a password and fails for a
            // secret that isn't one.
            if (c.isHidden()) {
                EXPECT_GE(c.sql.length, c.isPassword() ? 128 : 512) << "room for the hash or the ciphertext";
            }
        }
}

// A secondary class maps a table that another class owns. It may declare fewer columns than the
// owner, but each one it has must exist there with the same value type, SQL type and key status.
// Changing a shared column in one class alone breaks this test.
TEST(Definitions, SecondClassesMatchTheirTable)
{
    for (const orm::TableDef *t : entities::allEntityClasses()) {
        if (!t->isSecondary())
            continue;
        const orm::TableDef *owner = entities::findTable(t->tableName());
        ASSERT_NE(owner, nullptr) << t->className;
        for (const orm::ColumnDef &c : t->columns) {
            // The bare name is used because columnName() can include SQL quotes, as the check on
            // TT_UF further down shows.
            const int i = owner->indexOf(c.bareColumnName());
            // A negative index must stop the test here: cast to std::size_t, -1 would become a
            // huge subscript.
            ASSERT_GE(i, 0) << t->qualifiedName().toStdString() << "." << c.property;
            const orm::ColumnDef &o = owner->columns[std::size_t(i)];
            EXPECT_EQ(o.type, c.type) << c.property;
            EXPECT_EQ(o.sql, c.sql) << c.property;
            EXPECT_EQ(o.isKey(), c.isKey()) << c.property;
        }
    }
}

TEST(Definitions, SecretsAreMarked)
{
    struct Case
    {
        const char *cls;
        const char *property;
        std::uint32_t flag;
    };
    using namespace orm::ColumnFlag;
    // The expected flag is part of each case because one class can hold both kinds: TT_VENDE has
    // SENHA as Password and SENHAVPN as Secret. The list is fixed, so a new sensitive column is
    // covered only once it is added here.
    for (const Case &c : {Case{"TT_USERS", "SENHA", Password}, Case{"TT_VENDE", "SENHA", Password},
                          Case{"TT_TECNICO", "SENHA", Password}, Case{"TT_SEPCON", "SENHA", Password},
                          Case{"TT_EMP", "SENHADOCERTIFICADO", Secret}, Case{"TT_EMP", "SENHAEMAIL", Secret},
                          Case{"TT_EMP", "NRTOKEN", Secret}, Case{"TT_EMP", "SENHAWEB", Secret},
                          Case{"TT_EMP", "FRASESECWEB", Secret}, Case{"TT_EMP", "CHAVEACESSOWEB", Secret},
                          Case{"TT_EMP", "CHAVEAUTORIZWEB", Secret}, Case{"TT_EMP", "SNHPOVSERV", Secret},
                          Case{"TT_CONFIG", "PROXYSENHA", Secret}, Case{"TT_CONFIG", "SENHAFTP", Secret},
                          Case{"TT_CONFIG", "SENHAREST", Secret}, Case{"TT_VENDE", "SENHAVPN", Secret},
                          Case{"TT_BCO", "ClientSecret", Secret}, Case{"TT_BCO", "SenhaDoCert", Secret}}) {
        const orm::TableDef *t = byClass(QString::fromLatin1(c.cls));
        ASSERT_NE(t, nullptr) << c.cls;
        const int i = t->indexOf(QString::fromLatin1(c.property));
        ASSERT_GE(i, 0) << c.cls << "." << c.property;
        EXPECT_TRUE(t->columns[std::size_t(i)].has(c.flag)) << c.cls << "." << c.property;
    }
}

// The number of properties each class declares, as its register states it.
TEST(Definitions, ColumnCounts)
{
    // Namespaces keep apart classes that share a name but may differ in size: compras::TT_PEDCMP
    // has 56 properties, recebimento::TT_PEDCMP 53. Adding or removing a property of a listed
    // class means changing its number here too. Not every class is listed; TT_USERS, for one, is
    // absent.
    const std::pair<const char *, int> counts[] = {
        {"TT_CLI", 194},
        {"TT_ENDENT", 11},
        {"TT_REDESOCCLI", 13},
        {"TT_CADINDIC", 17},
        {"TT_REC", 69},
        {"TT_RECB", 16},
        {"TT_RECPRORROG", 8},
        {"TT_CHEQUES", 32},
        {"TT_RECLOT", 12},
        {"TT_PAG", 32},
        {"TT_PAGB", 16},
        {"TV_ORDEMDEPAGAMENTO", 15},
        {"TT_DEBCRECLI", 15},
        {"TT_RECIBO", 19},
        {"TT_NFS", 73},
        {"TT_ITNFS", 90},
        {"TT_DI", 16},
        {"TT_EQUIP", 32},
        {"TT_MARCA", 2},
        {"TT_MODELO", 3},
        {"TT_TECNICO", 9},
        {"TT_ROTATEC", 7},
        {"TT_ROTATECIT", 17},
        {"TT_PESSOAL", 4},
        {"TSYS_ALERTAS", 8},
        {"TT_FOR", 59},
        {"TT_UF", 9},
        {"TT_CID", 10},
        {"TT_BAI", 6},
        {"TT_CEP", 9},
        {"TT_ZONA", 3},
        {"TT_ROTA", 2},
        {"TT_LIGCLI", 35},
        {"TT_MOTCHAM", 2},
        {"TT_TPGTO", 31},
        {"TT_FPGTO", 12},
        {"TT_FPGTO2", 5},
        {"TT_PGCAIXA", 16},
        {"TT_CXABE", 17},
        {"TT_CXDOC", 18},
        {"TT_FLUXOCX", 19},
        {"TT_BCO", 41},
        {"TT_PLACON", 14},
        {"TT_NFSV", 65},
        {"TT_ITNFSV", 45},
        {"TT_CST", 14},
        {"TT_CFOP", 21},
        {"TT_CLASFIS", 6},
        {"TRegras_Transicao_Reforma", 7},
        {"TT_EQUIPAMENTO", 21},
        {"TT_TIPOEQUIPAMENTO", 2},
        {"TT_AUTOMOVEL", 36},
        {"TT_MARCAAUTOMOVEL", 2},
        {"TT_MODELOAUTOMOVEL", 2},
        {"TT_IMOVEL", 27},
        {"TT_LOCACAO", 39},
        {"TT_CHLIST", 10},
        {"TT_LOCACAOCHK", 4},
        {"TT_DEPENDENTE", 7},
        {"TT_COTAASSOC", 7},
        {"TT_RECEITAS", 34},
        {"Entidade::TT_COLETA", 24},
        {"Entidades::TT_COLETA", 24},
        {"TT_COLETAITEM", 8},
        {"TT_VEICULOS", 19},
        {"TT_EMP", 155}, {"TT_VENDAS", 119}, {"TT_ITSVEN", 73}, {"TT_VendasTMP", 48}, {"TT_ITENS", 140},
        {"TT_CONFIG", 120}, {"compras::TT_PEDCMP", 56}, {"recebimento::TT_PEDCMP", 53},
        {"compras::TT_ITPEDCMP", 37}, {"recebimento::TT_ITPEDCMP", 37}, {"TT_PDC", 135}, {"TT_ITPDC", 85},
        {"TCabVenda", 51}, {"TClassItemDaVenda", 55}, {"TBaixaEstoqueDaVenda", 9}, {"TMateriaPrimaDaVenda", 54},
        {"TFormulaDoVenda", 18}, {"TInsereTituloDaVenda", 11}, {"TCabTroca", 22}, {"TAjustaSaldoEstoQue", 19},
        {"TAlteracaoDePrecos", 16}, {"TItemDoAgrupamento", 28}, {"TCabecalhoDaTransferencia", 8},
        {"TItemDaTransferecia", 7}, {"TCadastroDePlanoDeContas", 11},
    };
    for (const auto &[cls, n] : counts) {
        const orm::TableDef *t = byClass(QString::fromLatin1(cls));
        ASSERT_NE(t, nullptr) << cls;
        EXPECT_EQ(t->columnCount(), n) << cls;
    }
}

TEST(Definitions, MarksOfTheDocumentedExceptions)
{
    const orm::TableDef *uf = byClass(QStringLiteral("TT_UF"));
    // DESC is a reserved word in SQL, so the column name must carry its double quotes, while the
    // property is looked up without them.
    EXPECT_EQ(uf->columns[std::size_t(uf->indexOf(u"DESC"))].columnName(), QStringLiteral("\"DESC\""));
    const orm::TableDef *di = byClass(QStringLiteral("TT_DI"));
    // The comparison is case-sensitive: the column name must keep its mixed case although the
    // lookup uses upper case.
    EXPECT_EQ(di->columns[std::size_t(di->indexOf(u"AUTOCOD"))].columnName(), QStringLiteral("Autocod"));
    const orm::TableDef *cli = byClass(QStringLiteral("TT_CLI"));
    int ignored = 0;
    // Each isIgnored() result adds 0 or 1. A total of one, together with the ISDELETED check,
    // proves that no other column of TT_CLI is ignored.
    for (const orm::ColumnDef &c : cli->columns)
        ignored += c.isIgnored();
    EXPECT_EQ(ignored, 1);
    EXPECT_TRUE(cli->columns[std::size_t(cli->indexOf(u"ISDELETED"))].isIgnored());
    EXPECT_FALSE(byClass(QStringLiteral("TT_OBSAGUP"))->hasKey());
    EXPECT_FALSE(byClass(QStringLiteral("TT_USERSN"))->hasKey());
    // TT_USERSN has an auto-increment column yet no key, so code must not take the one as proof of
    // the other.
    EXPECT_NE(byClass(QStringLiteral("TT_USERSN"))->autoIncColumn(), nullptr);
    EXPECT_TRUE(byClass(QStringLiteral("TV_ORDEMDEPAGAMENTO"))->isView());
}

// Texts that the system itself writes into a column, or that the fiscal and
// banking layouts allow, must fit the column's width.
TEST(Definitions, TextsTheSystemWritesFitTheirColumns)
{
    struct Case
    {
        const char *className;
        const char *property;
        QString value;
    };
    // Each value is either a literal text or a filler string of the greatest length to allow for.
    // The first text has 30 characters, so MOTIVOCANC needs a width of at least 30 in both
    // TT_COLETA classes.
    const Case cases[] = {
        {"Entidade::TT_COLETA", "MOTIVOCANC", QStringLiteral("ESTORNO DE LANCAMENTO DE CAIXA")},
        {"Entidades::TT_COLETA", "MOTIVOCANC", QStringLiteral("ESTORNO DE LANCAMENTO DE CAIXA")},
        {"TT_EMP", "STIMPEXP", QStringLiteral("VEM BUSCAR")},
        {"TT_EMP", "PDVPORCOD", QStringLiteral("CODIGO DE BARRAS")},
        {"TT_EMP", "CRT", QStringLiteral("crtRegimeNormal")},
        {"TT_USERS", "PORTADOR", QStringLiteral("237-BANCO BRADESCO S.A.")},
        {"TT_CEP", "ESTADO", QStringLiteral("MATO GROSSO DO SUL")},
        // A boleto's bar code has 44 digits.
        {"TT_REC", "barcode", QString(44, u'9')},
        {"TT_PAG", "BARCODE", QString(44, u'9')},
        // Cancellation justification of a fiscal document: up to 255 characters.
        {"TT_NFS", "MOTIVOCANC", QString(255, u'x')},
        {"TT_NFSV", "MOTIVOCANC", QString(255, u'x')},
        // Product description of a supplier's invoice (xProd) and additional item information (infAdProd).
        {"TT_ITPDC", "DEITEMCMP", QString(120, u'x')},
        {"TT_ITNFS", "INFOADIC", QString(500, u'x')},
        {"TT_ITNFSV", "INFOADIC", QString(500, u'x')},
    };
    for (const Case &k : cases) {
        const orm::TableDef *t = byClass(QString::fromLatin1(k.className));
        ASSERT_NE(t, nullptr) << k.className;
        const int i = t->indexOf(QString::fromLatin1(k.property));
        ASSERT_GE(i, 0) << k.className << "." << k.property;
        const orm::ColumnDef &c = t->columns[std::size_t(i)];
        // LongText columns are exempt from the width comparison. For other kinds an exact fit is
        // enough: a width of 44 holds the 44-digit bar code, 43 fails.
        if (c.sql.kind != orm::SqlKind::LongText) {
            EXPECT_GE(int(c.sql.length), k.value.size()) << k.className << "." << k.property;
        }
    }
}
