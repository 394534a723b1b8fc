/*
 * Declares the enumerations of the service-invoice model, each stored in one byte with ordinals
 * counted from zero. The conversion code uses those ordinals as indexes into its text tables, so a
 * member's place decides which code it gets, and inserting or moving one shifts the codes of those
 * after it. The two longest types are generated from X-macro lists, which the conversion tables
 * expand again to obtain matching texts. A value-initialised field takes the first member, which
 * in some types is a real choice and not a none value.
 */
#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"

#include <cstdint>

namespace vx::nfse {

// The enumerations of the service-invoice model. Member names and their order
// are an interface: stored INI forms, the provider layouts and the settings
// reach them by name or ordinal, and the city system is found by the name of
// its TnfseProvedor member.

using dfe::TCSTIBSCBS;
using dfe::TcCredPres;
using dfe::TIndicador;
using dfe::TtpEnteGov;

// Fixed codes, converted both ways by VIVoNFSeXConversao.
enum class TStatusNFSe : std::uint8_t { snNormal, snCancelado, snSubstituido };

// Natureza da operação: the member names carry their codes; X(name, code).
#define VX_NFSE_NATUREZAS(X)                                                                                  \
    X(no0, "0") X(no1, "1") X(no2, "2") X(no3, "3") X(no4, "4") X(no5, "5") X(no6, "6") X(no7, "7")          \
    X(no8, "8") X(no9, "9") X(no10, "10") X(no11, "11") X(no12, "12") X(no13, "13") X(no14, "14")            \
    X(no15, "15") X(no17, "17") X(no18, "18") X(no50, "50") X(no51, "51") X(no52, "52") X(no53, "53")        \
    X(no54, "54") X(no55, "55") X(no56, "56") X(no57, "57") X(no58, "58") X(no59, "59") X(no60, "60")        \
    X(no61, "61") X(no62, "62") X(no63, "63") X(no64, "64") X(no65, "65") X(no66, "66") X(no67, "67")        \
    X(no68, "68") X(no69, "69") X(no70, "70") X(no71, "71") X(no72, "72") X(no78, "78") X(no79, "79")        \
    X(no81, "81") X(no91, "91") X(no101, "101") X(no102, "102") X(no103, "103") X(no104, "104")              \
    X(no105, "105") X(no106, "106") X(no107, "107") X(no108, "108") X(no109, "109") X(no110, "110")          \
    X(no111, "111") X(no112, "112") X(no113, "113") X(no114, "114") X(no115, "115") X(no116, "116")          \
    X(no117, "117") X(no118, "118") X(no119, "119") X(no121, "121") X(no200, "200") X(no201, "201")          \
    X(no300, "300") X(no301, "301") X(no305, "305") X(no400, "400") X(no501, "501") X(no511, "511")          \
    X(no512, "512") X(no515, "515") X(no521, "521") X(no522, "522") X(no539, "539") X(no541, "541")          \
    X(no549, "549") X(no551, "551") X(no601, "601") X(no602, "602") X(no603, "603") X(no611, "611")          \
    X(no612, "612") X(no613, "613") X(no615, "615") X(no616, "616") X(no621, "621") X(no622, "622")          \
    X(no701, "701") X(no711, "711") X(no712, "712") X(no901, "901") X(no902, "902") X(no911, "911")          \
    X(no912, "912") X(no921, "921") X(no931, "931") X(no951, "951") X(no952, "952") X(no971, "971")          \
    X(no981, "981") X(no991, "991")

// Drops the code half of each X(name, code) pair and leaves the member followed by a comma. The
// macro stays defined for every file that includes this header. Because the list has gaps, ordinal
// and code separate after no15: no17 is ordinal 16 and no50 ordinal 18, so a number must go
// through the table, not a cast.
#define VX_NFSE_ENUM_NAME(name, code) name,
// noNenhum, the last member, has no code.
enum class TnfseNaturezaOperacao : std::uint8_t { VX_NFSE_NATUREZAS(VX_NFSE_ENUM_NAME) noNenhum };

enum class TTipoEmissao : std::uint8_t { teNormalNFSe, teContigenciaNFSe };
enum class TEmpreitadaGlobal : std::uint8_t { EgConstrucaoCivil, EgOutros };
// The digits in a name mirror the version text, ve203 being "2.03", but the table is read by
// ordinal, here 7.
enum class TVersaoNFSe : std::uint8_t { ve100, ve101, ve102, ve103, ve200, ve201, ve202, ve203, ve204 };
enum class TnfseFrete : std::uint8_t { tfPrestador, tfTomador };
// Ordinal and code coincide here and in TnfseFrete, both starting at "0", unlike
// TEmpreitadaGlobal, whose codes start at "1".
enum class TnfseCanhoto : std::uint8_t { tcNenhum, tcCabecalho, tcRodape };
// Codes skip some numbers, so the ordinal is no guide: regNaoIncidencia is 5 with code "07",
// regMEI is 9 with "12".
enum class TRegRec : std::uint8_t {
    regNenhum, regMovimento, regCancelado, regIsento, regImune, regNaoIncidencia, regEstimativa, regSocLiberal,
    regSimplesNacional, regMEI
};
enum class TFrmRec : std::uint8_t {
    frmNenhum, frmNormal, frmRetidoNaFonte, frmSimplesNacional, frmFixoAnual, frmSemRecolhimento,
    frmDevidoOutroMunicipio, frmFixoMensal
};
enum class TOperacao : std::uint8_t {
    toSemDeducao, toComDeducaoMateriais, toImuneIsenta, toDevolucaoSimplesRemessa, toIntermediacao
};
// Codes are the ordinal plus one. tuUnidadeMigrada5 holds the place of code "5"; without it
// tuMetroCubico and tuQuilo would slide from "6" and "7" to "5" and "6".
enum class TUnidade : std::uint8_t {
    tuHora, tuQtde, tuMetroQuadrado, tuMetro, tuUnidadeMigrada5, tuMetroCubico, tuQuilo
};
enum class TtpConsulta : std::uint8_t {
    tcPorNumero, tcPorFaixa, tcPorPeriodo, tcServicoPrestado, tcServicoTomado, tcPorCodigoVerificacao, tcPorChave
};
enum class TtpPeriodo : std::uint8_t { tpEmissao, tpCompetencia };
// Matched against the texts "XML" and "PDF" when parsed; as with TtpPeriodo, the conversion code
// defines no way back to text.
enum class TtpRetorno : std::uint8_t { trXml, trPDF };
// The letters are N, T, P, R, C in member order: tlSimplesNacional is "P" and tlIsentoImune is
// "R", not initials of the names.
enum class TTipoLancamento : std::uint8_t {
    tlDevidoNoMunicPrestador, tlDevidoNoMunicTomador, tlSimplesNacional, tlIsentoImune, tlCancelado
};

// Codes given by each provider layout.
enum class TStatusRPS : std::uint8_t { srNormal, srCancelado };
enum class TnfseExigibilidadeISS : std::uint8_t {
    exiExigivel, exiNaoIncidencia, exiIsencao, exiExportacao, exiImunidade, exiSuspensaDecisaoJudicial,
    exiSuspensaProcessoAdministrativo, exiISSFixo
};
// retOutros is not the last member: more regimes follow it, so a loop or range check must not stop
// there.
enum class TnfseRegimeEspecialTributacao : std::uint8_t {
    retNenhum, retMicroempresaMunicipal, retEstimativa, retSociedadeProfissionais, retCooperativa,
    retMicroempresarioIndividual, retMicroempresarioEmpresaPP, retLucroReal, retLucroPresumido,
    retSimplesNacional, retImune, retEmpresaIndividualRELI, retEmpresaPP, retMicroEmpresario, retOutros,
    retMovimentoMensal, retISSQNAutonomos, retISSQNSociedade, retNotarioRegistrador,
    retTribFaturamentoVariavel, retFixo, retIsencao, retExigibSuspensaJudicial, retExigibSuspensaAdm
};
// snSim is the first member: a yes/no field nothing sets reads as yes.
enum class TnfseSimNao : std::uint8_t { snSim, snNao };
// The optional form of TnfseSimNao. snoNenhum is ordinal 2, so a field must be set to it
// explicitly; value initialisation gives snoSim.
enum class TnfseSimNaoOpc : std::uint8_t { snoSim, snoNao, snoNenhum };
enum class TnfseCondicaoPagamento : std::uint8_t {
    cpAVista, cpNaApresentacao, cpAPrazo, cpCartaoCredito, cpCartaoDebito, cpDeposito, cpCheque, cpPIX
};
// trNone comes last, so a zeroed field means trRPS.
enum class TTipoRPS : std::uint8_t { trRPS, trNFConjugada, trCupom, trNone };
// Member order is not the order of processing: sLoteEmProcessamento, ordinal 5, follows the error
// and success states, so comparing with < tells nothing about progress.
enum class TSituacaoLoteRps : std::uint8_t {
    sLoteNaoRecibo, sLoteNaoProcessado, sLoteProcessadoErro, sLoteProcessadoSucesso, sLoteProcessadoAviso,
    sLoteEmProcessamento, sLoteValidado, sLoteImportado
};
// In this type and in TTipoDeducao the none member is first, so a zeroed field means no deduction.
enum class TDeducaoPor : std::uint8_t { dpNenhum, dpPercentual, dpValor };
enum class TTipoDeducao : std::uint8_t {
    tdNenhum, tdMateriais, tdSubEmpreitada, tdValor, tdVeiculacao, tdPercentual, tdPercMateriais,
    tdIntermediacao, tdEquipamento
};
// stNenhum sits at ordinal 3, in the middle; a zeroed field is stRetencao, so a none value must be
// assigned.
enum class TnfseSituacaoTributaria : std::uint8_t {
    stRetencao, stNormal, stSubstituicao, stNenhum, stRetidoForaMunicipio, stDevidoForaMunicipioNaoRetido
};
// rtNenhum is last, so a zeroed field names rtTomador rather than nobody.
enum class TnfseResponsavelRetencao : std::uint8_t { rtTomador, rtPrestador, rtIntermediario, rtNenhum };
// Up to ordinal 7 the members alternate between inside and outside the municipality, even ordinals
// being inside; from ttExpServicos on that pattern ends.
enum class TTipoTributacaoRPS : std::uint8_t {
    ttTribnoMun, ttTribforaMun, ttTribnoMunIsento, ttTribforaMunIsento, ttTribnoMunImune, ttTribforaMunImune,
    ttTribnoMunSuspensa, ttTribforaMunSuspensa, ttExpServicos, ttSimplesNacional, ttRetidonoMun
};
enum class TTributacao : std::uint8_t {
    ttIsentaISS, ttNaoIncidencianoMunic, ttImune, ttExigibilidadeSusp, ttNaoTributavel, ttTributavel,
    ttTributavelFixo, ttTributavelSN, ttMEI
};
enum class TSituacaoTrib : std::uint8_t {
    tsTributadaNoPrestador, tsTibutadaNoTomador, tsIsenta, tsImune, tsNaoTributada, tsFixo, tsOutroMunicipio
};
// Zero is the unidentified individual, so an unset field makes no claim about the person.
enum class TTipoPessoa : std::uint8_t { tpPFNaoIdentificada, tpPF, tpPJdoMunicipio, tpPJforaMunicipio, tpPJforaPais };

// Without a text form.
enum class TStatusVIVoNFSe : std::uint8_t {
    stNFSeIdle, stNFSeRecepcao, stNFSeConsultaSituacao, stNFSeConsulta, stNFSeCancelamento, stNFSeSubstituicao,
    stNFSeImprimir, stNFSeEmail, stNFSeAbrirSessao, stNFSeFecharSessao, stNFSeAguardaProcesso,
    stNFSeEnvioWebService, stNFSeGerarToken, stNFSeConsultarEvento, stNFSeConsultarDFe, stNFSeConsultarParam,
    stNFSeConsultarSeqRps, stNFSeConsultarLinkNFSe, stNFSEObterDANFSE
};
enum class TLayout : std::uint8_t { loABRASF, loProprio };
enum class TtpXML : std::uint8_t { txmlRPS, txmlNFSe, txmlEspelho };
enum class TFormatoArq : std::uint8_t { tfaXml, tfaJson, tfaTxt };
enum class TAssinaturas : std::uint8_t { taConfigProvedor, taAssinar, taNaoAssinar };
enum class TTipoDANFSE : std::uint8_t { tpPadrao, tpISSDSF, tpFiorilli };
enum class TFormatoItemListaServico : std::uint8_t {
    filsComFormatacao, filsSemFormatacao, filsComFormatacaoSemZeroEsquerda, filsSemFormatacaoSemZeroEsquerda,
    filsNaoSeAplica
};
enum class TFormatoDiscriminacao : std::uint8_t { fdNenhum, fdConsolidado, fdTabulado, fdJson };

// The city systems, by ordinal; each member is "pro" + the system's name in
// the city table.
#define VX_NFSE_PROVEDORES(X)                                                                                 \
    X(proNenhum) X(proPadraoNacional) X(proAbaco) X(proABase) X(proActcon) X(proAdm) X(proADPM) X(proAEG)     \
    X(proAgili) X(proAspec) X(proAssessorPublico) X(proAsten) X(proBauhaus) X(proBetha) X(proBHISS)          \
    X(proCenti) X(proCIGA) X(proCitta) X(proConam) X(proContass) X(proCoplan) X(proCTA) X(proCTAConsult)     \
    X(proDataSmart) X(proDBSeller) X(proDeISS) X(proDesenvolve) X(proDigifred) X(proDSF) X(proeGoverneISS)   \
    X(proeISS) X(proEL) X(proElmar) X(proEloTech) X(proEquiplano) X(proeReceita) X(proEtherium)             \
    X(proFacundo) X(proFGMaiss) X(profintelISS) X(proFiorilli) X(proFisco) X(proFISSLex) X(proFuturize)      \
    X(proGeisWeb) X(progeNFe) X(proGestaoISS) X(proGiap) X(proGinfes) X(proGiss) X(proGovBR)                \
    X(proGovDigital) X(proGoverna) X(proHorus) X(proiiBrasil) X(proInfisc) X(proIntertec) X(proIPM)          \
    X(proIsaneto) X(proISSBarueri) X(proISSCamacari) X(proISSCambe) X(proISSCampinas) X(proISSCuritiba)      \
    X(proISSDigital) X(proISSDSF) X(proISSe) X(proISSFortaleza) X(proISSGoiania) X(proISSIntel)              \
    X(proISSJoinville) X(proISSLegal) X(proISSLencois) X(proISSMap) X(proISSNatal) X(proISSNet)              \
    X(proISSPortoVelho) X(proISSRecife) X(proISSRio) X(proISSSalvador) X(proISSSaoPaulo) X(proISSSJP)        \
    X(proISSVitoria) X(proKalana) X(proLexsom) X(proLibre) X(proLink3) X(proMegaSoft) X(proMetropolisWeb)    \
    X(proMitra) X(proModernizacaoPublica) X(proNEAInformatica) X(proNFEletronica) X(proNFSeBrasil)           \
    X(proNotaInteligente) X(proPrescon) X(proPriMax) X(proProdata) X(proPRODAUB) X(proPronim) X(proPublica)  \
    X(proPublicSoft) X(proRLZ) X(proSam) X(proSaatri) X(proSafeWeb) X(proSH3) X(proSiam) X(proSiapNet)       \
    X(proSiappa) X(proSiapSistemas) X(proSiat) X(proSigCorp) X(proSigep) X(proSigISS) X(proSigISSWeb)        \
    X(proSilTecnologia) X(proSimple) X(proSimplISS) X(proSintese) X(proSisPMJP) X(proSistemas4R)             \
    X(proSmarAPD) X(proSmart4) X(proSoftPlan) X(proSpeedGov) X(proSSInformatica) X(proSudoeste) X(proSysISS) \
    X(proSystemPro) X(proTcheInfo) X(proTecnos) X(proThema) X(proTinus) X(proTiplan) X(proTributus)          \
    X(proVersaTecnologia) X(proVirtual) X(proWebFisco) X(proWebISS) X(proXTRTecnologia)

#define VX_NFSE_ENUM_MEMBER(name) name,
// An entry added at the end keeps existing ordinals but still requires raising the count of 141
// asserted beside the tables. Renaming a member changes the name that StrToProvedor finds, since
// its table is expanded from the same list.
enum class TnfseProvedor : std::uint8_t { VX_NFSE_PROVEDORES(VX_NFSE_ENUM_MEMBER) };

// Each ordinal picks the operation's display text; tmObterDANFSE must remain last, because the
// length assertion is computed from it.
enum class TMetodo : std::uint8_t {
    tmRecepcionar, tmConsultarSituacao, tmConsultarLote, tmConsultarNFSePorRps, tmConsultarNFSe,
    tmConsultarNFSePorFaixa, tmConsultarNFSeServicoPrestado, tmConsultarNFSeServicoTomado, tmCancelarNFSe,
    tmGerar, tmGerarLote, tmRecepcionarSincrono, tmSubstituirNFSe, tmAbrirSessao, tmFecharSessao, tmTeste,
    tmTodos, tmGerarToken, tmEnviarEvento, tmConsultarEvento, tmConsultarDFe, tmConsultarParam,
    tmConsultarSeqRps, tmConsultarLinkNFSe, tmConsultarNFSePorChave, tmObterDANFSE
};
// meUnitario, ordinal 3, shows as "Gerar NFSe". No assertion ties this type to its text table, so
// a new member needs its text added by hand.
enum class TmodoEnvio : std::uint8_t { meAutomatico, meLoteAssincrono, meLoteSincrono, meUnitario, meTeste };

// National standard.
enum class TtpEmit : std::uint8_t { tePrestador, teTomador, teIntermediario };
enum class TcMotivoEmisTI : std::uint8_t {
    meNenhum, meImportacao, meObrigadoEmitir, meEmitidoPorRecusa, meEmitidoPorRejeitar
};
enum class TOptanteSN : std::uint8_t { osnNaoOptante, osnOptanteMEI, osnOptanteMEEPP };
enum class TRegimeApuracaoSN : std::uint8_t { raFederaisMunicipalpeloSN, raFederaisSN, raFederaisMunicipalforaSN };
// Codes are the ordinal plus one in two digits until cmOutros, ordinal 5, which has "99".
enum class TcMotivo : std::uint8_t {
    cmDesenquadramento, cmEnquadramento, cmInclusao, cmExclusao, cmRejeicao, cmOutros
};
enum class TNaoNIF : std::uint8_t { tnnNaoInformado, tnnDispensado, tnnNaoExigencia };
enum class TambGer : std::uint8_t { agPrefeitura, agSistemaNacional };
enum class TtpEmis : std::uint8_t { tePadraoNacional, teProprio };
enum class TprocEmi : std::uint8_t { peWebService, peWebFisco, peAppFisco };
// Codes equal the ordinals here and in TvincPrest, from "0" up, so the zero member has a real code
// and not a blank.
enum class TmdPrestacao : std::uint8_t {
    mpDesconhecido, mpTransfronteirico, mpConsumoBrasil, mpMovimentoTempPessoasFisicas, mpConsumoExterior
};
enum class TvincPrest : std::uint8_t {
    vpSemVinculo, vpControlada, vpControladora, vpColigada, vpMatriz, vpFilial, vpOutro
};
enum class TmecAFComexP : std::uint8_t {
    mapsDesconhecido, mapsNenhum, mapsACC, mapsACE, mapsBNDESPos, mapsBNDESPre, mapsFGE, mapsPROEXEqual,
    mapsPROEXFinanc
};
// The code is the ordinal padded to two digits, matsFretes being 9 and "09". matsZPE must stay
// last, since the table length is asserted against it.
enum class TmecAFComexT : std::uint8_t {
    matsDesconhecido, matsNenhum, matsAdmPublica, matsAlugueis, matsArredondamento, matsComissao, matsDespesas,
    matsEventosFIFASubsidiaria, matsEventosFIFA, matsFretes, matsMaterialAeronautico, matsPromocaoBens,
    matsPromocaoTuristicos, matsPromocaoBrasilExt, matsPromocaoServicoExt, matsRECINE, matsRECOPA,
    matsPatentes, matsREICOMP, matsREIDI, matsREPENEC, matsREPES, matsRETAERO, matsRETID, matsRoyalties,
    matsServicosAvaliacao, matsZPE
};
enum class TMovTempBens : std::uint8_t { mtDesconhecido, mtNao, mtVincDeclImport, mtVincDeclExport };
// Tcateg and Tobjeto count codes from "1", while TMovTempBens just above counts from "0".
enum class Tcateg : std::uint8_t { cLocacao, cSubLocacao, cArrendamento, cDireitoPassagem, cPermissao };
enum class Tobjeto : std::uint8_t { oFerrovia, oRodovia, oPostes, oCabos, oDutos, oCondutos };
enum class TcategVeic : std::uint8_t {
    cvDesconhecido, cvAutomovel, cvCaminhao, cvAutomovelComSemiReboque, cvCaminhaoComSemiReboque,
    cvAutomovelComReboque, cvCaminhaoComReboque, cvCaminhaoTratorComSemiReboque, cvMotocicleta,
    cvVeiculoEspecial, cvVeiculoIsento
};
enum class Trodagem : std::uint8_t { trSimples, trDupla };
// drSubEmpreitada, ordinal 7, has "8", then drOutrasDeducoes, ordinal 8, jumps to "99".
enum class TtpDedRed : std::uint8_t {
    drAlimentacao, drMateriais, drProducaoExt, drReembolso, drRepasseConsorciado, drRepassePlanoSaude,
    drServicos, drSubEmpreitada, drOutrasDeducoes
};
enum class TtribISSQN : std::uint8_t { tiOperacaoTributavel, tiImunidade, tiExportacao, tiNaoIncidencia };
// The none member takes ordinal 0, so codes lag by one: timLivros is 5 and has "4".
enum class TtpImunidade : std::uint8_t {
    timNenhum, timImunidade, timPatrimonio, timTemplos, timPatrimonioPartidos, timLivros, timFonogramas
};
enum class TtpRetISSQN : std::uint8_t { trNaoRetido, trRetidoPeloTomador, trRetidoPeloIntermediario };
enum class TtpBM : std::uint8_t { tbIsencao, tbReducaoBCperc, tbReducaoBCvalor, tbAliquota };
enum class TtpSusp : std::uint8_t { tsNenhum, tsDecisaoJudicial, tsProcessoAdm };
enum class TLocalPrestacao : std::uint8_t { lpMunicipio, lpForaMunicipio };
enum class TLogradouroLocalPrestacaoServico : std::uint8_t { llpTomador, llpPrestador };
// cstVazio shifts the rest, so the digits in a name equal the code but not the ordinal: cst01 is
// 2.
enum class TCST : std::uint8_t { cstVazio, cst00, cst01, cst02, cst03, cst04, cst05, cst06, cst07, cst08, cst09 };
// trpcNenhum is last; a zeroed field reads as trpcRetido, with code "1".
enum class TtpRetPisCofins : std::uint8_t { trpcRetido, trpcNaoRetido, trpcNenhum };
enum class TindTotTrib : std::uint8_t { indNao, indSim };
enum class TfinNFSe : std::uint8_t { fnfsRegular };
// Codes fall as ordinals rise: ifSim is 0 with "1" and ifNao is 1 with "0". TindTotTrib lists no
// before yes, so an ordinal of one type can't be reused for the other.
enum class TindFinal : std::uint8_t { ifSim, ifNao };
enum class TindDest : std::uint8_t { idTomadorAdquirenteDestinatarioIguais, idTomadorAdquirenteIguais };
enum class TtipoChaveDFe : std::uint8_t { tcNFSe, tcNFe, tcCTe, tcOutro };
// The digits in the name are the code; trrr99 is ordinal 4.
enum class TtpReeRepRes : std::uint8_t { trrr01, trrr02, trrr03, trrr04, trrr99 };
enum class TtpOperGovNFSe : std::uint8_t {
    togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoRealizado, togRecebimentoPagPosterior,
    togFornecimentoRecebimento
};
// teNenhum must stay last: it marks the end of both event tables, and the length check uses its
// ordinal, 16. A new event goes before it, with its code and its description.
enum class TtpEvento : std::uint8_t {
    teCancelamento, teCancelamentoSubstituicao, teAnaliseParaCancelamento, teCancelamentoDeferido,
    teCancelamentoIndeferido, teConfirmacaoPrestador, teConfirmacaoTomador, teConfirmacaoIntermediario,
    teConfirmacaoTacita, teRejeicaoPrestador, teRejeicaoTomador, teRejeicaoIntermediario, teAnulacaoRejeicao,
    teCancelamentoPorOficio, teBloqueioPorOficio, teDesbloqueioPorOficio, teNenhum
};
// The texts are the member names without pm, pmConvenio giving "Convenio"; the conversion code
// defines no parser for them.
enum class TParamMunic : std::uint8_t {
    pmAliquota, pmHistoricoAliquota, pmConvenio, pmRegimesEspeciais, pmRetencoes, pmBeneficios
};
enum class TLayoutNFSe : std::uint8_t { lnfsProvedor, lnfsPadraoNacionalv1, lnfsPadraoNacionalv101 };

} // namespace vx::nfse
