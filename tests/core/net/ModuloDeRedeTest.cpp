#include "core/net/Rede.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

using namespace vx;

namespace {

// Built beside the test programs as beside the program, the network module
// loads and answers: a listening port is open and a refusing one is not.
TEST(ModuloDeRede, TellsAListeningPortFromAClosedOne)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const quint16 porta = servidor.serverPort();
    // A limit where the answer is expected is only a guard; a closed port
    // refuses at once whatever the limit.
    EXPECT_TRUE(PortaTcpAberta(QStringLiteral("127.0.0.1"), porta, 30000));
    // Not the port just closed: another test may listen on it by now.
    const test::PortaRecusada fechada;
    EXPECT_FALSE(PortaTcpAberta(QStringLiteral("127.0.0.1"), fechada.porta(), 1000));
}

// A connection carries bytes as a QIODevice; a refused one says why.
TEST(ModuloDeRede, AConnectionCarriesBytesAndARefusedOneSaysWhy)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    const quint16 porta = servidor.serverPort();
    LigacaoTcp ligacao = moduloDeRede().conectar(QStringLiteral("127.0.0.1"), porta, 30000);
    ASSERT_TRUE(ligacao.dispositivo) << ligacao.erro.toStdString();
    ASSERT_TRUE(servidor.waitForNewConnection(30000)) << "the connection did not reach the server";
    QTcpSocket *outroLado = servidor.nextPendingConnection();
    ASSERT_TRUE(outroLado);
    ASSERT_EQ(ligacao.dispositivo->write("NF-e"), 4);
    ASSERT_TRUE(ligacao.dispositivo->waitForBytesWritten(30000)) << ligacao.dispositivo->errorString().toStdString();
    QByteArray lido;
    while (lido.size() < 4 && outroLado->waitForReadyRead(30000))
        lido += outroLado->readAll();
    EXPECT_EQ(lido, QByteArrayLiteral("NF-e")) << "what the server read before its wait ran out";

    const test::PortaRecusada fechada;
    const LigacaoTcp recusada = moduloDeRede().conectar(QStringLiteral("127.0.0.1"), fechada.porta(), 1000);
    EXPECT_FALSE(recusada.dispositivo);
    EXPECT_FALSE(recusada.erro.isEmpty());
}

} // namespace
