#include "core/shell/CpuDoApoio.h"

#include <future>
#include <memory>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace vx::shell {

namespace {

#ifdef __linux__
// The calling thread's CPUs less `cpu`; false when nothing is to change.
bool SemACpu(int cpu, cpu_set_t &cpus)
{
    if (cpu < 0 || cpu >= CPU_SETSIZE)
        return false;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0 || !CPU_ISSET(cpu, &cpus) || CPU_COUNT(&cpus) < 2)
        return false;
    CPU_CLR(cpu, &cpus);
    return true;
}
#endif

} // namespace

std::thread IniciarForaDaCpuAtual(std::function<void()> corpo)
{
#ifdef __linux__
    return IniciarForaDaCpu(sched_getcpu(), std::move(corpo));
#else
    return IniciarForaDaCpu(-1, std::move(corpo));
#endif
}

std::thread IniciarForaDaCpu(int cpu, std::function<void()> corpo)
{
#ifdef __linux__
    cpu_set_t cpus;
    if (!SemACpu(cpu, cpus))
        return std::thread(std::move(corpo));
    // The new thread moves itself first thing (it may have run before its
    // creator got back the CPU), and its creator moves it too (it may still
    // be queued behind its creator on that CPU). The thread waits for that
    // before it ends: the system clears an ended thread's id, and the
    // creator's call would then move the creator itself, for good, onto the
    // helper's CPUs.
    auto movida = std::make_shared<std::promise<void>>();
    std::shared_future<void> criadorMoveu = movida->get_future().share();
    std::thread t([cpus, criadorMoveu, corpo = std::move(corpo)] {
        (void)pthread_setaffinity_np(pthread_self(), sizeof cpus, &cpus);
        corpo();
        criadorMoveu.wait();
    });
    (void)pthread_setaffinity_np(t.native_handle(), sizeof cpus, &cpus);
    movida->set_value();
    return t;
#else
    (void)cpu;
    return std::thread(std::move(corpo));
#endif
}

} // namespace vx::shell
