/*
 * Exercises the cheque screens: the control list with its report, letter and change dialog, the
 * return of deposited cheques, the substitution of several cheques by one, and the payment
 * forecast. Tests insert rows, build the form on contexto, act on it, and then compare the grid,
 * the recorded boxes or the table rows. Rights are granted in contexto before the form is built,
 * and the replies of dialogs, prompts and lookups are set before the action that needs them.
 * Expected dates and day counts rest on a current date of 25/03/2024.
 */
#include "tests/finance/ScreenFixture.h"
#include "tests/support/ConsultaPorTecla.h"

#include "core/db/Session.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/util/VendrixHome.h"
#include "finance/forms/TF_Cheques.h"
#include "finance/forms/TF_ChequesTroca.h"
#include "finance/forms/TF_PrevFpgto.h"
#include "finance/forms/Tf_DevCheques.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ChequeScreenTest : public FinanceScreenTest
{
protected:
    // Inserts four cheques of customer 10 with a different status each: 101 open (A), 102 returned
    // (D), 103 deposited (Q) and 104 substituted (S). It is called by the tests that want them,
    // not from SetUp(), because others count or print rows of their own.
    void cheques()
    {
        // 103 is due on the 24th and so stays out of a list of the 25th, while 104 is due at
        // 23:59:30 and would be lost if the upper bound stopped at midnight. The issuer of 101
        // differs from the others, which lets the letter test tell the rows apart.
        db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, BANCO, AGENCIA, CONTA, NRCHEQUE, "
                     "EMISSAO, VENCTO, VALOR, PGCONTA, STATUS, PORT, DTBAIXA) VALUES "
                     "(1, 10, 1, 'A & B <LTDA>', '001', '1234', '55', '101', '2024-03-01 00:00:00', "
                     "'2024-03-25 00:00:00', 80, 0, 'A', 900, NULL), "
                     "(1, 10, 1, 'MARIA SOUZA', '001', '1234', '55', '102', '2024-03-01 00:00:00', "
                     "'2024-03-25 00:00:00', 40, 0, 'D', 900, '2024-03-20 00:00:00'), "
                     "(1, 10, 1, 'MARIA SOUZA', '237', '9', '77', '103', '2024-03-01 00:00:00', "
                     "'2024-03-24 00:00:00', 55.5, 55.5, 'Q', 237, '2024-03-24 00:00:00'), "
                     "(1, 10, 1, 'MARIA SOUZA', '237', '9', '77', '104', '2024-03-01 00:00:00', "
                     "'2024-03-25 23:59:30', 10, 10, 'S', 900, NULL)"_s);
    }
};

