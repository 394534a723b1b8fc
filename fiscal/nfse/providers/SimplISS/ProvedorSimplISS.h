#pragma once

#include "fiscal/nfse/layouts/abrasf1/EscritorABRASFv1.h"
#include "fiscal/nfse/layouts/abrasf1/ProvedorABRASFv1.h"

namespace vx::nfse {

// SimplISS 1.00: ABRASF 1.0 under its own data namespace with every element
// prefixed "nfse" (its row), the request's content re-wrapped in the
// service's "sis:" element and followed by the company's login in
// "sis:pParam" (user and password both escaped, masked in the saved
// copies). The login is required: nothing is sent without it (X119, X120).
// The RPS lists its service items after "CodigoMunicipio".
class TVIVoNFSeProviderSimplISS : public TVIVoNFSeProviderABRASFv1
{
public:
    using TVIVoNFSeProviderABRASFv1::TVIVoNFSeProviderABRASFv1;

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    static void Registrar();

    // SimplISS's own special-tax-regime codes.
    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;
    QString RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao t) const override;

protected:
    void ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem) override;
};

// The ABRASF 1.0 RPS with one "ItensServico" per item of the note (up to
// 999, more are written with an alert) closing "Servico".
class TNFSeW_SimplISS : public TNFSeW_ABRASFv1
{
public:
    using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
    bool GerarXml() override;
};

} // namespace vx::nfse
