#pragma once

#include "fiscal/nfe/danfe/frlDANFeRL.h"

namespace vx::nfe {

// The simplified DANFE on a 90 mm page that grows with its content: key
// and protocol, issuer, general data, recipient, items, totals, invoice and
// every duplicate, approximate taxes and the additional data. With the
// component's Etiqueta on, its reduced label form (no items, invoice,
// duplicates or tax line; the total in a band of its own).
class TfrlDANFeRLSimplificado : public TfrlDANFeRL
{
public:
    using TfrlDANFeRL::TfrlDANFeRL;

protected:
    VX_DANFE_LAYOUT_EM_PAPEL_PROPRIO
};

// The DANFE as a label of 110 mm by at least 160 mm: issuer with the
// general data, key with barcode and protocol, recipient with the status
// message, and the complementary information.
class TfrlDANFeRLEtiqueta : public TfrlDANFeRL
{
public:
    using TfrlDANFeRL::TfrlDANFeRL;

protected:
    VX_DANFE_LAYOUT_EM_PAPEL_PROPRIO
};

} // namespace vx::nfe
