#include "fiscal/nfse/providers/ProvedoresProprios.h"

#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/providers/WebFisco/ProvedorWebFisco.h"
#include "fiscal/nfse/providers/GeisWeb/ProvedorGeisWeb.h"
#include "fiscal/nfse/providers/Governa/ProvedorGoverna.h"
#include "fiscal/nfse/providers/Giap/ProvedorGiap.h"

namespace vx::nfse {

void RegistrarProvedoresProprios()
{
    TVIVoNFSeProviderAgili::Registrar();
    TVIVoNFSeProviderAspec::Registrar();
    TVIVoNFSeProviderAssessorPublico::Registrar();
    TVIVoNFSeProviderBauhaus::Registrar();
    TVIVoNFSeProviderWebFisco::Registrar();
    TVIVoNFSeProviderFacundo::Registrar();
    TVIVoNFSeProviderFGMaiss::Registrar();
    TVIVoNFSeProviderPriMax::Registrar();
    TVIVoNFSeProviderSam::Registrar();
    TVIVoNFSeProviderGeisWeb::Registrar();
    TVIVoNFSeProviderGoverna::Registrar();
    TVIVoNFSeProviderGiap::Registrar();
    TVIVoNFSeProviderIntertec::Registrar();
}

} // namespace vx::nfse
