#pragma once

#include "fiscal/nfse/core/LeitorNFSe.h"

namespace vx::nfse {

// Reads a national DPS, or an NFS-e ("NFSe" holding "infNFSe" and the DPS it
// was issued from), back into the note through the field table the writer
// uses; every element by its local name, whatever prefix it carries.
class TNFSeR_PadraoNacional : public TNFSeRClass
{
public:
    TNFSeR_PadraoNacional(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

    // False when the text holds neither a DPS nor an NFS-e; a text that is
    // no XML raises with the parser's reason.
    bool LerXml() override;
    // The national INI form (IniNacional), the IBS/CBS sections after it.
    bool LerIni() override;

private:
    // An issued note read (XML or INI): the values its tax groups carry,
    // then its totals. A DPS alone keeps the values it was written with.
    void TotaisDoLido();
};

} // namespace vx::nfse
