// The order screen's keys that act from every control of the header and the
// entry row, pressed on each control in turn by real key events on the
// offscreen platform: F11 to the customer code, F5 to the proposal number,
// F10 to the payment forms (the first selected, its list dropped down) and
// F2 to the customer search. Both engines.

#include "tests/sales/orders/OrderScreenFixture.h"

#include "core/util/PasswordHash.h"
#include "registers/forms/Tf_cadcli.h"
#include "sales/forms/FinalizacaoNaTela.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/TForm_Vendas.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ScreenWideKeysTest : public OrderScreenFixture
{
protected:
    // Puts the keyboard on `controle` as a user would reach it. Leaving the
    // payment form drops the types' list down: closed, the control is
    // reached again.
    void focar(sales::TForm_Vendas &t, QWidget *controle)
    {
        for (int vez = 0; vez < 2; ++vez) {
            t.cbfpg->hidePopup();
            t.cbtipo->hidePopup();
            QApplication::setActiveWindow(&t);
            if (controle == t.DBEdit187 || controle == t.Edit2 || qobject_cast<QRadioButton *>(controle))
                // Entered by a click only.
                QTest::mouseClick(controle, Qt::LeftButton);
            else
                controle->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
    }
    // MERCADO INATIVO (52), deactivated: its load is refused.
    void cadastrarDesativado()
    {
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, LMTCREDCLI, CONFMAIL, ATIVOCLI) VALUES (52, 1, "
                     "'MERCADO INATIVO', '33335555', 1000, 3, 'N')"_s);
    }
    // Its code typed and Enter: refused, the focus kept on the code.
    void recusarODesativado(sales::TForm_Vendas &t)
    {
        focar(t, t.DBEdit180);
        digitar(u"52"_s);
        ASSERT_EQ(caixas.texts().count(mensagemDeDesativado), 1) << caixas.texts().join(u" | ").toStdString();
        QApplication::setActiveWindow(&t);
        ASSERT_EQ(focado(), u"DBEdit180"_s);
    }
    // The customer code left by `tecla`, or by a click on the item code
    // when it is none.
    void sairDoCodigo(sales::TForm_Vendas &t, QKeyCombination tecla)
    {
        if (tecla.key() == Qt::Key_unknown)
            QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
        else
            QTest::keyClick(t.DBEdit180, tecla.key(), tecla.keyboardModifiers());
        QCoreApplication::processEvents();
    }
    const QString mensagemDeDesativado = u"Cliente desativado, consulte o setor responsável pelo cadastro de clientes!"_s;
    // JOANA (3), password 1234, who confirms the orders recorded.
    void cadastrarVendedora()
    {
        db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, SENHA, TPCOMVEN, PCOMVEN, NAOSOMAFAT, ATIVOSN) "
                     "VALUES (3, 1, 'JOANA', ?, 'V', 5, 'N', 'S')"_s,
                     {PasswordHash::hash(u"1234"_s)});
        contexto.sessao.dataDeTrabalho = QDate(2024, 3, 25);
    }
    // The next conclusion confirmed by JOANA, its printout declined.
    void confirmarSemImprimir()
    {
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            QTest::keyClicks(d->senha, u"1234"_s);
            d->BitBtn1->click();
        });
        caixas.clear();
        caixas.answer(u"Não"_s); // "Deseja imprimir o pedido?"
    }
};

