#include "core/ui/JanelaDentroDaTela.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace vx::ui {

namespace {

// Marks a window already fitted, so a second show leaves it as the user left it.
constexpr char kAjustada[] = "vxAjustadaATela";

// What the window frame and title take on the offscreen and desktop platforms.
QSize AreaLivre(const QScreen *tela, const QWidget *janela)
{
    // Before the window exists its frame is not known: a title bar's worth.
    const QSize moldura = (janela->frameGeometry().size() - janela->geometry().size()).expandedTo(QSize(8, 32));
    return tela->availableGeometry().size() - moldura;
}

} // namespace

void RolagemSemTeclas::keyPressEvent(QKeyEvent *e)
{
    e->ignore();
}

const QScreen *TelaDaJanela(const QWidget *janela)
{
    if (const QWidget *dono = janela->parentWidget())
        return dono->window()->screen();
    return janela->screen();
}

bool AjustarATela(QWidget *janela, const QScreen *tela)
{
    if (!janela || !tela || !janela->isWindow() || janela->property(kAjustada).toBool())
        return false;
    janela->setProperty(kAjustada, true);
    const QSize area = AreaLivre(tela, janela);
    bool mudou = false;
    QLayout *layout = janela->layout();
    const QSize minimo = layout ? layout->totalMinimumSize().expandedTo(janela->minimumSize()) : janela->minimumSize();
    if (layout && !qobject_cast<QMainWindow *>(janela)
        && (minimo.width() > area.width() || minimo.height() > area.height())) {
        // The content moves, with its layout, into a scroll area that fills
        // the window; what it needs beyond the screen is scrolled to.
        const QSize desejado = layout->totalSizeHint();
        auto *conteudo = new QWidget;
        conteudo->setObjectName(janela->objectName() + QStringLiteral("_conteudo"));
        conteudo->setLayout(layout);
        auto *rolagem = new RolagemSemTeclas(janela);
        rolagem->setObjectName(janela->objectName() + QStringLiteral("_rolagem"));
        rolagem->setFrameShape(QFrame::NoFrame);
        rolagem->setWidgetResizable(true);
        rolagem->setWidget(conteudo);
        auto *fora = new QVBoxLayout(janela);
        fora->setContentsMargins(0, 0, 0, 0);
        fora->addWidget(rolagem);
        janela->setMinimumSize(janela->minimumSize().boundedTo(area));
        janela->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const int barra = janela->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        janela->resize((desejado + QSize(barra + 2, barra + 2)).boundedTo(area));
        mudou = true;
    }
    return TrazerParaDentro(janela, tela) || mudou;
}

bool TrazerParaDentro(QWidget *janela, const QScreen *tela)
{
    if (!janela || !tela)
        return false;
    const QSize area = AreaLivre(tela, janela);
    if (janela->width() <= area.width() && janela->height() <= area.height())
        return false;
    janela->setMinimumSize(janela->minimumSize().boundedTo(area));
    janela->resize(janela->size().boundedTo(area));
    // Whole on the screen, from its free area's corner when it would spill over.
    const QRect livre = tela->availableGeometry();
    if (!livre.contains(janela->frameGeometry()))
        janela->move(livre.topLeft());
    return true;
}

AjusteDasJanelas::AjusteDasJanelas(QObject *parent) : QObject(parent) {}

bool AjusteDasJanelas::eventFilter(QObject *objeto, QEvent *evento)
{
    // At polish, before the window and its children are first shown: the
    // content moves while nothing of it is on the screen yet.
    // At show, a window sized past the screen after that (its natural size
    // beyond the screen though its content fits) is brought within it.
    const bool polir = evento->type() == QEvent::Polish;
    if ((polir || evento->type() == QEvent::Show) && objeto->isWidgetType()) {
        auto *janela = static_cast<QWidget *>(objeto);
        if (janela->isWindow() && janela->windowType() != Qt::Popup && janela->windowType() != Qt::ToolTip) {
            if (polir)
                AjustarATela(janela, TelaDaJanela(janela));
            else
                TrazerParaDentro(janela, TelaDaJanela(janela));
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace vx::ui