// Takes the control screen through listing, cancelling, an abandoned cancel, the filter for
// cancelled cheques, the report and the letter. The order matters: cancelling 102 is what makes
// the later filter go from three rows to two.
TEST_P(ChequeScreenTest, ControlListsTotalsCancelsAndWritesTheLetter)
{
    cheques();
    contexto.habilitados.insert(u"ChequesRecebidosExcluir1"_s);
    finance::forms::TF_Cheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const auto *opcoes = f.findChild<QGroupBox *>();
    ASSERT_NE(opcoes, nullptr);
    EXPECT_EQ(opcoes->title(), u"Opções de Consulta"_s);
    EXPECT_TRUE(opcoes->isAncestorOf(f.ini)) << "the filters stand in their group";
    f.BitBtn7->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 3) << "the cheques due today, to the last second of the day";
    // 80 + 40 = 120,00 from 101 and 102; 104 is listed but its 10,00 stays out of both figures.
    EXPECT_EQ(f.qtd->text(), u"2"_s) << "a substituted cheque is not counted";
    EXPECT_EQ(f.princ->text(), u"120,00"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(f.DBGrid1->item(1, 2)->foreground().color(), QColor(Qt::red));

    // Cancelling asks for the user's own release, then the reason.
    f.DBGrid1->setCurrentCell(1, 0);
    EXPECT_TRUE(f.BitBtn2->isEnabled());
    // The release dialog is set to grant, and perguntar replaces the prompt for the reason, so
    // neither waits for a person.
    dialogos.liberacao.ok = true;
    f.perguntar = [](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return u"devolvido duas vezes"_s;
    };
    f.BitBtn2->click();
    ASSERT_EQ(dialogos.modos(), QList<int>{1});
    EXPECT_EQ(dialogos.liberacoes.first().textoInformado, u"102"_s);
    EXPECT_EQ(rows(u"SELECT STATUS, OBS, CODUSU FROM T_CHEQUES WHERE NRCHEQUE = '102'"_s),
              QStringList{u"C|Motivo Canc: devolvido duas vezes|ANA"_s});

    // Leaving the reason's prompt cancels nothing and says so.
    f.DBGrid1->setCurrentCell(0, 0);
    // The release is still granted, so this attempt gets as far as the reason; an empty optional
    // means the prompt was left.
    f.perguntar = [](const QString &, const QString &, const QString &) -> std::optional<QString> {
        return std::nullopt;
    };
    caixas.setDefaultAnswer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts().last(), u"\nOperação abortada pelo usuário!"_s);
    EXPECT_EQ(rows(u"SELECT STATUS FROM T_CHEQUES WHERE NRCHEQUE = '101'"_s), QStringList{u"A"_s});

    f.CheckBox1->setChecked(true);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2) << "ticking \"Não mostrar cancelados\" runs the query again";

    f.BitBtn1->click();
    QFile pdf(VendrixHome::file(u"Relatorio.pdf"_s));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});

    // The letter is addressed to the issuer of the row the user stands on.
    f.DBGrid1->setCurrentCell(1, 0);
    f.BitBtn4->click();
    QFile carta(VendrixHome::file(u"cheques.html"_s));
    ASSERT_TRUE(carta.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(carta.readAll());
    EXPECT_TRUE(html.contains(u"Att.:</td><td>MARIA SOUZA</td>"_s)) << html.left(200).toStdString();
    EXPECT_TRUE(html.contains(u"<b>3333-4444</b>"_s));
}

// Counts above a thousand are grouped like the amounts, on the screen and
// under "QTDE DOCUMENTOS".
TEST_P(ChequeScreenTest, CountsAboveAThousandAreGrouped)
{
    // The recursion stops once i reaches 1002, giving as many rows of value 1: the count reads
    // 1.002 and the sum 1.002,00. Fewer than 1000 rows would not show the separator.
    db().command(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1002) "
                 "INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, BANCO, AGENCIA, CONTA, NRCHEQUE, EMISSAO, "
                 "VENCTO, VALOR, PGCONTA, STATUS, PORT) SELECT 1, 10, 1, 'ANTONIO PEREIRA', '001', '1234', '55', "
                 "'9', '2024-03-01 00:00:00', '2024-03-25 00:00:00', 1, 0, 'A', 900 FROM n"_s);
    finance::forms::TF_Cheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.BitBtn7->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1002);
    EXPECT_EQ(f.qtd->text(), u"1.002"_s);
    f.BitBtn1->click();
    const QString texto = TextoDoPdf(VendrixHome::file(u"Relatorio.pdf"_s)).simplified();
    EXPECT_TRUE(texto.contains(u"QTDE DOCUMENTOS 1.002 1.002,00"_s)) << texto.right(200).toStdString();
}

