#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace vx::test {

// Watches each test of the program: one that runs longer than the limit is
// stuck (a lock wait nobody will end, a modal loop nobody closes), and
// waiting for the runner's own timeout only says that it timed out. The
// watch prints where every thread of the process stands, the test's name
// with it, and ends the program with a failure, so the stuck line is in the
// log of the run that met it.
//
// The limit is VENDRIX_TEST_WATCHDOG seconds (240 when unset; 0 turns the
// watch off); it counts from the start of each test.
class VigiaDoTeste final : public ::testing::EmptyTestEventListener
{
public:
    VigiaDoTeste();
    ~VigiaDoTeste() override;
    VigiaDoTeste(const VigiaDoTeste &) = delete;
    VigiaDoTeste &operator=(const VigiaDoTeste &) = delete;

    // Gives the watch to GoogleTest's listeners (which then own it).
    static void instalar();

    void OnTestStart(const ::testing::TestInfo &teste) override;
    void OnTestEnd(const ::testing::TestInfo &teste) override;

private:
    void vigiar();

    std::chrono::seconds m_limite;
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_fim = false;
    bool m_emTeste = false;
    std::chrono::steady_clock::time_point m_inicio;
    std::string m_teste;
    std::thread m_thread;
};

} // namespace vx::test
