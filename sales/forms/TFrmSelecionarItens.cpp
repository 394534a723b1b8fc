/*
 * Shows a modal, borderless picker of complement tiles and hands back the ticked ones as JSON.
 * execute drives it: preparar reads the request and fills m_linhas with the group's products,
 * posicionar sizes the window, exec runs the dialog and selecionados reads the result. sbItens is
 * built over m_linhas, and the count and the result both come from that list, not from the
 * widgets. The window paints its own rounded body and shadow, and its header moves it through
 * eventFilter. done drops the button's pictures, and showEvent loads them again at the next
 * opening.
 */
#include "sales/forms/TFrmSelecionarItens.h"

#include "core/ui/AberturaDaJanela.h"
#include "sales/cash/ListasDasVendas.h"
#include "sales/forms/ListaVisual.h"

#include "core/db/Session.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

int inteiro(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    if (!v.isDouble() || v.toDouble() != double(v.toInt()))
        throw Error(u"O item não informa \"%1\" como um número inteiro."_s.arg(QLatin1String(chave)));
    return v.toInt();
}

// The window's corners: 20 × 20 pixel ellipses.
constexpr qreal RaioDoCanto = 10;
// Size of the drawn button and of the icon area; the widget itself is 4 pixels larger each way,
// 224 × 60. QIcon shrinks a larger picture to fit but does not enlarge a smaller one.
constexpr QSize TamanhoDoBotao(220, 56);

// The program's own confirm button, for a home without pictures of its own.
QPixmap botaoPadrao(const QColor &cor)
{
    QPixmap p(TamanhoDoBotao);
    // A new QPixmap holds undefined pixels, so without this fill the area outside the rounded
    // corners would be arbitrary.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    g.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(TamanhoDoBotao)).adjusted(1, 1, -1, -1), 12, 12);
    QFont f(u"Segoe UI"_s);
    f.setPixelSize(22);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, u"✔  CONFIRMAR"_s);
    return p;
}

// A picture of the home, or the reason it cannot be read.
QPixmap lerImagem(const QString &arquivo)
{
    // The reader is kept for its errorString, which gives the message its reason; a QPixmap loaded
    // straight from the file would only come out null.
    QImageReader r(arquivo);
    const QImage i = r.read();
    if (i.isNull())
        throw Error(u"%1: %2"_s.arg(QFileInfo(arquivo).fileName(), r.errorString()));
    return QPixmap::fromImage(i);
}

} // namespace

QString TFrmSelecionarItens::ArquivoDoBotao()
{
    return VendrixHome::file(u"img/btnConfirmar.bmp"_s);
}

QString TFrmSelecionarItens::ArquivoDoBotaoSobre()
{
    return VendrixHome::file(u"img/btnConfirmarH.bmp"_s);
}

TFrmSelecionarItens::TFrmSelecionarItens(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(u"FrmSelecionarItens"_s);
    setWindowTitle(u"Escolha os complementos"_s);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const TStyles &tema = TStyles::atual();

    auto *raiz = new QVBoxLayout(this);
    // Keeps the controls out of the outer margin, which belongs to the shadow drawn in paintEvent.
    raiz->setContentsMargins(MargemDaSombra, MargemDaSombra, MargemDaSombra, MargemDaSombra);
    raiz->setSpacing(0);

    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(u"pnlCabecalho"_s);
    pnlCabecalho->setStyleSheet(u"QFrame#pnlCabecalho { background: %1; border-top-left-radius: %2px; "
                                "border-top-right-radius: %2px; }"_s.arg(tema.SecondaryColor.name())
                                    .arg(int(RaioDoCanto)));
    auto *cabecalho = new QHBoxLayout(pnlCabecalho);
    cabecalho->setContentsMargins(16, 10, 16, 10);
    Label1 = new QLabel(u"Escolha os complementos"_s, pnlCabecalho);
    Label1->setObjectName(u"Label1"_s);
    QFont titulo(u"Segoe UI"_s);
    titulo.setPixelSize(22);
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label1->setStyleSheet(u"color: white;"_s);
    Label1->setCursor(Qt::SizeAllCursor);
    // Both widgets are filtered because the label fills the header inside its margins: a press on
    // the title reaches Label1, one on the border around it reaches pnlCabecalho.
    Label1->installEventFilter(this);
    pnlCabecalho->installEventFilter(this);
    cabecalho->addWidget(Label1, 1);
    raiz->addWidget(pnlCabecalho);

    sbItens = new TCustomListBox(m_linhas, this);
    sbItens->setObjectName(u"sbItens"_s);
    sbItens->setFrameShape(QFrame::NoFrame);
    QPalette corpo = sbItens->palette();
    corpo.setColor(QPalette::Window, tema.BackgroundColor);
    sbItens->setPalette(corpo);
    sbItens->viewport()->setPalette(corpo);
    sbItens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (QLayout *l = sbItens->widget()->layout()) {
        l->setSpacing(6);
        l->setContentsMargins(4, 6, 4, 6);
    }
    // The list follows the thumb while it is dragged.
    sbItens->verticalScrollBar()->setTracking(true);
    raiz->addWidget(sbItens, 1);

    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(8, 8, 8, 12);
    btnConfirmar = new QPushButton(this);
    btnConfirmar->setObjectName(u"btnConfirmar"_s);
    btnConfirmar->setFlat(true);
    btnConfirmar->setToolTip(u"Confirmar"_s);
    btnConfirmar->setAccessibleName(u"Confirmar"_s);
    btnConfirmar->setCursor(Qt::PointingHandCursor);
    btnConfirmar->setFixedSize(TamanhoDoBotao + QSize(4, 4));
    btnConfirmar->setIconSize(TamanhoDoBotao);
    btnConfirmar->setStyleSheet(u"QPushButton { border: none; background: transparent; }"_s);
    btnConfirmar->installEventFilter(this);
    rodape->addStretch(1);
    rodape->addWidget(btnConfirmar);
    rodape->addStretch(1);
    raiz->addLayout(rodape);
    // Confirming and Esc both accept. execute ignores the dialog's result, so the ticks alone
    // decide what comes back.
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);

    // The window sees Esc before its controls: it closes from any tile.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QDialog::accept);

    // These need the controls made above: the picture goes on btnConfirmar, and the width takes in
    // the scroll bar of sbItens.
    carregarImagensDoBotao();
    aplicarDecoracao();
    posicionar();
}

