#pragma once

#include <QList>

#include <functional>

namespace vx {

class Session;

// Reads of one consultation that do not depend on each other (a page, its
// totals, its counts), worked out by a PostgreSQL server at the same time:
// the first on the caller's session and thread, every other on a connection
// and a thread of its own. Each statement's own last steps (a distinct
// count, the grouping of what its parallel workers hand on) run in one
// process whatever the statement looks like; side by side, those of
// different statements overlap.
//
// Read one after the other on the caller's session instead: on SQLite
// (which reads in slices of its own, LeituraEmFatias), and when the caller
// has a transaction open (other connections would not see its writes).
//
// A read for which the server takes no more connections runs on the
// caller's session after the caller's own.
//
// Interrupting the caller's session (InterrupcaoDaConsulta, as a report's
// "Cancelar" does) while its own read runs stops every read; a read that
// fails stops the others, and the first failure is the run's, raised once
// every thread has stopped.
class LeiturasAoMesmoTempo
{
public:
    explicit LeiturasAoMesmoTempo(Session &sessao);

    // Whether the reads get connections of their own.
    bool simultaneas() const { return m_simultaneas; }

    // How many parallel workers each of the reads (one weight each, in
    // their order) should ask for, at most `maximo` each: side by side, the
    // server's workers (max_parallel_workers, within max_worker_processes
    // but the one the replication launcher keeps) shared out by weight, at
    // least one each, what the rounding leaves to the first; one after the
    // other, `maximo` each.
    QList<int> trabalhadores(const QList<int> &pesos, int maximo);

    using Leitura = std::function<void(Session &)>;
    void executar(const Leitura &aqui, const QList<Leitura> &aoLado);

private:
    Session &m_sessao;
    bool m_simultaneas = false;
    int m_doServidor = -1;
};

} // namespace vx
