// ".:: Contas Recebidas" driven by keys and clicks on the offscreen platform.

#include "tests/finance/ScreenFixture.h"

#include "core/procedures/SqlSupport.h"
#include "core/ui/TStyles.h"
#include "core/util/VendrixHome.h"
#include "finance/forms/ConsultaDeBaixas.h"

#include <gtest/gtest.h>

#include <QFile>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

namespace sql = procedures::sql;

// Drives the settled-titles screens through their real widgets against a database, checking what
// they list, total, store, export and print. The usual path is to store titles and settlements
// (`titulo`, `baixa`), open the screen (`abrir`), set filters, click the query button and read the
// grids, the message boxes or the PDF text. The screen lives in `dono` and tests hold a plain
// pointer to it. Message box answers are queued before the click that raises the box. Expected
// figures rest on `hoje()` being 25/03/2024, and steps within a test build on the state left by
// earlier ones.
class ReceivedBillsScreenTest : public FinanceScreenTest
{
protected:
    // Writes one settlement row and returns its AUTOCOD key. The title itself is left untouched,
    // so a test that needs a paid amount or a settled status in T_REC sets it there by hand.
    qint64 baixa(int titulo, const char *valor, QDateTime quando, int cdtpg, const char *obs)
    {
        // DTBAI gets midnight of the day and DTREGISTRO the full moment, so 25/03 09:30 is stored
        // as 25/03 00:00 and 25/03 09:30. The remark is read as Latin-1, one character per byte,
        // so an accented one from this source has to be stored another way.
        return sql::insert(db(), u"T_RECB"_s,
                           {{u"CODREC"_s, titulo}, {u"EMPREC"_s, 1}, {u"CDEMP"_s, 1},
                            {u"VALOR"_s, reais(valor).toVariant()}, {u"CDTPG"_s, cdtpg}, {u"PORTBAIXA"_s, 341},
                            {u"OBS"_s, QString::fromLatin1(obs)}, {u"CODUSU"_s, u"ANA"_s}, {u"CODRED"_s, 100},
                            {u"DTBAI"_s, sql::bind(QVariant(quando.date().startOfDay()))},
                            {u"DTREGISTRO"_s, sql::bind(QVariant(quando))}},
                           u"AUTOCOD"_s)
            .toLongLong();
    }

    // Creates the screen by its registered name and hands it to `dono`, so opening a second one
    // destroys the first and leaves its pointer dangling. The result is null when the name yields
    // no screen, which is why callers assert on it before use.
    finance::forms::Tf_ConsRelCtaRecebidas *abrir()
    {
        QWidget *tela = contexto.telas.criar(u"Tf_ConsRelCtaRecebidas"_s, contexto, nullptr);
        if (!tela)
            return nullptr;
        dono.reset(tela);
        auto *f = qobject_cast<finance::forms::Tf_ConsRelCtaRecebidas *>(tela);
        f->show();
        // Waits until the window is exposed so that focus and key events sent afterwards reach a
        // shown screen. It has to be an EXPECT, since gtest's ASSERT macros return void and cannot
        // be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }

    // Joins columns 2 and 5 of each row, the customer and the amount settled, in grid order. A
    // comparison with the result therefore checks row count, order and content at once, as in
    // "MARIA SOUZA 100,00".
    QStringList clientes(const QTableWidget *g)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r << g->item(i, 2)->text() + u' ' + g->item(i, 5)->text();
        return r;
    }

    // Owns the open screen. Being a member of the derived fixture, it is destroyed before the
    // members of the base fixture.
    std::unique_ptr<QWidget> dono;
};

