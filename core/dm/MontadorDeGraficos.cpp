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
    return t.trimmed().left(n);
}

template<typename T>
QList<T> crescente(QList<T> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const T &a, const T &b) { return a.total < b.total; });
    return rows;
}

} // namespace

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
    const QLocale locale;
    const int ano = m_dados.hoje.year();
    for (const auto &m : m_dados.mesAMes)
        m_painel.AdicionarBarra(P::Series1, valor(m.totFatAnt), locale.monthName(m.mes, QLocale::ShortFormat), {});
    for (const auto &m : m_dados.mesAMes)
        m_painel.AdicionarBarra(P::Series2, valor(m.total), locale.monthName(m.mes, QLocale::ShortFormat), {});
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
    QList<TDadosDosGraficos::Barra> rows = m_dados.caixa;
    if (rows.isEmpty()) {
        rows = m_dados.desp;
        m_painel.DefinirTituloDoGrafico(P::Chart8, QStringLiteral("Ranking de Despesas"));
    }
    int i = 1;
    for (const auto &b : crescente(rows))
        m_painel.AdicionarBarra(P::BarSeries7, valor(b.total), corta(b.nome, 14), c[size_t(std::min(i++, 49))]);
}

void TMontadorDeGraficos::MontarGrafico_RankingDeProdutos()
{
    limpar(P::BarSeries3);
    m_painel.DefinirTituloDoGrafico(P::Chart2, QStringLiteral("Ranking de Produtos"));
    m_painel.DefinirLegenda(P::Chart2, true, P::PosicaoDaLegenda::Direita, true, 6);
    m_painel.DefinirSerieAtiva(P::Series3, false);
    const auto &c = TDM::cores();
    if (!m_dados.itemDia.isEmpty()) {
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
        m_painel.AdicionarBarra(P::BarSeries4, valor(b.total), corta(b.codigo, 14) + u'-' + corta(b.nome, 15), c[size_t(i)]);
        // The palette starts again after entry 48.
        i = i >= 48 ? 0 : i + 1;
    }
}

void TMontadorDeGraficos::MontarGrafico_RankingDeFabricantes()
{
    limpar(P::BarSeries5);
    QList<TDadosDosGraficos::Barra> rows = m_dados.fatMrc;
    if (rows.isEmpty()) {
        rows = m_dados.fatBai;
        m_painel.DefinirTituloDoGrafico(P::Chart4, QStringLiteral("Clientes por Bairros"));
    }
    const auto &c = TDM::cores();
    int i = 1;
    for (const auto &b : crescente(rows))
        m_painel.AdicionarBarra(P::BarSeries5, valor(b.total), corta(b.nome, 14), c[size_t(std::min(i++, 49))]);
}

void TMontadorDeGraficos::MontarGraficoRankingDeVendedores()
{
    limpar(P::BarSeries6);
    QList<TDadosDosGraficos::Barra> rows = m_dados.fatVen;
    if (rows.isEmpty()) {
        rows = m_dados.fatSeg;
        m_painel.DefinirTituloDoGrafico(P::Chart5, QStringLiteral("Clientes por Segmentos"));
    }
    const auto &c = TDM::cores();
    int i = 1;
    for (const auto &b : crescente(rows)) {
        // A bar without a name would merge with another one on the axis:
        // a sale with no salesperson, or one no longer registered, keeps a
        // label of its own.
        QString nome = b.nome;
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
    Currency saldo;
    for (const auto &f : m_dados.fluxo) {
        const bool previsao = f.dia > hoje;
        saldo += f.ARec + (previsao ? f.AVista + f.OutCred : f.AvMes + f.CredMes);
        saldo -= f.APag + (previsao ? f.Debitos : f.DebMes);
        m_painel.AdicionarBarra(P::BarSeries11, valor(saldo), QString::number(f.dia), {});
    }
}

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
