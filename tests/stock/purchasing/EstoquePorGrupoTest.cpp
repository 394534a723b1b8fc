/*
 * Checks the stock value per product group at two levels: the sums read from the database, and the
 * printed report turned back into text. pdfEmTexto() joins the two, writing the report as a PDF
 * and reading it through the external program pdftotext. One test follows seeded balances through
 * to the printout; the other feeds made-up groups straight to the report and compares all its
 * lines.
 */
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "stock/purchasing/EstoquePorGrupo.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using Qt::StringLiterals::operator""_s;

class EstoquePorGrupoTest : public RecebimentoTest
{
protected:
    QString pdfEmTexto(const QList<stock::EstoqueDoGrupo> &grupos)
    {
        const QString arquivo = pasta.filePath(u"grupos.pdf"_s);
        // The file must be complete before the program below opens it. The time of issue comes
        // from relogio, which lets the tests compare it as fixed text.
        report::writePdf(stock::RelatorioDoEstoquePorGrupo(grupos, relogio.now())->build(), arquivo);
        QProcess p;
        // Needs pdftotext on the PATH. The layout option keeps the columns of a row on one line,
        // and the dash sends the text to standard output.
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        // An EXPECT because googletest's ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(p.waitForFinished(30000))
            << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir pasta;
};

TEST_P(EstoquePorGrupoTest, ValoresDoEstoqueSomadosPorGrupo)
{
    // The second group gets no products on purpose: it must still be listed, with zeros.
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'PAPELARIA'), (2, 'BRINQUEDOS')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 1, PESOBR = 0.5 WHERE CDITEM IN (10, 20)"_s);
    // Pens: 10 in one store and 2 in the other; paper: 4.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM IN (10, 20)"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 10, 1, 10), (2, 10, 1, 2), "
                 "(1, 20, 1, 4)"_s);
    const QList<stock::EstoqueDoGrupo> g = stock::EstoquePorGrupo(db());
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g.at(0).degru, u"BRINQUEDOS"_s) << "by name";
    EXPECT_EQ(g.at(0).compra, m("0"));
    EXPECT_EQ(g.at(0).venda, m("0")) << "a group without products shows zeros";
    EXPECT_EQ(g.at(1).cdgru, 1);
    // 12 pens at 6,90 / 7,30 / 25,00 and 4 sheets at 4,00 / 4,25 / 10,00.
    EXPECT_EQ(g.at(1).compra, m("98.8"));
    EXPECT_EQ(g.at(1).custo, m("104.6"));
    EXPECT_EQ(g.at(1).venda, m("340"));
    // 12 pens and 4 sheets at 0,5 each: 16 × 0,5.
    EXPECT_EQ(g.at(1).peso, m("8"));

    const QString t = pdfEmTexto(g);
    EXPECT_TRUE(t.contains(u"SALDO DE ESTOQUE POR GRUPO"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"EMISSÃO: 25/03/2024 10:00:00"_s));
    EXPECT_TRUE(t.contains(u"PESO KG TOTAL"_s));
    EXPECT_TRUE(t.contains(u"PAPELARIA"_s) && t.contains(u"340,00"_s) && t.contains(u"104,60"_s));
    EXPECT_TRUE(t.contains(u"Sistema Vendrix"_s));

    const QString vazio = pdfEmTexto({});
    EXPECT_TRUE(vazio.contains(u"SALDO DE ESTOQUE POR GRUPO"_s)) << "printed even with no group";
    EXPECT_TRUE(vazio.contains(u"0,00"_s));
}

// The printout read whole: every group's line with its four values in
// their columns, the summary's three totals (no weight total) and the
// header, with values that differ in every column so that a swap shows.
TEST_P(EstoquePorGrupoTest, RelatorioLidoInteiro)
{
    const QList<stock::EstoqueDoGrupo> grupos{{7, u"FERRAGENS"_s, m("1234.5"), m("1300.25"), m("2500"), m("12.75")},
                                             {3, u"PAPELARIA"_s, m("98.8"), m("104.6"), m("340"), m("8")}};
    // Runs of blanks are reduced to one and empty lines dropped, so the comparison covers the
    // order of the columns but not their spacing.
    QStringList linhas;
    for (const QString &l : pdfEmTexto(grupos).split(u'\n'))
        if (!l.simplified().isEmpty())
            linhas << l.simplified();
    // The groups keep the order in which they were given, 7 before 3. A weight prints without
    // padding, as 8, while money has two decimals. The last line adds each money column, such as
    // 1.234,50 + 98,80 = 1.333,30.
    const QStringList esperadas{
        u"SALDO DE ESTOQUE POR GRUPO EMISSÃO: 25/03/2024 10:00:00"_s,
        u"CÓDIGO DESCRIÇÃO COMPRA CUSTO VENDA PESO KG TOTAL"_s,
        u"7 FERRAGENS 1.234,50 1.300,25 2.500,00 12,75"_s,
        u"3 PAPELARIA 98,80 104,60 340,00 8"_s,
        u"Sistema Vendrix 1.333,30 1.404,85 2.840,00"_s,
    };
    // Compared as one text, so a missing or extra line fails too and the message shows the whole
    // printout.
    EXPECT_EQ(linhas.join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());

    QStringList vazio;
    for (const QString &l : pdfEmTexto({}).split(u'\n'))
        if (!l.simplified().isEmpty())
            vazio << l.simplified();
    EXPECT_EQ(vazio.join(u'\n').toStdString(),
              QStringList({esperadas.at(0), esperadas.at(1), u"Sistema Vendrix 0,00 0,00 0,00"_s})
                  .join(u'\n')
                  .toStdString())
        << "with no group: the header and a summary of zeros";
}

VX_DB_TEST_SUITE(EstoquePorGrupoTest);

} // namespace
} // namespace vx::test
