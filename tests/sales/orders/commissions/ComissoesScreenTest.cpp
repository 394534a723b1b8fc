/*
 * Drives the salespeople's commission screen through its own widgets, against a seeded database
 * and a clock set to the last seconds of March 2024. The fixture seeds one salesperson and two
 * sales, the form comes out of the screen registry, and clicks on it rebuild, pay, print, detail
 * and delete commission entries. What the form would show or print is caught by dialogos and
 * caixas, which the tests read afterwards. Rights and theme have to be in contexto before abrir is
 * called, and the reply to a message box must be queued before the click that raises it.
 */
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_ComissaoVen.h"

#include "tests/core/dm/DmFixture.h"
#include "tests/core/procedures/ProcedureFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"

#include "core/db/ConnectionFile.h"
#include "core/report/DisplayList.h"
#include "core/ui/TStyles.h"
#include "core/util/PasswordHash.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vx;

namespace {

// "Comissão de Vendedores" opened through the registry in March 2024 with
// salesperson 3 (JOAO, password "Ven#77", half retained) and two effective
// sales of his: 2.00 of commission on the 4th with an open title and 1.00
// on the 31st at 23:59:30.
class ComissoesScreenTest : public test::ProcedureTest
{
protected:
    void SetUp() override
    {
        ProcedureTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends that function alone, so without this
        // return the statements below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Twenty seconds after the second sale: that sale is already in the past while today is
        // still the last day of the month.
        m_clock.set(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 50)));
        db().command(u"UPDATE T_VENDE SET DEVEN = 'JOAO', ATIVOSN = 'S', PERCREC = 50, SENHA = ? WHERE CDVEN = 3"_s,
                     {PasswordHash::hash(u"Ven#77"_s)});
        // The totals 40 and 20 add up to the 60,00 expected on the screen.
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, EMISVEN_V, DTEFETIV, "
                     "COMVEN_V, TOTVEN_V) VALUES (101, 1, 5, 3, 'E', ?, ?, 2, 40), (103, 1, 5, 3, 'E', ?, ?, 1, 20)"_s,
                     {QDateTime(QDate(2024, 3, 4), QTime(9, 0)), QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                      QDateTime(QDate(2024, 3, 31), QTime(23, 59, 30)), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 30))});
        // The open title holds back half of 101's commission, 2.00 × 50 % = 1.00. Sale 103 has no
        // title, so its 1.00 is earned in full.
        db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODEMP, CODCLI, NRVEN, EMPVEN, VALTIT, STATIT) VALUES "
                     "(50, 1, 1, 5, 101, 1, 40, 'A')"_s);
        test::ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"GERENTE"_s);
        sales::setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        // The form goes first, while the context it was created with and the base fixture are
        // still whole.
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        ProcedureTest::TearDown();
    }

    // Gives the form to tela, which owns it, and returns a reference for the test. The window is
    // activated because Qt delivers keyboard focus within the active window, and the tests that
    // enter boxes or press keys depend on that.
    sales::TF_ComissaoVen &abrir()
    {
        auto *f = qobject_cast<sales::TF_ComissaoVen *>(contexto.telas.criar(u"TF_ComissaoVen"_s, contexto, nullptr));
        EXPECT_NE(f, nullptr);
        tela.reset(f);
        f->show();
        QApplication::setActiveWindow(f);
        return *f;
    }

    // The order of these members matters: dialogos is built from contexto, and tela, declared
    // last, is destroyed before both.
    test::ContextoDeTeste contexto{m_clock};
    test::DialogosDeTeste dialogos{contexto};
    test::DialogSink caixas;
    std::unique_ptr<sales::TF_ComissaoVen> tela;
};

