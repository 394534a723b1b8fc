// The shared code frame and the DF-e tables every document family reads.
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/CodeTable.h"
#include "fiscal/dfe/codes/DFeTypes.h"

#include "tests/fiscal/dfe/CodeRoundTrip.h"

#include <gtest/gtest.h>

using namespace vx::dfe;
using namespace Qt::StringLiterals;

using vx::dfe::test::roundTrip;
using vx::dfe::test::strictRoundTrip;

// The number in each call is how many members are tried, counted from 0; a member added to an enum
// is not covered until its number is raised. The lenient check compares codes, so two members
// sharing a code would pass it, whereas the strict one compares the member itself.
TEST(DFeCodes, EveryMemberOfEveryTableRoundTrips)
{
    roundTrip<TVIVoTipoImpressao>(6, TpImpToStr, StrToTpImp, "TpImp");
    roundTrip<TVIVoTipoEmissao>(9, TpEmisToStr, StrToTpEmis, "TpEmis");
    roundTrip<TVIVoTipoAmbiente>(2, TpAmbToStr, StrToTpAmb, "TpAmb");
    roundTrip<TVIVoProcessoEmissao>(4, procEmiToStr, StrToprocEmi, "procEmi");
    roundTrip<TOrigemMercadoria>(11, OrigToStr, StrToOrig, "Orig");
    roundTrip<TCSOSNIcms>(11, CSOSNIcmsToStr, StrToCSOSNIcms, "CSOSN");
    roundTrip<TCSTPis>(33, CSTPISToStr, StrToCSTPIS, "CSTPIS");
    roundTrip<TCSTCofins>(33, CSTCOFINSToStr, StrToCSTCOFINS, "CSTCOFINS");
    roundTrip<TRegTribISSQN>(7, RegTribISSQNToStr, StrToRegTribISSQN, "RegTrib");
    roundTrip<TindIEDest>(3, indIEDestToStr, StrToindIEDest, "indIEDest");
    roundTrip<TindIncentivo>(2, indIncentivoToStr, StrToindIncentivo, "indIncentivo");
    roundTrip<TtpIntegra>(3, tpIntegraToStr, StrTotpIntegra, "tpIntegra");
    roundTrip<TIndicadorEx>(3, SimNaoExToStr, StrToSimNaoEx, "SimNaoEx");
    roundTrip<TTipoNFe>(2, tpNFToStr, StrTotpNF, "tpNF");

    strictRoundTrip<TVIVoTipoAmbiente>(2, TipoAmbienteToStr, StrToTipoAmbiente, "TipoAmbiente");
    strictRoundTrip<TIndicador>(2, IndicadorToStr, StrToIndicador, "Indicador");
    strictRoundTrip<TtpEnteGov>(5, tpEnteGovToStr, StrTotpEnteGov, "tpEnteGov");
    strictRoundTrip<TtpOperGov>(3, tpOperGovToStr, StrTotpOperGov, "tpOperGov");
    strictRoundTrip<TCSTIBSCBS>(19, CSTIBSCBSToStr, StrToCSTIBSCBS, "CSTIBSCBS");
    strictRoundTrip<TcCredPres>(14, cCredPresToStr, StrTocCredPres, "cCredPres");
    strictRoundTrip<TIndAceitacao>(2, IndAceitacaoToStr, StrToIndAceitacao, "IndAceitacao");

    // The length is counted in characters, so the code -99999 of the unmapped event fits as well.
    for (int i = 0; i < TVIVoTipoEventoCount; ++i)
        EXPECT_EQ(TpEventoToStr(TVIVoTipoEvento(i)).size(), 6) << i;
}

TEST(DFeCodes, StrictConvertersRaiseTheExactMessage)
{
    // The message quotes the rejected text. For a schema it shows the name after the sch prefix
    // was put in front, so SCHresNFe is reported as schSCHresNFe.
    const std::pair<std::function<void()>, const char16_t *> cases[] = {
        {[] { StrToTipoAmbiente(u"3"_s); }, u"Valor string inválido para TVIVoTipoAmbiente: 3"},
        {[] { StrToCSTIBSCBS(u"10"_s); }, u"Valor string inválido para TCSTIBSCBS: 10"},
        {[] { StrToSchemaDFe(u"SCHresNFe"_s); }, u"\"schSCHresNFe\" não é um valor TSchemaDFe válido."},
    };
    for (const auto &[call, message] : cases) {
        try {
            call();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no exception for " << QString::fromUtf16(message).toStdString();
        } catch (const EVIVoException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf16(message));
        }
    }
}

