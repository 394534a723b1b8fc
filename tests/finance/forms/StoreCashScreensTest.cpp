/*
 * Drives the store-cash screens of the finance module as a user would, by keys, clicks and focus,
 * and checks the grids, printed pages, exports, messages and stored rows that result. Two fixtures
 * seed the database before each test: one with a day's registers, the other with a sale paid in
 * two registers. Messages are answered through caixas and previews, exports and lookups are
 * recorded by dialogos, so an answer has to be queued before the action that asks for it. Tests
 * that compare recorded texts clear caixas first, because it keeps what earlier actions left
 * there.
 */
#include "tests/finance/ScreenFixture.h"
#include "tests/finance/StoreCashFixture.h"

#include "core/util/VendrixHome.h"
#include "finance/forms/Tf_CadTpgto.h"
#include "finance/forms/Tf_ConsFatCaixa.h"
#include "finance/forms/Tf_ConsFatPgto.h"
#include "finance/forms/Tf_ConsResMapaVendas.h"
#include "finance/forms/TF_MntLanCaixa.h"
#include "finance/forms/TF_ConsCaixa.h"
#include "finance/forms/TF_ConsRecCaixa.h"
#include "finance/forms/TF_RelConsVendPagto.h"
#include "finance/forms/TFrmOpcRelCond_TipoPgto.h"
#include "finance/payables/ResumoDoCaixaEmTexto.h"

#include "tests/support/DigitacaoNaGrade.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The printed line that starts so, trimmed; empty when none does.
std::string LinhaImpressa(const QStringList &impresso, const QString &comeco)
{
    // The prefix is tested on the text as printed, so a line with leading blanks does not match.
    // Trimming the result lets a label printed with no value compare equal to the bare label, as
    // "Caixa:" does below. If two lines share the prefix, the first in page order is returned.
    for (const QString &t : impresso)
        if (t.startsWith(comeco))
            return t.trimmed().toStdString();
    return {};
}

// Fixture for the query and report screens. Each test starts from the registers and payments that
// CaixaDoDia writes and adds its own rows before it opens a screen.
class StoreCashScreensTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        FinanceScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so control
        // still arrives here. Without this check the seeding would run even though the base had
        // given up on the test.
        if (IsSkipped() || HasFatalFailure())
            return;
        CaixaDoDia(db());
    }
};

