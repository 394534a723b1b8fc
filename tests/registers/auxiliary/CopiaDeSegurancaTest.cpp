// Backup and restore on both engines: a restored database equals its
// backup; a damaged or foreign file is refused and changes nothing; the
// password never shows on a tool's command line.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/auxiliary/CopiaDeSeguranca.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestCluster.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Backs up a small sales table, changes it, and checks that a restore brings the old rows back or,
// when refused, leaves the changed ones alone. SetUp builds a private database for the engine
// under test and TearDown drops it. vendas and mudarAsVendas reopen the session before use,
// because a restore closes it. The tests compare the rows as text lines taken before and after.
// This distinctive password is the text searched for in what the external tools expose.
const QString Senha = u"s3nh@-que-nao-aparece"_s;

// A database of its own (not a schema in the shared one), so that the
// restore's check for other sessions sees only this test's.
class CopiaDeSegurancaTest : public ::testing::TestWithParam<DbParam>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Dialect::Engine::SQLite) {
            m_info.Driver = tddSQLite;
            m_info.DriverID = u"SQLite"_s;
            m_info.Database = m_dir.filePath(u"vendrix.db"_s);
        } else {
            m_admin = postgresAdminInfo();
            // Without a cluster the test is skipped, unless the environment variable demands
            // PostgreSQL; then the absence is a failure and cannot go unnoticed.
            if (m_admin.Server.isEmpty()) {
                if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_PG"))
                    FAIL() << "VENDRIX_TEST_REQUIRE_PG is set but no PostgreSQL test cluster was given";
                GTEST_SKIP() << "no PostgreSQL test cluster (run through scripts/test)";
            }
            // libpq applies PGOPTIONS to new connections and child processes inherit it, so it is
            // removed while this database is in use and put back in TearDown.
            m_pgoptions = qgetenv("PGOPTIONS");
            qunsetenv("PGOPTIONS");
            // Process number plus a random number keep parallel or repeated runs from meeting on
            // the same database name.
            m_banco = u"vxbk_%1_%2"_s.arg(QCoreApplication::applicationPid())
                          .arg(QRandomGenerator::global()->bounded(1u << 30));
            // A database name cannot be a bound value, so it goes into the text; it is built just
            // above from fixed letters and numbers.
            Session(m_admin).command(u"CREATE DATABASE %1"_s.arg(m_banco));
            m_info = m_admin;
            m_info.Database = m_banco;
            m_info.Password = Senha;
        }
        m_db = std::make_unique<Session>(m_info);
        AtualizarEstruturaDoBanco(*m_db);
        m_db->command(u"INSERT INTO T_VENDAS (NRVEN_V, CDCLI_V, TOTPRO_V) VALUES (1, 10, 25.5), (2, 11, 3)"_s);
    }
    void TearDown() override
    {
        // The test's own session has to go first, since its database is about to be dropped.
        m_db.reset();
        if (!m_banco.isEmpty()) {
            try {
                // FORCE ends sessions that a failed test may have left connected. An error here is
                // swallowed so that PGOPTIONS is still restored.
                Session(m_admin).command(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(m_banco));
            } catch (...) {
            }
            qputenv("PGOPTIONS", m_pgoptions);
        }
    }
    QStringList vendas()
    {
        // Needed after a restore, which leaves the session closed.
        m_db->open();
        QStringList l;
        QSqlQuery q = m_db->exec(u"SELECT NRVEN_V, CDCLI_V, TOTPRO_V FROM T_VENDAS ORDER BY NRVEN_V"_s);
        while (q.next())
            l << u"%1|%2|%3"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toDouble());
        return l;
    }
    // Changes one row and adds another, so a restore must both undo an update and remove a row to
    // match the backup.
    void mudarAsVendas()
    {
        m_db->open();
        m_db->command(u"UPDATE T_VENDAS SET TOTPRO_V = 99 WHERE NRVEN_V = 1"_s);
        m_db->command(u"INSERT INTO T_VENDAS (NRVEN_V, CDCLI_V, TOTPRO_V) VALUES (3, 12, 1)"_s);
    }
    QString arquivo(const char *nome) const { return m_dir.filePath(QString::fromLatin1(nome)); }
    bool sqlite() const { return GetParam() == Dialect::Engine::SQLite; }

    QTemporaryDir m_dir;
    TVendrixDbConnectionInfo m_admin, m_info;
    QString m_banco;
    QByteArray m_pgoptions;
    std::unique_ptr<Session> m_db;
};

