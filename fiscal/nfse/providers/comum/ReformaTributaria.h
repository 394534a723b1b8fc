#pragma once

#include "fiscal/nfse/model/NFSe.h"

namespace vx::nfse {

// True when a note has anything for the tax-reform group of the DPS: the
// receiver's name, the property's code, its CEP or foreign postcode, or the
// IBS/CBS situation.
inline bool TemDadosDaReforma(const TIBSCBSDPS &g)
{
    return !g.dest.xNome.isEmpty() || !g.imovel.cCIB.isEmpty() || !g.imovel.ender.CEP.isEmpty()
           || !g.imovel.ender.endExt.cEndPost.isEmpty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
}

} // namespace vx::nfse