// Takes one form through its states in a fixed order: nothing listed, listed, text receipt, full
// report, report with valued types only, report with the extra right, and saved file. Later steps
// use the list and the selected row left by earlier ones, so a step moved or removed changes what
// the following ones see.
TEST_P(StoreCashScreensTest, TheMapSummaryListsTheDaysRegistersAndPrintsTheChosenOne)
{
    finance::forms::Tf_ConsResMapaVendas f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.cbemp->currentText(), u"001 - CENTRO"_s);
    EXPECT_EQ(f.ini->text(), u"25/03/2024"_s);
    caixas.clear();
    f.BitBtn1->click();
    EXPECT_TRUE(caixas.opened().isEmpty()) << "nothing to print before a list";

    f.Button1->click();
    // A fatal check, because the lines below dereference cells of both rows and item() gives a
    // null pointer for a row that does not exist. Register 13 comes first and 12 second, an order
    // the rest of the test relies on.
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"13"_s);
    // "Excel": every column of the list but the other entries, the hidden
    // ones under their field names.
    f.BitBtn3->click();
    // One title row plus one row for each of the two registers, so index 2 of the export is
    // register 12, the second row of the grid.
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado[0],
              (QStringList{u"Nº Caixa"_s, u"Usuário"_s, u"codemp"_s, u"Data"_s, u"(+)Abertura"_s, u"salfcx1"_s,
                           u"salfcx2"_s, u"(-)Saídas"_s, u"datfec"_s, u"Carta Créd"_s, u"(+) Vendas"_s,
                           u"Saldo Dia"_s}));
    // The balance can be checked by hand: 100,00 opening + 225,00 sales + 20,00 other entries -
    // 30,00 out = 315,00. The 20,00 does not appear in this row because that column is not
    // exported; it shows on the printed page further down. The empty field is datfec, as register
    // 12 is still open here.
    EXPECT_EQ(dialogos.exportado[2].join(u'|'),
              u"12|ANA|1|25/03/2024|100,00|225,00|0,00|30,00||5,00|225,00|315,00"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red)) << "still open";
    // Column numbers differ between grid and export: sales and the day's balance are 7 and 8 here
    // but 10 and 11 in the exported row, which carries extra fields.
    EXPECT_EQ(f.DBGrid1->item(1, 7)->text(), u"225,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 8)->text(), u"315,00"_s);

    // Printing works on the current row, so this picks register 12. The selection is kept for all
    // the printouts that follow in this test.
    f.DBGrid1->setCurrentCell(1, 0);
    f.chkRes->setChecked(true);
    f.BitBtn1->click();
    EXPECT_EQ(dialogos.titulos.value(0), u"Imprimir o resumo de Caixa"_s);
    // The expected lines come from ResumoDoCaixaEmTexto itself, so this checks which register,
    // company and moment the screen asks for. A change to the wording of the receipt would not be
    // noticed here.
    EXPECT_EQ(dialogos.linhas, finance::ResumoDoCaixaEmTexto(db(), 12, 1, m_relogio.now()));
    EXPECT_TRUE(caixas.opened().isEmpty()) << "the receipt instead of the report";

    f.chkRes->setChecked(false);
    f.BitBtn1->click();
    // Holds a single path because nothing was opened by the empty click or by the receipt before
    // it. An exact comparison therefore also shows that one click opens one document.
    ASSERT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    QString texto = TextoDoPdf(caixas.opened().first());
    EXPECT_TRUE(texto.contains(u"Caixa Nº 12 de: 25/03/2024 - ANA"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"CAIXA DINHEIRO 195,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"(=) SALDO DO DIA 315,00"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Saldo Anterior"_s)) << "without the right to the accumulated figures";
    EXPECT_TRUE(texto.contains(u"PIX"_s)) << "every active type, its day at 0,00 too";
    // Read whole: header, a group per account with its types and sums
    // (the type without an account first, on either engine), the totals
    // and the register's balances, the footer.
    for (const QString &t :
         {u"001 - CENTRO Página# 1 Resumo Mapa de Vendas Caixa Nº 12 de: 25/03/2024 - ANA Valor do Dia "
          "6 PIX 0,00 0,00 CAIXA 1 DINHEIRO 65,00 65,00 CHEQUES 4 CHEQUE 120,00 120,00 (+) TOTAL GERAL"_s,
          u" (+) TOTAL GERAL 185,00 (+) SALDO DE ABERTURA 100,00 (+) OUTRAS ENTRADAS 20,00 (-) SAÍDAS 30,00 "
          "(=) SALDO DO DIA 315,00 Créditos gerados / Devoluções 5,00 CAIXA DINHEIRO 195,00 Sistema Vendrix"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // "Somente com valor": only the types with a day's amount.
    f.cbMostrarComValor->setChecked(true);
    // From here on caixas is not cleared between printouts, so the document of the latest click is
    // the last one opened, not the first.
    f.BitBtn1->click();
    texto = TextoDoPdf(caixas.opened().last());
    EXPECT_FALSE(texto.contains(u"PIX"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"DINHEIRO"_s)) << texto.toStdString();
    // Unticked again so that the next printout differs from the first one by the right alone; PIX,
    // a type at 0,00, has to be back on the page for the text expected below.
    f.cbMostrarComValor->setChecked(false);

    // The right is granted while the form is already open and takes effect on the next click, so
    // the screen has to look it up when it prints and not when it is built.
    contexto.habilitados.insert(u"VerSaldoAcumuladodoCaixaRecebimento1"_s);
    f.BitBtn1->click();
    texto = TextoDoPdf(caixas.opened().last());
    // In the text expected next, the day's total is 65,00 + 120,00 = 185,00 and the accumulated
    // one is 164,00 + 120,00 = 284,00. Cash is the type whose accumulated figure, 164,00, differs
    // from its day's 65,00, so a mix-up of the two columns would show there.
    EXPECT_TRUE(texto.contains(u"Saldo Anterior"_s)) << texto.toStdString();
    // With the right: the earlier days and the month beside each day.
    for (const QString &t : {u"Valor do Dia Saldo Anterior Total Acumulado 6 PIX 0,00 0,00 0,00 0,00 0,00 0,00 "
                             "CAIXA 1 DINHEIRO 65,00 0,00 164,00 65,00 0,00 164,00 CHEQUES 4 CHEQUE 120,00 0,00 "
                             "120,00 120,00 0,00 120,00 (+) TOTAL GERAL 185,00 0,00 284,00 (+) SALDO DE ABERTURA"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();

    // Both the file name and the answer to the message are queued first, since click() returns
    // only after the handler has run and there is no chance to answer in between.
    caixas.chooseFile(home.path() + u"/resumo.pdf"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn4->click();
    EXPECT_TRUE(TextoDoPdf(home.path() + u"/resumo.pdf"_s).contains(u"CAIXA DINHEIRO 195,00"_s));
}

// Only a register still open is drawn in red, every cell of its row; a
// closed one keeps the list's colour and exports its closing date.
TEST_P(StoreCashScreensTest, TheMapSummaryDrawsOnlyTheOpenRegistersInRed)
{
    // Closes register 12 before the form reads its list; the seeded day leaves both registers
    // open. One open and one closed row are needed to tell a rule for the row from a colour given
    // to the whole grid.
    db().command(u"UPDATE T_CXABE SET DATFEC = '2024-03-25 19:30:00' WHERE CODABE = 12"_s);
    finance::forms::Tf_ConsResMapaVendas f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Button1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    // Fixes which row is which before colours are compared, so that a change in the list's order
    // fails here and not as a puzzling colour mismatch.
    ASSERT_EQ(f.DBGrid1->item(0, 0)->text(), u"13"_s);
    ASSERT_EQ(f.DBGrid1->item(1, 0)->text(), u"12"_s);
    for (int c = 0; c < f.DBGrid1->columnCount(); ++c) {
        EXPECT_EQ(f.DBGrid1->item(0, c)->foreground().color(), QColor(Qt::red)) << "open, column " << c;
        EXPECT_NE(f.DBGrid1->item(1, c)->foreground().color(), QColor(Qt::red)) << "closed, column " << c;
    }
    f.BitBtn3->click();
    ASSERT_EQ(dialogos.exportado.size(), 3);
    // Index 8 is the datfec field. The register was closed at 19:30:00, and only the day is
    // exported.
    EXPECT_EQ(dialogos.exportado[2].value(8), u"25/03/2024"_s);
    EXPECT_EQ(dialogos.exportado[1].value(8), QString());
}

// A company chosen after the list was read names no figure of the list:
// the printout stays the listed register's, header and amounts alike.
TEST_P(StoreCashScreensTest, TheMapSummaryPrintsTheListedRowsCompanyEvenAfterAnotherIsChosen)
{
    finance::forms::Tf_ConsResMapaVendas f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Button1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.DBGrid1->setCurrentCell(1, 0);
    const int norte = f.cbemp->findText(u"002 - NORTE"_s);
    // Guards the next line: with -1 the combo box would be left with no company at all, and the
    // test would no longer be about another company being chosen.
    ASSERT_GE(norte, 0);
    f.cbemp->setCurrentIndex(norte);
    caixas.clear();
    // Printed without listing again, which is the point: the grid still holds the rows of 001
    // while the box says 002.
    f.BitBtn1->click();
    ASSERT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    const QString texto = TextoDoPdf(caixas.opened().first());
    EXPECT_TRUE(texto.contains(u"001 - CENTRO Página# 1 Resumo Mapa de Vendas Caixa Nº 12 de: 25/03/2024 - ANA"_s))
        << texto.toStdString();
    // Searched for over the whole page and not just in the header, since a total or a footer could
    // also pick up the newly chosen company.
    EXPECT_FALSE(texto.contains(u"NORTE"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"CAIXA DINHEIRO 195,00"_s)) << texto.toStdString();
}

// A register without any amount still prints its page when only the types
// with a value are asked for; a list read empty prints nothing. The user,
// the number and the empty period mask each narrow the list by the keys.
TEST_P(StoreCashScreensTest, TheMapSummaryPrintsARegisterWithoutAmountsAndNothingForAnEmptyList)
{
    // Taken at the last second of the 24th, so it belongs to that day only if the time is handled
    // along with the date. Its opening amount of 8 is its one figure, which is why 8,00 appears as
    // opening and as cash balance on the page.
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALSAI, SALCRECLI) VALUES "
                 "(1, 14, 'CAIO', '2024-03-24 23:59:59', 8, 0, 0)"_s);
    // A nickname made of blanks, not an empty one, so the fallback to the company's name has to
    // trim before it decides.
    db().command(u"UPDATE T_EMP SET APELIDO = '  ' WHERE CDEMP = 2"_s);
    // A two-digit code shows the padding to three digits: 12 is listed as "012". It also comes
    // after 2 in the list, as it does in numeric order.
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (12, 'LOJA SUL LTDA', 'SUL')"_s);
    finance::forms::Tf_ConsResMapaVendas f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Keyboard focus needs an active window; the fields below are filled by typing, so the form is
    // activated first.
    QApplication::setActiveWindow(&f);
    QStringList empresas;
    for (int i = 0; i < f.cbemp->count(); ++i)
        empresas << f.cbemp->itemText(i);
    EXPECT_EQ(empresas, (QStringList{u"001 - CENTRO"_s, u"002 - LOJA NORTE LTDA"_s, u"012 - SUL"_s}))
        << "the nickname, or the name when it is blank";
    EXPECT_EQ(f.cbemp->currentIndex(), 0);
    QStringList usuarios;
    for (int i = 0; i < f.cbusu->count(); ++i)
        usuarios << f.cbusu->itemText(i);
    EXPECT_EQ(usuarios, (QStringList{QString(), u"ANA"_s, u"BETO"_s, u"CAIO"_s}));
    f.ini->setFocus();
    // The field already holds a date. Selecting it makes the typed digits replace it; only the
    // digits are typed, as the separators belong to the field's mask.
    f.ini->selectAll();
    QTest::keyClicks(f.ini, u"24032024"_s);
    // Index 3 is CAIO in the list checked above, where index 0 is the blank entry.
    f.cbusu->setCurrentIndex(3);
    f.Button1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"14"_s);
    f.cbMostrarComValor->setChecked(true);
    caixas.clear();
    f.BitBtn1->click();
    ASSERT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    const QString texto = TextoDoPdf(caixas.opened().first());
    for (const QString &t : {u"001 - CENTRO Página# 1 Resumo Mapa de Vendas Caixa Nº 14 de: 24/03/2024 - CAIO Valor do Dia"_s,
                             u"(+) TOTAL GERAL 0,00 (+) SALDO DE ABERTURA 8,00"_s, u"CAIXA DINHEIRO 8,00"_s,
                             u"Sistema Vendrix"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // Looks for the line of the type, which would end in 0,00. The closing line "CAIXA DINHEIRO
    // 8,00" stays on the page and does not match this text.
    EXPECT_FALSE(texto.contains(u"DINHEIRO 0,00"_s)) << texto.toStdString();

    // The blank entry drops the user filter, so the register number is what singles out number 12,
    // a register of another user.
    f.cbusu->setCurrentIndex(0);
    f.nrcx->setFocus();
    QTest::keyClicks(f.nrcx, u"12"_s);
    f.Button1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"ANA"_s);
    // Cleared before typing, otherwise the digits would join the old ones into 1299 and the list
    // would be empty for another reason.
    f.nrcx->clear();
    QTest::keyClicks(f.nrcx, u"99"_s);
    f.Button1->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    caixas.clear();
    f.BitBtn1->click();
    EXPECT_TRUE(caixas.opened().isEmpty()) << "an empty list prints nothing";
    // Nothing is said either: the click on an empty list is silent, unlike the cash query, which
    // answers with a message.
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// Follows the register picked in the box through the printed map and the export, then checks that
// the payment types are reread when their list drops down. The form starts on register 13, so the
// switch to 12 has to happen before the lists and the page are compared.
TEST_P(StoreCashScreensTest, TheSalesMapOfTheChosenRegisterPrintsItsTotalsAndExportsItsRows)
{
    MapaDoCaixa(db(), titulo(901, 2, "15", QDate(2024, 3, 20)));
    // Nickname and name are given different texts so the page shows which of them heads it; the
    // longer one must not be printed.
    contexto.empresa.SetAPELIDO(u"CENTRO"_s);
    contexto.empresa.SetDEEMP(u"LOJA CENTRO COMERCIO LTDA"_s);
    finance::forms::Tf_ConsFatCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_EQ(f.cbcaixa->count(), 2);
    EXPECT_EQ(f.cbcaixa->currentText(), u"00013 - BETO - 25/03/2024"_s) << "the newest";
    EXPECT_TRUE(f.CheckBox1->isChecked());
    // Index 1 is register 12, ANA's. The two lists checked next and the printed page are those of
    // this register.
    f.cbcaixa->setCurrentIndex(1);
    QStringList vendedores;
    for (int i = 0; i < f.cbven->count(); ++i)
        vendedores << f.cbven->itemText(i);
    EXPECT_EQ(vendedores, (QStringList{QString(), u"003 - BETO"_s}));
    QStringList tipos;
    for (int i = 0; i < f.cbfpg->count(); ++i)
        tipos << f.cbfpg->itemText(i);
    EXPECT_EQ(tipos, (QStringList{QString(), u"001 - DINHEIRO"_s, u"004 - CHEQUE"_s, u"006 - PIX"_s}));

    f.BitBtn1->click();
    ASSERT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    const QString texto = TextoDoPdf(caixas.opened().first());
    EXPECT_TRUE(texto.contains(u"Nº Caixa: 00012 - ANA - 25/03/2024"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"001 - CENTRO Página# 1 CAIXA - MAPA DE VENDAS"_s)) << "the company as the status bar shows it\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"LOJA CENTRO COMERCIO"_s));
    EXPECT_TRUE(texto.contains(u"Vendas NF 120,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Comanda 48,00"_s)) << texto.toStdString();
    // The total is the sum of the kinds printed on the page: 120,00 NF + 50,00 CUP + 70,00 rental
    // + 48,00 order tabs + 0,00 quotes = 288,00. The 48,00 is made of the 15,00 of title 901/2 and
    // the 33,00 of document 600, which is seen in the export below.
    EXPECT_TRUE(texto.contains(u"Total -->"_s) && texto.contains(u"288,00"_s)) << texto.toStdString();
    // The rest of the page, read whole: the register's user, the titles,
    // each kind of line and every total.
    for (const QString &t : {u"Usuário: ANA"_s,
                             u"Docto Emissão Data Cx Nome Cliente Tipo Pagamento Valor TP CF / NOTA ST"_s,
                             u"0 02/01/2024 25/03/2024 MARIA SOUZA DINHEIRO 15,00 COM 901/2 A"_s,
                             u"500 01/03/2024 25/03/2024 JOAO LIMA DINHEIRO 70,00 LOC A"_s,
                             u"7002 24/03/2024 25/03/2024 MARIA SOUZA CHEQUE ENTRADA 120,00 NF 4455 E"_s,
                             u"7001 24/03/2024 25/03/2024 MARIA SOUZA DINHEIRO A VISTA 50,00 CUP 000123 E"_s,
                             u"CUP 50,00"_s, u"Orçamento 0,00"_s, u"Locação 70,00"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u" 7003 "_s)) << "the cancelled sale is not shown at first";

    // Index 2 is the cheque type in the list checked above. The export is clicked without printing
    // again, so it has to apply the filter as it stands at that moment.
    f.cbfpg->setCurrentIndex(2);
    f.BitBtn3->click();
    // The title row and the two cheque lines, 600 and 7002; the cash lines of the same register
    // are filtered out.
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado[0].first(), u"Pedido"_s);
    EXPECT_EQ(dialogos.exportado[1].join(u'|'), u"600|25/03/2024|25/03/2024|JOAO LIMA|CHEQUE||12|A|COM|33,00"_s);
    EXPECT_EQ(dialogos.exportado[2].first(), u"7002"_s);

    // A payment taken meanwhile: the list is read again when it drops down, the choice kept.
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (9, 'VALE', 'S')"_s);
    // The new type is used by a payment of the chosen register, with an amount of 0, so the amount
    // plays no part in whether the type is listed.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR) VALUES (1, 7002, 1, 9, 12, 0)"_s);
    f.cbfpg->setCurrentIndex(2);
    // F4 is the key by which a combo box opens its list, so this goes the way a user does. The
    // popup is closed right after, as an open popup would keep the input to itself.
    QTest::keyClick(f.cbfpg, Qt::Key_F4);
    f.cbfpg->hidePopup();
    // Position 4 follows the blank entry and types 1, 4 and 6. The refill must not move the
    // selection, which the next line checks by text and not by index.
    EXPECT_EQ(f.cbfpg->itemText(4), u"009 - VALE"_s);
    EXPECT_EQ(f.cbfpg->currentText(), u"004 - CHEQUE"_s);
}

// Fixture for the screen that corrects the payments of a document. VendaPagaEmDoisCaixas leaves
// sale 8001 with a total of 100,00, paid as 60,00 at register 21 and 40,00 at register 22; the
// amounts expected in the tests below are worked out from these.
class StoreCashMaintenanceScreenTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VendaPagaEmDoisCaixas(db());
    }
    // The screen shown and sale 8001 typed and loaded by Enter, with its two payments.
    [[nodiscard]] static bool abrirAVenda(finance::forms::TF_MntLanCaixa &f)
    {
        // Gives back a bool because the fatal checks of the test library can be used only in
        // functions that return void. Callers wrap it in ASSERT_TRUE, so a sale that did not load
        // stops the test before its rows are touched.
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            return false;
        f.nrped->setFocus();
        QTest::keyClicks(f.nrped, u"8001"_s);
        QTest::keyClick(f.nrped, Qt::Key_Return);
        return f.DBGrid1->rowCount() == 2;
    }
    // The kind chosen, a number typed over the one there and Enter pressed,
    // a message it brings answered with "OK".
    void digitarONumero(finance::forms::TF_MntLanCaixa &f, int tipo, const QString &numero)
    {
        // The kind is chosen before the number, since changing it empties what was loaded. The
        // recorder is cleared after typing and the answer is queued before Enter, so what is
        // recorded belongs to Enter and the message finds its answer ready.
        f.cbtipo->setCurrentIndex(tipo);
        f.nrped->setFocus();
        f.nrped->selectAll();
        QTest::keyClicks(f.nrped, numero);
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::keyClick(f.nrped, Qt::Key_Return);
    }
    // What the grid's editor commits into a cell.
    static void editar(QTableWidget *g, int linha, int coluna, const QString &texto)
    {
        // Sets the cell's text directly, which reaches the handler of a changed cell without
        // passing through the editor's limits on keys. Use it for a plain value and
        // DigitarNaCelula where the typing itself is under test. The cell has to exist, as item()
        // is dereferenced.
        g->setCurrentCell(linha, coluna);
        g->item(linha, coluna)->setText(texto);
    }
};

// Shows that edits and deletions live in the list until they are confirmed, and where the
// tolerance lies: 11 cents short is refused, 5 cents short goes on to the question. Confirming
// then swaps the stored payments for the listed ones and moves the registers' balances with them.
TEST_P(StoreCashMaintenanceScreenTest, TypedPaymentsReplaceTheStoredOnesAndADeletedRowLeavesWithThem)
{
    finance::forms::TF_MntLanCaixa f(contexto);
    ASSERT_TRUE(abrirAVenda(f));
    EXPECT_EQ(f.cli->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f.DBEdit1->text(), u"100,00"_s);
    // This label shows the sale's total minus the sum of the listed values: 100,00 - (60,00 +
    // 40,00) = 0,00. It is positive while the list falls short and negative when it exceeds the
    // sale.
    EXPECT_EQ(f.lbTotal->text(), u"0,00"_s);

    // The second row leaves the list only; the first short by 11 cents is refused.
    f.DBGrid1->setCurrentCell(1, 1);
    caixas.answer(u"Sim"_s);
    // Ctrl+Delete asks before it removes the row, so the answer "Sim" had to be queued on the line
    // before.
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = 8001"_s), QStringList{u"2"_s}) << "nothing stored yet";
    editar(f.DBGrid1, 0, 1, u"99,89"_s);
    EXPECT_EQ(f.lbTotal->text(), u"0,11"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    // The refusal is the single message: the question about going on is not reached when the
    // amounts do not match.
    EXPECT_EQ(caixas.texts(), QStringList{u"Valores incompatíveis, impossível concluir operação!"_s});

    // Typed with "." as the decimal comma: 99,95, not 9.995,00.
    DigitarNaCelula(f.DBGrid1, 0, 1, u"99.95"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"99,95"_s);
    EXPECT_EQ(f.lbTotal->text(), u"0,05"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja continuar com a alteração"_s});
    // One row is left for the sale: the payment at register 22, removed from the list, went with
    // the confirmation, and the one at 21 has its new value.
    EXPECT_EQ(rows(u"SELECT NRCX, VALOR, CDUSU FROM T_PGCAIXA WHERE NRVEN = 8001"_s), QStringList{u"21|99.95|ANA"_s});
    // Register 21 gives up the old 60 and takes 99.95; register 22 gives up its 40 and gets
    // nothing back, so it ends at 0.
    EXPECT_EQ(money(u"SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 21"_s), reais("99.95"));
    EXPECT_EQ(money(u"SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 22"_s), reais("0"));
    EXPECT_EQ(f.DBGrid1->rowCount(), 1) << "loaded again";
}

// A row added by Insert starts in the register of the last payment; the
// payment type is picked by typing its name, value and instalments typed,
// and a register typed in "NrCaixa" completes the row with that register's
// company and opening date; the labels follow the current row.
TEST_P(StoreCashMaintenanceScreenTest, ARowAddedInTheGridIsCompletedFromTheRegisterTypedIntoIt)
{
    // Register 23 belongs to company 2 and was opened on another day, so company, date and hour
    // copied from it can be told apart from those of registers 21 and 22.
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALFCX1, SALFCX2, SALSAI) VALUES "
                 "(2, 23, 'CAIO', '2024-03-20 07:00:00', 0, 0, 0, 0)"_s);
    finance::forms::TF_MntLanCaixa f(contexto);
    ASSERT_TRUE(abrirAVenda(f));
    EXPECT_EQ(f.lbCaixa->text(), u"22"_s) << "the last payment is the current row";
    EXPECT_EQ(f.lbData->text(), u"25/03/2024"_s);

    DigitarNaCelula(f.DBGrid1, 1, 1, u"10"_s);
    // 100,00 - (60,00 + 10,00) leaves 30,00 for the row that is about to be added.
    EXPECT_EQ(f.lbTotal->text(), u"30,00"_s);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    ASSERT_EQ(f.Lista().size(), 3);
    // The new row repeats the register of the row above it, 22. Its registro is 0, and it counts
    // in the list at once, before any field is filled.
    EXPECT_EQ(f.Lista()[2].nrcx, 22);
    EXPECT_EQ(f.Lista()[2].registro, 0);
    EXPECT_EQ(f.DBGrid1->item(2, 4)->text(), u"25/03/2024"_s);

    auto *pagamento = qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(2, 0));
    ASSERT_NE(pagamento, nullptr);
    pagamento->setFocus();
    // Typing the beginning of the name is enough for the combo box to settle on the matching
    // entry, which the next line reads back in full.
    QTest::keyClicks(pagamento, u"VISA"_s);
    EXPECT_EQ(pagamento->currentText(), u"VISA CREDITO"_s);
    DigitarNaCelula(f.DBGrid1, 2, 1, u"30"_s);
    DigitarNaCelula(f.DBGrid1, 2, 2, u"3"_s);
    // The register is typed last because it rewrites other fields of the row: the date shown
    // changes from 25/03/2024, that of register 22, to 20/03/2024, the opening day of register 23.
    DigitarNaCelula(f.DBGrid1, 2, 3, u"23"_s);
    EXPECT_EQ(f.lbTotal->text(), u"0,00"_s);
    EXPECT_EQ(f.lbCaixa->text(), u"23"_s);
    EXPECT_EQ(f.lbData->text(), u"20/03/2024"_s);
    EXPECT_EQ(f.DBGrid1->item(2, 4)->text(), u"20/03/2024"_s);
    // Taken as a copy, so its fields can be compared as one state of the row. The date carries the
    // opening hour 07:00 too, though the grid shows just the day.
    const finance::PagamentoDoCaixa novo = f.Lista()[2];
    EXPECT_EQ(novo.cdtpg, 7);
    EXPECT_EQ(novo.cdemp, 2);
    EXPECT_EQ(novo.parcelas, 3);
    EXPECT_EQ(novo.data, QDateTime(QDate(2024, 3, 20), QTime(7, 0)));
    f.DBGrid1->setCurrentCell(0, 1);
    EXPECT_EQ(f.lbCaixa->text(), u"21"_s);
    EXPECT_EQ(f.lbData->text(), u"25/03/2024"_s);

    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja continuar com a alteração"_s});
    // The three rows are stored under ANA, although register 22 is BETO's and 23 is CAIO's: the
    // user of the register shown in the list is not the one written with the payment.
    EXPECT_EQ(rows(u"SELECT NRCX, CDEMP, CDTPG, VALOR, PARCELAS, CDUSU FROM T_PGCAIXA WHERE NRVEN = 8001 "
                   "ORDER BY NRCX"_s),
              (QStringList{u"21|1|1|60.00|0|ANA"_s, u"22|1|1|10.00|0|ANA"_s, u"23|2|7|30.00|3|ANA"_s}));
    // The card payment of 30,00 in 3 instalments becomes three open titles of 10,00. They belong
    // to company 2, that of the register typed into the row, not to the company of registers 21
    // and 22.
    EXPECT_EQ(rows(u"SELECT CODEMP, VALTIT FROM T_REC WHERE NRVEN = 8001 AND STATIT = 'A' ORDER BY NRTIT, SEQTIT"_s),
              (QStringList{u"2|10.00"_s, u"2|10.00"_s, u"2|10.00"_s}));
    // A coupon sale: the old 60 and 40 leave the coupons' balance, 60, 10 and 30 enter it.
    EXPECT_EQ(money(u"SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 21"_s), reais("60"));
    EXPECT_EQ(money(u"SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 22"_s), reais("10"));
    EXPECT_EQ(money(u"SELECT SALFCX1 FROM T_CXABE WHERE CODABE = 23 AND CODEMP = 2"_s), reais("30"));
}

