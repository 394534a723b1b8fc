// The counter's straight printout to the company's counter printer, through
// the devices' own ports: the private CUPS queue of scripts/test, a queue
// that does not exist, a printer that refuses the connection and a text file.

#include "tests/sales/CashFixture.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "devices/port/TVIVoDevice.h"
#include "sales/counter/ImpressoraDoPdv.h"

#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The ports as the program sends to them.
struct PortaDosDispositivos final : shell::IPortaDeImpressao
{
    bool GravarDestinoEmArquivo(const QString &destino, const QString &texto, bool salvarUltimaImp) override
    {
        return devices::TImpressaoDoDM::TryWriteTextPrinterDestination(destino, texto, salvarUltimaImp);
    }
    void Enviar(const QString &porta, const QByteArray &bytes) override
    {
        // A device lives for one send: the port is set before Ativar opens it, and the bytes go
        // out between Ativar and Desativar.
        devices::TVIVoDevice d;
        d.setPorta(porta);
        d.Ativar();
        d.EnviaString(bytes);
        d.Desativar();
    }
};

// The É is there to show the encoding. A hex escape swallows every hex digit that follows it, so a
// text starting with a digit or A to F right after \x12 would change the byte.
const QStringList Pedido{u"\x12PRE-VENDA: 000123 - ENTREGAR"_s, u"CLIENTE  : 55-JOSÉ DA SILVA"_s};
// Each line ends in CR LF, É becomes the single byte C9, and the closing ESC w has no line end
// after it.
const QByteArray PedidoEnviado = "\x12PRE-VENDA: 000123 - ENTREGAR\r\nCLIENTE  : 55-JOS\xC9 DA SILVA\r\n\x1Bm\r\n\x1Bw";

class CounterPrinterTest : public CashTest
{
protected:
    void impressora(const QString &nome)
    {
        db().command(u"UPDATE T_EMP SET IMPRESSORAPDV = ? WHERE CDEMP = 1"_s, {nome});
    }
    // Uses the printer stored for company 1, so a test calls impressora() first. Notices and the
    // hiding of the progress window are collected through the two callbacks.
    bool enviar(const QStringList &texto = Pedido)
    {
        sales::ImpressoraDoPdv i(db(), porta, [this](const QString &m) { avisos << m; }, [this] { ++progressoOculto; });
        return i.EnviarImpressaoPedido(1, texto);
    }
    // An absent file gives nullopt and an empty one gives an empty array, so EXPECT_FALSE on the
    // result means that the file does not exist.
    static std::optional<QByteArray> arquivo(const char *nome)
    {
        QFile f(VendrixHome::file(QString::fromLatin1(nome)));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

    ScopedHome home;
    PortaDosDispositivos porta;
    QStringList avisos;
    int progressoOculto = 0;
};

TEST_P(CounterPrinterTest, TheCupsQueueGetsThePrintoutAndTheTerminalKeepsItsCopies)
{
    // Everything below needs the queue, so without it the test ends here before any check.
    if (!HaCupsDeTeste())
        return;
    const FilaCupsDeTeste cups;
    const QString fila = cups.nome();
    const PrinterStandIn &termica = cups.impressora();
    // The blanks around the name are deliberate: DefPrn.txt and the default printer must show it
    // without them.
    impressora(u" RAW:"_s + fila + u' ');

    EXPECT_TRUE(enviar());
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    // The queue delivers in its own time, so the test waits for the full length before it
    // compares.
    ASSERT_TRUE(termica.aguardarBytes(PedidoEnviado.size()));
    EXPECT_EQ(termica.tudo(), PedidoEnviado) << "the printout in windows-1252, then ESC m and ESC w";
    EXPECT_EQ(arquivo("ImpressaoPDV.txt"), PedidoEnviado);
    EXPECT_EQ(arquivo("DefPrn.txt"), (u"RAW:"_s + fila + u"\r\n\x1Bm\r\n\x1Bw"_s).toLatin1());
    EXPECT_EQ(shell::ImpressaoMatricial::ImpressoraPadrao(), u"RAW:"_s + fila) << "the print dialog offers it next";
    EXPECT_FALSE(arquivo("PedPDV.txt"));
}

// A queue the scheduler does not know and a network printer that refuses
// the connection: told once, not printed, and the printout kept.
TEST_P(CounterPrinterTest, APrinterThatCannotBeReachedIsToldAndThePrintoutKeptInPedPdv)
{
    PortaRecusada recusada;
    for (const QString &nome : {u"RAW:vendrix-fila-inexistente"_s, u"TCP:127.0.0.1:%1"_s.arg(recusada.porta())}) {
        SCOPED_TRACE(nome.toStdString());
        // Cleared in each round, as are the notices; otherwise the file kept by the first printer
        // would pass for the second one's.
        QFile::remove(VendrixHome::file(u"PedPDV.txt"_s));
        avisos.clear();
        impressora(nome);
        EXPECT_FALSE(enviar());
        EXPECT_EQ(avisos, QStringList{u"Impressora não encontrada ou desligada!!!"_s});
        EXPECT_EQ(arquivo("PedPDV.txt"), PedidoEnviado);
    }
}

TEST_P(CounterPrinterTest, AFileDestinationTakesThePrintoutAndNoPrinterOrNoTextSendsNothing)
{
    impressora(u"pdv.txt"_s);
    EXPECT_TRUE(enviar());
    const std::optional<QByteArray> texto = arquivo("pdv.txt");
    ASSERT_TRUE(texto);
    EXPECT_TRUE(texto->contains("PRE-VENDA: 000123")) << texto->toStdString();
    EXPECT_FALSE(arquivo("DefPrn.txt")) << "a file is no printer for the print dialog";
    EXPECT_FALSE(arquivo("PedPDV.txt"));

    // Removed so that its absence after the next call proves that an empty printout writes
    // nothing.
    QFile::remove(VendrixHome::file(u"pdv.txt"_s));
    // Lines of blanks and null strings together count as no text.
    EXPECT_FALSE(enviar({u"   "_s, QString()})) << "an empty printout";
    EXPECT_FALSE(arquivo("pdv.txt"));
    EXPECT_EQ(progressoOculto, 0) << "a printer is configured: the progress window is not touched";

    // A name of blanks is no printer. Unlike an unreachable printer, this gives no notice and
    // keeps no copy in PedPDV.txt.
    impressora(u"  "_s);
    EXPECT_FALSE(enviar());
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
    EXPECT_EQ(progressoOculto, 1) << "no printer: the progress window is taken down";
    for (const char *nome : {"pdv.txt", "DefPrn.txt", "ImpressaoPDV.txt", "PedPDV.txt"})
        EXPECT_FALSE(arquivo(nome)) << nome;
}

VX_DB_TEST_SUITE(CounterPrinterTest);

} // namespace
} // namespace vx::test
