#pragma once

#include "core/db/InterrupcaoDaConsulta.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace vx {

// What the threads of reads run at once, each on a connection of its own
// (LeituraEmFatias, LeiturasAoMesmoTempo), share with their caller: the
// first failure, which is the run's, and each read's interruption, by
// which a failure stops the others.
struct ControleDasLeituras
{
    std::mutex trava;
    std::condition_variable fim;
    // Each read's interruption while its connection is open; null otherwise.
    std::vector<InterrupcaoDaConsulta *> paradas;
    int terminadas = 0;
    bool parar = false;
    // For statements that ask as they run (SQLite's progress handler): an
    // interruption sent to a connection between its statements is dropped,
    // this is not.
    std::atomic<bool> pararJa{false};
    std::exception_ptr falha;

    explicit ControleDasLeituras(size_t leituras) : paradas(leituras, nullptr) {}

    // The first failure is the run's; the other reads are stopped.
    void falhou(std::exception_ptr e)
    {
        std::lock_guard l(trava);
        if (!falha)
            falha = std::move(e);
        pararTodas();
    }
    // With the lock held.
    void pararTodas()
    {
        parar = true;
        pararJa.store(true, std::memory_order_relaxed);
        for (InterrupcaoDaConsulta *p : paradas)
            if (p)
                p->interromper();
    }
    // A read's whole life on its thread: its failure kept, its end told.
    void ler(const std::function<void()> &leitura)
    {
        try {
            leitura();
        } catch (...) {
            falhou(std::current_exception());
        }
        std::lock_guard l(trava);
        ++terminadas;
        fim.notify_all();
    }
};

// While it lives, `parada` is read `n`'s interruption in `controle`. Not
// published (and the read must not start) when the run is stopping already.
class ParadaPublicada
{
public:
    ParadaPublicada(ControleDasLeituras &controle, size_t n, InterrupcaoDaConsulta &parada)
        : m_controle(controle), m_parada(parada), m_n(n)
    {
        std::lock_guard l(m_controle.trava);
        if (m_controle.parar)
            return;
        m_controle.paradas[n] = &parada;
        m_publicada = true;
    }
    ~ParadaPublicada()
    {
        if (!m_publicada)
            return;
        std::lock_guard l(m_controle.trava);
        m_controle.paradas[m_n] = nullptr;
        m_parada.desligar();
    }
    ParadaPublicada(const ParadaPublicada &) = delete;
    ParadaPublicada &operator=(const ParadaPublicada &) = delete;

    bool publicada() const { return m_publicada; }

private:
    ControleDasLeituras &m_controle;
    InterrupcaoDaConsulta &m_parada;
    size_t m_n;
    bool m_publicada = false;
};

} // namespace vx
