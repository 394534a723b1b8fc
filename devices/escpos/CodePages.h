#pragma once

#include "devices/escpos/PosPrinterTipos.h"

#include <QByteArray>
#include <QString>

namespace vx::devices {

// Text to the bytes of a printer's code page, through Qt's ICU encoders. A
// letter the page lacks is printed as its base letter ("ã" as "a" on code
// page 437), never as the encoder's substitution byte; anything else the
// page lacks becomes "?". pcNone sends plain ASCII: accents removed by the
// Windows-1252 layout, and every byte but BS, LF, CR and 32-126 a blank.
QByteArray CodificarTexto(const QString &texto, TVIVoPosPaginaCodigo pagina);
// The program's own 8-bit form (Windows-1252) for text sent without a
// code-page conversion.
QByteArray TextoAnsi(const QString &texto);
// The codec name of a page ("IBM850", …); empty for pcNone.
QByteArray NomeDaPagina(TVIVoPosPaginaCodigo pagina);

// Control bytes by their bracketed names ("[ESC]", "[LF]", …) for the log;
// bytes from 128 up as "[#hh]".
QString NomearControles(const QByteArray &bytes);
QString NomearControles(const QString &texto);

} // namespace vx::devices
