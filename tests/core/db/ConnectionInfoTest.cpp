/*
 * Checks how connection settings are completed and turned into a Qt SQL driver, with no database
 * needed. The table of cases sends partly filled settings through AplicaPadroesDaConexao and
 * compares the fields that come out. The plain tests cover reading a driver from text, picking one
 * when the file names none, and the refusals for engines that cannot be used.
 */
#include "core/db/ConnectionInfo.h"
#include "core/util/Error.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct DefaultsCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char *name;
    const char16_t *driverText;
    const char16_t *server;
    const char16_t *port;
    TVendrixDbDriver driver;
    // Can differ from the driver value: mariadb gives tddMariaDB, yet its ID is MySQL.
    const char16_t *driverId;
    const char16_t *expectedServer;
    const char16_t *expectedPort;
    // The default login depends on the engine: webuser for SQL Server, root for MySQL and MariaDB,
    // postgres for PostgreSQL, and none for SQLite or an unknown driver.
    const char16_t *expectedUser;
};

class Defaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(Defaults, CompletesPerDriver)
{
    const DefaultsCase &c = GetParam();
    TVendrixDbConnectionInfo info = TVendrixDbConnectionInfo::Empty();
    // The driver goes in as free text and comes back normalised: " MySql ", with its blanks and
    // mixed case, ends as MySQL.
    info.DriverID = QString::fromUtf16(c.driverText);
    info.Server = QString::fromUtf16(c.server);
    info.Port = QString::fromUtf16(c.port);
    info.Database = QStringLiteral("Vendrix");
    AplicaPadroesDaConexao(info);
    EXPECT_EQ(info.Driver, c.driver);
    EXPECT_EQ(info.DriverID, QString::fromUtf16(c.driverId));
    EXPECT_EQ(info.Server, QString::fromUtf16(c.expectedServer));
    EXPECT_EQ(info.Port, QString::fromUtf16(c.expectedPort));
    EXPECT_EQ(info.UserName, QString::fromUtf16(c.expectedUser));
    EXPECT_EQ(info.Database, QStringLiteral("Vendrix"));
}

// A comma sets off the port even for an unknown driver, but a colon does so only for some engines:
// host:3307 becomes host and 3307 for MariaDB, while SQL Server keeps it whole and takes 1433. The
// last colon counts, so a:b:5433 gives a:b and 5433. A port given separately leaves the server
// text unsplit.
INSTANTIATE_TEST_SUITE_P(Cases, Defaults,
    ::testing::Values(
        DefaultsCase{"sqlserver_instance_comma_port", u"SQLSERVER", u"host\\inst,1433", u"", tddMSSQL, u"MSSQL",
                     u"host\\inst", u"1433", u"webuser"},
        DefaultsCase{"mssql_colon_not_split", u"MSSQL", u"host:3307", u"", tddMSSQL, u"MSSQL", u"host:3307", u"1433",
                     u"webuser"},
        DefaultsCase{"mariadb_colon_split", u"mariadb", u"host:3307", u"", tddMariaDB, u"MySQL", u"host", u"3307",
                     u"root"},
        DefaultsCase{"mysql_default_port", u" MySql ", u"db.local", u"", tddMySQL, u"MySQL", u"db.local", u"3306",
                     u"root"},
        DefaultsCase{"postgres_comma_port", u"postgres", u"10.0.0.5 , 6543", u"", tddPostgreSQL, u"PG", u"10.0.0.5",
                     u"6543", u"postgres"},
        DefaultsCase{"pg_last_colon", u"PG", u"a:b:5433", u"", tddPostgreSQL, u"PG", u"a:b", u"5433", u"postgres"},
        DefaultsCase{"port_given_keeps_server", u"POSTGRESQL", u"host,9999", u"5432", tddPostgreSQL, u"PG",
                     u"host,9999", u"5432", u"postgres"},
        DefaultsCase{"sqlite_clears_server_side", u"sqlite", u"host,1", u"77", tddSQLite, u"SQLite", u"", u"", u""},
        DefaultsCase{"unknown_left_alone", u"Oracle", u"host,1521", u"", tddUnknown, u"", u"host", u"1521", u""},
        DefaultsCase{"blank_driver_unknown", u"", u"", u"", tddUnknown, u"", u"", u"", u""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ConnectionInfo, DriverFromText)
{
    EXPECT_EQ(DriverDoTexto(QStringLiteral(" sqlserver ")), tddMSSQL);
    EXPECT_EQ(DriverDoTexto(QStringLiteral("Postgres")), tddPostgreSQL);
    EXPECT_EQ(DriverDoTexto(QStringLiteral("SQLite")), tddSQLite);
    EXPECT_EQ(DriverDoTexto(QStringLiteral("")), tddUnknown);
    EXPECT_EQ(DriverDoTexto(QStringLiteral("firebird")), tddUnknown);
}

TEST(ConnectionInfo, BlankDriverFollowsWhatTheFileNames)
{
    // A server name points to PostgreSQL, a database alone to an SQLite file, and with neither
    // there is nothing to choose from.
    EXPECT_EQ(DriverPadraoDaConfiguracao(QStringLiteral("servidor,5432"), QStringLiteral("vendrix")), tddPostgreSQL);
    EXPECT_EQ(DriverPadraoDaConfiguracao(QString(), QStringLiteral("/dados/vendrix.db")), tddSQLite);
    EXPECT_EQ(DriverPadraoDaConfiguracao(QString(), QString()), tddUnknown);
}

TEST(ConnectionInfo, EnginesNotCarriedAreRefusedWithAMessage)
{
    // These drivers are recognised from text and get their defaults, but are turned down when a Qt
    // driver is asked for.
    for (auto d : {tddMSSQL, tddMySQL, tddMariaDB}) {
        try {
            CriaDriverLink(d);
            FAIL() << "driver " << int(d) << " accepted";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("não é suportado"))) << e.message().toStdString();
        }
    }
    try {
        CriaDriverLink(tddUnknown);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Driver de banco nao suportado para esta operacao."));
    }
    EXPECT_EQ(CriaDriverLink(tddSQLite), QStringLiteral("QSQLITE"));
    EXPECT_EQ(CriaDriverLink(tddPostgreSQL), QStringLiteral("QPSQL"));
}

TEST(ConnectionInfo, ConfiguringWithoutAConnectionRaises)
{
    try {
        // The settings are blank as well, yet the error must be about the missing connection.
        ConfiguraFDConnection(TVendrixDbConnectionInfo::Empty(), nullptr);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A conexao FireDAC nao foi informada."));
    }
}

} // namespace
