// The port layer and the component over real transports: a TCP stand-in,
// a pseudo-terminal playing a serial printer, text files in the home, the
// kernel's view of USB printers, and a raw CUPS queue.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"

#include "core/util/Currency.h"
#include "devices/port/TVIVoDevice.h"
#include "devices/port/TrabalhoDeImpressao.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

// ---------------------------------------------------------------- names

struct CasoDePorta
{
    // Becomes the last part of the test's name through the lambda at the end of the list, so it
    // must be unique and hold letters, digits and underscores only.
    const char *nome;
    QString porta;
    TVIVoDeviceType tipo;
    QString caminho; // relative to the home when it starts without "/"
};

class NomeDaPorta : public ::testing::TestWithParam<CasoDePorta>
{
};

TEST_P(NomeDaPorta, TellsKindAndPath)
{
    ScopedHome home;
    const CasoDePorta &c = GetParam();
    TVIVoDevice d;
    d.setPorta(c.porta);
    EXPECT_EQ(d.DeviceType(), c.tipo);
    // Three forms of expectation: an empty path stays empty (the port has no file, or the file was
    // refused), an absolute one is compared as it stands, and a relative one is joined to the
    // home, so "cupom.TXT" is expected as the home's path plus "/cupom.TXT".
    const QString esperado = c.caminho.isEmpty() || c.caminho.startsWith(u'/') ? c.caminho : home.path() + u'/' + c.caminho;
    EXPECT_EQ(d.Caminho(), esperado);
}

