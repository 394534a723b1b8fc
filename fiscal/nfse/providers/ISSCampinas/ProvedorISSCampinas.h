#pragma once

#include "fiscal/nfse/providers/ISSDSF/ProvedorISSDSF.h"

namespace vx::nfse {

// ISSCampinas in its own layout: ISSDSF's messages and RPS, with the note's
// digest naming the taxation kind of the RPS and the kind of the taker's
// number, and the batch's "transacao" taken from the collection.
class TVIVoNFSeProviderISSCampinas : public TVIVoNFSeProviderISSDSF
{
public:
    using TVIVoNFSeProviderISSDSF::TVIVoNFSeProviderISSDSF;
    static void Registrar();

    QString TextoDaAssinaturaNota(const TNFSe &nota) const override;

protected:
    bool TransacaoDoLote() const override;
};

} // namespace vx::nfse
