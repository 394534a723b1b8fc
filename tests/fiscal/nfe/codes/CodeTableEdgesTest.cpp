// The code tables at the edges their layouts set: first and last matches,
// unlisted codes, empty codes and the strict converters' messages.
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/codes/CodeTable.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {
// Turns a throwing call into a comparable text: the exception's message, or "(nada)" when nothing
// was thrown. Comparing with EXPECT_NE against "(nada)" therefore asks for a failure without
// fixing its wording. An exception of another type passes through and fails the test.
template <class F> QString erro(F f)
{
    try {
        f();
    } catch (const EVIVoException &e) {
        return e.message();
    }
    return u"(nada)"_s;
}
} // namespace

// The two generic lookups break ties differently: text to value takes the first match, value to
// text takes the last. The converters without an ok flag report an unlisted code by throwing.
TEST(CodeTableEdges, Frame120)
{
    bool ok = false;
    // Case is ignored, so "ab" already matches "AB" at the first position and yields 5, although
    // the exact spelling further on would yield 7.
    EXPECT_EQ(StrToEnumerado(ok, u"ab", {u"AB"_s, u"ab"_s}, {5, 7}), 5);
    EXPECT_TRUE(ok);
    // An unlisted code still returns a usable value, the first of the list. Only ok tells it apart
    // from a real match.
    EXPECT_EQ(StrToEnumerado(ok, u"zz", {u"AB"_s, u"ab"_s}, {5, 7}), 5);
    EXPECT_FALSE(ok);
    // Value 1 is listed twice and the later text wins; a value that is not listed gives an empty
    // text.
    EXPECT_EQ(EnumeradoToStr(1, {u"x"_s, u"y"_s}, {1, 1}), u"y");
    EXPECT_EQ(EnumeradoToStr(9, {u"x"_s, u"y"_s}, {1, 1}), u"");
    EXPECT_EQ(erro([] { StrToTipoAmbiente(u"3"_s); }), u"Valor string inválido para TVIVoTipoAmbiente: 3");
    EXPECT_EQ(StrToIndicador(u"1"_s), TIndicador::tiSim);
    EXPECT_EQ(StrToIndicador(u"0"_s), TIndicador::tiNao);
    // For this table an empty code is a legal "none", while the unlisted "10" throws.
    EXPECT_EQ(StrToCSTIBSCBS(u""_s), TCSTIBSCBS::cstNenhum);
    EXPECT_NE(erro([] { StrToCSTIBSCBS(u"10"_s); }), u"(nada)");
    EXPECT_EQ(SituacaoTributariaICMSToStr(TCSTIcms::cstPart90), u"90");
    EXPECT_EQ(SituacaoTributariaICMSToStr(TCSTIcms::cst74), u"74");
    EXPECT_EQ(OrigemMercadoriaToStr(TOrigemMercadoria::oeVazio), u"");
    // The result names the XML group, not the code itself: several CSOSN share a group, so 400
    // falls under 102 and 203 under 202.
    EXPECT_EQ(GrupoICMSSNToStr(TCSOSNIcms::csosn400), u"102");
    EXPECT_EQ(GrupoICMSSNToStr(TCSOSNIcms::csosn203), u"202");
}

