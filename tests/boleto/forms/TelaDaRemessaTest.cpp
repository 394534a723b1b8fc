// The remittance screen offscreen: the search filters, marks kept on the
// screen, "Pt?" the only column written, the generation through its
// dialog, and the batches with their cancellation.

#include "boleto/forms/TF_Boletos.h"
#include "boleto/forms/TF_EnvioBanco.h"
#include "core/report/Renderer.h"
#include "tests/boleto/issue/EmissaoFixture.h"
#include "tests/support/TelaNoBancoTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using boleto::forms::TF_EnvioBanco;

// Drives TF_EnvioBanco offscreen against a seeded database: a search fills the grid, marks choose
// titles, BitBtn2 stores them as a batch, and the second page lists or cancels batches. semear
// prepares five titles before conectado logs the context in, and pesquisar must run before a test
// reads the grid or generates. The screen's dialogs are reached through hooks such as confirmar,
// confirmarPesquisa and abrirCarta, or by a zero timer queued before the click that opens them.
// Checks compare three places: the grid, Titulos() and the tables, since marks live on the screen
// while "Pt?" and batches are stored.
class TelaDaRemessaTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        // Runs first because the statements below update rows it inserts. The loop then gives
        // titles 1 to 4 the numbers 00000000041 to 00000000044, which the title lookup test relies
        // on to find title 2 by 00000000042.
        SemearEmissao(db());
        db().command(u"INSERT INTO T_NFS (AUTOCOD, NRVEN, CDEMP, SERIE, NUMNF, VLNF, ST) VALUES (70, 55, 1, '1', 321, 500, 'A')"_s);
        for (int i = 1; i <= 4; ++i)
            db().command(u"UPDATE T_REC SET NOSSONUM = ? WHERE AUTOCOD = ?"_s,
                         {QString::number(40 + i).rightJustified(11, u'0'), i});
        // Title 3 was sent already; title 4 is due tomorrow; title 5 has no own number.
        db().command(u"UPDATE T_REC SET EMTBOR = 'S' WHERE AUTOCOD = 3"_s);
        db().command(u"UPDATE T_REC SET VENTIT = '2026-05-05 00:00:00' WHERE AUTOCOD = 4"_s);
    }
    void conectado() override
    {
        // Boxes with no queued answer get "OK"; a test that needs another button queues it with
        // caixas.answer just before the click. CDUSU "ANA" is what the generation test later
        // expects in the batch's CODUSU.
        caixas.setDefaultAnswer(u"OK"_s);
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetMULAPV(Currency::fromInt(2));
        contexto.usuario.SetCDUSU(u"ANA"_s);
    }
    void pesquisar(TF_EnvioBanco &t)
    {
        // findText gives -1 when the entry is missing, which would clear the combo and search
        // without this bank. The first test therefore asserts that the entry exists.
        t.bco->setCurrentIndex(t.bco->findText(u"237 - BRADESCO"_s));
        QTest::mouseClick(t.btnPesquisar, Qt::LeftButton);
    }
    QList<int> listados(const TF_EnvioBanco &t)
    {
        QList<int> a;
        for (const auto &x : t.Titulos())
            a << x.linha.autocod;
        // Sorted so that the expected lists state which titles were found, whatever order the grid
        // shows them in.
        std::sort(a.begin(), a.end());
        return a;
    }
};

// Each row changes one filter from the defaults. Title 3 appears only with mse checked, as it was
// sent already; title 4 only with CheckBox1 unchecked, as it is due tomorrow; title 5, left
// without a NOSSONUM, appears in no row.
TEST_P(TelaDaRemessaTest, SearchFiltersAsATable)
{
    TF_EnvioBanco t(contexto);
    abrir(t);
    ASSERT_GE(t.bco->findText(u"237 - BRADESCO"_s), 0);
    const struct
    {
        const char *nome;
        bool jaGerados, aposAmanha, comNfe;
        QList<int> autocods;
    } casos[] = {
        {"defaults: unsent, due after tomorrow, with an invoice", false, true, true, {1, 2}},
        {"already sent too", true, true, true, {1, 2, 3}},
        {"any due date", false, false, true, {1, 2, 4}},
    };
    // One screen serves all the rows, so all three boxes are set on each pass; otherwise a filter
    // from the row before would carry over.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        t.mse->setChecked(c.jaGerados);
        t.CheckBox1->setChecked(c.aposAmanha);
        t.chknfe->setChecked(c.comNfe);
        pesquisar(t);
        EXPECT_EQ(listados(t), c.autocods);
    }
    // The last row left CheckBox1 unchecked, so both filters go back to their defaults and only
    // the invoice's state differs from the first row. With chknfe on, the cancelled invoice hides
    // titles 1 and 2; with it off they come back.
    db().command(u"UPDATE T_NFS SET ST = 'C'"_s);
    t.mse->setChecked(false);
    t.CheckBox1->setChecked(true);
    pesquisar(t);
    EXPECT_EQ(listados(t), QList<int>{}); // the invoice was cancelled
    t.chknfe->setChecked(false);
    pesquisar(t);
    EXPECT_EQ(listados(t), (QList<int>{1, 2}));
}

