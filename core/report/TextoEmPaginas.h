#pragma once

#include "core/report/DisplayList.h"

#include <QString>
#include <QStringList>

namespace vx::report {

// The lines a text printer would get (an order, a receipt, a pre-sale, in
// 40, 80 or more columns), laid out on A4 pages in a fixed-pitch face so a
// terminal with no text printer still previews them and saves them as PDF.
// The face shrinks (down to 6 points) until the widest line fits the page;
// a form feed starts a new page; the document takes `titulo` as its title.
Document DocumentoDoTexto(const QStringList &linhas, const QString &titulo);

} // namespace vx::report
