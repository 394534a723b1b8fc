/*
 * Exercises the rules that admit a customer to an order using plain values, without a database.
 * One configuration object decides whether a registration is checked and when it has to be
 * renewed, while the static rules judge single marks. An empty string from erroDoCadastro means
 * the registration was accepted.
 */
#include "sales/orders/entry/AdmissaoDoCliente.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::sales::pedidos {
namespace {

AdmissaoDoCliente admissao(bool validar = true, int tipoEmp = 1, int dias = 0)
{
    // The final consumer is code 1 here, which is why the tests use 7 for an ordinary customer.
    // Zero days turns renewal off.
    return AdmissaoDoCliente({.consumidor = 1, .validarCadastro = validar, .tipoEmp = tipoEmp, .diasDeRecadastro = dias});
}

TEST(AdmissaoDoCliente, CadastroRecusadoDizODocumento)
{
    EXPECT_EQ(admissao().erroDoCadastro(7, u"F"_s, u"111.111.111-12"_s, {}, u"SP"_s), u"\rCPF inválido"_s);
    EXPECT_EQ(admissao().erroDoCadastro(7, u"J"_s, u"11.111.111/1111-11"_s, {}, u"SP"_s), u"\rCNPJ inválido"_s);
    // The document number is valid, so the error can only come from the state registration.
    EXPECT_EQ(admissao().erroDoCadastro(7, u"J"_s, u"11.222.333/0001-81"_s, u"123"_s, u"SP"_s),
              u"\rInscrição Estadual inválida"_s);
    EXPECT_EQ(admissao().erroDoCadastro(7, u"J"_s, u"11.222.333/0001-81"_s, u"ISENTO"_s, u"SP"_s), QString());
    EXPECT_EQ(admissao().erroDoCadastro(7, u"F"_s, u"529.982.247-25"_s, {}, u"SP"_s), QString());
}

TEST(AdmissaoDoCliente, CadastroNaoConferidoParaOConsumidorNemSemAConfiguracao)
{
    EXPECT_EQ(admissao().erroDoCadastro(1, u"F"_s, u"1"_s, {}, u"SP"_s), QString());
    EXPECT_EQ(admissao(false).erroDoCadastro(7, u"F"_s, u"1"_s, {}, u"SP"_s), QString());
    // A company of type 8 skips the check even with validation on.
    EXPECT_EQ(admissao(true, 8).erroDoCadastro(7, u"F"_s, u"1"_s, {}, u"SP"_s), QString());
}

TEST(AdmissaoDoCliente, InativoQuandoORecadastroPassaDosDias)
{
    const AdmissaoDoCliente a = admissao(true, 1, 30);
    const QDate hoje(2026, 12, 31);
    EXPECT_TRUE(a.pedeRecadastro(7, false));
    EXPECT_FALSE(a.pedeRecadastro(7, true));
    EXPECT_FALSE(a.pedeRecadastro(1, false));
    EXPECT_FALSE(admissao(true, 1, 0).pedeRecadastro(7, false));
    // The limit itself is still allowed: with 30 days configured, 31 days is inactive and 30 is
    // not. Without a date the customer is not inactive.
    EXPECT_TRUE(a.inativo(hoje.addDays(-31), hoje));
    EXPECT_FALSE(a.inativo(hoje.addDays(-30), hoje));
    EXPECT_FALSE(a.inativo(std::nullopt, hoje));
}

TEST(AdmissaoDoCliente, DesativadoEAtacado)
{
    // The trailing blank must not matter to the mark.
    EXPECT_TRUE(AdmissaoDoCliente::desativado(u"N "_s));
    EXPECT_FALSE(AdmissaoDoCliente::desativado(u"S"_s));
    EXPECT_TRUE(AdmissaoDoCliente::vendeNoAtacado(u"S"_s, u"S "_s, true));
    EXPECT_FALSE(AdmissaoDoCliente::vendeNoAtacado(u"S"_s, u"S"_s, false));
    EXPECT_FALSE(AdmissaoDoCliente::vendeNoAtacado(u"N"_s, u"S"_s, true));
    EXPECT_FALSE(AdmissaoDoCliente::vendeNoAtacado(u"S"_s, u"N"_s, true));
}

} // namespace
} // namespace vx::sales::pedidos
