/*
 * Checks the conversions between the members of the NFS-e code tables and the texts written for
 * them. Two template helpers walk a table by index for the round trips, and codigosDe collects the
 * written texts for comparison with literal lists. Two parameterised suites feed single texts to
 * the readers: one expects a value and a flag, the other a value or an exception with its message.
 * The remaining tests cover the Try reader, provider names and the alerts that LerCodigo collects.
 */
#include "fiscal/dfe/Errors.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

namespace {

// Every member of a code table converts to its code and back with ok, and the
// table's code count equals the member count (none without a code but the
// ones that say so).
template <class E>
void idaEVolta(int membros, QString (*para)(E), E (*de)(bool &, QStringView), const char *nome, int semCodigo = -1)
{
    // The index is cast straight to the member, so the enum must run from 0 to membros - 1 without
    // holes. A table that grows needs its number raised at the call, or the walk stops short.
    for (int i = 0; i < membros; ++i) {
        const QString codigo = para(E(i));
        // The default of -1 matches no index, so nothing is exempt unless the call says so. An
        // exempt member must write an empty text and is not read back.
        if (i == semCodigo) {
            EXPECT_TRUE(codigo.isEmpty()) << nome << " " << i;
            continue;
        }
        // Starts false so that the reader must set it. The conversion runs inside the next check,
        // so the flag can be looked at only after it.
        bool ok = false;
        EXPECT_EQ(int(de(ok, codigo)), i) << nome << " member " << i << " code " << codigo.toStdString();
        EXPECT_TRUE(ok) << nome << " member " << i;
    }
}

// Counterpart for readers without a flag: they raise on an unknown text, so a member whose code is
// refused ends the test with an exception instead of a failed comparison.
template <class E> void idaEVoltaEstrita(int membros, QString (*para)(E), E (*de)(QStringView), const char *nome)
{
    for (int i = 0; i < membros; ++i)
        EXPECT_EQ(int(de(para(E(i)))), i) << nome << " member " << i;
}

} // namespace