// Marking must leave the title's row in the database untouched, while an edit of "Pt?" is stored
// at once.
TEST_P(TelaDaRemessaTest, MarksStayOnTheScreenAndOnlyPtWrites)
{
    TF_EnvioBanco t(contexto);
    abrir(t);
    pesquisar(t);
    ASSERT_EQ(t.DBGrid1->rowCount(), 2);
    // DTSTA and PROTESTOSN are read as one text so that a change in either shows. COALESCE is
    // needed because joining a null with || gives null, which would hide the flag as well.
    const QString antes = texto(u"SELECT COALESCE(CAST(DTSTA AS VARCHAR(30)), '') || PROTESTOSN FROM T_REC WHERE AUTOCOD = 1"_s);
    // A search leaves its rows marked, so the marks are cleared first. MarcarAtual toggles, and
    // only from this state does it turn row 0 to "*" while row 1 stays blank.
    t.MarcarTudo(false);
    t.DBGrid1->setCurrentCell(0, 0);
    t.MarcarAtual();
    EXPECT_EQ(t.DBGrid1->item(0, 0)->text(), u"*"_s);
    EXPECT_EQ(t.DBGrid1->item(1, 0)->text(), u" "_s);
    EXPECT_EQ(texto(u"SELECT COALESCE(CAST(DTSTA AS VARCHAR(30)), '') || PROTESTOSN FROM T_REC WHERE AUTOCOD = 1"_s), antes);
    // "Pt?" writes the flag; "Rem Nº" is not editable.
    t.DBGrid1->item(1, 1)->setText(u"n"_s);
    // The lower-case "n" typed is stored as "N". Titulos() is indexed by grid row here, so entry 1
    // is the title edited in row 1.
    EXPECT_EQ(texto(u"SELECT PROTESTOSN FROM T_REC WHERE AUTOCOD = ?"_s, {t.Titulos()[1].linha.autocod}), u"N"_s);
    EXPECT_FALSE(t.DBGrid1->item(0, 13)->flags() & Qt::ItemIsEditable);
}

