#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace vx::platform {

// At most one background run at a time, whichever thread asks (a timer tick,
// the user, a broker message): the test and the setting of the "running"
// mark are one atomic step, so a request that arrives during a run is
// dropped, not queued. After encerrar() no run starts again.
class ExecucaoUnica
{
public:
    ExecucaoUnica() = default;
    ~ExecucaoUnica() { encerrar(); }
    ExecucaoUnica(const ExecucaoUnica &) = delete;
    ExecucaoUnica &operator=(const ExecucaoUnica &) = delete;

    // Starts `corpo` on a thread of its own; false when a run is going or
    // the object is closing.
    bool iniciar(std::function<void()> corpo);
    // Waits for the running one, if any.
    void aguardar();
    // Refuses new runs, then waits for the running one.
    void encerrar();
    bool encerrando() const { return m_encerrando.load(); }
    bool emExecucao() const { return m_executando.load(); }
    int execucoes() const { return m_execucoes.load(); }

private:
    std::atomic<bool> m_executando{false};
    std::atomic<bool> m_encerrando{false};
    std::atomic<int> m_execucoes{0};
    std::mutex m_mx;
    std::thread m_thread;
};

} // namespace vx::platform
