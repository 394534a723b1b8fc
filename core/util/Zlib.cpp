/*
 * Packs and unpacks whole byte arrays in memory, in zlib or gzip form. compress makes one
 * compress2 call, while gzip drives deflate itself because it has to fix the header fields.
 * decompress and gunzip share inflar and differ only in the window bits that choose the wrapper.
 * The functions keep no state between calls and raise vx::Error on failure.
 */
#include "core/util/Zlib.h"

#include "core/util/Error.h"

#include <zlib.h>

namespace vx::Zlib {

QByteArray compress(const QByteArray &data, int level)
{
    // compressBound is the worst case, so one call is enough; size then holds the bytes really
    // used.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                             reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), level);
    if (rc != Z_OK)
        throw Error(QStringLiteral("Falha ao compactar os dados (zlib %1).").arg(rc));
    out.resize(qsizetype(size));
    return out;
}

namespace {

// windowBits: 15 for a zlib stream, 15 + 16 for a gzip member.
QByteArray inflar(const QByteArray &stream, qsizetype maxSize, int windowBits)
{
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK)
        throw Error(QStringLiteral("Falha ao descompactar os dados."));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    zs.avail_in = uInt(stream.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    do {
        zs.next_out = reinterpret_cast<Bytef *>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        // z_stream has no destructor, so each throw from here on ends it first. Empty input also
        // lands here, as inflate cannot advance.
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw Error(QStringLiteral("Arquivo compactado danificado."));
        }
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        if (out.size() > maxSize) {
            inflateEnd(&zs);
            throw Error(QStringLiteral("Arquivo compactado maior que o permitido."));
        }
        // Input used up with room left in the buffer means a cut stream; a full buffer may only
        // mean that more output is waiting, so the loop goes on.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw Error(QStringLiteral("Arquivo compactado incompleto."));
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

} // namespace

QByteArray decompress(const QByteArray &stream, qsizetype maxSize) { return inflar(stream, maxSize, 15); }

QByteArray gunzip(const QByteArray &member, qsizetype maxSize) { return inflar(member, maxSize, 15 + 16); }

QByteArray gzip(const QByteArray &data, int level)
{
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Error(QStringLiteral("Falha ao compactar os dados."));
    // zlib keeps a pointer to this header, so it has to live until deflate is done.
    gz_header cabecalho{};
    cabecalho.time = 0;
    cabecalho.os = 255;
    if (deflateSetHeader(&zs, &cabecalho) != Z_OK) {
        deflateEnd(&zs);
        throw Error(QStringLiteral("Falha ao compactar os dados."));
    }
    // deflateBound comes after deflateSetHeader so that it counts the header; the single Z_FINISH
    // call must fit everything, and anything but Z_STREAM_END is a failure.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const qsizetype escrito = qsizetype(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw Error(QStringLiteral("Falha ao compactar os dados (zlib %1).").arg(rc));
    out.resize(escrito);
    return out;
}

} // namespace vx::Zlib
