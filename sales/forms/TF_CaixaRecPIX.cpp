/*
 * Shows one PIX charge to the cashier and ends as accepted or rejected. The window is only the
 * view: the RecebimentoPix object built in Iniciar drives it through the private IVisaoRecPix
 * overrides. Showing the window leads through FormShow to Iniciar, so the caller has to set
 * ConfiguracaoCaixaRecPix before that. Esc, the close button and a click on the picture meet in
 * reject, which leaves the ending to the flow when there is one. Fechar alone finishes the dialog.
 */
#include "sales/forms/TF_CaixaRecPIX.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/pix/QRCodeImagem.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

QLabel *rotulo(QWidget *dono, const char *nome, const QString &texto, int pontos)
{
    auto *l = new QLabel(texto, dono);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

TF_CaixaRecPIX::TF_CaixaRecPIX(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_contexto(contexto)
{
    setObjectName(u"F_CaixaRecPIX"_s);
    auto *lay = new QVBoxLayout(this);
    pnFluxoStatus = rotulo(this, "pnFluxoStatus", QString(), 16);
    pnFluxoStatus->setAutoFillBackground(true);
    pnFluxoStatus->setMinimumHeight(48);
    lbstatus = rotulo(this, "lbstatus", u"Aguardando Pagamento"_s, 12);
    Panel3 = new QFrame(this);
    Panel3->setObjectName(u"Panel3"_s);
    auto *painel = new QVBoxLayout(Panel3);
    imFluxoQRCode = new QLabel(Panel3);
    imFluxoQRCode->setObjectName(u"imFluxoQRCode"_s);
    imFluxoQRCode->setAlignment(Qt::AlignCenter);
    imFluxoQRCode->setMinimumSize(120, 120);
    imFluxoQRCode->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter picks the mouse release out of its events.
    imFluxoQRCode->installEventFilter(this);
    // The quiet zone of the code is white whatever the theme.
    QPalette branco = imFluxoQRCode->palette();
    branco.setColor(QPalette::Window, Qt::white);
    imFluxoQRCode->setPalette(branco);
    // Without this the label would not paint its Window colour and the white set above would not
    // show.
    imFluxoQRCode->setAutoFillBackground(true);
    painel->addWidget(imFluxoQRCode, 1);
    lbvalor = rotulo(this, "lbvalor", u"R$ 0,00"_s, 22);
    lay->addWidget(pnFluxoStatus);
    lay->addWidget(lbstatus);
    lay->addWidget(Panel3, 1);
    lay->addWidget(lbvalor);
}

TF_CaixaRecPIX::~TF_CaixaRecPIX() = default;

void TF_CaixaRecPIX::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    // Qt can send further show events to the same window. The flag keeps FormShow, and with it the
    // charge, from starting twice.
    m_mostrado = true;
    FormShow();
}

void TF_CaixaRecPIX::FormShow()
{
    if (const QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // 40% of the screen's width by 60% of its height: 1920 x 1080 gives 768 x 648. With no
        // screen at all the layout's own size stays.
        const QRect g = tela->geometry();
        resize(qRound(g.width() * 0.4), qRound(g.height() * 0.6));
    }
    // After the window is up: the flow may end it at once, which a modal
    // loop that has not started yet would never see.
    QTimer::singleShot(0, this, [this] { Iniciar(); });
}

void TF_CaixaRecPIX::Iniciar()
{
    if (!ConfiguracaoCaixaRecPix) {
        AbortarRecebimento(u"Pagamento PIX sem dados do recebimento."_s);
        return;
    }
    // Loading the data, building the flow and its first step share one handler: an Error from any
    // of them ends the receipt with its message shown.
    try {
        const DadosRecPix dados = CarregarDadosRecPix(m_contexto.DM().Conexao(), m_contexto.EmpresaAtual(),
                                                      m_contexto.ConfigAtual(), ConfiguracaoCaixaRecPix->CDTPG);
        // The base is private, so the conversion to the interface has to happen inside this class;
        // make_unique could not do it by itself.
        IVisaoRecPix &visao = *this;
        m_fluxo = std::make_unique<RecebimentoPix>(*ConfiguracaoCaixaRecPix, dados, DevedorDaVenda, visao,
                                                   m_tmConsultarPagto, m_contexto.Relogio());
        m_fluxo->Iniciar();
    } catch (const Error &e) {
        AbortarRecebimento(e.message());
    }
}

// Clears the result before closing, because the caller reads VLRECEBIDO and confirmou afterwards.
// A blank reason closes without a message.
void TF_CaixaRecPIX::AbortarRecebimento(const QString &motivo)
{
    if (ConfiguracaoCaixaRecPix) {
        ConfiguracaoCaixaRecPix->VLRECEBIDO = 0;
        ConfiguracaoCaixaRecPix->confirmou = false;
    }
    if (!motivo.trimmed().isEmpty())
        Mensagem(motivo);
    Fechar(false);
}

void TF_CaixaRecPIX::imFluxoQRCodeClick()
{
    reject();
}

// With a flow running this only asks it to cancel, and the window stays until the flow calls
// Fechar. Before the flow exists there is nothing to ask, so it closes directly. Once closing has
// begun, further requests are ignored.
void TF_CaixaRecPIX::reject()
{
    if (m_fechando)
        return;
    if (m_fluxo)
        m_fluxo->CancelarRecebimento();
    else
        Fechar(false);
}

void TF_CaixaRecPIX::closeEvent(QCloseEvent *e)
{
    // Closing the window is cancelling: the flow decides when it ends.
    if (!m_fechando) {
        e->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(e);
}

// The filter runs before the label handles the event, so it tests Panel3 itself: after
// HabilitarImagem(false) a click no longer cancels, while Esc still reaches reject.
bool TF_CaixaRecPIX::eventFilter(QObject *o, QEvent *e)
{
    if (o == imFluxoQRCode && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && Panel3->isEnabled()) {
        imFluxoQRCodeClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TF_CaixaRecPIX::MostrarFaixa(const QString &texto, const QColor &cor)
{
    pnFluxoStatus->setText(texto);
    QPalette p = pnFluxoStatus->palette();
    // An invalid colour stands for the theme's highlight colour.
    p.setColor(QPalette::Window, cor.isValid() ? cor : palette().color(QPalette::Highlight));
    pnFluxoStatus->setPalette(p);
}

void TF_CaixaRecPIX::MostrarStatus(const QString &texto)
{
    lbstatus->setText(texto);
}

void TF_CaixaRecPIX::MostrarValor(const QString &texto)
{
    lbvalor->setText(texto);
}

// The shorter side of the label, so the square fits both ways, but not below the minimum width: a
// label of 300 x 200 gives 200.
int TF_CaixaRecPIX::ladoDaImagem() const
{
    // The whole code fits the picture, so that nothing of its quiet zone is cut.
    return std::max(imFluxoQRCode->minimumWidth(), std::min(imFluxoQRCode->width(), imFluxoQRCode->height()));
}

void TF_CaixaRecPIX::MostrarQRCode(const QString &texto)
{
    imFluxoQRCode->setPixmap(QPixmap::fromImage(pix::ImagemDoQRCode(texto, ladoDaImagem())));
}

void TF_CaixaRecPIX::MostrarImagem(const QByteArray &png)
{
    QPixmap imagem;
    imagem.loadFromData(png, "PNG");
    const int lado = ladoDaImagem();
    // Fast transformation takes the nearest pixel, so the squares of the code keep hard edges
    // instead of blurring into grey.
    imFluxoQRCode->setPixmap(imagem.scaled(lado, lado, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void TF_CaixaRecPIX::HabilitarImagem(bool habilitada)
{
    Panel3->setEnabled(habilitada);
}

void TF_CaixaRecPIX::Mensagem(const QString &texto)
{
    MensagemOK(texto);
}

// The first call decides the result; later ones, whatever their argument, do nothing. The flag is
// set before the posted call, so closeEvent already lets the window go by then.
void TF_CaixaRecPIX::Fechar(bool confirmado)
{
    if (m_fechando)
        return;
    m_fechando = true;
    // Posted: the flow finishes its step before the window goes.
    QTimer::singleShot(0, this, [this, confirmado] { done(confirmado ? QDialog::Accepted : QDialog::Rejected); });
}

} // namespace vx::sales
