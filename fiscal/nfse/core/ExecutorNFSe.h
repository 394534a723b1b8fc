#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace vx::nfse {

// Runs the city calls of one component away from the screen's thread, one
// at a time and in the order they were asked for: the provider, its
// responses and the component's document list are shared, so two calls
// never overlap. The status callbacks of a call come from the worker; a
// screen posts them to its own thread. The destructor finishes the calls
// already asked for.
class ExecutorNFSe
{
public:
    ExecutorNFSe();
    ~ExecutorNFSe();
    ExecutorNFSe(const ExecutorNFSe &) = delete;
    ExecutorNFSe &operator=(const ExecutorNFSe &) = delete;

    // The future carries the call's exception, if it raised one.
    std::future<void> Executar(std::function<void()> chamada);

private:
    void trabalhar();
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<std::packaged_task<void()>> m_fila;
    bool m_parar = false;
    std::thread m_trabalhador;
};

} // namespace vx::nfse