// The printout of two cheques of two of our customers: every line of the
// page, our customer's code beside the cheque's customer.
TEST_P(ChequeScreenTest, ThePrintoutShowsEachChequeWithOurCustomersCode)
{
    // 302 has an empty NOMECLI, and the expected page shows the name of customer 30 in its place;
    // 301 has 20 already paid, which lowers its total.
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, BANCO, AGENCIA, CONTA, NRCHEQUE, NRVEN, "
                 "EMISSAO, VENCTO, VALOR, PGCONTA, STATUS, PORT, DTBAIXA) VALUES "
                 "(1, 10, 1, 'ANTONIO PEREIRA', '001', '1234', '5501', '301', 'P-71', '2024-03-02 00:00:00', "
                 "'2024-03-21 00:00:00', 123.45, 20, 'A', 341, NULL), "
                 "(1, 30, 1, '', '237', '0987', '7702', '302', 'P-88', '2024-03-04 00:00:00', "
                 "'2024-03-23 00:00:00', 1234.56, 0, 'D', 237, '2024-03-22 00:00:00')"_s);
    finance::forms::TF_Cheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The list opens on cheques due today, and these fell due on the 21st and the 23rd, so the
    // start has to move back.
    f.ini->setText(u"20/03/2024"_s);
    digitar(f.Jur, u"1.5"_s);
    f.BitBtn7->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.BitBtn1->click();
    ASSERT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    // Days, interest at 1,5% a day and the total of each cheque:
    // 4 days, 123,45 + 7,41 - 20,00 = 110,86; 2 days, 1.234,56 + 37,04 = 1.271,60.
    EXPECT_EQ(TextoDoPdf(VendrixHome::file(u"Relatorio.pdf"_s)).trimmed().toStdString(),
              "Empresa: 001 CONTROLE DE CHEQUES DE CLIENTES Página# 1 Emissão: 25/03/2024 10:00 "
              "Período de: 20/03/2024 à 25/03/2024 Portador: < Todos > "
              "Cliente Pedido Banco Agencia Conta Nº Cheque Emissão Valor Vencto Dias TOTAL Baixa ST Banco Dep. "
              "10 ANTONIO PEREIRA P-71 001 1234 5501 301 02/03/24 123,45 21/03/24 4 110,86 A ITAU "
              "30 JOAO LIMA P-88 237 0987 7702 302 04/03/24 1.234,56 23/03/24 2 1.271,60 22/03/24 D BRADESCO "
              "TOTAI S 1.358,01 QTDE DOCUMENTOS 2 1.382,46 Vendrix");
}

// Our customer is looked up by F2 in its box or by the button beside it,
// by name, and the code chosen filters the list; the colour key stands
// below the grid.
TEST_P(ChequeScreenTest, OurCustomerIsLookedUpAndTheColoursAreExplained)
{
    cheques();
    // Without a cheque of another customer the filter could not be told from no filter: 30 must
    // give this one and 10 the three due today.
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, BANCO, AGENCIA, CONTA, NRCHEQUE, "
                 "EMISSAO, VENCTO, VALOR, PGCONTA, STATUS, PORT) VALUES (1, 30, 1, 'JOAO LIMA', '341', '7', '8', "
                 "'401', '2024-03-01 00:00:00', '2024-03-25 00:00:00', 66, 0, 'A', 900)"_s);
    finance::forms::TF_Cheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // With a null button the lookup is opened by F2 in the box; the call further down passes the
    // button instead.
    const auto pedido = ConsultarPorF2(dialogos, f.Edit1, nullptr, u"30"_s);
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->tabela, u"t_cli"_s);
    EXPECT_EQ(pedido->campos, (QStringList{u"decli"_s, u"cdcli"_s}));
    EXPECT_EQ(pedido->titulos, (QStringList{u"Cliente"_s, u"Código"_s}));
    EXPECT_EQ(f.Edit1->text(), u"30"_s);
    f.BitBtn7->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"401"_s);
    EXPECT_EQ(f.SpeedButton1->text(), u"F2"_s);
    EXPECT_TRUE(ConsultarPorF2(dialogos, f.Edit1, f.SpeedButton1, u"10"_s));
    EXPECT_EQ(f.Edit1->text(), u"10"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    f.BitBtn7->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 3);

    // The colour for open cheques is read from the form's palette, not written as black, so the
    // check holds under another theme.
    const struct
    {
        QLabel *legenda;
        const char *texto;
        QColor cor;
    } cores[] = {{f.lbAberto, "Aberto", f.palette().color(QPalette::WindowText)},
                 {f.lbQuitado, "Quitado", Qt::blue},
                 {f.lbDevolvido, "Devolvido", Qt::red},
                 {f.lbSubstituido, "Substituído", Qt::gray}};
    for (const auto &c : cores) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.legenda->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(c.legenda->palette().color(QPalette::WindowText), c.cor);
        EXPECT_GT(c.legenda->y(), f.DBGrid1->y() + f.DBGrid1->height() - 1) << "below the grid";
    }
    EXPECT_EQ(f.lbSubstituido->toolTip(), u"Não gera valores nas totalizações"_s);
}

