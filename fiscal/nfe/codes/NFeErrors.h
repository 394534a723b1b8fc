#pragma once

#include "fiscal/nfe/codes/DFe.h"

namespace vx::nfe {

// Failures of the NF-e document rules (the list, signing, the QR code).
class EVIVoNFeException : public vx::dfe::EVIVoDFeException
{
public:
    using vx::dfe::EVIVoDFeException::EVIVoDFeException;
};

} // namespace vx::nfe