// Each number column of the grid holds what it shows: "Parc" and "NrCaixa"
// take digits only, and a "Valor " that is no amount is told and undone.
TEST_P(StoreCashMaintenanceScreenTest, TheGridsNumberColumnsHoldWhatTheyShow)
{
    finance::forms::TF_MntLanCaixa f(contexto);
    ASSERT_TRUE(abrirAVenda(f));
    // The letter is dropped while typing, so the cell and the row agree on 4 and no message is
    // needed.
    DigitarNaCelula(f.DBGrid1, 0, 2, u"4x"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"4"_s);
    EXPECT_EQ(f.Lista()[0].parcelas, 4);
    // The dash is dropped the same way and the digits join into 22, an existing register, which
    // then supplies the user of the row.
    DigitarNaCelula(f.DBGrid1, 0, 3, u"2-2"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 3)->text(), u"22"_s);
    EXPECT_EQ(f.Lista()[0].nrcx, 22);
    EXPECT_EQ(f.Lista()[0].cdusu, u"BETO"_s) << "completed from register 22";
    EXPECT_EQ(f.lbCaixa->text(), u"22"_s);

    // A value that is no amount (a comma alone: the cell takes no second
    // one) is told, and the cell shows the row's value again; a value
    // cleared is none.
    caixas.clear();
    caixas.answer(u"OK"_s);
    DigitarNaCelula(f.DBGrid1, 0, 1, u","_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\",\" não é um valor válido em Valor."_s});
    // Cell, row and outstanding amount have to go back together; if the row kept 0 while the cell
    // showed 60,00, the confirmation would store something the user never saw.
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"60,00"_s);
    EXPECT_EQ(f.Lista()[0].valor, reais("60"));
    EXPECT_EQ(f.lbTotal->text(), u"0,00"_s);
    caixas.clear();
    f.DBGrid1->setCurrentCell(0, 1);
    // Clearing is set apart from wrong input: no message comes, the value becomes 0 and the cell
    // shows 0,00. The label rises to 60,00, since only the 40,00 of the second row is left.
    f.DBGrid1->item(0, 1)->setText(QString());
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(f.Lista()[0].valor, reais("0"));
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"0,00"_s);
    EXPECT_EQ(f.lbTotal->text(), u"60,00"_s);
}

