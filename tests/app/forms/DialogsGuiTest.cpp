/*
 * Drives the menu's dialogs with simulated mouse and keyboard input: database maintenance, the
 * lookup, the text-printer dialog and its use as a server chooser, and the printers register.
 * Message box answers and handlers for modal windows are queued first, because the call that opens
 * a dialog blocks until it closes. The handler then works the dialog from inside that call, and
 * the test checks the returned result, the texts shown, the database and the files written. The
 * lookup is one object reused from showing to showing, so several tests also check what is left in
 * it after closing. The printer tests share four registered printers, which differ in company and
 * list mark.
 */
#include "core/migration/AtualizacaoDoBanco.h"
#include "app/TF_Menu.h"
#include "app/TProcessando.h"
#include "app/forms/TDialogosDoMenu.h"
#include "app/forms/TConsulta.h"
#include "app/forms/TImprimir.h"
#include "app/forms/Tf_Printers.h"
#include "core/db/ConnectionFile.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeImpressoras.h"
#include "core/util/IniFile.h"
#include "core/util/VendrixHome.h"
#include "core/util/Zlib.h"
#include "tests/app/forms/MenuFixture.h"
#include "tests/support/TestEnv.h"

#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/dm/ManutencaoDoBanco.h"
#include "core/db/Session.h"

#include <QAction>

using namespace vx;
using namespace vx::app;
using namespace vx::app::forms;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

class DialogsGuiTest : public test::MenuTest
{
protected:
    // Returns the same dialog that the lookup shows, so handlers can reach its widgets and a test
    // can still inspect it once it is closed.
    TConsulta &consulta() { return m_menu->DialogosDoMenu().Consulta(); }

