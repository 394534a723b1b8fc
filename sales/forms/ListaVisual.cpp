/*
 * Shows a list model as a column of frames in a scroll area, each frame drawing one row by its
 * number. The model's signals drive the view: added rows append frames, a reset rebuilds them, and
 * a changed row refreshes its frame. Ticks go the other way: a tile asks the model to switch its
 * selection and then redraws itself from the model's answer. The position of a frame in the layout
 * must equal its row number, because both the refresh and the frames' own reads depend on it.
 */
#include "sales/forms/ListaVisual.h"

#include "core/ui/WidgetDialogService.h"
#include "core/ui/ImagemRemota.h"
#include "core/util/VendrixHome.h"
#include "sales/cash/ListaDeLinhas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vx::sales {

namespace {

QLabel *rotulo(QWidget *dono, const char *nome, const QString &texto = {})
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Cancelled wins over bold, so a cancelled total is red and struck out but not bold. The empty
// style sheet takes the red away again when the line is no longer cancelled.
void marcar(QLabel *l, bool cancelado, bool negrito)
{
    QFont f = l->font();
    f.setStrikeOut(cancelado);
    f.setBold(negrito && !cancelado);
    l->setFont(f);
    l->setStyleSheet(cancelado ? QStringLiteral("color: red;") : QString());
}

} // namespace

TFramePDV::TFramePDV(const ListaDeLinhas &lista, int linha, QWidget *parent)
    : QFrame(parent), m_lista(lista), m_linha(linha)
{
    setObjectName(QStringLiteral("FramePDV%1").arg(linha));
    setFixedHeight(Altura);
    // The selector names this one frame because QLabel is also a QFrame: a plain QFrame rule would
    // give every label inside its own background and margin. The object name must therefore be set
    // before this line.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border-radius: 6px; margin: 2px; }").arg(objectName()));
    auto *g = new QGridLayout(this);
    Label1 = rotulo(this, "Label1", QStringLiteral("#"));
    lbItem = rotulo(this, "lbItem");
    lbdeitem = rotulo(this, "lbdeitem");
    lbcditem = rotulo(this, "lbcditem");
    lbqtd = rotulo(this, "lbqtd");
    lbundven = rotulo(this, "lbundven");
    Label2 = rotulo(this, "Label2", QStringLiteral("x"));
    lbpreco = rotulo(this, "lbpreco");
    lbtotal = rotulo(this, "lbtotal");
    auto *numero = new QHBoxLayout;
    numero->addWidget(Label1);
    numero->addWidget(lbItem);
    g->addLayout(numero, 0, 0);
    g->addWidget(lbdeitem, 0, 1, 1, 3);
    g->addWidget(lbcditem, 1, 1);
    auto *meio = new QHBoxLayout;
    for (QLabel *l : {lbqtd, lbundven, Label2, lbpreco})
        meio->addWidget(l);
    g->addLayout(meio, 1, 2);
    lbtotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(lbtotal, 1, 3);
    // The stretches are shares of 99, not pixels: the quantity and price column gets 38/99 of the
    // width to be shared out.
    g->setColumnStretch(0, 15);
    g->setColumnStretch(1, 23);
    g->setColumnStretch(2, 38);
    g->setColumnStretch(3, 23);
    atualizar();
}

// Reads the whole row again, so it serves the constructor and later changes alike. Only the
// description and the total are asked to be bold.
void TFramePDV::atualizar()
{
    const QModelIndex i = m_lista.index(m_linha);
    lbItem->setText(i.data(ListaDeLinhas::PapelItem).toString());
    lbdeitem->setText(i.data(ListaDeLinhas::PapelDescricao).toString());
    lbcditem->setText(i.data(ListaDeLinhas::PapelCodigo).toString());
    lbqtd->setText(i.data(ListaDeLinhas::PapelQuantidade).toString());
    lbundven->setText(i.data(ListaDeLinhas::PapelUnidade).toString());
    lbpreco->setText(i.data(ListaDeLinhas::PapelPreco).toString());
    lbtotal->setText(i.data(ListaDeLinhas::PapelTotal).toString());
    const bool cancelado = i.data(ListaDeLinhas::PapelCancelado).toBool();
    for (QLabel *l : {Label1, lbItem, lbdeitem, lbcditem, Label2, lbqtd, lbundven, lbpreco, lbtotal})
        marcar(l, cancelado, l == lbdeitem || l == lbtotal);
}

// The texts are taken once and the model is not kept, so a payment frame shows new values only
// after a rebuild.
TFramePagPDV::TFramePagPDV(const ListaDeLinhas &lista, int linha, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FramePagPDV%1").arg(linha));
    setFixedHeight(34);
    auto *h = new QHBoxLayout(this);
    const QModelIndex i = lista.index(linha);
    lbdetpg = rotulo(this, "lbdetpg", i.data(ListaDeLinhas::PapelTipoPagamento).toString());
    lbvalor = rotulo(this, "lbvalor", i.data(ListaDeLinhas::PapelValor).toString());
    lbvalor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    marcar(lbdetpg, false, true);
    marcar(lbvalor, false, true);
    h->addWidget(lbdetpg, 58);
    h->addWidget(lbvalor, 42);
}

