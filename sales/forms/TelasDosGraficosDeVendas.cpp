/*
 * Draws two bar-chart windows of sales, one comparing the months of two years and one comparing
 * the days of two months, and lets the user save each chart as a bitmap. The monthly window
 * fetches its own figures: its arrows, year fields and company list change the years or the
 * company text, and lergraficos turns these into Meses and a new drawing. Its printout is built
 * from Meses, so it repeats the figures last read instead of querying again. The daily window
 * queries nothing and shows what Preencher is handed. The function at the end registers a factory
 * for each window under its class name.
 */
#include "sales/forms/TelasDosGraficosDeVendas.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/dm/GeradorDeGraficos.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/report/widgets/Chart.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Digitados.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

using telas::Nomeado;

// The company list's entry for every company.
const QString Todas = QStringLiteral("<Todas>");

// Falls back to the home folder when the platform reports no pictures location. The folder
// returned may not exist yet; gravarImagem creates it before writing.
QString pastaDeImagens()
{
    const QString p = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return p.isEmpty() ? QDir::homePath() : p;
}

// The month names of a Brazilian screen, whatever locale the process runs in.
QLocale brasil()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

// A cancelled dialog gives an empty name, which gravarImagem takes as nothing to save. The dialog
// is built by hand rather than through the static helper so that a default suffix can be set on
// it.
QString escolherPadrao(QWidget *dono, const QString &proposta)
{
    QFileDialog d(dono, u"Salvar"_s, proposta, u"bmp (*.bmp)"_s);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setDefaultSuffix(u"bmp"_s);
    return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
}

// The chart saved as a bitmap, as the screen offers it; a name typed
// without an extension takes ".bmp". A failure is told.
void gravarImagem(QWidget *grafico, QString arquivo)
{
    // The user cancelled the file dialog; that is no failure, so nothing is told.
    if (arquivo.isEmpty())
        return;
    // Any extension counts: "vendas" becomes "vendas.bmp", while "vendas.2024" already has the
    // suffix "2024" and keeps its name.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += u".bmp"_s;
    // The result is not checked here because a folder that could not be made shows up as a failed
    // save just below, where the user is told.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    if (!grafico->grab().save(arquivo, "BMP"))
        MensagemOK(u"Não foi possível gravar a imagem em %1."_s.arg(arquivo));
}

// The two years' (or months') bars, each value above its bar, the legend below.
report::ChartSpec graficoDeBarras(const QString &titulo, int tamanhoDoTitulo, const report::ChartSeries &a,
                                  const report::ChartSeries &b, const QStringList &rotulos)
{
    report::ChartSpec g;
    g.look = report::ChartSpec::Look::Screen;
    g.title = titulo;
    g.titlePointSize = tamanhoDoTitulo;
    g.categories = rotulos;
    // The order matters: both callers pass the earlier period first, and after drawing they take
    // the bar sets back by position, 0 for the earlier and 1 for the later.
    g.series = {a, b};
    g.labels = true;
    g.labelsAboveBars = true;
    g.legend = true;
    g.legendAlignment = Qt::AlignBottom;
    return g;
}

} // namespace

// ---- month by month ----