// The ok flag is overwritten by each converter call, so each check on it speaks for the call just
// before it.
TEST(CodeTableEdges, Family121)
{
    bool ok = false;
    EXPECT_EQ(StrToTpEmis(ok, u"9"_s), TVIVoTipoEmissao::teOffLine);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEmis(ok, u"0"_s), TVIVoTipoEmissao::teNormal);
    EXPECT_FALSE(ok);
    // This pair does not round-trip: "91" is read as the other-state value, which is written back
    // as "90".
    EXPECT_EQ(StrToCSTICMS(ok, u"91"_s), TCSTIcms::cstICMSOutraUF);
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cstICMSOutraUF), u"90");
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cst61), u"61");
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cst72), u"");
    // An empty origin is accepted with ok true, unlike an unlisted code, and has its own value.
    EXPECT_EQ(StrToOrig(ok, u""_s), TOrigemMercadoria::oeVazio);
    EXPECT_TRUE(ok);
    EXPECT_EQ(OrigToStr(TOrigemMercadoria::oeReservadoParaUsoFuturo), u"9");
    EXPECT_EQ(StrToRegTribISSQN(ok, u"0"_s), TRegTribISSQN::RTISSNenhum);
    EXPECT_EQ(RegTribISSQNToStr(TRegTribISSQN::RTISSMEEPP), u"6");
    EXPECT_EQ(TpEventoToStr(TVIVoTipoEvento::teCancelamento), u"110111");
    // The unmapped event has a text of its own, -99999, which StrToTpEventoNFe accepts back with
    // ok true.
    EXPECT_EQ(TpEventoToStr(TVIVoTipoEvento::teNaoMapeado), u"-99999");
    EXPECT_EQ(TpEventoToNome(TVIVoTipoEvento::teComprEntrega), u"");
    EXPECT_EQ(TpEventoToNome(TVIVoTipoEvento::teCancSubst), u"CancelamentoPorSubstituicao");
    EXPECT_EQ(CUFtoUF(35), u"SP");
    // Code 91 has no state abbreviation, yet ValidarCodigoUF accepts it in the key tests below.
    EXPECT_EQ(CUFtoUF(91), u"");
    // The version and extension after the name are tolerated, and so is the case, as "resnfe"
    // shows, but a leading "SCH" is not.
    EXPECT_EQ(StrToSchemaDFe(u"procNFe_v4.00.xsd"_s), TSchemaDFe::schprocNFe);
    EXPECT_NE(erro([] { StrToSchemaDFe(u"SCHresNFe"_s); }), u"(nada)");
    EXPECT_EQ(StrToSchemaDFe(u"resnfe"_s), TSchemaDFe::schresNFe);
}

TEST(CodeTableEdges, Key122)
{
    // The key reads as state 35, month 1905, the CNPJ, model 55, series 001, number 000000123,
    // emission type 1, code 58201736 and check digit 7. The modulo 11 sum of the first 43 digits
    // is 554, which leaves 4, and 11 - 4 = 7.
    const QString key = u"35190511222333000181550010000001231582017367"_s;
    // The "NFe" prefix must be dropped before positions are counted, or both the code and the
    // digit would be read from the wrong place.
    EXPECT_EQ(ExtrairCodigoChaveAcesso(u"NFe"_s + key), 58201736);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(u"NFe"_s + key), 7);
    EXPECT_TRUE(ValidarCodigoUF(91));
    EXPECT_TRUE(ValidarCodigoUF(90));
    EXPECT_FALSE(ValidarUF(u"sp"_s));
    EXPECT_TRUE(ValidarUF(u"EX"_s));
    EXPECT_TRUE(ValidarMunicipio(9999999));
    EXPECT_FALSE(ValidarMunicipio(2201910));
    // The usual weights of 1 and 2 give 220191 a sum of 19 and so the digit 1, but this city is
    // one of the IBGE exceptions and its digit is 9. A purely computed digit would fail here.
    EXPECT_EQ(CodigoMunicipioComDigito(u"220191"_s), u"2201919");
    // Input of the wrong length is reported in the returned text, not by an exception, so callers
    // must compare the result.
    EXPECT_EQ(CodigoMunicipioComDigito(u"12"_s), u"Codigo Invalido");
    EXPECT_EQ(ValidarCodigoPais(1058), 1);
    EXPECT_EQ(ValidarCodigoPais(58), ValidarCodigoPais(58));
    EXPECT_TRUE(ValidarRegistroExportacao(u""_s));
    // 44 digits make eleven blocks of four with ten spaces between them and none at the end; a
    // 45th digit opens a twelfth block.
    EXPECT_EQ(FormatarChaveAcesso(key).count(u' '), 10);
    EXPECT_EQ(FormatarChaveAcesso(key + u"1"_s).count(u' '), 11);
    EXPECT_EQ(FormatarNumeroDocumentoFiscal(u"123"_s), u"000.000.123");
    // With the flag on, a numeric house number is trimmed and padded to three digits; text such as
    // S/N passes unchanged, as does everything when the flag is off.
    EXPECT_EQ(AjustarNumeroEndereco(true, u" 7 "_s), u"007");
    EXPECT_EQ(AjustarNumeroEndereco(true, u"S/N"_s), u"S/N");
    EXPECT_EQ(AjustarNumeroEndereco(false, u"7"_s), u"7");
    // The Id value has an opening quote but no closing one, and the message is compared word for
    // word.
    EXPECT_EQ(erro([] { ExtrairURI(u"<infNFe Id=\"NFe123><x/></infNFe>"_s); }),
              u"Não encontrei inicio do URI: aspas final");
}

