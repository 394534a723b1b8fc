/*
 * Checks what a printed text becomes and where it goes, down to the bytes received. Text is first
 * cleaned of characters the printers do not take, then Imprimir picks a destination from the
 * port's name: a file under the home, a device, a TCP printer, a CUPS queue or the receipt
 * printer. The tests put a real receiver at each end (a pseudo-terminal, a local server, a script
 * acting as lp) and compare what arrives. Most also look at the two things a print leaves behind,
 * the last-print file and the remembered port.
 */
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

TEST(PrintCleaning, EveryCharacterAsThePrintersTakeIt)
{
    const struct
    {
        const char *regra;
        QString entrada;
        QString saida;
    } casos[] = {
        {"typographic quotes around an accented word", u"\u201CAção\u201D e \u2018pão\u2019"_s, u"\"Ação\" e 'pão'"_s},
        {"dashes, bullet and ellipsis", u"a\u2013b\u2014c \u2022 d\u2026"_s, u"a-b-c * d..."_s},
        {"no-break space", u"R$\u00A010,00"_s, u"R$ 10,00"_s},
        {"a euro sign and anything above 255", u"5 \u20AC \u4E2D"_s, u"5 ? ?"_s},
        {"form feed and vertical tab", u"1\f2\v3"_s, u"1?2?3"_s},
        {"other control characters", u"1\u00012\u00073\u007F"_s, u"1?2?3?"_s},
        {"ESC sequences, SO, SI and DC2 pass", u"\u001BE1\u000Elargo\u000F\u0012"_s, u"\u001BE1\u000Elargo\u000F\u0012"_s},
        {"TAB, CR and LF pass", u"a\tb\r\nc"_s, u"a\tb\r\nc"_s},
        {"Latin letters 160-255 pass", u"çÇãõÁÉÍÓÚ¿ÿ"_s, u"çÇãõÁÉÍÓÚ¿ÿ"_s},
    };
    // Replacement is not always one for one: the ellipsis becomes three dots, while the euro sign
    // becomes a single "?" although windows-1252 has a code for it. Form feed is replaced too, but
    // CR, LF, TAB and ESC pass.
    for (const auto &c : casos)
        EXPECT_EQ(LimparTextoParaImpressao(c.entrada), c.saida) << c.regra;
}

TEST(PrintCleaning, MarkupOfAFileDestination)
{
    // Rules become 48 characters, the cut becomes two line ends and the QR tag a label. Only the
    // ESC itself is dropped, so the "@" that followed it stays in the text.
    EXPECT_EQ(TextoSemMarcacao(u"A</linha_simples>B</linha_dupla></corte_total><qrcode>x\u001B@"_s),
              u"A"_s + QString(48, u'-') + u"B"_s + QString(48, u'=') + u"\r\n\r\nQR Code: x@"_s);
}

// A print through the dialog's rules into a temporary home.
class PrintDestinationsTest : public ::testing::Test
{
protected:
    // Declared first, so the temporary home is in place before the other members are built and
    // until they are gone.
    test::ScopedHome m_home;
    PortaDeImpressaoPadrao m_porta;
    ImpressaoMatricial m_impressao{m_porta, nullptr};
    const QString m_texto = ImpressaoMatricial::TextoDoConteudo({u"PEDIDO Nº 12"_s, u"Pão de queijo \u2013 R$ 3,50"_s});
    // What any port must receive: the cleaned text and CR LF, in windows-1252.
    const QByteArray m_bytes = QByteArray("PEDIDO N\xBA 12\r\nP\xE3o de queijo - R$ 3,50\r\n\r\n");
};

TEST_F(PrintDestinationsTest, AFileDestinationGetsThePlainTextAndSoDoesTheLastPrint)
{
    // The backslash is read as a folder separator, so the file lands in saida under the home.
    m_impressao.Imprimir(u"saida\\pedido.PRN"_s, m_texto, {});
    const QString arquivo = VendrixHome::file(u"saida/pedido.PRN"_s);
    // One CR LF shorter than m_bytes: the extra line end belongs to ports, not to files.
    EXPECT_EQ(test::readFile(arquivo), QByteArray("PEDIDO N\xBA 12\r\nP\xE3o de queijo - R$ 3,50\r\n"));
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoUltimaImp()), test::readFile(arquivo));
    // The choice is remembered as it was typed, not as the resolved path.
    EXPECT_EQ(ImpressaoMatricial::ImpressoraPadrao(), u"saida\\pedido.PRN");
}

