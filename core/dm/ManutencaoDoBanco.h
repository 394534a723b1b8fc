#pragma once

#include <QStringList>

namespace vx {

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

private:
    Session &m_conexao;
};

} // namespace vx
