/*
 * Puts a database through the login's connect, on PostgreSQL or SQLite, and checks that the schema
 * it leaves can carry real work: whole sales, balance stamps, cash book day sums. Most tests log
 * in once for a current schema, drop or alter part of it through db(), log in again, and then look
 * at what came back and at the rows that had to survive. login() works through a data module of
 * its own, while the session from db() stays open across logins and does the damage and the
 * checks. The sale helpers build on each other: prepareShop must run once before sell, and
 * expectTwoWholeSales needs a database with no sales yet. The last test takes the embedded SQLite
 * route instead, with no fixture.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/EsquemaBase.h"
#include "core/migration/GatilhosDeCarimbo.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockProcedures.h"
#include "core/util/Currency.h"
#include "core/util/VendrixHome.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/core/procedures/ProcedureFixture.h"
#include "tests/support/TestEnv.h"

#include <QMap>
#include <QSqlQuery>

using namespace vx;
using namespace vx::procedures;

namespace {

// The parse result is dereferenced unchecked, so pass only literals that parseInvariant accepts,
// with a point as the decimal mark.
Currency money(const char *text)
{
    return *Currency::parseInvariant(QString::fromLatin1(text));
}

// The shop a new database gets before its first sale: a company, a product
// registered after it, a customer, a salesperson, a payment type and a
// 30/60-day term; then ten units of the product come in.
void prepareShop(Session &s, const Clock &clock)
{
    {
        Transaction tx(s);
        // The company has to go in before the product: the product's insert trigger writes one
        // balance row for each company it finds, and the stock entry below posts to that row.
        s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, DEEMP, JURDIA, MULAPV, REPRESN) VALUES (1, 'LOJA', 0, 0, 'N')"));
        s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CUSTO, VALCMP) "
                                 "VALUES (10, 1, 'CANETA AZUL', 'UN', 25, 7.3, 6.9)"));
        s.command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, DIAVENCTO) VALUES (5, 1, 'CLIENTE', 0)"));
        s.command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (3, 1, 'LOJA')"));
        s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, TAXA_ADM, CODRED, ATIVOSN) VALUES "
                                 "(1, 'DINHEIRO', 0, 100, 'S')"));
        // Two rows under one term code, so a sale on term 7 falls due in two parts. This is where
        // the four receivables of two sales come from.
        s.command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC) VALUES (7, 30, 1), (7, 60, 2)"));
        tx.commit();
    }
    Transaction tx(s);
    // The entry runs in a second transaction, after the shop's rows are committed. Its ten units
    // are the whole stock: two sales of three leave 10 - 3 - 3 = 4.
    stpAjustaSaldoEst(s,
                      {{"emp", 1}, {"cditem", 10}, {"qtde", "10"}, {"tipo", "E"}, {"especie", "C"},
                       {"numdoc", "1"}, {"usu", "ADM"}, {"empitem", 1}},
                      clock);
    tx.commit();
}

// A counter sale of three units as the sale writers record it: header,
// item, requisition line with its stock movement, receivables.
int sell(Session &s, const Clock &clock)
{
    // One transaction spans the four steps and is committed only after the last, so header, item,
    // stock movement and receivables become visible together.
    Transaction tx(s);
    // The header goes first because it hands out the sale number that the three later calls carry.
    // The totals agree with the item line: 3 x 25.00 = 75.00.
    const int nrven = stpCabVenda(s,
                                  {{"cdemp_v", 1}, {"cdcli_v", 5}, {"cdfpg_v", 7}, {"restringe_v", "N"},
                                   {"cdven_v", 3}, {"status_v", "E"}, {"totpro_V", "75.00"}, {"totven_v", "75.00"},
                                   {"codusu_v", "ADM"}, {"cdtpg_v", 1}, {"empcli", 1}},
                                  clock);
    StpGravaItem(s, {{"nrven_iv", nrven}, {"cdemp_iv", 1}, {"cditem_iv", 10}, {"deitem_iv", "CANETA AZUL"},
                     {"qtdeSol_iv", "3"}, {"precven_iv", "25.00"}, {"precpra_iv", "25.00"}, {"Status_iv", "E"},
                     {"cdven_iv", 3}, {"empitem", 1}, {"empven", 1}, {"custo_iv", "7.30"}, {"MP", "N"}});
    // This step takes the three units out of stock. The quantity has to match the item line above,
    // or the balance checked after two sales is no longer 4.
    Stp_insitsrqv(s, {{"cdemp", 1}, {"nrven_V", nrven}, {"cditem", 10}, {"qtde", "3"}, {"status_v", "E"},
                      {"restringe_v", "N"}, {"empitem", 1}, {"empven", 1}},
                  clock);
    // Term 7 is passed again here and splits the sale: one title number, two rows in T_REC.
    stp_insTitPorVend(s, {{"cdemp", 1}, {"nrven", nrven}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", 1}, {"cdfpg", 7},
                          {"PORTADOR", 1}, {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA"}});
    tx.commit();
    return nrven;
}

// What the first sales on a database the program made must find.
void expectTwoWholeSales(Session &s)
{
    const test::FixedClock clock(QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    prepareShop(s, clock);
    // The numbers are checked exactly, so numbering must start at 1. On a database that already
    // holds a sale these two lines fail.
    EXPECT_EQ(sell(s, clock), 1);
    EXPECT_EQ(sell(s, clock), 2);

    EXPECT_EQ(Currency::fromVariant(s.scalar(QStringLiteral(
                  "SELECT SALDO FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 10 AND EMPITEM = 1"))),
              money("4"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 10")).toInt(), 1)
        << "the product's zero balance comes from its trigger, and the postings find it";
    // The product's trigger writes the balance with DTALTSLD null, so a value here shows that the
    // later postings were stamped as changes.
    EXPECT_FALSE(s.scalar(QStringLiteral("SELECT DTALTSLD FROM T_SALDOIT WHERE CDITEM = 10")).isNull());
    // The kind 'V' leaves out the opening stock entry, which was posted with kind 'C'; one
    // movement per sale remains.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'")).toInt(), 2);
    // Each sale has one title number and two parts, so two distinct numbers stand over four rows.
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(DISTINCT NRTIT) FROM T_REC")).toInt(), 2);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_REC")).toInt(), 4);
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT TiraZerosAEsq('000123')")).toString(), QStringLiteral("123"));
    // A sale number written twice is refused by the database itself.
    EXPECT_THROW(s.command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V) VALUES (1, 1)")), DbError);
}

// Fixture for the tests that run on either engine. It adds the login route and an index lookup to
// the database and session that DbTest supplies.
class SchemaRouteTest : public test::DbTest
{
protected:
    // The connection settings that login() put in place are forgotten first, and then the base
    // fixture tears down its database. The embedded test makes the same call at both its ends.
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    // The login's first connect on the main data module, as the main form
    // makes it.
    void login()
    {
        // The order matters: the connection file must point at the test's database before a TDM
        // connects, and the connection is authorised before Conexao asks for it. The module is
        // local, so each call is a fresh first connect, and the schema work under test happens
        // within it.
        test::ApontarArquivoDeConexao(info());
        TDM dm;
        dm.AutorizarConexaoPorLogin();
        dm.Conexao();
        dm.Desconectar();
    }
    bool indexExists(const QString &name)
    {
        // PostgreSQL folds unquoted names to lower case, so only the searched name needs lowering
        // there; SQLite keeps the case as written, so both sides are lowered. The current_schema()
        // condition keeps an index of the same name in another schema from counting.
        const QString sql = isPostgres()
            ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = lower(?)")
            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)");
        return db().scalar(sql, {name}).toInt() > 0;
    }
    // A member, so it is in force for the whole test, TearDown included. The embedded test, which
    // has no fixture, holds one as a local.
    test::ScopedHome m_home;
};

// The plain case: a single login is the only schema step before the sales, so every table, key,
// trigger and function they use must come from it.
TEST_P(SchemaRouteTest, EmptyDatabaseTakesASaleAfterTheFirstLogin)
{
    login();
    expectTwoWholeSales(db());
}

TEST_P(SchemaRouteTest, DatabaseMadeWithoutTheSaleObjectsGetsThemOnTheNextLogin)
{
    // What the program used to leave behind: the tables at the current
    // version, without counters, balance triggers, function and keys, and
    // the balance key in its former order.
    login();
    Session &s = db();
    // The names come from the schema's own list, and the check after the second login walks the
    // same list, so an index added there is covered here without a change.
    for (const IndiceDoEsquema &i : EsquemaBase::Indices())
        s.command(QStringLiteral("DROP INDEX %1").arg(i.nome));
    s.command(QStringLiteral("DROP TABLE T_CONTADOR"));
    // The engines differ in what there is to drop. PostgreSQL has one balance trigger for insert
    // and update, and identifies the function by its argument types. A SQLite trigger serves a
    // single event, hence two of them, and SQLite stores no functions in the database.
    if (isPostgres()) {
        s.command(QStringLiteral("DROP TRIGGER TG_INSERT_ITENS ON T_ITENS"));
        s.command(QStringLiteral("DROP TRIGGER tgsaldoit ON T_SALDOIT"));
        s.command(QStringLiteral("DROP FUNCTION TiraZerosAEsq(VARCHAR)"));
    } else {
        for (const char *trigger : {"TG_INSERT_ITENS", "tgsaldoit", "tgsaldoit_upd"})
            s.command(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger)));
    }
    // Indexes the schema replaced or gave up, as older databases have them.
    const struct
    {
        // The definition is run before the login and the name is looked up after it. Both must
        // spell the same index, or the check that it is gone passes without testing anything.
        const char *name;
        const char *definition;
    } replaced[] = {
        {"UQ_T_SALDOIT_EMP_ITEM", "CREATE UNIQUE INDEX UQ_T_SALDOIT_EMP_ITEM ON T_SALDOIT (CDEMP, CDITEM, EMPITEM)"},
        {"IX_t_vendas_nrven_cdemp", "CREATE INDEX IX_t_vendas_nrven_cdemp ON T_VENDAS (nrven_v, cdemp_v)"},
        {"IX_T_ITENS_CDITEM_DEITEM", "CREATE INDEX IX_T_ITENS_CDITEM_DEITEM ON T_ITENS (CDITEM, DEITEM)"},
        {"IX_T_VENDAS_EMP_EMISSAO", "CREATE INDEX IX_T_VENDAS_EMP_EMISSAO ON T_VENDAS (CDEMP_V, EMISVEN_V)"},
        {"UQ_T_VENDAS_ID_VENDA_TERMINAL",
         "CREATE UNIQUE INDEX UQ_T_VENDAS_ID_VENDA_TERMINAL ON T_VENDAS (ID_VENDA_TERMINAL)"},
        {"IX_T_VENDAS_EFETIVACAO", "CREATE INDEX IX_T_VENDAS_EFETIVACAO ON T_VENDAS (DTEFETIV, CDEMP_V)"},
        {"IX_T_VENDAS_ENTREGA", "CREATE INDEX IX_T_VENDAS_ENTREGA ON T_VENDAS (PRZENT_V, CDEMP_V)"},
        {"IX_T_MOVEST_ITEM_NRLAN", "CREATE INDEX IX_T_MOVEST_ITEM_NRLAN ON T_MOVEST (CDITEM, EMPITEM, NRLAN)"},
    };
    // These are plain CREATE INDEX statements, which fail on a name already taken. The first login
    // must therefore not have left an index under any of these names.
    for (const auto &r : replaced)
        s.command(QString::fromLatin1(r.definition));

    login();
    for (const IndiceDoEsquema &i : EsquemaBase::Indices())
        EXPECT_TRUE(indexExists(i.nome)) << i.nome.toStdString();
    // The login has to remove as well as add: an index under one of the former names must not stay
    // beside its successor.
    for (const auto &r : replaced)
        EXPECT_FALSE(indexExists(QString::fromLatin1(r.name))) << r.name;
    // Nothing has been sold yet in this test, so the rebuilt counter must again give 1 and 2. The
    // session is the one opened before the second login.
    expectTwoWholeSales(s);
}

// A database made at this version by a program that did not have some
// tables yet gets them, empty and with their columns, at the next login.
TEST_P(SchemaRouteTest, TablesTheSchemaGainedSinceComeAtTheNextLogin)
{
    login();
    Session &s = db();
    const QStringList novas{QStringLiteral("T_GRUC"), QStringLiteral("T_SUBDEP"), QStringLiteral("T_HISTPAD")};
    for (const QString &t : novas)
        s.command(QStringLiteral("DROP TABLE %1").arg(t));
    // Makes sure the drop took effect; otherwise the checks after the login would pass on the old
    // tables.
    ASSERT_FALSE(EsquemaBase::tabelaExiste(s, QStringLiteral("T_GRUC")));
    login();
    for (const QString &t : novas) {
        EXPECT_TRUE(EsquemaBase::tabelaExiste(s, t)) << t.toStdString();
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0);
    }
    // Naming the column shows that the table came back with its definition. The row also serves
    // the third login, which must find the table present and keep its content.
    s.command(QStringLiteral("INSERT INTO T_HISTPAD (HISTORICO) VALUES ('PAGAMENTO')"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT HISTORICO FROM T_HISTPAD")).toString(), QStringLiteral("PAGAMENTO"));
    login();
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_HISTPAD")).toInt(), 1) << "an existing table is left as it is";
}

// A table a database already has, whose definition gained columns since,
// gets them at the next login, its rows kept.
TEST_P(SchemaRouteTest, ColumnsATableGainedSinceComeAtTheNextLogin)
{
    login();
    Session &s = db();
    // This row is there to be kept: it is counted after the login, which would find none if the
    // table had been made anew instead of extended.
    s.command(QStringLiteral("INSERT INTO T_LVSAI (CDEMP, SERIE) VALUES (1, '1')"));
    for (const char *c : {"CFOP", "REF", "VCONT"})
        s.command(QStringLiteral("ALTER TABLE T_LVSAI DROP COLUMN %1").arg(QString::fromLatin1(c)));
    // The column list holds lower-case names, though the columns were dropped in upper case. A
    // search for 'CFOP' would find nothing either way and prove nothing.
    ASSERT_FALSE(EsquemaBase::colunasDoBanco(s, QStringLiteral("T_LVSAI")).contains(QStringLiteral("cfop")));
    for (const char *c : {"sldloc", "ususolic"})
        s.command(QStringLiteral("ALTER TABLE t_itreserv DROP COLUMN %1").arg(QString::fromLatin1(c)));
    login();
    const QStringList reservas = EsquemaBase::colunasDoBanco(s, QStringLiteral("t_itreserv"));
    for (const char *c : {"sldloc", "ususolic"})
        EXPECT_TRUE(reservas.contains(QString::fromLatin1(c))) << c;
    const QStringList colunas = EsquemaBase::colunasDoBanco(s, QStringLiteral("T_LVSAI"));
    for (const char *c : {"cfop", "ref", "vcont"})
        EXPECT_TRUE(colunas.contains(QString::fromLatin1(c))) << c;
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_LVSAI WHERE SERIE = '1'")).toInt(), 1);
    // Writes to two of the returned columns. PostgreSQL refuses the statement if a column came
    // back with a type that cannot take such a value, which a check by name would miss.
    s.command(QStringLiteral("UPDATE T_LVSAI SET CFOP = '5102', VCONT = 10.5"));
}

// A database made before the online platform client: its company and product
// columns and the catalogue's stamping triggers come at the next login.
TEST_P(SchemaRouteTest, ThePlatformColumnsAndTriggersComeAtTheNextLogin)
{
    login();
    Session &s = db();
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA')"));
    for (const char *c : {"ZEVOTENANT", "ZEVOULTSYNCSALDO"})
        s.command(QStringLiteral("ALTER TABLE T_EMP DROP COLUMN %1").arg(QString::fromLatin1(c)));
    s.command(QStringLiteral("ALTER TABLE T_ITENS DROP COLUMN ZEVOLOCFOTITEMORIGEM"));
    // Removing a trigger may take more than one statement, depending on the engine, so
    // RemoverGatilho gives a list and each entry is run in turn.
    for (const QString &sql : RemoverGatilho(QStringLiteral("TRG_T_ITPROMO_SYNC_UPDATEDAT"), QStringLiteral("T_ITPROMO"),
                                             dialect()))
        s.command(sql);
    login();
    EXPECT_TRUE(EsquemaBase::colunasDoBanco(s, QStringLiteral("T_EMP")).contains(QStringLiteral("zevotenant")));
    EXPECT_TRUE(EsquemaBase::colunasDoBanco(s, QStringLiteral("T_EMP")).contains(QStringLiteral("zevoultsyncsaldo")));
    EXPECT_TRUE(
        EsquemaBase::colunasDoBanco(s, QStringLiteral("T_ITENS")).contains(QStringLiteral("zevolocfotitemorigem")));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT DEEMP FROM T_EMP WHERE CDEMP = 1")).toString(), QStringLiteral("LOJA"));
    // The trigger is back: an update stamps the row.
    s.command(QStringLiteral("INSERT INTO T_ITPROMO (CDITEM, EMPITEM, UPDATEDAT) VALUES (1, 1, '2001-01-01 00:00:00')"));
    // The update does not name UPDATEDAT, so a year above 2001 can only come from a trigger.
    s.command(QStringLiteral("UPDATE T_ITPROMO SET PRECO = 2 WHERE CDITEM = 1"));
    EXPECT_GT(s.scalar(QStringLiteral("SELECT UPDATEDAT FROM T_ITPROMO WHERE CDITEM = 1")).toDateTime().date().year(),
              2001);
}

// Gives a stamp as text cut to the minute, with "null" for a missing one, so that null, a fixed
// time and "now" can be compared in one table of strings. The parameter sql does not get in the
// way of sql::dateTime, because a name before :: is looked up only among namespaces and types.
QString carimbo(Session &s, const QString &sql)
{
    const QVariant v = s.scalar(sql);
    return v.isNull() ? QStringLiteral("null") : sql::dateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A database made before the catalogue tables had change times gets them at
// its next login, filled for the rows it has from the best time each row
// keeps, without marking those rows as changed now; rows written later are
// stamped on both engines.
TEST_P(SchemaRouteTest, OlderCatalogueRowsGetTheirChangeTimesAtTheNextLogin)
{
    login();
    Session &s = db();
    // Two products for the two outcomes: the first has a photo and a change time to take over, the
    // second has neither.
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, LOCFOTITEM, UPDATEDAT) VALUES (1, 1, "
                             "'COM FOTO', 'f.jpg', '2019-05-06 07:08:00'), (2, 1, 'SEM FOTO', NULL, NULL)"));
    s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO, DTALTSLD, UPDATEDAT) VALUES "
                             "(1, 1, 1, 5, '2020-02-03 04:05:00', '2021-01-01 10:00:00'), "
                             "(1, 2, 1, 5, NULL, '2021-06-01 10:00:00')"));
    s.command(QStringLiteral("INSERT INTO T_ITPROMO (CDITEM, EMPITEM, DATA_PROMO) VALUES (1, 1, '2022-03-04 00:00:00'), "
                             "(2, 1, NULL)"));
    // What the older database lacks. T_ITPROMO loses both times, while T_SALDOIT loses only
    // CREATEDAT and keeps UPDATEDAT, which the login must then leave untouched.
    const QList<std::pair<QString, QString>> tirar = {
        {QStringLiteral("T_SALDOIT"), QStringLiteral("CREATEDAT")},
        {QStringLiteral("T_ITPROMO"), QStringLiteral("CREATEDAT")},
        {QStringLiteral("T_ITPROMO"), QStringLiteral("UPDATEDAT")},
        {QStringLiteral("T_ITENS"), QStringLiteral("ZEVOLOCFOTITEMALTEM")},
        {QStringLiteral("T_ITENS"), QStringLiteral("ZEVOLOCFOTITEMORIGEM")},
    };
    // The triggers go before the columns, since SQLite refuses to drop a column that a trigger
    // still uses. The table names are compared without regard to case, so the spelling in the
    // trigger list does not matter.
    for (const GatilhoDeCarimbo &g : GatilhosDeCarimbo())
        for (const QString &t : {QStringLiteral("T_SALDOIT"), QStringLiteral("T_ITPROMO")})
            if (g.tabela.compare(t, Qt::CaseInsensitive) == 0)
                for (const QString &sql : RemoverGatilho(g.nome, g.tabela, dialect()))
                    s.command(sql);
    // The balance's own trigger stamps its change time at every write; the
    // times an older database kept are set with it off.
    for (const char *g : {"tgsaldoit", "tgsaldoit_upd"})
        for (const QString &sql : RemoverGatilho(QString::fromLatin1(g), QStringLiteral("T_SALDOIT"), dialect()))
            s.command(sql);
    // The inserts above ran with the balance trigger on, so the times they gave may have been
    // stamped over. They are written again here, now that nothing changes them.
    s.command(QStringLiteral("UPDATE T_SALDOIT SET DTALTSLD = '2020-02-03 04:05:00', UPDATEDAT = '2021-01-01 10:00:00' "
                             "WHERE CDITEM = 1"));
    s.command(QStringLiteral("UPDATE T_SALDOIT SET DTALTSLD = NULL, UPDATEDAT = '2021-06-01 10:00:00' WHERE CDITEM = 2"));
    for (const auto &[tabela, coluna] : tirar)
        s.command(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, coluna));
    // Taken before the login, because the login does the filling. The two minutes of slack allow
    // for a database clock a little behind this one and for stamps cut to whole seconds.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-120);
    login();
    for (const auto &[tabela, coluna] : tirar)
        EXPECT_TRUE(EsquemaBase::colunasDoBanco(s, tabela).contains(coluna.toLower())) << qPrintable(tabela + coluna);

    const QString agora = QStringLiteral("now");
    // Turns any time at or after antes into "now" and leaves the rest to carimbo, which reads the
    // value again. A stamp made by the login gives "now", 2019-05-06 07:08:00 gives "2019-05-06
    // 07:08", and a null gives "null".
    auto recente = [&](const QString &sql) {
        const QVariant v = s.scalar(sql);
        return !v.isNull() && sql::dateTime(v) >= antes ? agora : carimbo(s, sql);
    };
    struct Caso
    {
        const char *consulta;
        QString esperado;
    };
    // Balance 2 shows which source counts: it has a stamp of 2021-06-01 but no change time, and
    // its CREATEDAT is still filled with now and not with that stamp.
    const QList<Caso> casos = {
        // The balance's own change time, else now; its stamp kept as it was.
        {"SELECT CREATEDAT FROM T_SALDOIT WHERE CDITEM = 1", QStringLiteral("2020-02-03 04:05")},
        {"SELECT UPDATEDAT FROM T_SALDOIT WHERE CDITEM = 1", QStringLiteral("2021-01-01 10:00")},
        {"SELECT CREATEDAT FROM T_SALDOIT WHERE CDITEM = 2", agora},
        {"SELECT UPDATEDAT FROM T_SALDOIT WHERE CDITEM = 2", QStringLiteral("2021-06-01 10:00")},
        // The promotion's date, else now, for both.
        {"SELECT CREATEDAT FROM T_ITPROMO WHERE CDITEM = 1", QStringLiteral("2022-03-04 00:00")},
        {"SELECT UPDATEDAT FROM T_ITPROMO WHERE CDITEM = 1", QStringLiteral("2022-03-04 00:00")},
        {"SELECT CREATEDAT FROM T_ITPROMO WHERE CDITEM = 2", agora},
        {"SELECT UPDATEDAT FROM T_ITPROMO WHERE CDITEM = 2", agora},
        // A photo is a local change of the product's last change; no photo,
        // nothing; the product itself is not marked as changed.
        {"SELECT ZEVOLOCFOTITEMALTEM FROM T_ITENS WHERE CDITEM = 1", QStringLiteral("2019-05-06 07:08")},
        {"SELECT ZEVOLOCFOTITEMALTEM FROM T_ITENS WHERE CDITEM = 2", QStringLiteral("null")},
        {"SELECT UPDATEDAT FROM T_ITENS WHERE CDITEM = 1", QStringLiteral("2019-05-06 07:08")},
    };
    // Compared as std::string so that a failure prints readable text, with the query beside it.
    for (const Caso &c : casos)
        EXPECT_EQ(recente(QString::fromLatin1(c.consulta)).toStdString(), c.esperado.toStdString()) << c.consulta;
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT ZEVOLOCFOTITEMORIGEM FROM T_ITENS WHERE CDITEM = 1")).toString(),
              QStringLiteral("LOCAL"));
    EXPECT_TRUE(s.scalar(QStringLiteral("SELECT ZEVOLOCFOTITEMORIGEM FROM T_ITENS WHERE CDITEM = 2")).isNull());

    // Rows written from now on: a new one is stamped, an update stamps.
    s.command(QStringLiteral("INSERT INTO T_ITPROMO (CDITEM, EMPITEM) VALUES (3, 1)"));
    s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 3, 1, 1)"));
    EXPECT_EQ(recente(QStringLiteral("SELECT CREATEDAT FROM T_ITPROMO WHERE CDITEM = 3")), agora);
    EXPECT_EQ(recente(QStringLiteral("SELECT UPDATEDAT FROM T_ITPROMO WHERE CDITEM = 3")), agora);
    EXPECT_EQ(recente(QStringLiteral("SELECT CREATEDAT FROM T_SALDOIT WHERE CDITEM = 3")), agora);
    // Both rows carried old stamps up to here, checked above, so "now" after these updates is the
    // work of the restored triggers. CREATEDAT must not move with them.
    s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 9 WHERE CDITEM = 1"));
    s.command(QStringLiteral("UPDATE T_ITPROMO SET PRECO = 2 WHERE CDITEM = 1"));
    EXPECT_EQ(recente(QStringLiteral("SELECT UPDATEDAT FROM T_SALDOIT WHERE CDITEM = 1")), agora);
    EXPECT_EQ(recente(QStringLiteral("SELECT UPDATEDAT FROM T_ITPROMO WHERE CDITEM = 1")), agora);
    EXPECT_EQ(carimbo(s, QStringLiteral("SELECT CREATEDAT FROM T_SALDOIT WHERE CDITEM = 1")),
              QStringLiteral("2020-02-03 04:05"));
}

// The cash book's day sums as the opening balances read them: per day,
// carrier and status, the rows that sum to nothing left out.
QMap<QString, QString> somasDoDia(Session &s)
{
    // The key is "day carrier status company user". A missing carrier or company appears as 0, and
    // a missing user leaves the key ending in a blank, as in "2026-03-03 00:00 0 C 0 ". The
    // expected maps must keep that blank.
    QMap<QString, QString> out;
    // Summing by the full key makes the result independent of how many rows the table uses to hold
    // one sum, and no map key can then occur twice.
    QSqlQuery q = s.exec(QStringLiteral("SELECT DIA, CODPOR, STATUS, CDEMP, CODUSU, SUM(VALOR) FROM T_FLUXOCX_DIA "
                                        "GROUP BY DIA, CODPOR, STATUS, CDEMP, CODUSU"));
    while (q.next()) {
        const Currency v = Currency::fromVariant(q.value(5));
        // An amount that moves away can leave a row summing to zero. When the debit of 3 turns to
        // credit, the D sum becomes 3 - 3 = 0, and the expected map has no D entry.
        if (v.isZero())
            continue;
        out.insert(QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(sql::dateTime(q.value(0)).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                            q.value(1).toString(), q.value(2).toString().trimmed(), q.value(3).toString(),
                            q.value(4).toString().trimmed()),
                   v.toInvariantString(2));
    }
    return out;
}

void lancar(Session &s, const char *values)
{
    // The text is spliced in as it stands: one or more bracketed rows in the column order named
    // here. Several rows go in as one statement, so the day sums must follow each row of it.
    s.command(QStringLiteral("INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, VALOR, STATUS, CODPOR) VALUES %1")
                  .arg(QString::fromLatin1(values)));
}

// Every way the program changes the book moves the day sums with it; a
// day's closing, which marks its entries, leaves them as they are.
TEST_P(SchemaRouteTest, TheCashBooksDaySumsFollowEveryChangeOfTheBook)
{
    login();
    Session &s = db();
    // Ana's credits on 2 March give 10.25 + 4.75 = 15.00, and her debit of 3 stays apart. One
    // entry has no company, user or carrier. The entry of 99 has no date and belongs to no day's
    // sum until it gets one. The amounts all differ, so the steps can pick an entry by its amount.
    lancar(s, "(1, 'ANA', '2026-03-02 09:15:00', 10.25, 'C', 900), (1, 'ANA', '2026-03-02 18:40:00', 4.75, 'C', 900), "
              "(1, 'ANA', '2026-03-02 11:00:00', 3, 'D', 900), (NULL, NULL, '2026-03-03 08:00:00', 7, 'C', NULL), "
              "(1, 'ANA', NULL, 99, 'C', 900)");
    // One change to the book and the complete sums expected after it. A null sql means that there
    // is nothing to run, only the state after the inserts to check.
    struct Passo
    {
        const char *nome;
        const char *sql;
        QMap<QString, QString> esperado;
    };
    // The steps build on each other and cannot be reordered. On 2 March the credits go 15.00, then
    // 17.00 when 10.25 becomes 12.25, then 12.25 when 4.75 moves to the next day, then 15.25 when
    // the debit of 3 turns to credit. On 3 March the dated entry makes 4.75 + 99 = 103.75, and the
    // 7 moves from carrier 0, company 0 to carrier 341, company 2.
    const QList<Passo> passos = {
        {"inserted", nullptr,
         {{"2026-03-02 00:00 900 C 1 ANA", "15.00"}, {"2026-03-02 00:00 900 D 1 ANA", "3.00"},
          {"2026-03-03 00:00 0 C 0 ", "7.00"}}},
        {"an amount changed", "UPDATE T_FLUXOCX SET VALOR = 12.25 WHERE VALOR = 10.25",
         {{"2026-03-02 00:00 900 C 1 ANA", "17.00"}, {"2026-03-02 00:00 900 D 1 ANA", "3.00"},
          {"2026-03-03 00:00 0 C 0 ", "7.00"}}},
        {"moved to another day", "UPDATE T_FLUXOCX SET DATALAN = '2026-03-03 10:00:00' WHERE VALOR = 4.75",
         {{"2026-03-02 00:00 900 C 1 ANA", "12.25"}, {"2026-03-02 00:00 900 D 1 ANA", "3.00"},
          {"2026-03-03 00:00 900 C 1 ANA", "4.75"}, {"2026-03-03 00:00 0 C 0 ", "7.00"}}},
        {"status turned", "UPDATE T_FLUXOCX SET STATUS = 'C' WHERE STATUS = 'D'",
         {{"2026-03-02 00:00 900 C 1 ANA", "15.25"}, {"2026-03-03 00:00 900 C 1 ANA", "4.75"},
          {"2026-03-03 00:00 0 C 0 ", "7.00"}}},
        {"a dateless entry dated", "UPDATE T_FLUXOCX SET DATALAN = '2026-03-03 12:00:00' WHERE DATALAN IS NULL",
         {{"2026-03-02 00:00 900 C 1 ANA", "15.25"}, {"2026-03-03 00:00 900 C 1 ANA", "103.75"},
          {"2026-03-03 00:00 0 C 0 ", "7.00"}}},
        {"carrier given", "UPDATE T_FLUXOCX SET CODPOR = 341, CDEMP = 2 WHERE CODPOR IS NULL",
         {{"2026-03-02 00:00 900 C 1 ANA", "15.25"}, {"2026-03-03 00:00 900 C 1 ANA", "103.75"},
          {"2026-03-03 00:00 341 C 2 ", "7.00"}}},
        {"day closed", "UPDATE T_FLUXOCX SET FECHAMOV = 'S'",
         {{"2026-03-02 00:00 900 C 1 ANA", "15.25"}, {"2026-03-03 00:00 900 C 1 ANA", "103.75"},
          {"2026-03-03 00:00 341 C 2 ", "7.00"}}},
        {"deleted", "DELETE FROM T_FLUXOCX WHERE VALOR IN (99, 12.25)",
         {{"2026-03-02 00:00 900 C 1 ANA", "3.00"}, {"2026-03-03 00:00 900 C 1 ANA", "4.75"},
          {"2026-03-03 00:00 341 C 2 ", "7.00"}}},
    };
    // The last step takes both entries out of their days: 15.25 - 12.25 = 3.00 and 103.75 - 99 =
    // 4.75. Whole maps are compared, so a sum left behind under an old key fails just as a wrong
    // amount does.
    for (const Passo &p : passos) {
        if (p.sql)
            s.command(QString::fromLatin1(p.sql));
        EXPECT_EQ(somasDoDia(s), p.esperado) << p.nome;
    }
    // Counted on the table itself, not through somasDoDia, so rows that sum to zero are included.
    const int linhas = s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_FLUXOCX_DIA")).toInt();
    login();
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_FLUXOCX_DIA")).toInt(), linhas)
        << "the next login neither adds the book again nor loses its sums";
}

// A book written before the day sums existed gets them at the next login,
// and the sums go on from there.
TEST_P(SchemaRouteTest, ABookWrittenBeforeTheDaySumsGetsThemAtTheNextLogin)
{
    login();
    Session &s = db();
    // The triggers go before the table they write to; with them on, the inserts into the book
    // below would have no day table to post to. PostgreSQL has one trigger for all changes, SQLite
    // one for each kind.
    if (isPostgres())
        s.command(QStringLiteral("DROP TRIGGER TG_FLUXOCX_DIA ON T_FLUXOCX"));
    else
        for (const char *t : {"TG_FLUXOCX_DIA_INS", "TG_FLUXOCX_DIA_UPD", "TG_FLUXOCX_DIA_DEL"})
            s.command(QStringLiteral("DROP TRIGGER %1").arg(QString::fromLatin1(t)));
    s.command(QStringLiteral("DROP TABLE T_FLUXOCX_DIA"));
    lancar(s, "(1, 'ANA', '2026-03-02 09:15:00', 10.25, 'C', 900), (1, 'ANA', '2026-03-02 18:40:00', 4.75, 'C', 900), "
              "(1, 'ANA', '2026-03-03 11:00:00', 3, 'D', 900)");
    login();
    const QMap<QString, QString> antes{{"2026-03-02 00:00 900 C 1 ANA", "15.00"},
                                       {"2026-03-03 00:00 900 D 1 ANA", "3.00"}};
    EXPECT_EQ(somasDoDia(s), antes);
    // The login filled the sum for 2 March from the book, 10.25 + 4.75 = 15.00. One more unit
    // giving 16.00 shows that the triggers are back and carry on from that sum.
    lancar(s, "(1, 'ANA', '2026-03-02 20:00:00', 1, 'C', 900)");
    EXPECT_EQ(somasDoDia(s).value(QStringLiteral("2026-03-02 00:00 900 C 1 ANA")), QStringLiteral("16.00"));
}

// A null DTALTSLD marks a balance that only the product's trigger has written. A statement made on
// T_SALDOIT itself, update or insert, sets it, and only for the rows it touches.
TEST_P(SchemaRouteTest, BalancesOfANewProductCarryNoChangeUntilAStatementOfTheirOwn)
{
    login();
    Session &s = db();
    // Both companies exist before the product, so its trigger writes two balances, one for each.
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA'), (2, 'DEPOSITO')"));
    s.command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM) VALUES (10, 1, 'CANETA AZUL')"));
    EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 10 AND DTALTSLD IS NULL AND "
                                      "UPDATEDAT IS NOT NULL")).toInt(), 2)
        << "written by the product's trigger, not changed yet";
    s.command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 10 AND CDEMP = 2"));
    EXPECT_FALSE(s.scalar(QStringLiteral("SELECT DTALTSLD FROM T_SALDOIT WHERE CDITEM = 10 AND CDEMP = 2")).isNull());
    EXPECT_TRUE(s.scalar(QStringLiteral("SELECT DTALTSLD FROM T_SALDOIT WHERE CDITEM = 10 AND CDEMP = 1")).isNull());
    // The product's trigger already wrote company 1's balance with EMPITEM 1. EMPITEM 2 makes this
    // a different key, so the insert does not run into the unique index.
    s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 10, 2, 3)"));
    EXPECT_FALSE(s.scalar(QStringLiteral("SELECT DTALTSLD FROM T_SALDOIT WHERE CDITEM = 10 AND EMPITEM = 2")).isNull())
        << "a balance a statement writes is stamped at once";
}

// Whatever stamps an update gives a balance row, a statement from outside
// any trigger leaves it stamped now (on SQLite both stamps, as one moment);
// a database whose balance triggers were made in their earlier form gets
// the current one at the next login, with the same result.
TEST_P(SchemaRouteTest, AnUpdatedBalanceIsStampedNowWhateverStampsTheStatementGives)
{
    login();
    Session &s = db();
    if (!isPostgres()) {
        // The earlier form, which read the clock twice for a row that carries
        // both stamps.
        const QString antes = QStringLiteral(" WHEN NOT EXISTS (SELECT 1 FROM vx_gatilho_aninhado) AND (NEW.DTALTSLD IS "
                                             "NOT %1 OR NEW.UPDATEDAT IS NOT %1) BEGIN UPDATE T_SALDOIT SET DTALTSLD = %1, "
                                             "UPDATEDAT = %1 WHERE CDSALDOIT = NEW.CDSALDOIT AND CDEMP = NEW.CDEMP; END")
                                  .arg(dialect().now());
        // Both triggers are replaced with the earlier body, so the next login finds the right
        // names with an outdated text. Finding them by name alone would not be enough to bring
        // them up to date.
        s.command(QStringLiteral("DROP TRIGGER tgsaldoit"));
        s.command(QStringLiteral("DROP TRIGGER tgsaldoit_upd"));
        s.command(QStringLiteral("CREATE TRIGGER tgsaldoit AFTER INSERT ON T_SALDOIT") + antes);
        s.command(QStringLiteral("CREATE TRIGGER tgsaldoit_upd AFTER UPDATE ON T_SALDOIT") + antes);
        login();
        // The clock expression stands four times in the earlier text, twice in the condition and
        // twice in the stamp, against three in the current one, so the count tells them apart.
        // SQLite keeps a trigger's text as written, and the name is matched with its exact case.
        for (const char *g : {"tgsaldoit", "tgsaldoit_upd"}) {
            const QString sql =
                s.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"), {g}).toString();
            EXPECT_TRUE(sql.contains(QStringLiteral("NEW.DTALTSLD IS NOT NEW.UPDATEDAT"))) << sql.toStdString();
            EXPECT_EQ(sql.count(dialect().now()), 3) << "one reading in the condition, two in the stamp";
        }
    }
    s.command(QStringLiteral("INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'LOJA')"));
    // This is an SQL expression, not a time: each statement it is spliced into reads the database
    // clock anew. The old time is a quoted literal, so either one, or NULL, can stand in the same
    // place.
    const QString agora = dialect().now();
    const QString velho = QStringLiteral("'2001-01-01 00:00:00'");
    const struct
    {
        const char *caso;
        QString dtaltsld, updatedat; // what the statement gives; empty: not named
    } casos[] = {
        {"both now", agora, agora},
        {"the change time old", agora, velho},
        {"the balance stamp old", velho, agora},
        {"both old", velho, velho},
        {"no balance stamp", QStringLiteral("NULL"), agora},
        {"no change time", agora, QStringLiteral("NULL")},
        {"neither", QStringLiteral("NULL"), QStringLiteral("NULL")},
        {"none named", {}, {}},
    };
    // A null becomes an invalid QDateTime, which the isValid() check below turns into a failure
    // instead of a comparison with nothing.
    const auto momento = [&s](const QString &sql) {
        const QVariant v = s.scalar(sql);
        return v.isNull() ? QDateTime() : sql::dateTime(v);
    };
    // Raised before use, so the eight cases write to items 101 to 108 and each has a row of its
    // own.
    int item = 100;
    for (const auto &c : casos) {
        ++item;
        s.command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO, DTALTSLD, UPDATEDAT) VALUES "
                                 "(1, ?, 1, 0, %1, %1)")
                      .arg(velho),
                  {item});
        // Both limits come from the database with the same expression the stamps use, so clock and
        // precision agree. They are inclusive because the update may fall in the same tick as
        // either reading.
        const QDateTime antes = momento(QStringLiteral("SELECT %1").arg(agora));
        QString sets = QStringLiteral("SALDO = 1");
        // Only dtaltsld is looked at, so a case must give both stamps or neither. The two texts go
        // in through one arg call, which replaces both markers in a single pass, so a percent sign
        // inside the first is not taken for a marker.
        if (!c.dtaltsld.isEmpty())
            sets += QStringLiteral(", DTALTSLD = %1, UPDATEDAT = %2").arg(c.dtaltsld, c.updatedat);
        s.command(QStringLiteral("UPDATE T_SALDOIT SET %1 WHERE CDITEM = ?").arg(sets), {item});
        const QDateTime depois = momento(QStringLiteral("SELECT %1").arg(agora));
        const QDateTime dtaltsld = momento(QStringLiteral("SELECT DTALTSLD FROM T_SALDOIT WHERE CDITEM = %1").arg(item));
        // Holds for every case, also where the statement itself gave an old time or NULL: the
        // stamp must lie between the two readings.
        EXPECT_TRUE(dtaltsld.isValid() && dtaltsld >= antes && dtaltsld <= depois) << c.caso;
        // PostgreSQL keeps a change time the statement assigns (the column
        // guard of its own trigger); SQLite's balance trigger stamps both.
        if (!isPostgres())
            EXPECT_EQ(momento(QStringLiteral("SELECT UPDATEDAT FROM T_SALDOIT WHERE CDITEM = %1").arg(item)), dtaltsld)
                << c.caso;
    }
}

VX_DB_TEST_SUITE(SchemaRouteTest);

// The route of a first start, with no connection file pointed anywhere and no TDM:
// GarantirBancoEmbutido makes the database, and a session opened by hand on its file must be able
// to sell.
TEST(EmbeddedSchemaRouteTest, FirstStartGivesADatabaseThatTakesASale)
{
    test::ScopedHome home;
    // Settings remembered from an earlier test in the same process must not decide which database
    // is used, so they are dropped before the embedded one is asked for.
    EsquecerConfiguracaoDeConexao();
    ASSERT_TRUE(GarantirBancoEmbutido());
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = QStringLiteral("SQLite");
    // The path must be the file just made. SQLite creates a missing file on opening, so another
    // name would give an empty database, and the first insert would fail for want of tables.
    info.Database = VendrixHome::file(QStringLiteral("vendrix.db"));
    Session s(info);
    s.open();
    expectTwoWholeSales(s);
    // The session lets go of the file while the home that holds it is still in place.
    s.close();
    EsquecerConfiguracaoDeConexao();
}

} // namespace
