/*
 * Sends one prepared text through the dot-matrix printing object to a file, a pseudo-terminal, a
 * TCP printer and a CUPS queue, and compares the bytes that come out at the far end. Further
 * destination names must throw instead of printing. Each test gets its own home, port and printing
 * object from the fixture. A separate table test covers how the lookup grid turns a value into
 * cell text.
 */
#include "app/forms/ImpressaoPelosDispositivos.h"
#include "app/forms/TConsulta.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace vx;
using namespace vx::app::forms;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

// The print dialog's text through the receipt-printer layer's ports: each
// destination receives exactly the cleaned text in windows-1252, and
// "UltimaImp.txt" the same.
class PrintPortsTest : public ::testing::Test
{
protected:
    // Declaration order matters: the home exists before the port and the printing object are
    // built, and outlives both.
    test::ScopedHome m_home;
    TPortaDosDispositivos m_porta;
    ImpressaoMatricial m_impressao{m_porta, nullptr};
    const QString m_texto = ImpressaoMatricial::TextoDoConteudo({u"PEDIDO Nº 12"_s, u"Pão de queijo \u2013 R$ 3,50"_s});
    // The º and ã become the single bytes BA and E3, the en dash becomes a plain hyphen, and lines
    // end in CR LF with one empty line after the last.
    const QByteArray m_bytes = QByteArray("PEDIDO N\xBA 12\r\nP\xE3o de queijo - R$ 3,50\r\n\r\n");
};

TEST_F(PrintPortsTest, AFileBelowTheHome)
{
    m_impressao.Imprimir(u"saida\\pedido.PRN"_s, m_texto, {});
    // A file destination ends right after the last text line, without the empty line that m_bytes
    // carries.
    const QByteArray texto("PEDIDO N\xBA 12\r\nP\xE3o de queijo - R$ 3,50\r\n");
    EXPECT_EQ(test::readFile(VendrixHome::file(u"saida/pedido.PRN"_s)), texto);
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoUltimaImp()), texto);
}

TEST_F(PrintPortsTest, APseudoTerminal)
{
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    ASSERT_EQ(::grantpt(mestre), 0);
    ASSERT_EQ(::unlockpt(mestre), 0);
    const QString escravo = QString::fromLocal8Bit(::ptsname(mestre));
    m_impressao.Imprimir(escravo, m_texto, {});
    QByteArray recebido;
    pollfd p{mestre, POLLIN, 0};
    // The terminal may deliver the text in pieces, so reading goes on until the expected size has
    // arrived or two seconds pass without data.
    while (recebido.size() < m_bytes.size() && ::poll(&p, 1, 2000) > 0) {
        char buf[256];
        const ssize_t n = ::read(mestre, buf, sizeof buf);
        if (n <= 0)
            break;
        recebido.append(buf, n);
    }
    ::close(mestre);
    EXPECT_EQ(recebido, m_bytes);
    EXPECT_EQ(test::readFile(ImpressaoMatricial::ArquivoUltimaImp()), m_bytes);
}

TEST_F(PrintPortsTest, ANetworkPrinter)
{
    test::PrinterStandIn impressora;
    m_impressao.Imprimir(u"TCP:127.0.0.1:%1"_s.arg(impressora.porta()), m_texto, {});
    ASSERT_TRUE(impressora.aguardarBytes(m_bytes.size()));
    EXPECT_EQ(impressora.tudo(), m_bytes);
}

TEST_F(PrintPortsTest, ACupsQueueGetsARawJob)
{
    // Without a test CUPS the case ends here and counts as passed.
    if (!test::HaCupsDeTeste())
        return;
    const test::FilaCupsDeTeste fila;
    m_impressao.Imprimir(u"RAW:"_s + fila.nome(), m_texto, {});
    ASSERT_TRUE(fila.impressora().aguardarBytes(m_bytes.size()));
    EXPECT_EQ(fila.impressora().tudo(), m_bytes);
}

TEST_F(PrintPortsTest, NamesOfOtherThingsAreRefused)
{
    const QString fora = QDir::tempPath() + u"/vx-fora-da-home.prn"_s;
    // A leftover from an earlier run would make the final existence check fail.
    QFile::remove(fora);
    for (const QString &porta : {u"/dev/sda"_s, u"/etc/passwd"_s, u"../fora.prn"_s, fora, u"\\\\servidor\\matricial"_s,
                                 u"RAW:fila; rm -rf /"_s, u"TCP:127.0.0.1:99999"_s})
        EXPECT_THROW(m_impressao.Imprimir(porta, m_texto, {}), Error) << porta.toStdString();
    EXPECT_FALSE(QFile::exists(fora));
}

// A null integer must give an empty cell, not 0.
TEST(LookupCells, WhatTheGridShowsForAValue)
{
    const struct
    {
        const char *regra;
        QVariant valor;
        QString texto;
    } casos[] = {
        {"a date", QDate(2026, 3, 9), u"09/03/2026"_s},
        {"a date-time at midnight shows the date", QDateTime(QDate(2026, 3, 9), QTime(0, 0)), u"09/03/2026"_s},
        {"a date-time with its time", QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)), u"09/03/2026 14:05:07"_s},
        {"a number, Brazilian, two decimals at least", 1234.5, u"1.234,50"_s},
        {"four decimals kept", 0.1234, u"0,1234"_s},
        {"an integer", 42, u"42"_s},
        {"a text", u"CADEIRA"_s, u"CADEIRA"_s},
        {"null", QVariant(QMetaType::fromType<int>()), QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoDaCelula(c.valor), c.texto) << c.regra;
}

} // namespace
