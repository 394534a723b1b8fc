// The issuing screen offscreen: the openings, the bank entry that follows
// the title by the bank-number rule, list edits, and the run to one PDF.

#include "boleto/forms/TF_Boletos.h"
#include "core/util/VendrixHome.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/boleto/forms/TelaDaEmissaoTest.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using boleto::forms::TF_Boletos;

// Drives TF_Boletos offscreen through its ways of issuing: the run over the whole list, one title
// on its bank's own page, the duplicata, a marked set without showing the screen, and registration
// at a gateway. A test adjusts the seeded rows, builds the screen, calls Abrir with an opening
// such as daVenda and then clicks or types. Results are read from the grid, the tables, the
// previews in dialogos and the messages and opened files in caixas. The current row sets the bank
// entry, so a test that needs another bank must choose it after the row.
class TelaDeBoletosTest : public TelaDaEmissaoTest
{
protected:
    // The gateway's progress window shows only once a registration outlasts
    // half a second, which on a busy machine it may: it closes itself.
    TelaDeBoletosTest() { modais.allow("QProgressDialog"); }

    void semear() override
    {
        // Must come first: the tests count on its five titles of sale 55 and on Bradesco's counter
        // standing at 41. The two banks added below cover a code with leading zeros and one that
        // is not a number.
        SemearEmissao(db());
        // Banco do Brasil stored as "001" while the titles carry 1.
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, TIPOCOB, LAYOUT, CNPJConta) VALUES "
                     "('001', 'BANCO DO BRASIL', '', 'S', 'cobBancoDoBrasil', 'CNAB 240', '11222333000181'), "
                     "('CX', 'CAIXINHA', 'S', 'S', '', '', '')"_s);
    }
    // Every text of a previewed document, a line each.
    static QString textos(const report::Document &d)
    {
        QString todos;
        for (const auto &p : d.pages)
            todos += p.texts().join(u'\n');
        return todos;
    }
    // The opening for sale 55 of customer 10 in company 1, mode "P", which lists all five seeded
    // titles. The codes travel as text.
    shell::BoletosDaNota daVenda()
    {
        shell::BoletosDaNota b;
        b.tipo = u"P"_s;
        b.codtit = u"55"_s;
        b.empven = u"1"_s;
        b.empcli = u"1"_s;
        b.cdcli = u"10"_s;
        return b;
    }
};

TEST_P(TelaDeBoletosTest, SaleOpeningListsItsTitlesAndFollowsTheCarrier)
{
    // Gives title 2 a carrier whose stored bank code is "001", so the match has to compare
    // numbers: as text, "1" and "001" would differ.
    db().command(u"UPDATE T_REC SET CODPOR = 1 WHERE AUTOCOD = 2"_s);
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    ASSERT_EQ(t.DBGrid1->rowCount(), 5);
    EXPECT_EQ(t.DBGrid1->item(0, 0)->text(), u"1000"_s);
    // Entries in text order; a code that is no number is listed but never matched.
    EXPECT_EQ(t.bco->count(), 4);
    EXPECT_EQ(t.bco->currentText(), u"237-BRADESCO"_s);
    t.DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(t.bco->currentText(), u"001-BANCO DO BRASIL"_s); // "001" against 1
    // Going back to row 0 shows that the entry follows the current row each time, not only on the
    // first move.
    t.DBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(t.bco->currentText(), u"237-BRADESCO"_s);
    // Comes from the company's DIASPROTESTO, set to 5 when the context logs in.
    EXPECT_EQ(t.dias->value(), 5);
}