// "Alterar" stands for the right captioned "Cheques Recebidos - Inclusão"
// and "Cancelar" for "Cheques Recebidos - Cancelar": each withheld, its
// button stays off on an open cheque; granted, it is on.
TEST_P(ChequeScreenTest, AlteringAndCancellingNeedTheirRights)
{
    cheques();
    // Pointers to members let the table name a button before any form exists; a new form is built
    // for each case because the rights are set first.
    const struct
    {
        const char16_t *legenda;
        QPushButton *finance::forms::TF_Cheques::*botao;
    } casos[] = {{u"Cheques Recebidos - Inclusão", &finance::forms::TF_Cheques::BitBtn3},
                 {u"Cheques Recebidos - Cancelar", &finance::forms::TF_Cheques::BitBtn2}};
    for (const auto &c : casos) {
        const shell::ItemDoMenu *direito = shell::DireitoPelaLegenda(c.legenda);
        ASSERT_NE(direito, nullptr) << "no entry of the rights menu has that caption";
        for (const bool concedido : {false, true}) {
            SCOPED_TRACE(QString::fromUtf16(c.legenda).toStdString() + (concedido ? " granted" : " withheld"));
            // Emptied in each round so that a right granted to an earlier case does not enable
            // this button.
            contexto.habilitados.clear();
            if (concedido)
                contexto.habilitados.insert(direito->nome);
            finance::forms::TF_Cheques f(contexto);
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
            f.BitBtn7->click();
            ASSERT_GT(f.DBGrid1->rowCount(), 0);
            // Row 0 has to be an open cheque, otherwise the button could be off because of the
            // status rather than the right.
            f.DBGrid1->setCurrentCell(0, 0);
            ASSERT_EQ(f.DBGrid1->item(0, 8)->text(), u"A"_s);
            EXPECT_EQ((f.*c.botao)->isEnabled(), concedido);
        }
    }
}

