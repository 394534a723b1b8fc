#include "core/db/LeiturasAoMesmoTempo.h"

#include "core/db/ControleDasLeituras.h"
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

// One read on a connection of its own; its interruption is published for
// as long as the connection is open. False, with nothing read, when the
// server takes no more connections: the caller then reads it after its own.
bool LerAoLado(const TVendrixDbConnectionInfo &info, size_t n, const LeiturasAoMesmoTempo::Leitura &leitura,
               ControleDasLeituras &controle)
{
    Session sessao(info);
    try {
        sessao.open();
    } catch (const DbError &) {
        return false;
    }
    InterrupcaoDaConsulta parada(sessao);
    const ParadaPublicada publicada(controle, n, parada);
    if (publicada.publicada())
        leitura(sessao);
    return true;
}

} // namespace

LeiturasAoMesmoTempo::LeiturasAoMesmoTempo(Session &sessao) : m_sessao(sessao)
{
    sessao.open();
    m_simultaneas = sessao.dialect().isPostgreSQL() && sessao.transactionDepth() == 0;
}

QList<int> LeiturasAoMesmoTempo::trabalhadores(const QList<int> &pesos, int maximo)
{
    maximo = std::max(1, maximo);
    if (!m_simultaneas)
        return QList<int>(pesos.size(), maximo);
    if (m_doServidor < 0) {
        m_doServidor = 0;
        QSqlQuery q = m_sessao.exec(u"SELECT LEAST(CAST(current_setting('max_parallel_workers') AS INTEGER), "
                                    "CAST(current_setting('max_worker_processes') AS INTEGER) - 1)"_s);
        if (q.next())
            m_doServidor = std::max(0, q.value(0).toInt());
    }
    int soma = 0;
    for (const int p : pesos)
        soma += std::max(1, p);
    QList<int> r;
    int dados = 0;
    for (const int p : pesos) {
        r << std::max(1, m_doServidor * std::max(1, p) / std::max(1, soma));
        dados += r.last();
    }
    if (!r.isEmpty())
        r.first() += std::max(0, m_doServidor - dados);
    for (int &n : r)
        n = std::min(n, maximo);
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
    ControleDasLeituras controle(size_t(aoLado.size()) + 1);
    // Each written by its read's thread alone, read once they are joined.
    std::vector<char> semConexao(size_t(aoLado.size()), false);
    const TVendrixDbConnectionInfo info = m_sessao.info();
    InterrupcaoDaConsulta daSessao(m_sessao);
    controle.paradas[0] = &daSessao;
    {
        std::vector<std::jthread> threads;
        threads.reserve(size_t(aoLado.size()));
        for (qsizetype n = 0; n < aoLado.size(); ++n)
            threads.emplace_back([&, n] {
                controle.ler([&] {
                    if (!LerAoLado(info, size_t(n) + 1, aoLado[n], controle))
                        semConexao[size_t(n)] = true;
                });
            });
        try {
            aqui(m_sessao);
        } catch (...) {
            controle.falhou(std::current_exception());
        }
        // Its own read over, the caller's connection waits for the others
        // in the server, in short sleeps, so that a cancel of the caller's
        // session still reaches a running statement and stops every read.
        // A cancel that reaches a connection between two of its statements
        // stops nothing: while the run is stopping, it is sent again.
        std::unique_lock l(controle.trava);
        while (controle.terminadas < aoLado.size()) {
            if (controle.parar) {
                controle.pararTodas();
                controle.fim.wait_for(l, std::chrono::milliseconds(20));
                continue;
            }
            l.unlock();
            try {
                m_sessao.exec(u"SELECT pg_sleep(0.02)"_s);
            } catch (...) {
                controle.falhou(std::current_exception());
            }
            l.lock();
        }
        controle.paradas[0] = nullptr;
    } // every thread joined
    daSessao.desligar();
    if (controle.falha)
        std::rethrow_exception(controle.falha);
    for (qsizetype n = 0; n < aoLado.size(); ++n)
        if (semConexao[size_t(n)])
            aoLado[n](m_sessao);
}

} // namespace vx
