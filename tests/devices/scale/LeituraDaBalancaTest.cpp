// The counter scale's settings file and its serial exchange, against a
// pseudo-terminal playing the scale.

#include "tests/devices/DispositivoSerialFalso.h"

#include "core/util/Error.h"
#include "devices/scale/LeituraDaBalanca.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

// A case's name as gtest takes it: letters and digits, the rest '_'.
const auto nomeDoCaso = [](const auto &i) {
    std::string n = i.param.nome;
    for (char &c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
};

struct CasoDeLinhas
{
    const char *nome;
    QStringList linhas;
    ConfiguracaoDaBalanca esperado;
};

class LinhasDaBalanca : public ::testing::TestWithParam<CasoDeLinhas>
{
};

TEST_P(LinhasDaBalanca, GiveTheCodes)
{
    EXPECT_EQ(ConverterLinhasDaBalanca(GetParam().linhas), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LinhasDaBalanca,
    ::testing::Values(
        CasoDeLinhas{"blanks around and any case", {u"  com3 "_s, u"4800"_s, u"8"_s, u"par"_s}, {3, 1, 1, 2}},
        CasoDeLinhas{"unknown texts take the defaults", {u"COM10"_s, u"19200"_s, u"9"_s, u"Mark"_s}, {1, 2, 0, 3}},
        CasoDeLinhas{"a printer port is port 1", {u"LPT1"_s, u"2400"_s, u"7"_s, u"NENHUMA"_s}, {1, 0, 0, 0}},
        CasoDeLinhas{"COM9 and odd parity", {u"Com9"_s, u"9600"_s, u"8"_s, u"impar"_s}, {9, 2, 1, 1}},
        CasoDeLinhas{"space parity, lines after the fourth ignored",
                     {u"COM1"_s, u"9600"_s, u"7"_s, u"Espaco"_s, u"COM2"_s}, {1, 2, 0, 3}}),
    nomeDoCaso);

TEST(LinhasDaBalanca, FewerThanFourLinesAreRefused)
{
    EXPECT_THROW(ConverterLinhasDaBalanca({u"COM1"_s, u"9600"_s, u"8"_s}), Error);
}

TEST(PesoDaBalanca, GramsBecomeKilograms)
{
    EXPECT_DOUBLE_EQ(PesoEmQuilos("00350"), 0.35);
    EXPECT_DOUBLE_EQ(PesoEmQuilos("01250"), 1.25);
    EXPECT_DOUBLE_EQ(PesoEmQuilos("00000"), 0);
    EXPECT_DOUBLE_EQ(PesoEmQuilos("0A350"), 0);
    EXPECT_DOUBLE_EQ(PesoEmQuilos(""), 0);
}

// The ports mapped to the pseudo-terminal for one test.
class PortasMapeadas
{
public:
    explicit PortasMapeadas(const QString &mapa) { qputenv(PortasDaBalanca.environment, mapa.toLocal8Bit()); }
    ~PortasMapeadas() { qunsetenv(PortasDaBalanca.environment); }
};

struct CasoDeResposta
{
    const char *nome;
    QByteArray resposta; // what the scale answers to ENQ (nothing: silence)
    int resultado;
    QByteArray peso;
};

class RespostaDaBalanca : public ::testing::TestWithParam<CasoDeResposta>
{
};

TEST_P(RespostaDaBalanca, OneAttempt)
{
    const CasoDeResposta &k = GetParam();
    DispositivoSerialFalso balanca([&](const QByteArray &pedido) {
        return pedido.contains(PortaSerialDaBalanca::ENQ) ? k.resposta : QByteArray();
    });
    PortasMapeadas mapa(u"COM2=/dev/null;COM3="_s + balanca.porta());
    EXPECT_EQ(DispositivoDaPorta(3), balanca.porta());
    EXPECT_EQ(DispositivoDaPorta(4), u"/dev/ttyS3"_s);
    // A whole frame ends the attempt as it arrives: its time-out only guards
    // a scale the loaded machine answers late. A short answer or none waits
    // the time-out out, and no longer.
    const int tempo = k.resposta.size() >= 7 ? 30000 : 300;
    PortaSerialDaBalanca porta(tempo);
    ASSERT_EQ(porta.AbrePorta(3, 2, 1, 0), 1);
    QByteArray peso = "x";
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(porta.PegaPeso(1, peso, {}), k.resultado);
    // No attempt waits longer than its time-out.
    EXPECT_LT(relogio.elapsed(), tempo + 1200);
    EXPECT_EQ(peso, k.peso);
    porta.FechaPorta();
    EXPECT_TRUE(balanca.aguardarBytes(1)) << "the scale never read the request";
    EXPECT_EQ(balanca.recebido(), QByteArray(1, PortaSerialDaBalanca::ENQ));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RespostaDaBalanca,
    ::testing::Values(CasoDeResposta{"weight", QByteArray("\x02" "00350" "\x03"), 1, "00350"},
                      CasoDeResposta{"zero", QByteArray("\x02" "00000" "\x03"), 1, "00000"},
                      CasoDeResposta{"garbage", QByteArray("abc"), 0, ""},
                      CasoDeResposta{"letters inside the frame", QByteArray("\x02" "0A350" "\x03"), 0, ""},
                      CasoDeResposta{"no end of frame", QByteArray("\x02" "003501"), 0, ""},
                      CasoDeResposta{"silence", QByteArray(), 0, ""}),
    nomeDoCaso);

TEST(PortaDaBalanca, APortThatDoesNotOpen)
{
    PortasMapeadas mapa(u"COM5=/nao/existe"_s);
    PortaSerialDaBalanca porta(100);
    EXPECT_EQ(porta.AbrePorta(5, 2, 1, 0), 0);
    QByteArray peso;
    EXPECT_EQ(porta.PegaPeso(1, peso, {}), 0);
    EXPECT_EQ(porta.AbrePorta(10, 2, 1, 0), 0);
}

} // namespace
} // namespace vx::test
