#pragma once

#include "core/util/Error.h"

namespace vx::dfe {

// The fiscal components' exceptions. All carry a Portuguese message that the
// screens show as it stands; the hierarchy lets a caller tell the XML layer's
// failures from those of the document rules. Each document family derives
// its own from EVIVoDFeException.
class EVIVoException : public vx::Error
{
public:
    using vx::Error::Error;
};

class EVIVoDFeException : public EVIVoException
{
public:
    using EVIVoException::EVIVoException;
};

class EVIVoXmlException : public EVIVoException
{
public:
    using EVIVoException::EVIVoException;
};

} // namespace vx::dfe
