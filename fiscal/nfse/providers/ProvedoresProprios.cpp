#include "fiscal/nfse/providers/ProvedoresProprios.h"

#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/Aspec/ProvedorAspec.h"
#include "fiscal/nfse/providers/AssessorPublico/ProvedorAssessorPublico.h"
#include "fiscal/nfse/providers/Bauhaus/ProvedorBauhaus.h"
#include "fiscal/nfse/providers/WebFisco/ProvedorWebFisco.h"
#include "fiscal/nfse/providers/GeisWeb/ProvedorGeisWeb.h"
#include "fiscal/nfse/providers/Governa/ProvedorGoverna.h"
#include "fiscal/nfse/providers/Giap/ProvedorGiap.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller.h"
#include "fiscal/nfse/providers/Ginfes/ProvedorGinfes.h"
#include "fiscal/nfse/providers/NFEletronica/ProvedorNFEletronica.h"
#include "fiscal/nfse/providers/Horus/ProvedorHorus.h"
#include "fiscal/nfse/providers/Kalana/ProvedorKalana.h"
#include "fiscal/nfse/providers/MetropolisWeb/ProvedorMetropolisWeb.h"
#include "fiscal/nfse/providers/ISSSJP/ProvedorISSSJP.h"
#include "fiscal/nfse/providers/ISSIntel/ProvedorISSIntel.h"
#include "fiscal/nfse/providers/ISSSalvador/ProvedorISSSalvador.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/Conam/ProvedorConam.h"
#include "fiscal/nfse/providers/CTA/ProvedorCTA.h"
#include "fiscal/nfse/providers/CTAConsult/ProvedorCTAConsult.h"
#include "fiscal/nfse/providers/eGoverneISS/ProvedoreGoverneISS.h"
#include "fiscal/nfse/providers/eISS/ProvedoreISS.h"
#include "fiscal/nfse/providers/ISSDSF/ProvedorISSDSF.h"
#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas.h"
#include "fiscal/nfse/providers/ISSCampinas/ProvedorISSCampinas203.h"
#include "fiscal/nfse/providers/Siat/ProvedorSiat.h"
#include "fiscal/nfse/providers/ISSCambe/ProvedorISSCambe.h"
#include "fiscal/nfse/providers/ISSLencois/ProvedorISSLencois.h"
#include "fiscal/nfse/providers/ISSMap/ProvedorISSMap.h"
#include "fiscal/nfse/providers/ISSSaoPaulo/ProvedorISSSaoPaulo.h"
#include "fiscal/nfse/providers/Prescon/ProvedorPrescon.h"
#include "fiscal/nfse/providers/SigISS/ProvedorSigISS.h"
#include "fiscal/nfse/providers/SigISSWeb/ProvedorSigISSWeb.h"
#include "fiscal/nfse/providers/Siappa/ProvedorSiappa.h"
#include "fiscal/nfse/providers/Simple/ProvedorSimple.h"
#include "fiscal/nfse/providers/Smart4/ProvedorSmart4.h"
#include "fiscal/nfse/providers/XTRTecnologia/ProvedorXTRTecnologia.h"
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
#include "fiscal/nfse/providers/Fiorilli/ProvedorFiorilli.h"
#include "fiscal/nfse/providers/GestaoISS/ProvedorGestaoISS.h"
#include "fiscal/nfse/providers/ISSPortoVelho/ProvedorISSPortoVelho.h"
#include "fiscal/nfse/providers/Thema/ProvedorThema.h"
#include "fiscal/nfse/providers/Actcon/ProvedorActcon.h"
#include "fiscal/nfse/providers/Adm/ProvedorAdm.h"
#include "fiscal/nfse/providers/AEG/ProvedorAEG.h"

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
    // The rows of the ABRASF families without a class of their own.
    TVIVoNFSeProviderABRASFv1::Registrar();
    TVIVoNFSeProviderABRASFv2::Registrar();
    TVIVoNFSeProviderGinfes::Registrar();
    TVIVoNFSeProviderConam::Registrar();
    TVIVoNFSeProviderCTA200::Registrar();
    TVIVoNFSeProviderCTAConsult::Registrar();
    TVIVoNFSeProvidereGoverneISS::Registrar();
    TVIVoNFSeProvidereISS::Registrar();
    TVIVoNFSeProviderISSDSF::Registrar();
    TVIVoNFSeProviderISSCampinas::Registrar();
    TVIVoNFSeProviderISSCampinas203::Registrar();
    TVIVoNFSeProviderSiat::Registrar();
    TVIVoNFSeProviderISSCambe::Registrar();
    TVIVoNFSeProviderISSLencois::Registrar();
    TVIVoNFSeProviderISSMap::Registrar();
    TVIVoNFSeProviderISSSaoPaulo::Registrar();
    TVIVoNFSeProviderPrescon::Registrar();
    TVIVoNFSeProviderSigISS::Registrar();
    TVIVoNFSeProviderSigISSWeb::Registrar();
    TVIVoNFSeProviderSiappa::Registrar();
    TVIVoNFSeProviderSimple::Registrar();
    TVIVoNFSeProviderSmart4::Registrar();
    TVIVoNFSeProviderXTRTecnologia::Registrar();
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
    TVIVoNFSeProviderNFEletronica::Registrar();
    TVIVoNFSeProviderHorus::Registrar();
    TVIVoNFSeProviderKalana::Registrar();
    TVIVoNFSeProviderMetropolisWeb::Registrar();
    TVIVoNFSeProviderISSSJP::Registrar();
    TVIVoNFSeProviderISSIntel::Registrar();
    TVIVoNFSeProviderISSSalvador::Registrar();
    TVIVoNFSeProviderDBSeller::Registrar();
    TVIVoNFSeProviderCitta203::Registrar();
    TVIVoNFSeProviderCoplan201::Registrar();
    TVIVoNFSeProviderFiorilli200::Registrar();
    TVIVoNFSeProviderGestaoISS202::Registrar();
    TVIVoNFSeProviderISSPortoVelho200::Registrar();
    TVIVoNFSeProviderThema::Registrar();
    TVIVoNFSeProviderActcon201::Registrar();
    TVIVoNFSeProviderActcon202::Registrar();
    TVIVoNFSeProviderAdm201::Registrar();
    TVIVoNFSeProviderAEG202::Registrar();
}

} // namespace vx::nfse