// A company or customer code typed with letters names no one: the query
// says so in words and leaves the lists closed, instead of listing the
// settlements of company 0 or customer 0 as if that had been asked; the
// codes typed right list again.
TEST_P(ReceivedBillsScreenTest, ACompanyOrCustomerCodeThatIsNotANumberIsToldAndListsNothing)
{
    const int t1 = titulo(8101, 1, "100", QDate(2024, 3, 20));
    baixa(t1, "100", QDateTime(hoje(), QTime(9, 0)), 1, "QUITADO");
    auto *f = abrir();
    ASSERT_NE(f, nullptr);
    f->BitBtn2->click();
    // The list must hold a row first, otherwise the empty grids expected below would prove
    // nothing.
    ASSERT_EQ(clientes(f->DBGrid1), QStringList{u"MARIA SOUZA 100,00"_s});
    struct Caso
    {
        const char *empresa, *cliente, *mensagem;
    };
    // The second case keeps a valid company, so the message can only come from the customer's
    // code.
    for (const Caso &c : {Caso{"1A", "", "Informe somente números em Empresa."},
                          Caso{"1", "10X", "Informe somente números em Cliente."}}) {
        SCOPED_TRACE(c.mensagem);
        f->cbemp->setEditText(QString::fromLatin1(c.empresa));
        f->Edit1->setText(QString::fromLatin1(c.cliente));
        // Boxes recorded in the previous round are dropped because the whole list of texts is
        // compared below. The answer has to be ready before the click, as the box opens during it.
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn2->click();
        // The messages hold an accented letter in UTF-8. Read as Latin-1, the "ú" would become two
        // characters and the texts would differ.
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f->DBGrid1->rowCount(), 0);
        EXPECT_EQ(f->GDTpg->rowCount(), 0);
    }
    f->cbemp->setEditText(u"1"_s);
    f->Edit1->setText(u"10"_s);
    // No answer is queued here, since a valid query must raise no box.
    caixas.clear();
    f->BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(clientes(f->DBGrid1), QStringList{u"MARIA SOUZA 100,00"_s});
}

