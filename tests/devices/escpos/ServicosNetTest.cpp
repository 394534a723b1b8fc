// The data module's printouts end to end: the terminal's files name a
// network printer (a stand-in on 127.0.0.1) or a text file.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"

#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ORC.h"
#include "core/entities/TT_RECIBO.h"
#include "core/util/CflSys.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/TImpressaoDoDM.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;
using S = TImpressaoDoDM;

// Keeps the caption and lines of the latest call. A second call overwrites the first, so a case
// reads them after a single print.
class MatricialFalsa : public IImpressaoMatricial
{
public:
    void Imprimir(const QString &caption, const QStringList &linhas) override
    {
        titulo = caption;
        texto = linhas;
    }
    QString titulo;
    QStringList texto;
};

class OrcamentoFalso : public IRelatorioDeOrcamento
{
public:
    void ImprimirOrcamento(const TT_ORC &) override { ++vezes; }
    int vezes = 0;
};

class Servicos : public ::testing::Test
{
protected:
    // The terminal settings are written on each call, while a null `modo` leaves cfl.sys
    // untouched. A case that needs that file to be absent must therefore make its null call before
    // any call with a mode.
    void configurar(const QString &modo, const QString &porta, int modelo = 1)
    {
        writeFile(home.path() + u'/' + VendrixHome::programName() + u".ini"_s,
                 u"[CONFIG]\r\nModelo=%1\r\nPorta=%2\r\n"_s.arg(modelo).arg(porta).toLatin1());
        if (!modo.isNull())
            writeFile(TCflSys::arquivo(), modo.toLatin1() + "\r\n");
    }
    TT_RECIBO recibo()
    {
        TT_RECIBO r;
        r.SetRECNO(7);
        r.SetVALOR(Currency::fromInt(50));
        r.SetDECLI(u"Ana"_s);
        r.SetREF1(u"Mensalidade"_s);
        return r;
    }
    QString portaTcp() const { return u"TCP:127.0.0.1:%1"_s.arg(impressora.porta()); }
    // The printer reads on its own thread: waits until what it received
    // holds `completo` (the job's end as the case knows it); the limit only
    // guards a hang.
    ::testing::AssertionResult recebeu(const std::function<bool(const QByteArray &)> &completo) const
    {
        QDeadlineTimer prazo(60000);
        while (!completo(impressora.tudo())) {
            if (prazo.hasExpired())
                return ::testing::AssertionFailure() << "the job did not end within 60 s; received "
                                                     << mostrar(impressora.tudo());
            // Asks for one byte more than has arrived, so the wait ends as soon as the job moves
            // on. If nothing comes within the short limit, the loop tests the condition and the
            // deadline again.
            impressora.aguardarBytes(impressora.tudo().size() + 1, 100);
        }
        return ::testing::AssertionSuccess();
    }

    // Members are built in this order and destroyed in reverse, so the home exists before the
    // services are made and outlives them.
    ScopedHome home;
    PrinterStandIn impressora;
    std::shared_ptr<TT_EMP> empresa = [] {
        auto e = std::make_shared<TT_EMP>();
        e->SetCDEMP(1);
        e->SetDEEMP(u"Loja"_s);
        return e;
    }();
    // The lambda reads `empresa` at each call, so a change made to the company in the middle of a
    // case reaches the next print.
    S servicos{[this] { return std::shared_ptr<const TT_EMP>(empresa); }};
};

TEST_F(Servicos, FortyColumnReceiptPrintsThenFeedsAndCuts)
{
    configurar(u"MODO TEXTO 40 cols"_s, portaTcp());
    servicos.ImprimirRecibo(false, false, false, false, recibo(), 2025, 5, 3, {});
    // The cut has to be found after the text: one sent ahead of the receipt must not end the wait
    // while the job is still arriving.
    ASSERT_TRUE(recebeu([](const QByteArray &b) {
        const qsizetype texto = b.indexOf("RECIBO 000007");
        return texto >= 0 && b.lastIndexOf(hex("1D 56 01")) > texto;
    })) << "the receipt, then its cut";
    const QByteArray b = impressora.tudo();
    const qsizetype texto = b.indexOf("RECIBO 000007");
    const qsizetype corte = b.lastIndexOf(hex("1D 56 01"));
    ASSERT_GE(texto, 0) << mostrar(b);
    ASSERT_GT(corte, texto) << "the cut must come after the receipt";
    // Between the text and the cut there must be five feeds in a row, each one a space followed by
    // LF.
    EXPECT_TRUE(b.mid(texto, corte - texto).contains(QByteArray(" \n").repeated(5)));
}

