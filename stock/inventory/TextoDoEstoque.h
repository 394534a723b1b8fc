#pragma once

// The printer control codes and fixed-width fields of the stock documents'
// text printouts.

#include "core/util/Currency.h"

#include <QString>

namespace vx::stock::texto {

inline const QString SO = QString(QChar(14));  // expanded line
inline const QString SI = QString(QChar(15));  // condensed
inline const QString DC2 = QString(QChar(18)); // normal
inline const QString TAB = QString(QChar(9));

// PreencheTexto with blanks: after the text ("R") or before it; a field of
// n + 1 characters, a longer text unchanged.
QString aDireita(const QString &texto, int n);  // blanks after
QString aEsquerda(const QString &texto, int n); // blanks before
QString zeros(qint64 numero, int largura);
// ",0.00".
QString dinheiro(Currency valor);
// ",0.##" / ",0.####": thousands grouped, up to `decimais`, none trailing.
QString quantidade(Currency valor, int decimais);
// The first 40 characters and, when the text is longer, the continuation
// line of the 46-column layouts: six blanks and the rest (the next 41
// characters trimmed when the 41st is a blank, else a blank and the 40
// from the 41st, trimmed), both filled to 46.
QStringList quebraEm40(const QString &texto, const QString &prefixo);

} // namespace vx::stock::texto
