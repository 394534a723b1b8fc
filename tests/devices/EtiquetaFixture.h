#pragma once

#include "devices/labels/TVIVoETQ.h"

#include <QByteArray>
#include <QList>

namespace vx::test {

// A label printer whose port is a recorder: every transmission of the
// component is kept in `enviado`; nothing is opened.
class EtiquetaGravada
{
public:
    explicit EtiquetaGravada(devices::TVIVoETQModelo modelo)
    {
        e.Device().HookAtivar = [] {};
        e.Device().HookDesativar = [] {};
        e.Device().HookEnviaString = [this](const QByteArray &b) { enviado.append(b); };
        e.setModelo(modelo);
        e.ETQ().Unidade = devices::TVIVoETQUnidade::etqMilimetros;
    }
    QByteArray tudo() const
    {
        QByteArray t;
        for (const QByteArray &b : enviado)
            t += b;
        return t;
    }

    QList<QByteArray> enviado; // declared before the component, which sends while it is destroyed
    devices::TVIVoETQ e;
};

} // namespace vx::test
