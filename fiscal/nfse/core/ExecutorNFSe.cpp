/*
 * Hands each queued call to a single worker thread and gives the caller a future for its result.
 */
#include "fiscal/nfse/core/ExecutorNFSe.h"

namespace vx::nfse {

// The thread is the last member declared, so the mutex, queue and flag already exist when
// trabalhar starts.
ExecutorNFSe::ExecutorNFSe() : m_trabalhador([this] { trabalhar(); }) {}

ExecutorNFSe::~ExecutorNFSe()
{
    {
        std::lock_guard l(m_mutex);
        m_parar = true;
    }
    m_cv.notify_all();
    m_trabalhador.join();
}

std::future<void> ExecutorNFSe::Executar(std::function<void()> chamada)
{
    std::packaged_task<void()> tarefa(std::move(chamada));
    std::future<void> f = tarefa.get_future();
    {
        std::lock_guard l(m_mutex);
        m_fila.push_back(std::move(tarefa));
    }
    m_cv.notify_one();
    return f;
}

void ExecutorNFSe::trabalhar()
{
    for (;;) {
        std::packaged_task<void()> tarefa;
        {
            std::unique_lock l(m_mutex);
            m_cv.wait(l, [this] { return m_parar || !m_fila.empty(); });
            // Stopping does not end the loop by itself: calls still queued run first.
            if (m_fila.empty())
                return;
            tarefa = std::move(m_fila.front());
            m_fila.pop_front();
        }
        // Runs with the mutex released, so other calls can be queued meanwhile; an exception goes
        // into the future.
        tarefa();
    }
}

} // namespace vx::nfse
