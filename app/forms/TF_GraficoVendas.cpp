#include "app/forms/TF_GraficoVendas.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFont>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace vx::app::forms {

using namespace Qt::StringLiterals;

TF_GraficoVendas::TF_GraficoVendas(Periodo periodo, QWidget *parent) : QDialog(parent), m_periodo(periodo)
{
    const bool dias = periodo == Periodo::DiaADia;
    setObjectName(dias ? u"F_GraficoVendasDiaaDia"_s : u"F_GraficoVendasMesaMes"_s);
    setWindowTitle(dias ? u"Vendas Dia-a-Dia"_s : u"Vendas Mês-a-Mês"_s);
    auto *lay = new QVBoxLayout(this);
    Chart1 = new QChartView(this);
    Chart1->setObjectName(u"Chart1"_s);
    Chart1->setMinimumSize(800, 450);
    lay->addWidget(Chart1);
    auto *fechar = new QPushButton(u"&Fechar"_s, this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(fechar);
}

void TF_GraficoVendas::Preencher(const TDadosDosGraficos &d)
{
    auto *chart = new QChart;
    QFont fonte = chart->titleFont();
    fonte.setPointSize(14);
    chart->setTitleFont(fonte);
    const bool dias = m_periodo == Periodo::DiaADia;
    chart->setTitle(dias ? u"Vendas Dia-a-Dia"_s : u"Vendas Mês-a-Mês"_s);
    Rotulos.clear();
    QString anterior, atual;
    if (dias) {
        const QDate inicio(d.hoje.year(), d.hoje.month(), 1);
        const QDate mesAnterior = inicio.addMonths(-1);
        anterior = mesAnterior.toString(u"MM/yyyy"_s);
        atual = inicio.toString(u"MM/yyyy"_s);
    } else {
        anterior = QString::number(d.hoje.year() - 1);
        atual = QString::number(d.hoje.year());
    }
    BarSeries1 = new QBarSet(anterior);
    BarSeries2 = new QBarSet(atual);
    if (dias) {
        for (const TDadosDosGraficos::Dia &x : d.diaADia) {
            Rotulos << QString::number(x.dia);
            *BarSeries1 << x.totFatAnt.toDouble();
            *BarSeries2 << x.total.toDouble();
        }
    } else {
        for (const TDadosDosGraficos::Mes &x : d.mesAMes) {
            Rotulos << QString::number(x.mes);
            *BarSeries1 << x.totFatAnt.toDouble();
            *BarSeries2 << x.total.toDouble();
        }
    }
    auto *series = new QBarSeries;
    series->append(BarSeries1);
    series->append(BarSeries2);
    // The marks show the values.
    series->setLabelsVisible(true);
    chart->addSeries(series);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(Rotulos);
    chart->addAxis(eixoX, Qt::AlignBottom);
    series->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    chart->addAxis(eixoY, Qt::AlignLeft);
    series->attachAxis(eixoY);
    QChart *velho = Chart1->chart();
    Chart1->setChart(chart);
    delete velho;
}

} // namespace vx::app::forms
