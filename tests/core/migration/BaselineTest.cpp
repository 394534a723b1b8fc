/*
 * Runs the database structure check on a fresh database, then on one damaged or dated by hand, and
 * compares what the database holds before and after. Most tests follow one path: atualizar()
 * builds the schema, plain SQL drops objects or rewinds the stored version, atualizar() runs
 * again, and the result is read back through retrato(), escritas() or direct queries. The
 * parameterised fixtures share one session from db() and branch on isPostgres() where SQLite and
 * PostgreSQL differ. Two plain tests at the end cover the embedded database's first start and the
 * ordered list of update blocks.
 */
#include "core/db/Conexao.h"
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/db/Counters.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/BlocosDaAtualizacao.h"
#include "core/migration/ColunasObrigatorias.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "core/migration/SchemaVersion.h"
#include "core/migration/Visoes.h"
#include "core/procedures/AccountProcedures.h"
#include "core/util/TLog.h"
#include "tests/support/DbFixture.h"
#include "tests/support/LinhasDoPlano.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace QString
// belongs to. These macros open that namespace when Qt is built inside one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// Base of the parameterised fixtures here. The helpers come in two strengths: retrato() compares
// what the schema contains, while escritas() also notices a write that leaves the contents equal.
// Choose the second when a test claims that nothing was written.
class BaselineTest : public test::DbTest
{
protected:
    // Runs the check on the fixture's session with the debug output swallowed. An exception from
    // the check is not caught here, which is how TablesOfAnotherProgramAreLeftAlone sees the
    // refusal.
    ResultadoDaAtualizacao atualizar()
    {
        OpcoesDaAtualizacao o;
        o.saidaDeDepuracao = [](const QString &) {};
        return AtualizarEstruturaDoBanco(db(), o);
    }
    // Names come back in lower case because PostgreSQL folds unquoted identifiers while SQLite
    // keeps the spelling of the CREATE statement. Callers must therefore look for lower-case
    // names. The order is whatever the catalog gives, so lists that are compared whole are sorted
    // first.
    QStringList objetos(const QString &tipo)
    {
        // On PostgreSQL anything other than index or view falls through to the trigger query,
        // while SQLite binds the type as it is. The tgisinternal condition leaves out the triggers
        // PostgreSQL makes by itself for constraints such as foreign keys.
        QSqlQuery q = isPostgres()
            ? (tipo == QLatin1String("index")
                   ? db().exec(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"))
               : tipo == QLatin1String("view")
                   ? db().exec(QStringLiteral("SELECT table_name FROM information_schema.views WHERE table_schema = "
                                              "current_schema()"))
                   : db().exec(QStringLiteral("SELECT tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                              "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                                              "current_schema() AND NOT t.tgisinternal")))
            : db().exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ?"), {tipo});
        QStringList out;
        while (q.next())
            out << q.value(0).toString().toLower();
        return out;
    }
    // Everything a second run could change: objects, columns and row counts.
    QStringList retrato()
    {
        // Builds comparable text, not a dump: a table X with columns b and a and three rows
        // becomes X:a,b:3. A changed cell, column type or index definition does not show here, so
        // tests that care about those query them directly.
        QStringList r;
        for (const TabelaDoEsquema &t : EsquemaBase::Tabelas()) {
            // Sorted because a column that was dropped and added again lands at the end of the
            // table. Without the sort, a mended table would look different from the one it was
            // before.
            QStringList colunas = EsquemaBase::colunasDoBanco(db(), t.nome());
            colunas.sort();
            r << t.nome() + u':' + colunas.join(u',') + u':'
                     + db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.nome())).toString();
        }
        for (const char *k : {"index", "view", "trigger"}) {
            QStringList o = objetos(QString::fromLatin1(k));
            o.sort();
            r << o.join(u',');
        }
        // The stored version closes the list, so a check that mends the objects but fails to stamp
        // the database again also breaks the comparison.
        r << db().scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString();
        return r;
    }
    // What would show a write by the check, read through another
    // connection: on SQLite the schema's cookie and the data version, which
    // moves whenever another connection commits; on PostgreSQL every catalog
    // row of the schema's tables, triggers and functions with the
    // transaction that wrote it, and the versions of the rows the check
    // keeps.
    QStringList escritas(Session &outra)
    {
        // The session passed in must not be the one that runs the check: SQLite's data_version
        // does not move for commits made on the same connection, so reading through db() would
        // miss the writes being looked for.
        QStringList r;
        // In PostgreSQL an UPDATE makes a new row version with a new xmin even when it sets the
        // same values, so a needless rewrite is caught too. The prefixes keep entries from
        // different catalogs apart. The mark table joins the query only when to_regclass finds it,
        // since naming a missing table would make the whole statement fail.
        const QString sql = isPostgres()
            ? QStringLiteral(
                  "SELECT 'c' || c.relname || ':' || c.xmin FROM pg_class c WHERE c.relnamespace = "
                  "current_schema()::regnamespace UNION ALL SELECT 't' || t.tgname || ':' || t.xmin FROM pg_trigger t "
                  "JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = current_schema()::regnamespace "
                  "UNION ALL SELECT 'p' || p.proname || ':' || p.xmin FROM pg_proc p WHERE p.pronamespace = "
                  "current_schema()::regnamespace UNION ALL SELECT 'config:' || xmin FROM T_CONFIG "
                  "UNION ALL SELECT 'placon:' || xmin FROM T_PLACON")
                  + (outra.scalar(QStringLiteral("SELECT to_regclass('t_marca_do_esquema') IS NOT NULL")).toBool()
                         ? QStringLiteral(" UNION ALL SELECT 'marca:' || xmin FROM T_MARCA_DO_ESQUEMA")
                         : QString())
            : QStringLiteral("SELECT 'schema_version:' || schema_version FROM pragma_schema_version "
                             "UNION ALL SELECT 'data_version:' || data_version FROM pragma_data_version");
        QSqlQuery q = outra.exec(sql);
        while (q.next())
            r << q.value(0).toString();
        r.sort();
        return r;
    }
    // As a member of the derived class it is built after the DbTest base but before SetUp runs,
    // and it is destroyed after TearDown. The home it provides therefore covers the whole life of
    // the test body.
    test::ScopedHome m_home;
};

TEST_P(BaselineTest, NewDatabaseGetsEveryTableColumnIndexViewAndTrigger)
{
    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_TRUE(r.criado);
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    // A database just created reports the program's own version as its starting point, unlike one
    // that was never migrated, which reports 0.0.0.0.
    EXPECT_EQ(r.versaoInicial, SchemaVersion::VersaoDoExecutavel());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString(),
              SchemaVersion::VersaoDoExecutavel());
    // One row exactly, because the queries on T_CONFIG in these tests carry no WHERE and take the
    // first row they get.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_CONFIG")).toInt(), 1);

    for (const TabelaDoEsquema &t : EsquemaBase::Tabelas()) {
        SCOPED_TRACE(t.nome().toStdString());
        // Stops at the first missing table, since comparing the columns of a table that is not
        // there would only add noise.
        ASSERT_TRUE(EsquemaBase::tabelaExiste(db(), t.nome()));
        QStringList esperadas;
        for (const orm::ColumnDef &c : t.definicao(dialect()).columns)
            esperadas << c.bareColumnName().toLower();
        // Compares the lists as they come, so the order of the columns counts here as well as
        // their presence. This is stricter than retrato(), which sorts them.
        EXPECT_EQ(EsquemaBase::colunasDoBanco(db(), t.nome()), esperadas);
    }
    const QStringList indices = objetos(QStringLiteral("index"));
    for (const IndiceDoEsquema &i : EsquemaBase::Indices())
        EXPECT_TRUE(indices.contains(i.nome.toLower())) << i.nome.toStdString();
    const QStringList visoes = objetos(QStringLiteral("view"));
    for (const DefinicaoDeVisao &v : VisoesDoEsquema()) {
        EXPECT_TRUE(visoes.contains(v.nome.toLower())) << v.nome.toStdString();
        // A view can be listed and still be broken: SQLite resolves the tables and columns in a
        // view's body only when the view is used. Reading each one proves that its definition fits
        // the schema.
        EXPECT_NO_THROW(db().exec(QStringLiteral("SELECT * FROM %1").arg(v.nome))) << v.nome.toStdString();
    }
    const QStringList gatilhos = objetos(QStringLiteral("trigger"));
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
        EXPECT_TRUE(gatilhos.contains(g.nome.toLower())) << g.nome.toStdString();
    // What the sale and stock services rely on comes with the schema.
    for (const char *name : {"tg_insert_itens", "tgsaldoit"})
        EXPECT_TRUE(gatilhos.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(indices.contains(QStringLiteral("uq_t_vendas_nrven_v")));
    EXPECT_TRUE(EsquemaBase::tabelaExiste(db(), QLatin1String(Counters::Table)));
    // SQLite plans from stored statistics: the baseline leaves those of its seed rows.
    if (!isPostgres()) {
        // SQLite creates sqlite_stat1 only when ANALYZE runs, so this query also fails if no
        // analysis was made at all. The name is lowered because tbl keeps the spelling used when
        // the table was created.
        EXPECT_GT(db().scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE lower(tbl) = 't_cclasstrib'")).toInt(),
                  0);
    }
}

