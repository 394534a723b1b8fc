/*
 * Reaches the printing plugin through one function-local static handle, built on first use and
 * shared by all callers. Making a printer goes through exigir, which throws without the module;
 * the two name queries go through modulo and turn null into an empty result.
 */
#include "core/ui/Impressoras.h"

#include "core/util/CarregadorDeModulos.h"

namespace vx {

namespace {

const ModuloCarregado<IModuloDeImpressao> &carregado()
{
    static const ModuloCarregado<IModuloDeImpressao> modulo(QStringLiteral("vendrix_impressao"),
                                                            VX_MODULO_DE_IMPRESSAO_IID, QStringLiteral("impressão"));
    return modulo;
}

} // namespace

IModuloDeImpressao &moduloDeImpressao()
{
    return carregado().exigir();
}

Impressora novaImpressora(bool altaResolucao)
{
    return moduloDeImpressao().criar(altaResolucao);
}

QStringList impressorasInstaladas()
{
    IModuloDeImpressao *m = carregado().modulo();
    return m ? m->instaladas() : QStringList();
}

QString impressoraDoSistema()
{
    IModuloDeImpressao *m = carregado().modulo();
    return m ? m->padrao() : QString();
}

} // namespace vx