// A whole number too long for its column is told, and the cell shows the
// row's number again; a cleared one is 0, as the row holds it.
TEST_P(StoreCashMaintenanceScreenTest, AWholeNumberTooLongForItsColumnIsToldAndUndone)
{
    finance::forms::TF_MntLanCaixa f(contexto);
    ASSERT_TRUE(abrirAVenda(f));
    // Gives the cell a number other than 0 first, so that an undone edit, which brings back 3,
    // cannot be mistaken for a cleared one, which gives 0.
    DigitarNaCelula(f.DBGrid1, 0, 2, u"3"_s);
    ASSERT_EQ(f.Lista()[0].parcelas, 3);
    // Each case names the column, what is typed, the message expected (null for none), the text
    // the cell shows afterwards, and the row's instalments and register. The cases run on the same
    // form, so the one that clears the 3 has to stay last. Both long numbers lie above 2147483647,
    // the largest signed 32-bit value.
    const struct
    {
        int coluna;
        const char *digitado, *mensagem, *mostrado;
        int parcelas, nrcx;
    } casos[] = {
        {2, "99999999999", "\"99999999999\" não é um número válido em Parc.", "3", 3, 21},
        {3, "2222222222", "\"2222222222\" não é um número válido em NrCaixa.", "21", 3, 21},
        {2, "", nullptr, "0", 0, 21},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        caixas.clear();
        caixas.answer(u"OK"_s);
        // An empty text has no keys to type, so clearing is done by setting the cell's text
        // directly.
        if (*c.digitado) {
            DigitarNaCelula(f.DBGrid1, 0, c.coluna, QString::fromUtf8(c.digitado));
        } else {
            f.DBGrid1->setCurrentCell(0, c.coluna);
            f.DBGrid1->item(0, c.coluna)->setText(QString());
        }
        EXPECT_EQ(caixas.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(f.DBGrid1->item(0, c.coluna)->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(f.Lista()[0].parcelas, c.parcelas);
        EXPECT_EQ(f.Lista()[0].nrcx, c.nrcx);
        // The label of the current register stays at 21 in each case, so a refused number must not
        // start the search for a register.
        EXPECT_EQ(f.lbCaixa->text(), u"21"_s);
    }
}

// The date of a payment is typed in "Data": the day changes, the hour the
// payment was taken at stays; a text that is no date is told and the cell
// shows the row's date again, and a date cleared keeps it. The payment and
// the titles of a card payment carry its day.
TEST_P(StoreCashMaintenanceScreenTest, TheDateTypedInTheGridIsThePaymentsDate)
{
    finance::forms::TF_MntLanCaixa f(contexto);
    ASSERT_TRUE(abrirAVenda(f));
    DigitarNaCelula(f.DBGrid1, 0, 4, u"27/03/2024"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 4)->text(), u"27/03/2024"_s);
    // The row keeps 10:00, the hour of the payment, though the cell takes a day alone.
    EXPECT_EQ(f.Lista()[0].data, QDateTime(QDate(2024, 3, 27), QTime(10, 0)));
    EXPECT_EQ(f.lbData->text(), u"27/03/2024"_s);

    caixas.clear();
    caixas.answer(u"OK"_s);
    // Complete in form but not in the calendar: February has no 31st, so the check has to go
    // beyond counting digits.
    DigitarNaCelula(f.DBGrid1, 1, 4, u"31/02/2024"_s);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"\"31/02/2024\" não é uma data válida em Data. Informe a data como dd/mm/aaaa."_s});
    EXPECT_EQ(f.DBGrid1->item(1, 4)->text(), u"25/03/2024"_s);
    EXPECT_EQ(f.Lista()[1].data, QDateTime(QDate(2024, 3, 25), QTime(10, 5)));
    caixas.clear();
    f.DBGrid1->setCurrentCell(1, 4);
    // Unlike "Valor " and "Parc", where an emptied cell means 0, an emptied date puts the old one
    // back without a message, as a payment has no date that could stand for none.
    f.DBGrid1->item(1, 4)->setText(QString());
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(f.DBGrid1->item(1, 4)->text(), u"25/03/2024"_s);
    EXPECT_EQ(f.Lista()[1].data, QDateTime(QDate(2024, 3, 25), QTime(10, 5)));

    // The second payment by card in two instalments, on the 28th.
    auto *pagamento = qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(1, 0));
    ASSERT_NE(pagamento, nullptr);
    // Looked up by the type's code, kept as the entry's data, so the test does not depend on the
    // position of the entry in the list.
    pagamento->setCurrentIndex(pagamento->findData(7));
    DigitarNaCelula(f.DBGrid1, 1, 2, u"2"_s);
    DigitarNaCelula(f.DBGrid1, 1, 4, u"28/03/2024"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja continuar com a alteração"_s});
    // Both payments keep their own hours, 10:00 and 10:05, next to the days typed in.
    EXPECT_EQ(rows(u"SELECT NRCX, CDTPG, DATA FROM T_PGCAIXA WHERE NRVEN = 8001 ORDER BY NRCX"_s),
              (QStringList{u"21|1|2024-03-27 10:00:00"_s, u"22|7|2024-03-28 10:05:00"_s}));
    // The 40,00 in two instalments gives two titles of 20,00. Their registration date is the
    // payment's day at midnight: the hour 10:05 is not carried over.
    EXPECT_EQ(rows(u"SELECT VALTIT, DTREG FROM T_REC WHERE NRVEN = 8001 AND STATIT = 'A' ORDER BY NRTIT, SEQTIT"_s),
              (QStringList{u"20.00|2024-03-28 00:00:00"_s, u"20.00|2024-03-28 00:00:00"_s}));
}

// Closing with a closed sale the list leaves short by more than ten cents
// tells it, and the screen closes all the same with nothing stored; a sale
// still open, or a list that covers the sale, closes without a word.
TEST_P(StoreCashMaintenanceScreenTest, ClosingOnAClosedSaleLeftShortTellsItAndClosesAllTheSame)
{
    // With 40,00 in the second row, 59,89 leaves 0,11 open and brings the message, while 59,90
    // leaves exactly 0,10 and does not, so the limit itself is still accepted. The last case is
    // 50,00 short, but its sale has status A and closes in silence.
    const struct
    {
        const char *status;
        const char *valor;
        bool avisa;
    } casos[] = {{"E", "59,89", true}, {"E", "59,90", false}, {"A", "10", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // Written before the form is created, because the sale is read when its number is entered.
        // A new form is needed for each case, as the one before has been closed.
        db().command(u"UPDATE T_VENDAS SET STATUS_V = ? WHERE NRVEN_V = 8001"_s, {QString::fromLatin1(c.status)});
        finance::forms::TF_MntLanCaixa f(contexto);
        ASSERT_TRUE(abrirAVenda(f));
        DigitarNaCelula(f.DBGrid1, 0, 1, QString::fromLatin1(c.valor));
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), c.avisa ? QStringList{u"Valores incompatíveis, impossível concluir operação!"_s}
                                          : QStringList{});
        EXPECT_FALSE(f.isVisible());
        // Also what lets the cases share one database: each of them starts from the same 60,00 and
        // 40,00, since closing stores nothing.
        EXPECT_EQ(rows(u"SELECT NRCX, VALOR FROM T_PGCAIXA WHERE NRVEN = 8001 ORDER BY NRCX"_s),
                  (QStringList{u"21|60.00"_s, u"22|40.00"_s}));
    }
    // With no document loaded there is nothing to compare, so Escape closes the form without a
    // message.
    finance::forms::TF_MntLanCaixa vazia(contexto);
    vazia.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vazia));
    caixas.clear();
    QTest::keyClick(&vazia, Qt::Key_Escape);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_FALSE(vazia.isVisible());
}