TEST_P(BaselineTest, SeedRowsAreWritten)
{
    atualizar();
    struct Contagem
    {
        const char *tabela;
        int linhas;
    };
    // The counts are exact, so a seed row added to or removed from the schema has to be matched
    // here. They also catch a seed that is written twice, which a test for mere presence would let
    // pass.
    for (const Contagem &c : {Contagem{"T_CCLASSTRIB", 5}, Contagem{"T_AdesaoProgressiva", 8}, Contagem{"T_FaseTeste", 4},
                              Contagem{"T_CST_IBS_CBS", 6}, Contagem{"T_TipoEnteGov", 4}, Contagem{"T_TipoOperGov", 5},
                              Contagem{"T_CodClassTrib", 6}, Contagem{"T_GrupoTributacao", 5},
                              Contagem{"Regras_Transicao_Reforma", 13}, Contagem{"t_GrafFluxo", 31},
                              Contagem{"t_GrafPagDia", 31}, Contagem{"t_GrafRecDia", 31}})
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabela))).toInt(), c.linhas)
            << c.tabela;
    // The accented text is compared whole, so a seed written or read in the wrong encoding fails
    // here even though the row counts are right.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DESCRICAO FROM T_CST_IBS_CBS WHERE CST_IBS_CBS = '410'")).toString(),
              QStringLiteral("Imunidade / Não incidência"));
    // Computed columns of the tax transition.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PercICMS_ISS FROM T_AdesaoProgressiva WHERE Ano = 2030")).toDouble(), 80.0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PercTotal_Teste FROM V_ParamsTributariosAno WHERE Ano = 2026")).toDouble(),
              1.0);
    // A tolerance is needed here because 0.1590 has no exact binary form and may come out of a
    // calculation slightly off. The 80 and 1 above are exact in a double and can be compared
    // directly.
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT Aliq_Total_Estimada FROM Regras_Transicao_Reforma WHERE Ano = 2033 "
                                           "AND cClassTrib = '550001'"))
                    .toDouble(),
                0.1590, 1e-9);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ZEVOMQTTPORT FROM T_CONFIG")).toInt(), 8883);
    // Tests for NULL itself: an empty string would read the same through toString() but would mean
    // that a value had been stored.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT ZEVOMQTTPASS FROM T_CONFIG")).isNull());
}

// A new shop issues every document in homologation until it chooses: both
// environment flags of a new database say so, and an update of a shop that
// chose production keeps its choice.
TEST_P(BaselineTest, ANewDatabaseIssuesEveryDocumentInHomologationUntilTheShopChooses)
{
    atualizar();
    // Returns the two flags with the NF-e first. It uses EXPECT_TRUE for the missing row because
    // GoogleTest's ASSERT macros return without a value and cannot be used in a lambda that
    // returns a list.
    const auto flags = [this] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT MODONFE, MODONFSV FROM T_CONFIG"));
        EXPECT_TRUE(q.next()) << "the configuration row";
        return QStringList{q.value(0).toString(), q.value(1).toString()};
    };
    EXPECT_EQ(flags(), (QStringList{u"H"_s, u"H"_s})) << "NF-e and NFS-e environments of a new database";
    db().command(u"UPDATE T_CONFIG SET MODONFE = 'P', MODONFSV = 'P', VERSAO_DB = '1.0.3.236'"_s);
    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    EXPECT_EQ(flags(), (QStringList{u"P"_s, u"P"_s})) << "a shop in production stays in production";
}

TEST_P(BaselineTest, RunningAgainChangesNothing)
{
    atualizar();
    const QStringList antes = retrato();
    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.criado);
    EXPECT_FALSE(r.houveFalha);
    // Row counts are part of the comparison, so a seed inserted again would show: T_CCLASSTRIB,
    // for example, would go from 5 rows to 10.
    EXPECT_EQ(retrato(), antes);
}

// A start on a shop this program already checked, whose schema nobody
// changed since, writes nothing to it: right after its creation, and after
// a check that mended something.
TEST_P(BaselineTest, ASecondCheckOfAnUpToDateShopWritesNothing)
{
    std::unique_ptr<Session> outra = openSession();
    ASSERT_TRUE(atualizar().criado);
    // The body runs twice over different histories. The first pass measures a check right after
    // the creation, then drops an index and has it mended at its end, so the second pass measures
    // a check that follows a repair.
    for (const char *quando : {"after the creation", "after a check that mended an index"}) {
        SCOPED_TRACE(quando);
        // Both snapshots are taken before the check and only read the database. Anything that
        // differs afterwards therefore comes from atualizar().
        const QStringList antes = escritas(*outra);
        const QStringList retratoAntes = retrato();
        const ResultadoDaAtualizacao r = atualizar();
        EXPECT_FALSE(r.criado);
        EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
        EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(u'|').toStdString();
        EXPECT_EQ(escritas(*outra), antes);
        EXPECT_EQ(retrato(), retratoAntes);
        db().command(QStringLiteral("DROP INDEX IX_T_CLI_DECLI"));
        atualizar();
        ASSERT_TRUE(objetos(QStringLiteral("index")).contains(QStringLiteral("ix_t_cli_decli")));
    }
}

// Whatever makes the mark differ from the program and the schema makes the
// next connect check in full again, which mends what it always mended.
TEST_P(BaselineTest, AChangedMarkOrSchemaIsCheckedAgainInFull)
{
    // Each case is one statement that either damages the schema or spoils the stored mark. The %1
    // in the trigger case is the place for the ON clause, which PostgreSQL requires in DROP
    // TRIGGER and SQLite does not accept.
    const struct
    {
        const char *caso;
        const char *sql;
    } casos[] = {
        {"an index dropped by hand", "DROP INDEX IX_T_CLI_DECLI"},
        {"a trigger dropped by hand", "DROP TRIGGER IF EXISTS TG_INSERT_ITENS %1"},
        {"the mark of another program", "UPDATE T_MARCA_DO_ESQUEMA SET PROGRAMA = '0.0.0.1/outro'"},
        {"no mark", "DELETE FROM T_MARCA_DO_ESQUEMA"},
        {"no table of marks", "DROP TABLE T_MARCA_DO_ESQUEMA"},
    };
    atualizar();
    std::unique_ptr<Session> outra = openSession();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Taken before the damage, as the state the check has to restore. It is taken anew for
        // each case, so the cases do not depend on how an earlier one left the database.
        const QStringList completo = retrato();
        db().command(QString::fromLatin1(c.sql).arg(isPostgres() ? QStringLiteral("ON T_ITENS") : QString()));
        // Taken after the damage, so the damaging statement itself is already counted. The
        // difference asserted below can then come only from the check.
        const QStringList antes = escritas(*outra);
        const ResultadoDaAtualizacao r = atualizar();
        EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
        EXPECT_NE(escritas(*outra), antes) << "the check ran";
        EXPECT_EQ(retrato(), completo);
        // The full check has to leave a mark that the next one accepts. Without this second round,
        // a check that ran in full at every connect would also satisfy the assertions above.
        const QStringList depois = escritas(*outra);
        atualizar();
        EXPECT_EQ(escritas(*outra), depois) << "and the next connect writes nothing";
    }
}

TEST_P(BaselineTest, DatabaseReadAsNeverMigratedIsBroughtForward)
{
    atualizar();
    const QStringList antes = retrato();
    // A database stamped as never migrated, missing a table and a column:
    // every block runs, the first supplies what is missing, the rest find
    // their rows in place.
    db().command(QStringLiteral("DROP TABLE StoreHours"));
    // The list in antes holds the views as well, so if this one existed the check has to create it
    // again for the final comparison to hold.
    db().command(QStringLiteral("DROP VIEW IF EXISTS v_temp2"));
    db().command(isPostgres() ? QStringLiteral("ALTER TABLE T_EMP DROP COLUMN LERBARRASMOD2DIGITOS")
                              : QStringLiteral("ALTER TABLE T_EMP DROP COLUMN LERBARRASMOD2DIGITOS"));
    db().command(QStringLiteral("UPDATE T_CONFIG SET VERSAO_DB = '1.0.0.0'"));

    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.criado);
    EXPECT_EQ(r.versaoInicial, QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    // The dropped column may come back in another position, which the sorted names in retrato()
    // allow for. The unchanged row counts show that the blocks did not add a second copy of their
    // rows.
    EXPECT_EQ(retrato(), antes);
}

