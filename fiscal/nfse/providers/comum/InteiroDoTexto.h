#pragma once

#include <QString>

namespace vx::nfse {

// A number a JSON layout carries from a text of the note: 0 for an empty or
// unreadable text, as these systems take it.
inline qint64 InteiroOuZero(const QString &t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace vx::nfse
