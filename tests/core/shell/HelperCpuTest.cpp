#include "core/shell/CpuDoApoio.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <functional>
#include <thread>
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

// Runs `corpo` on a thread of the test's own kept to the process's first two
// CPUs, so that the test program's threads keep theirs; returns those two,
// or none where the machine lets the test use one CPU.
std::vector<int> EmDuasCpus(const std::function<void(const std::vector<int> &)> &corpo)
{
    std::vector<int> par;
    std::thread chamador([&] {
        const std::vector<int> todas = CpusDaThread();
        if (todas.size() < 2)
            return;
        par = {todas[0], todas[1]};
        FixarEm(par);
        corpo(par);
    });
    chamador.join();
    return par;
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
    int tentativas = 0;
    int fora = 0;       // tries whose helper kept off the caller's CPU
    bool sozinho = true; // every helper was given one CPU of the caller's two
    const std::vector<int> par = EmDuasCpus([&](const std::vector<int> &dois) {
        // The kernel may move the caller between its two CPUs, and back,
        // between any two of its reads of where it runs, also while the
        // helper starts: on a busy machine a try may then see the helper on
        // the CPU it read. Only a helper never kept off the caller's CPU,
        // over many tries, is the fault.
        for (; tentativas < 50 && fora == 0; ++tentativas) {
            std::vector<int> doApoio;
            const int antes = sched_getcpu();
            std::thread apoio = IniciarForaDaCpuAtual([&] { doApoio = CpusDaThread(); });
            const int depois = sched_getcpu();
            apoio.join();
            sozinho = sozinho && doApoio.size() == 1
                      && std::find(dois.begin(), dois.end(), doApoio.front()) != dois.end();
            if (antes == depois && doApoio.size() == 1 && doApoio.front() != antes)
                ++fora;
        }
    });
    if (par.empty())
        GTEST_SKIP() << "this machine lets the test use one CPU";
    EXPECT_TRUE(sozinho) << "a helper was not given the one CPU of the caller's two it was not on";
    EXPECT_GT(fora, 0) << "in " << tentativas << " tries no helper kept off the caller's CPU";
}

// A helper that ends before its creator has moved it leaves the creator's
// CPUs as they were: the move is not taken for the creator's own. Bodies that
// end at once, many times over, give the helper every chance to end first.
TEST(HelperCpuCurrentTest, AHelperThatEndsAtOnceLeavesItsCreatorsCpus)
{
    std::vector<int> depois;
    int vez = 0;
    const std::vector<int> par = EmDuasCpus([&](const std::vector<int> &dois) {
        for (; vez < 2000; ++vez) {
            IniciarForaDaCpu(dois[vez % 2], [] {}).join();
            depois = CpusDaThread();
            if (depois != dois)
                break;
        }
    });
    if (par.empty())
        GTEST_SKIP() << "this machine lets the test use one CPU";
    EXPECT_EQ(depois, par) << "the creator's CPUs changed at the helper " << vez + 1;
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
