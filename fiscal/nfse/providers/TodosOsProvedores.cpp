#include "fiscal/nfse/providers/TodosOsProvedores.h"

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "fiscal/nfse/providers/ABase/ProvedorABaseAPIPropria.h"
#include "fiscal/nfse/providers/Betha/ProvedorBethaAPIPropria.h"
#include "fiscal/nfse/providers/Citta/ProvedorCittaAPIPropria.h"
#include "fiscal/nfse/providers/Coplan/ProvedorCoplanAPIPropria.h"
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNetAPIPropria.h"
#include "fiscal/nfse/providers/Pronim/ProvedorPronimAPIPropria.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "fiscal/nfse/providers/SilTecnologia/ProvedorSilTecnologiaAPIPropria.h"
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISSAPIPropria.h"
#include "fiscal/nfse/providers/Tiplan/ProvedorTiplanAPIPropria.h"
#include "fiscal/nfse/providers/el/ProvedorELAPIPropria.h"

namespace vx::nfse {

void RegistrarTodosOsProvedores()
{
    RegistrarProvedoresProprios();
    TVIVoNFSeProviderPadraoNacional::Registrar();
    TVIVoNFSeProviderABaseAPIPropria::Registrar();
    TVIVoNFSeProviderCittaAPIPropria::Registrar();
    TVIVoNFSeProviderCoplanAPIPropria::Registrar();
    TVIVoNFSeProviderELAPIPropria::Registrar();
    TVIVoNFSeProviderBethaAPIPropria::Registrar();
    TVIVoNFSeProviderISSNetAPIPropria::Registrar();
    TVIVoNFSeProviderPronimAPIPropria::Registrar();
    TVIVoNFSeProviderSimplISSAPIPropria::Registrar();
    TVIVoNFSeProviderSilTecnologiaAPIPropria::Registrar();
    TVIVoNFSeProviderTiplanAPIPropria::Registrar();
}

} // namespace vx::nfse
