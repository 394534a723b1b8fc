/*
 * Gathers the recorded quote, the company's settings and the current time into one data object,
 * then writes the proposal from it.
 */
#include "sales/forms/TF_RelPropostaLivre.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ORC.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/util/Clock.h"
#include "sales/orders/printouts/PropostaLivre.h"

namespace vx::sales {

QString TF_RelPropostaLivre::Gravar(const TT_ORC &T_ORC, int empresaDoLogo)
{
    // The company flag ignores case and outer spaces: " s " counts as yes, empty as no.
    const impressos::DadosDaProposta d = impressos::LerProposta(
        m_contexto.DM().Conexao(), T_ORC.CDORC(), T_ORC.CDEMP(), m_contexto.ConfigAtual().DIASVALORC(),
        m_contexto.EmpresaAtual().IMPMPNOPV().trimmed().toUpper() == u"S", m_contexto.Relogio().now(), empresaDoLogo);
    return impressos::GravarProposta(d);
}

} // namespace vx::sales
