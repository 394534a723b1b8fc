#pragma once

#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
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
    VX_NFSE_DOCUMENTO_PROPRIO
    VX_NFSE_MENSAGEM_EMITIR
    VX_NFSE_CONSULTAR_LOTE
    VX_NFSE_CONSULTAR_LINK
    VX_NFSE_CANCELAR
    VX_NFSE_MENSAGENS_DE_ERRO

private:
    template <class F> void lerResposta(TNFSeWebserviceResponse &r, F &&ler);
};

} // namespace vx::nfse
