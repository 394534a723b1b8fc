/*
 * Runs the count query form on a seeded database and compares what reaches the grid, the preview,
 * the export and a PDF. The fixture writes five movements, of which two pass the form's default
 * filter, and both tests build on those two. BitBtn1 fills the grid, so it is clicked before
 * BitBtn3 prints or BitBtn4 exports; the results are then read back from dialogos.
 */
#include "core/db/ConnectionFile.h"
#include "core/report/Renderer.h"
#include "stock/forms/TF_ConsInventariado.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class InventoriedItemsScreenTest : public TelaComoCaixa<ProductDbTest>
{
protected:
    void conectado() override
    {
        // The five timestamps bind to the ? marks in row order, so a row moved in the SQL needs
        // its date moved too. The last three rows miss the filter on a single point, store, day or
        // kind, so a lost condition shows up as an extra grid row.
        const QDate hoje = relogio.today();
        // A surplus of 2 on 10, a shortage of 3 on 10 in the last minute of the
        // day, a posting of store 2, one of yesterday and a sale.
        db().command(u"INSERT INTO T_MOVEST (CDITEM, EMPITEM, CDEMP, QTDE, SLDANTEMP, ST, ESPECIE, CODUSU, DATA) VALUES "
                     "(20, 1, 1, 2, 10, 'E', 'I', 'ANA', ?), (10, 1, 1, 3, 10, 'S', 'I', 'ANA', ?), "
                     "(10, 1, 2, 1, 5, 'S', 'I', 'BETO', ?), (10, 1, 1, 1, 4, 'S', 'I', 'ANA', ?), "
                     "(10, 1, 1, 1, 4, 'S', 'V', 'ANA', ?)"_s,
                     {QDateTime(hoje, QTime(9, 0)), QDateTime(hoje, QTime(23, 59, 30)), QDateTime(hoje, QTime(9, 0)),
                      QDateTime(hoje.addDays(-1), QTime(9, 0)), QDateTime(hoje, QTime(9, 0))});
    }
};

TEST_P(InventoriedItemsScreenTest, TheCountPostingsOfTheDayWithTheirBalances)
{
    stock::TF_ConsInventariado f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.cbemp->currentText(), u"1"_s);
    EXPECT_EQ(f.ini->text(), u"04/05/2026"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2) << "store 1, today, kind I only, the last minute of the day included";
    // By description: BOLO before FARINHA.
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"BOLO"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 5)->text(), u"E"_s);
    // The balance is the previous one plus an entry or minus an exit: 10 + 2 = 12,00 here, 10 - 3
    // = 7,00 in the next row.
    EXPECT_EQ(f.DBGrid1->item(0, 6)->text(), u"12,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 5)->text(), u"S"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 4)->text(), u"3,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 6)->text(), u"7,00"_s);
    f.BitBtn3->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QStringList t = dialogos.visualizado.pages.first().texts();
    for (const QString &e : {u"ITENS INVENTARIADO DA EMPRESA: 1"_s, u"SALDO DIA"_s, u"USUÁRIO"_s, u"12,00"_s, u"7,00"_s})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.join(u'|').toStdString();
    f.BitBtn4->click();
    ASSERT_FALSE(dialogos.exportado.isEmpty());
    EXPECT_EQ(dialogos.exportado.first().size(), 8);
    // An emptied date is told, the list stays empty.
    f.fin->clear();
    // The answer is queued first because the message comes up during the click. The cleared field
    // is reported as '//', its separators without digits.
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"'//' não é uma data válida."_s);
    // The two rows of the first query must be gone as well, or they would pass for the result of
    // the refused one.
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The printout as a PDF read back whole: title, issue, the column titles and
// one line per posting with its balances.
TEST_P(InventoriedItemsScreenTest, ThePrintoutReadBackWhole)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    stock::TF_ConsInventariado f(contexto);
    f.show();
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.BitBtn3->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QString pdf = writeArtifact(u"stock"_s, u"itens_inventariados.pdf"_s, report::pdfBytes(dialogos.visualizado));
    QProcess p;
    // -layout keeps the cells of a printed row on one text line, and the final - sends the text to
    // standard output.
    p.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(30000));
    QStringList linhas;
    // Blank lines are dropped and runs of blanks shrink to one, so column spacing does not affect
    // the comparison.
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    const QString hoje = relogio.today().toString(u"dd/MM/yyyy"_s);
    // Comparing the whole list also catches a surplus line or rows in the wrong order.
    EXPECT_EQ(linhas, (QStringList{u"ITENS INVENTARIADO DA EMPRESA: 1 EMISSÃO: "_s + relogio.now().toString(u"dd/MM/yyyy HH:mm"_s),
                                   u"DATA CODIGO DESCRIÇÃO SLD ANT QTDE ST SALDO DIA USUÁRIO"_s,
                                   hoje + u" 20 BOLO 10,00 2,00 E 12,00 ANA"_s,
                                   hoje + u" 10 FARINHA 10,00 3,00 S 7,00 ANA"_s}))
        << linhas.join(u'\n').toStdString();
}

VX_DB_TEST_SUITE(InventoriedItemsScreenTest);

} // namespace
} // namespace vx::test
