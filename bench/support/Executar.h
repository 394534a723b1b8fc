#pragma once

#include "bench/support/Tamanho.h"
#include "core/util/OpenSslDoProcesso.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vx::bench {

// The console report, remembering the benchmarks that stopped with an
// error so that the program ends with a failure a script can see. A missing
// PostgreSQL server only counts when the run asks for it
// (VENDRIX_TEST_REQUIRE_PG=1, as scripts/test does).
class RelatorioQueFalha : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (!r.error_occurred)
                continue;
            const bool semServidor = r.error_message.find("no PostgreSQL") != std::string::npos ||
                                     r.error_message.find("VENDRIX_TEST_PG_HOST") != std::string::npos;
            if (!semServidor || qEnvironmentVariableIntValue("VENDRIX_TEST_REQUIRE_PG") == 1)
                m_falhas.push_back(r.benchmark_name() + ": " + r.error_message);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::vector<std::string> &falhas() const { return m_falhas; }

private:
    std::vector<std::string> m_falhas;
};

// Every PostgreSQL connection the program opens (libpq takes PGOPTIONS into
// its start-up message) has its backend end a statement when the program is
// gone, checked every second, and any statement past ten minutes: a run that
// is stopped, or a seed that lost its way, leaves no backend working on for
// a client that has given up. Nothing a benchmark times runs that long.
inline void LimitarAsConsultasNoServidor()
{
    QByteArray opcoes = qgetenv("PGOPTIONS");
    opcoes += " -c client_connection_check_interval=1000 -c statement_timeout=600000";
    qputenv("PGOPTIONS", opcoes.trimmed());
}

// The main of a benchmark program inside an application of type
// `Aplicacao`: `registrar` registers the benchmarks, `fechar` closes the
// databases before the application (and Qt's SQL drivers) goes. In the
// short run every benchmark makes one pass unless the command line says
// otherwise. Returns 1 when a benchmark stopped with an error.
template<typename Aplicacao>
int ExecutarNaAplicacao(int argc, char **argv, const std::function<void()> &registrar,
                        const std::function<void()> &fechar)
{
    // A stand-in's thread or a benchmark's worker may still be ending its
    // TLS state as the program leaves.
    ManterOpenSslAteOFimDoProcesso();
    LimitarAsConsultasNoServidor();
    Aplicacao app(argc, argv);
    std::vector<char *> args(argv, argv + argc);
    static char umaVolta[] = "--benchmark_min_time=0";
    bool temTempo = false;
    for (char *a : args)
        temTempo = temTempo || std::strncmp(a, "--benchmark_min_time", 20) == 0;
    if (Rapido() && !temTempo)
        args.push_back(umaVolta);
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (registrar)
        registrar();
    RelatorioQueFalha relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    if (fechar)
        fechar();
    for (const std::string &f : relatorio.falhas())
        std::fprintf(stderr, "falhou: %s\n", f.c_str());
    return relatorio.falhas().empty() ? 0 : 1;
}

inline int ExecutarBenchmarks(int argc, char **argv, const std::function<void()> &registrar,
                              const std::function<void()> &fechar)
{
    return ExecutarNaAplicacao<QCoreApplication>(argc, argv, registrar, fechar);
}

} // namespace vx::bench
