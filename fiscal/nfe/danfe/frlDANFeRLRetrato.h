#pragma once

#include "fiscal/nfe/danfe/frlDANFeRL.h"

namespace vx::nfe {

// The A4 portrait DANFE: receipt stub, header with the issuer, the DANFE
// box and the access key, the boxes of the first page, the item grid with
// its continuation over the next pages, and the additional data at the
// foot of the first page.
class TfrlDANFeRLRetrato : public TfrlDANFeRL
{
public:
    using TfrlDANFeRL::TfrlDANFeRL;

protected:
    void PrepararRelatorio(vx::report::Report &r) override;
};

} // namespace vx::nfe