// The list's hint, the removal button's, and Alt+F4 answered with a word
// instead of closing the screen.
TEST_P(TelaDeBoletosTest, HintsAndAltF4)
{
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    EXPECT_EQ(t.windowTitle(), u"Emissão de Documentos"_s);
    EXPECT_EQ(t.DBGrid1->toolTip(), u"Para marcar os títulos para impressão click na seta indicadora usando o Shift"_s);
    QStringList colunas;
    for (int c = 0; c < t.DBGrid1->columnCount(); ++c)
        colunas << t.DBGrid1->horizontalHeaderItem(c)->text();
    // The column order matters beyond the headings: other tests address the cells by position,
    // with 4 for "Valor" and 8 for "Nossos Nº".
    EXPECT_EQ(colunas, (QStringList{u"Título"_s, u"Seq"_s, u"Pedido"_s, u"Nota"_s, u"Valor"_s, u"DT.Venc."_s, u"Juros"_s,
                                    u"Multa"_s, u"Nossos Nº"_s, u"Env"_s}));
    EXPECT_EQ(t.SpeedButton1->text(), u"-"_s);
    EXPECT_EQ(t.SpeedButton1->toolTip(), u"Excluir Título da Lista de Impressão"_s);
    EXPECT_EQ(t.btnBoleto->text(), u"F5|Boleto"_s);
    EXPECT_EQ(t.BitBtn1->text(), u"Duplicata"_s);
    EXPECT_EQ(t.BitBtn2->text(), u"Fechar"_s);
    QTest::keyClick(&t, Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(caixas.texts().last(), u"Clique em Fechar para sair do módulo"_s);
    EXPECT_TRUE(t.isVisible());
}

// A letter in the protest days is dropped and told; digits, Backspace and
// Enter pass.
TEST_P(TelaDeBoletosTest, ProtestDaysTakeOnlyDigitsAndSaySo)
{
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    t.dias->setFocus();
    // The box opens with the company's 5. Selecting it lets the first digit typed replace it;
    // otherwise the digits would join the 5.
    t.dias->selectAll();
    caixas.clear();
    // "2" replaces the selection, "a" is dropped with one message and "5" is appended, giving 25.
    // The list compared must hold that single message, so the digits raised none.
    QTest::keyClicks(t.dias, u"2a5"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    EXPECT_EQ(t.dias->value(), 25);
    QTest::keyClick(t.dias, Qt::Key_Backspace);
    // Backspace leaves 2, the minus is dropped with the second message and 7 makes 27. A minus is
    // refused like a letter, so the days cannot turn negative.
    QTest::keyClicks(t.dias, u"-7"_s);
    EXPECT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(t.dias->value(), 27);
}

// Each mode reads different fields of the opening: the sale its number, the invoice codnf, the
// single title autocod, and the group seqtit and ventit as well. A mode the screen does not know
// lists nothing.
TEST_P(TelaDeBoletosTest, OpeningsOfEachMode)
{
    // Ties titles 2 and 3 to invoice 70, which is why the invoice opening lists two rows while the
    // sale still lists five.
    db().command(u"UPDATE T_REC SET CODNF = 70, SERIENF = '1', NUMNF = '321' WHERE AUTOCOD IN (2, 3)"_s);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, NRVEN, SERIE, NUMNF, VLNF) VALUES (70, 55, '1', 321, 500)"_s);
    shell::BoletosDaNota nota;
    nota.tipo = u"N"_s;
    nota.codnf = 70;
    shell::BoletosDaNota titulo;
    titulo.tipo = u"C"_s;
    titulo.codtit = u"1000"_s;
    titulo.autocod = 4;
    titulo.empcli = u"1"_s;
    titulo.cdcli = u"10"_s;
    // Copied from the single title, so the group case differs only in the three fields set below.
    shell::BoletosDaNota grupo = titulo;
    grupo.agrupada = true;
    grupo.seqtit = 4;
    grupo.ventit = QDate(2026, 6, 4);
    shell::BoletosDaNota outro;
    outro.tipo = u"X"_s;
    const struct
    {
        const char *nome;
        shell::BoletosDaNota abertura;
        int linhas;
    } casos[] = {{"sale", daVenda(), 5}, {"invoice", nota, 2}, {"one title", titulo, 1}, {"group", grupo, 1},
                 {"unknown mode", outro, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case, since a message left by an earlier one would break the check that
        // it appears exactly when the list is empty.
        caixas.clear();
        TF_Boletos t(contexto);
        t.Abrir(c.abertura);
        EXPECT_EQ(t.DBGrid1->rowCount(), c.linhas);
        EXPECT_EQ(caixas.texts().contains(u"\rNão existem títulos para impressão de boletos para este cliente!"_s),
                  c.linhas == 0);
    }
}

TEST_P(TelaDeBoletosTest, EditOfASettledTitleIsRefusedAndRemovingTouchesNothing)
{
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    // The title is settled behind the screen's back, after the list was loaded. The edit must
    // therefore check the stored state and not the row on the screen.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = 1"_s);
    t.DBGrid1->item(0, 8)->setText(u"0000777"_s);
    EXPECT_TRUE(caixas.texts().last().contains(u"não está mais em aberto"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = 1"_s), QString());
    // The refused text does not stay in the cell: it returns to the stored value, which is empty.
    EXPECT_EQ(t.DBGrid1->item(0, 8)->text(), QString());
    // An open title takes the edit.
    t.DBGrid1->item(1, 8)->setText(u"0000777"_s);
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 2"_s), u"0000777"_s);
    // Removing a row takes the title off the print list only: four rows remain on the screen and
    // five titles in the table.
    t.DBGrid1->setCurrentCell(2, 0);
    QTest::mouseClick(t.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(t.DBGrid1->rowCount(), 4);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC"_s), 5);
}

// The run numbers all five titles from one counter and puts them in a single PDF, unlike the
// bank's own page, which takes the current title alone.
TEST_P(TelaDeBoletosTest, RunNumbersTheTitlesAndOpensOnePdf)
{
    TF_Boletos t(contexto);
    QStringList perguntas;
    // Stands in for the text prompt and records its title and the address it offers. Returning no
    // value means that the user cancelled.
    t.perguntar = [&perguntas](const QString &titulo, const QString &, const QString &inicial) -> std::optional<QString> {
        perguntas << titulo + u':' + inicial;
        return std::nullopt; // the e-mail is declined
    };
    t.Abrir(daVenda());
    abrir(t);
    QTest::mouseClick(t.btnBoleto, Qt::LeftButton);
    // The counter stood at 41 and the five titles took 42 to 46, so the first row shows 0000042
    // and title 5 holds 0000046.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 46);
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 5"_s), u"0000046"_s);
    ASSERT_EQ(caixas.opened().size(), 1);
    const QString pdf = caixas.opened().first();
    EXPECT_EQ(pdf, t.UltimoPdf());
    // The name is built from the date and time down to the millisecond, here 14:00 on 4 May 2026.
    EXPECT_EQ(QFileInfo(pdf).fileName(), u"boleto_20260504_140000000.pdf"_s);
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(t.btnBoleto->isEnabled());
    // The list shows the numbers given.
    EXPECT_EQ(t.DBGrid1->item(0, 8)->text(), u"0000042"_s);
    // The prompt came up once with the customer's address filled in. Declining it ends the offer,
    // so the success message must be absent.
    EXPECT_EQ(perguntas, QStringList{u"Enviar Email:maria@example.com"_s});
    EXPECT_FALSE(caixas.texts().contains(u"Processo concluído e Email enviado com sucesso!"_s));
}

TEST_P(TelaDeBoletosTest, BoletoButtonPrintsTheCurrentTitleOnTheBanksOwnPage)
{
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    ASSERT_TRUE(t.BitBtn3->isVisible());
    t.DBGrid1->setCurrentCell(1, 0);
    QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
    // Bradesco: one preview of one page, the next number of the counter on the
    // title shown, the list staying on it.
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    // The own page stores the number with eleven digits, 00000000042, while the run of the whole
    // list stores seven.
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 2"_s), u"00000000042"_s);
    // Only the current title is numbered; the other four still have none.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE COALESCE(NOSSONUM, '') <> ''"_s), 1);
    EXPECT_EQ(t.DBGrid1->currentRow(), 1);
    EXPECT_EQ(t.DBGrid1->item(1, 8)->text(), u"00000000042"_s);
    // Printed again: the same number, nothing written.
    QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1}));
    // The reprint found the number already on the title, so the counter stays at 42 after two
    // previews.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 42);
    // A bank without an own page is refused by name and writes nothing.
    t.bco->setCurrentText(u"CX-CAIXINHA"_s);
    QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().last().contains(u"não tem boleto de layout próprio"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(dialogos.paginas.size(), 2);
}

// Each bank's own page by a click on "Boleto": its previews (Banco do Brasil
// twice), the new number stored with the carrier and shown in the list row,
// the list staying on the title; a reprint writes nothing.
TEST_P(TelaDeBoletosTest, EachBanksPageStoresTheNumberOnceAndShowsItInTheList)
{
    // Completes the account seeded with few fields, so that its page can be printed, and starts
    // its counter at 7.
    db().command(u"UPDATE T_BCO SET AGENCIA = '1234', DIGAGENCIA = '5', CONTA = '12345', DIGCONTA = '6', "
                 "CONTRATO = '7654321', CARTEIRA = '17', NRBOLETO = 7 WHERE CDBAN = '001'"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, "
                 "TIPOCOB, LAYOUT, NRBOLETO) VALUES "
                 "('003', 'AMAZONIA', 'S', 'S', '1', '1234', '5', '12345', '6', 'cobBancoDaAmazonia', 'CNAB 400', 5), "
                 "('341', 'ITAU', 'S', 'S', '109', '1234', '5', '12345', '6', 'cobItau', 'CNAB 400', 5), "
                 "('399', 'HSBC', 'S', 'S', 'CSB', '1234', '5', '123456', '7', 'cobHSBC', 'CNAB 400', 5)"_s);
    const struct
    {
        const char *entrada;
        int portador, previas;
    } casos[] = {{"001-BANCO DO BRASIL", 1, 2}, {"003-AMAZONIA", 3, 1}, {"341-ITAU", 341, 1}, {"399-HSBC", 399, 1}};
    // Moves down one row per bank. The database is kept between cases, so each bank needs a title
    // that has no number yet.
    int linha = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        TF_Boletos t(contexto);
        t.Abrir(daVenda());
        abrir(t);
        ASSERT_LT(linha, t.DBGrid1->rowCount());
        t.DBGrid1->setCurrentCell(linha, 0);
        // Chosen after the row, because changing the row sets the entry back to the title's
        // carrier.
        t.bco->setCurrentIndex(t.bco->findText(QString::fromUtf8(c.entrada)));
        ASSERT_GE(t.bco->currentIndex(), 0);
        const int autocod = t.Linhas()[linha].autocod;
        dialogos.paginas.clear();
        QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
        // QList<int>(n, 1) holds n ones: {1, 1} for Banco do Brasil, two previews of one page
        // each, and {1} for the others.
        EXPECT_EQ(dialogos.paginas, QList<int>(c.previas, 1)) << caixas.texts().join(u" | "_s).toStdString();
        const QString numero = texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
        EXPECT_FALSE(numero.isEmpty());
        EXPECT_EQ(contar(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), c.portador);
        EXPECT_EQ(t.DBGrid1->currentRow(), linha);
        EXPECT_EQ(t.DBGrid1->item(linha, 8)->text(), numero);
        // The first three characters are the bank code as stored, "001", while the title's CODPOR
        // holds the plain number 1.
        const QString codigo = QString::fromUtf8(c.entrada).left(3);
        const int contador = contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = ?"_s, {codigo});
        t.bco->setCurrentIndex(t.bco->findText(QString::fromUtf8(c.entrada)));
        QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
        // The reprint repeats the same previews, so Banco do Brasil reaches four and the others
        // two, with the title's number and the bank's counter unchanged.
        EXPECT_EQ(dialogos.paginas.size(), 2 * c.previas);
        EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), numero);
        EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = ?"_s, {codigo}), contador);
        ++linha;
    }
    // Four banks printed one title each, so one of the five must still be without a number.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE COALESCE(NOSSONUM, '') <> ''"_s), 4);
}

