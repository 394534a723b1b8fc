#include "core/util/Calculadora.h"
#include "core/util/Setting.h"

#include <gtest/gtest.h>

#include <QByteArray>

using namespace Qt::StringLiterals;

namespace vx {
namespace {

// The program of the setting, while the test runs.
class ProgramaDaCalculadora
{
public:
    explicit ProgramaDaCalculadora(const QByteArray &programa)
    {
        qputenv(Calculadora::Programa().environment, programa);
    }
    ~ProgramaDaCalculadora() { qunsetenv(Calculadora::Programa().environment); }
};

// A program set in the settings is the one started, as it is, without a
// command interpreter and without looking for another; one that cannot
// start is named in the message.
TEST(Calculadora, OProgramaConfiguradoEOQueAbre)
{
    const ProgramaDaCalculadora configurado("/opt/calc/calculadora");
    QStringList procuradas, iniciadas;
    Calculadora c;
    c.procurar = [&](const QString &p) {
        procuradas << p;
        return u"/usr/bin/"_s + p;
    };
    c.iniciar = [&](const QString &p) {
        iniciadas << p;
        return true;
    };
    EXPECT_EQ(c.Abrir(), QString());
    EXPECT_EQ(iniciadas, QStringList{u"/opt/calc/calculadora"_s});
    EXPECT_TRUE(procuradas.isEmpty());
    c.iniciar = [](const QString &) { return false; };
    EXPECT_EQ(c.Abrir(), u"Não foi possível abrir a calculadora (/opt/calc/calculadora)."_s);
}

// Without a program set, the first of the platform's calculators found on
// the PATH; none found is said in words.
TEST(Calculadora, SemConfiguracaoAPrimeiraEncontrada)
{
    const ProgramaDaCalculadora vazio("");
    const QStringList conhecidas = Calculadora::Conhecidas();
    ASSERT_FALSE(conhecidas.isEmpty());
    QStringList iniciadas;
    Calculadora c;
    c.iniciar = [&](const QString &p) {
        iniciadas << p;
        return true;
    };
    c.procurar = [&](const QString &p) { return p == conhecidas.last() ? u"/bin/"_s + p : QString(); };
    EXPECT_EQ(c.Abrir(), QString());
    EXPECT_EQ(iniciadas, QStringList{u"/bin/"_s + conhecidas.last()});
    c.procurar = [](const QString &) { return QString(); };
    EXPECT_EQ(c.Abrir(), u"Nenhuma calculadora está instalada neste computador."_s);
}

} // namespace
} // namespace vx
