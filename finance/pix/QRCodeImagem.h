#pragma once

#include <QImage>
#include <QString>

namespace vx::pix {

// The QR code of a payment text as a picture: black modules on white, the
// largest whole module size that fits `lado` pixels with `margem` blank
// modules around (the quiet zone), centred. The text goes as its bytes
// (UTF-8; a payment text is ASCII), with no byte-order mark in front: a
// payer's app reads the payload from its first byte.
QImage ImagemDoQRCode(const QString &texto, int lado, int margem = 1);

} // namespace vx::pix
