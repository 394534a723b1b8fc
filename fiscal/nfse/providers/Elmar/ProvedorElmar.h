#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Elmar: ABRASF 2.02 over an HTTP interface with the company's access key
// as a bearer token. Every request goes to the city's address followed by
// the company's path ("/" + user + "/api/Rps/Xml/" + tax id, both taken at
// the call and percent-encoded), as a POST of "application/xml": a send
// carries the bare "LoteRps" of signed RPS (the synchronous batch inside
// its request element), the other operations their ABRASF request element.
class TVIVoNFSeProviderElmar202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderElmar202(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The company's path at this moment; user and tax id percent-encoded.
    QString Caminho() const;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The "LoteRps" of the notes' signed RPS, after the checks of the key
    // (X124), of an empty list (X002) and of the system's limit (X003).
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    // Every other operation (the queries, the cancellation, the
    // substitution) stops with X124 first, before anything is built.
    bool ChecarLogin(TNFSeWebserviceResponse &r) override;
    // The city takes each RPS out of the bare batch and checks it as it was
    // signed, in the ABRASF namespace the batch no longer names: the RPS
    // keep the signatures made alone.
    bool RpsAssinadoNoLugar() const override { return false; }

private:
    // An empty access key stops the operation with X124: "Bearer " alone
    // would only be refused by the city.
    bool exigirChave(TNFSeWebserviceResponse &r);
    vx::dfe::TDFeSSL &m_ssl;
};

} // namespace vx::nfse
