#include "core/dm/MontadorDeGraficos.h"
#include "core/dm/PainelDosGraficos.h"
#include "core/dm/TDM.h"
#include "core/report/widgets/Chart.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLocale>
#include <functional>
#include <QImage>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

TDadosDosGraficos amostra()
{
    TDadosDosGraficos d;
    d.hoje = QDate(2026, 3, 10);
    for (int m = 1; m <= 12; ++m)
        d.mesAMes << TDadosDosGraficos::Mes{m, 2026, Currency::fromInt(m * 100), 2025, Currency::fromInt(m * 80), 202600 + m};
    for (int dia = 1; dia <= 31; ++dia) {
        d.diaADia << TDadosDosGraficos::Dia{dia, 3, 2026, Currency::fromInt(dia), 2, 2026, Currency::fromInt(31 - dia)};
        TDadosDosGraficos::Fluxo f;
        f.dia = dia;
        f.AvMes = Currency::fromInt(10);
        f.AVista = Currency::fromInt(3);
        f.DebMes = Currency::fromInt(4);
        d.fluxo << f;
        d.pagDia << TDadosDosGraficos::Valor{dia, Currency::fromInt(dia % 5)};
        d.recDia << TDadosDosGraficos::Valor{dia, Currency::fromInt(dia % 7)};
    }
    d.itemDia = {{QStringLiteral("100"), 1, QStringLiteral("FURADEIRA DE IMPACTO"), {}, Currency::fromInt(300)},
                 {QStringLiteral("101"), 1, QStringLiteral("SERROTE"), {}, Currency::fromInt(50)}};
    for (int i = 0; i < 60; ++i)
        d.fatCli << TDadosDosGraficos::Barra{QString::number(i), 1, QStringLiteral("CLIENTE %1").arg(i), {}, Currency::fromInt(i)};
    d.desp = {{QStringLiteral("3.1"), 0, QStringLiteral("ALUGUEL DA LOJA E CONDOMINIO"), {}, Currency::fromInt(1500)}};
    return d;
}

// With every ranking present the charts keep the titles of their places on
// the page; only the month-by-month routine gives its chart another one.
struct TituloDoGrafico
{
    IPainelDeGraficos::Grafico grafico;
    const char *titulo;
};

TEST(ChartPanelTest, EveryChartHasTheTitleOfItsPlace)
{
    TDadosDosGraficos d = amostra();
    d.fatMrc = {{u"M"_s, 1, u"BOSCH"_s, {}, Currency::fromInt(900)}};
    d.fatVen = {{u"7"_s, 1, u"ANA"_s, {}, Currency::fromInt(700)}};
    d.caixa = {{u"DIN"_s, 1, u"DINHEIRO"_s, {}, Currency::fromInt(500)}};
    const TituloDoGrafico esperados[] = {
        {IPainelDeGraficos::Chart, "Ranking de vendas anual mês-a-mês"},
        {IPainelDeGraficos::ChartDiaADia, "Faturamento Diário"},
        {IPainelDeGraficos::Chart2, "Ranking de Produtos"},
        {IPainelDeGraficos::ChartClientes, "Ranking por Clientes"},
        {IPainelDeGraficos::Chart4, "Ranking por Fabricantes"},
        {IPainelDeGraficos::Chart5, "Ranking por Vendedores"},
        {IPainelDeGraficos::ChartPagarReceber, "Contas a Pagar x Receber"},
        {IPainelDeGraficos::ChartFluxo, "Fluxo de Caixa"},
        {IPainelDeGraficos::Chart8, "Pagamento do Caixa"},
    };
    TPainelDosGraficos painel;
    // Before the first figures arrive, the first chart shows its place's title.
    EXPECT_EQ(painel.Especificacao(IPainelDeGraficos::Chart).title, u"Faturamento Anual");
    TMontadorDeGraficos(painel, d).MontarTodos();
    for (const TituloDoGrafico &e : esperados)
        EXPECT_EQ(painel.Especificacao(e.grafico).title, QString::fromUtf8(e.titulo)) << e.titulo;

    const report::ChartSpec dia = painel.Especificacao(IPainelDeGraficos::ChartDiaADia);
    ASSERT_EQ(dia.series.size(), 2);
    EXPECT_EQ(dia.series[0].name, u"Mês Anterior");
    EXPECT_EQ(dia.series[1].name, u"Mês Atual");
    const report::ChartSpec contas = painel.Especificacao(IPainelDeGraficos::ChartPagarReceber);
    ASSERT_EQ(contas.series.size(), 2);
    EXPECT_EQ(contas.series[0].name, u"A Pagar");
    EXPECT_EQ(contas.series[1].name, u"A Receber");
    EXPECT_FALSE(painel.Especificacao(IPainelDeGraficos::ChartFluxo).legend);
}

