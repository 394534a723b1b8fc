#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"

#include <QString>

namespace vx::nfse {

// The copy of a request that may be saved: the text of the element
// `elemento` (the secret `valor` as the request escaped it) shown as
// asterisks.
inline QString MascararElemento(QString copia, const QString &elemento, const QString &valor)
{
    const QString abre = u'<' + elemento + u'>', fecha = QStringLiteral("</") + elemento + u'>';
    return copia.replace(abre + EscaparValor(valor) + fecha, abre + QStringLiteral("********") + fecha);
}

} // namespace vx::nfse
