#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CaixaNaTela.h"
#include "tests/sales/CashFixture.h"
#include "tests/sales/CounterLookupsFixture.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/CflSys.h"
#include "sales/forms/TF_AgruparVendas.h"
#include "sales/forms/TF_BaixarTit.h"
#include "sales/forms/TelasDoCaixa.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

const QString SomenteNumeros = u"\nInforme somente números!"_s;

class TeclasDoCaixaTest : public CaixaNaTelaTest
{
protected:
    void semear() override
    {
        CaixaNaTelaTest::semear();
        db().command(u"INSERT INTO T_BCO (COD, CDBAN, DEBAN, ATIVO) VALUES (1, '3', 'CARTEIRA', 'S')"_s);
    }
};

// The starting balance takes digits, the comma and the point (a thousands
// point, dropped when the field is read); anything else is refused with the
// message; Enter opens the register with what was typed.
TEST_P(TeclasDoCaixaTest, OpeningBalanceTakesDigitsAndEnterOpens)
{
    sales::RegistroDeCaixa registro(db(), m_relogio);
    sales::TFormAberturaCaixa f(registro, {1, u"CAIXA1"_s, 1}, u"PDV01"_s);
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "digits, comma and point pass", .controle = u"EdtSaldo"_s,
                        .digitado = u"1.234,5"_s, .teclas = {}, .texto = u"1.234,5"_s},
                       {.regra = "a minus sign and a letter are refused", .controle = u"EdtSaldo"_s,
                        .digitado = u"-7a"_s, .teclas = {}, .texto = u"7"_s,
                        .mensagens = {SomenteNumeros, SomenteNumeros}},
                       {.regra = "Enter opens the register", .controle = u"EdtSaldo"_s, .digitado = u"25,5"_s},
                   });
    EXPECT_TRUE(f.abriu);
    EXPECT_EQ(money(u"SELECT SALABE FROM T_CXABE WHERE CODABE = ?"_s, {f.codabe}), reais("25.5"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The starting balance as a cashier types it into the real form, with the
// program's own boxes (each takes the keyboard while it is up, as it does on
// the counter's screen): the "0,00" it opens with is selected and typed over,
// and a balance that is no number is refused by one box per Enter, after
// which the field is typed over again.
TEST_P(TeclasDoCaixaTest, OpeningBalanceIsTypedOverAndRefusedOnce)
{
    WidgetDialogService programa;
    DialogService *sink = DialogService::setCurrent(&programa);
    const auto devolver = qScopeGuard([sink] { DialogService::setCurrent(sink); });
    struct Caso
    {
        const char *regra;
        QString digitado;
        Qt::Key tecla;         // what leaves the amount: Enter ("Abrir Caixa"), Tab, or none: a click on "Abrir Caixa"
        QStringList recusas;   // the boxes of that key
        QString depois;        // typed after the refusal
        const char *saldo;
    };
    const QString naoEValor = u"\"1,2,3\" não é um valor válido. Informe o saldo como 1.234,56."_s;
    const QList<Caso> casos{
        {"the opening 0,00 is typed over", u"50,00"_s, Qt::Key_Return, {}, {}, "50.00"},
        {"a thousands point is dropped", u"1.234,56"_s, Qt::Key_Return, {}, {}, "1234.56"},
        {"no number at Enter: one refusal, then typed over", u"1,2,3"_s, Qt::Key_Return, {naoEValor}, u"7"_s, "7.00"},
        {"no number at Tab: one refusal, the keyboard kept", u"1,2,3"_s, Qt::Key_Tab, {naoEValor}, u"8"_s, "8.00"},
        {"no number at a click on Abrir Caixa: one refusal", u"1,2,3"_s, Qt::Key_unknown, {naoEValor}, u"9"_s, "9.00"},
        {"a click on Abrir Caixa opens with the amount typed", u"25,50"_s, Qt::Key_unknown, {}, {}, "25.50"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"DELETE FROM T_CXABE"_s);
        sales::RegistroDeCaixa registro(db(), m_relogio);
        sales::TFormAberturaCaixa f(registro, {1, u"CAIXA1"_s, 1}, u"PDV01"_s);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_EQ(QApplication::focusWidget(), f.EdtSaldo);
        EXPECT_EQ(f.EdtSaldo->text(), u"0,00"_s);
        EXPECT_EQ(f.EdtSaldo->selectedText(), u"0,00"_s) << "the amount is selected on entry";
        QTest::keyClicks(f.EdtSaldo, c.digitado);
        EXPECT_EQ(f.EdtSaldo->text(), c.digitado);
        QStringList mostradas;
        for (qsizetype i = 0; i < c.recusas.size(); ++i)
            modais.expect([&mostradas](QWidget *caixa) {
                mostradas << caixa->findChild<QLabel *>(u"Label3"_s)->text();
                QTest::keyClick(caixa, Qt::Key_Return);
            });
        if (c.tecla == Qt::Key_unknown)
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        else
            QTest::keyClick(f.EdtSaldo, c.tecla);
        QCoreApplication::processEvents();
        EXPECT_EQ(mostradas, c.recusas);
        EXPECT_EQ(modais.unexpectedCount(), 0) << "a refusal shown more than once";
        if (!c.recusas.isEmpty()) {
            EXPECT_FALSE(f.abriu);
            // The desktop gives the window back the keyboard when the box
            // goes, which the offscreen platform leaves to the test.
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            ASSERT_EQ(QApplication::focusWidget(), f.EdtSaldo) << "the keyboard back in the field after the box";
            EXPECT_EQ(f.EdtSaldo->selectedText(), c.digitado) << "the refused text is selected";
            QTest::keyClicks(f.EdtSaldo, c.depois);
            EXPECT_EQ(f.EdtSaldo->text(), c.depois);
            QTest::keyClick(f.EdtSaldo, Qt::Key_Return);
        }
        EXPECT_TRUE(f.abriu);
        EXPECT_EQ(money(u"SELECT SALABE FROM T_CXABE WHERE CODABE = ?"_s, {f.codabe}), reais(c.saldo));
    }
}

// Enter in the closing's password confirms it: a wrong one says so and
// keeps the focus in the password.
TEST_P(TeclasDoCaixaTest, EnterInTheClosingPasswordConfirms)
{
    db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE) VALUES (7, 1, 'CAIXA1', '2024-03-24')"_s);
    sales::Tf_FechaCaixa f(contexto);
    f.Preparar({7, QDate(2024, 3, 24)});
    ConferirLinhas(&f, caixas,
                   {
                       {.regra = "Enter confirms the password", .controle = u"senha"_s, .digitado = u"errada"_s,
                        .foco = u"senha"_s, .mensagens = {u"USUÁRIO/SENHA INVÁLIDOS!"_s}},
                   });
    EXPECT_FALSE(f.fechou);
}

// Enter in the plain closing's password leads to "Confirma".
TEST_P(TeclasDoCaixaTest, EnterInThePlainClosingLeadsToConfirm)
{
    db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALABE) VALUES (7, 1, 'CAIXA1', '2024-03-25', 50)"_s);
    TCflSys cfl;
    cfl.setLinhas({u"MODO TEXTO 40 cols"_s});
    cfl.gravar();
    sales::TF_EncerraCX t(contexto);
    ASSERT_TRUE(t.podeAbrir());
    ConferirLinhas(&t, caixas,
                   {{.regra = "Enter moves to Confirma", .controle = u"Edit1"_s, .digitado = u"x"_s,
                     .foco = u"Confirma"_s}});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE DATFEC IS NOT NULL"_s), 0) << "Enter alone closes nothing";
}