TEST(CodigosNFSe, EveryMemberOfEveryCodeTableRoundTrips)
{
    idaEVolta<TStatusNFSe>(3, StatusNFSeToStr, StrToStatusNFSe, "StatusNFSe");
    // Index 105 writes an empty text. Reading an empty text gives no0 with a false flag, so this
    // member cannot come back and is exempted.
    idaEVolta<TnfseNaturezaOperacao>(106, NaturezaOperacaoToStr, StrToNaturezaOperacao, "Natureza", 105);
    idaEVolta<TTipoEmissao>(2, TipoEmissaoToStr, StrToTipoEmissao, "TipoEmissao");
    idaEVolta<TEmpreitadaGlobal>(2, EmpreitadaGlobalToStr, StrToEmpreitadaGlobal, "EmpreitadaGlobal");
    idaEVolta<TVersaoNFSe>(9, VersaoNFSeToStr, StrToVersaoNFSe, "Versao");
    idaEVolta<TnfseFrete>(2, FreteToStr, StrToFrete, "Frete");
    idaEVolta<TnfseCanhoto>(3, CanhotoToStr, StrToCanhoto, "Canhoto");
    idaEVolta<TRegRec>(10, RegRecToStr, StrToRegRec, "RegRec");
    idaEVolta<TFrmRec>(8, FrmRecToStr, StrToFrmRec, "FrmRec");
    idaEVolta<TOperacao>(5, OperacaoToStr, StrToOperacao, "Operacao");
    idaEVolta<TUnidade>(7, UnidadeToStr, StrToUnidade, "Unidade");
    idaEVolta<TtpConsulta>(7, tpConsultaToStr, StrTotpConsulta, "tpConsulta");
    idaEVolta<TTipoLancamento>(5, TipoLancamentoToStr, StrToTipoLancamento, "TipoLancamento");
    idaEVolta<TtpEmit>(3, tpEmitToStr, StrTotpEmit, "tpEmit");
    idaEVolta<TOptanteSN>(3, OptanteSNToStr, StrToOptanteSN, "OptanteSN");
    idaEVolta<TRegimeApuracaoSN>(3, RegimeApuracaoSNToStr, StrToRegimeApuracaoSN, "RegimeApuracaoSN");
    idaEVolta<TcMotivo>(6, cMotivoToStr, StrTocMotivo, "cMotivo");
    idaEVolta<TmdPrestacao>(5, mdPrestacaoToStr, StrTomdPrestacao, "mdPrestacao");
    idaEVolta<TvincPrest>(7, vincPrestToStr, StrTovincPrest, "vincPrest");
    idaEVolta<TmecAFComexP>(9, mecAFComexPToStr, StrTomecAFComexP, "mecAFComexP");
    idaEVolta<TmecAFComexT>(27, mecAFComexTToStr, StrTomecAFComexT, "mecAFComexT");
    idaEVolta<TMovTempBens>(4, MovTempBensToStr, StrToMovTempBens, "movTempBens");
    idaEVolta<Tcateg>(5, categToStr, StrTocateg, "categ");
    idaEVolta<Tobjeto>(6, objetoToStr, StrToobjeto, "objeto");
    idaEVolta<TcategVeic>(11, categVeicToStr, StrTocategVeic, "categVeic");
    idaEVolta<Trodagem>(2, rodagemToStr, StrTorodagem, "rodagem");
    idaEVolta<TtpDedRed>(9, tpDedRedToStr, StrTotpDedRed, "tpDedRed");
    idaEVolta<TtribISSQN>(4, tribISSQNToStr, StrTotribISSQN, "tribISSQN");
    idaEVolta<TtpImunidade>(7, tpImunidadeToStr, StrTotpImunidade, "tpImunidade");
    idaEVolta<TtpRetISSQN>(3, tpRetISSQNToStr, StrTotpRetISSQN, "tpRetISSQN");
    idaEVolta<TtpSusp>(3, tpSuspToStr, StrTotpSusp, "tpSusp");
    idaEVolta<TCST>(11, CSTToStr, StrToCST, "CST");
    idaEVolta<TtpRetPisCofins>(3, tpRetPisCofinsToStr, StrTotpRetPisCofins, "tpRetPisCofins");
    idaEVolta<TindTotTrib>(2, indTotTribToStr, StrToindTotTrib, "indTotTrib");
    idaEVolta<TambGer>(2, ambGerToStr, StrToambGer, "ambGer");
    idaEVolta<TtpEmis>(2, tpEmisToStr, StrTotpEmis, "tpEmis");
    idaEVolta<TprocEmi>(3, procEmiToStr, StrToprocEmi, "procEmi");
    idaEVolta<TtpEvento>(17, tpEventoToStr, StrTotpEvento, "tpEvento", 16);
    idaEVolta<TNaoNIF>(3, NaoNIFToStr, StrToNaoNIF, "cNaoNIF");
    idaEVolta<TLocalPrestacao>(2, LocalPrestacaoToStr, StrToLocalPrestacao, "LocalPrestacao");

    // From here on the readers raise instead of setting a flag. Index 0 of this table writes an
    // empty text, which its reader accepts, so it needs no exemption.
    idaEVoltaEstrita<TcMotivoEmisTI>(5, cMotivoEmisTIToStr, StrTocMotivoEmisTI, "cMotivoEmisTI");
    idaEVoltaEstrita<TfinNFSe>(1, finNFSeToStr, StrTofinNFSe, "finNFSe");
    // Number and code differ in this table: index 0 writes 1 and index 1 writes 0.
    idaEVoltaEstrita<TindFinal>(2, indFinalToStr, StrToindFinal, "indFinal");
    idaEVoltaEstrita<TindDest>(2, indDestToStr, StrToindDest, "indDest");
    idaEVoltaEstrita<TtipoChaveDFe>(4, tipoChaveDFeToStr, StrTotipoChaveDFe, "tipoChaveDFe");
    idaEVoltaEstrita<TtpReeRepRes>(5, tpReeRepResToStr, StrTotpReeRepRes, "tpReeRepRes");
    idaEVoltaEstrita<TtpOperGovNFSe>(6, tpOperGovNFSeToStr, StrTotpOperGovNFSe, "tpOperGov");
}

// One text given to one flag-setting reader, with the value and flag it must give. The reader is
// wrapped in a function returning int, so readers of different enum types fit in one list.
struct Leitura
{
    const char *caso;
    std::function<int(bool &)> ler;
    int esperado;
    bool ok;
};

class LeiturasDeCodigo : public ::testing::TestWithParam<Leitura>
{
};

TEST_P(LeiturasDeCodigo, GivesTheValueAndTheFlag)
{
    const Leitura &l = GetParam();
    // Set to the opposite of what is expected, so a reader that leaves the flag untouched fails.
    // For natureza_991 it starts false and must become true; for tpEmit_4 it starts true and must
    // become false.
    bool ok = !l.ok;
    EXPECT_EQ(l.ler(ok), l.esperado);
    EXPECT_EQ(ok, l.ok);
}

