/*
 * Starts a document at layout version 0, with issuer and recipient addresses preset to Brazil.
 */
#include "fiscal/nfe/model/NFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

TNFe::TNFe()
{
    infNFe.Versao = 0;
    Emit.EnderEmit.xPais = u"BRASIL"_s;
    Emit.EnderEmit.cPais = 1058;
    Dest.EnderDest.xPais = u"BRASIL"_s;
    Dest.EnderDest.cPais = 1058;
}

} // namespace vx::nfe
