/*
 * Runs ExecutarComProgresso with small jobs and checks the thread they run on, the return of their
 * errors and the cancel button. The call blocks until the job ends, so the modal guard has to be
 * told about QProgressDialog beforehand, and what a job leaves in variables captured by reference
 * is read only after the call returns.
 */
#include "core/ui/TrabalhoComProgresso.h"

#include "core/util/Error.h"
#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;
using vx::AndamentoDoTrabalho;
using vx::ExecutarComProgresso;

namespace {

class WorkerProgressGuiTest : public vx::test::GuiTest
{
};

TEST_F(WorkerProgressGuiTest, TheJobRunsOffTheScreensThreadAndItsErrorComesBack)
{
    modals().allow("QProgressDialog");
    QThread *ondeRodou = nullptr;
    ExecutarComProgresso(nullptr, u"Teste"_s, u"Trabalhando..."_s, true, [&](AndamentoDoTrabalho &a) {
        ondeRodou = QThread::currentThread();
        a.total = 3;
        for (int i = 1; i <= 3; ++i)
            a.feitos = i;
    });
    EXPECT_NE(ondeRodou, nullptr);
    EXPECT_NE(ondeRodou, QThread::currentThread());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The throw happens in the job, yet it has to surface from the call itself, with its type
    // kept, so that a screen can catch vx::Error as usual.
    EXPECT_THROW(ExecutarComProgresso(nullptr, u"Teste"_s, u"Trabalhando..."_s, false,
                                      [](AndamentoDoTrabalho &) { throw vx::Error(u"falhou"_s); }),
                 vx::Error);
}

TEST_F(WorkerProgressGuiTest, CancelAsksTheJobToStop)
{
    bool viuParar = false;
    modals().expect([this](QWidget *w) {
        auto *janela = qobject_cast<QProgressDialog *>(w);
        ASSERT_TRUE(janela);
        QPushButton *cancelar = janela->findChild<QPushButton *>();
        ASSERT_TRUE(cancelar);
        QTest::mouseClick(cancelar, Qt::LeftButton);
        // The window stays until the job has stopped, which on a busy
        // machine can outlast the guard's next look.
        modals().allow("QProgressDialog");
    });
    ExecutarComProgresso(nullptr, u"Teste"_s, u"Trabalhando..."_s, true, [&](AndamentoDoTrabalho &a) {
        // Works until asked to stop; the limit only guards a click that never comes.
        QElapsedTimer t;
        t.start();
        while (!a.parar && t.elapsed() < 60000)
            QThread::msleep(10);
        // Stores the flag and not the mere end of the loop: leaving through the 60-second limit
        // keeps this false, and the test fails.
        viuParar = a.parar;
    });
    EXPECT_TRUE(viuParar);
}

} // namespace
