#pragma once

#include "core/util/Error.h"

namespace vx::pix {

// The PIX component's errors, with Portuguese messages for the user. The
// class name goes to the component's log in front of the message.
class EVIVoPixException : public Error
{
public:
    using Error::Error;
    virtual QString NomeDaClasse() const { return QStringLiteral("EVIVoPixException"); }
};

// HTTP and token failures.
class EVIVoPixHttpException : public EVIVoPixException
{
public:
    using EVIVoPixException::EVIVoPixException;
    QString NomeDaClasse() const override { return QStringLiteral("EVIVoPixHttpException"); }
};

class EVIVoPSPException : public EVIVoPixException
{
public:
    using EVIVoPixException::EVIVoPixException;
    QString NomeDaClasse() const override { return QStringLiteral("EVIVoPSPException"); }
};

} // namespace vx::pix
