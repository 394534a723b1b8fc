#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

// A stuck test is stopped by the watch before the runner's timeout: it
// fails by name, with the step it was in, the failures it had met and where
// each thread stands (the main thread's stack naming the function it is
// stuck in), and the program ends in failure.
TEST(VigiaDoTeste, AStuckTestIsStoppedWithWhereItsThreadsStand)
{
    QProcess sonda;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VENDRIX_TEST_WATCHDOG"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    sonda.setProcessEnvironment(ambiente);
    sonda.start(QStringLiteral(VX_SONDA_VIGIA), {});
    ASSERT_TRUE(sonda.waitForFinished(50000)) << "the watch did not stop the stuck test";
    const QString erros = QString::fromLocal8Bit(sonda.readAllStandardError());
    EXPECT_EQ(sonda.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sonda.exitCode(), 124);
    EXPECT_TRUE(erros.contains(QStringLiteral("[  FAILED  ] SondaDoVigia.NuncaTermina: still running after 1 s")))
        << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("esperando o que nunca vem"))) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("uma falha antes de parar"))) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("[main]"))) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("esperarParaSempre"))) << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("stopped by the test watchdog"))) << erros.toStdString();
}
