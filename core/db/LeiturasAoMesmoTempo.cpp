#include "core/db/LeiturasAoMesmoTempo.h"

#include "core/db/InterrupcaoDaConsulta.h"
#include "core/db/Session.h"

#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx {

namespace {

// What the reads' threads and the caller's share.
struct Controle
{
    std::mutex trava;
    std::condition_variable fim;
    // The reads' interruptions, the caller's first; null while a read's
    // connection is not open yet or once it is closed.
    std::vector<InterrupcaoDaConsulta *> paradas;
    int terminadas = 0;
    bool parar = false;
    std::exception_ptr falha;

    // The first failure is the run's; the other reads are stopped.
    void falhou(std::exception_ptr e)
    {
        std::lock_guard l(trava);
        if (!falha)
            falha = std::move(e);
        pararTodas();
    }
    // With the lock held. A cancel that reaches a connection between two
    // of its statements stops nothing: the caller sends it again while it
    // waits (below).
    void pararTodas()
    {
        parar = true;
        for (InterrupcaoDaConsulta *p : paradas)
            if (p)
                p->interromper();
    }
};

// One read on a connection of its own; its interruption is published for
// as long as the connection is open.
void LerAoLado(const TVendrixDbConnectionInfo &info, size_t n, const LeiturasAoMesmoTempo::Leitura &leitura,
               Controle &controle)
{
    Session sessao(info);
    sessao.open();
    InterrupcaoDaConsulta parada(sessao);
    {
        std::lock_guard l(controle.trava);
        if (controle.parar)
            return;
        controle.paradas[n] = &parada;
    }
    struct Desligar
    {
        Controle &c;
        InterrupcaoDaConsulta &p;
        size_t n;
        ~Desligar()
        {
            std::lock_guard l(c.trava);
            c.paradas[n] = nullptr;
            p.desligar();
        }
    } desligar{controle, parada, n};
    leitura(sessao);
}

} // namespace

LeiturasAoMesmoTempo::LeiturasAoMesmoTempo(Session &sessao) : m_sessao(sessao)
{
    sessao.open();
    m_simultaneas = sessao.dialect().isPostgreSQL() && sessao.transactionDepth() == 0;
}

QList<int> LeiturasAoMesmoTempo::trabalhadores(int leituras, int maximo)
{
    leituras = std::max(1, leituras);
    maximo = std::max(1, maximo);
    if (!m_simultaneas)
        return QList<int>(leituras, maximo);
    if (m_doServidor < 0) {
        m_doServidor = 0;
        QSqlQuery q = m_sessao.exec(u"SELECT LEAST(CAST(current_setting('max_parallel_workers') AS INTEGER), "
                                    "CAST(current_setting('max_worker_processes') AS INTEGER) - 1)"_s);
        if (q.next())
            m_doServidor = std::max(0, q.value(0).toInt());
    }
    const int parte = std::clamp(m_doServidor / leituras, 1, maximo);
    QList<int> r(leituras, parte);
    r.last() = std::clamp(m_doServidor - parte * (leituras - 1), 1, maximo);
    return r;
}

void LeiturasAoMesmoTempo::executar(const Leitura &aqui, const QList<Leitura> &aoLado)
{
    if (!m_simultaneas || aoLado.isEmpty()) {
        aqui(m_sessao);
        for (const Leitura &l : aoLado)
            l(m_sessao);
        return;
    }
    Controle controle;
    controle.paradas.assign(size_t(aoLado.size()) + 1, nullptr);
    const TVendrixDbConnectionInfo info = m_sessao.info();
    InterrupcaoDaConsulta daSessao(m_sessao);
    controle.paradas[0] = &daSessao;
    {
        std::vector<std::jthread> threads;
        threads.reserve(size_t(aoLado.size()));
        for (qsizetype n = 0; n < aoLado.size(); ++n)
            threads.emplace_back([&, n] {
                try {
                    LerAoLado(info, size_t(n) + 1, aoLado[n], controle);
                } catch (...) {
                    controle.falhou(std::current_exception());
                }
                std::lock_guard l(controle.trava);
                ++controle.terminadas;
                controle.fim.notify_all();
            });
        try {
            aqui(m_sessao);
        } catch (...) {
            controle.falhou(std::current_exception());
        }
        std::unique_lock l(controle.trava);
        // The caller's own read is over: a cancel of its session can no
        // longer stop the others through it.
        controle.paradas[0] = nullptr;
        while (controle.terminadas < aoLado.size())
            if (controle.fim.wait_for(l, std::chrono::milliseconds(20)) == std::cv_status::timeout && controle.parar)
                controle.pararTodas();
    } // every thread joined
    daSessao.desligar();
    if (controle.falha)
        std::rethrow_exception(controle.falha);
}

} // namespace vx