TEST_P(CopiaDeSegurancaTest, ARestoredDatabaseEqualsItsBackup)
{
    CopiaDeSeguranca copia;
    QStringList linhasDeComando;
    // Called with the process number of a tool as it starts. Linux shows its arguments and
    // environment under /proc, with NUL between entries, turned into spaces here to make them
    // searchable.
    copia.AoIniciarProcesso([&](qint64 pid) {
        for (const char *parte : {"cmdline", "environ"}) {
            QFile f(u"/proc/%1/%2"_s.arg(pid).arg(QLatin1StringView(parte)));
            if (f.open(QIODevice::ReadOnly))
                linhasDeComando << QString::fromUtf8(f.readAll().replace('\0', ' '));
        }
    });
    // The folder "sub" does not exist yet, so the backup has to create it.
    const QString backup = arquivo("sub/loja.bak");
    const QStringList antes = vendas();
    copia.Backup(*m_db, backup);
    EXPECT_EQ(TipoDoArquivo(backup), sqlite() ? TipoDeCopia::SQLite : TipoDeCopia::PostgreSQL);
    // The .parcial name must not remain beside a finished backup.
    EXPECT_FALSE(QFile::exists(backup + u".parcial"_s));

    mudarAsVendas();
    // Proves that the data really differs; otherwise the comparison after the restore would pass
    // even if nothing had been restored.
    ASSERT_NE(vendas(), antes);
    copia.Restaurar(*m_db, backup);
    EXPECT_FALSE(m_db->isOpen()) << "the program ends after a restore";
    EXPECT_EQ(vendas(), antes);

    if (!sqlite()) {
        // With an empty list the loop below would check nothing and still pass.
        EXPECT_FALSE(linhasDeComando.isEmpty()) << "the tools' command lines were read";
        for (const QString &l : linhasDeComando) {
            EXPECT_FALSE(l.contains(Senha)) << l.toStdString();
            EXPECT_FALSE(l.contains(u"PGPASSWORD="_s)) << l.toStdString();
        }
    }
}

TEST_P(CopiaDeSegurancaTest, DamagedAndForeignFilesAreRefusedAndChangeNothing)
{
    CopiaDeSeguranca copia;
    const QString backup = arquivo("loja.bak");
    copia.Backup(*m_db, backup);
    mudarAsVendas();
    const QStringList mudadas = vendas();

    QFile inteiro(backup);
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    // The real backup's bytes are kept so that the truncated case starts like a good file and
    // breaks off halfway.
    const QByteArray bytes = inteiro.readAll();
    struct Caso
    {
        const char *nome;
        QByteArray conteudo;
    };
    // The second case has the other engine's opening bytes followed by zeros. The explicit lengths
    // matter: without them the byte array would end at the first NUL in the literal.
    const Caso casos[] = {
        {"truncated", bytes.left(bytes.size() / 2)},
        {"other engine", sqlite() ? QByteArray("PGDMP\x01\x0e\x00", 8) + QByteArray(4000, '\0')
                                  : QByteArray("SQLite format 3\0", 16) + QByteArray(4000, '\0')},
        {"not a backup", QByteArray("nome;valor\n1;2\n")},
    };
    for (const Caso &c : casos) {
        const QString ruim = arquivo(c.nome);
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.conteudo);
        // Closing writes the buffered bytes out before the restore opens the file.
        f.close();
        EXPECT_THROW(copia.Restaurar(*m_db, ruim), Error) << c.nome;
        // Compared with the changed rows, not the backed-up ones: a refused restore must leave the
        // current data as it was.
        EXPECT_EQ(vendas(), mudadas) << c.nome;
    }
    // A path of blanks is refused like a bad file.
    EXPECT_THROW(copia.Restaurar(*m_db, u"   "_s), Error);
    // SQLite's working copy beside the database must not survive the refusals.
    if (sqlite())
        EXPECT_FALSE(QFile::exists(m_info.Database + u".restaurando"_s));
}

TEST_P(CopiaDeSegurancaTest, APostgresRestoreWaitsForTheOtherSessions)
{
    if (sqlite())
        GTEST_SKIP() << "SQLite has no server sessions to count";
    CopiaDeSeguranca copia;
    const QString backup = arquivo("loja.bak");
    copia.Backup(*m_db, backup);
    mudarAsVendas();
    const QStringList mudadas = vendas();
    {
        // A second connection to the same database, open for the whole attempt; leaving the block
        // closes it.
        Session outra(m_info);
        outra.open();
        try {
            copia.Restaurar(*m_db, backup);
            ADD_FAILURE() << "restored with another session connected";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(u"outra(s) conexão(ões)"_s)) << e.message().toStdString();
        }
        EXPECT_EQ(vendas(), mudadas);
    }
    // The server lets a closed connection's backend go a moment later; the
    // limit only guards a hang.
    const auto outras = [&] {
        // Leaves out this session itself and the server's background processes, so what remains
        // are other clients, such as the connection just closed.
        return m_db->scalar(u"SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                            "AND pid <> pg_backend_pid() AND backend_type = 'client backend'"_s).toInt();
    };
    QDeadlineTimer prazo(60000);
    // Looks again every 50 ms and goes on as soon as the count reaches zero. Restoring at once
    // could be refused because of a backend still on its way out.
    while (outras() > 0 && !prazo.hasExpired())
        QThread::msleep(50);
    ASSERT_EQ(outras(), 0) << "the closed connections' backends are still there after 60 s";
    copia.Restaurar(*m_db, backup);
    // The backup has two sales and the changed table three, so a difference shows that the restore
    // now went through.
    EXPECT_NE(vendas(), mudadas);
}

VX_DB_TEST_SUITE(CopiaDeSegurancaTest);

} // namespace
} // namespace vx::test