// A database stamped at a version before the blocks that fill the item's tax
// class, the last distribution numbers and the service-invoice settings gets
// those fills at the next start; what the shop had already set is kept.
TEST_P(BaselineTest, AnOlderDatabaseGetsTheFillsOfTheBlocksItHadNotRun)
{
    atualizar();
    // Each company stands for one rule. 51 has the national path in another case and nothing else
    // set, 52 another provider, 53 none. 54 and 55 carry a layout that contradicts their path,
    // which proves that a layout already set wins over the one the path would give.
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, PATHDOPROVEDOR, LAYOUTNFSV, VERSAONFSV, USANFSAREVUVERI, "
                 "ULTNSUNFE, ULTNSUCTE, ULTNSUMDFE) VALUES "
                 "(51, 'NACIONAL', '/schemas/padraoNacional/', NULL, NULL, NULL, NULL, '', '77'), "
                 "(52, 'ISSNET', '/schemas/ISSNet', '', '', 'S', '123', NULL, NULL), "
                 "(53, 'SEM PROVEDOR', NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                 "(54, 'JA NACIONAL', '/schemas/ISSNet', 'N', NULL, NULL, NULL, NULL, NULL), "
                 "(55, 'JA PROPRIO', '/schemas/PadraoNacional', 'P', '2.04', NULL, NULL, NULL, NULL)"_s);
    // 901 and 904 both lack a class, one as NULL and the other as an empty string, and both have
    // to be filled. 902 has a situation code with no class to give, and 903 already has a class
    // that must survive.
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, CODCST, CCLASSTRIB) VALUES "
                 "(901, 1, 'ISENTO', '040', NULL), (902, 1, 'ST', '060', NULL), (903, 1, 'JA CLASSIFICADO', '000', '999999'), "
                 "(904, 1, 'SIMPLES', '102', '')"_s);

    const struct
    {
        const char *regra;
        const char *modonfe;
        const char *modonfsv; // null: NULL
        const char *esperado;
    } ambientes[] = {
        {"homologation of the NF-e is the NFS-e's", "H", nullptr, "H"},
        {"any other environment is production", "X", "", "P"},
        {"a setting of its own is kept", "P", "H", "H"},
    };
    // Every pass rewinds the version, so the fills run three times over the same companies and
    // items. The cases checked after the loop therefore also prove that repeating a fill does not
    // disturb what an earlier pass wrote.
    for (const auto &a : ambientes) {
        SCOPED_TRACE(a.regra);
        // A null pointer is bound as a typed null QVariant, so the column gets NULL, while an
        // empty literal is bound as an empty string. The cases need both, because each of them has
        // to count as a setting not yet made.
        db().command(u"UPDATE T_CONFIG SET VERSAO_DB = '1.0.3.236', MODONFE = ?, MODONFSV = ?"_s,
                     {QString::fromLatin1(a.modonfe),
                      a.modonfsv ? QVariant(QString::fromLatin1(a.modonfsv)) : QVariant(QMetaType::fromType<QString>())});
        const ResultadoDaAtualizacao r = atualizar();
        EXPECT_EQ(r.versaoInicial, u"1.0.3.236"_s);
        EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
        EXPECT_EQ(db().scalar(u"SELECT MODONFSV FROM T_CONFIG"_s).toString(), QString::fromLatin1(a.esperado));
        EXPECT_EQ(db().scalar(u"SELECT VERSAO_DB FROM T_CONFIG"_s).toString(), SchemaVersion::VersaoDoExecutavel());
    }

    // Joined columns check several fills at once, because NULL on either side of || makes the
    // whole result NULL. For company 51 the three numbers start as NULL, empty and 77 and must
    // read 0, 0 and 77, that is 0077; for 52 they start as 123, NULL and NULL and give 12300. The
    // word nulo tells a NULL version from an empty one.
    const struct
    {
        const char *regra;
        const char *sql;
        QString esperado;
    } casos[] = {
        {"a national provider path in any case gives the national layout", "SELECT LAYOUTNFSV FROM T_EMP WHERE CDEMP = 51", u"N"_s},
        {"and its version", "SELECT VERSAONFSV FROM T_EMP WHERE CDEMP = 51", u"1.01"_s},
        {"another provider gives the own layout", "SELECT LAYOUTNFSV FROM T_EMP WHERE CDEMP = 52", u"P"_s},
        {"with no version", "SELECT COALESCE(VERSAONFSV, 'nulo') FROM T_EMP WHERE CDEMP = 52", u""_s},
        {"no provider at all gives the own layout", "SELECT LAYOUTNFSV FROM T_EMP WHERE CDEMP = 53", u"P"_s},
        {"a layout already set is kept and gets its version", "SELECT LAYOUTNFSV || VERSAONFSV FROM T_EMP WHERE CDEMP = 54",
         u"N1.01"_s},
        {"a layout and version already set are kept", "SELECT LAYOUTNFSV || VERSAONFSV FROM T_EMP WHERE CDEMP = 55",
         u"P2.04"_s},
        {"the NFSA-RE flag starts as no", "SELECT USANFSAREVUVERI FROM T_EMP WHERE CDEMP = 51", u"N"_s},
        {"a flag already set is kept", "SELECT USANFSAREVUVERI FROM T_EMP WHERE CDEMP = 52", u"S"_s},
        {"an empty last NSU starts at zero", "SELECT ULTNSUNFE || ULTNSUCTE || ULTNSUMDFE FROM T_EMP WHERE CDEMP = 51",
         u"0077"_s},
        {"a last NSU received is kept", "SELECT ULTNSUNFE || ULTNSUCTE || ULTNSUMDFE FROM T_EMP WHERE CDEMP = 52",
         u"12300"_s},
        {"an exempt item gets its class from its situation code", "SELECT CCLASSTRIB FROM T_ITENS WHERE CDITEM = 901",
         u"400001"_s},
        {"a code outside the map stays without class", "SELECT COALESCE(CCLASSTRIB, '') FROM T_ITENS WHERE CDITEM = 902",
         u""_s},
        {"a class already given is kept", "SELECT CCLASSTRIB FROM T_ITENS WHERE CDITEM = 903", u"999999"_s},
        {"an empty class of a Simples item is filled", "SELECT CCLASSTRIB FROM T_ITENS WHERE CDITEM = 904", u"000001"_s},
    };
    // Trimmed on both engines, so that padding in a fixed-width column does not count as a
    // difference.
    for (const auto &c : casos)
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.sql)).toString().trimmed(), c.esperado) << c.regra;
}

