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
    for (int i = 0; i < membros; ++i) {
        const QString codigo = para(E(i));
        if (i == semCodigo) {
            EXPECT_TRUE(codigo.isEmpty()) << nome << " " << i;
            continue;
        }
        bool ok = false;
        EXPECT_EQ(int(de(ok, codigo)), i) << nome << " member " << i << " code " << codigo.toStdString();
        EXPECT_TRUE(ok) << nome << " member " << i;
    }
}

template <class E> void idaEVoltaEstrita(int membros, QString (*para)(E), E (*de)(QStringView), const char *nome)
{
    for (int i = 0; i < membros; ++i)
        EXPECT_EQ(int(de(para(E(i)))), i) << nome << " member " << i;
}

} // namespace

TEST(CodigosNFSe, EveryMemberOfEveryCodeTableRoundTrips)
{
    idaEVolta<TStatusNFSe>(3, StatusNFSeToStr, StrToStatusNFSe, "StatusNFSe");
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

    idaEVoltaEstrita<TcMotivoEmisTI>(5, cMotivoEmisTIToStr, StrTocMotivoEmisTI, "cMotivoEmisTI");
    idaEVoltaEstrita<TfinNFSe>(1, finNFSeToStr, StrTofinNFSe, "finNFSe");
    idaEVoltaEstrita<TindFinal>(2, indFinalToStr, StrToindFinal, "indFinal");
    idaEVoltaEstrita<TindDest>(2, indDestToStr, StrToindDest, "indDest");
    idaEVoltaEstrita<TtipoChaveDFe>(4, tipoChaveDFeToStr, StrTotipoChaveDFe, "tipoChaveDFe");
    idaEVoltaEstrita<TtpReeRepRes>(5, tpReeRepResToStr, StrTotpReeRepRes, "tpReeRepRes");
    idaEVoltaEstrita<TtpOperGovNFSe>(6, tpOperGovNFSeToStr, StrTotpOperGovNFSe, "tpOperGov");
}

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
    bool ok = !l.ok;
    EXPECT_EQ(l.ler(ok), l.esperado);
    EXPECT_EQ(ok, l.ok);
}

#define LER(f, texto) [](bool &ok) { return int(f(ok, QStringLiteral(texto))); }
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
    EXPECT_EQ(int(TnfseNaturezaOperacao::no17), 16);
    EXPECT_EQ(int(TnfseNaturezaOperacao::no50), 18);
    EXPECT_EQ(int(TnfseNaturezaOperacao::no101), 45);
    EXPECT_EQ(UnidadeToStr(TUnidade::tuUnidadeMigrada5), u"5"_s);
    EXPECT_EQ(RegRecToStr(TRegRec::regNenhum), u""_s);
    EXPECT_EQ(cMotivoToStr(TcMotivo::cmOutros), u"99"_s);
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
        FAIL() << "no exception";
    } catch (const vx::dfe::EVIVoException &ex) {
        EXPECT_EQ(QString::fromUtf8(ex.what()), QString::fromUtf8(e.erro));
    }
}

#define LE(f, texto) [] { return int(f(QStringLiteral(texto))); }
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
    TtpOperGovNFSe v = TtpOperGovNFSe::togFornecimentoRecebimento;
    EXPECT_FALSE(TryStrTotpOperGovNFSe(u"6", v));
    EXPECT_EQ(v, TtpOperGovNFSe::togFornecimentoRecebimento);
    EXPECT_TRUE(TryStrTotpOperGovNFSe(u"", v));
    EXPECT_EQ(v, TtpOperGovNFSe::togNenhum);
}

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
    EXPECT_EQ(int(TnfseProvedor::proISSNet), 75);
    EXPECT_EQ(int(TnfseProvedor::proSam), 103);
    EXPECT_EQ(int(TnfseProvedor::proSimplISS), 118);
}

TEST(CodigosNFSe, ReadersTurnUnknownCodesIntoAlerts)
{
    QList<TAlertaDeCodigo> alertas;
    EXPECT_EQ(LerCodigo(StrTotpEmit, u"2", u"tpEmit"_s, alertas), TtpEmit::teTomador);
    EXPECT_TRUE(alertas.isEmpty());
    EXPECT_EQ(LerCodigo(StrTotpEmit, u"4", u"tpEmit"_s, alertas), TtpEmit::tePrestador);
    EXPECT_EQ(LerCodigo(StrToCST, u"10", u"CST"_s, alertas), TCST::cstVazio);
    ASSERT_EQ(alertas.size(), 2);
    EXPECT_EQ(alertas[0], (TAlertaDeCodigo{u"tpEmit"_s, u"4"_s}));
    EXPECT_EQ(alertas[1].Mensagem(), u"Código \"10\" desconhecido no elemento CST: lido como o primeiro valor da tabela."_s);
}
