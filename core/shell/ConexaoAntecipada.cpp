#include "core/shell/ConexaoAntecipada.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/CpuDoApoio.h"

#include <QFileInfo>
#include <QThread>

namespace vx::shell {

std::unique_ptr<ConexaoAntecipada> ConexaoAntecipada::Iniciar()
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
    return std::make_unique<ConexaoAntecipada>(info);
}

ConexaoAntecipada::ConexaoAntecipada(const TVendrixDbConnectionInfo &info)
    : m_thread(IniciarForaDaCpuAtual([this, info, destino = QThread::currentThread()] { abrir(info, destino); }))
{
}

ConexaoAntecipada::~ConexaoAntecipada()
{
    if (m_thread.joinable())
        m_thread.join();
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
    if (m_thread.joinable())
        m_thread.join();
    const std::unique_ptr<Session> aberta = std::move(m_aberta);
    return aberta && sessao.adoptConnection(*aberta);
}

} // namespace vx::shell
