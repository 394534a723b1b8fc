#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx::devices {

// What a port name stands for. The receipt and label printers and the
// scales name their port in the terminal settings; the kind follows from
// the name alone (see TVIVoDevice::setPorta).
enum class TVIVoDeviceType { dtNenhum, dtFile, dtSerial, dtParallel, dtTCP, dtRawSpool, dtHook, dtUSB, dtBlueTooth };
enum class TVIVoDeviceHardwareType { htUnknown, htPOSPrinter, htLabelPrinter, htFiscal };
enum class TVIVoSerialParity { pNone, pOdd, pEven, pMark, pSpace };
enum class TVIVoSerialStop { s1, s1eMeio, s2 };
enum class TVIVoSerialHandShake { hsNenhum, hsXON_XOFF, hsRTS_CTS, hsDTR_DSR };

// "dtSerial", "dtFile", … (the names the component's messages show).
QString NomeDoTipo(TVIVoDeviceType tipo);

// One printer or scale port: a device file (USB and parallel printers), a
// serial line through Qt SerialPort, "TCP:host:port" (9100 by default), a
// raw job to a CUPS queue ("RAW:queue", through `lp -d queue -o raw`), or a
// ".txt", ".log" or ".prn" file below the Vendrix home.
//
// Port names:
//   "COM1" … (settings of the Windows version)   /dev/ttyS0 …
//   "LPT1" …                                      /dev/lp0 …
//   /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*, /dev/pts/* (virtual lines)  serial
//   /dev/rfcomm*                                  Bluetooth serial
//   /dev/usb/lp*                                  USB printer (usblp driver)
//   /dev/lp*                                      parallel printer
//   "USB" or "USB:BRAND"                          the usblp device of a printer of that brand
//   "TCP:host[:port]", "RAW:queue", "*.txt|*.log|*.prn"
// Any other device path is refused: a port name never writes to a disk or
// another kind of device. A file name is taken below the home (a relative
// name, or a Windows drive path with the drive dropped); an absolute path
// elsewhere is refused.
//
// Blocking by design: the receipt printer runs its jobs on a worker thread
// (see TrabalhoDeImpressao.h), and every wait here has a time-out. An object
// is used by one thread at a time; the connection it opens belongs to the
// thread that activated it and is closed by Desativar.
class TVIVoDevice
{
public:
    TVIVoDevice();
    ~TVIVoDevice();
    TVIVoDevice(const TVIVoDevice &) = delete;
    TVIVoDevice &operator=(const TVIVoDevice &) = delete;

    QString Nome = QStringLiteral("VIVoDevice");

    QString Porta() const { return m_porta; }
    // Deactivates first when the name changes.
    void setPorta(const QString &porta);
    TVIVoDeviceType DeviceType() const { return m_tipo; }

    // Serial settings (also used for Bluetooth lines).
    int Baud = 9600;
    int Data = 8;
    TVIVoSerialParity Parity = TVIVoSerialParity::pNone;
    TVIVoSerialStop Stop = TVIVoSerialStop::s1;
    TVIVoSerialHandShake HandShake = TVIVoSerialHandShake::hsNenhum;

    int TimeOutMilissegundos = 1000;
    // Pacing for slow printers: bytes per write (0: all at once) and the
    // pause in milliseconds between writes.
    int SendBytesCount = 0;
    int SendBytesInterval = 0;
    // What the owner expects to find on a USB port.
    TVIVoDeviceHardwareType HardwareType = TVIVoDeviceHardwareType::htUnknown;

    bool Ativo() const { return m_ativo; }
    void Ativar();
    void Desativar();

    // Sends every byte (paced as above); raises vx::Error when the port
    // fails or does not take the bytes within the time-out.
    void EnviaString(const QByteArray &bytes);
    // Reads until `numBytes` bytes arrived (0: whatever arrives within the
    // time-out), or, with a terminator, until it arrived (included in the
    // answer). Time-out 0 means TimeOutMilissegundos. A port that cannot be
    // read answers nothing.
    QByteArray LeString(int timeOutMs = 0, int numBytes = 0, const QByteArray &terminador = {});
    // Discards what the printer sent and nobody read.
    void Limpar();

    bool IsSerialPort() const;
    bool IsTCPPort() const { return m_tipo == TVIVoDeviceType::dtTCP; }
    bool IsDeviceFile() const;
    // Whether a reply can be read from this kind of port at all.
    bool PodeLer() const;
    // The serial parameters for the log, as "9600,8,N,1,Nenhum".
    QString DeviceToString() const;
    // The path opened for a device file or a text file (empty for others).
    QString Caminho() const;

    // For a USB printer: the kind of device attached and the receipt-printer
    // model its IEEE 1284 id suggests (0 when none), from what the usblp
    // driver shows in sysfs. Other ports answer htUnknown and 0.
    void DetectarTipoEProtocoloDispositivoUSB(TVIVoDeviceHardwareType &tipo, int &modelo) const;

    // Replaceable transport, for makers' libraries and tests. When set they
    // are called instead of the port's own open, close, write and read.
    std::function<void()> HookAtivar;
    std::function<void()> HookDesativar;
    std::function<void(const QByteArray &)> HookEnviaString;
    std::function<QByteArray(int numBytes, int timeOutMs)> HookLeString;

    // Port lists for the settings screens.
    static QStringList AcharPortasSeriais();
    static QStringList AcharPortasUSB();
    static QStringList AcharPortasBlueTooth();
    // The CUPS queues, as "RAW:queue" (empty when CUPS is not installed).
    static QStringList AcharPortasRAW();

    // Where the kernel shows devices; tests point it at a folder of their own.
    static void DefinirRaizDoSistema(const QString &raiz);
    static QString RaizDoSistema();

    class Backend;

private:
    void abrir();
    QString m_porta;
    TVIVoDeviceType m_tipo = TVIVoDeviceType::dtNenhum;
    bool m_ativo = false;
    std::unique_ptr<Backend> m_backend;
};

// The file a ".txt", ".log" or ".prn" port name stands for, below the
// Vendrix home; vx::Error when it would lie elsewhere.
QString ArquivoDeImpressao(const QString &nome);

// Reading of an IEEE 1284 device id ("MFG:EPSON;CMD:ESC/POS;MDL:TM-T20;"):
// the value of a field (by its long or short name), and what a printer with
// that id is: its kind and the receipt-printer model number it suggests.
QString CampoIEEE1284(const QByteArray &id, const QStringList &nomes);
void ClassificarIEEE1284(const QByteArray &id, TVIVoDeviceHardwareType &tipo, int &modelo);

} // namespace vx::devices
