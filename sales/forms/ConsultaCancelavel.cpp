#include "sales/forms/ConsultaCancelavel.h"

#include "core/db/InterrupcaoDaConsulta.h"
#include "core/db/Session.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// What the two threads share: the worker publishes its interruption once
// its connection is open; the window asks for it.
struct Controle
{
    QMutex trava;
    InterrupcaoDaConsulta *interrupcao = nullptr;
    bool cancelado = false;

    void interromper()
    {
        QMutexLocker l(&trava);
        cancelado = true;
        if (interrupcao)
            interrupcao->interromper();
    }
};

// Esc or a close request would hide the window while its job still runs,
// and the screen behind it would take clicks again that reach the rows the
// job is working on, or close the screen under it. The window stands until
// the job ends; the request does what the window's button does, if any.
class FicaAteOFim final : public QObject
{
public:
    FicaAteOFim(QObject *dono, std::function<void()> pedido)
        : QObject(dono)
        , m_pedido(std::move(pedido))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        const bool esc = e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape;
        if (!esc && e->type() != QEvent::Close)
            return false;
        e->ignore();
        if (m_pedido)
            m_pedido();
        return true;
    }

private:
    std::function<void()> m_pedido;
};

// The modal window a job on a thread of its own is waited for in.
void MontarAJanela(QProgressDialog &janela, std::function<void()> aoPedirParaFechar)
{
    janela.setObjectName(u"ConsultaCancelavel"_s);
    janela.setWindowTitle(u"Aguarde"_s);
    janela.setWindowModality(Qt::ApplicationModal);
    janela.setMinimumDuration(0);
    janela.setAutoClose(false);
    janela.setAutoReset(false);
    janela.installEventFilter(new FicaAteOFim(&janela, std::move(aoPedirParaFechar)));
}

} // namespace

bool ExecutarConsultaCancelavel(QWidget *dono, const TVendrixDbConnectionInfo &conexao, const QString &mensagem,
                                const std::function<void(Session &)> &trabalho)
{
    Controle controle;
    std::exception_ptr falha;
    QThread *thread = QThread::create([&] {
        try {
            Session sessao(conexao);
            auto interrupcao = std::make_unique<InterrupcaoDaConsulta>(sessao);
            {
                QMutexLocker l(&controle.trava);
                if (controle.cancelado)
                    return;
                controle.interrupcao = interrupcao.get();
            }
            struct Desligar
            {
                Controle &c;
                ~Desligar()
                {
                    QMutexLocker l(&c.trava);
                    c.interrupcao->desligar();
                    c.interrupcao = nullptr;
                }
            } desligar{controle};
            trabalho(sessao);
        } catch (...) {
            falha = std::current_exception();
        }
    });

    QProgressDialog janela(mensagem, u"Cancelar"_s, 0, 0, dono);
    // The request is sent again until the job ends: one sent before the
    // statement reached the engine would find nothing to stop.
    QTimer insistir;
    insistir.setInterval(100);
    QObject::connect(&insistir, &QTimer::timeout, &janela, [&] { controle.interromper(); });
    const auto cancelar = [&] {
        controle.interromper();
        insistir.start();
        janela.setLabelText(mensagem + u"\nInterrompendo…"_s);
        janela.show();
    };
    MontarAJanela(janela, cancelar);
    QObject::connect(&janela, &QProgressDialog::canceled, &janela, cancelar);
    QEventLoop laco;
    QObject::connect(thread, &QThread::finished, &laco, &QEventLoop::quit);
    janela.show();
    thread->start();
    laco.exec();
    insistir.stop();
    thread->wait();
    delete thread;
    janela.hide();
    bool cancelado = false;
    {
        QMutexLocker l(&controle.trava);
        cancelado = controle.cancelado;
    }
    // A statement stopped by the person fails; that is the cancel, not an error.
    if (cancelado)
        return false;
    if (falha)
        std::rethrow_exception(falha);
    return true;
}

void ExecutarComEspera(QWidget *dono, const QString &mensagem, const std::function<void()> &trabalho)
{
    std::exception_ptr falha;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
    }));
    QProgressDialog janela(mensagem, QString(), 0, 0, dono);
    MontarAJanela(janela, nullptr);
    janela.setCancelButton(nullptr);
    QEventLoop laco;
    QObject::connect(thread.get(), &QThread::finished, &laco, &QEventLoop::quit);
    janela.show();
    thread->start();
    laco.exec();
    thread->wait();
    janela.hide();
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace vx::sales
