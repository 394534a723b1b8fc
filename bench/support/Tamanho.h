#pragma once

#include <QtGlobal>

namespace vx::bench {

// True in the short run CI makes of every benchmark (VENDRIX_BENCH_SMOKE=1):
// a tiny shop and a few iterations, to see that the program reaches its end,
// not how fast it gets there.
inline bool Rapido()
{
    return qEnvironmentVariableIntValue("VENDRIX_BENCH_SMOKE") == 1;
}

// The size of a fixture: the variable `variavel` when set (> 0), else the
// tiny `rapido` in the short run, else the full `cheio` the goal is stated for.
inline int Tamanho(const char *variavel, int cheio, int rapido)
{
    const int n = variavel ? qEnvironmentVariableIntValue(variavel) : 0;
    if (n > 0)
        return n;
    return Rapido() ? rapido : cheio;
}

inline int Tamanho(int cheio, int rapido) { return Tamanho(nullptr, cheio, rapido); }

} // namespace vx::bench