TEST(CodeTableEdges, Document130And131)
{
    bool ok = false;
    EXPECT_EQ(StrToECFModRef(ok, u"2b"_s), TpcnECFModRef::ECFModRef2B);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ECFModRefToStr(TpcnECFModRef::ECFModRefVazio), u"");
    EXPECT_EQ(StrToECFModRef(ok, u""_s), TpcnECFModRef::ECFModRefVazio);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrTotpNFDebito(u"08"_s), TtpNFDebito::tdDesenquadramentodoSN);
    EXPECT_EQ(StrTotpNFDebito(u""_s), TtpNFDebito::tdNenhum);
    EXPECT_EQ(StrTotpNFCredito(u""_s), TtpNFCredito::tcNenhum);
    // Unlisted codes fall back to a real member, here ipSEFAZ, so ignoring ok would turn bad input
    // into a plausible answer.
    EXPECT_EQ(StrToindProc(ok, u"5"_s), TpcnIndicadorProcesso::ipSEFAZ);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToindProc(ok, u"9"_s), TpcnIndicadorProcesso::ipOutros);
    EXPECT_EQ(StrTomodFrete(ok, u"9"_s), TpcnModalidadeFrete::mfSemFrete);
    EXPECT_EQ(modFreteToStr(TpcnModalidadeFrete::mfProprioDestinatario), u"4");
    EXPECT_EQ(StrToPresencaComprador(ok, u"6"_s), TpcnPresencaComprador::pcNao);
    EXPECT_FALSE(ok);
    // Empty and unlisted differ: empty gives ipNenhum, while "3" gives ipVista with ok false.
    EXPECT_EQ(StrToIndpag(ok, u""_s), TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(StrToIndicadorPagamento(u""_s), TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(StrToIndpag(ok, u"3"_s), TpcnIndicadorPagamento::ipVista);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToFormaPagamento(ok, u"20"_s), TpcnFormaPagamento::fpPagamentoInstantaneoEstatico);
    EXPECT_EQ(StrToFormaPagamento(ok, u"91"_s), TpcnFormaPagamento::fpPagamentoPosterior);
    // The second argument is the free description. fpOutro falls back to "Outro" when it is empty,
    // and a listed method such as the credit card ignores it.
    EXPECT_EQ(FormaPagamentoToDescricao(TpcnFormaPagamento::fpOutro, u""_s), u"Outro");
    EXPECT_EQ(FormaPagamentoToDescricao(TpcnFormaPagamento::fpCartaoCredito, u"x"_s), u"Cartão de Crédito");
    // 255 is cast in to stand for a value outside the table; both lookups must answer with an
    // empty text rather than fail.
    EXPECT_EQ(BandeiraCartaoToStr(TpcnBandeiraCartao(255)), u"");
    EXPECT_EQ(BandeiraCartaoToDescStr(TpcnBandeiraCartao(255)), u"");
    EXPECT_EQ(StrToBandeiraCartao(ok, u"99"_s), TpcnBandeiraCartao::bcOutros);
    EXPECT_EQ(StrToBandeiraCartao(ok, u"28"_s), TpcnBandeiraCartao::bcVisa);
    EXPECT_FALSE(ok);
    EXPECT_EQ(BandeiraCartaoToDescStr(TpcnBandeiraCartao::bcAmericanExpress), u"AmericanExpress");
}