TEST_F(Servicos, EightyColumnReceiptGoesToTheDotMatrixDialogOnly)
{
    auto matricial = std::make_shared<MatricialFalsa>();
    servicos.ImpressaoMatricial = matricial;
    configurar(u"MODO TEXTO 80 cols"_s, portaTcp());
    servicos.ImprimirRecibo(false, false, false, false, recibo(), 2025, 5, 3, {});
    EXPECT_EQ(matricial->titulo, u"Impressão do Recibo :000007"_s);
    // These 30 lines match the list that TextoDoRecibo80 returns, from the company heading to the
    // closing form feed.
    EXPECT_EQ(matricial->texto.size(), 30);
    // A connection would show up on the printer's own thread, so its absence can be judged only
    // after waiting a little.
    EXPECT_FALSE(impressora.aguardarConexoes(1, 300)) << "the receipt printer was opened in the 80-column mode";
}

TEST_F(Servicos, UnknownOrMissingModeSaysSo)
{
    configurar(QString(), portaTcp());
    try {
        servicos.ImprimirRecibo(false, false, false, false, recibo(), 2025, 5, 3, {});
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"O modo de impressão do terminal não está configurado"_s));
    }
    configurar(u"MODO GRAFICO"_s, portaTcp());
    try {
        servicos.ImprimirRecibo(false, false, false, false, recibo(), 2025, 5, 3, {});
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Modo de impressão desconhecido na linha 1 do cfl.sys: \"MODO GRAFICO\""_s));
    }
    // Both calls had a valid port to use, so no connection here means the mode is checked before
    // the port is opened.
    EXPECT_FALSE(impressora.aguardarConexoes(1, 200));
}

TEST_F(Servicos, ReceiptToATextDestination)
{
    configurar(u"MODO TEXTO 40 cols"_s, u"recibos/ultimo.txt"_s);
    servicos.ImprimirRecibo(false, false, false, false, recibo(), 2025, 5, 3, {});
    QFile f(home.path() + u"/recibos/ultimo.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains(u"RECIBO 000007"_s));
    EXPECT_TRUE(texto.contains(QString(48, u'-')));
    // The receipt data holds no '<' of its own, so finding one would mean that a tag had reached
    // the file untranslated.
    EXPECT_FALSE(texto.contains(u'<'));
}

TEST_F(Servicos, TextPrintingCutsAndSendsEscWThroughThePort)
{
    // COM9 in the settings loses to the port given as an argument, and the missing cfl.sys is no
    // obstacle: plain text needs no print mode, unlike ImprimirRecibo.
    configurar(QString(), u"COM9"_s);
    servicos.ImprimirTexto({u"<n>Pedido 12</n>"_s, u"Mesa 4"_s}, portaTcp());
    ASSERT_TRUE(recebeu(
        [](const QByteArray &b) { return b.contains("Pedido 12") && b.contains(hex("1D 56 01 1B 77")); }))
        << "the text, then its cut and ESC w";
    const QByteArray b = impressora.tudo();
    EXPECT_TRUE(b.contains("Pedido 12"));
    EXPECT_TRUE(b.endsWith(hex("1D 56 01 1B 77"))) << mostrar(b.right(12));
    EXPECT_FALSE(QFile::exists(u"COM9"_s));
}

TEST_F(Servicos, TextPrintingToAFile)
{
    // Nothing is configured here, as a text destination needs no terminal settings. The cut tag
    // turns into line breaks that are trimmed, leaving one CRLF at the end.
    servicos.ImprimirTexto({u"<n>Pedido 12</n>"_s, u"</corte_total>"_s}, u"pedido.prn"_s);
    QFile f(home.path() + u"/pedido.prn"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Pedido 12\r\n"));
    EXPECT_FALSE(QFile::exists(home.path() + u"/UltimaImp.txt"_s));
}

TEST_F(Servicos, QuotesGoToTheReportOfTheCompanysKind)
{
    auto livre = std::make_shared<OrcamentoFalso>();
    auto relatorio = std::make_shared<OrcamentoFalso>();
    TT_ORC orcamento;
    // With neither report assigned the call throws instead of dropping the quote silently.
    EXPECT_THROW(servicos.ImprimirOrcamento(orcamento), Error);
    servicos.PropostaLivre = livre;
    servicos.RelatorioOrcamento = relatorio;
    servicos.ImprimirOrcamento(orcamento);
    empresa->SetREPRESN(u"S"_s);
    servicos.ImprimirOrcamento(orcamento);
    // One call each shows that changing REPRESN moved the second quote to the other report, so the
    // choice is made again on each print.
    EXPECT_EQ(livre->vezes, 1);
    EXPECT_EQ(relatorio->vezes, 1);
}

} // namespace
} // namespace vx::test
