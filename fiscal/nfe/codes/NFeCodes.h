/*
 * Gives the coded fields of the NF-e and NFC-e typed values and declares the conversions between
 * those values, the document's text and, for some, printed wording. The enums count their members
 * from 0 in declaration order, and that number often differs from the code in the XML, so a value
 * should cross that border through its conversion functions and not by a cast. Readers with a bool
 * parameter report through it whether the text was known. Payment and author types are brought in
 * from vx::dfe by using-declarations, so both namespaces name the same type and no conversion is
 * needed between them.
 */
#pragma once

#include "fiscal/dfe/codes/CodigosDeEvento.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/codes/DFe.h"

#include <QString>
#include <cstdint>

namespace vx::nfe {

// Code tables of the NF-e and NFC-e fields. One byte wide, members in
// declaration order; a few properties also hold the value 255 ("none given").
constexpr std::uint8_t kValorNenhum = 255;

// Document fields
enum class TpcnFinalidadeNFe : std::uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
// The layout numbers these from 1: doInterna is 0 here and "1" in the document, so a cast would be
// off by one.
enum class TpcnDestinoOperacao : std::uint8_t { doInterna, doInterestadual, doExterior };
enum class TpcnConsumidorFinal : std::uint8_t { cfNao, cfConsumidorFinal };
// The numbers agree with the document's codes up to pcPresencialForaEstabelecimento (5), but
// pcOutros is 6 here and "9" there.
enum class TpcnPresencaComprador : std::uint8_t {
    pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio, pcPresencialForaEstabelecimento, pcOutros
};
// iiSemOperacao stands for no indicator at all and takes the 0, which pushes the real codes up by
// one: iiOperacaoSemIntermediador is 1 here and "0" in the document.
enum class TindIntermed : std::uint8_t { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
// tdNenhum comes first so that a value-initialised field means "no debit type" and not a real one.
enum class TtpNFDebito : std::uint8_t {
    tdNenhum, tdTransferenciaCreditoCooperativa, tdAnulacao, tdDebitosNaoProcessadas, tdMultaJuros,
    tdTransferenciaCreditoSucessao, tdPagamentoAntecipado, tdPerdaEmEstoque, tdDesenquadramentodoSN
};
enum class TtpNFCredito : std::uint8_t {
    tcNenhum, tcMultaJuros, tcApropriacaoCreditoPresumido, tcRetorno, tcReducaoValores, tcTransferenciaCreditoSucessao
};
// Codes start at 1 in the document, so crtRegimeNormal is 2 here and "3" there.
enum class TpcnCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum class TpcnECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
// ipOutros breaks the sequence: it is 5 by position, while the layout keeps "9" for it.
enum class TpcnIndicadorProcesso : std::uint8_t {
    ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros
};
// The document's codes have gaps, for example "08" for taTermoAcordo and "15" for taConvenioICMS,
// which are 1 and 5 here. No arithmetic on the number gives the code.
enum class TtpAto : std::uint8_t {
    taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS
};
// Position and code agree from 0 to 4 only; mfSemFrete is 5 here and "9" in the document.
enum class TpcnModalidadeFrete : std::uint8_t {
    mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario, mfSemFrete
};

QString FinNFeToStr(TpcnFinalidadeNFe v);
// The result is an enum value even when the text is unknown, so the caller must read ok before
// using it. Since ok is a non-const reference, a named bool has to be passed.
TpcnFinalidadeNFe StrToFinNFe(bool &ok, const QString &s);
QString DestinoOperacaoToStr(TpcnDestinoOperacao v);
TpcnDestinoOperacao StrToDestinoOperacao(bool &ok, const QString &s);
QString ConsumidorFinalToStr(TpcnConsumidorFinal v);
TpcnConsumidorFinal StrToConsumidorFinal(bool &ok, const QString &s);
QString PresencaCompradorToStr(TpcnPresencaComprador v);
TpcnPresencaComprador StrToPresencaComprador(bool &ok, const QString &s);
QString indIntermedToStr(TindIntermed v);
TindIntermed StrToindIntermed(bool &ok, const QString &s);
QString tpNFDebitoToStr(TtpNFDebito v);
// There is no ok flag here, unlike StrToFinNFe, so a caller that must tell a bad code from an
// absent one has to look at the text itself. The same holds for StrTotpNFCredito.
TtpNFDebito StrTotpNFDebito(const QString &s);
QString tpNFCreditoToStr(TtpNFCredito v);
TtpNFCredito StrTotpNFCredito(const QString &s);
QString CRTToStr(TpcnCRT v);
TpcnCRT StrToCRT(bool &ok, const QString &s);
QString ECFModRefToStr(TpcnECFModRef v);
TpcnECFModRef StrToECFModRef(bool &ok, const QString &s);
QString indProcToStr(TpcnIndicadorProcesso v);
TpcnIndicadorProcesso StrToindProc(bool &ok, const QString &s);
QString tpAtoToStr(TtpAto v);
TtpAto StrTotpAto(bool &ok, const QString &s);
QString modFreteToStr(TpcnModalidadeFrete v);
TpcnModalidadeFrete StrTomodFrete(bool &ok, const QString &s);

// Payment (shared with the event model, kept in the DF-e kit)
using vx::dfe::TpcnIndicadorPagamento;
using vx::dfe::TpcnFormaPagamento;
using vx::dfe::TpcnBandeiraCartao;
using vx::dfe::IndpagToStr;
using vx::dfe::StrToIndpag;
using vx::dfe::IndicadorPagamentoToStr;
using vx::dfe::StrToIndicadorPagamento;
using vx::dfe::FormaPagamentoToStr;
using vx::dfe::StrToFormaPagamento;
using vx::dfe::FormaPagamentoToDescricao;
using vx::dfe::BandeiraCartaoToStr;
using vx::dfe::StrToBandeiraCartao;
using vx::dfe::BandeiraCartaoToDescStr;

// Layouts, services, schemas, versions and models
enum class TLayOut : std::uint8_t {
    LayNfeRecepcao, LayNfeRetRecepcao, LayNfeCancelamento, LayNfeInutilizacao, LayNfeConsulta, LayNfeStatusServico,
    LayNfeCadastro, LayNFeCCe, LayNFeEvento, LayNFeEventoAN, LayNFeConsNFeDest, LayNFeDownloadNFe, LayNfeAutorizacao,
    LayNfeRetAutorizacao, LayAdministrarCSCNFCe, LayDistDFeInt, LayNFCeEPEC, LayNFeURLQRCode, LayURLConsultaNFe,
    LayURLConsultaNFCe
};
// schErro is first and therefore 0, so a value-initialised variable reads as the error value and
// not as a usable schema. New members belong at the end, because an insertion renumbers all that
// follow.
enum class TSchemaNFe : std::uint8_t {
    schErro, schNfe, schcancNFe, schInutNFe, schEnvCCe, schEnvEventoCancNFe, schEnvConfRecebto, schEnvEPEC,
    schconsReciNFe, schconsSitNFe, schconsStatServ, schconsCad, schenvEvento, schconsNFeDest, schdownloadNFe,
    schretEnviNFe, schadmCscNFCe, schdistDFeInt, scheventoEPEC, schCancSubst, schPedProrrog1, schPedProrrog2,
    schCanPedProrrog1, schCanPedProrrog2, schManifDestConfirmacao, schManifDestCiencia, schManifDestDesconhecimento,
    schManifDestOperNaoRealizada, schCompEntrega, schCancCompEntrega, schAtorInteressadoNFe, schInsucessoEntregaNFe,
    schCancInsucessoEntregaNFe, schConcFinanceira, schCancConcFinanceira, schCancGenerico,
    schPagIntegLibCredPresAdq, schImporALCZFM, schPerecPerdaRouboFurtoTranspContratFornec,
    schFornecNaoRealizPagAntec, schSolicApropCredPres, schDestItemConsPessoal, schPerecPerdaRouboFurtoTranspContratAqu,
    schAceiteDebitoApuracaoNotaCredito, schImobilizacaoItem, schSolicApropCredCombustivel,
    schSolicApropCredBensServicos, schManifPedTransfCredIBSSucessao, schManifPedTransfCredCBSSucessao,
    schAtualizacaoDataPrevisaoEntrega
};
// Members rise with the layout version, so comparisons such as v >= ve310 are meaningful; a newer
// version has to be added after ve400 to keep that true.
enum class TpcnVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };
enum class TpcnVersaoQrCode : std::uint8_t { veqr000, veqr100, veqr200, veqr300 };
// The fiscal model numbers are 55 for moNFe and 65 for moNFCe, while the enum holds 0 and 1.
enum class TpcnModeloDF : std::uint8_t { moNFe, moNFCe };
// The request codes start at 1, so ioRevogaCSC is 2 here and "3" in the message.
enum class TpcnIndOperacao : std::uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
enum class TStatusVIVoNFe : std::uint8_t {
    stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento, stNFeInutilizacao,
    stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest, stDownloadNFe, stAdmCSCNFCe,
    stDistDFeInt, stEnvioWebService
};
enum class TForcarGeracaoTag : std::uint8_t { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };

QString LayOutToServico(TLayOut v);
TLayOut ServicoToLayOut(bool &ok, const QString &s);
// Without an ok flag, the returned member is the only way this function can tell that a layout has
// no schema.
TSchemaNFe LayOutToSchema(TLayOut v);
QString SchemaNFeToStr(TSchemaNFe v);
// Takes the same type as SchemaNFeToStr, so the compiler cannot catch one being called for the
// other.
QString SchemaEventoToStr(TSchemaNFe v);
QString VersaoDFToStr(TpcnVersaoDF v);
// A double cannot tell 3.1 from 3.10, so the version's text should come from VersaoDFToStr and not
// from formatting the number, which may lose the trailing zero.
TpcnVersaoDF DblToVersaoDF(bool &ok, double versao);
double VersaoDFToDbl(TpcnVersaoDF v);
QString VersaoQrCodeToStr(TpcnVersaoQrCode v);
double VersaoQrCodeToDbl(TpcnVersaoQrCode v);
QString ModeloDFToStr(TpcnModeloDF v);
TpcnModeloDF StrToModeloDF(bool &ok, const QString &s);
QString ModeloDFToPrefixo(TpcnModeloDF v);
QString IndOperacaoToStr(TpcnIndOperacao v);
TpcnIndOperacao StrToIndOperacao(bool &ok, const QString &s);

// Events
using vx::dfe::TpcnTipoAutor;
using vx::dfe::TAutorizacao;
using vx::dfe::TtpMotivo;

// The NF-e event codes; registered with the DF-e event registry under "NFe"
// as the program starts.
TVIVoTipoEvento StrToTpEventoNFe(bool &ok, const QString &s);
using vx::dfe::TipoAutorToStr;
using vx::dfe::StrToTipoAutor;
using vx::dfe::AutorizacaoToStr;
using vx::dfe::StrToAutorizacao;
using vx::dfe::tpMotivoToStr;
using vx::dfe::StrTotpMotivo;

// Item taxes
enum class TpcnDeterminacaoBaseIcms : std::uint8_t {
    dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum
};
// dbisNenhum is pinned to 255, while dbiNenhum of TpcnDeterminacaoBaseIcms is simply 4. A test
// against kValorNenhum therefore recognises "none" in this enum and not in the other.
// Value-initialising gives dbisPrecoTabelado, a real method, so "none" has to be set explicitly.
enum class TpcnDeterminacaoBaseIcmsST : std::uint8_t {
    dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado, dbisPauta,
    dbisValordaOperacao, dbisNenhum = kValorNenhum
};
// motOutros is 1 by position but "9" in the document.
enum class TmotRedAdRem : std::uint8_t { motTranspColetivo, motOutros };
enum class TpcnISSQNcSitTrib : std::uint8_t {
    ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA, ISSQNcSitTribISENTA
};
// The document counts these from "1" to "7", one above the position: iiImunidade is 4 here and "5"
// there.
enum class TpcnindISS : std::uint8_t {
    iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};
// The extra "none" member shifts the codes: ispPISSTNaoCompoe is 1 here and "0" in the document,
// ispPISSTCompoe is 2 and "1". TIndSomaCOFINSST is built the same way.
enum class TIndSomaPISST : std::uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum class TIndSomaCOFINSST : std::uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum class TCSTIS : std::uint8_t { cstisNenhum, cstis000 };
// tcpNenhum means the field is absent, whereas tcpSemCredito is a real answer, written as "0"
// although its position is 1. The two must not be merged.
enum class TTpCredPresIBSZFM : std::uint8_t {
    tcpNenhum, tcpSemCredito, tcpBensConsumoFinal, tcpBensCapital, tcpBensIntermediarios, tcpBensInformaticaOutros
};
// Up to mdiOrgaoFomento the document's code is the position plus one, so mdiTaxi is 0 here and "1"
// there. Then it jumps: mdiOlimpiadaRio2016 is 12 here and "16" there, mdiSolicitadoFisco 13 and
// "90". A zeroed field would mean mdiTaxi, so the absent reason needs mdiNenhum set explicitly.
enum class TpcnMotivoDesoneracaoICMS : std::uint8_t {
    mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco, mdiNenhum = kValorNenhum
};
// The first four members are the taxed situations (group IPITrib); the writer
// relies on that order.
enum class TpcnCstIpi : std::uint8_t {
    // The position is not the tax situation number: ipi49 is 1 and ipi01 is 4. Membership in the
    // taxed group can be tested as v <= ipi99, which breaks if a member is inserted among the
    // first four.
    ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55
};
// iirSim is 0, so a value-initialised field says the tax is withheld; the document's codes are "1"
// and "2".
enum class TpcnindISSRet : std::uint8_t { iirSim, iirNao };

QString modBCToStr(TpcnDeterminacaoBaseIcms v);
TpcnDeterminacaoBaseIcms StrTomodBC(bool &ok, const QString &s);
QString modBCSTToStr(TpcnDeterminacaoBaseIcmsST v);
TpcnDeterminacaoBaseIcmsST StrTomodBCST(bool &ok, const QString &s);
QString motDesICMSToStr(TpcnMotivoDesoneracaoICMS v);
TpcnMotivoDesoneracaoICMS StrTomotDesICMS(bool &ok, const QString &s);
QString motRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrTomotRedAdRem(bool &ok, const QString &s);
QString CSTIPIToStr(TpcnCstIpi v);
TpcnCstIpi StrToCSTIPI(bool &ok, const QString &s);
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool &ok, const QString &s);
QString indISSToStr(TpcnindISS v);
TpcnindISS StrToindISS(bool &ok, const QString &s);
QString indSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToindSomaPISST(bool &ok, const QString &s);
QString indSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToindSomaCOFINSST(bool &ok, const QString &s);
QString CSTISToStr(TCSTIS v);
// No ok flag, as with StrTotpCredPresIBSZFM and StrTotpGuia: the returned member is all the caller
// gets.
TCSTIS StrToCSTIS(const QString &s);
QString tpCredPresIBSZFMToStr(TTpCredPresIBSZFM v);
TTpCredPresIBSZFM StrTotpCredPresIBSZFM(const QString &s);

