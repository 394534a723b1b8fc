#pragma once

#include <QByteArray>

namespace vx::Zlib {

// One zlib stream (RFC 1950), as the packed connection file holds it.
// Level 9 is maximum compression.
QByteArray compress(const QByteArray &data, int level = 9);
// Throws vx::Error on a damaged stream; `maxSize` bounds what a hostile or
// broken file can make us allocate.
QByteArray decompress(const QByteArray &stream, qsizetype maxSize = 64 * 1024 * 1024);

// The same in the gzip wrapping (RFC 1952), as web services exchange
// compressed documents.
QByteArray gzip(const QByteArray &data, int level = 9);
QByteArray gunzip(const QByteArray &stream, qsizetype maxSize = 64 * 1024 * 1024);

} // namespace vx::Zlib
