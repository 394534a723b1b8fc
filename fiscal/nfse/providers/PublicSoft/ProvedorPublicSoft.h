#pragma once

#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <memory>

namespace vx::nfse {

// PublicSoft: the ABRASF 2.0x messages as plain XML posted to one path per
// operation under the city's base URL, with the headers "codigoCidade" and
// "token" ("producao" in production only). The token comes from
// "/api/gerar-token" with the access key; a request made with no token held
// first obtains one. The token is a secret: masked in every saved copy.
class TVIVoNFSeProviderPublicSoft203 : public TVIVoNFSeProviderABRASFv2
{
public:
    TVIVoNFSeProviderPublicSoft203(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                   const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    // The path of an operation below the base URL; empty: none.
    static QString Caminho(const QString &operacao);
    // The token of a cleaned token reply; empty with `erro` saying why when
    // the reply holds none (no "Mensagem", an empty one, or one that says
    // "erro" in any letter case).
    static QString LerToken(const QString &retorno, QString &erro);
    // A reply that is no XML (a bare token, a bare error) as one ABRASF
    // message, so the readers take it as the others.
    static QString EnvolverTexto(const QString &retorno);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;
    QString Token() const { return *m_token; }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;

private:
    vx::dfe::TDFeSSL &m_ssl;
    // Shared with the wire of each call, which obtains it when none is held.
    std::shared_ptr<QString> m_token = std::make_shared<QString>();
};

// "InfDeclaracaoPrestacaoServico" opens with its "Id" element (the
// declaration's id, up to 15 characters), always, empty included.
class TNFSeW_PublicSoft203 : public TNFSeW_ABRASFv2
{
public:
    TNFSeW_PublicSoft203(TVIVoNFSeXProvider &provedor, TNFSe &nfse);
    bool GerarXml() override;

protected:
    void Configuracao() override;
};

} // namespace vx::nfse
