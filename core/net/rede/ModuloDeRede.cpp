/*
 * The plugin behind IModuloDeRede, built on Qt's blocking socket calls: each method holds its
 * caller's thread until it has an answer or the wait runs out.
 */
#include "core/net/IModuloDeRede.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

namespace vx {

namespace {

// A connection that, deleted, says goodbye to its peer before it goes.
class LinhaTcp final : public QTcpSocket
{
public:
    ~LinhaTcp() override
    {
        if (state() == QAbstractSocket::ConnectedState) {
            disconnectFromHost();
            // disconnectFromHost lets pending data go out first, so the close may still be under
            // way; the wait gives it up to 2000 ms. A socket already unconnected has nothing to
            // wait for.
            if (state() != QAbstractSocket::UnconnectedState)
                waitForDisconnected(2000);
        }
    }
};

} // namespace

class ModuloDeRede final : public QObject, public IModuloDeRede
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VX_MODULO_DE_REDE_IID)
    Q_INTERFACES(vx::IModuloDeRede)

public:
    bool portaAberta(const QString &host, quint16 porta, int esperaMs) override
    {
        QTcpSocket socket;
        socket.connectToHost(host, porta);
        const bool ok = socket.waitForConnected(esperaMs);
        // The test has nothing to send, so the connection is dropped at once without a closing
        // wait.
        socket.abort();
        return ok;
    }

    LigacaoTcp conectar(const QString &host, quint16 porta, int esperaMs) override
    {
        auto socket = std::make_unique<LinhaTcp>();
        socket->connectToHost(host, porta);
        // The caller gets either a connected socket that it owns or a null one with the reason,
        // read while the socket still exists.
        if (!socket->waitForConnected(esperaMs))
            return {nullptr, socket->errorString()};
        return {std::move(socket), {}};
    }

    QString enderecoIPv4Local() override
    {
        // The first IPv4 address in the resolver's order wins, which can be a loopback one; with
        // none the result is empty.
        for (const QHostAddress &a : QHostInfo::fromName(QHostInfo::localHostName()).addresses())
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                return a.toString();
        return {};
    }
};

} // namespace vx

#include "ModuloDeRede.moc"