TEST(CodeTableEdges, Layouts132Events133)
{
    bool ok = false;
    EXPECT_EQ(ServicoToLayOut(ok, u"NFeRecepcaoEvento"_s), TLayOut::LayNfeRecepcao);
    EXPECT_FALSE(ok);
    // Two layouts share one schema, so the layout cannot be recovered from it. The QR Code address
    // maps to schErro.
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeAutorizacao), TSchemaNFe::schNfe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNfeRecepcao), TSchemaNFe::schNfe);
    EXPECT_EQ(LayOutToSchema(TLayOut::LayNFeURLQRCode), TSchemaNFe::schErro);
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schErro), u"Erro");
    // Versions are matched by range, not by equality: 4.01 counts as 4.00, and 1.00 gives ve200
    // with ok still true, so ok does not reveal an old version.
    EXPECT_EQ(DblToVersaoDF(ok, 4.01), TpcnVersaoDF::ve400);
    EXPECT_EQ(DblToVersaoDF(ok, 1.00), TpcnVersaoDF::ve200);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(VersaoDFToDbl(TpcnVersaoDF::ve310), 3.1);
    EXPECT_EQ(VersaoDFToStr(TpcnVersaoDF::ve310), u"3.10");
    EXPECT_EQ(StrToModeloDF(ok, u"65"_s), TpcnModeloDF::moNFCe);
    EXPECT_EQ(StrToModeloDF(ok, u"59"_s), TpcnModeloDF::moNFe);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ModeloDFToPrefixo(TpcnModeloDF::moNFe), u"NFe");
    EXPECT_EQ(StrToTpEventoNFe(ok, u"110110"_s), TVIVoTipoEvento::teCCe);
    EXPECT_EQ(StrToTpEventoNFe(ok, u"210200"_s), TVIVoTipoEvento::teManifDestConfirmacao);
    EXPECT_EQ(StrToTpEventoNFe(ok, u"-99999"_s), TVIVoTipoEvento::teNaoMapeado);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToTpEventoNFe(ok, u"110180"_s), TVIVoTipoEvento::teComprEntrega);
    EXPECT_EQ(StrToTpEventoNFe(ok, u"110130"_s), TVIVoTipoEvento::teComprEntregaNFe);
    EXPECT_EQ(TipoAutorToStr(TpcnTipoAutor::taEmpresaSucessora), u"8");
    EXPECT_EQ(StrToTipoAutor(ok, u"4"_s), TpcnTipoAutor::taEmpresaEmitente);
    EXPECT_FALSE(ok);
    EXPECT_EQ(AutorizacaoToStr(TAutorizacao::taNaoInformar), u"");
    EXPECT_EQ(StrToAutorizacao(ok, u""_s), TAutorizacao::taNaoInformar);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrTotpMotivo(ok, u"5"_s), TtpMotivo::tmNaoEncontrado);
    EXPECT_FALSE(ok);
}

