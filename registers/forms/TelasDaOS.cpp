/*
 * Registers the service-order screens by handing each widget type to the shared `registrar`
 * template together with a name. The text repeats the class name exactly, and since it is a plain
 * string the compiler cannot check it against the type: renaming a class leaves the old name
 * registered until the string is changed too. A new screen needs its header above and a line here.
 */
#include "registers/forms/TelasDaOS.h"

#include "core/shell/RegistroDeTelas.h"
#include "registers/forms/CadastrosDaOS.h"
#include "registers/forms/DistribuicaoDaOS.h"
#include "registers/forms/MarcasDaOS.h"
#include "registers/forms/ReclamacaoDaOS.h"
#include "registers/forms/RegistroDasTelas.h"
#include "registers/forms/RotaEConsultaDaOS.h"
#include "registers/forms/Tf_ordemServico.h"

namespace vx::registers {

void setupServiceOrderScreens(shell::RegistroDeTelas &registry)
{
    registrar<Tf_ordemServico>(registry, "Tf_ordemServico");
    registrar<Tf_status>(registry, "Tf_status");
    registrar<Tf_servico>(registry, "Tf_servico");
    registrar<Tf_tecnico>(registry, "Tf_tecnico");
    registrar<Tf_distribuicaoServico>(registry, "Tf_distribuicaoServico");
    registrar<Tf_finalizarOrdemServico>(registry, "Tf_finalizarOrdemServico");
    registrar<Tf_marca>(registry, "Tf_marca");
    registrar<Tf_modelo>(registry, "Tf_modelo");
    registrar<Tf_CheckListAcessorio>(registry, "Tf_CheckListAcessorio");
    registrar<TF_RotaTecnica>(registry, "TF_RotaTecnica");
    registrar<Tf_reclamacaoCliente>(registry, "Tf_reclamacaoCliente");
    registrar<TF_ConsOrdemServ>(registry, "TF_ConsOrdemServ");
}

} // namespace vx::registers
