#pragma once

#include "core/util/TextFold.h"
#include "fiscal/dfe/Decimal.h"

#include <QString>

namespace vx::nfse {

// Fixed-width pieces of the digests and files the DSF layouts sign: a
// shorter text gets the fill on one side, a longer one keeps its first
// characters.
inline QString PreencherAEsquerda(const QString &t, int largura, QChar fill)
{
    return t.size() >= largura ? t.left(largura) : QString(largura - t.size(), fill) + t;
}
inline QString PreencherADireita(const QString &t, int largura, QChar fill)
{
    return t.size() >= largura ? t.left(largura) : t + QString(largura - t.size(), fill);
}
// An amount as its cents in fifteen digits (1.000,00 is 000000000100000).
inline QString CentavosEm15(const vx::dfe::Decimal &v)
{
    return PreencherAEsquerda(vx::TextFold::digitsOnly(v.toString(2)), 15, u'0');
}

} // namespace vx::nfse