// Follows one month through the screen with full access: rebuild, payment with its receipt,
// statement, deletion of the payment. Each step counts on the rows left by the one before.
TEST_P(ComissoesScreenTest, ProcessarPagarEExtratoComAcessoCompleto)
{
    // This entry is what gives full access; the restricted test leaves it out and finds the
    // payment button disabled.
    contexto.visiveis.insert(u"Vendedores1"_s);
    sales::TF_ComissaoVen &f = abrir();
    EXPECT_EQ(f.cbven->currentText(), u"003 - JOAO"_s);
    EXPECT_EQ(f.ini->text(), u"01/03/2024"_s);
    EXPECT_TRUE(f.BitBtn1->isEnabled());
    QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
    ASSERT_EQ(f.grade->rowCount(), 3);
    EXPECT_EQ(f.grade->item(0, 1)->text(), u"VENDAS DO DIA"_s);
    EXPECT_EQ(f.grade->item(1, 1)->text(), u"SALDO BLOQUEADO"_s);
    EXPECT_EQ(f.grade->item(1, 2)->text(), u"1,00"_s);
    EXPECT_EQ(f.grade->item(1, 0)->foreground().color(), QColor(Qt::red));
    // Credits of 2,00 + 1,00 = 3,00, less the 1,00 blocked, leave 2,00.
    EXPECT_EQ(f.lcre->text(), u"3,00"_s);
    EXPECT_EQ(f.ldeb->text(), u"1,00"_s);
    EXPECT_EQ(f.lsaldo->text(), u"2,00"_s);
    EXPECT_EQ(f.lbtotal->text(), u"60,00"_s) << "the sale of the last day's 23:59:30";

    // Takes the place of running the payment dialog: it fills the fields, calls the dialog's own
    // confirm handler and tells the screen whether the dialog was accepted.
    f.perguntarPagamento = [](sales::TF_PgComis &d) {
        d.DBEdit2->setText(u"ADIANTAMENTO"_s);
        d.DBEdit3->setText(u"1,50"_s);
        d.BitBtn1Click();
        return d.result() == QDialog::Accepted;
    };
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(f.grade->rowCount(), 4);
    // 3,00 earned − 1,00 blocked − 1,50 paid = 0,50.
    EXPECT_EQ(f.lsaldo->text(), u"0,50"_s);
    ASSERT_EQ(dialogos.impressoes.size(), 1) << "the receipt after the payment was saved";
    EXPECT_EQ(dialogos.impressoes.first().at(5), u"      Vendedor : 003 - JOAO"_s);

    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    // The statement read whole: its header, the entries and the boxes of the screen.
    QStringList extrato;
    for (const report::DisplayPage &p : dialogos.visualizado.pages)
        extrato << p.texts();
    // With the texts joined by a bar, an expected string checks neighbouring cells and their
    // order, not merely that the words are somewhere in the statement.
    const QString texto = extrato.join(u'|');
    for (const QString &esperado :
         {u"Extrato de Comissão"_s, u"Vendedor 003 - JOAO"_s, u"Período 01/03/2024 - 31/03/2024"_s,
          u"Vendas Efetivadas no Período: R$ 60,00"_s, u"Data|Histórico|Crédito|Débito"_s,
          u"04/03/24|VENDAS DO DIA|2,00|04/03/24|SALDO BLOQUEADO|1,00|31/03/24|VENDAS DO DIA|1,00|31/03/24|ADIANTAMENTO|1,50"_s,
          u"Apuração no Período|Créditos|3,00|Débitos|2,50|Saldo no Período|0,50|Saldo Anterior|0,00|Saldo Atual|0,50"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // Each amount under its column: earned ones under "Crédito", the
    // blocked and paid ones under "Débito".
    ASSERT_FALSE(dialogos.visualizado.pages.isEmpty());
    const report::DisplayPage &pagina = dialogos.visualizado.pages.first();
    // Finds the amount on the entry's line by its equal top edge, then names the heading whose
    // right edge it shares. The comma tells an amount from the date. A text that is not found, or
    // an amount under neither heading, gives "?"; a line with no amount gives "nenhuma".
    const auto coluna = [&pagina](const QString &historico) {
        const report::DisplayItem *h = pagina.findText(historico);
        const report::DisplayItem *credito = pagina.findText(u"Crédito"_s), *debito = pagina.findText(u"Débito"_s);
        if (!h || !credito || !debito)
            return u"?"_s;
        for (const report::DisplayItem &i : pagina.items)
            if (&i != h && qAbs(i.rect.top() - h->rect.top()) < 0.1 && i.text().contains(u","_s))
                return qAbs(i.rect.right() - credito->rect.right()) < 0.5 ? u"Crédito"_s
                       : qAbs(i.rect.right() - debito->rect.right()) < 0.5 ? u"Débito"_s
                                                                            : u"?"_s;
        return u"nenhuma"_s;
    };
    EXPECT_EQ(coluna(u"VENDAS DO DIA"_s), u"Crédito"_s);
    EXPECT_EQ(coluna(u"SALDO BLOQUEADO"_s), u"Débito"_s);
    EXPECT_EQ(coluna(u"ADIANTAMENTO"_s), u"Débito"_s);

    // The payment row can be deleted; an earned one cannot.
    int pago = -1;
    // The payment is found by its mark in column 3 rather than by a fixed position; -1 remains if
    // no row has it.
    for (int r = 0; r < f.grade->rowCount(); ++r)
        if (f.grade->item(r, 3)->text() == u"P"_s)
            pago = r;
    ASSERT_GE(pago, 0);
    f.grade->setCurrentCell(0, 0);
    EXPECT_FALSE(f.BitBtn4->isEnabled());
    f.grade->setCurrentCell(pago, 0);
    EXPECT_TRUE(f.BitBtn4->isEnabled());
    EXPECT_FALSE(f.BitBtn3->isEnabled());
    // Deleting asks for confirmation, so the reply has to be waiting before the click.
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(f.grade->rowCount(), 3);
}

// The screen in the theme's background, both of its grids with the
// program's title style, the password shown as "#".
TEST_P(ComissoesScreenTest, ATelaTemOFundoDoTemaEOEstiloDasGrades)
{
    // An unusual colour, set before the form is built, so that a match is unlikely to come from a
    // default palette.
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    sales::TF_ComissaoVen &f = abrir();
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(12, 34, 56));
    for (const QTableWidget *g : {f.grade, f.gradeConsolidado})
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
            << g->objectName().toStdString();
    EXPECT_EQ(f.senha->echoMode(), QLineEdit::Password);
    // The widget is passed along because a style may answer this hint differently for each widget.
    EXPECT_EQ(f.senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, f.senha), int(u'#'))
        << "the password shown as \"#\"";
}