TFrameItem::TFrameItem(ListaDeLinhas &lista, int linha, int maxComp, QWidget *parent)
    : QFrame(parent), m_lista(lista), m_linha(linha), m_maxComp(maxComp)
{
    setObjectName(QStringLiteral("FrameItem%1").arg(linha));
    setFixedSize(591, 135);
    setAutoFillBackground(true);
    // Lets a tile take the focus by Tab or click; without it the space bar would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    QFont fonte(QStringLiteral("Segoe UI"));
    fonte.setPixelSize(19);
    setFont(fonte);
    auto *h = new QHBoxLayout(this);
    imgItem = rotulo(this, "imgItem");
    imgItem->setFixedWidth(105);
    imgItem->setScaledContents(false);
    auto *meio = new QVBoxLayout;
    auto *topo = new QHBoxLayout;
    topo->addWidget(rotulo(this, "lblCod", QStringLiteral("Cód.:")));
    const QModelIndex i = lista.index(linha);
    lblCodigo = rotulo(this, "lblCodigo", i.data(ListaDeLinhas::PapelCodigo).toString());
    topo->addWidget(lblCodigo, 1);
    meio->addLayout(topo);
    lblDescricao = rotulo(this, "lblDescricao", i.data(ListaDeLinhas::PapelDescricao).toString());
    lblDescricao->setWordWrap(true);
    meio->addWidget(lblDescricao, 1);
    chkSelecionado = new QCheckBox(this);
    chkSelecionado->setObjectName(QStringLiteral("chkSelecionado"));
    // Clicks pass through to the tile, which asks the model first. Otherwise the box would tick
    // itself without the model's limit being checked.
    chkSelecionado->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkSelecionado->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 26px; height: 26px; }"));
    h->addWidget(imgItem);
    h->addLayout(meio, 1);
    h->addWidget(chkSelecionado);

    // A file is loaded at once; a web picture arrives from the download
    // worker without holding the screen; anything else shows the default.
    const QString foto = i.data(ListaDeLinhas::PapelFoto).toString();
    const QString padrao = VendrixHome::file(QStringLiteral("Vendrix.png"));
    // A picture that cannot be loaded leaves the label as it was. Scaling keeps the proportions
    // inside 105 by 120, so a 210 by 120 picture becomes 105 by 60.
    auto mostrar = [this](const QString &arquivo) {
        const QPixmap p(arquivo);
        if (!p.isNull())
            imgItem->setPixmap(p.scaled(105, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    };
    if (QFileInfo::exists(foto))
        mostrar(foto);
    else if (foto.endsWith(QLatin1String("jpg")))
        BaixaImagemJpg(foto, imgItem);
    else if (foto.endsWith(QLatin1String("png")))
        BaixaImagemPngSilenciosa(foto, imgItem);
    else
        mostrar(padrao);
    atualizar();
}

// The box is set before the colour because colorir reads the tick from the box.
void TFrameItem::atualizar()
{
    chkSelecionado->setChecked(m_lista.index(m_linha).data(ListaDeLinhas::PapelSelecionado).toBool());
    colorir(false);
}

void TFrameItem::colorir(bool sobre)
{
    QPalette p = palette();
    // The tick has priority over the mouse: a ticked tile stays blue under the pointer, and only
    // an unticked one turns grey.
    const QColor cor = chkSelecionado->isChecked() ? QColor(180, 220, 255) : (sobre ? QColor(220, 220, 220) : Qt::white);
    p.setColor(QPalette::Window, cor);
    setPalette(p);
}

void TFrameItem::alternar()
{
    // The model may answer with a notice, which is shown. The redraw follows in either case, so
    // the box shows what the model holds and not what was clicked. The model must not reset itself
    // during this call, since the rebuild would delete this tile while it is still running.
    if (const std::optional<QString> aviso = m_lista.AlternarSelecao(m_linha, m_maxComp))
        MensagemOK(*aviso);
    atualizar();
}

void TFrameItem::mousePressEvent(QMouseEvent *e)
{
    alternar();
    QFrame::mousePressEvent(e);
}

// The space bar ticks the tile that has the focus, as a click does.
void TFrameItem::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        // The key ends here and does not travel on to the scroll area. With a modifier held, it
        // takes the normal path below.
        alternar();
        return;
    }
    QFrame::keyPressEvent(e);
}

void TFrameItem::enterEvent(QEnterEvent *e)
{
    if (!chkSelecionado->isChecked())
        colorir(true);
    QFrame::enterEvent(e);
}

