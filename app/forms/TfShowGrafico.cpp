/*
 * Shows either a chart or a text editor in one window: both faces are built, and the constructor's
 * face picks the page in front. The chart face keeps its data in m_grafico and its form in
 * m_serie; each change of data, form, legend or zoom ends in montar, which describes the whole
 * chart anew and draws it. On the editor face DefinirObservacao loads the text and enables the
 * buttons. The caller also sets Pedido and EmpPed before a save, since BitBtn3Click finds the
 * order by them.
 */
#include "app/forms/TfShowGrafico.h"

#include "core/dm/TDM.h"
#include "core/report/widgets/Chart.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/Impressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::app::forms {

namespace {

// The button belongs to its parent widget, which deletes it.
QToolButton *botao(QWidget *pai, const QString &nome, const QString &texto, bool marcavel)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setCheckable(marcavel);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TfShowGrafico::TfShowGrafico(shell::IContextoDoMenu &contexto, Face face, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_contexto(contexto)
{
    setObjectName(u"fShowGrafico"_s);
    setWindowTitle(u"Demonstrativo Gráfico"_s);
    setWindowState(Qt::WindowMaximized);
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(u"Notebook1"_s);

    auto *Panel3 = new QWidget(Notebook1);
    Panel3->setObjectName(u"Panel3"_s);
    // Chart is filled in by this call and can be null afterwards, so ToolButton5Click tests it
    // before printing. m_vista is the widget laid out in either case.
    m_vista = report::criarVistaDeGrafico(Panel3, u"Chart"_s, Chart, true);
    auto *barra = new QWidget(Panel3);
    auto *lb = new QHBoxLayout(barra);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, barra);
    ScrollBar1->setObjectName(u"ScrollBar1"_s);
    ScrollBar1->setToolTip(u"Zoom"_s);
    ScrollBar1->setRange(0, 200);
    ScrollBar1->setValue(100);
    ScrollBar1->setMinimumWidth(120);
    ToolButton10 = botao(barra, u"ToolButton10"_s, u"Legenda"_s, true);
    ToolButton10->setChecked(true);
    ToolButton1 = botao(barra, u"ToolButton1"_s, u"Barras"_s, true);
    ToolButton1->setChecked(true);
    ToolButton2 = botao(barra, u"ToolButton2"_s, u"Pizza"_s, true);
    ToolButton3 = botao(barra, u"ToolButton3"_s, u"Área"_s, true);
    ToolButton4 = botao(barra, u"ToolButton4"_s, u"Linha"_s, true);
    ToolButton5 = botao(barra, u"ToolButton5"_s, u"Salvar"_s, false);
    ToolButton8 = botao(barra, u"ToolButton8"_s, u"Fechar"_s, false);
    lb->addWidget(ScrollBar1);
    for (QToolButton *b : {ToolButton10, ToolButton1, ToolButton2, ToolButton3, ToolButton4, ToolButton5, ToolButton8})
        lb->addWidget(b);
    lb->addStretch(1);
    auto *l3 = new QVBoxLayout(Panel3);
    l3->addWidget(m_vista, 1);
    l3->addWidget(barra);

    auto *Panel2 = new QWidget(Notebook1);
    Panel2->setObjectName(u"Panel2"_s);
    BitBtn1 = new QPushButton(u"Editar"_s, Panel2);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn2 = new QPushButton(u"Formatar"_s, Panel2);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn3 = new QPushButton(u"Salvar"_s, Panel2);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    // The buttons stay disabled until DefinirObservacao says the text may be changed. Without
    // auto-default, Enter in the dialog does not press one of them.
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
    }
    RichEdit1 = new QTextEdit(Panel2);
    RichEdit1->setObjectName(u"RichEdit1"_s);
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn3);
    botoes->addStretch(1);
    auto *l2 = new QVBoxLayout(Panel2);
    l2->addLayout(botoes);
    l2->addWidget(RichEdit1, 1);

    Notebook1->addWidget(Panel3);
    Notebook1->addWidget(Panel2);
    Notebook1->setCurrentWidget(face == Face::Grafico ? Panel3 : Panel2);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Notebook1);

    // A printer that cannot start a page makes begin return false. The error thrown then is caught
    // in ToolButton5Click, which shows it and goes on to the picture file.
    Imprimir = [](QChartView &vista, QPrinter &impressora) {
        QPainter p;
        if (!p.begin(&moduloDeImpressao().pagina(impressora)))
            throw Error(u"Não foi possível imprimir o gráfico: nenhuma impressora disponível."_s);
        report::pintarGrafico(vista, p);
        p.end();
    };

    // Connected after the controls got their starting values, so building the window draws
    // nothing. The form buttons use clicked, not toggled: MostrarSerie checks and unchecks them
    // itself, and toggled would call it again from inside.
    connect(ToolButton1, &QToolButton::clicked, this, [this] { MostrarSerie(1); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { MostrarSerie(2); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { MostrarSerie(3); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { MostrarSerie(4); });
    connect(ToolButton10, &QToolButton::toggled, this, [this] { MostrarSerie(m_serie); });
    connect(ToolButton5, &QToolButton::clicked, this, &TfShowGrafico::ToolButton5Click);
    connect(ToolButton8, &QToolButton::clicked, this, &QDialog::accept);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { montar(); });

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        RichEdit1->setReadOnly(false);
        RichEdit1->setFocus();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, RichEdit1->font(), this);
        if (ok) {
            RichEdit1->setFont(f);
            RichEdit1->setFocus();
        }
    });
    connect(BitBtn3, &QPushButton::clicked, this, &TfShowGrafico::BitBtn3Click);
}

