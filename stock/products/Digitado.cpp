/*
 * Converts typed text to an int after trimming; blank, fractional or out-of-range text raises the
 * error, never a silent zero.
 */
#include "stock/products/Digitado.h"

#include "core/util/Error.h"

namespace vx::stock {

int InteiroDigitado(const QString &texto, const QString &campo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("\"%1\" não é um número válido para %2.").arg(texto.trimmed(), campo));
    return n;
}

} // namespace vx::stock
