#pragma once

#include "tests/support/StandIn.h"

#include <QMutex>
#include <QStringList>

#include <memory>

namespace vx::test {

// A stand-in of São Paulo's own NFS-e system on 127.0.0.1 (TLS with the test
// CA, the client's certificate required): the SOAP 1.1 envelope whose
// operation element carries the request escaped in MensagemXML. It takes the
// unit send (EnvioRPSRequest) and the batch (EnvioLoteRPSRequest) of signed
// requests (xmlsec1 over the request's signature and each RPS present with
// its signature text), and answers each RPS with a note numbered from 1001
// and a verification code. The cancellation (CancelamentoNFeRequest, signed,
// with its cancellation signature text) cancels a note it issued, once; the
// note query (ConsultaNFeRequest, by the note's number or by its RPS)
// answers a note it issued, cancelled or not.
// Anything else, or a request that fails a check, gets the system's error
// reply and goes to Falhas().
class SaoPauloStandIn
{
public:
    explicit SaoPauloStandIn(quint16 porta = 0);
    ~SaoPauloStandIn();

    QString url() const; // https://127.0.0.1:<port>/ws/lotenfe.asmx
    quint16 porta() const;
    QStringList Falhas() const;
    QStringList Operacoes() const;
    // The number and verification code of each note issued, in order.
    QStringList Notas() const;
    // The numbers of the notes cancelled, in order.
    QStringList Canceladas() const;
    // The city-table section that points São Paulo (3550308) at this stand-in.
    QString SecaoDaCidade() const;
    // What happened to each request, as it came, for a person watching.
    std::function<void(const QString &)> AoRegistrar;

    static QString CodigoDeVerificacao(int numero);

private:
    StandInResponse responder(const StandInRequest &r);
    StandInResponse resposta(const QString &operacao, const QString &retorno) const;
    // A note issued: its number and code, the RPS it came from, its state.
    struct NotaEmitida
    {
        int numero = 0;
        QString codigo, prestador, serieRps, numeroRps;
        bool cancelada = false;
    };
    QString consulta(const QString &pedido, QString &falta);
    std::unique_ptr<StandInServer> m_server;
    mutable QMutex m_mutex;
    QList<NotaEmitida> m_emitidas;
    QStringList m_falhas, m_operacoes, m_notas, m_canceladas;
    int m_proxima = 1001;
};

} // namespace vx::test
