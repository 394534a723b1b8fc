#pragma once

// A stand-in of a city's SOAP service on 127.0.0.1 that checks each request
// as it comes: what is wrong goes to `falhas`, the operation and the message
// of each request are kept in order, and the reply of an operation is the
// one `respostas` holds, inside the envelope the city's test builds.
#include "tests/support/StandIn.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace vx::test {

struct ServicoQueConfere
{
    StandInServer server{StandInServer::Options{}};
    QMutex mutex;
    QHash<QString, QString> respostas;
    QStringList falhas, operacoes, mensagens;

    // `envelope` checks a request and gives the whole reply envelope, under
    // the lock; it may read what the derived service holds, since no request
    // comes before the service is whole.
    explicit ServicoQueConfere(std::function<QByteArray(const StandInRequest &)> envelope)
    {
        server.setHandler([this, envelope = std::move(envelope)](const StandInRequest &r) {
            QMutexLocker l(&mutex);
            StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            s.body = envelope(r);
            return s;
        });
    }

    // The operation and the message of a body by `forma` (their capture
    // groups `nome` and `mensagem`), both kept; a body out of the form is a
    // failure.
    QRegularExpressionMatch lerOperacao(const QRegularExpression &forma, const QString &corpo, int nome = 1,
                                        int mensagem = 2)
    {
        const QRegularExpressionMatch m = forma.match(corpo);
        if (!m.hasMatch())
            falhas << QStringLiteral("corpo: ") + corpo;
        operacoes << m.captured(nome);
        mensagens << m.captured(mensagem);
        return m;
    }
};

} // namespace vx::test
