#include "devices/port/PortasSeriais.h"

#include "core/util/CarregadorDeModulos.h"

namespace vx::devices {

namespace {

// A function-local static: a device worker opening the first line loads it
// once, as the GUI thread would.
const ModuloCarregado<IModuloSerial> &carregado()
{
    static const ModuloCarregado<IModuloSerial> modulo(QStringLiteral("vendrix_serial"), VX_MODULO_SERIAL_IID,
                                                       QStringLiteral("portas seriais"));
    return modulo;
}

} // namespace

IModuloSerial &moduloSerial()
{
    return carregado().exigir();
}

QStringList portasSeriaisDoSistema()
{
    IModuloSerial *m = carregado().modulo();
    return m ? m->portas() : QStringList();
}

} // namespace vx::devices
