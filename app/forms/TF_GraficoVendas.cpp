/*
 * Draws a bar chart that sets one month's sales against the month before, or one year's against
 * the year before, as the Periodo given to the constructor decides. The constructor builds the
 * window and has Chart1 filled in; Preencher then turns the dashboard figures into labels and two
 * series and draws them there, so it relies on the chart view made earlier.
 */
#include "app/forms/TF_GraficoVendas.h"

#include "core/report/widgets/Chart.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace vx::app::forms {

using namespace Qt::StringLiterals;

TF_GraficoVendas::TF_GraficoVendas(Periodo periodo, QWidget *parent) : QDialog(parent), m_periodo(periodo)
{
    const bool dias = periodo == Periodo::DiaADia;
    setObjectName(dias ? u"F_GraficoVendasDiaaDia"_s : u"F_GraficoVendasMesaMes"_s);
    setWindowTitle(dias ? u"Vendas Dia-a-Dia"_s : u"Vendas Mês-a-Mês"_s);
    auto *lay = new QVBoxLayout(this);
    QWidget *grafico = report::criarVistaDeGrafico(this, u"Chart1"_s, Chart1);
    grafico->setMinimumSize(800, 450);
    lay->addWidget(grafico);
    auto *fechar = new QPushButton(u"&Fechar"_s, this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(fechar);
}

void TF_GraficoVendas::Preencher(const TDadosDosGraficos &d)
{
    report::ChartSpec grafico;
    grafico.look = report::ChartSpec::Look::Screen;
    grafico.titlePointSize = 14;
    const bool dias = m_periodo == Periodo::DiaADia;
    grafico.title = dias ? u"Vendas Dia-a-Dia"_s : u"Vendas Mês-a-Mês"_s;
    // Rotulos is a member, so a second Preencher would otherwise append to the labels of the
    // first.
    Rotulos.clear();
    report::ChartSeries anterior, atual;
    if (dias) {
        const QDate inicio(d.hoje.year(), d.hoje.month(), 1);
        // Starting from day 1 keeps the year change simple: for 15/01/2024 the series are named
        // "12/2023" and "01/2024".
        const QDate mesAnterior = inicio.addMonths(-1);
        anterior.name = mesAnterior.toString(u"MM/yyyy"_s);
        atual.name = inicio.toString(u"MM/yyyy"_s);
    } else {
        anterior.name = QString::number(d.hoje.year() - 1);
        atual.name = QString::number(d.hoje.year());
    }
    if (dias) {
        for (const TDadosDosGraficos::Dia &x : d.diaADia) {
            Rotulos << QString::number(x.dia);
            anterior.values << x.totFatAnt.toDouble();
            atual.values << x.total.toDouble();
        }
    } else {
        for (const TDadosDosGraficos::Mes &x : d.mesAMes) {
            Rotulos << QString::number(x.mes);
            anterior.values << x.totFatAnt.toDouble();
            atual.values << x.total.toDouble();
        }
    }
    grafico.categories = Rotulos;
    // The order fixes the meaning of the bar sets read back below: index 0 is the earlier period.
    grafico.series = {anterior, atual};
    // The marks show the values.
    grafico.labels = true;
    report::desenharGrafico(Chart1, grafico);
    const QList<QBarSet *> conjuntos = report::conjuntosDeBarras(Chart1);
    // QList::value gives a null pointer when the chart holds fewer sets.
    BarSeries1 = conjuntos.value(0);
    BarSeries2 = conjuntos.value(1);
}

} // namespace vx::app::forms
