#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/model/NFSe.h"

namespace vx::nfse {

// A code table from its pairs once: each value writes its text, each text
// reads as its value. `antes` are readings of their own that come first
// (the first reading is what an unknown text reads as), such as an empty
// text or another spelling the city's replies use.
inline TabelaDeCodigos CodigosDosPares(const QList<QPair<int, QString>> &pares, const QList<QPair<QString, int>> &antes = {})
{
    TabelaDeCodigos t;
    t.escrita = pares;
    t.leitura = antes;
    for (const auto &[valor, texto] : pares)
        t.leitura.append({texto, valor});
    return t;
}

// The RPS's situation as the DSF layouts write it: "N" normal, "C" cancelled.
inline const TabelaDeCodigos &SituacaoDoRpsNC()
{
    static const TabelaDeCodigos t =
        CodigosDosPares({{int(TStatusRPS::srNormal), QStringLiteral("N")}, {int(TStatusRPS::srCancelado), QStringLiteral("C")}});
    return t;
}

} // namespace vx::nfse