// Walks one screen through a whole working session. The rows, the granted right and the current
// cell carry over from step to step, so moving a block changes what the later ones see.
TEST_P(ReceivedBillsScreenTest, TodaysSettlementsAreListedNarrowedByShortcutsCorrectedAndReversed)
{
    // Maria's 100,00 due 20/03 settled today with 100,00 (invoice 55) and a
    // part of 40,00 of 80,00 due 30/03; Joao's 60,00 settled on 01/03.
    const int t1 = titulo(8001, 1, "100", QDate(2024, 3, 20));
    const int t2 = titulo(8002, 1, "80", QDate(2024, 3, 30));
    // This title's settlement falls before the day the screen opens on, so it must stay out of
    // each list below.
    const int t3 = titulo(8003, 1, "60", QDate(2024, 2, 20), "0", "0", 30);
    db().command(u"UPDATE T_REC SET NUMNF = '55', PCTIT = 100, STATIT = 'Q' WHERE AUTOCOD = ?"_s, {t1});
    db().command(u"UPDATE T_REC SET PCTIT = 40 WHERE AUTOCOD = ?"_s, {t2});
    // The types differ (1 and 4) so that the summary grid gets two lines, and the times 09:00 and
    // 09:30 match the order expected of the rows.
    const qint64 b1 = baixa(t1, "100", QDateTime(hoje(), QTime(9, 0)), 1, "QUITADO");
    const qint64 b2 = baixa(t2, "40", QDateTime(hoje(), QTime(9, 30)), 4, "PARCIAL");
    baixa(t3, "60", QDateTime(QDate(2024, 3, 1), QTime(9, 0)), 1, "");
    auto *f = abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u".:: Contas Recebidas"_s);
    EXPECT_EQ(f->ini->text(), u"25/03/2024"_s);
    EXPECT_EQ(f->Edit2->text(), u"0"_s);
    // The box opens on the plain code "1", while its entries are padded to five digits. Both forms
    // have to name the same company, which the query by entry 1 further down relies on.
    EXPECT_EQ(f->cbemp->currentText(), u"1"_s);
    QStringList empresas;
    for (int i = 0; i < f->cbemp->count(); ++i)
        empresas << f->cbemp->itemText(i);
    ASSERT_GE(empresas.size(), 3) << "a blank entry and two companies";
    EXPECT_EQ(empresas.mid(0, 3), (QStringList{QString(), u"00001"_s, u"00002"_s}));
    EXPECT_TRUE(f->CheckBox2->isChecked());
    f->CheckBox4->setChecked(true);
    EXPECT_FALSE(f->CheckBox2->isChecked()) << "the two date kinds exclude each other";
    f->CheckBox2->setChecked(true);
    EXPECT_FALSE(f->CheckBox4->isChecked());

    // The padded entry of the other company narrows the list to its settlements: none.
    f->cbemp->setCurrentIndex(2);
    f->BitBtn2->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    // Entry 1 is "00001". The totals expected next are 100,00 + 40,00 = 140,00 over 2 settlements.
    f->cbemp->setCurrentIndex(1);
    f->BitBtn2->click();
    EXPECT_EQ(clientes(f->DBGrid1), (QStringList{u"MARIA SOUZA 100,00"_s, u"MARIA SOUZA 40,00"_s}));
    EXPECT_EQ(f->StaticText1->text(), u"140,00"_s);
    EXPECT_EQ(f->StaticText2->text(), u"2"_s);
    // 5 days late at company 1's 0,33 % a day of 100,00.
    EXPECT_EQ(f->JurRebr->text(), u"1,65"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 7)->text(), u"5"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 0)->foreground().color(), QColor(Qt::red)) << "a title still open";
    // The label shows the remark of the current row: the first one after a query, and the edited
    // one further down.
    EXPECT_EQ(f->lbobs->text(), u"QUITADO"_s);
    ASSERT_EQ(f->GDTpg->rowCount(), 2);
    EXPECT_EQ(f->GDTpg->item(0, 1)->text(), u"DINHEIRO"_s);

    // "Dias de Atraso:" takes digits only.
    caixas.answer(u"OK"_s);
    f->Edit2->setFocus();
    // With the cursor at the end, an accepted letter would give "0x". The text staying "0" shows
    // that the key was refused and not merely reported.
    QTest::keyClick(f->Edit2, Qt::Key_End);
    QTest::keyClicks(f->Edit2, u"x"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\nInforme somente números!"_s});
    EXPECT_EQ(f->Edit2->text(), u"0"_s);

    // "Pelo Cliente": every period and company.
    f->DBGrid1->setCurrentCell(0, 2);
    f->Fornecedor1Click();
    EXPECT_EQ(f->Edit1->text(), u"10"_s);
    // An emptied date field may still show its separators, so they are removed before the test for
    // blank.
    EXPECT_TRUE(f->ini->text().remove(u'/').trimmed().isEmpty());
    EXPECT_EQ(f->StaticText2->text(), u"2"_s);
    // "Com N.F." runs the query at once.
    f->CheckBox3->click();
    EXPECT_EQ(clientes(f->DBGrid1), QStringList{u"MARIA SOUZA 100,00"_s});
    f->CheckBox3->click();
    // "De Hoje".
    f->DBGrid1->setCurrentCell(0, 2);
    f->DeHoje1Click();
    EXPECT_EQ(f->ini->text(), u"25/03/2024"_s);
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    // Both of Maria's settlements are back through the date alone. Joao's, made on 01/03, stays
    // out although the customer filter is gone.
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);

    // The remark is read-only without the right; with it, typed and stored alone.
    EXPECT_FALSE(f->DBGrid1->item(1, 12)->flags() & Qt::ItemIsEditable);
    // The right is granted before the query runs again, so that the rows it fills can take the
    // edit.
    contexto.habilitados << u"ContasRecebidasAlterarObservao1"_s;
    f->BitBtn2->click();
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(1, 12);
    f->DBGrid1->editItem(f->DBGrid1->item(1, 12));
    // Qt places an open cell editor under the view's viewport. Finding none means the cell did not
    // go into editing.
    auto *editor = f->DBGrid1->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old text makes the typing replace "PARCIAL" instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, u"CONFERIDO"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid commits a typed cell once its queued events run.
    QApplication::processEvents();
    EXPECT_EQ(f->DBGrid1->item(1, 12)->text(), u"CONFERIDO"_s);
    EXPECT_EQ(f->lbobs->text(), u"CONFERIDO"_s);
    EXPECT_EQ(rows(u"SELECT OBS FROM T_RECB WHERE AUTOCOD = ?"_s, {b2}), QStringList{u"CONFERIDO"_s});
    // The other settlement is read too, to show that the update reached the edited row alone.
    EXPECT_EQ(rows(u"SELECT OBS FROM T_RECB WHERE AUTOCOD = ?"_s, {b1}), QStringList{u"QUITADO"_s});

    // The export offers the labelled fields.
    f->Button1->click();
    ASSERT_FALSE(dialogos.exportado.isEmpty());
    EXPECT_EQ(dialogos.exportado[0].first(), u"EMP"_s);
    EXPECT_TRUE(dialogos.exportado[0].contains(u"JUROS A RECEBER"_s));
    // Row 0 of the export holds the headings and row 1 the first settlement. The column is looked
    // up by its heading, so the check survives a change of column order, and `value()` gives an
    // empty string instead of failing when the row or column is absent.
    EXPECT_EQ(dialogos.exportado.value(1).value(dialogos.exportado[0].indexOf(u"JUROS A RECEBER"_s)),
              u"1,65"_s);

    // The reversal of the part: the title open again, the totals those of the query.
    f->DBGrid1->setCurrentCell(1, 2);
    caixas.answer(u"Sim"_s);
    f->BitBtn3->click();
    // The box about digits is still recorded from earlier in this test, hence `last()`.
    EXPECT_EQ(caixas.texts().last(), u"Deseja estornar esta baixa?"_s);
    // The 40,00 is taken back from the paid amount (40 - 40 = 0.00), the status returns to "A" and
    // the remark names the user.
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, OBSTIT FROM T_REC WHERE AUTOCOD = ?"_s, {t2}),
              QStringList{u"A|0.00|tit em abe ref estorno baixa usuario ANA"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB WHERE AUTOCOD = ?"_s, {b2}), 0);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    // The row leaves the grid without a new query, so the total still includes the reversed 40,00.
    // It becomes 100,00 only after the printout below.
    EXPECT_EQ(f->StaticText1->text(), u"140,00"_s);

    // The detailed printout as "Relatorio.pdf", opened.
    f->BitBtn1->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    const QString texto = TextoDoPdf(caixas.opened().first());
    EXPECT_TRUE(texto.contains(u"Total do dia 100,00"_s)) << texto.toStdString();
    EXPECT_EQ(f->StaticText1->text(), u"100,00"_s) << "printing runs the query again";
}

