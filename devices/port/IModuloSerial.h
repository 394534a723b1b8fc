#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QtPlugin>

#include <memory>

// What the serial ports module (a plugin over Qt Serial Port, loaded the
// first time a serial line is opened or listed) answers: a line opened with
// plain settings, whose bytes then go through QIODevice as any other line's.
namespace vx::devices {

struct ConfiguracaoSerial
{
    enum class Paridade { Nenhuma, Impar, Par, Marca, Espaco };
    enum class Parada { Um, UmEMeio, Dois };
    enum class Fluxo { Nenhum, Hardware, Software };

    QString porta; // the device, /dev/ttyS0
    qint32 velocidade = 9600;
    int bits = 8; // 5 to 8
    Paridade paridade = Paridade::Nenhuma;
    Parada parada = Parada::Um;
    Fluxo fluxo = Fluxo::Nenhum;
    bool dtr = false; // Data Terminal Ready raised once open
};

struct LinhaSerial
{
    enum class Falha { Nenhuma, Abrir, Configurar };
    std::unique_ptr<QIODevice> dispositivo; // open for reading and writing; null on a failure
    Falha falha = Falha::Nenhuma;
    QString erro; // the system's reason
};

class IModuloSerial
{
public:
    virtual ~IModuloSerial() = default;

    virtual LinhaSerial abrir(const ConfiguracaoSerial &configuracao) = 0;
    // Drops what arrived unread (entrada) and what waits to be sent (saida);
    // `linha` is one this module opened.
    virtual void descartar(QIODevice &linha, bool entrada, bool saida) = 0;
    // The serial ports present, as device paths.
    virtual QStringList portas() = 0;
};

} // namespace vx::devices

#define VX_MODULO_SERIAL_IID "br.com.vendrix.ModuloSerial/1"
Q_DECLARE_INTERFACE(vx::devices::IModuloSerial, VX_MODULO_SERIAL_IID)
