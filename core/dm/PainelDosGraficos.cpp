/*
 * Keeps the bars, titles and legend flags that the chart routines send, and builds a chart
 * description from them on demand. State is held per series and per chart in maps keyed by enum
 * value, and GraficoDaSerie ties a series to its chart when Especificacao gathers them. Clearing a
 * series removes its bars and colour but not its title or active flag.
 */
#include "core/dm/PainelDosGraficos.h"

namespace vx {

TPainelDosGraficos::TPainelDosGraficos()
{
    // Both loops rely on consecutive enum values between the named first and last ones; an
    // enumerator added after ChartFluxo or BarSeries11 would get no default.
    for (int g = Chart; g <= ChartFluxo; ++g)
        m_titulos[g] = TituloDoLugar(Grafico(g));
    for (int s = Series1; s <= BarSeries11; ++s)
        if (const QString nome = NomeDaSerieNoLugar(Serie(s)); !nome.isEmpty())
            m_series[s].titulo = nome;
    // The cash flow is one running balance: it has no legend.
    m_legendas[ChartFluxo] = false;
}

IPainelDeGraficos::Grafico TPainelDosGraficos::GraficoDaSerie(Serie s)
{
    switch (s) {
    case Series1:
    case Series2: return Chart;
    case Series3:
    case BarSeries3: return Chart2;
    case BarSeries5: return Chart4;
    case BarSeries6: return Chart5;
    case BarSeries7: return Chart8;
    case BarSeries1:
    case BarSeries2: return ChartDiaADia;
    case BarSeries4: return ChartClientes;
    case BarSeries8:
    case BarSeries9:
    case BarSeries10: return ChartPagarReceber;
    case BarSeries11: return ChartFluxo;
    }
    return Chart;
}

void TPainelDosGraficos::LimparSerie(Serie s)
{
    Dados &d = m_series[s];
    d.valores.clear();
    d.rotulos.clear();
    // Without this reset the colour of the previous pass would stay, since AdicionarBarra takes a
    // colour only while none is set.
    d.cor = QColor();
}

void TPainelDosGraficos::AdicionarBarra(Serie s, double valor, const QString &rotulo, std::optional<QColor> cor)
{
    Dados &d = m_series[s];
    d.valores << valor;
    d.rotulos << rotulo;
    // Qt Charts colours a whole series: the first bar's colour stands for it.
    if (cor && !d.cor.isValid())
        d.cor = *cor;
}

void TPainelDosGraficos::DefinirTituloDaSerie(Serie s, const QString &titulo)
{
    m_series[s].titulo = titulo;
}

void TPainelDosGraficos::DefinirSerieAtiva(Serie s, bool ativa)
{
    m_series[s].ativa = ativa;
}

void TPainelDosGraficos::DefinirTituloDoGrafico(Grafico g, const QString &titulo, int)
{
    m_titulos[g] = titulo;
}

void TPainelDosGraficos::DefinirLegenda(Grafico g, bool visivel, PosicaoDaLegenda, bool, int)
{
    m_legendas[g] = visivel;
}

report::ChartSpec TPainelDosGraficos::Especificacao(Grafico g) const
{
    report::ChartSpec definicao;
    definicao.kind = report::ChartSpec::Kind::Bar;
    definicao.title = m_titulos.value(g);
    definicao.legend = m_legendas.value(g, true);
    definicao.labels = true;
    // The map runs in enum order, so Series1 supplies the categories before Series2, and Series3
    // before BarSeries3, whichever was filled first.
    for (auto it = m_series.cbegin(); it != m_series.cend(); ++it) {
        if (GraficoDaSerie(Serie(it.key())) != g || !it->ativa || it->valores.isEmpty())
            continue;
        if (definicao.categories.isEmpty())
            definicao.categories = it->rotulos;
        report::ChartSeries s;
        s.name = it->titulo;
        s.values = it->valores;
        // Series of one chart share its categories; a shorter one is padded.
        while (s.values.size() < definicao.categories.size())
            s.values << 0.0;
        // A longer series is cut to the categories: with 3 labels, 2 values gain a zero and 5
        // values lose their last two.
        s.values = s.values.mid(0, definicao.categories.size());
        s.color = it->cor;
        definicao.series << s;
    }
    return definicao;
}

} // namespace vx