// "Imprimir" prints the report its page and boxes choose: the summary by
// payment type on its page, by settlement date when grouped by it, with the
// daily totals when "Totalizador em cada dia" is ticked, else without them.
TEST_P(ReceivedBillsScreenTest, ThePrintoutFollowsThePageAndTheBoxes)
{
    const int t1 = titulo(8001, 1, "100", QDate(2024, 3, 20));
    baixa(t1, "100", QDateTime(hoje(), QTime(9, 0)), 1, "QUITADO");
    auto *f = abrir();
    ASSERT_NE(f, nullptr);
    f->BitBtn2->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
    // The reports share one file name, so the old file is removed before each print. Without that,
    // a print that wrote nothing would pass on the text of the previous report; here it returns an
    // empty string instead.
    auto impresso = [&] {
        QFile::remove(arquivo);
        f->BitBtn1->click();
        return QFile::exists(arquivo) ? TextoDoPdf(arquivo) : QString();
    };
    ASSERT_TRUE(f->cktotalizador->isChecked()) << "ticked at start";
    const QString detalhado = impresso();
    EXPECT_TRUE(detalhado.contains(u"Total do dia"_s)) << detalhado.toStdString();
    EXPECT_FALSE(detalhado.contains(u"POR DATA DE BAIXA"_s));
    f->cktotalizador->setChecked(false);
    const QString simples = impresso();
    // An empty text would also pass the check for an absent daily total, so it is ruled out first.
    EXPECT_FALSE(simples.isEmpty());
    EXPECT_FALSE(simples.contains(u"Total do dia"_s)) << simples.toStdString();
    EXPECT_TRUE(simples.contains(u"Total Geral"_s));
    f->chkAgruparDtBaixa->setChecked(true);
    const QString porBaixa = impresso();
    EXPECT_TRUE(porBaixa.contains(u"CONTAS RECEBIDAS POR DATA DE BAIXA"_s)) << porBaixa.toStdString();
    EXPECT_TRUE(porBaixa.contains(u"DATA DA BAIXA:"_s));
    // The grouping box is still ticked from the step before, so this also shows that the chosen
    // page takes precedence over it.
    f->PageControl1->setCurrentIndex(1);
    const QString porTipo = impresso();
    EXPECT_TRUE(porTipo.contains(u"CONTAS RECEBIDAS POR TIPOS DE PAGAMENTOS"_s)) << porTipo.toStdString();
    EXPECT_TRUE(porTipo.contains(u"DINHEIRO"_s));
}