// A macro, since QStringLiteral needs a literal at compile time, which a function parameter is
// not. The lambda hands the test's flag to the reader by reference.
#define LER(f, texto) [](bool &ok) { return int(f(ok, QStringLiteral(texto))); }
// The first string of a row becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores. The rows fix how strict the readers are: c and pdf pass in
// lower case, but a leading blank in a version or an extra leading zero in a natureza is refused.
// A refused text gives a fallback member with a false flag. The empty text is valid in some tables
// (RegRec, tpImunidade) and refused in others (tpEmit, Natureza).
INSTANTIATE_TEST_SUITE_P(
    Casos, LeiturasDeCodigo,
    ::testing::Values(
        Leitura{"lower_case_c_is_contingency", LER(StrToTipoEmissao, "c"), int(TTipoEmissao::teContigenciaNFSe), true},
        Leitura{"lower_case_pdf", LER(StrTotpRetorno, "pdf"), int(TtpRetorno::trPDF), true},
        Leitura{"version_with_leading_blank", LER(StrToVersaoNFSe, " 2.04"), int(TVersaoNFSe::ve100), false},
        Leitura{"version_with_one_decimal", LER(StrToVersaoNFSe, "2.0"), int(TVersaoNFSe::ve100), false},
        Leitura{"empty_is_no_regime", LER(StrToRegRec, ""), int(TRegRec::regNenhum), true},
        Leitura{"empty_is_no_form", LER(StrToFrmRec, ""), int(TFrmRec::frmNenhum), true},
        Leitura{"form_code_is_no_regime", LER(StrToRegRec, "01"), int(TRegRec::regNenhum), false},
        Leitura{"regime_code_is_no_form", LER(StrToFrmRec, "02"), int(TFrmRec::frmNenhum), false},
        Leitura{"natureza_empty", LER(StrToNaturezaOperacao, ""), int(TnfseNaturezaOperacao::no0), false},
        Leitura{"natureza_16_has_no_member", LER(StrToNaturezaOperacao, "16"), int(TnfseNaturezaOperacao::no0), false},
        Leitura{"natureza_leading_zero", LER(StrToNaturezaOperacao, "0991"), int(TnfseNaturezaOperacao::no0), false},
        Leitura{"natureza_991", LER(StrToNaturezaOperacao, "991"), int(TnfseNaturezaOperacao::no991), true},
        Leitura{"consulta_above_7", LER(StrTotpConsulta, "8"), int(TtpConsulta::tcPorNumero), false},
        Leitura{"status_3_is_replaced", LER(StrToStatusNFSe, "3"), int(TStatusNFSe::snSubstituido), true},
        Leitura{"tpEmit_3", LER(StrTotpEmit, "3"), int(TtpEmit::teIntermediario), true},
        Leitura{"tpEmit_4", LER(StrTotpEmit, "4"), int(TtpEmit::tePrestador), false},
        Leitura{"tpEmit_empty", LER(StrTotpEmit, ""), int(TtpEmit::tePrestador), false},
        Leitura{"cMotivo_needs_two_digits", LER(StrTocMotivo, "1"), int(TcMotivo::cmDesenquadramento), false},
        Leitura{"mecAFComexT_27", LER(StrTomecAFComexT, "27"), int(TmecAFComexT::matsDesconhecido), false},
        Leitura{"imunidade_empty", LER(StrTotpImunidade, ""), int(TtpImunidade::timNenhum), true},
        Leitura{"cst_10", LER(StrToCST, "10"), int(TCST::cstVazio), false},
        Leitura{"retPisCofins_empty", LER(StrTotpRetPisCofins, ""), int(TtpRetPisCofins::trpcNenhum), true},
        Leitura{"retPisCofins_3", LER(StrTotpRetPisCofins, "3"), int(TtpRetPisCofins::trpcRetido), false},
        Leitura{"event_capital_letter", LER(StrTotpEvento, "E305103"), int(TtpEvento::teDesbloqueioPorOficio), true},
        Leitura{"event_without_letter", LER(StrTotpEvento, "305103"), int(TtpEvento::teCancelamento), false}),
    [](const auto &info) { return std::string(info.param.caso); });
#undef LER

