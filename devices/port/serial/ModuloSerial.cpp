/*
 * Opens serial lines through Qt SerialPort behind a plugin interface, so callers deal with the
 * interface's own types and a plain QIODevice. Opening maps the settings to Qt's values through
 * three small functions and gives back either the open line or the stage that failed with Qt's
 * error text. The plugin object keeps no state between calls, and an opened line leaves with the
 * result.
 */
#include "devices/port/IModuloSerial.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace vx::devices {

namespace {

QSerialPort::Parity paridade(ConfiguracaoSerial::Paridade p)
{
    switch (p) {
    case ConfiguracaoSerial::Paridade::Impar: return QSerialPort::OddParity;
    case ConfiguracaoSerial::Paridade::Par: return QSerialPort::EvenParity;
    case ConfiguracaoSerial::Paridade::Marca: return QSerialPort::MarkParity;
    case ConfiguracaoSerial::Paridade::Espaco: return QSerialPort::SpaceParity;
    case ConfiguracaoSerial::Paridade::Nenhuma: break;
    }
    // Nenhuma and a value outside the enum both end here; with no default in the switch, the
    // compiler can warn about an enumerator left out.
    return QSerialPort::NoParity;
}

QSerialPort::StopBits parada(ConfiguracaoSerial::Parada p)
{
    switch (p) {
    case ConfiguracaoSerial::Parada::Dois: return QSerialPort::TwoStop;
    case ConfiguracaoSerial::Parada::UmEMeio: return QSerialPort::OneAndHalfStop;
    case ConfiguracaoSerial::Parada::Um: break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl fluxo(ConfiguracaoSerial::Fluxo f)
{
    switch (f) {
    case ConfiguracaoSerial::Fluxo::Hardware: return QSerialPort::HardwareControl;
    case ConfiguracaoSerial::Fluxo::Software: return QSerialPort::SoftwareControl;
    case ConfiguracaoSerial::Fluxo::Nenhum: break;
    }
    return QSerialPort::NoFlowControl;
}

} // namespace

class ModuloSerial final : public QObject, public IModuloSerial
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VX_MODULO_SERIAL_IID)
    Q_INTERFACES(vx::devices::IModuloSerial)

public:
    LinhaSerial abrir(const ConfiguracaoSerial &c) override
    {
        auto porta = std::make_unique<QSerialPort>();
        porta->setPortName(c.porta);
        if (!porta->open(QIODevice::ReadWrite))
            return {nullptr, LinhaSerial::Falha::Abrir, porta->errorString()};
        // With the line already open, each setter acts on the device and can report a refusal. The
        // chain stops at the first one. Data bits are pulled into 5 to 8, so 9 becomes 8.
        const bool ok = porta->setBaudRate(c.velocidade) &&
                        porta->setDataBits(QSerialPort::DataBits(qBound(5, c.bits, 8))) &&
                        porta->setParity(paridade(c.paridade)) && porta->setStopBits(parada(c.parada)) &&
                        porta->setFlowControl(fluxo(c.fluxo));
        if (!ok)
            return {nullptr, LinhaSerial::Falha::Configurar, porta->errorString()};
        if (c.dtr)
            porta->setDataTerminalReady(true);
        return {std::move(porta), LinhaSerial::Falha::Nenhuma, {}};
    }

    void descartar(QIODevice &linha, bool entrada, bool saida) override
    {
        QSerialPort::Directions d;
        if (entrada)
            d |= QSerialPort::Input;
        if (saida)
            d |= QSerialPort::Output;
        // A device that is not a QSerialPort gives a null cast and is left alone.
        if (auto *porta = qobject_cast<QSerialPort *>(&linha))
            porta->clear(d);
    }

    QStringList portas() override
    {
        QStringList lista;
        // The system location is the full path, such as /dev/ttyUSB0, not the bare port name.
        for (const QSerialPortInfo &i : QSerialPortInfo::availablePorts())
            lista << i.systemLocation();
        return lista;
    }
};

} // namespace vx::devices

#include "ModuloSerial.moc"
