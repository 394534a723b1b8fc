/*
 * Runs a job on a worker thread while a local event loop keeps the caller's window alive. The two
 * sides share only the atomics of AndamentoDoTrabalho: the worker never touches a widget, and a
 * timer here copies its counters to the bar.
 */
#include "core/ui/TrabalhoComProgresso.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <exception>

namespace vx {

using namespace Qt::StringLiterals;

void ExecutarComProgresso(QWidget *dono, const QString &titulo, const QString &mensagem, bool podeCancelar,
                          const std::function<void(AndamentoDoTrabalho &)> &trabalho)
{
    AndamentoDoTrabalho andamento;
    std::exception_ptr falha;
    QThread *thread = QThread::create([&] {
        try {
            // An exception leaving a thread would end the program, so it is kept in falha, which
            // is read only after wait().
            trabalho(andamento);
        } catch (...) {
            falha = std::current_exception();
        }
    });

    QProgressDialog janela(mensagem, podeCancelar ? u"Cancelar"_s : QString(), 0, 0, dono);
    janela.setObjectName(u"TrabalhoComProgresso"_s);
    janela.setWindowTitle(titulo);
    janela.setWindowModality(Qt::ApplicationModal);
    janela.setMinimumDuration(0);
    // Otherwise the dialog would reset and hide itself on reaching the maximum, though the job may
    // still be running.
    janela.setAutoClose(false);
    janela.setAutoReset(false);
    if (!podeCancelar)
        janela.setCancelButton(nullptr);
    QObject::connect(&janela, &QProgressDialog::canceled, &janela, [&] {
        andamento.parar = true;
        janela.setLabelText(mensagem + u"\nInterrompendo…"_s);
        // The window stays until the job reaches a point where it can stop.
        janela.show();
    });

    QEventLoop laco;
    QTimer relogio;
    relogio.setInterval(50);
    QObject::connect(&relogio, &QTimer::timeout, &janela, [&] {
        const int total = andamento.total;
        if (janela.maximum() != total)
            janela.setMaximum(total);
        // A count beyond the total is held at it: 30 of 20 shows 20.
        if (total > 0)
            janela.setValue(qMin(int(andamento.feitos), total));
    });
    // The loop belongs to the caller's thread, so quit arrives queued: even a job that ends before
    // exec() starts still ends the loop.
    QObject::connect(thread, &QThread::finished, &laco, &QEventLoop::quit);
    janela.show();
    relogio.start();
    thread->start();
    laco.exec();
    relogio.stop();
    // The job holds references to this function's locals, so the thread must be over before they
    // go.
    thread->wait();
    delete thread;
    janela.hide();
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace vx