// A database whose first start wrote the starter chart with no types (the
// settlements then refused every account) gets the starter groups
// synthetic and the accounts below them analytic at the next check; the
// shop's own accounts and any type already set are kept.
TEST_P(BaselineTest, TheStarterChartWrittenWithoutTypesGetsThem)
{
    atualizar();
    // Adds one account through the stored procedure's port and returns its number, which serves as
    // soma for the accounts below it. A soma of 0 makes a top account. The type is passed through
    // as given, so an empty one reproduces the chart without types.
    const auto conta = [&](int soma, const char *nome, const char *natureza, const QString &tipo) {
        return procedures::STP_PLCONTA(db(), {{"CODRED", 0},
                                              {"CTASOMA", soma},
                                              {"DECTA", QString::fromUtf8(nome)},
                                              {"DEBCRE", QString::fromLatin1(natureza)},
                                              {"tipo", tipo},
                                              {"Contabil", QString()},
                                              {"CustOp", u"N"_s},
                                              {"Restrita", u"N"_s},
                                              {"Transf", u"N"_s},
                                              {"CustoFixo", u"N"_s},
                                              {"codhist", QVariant()}});
    };
    int receitas = 0, vendas = 0, recebimento = 0, propria = 0, despesas = 0, fornecedores = 0, transferencias = 0,
        entreContas = 0, solta = 0;
    {
        // The scope ends the transaction before the check below starts, and the accounts are
        // committed by then. An exception on the way leaves the block before commit() is reached.
        Transaction tx(db());
        // As the first start wrote it before, with no type.
        receitas = conta(0, "RECEITAS", "C", QString());
        vendas = conta(receitas, "VENDAS", "C", QString());
        recebimento = conta(receitas, "RECEBIMENTO DE CLIENTES", "C", QString());
        despesas = conta(0, "DESPESAS", "D", QString());
        // Given type S although an account in this position would receive A. Had it been given A,
        // the test could not tell a kept type from a filled one.
        fornecedores = conta(despesas, "FORNECEDORES", "D", u"S"_s);
        transferencias = conta(0, "TRANSFERÊNCIAS", "D", QString());
        entreContas = conta(transferencias, "TRANSFERÊNCIA ENTRE CAIXA E BANCOS", "D", QString());
        // The shop's own, beside the starter ones.
        propria = conta(receitas, "ALUGUÉIS RECEBIDOS", "C", QString());
        // Has the name of a starter account but sits at the top instead of under RECEITAS. The
        // name alone must not be enough to recognise a starter account; its place in the chart
        // counts too.
        solta = conta(0, "VENDAS", "C", QString());
        tx.commit();
    }
    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    const struct
    {
        const char *caso;
        int codred;
        const char *tipo;
    } casos[] = {
        {"a starter group is synthetic", receitas, "S"},
        {"an account below it is analytic", vendas, "A"},
        {"every account below it", recebimento, "A"},
        {"the transfers group", transferencias, "S"},
        {"and its account", entreContas, "A"},
        {"a type already set is kept", fornecedores, "S"},
        {"the shop's own account below a group is left", propria, ""},
        {"a top account named as a starter one is the shop's", solta, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(db().scalar(u"SELECT COALESCE(TIPO, '') FROM T_PLACON WHERE CODRED = ?"_s, {c.codred})
                      .toString()
                      .trimmed(),
                  QString::fromLatin1(c.tipo))
            << c.caso;
    // The two are VENDAS and RECEBIMENTO DE CLIENTES. The shop's own ALUGUÉIS RECEBIDOS and the
    // top-level VENDAS are credit accounts as well but stay without a type, so they do not raise
    // the count.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_PLACON WHERE TIPO = 'A' AND DEBCRE = 'C'"_s).toInt(), 2)
        << "the settlement of a receivable now offers the starter accounts";
}

// A database made before a table gained columns gets them at the next
// check, its rows kept: the screens that write those columns would fail.
TEST_P(BaselineTest, ATableOfAnEarlierVersionGetsItsLaterColumns)
{
    atualizar();
    // Only the columns listed here are dropped. VERSAO_DB is not rewound, so they have to come
    // back although the database does not look old by its stamp.
    const struct
    {
        const char *tabela;
        QStringList colunas;
    } casos[] = {
        {"T_FORMACAO",
         {u"CODIBGE"_s, u"DATA"_s, u"CUSTOANT"_s, u"COMPRA"_s, u"ICMSENT"_s, u"PISCOF"_s, u"CUSTOLIQ"_s, u"ST"_s,
          u"SUFRAMA"_s, u"FRETE"_s, u"IPI"_s, u"TOTACR"_s, u"CUSTOFIXO"_s, u"DIFVLIQ"_s, u"CUSTOTOTAL"_s, u"MARGEM"_s,
          u"PRECO"_s, u"MIN"_s, u"PERMIN"_s, u"PRECOANTERIOR"_s, u"ICMSNOTIF"_s, u"EMPITEM"_s}},
        {"T_RECIBO", {u"ASSINANTE"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QStringList todas = EsquemaBase::colunasDoBanco(db(), tabela);
        for (const QString &coluna : c.colunas)
            db().command(u"ALTER TABLE %1 DROP COLUMN %2"_s.arg(tabela, coluna));
        // Proves that the drops took effect. Otherwise the check could add nothing and the test
        // would still find every column in place at the end.
        ASSERT_EQ(EsquemaBase::colunasDoBanco(db(), tabela).size(), todas.size() - c.colunas.size());
    }
    // Written while the columns are missing, so the row goes through the change. PRECOATAC is not
    // among the dropped columns and serves to find the row again; 12.5 is exact in binary, so the
    // equality in the query is reliable.
    db().command(u"INSERT INTO T_FORMACAO (CDEMP, CDITEM, PRECOATAC) VALUES (1, 7, 12.5)"_s);
    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QStringList colunas = EsquemaBase::colunasDoBanco(db(), QString::fromLatin1(c.tabela));
        for (const QString &coluna : c.colunas)
            EXPECT_TRUE(colunas.contains(coluna, Qt::CaseInsensitive)) << coluna.toStdString();
    }
    EXPECT_EQ(db().scalar(u"SELECT CDITEM FROM T_FORMACAO WHERE PRECOATAC = 12.5"_s).toInt(), 7);
}

// Stock movements written before the moment of posting was kept get their
// own date at the next check, which leaves their change stamp alone, keeps
// the stamping trigger and does not touch a movement with no date.
TEST_P(BaselineTest, OldStockMovementsGetTheMomentTheyWereRecorded)
{
    atualizar();
    const QString ontem = u"2024-03-24 15:10:00"_s;
    const QString antigo = u"2024-01-02 08:00:00"_s;
    // Formatted from year down to second, so that comparing two of these strings as text gives the
    // same order as comparing the moments. The last assertion of this test relies on that.
    const auto carimbo = [this] {
        return db().scalar(u"SELECT UPDATEDAT FROM T_MOVEST WHERE CDITEM = 7"_s).toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    };
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, ST, QTDE, DATA, UPDATEDAT) VALUES (1, 7, 1, 'E', 3, ?, ?)"_s,
                 {ontem, antigo});
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM, EMPITEM, ST, QTDE, UPDATEDAT) VALUES (1, 8, 1, 'E', 1, ?)"_s,
                 {antigo});
    // Old rows with an old stamp, under the table's stamping trigger.
    const auto gatilho = std::find_if(GatilhosDeCarimbo().cbegin(), GatilhosDeCarimbo().cend(), [](const auto &g) {
        return g.tabela.compare(u"T_MOVEST"_s, Qt::CaseInsensitive) == 0;
    });
    ASSERT_NE(gatilho, GatilhosDeCarimbo().cend());
    // The trigger has to be out of the way for the next UPDATE, since it would replace the old
    // stamp being set there with the current time.
    for (const QString &sql : RemoverGatilho(gatilho->nome, gatilho->tabela, dialect()))
        db().command(sql);
    // Clears the moment of posting in both rows, whatever the inserts left in it, and puts the old
    // stamp back. This is the state of rows written before DATALAN was kept.
    db().command(u"UPDATE T_MOVEST SET DATALAN = NULL, UPDATEDAT = ?"_s, {antigo});
    // Recreated from the definition it was removed by, so the check starts with the trigger in
    // place and has to fill DATALAN without letting it stamp the rows.
    for (const QString &sql : CriarGatilhoDeCarimbo(*gatilho, dialect()))
        db().command(sql);
    ASSERT_EQ(carimbo(), antigo);
    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    const struct
    {
        const char *regra;
        const char *sql;
        int esperado;
    } casos[] = {
        {"the dated movement takes its date", "SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 7 AND DATALAN = DATA", 1},
        {"the undated one stays as it was", "SELECT COUNT(*) FROM T_MOVEST WHERE CDITEM = 8 AND DATALAN IS NULL", 1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(db().scalar(QString::fromLatin1(c.sql)).toInt(), c.esperado) << c.regra;
    EXPECT_EQ(carimbo(), antigo) << "the fill is no change of the row";
    // The trigger is back: a change of the row stamps it.
    db().command(u"UPDATE T_MOVEST SET OBS = 'X' WHERE CDITEM = 7"_s);
    // Without this, a check that removed the trigger for its fill and never put it back would
    // satisfy the assertion on the unchanged stamp.
    EXPECT_GT(carimbo(), antigo);
}

// A text column widened since a database was made (the supplier's code of
// a product, which holds a 13-digit GTIN) is widened in that database at the
// next check, its rows and the views that read it kept.
TEST_P(BaselineTest, ATextColumnWidenedSinceIsWidenedWithItsViewsKept)
{
    atualizar();
    // Only meaningful on PostgreSQL, and called only after the SQLite branch has returned. The
    // table and column are written in lower case because that is how the catalog stores unquoted
    // names.
    const auto largura = [this] {
        return db().scalar(u"SELECT character_maximum_length FROM information_schema.columns WHERE table_schema = "
                           "current_schema() AND table_name = 't_itens' AND column_name = 'cod_do_fab'"_s);
    };
    if (!isPostgres()) {
        // SQLite keeps no width: the whole code is stored as it is.
        db().command(u"INSERT INTO T_ITENS (CDEMP, DEITEM, COD_DO_FAB) VALUES (1, 'ARROZ', '7891000100103')"_s);
        EXPECT_EQ(db().scalar(u"SELECT COD_DO_FAB FROM T_ITENS WHERE DEITEM = 'ARROZ'"_s).toString(),
                  u"7891000100103"_s);
        return;
    }
    ASSERT_EQ(largura().toInt(), 20);
    // PostgreSQL refuses to change the type of a column that a view reads, so widening it means
    // taking the dependent views down and making them again. The names kept here show whether all
    // of them came back.
    QStringList antes = objetos(u"view"_s) + objetos(u"trigger"_s);
    antes.sort();
    // The database as an older program left it.
    EsquemaBase::trocarTipoDaColuna(db(), u"T_ITENS"_s, u"COD_DO_FAB"_s, u"VARCHAR(12)"_s);
    // Twelve digits, the most the narrowed column takes. The 13-digit code written after the check
    // would be refused by a VARCHAR(12), so storing it proves the width in use and not only in the
    // catalog.
    db().command(u"INSERT INTO T_ITENS (CDEMP, DEITEM, COD_DO_FAB) VALUES (1, 'ARROZ', '789100010010')"_s);
    ASSERT_EQ(largura().toInt(), 12);

    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    EXPECT_EQ(largura().toInt(), 20);
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = '7891000100103' WHERE DEITEM = 'ARROZ'"_s);
    EXPECT_EQ(db().scalar(u"SELECT COD_DO_FAB FROM T_ITENS WHERE DEITEM = 'ARROZ'"_s).toString(), u"7891000100103"_s);
    QStringList depois = objetos(u"view"_s) + objetos(u"trigger"_s);
    depois.sort();
    EXPECT_EQ(depois, antes) << "every view and trigger back";
}

// The rankings read the whole history of sale lines with more parallel
// workers than PostgreSQL plans for the table's size: the table says so,
// from its creation and again after it lost the setting.
TEST_P(BaselineTest, TheSaleLinesAllowTheRankingsParallelWorkers)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite has no parallel workers";
    // A table with no storage options has NULL in reloptions. The joined text is then NULL too and
    // reads as an empty string, which is what the assertion after the RESET expects.
    const auto opcoes = [this] {
        return db()
            .scalar(QStringLiteral("SELECT array_to_string(c.reloptions, ',') FROM pg_class c JOIN pg_namespace n ON "
                                   "n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = 't_itsven'"))
            .toString();
    };
    atualizar();
    EXPECT_EQ(opcoes(), QStringLiteral("parallel_workers=8"));
    db().command(QStringLiteral("ALTER TABLE T_ITSVEN RESET (parallel_workers)"));
    ASSERT_EQ(opcoes(), QString());
    atualizar();
    EXPECT_EQ(opcoes(), QStringLiteral("parallel_workers=8"));
}