TEST_P(TelaDeBoletosTest, EnterOnTheListPrintsEveryTitleThenCloses)
{
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    const int titulos = t.DBGrid1->rowCount();
    // With a single row, printing every title could not be told from printing the current one.
    ASSERT_GT(titulos, 1);
    t.DBGrid1->setFocus();
    t.DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(t.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(dialogos.paginas.size(), titulos);
    // Counting distinct numbers shows that no two titles share one. The counter agrees: 41 plus
    // five titles gives 46.
    EXPECT_EQ(contar(u"SELECT COUNT(DISTINCT NOSSONUM) FROM T_REC WHERE NRVEN = 55 AND COALESCE(NOSSONUM, '') <> ''"_s), titulos);
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 41 + titulos);
    // Closing by Enter counts as accepted, which tells a finished run from a screen that was
    // dismissed.
    EXPECT_EQ(t.result(), int(QDialog::Accepted));
}

TEST_P(TelaDeBoletosTest, DuplicataButtonPreviewsTheCurrentTitleBlankWhenAsked)
{
    // Without the menu item's right the blank duplicata cannot be asked for.
    {
        TF_Boletos sem(contexto);
        sem.Abrir(daVenda());
        abrir(sem);
        EXPECT_FALSE(sem.CheckBox1->isEnabled());
        // A click on a disabled box must change nothing, so the blank form cannot be asked for
        // without the right.
        QTest::mouseClick(sem.CheckBox1, Qt::LeftButton);
        EXPECT_FALSE(sem.CheckBox1->isChecked());
        sem.close();
    }
    // Granted before the second screen is built; the first one, built without it, is closed by
    // then.
    contexto.HabilitarItem(u"ImprimirDuplicataemBranco1"_s, true);
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    ASSERT_TRUE(t.BitBtn1->isVisible());
    ASSERT_TRUE(t.CheckBox1->isVisible());
    EXPECT_TRUE(t.CheckBox1->isEnabled());
    EXPECT_EQ(t.CheckBox1->text(), u"Duplicata em Branco"_s);
    t.DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_TRUE(textos(dialogos.visualizado).contains(u"MARIA SOUZA"_s));
    QTest::mouseClick(t.CheckBox1, Qt::LeftButton);
    ASSERT_TRUE(t.CheckBox1->isChecked());
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas.size(), 2);
    // The blank duplicata drops the customer's name but keeps the issuing company's, so it is an
    // empty form and not an empty page.
    EXPECT_FALSE(textos(dialogos.visualizado).contains(u"MARIA SOUZA"_s));
    EXPECT_TRUE(textos(dialogos.visualizado).contains(u"LOJA CENTRO LTDA"_s));
}

