// The program's start, from its launch to its first idle dialog, on Qt's
// offscreen platform, each start beside a bare Qt program (a main window and
// a dialog of two fields) started right after it in the same iteration:
//   Startup/first    a fresh home: the embedded database is created and the
//                    administrator's password is asked;
//   Startup/second   the same home once the shop exists: the login.
// Goal, as ratios to the bare program in the same run (the machine's load
// moves both alike): the second start ≤ 1.5×, the first ≤ 3×. Run the
// Release build.
#include "bench/support/Executar.h"
#include "bench/support/Tamanho.h"
#include "core/db/Session.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/util/Clock.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

struct Inicio
{
    double ms = 0;
    QString dialogo; // the class of the first dialog shown; empty when none
    QString erro;
};

// Starts `programa` on the home and waits for it to end at its first idle
// dialog.
Inicio iniciar(const QString &programa, const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    if (!home.isEmpty()) {
        env.insert(u"VENDRIX_HOME"_s, home);
        env.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    }
    p.setProcessEnvironment(env);
    Inicio r;
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa, {});
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.erro = u"não chegou a um diálogo em 60 s"_s;
        return r;
    }
    r.ms = double(relogio.nsecsElapsed()) / 1e6;
    r.dialogo = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || r.dialogo.isEmpty())
        r.erro = u"terminou sem diálogo: "_s + QString::fromLocal8Bit(p.readAllStandardError()).right(400);
    return r;
}

// VENDRIX_STARTUP_PROGRAM names another build's program (with its
// share/vendrix beside its folder), to time two builds alternately.
const QString Programa = qEnvironmentVariableIsEmpty("VENDRIX_STARTUP_PROGRAM")
    ? QStringLiteral(VX_STARTUP_VENDRIX)
    : qEnvironmentVariable("VENDRIX_STARTUP_PROGRAM");
const QString Simples = QStringLiteral(VX_STARTUP_BARE);

// Times `programa` in each iteration (the home made by `home`, outside the
// time) and the bare program right after it; the ratio is of their sums.
template<typename Home>
void medir(benchmark::State &state, const char *dialogoEsperado, double meta, Home &&home)
{
    double somaDoPrograma = 0;
    double somaSimples = 0;
    for (auto _ : state) {
        const std::shared_ptr<QTemporaryDir> pasta = home();
        if (!pasta) {
            state.SkipWithError("could not make the program's home");
            return;
        }
        const Inicio a = iniciar(Programa, pasta->path());
        if (!a.erro.isEmpty() || a.dialogo != QLatin1String(dialogoEsperado)) {
            state.SkipWithError(("the program stopped at " + a.dialogo + u' ' + a.erro).toUtf8().constData());
            return;
        }
        const Inicio b = iniciar(Simples, {});
        if (!b.erro.isEmpty()) {
            state.SkipWithError(b.erro.toUtf8().constData());
            return;
        }
        state.SetIterationTime(a.ms / 1000);
        somaDoPrograma += a.ms;
        somaSimples += b.ms;
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = somaSimples / n;
    state.counters["ratio"] = somaDoPrograma / somaSimples;
    state.counters["goal_ratio"] = meta;
    state.counters["goal_ms"] = meta * somaSimples / n;
}

void PrimeiroInicio(benchmark::State &state)
{
    medir(state, "vx::app::TDefinirSenhaAdm", 3.0, [] {
        auto pasta = std::make_shared<QTemporaryDir>();
        return pasta->isValid() ? pasta : nullptr;
    });
}

// A home whose shop exists: created by a first start, the administrator
// written as the first start's dialog writes it.
std::shared_ptr<QTemporaryDir> lojaPronta()
{
    auto pasta = std::make_shared<QTemporaryDir>();
    if (!pasta->isValid())
        return nullptr;
    if (!iniciar(Programa, pasta->path()).erro.isEmpty())
        return nullptr;
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = u"SQLite"_s;
    info.Database = pasta->filePath(u"vendrix.db"_s);
    Session session(info);
    session.open();
    shell::InstalacaoInicial::cheUsu1Vez(session, u"segredo-da-loja"_s, SystemClock::instance());
    // VENDRIX_STARTUP_KEEP_HOME keeps the shop's home and prints where it is,
    // so that a profiler can start the program on it by hand.
    if (!qEnvironmentVariableIsEmpty("VENDRIX_STARTUP_KEEP_HOME")) {
        pasta->setAutoRemove(false);
        std::fprintf(stderr, "home: %s\n", qPrintable(pasta->path()));
    }
    return pasta;
}

void SegundoInicio(benchmark::State &state)
{
    std::shared_ptr<QTemporaryDir> loja = lojaPronta();
    if (!loja) {
        state.SkipWithError("could not make the shop's home");
        return;
    }
    medir(state, "vx::app::TPasswordDlg", 1.5, [&] { return loja; });
}

void registrar()
{
    const int vezes = bench::Tamanho("VENDRIX_BENCH_STARTS", 10, 1);
    benchmark::RegisterBenchmark("Startup/second", SegundoInicio)
        ->Iterations(vezes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/first", PrimeiroInicio)
        ->Iterations(vezes)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::ExecutarBenchmarks(argc, argv, registrar, [] {});
}