// The payment type and form boxes of "Consolidado" are filled each time
// they are entered, from the sales issued in the period then typed, and
// keep the choice made.
TEST_P(ComissoesScreenTest, OsTiposDoConsolidadoSaoOsDoPeriodoAoEntrarNaCaixa)
{
    contexto.visiveis.insert(u"Vendedores1"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (71, 'DINHEIRO'), (72, 'CHEQUE')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (81, 'A VISTA'), (82, '30 DIAS')"_s);
    db().command(u"UPDATE T_VENDAS SET CDTPG_V = 71, CDFPG_V = 81 WHERE NRVEN_V = 101"_s);
    // Issued in February, outside the period the screen opens with, and without an effective date:
    // only the issue date can bring types 72 and 82 into the lists.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, EMISVEN_V, CDTPG_V, CDFPG_V) "
                 "VALUES (104, 1, 5, 3, 'E', ?, 72, 82)"_s,
                 {QDateTime(QDate(2024, 2, 10), QTime(10, 0))});
    sales::TF_ComissaoVen &f = abrir();
    const auto itens = [](const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    f.paginas->setCurrentIndex(1);
    EXPECT_EQ(itens(f.cbtpg), (QStringList{u" "_s, u"071-DINHEIRO"_s}));
    EXPECT_EQ(itens(f.cbfpg), (QStringList{u" "_s, u"081-A VISTA"_s}));
    f.cbtpg->setCurrentIndex(1);
    // Moving the start back to 1 February takes in sale 104, and the focus given next refills the
    // box.
    test::Redigitar(f.ini, u"01022024"_s);
    f.cbtpg->setFocus();
    EXPECT_EQ(itens(f.cbtpg), (QStringList{u" "_s, u"071-DINHEIRO"_s, u"072-CHEQUE"_s}));
    EXPECT_EQ(f.cbtpg->currentText(), u"071-DINHEIRO"_s) << "the choice made is kept";
    f.cbfpg->setFocus();
    EXPECT_EQ(itens(f.cbfpg), (QStringList{u" "_s, u"081-A VISTA"_s, u"082-30 DIAS"_s}));
    // A date not finished yet: entering the box asks nothing and keeps what it lists.
    test::Redigitar(f.ini, u"3102"_s);
    f.BitBtn6->setFocus();
    f.cbtpg->setFocus();
    // Both types are still listed, as the last complete period left them.
    EXPECT_EQ(itens(f.cbtpg), (QStringList{u" "_s, u"071-DINHEIRO"_s, u"072-CHEQUE"_s}));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// "Detalhes" on the day's earned entry lists the sales behind it (by the
// sale's salesperson: kind "C", no "Bloqueado" column), "Excel" exports the
// rows and Esc closes it; on any other entry it tells where to look.
TEST_P(ComissoesScreenTest, DetalhesDoDiaListaAsVendasExportaEFechaComEsc)
{
    contexto.visiveis.insert(u"Vendedores1"_s);
    sales::TF_ComissaoVen &f = abrir();
    QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
    ASSERT_EQ(f.grade->rowCount(), 3);
    test::ModalGuard modais;
    QStringList vistos;
    // Registered before the click, because the dialog is modal and the click does not return until
    // it closes; the checks run while it is open.
    modais.expect([&](QWidget *w) {
        vistos << w->windowTitle();
        auto *g = w->findChild<QTableWidget *>(u"grade"_s);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 1) << "the 4th's sale only";
        EXPECT_EQ(g->item(0, 1)->text(), u"101"_s);
        EXPECT_EQ(g->item(0, 5)->text(), u"2,00"_s);
        EXPECT_TRUE(g->isColumnHidden(6)) << "no \"Bloqueado\" for the earned entry";
        auto *excel = w->findChild<QPushButton *>(u"btExcel"_s);
        ASSERT_NE(excel, nullptr);
        QTest::mouseClick(excel, Qt::LeftButton);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Escape);
        // The state is noted before closing by hand, so a dialog that ignored Esc shows up as
        // "aberto" in the comparison below instead of holding the test up.
        vistos << (w->isVisible() ? u"aberto"_s : u"fechado"_s);
        if (w->isVisible())
            w->close();
    });
    f.grade->setCurrentCell(0, 0);
    ASSERT_EQ(f.grade->item(0, 1)->text(), u"VENDAS DO DIA"_s);
    ASSERT_TRUE(f.BitBtn3->isEnabled());
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(vistos, (QStringList{u"Detalhes da Comissão Diária"_s, u"fechado"_s}));
    // The hidden column 6 is not exported, so "Condição Pagto" comes right after "Comissão".
    ASSERT_EQ(dialogos.exportado.size(), 2) << "the captions and the one sale";
    EXPECT_EQ(dialogos.exportado.at(0),
              (QStringList{u"Emissão"_s, u"Pedido"_s, u"Produtos"_s, u"Desconto"_s, u"Total"_s, u"Comissão"_s,
                           u"Condição Pagto"_s, u"Tipo"_s}));
    EXPECT_EQ(dialogos.exportado.at(1).value(1), u"101"_s);

    f.grade->setCurrentCell(1, 0);
    ASSERT_EQ(f.grade->item(1, 1)->text(), u"SALDO BLOQUEADO"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Para detalhes de locações do dia, consulte em \"Cadastros / Propriedades / "
                                     "Consulta\", e filtre por Data de Pagamento "_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Without the access entry the salesperson's password is needed. Left empty, it brings the message
// and no rows; typed as the text whose hash SetUp stored, it brings the same three rows as full
// access.
TEST_P(ComissoesScreenTest, AcessoRestritoPedeASenhaDoVendedor)
{
    sales::TF_ComissaoVen &f = abrir();
    EXPECT_FALSE(f.BitBtn1->isEnabled());
    EXPECT_FALSE(f.BitBtn4->isEnabled());
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn5, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Senha Inválida!"_s);
    EXPECT_EQ(f.grade->rowCount(), 0);
    QTest::keyClicks(f.senha, u"Ven#77"_s);
    QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
    EXPECT_EQ(f.grade->rowCount(), 3);
    EXPECT_FALSE(f.BitBtn4->isEnabled()) << "restricted: the buttons keep their state";
}

} // namespace

VX_DB_TEST_SUITE(ComissoesScreenTest);