// The grid's keys as a user presses them: F5 unmarks every row, F8 toggles
// the current one and moves on, F4 marks every row, F6 lists the marked
// ones; each button carries its key in its hint.
TEST_P(TelaDaRemessaTest, KeysOfTheTitleGridMarkUnmarkAndList)
{
    TF_EnvioBanco t(contexto);
    abrir(t);
    const struct
    {
        QPushButton *botao;
        const char *legenda, *dica;
    } botoes[] = {
        {t.SpeedButton1, "Marcar Tudo", "F4 - Marcar Tudo"},
        {t.SpeedButton2, "Desmarcar Tudo", "F5 - Desmarcar Tudo"},
        {t.SpeedButton3, "Marcar/Desm (F8)", "F8 - Marca/Des"},
        {t.SpeedButton5, "Listagem", "F6 - Imprimir borderô"},
    };
    for (const auto &b : botoes) {
        EXPECT_EQ(b.botao->text(), QString::fromUtf8(b.legenda));
        EXPECT_EQ(b.botao->toolTip(), QString::fromUtf8(b.dica));
    }
    pesquisar(t);
    ASSERT_EQ(t.DBGrid1->rowCount(), 2);
    // Joins the mark column into one character per row, so "* " means that the first row is marked
    // and the second is not.
    const auto marcas = [&t] {
        QString m;
        for (int r = 0; r < t.DBGrid1->rowCount(); ++r)
            m += t.DBGrid1->item(r, 0)->text();
        return m;
    };
    EXPECT_EQ(marcas(), u"**"_s);
    t.DBGrid1->setFocus();
    // Starts on the second row so that the return to row 0 after F5 can be seen.
    t.DBGrid1->setCurrentCell(1, 2);
    QTest::keyClick(t.DBGrid1, Qt::Key_F5);
    EXPECT_EQ(marcas(), u"  "_s);
    EXPECT_EQ(t.DBGrid1->currentRow(), 0);
    // From "  " with row 0 current, F8 marks row 0 and steps to row 1. After F4 has marked both
    // and gone back to row 0, the same key unmarks it, giving " *".
    QTest::keyClick(t.DBGrid1, Qt::Key_F8);
    EXPECT_EQ(marcas(), u"* "_s);
    EXPECT_EQ(t.DBGrid1->currentRow(), 1);
    QTest::keyClick(t.DBGrid1, Qt::Key_F4);
    EXPECT_EQ(marcas(), u"**"_s);
    EXPECT_EQ(t.DBGrid1->currentRow(), 0);
    QTest::keyClick(t.DBGrid1, Qt::Key_F8);
    EXPECT_EQ(marcas(), u" *"_s);
    // Read before F6, because the listing drops the unmarked row and the title at index 1 moves to
    // index 0.
    const int marcado = t.Titulos()[1].linha.autocod;
    QTest::keyClick(t.DBGrid1, Qt::Key_F6);
    ASSERT_EQ(t.Titulos().size(), 1);
    EXPECT_EQ(t.Titulos()[0].linha.autocod, marcado);
    EXPECT_FALSE(dialogos.visualizado.pages.empty());
    // All five titles are still stored: the listing shortens only what the screen holds.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC"_s), 5);
}

// F7 copies the current "Pt?" to every row, written; F2 asks a title number
// ("Pesquisar", "Nº Título:") and moves to its first row.
TEST_P(TelaDaRemessaTest, F7FillsTheProtestFlagDownAndF2FindsATitle)
{
    TF_EnvioBanco t(contexto);
    abrir(t);
    pesquisar(t);
    ASSERT_EQ(t.DBGrid1->rowCount(), 2);
    // Only row 0 is edited by hand, so an "N" in row 1 can come only from F7, both in the cell and
    // in the table.
    t.DBGrid1->item(0, 1)->setText(u"n"_s);
    t.DBGrid1->setFocus();
    t.DBGrid1->setCurrentCell(0, 1);
    QTest::keyClick(t.DBGrid1, Qt::Key_F7);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(t.DBGrid1->item(r, 1)->text(), u"N"_s) << r;
        EXPECT_EQ(texto(u"SELECT PROTESTOSN FROM T_REC WHERE AUTOCOD = ?"_s, {t.Titulos()[r].linha.autocod}), u"N"_s) << r;
    }
    EXPECT_EQ(t.DBGrid1->currentRow(), 0);
    EXPECT_EQ(t.DBGrid1->currentColumn(), 1);

    const QString numero = t.DBGrid1->item(0, 4)->text();
    // Moves off row 0 first, so that ending on row 0 shows that F2 moved the cursor.
    t.DBGrid1->setCurrentCell(1, 2);
    QString legenda, rotulo;
    // The F2 prompt runs its own event loop inside keyClick, so the answer has to be queued
    // beforehand; the timer fires once that loop runs. If the active window is not the prompt,
    // both texts stay empty and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        legenda = d->windowTitle();
        rotulo = d->labelText();
        d->setTextValue(numero);
        d->accept();
    });
    QTest::keyClick(t.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(legenda, u"Pesquisar"_s);
    EXPECT_EQ(rotulo, u"Nº Título:"_s);
    EXPECT_EQ(t.DBGrid1->currentRow(), 0);
    // The keyboard must return to the grid after the prompt, so that its keys keep working without
    // a click.
    EXPECT_EQ(t.focusWidget(), t.DBGrid1);
}