    // Waits until the dialog is the active window, so that focus and keys
    // reach it as they do for a person.
    static void ativar(QWidget *w)
    {
        w->activateWindow();
        // A failure here returns from ativar alone; the handler that called it carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // The rows are picked for the searches: the prefix abc matches only the first name, abc
    // anywhere matches the first two, and the telephones of 1 and 3 differ just by a leading 9.
    void clientes()
    {
        db().command(u"INSERT INTO t_cli (cdcli, decli, dddcli, fonecli) VALUES "
                     u"(1, 'ABC MOVEIS', '11', '987654321'), (2, 'CASA ABC', '21', '33334444'), "
                     u"(3, 'ZETA', '11', '87654321')"_s);
    }

    static PedidoDeConsulta pedidoDeClientes()
    {
        PedidoDeConsulta p;
        p.tabela = u"t_cli"_s;
        // The first field is the one that is searched and that orders the rows; the others are
        // shown beside it.
        p.campos = {u"decli"_s, u"cdcli"_s};
        // The second title is garbled on purpose, so that a test can see the dialog show it as
        // Código.
        p.titulos = {u"Nome"_s, u"CÃ³digo"_s};
        p.campoRetorno = u"cdcli"_s;
        return p;
    }

    // Types the text into the search box and presses Enter.
    static void procurar(TConsulta &c, const QString &texto)
    {
        // The click gives the box the focus and the selection makes typing replace the old text.
        // An empty texto types nothing, so it searches for everything only if the box was already
        // empty.
        QTest::mouseClick(c.Edit1, Qt::LeftButton);
        c.Edit1->selectAll();
        QTest::keyClicks(c.Edit1, texto);
        QTest::keyClick(c.Edit1, Qt::Key_Return);
    }

};

// Utilitários › Manutenção do Banco de Dados asks before it runs; "Não"
// runs nothing, "Sim" runs the steps under the progress window and says
// when they are done.
TEST_F(DialogsGuiTest, TheDatabaseMaintenanceAsksThenRunsUnderTheProgressWindow)
{
    QAction *item = m_menu->Item(u"MautenodoBancodeDados1"_s);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), u"Manutenção do Banco de Dados"_s);
    // The wording depends on the database's dialect, so it is asked for and not written out here.
    const QString pergunta = TManutencaoDoBanco::Pergunta(db().dialect());
    // A table the analysis has not seen yet: it gets its statistics row.
    db().command(u"CREATE TABLE t_manut (a INTEGER)"_s);
    db().command(u"CREATE INDEX t_manut_a ON t_manut (a)"_s);
    db().command(u"INSERT INTO t_manut VALUES (1), (2)"_s);
    // Reads SQLite's own statistics table, which ANALYZE fills, so a row for t_manut proves that
    // the maintenance really ran.
    const auto analisado = [this] {
        return db().scalar(u"SELECT 1 FROM sqlite_stat1 WHERE tbl = 't_manut'"_s).isValid();
    };
    ASSERT_FALSE(analisado());
    dialogs().answer(u"Não"_s);
    m_menu->MautenodoBancodeDados1Click();
    EXPECT_EQ(dialogs().texts(), QStringList{pergunta});
    EXPECT_FALSE(analisado()) << "nothing runs on Não";

    // Two answers are needed now, one for the question and one for the closing message.
    dialogs().answer(u"Sim"_s);
    dialogs().answer(u"OK"_s);
    // The progress window is modal too and opens with no handler waiting for it, so it has to be
    // allowed by name.
    modals().allow("QProgressDialog");
    m_menu->MautenodoBancodeDados1Click();
    // The texts add up over the whole test, so the question from the refused run is still the
    // first entry.
    EXPECT_EQ(dialogs().texts(), (QStringList{pergunta, pergunta, u"Processo finalizado com sucesso!"_s}));
    EXPECT_TRUE(analisado());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogsGuiTest, F2TypedEnterGridEnterConfirms)
{
    clientes();
    QString titulo;
    // Registered before Consultar is called, since that call does not return until the lookup
    // closes. The captured locals stay valid for the same reason.
    modals().expect([&](QWidget *w) {
        TConsulta &c = consulta();
        ASSERT_EQ(w, &c);
        ativar(w);
        EXPECT_EQ(c.windowTitle(), u"Consulta");
        procurar(c, u"abc"_s);
        // The search ignores case but is tied to the start of the name, so CASA ABC is left out.
        EXPECT_EQ(c.DBGrid1->model()->rowCount(), 1) << "a prefix of the first column";
        EXPECT_EQ(c.focusWidget(), c.DBGrid1);
        EXPECT_TRUE(c.BitBtn2->isEnabled());
        titulo = c.DBGrid1->model()->headerData(1, Qt::Horizontal).toString();
        procurar(c, u" abc"_s);
        EXPECT_EQ(c.DBGrid1->model()->rowCount(), 2) << "a leading blank: anywhere";
        // Enter in the grid moves to Confirmar; a second Enter presses it.
        c.DBGrid1->setCurrentIndex(c.DBGrid1->model()->index(1, 0));
        QTest::keyClick(c.DBGrid1, Qt::Key_Return);
        EXPECT_EQ(c.focusWidget(), c.BitBtn2);
        QTest::keyClick(c.BitBtn2, Qt::Key_Return);
    });
    const ResultadoDaConsulta r = m_menu->Dialogos().Consultar(pedidoDeClientes());
    // Ordered by name, the two matches are ABC MOVEIS and CASA ABC, so row 1 carries code 2. The
    // value comes from campoRetorno, which is the second column and not the one searched.
    EXPECT_EQ(r.valor, u"2");
    EXPECT_EQ(titulo, u"Código") << "the title is repaired";
    EXPECT_TRUE(consulta().Edit1->text().isEmpty()) << "closing empties the box";
}

// A screen of its own window asks for the lookup: the lookup stands over
// that screen while open and, closed, leaves it in front, not the main form.
TEST_F(DialogsGuiTest, F2FromAScreenBelongsToItAndLeavesItInFront)
{
    clientes();
    QDialog tela(m_menu.get());
    tela.setWindowTitle(u"Cadastro de Clientes"_s);
    tela.resize(400, 300);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    // The owner is noted while the lookup is open, because its parent is changed back on closing.
    QWidget *dono = nullptr;
    modals().expect([&](QWidget *w) {
        dono = w->parentWidget();
        ativar(w);
        procurar(consulta(), u"zeta"_s);
        // No row is selected by hand: after the search the single match is already the current
        // one.
        QTest::keyClick(consulta().DBGrid1, Qt::Key_Return);
        QTest::keyClick(consulta().BitBtn2, Qt::Key_Return);
    });
    const ResultadoDaConsulta r = m_menu->Dialogos().Consultar(pedidoDeClientes());
    EXPECT_EQ(r.valor, u"3");
    EXPECT_EQ(dono, &tela) << "the lookup is the asking screen's";
    EXPECT_TRUE(QTest::qWaitForWindowActive(&tela)) << "the screen, not the main form, is in front after the lookup";
    EXPECT_EQ(consulta().parentWidget(), m_menu.get()) << "lent only for the lookup: it does not die with the screen";
}