void TFrameItem::leaveEvent(QEvent *e)
{
    colorir(false);
    QFrame::leaveEvent(e);
}

TCustomListBox::TCustomListBox(ListaDeLinhas &lista, QWidget *parent, int maxComp)
    : QScrollArea(parent), m_lista(lista), m_corpo(new QWidget), m_layout(new QVBoxLayout(m_corpo)), m_maxComp(maxComp)
{
    setObjectName(QStringLiteral("scbItens"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // This stretch stays the last layout item and pushes the frames to the top. New frames go in
    // at count() - 1, just before it.
    m_layout->addStretch(1);
    setWidget(m_corpo);
    setWidgetResizable(true);
    connect(&m_lista, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int de, int ate) { acrescentar(de, ate); });
    connect(&m_lista, &QAbstractItemModel::modelReset, this, &TCustomListBox::reconstruir);
    connect(&m_lista, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a) {
        const QList<QFrame *> f = frames();
        // The row may not have a frame yet, hence the size test. Payment frames match neither cast
        // and stay as built.
        if (a.row() < f.size()) {
            if (auto *v = qobject_cast<TFramePDV *>(f[a.row()]))
                v->atualizar();
            else if (auto *t = qobject_cast<TFrameItem *>(f[a.row()]))
                t->atualizar();
        }
    });
    // The new frames reach the scroll bar's range only once the layout has
    // run; the scroll waits for that when the range is still too short.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (m_rolarPendente)
            rolarParaAUltima();
    });
    reconstruir();
}

void TCustomListBox::rolarAoAcrescentar(int altura)
{
    // A height above 0 turns on scrolling after each append; at 0 the list stays where the user
    // left it.
    m_alturaDaLinha = altura;
}

void TCustomListBox::rolarParaAUltima()
{
    QScrollBar *barra = verticalScrollBar();
    // The bar limits the value to its current maximum, so aiming at the full height means "the
    // bottom". With 10 lines of 50 the target is 500; in a 200 high viewport a maximum still at
    // 250 reaches only 450, so the scroll stays pending. When the maximum grows to 300, the range
    // signal calls this again and 500 is reached. A line height above the real one would keep it
    // pending.
    const int alvo = m_alturaDaLinha * int(frames().size());
    barra->setValue(alvo);
    // The range is final once the content reaches the last line's foot.
    m_rolarPendente = barra->maximum() + viewport()->height() < alvo;
}

QList<QFrame *> TCustomListBox::frames() const
{
    QList<QFrame *> out;
    // The stretch has no widget, so the cast gives null and it is left out; the result holds
    // frames only, in row order.
    for (int i = 0; i < m_layout->count(); ++i)
        if (auto *f = qobject_cast<QFrame *>(m_layout->itemAt(i)->widget()))
            out << f;
    return out;
}

void TCustomListBox::definirMaximo(int maxComp)
{
    // Kept for tiles created later, then handed to those already on screen.
    m_maxComp = maxComp;
    for (QFrame *f : frames())
        if (auto *t = qobject_cast<TFrameItem *>(f))
            t->definirMaximo(maxComp);
}

QFrame *TCustomListBox::novoQuadro(int i)
{
    // The row's own type picks the frame, so one list can mix sales, payments and complements. The
    // body widget owns each frame.
    switch (m_lista.linha(i).tipo) {
    case ListaDeLinhas::Tipo::Venda: return new TFramePDV(m_lista, i, m_corpo);
    case ListaDeLinhas::Tipo::Pagamento: return new TFramePagPDV(m_lista, i, m_corpo);
    case ListaDeLinhas::Tipo::Complemento: return new TFrameItem(m_lista, i, m_maxComp, m_corpo);
    }
    return nullptr;
}

// Lines are appended at the end: only the new ones get a frame, so the
// frames already there (and the pictures they loaded) stay.
void TCustomListBox::acrescentar(int de, int ate)
{
    // With 3 frames, new rows 3 to 4 are a true append. Rows put in at 1 would shift the later
    // ones and leave their frames with old numbers, so everything is built again.
    if (de != int(frames().size())) {
        reconstruir();
        return;
    }
    for (int i = de; i <= ate; ++i)
        if (QFrame *f = novoQuadro(i))
            m_layout->insertWidget(m_layout->count() - 1, f);
    if (m_alturaDaLinha > 0)
        rolarParaAUltima();
}

void TCustomListBox::reconstruir()
{
    // The list is taken before anything is deleted, because deleting a frame also removes it from
    // the layout. Deleting at once, not later, leaves only the stretch, so the new frames start
    // again at position 0.
    const QList<QFrame *> antigos = frames();
    for (QFrame *f : antigos)
        delete f;
    for (int i = 0; i < m_lista.quantidade(); ++i)
        if (QFrame *f = novoQuadro(i))
            m_layout->insertWidget(m_layout->count() - 1, f);
}

} // namespace vx::sales
