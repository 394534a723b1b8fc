#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// EL, its own layout (1.00): each batch goes inside a session the system
// opens with the company's CNPJ and web-service password and names by an
// identifier ("hashIdentificador"); every message is the SOAP 1.1 body as it
// is. The replies carry summaries only: each note's NFS-e document is
// composed from its own RPS and one reply item.
class TVIVoNFSeProviderEL : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderEL(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The namespace of the layout's documents and the one of the service's
    // request elements (prefix "el").
    static QString NameSpaceDoLeiaute();
    static QString NameSpaceDoServico();

    // Opens a session, sends the batch inside it and closes it on every way
    // out. A session the system does not open (no identifier, or its own
    // messages) stops the send before the batch goes.
    void Emite(TNFSeEmiteResponse &r) override;
    // The identifier of the session of the send running now; empty between
    // sends, so no batch ever carries that of an earlier session.
    const QString &Hash() const { return m_hash; }

    // "<Rps>" + what the first Rps element holds + "</Rps>".
    QString PrepararRpsParaLote(const QString &xml) const override;
    // The NFS-e document of a note: groups of its RPS and the number and
    // ids of one reply item, under notasFiscais/Nfse.
    static QString GerarXmlNfse(const QString &rps, const QString &item);
    // A message text "code - description - correction" split into its parts.
    static TNFSeEventoCollectionItem MensagemDoTexto(const QString &texto);

    QString SituacaoLoteRpsToStr(TSituacaoLoteRps t) const override;
    TSituacaoLoteRps StrToSituacaoLoteRps(bool &ok, QStringView s) const override;
    static QString SituacaoLoteRpsToDescr(TSituacaoLoteRps t);
    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao t) const override;
    TnfseRegimeEspecialTributacao StrToRegimeEspecialTributacao(bool &ok, QStringView s) const override;
    QString SituacaoTributariaToStr(TnfseSituacaoTributaria t) const override;
    TnfseSituacaoTributaria StrToSituacaoTributaria(bool &ok, QStringView s) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    // One session step on the wire: its request, the reply's text after the
    // transport's treatment; raises on a transport failure.
    QString passoDaSessao(const QString &pedido, TNFSeWebserviceResponse &sessao);
    bool abrirSessao(TNFSeEmiteResponse &r);
    void fecharSessao(TNFSeEmiteResponse &r);
    QString cnpj();
    // The note's NFS-e composed from `item` and loaded into it, then saved.
    void anexar(TNotaFiscal &nota, const QString &item);
    // A note's summary fields of a reply into the response; its RPS number.
    static QString lerNota(TNFSeWebserviceResponse &r, const vx::dfe::TVIVoXmlNode &dados);
    // The composed note to the first note of that RPS number, when any.
    void anexarPorRps(const QString &rps, const vx::dfe::TVIVoXmlNode &dados);
    // The common start of a reply: the messages, Sucesso, the "return" node.
    template <class F> void lerResposta(TNFSeWebserviceResponse &r, F &&ler);

    QString m_hash;
};

} // namespace vx::nfse
