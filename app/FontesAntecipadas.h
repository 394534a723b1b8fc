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
// simply waits for it when it is not done yet. Fontconfig's own part has no
// such lock: a first text measured while the thread still reads it would
// read it all again beside it, so the start waits for that part just before
// its first text (AguardarConfiguracao).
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
    // Returns once fontconfig's part is done (at once when the thread has
    // given up or ended).
    void AguardarConfiguracao();
    // No more of Qt's part is started; waits for the thread. Called before
    // the application object goes (the destructor calls it too).
    void Encerrar();

private:
    enum class Passo { Esperando, Ler, Desistir };
    void executar();

    std::mutex m_mutex;
    std::condition_variable m_sinal;
    Passo m_passo = Passo::Esperando;
    bool m_configurada = false;
    std::thread m_thread;
};

} // namespace vx::app
