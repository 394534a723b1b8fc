/*
 * Drives the register screens and the smaller sale dialogs through their widgets, then checks what
 * the user sees and, for the register screens, what reached the database. Answers to message boxes
 * and handlers for modal windows are queued before the click or key that opens them, because the
 * box comes up inside that very call. The register cases share the fixture's database, clock,
 * context and dialog recorder. The dialog cases issue no SQL and check result records, recorded
 * messages and the frames drawn from a list model.
 */
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/sales/CaixaNaTela.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/util/CflSys.h"
#include "sales/cash/ListaDeLinhas.h"
#include "sales/forms/ListaVisual.h"
#include "sales/forms/TelasDoCaixa.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using ImpressoraDeTeste = DialogosDeTeste;

// Adds nothing to its base; the separate type gives these parameterised cases a suite name of
// their own, which the suite macro further down refers to.
class RegisterScreensTest : public CaixaNaTelaTest
{
};

TEST_P(RegisterScreensTest, OpeningScreenKeysAndBalance)
{
    sales::RegistroDeCaixa registro(db(), m_relogio);
    sales::TFormAberturaCaixa f(registro, {1, u"CAIXA1"_s, 1}, u"PDV01"_s);
    f.show();
    QStringList rotulos;
    for (const QLabel *l : f.findChildren<QLabel *>())
        rotulos << l->text();
    // The prompt is searched among all child labels, so the check does not depend on which label
    // carries it; the joined texts are printed on failure.
    EXPECT_TRUE(rotulos.contains(u"Informe o valor do Saldo Inicial"_s)) << rotulos.join(u" | "_s).toStdString();
    f.EdtSaldo->setFocus();
    f.EdtSaldo->clear();
    // One answer for each refused key: the minus sign opens a box and so does the trailing letter.
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClicks(f.EdtSaldo, u"-1.234,56a"_s);
    // Neither the minus sign nor the letter gets in, and the box says why.
    EXPECT_EQ(f.EdtSaldo->text(), u"1.234,56"_s);
    EXPECT_EQ(caixas.texts(), (QStringList{u"\nInforme somente números!"_s, u"\nInforme somente números!"_s}));
    // Return in the balance field is enough to open the register. The screen then holds the new
    // opening's number in codabe, which the next query uses.
    QTest::keyClick(f.EdtSaldo, Qt::Key_Return);
    EXPECT_TRUE(f.abriu);
    // The point is the thousands separator and the comma the decimal one, so the text 1.234,56
    // must be stored as 1234.56.
    EXPECT_EQ(money(u"SELECT SALABE FROM T_CXABE WHERE CODABE = ?"_s, {f.codabe}), reais("1234.56"));
    // The column IP receives the station name given to the constructor, here PDV01, and not a
    // network address.
    EXPECT_EQ(db().scalar(u"SELECT IP FROM T_CXABE"_s).toString(), u"PDV01"_s);
}

TEST_P(RegisterScreensTest, EnterOnAnEmptyFieldOpensWithZero)
{
    sales::RegistroDeCaixa registro(db(), m_relogio);
    sales::TFormAberturaCaixa f(registro, {1, u"CAIXA1"_s, 1}, u"PDV01"_s);
    f.show();
    f.EdtSaldo->clear();
    // The exit handler is called directly to look at its effect alone: an empty field becomes 0,00
    // and nothing is opened yet.
    f.EdtSaldoExit();
    EXPECT_EQ(f.EdtSaldo->text(), u"0,00"_s);
    // Emptied again so that Enter meets an empty field rather than the 0,00 just filled in.
    // Key_Enter is the keypad key, while the previous test uses Key_Return.
    f.EdtSaldo->clear();
    QTest::keyClick(f.EdtSaldo, Qt::Key_Enter);
    EXPECT_TRUE(f.abriu);
    // Exactly one row, so leaving the field did not open a register besides the one opened by
    // Enter.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE SALABE = 0"_s), 1);
}