// The data is copied, so later changes of form, legend or zoom can redraw without asking the
// caller again.
void TfShowGrafico::DefinirGrafico(const shell::GraficoDemonstrativo &grafico)
{
    m_grafico = grafico;
    montar();
}

void TfShowGrafico::MostrarSerie(int serie)
{
    m_serie = serie;
    // A click on the button already down would leave it up, as these buttons toggle. Setting all
    // four puts it back down: serie 3 checks the entry at index 2, ToolButton3, and unchecks the
    // others.
    const QList<QToolButton *> tipos{ToolButton1, ToolButton2, ToolButton3, ToolButton4};
    for (int i = 0; i < tipos.size(); ++i)
        tipos[i]->setChecked(i + 1 == serie);
    montar();
}

void TfShowGrafico::montar()
{
    report::ChartSpec c;
    c.look = report::ChartSpec::Look::Screen;
    c.titlePointSize = m_grafico.tamanhoDaFonte;
    c.title = m_grafico.titulos.join(u'\n');
    for (const shell::PontoDoGrafico &p : m_grafico.pontos)
        c.categories << p.rotulo;
    const qsizetype n = m_grafico.pontos.size();
    // A pie is one series with a value per point, so the colours travel apart, one per slice in
    // the same order as the values.
    if (m_serie == 2) {
        c.kind = report::ChartSpec::Kind::Pie;
        c.seriesObjectName = u"Series2"_s;
        report::ChartSeries fatias;
        for (const shell::PontoDoGrafico &p : m_grafico.pontos) {
            fatias.values << p.valor;
            c.sliceColors << p.cor;
        }
        c.series = {fatias};
    } else {
        c.valueAxis = report::ChartSpec::ValueAxis::ZeroToATenthOver;
        if (m_serie == 1) {
            // Each point its own colour: one set per point, stacked, so
            // each bar stands alone in its category.
            c.kind = report::ChartSpec::Kind::StackedBar;
            c.seriesObjectName = u"Series1"_s;
            // Points of 5, 8 and 3 become the series {5, 0, 0}, {0, 8, 0} and {0, 0, 3}. The zeros
            // add no height to the stack, so each category shows one bar in its point's colour,
            // and each series carries its point's label.
            for (qsizetype i = 0; i < n; ++i) {
                report::ChartSeries s{m_grafico.pontos[i].rotulo, {}, m_grafico.pontos[i].cor};
                for (qsizetype j = 0; j < n; ++j)
                    s.values << (i == j ? m_grafico.pontos[i].valor : 0.0);
                c.series << s;
            }
        } else {
            c.kind = m_serie == 3 ? report::ChartSpec::Kind::Area : report::ChartSpec::Kind::Line;
            c.seriesObjectName = m_serie == 3 ? u"Series3"_s : u"Series4"_s;
            report::ChartSeries linha;
            for (const shell::PontoDoGrafico &p : m_grafico.pontos)
                linha.values << p.valor;
            // The area takes the first point's colour, and n guards against a chart without
            // points. The line keeps the default colour.
            if (m_serie == 3 && n > 0)
                linha.color = m_grafico.pontos[0].cor;
            c.series = {linha};
        }
    }
    c.legend = ToolButton10->isChecked();
    c.legendAlignment = Qt::AlignRight;
    // 150 on the bar gives a zoom of 1.5 and 50 gives 0.5. 100 leaves the spec's own default, and
    // 0 is left out because it would scale the chart to nothing.
    if (ScrollBar1->value() > 0 && ScrollBar1->value() != 100)
        c.zoom = ScrollBar1->value() / 100.0;
    report::desenharGrafico(Chart, c);
}

void TfShowGrafico::ToolButton5Click()
{
    // Printing and saving are separate steps: a failure to print is shown, and the file is still
    // asked for below.
    try {
        if (!Chart)
            throw Error(report::falhaDosGraficos());
        const Impressora impressora = novaImpressora();
        // The orientation is set before Imprimir begins painting on the page.
        moduloDeImpressao().pagina(*impressora).setPageOrientation(QPageLayout::Landscape);
        Imprimir(*Chart, *impressora);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    QString arquivo = DialogService::current().chooseSaveFile(u"Salvar gráfico"_s, u"grafico.bmp"_s,
                                                              u"Imagem (*.bmp *.png *.jpg)"_s);
    // An empty name means the file dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    // QPixmap::save picks the picture format from the suffix, so a bare "vendas" is saved as
    // "vendas.bmp".
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += u".bmp"_s;
    // grab takes the widget as it stands on the screen, with its present size, form and zoom.
    if (!m_vista->grab().save(arquivo))
        MensagemOK(u"Não foi possível salvar o gráfico em %1."_s.arg(arquivo));
}

void TfShowGrafico::DefinirObservacao(const QString &texto, bool podeAlterar)
{
    // The text stays read-only even when it may be changed; "Editar" is what unlocks it.
    RichEdit1->setPlainText(texto);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        b->setEnabled(podeAlterar);
}

void TfShowGrafico::BitBtn3Click()
{
    try {
        // The values fill the question marks in order: text, order number, company. If the command
        // fails, the message is shown and the typed text stays in the editor for another try.
        m_contexto.DM().Conexao().command(u"UPDATE t_vendas SET obslongped = ? WHERE nrven_v = ? AND cdemp_v = ?"_s,
                                           {RichEdit1->toPlainText(), Pedido, EmpPed});
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

} // namespace vx::app::forms
