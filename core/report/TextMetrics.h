#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Text measurement in millimetres, the same on every device and thread:
// fonts are measured unhinted on a high-resolution reference surface, and
// the layout stores the broken lines so devices never wrap on their own.
namespace vx::report {

// A report font: family ("Arial", "Times New Roman" and "Courier New" resolve to
// the metric-compatible Liberation fonts), size in points, bold; unhinted.
QFont reportFont(const QString &family, double pointSize, bool bold = false);

// The family a font name really resolves to on this machine.
QString resolvedFamily(const QFont &font);

double textWidthMm(const QString &text, const QFont &font);
double lineHeightMm(const QFont &font);
// Lines of `text` within `widthMm`: breaks at "\n" (CR LF and the DANFE's
// marker are the caller's business), between words, and inside a word only
// when it alone is wider than the box.
QStringList breakLines(const QString &text, const QFont &font, double widthMm);
// Height of the wrapped text (lines x line height).
double textHeightMm(const QString &text, const QFont &font, double widthMm);

} // namespace vx::report
