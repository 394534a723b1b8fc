/*
 * Displays the pages of a laid-out report as images and lets the user move, zoom, print and save
 * them. The toolbar handlers change m_pagina or m_zoom and end in desenhar, which renders the
 * current page into a label inside a scroll area. Fitting to the width works out a zoom from the
 * viewport and is repeated on each resize while m_naLargura is set. Printer set-up and printing
 * share one printer object, and both file formats go through Salvar, which differs only in the
 * writer it is given.
 */
#include "app/forms/TFrmPreview.h"

#include "core/report/PlanilhaDoRelatorio.h"
#include "core/report/widgets/Printing.h"
#include "core/ui/Impressoras.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/PlanilhaXlsx.h"
#include "core/util/VendrixHome.h"

#include <QDir>

#include <functional>

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::app::forms {

namespace {

// The resolution that counts as 100 %: a zoom of 150 renders at 144 dpi.
constexpr double DpiDaTela = 96.0;

QToolButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

namespace {

// Asks where to save (proposing `proposto` in the Vendrix home), adds the
// extension when it was not typed, writes the file and says where it went
// (`salvo` before the path), or why it could not.
void Salvar(const QString &titulo, const QString &proposto, const QString &filtro, const QString &extensao,
            const std::function<void(const QString &)> &gravar, const QString &salvo)
{
    QString arquivo = DialogService::current().chooseSaveFile(titulo, VendrixHome::file(proposto), filtro);
    // An empty name ends the save with no file and no message.
    if (arquivo.isEmpty())
        return;
    // Case is ignored, so "vendas.PDF" stays as typed, while "vendas" becomes "vendas.pdf".
    if (!arquivo.endsWith(extensao, Qt::CaseInsensitive))
        arquivo += extensao;
    try {
        gravar(arquivo);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    MensagemOK(salvo + QDir::toNativeSeparators(arquivo));
}

} // namespace

void TFrmPreview::SalvarComoPdf()
{
    Salvar(u"Salvar como PDF"_s, NomeDoPdf, u"Documento PDF (*.pdf)"_s, u".pdf"_s,
           [this](const QString &arquivo) { report::writePdf(m_documento, arquivo); }, u"Relatório salvo em:\n"_s);
}

void TFrmPreview::SalvarComoPlanilha()
{
    QString proposto = NomeDoPdf;
    // Drops the four characters of ".pdf", so "Relatorio.pdf" is proposed as "Relatorio.xlsx" and
    // not "Relatorio.pdf.xlsx".
    if (proposto.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        proposto.chop(4);
    Salvar(u"Salvar como planilha"_s, proposto + u".xlsx"_s, u"Planilha do Excel (*.xlsx)"_s, u".xlsx"_s,
           [this](const QString &arquivo) { PlanilhaXlsx::gravar(arquivo, report::TabelaDoRelatorio(m_documento)); },
           u"Planilha salva em:\n"_s);
}

TFrmPreview::TFrmPreview(report::Document documento, QWidget *parent)
    : QWidget(parent, Qt::Window), m_documento(std::move(documento))
{
    setObjectName(u"FrmPreview"_s);
    // The window must be created with new, and pointers to it are no longer valid once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Relatório..."_s);
    setWindowState(Qt::WindowMaximized);

    auto *topo = new QWidget(this);
    topo->setObjectName(u"Panel1"_s);
    auto *lt = new QHBoxLayout(topo);
    lt->addWidget(new QLabel(u"Zoom"_s, topo));
    ComboBox1 = new QComboBox(topo);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setEditable(true);
    // Sorted as text, as the list always was.
    ComboBox1->addItems({u"100"_s, u"120"_s, u"150"_s, u"200"_s, u"40"_s, u"60"_s, u"80"_s});
    // Set before the box's signal is connected, so this text does not change the zoom.
    ComboBox1->setEditText(u"80"_s);
    lt->addWidget(ComboBox1);
    sbFirst = botao(topo, u"sbFirst"_s, u"|<"_s);
    sbPrior = botao(topo, u"sbPrior"_s, u"<"_s);
    Edit1 = new QLineEdit(topo);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaximumWidth(60);
    Label1 = new QLabel(topo);
    Label1->setObjectName(u"Label1"_s);
    sbNext = botao(topo, u"sbNext"_s, u">"_s);
    sbLast = botao(topo, u"sbLast"_s, u">|"_s);
    sbPrintSetup = botao(topo, u"sbPrintSetup"_s, u"Configurar\nimpressão"_s);
    sbPrint = botao(topo, u"sbPrint"_s, u"Imprimir"_s);
    sbPdf = botao(topo, u"sbPdf"_s, u"Salvar como PDF"_s);
    sbPlanilha = botao(topo, u"sbPlanilha"_s, u"Salvar como\nplanilha"_s);
    sbClose = botao(topo, u"sbClose"_s, u"Fechar"_s);
    for (QWidget *w : {static_cast<QWidget *>(sbFirst), static_cast<QWidget *>(sbPrior), static_cast<QWidget *>(Edit1),
                       static_cast<QWidget *>(Label1), static_cast<QWidget *>(sbNext), static_cast<QWidget *>(sbLast),
                       static_cast<QWidget *>(sbPrintSetup), static_cast<QWidget *>(sbPrint),
                       static_cast<QWidget *>(sbPdf), static_cast<QWidget *>(sbPlanilha),
                       static_cast<QWidget *>(sbClose)})
        lt->addWidget(w);
    lt->addStretch(1);

    QRPreview1 = new QLabel;
    QRPreview1->setObjectName(u"QRPreview1"_s);
    QRPreview1->setAlignment(Qt::AlignCenter);
    m_rolagem = new QScrollArea(this);
    // The label is made without a parent because the scroll area takes ownership of it here.
    m_rolagem->setWidget(QRPreview1);
    m_rolagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rolagem->setBackgroundRole(QPalette::Dark);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(topo);
    l->addWidget(m_rolagem, 1);

    // Defaults for the two replaceable actions. The click handlers look them up at the moment of
    // the click, so a replacement made after construction takes effect.
    Imprimir = [](const report::Document &d, QPrinter &p) { report::print(d, p); };
    ConfigurarImpressora = [this](QPrinter &p) { return moduloDeImpressao().escolherNoDialogo(p, this); };

    connect(sbFirst, &QToolButton::clicked, this, [this] { IrPara(1); });
    connect(sbPrior, &QToolButton::clicked, this, [this] { IrPara(m_pagina - 1); });
    connect(sbNext, &QToolButton::clicked, this, [this] { IrPara(m_pagina + 1); });
    connect(sbLast, &QToolButton::clicked, this, [this] { IrPara(Paginas()); });
    connect(sbClose, &QToolButton::clicked, this, &QWidget::close);
    connect(sbPdf, &QToolButton::clicked, this, &TFrmPreview::SalvarComoPdf);
    connect(sbPlanilha, &QToolButton::clicked, this, &TFrmPreview::SalvarComoPlanilha);
    connect(sbPrintSetup, &QToolButton::clicked, this, [this] {
        try {
            // Works on the printer that sbPrint uses later, so what is chosen here holds for the
            // printing.
            ConfigurarImpressora(impressora());
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    });
    connect(sbPrint, &QToolButton::clicked, this, [this] {
        try {
            Imprimir(m_documento, impressora());
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    });
    // A page number typed moves there; other text is ignored.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &texto) {
        bool ok = false;
        const int p = texto.trimmed().toInt(&ok);
        if (ok && p >= 1 && p <= Paginas()) {
            m_pagina = p;
            desenhar();
        }
    });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString &texto) {
        bool ok = false;
        const int z = texto.trimmed().toInt(&ok);
        // Text that is not a number, zero and negatives leave the zoom alone. Other values pass
        // through the limits of DefinirZoom, so 5 draws at 10 %.
        if (ok && z > 0) {
            // Cleared so that the next resize does not put the fitted zoom back over the one
            // picked.
            m_naLargura = false;
            DefinirZoom(z);
        }
    });
    // The box shows 80 while the pages start at 100 %, as they always did.
    m_zoom = 100;
    desenhar();
    ChecaPaginas();
}

// Returns the same printer on each call, which is how the set-up carries over to printing.
QPrinter &TFrmPreview::impressora()
{
    // Made when first asked for: the printing module is loaded by printing.
    if (!m_impressora)
        m_impressora = novaImpressora();
    return *m_impressora;
}

TFrmPreview::~TFrmPreview() = default;

void TFrmPreview::ChecaPaginas()
{
    Edit1->setText(QString::number(m_pagina));
    Label1->setText(u" de "_s + QString::number(Paginas()));
    sbFirst->setEnabled(m_pagina > 1);
    sbPrior->setEnabled(m_pagina > 1);
    sbNext->setEnabled(m_pagina < Paginas());
    // Stays enabled on the last page too, where a click just draws that page again.
    sbLast->setEnabled(true);
}

void TFrmPreview::IrPara(int pagina)
{
    // The inner max keeps the upper limit at 1 for an empty document, as std::clamp needs a lower
    // limit no greater than the upper. With five pages, a request for 6 gives 5 and one for 0
    // gives 1, so the previous and next buttons need no test of their own.
    m_pagina = std::clamp(pagina, 1, std::max(1, Paginas()));
    desenhar();
    ChecaPaginas();
}

void TFrmPreview::DefinirZoom(int percentual)
{
    // Limits the size of the rendered image. Callers read the value really used from m_zoom, as
    // ajustar does.
    m_zoom = std::clamp(percentual, 10, 800);
    desenhar();
}

void TFrmPreview::AjustarALargura()
{
    // Set before the first fit, so that resizeEvent goes on fitting as the window changes size.
    m_naLargura = true;
    ajustar();
}

void TFrmPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_naLargura)
        ajustar();
}

