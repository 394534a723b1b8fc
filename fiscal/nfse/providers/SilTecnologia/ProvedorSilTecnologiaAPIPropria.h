#pragma once

#include "fiscal/nfse/layouts/nacional/EscritorDPS.h"
#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

// SilTecnologia's own interface: it only issues. Each note goes as the
// complete national NFS-e ("NFSe", signed on "infNFSe"), the documents
// joined in one SOAP call "NotaFiscalNacionalGerar" whose "xml" holds them
// in CDATA, with an empty action; the reply ("return") lists its messages
// in "listaMensagens" (a code holding "L000" is an alert) and
// "ListaMensagemAlertaRetorno". Every other operation is not offered.
class TVIVoNFSeProviderSilTecnologiaAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    TVIVoNFSeProviderSilTecnologiaAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                             const vx::IniFile &definicao);

    static QString DefinicaoPadrao(const QString &versao = QStringLiteral("1.01"));
    static void Registrar();
    // The service's namespace, declared as "nfse" on the envelope.
    static QString NameSpaceDoServico();
    // The messages of a reply's root into the response: "listaMensagens"
    // (each "mensagem", or the list itself) by its code, then the alerts of
    // "ListaMensagemAlertaRetorno".
    static void ProcessarMensagens(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r);

    std::unique_ptr<TNFSeWClass> CriarEscritor(TNFSe &nfse) override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
};

// The national writer whose document is the complete NFS-e.
class TNFSeW_SilTecnologiaAPIPropria : public TNFSeW_PadraoNacional
{
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    bool GerarXml() override { return GerarXmlDaNFSe(); }
};

} // namespace vx::nfse
