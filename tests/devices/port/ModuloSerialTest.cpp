#include "tests/devices/DispositivoSerialFalso.h"

#include "devices/port/PortasSeriais.h"

#include <gtest/gtest.h>

using namespace vx::devices;

namespace {

// Built beside the test programs as beside the program, the serial ports
// module loads and answers: a port that is not there is a failure to open,
// told with the system's reason, and no line.
TEST(ModuloSerial, APortThatIsNotThereIsAFailureToOpen)
{
    IModuloSerial &modulo = moduloSerial();
    ConfiguracaoSerial c;
    c.porta = QStringLiteral("/dev/vendrix-porta-que-nao-existe");
    const LinhaSerial linha = modulo.abrir(c);
    EXPECT_EQ(linha.falha, LinhaSerial::Falha::Abrir);
    EXPECT_FALSE(linha.dispositivo);
    EXPECT_FALSE(linha.erro.isEmpty());
    for (const QString &p : portasSeriaisDoSistema())
        EXPECT_TRUE(p.startsWith(QStringLiteral("/dev/"))) << p.toStdString();
}

// A line it opens carries the bytes both ways as a QIODevice.
TEST(ModuloSerial, ALineCarriesTheBytesBothWays)
{
    vx::test::DispositivoSerialFalso dispositivo([](const QByteArray &pedido) {
        return pedido == QByteArrayLiteral("?") ? QByteArrayLiteral("ok") : QByteArray();
    });
    ConfiguracaoSerial c;
    c.porta = dispositivo.porta();
    c.velocidade = 4800;
    LinhaSerial linha = moduloSerial().abrir(c);
    ASSERT_EQ(linha.falha, LinhaSerial::Falha::Nenhuma) << linha.erro.toStdString();
    QIODevice &d = *linha.dispositivo;
    moduloSerial().descartar(d, true, true);
    ASSERT_EQ(d.write("?"), 1);
    // The limits only guard a hang: the device answers on its own thread within milliseconds.
    ASSERT_TRUE(d.waitForBytesWritten(30000)) << d.errorString().toStdString();
    QByteArray resposta;
    while (resposta.size() < 2 && d.waitForReadyRead(30000))
        resposta += d.readAll();
    EXPECT_EQ(resposta, QByteArrayLiteral("ok")) << "what came back before the wait ran out";
    EXPECT_EQ(dispositivo.recebido(), QByteArrayLiteral("?"));
}

} // namespace