TEST(ChartPanelTest, RoutinesDrawTheCharts)
{
    const TDadosDosGraficos d = amostra();
    TPainelDosGraficos painel;
    // Started without a Brazilian locale, the months still read in Portuguese.
    const QLocale antes;
    QLocale::setDefault(QLocale::c());
    TMontadorDeGraficos(painel, d).MontarTodos();
    QLocale::setDefault(antes);

    const report::ChartSpec mes = painel.Especificacao(IPainelDeGraficos::Chart);
    EXPECT_EQ(mes.title, QStringLiteral("Ranking de vendas anual mês-a-mês"));
    ASSERT_EQ(mes.series.size(), 2);
    EXPECT_EQ(mes.series[0].name, QStringLiteral("2025"));
    EXPECT_EQ(mes.series[1].name, QStringLiteral("2026"));
    EXPECT_EQ(mes.categories.size(), 12);
    EXPECT_EQ(mes.categories.value(0), u"jan."_s);
    EXPECT_EQ(mes.categories.value(1), u"fev."_s);
    EXPECT_EQ(mes.series[1].values[2], 300.0);

    const report::ChartSpec produtos = painel.Especificacao(IPainelDeGraficos::Chart2);
    ASSERT_EQ(produtos.categories.size(), 2);
    // Ascending, labels cut to ten characters of the description.
    EXPECT_EQ(produtos.categories[0], QStringLiteral("101-SERROTE"));
    EXPECT_EQ(produtos.categories[1], QStringLiteral("100-FURADEIRA "));

    const report::ChartSpec caixa = painel.Especificacao(IPainelDeGraficos::Chart8);
    EXPECT_EQ(caixa.title, QStringLiteral("Ranking de Despesas"));
    EXPECT_EQ(caixa.categories, QStringList{QStringLiteral("ALUGUEL DA LOJ")});

    // Cash flow on the 10th: the month's actual figures up to today, the
    // previous month's same days afterwards.
    const report::ChartSpec fluxo = painel.Especificacao(IPainelDeGraficos::ChartFluxo);
    ASSERT_EQ(fluxo.series.size(), 1);
    EXPECT_EQ(fluxo.series[0].values[9], 60.0);
    EXPECT_EQ(fluxo.series[0].values[10], 63.0);

    for (int g = IPainelDeGraficos::Chart; g <= IPainelDeGraficos::ChartFluxo; ++g) {
        const QImage img = report::chartImage(painel.Especificacao(IPainelDeGraficos::Grafico(g)), QSize(640, 400));
        ASSERT_FALSE(img.isNull());
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        test::writeArtifact(QStringLiteral("dm"), QStringLiteral("grafico_%1.png").arg(g), png);
    }
}

TEST(ChartPanelTest, CustomerColoursCycleFromEntryZero)
{
    class Cores : public IPainelDeGraficos
    {
    public:
        void LimparSerie(Serie) override {}
        void AdicionarBarra(Serie s, double, const QString &, std::optional<QColor> c) override
        {
            if (s == BarSeries4)
                cores << c.value_or(QColor());
        }
        void DefinirTituloDaSerie(Serie, const QString &) override {}
        void DefinirSerieAtiva(Serie, bool) override {}
        void DefinirTituloDoGrafico(Grafico, const QString &, int) override {}
        void DefinirLegenda(Grafico, bool, PosicaoDaLegenda, bool, int) override {}
        QList<QColor> cores;
    } painel;
    const TDadosDosGraficos d = amostra();
    TMontadorDeGraficos(painel, d).MontarGrafico_RankingDeClientes();
    ASSERT_EQ(painel.cores.size(), 60);
    const auto &c = TDM::cores();
    EXPECT_EQ(painel.cores[0], c[0]);
    EXPECT_EQ(painel.cores[2], c[2]);
    EXPECT_EQ(painel.cores[48], c[48]);
    EXPECT_EQ(painel.cores[49], c[0]);
    EXPECT_EQ(painel.cores[51], c[2]);
}

// Each pass titles every chart, and names its series, by the figures it
// draws: a chart that showed its fall-back figures in one pass shows its
// own title and legend again in the next, and the reverse.
struct PassagemDoGrafico
{
    const char *caso;
    std::function<void(TDadosDosGraficos &)> primeira;
    std::function<void(TDadosDosGraficos &)> segunda;
    IPainelDeGraficos::Grafico grafico;
    const char *titulo;
    QStringList series;     // the legend, in alphabetical order
    QStringList categorias; // checked when given
};