// FTS5 deletes a merged segment's pages by a range of keys of its segment
// table; planned from a two-row statistic (what ANALYZE finds in a new
// database) that delete walks the whole table, and each save into a large
// register slowed down.
TEST_P(BaselineTest, TheSearchSegmentsAreDeletedByKeyAfterEveryAnalysis)
{
    if (isPostgres())
        GTEST_SKIP() << "SQLite's full-text tables only";
    atualizar();
    // The names of the search tables, not of what they store. FTS5 keeps the segments of each one
    // in a companion table with the suffix _data, whose id is an integer primary key.
    const QStringList buscas{QStringLiteral("t_cli_busca"), QStringLiteral("t_itens_trgm"), QStringLiteral("t_cep_busca")};
    auto plano = [&](const QString &busca) {
        return test::LinhasDoPlano(db(), QStringLiteral("DELETE FROM %1_data WHERE id >= ? AND id <= ?").arg(busca), {1, 2})
            .join(u"; ");
    };
    // SQLite writes this wording in a plan when it reaches rows through the rowid. A plan that
    // walks the table starts with SCAN instead, which is what comoAntes() has to provoke.
    auto porChave = [&](const char *quando) {
        for (const QString &b : buscas)
            EXPECT_TRUE(plano(b).contains(QStringLiteral("USING INTEGER PRIMARY KEY"))) << quando << ": " << plano(b).toStdString();
    };
    // A database analysed as an earlier version did: its own statistics.
    auto comoAntes = [&] {
        // A row with no index name and the statistic 2 tells the planner that the table has two
        // rows, which makes walking all of it look as cheap as seeking by key.
        for (const QString &b : buscas)
            db().command(QStringLiteral("INSERT OR REPLACE INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, NULL, '2')"),
                         {b + QStringLiteral("_data")});
        // Analysing sqlite_master gathers nothing new; it makes the connection load the statistics
        // tables again. Without it the planner would go on with the figures it already holds and
        // the rows written above would have no effect.
        db().command(QStringLiteral("ANALYZE sqlite_master"));
        ASSERT_TRUE(plano(buscas.first()).startsWith(QStringLiteral("SCAN"))) << plano(buscas.first()).toStdString();
    };

    porChave("new database");
    comoAntes();
    atualizar();
    porChave("structure updated at the next start");
    comoAntes();
    // Calls the analysis directly, without the rest of the check, since a full analysis can bring
    // the misleading statistic back at a time when no structure update follows.
    EsquemaBase::atualizarEstatisticas(db());
    porChave("after a whole analysis");
}

// A terminal's sale id names one sale; the sales written without one (every
// sale not sent by a terminal) are outside the key, however many.
TEST_P(BaselineTest, ATerminalsSaleIdNamesOneSale)
{
    atualizar();
    const QString venda = QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, ID_VENDA_TERMINAL) VALUES (?, 1, ?)");
    // Both engines treat NULLs as different from each other in a unique index, so the first two
    // sales do not collide. The fourth repeats the third's terminal id under another sale number
    // and has to be refused, which leaves three rows.
    db().command(venda, {1, QVariant()});
    db().command(venda, {2, QVariant()});
    db().command(venda, {3, QStringLiteral("PDV01-000007")});
    EXPECT_THROW(db().command(venda, {4, QStringLiteral("PDV01-000007")}), std::exception);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")).toInt(), 3);
}

