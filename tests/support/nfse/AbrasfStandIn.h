#pragma once

#include "tests/support/StandIn.h"
#include "tests/support/nfse/CasosDeResposta.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::test {

// A city system of the ABRASF 2.0x family on 127.0.0.1 over HTTPS with a
// client certificate of the test CA required, in one of the envelope
// families cities use: SOAP 1.1 (action in SOAPAction), SOAP 1.2 (action in
// the content type), the plain message posted as it is, and the
// Windows-1252 families without an action: the bare message (REST), the JSON
// wrapper with the credentials, and the multipart form (with or without the
// login fields). Every request is
// checked as the city would: method, path, content type, action, the
// envelope, the data message against the published schema (xmllint) and its
// signature (xmlsec1, the signer's certificate chained to the test CA). A
// request that fails a check gets a SOAP fault naming it, and the check goes
// to Falhas(). The answer of a request that passes comes from the case
// folders under respostas/abrasf (the message, wrapped in the family's
// envelope, or a fault, a raw page, nothing, late or dropped).
class AbrasfStandIn
{
public:
    using Caso = CasoDeResposta;

    enum class Envelope { Soap11, Soap12, Simples, Rest, Json, Multipart };

    explicit AbrasfStandIn(Envelope envelope = Envelope::Soap11);
    ~AbrasfStandIn();

    QString url() const; // https://127.0.0.1:<port>/nfse
    void setCaso(Caso caso);
    // The credentials the JSON and multipart families must carry; a multipart
    // form without login fields is taken when none are set.
    void setCredenciais(const QString &usuario, const QString &senha);
    int Pedidos() const;
    QStringList Falhas() const;
    // The data messages received, as they came.
    QStringList Mensagens() const;
    // The operations of the requests that passed every check, in order.
    QStringList Operacoes() const;
    // The situations the situation query answers, one per query; the last
    // one repeats. Empty: "4" (processed).
    void setSituacoes(const QStringList &situacoes);
    // The number the city gives the notes it issues (empty: 1001, 1002, ...).
    void setNumeroDaNota(const QString &numero);
    // A city still working on what it took: the unit and synchronous sends
    // answer with the protocol "PROT-<RPS number>" and no note (the RPS are
    // kept, so a query by RPS finds the note afterwards).
    void setEmProcessamento(bool emProcessamento);
    StandInServer &server() { return *m_server; }
    static QString NomeDoCaso(Caso caso) { return vx::test::NomeDoCaso(caso); }

private:
    StandInResponse responder(const StandInRequest &r);
    std::unique_ptr<StandInServer> m_server;
    StandInResponse responderFalha(const QString &motivo, bool comCodigo = true) const;
    StandInResponse responderMensagem(int status, const QByteArray &operacao, const QByteArray &mensagem) const;
    QString lerSemAcao(const StandInRequest &r, QString &motivo) const;
    CasosDeResposta m_casos;
    Envelope m_envelope;
    QString m_usuario, m_senha;
    mutable QMutex m_mutex;
    Caso m_caso = Caso::Sucesso;
    int m_pedidos = 0;
    QStringList m_falhas, m_mensagens, m_operacoes, m_situacoes;
    QString m_numeroDaNota;
    int m_situacoesDadas = 0;
    bool m_emProcessamento = false;
    // The RPS (number, series) of the last batch or unit send, which the
    // city turns into notes 1001, 1002, ...
    QList<QPair<QString, QString>> m_rpsRecebidos;
};

// xmllint over a message against a schema file; empty when valid, else its report.
QString ValidarComXmllint(const QByteArray &xml, const QString &schema);
// xmlsec1 over a signed document (each Id attribute of the given elements
// registered), trusting the test CA; empty when the signature verifies.
QString VerificarComXmlsec1(const QByteArray &xml, const QStringList &elementosComId,
                            const QString &atributoId = QStringLiteral("Id"));
// xmlsec1 over the n-th Signature of a document (from 1, in document order),
// trusting the test CA; empty when that signature verifies.
QString VerificarAssinaturaNumero(const QByteArray &xml, int n);

} // namespace vx::test
