#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <functional>

namespace vx::bench {

// The main of a benchmark program inside an application of type
// `Aplicacao`: `registrar` registers the benchmarks, `fechar` closes the
// databases before the application (and Qt's SQL drivers) goes.
template<typename Aplicacao>
int ExecutarNaAplicacao(int argc, char **argv, const std::function<void()> &registrar,
                        const std::function<void()> &fechar)
{
    Aplicacao app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrar();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fechar();
    return 0;
}

inline int ExecutarBenchmarks(int argc, char **argv, const std::function<void()> &registrar,
                              const std::function<void()> &fechar)
{
    return ExecutarNaAplicacao<QCoreApplication>(argc, argv, registrar, fechar);
}

} // namespace vx::bench