TEST_P(ScreenWideKeysTest, F11F10F5AndF2FromEveryControlOfTheHeaderAndTheEntryRow)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (3, 'CHEQUE 60', 'N', 'N')"_s);
    sales::TForm_Vendas &t = abrir();
    ASSERT_GE(t.cbfpg->count(), 2);
    const QList<QWidget *> controles{t.DBEdit180,    t.DBEdit3, t.cbfpg,     t.cbtipo, t.RadioButton1,
                                     t.RadioButton2, t.DBEdit1, t.DBEdit187, t.Edit2};
    // F11 from the customer's name and the proposal number too.
    for (QWidget *c : QList<QWidget *>{t.nomecli, t.prop} + controles) {
        focar(t, c);
        ASSERT_EQ(focado(), c->objectName()) << "the control could not be reached";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        EXPECT_EQ(focado(), u"DBEdit180"_s) << "F11 on " << c->objectName().toStdString();
    }
    for (QWidget *c : controles) {
        const std::string nome = c->objectName().toStdString();
        SCOPED_TRACE(nome);

        focar(t, c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_EQ(focado(), u"prop"_s) << "F5 on " << nome;

        // Another form chosen, so that F10 is seen to pick the first.
        t.cbfpg->setCurrentIndex(t.cbfpg->count() - 1);
        focar(t, c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_TRUE(t.cbfpg->view()->isVisible()) << "F10 on " << nome << ": the forms' list dropped down";
        EXPECT_EQ(t.cbfpg->currentIndex(), 0) << "F10 on " << nome;
        t.cbfpg->hidePopup();
        EXPECT_EQ(focado(), u"cbfpg"_s) << "F10 on " << nome;

        dialogos.consultas.clear();
        dialogos.resposta = u"51"_s;
        focar(t, c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s}) << "F2 on " << nome << " searches the customer";
        EXPECT_EQ(t.DBEdit180->text(), u"51"_s) << "F2 on " << nome;
        EXPECT_EQ(focado(), u"DBEdit180"_s) << "F2 on " << nome;
        // Back to the consumer for the next control.
        t.DBEdit180->setText(u"00001"_s);
        caixas.clear();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
}

// Enter on the customer code, the payment form, the customer's order number
// and the price ends a proposal's import and forgets a pick in the forms'
// list, each moving on as the header's Enter goes; Enter on the name only
// moves on. The order number goes on to the price table where the user may
// sell on another table, past it where the table is closed to them.
TEST_P(ScreenWideKeysTest, EnterOnTheHeaderAndThePriceEndsTheImportAndMovesOn)
{
    for (const bool outraTabela : {false, true}) {
        SCOPED_TRACE(outraTabela ? "with the right to sell on another table" : "without it");
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (outraTabela)
            direitos << u"Vendercomoutratabeladepreo1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TForm_Vendas &t = abrir();
        ASSERT_EQ(t.NomeTab->isEnabled(), outraTabela);
        struct Caso
        {
            const char *regra;
            QWidget *controle;
            QString foco;
            bool terminaAImportacao;
        };
        for (const Caso &c : {
                 Caso{"the customer code goes to the name", t.DBEdit180, u"nomecli"_s, true},
                 Caso{"the name of a customer paying in cash goes to the description", t.nomecli, u"DBEdit187"_s,
                      false},
                 Caso{"the payment form goes on into the types", t.cbfpg, u"cbtipo"_s, true},
                 Caso{"the order number goes to the price table, or past it to the proposal", t.DBEdit3,
                      outraTabela ? u"NomeTab"_s : u"prop"_s, true},
             }) {
            focar(t, c.controle);
            ASSERT_EQ(focado(), c.controle->objectName()) << c.regra;
            t.importando = true;
            t.cbfpgTag = 1;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(focado(), c.foco) << c.regra;
            EXPECT_EQ(t.importando, !c.terminaAImportacao) << c.regra;
            EXPECT_EQ(t.cbfpgTag, c.terminaAImportacao ? 0 : 1) << c.regra;
        }
        tela.reset();
    }
    // The price of a row being typed (the order left above comes back from
    // its work files, empty).
    {
        sales::TForm_Vendas &t = abrir();
        ASSERT_EQ(t.Pedido().quantidade(), 0);
        t.importando = false;
        t.cbfpgTag = 0;
        focar(t, t.DBEdit1);
        digitar(u"14"_s);
        digitar(u"2"_s);
        ASSERT_EQ(focado(), u"DBEdit191"_s) << caixas.texts().join(u" | ").toStdString();
        t.importando = true;
        t.cbfpgTag = 1;
        QTest::keyClick(t.DBEdit191, Qt::Key_Return);
        EXPECT_EQ(focado(), u"DBEdit1"_s) << "the price posts the row and goes back to the code";
        EXPECT_EQ(t.Pedido().quantidade(), 1);
        EXPECT_FALSE(t.importando) << "the price";
        EXPECT_EQ(t.cbfpgTag, 0) << "the price";
        EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
        tela.reset();
    }
}

// The discount percentage and value: F2 searches the customer, F3 goes to the
// item code, F4 to the discount value, F12 to the ICMS percentage of the
// tax panel where the company works with representatives, and nowhere
// where it does not.
TEST_P(ScreenWideKeysTest, TheKeysOfTheDiscountFields)
{
    for (const bool representante : {false, true}) {
        SCOPED_TRACE(representante ? "with the tax panel" : "without it");
        contexto.sessao.RepreSN = representante;
        sales::TForm_Vendas &t = abrir();
        ASSERT_EQ(t.Panel16->isVisible(), representante);
        for (QLineEdit *campo : {t.DBEdit5, t.DBEdit185}) {
            const std::string nome = campo->objectName().toStdString();
            struct Caso
            {
                Qt::Key tecla;
                QString foco;
            };
            for (const Caso &c : {Caso{Qt::Key_F3, u"DBEdit1"_s}, Caso{Qt::Key_F4, u"DBEdit185"_s},
                                  Caso{Qt::Key_F12, representante ? u"EdtPercICMS"_s : campo->objectName()}}) {
                focar(t, campo);
                ASSERT_EQ(focado(), campo->objectName());
                QTest::keyClick(campo, c.tecla);
                EXPECT_EQ(focado(), c.foco) << QKeySequence(c.tecla).toString().toStdString() << " on " << nome;
            }
            dialogos.consultas.clear();
            dialogos.resposta = u"51"_s;
            focar(t, campo);
            QTest::keyClick(campo, Qt::Key_F2);
            EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s}) << "F2 on " << nome << " searches the customer";
            EXPECT_EQ(t.DBEdit180->text(), u"51"_s) << "F2 on " << nome;
            EXPECT_EQ(focado(), u"DBEdit180"_s) << "F2 on " << nome;
            t.DBEdit180->setText(u"00001"_s);
        }
        EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
        tela.reset();
    }
}