TEST_P(BaselineTest, RowsThatRepeatANewUniqueKeyAreReportedAndKept)
{
    atualizar();
    // A database from before the entry notes' key index: two notes hold one
    // access key, two others share a number shorter than a key (outside the
    // index) and two have none.
    db().command(QStringLiteral("DROP INDEX UX_T_PDC_IDNFE"));
    const QString chave = QStringLiteral("35240112345678000195550010000001231000001234");
    struct Linha
    {
        int fornecedor;
        QVariant idnfe;
    };
    // Supplier and note number differ in every row, so only idnfe can collide. The pair with 777
    // is a real repetition too, but one the index does not cover, and it must not appear in the
    // warning.
    const Linha linhas[] = {{1, chave}, {2, chave}, {3, QStringLiteral("777")}, {4, QStringLiteral("777")},
                            {5, QVariant()}, {6, QVariant()}};
    for (const Linha &l : linhas)
        db().command(QStringLiteral("INSERT INTO T_PDC (CodFor, empfor, nrNFC, idnfe) VALUES (?, 1, ?, ?)"),
                     {l.fornecedor, l.fornecedor, l.idnfe});

    ResultadoDaAtualizacao r = atualizar();
    // The clash is a warning and not a failure: one message that names the index, the repeated
    // value and how many rows hold it, so the shop can find them. Nothing is deleted to make the
    // index fit.
    ASSERT_EQ(r.avisos.size(), 1) << r.avisos.join(u'|').toStdString();
    EXPECT_TRUE(r.avisos[0].contains(QStringLiteral("UX_T_PDC_IDNFE"))) << r.avisos[0].toStdString();
    EXPECT_TRUE(r.avisos[0].contains(QStringLiteral("idnfe = ") + chave + QStringLiteral(" (2 linhas)")))
        << r.avisos[0].toStdString();
    EXPECT_FALSE(r.avisos[0].contains(QStringLiteral("777"))) << "a short number is outside the key";
    EXPECT_TRUE(r.avisos[0].contains(QStringLiteral("Nenhuma linha foi alterada ou apagada")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")).toInt(), 6) << "every row kept";
    EXPECT_FALSE(objetos(QStringLiteral("index")).contains(QStringLiteral("ux_t_pdc_idnfe")));
    // The rest of the check went on: another index dropped meanwhile is back.
    db().command(QStringLiteral("DROP INDEX IX_T_CLI_DECLI"));
    r = atualizar();
    // The repeated key is still there, so the warning is given again. Reporting it once is not
    // enough while the index cannot be made.
    EXPECT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(objetos(QStringLiteral("index")).contains(QStringLiteral("ix_t_cli_decli")));

    // Mended by hand, the next check creates the key, which then holds.
    db().command(QStringLiteral("UPDATE T_PDC SET idnfe = NULL WHERE CodFor = 2"));
    // Only data changed since the last check, not the schema or the program. A database left with
    // such a warning must therefore not pass as already checked, or the index would not be created
    // here.
    r = atualizar();
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(u'|').toStdString();
    EXPECT_TRUE(objetos(QStringLiteral("index")).contains(QStringLiteral("ux_t_pdc_idnfe")));
    EXPECT_THROW(db().command(QStringLiteral("INSERT INTO T_PDC (CodFor, empfor, nrNFC, idnfe) VALUES (7, 1, 7, ?)"),
                              {chave}),
                 std::exception);
}

// The columns that must hold a value: NOT NULL in a new database, and in a
// database made while they took none, at its next check, every row kept
// and given a neutral value (a route's company from its visits, a visit's
// company and user from its route, else the first company).
class ColunasObrigatoriasTest : public BaselineTest
{
protected:
    // The two engines answer differently: PostgreSQL gives NO for a column that takes no NULL,
    // SQLite gives 1. The name notnull is quoted because NOTNULL is also an operator in SQLite's
    // grammar.
    bool obrigatoria(const QString &tabela, const QString &coluna)
    {
        return isPostgres()
            ? db().scalar(u"SELECT is_nullable FROM information_schema.columns WHERE table_schema = current_schema() "
                          "AND table_name = lower(?) AND column_name = lower(?)"_s,
                          {tabela, coluna})
                      .toString()
                  == u"NO"
            : db().scalar(u"SELECT \"notnull\" FROM pragma_table_info(?) WHERE lower(name) = lower(?)"_s,
                          {tabela, coluna})
                      .toInt()
                  == 1;
    }
    // The database as a program that made them nullable left it.
    void tornarAnulaveis()
    {
        // SQLite cannot drop a NOT NULL from an existing column, so there each table is dropped
        // and created again from its definition without the constraint. Rows are lost with the
        // table, which is why callers insert theirs afterwards. The list holds each table once,
        // although T_ROTATECIT alone appears with three columns.
        QStringList tabelas;
        for (const ColunaObrigatoria &c : ColunasObrigatoriasDepois()) {
            if (isPostgres())
                db().command(u"ALTER TABLE %1 ALTER COLUMN %2 DROP NOT NULL"_s.arg(QString::fromLatin1(c.tabela),
                                                                                  QString::fromLatin1(c.coluna)));
            else if (!tabelas.contains(QString::fromLatin1(c.tabela)))
                tabelas << QString::fromLatin1(c.tabela);
        }
        for (const QString &t : std::as_const(tabelas)) {
            QString ddl = EsquemaBase::Tabela(t)->criar(dialect());
            ddl.replace(u" NOT NULL"_s, QString());
            db().command(u"DROP TABLE %1"_s.arg(t));
            db().command(ddl);
        }
        // Confirms the starting point. If a column still refused NULL, the older database would
        // not have been reproduced and the check would have nothing to do.
        for (const ColunaObrigatoria &c : ColunasObrigatoriasDepois())
            ASSERT_FALSE(obrigatoria(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna))) << c.coluna;
    }
};

TEST_P(ColunasObrigatoriasTest, ANewDatabaseRefusesARowWithoutThem)
{
    atualizar();
    const QStringList esperadas{u"T_DEPENDENTE.NOME"_s, u"T_DEPENDENTE.SEXO"_s,     u"T_ROTATEC.CDEMP"_s,
                                u"T_ROTATEC.USUARIO"_s, u"T_ROTATECIT.CODROTA"_s,  u"T_ROTATECIT.CDEMP"_s,
                                u"T_ROTATECIT.USUARIO"_s, u"T_LOCACAOCHK.LOCACAO"_s};
    QStringList listadas;
    for (const ColunaObrigatoria &c : ColunasObrigatoriasDepois())
        listadas << QString::fromLatin1(c.tabela) + u'.' + QString::fromLatin1(c.coluna);
    // Compared in order and whole, so a column added to the schema's list also has to be added
    // here, together with a refused row for it below.
    EXPECT_EQ(listadas, esperadas);
    for (const QString &tc : esperadas)
        EXPECT_TRUE(obrigatoria(tc.section(u'.', 0, 0), tc.section(u'.', 1))) << tc.toStdString();
    // Every statement leaves exactly one of the required columns NULL and fills the others of its
    // table, so each refusal can be traced to that column.
    const char *recusadas[] = {
        "INSERT INTO T_DEPENDENTE (NOME, SEXO) VALUES (NULL, 'F')",
        "INSERT INTO T_DEPENDENTE (NOME, SEXO) VALUES ('ANA', NULL)",
        "INSERT INTO T_ROTATEC (CDEMP, USUARIO) VALUES (NULL, 'ADM')",
        "INSERT INTO T_ROTATEC (CDEMP, USUARIO) VALUES (1, NULL)",
        "INSERT INTO T_ROTATECIT (CODROTA, CDEMP, USUARIO) VALUES (NULL, 1, 'ADM')",
        "INSERT INTO T_ROTATECIT (CODROTA, CDEMP, USUARIO) VALUES (1, NULL, 'ADM')",
        "INSERT INTO T_ROTATECIT (CODROTA, CDEMP, USUARIO) VALUES (1, 1, NULL)",
        "INSERT INTO T_LOCACAOCHK (LOCACAO, DESCRICAO) VALUES (NULL, 'ESTEPE')",
    };
    for (const char *sql : recusadas)
        EXPECT_THROW(db().command(QString::fromLatin1(sql)), std::exception) << sql;
    // The same insert with both values is accepted, so the refusals above were not caused by
    // something else in the table. The count of 1 shows that the refused rows left nothing behind.
    db().command(u"INSERT INTO T_DEPENDENTE (NOME, SEXO) VALUES ('ANA', 'F')"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_DEPENDENTE"_s).toInt(), 1);
}

TEST_P(ColunasObrigatoriasTest, AnOlderDatabaseGetsThemAndKeepsEveryRow)
{
    atualizar();
    tornarAnulaveis();
    // The lowest company here is 4, the value expected wherever a row has no better source. It
    // differs from the company 2 used by the visits, so the two sources cannot be confused in the
    // results.
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (4, 'LOJA 4'), (6, 'LOJA 6')"_s);
    db().command(u"INSERT INTO T_DEPENDENTE (NOME, SEXO, CODCLI) VALUES (NULL, NULL, 7), ('ANA', 'F', 7)"_s);
    db().command(u"INSERT INTO T_ROTATEC (AUTOCOD, CDEMP, USUARIO) VALUES (10, NULL, NULL), (11, NULL, 'JOSE'), "
                 "(12, 2, 'ADM')"_s);
    // Visit 1 gives its company 2 to route 10, which has none. Visit 2 has no company and neither
    // has route 11, so both end with 4, and the visit takes the route's user JOSE. Visit 3 has no
    // route to take anything from and gets route 0 and company 4.
    db().command(u"INSERT INTO T_ROTATECIT (AUTOCOD, CODROTA, CDEMP, USUARIO, OS) VALUES (1, 10, 2, NULL, 100), "
                 "(2, 11, NULL, NULL, 101), (3, NULL, NULL, NULL, 102)"_s);
    db().command(u"INSERT INTO T_LOCACAOCHK (LOCACAO, DESCRICAO, SIM) VALUES (NULL, 'ESTEPE', 'S'), (5, 'MACACO', 'S')"_s);
    // The last route number handed out is not handed out again.
    db().command(u"INSERT INTO T_ROTATEC (AUTOCOD, CDEMP, USUARIO) VALUES (20, 1, 'ADM')"_s);
    // The highest number still in the table is now 12. A check that rebuilt the table and went on
    // counting from its rows would hand out 13, a number below one that was already used.
    db().command(u"DELETE FROM T_ROTATEC WHERE AUTOCOD = 20"_s);
    // An explicit AUTOCOD does not advance a PostgreSQL sequence, so it is moved to 20 by hand,
    // and the next value it gives is 21.
    if (isPostgres())
        db().command(u"SELECT setval(pg_get_serial_sequence('t_rotatec', 'autocod'), 20)"_s);
    // What the database holds besides the schema: a column, an index and a
    // trigger of the shop's own.
    db().command(u"ALTER TABLE T_ROTATECIT ADD COLUMN PLACA VARCHAR(8)"_s);
    db().command(u"UPDATE T_ROTATECIT SET PLACA = 'ABC1D23' WHERE AUTOCOD = 2"_s);
    db().command(u"CREATE INDEX IX_ROTATECIT_OS_DA_LOJA ON T_ROTATECIT (OS)"_s);
    // Both triggers write LOJA into OBS, each in the way its engine allows. PostgreSQL changes the
    // new row before it is stored; a SQLite trigger cannot assign to NEW, so it updates the row
    // after the insert. The visits inserted earlier are not touched by either.
    if (isPostgres()) {
        db().command(u"CREATE FUNCTION fn_rota_da_loja() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "NEW.OBS := 'LOJA'; RETURN NEW; END $$"_s);
        db().command(u"CREATE TRIGGER TG_ROTATECIT_DA_LOJA BEFORE INSERT ON T_ROTATECIT FOR EACH ROW EXECUTE FUNCTION "
                     "fn_rota_da_loja()"_s);
    } else {
        db().command(u"CREATE TRIGGER TG_ROTATECIT_DA_LOJA AFTER INSERT ON T_ROTATECIT FOR EACH ROW BEGIN UPDATE "
                     "T_ROTATECIT SET OBS = 'LOJA' WHERE rowid = NEW.rowid; END"_s);
    }
    // Taken after the shop's own index and trigger exist, so the comparison at the end covers them
    // along with those of the schema.
    QStringList antes = objetos(u"index"_s) + objetos(u"view"_s) + objetos(u"trigger"_s);
    antes.sort();

    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(u'|').toStdString();
    for (const ColunaObrigatoria &c : ColunasObrigatoriasDepois())
        EXPECT_TRUE(obrigatoria(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna))) << c.coluna;
    const struct
    {
        const char *regra;
        const char *sql;
        QVariant esperado;
    } casos[] = {
        {"a dependant without a name or sex keeps its row", "SELECT COUNT(*) FROM T_DEPENDENTE WHERE NOME = '' AND "
                                                            "SEXO = '' AND CODCLI = 7", 1},
        {"the named dependant as it was", "SELECT SEXO FROM T_DEPENDENTE WHERE NOME = 'ANA'", u"F"_s},
        {"a route takes its visits' company", "SELECT CDEMP FROM T_ROTATEC WHERE AUTOCOD = 10", 2},
        {"a route without one takes the first company", "SELECT CDEMP FROM T_ROTATEC WHERE AUTOCOD = 11", 4},
        {"a route's user left blank", "SELECT USUARIO FROM T_ROTATEC WHERE AUTOCOD = 10", QString()},
        {"a full route as it was", "SELECT CDEMP FROM T_ROTATEC WHERE AUTOCOD = 12", 2},
        {"a visit takes its route's user", "SELECT USUARIO FROM T_ROTATECIT WHERE AUTOCOD = 2", u"JOSE"_s},
        {"and its route's company", "SELECT CDEMP FROM T_ROTATECIT WHERE AUTOCOD = 2", 4},
        {"a visit of no route is kept under none", "SELECT CODROTA FROM T_ROTATECIT WHERE AUTOCOD = 3", 0},
        {"with the first company", "SELECT CDEMP FROM T_ROTATECIT WHERE AUTOCOD = 3", 4},
        {"the shop's own column keeps its values", "SELECT PLACA FROM T_ROTATECIT WHERE AUTOCOD = 2", u"ABC1D23"_s},
        {"a check-list item of no rental is kept under none",
         "SELECT LOCACAO FROM T_LOCACAOCHK WHERE DESCRICAO = 'ESTEPE'", 0},
        {"every check-list item kept", "SELECT COUNT(*) FROM T_LOCACAOCHK", 2},
    };
    for (const auto &c : casos) {
        const QVariant v = db().scalar(QString::fromLatin1(c.sql));
        // The type of the expected value chooses the comparison. A null QString still has the
        // string type, so the route's blank user is compared as text and not as the number 0.
        if (c.esperado.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString().trimmed(), c.esperado.toString()) << c.regra;
        else
            EXPECT_EQ(v.toInt(), c.esperado.toInt()) << c.regra;
    }
    // The two are visits 2 and 3, the ones that had no company; visit 1 already had company 2. The
    // shop has to be able to learn from the log that values were filled in for it.
    QFile log(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("2 linha(s) de T_ROTATECIT sem CDEMP receberam")) << "the fill is told";
    QStringList depois = objetos(u"index"_s) + objetos(u"view"_s) + objetos(u"trigger"_s);
    depois.sort();
    EXPECT_EQ(depois, antes) << "every index, view and trigger back";
    // Inserted after the check with all required values. Reading OBS back shows that the shop's
    // trigger still fires, which its name in the catalog alone would not prove.
    db().command(u"INSERT INTO T_ROTATECIT (AUTOCOD, CODROTA, CDEMP, USUARIO, OS) VALUES (4, 12, 2, 'ADM', 103)"_s);
    EXPECT_EQ(db().scalar(u"SELECT OBS FROM T_ROTATECIT WHERE OS = 103"_s).toString(), u"LOJA"_s)
        << "the shop's trigger still runs";
    db().command(u"INSERT INTO T_ROTATEC (CDEMP, USUARIO) VALUES (1, 'ADM')"_s);
    // The insert above leaves AUTOCOD to the database. A value over 20 shows that the counter
    // itself survived the change, since row 20 is gone and cannot have served as a guide.
    EXPECT_GT(db().scalar(u"SELECT MAX(AUTOCOD) FROM T_ROTATEC"_s).toInt(), 20);
    EXPECT_THROW(db().command(u"INSERT INTO T_ROTATEC (CDEMP, USUARIO) VALUES (NULL, 'ADM')"_s), std::exception);

    // Checked again, nothing left to change.
    const QStringList retratoAntes = retrato();
    atualizar();
    EXPECT_EQ(retrato(), retratoAntes);
}

// GoogleTest treats a derived fixture as a suite of its own, so it is registered separately. The
// tests written for BaselineTest are not run again under it.
VX_DB_TEST_SUITE(ColunasObrigatoriasTest);

// Quantities and prices of sale and invoice lines keep six decimals, in a
// new database and, after its next check, in one made with four.
class SeisDecimaisTest : public BaselineTest
{
protected:
    static constexpr const char *colunas[][2] = {
        {"T_ITSVEN", "QTDESOL_IV"}, {"T_ITSVEN", "PRECVEN_IV"}, {"T_ITSVEN", "PRECPRA_IV"}, {"T_ITNFS", "QTDE"}};
    // Asks PostgreSQL's information_schema, which SQLite does not have, so callers test
    // isPostgres() first.
    int escala(const char *tabela, const char *coluna)
    {
        return db().scalar(u"SELECT numeric_scale FROM information_schema.columns WHERE table_schema = "
                           "current_schema() AND table_name = lower(?) AND column_name = lower(?)"_s,
                           {QString::fromLatin1(tabela), QString::fromLatin1(coluna)})
            .toInt();
    }
    // Writes 1.234567 (and 98765.000001 in the prices) and reads each
    // column back in millionths.
    QList<qint64> idaEVolta(int nrven)
    {
        // The number identifies the rows when they are read back, so each call within a test needs
        // a new one. Values are scaled to whole millionths in SQL and rounded, so 98765.000001
        // becomes 98765000001, which a double holds exactly, and the comparison needs no
        // tolerance.
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, QTDESOL_IV, PRECVEN_IV, PRECPRA_IV) VALUES (?, 1.234567, "
                     "98765.000001, 0.000001)"_s,
                     {nrven});
        db().command(u"INSERT INTO T_ITNFS (CODNF, QTDE) VALUES (?, 2.000001)"_s, {nrven});
        QList<qint64> out;
        for (const char *c : {"QTDESOL_IV", "PRECVEN_IV", "PRECPRA_IV"})
            out << qRound64(db().scalar(u"SELECT ROUND(%1 * 1000000) FROM T_ITSVEN WHERE NRVEN_IV = ?"_s
                                            .arg(QString::fromLatin1(c)),
                                        {nrven})
                                .toDouble());
        out << qRound64(db().scalar(u"SELECT ROUND(QTDE * 1000000) FROM T_ITNFS WHERE CODNF = ?"_s, {nrven}).toDouble());
        return out;
    }
};

TEST_P(SeisDecimaisTest, ANewDatabaseKeepsSixDecimals)
{
    atualizar();
    for (const auto &c : colunas) {
        const orm::TableDef &def = EsquemaBase::Tabela(QString::fromLatin1(c[0]))->definicao(dialect());
        const orm::ColumnDef &col = def.columns[size_t(def.indexOf(QString::fromLatin1(c[1])))];
        // Looks at the declared type, which can be checked on both engines. The scale in the
        // catalog is asked for on PostgreSQL only.
        EXPECT_EQ(orm::describe(col.sql), u"numeric(18,6)"_s) << c[1];
        if (isPostgres())
            EXPECT_EQ(escala(c[0], c[1]), 6) << c[1];
    }
    EXPECT_EQ(idaEVolta(1), (QList<qint64>{1234567, 98765000001, 1, 2000001}));
}

TEST_P(SeisDecimaisTest, AnOlderDatabaseIsWidenedWithItsRowsAndViewsKept)
{
    atualizar();
    if (!isPostgres()) {
        // SQLite keeps no scale: the old declaration holds six decimals too.
        EXPECT_EQ(idaEVolta(1), (QList<qint64>{1234567, 98765000001, 1, 2000001}));
        return;
    }
    QStringList antes = objetos(u"view"_s) + objetos(u"trigger"_s);
    antes.sort();
    // Narrows the columns before any row is written, so the rows of the next line are cut on their
    // way in as they would have been in the older database.
    for (const auto &c : colunas)
        EsquemaBase::trocarTipoDaColuna(db(), QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), u"NUMERIC(18,4)"_s);
    // At four decimals 1.234567 is rounded to 1.2346, read back as 1234600 millionths. The
    // millionth in the other three values is lost: 98765.000001 becomes 98765, 0.000001 becomes 0
    // and 2.000001 becomes 2.
    EXPECT_EQ(idaEVolta(1), (QList<qint64>{1234600, 98765000000, 0, 2000000})) << "cut to four as the old database did";

    const ResultadoDaAtualizacao r = atualizar();
    EXPECT_FALSE(r.houveFalha) << r.arquivoDeLog.toStdString();
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(u'|').toStdString();
    for (const auto &c : colunas)
        EXPECT_EQ(escala(c[0], c[1]), 6) << c[1];
    // Sale 1 still holds 1.2346, that is 12346 ten-thousandths. Widening the column keeps what was
    // stored but cannot bring back the digits cut before; only the rows written from now on have
    // six.
    EXPECT_EQ(db().scalar(u"SELECT ROUND(QTDESOL_IV * 10000) FROM T_ITSVEN WHERE NRVEN_IV = 1"_s).toDouble(), 12346.0)
        << "the rows kept";
    EXPECT_EQ(idaEVolta(2), (QList<qint64>{1234567, 98765000001, 1, 2000001}));
    QStringList depois = objetos(u"view"_s) + objetos(u"trigger"_s);
    depois.sort();
    EXPECT_EQ(depois, antes) << "every view and trigger back";
}

