#pragma once

#include <QByteArray>

namespace vx::Zlib {

// One zlib stream (RFC 1950), as the packed connection file holds it.
// Level 9 is maximum compression.
QByteArray compress(const QByteArray &data, int level = 9);
// Throws vx::Error on a damaged stream; `maxSize` bounds what a hostile or
// broken file can make us allocate.
QByteArray decompress(const QByteArray &stream, qsizetype maxSize = 64 * 1024 * 1024);

// One gzip member (RFC 1952) as the national NFS-e interface takes it: the
// header 1F 8B 08 00, modification time 0, extra flags by level, system 255
// (unknown), so the same data always packs to the same bytes.
QByteArray gzip(const QByteArray &data, int level = 9);
// The data of one gzip member; throws vx::Error as decompress does.
QByteArray gunzip(const QByteArray &member, qsizetype maxSize = 64 * 1024 * 1024);

} // namespace vx::Zlib