// The form in the theme's background colour, its buttons on the bottom
// panel in the theme's second colour.
TEST_P(StoreCashMaintenanceScreenTest, TheFormAndItsBottomPanelWearTheThemesColours)
{
    // The colours are set before the form is built. The two differ, so a panel that merely shows
    // the form's colour would fail the checks.
    contexto.estilo.BackgroundColor = QColor(0xF0, 0xE6, 0xD2);
    contexto.estilo.SecondaryColor = QColor(0x1E, 0x50, 0x8C);
    finance::forms::TF_MntLanCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(0xF0, 0xE6, 0xD2));
    EXPECT_EQ(f.pnRodape->palette().color(QPalette::Window), QColor(0x1E, 0x50, 0x8C));
    // A palette alone is not enough: a plain child widget paints its own background only with this
    // property on, and would otherwise show the form's colour through.
    EXPECT_TRUE(f.pnRodape->autoFillBackground());
    for (QPushButton *b : {f.BitBtn2, f.BitBtn3})
        EXPECT_EQ(b->parentWidget(), f.pnRodape) << b->text().toStdString();
}

// A number of no document, typed or not a number at all, is told in the
// words of the kind chosen, and nothing is loaded.
TEST_P(StoreCashMaintenanceScreenTest, ADocumentNotFoundIsToldInItsKindsWords)
{
    finance::forms::TF_MntLanCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The second number of each kind is written with the letter O in place of the zeros. It is no
    // number at all, yet it has to end in the same message as a number that does not exist.
    const struct
    {
        int tipo;
        const char *numero;
        const char *mensagem;
    } casos[] = {{0, "9999", "Pedido não encontrado!"},   {0, "8OO1", "Pedido não encontrado!"},
                 {1, "9999", "Comanda não encontrada!"},  {1, "8OO1", "Comanda não encontrada!"},
                 {2, "9999", "Locação não encontrada!"},  {2, "8OO1", "Locação não encontrada!"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        digitarONumero(f, c.tipo, QString::fromLatin1(c.numero));
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.tipo;
        // The form is reused from case to case, so this also shows that no failed search leaves
        // rows behind for the next one.
        EXPECT_EQ(f.DBGrid1->rowCount(), 0);
        EXPECT_TRUE(f.cli->text().isEmpty());
    }
}

// A document found without a payment of its kind to correct, a sale as an
// order tab, is told so; the focus is back in the number, which leaves
// "Dados Atuais" and the lists empty, and "Alterar" writes nothing.
TEST_P(StoreCashMaintenanceScreenTest, ADocumentWithoutPaymentsIsToldAndLeavesNothingLoaded)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, '30/60 DIAS')"_s);
    // Gives the sale a condition and a payment type of its own, so the texts checked below would
    // have something to show if the sale's data were left on the screen.
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 20, CDTPG_V = 4 WHERE NRVEN_V = 8001"_s);
    // The payments still carry the sale's number but are now of another kind, so a search by
    // number alone would find them, and one by number and kind does not.
    db().command(u"UPDATE T_PGCAIXA SET TIPO = 'C' WHERE NRVEN = 8001"_s);
    db().command(u"INSERT INTO T_COMANDA (AUTOCOD, CDEMP, NRCOMAN, CDCLI, EMPCLI, ST, DTABERT) VALUES "
                 "(8004, 2, '14', 30, 1, 'E', '2024-03-24 11:00:00')"_s);
    // Collects payments, register balances and the state of title 70001 as one list of texts, so
    // that a single comparison detects a change in one of them. It is first called after the rows
    // above are written and before the form opens.
    const auto gravado = [this] {
        return rows(u"SELECT NRVEN, NRCX, VALOR, TIPO FROM T_PGCAIXA ORDER BY NRVEN, NRCX"_s)
               + rows(u"SELECT CODABE, SALFCX1, SALFCX2 FROM T_CXABE ORDER BY CODABE"_s)
               + rows(u"SELECT STATIT FROM T_REC WHERE NRTIT = 70001"_s);
    };
    const QStringList antes = gravado();
    finance::forms::TF_MntLanCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const struct
    {
        int tipo;
        const char *numero;
    } casos[] = {{0, "8001"}, {1, "8004"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        digitarONumero(f, c.tipo, QString::fromLatin1(c.numero));
        EXPECT_EQ(caixas.texts(), QStringList{u"Pedido não encontrado ou cancelado!"_s});
        // Joined into one string so that a failure shows which of the four fields kept a text;
        // four empty fields give just the three separators.
        EXPECT_EQ(QStringList({f.emp->text(), f.cli->text(), f.tipo->text(), f.forma->text()}).join(u'|').toStdString(),
                  "|||");
        EXPECT_EQ(f.DBGrid1->rowCount(), 0);
        EXPECT_TRUE(f.DBEdit1->text().isEmpty());
        EXPECT_EQ(f.lbTotal->text(), u"0,00"_s);
        EXPECT_EQ(QApplication::focusWidget(), f.nrped);
        caixas.clear();
        // With nothing loaded the button neither asks nor reports. A question here would be
        // recorded in caixas.texts(), which was cleared on the line before.
        f.BitBtn2->click();
        EXPECT_TRUE(caixas.texts().isEmpty());
        EXPECT_EQ(gravado(), antes);
    }
}

// "Dados Atuais" shows the loaded document whole, each text from its own
// source (the sale's company, its customer by code, whatever company the
// sale recorded for the customer, its payment type and condition, its total); the
// grid's columns in order. An order tab chosen in "cbtipo" shows cash at
// sight and the total of its items; typing a number again clears it all.
TEST_P(StoreCashMaintenanceScreenTest, TheCurrentDataShowEachDocumentsOwnTexts)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, '30/60 DIAS')"_s);
    // The customer's company on the sale is set to 2 while her name still has to appear, so the
    // lookup cannot depend on that field.
    db().command(u"UPDATE T_VENDAS SET EMPCLI = 2, CDFPG_V = 20, CDTPG_V = 4 WHERE NRVEN_V = 8001"_s);
    db().command(u"INSERT INTO T_COMANDA (AUTOCOD, CDEMP, NRCOMAN, CDCLI, EMPCLI, ST, DTABERT) VALUES "
                 "(8003, 2, '12', 30, 1, 'E', '2024-03-24 11:00:00')"_s);
    // The tab has no total of its own here; it follows from its items: 3 x 412,50 + 1 x 4,25 =
    // 1.241,75, the amount given to the payment and to the register's balance below.
    db().command(u"INSERT INTO T_COMANDAIT (CDEMP, NRCOMAN, CODCOMAN, CDITEM, QTDITEM, PRECO, ST) VALUES "
                 "(2, '12', 8003, 1, 3, 412.5, 'A'), (2, '12', 8003, 2, 1, 4.25, 'A')"_s);
    // An order tab's payments are held in SALFCX2, whereas those of coupon sale 8001 are in
    // SALFCX1. Starting it at 1241.75 keeps it in step with the payment already stored.
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU, DATABE, SALABE, SALFCX1, SALFCX2, SALSAI) VALUES "
                 "(2, 23, 'CAIO', '2024-03-23 07:00:00', 0, 0, 1241.75, 0)"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, PARCELAS, TIPO, DATA) VALUES "
                 "(2, 'CAIO', 8003, 2, 1, 23, 1241.75, 0, 'C', '2024-03-24 12:00:00')"_s);

    finance::forms::TF_MntLanCaixa f(contexto);
    EXPECT_EQ(f.windowTitle(), u"Manutenção Lançamentos de Caixa Loja"_s);
    ASSERT_EQ(f.cbtipo->count(), 3);
    EXPECT_EQ((QStringList{f.cbtipo->itemText(0), f.cbtipo->itemText(1), f.cbtipo->itemText(2)}),
              (QStringList{u"Pedido"_s, u"Comanda"_s, u"Locação"_s}));
    EXPECT_EQ(f.cbtipo->currentText(), u"Pedido"_s);
    QStringList colunas;
    for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
        colunas << f.DBGrid1->horizontalHeaderItem(c)->text();
    // The blank after "Valor" is part of the column's title and has to be kept in the comparison.
    EXPECT_EQ(colunas, (QStringList{u"Pagamento"_s, u"Valor "_s, u"Parc"_s, u"NrCaixa"_s, u"Data"_s}));
    ASSERT_TRUE(abrirAVenda(f));
    EXPECT_EQ(QStringList({f.emp->text(), f.cli->text(), f.tipo->text(), f.forma->text(), f.DBEdit1->text()})
                  .join(u'|')
                  .toStdString(),
              "LOJA CENTRO LTDA|MARIA SOUZA|CHEQUE|30/60 DIAS|100,00");
    const QStringList segunda{f.DBGrid1->item(1, 1)->text(), f.DBGrid1->item(1, 3)->text(),
                              f.DBGrid1->item(1, 4)->text()};
    EXPECT_EQ(segunda, (QStringList{u"40,00"_s, u"22"_s, u"25/03/2024"_s}));
    EXPECT_EQ(qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(1, 0))->currentText(), u"DINHEIRO"_s);

    // Changing the kind alone empties the grid and the texts, before a new number is typed, so
    // data of a sale cannot stand under the heading of another kind.
    f.cbtipo->setCurrentIndex(1);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(f.emp->text().isEmpty() && f.cli->text().isEmpty() && f.tipo->text().isEmpty() &&
                f.forma->text().isEmpty());
    f.nrped->setFocus();
    f.nrped->selectAll();
    QTest::keyClicks(f.nrped, u"8003"_s);
    QTest::keyClick(f.nrped, Qt::Key_Return);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(QStringList({f.emp->text(), f.cli->text(), f.tipo->text(), f.forma->text(), f.DBEdit1->text()})
                  .join(u'|')
                  .toStdString(),
              "LOJA NORTE LTDA|JOAO LIMA|DINHEIRO|A VISTA|1.241,75");
    EXPECT_EQ(f.lbCaixa->text(), u"23"_s);
    EXPECT_EQ(f.lbData->text(), u"24/03/2024"_s);
    EXPECT_EQ(f.lbTotal->text(), u"0,00"_s);

    // The tab's payment of 1.241,75 turned into 1.200,00 and 41,75 at register 23.
    DigitarNaCelula(f.DBGrid1, 0, 1, u"1200"_s);
    // 1.241,75 - 1.200,00 = 41,75, the amount the added row will have to cover.
    EXPECT_EQ(f.lbTotal->text(), u"41,75"_s);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    auto *pagamento = qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(1, 0));
    ASSERT_NE(pagamento, nullptr);
    pagamento->setCurrentIndex(pagamento->findData(4));
    DigitarNaCelula(f.DBGrid1, 1, 1, u"41,75"_s);
    EXPECT_EQ(f.lbTotal->text(), u"0,00"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja continuar com a alteração"_s});
    // The added payment is dated 23/03 at 07:00, the moment register 23 was opened, not the 24th
    // of the payment above it. The old payment keeps its own date, but its user changes from CAIO
    // to ANA, as the whole set is stored again.
    EXPECT_EQ(rows(u"SELECT CDEMP, NRCX, CDTPG, VALOR, TIPO, CDUSU, DATA FROM T_PGCAIXA WHERE NRVEN = 8003 "
                   "ORDER BY VALOR"_s),
              (QStringList{u"2|23|4|41.75|C|ANA|2024-03-23 07:00:00"_s,
                           u"2|23|1|1200.00|C|ANA|2024-03-24 12:00:00"_s}));
    // The balance ends where it began: 1241.75 leaves it, then 1200.00 and 41.75 enter it. An
    // entry left out or counted twice would show here.
    EXPECT_EQ(money(u"SELECT SALFCX2 FROM T_CXABE WHERE CODABE = 23"_s), reais("1241.75"));
    // The payments of the other document must not be touched by a replacement made for the tab.
    EXPECT_EQ(rows(u"SELECT NRCX, VALOR FROM T_PGCAIXA WHERE NRVEN = 8001 ORDER BY NRCX"_s),
              (QStringList{u"21|60.00"_s, u"22|40.00"_s}));

    // One more digit is enough, without Enter: the data shown no longer belong to the number in
    // the field, so they are cleared at once.
    QTest::keyClicks(f.nrped, u"1"_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(f.emp->text().isEmpty() && f.cli->text().isEmpty() && f.tipo->text().isEmpty() &&
                f.forma->text().isEmpty());
}

// "Não" to the question writes nothing and keeps the list, as "Não" to a
// row's deletion keeps the row; a replacement that fails on the way (a
// register no one opened) rolls everything back, payments, balances, the
// open title and the sale's status moment, and the edited list stays.
TEST_P(StoreCashMaintenanceScreenTest, ARefusedOrFailedReplacementWritesNothingAndKeepsTheList)
{
    // Gathers what a replacement can change: payments, balances, the open title, and whether the
    // sale's status moment is still null. That last one is kept as a count, so it is always one
    // row.
    const auto gravado = [this] {
        return rows(u"SELECT NRCX, VALOR, CDUSU FROM T_PGCAIXA WHERE NRVEN = 8001 ORDER BY NRCX"_s)
               + rows(u"SELECT CODABE, SALFCX1, SALFCX2 FROM T_CXABE ORDER BY CODABE"_s)
               + rows(u"SELECT STATIT, OBSTIT FROM T_REC WHERE NRTIT = 70001"_s)
               + rows(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V = 8001 AND DTSTAT_V IS NULL"_s);
    };
    const QStringList antes = gravado();
    // Two payments, two registers, one title and one count. Without this check, two empty
    // snapshots would compare equal and prove nothing.
    ASSERT_EQ(antes.size(), 6);
    finance::forms::TF_MntLanCaixa f(contexto);
    ASSERT_TRUE(abrirAVenda(f));

    f.DBGrid1->setCurrentCell(0, 1);
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
    ASSERT_EQ(f.Lista().size(), 2);

    // Raises the list to 105,00 against a sale of 100,00. The question is asked all the same, so
    // an excess of 5,00 is not refused the way a shortfall over ten cents is.
    DigitarNaCelula(f.DBGrid1, 0, 1, u"65"_s);
    caixas.clear();
    caixas.answer(u"Não"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja continuar com a alteração"_s});
    EXPECT_EQ(gravado(), antes);
    EXPECT_EQ(f.Lista()[0].valor, reais("65"));
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"65,00"_s);

    caixas.clear();
    caixas.answer(u"OK"_s);
    // An unknown register is reported when it is typed, but the number stays in the cell, unlike a
    // number that is too long. The edit can therefore still reach the confirmation, which the next
    // steps rely on.
    DigitarNaCelula(f.DBGrid1, 1, 3, u"29"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"O caixa 29 não foi encontrado."_s});
    caixas.clear();
    // Two answers, used in order: the first for the question, the second for the error that
    // follows when the register is not found.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja continuar com a alteração"_s,
                                           u"O caixa 29 da empresa 1 não foi encontrado."_s}));
    // The failure comes after the confirmation, so work already done in the replacement has to be
    // undone; the comparison with the first snapshot shows that no part of it stayed.
    EXPECT_EQ(gravado(), antes);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"65,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 3)->text(), u"29"_s);
    EXPECT_EQ(f.lbTotal->text(), u"-5,00"_s);
}

