/*
 * Describes t_cep to CriarBuscaPorTrigramas and returns the statements unrun; on SQLite,
 * tg_cep_busca prefixes three triggers: _ins, _upd and _del.
 */
#include "core/migration/BuscaDeCeps.h"

#include "core/migration/BuscaPorTrigramas.h"

namespace vx {

QStringList CriarBuscaDeCeps(const Dialect &dialect)
{
    return CriarBuscaPorTrigramas(dialect, {"t_cep", "codigo", TabelaDaBuscaDeCeps, "tg_cep_busca",
                                            {QStringLiteral("endereco"), QStringLiteral("bairro"),
                                             QStringLiteral("cidade")}});
}

} // namespace vx
