// The port layer and the component over real transports: a TCP stand-in,
// a pseudo-terminal playing a serial printer, text files in the home, the
// kernel's view of USB printers, and a raw CUPS queue.

#include "tests/devices/DispositivoSerialFalso.h"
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

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using M = TVIVoPosPrinterModelo;

// ---------------------------------------------------------------- names

struct CasoDePorta
{
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // just letters, digits and underscores, as gtest requires.
    const char *nome;
    QString porta;
    TVIVoDeviceType tipo;
    QString caminho; // relative to the home when it starts without "/"
};

// Adds nothing to the gtest base; it exists so that TEST_P and the table below can share one suite
// name.
class NomeDaPorta : public ::testing::TestWithParam<CasoDePorta>
{
};

// Port names are judged from their text alone: Ativar is not called, so the kind and path must be
// known right after setPorta, with no device present.
TEST_P(NomeDaPorta, TellsKindAndPath)
{
    // Declared before the device so that the temporary home is in place when the path is worked
    // out and is removed after the device is gone.
    ScopedHome home;
    const CasoDePorta &c = GetParam();
    TVIVoDevice d;
    d.setPorta(c.porta);
    EXPECT_EQ(d.DeviceType(), c.tipo);
    // A relative path is expected below the home: "cupom.TXT" becomes home.path() + "/cupom.TXT".
    // An absolute path such as "/dev/ttyS0" and an empty one are compared as they stand.
    const QString esperado = c.caminho.isEmpty() || c.caminho.startsWith(u'/') ? c.caminho : home.path() + u'/' + c.caminho;
    EXPECT_EQ(d.Caminho(), esperado);
}