// An order typed by the keys alone, from the description the screen opens
// at: F11 to the customer, its code and Enter, Enter on the name to the
// description, F3 to the item code, two rows, F4 to the discount, 10 % and
// Enter to "Finalizar", Enter there. The order is recorded for the customer
// with its discount, and the next order starts at the consumer, in cash,
// with both discounts at 0,00 and the focus on the description.
TEST_P(ScreenWideKeysTest, AnOrderTypedByTheKeysAloneIsRecordedAndTheNextStartsAtTheConsumer)
{
    cadastrarVendedora();
    sales::TForm_Vendas &t = abrir();
    t.DefinirFinalizacao(std::make_shared<sales::FinalizacaoNaTela>());
    ASSERT_EQ(focado(), u"DBEdit187"_s);
    const auto tecla = [&](Qt::Key k) {
        QApplication::setActiveWindow(&t);
        QTest::keyClick(QApplication::focusWidget(), k);
    };
    tecla(Qt::Key_F11);
    ASSERT_EQ(focado(), u"DBEdit180"_s);
    digitar(u"50"_s);
    ASSERT_EQ(focado(), u"nomecli"_s) << caixas.texts().join(u" | ").toStdString();
    EXPECT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    tecla(Qt::Key_Return);
    ASSERT_EQ(focado(), u"DBEdit187"_s) << "a customer paying in cash goes on to the description";
    tecla(Qt::Key_F3);
    ASSERT_EQ(focado(), u"DBEdit1"_s);
    for (const QString &campo : {u"12"_s, u"3"_s, u"9,8"_s, u"14"_s, u"2"_s, u"7"_s})
        digitar(campo);
    ASSERT_EQ(t.Pedido().quantidade(), 2) << caixas.texts().join(u" | ").toStdString();
    EXPECT_EQ(t.dbedit183->text(), u"43,40"_s);
    tecla(Qt::Key_F4);
    ASSERT_EQ(focado(), u"DBEdit185"_s);
    tecla(Qt::Key_Return);
    ASSERT_EQ(focado(), u"DBEdit5"_s);
    digitar(u"10"_s);
    ASSERT_EQ(focado(), u"bt_Concluir"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"4,34"_s);
    EXPECT_EQ(t.DBText2->text(), u"39,06"_s);

    confirmarSemImprimir();
    tecla(Qt::Key_Return);
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 1) << caixas.texts().join(u" | ").toStdString();
    QSqlQuery q = db().exec(u"SELECT CDCLI_V, TOTPRO_V, PDESC_V, VDESC_V, TOTVEN_V FROM T_VENDAS"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 50);
    EXPECT_EQ(Currency::fromVariant(q.value(1)), *Currency::parse(u"43,40"_s));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), *Currency::parse(u"10"_s));
    EXPECT_EQ(Currency::fromVariant(q.value(3)), *Currency::parse(u"4,34"_s));
    EXPECT_EQ(Currency::fromVariant(q.value(4)), *Currency::parse(u"39,06"_s));
    q.finish();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITSVEN"_s).toInt(), 2);

    QApplication::setActiveWindow(&t);
    EXPECT_TRUE(t.Pedido().vazio());
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 1);
    EXPECT_EQ(t.DBEdit180->text(), u"00001"_s);
    EXPECT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);
    EXPECT_EQ(t.cbfpg->currentText(), u"001 - A VISTA"_s);
    EXPECT_EQ(t.DBEdit5->text(), u"0,00"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"0,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"0,00"_s);
    EXPECT_EQ(focado(), u"DBEdit187"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
}

// A customer code typed and left by a key of the screen that moves the focus
// (F3, F4, F5, F10, Shift+Tab) or by a click is loaded as by Enter: the order
// never keeps the customer before it under the code shown, and the focus
// goes where the key or the click sent it. A customer the load refuses is
// refused again so, its message shown and the focus given back.
TEST_P(ScreenWideKeysTest, ACustomerCodeLeftByAKeyThatMovesTheFocusIsLoadedAsByEnter)
{
    cadastrarDesativado();
    struct Caso
    {
        const char *regra;
        QKeyCombination tecla; // none: a click on the item code
        QString foco;
    };
    for (const Caso &c : {
             Caso{"F3", QKeyCombination(Qt::Key_F3), u"DBEdit1"_s},
             Caso{"F4", QKeyCombination(Qt::Key_F4), u"DBEdit185"_s},
             Caso{"F5", QKeyCombination(Qt::Key_F5), u"prop"_s},
             Caso{"F10", QKeyCombination(Qt::Key_F10), u"cbfpg"_s},
             Caso{"Shift+Tab", QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), QString()},
             Caso{"a click on the item code", QKeyCombination(), u"DBEdit1"_s},
         }) {
        SCOPED_TRACE(c.regra);
        sales::TForm_Vendas &t = abrir();
        const auto sair = [&] {
            QApplication::setActiveWindow(&t);
            if (c.tecla.key() == Qt::Key_unknown)
                QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
            else
                QTest::keyClick(t.DBEdit180, c.tecla.key(), c.tecla.keyboardModifiers());
            QCoreApplication::processEvents();
            t.cbfpg->hidePopup();
            t.cbtipo->hidePopup();
        };
        t.DBEdit180->setFocus();
        digitar(u"50"_s);
        ASSERT_EQ(t.Pedido().cabecalho().cdcli_v, 50);

        // Another code typed over it, and the field left by the key.
        focar(t, t.DBEdit180);
        t.DBEdit180->selectAll();
        QTest::keyClicks(t.DBEdit180, u"51"_s);
        caixas.clear();
        sair();
        EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 51) << caixas.texts().join(u" | ").toStdString();
        EXPECT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
        EXPECT_EQ(t.DBEdit180->text(), u"00051"_s);
        if (!c.foco.isEmpty())
            EXPECT_EQ(focado(), c.foco) << "the focus where it was sent";
        else
            EXPECT_NE(focado(), u"DBEdit180"_s);

        // A deactivated customer is refused by Enter, and again by the key.
        ASSERT_NO_FATAL_FAILURE(recusarODesativado(t));
        caixas.clear();
        sair();
        EXPECT_EQ(caixas.texts().count(mensagemDeDesativado), 1) << caixas.texts().join(u" | ").toStdString();
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), u"DBEdit180"_s) << "the focus given back";
        EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
        tela.reset();
    }
}