TEST(CodigosNFSe, ValuesWithoutCodesAndDescriptions)
{
    EXPECT_EQ(NaturezaOperacaoToStr(TnfseNaturezaOperacao::noNenhum), u""_s);
    // Position and code part ways because 16 has no member: code 15 sits at index 15, 17 at 16, 18
    // at 17 and 50 at 18.
    EXPECT_EQ(int(TnfseNaturezaOperacao::no17), 16);
    EXPECT_EQ(int(TnfseNaturezaOperacao::no50), 18);
    EXPECT_EQ(int(TnfseNaturezaOperacao::no101), 45);
    EXPECT_EQ(UnidadeToStr(TUnidade::tuUnidadeMigrada5), u"5"_s);
    EXPECT_EQ(RegRecToStr(TRegRec::regNenhum), u""_s);
    EXPECT_EQ(cMotivoToStr(TcMotivo::cmOutros), u"99"_s);
    // Index 7 writes 8, one more than its position, but index 8 writes 99 and not 9, so the code
    // cannot be derived from the position.
    EXPECT_EQ(tpDedRedToStr(TtpDedRed::drOutrasDeducoes), u"99"_s);
    EXPECT_EQ(tpDedRedToStr(TtpDedRed::drSubEmpreitada), u"8"_s);
    EXPECT_EQ(mecAFComexTToStr(TmecAFComexT::matsZPE), u"26"_s);
    EXPECT_EQ(tpImunidadeToStr(TtpImunidade::timImunidade), u"0"_s);
    EXPECT_EQ(tpEventoToStr(TtpEvento::teNenhum), u""_s);
    EXPECT_EQ(tpEventoToDesc(TtpEvento::teNenhum), u""_s);
    EXPECT_EQ(tpEventoToDesc(TtpEvento::teCancelamentoDeferido), u"Cancelamento de NFS-e Deferido por Análise Fiscal"_s);
    EXPECT_EQ(OptanteSNToDesc(TOptanteSN::osnOptanteMEEPP), u"ME/EPP"_s);
    EXPECT_EQ(ParamMunicToStr(TParamMunic::pmRegimesEspeciais), u"RegimesEspeciais"_s);
    EXPECT_EQ(indFinalToStr(TindFinal::ifSim), u"1"_s);
    EXPECT_EQ(indFinalToStr(TindFinal::ifNao), u"0"_s);
    EXPECT_EQ(tpBMToStr(TtpBM::tbAliquota), u"4"_s);
    EXPECT_EQ(MetodoToStr(TMetodo::tmGerar), u"Gerar NFSe"_s);
    EXPECT_EQ(ModoEnvioToStr(TmodoEnvio::meUnitario), u"Gerar NFSe"_s);
    EXPECT_EQ(MetodoToStr(TMetodo::tmConsultarParam), u"Consultar Parâmetros"_s);
}

// One text given to a raising reader. In the rows that expect a message, esperado stays 0 and is
// not looked at.
struct Estrita
{
    const char *caso;
    std::function<int()> ler;
    int esperado;     // when no exception
    const char *erro; // the message, or null when it reads
};

class LeiturasEstritas : public ::testing::TestWithParam<Estrita>
{
};

TEST_P(LeiturasEstritas, ReadOrRaiseTheTypesMessage)
{
    const Estrita &e = GetParam();
    if (!e.erro) {
        EXPECT_EQ(e.ler(), e.esperado);
        return;
    }
    try {
        (void)e.ler();
        // Reached only when the reader accepted the text. FAIL records the failure and returns, so
        // the handler is not entered; an exception of an unrelated type passes it by and fails the
        // test in the framework.
        FAIL() << "no exception";
    } catch (const vx::dfe::EVIVoException &ex) {
        // Both sides are decoded from UTF-8 before comparing. The message is fixed to the letter
        // and ends with the refused text, so for an empty text it ends after the colon and blank.
        EXPECT_EQ(QString::fromUtf8(ex.what()), QString::fromUtf8(e.erro));
    }
}