TEST_P(TelaDeBoletosTest, DuplicataWithRepresentativesPrintsTheTypedValueThenGivesTheTitleItsOwnBack)
{
    // Reads the stored value and not the cell, since each edit and each return of the old value
    // must reach the table.
    const auto valor = [this](int autocod) {
        return texto(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}).toDouble();
    };
    // With this flag on, the "Valor" column takes edits; without it the cells are read-only, as
    // the next test checks. It is set before the screen is built.
    contexto.sessao.RepreSN = true;
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    // Titles 1 and 2 (100,00 and 200,00) typed over; only the first gets its
    // duplicata, and typed twice it still gets back what it held at first.
    t.DBGrid1->item(0, 4)->setText(u"1.234,56"_s);
    // The second edit must not replace the value kept for later. Title 1 has to return to 100,00
    // and not to the 1.234,56 typed in between.
    t.DBGrid1->item(0, 4)->setText(u"1.500,00"_s);
    t.DBGrid1->item(1, 4)->setText(u"250,00"_s);
    EXPECT_DOUBLE_EQ(valor(1), 1500.0);
    EXPECT_DOUBLE_EQ(valor(2), 250.0);
    t.DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas, QList<int>{1}) << caixas.texts().join(u" | "_s).toStdString();
    // The page carries the typed 1.500,00, and by the end of the click the title holds 100,00
    // again. The old value must therefore return only after the page has been built.
    EXPECT_TRUE(textos(dialogos.visualizado).contains(u"1.500,00"_s));
    EXPECT_DOUBLE_EQ(valor(1), 100.0);
    EXPECT_EQ(t.DBGrid1->item(0, 4)->text(), u"100,00"_s);
    EXPECT_FALSE(db().scalar(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = 1"_s).isNull());
    // The other title keeps its typed value until its own duplicata.
    EXPECT_DOUBLE_EQ(valor(2), 250.0);
    // A second duplicata of the first title has nothing to give back.
    db().command(u"UPDATE T_REC SET VALTIT = 111 WHERE AUTOCOD = 1"_s);
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas.size(), 2);
    EXPECT_DOUBLE_EQ(valor(1), 111.0);
    // Title 2 goes the same way on its own: 250,00 is printed and then 200,00 is stored again.
    t.DBGrid1->setCurrentCell(1, 0);
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(textos(dialogos.visualizado).contains(u"250,00"_s));
    EXPECT_DOUBLE_EQ(valor(2), 200.0);
}