// A customer the load refused (deactivated) is not recorded by a click on
// "Finalizar": the click runs the load again, its message is shown, the
// focus goes back to the code and no order is recorded. Once the record is
// put right, the same click loads it and records the order for it.
TEST_P(ScreenWideKeysTest, ARefusedCustomerIsNotRecordedByAClickOnFinalizar)
{
    cadastrarVendedora();
    cadastrarDesativado();
    sales::TForm_Vendas &t = abrir();
    t.DefinirFinalizacao(std::make_shared<sales::FinalizacaoNaTela>());
    focar(t, t.DBEdit1);
    for (const QString &campo : {u"14"_s, u"2"_s, u"7"_s})
        digitar(campo);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    ASSERT_NO_FATAL_FAILURE(recusarODesativado(t));

    caixas.clear();
    QTest::mouseClick(t.bt_Concluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{mensagemDeDesativado}) << "the load refuses again, and nothing else is asked";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0) << "no order for a refused customer";
    EXPECT_EQ(t.Pedido().quantidade(), 1) << "the order stays on the screen";
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();

    db().command(u"UPDATE T_CLI SET ATIVOCLI = 'S' WHERE CDCLI = 52"_s);
    confirmarSemImprimir();
    QTest::mouseClick(t.bt_Concluir, Qt::LeftButton);
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 1) << caixas.texts().join(u" | ").toStdString();
    EXPECT_EQ(db().scalar(u"SELECT CDCLI_V FROM T_VENDAS"_s).toInt(), 52);
    EXPECT_EQ(caixas.texts().count(mensagemDeDesativado), 0) << caixas.texts().join(u" | ").toStdString();
}

