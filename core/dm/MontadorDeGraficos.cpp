/*
 * Draws nine charts from one set of figures through the panel interface. A pass clears the series
 * it is about to fill, picks its rows and, for the rankings, sorts them before adding one bar per
 * row. Titles, legends and active flags outlive a pass, so a pass that can show two kinds of
 * figures sets the title again on each run. Amounts stay in Currency while they are sorted or
 * added up and become double as they are handed to the panel.
 */
#include "core/dm/MontadorDeGraficos.h"

#include "core/dm/TDM.h"

#include <QLocale>

#include <algorithm>

namespace vx {

namespace {

using P = IPainelDeGraficos;

double valor(Currency c)
{
    return c.toDouble();
}

QString corta(const QString &t, int n)
{
    // Trims first, then cuts, so leading blanks do not use up the n characters.
    return t.trimmed().left(n);
}

template<typename T>
QList<T> crescente(QList<T> rows)
{
    // Sorting detaches the by-value list from the data it shares, so the figures in m_dados keep
    // their order. Rows of equal total stay in the order they came: totals 30, 10, 30 give 10,
    // then the first 30, then the second.
    std::stable_sort(rows.begin(), rows.end(), [](const T &a, const T &b) { return a.total < b.total; });
    return rows;
}

} // namespace

QString IPainelDeGraficos::TituloDoLugar(Grafico g)
{
    switch (g) {
    case Chart: return QStringLiteral("Faturamento Anual");
    case ChartDiaADia: return QStringLiteral("Faturamento Diário");
    case Chart2: return QStringLiteral("Ranking por Produtos");
    case ChartClientes: return QStringLiteral("Ranking por Clientes");
    case Chart4: return QStringLiteral("Ranking por Fabricantes");
    case Chart5: return QStringLiteral("Ranking por Vendedores");
    case ChartPagarReceber: return QStringLiteral("Contas a Pagar x Receber");
    case ChartFluxo: return QStringLiteral("Fluxo de Caixa");
    case Chart8: return QStringLiteral("Pagamento do Caixa");
    }
    return {};
}

QString IPainelDeGraficos::NomeDaSerieNoLugar(Serie s)
{
    switch (s) {
    case Series1: return QStringLiteral("Ano Anterior");
    case Series2: return QStringLiteral("Ano Atual");
    case BarSeries1: return QStringLiteral("Mês Anterior");
    case BarSeries2: return QStringLiteral("Mês Atual");
    case BarSeries9: return QStringLiteral("A Pagar");
    case BarSeries10: return QStringLiteral("A Receber");
    // Series without a fixed name return a null text, which the constructor of TPainelDosGraficos
    // takes as nothing to store.
    default: return {};
    }
}

void TMontadorDeGraficos::limpar(P::Serie s)
{
    m_painel.LimparSerie(s);
}

void TMontadorDeGraficos::MontarGraficoMes_a_Mes()
{
    m_painel.DefinirTituloDoGrafico(P::Chart, QStringLiteral("Ranking de vendas anual mês-a-mês"), 9);
    limpar(P::Series1);
    limpar(P::Series2);
    m_painel.DefinirSerieAtiva(P::Series2, true);
    m_painel.DefinirLegenda(P::Chart, true);
    // A Brazilian dashboard names the months in Portuguese whatever locale
    // the process was started in.
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    const int ano = m_dados.hoje.year();
    // Both series are filled from the same rows in the same order, because the bars of a chart are
    // paired by position, not by label.
    for (const auto &m : m_dados.mesAMes)
        m_painel.AdicionarBarra(P::Series1, valor(m.totFatAnt), locale.monthName(m.mes, QLocale::ShortFormat), {});
    for (const auto &m : m_dados.mesAMes)
        m_painel.AdicionarBarra(P::Series2, valor(m.total), locale.monthName(m.mes, QLocale::ShortFormat), {});
    // The series names follow the date in the figures: with hoje in 2024 they read 2023 and 2024.
    m_painel.DefinirTituloDaSerie(P::Series1, QString::number(ano - 1));
    m_painel.DefinirTituloDaSerie(P::Series2, QString::number(ano));
}

void TMontadorDeGraficos::MontarGracicoDia_a_Dia()
{
    limpar(P::BarSeries1);
    limpar(P::BarSeries2);
    for (const auto &d : m_dados.diaADia)
        m_painel.AdicionarBarra(P::BarSeries1, valor(d.totFatAnt), QString::number(d.dia), {});
    for (const auto &d : m_dados.diaADia)
        m_painel.AdicionarBarra(P::BarSeries2, valor(d.total), QString::number(d.dia), {});
}

void TMontadorDeGraficos::MontarGraficoDosRecebimentos_De_Caixa()
{
    limpar(P::BarSeries7);
    const auto &c = TDM::cores();
    // Each pass titles the chart by what it shows: the expenses only while
    // there are no receipts.
    const bool despesas = m_dados.caixa.isEmpty();
    const QList<TDadosDosGraficos::Barra> rows = despesas ? m_dados.desp : m_dados.caixa;
    m_painel.DefinirTituloDoGrafico(P::Chart8,
                                    despesas ? QStringLiteral("Ranking de Despesas") : P::TituloDoLugar(P::Chart8));
    int i = 1;
    // The smallest total comes first and takes palette entry 1; from the 49th bar on, min holds
    // the index at 49, so the palette needs at least 50 entries.
    for (const auto &b : crescente(rows))
        m_painel.AdicionarBarra(P::BarSeries7, valor(b.total), corta(b.nome, 14), c[size_t(std::min(i++, 49))]);
}

void TMontadorDeGraficos::MontarGrafico_RankingDeProdutos()
{
    limpar(P::BarSeries3);
    m_painel.DefinirTituloDoGrafico(P::Chart2, QStringLiteral("Ranking de Produtos"));
    m_painel.DefinirLegenda(P::Chart2, true, P::PosicaoDaLegenda::Direita, true, 6);
    // The active flag survives from pass to pass, so Series3 is switched off before the choice:
    // returns drawn earlier stay hidden behind the products, and the fall-back below switches it
    // on again.
    m_painel.DefinirSerieAtiva(P::Series3, false);
    const auto &c = TDM::cores();
    if (!m_dados.itemDia.isEmpty()) {
        // The products' bars under their own name, not the calls' of an
        // earlier pass.
        m_painel.DefinirTituloDaSerie(P::BarSeries3, P::NomeDaSerieNoLugar(P::BarSeries3));
        int i = 1;
        for (const auto &b : crescente(m_dados.itemDia))
            m_painel.AdicionarBarra(P::BarSeries3, valor(b.total), b.codigo + u'-' + corta(b.nome, 10),
                                    c[size_t(std::min(i++, 49))]);
        return;
    }
    limpar(P::Series3);
    m_painel.DefinirTituloDoGrafico(P::Chart2, QStringLiteral("Gráfico de Atendimentos"));
    m_painel.DefinirLegenda(P::Chart2, true, P::PosicaoDaLegenda::Embaixo, false, 8);
    m_painel.DefinirTituloDaSerie(P::BarSeries3, QStringLiteral("Ligações"));
    m_painel.DefinirSerieAtiva(P::Series3, true);
    m_painel.DefinirTituloDaSerie(P::Series3, QStringLiteral("Retorno"));
    for (const auto &l : m_dados.ligDia)
        m_painel.AdicionarBarra(P::BarSeries3, l.lig, QString::number(l.dia), {});
    for (const auto &l : m_dados.ligDia)
        m_painel.AdicionarBarra(P::Series3, l.ret, QString::number(l.dia), {});
}

void TMontadorDeGraficos::MontarGrafico_RankingDeClientes()
{
    limpar(P::BarSeries4);
    const auto &c = TDM::cores();
    int i = 0;
    for (const auto &b : crescente(m_dados.fatCli)) {
        // Code and name are cut separately, so a long code cannot push the name out: the label has
        // at most 14 + 1 + 15 = 30 characters.
        m_painel.AdicionarBarra(P::BarSeries4, valor(b.total), corta(b.codigo, 14) + u'-' + corta(b.nome, 15), c[size_t(i)]);
        // The palette starts again after entry 48.
        i = i >= 48 ? 0 : i + 1;
    }
}

void TMontadorDeGraficos::MontarGrafico_RankingDeFabricantes()
{
    limpar(P::BarSeries5);
    // Districts stand in when there are no manufacturer rows. The title is set in both cases,
    // since the one from an earlier pass would otherwise remain.
    const bool bairros = m_dados.fatMrc.isEmpty();
    const QList<TDadosDosGraficos::Barra> rows = bairros ? m_dados.fatBai : m_dados.fatMrc;
    m_painel.DefinirTituloDoGrafico(P::Chart4,
                                    bairros ? QStringLiteral("Clientes por Bairros") : P::TituloDoLugar(P::Chart4));
    const auto &c = TDM::cores();
    int i = 1;
    for (const auto &b : crescente(rows))
        m_painel.AdicionarBarra(P::BarSeries5, valor(b.total), corta(b.nome, 14), c[size_t(std::min(i++, 49))]);
}

void TMontadorDeGraficos::MontarGraficoRankingDeVendedores()
{
    limpar(P::BarSeries6);
    const bool segmentos = m_dados.fatVen.isEmpty();
    const QList<TDadosDosGraficos::Barra> rows = segmentos ? m_dados.fatSeg : m_dados.fatVen;
    m_painel.DefinirTituloDoGrafico(P::Chart5,
                                    segmentos ? QStringLiteral("Clientes por Segmentos") : P::TituloDoLugar(P::Chart5));
    const auto &c = TDM::cores();
    int i = 1;
    for (const auto &b : crescente(rows)) {
        // A bar without a name would merge with another one on the axis:
        // a sale with no salesperson, or one no longer registered, keeps a
        // label of its own.
        QString nome = b.nome;
        // A segment row without a name keeps its empty label. For a salesperson, code 12 gives
        // VENDEDOR 12 and an empty code gives SEM VENDEDOR.
        if (nome.isEmpty() && !m_dados.fatVen.isEmpty())
            nome = b.codigo.isEmpty() ? QStringLiteral("SEM VENDEDOR") : QStringLiteral("VENDEDOR ") + b.codigo;
        m_painel.AdicionarBarra(P::BarSeries6, valor(b.total), corta(nome, 14), c[size_t(std::min(i++, 49))]);
    }
}

void TMontadorDeGraficos::MontarGrafico_Pagar_X_Receber()
{
    limpar(P::BarSeries9);
    limpar(P::BarSeries10);
    for (const auto &v : m_dados.pagDia)
        m_painel.AdicionarBarra(P::BarSeries9, valor(v.total), QString::number(v.dia), {});
    for (const auto &v : m_dados.recDia)
        m_painel.AdicionarBarra(P::BarSeries10, valor(v.total), QString::number(v.dia), {});
}

void TMontadorDeGraficos::MontarGraficoDoFluxo_De_Caixa()
{
    limpar(P::BarSeries11);
    const int hoje = m_dados.hoje.day();
    // The balance carries over from row to row, so a bar depends on the rows before it and fluxo
    // must come in day order; nothing here sorts it.
    Currency saldo;
    for (const auto &f : m_dados.fluxo) {
        // Rows after today's day of the month take AVista, OutCred and Debitos; today and earlier
        // take AvMes, CredMes and DebMes. ARec and APag count in both. With hoje on the 10th and a
        // balance of 100, a row for day 11 with ARec 50, AVista 30, OutCred 20, APag 40 and
        // Debitos 10 brings it to 150.
        const bool previsao = f.dia > hoje;
        saldo += f.ARec + (previsao ? f.AVista + f.OutCred : f.AvMes + f.CredMes);
        saldo -= f.APag + (previsao ? f.Debitos : f.DebMes);
        m_painel.AdicionarBarra(P::BarSeries11, valor(saldo), QString::number(f.dia), {});
    }
}

// Each pass is called through a member pointer inside its own try, so an exception ends that pass
// alone and the caller gets no sign of it.
void TMontadorDeGraficos::MontarTodos()
{
    using Fn = void (TMontadorDeGraficos::*)();
    for (Fn f : {&TMontadorDeGraficos::MontarGraficoMes_a_Mes, &TMontadorDeGraficos::MontarGracicoDia_a_Dia,
                 &TMontadorDeGraficos::MontarGraficoDosRecebimentos_De_Caixa, &TMontadorDeGraficos::MontarGrafico_RankingDeProdutos,
                 &TMontadorDeGraficos::MontarGrafico_RankingDeClientes, &TMontadorDeGraficos::MontarGrafico_RankingDeFabricantes,
                 &TMontadorDeGraficos::MontarGraficoRankingDeVendedores, &TMontadorDeGraficos::MontarGrafico_Pagar_X_Receber,
                 &TMontadorDeGraficos::MontarGraficoDoFluxo_De_Caixa}) {
        try {
            (this->*f)();
        } catch (...) {
            // A failing chart keeps what it showed; the others are still drawn.
        }
    }
}

} // namespace vx
