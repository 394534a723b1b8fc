#pragma once

#include <malloc.h>

#include <cstring>
#include <fstream>
#include <string>

namespace vx::bench {

// A field of /proc/self/status in kB (-1 when missing). /proc files report
// no size, so they are read as streams.
inline long StatusKb(const char *campo)
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind(campo, 0) == 0)
            return std::stol(linha.substr(std::strlen(campo)));
    return -1;
}

// The peak memory of what runs while this lives, above what the process
// held when it began: free memory goes back first and the peak is reset
// (clear_refs), so the seeding of a benchmark's database does not count.
class PicoDeMemoria
{
public:
    PicoDeMemoria()
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_base = StatusKb("VmRSS:");
    }
    double mb() const { return double(StatusKb("VmHWM:") - m_base) / 1024.0; }

private:
    long m_base = 0;
};

} // namespace vx::bench