TEST_P(RegisterScreensTest, WithdrawalAtTheCounterWithTheRelease)
{
    // The opening starts with SALSAI 0, so the value read at the end is the effect of this one
    // withdrawal.
    db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALSAI) VALUES (12, 1, 'CAIXA1', '2024-03-25', 0)"_s);
    // Built on the same context as the screen. It supplies the outcome of the release and records
    // the modes asked for, the print titles and the printed lines.
    ImpressoraDeTeste impressora{contexto};
    sales::Tf_CaixaSupRet t(contexto);
    // Tag and the opening's number have to be in place before FormShow runs. With Tag 2 the order
    // list stays hidden, unlike in the main menu test, which sets neither.
    t.Tag = 2;
    t.Codabecaixa = 12;
    t.FormShow();
    t.show();
    EXPECT_EQ(t.DBEdit5->text(), u"1"_s);
    EXPECT_EQ(t.StaticText3->text(), u"DINHEIRO"_s);
    EXPECT_FALSE(t.ltvColeta->isVisible());
    // An account that is not an analytic one is cleared with the question.
    caixas.answer(u"Não"_s);
    t.DBEdit2->setText(u"999"_s);
    t.DBEdit2Exit();
    EXPECT_EQ(caixas.texts().last(), u"Código inválido ou conta sintética, pesquisar o correto?"_s);
    EXPECT_TRUE(t.DBEdit2->text().isEmpty());
    // Account 5 is accepted, and its name fills both the label and the history field.
    t.DBEdit2->setText(u"5"_s);
    t.DBEdit2Exit();
    EXPECT_EQ(t.lbdecta->text(), u"RETIRADA DE CAIXA"_s);
    EXPECT_EQ(t.DBEdit3->text(), u"RETIRADA DE CAIXA"_s);
    t.DBEdit4->setText(u"50,00"_s);
    // setText moves no focus, so the exit handlers are called by hand. After a valid amount the
    // save button is enabled.
    t.DBEdit4Exit();
    EXPECT_TRUE(t.BitBtn1->isEnabled());

    // The release refused: nothing is written.
    impressora.liberacao = {false, 0, {}};
    caixas.answer(u"OK"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts().last(), u"\nSeu usuário ou senha não estão corretos!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC"_s), 0);

    // The supervisor releases it, through the shared release in its mode;
    // "Não" to the saving question writes nothing, "Sim" writes it.
    impressora.liberacao = {true, 0, u"GERENTE"_s};
    caixas.answer(u"Não"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts().last(), u"Salvar Lançamento?"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC"_s), 0);
    caixas.answer(u"Sim"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts().last(), u"Salvar Lançamento?"_s);
    // The release is requested anew at every click: once refused, once granted but not saved, once
    // granted and saved. That makes three requests in the same mode.
    EXPECT_EQ(impressora.modos(),
              (QList<int>{shell::ModoLancamentoDeCaixa, shell::ModoLancamentoDeCaixa, shell::ModoLancamentoDeCaixa}));
    // No window opened outside the expected ones, so the release was answered by the test object
    // and not by a password screen.
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXDOC WHERE CODCX = 12 AND STATUS = 'D' AND ST = 'N'"_s), 1);
    // The opening's outgoing total moves with the entry: 0 before, 50 after.
    EXPECT_EQ(money(u"SELECT SALSAI FROM T_CXABE WHERE CODABE = 12"_s), reais("50"));
    EXPECT_EQ(impressora.titulos, QStringList{u"Impressão da Retirada"_s});
    // The receipt pads the register number to seven digits, so 12 is printed as 0000012.
    EXPECT_TRUE(impressora.linhas.join(u'\n').contains(u"CAIXA Nr.: 0000012"_s));
    EXPECT_TRUE(impressora.linhas.join(u'\n').contains(u"Valor: R$ 50,00"_s));
}

