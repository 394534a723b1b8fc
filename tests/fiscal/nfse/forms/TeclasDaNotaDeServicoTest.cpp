#include "core/shell/DireitosDoUsuario.h"
#include "fiscal/nfse/forms/NfseScreens.h"
#include "fiscal/nfse/forms/Tf_nfserv.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The rows of `mais` after those of `linhas`.
void acrescentar(std::vector<LinhaDeTeclas> &linhas, const std::vector<LinhaDeTeclas> &mais)
{
    linhas.insert(linhas.end(), mais.begin(), mais.end());
}

class TeclasDaNotaDeServicoTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        if (db().scalar(u"SELECT COUNT(*) FROM T_EMP WHERE CDEMP = 1"_s).toInt() == 0)
            db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ALIQISS, REGFISC, ESTEMP, ULTNFSV, SERIENFE) "
                         "VALUES (1, 'SERVICOS LTDA', 5, 'SN', 'SP', 40, '1')"_s);
    }
    void conectado() override
    {
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetESTEMP(u"SP"_s);
        nfse::setupNfseScreens(contexto.telas);
    }
};

// Enter moves from header field to header field: the order, the date and
// the nature on to the customer, the discounts, the totals and the notes.
TEST_P(TeclasDaNotaDeServicoTest, EnterMovesFromHeaderFieldToHeaderField)
{
    nfse::Tf_nfserv tela(contexto);
    // The invoices' selector stays out of sight while the order has none.
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem({u"Edit1"_s, u"DBEdit3"_s, u"CBNatOp"_s, u"DBEdit4"_s});
    acrescentar(linhas, EnterEmOrdem({u"DBEdit5"_s, u"DBEdit6"_s}));
    acrescentar(linhas,
                EnterEmOrdem({u"DBEdit32"_s, u"DBEdit33"_s, u"DBEdit36"_s, u"DBEdit35"_s, u"DBEdit1"_s, u"DBEdit7"_s,
                              u"DBEdit2"_s, u"DBEdit21"_s, u"DBEdit23"_s, u"DBEdit24"_s, u"DBEdit25"_s, u"DBEdit30"_s,
                              u"DBEdit8"_s, u"DBEdit9"_s, u"DBEdit10"_s, u"DBEdit11"_s, u"DBEdit28"_s, u"DBEdit29"_s}));
    ConferirLinhas(&tela, caixas, linhas);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The lists move on with Enter as the fields do: the payment condition
// after the exit time, the invoice's kind and purpose, the carrier and the
// register company; an empty customer code moves on to the exit date. The
// item grid and a button keep Enter for themselves.
TEST_P(TeclasDaNotaDeServicoTest, EnterMovesOnFromTheLists)
{
    nfse::Tf_nfserv tela(contexto);
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"DBEdit6"_s, u"DBLookupComboBox2"_s, u"cbtiponfe"_s, u"cbfinalidade"_s, u"DBGrid1"_s});
    acrescentar(linhas, EnterEmOrdem({u"cbpor"_s, u"cbempcad"_s}));
    acrescentar(linhas, EnterEmOrdem({u"DBEdit4"_s, u"DBEdit5"_s}));
    linhas.push_back({.regra = "the item grid keeps its Enter", .controle = u"DBGrid1"_s, .foco = u"DBGrid1"_s});
    linhas.push_back({.regra = "a button keeps its Enter", .controle = u"SpeedButton9"_s, .foco = u"SpeedButton9"_s});
    ConferirLinhas(&tela, caixas, linhas);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaNotaDeServicoTest);

} // namespace
} // namespace vx::test