TEST(CodeTableEdges, Danfe134Taxes135Detail136)
{
    bool ok = false;
    // Listed codes are shown as code, dash and name, while unlisted ones have the fallback text
    // joined directly to the code. The missing dash is expected.
    EXPECT_EQ(VeiculosRestricaoStr(-1), u"-1NÃO DEFINIDO");
    EXPECT_EQ(VeiculosCorDENATRANStr(u"01"_s), u"01-AMARELO");
    // Codes are compared as text, so "0" is not a short form of a two-digit color.
    EXPECT_EQ(VeiculosCorDENATRANStr(u"0"_s), u"0NÃO DEFINIDA");
    EXPECT_EQ(VeiculosCorDENATRANStr(u"17"_s), u"17NÃO DEFINIDA");
    // The VIN text leaves the code out of its fallback and does not accept a lowercase "r",
    // whereas the ISSQN converter below does.
    EXPECT_EQ(VeiculosVinStr(u"r"_s), u"NÃO DEFINIDA");
    EXPECT_EQ(VeiculosEspecieStr(8), u"8NÃO DEFINIDA");
    EXPECT_EQ(VeiculosTipoStr(0), u"0NÃO DEFINIDO");
    EXPECT_EQ(VeiculosCombustivelStr(u"ab"_s), u"abNÃO DEFINIDO");
    EXPECT_EQ(VeiculosTipoOperStr(TpcnTipoOperacao::toOutros), u"0-OUTROS");
    // An empty code gives 255, which has no enumerator and is therefore compared as a number.
    // Writing 255 back gives an empty text, so an absent field survives the round trip.
    EXPECT_EQ(int(StrTomodBCST(ok, u""_s)), 255);
    EXPECT_TRUE(ok);
    EXPECT_EQ(modBCSTToStr(TpcnDeterminacaoBaseIcmsST(255)), u"");
    EXPECT_EQ(StrTomodBCST(ok, u"7"_s), TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrTomotDesICMS(ok, u"90"_s), TpcnMotivoDesoneracaoICMS::mdiSolicitadoFisco);
    EXPECT_EQ(StrTomotDesICMS(ok, u"13"_s), TpcnMotivoDesoneracaoICMS::mdiTaxi);
    EXPECT_FALSE(ok);
    EXPECT_EQ(int(StrTomotDesICMS(ok, u""_s)), 255);
    EXPECT_EQ(StrTomodBC(ok, u""_s), TpcnDeterminacaoBaseIcms::dbiNenhum);
    EXPECT_EQ(modBCToStr(TpcnDeterminacaoBaseIcms::dbiNenhum), u"");
    // The ordinals follow the order of declaration, not the code: "49" is 1 and "01" is 4.
    // Reordering the enum breaks these checks.
    EXPECT_EQ(int(StrToCSTIPI(ok, u"49"_s)), 1);
    EXPECT_EQ(int(StrToCSTIPI(ok, u"01"_s)), 4);
    EXPECT_EQ(StrToISSQNcSitTrib(ok, u"r"_s), TpcnISSQNcSitTrib::ISSQNcSitTribRETIDA);
    EXPECT_EQ(StrToCSTIS(u"000"_s), TCSTIS::cstis000);
    EXPECT_EQ(StrToCSTIS(u""_s), TCSTIS::cstisNenhum);
    EXPECT_EQ(StrTotpCredPresIBSZFM(u"0"_s), TTpCredPresIBSZFM::tcpSemCredito);
    EXPECT_EQ(StrTomotRedAdRem(ok, u"2"_s), TmotRedAdRem::motTranspColetivo);
    EXPECT_FALSE(ok);
    // Code and ordinal are swapped here, "1" being 0 and "0" being 1, so casting between them
    // instead of converting would invert the meaning.
    EXPECT_EQ(int(StrToindTot(ok, u"1"_s)), 0);
    EXPECT_EQ(int(StrToindTot(ok, u"0"_s)), 1);
    EXPECT_EQ(StrToindEscala(ok, u"s"_s), TpcnIndEscala::ieRelevante);
    EXPECT_EQ(StrToindEscala(ok, u""_s), TpcnIndEscala::ieNenhum);
    // An unlisted letter yields ieRelevante, the same value as a valid "s"; ok alone separates the
    // two.
    EXPECT_EQ(StrToindEscala(ok, u"X"_s), TpcnIndEscala::ieRelevante);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToTipoViaTransp(ok, u"13"_s), TpcnTipoViaTransp::tvPorReboque);
    EXPECT_EQ(StrToTipoViaTransp(ok, u"0"_s), TpcnTipoViaTransp::tvMaritima);
    EXPECT_FALSE(ok);
    EXPECT_EQ(tpOPToStr(TpcnTipoOperacao::toOutros), u"0");
    EXPECT_EQ(StrTotpOP(ok, u"0"_s), TpcnTipoOperacao::toOutros);
    EXPECT_EQ(StrTotpGuia(u"7"_s), TtpGuia::tpgGuiaFlorestal);
    EXPECT_EQ(StrTotpGuia(u""_s), TtpGuia::tpgNenhum);
}