TEST_P(RegisterScreensTest, OrderListAndItsLimitAtTheMainMenu)
{
    // Provides the single payable this test works on: row 31 of T_PAG, worth 100,00, which the
    // screen calls DP-31.
    liberarTituloParaOCaixa();
    ImpressoraDeTeste impressora{contexto};
    sales::Tf_CaixaSupRet t(contexto);
    t.show();
    ASSERT_EQ(t.ltvColeta->topLevelItemCount(), 1);
    EXPECT_EQ(t.ltvColeta->topLevelItem(0)->text(3), u"100,00"_s);
    EXPECT_EQ(t.ltvColeta->topLevelItem(0)->background(0).color(), QColor(239, 239, 239));
    t.ltvColeta->setCurrentItem(t.ltvColeta->topLevelItem(0));
    // Return on the selected order copies it into the form: importou is set, and the document and
    // the account are filled in.
    QTest::keyClick(t.ltvColeta, Qt::Key_Return);
    EXPECT_TRUE(t.importou);
    EXPECT_EQ(t.DBEdit1->text(), u"DP-31"_s);
    EXPECT_EQ(t.DBEdit2->text(), u"19"_s);
    // 80,00 is below the order's 100,00, so the first save must be refused.
    t.DBEdit4->setText(u"80,00"_s);
    // The screen's authorisation is a replaceable function. Granting it at once leaves only the
    // amount check and the saving question between the click and the write.
    t.Autorizar = [](QWidget *) { return true; };
    caixas.answer(u"OK"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts().last(), u"Valor não pode ser menor que o da Ordem de Pagamento!"_s);
    // The refusal puts the order's own amount back, which is why the second click can save without
    // any typing.
    EXPECT_EQ(t.DBEdit4->text(), u"100,00"_s);
    caixas.answer(u"Sim"_s);
    t.BitBtn1Click();
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_PAG WHERE AUTOCOD = 31"_s).toString(), u"Q"_s);
    // Codabecaixa was never set here, so the entry belongs to no opening and is stored with
    // register -1.
    EXPECT_EQ(db().scalar(u"SELECT CODCX FROM T_CXDOC"_s).toInt(), -1);
}

TEST_P(RegisterScreensTest, OperatorClosingAsksThePasswordAgain)
{
    db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE) VALUES (7, 1, 'CAIXA1', '2024-03-24')"_s);
    sales::Tf_FechaCaixa f(contexto);
    // Registered before execute, which returns only after the window closes; the handler's body
    // runs while the window is open. Its argument is the screen itself, hence the cast.
    modais.expect([&](QWidget *w) {
        auto *tela = static_cast<sales::Tf_FechaCaixa *>(w);
        EXPECT_EQ(tela->stUsuario->text(), u"CAIXA1"_s);
        caixas.answer(u"OK"_s);
        QTest::keyClicks(tela->senha, u"errada"_s);
        QTest::keyClick(tela->senha, Qt::Key_Return);
        EXPECT_EQ(caixas.texts().last(), u"USUÁRIO/SENHA INVÁLIDOS!"_s);
        EXPECT_TRUE(tela->isVisible());
        // Emptied by the test so that the second password is not appended to whatever the failed
        // attempt left in the field.
        tela->senha->clear();
        QTest::keyClicks(tela->senha, u"Caixa#2026"_s);
        // Answered in the order the boxes appear: first the closing question, then the summary.
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::keyClick(tela->senha, Qt::Key_Return);
    });
    f.execute({7, QDate(2024, 3, 24)});
    EXPECT_TRUE(f.fechou);
    // Guards the index below: with fewer than two recorded texts, size() - 2 would be out of
    // range.
    ASSERT_GE(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.texts().at(caixas.texts().size() - 2), u"Confirmar Fechamento?"_s);
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Caixa 7 encerrado."_s)) << "the closing shows its summary";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 7 AND DATFEC IS NOT NULL"_s), 1);
}