// "Alterar" opens the change of the current cheque: its customer is looked
// up by F2 or the button beside it, an unknown one is refused, and "Salvar"
// writes the boxes after asking.
TEST_P(ChequeScreenTest, TheChangeOfAChequeLooksUpItsCustomerAndWritesAfterAsking)
{
    cheques();
    contexto.habilitados.insert(u"ChequesRecebidosIncluso1"_s);
    finance::forms::TF_Cheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.BitBtn7->click();
    ASSERT_GT(f.DBGrid1->rowCount(), 0);
    f.DBGrid1->setCurrentCell(0, 0);
    bool aberto = false;
    // Runs inside BitBtn3->click() in place of the dialog's own loop and returns its result. The
    // checks are EXPECT because ASSERT returns without a value and does not compile in a lambda
    // returning int.
    f.executarAlteracao = [&](finance::forms::TF_AltCheques &d) -> int {
        aberto = true;
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.windowTitle(), u"Alteração de Cheques"_s);
        caixas.answer(u"OK"_s);
        d.DBEdit1->setFocus();
        d.DBEdit1->selectAll();
        QTest::keyClicks(d.DBEdit1, u"999"_s);
        // Moving on is what checks the code: 999 belongs to no customer, so the box comes up and
        // the focus returns.
        d.DBEdit9->setFocus();
        EXPECT_EQ(caixas.texts().last(), u"Código Incorreto!"_s);
        EXPECT_EQ(QApplication::focusWidget(), d.DBEdit1);
        dialogos.resposta = u"30"_s;
        QTest::keyClick(d.DBEdit1, Qt::Key_F2);
        EXPECT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.value(0).tabela, u"t_cli"_s);
        EXPECT_EQ(dialogos.pedidos.value(0).titulos.value(1), u"Fantasia"_s);
        EXPECT_EQ(d.DBEdit1->text(), u"30"_s);
        d.SpeedButton1->click();
        EXPECT_EQ(dialogos.pedidos.size(), 2) << "the button beside the customer";
        d.DBEdit9->setFocus();
        d.DBEdit9->selectAll();
        QTest::keyClicks(d.DBEdit9, u"85.5"_s);
        // Refusing first shows that the dialog stays open; the second click asks again, which
        // gives the two equal texts compared after the callback.
        caixas.answer(u"Não"_s);
        d.Salvar->click();
        EXPECT_TRUE(d.isVisible()) << "\"Não\" writes nothing";
        caixas.answer(u"Sim"_s);
        d.Salvar->click();
        return d.result();
    };
    // Read before the click so that the queries below name the cheque that was current when the
    // change opened.
    const QString nrcheque = f.DBGrid1->item(0, 2)->text();
    f.BitBtn3->click();
    ASSERT_TRUE(aberto);
    EXPECT_EQ(caixas.texts().mid(caixas.texts().size() - 2), (QStringList{u"Confirma Alteração?"_s, u"Confirma Alteração?"_s}));
    EXPECT_EQ(rows(u"SELECT CDCLI, VALOR FROM T_CHEQUES WHERE NRCHEQUE = ?"_s, {nrcheque}), QStringList{u"30|85.50"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHEQUES WHERE DTSTATUS IS NOT NULL AND NRCHEQUE = ?"_s, {nrcheque}), 1);
    EXPECT_EQ(caixas.pendingAnswers(), 0);
}

// Lists the deposited cheque, ticks it and returns it: 103 goes from Q to D, its PGCONTA drops
// from 55,50 to 0, and two rows of 55,50 are written to T_FLUXOCX, one for holder 237, where the
// cheque was, and one for 900.
TEST_P(ChequeScreenTest, ReturnedChequesNeedATickAndGoBackToThePortfolio)
{
    cheques();
    finance::forms::Tf_DevCheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.DBCtrlGrid1->rowCount(), 0) << "nothing is listed before Ok";
    f.BitBtn3->click();
    ASSERT_EQ(f.DBCtrlGrid1->rowCount(), 1) << "only the deposited cheque";
    EXPECT_EQ(f.DBCtrlGrid1->item(0, 1)->text(), u"103"_s);
    f.cta->setCurrentIndex(f.cta->findText(u"DEVOLUCOES"_s));
    f.DBCtrlGrid1->item(0, 0)->setCheckState(Qt::Checked);
    f.BitBtn1->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(rows(u"SELECT STATUS, PGCONTA FROM T_CHEQUES WHERE NRCHEQUE = '103'"_s), QStringList{u"D|0.00"_s});
    EXPECT_EQ(rows(u"SELECT STATUS, CODPOR, CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"D|237|400|55.50"_s, u"C|900|120|55.50"_s}));
}

// The returned cheques' customer lookup: the button beside "Nosso Cliente"
// and F2 in each field put the code chosen into that box.
TEST_P(ChequeScreenTest, ReturnedChequesLookUpOurCustomerByF2InEachField)
{
    cheques();
    finance::forms::Tf_DevCheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QStringList titulos{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                              u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s};
    int vez = 0;
    // The element type is spelled out because the fields have different widget classes, from which
    // a common one is not deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{f.ini, f.fin, f.cheque, f.codcli, f.decli, f.cta, f.data}) {
        SCOPED_TRACE(w->objectName().toStdString());
        // Emptying the box and switching between 10 and 30 keep a code left by the previous field
        // from passing as this one's.
        f.codcli->clear();
        dialogos.resposta = vez % 2 ? u"30"_s : u"10"_s;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F2);
        // vez grows inside the macro, which evaluates its arguments once, so exactly one lookup
        // per key press is required; the seven fields bring it to 7 and the button to 8.
        ASSERT_EQ(dialogos.pedidos.size(), ++vez);
        EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_cli"_s);
        EXPECT_EQ(dialogos.pedidos.last().titulos, titulos);
        EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"cdcli"_s);
        EXPECT_EQ(f.codcli->text(), dialogos.resposta);
    }
    dialogos.resposta = u"30"_s;
    f.SpeedButton1->click();
    EXPECT_EQ(dialogos.pedidos.size(), ++vez);
    EXPECT_EQ(f.codcli->text(), u"30"_s);
}

