#pragma once

#include "fiscal/nfse/providers/comum/ProvedorABRASFv2DoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

namespace vx::nfse {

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

// DeISS: ABRASF 2.03 over SOAP 1.1, each message escaped inside a request
// element of a service namespace the city's entry gives, one namespace and
// one action base per environment ("ProNameSpace"/"ProSoapAction",
// "HomNameSpace"/"HomSoapAction").
class TVIVoNFSeProviderDeISS203
    : public TProvedorABRASFv2ComConferencia<TVIVoNFSeProviderDeISS203, TNFSeW_DeISS203>
{
public:
    TVIVoNFSeProviderDeISS203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The service namespace and the action base of the environment in use.
    EnderecosDoAmbiente Enderecos() const;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool ConferirAntesDePreparar(TNFSeWebserviceResponse &r) override;
    // Each operation first asks for the city's namespace and action base,
    // so a city without them stops before anything is written or sent.
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;

private:
    void exigirEnderecos() const;
    bool producao() const;
};

} // namespace vx::nfse
