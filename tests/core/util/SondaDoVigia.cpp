// A test program whose one test never ends: the watch's own test runs it
// with a limit of a second and reads what the watch printed of it.
#include "tests/support/VigiaDoTeste.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

[[gnu::noinline]] void esperarParaSempre()
{
    std::mutex m;
    std::condition_variable nunca;
    std::unique_lock trava(m);
    nunca.wait(trava, [] { return false; });
}

} // namespace

TEST(SondaDoVigia, NuncaTermina)
{
    ADD_FAILURE() << "uma falha antes de parar";
    const vx::test::EtapaDoTeste etapa("esperando o que nunca vem");
    esperarParaSempre();
}
