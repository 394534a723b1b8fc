// The Prix scale session over a pseudo-terminal playing the scale.

#include "tests/devices/DispositivoSerialFalso.h"

#include "devices/scale/BalancaPrix.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

// One answer of the scale, with the status, weight and log line it must lead to.
struct CasoDePeso
{
    const char *nome;
    // Bytes sent back on ENQ; an empty array plays a scale that stays silent.
    QByteArray resposta;
    QString status;
    QString peso;
    // One whole line of the log, not a fragment, since the list is searched for an equal entry.
    QString linhaDoLog;
};

class PesoPelaSerial : public ::testing::TestWithParam<CasoDePeso>
{
};

// The result of LerPeso is read from Status, Peso and the log, so all three are checked for the
// same answer.
TEST_P(PesoPelaSerial, AnswersToEnq)
{
    const CasoDePeso &c = GetParam();
    DispositivoSerialFalso balanca([&](const QByteArray &novo) { return novo.contains('\x05') ? c.resposta : QByteArray(); });
    QStringList log;
    BalancaPrix b([&](const QString &l) { log << l; });
    // "abc" is not a speed: the connection must still be made, at the 9600 checked on the next
    // line.
    ASSERT_TRUE(b.Conectar(balanca.porta(), u"abc"_s)) << log.join(u'\n').toStdString();
    EXPECT_EQ(b.Porta().Baud, 9600);
    b.LerPeso();
    EXPECT_EQ(b.Status(), c.status);
    EXPECT_EQ(b.Peso(), c.peso);
    EXPECT_TRUE(log.contains(c.linhaDoLog)) << log.join(u'\n').toStdString();
    b.Desconectar();
}

// A full answer is 02 and five characters. Digits are read with three decimals, so 01250 is
// "1,250"; five letters I, N or S give a word, still with status OK. Shorter answers leave the
// weight at "----". The literal "\x02" "01250" is split because the hexadecimal escape would
// otherwise take in the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Balanca, PesoPelaSerial,
    ::testing::Values(
        CasoDePeso{"weight", "\x02" "01250", u"OK"_s, u"1,250"_s, u"Resposta válida (6 bytes)."_s},
        CasoDePeso{"unstable", "\x02IIIII", u"OK"_s, u"Instável"_s, u"Peso formatado: Instável"_s},
        CasoDePeso{"negative", "\x02NNNNN", u"OK"_s, u"Negativo"_s, u"Peso formatado: Negativo"_s},
        CasoDePeso{"overload", "\x02SSSSS", u"OK"_s, u"Sobrecarga"_s, u"Peso formatado: Sobrecarga"_s},
        CasoDePeso{"ack_alone", "\x06", u"Comando OK (ACK)"_s, u"----"_s,
                   u"Formato inesperado ou Timeout Parcial (Recebido 1 bytes)."_s},
        CasoDePeso{"partial", "\x02" "01", u"Resposta desconhecida"_s, u"----"_s,
                   u"Formato inesperado ou Timeout Parcial (Recebido 3 bytes)."_s},
        CasoDePeso{"silence", QByteArray(), u"Timeout"_s, u"----"_s,
                   u"Timeout: nenhuma resposta recebida (0 bytes)."_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// The whole log of a session, line by line, and of a port that does not open.
TEST(BalancaSerial, TheLogTellsEveryStep)
{
    DispositivoSerialFalso balanca([](const QByteArray &novo) { return novo.contains('\x05') ? QByteArray("\x02" "01250") : QByteArray(); });
    QStringList log;
    BalancaPrix b([&](const QString &l) { log << l; });
    const QString p = balanca.porta();
    // A speed that is valid must be kept, as the "@ 4800 bps" in the log shows.
    ASSERT_TRUE(b.Conectar(p, u"4800"_s));
    b.LerPeso();
    b.Desconectar();
    const QString r = u"\x02"_s + u"01250"_s;
    // Compares the whole list, so an added, missing or reordered line fails. The received text is
    // logged raw, with its 02 byte.
    EXPECT_EQ(log, (QStringList{u"Tentando conectar a "_s + p + u"..."_s, u"Configurando DCB..."_s, u"DCB configurado."_s,
                                u"Configurando Timeouts..."_s, u"Timeouts configurados."_s,
                                u"Conectado com sucesso a "_s + p + u" @ 4800 bps"_s, u"Solicitando peso (ENQ)…"_s,
                                u"Comando ENQ enviado."_s, u"Aguardando resposta (1500 ms via API)..."_s,
                                u"Recebido 6 bytes: \""_s + r + u"\""_s, u"Resposta válida (6 bytes)."_s,
                                u"Processando: \""_s + r + u"\" (6 bytes)"_s, u"Peso formatado: 1,250"_s,
                                u"Tentando desconectar..."_s, u"Desconectado com sucesso."_s}))
        << log.join(u'\n').toStdString();
    EXPECT_EQ(b.Status(), u"Desconectado"_s);
    // Disconnecting must clear the 1,250 read before, so that an old weight does not stay on
    // display.
    EXPECT_EQ(b.Peso(), u"----"_s);

    // Both sessions write to the same list, so it is emptied before the second one starts.
    log.clear();
    BalancaPrix falha([&](const QString &l) { log << l; });
    EXPECT_FALSE(falha.Conectar(u"/dev/nao-existe-balanca"_s, u"9600"_s));
    EXPECT_FALSE(falha.IsConnected());
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), u"Tentando conectar a /dev/nao-existe-balanca..."_s);
    ASSERT_EQ(log.size(), 2) << "nothing said configured on a line that did not open: " << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.last().startsWith(u"ERRO ao conectar/configurar: "_s)) << log.join(u'\n').toStdString();
    // 29 is the length of "ERRO ao conectar/configurar: ". What follows it is the reason, and the
    // status must repeat that same text.
    EXPECT_EQ(falha.Status(), u"Erro: "_s + log.last().mid(29)) << log.last().toStdString();
    EXPECT_FALSE(log.contains(u"Conectado com sucesso a /dev/nao-existe-balanca @ 9600 bps"_s));
}

