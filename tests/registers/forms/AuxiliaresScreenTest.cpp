/*
 * Drives the small registration and maintenance windows through their real widgets and checks both
 * what a window shows and what its tables hold afterwards. The fixture seeds two companies and a
 * logged user; a test then adds rows by SQL, opens a form, types or clicks, and reads the result
 * back with a query. Message boxes, file choices, lookups and modal forms are answered by test
 * sinks, so an answer or a modal callback has to be queued before the action that raises it. The
 * sinks also keep what was said and previewed, which the tests compare with the expected text and
 * order. Dates rest on a test clock whose today is 4 May 2026.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/Senhas.h"
#include "core/util/Clock.h"
#include "core/util/PasswordHash.h"
#include "core/report/Renderer.h"
#include "registers/forms/TF_AltSenha.h"
#include "registers/forms/TF_CadUf.h"
#include "registers/forms/TF_CadVende.h"
#include "registers/forms/TF_ConsRelFor.h"
#include "registers/forms/TF_ListasDeClientes.h"
#include "registers/forms/TF_TabelaDeCodigos.h"
#include "registers/forms/TF_lembrete.h"
#include "registers/forms/Tf_CadIndic.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Shared ground for the window tests: a head office, a branch and a user logged in at the branch.
// The head office and the logged company have different codes, so a saved company code tells which
// of the two a window used.
class AuxiliaresScreenTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        // Company 1 is the head office (matriz 'S') and company 2 the branch. Rows seeded by the
        // tests mostly belong to company 1, while the session set in conectado runs in company 2.
        db().command(u"INSERT INTO t_emp (cdemp, fantemp, matriz) VALUES (1, 'MATRIZ', 'S'), (2, 'FILIAL', 'N')"_s);
    }
    void conectado() override
    {
        // These values reappear in the expectations: CAIXA1 is the user stamped on a new
        // code-table row and the one whose password is changed, and 2 is the company a saved
        // social record receives.
        contexto.empresa.SetCDEMP(2);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.sessao.matriz = 1;
    }
    // Types into a grid cell as a person does: the editor opens, the text
    // goes in, Enter commits it.
    static void digitarNaCelula(QTableView *g, const QModelIndex &i, const QString &t)
    {
        // The order matters: the grid takes the focus, the cell becomes current, and only then
        // does edit() open the editor, which takes the focus in turn. The editor is found through
        // the focus widget, so a window that is not active leaves nothing to type into.
        g->setFocus();
        g->setCurrentIndex(i);
        g->edit(i);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        // A fatal assertion in a helper leaves the helper only. The calling test goes on with the
        // failure recorded, and its later expectations may then fail as a consequence.
        ASSERT_TRUE(editor) << "no cell editor";
        // With the old text selected, the typed text replaces it; a cell that already holds a
        // value does not end up with the two run together.
        editor->selectAll();
        QTest::keyClicks(editor, t);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid commits the editor's text from its event loop
    }
};

TEST_P(AuxiliaresScreenTest, SalespersonSavedThenItsLoginRegisteredOnAWorker)
{
    StandInServer server;
    server.route("GET", "/login", StandInResponse::json(200, R"({"Result":"Login, validado com sucesso!"})"));
    server.route("POST", "/login", StandInResponse::text(500, "falha interna"));
    contexto.config.setField(u"SERVREST", u"127.0.0.1"_s);
    contexto.config.setField(u"PORTAREST", QString::number(server.port()));
    TF_CadVende f(contexto);
    // The form receives a factory instead of a ready object, and the lambda holds the server by
    // reference. The server is declared before the form, so it is destroyed after it and the
    // reference stays valid for the form's whole life.
    f.DefinirRegistro([&server]() -> std::unique_ptr<IRegistroDeAcessos> {
        TPlataformaConfig c;
        c.servidor = server.url();
        c.caFile = TestPki::instance().caFile();
        // A guard only: the stand-in answers in milliseconds.
        c.timeoutMs = 30000;
        return std::make_unique<RegistroDeAcessosDaPlataforma>(c, u"BASE"_s, u"12345678000195"_s);
    });
    abrir(f);
    EXPECT_TRUE(f.chkAtivo->isChecked()) << "a new salesperson is active";
    digitar(f.edNome, u"joana"_s);
    EXPECT_EQ(f.edNome->text(), u"JOANA"_s);
    digitar(f.edSenha, u"abc123"_s);
    digitar(f.edRecebimento, u"30"_s);
    // The two percentages share 100: 30 typed in one box leaves 100 - 30 = 70 in the other, shown
    // with two decimals.
    EXPECT_EQ(f.edNaVenda->text(), u"70,00"_s);
    caixas.answer(u"OK"_s);
    f.edRecebimento->setFocus();
    QTest::keyClicks(f.edRecebimento, u"x"_s);
    EXPECT_EQ(caixas.last().text, u"\rInforme somente números!"_s);
    EXPECT_EQ(f.edRecebimento->text(), u"30"_s) << "the letter was refused";
    digitar(f.edEmail, u"Joana@Loja.com.br"_s);
    // One click on save raises two boxes, so two answers are queued, in the order in which the
    // boxes appear.
    caixas.answer(u"OK"_s); // saved
    caixas.answer(u"OK"_s); // the registry's failure
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    // The platform is asked on a worker; the limit only guards a hang.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.RegistrandoAcesso(); }, 60000))
        << "the platform's registration did not end; said: " << caixas.texts().join(u" | "_s).toStdString();
    // The indexes below follow the order in which the boxes were raised: 0 is the numbers-only
    // message, 1 the successful save and 2 the failed registration. The size is asserted first
    // because reading past the end of the list would abort the run.
    ASSERT_GE(caixas.texts().size(), 3);
    EXPECT_EQ(caixas.texts().at(1), u"Registro salvo com sucesso!"_s);
    EXPECT_TRUE(caixas.texts().at(2).contains(u"não foi registrado na plataforma"_s)) << caixas.texts().at(2).toStdString();
    EXPECT_TRUE(caixas.texts().at(2).contains(u"falha interna"_s));
    // The row stays saved, with the VPN login taken from the e-mail and
    // the password as the login's hash; the window is on a new record.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_vende WHERE deven = 'JOANA'"_s), 1);
    EXPECT_EQ(texto(u"SELECT uservpn FROM t_vende WHERE deven = 'JOANA'"_s), u"joana@loja.com.br"_s);
    EXPECT_EQ(contar(u"SELECT cdemp FROM t_vende WHERE deven = 'JOANA'"_s), 1) << "an empty company box: the head office";
    EXPECT_TRUE(shell::VerificarSenha(u"ABC123"_s, texto(u"SELECT senha FROM t_vende WHERE deven = 'JOANA'"_s)));
    EXPECT_TRUE(f.edNome->text().isEmpty());
    // Two requests are expected, with the POST second. A repeated POST after the 500 would raise
    // the count to 3.
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().at(1).method, "POST");
}

// The same form class serves several code tables, chosen by the class name passed to
// TabelaDeCodigosDaClasse. The first half saves with the button; the second never presses it and
// relies on leaving the row and on closing the window.
TEST_P(AuxiliaresScreenTest, CodeTableGridsShowStoredKeysAndKeepChanges)
{
    {
        TF_TabelaDeCodigos f(contexto, *TabelaDeCodigosDaClasse(u"TF_CadGruCli"_s));
        abrir(f);
        f.NovoClick();
        // Column 0 is the key, 1 the description, 2 the date and 3 the user in this table. Only
        // the description is typed; the other three are expected to be filled by the save.
        digitarNaCelula(f.DBGrid1, f.Modelo->index(0, 1), u"varejo"_s);
        QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
        digitarNaCelula(f.DBGrid1, f.Modelo->index(1, 1), u"atacado"_s);
        QTest::mouseClick(f.btSalvar, Qt::LeftButton);
        // The keys are read from the grid's model straight after the save, without reopening the
        // window, so they show that the stored keys came back to the rows. The two rows are saved
        // in the order typed, hence consecutive keys.
        const int primeiro = f.Modelo->data(f.Modelo->index(0, 0), Qt::DisplayRole).toInt();
        const int segundo = f.Modelo->data(f.Modelo->index(1, 0), Qt::DisplayRole).toInt();
        EXPECT_GT(primeiro, 0) << "the stored key at once";
        EXPECT_EQ(segundo, primeiro + 1);
        EXPECT_EQ(f.Modelo->data(f.Modelo->index(0, 3), Qt::DisplayRole).toString(), u"CAIXA1"_s);
        EXPECT_EQ(f.Modelo->data(f.Modelo->index(0, 2), Qt::DisplayRole).toString(), u"04/05/2026"_s);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_gruc"_s), 2);

    TF_TabelaDeCodigos f(contexto, *TabelaDeCodigosDaClasse(u"TF_CadTabPreco"_s));
    abrir(f);
    QTest::keyClick(f.DBGrid1, Qt::Key_Down); // an empty grid: Down starts a row
    ASSERT_EQ(f.Modelo->rowCount(), 1);
    digitarNaCelula(f.DBGrid1, f.Modelo->index(0, 1), u"promo"_s);
    // The index typed and, with its editor still open, Down past the last
    // row: the text is committed, the row posted and a new one begun.
    f.DBGrid1->setCurrentIndex(f.Modelo->index(0, 2));
    f.DBGrid1->edit(f.Modelo->index(0, 2));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, u"5,5"_s);
    QTest::keyClick(editor, Qt::Key_Down);
    // Two rows now: the posted one and the blank one that Down began. The positive key read from
    // row 0 shows that the first was really stored, since a later change needs that key to find
    // it.
    ASSERT_EQ(f.Modelo->rowCount(), 2);
    const int codigo = f.Modelo->data(f.Modelo->index(0, 0), Qt::DisplayRole).toInt();
    ASSERT_GT(codigo, 0);
    f.DBGrid1->setCurrentIndex(f.Modelo->index(0, 1));
    digitarNaCelula(f.DBGrid1, f.Modelo->index(0, 1), u"PROMOCAO"_s);
    // Closing has to store the changed description and drop the blank second row. A count of 1
    // covers both errors: a change inserted as a new row, or the blank row saved, would give 2.
    f.close();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tabpreco"_s), 1) << "changed before reopening: still one row";
    EXPECT_EQ(texto(u"SELECT detab FROM t_tabpreco WHERE codtab = ?"_s, {codigo}), u"PROMOCAO"_s);
    // Both sides are turned into Currency before they are compared, so the result does not depend
    // on the type in which the database driver returns the number.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT txtab FROM t_tabpreco WHERE codtab = ?"_s, {codigo})),
              Currency::parse(u"5,5").value());
}

// Three outcomes of the same button are walked through: a wrong current password keeps the window
// open, a correct one answered No closes it without storing, and a correct one answered Yes stores
// the new hash.
TEST_P(AuxiliaresScreenTest, PasswordChangeDialog)
{
    // The column holds a hash, so the seed has to be hashed as well; plain text here would not
    // verify as the current password.
    db().command(u"INSERT INTO t_users (cdusu, deusu, senha, ativo) VALUES ('CAIXA1', 'Caixa', ?, 'S')"_s,
                 {PasswordHash::hash(u"antiga1"_s)});
    {
        TF_AltSenha f(contexto);
        abrir(f);
        digitar(f.edAtual, u"errada"_s);
        digitar(f.edNova, u"nova1234"_s);
        digitar(f.edConfirmacao, u"nova1234"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.last().text, u"Senha atual incorreta!"_s);
        EXPECT_TRUE(f.isVisible()) << "stays open";
        EXPECT_EQ(f.edNova->text(), u"nova1234"_s) << "what was typed stays";
        // Only the current password is typed again. The new one and its confirmation are still in
        // their boxes from the refused attempt, so the click now reaches the confirmation
        // question.
        digitar(f.edAtual, u"antiga1"_s);
        caixas.answer(u"Não"_s);
        QTest::mouseClick(f.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.last().text, u"Dados corretos, confirma?"_s);
        EXPECT_FALSE(f.isVisible()) << "closes on No as well";
    }
    // The old password still verifies, which shows that answering No wrote nothing. It also leaves
    // the row in the state that the second window below starts from.
    EXPECT_TRUE(shell::VerificarSenha(u"antiga1"_s, texto(u"SELECT senha FROM t_users WHERE cdusu = 'CAIXA1'"_s)));
    TF_AltSenha f(contexto);
    abrir(f);
    digitar(f.edAtual, u"antiga1"_s);
    digitar(f.edNova, u"nova1234"_s);
    digitar(f.edConfirmacao, u"nova1234"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(shell::VerificarSenha(u"nova1234"_s, texto(u"SELECT senha FROM t_users WHERE cdusu = 'CAIXA1'"_s)));
}

TEST_P(AuxiliaresScreenTest, ReminderPostponesAndHandsOver)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (1, 1, 'ana', '092', '32321000')"_s);
    // Item 6 is due at 13:00 and item 5 at 14:00, while their keys run the other way. Seeing 6
    // first therefore proves an order by due time and not by key or by insertion.
    db().command(u"INSERT INTO t_ligcli (autocod, cdcli, cdemp, usuario, data, hragend, st, assunto) VALUES "
                 "(5, 1, 1, 'JOAO', '2026-05-04 00:00:00', '14:00', 'A', 'ligar;confirmar'), "
                 "(6, 1, 1, 'JOAO', '2026-05-04 00:00:00', '13:00', 'A', 'cobrar')"_s);
    db().command(u"INSERT INTO t_vende (cdven, deven, ativosn, naosomafat) VALUES (2, 'CARLA', 'S', 'N')"_s);
    contexto.habilitados << u"GerenciarAgendadeTodosdoMesmoSetor1"_s;
    shell::LeitorDaAgenda leitor;
    leitor.administrador = true;
    // The reminders belong to JOAO while CAIXA1 is logged in. The reader is given the widest reach
    // so that the list holds another user's items.
    leitor.alcance = shell::LeitorDaAgenda::Alcance::Todas;
    {
        TF_lembrete w(contexto);
        // The form does not query by itself here: the overdue list is computed for the reader and
        // the clock's present moment and handed over before the window opens. Two items show the
        // navigator; a single one hides it.
        w.Carregar(shell::LembretesEmAtraso::Listar(db(), leitor, relogio.now()));
        abrir(w);
        EXPECT_FALSE(w.DBNavigator1->isHidden()) << "two items";
        EXPECT_TRUE(w.Panel2->isHidden());
        EXPECT_EQ(w.cod, 6) << "in due order";
        QTest::mouseClick(w.Proximo, Qt::LeftButton);
        EXPECT_EQ(w.cod, 5);
        // The stored values are reshaped for display: 'ana' is shown in capitals, each semicolon
        // of the subject becomes a line break, and the area code 092 loses its leading zero to
        // give 92.
        EXPECT_EQ(w.lbCliente->text(), u"ANA"_s);
        EXPECT_EQ(w.Memo1->toPlainText(), u"ligar\nconfirmar"_s);
        EXPECT_EQ(w.mskFone->text(), u"92 32321000"_s);
        QTest::mouseClick(w.btAdiar, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    // Postponing adds one to the item's counter, from nothing to 1, and closes the window.
    EXPECT_EQ(contar(u"SELECT qt FROM t_ligcli WHERE autocod = 5"_s), 1);

    TF_lembrete w(contexto);
    // The list is built again to see the effect of the postponement. Item 5 is no longer overdue,
    // so only item 6 is left for this second window.
    w.Carregar(shell::LembretesEmAtraso::Listar(db(), leitor, relogio.now()));
    abrir(w);
    EXPECT_TRUE(w.DBNavigator1->isHidden()) << "one item left";
    EXPECT_TRUE(w.btExecutar->isVisible());
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(w.btExecutar, Qt::LeftButton);
    ASSERT_FALSE(w.Panel2->isHidden());
    ASSERT_EQ(w.lbOperador->count(), 1) << "no technician: the active salespeople";
    EXPECT_EQ(w.lbOperador->item(0)->text(), u"CARLA"_s);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list widget, whose own origin may differ by its frame. This one click hands the item
    // over and closes the window, with no save button in between.
    QTest::mouseClick(w.lbOperador->viewport(), Qt::LeftButton, {},
                      w.lbOperador->visualItemRect(w.lbOperador->item(0)).center());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(texto(u"SELECT operador FROM t_ligcli WHERE autocod = 6"_s), u"CARLA"_s);
    // With item 5 postponed and item 6 handed over to CARLA, the same reader finds nothing
    // overdue.
    EXPECT_TRUE(shell::LembretesEmAtraso::Listar(db(), leitor, relogio.now()).isEmpty());
}

// A city that a district refers to cannot be removed, and the same city, stored with code 0,
// appears in the list of cities lacking a code.
TEST_P(AuxiliaresScreenTest, CityWindowRefusesACityInUseAndOpensTheIbgePage)
{
    db().command(u"INSERT INTO t_uf (cduf, uf, deuf) VALUES (1, 'AM', 'AMAZONAS')"_s);
    db().command(u"INSERT INTO t_cid (autocod, decid, uf, cduf, ibge) VALUES (10, 'MANAUS', 'AM', 1, 0)"_s);
    // This district points at city 10 through codcid; it is the reference that makes the removal
    // below fail.
    db().command(u"INSERT INTO t_bai (codcid, debai) VALUES (10, 'CENTRO')"_s);
    // The variable replaces the base address of the page that is opened. It belongs to the whole
    // process, not to this test, so it is unset once the address has been checked.
    qputenv("VENDRIX_PESQUISA_IBGE", "https://ibge.teste");
    TF_Cadcid f(contexto);
    abrir(f);
    f.Carregar(10);
    EXPECT_EQ(f.cbUf->currentText(), u"AMAZONAS"_s);
    // The first answer accepts the removal and the second dismisses the refusal that follows it.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cid"_s), 1);
    QTest::mouseClick(f.lbConsultar, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_EQ(caixas.opened().first(),
              u"https://ibge.teste/home/geociencias/areaterritorial/area.php?nome=MANAUS&codigo=&submit.x=0&submit.y=0"_s);
    qunsetenv("VENDRIX_PESQUISA_IBGE");

    // The list of cities without a code stores a typed code at once.
    Tf_listaCidadeSemIbge lista(contexto);
    abrir(lista);
    ASSERT_EQ(lista.DBGrid1->rowCount(), 1);
    // Column 2 of this list holds the code. No button is pressed after Enter, so the value found
    // in the table was written by the cell's own commit.
    digitarNaCelula(lista.DBGrid1, lista.DBGrid1->model()->index(0, 2), u"1302603"_s);
    EXPECT_EQ(contar(u"SELECT ibge FROM t_cid WHERE autocod = 10"_s), 1302603);
    EXPECT_EQ(lista.DBGrid1->rowCount(), 1) << "the row stays until the list is opened again";
}

TEST_P(AuxiliaresScreenTest, SupplierFilterPreviewsAndExports)
{
    db().command(u"INSERT INTO t_placon (codred, codcta, decta) VALUES (1234, '4', 'OUTRAS')"_s);
    // Only the first supplier has an account, 1234, and the two live in different cities, so each
    // filter can tell them apart.
    db().command(u"INSERT INTO t_for (cdfor, cdemp, defor, cidfor, codred, ativofor) VALUES "
                 "(1, 1, 'ATACADO', 'MANAUS', 1234, 'S'), (2, 1, 'BAZAR', 'BELEM', NULL, 'S')"_s);
    TF_ConsRelFor f(contexto);
    abrir(f);
    // One account in use gives two entries: a leading one and the account at index 1. The city box
    // further down follows the same pattern, with a leading entry and two cities making 3.
    ASSERT_EQ(f.cbGrupo->count(), 2);
    EXPECT_EQ(f.cbGrupo->itemText(1), u"1234 - OUTRAS"_s);
    f.cbGrupo->setCurrentIndex(1);
    EXPECT_EQ(f.Filtro().grupo, 1234) << "the whole code, from the item's data";
    QTest::mouseClick(f.btVisualizar, Qt::LeftButton);
    // The sink records the number of pages of each preview, so a list holding just 1 means one
    // preview of one page.
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    f.Cidades();
    EXPECT_EQ(f.cbCidade->count(), 3);
    f.cbCidade->setCurrentIndex(f.cbCidade->findText(u"BELEM"_s));
    // The form asks for the new name through this replaceable function, so no input dialog stops
    // the test. The fixed answer has to be refused with a message, and the supplier's city has to
    // stay as it was.
    f.PerguntarNovaCidade = [](const QString &) { return std::optional<QString>(u""_s); };
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btCorrigir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Informe o novo nome da cidade!"_s);
    EXPECT_EQ(texto(u"SELECT cidfor FROM t_for WHERE cdfor = 2"_s), u"BELEM"_s);
}

TEST_P(AuxiliaresScreenTest, SocialNetworkListSearchesIncludesAndDeletes)
{
    db().command(u"INSERT INTO t_redesoccli (autocod, cdemp, nome, whatsapp, data) VALUES "
                 "(1, 1, 'ONTEM', '92', '2026-05-03 10:00:00'), (2, 1, 'HOJE', '11', '2026-05-04 09:00:00')"_s);
    // Rows inserted with explicit keys do not advance a PostgreSQL identity sequence. It has to be
    // brought past the seeded keys before the form inserts a row of its own, or that insert could
    // be given a key already in use.
    AlinharIdentidade(db(), u"t_redesoccli"_s, u"autocod"_s);
    TF_ListaCadRedSoc f(contexto);
    abrir(f);
    // The window opens with today as its period, so the first search leaves out the record of 3
    // May and finds the one of 4 May.
    QTest::mouseClick(f.btPesquisar, Qt::LeftButton);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1) << "today's registrations";
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"HOJE"_s);
    EXPECT_EQ(f.lbRegistros->text(), u"Registros: 1"_s);
    f.edDe->setText(u"99/99/2026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btPesquisar, Qt::LeftButton);
    EXPECT_TRUE(caixas.last().text.startsWith(u"Data inicial inválida: "_s));
    EXPECT_EQ(f.DBGrid1->rowCount(), 1) << "the list stays as it was";
    // With both dates empty the period has no limits and both records appear. The boxes stay empty
    // from here on, so the searches that follow an inclusion or a removal also list everything.
    f.edDe->clear();
    f.edAte->clear();
    QTest::mouseClick(f.btPesquisar, Qt::LeftButton);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    // The list to a real workbook, read back by an independent reader.
    const QString planilha = home.path() + u"/redes.xlsx"_s;
    caixas.chooseFile(planilha);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btExportar, Qt::LeftButton);
    // The message about the finished workbook may come after the click has returned. The wait
    // keeps the event loop running until that message is the last one said; the limit only stops a
    // hang.
    ASSERT_TRUE(QTest::qWaitFor([&] { return caixas.last().text.contains(u"Planilha gerada"_s); }, 60000))
        << "no workbook made; said: " << caixas.texts().join(u" | "_s).toStdString();
    QProcess leitor;
    leitor.start(u"/usr/bin/python3"_s, {QStringLiteral(VX_XLSX_CHECKER), planilha});
    ASSERT_TRUE(leitor.waitForFinished(60000))
        << leitor.program().toStdString() << " did not end: " << leitor.readAllStandardError().toStdString();
    const QJsonArray linhas =
        QJsonDocument::fromJson(leitor.readAllStandardOutput()).object().value(u"rows"_s).toArray();
    // The checker prints JSON whose "rows" holds the sheet's lines, the first being the titles: 1
    // + 2 registrations = 3.
    ASSERT_EQ(linhas.size(), 3) << "the titles and two registrations";
    const QString titulos = QString::fromUtf8(QJsonDocument(linhas.at(0).toArray()).toJson());
    EXPECT_TRUE(titulos.contains(u"REGISTRO"_s) && titulos.contains(u"CLIENTE"_s)) << titulos.toStdString();
    EXPECT_TRUE(QString::fromUtf8(QJsonDocument(linhas).toJson()).contains(u"HOJE"_s));

    // The click below does not return until the modal form closes, so what is to be done inside it
    // is registered first and runs while the form is open. Failing to close the form there would
    // leave the click waiting.
    modais.expect([this](QWidget *w) {
        auto *form = qobject_cast<TF_CadRedesSoc *>(w);
        ASSERT_TRUE(form);
        form->edNome->setText(u"novo cliente"_s);
        caixas.answer(u"OK"_s);
        form->SalvarClick();
    });
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_redesoccli WHERE nome = 'NOVO CLIENTE'"_s), 1);
    EXPECT_EQ(f.DBGrid1->rowCount(), 3) << "searched again";
    f.DBGrid1->setCurrentCell(0, 0);
    // The key is read before the removal, because the row disappears from the grid with it.
    const int primeiro = f.DBGrid1->item(0, 0)->text().toInt();
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_redesoccli WHERE autocod = ?"_s, {primeiro}), 0);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);
}

// An edited record keeps its key whatever its new name, and the customer
// whose e-mail the form keeps is the one, and only one, with that name.
// F2 opens the indicators' lookup from the profession list and from the grid
// as from the boxes, and the chosen indicator becomes the current row.
TEST_P(AuxiliaresScreenTest, IndicatorLookupFromTheProfessionListAndTheGrid)
{
    db().command(u"INSERT INTO t_cadindic (cdindic, cdemp, deindic, apelindic, profindic) VALUES "
                 "(1, 1, 'ANA', 'ANINHA', 'ARQUITETA'), (2, 1, 'BRUNO', 'BRU', 'ENGENHEIRO')"_s);
    Tf_CadIndic f(contexto);
    abrir(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    // The lookup sink returns this as the chosen key. Keys start at 1 and grid rows at 0, so key 2
    // is expected at row 1 and, further down, key 1 at row 0.
    dialogos.resposta = u"2"_s;
    auto *profissao = f.findChild<QComboBox *>(u"cbProfissao"_s);
    ASSERT_TRUE(profissao);
    profissao->setFocus();
    // The key goes to whichever widget holds the focus, because an editable combo box passes the
    // focus to the line edit inside it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_CadIndic"_s});
    EXPECT_EQ(f.Atual(), 1) << "the chosen indicator is the current row";
    EXPECT_EQ(f.findChild<QLineEdit *>(u"edNome"_s)->text(), u"BRUNO"_s);

    dialogos.resposta = u"1"_s;
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas.size(), 2);
    EXPECT_EQ(f.Atual(), 0);
    EXPECT_EQ(f.findChild<QLineEdit *>(u"edNome"_s)->text(), u"ANA"_s);
}

// "Imprimir" previews the registrations as the last search listed them; with
// nothing listed it says so and previews nothing.
TEST_P(AuxiliaresScreenTest, SocialNetworkListPrintsWhatItLists)
{
    db().command(u"INSERT INTO t_redesoccli (autocod, cdemp, nome, whatsapp, instagram, dia, mes, data) VALUES "
                 "(1, 1, 'ONTEM', '92', NULL, NULL, NULL, '2026-05-03 10:00:00'), "
                 "(2, 1, 'HOJE', '11988887777', '@hoje', 7, 9, '2026-05-04 09:00:00')"_s);
    TF_ListaCadRedSoc f(contexto);
    abrir(f);
    // Nothing has been searched yet, so the grid is empty and printing has to answer with a
    // message instead of a preview.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Nenhum cadastro na lista para imprimir."_s);
    EXPECT_TRUE(dialogos.paginas.isEmpty());

    QTest::mouseClick(f.btPesquisar, Qt::LeftButton);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1) << "today's registrations";
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    // The file name carries the database in use, so a run on one database does not overwrite the
    // document of the other.
    const QString arquivo =
        artifactDir(u"registers"_s) + u"/redes-sociais-%1.pdf"_s.arg(isPostgres() ? u"pg"_s : u"sqlite"_s);
    // The document that was previewed is written as a PDF and turned back into text, so the checks
    // below read what is on the page and not the form's own data.
    report::writePdf(dialogos.visualizado, arquivo);
    const QString t = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    EXPECT_TRUE(t.contains(u"RELAÇÃO DE CADASTROS DE REDES SOCIAIS"_s)) << t.toStdString();
    for (const QString &c : {u"REGISTRO"_s, u"NOME"_s, u"WHATSAPP"_s, u"INSTAGRAM"_s, u"DATA"_s, u"CLIENTE"_s})
        EXPECT_TRUE(t.contains(c)) << c.toStdString();
    EXPECT_TRUE(t.contains(u"HOJE"_s) && t.contains(u"11988887777"_s) && t.contains(u"@hoje"_s)) << t.toStdString();
    // The birthday is kept as two numbers, day 7 and month 9, and printed with leading zeros as
    // 07/09. The registration date is printed with its time.
    EXPECT_TRUE(t.contains(u"04/05/2026 09:00"_s) && t.contains(u"07/09"_s)) << t.toStdString();
    EXPECT_FALSE(t.contains(u"ONTEM"_s)) << "only what the search listed";
    EXPECT_TRUE(t.contains(u"PÁGINA: 1"_s) && t.contains(u"Sistema Vendrix"_s));
}

TEST_P(AuxiliaresScreenTest, SocialRecordRenamedStaysOneAndTheCustomerIsTheOnlyOneNamedSo)
{
    // Customers 2 and 3 differ only in the case of their names, so for the form they share one
    // name; JOSE SILVA is the only one that can be identified by name alone.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli) VALUES (1, 1, 'JOSE SILVA', 'jose@x.example'), "
                 "(2, 1, 'ANA', 'ana1@x.example'), (3, 1, 'Ana', 'ana2@x.example')"_s);
    // Recorded in another company: the save writes the logged one.
    db().command(u"INSERT INTO t_redesoccli (autocod, cdemp, nome, instagram, dia, mes) VALUES (5, 3, 'MARIA', '@maria', 5, 12)"_s);
    AlinharIdentidade(db(), u"t_redesoccli"_s, u"autocod"_s);
    modais.expect([&](QWidget *w) {
        auto *form = qobject_cast<TF_CadRedesSoc *>(w);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), u"Registro de Redes Sociais"_s);
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no border";
        EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(form->edAniversario->text(), u"05/12"_s);
        digitar(form->edNome, u"maria souza"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(form->btSalvar, Qt::LeftButton);
    });
    TF_CadRedesSoc(contexto).execute(*CadastroDeRedesSociais(db()).Carregar(5));
    EXPECT_EQ(caixas.last().text, u"Dados salvos com sucesso!"_s);
    // Still one row after the rename: the save found the record by its key 5. Looking it up by the
    // new name would have found nothing and inserted a second one.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_redesoccli"_s), 1);
    EXPECT_EQ(texto(u"SELECT nome FROM t_redesoccli WHERE autocod = 5"_s), u"MARIA SOUZA"_s);
    EXPECT_EQ(texto(u"SELECT instagram FROM t_redesoccli WHERE autocod = 5"_s), u"@maria"_s);
    EXPECT_EQ(contar(u"SELECT cdemp FROM t_redesoccli WHERE autocod = 5"_s), contexto.EmpresaAtual().CDEMP());
    // A guard on the check above: if the logged company were also 3, the company code would prove
    // nothing about having been rewritten.
    ASSERT_NE(contexto.EmpresaAtual().CDEMP(), 3);

    caixas.answerAlways(u"Contato já cadastrado!"_s, u"OK"_s);
    struct Caso
    {
        const char *nome;
        QString digitado, emailMostrado;
        int alterado; // the customer whose e-mail the save changes, 0: none
    } casos[] = {
        {"one customer with that name, case and blanks aside", u" jose silva "_s, u"jose@x.example"_s, 1},
        {"two customers with the name: none is taken", u"ana"_s, u""_s, 0},
    };
    for (const Caso &c : casos) {
        TF_CadRedesSoc f(contexto);
        abrir(f);
        digitar(f.edNome, c.digitado);
        EXPECT_EQ(f.edEmail->text(), c.emailMostrado) << c.nome;
        // The number makes the address different in each case, novo1 and then novo0, so the count
        // made for one case cannot pick up an address written by the other.
        const QString novo = u"novo%1@x.example"_s.arg(c.alterado);
        digitar(f.edEmail, novo);
        EXPECT_EQ(f.edEmail->text(), novo.toUpper()) << c.nome;
        caixas.answer(u"OK"_s);
        f.SalvarClick();
        EXPECT_EQ(caixas.last().text, u"Dados salvos com sucesso!"_s) << c.nome;
        // The box turns the address into capitals, so the table is searched for the capital form.
        // With one matching customer a single row holds it; with two matching names no row does,
        // because neither customer may be changed.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE emailcli = ?"_s, {novo.toUpper()}), c.alterado ? 1 : 0) << c.nome;
        if (c.alterado)
            EXPECT_EQ(contar(u"SELECT cdcli FROM t_cli WHERE emailcli = ?"_s, {novo.toUpper()}), c.alterado) << c.nome;
    }
    // The saved record is also linked to the customer identified by name, through his code 1.
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_redesoccli WHERE nome = 'JOSE SILVA'"_s), 1);
}

// A network handle kept for another name is told, and fills the form only
// while no name is typed; an e-mail of another customer offers to load him.
TEST_P(AuxiliaresScreenTest, SocialRecordWarnsOfAHandleOrAnEmailKeptForAnother)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli) VALUES (1, 1, 'JOSE SILVA', 'jose@x.example')"_s);
    // Record 5 belongs to no customer (cdcli 0) and record 6 to customer 1. The first serves the
    // warnings about a handle, the second the loading by e-mail.
    db().command(u"INSERT INTO t_redesoccli (autocod, cdemp, cdcli, nome, instagram, facebook, dia, mes) VALUES "
                 "(5, 1, 0, 'MARIA', '@maria', 'maria.fb', 5, 12), (6, 1, 1, 'JOSE SILVA', '@jose', '', 0, 0)"_s);
    AlinharIdentidade(db(), u"t_redesoccli"_s, u"autocod"_s);
    {
        TF_CadRedesSoc f(contexto);
        abrir(f);
        // The name is typed before the handle, and that order decides the outcome: with ANA in
        // place the form only warns, while in the next block the empty name lets it fill itself
        // from the record of MARIA.
        digitar(f.edNome, u"ANA"_s);
        caixas.answer(u"OK"_s);
        digitar(f.edInstagram, u"@maria"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Instagram já cadastrado para MARIA!"_s});
        EXPECT_EQ(f.edNome->text(), u"ANA"_s) << "a typed name is kept";
        EXPECT_TRUE(f.edFacebook->text().isEmpty()) << "and nothing is filled";
    }
    {
        TF_CadRedesSoc f(contexto);
        abrir(f);
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitar(f.edInstagram, u"@maria"_s);
        EXPECT_EQ(f.edNome->text(), u"MARIA"_s) << "an empty name is filled from the record";
        EXPECT_EQ(f.edFacebook->text(), u"maria.fb"_s);
        EXPECT_EQ(f.edAniversario->text(), u"05/12"_s);
    }
    TF_CadRedesSoc f(contexto);
    abrir(f);
    // The sink keeps the texts of earlier windows, so it is emptied before a comparison with the
    // whole list of messages.
    caixas.clear();
    caixas.answer(u"Sim"_s);
    digitar(f.edEmail, u"jose@x.example"_s);
    // Comparing the whole list shows that this question is the only box raised; loading the
    // customer's record, which fills his name and handle, adds no warning of its own.
    EXPECT_EQ(caixas.texts(), QStringList{u"Email já cadastrado para 'JOSE SILVA', carregar o cadastro de 'JOSE SILVA'?"_s});
    EXPECT_EQ(f.edNome->text(), u"JOSE SILVA"_s);
    EXPECT_EQ(f.edInstagram->text(), u"@jose"_s) << "the customer's own record";
}

// Every network box, left with a value kept for another name, says so under
// its own column name; WhatsApp is compared by its digits.
TEST_P(AuxiliaresScreenTest, EachNetworkBoxTellsOfItsValueKeptForAnother)
{
    db().command(u"INSERT INTO t_redesoccli (autocod, cdemp, nome, instagram, facebook, twitter, whatsapp) VALUES "
                 "(5, 1, 'MARIA', '@maria', 'maria.fb', 'maria_tw', '92988887777')"_s);
    AlinharIdentidade(db(), u"t_redesoccli"_s, u"autocod"_s);
    struct Caso
    {
        const char *rede;
        // A pointer to member, because each case opens a new form: it names the box, and
        // f.*(c.caixa) fetches it from the form of that turn.
        QLineEdit *TF_CadRedesSoc::*caixa;
        QString digitado;
    };
    for (const Caso &c : {Caso{"Instagram", &TF_CadRedesSoc::edInstagram, u"@maria"_s},
                          Caso{"Facebook", &TF_CadRedesSoc::edFacebook, u"maria.fb"_s},
                          Caso{"Twitter", &TF_CadRedesSoc::edTwitter, u"maria_tw"_s},
                          Caso{"Whatsapp", &TF_CadRedesSoc::edWhatsapp, u"92988887777"_s}}) {
        SCOPED_TRACE(c.rede);
        TF_CadRedesSoc f(contexto);
        abrir(f);
        digitar(f.edNome, u"JOAO"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitar(f.*(c.caixa), c.digitado);
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromLatin1(c.rede) + u" já cadastrado para MARIA!"_s});
        // From here the record's own name is typed, which may raise the known-contact message; a
        // standing answer covers it. The list is emptied first, so the warning already raised for
        // JOAO is not counted.
        caixas.clear();
        caixas.answerAlways(u"Contato já cadastrado!"_s, u"OK"_s);
        digitar(f.edNome, u"MARIA"_s);
        (f.*(c.caixa))->setFocus();
        // Return leaves the box and so repeats the check on the same value, now under the name
        // MARIA. The test looks only for the absence of that one warning, since other messages may
        // be in the list.
        QTest::keyClick(f.*(c.caixa), Qt::Key_Return);
        EXPECT_FALSE(caixas.texts().contains(QString::fromLatin1(c.rede) + u" já cadastrado para MARIA!"_s))
            << "her own value is no warning";
    }
}

TEST_P(AuxiliaresScreenTest, SocialRecordBirthdayCheckedAndTheOrderGetsTheName)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli) VALUES (9, 1, 'CLIENTE DO PEDIDO', 'p@x.example')"_s);
    {
        TF_CadRedesSoc f(contexto);
        abrir(f);
        digitar(f.edNome, u"fulano"_s);
        // The digits are read as day and month: 3102 is 31 February, which no year has, so the
        // save is refused and no row is written. In the second attempt 0512 is 5 December.
        f.edAniversario->setText(u"3102"_s);
        caixas.answer(u"OK"_s);
        f.SalvarClick();
        EXPECT_TRUE(caixas.last().text.contains(u"Data inválida"_s)) << caixas.last().text.toStdString();
        EXPECT_TRUE(f.isVisible()) << "what was typed stays";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_redesoccli"_s), 0);
        f.edAniversario->setText(u"0512"_s);
        f.edWhatsapp->setText(u"92999990000"_s);
        // The box shows the number with its punctuation while the table keeps only the digits, as
        // the query after the save confirms.
        EXPECT_EQ(f.edWhatsapp->text(), u"(92) 99999-0000"_s);
        caixas.answer(u"OK"_s);
        f.SalvarClick();
        // Day and month are checked by one number: 5 * 100 + 12 = 512. The two swapped would give
        // 1205.
        EXPECT_EQ(contar(u"SELECT dia * 100 + mes FROM t_redesoccli WHERE nome = 'FULANO'"_s), 512);
        EXPECT_EQ(texto(u"SELECT whatsapp FROM t_redesoccli WHERE nome = 'FULANO'"_s), u"92999990000"_s);
    }
    TT_VendasTMP pedido;
    pedido.SetCDCLI_V(9);
    // The order identifies its customer by code and company together, 9 in company 1, and the form
    // opens with that customer's name already filled in.
    pedido.Setempcli(1);
    modais.expect([&](QWidget *w) {
        auto *form = qobject_cast<TF_CadRedesSoc *>(w);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->edNome->text(), u"CLIENTE DO PEDIDO"_s);
        form->edNome->setText(u"APELIDO NO CAIXA"_s);
        caixas.answer(u"OK"_s);
        form->SalvarClick();
    });
    // execute blocks until the form closes and then returns the order with the name from the form.
    // Only the name changes: the record stays linked to customer 9.
    const TT_VendasTMP devolvido = TF_CadRedesSoc(contexto).execute(pedido);
    EXPECT_EQ(devolvido.NomeIdCx(), u"APELIDO NO CAIXA"_s);
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_redesoccli WHERE nome = 'APELIDO NO CAIXA'"_s), 9);
}

// Two records under one name: the form shows, and the save updates, the
// one found last. An order's customer keeps his e-mail when the card is
// saved at once (by the button's key, the name never left).
TEST_P(AuxiliaresScreenTest, SocialRecordOfARepeatedNameAndTheOrdersCustomerKeepsHisEmail)
{
    db().command(u"INSERT INTO t_redesoccli (autocod, cdemp, nome, instagram, facebook, dia, mes) VALUES "
                 "(7, 1, 'PEDRO', '@pedro.velho', 'pedro.velho', 1, 2), (8, 1, 'PEDRO', '@pedro', 'pedro.fb', 3, 4)"_s);
    AlinharIdentidade(db(), u"t_redesoccli"_s, u"autocod"_s);
    {
        TF_CadRedesSoc f(contexto);
        abrir(f);
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitar(f.edNome, u"pedro"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Contato já cadastrado!"_s});
        // Both records are called PEDRO and the form shows number 8, so the save has to go to 8 as
        // well. The checks after the block read both rows to show that 7 kept its own values and
        // no third row was added.
        EXPECT_EQ(f.edInstagram->text(), u"@pedro"_s) << "the last one found";
        EXPECT_EQ(f.edAniversario->text(), u"03/04"_s);
        digitar(f.edTwitter, u"pedro_tw"_s);
        caixas.answer(u"OK"_s);
        f.SalvarClick();
        EXPECT_EQ(caixas.last().text, u"Dados salvos com sucesso!"_s);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_redesoccli"_s), 2) << "no third record";
    EXPECT_EQ(texto(u"SELECT twitter FROM t_redesoccli WHERE autocod = 8"_s), u"pedro_tw"_s);
    EXPECT_EQ(texto(u"SELECT instagram FROM t_redesoccli WHERE autocod = 7"_s), u"@pedro.velho"_s);
    EXPECT_TRUE(texto(u"SELECT twitter FROM t_redesoccli WHERE autocod = 7"_s).isEmpty()) << "the first one untouched";

    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli) VALUES (9, 1, 'CLIENTE DO PEDIDO', 'p@x.example')"_s);
    TT_VendasTMP pedido;
    pedido.SetCDCLI_V(9);
    pedido.Setempcli(1);
    modais.expect([&](QWidget *w) {
        auto *form = qobject_cast<TF_CadRedesSoc *>(w);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->edEmail->text().toLower(), u"p@x.example"_s) << "the customer's e-mail is shown";
        caixas.answer(u"OK"_s);
        // click() fires the button without moving the focus, so the work done on leaving the name
        // box does not run before the save. A mouse click could move the focus first and take
        // another path.
        form->btSalvar->click();
    });
    const TT_VendasTMP devolvido = TF_CadRedesSoc(contexto).execute(pedido);
    EXPECT_EQ(devolvido.NomeIdCx(), u"CLIENTE DO PEDIDO"_s);
    EXPECT_EQ(texto(u"SELECT emailcli FROM t_cli WHERE cdcli = 9"_s).toLower(), u"p@x.example"_s)
        << "saving the card does not wipe the customer's e-mail";
}

TEST_P(AuxiliaresScreenTest, ActiveContractsWindow)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dtultativ) VALUES (1, 1, 'RECENTE', '2026-04-20 09:00:00'), "
                 "(2, 1, 'ANTIGO', '2026-01-10 09:00:00')"_s);
    TF_ContrAtiv f(contexto);
    abrir(f);
    // From 4 May, 31 days back is 3 April, April having 30 days. The activation of 20 April falls
    // inside the period and the one of 10 January does not, so a single contract is listed.
    EXPECT_EQ(f.edInicio->text(), u"03/04/2026"_s) << "today minus 31 days";
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"RECENTE"_s);
    // The last column lies 30 days after the activation: 20 April + 30 = 20 May, which here is
    // also one calendar month.
    EXPECT_EQ(f.DBGrid1->item(0, 3)->text(), u"20/05/2026"_s);
    EXPECT_EQ(f.lbContratos->text(), u"Contratos: 1"_s);
    digitar(f.edCliente, u"2"_s);
    // The name is found by the customer's code alone; ANTIGO is outside the period listed above
    // and still appears.
    EXPECT_EQ(f.lbNome->text(), u"ANTIGO"_s);
    f.edCliente->setFocus();
    f.edCliente->selectAll();
    // Backspace removes the selected code and Return leaves the box empty, which turns the choice
    // back to all customers.
    QTest::keyClick(f.edCliente, Qt::Key_Backspace);
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_EQ(f.lbNome->text(), u"Todos"_s);
}

// A TEST_P body runs only for a suite that has been instantiated with parameters, so the fixture
// is named here, once, for the tests above.
VX_DB_TEST_SUITE(AuxiliaresScreenTest);

} // namespace
} // namespace vx::test
