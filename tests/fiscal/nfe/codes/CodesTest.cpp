/*
 * Checks the tables that turn NF-e enum values into code text and back. Lenient converters report
 * an unknown code through an ok flag and answer with a fallback value; strict ones take the text
 * alone and throw EVIVoException. Both families first go through shared round-trip helpers, then
 * the error messages, the fallback values and a number of display texts are pinned one by one. The
 * last test works on the registry that finds an event reader by document name, which outlives a
 * single lookup, so what is registered there stays for later calls.
 */
#include "fiscal/dfe/Errors.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include "tests/fiscal/dfe/CodeRoundTrip.h"

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace Qt::StringLiterals;

using vx::dfe::test::roundTrip;
using vx::dfe::test::strictRoundTrip;

TEST(CodeTables, EveryMemberOfEveryTableRoundTrips)
{
    // The number in each row is written by hand to match the size of the enum, so a member added
    // to or removed from an enum needs its row changed too.
    roundTrip<TpcnFinalidadeNFe>(6, FinNFeToStr, StrToFinNFe, "finNFe");
    roundTrip<TpcnDestinoOperacao>(3, DestinoOperacaoToStr, StrToDestinoOperacao, "idDest");
    roundTrip<TpcnConsumidorFinal>(2, ConsumidorFinalToStr, StrToConsumidorFinal, "indFinal");
    roundTrip<TpcnPresencaComprador>(7, PresencaCompradorToStr, StrToPresencaComprador, "indPres");
    roundTrip<TindIntermed>(3, indIntermedToStr, StrToindIntermed, "indIntermed");
    roundTrip<TpcnCRT>(4, CRTToStr, StrToCRT, "CRT");
    roundTrip<TpcnECFModRef>(4, ECFModRefToStr, StrToECFModRef, "ECFModRef");
    roundTrip<TpcnIndicadorProcesso>(6, indProcToStr, StrToindProc, "indProc");
    roundTrip<TtpAto>(6, tpAtoToStr, StrTotpAto, "tpAto");
    roundTrip<TpcnModalidadeFrete>(6, modFreteToStr, StrTomodFrete, "modFrete");
    roundTrip<TpcnIndicadorPagamento>(4, IndpagToStr, StrToIndpag, "indPag");
    roundTrip<TpcnFormaPagamento>(22, FormaPagamentoToStr, StrToFormaPagamento, "tPag");
    roundTrip<TpcnBandeiraCartao>(28, BandeiraCartaoToStr, StrToBandeiraCartao, "tBand");
    roundTrip<TLayOut>(17, LayOutToServico, ServicoToLayOut, "LayOut");
    // The reader here is a plain cast wrapped to fit the helper's signature. It sets ok to true
    // whatever the text, and toInt gives 0 for text that is no number, so only the value compared
    // says anything in this row.
    roundTrip<TpcnVersaoQrCode>(4, VersaoQrCodeToStr, [](bool &ok, const QString &s) {
        ok = true;
        return TpcnVersaoQrCode(s.toInt());
    }, "VersaoQr");
    roundTrip<TpcnModeloDF>(2, ModeloDFToStr, StrToModeloDF, "ModeloDF");
    roundTrip<TpcnIndOperacao>(3, IndOperacaoToStr, StrToIndOperacao, "IndOperacao");
    roundTrip<TpcnTipoAutor>(7, TipoAutorToStr, StrToTipoAutor, "TipoAutor");
    roundTrip<TAutorizacao>(3, AutorizacaoToStr, StrToAutorizacao, "Autorizacao");
    roundTrip<TtpMotivo>(4, tpMotivoToStr, StrTotpMotivo, "tpMotivo");
    roundTrip<TpcnDeterminacaoBaseIcms>(5, modBCToStr, StrTomodBC, "modBC");
    roundTrip<TpcnDeterminacaoBaseIcmsST>(7, modBCSTToStr, StrTomodBCST, "modBCST");
    roundTrip<TpcnMotivoDesoneracaoICMS>(14, motDesICMSToStr, StrTomotDesICMS, "motDesICMS");
    roundTrip<TmotRedAdRem>(2, motRedAdRemToStr, StrTomotRedAdRem, "motRedAdRem");
    roundTrip<TpcnCstIpi>(14, CSTIPIToStr, StrToCSTIPI, "CSTIPI");
    roundTrip<TpcnISSQNcSitTrib>(5, ISSQNcSitTribToStr, StrToISSQNcSitTrib, "cSitTrib");
    roundTrip<TpcnindISS>(7, indISSToStr, StrToindISS, "indISS");
    roundTrip<TIndSomaPISST>(3, indSomaPISSTToStr, StrToindSomaPISST, "indSomaPISST");
    roundTrip<TIndSomaCOFINSST>(3, indSomaCOFINSSTToStr, StrToindSomaCOFINSST, "indSomaCOFINSST");
    roundTrip<TpcnIndicadorTotal>(2, indTotToStr, StrToindTot, "indTot");
    roundTrip<TpcnIndEscala>(3, indEscalaToStr, StrToindEscala, "indEscala");
    roundTrip<TpcnTipoViaTransp>(13, TipoViaTranspToStr, StrToTipoViaTransp, "viaTransp");
    roundTrip<TpcnTipoIntermedio>(3, TipoIntermedioToStr, StrToTipoIntermedio, "tpIntermedio");
    roundTrip<TpcnTipoOperacao>(4, tpOPToStr, StrTotpOP, "tpOP");
    roundTrip<TpcnCondicaoVeiculo>(3, condVeicToStr, StrTocondVeic, "condVeic");
    roundTrip<TpcnTipoArma>(2, tpArmaToStr, StrTotpArma, "tpArma");
    roundTrip<TindImport>(2, indImportToStr, StrToindImport, "indImport");

    // These readers have no ok parameter, so they need the strict helper; an unknown code leaves
    // them as an exception.
    strictRoundTrip<TtpNFDebito>(9, tpNFDebitoToStr, StrTotpNFDebito, "tpNFDebito");
    strictRoundTrip<TtpNFCredito>(6, tpNFCreditoToStr, StrTotpNFCredito, "tpNFCredito");
    strictRoundTrip<TCSTIS>(2, CSTISToStr, StrToCSTIS, "CSTIS");
    strictRoundTrip<TTpCredPresIBSZFM>(6, tpCredPresIBSZFMToStr, StrTotpCredPresIBSZFM, "tpCredPresIBSZFM");
    strictRoundTrip<TtpGuia>(8, tpGuiaToStr, StrTotpGuia, "tpGuia");
    // The same enum also passes through the lenient IndpagToStr pair above. The two pairs are
    // separate functions, so a change to the enum has to reach both.
    strictRoundTrip<TpcnIndicadorPagamento>(4, IndicadorPagamentoToStr, StrToIndicadorPagamento, "IndicadorPagamento");
}