// A discount typed and left by a key of the screen that moves the focus (F3,
// F11, F4 from the percentage) or by Shift+Tab is applied as by Enter, the
// focus going where the key sent it: the order never shows a discount it
// does not hold.
TEST_P(ScreenWideKeysTest, ADiscountLeftByAKeyThatMovesTheFocusIsAppliedAsByEnter)
{
    struct Caso
    {
        const char *regra;
        bool percentual;
        QString digitado;
        QKeyCombination tecla;
        QString foco; // empty: not looked at
        QString valor, total;
    };
    const QKeyCombination f3(Qt::Key_F3), f11(Qt::Key_F11), f4(Qt::Key_F4),
        shiftTab(Qt::ShiftModifier, Qt::Key_Backtab);
    sales::TForm_Vendas &t = abrir();
    for (const Caso &c : {
             Caso{"10 % left by F3", true, u"10"_s, f3, u"DBEdit1"_s, u"1,40"_s, u"12,60"_s},
             Caso{"10 % left by F11", true, u"10"_s, f11, u"DBEdit180"_s, u"1,40"_s, u"12,60"_s},
             Caso{"10 % left by F4", true, u"10"_s, f4, u"DBEdit185"_s, u"1,40"_s, u"12,60"_s},
             Caso{"10 % left by Shift+Tab", true, u"10"_s, shiftTab, QString(), u"1,40"_s, u"12,60"_s},
             Caso{"2,10 left by F3", false, u"2,1"_s, f3, u"DBEdit1"_s, u"2,10"_s, u"11,90"_s},
             Caso{"2,10 left by F11", false, u"2,1"_s, f11, u"DBEdit180"_s, u"2,10"_s, u"11,90"_s},
             Caso{"2,10 left by Shift+Tab", false, u"2,1"_s, shiftTab, QString(), u"2,10"_s, u"11,90"_s},
         }) {
        SCOPED_TRACE(c.regra);
        t.SpeedButton2Click();
        focar(t, t.DBEdit1);
        for (const QString &campo : {u"14"_s, u"2"_s, u"7"_s})
            digitar(campo);
        ASSERT_EQ(t.DBText2->text(), u"14,00"_s);
        QLineEdit *campo = c.percentual ? t.DBEdit5 : t.DBEdit185;
        focar(t, campo);
        ASSERT_EQ(focado(), campo->objectName());
        campo->selectAll();
        QTest::keyClicks(campo, c.digitado);
        QTest::keyClick(campo, c.tecla.key(), c.tecla.keyboardModifiers());
        QCoreApplication::processEvents();
        EXPECT_EQ(t.Pedido().cabecalho().vdesc_v.toString(2), c.valor);
        EXPECT_EQ(t.DBEdit185->text(), c.valor);
        EXPECT_EQ(t.DBText2->text(), c.total);
        if (!c.foco.isEmpty())
            EXPECT_EQ(focado(), c.foco) << "the focus where the key sent it";
        else
            EXPECT_NE(focado(), campo->objectName());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
}

// A purchase-order number used before, typed and left by a key that moves
// the focus (F3, F11) or by Shift+Tab, is warned of and needs the supervisor
// as by Enter: refused, the focus comes back to the number.
TEST_P(ScreenWideKeysTest, ARepeatedPurchaseOrderLeftByAKeyStillNeedsTheSupervisor)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V, NRPEDCLI_V) "
                 "VALUES (100, 1, 50, 1, 'E', ?, 10, 'OC-9')"_s,
                 {quando(agora().addDays(-3))});
    contexto.empresa.SetTIPOEMP(u"01 INDUSTRIA"_s);
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    dialogos.liberacao.ok = false;
    for (const QKeyCombination tecla : {QKeyCombination(Qt::Key_F3), QKeyCombination(Qt::Key_F11),
                                        QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)}) {
        SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
        dialogos.liberacoes.clear();
        caixas.clear();
        focar(t, t.DBEdit3);
        t.DBEdit3->selectAll();
        QTest::keyClicks(t.DBEdit3, tecla.key() == Qt::Key_F3 ? u"OC-9"_s : u"OC-9 "_s);
        QTest::keyClick(t.DBEdit3, tecla.key(), tecla.keyboardModifiers());
        EXPECT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | ").toStdString();
        EXPECT_EQ(dialogos.modos(), QList<int>{5});
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), u"DBEdit3"_s) << "refused, the focus comes back";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
}

