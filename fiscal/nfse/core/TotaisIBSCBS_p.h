#pragma once

// The INI sections of an issued note's IBS/CBS totals, declared once for the
// writer and the reader: every key is a number of TIBSCBSNfse.
#include "fiscal/nfse/model/NFSe.h"

#include <array>
#include <span>

namespace vx::nfse::detail {

struct CampoDoTotal
{
    const char16_t *chave;
    Decimal &(*campo)(TIBSCBSNfse &);
};

struct SecaoDoTotal
{
    const char16_t *nome;
    std::span<const CampoDoTotal> campos;
};

#define VX_TOTAL(chave, caminho) CampoDoTotal{u"" #chave, [](TIBSCBSNfse &g) -> Decimal & { return g.caminho; }}

inline constexpr std::array kValoresNFSe = {
    VX_TOTAL(vBC, valores.vBC),
    VX_TOTAL(vCalcReeRepRes, valores.vCalcReeRepRes),
    VX_TOTAL(pIBSUF, valores.uf.pIBSUF),
    VX_TOTAL(pRedAliqUF, valores.uf.pRedAliqUF),
    VX_TOTAL(pAliqEfetUF, valores.uf.pAliqEfetUF),
    VX_TOTAL(pIBSMun, valores.mun.pIBSMun),
    VX_TOTAL(pRedAliqMun, valores.mun.pRedAliqMun),
    VX_TOTAL(pAliqEfetMun, valores.mun.pAliqEfetMun),
    VX_TOTAL(pCBS, valores.fed.pCBS),
    VX_TOTAL(pRedAliqCBS, valores.fed.pRedAliqCBS),
    VX_TOTAL(pAliqEfetCBS, valores.fed.pAliqEfetCBS),
};
inline constexpr std::array kTotCIBS = {VX_TOTAL(vTotNF, totCIBS.vTotNF)};
inline constexpr std::array kTribRegularNFSe = {
    VX_TOTAL(pAliqEfeRegIBSUF, totCIBS.gTribRegular.pAliqEfeRegIBSUF),
    VX_TOTAL(vTribRegIBSUF, totCIBS.gTribRegular.vTribRegIBSUF),
    VX_TOTAL(pAliqEfeRegIBSMun, totCIBS.gTribRegular.pAliqEfeRegIBSMun),
    VX_TOTAL(vTribRegIBSMun, totCIBS.gTribRegular.vTribRegIBSMun),
    VX_TOTAL(pAliqEfeRegCBS, totCIBS.gTribRegular.pAliqEfeRegCBS),
    VX_TOTAL(vTribRegCBS, totCIBS.gTribRegular.vTribRegCBS),
};
inline constexpr std::array kTribCompraGov = {
    VX_TOTAL(pIBSUF, totCIBS.gTribCompraGov.pIBSUF),   VX_TOTAL(vIBSUF, totCIBS.gTribCompraGov.vIBSUF),
    VX_TOTAL(pIBSMun, totCIBS.gTribCompraGov.pIBSMun), VX_TOTAL(vIBSMun, totCIBS.gTribCompraGov.vIBSMun),
    VX_TOTAL(pCBS, totCIBS.gTribCompraGov.pCBS),       VX_TOTAL(vCBS, totCIBS.gTribCompraGov.vCBS),
};
inline constexpr std::array kTotgIBS = {
    VX_TOTAL(vIBSTot, totCIBS.gIBS.vIBSTot),
    VX_TOTAL(pCredPresIBS, totCIBS.gIBS.gIBSCredPres.pCredPresIBS),
    VX_TOTAL(vCredPresIBS, totCIBS.gIBS.gIBSCredPres.vCredPresIBS),
    VX_TOTAL(vDifUF, totCIBS.gIBS.gIBSUFTot.vDifUF),
    VX_TOTAL(vIBSUF, totCIBS.gIBS.gIBSUFTot.vIBSUF),
    VX_TOTAL(vDifMun, totCIBS.gIBS.gIBSMunTot.vDifMun),
    VX_TOTAL(vIBSMun, totCIBS.gIBS.gIBSMunTot.vIBSMun),
};
inline constexpr std::array kTotgCBS = {
    VX_TOTAL(vDifCBS, totCIBS.gCBS.vDifCBS),
    VX_TOTAL(vCBS, totCIBS.gCBS.vCBS),
    VX_TOTAL(pCredPresCBS, totCIBS.gCBS.gCBSCredPres.pCredPresCBS),
    VX_TOTAL(vCredPresCBS, totCIBS.gCBS.gCBSCredPres.vCredPresCBS),
};
#undef VX_TOTAL

// In the order they are written. The values section is read when present;
// the four after the total of the note only together with it.
inline constexpr std::array<SecaoDoTotal, 6> kSecoesDoTotal = {{
    {u"IBSCBSValoresNFSE", kValoresNFSe},
    {u"TotCIBS", kTotCIBS},
    {u"gTribRegularNFSe", kTribRegularNFSe},
    {u"gTribCompraGov", kTribCompraGov},
    {u"TotgIBS", kTotgIBS},
    {u"TotgCBS", kTotgCBS},
}};

} // namespace vx::nfse::detail
