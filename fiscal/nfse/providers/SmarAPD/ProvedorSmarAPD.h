#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// SmarAPD, its own layout (1.00): the RPS documents (nfd) of a batch in one
// tbnfd, escaped inside the service's request elements (prefix "sil"),
// each with the user block: the user's CPF and a digest of the password.
// The system returns each note as a tbnfd holding nfdok/NewDataSet/
// NOTA_FISCAL.
class TVIVoNFSeProviderSmarAPD : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderSmarAPD(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();
    static QString NameSpaceDoServico();

    // The password as the system checks it: Base64 of the SHA-1 of its
    // single-byte text, the letters a to z in capitals first.
    static QString HashSenha(const QString &senha);
    // cpfUsuario and hashSenha.
    static QString IdentificacaoUsuario(const QString &usuario, const QString &senha);
    // The reply's text before it is read: the SOAP body's content, its line
    // breaks normalised, an element the system quotes as "tag <name>"
    // written "tag [name]", the escaped message decoded once, no XML
    // declaration, no blanks between tags.
    static QString TratarRetorno(const QString &corpo);

    // The content of the RPS's nfd element under a bare nfd.
    QString PrepararRpsParaLote(const QString &xml) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    template <class F> void lerResposta(TNFSeWebserviceResponse &r, F &&ler);
};

} // namespace vx::nfse