#define LE(f, texto) [] { return int(f(QStringLiteral(texto))); }
// The rows mark the edges of the tables. tipoChaveDFe knows 1, 2, 3 and 9, so 9 reads and 4
// raises; tpReeRepRes has two-digit codes, so 1 raises and 99 reads. The empty text reads as
// meNenhum in cMotivoEmisTI but raises in finNFSe, whose one code is 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeiturasEstritas,
    ::testing::Values(
        Estrita{"indFinal_S", LE(StrToindFinal, "S"), 0, "Valor string inválido para TindFinal: S"},
        Estrita{"finNFSe_0", LE(StrTofinNFSe, "0"), 0, nullptr},
        Estrita{"finNFSe_empty", LE(StrTofinNFSe, ""), 0, "Valor string inválido para TfinNFSe: "},
        Estrita{"tipoChave_9", LE(StrTotipoChaveDFe, "9"), int(TtipoChaveDFe::tcOutro), nullptr},
        Estrita{"tipoChave_4", LE(StrTotipoChaveDFe, "4"), 0, "Valor string inválido para TtipoChaveDFe: 4"},
        Estrita{"reeRepRes_1", LE(StrTotpReeRepRes, "1"), 0, "Valor string inválido para TtpReeRepRes: 1"},
        Estrita{"reeRepRes_99", LE(StrTotpReeRepRes, "99"), int(TtpReeRepRes::trrr99), nullptr},
        Estrita{"motivoEmisTI_empty", LE(StrTocMotivoEmisTI, ""), int(TcMotivoEmisTI::meNenhum), nullptr},
        Estrita{"motivoEmisTI_5", LE(StrTocMotivoEmisTI, "5"), 0, "Valor string inválido para TcMotivoEmisTI: 5"},
        Estrita{"operGov_6", LE(StrTotpOperGovNFSe, "6"), 0, "Valor string inválido para TtpOperGovNFSe: 6"},
        Estrita{"logradouro_2", LE(StrToLogradouroLocalPrestacaoServico, "2"),
                int(TLogradouroLocalPrestacaoServico::llpPrestador), nullptr},
        Estrita{"logradouro_02", LE(StrToLogradouroLocalPrestacaoServico, "02"), 0,
                "Valor string inválido para TLogradouroLocalPrestacaoServico: 02"},
        Estrita{"indDest_lower", LE(StrToindDest, "x"), 0, "Valor string inválido para TindDest: x"}),
    [](const auto &info) { return std::string(info.param.caso); });
#undef LE

TEST(CodigosNFSe, TryReadLeavesTheOutputWhenUnknown)
{
    // Starts on a member other than togNenhum so that both outcomes show: the refused 6 must leave
    // it alone, and the empty text, a valid code here, must overwrite it.
    TtpOperGovNFSe v = TtpOperGovNFSe::togFornecimentoRecebimento;
    EXPECT_FALSE(TryStrTotpOperGovNFSe(u"6", v));
    EXPECT_EQ(v, TtpOperGovNFSe::togFornecimentoRecebimento);
    EXPECT_TRUE(TryStrTotpOperGovNFSe(u"", v));
    EXPECT_EQ(v, TtpOperGovNFSe::togNenhum);
}

