/*
 * Fills the provider factory: a single function runs the static Registrar of one provider class
 * after another and does nothing else. A provider takes part through two entries, the include that
 * declares its class and the call that registers it, and the two lists have to be kept in step by
 * hand. No class is called twice. The function keeps no state and returns nothing, so its caller
 * cannot learn from it which classes were registered.
 */
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "fiscal/nfse/providers/ipm/ProvedorIPM.h"
#include "fiscal/nfse/providers/ipm/ProvedorIPM204.h"
#include "fiscal/nfse/providers/infisc/ProvedorInfisc.h"
#include "fiscal/nfse/providers/infisc/ProvedorInfiscABRASF.h"
#include "fiscal/nfse/providers/infisc/ProvedorInfiscAPIPropria.h"

#include "fiscal/nfse/providers/Agili/ProvedorAgili.h"
#include "fiscal/nfse/providers/el/ProvedorEL.h"
#include "fiscal/nfse/providers/smarapd/ProvedorSmarAPD.h"
#include "fiscal/nfse/providers/smarapd/ProvedorSmarAPD204.h"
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
#include "fiscal/nfse/providers/NFSeBrasil/ProvedorNFSeBrasil.h"
#include "fiscal/nfse/providers/ISSRecife/ProvedorISSRecife.h"
#include "fiscal/nfse/providers/ISSRio/ProvedorISSRio.h"
#include "fiscal/nfse/providers/Publica/ProvedorPublica.h"
#include "fiscal/nfse/providers/DBSeller/ProvedorDBSeller204.h"
#include "fiscal/nfse/providers/BHISS/ProvedorBHISS.h"
#include "fiscal/nfse/providers/CIGA/ProvedorCIGA.h"
#include "fiscal/nfse/providers/FISSLex/ProvedorFISSLex.h"
#include "fiscal/nfse/providers/ISSFortaleza/ProvedorISSFortaleza.h"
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
#include "fiscal/nfse/providers/DSF/ProvedorDSF100.h"
#include "fiscal/nfse/providers/fintelISS/ProvedorfintelISS.h"
#include "fiscal/nfse/providers/Citta/ProvedorCitta.h"
#include "fiscal/nfse/providers/Coplan/ProvedorCoplan.h"
#include "fiscal/nfse/providers/Equiplano/ProvedorEquiplano.h"
#include "fiscal/nfse/providers/SoftPlan/ProvedorSoftPlan.h"
#include "fiscal/nfse/providers/ISSBarueri/ProvedorISSBarueri.h"
#include "fiscal/nfse/providers/Giap/ProvedorGiap101.h"
#include "fiscal/nfse/providers/Fiorilli/ProvedorFiorilli.h"
#include "fiscal/nfse/providers/GestaoISS/ProvedorGestaoISS.h"
#include "fiscal/nfse/providers/ISSPortoVelho/ProvedorISSPortoVelho.h"
#include "fiscal/nfse/providers/PRODAUB/ProvedorPRODAUB.h"
#include "fiscal/nfse/providers/SH3/ProvedorSH3.h"
#include "fiscal/nfse/providers/SafeWeb/ProvedorSafeWeb.h"
#include "fiscal/nfse/providers/NotaInteligente/ProvedorNotaInteligente.h"
#include "fiscal/nfse/providers/Libre/ProvedorLibre.h"
#include "fiscal/nfse/providers/Saatri/ProvedorSaatri.h"
#include "fiscal/nfse/providers/MegaSoft/ProvedorMegaSoft.h"
#include "fiscal/nfse/providers/PublicSoft/ProvedorPublicSoft.h"
#include "fiscal/nfse/providers/ModernizacaoPublica/ProvedorModernizacaoPublica.h"
#include "fiscal/nfse/providers/SiapNet/ProvedorSiapNet.h"
#include "fiscal/nfse/providers/RLZ/ProvedorRLZ.h"
#include "fiscal/nfse/providers/RLZ/ProvedorRLZ100.h"
#include "fiscal/nfse/providers/RLZ/ProvedorRLZAPIPropria.h"
#include "fiscal/nfse/providers/SigCorp/ProvedorSigCorp.h"
#include "fiscal/nfse/providers/VersaTecnologia/ProvedorVersaTecnologia.h"
#include "fiscal/nfse/providers/ISSDigital/ProvedorISSDigital.h"
#include "fiscal/nfse/providers/iiBrasil/ProvedoriiBrasil.h"
#include "fiscal/nfse/providers/ISSGoiania/ProvedorISSGoiania.h"
#include "fiscal/nfse/providers/Sintese/ProvedorSintese.h"
#include "fiscal/nfse/providers/SiapSistemas/ProvedorSiapSistemas.h"
#include "fiscal/nfse/providers/SysISS/ProvedorSysISS.h"
#include "fiscal/nfse/providers/Sistemas4R/ProvedorSistemas4R.h"
#include "fiscal/nfse/providers/TcheInfo/ProvedorTcheInfo.h"
#include "fiscal/nfse/providers/Tributus/ProvedorTributus.h"
#include "fiscal/nfse/providers/SSInformatica/ProvedorSSInformatica.h"
#include "fiscal/nfse/providers/SisPMJP/ProvedorSisPMJP.h"
#include "fiscal/nfse/providers/SystemPro/ProvedorSystemPro.h"
#include "fiscal/nfse/providers/Sigep/ProvedorSigep.h"
#include "fiscal/nfse/providers/Virtual/ProvedorVirtual.h"
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS.h"
#include "fiscal/nfse/providers/SimplISS/ProvedorSimplISS203.h"
#include "fiscal/nfse/providers/Tiplan/ProvedorTiplan203.h"
#include "fiscal/nfse/providers/Pronim/ProvedorPronim202.h"
#include "fiscal/nfse/providers/SilTecnologia/ProvedorSilTecnologia203.h"
#include "fiscal/nfse/providers/Sudoeste/ProvedorSudoeste.h"
#include "fiscal/nfse/providers/Thema/ProvedorThema.h"
#include "fiscal/nfse/providers/Actcon/ProvedorActcon.h"
#include "fiscal/nfse/providers/Adm/ProvedorAdm.h"
#include "fiscal/nfse/providers/AEG/ProvedorAEG.h"
#include "fiscal/nfse/providers/Betha/ProvedorBetha.h"
#include "fiscal/nfse/providers/Abaco/ProvedorAbaco.h"
#include "fiscal/nfse/providers/WebISS/ProvedorWebISS.h"
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNet.h"
#include "fiscal/nfse/providers/ISSNet/ProvedorISSNet204.h"
#include "fiscal/nfse/providers/ABase/ProvedorABase201.h"
#include "fiscal/nfse/providers/Asten/ProvedorAsten.h"
#include "fiscal/nfse/providers/Tinus/ProvedorTinus.h"
#include "fiscal/nfse/providers/Giss/ProvedorGiss.h"
#include "fiscal/nfse/providers/Tecnos/ProvedorTecnos.h"