// A payment stored with more than cents shows to the cent and keeps its
// value whole when another column of its row is edited; a value typed
// replaces it.
TEST_P(StoreCashMaintenanceScreenTest, AValueStoredBeyondTheCentIsKeptWholeWhenItsRowIsEdited)
{
    // One value just under a cent boundary and one just over: they show as 60,00 and 40,00, and a
    // value read back from the cell's text would lose 59.9999 or 40.0049.
    db().command(u"UPDATE T_PGCAIXA SET VALOR = 59.9999 WHERE NRVEN = 8001 AND NRCX = 21"_s);
    db().command(u"UPDATE T_PGCAIXA SET VALOR = 40.0049 WHERE NRVEN = 8001 AND NRCX = 22"_s);
    finance::forms::TF_MntLanCaixa f(contexto);
    ASSERT_TRUE(abrirAVenda(f));
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"60,00"_s);
    DigitarNaCelula(f.DBGrid1, 0, 2, u"2"_s);
    DigitarNaCelula(f.DBGrid1, 0, 4, u"26/03/2024"_s);
    auto *pagamento = qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(0, 0));
    ASSERT_NE(pagamento, nullptr);
    pagamento->setCurrentIndex(pagamento->findData(4));
    // Compared with four decimals, since at two decimals a value rounded to 60.00 would look the
    // same as the one kept whole.
    EXPECT_EQ(f.Lista()[0].valor.toInvariantString(4).toStdString(), "59.9999");
    EXPECT_EQ(f.Lista()[0].parcelas, 2);
    EXPECT_EQ(f.Lista()[0].cdtpg, 4);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"60,00"_s);
    DigitarNaCelula(f.DBGrid1, 1, 1, u"40,01"_s);
    EXPECT_EQ(f.Lista()[1].valor, reais("40.01"));
    // Worked out from the values held, not from those shown: 100 - (59.9999 + 40.01) = -0.0099,
    // which is displayed as -0,01.
    EXPECT_EQ(f.lbTotal->text(), u"-0,01"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja continuar com a alteração"_s});
    // The stored values are read here one by one and written with four decimals, so the digits
    // beyond the cent can be seen in the comparison.
    QSqlQuery q = db().exec(u"SELECT NRCX, CDTPG, PARCELAS, VALOR FROM T_PGCAIXA WHERE NRVEN = 8001 ORDER BY NRCX"_s);
    QStringList gravados;
    while (q.next())
        gravados << u"%1|%2|%3|%4"_s.arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         Currency::fromVariant(q.value(3)).toInvariantString(4));
    EXPECT_EQ(gravados.join(u' ').toStdString(), "21|4|2|59.9999 22|1|0|40.0100");
}

// Parameterised tests run only when their suite is instantiated, and each fixture class is a suite
// of its own. A new fixture with TEST_P cases needs such a line too.
VX_DB_TEST_SUITE(StoreCashMaintenanceScreenTest);

