#pragma once

#include <QStringList>

namespace vx {

class Dialect;
class Session;

// The database maintenance of the main menu, as far as the engine allows:
// SQLite checks the file (integrity_check), then VACUUM and ANALYZE;
// PostgreSQL runs VACUUM (ANALYZE). Nothing runs inside a transaction.
class TManutencaoDoBanco
{
public:
    explicit TManutencaoDoBanco(Session &conexao) : m_conexao(conexao) {}
    // Raises vx::Error naming the step that failed; returns the steps run.
    QStringList Executar();

    // The question asked before the run: what it does on this engine.
    static QString Pergunta(const Dialect &dialeto);
    // Raises vx::Error while `conexao` is inside a transaction.
    static void ConferirSemGravacao(Session &conexao);

private:
    Session &m_conexao;
};

} // namespace vx
