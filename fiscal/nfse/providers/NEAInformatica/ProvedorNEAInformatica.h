#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// NEAInformatica: ABRASF 2.00 over SOAP 1.1 with an empty action, the
// message in a CDATA section inside its own root's name under
// "nfse:<operation>", no header; line breaks as "|".
class TVIVoNFSeProviderNEAInformatica200 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderNEAInformatica200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    QString m_nsServico;
};

class TNFSeW_NEAInformatica200 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_NEAInformatica200(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
