#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Link3: ABRASF 2.00 over SOAP 1.1 in RPC style: each operation element,
// named in lower camel case, is also the SOAP action and holds the escaped
// message as its only text (no header). RPS, batch, unit RPS and
// cancellation signed.
class TVIVoNFSeProviderLink3200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderLink3200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nsServico;
};

// "ValorIss" and "Aliquota" always written; the declaration carries no Id.
class TNFSeW_Link3200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Link3200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
