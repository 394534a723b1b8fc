#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"

#include <functional>

namespace vx::nfse {

// A text row of a field table whose value the note gives by a rule (one
// occurrence); the reader keeps what it can through `gravar`, when given.
inline CampoDoLeiaute CampoCalculado(const QString &elemento, int min, int max,
                                     std::function<QString(const TNFSe &)> valor,
                                     std::function<void(TNFSe &, const QString &)> gravar = {})
{
    return ValorDe(
        elemento, vx::dfe::TVIVoTipoCampo::tcStr, min, max, 1,
        [valor](const TNFSe &n, int) { return QVariant(valor(n)); },
        [gravar](TNFSe &n, int, const QVariant &v) {
            if (gravar)
                gravar(n, v.toString());
        });
}

} // namespace vx::nfse
