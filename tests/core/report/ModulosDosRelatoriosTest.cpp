#include "core/report/IModuloSvg.h"
#include "core/report/widgets/Chart.h"
#include "core/report/widgets/IModuloDeGraficos.h"
#include "core/util/CarregadorDeModulos.h"

#include <gtest/gtest.h>

#include <QBarSet>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

using namespace vx;
using namespace vx::report;

namespace {

const QString Falha = QStringLiteral("Não foi possível carregar o módulo de gráficos: ");

ChartSpec duasSeries()
{
    ChartSpec g;
    g.look = ChartSpec::Look::Screen;
    g.title = QStringLiteral("Vendas");
    g.categories = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    g.series = {ChartSeries{QStringLiteral("2025"), {1, 2, 3}, {}}, ChartSeries{QStringLiteral("2026"), {4, 5, 6}, {}}};
    return g;
}

// Built beside the test programs as beside the program, the module loads and
// answers: a view, the chart drawn in it, its bar sets, a picture.
TEST(ModuloDeGraficos, LoadsFromBesideTheProgramAndDrawsTheChartsItIsGiven)
{
    ASSERT_TRUE(falhaDosGraficos().isEmpty()) << falhaDosGraficos().toStdString();
    QWidget pai;
    QChartView *vista = nullptr;
    QWidget *w = criarVistaDeGrafico(&pai, QStringLiteral("Chart1"), vista);
    ASSERT_TRUE(vista);
    EXPECT_EQ(w->objectName(), QStringLiteral("Chart1"));
    EXPECT_EQ(w->parent(), &pai);
    desenharGrafico(vista, duasSeries());
    const QList<QBarSet *> conjuntos = conjuntosDeBarras(vista);
    ASSERT_EQ(conjuntos.size(), 2);
    EXPECT_EQ(conjuntos[0]->label(), QStringLiteral("2025"));
    EXPECT_DOUBLE_EQ(conjuntos[1]->at(2), 6.0);
    EXPECT_TRUE(areaDoGrafico(vista));

    const QImage imagem = chartImage(duasSeries(), QSize(300, 200));
    EXPECT_EQ(imagem.size(), QSize(300, 200));
}

struct CasoDeFalha
{
    const char *nome;
    QByteArray conteudo; // of the file put where the module is looked for (empty: no file)
    const char *motivo;
};

class ModuloAusente : public testing::TestWithParam<CasoDeFalha>
{};

// A module that cannot be loaded is told, in Portuguese, with why; nothing
// crashes and the caller gets no interface.
TEST_P(ModuloAusente, SaysWhyInPortugueseAndGivesNoInterface)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const CasoDeFalha &caso = GetParam();
    if (!caso.conteudo.isEmpty()) {
        QFile f(pasta.filePath(QStringLiteral("vendrix_graficos.so")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(caso.conteudo);
    }
    const ModuloCarregado<IModuloDeGraficos> modulo(QStringLiteral("vendrix_graficos"), VX_MODULO_DE_GRAFICOS_IID,
                                                   QStringLiteral("gráficos"), CarregadorDeModulos({pasta.path()}));
    EXPECT_EQ(modulo.modulo(), nullptr);
    EXPECT_TRUE(modulo.falha().startsWith(Falha)) << modulo.falha().toStdString();
    EXPECT_TRUE(modulo.falha().contains(QString::fromUtf8(caso.motivo))) << modulo.falha().toStdString();
    try {
        modulo.exigir();
        ADD_FAILURE() << "a missing module was given";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), modulo.falha());
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ModuloAusente,
                         testing::Values(CasoDeFalha{"NoFileInTheFolder", {}, "vendrix_graficos.so não está em"},
                                         CasoDeFalha{"AFileThatIsNotALibrary", "isto não é um módulo", "vendrix_graficos.so"}),
                         [](const testing::TestParamInfo<CasoDeFalha> &i) { return std::string(i.param.nome); });

// The charts module asked for another interface is refused, not cast.
TEST(ModuloDeGraficos, AModuleOfAnotherInterfaceIsRefused)
{
    const CarregadorDeModulos carregador;
    QString erro;
    EXPECT_EQ(carregador.carregar<IModuloDeGraficos>(QStringLiteral("vendrix_graficos"), "br.com.vendrix.Outro/1", &erro),
              nullptr);
    EXPECT_EQ(erro, QStringLiteral("o arquivo vendrix_graficos não é o módulo esperado"));
}

} // namespace

namespace {

// The SVG module, beside the program, paints a drawing and refuses a text
// that is not one.
TEST(ModuloSvg, PaintsADrawingAndRefusesATextThatIsNotOne)
{
    const ModuloCarregado<IModuloSvg> modulo(QStringLiteral("vendrix_svg"), VX_MODULO_SVG_IID, QStringLiteral("desenhos SVG"));
    ASSERT_TRUE(modulo.modulo()) << modulo.falha().toStdString();
    QImage imagem(40, 40, QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    EXPECT_TRUE(modulo.modulo()->desenhar(
        QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                          "<rect width='10' height='10' fill='#ff0000'/></svg>"),
        pintor, QRectF(0, 0, 40, 40)));
    EXPECT_FALSE(modulo.modulo()->desenhar(QByteArrayLiteral("não é um desenho"), pintor, QRectF(0, 0, 40, 40)));
    pintor.end();
    EXPECT_EQ(imagem.pixelColor(20, 20), QColor(Qt::red));
}

} // namespace
