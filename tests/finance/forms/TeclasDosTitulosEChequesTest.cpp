// The keys of the receivable and cheque screens, typed on the offscreen
// platform: where Enter goes, a point typed in a value, a refused key.
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/TF_Cheques.h"
#include "finance/forms/TF_ChequesTroca.h"
#include "finance/forms/TF_FichaFinanc.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "finance/forms/Tf_DevCheques.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/forms/Tf_analisefinanc.h"
#include "tests/finance/ScreenFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TeclasDosTitulosEChequesTest : public FinanceScreenTest
{
protected:
    // Rows of Enter from each control to the one the screen names after it.
    static std::vector<LinhaDeTeclas> EnterDeParaPara(std::initializer_list<std::pair<QString, QString>> pares)
    {
        std::vector<LinhaDeTeclas> linhas;
        for (const auto &[de, para] : pares)
            linhas.push_back({.regra = "Enter goes to the control named after it", .controle = de, .foco = para});
        return linhas;
    }
    static LinhaDeTeclas Virgula(const QString &controle, const QString &proximo)
    {
        return {.regra = "a point typed in a value is its comma", .controle = controle, .digitado = u"12.5"_s,
                .foco = proximo, .texto = u"12,5"_s};
    }
    // The rows of a cheque's three values, each with the field after it.
    static void ValoresDoCheque(std::vector<LinhaDeTeclas> &linhas)
    {
        for (auto [valor, proximo] : {std::pair{u"DBEdit9"_s, u"DBEdit10"_s}, {u"DBEdit11"_s, u"DBEdit12"_s},
                                      {u"DBEdit12"_s, u"DBEdit13"_s}})
            linhas.push_back(Virgula(valor, proximo));
    }
    void conferir(QWidget *tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirLinhas(tela, caixas, linhas);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
};

// A new receivable: Enter goes on from every box, in the order the form
// shows them, the ticks among them; a point typed in the value, interest,
// fine, costs and discount is the comma. The boleto discount is a text of
// its own: its point stays until it is left.
TEST_P(TeclasDosTitulosEChequesTest, ReceivableEntry)
{
    finance::forms::TF_IncReceber f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(
        {u"DBEdit1"_s,     u"DBEdit2"_s,     u"DBEdit3"_s,           u"DBEdit4"_s,           u"cbempcad"_s,
         u"DBEdit5"_s,     u"DBEdit6"_s,     u"DBEdit7"_s,           u"CheckBox1"_s,         u"DBEdit8"_s,
         u"DBEdit9"_s,     u"DBEdit10"_s,    u"DBEdit11"_s,          u"DBEdit12"_s,          u"DBEdit13"_s,
         u"DBEdit15"_s,    u"DBEdit16"_s,    u"DBEdit17"_s,          u"DBEdit18"_s,          u"DBEdit19"_s,
         u"DBEdit14"_s,    u"DBLookupComboBox1"_s, u"DBLookupComboBox2"_s, u"edtDescNoBoleto"_s, u"DBCheckBox1"_s,
         u"DBCheckBox2"_s, u"BitBtn3"_s});
    for (auto [valor, proximo] : {std::pair{u"DBEdit6"_s, u"DBEdit7"_s}, {u"DBEdit8"_s, u"DBEdit9"_s},
                                  {u"DBEdit9"_s, u"DBEdit10"_s}, {u"DBEdit15"_s, u"DBEdit16"_s},
                                  {u"DBEdit16"_s, u"DBEdit17"_s}})
        linhas.push_back(Virgula(valor, proximo));
    linhas.push_back({.regra = "the boleto discount keeps its point while typed", .controle = u"edtDescNoBoleto"_s,
                      .digitado = u"1.5"_s, .teclas = {}, .foco = u"edtDescNoBoleto"_s, .texto = u"1.5"_s});
    conferir(&f, linhas);
}

// The receivables query: Enter follows the filter panel in the order it is
// read, the two invoice and order boxes both to the customer, the customer
// to "Consultar"; the value range takes the point as its comma and ignores
// any other key but a digit and the comma.
TEST_P(TeclasDosTitulosEChequesTest, ReceivablesQueryFilters)
{
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"Tf_ConsRelCtaRec"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::Tf_ConsRelCtaRec *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    std::vector<LinhaDeTeclas> linhas = EnterDeParaPara({
        {u"cbemp"_s, u"cbven"_s},      {u"CheckBox1"_s, u"cbven"_s}, {u"fat"_s, u"cbven"_s},
        {u"ped"_s, u"cbven"_s},        {u"cbven"_s, u"cbconta"_s},   {u"cbconta"_s, u"cdtpg"_s},
        {u"cdtpg"_s, u"cbban"_s},      {u"cbban"_s, u"editobs"_s},   {u"editobs"_s, u"ini"_s},
        {u"ini"_s, u"fin"_s},          {u"fin"_s, u"vlini"_s},       {u"vlini"_s, u"vlfin"_s},
        {u"vlfin"_s, u"nosso"_s},      {u"nosso"_s, u"tit"_s},       {u"tit"_s, u"nota"_s},
        {u"nota"_s, u"Edit1"_s},       {u"edtPedido"_s, u"Edit1"_s}, {u"Edit1"_s, u"BitBtn1"_s},
    });
    linhas.push_back(Virgula(u"vlini"_s, u"vlfin"_s));
    linhas.push_back({.regra = "a letter in the value range is ignored", .controle = u"vlfin"_s,
                      .digitado = u"9x.5"_s, .foco = u"nosso"_s, .texto = u"9,5"_s});
    conferir(f, linhas);
}

// Free cheque entry: Enter goes on from every field, past the lookup
// buttons; the value takes digits and the comma only and refuses the point
// with its message; the order takes digits only.
TEST_P(TeclasDosTitulosEChequesTest, ChequeEntry)
{
    finance::forms::Tf_IncCheq f(contexto, finance::EntradaDeCheques::Modo::Livre, Currency());
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QString valor = u"\rInforme somente números ou a vírgula!"_s;
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(
        {u"cdcli"_s, u"cbempcad"_s, u"nome"_s, u"cgc"_s, u"ddd"_s, u"fone"_s, u"banco"_s, u"agencia"_s, u"conta"_s,
         u"cheque"_s, u"emis"_s, u"vencimento"_s, u"valor"_s, u"pedido"_s, u"codred"_s, u"DBEdit3"_s, u"DBEdit4"_s});
    linhas.insert(linhas.end(), {
        {.regra = "the value takes the comma", .controle = u"valor"_s, .digitado = u"80,5"_s, .teclas = {},
         .texto = u"80,5"_s},
        {.regra = "the value refuses the point", .controle = u"valor"_s, .digitado = u"80.5"_s, .teclas = {},
         .texto = u"805"_s, .mensagens = {valor}},
        {.regra = "the value refuses a letter", .controle = u"valor"_s, .digitado = u"8a"_s, .teclas = {},
         .texto = u"8"_s, .mensagens = {valor}},
        {.regra = "the order takes digits only", .controle = u"pedido"_s, .digitado = u"12,3"_s, .teclas = {},
         .texto = u"123"_s,
         .mensagens = {u"\rInforme somente um Pedido ou Título, para mais de um Pedido ou Título faça um "
                       "agrupamento!!!"_s}},
        Virgula(u"DBEdit3"_s, u"DBEdit4"_s),
    });
    conferir(&f, linhas);
}

// The received cheques' control: Enter goes along the filters as they are
// laid out (as Tab does, over a group of options at once); the interest
// rate takes the point as its comma.
TEST_P(TeclasDosTitulosEChequesTest, ReceivedChequesFilters)
{
    finance::forms::TF_Cheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"cbemp"_s, u"ini"_s, u"fin"_s, u"vct"_s, u"Edit1"_s, u"nomecli"_s, u"nrche"_s, u"cbpor"_s,
                      u"st"_s, u"Jur"_s, u"Pedido"_s, u"CheckBox1"_s});
    linhas.push_back(Virgula(u"Jur"_s, u"Pedido"_s));
    conferir(&f, linhas);
}

