#pragma once

#include "core/util/QtForward.h"
#include "core/util/Setting.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::devices {

// The four codes of the counter scale's settings file, as the checkout
// scale's reading takes them: port 1 to 9, speed 0 (2400), 1 (4800) or 2
// (9600), data bits 0 (7) or 1 (8), parity 0 none, 1 odd, 2 even, 3 space.
struct ConfiguracaoDaBalanca
{
    int porta = 1;
    int velocidade = 2;
    int bits = 0;
    int paridade = 3;
    bool operator==(const ConfiguracaoDaBalanca &) const = default;
};

// "dll_balancas/Toledo.ini" of the program folder.
QString ArquivoDaBalanca(const QString &pastaDoPrograma);
// The first four lines, each trimmed: port and parity compared ignoring
// case, speed and data bits exactly; what no row knows gets the default
// code. vx::Error with fewer than four lines.
ConfiguracaoDaBalanca ConverterLinhasDaBalanca(const QStringList &linhas);
// The file read anew; vx::Error when it is missing or short.
ConfiguracaoDaBalanca LerConfiguracaoDaBalanca(const QString &pastaDoPrograma);

// Where COM1 to COM9 are on this computer: "COM1=/dev/ttyUSB0;COM3=/dev/ttyS2";
// a port not listed is /dev/ttyS of its number less one.
extern const Setting PortasDaBalanca;
QString DispositivoDaPorta(int porta);

// The grams text of the scale as kilograms: a whole number with the
// program's decimal comma, divided by 1000; not a number counts as 0.
double PesoEmQuilos(const QByteArray &texto);

// The scale's three calls: open with the four codes (1: open), read one
// weight into `peso` (1: a weight was read), close.
class IPortaDaBalanca
{
public:
    virtual ~IPortaDaBalanca();
    virtual int AbrePorta(int porta, int velocidade, int bits, int paridade) = 0;
    virtual int PegaPeso(int modo, QByteArray &peso, const QByteArray &reservado) = 0;
    virtual void FechaPorta() = 0;
};

// The common checkout-scale exchange over a serial port: ENQ asks, the
// scale answers STX, five digits of grams and ETX; anything else is no
// weight. One attempt waits at most `tempoDeLeitura` milliseconds.
class PortaSerialDaBalanca final : public IPortaDaBalanca
{
public:
    static constexpr char STX = 2, ETX = 3, ENQ = 5;
    static constexpr int TempoDeLeitura = 1500;

    explicit PortaSerialDaBalanca(int tempoDeLeitura = TempoDeLeitura);
    ~PortaSerialDaBalanca() override;

    int AbrePorta(int porta, int velocidade, int bits, int paridade) override;
    int PegaPeso(int modo, QByteArray &peso, const QByteArray &reservado) override;
    void FechaPorta() override;

private:
    std::unique_ptr<QIODevice> m_porta; // a line of the serial ports module
    int m_tempo;
};

} // namespace vx::devices