TEST_P(RegisterScreensTest, PlainClosingWithoutTheLineFileIsRefusedAndTheProgramGoesOn)
{
    db().command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALABE) VALUES (7, 1, 'CAIXA1', '2024-03-25', 50)"_s);
    caixas.answer(u"OK"_s);
    {
        // The first screen lives in its own block, so it is gone before the settings are written.
        // The second one is built afterwards and finds them.
        sales::TF_EncerraCX t(contexto);
        // podeAbrir does more than answer: when it refuses, it also shows the message, so an
        // answer had to be queued first.
        EXPECT_FALSE(t.podeAbrir());
    }
    EXPECT_EQ(caixas.texts().last(),
              u"Falta definir a impressora fiscal ativa, solicite instruções do suporte do sistema!"_s);
    TCflSys cfl;
    // setLinhas changes only the object at hand; gravar has to follow for the screen built next to
    // see the line.
    cfl.setLinhas({u"MODO TEXTO 40 cols"_s});
    cfl.gravar();
    sales::TF_EncerraCX t(contexto);
    ASSERT_TRUE(t.podeAbrir());
    // The test passes no register number: the screen finds the open register 7 and its date by
    // itself.
    EXPECT_EQ(t.StaticText1->text(), u"7"_s);
    EXPECT_EQ(t.StaticText2->text(), u"25/03/2024"_s);
    caixas.answer(u"OK"_s);
    t.Edit1->setText(u"outra"_s);
    t.ConfirmaClick();
    EXPECT_EQ(caixas.texts().last(), u"Senha não confere!"_s);
    // The screen empties the field after a wrong password, so the right one is typed further down
    // without clearing first.
    EXPECT_TRUE(t.Edit1->text().isEmpty());
    // Typed and confirmed with the keys alone: Enter leads to "Confirma",
    // Enter there closes; the summary follows.
    t.show();
    t.Edit1->setFocus();
    QTest::keyClicks(t.Edit1, u"Caixa#2026"_s);
    QTest::keyClick(t.Edit1, Qt::Key_Return);
    // A fatal check, because the next key goes to whichever widget has the focus and would prove
    // nothing anywhere else.
    ASSERT_EQ(t.focusWidget(), t.findChild<QPushButton *>(u"Confirma"_s));
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(t.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 7 AND DATFEC IS NOT NULL AND DTALTCX IS NOT NULL"_s), 1);
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Caixa 7 encerrado."_s)) << caixas.texts().last().toStdString();
    // The register was opened with 50,00 and took nothing: the drawer holds the 50,00.
    EXPECT_TRUE(caixas.texts().last().contains(u"\nSaldo inicial: R$ 50,00\n"_s)) << caixas.texts().last().toStdString();
    EXPECT_TRUE(caixas.texts().last().endsWith(u"Total recebido: R$ 0,00\nTotal do caixa: R$ 50,00"_s))
        << caixas.texts().last().toStdString();
}

TEST_P(RegisterScreensTest, CancellingACollectionFromTheScreen)
{
    db().command(u"INSERT INTO T_COLETA (CDCOLETA, CDEMP, EMISSAO, CDFOR, EMPFOR, TOTAL, ST, NOME) "
                 "VALUES (41, 1, '2024-03-24 09:30:00', 8, 1, 60, 'A', 'JOAO')"_s);
    sales::TF_CancelarOrdemPagamento c(contexto);
    c.tipo = u"CL"_s;
    // The label is input as well as display: the type CL and this zero-padded number are all the
    // test gives the screen to find collection 41.
    c.lbnumero->setText(u"0000041"_s);
    c.show();
    // User and password have not been filled in either, yet the message speaks of the reason, so
    // the reason is checked first.
    caixas.answer(u"OK"_s);
    c.btnSalvarClick();
    EXPECT_EQ(caixas.texts().last(), u"O motivo é obrigatório!"_s);
    QTest::keyClicks(c.edtmotivo, u"pesagem errada"_s);
    // Letters turn to upper case while typed, and the same upper-case text is what the table must
    // hold afterwards.
    EXPECT_EQ(c.edtmotivo->text(), u"PESAGEM ERRADA"_s);
    c.edtusuario->setText(u"GERENTE"_s);
    c.edtsenha->setText(u"Gerente#1"_s);
    caixas.answer(u"OK"_s);
    c.btnSalvarClick();
    EXPECT_EQ(caixas.texts().last(), u"Cancelado com sucesso!!!"_s);
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_COLETA"_s).toString(), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT MOTIVOCANC FROM T_COLETA"_s).toString(), u"PESAGEM ERRADA"_s);
}

