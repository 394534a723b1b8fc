#include "fiscal/nfse/providers/ProvedoresProprios.h"

#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/providers/ISSDSF/ProvedorISSDSF.h"
#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas.h"
#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas203.h"
#include "fiscal/nfse/providers/Siat/ProvedorSiat.h"
#include "fiscal/nfse/providers/ISSCambe/ProvedorISSCambe.h"
#include "fiscal/nfse/providers/ISSLencois/ProvedorISSLencois.h"
#include "fiscal/nfse/providers/ISSMap/ProvedorISSMap.h"
#include "fiscal/nfse/providers/ISSSaoPaulo/ProvedorISSSaoPaulo.h"

namespace vx::nfse {

void RegistrarProvedoresProprios()
{
    TVIVoNFSeProviderAgili::Registrar();
    TVIVoNFSeProviderAspec::Registrar();
    TVIVoNFSeProviderAssessorPublico::Registrar();
    TVIVoNFSeProviderBauhaus::Registrar();
    TVIVoNFSeProviderISSDSF::Registrar();
    TVIVoNFSeProviderISSCampinas::Registrar();
    TVIVoNFSeProviderISSCampinas203::Registrar();
    TVIVoNFSeProviderSiat::Registrar();
    TVIVoNFSeProviderISSCambe::Registrar();
    TVIVoNFSeProviderISSLencois::Registrar();
    TVIVoNFSeProviderISSMap::Registrar();
    TVIVoNFSeProviderISSSaoPaulo::Registrar();
}

} // namespace vx::nfse