// The confirmation shows the batch number it will most likely carry, and
// Enter in its boxes moves on instead of confirming.
TEST_P(TelaDaRemessaTest, ConfirmationShowsTheBatchNumberAndEnterMovesOn)
{
    // Opens a fresh screen, searches the carrier at index 1 and returns the batch number the
    // confirmation shows. With gerar true the batch is really stored, which changes what the next
    // call sees; with false only the number is read.
    const auto loteMostrado = [this](bool jaGerados, bool gerar) {
        TF_EnvioBanco t(contexto);
        abrir(t);
        t.mse->setChecked(jaGerados);
        const QString carteira = t.bco->itemText(1);
        t.bco->setCurrentIndex(1);
        QTest::mouseClick(t.btnPesquisar, Qt::LeftButton);
        EXPECT_GT(t.Titulos().size(), 0) << carteira.toStdString();
        QString lote;
        // The hook receives the confirmation and its return value decides the outcome. The dialog
        // is shown and waited for because focus and key events need an exposed window.
        t.confirmar = [&](boleto::forms::TF_ConfEnvioBanc &d) {
            lote = d.lote->text();
            d.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
            // The casts give the three boxes, which are of different classes, the one pointer type
            // that the list in braces needs.
            for (QWidget *caixa : {static_cast<QWidget *>(d.datapro), static_cast<QWidget *>(d.dias),
                                   static_cast<QWidget *>(d.ed_Arquivo)}) {
                caixa->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                EXPECT_TRUE(d.isVisible());
                EXPECT_NE(d.result(), int(QDialog::Accepted));
                // Focus must have left the box entirely: hasFocus covers the box itself and
                // isAncestorOf an editor inside it.
                EXPECT_FALSE(caixa->hasFocus() || caixa->isAncestorOf(QApplication::focusWidget()));
            }
            d.hide();
            return gerar;
        };
        QTest::mouseClick(t.BitBtn2, Qt::LeftButton);
        return lote;
    };
    // No batch yet: the first.
    EXPECT_EQ(loteMostrado(false, true), u"00001"_s);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_RECLOT"_s), 1);
    const int gerado = contar(u"SELECT MAX(CODLOTE) FROM T_RECLOT"_s);
    // The first call sent titles 1 and 2, so the default filters would now find nothing and
    // jaGerados has to be true. The number shown is the highest CODLOTE plus one, padded to five
    // digits: after 7 it would be 00008.
    EXPECT_EQ(loteMostrado(true, false), QString::number(gerado + 1).rightJustified(5, u'0'));
    // HSBC (and Banco do Brasil) follow the account's last batch.
    db().command(u"UPDATE T_BCO SET CDBAN = '399', LOTE = 41 WHERE CDBAN = '237'"_s);
    // The titles' CODPOR must follow the renamed bank, or the search for the carrier finds none.
    // The account's LOTE of 41 then gives 00042, whatever T_RECLOT holds.
    db().command(u"UPDATE T_REC SET CODPOR = 399 WHERE CODPOR = 237"_s);
    EXPECT_EQ(loteMostrado(true, false), u"00042"_s);
}

// The correction-letter window: its one empty column, and "Boletos" opening
// the issuing screen in mode "C" for the remittance screen's carrier.
TEST_P(TelaDaRemessaTest, CorrectionLetterOpensTheIssuingScreenForTheCarrier)
{
    boleto::forms::TF_CartaCorBoletos c(contexto);
    EXPECT_EQ(c.windowTitle(), u"Carta de Correcao Boletos"_s);
    ASSERT_EQ(c.DBGrid1->columnCount(), 1);
    EXPECT_EQ(c.DBGrid1->horizontalHeaderItem(0)->text(), u"Nome do Cliente"_s);
    EXPECT_EQ(c.DBGrid1->rowCount(), 0);
    EXPECT_EQ(c.BitBtn14->text(), u"Boletos"_s);
    EXPECT_EQ(c.BitBtn14->toolTip(), u"Históricos de Cobrança"_s);
    c.portador = u"237-BRADESCO"_s;
    QString titulo, banco;
    // The issuing screen opens modally inside the click below, so its texts are read from a timer
    // queued first. reject ends that modal loop and lets the click return.
    QTimer::singleShot(0, [&] {
        auto *tela = qobject_cast<boleto::forms::TF_Boletos *>(QApplication::activeModalWidget());
        if (!tela)
            return;
        titulo = tela->windowTitle();
        banco = tela->bco->currentText();
        tela->reject();
    });
    QTest::mouseClick(c.BitBtn14, Qt::LeftButton);
    EXPECT_EQ(titulo, u"Emissão de Documentos"_s);
    EXPECT_EQ(banco, u"237-BRADESCO"_s);
    // Mode "C" with no customer row: nothing to list, and the screen says so.
    EXPECT_TRUE(caixas.texts().contains(u"\rNão existem títulos para impressão de boletos para este cliente!"_s))
        << caixas.texts().join(u" | "_s).toStdString();
}

