#pragma once

#include "core/dm/DadosDosGraficos.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::app::forms {

// The larger sales charts that a double click on the dashboard opens: the
// days of this month against the previous one (December of the year before
// in January), and the months of this year against the previous year. The
// sales reports' own screens take them over when they land; until then they
// only show the dashboard's figures.
class TF_GraficoVendas final : public QDialog
{
    Q_OBJECT
public:
    enum class Periodo : std::uint8_t { DiaADia, MesAMes };
    TF_GraficoVendas(Periodo periodo, QWidget *parent = nullptr);

    QChartView *Chart1 = nullptr;
    QBarSet *BarSeries1 = nullptr; // the previous month (or year)
    QBarSet *BarSeries2 = nullptr; // the current month (or year)
    QStringList Rotulos;

    void Preencher(const TDadosDosGraficos &dados);

private:
    Periodo m_periodo;
};

} // namespace vx::app::forms
