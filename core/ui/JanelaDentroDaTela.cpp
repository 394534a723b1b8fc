#include "core/ui/JanelaDentroDaTela.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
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

#include <algorithm>

namespace vx::ui {

namespace {

// Marks a window already fitted, so a second show leaves it as the user left it.
constexpr char kAjustada[] = "vxAjustadaATela";
// The size a window whose content went into a scroll area asks for: the
// scroll area's own hint is capped at a few dozen lines.
constexpr char kTamanhoDoConteudo[] = "vxTamanhoDoConteudo";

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
        janela->setProperty(kTamanhoDoConteudo, desejado + QSize(barra + 2, barra + 2));
        janela->resize((desejado + QSize(barra + 2, barra + 2)).boundedTo(area));
        mudou = true;
    }
    return TrazerParaDentro(janela, tela) || mudou;
}

void CentrarNaTela(QWidget *janela)
{
    const QScreen *tela = janela ? TelaDaJanela(janela) : nullptr;
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!janela || !tela)
        return;
    QRect moldura = janela->frameGeometry();
    moldura.moveCenter(tela->availableGeometry().center());
    janela->move(moldura.topLeft());
}

bool TrazerParaDentro(QWidget *janela, const QScreen *tela)
{
    if (!janela || !tela)
        return false;
    const QSize area = AreaLivre(tela, janela);
    bool mudou = false;
    if (janela->width() > area.width() || janela->height() > area.height()) {
        janela->setMinimumSize(janela->minimumSize().boundedTo(area));
        janela->resize(janela->size().boundedTo(area));
        mudou = true;
    }
    // Whole on the screen: moved by as little as brings it in, its title bar
    // never above the free area's top.
    const QRect livre = tela->availableGeometry();
    const QRect moldura = janela->frameGeometry();
    if (!livre.contains(moldura)) {
        const int x = std::clamp(moldura.x(), livre.left(), std::max(livre.left(), livre.right() + 1 - moldura.width()));
        const int y = std::clamp(moldura.y(), livre.top(), std::max(livre.top(), livre.bottom() + 1 - moldura.height()));
        if (x != moldura.x() || y != moldura.y()) {
            janela->move(x, y);
            mudou = true;
        }
    }
    return mudou;
}

bool TamanhoDoConteudo(QWidget *janela, const QScreen *tela)
{
    // Resized by its code (or by the user at an earlier showing), maximised
    // or full screen: the window keeps its size.
    if (!janela || !tela || !janela->layout() || janela->testAttribute(Qt::WA_Resized)
        || (janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return false;
    const QVariant guardado = janela->property(kTamanhoDoConteudo);
    const QSize desejado = (guardado.isValid() ? guardado.toSize() : janela->sizeHint())
                               .expandedTo(janela->size())
                               .boundedTo(janela->maximumSize())
                               .boundedTo(AreaLivre(tela, janela));
    if (desejado == janela->size())
        return false;
    janela->resize(desejado);
    return true;
}

int LarguraParaOTitulo(const QWidget *janela)
{
    QString titulo = janela->windowTitle();
    // The desktop shows the program's display name after the title.
    const QString programa = QGuiApplication::applicationDisplayName();
    if (!programa.isEmpty() && !titulo.endsWith(programa))
        titulo += QStringLiteral(" \u2014 ") + programa;
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    // The icon, the three buttons and the bar's margins.
    constexpr int kBotoesEIcone = 150;
    return QFontMetrics(fonte).horizontalAdvance(titulo) + kBotoesEIcone;
}

bool CaberOTitulo(QWidget *janela, const QScreen *tela)
{
    if (!janela || !tela || !janela->isWindow() || janela->windowFlags().testFlag(Qt::FramelessWindowHint)
        || janela->windowTitle().isEmpty())
        return false;
    const QSize moldura = janela->frameGeometry().size() - janela->geometry().size();
    const int largura = std::min(LarguraParaOTitulo(janela), tela->availableGeometry().width()) - moldura.width();
    if (janela->width() >= largura)
        return false;
    if (janela->maximumWidth() < largura)
        janela->setMaximumWidth(largura);
    janela->resize(largura, janela->height());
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
            if (polir) {
                AjustarATela(janela, TelaDaJanela(janela));
            } else {
                TamanhoDoConteudo(janela, TelaDaJanela(janela));
                CaberOTitulo(janela, TelaDaJanela(janela));
                TrazerParaDentro(janela, TelaDaJanela(janela));
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace vx::ui
