#include "fiscal/nfse/providers/ProvedoresProprios.h"

#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller.h"
#include "fiscal/nfse/providers/Ginfes/ProvedorGinfes.h"
#include "fiscal/nfse/providers/NFEletronica/ProvedorNFEletronica.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

void RegistrarProvedoresProprios()
{
    TVIVoNFSeProviderAgili::Registrar();
    TVIVoNFSeProviderAspec::Registrar();
    TVIVoNFSeProviderAssessorPublico::Registrar();
    TVIVoNFSeProviderBauhaus::Registrar();
    // The rows of the ABRASF families without a class of their own.
    TVIVoNFSeProviderABRASFv1::Registrar();
    TVIVoNFSeProviderABRASFv2::Registrar();
    TVIVoNFSeProviderGinfes::Registrar();
    TVIVoNFSeProviderNFEletronica::Registrar();
    TVIVoNFSeProviderDBSeller::Registrar();
}

} // namespace vx::nfse
