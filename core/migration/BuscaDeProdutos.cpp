#include "core/migration/BuscaDeProdutos.h"

#include "core/migration/BuscaPorTrigramas.h"

namespace vx {

QStringList CriarBuscaDeProdutos(const Dialect &dialect)
{
    // The descriptions are stored without accents (the register folds them),
    // so the trigrams of the stored text serve the folded search.
    return CriarBuscaPorTrigramas(dialect, {"t_itens", "cditem", TabelaDaBuscaDeProdutos, "tg_itens_busca",
                                            {QStringLiteral("deitem"), QStringLiteral("mrcitem"),
                                             QStringLiteral("cod_do_fab"), QStringLiteral("barcodeit")}});
}

} // namespace vx
