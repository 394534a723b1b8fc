#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"

#include <QString>

namespace vx::nfe {

class TNFe;

// What the NF-e component and its document list ask of the linked DANFE
// component: the print of one document (none: every document of the
// component), its PDF and the file it was written to, and the print of the
// event batch. The print components implement it; the document model never
// sees them.
class IImpressaoDANFe
{
public:
    virtual ~IImpressaoDANFe() = default;
    virtual void ImprimirDANFE(const TNFe *ANFe = nullptr) = 0;
    virtual void ImprimirDANFEPDF(const TNFe *ANFe = nullptr) = 0;
    virtual void ImprimirEVENTO(const TNFe *ANFe = nullptr) = 0;
    // The files of the last PDF run (CR LF between names; one for one document).
    virtual QString ArquivoPDF() const = 0;
    // The kind of DANFE it prints, which new documents take as their tpImp.
    virtual vx::dfe::TVIVoTipoImpressao TipoDANFE() const = 0;
};

} // namespace vx::nfe