// COM and LPT numbers count from 1 and device files from 0, so "com3" gives /dev/ttyS2, in either
// letter case. The two kinds of refusal differ: a file outside the home keeps dtFile and loses its
// path, while an unsuitable device keeps its path and gets dtNenhum.
INSTANTIATE_TEST_SUITE_P(
    Portas, NomeDaPorta,
    ::testing::Values(
        CasoDePorta{"com1_of_old_settings", QStringLiteral("COM1"), TVIVoDeviceType::dtSerial, QStringLiteral("/dev/ttyS0")},
        CasoDePorta{"com3", QStringLiteral("com3"), TVIVoDeviceType::dtSerial, QStringLiteral("/dev/ttyS2")},
        CasoDePorta{"lpt1", QStringLiteral("LPT1"), TVIVoDeviceType::dtParallel, QStringLiteral("/dev/lp0")},
        CasoDePorta{"usb_device_file", QStringLiteral("/dev/usb/lp0"), TVIVoDeviceType::dtUSB, QStringLiteral("/dev/usb/lp0")},
        CasoDePorta{"usb_serial", QStringLiteral("/dev/ttyUSB0"), TVIVoDeviceType::dtSerial, QStringLiteral("/dev/ttyUSB0")},
        CasoDePorta{"acm", QStringLiteral("/dev/ttyACM1"), TVIVoDeviceType::dtSerial, QStringLiteral("/dev/ttyACM1")},
        CasoDePorta{"bluetooth", QStringLiteral("/dev/rfcomm0"), TVIVoDeviceType::dtBlueTooth, QStringLiteral("/dev/rfcomm0")},
        CasoDePorta{"tcp", QStringLiteral("TCP:192.0.2.10:9100"), TVIVoDeviceType::dtTCP, QString()},
        CasoDePorta{"raw_queue", QStringLiteral("RAW:caixa1"), TVIVoDeviceType::dtRawSpool, QString()},
        CasoDePorta{"text_file_in_home", QStringLiteral("cupom.TXT"), TVIVoDeviceType::dtFile, QStringLiteral("cupom.TXT")},
        CasoDePorta{"windows_path_lands_in_home", QStringLiteral("C:\\Vendrix\\saida.prn"), TVIVoDeviceType::dtFile,
                    QStringLiteral("Vendrix/saida.prn")},
        CasoDePorta{"file_outside_home_refused", QStringLiteral("/etc/cron.d/x.txt"), TVIVoDeviceType::dtFile, QString()},
        CasoDePorta{"escape_from_home_refused", QStringLiteral("../../x.log"), TVIVoDeviceType::dtFile, QString()},
        CasoDePorta{"disk_device_refused", QStringLiteral("/dev/sda"), TVIVoDeviceType::dtNenhum, QStringLiteral("/dev/sda")}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(Porta, RefusedNamesSayWhy)
{
    ScopedHome home;
    struct Caso
    {
        QString porta;
        // Only the start of the message is compared, so its tail may change without breaking the
        // case.
        QString inicio;
    } casos[] = {{QStringLiteral("/dev/sda"), QStringLiteral("A porta \"/dev/sda\" não é uma impressora")},
                 {QStringLiteral("/etc/cron.d/x.txt"), QStringLiteral("O arquivo de impressão \"/etc/cron.d/x.txt\" fica fora")},
                 {QStringLiteral("RAW:-o"), QStringLiteral("Fila de impressão inválida")},
                 {QStringLiteral("TCP:"), QStringLiteral("Porta TCP inválida")},
                 {QStringLiteral("TCP:host:70000"), QStringLiteral("Porta TCP inválida")},
                 {QStringLiteral("Impressora"), QStringLiteral("Porta não reconhecida")},
                 {QString(), QStringLiteral("Porta não informada")}};
    for (const Caso &c : casos) {
        TVIVoDevice d;
        d.setPorta(c.porta);
        try {
            // setPorta stands outside the try: a bad name has to be accepted there and refused
            // only on opening. ADD_FAILURE, unlike FAIL, lets the remaining names run.
            d.Ativar();
            ADD_FAILURE() << c.porta.toStdString() << " opened";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(c.inicio)) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/etc/cron.d/x.txt")));
}

// The port is never activated by hand: EnviaString has to open the file, and also create the
// folder "Impressoes", which nothing here makes. Closing between the two writes proves that a
// second opening appends; truncating would leave just "dois".
TEST(Porta, TextFilesAppendBelowTheHome)
{
    ScopedHome home;
    TVIVoDevice d;
    d.setPorta(QStringLiteral("Impressoes/caixa.log"));
    d.EnviaString("um ");
    d.Desativar();
    d.EnviaString("dois");
    d.Desativar();
    QFile f(home.path() + QStringLiteral("/Impressoes/caixa.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("um dois"));
}

TEST(Porta, PacingSplitsTheWrites)
{
    TVIVoDevice d;
    d.setPorta(QStringLiteral("/dev/ttyS0"));
    QList<QByteArray> partes;
    // With both hooks set the real /dev/ttyS0 is not needed, and the send hook sees each block
    // separately: ten bytes in blocks of 4 arrive as 4, 4 and 2.
    d.HookAtivar = [] {};
    d.HookEnviaString = [&](const QByteArray &b) { partes << b; };
    d.SendBytesCount = 4;
    d.SendBytesInterval = 1;
    d.EnviaString("0123456789");
    EXPECT_EQ(partes, (QList<QByteArray>{"0123", "4567", "89"}));
    // No line setting was touched in this test, so the text shows the defaults.
    EXPECT_EQ(d.DeviceToString(), QStringLiteral("9600,8,N,1,Nenhum"));
}

// ---------------------------------------------------------------- USB through sysfs

struct CasoIeee1284
{
    const char *nome;
    QByteArray id;
    TVIVoDeviceHardwareType tipo;
    int modelo;
};

class Ieee1284 : public ::testing::TestWithParam<CasoIeee1284>
{
};

TEST_P(Ieee1284, ClassifiesTheDevice)
{
    TVIVoDeviceHardwareType tipo;
    // Starts at a value that no case expects, so a classifier that left the model unset would fail
    // even where 0 is right.
    int modelo = -1;
    ClassificarIEEE1284(GetParam().id, tipo, modelo);
    EXPECT_EQ(tipo, GetParam().tipo);
    EXPECT_EQ(modelo, GetParam().modelo);
}

// The cases cover the short keys (MFG, CMD, MDL) and the long ones (MANUFACTURER, COMMAND SET,
// MODEL). An unknown maker that speaks ESC/POS gets model 1, the same as Epson; label and office
// printers get 0.
INSTANTIATE_TEST_SUITE_P(
    Ids, Ieee1284,
    ::testing::Values(
        CasoIeee1284{"epson", "MFG:EPSON;CMD:ESC/POS;MDL:TM-T20;CLS:PRINTER;", TVIVoDeviceHardwareType::htPOSPrinter, 1},
        CasoIeee1284{"bematech", "MANUFACTURER:BEMATECH;COMMAND SET:ESC/POS;MODEL:MP-4200 TH;",
                     TVIVoDeviceHardwareType::htPOSPrinter, 2},
        CasoIeee1284{"elgin_vox", "MFG:ELGIN;CMD:ESC/POS;MDL:VOX;", TVIVoDeviceHardwareType::htPOSPrinter, 4},
        CasoIeee1284{"unknown_maker", "MFG:ACME;CMD:ESCPOS;", TVIVoDeviceHardwareType::htPOSPrinter, 1},
        CasoIeee1284{"label_printer", "MFG:Zebra;CMD:ZPL;MDL:GC420t;", TVIVoDeviceHardwareType::htLabelPrinter, 0},
        CasoIeee1284{"argox", "MFG:Argox;CMD:PPLA,PPLB;", TVIVoDeviceHardwareType::htLabelPrinter, 0},
        CasoIeee1284{"office_printer", "MFG:HP;CMD:PJL,PCL,POSTSCRIPT;", TVIVoDeviceHardwareType::htUnknown, 0}),
    [](const auto &info) { return std::string(info.param.nome); });

// Builds a small system tree in a temporary folder and points the device class at it, so USB
// discovery runs without hardware. Each test has its own fixture object and therefore starts with
// no printers.
class UsbFalso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TVIVoDevice::DefinirRaizDoSistema(m_raiz.path());
        QDir().mkpath(m_raiz.path() + QStringLiteral("/dev/usb"));
    }
    // The root is static and outlives the test; left in place, later tests would search a folder
    // that has already been removed.
    void TearDown() override { TVIVoDevice::DefinirRaizDoSistema(QString()); }
    // Plugs in a pretend printer: an empty plain file stands for the device and collects what is
    // written to it, and its id goes where the kernel shows it for that name. The ASSERTs leave
    // only this helper, so the calling test goes on after a failure here.
    void impressora(const QString &nome, const QByteArray &id)
    {
        QFile dev(m_raiz.path() + QStringLiteral("/dev/usb/") + nome);
        ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
        const QString pasta = m_raiz.path() + QStringLiteral("/sys/class/usbmisc/%1/device").arg(nome);
        QDir().mkpath(pasta);
        QFile f(pasta + QStringLiteral("/ieee1284_id"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The line break after the id must not disturb the reading of its last field.
        f.write(id + '\n');
    }
    // A file that can't be opened also reads as empty, so an empty result alone doesn't prove that
    // the printer exists.
    QByteArray conteudo(const QString &nome)
    {
        QFile f(m_raiz.path() + QStringLiteral("/dev/usb/") + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_raiz;
};

TEST_F(UsbFalso, BrandPortUsesThatBrandsDevice)
{
    // The label printer takes the first name on purpose: picking the first device found, instead
    // of matching the brand, would send the receipt to lp0.
    impressora(QStringLiteral("lp0"), "MFG:Zebra;CMD:ZPL;");
    impressora(QStringLiteral("lp1"), "MFG:EPSON;CMD:ESC/POS;MDL:TM-T20;");
    EXPECT_EQ(TVIVoDevice::AcharPortasUSB().size(), 2);
    TVIVoPosPrinter p;
    p.setPorta(QStringLiteral("USB:EPSON"));
    EXPECT_EQ(p.Device().Caminho(), m_raiz.path() + QStringLiteral("/dev/usb/lp1"));
    p.Ativar();
    EXPECT_EQ(p.Modelo(), M::ppEscPosEpson); // suggested by the device id
    p.Imprimir(QStringLiteral("<n>oi"));
    p.Desativar();
    // Initialisation comes first (1B 32, then 1B 74 02 for the code page), then 1B 21 08 for bold
    // and the text. The tag <n> is never closed in the input, so no 1B 21 00 follows.
    EXPECT_EQ(mostrar(conteudo(QStringLiteral("lp1"))), mostrar(hex("1B 32 1B 74 02 1B 21 08") + "oi"));
    EXPECT_TRUE(conteudo(QStringLiteral("lp0")).isEmpty());
}

TEST_F(UsbFalso, LabelPrinterIsNotAReceiptPrinter)
{
    impressora(QStringLiteral("lp0"), "MFG:Zebra;CMD:ZPL;");
    TVIVoPosPrinter p;
    // The kind is read from the kernel's view of the device before it is opened.
    p.setPorta(QStringLiteral("/dev/usb/lp0"));
    try {
        p.Ativar();
        FAIL() << "a label printer was taken for a receipt printer";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Porta: /dev/usb/lp0 não está conectada a uma Impressora"));
    }
}

TEST_F(UsbFalso, UnknownBrandAndMissingDevice)
{
    // No printer is plugged in here. That keeps two refusals apart: a brand that isn't supported
    // at all, and a supported brand with no device present. The second half reuses the same
    // object, so a failed opening must not block a new port name.
    TVIVoDevice d;
    d.setPorta(QStringLiteral("USB:ACME"));
    try {
        d.Ativar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Marca ACME, não tem suporte em modo USB"));
    }
    d.setPorta(QStringLiteral("USB:ELGIN"));
    try {
        d.Ativar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nenhuma impressora USB da marca ELGIN encontrada"));
    }
}

// ---------------------------------------------------------------- TCP

TEST(PortaTcp, StandInReceivesTheJobByteForByte)
{
    PrinterStandIn servidor;
    const QString porta = QStringLiteral("TCP:127.0.0.1:%1").arg(servidor.porta());
    const QString recibo = QStringLiteral("</zera><ce><n>LOJA</n></ce>\nCafé  R$ 4,50\n<qrcode>http://x</qrcode></corte_total>");

    ImpressoraGravada gravada(M::ppEscPosEpson, porta);
    gravada.p.Ativar();
    gravada.p.Imprimir(recibo);

    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(porta);
    ExecutarImpressao([&] {
        p.Ativar();
        p.Imprimir(recibo);
        p.CortarPapel(true);
        p.Desativar();
    });
    // The 3 extra bytes are the cut, 1D 56 01, which only the real run asks for.
    ASSERT_TRUE(servidor.aguardarBytes(gravada.tudo().size() + 3));
    EXPECT_EQ(mostrar(servidor.tudo()), mostrar(gravada.tudo() + hex("1D 56 01")));
    // Everything between Ativar and Desativar has to travel over one connection.
    EXPECT_EQ(servidor.trabalhos().size(), 1);
}

TEST(PortaTcp, PortControlOpensOneConnectionPerTransmission)
{
    PrinterStandIn servidor;
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(servidor.porta()));
    // With port control on, Imprimir opens and closes the port itself, which is why there is no
    // Ativar or Desativar here.
    p.ControlePorta = true;
    p.Imprimir(QStringLiteral("a"));
    p.Imprimir(QStringLiteral("b"));
    ASSERT_TRUE(servidor.aguardarConexoes(2));
    // Each job is 5 bytes of initialisation and 1 letter, so two jobs make 12. Both waits are
    // needed: a connection can be counted before its bytes are in, and t[1] below requires that
    // the second one exists.
    ASSERT_TRUE(servidor.aguardarBytes(12));
    const QList<QByteArray> t = servidor.trabalhos();
    // A network port is not a serial line: each connection initialises again.
    EXPECT_EQ(mostrar(t[0]), mostrar(hex("1B 32 1B 74 02") + "a"));
    EXPECT_EQ(mostrar(t[1]), mostrar(hex("1B 32 1B 74 02") + "b"));
}

TEST(PortaTcp, StatusAnsweredOverTheNetwork)
{
    PrinterStandIn servidor;
    // The queries are compared whole, so each has to arrive as a chunk of its own. The first
    // answer, 16, has bit 2 set beyond the 12 given to the others, and the status must still come
    // out empty.
    servidor.setResponder([](const QByteArray &, const QByteArray &novo) -> QByteArray {
        if (novo == hex("10 04 01")) return hex("16");
        if (novo == hex("10 04 02")) return hex("12");
        if (novo == hex("10 04 04")) return hex("12");
        if (novo.startsWith(hex("1D 49"))) return QByteArray(1, '\0');
        return {};
    });
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(servidor.porta()));
    EXPECT_EQ(p.LerStatusImpressora(), TVIVoPosPrinterStatus{});
    // The port was closed before the query and has to be closed again after it.
    EXPECT_FALSE(p.Ativo());
}

TEST(PortaTcp, NobodyListeningIsAClearError)
{
    quint16 livre = 0;
    {
        PrinterStandIn s;
        livre = s.porta();
    }
    TVIVoPosPrinter p;
    p.setPorta(QStringLiteral("TCP:127.0.0.1:%1").arg(livre));
    try {
        p.Ativar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível conectar à impressora 127.0.0.1:")))
            << e.message().toStdString();
    }
    // A failed connection must not leave the component marked as active.
    EXPECT_FALSE(p.Ativo());
}

// ---------------------------------------------------------------- pseudo-terminal

// The printer's side of a pseudo-terminal: what the component writes to the
// slave arrives here; `responder` answers each chunk.
class ImpressoraSerialFalsa
{
public:
    ImpressoraSerialFalsa()
    {
        m_mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The slave can't be opened until grantpt and unlockpt have both succeeded, so its name is
        // published only after them.
        if (m_mestre < 0 || ::grantpt(m_mestre) != 0 || ::unlockpt(m_mestre) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_escravo = QString::fromLocal8Bit(::ptsname(m_mestre));
        // Started last, when the descriptor that the loop polls is already valid.
        m_thread = std::thread([this] { rodar(); });
    }
    ~ImpressoraSerialFalsa()
    {
        // The order matters: raise the flag, wait for the loop to end, then close. Closing first
        // would leave the thread polling a dead or reused descriptor. An idle loop sees the flag
        // within about 20 ms.
        m_parar = true;
        m_thread.join();
        ::close(m_mestre);
    }
    QString porta() const { return m_escravo; }
    QByteArray recebido() const
    {
        std::lock_guard l(m_mutex);
        return m_recebido;
    }
    // Runs on the device's thread and is read without the mutex, but only once a chunk has
    // arrived; set it before the component opens the port. Anything it captures is used from that
    // thread too.
    std::function<QByteArray(const QByteArray &novo)> responder;

private:
    void rodar()
    {
        while (!m_parar) {
            pollfd p{m_mestre, POLLIN, 0};
            // A timeout or a hang-up without data goes back to the flag check instead of ending
            // the loop, so the port can be closed and opened again.
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            char buf[1024];
            const ssize_t n = ::read(m_mestre, buf, sizeof buf);
            if (n <= 0)
                continue;
            // A chunk is whatever one read returned: it may join several commands or hold part of
            // one.
            const QByteArray novo(buf, n);
            {
                // The lock covers the append alone. The responder runs after it is released, so it
                // may call recebido() without a deadlock. The chunk is stored before it is
                // answered, so a query whose reply came back is already on record.
                std::lock_guard l(m_mutex);
                m_recebido += novo;
            }
            const QByteArray resposta = responder ? responder(novo) : QByteArray();
            if (!resposta.isEmpty())
                (void)::write(m_mestre, resposta.constData(), size_t(resposta.size()));
        }
    }
    int m_mestre = -1;
    QString m_escravo;
    std::atomic<bool> m_parar{false};
    mutable std::mutex m_mutex;
    QByteArray m_recebido;
    std::thread m_thread;
};

// Answers the status and identity queries of an ESC/POS printer. It looks at the end of the chunk,
// since print data may have arrived in front of the query. The three parameters are the status
// bytes the tests vary.
QByteArray respostaEscPos(const QByteArray &novo, char papel, char cheque, char slip)
{
    if (novo.endsWith(hex("10 04 01"))) return hex("12");
    if (novo.endsWith(hex("10 04 02"))) return QByteArray(1, papel);
    if (novo.endsWith(hex("10 04 04"))) return hex("12");
    if (novo.endsWith(hex("10 04 05")) || novo.endsWith(hex("10 04 08 01"))) return QByteArray(1, slip);
    if (novo.endsWith(hex("1D 49 32"))) return QByteArray(1, cheque);
    // The length is given because the closing zero belongs to the answer: 1 + 5 + 1 = 7 here, and
    // 3 for "_X" below. Built from the text alone, the array would stop before the zero.
    if (novo.endsWith(hex("1D 49 42"))) return QByteArray("_EPSON\0", 7);
    if (novo.endsWith(hex("1D 49 41")) || novo.endsWith(hex("1D 49 43")) || novo.endsWith(hex("1D 49 44")))
        return QByteArray("_X\0", 3);
    // An empty array means silence, so print data gets no reply.
    return {};
}

TEST(PortaSerial, PseudoTerminalReadsTheJob)
{
    ImpressoraSerialFalsa impressora;
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    p.Device().Baud = 115200;
    ExecutarImpressao([&] {
        p.Ativar();
        p.Imprimir(QStringLiteral("<n>Olá</n>"), true);
        p.Desativar();
    });
    // Desativar doesn't wait for the device's thread, so it gets a moment to pick up the last
    // bytes.
    QThread::msleep(100);
    // "á" must leave as the single byte A0 of code page 850, not as its two UTF-8 bytes. 1B 21 00
    // is the closing </n>, and the final 0A comes from the second argument of Imprimir.
    EXPECT_EQ(mostrar(impressora.recebido()),
              mostrar(hex("1B 32 1B 74 02 1B 21 08 4F 6C A0 1B 21 00 0A")));
}

TEST(PortaSerial, PrinterWithoutPaperRefusesThePrint)
{
    ImpressoraSerialFalsa impressora;
    // Paper status 32 is the normal 12 plus bit 5, the bit that has to be reported as no paper.
    impressora.responder = [](const QByteArray &n) { return respostaEscPos(n, '\x32', '\x00', '\x00'); };
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    p.VerificarImpressora = true;
    // Opening must succeed even without paper; the refusal is expected from Imprimir.
    p.Ativar();
    p.Buffer.Add(QStringLiteral("não sai"));
    try {
        p.Imprimir();
        FAIL() << "printed without paper";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Impressora Sem Papel"));
    }
    // The refused text has to be dropped, or it would come out at the head of the next job.
    EXPECT_EQ(p.Buffer.Count(), 0);
    p.Desativar();
    // Searches for the plain ASCII part of the text, which is the same in any code page.
    EXPECT_FALSE(impressora.recebido().contains("sai"));
}

TEST(PortaSerial, ChequeWaitCancelledEjectsAndPrintsNothing)
{
    ImpressoraSerialFalsa impressora;
    // A cheque station with a reader, waiting for the cheque (bit 3), not at top of form (bit 5).
    impressora.responder = [](const QByteArray &n) { return respostaEscPos(n, '\x12', '\x08', '\x28'); };
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    QList<TVIVoPosOperacaoCheque> vistos;
    p.OnAguardarCheque = [&](const TVIVoPosPrinterStatus &, TVIVoPosOperacaoCheque op, bool &cancelar) {
        vistos << op;
        // Only the wait for printing is cancelled. The component must then call back once more
        // with agcCancelado, and that order is checked below.
        if (op == TVIVoPosOperacaoCheque::agcImpressao)
            cancelar = true;
    };
    p.Ativar();
    // Currency holds four decimal places in its raw number: 12345000 is 1,234.50.
    p.ImprimirCheque(341, Currency::fromRaw(12345000), QDate(2025, 3, 5), QStringLiteral("Fulano"),
                     QStringLiteral("Curitiba"), QString(), true, 1);
    p.Desativar();
    EXPECT_EQ(vistos, (QList<TVIVoPosOperacaoCheque>{TVIVoPosOperacaoCheque::agcImpressao,
                                                     TVIVoPosOperacaoCheque::agcCancelado}));
    QThread::msleep(150); // the printer side reads on its own thread
    const QByteArray b = impressora.recebido();
    EXPECT_TRUE(b.contains(hex("10 05 03 18"))) << mostrar(b);
    EXPECT_FALSE(b.contains("Fulano"));
}

TEST(PortaSerial, ChequeWaitEndsWhenTheChequeIsIn)
{
    ImpressoraSerialFalsa impressora;
    std::atomic<int> leituras{0};
    impressora.responder = [&](const QByteArray &n) -> QByteArray {
        // Both forms of the slip query advance the counter: replies 1 to 4 say 28 and the fifth
        // onwards 08, with bit 5 cleared. This test must come before respostaEscPos, which would
        // answer 28 forever and never end the wait.
        if (n.endsWith(hex("10 04 05")) || n.endsWith(hex("10 04 08 01")))
            return QByteArray(1, ++leituras > 4 ? '\x08' : '\x28'); // top of form after the first wait
        if (n.endsWith(hex("1C 62")))
            return QByteArray("=<23733412<0180000015>721000123456:\0", 37);
        return respostaEscPos(n, '\x12', '\x08', '\x28');
    };
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    QStringList log;
    p.OnGravarLog = [&](const QString &l, bool &) { log << l; };
    p.Ativar();
    // Bank 1 is passed, but the code line read from the cheque starts with 237, and the log must
    // show that the read number wins.
    p.ImprimirCheque(1, Currency::fromRaw(12345000), QDate(2025, 3, 5), QStringLiteral("Fulano"),
                     QStringLiteral("Curitiba"), QString(), true, 1);
    p.Desativar();
    QThread::msleep(100);
    const QByteArray b = impressora.recebido();
    EXPECT_TRUE(log.contains(QStringLiteral("   Usando CodBanco 237, lido do CMC7")));
    EXPECT_TRUE(b.contains("#1.234,50#")) << mostrar(b.right(200));
    EXPECT_TRUE(b.contains("Fulano"));
    // The month is written out from the date (3 is "Março") and encoded, so the expected bytes
    // come from a fresh component with the same default code page.
    EXPECT_TRUE(b.contains(TVIVoPosPrinter().CodificarPaginaDeCodigo(QStringLiteral("Março"))));
    // The print area at the end of this sequence is low byte first: 1C 02 is 28 + 2 × 256 = 540
    // wide and 5A 03 is 90 + 3 × 256 = 858 high, starting at 0, 0.
    EXPECT_TRUE(b.contains(hex("1B 4C 1B 54 01 1B 32 1B 57 00 00 00 00 1C 02 5A 03")));
}

// ---------------------------------------------------------------- CUPS raw queue

TEST(FilaRaw, CupsQueueDeliversTheJobToThePrinter)
{
    const QString fila = qEnvironmentVariable("VENDRIX_TEST_CUPS_QUEUE");
    const quint16 portaDaImpressora = quint16(qEnvironmentVariableIntValue("VENDRIX_TEST_CUPS_PRINTER_PORT"));
    // An unset or non-numeric port reads as 0, so either variable missing means there is no queue
    // to print to. The second variable turns the skip into a failure, so a run that demands CUPS
    // can't pass without testing it.
    if (fila.isEmpty() || portaDaImpressora == 0) {
        if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_CUPS"))
            FAIL() << "VENDRIX_TEST_REQUIRE_CUPS is set but scripts/test started no CUPS queue";
        GTEST_SKIP() << "no private CUPS scheduler (run through scripts/test)";
    }
    // Listens on the port given in the environment, where the queue delivers, and has to be up
    // before the job is sent.
    PrinterStandIn impressora(portaDaImpressora);
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(QStringLiteral("RAW:") + fila);
    const QString recibo = QStringLiteral("<ce><n>CUPS</n></ce>\nAçúcar 1kg</corte_total>");
    ImpressoraGravada gravada(M::ppEscPosEpson, QStringLiteral("RAW:") + fila);
    gravada.p.Ativar();
    gravada.p.Imprimir(recibo);
    ExecutarImpressao([&] {
        p.Ativar();
        p.Imprimir(recibo);
        p.Desativar();
    });
    // Desativar returns before the scheduler has delivered the job, hence a wait of up to 30
    // seconds.
    ASSERT_TRUE(impressora.aguardarBytes(gravada.tudo().size(), 30000)) << mostrar(impressora.tudo());
    EXPECT_EQ(mostrar(impressora.tudo()), mostrar(gravada.tudo()));
    EXPECT_TRUE(TVIVoDevice::AcharPortasRAW().contains(QStringLiteral("RAW:") + fila));
}

TEST(FilaRaw, UnknownQueueIsRefused)
{
    if (qEnvironmentVariable("VENDRIX_TEST_CUPS_QUEUE").isEmpty()) {
        if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_CUPS"))
            FAIL() << "VENDRIX_TEST_REQUIRE_CUPS is set but scripts/test started no CUPS queue";
        GTEST_SKIP() << "no private CUPS scheduler (run through scripts/test)";
    }
    TVIVoDevice d;
    d.setPorta(QStringLiteral("RAW:fila-que-nao-existe"));
    try {
        // setPorta takes any well-formed queue name; the unknown one is expected to fail on the
        // first send, with no Ativar before it.
        d.EnviaString("x");
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("A fila de impressão fila-que-nao-existe recusou o trabalho")))
            << e.message().toStdString();
    }
}

} // namespace
} // namespace vx::test
