#pragma once

#include <memory>

namespace vx {

class Session;
class Transaction;

// What one statement asks of PostgreSQL for itself alone: its parallel
// workers, its sort and hash memory, a plan made for its own values
// rather than the one PostgreSQL keeps for any values after a few runs of
// a prepared statement, and no compiling of its expressions to machine
// code (which each parallel worker does again for itself). SQLite has no
// such settings.
struct AjustesDaConsulta
{
    int trabalhadores = -1;         // max_parallel_workers_per_gather; below zero: the server's
    int memoriaEmMb = 0;            // work_mem in megabytes; zero: the server's
    bool planoPelosValores = false; // plan_cache_mode = force_custom_plan
    bool semCompilacao = false;     // jit = off
    // parallel_setup_cost = parallel_tuple_cost = 0: the parallel workers
    // even for a statement whose lines the planner deems cheap to read.
    bool paraleloSemCusto = false;

    bool vazio() const
    {
        return trabalhadores < 0 && memoriaEmMb <= 0 && !planoPelosValores && !semCompilacao && !paraleloSemCusto;
    }
};

// While this lives, on PostgreSQL, the statements of the session run with
// the settings, in a transaction level of their own (a savepoint inside
// the caller's transaction) that ends with this object, and the settings
// with it: they never reach the caller's later statements. The settings
// travel in front of the first statement, in its round trip; with nothing
// run, nothing is sent. The level is undone at its end, so what runs under
// it is reads. On SQLite, and with empty settings, it does nothing.
class AjustesEmVigor
{
public:
    AjustesEmVigor(Session &sessao, const AjustesDaConsulta &ajustes);
    ~AjustesEmVigor();
    AjustesEmVigor(const AjustesEmVigor &) = delete;
    AjustesEmVigor &operator=(const AjustesEmVigor &) = delete;

private:
    std::unique_ptr<Transaction> m_nivel;
};

// Inside the caller's open transaction, on PostgreSQL: its statements are
// planned for their values until it ends, also those kept prepared (the
// setting travels in front of the next statement). For writes over tables
// that grow as they run, such as an import into a new database, where a
// plan kept from the first rows would read the whole table for each line.
// On SQLite it does nothing.
void PlanejarPelosValoresAteOFim(Session &sessao);

} // namespace vx