TEST_F(PrintDestinationsTest, APseudoTerminalReceivesExactlyTheBytes)
{
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(::grantpt(mestre), 0);
    ASSERT_EQ(::unlockpt(mestre), 0);
    const QString escravo = QString::fromLocal8Bit(::ptsname(mestre));
    // Held open by the test, so the line stays up until everything is read.
    const int aberto = ::open(::ptsname(mestre), O_RDWR | O_NOCTTY);
    ASSERT_GE(aberto, 0);
    // A terminal line normally turns LF into CR LF on output, so "\r\n" would arrive as "\r\r\n".
    // The comparison below holds only if the print switches that processing off.
    m_impressao.Imprimir(escravo, m_texto, {});
    QByteArray recebido;
    pollfd p{mestre, POLLIN, 0};
    // One read may bring only part of the text, so it is gathered until the expected size; two
    // seconds of silence end the wait.
    while (recebido.size() < m_bytes.size() && ::poll(&p, 1, 2000) > 0) {
        char buf[256];
        const ssize_t n = ::read(mestre, buf, sizeof buf);
        if (n <= 0)
            break;
        recebido.append(buf, n);
    }
    ::close(aberto);
    ::close(mestre);
    EXPECT_EQ(recebido, m_bytes);
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoUltimaImp()), m_bytes);
}

TEST_F(PrintDestinationsTest, ANetworkPrinterReceivesExactlyTheBytes)
{
    for (const QString &forma : {u"TCP:127.0.0.1:%1"_s, u"127.0.0.1:%1"_s}) {
        QTcpServer servidor;
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
        // This returns before the server accepts: the system completes the connection and holds
        // the bytes meanwhile, so one thread can play both sides.
        m_impressao.Imprimir(forma.arg(servidor.serverPort()), m_texto, {});
        ASSERT_TRUE(servidor.waitForNewConnection(5000));
        QTcpSocket *s = servidor.nextPendingConnection();
        QByteArray recebido;
        // Bytes already buffered are checked first, since waitForReadyRead waits for new ones and
        // could time out with data at hand.
        while (recebido.size() < m_bytes.size() && (s->bytesAvailable() > 0 || s->waitForReadyRead(2000)))
            recebido += s->readAll();
        EXPECT_EQ(recebido, m_bytes) << forma.toStdString();
    }
}

TEST_F(PrintDestinationsTest, ACupsQueueGetsARawJob)
{
    // A stand-in for lp on the PATH records its arguments and what it read.
    QTemporaryDir bin;
    const QString lp = bin.filePath(u"lp"_s);
    QFile script(lp);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes one argument per line to args and its standard input to job. QString::arg
    // fills only the %1 marks and leaves printf's %s alone.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\ncat > '%1/job'\n").arg(bin.path()).toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front, so this lp is found before any installed one, while sh and cat can
    // still be found.
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    m_impressao.Imprimir(u"RAW:Balcao_1"_s, m_texto, {});
    qputenv("PATH", path);
    // The RAW: prefix is gone from the queue name. The files are read as soon as Imprimir returns,
    // so it must wait for lp to finish.
    EXPECT_EQ(test::readFile(bin.filePath(u"args"_s)), QByteArray("-d\nBalcao_1\n-o\nraw\n"));
    EXPECT_EQ(test::readFile(bin.filePath(u"job"_s)), m_bytes);
}

TEST_F(PrintDestinationsTest, NamesOfOtherThingsAreRefusedBeforeAnythingIsWritten)
{
    // A file left by an earlier run would fail the last check, so it is removed first.
    const QString fora = QDir::tempPath() + u"/vx-fora-da-home.prn"_s;
    QFile::remove(fora);
    // Among the refused names, 99999 exceeds the highest TCP port, 65535, and the last one starts
    // like a serial port but resolves to /dev/sda.
    for (const QString &porta : {u"/dev/sda"_s, u"/etc/passwd"_s, u"../fora.prn"_s, fora, u"\\\\servidor\\matricial"_s,
                                 u"RAW:fila; rm -rf /"_s, u"TCP:host:99999"_s, u"/dev/ttyS0/../sda"_s}) {
        EXPECT_THROW(m_porta.Enviar(porta, "x"), Error) << porta.toStdString();
        EXPECT_THROW(m_impressao.Imprimir(porta, m_texto, {}), Error) << porta.toStdString();
    }
    EXPECT_FALSE(QFile::exists(fora));
}

