// The label component over real transports: a network printer stand-in, a
// pseudo-terminal playing a serial printer, and a USB printer whose IEEE
// 1284 id names its language.

#include "tests/devices/DispositivoSerialFalso.h"
#include "tests/support/PrinterStandIn.h"

#include "core/util/Error.h"
#include "devices/labels/TVIVoETQ.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

// Queues one text at 3 mm by 3 mm and prints one copy. The meaning of h and v depends on the
// language: ZPL takes 20 and 30 as a size in dots, TSPL takes multipliers of 1 to 10, so its test
// passes 2 and 3.
void etiquetaABC(TVIVoETQ &e, int h = 20, int v = 30)
{
    e.ETQ().Unidade = TVIVoETQUnidade::etqMilimetros;
    e.ImprimirTexto(TVIVoETQOrientacao::orNormal, u"0"_s, h, v, 3, 3, u"ABC"_s);
    e.Imprimir(1, 0);
}

TEST(EtiquetaRede, StandInReceivesTheWholeJobOnOneConnection)
{
    PrinterStandIn impressora;
    TVIVoETQ e;
    e.setModelo(TVIVoETQModelo::etqZPLII);
    e.setPorta(u"TCP:127.0.0.1:%1"_s.arg(impressora.porta()));
    etiquetaABC(e);
    e.Desativar();
    // At 203 dpi 3 mm are 24 dots, and the font's height, 30, is written before its width, 20.
    const QByteArray esperado =
        "^XA\r\n^MMT\r\n^MCY\r\n~SD10\r\n^PON\r\n^FO24,24^A0N,30,20^FDABC^FS\r\n^PQ1\r\n^XZ\r\n^MCY\r\n";
    // Delivery over the socket is not immediate, so the test waits for the full length before it
    // looks at the jobs.
    ASSERT_TRUE(impressora.aguardarBytes(esperado.size()));
    ASSERT_EQ(impressora.trabalhos().size(), 1);
    EXPECT_EQ(impressora.trabalhos().first(), esperado);
}

TEST(EtiquetaRede, PrinterThatIsNotThereIsReported)
{
    quint16 porta = 0;
    {
        PrinterStandIn livre;
        porta = livre.porta();
    }
    TVIVoETQ e;
    e.setModelo(TVIVoETQModelo::etqEpl2);
    e.setPorta(u"TCP:127.0.0.1:%1"_s.arg(porta));
    // Queuing a field needs no printer: this call passes and the failure comes from Imprimir.
    e.ImprimirLinha(1, 1, 1, 1);
    EXPECT_THROW(e.Imprimir(1, 0), Error);
}

TEST(EtiquetaSerial, PseudoTerminalReadsTheJob)
{
    // The block below destroys the component before the bytes are checked, while the
    // pseudo-terminal outlives it.
    DispositivoSerialFalso impressora;
    {
        TVIVoETQ e;
        e.setModelo(TVIVoETQModelo::etqTSPL);
        e.setPorta(impressora.porta());
        e.Device().Baud = 9600;
        etiquetaABC(e, 2, 3);
        e.Desativar();
    }
    const QByteArray esperado = "AUTODETECT\nSET CUTTER OFF\nCLS\nDENSITY 10\nDIRECTION 1\n"
                                "TEXT 24,24,\"0\",0,2,3,\"ABC\"\nPRINT 1\nCLS\n";
    EXPECT_TRUE(impressora.aguardarBytes(esperado.size()))
        << "the printer read only " << impressora.recebido().toStdString();
    EXPECT_EQ(impressora.recebido(), esperado);
}

class UsbDeEtiquetas : public ::testing::Test
{
protected:
    // The root that device lookups start from is shared by the whole class, so TearDown has to put
    // it back or later tests would search this test's folder.
    void SetUp() override { TVIVoDevice::DefinirRaizDoSistema(m_raiz.path()); }
    void TearDown() override { TVIVoDevice::DefinirRaizDoSistema(QString()); }
    // Lays out a fake lp0: the device file that receives the job and the id file under sys. An
    // ASSERT here leaves this helper alone, not the test that called it.
    void impressora(const QByteArray &id)
    {
        QDir().mkpath(m_raiz.path() + u"/dev/usb"_s);
        QFile dev(m_raiz.path() + u"/dev/usb/lp0"_s);
        ASSERT_TRUE(dev.open(QIODevice::WriteOnly));
        const QString pasta = m_raiz.path() + u"/sys/class/usbmisc/lp0/device"_s;
        QDir().mkpath(pasta);
        QFile f(pasta + u"/ieee1284_id"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(id + '\n');
    }
    QByteArray conteudo()
    {
        // A device file that cannot be opened reads as empty, which the caller's check then
        // reports.
        QFile f(m_raiz.path() + u"/dev/usb/lp0"_s);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_raiz;
};

TEST_F(UsbDeEtiquetas, DeviceIdSwitchesTheLanguage)
{
    // The id announces ZPL while the model is set to EPL2: on opening, the id wins and the job
    // comes out in ZPL.
    impressora("MFG:ELGIN;CMD:ZPL;MDL:L42 Pro;");
    TVIVoETQ e;
    e.setModelo(TVIVoETQModelo::etqEpl2);
    e.setPorta(u"USB:ELGIN"_s);
    e.Ativar();
    EXPECT_EQ(e.Modelo(), TVIVoETQModelo::etqZPLII);
    etiquetaABC(e);
    e.Desativar();
    EXPECT_TRUE(conteudo().startsWith("^XA\r\n")) << conteudo().toStdString();
}

TEST_F(UsbDeEtiquetas, ReceiptPrinterIsRefused)
{
    // ESC/POS is a receipt language, so the name in the port matches but the printer is refused.
    impressora("MFG:EPSON;CMD:ESC/POS;MDL:TM-T20;");
    TVIVoETQ e;
    e.setModelo(TVIVoETQModelo::etqZPLII);
    e.setPorta(u"USB:EPSON"_s);
    try {
        e.Ativar();
        FAIL() << "a receipt printer was taken for a label printer";
    } catch (const Error &x) {
        EXPECT_EQ(x.message(), u"Porta: USB:EPSON não está conectada a uma Impressora de Etiquetas"_s);
    }
    // After the refusal the component must not be left open on the wrong printer.
    EXPECT_FALSE(e.Ativo());
}

} // namespace
} // namespace vx::test
