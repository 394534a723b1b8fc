#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"

namespace vx::nfse {

class TNFSeW_Tributus204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Tributus204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

// Tributus, ABRASF 2.04: "api:<Operation>Request" with the header and the
// message each in CDATA, the queries and the cancellation also declaring
// the XML-DSig namespace; the issuer's authorisation key travels in the
// query string of every request ("tokenAuth"), trimmed and percent-encoded,
// masked in every saved copy, and nothing is sent without it (X125).
class TVIVoNFSeProviderTributus204
    : public TProvedorABRASFv2ComCredencial<TVIVoNFSeProviderTributus204, TNFSeW_Tributus204>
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

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool ExigirCredencial(TNFSeWebserviceResponse &r) const override;
};

} // namespace vx::nfse
