/*
 * Checks the text of log lines, the daily file they are appended to, and the bytes of the
 * exception block. Each test that touches the log first creates a ScopedHome, under whose path the
 * Log folder is expected, and keeps it alive while the file is read back. Lines are written
 * through Logar and found again through ArquivoDoDia, so both have to agree on the file's name.
 * The block test needs no home, as it only formats fields in memory.
 */
#include "core/util/ExceptionBlock.h"
#include "core/util/TLog.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <thread>
#include <vector>

using vx::TLog;

namespace {

TEST(TLog, LineFormat)
{
    // Single-digit minutes and seconds show the zero padding. A line number of 0 means none, and
    // drops the " Linha: " suffix.
    const QTime t(10, 5, 9);
    EXPECT_EQ(TLog::FormatarLinha(QStringLiteral("F_X"), t, QStringLiteral("abc"), 37),
              QStringLiteral("#>_ F_X - 10:05:09|abc Linha: 37"));
    EXPECT_EQ(TLog::FormatarLinha(QStringLiteral("TDM"), t, QStringLiteral("abc"), 0),
              QStringLiteral("#>_ TDM - 10:05:09|abc"));
}

TEST(TLog, AppendsToTheDailyFileInTheLogFolder)
{
    vx::test::ScopedHome home;
    TLog::Logar(QStringLiteral("TDM"), QStringLiteral("primeira"), true, 0);
    TLog::Logar(QStringLiteral("F_X"), QStringLiteral("ação"), true, 12);
    TLog::Logar(QStringLiteral("F_X"), QStringLiteral("não gravada"), false, 0);

    const QString expectedName = QStringLiteral("%1/Log/%2_%3.log")
                                     .arg(home.path(), vx::VendrixHome::programName(),
                                          QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(TLog::ArquivoDoDia(QDate::currentDate()), expectedName);
    QFile f(expectedName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Anchored at both ends, the pattern leaves no room for the third message, which was logged
    // with the write flag off.
    const QRegularExpression pattern(QStringLiteral(
        "^#>_ TDM - \\d\\d:\\d\\d:\\d\\d\\|primeira\n#>_ F_X - \\d\\d:\\d\\d:\\d\\d\\|a\\x{e7}\\x{e3}o Linha: 12\n$"));
    // UTF-8 with LF, as a terminal and an editor on this machine read it.
    EXPECT_TRUE(pattern.match(QString::fromUtf8(bytes)).hasMatch()) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("a\xC3\xA7\xC3\xA3o"));
    EXPECT_FALSE(bytes.contains('\r'));
}

TEST(TLog, NothingWrittenWhenGravarIsFalse)
{
    vx::test::ScopedHome home;
    TLog::Logar(QStringLiteral("TDM"), QStringLiteral("x"), false, 0);
    EXPECT_FALSE(QFile::exists(TLog::ArquivoDoDia(QDate::currentDate())));
    // Asked after ArquivoDoDia has run, so working out the file's name must not create the folder
    // either.
    EXPECT_FALSE(QDir(home.path() + QStringLiteral("/Log")).exists());
}

TEST(TLog, EachDayHasAFileOfItsOwn)
{
    vx::test::ScopedHome home;
    const QString hoje = TLog::ArquivoDoDia(QDate(2026, 12, 17));
    const QString amanha = TLog::ArquivoDoDia(QDate(2026, 12, 18));
    EXPECT_TRUE(hoje.endsWith(QStringLiteral("_2026-12-17.log"))) << hoje.toStdString();
    EXPECT_TRUE(amanha.endsWith(QStringLiteral("_2026-12-18.log"))) << amanha.toStdString();
    EXPECT_NE(hoje, amanha);
}

TEST(TLog, ConcurrentCallersNeverInterleaveTheirLines)
{
    vx::test::ScopedHome home;
    constexpr int Linhas = 200;
    const QString longo(300, QLatin1Char('x'));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &longo] {
            // The line number starts at 1 because 0 would drop the suffix the pattern below
            // requires.
            for (int i = 0; i < Linhas; ++i)
                TLog::Logar(QStringLiteral("T%1").arg(t), longo, true, i + 1);
        });
    for (std::thread &t : threads)
        t.join();
    QFile f(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four threads of 200 calls must leave 800 lines; a lost line break or a lost write changes
    // the count. The order between threads is left open.
    ASSERT_EQ(linhas.size(), 4 * Linhas);
    const QRegularExpression inteira(QStringLiteral("^#>_ T[0-3] - \\d\\d:\\d\\d:\\d\\d\\|x{300} Linha: \\d+$"));
    for (const QString &l : linhas)
        ASSERT_TRUE(inteira.match(l).hasMatch()) << l.left(80).toStdString();
}

TEST(ExceptionBlock, SixLinesByteExact)
{
    vx::ExceptionBlock block;
    block.when = QDateTime(QDate(2026, 12, 17), QTime(8, 30, 5));
    block.exeDate = QDate(2026, 11, 2);
    block.className = QStringLiteral("vx::Error");
    block.message = QStringLiteral("Preço inválido");
    block.formName = QStringLiteral("F_PDV");
    // The block uses CRLF, unlike the log's LF, and a component that was never set prints as
    // "<nenhum>".
    const QByteArray expected =
        "==========================================\r\n"
        "Data/Hora  : 2026-12-17 08:30:05\r\n"
        "Exe versao : 2026-11-02\r\n"
        "Erro       : vx::Error - Pre\xC3\xA7o inv\xC3\xA1lido\r\n"
        "Form       : F_PDV\r\n"
        "Componente : <nenhum>\r\n";
    EXPECT_EQ(block.toUtf8(), expected);
}

} // namespace
