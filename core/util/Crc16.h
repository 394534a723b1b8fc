#pragma once

#include <QByteArrayView>
#include <QString>

namespace vx {

// CRC-16/CCITT-FALSE (polynomial 0x1021, start 0xFFFF, no reflection, no
// final xor): the check of the PIX BR Code.
inline quint16 Crc16CcittFalse(QByteArrayView bytes)
{
    quint16 crc = 0xFFFF;
    for (const char b : bytes) {
        crc ^= quint16(quint8(b)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// Whether a BR Code ends with its CRC field ("6304" and four hexadecimal
// digits) and those digits are the CRC of all that comes before them.
inline bool CrcDoBRCodeConfere(const QString &codigo)
{
    if (codigo.size() < 8 || codigo.mid(codigo.size() - 8, 4) != QLatin1String("6304"))
        return false;
    bool ok = false;
    const uint informado = codigo.right(4).toUInt(&ok, 16);
    return ok && informado == Crc16CcittFalse(codigo.left(codigo.size() - 4).toUtf8());
}

} // namespace vx
