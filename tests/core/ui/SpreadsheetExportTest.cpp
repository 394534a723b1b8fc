/*
 * Exports a small product grid to a spreadsheet through both export functions and checks what the
 * user sees and what lands in the file. The fixture builds a model covering each kind of value
 * under test, and scripts the dialogs before an export starts. The export returns at once and
 * finishes on a worker, so tests that expect a result wait for a dialog before looking at
 * anything. The finished workbook is then read back by an external Python script as JSON, so the
 * writer is not checked against itself. The remaining tests cover an empty grid, a cancelled save
 * dialog and a path that can't be written.
 */
#include "core/ui/FormHelpers.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/util/Currency.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::test;

namespace {

QStandardItem *item(const QVariant &v)
{
    // Setting the variant under EditRole keeps its type, so the export meets real numbers, dates
    // and nulls rather than their text. The model takes ownership of the item through appendRow.
    auto *i = new QStandardItem;
    i->setData(v, Qt::EditRole);
    return i;
}

// The independent reader: openpyxl, from Debian's Python.
QJsonObject readBack(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VX_XLSX_CHECKER), file});
    // A failure returns an empty object instead of stopping the test. Later lookups then yield
    // empty arrays, so their comparisons fail without crashing.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read " << file.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Row 0 holds the titles. Each cell is an array of kind, value and number format, such as
// "number", 1001 and its format.
QJsonArray cell(const QJsonObject &sheet, int row, int column)
{
    return sheet.value(QStringLiteral("rows")).toArray().at(row).toArray().at(column).toArray();
}

} // namespace

class SpreadsheetExport : public GuiTest
{
protected:
    void SetUp() override
    {
        m_model.setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço"),
                                           QStringLiteral("Custo"), QStringLiteral("Cadastro"),
                                           QStringLiteral("Última venda"), QStringLiteral("Interno")});
        // The raw currency amount carries four decimal places: 259900 / 10000 = 25.99, the value
        // expected in the sheet.
        m_model.appendRow({item(1001), item(QStringLiteral("Arroz 5 kg")),
                           item(QVariant::fromValue(Currency::fromRaw(259900))), item(17.5),
                           item(QDate(2024, 2, 29)), item(QDateTime(QDate(2025, 1, 2), QTime(13, 45, 30))),
                           item(QStringLiteral("x"))});
        // Columns 2 to 5 each hold a different kind of nothing: an invalid variant, an empty
        // string, a null date of a known type and another invalid variant. All must come out as
        // empty cells.
        m_model.appendRow({item(1002), item(QStringLiteral("Feijão \"carioca\"")), item(QVariant()), item(QString()),
                           item(QVariant(QMetaType(QMetaType::QDate))), item(QVariant()), item(QStringLiteral("y"))});
        m_grid.setModel(&m_model);
        m_grid.setObjectName(QStringLiteral("GradeProdutos"));
        // Seven columns with the last one hidden leave six in the exported sheet.
        m_grid.setColumnHidden(6, true);
    }

    QString exportAndWait(bool calc)
    {
        const QString file = m_dir.filePath(calc ? QStringLiteral("calc.xlsx") : QStringLiteral("excel.xlsx"));
        // Both answers must be in place before the export starts, because it asks for the path and
        // later whether to open the file.
        dialogs().chooseFile(file);
        dialogs().answer(QStringLiteral("Sim"));
        if (calc)
            ExportaGradeParaCalc(&m_grid);
        else
            ExportaGradeParaExcel(&m_grid);
        EXPECT_TRUE(dialogs().shown().isEmpty()) << "the file is written on a worker: the call returns first";
        // The limit only guards a hang: a worker writes the few rows in milliseconds.
        EXPECT_TRUE(waitUntil([&] { return !dialogs().shown().isEmpty(); }, 60000)) << "the export said nothing";
        return file;
    }

    QTemporaryDir m_dir;
    // Declared before the grid so that the view is destroyed first, while its model still exists.
    QStandardItemModel m_model;
    QTableView m_grid;
};

