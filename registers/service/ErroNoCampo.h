#pragma once

#include "core/util/Error.h"

#include <QString>

#include <utility>

namespace vx::registers {

// A refused field of a register: the message and the field to focus.
class ErroNoCampo : public Error
{
public:
    ErroNoCampo(const QString &message, QString campo) : Error(message), m_campo(std::move(campo)) {}
    const QString &campo() const { return m_campo; }

private:
    QString m_campo;
};

} // namespace vx::registers