void TFrmPreview::ajustar()
{
    if (m_documento.pages.isEmpty())
        return;
    // Brings pending layout work up to date, so that the viewport width read below is the current
    // one.
    layout()->activate();
    // Millimetres to pixels at 100 %: a page 210 mm wide takes 210 * 96 / 25.4, about 794 pixels.
    const double larguraDaPagina = m_documento.pages[m_pagina - 1].sizeMm.width() * DpiDaTela / 25.4;
    const int largura = m_rolagem->viewport()->width() - 20;
    if (largura <= 0)
        return;
    // A viewport of 1000 pixels leaves 980 after the margin, which for that page gives 123.47. The
    // fraction is cut to 123, so rounding does not make the page wider than the space.
    DefinirZoom(int(100.0 * largura / larguraDaPagina));
    // The box tells the zoom drawn; picking a value there leaves the fit.
    const QSignalBlocker bloqueio(ComboBox1);
    ComboBox1->setEditText(QString::number(m_zoom));
}

void TFrmPreview::desenhar()
{
    if (m_documento.pages.isEmpty()) {
        QRPreview1->setText(u"Nenhuma página para exibir"_s);
        QRPreview1->adjustSize();
        return;
    }
    // m_pagina counts from 1 and the list from 0. IrPara and the page box keep the number within
    // the document, which this index relies on.
    const QImage img = report::renderPage(m_documento.pages[m_pagina - 1], DpiDaTela * m_zoom / 100.0);
    QRPreview1->setPixmap(QPixmap::fromImage(img));
    // The scroll area does not resize its widget by default, so the label takes the image's size
    // here; the scroll bars follow from it.
    QRPreview1->resize(img.size());
}

} // namespace vx::app::forms