TEST(ChartPanelTest, EachPassGivesEveryChartTheTitleAndLegendOfWhatItDraws)
{
    const auto receitas = [](TDadosDosGraficos &d) {
        d.caixa = {{u"DIN"_s, 1, u"DINHEIRO"_s, {}, *Currency::parse(u"17,98"_s)}};
    };
    const auto semReceitas = [](TDadosDosGraficos &d) { d.caixa.clear(); };
    const auto produtos = [](TDadosDosGraficos &) {};
    const auto ligacoes = [](TDadosDosGraficos &d) {
        d.itemDia.clear();
        for (int dia = 1; dia <= 31; ++dia)
            d.ligDia << TDadosDosGraficos::Ligacoes{dia, dia % 4, dia % 3};
    };
    const auto marcas = [](TDadosDosGraficos &d) { d.fatMrc = {{u"M"_s, 1, u"BOSCH"_s, {}, Currency::fromInt(900)}}; };
    const auto bairros = [](TDadosDosGraficos &d) {
        d.fatMrc.clear();
        d.fatBai = {{u"CENTRO"_s, 1, u"CENTRO"_s, {}, Currency::fromInt(12)}};
    };
    const auto vendedores = [](TDadosDosGraficos &d) {
        d.fatVen = {{u"7"_s, 1, u"ANA"_s, {}, Currency::fromInt(700)}};
    };
    const auto segmentos = [](TDadosDosGraficos &d) {
        d.fatVen.clear();
        d.fatSeg = {{u"VAREJO"_s, 1, u"VAREJO"_s, {}, Currency::fromInt(5)}};
    };
    using P = IPainelDeGraficos;
    const PassagemDoGrafico casos[] = {
        {"cash receipts after a pass of expenses", semReceitas, receitas, P::Chart8, "Pagamento do Caixa", {QString()},
         {u"DINHEIRO"_s}},
        {"expenses after a pass of cash receipts", receitas, semReceitas, P::Chart8, "Ranking de Despesas", {QString()},
         {u"ALUGUEL DA LOJ"_s}},
        {"products after a pass of calls", ligacoes, produtos, P::Chart2, "Ranking de Produtos", {QString()},
         {u"101-SERROTE"_s, u"100-FURADEIRA "_s}},
        {"calls after a pass of products", produtos, ligacoes, P::Chart2, "Gráfico de Atendimentos",
         {u"Ligações"_s, u"Retorno"_s}, {}},
        {"brands after a pass of districts", bairros, marcas, P::Chart4, "Ranking por Fabricantes", {QString()},
         {u"BOSCH"_s}},
        {"districts after a pass of brands", marcas, bairros, P::Chart4, "Clientes por Bairros", {QString()},
         {u"CENTRO"_s}},
        {"salespeople after a pass of segments", segmentos, vendedores, P::Chart5, "Ranking por Vendedores",
         {QString()},
         {u"ANA"_s}},
        {"segments after a pass of salespeople", vendedores, segmentos, P::Chart5, "Clientes por Segmentos",
         {QString()},
         {u"VAREJO"_s}},
    };
    for (const PassagemDoGrafico &c : casos) {
        SCOPED_TRACE(c.caso);
        TPainelDosGraficos painel;
        TDadosDosGraficos primeira = amostra();
        c.primeira(primeira);
        TMontadorDeGraficos(painel, primeira).MontarTodos();
        TDadosDosGraficos segunda = amostra();
        c.segunda(segunda);
        TMontadorDeGraficos(painel, segunda).MontarTodos();

        const report::ChartSpec grafico = painel.Especificacao(c.grafico);
        EXPECT_EQ(grafico.title, QString::fromUtf8(c.titulo));
        QStringList series;
        for (const report::ChartSeries &s : grafico.series)
            series << s.name;
        series.sort();
        EXPECT_EQ(series.join(u'|').toStdString(), c.series.join(u'|').toStdString());
        if (!c.categorias.isEmpty())
            EXPECT_EQ(grafico.categories, c.categorias);
        // The second pass draws what a first pass of the same figures draws.
        TPainelDosGraficos novo;
        TMontadorDeGraficos(novo, segunda).MontarTodos();
        for (int g = P::Chart; g <= P::ChartFluxo; ++g) {
            const report::ChartSpec esperado = novo.Especificacao(P::Grafico(g));
            const report::ChartSpec obtido = painel.Especificacao(P::Grafico(g));
            EXPECT_EQ(obtido.title, esperado.title) << g;
            EXPECT_EQ(obtido.legend, esperado.legend) << g;
            ASSERT_EQ(obtido.series.size(), esperado.series.size()) << g;
            for (qsizetype i = 0; i < obtido.series.size(); ++i)
                EXPECT_EQ(obtido.series[i].name, esperado.series[i].name) << g;
        }
    }
}

} // namespace
