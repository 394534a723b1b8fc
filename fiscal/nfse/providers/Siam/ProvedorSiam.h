#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Siam: ABRASF 2.00 under its own schema namespace, over SOAP 1.1 with
// three operations (synchronous batch, batch query, cancellation): the
// escaped message in "tem:param", no header, and the reply under
// "return" and "outputXML".
class TVIVoNFSeProviderSiam200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSiam200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nsServico;
};

class TNFSeW_Siam200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_Siam200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