TFrmSelecionarItens::~TFrmSelecionarItens() = default;

// Starts from the two drawn buttons, so a failed read still leaves a usable picture. If the normal
// file fails, the hover file is not tried and both stay drawn; if only the hover file fails, the
// shop's normal picture stays beside the drawn hover one.
void TFrmSelecionarItens::carregarImagensDoBotao()
{
    m_imagem = botaoPadrao(QColor(46, 160, 67));
    m_imagemSobre = botaoPadrao(QColor(64, 192, 88));
    const QString normal = ArquivoDoBotao(), sobre = ArquivoDoBotaoSobre();
    try {
        if (QFileInfo::exists(normal))
            m_imagem = lerImagem(normal);
        if (QFileInfo::exists(sobre))
            m_imagemSobre = lerImagem(sobre);
    } catch (const Error &e) {
        MensagemOK(u"Erro ao carregar imagens: "_s + e.message());
    }
    btnConfirmar->setIcon(QIcon(m_imagem));
}

// Works once, since both flags are set together. The translucent background has to be set before
// the native window exists, hence the call from the constructor.
void TFrmSelecionarItens::aplicarDecoracao()
{
    // A borderless window whose body paintEvent draws as a rounded rectangle
    // over a transparent margin, the shadow painted in that margin: the same
    // on every platform, with no window-manager styles to ask for.
    if (RoundedCornersApplied && ShadowApplied)
        return;
    setAttribute(Qt::WA_TranslucentBackground);
    RoundedCornersApplied = true;
    ShadowApplied = true;
}

// Centres the window on the parent's screen, or on the primary one without a parent; with no
// screen at all the size is left alone. On a screen 1080 pixels high the height is 864 and the top
// lies 108 below the screen's top.
void TFrmSelecionarItens::posicionar()
{
    QScreen *tela = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()
                                                                : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect g = tela->geometry();
    const int altura = qRound(g.height() * 0.8);
    // With a scroll bar 17 pixels wide: 591 + 17 + 20 + 12 = 640.
    const int largura = 591 + sbItens->verticalScrollBar()->sizeHint().width() + 2 * MargemDaSombra + 12;
    setFixedSize(largura, altura);
    move(g.left() + (g.width() - largura) / 2, g.top() + (g.height() - altura) / 2);
}

void TFrmSelecionarItens::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF corpo = QRectF(rect()).adjusted(MargemDaSombra, MargemDaSombra, -MargemDaSombra, -MargemDaSombra);
    // The shadow: rings that fade out towards the margin's edge, a little
    // heavier below.
    for (int i = MargemDaSombra; i > 0; --i) {
        // i runs from 10 at the outside to 1, so the alpha grows from 6 to 24. The rings are
        // filled shapes laid over one another, which darkens them further towards the body.
        p.setBrush(QColor(0, 0, 0, 6 + 2 * (MargemDaSombra - i)));
        // The shift of 2 pixels down takes the outermost ring past the window's bottom edge; the
        // intersection trims it there.
        p.drawRoundedRect(corpo.adjusted(-i, -i + 2, i, i + 2).intersected(QRectF(rect())), RaioDoCanto + i,
                          RaioDoCanto + i);
    }
    p.setBrush(TStyles::atual().BackgroundColor);
    p.drawRoundedRect(corpo, RaioDoCanto, RaioDoCanto);
}

// Only an event that AberturaDaJanela accepts as an opening does the work here. The null test
// matters when the same dialog is shown again, since done has emptied the pictures by then.
void TFrmSelecionarItens::showEvent(QShowEvent *e)
{
    if (!ui::AberturaDaJanela(e)) {
        QDialog::showEvent(e);
        return;
    }
    if (!RoundedCornersApplied || !ShadowApplied)
        aplicarDecoracao();
    if (m_imagem.isNull())
        carregarImagensDoBotao();
    QDialog::showEvent(e);
}

