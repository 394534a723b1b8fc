#pragma once

#include "fiscal/nfe/danfe/frlDANFeRL.h"

namespace vx::nfe {

// The A4 landscape DANFE: the stub as a strip along the side of page 1
// (the later pages give its room to the boxes), box titles rotated in a
// column at their left, the GTIN and ICMS substitution columns, five-column
// instalment and payment grids that grow with their entries, and the
// net-total and percentage discount headings. Built over the datasets of
// its document, as the template prints are.
class TfrlDANFeRLPaisagem : public TfrlDANFeRL
{
public:
    using TfrlDANFeRL::TfrlDANFeRL;

protected:
    VX_DANFE_LAYOUT_EM_PAPEL_PROPRIO
};

} // namespace vx::nfe
