/*
 * Keeps the default code tables and the print descriptions as constant arrays and hands each out
 * as a read-only view. CodigoParaTexto and TextoParaCodigo scan such a view row by row, so row
 * order is part of a table's meaning: it settles repeated codes, repeated values and the value
 * that comes back for an unknown code. Nothing here changes at run time, so the functions can be
 * called in any order and as often as needed. A table with an empty code accepts an absent value;
 * one without it reports empty text as unknown.
 */
#include "fiscal/nfse/core/CodigosDoProvedor.h"

namespace vx::nfse::codigos {

namespace {
// Takes the array by reference so that the compiler deduces both the enumeration and the row count
// N. A row added to a table is therefore counted without any other edit.
template <class E, std::size_t N> std::span<const CodigoDoProvedor<E>> span(const CodigoDoProvedor<E> (&t)[N])
{
    // The view owns nothing and points straight at the caller's rows, so the array must outlive
    // it. That is why the tables are static: with a plain local array the view would dangle as
    // soon as the function returned.
    return {t, N};
}
} // namespace

// Codes are matched as text, not as numbers: "4" gives sLoteProcessadoSucesso, while "04" or " 4"
// matches no row and comes back as sLoteNaoRecibo with ok false.
std::span<const CodigoDoProvedor<TSituacaoLoteRps>> SituacaoLoteRps()
{
    using enum TSituacaoLoteRps;
    // Being constexpr, the rows exist before any code runs, so the table can be used even while
    // other static objects are being initialised.
    static constexpr CodigoDoProvedor<TSituacaoLoteRps> t[] = {
        {u"1", sLoteNaoRecibo}, {u"2", sLoteNaoProcessado}, {u"3", sLoteProcessadoErro}, {u"4", sLoteProcessadoSucesso}};
    return span(t);
}
// The table for writing, with one row for each value. It has no empty code, so an absent answer is
// accepted only when the reading goes through SimNaoLeitura.
std::span<const CodigoDoProvedor<TnfseSimNao>> SimNao()
{
    static constexpr CodigoDoProvedor<TnfseSimNao> t[] = {{u"1", TnfseSimNao::snSim}, {u"2", TnfseSimNao::snNao}};
    return span(t);
}
// Leitura returns this table for whatever TnfseSimNao table it is given, ignoring its argument, so
// a different table passed through it is not the one used for reading.
std::span<const CodigoDoProvedor<TnfseSimNao>> SimNaoLeitura()
{
    // The value snNao has two rows, which suits reading only: "2" and empty text both give snNao
    // with ok true. Writing from this table would take the last matching row and turn snNao into
    // empty text instead of "2".
    static constexpr CodigoDoProvedor<TnfseSimNao> t[] = {
        {u"1", TnfseSimNao::snSim}, {u"2", TnfseSimNao::snNao}, {u"", TnfseSimNao::snNao}};
    return span(t);
}
// Unlike SimNaoLeitura, empty text here is a value of its own, snoNenhum, and it is written back
// as empty, so the absence of an answer survives a round trip.
std::span<const CodigoDoProvedor<TnfseSimNaoOpc>> SimNaoOpc()
{
    using enum TnfseSimNaoOpc;
    static constexpr CodigoDoProvedor<TnfseSimNaoOpc> t[] = {{u"1", snoSim}, {u"2", snoNao}, {u"", snoNenhum}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseRegimeEspecialTributacao>> RegimeEspecialTributacao()
{
    using enum TnfseRegimeEspecialTributacao;
    // The empty code stands first on purpose of the lookup: an unknown code such as "15" comes
    // back as retNenhum with ok false, while empty text gives the same value with ok true. Moving
    // another row to the front would change what unknown codes turn into.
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
    // The empty row is last, so an unknown code falls back to stRetencao, not to stNenhum. Callers
    // need ok to tell that fallback from a real "1".
    static constexpr CodigoDoProvedor<TnfseSituacaoTributaria> t[] = {
        {u"1", stRetencao}, {u"2", stNormal}, {u"3", stSubstituicao}, {u"", stNenhum}};
    return span(t);
}
std::span<const CodigoDoProvedor<TnfseResponsavelRetencao>> ResponsavelRetencao()
{
    using enum TnfseResponsavelRetencao;
    // Two values share the empty code, and their order decides the reading: empty text stops at
    // rtPrestador, the earlier row. Both values are written as empty, so rtNenhum written and read
    // again becomes rtPrestador. Swapping the two rows would reverse that result.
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
    // There is no empty row: empty text gives exiExigivel with ok false, the same value that "1"
    // gives with ok true.
    static constexpr CodigoDoProvedor<TnfseExigibilidadeISS> t[] = {
        {u"1", exiExigivel},   {u"2", exiNaoIncidencia},           {u"3", exiIsencao},
        {u"4", exiExportacao}, {u"5", exiImunidade},               {u"6", exiSuspensaDecisaoJudicial},
        {u"7", exiSuspensaProcessoAdministrativo}, {u"8", exiISSFixo}};
    return span(t);
}
std::span<const CodigoDoProvedor<TTipoRPS>> TipoRPS()
{
    using enum TTipoRPS;
    // The "0" of trNone is a real code and reads with ok true. It stands last so that trRPS
    // remains the value given for an unknown code.
    static constexpr CodigoDoProvedor<TTipoRPS> t[] = {{u"1", trRPS}, {u"2", trNFConjugada}, {u"3", trCupom}, {u"0", trNone}};
    return span(t);
}
std::span<const CodigoDoProvedor<TSituacaoTrib>> SituacaoTrib()
{
    using enum TSituacaoTrib;
    // Reading ignores case, so "TP" and "tp" both give tsTributadaNoPrestador; writing produces
    // the lower-case form held here.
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
    // These letters belong to this enumeration alone. TipoTributacaoRPS reuses some with other
    // meanings: "F" is ttImune here and ttTribforaMun there, and "M" is ttMEI here and
    // ttTribnoMunImune there. A code must be read with the table of its own field.
    static constexpr CodigoDoProvedor<TTributacao> t[] = {
        {u"C", ttIsentaISS}, {u"E", ttNaoIncidencianoMunic}, {u"F", ttImune},           {u"K", ttExigibilidadeSusp},
        {u"N", ttNaoTributavel}, {u"T", ttTributavel},       {u"G", ttTributavelFixo}, {u"H", ttTributavelSN},
        {u"M", ttMEI}};
    return span(t);
}
std::span<const CodigoDoProvedor<TTipoDeducao>> TipoDeducao()
{
    using enum TTipoDeducao;
    // Having no deduction is written as an explicit "1", not as empty text. Empty text matches no
    // row and returns tdNenhum as the first row's value, with ok false.
    static constexpr CodigoDoProvedor<TTipoDeducao> t[] = {
        {u"1", tdNenhum},       {u"2", tdMateriais},   {u"3", tdPercentual},      {u"4", tdValor},
        {u"5", tdPercMateriais}, {u"6", tdVeiculacao}, {u"7", tdIntermediacao}};
    return span(t);
}
std::span<const CodigoDoProvedor<TDeducaoPor>> DeducaoPor()
{
    using enum TDeducaoPor;
    // The codes are whole words, matched in full apart from case: "valor" gives dpValor, but "V"
    // is unknown and falls back to dpNenhum with ok false.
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
    // An unknown status comes back as srNormal, so without checking ok a caller could not tell it
    // from a document really marked "1".
    static constexpr CodigoDoProvedor<TStatusRPS> t[] = {{u"1", srNormal}, {u"2", srCancelado}};
    return span(t);
}

// The descriptions the prints show, as the city systems name them. The
// nature of the operation: a text for 63 of its values, each as the
// systems store it (its leading number is not always the value's own code;
// the text of no952 is stored cut short); every other value has none.
std::span<const CodigoDoProvedor<TnfseNaturezaOperacao>> DescricoesDaNaturezaOperacao()
{
    using enum TnfseNaturezaOperacao;
    // The search for a text goes by the enumerator, never by the number inside the text: no52
    // gives the text starting with "9 -" and no114 the one starting with "104 -". Read the other
    // way, the whole text has to match, and ignoring case does not make "Tributacao" equal to
    // "Tributação", so changing an accent changes both what is shown and what is recognised.
    static constexpr CodigoDoProvedor<TnfseNaturezaOperacao> t[] = {
        {u"1 - Tributação no município", no1},
        {u"2 - Tributação fora do município", no2},
        {u"3 - Isenção", no3},
        {u"4 - Imune", no4},
        {u"5 - Exigibilidade susp. por decisão judicial", no5},
        {u"6 - Exigibilidade susp. por proced. adm.", no6},
        {u"5.1 - Tributacao No Municipio com retenção de ISS", no51},
        {u"9 - Tributacao No Municipio Sem Retenção de ISS", no52},
        {u"5.8 - Não tributável", no58},
        {u"7 - Simples Nacional (Dentro Estado)", no59},
        {u"6.1 - Tributacao No Municipio Com Retenção de ISS", no61},
        {u"6.2 - Tributacao No Municipio Sem Retenção de ISS", no62},
        {u"6.3 - Tributação fora do municipio com retenção de ISS", no63},
        {u"6.4 - Tributacao fora do municipio sem retenção de ISS", no64},
        {u"6.8 - Não tributável", no68},
        {u"8 - Simples Nacional (Fora Estado)", no69},
        {u"7.8 - Não tributável", no78},
        {u"7.9 - Imposto recolhido pelo regime único de arrecadação", no79},
        {u"101 - ISS devido no município", no101},
        {u"103 - ISENTO", no103},
        {u"106 - ISS FIXO", no106},
        {u"107 - ISS devido para o Municipio (Simples Nacional)", no107},
        {u"108 - ISS devido para outro Municipio (Simples Nacional)", no108},
        {u"110 - ISS retido pelo tomador devido para outros municipios (Simples Nacional)", no110},
        {u"111 - ISS RECOLHIDO NO PROJETO", no111},
        {u"112 - ISS NÃO TRIBUTÁVEL", no112},
        {u"113 - Nota Eletronica Avulsa", no113},
        {u"104 - ISS devido para origem prestado outro Município", no114},
        {u"115 - ISS devido para municipio, prestado em outro municipio", no115},
        {u"121 - ISS Fixo (Sociedade de Profissionais)", no121},
        {u"201 - ISS retido pelo tomador ou intermediário do serviço", no201},
        {u"301 - Operação imune, isenta ou não tributada", no301},
        {u"305 - Imunidade Tributária", no305},
        {u"501 - ISS devido no município (Simples Nacional)", no501},
        {u"511 - Prestação de serviço no município - iss mensal sem retenção na fonte", no511},
        {u"512 - Prestação de serviço no município - iss mensal com retenção na fonte", no512},
        {u"515 - Prestação de serviço iss distribuido por rateio com retenção na fonte", no515},
        {u"521 - Construção civil - no município - iss mensal sem retenção na fonte", no521},
        {u"522 - Construção civil - no município - iss mensal com retenção na fonte", no522},
        {u"539 - Prestacao de serviço - recolhimento antecipado", no539},
        {u"541 - MEI (Simples Nacional)", no541},
        {u"549 - Prestacao de serviço - isento ou imune - nao tributavel", no549},
        {u"601 - ISS retido pelo tomador ou intermediário do serviço (Simples Nacional)", no601},
        {u"611 - Prestação de serviço em outro município - iss mensal sem retenção na fonte", no611},
        {u"612 - Prestação de serviço em outro município - iss mensal com retenção na fonte", no612},
        {u"613 - Prestação de serviço em outro município - iss mensal devido no local da prestação", no613},
        {u"615 - Prestação de serviço em outro município - devido em outro município - sem retenção na fonte", no615},
        {u"621 - Construção civil - outro município - iss mensal sem retenção na fonte", no621},
        {u"622 - Construção civil - em outro município - iss mensal com retenção na fonte", no622},
        {u"701 - Operação imune, isenta ou não tributada (Simples Nacional)", no701},
        {u"711 - Prestação de serviço para o exterior - iss mensal sem retenção na fonte", no711},
        {u"712 - Prestação de serviço para o exterior - iss mensal com retenção na fonte", no712},
        {u"901 - ISS retido ou sujeito à substituição tributária devido no município", no901},
        {u"902 - ISS retido ou sujeito à substituição tributária devido para outro município", no902},
        {u"911 - Prestação de serviço não enquadrada nas situações anteriores - sem retenção", no911},
        {u"912 - Prestação de serviço não enquadrada nas situações anteriores - com retenção", no912},
        {u"921 - ISS a ser recolhido pelo prestador do serviço", no921},
        {u"931 - Serviço imune, isento ou não tributado", no931},
        {u"951 - ISS retido ou sujeito à substituição tributária no município (prestador optante pelo Simples Nacional)", no951},
        {u"952 - ISS retido ou sujeito à substituição tributária, devido para outro município (prestador optante pelo Simples", no952},
        {u"971 - ISS a ser recolhido pelo prestador do serviço (prestador optante pelo Simples Nacional)", no971},
        {u"981 - Serviço imune, isento ou não tributado (prestador optante pelo Simples Nacional)", no981},
        {u"991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)", no991},
    };
    return span(t);
}
std::span<const CodigoDoProvedor<TTributacao>> DescricoesDaTributacao()
{
    using enum TTributacao;
    // Each text begins with the letter that Tributacao holds for the same value, for example "G"
    // for ttTributavelFixo. The two tables are separate, so a change of letter or a new value has
    // to be made in both to keep the prints in step with the codes.
    static constexpr CodigoDoProvedor<TTributacao> t[] = {
        {u"C - Isenta de ISS", ttIsentaISS},
        {u"E - Não Incidência no Município", ttNaoIncidencianoMunic},
        {u"F - Imune", ttImune},
        {u"K - Exigibilidade Susp.Dec.J/Proc.A", ttExigibilidadeSusp},
        {u"N - Não Tributável", ttNaoTributavel},
        {u"T - Tributável", ttTributavel},
        {u"G - Tributável Fixo", ttTributavelFixo},
        {u"H - Tributável S.N.", ttTributavelSN},
        {u"M - Micro Empreendedor Individual(MEI)", ttMEI}};
    return span(t);
}

} // namespace vx::nfse::codigos