// StrToProvedor ignores letter case but not blanks, and takes the name without the pro prefix. An
// unknown or empty name gives proNenhum, the same result as the name Nenhum, so callers cannot
// tell them apart.
TEST(CodigosNFSe, ProviderByName)
{
    struct Caso
    {
        const char16_t *nome;
        TnfseProvedor esperado;
    } casos[] = {
        {u"Betha", TnfseProvedor::proBetha},       {u"BETHA", TnfseProvedor::proBetha},
        {u"betha", TnfseProvedor::proBetha},       {u"Nenhum", TnfseProvedor::proNenhum},
        {u" Betha", TnfseProvedor::proNenhum},     {u"proBetha", TnfseProvedor::proNenhum},
        {u"", TnfseProvedor::proNenhum},           {u"ISSNet", TnfseProvedor::proISSNet},
        {u"SimplISS", TnfseProvedor::proSimplISS}, {u"XTRTecnologia", TnfseProvedor::proXTRTecnologia},
        {u"PadraoNacional", TnfseProvedor::proPadraoNacional},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(StrToProvedor(c.nome), c.esperado) << QString::fromUtf16(c.nome).toStdString();
    // Every member is found by its own name without "pro".
    for (int i = 1; i <= int(TnfseProvedor::proXTRTecnologia); ++i)
        EXPECT_EQ(int(StrToProvedor(ProvedorToNome(TnfseProvedor(i)).mid(3))), i);
    // The loop above goes from number to name and back, so it passes whatever the numbering. These
    // three fix positions: a provider inserted or removed before one of them shows up here.
    EXPECT_EQ(int(TnfseProvedor::proISSNet), 75);
    EXPECT_EQ(int(TnfseProvedor::proSam), 103);
    EXPECT_EQ(int(TnfseProvedor::proSimplISS), 118);
}

TEST(CodigosNFSe, ReadersTurnUnknownCodesIntoAlerts)
{
    // The three readings below share this list, which shows that LerCodigo appends: the valid 2
    // leaves it empty, and the refused 4 and 10 add one entry each, in the order of the calls.
    QList<TAlertaDeCodigo> alertas;
    EXPECT_EQ(LerCodigo(StrTotpEmit, u"2", u"tpEmit"_s, alertas), TtpEmit::teTomador);
    EXPECT_TRUE(alertas.isEmpty());
    // A refused code does not stop the reading: the converter's fallback comes back as the value,
    // and the alert keeps the element's name and the original text.
    EXPECT_EQ(LerCodigo(StrTotpEmit, u"4", u"tpEmit"_s, alertas), TtpEmit::tePrestador);
    EXPECT_EQ(LerCodigo(StrToCST, u"10", u"CST"_s, alertas), TCST::cstVazio);
    // Stops the test on a wrong size, because the next lines index entries 0 and 1.
    ASSERT_EQ(alertas.size(), 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(alertas[0], (TAlertaDeCodigo{u"tpEmit"_s, u"4"_s}));
    EXPECT_EQ(alertas[1].Mensagem(), u"Código \"10\" desconhecido no elemento CST: lido como o primeiro valor da tabela."_s);
}

namespace {
// Takes any function from member to text, so it serves codes and descriptions alike. No member is
// exempt: one without a code appears as an empty entry.
template <class E> QStringList codigosDe(int membros, QString (*para)(E))
{
    QStringList r;
    for (int i = 0; i < membros; ++i)
        r << para(E(i));
    return r;
}
// Lets the expected texts stand as bare UTF-16 literals. An empty literal becomes an empty
// QString, which Qt holds equal to a null one.
QStringList lista(std::initializer_list<const char16_t *> l)
{
    QStringList r;
    for (const char16_t *c : l)
        r << QString::fromUtf16(c);
    return r;
}
} // namespace

// The code every member writes, in member order: a wrong code round-trips as
// well as a right one, so the texts themselves are read here.
TEST(CodigosNFSe, EveryMemberWritesItsPublishedCode)
{
    EXPECT_EQ(codigosDe<TStatusNFSe>(3, StatusNFSeToStr), lista({u"1", u"2", u"3"}));
    EXPECT_EQ(codigosDe<TTipoEmissao>(2, TipoEmissaoToStr), lista({u"N", u"C"}));
    EXPECT_EQ(codigosDe<TEmpreitadaGlobal>(2, EmpreitadaGlobalToStr), lista({u"1", u"2"}));
    EXPECT_EQ(codigosDe<TVersaoNFSe>(9, VersaoNFSeToStr),
              lista({u"1.00", u"1.01", u"1.02", u"1.03", u"2.00", u"2.01", u"2.02", u"2.03", u"2.04"}));
    EXPECT_EQ(codigosDe<TnfseFrete>(2, FreteToStr), lista({u"0", u"1"}));
    EXPECT_EQ(codigosDe<TnfseCanhoto>(3, CanhotoToStr), lista({u"0", u"1", u"2"}));
    // The gaps are part of the table: 01, 05, 06 and 10 are no codes here, and FrmRec on the next
    // line lacks 02. The reading cases above therefore refuse 01 for RegRec and 02 for FrmRec.
    EXPECT_EQ(codigosDe<TRegRec>(10, RegRecToStr),
              lista({u"", u"00", u"02", u"03", u"04", u"07", u"08", u"09", u"11", u"12"}));
    EXPECT_EQ(codigosDe<TFrmRec>(8, FrmRecToStr), lista({u"", u"00", u"01", u"03", u"04", u"05", u"06", u"07"}));
    EXPECT_EQ(codigosDe<TOperacao>(5, OperacaoToStr), lista({u"A", u"B", u"C", u"D", u"J"}));
    EXPECT_EQ(codigosDe<TUnidade>(7, UnidadeToStr), lista({u"1", u"2", u"3", u"4", u"5", u"6", u"7"}));
    EXPECT_EQ(codigosDe<TtpConsulta>(7, tpConsultaToStr), lista({u"1", u"2", u"3", u"4", u"5", u"6", u"7"}));
    EXPECT_EQ(codigosDe<TTipoLancamento>(5, TipoLancamentoToStr), lista({u"N", u"T", u"P", u"R", u"C"}));
    bool ok = false;
    EXPECT_EQ(StrTotpPeriodo(ok, u"2"), TtpPeriodo::tpCompetencia);
    EXPECT_EQ(StrTotpRetorno(ok, u"XML"), TtpRetorno::trXml);
    // The 106 texts are collected once and compared in four windows that take in jumps between
    // codes. The first covers indexes 14 to 19, where 15 is followed by 17 and 18 by 50; the last
    // covers 94 to 105 and ends with the empty text.
    const QStringList naturezas = codigosDe<TnfseNaturezaOperacao>(106, NaturezaOperacaoToStr);
    EXPECT_EQ(naturezas.mid(14, 6), lista({u"14", u"15", u"17", u"18", u"50", u"51"}));
    EXPECT_EQ(naturezas.mid(40, 10), lista({u"72", u"78", u"79", u"81", u"91", u"101", u"102", u"103", u"104", u"105"}));
    EXPECT_EQ(naturezas.mid(63, 10), lista({u"119", u"121", u"200", u"201", u"300", u"301", u"305", u"400", u"501", u"511"}));
    EXPECT_EQ(naturezas.mid(94, 12), lista({u"901", u"902", u"911", u"912", u"921", u"931", u"951", u"952", u"971",
                                            u"981", u"991", u""}));

    EXPECT_EQ(codigosDe<TtpEmit>(3, tpEmitToStr), lista({u"1", u"2", u"3"}));
    EXPECT_EQ(codigosDe<TcMotivoEmisTI>(5, cMotivoEmisTIToStr), lista({u"", u"1", u"2", u"3", u"4"}));
    EXPECT_EQ(codigosDe<TOptanteSN>(3, OptanteSNToStr), lista({u"1", u"2", u"3"}));
    EXPECT_EQ(codigosDe<TOptanteSN>(3, OptanteSNToDesc), lista({u"Não", u"MEI", u"ME/EPP"}));
    EXPECT_EQ(codigosDe<TRegimeApuracaoSN>(3, RegimeApuracaoSNToStr), lista({u"1", u"2", u"3"}));
    EXPECT_EQ(codigosDe<TcMotivo>(6, cMotivoToStr), lista({u"01", u"02", u"03", u"04", u"05", u"99"}));
    EXPECT_EQ(codigosDe<TNaoNIF>(3, NaoNIFToStr), lista({u"0", u"1", u"2"}));
    EXPECT_EQ(codigosDe<TambGer>(2, ambGerToStr), lista({u"1", u"2"}));
    EXPECT_EQ(codigosDe<TtpEmis>(2, tpEmisToStr), lista({u"1", u"2"}));
    EXPECT_EQ(codigosDe<TprocEmi>(3, procEmiToStr), lista({u"1", u"2", u"3"}));
    EXPECT_EQ(codigosDe<TmdPrestacao>(5, mdPrestacaoToStr), lista({u"0", u"1", u"2", u"3", u"4"}));
    EXPECT_EQ(codigosDe<TvincPrest>(7, vincPrestToStr), lista({u"0", u"1", u"2", u"3", u"4", u"5", u"6"}));
    EXPECT_EQ(codigosDe<TmecAFComexP>(9, mecAFComexPToStr),
              lista({u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08"}));
    const QStringList comexT = codigosDe<TmecAFComexT>(27, mecAFComexTToStr);
    // The codes follow the index, so the expected text is built: two places, base ten, filled with
    // zeros, which turns 7 into 07.
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(comexT[i], u"%1"_s.arg(i, 2, 10, QChar(u'0')));
    EXPECT_EQ(codigosDe<TMovTempBens>(4, MovTempBensToStr), lista({u"0", u"1", u"2", u"3"}));
    EXPECT_EQ(codigosDe<Tcateg>(5, categToStr), lista({u"1", u"2", u"3", u"4", u"5"}));
    EXPECT_EQ(codigosDe<Tobjeto>(6, objetoToStr), lista({u"1", u"2", u"3", u"4", u"5", u"6"}));
    EXPECT_EQ(codigosDe<TcategVeic>(11, categVeicToStr),
              lista({u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"10"}));
    EXPECT_EQ(codigosDe<Trodagem>(2, rodagemToStr), lista({u"1", u"2"}));
    EXPECT_EQ(codigosDe<TtpDedRed>(9, tpDedRedToStr),
              lista({u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"99"}));
    EXPECT_EQ(codigosDe<TtribISSQN>(4, tribISSQNToStr), lista({u"1", u"2", u"3", u"4"}));
    EXPECT_EQ(codigosDe<TtpImunidade>(7, tpImunidadeToStr), lista({u"", u"0", u"1", u"2", u"3", u"4", u"5"}));
    EXPECT_EQ(codigosDe<TtpRetISSQN>(3, tpRetISSQNToStr), lista({u"1", u"2", u"3"}));
    EXPECT_EQ(codigosDe<TtpBM>(4, tpBMToStr), lista({u"1", u"2", u"3", u"4"}));
    EXPECT_EQ(codigosDe<TtpSusp>(3, tpSuspToStr), lista({u"", u"1", u"2"}));
    EXPECT_EQ(codigosDe<TLocalPrestacao>(2, LocalPrestacaoToStr), lista({u"1", u"2"}));
    EXPECT_EQ(StrToLogradouroLocalPrestacaoServico(u"1"), TLogradouroLocalPrestacaoServico::llpTomador);
    // The empty first entry shifts the rest by one: index 10 writes 09, so the text 10 matches no
    // member, as the cst_10 case expects.
    EXPECT_EQ(codigosDe<TCST>(11, CSTToStr),
              lista({u"", u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09"}));
    EXPECT_EQ(codigosDe<TtpRetPisCofins>(3, tpRetPisCofinsToStr), lista({u"1", u"2", u""}));
    EXPECT_EQ(codigosDe<TindTotTrib>(2, indTotTribToStr), lista({u"0", u"1"}));
    EXPECT_EQ(codigosDe<TfinNFSe>(1, finNFSeToStr), lista({u"0"}));
    EXPECT_EQ(codigosDe<TindFinal>(2, indFinalToStr), lista({u"1", u"0"}));
    EXPECT_EQ(codigosDe<TindDest>(2, indDestToStr), lista({u"0", u"1"}));
    EXPECT_EQ(codigosDe<TtipoChaveDFe>(4, tipoChaveDFeToStr), lista({u"1", u"2", u"3", u"9"}));
    EXPECT_EQ(codigosDe<TtpReeRepRes>(5, tpReeRepResToStr), lista({u"01", u"02", u"03", u"04", u"99"}));
    EXPECT_EQ(codigosDe<TtpOperGovNFSe>(6, tpOperGovNFSeToStr), lista({u"", u"1", u"2", u"3", u"4", u"5"}));
    // The order is that of the members, not of the numbers: e105102 comes before e101103. The
    // letter is written in lower case, although the reader takes a capital E as well.
    EXPECT_EQ(codigosDe<TtpEvento>(17, tpEventoToStr),
              lista({u"e101101", u"e105102", u"e101103", u"e105104", u"e105105", u"e202201", u"e203202",
                     u"e204203", u"e205204", u"e202205", u"e203206", u"e204207", u"e205208", u"e305101",
                     u"e305102", u"e305103", u""}));
    EXPECT_EQ(codigosDe<TParamMunic>(6, ParamMunicToStr),
              lista({u"Aliquota", u"HistoricoAliquota", u"Convenio", u"RegimesEspeciais", u"Retencoes", u"Beneficios"}));
    // Same member order as the codes above, so equal positions belong together: index 3 is e105104
    // and the cancellation granted. Accents count in the comparison: index 2 has Analise, index 3
    // Análise.
    EXPECT_EQ(codigosDe<TtpEvento>(17, tpEventoToDesc),
              lista({u"Cancelamento de NFS-e", u"Cancelamento de NFS-e por Substituicao",
                     u"Solicitacao de Analise Fiscal para Cancelamento de NFS-e",
                     u"Cancelamento de NFS-e Deferido por Análise Fiscal",
                     u"Cancelamento de NFS-e Indeferido por Análise Fiscal", u"Confirmação do Prestador",
                     u"Confirmação do Tomador", u"Confirmação do Intermediário", u"Confirmação Tácita",
                     u"Rejeição do Prestador", u"Rejeição do Tomador", u"Rejeição do Intermediário",
                     u"Anulação da Rejeição", u"Cancelamento de NFS-e por Ofício", u"Bloqueio de NFS-e por Ofício",
                     u"Desbloqueio de NFS-e por Ofício", u""}));
    EXPECT_EQ(codigosDe<TmodoEnvio>(5, ModoEnvioToStr),
              lista({u"Automatico", u"Enviar Lote Assíncrono", u"Enviar Lote Síncrono", u"Gerar NFSe",
                     u"Teste de Envio de Lote"}));
    EXPECT_EQ(codigosDe<TMetodo>(26, MetodoToStr),
              lista({u"Recepcionar Lote Assíncrono", u"Consultar a Situacao", u"Consultar o Lote de Rps",
                     u"Consultar NFSe Por Rps", u"Consultar NFSe", u"Consultar NFSe Por Faixa",
                     u"Consultar NFSe Serviço Prestado", u"Consultar NFSe Serviço Tomado", u"Cancelar NFSe",
                     u"Gerar NFSe", u"Gerar Lote de RPS", u"Recepcionar Lote Síncrono", u"Substituir NFSe",
                     u"Abrir Sessão", u"Fechar Sessão", u"Teste", u"Todos", u"Gerar Token", u"Enviar Evento",
                     u"Consultar Evento", u"Consultar DFe", u"Consultar Parâmetros", u"Consultar Sequencia de Rps",
                     u"Consultar Link da NFSe", u"Consultar NFSe Por Chave", u"Obter DANFSE"}));
}
