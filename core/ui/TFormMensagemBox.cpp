/*
 * Builds and runs a frameless modal box that shows a message, with an optional detail under it,
 * and reports whether the user confirmed. Running it fills the labels, sizes the box to the text,
 * focuses the default button and blocks until a button or Esc ends it; only the confirming button
 * sets the result to 1. The frame is four thin strips outside the layout, placed on each resize
 * and redrawn by a timer that switches their pen. With no title bar, mouse presses on the box
 * itself move it.
 */
#include "core/ui/TFormMensagemBox.h"

#include "core/ui/TStyles.h"
#include "core/util/DialogService.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace vx {

namespace Internal {

// One edge of the blinking frame: silver with diagonal cross hatching,
// outlined by a red pen that alternates between dashed and dash-dot-dot.
class FrameStrip : public QWidget
{
public:
    explicit FrameStrip(QWidget *parent) : QWidget(parent) {}
    Qt::PenStyle penStyle = Qt::DashLine;

protected:
    // The white goes first because a pattern brush paints only its lines and leaves the gaps as
    // they were. The outline is one pixel smaller each way since a 1-pixel pen draws on the far
    // edge too; on a strip 2 pixels thick it covers both pixel rows.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(rect(), QBrush(QColor(192, 192, 192), Qt::DiagCrossPattern));
        p.setPen(QPen(Qt::red, 1, penStyle));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace Internal

namespace {

// The design size, which a short text keeps.
constexpr int ClientWidth = 485;
constexpr int ClientHeight = 180;
constexpr int FrameWidth = 2;
// Height of the title band and of the button band alike; ajustarAoTexto counts it twice.
constexpr int BandHeight = 41;
constexpr int PictureWidth = 101;
constexpr int TextMargin = 5;
// A longer text widens the box in these steps up to this width, then
// heightens it; it stays this far inside the screen's free area.
constexpr int WidthStep = 60;
constexpr int MaximumWidth = 800;
// Taken once from the whole width and height, not per side: a free area 1040 high allows a box of
// 1000.
constexpr int ScreenMargin = 40;

// The mark's rectangle starts at y 14, so its centre is at 40, below the middle of the triangle,
// where there is more room for it.
QPixmap warningPicture(const QColor &colour)
{
    QPixmap pm(72, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(36, 4);
    triangle.lineTo(70, 66);
    triangle.lineTo(2, 66);
    triangle.closeSubpath();
    p.fillPath(triangle, colour);
    p.setPen(QPen(colour.darker(140), 2));
    p.drawPath(triangle);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Tahoma"), 30, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 14, 72, 52), Qt::AlignCenter, QStringLiteral("!"));
    return pm;
}

} // namespace

// Makes the box in its "Sim"/"Não" form at the design size; the configurar methods alter it
// afterwards, before execute.
TFormMensagemBox::TFormMensagemBox(const TStyles &theme, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormMensagemBox"));
    setWindowTitle(Titulo());
    // The strips do not exist yet, but Qt holds back the resize event of a hidden widget until it
    // is shown, so resizeEvent finds them made.
    setFixedSize(ClientWidth, ClientHeight);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, theme.BackgroundColor);
    setPalette(pal);

    Shape1 = new Internal::FrameStrip(this);
    Shape2 = new Internal::FrameStrip(this);
    Shape3 = new Internal::FrameStrip(this);
    Shape4 = new Internal::FrameStrip(this);

    m_inner = new QWidget(this);
    auto *column = new QVBoxLayout(m_inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel2 = new QWidget(m_inner);
    Panel2->setFixedHeight(BandHeight);
    Panel2->setAutoFillBackground(true);
    QPalette band = Panel2->palette();
    band.setColor(QPalette::Window, theme.SecondaryColor);
    Panel2->setPalette(band);
    auto *bandLayout = new QHBoxLayout(Panel2);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("Atenção!!!"), Panel2);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(QFont(QStringLiteral("Tahoma"), 18, QFont::Bold));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    bandLayout->addWidget(Label1);
    column->addWidget(Panel2);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    Panel5 = new QWidget(m_inner);
    Panel5->setFixedWidth(PictureWidth);
    auto *pictureLayout = new QVBoxLayout(Panel5);
    Image1 = new QLabel(Panel5);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(warningPicture(theme.PrimaryColor));
    pictureLayout->addWidget(Image1);
    middle->addWidget(Panel5);

