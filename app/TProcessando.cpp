/*
 * Builds the progress window and drives it through a stage: StatusDoProcessamento hands over the
 * texts, shows the window and paints it at once, and at the end stops the animation and hides it.
 * The timer only counts steps, and Desenhar derives the dots and the indicator's place from that
 * count, so a reset to zero is enough to start afresh. Around a showing, setVisible remembers
 * which window had the keyboard and, on hiding, gives it back if it ended up here.
 */
#include "app/TProcessando.h"

#include "core/ui/TStyles.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace vx::app {

namespace Constants {
// The indicator advances this many pixels per tick inside the track.
constexpr int PassoDoIndicador = 18;
constexpr int MargemDoIndicador = 4;
}

TProcessando::TProcessando(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("Processando"));
    // It only tells what is going on: the keyboard stays with the window the
    // person was typing in, also after it hides again.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Processando..."));
    setFixedSize(319, 130);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, TStyles::atual().BackgroundColor);
    setPalette(p);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setStyleSheet(QStringLiteral("#Panel1 { background: #494949; border: 2px solid #2f2f2f; } QLabel { color: white; }"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(panel);
    auto *inner = new QVBoxLayout(panel);

    lblEtapa = new QLabel(QStringLiteral("Etapa Atual"), panel);
    lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
    lblEtapa->setAlignment(Qt::AlignCenter);
    QFont bold = lblEtapa->font();
    bold.setBold(true);
    lblEtapa->setFont(bold);
    msg = new QLabel(QStringLiteral("Imprimindo Cupom Fiscal"), panel);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setAlignment(Qt::AlignCenter);
    msg->setWordWrap(true);

    PanelBarra = new QFrame(panel);
    PanelBarra->setObjectName(QStringLiteral("PanelBarra"));
    PanelBarra->setFixedSize(245, 14);
    PanelBarra->setStyleSheet(QStringLiteral("#PanelBarra { background: #DDDDDD; }"));
    // No layout holds the indicator, as Desenhar moves it by hand; its y of 3 stays as set here.
    PanelIndicador = new QFrame(PanelBarra);
    PanelIndicador->setObjectName(QStringLiteral("PanelIndicador"));
    PanelIndicador->setGeometry(Constants::MargemDoIndicador, 3, 70, 8);
    PanelIndicador->setStyleSheet(QStringLiteral("#PanelIndicador { background: #494949; }"));

    Label2 = new QLabel(QStringLiteral("Processando"), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(bold);
    Label2->setAlignment(Qt::AlignCenter);

    inner->addWidget(lblEtapa);
    inner->addWidget(msg);
    inner->addWidget(PanelBarra, 0, Qt::AlignHCenter);
    inner->addWidget(Label2);

    TimerAnimacao = new QTimer(this);
    TimerAnimacao->setInterval(180);
    connect(TimerAnimacao, &QTimer::timeout, this, &TProcessando::Avancar);
    Desenhar();
}

void TProcessando::IniciarEtapa(const QString &AEtapa, const QString &AMensagem)
{
    // Blank or all-space texts are replaced, so a stage leaves neither label empty.
    FEtapaAtual = AEtapa.trimmed().isEmpty() ? QStringLiteral("Processando") : AEtapa.trimmed();
    FMensagemAtual = AMensagem.trimmed().isEmpty() ? QStringLiteral("Aguarde...") : AMensagem.trimmed();
    lblEtapa->setText(FEtapaAtual);
    msg->setText(FMensagemAtual);
    FAnimacaoPasso = 0;
    Desenhar();
    TimerAnimacao->start();
}

void TProcessando::FinalizarEtapa()
{
    TimerAnimacao->stop();
    FAnimacaoPasso = 0;
    Desenhar();
}

void TProcessando::Avancar()
{
    ++FAnimacaoPasso;
    Desenhar();
}

void TProcessando::Desenhar()
{
    // The dots cycle from none to three: step 6 gives 6 % 4 = 2 of them.
    Label2->setText(QStringLiteral("Processando") + QString(FAnimacaoPasso % 4, u'.'));
    // The track is 245 wide and the indicator 70, so r = 245 - 70 - 8 = 167 and x stays between 4
    // and 171. Step 9 gives 162 + 4 = 166; step 10 gives 180 % 168 = 12, so x = 16 and the run
    // starts again near the left. The + 1 keeps the divisor above zero.
    const int r = qMax(0, PanelBarra->width() - PanelIndicador->width() - 2 * Constants::MargemDoIndicador);
    PanelIndicador->move((FAnimacaoPasso * Constants::PassoDoIndicador) % (r + 1) + Constants::MargemDoIndicador,
                         PanelIndicador->y());
}

void TProcessando::setVisible(bool visible)
{
    const bool estavaVisivel = isVisible();
    // Read before the base class shows the window, since showing may move the focus. A repeated
    // show while visible must not overwrite it.
    if (visible && !estavaVisivel) {
        QWindow *foco = QGuiApplication::focusWindow();
        m_focoAnterior = foco && foco != windowHandle() ? foco : nullptr;
    }
    QWidget::setVisible(visible);
    if (!visible && estavaVisivel)
        devolverFoco();
}

void TProcessando::devolverFoco()
{
    // Where the window system moves the keyboard by itself, or never gave
    // it to this window (it asks not to be activated), nothing is left to do.
    QWindow *propria = windowHandle();
    // Also the case when another program has the keyboard: focusWindow is then null, and the focus
    // is not pulled away from it.
    if (!propria || QGuiApplication::focusWindow() != propria)
        return;
    if (m_focoAnterior && m_focoAnterior->isVisible()) {
        m_focoAnterior->requestActivate();
        return;
    }
    // No window had it: the hidden window lets it go with its handle,
    // made again at the next show.
    destroy();
}

void StatusDoProcessamento::IniciarEtapa(const QString &AEtapa, const QString &AMensagem)
{
    m_janela.IniciarEtapa(AEtapa, AMensagem);
    m_janela.show();
    m_janela.raise();
    // Paints now rather than through the event loop, which the work that follows may keep from
    // running.
    m_janela.repaint();
}

void StatusDoProcessamento::FinalizarEtapa()
{
    m_janela.FinalizarEtapa();
    m_janela.hide();
}

} // namespace vx::app
