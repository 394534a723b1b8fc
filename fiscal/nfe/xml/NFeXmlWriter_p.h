#pragma once

// Helpers shared by the files of the NF-e writer; not a public header.

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/codes/DFe.h"

#include "core/util/Currency.h"

#include <QString>
#include <QVariant>

#include <string>

namespace vx::nfe::escrita {

inline QVariant cv(vx::Currency c) { return QVariant::fromValue(c); }
inline QVariant dv(const Decimal &d) { return QVariant::fromValue(d); }
inline bool pos(vx::Currency c) { return c.raw() > 0; }
inline bool pos(const Decimal &d) { return Decimal() < d; }
template <class... A>
bool anyPos(A... v)
{
    return (pos(v) || ...);
}

inline QString digitsOf(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

// A QString over a static literal, without a copy: the descriptions and tags
// passed for every field of every item would otherwise each be allocated.
inline QString lit(const char16_t *s)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(s), qsizetype(std::char_traits<char16_t>::length(s)));
}

inline QString versaoTexto(double v) { return QString::number(v, 'f', 2); }

inline QString kDescCST() { return QStringLiteral("Código da situação tributária "); }
inline QString kMaximo() { return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo "); }
inline QString kInvalido() { return QStringLiteral("Conteúdo inválido"); }
inline QString kNenhum() { return QStringLiteral("Nenhum valor informado"); }

} // namespace vx::nfe::escrita