TEST_P(ReceivedBillsScreenTest, AGroupedLineIsNeitherReversedNorCorrected)
{
    // Settled 5 days late and on the day: the grouped line counts no days.
    const int t1 = titulo(8101, 1, "100", QDate(2024, 3, 20));
    const int t2 = titulo(8102, 1, "50", QDate(2024, 3, 25));
    baixa(t1, "100", QDateTime(hoje(), QTime(9, 0)), 1, "");
    baixa(t2, "50", QDateTime(hoje(), QTime(9, 0)), 1, "");
    auto *f = abrir();
    ASSERT_NE(f, nullptr);
    f->CheckBox2->setChecked(false);
    f->CheckBox1->setChecked(true);
    f->BitBtn2->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    // Both settlements fold into one line: 100,00 + 50,00.
    EXPECT_EQ(f->DBGrid1->item(0, 5)->text(), u"150,00"_s);
    // Neither settlement carries a remark, so this text comes from the grouping and not from a
    // stored row.
    EXPECT_EQ(f->DBGrid1->item(0, 12)->text(), u"ASSOCIADO EM DIA"_s);
    // Listed singly, the first settlement would show 5 days and 1,65 of interest. The grouped line
    // shows neither.
    EXPECT_EQ(f->DBGrid1->item(0, 7)->text(), u"0"_s);
    EXPECT_EQ(f->JurRebr->text(), u"0,00"_s);
    EXPECT_FALSE(f->cktotalizador->isChecked()) << "a grouped list has no daily totals";
    f->DBGrid1->setCurrentCell(0, 2);
    // "Sim" would confirm a reversal if the screen asked for one, and "OK" closes the message that
    // refuses it. Only the last text is checked, so it does not matter here whether the question
    // comes first.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"Agrupar por Cliente"_s)) << caixas.texts().join(u'|').toStdString();
    // The refusal must leave both stored settlements and the grouped line as they were.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 2);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    // By settlement date, the list as queried.
    f->chkAgruparDtBaixa->setChecked(true);
    f->BitBtn1->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_TRUE(TextoDoPdf(caixas.opened().first()).contains(u"TOTAIS 150,00 150,00"_s));
}

// The two names open one screen, each with its own caption, buttons, filters and page titles.
// The received side wears the theme (its background, the title style on
// both grids), and the upper-cased "Obs:" finds a remark kept in small
// letters.
TEST_P(ReceivedBillsScreenTest, TheReceivedBillsWearTheThemeAndFindARemarkInSmallLetters)
{
    // The colour is set before the screen is built, and is an unusual one so that a default
    // palette could not match it by chance.
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    const int t1 = titulo(8101, 1, "90", QDate(2024, 3, 20));
    const int t2 = titulo(8102, 1, "60", QDate(2024, 3, 21));
    baixa(t1, "90", QDateTime(hoje(), QTime(9, 0)), 1, "");
    // This remark also starts with "PAGO", so the filter has to match more than the first word to
    // leave it out.
    baixa(t2, "60", QDateTime(hoje(), QTime(9, 30)), 1, "PAGO NO BALCAO");
    // The accented remark goes in by a separate update because `baixa` reads its text as Latin-1.
    db().command(u"UPDATE T_RECB SET OBS = ? WHERE CODREC = ?"_s, {u"pago com pix à tarde"_s, t1});
    auto *f = abrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(12, 34, 56));
    // Qt paints the palette's window colour on a child widget only when this flag is set, so the
    // palette alone would not show once the screen is embedded in another.
    EXPECT_TRUE(f->autoFillBackground());
    // A grid without the property gives an invalid colour here, which fails the comparison.
    for (const QTableWidget *g : {f->DBGrid1, f->GDTpg})
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
            << g->objectName().toStdString();
    digitar(f->obs, u"pago com pix"_s);
    EXPECT_EQ(f->obs->text(), u"PAGO COM PIX"_s);
    f->BitBtn2->click();
    EXPECT_EQ(clientes(f->DBGrid1), QStringList{u"MARIA SOUZA 90,00"_s});
    EXPECT_EQ(f->StaticText1->text(), u"90,00"_s);
    ASSERT_EQ(f->GDTpg->rowCount(), 1);
    // The summary by type follows the same filter: 90,00, not the 150,00 of both settlements.
    EXPECT_EQ(f->GDTpg->item(0, 2)->text(), u"90,00"_s);
}