// The cheque change dialog: Enter goes on from every field, past the
// customer's lookup button, to "Salvar"; the values take the point as
// their comma.
TEST_P(TeclasDosTitulosEChequesTest, ChequeChange)
{
    finance::ChequeRecebido c;
    c.cdcli = 10;
    finance::forms::TF_AltCheques f(contexto, c);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"DBEdit1"_s, u"DBEdit2"_s, u"DBEdit4"_s, u"DBEdit5"_s, u"DBEdit6"_s, u"DBEdit3"_s,
                      u"DBEdit7"_s, u"DBEdit8"_s, u"DBEdit9"_s, u"DBEdit10"_s, u"DBEdit11"_s, u"DBEdit12"_s,
                      u"DBEdit13"_s, u"DBEdit14"_s, u"DBEdit15"_s, u"DBEdit16"_s, u"Salvar"_s});
    ValoresDoCheque(linhas);
    conferir(&f, linhas);
}

// Cheque substitution: Enter goes from the customer past its lookup button
// to the list, and along the new cheque's fields; its values take the
// point as their comma.
TEST_P(TeclasDosTitulosEChequesTest, ChequeSubstitution)
{
    finance::forms::TF_ChequesTroca f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    conferir(&f, EnterEmOrdem({u"Edit1"_s, u"CheckListBox1"_s}));
    f.Notebook1->setCurrentIndex(1);
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"DBEdit2"_s, u"DBEdit4"_s, u"DBEdit5"_s, u"DBEdit6"_s, u"DBEdit3"_s, u"DBEdit7"_s,
                      u"DBEdit8"_s, u"DBEdit9"_s, u"DBEdit10"_s, u"DBEdit11"_s, u"DBEdit12"_s, u"DBEdit13"_s,
                      u"DBEdit14"_s, u"DBEdit15"_s, u"DBEdit16"_s, u"novos"_s});
    ValoresDoCheque(linhas);
    conferir(&f, linhas);
}