// Product detail
enum class TpcnIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
// ieNenhum is last, not first as in TtpGuia, so a value-initialised field reads as ieRelevante and
// "not given" has to be assigned.
enum class TpcnIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
// The document's code is the position plus one throughout: tvMaritima is 0 here and "1" there,
// tvPorReboque 12 and "13".
enum class TpcnTipoViaTransp : std::uint8_t {
    tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto, tvMeiosProprios,
    tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque
};
enum class TpcnTipoIntermedio : std::uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
// The order differs from the codes: toOutros is last here (3) but "0" in the document, while
// toVendaConcessionaria is 0 here and "1" there.
enum class TpcnTipoOperacao : std::uint8_t { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum class TpcnCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum class TpcnTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };
enum class TindImport : std::uint8_t { iiNacional, iiImportado };
enum class TtpGuia : std::uint8_t { tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal };

// The numbers run opposite to the document's: itSomaTotalNFe is 0 here and "1" there. A cast in
// place of this function would reverse whether the item counts towards the total.
QString indTotToStr(TpcnIndicadorTotal v);
TpcnIndicadorTotal StrToindTot(bool &ok, const QString &s);
QString indEscalaToStr(TpcnIndEscala v);
TpcnIndEscala StrToindEscala(bool &ok, const QString &s);
QString TipoViaTranspToStr(TpcnTipoViaTransp v);
TpcnTipoViaTransp StrToTipoViaTransp(bool &ok, const QString &s);
QString TipoIntermedioToStr(TpcnTipoIntermedio v);
TpcnTipoIntermedio StrToTipoIntermedio(bool &ok, const QString &s);
QString tpOPToStr(TpcnTipoOperacao v);
TpcnTipoOperacao StrTotpOP(bool &ok, const QString &s);
QString condVeicToStr(TpcnCondicaoVeiculo v);
TpcnCondicaoVeiculo StrTocondVeic(bool &ok, const QString &s);
QString tpArmaToStr(TpcnTipoArma v);
TpcnTipoArma StrTotpArma(bool &ok, const QString &s);
QString indImportToStr(TindImport v);
TindImport StrToindImport(bool &ok, const QString &s);
QString tpGuiaToStr(TtpGuia v);
TtpGuia StrTotpGuia(const QString &s);

// DANFE wording
enum class TpcnPercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
enum class TpcnImprimeDescAcrescItem : std::uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum class TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };
enum class TpcnInformacoesDePagamento : std::uint8_t { eipNunca, eipAdicionais, eipQuadro };

// Takes the raw code as an int, since no enum covers it here, so the type does not stop a caller
// from passing an out-of-range number.
QString VeiculosRestricaoStr(int tpRest);
// The colour code stays text because a conversion to int would drop a leading zero.
QString VeiculosCorDENATRANStr(const QString &cCor);
QString VeiculosCondicaoStr(TpcnCondicaoVeiculo v);
QString VeiculosVinStr(const QString &vin);
QString VeiculosEspecieStr(int espVeic);
QString VeiculosTipoStr(int tpVeic);
QString VeiculosCombustivelStr(const QString &tpComb);
QString VeiculosTipoOperStr(TpcnTipoOperacao v);
QString ArmaTipoStr(TpcnTipoArma v);
QString indProcToDescStr(TpcnIndicadorProcesso v);
// The wording depends on the layout version as well as the mode, so pass the version of the
// document being printed, not the one configured for new notes.
QString modFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao);

} // namespace vx::nfe
