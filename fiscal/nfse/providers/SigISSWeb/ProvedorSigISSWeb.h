#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"

namespace vx::nfse {

// SigISSWeb: a REST system. The shop logs in (rest/login) for a bearer
// token, then sends one RPS at a time as the flat notafiscal document,
// fetches a note by its RPS and cancels one, each on its own path with the
// token as the Authorization header. A send without a token logs in first.
class TVIVoNFSeProviderSigISSWeb : public TProvedorProprioDoRpsComoEscrito
{
public:
    TVIVoNFSeProviderSigISSWeb(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The notafiscal field table: the writer and the reader run from it.
    static TabelaDeCampos TabelaDaNota();
    // A value as one path segment: every character that is not unreserved
    // percent-encoded, "/" and blanks included.
    static QString Segmento(const QString &valor);
    // The errors of a reply (erros/erro); a description is a success only
    // when it is "Operação concluída com sucesso" once trimmed.
    static void LerMensagens(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r);

    // The bearer token of the last login, for the header of the next calls.
    const QString &Token() const { return m_token; }

protected:
    std::unique_ptr<ITransporteNFSe> CriarTransporte() override;
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse &r) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse &r) override;

private:
    QString m_caminho;
    QByteArray m_metodo = QByteArrayLiteral("POST");
    QString m_mimeType;
    bool m_comToken = false;
    QString m_token;
    // The login of the shop, checked: the JSON object, or empty with the error.
    QString login(TNFSeWebserviceResponse &r) const;
    // Logs in on the wire for a send that has no token yet.
    void entrar(TNFSeWebserviceResponse &r);
    // The reply's root (the text wrapped as an error when it is no XML), its
    // errors read; null with the error when nothing can be read.
    const vx::dfe::TVIVoXmlNode *lerResposta(vx::dfe::TVIVoXmlDocument &doc, TNFSeWebserviceResponse &r);
    void lerNota(const vx::dfe::TVIVoXmlNode &raiz, TNFSeWebserviceResponse &r, QString &codigo);
};

} // namespace vx::nfse
