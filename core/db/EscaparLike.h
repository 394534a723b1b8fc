#pragma once

#include <QString>

namespace vx {

// A typed text inside a LIKE pattern matches only itself: "%", "_" and the
// escape character are escaped with "\". The statement binds the pattern
// with ESCAPE '\' (both engines take it; PostgreSQL's default escape is the
// same character, SQLite has none without it).
QString EscaparLike(const QString &texto);

// The pattern of "contains" and of "begins with" a typed text, trimmed and
// escaped as above (bound with ESCAPE '\' as well).
QString LikeContendo(const QString &texto);
QString LikeComecandoCom(const QString &texto);
// "Begins with", unless the text typed begins with a blank: then anywhere.
QString LikeComecandoOuContendo(const QString &texto);

} // namespace vx
