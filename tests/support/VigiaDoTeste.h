#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

// Watches each test of the program: one that runs longer than the limit is
// stuck (a lock wait nobody will end, a modal loop nobody closes), and
// waiting for the runner's own timeout only says that it timed out. The
// watch fails the test by name, says what it was waiting for (EtapaDoTeste)
// and the failures it had met, prints where every thread of the process
// stands and ends the program with a failure, so the stuck line is in the
// log of the run that met it.
//
// The limit is VENDRIX_TEST_WATCHDOG seconds (when unset, half the
// runner's timeout of cmake/Vendrix.cmake: 150; 0 turns the watch off); it
// counts from the start of each test. The report, stacks included, is
// written whole before the runner would kill the program.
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
    void OnTestPartResult(const ::testing::TestPartResult &resultado) override;
    void OnTestEnd(const ::testing::TestInfo &teste) override;

private:
    void vigiar();
    void relatar();

    std::chrono::seconds m_limite;
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    bool m_fim = false;
    bool m_emTeste = false;
    std::chrono::steady_clock::time_point m_inicio;
    std::string m_teste;
    std::vector<std::string> m_falhas; // of the test running, the first few
    std::thread m_thread;
};

// What the test is doing now, for the watch's report of a stuck test: set
// for the object's life, on any thread; nested steps are reported in order.
//
//   const EtapaDoTeste etapa("waiting for the logo's download");
class EtapaDoTeste
{
public:
    explicit EtapaDoTeste(std::string descricao);
    ~EtapaDoTeste();
    EtapaDoTeste(const EtapaDoTeste &) = delete;
    EtapaDoTeste &operator=(const EtapaDoTeste &) = delete;

    // The steps in place now, oldest first.
    static std::vector<std::string> atuais();

private:
    unsigned long long m_id;
};

} // namespace vx::test