TEST(DFeCodes, LenientConvertersAnswerTheFirstRowWithOkFalse)
{
    bool ok = true;
    EXPECT_EQ(StrToTpEmis(ok, u"9"_s), TVIVoTipoEmissao::teOffLine);
    EXPECT_TRUE(ok);
    // An unknown code yields a usable member, here teNormal, so a caller that ignores ok would
    // take it for a real answer.
    EXPECT_EQ(StrToTpEmis(ok, u"0"_s), TVIVoTipoEmissao::teNormal);
    EXPECT_FALSE(ok);
    // Not a round trip: 91 is read as this member, which is written back as 90. That member and
    // cst72, which has no code, set this table apart from those tried above.
    EXPECT_EQ(StrToCSTICMS(ok, u"91"_s), TCSTIcms::cstICMSOutraUF);
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cstICMSOutraUF), u"90");
    EXPECT_EQ(CSTICMSToStr(TCSTIcms::cst72), u"");
    EXPECT_EQ(StrToCSTICMS(ok, u"sn"_s), TCSTIcms::cstICMSSN);
    EXPECT_EQ(StrToCSTICMS(ok, u"10PART"_s), TCSTIcms::cstPart10);
    EXPECT_TRUE(ok);
}

TEST(DFeCodes, TextsAndNames)
{
    // Several codes share one XML group, so the group's name need not be the member's own code:
    // 400 goes under 102 and 203 under 202.
    EXPECT_EQ(GrupoICMSSNToStr(TCSOSNIcms::csosn400), u"102");
    EXPECT_EQ(GrupoICMSSNToStr(TCSOSNIcms::csosn203), u"202");
    EXPECT_EQ(TpEventoToNome(TVIVoTipoEvento::teCancSubst), u"CancelamentoPorSubstituicao");
    EXPECT_EQ(TpEventoToNome(TVIVoTipoEvento::teComprEntrega), u"");
    EXPECT_EQ(TpEventoToStr(TVIVoTipoEvento::teNaoMapeado), u"-99999");
    EXPECT_EQ(CUFtoUF(35), u"SP");
    EXPECT_EQ(CUFtoUF(91), u"");
    // A schema is recognised from its file name, version and extension ignored, or from the bare
    // name in any case.
    EXPECT_EQ(StrToSchemaDFe(u"procNFe_v4.00.xsd"_s), TSchemaDFe::schprocNFe);
    EXPECT_EQ(StrToSchemaDFe(u"resnfe"_s), TSchemaDFe::schresNFe);
}

// A family's reader is reached by its name in any case; the first
// registration of a name stays; an unknown name reaches nobody and leaves ok
// as the caller gave it.
TEST(DFeCodes, EventRegistryReachesTheReaderOfEachFamily)
{
    const TStrToTpEvento primeiro = [](bool &ok, const QString &s) {
        ok = s == u"990001";
        return ok ? TVIVoTipoEvento::teEncerramento : TVIVoTipoEvento::teNaoMapeado;
    };
    RegistrarStrToTpEventoDFe(primeiro, u"TesteA"_s);
    // Would accept whatever it is given and answer teCCe, so the next lookup shows at once whether
    // it displaced the first reader.
    RegistrarStrToTpEventoDFe([](bool &ok, const QString &) {
        ok = true;
        return TVIVoTipoEvento::teCCe;
    }, u"TESTEA"_s);
    bool ok = false;
    EXPECT_EQ(StrToTpEventoDFe(ok, u"990001"_s, u"testea"_s), TVIVoTipoEvento::teEncerramento);
    EXPECT_TRUE(ok);
    // Here the reader was found and refused the code itself, which is why ok turns false. With the
    // unknown name below no reader runs, so a caller must set ok before the call.
    EXPECT_EQ(StrToTpEventoDFe(ok, u"110111"_s, u"TesteA"_s), TVIVoTipoEvento::teNaoMapeado);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(StrToTpEventoDFe(ok, u"990001"_s, u"TesteB"_s), TVIVoTipoEvento::teNaoMapeado);
    EXPECT_TRUE(ok);
}

TEST(DFeCodes, GenericFrameFirstMatchAndLastValue)
{
    bool ok = false;
    // Matching ignores case and stops at the first hit, so ab finds AB and gives 5; the 7 of the
    // second entry is out of reach. Without a hit the first value comes back with ok false.
    EXPECT_EQ(StrToEnumerado(ok, u"ab", {u"AB"_s, u"ab"_s}, {5, 7}), 5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToEnumerado(ok, u"zz", {u"AB"_s, u"ab"_s}, {5, 7}), 5);
    EXPECT_FALSE(ok);
    // In this direction the last entry wins: both texts belong to 1, and y is returned. A value
    // not in the list gives an empty text.
    EXPECT_EQ(EnumeradoToStr(1, QStringList{u"x"_s, u"y"_s}, QList<int>{1, 1}), u"y");
    EXPECT_EQ(EnumeradoToStr(9, QStringList{u"x"_s, u"y"_s}, QList<int>{1, 1}), u"");
}