TEST_P(TelaDeBoletosTest, DuplicataWithoutRepresentativesWritesNothing)
{
    TF_Boletos t(contexto);
    t.Abrir(daVenda());
    abrir(t);
    EXPECT_FALSE(t.DBGrid1->item(0, 4)->flags() & Qt::ItemIsEditable);
    // Noted before printing, because an unchanged DTSTA shows that the title's row was not
    // updated, which comparing the value alone would not.
    const QString antes = texto(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = 1"_s);
    t.DBGrid1->setCurrentCell(0, 0);
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_DOUBLE_EQ(texto(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = 1"_s).toDouble(), 100.0);
    EXPECT_EQ(texto(u"SELECT DTSTA FROM T_REC WHERE AUTOCOD = 1"_s), antes);
}

// For this bank the same button opens a PDF file instead of a preview, and still numbers only the
// current title.
TEST_P(TelaDeBoletosTest, BoletoButtonHandsASantanderTitleAloneToTheComponent)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, "
                 "CEDENTE, TIPOCOB, LAYOUT, NRBOLETO, CNPJConta, VARCARTEIRA) VALUES ('033', 'SANTANDER', 'S', 'S', '101', '1234', '5', "
                 "'1234567', '8', '7654321', 'cobSantander', 'CNAB 400', 10, '11222333000181', '0')"_s);
    TF_Boletos t(contexto);
    t.perguntar = [](const QString &, const QString &, const QString &) -> std::optional<QString> { return std::nullopt; };
    t.Abrir(daVenda());
    abrir(t);
    // The entry follows the title's carrier, so the bank is chosen after the title.
    t.DBGrid1->setCurrentCell(2, 0);
    t.bco->setCurrentText(u"033-SANTANDER"_s);
    ASSERT_EQ(t.bco->currentText(), u"033-SANTANDER"_s);
    // Read from the list row, so that the later queries follow the title itself and not its place
    // in the grid.
    const int autocod = t.Linhas()[2].autocod;
    QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(QFileInfo::exists(caixas.opened().first()));
    // Only that title got a number, from the Santander account's counter.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE COALESCE(NOSSONUM, '') <> ''"_s), 1);
    EXPECT_NE(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QString());
    // The account's counter began at 10 and one title took 11. All five rows stay listed
    // afterwards.
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '033'"_s), 11);
    EXPECT_EQ(t.Linhas().size(), 5);
    // Its PDF is named after the title and instalment, in the boleto PDF
    // folder, with the wallet 101 whatever the account holds.
    EXPECT_EQ(caixas.opened().first(), VendrixHome::file(u"BOLETO/PDF/boleto_1000_3.pdf"_s));
    EXPECT_EQ(caixas.opened().first(), t.UltimoPdf());
    const QString pagina = programOutput(u"pdftotext"_s, {u"-layout"_s, t.UltimoPdf(), u"-"_s});
    // The account's variation is "0": the barcode's wallet field still reads 101.
    EXPECT_TRUE(pagina.contains(QRegularExpression(u"03399\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{2}101\\d "_s))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(u"11.222.333/0001-81"_s));
    // Printed again: the same number, nothing written, one more PDF opened.
    const QString numero = texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
    // The row and the bank are set again in that order before each reprint, so the entry cannot be
    // left on another carrier.
    t.DBGrid1->setCurrentCell(2, 0);
    t.bco->setCurrentText(u"033-SANTANDER"_s);
    QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(caixas.opened().size(), 2);
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), numero);
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '033'"_s), 11);
    // A machine with nothing that opens a PDF is told so.
    caixas.setOpensFiles(false);
    t.DBGrid1->setCurrentCell(2, 0);
    t.bco->setCurrentText(u"033-SANTANDER"_s);
    QTest::mouseClick(t.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Nao foi possivel abrir o PDF do boleto."_s);
    EXPECT_TRUE(QFileInfo::exists(t.UltimoPdf()));
}

