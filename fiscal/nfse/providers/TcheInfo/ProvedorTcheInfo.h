#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// TcheInfo, ABRASF 2.04 in three operations (unit send, RPS query,
// cancellation): "nfse:NfseWebService.<NAME>" with the escaped header and
// message; the header carries the issuer's user and token, built at each
// call from the settings of that moment (the city "9999999" outside
// production), and nothing is sent without them.
class TVIVoNFSeProviderTcheInfo204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderTcheInfo204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The header of a call with the settings as they are now.
    QString CabecalhoDaChamada() const;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    // X119 without the user, X120 without the token; false when one is missing.
    bool exigirLogin(TNFSeWebserviceResponse &r) const;
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_TcheInfo204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_TcheInfo204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
