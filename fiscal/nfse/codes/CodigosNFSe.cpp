/*
 * Turns the service-invoice enumerations into their text codes and back by position: entry i of a
 * table is the text of the member with ordinal i. Short templates bind a table to a dfe conversion
 * routine, and two macros stamp out the public function pairs over them. The PAR family reports
 * the outcome of parsing through an ok flag, while the ARRAY family takes no flag and passes the
 * type's name along instead. Tables and enumerations must therefore change together, and the
 * assertions at the end hold some of their lengths in step.
 */
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/CodeTableRows_p.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using dfe::detail::rowsOf;

int StrToEnumeradoNFSe(bool &ok, QStringView text, CodeRows rows)
{
    return dfe::StrToEnumeradoUltimo(ok, text, rows);
}

QString EnumeradoToStrNFSe(int value, CodeRows rows) { return dfe::EnumeradoToStr(value, rows); }

namespace {

// Each table lists its codes in member order, so a row's value is its position.
constexpr const char16_t *kStatusNFSe[] = {u"1", u"2", u"3"};
// The u"" in front joins with the narrow literal from the list and makes the result char16_t, so
// X(no17, "17") adds u"17".
#define VX_NFSE_CODE(name, code) u"" code,
// Built from the same list as the enumeration, so codes and members can't drift apart; noNenhum
// sits past the end and has no entry.
constexpr const char16_t *kNatureza[] = {VX_NFSE_NATUREZAS(VX_NFSE_CODE)};
#undef VX_NFSE_CODE
constexpr const char16_t *kTipoEmissao[] = {u"N", u"C"};
constexpr const char16_t *kEmpreitadaGlobal[] = {u"1", u"2"};
// Position, not the number in the text, picks the member: "2.00" at index 4 is ve200.
constexpr const char16_t *kVersao[] = {u"1.00", u"1.01", u"1.02", u"1.03", u"2.00",
                                       u"2.01", u"2.02", u"2.03", u"2.04"};
constexpr const char16_t *kFrete[] = {u"0", u"1"};
constexpr const char16_t *kCanhoto[] = {u"0", u"1", u"2"};
// Not the ordinals: "01", "05", "06" and "10" are no payment regime.
constexpr const char16_t *kRegRec[] = {u"", u"00", u"02", u"03", u"04", u"07", u"08", u"09", u"11", u"12"};
// "02" is absent, so codes and ordinals part ways: frmRetidoNaFonte is 2 and holds "01",
// frmSimplesNacional is 3 and holds "03".
constexpr const char16_t *kFrmRec[] = {u"", u"00", u"01", u"03", u"04", u"05", u"06", u"07"};
// The letters jump from D to J, so the code of toIntermediacao, ordinal 4, can't be computed as
// 'A' + 4.
constexpr const char16_t *kOperacao[] = {u"A", u"B", u"C", u"D", u"J"};
constexpr const char16_t *kUnidade[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
constexpr const char16_t *kTpConsulta[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
constexpr const char16_t *kTpPeriodo[] = {u"1", u"2"};
constexpr const char16_t *kTpRetorno[] = {u"XML", u"PDF"};
constexpr const char16_t *kTipoLancamento[] = {u"N", u"T", u"P", u"R", u"C"};

constexpr const char16_t *kTpEmit[] = {u"1", u"2", u"3"};
constexpr const char16_t *kOptanteSN[] = {u"1", u"2", u"3"};
// Display texts in the same order as kOptanteSN; a change to TOptanteSN touches both tables.
constexpr const char16_t *kOptanteSNDesc[] = {u"Não", u"MEI", u"ME/EPP"};
constexpr const char16_t *kRegimeApuracaoSN[] = {u"1", u"2", u"3"};
constexpr const char16_t *kCMotivo[] = {u"01", u"02", u"03", u"04", u"05", u"99"};
constexpr const char16_t *kMdPrestacao[] = {u"0", u"1", u"2", u"3", u"4"};
constexpr const char16_t *kVincPrest[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6"};
constexpr const char16_t *kMecAFComexP[] = {u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08"};
constexpr const char16_t *kMecAFComexT[] = {u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08",
                                            u"09", u"10", u"11", u"12", u"13", u"14", u"15", u"16", u"17",
                                            u"18", u"19", u"20", u"21", u"22", u"23", u"24", u"25", u"26"};
constexpr const char16_t *kMovTempBens[] = {u"0", u"1", u"2", u"3"};
constexpr const char16_t *kCateg[] = {u"1", u"2", u"3", u"4", u"5"};
constexpr const char16_t *kObjeto[] = {u"1", u"2", u"3", u"4", u"5", u"6"};
constexpr const char16_t *kCategVeic[] = {u"00", u"01", u"02", u"03", u"04", u"05",
                                          u"06", u"07", u"08", u"09", u"10"};
constexpr const char16_t *kRodagem[] = {u"1", u"2"};
constexpr const char16_t *kTpDedRed[] = {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"99"};
constexpr const char16_t *kTribISSQN[] = {u"1", u"2", u"3", u"4"};
// The leading entry stands for timNenhum and shifts the rest: timImunidade is ordinal 1 with code
// "0", timTemplos ordinal 3 with "2".
constexpr const char16_t *kTpImunidade[] = {u"", u"0", u"1", u"2", u"3", u"4", u"5"};
constexpr const char16_t *kTpRetISSQN[] = {u"1", u"2", u"3"};
constexpr const char16_t *kTpBM[] = {u"1", u"2", u"3", u"4"};
constexpr const char16_t *kTpSusp[] = {u"", u"1", u"2"};
constexpr const char16_t *kCST[] = {u"", u"00", u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09"};
// Here the entry for the none member comes last, matching trpcNenhum at ordinal 2, unlike kTpSusp,
// where it comes first.
constexpr const char16_t *kTpRetPisCofins[] = {u"1", u"2", u""};
constexpr const char16_t *kIndTotTrib[] = {u"0", u"1"};
constexpr const char16_t *kAmbGer[] = {u"1", u"2"};
constexpr const char16_t *kTpEmis[] = {u"1", u"2"};
constexpr const char16_t *kProcEmi[] = {u"1", u"2", u"3"};
// teNenhum, the last member, is in neither list.
constexpr const char16_t *kTpEvento[] = {u"e101101", u"e105102", u"e101103", u"e105104", u"e105105", u"e202201",
                                         u"e203202", u"e204203", u"e205204", u"e202205", u"e203206", u"e204207",
                                         u"e205208", u"e305101", u"e305102", u"e305103"};
// Runs parallel to kTpEvento: index 1 is e105102 there and the substitution text here. Only
// kTpEvento has its length asserted, so an entry added there needs its description added here by
// hand.
constexpr const char16_t *kTpEventoDesc[] = {
    u"Cancelamento de NFS-e",
    u"Cancelamento de NFS-e por Substituicao",
    u"Solicitacao de Analise Fiscal para Cancelamento de NFS-e",
    u"Cancelamento de NFS-e Deferido por Análise Fiscal",
    u"Cancelamento de NFS-e Indeferido por Análise Fiscal",
    u"Confirmação do Prestador",
    u"Confirmação do Tomador",
    u"Confirmação do Intermediário",
    u"Confirmação Tácita",
    u"Rejeição do Prestador",
    u"Rejeição do Tomador",
    u"Rejeição do Intermediário",
    u"Anulação da Rejeição",
    u"Cancelamento de NFS-e por Ofício",
    u"Bloqueio de NFS-e por Ofício",
    u"Desbloqueio de NFS-e por Ofício"};
constexpr const char16_t *kParamMunic[] = {u"Aliquota",  u"HistoricoAliquota", u"Convenio",
                                           u"RegimesEspeciais", u"Retencoes", u"Beneficios"};
constexpr const char16_t *kNaoNIF[] = {u"0", u"1", u"2"};
constexpr const char16_t *kLocalPrestacao[] = {u"1", u"2"};

// Constant arrays, one text per member.
constexpr const char16_t *kLogradouroLocal[] = {u"1", u"2"};
constexpr const char16_t *kCMotivoEmisTI[] = {u"", u"1", u"2", u"3", u"4"};
constexpr const char16_t *kFinNFSe[] = {u"0"};
// The one type whose codes fall as the ordinal rises.
constexpr const char16_t *kIndFinal[] = {u"1", u"0"};
constexpr const char16_t *kIndDest[] = {u"0", u"1"};
constexpr const char16_t *kTipoChaveDFe[] = {u"1", u"2", u"3", u"9"};
constexpr const char16_t *kTpReeRepRes[] = {u"01", u"02", u"03", u"04", u"99"};
constexpr const char16_t *kTpOperGov[] = {u"", u"1", u"2", u"3", u"4", u"5"};

#define VX_NFSE_NOME_PROVEDOR(name) u"" #name,
// Each entry is the member's own name, prefix included: index 13 holds u"proBetha". StrToProvedor
// depends on that prefix.
constexpr const char16_t *kProvedores[] = {VX_NFSE_PROVEDORES(VX_NFSE_NOME_PROVEDOR)};
#undef VX_NFSE_NOME_PROVEDOR

constexpr const char16_t *kMetodos[] = {u"Recepcionar Lote Assíncrono",
                                        u"Consultar a Situacao",
                                        u"Consultar o Lote de Rps",
                                        u"Consultar NFSe Por Rps",
                                        u"Consultar NFSe",
                                        u"Consultar NFSe Por Faixa",
                                        u"Consultar NFSe Serviço Prestado",
                                        u"Consultar NFSe Serviço Tomado",
                                        u"Cancelar NFSe",
                                        u"Gerar NFSe",
                                        u"Gerar Lote de RPS",
                                        u"Recepcionar Lote Síncrono",
                                        u"Substituir NFSe",
                                        u"Abrir Sessão",
                                        u"Fechar Sessão",
                                        u"Teste",
                                        u"Todos",
                                        u"Gerar Token",
                                        u"Enviar Evento",
                                        u"Consultar Evento",
                                        u"Consultar DFe",
                                        u"Consultar Parâmetros",
                                        u"Consultar Sequencia de Rps",
                                        u"Consultar Link da NFSe",
                                        u"Consultar NFSe Por Chave",
                                        u"Obter DANFSE"};
constexpr const char16_t *kModosEnvio[] = {u"Automatico", u"Enviar Lote Assíncrono", u"Enviar Lote Síncrono",
                                           u"Gerar NFSe", u"Teste de Envio de Lote"};

// Taking the table by reference to array lets N be deduced, so no length is passed by hand. The
// rows are built from the table on each call.
template <class E, std::size_t N> QString porTabela(E v, const char16_t *const (&codes)[N])
{
    return dfe::EnumeradoToStr(int(v), CodeRows(rowsOf(codes)));
}

// The cast from the returned int runs even when ok is false, so callers test ok before using the
// member.
template <class E, std::size_t N> E deTabela(bool &ok, QStringView s, const char16_t *const (&codes)[N])
{
    const auto rows = rowsOf(codes);
    return E(dfe::StrToEnumeradoUltimo(ok, s, CodeRows(rows)));
}

template <class E, std::size_t N> QString porIndice(E v, const char16_t *const (&codes)[N])
{
    return dfe::EnumeradoToStrPorIndice(int(v), dfe::CodeArray(codes));
}

// Counterpart of porIndice for parsing. There is no ok flag to test here; tipo carries the type's
// name to the dfe routine along with the text and the table.
template <class E, std::size_t N> E estrito(QStringView s, const char16_t *const (&codes)[N], QStringView tipo)
{
    return E(dfe::StrToEnumeradoEstrito(s, dfe::CodeArray(codes), tipo));
}

} // namespace

// Nome is pasted into both names, so VX_NFSE_PAR(Frete, TnfseFrete, kFrete) defines FreteToStr and
// StrToFrete. Passing the wrong table still compiles, because porTabela accepts an array of any
// length; keep type and table names matched.
#define VX_NFSE_PAR(Nome, Tipo, tabela)                                                                       \
    QString Nome##ToStr(Tipo v) { return porTabela(v, tabela); }                                              \
    Tipo StrTo##Nome(bool &ok, QStringView s) { return deTabela<Tipo>(ok, s, tabela); }

VX_NFSE_PAR(StatusNFSe, TStatusNFSe, kStatusNFSe)
VX_NFSE_PAR(NaturezaOperacao, TnfseNaturezaOperacao, kNatureza)
VX_NFSE_PAR(TipoEmissao, TTipoEmissao, kTipoEmissao)
VX_NFSE_PAR(EmpreitadaGlobal, TEmpreitadaGlobal, kEmpreitadaGlobal)
VX_NFSE_PAR(VersaoNFSe, TVersaoNFSe, kVersao)
VX_NFSE_PAR(Frete, TnfseFrete, kFrete)
VX_NFSE_PAR(Canhoto, TnfseCanhoto, kCanhoto)
VX_NFSE_PAR(RegRec, TRegRec, kRegRec)
VX_NFSE_PAR(FrmRec, TFrmRec, kFrmRec)
VX_NFSE_PAR(Operacao, TOperacao, kOperacao)
VX_NFSE_PAR(Unidade, TUnidade, kUnidade)
VX_NFSE_PAR(tpConsulta, TtpConsulta, kTpConsulta)
VX_NFSE_PAR(TipoLancamento, TTipoLancamento, kTipoLancamento)
VX_NFSE_PAR(tpEmit, TtpEmit, kTpEmit)
VX_NFSE_PAR(OptanteSN, TOptanteSN, kOptanteSN)
VX_NFSE_PAR(RegimeApuracaoSN, TRegimeApuracaoSN, kRegimeApuracaoSN)
VX_NFSE_PAR(cMotivo, TcMotivo, kCMotivo)
VX_NFSE_PAR(mdPrestacao, TmdPrestacao, kMdPrestacao)
VX_NFSE_PAR(vincPrest, TvincPrest, kVincPrest)
VX_NFSE_PAR(mecAFComexP, TmecAFComexP, kMecAFComexP)
VX_NFSE_PAR(mecAFComexT, TmecAFComexT, kMecAFComexT)
VX_NFSE_PAR(MovTempBens, TMovTempBens, kMovTempBens)
VX_NFSE_PAR(categ, Tcateg, kCateg)
VX_NFSE_PAR(objeto, Tobjeto, kObjeto)
VX_NFSE_PAR(categVeic, TcategVeic, kCategVeic)
VX_NFSE_PAR(rodagem, Trodagem, kRodagem)
VX_NFSE_PAR(tpDedRed, TtpDedRed, kTpDedRed)
VX_NFSE_PAR(tribISSQN, TtribISSQN, kTribISSQN)
VX_NFSE_PAR(tpImunidade, TtpImunidade, kTpImunidade)
VX_NFSE_PAR(tpRetISSQN, TtpRetISSQN, kTpRetISSQN)
VX_NFSE_PAR(tpSusp, TtpSusp, kTpSusp)
VX_NFSE_PAR(CST, TCST, kCST)
VX_NFSE_PAR(tpRetPisCofins, TtpRetPisCofins, kTpRetPisCofins)
VX_NFSE_PAR(indTotTrib, TindTotTrib, kIndTotTrib)
VX_NFSE_PAR(ambGer, TambGer, kAmbGer)
VX_NFSE_PAR(tpEmis, TtpEmis, kTpEmis)
VX_NFSE_PAR(procEmi, TprocEmi, kProcEmi)
VX_NFSE_PAR(tpEvento, TtpEvento, kTpEvento)
VX_NFSE_PAR(NaoNIF, TNaoNIF, kNaoNIF)
VX_NFSE_PAR(LocalPrestacao, TLocalPrestacao, kLocalPrestacao)
#undef VX_NFSE_PAR

TtpPeriodo StrTotpPeriodo(bool &ok, QStringView s) { return deTabela<TtpPeriodo>(ok, s, kTpPeriodo); }
// Of TtpPeriodo and TtpRetorno only the parsing half is defined here, and of TtpBM only the text
// half, so they stay outside the macro, which would define both.
TtpRetorno StrTotpRetorno(bool &ok, QStringView s) { return deTabela<TtpRetorno>(ok, s, kTpRetorno); }
QString tpBMToStr(TtpBM v) { return porTabela(v, kTpBM); }
QString OptanteSNToDesc(TOptanteSN v) { return porTabela(v, kOptanteSNDesc); }
QString tpEventoToDesc(TtpEvento v) { return porTabela(v, kTpEventoDesc); }
QString ParamMunicToStr(TParamMunic v) { return porTabela(v, kParamMunic); }

// #Tipo turns the type argument into text, so the finNFSe line passes u"TfinNFSe" to estrito. The
// cMotivoEmisTI line defines cMotivoEmisTIToStr and StrTocMotivoEmisTI, the latter without an ok
// flag.
#define VX_NFSE_ARRAY(Nome, Tipo, tabela)                                                                     \
    QString Nome##ToStr(Tipo v) { return porIndice(v, tabela); }                                              \
    Tipo StrTo##Nome(QStringView s) { return estrito<Tipo>(s, tabela, u"" #Tipo); }

VX_NFSE_ARRAY(cMotivoEmisTI, TcMotivoEmisTI, kCMotivoEmisTI)
VX_NFSE_ARRAY(finNFSe, TfinNFSe, kFinNFSe)
VX_NFSE_ARRAY(indFinal, TindFinal, kIndFinal)
VX_NFSE_ARRAY(indDest, TindDest, kIndDest)
VX_NFSE_ARRAY(tipoChaveDFe, TtipoChaveDFe, kTipoChaveDFe)
VX_NFSE_ARRAY(tpReeRepRes, TtpReeRepRes, kTpReeRepRes)
#undef VX_NFSE_ARRAY

TLogradouroLocalPrestacaoServico StrToLogradouroLocalPrestacaoServico(QStringView s)
{
    // Written out by hand since only parsing is defined for this type; the literal must be kept
    // equal to the type's name.
    return estrito<TLogradouroLocalPrestacaoServico>(s, kLogradouroLocal, u"TLogradouroLocalPrestacaoServico");
}

QString tpOperGovNFSeToStr(TtpOperGovNFSe v) { return porIndice(v, kTpOperGov); }

// Exact, case-sensitive match over the table: "3" is at index 3 and gives
// togFornecimentoRealizado. On failure value is left as it was, so a caller may preset a default.
bool TryStrTotpOperGovNFSe(QStringView s, TtpOperGovNFSe &value)
{
    for (std::size_t i = 0; i < std::size(kTpOperGov); ++i) {
        if (s == QStringView(kTpOperGov[i])) {
            value = TtpOperGovNFSe(i);
            return true;
        }
    }
    return false;
}

// Throwing form of TryStrTotpOperGovNFSe: unmatched text ends in an EVIVoException that quotes it,
// never in the preset v.
TtpOperGovNFSe StrTotpOperGovNFSe(QStringView s)
{
    TtpOperGovNFSe v{};
    if (!TryStrTotpOperGovNFSe(s, v))
        throw dfe::EVIVoException(u"Valor string inválido para TtpOperGovNFSe: %1"_s.arg(s));
    return v;
}

TnfseProvedor StrToProvedor(QStringView nome)
{
    // The caller gives the name without the prefix: "betha" becomes "probetha", which equals
    // "proBetha" with case ignored. Anything unmatched falls to proNenhum without an error, so
    // that result also means an unknown name.
    const QString procurado = u"pro"_s + nome.toString();
    for (std::size_t i = 0; i < std::size(kProvedores); ++i)
        if (procurado.compare(QStringView(kProvedores[i]), Qt::CaseInsensitive) == 0)
            return TnfseProvedor(i);
    return TnfseProvedor::proNenhum;
}

// Reads kProvedores, whose entries carry the "pro" prefix, whereas StrToProvedor takes names
// without it.
QString ProvedorToNome(TnfseProvedor v) { return porIndice(v, kProvedores); }
QString MetodoToStr(TMetodo v) { return porIndice(v, kMetodos); }
QString ModoEnvioToStr(TmodoEnvio v) { return porIndice(v, kModosEnvio); }

// These stop the build when a checked table and its type no longer agree in length. They compare
// lengths, not order: two swapped entries still compile. Adding a code to VX_NFSE_NATUREZAS also
// means raising both 105s here.
static_assert(std::size(kNatureza) == 105 && int(TnfseNaturezaOperacao::noNenhum) == 105);
static_assert(std::size(kProvedores) == 141 && int(TnfseProvedor::proXTRTecnologia) == 140);
static_assert(std::size(kMetodos) == int(TMetodo::tmObterDANFSE) + 1);
// Equality without + 1, because teNenhum is the last ordinal and has no entry: 16 texts, teNenhum
// at 16.
static_assert(std::size(kTpEvento) == int(TtpEvento::teNenhum));
static_assert(std::size(kMecAFComexT) == int(TmecAFComexT::matsZPE) + 1);

} // namespace vx::nfse