// The payment form moved by the arrow and the ICMS percentage of the tax
// panel, each left by a key that moves the focus, hold what they show: the
// order's form is the one shown, the deduction is worked out.
TEST_P(ScreenWideKeysTest, APaymentFormOrDeductionLeftByAKeyHoldsWhatItShows)
{
    contexto.sessao.RepreSN = true;
    db().command(u"UPDATE T_ITENS SET PRECO = 100, PRECOMIN = 1 WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    ASSERT_EQ(t.cdfpg, 1);
    focar(t, t.cbfpg);
    ASSERT_EQ(t.cbfpg->currentText(), u"001 - A VISTA"_s);
    QTest::keyClick(t.cbfpg, Qt::Key_Down);
    ASSERT_EQ(t.cbfpg->currentText(), u"002 - BOLETO 30"_s);
    QTest::keyClick(t.cbfpg, Qt::Key_F11);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    EXPECT_EQ(t.cdfpg, 2) << "the form shown is the order's";

    focar(t, t.DBEdit1);
    for (const QString &campo : {u"14"_s, u"1"_s, u"100"_s})
        digitar(campo);
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | ").toStdString();
    focar(t, t.Panel16->EdtPercICMS);
    t.Panel16->EdtPercICMS->selectAll();
    QTest::keyClicks(t.Panel16->EdtPercICMS, u"1,5"_s);
    QTest::keyClick(t.Panel16->EdtPercICMS, Qt::Key_F3);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_EQ(t.Panel16->EdtVlICMS->text(), u"1,50"_s);
    EXPECT_EQ(t.DBText2->text(), u"98,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
}

// A code the load refuses without loading anyone ("Cliente não encontrado!!!",
// "Cliente não encontrado ou não cadastrado!") puts the consumer's code in
// the field and on the order: leaving the field by a key that moves the
// focus or by a click loads the consumer, as Enter does, so that the screen
// does not go on with the name, lists and prices of the customer before it.
TEST_P(ScreenWideKeysTest, ACodeRefusedWithoutALoadIsFollowedByTheConsumersLoadWhenTheFieldIsLeft)
{
    // MERCADO SEM EMPRESA (53): found by its code, its record of no company.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, LMTCREDCLI, CONFMAIL) VALUES (53, 0, "
                 "'MERCADO SEM EMPRESA', '33336666', 1000, 3)"_s);
    struct Caso
    {
        const char *regra;
        QString digitado, mensagem;
        QKeyCombination tecla; // none: a click on the item code
        QString foco;
    };
    const QString naoEncontrado = u"Cliente não encontrado!!!"_s;
    const QString naoCadastrado = u"Cliente não encontrado ou não cadastrado!"_s;
    for (const Caso &c : {
             Caso{"unknown, F3", u"777"_s, naoEncontrado, QKeyCombination(Qt::Key_F3), u"DBEdit1"_s},
             Caso{"unknown, F5", u"777"_s, naoEncontrado, QKeyCombination(Qt::Key_F5), u"prop"_s},
             Caso{"unknown, a click", u"777"_s, naoEncontrado, QKeyCombination(), u"DBEdit1"_s},
             Caso{"no record, F4", u"53"_s, naoCadastrado, QKeyCombination(Qt::Key_F4), u"DBEdit185"_s},
             Caso{"no record, a click", u"53"_s, naoCadastrado, QKeyCombination(), u"DBEdit1"_s},
         }) {
        SCOPED_TRACE(c.regra);
        sales::TForm_Vendas &t = abrir();
        const QString consumidor = t.nomecli->text();
        focar(t, t.DBEdit180);
        digitar(u"50"_s);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
        ASSERT_NE(consumidor, u"MERCADO BOM"_s);

        focar(t, t.DBEdit180);
        caixas.clear();
        digitar(c.digitado);
        ASSERT_EQ(caixas.texts(), QStringList{c.mensagem});
        ASSERT_EQ(t.Pedido().cabecalho().cdcli_v, 1);
        QApplication::setActiveWindow(&t);
        ASSERT_EQ(focado(), u"DBEdit180"_s);

        caixas.clear();
        sairDoCodigo(t, c.tecla);
        EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 1);
        EXPECT_EQ(t.nomecli->text(), consumidor) << "the consumer loaded, not the customer before it";
        EXPECT_EQ(t.DBEdit180->text(), u"00001"_s);
        EXPECT_EQ(caixas.texts(), QStringList()) << "the consumer loads without a message";
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), c.foco) << "the focus where it was sent";
        EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
        tela.reset();
    }
}

