#pragma once

#include "core/report/ChartSpec.h"
#include "core/util/QtForward.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QtPlugin>

// What the charts module (a plugin over Qt Charts, loaded the first time a
// chart is drawn) answers: it is handed plain descriptions of charts and
// draws them. Everything here runs on the GUI thread.
namespace vx::report {

class IModuloDeGraficos
{
public:
    virtual ~IModuloDeGraficos() = default;

    // An empty chart view, a child of `pai`.
    virtual QChartView *criarVista(QWidget *pai) = 0;
    // What the view shows becomes `grafico` (the chart it showed is deleted).
    virtual void desenhar(QChartView *vista, const ChartSpec &grafico) = 0;
    // The bar sets the view shows, series after series.
    virtual QList<QBarSet *> conjuntosDeBarras(QChartView *vista) const = 0;
    // The plot scaled by `fator` (2 shows half as much, larger).
    virtual void ampliar(QChartView *vista, double fator) = 0;
    virtual void mostrarLegenda(QChartView *vista, bool visivel) = 0;
    virtual void mostrarSeries(QChartView *vista, bool visiveis) = 0;

    virtual QImage imagem(const ChartSpec &grafico, QSize tamanhoPx) = 0;
    // An SVG drawing whose texts stay texts.
    virtual QByteArray svg(const ChartSpec &grafico, QSize tamanhoPx) = 0;
};

} // namespace vx::report

#define VX_MODULO_DE_GRAFICOS_IID "br.com.vendrix.ModuloDeGraficos/1"
Q_DECLARE_INTERFACE(vx::report::IModuloDeGraficos, VX_MODULO_DE_GRAFICOS_IID)