// A company, a salesperson, a user, a condition and a payment type
// registered after the screen opened are offered as their lists drop down
// or their box is entered, and the entry chosen stays chosen.
TEST_P(ReceivedBillsScreenTest, TheListsAreReadAgainAsTheyDropDownOrTheirBoxIsEntered)
{
    const int t = titulo(8201, 1, "120", QDate(2024, 3, 20));
    auto *f = abrir();
    ASSERT_NE(f, nullptr);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (7, 'LOJA NOVA', 'NOVA')"_s);
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (9, 1, 'ZELIA')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (77, 'A PRAZO 45')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (66, 'VALE TROCA')"_s);
    baixa(t, "120", QDateTime(hoje(), QTime(10, 0)), 66, "");
    // ZECA is written nowhere but on this settlement, so the users' list can offer the name only
    // from there.
    db().command(u"UPDATE T_RECB SET CODUSU = 'ZECA' WHERE CODREC = ?"_s, {t});
    // These checks show that the open screen does not yet know the new records, so finding them
    // later proves a fresh read.
    ASSERT_EQ(f->cbemp->findText(u"00007"_s), -1);
    ASSERT_EQ(f->cbven->findText(u"009-ZELIA"_s), -1);
    ASSERT_EQ(f->cbusu->findText(u"ZECA"_s), -1);
    ASSERT_EQ(f->cond->findText(u"077 - A PRAZO 45"_s), -1);
    ASSERT_EQ(f->tipo->findText(u"066 - VALE TROCA"_s), -1);

    for (QComboBox *c : {f->cbemp, f->cbven, f->cbusu}) {
        c->showPopup();
        c->hidePopup();
    }
    QStringList empresas;
    for (int i = 0; i < f->cbemp->count(); ++i)
        empresas << f->cbemp->itemText(i);
    EXPECT_EQ(empresas, (QStringList{QString(), u"00001"_s, u"00002"_s, u"00007"_s}));
    EXPECT_EQ(f->cbemp->currentText(), u"1"_s) << "the company typed kept";
    ASSERT_NE(f->cbven->findText(u"009-ZELIA"_s), -1);
    EXPECT_TRUE(f->cbven->itemText(0).isEmpty());
    ASSERT_NE(f->cbusu->findText(u"ZECA"_s), -1);
    f->cbven->setCurrentIndex(f->cbven->findText(u"009-ZELIA"_s));
    f->cbusu->setCurrentIndex(f->cbusu->findText(u"ZECA"_s));
    // The lists drop down a second time, now with an entry chosen, to see what a fresh read does
    // to the choice. The salesperson is kept, while the user goes back to blank.
    for (QComboBox *c : {f->cbven, f->cbusu}) {
        c->showPopup();
        c->hidePopup();
    }
    EXPECT_EQ(f->cbven->currentText(), u"009-ZELIA"_s) << "the choice kept";
    EXPECT_EQ(f->cbusu->currentIndex(), 0) << "the users' list drops down on its blank entry";
    EXPECT_TRUE(f->cbusu->currentText().isEmpty());
    ASSERT_NE(f->cbusu->findText(u"ZECA"_s), -1);
    // The user has to be chosen again because the drop-down above cleared the choice, and the
    // query at the end relies on it.
    f->cbusu->setCurrentIndex(f->cbusu->findText(u"ZECA"_s));

    f->cond->setFocus();
    EXPECT_NE(f->cond->findText(u"077 - A PRAZO 45"_s), -1);
    EXPECT_EQ(f->tipo->findText(u"066 - VALE TROCA"_s), -1) << "the types are read as their box or the carrier's is entered";
    f->portador->setFocus();
    ASSERT_NE(f->tipo->findText(u"066 - VALE TROCA"_s), -1);
    EXPECT_TRUE(f->tipo->itemText(0).isEmpty());
    f->tipo->setCurrentIndex(f->tipo->findText(u"066 - VALE TROCA"_s));
    // Entering the box reads the types once more, this time with one of them chosen.
    f->tipo->setFocus();
    EXPECT_EQ(f->tipo->currentText(), u"066 - VALE TROCA"_s) << "the choice kept";

    // The salesperson goes back to blank so that the query is narrowed by the new user and type
    // alone.
    f->cbven->setCurrentIndex(0);
    f->BitBtn2->click();
    EXPECT_EQ(clientes(f->DBGrid1), QStringList{u"MARIA SOUZA 120,00"_s}) << "the new type and user chosen";
}