// A customer registered by "+ Clientes" is put on the order by its code
// before its load: leaving the field by a key that moves the focus or by a
// click loads it, as Enter does, so that the order does not go on under its
// code with the name, lists and prices of the customer before it.
TEST_P(ScreenWideKeysTest, ACustomerRegisteredByMaisClientesIsLoadedWhenTheFieldIsLeft)
{
    contexto.direitos =
        shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Clientes1"_s});
    contexto.habilitados << u"Clientes1"_s;
    // A new customer takes the code after the ones seeded.
    AlinharIdentidade(db(), u"T_CLI"_s, u"CDCLI"_s);
    struct Caso
    {
        const char *regra;
        QKeyCombination tecla; // none: a click on the item code
        QString foco;
    };
    int vez = 0;
    for (const Caso &c : {
             Caso{"F3", QKeyCombination(Qt::Key_F3), u"DBEdit1"_s},
             Caso{"a click", QKeyCombination(), u"DBEdit1"_s},
         }) {
        SCOPED_TRACE(c.regra);
        const QString nome = u"COMERCIO NOVO %1"_s.arg(++vez);
        sales::TForm_Vendas &t = abrir();
        focar(t, t.DBEdit180);
        digitar(u"50"_s);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);

        int registrado = 0;
        modais.expect([&](QWidget *w) {
            auto *f = qobject_cast<registers::Tf_cadcli *>(w);
            ASSERT_NE(f, nullptr) << "the registration";
            const auto preencher = [](QWidget *campo, const QString &texto) {
                campo->setFocus();
                if (auto *e = qobject_cast<QLineEdit *>(campo))
                    e->selectAll();
                QTest::keyClicks(campo, texto);
                QTest::keyClick(campo, Qt::Key_Return);
            };
            f->cbTipoCli->setFocus();
            QTest::keyClick(f->cbTipoCli, Qt::Key_Down);
            QTest::keyClick(f->cbTipoCli, Qt::Key_Return);
            preencher(f->DBEdit2, nome);
            preencher(f->edtCPF_CNPJ, vez == 1 ? u"11222333000181"_s : u"11444777000161"_s);
            preencher(f->edtRG_CCA, u"110042490114"_s);
            preencher(f->editDe(u"UFEMISRG_IE"_s), u"SP"_s);
            preencher(f->editDe(u"ENDCLI"_s), u"RUA DAS FLORES"_s);
            preencher(f->editDe(u"NUMCLI"_s), u"10"_s);
            preencher(f->editDe(u"BAICLI"_s), u"CENTRO"_s);
            preencher(f->editDe(u"CIDCLI"_s), u"MANAUS"_s);
            preencher(f->editDe(u"ESTCLI"_s), u"AM"_s);
            preencher(f->editDe(u"CEPCLI"_s), u"69000000"_s);
            preencher(f->editDe(u"FANTCLI"_s), nome);
            preencher(f->editDe(u"FONECLI"_s), u"32345678"_s);
            caixas.answer(u"Sim"_s);
            caixas.answer(u"Não"_s);
            f->BitBtn2->click();
            registrado = f->DBEdit1->text().toInt();
            f->accept();
        });
        caixas.clear();
        QTest::mouseClick(t.findChild<QPushButton *>(u"StaticText6"_s), Qt::LeftButton);
        ASSERT_GT(registrado, 0) << caixas.texts().join(u" | ").toStdString();
        ASSERT_EQ(t.Pedido().cabecalho().cdcli_v, registrado);
        QApplication::setActiveWindow(&t);
        ASSERT_EQ(focado(), u"DBEdit180"_s);

        // Its invoice e-mail taken as confirmed: not asked.
        db().command(u"UPDATE T_CLI SET CONFMAIL = 3 WHERE CDCLI = ?"_s, {registrado});
        caixas.clear();
        sairDoCodigo(t, c.tecla);
        EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, registrado);
        EXPECT_EQ(t.nomecli->text(), nome) << "the customer registered loaded, not the one before it";
        tela.reset();
    }
}

// A key that moves the focus away from a customer the load refuses again
// leaves only the code: the load gives the focus back at once, F10 does not
// drop the payment forms' list down over it, and the refusal is said once.
TEST_P(ScreenWideKeysTest, AKeyFromARefusedCustomerLeavesOnlyTheCode)
{
    cadastrarDesativado();
    for (const QKeyCombination tecla : {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::Key_F4),
                                        QKeyCombination(Qt::Key_F3), QKeyCombination(Qt::Key_F5)}) {
        SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
        sales::TForm_Vendas &t = abrir();
        focar(t, t.DBEdit1);
        for (const QString &campo : {u"14"_s, u"2"_s, u"7"_s})
            digitar(campo);
        focar(t, t.DBEdit5);
        t.DBEdit5->selectAll();
        QTest::keyClicks(t.DBEdit5, u"10"_s);
        QTest::keyClick(t.DBEdit5, Qt::Key_Return);
        ASSERT_EQ(t.DBText2->text(), u"12,60"_s);
        caixas.clear();
        ASSERT_NO_FATAL_FAILURE(recusarODesativado(t));

        caixas.clear();
        sairDoCodigo(t, tecla);
        EXPECT_EQ(caixas.texts(), QStringList{mensagemDeDesativado}) << "refused once, nothing else said";
        EXPECT_FALSE(t.cbfpg->view()->isVisible()) << "no list dropped down over the code";
        t.cbfpg->hidePopup();
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), u"DBEdit180"_s) << "the focus given back";
        EXPECT_EQ(t.Pedido().cabecalho().vdesc_v.toString(2), u"1,40"_s);
        EXPECT_EQ(t.DBText2->text(), u"12,60"_s);
        EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
        tela.reset();
    }
}

