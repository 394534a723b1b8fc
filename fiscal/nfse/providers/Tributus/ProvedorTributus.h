#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Tributus, ABRASF 2.04: "api:<Operation>Request" with the header and the
// message each in CDATA, the queries and the cancellation also declaring
// the XML-DSig namespace; the issuer's authorisation key travels in the
// query string of every request ("tokenAuth"), trimmed and percent-encoded,
// masked in every saved copy, and nothing is sent without it (X125).
class TVIVoNFSeProviderTributus204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderTributus204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The service address that begins the actions and the "api" namespace.
    static const QString &EnderecoDoServico();
    // The operation's URL with the key: "?tokenAuth=" (or "&tokenAuth="
    // after a query the city's URL has) and the key trimmed and encoded.
    static QString URLComChave(const QString &url, const QString &chave);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    bool exigirChave(TNFSeWebserviceResponse &r) const;
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_Tributus204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Tributus204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