struct StrictCase
{
    const char *name;
    // Wrapped in a function so that the converter runs inside the try block of the loop and not
    // while the array is being built.
    std::function<void()> call;
    const char16_t *message;
};

TEST(CodeTables, StrictConvertersRaiseTheExactMessage)
{
    // Each message names the enum type and ends with the rejected text exactly as it was passed:
    // "1" is reported as 1 and "00" as 00, without padding or trimming.
    const StrictCase cases[] = {
        {"debit note one digit", [] { StrTotpNFDebito(u"1"_s); }, u"Valor string inválido para TtpNFDebito: 1"},
        {"CST IS two digits", [] { StrToCSTIS(u"00"_s); }, u"Valor string inválido para TCSTIS: 00"},
        {"ZFM 5", [] { StrTotpCredPresIBSZFM(u"5"_s); }, u"Valor string inválido para TTpCredPresIBSZFM: 5"},
        {"guia 8", [] { StrTotpGuia(u"8"_s); }, u"Valor string inválido para TtpGuia: 8"},
        {"indPag 3", [] { StrToIndicadorPagamento(u"3"_s); }, u"Valor string inválido para TpcnIndicadorPagamento: 3"},
    };
    for (const StrictCase &c : cases) {
        // One try block per case, with a non-fatal failure, lets the remaining cases run after one
        // of them fails to throw. An exception of another type is not caught here and ends the
        // test.
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const EVIVoException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(c.message)) << c.name;
        }
    }
}

