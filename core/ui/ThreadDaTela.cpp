#include "core/ui/ThreadDaTela.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>

namespace vx {

namespace {

void pararOPrograma(const char *classe)
{
    qFatal("%s criado fora da thread da tela", classe);
}

// Read by the workers' event hook; written only while guards come and go.
std::atomic<GuardaDaThreadDaTela::Reacao> g_reacao{nullptr};

bool foraDaTela()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() != app->thread();
}

// Every widget sends itself QEvent::Create while it is built; the hook sees
// every sent event on every thread, before any filter.
bool aoEnviarEvento(void **dados)
{
    auto *alvo = static_cast<QObject *>(dados[0]);
    const auto *evento = static_cast<const QEvent *>(dados[1]);
    if (evento->type() == QEvent::Create && alvo->isWidgetType() && foraDaTela())
        if (const GuardaDaThreadDaTela::Reacao reagir = g_reacao.load())
            reagir(alvo->metaObject()->className());
    return false;
}

} // namespace

GuardaDaThreadDaTela::GuardaDaThreadDaTela(Reacao reagir)
    : m_anterior(g_reacao.exchange(reagir ? reagir : &pararOPrograma))
{
    if (!m_anterior)
        QInternal::registerCallback(QInternal::EventNotifyCallback, &aoEnviarEvento);
}

GuardaDaThreadDaTela::~GuardaDaThreadDaTela()
{
    g_reacao.store(m_anterior);
    if (!m_anterior)
        QInternal::unregisterCallback(QInternal::EventNotifyCallback, &aoEnviarEvento);
}

bool ExigirThreadDaTela(const char *onde)
{
    if (!foraDaTela())
        return true;
    if (const GuardaDaThreadDaTela::Reacao reagir = g_reacao.load())
        reagir(onde);
    return false;
}

} // namespace vx
