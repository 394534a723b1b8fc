#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/GruposDeSobrescritas.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// ISSDSF: a flat RPS whose first child is the SHA-1 of eleven fixed-width
// pieces of the note, batches totalled under a Cabecalho, every message in
// the CDATA of mensagemXml inside one "lot" operation element, the reply
// escaped inside the operation's return. The batch, the RPS query, the
// period query and the cancellation are signed with XML-DSig.
class TVIVoNFSeProviderISSDSF : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderISSDSF(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The RPS field table: the writer and the reader of the RPS run from it.
    // `codigoServico` adds CodigoServico (layout 1.01).
    static TabelaDeCampos TabelaDoRps(bool codigoServico);
    // The items, and the deductions, a note of the layout holds.
    static constexpr int MaximoDaLista = 10;
    // The layout's own code tables; the reader takes every text the writer
    // gives, so each value reads back as itself.
    static const TabelaDeCodigos &TabelaTipoDeducao();
    static const TabelaDeCodigos &TabelaTributavel();
    static const TabelaDeCodigos &TabelaTributacao();
    static const TabelaDeCodigos &TabelaDeducaoPor();

    // The 94 characters the RPS's Assinatura digests, and that digest:
    // lower-case hex SHA-1 of the Windows-1252 text.
    static QString TextoDaAssinaturaRps(const TNFSe &nota);
    static QString AssinaturaRps(const TNFSe &nota);
    // The text of the note's own digest, which the certificate's key signs.
    virtual QString TextoDaAssinaturaNota(const TNFSe &nota) const;

    // The reply's document: the escaped content of the operation's return
    // element read once, without its XML declaration; the body's content
    // when there is no return element.
    static QString DocumentoDaResposta(const QString &corpo, const QString &retorno);

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    VX_NFSE_DOCUMENTO_PROPRIO

    VX_NFSE_PREPARAR_EMITIR
    VX_NFSE_CONSULTAR_LOTE
    VX_NFSE_CONSULTAR_RPS
    VX_NFSE_CONSULTAR_NUMERO
    VX_NFSE_CANCELAR
    void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r) override;
    void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r) override;
    VX_NFSE_MENSAGENS_DE_ERRO

    // What the members of the layout change.
    // The batch's "transacao": the first note's flag here.
    virtual bool TransacaoDoLote() const;
    // The message inside mensagemXml: a CDATA section here.
    virtual QString MensagemNoEnvelope(const QString &mensagem) const;
    // The root's attributes of every message (namespaces and schema location).
    QString AtributosDaRaiz(const QString &schema) const;
    // "<Cabecalho>" with the city and the sender.
    QString CabecalhoSimples(bool transacao) const;

private:
    // The node named `nome`: the root itself or its child; null without one.
    static const vx::dfe::TVIVoXmlNode *no(const vx::dfe::TVIVoXmlNode &raiz, const QString &nome);
    // Reads the reply, "X201" when empty, "X999" on any failure.
    void lerResposta(TNFSeWebserviceResponse &r,
                     const std::function<void(const vx::dfe::TVIVoXmlNode &raiz)> &ler);
    // The same for the reply's element `retorno` (the root or its child; a
    // failure without it), its errors read before `ler` sees it.
    void lerRetorno(TNFSeWebserviceResponse &r, const QString &retorno,
                    const std::function<void(const vx::dfe::TVIVoXmlNode *n)> &ler);
    void lerNotas(TNFSeWebserviceResponse &r, const vx::dfe::TVIVoXmlNode &no, const QString &lista, bool rpsPrimeiro,
                  bool comAlternativas);
};

} // namespace vx::nfse
