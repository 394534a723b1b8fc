#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::dfe {
class TVIVoXmlNode;
class TVIVoXmlDocument;
}

namespace vx::nfse {

// ABase's own API: the national DPS, signed, goes as plain XML over REST
// with the company's access key as "Bearer" token, and the replies are XML
// ("Erros"/"Erro"; a code holding "L000" is an alert). It issues, queries a
// batch by protocol and a note by its DPS id; the other national operations
// are not offered. Nothing is sent without the access key (X124).
class TVIVoNFSeProviderABaseAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    TVIVoNFSeProviderABaseAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                     const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // An "<Erro>text</Erro>" reply as the error list, its text escaped.
    static QString TratarXmlRetornado(const QString &xml);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) override;

private:
    // The reply's root after its messages were read; null (X201, X999) when
    // there is nothing to read.
    const vx::dfe::TVIVoXmlNode *lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r);
    bool temChave(TNFSeWebserviceResponse &r);
};

} // namespace vx::nfse
