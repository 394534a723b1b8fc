// Every hostile file an import may be handed is refused within 100 ms and
// 64 MB: each case times LoadFromFile of the file (it must throw) and
// reports the peak memory the refusal took above what the process held
// before ("pico_MB", from VmHWM after resetting it through clear_refs).
// A refusal over a limit is reported as an error of its case.
#include "fiscal/dfe/Errors.h"
#include "fiscal/nfe/NotasFiscais.h"

#include "tests/support/HostileXml.h"

#include "bench/support/Executar.h"
#include "bench/support/Memoria.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>

using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

constexpr double kLimiteMs = 100.0;
constexpr double kLimiteMB = 64.0;

QTemporaryDir &pasta()
{
    static QTemporaryDir dir;
    return dir;
}

bool recusa(const QString &arquivo)
{
    TNotasFiscais lista;
    try {
        lista.LoadFromFile(arquivo);
        return false;
    } catch (const vx::dfe::EVIVoException &) {
        return true;
    }
}

void BM_RecusaArquivoHostil(benchmark::State &state, const vx::test::HostileXml *h, const QString &arquivo)
{
    // Free memory the process still holds would be reused unseen: it goes
    // back first, so every page the refusal touches shows in the peak.
    const vx::bench::PicoDeMemoria pico;
    const auto start = std::chrono::steady_clock::now();
    const bool refused = recusa(arquivo);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double mb = pico.mb();
    for (auto _ : state)
        benchmark::DoNotOptimize(recusa(arquivo));
    state.counters["pico_MB"] = mb;
    state.counters["goal_MB"] = kLimiteMB;
    state.counters["primeira_ms"] = ms;
    state.counters["goal_ms"] = kLimiteMs;
    if (!refused)
        state.SkipWithError("arquivo aceito");
    else if (mb > kLimiteMB)
        state.SkipWithError("memória acima de 64 MB");
    // The short run of CI (a debug build on a shared machine) checks the
    // refusal and its memory; the time is judged in the full run.
    else if (ms > kLimiteMs && !vx::bench::Rapido())
        state.SkipWithError("recusa acima de 100 ms");
    (void)h;
}

void registrar()
{
    for (const auto &h : vx::test::hostileXmlFiles()) {
        const QString arquivo = pasta().filePath(QString::fromUtf8(h.nome).replace(u' ', u'-') + u".xml"_s);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(h.bytes) != h.bytes.size())
            qFatal("não foi possível gravar %s", qPrintable(arquivo));
        f.close();
        benchmark::RegisterBenchmark(h.nome, BM_RecusaArquivoHostil, &h, arquivo)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return vx::bench::ExecutarBenchmarks(argc, argv, registrar, {});
}
