#pragma once

#include <QString>

namespace vx {

// A typed text inside a LIKE pattern matches only itself: "%", "_" and the
// escape character are escaped with "\". The statement binds the pattern
// with ESCAPE '\' (both engines take it; PostgreSQL's default escape is the
// same character, SQLite has none without it).
QString EscaparLike(const QString &texto);

} // namespace vx
