#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

#include <QDateTime>

namespace vx::nfse {

// SoftPlan: a REST system. The shop gets an OAuth 2.0 token (password grant:
// the client's identifier and secret in a Basic header, the user and password
// in the query string, as the city demands), then posts each signed note
// (xmlProcessamentoNfpse, or its substitute form) and the signed cancellation
// with the token as a Bearer header, and queries by GET (JSON and XML
// replies). The token is kept with its expiry: an operation without a valid
// one gets it first, and a 401 renews it once. Every operation sets its own
// path, method and content type; the cancellation signs its own message, so
// a substitution never leaves it unsigned.
class TVIVoNFSeProviderSoftPlan : public TProvedorProprioDaLinha
{
public:
    TVIVoNFSeProviderSoftPlan(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The field tables of the two documents and of the note the city
    // returns ("xmlNfpse"), the writer and the reader running from them.
    // `aedf` is the taxpayer's authorisation number (numeroAEDF).
    static TabelaDeCampos TabelaDaNota(const QString &aedf = {});
    static TabelaDeCampos TabelaDaSubstituta(const QString &aedf = {});
    static TabelaDeCampos TabelaDaNotaDevolvida(const QString &quebraDeLinha);

    // The token request's form body (the password grant with the
    // credentials encoded as form values), or with each one masked (for what
    // may be saved or shown). The credentials travel in the body, never in
    // the address, which servers and proxies keep in their logs.
    QString CorpoDoToken(bool mascarado) const;
    static QString CaminhoDoToken();
    const QString &Token() const { return m_token; }
    const QDateTime &ExpiracaoDoToken() const { return m_expira; }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;

    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse &r) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse &r) override;
    void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;
    void ProcessarMensagemErros(const vx::dfe::TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r, const QString &lista,
                                const QString &mensagem) override;

private:
    struct Operacao
    {
        QString caminho;
        QByteArray metodo = QByteArrayLiteral("POST");
        QString mimeType;
        bool token = false;
    };
    void definir(const QString &caminho, const QByteArray &metodo, const QString &mimeType, bool token = false);
    // The credentials the token request needs, checked ("X119", "X120",
    // "X124").
    bool conferirCredenciais(TNFSeWebserviceResponse &r);
    // The token in force, asked for first when there is none or it expired
    // (or `renovar`); raises with the reason when none can be had.
    QString tokenValido(bool renovar);
    void guardarToken(const QString &token, int segundos);
    // The token reply into the response: the token, or the reason why not.
    void lerToken(TNFSeGerarTokenResponse &r);
    // The signed document of each note, saved; false with the error.
    bool escreverNotas(TNFSeWebserviceResponse &r, bool substituta);
    // The XML reply of a send or cancellation: the city's message as an
    // error, else the note attached by its RPS number; JSON as an error.
    void tratarNota(TNFSeWebserviceResponse &r, const QString &numeroNoRetorno);
    bool assinarMensagens() const;

    Operacao m_operacao;
    QString m_token;
    QDateTime m_expira;
};

} // namespace vx::nfse