TEST(BalancaSerial, PriceAndTareFramesReachTheScale)
{
    DispositivoSerialFalso balanca([](const QByteArray &) { return QByteArray(); });
    // Built without a log function, which the session must accept.
    BalancaPrix b({});
    ASSERT_TRUE(b.Conectar(balanca.porta(), u"9600"_s));
    b.EnviarPreco(u"16,58"_s);
    b.EnviarTara(u"360"_s);
    // Each value travels as six digits padded with zeros: "16,58" loses its comma and becomes
    // 001658 between 02 and 03, and "360" becomes 000360 between 01 and 03.
    const QByteArray esperado = "\x02" "001658\x03\x01" "000360\x03";
    EXPECT_TRUE(balanca.aguardarBytes(esperado.size()))
        << "the scale read only " << balanca.recebido().toHex().toStdString();
    // Equality also shows that connecting sends no bytes of its own to the scale.
    EXPECT_EQ(balanca.recebido(), esperado);
    b.Desconectar();
}

// A line that goes away while connected: the weight request says the
// communication failed and leaves the screen disconnected; a price or tare
// that cannot go says so in the log.
TEST(BalancaSerial, ALineThatGoesAwayEndsTheConnection)
{
    QStringList log;
    BalancaPrix b([&](const QString &l) { log << l; });
    {
        // The scale is destroyed at the end of this block while b still holds the line, which is
        // how the loss is produced.
        DispositivoSerialFalso balanca;
        ASSERT_TRUE(b.Conectar(balanca.porta(), u"9600"_s));
    }
    log.clear();
    // The failed price must not keep the tare and the weight request from being tried, so LerPeso
    // comes last.
    b.EnviarPreco(u"16,58"_s);
    b.EnviarTara(u"360"_s);
    b.LerPeso();
    // Two lines per call, the attempt and its error. It stops the test because the entries are
    // read by index below.
    ASSERT_EQ(log.size(), 6) << log.join(u'\n').toStdString();
    EXPECT_EQ(log[0], u"Enviando Preço: \x02"_s + u"001658\x03"_s);
    // 22 is the length of the prefix, so a longer line proves that a reason follows it. The 21 in
    // the two checks further down works the same way.
    EXPECT_TRUE(log[1].startsWith(u"Erro ao enviar preço: "_s) && log[1].size() > 22) << log[1].toStdString();
    EXPECT_EQ(log[2], u"Enviando Tara: \x01"_s + u"000360\x03"_s);
    EXPECT_TRUE(log[3].startsWith(u"Erro ao enviar tara: "_s) && log[3].size() > 21) << log[3].toStdString();
    EXPECT_EQ(log[4], u"Solicitando peso (ENQ)…"_s);
    EXPECT_TRUE(log[5].startsWith(u"Erro de comunicação: "_s) && log[5].size() > 21) << log[5].toStdString();
    EXPECT_EQ(b.Status(), u"Erro comunicação"_s);
    // After the failed weight request the session counts as closed without a call to Desconectar.
    EXPECT_FALSE(b.IsConnected());
    EXPECT_EQ(b.Peso(), u"----"_s);
}

} // namespace
} // namespace vx::test
