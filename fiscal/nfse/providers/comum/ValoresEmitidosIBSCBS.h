#pragma once

#include "fiscal/dfe/xml/XmlWriter.h"
#include "fiscal/nfse/model/NFSe.h"

namespace vx::nfse {

// The issued IBS/CBS values some systems close the DPS "valores" group with:
// "cLocalidadeIncid" (7 digits, always), "pRedutor" (always) and "vBC"
// (only when not zero), from the note's issued group.
void AcrescentarValoresEmitidosIBSCBS(vx::dfe::TVIVoXmlWriter &escritor, vx::dfe::TVIVoXmlNode &valores,
                                      const TIBSCBSNfse &emitido);
// The same three values read back from a "valores" group.
void LerValoresEmitidosIBSCBS(const vx::dfe::TVIVoXmlNode &valores, TIBSCBSNfse &emitido);

} // namespace vx::nfse
