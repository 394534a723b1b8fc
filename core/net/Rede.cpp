/*
 * Both functions share one module holder, built on first use: moduloDeRede insists on the module,
 * while PortaTcpAberta takes a null one as a closed port.
 */
#include "core/net/Rede.h"

#include "core/util/CarregadorDeModulos.h"

namespace vx {

namespace {

const ModuloCarregado<IModuloDeRede> &carregado()
{
    // A function-local static is built once, even when several threads make the first call
    // together.
    static const ModuloCarregado<IModuloDeRede> modulo(QStringLiteral("vendrix_rede"), VX_MODULO_DE_REDE_IID,
                                                       QStringLiteral("rede"));
    return modulo;
}

} // namespace

IModuloDeRede &moduloDeRede()
{
    return carregado().exigir();
}

bool PortaTcpAberta(const QString &host, quint16 porta, int esperaMs)
{
    IModuloDeRede *m = carregado().modulo();
    return m && m->portaAberta(host, porta, esperaMs);
}

} // namespace vx
