#include "fiscal/nfse/core/CodigosDoProvedor.h"

namespace vx::nfse::codigos {

namespace {
template <class E, std::size_t N> std::span<const CodigoDoProvedor<E>> span(const CodigoDoProvedor<E> (&t)[N])
{
    return {t, N};
}
} // namespace

std::span<const CodigoDoProvedor<TSituacaoLoteRps>> SituacaoLoteRps()
{
    using enum TSituacaoLoteRps;
    static constexpr CodigoDoProvedor<TSituacaoLoteRps> t[] = {
        {u"1", sLoteNaoRecibo}, {u"2", sLoteNaoProcessado}, {u"3", sLoteProcessadoErro}, {u"4", sLoteProcessadoSucesso}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseSimNao>> SimNao()
{
    static constexpr CodigoDoProvedor<TnfseSimNao> t[] = {{u"1", TnfseSimNao::snSim}, {u"2", TnfseSimNao::snNao}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseSimNao>> SimNaoLeitura()
{
    static constexpr CodigoDoProvedor<TnfseSimNao> t[] = {
        {u"1", TnfseSimNao::snSim}, {u"2", TnfseSimNao::snNao}, {u"", TnfseSimNao::snNao}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseSimNaoOpc>> SimNaoOpc()
{
    using enum TnfseSimNaoOpc;
    static constexpr CodigoDoProvedor<TnfseSimNaoOpc> t[] = {{u"1", snoSim}, {u"2", snoNao}, {u"", snoNenhum}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseRegimeEspecialTributacao>> RegimeEspecialTributacao()
{
    using enum TnfseRegimeEspecialTributacao;
    static constexpr CodigoDoProvedor<TnfseRegimeEspecialTributacao> t[] = {
        {u"", retNenhum},
        {u"1", retMicroempresaMunicipal},
        {u"2", retEstimativa},
        {u"3", retSociedadeProfissionais},
        {u"4", retCooperativa},
        {u"5", retMicroempresarioIndividual},
        {u"6", retMicroempresarioEmpresaPP},
        {u"7", retLucroReal},
        {u"8", retLucroPresumido},
        {u"9", retSimplesNacional},
        {u"10", retImune},
        {u"11", retEmpresaIndividualRELI},
        {u"12", retEmpresaPP},
        {u"13", retMicroEmpresario},
        {u"14", retOutros}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseSituacaoTributaria>> SituacaoTributaria()
{
    using enum TnfseSituacaoTributaria;
    static constexpr CodigoDoProvedor<TnfseSituacaoTributaria> t[] = {
        {u"1", stRetencao}, {u"2", stNormal}, {u"3", stSubstituicao}, {u"", stNenhum}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseResponsavelRetencao>> ResponsavelRetencao()
{
    using enum TnfseResponsavelRetencao;
    static constexpr CodigoDoProvedor<TnfseResponsavelRetencao> t[] = {
        {u"1", rtTomador}, {u"", rtPrestador}, {u"2", rtIntermediario}, {u"", rtNenhum}};
    return span(t);
}
std::span<const CodigoDoProvedor<TTipoPessoa>> TipoPessoa()
{
    using enum TTipoPessoa;
    static constexpr CodigoDoProvedor<TTipoPessoa> t[] = {
        {u"1", tpPFNaoIdentificada}, {u"2", tpPF}, {u"3", tpPJdoMunicipio}, {u"4", tpPJforaMunicipio}, {u"5", tpPJforaPais}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseExigibilidadeISS>> ExigibilidadeISS()
{
    using enum TnfseExigibilidadeISS;
    static constexpr CodigoDoProvedor<TnfseExigibilidadeISS> t[] = {
        {u"1", exiExigivel},   {u"2", exiNaoIncidencia},           {u"3", exiIsencao},
        {u"4", exiExportacao}, {u"5", exiImunidade},               {u"6", exiSuspensaDecisaoJudicial},
        {u"7", exiSuspensaProcessoAdministrativo}, {u"8", exiISSFixo}};
    return span(t);
}
std::span<const CodigoDoProvedor<TTipoRPS>> TipoRPS()
{
    using enum TTipoRPS;
    static constexpr CodigoDoProvedor<TTipoRPS> t[] = {{u"1", trRPS}, {u"2", trNFConjugada}, {u"3", trCupom}, {u"0", trNone}};
    return span(t);
}
std::span<const CodigoDoProvedor<TSituacaoTrib>> SituacaoTrib()
{
    using enum TSituacaoTrib;
    static constexpr CodigoDoProvedor<TSituacaoTrib> t[] = {{u"tp", tsTributadaNoPrestador},
                                                            {u"tt", tsTibutadaNoTomador},
                                                            {u"is", tsIsenta},
                                                            {u"im", tsImune},
                                                            {u"nt", tsNaoTributada}};
    return span(t);
}
std::span<const CodigoDoProvedor<TTributacao>> Tributacao()
{
    using enum TTributacao;
    static constexpr CodigoDoProvedor<TTributacao> t[] = {
        {u"C", ttIsentaISS}, {u"E", ttNaoIncidencianoMunic}, {u"F", ttImune},           {u"K", ttExigibilidadeSusp},
        {u"N", ttNaoTributavel}, {u"T", ttTributavel},       {u"G", ttTributavelFixo}, {u"H", ttTributavelSN},
        {u"M", ttMEI}};
    return span(t);
}
std::span<const CodigoDoProvedor<TTipoDeducao>> TipoDeducao()
{
    using enum TTipoDeducao;
    static constexpr CodigoDoProvedor<TTipoDeducao> t[] = {
        {u"1", tdNenhum},       {u"2", tdMateriais},   {u"3", tdPercentual},      {u"4", tdValor},
        {u"5", tdPercMateriais}, {u"6", tdVeiculacao}, {u"7", tdIntermediacao}};
    return span(t);
}
std::span<const CodigoDoProvedor<TDeducaoPor>> DeducaoPor()
{
    using enum TDeducaoPor;
    static constexpr CodigoDoProvedor<TDeducaoPor> t[] = {{u"", dpNenhum}, {u"Percentual", dpPercentual}, {u"Valor", dpValor}};
    return span(t);
}
std::span<const CodigoDoProvedor<TTipoTributacaoRPS>> TipoTributacaoRPS()
{
    using enum TTipoTributacaoRPS;
    static constexpr CodigoDoProvedor<TTipoTributacaoRPS> t[] = {
        {u"T", ttTribnoMun},         {u"F", ttTribforaMun},       {u"A", ttTribnoMunIsento},
        {u"B", ttTribforaMunIsento}, {u"M", ttTribnoMunImune},    {u"N", ttTribforaMunImune},
        {u"X", ttTribnoMunSuspensa}, {u"V", ttTribforaMunSuspensa}, {u"P", ttExpServicos}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseCondicaoPagamento>> CondicaoPag()
{
    using enum TnfseCondicaoPagamento;
    static constexpr CodigoDoProvedor<TnfseCondicaoPagamento> t[] = {
        {u"1", cpAVista}, {u"2", cpNaApresentacao}, {u"3", cpAPrazo}, {u"4", cpCartaoDebito}, {u"5", cpCartaoCredito}};
    return span(t);
}
std::span<const CodigoDoProvedor<TStatusRPS>> StatusRPS()
{
    using enum TStatusRPS;
    static constexpr CodigoDoProvedor<TStatusRPS> t[] = {{u"1", srNormal}, {u"2", srCancelado}};
    return span(t);
}

} // namespace vx::nfse::codigos
