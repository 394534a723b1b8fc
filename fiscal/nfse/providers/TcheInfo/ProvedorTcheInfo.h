#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_TcheInfo204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_TcheInfo204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// TcheInfo, ABRASF 2.04 in three operations (unit send, RPS query,
// cancellation): "nfse:NfseWebService.<NAME>" with the escaped header and
// message; the header carries the issuer's user and token, built at each
// call from the settings of that moment (the city "9999999" outside
// production), and nothing is sent without them.
class TVIVoNFSeProviderTcheInfo204
    : public TProvedorABRASFv2ComCredencial<TVIVoNFSeProviderTcheInfo204, TNFSeW_TcheInfo204>
{
public:
    TVIVoNFSeProviderTcheInfo204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The header of a call with the settings as they are now.
    QString CabecalhoDaChamada() const;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // X119 without the user, X120 without the token; false when one is missing.
    bool ExigirCredencial(TNFSeWebserviceResponse &r) const override;
};

} // namespace vx::nfse
