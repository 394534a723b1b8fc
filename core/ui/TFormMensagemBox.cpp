#include "core/ui/TFormMensagemBox.h"

#include "core/ui/TStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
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

constexpr int ClientWidth = 485;
constexpr int ClientHeight = 180;
constexpr int FrameWidth = 2;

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

TFormMensagemBox::TFormMensagemBox(const TStyles &theme, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormMensagemBox"));
    setWindowTitle(QStringLiteral("Menssagem..."));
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
    Shape1->setGeometry(0, 0, FrameWidth, ClientHeight);
    Shape2->setGeometry(ClientWidth - FrameWidth, 0, FrameWidth, ClientHeight);
    Shape3->setGeometry(0, 0, ClientWidth, FrameWidth);
    Shape4->setGeometry(0, ClientHeight - FrameWidth, ClientWidth, FrameWidth);

    auto *inner = new QWidget(this);
    inner->setGeometry(FrameWidth, FrameWidth, ClientWidth - 2 * FrameWidth, ClientHeight - 2 * FrameWidth);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel2 = new QWidget(inner);
    Panel2->setFixedHeight(41);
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
    Panel5 = new QWidget(inner);
    Panel5->setFixedWidth(101);
    auto *pictureLayout = new QVBoxLayout(Panel5);
    Image1 = new QLabel(Panel5);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(warningPicture(theme.PrimaryColor));
    pictureLayout->addWidget(Image1);
    middle->addWidget(Panel5);
    Label3 = new QLabel(inner);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->setFont(QFont(QStringLiteral("Tahoma"), 12));
    Label3->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    Label3->setContentsMargins(5, 5, 5, 5);
    middle->addWidget(Label3, 1);
    column->addLayout(middle, 1);

    Panel3 = new QWidget(inner);
    Panel3->setFixedHeight(41);
    auto *buttons = new QHBoxLayout(Panel3);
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
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2->setAutoDefault(false);
    column->addWidget(Panel3);
    for (auto *s : {Shape1, Shape2, Shape3, Shape4})
        s->raise();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // "Não" (and Esc, through QDialog::reject) close with retorno left at 0.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TFormMensagemBox::configurarComoMensagem()
{
    BitBtn2->hide();
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
}

void TFormMensagemBox::prepare(const QString &text)
{
    retorno = 0;
    Label3->setText(RepararAcentos(text));
}

int TFormMensagemBox::execute(const QString &text)
{
    prepare(text);
    BitBtn1->setFocus();
    exec();
    return retorno;
}

void TFormMensagemBox::BitBtn1Click()
{
    retorno = 1;
    accept();
}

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

void TFormMensagemBox::mousePressEvent(QMouseEvent *event)
{
    // The dialog has no title bar: any point of it drags the window.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void TFormMensagemBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

bool TFormMensagemBox::textoDanificado(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t next = text[i + 1].unicode();
        if ((c == 0x00C2 || c == 0x00C3 || c == 0x00E2) && next >= 0x0080 && next <= 0x00BF)
            return true;
    }
    return false;
}

QString TFormMensagemBox::RepararAcentos(const QString &text)
{
    QString current = text;
    for (int pass = 0; pass < 2; ++pass) {
        if (!textoDanificado(current))
            break;
        QStringEncoder toCp1252("windows-1252");
        const QByteArray bytes = toCp1252.encode(current);
        QStringDecoder fromUtf8(QStringDecoder::Utf8);
        const QString repaired = fromUtf8.decode(bytes);
        if (toCp1252.hasError() || fromUtf8.hasError() || repaired == current)
            break;
        current = repaired;
    }
    return current;
}

} // namespace vx