namespace vx::nfse {

// Each call names its class outright, so the linker has to bring in the object file that defines
// it, even out of a static library; registration by global objects inside those files would not
// ensure that. It also means registration happens when this function is called, not during static
// initialization. A call that is left out goes unnoticed by the build: the code still compiles and
// links, and the class is simply absent from the factory.
void RegistrarProvedoresProprios()
{
    // No outcome is checked between the calls. They run in the order written, so an exception
    // leaving one Registrar would end the function there and the classes listed after it would
    // stay unregistered.
    TVIVoNFSeProviderAgili::Registrar();
    TVIVoNFSeProviderAspec::Registrar();
    TVIVoNFSeProviderAssessorPublico::Registrar();
    TVIVoNFSeProviderBauhaus::Registrar();
    TVIVoNFSeProviderWebFisco::Registrar();
    // These four classes have no include under their own names; they reach this file through one
    // of the other provider headers. Before removing an include that seems to serve a single
    // class, check that it does not also declare one of these.
    TVIVoNFSeProviderFacundo::Registrar();
    TVIVoNFSeProviderFGMaiss::Registrar();
    TVIVoNFSeProviderPriMax::Registrar();
    TVIVoNFSeProviderSam::Registrar();
    TVIVoNFSeProviderGeisWeb::Registrar();
    TVIVoNFSeProviderGoverna::Registrar();
    // Giap101 is a separate class with its own header and its own call further down the list;
    // dropping or changing one of the two calls leaves the other as it is.
    TVIVoNFSeProviderGiap::Registrar();
    // Like the four names above, this one has no include of its own and depends on a header named
    // after another provider.
    TVIVoNFSeProviderIntertec::Registrar();
    // The rows of the ABRASF families without a class of their own.
    TVIVoNFSeProviderABRASFv1::Registrar();
    // This class is also a base: PublicSoft203, for one, is built on it and defines its own
    // Registrar. Static members are inherited, so a derived class that forgot to define one would
    // still compile in this list, and its line would run the base's Registrar a second time
    // instead of registering the derived class.
    TVIVoNFSeProviderABRASFv2::Registrar();
    TVIVoNFSeProviderGinfes::Registrar();
    TVIVoNFSeProviderConam::Registrar();
    // The header is ProvedorCTA.h while the class carries a number. Several headers here leave out
    // the number their classes have, so search by class name rather than by file name. CTAConsult
    // on the next line is a different class with a header of its own.
    TVIVoNFSeProviderCTA200::Registrar();
    TVIVoNFSeProviderCTAConsult::Registrar();
    // In this name and the next a lower-case letter follows "Provider" directly, and the header
    // names do the same. C++ identifiers distinguish case, and so do include paths on a
    // case-sensitive file system, so both have to be copied exactly as they stand.
    TVIVoNFSeProvidereGoverneISS::Registrar();
    TVIVoNFSeProvidereISS::Registrar();
    // Not to be confused with the DSF classes further down: this one comes from the ISSDSF
    // directory, those from the DSF directory, and each has its own call.
    TVIVoNFSeProviderISSDSF::Registrar();
    // ISSCampinas and ISSCampinas203 are two classes from two headers in the same directory, so
    // each needs both its include and its call.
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
    // One include, ProvedorEtherium.h, serves both Etherium classes. Dropping one of them means
    // removing its call only, since the other still needs the header.
    TVIVoNFSeProviderEtherium203::Registrar();
    TVIVoNFSeProviderEtherium204::Registrar();
    // Three classes share the DSF directory, two with a number and one without, and two headers
    // are included for them, ProvedorDSF.h and ProvedorDSF100.h. The name without a number is a
    // class in its own right, not a shorthand for the other two.
    TVIVoNFSeProviderDSF200::Registrar();
    TVIVoNFSeProviderDSF203::Registrar();
    TVIVoNFSeProviderDSF::Registrar();
    // Three classes again stand behind a single include, ProvedorfintelISS.h; a further one
    // declared there would need only a new call here.
    TVIVoNFSeProviderfintelISS200::Registrar();
    TVIVoNFSeProviderfintelISS202::Registrar();
    TVIVoNFSeProviderfintelISS204::Registrar();
    TVIVoNFSeProviderFiorilli200::Registrar();
    TVIVoNFSeProviderGestaoISS202::Registrar();
    TVIVoNFSeProviderISSPortoVelho200::Registrar();
    // DBSeller204, a few lines down, is registered apart from this class and has its own header in
    // the same directory.
    TVIVoNFSeProviderDBSeller::Registrar();
    TVIVoNFSeProviderNFSeBrasil::Registrar();
    TVIVoNFSeProviderISSRecife::Registrar();
    TVIVoNFSeProviderISSRio::Registrar();
    TVIVoNFSeProviderPublica::Registrar();
    TVIVoNFSeProviderDBSeller204::Registrar();
    TVIVoNFSeProviderBHISS::Registrar();
    TVIVoNFSeProviderCIGA::Registrar();
    TVIVoNFSeProviderFISSLex::Registrar();
    TVIVoNFSeProviderISSFortaleza::Registrar();
    TVIVoNFSeProviderCitta203::Registrar();
    TVIVoNFSeProviderCoplan201::Registrar();
    TVIVoNFSeProviderEquiplano::Registrar();
    TVIVoNFSeProviderSoftPlan::Registrar();
    TVIVoNFSeProviderISSBarueri::Registrar();
    TVIVoNFSeProviderGiap101::Registrar();
    TVIVoNFSeProviderPRODAUB204::Registrar();
    TVIVoNFSeProviderSH3200::Registrar();
    TVIVoNFSeProviderSafeWeb200::Registrar();
    TVIVoNFSeProviderNotaInteligente200::Registrar();
    TVIVoNFSeProviderLibre204::Registrar();
    // Saatri201 and Saatri203 both come in through ProvedorSaatri.h.
    TVIVoNFSeProviderSaatri201::Registrar();
    TVIVoNFSeProviderSaatri203::Registrar();
    TVIVoNFSeProviderMegaSoft200::Registrar();
    // An example of what such a call does: this Registrar passes the text
    // "TVIVoNFSeProviderPublicSoft203" to RegistrarMembroABRASFv2, with the class itself as the
    // template argument. That pairs a name that can be held as data with a C++ type.
    TVIVoNFSeProviderPublicSoft203::Registrar();
    TVIVoNFSeProviderModernizacaoPublica202::Registrar();
    TVIVoNFSeProviderSiapNet200::Registrar();
    // The RLZ directory supplies three classes from three headers: this one here, and RLZ and
    // RLZAPIPropria further down. Look in both places when changing the set.
    TVIVoNFSeProviderRLZ203::Registrar();
    TVIVoNFSeProviderISSDigital200::Registrar();
    TVIVoNFSeProvideriiBrasil204::Registrar();
    TVIVoNFSeProviderISSGoiania200::Registrar();
    TVIVoNFSeProviderSintese204::Registrar();
    TVIVoNFSeProviderSiapSistemas203::Registrar();
    TVIVoNFSeProviderSysISS202::Registrar();
    // The class name does not contain its header's full name: it comes in through
    // Sistemas4R/ProvedorSistemas4R.h, so a search for "Sistemas4R" finds the include but not this
    // call.
    TVIVoNFSeProvider4R200::Registrar();
    TVIVoNFSeProviderTcheInfo204::Registrar();
    TVIVoNFSeProviderTributus204::Registrar();
    TVIVoNFSeProviderSSInformatica203::Registrar();
    TVIVoNFSeProviderSisPMJP202::Registrar();
    TVIVoNFSeProviderSystemPro201::Registrar();
    TVIVoNFSeProviderSigep200::Registrar();
    TVIVoNFSeProviderVirtual202::Registrar();
    TVIVoNFSeProviderSudoeste202::Registrar();
    TVIVoNFSeProviderHorus::Registrar();
    TVIVoNFSeProviderKalana::Registrar();
    TVIVoNFSeProviderMetropolisWeb::Registrar();
    TVIVoNFSeProviderISSSJP::Registrar();
    TVIVoNFSeProviderISSIntel::Registrar();
    TVIVoNFSeProviderISSSalvador::Registrar();
    TVIVoNFSeProviderThema::Registrar();
    // Actcon201 and Actcon202 share ProvedorActcon.h, so that include stays as long as either call
    // does.
    TVIVoNFSeProviderActcon201::Registrar();
    TVIVoNFSeProviderActcon202::Registrar();
    TVIVoNFSeProviderAdm201::Registrar();
    TVIVoNFSeProviderAEG202::Registrar();
    TVIVoNFSeProviderRLZ::Registrar();
    TVIVoNFSeProviderRLZAPIPropria::Registrar();
    // Both SigCorp classes come from ProvedorSigCorp.h; here the higher number is listed first,
    // unlike the Etherium and Saatri pairs above.
    TVIVoNFSeProviderSigCorp204::Registrar();
    TVIVoNFSeProviderSigCorp203::Registrar();
    // ProvedorVersaTecnologia.h is the one include behind these three calls.
    TVIVoNFSeProviderVersaTecnologia200::Registrar();
    TVIVoNFSeProviderVersaTecnologia201::Registrar();
    TVIVoNFSeProviderVersaTecnologia202::Registrar();
    // IPM and IPM101 come with ProvedorIPM.h. IPM204, after the first two Infisc calls, has a
    // separate header.
    TVIVoNFSeProviderIPM::Registrar();
    TVIVoNFSeProviderIPM101::Registrar();
    // Five Infisc classes are registered from here on, with the IPM204 call in between, and three
    // headers are included for them: ProvedorInfisc.h, ProvedorInfiscABRASF.h and
    // ProvedorInfiscAPIPropria.h.
    TVIVoNFSeProviderInfisc::Registrar();
    TVIVoNFSeProviderInfisc101::Registrar();
    TVIVoNFSeProviderIPM204::Registrar();
    TVIVoNFSeProviderInfisc201::Registrar();
    TVIVoNFSeProviderInfisc203::Registrar();
    TVIVoNFSeProviderInfiscAPIPropria::Registrar();
    TVIVoNFSeProviderEL::Registrar();
    // The two SmarAPD classes have a header each, unlike the Betha and Abaco pairs below, where
    // one include covers both classes.
    TVIVoNFSeProviderSmarAPD::Registrar();
    TVIVoNFSeProviderSmarAPD204::Registrar();
    TVIVoNFSeProviderBetha::Registrar();
    TVIVoNFSeProviderBetha202::Registrar();
    TVIVoNFSeProviderAbaco::Registrar();
    TVIVoNFSeProviderAbaco101::Registrar();
    TVIVoNFSeProviderWebISS202::Registrar();
    TVIVoNFSeProviderISSNet::Registrar();
    TVIVoNFSeProviderISSNet204::Registrar();
    // SimplISS203 is registered four lines further down from a header of its own, so the pair is
    // not adjacent in the list.
    TVIVoNFSeProviderSimplISS::Registrar();
    TVIVoNFSeProviderTiplan203::Registrar();
    TVIVoNFSeProviderPronim202::Registrar();
    TVIVoNFSeProviderSilTecnologia203::Registrar();
    TVIVoNFSeProviderSimplISS203::Registrar();
    TVIVoNFSeProviderABase201::Registrar();
    TVIVoNFSeProviderAsten202::Registrar();
    // The three Tinus classes depend on the single include ProvedorTinus.h.
    TVIVoNFSeProviderTinus::Registrar();
    TVIVoNFSeProviderTinus102::Registrar();
    TVIVoNFSeProviderTinus203::Registrar();
    TVIVoNFSeProviderGiss204::Registrar();
    // A class added to this list needs its header among the includes above and an accessible
    // static Registrar that can be called without arguments.
    TVIVoNFSeProviderTecnos201::Registrar();
}

} // namespace vx::nfse
