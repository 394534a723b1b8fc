// The own numbers and the bank code rule: numbers never repeat, a failure
// leaves the titles before it whole, and bank codes compare by one rule.

#include "boleto/banks/Bancos.h"
#include "boleto/engine/Boleto.h"
#include "boleto/issue/ContaDeCobranca.h"
#include "boleto/issue/NumeracaoDeBoletos.h"
#include "core/entities/TT_BCO.h"
#include "core/entities/TT_EMP.h"
#include "core/util/Error.h"
#include "tests/boleto/issue/EmissaoFixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using boleto::NumeroDoBanco;

// One row of the table below. The name becomes part of the test's name, so rows need distinct
// names made of letters, digits or underscores; a blank or a repeat breaks the registration.
struct CodigoCase
{
    const char *nome;
    const char *codigo;
    int numero; // -1: names no bank
};

class CodigoDoBancoTest : public ::testing::TestWithParam<CodigoCase>
{};

TEST_P(CodigoDoBancoTest, FirstThreeDigitsAsANumber)
{
    const CodigoCase &c = GetParam();
    // The result is optional, so a code that names no bank has to come back empty. A returned 0
    // would not pass for a row marked -1.
    const std::optional<int> n = NumeroDoBanco(QString::fromUtf8(c.codigo));
    if (c.numero < 0)
        EXPECT_FALSE(n.has_value());
    else
        EXPECT_EQ(n.value_or(-1), c.numero);
}

// Blanks are trimmed, then three characters are cut before the conversion. "2370" is cut to "237"
// and gives 237, while "0237" is cut to "023" and gives 23, not 237. One letter spoils the whole
// code: "1A" is not read as 1.
INSTANTIATE_TEST_SUITE_P(
    Table, CodigoDoBancoTest,
    ::testing::Values(CodigoCase{"LeadingZeros", "001", 1}, CodigoCase{"Unpadded", "1", 1},
                      CodigoCase{"FourCharacters", "2370", 237}, CodigoCase{"ZeroFirst", "0237", 23},
                      CodigoCase{"Blanks", " 104 ", 104}, CodigoCase{"Letters", "CX1", -1},
                      CodigoCase{"DigitThenLetter", "1A", -1}, CodigoCase{"Empty", "", -1}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(TipoCobrancaTest, NameIgnoresCaseAndUnknownIsMinusOne)
{
    boleto::setupBoletoBanks();
    EXPECT_EQ(boleto::ObterTipoCobranca(u"cobBradesco"_s), 5);
    EXPECT_EQ(boleto::ObterTipoCobranca(u"COBBRADESCO"_s), 5);
    EXPECT_EQ(boleto::ObterTipoCobranca(u" cobItau "_s), 6);
    // An unknown name and a null string give the same -1, so a caller has one value to test for.
    EXPECT_EQ(boleto::ObterTipoCobranca(u"cobNaoExiste"_s), -1);
    EXPECT_EQ(boleto::ObterTipoCobranca(QString()), -1);
}

// Runs on the rows that the base fixture prepares. The expected numbers rest on the counter of
// account 237 standing at 41 when a test starts, so a change to that row shifts most figures
// below.
class NumeracaoTest : public EmissaoTest
{
protected:
    TT_BCO conta(const QString &cdban) { return boleto::ContaPorCodigo(db(), cdban); }
    // A check digit that can be read off the number: its last figure, so "0000043" gives "3". It
    // is static so that it can be passed straight to NumerarTitulo as the digit rule.
    static QString digito(const QString &n) { return QString::number(n.toInt() % 10); }
};

TEST_P(NumeracaoTest, CounterAdvancesPerNewTitleAndANumberedTitleWritesNothing)
{
    // Title 2 gets its number before the loop, so the run meets a numbered title between new ones.
    db().command(u"UPDATE T_REC SET NOSSONUM = '0001234', DIGITONUM = '9', EMTBOR = 'S' WHERE AUTOCOD = 2"_s);
    // Read once and passed unchanged to every call, yet the numbers must advance. The next number
    // therefore has to come from the stored counter, not from this object.
    const TT_BCO bradesco = conta(u"237"_s);
    QStringList numeros;
    for (int autocod : {1, 2, 3, 4})
        numeros << boleto::NumerarTitulo(db(), bradesco, autocod, digito).nossoNumero;
    // From 41, titles 1, 3 and 4 take 42, 43 and 44. Title 2 returns the number it already had and
    // uses none up, so the counter ends at 44 and not 45.
    EXPECT_EQ(numeros, (QStringList{u"0000042"_s, u"0001234"_s, u"0000043"_s, u"0000044"_s}));
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 44);
    EXPECT_EQ(texto(u"SELECT DIGITONUM FROM T_REC WHERE AUTOCOD = 3"_s), u"3"_s);
    EXPECT_EQ(texto(u"SELECT EMTBOR FROM T_REC WHERE AUTOCOD = 3"_s), u"N"_s);
    // The numbered title keeps its number, digit and sent flag.
    EXPECT_EQ(texto(u"SELECT DIGITONUM || EMTBOR FROM T_REC WHERE AUTOCOD = 2"_s), u"9S"_s);
    // Numbering it again writes nothing: the counter stays.
    EXPECT_FALSE(boleto::NumerarTitulo(db(), bradesco, 1, digito).novo);
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 44);
}

