#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

// DeISS: ABRASF 2.03 over SOAP 1.1, each message escaped inside a request
// element of a service namespace the city's entry gives, one namespace and
// one action base per environment ("ProNameSpace"/"ProSoapAction",
// "HomNameSpace"/"HomSoapAction").
class TVIVoNFSeProviderDeISS203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderDeISS203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

    // The service namespace and the action base of the environment in use.
    EnderecosDoAmbiente Enderecos() const;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // Each operation first asks for the city's namespace and action base,
    // so a city without them stops before anything is written or sent.
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;

private:
    void exigirEnderecos() const;
    bool producao() const;
    vx::dfe::TDFeSSL &m_ssl;
};

// The RPS with two-decimal rates and the amounts the city always reads;
// "ValorIss" by the city's rule (see GerarXml).
class TNFSeW_DeISS203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_DeISS203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    // Without withholding, on the provider's own city, the ISS is not
    // written; otherwise it is, unless the taker is a tax substitute.
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