TEST_P(RegisterScreensTest, ChequeGridIsReadAgainAfterADeletion)
{
    db().command(u"INSERT INTO T_CHEQUES (AUTOCOD, CDEMP, CDCLI, NRCHEQUE, VALOR, EMISSAO, VENCTO, NRVEN, TIPO) VALUES "
                 "(1, 1, 5, '000123', 150.5, '2024-03-25', '2024-04-25', '900', 'V'), "
                 "(2, 1, 5, '000124', 20, '2024-03-25', '2024-04-25', '900', 'V')"_s);
    // Sale 900 and customer 5 match NRVEN and CDCLI of both cheques. The grid is already filled
    // when the constructor returns, without show().
    sales::Tfrmconsultarcheque t(contexto, u"900"_s, 5);
    ASSERT_EQ(t.grade->topLevelItemCount(), 2);
    EXPECT_EQ(t.grade->topLevelItem(0)->text(4), u"25/03/24"_s);
    EXPECT_EQ(t.grade->topLevelItem(0)->text(5), u"150,50"_s);
    // The deletion works on the current row, so one has to be selected before the click.
    t.grade->setCurrentItem(t.grade->topLevelItem(0));
    caixas.answer(u"Não"_s);
    t.ExcluirClick();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este cheque?"_s});
    EXPECT_EQ(t.grade->topLevelItemCount(), 2) << "Não deletes nothing";
    caixas.answer(u"Sim"_s);
    t.ExcluirClick();
    ASSERT_EQ(t.grade->topLevelItemCount(), 1);
    EXPECT_EQ(t.grade->topLevelItem(0)->text(1), u"000124"_s);
}

// Parameterised cases run only once their suite is instantiated, so this line must stay for the
// tests above to run at all.
VX_DB_TEST_SUITE(RegisterScreensTest);

class DialogsTest : public GuiTest
{
};

