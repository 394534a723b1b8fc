#pragma once

#include "bench/support/Executar.h"
#include "core/db/Session.h"
#include "tests/support/BancoDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vx::bench {

// One seeded database per engine for the whole run, opened and seeded the
// first time a benchmark asks for it. `Motor` is the program's engine enum
// (with a `SQLite` value); `Banco` opens with abrir(postgres, schema) and
// holds a `direct` session, as test::BancoDeBenchmark does.
template<typename Motor, typename Banco = test::BancoDeBenchmark>
class BancosPorMotor
{
public:
    BancosPorMotor(QString esquema, std::function<void(Session &)> semear)
        : m_esquema(std::move(esquema)), m_semear(std::move(semear))
    {
    }

    // Null when the engine's server is not there (no test cluster).
    Banco *banco(Motor motor)
    {
        std::unique_ptr<Banco> &slot = m_bancos[motor];
        if (slot)
            return slot.get();
        auto b = std::make_unique<Banco>();
        if (!b->abrir(motor != Motor::SQLite, m_esquema))
            return nullptr;
        m_semear(*b->direct);
        slot = std::move(b);
        return slot.get();
    }
    // Before the application goes: sessions close while Qt's drivers live.
    void fechar() { m_bancos.clear(); }

private:
    QString m_esquema;
    std::function<void(Session &)> m_semear;
    std::map<Motor, std::unique_ptr<Banco>> m_bancos;
};

// True, with the benchmark marked skipped, when its database is not there.
inline bool SemBanco(benchmark::State &state, const void *banco,
                     const char *motivo = "no PostgreSQL server (VENDRIX_TEST_PG_HOST)")
{
    if (banco)
        return false;
    state.SkipWithError(motivo);
    for (auto _ : state) {
    }
    return true;
}

// The loop of a benchmark that writes through the database: on the slow
// link the session goes through the round-trip proxy with `atraso` each way
// and the counter `idasPorPasso` gets the round trips of one step.
template<typename Banco, typename Passo>
void MedirNoBanco(benchmark::State &state, Banco *banco, bool lento, std::chrono::microseconds atraso,
                  const char *idasPorPasso, Passo passo)
{
    if (SemBanco(state, banco))
        return;
    Session &s = lento && banco->proxied ? *banco->proxied : *banco->direct;
    if (banco->proxy) {
        banco->proxy->setDelay(lento ? atraso : std::chrono::microseconds(0));
        banco->proxy->reset();
    }
    int passos = 0;
    for (auto _ : state) {
        passo(s);
        ++passos;
    }
    if (banco->proxy && lento && passos > 0)
        state.counters[idasPorPasso] = double(banco->proxy->roundTrips()) / passos;
}

// The middle of some times; 0 for none.
inline double Mediana(std::vector<double> ms)
{
    if (ms.empty())
        return 0;
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
}

// A sale's goal as a ratio to the same rows written raw on the same shop
// and link, measured right after its own sales: "median_ms" its median,
// "raw_ms" the floor's, "ratio" the one over the other, "goal_ratio" the
// limit (1.2 on SQLite, 1.3 on PostgreSQL) and "goal_ms" that limit in time.
inline void RazaoAoPiso(benchmark::State &state, bool sqlite, const std::vector<double> &vendas, double piso)
{
    const double limite = sqlite ? 1.2 : 1.3;
    const double mediana = Mediana(vendas);
    state.counters["median_ms"] = mediana;
    state.counters["raw_ms"] = piso;
    state.counters["goal_ratio"] = limite;
    state.counters["goal_ms"] = limite * piso;
    if (piso > 0)
        state.counters["ratio"] = mediana / piso;
}

} // namespace vx::bench