TEST_P(NumeracaoTest, ZeroCounterStartsAtOne)
{
    const TT_BCO caixa = conta(u"104"_s);
    // A counter of 0 means that nothing was issued yet: the first number is 0 + 1, padded to seven
    // digits.
    EXPECT_EQ(boleto::NumerarTitulo(db(), caixa, 5, digito).nossoNumero, u"0000001"_s);
    EXPECT_EQ(contar(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD = 5"_s), 104);
}

TEST_P(NumeracaoTest, FailureAtTheSecondTitleLeavesTheFirstWholeAndTheCounterOnIt)
{
    const TT_BCO bradesco = conta(u"237"_s);
    int chamadas = 0;
    // The count is captured by reference and so runs on across both calls. The first title passes
    // and the second fails while its digit is being worked out, which holds only while a new title
    // asks for its digit once.
    auto falhaNaSegunda = [&](const QString &n) -> QString {
        if (++chamadas == 2)
            throw Error(u"falha injetada"_s);
        return digito(n);
    };
    boleto::NumerarTitulo(db(), bradesco, 1, falhaNaSegunda);
    EXPECT_THROW(boleto::NumerarTitulo(db(), bradesco, 2, falhaNaSegunda), Error);
    EXPECT_EQ(texto(u"SELECT NOSSONUM || '/' || DIGITONUM FROM T_REC WHERE AUTOCOD = 1"_s), u"0000042/2"_s);
    // COALESCE is needed because a NULL on either side would make the whole concatenation NULL and
    // hide a half-written title.
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') || COALESCE(DIGITONUM, '') FROM T_REC WHERE AUTOCOD = 2"_s),
              QString());
    // Title 1 moved the counter from 41 to 42. The failed title must not leave it at 43, or that
    // number would be lost.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 42);
    // The number given back is the next one handed out.
    EXPECT_EQ(boleto::NumerarTitulo(db(), bradesco, 2, digito).nossoNumero, u"0000043"_s);
}

TEST_P(NumeracaoTest, SettledTitleIsRefusedAndTakesNoNumber)
{
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 1"_s);
    EXPECT_THROW(boleto::NumerarTitulo(db(), conta(u"237"_s), 1, digito), Error);
    // Still the starting value: the refusal must not use up a number.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 41);
}

TEST_P(NumeracaoTest, OwnNumberIsUniquePerCarrier)
{
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000099' WHERE AUTOCOD = 1"_s);
    // The update goes straight to the table, past NumerarTitulo, so it is the database itself that
    // must reject the duplicate.
    EXPECT_THROW(db().command(u"UPDATE T_REC SET NOSSONUM = '0000099' WHERE AUTOCOD = 2"_s), DbError);
    // Another carrier may hold the same number.
    db().command(u"UPDATE T_REC SET NOSSONUM = '0000099', CODPOR = 104 WHERE AUTOCOD = 3"_s);
}

TEST_P(NumeracaoTest, TwoConnectionsOnOneAccountNeverShareANumber)
{
    if (!isPostgres())
        GTEST_SKIP() << "concurrent writers need PostgreSQL";
    const TT_BCO bradesco = conta(u"237"_s);
    int distintos = 0;
    // Each station numbers through its own session, while both share the one account object read
    // above. The call also fills distintos, so it has to finish before that is checked.
    EXPECT_EQ(numerarEmDuasEstacoes([&](Session &s, int autocod) { boleto::NumerarTitulo(s, bradesco, autocod, digito); },
                                    distintos),
              0);
    EXPECT_EQ(distintos, 20);
    // 41 + 20 = 61: as many steps as distinct numbers, so none was skipped either.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 61);
}

INSTANTIATE_TEST_SUITE_P(Engines, NumeracaoTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