// The cash entry: Enter along its fields ("Em nome de" to "Tipo Pagto"),
// a point typed in the number and code fields is the comma, F4 goes to the
// period, whose dates move on with Enter.
TEST_P(TeclasDoCaixaTest, CashEntryFieldsMoveOnAndTakeThePointAsTheComma)
{
    contexto.empresa.SetTRABCOLETA(u"S"_s);
    contexto.visiveis << u"ConsultarRelatriosdaColeta1"_s;
    sales::Tf_CaixaSupRet t(contexto);
    t.FormShow();
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "a point in the document is the comma", .controle = u"DBEdit1"_s,
                        .digitado = u"12.3"_s, .foco = u"DBEdit2"_s, .texto = u"12,3"_s},
                       {.regra = "account moves on", .controle = u"DBEdit2"_s, .digitado = u"6"_s,
                        .foco = u"DBEdit3"_s},
                       {.regra = "history moves on", .controle = u"DBEdit3"_s, .digitado = u"troco"_s,
                        .foco = u"DBEdit7"_s, .texto = u"TROCO"_s},
                       {.regra = "the addressee leads to the payment type", .controle = u"DBEdit7"_s,
                        .foco = u"DBEdit5"_s},
                       {.regra = "payment type moves on", .controle = u"DBEdit5"_s, .digitado = u"1"_s,
                        .foco = u"DBEdit6"_s},
                       {.regra = "holder moves on", .controle = u"DBEdit6"_s, .digitado = u"3"_s,
                        .foco = u"DBEdit4"_s},
                       {.regra = "a point in the value is the comma; with a value, on to Confirmar",
                        .controle = u"DBEdit4"_s, .digitado = u"50.5"_s, .foco = u"BitBtn1"_s,
                        .texto = u"50,5"_s},
                       {.regra = "F4 goes to the period", .controle = u"DBEdit1"_s,
                        .teclas = {QKeyCombination(Qt::Key_F4)}, .foco = u"ini"_s},
                       {.regra = "period start moves on", .controle = u"ini"_s, .foco = u"fim"_s},
                       {.regra = "period end moves on", .controle = u"fim"_s, .foco = u"btCaixa"_s},
                   });
    EXPECT_EQ(t.lbdecta->text(), u"SUPRIMENTO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter on an open payment order of the list picks it into the entry and
// moves the focus to "Documento".
TEST_P(TeclasDoCaixaTest, EnterOnAnOrderPicksItAndGoesToTheDocument)
{
    liberarTituloParaOCaixa();
    sales::Tf_CaixaSupRet t(contexto);
    t.FormShow();
    ASSERT_EQ(t.ltvColeta->topLevelItemCount(), 1);
    t.ltvColeta->setCurrentItem(t.ltvColeta->topLevelItem(0));
    ConferirLinhas(&t, caixas,
                   {{.regra = "Enter on the order goes to the document", .controle = u"ltvColeta"_s,
                     .foco = u"DBEdit1"_s}});
    EXPECT_TRUE(t.importou) << "Enter did not pick the order";
    EXPECT_EQ(t.DBEdit1->text(), u"DP-31"_s);
    EXPECT_EQ(t.DBEdit4->text(), u"100,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The payment order's cancellation: reason, user, password, Confirmar.
TEST_P(TeclasDoCaixaTest, OrderCancellationMovesFromReasonToConfirm)
{
    sales::TF_CancelarOrdemPagamento c(contexto);
    c.tipo = u"CL"_s;
    ConferirLinhas(&c, caixas, EnterEmOrdem({u"edtmotivo"_s, u"edtusuario"_s, u"edtsenha"_s, u"btnSalvar"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoCaixaTest);

class TeclasDaBaixaNoCaixaTest : public TelaDoCaixa<TitulosEmAberto>
{
};

// Finding a title to settle: Enter along the filters (the customer's goes
// past its "F2" button), the barcode's to "Consultar"; the customer, nosso
// número and barcode boxes take digits only; F2 in the customer still
// opens its lookup.
TEST_P(TeclasDaBaixaNoCaixaTest, FiltersMoveOnAndTakeDigits)
{
    sales::TF_BaixarTit f(contexto);
    f.preparar({});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "a letter in the customer is refused", .controle = u"edtCliente"_s, .digitado = u"1a"_s,
         .teclas = {}, .texto = u"1"_s, .mensagens = {SomenteNumeros}},
        {.regra = "a point in the nosso número is refused", .controle = u"edtNossonumero"_s, .digitado = u"0.1"_s,
         .teclas = {}, .texto = u"01"_s, .mensagens = {SomenteNumeros}},
        {.regra = "a letter in the barcode is refused", .controle = u"edtCodigodeBarras"_s,
         .digitado = u"2379x"_s, .teclas = {}, .texto = u"2379"_s, .mensagens = {SomenteNumeros}},
        {.regra = "the title takes what it is given", .controle = u"edtTitulo"_s, .digitado = u"501/"_s,
         .teclas = {}, .texto = u"501/"_s},
        {.regra = "the customer goes past its button", .controle = u"edtCliente"_s, .digitado = u"10"_s,
         .foco = u"edtNossonumero"_s},
    };
    for (LinhaDeTeclas l : EnterEmOrdem({u"edtNossonumero"_s, u"edtTitulo"_s, u"edtParcela"_s, u"ini"_s, u"fin"_s,
                                         u"edtCodigodeBarras"_s, u"btnConsultar"_s}))
        linhas.push_back(l);
    ConferirLinhas(&f, caixas, linhas);
    EXPECT_EQ(f.stDecli->text(), u"MARIA SOUZA"_s);
    dialogos.resposta = u"30"_s;
    EXPECT_TRUE(ConferirTeclas(&f, caixas, {.regra = "F2 opens the customer lookup", .controle = u"edtCliente"_s,
                                            .teclas = {QKeyCombination(Qt::Key_F2)}, .foco = u"edtCliente"_s}));
    EXPECT_EQ(f.edtCliente->text(), u"30"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDaBaixaNoCaixaTest);

class TeclasDoAgrupamentoTest : public TelaDoCaixa<CautelasDoCliente>
{
protected:
    void SetUp() override
    {
        TelaDoCaixa<CautelasDoCliente>::SetUp();
        contexto.config.SetVENDAGRUP(3);
    }
};

// Grouping orders: Enter in the customer checks it and goes to the dates
// (a blank one is refused where it is); Enter along the dates, condition
// and seller; in the password a wrong one is refused and keeps the focus,
// the right one moves on.
TEST_P(TeclasDoAgrupamentoTest, EnterChecksTheCustomerAndThePassword)
{
    caixas.answer(u"OK"_s);
    sales::TF_AgruparVendas f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "a blank customer is refused", .controle = u"edcli"_s, .foco = u"edcli"_s,
         .mensagens = {u"É obrigatório escolher o cliente neste tela!"_s}},
        {.regra = "the customer is checked and leads to the dates", .controle = u"edcli"_s, .digitado = u"10"_s,
         .foco = u"ini"_s},
    };
    for (LinhaDeTeclas l : EnterEmOrdem({u"ini"_s, u"fin"_s, u"cond"_s, u"cbvend"_s}))
        linhas.push_back(l);
    // Entering the seller box lists the sellers again with none chosen: the
    // seller is picked by typing his code.
    linhas.push_back({.regra = "the seller moves on", .controle = u"cbvend"_s, .digitado = u"003"_s,
                      .foco = u"senha"_s, .texto = u"003 - ANA"_s});
    linhas.push_back({.regra = "a wrong password keeps the focus", .controle = u"senha"_s, .digitado = u"errada"_s,
                      .foco = u"senha"_s, .mensagens = {u"Senha Inválida!!!"_s}});
    linhas.push_back({.regra = "the seller's password moves on", .controle = u"senha"_s, .digitado = u"Ana#2026"_s,
                      .foco = u"cdobra"_s});
    linhas.push_back({.regra = "the work site checks it and moves on", .controle = u"cdobra"_s,
                      .foco = u"Pedido"_s});
    ConferirLinhas(&f, caixas, linhas);
    EXPECT_EQ(f.st_cli->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Confirming the new sale: Enter moves from the condition to the type and
// on to the observation.
TEST_P(TeclasDoAgrupamentoTest, TheConfirmationsListsMoveOn)
{
    caixas.answer(u"OK"_s);
    sales::TF_AgruparVendas f(contexto);
    sales::TF_FinalizaPend c(contexto, f);
    ConferirLinhas(&c, caixas, EnterEmOrdem({u"cond"_s, u"cbtipo"_s, u"mobservacao"_s}));
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TeclasDoAgrupamentoTest);

class TeclasDasParcelasTest : public GuiTest
{
};

// The instalments take digits only; Enter leads to "Confirmar".
TEST_F(TeclasDasParcelasTest, InstalmentsTakeDigitsAndEnterLeadsToConfirm)
{
    sales::TFormQtdeParcelas d;
    ConferirLinhas(&d, dialogs(),
                   {
                       {.regra = "a letter and a comma are refused", .controle = u"EdtParcelas"_s,
                        .digitado = u"1a,"_s, .teclas = {}, .texto = u"1"_s,
                        .mensagens = {SomenteNumeros, SomenteNumeros}},
                       {.regra = "Enter leads to Confirmar", .controle = u"EdtParcelas"_s, .digitado = u"3"_s,
                        .foco = u"btnConfirmar"_s, .texto = u"3"_s},
                   });
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

} // namespace
} // namespace vx::test