TEST_F(DialogsTest, InstalmentCount)
{
    // One row per way of filling in the field: what is typed, whether the field is emptied first,
    // then the expected count, confirmation and messages.
    struct Caso
    {
        const char *nome;
        QString digitado;
        bool limpar;
        int parcelas;
        bool confirmou;
        QStringList mensagens;
    } casos[] = {
        {"untouched is one instalment", {}, false, 1, true, {}},
        {"cleared and Enter twice is one", {}, true, 1, true, {}},
        {"three", u"3"_s, true, 3, true, {}},
        {"a letter is refused", u"a"_s, false, 1, true, {u"\nInforme somente números!"_s}},
        {"at most two digits", u"123"_s, true, 12, true, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The recorder outlives each pass, so the messages of the previous case are dropped here.
        // Dialog and record are built afresh.
        dialogs().clear();
        sales::TFormQtdeParcelas d;
        sales::TConfirmaCartao registro;
        modals().expect([&](QWidget *) {
            if (k.limpar)
                d.EdtParcelas->clear();
            // The list of expected messages also tells how many boxes need an answer: one for the
            // letter case, none for the others.
            for (int i = 0; i < int(k.mensagens.size()); ++i)
                dialogs().answer(u"OK"_s);
            // An empty string presses no key. For 123 the third digit does not get in and no box
            // appears, which gives 12.
            QTest::keyClicks(d.EdtParcelas, k.digitado);
            QTest::keyClick(d.EdtParcelas, Qt::Key_Return);
            // Return in the field only leads to the confirm button; the click below is what closes
            // the dialog.
            EXPECT_EQ(d.focusWidget(), d.btnConfirmar);
            d.btnConfirmar->click();
        });
        d.execute(registro);
        EXPECT_EQ(registro.Parcelas, k.parcelas);
        EXPECT_EQ(registro.Confirmou, k.confirmou);
        EXPECT_EQ(dialogs().texts(), k.mensagens);
    }
}

TEST_F(DialogsTest, ZeroInstalmentsNoLongerConfirmAndEscapeLeavesTheRecord)
{
    sales::TFormQtdeParcelas d;
    sales::TConfirmaCartao registro;
    modals().expect([&](QWidget *) {
        d.EdtParcelas->setText(u"0"_s);
        dialogs().answer(u"OK"_s);
        // Zero is refused and the dialog stays open, so Escape is still needed for execute to
        // return.
        d.btnConfirmar->click();
        EXPECT_EQ(dialogs().texts(), QStringList{u"Informe pelo menos 1 parcela."_s});
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    d.execute(registro);
    EXPECT_FALSE(registro.Confirmou);
    EXPECT_EQ(registro.Parcelas, 0);
}

TEST_F(DialogsTest, CancellationReason)
{
    {
        sales::TFormCancelamento d;
        modals().expect([&](QWidget *) {
            dialogs().answer(u"OK"_s);
            d.BitBtn1->click();
            EXPECT_EQ(dialogs().texts(), QStringList{u"Você deve especificar um motivo para o Cancelamento!!!"_s});
            QTest::keyClicks(d.Edit1, u" "_s);
            QTest::keyClick(d.Edit1, Qt::Key_Return);
        });
        EXPECT_TRUE(d.execute());
        EXPECT_TRUE(d.Edit1->text().isEmpty());
    }
    sales::TFormCancelamento d;
    modals().expect([&](QWidget *) {
        QTest::keyClicks(d.Edit1, u"cliente desistiu"_s);
        // BitBtn2 gives up: execute returns false and the typed reason is dropped, so a caller
        // finds an empty Edit1.
        d.BitBtn2->click();
    });
    EXPECT_FALSE(d.execute());
    EXPECT_TRUE(d.Edit1->text().isEmpty());
}

TEST_F(DialogsTest, FramesDrawTheModel)
{
    sales::ListaDeLinhas lista;
    // The list box is built over the model, which must outlive it. It follows changes by itself:
    // no refresh is called between adding lines and reading frames().
    sales::TCustomListBox caixa(lista);
    lista.AddItemPDV(1, 42, u"caneta"_s, 3.33, 1.5, u"UN"_s, 3, 1, -1);
    lista.AddItemPDV(2, 43, u"lapis"_s, 1, 1, u"UN"_s, 3, 1, -1);
    ASSERT_EQ(caixa.frames().size(), 2);
    auto *linha = qobject_cast<sales::TFramePDV *>(caixa.frames()[0]);
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->lbcditem->text(), u"0000000000042"_s);
    // 3.33 times 1.5 is 4.995, and the frame shows 4,99: the half cent is not rounded up.
    EXPECT_EQ(linha->lbtotal->text(), u"R$ 4,99"_s);
    EXPECT_TRUE(linha->lbdeitem->font().bold());
    lista.cancelarItem(0);
    // Fetched again after the change, so the check does not rely on the earlier frame object still
    // being the one shown.
    linha = qobject_cast<sales::TFramePDV *>(caixa.frames()[0]);
    for (QLabel *l : {linha->Label1, linha->lbdeitem, linha->lbtotal}) {
        EXPECT_TRUE(l->font().strikeOut());
        EXPECT_FALSE(l->font().bold());
        EXPECT_TRUE(l->styleSheet().contains(u"red"_s));
    }
    EXPECT_FALSE(qobject_cast<sales::TFramePDV *>(caixa.frames()[1])->lbdeitem->font().strikeOut());
    lista.DeleteAll();
    EXPECT_TRUE(caixa.frames().isEmpty());

    sales::ListaDeLinhas tiles;
    // The last argument is the highest number of complements that may be ticked, here 2.
    sales::TCustomListBox picker(tiles, nullptr, 2);
    for (int i = 0; i < 3; ++i)
        tiles.AddComplemento(10 + i, u"Bacon"_s, u"/nao/existe.JPG"_s);
    const auto quadros = picker.frames();
    ASSERT_EQ(quadros.size(), 3);
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(quadros[i], Qt::LeftButton);
    // The third tick exceeds the limit: a box explains it, that tile stays unticked and the
    // earlier ones keep their tick.
    dialogs().answer(u"OK"_s);
    QTest::mouseClick(picker.frames()[2], Qt::LeftButton);
    EXPECT_EQ(dialogs().texts(), QStringList{u"Você só pode selecionar até 2 complementos."_s});
    EXPECT_FALSE(qobject_cast<sales::TFrameItem *>(picker.frames()[2])->chkSelecionado->isChecked());
    EXPECT_TRUE(qobject_cast<sales::TFrameItem *>(picker.frames()[0])->chkSelecionado->isChecked());
    EXPECT_EQ(qobject_cast<sales::TFrameItem *>(picker.frames()[0])->lblCodigo->text(), u"0000010"_s);
}

// A complement tile shows the picture file it names; a path that names no
// file and is no web picture (letter case counts: "JPG" is none) shows the
// program's default "Vendrix.png". A ticked tile turns light blue.
TEST_F(DialogsTest, TilesShowTheirPictureOrTheDefault)
{
    // The default picture is put in this temporary home, red, while the real picture is green, so
    // one pixel tells which was used.
    ScopedHome home;
    QImage padrao(10, 10, QImage::Format_RGB32);
    padrao.fill(Qt::red);
    ASSERT_TRUE(padrao.save(home.path() + u"/Vendrix.png"_s, "PNG"));
    QImage foto(20, 20, QImage::Format_RGB32);
    foto.fill(Qt::green);
    const QString arquivo = home.path() + u"/bacon.png"_s;
    ASSERT_TRUE(foto.save(arquivo, "PNG"));

    sales::ListaDeLinhas tiles;
    sales::TCustomListBox picker(tiles, nullptr, 1);
    tiles.AddComplemento(42, u"Bacon"_s, arquivo);
    tiles.AddComplemento(43, u"Ovo"_s, home.path() + u"/ovo.JPG"_s);
    tiles.AddComplemento(44, u"Milho"_s, QString());
    const auto quadros = picker.frames();
    ASSERT_EQ(quadros.size(), 3);
    // The pictures are plain colours, so the centre pixel is enough at whatever size the tile
    // draws them. A null pixmap gives an invalid colour, which fails the comparison.
    const auto corDaFoto = [&](int i) {
        const QPixmap p = qobject_cast<sales::TFrameItem *>(quadros[i])->imgItem->pixmap();
        return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
    };
    EXPECT_EQ(corDaFoto(0), QColor(Qt::green));
    EXPECT_EQ(corDaFoto(1), QColor(Qt::red)) << "an upper-case JPG that is no file: the default";
    EXPECT_EQ(corDaFoto(2), QColor(Qt::red));
    auto *primeiro = qobject_cast<sales::TFrameItem *>(quadros[0]);
    EXPECT_EQ(primeiro->palette().color(QPalette::Window), QColor(Qt::white));
    // The click lands on the tile itself, not on its check box, and must tick it all the same.
    QTest::mouseClick(primeiro, Qt::LeftButton);
    EXPECT_TRUE(primeiro->chkSelecionado->isChecked());
    EXPECT_EQ(primeiro->palette().color(QPalette::Window), QColor(180, 220, 255));
}

} // namespace
} // namespace vx::test
