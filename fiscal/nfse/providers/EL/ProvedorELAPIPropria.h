#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"

namespace vx::nfse {

// EL's own interface: the national standard's API as it is, but every call
// carries the company's access key as "token" in its query. The key goes
// percent-encoded, so it can add no parameter of its own, and it is masked
// in what is saved; without a key nothing is sent (X124).
class TVIVoNFSeProviderELAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    using TVIVoNFSeProviderPadraoNacional::TVIVoNFSeProviderPadraoNacional;
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse &r) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse &r) override;
    void PrepararConsultarEvento(TNFSeConsultarEventoResponse &r) override;
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse &r) override;
    void PrepararConsultarParam(TNFSeConsultarParamResponse &r) override;

private:
    bool temChave(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