// A value the new type cannot hold leaves the column as it was, with a
// warning, and the value untouched.
TEST_P(SeisDecimaisTest, AValueTooLongForTheWiderScaleKeepsTheColumnAndWarns)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite keeps no scale";
    atualizar();
    EsquemaBase::trocarTipoDaColuna(db(), u"T_ITNFS"_s, u"QTDE"_s, u"NUMERIC(18,4)"_s);
    // NUMERIC(18,4) leaves 14 digits before the decimal point and NUMERIC(18,6) only 12. This
    // value has 13, so it fits the old type and not the new one.
    db().command(u"INSERT INTO T_ITNFS (CODNF, QTDE) VALUES (9, 1234567890123.5)"_s);
    const ResultadoDaAtualizacao r = atualizar();
    ASSERT_EQ(r.avisos.size(), 1) << r.avisos.join(u'|').toStdString();
    EXPECT_TRUE(r.avisos[0].startsWith(u"A coluna T_ITNFS.QTDE não passou a NUMERIC(18,6): há valores com mais de 12 "
                                       "dígitos antes da vírgula."_s))
        << r.avisos[0].toStdString();
    EXPECT_EQ(escala("T_ITNFS", "QTDE"), 4);
    // Read as text to compare all the digits. The four decimals at the end also show that the
    // column still has its old scale.
    EXPECT_EQ(db().scalar(u"SELECT QTDE FROM T_ITNFS WHERE CODNF = 9"_s).toString(), u"1234567890123.5000"_s);
}

