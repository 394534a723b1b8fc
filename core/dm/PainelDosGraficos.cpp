#include "core/dm/PainelDosGraficos.h"

using namespace Qt::StringLiterals;

namespace vx {

TPainelDosGraficos::TPainelDosGraficos()
{
    m_titulos = {{Chart, u"Faturamento Anual"_s},
                 {ChartDiaADia, u"Faturamento Diário"_s},
                 {Chart2, u"Ranking por Produtos"_s},
                 {ChartClientes, u"Ranking por Clientes"_s},
                 {Chart4, u"Ranking por Fabricantes"_s},
                 {Chart5, u"Ranking por Vendedores"_s},
                 {ChartPagarReceber, u"Contas a Pagar x Receber"_s},
                 {ChartFluxo, u"Fluxo de Caixa"_s},
                 {Chart8, u"Pagamento do Caixa"_s}};
    for (const auto &[serie, titulo] : {std::pair{Series1, u"Ano Anterior"_s}, std::pair{Series2, u"Ano Atual"_s},
                                        std::pair{BarSeries1, u"Mês Anterior"_s}, std::pair{BarSeries2, u"Mês Atual"_s},
                                        std::pair{BarSeries9, u"A Pagar"_s}, std::pair{BarSeries10, u"A Receber"_s}})
        m_series[serie].titulo = titulo;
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
        s.values = s.values.mid(0, definicao.categories.size());
        s.color = it->cor;
        definicao.series << s;
    }
    return definicao;
}

} // namespace vx
