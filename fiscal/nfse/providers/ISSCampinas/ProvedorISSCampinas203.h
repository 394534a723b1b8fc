#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"

namespace vx::nfse {

// ISSCampinas in ABRASF 2.03: the layout's messages without their
// namespace, the rate with two decimals, every RPS, batch and cancellation
// signed, each message placed as it is inside its "nfse" operation element.
class TVIVoNFSeProviderISSCampinas203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderISSCampinas203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                    const vx::IniFile &definicao);
    static QString DefinicaoPadrao();
    static void Registrar();

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    // The operation element of a message and the element of its reply.
    static QString ElementoDaResposta(const QString &operacao);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // The notes by a range of numbers, and those issued or taken in a
    // period (both dates, or a number, required), each signed whole.
    VX_NFSE_CONSULTAR_FAIXA
    VX_NFSE_CONSULTAR_PRESTADO
    VX_NFSE_CONSULTAR_TOMADO
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &params) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

} // namespace vx::nfse
