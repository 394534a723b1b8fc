#pragma once

#include <QString>

namespace vx::stock {

// A whole number typed into a field; anything else raises vx::Error naming
// the field ("o fornecedor", "o código").
int InteiroDigitado(const QString &texto, const QString &campo);

} // namespace vx::stock
