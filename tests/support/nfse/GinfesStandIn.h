#pragma once

#include "tests/support/StandIn.h"

#include <QMutex>
#include <QStringList>

#include <memory>

namespace vx::test {

// The Ginfes city system on 127.0.0.1 over HTTPS with a client certificate:
// SOAP 1.1 with an empty action, the operation element in the environment's
// service namespace, the fixed "_v03" header escaped in "arg0" and the
// message escaped in "arg1". It checks the header, the message's namespace
// for the operation and every signature (xmlsec1, the test CA); a request
// that fails a check gets a SOAP fault and the check goes to Falhas(). Its
// replies carry the message escaped in "return", with the "ns3" prefixes the
// system writes.
class GinfesStandIn
{
public:
    explicit GinfesStandIn(QString nameSpaceServico);
    ~GinfesStandIn();

    QString url() const;
    QStringList Falhas() const;
    QStringList Operacoes() const;
    QStringList Mensagens() const;
    int Pedidos() const;

private:
    StandInResponse responder(const StandInRequest &r);
    StandInResponse falha(const QString &motivo);
    std::unique_ptr<StandInServer> m_server;
    QString m_nsServico;
    mutable QMutex m_mutex;
    QStringList m_falhas, m_operacoes, m_mensagens;
    QList<QPair<QString, QString>> m_rps;
    int m_pedidos = 0;
};

} // namespace vx::test