    // The message sits in a scroll area that shows it whole while it fits
    // and scrolls when it is longer than the screen allows.
    ScrollBox = new QScrollArea(m_inner);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area's viewport and content would paint their own background over the theme
    // colour without this.
    ScrollBox->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_conteudo = new QWidget;
    auto *textos = new QVBoxLayout(m_conteudo);
    textos->setContentsMargins(0, 0, 0, 0);
    // This stretch and its twin under the detail centre a short message vertically.
    textos->addStretch(1);
    Label3 = new QLabel(m_conteudo);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->setFont(QFont(QStringLiteral("Tahoma"), 12));
    Label3->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    Label3->setContentsMargins(TextMargin, TextMargin, TextMargin, TextMargin);
    textos->addWidget(Label3);
    lbDetalhe = new QLabel(m_conteudo);
    lbDetalhe->setObjectName(QStringLiteral("lbDetalhe"));
    lbDetalhe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbDetalhe->setWordWrap(true);
    lbDetalhe->setFont(QFont(QStringLiteral("Tahoma"), 9));
    lbDetalhe->setStyleSheet(QStringLiteral("color: #505050; background: transparent;"));
    lbDetalhe->setContentsMargins(TextMargin, 0, TextMargin, TextMargin);
    // The driver's words are for whoever helps the shop: they can be copied.
    lbDetalhe->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbDetalhe->hide();
    textos->addWidget(lbDetalhe);
    textos->addStretch(1);
    ScrollBox->setWidget(m_conteudo);
    middle->addWidget(ScrollBox, 1);
    column->addLayout(middle, 1);

    Panel3 = new QWidget(m_inner);
    Panel3->setFixedHeight(BandHeight);
    auto *buttons = new QHBoxLayout(Panel3);
    // 3 + 35 + 3 = 41: the margins and the button height fill BandHeight exactly, so a change to
    // one needs the others.
    buttons->setContentsMargins(4, 3, 4, 3);
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogYesButton), QStringLiteral("Sim"), Panel3);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogNoButton), QStringLiteral("Não"), Panel3);
    for (QPushButton *b : {BitBtn1, BitBtn2}) {
        b->setFixedSize(95, 35);
        b->setFont(QFont(QStringLiteral("Tahoma"), 10));
        buttons->addWidget(b);
    }
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter presses the button that has the focus (the default one when the
    // box opens): a "Não" reached with Tab answers "Não".
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2->setAutoDefault(true);
    // The button execute gives the focus to; it must be the same one that carries the default
    // flag.
    m_padrao = BitBtn1;
    column->addWidget(Panel3);
    // Keeps the frame above m_inner and whatever it holds.
    for (auto *s : {Shape1, Shape2, Shape3, Shape4})
        s->raise();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // "Não" (and Esc, through QDialog::reject) close with retorno left at 0.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    // The pen changes every half second, so a full blink takes one second.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

QString TFormMensagemBox::Titulo()
{
    return TituloDaMensagem();
}

// Keeps BitBtn1 as the confirming button, so "OK" gives 1 while Esc still gives 0. It does not go
// together with configurarPadraoNao, which would hand the focus to the hidden button.
void TFormMensagemBox::configurarComoMensagem()
{
    BitBtn2->hide();
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
}

// The flag and m_padrao move together: a focused auto-default button takes Enter ahead of the
// default one, so changing the flag alone would leave Enter on "Sim".
void TFormMensagemBox::configurarPadraoNao()
{
    BitBtn1->setDefault(false);
    BitBtn2->setDefault(true);
    m_padrao = BitBtn2;
}

void TFormMensagemBox::prepare(const QString &text, const QString &detalhe)
{
    // A box used again must not carry over the answer of the last run.
    retorno = 0;
    // Many messages end their lines with a carriage return, which a label
    // draws as a blank: the lines would run together.
    QString texto = RepararAcentos(text);
    // The pair goes first: replacing a lone carriage return before it would turn "a\r\nb" into two
    // line breaks.
    Label3->setText(texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    // libpq indents its hints with a tab, which a label draws as a wide jump.
    lbDetalhe->setText(QString(detalhe.trimmed()).replace(u'\t', QStringLiteral("  ")));
    // A hidden label takes no room in the layout, so this has to be settled before the box is
    // measured.
    lbDetalhe->setVisible(!detalhe.trimmed().isEmpty());
    ajustarAoTexto();
}

// Finds the smallest size that shows the whole text, within the screen's limits. The labels must
// already hold their final text.
void TFormMensagemBox::ajustarAoTexto()
{
    const QWidget *junto = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *tela = junto && junto->screen() ? junto->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the limits below fall back to the design size.
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, ClientWidth, ClientHeight);
    // On an area 1366 wide this gives min(800, 1326) = 800. The outer qMax keeps the limit from
    // falling under the design width on a tiny screen, as the next line does for the height.
    const int larguraMaxima = qMax(ClientWidth, qMin(MaximumWidth, area.width() - ScreenMargin));
    const int alturaMaxima = qMax(ClientHeight, area.height() - ScreenMargin);
    // All that is not text, from top to bottom: 2 * 2 + 2 * 41 = 86, which leaves 94 of the 180
    // for the message.
    const int moldura = 2 * FrameWidth + 2 * BandHeight;
    const auto alturaDoTexto = [&](int largura) {
        // The scroll bar's width is always taken off, so the text wraps the same whether or not
        // the bar appears.
        const int util = largura - 2 * FrameWidth - PictureWidth - ScrollBox->verticalScrollBar()->sizeHint().width();
        return m_conteudo->layout()->totalHeightForWidth(util);
    };
    // Wider first, so a long text reads as lines rather than a column; then
    // taller; past the screen, it scrolls.
    int largura = ClientWidth;
    // Tries 485, 545, 605 and so on to 785, then the limit of 800, and stops at the first width
    // where the text fits the design height.
    while (largura < larguraMaxima && moldura + alturaDoTexto(largura) > ClientHeight)
        largura = qMin(larguraMaxima, largura + WidthStep);
    // A text 300 high gives 386; a short one keeps 180, and one beyond the limit is left to the
    // scroll area.
    const int altura = qBound(ClientHeight, moldura + alturaDoTexto(largura), alturaMaxima);
    setFixedSize(largura, altura);
}

// The strips and m_inner have no layout of their own, so they are placed here; m_inner is set in
// by the frame's thickness on each side.
void TFormMensagemBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    Shape1->setGeometry(0, 0, FrameWidth, h);
    Shape2->setGeometry(w - FrameWidth, 0, FrameWidth, h);
    Shape3->setGeometry(0, 0, w, FrameWidth);
    Shape4->setGeometry(0, h - FrameWidth, w, FrameWidth);
    m_inner->setGeometry(FrameWidth, FrameWidth, w - 2 * FrameWidth, h - 2 * FrameWidth);
}

