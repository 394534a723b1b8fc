#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

QString textoDosLogs(const QString &home)
{
    QString texto;
    const QDir pasta(home + QStringLiteral("/Log"));
    for (const QString &nome : pasta.entryList({QStringLiteral("*.log")}, QDir::Files)) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::ReadOnly))
            texto += QString::fromLatin1(f.readAll());
    }
    return texto;
}

// The real program on a fresh Vendrix home: it creates the embedded database
// at the program's version and waits for the administrator's password.
TEST(StartBinary, FreshHomeCreatesTheDatabaseAndWaitsForThePassword)
{
    vx::test::ScopedHome home;
    QProcess vendrix;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VENDRIX_HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    vendrix.setProcessEnvironment(env);
    vendrix.start(QStringLiteral(VX_VENDRIX_BINARY), {});
    ASSERT_TRUE(vendrix.waitForStarted(10000));

    QDeadlineTimer prazo(60000);
    bool aguardando = false;
    while (!prazo.hasExpired() && vendrix.state() == QProcess::Running) {
        if (textoDosLogs(home.path()).contains(QStringLiteral("aguardando a senha do administrador"))) {
            aguardando = true;
            break;
        }
        QThread::msleep(100);
    }
    EXPECT_TRUE(aguardando) << vendrix.readAllStandardError().toStdString();

    // A second copy on the same home is refused and ends at once.
    QProcess segunda;
    segunda.setProcessEnvironment(env);
    segunda.start(QStringLiteral(VX_VENDRIX_BINARY), {});
    // Its message box waits for an answer; it must not have opened the
    // database. A moment for it to get that far: what is checked below holds
    // however far it got.
    QThread::msleep(500);
    segunda.kill();
    segunda.waitForFinished(5000);

    vendrix.kill();
    vendrix.waitForFinished(10000);

    const QString banco = home.path() + QStringLiteral("/vendrix.db");
    ASSERT_TRUE(QFile::exists(banco));
    QProcess sqlite;
    sqlite.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                             QStringLiteral("import sqlite3,sys;c=sqlite3.connect(sys.argv[1]);"
                                                            "print(c.execute('select VERSAO_DB from T_CONFIG where AUTOCOD=1').fetchone()[0]);"
                                                            "print(c.execute('select count(*) from T_USERS').fetchone()[0])"),
                                             banco});
    ASSERT_TRUE(sqlite.waitForFinished(60000)) << "python did not read the database: "
                                               << sqlite.readAllStandardError().toStdString();
    const QStringList saida = QString::fromUtf8(sqlite.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(saida.size(), 2) << sqlite.readAllStandardError().toStdString();
    EXPECT_EQ(saida[0], QStringLiteral(VX_APP_VERSION));
    EXPECT_EQ(saida[1], u"0");
}

} // namespace
