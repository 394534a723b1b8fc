#include "core/util/DialogService.h"
#include "tests/support/GuardaDasJanelasModais.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include <functional>

using namespace vx;
using namespace vx::test;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A dialog of a screen whose Esc does nothing: only hiding it ends its loop.
class DialogoQueNaoFecha final : public QDialog
{
public:
    DialogoQueNaoFecha()
    {
        setWindowTitle(u"Conferência"_s);
        auto *lay = new QVBoxLayout(this);
        lay->addWidget(new QLabel(u"Confira o caixa antes de sair"_s, this));
    }
    void reject() override {}
};

// A modal window in a test with no sink and no ModalGuard (the program's
// own message box through the widget service, the platform's box, an
// input, a dialog that refuses Esc) is not waited on until the watchdog:
// the program's guard fails the test naming the window's text, and closes
// it. The guard here looks after 300 ms; the program's own, after 30 s.
TEST(GuardaDasJanelasModais, AModalWindowNobodyAnswersFailsTheTestNamingItsTextAndIsClosed)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> abrir;
        const char *falha; // part of the failure
    };
    const Caso casos[] = {
        {"the program's message box", [] { EXPECT_EQ(MensagemOK(u"Ninguém responde a esta caixa"_s), 0); },
         "Ninguém responde a esta caixa"},
        {"the platform's box",
         [] {
             QMessageBox caixa(QMessageBox::Warning, u"Aviso"_s, u"Caixa da plataforma"_s, QMessageBox::Ok);
             caixa.exec();
         },
         "QMessageBox \"Aviso\": \"Caixa da plataforma\""},
        {"an input",
         [] {
             bool ok = true;
             QInputDialog::getText(nullptr, u"Email Para o Envio da NF-e"_s, u"Email de destino"_s, QLineEdit::Normal,
                                   {}, &ok);
             EXPECT_FALSE(ok);
         },
         "\"Email Para o Envio da NF-e\": \"Email de destino\""},
        {"a dialog that refuses Esc",
         [] {
             DialogoQueNaoFecha d;
             d.exec();
         },
         "\"Conferência\": \"Confira o caixa antes de sair\""},
    };
    const GuardaDasJanelasModais guarda(300ms);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_NONFATAL_FAILURE(c.abrir(), c.falha);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // Well before the program's own guard would have closed it.
        EXPECT_LT(relogio.elapsed(), 20000);
    }
}

} // namespace
