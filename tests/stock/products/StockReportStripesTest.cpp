/*
 * Lays out the turnover, inactive-item and counting-sheet reports and checks which detail rows
 * come out shaded or ruled, and in what colour. One set of five products feeds all the cases. Each
 * case holds a builder for its report and the rows and colour expected; listrasDe reads the same
 * values back from the built pages, so a case ends in plain comparisons.
 */
#include "core/report/Report.h"
#include "stock/inventory/RelatoriosDoEstoque.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The detail rows that carry a filled box, and those ruled off below, read
// from the laid-out pages.
struct Listras
{
    // A row is added once per matching item, so comparing whole lists also fails on a box or rule
    // drawn twice in one row.
    QList<int> sombreadas, reguadas;
    QColor cor;
};

Listras listrasDe(report::Report &r)
{
    Listras l;
    const report::Document d = r.build();
    for (const report::DisplayPage &p : d.pages)
        for (const report::BandPlacement &b : p.bands) {
            if (b.kind != report::BandKind::Detail)
                continue;
            for (const report::DisplayItem &i : p.items) {
                // The band's name alone does not separate two rows of the same band, so the
                // position decides. With a row from 100 to 120, a box starting at 120 is past
                // 119.99 and is left to the next row.
                if (i.band != b.name || i.rect.top() < b.top - 0.01 || i.rect.top() > b.top + b.height - 0.01)
                    continue;
                if (i.kind == report::DisplayItem::Kind::Rect && i.fill.isValid() && i.penWidth == 0) {
                    l.sombreadas << b.row;
                    l.cor = i.fill;
                }
            }
            // Rules need their own test: they lie on the row's lower edge, which the range above
            // shuts out.
            for (const report::DisplayItem &i : p.items)
                if (i.band == b.name && i.kind == report::DisplayItem::Kind::Line &&
                    qAbs(i.p1.y() - (b.top + b.height)) < 0.01)
                    l.reguadas << b.row;
        }
    return l;
}

TEST(StockReportStripesTest, EveryOtherRowIsShadedOnlyWhereTheReportStripes)
{
    QList<stock::LinhaDoGiro> giro;
    QList<stock::ItemInativo> inativos;
    stock::ListaDaContagem contagem;
    for (int i = 1; i <= 5; ++i) {
        stock::LinhaDoGiro g;
        g.cditem = i;
        g.deitem = u"PRODUTO %1"_s.arg(i);
        giro << g;
        stock::ItemInativo n;
        n.cditem = i;
        n.deitem = g.deitem;
        inativos << n;
        stock::LinhaDaContagem c;
        c.cditem = i;
        c.deitem = g.deitem;
        contagem.acrescentar(c);
    }
    const stock::CabecalhoDoGiro cab{QDate(2026, 1, 1), QDate(2026, 1, 31), u"001"_s, u"001"_s, u"7"_s};
    const QDateTime agora(QDate(2026, 2, 1), QTime(10, 0));
    const QColor botao(0xF0, 0xF0, 0xF0);
    struct Caso
    {
        const char *relatorio;
        // Run only inside the loop, under the case's trace; the lambdas refer to the lists above,
        // which must outlive them.
        std::function<std::unique_ptr<report::Report>()> montar;
        QList<int> sombreadas, reguadas;
        QColor cor;
    };
    // Rows count from 0, so these are the second and fourth of five.
    const QList<int> impares{1, 3};
    const QList<int> todas{0, 1, 2, 3, 4};
    const Caso casos[] = {
        {"giro zebrado", [&] { return stock::RelatorioDoGiro(cab, giro, false, true); }, impares, todas, botao},
        {"giro liso", [&] { return stock::RelatorioDoGiro(cab, giro, false, false); }, {}, {}, {}},
        // The summarised turnover has no stripes.
        {"giro resumido", [&] { return stock::RelatorioDoGiro(cab, giro, true, true); }, {}, {}, {}},
        {"inativos zebrado", [&] { return stock::RelatorioDosInativos(cab, inativos, true); }, impares, todas, botao},
        {"inativos liso", [&] { return stock::RelatorioDosInativos(cab, inativos, false); }, {}, {}, {}},
        // The counting sheet always alternates, without rules.
        {"folha de contagem", [&] { return stock::FolhaDeContagem(contagem, agora); }, impares, {},
         QColor(0xE0, 0xE0, 0xE0)},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.relatorio);
        auto r = k.montar();
        const Listras l = listrasDe(*r);
        EXPECT_EQ(l.sombreadas, k.sombreadas);
        EXPECT_EQ(l.reguadas, k.reguadas);
        if (!k.sombreadas.isEmpty())
            EXPECT_EQ(l.cor, k.cor);
    }
}

} // namespace
} // namespace vx::test
