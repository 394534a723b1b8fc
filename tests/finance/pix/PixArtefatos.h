#pragma once

#include <QByteArray>
#include <QString>

namespace vx::test {

// Every payment text a test makes goes to the independent checker: its QR
// picture as the screen draws it ("pix/qr/<case>.png") and the elements our
// own reader finds in it ("pix/qr/<case>.json"), which the checker must
// find too after zbarimg decoded the picture.
void RegistrarPayload(const QString &caso, const QString &payload);

} // namespace vx::test
