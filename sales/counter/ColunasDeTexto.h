#pragma once

// The control codes and fixed-width fields of the counter's text
// printouts. Internal to sales/counter.

#include "core/util/Currency.h"
#include "core/util/Exibicao.h"
#include "core/util/Texts.h"

#include <QString>

namespace vx::sales::texto {

inline const QString DC2 = QString(QChar(18)); // condensed off
inline const QString SO = QString(QChar(14));  // double width for the line
inline const QString SI = QString(QChar(15));  // condensed on
inline const QString ESC = QString(QChar(27));
inline const QString FF = QString(QChar(12));

// A field of `largura` characters: the text and blanks after it (esq) or
// before it (dir); a longer text stays whole, as the layouts always did.
inline QString esq(const QString &t, int largura)
{
    return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("R"), qint8(largura - 1));
}
inline QString dir(const QString &t, int largura)
{
    return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("L"), qint8(largura - 1));
}
inline QString zeros(qint64 n, int largura)
{
    return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}
// ",0.##" to ",0.####": thousands grouped, up to `decimais`, none trailing.
inline QString quantidade(Currency v, int decimais = 4)
{
    return NumeroExibido(v, decimais);
}

} // namespace vx::sales::texto
