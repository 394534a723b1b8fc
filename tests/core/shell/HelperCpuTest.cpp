#include "core/shell/CpuDoApoio.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <vector>

using namespace vx::shell;

namespace {

std::vector<int> CpusDaThread()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    std::vector<int> lista;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &cpus))
                lista.push_back(c);
    return lista;
}

void FixarEm(const std::vector<int> &lista)
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    for (int c : lista)
        CPU_SET(c, &cpus);
    ASSERT_EQ(sched_setaffinity(0, sizeof cpus, &cpus), 0);
}

enum class Cpu { PrimeiraDoChamador, Desconhecida, ForaDoChamador };

struct Caso
{
    const char *nome;
    int cpusDoChamador; // how many of the process's CPUs the caller may use
    Cpu cpu;            // the CPU the helper keeps off
    bool semEla;        // the helper runs on the caller's CPUs less that one
};

class HelperCpuTest : public ::testing::TestWithParam<Caso>
{
};

// The helper is started from a thread of the test's own whose CPUs the case
// sets, so that the test program's threads keep theirs.
TEST_P(HelperCpuTest, TheHelperRunsOnTheCallersCpusLessItsOwn)
{
    const Caso &caso = GetParam();
    const std::vector<int> doProcesso = CpusDaThread();
    if (int(doProcesso.size()) < caso.cpusDoChamador)
        GTEST_SKIP() << "this machine lets the test use " << doProcesso.size() << " CPUs";
    const std::vector<int> doChamador(doProcesso.begin(), doProcesso.begin() + caso.cpusDoChamador);
    const int cpu = caso.cpu == Cpu::PrimeiraDoChamador ? doChamador.front()
                  : caso.cpu == Cpu::Desconhecida       ? -1
                  : caso.cpusDoChamador < int(doProcesso.size()) ? doProcesso[caso.cpusDoChamador]
                                                                 : CPU_SETSIZE - 1;

    std::vector<int> doApoio;
    bool rodou = false;
    std::thread chamador([&] {
        FixarEm(doChamador);
        std::thread apoio = IniciarForaDaCpu(cpu, [&] {
            doApoio = CpusDaThread();
            rodou = true;
        });
        apoio.join();
    });
    chamador.join();

    ASSERT_TRUE(rodou);
    std::vector<int> esperadas = doChamador;
    if (caso.semEla)
        esperadas.erase(esperadas.begin());
    EXPECT_EQ(doApoio, esperadas);
}

// Started from the thread's current CPU: the helper gets the caller's other
// one.
TEST(HelperCpuCurrentTest, TheHelperKeepsOffTheCpuItsCreatorIsOn)
{
    std::vector<int> doApoio;
    int antes = -1;
    int depois = -2;
    std::thread chamador([&] {
        const std::vector<int> todas = CpusDaThread();
        if (todas.size() < 2)
            return;
        FixarEm({todas[0], todas[1]});
        // The kernel may move the caller between its two CPUs while the
        // helper starts; the case counts only when it stayed where it was.
        for (int vez = 0; vez < 20 && antes != depois; ++vez) {
            antes = sched_getcpu();
            std::thread apoio = IniciarForaDaCpuAtual([&] { doApoio = CpusDaThread(); });
            depois = sched_getcpu();
            apoio.join();
        }
    });
    chamador.join();
    if (antes == -1)
        GTEST_SKIP() << "this machine lets the test use one CPU";
    ASSERT_EQ(antes, depois) << "the caller never stayed on one CPU while the helper started";
    ASSERT_EQ(doApoio.size(), 1u);
    EXPECT_NE(doApoio.front(), antes);
}

const Caso Casos[] = {
    {"KeptOffTheCreatorsCpu", 2, Cpu::PrimeiraDoChamador, true},
    {"KeptOffItAmongMany", 4, Cpu::PrimeiraDoChamador, true},
    {"ALoneCpuIsKept", 1, Cpu::PrimeiraDoChamador, false},
    {"AnUnknownCpuChangesNothing", 2, Cpu::Desconhecida, false},
    {"ACpuNotTheCallersChangesNothing", 2, Cpu::ForaDoChamador, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelperCpuTest, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso> &info) { return std::string(info.param.nome); });

} // namespace
