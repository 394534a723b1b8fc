#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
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
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r) override;
    void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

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