// Old names count from one and device files from zero, so COM3 is ttyS2 and LPT1 is lp0. Letter
// case does not matter ("com3", "cupom.TXT"). TCP and RAW ports have no path. A file outside the
// home keeps the kind dtFile but loses its path, while /dev/sda keeps its path and gets dtNenhum;
// a caller must look at both values to tell a refusal.
INSTANTIATE_TEST_SUITE_P(
    Portas, NomeDaPorta,
    ::testing::Values(
        CasoDePorta{"com1_of_old_settings", u"COM1"_s, TVIVoDeviceType::dtSerial, u"/dev/ttyS0"_s},
        CasoDePorta{"com3", u"com3"_s, TVIVoDeviceType::dtSerial, u"/dev/ttyS2"_s},
        CasoDePorta{"lpt1", u"LPT1"_s, TVIVoDeviceType::dtParallel, u"/dev/lp0"_s},
        CasoDePorta{"usb_device_file", u"/dev/usb/lp0"_s, TVIVoDeviceType::dtUSB, u"/dev/usb/lp0"_s},
        CasoDePorta{"usb_serial", u"/dev/ttyUSB0"_s, TVIVoDeviceType::dtSerial, u"/dev/ttyUSB0"_s},
        CasoDePorta{"acm", u"/dev/ttyACM1"_s, TVIVoDeviceType::dtSerial, u"/dev/ttyACM1"_s},
        CasoDePorta{"bluetooth", u"/dev/rfcomm0"_s, TVIVoDeviceType::dtBlueTooth, u"/dev/rfcomm0"_s},
        CasoDePorta{"tcp", u"TCP:192.0.2.10:9100"_s, TVIVoDeviceType::dtTCP, QString()},
        CasoDePorta{"raw_queue", u"RAW:caixa1"_s, TVIVoDeviceType::dtRawSpool, QString()},
        CasoDePorta{"text_file_in_home", u"cupom.TXT"_s, TVIVoDeviceType::dtFile, u"cupom.TXT"_s},
        CasoDePorta{"windows_path_lands_in_home", u"C:\\Vendrix\\saida.prn"_s, TVIVoDeviceType::dtFile,
                    u"Vendrix/saida.prn"_s},
        CasoDePorta{"file_outside_home_refused", u"/etc/cron.d/x.txt"_s, TVIVoDeviceType::dtFile, QString()},
        CasoDePorta{"escape_from_home_refused", u"../../x.log"_s, TVIVoDeviceType::dtFile, QString()},
        CasoDePorta{"disk_device_refused", u"/dev/sda"_s, TVIVoDeviceType::dtNenhum, u"/dev/sda"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// A bad name is accepted by setPorta and refused by Ativar. setPorta stands outside the try block,
// so an exception thrown there would fail the test.
TEST(Porta, RefusedNamesSayWhy)
{
    ScopedHome home;
    struct Caso
    {
        QString porta;
        // Start of the expected message, compared as a prefix so that the wording after it can
        // vary.
        QString inicio;
    } casos[] = {{u"/dev/sda"_s, u"A porta \"/dev/sda\" não é uma impressora"_s},
                 {u"/etc/cron.d/x.txt"_s, u"O arquivo de impressão \"/etc/cron.d/x.txt\" fica fora"_s},
                 {u"RAW:-o"_s, u"Fila de impressão inválida"_s},
                 {u"TCP:"_s, u"Porta TCP inválida"_s},
                 {u"TCP:host:70000"_s, u"Porta TCP inválida"_s},
                 {u"Impressora"_s, u"Porta não reconhecida"_s},
                 {QString(), u"Porta não informada"_s}};
    // The cases cover a device that is not a printer, a file outside the home, a queue name that
    // begins with a dash, a missing host, a port number above 65535 (70000), an unknown word and
    // an empty name.
    for (const Caso &c : casos) {
        TVIVoDevice d;
        d.setPorta(c.porta);
        try {
            d.Ativar();
            // ADD_FAILURE does not leave the test, so the remaining names are still tried after
            // one of them opens by mistake.
            ADD_FAILURE() << c.porta.toStdString() << " opened";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(c.inicio)) << e.message().toStdString();
        }
    }
    // The refusal has to come before the file is created; an error raised after opening it would
    // leave the file behind.
    EXPECT_FALSE(QFile::exists(u"/etc/cron.d/x.txt"_s));
}

// EnviaString is called without Ativar, so sending must open the port by itself. The test does not
// create the Impressoes folder either; the device has to.
TEST(Porta, TextFilesAppendBelowTheHome)
{
    ScopedHome home;
    TVIVoDevice d;
    d.setPorta(u"Impressoes/caixa.log"_s);
    d.EnviaString("um ");
    // Closes the file, which makes the next EnviaString open it again. An open that truncated
    // would leave "dois" instead of "um dois".
    d.Desativar();
    d.EnviaString("dois");
    d.Desativar();
    QFile f(home.path() + u"/Impressoes/caixa.log"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("um dois"));
}

// Ten bytes with a limit of four per write must leave as 4 + 4 + 2, in order, with the short
// remainder sent as it is and not padded.
TEST(Porta, PacingSplitsTheWrites)
{
    TVIVoDevice d;
    d.setPorta(u"/dev/ttyS0"_s);
    QList<QByteArray> partes;
    // The two hooks take the place of opening and writing, so the test needs no serial line behind
    // /dev/ttyS0.
    d.HookAtivar = [] {};
    d.HookEnviaString = [&](const QByteArray &b) { partes << b; };
    d.SendBytesCount = 4;
    d.SendBytesInterval = 1;
    d.EnviaString("0123456789");
    EXPECT_EQ(partes, (QList<QByteArray>{"0123", "4567", "89"}));
    // No line setting was changed above, so this is also the check on the defaults: 9600, eight
    // data bits, no parity, one stop bit, no flow control.
    EXPECT_EQ(d.DeviceToString(), u"9600,8,N,1,Nenhum"_s);
}

// ---------------------------------------------------------------- USB through sysfs

struct CasoIeee1284
{
    const char *nome;
    QByteArray id;
    TVIVoDeviceHardwareType tipo;
    // Number of the suggested command model. The table expects 0 where the device is not a receipt
    // printer.
    int modelo;
};

class Ieee1284 : public ::testing::TestWithParam<CasoIeee1284>
{
};

// Feeds the id string straight to the classifier, without any device file, so a failure here
// points to the parsing and not to the search for devices.
TEST_P(Ieee1284, ClassifiesTheDevice)
{
    TVIVoDeviceHardwareType tipo;
    // Starts at a value that no row expects, so a classifier that left it untouched would fail
    // even in the rows that want 0.
    int modelo = -1;
    ClassificarIEEE1284(GetParam().id, tipo, modelo);
    EXPECT_EQ(tipo, GetParam().tipo);
    EXPECT_EQ(modelo, GetParam().modelo);
}

// The command set decides the kind and the maker the model. Both the short keys (MFG, CMD) and the
// long ones (MANUFACTURER, COMMAND SET) must be read, and ESCPOS counts like ESC/POS. An unknown
// maker that speaks ESC/POS gets model 1, the same as Epson. ZPL or PPLA makes a label printer,
// and page languages such as PCL leave the kind unknown.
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

// Builds a small copy of the system tree in a temporary folder: ordinary files under dev/usb play
// the printers, and files under sys/class/usbmisc hold their ids. What is printed can then be read
// back from the file.
class UsbFalso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root is static, shared by all devices in the process, so it must be set before a
        // test looks for a port.
        TVIVoDevice::DefinirRaizDoSistema(m_raiz.path());
        QDir().mkpath(m_raiz.path() + u"/dev/usb"_s);
    }
    // Runs while m_raiz still exists. Without it, later tests in the same process would search a
    // folder that has been deleted.
    void TearDown() override { TVIVoDevice::DefinirRaizDoSistema(QString()); }
    // Attaches one printer: an empty device file plus its id. An ASSERT that fails here ends this
    // helper but not the calling test, which goes on without that printer.
    void impressora(const QString &nome, const QByteArray &id)
    {
        QFile dev(m_raiz.path() + u"/dev/usb/"_s + nome);
        ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
        const QString pasta = m_raiz.path() + u"/sys/class/usbmisc/%1/device"_s.arg(nome);
        // QFile does not create missing folders, so the path must exist before the id file is
        // opened.
        QDir().mkpath(pasta);
        QFile f(pasta + u"/ieee1284_id"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The id is followed by a line end, which the reader has to tolerate. Both files are
        // flushed and closed when the helper returns.
        f.write(id + '\n');
    }
    // Gives an empty array both for a printer that received nothing and for a file that cannot be
    // opened.
    QByteArray conteudo(const QString &nome)
    {
        QFile f(m_raiz.path() + u"/dev/usb/"_s + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_raiz;
};

TEST_F(UsbFalso, BrandPortUsesThatBrandsDevice)
{
    impressora(u"lp0"_s, "MFG:Zebra;CMD:ZPL;");
    impressora(u"lp1"_s, "MFG:EPSON;CMD:ESC/POS;MDL:TM-T20;");
    // The search lists USB printers of any kind, so the label printer is counted too.
    EXPECT_EQ(TVIVoDevice::AcharPortasUSB().size(), 2);
    TVIVoPosPrinter p;
    p.setPorta(u"USB:EPSON"_s);
    EXPECT_EQ(p.Device().Caminho(), m_raiz.path() + u"/dev/usb/lp1"_s);
    p.Ativar();
    EXPECT_EQ(p.Modelo(), M::ppEscPosEpson); // suggested by the device id
    p.Imprimir(u"<n>oi"_s);
    p.Desativar();
    // 1B 32 1B 74 02 is sent on opening (line spacing and code page), 1B 21 08 comes from the tag
    // <n>, then the text. The tag is never closed, so no 1B 21 00 follows.
    EXPECT_EQ(mostrar(conteudo(u"lp1"_s)), mostrar(hex("1B 32 1B 74 02 1B 21 08") + "oi"));
    EXPECT_TRUE(conteudo(u"lp0"_s).isEmpty());
}

TEST_F(UsbFalso, LabelPrinterIsNotAReceiptPrinter)
{
    impressora(u"lp0"_s, "MFG:Zebra;CMD:ZPL;");
    TVIVoPosPrinter p;
    // The kind is read from the kernel's view of the device before it is opened.
    p.setPorta(u"/dev/usb/lp0"_s);
    try {
        p.Ativar();
        FAIL() << "a label printer was taken for a receipt printer";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Porta: /dev/usb/lp0 não está conectada a uma Impressora"_s);
    }
}

// A USB port that names no brand takes the printer of the first brand that
// has one attached, the brand read as it is for a port that names it.
TEST_F(UsbFalso, PortWithoutBrandTakesTheFirstBrandThatHasAPrinter)
{
    // One device object is used throughout, so each lookup has to see the printers attached at
    // that moment.
    TVIVoDevice d;
    d.setPorta(u"USB"_s);
    try {
        d.Ativar();
        FAIL() << "opened a USB port with no printer attached";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Nenhuma impressora USB encontrada"_s);
    }
    // Attached after the failed Ativar and with no new setPorta: the port "USB" must be searched
    // again, not remembered as missing.
    impressora(u"lp0"_s, "MFG:Zebra;CMD:ZPL;");
    impressora(u"lp1"_s, "MFG:EPSON;CMD:ESC/POS;MDL:TM-T20;");
    impressora(u"lp2"_s, "MFG:Elgin S/A;CMD:ESC/POS;MDL:i9;");
    // The order of brands decides, not the order of device files: Elgin on lp2 wins over Epson on
    // lp1, and the Zebra on lp0 is passed over. The maker "Elgin S/A" must match the brand ELGIN.
    EXPECT_EQ(d.Caminho(), m_raiz.path() + u"/dev/usb/lp2"_s);
    d.setPorta(u"USB:ELGIN"_s);
    EXPECT_EQ(d.Caminho(), m_raiz.path() + u"/dev/usb/lp2"_s);
    d.setPorta(u"USB:EPSON"_s);
    EXPECT_EQ(d.Caminho(), m_raiz.path() + u"/dev/usb/lp1"_s);
}

// With no printer attached, the two errors must stay distinct: ACME fails because the brand is not
// supported, ELGIN because a supported brand has no printer there.
TEST_F(UsbFalso, UnknownBrandAndMissingDevice)
{
    TVIVoDevice d;
    d.setPorta(u"USB:ACME"_s);
    try {
        d.Ativar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Marca ACME, não tem suporte em modo USB"_s);
    }
    d.setPorta(u"USB:ELGIN"_s);
    try {
        d.Ativar();
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Nenhuma impressora USB da marca ELGIN encontrada"_s);
    }
}

// ---------------------------------------------------------------- TCP

TEST(PortaTcp, StandInReceivesTheJobByteForByte)
{
    PrinterStandIn servidor;
    const QString porta = u"TCP:127.0.0.1:%1"_s.arg(servidor.porta());
    const QString recibo = u"</zera><ce><n>LOJA</n></ce>\nCafé  R$ 4,50\n<qrcode>http://x</qrcode></corte_total>"_s;

    // Takes the expected bytes from a recorded run of the same receipt and model, so the test
    // compares what the transport delivered and does not repeat the receipt's encoding by hand.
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
    // The three extra bytes are the 1D 56 01 of CortarPapel(true), which the recorded run does not
    // make. Waiting comes first because the bytes may still be on their way when Desativar
    // returns.
    ASSERT_TRUE(servidor.aguardarBytes(gravada.tudo().size() + 3));
    EXPECT_EQ(mostrar(servidor.tudo()), mostrar(gravada.tudo() + hex("1D 56 01")));
    // All the calls between Ativar and Desativar must share one connection, and so count as one
    // job.
    EXPECT_EQ(servidor.trabalhos().size(), 1);
}

TEST(PortaTcp, PortControlOpensOneConnectionPerTransmission)
{
    PrinterStandIn servidor;
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(u"TCP:127.0.0.1:%1"_s.arg(servidor.porta()));
    // With this set, and without Ativar, each Imprimir opens the port and closes it afterwards.
    p.ControlePorta = true;
    p.Imprimir(u"a"_s);
    p.Imprimir(u"b"_s);
    // Must stop the test on failure, because t[1] below would be out of range with a single
    // connection.
    ASSERT_TRUE(servidor.aguardarConexoes(2));
    // Two transmissions of six bytes: five to initialise and one letter.
    ASSERT_TRUE(servidor.aguardarBytes(12));
    const QList<QByteArray> t = servidor.trabalhos();
    // A network port is not a serial line: each connection initialises again.
    EXPECT_EQ(mostrar(t[0]), mostrar(hex("1B 32 1B 74 02") + "a"));
    EXPECT_EQ(mostrar(t[1]), mostrar(hex("1B 32 1B 74 02") + "b"));
}

TEST(PortaTcp, StatusAnsweredOverTheNetwork)
{
    PrinterStandIn servidor;
    // Answers just the newly arrived bytes and ignores the first argument. A request that matches
    // no line gets no answer.
    servidor.setResponder([](const QByteArray &, const QByteArray &novo) -> QByteArray {
        // 0x16 is 0x12 with bit 2 set as well; the final check expects these replies together to
        // give an empty status.
        if (novo == hex("10 04 01")) return hex("16");
        if (novo == hex("10 04 02")) return hex("12");
        if (novo == hex("10 04 04")) return hex("12");
        // Built by count because a zero byte taken from a string literal would end the string and
        // leave the answer empty.
        if (novo.startsWith(hex("1D 49"))) return QByteArray(1, '\0');
        return {};
    });
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(u"TCP:127.0.0.1:%1"_s.arg(servidor.porta()));
    EXPECT_EQ(p.LerStatusImpressora(), TVIVoPosPrinterStatus{});
    // LerStatusImpressora had to open the port by itself, and must leave it closed as it found it.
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
    p.setPorta(u"TCP:127.0.0.1:%1"_s.arg(livre));
    try {
        p.Ativar();
        FAIL();
    } catch (const Error &e) {
        // Compared up to the host because the port number changes from run to run.
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível conectar à impressora 127.0.0.1:"_s))
            << e.message().toStdString();
    }
    EXPECT_FALSE(p.Ativo());
}

// ---------------------------------------------------------------- pseudo-terminal

QByteArray respostaEscPos(const QByteArray &novo, char papel, char cheque, char slip)
{
    // Matches the end of the data, since one read may bring print data and a request together: "1B
    // 32 10 04 01" must still be answered.
    if (novo.endsWith(hex("10 04 01"))) return hex("12");
    // The paper, cheque and slip bytes come from the caller, so each test can set the one
    // condition it is about while the other replies stay the same.
    if (novo.endsWith(hex("10 04 02"))) return QByteArray(1, papel);
    if (novo.endsWith(hex("10 04 04"))) return hex("12");
    if (novo.endsWith(hex("10 04 05")) || novo.endsWith(hex("10 04 08 01"))) return QByteArray(1, slip);
    if (novo.endsWith(hex("1D 49 32"))) return QByteArray(1, cheque);
    // The length is given so that the closing zero byte is part of the answer: six characters and
    // the zero make 7.
    if (novo.endsWith(hex("1D 49 42"))) return QByteArray("_EPSON\0", 7);
    if (novo.endsWith(hex("1D 49 41")) || novo.endsWith(hex("1D 49 43")) || novo.endsWith(hex("1D 49 44")))
        return QByteArray("_X\0", 3);
    // Print data falls through to here and gets no reply.
    return {};
}

TEST(PortaSerial, PseudoTerminalReadsTheJob)
{
    DispositivoSerialFalso impressora;
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    p.Device().Baud = 115200;
    ExecutarImpressao([&] {
        p.Ativar();
        p.Imprimir(u"<n>Olá</n>"_s, true);
        p.Desativar();
    });
    // Opening sequence (1B 32 1B 74 02), bold on (1B 21 08), "Olá" with the accented letter as the
    // single byte A0, bold off (1B 21 00), and the line end asked for by the second argument of
    // Imprimir: 15 bytes in all.
    const QByteArray esperado = hex("1B 32 1B 74 02 1B 21 08 4F 6C A0 1B 21 00 0A");
    EXPECT_TRUE(impressora.aguardarBytes(esperado.size())) << mostrar(impressora.recebido());
    EXPECT_EQ(mostrar(impressora.recebido()), mostrar(esperado));
}

TEST(PortaSerial, PrinterWithoutPaperRefusesThePrint)
{
    // The paper byte 0x32 is the normal 0x12 with bit 5 set, which must be reported as out of
    // paper.
    DispositivoSerialFalso impressora(
        [](const QByteArray &n) { return respostaEscPos(n, '\x32', '\x00', '\x00'); });
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    p.VerificarImpressora = true;
    p.Ativar();
    p.Buffer.Add(u"não sai"_s);
    try {
        p.Imprimir();
        FAIL() << "printed without paper";
    } catch (const EPosPrinterException &e) {
        EXPECT_EQ(e.message(), u"Impressora Sem Papel"_s);
    }
    // The refused lines must be dropped from the buffer, or a later Imprimir would print them.
    EXPECT_EQ(p.Buffer.Count(), 0);
    p.Desativar();
    // Looks for "sai" because the accented word before it would arrive in the printer's code page,
    // not in UTF-8.
    EXPECT_FALSE(impressora.recebido().contains("sai"));
}

TEST(PortaSerial, ChequeWaitCancelledEjectsAndPrintsNothing)
{
    // A cheque station with a reader, waiting for the cheque (bit 3), not at top of form (bit 5).
    DispositivoSerialFalso impressora(
        [](const QByteArray &n) { return respostaEscPos(n, '\x12', '\x08', '\x28'); });
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    QList<TVIVoPosOperacaoCheque> vistos;
    // Cancels at the wait for printing. The handler is then called once more with agcCancelado, so
    // it must cope with a call after its own refusal.
    p.OnAguardarCheque = [&](const TVIVoPosPrinterStatus &, TVIVoPosOperacaoCheque op, bool &cancelar) {
        vistos << op;
        if (op == TVIVoPosOperacaoCheque::agcImpressao)
            cancelar = true;
    };
    p.Ativar();
    p.ImprimirCheque(341, Currency::fromRaw(12345000), QDate(2025, 3, 5), u"Fulano"_s,
                     u"Curitiba"_s, QString(), true, 1);
    p.Desativar();
    EXPECT_EQ(vistos, (QList<TVIVoPosOperacaoCheque>{TVIVoPosOperacaoCheque::agcImpressao,
                                                     TVIVoPosOperacaoCheque::agcCancelado}));
    // The printer side reads on its own thread; the eject ends what was sent.
    EXPECT_TRUE(impressora.aguardar([](const QByteArray &b) { return b.contains(hex("10 05 03 18")); }))
        << mostrar(impressora.recebido());
    EXPECT_FALSE(impressora.recebido().contains("Fulano"));
}

TEST(PortaSerial, ChequeWaitEndsWhenTheChequeIsIn)
{
    // Atomic because the responder runs on the printer side's own thread.
    std::atomic<int> leituras{0};
    DispositivoSerialFalso impressora([&](const QByteArray &n) -> QByteArray {
        // The first four slip queries answer 0x28, and from the fifth on 0x08, where bit 5 is
        // clear: the cheque is in place.
        if (n.endsWith(hex("10 04 05")) || n.endsWith(hex("10 04 08 01")))
            return QByteArray(1, ++leituras > 4 ? '\x08' : '\x28'); // top of form after the first wait
        // The reading carries bank code 237 right after "=<". It must win over the bank 1 passed
        // to ImprimirCheque, as the log line checked below confirms.
        if (n.endsWith(hex("1C 62")))
            return QByteArray("=<23733412<0180000015>721000123456:\0", 37);
        return respostaEscPos(n, '\x12', '\x08', '\x28');
    });
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(impressora.porta());
    QStringList log;
    p.OnGravarLog = [&](const QString &l, bool &) { log << l; };
    p.Ativar();
    // The raw amount has four decimals: 12345000 is 1234.5000, printed as "#1.234,50#". The month
    // of the date is printed as "Março".
    p.ImprimirCheque(1, Currency::fromRaw(12345000), QDate(2025, 3, 5), u"Fulano"_s,
                     u"Curitiba"_s, QString(), true, 1);
    p.Desativar();
    // The printer side reads on its own thread: waited for until every part
    // of the cheque is there, or the guard's limit.
    const QList<QByteArray> partes{"#1.234,50#", "Fulano", TVIVoPosPrinter().CodificarPaginaDeCodigo(u"Março"_s),
                                   hex("1B 4C 1B 54 01 1B 32 1B 57 00 00 00 00 1C 02 5A 03")};
    // The result is not checked here because the loop below reports which part is missing.
    impressora.aguardar([&](const QByteArray &b) {
        return std::all_of(partes.cbegin(), partes.cend(), [&](const QByteArray &parte) { return b.contains(parte); });
    });
    const QByteArray b = impressora.recebido();
    EXPECT_TRUE(log.contains(u"   Usando CodBanco 237, lido do CMC7"_s));
    for (const QByteArray &parte : partes)
        EXPECT_TRUE(b.contains(parte)) << mostrar(parte) << " not in " << mostrar(b.right(200));
}

// ---------------------------------------------------------------- CUPS raw queue

TEST(FilaRaw, CupsQueueDeliversTheJobToThePrinter)
{
    // Without a test CUPS the test ends here with nothing checked.
    if (!HaCupsDeTeste())
        return;
    const FilaCupsDeTeste fila;
    const PrinterStandIn &impressora = fila.impressora();
    TVIVoPosPrinter p;
    p.setModelo(M::ppEscPosEpson);
    p.setPorta(u"RAW:"_s + fila.nome());
    const QString recibo = u"<ce><n>CUPS</n></ce>\nAçúcar 1kg</corte_total>"_s;
    // Recorded with the same port name and receipt, so its bytes are what the queue must pass on
    // unchanged.
    ImpressoraGravada gravada(M::ppEscPosEpson, u"RAW:"_s + fila.nome());
    gravada.p.Ativar();
    gravada.p.Imprimir(recibo);
    ExecutarImpressao([&] {
        p.Ativar();
        p.Imprimir(recibo);
        p.Desativar();
    });
    // CUPS delivers after the job is handed over, so the end of ExecutarImpressao does not mean
    // that the printer has the bytes.
    ASSERT_TRUE(impressora.aguardarBytes(gravada.tudo().size())) << mostrar(impressora.tudo());
    EXPECT_EQ(mostrar(impressora.tudo()), mostrar(gravada.tudo()));
    EXPECT_TRUE(TVIVoDevice::AcharPortasRAW().contains(u"RAW:"_s + fila.nome()));
}

TEST(FilaRaw, UnknownQueueIsRefused)
{
    if (!HaCupsDeTeste())
        return;
    TVIVoDevice d;
    d.setPorta(u"RAW:fila-que-nao-existe"_s);
    try {
        // Sending without Ativar must already raise the refusal; no call to Desativar is needed to
        // learn of it.
        d.EnviaString("x");
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"A fila de impressão fila-que-nao-existe recusou o trabalho"_s))
            << e.message().toStdString();
    }
}

} // namespace
} // namespace vx::test
