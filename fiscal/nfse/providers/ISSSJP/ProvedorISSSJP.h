#pragma once

#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// ISSSJP: the ABRASF 1.0 messages in the system's own "_v03" namespaces and
// header, carried in arg0/arg1 (CDATA for the batch and the note query,
// escaped for the rest; its row). What is its own: the batch query names
// the batch in an Id of its root, the note query the issuer's CNPJ.
class TVIVoNFSeProviderISSSJP : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    static void Registrar();
    // The message with the attribute Id="valor" right after its root's name.
    static QString ComIdNaRaiz(const QString &mensagem, const QString &valor);

protected:
    // Without a batch number the Id would be empty and its signature would
    // point at nothing: it stops with X111.
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
};

} // namespace vx::nfse