// Prints a given list of titles, each through its own carrier, without showing the screen. A title
// without a carrier ends the run, and what was printed before it stays printed.
TEST_P(TelaDeBoletosTest, MarkedTitlesOfTheReceivablesQueryPreviewEachInMarkOrderAndStopAtARefusal)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, CARTEIRA, AGENCIA, DIGAGENCIA, CONTA, DIGCONTA, "
                 "TIPOCOB, LAYOUT, NRBOLETO, CNPJConta, VARCARTEIRA) VALUES ('033', 'SANTANDER', 'S', 'S', '101', '1234', '5', "
                 "'1234567', '8', 'cobSantander', 'CNAB 400', 10, '11222333000181', '101')"_s);
    db().command(u"UPDATE T_BCO SET CARTEIRA = '17', CONTRATO = '7654321' WHERE CDBAN = '104'"_s);
    // 3: Santander; 2: bank 104; 1: Bradesco already numbered; 5: no carrier.
    db().command(u"UPDATE T_REC SET CODPOR = 33 WHERE AUTOCOD = 3"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 104 WHERE AUTOCOD = 2"_s);
    db().command(u"UPDATE T_REC SET NOSSONUM = '00000000009', DIGITONUM = '1' WHERE AUTOCOD = 1"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 0 WHERE AUTOCOD = 5"_s);
    TF_Boletos t(contexto);
    // The order given is neither ascending nor that of the grid, so the last preview and the last
    // PDF belong to title 1, as the checks below expect.
    t.ImprimirBoletosMarcados({{3, 2, 1}});
    EXPECT_FALSE(t.isVisible());
    ASSERT_EQ(dialogos.paginas, (QList<int>{1, 1, 1})) << caixas.texts().join(u" | "_s).toStdString();
    // visualizado holds the last preview, that of title 1, with the number it already had.
    EXPECT_TRUE(textos(dialogos.visualizado).contains(u"09/00000000009-"_s));
    EXPECT_EQ(QFileInfo(t.UltimoPdf()).fileName(), u"boleto_1000_1.pdf"_s);
    EXPECT_TRUE(QFileInfo(VendrixHome::file(u"Boletos/062026/boleto_1000_3.pdf"_s)).isFile());
    // Santander's counter moved from 10 to 11, stored with eight digits. Bradesco's stays at 41
    // because title 1 came with a number.
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 3"_s), u"00000011"_s);
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 2"_s), u"00000001"_s);
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 41);

    // The open parcels without a number followed each printed row to the
    // last one's carrier.
    EXPECT_EQ(contar(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD = 4"_s), 237);
    EXPECT_EQ(contar(u"SELECT CODPOR FROM T_REC WHERE AUTOCOD = 5"_s), 237);

    // Title 5's carrier taken off: title 4 prints, the run stops at title 5,
    // says so and names what printed.
    db().command(u"UPDATE T_REC SET CODPOR = 0 WHERE AUTOCOD = 5"_s);
    t.ImprimirBoletosMarcados({{4, 5, 3}});
    // Three previews from the first run plus title 4 make four. Title 3, placed after the refused
    // title 5, is not reached.
    EXPECT_EQ(dialogos.paginas.size(), 4);
    EXPECT_EQ(caixas.texts().last(), u"Título 1000-5: Informar o banco!\nImpressos: 1000-4."_s);
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 4"_s), u"00000000042"_s);
    EXPECT_EQ(texto(u"SELECT COALESCE(NOSSONUM, '') FROM T_REC WHERE AUTOCOD = 5"_s), QString());
}

TEST_P(TelaDeBoletosTest, MailOfferSendsTheBoletosAndTellsOnlyWhenSent)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    smtp.gravarConta();
    // Settles titles 2 to 5, so that the run and its e-mail concern title 1 alone.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD > 1"_s);
    TF_Boletos t(contexto);
    QStringList perguntas;
    t.perguntar = [&perguntas](const QString &titulo, const QString &rotulo,
                               const QString &inicial) -> std::optional<QString> {
        perguntas << titulo + u'|' + rotulo + u'|' + inicial;
        // Returns the address offered, as a user who presses OK without changing it.
        return inicial;
    };
    t.Abrir(daVenda());
    abrir(t);
    // With "Não" the destination has been asked for but nothing is sent, and the success message
    // stays away.
    caixas.answer(u"Não"_s);
    QTest::mouseClick(t.btnBoleto, Qt::LeftButton);
    EXPECT_EQ(smtp.mensagens().size(), 0);
    EXPECT_FALSE(caixas.texts().contains(u"Processo concluído e Email enviado com sucesso!"_s));
    ASSERT_FALSE(caixas.shown().isEmpty());
    EXPECT_EQ(caixas.last().text, u"Deseja enviar boleto(s) para o e-mail do cliente?"_s);
    EXPECT_EQ(caixas.last().caption, u"confirmação"_s);
    EXPECT_EQ(caixas.last().kind, DialogRequest::Kind::Pergunta);
    const QString email = texto(u"SELECT EMAILCLI FROM T_CLI WHERE CDCLI = 10"_s).trimmed();
    EXPECT_EQ(perguntas, QStringList{u"Enviar Email|Email de destino|"_s + email});
    // Cleared so that the next check sees only the second run, where "Sim" leads to a second
    // prompt, "E-mail do Cliente", before the one message goes out.
    perguntas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(t.btnBoleto, Qt::LeftButton);
    EXPECT_EQ(perguntas, (QStringList{u"Enviar Email|Email de destino|"_s + email, u"E-mail do Cliente|E-mail:|"_s + email}));
    ASSERT_EQ(smtp.mensagens().size(), 1);
    EXPECT_EQ(smtp.mensagens()[0][u"parsed"_s].toObject()[u"subject"_s].toString(), u"Boleto -MARIA SOUZA"_s);
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído e Email enviado com sucesso!"_s);
}

// Two open titles are registered at a local server in place of the gateway. Both registrations are
// stored, but only a web link is handed to the system to open.
TEST_P(TelaDeBoletosTest, DigitalAccountRegistersAtTheGatewayAndOpensOnlyHttpsLinks)
{
    StandInServer servidor;
    int id = 500;
    servidor.setHandler([&id](const StandInRequest &r) {
        // Token requests are answered before the counter moves, so the registrations get 501 and
        // 502 however often a token is asked for.
        if (r.path == "/bt/token")
            return StandInResponse::json(200, R"({"token":"tk"})");
        ++id;
        // The second reply carries a link that is no web address.
        const QByteArray link = id == 502 ? "file:///etc/passwd" : "https://pague.example/b/" + QByteArray::number(id);
        return StandInResponse::json(201, "{\"data\":{\"id_boleto\":" + QByteArray::number(id) + ",\"link\":\"" + link
                                              + "\",\"linha_digitavel\":\"1.2-3 4\",\"nosso_numero\":\"N"
                                              + QByteArray::number(id) + "\"}}");
    });
    // The address leads the screen to the local server, and the second variable names the test
    // authority's certificate file for the TLS connection.
    qputenv("VENDRIX_PIX_GATEWAY", servidor.url().toUtf8());
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    db().command(u"UPDATE T_BCO SET digital = 'S', ClientID = 'loja', ClientSecret = 'segredo' WHERE CDBAN = '237'"_s);
    // Leaves titles 1 and 2 open, one for each kind of link the server returns.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD > 2"_s);
    TF_Boletos t(contexto);
    t.perguntar = [](const QString &, const QString &, const QString &) -> std::optional<QString> { return std::nullopt; };
    t.Abrir(daVenda());
    abrir(t);
    QTest::mouseClick(t.btnBoleto, Qt::LeftButton);
    // Cleared right after the click and before the checks: the environment belongs to the whole
    // process and would reach later tests.
    qunsetenv("VENDRIX_PIX_GATEWAY");
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_EQ(caixas.opened(), QStringList{u"https://pague.example/b/501"_s});
    // The link that was not opened is shown in a message, so the user still learns what the
    // gateway returned.
    EXPECT_TRUE(caixas.texts().last().contains(u"file:///etc/passwd"_s)) << caixas.texts().last().toStdString();
    // The payment line arrives as "1.2-3 4" and is stored as digits only, 1234, beside the
    // gateway's own number, N501.
    EXPECT_EQ(texto(u"SELECT barcode || '/' || NOSSONUM FROM T_REC WHERE AUTOCOD = 1"_s), u"1234/N501"_s);
    // Both titles count as sent, including the one whose link was not opened, since its
    // registration went through.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE EMTBOR = 'S'"_s), 2);
}

// A title registered at the gateway before is not sent again: its link
// opens and, asked, goes to the customer by e-mail.
TEST_P(TelaDeBoletosTest, RegisteredTitleOffersItsLinkByEmail)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    smtp.gravarConta();
    StandInServer servidor;
    // Anything but a token request gets an error, so a title sent for registration again would not
    // get through.
    servidor.setHandler([](const StandInRequest &r) {
        return r.path == "/bt/token" ? StandInResponse::json(200, R"({"token":"tk"})")
                                     : StandInResponse::json(500, "nada a registrar");
    });
    qputenv("VENDRIX_PIX_GATEWAY", servidor.url().toUtf8());
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    db().command(u"UPDATE T_BCO SET digital = 'S', ClientID = 'loja', ClientSecret = 'segredo' WHERE CDBAN = '237'"_s);
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD > 1"_s);
    // Gives title 1 the link, number and payment line of an earlier registration; the stored link
    // is what the screen must open.
    db().command(u"UPDATE T_REC SET linkboleto = 'https://pague.example/b/77', NOSSONUM = 'N77', barcode = '23790001' "
                 "WHERE AUTOCOD = 1"_s);
    TF_Boletos t(contexto);
    // Left empty, the prompt accepts the address offered; given a text, it answers with that. One
    // hook thus serves all three clicks.
    std::optional<QString> resposta; // none: keep the address offered
    t.perguntar = [&resposta](const QString &, const QString &, const QString &inicial) -> std::optional<QString> {
        return resposta ? resposta : std::optional<QString>(inicial);
    };
    t.Abrir(daVenda());
    abrir(t);
    // The link opens whatever the answer; the question decides only about the e-mail.
    caixas.answer(u"Não"_s);
    QTest::mouseClick(t.btnBoleto, Qt::LeftButton);
    EXPECT_EQ(caixas.opened(), QStringList{u"https://pague.example/b/77"_s});
    EXPECT_TRUE(caixas.texts().contains(u"Enviar o link de pagamento por email?"_s)) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(smtp.mensagens().size(), 0);
    // An address without "@": nothing sent, nothing told.
    resposta = u"cliente"_s;
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(t.btnBoleto, Qt::LeftButton);
    EXPECT_EQ(smtp.mensagens().size(), 0);
    EXPECT_FALSE(caixas.texts().contains(u"Processo concluído e Email enviado com sucesso!"_s));
    // Empties the typed answer, so that the last click uses the customer's own address and the
    // message is sent.
    resposta.reset();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(t.btnBoleto, Qt::LeftButton);
    // All three clicks need the gateway settings, so they are removed only after the last one.
    qunsetenv("VENDRIX_PIX_GATEWAY");
    qunsetenv("VENDRIX_EXTRA_CA");
    ASSERT_EQ(smtp.mensagens().size(), 1);
    const QString corpo = smtp.mensagens()[0][u"parsed"_s].toObject()[u"html"_s].toString();
    // The message carries the stored link as an anchor and the payment line as text, both taken
    // from the title's row.
    EXPECT_TRUE(corpo.contains(u"<a href=\"https://pague.example/b/77\""_s)) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(u">23790001</p>"_s)) << corpo.toStdString();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído e Email enviado com sucesso!"_s);
    // Still the number from before, so opening and mailing the link did not number the title
    // again.
    EXPECT_EQ(texto(u"SELECT NOSSONUM FROM T_REC WHERE AUTOCOD = 1"_s), u"N77"_s);
}

// Runs each test above on both engines, so the statements written here must be valid in SQLite and
// PostgreSQL alike.
INSTANTIATE_TEST_SUITE_P(Engines, TelaDeBoletosTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
