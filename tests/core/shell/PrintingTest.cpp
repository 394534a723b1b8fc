/*
 * Covers text printing from the cleaning of characters to the choice of destination. A print is
 * first offered to the port object as a file; if that declines, it goes to the receipt printer in
 * 40-column mode or to the port as bytes. Recording doubles stand in for the devices, while the
 * remembered printer and the last-print copy are real files under a temporary home.
 */
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

TEST(PrintCleaning, EveryCharacterAsThePrintersTakeIt)
{
    // Characters with a plain equivalent are replaced first and the rest become "?". The result
    // may be longer than the input, as an ellipsis turns into three dots. The euro sign is refused
    // although windows-1252 has a byte for it, because its code point is above 255.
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
    for (const auto &c : casos)
        EXPECT_EQ(LimparTextoParaImpressao(c.entrada), c.saida) << c.regra;
}

// A port that records what the dialog's print hands it.
class PortaGravada final : public IPortaDeImpressao
{
public:
    bool GravarDestinoEmArquivo(const QString &destino, const QString &texto, bool salvarUltimaImp) override
    {
        // False means "not a file", which tells the caller to go on to a port or the receipt
        // printer.
        if (!destino.endsWith(u".prn"_s))
            return false;
        arquivos << destino + u'|' + texto + (salvarUltimaImp ? u"|ultima"_s : u""_s);
        return true;
    }
    void Enviar(const QString &porta, const QByteArray &bytes) override
    {
        // Throws before recording, so a failed send leaves no trace in enviados.
        if (!falha.isEmpty())
            throw Error(falha);
        enviados << porta.toUtf8() + '|' + bytes;
    }
    QStringList arquivos;
    QByteArrayList enviados;
    QString falha;
};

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

class TextPrintTest : public ::testing::Test
{
protected:
    // Leaves an older copy behind so that a test can tell whether printing replaced or removed it.
    void ultimaImpressaoAnterior()
    {
        QFile ultima(ImpressaoMatricial::ArquivoUltimaImp());
        ASSERT_TRUE(ultima.open(QIODevice::WriteOnly));
        ultima.write("anterior");
    }

    // Declared first so that it is in place before the other members and outlives them. The print
    // object further down keeps using the port and the receipt printer, so it must stay below
    // both.
    test::ScopedHome m_home;
    PortaGravada m_porta;
    CupomDeTeste m_cupom;
    ImpressaoMatricial m_impressao{m_porta, &m_cupom};
    // In the expected bytes º is BA and ã is E3, and the en dash has already become a hyphen. The
    // last line end is followed by one more CR LF, added for the port.
    const QString m_texto = ImpressaoMatricial::TextoDoConteudo({u"PEDIDO Nº 12"_s, u"Pão de queijo \u2013 R$ 3,50"_s});
    // What a port receives: the cleaned text and CR LF, in windows-1252.
    const QByteArray m_bytes = QByteArray("PEDIDO N\xBA 12\r\nP\xE3o de queijo - R$ 3,50\r\n\r\n");
};

TEST_F(TextPrintTest, APortGetsTheCleanedTextAndTheChoiceIsRemembered)
{
    ultimaImpressaoAnterior();
    m_impressao.Imprimir(u"/dev/usb/lp0"_s, m_texto, {});
    ASSERT_EQ(m_porta.enviados.size(), 1);
    EXPECT_EQ(m_porta.enviados[0], "/dev/usb/lp0|" + m_bytes);
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoUltimaImp()), m_bytes);
    EXPECT_EQ(ImpressaoMatricial::ImpressoraPadrao(), u"/dev/usb/lp0");
    // The file ends its line with CR LF, which reading the default printer back must strip.
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoDefPrn()), "/dev/usb/lp0\r\n");
}

TEST_F(TextPrintTest, AFileDestinationIsWrittenAsAFileInEveryMode)
{
    for (const QString &modo : {QString(), u"MODO TEXTO 40 cols"_s}) {
        m_porta.arquivos.clear();
        // The spaces around the name are trimmed before the destination is tested. The file
        // receives the text as given, with its en dash, since cleaning belongs to the way to a
        // port.
        m_impressao.Imprimir(u" saida.prn "_s, m_texto, modo);
        EXPECT_EQ(m_porta.arquivos, QStringList{u"saida.prn|"_s + m_texto + u"|ultima"_s}) << modo.toStdString();
        EXPECT_TRUE(m_porta.enviados.isEmpty());
        EXPECT_TRUE(m_cupom.porta.isEmpty());
    }
}

TEST_F(TextPrintTest, AnEmptyTextSendsNothingButTheChoiceIsKept)
{
    ultimaImpressaoAnterior();
    // Content made of blanks alone counts as empty. The older copy is removed as well, so
    // reprinting cannot bring back a previous document.
    m_impressao.Imprimir(u"TCP:127.0.0.1:9100"_s, ImpressaoMatricial::TextoDoConteudo({u"  "_s}), {});
    EXPECT_TRUE(m_porta.enviados.isEmpty());
    EXPECT_FALSE(QFile::exists(ImpressaoMatricial::ArquivoUltimaImp()));
    EXPECT_EQ(ImpressaoMatricial::ImpressoraPadrao(), u"TCP:127.0.0.1:9100");
}

TEST_F(TextPrintTest, APortThatFailsRaisesAndTheChoiceIsAlreadyKept)
{
    m_porta.falha = u"Não foi possível abrir a porta /dev/usb/lp9."_s;
    try {
        m_impressao.Imprimir(u"/dev/usb/lp9"_s, m_texto, {});
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), m_porta.falha);
    }
    // The choice is stored before the send, so it survives the error.
    EXPECT_EQ(ImpressaoMatricial::ImpressoraPadrao(), u"/dev/usb/lp9");
}

TEST_F(TextPrintTest, TheFortyColumnModeGoesThroughTheReceiptPrinter)
{
    m_impressao.Imprimir(u"/dev/usb/lp9"_s, m_texto, u"MODO TEXTO 40 cols"_s);
    EXPECT_EQ(m_cupom.porta, u"/dev/usb/lp9");
    // The receipt printer gets the original text, while the last-print copy below holds the
    // cleaned bytes.
    EXPECT_EQ(m_cupom.texto, m_texto);
    EXPECT_TRUE(m_porta.enviados.isEmpty());
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoUltimaImp()), m_bytes);
    // The receipt printer is optional, but this mode does not fall back to the plain port without
    // one.
    ImpressaoMatricial semCupom(m_porta, nullptr);
    EXPECT_THROW(semCupom.Imprimir(u"/dev/usb/lp9"_s, m_texto, u"MODO TEXTO 40 cols"_s), Error)
        << "no receipt printer on this terminal";
}

} // namespace
