/*
 * Drives the sales charts, rankings, billing reports and commission screens as a user would, by
 * keys, clicks and dialogs, and checks the fields, grids, printouts and database rows that result.
 * Screens come by class name from the registry in contexto, which also carries the company, the
 * user and the rights that the fixture sets before each test. Message boxes are answered and
 * recorded by caixas, modal windows are met by modais, and lookups, previews, charts and exports
 * land in dialogos. An answer or an expected window has to be set up before the click that raises
 * it, because that click returns after the dialog has closed. Paged grids fill after the click, so
 * their checks wait, while the ranking can be read at once. The suite is instantiated for SQLite
 * and PostgreSQL.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DisplayList.h"
#include "core/report/Renderer.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/VendrixHome.h"
#include "sales/forms/SalesScreens.h"
#include "sales/reports/RankingDeVendas.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/TelasDosGraficosDeVendas.h"
#include "sales/forms/TelasDosRelatoriosDeVendas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/billing/FaturamentoFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QValueAxis>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QLegend>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// A clock stopped at the instant it was given. Many expectations hang on it: with 04/05/2026 the
// month chart opens on 2025 and 2026, the commissions start on 01/05/2026, the billing by customer
// reaches back to 04/04/2026 and a payment is dated 04/05/2026.
class Relogio final : public Clock
{
public:
    explicit Relogio(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

// Each test gets a fresh database from the base fixture, opens its screen with abrir, shows it
// with mostrar and then acts on the screen's public widgets. Data that a test adds with gravar or
// db() before opening the screen is what the screen's first reading finds.
class TelasDeFaturamentoTest : public FaturamentoTest
{
protected:
    void SetUp() override
    {
        FaturamentoTest::SetUp();
        // The base SetUp can skip the test or fail, and GoogleTest then just returns from it.
        // Stopping here keeps the login and the registry from being set up over a fixture that was
        // not finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetDEEMP(u"LOJA CENTRO LTDA"_s);
        contexto.empresa.SetCNPJEMP(u"11222333000181"_s);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        // The true gives this user the rights without naming any, so every button that follows a
        // right can be enabled. Tests about rights replace this with false and a list, where only
        // the names listed count, and must do so before opening the screen.
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, true, {});
        // The ranking, supplier and commission queries run on a worker behind a
        // progress window that closes itself.
        modais.allow("QProgressDialog");
        // abrir finds a screen by its class name in this registry, so the registration has to come
        // before any test body runs.
        setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        // Undone before the base fixture is taken down, and reached as well when SetUp returned
        // early, since GoogleTest calls TearDown in that case too.
        EsquecerConfiguracaoDeConexao();
        FaturamentoTest::TearDown();
    }
    template <typename T>
    std::unique_ptr<T> abrir(const QString &classe)
    {
        // No parent is given, so the unique_ptr returned is the sole owner and the screen dies at
        // the end of the test. A name that yields nothing, or a screen of another class than T,
        // records a failure and returns an empty pointer; callers therefore assert it before using
        // it.
        QWidget *w = contexto.telas.criar(classe, contexto, nullptr);
        auto *t = qobject_cast<T *>(w);
        EXPECT_NE(t, nullptr) << classe.toStdString();
        return std::unique_ptr<T>(t);
    }
    // Shows the screen as the active window, so that focus moves by keys.
    static void mostrar(QWidget *w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // The entries of a list, in order.
    static QStringList textosDaLista(const QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        // The selection makes the typed text replace the old one. In a date field the digits alone
        // are enough: "05032026" reads back as 05/03/2026. An empty text would delete nothing, so
        // a test that empties a field uses Backspace or clear instead.
        e->selectAll();
        QTest::keyClicks(e, t);
        // Tab makes the field lose the focus, which is when the screens check a code or a year.
        // The events are then processed so that work queued by leaving, such as the focus going
        // back to a refused code, is done before the test looks.
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The ranking screen shown and consulted from 05/03 to 20/04/2026.
    std::unique_ptr<TF_Ranking> rankingDeMarcoAAbril()
    {
        // An empty pointer is handed on when the screen could not be created, so callers assert
        // the result first.
        auto ranking = abrir<TF_Ranking>(u"TF_Ranking"_s);
        if (!ranking)
            return ranking;
        mostrar(ranking.get());
        digitar(ranking->edDe, u"05032026"_s);
        digitar(ranking->edAte, u"20042026"_s);
        // The query runs on a worker, but the click comes back with the consultation over, so
        // callers read the grid and the total without waiting.
        QTest::mouseClick(ranking->btOk, Qt::LeftButton);
        return ranking;
    }
    // The referrer `cdindic` on the first effective order, emitted on
    // 02/05/2026, so that he is offered for a period holding that day.
    void indicarNo2DeMaio(int cdindic)
    {
        // This moves an existing order to another day and writes only the database. A test that
        // calls it should not compare sums by period with the orders the fixture holds in memory.
        db().command(u"UPDATE t_vendas SET indicpor = ?, emisven_v = '2026-05-02 10:00:00' WHERE nrven_v = "
                     "(SELECT MIN(nrven_v) FROM t_vendas WHERE status_v = 'E')"_s,
                     {cdindic});
    }
    // The list dropped down by F4 and closed again: what it then offers.
    static QStringList aoAbrir(QComboBox *lista)
    {
        lista->setFocus();
        // F4 is Qt's key for dropping a combo box down, and some lists are read from the database
        // at that moment. textosDaLista opens nothing and so shows what is loaded already; this
        // one shows what the user would be offered now.
        QTest::keyClick(lista, Qt::Key_F4);
        lista->hidePopup();
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->itemText(i);
        return r;
    }
    // What the screen wrote as "Relatorio.pdf" and opened, by pdftotext.
    QString relatorioAberto()
    {
        const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
        // opened() gathers the files of every print, so this proves that the report was opened at
        // some point and not how often. The file name is the same each time; a test that prints
        // twice waits for the second opening, or clears caixas first, before reading the text.
        EXPECT_TRUE(caixas.opened().contains(arquivo)) << caixas.opened().join(u", "_s).toStdString();
        return TextoDoPdf(arquivo);
    }
    // A printout read back by pdftotext with its lines kept, for a layout
    // read line by line; `textoDe` in one run of words.
    static QString linhasDe(const report::Document &d)
    {
        // The directory and the PDF in it vanish when this returns, by which time pdftotext has
        // written the text to its standard output, asked for by the final dash.
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(u"impresso.pdf"_s);
        report::writePdf(d, arquivo);
        return programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    }
    // Runs of blanks and line ends become one blank each, so a text can be looked for without
    // knowing how wide the gaps between columns were printed.
    static QString textoDe(const report::Document &d) { return linhasDe(d).simplified(); }
    static QStringList rotulos(QChartView *v)
    {
        // The labels come series by series and, within one, set by set. Comparing the whole list
        // therefore checks the order too: "2025" before "2026" means the previous year stands
        // before the base year. The cast is not checked at run time, so this is for charts whose
        // series are all bar series.
        QStringList r;
        for (QAbstractSeries *s : v->chart()->series())
            for (QBarSet *b : static_cast<QAbstractBarSeries *>(s)->barSets())
                r << b->label();
        return r;
    }

    // Members are built in this order and destroyed in reverse. The clock has to precede contexto,
    // which is built on it, and contexto has to precede dialogos; moving one of them up would hand
    // over an object that does not exist yet.
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    Relogio relogio{QDateTime(QDate(2026, 5, 4), QTime(10, 0))};
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

// Walks one chart window through its year buttons, year fields, company choice, printout and
// picture file. The steps build on each other: the year fields are judged after the walk back to
// 2023 and 2024, and the printout after company 2 was chosen.
TEST_P(TelasDeFaturamentoTest, TheMonthChartOpensByTheRegistryAndWalksTheYears)
{
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->edtAnoAnterior->text(), u"2025"_s);
    EXPECT_EQ(tela->edtAnoBase->text(), u"2026"_s);
    // The list stands on every company, yet the title carries the logged company's name and its
    // number, put into groups: 11222333000181 reads 11.222.333/0001-81.
    EXPECT_TRUE(tela->Chart->chart()->title().contains(u"LOJA CENTRO LTDA - CNPJ: 11.222.333/0001-81"_s))
        << tela->Chart->chart()->title().toStdString();
    EXPECT_EQ(rotulos(tela->Chart), (QStringList{u"2025"_s, u"2026"_s}));
    ASSERT_EQ(tela->Meses.size(), 12);
    // The series count months from 0, so 2 is March. Series2 belongs to the base year and Series1
    // to the year before it; the fixture's March sales are of 2026, which leaves the other bar at
    // 0.
    EXPECT_GT(tela->Series2->at(2), 0);
    EXPECT_EQ(tela->Series1->at(2), 0);

    // Each click takes both years one back, so two clicks lead from 2025 and 2026 to 2023 and
    // 2024. The base year then has no sales at all, which the sum of 0 confirms.
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(tela->edtAnoAnterior->text(), u"2023"_s);
    EXPECT_EQ(tela->edtAnoBase->text(), u"2024"_s);
    EXPECT_EQ(rotulos(tela->Chart), (QStringList{u"2023"_s, u"2024"_s}));
    EXPECT_EQ(tela->Series2->sum(), 0);

    // A base year past the last sale snaps back to it on leaving the field.
    digitar(tela->edtAnoBase, u"2031"_s);
    EXPECT_EQ(tela->edtAnoBase->text(), u"2026"_s);
    EXPECT_EQ(tela->AnoBase, 2026);
    // 1999 is not kept either: the field comes back as 2026, the same year as the base. By this
    // route the two fields may hold one year, unlike when the base year is typed equal to the
    // previous one.
    digitar(tela->edtAnoAnterior, u"1999"_s);
    EXPECT_EQ(tela->edtAnoAnterior->text(), u"2026"_s);

    // The entries carry the company code as their data, so the choice does not depend on its place
    // in the list. Choosing an entry is enough to redraw; no button is pressed.
    tela->cbEmp->setCurrentIndex(tela->cbEmp->findData(2));
    EXPECT_TRUE(tela->Chart->chart()->title().contains(u"LOJA NORTE LTDA - CNPJ: 11.444.777/0001-61"_s))
        << tela->Chart->chart()->title().toStdString();

    QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas.size(), 1);
    // The printout: its title, both years and every month with its total.
    {
        // The texts of every page are joined with a bar, so a label cannot be found by accident
        // across two neighbouring texts unless it held that bar itself. The March total expected
        // is taken from the screen's own months, again at index 2.
        QStringList textos;
        for (const report::DisplayPage &p : dialogos.visualizado.pages)
            textos << p.texts();
        const QString impresso = textos.join(u'|');
        for (const QString &esperado : {u"002 - NORTE"_s, u"Ranking de Faturamento Anual"_s, u"ANO: 2026"_s,
                                        u"Janeiro:"_s, u"Março:"_s, u"Dezembro:"_s,
                                        tela->Meses.value(2).total.toString(2)})
            EXPECT_TRUE(impresso.contains(esperado)) << esperado.toStdString() << "\n" << impresso.toStdString();
    }
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"ranking"_s);
    QStringList passos;
    QList<report::Document> impressos;
    // The screen prints and asks for a file name through these two replaceable functions. Both
    // write into passos, which is how the order of printing and asking can be checked afterwards.
    tela->imprimir = [&](const report::Document &d) {
        passos << u"impresso"_s;
        impressos << d;
    };
    // The name handed back has no extension. The screen has to write ranking.bmp and leave no file
    // called plain ranking.
    tela->escolherArquivo = [&](const QString &proposta) {
        passos << u"arquivo"_s;
        EXPECT_TRUE(proposta.endsWith(u"/Ranking.bmp"_s)) << proposta.toStdString();
        return arquivo;
    };
    QTest::mouseClick(tela->btnSalvar, Qt::LeftButton);
    // A name without an extension takes the bitmap's.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    // The format is read from the file's content by Qt's image reader, so a picture of another
    // kind under a .bmp name would not be taken for a bitmap by its name alone.
    EXPECT_EQ(QImageReader(arquivo + u".bmp"_s).format(), "bmp");
    // Printed first, with no dialog, the chart filling a landscape page.
    EXPECT_EQ(passos, (QStringList{u"impresso"_s, u"arquivo"_s}));
    // These two stop the test, because the next line takes the first page of the first document
    // and would read past an empty list.
    ASSERT_EQ(impressos.size(), 1);
    ASSERT_EQ(impressos[0].pageCount(), 1);
    const report::DisplayPage &pagina = impressos[0].pages[0];
    EXPECT_GT(pagina.sizeMm.width(), pagina.sizeMm.height());
    // Only pictures wider than half the page count, so that a small one would not be mistaken for
    // the chart. Exactly one such picture has to be there.
    int imagens = 0;
    for (const report::DisplayItem &i : pagina.items)
        if (i.kind == report::DisplayItem::Kind::Image && !i.image.isNull() && i.rect.width() > pagina.sizeMm.width() / 2)
            ++imagens;
    EXPECT_EQ(imagens, 1);
    EXPECT_EQ(dialogos.paginas.size(), 1) << "only the print button previews";
}

// What the chart draws on its plot: the values written for the bars, as
// texts with the boxes they take on the scene, the bars, and the plot that
// clips both.
struct DesenhoDasBarras
{
    struct Valor
    {
        QString texto;
        QRectF caixa;
    };
    QList<Valor> valores;
    QList<QRectF> barras;
    QRectF plot;
};

// Reads the drawing back from the scene, since what matters is where the items ended up and not
// what the series hold. An item counts when it is visible and its parent clips its children, which
// picks out what is drawn on the plot and leaves axes, title and legend aside.
DesenhoDasBarras desenhoDasBarras(QChartView *v)
{
    DesenhoDasBarras d;
    for (QGraphicsItem *i : v->scene()->items()) {
        QGraphicsItem *pai = i->parentItem();
        if (!i->isVisible() || !pai || !(pai->flags() & QGraphicsItem::ItemClipsChildrenToShape))
            continue;
        // The plot, the values and the bars are all brought to scene coordinates, so that their
        // boxes can be compared directly. When no item qualifies the plot stays an empty
        // rectangle, which the caller asserts against.
        d.plot = pai->mapToScene(pai->shape()).boundingRect();
        // A graphics item need not be a QObject, and a QGraphicsRectItem is not one, so the kinds
        // are told apart by dynamic_cast and not by qobject_cast.
        if (auto *t = dynamic_cast<QGraphicsTextItem *>(i))
            d.valores << DesenhoDasBarras::Valor{t->toPlainText(), t->sceneBoundingRect()};
        else if (auto *b = dynamic_cast<QGraphicsRectItem *>(i))
            d.barras << b->sceneBoundingRect();
    }
    return d;
}

// Every value written on `vista` is one of `esperados`, each once, whole
// inside the plot, upright above a bar of its own, over no bar and in a
// colour that shows; the chart shows `barras` bars (a bar of 0 shows none).
void conferirValoresSobreAsBarras(QChartView *vista, QStringList esperados, qsizetype barras)
{
    // A chart settles its layout over more than one round of events, since handling one may post
    // another. Boxes read too early would be those of an unfinished drawing.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const DesenhoDasBarras d = desenhoDasBarras(vista);
    QStringList textos;
    for (const DesenhoDasBarras::Valor &v : d.valores)
        textos << v.texto;
    // The scene gives its items in an order that has nothing to do with the months, so both lists
    // are sorted. Joined texts compare counts as well: a value drawn twice or one left out makes
    // the two differ.
    textos.sort();
    esperados.sort();
    EXPECT_EQ(textos.join(u" | "_s).toStdString(), esperados.join(u" | "_s).toStdString());
    // With no plot or another number of bars the checks below would mean little, so these end the
    // helper. They do not end the calling test, which goes on after the call.
    ASSERT_FALSE(d.plot.isEmpty());
    ASSERT_EQ(d.barras.size(), barras);
    // Grabbed once, before the loop, so every value is judged on the same picture.
    const QImage imagem = vista->grab().toImage();
    for (const DesenhoDasBarras::Valor &v : d.valores) {
        SCOPED_TRACE(v.texto.toStdString());
        // Not cut by the plot's edge.
        EXPECT_TRUE(d.plot.contains(v.caixa)) << "plot " << d.plot.top() << ".." << d.plot.bottom() << ", value "
                                              << v.caixa.top() << ".." << v.caixa.bottom();
        // Standing on a bar of its own, within its width.
        const auto sob = std::find_if(d.barras.begin(), d.barras.end(), [&](const QRectF &b) {
            // The value has to lie between the left and right edges of the bar, which fails for a
            // text turned on its side over a neighbour or wider than its bar. Scene coordinates
            // grow downwards, so its bottom must be at or above the bar's top, with one unit
            // allowed for rounding.
            return b.left() <= v.caixa.left() && v.caixa.right() <= b.right() && v.caixa.bottom() <= b.top() + 1;
        });
        EXPECT_NE(sob, d.barras.end()) << "left " << v.caixa.left() << ", right " << v.caixa.right();
        // Written in a colour that shows on the plot's background.
        const QRect caixa = vista->mapFromScene(v.caixa).boundingRect().intersected(imagem.rect());
        int escuros = 0;
        for (int y = caixa.top(); y <= caixa.bottom(); ++y)
            for (int x = caixa.left(); x <= caixa.right(); ++x)
                escuros += qGray(imagem.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(escuros, 0) << "no dark pixel where the value stands";
        for (const QRectF &b : d.barras) {
            const QRectF comum = b.intersected(v.caixa);
            // Edges may touch or cross by up to one unit. A real overlap needs more than that in
            // both width and height.
            EXPECT_FALSE(comum.width() > 1 && comum.height() > 1) << "over the bar at " << b.left() << "," << b.top();
        }
    }
}

// Two orders of very different size are the hard case for the labels: beside 1.234.567,89 the bar
// of 106,5 is almost flat, and its value still has to stand above it and inside the plot.
TEST_P(TelasDeFaturamentoTest, TheMonthChartWritesEachValueInBrazilianNumbersWholeAboveItsBar)
{
    // 2024 holds no order of the shop but these two, in March and in August.
    gravar(VendaDeUmItem{.nrven = 9101, .totven = "106.5", .totpro = "106.5"});
    gravar(VendaDeUmItem{.nrven = 9102, .totven = "1234567.89", .totpro = "1234567.89"});
    db().command(u"UPDATE t_vendas SET emisven_v = '2024-03-15 09:00:00' WHERE nrven_v = 9101"_s);
    db().command(u"UPDATE t_vendas SET emisven_v = '2024-08-20 16:30:00' WHERE nrven_v = 9102"_s);
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    // The window opens maximised, so its size would follow the display of the machine. A plain
    // window of fixed size keeps the width of the bars, and with it the room for the values, the
    // same everywhere.
    tela->setWindowState(Qt::WindowNoState);
    tela->resize(1366, 768);
    mostrar(tela.get());
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    ASSERT_EQ(tela->edtAnoBase->text(), u"2024"_s);
    // 2023 sold nothing and the other months of 2024 neither: a bar of 0
    // carries no value.
    conferirValoresSobreAsBarras(tela->Chart, {u"1.234.567,89"_s, u"106,5"_s}, 2);
}

// The same rules for the day chart, which runs no query of its own here: the test hands it the
// days and then shows it.
TEST_P(TelasDeFaturamentoTest, TheDayChartWritesEachValueInBrazilianNumbersWholeAboveItsBar)
{
    auto tela = abrir<TF_GraficoVendasDiaaDia>(u"TF_GraficoVendasDiaaDia"_s);
    ASSERT_TRUE(tela);
    auto dados = std::make_shared<TDadosDosGraficos>();
    // A day holds its number, then month, year and amount of the current month, then month, year
    // and amount of the month before. Of the six amounts three are 0, so three bars and three
    // values are expected, with 2.5 and 980.75 keeping only the decimals they have.
    dados->diaADia << TDadosDosGraficos::Dia{1, 5, 2026, m("2.5"), 4, 2026, m("1234567.89")}
                   << TDadosDosGraficos::Dia{2, 5, 2026, m("0"), 4, 2026, m("0")}
                   << TDadosDosGraficos::Dia{3, 5, 2026, m("980.75"), 4, 2026, m("0")};
    // The screen is filled by a call through the meta-object system, by method name and argument
    // type. A name or type that does not match makes invokeMethod return false at run time, not
    // fail to compile, hence the assertion.
    ASSERT_TRUE(QMetaObject::invokeMethod(tela.get(), "Preencher", Q_ARG(vx::TDadosDosGraficosPtr, dados)));
    tela->setWindowState(Qt::WindowNoState);
    tela->resize(1366, 768);
    mostrar(tela.get());
    conferirValoresSobreAsBarras(tela->Chart1, {u"1.234.567,89"_s, u"2,5"_s, u"980,75"_s}, 3);
}

// The process's own locale (no LANG, or C) for as long as it lives.
class LocaleDoProcesso
{
public:
    // The default locale belongs to the whole process, so anything formatted through a plain
    // QLocale follows it until this object dies.
    explicit LocaleDoProcesso(const QLocale &l) { QLocale::setDefault(l); }
    ~LocaleDoProcesso() { QLocale::setDefault(m_antes); }
    // A copy would put the old locale back when it died, in the middle of the other object's life.
    LocaleDoProcesso(const LocaleDoProcesso &) = delete;
    LocaleDoProcesso &operator=(const LocaleDoProcesso &) = delete;

private:
    // A default-constructed QLocale is the default in force, and members are initialised before
    // the constructor's body runs. This therefore holds the locale from before the change; filling
    // it after setDefault would restore the wrong one.
    QLocale m_antes;
};

// Runs the chart under the C locale, where month names taken from the default locale would be
// English, and then tries refused and accepted keys in both year fields.
TEST_P(TelasDeFaturamentoTest, TheMonthChartNamesTheMonthsInPortugueseAndItsYearFieldsTakeOnlyDigits)
{
    // Has to stand before the screen is created, since the axis labels are made while it opens,
    // and it lasts to the end of the test.
    const LocaleDoProcesso c(QLocale::c());
    // Only the active companies are offered: no mark, "S" or blank.
    db().command(u"INSERT INTO t_emp (cdemp, deemp, apelido, cnpjemp, ativaemp) VALUES "
                 "(3, 'LOJA SUL LTDA', 'SUL', '', 'N'), (4, 'LOJA LESTE LTDA', 'LESTE', '', 'S'), "
                 "(5, 'LOJA OESTE LTDA', 'OESTE', '', '')"_s);
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_TRUE(tela->windowState() & Qt::WindowMaximized);
    QStringList empresas;
    for (int i = 0; i < tela->cbEmp->count(); ++i)
        empresas << tela->cbEmp->itemText(i);
    // Company 3 is missing because of its N; 5 is there with its blank mark, beside 4 with its S.
    // The code is padded to three digits and followed by the nickname, not the full name.
    EXPECT_EQ(empresas, (QStringList{u"<Todas>"_s, u"001 - CENTRO"_s, u"002 - NORTE"_s, u"004 - LESTE"_s, u"005 - OESTE"_s}));
    EXPECT_EQ(tela->cbEmp->currentText(), u"<Todas>"_s);
    const QList<QAbstractAxis *> eixos = tela->Chart->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(eixos.size(), 1);
    const QStringList meses = static_cast<QBarCategoryAxis *>(eixos.first())->categories();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    ASSERT_EQ(meses.size(), 12);
    // QLocale counts months from 1 and the category list from 0, hence the shift by one.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(meses.value(m - 1), br.monthName(m, QLocale::ShortFormat)) << meses.join(u' ').toStdString();
    // The loop compares against Qt's own names for Brazil, so it would pass with whatever they
    // are. These two lines tie one month to its Portuguese spelling and rule out the English one.
    EXPECT_TRUE(meses.value(1).startsWith(u"fev"_s, Qt::CaseInsensitive)) << meses.value(1).toStdString();
    EXPECT_FALSE(meses.contains(u"Feb"_s));

    // A letter, a blank or a sign in either year field is refused, and said
    // why; digits, Backspace and Enter pass.
    for (QLineEdit *campo : {tela->edtAnoAnterior, tela->edtAnoBase}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        const QString antes = campo->text();
        campo->setFocus();
        // The cursor goes to the end, with nothing selected, so that the Backspace further down
        // takes the last digit off.
        campo->end(false);
        for (const char tecla : {'a', 'Z', ' ', '-', ','}) {
            const qsizetype ditos = caixas.texts().size();
            // One answer is queued for each refused key, because each one raises a box of its own.
            // Counting the texts before and after then shows exactly one message per key.
            caixas.answer(u"OK"_s);
            QTest::keyClick(campo, tecla);
            ASSERT_EQ(caixas.texts().size(), ditos + 1) << "no word for " << tecla;
            EXPECT_EQ(caixas.texts().value(ditos), u"\nInforme somente números!"_s) << tecla;
            EXPECT_EQ(campo->text(), antes) << tecla;
        }
        const qsizetype avisos = caixas.texts().size();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, '9');
        // From 2025, Backspace leaves 202 and the 9 makes 2029; from 2026 the result is the same.
        // The field is not left in between, so the year is not checked yet.
        EXPECT_EQ(campo->text(), antes.left(3) + u"9"_s);
        EXPECT_EQ(caixas.texts().size(), avisos) << "digits and Backspace pass without a word";
    }
}

// The company list is editable: a typed code chooses its company and titles
// the chart with it; an entry whose first three characters are no code is
// refused with its message, and the chart drawn stays.
// The months' totals follow the logged company's way of billing: the orders
// not cancelled, or, when it bills by invoice, the invoices not cancelled
// (two invoices of March 2024 against an order of another value, a
// cancelled invoice and one of another company).
TEST_P(TelasDeFaturamentoTest, TheMonthChartSumsTheInvoicesWhenTheLoggedCompanyBillsByInvoice)
{
    // The order of 106,50 and its invoices differ in value on purpose, so the March bar tells
    // which of the two was summed.
    gravar(VendaDeUmItem{.nrven = 9101, .totven = "106.5", .totpro = "106.5"});
    db().command(u"UPDATE t_vendas SET emisven_v = '2024-03-15 09:00:00' WHERE nrven_v = 9101"_s);
    // For March the invoices count 500,25 and 250,00, which is 750,25: a blank status counts like
    // N, and the 9000 are out because of their C. The 40 of August belong to company 2 and still
    // count, since the chart opens on every company.
    db().command(u"INSERT INTO t_nfs (cdemp, numnf, serie, nrven, empven, cdcli, empcli, vlnf, vlpro, st, emis) VALUES "
                 "(1, 700, '1', 9101, 1, 10, 1, 500.25, 500.25, 'N', '2024-03-15 10:00:00'), "
                 "(1, 701, '1', 9101, 1, 10, 1, 250, 250, '', '2024-03-28 10:00:00'), "
                 "(1, 702, '1', 9101, 1, 10, 1, 9000, 9000, 'C', '2024-03-29 10:00:00'), "
                 "(2, 703, '1', 9101, 1, 10, 1, 40, 40, 'N', '2024-08-02 10:00:00')"_s);
    const struct
    {
        const char *regra, *porNota;
        double marco, agosto;
    } casos[] = {
        {"by order", "N", 106.5, 0},
        {"by invoice", "S", 750.25, 40},
        {"unmarked bills by order", "", 106.5, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // The way of billing is set before the screen is opened, and each case opens a new one, so
        // no figures are left over from the case before.
        contexto.empresa.SetFaturamentoPorNF(QString::fromLatin1(c.porNota));
        auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
        ASSERT_TRUE(tela);
        mostrar(tela.get());
        QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
        QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
        ASSERT_EQ(tela->AnoBase, 2024);
        EXPECT_DOUBLE_EQ(tela->Series2->at(2), c.marco);
        EXPECT_DOUBLE_EQ(tela->Series2->at(7), c.agosto);
        // With March and August checked, an equal sum shows that no other month received anything,
        // for instance through a wrong month number.
        EXPECT_DOUBLE_EQ(tela->Series2->sum(), c.marco + c.agosto);
    }
}

// The printout names the two years whose months it prints: a previous year
// typed and left (which draws nothing) does not relabel the figures drawn
// for another year. Read back whole by pdftotext: each band's year, its
// twelve months in order and their totals.
TEST_P(TelasDeFaturamentoTest, TheMonthChartPrintoutNamesTheYearsOfTheFiguresItPrints)
{
    // One order in each of the two years, with different values, so figures printed under the
    // wrong year could not go unnoticed.
    gravar(VendaDeUmItem{.nrven = 9101, .totven = "106.5", .totpro = "106.5"});
    gravar(VendaDeUmItem{.nrven = 9102, .totven = "2040.75", .totpro = "2040.75"});
    db().command(u"UPDATE t_vendas SET emisven_v = '2024-03-15 09:00:00' WHERE nrven_v = 9101"_s);
    db().command(u"UPDATE t_vendas SET emisven_v = '2023-11-20 09:00:00' WHERE nrven_v = 9102"_s);
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    ASSERT_EQ(rotulos(tela->Chart), (QStringList{u"2023"_s, u"2024"_s}));
    // Typed, and left by pressing the print button.
    tela->edtAnoAnterior->setFocus();
    tela->edtAnoAnterior->selectAll();
    // The field is not left by Tab here, so digitar is not used: the press on the print button is
    // what takes the focus away. By then the year typed is known to the screen while the chart
    // still shows 2023 and 2024.
    QTest::keyClicks(tela->edtAnoAnterior, u"2027"_s);
    QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
    ASSERT_EQ(tela->AnoAnterior, 2027);
    ASSERT_EQ(rotulos(tela->Chart), (QStringList{u"2023"_s, u"2024"_s})) << "leaving the field draws nothing";
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QString texto = linhasDe(dialogos.visualizado);
    QStringList linhas;
    // Blank lines are dropped and the gaps within a line reduced to one blank, so the comparison
    // depends on the order of the lines and not on the spacing of the page.
    for (const QString &l : texto.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    const QStringList meses{u"Janeiro"_s, u"Fevereiro"_s, u"Março"_s,    u"Abril"_s,   u"Maio"_s,     u"Junho"_s,
                            u"Julho"_s,   u"Agosto"_s,    u"Setembro"_s, u"Outubro"_s, u"Novembro"_s, u"Dezembro"_s};
    // The whole body is written out in order: the title, then for each year its heading, twelve
    // months and the total. Index 10 is November 2023 with 2.040,75 and index 2 is March 2024 with
    // 106,50; months without sales print 0,00. The printout keeps two decimals where the chart
    // writes 106,5.
    QStringList esperadas{u"Ranking de Faturamento Anual"_s, u"ANO: 2023"_s};
    for (int m = 0; m < 12; ++m)
        esperadas << meses[m] + u": "_s + (m == 10 ? u"2.040,75"_s : u"0,00"_s);
    esperadas << u"Total: 2.040,75"_s << u"ANO: 2024"_s;
    for (int m = 0; m < 12; ++m)
        esperadas << meses[m] + u": "_s + (m == 2 ? u"106,50"_s : u"0,00"_s);
    esperadas << u"Total: 106,50"_s;
    // One line more than the body, since the company's name comes first. It is compared on its own
    // below, and the body starts at index 1.
    ASSERT_GE(linhas.size(), esperadas.size() + 1) << texto.toStdString();
    EXPECT_EQ(linhas.mid(1, esperadas.size()).join(u'\n').toStdString(), esperadas.join(u'\n').toStdString())
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"2027"_s)) << texto.toStdString();
    EXPECT_EQ(linhas.value(0), u"LOJA CENTRO LTDA"_s) << "every company drawn: the logged one's name";

    // A company typed in the list and not chosen draws nothing, and does not
    // name the figures of every company either.
    QLineEdit *lista = tela->cbEmp->lineEdit();
    ASSERT_TRUE(lista);
    lista->setFocus();
    lista->selectAll();
    QTest::keyClicks(lista, u"2"_s);
    // The 2 has been typed and not confirmed with Enter, so the list's text and the company drawn
    // differ while this prints.
    QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 2);
    ASSERT_TRUE(tela->Chart->chart()->title().startsWith(u"LOJA CENTRO LTDA"_s)) << tela->Chart->chart()->title().toStdString();
    const QString segundo = linhasDe(dialogos.visualizado);
    EXPECT_EQ(segundo.trimmed().section(u'\n', 0, 0).trimmed(), u"LOJA CENTRO LTDA"_s) << segundo.toStdString();
    // With the multiline option the pattern asks for a line that holds a 2 and nothing else, so
    // the 2 in a year or an amount does not count.
    EXPECT_FALSE(segundo.contains(QRegularExpression(u"^\\s*2\\s*$"_s, QRegularExpression::MultilineOption)))
        << segundo.toStdString();
    // Chosen, it is drawn and named.
    lista->setFocus();
    lista->selectAll();
    QTest::keyClicks(lista, u"002"_s);
    // Enter completes the choice: 002 becomes the entry 002 - NORTE, the chart is drawn for it,
    // and the next printout carries that entry as its heading.
    QTest::keyClick(lista, Qt::Key_Return);
    ASSERT_EQ(tela->cbEmp->currentText(), u"002 - NORTE"_s);
    QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
    const QString terceiro = linhasDe(dialogos.visualizado);
    EXPECT_EQ(terceiro.trimmed().section(u'\n', 0, 0).trimmed(), u"002 - NORTE"_s) << terceiro.toStdString();
}

// Leaving the base-year field with the previous year's value moves the
// previous year one back and draws both; a year field left empty keeps its
// year and the chart.
TEST_P(TelasDeFaturamentoTest, TheMonthChartsBaseYearMeetingThePreviousMovesItBackAndAnEmptyYearKeepsBoth)
{
    // Starts from a state the back button does not give: after one click forward the years are
    // 2026 and 2027, so typing 2026 as the base runs into the previous year.
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    QTest::mouseClick(tela->SpeedButton2, Qt::LeftButton);
    ASSERT_EQ(rotulos(tela->Chart), (QStringList{u"2026"_s, u"2027"_s}));
    digitar(tela->edtAnoBase, u"2026"_s);
    // The two years may not meet this way. The base takes the 2026 typed and the previous year
    // gives way to 2025, in the stored value, the field and the chart alike.
    EXPECT_EQ(tela->AnoBase, 2026);
    EXPECT_EQ(tela->AnoAnterior, 2025);
    EXPECT_EQ(tela->edtAnoAnterior->text(), u"2025"_s);
    EXPECT_EQ(rotulos(tela->Chart), (QStringList{u"2025"_s, u"2026"_s}));
    for (QLineEdit *campo : {tela->edtAnoAnterior, tela->edtAnoBase}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        const QString titulo = tela->Chart->chart()->title();
        campo->setFocus();
        campo->selectAll();
        // Backspace over the selected text empties the field in one stroke. An empty field is no
        // year, so leaving it must change neither stored year nor the drawing, and must raise no
        // window.
        QTest::keyClick(campo, Qt::Key_Backspace);
        ASSERT_TRUE(campo->text().isEmpty());
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(tela->AnoAnterior, 2025);
        EXPECT_EQ(tela->AnoBase, 2026);
        EXPECT_EQ(tela->Chart->chart()->title(), titulo);
        EXPECT_EQ(rotulos(tela->Chart), (QStringList{u"2025"_s, u"2026"_s}));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Shows both ends of the rule for typed entries: a code confirmed with Enter is taken, and a text
// that is no code is refused when a button next needs the company.
TEST_P(TelasDeFaturamentoTest, TheMonthChartsCompanyListTakesATypedCodeAndRefusesAnEntryThatIsNone)
{
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    ASSERT_TRUE(tela->cbEmp->isEditable());
    EXPECT_EQ(tela->cbEmp->currentText(), u"<Todas>"_s);
    QLineEdit *texto = tela->cbEmp->lineEdit();
    ASSERT_TRUE(texto);
    texto->setFocus();
    texto->selectAll();
    QTest::keyClicks(texto, u"002"_s);
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_EQ(tela->cbEmp->currentText(), u"002 - NORTE"_s);
    // The title names a single company chosen by that company's name and number, and no longer by
    // those of the company logged in.
    EXPECT_TRUE(tela->Chart->chart()->title().startsWith(u"LOJA NORTE LTDA - CNPJ: 11.444.777/0001-61"_s))
        << tela->Chart->chart()->title().toStdString();
    const QString titulo = tela->Chart->chart()->title();

    texto->setFocus();
    texto->selectAll();
    QTest::keyClicks(texto, u"XY"_s);
    // The messages are counted first and the answer queued before the click, since the box is
    // raised and closed while the click is still being handled. The message expected is then the
    // one at the old count.
    const qsizetype ditos = caixas.texts().size();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), ditos + 1);
    EXPECT_EQ(caixas.texts().value(ditos), u"\"XY\" não é um código de empresa válido."_s);
    // The back button was pressed, yet neither the company nor the drawing may move when the entry
    // is refused.
    EXPECT_EQ(tela->Chart->chart()->title(), titulo) << "the chart drawn stays";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code typed alone in the company list ("2", where the list offers
// "002 - NORTE") and Enter choose that company's entry, which is drawn and
// named; "<Todas>" chosen again draws every company; a typed text that is
// no code is refused on Enter and the chart stays.
TEST_P(TelasDeFaturamentoTest, TheMonthChartsCompanyListChoosesACodeTypedAloneOnEnter)
{
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    QLineEdit *texto = tela->cbEmp->lineEdit();
    ASSERT_TRUE(texto);
    // Taken with every company drawn, to be compared twice: it must differ from company 2 alone,
    // and must come back when the first entry is chosen again.
    const double todas = tela->Series2->sum();
    // Types over the old entry and confirms it with Enter. The text is not left by Tab, because
    // Enter is the way of choosing under test here.
    const auto teclar = [texto](const QString &t) {
        texto->setFocus();
        texto->selectAll();
        QTest::keyClicks(texto, t);
        QTest::keyClick(texto, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    teclar(u"2"_s);
    EXPECT_EQ(tela->cbEmp->currentText(), u"002 - NORTE"_s);
    EXPECT_TRUE(tela->Chart->chart()->title().startsWith(u"LOJA NORTE LTDA - CNPJ: 11.444.777/0001-61"_s))
        << tela->Chart->chart()->title().toStdString();
    const double norte = tela->Series2->sum();
    EXPECT_NE(norte, todas) << "the fixture's two companies sell apart";
    // The printout is checked as well as the title, because it takes its heading from the company
    // entry, 002 - NORTE, where the chart title uses the full name and number.
    QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QString impresso = linhasDe(dialogos.visualizado);
    EXPECT_EQ(impresso.trimmed().section(u'\n', 0, 0).trimmed(), u"002 - NORTE"_s) << impresso.toStdString();

    tela->cbEmp->setCurrentIndex(0);
    EXPECT_TRUE(tela->Chart->chart()->title().startsWith(u"LOJA CENTRO LTDA"_s)) << tela->Chart->chart()->title().toStdString();
    EXPECT_DOUBLE_EQ(tela->Series2->sum(), todas);

    const QString titulo = tela->Chart->chart()->title();
    const qsizetype ditos = caixas.texts().size();
    caixas.answer(u"OK"_s);
    // X2 ends in a digit that is a company's code. It is refused all the same, with the text
    // quoted as typed.
    teclar(u"X2"_s);
    ASSERT_EQ(caixas.texts().size(), ditos + 1);
    EXPECT_EQ(caixas.texts().value(ditos), u"\"X2\" não é um código de empresa válido."_s);
    EXPECT_EQ(tela->Chart->chart()->title(), titulo) << "the chart drawn stays";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code of no company typed in the list and Enter is refused by name: the
// chart and its printout keep the company drawn, not empty figures under
// the logged company's name.
TEST_P(TelasDeFaturamentoTest, TheMonthChartRefusesACodeOfNoCompany)
{
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    QLineEdit *texto = tela->cbEmp->lineEdit();
    ASSERT_TRUE(texto);
    // A precondition: if the fixture ever gained a company 77, the refusal below would have no
    // reason to come.
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_emp WHERE cdemp = 77"_s).toInt(), 0) << "no company 77";
    tela->cbEmp->setCurrentIndex(tela->cbEmp->findText(u"002 - NORTE"_s));
    ASSERT_TRUE(tela->Chart->chart()->title().startsWith(u"LOJA NORTE LTDA - CNPJ: "_s))
        << tela->Chart->chart()->title().toStdString();
    const QString titulo = tela->Chart->chart()->title();
    const double norte = tela->Series2->sum();
    // The sum must not be 0 to begin with. Otherwise a chart emptied by the refused code would
    // pass the comparison made after it.
    ASSERT_NE(norte, 0.0) << "the fixture's company 2 sells in the base year";
    const qsizetype ditos = caixas.texts().size();
    caixas.answer(u"OK"_s);
    texto->setFocus();
    texto->selectAll();
    QTest::keyClicks(texto, u"77"_s);
    QTest::keyClick(texto, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts().size(), ditos + 1);
    // A number that no company has gets its own message, unlike a text that is no number, which is
    // said to be no valid code.
    EXPECT_EQ(caixas.texts().value(ditos), u"A empresa 77 não está cadastrada."_s);
    EXPECT_EQ(tela->Chart->chart()->title(), titulo) << "the chart drawn stays";
    EXPECT_DOUBLE_EQ(tela->Series2->sum(), norte);
    QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QString impresso = linhasDe(dialogos.visualizado);
    EXPECT_EQ(impresso.trimmed().section(u'\n', 0, 0).trimmed(), u"002 - NORTE"_s) << impresso.toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A company's code typed beside a name that is not its own, or alone, and
// drawn by the back button: the printout names the company drawn by its own
// entry, not by the text typed.
TEST_P(TelasDeFaturamentoTest, TheMonthChartPrintoutNamesATypedCompanyByItsOwnEntry)
{
    auto tela = abrir<TF_GraficoVendasMesaMes>(u"TF_GraficoVendasMesaMes"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    QLineEdit *texto = tela->cbEmp->lineEdit();
    ASSERT_TRUE(texto);
    // The first text has the right code with a wrong name, the second the code alone without its
    // zeros. Both mean company 2, and for both the heading printed must be the entry from the
    // list.
    for (const QString &digitado : {u"002 - OUTRA"_s, u"2"_s}) {
        SCOPED_TRACE(digitado.toStdString());
        texto->setFocus();
        texto->selectAll();
        QTest::keyClicks(texto, digitado);
        // The company is drawn by this button without Enter, so the list still holds the typed
        // text. The button also takes the years one back each time round, which the test does not
        // depend on.
        QTest::mouseClick(tela->SpeedButton3, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(tela->Chart->chart()->title().startsWith(u"LOJA NORTE LTDA - CNPJ: "_s))
            << tela->Chart->chart()->title().toStdString();
        const qsizetype antes = dialogos.paginas.size();
        QTest::mouseClick(tela->btnImprimir, Qt::LeftButton);
        // Previews add up over the loop, so the count is compared with the one taken just before
        // the click.
        ASSERT_EQ(dialogos.paginas.size(), antes + 1);
        const QString impresso = linhasDe(dialogos.visualizado);
        EXPECT_EQ(impresso.trimmed().section(u'\n', 0, 0).trimmed(), u"002 - NORTE"_s) << impresso.toStdString();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The screen draws what its opener hands it. After checking the drawing, the test works the zoom,
// the legend and the two ends of the save dialog, a cancelled one and one with a name.
TEST_P(TelasDeFaturamentoTest, TheDayChartIsFilledByItsOpenerAndZooms)
{
    auto tela = abrir<TF_GraficoVendasDiaaDia>(u"TF_GraficoVendasDiaaDia"_s);
    ASSERT_TRUE(tela);
    auto dados = std::make_shared<TDadosDosGraficos>();
    // Day d is worth d in May and 2d in April, so every bar can be told by its value and the two
    // months cannot be mixed up.
    for (int d = 1; d <= 31; ++d)
        dados->diaADia << TDadosDosGraficos::Dia{d, 5, 2026, Currency::fromInt(d), 4, 2026, Currency::fromInt(2 * d)};
    ASSERT_TRUE(QMetaObject::invokeMethod(tela.get(), "Preencher", Q_ARG(vx::TDadosDosGraficosPtr, dados)));
    mostrar(tela.get());
    EXPECT_TRUE(tela->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(tela->Chart1->chart()->title(), u"Faturamento Diário\nVendas Dia-a-Dia"_s);
    EXPECT_EQ(tela->Chart1->chart()->titleFont().pointSize(), 14);
    EXPECT_EQ(tela->Zoom->minimum(), 0);
    EXPECT_EQ(tela->Zoom->maximum(), 200);
    EXPECT_EQ(tela->BarSeries1->count(), 31);
    // Index 9 is day 10: 10 in the current month, held by BarSeries2, and 20 in the month before,
    // held by BarSeries1.
    EXPECT_EQ(tela->BarSeries2->at(9), 10);
    EXPECT_EQ(tela->BarSeries1->at(9), 20);
    EXPECT_EQ(rotulos(tela->Chart1), (QStringList{u"Mês Anterior"_s, u"Mês Atual"_s}));
    auto *eixo = static_cast<QValueAxis *>(tela->Chart1->chart()->axes(Qt::Vertical).first());
    const double antes = eixo->max() - eixo->min();
    tela->Zoom->setValue(200);
    // Only the span of the value axis is compared. At the top of the zoom it has to be narrower
    // than it was; how much narrower is left open.
    EXPECT_LT(eixo->max() - eixo->min(), antes);
    QTest::mouseClick(tela->Legenda, Qt::LeftButton);
    EXPECT_FALSE(tela->Chart1->chart()->legend()->isVisible());
    // The chart is printed, then cancelling the save dialog leaves no file.
    QTemporaryDir dir;
    int impressos = 0;
    tela->imprimir = [&](const report::Document &d) {
        ++impressos;
        EXPECT_EQ(d.pageCount(), 1);
    };
    QString proposta;
    // An empty name is what a cancelled dialog gives back. The proposal is kept so that its ending
    // can be checked even though nothing is saved.
    tela->escolherArquivo = [&proposta](const QString &p) {
        proposta = p;
        return QString();
    };
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(impressos, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // The picture offered and written is a bitmap.
    EXPECT_TRUE(proposta.endsWith(u".bmp"_s)) << proposta.toStdString();
    tela->escolherArquivo = [&dir](const QString &) { return dir.filePath(u"dia.bmp"_s); };
    // The second save prints again before it writes, so the count reaches 2, and this time the
    // name carries its own extension.
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(impressos, 2);
    EXPECT_EQ(QImageReader(dir.filePath(u"dia.bmp"_s)).format(), "bmp");
}

// The day chart's tool bar, left to right: the scroll bars "Rotação", "3D"
// and "Zoom" with their ranges and starting positions, "Legenda" and
// "Barras" pressed, three more check buttons unpressed that leave the chart
// as it is, then "Salvar" and "Fechar".
TEST_P(TelasDeFaturamentoTest, TheDayChartsToolBarRunsInItsOrderAndItsLastThreeCheckButtonsLeaveTheChart)
{
    // Checks the bar's layout from the widgets' real places on the shown window, and the effect of
    // a button by comparing the state of the chart before and after.
    auto tela = abrir<TF_GraficoVendasDiaaDia>(u"TF_GraficoVendasDiaaDia"_s);
    ASSERT_TRUE(tela);
    auto dados = std::make_shared<TDadosDosGraficos>();
    for (int d = 1; d <= 5; ++d)
        dados->diaADia << TDadosDosGraficos::Dia{d, 5, 2026, Currency::fromInt(10 * d), 4, 2026, Currency::fromInt(3 * d)};
    ASSERT_TRUE(QMetaObject::invokeMethod(tela.get(), "Preencher", Q_ARG(vx::TDadosDosGraficosPtr, dados)));
    mostrar(tela.get());
    const struct
    {
        QScrollBar *barra;
        const char *rotulo;
        int minimo, maximo, inicio;
    } barras[] = {{tela->Rotacao, "Rotação", -100, 100, 1}, {tela->Profundidade, "3D", 1, 100, 50},
                  {tela->Zoom, "Zoom", 0, 200, 100}};
    // Filled from left to right as the bar should run: each caption, its scroll bar, then the
    // check buttons and the two push buttons. The loop below then compares neighbours only, which
    // is enough to prove the whole order.
    QList<QWidget *> ordem;
    for (const auto &b : barras) {
        SCOPED_TRACE(b.rotulo);
        ASSERT_TRUE(b.barra);
        EXPECT_EQ(b.barra->minimum(), b.minimo);
        EXPECT_EQ(b.barra->maximum(), b.maximo);
        EXPECT_EQ(b.barra->value(), b.inicio);
        // The caption stands just before its bar.
        QLabel *rotulo = nullptr;
        // The captions are found by their text, since the screen gives no member for them. If none
        // matches, the pointer stays null and the assertion stops the test.
        for (QLabel *l : tela->findChildren<QLabel *>())
            if (l->text() == QString::fromUtf8(b.rotulo))
                rotulo = l;
        ASSERT_TRUE(rotulo);
        ordem << rotulo << b.barra;
    }
    ASSERT_EQ(tela->Marcadores.size(), 3);
    ordem << tela->Legenda << tela->Barras;
    for (QCheckBox *c : tela->Marcadores)
        ordem << c;
    ordem << tela->btSalvar << tela->btFechar;
    for (qsizetype i = 1; i < ordem.size(); ++i)
        EXPECT_LT(ordem[i - 1]->mapTo(tela.get(), QPoint()).x(), ordem[i]->mapTo(tela.get(), QPoint()).x())
            << ordem[i - 1]->objectName().toStdString() << " before " << ordem[i]->objectName().toStdString();
    EXPECT_TRUE(tela->Legenda->isChecked());
    EXPECT_TRUE(tela->Barras->isChecked());
    EXPECT_EQ(tela->btSalvar->text(), u"Salvar"_s);
    EXPECT_EQ(tela->btFechar->text(), u"Fechar"_s);

    QChart *grafico = tela->Chart1->chart();
    auto *eixo = static_cast<QValueAxis *>(grafico->axes(Qt::Vertical).first());
    // A snapshot as a list of texts: title, legend, both ends of the value axis, which series
    // show, and every amount. It covers what the working buttons change, so an unchanged list
    // means that the button did nothing to these.
    const auto estado = [&] {
        QStringList r{grafico->title(), QString::number(grafico->legend()->isVisible()),
                      QString::number(eixo->min()), QString::number(eixo->max())};
        for (QAbstractSeries *s : grafico->series())
            r << QString::number(s->isVisible());
        for (QBarSet *b : {tela->BarSeries1, tela->BarSeries2})
            for (int i = 0; i < b->count(); ++i)
                r << QString::number(b->at(i));
        return r;
    };
    const QStringList antes = estado();
    for (QCheckBox *c : tela->Marcadores) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_TRUE(c->isEnabled());
        EXPECT_FALSE(c->isChecked());
        QTest::mouseClick(c, Qt::LeftButton);
        EXPECT_TRUE(c->isChecked()) << "it is pressed";
        EXPECT_EQ(estado(), antes) << "and the chart stays as it was";
    }
    // "Barras" and "Legenda" do act.
    QTest::mouseClick(tela->Barras, Qt::LeftButton);
    // Shows that the snapshot is able to change. Without it the equalities above could hold for a
    // snapshot that misses everything.
    EXPECT_NE(estado(), antes);
}

// Follows one customer's account from the empty screen through a lookup, a search, a payment, the
// statement and a deletion. Each step uses the balance left by the one before, so the amounts
// depend on the order.
TEST_P(TelasDeFaturamentoTest, BuyerCommissionsByKeys)
{
    // The period opens at 01/05/2026, so the 20 of April is the balance before it. Inside, credits
    // of 100 and 50 less a debit of 30 make 120, and 20 + 120 gives the 140 shown as the present
    // balance.
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, st, histo) VALUES "
                 "(1, 10, 1, '2026-04-20 10:00:00', 20, 'C', 'ANTES'), (1, 10, 1, '2026-05-01 10:00:00', 100, 'C', 'A'), "
                 "(1, 10, 1, '2026-05-02 10:00:00', 50, 'C', 'B'), (1, 10, 1, '2026-05-03 10:00:00', 30, 'D', 'C')"_s);
    auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->edDe->text(), u"01/05/2026"_s);
    // A payment needs a customer to belong to, so the button waits for a search that succeeded.
    EXPECT_FALSE(tela->btIncluir->isEnabled());
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"É necessário informar o Cliente ou a pessoa que indicou!"_s);
    // F2 in "Cliente:" looks the customer up.
    dialogos.resposta = u"10"_s;
    tela->edCliente->setFocus();
    QTest::keyClick(tela->edCliente, Qt::Key_F2);
    // One lookup has been asked for. What is checked is its table, the column it brings back and
    // its column titles; the code in resposta is then the user's choice.
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}));
    EXPECT_EQ(tela->edCliente->text(), u"10"_s);
    EXPECT_EQ(tela->lbNome->text(), u"ALFA"_s);
    digitar(tela->edCliente, u"10"_s);
    EXPECT_EQ(tela->lbNome->text(), u"ALFA"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    ASSERT_EQ(tela->grade->rowCount(), 3);
    EXPECT_EQ(tela->lbAnterior->text(), u"20,00"_s);
    EXPECT_EQ(tela->lbPeriodo->text(), u"120,00"_s);
    EXPECT_EQ(tela->lbAtual->text(), u"140,00"_s);
    // The third entry is the debit, and it is told from the credits by its blue text.
    EXPECT_EQ(tela->grade->item(2, 1)->foreground().color(), QColor(Qt::blue));
    EXPECT_TRUE(tela->btIncluir->isEnabled());

    // A payment through the dialog: written, then its receipt printed.
    modais.expect([](QWidget *w) {
        // This runs inside the click on btIncluir, while the payment window is open and the click
        // has not returned. A window of another class is reported here and left alone.
        auto *d = qobject_cast<Tf_pgcomcomp *>(w);
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->edHistorico, u"pago"_s);
        QTest::keyClicks(d->edValor, u"15,00"_s);
        // The field takes the letters of the two kinds of entry: the x is dropped and the d stays.
        QTest::keyClicks(d->edStatus, u"xd"_s);
        EXPECT_EQ(d->edStatus->text(), u"d"_s);
        QTest::mouseClick(d->btConfirma, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btIncluir, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // The payment is entered as a debit, so 140 less 15 leaves 125, already shown when the click
    // comes back.
    EXPECT_EQ(tela->lbAtual->text(), u"125,00"_s);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    // One receipt is a list of lines, and its first line carries the amount with two decimals.
    EXPECT_TRUE(dialogos.impressoes.first().first().contains(u"RECIBO DE COMISSAO R$: 15,00"_s));
    QTest::mouseClick(tela->btExtrato, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Extrato de Bonificação"_s);
    const QString extrato = textoDe(dialogos.visualizado);
    for (const QString &t : {u"Cliente: 10 - ALFA"_s, u"Período: 01/05/2026 - 04/05/2026"_s, u"15,00"_s})
        EXPECT_TRUE(extrato.contains(t)) << t.toStdString() << "\n" << extrato.toStdString();

    // F4 in the grid goes to the percentage; Enter there to "Salvar", or to
    // "Cancelar" when saving is not allowed.
    for (const bool podeSalvar : {true, false}) {
        // Enabled or disabled by hand to show both ways out of the percentage field. Whether the
        // user's rights would allow saving is not the point here.
        tela->btSalvar->setEnabled(podeSalvar);
        tela->grade->setFocus();
        QTest::keyClick(tela->grade, Qt::Key_F4);
        EXPECT_EQ(tela->focusWidget(), tela->edPercentual);
        QTest::keyClick(tela->edPercentual, Qt::Key_Return);
        EXPECT_EQ(tela->focusWidget(), podeSalvar ? tela->btSalvar : tela->btCancelar);
    }

    // "Excluir": the entry goes, then the customer lookup opens.
    const int linhas = tela->grade->rowCount();
    tela->grade->setCurrentCell(0, 0);
    caixas.clear();
    // Two answers in the order of their boxes: the question before the deletion, then the note
    // that it was done.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    // Left empty, the lookup that opens after the deletion ends without a customer chosen.
    dialogos.resposta.clear();
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja excluir este Registro?"_s, u"Dados Excluidos com Sucesso!"_s}));
    EXPECT_EQ(tela->grade->rowCount(), linhas - 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_comcomp WHERE histo = 'A'"_s).toInt(), 0);
    // The first request came from F2 at the start and the second from the deletion, which shows
    // that the lookup did open again.
    EXPECT_EQ(dialogos.pedidos.size(), 2);
}

// "Cliente:" is read in the company under "Empresa Cad:": a code of
// company 1 is no customer of company 2. A search by the referrer alone
// lists his entries of every customer, a "P" counting as a debit; a
// debit's percentage is refused and cleared.
TEST_P(TelasDeFaturamentoTest, BuyerCommissionsReadTheCustomerOfTheCompanyAndTheReferrersEntries)
{
    db().command(u"INSERT INTO t_cadindic (cdindic, cdemp, deindic, apelindic) VALUES (70, 1, 'JOSE', 'ZE')"_s);
    // The list of referrers offers those with orders in the period. Without an order of his in
    // early May, referrer 70 could not be chosen below.
    indicarNo2DeMaio(70);
    // For referrer 70 this gives 100 of credit and 40 + 7 = 47 of debit, hence 53 for the period.
    // The 500 has no referrer and must stay out; had the search ignored the referrer, a fourth row
    // would show it.
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, codindic, datalan, valorcom, percom, totven, st, histo) VALUES "
                 "(1, 10, 1, 70, '2026-05-01 10:00:00', 100, 10, 1000, 'C', 'DO ALFA'), "
                 "(1, 11, 1, 70, '2026-05-02 10:00:00', 40, 0, 0, 'P', 'PAGO AO BETA'), "
                 "(1, 12, 1, 70, '2026-05-03 10:00:00', 7, 0, 0, 'D', 'DEBITO'), "
                 "(1, 12, 1, NULL, '2026-05-03 11:00:00', 500, 0, 0, 'C', 'SEM INDICADOR')"_s);
    auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    ASSERT_EQ(tela->cbEmpresa->count(), 2);
    EXPECT_EQ(tela->cbEmpresa->itemText(0), u"1"_s);
    EXPECT_EQ(tela->cbEmpresa->itemText(1), u"2"_s);
    EXPECT_EQ(tela->cbEmpresa->currentIndex(), 0);
    // Code 10 is tried in both companies: it is ALFA in the first and refused in the second, with
    // the name cleared. An empty code is no error and clears the name without a word.
    const struct
    {
        int empresa;
        const char *codigo, *nome;
        bool recusado;
    } clientes[] = {{0, "10", "ALFA", false}, {1, "10", "", true}, {0, "11", "BETA", false}, {0, "", "", false}};
    for (const auto &c : clientes) {
        tela->cbEmpresa->setCurrentIndex(c.empresa);
        caixas.clear();
        caixas.answer(u"OK"_s);
        if (*c.codigo) {
            digitar(tela->edCliente, QString::fromLatin1(c.codigo));
        } else {
            // The code rubbed out.
            tela->edCliente->setFocus();
            // digitar types over the selection, so with an empty text it would leave the old code
            // in place. Backspace is what takes it out.
            tela->edCliente->selectAll();
            QTest::keyClick(tela->edCliente, Qt::Key_Backspace);
            QTest::keyClick(tela->edCliente, Qt::Key_Tab);
        }
        EXPECT_EQ(tela->lbNome->text(), QString::fromLatin1(c.nome)) << c.codigo << " " << c.empresa;
        // The queued answer is used only in the refused case; in the others the list of messages
        // has to stay empty.
        EXPECT_EQ(caixas.texts(), c.recusado ? QStringList{u"Codigo Inválido!"_s} : QStringList()) << c.codigo;
        if (c.recusado)
            EXPECT_EQ(tela->focusWidget(), tela->edCliente);
    }

    // The referrer alone: his three entries of three customers.
    tela->cbIndicador->setFocus();
    // Dropping the list down is what reads the referrers. Looked for before that, 070 - ZE would
    // not be found and no entry would be chosen.
    QTest::keyClick(tela->cbIndicador, Qt::Key_F4);
    tela->cbIndicador->hidePopup();
    tela->cbIndicador->setCurrentIndex(tela->cbIndicador->findText(u"070 - ZE"_s));
    ASSERT_EQ(tela->cbIndicador->currentText(), u"070 - ZE"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    ASSERT_EQ(tela->grade->rowCount(), 3);
    EXPECT_EQ(tela->grade->item(0, 1)->text(), u"DO ALFA"_s);
    EXPECT_EQ(tela->grade->item(1, 1)->text(), u"PAGO AO BETA"_s);
    EXPECT_EQ(tela->grade->item(2, 1)->text(), u"DEBITO"_s);
    EXPECT_EQ(tela->lbCredito->text(), u"100,00"_s);
    EXPECT_EQ(tela->lbDebito->text(), u"47,00"_s) << "a \"P\" is a debit";
    EXPECT_EQ(tela->lbPeriodo->text(), u"53,00"_s);
    // The colour is read in another column than in the test above, so the blue covers more of a
    // debit's row than its description.
    EXPECT_EQ(tela->grade->item(2, 3)->foreground().color(), QColor(Qt::blue));

    // A debit's percentage cannot be changed.
    tela->btSalvar->setEnabled(true);
    tela->grade->setCurrentCell(2, 0);
    tela->edPercentual->setText(u"5"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"O valor do débito não pode ser alterado!"_s});
    EXPECT_EQ(tela->edPercentual->text(), QString());
    // The amount in the table is still 7, so the refusal came before anything was written.
    EXPECT_EQ(procedures::sql::money(db().scalar(u"SELECT valorcom FROM t_comcomp WHERE histo = 'DEBITO'"_s)),
              Currency::parseInvariant(u"7"_s).value());
}

// "Alterar" opens the entry chosen in the payment dialog, its value as
// shown; the change is written on the same row, dated today, by the logged
// user, and its receipt printed.
TEST_P(TelasDeFaturamentoTest, BuyerCommissionChangedThroughThePaymentDialogIsDatedToday)
{
    // A user without general rights, holding the one to change entries beside Compradores21, which
    // goes with every limited user of this screen here. The logged code stays GERENTE, and that is
    // the user expected on the row later.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA"_s, false,
                                                 QStringList{u"Compradores21"_s, u"Comissão de Compradores - Alterar"_s});
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, st, histo, usuario) VALUES "
                 "(1, 10, 1, '2026-05-01 10:00:00', 50, 'C', 'PRIMEIRO', 'OUTRO'), "
                 "(1, 10, 1, '2026-05-02 10:00:00', 1234.56, 'D', 'SEGUNDO', 'OUTRO')"_s);
    // The row's own key is kept because the description it is found by now is about to change.
    const qint64 autocod = db().scalar(u"SELECT autocod FROM t_comcomp WHERE histo = 'SEGUNDO'"_s).toLongLong();
    auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    digitar(tela->edCliente, u"10"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    ASSERT_EQ(tela->grade->rowCount(), 2);
    tela->grade->setCurrentCell(1, 0);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<Tf_pgcomcomp *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Pagamento"_s);
        // The entry is of 02/05, but the dialog shows today's date and does not let it be typed
        // over.
        EXPECT_EQ(d->edData->text(), u"04/05/2026"_s);
        EXPECT_TRUE(d->edData->isReadOnly());
        EXPECT_EQ(d->edHistorico->text(), u"SEGUNDO"_s);
        EXPECT_EQ(d->edValor->text(), u"1.234,56"_s);
        EXPECT_EQ(d->edStatus->text(), u"D"_s);
        EXPECT_EQ(d->edStatus->placeholderText(), u"D - Débito   ou  C - Crédito"_s);
        d->edHistorico->selectAll();
        QTest::keyClicks(d->edHistorico, u"segundo pago"_s);
        // Letters typed in lower case turn into capitals as they are typed, and are stored that
        // way.
        EXPECT_EQ(d->edHistorico->text(), u"SEGUNDO PAGO"_s);
        QTest::mouseClick(d->btConfirma, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btAlterar, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_comcomp"_s).toInt(), 2) << "the same row";
    QSqlQuery q = db().exec(u"SELECT datalan, valorcom, histo, usuario, st, cdemp FROM t_comcomp WHERE autocod = ?"_s,
                            {autocod});
    ASSERT_TRUE(q.next());
    // The stored value is read through a helper of the project, so the same check serves both
    // engines, whatever form each driver gives a date.
    EXPECT_EQ(procedures::sql::dateTime(q.value(0)).date(), QDate(2026, 5, 4)) << "dated today";
    EXPECT_EQ(procedures::sql::money(q.value(1)), Currency::parseInvariant(u"1234.56"_s).value());
    EXPECT_EQ(q.value(2).toString().trimmed(), u"SEGUNDO PAGO"_s);
    EXPECT_EQ(q.value(3).toString().trimmed(), u"GERENTE"_s) << "the logged user";
    EXPECT_EQ(q.value(4).toString().trimmed(), u"D"_s);
    EXPECT_EQ(q.value(5).toInt(), 1);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_EQ(dialogos.impressoes.first().at(9), u"      Referente: SEGUNDO PAGO"_s);
    // The changed entry is still the only debit, so the total of debits equals its value,
    // unchanged by the new description.
    EXPECT_EQ(tela->lbDebito->text(), u"1.234,56"_s);
}

// The percentage of an order's credit and the value of a payment are typed
// with a point or a comma alike: "2.5" is two and a half per cent of the
// order's 1.000,00, never twenty-five.
TEST_P(TelasDeFaturamentoTest, BuyerCommissionsReadAPointTypedAsTheDecimalComma)
{
    // The entry starts at 1 % of 1.000,00, which is 10. With 2,5 % it must become 25; a point that
    // was dropped would give 25 % and 250.
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, percom, totven, nrven, empven, st, histo) "
                 "VALUES (1, 10, 1, '2026-05-02 10:00:00', 10, 1, 1000, 1001, 1, 'C', 'REF. PEDIDO NR.1001')"_s);
    for (const char *digitado : {"2.5", "2,5"}) {
        auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
        ASSERT_TRUE(tela);
        mostrar(tela.get());
        digitar(tela->edCliente, u"10"_s);
        QTest::mouseClick(tela->btOk, Qt::LeftButton);
        ASSERT_EQ(tela->grade->rowCount(), 1) << digitado;
        EXPECT_EQ(tela->lbTotal->text(), u"1.000,00"_s);
        tela->grade->setFocus();
        QTest::keyClick(tela->grade, Qt::Key_F4);
        ASSERT_EQ(tela->focusWidget(), tela->edPercentual);
        tela->edPercentual->selectAll();
        QTest::keyClicks(tela->edPercentual, QString::fromLatin1(digitado));
        // The point is turned into a comma while typing, so both spellings leave the same text in
        // the field before anything is saved.
        EXPECT_EQ(tela->edPercentual->text(), u"2,5"_s) << digitado;
        caixas.clear();
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja salvar as alterações?"_s}) << digitado;
        // Both columns are checked: the percentage as typed and the commission worked out from it.
        EXPECT_EQ(procedures::sql::money(db().scalar(u"SELECT percom FROM t_comcomp WHERE nrven = 1001"_s)), Currency::parseInvariant(u"2.5"_s).value())
            << digitado;
        EXPECT_EQ(procedures::sql::money(db().scalar(u"SELECT valorcom FROM t_comcomp WHERE nrven = 1001"_s)), Currency::parseInvariant(u"25"_s).value())
            << digitado;
        EXPECT_EQ(tela->lbComissao->text(), u"25,00"_s) << digitado;
        // Back to the first values, so that the second spelling has a change to make and is not
        // judged on what the first one stored.
        db().command(u"UPDATE t_comcomp SET percom = 1, valorcom = 10 WHERE nrven = 1001"_s);
    }

    auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    digitar(tela->edCliente, u"10"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    // The same rule in the payment dialog: 15.5 shows as 15,5 and is stored as 15,50.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<Tf_pgcomcomp *>(w);
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->edHistorico, u"pago"_s);
        QTest::keyClicks(d->edValor, u"15.5"_s);
        EXPECT_EQ(d->edValor->text(), u"15,5"_s);
        QTest::keyClicks(d->edStatus, u"d"_s);
        QTest::mouseClick(d->btConfirma, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btIncluir, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(procedures::sql::money(db().scalar(u"SELECT valorcom FROM t_comcomp WHERE histo = 'PAGO'"_s)), Currency::parseInvariant(u"15.5"_s).value());
    EXPECT_EQ(tela->lbDebito->text(), u"15,50"_s);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    // The line is compared whole, with the control characters around the text, since they go to
    // the printer along with it.
    EXPECT_EQ(dialogos.impressoes.first().first(),
              QString(QChar(15)) + QChar(14) + u"     RECIBO DE COMISSAO R$: 15,50"_s + QChar(18));
}

// "Excluir", "Alterar" and "Salvar" follow their rights when the screen
// opens; "Incluir" waits for a search and then follows its own.
TEST_P(TelasDeFaturamentoTest, BuyerCommissionButtonsFollowTheirRights)
{
    db().command(u"INSERT INTO t_comcomp (cdemp, cdcli, empcli, datalan, valorcom, st, histo) VALUES "
                 "(1, 10, 1, '2026-05-02 10:00:00', 100, 'C', 'A')"_s);
    // The rights are named by the texts the screen looks for, accents included. One that is spelt
    // otherwise would leave its button disabled.
    const QString incluir = u"Comissão de Compradores - Incluir"_s, alterar = u"Comissão de Compradores - Alterar"_s,
                  excluir = u"Comissão de Compradores - Excluir"_s, salvar = u"Comissão de Compradores - Salvar"_s;
    // The first case grants nothing and each of the others exactly one right, so a button that
    // followed its neighbour's right would show up.
    const struct
    {
        QStringList direitos;
        bool incluir, alterar, excluir, salvar;
    } casos[] = {
        {{}, false, false, false, false},
        {{incluir}, true, false, false, false},
        {{alterar}, false, true, false, false},
        {{excluir}, false, false, true, false},
        {{salvar}, false, false, false, true},
    };
    for (const auto &c : casos) {
        // Set before the screen is opened, because three of the buttons take their state at that
        // moment. Compradores21 goes with every case and by itself enables none of the four.
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA"_s, false, QStringList{u"Compradores21"_s} + c.direitos);
        auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
        ASSERT_TRUE(tela);
        mostrar(tela.get());
        const QString caso = c.direitos.join(u", "_s);
        // Checked for every case, the one with the right to include as well: before a search that
        // right is not enough.
        EXPECT_FALSE(tela->btIncluir->isEnabled()) << caso.toStdString() << ": not before a search";
        EXPECT_EQ(tela->btAlterar->isEnabled(), c.alterar) << caso.toStdString();
        EXPECT_EQ(tela->btExcluir->isEnabled(), c.excluir) << caso.toStdString();
        EXPECT_EQ(tela->btSalvar->isEnabled(), c.salvar) << caso.toStdString();
        digitar(tela->edCliente, u"10"_s);
        QTest::mouseClick(tela->btOk, Qt::LeftButton);
        ASSERT_EQ(tela->grade->rowCount(), 1);
        EXPECT_EQ(tela->btIncluir->isEnabled(), c.incluir) << caso.toStdString();
    }
}

// The list follows the starting date typed on the screen, and is read when it drops down and not
// when the date changes.
TEST_P(TelasDeFaturamentoTest, TheReferrersListIsReadForThePeriodEachTimeItDropsDown)
{
    // RUI is registered but no order names him, so he must not appear for any period.
    db().command(u"INSERT INTO t_cadindic (cdindic, cdemp, deindic, apelindic) VALUES (70, 1, 'JOSE', 'ZE'), (80, 1, 'RUI', 'RUI')"_s);
    indicarNo2DeMaio(70);
    auto tela = abrir<Tf_comcomp>(u"Tf_comcomp"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->cbIndicador->count(), 1) << "nothing read before it drops down";
    // The order is of 02/05/2026. A start of 01/05 takes it in, 03/05 leaves it out, and 02/05
    // itself shows that the first day belongs to the period. Going back after the empty list also
    // shows that an entry can return.
    const struct
    {
        const char *de;
        QStringList lista;
    } casos[] = {{"01052026", {QString(), u"070 - ZE"_s}}, {"03052026", {QString()}}, {"02052026", {QString(), u"070 - ZE"_s}}};
    for (const auto &c : casos) {
        digitar(tela->edDe, QString::fromLatin1(c.de));
        EXPECT_EQ(aoAbrir(tela->cbIndicador), c.lista) << c.de;
    }
    // A choice stays chosen while it is still offered.
    tela->cbIndicador->setCurrentIndex(1);
    EXPECT_EQ(aoAbrir(tela->cbIndicador), (QStringList{QString(), u"070 - ZE"_s}));
    EXPECT_EQ(tela->cbIndicador->currentText(), u"070 - ZE"_s);
}

// The screen has two pages, each with a query of its own that runs when its page comes to the
// front. Order 1009 is set up for the page of discounts and 1007 for the page of releases.
TEST_P(TelasDeFaturamentoTest, UnblockedOrdersOpenOnTheDiscountsAndListTheReleasesOnOk)
{
    db().command(u"UPDATE t_vendas SET usuautdesc = 'GERENTE', emisven_v = '2026-05-04 09:00:00' WHERE nrven_v = 1009"_s);
    db().command(u"UPDATE t_vendas SET pdesc_v = 9 WHERE nrven_v = 1007"_s);
    db().command(u"INSERT INTO t_desb (cdemp, data, cdcli, nrven, empven, empcli, limite, usuario) VALUES "
                 "(2, '2026-05-04 08:00:00', 17, 1007, 2, 1, '500,00', 'GER')"_s);
    auto tela = abrir<Tf_ConsDesb>(u"Tf_ConsDesb"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1);
    // The rows come in after the window is shown, so the count is awaited and not read straight
    // away.
    VX_ESPERAR_IGUAL(tela->consultas[1]->rowCount(), 1);
    EXPECT_EQ(tela->consultas[1]->valor(0, u"nrven_v"_s).toLongLong(), 1009);
    // The page behind has not been asked for yet, so it holds nothing, although a release is there
    // to be found.
    EXPECT_EQ(tela->consultas[0]->rowCount(), 0);
    tela->PageControl1->setCurrentIndex(0);
    VX_ESPERAR_IGUAL(tela->consultas[0]->rowCount(), 1);
    EXPECT_EQ(tela->consultas[0]->texto(0, 5), u"7,5"_s);
    // The window of items belongs to the row that is current on the page in front, order 1007. It
    // is closed at the end because the click below would otherwise not return.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<TFrmItensPedBloq *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Ítens da Venda: 001007"_s);
        EXPECT_EQ(d->grade->rowCount(), 2);
        EXPECT_EQ(d->lbQtde->text(), u"2"_s);
        // Enter in the grid goes to "Fechar".
        d->grade->setFocus();
        QTest::keyClick(d->grade, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), d->btFechar);
        EXPECT_TRUE(d->isVisible());
        d->close();
    });
    QTest::mouseClick(tela->btItens, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    QTest::mouseClick(tela->btImp, Qt::LeftButton);
    VX_ESPERAR_IGUAL(dialogos.paginas.size(), 1);

    // Each page exports its own fields in their order: the releases without
    // their date, the authorised discounts headed by their field names.
    QTest::mouseClick(tela->btExcel, Qt::LeftButton);
    // One line of headings and one of data. The positions checked further down count along these
    // headings: 1 is the order, 2 the limit and 8 the user.
    ASSERT_EQ(dialogos.exportado.size(), 2);
    EXPECT_EQ(dialogos.exportado[0],
              (QStringList{u"Cliente"_s, u"Pedido"_s, u"Limite"_s, u"Vencer"_s, u"Vencido"_s, u">Dia"_s, u"Cheq Dev"_s,
                           u"EMP"_s, u"Usuário"_s, u"totven_v"_s, u"pdesc_v"_s, u"Dsc Max"_s}));
    EXPECT_EQ(dialogos.exportado[1].value(1), u"1007"_s);
    EXPECT_EQ(dialogos.exportado[1].value(2), u"500,00"_s);
    EXPECT_EQ(dialogos.exportado[1].value(8), u"GER"_s);
    tela->PageControl1->setCurrentIndex(1);
    VX_ESPERAR_IGUAL(tela->consultas[1]->rowCount(), 1);
    QTest::mouseClick(tela->btExcel, Qt::LeftButton);
    // Still two lines, so each export stands by itself and does not add to the one before.
    ASSERT_EQ(dialogos.exportado.size(), 2);
    EXPECT_EQ(dialogos.exportado[0], (QStringList{u"nrven_v"_s, u"Emissao"_s, u"decli"_s, u"totven_v"_s, u"pdesc_v"_s,
                                                  u"deven"_s, u"UsuAutDesc"_s}));
    EXPECT_EQ(dialogos.exportado[1].value(0), u"1009"_s);
    EXPECT_EQ(dialogos.exportado[1].value(6), u"GERENTE"_s);
}

// Covers the lists that filter the customers, the two forms of the report, the export and the
// renaming of a city, all on one screen whose choices carry over from step to step.
TEST_P(TelasDeFaturamentoTest, CustomerReportPrintsAndExportsOffTheScreen)
{
    auto tela = abrir<TF_ConsRelCli>(u"TF_ConsRelCli"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    // The city and salesperson lists hold their blank entry alone until
    // they drop down; each drop-down reads them again from the blank entry.
    EXPECT_EQ(tela->cbCidade->count(), 1);
    EXPECT_EQ(tela->cbVendedor->count(), 1);
    // The dates limit the customers by the day they were registered. Empty, they put no bound, so
    // the customers of the fixture can appear.
    tela->edDe->clear();
    tela->edAte->clear();
    EXPECT_EQ(aoAbrir(tela->cbCidade), (QStringList{QString(), u"CURITIBA"_s, u"LONDRINA"_s, u"MARINGA"_s}));
    tela->cbCidade->setCurrentIndex(tela->cbCidade->findText(u"LONDRINA"_s));
    EXPECT_EQ(aoAbrir(tela->cbBairro), (QStringList{QString(), u"CENTRO"_s, u"GLEBA"_s}));
    tela->cbBairro->setCurrentIndex(2);
    // Changed between two openings of the list, to show that the second one reads the table again.
    // MARINGA disappears at the same time, as no customer is left there.
    db().command(u"UPDATE t_cli SET cidcli = 'APUCARANA' WHERE cdcli = 15"_s);
    EXPECT_EQ(aoAbrir(tela->cbCidade), (QStringList{QString(), u"APUCARANA"_s, u"CURITIBA"_s, u"LONDRINA"_s}));
    EXPECT_EQ(tela->cbCidade->currentIndex(), 0);
    EXPECT_EQ(tela->cbBairro->count(), 1) << "the district of another city no longer filters";
    EXPECT_EQ(aoAbrir(tela->cbVendedor),
              (QStringList{QString(), u"001 ANA"_s, u"002 BRUNO"_s, u"003 CARLA"_s, u"004 DANI"_s, u"005 EDU"_s}));
    tela->cbVendedor->setCurrentIndex(2);
    // Reading the list again puts the salesperson back on the blank entry, so a choice made
    // earlier stops filtering.
    aoAbrir(tela->cbVendedor);
    EXPECT_EQ(tela->cbVendedor->currentIndex(), 0);
    tela->cbCidade->setCurrentIndex(tela->cbCidade->findText(u"LONDRINA"_s));
    // Written to "Relatorio.pdf" and opened, not previewed.
    QTest::mouseClick(tela->btVisualizar, Qt::LeftButton);
    // The report is written after the click has returned. Opening the file is the last step, so
    // waiting for it means that the PDF is complete.
    VX_ESPERAR(!caixas.opened().isEmpty());
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    const QString resumo = relatorioAberto();
    EXPECT_TRUE(resumo.contains(u"Relatório de Clientes Resumido"_s)) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(u"DELTA"_s) && resumo.contains(u"TETA"_s)) << resumo.toStdString();
    EXPECT_FALSE(resumo.contains(u"ALFA"_s));
    tela->rbDetalhado->setChecked(true);
    QTest::mouseClick(tela->btVisualizar, Qt::LeftButton);
    // The file name is the one already used for the summary; without waiting for the second
    // opening the old text could be read.
    VX_ESPERAR_IGUAL(caixas.opened().size(), 2);
    EXPECT_TRUE(relatorioAberto().contains(u"RELAÇÃO DE CLIENTES - MODELO FICHA"_s));
    QTest::mouseClick(tela->btExcel, Qt::LeftButton);
    // The headings and three customers of LONDRINA, the city chosen. The same three are counted
    // after the renaming further down.
    VX_ESPERAR_IGUAL(dialogos.exportado.size(), 4);
    EXPECT_EQ(dialogos.exportado.first().at(3), u"Descrição"_s);
    EXPECT_EQ(dialogos.exportado.at(1).at(3), u"DELTA"_s);
    // The city rename asks for the new name and renames only that city.
    tela->pergunta = [](const QString &titulo, const QString &rotulo) -> std::optional<QString> {
        EXPECT_EQ(titulo, u"Nova Cidade"_s);
        EXPECT_EQ(rotulo, u"Cidade Atual: LONDRINA"_s);
        return u"LONDRINA PR"_s;
    };
    QTest::mouseClick(tela->btCidade, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cidcli = 'LONDRINA PR'"_s).toInt(), 3);
    tela->cbCidade->setCurrentIndex(0);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btCidade, Qt::LeftButton);
    // With the blank city chosen there is nothing to rename, and the screen says so.
    EXPECT_EQ(caixas.last().text, u"Escolha a cidade a corrigir."_s);
}

// "Vendas do Item" by its keys: the code takes digits only, F2 looks the
// product up, a blank code reads "<Todos>", an unknown one asks to look it
// up; each refusal of "Consultar" puts the focus on its field.
// "CONVÊNIO": leaving the code shows the association's name beside it, and
// the summary of its members is titled with that name; the period line
// shows the two dates of the screen, today's on opening.
TEST_P(TelasDeFaturamentoTest, TheAssociationsSummaryIsTitledWithItsName)
{
    // The screen opens with today at both ends of the period, so the two members have to be
    // registered on 04/05/2026 to be listed. The bind helper gives the time in the form the engine
    // in use expects.
    db().command(u"UPDATE t_cli SET datacadcli = ? WHERE cdcli IN (15, 17)"_s,
                 {vx::procedures::sql::bind(QDateTime(QDate(2026, 5, 4), QTime(9, 0)))});
    auto tela = abrir<TF_ConsRelCli>(u"TF_ConsRelCli"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->edDe->text(), u"04/05/2026"_s);
    EXPECT_EQ(tela->edAte->text(), u"04/05/2026"_s);
    tela->edConvenio->setFocus();
    QTest::keyClicks(tela->edConvenio, u"10"_s);
    // Pressing the button takes the focus out of the code field, which is when the association's
    // name is looked up. The report then finds the name already there for its title.
    QTest::mouseClick(tela->btVisualizar, Qt::LeftButton);
    EXPECT_EQ(tela->lbConvenio->text(), u"ALFA"_s);
    VX_ESPERAR(!caixas.opened().isEmpty());
    const QString resumo = relatorioAberto();
    for (const QString &t : {u"Relatório de Clientes do convênio: ALFA"_s, u"Cadastrado entre: 04/05/2026 e 04/05/2026"_s,
                             u"ZETA"_s, u"TETA"_s})
        EXPECT_TRUE(resumo.contains(t)) << t.toStdString() << "\n" << resumo.toStdString();
    EXPECT_FALSE(resumo.contains(u"Relatório de Clientes Resumido"_s));
    EXPECT_FALSE(resumo.contains(u"BETA"_s)) << "not a member";
}

// Goes through each refusal of the query button and each way of finding a product: by F2, by
// typing the code, and by the button beside it.
TEST_P(TelasDeFaturamentoTest, ProductsByCustomerScreenByKeys)
{
    auto tela = abrir<Tfrmprodcliente>(u"Tfrmprodcliente"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->windowTitle(), u"Vendrix Vendas do Item"_s);
    EXPECT_EQ(tela->edDe->text(), u"04/05/2026"_s);
    EXPECT_EQ(tela->edAte->text(), u"04/05/2026"_s);
    EXPECT_EQ(tela->lbDescricao->text(), u"<Todos>"_s);

    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btConsultar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Produto não informado!"_s);
    EXPECT_TRUE(tela->edtcditem->hasFocus());

    // The lookup over the products, with its columns' titles.
    const auto consultouOsProdutos = [&](qsizetype pedido) {
        ASSERT_EQ(dialogos.pedidos.size(), pedido + 1);
        EXPECT_EQ(dialogos.pedidos[pedido].tabela, u"t_itens"_s);
        EXPECT_EQ(dialogos.pedidos[pedido].campoRetorno, u"cditem"_s);
        EXPECT_EQ(dialogos.pedidos[pedido].titulos, (QStringList{u"Descrição"_s, u"Marca"_s, u"Código"_s}));
    };
    dialogos.resposta = u"200"_s;
    tela->edtcditem->setFocus();
    QTest::keyClick(tela->edtcditem, Qt::Key_F2);
    consultouOsProdutos(0);
    EXPECT_EQ(tela->edtcditem->text(), u"200"_s);
    EXPECT_EQ(tela->lbDescricao->text(), u"AREIA"_s);

    // Letters are dropped; a code of no product asks to look the right one up.
    caixas.clear();
    // The question offers the lookup, and with this answer the wrong code stays in its field,
    // which keeps the focus.
    caixas.answer(u"Não"_s);
    tela->edtcditem->setFocus();
    tela->edtcditem->selectAll();
    QTest::keyClicks(tela->edtcditem, u"9x9"_s);
    EXPECT_EQ(tela->edtcditem->text(), u"99"_s);
    QTest::keyClick(tela->edtcditem, Qt::Key_Tab);
    // The focus comes back to the field through work done after Tab, so the events have to run
    // before hasFocus is asked.
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"Código do produto inválido! Pesquisar o correto?"_s});
    EXPECT_EQ(dialogos.pedidos.size(), 1) << "\"Não\" opens no lookup";
    EXPECT_TRUE(tela->edtcditem->hasFocus());

    // A valid product is needed first, because the query button complains of the product before it
    // looks at the dates.
    digitar(tela->edtcditem, u"200"_s);
    tela->edDe->clear();
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btConsultar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inicial não informada!"_s});
    EXPECT_TRUE(tela->edDe->hasFocus());

    // The button beside the code looks it up as F2 does, and the code takes
    // the focus with the product's description beside it.
    dialogos.resposta = u"100"_s;
    QTest::mouseClick(tela->btProduto, Qt::LeftButton);
    consultouOsProdutos(1);
    EXPECT_EQ(tela->edtcditem->text(), u"100"_s);
    EXPECT_EQ(tela->lbDescricao->text(), u"CIMENTO"_s);
    EXPECT_TRUE(tela->edtcditem->hasFocus());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir" prints what the screen shows: the product line from the code
// and the description beside it, the period as typed, every customer of the
// grid with its quantity, and the sum followed by the product's unit of
// sale. "Sim" to an unknown code opens the lookup.
TEST_P(TelasDeFaturamentoTest, ProductsByCustomerPrintsTheScreensProductPeriodAndUnit)
{
    auto tela = abrir<Tfrmprodcliente>(u"Tfrmprodcliente"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    // Both the answer and the product to be chosen are set before the code is typed, since leaving
    // the field raises the question and opens the lookup in one go.
    caixas.answer(u"Sim"_s);
    dialogos.resposta = u"200"_s;
    digitar(tela->edtcditem, u"77"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"Código do produto inválido! Pesquisar o correto?"_s});
    ASSERT_EQ(dialogos.pedidos.size(), 1) << "\"Sim\" opens the lookup";
    EXPECT_EQ(tela->edtcditem->text(), u"200"_s);
    EXPECT_TRUE(tela->edtcditem->hasFocus());
    // The lookup puts the code in the field and leaves the focus there. Leaving it again finds the
    // product, so no second question comes.
    QTest::keyClick(tela->edtcditem, Qt::Key_Tab);
    EXPECT_EQ(tela->lbDescricao->text(), u"AREIA"_s);

    digitar(tela->edDe, u"05032026"_s);
    digitar(tela->edAte, u"20042026"_s);
    EXPECT_EQ(tela->edDe->text(), u"05/03/2026"_s);
    EXPECT_EQ(tela->edAte->text(), u"20/04/2026"_s);
    QTest::mouseClick(tela->btConsultar, Qt::LeftButton);
    VX_ESPERAR(tela->grade->model()->rowCount() > 1);
    const int linhas = tela->grade->model()->rowCount();
    ASSERT_GT(linhas, 1);
    QStringList clientes;
    Currency soma;
    for (int l = 0; l < linhas; ++l) {
        clientes << tela->grade->model()->index(l, 0).data().toString();
        QString quantidade = tela->grade->model()->index(l, 1).data().toString();
        // The grid shows amounts the Brazilian way, so the points go first and the comma then
        // becomes the decimal point: "1.234,5" turns into "1234.5". In the other order the new
        // point would be removed as well.
        soma += Currency::parseInvariant(quantidade.remove(u'.').replace(u',', u'.')).value_or(Currency());
    }
    // A sum of 0 could mean that no amount was understood, and the total compared with the
    // printout below would prove nothing.
    ASSERT_GT(soma, Currency());
    const QAbstractItemModel *m = tela->grade->model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u"Quantidade"_s);
    EXPECT_TRUE(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight)
        << "the quantity's title at the right";
    EXPECT_FALSE(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
    VX_ESPERAR_IGUAL(dialogos.paginas.size(), 1);
    {
        const report::DisplayPage &p = dialogos.visualizado.pages.at(0);
        const report::DisplayItem *titulo = p.findText(u"Produtos x Clientes"_s);
        ASSERT_TRUE(titulo);
        EXPECT_TRUE(titulo->alignment & Qt::AlignHCenter) << "the title centred";
        // The alignment alone says only that the text is centred within its own box. The box has
        // to be centred on the page as well, to within a millimetre.
        EXPECT_NEAR(titulo->rect.center().x(), p.sizeMm.width() / 2, 1.0) << "in the middle of the page";
        const report::DisplayItem *periodo = p.findText(u"Período de  05/03/2026 até 20/04/2026"_s);
        ASSERT_TRUE(periodo);
        EXPECT_TRUE(periodo->alignment & Qt::AlignRight) << "the period at the right";
        const report::DisplayItem *produto = p.findText(u"Produto: 200 AREIA"_s);
        ASSERT_TRUE(produto);
        EXPECT_TRUE(produto->alignment & Qt::AlignLeft);
    }
    QStringList textos;
    for (const report::DisplayPage &p : dialogos.visualizado.pages)
        textos << p.texts();
    for (const QString &t : {u"Produto: 200 AREIA"_s, u"Período de  05/03/2026 até 20/04/2026"_s,
                             u"emissão: 04/05/2026 10:00:00"_s, u"Produtos x Clientes"_s, u"Cliente"_s, u"Quantidade"_s,
                             u"Total:"_s, soma.toString(2) + u" M3"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << "\n" << textos.join(u'|').toStdString();
    for (int l = 0; l < linhas; ++l)
        EXPECT_GE(textos.indexOf(clientes[l]), 0) << clientes[l].toStdString();
    for (const QString &t : textos)
        EXPECT_FALSE(t.contains(u"Página"_s)) << "the header carries no page number: " << t.toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Gráfico" of the ranking: the chart window titled "Vendas por Vendedor"
// and the period, one point per salesperson listed, in ranking order, each
// with the colour of its place.
TEST_P(TelasDeFaturamentoTest, TheRankingChartsItsSalespeopleInTheirOrder)
{
    auto ranking = rankingDeMarcoAAbril();
    ASSERT_TRUE(ranking);
    ASSERT_GT(ranking->grade->rowCount(), 1);
    // The chart window is not opened. What the screen asks for is kept in graficos, with its
    // titles and points.
    QTest::mouseClick(ranking->btGrafico, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    const shell::GraficoDemonstrativo &g = dialogos.graficos[0];
    EXPECT_EQ(g.tamanhoDaFonte, 14);
    EXPECT_EQ(g.titulos, (QStringList{u"Vendas por Vendedor"_s, u"Período de 05/03/2026 a 20/04/2026"_s}));
    // As many points as rows; and since each label is compared with the row at the same place, the
    // order is settled too. Colours count from 1, so the first salesperson has colour 1.
    ASSERT_EQ(g.pontos.size(), ranking->grade->rowCount());
    for (int i = 0; i < g.pontos.size(); ++i) {
        EXPECT_EQ(g.pontos[i].rotulo, ranking->grade->item(i, 0)->text()) << i;
        EXPECT_EQ(g.pontos[i].cor, shell::cor(i + 1)) << i;
    }
}

// The city twin of the district billing: its caption, the "U.F" list, an
// ordering that waits for "OK" (names descending), and the rename of the
// current city with its own question.
TEST_P(TelasDeFaturamentoTest, TheCityBillingWaitsForOkToOrderAndRenamesTheCity)
{
    // Registered under another name than the district report, and yet the same class: the registry
    // decides which of the two reports it builds.
    auto cidades = abrir<TF_RelFatBai>(u"Tfrmrelcidade"_s);
    ASSERT_TRUE(cidades);
    mostrar(cidades.get());
    EXPECT_EQ(cidades->windowTitle(), u"Vendrix Faturamento por Cidade"_s);
    ASSERT_GT(cidades->cbcid->count(), 1);
    EXPECT_EQ(cidades->cbcid->itemText(0), QString());
    EXPECT_GT(cidades->cbcid->findText(u"PR"_s), 0) << "the customers' states";
    digitar(cidades->ini, u"05032026"_s);
    digitar(cidades->fin, u"20042026"_s);
    QTest::mouseClick(cidades->btOk, Qt::LeftButton);
    VX_ESPERAR(cidades->qview->rowCount() > 1) << cidades->qview->rowCount() << " rows";
    // Reads the names from the model and not from the grid, row by row, to compare the order
    // before and after.
    const auto locais = [&] {
        QStringList r;
        for (int i = 0; i < cidades->qview->rowCount(); ++i)
            r << cidades->qview->valor(i, u"local"_s).toString().trimmed();
        return r;
    };
    const QStringList porTotal = locais();
    QStringList decrescente = porTotal;
    std::sort(decrescente.begin(), decrescente.end(), std::greater<QString>());
    // The test needs the order by total to differ from the order by name; were they equal, it
    // could not tell whether the button or the query had changed anything.
    ASSERT_NE(porTotal, decrescente) << "the fixture's largest city is not the last by name";
    cidades->ordem[0]->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(cidades->ordem[0]->isChecked());
    EXPECT_EQ(locais(), porTotal) << "choosing the order alone changes nothing";
    QTest::mouseClick(cidades->btOk, Qt::LeftButton);
    VX_ESPERAR(locais() == decrescente) << locais().join(u" | "_s).toStdString();

    // The first row is the last city by name, now that the order has changed. The correction takes
    // the current row, so the question has to quote this city.
    cidades->grade->setCurrentIndex(cidades->qview->index(0, 0));
    const QString atual = decrescente.first();
    cidades->pergunta = [atual](const QString &titulo, const QString &rotulo) -> std::optional<QString> {
        EXPECT_EQ(titulo, u"Cidade Atual: "_s + atual);
        EXPECT_EQ(rotulo, u"Nova Cidade"_s);
        return u"NOVA CIDADE"_s;
    };
    const int antes = db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cidcli = ?"_s, {atual}).toInt();
    ASSERT_GT(antes, 0);
    QTest::mouseClick(cidades->btCorrigir, Qt::LeftButton);
    // As many customers carry the new name as carried the old one, and none is left with the old.
    // Nobody was lost and nobody else was renamed.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cidcli = 'NOVA CIDADE'"_s).toInt(), antes);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cidcli = ?"_s, {atual}).toInt(), 0);
    // The city screen keeps its dates from one showing to the next.
    cidades->hide();
    // Hidden and shown without being destroyed, which is a second showing of the same screen. The
    // district report starts on today's date in that case.
    mostrar(cidades.get());
    EXPECT_EQ(cidades->ini->text(), u"05/03/2026"_s);
    EXPECT_EQ(cidades->fin->text(), u"20/04/2026"_s);
}

// Holds a query back with a table lock so that its progress window stays long enough to be
// cancelled, and then checks that the earlier result is still on the screen.
TEST_P(TelasDeFaturamentoTest, TheRankingQueriesOnAWorkerThatCancelsAndKeepsTheGrid)
{
    // A reader is held back only by PostgreSQL's table lock: SQLite's
    // readers go on beside a writer.
    if (!isPostgres())
        GTEST_SKIP() << "needs a lock that holds a reader back";
    // This first consultation has to finish before the lock is taken, since its result is what
    // must survive.
    auto ranking = rankingDeMarcoAAbril();
    ASSERT_TRUE(ranking);
    const int linhas = ranking->grade->rowCount();
    ASSERT_GT(linhas, 0);
    const QString total = ranking->lbTotal->text();

    // The next consultation waits on the lock, so its window is there to be
    // cancelled; the screen stays usable meanwhile.
    auto trava = std::make_unique<Transaction>(db());
    db().command(u"LOCK TABLE t_vendas IN ACCESS EXCLUSIVE MODE"_s);
    bool viuAJanela = false;
    QTimer cancelar;
    // The click further down does not return while the query waits, so nothing written after it
    // could press the button. The timer fires from the events that keep being handled meanwhile
    // and looks again every 20 milliseconds until the window is there.
    cancelar.setInterval(20);
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        // The window is found by its object name and must be visible, so that other progress
        // windows are passed over. The button is found by its caption.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == u"ConsultaCancelavel"_s
                                                             && d->isVisible()) {
                viuAJanela = true;
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->text() == u"Cancelar"_s && b->isVisible())
                        b->click();
            }
    });
    cancelar.start();
    digitar(ranking->edAte, u"30042026"_s);
    QTest::mouseClick(ranking->btOk, Qt::LeftButton);
    // Stopped before the lock is released, so the timer cannot cancel a window that has nothing to
    // do with this query.
    cancelar.stop();
    trava.reset(); // not committed: the lock goes with it
    // Without this the rest could hold for a query that ended by itself: the timer must really
    // have seen the window.
    EXPECT_TRUE(viuAJanela);
    EXPECT_EQ(ranking->grade->rowCount(), linhas);
    EXPECT_EQ(ranking->lbTotal->text(), total);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Takes the ranking through its filter of external salespeople and its printing, then corrects the
// name of a district on the second screen, which works on the same period.
TEST_P(TelasDeFaturamentoTest, RankingAndDistrictScreensByKeys)
{
    auto ranking = rankingDeMarcoAAbril();
    ASSERT_TRUE(ranking);
    ASSERT_GT(ranking->grade->rowCount(), 0);
    // The label ends in a blank after the amount, which is part of the comparison.
    EXPECT_EQ(ranking->lbTotal->text(), ranking->Resultado().total.toString(2) + u" "_s);
    // Choosing the kind of salesperson runs the ranking again without a click on the consult
    // button.
    QTest::mouseClick(ranking->rbExterno, Qt::LeftButton);
    EXPECT_EQ(ranking->grade->rowCount(), 1);
    EXPECT_EQ(ranking->grade->item(0, 0)->text(), u"BRUNO"_s);
    // One salesperson left has the whole of the total. The share shows as 100, with no decimals
    // since it has none.
    EXPECT_EQ(ranking->grade->item(0, 2)->text(), u"100"_s) << "\",0.##\"";
    // "Imprimir" prints at once, with no preview.
    QList<report::Document> impressos;
    ranking->imprimir = [&](const report::Document &d) { impressos << d; };
    QTest::mouseClick(ranking->btImprimir, Qt::LeftButton);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    const QString impresso = textoDe(impressos[0]);
    EXPECT_TRUE(impresso.contains(u"RANKING DE VENDAS"_s) && impresso.contains(u"BRUNO"_s)) << impresso.toStdString();
    // The printed row: name, amount with two decimals, share and a last figure of 2. The text was
    // brought to single blanks, so the row can be sought as one run of words.
    const QString bruno = u"BRUNO "_s + ranking->Resultado().linhas.first().efetivas.toString(2) + u" 100 2"_s;
    EXPECT_TRUE(impresso.simplified().contains(bruno)) << bruno.toStdString() << "\n" << impresso.toStdString();

    auto bairros = abrir<TF_RelFatBai>(u"TF_RelFatBai"_s);
    ASSERT_TRUE(bairros);
    mostrar(bairros.get());
    digitar(bairros->ini, u"05032026"_s);
    digitar(bairros->fin, u"20042026"_s);
    bairros->cbcid->setCurrentText(u"CURITIBA"_s);
    QTest::mouseClick(bairros->btOk, Qt::LeftButton);
    VX_ESPERAR_IGUAL(bairros->qview->rowCount(), 2);
    // The three sums come after the rows, by a step of their own; the row count alone does not
    // tell that they are in.
    VX_ESPERAR(bairros->lbPedidos->text() != u"0"_s);
    bairros->grade->setCurrentIndex(bairros->qview->index(0, 0));
    const QString bairro = bairros->qview->valor(0, u"local"_s).toString();
    // Blanks are no name. The correction is refused with a message, and the same row stays current
    // for the second attempt.
    bairros->pergunta = [](const QString &, const QString &) -> std::optional<QString> { return u"  "_s; };
    caixas.answer(u"OK"_s);
    QTest::mouseClick(bairros->btCorrigir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Informe o novo nome do bairro."_s);
    bairros->pergunta = [](const QString &, const QString &) -> std::optional<QString> { return u"NOVO"_s; };
    QTest::mouseClick(bairros->btCorrigir, Qt::LeftButton);
    // Only the chosen city's customers of that district are renamed.
    EXPECT_GT(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = 'NOVO' AND cidcli = 'CURITIBA'"_s).toInt(), 0);
    // The city chosen limits the change: a district of the same name elsewhere keeps its
    // customers, and the last count shows that the old name is gone within the city.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = 'NOVO' AND cidcli <> 'CURITIBA'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = ? AND cidcli = 'CURITIBA'"_s, {bairro}).toInt(), 0);
}

// "Loja -->" offers the stores the user works in by their nicknames, after a
// blank one chosen at first; choosing a store runs the ranking for it at
// once, and the blank one for every store again.
TEST_P(TelasDeFaturamentoTest, TheRankingStoreListHoldsTheUsersStoresAndRunsOnAChoice)
{
    // GERENTE works in store 2 alone, and store 1 is given to somebody else, so an unfiltered list
    // would hold an entry too many.
    db().command(u"INSERT INTO t_usere (codusu, codemp) VALUES ('GERENTE', 2), ('OUTRO', 1)"_s);
    auto ranking = rankingDeMarcoAAbril();
    ASSERT_TRUE(ranking);
    ASSERT_EQ(ranking->cbLoja->count(), 2);
    EXPECT_EQ(ranking->cbLoja->itemText(0), QString());
    EXPECT_EQ(ranking->cbLoja->itemText(1), u"NORTE"_s);
    EXPECT_EQ(ranking->cbLoja->currentIndex(), 0);
    const QDate de(2026, 3, 5), ate(2026, 4, 20);
    // Brings both sides to one form, the name and the amount with two decimals in a text, so that
    // a difference in order, name or amount shows in a single comparison.
    const auto nomes = [](const sales::relatorios::RankingDeVendas &r) {
        QStringList l;
        for (const sales::relatorios::LinhaDoRanking &x : r.linhas)
            l << x.deven + u" "_s + x.efetivas.toString(2);
        return l;
    };
    const auto grade = [&] {
        QStringList l;
        for (int i = 0; i < ranking->grade->rowCount(); ++i)
            l << ranking->grade->item(i, 0)->text() + u" "_s + ranking->grade->item(i, 1)->text();
        return l;
    };
    // The expected figures come from the query the report itself uses, with 0 for every store. The
    // test is about what the screen asks for and shows, not about the sums.
    const sales::relatorios::RankingDeVendas todas = sales::relatorios::ConsultarRanking(db(), {de, ate, 0, sales::relatorios::FiltroDoRanking::Tipo::Ambos});
    const sales::relatorios::RankingDeVendas norte = sales::relatorios::ConsultarRanking(db(), {de, ate, 2, sales::relatorios::FiltroDoRanking::Tipo::Ambos});
    ASSERT_NE(nomes(todas), nomes(norte)) << "the fixture must tell one store from all";
    EXPECT_EQ(grade(), nomes(todas));
    ranking->cbLoja->setFocus();
    // An arrow key on a closed list moves to the next entry, which is a choice like any other. The
    // grid is compared right after it, with no button pressed.
    QTest::keyClick(ranking->cbLoja, Qt::Key_Down);
    EXPECT_EQ(ranking->cbLoja->currentText(), u"NORTE"_s);
    EXPECT_EQ(grade(), nomes(norte)) << "the choice runs the ranking";
    EXPECT_EQ(ranking->lbTotal->text(), norte.total.toString(2) + u" "_s);
    QTest::keyClick(ranking->cbLoja, Qt::Key_Up);
    EXPECT_EQ(grade(), nomes(todas));
}

// "Faturamento por Fornecedor" on the screen: every company, then a company
// code typed into "Empresa"; each grid column, the markup as ",0.##", and
// the four totals as the report works them out.
TEST_P(TelasDeFaturamentoTest, SupplierBillingOnTheScreenForEveryCompanyAndATypedOne)
{
    namespace rel = sales::relatorios;
    // Sets the screen against the report's own query, line by line and column by column. The
    // arithmetic is not at stake, but how each value is put on the screen is.
    auto tela = abrir<TF_RelFatFor>(u"TF_RelFatFor"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    digitar(tela->edDe, u"05032026"_s);
    digitar(tela->edAte, u"20042026"_s);
    const QStringList titulos{u"Codigo"_s, u"Fornecedor"_s, u"DDD"_s, u"Fone"_s, u"Contato"_s,
                              u"Total Venda"_s, u"Total Custo"_s, u"Markup%"_s};
    for (int c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(tela->grade->horizontalHeaderItem(c)->text(), titulos[c]);
    for (const std::optional<int> empresa : {std::optional<int>(), std::optional<int>(1)}) {
        // The company is typed as text, and an empty text stands for every company. The query gets
        // the same meaning from an optional without a value.
        tela->cbEmpresa->setCurrentText(empresa ? QString::number(*empresa) : QString());
        QTest::mouseClick(tela->btOk, Qt::LeftButton);
        const rel::FaturamentoPorFornecedor r =
            rel::ConsultarPorFornecedor(db(), {QDate(2026, 3, 5), QDate(2026, 4, 20), empresa});
        ASSERT_GT(r.linhas.size(), 0);
        ASSERT_EQ(tela->grade->rowCount(), r.linhas.size());
        for (int i = 0; i < r.linhas.size(); ++i) {
            const rel::LinhaDoFornecedor &l = r.linhas[i];
            // A supplier's code and the markup may both be absent, and an absent one has to show
            // as an empty cell and not as 0.
            const QStringList esperado{l.codigo ? QString::number(*l.codigo) : QString(), l.fornecedor, l.ddd, l.fone,
                                       l.contato, l.total.toString(2), l.custo.toString(2),
                                       l.mark ? rel::PercentualExibido(*l.mark) : QString()};
            for (int c = 0; c < esperado.size(); ++c)
                EXPECT_EQ(tela->grade->item(i, c)->text(), esperado[c]) << i << " " << titulos[c].toStdString();
            if (l.mark)
                EXPECT_FALSE(tela->grade->item(i, 7)->text().endsWith(u",00"_s)) << "\",0.##\"";
        }
        // Compared for both rounds of the loop, so the totals have to follow the company and not
        // stay at those of the first consultation.
        EXPECT_EQ(tela->lbFornecedores->text(), QString::number(r.linhas.size()));
        EXPECT_EQ(tela->lbVendas->text(), r.totalVendas.toString(2));
        EXPECT_EQ(tela->lbDevolucoes->text(), r.devolucoes.toString(2));
        EXPECT_EQ(tela->lbFinal->text(), r.totalFinal().toString(2));
    }
}

// A period without sales empties the ranking shown before it and "Total -->"
// shows 0,00 followed by its blank.
TEST_P(TelasDeFaturamentoTest, ARankingOfAPeriodWithoutSalesIsEmptyWithATotalOfNothing)
{
    // A full ranking comes first on purpose: an empty grid means little unless there were rows to
    // clear away.
    auto ranking = rankingDeMarcoAAbril();
    ASSERT_TRUE(ranking);
    ASSERT_GT(ranking->grade->rowCount(), 0);
    digitar(ranking->edDe, u"01012020"_s);
    digitar(ranking->edAte, u"02012020"_s);
    QTest::mouseClick(ranking->btOk, Qt::LeftButton);
    EXPECT_EQ(ranking->grade->rowCount(), 0);
    EXPECT_EQ(ranking->lbTotal->text(), u"0,00 "_s);
}

// "Markup%" on the screen is ",0.##": a whole markup shows no decimals, a
// half shows one, and a supplier without cost shows none.
TEST_P(TelasDeFaturamentoTest, SupplierBillingShowsTheMarkupWithTheDecimalsItHas)
{
    // Stores an order of one item whose total equals its products, the discount being given apart.
    // The dates are not set here; the period typed below holds the orders as they are stored.
    const auto venda = [&](qint64 nrven, const char *totpro, const char *desconto, int cditem, const char *qtde,
                           const char *preco) {
        gravar(VendaDeUmItem{.nrven = nrven, .totven = totpro, .totpro = totpro, .vdesc = desconto, .cditem = cditem,
                             .qtde = qtde, .preco = preco});
    };
    venda(7001, "200", "21", 100, "4", "50"); // 179,00 over a cost of 5 × 4: 895 %
    venda(7002, "45", "0", 200, "5", "9");    // 45,00 over a cost of 8 × 5: 112,5 %
    venda(7003, "8", "0", 300, "2", "4");     // no supplier, no cost: no markup
    auto tela = abrir<TF_RelFatFor>(u"TF_RelFatFor"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    digitar(tela->edDe, u"01072026"_s);
    digitar(tela->edAte, u"31072026"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    const struct
    {
        // The discount is taken off before the markup: 200 less 21 is 179, over a cost of 20 that
        // makes 895. The second keeps the one decimal it has, 112,5. The third has neither
        // supplier nor cost and shows both as empty.
        const char *fornecedor, *total, *custo, *markup;
    } linhas[] = {{"FORNECEDOR A", "179,00", "20,00", "895"}, {"FORNECEDOR B", "45,00", "40,00", "112,5"}, {"", "8,00", "0,00", ""}};
    ASSERT_EQ(tela->grade->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tela->grade->item(i, 1)->text(), QString::fromLatin1(linhas[i].fornecedor)) << i;
        EXPECT_EQ(tela->grade->item(i, 5)->text(), QString::fromLatin1(linhas[i].total)) << i;
        EXPECT_EQ(tela->grade->item(i, 6)->text(), QString::fromLatin1(linhas[i].custo)) << i;
        EXPECT_EQ(tela->grade->item(i, 7)->text(), QString::fromLatin1(linhas[i].markup)) << i;
    }
    // 179 + 45 + 8 makes 232: the sale without a supplier counts in the total too.
    EXPECT_EQ(tela->lbVendas->text(), u"232,00"_s);
}

// Edits the commission and the salesperson of order 1011 in the grid itself and compares three
// things after each edit: the order in the database, the row shown and the messages raised.
TEST_P(TelasDeFaturamentoTest, SalespersonBillingCorrectsTheCommissionOverTheRow)
{
    auto tela = abrir<TF_RelCliVend>(u"TF_RelCliVend"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    // Found by the salesperson's code held as data, not by place, and chosen before the second tab
    // is used.
    tela->cbvendedor->setCurrentIndex(tela->cbvendedor->findData(2));
    tela->abas->setCurrentIndex(1);
    QTest::mouseClick(tela->btOk2, Qt::LeftButton);
    // Both conditions are needed: before the query starts the model is not loading either, and the
    // first page alone does not mean that the loading is over.
    VX_ESPERAR(tela->qview2->primeiraPaginaLida() && !tela->qview2->carregando());
    // The grid is read in pages, so order 1011 might lie in one not read yet. With everything
    // read, a row not found is really missing.
    tela->qview2->LerTudo();
    VX_ESPERAR(tela->qview2->fim());
    int linha = -1;
    for (int i = 0; i < tela->qview2->rowCount(); ++i)
        if (tela->qview2->valor(i, u"nrven_v"_s).toLongLong() == 1011)
            linha = i;
    ASSERT_GE(linha, 0);
    const int linhas = tela->qview2->rowCount();
    const Currency total = pedido(1011, 2)->totven;
    // Reads the order afresh from the table at every call. Orders are numbered by company, so both
    // number and company are asked for; the commission is rounded to cents, as the expected value
    // is.
    const auto gravado = [&] {
        QSqlQuery q = db().exec(u"SELECT comven_v, cdven_v FROM t_vendas WHERE nrven_v = 1011 AND cdemp_v = 2"_s);
        EXPECT_TRUE(q.next());
        return std::pair{Currency::fromVariant(q.value(0)).roundedHalfAwayFromZero(2), q.value(1).toLongLong()};
    };
    const Currency antes = gravado().first;
    // Typed over the cell by keys; Enter leaves it and stores the order.
    const struct
    {
        // Each case starts from what the one before stored. The second changes the salesperson and
        // keeps the 3 %, the third is refused and so expects the values of the second, and the
        // fourth changes the rate again under salesperson 1.
        int coluna;
        const char *digitado;
        const char *percentual; // the row's "Com%" afterwards
        qint64 vendedor;
        bool recusado;
    } casos[] = {
        {6, "3", "3,00", 2, false},    // "Com%": 3 % of the order's total
        {9, "1", "3,00", 1, false},    // "Vend": credited to salesperson 1 at the row's 3 %
        {6, "x", "3,00", 1, true},     // not a percentage: refused, nothing stored
        {6, "2,5", "2,50", 1, false},
    };
    for (const auto &c : casos) {
        const QString digitado = QString::fromLatin1(c.digitado);
        const QModelIndex celula = tela->qview2->index(linha, c.coluna);
        tela->grade2->setFocus();
        tela->grade2->setCurrentIndex(celula);
        caixas.clear();
        caixas.answer(u"OK"_s);
        // The first character goes to the grid, which opens the editor with it; the others go to
        // the editor. Sending the whole text to the grid would not be how a user's keys arrive.
        QTest::keyClick(tela->grade2, digitado.at(0).toLatin1());
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "typing over the cell opens its editor";
        QTest::keyClicks(editor, digitado.mid(1));
        EXPECT_EQ(editor->text(), digitado) << "the cell's text is typed over";
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor hands its text over once Enter is through
        // The percentage is applied to the order's total and rounded to cents with halves away
        // from zero. With 3 % an order of 1.000,00 would store 30,00.
        const Currency esperado = (*Currency::parse(QString::fromLatin1(c.percentual)) * total / 100).roundedHalfAwayFromZero(2);
        EXPECT_EQ(gravado(), std::pair(esperado, c.vendedor)) << c.digitado;
        EXPECT_EQ(tela->qview2->texto(linha, 6), QString::fromLatin1(c.percentual)) << c.digitado;
        EXPECT_EQ(tela->qview2->texto(linha, 7), esperado.toString(2)) << c.digitado;
        EXPECT_EQ(tela->qview2->valor(linha, u"cdven"_s).toLongLong(), c.vendedor);
        // Just one case is refused, and its message is the only one allowed; a successful edit
        // says nothing.
        EXPECT_EQ(caixas.texts(), c.recusado ? QStringList{u"Informe o percentual e o vendedor."_s} : QStringList{})
            << c.digitado;
    }
    EXPECT_NE(antes, gravado().first);
    // A cell left as it was shown writes nothing.
    db().command(u"UPDATE t_vendas SET comven_v = 0 WHERE nrven_v = 1011 AND cdemp_v = 2"_s);
    // The row shows 2,50 and the table now holds 0. Typing 2,50 again changes nothing on the
    // screen, so if the edit were written after all, the 0 would be gone.
    tela->grade2->setCurrentIndex(tela->qview2->index(linha, 6));
    QTest::keyClick(tela->grade2, '2');
    if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        QTest::keyClicks(editor, u",50"_s);
        QTest::keyClick(editor, Qt::Key_Return);
    } else {
        ADD_FAILURE() << "no editor";
    }
    QCoreApplication::processEvents();
    // The commission is still 0 and the salesperson is still 1, as the last edit left him.
    EXPECT_EQ(gravado(), std::pair(Currency(), qint64(1)));
    EXPECT_EQ(tela->qview2->rowCount(), linhas) << "the row stays listed as corrected";
    EXPECT_FALSE(tela->qview2->flags(tela->qview2->index(linha, 3)) & Qt::ItemIsEditable) << "the total only shows";

    // F5 in the grid shows the items of an order with an invoice; of one
    // without (1011), nothing.
    int comNota = -1;
    // Any order with an invoice number will do, so the loop ends at the first. Its number is kept
    // for the title of the window expected.
    for (int i = 0; i < tela->qview2->rowCount() && comNota < 0; ++i)
        if (!tela->qview2->valor(i, u"nrnfven_v"_s).toString().trimmed().isEmpty())
            comNota = i;
    ASSERT_GE(comNota, 0);
    const qint64 pedidoComNota = tela->qview2->valor(comNota, u"nrven_v"_s).toLongLong();
    tela->grade2->setCurrentIndex(tela->qview2->index(linha, 0));
    QTest::keyClick(tela->grade2, Qt::Key_F5);
    // No window has been announced to modais at this point, so one opened for order 1011 would be
    // counted here.
    EXPECT_EQ(modais.unexpectedCount(), 0);
    bool itens = false;
    // The flag is set inside the window's own handler, because a window that does not open would
    // otherwise leave its checks undone without any failure.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_itensVen *>(w);
        ASSERT_NE(d, nullptr);
        itens = true;
        EXPECT_EQ(d->windowTitle(), u"Venda Nº "_s + QString::number(pedidoComNota));
        EXPECT_GT(d->DBGrid1->rowCount(), 0);
        d->close();
    });
    tela->grade2->setCurrentIndex(tela->qview2->index(comNota, 0));
    QTest::keyClick(tela->grade2, Qt::Key_F5);
    EXPECT_TRUE(itens);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // Printed to "Relatorio.pdf" and opened.
    QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
    VX_ESPERAR(!caixas.opened().isEmpty());
    const QString texto = relatorioAberto();
    EXPECT_TRUE(texto.contains(u"RELATÓRIO DE FATURAMENTO POR VENDEDOR"_s)) << texto.toStdString();
    EXPECT_TRUE(dialogos.paginas.isEmpty());

    // With no PDF viewer on the terminal the user is told where it went.
    caixas.setOpensFiles(false);
    // The openings recorded earlier go away as well, and this time the end of the printing is seen
    // by the message and not by a file opened.
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
    VX_ESPERAR(!caixas.shown().isEmpty());
    // The path is given in the platform's own separators, as the user would see it.
    EXPECT_EQ(caixas.last().text, u"Nenhum programa abriu o arquivo. Ele foi gravado em:\n"_s
                                      + QDir::toNativeSeparators(VendrixHome::file(u"Relatorio.pdf"_s)));
}

// The billing by customer on the screen: its caption, the last 30 days,
// the salespeople by name, the districts of the district register for the
// city chosen, nothing run at show; " Ok" ranks as the radio buttons say
// and every move through the ranking brings the customer's products, even
// with the "Clientes" tab in front; the product row's figures in the
// "Itens" tab; the printout in the preview under its caption.
TEST_P(TelasDeFaturamentoTest, BillingByCustomerOnTheScreen)
{
    db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'CURITIBA', 'PR'), (2, 'LONDRINA', 'PR')"_s);
    // The district list comes from this register and not from the customers: JARDIM SUL is there
    // although no customer is needed for it. CENTRO exists in both cities and shows once for each,
    // and the blank name of CURITIBA is left out.
    db().command(u"INSERT INTO t_bai (autocod, codcid, debai) VALUES (1, 1, 'CENTRO'), (2, 1, 'BATEL'), (3, 2, 'GLEBA'), "
                 "(4, 2, 'CENTRO'), (5, 1, '  '), (6, 2, 'JARDIM SUL')"_s);
    auto tela = abrir<Tf_RankingCli>(u"Tf_RankingCli"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->windowTitle(), u"Vendrix Faturamento - Por Cliente"_s);
    // Thirty days back from 04/05/2026 is 04/04/2026.
    EXPECT_EQ(tela->ini->text(), u"04/04/2026"_s);
    EXPECT_EQ(tela->fin->text(), u"04/05/2026"_s);
    EXPECT_EQ(textosDaLista(tela->cbven), (QStringList{QString(), u"ANA"_s, u"BRUNO"_s, u"CARLA"_s, u"DANI"_s, u"EDU"_s}));
    EXPECT_EQ(tela->cbven->itemData(2).toLongLong(), 2);
    EXPECT_EQ(tela->cbven->currentIndex(), 0);
    EXPECT_EQ(textosDaLista(tela->cbcid), (QStringList{QString(), u"CURITIBA"_s, u"LONDRINA"_s, u"MARINGA"_s}));
    tela->cbcid->setCurrentIndex(tela->cbcid->findText(u"LONDRINA"_s));
    EXPECT_EQ(textosDaLista(tela->cbbairro), (QStringList{QString(), u"CENTRO"_s, u"GLEBA"_s, u"JARDIM SUL"_s}));
    tela->cbcid->setCurrentIndex(tela->cbcid->findText(u"CURITIBA"_s));
    EXPECT_EQ(textosDaLista(tela->cbbairro), (QStringList{QString(), u"BATEL"_s, u"CENTRO"_s}));
    tela->cbcid->setCurrentIndex(0);
    EXPECT_EQ(tela->qview->rowCount(), 0) << "the ranking is not run at show";
    EXPECT_TRUE(tela->rbTotal->isChecked());

    const QDate de(2026, 4, 4), ate(2026, 5, 4);
    // Worked out from the orders the fixture keeps in memory: for each customer the number of
    // orders and the net sum. Orders that do not count, those outside the period and those of
    // salespeople 4 and 5 are left out.
    QMap<qint64, QPair<int, Currency>> esperado;
    for (const Pedido &p : pedidos)
        if (conta(p) && p.cdven != 4 && p.cdven != 5 && noPeriodo(p.emissao, de, ate)) {
            esperado[p.cdcli].first += 1;
            esperado[p.cdcli].second += liquido(p);
        }
    ASSERT_GE(esperado.size(), 3);
    // Runs the ranking in the order asked for and returns with every page read, so the loops that
    // follow see the whole result and not just its first page.
    const auto consultar = [&](QRadioButton *ordem) {
        ordem->setChecked(true);
        QTest::mouseClick(tela->btOk, Qt::LeftButton);
        VX_ESPERAR(tela->qview->primeiraPaginaLida() && !tela->qview->carregando());
        tela->qview->LerTudo();
        VX_ESPERAR(tela->qview->fim());
    };
    consultar(tela->rbTotal);
    ASSERT_EQ(tela->qview->rowCount(), esperado.size());
    Currency soma;
    for (int i = 0; i < tela->qview->rowCount(); ++i) {
        const qint64 cdcli = tela->qview->valor(i, u"cdcli"_s).toLongLong();
        EXPECT_EQ(tela->qview->valor(i, u"qtde"_s).toInt(), esperado.value(cdcli).first) << cdcli;
        // The sum is kept exact and rounded once, at the end. Rounding each order first could give
        // a total that is a cent away.
        EXPECT_EQ(procedures::sql::money(tela->qview->valor(i, u"total"_s)), esperado.value(cdcli).second.roundedHalfAwayFromZero(2))
            << cdcli;
        if (i)
            EXPECT_GE(procedures::sql::money(tela->qview->valor(i - 1, u"total"_s)), procedures::sql::money(tela->qview->valor(i, u"total"_s)));
        soma += esperado.value(cdcli).second;
    }
    // The totals are filled in after the rows, so the label is awaited before it is compared.
    VX_ESPERAR(!tela->lbTotal->text().isEmpty());
    EXPECT_EQ(tela->lbClientes->text(), QString::number(esperado.size()));
    EXPECT_EQ(tela->lbTotal->text(), soma.roundedHalfAwayFromZero(2).toString(2));

    consultar(tela->rbCidade);
    for (int i = 1; i < tela->qview->rowCount(); ++i) {
        const QString antes = tela->qview->valor(i - 1, u"cidcli"_s).toString(), agora = tela->qview->valor(i, u"cidcli"_s).toString();
        // Names that are equal pass here, and it is only then that the totals are compared, as the
        // second key of the order.
        EXPECT_LE(antes, agora) << "cities from A to Z";
        if (antes == agora)
            EXPECT_GE(procedures::sql::money(tela->qview->valor(i - 1, u"total"_s)), procedures::sql::money(tela->qview->valor(i, u"total"_s)))
                << "the largest totals first within a city";
    }
    consultar(tela->rbQtde);
    for (int i = 1; i < tela->qview->rowCount(); ++i)
        EXPECT_GE(tela->qview->valor(i - 1, u"qtde"_s).toInt(), tela->qview->valor(i, u"qtde"_s).toInt());

    // Moving through the ranking with the customers in front.
    ASSERT_EQ(tela->abas->currentIndex(), 0);
    // Neighbouring numbers differ, so every step is a real move to another row and brings a new
    // reading of the products.
    for (int linha : {1, 0, 2}) {
        tela->grade->setFocus();
        tela->grade->setCurrentIndex(tela->qview->index(linha, 0));
        VX_ESPERAR(tela->qit->primeiraPaginaLida() && !tela->qit->carregando());
        const qint64 cdcli = tela->qview->valor(linha, u"cdcli"_s).toLongLong();
        EXPECT_EQ(tela->lbCliente->text(), cliente(cdcli).nome);
        // The products are summed by item over the lines marked S. Salesperson 4 is left out here
        // but 5 is not, unlike in the ranking above, so the two expectations must not be built
        // from one filter.
        QMap<qint64, Currency> quantidades;
        for (const Pedido &p : pedidos)
            if (p.cdcli == cdcli && p.cdven != 4 && noPeriodo(p.emissao, de, ate))
                for (const Linha &l : p.linhas)
                    if (l.st == u"S")
                        quantidades[l.cditem] += Currency::fromInt(l.qtde);
        QMap<qint64, Currency> lidas;
        for (int i = 0; i < tela->qit->rowCount(); ++i)
            lidas[tela->qit->valor(i, u"cditem"_s).toLongLong()] = procedures::sql::money(tela->qit->valor(i, u"qtdmov"_s));
        // Comparing the two maps settles missing products, products too many and wrong quantities
        // at once.
        EXPECT_EQ(lidas, quantidades) << cdcli;
    }
    tela->abas->setCurrentIndex(1);
    VX_ESPERAR(tela->qit->primeiraPaginaLida() && !tela->qit->carregando());
    ASSERT_GT(tela->qit->rowCount(), 0);
    tela->gradeItens->setCurrentIndex(tela->qit->index(0, 0));
    // The expected text goes through the same formatting as the grid's quantities; the figures
    // below the grid belong to the row that is current.
    EXPECT_EQ(tela->lbSaldo->text(), ModeloPaginado::Formatar(tela->qit->valor(0, u"sldatual"_s), vx::FormatoDaColuna::Quantidade));
    EXPECT_EQ(tela->lbPreco->text(), procedures::sql::money(tela->qit->valor(0, u"precomin"_s)).toString(2));
    EXPECT_EQ(tela->lbUltimo->text(), procedures::sql::dateTime(tela->qit->valor(0, u"ultped"_s)).toString(u"dd/MM/yyyy"_s));
    EXPECT_TRUE(tela->lbUltimo->styleSheet().contains(u"red"_s));

    // Another customer's items show their own first product, not the
    // figures left from the customer before.
    const QStringList antes{tela->lbSaldo->text(), tela->lbPreco->text(), tela->lbUltimo->text()};
    // Row 1 or, if that is the one current already, row 2, so that the customer really changes.
    const int outra = tela->grade->currentIndex().row() == 1 ? 2 : 1;
    tela->grade->setCurrentIndex(tela->qview->index(outra, 0));
    VX_ESPERAR(tela->qit->primeiraPaginaLida() && !tela->qit->carregando());
    ASSERT_GT(tela->qit->rowCount(), 0);
    const QStringList depois{
        ModeloPaginado::Formatar(tela->qit->valor(0, u"sldatual"_s), vx::FormatoDaColuna::Quantidade),
        procedures::sql::money(tela->qit->valor(0, u"precomin"_s)).toString(2),
        procedures::sql::dateTime(tela->qit->valor(0, u"ultped"_s)).toString(u"dd/MM/yyyy"_s)};
    // Equal figures for both customers would hide labels that were not refreshed, so the fixture
    // has to keep them apart.
    ASSERT_NE(depois, antes) << "the two customers' first products must differ";
    EXPECT_EQ((QStringList{tela->lbSaldo->text(), tela->lbPreco->text(), tela->lbUltimo->text()}), depois);

    tela->abas->setCurrentIndex(0);
    QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
    VX_ESPERAR(!dialogos.tituloDoVisualizado.isEmpty());
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório Faturamento por Cliente"_s);
    EXPECT_GE(dialogos.visualizado.pageCount(), 1);
    {
        // The printout holds the ranking as the grid orders it, under the
        // period typed and over the customers' count and the sum.
        const QString impresso = textoDe(dialogos.visualizado);
        for (const QString &t : {u"FATURAMENTO POR CLIENTE"_s, u"PERÍODO 04/04/2026 - 04/05/2026"_s,
                                 u"CLIENTES "_s + QString::number(esperado.size()), soma.roundedHalfAwayFromZero(2).toString(2)})
            EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.toStdString();
        qsizetype antes = -1;
        for (int i = 0; i < tela->qview->rowCount(); ++i) {
            // The code and the name are sought as one piece with a blank on either side, so that
            // code 1 is not found inside 11. Each place has to lie after the one before, and a row
            // not found gives -1 and fails too.
            const qsizetype aqui = impresso.indexOf(u" %1 %2 "_s.arg(tela->qview->valor(i, u"cdcli"_s).toLongLong())
                                                               .arg(tela->qview->valor(i, u"decli"_s).toString().trimmed()));
            EXPECT_GT(aqui, antes) << "row " << i << " in the grid's order\n" << impresso.toStdString();
            antes = aqui;
        }
    }

    // A ranking run again over a period with no orders, the items in front:
    // no customer is current, so no customer's name or figures are left.
    tela->abas->setCurrentIndex(1);
    VX_ESPERAR(tela->qit->primeiraPaginaLida() && !tela->qit->carregando());
    // The labels have to hold something first, or finding them empty after the new ranking would
    // prove nothing.
    ASSERT_FALSE(tela->lbCliente->text().isEmpty());
    ASSERT_FALSE(tela->lbUltimo->text().isEmpty());
    tela->ini->setText(u"01/01/2020"_s);
    tela->fin->setText(u"31/01/2020"_s);
    consultar(tela->rbTotal);
    // January 2020 has no orders, so no row can be current and nothing announces a customer. The
    // products and labels have to be emptied all the same.
    ASSERT_EQ(tela->qview->rowCount(), 0);
    EXPECT_EQ(tela->qit->rowCount(), 0);
    for (QLabel *l : {tela->lbCliente, tela->lbSaldo, tela->lbPreco, tela->lbUltimo})
        EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();

    // A date typed in part, at either end, refuses the ranking and says why:
    // never ranked as if that end had no bound (the whole history).
    for (auto [inicio, final] : {std::pair{u"01/04/20"_s, u"04/05/2026"_s}, std::pair{u"04/04/2026"_s, u"04/05/2"_s}}) {
        tela->ini->setText(inicio);
        tela->fin->setText(final);
        // Tells which end was typed in part. "01/04/20" has 8 characters and is the first; in the
        // second pair the start is whole with its 10, so the text quoted must be "04/05/2".
        const QString parcial = tela->ini->text() == inicio && inicio.size() < 10 ? inicio : final;
        const qsizetype ditos = caixas.texts().size();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela->btOk, Qt::LeftButton);
        ASSERT_EQ(caixas.texts().size(), ditos + 1) << parcial.toStdString();
        EXPECT_EQ(caixas.texts().value(ditos), u"\"%1\" não é uma data válida. Informe a data como dd/mm/aaaa."_s.arg(parcial));
        // A query started in spite of the refusal would bring its rows later. Waiting for the
        // loading to be over gives it the chance to show.
        VX_ESPERAR(!tela->qview->carregando());
        EXPECT_EQ(tela->qview->rowCount(), 0) << parcial.toStdString();
    }
    // Both dates whole again: the ranking runs.
    tela->ini->setText(u"04/04/2026"_s);
    tela->fin->setText(u"04/05/2026"_s);
    consultar(tela->rbTotal);
    EXPECT_EQ(tela->qview->rowCount(), esperado.size());
}

// The billing by district on the screen: caption, today at both ends, the
// company list; "OK" fills the grid and the three boxes with the whole
// result's sums; a click on the ordering runs the query at once ("Bairro"
// from Z to A); the correction asks under the district's name and, when
// cancelled, changes nothing; the printout goes to the preview.
TEST_P(TelasDeFaturamentoTest, BillingByDistrictOnTheScreen)
{
    // Rebuilds the expected figures from the fixture's orders and then follows the screen through
    // a query, an order by name, a correction that is cancelled, the preview and a second showing.
    auto tela = abrir<TF_RelFatBai>(u"TF_RelFatBai"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(tela->windowTitle(), u"Vendrix Faturamento por Bairro"_s);
    EXPECT_EQ(tela->ini->text(), u"04/05/2026"_s);
    EXPECT_EQ(tela->fin->text(), u"04/05/2026"_s);
    EXPECT_EQ(textosDaLista(tela->cbemp), (QStringList{QString(), u"1"_s, u"2"_s}));
    // A plain 0 stands in the boxes until a query has filled them, and the wait further down
    // relies on it to see that the sums have arrived.
    for (QLabel *l : {tela->lbPedidos, tela->lbClientes, tela->lbTotal})
        EXPECT_EQ(l->text(), u"0"_s);

    QMap<QString, int> peds;
    // A set, so that a customer with several orders counts once in his district, while the orders
    // themselves are all counted.
    QMap<QString, QSet<qint64>> clis;
    QMap<QString, Currency> total;
    for (const Pedido &p : pedidos)
        if (conta(p) && p.cdven != 4 && p.cdven != 5 && noPeriodo(p.emissao, de, ate)) {
            const QString b = cliente(p.cdcli).bairro;
            peds[b] += 1;
            clis[b].insert(p.cdcli);
            total[b] += liquido(p);
        }
    int somaPeds = 0, somaClientes = 0;
    Currency somaTotal;
    for (auto it = peds.begin(); it != peds.end(); ++it) {
        somaPeds += it.value();
        // Added up district by district. A customer has one district in the fixture, so nobody is
        // counted twice.
        somaClientes += int(clis.value(it.key()).size());
        somaTotal += total.value(it.key());
    }
    digitar(tela->ini, u"05032026"_s);
    digitar(tela->fin, u"20042026"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    VX_ESPERAR_IGUAL(tela->qview->rowCount(), int(peds.size()));
    // Read too soon, the boxes would still show their 0, since the sums come after the rows.
    VX_ESPERAR(tela->lbPedidos->text() != u"0"_s);
    EXPECT_EQ(tela->lbPedidos->text(), QString::number(somaPeds));
    EXPECT_EQ(tela->lbClientes->text(), QString::number(somaClientes));
    EXPECT_EQ(tela->lbTotal->text(), somaTotal.roundedHalfAwayFromZero(2).toString(2));
    for (int i = 0; i < tela->qview->rowCount(); ++i) {
        const QString b = tela->qview->valor(i, u"local"_s).toString();
        EXPECT_EQ(tela->qview->valor(i, u"peds"_s).toInt(), peds.value(b)) << b.toStdString();
        EXPECT_EQ(tela->qview->valor(i, u"clientes"_s).toInt(), clis.value(b).size()) << b.toStdString();
    }

    QStringList deZaA = peds.keys();
    std::sort(deZaA.begin(), deZaA.end(), std::greater<QString>());
    const auto locais = [&] {
        QStringList r;
        for (int i = 0; i < tela->qview->rowCount(); ++i)
            r << tela->qview->valor(i, u"local"_s).toString();
        return r;
    };
    // As in the test of the city report: if both orders were the same, the change could not be
    // seen.
    ASSERT_NE(locais(), deZaA) << "the fixture's largest district is not the last by name";
    // On its circle: a wide button takes a click only on its circle and caption.
    QTest::mouseClick(tela->ordem[0], Qt::LeftButton, {}, QPoint(6, tela->ordem[0]->height() / 2));
    ASSERT_TRUE(tela->ordem[0]->isChecked());
    // The click on the order is enough here, while the city report waits for OK. The rows come in
    // later, so the new order is awaited.
    VX_ESPERAR(locais() == deZaA) << locais().join(u" | "_s).toStdString();

    tela->cbcid->setCurrentText(u"CURITIBA"_s);
    QTest::mouseClick(tela->btOk, Qt::LeftButton);
    // The number of rows alone could be met while a result is still coming in, so the end of the
    // loading is asked for as well.
    VX_ESPERAR(!tela->qview->carregando() && tela->qview->rowCount() == 2);
    tela->grade->setCurrentIndex(tela->qview->index(0, 0));
    const QString atual = tela->qview->valor(0, u"local"_s).toString();
    const int antes = db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = ?"_s, {atual}).toInt();
    QStringList perguntas;
    // Returning no value stands for a question that was cancelled. The title and the label are
    // kept, so that the district quoted can be checked afterwards.
    tela->pergunta = [&](const QString &titulo, const QString &rotulo) -> std::optional<QString> {
        perguntas << titulo << rotulo;
        return std::nullopt;
    };
    QTest::mouseClick(tela->btCorrigir, Qt::LeftButton);
    EXPECT_EQ(perguntas, (QStringList{u"Bairro Atual: "_s + atual, u"Novo Bairro"_s}));
    // The number of customers under the old name is the same as before the question, so nothing
    // was renamed.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE baicli = ?"_s, {atual}).toInt(), antes) << "cancelled";

    QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
    VX_ESPERAR(!dialogos.tituloDoVisualizado.isEmpty());
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"FATURAMENTO POR BAIRRO"_s);

    // Each showing starts the district screen on today again.
    tela->hide();
    mostrar(tela.get());
    // The dates typed earlier are gone. The city report, built from the same class, keeps them.
    EXPECT_EQ(tela->ini->text(), u"04/05/2026"_s);
    EXPECT_EQ(tela->fin->text(), u"04/05/2026"_s);
}

// The customers of a salesperson, by keys: "Filtro Cliente" holds "TODOS"
// alone and choosing it lists the customers of exactly that city; "OK"
// lists those whose city holds the text; "Imprimir" writes the filter line
// as the choices say, or leaves it as it was with a district alone, and
// opens "Relatorio.pdf".
TEST_P(TelasDeFaturamentoTest, TheSalespersonsCustomersByFilterOkAndPrint)
{
    auto tela = abrir<TF_RelCliVend>(u"TF_RelCliVend"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    EXPECT_EQ(textosDaLista(tela->cbfiltro), QStringList{u"TODOS"_s});
    // Nothing is chosen at first, because choosing the one entry is what runs the list: were it
    // chosen already, taking it would be no change.
    EXPECT_EQ(tela->cbfiltro->currentIndex(), -1);
    EXPECT_EQ(tela->qview->rowCount(), 0) << "no list is run at show";
    EXPECT_EQ(tela->cbvendedor->itemText(3), u"003 CARLA"_s);
    // Waits for the reading to be over and then gives the codes in the order of the rows, so
    // comparing the list checks who is there and how they are sorted.
    const auto codigos = [&] {
        EXPECT_TRUE(EsperarAte([&] { return tela->qview->primeiraPaginaLida() && !tela->qview->carregando(); }));
        QList<qint64> r;
        for (int i = 0; i < tela->qview->rowCount(); ++i)
            r << tela->qview->valor(i, u"cdcli"_s).toLongLong();
        return r;
    };
    tela->cbvendedor->setCurrentIndex(3);
    tela->cbcid->setCurrentIndex(tela->cbcid->findText(u"CURITIBA"_s));
    // Chosen by keys: the list opened, its entry taken with Enter.
    tela->cbfiltro->setFocus();
    tela->cbfiltro->showPopup();
    QAbstractItemView *popup = tela->cbfiltro->view();
    // The entry is taken in the popup's own view, where Enter both chooses it and closes the list,
    // as it does for a user.
    popup->setCurrentIndex(popup->model()->index(0, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(codigos(), QList<qint64>{14}) << "CARLA's customers of Curitiba";
    tela->cbvendedor->setCurrentIndex(0); // every salesperson
    // No salesperson is chosen now, so the customers of Curitiba come from all of them, sorted by
    // name and not by code, though here both give the same order.
    QTest::mouseClick(tela->btOk1, Qt::LeftButton);
    EXPECT_EQ(codigos(), (QList<qint64>{10, 11, 14, 16})) << "by name: ALFA, BETA, EPSILON, ETA";

    const auto imprimir = [&] {
        // The openings of the print before are cleared, so that the wait ends with this print and
        // not at once with the last one.
        caixas.clear();
        QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
        EXPECT_TRUE(EsperarAte([&] { return !caixas.opened().isEmpty(); }));
        return relatorioAberto();
    };
    tela->cbvendedor->setCurrentIndex(3);
    tela->cbbairro->setCurrentIndex(tela->cbbairro->findText(u"CENTRO"_s));
    // The line follows the choices, and its wording changes with them: with a salesperson it says
    // DO BAIRRO DE before the district, without one just DO BAIRRO, as the next print expects.
    const QString comVendedor = u"TODOS OS CLIENTES DO CONSULTOR 003 CARLA DA CIDADE DE CURITIBA DO BAIRRO DE CENTRO"_s;
    QString texto = imprimir();
    EXPECT_EQ(tela->lbfiltro->text(), comVendedor);
    EXPECT_TRUE(texto.contains(comVendedor)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"PÁGINA: 1"_s)) << texto.toStdString();
    tela->cbvendedor->setCurrentIndex(0);
    tela->cbcid->setCurrentIndex(tela->cbcid->findText(u"LONDRINA"_s));
    tela->cbbairro->setCurrentIndex(tela->cbbairro->findText(u"GLEBA"_s));
    imprimir();
    EXPECT_EQ(tela->lbfiltro->text(), u"TODOS OS CLIENTES DA CIDADE DE LONDRINA DO BAIRRO GLEBA"_s);
    // With the blank city and no salesperson, the district is the one filter left. No wording
    // exists for that, and the line of the print before stands.
    tela->cbcid->setCurrentIndex(0);
    tela->cbbairro->setCurrentIndex(tela->cbbairro->findText(u"BATEL"_s));
    texto = imprimir();
    EXPECT_EQ(tela->lbfiltro->text(), u"TODOS OS CLIENTES DA CIDADE DE LONDRINA DO BAIRRO GLEBA"_s)
        << "a district alone leaves the line as it was";
}

// Choosing a city in the customers' tab reloads "Bairro" with every
// district of the register (Maringá's customers live only in "ZONA 7").
TEST_P(TelasDeFaturamentoTest, TheSalespersonsDistrictListHoldsTheDistrictsOfEveryCity)
{
    auto tela = abrir<TF_RelCliVend>(u"TF_RelCliVend"_s);
    ASSERT_TRUE(tela);
    mostrar(tela.get());
    // Taken from the districts of customers in all the cities. GLEBA belongs to LONDRINA and is
    // offered with MARINGA chosen as well.
    const QStringList todos{QString(), u"BATEL"_s, u"CENTRO"_s, u"GLEBA"_s, u"ZONA 7"_s};
    for (const QString &cidade : {u"MARINGA"_s, u"LONDRINA"_s}) {
        const int i = tela->cbcid->findText(cidade);
        ASSERT_GE(i, 0) << cidade.toStdString();
        tela->cbcid->setCurrentIndex(i);
        // The same list for both cities, the blank entry first, so the choice of the city does not
        // narrow it.
        EXPECT_EQ(textosDaLista(tela->cbbairro), todos) << cidade.toStdString();
    }
    // "OK" then looks for the district chosen among that city's customers.
    tela->cbbairro->setCurrentIndex(tela->cbbairro->findText(u"GLEBA"_s));
    QTest::mouseClick(tela->btOk1, Qt::LeftButton);
    VX_ESPERAR(tela->qview->primeiraPaginaLida() && !tela->qview->carregando());
    // DELTA alone lives in that district of LONDRINA, which was the last city chosen in the loop.
    // City and district apply together.
    ASSERT_EQ(tela->qview->rowCount(), 1);
    EXPECT_EQ(tela->qview->valor(0, u"decli"_s).toString(), u"DELTA"_s);
}

// Each TEST_P above becomes one test for each engine, and engineName gives them names that tell
// the two apart. What needs a table lock skips itself on SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, TelasDeFaturamentoTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
