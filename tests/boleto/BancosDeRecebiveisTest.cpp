// The banks that lend against receivables: their own-number digits, file
// names and refusals, what the golden folders do not show by themselves.
#include "tests/boleto/BoletoDeTeste.h"

#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace vx;
using namespace vx::boleto;
using namespace Qt::StringLiterals;

// Modulo 10, weights 2, 1 from the right, over agency + wallet + own number
// (the wallets some banks list leave the agency out).
TEST(BancosDeRecebiveis, DigitoModulo10SobreAgenciaCarteiraENossoNumero)
{
    struct Caso
    {
        const char *tipo, *agencia, *carteira, *nossoNumero, *base, *digito;
    };
    const Caso casos[] = {
        {"cobBancoPine", "1234", "112", "1", "12341120000000001", "7"}, // sum 23
        {"cobDaycoval", "1234", "109", "56", "12341090000000056", "7"}, // 109 is not in the list
        {"cobDaycoval", "1234", "116", "56", "1160000000056", "6"},     // 116 leaves the agency out
        {"cobDaycoval", "0001", "168", "9999999999", "1689999999999", "5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.carteira);
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        r.boleto->cedente().setAgencia(QString::fromLatin1(c.agencia));
        Titulo &t = r.boleto->CriarTituloNaLista();
        t.setCarteira(QString::fromLatin1(c.carteira));
        t.setNossoNumero(QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(r.boleto->banco().MontarBaseDigitoNossoNumero(t), QString::fromLatin1(c.base));
        EXPECT_EQ(r.boleto->banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    }
}

TEST(BancosDeRecebiveis, AgenciaComLetraRecusaODigito)
{
    auto r = test::runVazio(u"cobDaycoval"_s);
    r.boleto->cedente().setAgencia(u"12A4"_s);
    Titulo &t = r.boleto->CriarTituloNaLista();
    t.NumeroDocumento = u"NF1"_s;
    t.setCarteira(u"109"_s);
    t.setNossoNumero(u"56"_s);
    const QString erro = test::erroDe([&] { r.boleto->banco().CalcularDigitoVerificador(t); });
    EXPECT_TRUE(erro.contains(u"título de documento NF1"_s) && erro.contains(u"(Agencia)"_s)) << erro.toStdString();
}

// The day's file names of the banks with a pattern of their own, given the
// files already in the folder.
TEST(BancosDeRecebiveis, NomeDoArquivoDoDia)
{
    struct Caso
    {
        const char *tipo, *prefixo;
        QStringList existentes;
        const char *esperado; // empty: no name left
    };
    const Caso casos[] = {
        {"cobDaycoval", "", {}, "2HQ05031.txt"},
        {"cobDaycoval", "", {u"2HQ05031.txt"_s}, "2HQ05032.txt"},
        {"cobDaycoval", "", {u"2HQ05031.txt"_s, u"2HQ05032.txt"_s, u"2HQ05034.txt"_s}, "2HQ05033.txt"},
        {"cobDaycoval", "LOJA", {u"2HQ05031.txt"_s}, "LOJA05031.txt"},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.esperado);
        QDir d(pasta.path());
        for (const QString &f : d.entryList(QDir::Files))
            d.remove(f);
        for (const QString &f : c.existentes)
            test::writeFile(d.filePath(f), "x");
        auto r = test::runVazio(QString::fromLatin1(c.tipo));
        r.relogio->set(QDateTime(QDate(2025, 3, 5), QTime(9, 0)));
        r.boleto->DirArqRemessa = pasta.path();
        r.boleto->PrefixArqRemessa = QString::fromLatin1(c.prefixo);
        const QString nome = r.boleto->banco().CalcularNomeArquivoRemessa();
        EXPECT_EQ(nome, d.filePath(QString::fromLatin1(c.esperado)));
        EXPECT_EQ(QFileInfo(nome).path(), pasta.path()) << "joined with the platform separator";
    }
}
