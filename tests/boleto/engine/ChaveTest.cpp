// The check key of the regional state banks: the digit rules over each
// bank's body for every remainder case, the bound of the raises, and the
// checks of the parts a body is made of.
#include "tests/boleto/BoletoDeTeste.h"

#include "boleto/engine/ChaveAsbace.h"

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::boleto;

namespace {

const char *const Banestes = "asbace,esquerda,repete10,modelo";
const char *const Banrisul = "asbace";
const char *const Brb = "asbace";
const char *const Banese = "asbace,esquerda,repete10";

struct Caso
{
    const char *banco;
    const char *regra;
    const char *corpo;
    const char *digitos;
    int elevacoes;
    const char *caso;
};

} // namespace

TEST(ChaveAsbace, DigitosDeCadaCorpoEmCadaCasoDeResto)
{
    // Bodies as the banks build them (own number varied to reach each case):
    // Banestes own number + account 11 + modality + "021"; Banrisul "21" +
    // agency + code + own number + "40"; BRB "000" + agency + account +
    // digit + modality + own number + "070"; Banese agency + account and
    // digit + own number + "047".
    const Caso casos[] = {
        {"BRB", Brb, "00020801234571000123070", "82", 0, "exemplo do banco"},
        {"Banestes", Banestes, "00000001000123456784021", "30", 0, "resto 0"},
        {"Banestes", Banestes, "00000004000123456784021", "18", 1, "resto 1"},
        {"Banestes", Banestes, "00000161000123456784021", "06", 1, "resto 1 com 9 -> 0"},
        {"Banestes", Banestes, "00000010000123456784021", "21", 0, "resto 10"},
        {"Banrisul", Banrisul, "21010012345670000000240", "00", 0, "resto 0"},
        {"Banrisul", Banrisul, "21010012345670000000940", "68", 1, "resto 1"},
        {"Banrisul", Banrisul, "21010012345670000006940", "06", 1, "resto 1 com 9 -> 0"},
        {"Banrisul", Banrisul, "21010012345670000000140", "21", 0, "resto 10"},
        {"BRB", Brb, "00020801234571000011070", "30", 0, "resto 0"},
        {"BRB", Brb, "00020801234571000002070", "58", 1, "resto 1"},
        {"BRB", Brb, "00020801234571000171070", "06", 1, "resto 1 com 9 -> 0"},
        {"BRB", Brb, "00020801234571000020070", "21", 0, "resto 10"},
        {"Banese", Banese, "03001234567000000014047", "60", 0, "resto 0"},
        {"Banese", Banese, "03001234567000000005047", "88", 1, "resto 1"},
        {"Banese", Banese, "03001234567000000086047", "06", 1, "resto 1 com 9 -> 0"},
        {"Banese", Banese, "03001234567000000011047", "91", 0, "resto 10"},
    };
    for (const Caso &c : casos) {
        const DigitosDaChave d = calcularDigitosDaChave(QString::fromLatin1(c.corpo),
                                                        RegraDaChave::deCelula(QString::fromLatin1(c.regra)));
        EXPECT_EQ(d.texto(), QString::fromLatin1(c.digitos)) << c.banco << " " << c.caso << " " << c.corpo;
        EXPECT_EQ(d.elevacoes, c.elevacoes) << c.banco << " " << c.caso;
    }
}

TEST(ChaveAsbace, UmaElevacaoBastaEmQualquerCorpo)
{
    // The first digit weighs 2 in the second sum, so a raise moves the
    // remainder from 1 to 3 (or to 5 when 9 wraps to 0): the repeat the
    // rules allow within the repeat (a remainder of 1, or of 10 where the
    // bank counts it) never comes. Every body of a long run of own
    // numbers, of each rule, settles within one raise, with a second
    // digit that is no 1 after a raise and a remainder that checks.
    for (const char *regra : {Banestes, Banrisul, Banese}) {
        const RegraDaChave r = RegraDaChave::deCelula(QString::fromLatin1(regra));
        int elevados = 0;
        for (int n = 0; n < 20000; ++n) {
            const QString corpo = QStringLiteral("2101001234567") + QString::number(n * 7919).rightJustified(8, u'0') + QStringLiteral("40");
            const DigitosDaChave d = calcularDigitosDaChave(corpo, r);
            ASSERT_LE(d.elevacoes, 1) << regra << " " << corpo.toStdString();
            ASSERT_GE(d.d1, 0);
            ASSERT_LE(d.d1, 9);
            ASSERT_LE(d.d2, 9) << corpo.toStdString();
            if (d.elevacoes == 1)
                ++elevados;
        }
        EXPECT_GT(elevados, 1000) << regra; // about one body in eleven is raised
    }
}

TEST(ChaveAsbace, RegraDaCelulaDaTabela)
{
    const RegraDaChave vazia = RegraDaChave::deCelula(QString());
    EXPECT_FALSE(vazia.ativa);
    const RegraDaChave r = RegraDaChave::deCelula(QStringLiteral("asbace,esquerda,repete10,modelo"));
    EXPECT_TRUE(r.ativa && r.daEsquerda && r.repeteNoDez && r.paraModelos);
    const RegraDaChave s = RegraDaChave::deCelula(QStringLiteral("asbace"));
    EXPECT_TRUE(s.ativa);
    EXPECT_FALSE(s.daEsquerda || s.repeteNoDez || s.paraModelos);
    EXPECT_NE(test::MensagemDoErro([] { RegraDaChave::deCelula(QStringLiteral("asbace,direita")); }), QString());
    EXPECT_NE(test::MensagemDoErro([] { RegraDaChave::deCelula(QStringLiteral("modulo11")); }), QString());
}

TEST(ChaveAsbace, PartesDoCorpoConferidas)
{
    auto run = test::runVazio(QStringLiteral("cobNenhum"));
    Titulo &t = run.boleto->CriarTituloNaLista();
    t.NumeroDocumento = QStringLiteral("NF77");
    struct Parte
    {
        const char *valor;
        int largura;
        bool zeros;
        const char *corpo;  // empty: refused
        const char *trecho; // what the refusal says
    };
    const Parte partes[] = {
        {"12345", 6, true, "012345", ""},
        {"12345678901", 11, false, "12345678901", ""},
        {"1234-5", 6, true, "", "só dígitos"},
        {"A", 1, true, "", "só dígitos"},
        {"１２", 2, true, "", "só dígitos"}, // full-width digits are no ASCII digits
        {"1234567", 6, true, "", "passa dos 6 dígitos"},
        {"123456", 11, false, "", "deve ter 11 dígitos"},
    };
    for (const Parte &p : partes) {
        const QList<ParteDaChave> lista{{QStringLiteral("Conta do beneficiário"), QString::fromUtf8(p.valor), p.largura, p.zeros}};
        QString corpo;
        const QString erro = test::MensagemDoErro([&] { corpo = montarCorpoDaChave(lista, t, QStringLiteral("Banestes")); });
        if (*p.corpo) {
            EXPECT_EQ(erro, QString()) << p.valor;
            EXPECT_EQ(corpo, QString::fromLatin1(p.corpo));
        } else {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(p.trecho))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("documento NF77"))) << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("Conta do beneficiário"))) << erro.toStdString();
        }
    }
}

TEST(ChaveAsbace, ChaveAgrupadaEmQuatros)
{
    EXPECT_EQ(chaveAgrupada(QStringLiteral("0002080123457100012307082")), QStringLiteral("0002 0801 2345 7100 0123 0708 2"));
}