// Blocks until the box closes. prepare comes first, as it clears the answer and sets the size.
int TFormMensagemBox::execute(const QString &text, const QString &detalhe)
{
    prepare(text, detalhe);
    m_padrao->setFocus();
    exec();
    return retorno;
}

void TFormMensagemBox::BitBtn1Click()
{
    // Set before accept, though exec returns only after this; reject never comes through here,
    // which keeps 0 for "Não" and Esc.
    retorno = 1;
    accept();
}

// The four strips share one style, so Shape1 speaks for all; each needs its own update to repaint.
void TFormMensagemBox::Timer1Timer()
{
    const Qt::PenStyle next = Shape1->penStyle == Qt::DashLine ? Qt::DashDotDotLine : Qt::DashLine;
    for (auto *s : {Shape1, Shape2, Shape3, Shape4}) {
        s->penStyle = next;
        s->update();
    }
}

Qt::PenStyle TFormMensagemBox::framePen() const
{
    return Shape1->penStyle;
}

// A button accepts its own press, so dragging does not start there; plain labels let theirs
// through.
void TFormMensagemBox::mousePressEvent(QMouseEvent *event)
{
    // The dialog has no title bar: any point of it drags the window.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // A press at (500, 300) on a box at (400, 250) keeps (100, 50); moving to (520, 310) then
        // puts the box at (420, 260), the same point still under the cursor.
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void TFormMensagemBox::mouseMoveEvent(QMouseEvent *event)
{
    // m_dragging is not cleared on release, so the held button is what ends a drag.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

bool TFormMensagemBox::textoDanificado(const QString &text)
{
    return TextoDanificado(text);
}

QString TFormMensagemBox::RepararAcentos(const QString &text)
{
    // The vx:: is needed: the member hides the free function of the same name, and without it this
    // would call itself without end.
    return vx::RepararAcentos(text);
}

} // namespace vx