VX_DB_TEST_SUITE(SeisDecimaisTest);

TEST_P(BaselineTest, StampsOnTheBaselineTables)
{
    atualizar();
    // The stamp is set far in the past, so that the change made by the UPDATE below cannot be
    // mistaken for the value the row was inserted with.
    db().command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, UPDATEDAT) VALUES (1, 1, 'A', '2001-01-01 00:00:00')"));
    db().command(QStringLiteral("INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV) VALUES (1, 1)"));
    db().command(QStringLiteral("UPDATE T_CLI SET DECLI = 'B' WHERE CDCLI = 1"));
    const QDateTime stamp = db().scalar(QStringLiteral("SELECT UPDATEDAT FROM T_CLI WHERE CDCLI = 1")).toDateTime();
    // A day of tolerance absorbs any offset between the database's clock and local time, and is
    // still far too little for the stamp of 2001 to pass.
    EXPECT_LT(qAbs(stamp.secsTo(QDateTime::currentDateTime())), 24 * 3600) << stamp.toString().toStdString();
    // A new row takes the stamp from the column's default.
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT UpdatedAt FROM T_ITSVEN WHERE REGISTRO = 1")).toDateTime().isValid());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT isdeleted FROM T_ITSVEN WHERE REGISTRO = 1")).toInt(), 0);
}

TEST_P(BaselineTest, TablesOfAnotherProgramAreLeftAlone)
{
    db().command(QStringLiteral("CREATE TABLE clientes (id INTEGER)"));
    // The refusal has to come before anything is created. The assertions after the block check
    // that T_CONFIG was not made and that the other program's table is still there.
    try {
        atualizar();
        FAIL() << "a database of another program was accepted";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("O banco de dados informado já contém tabelas de outro programa.")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(EsquemaBase::tabelaExiste(db(), QStringLiteral("T_CONFIG")));
    EXPECT_TRUE(EsquemaBase::tabelaExiste(db(), QStringLiteral("clientes")));
}

TEST(EmbeddedDatabaseTest, FirstStartCreatesVendrixDbAtTheProgramVersion)
{
    test::ScopedHome home;
    // Connection and configuration are shared by the whole process. They are dropped after the new
    // home is in place, so the connection below is made from that home and not from what an
    // earlier test left.
    TSistemaControl::Terminar();
    EsquecerConfiguracaoDeConexao();
    {
        // The reference lives only inside this block, because the connection behind it is ended
        // right after.
        Session &s = TSistemaControl::GetInstance().Connect();
        const ResultadoDaAtualizacao r = AtualizarEstruturaDoBanco(s);
        EXPECT_TRUE(r.criado);
        EXPECT_FALSE(r.houveFalha);
        EXPECT_EQ(s.info().Database, home.path() + QStringLiteral("/vendrix.db"));
    }
    TSistemaControl::Terminar();
    EsquecerConfiguracaoDeConexao();
    // The next start finds it at the current version and leaves it so.
    Session &s = TSistemaControl::GetInstance().Connect();
    const ResultadoDaAtualizacao r = AtualizarEstruturaDoBanco(s);
    EXPECT_FALSE(r.criado);
    EXPECT_EQ(r.versaoInicial, SchemaVersion::VersaoDoExecutavel());
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT VERSAO_DB FROM T_CONFIG")).toString(), SchemaVersion::VersaoDoExecutavel());
    // Ends the shared connection while home still exists, and leaves no configuration behind that
    // would point later tests to this test's database.
    TSistemaControl::Terminar();
    EsquecerConfiguracaoDeConexao();
}

TEST(GateRegistryTest, EveryBlockVersionInOrder)
{
    QStringList gates;
    for (const BlocoDeAtualizacao &b : BlocosDaAtualizacao())
        gates << b.portao;
    // The number is fixed, so adding or losing a block fails here until the count is changed on
    // purpose.
    EXPECT_EQ(gates.size(), 64);
    EXPECT_EQ(gates.first(), QStringLiteral("1.0.0.0"));
    // Ties the list to the program: raising the program's version without a block at that version
    // fails here, and so does a last block at a version other than the program's.
    EXPECT_EQ(gates.last(), SchemaVersion::VersaoDoExecutavel());
    EXPECT_EQ(gates.count(QStringLiteral("1.0.0.130")), 2);
    EXPECT_FALSE(gates.contains(QStringLiteral("1.0.0.135")));
    // Asks only that no gate is lower than the one before it. Equal neighbours have to pass, since
    // two blocks share 1.0.0.130.
    for (int i = 1; i < gates.size(); ++i)
        EXPECT_FALSE(SchemaVersion::VersaoMenor(gates[i], gates[i - 1])) << gates[i].toStdString();
    // Every step that sends nothing says why.
    for (const BlocoDeAtualizacao &b : BlocosDaAtualizacao())
        for (const PassoDeAtualizacao &p : b.passos)
            if (!p.transportado()) {
                EXPECT_FALSE(p.porque().isEmpty()) << b.portao.toStdString();
            }
}

VX_DB_TEST_SUITE(BaselineTest);

} // namespace