TEST_F(DialogsGuiTest, F2EmptyBoxListsEveryRowWithTintedRows)
{
    clientes();
    modals().expect([&](QWidget *w) {
        TConsulta &c = consulta();
        ativar(w);
        procurar(c, QString());
        // The pointer is used again after the second search, so this test relies on the grid
        // keeping the same model object from one search to the next.
        QAbstractItemModel *m = c.DBGrid1->model();
        ASSERT_EQ(m->rowCount(), 3);
        EXPECT_EQ(m->data(m->index(0, 0)).toString(), u"ABC MOVEIS");
        EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
        // Tinting alternates by row position, beginning with white, so it does not depend on the
        // record.
        EXPECT_EQ(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(220, 232, 243));
        // A column is at least as wide as its longest text plus 24 pixels.
        EXPECT_GE(c.DBGrid1->columnWidth(0), c.fontMetrics().horizontalAdvance(u"ABC MOVEIS"_s) + 24);
        procurar(c, u"zeta"_s);
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white))
            << "a single row is all white";
        QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(m_menu->Dialogos().Consultar(pedidoDeClientes()).valor, u"3");
}

TEST_F(DialogsGuiTest, F2NineInTheGridGoesBackToTheBoxAndCancelReturnsNothing)
{
    clientes();
    modals().expect([&](QWidget *w) {
        TConsulta &c = consulta();
        ativar(w);
        procurar(c, u"casa"_s);
        ASSERT_EQ(c.DBGrid1->model()->rowCount(), 1);
        // The digit acts as a command in the grid: it is not typed into the box, but closes the
        // result and hands the focus back for a new search.
        QTest::keyClicks(c.DBGrid1, u"9"_s);
        EXPECT_EQ(c.focusWidget(), c.Edit1);
        EXPECT_EQ(c.DBGrid1->model()->rowCount(), 0) << "the result is closed";
        // Confirming now returns nothing.
        QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
    });
    EXPECT_FALSE(m_menu->Dialogos().Consultar(pedidoDeClientes()).escolhido());

    // Both ways out are tried with a match on the current row, so an empty result shows that
    // cancelling drops the selection.
    for (const bool esc : {true, false}) {
        modals().expect([&](QWidget *w) {
            TConsulta &c = consulta();
            ativar(w);
            procurar(c, u"abc"_s);
            if (esc)
                QTest::keyClick(c.DBGrid1, Qt::Key_Escape);
            else
                QTest::mouseClick(c.BitBtn3, Qt::LeftButton);
        });
        EXPECT_FALSE(m_menu->Dialogos().Consultar(pedidoDeClientes()).escolhido()) << (esc ? "Esc" : "Cancela");
    }
}

TEST_F(DialogsGuiTest, F2ButtonSearchThatFindsNothingLeavesConfirmarOff)
{
    clientes();
    modals().expect([&](QWidget *w) {
        TConsulta &c = consulta();
        ativar(w);
        // Sets the text directly and uses the button, because the two ways of searching treat an
        // empty result differently.
        c.Edit1->setText(u"xyz"_s);
        QTest::mouseClick(c.BitBtn1, Qt::LeftButton);
        EXPECT_FALSE(c.BitBtn2->isEnabled()) << "the button search found nothing";
        procurar(c, u"xyz"_s);
        EXPECT_TRUE(c.BitBtn2->isEnabled()) << "Enter always enables it";
        // Queued before the click on the hint, whose message box would otherwise wait for an
        // answer.
        dialogs().answer(u"OK"_s);
        EXPECT_EQ(c.StaticText8->text(), u"Clique aqui para mais informações de busca"_s);
        QTest::mouseClick(c.StaticText8, Qt::LeftButton);
        QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
    });
    // Confirmar was enabled and pressed, but with no row there is nothing to return, the same as a
    // cancelled lookup.
    EXPECT_FALSE(m_menu->Dialogos().Consultar(pedidoDeClientes()).escolhido());
    EXPECT_EQ(dialogs().texts(), QStringList{u"para pesquisar uma palavra em qualquer parte do campo, basta dar espaço "
                                             u"antes do texto de pesquisa!"_s});
}

