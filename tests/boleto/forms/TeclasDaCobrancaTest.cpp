// The keys of the collection screens, typed by real key events on the
// offscreen platform, a row per control: the issuing screen's protest days
// take digits only and say why; on the remittance screen Enter moves on from
// the period, store and batch boxes and the title lookup takes digits only;
// the remittance confirmation moves on from the date to the protest days and
// the file; the bank register moves on from every box, past the code's "F2".
// Both engines.

#include "boleto/forms/TF_Boletos.h"
#include "boleto/forms/TF_EnvioBanco.h"
#include "boleto/forms/TF_cadBco.h"
#include "tests/boleto/forms/TelaDaEmissaoTest.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDaCobrancaTest : public TelaDaEmissaoTest
{
protected:
    void semear() override { SemearEmissao(db()); }
    // The rows typed into the screen, shown as the active window; its boxes
    // answered "OK".
    void conferir(QWidget &tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirTabelaDeTeclas(&tela, caixas, modais, linhas);
    }
};

TEST_P(TeclasDaCobrancaTest, DiasDeProtestoDaEmissao)
{
    boleto::forms::TF_Boletos t(contexto);
    const QString soNumeros = u"\rInforme somente números!"_s;
    // Typed out again after each row, so that the next starts empty.
    const std::vector<QKeyCombination> apagar(3, QKeyCombination(Qt::Key_Backspace));
    conferir(t, {
                    {.regra = "a letter in the protest days is refused with why", .controle = u"dias"_s,
                     .digitado = u"1a"_s, .teclas = apagar, .texto = u"1"_s, .mensagens = {soNumeros}},
                    {.regra = "a point in the protest days is refused with why", .controle = u"dias"_s,
                     .digitado = u"1.5"_s, .teclas = apagar, .texto = u"15"_s, .mensagens = {soNumeros}},
                    {.regra = "a minus in the protest days is refused with why", .controle = u"dias"_s,
                     .digitado = u"-3"_s, .teclas = apagar, .texto = u"3"_s, .mensagens = {soNumeros}},
                    {.regra = "digits alone pass without a word", .controle = u"dias"_s, .digitado = u"30"_s,
                     .teclas = {}, .texto = u"30"_s},
                });
}

TEST_P(TeclasDaCobrancaTest, TelaDaRemessa)
{
    boleto::forms::TF_EnvioBanco t(contexto);
    conferir(t, EnterEmOrdem({u"bco"_s, u"ini"_s, u"fin"_s, u"chkPorVenc"_s}));
    conferir(t, {{.regra = "the store moves on to the marks", .controle = u"cbcnpj"_s, .foco = u"mse"_s}});
    t.paginas->setCurrentIndex(1);
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"ini2"_s, u"fin2"_s, u"Edit1"_s, u"Edit2"_s, u"btnLotes"_s});
    for (const QString &caixa : {u"edtTitulo"_s, u"ednossonum"_s}) {
        linhas.push_back({.regra = "a letter in the title lookup is refused", .controle = caixa,
                          .digitado = u"1a2"_s, .teclas = {}, .texto = u"12"_s});
        linhas.push_back({.regra = "a point in the title lookup is refused", .controle = caixa,
                          .digitado = u"1.2"_s, .teclas = {}, .texto = u"12"_s});
    }
    conferir(t, linhas);
}

TEST_P(TeclasDaCobrancaTest, ConfirmacaoDaRemessa)
{
    boleto::PreviaDaRemessa previa;
    previa.quantidade = 2;
    previa.lote = 7;
    previa.numero = 3;
    previa.arquivo = u"CB040501.REM"_s;
    boleto::forms::TF_ConfEnvioBanc d(previa, QDate(2026, 5, 4));
    conferir(d, EnterEmOrdem({u"datapro"_s, u"dias"_s, u"ed_Arquivo"_s, u"OK"_s}));
    EXPECT_TRUE(d.isVisible()) << "Enter in the boxes never confirms the batch";
    EXPECT_NE(d.result(), int(QDialog::Accepted));
}

TEST_P(TeclasDaCobrancaTest, CadastroDeBancos)
{
    boleto::forms::TF_cadBco t(contexto);
    // A code typed first: a blank one is refused as it is left.
    conferir(t, {{.regra = "code moves on past its F2", .controle = u"DBEdit1"_s, .digitado = u"999"_s,
                  .foco = u"DEBAN"_s}});
    conferir(t, EnterEmOrdem({u"DEBAN"_s, u"AGENCIA"_s, u"DIGAGENCIA"_s, u"CONTA"_s, u"DIGCONTA"_s,
                              u"BCO_LIM"_s, u"CARTEIRA"_s, u"VARCARTEIRA"_s, u"CEDENTE"_s, u"DIGCEDENTE"_s,
                              u"CONTRATO"_s, u"CBHOST"_s, u"REMESSA"_s, u"NRBOLETO"_s, u"LOTE"_s, u"CONTABIL"_s,
                              u"TXEMISBOL"_s, u"CodTransmissao"_s}));
}

VX_DB_TEST_SUITE(TeclasDaCobrancaTest);

} // namespace
} // namespace vx::test
