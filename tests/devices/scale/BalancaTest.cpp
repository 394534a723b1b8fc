// Scales: the Prix serial frames and answers, and the items file that
// label-printing scales load (golden file in tests/devices/data/itensmgv).

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/DinheiroDeTeste.h"
#include "tests/support/TestEnv.h"

#include "core/util/Error.h"
#include "devices/scale/ArquivoItensMGV.h"
#include "devices/scale/BalancaPrix.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

// ---------------------------------------------------------------- Prix frames

TEST(BalancaPrix, PriceAndTareFrames)
{
    // A price travels as 0x02, six digits of centavos and 0x03, so 16,58 becomes 1658 and is
    // padded to 001658. The literal is split after \x02 because a hex escape takes in every hex
    // digit that follows it.
    EXPECT_EQ(QuadroPrecoPrix(Dinheiro("16,58")), QByteArray("\x02" "001658\x03"));
    // Half a centavo is dropped here: 53,5 centavos give 000053, not 000054. The items file
    // differs, since its rows turn 1,005 into 000101.
    EXPECT_EQ(QuadroPrecoPrix(Dinheiro("0,535")), QByteArray("\x02" "000053\x03"));
    EXPECT_EQ(QuadroPrecoPrix(Dinheiro("9999,99")), QByteArray("\x02" "999999\x03"));
    // A tare frame starts with 0x01 instead of 0x02 and carries whole grams.
    EXPECT_EQ(QuadroTaraPrix(360), QByteArray("\x01" "000360\x03"));
    EXPECT_EQ(QuadroTaraPrix(999999), QByteArray("\x01" "999999\x03"));
}

TEST(BalancaPrix, ValuesTheFrameCannotHoldAreRefused)
{
    // Cutting 12345,67 to its last six digits would set 2345,67.
    EXPECT_THROW(QuadroPrecoPrix(Dinheiro("12345,67")), Error);
    // The first price past the limit: 1000000 centavos need seven digits, while 9999,99 above
    // still fits in six.
    EXPECT_THROW(QuadroPrecoPrix(Dinheiro("10000,00")), Error);
    EXPECT_THROW(QuadroPrecoPrix(Dinheiro("-1,00")), Error);
    EXPECT_THROW(QuadroTaraPrix(1000000), Error);
    EXPECT_THROW(QuadroTaraPrix(-1), Error);
    // No port is opened in this test, so the two messages expected below have to come from the
    // check of the typed text, before any sending.
    BalancaPrix b({});
    try {
        b.EnviarTara(u"3,5"_s);
        // FAIL() records the failure and returns from the test. The catch below therefore sees
        // only what the scale itself throws.
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Valor de tara inválido (deve ser inteiro em gramas)."_s);
    }
    try {
        b.EnviarPreco(u"abc"_s);
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Valor de preço inválido."_s);
    }
}

struct CasoDeResposta
{
    // Becomes the suffix of the gtest name without any conversion, so it must be unique and hold
    // only letters, digits and underscores.
    const char *nome;
    QByteArray resposta;
    QString status;
    QString peso;
};

class RespostaPrix : public ::testing::TestWithParam<CasoDeResposta>
{
};

TEST_P(RespostaPrix, SetsStatusAndWeight)
{
    QStringList log;
    BalancaPrix b([&](const QString &l) { log << l; });
    // The bytes are handed straight to the parser, without a serial port. The outcome is then read
    // from the object's status and weight, not from a return value.
    b.ProcessarRespostaBalanca(GetParam().resposta);
    EXPECT_EQ(b.Status(), GetParam().status);
    EXPECT_EQ(b.Peso(), GetParam().peso);
    EXPECT_TRUE(log.first().startsWith(u"Processando: \""_s));
}

// After 0x02 come five characters. Digits are grams, so 01250 reads as 1,250 kg; five equal
// letters I, N or S report a state instead of a weight; a mix such as 12A45 is a reading error.
// Answers that carry no weight field, and one cut short after two digits, leave the weight at
// "----".
INSTANTIATE_TEST_SUITE_P(
    Respostas, RespostaPrix,
    ::testing::Values(CasoDeResposta{"weight", "\x02" "01250", u"Peso recebido"_s, u"1,250"_s},
                      CasoDeResposta{"unstable", "\x02IIIII", u"Peso instável"_s, u"Instável"_s},
                      CasoDeResposta{"negative", "\x02NNNNN", u"Peso negativo"_s, u"Negativo"_s},
                      CasoDeResposta{"overload", "\x02SSSSS", u"Sobrecarga"_s, u"Sobrecarga"_s},
                      CasoDeResposta{"garbage", "\x02" "12A45", u"Erro de leitura"_s, u"Erro"_s},
                      CasoDeResposta{"ack", "\x06", u"Comando OK (ACK)"_s, u"----"_s},
                      CasoDeResposta{"nak", "\x15", u"Erro no comando (NAK)"_s, u"----"_s},
                      CasoDeResposta{"prepack_on", "\x0E", u"Pré‑empacotamento ativado"_s, u"----"_s},
                      CasoDeResposta{"prepack_off", "\x0F", u"Pré‑empacotamento desativado"_s, u"----"_s},
                      CasoDeResposta{"partial", "\x02" "01", u"Resposta desconhecida"_s, u"----"_s}),
    [](const auto &info) { return std::string(info.param.nome); });

// ---------------------------------------------------------------- items file

ItemMGV item(qint64 codigo, const QString &descricao, const char *preco, int grupo, const QString &und,
             const QString &validade = {})
{
    // The price is given as text with a decimal comma, as a user would type it. Rows that leave
    // out the validity are expected to print 000 in that field.
    return ItemMGV{codigo, descricao, Dinheiro(preco), grupo, und, validade};
}

