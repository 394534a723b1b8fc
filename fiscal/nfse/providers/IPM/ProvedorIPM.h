#pragma once

#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfse {

class TNFSeWClass;
class TIBSCBSNfse;

// IPM, own layout 1.00 and 1.01: the bare RPS document ("nfse") is the
// send, the queries and the cancellation are small documents of their own,
// all uploaded as the XML file of a multipart form. 1.00 carries the login
// and password as form fields; 1.01 sends the file alone with a Basic
// authorization header. A query string chosen per operation goes after the
// endpoint.
class TVIVoNFSeProviderIPM : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderIPM(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao(bool versao101);
    static void Registrar();

    virtual bool Versao101() const { return false; }

    // The query string of the request being prepared ("?eletron=1",
    // "?formato_saida=2" or empty); each preparation sets it.
    QString Parametro() const { return m_parametro; }
    // The endpoint with the query string, unless the endpoint already is
    // the REST form ("?pg=rest").
    static QString UrlComParametro(const QString &url, const QString &parametro);
    // The query string of an operation: sends and cancellations
    // "?eletron=1", queries "?formato_saida=2" ("?eletron=1" when the city
    // asks for it), none when the city says "nenhum".
    QString ParametroDe(bool consulta) const;

    // The reply as the system's transport hands it on: a JSON "retorno"
    // becomes a message, an HTML tail is cut, plain text becomes the code
    // "999".
    static QString AjustarRetorno(const QString &corpo);

    // Every IPM form needs the login: without user or password the Basic
    // header (or the form fields) would go empty, and the system refuses
    // with a message that names no credential. "X119" or "X120"; true when
    // both are set.
    static bool ExigirLogin(const TEmitenteConfNFSe &emitente, TNFSeWebserviceResponse &r);

    // The tax-reform values of an issued note ("IBSCBS": reduction, base
    // and rates, the totals), every element written by `w`'s field rule.
    static std::unique_ptr<vx::dfe::TVIVoXmlNode> GerarIBSCBSEmitido(TNFSeWClass &w, const TIBSCBSNfse &ibscbs);

    // The six returned values appended to the "nf" group of a note's own
    // document; empty when it has none.
    static QString IncluirDadosNFSe(const QString &xml, const QString &protocolo, const QString &link,
                                    const QString &numero, const QString &serie, const QDateTime &data);

    QString SimNaoToStr(TnfseSimNao t) const override;
    TnfseSimNao StrToSimNao(bool &ok, QStringView s) const override;
    QString SimNaoOpcToStr(TnfseSimNaoOpc t) const override;
    TnfseSimNaoOpc StrToSimNaoOpc(bool &ok, QStringView s) const override;
    QString CondicaoPagToStr(TnfseCondicaoPagamento t) const override;
    TnfseCondicaoPagamento StrToCondicaoPag(bool &ok, QStringView s) const override;
    QString PrepararRpsParaLote(const QString &xml) const override;

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void DefinirMetodoDaConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    enum class Leitura { Emitir, Lote, Rps, NFSe, Cancelar };
    void tratarRetorno(TNFSeWebserviceResponse &r, Leitura tipo, QString &codigoVerificacao);
    void lerBloco(const vx::dfe::TVIVoXmlNode &no, TNFSeWebserviceResponse &r, QString &codigo, bool comAlternativas);
    void atualizarNotaRetornada(const vx::dfe::TVIVoXmlNode &base, TNFSeWebserviceResponse &r);
    QString cidade() const;
    bool credenciais(TNFSeWebserviceResponse &r);

    QString m_parametro;
};

class TVIVoNFSeProviderIPM101 : public TVIVoNFSeProviderIPM
{
public:
    TVIVoNFSeProviderIPM101(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);
    static void Registrar();
    bool Versao101() const override { return true; }
};

} // namespace vx::nfse
