/*
 * Tests finding customers by a typed phone number, the masks applied while typing, and the search
 * for an address by postal code. A typed number is first turned into candidate numbers, with and
 * without the extra leading 9, and these are compared with the stored phones, first within the
 * area code and then in any. The address search combines an outside service with two tables, so a
 * fake service that can fail on demand stands in for it.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/dm/Enderecos.h"
#include "core/util/Error.h"
#include "registers/customers/ConsultaPorTelefone.h"
#include "registers/customers/EnderecoPeloCep.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

TEST(ConsultaPorTelefone, CandidatesByTheNumberOfDigits)
{
    // The digit count decides. Eight digits also give a form with 9 in front, and nine digits
    // starting with 9 also give the form without it; the typed form comes first. With ten or
    // eleven digits the first two become the area code: "(41) 3333-4444" gives 41, then 33334444
    // and 933334444. Seven or twelve digits are kept whole without an area code, and no digits
    // give an empty list.
    const struct
    {
        const char *digitado, *ddd;
        QStringList numeros;
    } casos[] = {
        {"9123-4567", "", {u"91234567"_s, u"991234567"_s}},
        {"991234567", "", {u"991234567"_s, u"91234567"_s}},
        {"(41) 3333-4444", "41", {u"33334444"_s, u"933334444"_s}},
        {"(41) 99123-4567", "41", {u"991234567"_s, u"91234567"_s}},
        {"1234567", "", {u"1234567"_s}},
        {"554199123456", "", {u"554199123456"_s}},
        {"---", "", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        const NumerosCandidatos n = MontarNumerosCandidatos(QString::fromLatin1(c.digitado));
        EXPECT_EQ(n.ddd, QString::fromLatin1(c.ddd));
        EXPECT_EQ(n.numeros, c.numeros);
    }
}

TEST(ConsultaPorTelefone, MasksWhileTyping)
{
    EXPECT_EQ(MascaraDoTelefone(u"41"_s), u"41"_s);
    EXPECT_EQ(MascaraDoTelefone(u"413333"_s), u"(41)3333"_s);
    EXPECT_EQ(MascaraDoTelefone(u"4133334444"_s), u"(41)3333-4444"_s);
    // Masks are applied again to text that is already masked, so old punctuation must not stay in
    // place. Here eleven digits remain and the hyphen moves one position to the right.
    EXPECT_EQ(MascaraDoTelefone(u"(41)3333-44445"_s), u"(41)33334-4445"_s);
    EXPECT_EQ(MascaraDoCpfOuCnpj(u"12345678909"_s), u"123.456.789-09"_s);
    EXPECT_EQ(MascaraDoCpfOuCnpj(u"123.456.789-09"_s), u"123.456.789-09"_s);
    // The twelfth digit turns a complete CPF into the start of a CNPJ, so the digits are regrouped
    // from the beginning.
    EXPECT_EQ(MascaraDoCpfOuCnpj(u"123.456.789-091"_s), u"12.345.678/9091"_s);
    EXPECT_EQ(MascaraDoCepComHifen(u"804200"_s), u"80420-0"_s);
    EXPECT_EQ(MascaraDoAniversario(u"0512"_s), u"05/12"_s);
}

// Fixture with pairs of customers whose numbers differ only by the leading 9 and whose area codes
// differ, so each pair separates the two stages of the search.
class TelefoneDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, DDDCLI, FONECLI) VALUES "
                     "(5, 1, 'MARIA', '41', '991234567'), (6, 1, 'JOSE', '11', '91234567'), "
                     "(7, 1, 'ANA', '41', '33334444'), (8, 1, 'RUI', '42', '933334444')"_s);
    }
};

TEST_P(TelefoneDbTest, AreaCodeFirstThenAnyAreaCode)
{
    EXPECT_EQ(ClientesPorTelefone(db(), u"(41) 99123-4567"_s), QList<int>{5});
    // Nobody has area code 21, so the search falls back to any area code and finds both forms of
    // the number. With 41 it stops at customer 5 and does not add customer 6.
    EXPECT_EQ(ClientesPorTelefone(db(), u"(21) 99123-4567"_s), (QList<int>{5, 6}));
    EXPECT_EQ(ClientesPorTelefone(db(), u"9123-4567"_s), (QList<int>{5, 6}));
    EXPECT_EQ(ClientesPorTelefone(db(), u"(41) 3333-4444"_s), QList<int>{7});
    EXPECT_EQ(ClientesPorTelefone(db(), u"3333-4444"_s), (QList<int>{7, 8}));
    EXPECT_EQ(ClientesPorTelefone(db(), u"1234567"_s), QList<int>{});
    EXPECT_EQ(ClientesPorTelefone(db(), u"' OR 1=1 --"_s), QList<int>{});
}

class ServicoDeCepFalso final : public IConsultaCep
{
public:
    bool conhece = false;
    int consultas = 0;
    TEnderecoDoCep Consultar(const QString &cep) override
    {
        // Counted before the failure, so refused calls are included in consultas.
        ++consultas;
        if (!conhece)
            throw Error(u"Serviço de CEP fora do ar"_s);
        TEnderecoDoCep e;
        e.cep = cep;
        e.logradouro = u"RUA DO SERVICO"_s;
        e.complemento = u"BLOCO B"_s;
        e.bairro = u"AGUA VERDE"_s;
        e.cidade = u"CURITIBA"_s;
        e.uf = u"PR"_s;
        e.ibge = 4106902;
        return e;
    }
};

TEST_P(TelefoneDbTest, ThePostalCodeChain)
{
    // Each source gets a postal code of its own, so the street returned tells which source
    // answered.
    db().command(u"UPDATE T_CLI SET CEPCLI = '80420-000', ENDCLI = 'RUA XV, 250', BAICLI = 'BATEL', CIDCLI = 'CURITIBA', "
                 "ESTCLI = 'PR' WHERE CDCLI = 5"_s);
    db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, BAIRRO, CIDADE, UF) VALUES ('80010-000', 'PRACA TIRADENTES', "
                 "'CENTRO', 'CURITIBA', 'PR')"_s);
    ServicoDeCepFalso servico;
    const auto tabela = EnderecoPeloCep(db(), &servico, u"80010-000"_s);
    ASSERT_TRUE(tabela);
    EXPECT_EQ(tabela->endereco, u"PRACA TIRADENTES"_s);
    EXPECT_FALSE(tabela->comComplemento);
    // The service was asked although the table holds this code, and its failure did not stop the
    // search.
    EXPECT_EQ(servico.consultas, 1);
    const auto cliente = EnderecoPeloCep(db(), &servico, u"80420-000"_s);
    ASSERT_TRUE(cliente);
    EXPECT_EQ(cliente->endereco, u"RUA XV"_s) << "the street up to its first comma";
    EXPECT_EQ(cliente->bairro, u"BATEL"_s);
    // With the service failing and no row holding the code, the result is empty and the service's
    // error does not reach the caller.
    EXPECT_FALSE(EnderecoPeloCep(db(), &servico, u"99999-999"_s));
    servico.conhece = true;
    // This code is in neither table, so the address can come from the service alone, now that it
    // answers.
    const auto doServico = EnderecoPeloCep(db(), &servico, u"80240-000"_s);
    ASSERT_TRUE(doServico);
    EXPECT_EQ(doServico->endereco, u"RUA DO SERVICO"_s);
    EXPECT_EQ(doServico->complemento, u"BLOCO B"_s);
}

VX_DB_TEST_SUITE(TelefoneDbTest);

} // namespace
} // namespace vx::test
