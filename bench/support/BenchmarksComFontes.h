#pragma once

#include "bench/support/Executar.h"

#include <QGuiApplication>

namespace vx::bench {

// The main of a benchmark program of printouts, which lay their text out
// with the platform's fonts: a GUI application, offscreen unless told otherwise.
inline int ExecutarBenchmarksComFontes(int argc, char **argv, const std::function<void()> &registrar,
                                       const std::function<void()> &fechar)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return ExecutarNaAplicacao<QGuiApplication>(argc, argv, registrar, fechar);
}

} // namespace vx::bench
