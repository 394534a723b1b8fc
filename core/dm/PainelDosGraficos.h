#pragma once

#include "core/dm/MontadorDeGraficos.h"
#include "core/report/ChartSpec.h"

#include <QMap>

namespace vx {

// The charts page as chart descriptions of the report layer: the chart
// routines draw into it, the main form turns each chart into a Qt Charts
// view or a picture (core/report/widgets/Chart.h).
class TPainelDosGraficos final : public IPainelDeGraficos
{
public:
    // Every chart starts with the title of its place on the page, and the
    // two-series charts with their series' names; the routines change some
    // of them (the month-by-month title, the fall-back rankings).
    TPainelDosGraficos();

    void LimparSerie(Serie serie) override;
    void AdicionarBarra(Serie serie, double valor, const QString &rotulo, std::optional<QColor> cor) override;
    void DefinirTituloDaSerie(Serie serie, const QString &titulo) override;
    void DefinirSerieAtiva(Serie serie, bool ativa) override;
    void DefinirTituloDoGrafico(Grafico grafico, const QString &titulo, int tamanhoDaFonte = 0) override;
    void DefinirLegenda(Grafico grafico, bool visivel, PosicaoDaLegenda posicao = PosicaoDaLegenda::Direita,
                        bool invertida = false, int tamanhoDaFonte = 0) override;

    // The chart as it stands: the categories are the labels of its first
    // active series with bars; inactive series are left out.
    report::ChartSpec Especificacao(Grafico grafico) const;
    static Grafico GraficoDaSerie(Serie serie);

private:
    struct Dados
    {
        QList<double> valores;
        QStringList rotulos;
        QColor cor;
        QString titulo;
        bool ativa = true;
    };
    QMap<int, Dados> m_series;
    QMap<int, QString> m_titulos;
    QMap<int, bool> m_legendas;
};

} // namespace vx
