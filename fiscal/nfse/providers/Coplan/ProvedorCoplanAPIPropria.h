#pragma once

#include "fiscal/nfse/layouts/nacional/ProvedorPadraoNacional.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

// Coplan's own API on the national layout: the signed national DPS goes in
// the system's GeneXus SOAP operations ("trib:nfse_web.GERARNFSE" and the
// others, header and message in CDATA under "trib1"), inside
// "GerarNfseEnvio" for a unitary send or "EnviarLoteDpsSincronoEnvio" for a
// synchronous batch, is queried by its DPS id and cancelled by the signed
// "Pedido" of its number. Replies are ABRASF-like
// ("ListaNfse" of "CompNfse" holding the national NFS-e, "L000" an alert),
// the GeneXus name "GX_KB_Tributario_Tributario" taken out of them.
class TVIVoNFSeProviderCoplanAPIPropria : public TVIVoNFSeProviderPadraoNacional
{
public:
    TVIVoNFSeProviderCoplanAPIPropria(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                      const vx::IniFile &definicao);

    static QString DefinicaoPadrao(const QString &versao = QStringLiteral("1.01"));
    static void Registrar();

    // A signed DPS as it goes inside the envelope: without its declaration,
    // its root start tag bare ("<DPS>"); the namespace comes from the envelope.
    static QString DpsParaOEnvelope(const QString &dpsAssinada);
    // The reply message out of the SOAP body: every XML declaration, the
    // CDATA markers and the GeneXus name removed.
    static QString LimparRetorno(const QString &texto);
    // The messages of a reply into the response: "L000" with a text is an
    // alert, any other code with a text an error, one without text dropped;
    // every message of "ListaMensagemAlertaRetorno" is an alert.
    static void LerMensagens(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    // The city takes each DPS out of the batch and checks it alone, as it
    // was signed: the batch root's xmldsig prefix is not part of it.
    bool RpsAssinadoNoLugar() const override { return false; }
    // The envelopes are the system's own: no schema check before they go.
    void ValidarSchema(TNFSeWebserviceResponse &resposta, const QString &mensagem) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    // The signed "Pedido" of the note's number and reason; its reply's
    // confirmation, or X209 when the reply confirms nothing.
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;

private:
    // The issuer as "CpfCnpj" (Cpf or Cnpj) and "InscricaoMunicipal" (when
    // set); the same inside "Prestador".
    QString IdentificacaoDoEmitente();
    QString Prestador();
    QString Namespace();
};

} // namespace vx::nfse
