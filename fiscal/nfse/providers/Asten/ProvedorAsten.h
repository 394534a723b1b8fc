#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

namespace vx::nfse {

// Asten: ABRASF 2.02 whose requests carry the issuer's authorisation key as
// "Token" (escaped), in every message at its own place and in the provider
// group of every RPS. Nothing goes out without the key (X125). A test send
// goes as the plain message, without the batch.
class TVIVoNFSeProviderAsten202 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderAsten202(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                              const vx::IniFile &definicao);
    static void Registrar();

protected:
    std::unique_ptr<TNFSeW_ABRASFv2> NovoEscritor(TNFSe &nfse) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // "Token" after the municipal registration of "IdentificacaoNfse", whose
    // city is the one of the settings.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    QString token();
};

class TNFSeW_Asten202 : public TNFSeW_ABRASFv2
{
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    // The RPS with "Token" last in its "Prestador".
    bool GerarXml() override;
};

} // namespace vx::nfse