TF_GraficoVendasMesaMes::TF_GraficoVendasMesaMes(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"TF_GraficoVendasMesaMes"_s, u"Demonstrativo Gráfico"_s);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_vista = report::criarVistaDeGrafico(this, u"Chart"_s, Chart);
    m_vista->setMinimumSize(800, 450);
    raiz->addWidget(m_vista, 1);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    SpeedButton3 = Nomeado<QPushButton>(this, "SpeedButton3", u"<<"_s);
    SpeedButton2 = Nomeado<QPushButton>(this, "SpeedButton2", u">>"_s);
    edtAnoAnterior = Nomeado<QLineEdit>(this, "edtAnoAnterior");
    edtAnoBase = Nomeado<QLineEdit>(this, "edtAnoBase");
    // A typed key other than a digit is refused with a word (below); the
    // validator keeps a pasted text to a year's four digits.
    for (QLineEdit *e : {edtAnoAnterior, edtAnoBase})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,4}"_s), e));
    btnSalvar = Nomeado<QPushButton>(this, "btnSalvar", u"&Salvar"_s);
    btnImprimir = Nomeado<QPushButton>(this, "btnImprimir", u"Imprimir"_s);
    btnFechar = Nomeado<QPushButton>(this, "btnFechar", u"Fechar"_s);
    cbEmp = Nomeado<QComboBox>(this, "cbEmp");
    // Push buttons in a QDialog are auto-default, so Enter in a field would click one of them.
    // Here Enter moves between the year fields and picks a typed company, so the buttons must not
    // catch it.
    for (QPushButton *b : {SpeedButton3, SpeedButton2, btnSalvar, btnImprimir, btnFechar})
        b->setAutoDefault(false);
    barra->addWidget(SpeedButton3);
    barra->addWidget(SpeedButton2);
    barra->addWidget(edtAnoAnterior);
    barra->addWidget(edtAnoBase);
    barra->addWidget(btnSalvar);
    barra->addWidget(btnImprimir);
    barra->addWidget(cbEmp, 1);
    barra->addWidget(btnFechar);
    ui::TeclasDaTela::de(this)
        .enterAvanca({edtAnoAnterior, edtAnoBase})
        .somenteDigitos(edtAnoAnterior, u"\nInforme somente números!"_s)
        .somenteDigitos(edtAnoBase, u"\nInforme somente números!"_s);
    escolherArquivo = [this](const QString &p) { return escolherPadrao(this, p); };

    cbEmp->setEditable(true);
    // Without NoInsert, Enter on a typed "2" would add it to the list as an entry of its own, with
    // no company code behind it.
    cbEmp->setInsertPolicy(QComboBox::NoInsert);
    // The item data is the company code, and 0 stands for all companies. Typing "0" and Enter
    // therefore finds this entry too.
    cbEmp->addItem(Todas, 0);
    try {
        for (const ItemDaLista &e : ListasDasVendas(contexto.DM().Conexao()).ApelidosDasEmpresasAtivas())
            cbEmp->addItem(TextoComCodigo(e), e.codigo.toInt());
    } catch (const Error &e) {
        // When the query fails the list keeps "<Todas>" alone and the window still opens.
        MensagemDoErro(e);
    }
    // The window opens on the current year against the one before, for example 2025 and 2024. Both
    // must be set before the first lergraficos at the end of the constructor.
    AnoBase = contexto.Relogio().today().year();
    AnoAnterior = AnoBase - 1;
    edtAnoBase->setText(QString::number(AnoBase));
    edtAnoAnterior->setText(QString::number(AnoAnterior));
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_GraficoVendasMesaMes::Voltar);
    connect(SpeedButton2, &QPushButton::clicked, this, &TF_GraficoVendasMesaMes::Avancar);
    connect(edtAnoAnterior, &QLineEdit::editingFinished, this, &TF_GraficoVendasMesaMes::SairDoAnoAnterior);
    connect(edtAnoBase, &QLineEdit::editingFinished, this, &TF_GraficoVendasMesaMes::SairDoAnoBase);
    // Connected only after the list is filled: adding the first entry already changes the current
    // index and would start a drawing before the years are set.
    connect(cbEmp, &QComboBox::currentIndexChanged, this, &TF_GraficoVendasMesaMes::lergraficos);
    // Enter on a typed code that the list does not complete (a "2" for
    // "002 - ...") chooses that company's entry as well; a text that is no
    // code is refused by the drawing.
    // The list hands Enter back to its line, which tells it twice: a text
    // is taken once until it is typed again.
    connect(cbEmp->lineEdit(), &QLineEdit::textEdited, this, [this] { m_textoTomado.clear(); });
    connect(cbEmp->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (cbEmp->currentText() == cbEmp->itemText(cbEmp->currentIndex()) || cbEmp->currentText() == m_textoTomado)
            return;
        m_textoTomado = cbEmp->currentText();
        bool numero = false;
        // Reads the code as empresa() does, from the first three characters: "2" and "002 - ..."
        // both give 2 and find the entry by its data. Text that is no number gives -1, as does a
        // code that is not in the list.
        const int codigo = cbEmp->currentText().trimmed().left(3).toInt(&numero);
        const int item = numero ? cbEmp->findData(codigo) : -1;
        // Selecting the index that is already current would emit no signal and leave the typed
        // text standing, so the entry's full text is put back instead. A different entry redraws
        // through currentIndexChanged. With no entry found, lergraficos is called directly so that
        // it can refuse the text.
        if (item == cbEmp->currentIndex())
            cbEmp->setEditText(cbEmp->itemText(item));
        else if (item >= 0)
            cbEmp->setCurrentIndex(item);
        else
            lergraficos();
    });
    connect(btnSalvar, &QPushButton::clicked, this, &TF_GraficoVendasMesaMes::Salvar);
    connect(btnImprimir, &QPushButton::clicked, this, &TF_GraficoVendasMesaMes::Imprimir);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    lergraficos();
}

