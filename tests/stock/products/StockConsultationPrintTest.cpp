/*
 * Checks the printed forms of the stock consultation without a database or a screen: the
 * dot-matrix position, the second copy of a transfer and the column report. Each test fills plain
 * data, calls the layout function and inspects what it returns, text lines for the first two and a
 * built document for the last.
 */
#include "core/report/Report.h"
#include "core/report/Renderer.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

namespace cs = stock::consulta;

TEST(StockConsultationPrintTest, MatrixPositionPagesOf51AndOneTotalsLine)
{
    struct Caso
    {
        int produtos;
        QList<int> linhasPorPagina;
    };
    // 120 products fill two pages of 51 and leave 18. Exactly 51 must stay on one page, with no
    // empty second one.
    for (const Caso &k : {Caso{120, {51, 51, 18}}, Caso{51, {51}}, Caso{1, {1}}}) {
        SCOPED_TRACE(k.produtos);
        QList<cs::LinhaDaPosicao> linhas;
        for (int i = 0; i < k.produtos; ++i)
            linhas << cs::LinhaDaPosicao{QString::number(i + 1), u"2"_s, u"UN"_s, u"PRODUTO %1"_s.arg(i + 1), u"CISER"_s,
                                         u"1"_s, u"4,00"_s, u"5,00"_s, u"10,00"_s};
        const QStringList r = cs::PosicaoMatricial(linhas, QDate(2026, 5, 4), u"240"_s, u"480,00"_s, u"600,00"_s,
                                                   u"1.200,00"_s);
        // Each page: its heading (5 lines), the products, a rule, and a form
        // feed when products remain.
        QList<int> paginas;
        // -1 means no heading has been seen yet, so the first heading does not record an empty
        // page.
        int produtosNaPagina = -1;
        for (const QString &l : r) {
            if (l.startsWith(u"\x0E" "POSICAO DE ESTOQUE"_s)) {
                if (produtosNaPagina >= 0)
                    paginas << produtosNaPagina;
                produtosNaPagina = 0;
            } else if (l.contains(u"PRODUTO "_s)) {
                ++produtosNaPagina;
            }
        }
        // A page is recorded when the next heading appears, so the last one has to be added after
        // the loop.
        paginas << produtosNaPagina;
        EXPECT_EQ(paginas, k.linhasPorPagina);
        EXPECT_EQ(r.filter(u"PESO(KG) "_s).size(), 1);
        // The totals come just before the closing form feed, hence the second line from the end.
        EXPECT_EQ(r.at(r.size() - 2),
                  u"PESO(KG) 240          COMPRA R$ 480,00       CUSTO R$ 600,00       VENDA R$ 1.200,00     "_s);
        EXPECT_EQ(r.last(), QString(QChar(12)));
        // One form feed per page, the last page's included.
        EXPECT_EQ(r.count(QString(QChar(12))), k.linhasPorPagina.size());
        EXPECT_TRUE(r.at(1).endsWith(u"   PAGINA # 0001"_s));
        EXPECT_EQ(r.at(5).left(30), u"1                 2  UN   PROD"_s);
    }
}

TEST(StockConsultationPrintTest, TransferSecondCopyTotalsItsItems)
{
    cs::SegundaViaDaTransferencia t;
    t.codtransf = 12;
    t.de = u"001 CENTRO"_s;
    t.para = u"002 CENTRO SUL"_s;
    // 3 x 10,00 and 1,5 x 4,00 give 30,00 + 6,00, the 36,00 expected as the grand total.
    t.itens = {{10, u"FARINHA"_s, u"KG"_s, *Currency::parseInvariant(u"3"_s), Currency::fromInt(10)},
               {20, u"BOLO"_s, u"UN"_s, *Currency::parseInvariant(u"1.5"_s), Currency::fromInt(4)}};
    const QStringList r = cs::LinhasDaSegundaVia(t, QDateTime(QDate(2026, 5, 4), QTime(10, 0)));
    EXPECT_EQ(r.at(0), u"\x0E  *** *** RE-IMPRESSAO EM 04/05/2026 10:00:00 *** *** "_s);
    EXPECT_EQ(r.filter(u"OBS: "_s).size(), 0);
    EXPECT_TRUE(r.filter(u"000020  BOLO"_s).first().endsWith(u"  1,5      4,00      6,00"_s));
    EXPECT_EQ(r.filter(u"TOTAL GERAL "_s), QStringList{QString(84, u' ') + u"TOTAL GERAL 36,00"_s});
    // The stub repeats the heading.
    EXPECT_EQ(r.filter(u"TRANSFERENCIA DE ESTOQUE N* 12"_s).size(), 2);
    t.observacao = u"LOTE 7"_s;
    // The observation line appears once the field is filled; with it empty, the check above found
    // none.
    EXPECT_EQ(cs::LinhasDaSegundaVia(t, QDateTime(QDate(2026, 5, 4), QTime(10, 0))).filter(u"OBS: LOTE 7"_s).size(), 1);
}

TEST(StockConsultationPrintTest, ColumnReportPaginatesItsRows)
{
    cs::RelatorioEmColunas d;
    d.titulo = u"SALDO DE ESTOQUE "_s;
    d.colunas = {{u"CODIGO"_s, 14}, {u"DESCRICAO"_s, 60}, {u"SALDO"_s, 16, true}};
    for (int i = 0; i < 150; ++i)
        d.linhas << QStringList{QString::number(i), u"PRODUTO"_s, u"1"_s};
    d.resumo = {u"ITENS 150"_s};
    d.emissao = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
    const report::Document doc = cs::Relatorio(d)->build();
    // A lower bound, so the test holds if the number of rows on a page changes a little.
    EXPECT_GT(doc.pageCount(), 2);
}

} // namespace
} // namespace vx::test