// The substitution's customer: F2 in its box or the button beside it opens
// the lookup (no phone columns) and lists the chosen customer's cheques.
TEST_P(ChequeScreenTest, TheSubstitutionLooksUpItsCustomerByF2OrTheButton)
{
    cheques();
    finance::forms::TF_ChequesTroca f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const auto pedido = ConsultarPorF2(dialogos, f.Edit1, nullptr, u"10"_s);
    ASSERT_TRUE(pedido);
    EXPECT_EQ(pedido->tabela, u"t_cli"_s);
    EXPECT_EQ(pedido->titulos, (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s,
                                            u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s}));
    EXPECT_EQ(pedido->campos, (QStringList{u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s,
                                           u"estcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s}));
    EXPECT_EQ(f.Edit1->text(), u"10"_s);
    EXPECT_EQ(f.Label2->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f.CheckListBox1->count(), 2) << "the open and the returned cheque";
    EXPECT_TRUE(ConsultarPorF2(dialogos, f.Edit1, f.SpeedButton1, u"30"_s));
    EXPECT_EQ(f.Label2->text(), u"JOAO LIMA"_s);
    // cheques() has none for customer 30, so zero shows that the list of customer 10 was replaced.
    EXPECT_EQ(f.CheckListBox1->count(), 0);
}

// Replaces 101 and 102 by a new cheque of 120,00, which is 80 + 40. The first click has nothing
// ticked and gets a message; with both ticked the same button turns Notebook1 to the page where
// the new cheque is typed.
TEST_P(ChequeScreenTest, SeveralChequesReplacedByOne)
{
    cheques();
    finance::forms::TF_ChequesTroca f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.Edit1, u"10"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(f.CheckListBox1->count(), 2) << "the open and the returned cheque";
    EXPECT_EQ(f.Label2->text(), u"MARIA SOUZA"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não há cheques selecionados!"_s});
    for (int i = 0; i < 2; ++i)
        f.CheckListBox1->item(i)->setCheckState(Qt::Checked);
    f.BitBtn1->click();
    EXPECT_EQ(f.Notebook1->currentIndex(), 1);
    EXPECT_FALSE(f.BitBtn2->isEnabled()) << "several cheques are replaced by one";
    EXPECT_EQ(f.DBEdit15->text(), u"MARIA SOUZA"_s);
    digitar(f.DBEdit4, u"900"_s);
    digitar(f.DBEdit5, u"341"_s);
    digitar(f.DBEdit6, u"1"_s);
    digitar(f.DBEdit8, u"99"_s);
    digitar(f.DBEdit9, u"120,00"_s);
    digitar(f.DBEdit10, u"25042024"_s);
    f.BitBtn4->click();
    EXPECT_FALSE(f.isVisible());
    // The new row's key is not known beforehand, so it is read back by cheque number and then
    // compared with CHSUBST of both old cheques.
    const int novo = db().scalar(u"SELECT AUTOCOD FROM T_CHEQUES WHERE NRCHEQUE = '900'"_s).toInt();
    EXPECT_EQ(rows(u"SELECT STATUS, CHSUBST FROM T_CHEQUES WHERE NRCHEQUE IN ('101', '102') ORDER BY NRCHEQUE"_s),
              (QStringList{u"S|%1"_s.arg(novo), u"S|%1"_s.arg(novo)}));
    // The 900 in PORT is the holder's code and not the cheque number typed above, which happens to
    // be the same.
    EXPECT_EQ(rows(u"SELECT STATUS, PORT, OBS FROM T_CHEQUES WHERE AUTOCOD = ?"_s, {novo}),
              QStringList{u"A|900|CH INC POR SUBST DE OUTROS"_s});
}

// Plan 7 splits 300 in two halves: 150,00 after 30 days and 150,00 after 60. Counted from
// 25/03/2024, the second falls on 24/05/2024. The title of 100 inserted here is expected in row 0
// of the C page.
TEST_P(ChequeScreenTest, ForecastPages)
{
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (7, 30, 50, 1), (7, 60, 50, 2)"_s);
    titulo(1, 1, "100", QDate(2024, 4, 1));
    finance::forms::TF_PrevFpgto f(contexto);
    f.Preparar(u"C"_s, reais("300"), 7);
    EXPECT_EQ(f.paginas->currentWidget(), f.gradeC);
    ASSERT_EQ(f.gradeC->rowCount(), 2);
    EXPECT_EQ(f.gradeC->item(0, 1)->text(), u"150,00"_s);
    EXPECT_EQ(f.gradeC->item(0, 2)->text(), u"100,00"_s);
    EXPECT_EQ(f.gradeC->item(0, 5)->text(), u"100,00"_s);
    finance::forms::TF_PrevFpgto v(contexto);
    v.Preparar(u"V"_s, reais("300"), 7);
    EXPECT_EQ(v.paginas->currentWidget(), v.gradeV);
    EXPECT_EQ(v.gradeV->item(1, 0)->text(), u"24/05/2024"_s);
}

VX_DB_TEST_SUITE(ChequeScreenTest);

} // namespace
} // namespace vx::test
