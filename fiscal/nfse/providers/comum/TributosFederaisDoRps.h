#pragma once

#include "fiscal/nfse/model/NFSe.h"

namespace vx::nfse {

// The rules the RPS of the tax reform share for the PIS/COFINS group.

// CST 04 and 06 carry their rates even when zero.
inline bool CstComAliquotas(const TtribFed &f) { return f.CST == TCST::cst04 || f.CST == TCST::cst06; }

// Only the CST goes when no base, rate or value is above zero and the CST
// asks for no rates.
inline bool SoCstPisCofins(const TtribFed &f)
{
    const Decimal zero;
    return !(f.vBCPisCofins > zero) && !(f.pAliqPis > zero) && !(f.pAliqCofins > zero) && !(f.vPis > zero) &&
           !(f.vCofins > zero) && !CstComAliquotas(f);
}

} // namespace vx::nfse
