#pragma once

#include "devices/port/IModuloSerial.h"

// Serial lines through the serial ports module (Qt Serial Port is loaded the
// first time a line is opened or listed, not at every start).
namespace vx::devices {

// The module; throws Error ("Não foi possível carregar o módulo de portas
// seriais: …") when it cannot be loaded.
IModuloSerial &moduloSerial();

// The serial ports present; none when the module cannot be loaded (opening
// one then says why).
QStringList portasSeriaisDoSistema();

} // namespace vx::devices
