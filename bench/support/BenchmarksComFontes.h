#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <functional>

namespace vx::bench {

// The main of a benchmark program of printouts, which lay their text out
// with the platform's fonts: a GUI application, offscreen unless told otherwise.
inline int ExecutarBenchmarksComFontes(int argc, char **argv, const std::function<void()> &registrar,
                                       const std::function<void()> &fechar)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrar();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fechar();
    return 0;
}

} // namespace vx::bench
