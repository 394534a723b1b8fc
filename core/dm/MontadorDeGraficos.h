#pragma once

#include "core/dm/DadosDosGraficos.h"

#include <QColor>
#include <QString>

#include <optional>

namespace vx {

// The charts page of the main form, as the chart routines draw on it. The
// main form implements it over its charts (Qt Charts); tests record it.
class IPainelDeGraficos
{
public:
    enum Serie { Series1, Series2, Series3, BarSeries1, BarSeries2, BarSeries3, BarSeries4, BarSeries5, BarSeries6,
                 BarSeries7, BarSeries8, BarSeries9, BarSeries10, BarSeries11 };
    // The named charts of the page, and the unnamed ones of the other series.
    enum Grafico { Chart, Chart2, Chart4, Chart5, Chart8, ChartDiaADia, ChartClientes, ChartPagarReceber, ChartFluxo };
    enum class PosicaoDaLegenda { Direita, Embaixo };

    // What a chart and a series show at their place on the page: a pass
    // that draws its chart's usual figures gives back this title and these
    // names, whatever an earlier pass showed there instead.
    static QString TituloDoLugar(Grafico grafico);
    static QString NomeDaSerieNoLugar(Serie serie);

    virtual ~IPainelDeGraficos() = default;
    // Clears the bars; the series then shows each bar's value as its mark.
    virtual void LimparSerie(Serie serie) = 0;
    // No colour: the series' own.
    virtual void AdicionarBarra(Serie serie, double valor, const QString &rotulo, std::optional<QColor> cor) = 0;
    virtual void DefinirTituloDaSerie(Serie serie, const QString &titulo) = 0;
    virtual void DefinirSerieAtiva(Serie serie, bool ativa) = 0;
    virtual void DefinirTituloDoGrafico(Grafico grafico, const QString &titulo, int tamanhoDaFonte = 0) = 0;
    virtual void DefinirLegenda(Grafico grafico, bool visivel, PosicaoDaLegenda posicao = PosicaoDaLegenda::Direita,
                                bool invertida = false, int tamanhoDaFonte = 0) = 0;
};

// The nine chart routines of the main data module: each clears its series
// and adds one bar per row of the figures of the last refresh. They run on
// the user-interface thread.
class TMontadorDeGraficos
{
public:
    TMontadorDeGraficos(IPainelDeGraficos &painel, const TDadosDosGraficos &dados) : m_painel(painel), m_dados(dados) {}

    void MontarGraficoMes_a_Mes();
    void MontarGracicoDia_a_Dia();
    void MontarGraficoDosRecebimentos_De_Caixa();
    void MontarGrafico_RankingDeProdutos();
    void MontarGrafico_RankingDeClientes();
    void MontarGrafico_RankingDeFabricantes();
    void MontarGraficoRankingDeVendedores();
    void MontarGrafico_Pagar_X_Receber();
    void MontarGraficoDoFluxo_De_Caixa();
    // The nine in the order of the refresh's hand-over, each error ignored.
    void MontarTodos();

private:
    void limpar(IPainelDeGraficos::Serie s);
    IPainelDeGraficos &m_painel;
    const TDadosDosGraficos &m_dados;
};

} // namespace vx
