/*
 * Reads the quote again from the database by its number and company, so the printout shows what is
 * recorded, not other values held in the object passed in.
 */
#include "sales/forms/TF_RelOrcamento.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_ORC.h"
#include "core/shell/ContextoDoMenu.h"
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"

namespace vx::sales {

QString TF_RelOrcamento::Gravar(const TT_ORC &T_ORC, int /*empresaDoLogo*/)
{
    const impressos::DadosDoOrcamentoDeRepresentante d =
        impressos::LerOrcamentoDeRepresentante(m_contexto.DM().Conexao(), T_ORC.CDORC(), T_ORC.CDEMP());
    return impressos::GravarOrcamentoDeRepresentante(d);
}

} // namespace vx::sales
