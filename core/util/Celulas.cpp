/*
 * Converts column values to program values and back, without state.
 */
#include "core/util/Celulas.h"

namespace vx {

QString TextoDaCelula(const QVariant &valor)
{
    return valor.toString().trimmed();
}

Currency ValorDaCelula(const QVariant &valor)
{
    return Currency::fromVariant(valor);
}

bool MarcaSim(const QString &marca)
{
    return marca.trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

bool MarcaSim(const QVariant &marca)
{
    // A null value becomes empty text and therefore reads as no.
    return MarcaSim(marca.toString());
}

bool MarcaSimMaiuscula(const QString &marca)
{
    return marca.trimmed() == u"S";
}

QString MarcaSN(bool sim)
{
    // Always a capital, so both MarcaSim and MarcaSimMaiuscula read it back.
    return sim ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace vx