// accept and reject both end here, so a drag cannot outlive the window. The pictures go after
// QDialog::done.
void TFrmSelecionarItens::done(int r)
{
    m_arrastando = false;
    QDialog::done(r);
    btnConfirmar->setIcon(QIcon());
    m_imagem = QPixmap();
    m_imagemSobre = QPixmap();
}

bool TFrmSelecionarItens::eventFilter(QObject *o, QEvent *e)
{
    if (o == btnConfirmar) {
        if (e->type() == QEvent::Enter && !m_imagemSobre.isNull())
            btnConfirmar->setIcon(QIcon(m_imagemSobre));
        else if (e->type() == QEvent::Leave && !m_imagem.isNull())
            btnConfirmar->setIcon(QIcon(m_imagem));
        return QDialog::eventFilter(o, e);
    }
    if (o == Label1 || o == pnlCabecalho) {
        // The header's title drags the window.
        auto *m = static_cast<QMouseEvent *>(e);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (m->button() == Qt::LeftButton) {
                m_arrastando = true;
                // Keeps the cursor's distance from the window's corner. Window at (100, 50), press
                // at (160, 70): the offset is (60, 20), and moving the cursor to (200, 100) puts
                // the window at (140, 80).
                m_arrasto = m->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
            break;
        case QEvent::MouseMove:
            // The button state is tested as well as the flag, so the window does not follow the
            // cursor if the release never reached the header.
            if (m_arrastando && (m->buttons() & Qt::LeftButton)) {
                move(m->globalPosition().toPoint() - m_arrasto);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_arrastando = false;
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The four keys are read before the limit and the tiles change, so a bad key throws with both
// still as they were.
void TFrmSelecionarItens::preparar(const QJsonObject &r)
{
    m_itemIndex = inteiro(r, "itemIndex");
    m_cditem = inteiro(r, "cditem");
    const int grupo = inteiro(r, "grupo");
    MaxComp = inteiro(r, "maxcomp");
    sbItens->definirMaximo(MaxComp);
    Label1->setText(u"Escolha %1 Complementos"_s.arg(MaxComp));
    QJsonArray lista;
    for (const ItemDoGrupo &i : ListasDasVendas(m_session).ItensDoGrupo(grupo))
        lista << QJsonObject{{u"codigo"_s, int(i.cditem)}, {u"descricao"_s, i.deitem}, {u"imagem"_s, i.foto}};
    // The products go through the same JSON that outside callers hand to CarregarItens, which
    // keeps one way of filling the list.
    CarregarItens(QString::fromUtf8(QJsonDocument(lista).toJson(QJsonDocument::Compact)));
}

// The old tiles go first, so invalid JSON leaves the list empty after the message. An empty array
// is valid and gives no tiles and no message.
void TFrmSelecionarItens::CarregarItens(const QString &json)
{
    m_linhas.DeleteAll();
    const QJsonDocument d = QJsonDocument::fromJson(json.toUtf8());
    if (!d.isArray()) {
        MensagemOK(u"Erro ao carregar os itens! JSON inválido."_s);
        return;
    }
    for (const QJsonValue v : d.array()) {
        // An element that is no object reads as an empty one and becomes a line with code 0 and
        // empty texts.
        const QJsonObject o = v.toObject();
        m_linhas.AddComplemento(o.value(u"codigo"_s).toInt(), o.value(u"descricao"_s).toString(),
                                o.value(u"imagem"_s).toString());
    }
}

QList<TFrameItem *> TFrmSelecionarItens::tiles() const
{
    QList<TFrameItem *> out;
    for (QFrame *f : sbItens->frames())
        if (auto *t = qobject_cast<TFrameItem *>(f))
            out << t;
    return out;
}

int TFrmSelecionarItens::ContarSelecionados() const
{
    return m_linhas.selecionados();
}

// Walks the lines in list order and repeats the item's own index and code in each object. With
// item index 3, item code 50 and complements 7 and 9 ticked, two objects come back, both with
// indexItem 3 and cditem 50.
QJsonArray TFrmSelecionarItens::selecionados() const
{
    QJsonArray out;
    for (int i = 0; i < m_linhas.quantidade(); ++i) {
        const ListaDeLinhas::Linha &l = m_linhas.linha(i);
        if (l.tipo == ListaDeLinhas::Tipo::Complemento && l.selecionado)
            out << QJsonObject{{u"indexItem"_s, m_itemIndex},
                               {u"cditem"_s, m_cditem},
                               {u"cdcomp"_s, l.cditem},
                               {u"descricao"_s, l.deitem}};
    }
    return out;
}

// An error from preparar leaves before the window opens. The position is worked out again because
// the parent may have changed screens since construction.
QJsonArray TFrmSelecionarItens::execute(const QJsonObject &RecJson)
{
    preparar(RecJson);
    posicionar();
    exec();
    return selecionados();
}

// QDialog answers Esc with reject; here it accepts, as the shortcut does.
void TFrmSelecionarItens::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
