#pragma once

#include "fiscal/nfse/core/RespostasNFSe.h"

namespace vx::nfse {

// The checks a request makes of what the shop gave before anything is
// written; each adds the component's error and tells whether it passed.

// A send carries at least one RPS and no more than the system takes (X002,
// X003); both errors may be added.
inline void ConferirQuantidadeDeRps(TNFSeEmiteResponse &r, int quantidade)
{
    using namespace Qt::StringLiterals;
    if (quantidade == 0)
        r.Erro(u"X002"_s, u"Nenhum RPS adicionado ao componente."_s);
    if (quantidade > r.MaxRps)
        r.Erro(u"X003"_s, u"Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. Quantidade atual: %2"_s
                              .arg(r.MaxRps)
                              .arg(quantidade));
}

// A cancellation names the note and the reason code; without either the
// request is refused (X108, X109) before anything is written.
inline bool CancelamentoIdentificado(TNFSeCancelaNFSeResponse &r)
{
    using namespace Qt::StringLiterals;
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return false;
    }
    if (c.CodCancelamento.trimmed().isEmpty()) {
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
        return false;
    }
    return true;
}

} // namespace vx::nfse