// Goes through two screens in turn, the cash query and the receipts query. The rows changed
// between them prepare the second one alone, so they have to stay after the checks of the first,
// whose totals come from the seeded day.
TEST_P(StoreCashScreensTest, TheCashQueriesListTheDayAndRefuseToPrintNothing)
{
    finance::forms::TF_ConsCaixa c(contexto);
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    EXPECT_EQ(c.cbemp->currentText(), u"<todas>"_s);
    // A period without movement first: the total must read 0,00, and printing must end in a
    // message and no preview. The same form is then queried for the day that has rows.
    digitar(c.ini, u"01012020"_s);
    digitar(c.fin, u"02012020"_s);
    c.btnConsultar->click();
    EXPECT_EQ(c.DBGrid1->rowCount(), 0);
    EXPECT_EQ(c.lbTotal->text(), u"Total: 0,00"_s);
    caixas.answer(u"OK"_s);
    c.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não há dados para imprimir."_s});
    digitar(c.ini, u"25032024"_s);
    digitar(c.fin, u"25032024"_s);
    c.btnConsultar->click();
    ASSERT_EQ(c.DBGrid1->rowCount(), 1);
    EXPECT_EQ(c.DBGrid1->item(0, 1)->text(), u"229,00"_s);
    EXPECT_EQ(c.lbTotal->text(), u"Total: 349,00"_s);
    // The row chosen in navy with white letters.
    EXPECT_EQ(c.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(c.DBGrid1->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));
    c.BitBtn1->click();
    // One entry is recorded for each preview, so a single entry also shows that the refused
    // attempt before produced none.
    EXPECT_EQ(dialogos.paginas.size(), 1) << "the report previewed";
    EXPECT_TRUE(dialogos.visualizado.pages.first().findText(u"Emissão:  25/03/2024 10:00:00"_s))
        << "stamped with the moment it was printed";

    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, 'A VISTA')"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 20, EMISVEN_V = '2024-03-25 09:00:00'"_s);
    // With one user on all the payments, the user list has to come down to the blank entry and
    // that user, the two entries counted below.
    db().command(u"UPDATE T_PGCAIXA SET CDUSU = 'ANA'"_s);
    // Gives the sales different carriers, so the exported column can be checked against the sale
    // of its row; a constant or shifted column would not fit.
    db().command(u"UPDATE T_PGCAIXA SET CODPOR = CASE NRVEN WHEN 7001 THEN '341' WHEN 7002 THEN '237' ELSE '900' END"_s);
    finance::forms::TF_ConsRecCaixa r(contexto);
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    EXPECT_EQ(r.Edit1->text(), u"1"_s);
    EXPECT_EQ(r.cbusu->count(), 2) << "a blank entry and the users who took payments";
    r.BitBtn1->click();
    EXPECT_EQ(r.lblTotalDocs->text(), u"4"_s);
    EXPECT_EQ(r.lblTotal->text(), u"R$ 269,00"_s);
    // "Imprimir": the rows of the last query under the filters chosen.
    r.BitBtn2->click();
    const QStringList impresso = dialogos.visualizado.pages.first().texts();
    for (const QString &t : {u"RELATÓRIO DE RECEBIMENTO DE CAIXA"_s, u"Período: 25/03/2024 até 25/03/2024"_s,
                             u"Total de Documentos: 4"_s, u"Valor Total: R$ 269"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.join(u" | "_s).toStdString();
    r.BitBtn3->click();
    // The title row and the 4 payments counted on the screen.
    ASSERT_EQ(dialogos.exportado.size(), 5);
    EXPECT_EQ(dialogos.exportado[0].value(3), u"Pedido"_s);
    // The carrier of each payment is exported as "Banco", though the grid hides it.
    EXPECT_EQ(dialogos.exportado[0].value(10), u"Banco"_s);
    QSet<QString> bancos;
    for (int l = 1; l < dialogos.exportado.size(); ++l) {
        const QString pedido = dialogos.exportado[l].value(3);
        // The expected carrier is derived from the sale number with the same rule as the update
        // above: 7001 has 341, 7002 has 237, and the other documents have 900.
        EXPECT_EQ(dialogos.exportado[l].value(10),
                  pedido == u"7001"_s ? u"341"_s : pedido == u"7002"_s ? u"237"_s : u"900"_s)
            << pedido.toStdString();
        bancos << dialogos.exportado[l].value(10);
    }
    // Makes sure the loop saw at least two different carriers; with one value throughout, the
    // check in each row would say little.
    EXPECT_GE(bancos.size(), 2);
    EXPECT_TRUE(r.grade->isColumnHidden(10));
}

// The movement report heads the rows it prints: the company, register and
// period of the query that listed them, not what was chosen after it.
TEST_P(StoreCashScreensTest, TheMovementReportHeadsTheListedRowsWhateverIsChosenAfter)
{
    finance::forms::TF_ConsCaixa c(contexto);
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    // A second entry has to exist, since the test chooses it after the list has been read.
    ASSERT_GT(c.cbemp->count(), 1);
    digitar(c.ini, u"25032024"_s);
    digitar(c.fin, u"25032024"_s);
    c.btnConsultar->click();
    ASSERT_EQ(c.DBGrid1->rowCount(), 1);
    const QString outra = c.cbemp->itemText(1);
    // Company, register and start date are changed with no new query, so the rows on the screen
    // and the filters on display no longer agree when the report is asked for.
    c.cbemp->setCurrentIndex(1);
    digitar(c.edtcaixa, u"13"_s);
    digitar(c.ini, u"01012020"_s);
    c.BitBtn1->click();
    ASSERT_EQ(dialogos.paginas.size(), 1) << "the report previewed";
    const QStringList impresso = dialogos.visualizado.pages.first().texts();
    EXPECT_EQ(LinhaImpressa(impresso, u"Empresa:"_s), "Empresa: <todas>") << impresso.join(u" | "_s).toStdString();
    // Works because the text is trimmed: the label is printed with nothing after it. If the
    // register typed later had been used, 13 would follow.
    EXPECT_EQ(LinhaImpressa(impresso, u"Caixa:"_s), "Caixa:") << "no register was typed for the rows listed";
    EXPECT_EQ(LinhaImpressa(impresso, u"Período de:"_s), "Período de: 25/03/2024 a 25/03/2024");
    // The chosen company must not turn up in another line of the page either, so all its texts are
    // joined and searched.
    EXPECT_FALSE(impresso.join(u" | "_s).contains(outra)) << outra.toStdString();
}

// The receipts report heads the rows of the last query with that query's
// filters: a period, type or register chosen after it is not printed over them.
TEST_P(StoreCashScreensTest, TheReceiptsReportHeadsTheListedRowsWithTheirFilters)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, 'A VISTA')"_s);
    // Gives the seeded sales a condition that exists and an issue date within the day, ready for
    // the query whose four rows are expected below.
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 20, EMISVEN_V = '2024-03-25 09:00:00'"_s);
    finance::forms::TF_ConsRecCaixa r(contexto);
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    ASSERT_EQ(r.ini->text(), u"25/03/2024"_s);
    r.BitBtn1->click();
    ASSERT_EQ(r.lblTotalDocs->text(), u"4"_s);
    ASSERT_GT(r.cbtpg->count(), 1);
    r.cbtpg->setCurrentIndex(1);
    const QString tipo = r.cbtpg->currentText();
    digitar(r.Edit2, u"13"_s);
    digitar(r.ini, u"01012020"_s);
    // Prints after type, register and start date were changed, with no new query in between. The
    // headings must therefore come from what the query kept, not from the fields.
    r.BitBtn2->click();
    const QStringList impresso = dialogos.visualizado.pages.first().texts();
    EXPECT_EQ(LinhaImpressa(impresso, u"Período:"_s), "Período: 25/03/2024 até 25/03/2024")
        << impresso.join(u" | "_s).toStdString();
    EXPECT_EQ(LinhaImpressa(impresso, u"Tipo de Pagamento:"_s), "Tipo de Pagamento:") << tipo.toStdString();
    EXPECT_EQ(LinhaImpressa(impresso, u"Nr. Caixa:"_s), "Nr. Caixa:");
    EXPECT_TRUE(impresso.contains(u"Total de Documentos: 4"_s));
}

// The salesperson, condition and type lists of the receipts query are read
// again each time they take the focus: what was registered meanwhile shows,
// the entry chosen stays chosen, and the blank entry still drops the filter.
TEST_P(StoreCashScreensTest, TheReceiptsListsAreReadAgainWhenTheyTakeTheFocus)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, CDEMP) VALUES (5, 'CARLA', 1)"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, 'A VISTA')"_s);
    finance::forms::TF_ConsRecCaixa r(contexto);
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    r.cdvend->setCurrentIndex(r.cdvend->findText(u"005 - CARLA"_s));
    ASSERT_GT(r.cdvend->currentIndex(), 0);
    r.cbfpg->setCurrentIndex(r.cbfpg->findText(u"020 - A VISTA"_s));
    ASSERT_GT(r.cbfpg->currentIndex(), 0);
    // Shows that the type is not there yet, so finding it after the focus changes can be due only
    // to the list being read again.
    EXPECT_EQ(r.cbtpg->findText(u"077 - VALE TROCA"_s), -1);
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, CDEMP) VALUES (6, 'ALINE', 1)"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (21, '30 DIAS')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (77, 'VALE TROCA')"_s);
    // Moves the focus elsewhere first, because a widget that already has it gets no new focus
    // event, and its list would then not be read again.
    r.Edit1->setFocus();
    for (QComboBox *lista : {r.cdvend, r.cbfpg, r.cbtpg}) {
        lista->setFocus();
        QCoreApplication::processEvents();
        // If the focus did not arrive, the checks below would fail for want of a reread; this
        // names the list concerned.
        EXPECT_TRUE(lista->hasFocus()) << lista->objectName().toStdString();
    }
    EXPECT_GT(r.cdvend->findText(u"006 - ALINE"_s), 0) << "a salesperson registered meanwhile";
    // ALINE has the higher code, 6 against 5, yet comes first, so the order is by name. The
    // insertion also shifts CARLA's position, which is why the kept choice is compared by text.
    EXPECT_LT(r.cdvend->findText(u"006 - ALINE"_s), r.cdvend->findText(u"005 - CARLA"_s)) << "by name";
    EXPECT_EQ(r.cdvend->currentText(), u"005 - CARLA"_s) << "the choice kept";
    EXPECT_GT(r.cbfpg->findText(u"021 - 30 DIAS"_s), 0);
    EXPECT_EQ(r.cbfpg->currentText(), u"020 - A VISTA"_s);
    EXPECT_GT(r.cbtpg->findText(u"077 - VALE TROCA"_s), 0);
    EXPECT_EQ(r.cbtpg->currentIndex(), 0) << "no type chosen: still none";
    EXPECT_TRUE(r.cbtpg->itemText(0).isEmpty());
}

// "Faturamento por Tipo Pagamento" typed as the office types it: the company
// starts empty, "OK" lists each type with its payments, carrier, total and
// fee, "Totais..." sums them, and "Imprimir" previews the rows listed.
TEST_P(StoreCashScreensTest, TheBillingByPaymentTypeListsTotalsAndPrintsItsRows)
{
    db().command(u"UPDATE T_VENDAS SET TOTPRO_V = TOTVEN_V + 1, EMISVEN_V = '2024-03-25 09:00:00'"_s);
    // A fee of 2,5 percent for cheques, with a carrier for them. The other types keep no fee, so
    // the total of the fees has to come from the cheque row alone.
    db().command(u"UPDATE T_TPGTO SET TAXA_ADM = 2.5, FORTAXA = 341 WHERE CDTPG = 4"_s);
    // A second cheque payment on sale 7002: with the 120,00 it already has, the type adds up to
    // 150,00 in 2 entries.
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR) VALUES (1, 7002, 1, 4, 12, 30)"_s);
    // The screen is created by its registered name, as a menu would, and then cast to its class. A
    // class that is registered under another name fails at the check after the cast, before its
    // fields are used.
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"Tf_ConsFatPgto"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::Tf_ConsFatPgto *>(tela.get());
    ASSERT_NE(f, nullptr) << "registered under its form name";
    EXPECT_EQ(f->windowTitle(), u"Vendrix Faturamento Por Tipo Pagto"_s) << "after the program's name";
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_TRUE(f->cbemp->text().isEmpty());
    EXPECT_EQ(f->ini->text(), u"25/03/2024"_s);
    QStringList titulos;
    for (int c = 0; c < f->grade->columnCount(); ++c)
        titulos << f->grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Descrição"_s, u"Qtd Lanc"_s, u"Portador"_s, u"Total"_s,
                                    u"Tx Adm"_s, u"Total TX"_s}));
    // Printed before "OK": an empty report.
    f->BitBtn3->click();
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_FALSE(dialogos.visualizado.pages.first().texts().contains(u"ITAU"_s));
    // Cleared so that the second preview is counted by itself and the same comparison with one
    // page can be repeated.
    dialogos.paginas.clear();
    digitar(f->cbemp, u"1"_s);
    f->BitBtn1->click();
    QStringList linhas;
    for (int r = 0; r < f->grade->rowCount(); ++r) {
        QStringList c;
        for (int k = 0; k < f->grade->columnCount(); ++k)
            c << f->grade->item(r, k)->text();
        linhas << c.join(u"|"_s);
    }
    // The fee is taken on the type's total: 150,00 x 2,50 percent = 3,75. PIX is listed although
    // its one payment is of 0,00, so rows depend on payments and not on amounts.
    EXPECT_EQ(linhas, (QStringList{u"1|DINHEIRO|2||149,00|0,00|0,00"_s, u"4|CHEQUE|2|ITAU|150,00|2,50|3,75"_s,
                                   u"6|PIX|1||0,00|0,00|0,00"_s}));
    // The sum of the totals column: 149,00 + 150,00 + 0,00 = 299,00. The label after it adds up
    // the fees in the same way.
    EXPECT_EQ(f->Label6->text(), u"299,00"_s);
    EXPECT_EQ(f->Label7->text(), u"3,75"_s);
    f->BitBtn3->click();
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QStringList textos = dialogos.visualizado.pages.first().texts();
    EXPECT_TRUE(textos.contains(u"FATURAMENTO POR TIPO DE PAGAMENTO"_s)) << textos.join(u" | "_s).toStdString();
    EXPECT_TRUE(textos.contains(u"ITAU"_s));
}

