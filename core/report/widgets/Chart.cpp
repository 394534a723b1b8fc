/*
 * Forwards chart work to a plugin held in one shared, lazily built loader. Functions that take a
 * view pointer test it before asking for the module, so a screen that got a warning label in place
 * of a chart can keep calling them. The functions that return an SVG or a picture have no such
 * test and need the module.
 */
#include "core/report/widgets/Chart.h"

#include "core/report/TextMetrics.h"
#include "core/report/widgets/IModuloDeGraficos.h"
#include "core/util/CarregadorDeModulos.h"

#include <QChartView>
#include <QLabel>

namespace vx::report {

namespace {

const ModuloCarregado<IModuloDeGraficos> &carregado()
{
    // Built on the first call and kept until the program ends, so every function here shares the
    // same load result.
    static const ModuloCarregado<IModuloDeGraficos> modulo(QStringLiteral("vendrix_graficos"), VX_MODULO_DE_GRAFICOS_IID,
                                                           QStringLiteral("gráficos"));
    return modulo;
}

// Where a chart would stand, why there is none.
QWidget *avisoDeModulo(QWidget *pai, const QString &falha)
{
    auto *aviso = new QLabel(falha, pai);
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    return aviso;
}

// The reports' titles are in the reports' own font.
ChartSpec comFonte(const ChartSpec &grafico)
{
    // Charts of another look, and those that bring their own title font, pass through unchanged.
    if (grafico.look != ChartSpec::Look::Report || grafico.titleFont)
        return grafico;
    ChartSpec c = grafico;
    c.titleFont = reportFont(QStringLiteral("Arial"), 11, true);
    return c;
}

} // namespace

IModuloDeGraficos &moduloDeGraficos()
{
    // Throws when the module is missing; criarVistaDeGrafico() uses modulo() instead, which it can
    // test for null.
    return carregado().exigir();
}

QString falhaDosGraficos()
{
    return carregado().falha();
}

QWidget *criarVistaDeGrafico(QWidget *pai, const QString &nome, QChartView *&vista, bool suavizado)
{
    // Cleared first, so that a failed load leaves the caller with null and not an old pointer.
    vista = nullptr;
    QWidget *w = nullptr;
    if (IModuloDeGraficos *m = carregado().modulo()) {
        vista = m->criarVista(pai);
        if (suavizado)
            vista->setRenderHint(QPainter::Antialiasing);
        w = vista;
    } else {
        w = avisoDeModulo(pai, carregado().falha());
    }
    // The name goes on whichever widget was made, view or label.
    w->setObjectName(nome);
    return w;
}

QList<QBarSet *> conjuntosDeBarras(QChartView *vista)
{
    // The null test must come before moduloDeGraficos(), which would throw on exactly the screens
    // that have no view.
    return vista ? moduloDeGraficos().conjuntosDeBarras(vista) : QList<QBarSet *>();
}

void ampliarGrafico(QChartView *vista, double fator)
{
    if (vista)
        moduloDeGraficos().ampliar(vista, fator);
}

void mostrarLegendaDoGrafico(QChartView *vista, bool visivel)
{
    if (vista)
        moduloDeGraficos().mostrarLegenda(vista, visivel);
}

void mostrarSeriesDoGrafico(QChartView *vista, bool visiveis)
{
    if (vista)
        moduloDeGraficos().mostrarSeries(vista, visiveis);
}

QWidget *areaDoGrafico(QChartView *vista)
{
    return vista ? vista->viewport() : nullptr;
}

void pintarGrafico(QChartView &vista, QPainter &pintor)
{
    vista.render(&pintor);
}

void desenharGrafico(QChartView *vista, const ChartSpec &grafico)
{
    // The title font is filled in on a copy, so the caller's description stays as it was.
    if (vista)
        moduloDeGraficos().desenhar(vista, comFonte(grafico));
}

QByteArray chartSvg(const ChartSpec &chartSpec, QSize sizePx)
{
    return moduloDeGraficos().svg(comFonte(chartSpec), sizePx);
}

QImage chartImage(const ChartSpec &chartSpec, QSize sizePx)
{
    return moduloDeGraficos().imagem(comFonte(chartSpec), sizePx);
}

} // namespace vx::report
