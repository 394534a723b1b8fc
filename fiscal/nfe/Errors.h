#pragma once

#include "core/util/Error.h"

namespace vx::nfe {

// The fiscal component's exceptions. All carry a Portuguese message that the
// screens show as it stands; the hierarchy lets a caller tell the XML layer's
// failures from those of the document rules.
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

class EVIVoNFeException : public EVIVoDFeException
{
public:
    using EVIVoDFeException::EVIVoDFeException;
};

class EVIVoXmlException : public EVIVoException
{
public:
    using EVIVoException::EVIVoException;
};

} // namespace vx::nfe
