#include "fiscal/nfse/providers/ProvedoresProprios.h"

#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/providers/Ginfes/ProvedorGinfes.h"
#include "fiscal/nfse/providers/NFEletronica/ProvedorNFEletronica.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/Centi/ProvedorCenti.h"
#include "fiscal/nfse/providers/DeISS/ProvedorDeISS.h"
#include "fiscal/nfse/providers/Elmar/ProvedorElmar.h"
#include "fiscal/nfse/providers/DataSmart/ProvedorDataSmart.h"
#include "fiscal/nfse/providers/EloTech/ProvedorEloTech.h"
#include "fiscal/nfse/providers/Digifred/ProvedorDigifred.h"
#include "fiscal/nfse/providers/Desenvolve/ProvedorDesenvolve.h"
#include "fiscal/nfse/providers/eReceita/ProvedoreReceita.h"
#include "fiscal/nfse/providers/Etherium/ProvedorEtherium.h"
#include "fiscal/nfse/providers/DSF/ProvedorDSF.h"
#include "fiscal/nfse/providers/fintelISS/ProvedorfintelISS.h"
#include "fiscal/nfse/providers/Citta/ProvedorCitta.h"
#include "fiscal/nfse/providers/Coplan/ProvedorCoplan.h"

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
    TVIVoNFSeProviderCenti202::Registrar();
    TVIVoNFSeProviderDeISS203::Registrar();
    TVIVoNFSeProviderElmar202::Registrar();
    TVIVoNFSeProviderDataSmart202::Registrar();
    TVIVoNFSeProviderEloTech203::Registrar();
    TVIVoNFSeProviderDigifred200::Registrar();
    TVIVoNFSeProviderDesenvolve203::Registrar();
    TVIVoNFSeProvidereReceita202::Registrar();
    TVIVoNFSeProviderEtherium203::Registrar();
    TVIVoNFSeProviderEtherium204::Registrar();
    TVIVoNFSeProviderDSF200::Registrar();
    TVIVoNFSeProviderDSF203::Registrar();
    TVIVoNFSeProviderfintelISS200::Registrar();
    TVIVoNFSeProviderfintelISS202::Registrar();
    TVIVoNFSeProviderfintelISS204::Registrar();
    TVIVoNFSeProviderCitta203::Registrar();
    TVIVoNFSeProviderCoplan201::Registrar();
}

} // namespace vx::nfse
