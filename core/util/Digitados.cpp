/*
 * Turns typed text into an int through Qt's checked conversion, so blank, non-numeric and
 * out-of-range input fail alike, yielding a fallback or an exception.
 */
#include "core/util/Digitados.h"

#include "core/util/Error.h"

namespace vx {

int InteiroOu(const QString &texto, int padrao)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

int CodigoDigitado(const QString &texto, const QString &campo)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("\"%1\" não é um código de %2 válido.").arg(texto.trimmed(), campo));
    return n;
}

} // namespace vx
