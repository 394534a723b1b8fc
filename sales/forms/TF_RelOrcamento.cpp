#include "sales/forms/TF_RelOrcamento.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_ORC.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/DialogService.h"
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"

namespace vx::sales {

TF_RelOrcamento::TF_RelOrcamento(shell::IContextoDoMenu &contexto) : m_contexto(contexto) {}

void TF_RelOrcamento::ImprimirOrcamento(const TT_ORC &T_ORC)
{
    const impressos::DadosDoOrcamentoDeRepresentante d =
        impressos::LerOrcamentoDeRepresentante(m_contexto.DM().Conexao(), T_ORC.CDORC(), T_ORC.CDEMP());
    m_arquivo = impressos::GravarOrcamentoDeRepresentante(d);
    DialogService::current().openExternally(m_arquivo);
}

} // namespace vx::sales
