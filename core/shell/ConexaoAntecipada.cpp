#include "core/shell/ConexaoAntecipada.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/CpuDoApoio.h"

#include <QFileInfo>
#include <QThread>

#include <array>
#include <cstdlib>

namespace vx::shell {

namespace {

// glibc gives a thread that allocates a heap of its own and grows it as it
// is used, a page at a time: a system call (mprotect, under the process's
// memory-map lock) for each of the some three hundred pages the schema's
// reading takes. Grown at once here, while the thread waits for the
// application: freed, the room stays the heap's (only its pages are given
// back), so the reading grows it no further. Blocks below the size that
// glibc maps apart, so that they come from this heap.
void AlargarOHeapDaThread()
{
    constexpr std::size_t kBloco = 120 * 1024;
    std::array<void *, 16> blocos{};
    for (void *&b : blocos)
        b = std::malloc(kBloco);
    for (void *b : blocos)
        std::free(b);
}

} // namespace

std::unique_ptr<ConexaoAntecipada> ConexaoAntecipada::Iniciar()
{
    return iniciar(Partida::Imediata);
}

std::unique_ptr<ConexaoAntecipada> ConexaoAntecipada::IniciarAntesDaAplicacao()
{
    return iniciar(Partida::AposAAplicacao);
}

std::unique_ptr<ConexaoAntecipada> ConexaoAntecipada::iniciar(Partida partida)
{
    if (!SemArquivoDeConexao())
        return nullptr;
    // What the data module will load, read as it reads it for SQLite; the
    // loaded settings themselves are left to it.
    const ConfiguracaoDeConexao c = ConfiguracaoSemArquivo();
    if (DriverDoTexto(c.Driver) != tddSQLite || c.Banco.trimmed().isEmpty())
        return nullptr;
    TVendrixDbConnectionInfo info;
    info.Driver = tddSQLite;
    info.DriverID = c.Driver;
    info.Database = c.Banco.trimmed();
    // A database not made yet is made by the start (from the template or in
    // full); opening it here would make an empty file first.
    if (const QFileInfo arquivo(info.Database); !arquivo.isFile() || arquivo.size() == 0)
        return nullptr;
    return std::make_unique<ConexaoAntecipada>(info, partida);
}

ConexaoAntecipada::ConexaoAntecipada(const TVendrixDbConnectionInfo &info, Partida partida)
    : m_passo(partida == Partida::Imediata ? Passo::Abrir : Passo::Esperando)
    // The thread the connection is handed to is asked here, on the thread
    // that makes this object (before the application object, that is the
    // main thread's first word with Qt).
    , m_thread(IniciarForaDaCpuAtual([this, info, destino = QThread::currentThread()] { executar(info, destino); }))
{
}

ConexaoAntecipada::~ConexaoAntecipada()
{
    // Never let go (the start ended before its application was made): the
    // thread ends without opening.
    liberar(Passo::Desistir);
    if (m_thread.joinable())
        m_thread.join();
}

void ConexaoAntecipada::AplicacaoCriada()
{
    liberar(Passo::Abrir);
}

void ConexaoAntecipada::liberar(Passo passo)
{
    {
        const std::lock_guard trava(m_mutex);
        if (m_passo != Passo::Esperando)
            return;
        m_passo = passo;
    }
    m_sinal.notify_all();
}

void ConexaoAntecipada::executar(const TVendrixDbConnectionInfo &info, QThread *destino)
{
    AlargarOHeapDaThread();
    {
        std::unique_lock trava(m_mutex);
        m_sinal.wait(trava, [this] { return m_passo != Passo::Esperando; });
        if (m_passo == Passo::Desistir)
            return;
    }
    abrir(info, destino);
    // Done with the connection: the hand-over need not wait for this
    // thread's own end.
    {
        const std::lock_guard trava(m_mutex);
        m_pronta = true;
    }
    m_sinal.notify_all();
}

void ConexaoAntecipada::abrir(const TVendrixDbConnectionInfo &info, QThread *destino)
{
    // A Qt connection is used on the thread that made it: this one makes and
    // opens it, then hands it to the thread that asked.
    auto sessao = std::make_unique<Session>();
    try {
        ConfiguraFDConnection(info, sessao.get());
        sessao->open();
    } catch (...) {
        // The login opens its own connection and tells the user why it
        // failed; nothing of this one is kept.
        return;
    }
    // The check at connect reads the same things on the main thread when
    // this look finds anything to do; a look that fails is no look.
    try {
        m_conferida = ConferenciaDoEsquema::Ler(*sessao);
    } catch (...) {
        m_conferida.reset();
    }
    sessao->handTo(destino);
    m_aberta = std::move(sessao);
}

bool ConexaoAntecipada::Entregar(Session &sessao)
{
    // Asked for, the application exists.
    liberar(Passo::Abrir);
    std::unique_ptr<Session> aberta;
    {
        std::unique_lock trava(m_mutex);
        m_sinal.wait(trava, [this] { return m_pronta; });
        aberta = std::move(m_aberta);
    }
    return aberta && sessao.adoptConnection(*aberta);
}

} // namespace vx::shell
