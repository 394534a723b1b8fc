#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// SiapSistemas, ABRASF 2.0x with its own element names: RPC operations
// ("nfse:RecepcionarLoteRps.Execute", ...) holding the fixed header and the
// message as they are, the prefix "nfse" bound to the city's alias + "RPS"
// and the actions under alias + "RPSaction/"; the batch carries its
// provider in "Cnpj" and its id and version as closing elements.
class TVIVoNFSeProviderSiapSistemas203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderSiapSistemas203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                     const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The city's "AliasCidade"; raises naming the parameter when the city
    // gives none, as the namespace and the actions are built from it.
    QString AliasCidade() const;
    // "xmlns:nfse=\"<alias>RPS\"" and "<alias>RPSaction/".
    static QString NamespaceDoAlias(const QString &alias);
    static QString SoapActionDoAlias(const QString &alias);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

class TNFSeW_SiapSistemas203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_SiapSistemas203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