// Covers two report screens, both created by their registered names. Each is first given input it
// has to refuse, then valid input, and the previews are counted across the two: one after the
// first screen, two after the second.
TEST_P(StoreCashScreensTest, TheBillingReportsByConditionAndBySalespersonPreviewAndExport)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, 'A VISTA')"_s);
    // One salesperson in each company, so that choosing a company has to take someone off the
    // list.
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, CDEMP) VALUES (5, 'CARLA', 1), (8, 'DORA', 2)"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 20, EMISVEN_V = '2024-03-25 09:00:00', "
                 "DTEFETIV = '2024-03-25 12:00:00'"_s);

    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TFrmOpcRelCond_TipoPgto"_s, contexto, nullptr));
    auto *c = qobject_cast<finance::forms::TFrmOpcRelCond_TipoPgto *>(tela.get());
    ASSERT_NE(c, nullptr) << "registered under its form name";
    EXPECT_EQ(c->windowTitle(), u"Vendrix Faturamento por Condição e Tipo de Pagto"_s);
    c->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
    EXPECT_EQ(c->cbemp->text(), u"1"_s) << "the logged company";
    EXPECT_EQ(c->ini->text(), u"25/03/2024"_s);
    // Not a code. The message has to name the field at fault, and no preview may follow; emptying
    // the box removes the filter and the report goes through.
    digitar(c->edtven, u"x"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    c->btimprimir->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"Vendedor"_s)) << caixas.texts().first().toStdString();
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    c->edtven->clear();
    c->btimprimir->click();
    EXPECT_EQ(dialogos.paginas, QList<int>{1});

    std::unique_ptr<QWidget> outra(contexto.telas.criar(u"TF_RelConsVendPagto"_s, contexto, nullptr));
    auto *v = qobject_cast<finance::forms::TF_RelConsVendPagto *>(outra.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), u"Vendrix Relatório Vendedor/Tipo Pagamento"_s);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
    EXPECT_EQ(v->cbemp->itemText(0), u"< Todas >"_s);
    EXPECT_EQ(v->cbemp->itemText(1), u"00001 - CENTRO"_s);
    EXPECT_EQ(v->cbven->itemText(0), u"< Todos >"_s);
    EXPECT_EQ(v->cbven->count(), 5) << "every salesperson while no company is chosen";
    v->cbemp->setCurrentIndex(1);
    QStringList vendedores;
    for (int i = 0; i < v->cbven->count(); ++i)
        vendedores << v->cbven->itemText(i);
    EXPECT_EQ(vendedores, (QStringList{u"< Todos >"_s, u"005 - CARLA"_s})) << "the company's own";
    // Back to all companies before the dates are tested, so the exported rows at the end are not
    // limited to one company.
    v->cbemp->setCurrentIndex(0);
    v->fin->clear();
    caixas.clear();
    caixas.answer(u"OK"_s);
    v->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe as duas datas do período."_s});
    digitar(v->fin, u"25032024"_s);
    v->BitBtn1->click();
    // One preview from the first screen and one from this. The attempt without an end date added
    // none.
    EXPECT_EQ(dialogos.paginas.size(), 2);
    v->BitBtn3->click();
    ASSERT_EQ(dialogos.exportado.size(), 5) << "the titles and four rows";
    EXPECT_EQ(dialogos.exportado[0], (QStringList{u"Vendedor"_s, u"Tipo"_s, u"Total"_s, u"Qtde"_s}));
    EXPECT_EQ(dialogos.exportado[1], (QStringList{u"BETO"_s, u"CHEQUE"_s, u"120,00"_s, u"1"_s}));
}

// F2 in the company and salesperson boxes of the billing reports looks the
// code up ("Nome", "Código") and puts the chosen one in the box.
TEST_P(StoreCashScreensTest, TheBillingReportsLookTheirCodesUpByF2)
{
    // Each case gives the form's class name, the box that takes F2, and the table with its name
    // and code columns. The class is used to create the form and the box to find it by object
    // name, so renaming either in a form has to be followed here.
    const struct
    {
        const char *classe, *caixa, *tabela, *nome, *codigo;
    } casos[] = {
        {"TFrmOpcRelCond_TipoPgto", "cbemp", "t_emp", "deemp", "cdemp"},
        {"TFrmOpcRelCond_TipoPgto", "edtven", "t_vende", "deven", "cdven"},
        {"Tf_ConsFatPgto", "cbemp", "t_emp", "deemp", "cdemp"},
        {"Tf_ConsFatPgto", "Edit1", "t_vende", "deven", "cdven"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.classe) + "." + k.caixa);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(k.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        auto *caixa = tela->findChild<QLineEdit *>(QString::fromLatin1(k.caixa));
        ASSERT_NE(caixa, nullptr);
        dialogos.pedidos.clear();
        // What the lookup will return, set before F2 is pressed. It is a fixed answer, so the box
        // has to show 3 whether or not such a code is registered.
        dialogos.resposta = u"3"_s;
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
        EXPECT_EQ(p.tabela, QString::fromLatin1(k.tabela));
        // Fields and titles are matched by position, so the name has to come first in both lists;
        // the code is second and is also the field returned.
        EXPECT_EQ(p.campos, (QStringList{QString::fromLatin1(k.nome), QString::fromLatin1(k.codigo)}));
        EXPECT_EQ(p.titulos, (QStringList{u"Nome"_s, u"Código"_s}));
        EXPECT_EQ(p.campoRetorno, QString::fromLatin1(k.codigo));
        EXPECT_EQ(caixa->text(), u"3"_s);
    }
}

// Enter moves the focus on from each filter of the report screens whose
// filters are lists and boxes, not only from their typed fields.
TEST_P(StoreCashScreensTest, EnterMovesOnFromEveryFilterOfTheReportScreens)
{
    // The filters are listed in the order the focus has to follow, so each entry is the expected
    // stop after the one before it. A filter added to a form, or moved, has to be placed here
    // accordingly.
    const struct
    {
        const char *classe;
        QStringList filtros;
    } casos[] = {
        {"Tf_ConsFatCaixa", {u"cbcaixa"_s, u"cbven"_s, u"cond"_s, u"cbfpg"_s, u"CheckBox1"_s, u"cbcupon"_s}},
        {"TF_RelConsVendPagto", {u"cbemp"_s, u"cbven"_s, u"ini"_s, u"fin"_s}},
        {"TF_ConsCaixa", {u"fin"_s, u"cbemp"_s, u"edtcaixa"_s}},
        {"TF_ConsRelRecPag", {u"cbemp"_s, u"cbcta"_s, u"ini"_s, u"fin"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.classe);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(k.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        QApplication::setActiveWindow(tela.get());
        // Stops one short of the end: the last name is only a place to arrive at, and what Enter
        // does on it is not tested here.
        for (int i = 0; i + 1 < k.filtros.size(); ++i) {
            auto *w = tela->findChild<QWidget *>(k.filtros[i]);
            ASSERT_NE(w, nullptr) << k.filtros[i].toStdString();
            // The focus is set anew for each step, so one wrong stop is reported by itself and
            // does not throw off the steps after it.
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Return);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), k.filtros[i + 1]) << "from " << k.filtros[i].toStdString();
        }
        // Checked after the whole walk, since Enter in a form could also set off a default button
        // and start the report.
        EXPECT_TRUE(dialogos.paginas.isEmpty()) << "Enter prints nothing";
        EXPECT_TRUE(caixas.opened().isEmpty());
    }
}

// The theme: each screen in the background colour, its bottom panel in
// the secondary one.
TEST_P(StoreCashScreensTest, TheScreensTakeTheThemesColours)
{
    // The theme is changed before the forms are built. Its two colours are far apart, so a panel
    // left in the form's colour is noticed.
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0xAB, 0xCD, 0xEF);
    finance::forms::Tf_ConsFatCaixa mapa(contexto);
    finance::forms::Tf_ConsResMapaVendas resumo(contexto);
    finance::forms::Tf_CadTpgto tipos(contexto);
    // The bottom panel has a different object name from form to form, so it is given with each
    // case and looked up by that name.
    const struct
    {
        QWidget *tela;
        const char *painel;
    } casos[] = {{&mapa, "Panel1"}, {&resumo, "Panel2"}, {&tipos, "Panel1"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tela->objectName().toStdString());
        EXPECT_EQ(k.tela->palette().color(QPalette::Window), contexto.estilo.BackgroundColor);
        auto *painel = k.tela->findChild<QWidget *>(QString::fromLatin1(k.painel));
        ASSERT_NE(painel, nullptr);
        EXPECT_EQ(painel->palette().color(QPalette::Window), contexto.estilo.SecondaryColor);
        EXPECT_TRUE(painel->autoFillBackground());
    }
}

VX_DB_TEST_SUITE(StoreCashScreensTest);

} // namespace
} // namespace vx::test
