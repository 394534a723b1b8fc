#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SigCorp, ABRASF 2.04: the city's namespace of the environment bound to
// "ws", the action its SoapAction (or that namespace) + "#" + the
// operation. By the city's "SubVersao": 1 sends "ws:<operation>Request"
// with the escaped header and message (reply under outputXML), anything
// else "ws:<operation>" with the message in CDATA inside "xml" and no
// header (reply under "<operation>Result").
class TVIVoNFSeProviderSigCorp204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSigCorp204(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The whole number of the city's "SubVersao"; 0 when absent or not a number.
    static int SubVersao(const QString &valor);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SigCorp204 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SigCorp204(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