// Opens both screens through their common base class and compares what sets them apart. The
// screens are not shown, so `abrir` and `dono` are not used.
TEST_P(ReceivedBillsScreenTest, EachNameOpensItsOwnSideOfTheSettledTitles)
{
    struct Caso
    {
        QString classe, objeto, titulo, consulta, fecha, abas;
        bool temVendedor, temConta;
        QString foco; // the first filters Tab goes through
    };
    // Buttons are written as "object name=caption". The same name does different work on each
    // side: BitBtn2 runs the query on the received side and closes the paid one, so code shared by
    // both cannot go by the button's name.
    const Caso casos[] = {
        {u"Tf_ConsRelCtaRecebidas"_s, u"f_ConsRelCtaRecebidas"_s, u".:: Contas Recebidas"_s, u"BitBtn2=OK"_s,
         u"BitBtn4=Fechar"_s, u"Titulos|Tipos de Pagamento"_s, true, false,
         u"cbemp cbusu cbempcad cbven cond tipo portador Edit1"_s},
        {u"Tf_ConsRelPagas"_s, u"f_ConsRelPagas"_s, u"Consulta de Contas Pagas"_s, u"BitBtn3=Consulta"_s,
         u"BitBtn2=Fechar"_s, u"Geral|Classificação Contábil"_s, false, true,
         u"cbemp cbempcad cbcta cbpg cbban cbusu Edit1 obs"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        // The pointer is local to the round, so each screen is destroyed before the next is
        // created.
        std::unique_ptr<QWidget> tela(contexto.telas.criar(c.classe, contexto, nullptr));
        auto *f = qobject_cast<finance::forms::ConsultaDeBaixas *>(tela.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.objeto);
        // `inherits` compares the full name with namespaces kept in Qt's meta-object, so the class
        // has to declare its own and not merely reuse that of its base.
        EXPECT_TRUE(f->inherits(("vx::finance::forms::" + c.classe.toStdString()).c_str()))
            << "its class goes by the name it opens by";
        EXPECT_EQ(f->windowTitle(), c.titulo);
        // Looks the button up by the part before "=" and rebuilds the pair from the real widget. A
        // missing button gives an empty string, which fails the comparison.
        auto botao = [&](const QString &nome) {
            const auto *b = f->findChild<QPushButton *>(nome.section(u'=', 0, 0));
            return b ? b->objectName() + u'=' + b->text() : QString();
        };
        EXPECT_EQ(botao(c.consulta), c.consulta);
        EXPECT_EQ(botao(c.fecha), c.fecha);
        EXPECT_EQ(f->PageControl1->tabText(0) + u'|' + f->PageControl1->tabText(1), c.abas);
        // A filter that belongs to the other side is a null pointer, so code shared by both sides
        // has to test `cbven` and `cbcta` before using them.
        EXPECT_EQ(f->cbven != nullptr, c.temVendedor);
        EXPECT_EQ(f->cbcta != nullptr, c.temConta);
        // The pointer alone would not reveal a box that was created but left unassigned, so the
        // children are counted by name as well.
        EXPECT_EQ(f->findChildren<QComboBox *>(u"cbven"_s).size(), c.temVendedor ? 1 : 0)
            << "no hidden box of the other side";
        QStringList foco{f->cbemp->objectName()};
        // The focus chain is a ring through the window's widgets and also holds ones that Tab
        // skips. The walk keeps the named ones that accept Tab and stops at eight, counting
        // `cbemp`, to match the length of the expected lists.
        for (QWidget *w = f->cbemp->nextInFocusChain(); foco.size() < 8; w = w->nextInFocusChain())
            // An editable list's own line box follows it unnamed.
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
                foco << w->objectName();
        EXPECT_EQ(foco.join(u' '), c.foco);
    }
}

VX_DB_TEST_SUITE(ReceivedBillsScreenTest);

} // namespace
} // namespace vx::test
