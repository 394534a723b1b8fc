/*
 * Runs two font readings in turn on one thread. m_passo and m_configurada, both guarded by
 * m_mutex, tell each side how far the other is. The second reading starts only after
 * AplicacaoCriada, and Encerrar cancels it if it has not been released yet.
 */
#include "app/FontesAntecipadas.h"

#include "core/shell/CpuDoApoio.h"

#include <QFontDatabase>

#ifdef VX_COM_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace vx::app {

// m_thread is the last member, so the mutex, signal and flags exist before executar uses them.
FontesAntecipadas::FontesAntecipadas() : m_thread(shell::IniciarForaDaCpuAtual([this] { executar(); })) {}

FontesAntecipadas::~FontesAntecipadas()
{
    Encerrar();
}

void FontesAntecipadas::executar()
{
#ifdef VX_COM_FONTCONFIG
    // The same configuration Qt's first use would load (FcInit keeps the
    // first one made, so Qt's call then finds it).
    FcInit();
#endif
    {
        std::unique_lock trava(m_mutex);
        m_configurada = true;
        m_sinal.notify_all();
        m_sinal.wait(trava, [this] { return m_passo != Passo::Esperando; });
        if (m_passo == Passo::Desistir)
            return;
    }
    (void)QFontDatabase::families();
}

void FontesAntecipadas::AplicacaoCriada()
{
    {
        const std::lock_guard trava(m_mutex);
        // A Desistir already set is not undone.
        if (m_passo == Passo::Esperando)
            m_passo = Passo::Ler;
    }
    m_sinal.notify_all();
}

void FontesAntecipadas::AguardarConfiguracao()
{
    std::unique_lock trava(m_mutex);
    m_sinal.wait(trava, [this] { return m_configurada || m_passo == Passo::Desistir; });
}

void FontesAntecipadas::Encerrar()
{
    {
        const std::lock_guard trava(m_mutex);
        // Once at Ler, the reading runs to its end and the join waits for it.
        if (m_passo == Passo::Esperando)
            m_passo = Passo::Desistir;
    }
    m_sinal.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace vx::app
