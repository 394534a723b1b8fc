#pragma once

#include "core/report/DisplayList.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace vx::report {

// The PDF of a document written by the report engine itself: the glyphs
// Qt shapes for each line, in TrueType fonts embedded as subsets made for
// the document, lines, rectangles and bars as paths, pictures as images.
// Qt's PDF writer embeds every font anew for each document (scanning all
// of its code points) and writes every glyph as a text operation of its
// own, which is most of the time a receipt or an invoice takes to print.
//
// Gives nothing for a document holding what only Qt's painter draws (vector
// drawings, decorated or translucent text, fonts that are not TrueType);
// the caller writes that one through QPdfWriter. `pageDone` is called after
// each page and may throw to cancel.
std::optional<QByteArray> directPdfBytes(const Document &doc, const std::function<void(int done, int total)> &pageDone);

} // namespace vx::report