TEST_F(PrintDestinationsTest, PortNamesOfTheWindowsSettingsAndOfThisSystem)
{
    using T = PortaDeImpressaoPadrao::Tipo;
    // Windows counts ports from 1 and the devices here from 0, so COM1 is ttyS0 and lpt2 is lp1,
    // in either case of letters. An empty caminho means the path is not compared.
    const struct
    {
        QString porta;
        T tipo;
        QString caminho;
    } casos[] = {
        {u"COM1"_s, T::Dispositivo, u"/dev/ttyS0"_s},
        {u"lpt2"_s, T::Dispositivo, u"/dev/lp1"_s},
        {u"/dev/usb/lp0"_s, T::Dispositivo, u"/dev/usb/lp0"_s},
        {u"/dev/ttyUSB1"_s, T::Dispositivo, u"/dev/ttyUSB1"_s},
        {u"TCP:impressora.local"_s, T::Tcp, {}},
        {u"RAW:Matricial"_s, T::FilaCups, {}},
        {u"C:\\Vendrix\\rel.txt"_s, T::Arquivo, VendrixHome::file(u"Vendrix/rel.txt"_s)},
    };
    for (const auto &c : casos) {
        const auto d = PortaDeImpressaoPadrao::Interpretar(c.porta);
        EXPECT_EQ(d.tipo, c.tipo) << c.porta.toStdString();
        if (!c.caminho.isEmpty()) {
            EXPECT_EQ(d.caminho, c.caminho) << c.porta.toStdString();
        }
    }
    // A network name without a port falls back to 9100.
    EXPECT_EQ(PortaDeImpressaoPadrao::Interpretar(u"TCP:impressora.local"_s).porta, 9100);
}

TEST_F(PrintDestinationsTest, AnEmptyTextSendsNothingButTheChoiceIsKept)
{
    QFile ultima(ImpressaoMatricial::ArquivoUltimaImp());
    ASSERT_TRUE(ultima.open(QIODevice::WriteOnly));
    ultima.write("anterior");
    ultima.close();
    // No printer listens there: an attempt to send would fail.
    m_impressao.Imprimir(u"TCP:127.0.0.1:1"_s, ImpressaoMatricial::TextoDoConteudo({u"  "_s}), {});
    // Blanks alone count as empty text: the earlier last print is removed rather than kept, so it
    // cannot pass for this one.
    EXPECT_FALSE(QFile::exists(ImpressaoMatricial::ArquivoUltimaImp()));
    EXPECT_EQ(ImpressaoMatricial::ImpressoraPadrao(), u"TCP:127.0.0.1:1");
    // The same port with real text throws, which shows that the empty print above never tried to
    // connect.
    EXPECT_THROW(m_impressao.Imprimir(u"TCP:127.0.0.1:1"_s, m_texto, {}), Error);
}

// Keeps the port and text of the latest call, so an empty porta after a clear means it was not
// called.
class CupomDeTeste final : public IImpressoraDeCupom
{
public:
    void ImprimirTexto(const QString &porta, const QString &texto) override
    {
        this->porta = porta;
        this->texto = texto;
    }
    QString porta, texto;
};

TEST_F(PrintDestinationsTest, TheFortyColumnModeGoesThroughTheReceiptPrinter)
{
    EXPECT_THROW(m_impressao.Imprimir(u"/dev/usb/lp9"_s, m_texto, u"MODO TEXTO 40 cols"_s), Error)
        << "no receipt printer on this terminal";
    CupomDeTeste cupom;
    ImpressaoMatricial comCupom(m_porta, &cupom);
    comCupom.Imprimir(u"/dev/usb/lp9"_s, m_texto, u"MODO TEXTO 40 cols"_s);
    EXPECT_EQ(cupom.porta, u"/dev/usb/lp9");
    // The receipt printer gets the text as it was handed in, while the last-print file holds the
    // cleaned bytes a port would receive.
    EXPECT_EQ(cupom.texto, m_texto);
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoUltimaImp()), m_bytes);
    // A file destination is a file in every mode.
    cupom.porta.clear();
    comCupom.Imprimir(u"cupom.txt"_s, m_texto, u"MODO TEXTO 40 cols"_s);
    EXPECT_TRUE(cupom.porta.isEmpty());
    EXPECT_TRUE(QFile::exists(VendrixHome::file(u"cupom.txt"_s)));
}

} // namespace
