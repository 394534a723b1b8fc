/*
 * Checks the text of a daily log block, with and without an exception, and then the file that
 * receives the blocks. The formatting tests compare whole strings, so a change in label, padding
 * or line order shows up. The file test works in a temporary home and goes through both writing
 * functions.
 */
#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vx;

namespace {

TEST(DailyLog, BlockWithoutException)
{
    // Single-digit hour, minute and second show the zero padding: 9:8:7 becomes 09:08:07.
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 8, 7));
    EXPECT_EQ(FormatarBlocoDoLogDiario(when, QStringLiteral("TConexao.ConfigurarConexao"), QStringLiteral("x"), nullptr),
              QStringLiteral("----------------------------\n"
                             "Data/Hora   : 17/12/2026 09:08:07\n"
                             "Procedimento: TConexao.ConfigurarConexao\n"
                             "Detalhes    : x\n"
                             "----------------------------\n"));
}

TEST(DailyLog, BlockWithException)
{
    const QDateTime when(QDate(2026, 1, 2), QTime(23, 0, 0));
    // This error is built from a message alone, and the same text is then expected under both
    // Mensagem and StackTrace.
    const DbError error(QStringLiteral("Não foi possível conectar"));
    EXPECT_EQ(FormatarBlocoDoLogDiario(when, QStringLiteral("TConexao.Connect"), QStringLiteral("d"), &error),
              QStringLiteral("----------------------------\n"
                             "Data/Hora   : 02/01/2026 23:00:00\n"
                             "Procedimento: TConexao.Connect\n"
                             "Detalhes    : d\n"
                             "Erro        : vx::DbError\n"
                             "Mensagem    : Não foi possível conectar\n"
                             "StackTrace  : Não foi possível conectar\n"
                             "----------------------------\n"));
}

TEST(DailyLog, TwoFailuresOneFileAndAStaleFileIsReplaced)
{
    test::ScopedHome home;
    const QString name = ArquivoDoLogDiario(QDate::currentDate());
    EXPECT_EQ(name, home.path() + QStringLiteral("/log_") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                        + QStringLiteral(".txt"));
    {
        QFile stale(name);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("velho\r\n");
        // Closing flushes the text first; a write reaching the disk after setFileTime would make
        // the file look new again. The second open is there because setFileTime needs an open
        // file, and ReadWrite keeps the content.
        stale.close();
        ASSERT_TRUE(stale.open(QIODevice::ReadWrite));
        ASSERT_TRUE(stale.setFileTime(QDateTime::currentDateTime().addDays(-400), QFileDevice::FileModificationTime));
    }
    GravaLogDiario(QStringLiteral("A"), QStringLiteral("1"));
    // Replacement must happen once: the first call drops the 400-day-old content, and this one has
    // to append to the fresh file, giving two blocks.
    GravaLogDiarioSeguro(QStringLiteral("B"), QStringLiteral("2"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("velho")));
    EXPECT_EQ(text.count(QStringLiteral("Procedimento: ")), 2);
}

} // namespace