// Returned cheques: Enter goes along the filters, past the customer's
// lookup button, and from the account to the date and "Confirma".
TEST_P(TeclasDosTitulosEChequesTest, ReturnedCheques)
{
    finance::forms::Tf_DevCheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"ini"_s, u"fin"_s, u"cheque"_s, u"codcli"_s, u"decli"_s, u"BitBtn3"_s});
    const std::vector<LinhaDeTeclas> abaixo = EnterEmOrdem({u"cta"_s, u"data"_s, u"BitBtn1"_s});
    linhas.insert(linhas.end(), abaixo.begin(), abaixo.end());
    conferir(&f, linhas);
}

// The customer's financial record: Enter goes on from the dates, the city,
// the customer (past its lookup button), the salesperson and the ticks.
TEST_P(TeclasDosTitulosEChequesTest, CustomerFinancialRecord)
{
    finance::forms::TF_FichaFinanc f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    conferir(&f, EnterDeParaPara({
                     {u"ini"_s, u"fin"_s},
                     {u"fin"_s, u"cbTipoData"_s},
                     {u"cbCidade"_s, u"Cliente"_s},
                     {u"Cliente"_s, u"cbVendedor"_s},
                     {u"cbVendedor"_s, u"DataBase"_s},
                     {u"ckAberto"_s, u"ckSumirPadrao"_s},
                     {u"ckSumirPadrao"_s, u"ckCartoes"_s},
                     {u"ckCartoes"_s, u"ckPedidos"_s},
                     {u"ckPedidos"_s, u"ckTitulos"_s},
                     {u"ckTitulos"_s, u"ckCheques"_s},
                     {u"ckCheques"_s, u"rbClienteVencto"_s},
                 }));
}

// The account statement: Enter goes from the company, the account (past its
// lookup button), the dates and the history on, to "Consultar" from the
// carrier; the document box keeps Enter to itself; in the list Enter goes
// to "Imprimir".
TEST_P(TeclasDosTitulosEChequesTest, AccountStatement)
{
    std::unique_ptr<QWidget> w(contexto.Telas().criar(u"Tf_analisefinanc"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::Tf_analisefinanc *>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->PageControl1->setCurrentIndex(1);
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"cbEmpresaExt"_s, u"edtConta"_s, u"iniExt"_s, u"finExt"_s, u"edtDocumento"_s});
    linhas.insert(linhas.end(), {
        {.regra = "the document keeps Enter", .controle = u"edtDocumento"_s, .digitado = u"12"_s,
         .foco = u"edtDocumento"_s},
        {.regra = "the history moves on", .controle = u"edtHistorico"_s, .foco = u"cbPortador"_s},
        {.regra = "the carrier moves on", .controle = u"cbPortador"_s, .foco = u"btnConsultarExt"_s},
        {.regra = "Enter in the list goes to Imprimir", .controle = u"gridExt"_s, .foco = u"btnImprimirExt"_s},
    });
    conferir(f, linhas);
}

VX_DB_TEST_SUITE(TeclasDosTitulosEChequesTest);

} // namespace
} // namespace vx::test