// The protest days start at the company's own.
TEST_P(TelaDaRemessaTest, TheProtestDaysStartAtTheCompanys)
{
    // Zero is a case of its own: a company with no protest days must show 0 and not some other
    // default.
    const struct
    {
        QVariant daEmpresa;
        int esperado;
    } casos[] = {{0, 0}, {12, 12}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.daEmpresa.toString().toStdString());
        contexto.empresa.setField(u"DIASPROTESTO", c.daEmpresa);
        TF_EnvioBanco t(contexto);
        abrir(t);
        pesquisar(t);
        // No expected value is -1, so a confirmation that never opened is not mistaken for one
        // showing 0. The hook returns false, which stores nothing and leaves the titles unsent for
        // the next case.
        int visto = -1;
        t.confirmar = [&visto](boleto::forms::TF_ConfEnvioBanc &d) {
            visto = d.dias->value();
            return false;
        };
        QTest::mouseClick(t.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(visto, c.esperado);
        t.reject();
    }
}

// Follows one batch through its life: declined, generated, listed by a second screen, printed as a
// mirror and cancelled. Each stage uses what the one before stored, so the order matters.
TEST_P(TelaDaRemessaTest, GenerationThroughTheDialogThenTheBatchCancelled)
{
    TF_EnvioBanco t(contexto);
    abrir(t);
    pesquisar(t);
    // Cancelling the dialog stores nothing and keeps the marks.
    t.confirmar = [](boleto::forms::TF_ConfEnvioBanc &) { return false; };
    QTest::mouseClick(t.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_RECLOT"_s), 0);
    QString arquivo;
    // Takes the file name the dialog offers and changes the protest days to 7 before accepting.
    // The 7 found in DIASPROT below therefore came from the dialog.
    t.confirmar = [&arquivo](boleto::forms::TF_ConfEnvioBanc &d) {
        arquivo = d.ed_Arquivo->text();
        d.dias->setValue(7);
        return true;
    };
    QTest::mouseClick(t.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Remessa 00000008 gerada com sucesso!"_s);
    EXPECT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString(); // the dialog named the real file
    EXPECT_EQ(texto(u"SELECT CODUSU FROM T_RECLOT"_s), u"ANA"_s);
    EXPECT_EQ(contar(u"SELECT DIASPROT FROM T_RECLOT"_s), 7);
    // Title 3 also has EMTBOR 'S' from the seeding, so CODLOTE > 0 is what limits the count to the
    // two titles of this batch.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE EMTBOR = 'S' AND CODLOTE > 0"_s), 2);

    // A second screen knows nothing of the run, so what it lists comes from the database.
    TF_EnvioBanco r(contexto);
    abrir(r);
    r.paginas->setCurrentIndex(1);
    r.ini2->setDate(QDate(2026, 5, 1));
    r.fin2->setDate(QDate(2026, 5, 31));
    QTest::mouseClick(r.btnLotes, Qt::LeftButton);
    ASSERT_EQ(r.DBGrid2->rowCount(), 1);
    EXPECT_EQ(r.DBGrid3->rowCount(), 2);
    QTest::mouseClick(r.btnEspelho, Qt::LeftButton);
    QProcess leitor;
    // pdftotext must be installed: it reads the saved preview, "-layout" keeps the columns in
    // place and "-" writes to standard output. The engine is part of the file name, so the two
    // runs keep separate files.
    leitor.start(u"pdftotext"_s, {u"-layout"_s,
                                 writeArtifact(u"boleto"_s, u"remessa/espelho_"_s + (isPostgres() ? u"pg"_s : u"sqlite"_s)
                                                                + u".pdf"_s,
                                               report::pdfBytes(dialogos.visualizado)),
                                 u"-"_s});
    ASSERT_TRUE(leitor.waitForFinished(30000))
        << leitor.program().toStdString() << " did not end: " << leitor.readAllStandardError().toStdString();
    const QString pdf = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(u"REMESSA: "_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"MARIA SOUZA"_s)) << pdf.toStdString();
    // The cancellation asks first. Without this queued answer it would get the default "OK"
    // instead of "Sim".
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(r.btnCancelarRem, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT STATUS FROM T_RECLOT"_s), u"C"_s);
    // Cancelling frees both titles for another batch: they are unsent again and have no batch
    // number.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE EMTBOR = 'N' AND CODLOTE = 0"_s), 2);
    EXPECT_EQ(r.DBGrid2->item(0, 14)->text(), u"0,00"_s); // a cancelled batch received nothing
}

// Marks decide what the bordereau prints and what stays on the screen, but delete nothing.
TEST_P(TelaDaRemessaTest, ListingKeepsOnlyTheMarkedTitlesAndPrintsTheirBordereau)
{
    TF_EnvioBanco t(contexto);
    abrir(t);
    pesquisar(t);
    ASSERT_EQ(t.Titulos().size(), 2);
    t.DBGrid1->setCurrentCell(0, 0);
    // Both rows are marked after the search, so this toggle unmarks row 0 and leaves only row 1
    // for the listing, the title of 200,00 that the PDF must show.
    t.MarcarAtual();
    QTest::mouseClick(t.SpeedButton5, Qt::LeftButton);
    ASSERT_EQ(t.Titulos().size(), 1);
    QProcess leitor;
    leitor.start(u"pdftotext"_s, {u"-layout"_s,
                                 writeArtifact(u"boleto"_s, u"remessa/bordero_"_s + (isPostgres() ? u"pg"_s : u"sqlite"_s)
                                                                + u".pdf"_s,
                                               report::pdfBytes(dialogos.visualizado)),
                                 u"-"_s});
    ASSERT_TRUE(leitor.waitForFinished(30000))
        << leitor.program().toStdString() << " did not end: " << leitor.readAllStandardError().toStdString();
    const QString pdf = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains(u"BORDERÔ"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"QTDE TÍTULOS"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"200,00"_s)) << pdf.toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC"_s), 5); // nothing removed from the database
}

TEST_P(TelaDaRemessaTest, TitleSearchAndTheCorrectionLetterWindow)
{
    db().command(u"UPDATE T_REC SET CODLOTE = 0"_s);
    TF_EnvioBanco t(contexto);
    abrir(t);
    t.paginas->setCurrentIndex(1);
    // With both lookup boxes blank no search is made: the screen asks for a title number instead.
    QTest::mouseClick(t.btnTitulo, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Informe o Número do Título!"_s);
    // Title number 1000 is shared by five instalments, so it finds five rows; the bank number
    // belongs to title 2 alone; 999 finds none and must say so.
    const struct
    {
        const char *titulo, *nosso;
        int linhas;
        const char *mensagem;
    } casos[] = {{"1000", "", 5, ""}, {"", "00000000042", 1, ""}, {"999", "", 0, "Título de Número 999 Não Encontrado."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        t.edtTitulo->setText(QString::fromLatin1(c.titulo));
        t.ednossonum->setText(QString::fromLatin1(c.nosso));
        // Starts at -1, so a result window that never opened differs from one with no rows.
        int linhas = -1;
        QString mensagem;
        bool grades = false;
        t.confirmarPesquisa = [&](boleto::forms::Tf_pesquisaTitulo &d) {
            linhas = d.gtits->rowCount();
            mensagem = d.lbMsg->text();
            // The hook never shows the window, so isVisible would be false in every case.
            // isVisibleTo tells whether the grid would appear once its window did.
            grades = d.gtits->isVisibleTo(&d);
        };
        QTest::mouseClick(t.btnTitulo, Qt::LeftButton);
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(grades, c.linhas > 0);
    }
    // The correction-letter window: the same one each time, its grid empty.
    QList<boleto::forms::TF_CartaCorBoletos *> vistas;
    // Keeps the address of the window given at each click; equal addresses show that the second
    // click reused the first window.
    t.abrirCarta = [&vistas](boleto::forms::TF_CartaCorBoletos &c) { vistas << &c; };
    t.paginas->setCurrentIndex(0);
    QTest::mouseClick(t.SpeedButton6, Qt::LeftButton);
    QTest::mouseClick(t.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0], vistas[1]);
    EXPECT_EQ(vistas[0]->DBGrid1->rowCount(), 0);
    EXPECT_TRUE(vistas[0]->portador.isEmpty()); // no remittance row selected
}

// Runs each test above once per engine, with engineName supplying the suffix that tells the two
// runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, TelaDaRemessaTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
