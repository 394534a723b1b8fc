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
    const QString name = ImpressoraPadrao();
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        EXPECT_EQ(name, QStringLiteral("Nenhuma impressora instalada"));
    else
        EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(name) || name == QPrinterInfo::defaultPrinterName());
}

} // namespace