// A customer chosen among those of the phone typed is put in the field for
// the field's next exit to load: left by a key that moves the focus or by a
// click, it is loaded as by Enter; a code found for no one and left by F10
// loads the consumer, and the payment forms' list drops down on its box.
TEST_P(ScreenWideKeysTest, ACustomerChosenByThePhoneOrTheConsumerAfterACodeNotFoundIsLoadedByTheKeyThatLeaves)
{
    struct Caso
    {
        const char *regra;
        bool peloFone; // a phone with two customers, 51 chosen; else a code found for no one
        QKeyCombination tecla; // none: a click on the item code
        int cliente;
        QString nome, foco;
    };
    for (const Caso &c : {
             Caso{"phone, F3", true, QKeyCombination(Qt::Key_F3), 51, u"MERCADO DOIS"_s, u"DBEdit1"_s},
             Caso{"phone, F10", true, QKeyCombination(Qt::Key_F10), 51, u"MERCADO DOIS"_s, u"cbfpg"_s},
             Caso{"phone, a click", true, QKeyCombination(), 51, u"MERCADO DOIS"_s, u"DBEdit1"_s},
             Caso{"not found, F10", false, QKeyCombination(Qt::Key_F10), 1, u"CONSUMIDOR"_s, u"cbfpg"_s},
         }) {
        SCOPED_TRACE(c.regra);
        sales::TForm_Vendas &t = abrir();
        focar(t, t.DBEdit180);
        digitar(u"50"_s);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);

        t.ConsPeloFone = c.peloFone;
        dialogos.resposta = u"51"_s;
        focar(t, t.DBEdit180);
        caixas.clear();
        digitar(c.peloFone ? u"33334444"_s : u"777"_s);
        ASSERT_EQ(t.DBEdit180->text().toInt(), c.peloFone ? 51 : 1);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s) << "not loaded yet";
        QApplication::setActiveWindow(&t);
        ASSERT_EQ(focado(), u"DBEdit180"_s);

        caixas.clear();
        sairDoCodigo(t, c.tecla);
        EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, c.cliente) << caixas.texts().join(u" | ").toStdString();
        EXPECT_EQ(t.nomecli->text(), c.nome);
        EXPECT_EQ(caixas.texts(), QStringList());
        if (c.tecla.key() == Qt::Key_F10)
            EXPECT_TRUE(t.cbfpg->view()->isVisible()) << "the list dropped down on its box";
        t.cbfpg->hidePopup();
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), c.foco) << "the focus where it was sent";
        EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u" | ").toStdString();
        tela.reset();
    }
}

// A code found for no one puts the consumer on the order for the next exit
// of the field to load: a click on "Finalizar" loads it and records the
// order for it, on the consumer's cash form, not for the customer before
// on that customer's form.
TEST_P(ScreenWideKeysTest, AClickOnFinalizarAfterACodeNotFoundRecordsTheOrderForTheConsumer)
{
    cadastrarVendedora();
    sales::TForm_Vendas &t = abrir();
    t.DefinirFinalizacao(std::make_shared<sales::FinalizacaoNaTela>());
    focar(t, t.DBEdit180);
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    // MERCADO BOM buys on BOLETO 30.
    focar(t, t.cbfpg);
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002"_s, Qt::MatchStartsWith));
    QTest::keyClick(t.cbfpg, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().cabecalho().cdfpg_v, 2);
    focar(t, t.DBEdit1);
    for (const QString &campo : {u"14"_s, u"2"_s, u"7"_s})
        digitar(campo);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    focar(t, t.DBEdit180);
    caixas.clear();
    digitar(u"777"_s);
    ASSERT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!!!"_s});
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(focado(), u"DBEdit180"_s);

    confirmarSemImprimir();
    QTest::mouseClick(t.bt_Concluir, Qt::LeftButton);
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 1) << caixas.texts().join(u" | ").toStdString();
    EXPECT_EQ(db().scalar(u"SELECT CDCLI_V FROM T_VENDAS"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT CDFPG_V FROM T_VENDAS"_s).toInt(), 1) << "the consumer's cash form";
    EXPECT_EQ(caixas.texts().count(u"Cliente não encontrado!!!"_s), 0) << caixas.texts().join(u" | ").toStdString();
}

VX_DB_TEST_SUITE(ScreenWideKeysTest);

} // namespace
} // namespace vx::test