struct CasoDeLinha
{
    const char *nome;
    ItemMGV item;
    QByteArray linha;
};

class LinhaMGV : public ::testing::TestWithParam<CasoDeLinha>
{
};

TEST_P(LinhaMGV, IsSixtyEightFixedCharacters)
{
    const QByteArray l = LinhaItensMGV(GetParam().item);
    // The width is counted in bytes. An accented letter takes one Latin-1 byte, so "Pão" fills
    // three columns; in UTF-8 it would fill four and push the unit out of its place.
    EXPECT_EQ(l.size(), 68);
    EXPECT_EQ(l, GetParam().linha);
}

// The columns are two digits of group, one digit that is 0 in the KG rows and 1 in the others, six
// of code, six of centavos, three of validity, 42 of description, two of unit and six zeros:
// 2+1+6+6+3+42+2+6 = 68. Group 105 keeps only its last two digits, 05. The description loses its
// leading blanks before it is cut at 42, and CR and LF each become one blank.
INSTANTIATE_TEST_SUITE_P(
    Linhas, LinhaMGV,
    ::testing::Values(
        CasoDeLinha{"weighed_group_5", item(123, u"Queijo Minas"_s, "12,50", 5, u"KG"_s, u"30"_s),
                    "050000123001250030Queijo Minas                              KG000000"},
        CasoDeLinha{"unit_of_one_letter", item(7, u"Pão"_s, "0,99", 105, u"U"_s),
                    "051000007000099000P\xe3o                                       U 000000"},
        CasoDeLinha{"long_description_cut",
                    item(999999, u"  Uma descrição bem longa que passa de quarenta e dois caracteres"_s, "9999,99", 12,
                         u"UND"_s, u"999"_s),
                    "121999999999999999Uma descri\xe7\xe3o bem longa que passa de quareUN000000"},
        CasoDeLinha{"line_break_in_name_is_blank", item(1, u"A\r\nB"_s, "1,005", 0, u"kg"_s),
                    "000000001000101000A  B                                      kg000000"}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(ArquivoMGV, RefusesWhatTheWidthCannotHoldNamingTheProduct)
{
    // The numeric cases lie just past their limits, and the last one is a validity that is no
    // number. The messages carry code and description so that the user can find the product in a
    // long list.
    const QList<QPair<ItemMGV, QString>> casos{
        {item(1000000, u"Arroz"_s, "1,00", 1, u"UN"_s), u"Produto 1000000 (Arroz): o código deve ser de 0 a 999999."_s},
        {item(2, u"Caviar"_s, "10000,00", 1, u"KG"_s), u"Produto 2 (Caviar): o preço deve ser de 0,00 a 9999,99."_s},
        {item(3, u"Leite"_s, "1,00", 1, u"UN"_s, u"1000"_s), u"Produto 3 (Leite): a validade deve ser de 0 a 999 dias."_s},
        {item(4, u"Pão"_s, "1,00", 1, u"UN"_s, u"x"_s), u"Produto 4 (Pão): a validade deve ser de 0 a 999 dias."_s}};
    for (const auto &[i, mensagem] : casos) {
        try {
            LinhaItensMGV(i);
            // ADD_FAILURE() does not leave the test, so the remaining products are still checked.
            ADD_FAILURE() << mensagem.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), mensagem);
        }
    }
}

// The golden file was made from these rows. Changing one of them means renewing that file too.
QList<ItemMGV> itensDoGolden()
{
    return {item(123, u"Queijo Minas Frescal"_s, "42,90", 5, u"KG"_s, u"15"_s),
            item(45, u"Pão Francês"_s, "18,99", 5, u"KG"_s),
            item(900001, u"Refrigerante Lata 350 ml"_s, "4,50", 210, u"UN"_s, u"180"_s),
            item(7, u"Coração de Frango Temperado com Alho e Ervas Finas"_s, "29,99", 12, u"KGS"_s, u"3"_s)};
}

TEST(ArquivoMGV, GoldenFile)
{
    // Must exist before the path is asked for: CaminhoItensMGV() resolves inside this temporary
    // home.
    ScopedHome home;
    GerarArquivoItensMGV(itensDoGolden(), CaminhoItensMGV());
    EXPECT_EQ(CaminhoItensMGV(), home.path() + u"/ITENSMGV.txt"_s);
    const QByteArray gerado = readFile(CaminhoItensMGV());
    // Written before the comparison, so that the generated bytes are at hand when the golden file
    // differs.
    writeArtifact(u"devices"_s, u"ITENSMGV.txt"_s, gerado);
    compareWithGolden(QStringLiteral(VX_DEVICES_TEST_DATA "/itensmgv/ITENSMGV.txt"), gerado);
}

TEST(ArquivoMGV, RefusedRowLeavesTheOldFileWhole)
{
    ScopedHome home;
    GerarArquivoItensMGV(itensDoGolden(), CaminhoItensMGV());
    const QByteArray antes = readFile(CaminhoItensMGV());
    QList<ItemMGV> itens = itensDoGolden();
    // The refused row comes after four good ones. A writer that filled the target row by row would
    // already have replaced the old contents when it reached this price.
    itens.append(item(8, u"Caro"_s, "10000,00", 1, u"UN"_s));
    EXPECT_THROW(GerarArquivoItensMGV(itens, CaminhoItensMGV()), Error);
    EXPECT_EQ(readFile(CaminhoItensMGV()), antes);
    try {
        GerarArquivoItensMGV({}, CaminhoItensMGV());
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Não há itens para gerar o arquivo."_s);
    }
}

} // namespace
} // namespace vx::test
