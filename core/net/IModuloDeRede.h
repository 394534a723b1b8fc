#pragma once

#include <QIODevice>
#include <QString>
#include <QtPlugin>

#include <memory>

// What the network module (a plugin over Qt Network, loaded the first time a
// TCP connection is made or a port is tried) answers. Safe on any thread:
// each call makes its own socket, used on the thread that asked.
namespace vx {

struct LigacaoTcp
{
    // Connected, for reading and writing; deleting it disconnects, waiting a
    // moment for the peer. Null on a failure.
    std::unique_ptr<QIODevice> dispositivo;
    QString erro; // the system's reason
};

class IModuloDeRede
{
public:
    virtual ~IModuloDeRede() = default;

    // Whether a TCP connection to host:porta is accepted within `esperaMs`
    // (it is closed at once).
    virtual bool portaAberta(const QString &host, quint16 porta, int esperaMs) = 0;
    virtual LigacaoTcp conectar(const QString &host, quint16 porta, int esperaMs) = 0;
    // The first IPv4 address of this machine's name; empty when none.
    virtual QString enderecoIPv4Local() = 0;
};

} // namespace vx

#define VX_MODULO_DE_REDE_IID "br.com.vendrix.ModuloDeRede/1"
Q_DECLARE_INTERFACE(vx::IModuloDeRede, VX_MODULO_DE_REDE_IID)
