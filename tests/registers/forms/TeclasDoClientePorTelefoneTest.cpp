#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "registers/forms/Tf_consFone.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Company 1 in Curitiba (area code 41); customer 5, MARIA DA SILVA, on
// (41) 99123-4567.
class TeclasDoClientePorTelefoneTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        Session &s = db();
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP, BAIEMP, CEPEMP, DDDEMP) VALUES "
                  "(1, 'LOJA CENTRO', 'CURITIBA', 'PR', 'CENTRO', '80000-000', '41')"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, DDDCLI, "
                  "FONECLI, CNPJ_CPFCLI, LMTCREDCLI) VALUES "
                  "(1, 1, 'CONSUMIDOR', 'CONSUMIDOR', 'RUA A', '1', 'CENTRO', 'CURITIBA', 'PR', '', '', '52998224725', 500), "
                  "(5, 1, 'MARIA DA SILVA', 'MARIA', 'RUA XV', '250', 'BATEL', 'CURITIBA', 'PR', '41', '991234567', '', 0)"_s);
        test::AlinharIdentidade(s, u"T_CLI"_s, u"CDCLI"_s);
        s.command(u"INSERT INTO T_BAI (DEBAI) VALUES ('CENTRO'), ('BATEL')"_s);
        s.command(u"INSERT INTO T_UF (UF) VALUES ('PR')"_s);
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetBAIEMP(u"CENTRO"_s);
        contexto.empresa.SetCIDEMP(u"CURITIBA"_s);
        contexto.empresa.SetESTEMP(u"PR"_s);
        contexto.empresa.setField(u"DDDEMP", u"41"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.config.SetCODCONS(1);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    struct Relogio final : Clock
    {
        QDateTime now() const override { return QDateTime(QDate(2024, 3, 25), QTime(10, 0)); }
    } relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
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
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoClientePorTelefoneTest);

} // namespace
} // namespace vx::test