TEST_F(DialogsGuiTest, F2TermSearchesOnOpeningAndTelephoneFirstColumn)
{
    clientes();
    PedidoDeConsulta p = pedidoDeClientes();
    p.campos = {u"fonecli"_s, u"decli"_s, u"cdcli"_s};
    p.titulos = {u"Telefone"_s, u"Nome"_s, u"Código"_s};
    p.termo = u"11987654321"_s;
    modals().expect([&](QWidget *w) {
        TConsulta &c = consulta();
        ativar(w);
        EXPECT_EQ(c.Edit1->text(), u"11987654321") << "the term is shown in the box";
        // The term is area code 11 plus 987654321. It finds client 1 as stored and client 3, whose
        // 87654321 lacks the leading 9; client 2 has area code 21.
        EXPECT_EQ(c.DBGrid1->model()->rowCount(), 2);
        EXPECT_TRUE(c.termo.isEmpty()) << "consumed by the first search";
        QTest::keyClick(c.DBGrid1, Qt::Key_Return);
        QTest::keyClick(c.BitBtn2, Qt::Key_Return);
    });
    // 87654321 sorts before 987654321, so ZETA is the first row and Enter takes it.
    EXPECT_EQ(m_menu->Dialogos().Consultar(p).valor, u"3") << "ordered by the telephone";
}

