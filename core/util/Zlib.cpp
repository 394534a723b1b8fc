#include "core/util/Zlib.h"

#include "core/util/Error.h"

#include <zlib.h>

namespace vx::Zlib {

QByteArray compress(const QByteArray &data, int level)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                             reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), level);
    if (rc != Z_OK)
        throw Error(QStringLiteral("Falha ao compactar os dados (zlib %1).").arg(rc));
    out.resize(qsizetype(size));
    return out;
}

QByteArray decompress(const QByteArray &stream, qsizetype maxSize)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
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
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw Error(QStringLiteral("Arquivo compactado danificado."));
        }
        out.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        if (out.size() > maxSize) {
            inflateEnd(&zs);
            throw Error(QStringLiteral("Arquivo compactado maior que o permitido."));
        }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw Error(QStringLiteral("Arquivo compactado incompleto."));
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&zs);
    return out;
}

} // namespace vx::Zlib
