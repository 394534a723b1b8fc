#include "tests/registers/forms/ClientesPorTelefone.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDoClientePorTelefoneTest : public ClientesPorTelefoneTest
{
};

// Enter in the telephone searches it and goes to the name; from the name
// on, every box moves on with Enter (the lists too, keeping what was typed
// in them); the street moves on when it or the name is filled, else goes
// to "Sair"; the birthday goes to "Confirmar".
TEST_P(TeclasDoClientePorTelefoneTest, EnterSearchesTheTelephoneAndMovesAlongTheCustomer)
{
    registers::Tf_consFone f(contexto);
    f.preparar(1);
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "the telephone is searched and leads to the name", .controle = u"edtFone"_s,
         .digitado = u"41991234567"_s, .foco = u"edtNome"_s},
    };
    for (LinhaDeTeclas l : EnterEmOrdem({u"edtNome"_s, u"cbtipo"_s, u"edtCPF"_s, u"edtRG"_s, u"edtCEP"_s, u"cbest"_s,
                                         u"cbcidade"_s, u"cbBairro"_s, u"edtEnd"_s, u"edtNum"_s, u"edtComp"_s,
                                         u"edtObs"_s, u"edtEmail"_s, u"edtfacebook"_s, u"edtinstagram"_s,
                                         u"edtNiver"_s, u"btnSalvar"_s}))
        linhas.push_back(l);
    ConferirLinhas(&f, caixas, linhas);
    EXPECT_EQ(f.edtNome->text(), u"MARIA DA SILVA"_s) << "the telephone found the customer";
    EXPECT_TRUE(f.isVisible());

    f.edtNome->clear();
    f.edtEnd->clear();
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "a street with no name and no street leads to Sair", .controle = u"edtEnd"_s,
                                .foco = u"btnSair"_s}));
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "a street typed with no name moves on", .controle = u"edtEnd"_s,
                                .digitado = u"rua das flores"_s, .foco = u"edtNum"_s}));
    f.edtFone->clear();
    EXPECT_TRUE(ConferirTeclas(&f, caixas,
                               {.regra = "an empty telephone searches nothing and leads to the name",
                                .controle = u"edtFone"_s, .foco = u"edtNome"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoClientePorTelefoneTest);

} // namespace
} // namespace vx::test
