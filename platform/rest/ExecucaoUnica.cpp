/*
 * Runs a body on its own thread: the atomic mark decides who may start, and the mutex guards the
 * thread object that iniciar replaces and aguardar joins.
 */
#include "platform/rest/ExecucaoUnica.h"

namespace vx::platform {

bool ExecucaoUnica::iniciar(std::function<void()> corpo)
{
    if (m_encerrando)
        return false;
    bool livre = false;
    if (!m_executando.compare_exchange_strong(livre, true))
        return false;
    std::lock_guard<std::mutex> g(m_mx);
    // encerrar may have begun since the first test; the running mark must then be given back.
    if (m_encerrando) {
        m_executando = false;
        return false;
    }
    // The previous run has cleared its mark: its thread is ending.
    if (m_thread.joinable())
        m_thread.join();
    ++m_execucoes;
    m_thread = std::thread([this, corpo = std::move(corpo)] {
        // An exception leaving corpo would end the program.
        corpo();
        m_executando = false;
    });
    return true;
}

void ExecucaoUnica::aguardar()
{
    std::lock_guard<std::mutex> g(m_mx);
    if (m_thread.joinable())
        m_thread.join();
}

void ExecucaoUnica::encerrar()
{
    m_encerrando = true;
    aguardar();
}

} // namespace vx::platform
