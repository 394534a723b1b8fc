// A widget made on a worker is reported where it is made, and only then.

#include "core/ui/ThreadDaTela.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QThread>

#include <atomic>
#include <functional>
#include <ostream>

namespace {

std::atomic<int> g_relatos{0};

void contar(const char *) { ++g_relatos; }

void naThread(const std::function<void()> &f)
{
    std::unique_ptr<QThread> t(QThread::create(f));
    t->start();
    t->wait();
}

struct Caso
{
    const char *nome;
    bool noTrabalhador;
    std::function<void()> fazer;
    int relatos;
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

class GuardaDaThreadDaTelaTest : public ::testing::TestWithParam<Caso>
{
};

TEST_P(GuardaDaThreadDaTelaTest, RelataSoOQueSaiDaThreadDaTela)
{
    const Caso &c = GetParam();
    g_relatos = 0;
    {
        const vx::GuardaDaThreadDaTela guarda(&contar);
        if (c.noTrabalhador)
            naThread(c.fazer);
        else
            c.fazer();
    }
    EXPECT_EQ(g_relatos.load(), c.relatos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GuardaDaThreadDaTelaTest,
    ::testing::Values(Caso{"widget_on_the_gui_thread", false, [] { QLabel l; }, 0},
                      Caso{"widget_on_a_worker", true, [] { delete new QLabel; }, 1},
                      Caso{"plain_object_on_a_worker", true, [] { QObject o; }, 0},
                      Caso{"window_asked_for_on_the_gui_thread", false,
                           [] { EXPECT_TRUE(vx::ExigirThreadDaTela("teste")); }, 0},
                      Caso{"window_asked_for_on_a_worker", true,
                           [] { EXPECT_FALSE(vx::ExigirThreadDaTela("teste")); }, 1}),
    [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nome); });

} // namespace
