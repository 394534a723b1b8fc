#include "core/db/AjustesDaConsulta.h"

#include "core/db/PgDriver.h"
#include "core/db/Session.h"

namespace vx {

AjustesEmVigor::AjustesEmVigor(Session &sessao, const AjustesDaConsulta &ajustes)
{
    if (!sessao.dialect().isPostgreSQL() || ajustes.vazio())
        return;
    m_nivel = std::make_unique<Transaction>(sessao);
    auto *driver = static_cast<PgDriver *>(sessao.database().driver());
    pg::Connection &pg = driver->connection();
    // Whole numbers only go into the text: nothing typed reaches it.
    if (ajustes.trabalhadores >= 0)
        pg.defer("SET LOCAL max_parallel_workers_per_gather = " + QByteArray::number(ajustes.trabalhadores));
    if (ajustes.memoriaEmMb > 0)
        pg.defer("SET LOCAL work_mem = '" + QByteArray::number(ajustes.memoriaEmMb) + "MB'");
    if (ajustes.planoPelosValores)
        pg.defer("SET LOCAL plan_cache_mode = force_custom_plan");
    if (ajustes.semCompilacao)
        pg.defer("SET LOCAL jit = off");
    if (ajustes.paraleloSemCusto) {
        pg.defer("SET LOCAL parallel_setup_cost = 0");
        pg.defer("SET LOCAL parallel_tuple_cost = 0");
    }
}

void PlanejarPelosValoresAteOFim(Session &sessao)
{
    if (!sessao.dialect().isPostgreSQL())
        return;
    static_cast<PgDriver *>(sessao.database().driver())->connection().defer("SET LOCAL plan_cache_mode = force_custom_plan");
}

AjustesEmVigor::~AjustesEmVigor()
{
    if (!m_nivel)
        return;
    try {
        // Undoing the level ends the settings, also inside a caller's
        // transaction, where a release would keep them to its end.
        m_nivel->rollback();
    } catch (...) {
        // A lost connection took the level and its settings with it.
    }
}

} // namespace vx
