#pragma once

#include "core/dm/Servicos.h"

#include <QString>

namespace vx {
class Session;
}

namespace vx::app {

// The schema of the program's database: a new database is created at the
// current version, an existing one is brought forward by the migration on
// the login's first connect.
class EsquemaDoBanco final : public IAtualizadorDoBanco
{
public:
    // Creates every table on an empty database, in one transaction, with
    // the configuration row (key 1) stamped with the program's version.
    static void CriarBancoNovo(Session &session);
    // The embedded database of the connection settings, created when its
    // file is missing or empty. True when it was created now.
    static bool GarantirBancoEmbutido();
    static bool BancoVazio(Session &session);

    void AtualizarBanco(Session &conexao) override;
};

} // namespace vx::app
