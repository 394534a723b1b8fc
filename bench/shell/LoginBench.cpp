// The login's answer time for a code that names no user against one that
// names a user typed with a wrong password, on the embedded database:
//   Login/UsuarioInexistente   a code with no row in t_users;
//   Login/SenhaErrada          the administrator with a wrong password.
// Goal: the first within 20 % of the second, so the answer's time does not
// tell whether a user exists (a Debug build measured 96 and 101 ms). Run the Release build.

#include "core/db/Session.h"
#include "core/entities/TT_USERS.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/Autenticador.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "bench/support/BancosDeBenchmark.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// The brake would make every further try wait; a clock that runs a day per
// reading keeps each try free, so only the check itself is timed.
class RelogioQueCorre final : public Clock
{
public:
    QDateTime now() const override { return m_agora = m_agora.addDays(1); }

private:
    mutable QDateTime m_agora{QDate(2026, 1, 1), QTime(8, 0)};
};

struct Banco
{
    QTemporaryDir pasta;
    std::unique_ptr<Session> session;
    Banco()
    {
        TVendrixDbConnectionInfo info;
        info.Driver = tddSQLite;
        info.DriverID = u"SQLite"_s;
        info.Database = pasta.filePath(u"vendrix.db"_s);
        session = std::make_unique<Session>(info);
        session->open();
        AtualizarEstruturaDoBanco(*session);
        shell::InstalacaoInicial::cheUsu1Vez(*session, u"segredo-da-loja"_s, SystemClock::instance());
    }
};

Banco &banco()
{
    static Banco b;
    return b;
}

struct Tentativas
{
    RelogioQueCorre relogio;
    ControleDeTentativas controle{relogio};
    shell::Autenticador autenticador{*banco().session, controle};

    // True when the code and a wrong password were refused, as they must be.
    bool recusada(const QString &usuario)
    {
        auto u = autenticador.ValidarUsuario(usuario, u"senha-errada"_s);
        benchmark::DoNotOptimize(u);
        return !u;
    }
};

void tentar(benchmark::State &state, const QString &usuario)
{
    Tentativas t;
    for (auto _ : state)
        if (!t.recusada(usuario))
            state.SkipWithError("a wrong password was accepted");
}

// The wall time of the administrator's try with a wrong password, in ms,
// as the rows' time is: the limit of the unknown code, measured right
// after it on the same machine.
double msDaSenhaErrada()
{
    Tentativas t;
    const int vezes = bench::Rapido() ? 1 : 10;
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < vezes; ++i)
        t.recusada(u"ADM"_s);
    return double(relogio.nsecsElapsed()) / 1e6 / vezes;
}

void UsuarioInexistente(benchmark::State &state)
{
    tentar(state, u"NINGUEM"_s);
    // Within 20 % of the wrong password's time, above or below it: either
    // way the difference would tell.
    const double senhaErrada = msDaSenhaErrada();
    state.counters["senha_errada_ms"] = senhaErrada;
    state.counters["goal_min_ms"] = 0.8 * senhaErrada;
    state.counters["goal_max_ms"] = 1.2 * senhaErrada;
}
void SenhaErrada(benchmark::State &state) { tentar(state, u"ADM"_s); }

BENCHMARK(UsuarioInexistente)->Name("Login/UsuarioInexistente")->Unit(benchmark::kMillisecond);
BENCHMARK(SenhaErrada)->Name("Login/SenhaErrada")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, [] {}, [] { banco().session.reset(); });
}
