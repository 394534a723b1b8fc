/*
 * Fills the sales chart form with made-up figures and checks the title, the labels and the bars.
 * In both kinds of period the first series holds the earlier one and the second the current one.
 */
#include "app/forms/TF_GraficoVendas.h"

#include "tests/support/GuiFixture.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>

using namespace Qt::StringLiterals;
using vx::TDadosDosGraficos;
using vx::app::forms::TF_GraficoVendas;

namespace {

class SalesChartsGuiTest : public vx::test::GuiTest
{
};

TEST_F(SalesChartsGuiTest, DayByDayInJanuaryComparesWithDecemberOfTheYearBefore)
{
    TDadosDosGraficos d;
    d.hoje = QDate(2025, 1, 15);
    // Day n sells n in January and 100 + n in December, so swapped series or shifted days show:
    // the first December bar is 101 and the last January bar 31.
    for (int dia = 1; dia <= 31; ++dia)
        d.diaADia << TDadosDosGraficos::Dia{dia, 1, 2025, vx::Currency::fromInt(dia), 12, 2024,
                                            vx::Currency::fromInt(100 + dia)};
    TF_GraficoVendas w(TF_GraficoVendas::Periodo::DiaADia);
    w.Preencher(d);
    EXPECT_EQ(w.Chart1->chart()->title(), u"Vendas Dia-a-Dia");
    EXPECT_EQ(w.Chart1->chart()->titleFont().pointSize(), 14);
    EXPECT_EQ(w.BarSeries1->label(), u"12/2024");
    EXPECT_EQ(w.BarSeries2->label(), u"01/2025");
    ASSERT_EQ(w.BarSeries1->count(), 31);
    EXPECT_DOUBLE_EQ(w.BarSeries1->at(0), 101.0);
    EXPECT_DOUBLE_EQ(w.BarSeries2->at(30), 31.0);
    EXPECT_EQ(w.Rotulos.first(), u"1");

    TF_GraficoVendas anual(TF_GraficoVendas::Periodo::MesAMes);
    // Only the years differ here, so the label is the bare year.
    d.mesAMes << TDadosDosGraficos::Mes{1, 2025, vx::Currency::fromInt(7), 2024, vx::Currency::fromInt(9), 0};
    anual.Preencher(d);
    EXPECT_EQ(anual.BarSeries1->label(), u"2024");
    EXPECT_DOUBLE_EQ(anual.BarSeries1->at(0), 9.0);
    EXPECT_DOUBLE_EQ(anual.BarSeries2->at(0), 7.0);
}

} // namespace
