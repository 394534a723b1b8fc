#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vx::app {

// Qt reads the system's font configuration (fontconfig's files and caches,
// then the families it lists) the first time any text is measured, which in
// this program is the main window's status bar, before the login. That
// reading waits for nothing the start does, so a thread of its own does it
// while the start builds the rest: fontconfig's part at once (it needs no Qt),
// Qt's list of families once the application object exists. Qt's font
// database serialises every use behind one lock, so the first text measured
// simply waits for it when it is not done yet.
class FontesAntecipadas
{
public:
    FontesAntecipadas();
    // Waits for the thread: before the application object goes.
    ~FontesAntecipadas();
    FontesAntecipadas(const FontesAntecipadas &) = delete;
    FontesAntecipadas &operator=(const FontesAntecipadas &) = delete;

    // The application object exists: Qt's font database may be read.
    void AplicacaoCriada();
    // No more of Qt's part is started; waits for the thread. Called before
    // the application object goes (the destructor calls it too).
    void Encerrar();

private:
    enum class Passo { Esperando, Ler, Desistir };
    void executar();

    std::mutex m_mutex;
    std::condition_variable m_sinal;
    Passo m_passo = Passo::Esperando;
    std::thread m_thread;
};

} // namespace vx::app
