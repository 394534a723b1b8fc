/*
 * Tests how PesoDaBalanca gets a weight from a serial scale or, failing that, from the cashier. A
 * fake device answers each request with the next prepared reply, and an environment variable leads
 * COM3 to that device or to a path that does not exist. Queued button answers and a handler for
 * the input box play the cashier. The second test checks that incomplete or absent settings raise
 * an error.
 */
#include "sales/forms/PesoDaBalanca.h"
#include "tests/devices/DispositivoSerialFalso.h"
#include "tests/support/GuiFixture.h"

#include "core/util/Error.h"
#include "devices/scale/LeituraDaBalanca.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

struct CasoDeLeitura
{
    const char *nome;
    // Must hold at least one reply, since the last one is looked up by size - 1.
    QList<QByteArray> respostas; // one per attempt; after the last, the last again
    bool portaAbre;
    QStringList respostasDasCaixas; // the buttons pressed, in order
    // Null and empty differ here: a null string makes the test reject the box, as a cancel would.
    QString digitado;              // typed into "Peso na balança"; null: cancelled; unused when not asked
    double peso;
    int perguntas;
};

class ScaleReadingTest : public GuiTest
{
protected:
    void SetUp() override
    {
        QDir(pasta.path()).mkpath(u"dll_balancas"_s);
        // The port name is written in lower case with spaces around it, yet it must still find the
        // COM3 entry set in the environment.
        escrever({u"  com3 "_s, u"9600"_s, u"8"_s, u"Nenhuma"_s});
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    void TearDown() override { qunsetenv(devices::PortasDaBalanca.environment); }
    void escrever(const QStringList &linhas)
    {
        QFile f(devices::ArquivoDaBalanca(pasta.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(u'\n').toLatin1() + '\n');
    }
    QTemporaryDir pasta;
};

TEST_F(ScaleReadingTest, AttemptsQuestionAndTypedWeight)
{
    const QString pergunta = sales::PesoDaBalanca::PerguntaDaLeitura;
    const QString erroNaPorta = sales::PesoDaBalanca::MensagemErroNaPorta;
    // The control bytes are separate literals because a hex escape takes in all hex digits after
    // it, so "\x0200350" would not be one byte and five digits. The digits are thousandths of a
    // kilogram: 00350 is 0,35 and 01250 is 1,25.
    const CasoDeLeitura casos[] = {
        {"00350 is 0,35 kg", {"\x02" "00350" "\x03"}, true, {}, {}, 0.35, 0},
        {"00000 asks; No reads again", {"\x02" "00000" "\x03", "\x02" "01250" "\x03"}, true, {u"Não"_s}, {}, 1.25, 1},
        {"00000 asks; Yes and 1,5 typed", {"\x02" "00000" "\x03"}, true, {u"Sim"_s}, u"1,5"_s, 1.5, 1},
        {"garbage asks; a typed word is 0", {"lixo"}, true, {u"Sim"_s}, u"abc"_s, 0, 1},
        {"silence asks; the typed box cancelled is 0", {QByteArray()}, true, {u"Sim"_s}, QString(), 0, 1},
        {"the port does not open", {QByteArray()}, false, {u"OK"_s, u"Sim"_s}, u"2"_s, 2, 1},
    };
    for (const CasoDeLeitura &k : casos) {
        SCOPED_TRACE(k.nome);
        // Counts the answered requests for the fake device, which holds it by reference, so it is
        // declared first. In the "No" row the first request gets 00000 and the second 01250.
        int tentativa = 0;
        DispositivoSerialFalso balanca([&](const QByteArray &pedido) {
            // Only a request containing the ENQ byte is answered and counted.
            if (!pedido.contains('\x05'))
                return QByteArray();
            return k.respostas.at(qMin<qsizetype>(tentativa++, k.respostas.size() - 1));
        });
        // Set before the port object is created and opened, so that COM3 already leads to this
        // row's device.
        qputenv(devices::PortasDaBalanca.environment,
                (u"COM3="_s + (k.portaAbre ? balanca.porta() : u"/nao/existe"_s)).toLocal8Bit());
        for (const QString &b : k.respostasDasCaixas)
            dialogs().answer(b);
        bool perguntouPeso = false;
        // The box for the weight follows only a "Sim", so the expected appearance is derived from
        // the queued buttons.
        const bool digita = k.respostasDasCaixas.contains(u"Sim"_s);
        if (digita)
            modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            perguntouPeso = true;
            EXPECT_EQ(d->windowTitle(), u"Peso na balança"_s);
            EXPECT_EQ(d->labelText(), u"Informe o peso"_s);
            EXPECT_EQ(d->textValue(), u"0"_s);
            if (k.digitado.isNull()) {
                d->reject();
                return;
            }
            auto *campo = d->findChild<QLineEdit *>();
            // The box opens with "0" in it; without the selection, typing 1,5 could give 01,5.
            campo->selectAll();
            QTest::keyClicks(campo, k.digitado);
            QTest::keyClick(campo, Qt::Key_Return);
        });
        // The scale's own time for an answer: the cases that wait it out
        // (silence, garbage) cost it once, and an answer from a device on a
        // loaded machine still lands well within it.
        devices::PortaSerialDaBalanca porta;
        sales::PesoDaBalanca leitura(porta, pasta.path());
        EXPECT_DOUBLE_EQ(leitura.PegarPeso(), k.peso);
        EXPECT_EQ(perguntouPeso, digita);
        EXPECT_EQ(dialogs().texts().count(pergunta), k.perguntas);
        EXPECT_EQ(dialogs().texts().contains(erroNaPorta), !k.portaAbre);
        // An answer left over would mean that a box expected in this row did not come up.
        EXPECT_EQ(dialogs().pendingAnswers(), 0);
        dialogs().clear();
        // The port is closed after every attempt: a new one opens at once.
        if (k.portaAbre) {
            EXPECT_EQ(porta.AbrePorta(3, 2, 1, 0), 1);
        }
        porta.FechaPorta();
        processEvents(50);
    }
}

// Two lines are too few where SetUp writes four, and then the file is removed altogether. Both
// cases must throw without showing a box, which leaves the message to the caller.
TEST_F(ScaleReadingTest, ASettingsFileMissingOrShortRaises)
{
    devices::PortaSerialDaBalanca porta(100);
    escrever({u"COM1"_s, u"9600"_s});
    sales::PesoDaBalanca leitura(porta, pasta.path());
    EXPECT_THROW(leitura.PegarPeso(), Error);
    QFile::remove(devices::ArquivoDaBalanca(pasta.path()));
    EXPECT_THROW(leitura.AbrirPorta(), Error);
    EXPECT_TRUE(dialogs().shown().isEmpty());
}

} // namespace
} // namespace vx::test
