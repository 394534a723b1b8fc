/*
 * Runs a component call on a pool thread and posts its progress and outcome to the event loop of
 * the context's thread. A failure travels as an exception_ptr, which Mensagem turns into text.
 */
#include "fiscal/dfe/component/TarefaDFe.h"

#include "fiscal/dfe/TextoXml.h"

#include "fiscal/dfe/component/VIVoDFe.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace vx::dfe {

void TTarefaDFe::Iniciar(QObject *contexto, TVIVoDFe &componente, std::function<void()> trabalho,
                         std::function<void(const QString &)> progresso, std::function<void(std::exception_ptr)> fim)
{
    const QPointer<QObject> alvo(contexto);
    componente.OnProgresso = [alvo, progresso](const QString &texto) {
        if (alvo && progresso)
            QMetaObject::invokeMethod(alvo.data(), [progresso, texto] { progresso(texto); }, Qt::QueuedConnection);
    };
    // Cleared before the worker exists, so this reset cannot wipe out a Cancelar() issued after
    // Iniciar returns.
    componente.IniciarOperacao();
    auto tarefa = QtConcurrent::run([&componente, alvo, trabalho = std::move(trabalho), fim = std::move(fim)] {
        std::exception_ptr falha;
        try {
            trabalho();
        } catch (...) {
            falha = std::current_exception();
        }
        // Dropped before fim is posted: fim may start the next call at once, and clearing the hook
        // later would erase the one that call installed.
        componente.OnProgresso = nullptr;
        if (alvo && fim)
            QMetaObject::invokeMethod(alvo.data(), [fim, falha] { fim(falha); }, Qt::QueuedConnection);
    });
    Q_UNUSED(tarefa);
}

QString TTarefaDFe::Mensagem(std::exception_ptr falha)
{
    if (!falha)
        return {};
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception &e) {
        return MensagemDaExcecao(e);
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

} // namespace vx::dfe
