/*
 * Gives the fiscal documents their shared vocabulary: enumerations in memory, and converters that
 * turn members into code texts and back. From-code converters come in two styles, told apart by
 * signature: those taking only the text raise on an unlisted code, while those taking a bool
 * reference report through it. Event types are expanded from a row list, which feeds both the
 * enumeration and its count. Event codes can also be read through a registry keyed by document
 * name, which has to be filled before the first reply is read.
 */
#pragma once

#include <QString>
#include <cstdint>

namespace vx::dfe {

// Enumerations shared by every electronic fiscal document. Members keep the
// ordinals of their declaration order; stored values and comparisons rely on it.

enum class TVIVoTipoCampo : std::uint8_t {
    // The decimal members skip from tcDe8 (ordinal 13) to tcDe10 (ordinal 14). Computing the
    // digits as ordinal minus 5 therefore works from tcDe1 to tcDe8, but would give 9 for tcDe10.
    tcStr, tcInt, tcInt64, tcDat, tcDatHor, tcEsp, tcDe1, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8, tcDe10,
    tcHor, tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool, tcStrOrig, tcNumStr, tcDatUSA, tcBoolStr, tcDatBol
};
enum class TVIVoTagAssinatura : std::uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };
enum class TPosRecibo : std::uint8_t { prCabecalho, prRodape, prEsquerda };
enum class TPosReciboLayout : std::uint8_t { prlPadrao, prlBarra };
enum class TVIVoTipoEmissao : std::uint8_t {
    // The ordinals run from 0 (teNormal) to 8 (teOffLine) and are not the codes written to a
    // document; go through TpEmisToStr for those.
    teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine
};
enum class TModal : std::uint8_t { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
enum class TSituacaoDFe : std::uint8_t { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum class TSchemaDFe : std::uint8_t {
    schresNFe, schresEvento, schprocNFe, schprocEventoNFe, schresCTe, schprocCTe, schprocCTeOS, schprocEventoCTe,
    schresMDFe, schprocMDFe, schprocEventoMDFe, schresBPe, schprocBPe, schprocEventoBPe, schprocGTVe, schprocCTeSimp
};
enum class TVIVoTipoImpressao : std::uint8_t {
    tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica
};
// Ordinal 0 is taProducao, so a zeroed value selects production and not homologation.
enum class TVIVoTipoAmbiente : std::uint8_t { taProducao, taHomologacao };
enum class TVIVoProcessoEmissao : std::uint8_t {
    peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco
};
// Yes comes first: tiSim is 0 and tiNao is 1, the reverse of a bool. Casting true would give
// tiNao, so choose the member explicitly.
enum class TIndicador : std::uint8_t { tiSim, tiNao };
// The extra first member shifts the others by one against TIndicador. A cast from tiSim (0) would
// land on tieNenhum, so map the members by name.
enum class TIndicadorEx : std::uint8_t { tieNenhum, tieSim, tieNao };
enum class TTipoNFe : std::uint8_t { tnEntrada, tnSaida };
// The empty member stands last here, at ordinal 10, whereas the ICMS situation enumerations have
// theirs first. A zeroed origin is therefore oeNacional and not oeVazio.
enum class TOrigemMercadoria : std::uint8_t {
    oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil, oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos, oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70, oeReservadoParaUsoFuturo, oeVazio
};
enum class TCSOSNIcms : std::uint8_t {
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};
enum class TtpIntegra : std::uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
enum class TindIEDest : std::uint8_t { inContribuinte, inIsento, inNaoContribuinte };
// RTISSNenhum is last, at ordinal 6, so a zeroed value means RTISSMicroempresaMunicipal and "none"
// has to be set explicitly.
enum class TRegTribISSQN : std::uint8_t {
    RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI, RTISSMEEPP,
    RTISSNenhum
};
// As in TIndicador, yes is 0 and no is 1, so a bool cannot be cast to it.
enum class TindIncentivo : std::uint8_t { iiSim, iiNao };
enum class TtpEnteGov : std::uint8_t { tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios };
enum class TtpOperGov : std::uint8_t { togNenhum, togFornecimento, togRecebimentoPag };
enum class TCSTIBSCBS : std::uint8_t {
    cstNenhum, cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410, cst510, cst515, cst550, cst620,
    cst800, cst810, cst811, cst820, cst830
};
enum class TcCredPres : std::uint8_t {
    cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13
};
enum class TIndAceitacao : std::uint8_t { iaNaoAceite, iaAceite };
// Members do not follow the numeric order of their names: cst90 is ordinal 14 and cst02 is ordinal
// 21. Comparing with less-than does not compare codes, and a new member belongs at the end so that
// the existing ordinals stay put.
enum class TCSTIcms : std::uint8_t {
    cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
    cstICMSOutraUF, cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15, cst53, cst61, cst01, cst12,
    cst13, cst14, cst21, cst72, cst73, cst74
};
// There is no empty member, so a zeroed value is pis01. Ordinals leave the code numbers behind
// after pis09 (8), as pis49 follows at 9.
enum class TCSTPis : std::uint8_t {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09, pis49, pis50, pis51, pis52, pis53, pis54, pis55,
    pis56, pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67, pis70, pis71, pis72, pis73, pis74, pis75, pis98,
    pis99
};
// Lists the same codes in the same order as TCSTPis, so equal codes have equal ordinals in both; a
// change to one list breaks that match unless the other follows.
enum class TCSTCofins : std::uint8_t {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09, cof49, cof50, cof51, cof52, cof53, cof54, cof55,
    cof56, cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67, cof70, cof71, cof72, cof73, cof74, cof75, cof98,
    cof99
};
// The event types, one row each in codes/TiposDeEvento.inc.
enum class TVIVoTipoEvento : std::uint8_t {
// Each row is reduced to its first argument and a comma, so the order of rows in the list fixes
// the ordinals. Inserting a row in the middle shifts the members after it.
#define VX_EVENTO(membro, ...) membro,
// Rows of this kind become members too. The underlying type holds 0 to 255, which limits both
// kinds together to 256 rows.
#define VX_EVENTO_SEM_LINHA(membro, ...) membro,
#include "fiscal/dfe/codes/TiposDeEvento.inc"
#undef VX_EVENTO_SEM_LINHA
#undef VX_EVENTO
};
// Each row expands to "+1", so three rows give 0 +1 +1 +1 = 3. Both macros must count here because
// both produce members above; valid ordinals then run from 0 to the count minus 1.
constexpr int TVIVoTipoEventoCount = 0
#define VX_EVENTO(...) +1
#define VX_EVENTO_SEM_LINHA(...) +1
#include "fiscal/dfe/codes/TiposDeEvento.inc"
#undef VX_EVENTO_SEM_LINHA
#undef VX_EVENTO
    ;

// Table converters of the shared frame (strict from-code: raise on an
// unlisted code).
QString TipoImpressaoToStr(TVIVoTipoImpressao v);
QString TipoAmbienteToStr(TVIVoTipoAmbiente v);
TVIVoTipoAmbiente StrToTipoAmbiente(const QString &s);
QString ProcessoEmissaoToStr(TVIVoProcessoEmissao v);
QString IndicadorToStr(TIndicador v);
TIndicador StrToIndicador(const QString &s);
QString IndicadorExToStr(TIndicadorEx v);
QString TipoNFeToStr(TTipoNFe v);
QString OrigemMercadoriaToStr(TOrigemMercadoria v);
QString SituacaoTributariaICMSToStr(TCSTIcms v);
QString SituacaoSimplesNacionalToStr(TCSOSNIcms v);
QString GrupoICMSSNToStr(TCSOSNIcms v);
QString SituacaoTributariaPISToStr(TCSTPis v);
QString SituacaoTributariaCOFINSToStr(TCSTCofins v);
QString TipoIntegracaoPagamentoToStr(TtpIntegra v);
QString IndicadorIEDestinatarioToStr(TindIEDest v);
QString RegimeTributarioISSQNToStr(TRegTribISSQN v);
QString IndicadorIncentivoToStr(TindIncentivo v);
QString tpEnteGovToStr(TtpEnteGov v);
TtpEnteGov StrTotpEnteGov(const QString &s);
QString tpOperGovToStr(TtpOperGov v);
TtpOperGov StrTotpOperGov(const QString &s);
QString CSTIBSCBSToStr(TCSTIBSCBS v);
TCSTIBSCBS StrToCSTIBSCBS(const QString &s);
QString cCredPresToStr(TcCredPres v);
TcCredPres StrTocCredPres(const QString &s);
QString IndAceitacaoToStr(TIndAceitacao v);
TIndAceitacao StrToIndAceitacao(const QString &s);

// Converters of the lookup frame: from-code with an ok flag, last matching row wins,
// an unlisted code gives the first row's member and ok false.
QString TpImpToStr(TVIVoTipoImpressao v);
// Test ok before using the result: for an unlisted code the returned member is also the legitimate
// answer for the first row's code, so the value alone cannot show the failure.
TVIVoTipoImpressao StrToTpImp(bool &ok, const QString &s);
QString TpEmisToStr(TVIVoTipoEmissao v);
TVIVoTipoEmissao StrToTpEmis(bool &ok, const QString &s);
QString TpAmbToStr(TVIVoTipoAmbiente v);
TVIVoTipoAmbiente StrToTpAmb(bool &ok, const QString &s);
QString procEmiToStr(TVIVoProcessoEmissao v);
TVIVoProcessoEmissao StrToprocEmi(bool &ok, const QString &s);
QString OrigToStr(TOrigemMercadoria v);
TOrigemMercadoria StrToOrig(bool &ok, const QString &s);
QString CSOSNIcmsToStr(TCSOSNIcms v);
TCSOSNIcms StrToCSOSNIcms(bool &ok, const QString &s);
QString CSTICMSToStr(TCSTIcms v);
TCSTIcms StrToCSTICMS(bool &ok, const QString &s);
QString CSTPISToStr(TCSTPis v);
TCSTPis StrToCSTPIS(bool &ok, const QString &s);
QString CSTCOFINSToStr(TCSTCofins v);
TCSTCofins StrToCSTCOFINS(bool &ok, const QString &s);
QString RegTribISSQNToStr(TRegTribISSQN v);
TRegTribISSQN StrToRegTribISSQN(bool &ok, const QString &s);
QString indIEDestToStr(TindIEDest v);
TindIEDest StrToindIEDest(bool &ok, const QString &s);
QString indIncentivoToStr(TindIncentivo v);
TindIncentivo StrToindIncentivo(bool &ok, const QString &s);
TSituacaoDFe StrToSituacaoDFe(bool &ok, const QString &s);
TModal StrToTpModal(bool &ok, const QString &s);
QString tpIntegraToStr(TtpIntegra v);
TtpIntegra StrTotpIntegra(bool &ok, const QString &s);
QString SimNaoExToStr(TIndicadorEx v);
TIndicadorEx StrToSimNaoEx(bool &ok, const QString &s);
QString tpNFToStr(TTipoNFe v);
TTipoNFe StrTotpNF(bool &ok, const QString &s);

QString TpEventoToStr(TVIVoTipoEvento v);
// The name also becomes a folder level in TArquivosConf::GetPathDownloadEvento, so changing one
// changes where downloaded events of that type are stored.
QString TpEventoToNome(TVIVoTipoEvento v);
QString SchemaDFeToStr(TSchemaDFe v);
// Raises EVIVoException when the name is no schema of the distribution reply.
TSchemaDFe StrToSchemaDFe(const QString &s);

// Two-letter state of an IBGE state code; empty when the code is not a state.
QString CUFtoUF(int cUF);

// Event-code readers by document name: each document family registers its
// own while the program starts (the name is kept in upper case and the first
// registration of a name stays), and the replies that carry events of several
// families read through it afterwards. A name nobody registered gives
// teNaoMapeado and leaves ok as it was.
using TStrToTpEvento = TVIVoTipoEvento (*)(bool &ok, const QString &s);
// The converter is a plain function pointer, so a free function or a lambda without captures fits,
// and it can carry no state of its own.
void RegistrarStrToTpEventoDFe(TStrToTpEvento converter, const QString &nomeDFe);
// Set ok to a known value before the call, since an unregistered name does not write it, and check
// the result for teNaoMapeado as well.
TVIVoTipoEvento StrToTpEventoDFe(bool &ok, const QString &s, const QString &nomeDFe);

} // namespace vx::dfe
