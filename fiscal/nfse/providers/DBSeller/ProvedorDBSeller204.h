#pragma once

#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

struct MembroABRASF;

// DBSeller on ABRASF 2.04: the layout's messages escaped inside "xml" under
// the operation element of the city's service namespace (its row). That
// namespace comes from the city table ("ProNameSpace"/"HomNameSpace"); a
// city without it stops before anything is built or sent, naming the
// setting, instead of sending an envelope no server answers.
class TVIVoNFSeProviderDBSeller204 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderDBSeller204(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                 vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static void Registrar();

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    // "ConsultarNfseServicoPrestadoEnvio" holding the unprefixed
    // "ConsultarNfseEnvio" with the provider, the number or period, the taker
    // and the intermediary; the system takes no page.
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse &r) override;
    // After the layout's message lists: a reply with no list but the
    // system's "ErroWebServiceResposta" is an error, also without a text.
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // The environment's service namespace; empty (with X128 naming the
    // setting) when the city table has none.
    QString nameSpaceDoServico(TNFSeWebserviceResponse *r) const;
    const MembroABRASF *m_membro = nullptr;
};

} // namespace vx::nfse
