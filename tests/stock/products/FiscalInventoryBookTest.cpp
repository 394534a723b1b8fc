/*
 * Tests the fiscal inventory book and the inventory block of the bookkeeping file from lines built
 * in memory, with no database or window. The book goes through the report classes to a PDF, which
 * pdftotext turns back into text so that the sheets can be searched as printed. The block is
 * compared with golden files and then parsed again by its own reader.
 */
#include "core/report/Renderer.h"
#include "tests/support/GoldenFolder.h"
#include "core/report/Report.h"
#include "stock/inventory/ArquivoSped.h"
#include "stock/inventory/LivroDeInventario.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace stock::inventario;

// The text must parse as a number with a decimal point, such as 1234.5, because the result is
// dereferenced at once.
Currency c(const char *texto)
{
    return *Currency::parseInvariant(QString::fromLatin1(texto));
}

LinhaDoInventario linha(int cditem, const QString &deitem, const QString &und, const char *saldo, const char *valcmp)
{
    LinhaDoInventario l;
    l.cditem = cditem;
    l.deitem = deitem;
    l.undven = und;
    l.saldo = c(saldo);
    l.valcmp = c(valcmp);
    return l;
}

// The fourteen digits are cut 2, 3, 3, 4 and 2; outer blanks are dropped, and an empty number
// stays empty instead of giving a bare mask.
TEST(FiscalInventoryBookTest, TheCnpjMask)
{
    EXPECT_EQ(CnpjDoLivro(u"12345678000195"_s), u"12.345.678/0001-95"_s);
    EXPECT_EQ(CnpjDoLivro(u" 12345678000195 "_s), u"12.345.678/0001-95"_s);
    EXPECT_EQ(CnpjDoLivro(u"12.345.678/0001-95"_s), u"12.345.678/0001-95"_s) << "a masked one stays";
    EXPECT_EQ(CnpjDoLivro(QString()), QString());
}

// The book as a PDF read back: sheets from the number typed, the firm on
// every sheet, the lines and the total.
TEST(FiscalInventoryBookTest, SheetsFromTheTypedNumberWithTheFirmAndTheTotal)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QList<LinhaDoInventario> linhas;
    for (int i = 0; i < 130; ++i)
        linhas << linha(1000 + i, u"PRODUTO %1"_s.arg(i), u"UN"_s, "2", "1.5");
    // Its code is the lowest but it is expected on the last sheet, so the book keeps the order of
    // the list. It is worth 1234.5 × 2.5 = 3086.25, and with 130 lines of 2 × 1.5 = 3.00 the total
    // is 390.00 + 3086.25 = 3476.25.
    linhas << linha(502, u"AÇÚCAR CRISTAL"_s, u"KG"_s, "1234.5", "2.5");
    DadosDoLivro dados;
    dados.firma = {u"LOJA MATRIZ LTDA"_s, u"12345678000195"_s, u"041234567"_s};
    dados.estoqueEm = u"31/12/2025"_s;
    dados.primeiraFolha = 15;
    // Left among the test artifacts for a look at the sheets.
    const QString pdf =
        writeArtifact(u"stock"_s, u"livro_de_inventario.pdf"_s, report::pdfBytes(LivroDeInventario(linhas, dados)->build()));
    QProcess p;
    p.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(60000))
        << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
    // pdftotext ends each page with a form feed, character 12, so the split leaves an empty last
    // piece that must not count as a sheet.
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(12));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    ASSERT_GE(paginas.size(), 3);
    const QRegularExpression folha(u"FOLHA:\\s+(\\d+)"_s);
    for (int i = 0; i < paginas.size(); ++i) {
        const QString &t = paginas.at(i);
        SCOPED_TRACE(i);
        EXPECT_TRUE(t.contains(u"LIVRO DE REGISTRO DE INVENTÁRIO - RI - MODELO P7"_s)) << t.toStdString();
        EXPECT_TRUE(t.contains(u"LOJA MATRIZ LTDA"_s));
        EXPECT_TRUE(t.contains(u"12.345.678/0001-95"_s));
        EXPECT_TRUE(t.contains(u"041234567"_s));
        EXPECT_TRUE(t.contains(u"ESTOQUE EXISTENTE EM:"_s));
        EXPECT_TRUE(t.contains(u"31/12/2025"_s));
        EXPECT_TRUE(t.contains(u"CLASSIFICAÇÃO FISCAL"_s));
        EXPECT_TRUE(t.contains(u"DISCRIMINAÇÃO"_s));
        const QRegularExpressionMatch m = folha.match(t);
        ASSERT_TRUE(m.hasMatch()) << t.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), 15 + i);
    }
    const QString &ultima = paginas.last();
    EXPECT_TRUE(ultima.contains(QRegularExpression(u"502\\s+AÇÚCAR CRISTAL\\s+KG\\s+1\\.234,500\\s+2,50\\s+3\\.086,25"_s)))
        << ultima.toStdString();
    EXPECT_TRUE(ultima.contains(QRegularExpression(u"VALOR TOTAL DO INVENTÁRIO:\\s+R\\$\\s+3\\.476,25"_s)))
        << ultima.toStdString();
    EXPECT_FALSE(paginas.first().contains(u"VALOR TOTAL"_s));
    EXPECT_TRUE(paginas.first().contains(QRegularExpression(u"1000\\s+PRODUTO 0\\s+UN\\s+2,000\\s+1,50\\s+3,00"_s)));

    // Printed again from sheet 1, it counts from 1.
    dados.primeiraFolha = 1;
    const report::Document outra = LivroDeInventario(linhas.mid(0, 3), dados)->build();
    ASSERT_EQ(outra.pages.size(), 1);
    // Entries are compared whole, so neither 1000 nor "PRODUTO 1" can stand in for the sheet
    // number.
    EXPECT_TRUE(outra.pages.first().texts().contains(u"1"_s));
}

TEST(FiscalInventoryBookTest, TheInventoryBlockAsTheGoldenFiles)
{
    const QList<LinhaDoInventario> linhas{linha(10, u"FARINHA"_s, u"KG"_s, "7", "5"),
                                          linha(502, u"AÇÚCAR"_s, u"UN "_s, "1234.5", "2.5")};
    compareWithGolden(QStringLiteral(VX_SOURCE_DIR "/tests/stock/products/data/registro_h.txt"), BlocoH(linhas, QDate(2025, 12, 31)));
    compareWithGolden(QStringLiteral(VX_SOURCE_DIR "/tests/stock/products/data/registro_h_vazio.txt"), BlocoH({}, QDate(2025, 12, 31)));
    // Read back by the file's own reader: the block's records and fields.
    const QList<RegistroSped> r = LerRegistrosSped(BlocoH(linhas, QDate(2025, 12, 31)));
    // Two opening records, one H010 for each of the two lines and the closing record make five.
    // Fields count from 1 with the record type as the first, so field 2 of the last record is the
    // block's own count, itself included.
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r.at(2).tipo, u"H010"_s);
    EXPECT_EQ(r.at(2).campo(7), u"0"_s);
    EXPECT_EQ(r.at(4).campo(2).toInt(), r.size());
}

} // namespace
} // namespace vx::test
