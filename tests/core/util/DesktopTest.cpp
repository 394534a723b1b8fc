#include "core/ui/Desktop.h"

#include "tests/support/GuiFixture.h"
#include "tests/core/util/QtPrinters.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace vx;

namespace {

class Desktop : public test::GuiTest {};

TEST_F(Desktop, EscolhePastaReturnsTheChosenFolder)
{
    QTemporaryDir dir;
    QString caption;
    modals().expect([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        // Typed as a person would: the file list fills in the background, so
        // a selection made through it would race with the folder's listing.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(dir.path());
        static_cast<QDialog *>(dialog)->accept();
    });
    EXPECT_EQ(EscolhePasta(QStringLiteral("Pasta do XML")), dir.path());
    EXPECT_EQ(caption, QStringLiteral("Pasta do XML"));
}

TEST_F(Desktop, EscolhePastaCancelledGivesNothing)
{
    modals().expect([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(EscolhePasta(QStringLiteral("Pasta")), QString());
}

TEST_F(Desktop, ImpressoraPadrao)
{
    // Other test programs add and remove queues on the same scheduler while
    // this one runs, so the rule is checked against a list that held still
    // across the call: the system's default, else the only queue, else none.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QStringList antes = QPrinterInfo::availablePrinterNames();
        const QString padraoAntes = QPrinterInfo::defaultPrinterName();
        const QString name = ImpressoraPadrao();
        if (QPrinterInfo::availablePrinterNames() != antes || QPrinterInfo::defaultPrinterName() != padraoAntes)
            continue;
        const QString esperada = !padraoAntes.isEmpty() ? padraoAntes
                                 : antes.size() == 1    ? antes.first()
                                                        : QStringLiteral("Nenhuma impressora instalada");
        EXPECT_EQ(name, esperada) << "queues: " << antes.join(u", ").toStdString();
        return;
    }
    GTEST_SKIP() << "the scheduler's queues never held still across the call";
}

} // namespace
