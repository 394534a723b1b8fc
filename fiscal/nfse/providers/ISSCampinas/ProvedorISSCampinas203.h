#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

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
    // No message carries a namespace: the batch query the layout's base
    // writes goes without one too.
    QString NameSpaceDaMensagem(const TDocElement *elemento) const override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // The notes by a range of numbers, and those issued or taken in a
    // period (both dates, or a number, required), each signed whole.
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse &r) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse &r, const TNFSeParamsResponse &params) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
};

} // namespace vx::nfse
