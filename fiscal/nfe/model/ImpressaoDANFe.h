#pragma once

namespace vx::nfe {

class TNFe;

// What the NF-e component and its document list ask of the linked DANFE
// component: the print of one document (none: every document of the
// component), its PDF, and the print of the event batch. The print
// components implement it; the document model never sees them.
class IImpressaoDANFe
{
public:
    virtual ~IImpressaoDANFe() = default;
    virtual void ImprimirDANFE(const TNFe *ANFe = nullptr) = 0;
    virtual void ImprimirDANFEPDF(const TNFe *ANFe = nullptr) = 0;
    virtual void ImprimirEVENTO(const TNFe *ANFe = nullptr) = 0;
};

} // namespace vx::nfe
