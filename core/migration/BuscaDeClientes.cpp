/*
 * Describes t_cli to CriarBuscaPorTrigramas and returns the statements unrun; PostgreSQL index
 * names come from table and column, as in ix_t_cli_trgm_decli.
 */
#include "core/migration/BuscaDeClientes.h"

#include "core/migration/BuscaPorTrigramas.h"

namespace vx {

QStringList CriarBuscaDeClientes(const Dialect &dialect)
{
    return CriarBuscaPorTrigramas(dialect, {"t_cli", "cdcli", TabelaDaBuscaDeClientes, "tg_cli_busca",
                                            {QStringLiteral("decli"), QStringLiteral("fantcli"), QStringLiteral("endcli")}});
}

} // namespace vx