// The base class deletes the child widgets after this body, when the members used by the slots are
// already gone, so the year fields' signals are cut here first.
TF_GraficoVendasMesaMes::~TF_GraficoVendasMesaMes()
{
    // A year field losing the focus while the window goes away redraws nothing.
    edtAnoAnterior->disconnect(this);
    edtAnoBase->disconnect(this);
}


int TF_GraficoVendasMesaMes::empresa() const
{
    // The list is editable: the entry's first three characters are the
    // company's code, whether chosen or typed.
    const QString texto = cbEmp->currentText().trimmed();
    // "<Todas>" has to be compared whole, since its first three characters are not a code.
    return texto == Todas ? 0 : CodigoDigitado(texto.left(3), u"empresa"_s);
}

// Reads the figures for the current years and company and redraws. Everything that may throw an
// Error comes before the drawing, so a refused company or a failed query leaves the old chart,
// Meses and m_empresaDesenhada as they were, even though AnoBase and AnoAnterior may already have
// moved on. Imprimir relies on this and takes its years from Meses.
void TF_GraficoVendasMesaMes::lergraficos()
{
    Session &s = m_contexto.DM().ConexaoDeConsulta();
    QString nome = m_contexto.EmpresaAtual().DEEMP().trimmed();
    QString cnpj = m_contexto.EmpresaAtual().CNPJEMP();
    try {
        const int codigo = empresa();
        // A code of no company would draw empty figures under the logged
        // company's name: it is refused and the chart drawn stays.
        // The printout names the company by its own list entry, not by the
        // text typed for it ("2", or a code beside another name).
        QString desenhada = nome;
        if (codigo != 0) {
            const std::optional<DadosDaEmpresa> e = ListasDasVendas(s).Empresa(codigo);
            if (!e)
                throw Error(u"A empresa %1 não está cadastrada."_s.arg(codigo));
            // For a single company the chart title carries its registered name and CNPJ; for all
            // companies it keeps those of the logged company.
            nome = e->deemp;
            cnpj = e->cnpj;
            desenhada = TextoComCodigo({QString::number(codigo), e->apelido});
        }
        // A shop that bills by invoice counts its sales by the invoices issued.
        const bool porNota = m_contexto.EmpresaAtual().FaturamentoPorNF().trimmed() == u"S"_s;
        TGeradorDeGraficos g(s, {codigo, porNota, m_contexto.Relogio().today()});
        Meses = g.InsereValoresGrafico(codigo, AnoBase, AnoAnterior);
        // Set only once the figures have arrived, so that the name on the printout belongs to the
        // same reading as Meses.
        m_empresaDesenhada = desenhada;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The years serve as series names, which is how the legend tells the bars apart.
    report::ChartSeries anterior{QString::number(AnoAnterior), {}, {}};
    report::ChartSeries base{QString::number(AnoBase), {}, {}};
    QStringList rotulos;
    for (const TDadosDosGraficos::Mes &m : Meses) {
        rotulos << brasil().monthName(m.mes, QLocale::ShortFormat);
        // Amounts become doubles only for drawing; the printout adds them up as Currency.
        anterior.values << m.totFatAnt.toDouble();
        base.values << m.total.toDouble();
    }
    // The CNPJ is stripped to its digits before formatting, so a number stored with punctuation
    // and one stored without it come out alike.
    report::ChartSpec grafico =
        graficoDeBarras(nome + u" - CNPJ: "_s + FormataCpfCnpj(cnpj.remove(QRegularExpression(u"\\D"_s))) +
                            u" - Ranking de vendas "_s + QString::number(AnoAnterior) + u" / "_s + QString::number(AnoBase),
                        12, anterior, base, rotulos);
    grafico.margins = QMargins(0, 10, 0, 0);
    report::desenharGrafico(Chart, grafico);
    const QList<QBarSet *> conjuntos = report::conjuntosDeBarras(Chart);
    // Taken again after each drawing. value() gives null instead of failing when there are fewer
    // than two sets.
    Series1 = conjuntos.value(0);
    Series2 = conjuntos.value(1);
}

// Moves both years back together and so keeps the distance between them: 2025 and 2020 become 2024
// and 2019. Setting the text from code does not emit editingFinished, so the slots of the year
// fields stay quiet and the chart is drawn once, by the call at the end.
void TF_GraficoVendasMesaMes::Voltar()
{
    --AnoBase;
    --AnoAnterior;
    edtAnoBase->setText(QString::number(AnoBase));
    edtAnoAnterior->setText(QString::number(AnoAnterior));
    lergraficos();
}

void TF_GraficoVendasMesaMes::Avancar()
{
    ++AnoBase;
    ++AnoAnterior;
    edtAnoBase->setText(QString::number(AnoBase));
    edtAnoAnterior->setText(QString::number(AnoAnterior));
    lergraficos();
}

// Takes over the typed previous year, raised to the first year with sales: with sales since 2019,
// a typed 2010 becomes 2019. It does not redraw; the new year shows at the next lergraficos. If
// the query fails the error is told and the year stays as typed.
void TF_GraficoVendasMesaMes::SairDoAnoAnterior()
{
    // The validator accepts an empty text, so leaving an empty field arrives here as well. The
    // year in use is kept, where toInt would have given 0.
    if (edtAnoAnterior->text().trimmed().isEmpty())
        return;
    int ano = edtAnoAnterior->text().toInt();
    try {
        const int primeiro = TGeradorDeGraficos(m_contexto.DM().ConexaoDeConsulta(), {}).GetAnoPrimeiraVenda();
        // A first year of 0 or less sets no limit.
        if (primeiro > 0 && ano < primeiro)
            ano = primeiro;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    AnoAnterior = ano;
    edtAnoAnterior->setText(QString::number(ano));
}

// The counterpart for the base year: it is lowered to the last year with sales, so with sales up
// to 2025 a typed 2030 becomes 2025. Unlike the previous-year field it redraws, and so also brings
// in a previous year typed earlier.
void TF_GraficoVendasMesaMes::SairDoAnoBase()
{
    if (edtAnoBase->text().trimmed().isEmpty())
        return;
    int ano = edtAnoBase->text().toInt();
    try {
        const int ultimo = TGeradorDeGraficos(m_contexto.DM().ConexaoDeConsulta(), {}).GetAnoUltimaVenda();
        if (ultimo > 0 && ano > ultimo)
            ano = ultimo;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    AnoBase = ano;
    edtAnoBase->setText(QString::number(ano));
    // A year is not compared with itself: with 2024 in both fields the previous year moves to
    // 2023. Only equality is tested, so a previous year later than the base year stays.
    if (AnoBase == AnoAnterior) {
        AnoAnterior = AnoBase - 1;
        edtAnoAnterior->setText(QString::number(AnoAnterior));
    }
    lergraficos();
}

void TF_GraficoVendasMesaMes::Salvar()
{
    // The page goes to imprimir before a file name is asked for, so cancelling the file dialog
    // stops only the bitmap.
    imprimir(telas::PaginaDoGrafico(m_vista->grab().toImage(), windowTitle()));
    gravarImagem(m_vista, escolherArquivo(QDir(pastaDeImagens()).filePath(u"Ranking.bmp"_s)));
}

// Builds the report from the months in memory: a heading, then one block for the previous year and
// one for the base year, each with its months and a total.
void TF_GraficoVendasMesaMes::Imprimir()
{
    using namespace vx::report;
    // A4 is 210 mm wide; less two margins of 15 that leaves 180, the width given to the centred
    // heading labels. A change to the margins has to be carried over to them.
    Report rep(PageSetup::a4(PageSetup::Orientation::Portrait).setMargins(15, 15, 15, 15));
    rep.info().title = u"Ranking de Faturamento Anual"_s;
    Band &t = rep.addBand(BandKind::Title, u"titulo"_s, 16);
    QFont negrito(u"Arial"_s, 12);
    negrito.setBold(true);
    // The company drawn, not an entry typed in the list and not yet drawn.
    t.addLabel({0, 0, 180, 7}, m_empresaDesenhada)
        .setFont(negrito)
        .setAlignment(Qt::AlignHCenter);
    t.addLabel({0, 8, 180, 7}, u"Ranking de Faturamento Anual"_s).setFont(negrito).setAlignment(Qt::AlignHCenter);
    for (const bool anterior : {true, false}) {
        Band &b = rep.addBand(BandKind::Title, anterior ? u"anoAnterior"_s : u"anoBase"_s, 12 * 6 + 10);
        // The years of the figures drawn: a year typed in the previous-year
        // field is not drawn until the chart is, and must not name them.
        int ano = anterior ? AnoAnterior : AnoBase;
        // With no figures read there is no drawn year to take, and the window's current years
        // stand.
        if (!Meses.isEmpty())
            ano = anterior ? Meses.first().anoFatAnt : Meses.first().ano;
        // The year is padded to four digits, so 20 prints as 0020.
        b.addLabel({20, 0, 60, 6}, u"ANO: %1"_s.arg(ano, 4, 10, QChar(u'0'))).setFont(negrito);
        // Declared inside the loop so that each year's total starts from zero.
        Currency soma;
        for (const TDadosDosGraficos::Mes &m : Meses) {
            const Currency v = anterior ? m.totFatAnt : m.total;
            soma += v;
            // The row follows the month's number, not its place in the list: January stands at 6,
            // just below the heading, December at 72 and the total at 13 * 6 = 78. A month absent
            // from Meses would leave its row blank.
            const double y = 6.0 * m.mes;
            QString mes = brasil().monthName(m.mes);
            // Portuguese month names come in lower case, so "janeiro" is printed as "Janeiro". The
            // month must be from 1 to 12: outside that range monthName gives an empty text, which
            // has no first character to change.
            mes[0] = mes[0].toUpper();
            b.addLabel({20, y, 40, 5}, mes + u":"_s).setAlignment(Qt::AlignRight);
            b.addLabel({65, y, 40, 5}, v.toString(2)).setAlignment(Qt::AlignRight);
        }
        b.addLabel({20, 6.0 * 13, 40, 5}, u"Total:"_s).setFont(negrito).setAlignment(Qt::AlignRight);
        b.addLabel({65, 6.0 * 13, 40, 5}, soma.toString(2)).setFont(negrito).setAlignment(Qt::AlignRight);
    }
    m_contexto.Dialogos().Visualizar(rep.build(), u"Ranking de Faturamento Anual"_s);
}

// ---- day by day ----

TF_GraficoVendasDiaaDia::TF_GraficoVendasDiaaDia(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    auto *raiz = telas::PrepararTela(this, contexto, u"TF_GraficoVendasDiaaDia"_s, u"Demonstrativo Gráfico"_s);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_vista = report::criarVistaDeGrafico(this, u"Chart1"_s, Chart1);
    m_vista->setMinimumSize(800, 450);
    raiz->addWidget(m_vista, 1);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    // Makes one labelled scroll bar on the tool bar. The value is set before any signal is
    // connected, so the starting positions trigger nothing.
    auto barraDeRolagem = [this, barra](const char *nome, const QString &rotulo, int min, int max, int valor) {
        barra->addWidget(new QLabel(rotulo, this));
        auto *s = Nomeado<QScrollBar>(this, nome, Qt::Horizontal);
        s->setRange(min, max);
        s->setValue(valor);
        s->setMinimumWidth(100);
        barra->addWidget(s);
        return s;
    };
    // Qt Charts draws flat charts: rotation and depth have nothing to act on
    // and stay disabled; zoom scales the plot.
    Rotacao = barraDeRolagem("Rotacao", u"Rotação"_s, -100, 100, 1);
    Profundidade = barraDeRolagem("Profundidade", u"3D"_s, 1, 100, 50);
    Zoom = barraDeRolagem("Zoom", u"Zoom"_s, 0, 200, 100);
    Rotacao->setEnabled(false);
    Profundidade->setEnabled(false);
    Legenda = Nomeado<QCheckBox>(this, "Legenda", u"Legenda"_s);
    Barras = Nomeado<QCheckBox>(this, "Barras", u"Barras"_s);
    Legenda->setChecked(true);
    Barras->setChecked(true);
    barra->addWidget(Legenda);
    barra->addWidget(Barras);
    // Three more check buttons stand on the tool bar unpressed; none of them
    // acts on the chart.
    for (const char *nome : {"CheckBox1", "CheckBox2", "CheckBox3"}) {
        auto *c = Nomeado<QCheckBox>(this, nome, QString());
        barra->addWidget(c);
        Marcadores << c;
    }
    btSalvar = Nomeado<QPushButton>(this, "btSalvar", u"Salvar"_s);
    btFechar = Nomeado<QPushButton>(this, "btFechar", u"Fechar"_s);
    barra->addStretch();
    barra->addWidget(btSalvar);
    barra->addWidget(btFechar);
    escolherArquivo = [this](const QString &p) { return escolherPadrao(this, p); };
    connect(Zoom, &QScrollBar::valueChanged, this, [this](int v) {
        // Zero is skipped because it would scale the plot to nothing and then be the divisor of
        // the next step.
        if (!Chart1 || v <= 0)
            return;
        // The factor is relative to the last zoom applied, not to the original size: going from
        // 100 to 150 passes 1.5, and from 150 to 75 passes 0.5. The cast keeps the division from
        // being cut to a whole number.
        report::ampliarGrafico(Chart1, double(v) / m_zoom);
        m_zoom = v;
    });
    connect(Legenda, &QCheckBox::toggled, this, [this](bool on) {
        report::mostrarLegendaDoGrafico(Chart1, on);
    });
    connect(Barras, &QCheckBox::toggled, this, [this](bool on) {
        report::mostrarSeriesDoGrafico(Chart1, on);
    });
    connect(btSalvar, &QPushButton::clicked, this, &TF_GraficoVendasDiaaDia::Salvar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
}

// Replaces the whole chart with the days given. A null pointer draws it with no days rather than
// keeping the previous ones.
void TF_GraficoVendasDiaaDia::Preencher(vx::TDadosDosGraficosPtr d)
{
    report::ChartSeries anterior{u"Mês Anterior"_s, {}, {}};
    report::ChartSeries atual{u"Mês Atual"_s, {}, {}};
    QStringList rotulos;
    if (d)
        for (const TDadosDosGraficos::Dia &x : d->diaADia) {
            rotulos << QString::number(x.dia);
            anterior.values << x.totFatAnt.toDouble();
            atual.values << x.total.toDouble();
        }
    report::desenharGrafico(Chart1, graficoDeBarras(u"Faturamento Diário\nVendas Dia-a-Dia"_s, 14, anterior, atual, rotulos));
    const QList<QBarSet *> conjuntos = report::conjuntosDeBarras(Chart1);
    BarSeries1 = conjuntos.value(0);
    BarSeries2 = conjuntos.value(1);
    // m_zoom must be reset before the scroll bar: setValue may call the zoom slot, which then
    // works out 100 / 100 = 1 and leaves the scale alone. The other way round, a bar left at 150
    // would shrink the new drawing by 100 / 150.
    m_zoom = 100;
    Zoom->setValue(100);
}

void TF_GraficoVendasDiaaDia::Salvar()
{
    imprimir(telas::PaginaDoGrafico(m_vista->grab().toImage(), windowTitle()));
    // Proposes a file name different from the monthly chart's, so accepting both proposals does
    // not overwrite one image with the other.
    gravarImagem(m_vista, escolherArquivo(QDir(pastaDeImagens()).filePath(u"Faturamento Diario.bmp"_s)));
}

// The factories capture nothing and run only when called, with the context and owner given then.
// Each call makes a new window with dono as its Qt parent, which deletes it; with a null dono the
// caller has to.
void setupGraficosDeVendasScreens(shell::RegistroDeTelas &registry)
{
    registry.registrar(u"TF_GraficoVendasMesaMes"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_GraficoVendasMesaMes(c, dono);
    });
    registry.registrar(u"TF_GraficoVendasDiaaDia"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new TF_GraficoVendasDiaaDia(c, dono);
    });
}

} // namespace vx::sales
