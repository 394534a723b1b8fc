#pragma once

#include "core/report/DisplayList.h"

#include <QByteArray>

namespace vx::report {

// The document-information dictionary of `info`: title, author, subject,
// keywords, creator and producer (as the creator), and the creation date.
QByteArray pdfInfoDictionary(const DocumentInfo &info);

// Qt's PDF writer records only title and creator. This appends an
// incremental update (a new document-information dictionary, its
// cross-reference section and trailer) with title, author, subject,
// keywords, creator and producer; the original bytes stay untouched.
// Returns the input unchanged when it is not a PDF it understands.
QByteArray withPdfInfo(const QByteArray &pdf, const DocumentInfo &info);

} // namespace vx::report
