#include "fiscal/nfse/providers/ProvedoresProprios.h"

#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/providers/Prescon/ProvedorPrescon.h"
#include "fiscal/nfse/providers/SigISS/ProvedorSigISS.h"
#include "fiscal/nfse/providers/SigISSWeb/ProvedorSigISSWeb.h"
#include "fiscal/nfse/providers/Siappa/ProvedorSiappa.h"
#include "fiscal/nfse/providers/Simple/ProvedorSimple.h"
#include "fiscal/nfse/providers/Smart4/ProvedorSmart4.h"
#include "fiscal/nfse/providers/XTRTecnologia/ProvedorXTRTecnologia.h"

namespace vx::nfse {

void RegistrarProvedoresProprios()
{
    TVIVoNFSeProviderAgili::Registrar();
    TVIVoNFSeProviderAspec::Registrar();
    TVIVoNFSeProviderAssessorPublico::Registrar();
    TVIVoNFSeProviderBauhaus::Registrar();
    TVIVoNFSeProviderPrescon::Registrar();
    TVIVoNFSeProviderSigISS::Registrar();
    TVIVoNFSeProviderSigISSWeb::Registrar();
    TVIVoNFSeProviderSiappa::Registrar();
    TVIVoNFSeProviderSimple::Registrar();
    TVIVoNFSeProviderSmart4::Registrar();
    TVIVoNFSeProviderXTRTecnologia::Registrar();
}

} // namespace vx::nfse
