#pragma once

#include "core/report/ChartSpec.h"
#include "core/util/QtForward.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

// Bar, line and pie charts of the dashboard, the reports and the screens,
// drawn by the charts module (a plugin over Qt Charts, loaded the first time
// a chart is drawn, so that a start of the program does not load Qt Charts
// and its OpenGL libraries). GUI thread only.
namespace vx::report {

class IModuloDeGraficos;

// The charts module; throws Error ("Não foi possível carregar o módulo de
// gráficos: …") when it cannot be loaded.
IModuloDeGraficos &moduloDeGraficos();
// Why the module could not be loaded ("" when it was).
QString falhaDosGraficos();

// A chart view named `nome`, a child of `pai`, into `vista`; the widget
// returned is what the screen places: the view, or, when the module cannot
// be loaded, a label that says why (and `vista` stays null).
// `suavizado`: drawn antialiased.
QWidget *criarVistaDeGrafico(QWidget *pai, const QString &nome, QChartView *&vista, bool suavizado = false);
// What the view shows becomes `grafico` (nothing when the view is null).
void desenharGrafico(QChartView *vista, const ChartSpec &grafico);

// What follows does nothing on a null view.
// The bar sets the view shows, series after series.
QList<QBarSet *> conjuntosDeBarras(QChartView *vista);
// The plot scaled by `fator` (2 shows half as much, larger).
void ampliarGrafico(QChartView *vista, double fator);
void mostrarLegendaDoGrafico(QChartView *vista, bool visivel);
void mostrarSeriesDoGrafico(QChartView *vista, bool visiveis);
// The view's drawing area, which receives the mouse (null for a null view).
QWidget *areaDoGrafico(QChartView *vista);
// The view painted as it shows, on a printer's or a picture's painter.
void pintarGrafico(QChartView &vista, QPainter &pintor);

// The chart as an SVG drawing for a report's PictureControl (the drawing
// itself may be painted on any thread).
QByteArray chartSvg(const ChartSpec &chartSpec, QSize sizePx = QSize(640, 400));
// The chart as a picture.
QImage chartImage(const ChartSpec &chartSpec, QSize sizePx = QSize(640, 400));

} // namespace vx::report