TEST(CodeTables, LenientConvertersAnswerTheFirstRowWithOkFalse)
{
    // One flag serves all the calls below, so each check of ok must directly follow the conversion
    // it belongs to.
    bool ok = true;
    EXPECT_EQ(StrToCRT(ok, u""_s), TpcnCRT::crtRegimeNormal);
    EXPECT_TRUE(ok);
    EXPECT_EQ(CRTToStr(TpcnCRT::crtRegimeNormal), u"3");
    // The fallback is a real member, the one written as "3", so a caller that ignores ok would
    // take the unknown code 5 for a valid regime.
    EXPECT_EQ(StrToCRT(ok, u"5"_s), TpcnCRT::crtRegimeNormal);
    EXPECT_FALSE(ok);
    // An unknown payment code inside the numeric range, here 06, is refused like one beyond its
    // end and falls back to cash.
    EXPECT_EQ(StrToFormaPagamento(ok, u"06"_s), TpcnFormaPagamento::fpDinheiro);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToBandeiraCartao(ok, u""_s), TpcnBandeiraCartao::bcNenhum);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToindTot(ok, u"2"_s), TpcnIndicadorTotal::itNaoSomaTotalNFe);
    EXPECT_FALSE(ok);
    // The service name is found in lower case and gives a specific layout, with ok true.
    EXPECT_EQ(ServicoToLayOut(ok, u"recepcaoevento"_s), TLayOut::LayNFeEventoAN);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrTomodBCST(ok, u""_s), TpcnDeterminacaoBaseIcmsST::dbisNenhum);
    EXPECT_EQ(StrTomotDesICMS(ok, u"16"_s), TpcnMotivoDesoneracaoICMS::mdiOlimpiadaRio2016);
    // Unlike the fallbacks above, the answer for an unknown event is a member of its own, so it
    // can't be confused with a real event.
    EXPECT_EQ(StrToTpEventoNFe(ok, u"110100"_s), TVIVoTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
}

TEST(CodeTables, TextsAndNames)
{
    EXPECT_EQ(SchemaNFeToStr(TSchemaNFe::schconsStatServ), u"consStatServ");
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schEnvCCe), u"e110110");
    EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schenvEvento), u"");
    bool ok = false;
    EXPECT_EQ(DblToVersaoDF(ok, 3.10), TpcnVersaoDF::ve310);
    // The version is not rounded to the nearest one: 3.0999 stays below 3.10 and answers ve300.
    EXPECT_EQ(DblToVersaoDF(ok, 3.0999), TpcnVersaoDF::ve300);
    // For fpOutro the caller's own description replaces the text of the table; the next call shows
    // that the argument can be left out.
    EXPECT_EQ(FormaPagamentoToDescricao(TpcnFormaPagamento::fpOutro, u"Permuta"_s), u"Permuta");
    EXPECT_EQ(FormaPagamentoToDescricao(TpcnFormaPagamento::fpDepositoBancario), u"Deposito Bancário");
    EXPECT_EQ(BandeiraCartaoToDescStr(TpcnBandeiraCartao::bcDinersClub), u"Diners Club");
    // A number without a description is kept in front of the fallback text, so the reader still
    // sees which code came in.
    EXPECT_EQ(VeiculosRestricaoStr(7), u"7NÃO DEFINIDO");
    // The one-digit code is padded before it is shown: "1" comes out as 01.
    EXPECT_EQ(VeiculosCorDENATRANStr(u"1"_s), u"01-AMARELO");
    EXPECT_EQ(VeiculosCorDENATRANStr(u""_s), u"NÃO DEFINIDA");
    EXPECT_EQ(VeiculosCombustivelStr(u"10"_s), u"10-DIESEL / GNC");
    // The same member has a different description in each layout version, so the version must be
    // that of the document being printed.
    EXPECT_EQ(modFreteToDesStr(TpcnModalidadeFrete::mfContaDestinatario, TpcnVersaoDF::ve310), u"1 - DEST/REM");
    EXPECT_EQ(modFreteToDesStr(TpcnModalidadeFrete::mfContaDestinatario, TpcnVersaoDF::ve400), u"1 - DESTINATARIO");
}

// The NF-e's event reader is in the shared registry without anyone asking:
// the names compare in upper case and the first registration of a name stays.
TEST(CodeTables, NFeRegistersItsEventReader)
{
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, u"110111"_s, u"nfe"_s), TVIVoTipoEvento::teCancelamento);
    EXPECT_TRUE(ok);
    // This reader would answer teCCe for any code. The next lookup still gives teCancelamento,
    // which shows that the second registration under the name was ignored.
    RegistrarStrToTpEventoDFe([](bool &ok, const QString &) {
        ok = true;
        return TVIVoTipoEvento::teCCe;
    }, u"nfe"_s);
    EXPECT_EQ(StrToTpEventoDFe(ok, u"110111"_s, u"NFe"_s), TVIVoTipoEvento::teCancelamento);
    ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, u"110100"_s, u"NFE"_s), TVIVoTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
    // Set to true beforehand because a name without a reader leaves the flag alone. A true flag
    // can therefore come with teNaoMapeado, and a caller has to look at the result as well.
    ok = true;
    EXPECT_EQ(StrToTpEventoDFe(ok, u"110111"_s, u"CTe"_s), TVIVoTipoEvento::teNaoMapeado);
    EXPECT_TRUE(ok) << "no reader for the name: ok stays as the caller gave it";
}