TEST_F(SpreadsheetExport, ARealWorkbookWithNumbersDatesAndTexts)
{
    const QString file = exportAndWait(false);
    EXPECT_EQ(dialogs().saveDialogs(), QStringList{QStringLiteral("Exportar para planilha")});
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Planilha gerada com sucesso!\nDeseja abrir a planilha agora?")});
    EXPECT_EQ(dialogs().opened(), QStringList{file}) << "the user said Sim: the desktop opens it";
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    // The temporary folder goes away with the fixture, so a copy is kept as an artifact.
    writeArtifact(QStringLiteral("ui"), QStringLiteral("ExportaGrade.xlsx"), bytes.readAll());

    const QJsonObject sheet = readBack(file);
    const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
    // One title row plus two data rows; stopping here keeps a bad read from causing a run of
    // further failures.
    ASSERT_EQ(rows.size(), 3);
    ASSERT_EQ(rows.at(0).toArray().size(), 6) << "hidden columns stay out";
    const QStringList titles{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço"),
                             QStringLiteral("Custo"), QStringLiteral("Cadastro"), QStringLiteral("Última venda")};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(cell(sheet, 0, c).at(1).toString(), titles[c]);

    EXPECT_EQ(cell(sheet, 1, 0).at(0).toString(), QStringLiteral("number"));
    EXPECT_EQ(cell(sheet, 1, 0).at(1).toDouble(), 1001);
    EXPECT_EQ(cell(sheet, 1, 1), (QJsonArray{QStringLiteral("text"), QStringLiteral("Arroz 5 kg"), QStringLiteral("General")}));
    EXPECT_EQ(cell(sheet, 1, 2).at(0).toString(), QStringLiteral("number"));
    EXPECT_DOUBLE_EQ(cell(sheet, 1, 2).at(1).toDouble(), 25.99);
    EXPECT_DOUBLE_EQ(cell(sheet, 1, 3).at(1).toDouble(), 17.5);
    // A plain date is stored as midnight with a date-only format, while the next column keeps its
    // time and a format that shows it.
    EXPECT_EQ(cell(sheet, 1, 4),
              (QJsonArray{QStringLiteral("datetime"), QStringLiteral("2024-02-29T00:00:00"), QStringLiteral("dd/mm/yyyy")}));
    EXPECT_EQ(cell(sheet, 1, 5), (QJsonArray{QStringLiteral("datetime"), QStringLiteral("2025-01-02T13:45:30"),
                                             QStringLiteral("dd/mm/yyyy hh:mm:ss")}));
    EXPECT_EQ(cell(sheet, 2, 1).at(1).toString(), QStringLiteral("Feijão \"carioca\""));
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(cell(sheet, 2, c).at(0).toString(), QStringLiteral("empty")) << "null and blank values stay empty, column " << c;
}

TEST_F(SpreadsheetExport, CalcExportTakesUpperCaseTitles)
{
    dialogs().clear();
    const QString file = exportAndWait(true);
    const QJsonObject sheet = readBack(file);
    EXPECT_EQ(cell(sheet, 0, 0).at(1).toString(), QStringLiteral("CóDIGO")) << "only A-Z change case";
    // The Ú was already upper case in the header, so only the plain letters after it change.
    EXPECT_EQ(cell(sheet, 0, 5).at(1).toString(), QStringLiteral("ÚLTIMA VENDA"));
}

TEST_F(SpreadsheetExport, AnEmptyGridOnlySaysSo)
{
    // Columns without rows still count as empty. The message is checked with no wait, so it must
    // be shown before the call returns.
    QStandardItemModel empty(0, 2);
    QTableView grid;
    grid.setModel(&empty);
    dialogs().answer(QStringLiteral("OK"));
    ExportaGradeParaCalc(&grid);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("O DataSet não possui registros para exportar.")});
    EXPECT_TRUE(dialogs().saveDialogs().isEmpty()) << "nothing else starts";
}

TEST_F(SpreadsheetExport, CancellingTheSaveDialogWritesNothing)
{
    dialogs().chooseFile(QString());
    ExportaGradeParaExcel(&m_grid);
    // Gives a worker started by mistake time to show a dialog or leave a file.
    processEvents(50);
    EXPECT_TRUE(dialogs().shown().isEmpty());
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(SpreadsheetExport, AnUnwritableFileIsReportedNotCelebrated)
{
    // The parent folders don't exist, so the file can't be created and the error has to come back
    // from the export.
    dialogs().chooseFile(m_dir.filePath(QStringLiteral("nao/existe/planilha.xlsx")));
    dialogs().answer(QStringLiteral("OK"));
    ExportaGradeParaExcel(&m_grid);
    // Must stop the test on failure, since first() below needs a non-empty list.
    ASSERT_TRUE(waitUntil([&] { return !dialogs().shown().isEmpty(); }, 60000)) << "the failed export said nothing";
    EXPECT_TRUE(dialogs().texts().first().startsWith(QStringLiteral("Erro ao gerar a planilha: ")))
        << dialogs().texts().first().toStdString();
    EXPECT_TRUE(dialogs().opened().isEmpty());
}