TEST_F(DialogsGuiTest, F2CompanyModeKeepsTheBoxReturnsTheCompanyAndEndsWithTheShowing)
{
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, barcodeit) VALUES (10, 1, 'CADEIRA', '789')"_s);
    // The balance is kept in t_saldoit per company and not in t_itens, so the Saldo column can
    // show 4 only if the lookup brings in this row.
    db().command(u"INSERT INTO t_saldoit (cditem, cdemp, empitem, saldo) VALUES (10, 1, 1, 4)"_s);
    PedidoDeConsulta p;
    p.tabela = u"t_itens"_s;
    p.campos = {u"deitem"_s, u"Saldo"_s, u"cditem"_s};
    p.titulos = {u"Descrição"_s, u"Saldo"_s, u"Código"_s};
    p.campoRetorno = u"cditem"_s;
    p.modoEmpresa = true;
    p.textoInicial = u"cad"_s;
    // Makes the dialog search for textoInicial as it opens, without a key being pressed.
    p.executar = true;
    modals().expect([&](QWidget *w) {
        TConsulta &c = consulta();
        ativar(w);
        EXPECT_EQ(c.tag(), 1);
        EXPECT_EQ(c.Edit1->text(), u"cad") << "company mode keeps the box";
        ASSERT_EQ(c.DBGrid1->model()->rowCount(), 1) << "searched at once";
        // EditRole gives the number itself, free of any formatting made for display.
        EXPECT_DOUBLE_EQ(c.DBGrid1->model()->data(c.DBGrid1->model()->index(0, 1), Qt::EditRole).toDouble(), 4.0)
            << "the balance of the company's stock";
        QTest::mouseClick(c.BitBtn2, Qt::LeftButton);
    });
    const ResultadoDaConsulta r = m_menu->Dialogos().Consultar(p);
    EXPECT_EQ(r.valor, u"10");
    EXPECT_EQ(r.cdemp, u"1");
    // The tag marks company mode. It must be back to 0 after closing, or the next plain lookup on
    // this shared dialog would still run as a company one.
    EXPECT_EQ(consulta().tag(), 0);

    // Cancelled, the company mode ends as well.
    modals().expect([&](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // The same request is repeated to reach the other way of closing.
    m_menu->Dialogos().Consultar(p);
    EXPECT_EQ(consulta().tag(), 0);
}

TEST_F(DialogsGuiTest, F2RequestsThatCannotRunFailBeforeTheDialogShows)
{
    PedidoDeConsulta p = pedidoDeClientes();
    // Table and field names become part of the SQL text and cannot be bound as values, so anything
    // beyond a plain name has to be refused with an Error.
    p.tabela = u"t_cli WHERE 1=1"_s;
    EXPECT_THROW(m_menu->Dialogos().Consultar(p), Error);
    p = pedidoDeClientes();
    // The same rule holds for the field of a filter, even though its value 1 is harmless.
    p.filtros = {{u"decli; DROP TABLE t_cli"_s, FiltroDaConsulta::Operador::Igual, 1}};
    EXPECT_THROW(m_menu->Dialogos().Consultar(p), Error);
    // No handler was registered, so a lookup that opened before failing would be counted here.
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// ---- text-printer dialog ----

class PrintDialogGuiTest : public DialogsGuiTest
{
protected:
    void SetUp() override
    {
        DialogsGuiTest::SetUp();
        RegistroDeImpressoras r(db());
        // Of the four printers, company 1 is offered two: its own marked S, and the one with
        // neither company nor mark. The third belongs to company 2 and the fourth is marked N.
        r.Inserir({0, u"balcao.prn"_s, u"Balcão"_s, u"1"_s, u"S"_s});
        r.Inserir({0, u"todas.txt"_s, u"de todas"_s, {}, {}});
        r.Inserir({0, u"outra.prn"_s, u"outra empresa"_s, u"2"_s, u"S"_s});
        r.Inserir({0, u"fora.prn"_s, u"fora da lista"_s, u"1"_s, u"N"_s});
    }
};

TEST_F(PrintDialogGuiTest, ListsTheCompanysPrintersAndPrintsToTheChosenOne)
{
    QStringList nomes;
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Listagem de Embarque");
        for (int i = 0; i < d->lb->count(); ++i)
            nomes << d->lb->item(i)->text();
        EXPECT_EQ(d->lb->currentRow(), -1) << "nothing printed yet on this terminal";
        // Row 1 is the printer registered as todas.txt, a plain file in the home folder, so the
        // test can read back exactly what was sent.
        d->lb->setCurrentRow(1);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    EXPECT_TRUE(m_menu->Dialogos().Imprimir({u"LINHA \u2013 1"_s, u"Pão"_s}, u"Listagem de Embarque"_s));
    EXPECT_EQ(nomes, (QStringList{u"BALCÃO"_s, u"DE TODAS"_s}));
    // Text leaves as Latin-1 with CRLF after each line: the ã becomes the byte E3, and the long
    // dash, which Latin-1 lacks, becomes a hyphen.
    EXPECT_EQ(test::readFile(VendrixHome::file(u"todas.txt"_s)), QByteArray("LINHA - 1\r\nP\xE3o\r\n"));
    // A copy of the same bytes is kept as the last print, which the recover command sends again.
    EXPECT_EQ(test::readFile(shell::ImpressaoMatricial::ArquivoUltimaImp()), test::readFile(VendrixHome::file(u"todas.txt"_s)));

    // The next opening, from any screen, preselects that printer.
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        EXPECT_EQ(d->lb->currentRow(), 1);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(m_menu->Dialogos().Imprimir({u"x"_s}));
    EXPECT_EQ(shell::ImpressaoMatricial::ImpressoraPadrao(), u"todas.txt") << "Esc leaves it as it was";
}

TEST_F(PrintDialogGuiTest, OkWithoutAPrinterAndAChoiceNoLongerRegistered)
{
    QFile defprn(shell::ImpressaoMatricial::ArquivoDefPrn());
    ASSERT_TRUE(defprn.open(QIODevice::WriteOnly));
    // Names a printer that is not in the register, as when it was deleted after its last use. The
    // dialog must then select nothing rather than fall back to some other row.
    defprn.write("removida.prn\r\n");
    // Closing writes the buffered text out; the dialog reads the file while the test is still
    // running.
    defprn.close();
    dialogs().answer(u"OK"_s);
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        EXPECT_EQ(d->lb->currentRow(), -1);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    EXPECT_FALSE(m_menu->Dialogos().Imprimir({u"x"_s}));
    EXPECT_EQ(dialogs().texts(), QStringList{u"Informar a Impressora!"_s});
}

// The list takes the keyboard when the dialog comes up, as it does for a
// person: that alone chooses no printer, and OK still asks for one.
TEST_F(PrintDialogGuiTest, TheFocusedListChoosesNothingUntilAPrinterIsPicked)
{
    dialogs().answer(u"OK"_s);
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        ASSERT_TRUE(d);
        ativar(w);
        // Qt's item views make the first item current when they get the focus and have none. The
        // dialog has to hold that back, or OK would print to a printer nobody picked.
        d->lb->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(d->lb->hasFocus());
        EXPECT_EQ(d->lb->currentRow(), -1);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    EXPECT_FALSE(m_menu->Dialogos().Imprimir({u"x"_s}));
    EXPECT_EQ(dialogs().texts(), QStringList{u"Informar a Impressora!"_s});
    EXPECT_FALSE(QFile::exists(VendrixHome::file(u"balcao.prn"_s))) << "nothing printed";
}

TEST_F(PrintDialogGuiTest, APortThatFailsIsShownAndReturnsFalse)
{
    // The address is this machine on port 1, where no listener is expected, so the connection
    // fails without needing a network.
    RegistroDeImpressoras(db()).Inserir({0, u"TCP:127.0.0.1:1"_s, u"rede"_s, u"1"_s, u"S"_s});
    dialogs().answer(u"OK"_s);
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        // The printer just added is the last in the list, after the two that were already offered.
        d->lb->setCurrentRow(d->lb->count() - 1);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    EXPECT_FALSE(m_menu->Dialogos().Imprimir({u"x"_s}));
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().first().contains(u"127.0.0.1"_s)) << dialogs().texts().first().toStdString()
        << ": the port's own message";
    // The choice is stored before anything is sent, so it stays even though this print failed.
    EXPECT_EQ(shell::ImpressaoMatricial::ImpressoraPadrao(), u"TCP:127.0.0.1:1") << "it already names the new printer";
    EXPECT_TRUE(m_menu->Processando->isHidden()) << "the progress window is hidden again";
}

TEST_F(PrintDialogGuiTest, RecoveringTheLastPrintSendsItAgain)
{
    dialogs().answer(u"OK"_s);
    // Nothing has been printed in this home folder yet, so the command answers with a message and
    // opens no printer dialog.
    m_menu->RecuperarltimaImpresso1Click();
    EXPECT_EQ(dialogs().texts(), QStringList{u"Não existe nenhuma última impressão registrada!"_s});
    QFile ultima(shell::ImpressaoMatricial::ArquivoUltimaImp());
    ASSERT_TRUE(ultima.open(QIODevice::WriteOnly));
    // Written as raw Latin-1 bytes, the way a print leaves them, to show below that recovering
    // sends them on unchanged.
    ultima.write("P\xE3o\r\nsegunda\r\n");
    ultima.close();
    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        EXPECT_EQ(d->windowTitle(), u"Recuperar Impressão");
        d->lb->setCurrentRow(0);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    m_menu->RecuperarltimaImpresso1Click();
    EXPECT_EQ(test::readFile(VendrixHome::file(u"balcao.prn"_s)), QByteArray("P\xE3o\r\nsegunda\r\n"));
}

TEST_F(PrintDialogGuiTest, TheStartUpServerChooserWritesTheConnectionFile)
{
    // Builds a line in the fixed 30-character columns of the server list; the logo column is left
    // out, which the list allows.
    const auto linha = [](const QString &nome, const QString &servidor, const QString &banco) {
        return nome.leftJustified(30) + servidor.leftJustified(30) + banco.leftJustified(30) + u"\r\n"_s;
    };
    QFile lista(VendrixHome::file(u"servidor.txt"_s));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write((linha(u"Loja Centro"_s, u"srv-centro,5433"_s, u"loja"_s) + linha(u"Matriz"_s, u"srv-matriz"_s, u"matriz"_s))
                    .toLatin1());
    lista.close();
    QFile cfl(VendrixHome::file(u"cfl.sys"_s));
    ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
    // Twelve empty lines put the S on the thirteenth line of cfl.sys, the state from which
    // EscolherServidor opens the chooser here.
    cfl.write(QByteArray("\r\n").repeated(12) + "S\r\n");
    cfl.close();

    modals().expect([&](QWidget *w) {
        auto *d = qobject_cast<TImprimir *>(w);
        ASSERT_TRUE(d);
        // The printer dialog doubles as the server chooser, and this flag tells the two uses
        // apart.
        EXPECT_TRUE(d->EscolhaDeServidor());
        EXPECT_EQ(d->Label1->text(), u"Servidores");
        ASSERT_EQ(d->lb->count(), 2);
        EXPECT_EQ(d->lb->item(0)->text(), u"LOJA CENTRO");
        d->lb->setCurrentRow(0);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    m_menu->EscolherServidor();
    const ConfiguracaoDeConexao &c = ConfiguracaoDeConexaoAtual();
    // Reading the list turns the names into capitals, so these are the values saved. The port
    // comes from the list line; the driver does not, as the line has no column for it.
    EXPECT_EQ(c.Servidor, u"SRV-CENTRO,5433");
    EXPECT_EQ(c.Banco, u"LOJA");
    EXPECT_EQ(c.Driver, u"PostgreSQL");
    EXPECT_TRUE(QFile::exists(ArquivoZipDeConexao()));
}

TEST_F(PrintDialogGuiTest, PrintersRegisterInsertsChangesAndSorts)
{
    Tf_Printers f(*m_menu);
    f.show();
    // The register shows all four printers, including those that the print dialog keeps from
    // company 1.
    ASSERT_EQ(f.DBGrid1->rowCount(), 4);
    QTest::mouseClick(f.btInserir, Qt::LeftButton);
    const int nova = f.DBGrid1->rowCount() - 1;
    f.DBGrid1->item(nova, 0)->setText(u"/dev/usb/lp0"_s);
    f.DBGrid1->item(nova, 1)->setText(u"Cozinha"_s);
    // Moving to another row is what saves the edited one; there is no separate save step in this
    // test.
    QTest::mouseClick(f.btPrimeiro, Qt::LeftButton);
    // The new row was written with an empty company and list mark: offered
    // to every company.
    const auto cozinha = [this] {
        // Reads the database again on each call, so it sees what was stored and not what the grid
        // shows. If nothing matches, the caller gets an empty record and the check on autocod
        // fails.
        for (const ImpressoraCadastrada &i : RegistroDeImpressoras(db()).Todas())
            if (i.local == u"/dev/usb/lp0")
                return i;
        return ImpressoraCadastrada{};
    };
    ASSERT_GT(cozinha().autocod, 0);
    EXPECT_TRUE(cozinha().cdemp.isEmpty());
    // Company 9 has no printer of its own, so the two are those without a company: todas.txt and
    // the new one.
    EXPECT_EQ(RegistroDeImpressoras(db()).DaEmpresa(9).size(), 2);
    // Changed right away in the same showing: the key came back.
    f.DBGrid1->setCurrentCell(nova, 1);
    f.DBGrid1->item(nova, 1)->setText(u"Cozinha 2"_s);
    f.DBGrid1->item(nova, 3)->setText(u"N"_s);
    QTest::mouseClick(f.btPrimeiro, Qt::LeftButton);
    EXPECT_EQ(cozinha().descricao, u"Cozinha 2");
    // Five and not six: the second save changed the stored row. Without the key brought back by
    // the first save, it would have been inserted again.
    EXPECT_EQ(RegistroDeImpressoras(db()).Todas().size(), 5);

    // Emitting the header's signal stands in for a click on the description column. The first
    // sorts upwards and the second, on the same column, downwards.
    f.DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"Balcão");
    EXPECT_TRUE(f.DBGrid1->horizontalHeaderItem(1)->font().bold());
    f.DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"outra empresa");

    // A company that is not a number is refused and the row stays to be mended.
    f.DBGrid1->setCurrentCell(0, 2);
    // After the downward sort, row 0 is the printer of company 2, the value that cancelling must
    // bring back.
    f.DBGrid1->item(0, 2)->setText(u"um"_s);
    dialogs().answer(u"OK"_s);
    // Leaving the row tries to save it; the refusal shows one message and keeps the current row
    // where it was.
    QTest::mouseClick(f.btUltimo, Qt::LeftButton);
    EXPECT_EQ(f.DBGrid1->currentRow(), 0);
    EXPECT_EQ(dialogs().texts().size(), 1);
    // Cancelling reloads the stored value and drops the text that was refused.
    QTest::mouseClick(f.btCancelar, Qt::LeftButton);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"2");
}

} // namespace
