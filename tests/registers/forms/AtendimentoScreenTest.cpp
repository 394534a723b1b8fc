/*
 * Drives the registers' attendance screens on a database: the agenda, the customer balance,
 * equipment, mail marketing, phone book, phone attendance and contact list, the small registers,
 * rankings, works, suppliers and gift lists. Each test inserts its rows by SQL, sets rights and
 * session on contexto, opens a form, sends keys and clicks, and then compares widgets with stored
 * rows. Message answers are queued in caixas, dialog handlers in modais and lookup answers in
 * dialogos; all three must be set before the action that needs them, because a modal window runs
 * inside the click. The context's clock stands at 14:00 of a fixed day, on which many expected
 * values rest.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/report/Renderer.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_CadFor.h"
#include "registers/forms/TF_CadMotCham.h"
#include "registers/forms/TF_CadObras.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/TF_MailMarketing.h"
#include "registers/forms/RegistersScreens.h"
#include "registers/forms/TF_ProcAtendCli.h"
#include "registers/forms/TF_CliVendas.h"
#include "registers/forms/TF_RankingAtd.h"
#include "registers/forms/Tf_ListaContatos.h"
#include "registers/forms/Tf_agenda.h"
#include "registers/forms/Tf_CCCli.h"
#include "registers/forms/Tf_equipamento.h"
#include "tests/registers/forms/EscolhaNoModulo.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/forms/Tf_especialidade.h"
#include "core/ui/TStyles.h"
#include "core/util/Currency.h"
#include "core/util/TextFold.h"
#include "registers/forms/TfrmAgenda.h"
#include "sales/cash/comandas/ImpressoesDaComanda.h"
#include "sales/forms/ComandasDaAgenda.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>
#include <QTextCursor>
#include <QTextBrowser>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTreeWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// An environment variable set for one test.
struct VariavelDeAmbiente
{
    // Sets the variable for the lifetime of the object. The destructor removes it and restores no
    // earlier value, so it suits names that nothing else in the process sets.
    VariavelDeAmbiente(const char *nome, const QByteArray &valor) : m_nome(nome) { qputenv(nome, valor); }
    ~VariavelDeAmbiente() { qunsetenv(m_nome); }
    // The pointer is kept, not the characters, so the name must outlive the object; string
    // literals do.
    const char *m_nome;
};

// What a pick list holds.
QStringList itensDaLista(const QComboBox *c)
{
    // Reads the texts in list order, blank entry included, so a test can compare contents and
    // order in one go.
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// What a pick list offers as it drops down.
QStringList itensAoAbrir(QComboBox *c)
{
    // Some lists are read from the database at the moment they drop down. Opening triggers that
    // reading, and closing at once keeps a popup from holding the keyboard for the following
    // steps.
    c->showPopup();
    c->hidePopup();
    return itensDaLista(c);
}

// Common ground for the screen tests: company 1 as the logged head office and CAIXA1 as the user.
// Company, user and rights can still be replaced in a test, as long as this happens before the
// screen that reads them is built or the button that checks them is pressed.
class AtendimentoScreenTest : public TelaNoBancoTest
{
protected:
    void semear() override
    {
        // The company's name contains an ampersand, which later shows whether a screen or page
        // escapes it: raw in a mail sender's name, written as an entity in the preview page.
        db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES "
                     "(1, 'LOJA & FILHOS LTDA', 'MATRIZ', 'LOJA CENTRO', 'S')"_s);
    }
    void conectado() override
    {
        // Mirrors the seeded company into the context, since the screens take the logged company
        // from there. Tests for a branch call SetCDEMP again with 2.
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetDEEMP(u"LOJA & FILHOS LTDA"_s);
        contexto.empresa.setField(u"APELIDO", u"LOJA CENTRO"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.sessao.matriz = 1;
    }
    // The shop's city, state and area code, that the attendance starts from.
    void lojaEmManaus()
    {
        // These three values prefill the attendance: the area code 92 appears in its box, and
        // MANAUS-AM is the city it starts from.
        contexto.empresa.setField(u"CIDEMP", u"MANAUS"_s);
        contexto.empresa.setField(u"ESTEMP", u"AM"_s);
        contexto.empresa.setField(u"DDDEMP", u"92"_s);
    }
    // The balance window's movement on row `linha` changed to a credit in
    // its dialog and saved with "Sim"; gives the amount the dialog showed.
    QString creditarPeloDialogo(registers::Tf_CCCli &f, int linha)
    {
        QString mostrado;
        // The button acts on the selected row, so the selection has to come first.
        f.grdMovimento->selectRow(linha);
        // The handler is registered before the click because the dialog runs its own loop inside
        // it; mouseClick does not return until the dialog has closed.
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<registers::Tf_CCCMnt *>(w);
            // An ASSERT in a lambda leaves the lambda alone. The helper then returns an empty
            // text, which the caller's comparison reports.
            ASSERT_TRUE(d);
            mostrado = d->edValor->text();
            d->rbCredito->setChecked(true);
            // The answer is queued before the save is pressed, as the confirmation appears within
            // that click.
            caixas.answer(u"Sim"_s);
            QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        });
        QTest::mouseClick(f.btAlterar, Qt::LeftButton);
        return mostrado;
    }
    // Enter on the list's first contact: `ler` reads the attendance opened
    // for it, which is then saved for a return on 05/05/2026 at 09:30.
    void remarcarOPrimeiro(Tf_ListaContatos &l, const std::function<void(TF_Contato &)> &ler)
    {
        // Registered before the key press, which opens the attendance modally. The form's class is
        // printed on a mismatch, so an unexpected window can be recognised.
        modais.expect([&](QWidget *w) {
            auto *c = qobject_cast<TF_Contato *>(w);
            ASSERT_NE(c, nullptr) << w->metaObject()->className();
            // The caller's reading comes before the day and hour are changed, so it sees the form
            // exactly as it was filled from the listed contact.
            ler(*c);
            c->DateTimePicker1->setDate(QDate(2026, 5, 5));
            // The hour is typed into the editable box, which does not require it to be among the
            // free hours offered.
            c->ComboBox2->setEditText(u"09:30"_s);
            QTest::mouseClick(c->BitBtn1, Qt::LeftButton);
        });
        // Enter works on the current cell, and the grid needs the focus to receive the key.
        l.DBGrid1->setCurrentCell(0, 0);
        l.DBGrid1->setFocus();
        QTest::keyClick(l.DBGrid1, Qt::Key_Return);
        // A second modal window, such as an error dialog, would be counted here even when the
        // attendance itself closed properly.
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
};

// The station's printer as the tab printouts reach it.
struct ImpressoraGravada final : sales::IImpressoraDaEstacao
{
    // Collects the lines of every print in one list. The completion callback is not called, so
    // nothing that waits for it would run in these tests.
    void Imprimir(const QStringList &l, sales::FimDaImpressao) override { linhas << l; }
    QStringList linhas;
};

// The agenda over the system's order pads, printing to a recorded printer,
// owned by `dono` when one is given.
struct AgendaDeTeste
{
    // The order pads are built before the screen because they are declared first, and are
    // destroyed after it, so the screen does not outlive what it books into.
    AgendaDeTeste(ContextoDeTeste &contexto, const QString &dono)
        : comandas(contexto, std::make_shared<ImpressoraGravada>()), tela(contexto)
    {
        // The context keeps a bare address. It is valid as long as this object lives, which is why
        // the helper hands the object over by pointer and does not copy it.
        contexto.comandasDaAgenda = &comandas;
        // An empty owner leaves the property untouched, and the agenda then picks one itself: the
        // first seller.
        if (!dono.isEmpty())
            tela.setProperty("Panel3", dono);
    }
    sales::ComandasDaAgenda comandas;
    TfrmAgenda tela;
};

// Opens the agenda's slot of `hora` by Enter in the slot list.
void abrirOHorario(TfrmAgenda &tela, const QString &hora)
{
    // Column 0 holds the hour as text and is matched exactly, so "10:00" cannot pick another slot.
    tela.ListView1->setCurrentItem(tela.ListView1->findItems(hora, Qt::MatchExactly, 0).value(0));
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
}

// ANA's agenda (seller 3) opened by the keys on the slot of `hora`, with the
// opener's customer `codcli` when one is given.
std::unique_ptr<AgendaDeTeste> agendaNoHorario(Session &db, ContextoDeTeste &contexto, const QString &hora,
                                               int codcli = 0)
{
    // Inserts seller 3, so tests that use this helper must not insert that seller themselves.
    db.command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    auto agenda = std::make_unique<AgendaDeTeste>(contexto, u"ANA"_s);
    // Zero means that the opener brings no customer. The property has to be in place before the
    // screen opens, where it is read.
    if (codcli > 0)
        agenda->tela.setProperty("codcli", codcli);
    AbrirTela(agenda->tela);
    // The caller receives the agenda already on the appointment page, or still on the list if the
    // slot did not open; most callers assert the page index first.
    abrirOHorario(agenda->tela, hora);
    return agenda;
}

// The attendant's day by keys: the slots, a free one booked with the default
// service (the appointment, the customer's tab and its item stored
// together, the tab printed after), a save without reason refused with its
// reason, a booked one changed in place.
TEST_P(AtendimentoScreenTest, AgendaBooksAServiceIntoTheCustomersTab)
{
    // Stored in small letters, while the list shows it in capitals and with its code padded to
    // three digits.
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    // The item's group names a separation printer, which is what makes the booked service print
    // its tab.
    db().command(u"INSERT INTO t_gritens (cdgru, degru, impressoradaseparacao) VALUES (10, 'OFICINA', 'oficina.txt')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, servicosn, cdgruit, ativosn) VALUES "
                 "(50, 1, 'LIMPEZA DE FILTRO', 80, 'S', 10, 'S')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N'), "
                 "(4, 1, 'BRUNO', 'S', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '092', '98765432')"_s);
    // Three kinds of row on the same day: one on a half hour, one at 10:15 which is no slot of the
    // grid, and one cancelled. The area code has a leading zero that the list must drop.
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st, dddcli, fonecli) "
                 "VALUES (7, 'ANA', '2026-05-04 00:00:00', '10:00', 'MARIA', 'ORCAMENTO', 'A', '092', '98765432'), "
                 "(7, 'ANA', '2026-05-04 00:00:00', '10:15', 'MARIA', 'FORA DA GRADE', 'A', NULL, NULL), "
                 "(7, 'ANA', '2026-05-04 00:00:00', '11:00', 'MARIA', 'CANCELADO', 'C', NULL, NULL)"_s);
    // Kept to tell the existing appointment from the new one when both are checked later.
    const int existente = contar(u"SELECT autocod FROM t_ligcli WHERE hragend = '10:00'"_s);
    // Item 50 becomes the agenda's default service, which is why its description is already shown
    // when the screen opens and why it enters the tab without being typed.
    contexto.config.setField(u"ITEMDOAG", 50);
    // The test keeps its own reference to the recorder, so the printed lines can still be read
    // after the order pads took theirs.
    auto impressora = std::make_shared<ImpressoraGravada>();
    sales::ComandasDaAgenda comandas(contexto, impressora);
    contexto.comandasDaAgenda = &comandas;

    caixas.setDefaultAnswer(u"OK"_s);
    TfrmAgenda tela(contexto);
    tela.setProperty("Panel3", u"ANA"_s);
    tela.setProperty("cdven", u"003"_s);
    tela.setProperty("codcli", 7);
    abrir(tela);
    // Finds the row afresh on each call, since the list may have been filled again after a save
    // and an old item pointer would then be invalid.
    auto linha = [&](const QString &hora) {
        const QList<QTreeWidgetItem *> l = tela.ListView1->findItems(hora, Qt::MatchExactly, 0);
        return l.isEmpty() ? nullptr : l.first();
    };
    // Half-hour slots from 00:00 to 24:00 inclusive: 24 x 2 + 1 = 49, so index 48 is the last one.
    ASSERT_EQ(tela.ListView1->topLevelItemCount(), 49);
    EXPECT_EQ(tela.ListView1->topLevelItem(48)->text(0), u"24:00"_s);
    EXPECT_EQ(tela.ListView1->currentItem()->text(0), u"14:00"_s) << "today: the current time";
    ASSERT_TRUE(linha(u"10:00"_s));
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Checked);
    EXPECT_EQ(linha(u"10:00"_s)->text(2), u"92 98765432"_s);
    EXPECT_EQ(linha(u"11:00"_s)->checkState(0), Qt::Unchecked) << "a cancelled appointment frees its slot";
    EXPECT_EQ(tela.lbServico->text(), u"LIMPEZA DE FILTRO"_s);

    // A free slot offers the opener's customer.
    tela.ListView1->setCurrentItem(linha(u"15:00"_s));
    // Enter is delivered to the list; the current item was chosen just before and decides which
    // slot opens.
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.lbhorario->text(), u"15:00"_s);
    EXPECT_EQ(tela.lbatendente->text(), u"ANA"_s);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA"_s);
    // Only the digits are compared, so this check does not depend on the mask. The stored 092 and
    // 98765432 become 92 and the eight digits.
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"9298765432"_s);
    tela.RichEdit1->setPlainText(u"limpar o filtro da cozinha"_s);
    // The first save is made with the reason still missing. The three seeded appointments must
    // remain alone and no tab may exist, which shows that the check comes before any writing.
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o motivo da chamada!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_comanda"_s), 0);
    caixas.clear();
    // Choosing the reason is the sole difference from the refused attempt; the text typed before
    // is still on the page.
    tela.cbMotivo->setCurrentIndex(0);
    EXPECT_EQ(tela.cbMotivo->currentText(), u"002-VISITA TECNICA"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // The hour identifies the new row, as no seeded appointment uses it.
    const int novo = contar(u"SELECT autocod FROM t_ligcli WHERE hragend = '15:00'"_s);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(texto(u"SELECT operador FROM t_ligcli WHERE autocod = ?"_s, {novo}), u"ANA"_s);
    EXPECT_EQ(contar(u"SELECT motivo FROM t_ligcli WHERE autocod = ?"_s, {novo}), 2);
    EXPECT_EQ(contar(u"SELECT cdven FROM t_ligcli WHERE autocod = ?"_s, {novo}), 3);
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE autocod = ?"_s, {novo}), 7);
    // The open tab is found through the appointment's code and carries the customer's name as its
    // number.
    EXPECT_EQ(texto(u"SELECT nrcoman FROM t_comanda WHERE cdagenda = ? AND st = 'A'"_s, {novo}), u"MARIA"_s);
    EXPECT_EQ(contar(u"SELECT cditem FROM t_comandait WHERE cdagendait = ?"_s, {novo}), 50);
    EXPECT_EQ(texto(u"SELECT preco FROM t_comandait WHERE cdagendait = ?"_s, {novo}).toDouble(), 80.0);
    EXPECT_TRUE(impressora->linhas.join(u'\n').contains(u"LIMPEZA DE FILTRO"_s))
        << impressora->linhas.join(u'\n').toStdString();
    // The item is marked as printed, which together with the recorded lines shows that the print
    // was made and registered.
    EXPECT_EQ(texto(u"SELECT imprimiu FROM t_comandait WHERE cdagendait = ?"_s, {novo}), u"S"_s);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(linha(u"15:00"_s)->checkState(0), Qt::Checked);
    EXPECT_TRUE(tela.isVisible()) << "no equipment: the agenda stays open";

    // The booked slot is changed in place: no new appointment, no new tab.
    caixas.clear();
    tela.ListView1->setCurrentItem(linha(u"10:00"_s));
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
    // The page must show the stored subject first; this proves that the edit starts from the
    // existing appointment and not from the one just booked.
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"ORCAMENTO"_s);
    tela.RichEdit1->setPlainText(u"orcamento aprovado"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {existente}), u"ORCAMENTO APROVADO"_s);
    // Four appointments are the three seeded plus the new one, and one tab item is the first
    // booking's: changing a booked slot adds neither.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 4);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_comandait"_s), 1);
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_FALSE(tela.isVisible());
}

// A slot freed by a cancelled appointment is opened with that appointment's
// subject, the attendant's own of that day only; saving books the slot
// again on a new appointment, the cancelled one kept as it was.
TEST_P(AtendimentoScreenTest, AFreedSlotOffersItsCancelledSubject)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    // All three rows share the hour 11:00 and differ in one respect each: cancelled, another
    // attendant, another day. Only the first may lend its subject to the slot.
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(70, 'ANA', '2026-05-04 00:00:00', '11:00', 'MARIA', 'TROCAR O COMPRESSOR', 'C'), "
                 "(7, 'BRUNO', '2026-05-04 00:00:00', '11:00', 'MARIA', 'DE OUTRO ATENDENTE', 'A'), "
                 "(7, 'ANA', '2026-05-05 00:00:00', '11:00', 'MARIA', 'DE OUTRO DIA', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    AgendaDeTeste agenda(contexto, u"ANA"_s);
    TfrmAgenda &tela = agenda.tela;
    abrir(tela);
    // Opens a slot by keys and checks that the page changed, which each of the three visits below
    // needs.
    const auto abrirHora = [&](const QString &hora) {
        tela.ListView1->setCurrentItem(tela.ListView1->findItems(hora, Qt::MatchExactly, 0).value(0));
        tela.ListView1->setFocus();
        QTest::keyClick(tela.ListView1, Qt::Key_Return);
        EXPECT_EQ(tela.paginas->currentIndex(), 1);
    };
    abrirHora(u"11:00"_s);
    EXPECT_EQ(tela.ListView1->currentItem()->checkState(0), Qt::Unchecked);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"TROCAR O COMPRESSOR"_s);
    // Esc in the subject returns to the slot list without saving, so the slot can be opened again.
    QTest::keyClick(tela.RichEdit1, Qt::Key_Escape);
    abrirHora(u"11:30"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), QString()) << "an hour with nothing of hers";
    QTest::keyClick(tela.RichEdit1, Qt::Key_Escape);
    // The slot is visited a second time after an empty one, which shows that the offered subject
    // is read again for each opening.
    abrirHora(u"11:00"_s);
    // No customer is registered here, so the typed name creates one. The cancelled appointment's
    // code 70 must not be reused for it.
    QTest::keyClicks(tela.edtCliente, u"maria"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // The two live rows are the new booking and the one of the next day; the other attendant's row
    // is excluded by the filter.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE operador = 'ANA' AND hragend = '11:00' AND "
                     "COALESCE(st, 'A') <> 'C'"_s),
              2)
        << "booked again, and the other day's kept";
    // The subject now exists twice: on the cancelled row and on the new appointment that took it
    // over.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE assunto = 'TROCAR O COMPRESSOR'"_s), 2);
    // The cancelled appointment is kept as it was, its customer's and cancelled.
    EXPECT_EQ(texto(u"SELECT cdcli || '/' || nomecli || '/' || st FROM t_ligcli WHERE operador = 'ANA' AND "
                    "hragend = '11:00' AND st = 'C'"_s),
              u"70/MARIA/C"_s);
    // The code of the new booking is compared with the customer just registered, whatever number
    // the table gave.
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE assunto = 'TROCAR O COMPRESSOR' AND st = 'A'"_s),
              contar(u"SELECT cdcli FROM t_cli WHERE decli = 'MARIA'"_s))
        << "the new one is the customer typed";
}

// A booked slot opens with its own appointment's subject, though a later
// appointment of the same hour was cancelled; saving leaves both rows as
// they were.
TEST_P(AtendimentoScreenTest, ABookedSlotKeepsItsOwnSubjectOverACancelledOne)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '092', '98765432')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'ANA', '2026-05-04 00:00:00', '09:00', 'MARIA', 'REVISAO DO MOTOR', 'A')"_s);
    // The code is read between the two inserts, while a single appointment exists, and identifies
    // the live one afterwards.
    const int marcado = contar(u"SELECT autocod FROM t_ligcli WHERE assunto = 'REVISAO DO MOTOR'"_s);
    // Inserted second and therefore the later row of the same hour. Code that took the latest row
    // regardless of its status would show this subject.
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'ANA', '2026-05-04 00:00:00', '09:00', 'MARIA', 'DESISTIU DA TROCA', 'C')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    AgendaDeTeste agenda(contexto, u"ANA"_s);
    TfrmAgenda &tela = agenda.tela;
    abrir(tela);
    abrirOHorario(tela, u"09:00"_s);
    // The check mark tells that the slot counts as booked in spite of the cancelled row beside it.
    ASSERT_EQ(tela.ListView1->currentItem()->checkState(0), Qt::Checked);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"REVISAO DO MOTOR"_s);
    // Nothing was edited and no reason chosen; saving a booked slot is accepted all the same and
    // must write back what was there.
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {marcado}), u"REVISAO DO MOTOR"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE assunto = 'DESISTIU DA TROCA' AND st = 'C'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 2) << "the booked one changed in place";
}

// A booked slot whose customer was renamed since is still that customer's:
// the opener's customer is neither shown in it nor saved into it.
TEST_P(AtendimentoScreenTest, ABookedSlotOfARenamedCustomerStaysHis)
{
    // Customer 7 is the opener's, 11 the slot's. The appointment keeps the old name while the
    // register has the new one, so a search by the stored name would find nobody.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '92', '987654321'), "
                 "(11, 1, 'JOSE RENOMEADO', '92', '32321111')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(11, 'ANA', '2026-05-04 00:00:00', '09:00', 'JOSE ANTIGO', 'INSTALACAO', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    // The opener's customer 7 is given on purpose: the booked slot has to prevail over it.
    const auto agenda = agendaNoHorario(db(), contexto, u"09:00"_s, 7);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // The name is taken through the code from the register, hence the new name; the telephone
    // comes the same way.
    EXPECT_EQ(tela.edtCliente->text(), u"JOSE RENOMEADO"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"9232321111"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"INSTALACAO"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // The code remains 11 after the save, and there is still one row, so the slot was neither
    // moved nor duplicated.
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '09:00'"_s), 11);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);
}

// A booked slot is its own appointment's, however it was written: one the
// phone attendance stored (its customer's code, no name) shows that
// customer, not the opener's; one of a name no customer has shows that
// name. Saving their subjects moves neither to the opener's customer.
TEST_P(AtendimentoScreenTest, ABookedSlotWithoutANameOrARegisteredCustomerStaysItsOwn)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '92', '987654321'), "
                 "(30, 1, 'CARLOS DIAS', '21', '998887777')"_s);
    // The row has a customer code, no name and an empty status, and must still be treated as
    // booked.
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, assunto, st) VALUES "
                 "(30, 'ANA', '2026-05-04 00:00:00', '10:00', 'RETORNAR O ORCAMENTO', '')"_s);
    // The opposite shape: a name and a telephone without any customer code. Nobody in the register
    // has that name.
    db().command(u"INSERT INTO t_ligcli (operador, retorno, hragend, nomecli, dddcli, fonecli, assunto, st) VALUES "
                 "('ANA', '2026-05-04 00:00:00', '16:00', 'JOSE AVULSO', '31', '33334444', 'MEDIR A SALA', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"10:00"_s, 7);
    TfrmAgenda &tela = agenda->tela;
    // For each hour the expected name, digits of the telephone, subject, and the stored code and
    // subject after the save.
    const struct
    {
        QString hora, nome, fone, assunto, gravado;
    } horarios[] = {
        {u"10:00"_s, u"CARLOS DIAS"_s, u"21998887777"_s, u"RETORNAR O ORCAMENTO"_s, u"30/RETORNAR O ORCAMENTO +"_s},
        {u"16:00"_s, u"JOSE AVULSO"_s, u"3133334444"_s, u"MEDIR A SALA"_s, u"-1/MEDIR A SALA +"_s},
    };
    for (const auto &h : horarios) {
        const std::string hora = h.hora.toStdString();
        caixas.clear();
        // The helper already opened the first hour, so only the second needs opening. Each save
        // returns to the slot list.
        if (h.hora != u"10:00"_s)
            abrirOHorario(tela, h.hora);
        ASSERT_EQ(tela.paginas->currentIndex(), 1) << hora;
        EXPECT_EQ(tela.edtCliente->text(), h.nome) << hora;
        EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), h.fone) << hora;
        EXPECT_EQ(tela.RichEdit1->toPlainText(), h.assunto) << hora;
        // A short addition makes the update visible; saving unchanged text could not be told from
        // saving nothing.
        tela.RichEdit1->setPlainText(h.assunto + u" +"_s);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s}) << hora;
        // COALESCE turns a missing customer code into -1, so the second row is shown to stay
        // without one: -1 before the slash, not 7.
        EXPECT_EQ(texto(u"SELECT COALESCE(cdcli, -1) || '/' || assunto FROM t_ligcli WHERE hragend = ?"_s, {h.hora}),
                  h.gravado);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 2);
    // Two customers before and two after: the unregistered name was not added to the register.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 2);
}

// A booked slot given another registered customer by his name typed is
// his once saved, as one chosen by F2 is; the first keeps his telephone.
TEST_P(AtendimentoScreenTest, ABookedSlotGivenAnotherCustomersNameIsHis)
{
    // Customers 11 and 12 have different area codes and telephones, so the number on screen and in
    // the tables tells whose data was used.
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (11, 1, 'JOSE', '92', '32321111'), "
                 "(12, 1, 'PAULO REIS', '85', '987651234')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(11, 'ANA', '2026-05-04 00:00:00', '09:00', 'JOSE', 'INSTALACAO', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"09:00"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    ASSERT_EQ(tela.edtCliente->text(), u"JOSE"_s);
    tela.edtCliente->setFocus();
    // The present name is selected so that the typed one replaces it instead of being appended.
    tela.edtCliente->selectAll();
    QTest::keyClicks(tela.edtCliente, u"paulo reis"_s);
    // Enter is what looks the typed name up; only then does the telephone of customer 12 replace
    // the former one.
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"85987651234"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // The appointment changes its customer but keeps its subject, and the counts below show that
    // this happened in place.
    EXPECT_EQ(texto(u"SELECT cdcli || '/' || assunto FROM t_ligcli WHERE hragend = '09:00'"_s), u"12/INSTALACAO"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 2);
    // The first customer's number is read from the register to make sure that the new telephone
    // was not written to him.
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 11"_s), u"9232321111"_s);
    // The slot is his in the list too: his name and telephone, not the
    // first customer's over an appointment no longer his.
    EXPECT_EQ(texto(u"SELECT nomecli || '/' || dddcli || '/' || fonecli FROM t_ligcli WHERE hragend = '09:00'"_s),
              u"PAULO REIS/85/987651234"_s);
    // The row is fetched after the save and read column by column: 1 is the name, 2 the telephone,
    // 3 the subject. A nine-digit number follows its area code without a blank.
    const QTreeWidgetItem *linha = tela.ListView1->findItems(u"09:00"_s, Qt::MatchExactly, 0).value(0);
    ASSERT_TRUE(linha);
    EXPECT_EQ(QStringList({linha->text(1), linha->text(2), linha->text(3)}),
              QStringList({u"PAULO REIS"_s, u"85987651234"_s, u"INSTALACAO"_s}));
}

// A name no customer has typed over a booked slot is refused with its
// reason, the page kept as typed and the appointment as stored; the
// slot's own customer typed back saves the subject.
TEST_P(AtendimentoScreenTest, ABookedSlotGivenANameNoCustomerHasIsRefused)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (11, 1, 'JOSE', '92', '32321111')"_s);
    // The appointment carries name and telephone as well as the code, so a partial overwrite of
    // any of them would be seen.
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, dddcli, fonecli, assunto, st) "
                 "VALUES (11, 'ANA', '2026-05-04 00:00:00', '09:00', 'JOSE', '92', '32321111', 'INSTALACAO', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"09:00"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    ASSERT_EQ(tela.edtCliente->text(), u"JOSE"_s);
    // Joins the stored columns into one text. It is used before and after the refusal and relies
    // on the table holding a single row.
    const auto gravado = [&] {
        return texto(u"SELECT cdcli || '/' || nomecli || '/' || dddcli || fonecli || '/' || assunto FROM t_ligcli"_s);
    };
    tela.edtCliente->setFocus();
    tela.edtCliente->selectAll();
    // Typed in small letters; the box turns the name into capitals, as the message shows.
    QTest::keyClicks(tela.edtCliente, u"novo cliente"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    // The subject is edited too, so the test can see that a refused save loses neither the name
    // nor the text on the page.
    tela.RichEdit1->setPlainText(u"INSTALACAO E TESTE"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"O cliente NOVO CLIENTE não está cadastrado: escolha um cliente "
                                          "cadastrado (F2) para mudar o agendamento."_s});
    EXPECT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"NOVO CLIENTE"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"INSTALACAO E TESTE"_s);
    EXPECT_EQ(gravado(), u"11/JOSE/9232321111/INSTALACAO"_s);
    // A free slot would have registered the unknown name; for a booked slot the register must stay
    // at one customer.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 1);

    caixas.clear();
    tela.edtCliente->setFocus();
    tela.edtCliente->selectAll();
    // Typing the original name back removes the cause, and the subject edited before the refusal
    // is then stored without being typed again.
    QTest::keyClicks(tela.edtCliente, u"jose"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(gravado(), u"11/JOSE/9232321111/INSTALACAO E TESTE"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);
}

// A booked slot of one of two namesakes is that one's: opening it shows
// his phone, and saving its subject leaves the appointment his, not the
// namesake's of the higher code.
TEST_P(AtendimentoScreenTest, ABookedSlotOfANamesakeStaysHis)
{
    // The names are identical and the telephones differ, so the digits on screen reveal which of
    // the two was taken.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA SOUZA', '92', '987654321'), "
                 "(15, 1, 'MARIA SOUZA', '97', '33334444')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'ANA', '2026-05-04 00:00:00', '10:30', 'MARIA SOUZA', 'ENTREGA DO SOFA', 'A')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    // No opener's customer is given, so whatever appears can come from the appointment alone.
    const auto agenda = agendaNoHorario(db(), contexto, u"10:30"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92987654321"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"ENTREGA DO SOFA"_s);
    tela.RichEdit1->setPlainText(u"ENTREGA DO SOFA E DA MESA"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // Reading the code is essential here, as the name would look right with either customer.
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '10:30'"_s), 7);
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE hragend = '10:30'"_s), u"ENTREGA DO SOFA E DA MESA"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);
}

// A customer registered in mixed case, her name typed in a free slot: Enter
// shows her telephone, and the appointment is hers, with no second register
// of her name.
TEST_P(AtendimentoScreenTest, AFreeSlotBookedByTheNameOfACustomerInMixedCaseIsHers)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    // The second name begins with the first one. Matching by prefix, or writing the telephone by
    // name, could reach customer 9 by mistake.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES "
                 "(8, 1, 'Carla Souza', '41', '987650000'), (9, 1, 'CARLA SOUZA LIMA', '42', '32321111')"_s);
    // Counted beforehand and compared at the end, so the test does not fix how many customers the
    // table starts with.
    const int clientes = contar(u"SELECT COUNT(*) FROM t_cli"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"13:00"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    tela.edtCliente->setFocus();
    // Typed in small letters against a name stored in mixed case: neither spelling equals the
    // other, and the match has to ignore case.
    QTest::keyClicks(tela.edtCliente, u"carla souza"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"41987650000"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '13:00'"_s), 8);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), clientes);
    // The longer name's telephone is checked to be untouched after the booking.
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 9"_s), u"4232321111"_s);
}

// Two customers named MARIA SOUZA: 7 with a nine-digit number under DDD 92,
// 15 with an eight-digit one under DDD 97; ANA's free slot of 11:00 opened
// and `escolhido` chosen by F2 in the name.
class AgendaDeHomonimasTest : public AtendimentoScreenTest
{
protected:
    // Leaves the agenda on the appointment page with the chosen customer in the boxes. The
    // argument is the code the lookup will return, 7 or 15 for these rows.
    std::unique_ptr<AgendaDeTeste> agendaDeDuasHomonimas(int escolhido)
    {
        db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES "
                     "(7, 1, 'MARIA SOUZA', '92', '987654321'), (15, 1, 'MARIA SOUZA', '97', '33334444')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
        auto agenda = agendaNoHorario(db(), contexto, u"11:00"_s);
        // The lookup's answer is set before F2, which asks for it immediately. The code travels as
        // text, as the dialog returns it.
        dialogos.resposta = QString::number(escolhido);
        agenda->tela.edtCliente->setFocus();
        QTest::keyClick(agenda->tela.edtCliente, Qt::Key_F2);
        return agenda;
    }
};

// Of two namesakes, the one chosen by F2 for a free slot is the one booked,
// and the other keeps his telephone.
TEST_P(AgendaDeHomonimasTest, AFreeSlotBookedForTheSecondOfTwoNamesakesIsHis)
{
    // Customer 15 is the second of the two, so a search by name that stops at the first would give
    // the wrong telephone.
    const auto agenda = agendaDeDuasHomonimas(15);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"9733334444"_s);
    tela.cbMotivo->setCurrentIndex(0);
    tela.RichEdit1->setPlainText(u"TROCA DO FILTRO"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // Booking keeps the code returned by the lookup, although the name on the page fits both
    // customers.
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '11:00'"_s), 15);
    EXPECT_EQ(texto(u"SELECT dddcli || '/' || fonecli FROM t_ligcli WHERE hragend = '11:00'"_s), u"97/33334444"_s);
    EXPECT_EQ(tela.ListView1->findItems(u"11:00"_s, Qt::MatchExactly, 0).value(0)->text(2), u"97 33334444"_s)
        << "an eight-digit number a blank after its area code";
    // Both registers are read: the booking must not copy the telephone on the page to either
    // namesake.
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 7"_s), u"92987654321"_s);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 15"_s), u"9733334444"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 2);

    // The next free slot offers her again; another name typed over hers is
    // another customer, and hers keeps her telephone.
    abrirOHorario(tela, u"12:00"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA SOUZA"_s);
    // The code of the former customer must be dropped together with her name; the new telephone
    // typed below would otherwise be saved to her.
    tela.edtCliente->clear();
    tela.edtCliente->setFocus();
    QTest::keyClicks(tela.edtCliente, u"JOAO NOVO"_s);
    tela.mskFone->setFocus();
    tela.mskFone->selectAll();
    // Eleven digits fill the mask: two for the area code and nine for the number.
    QTest::keyClicks(tela.mskFone, u"92911112222"_s);
    ASSERT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92911112222"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT nomecli FROM t_ligcli WHERE hragend = '12:00'"_s), u"JOAO NOVO"_s);
    // The join finds a customer registered under the new name and linked to this slot, and
    // excludes both known codes, so a reused customer would give 0.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli l JOIN t_cli c ON c.cdcli = l.cdcli AND c.decli = 'JOAO NOVO' "
                     "WHERE l.hragend = '12:00' AND l.cdcli NOT IN (7, 15)"_s),
              1);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 15"_s), u"9733334444"_s);
}

// The first of two namesakes chosen by F2 keeps his telephone when Enter
// leaves his name, and the appointment and the telephones stay as they were.
TEST_P(AgendaDeHomonimasTest, TheFirstOfTwoNamesakesKeepsHisPhoneWhenTheNameIsLeft)
{
    const auto agenda = agendaDeDuasHomonimas(7);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // The lookup leaves the focus in the name, which is where Enter is pressed next.
    ASSERT_EQ(QApplication::focusWidget(), tela.edtCliente);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.mskFone);
    // Enter searches by name, and the name fits two customers. The digits must still be those of
    // the one chosen before, not the result of a fresh search.
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92987654321"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '11:00'"_s), 7);
    // Appointment and both registers are compared, since a wrong choice could show in any of the
    // three.
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_ligcli WHERE hragend = '11:00'"_s), u"92987654321"_s);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 7"_s), u"92987654321"_s);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 15"_s), u"9733334444"_s);
}

// The owner changes only with the right to see every agenda (the seller
// stored stays the one of the opening); the customer and service lookups
// with their columns and filter; Enter from the phone to the service and
// on to the subject; Enter in an empty subject saves quietly; Esc in the
// name goes back to the slots.
TEST_P(AtendimentoScreenTest, AgendaOwnerLookupsAndKeys)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N'), "
                 "(4, 1, 'BRUNO', 'S', 'N')"_s);
    // Only a mobile and no DDD: the lookup shows the mobile under DDD 92.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, celcli) VALUES (7, 1, 'MARIA', '987654321')"_s);
    // Without a group and its printer, unlike the first agenda test; here the lookup of the
    // service is under test.
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, servicosn, ativosn) VALUES "
                 "(50, 1, 'LIMPEZA DE FILTRO', 80, 'S', 'S')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'BRUNO', '2026-05-04 00:00:00', '10:00', 'MARIA', 'DO BRUNO', 'A')"_s);
    // No owner is passed, so the agenda takes the first seller. The appointment of the second
    // seller must therefore not mark the slot yet.
    AgendaDeTeste agenda(contexto, QString());
    TfrmAgenda &tela = agenda.tela;
    abrir(tela);
    ASSERT_EQ(tela.Panel3->text(), u"ANA"_s);
    const auto linha = [&](const QString &hora) { return tela.ListView1->findItems(hora, Qt::MatchExactly, 0).value(0); };
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Unchecked);
    // The first click is made without the right and must do nothing; the same click after granting
    // it shows the list.
    QTest::mouseClick(tela.Panel3, Qt::LeftButton);
    EXPECT_TRUE(tela.cbvende->isHidden()) << "without the right to see every agenda";
    contexto.HabilitarItem(u"Visualizartodasastarefasagendadas1"_s, true);
    QTest::mouseClick(tela.Panel3, Qt::LeftButton);
    ASSERT_FALSE(tela.cbvende->isHidden());
    const int bruno = tela.cbvende->findText(u"BRUNO"_s);
    ASSERT_GE(bruno, 0);
    // The popup is closed before a choice is made in code. setCurrentIndex alone does not count as
    // a user's choice, so activated is emitted by hand to run the handler.
    tela.cbvende->hidePopup();
    tela.cbvende->setCurrentIndex(bruno);
    emit tela.cbvende->activated(bruno);
    EXPECT_EQ(tela.Panel3->text(), u"BRUNO"_s);
    EXPECT_TRUE(tela.cbvende->isHidden());
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Checked);
    EXPECT_EQ(linha(u"10:00"_s)->text(3), u"DO BRUNO"_s);
    // The owner shown and the seller stored are separate things: the first has changed, the second
    // stays at 003.
    EXPECT_EQ(tela.cdven, u"003"_s) << "the seller fixed when the screen opened";

    abrirOHorario(tela, u"15:00"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // Code 7 answers the customer lookup, and the answer is replaced by 50 before the service
    // lookup. The recorded requests are then compared in that order.
    dialogos.resposta = u"7"_s;
    tela.edtCliente->setFocus();
    QTest::keyClick(tela.edtCliente, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.at(0).tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos.at(0).titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                           u"I.E/RG"_s, u"Código"_s, u"Emp"_s}));
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92987654321"_s) << "the mobile, nine digits after DDD 92";
    dialogos.resposta = u"50"_s;
    tela.edtcditem->setFocus();
    QTest::keyClick(tela.edtcditem, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    const shell::PedidoDeConsulta servico = dialogos.pedidos.at(1);
    EXPECT_EQ(servico.tabela, u"t_itens"_s);
    EXPECT_EQ(servico.campos, (QStringList{u"deitem"_s, u"cditem"_s, u"ativosn"_s}));
    EXPECT_EQ(servico.titulos, (QStringList{u"Descrição"_s, u"Código"_s, u"Ativo"_s}));
    ASSERT_EQ(servico.filtros.size(), 1);
    EXPECT_EQ(servico.filtros.at(0).coluna, u"servicosn"_s);
    // The lookup must restrict itself to services by a filter; without one it would offer all
    // items.
    EXPECT_EQ(servico.filtros.at(0).valor.toString(), u"S"_s);
    EXPECT_EQ(tela.lbServico->text(), u"LIMPEZA DE FILTRO"_s);
    EXPECT_EQ(QApplication::focusWidget(), tela.edtCliente) << "the lookup ends on the name";
    tela.mskFone->setFocus();
    QTest::keyClick(tela.mskFone, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.edtcditem) << "a name given: on to the service";
    QTest::keyClick(tela.edtcditem, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.RichEdit1);
    // The reason is required even for the quiet save, so it is set before Enter is pressed in the
    // empty subject.
    tela.cbMotivo->setCurrentIndex(0);
    QTest::keyClick(tela.RichEdit1, Qt::Key_Return);
    // No default answer was set in this test, which makes an unexpected message visible as a text
    // in the list.
    EXPECT_TRUE(caixas.texts().isEmpty()) << "the quiet save tells nothing: " << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    // The row belongs to the new owner by operador while cdven still holds the seller of the
    // opening.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE hragend = '15:00' AND operador = 'BRUNO' AND cdven = 3"_s), 1);
    EXPECT_EQ(linha(u"15:00"_s)->checkState(0), Qt::Checked);
    EXPECT_TRUE(tela.isVisible());

    abrirOHorario(tela, u"16:00"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // Esc on the page with nothing saved: the count stays at two, the seeded appointment and the
    // quiet save.
    QTest::keyClick(tela.edtCliente, Qt::Key_Escape);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 2);
}

// Esc in a field of the appointment page that has no Esc of its own (the
// service code, the reason, a button) leaves the page as it was typed: the
// agenda stays open and the save stores what was typed.
TEST_P(AtendimentoScreenTest, EscInTheServiceOrTheReasonKeepsWhatWasTyped)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica'), (5, 'instalacao')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, servicosn, ativosn) VALUES "
                 "(50, 1, 'LIMPEZA DE FILTRO', 80, 'S', 'S')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"13:30"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // The name is of nobody registered, and no opener's customer was given, so anything that
    // cleared the page could not be restored from elsewhere.
    digitar(tela.edtCliente, u"PEDRO ALVES"_s);
    tela.edtcditem->setFocus();
    tela.edtcditem->selectAll();
    QTest::keyClicks(tela.edtcditem, u"50"_s);
    // The second reason is chosen, not the first, so that a reset of the list to its start would
    // be noticed.
    tela.cbMotivo->setCurrentIndex(tela.cbMotivo->findText(u"005-INSTALACAO"_s));
    tela.RichEdit1->setPlainText(u"instalar o filtro novo"_s);
    // The service code, the reason and three buttons are visited in turn. After each Esc all four
    // entries are compared again, and the object name identifies the widget that failed.
    for (QWidget *w : std::initializer_list<QWidget *>{tela.edtcditem, tela.cbMotivo, tela.SpeedButton5,
                                                      tela.SpeedButton11, tela.btnSalvar}) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Escape);
        // Closing or changing the page may be queued, so pending events are delivered before
        // looking.
        QCoreApplication::processEvents();
        const std::string nome = w->objectName().toStdString();
        ASSERT_TRUE(tela.isVisible()) << "Esc in " << nome << " closed the agenda";
        EXPECT_EQ(tela.paginas->currentIndex(), 1) << nome;
        EXPECT_EQ(tela.edtCliente->text(), u"PEDRO ALVES"_s) << nome;
        EXPECT_EQ(tela.edtcditem->text(), u"50"_s) << nome;
        EXPECT_EQ(tela.cbMotivo->currentText(), u"005-INSTALACAO"_s) << nome;
        EXPECT_EQ(tela.RichEdit1->toPlainText(), u"instalar o filtro novo"_s) << nome;
    }
    // Five Esc presses must not have saved anything; the next click is the first write.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // The stored subject is in capitals although the page still showed it as typed.
    EXPECT_EQ(texto(u"SELECT nomecli || '/' || motivo || '/' || assunto FROM t_ligcli WHERE hragend = '13:30'"_s),
              u"PEDRO ALVES/5/INSTALAR O FILTRO NOVO"_s);
    // These columns are filled by the save and not by any box: user, company, kind of return,
    // contact, status and system.
    EXPECT_EQ(texto(u"SELECT usuario || '/' || cdusu || '/' || empcli || '/' || tiporet || '/' || contato || '/' || "
                    "st || '/' || sistema FROM t_ligcli WHERE hragend = '13:30'"_s),
              u"CAIXA1/CAIXA1/1/N/PEDRO ALVES/A/Vendas"_s);
    // Only the day part is compared, because the engines may return the time part differently.
    EXPECT_EQ(texto(u"SELECT retorno FROM t_ligcli WHERE hragend = '13:30'"_s).left(10), u"2026-05-04"_s);
    EXPECT_FALSE(texto(u"SELECT hostname FROM t_ligcli WHERE hragend = '13:30'"_s).isEmpty());
    EXPECT_FALSE(texto(u"SELECT ip FROM t_ligcli WHERE hragend = '13:30'"_s).isEmpty());
    EXPECT_EQ(contar(u"SELECT cditem FROM t_comandait"_s), 50);
    // On the slot list Esc still leaves the agenda.
    ASSERT_EQ(tela.paginas->currentIndex(), 0);
    // The same key means something else here: from the list it closes the agenda, and the test
    // ends with it closed.
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
}

// A slot saved with no customer named is refused with its reason and the
// page kept as typed: no nameless customer is registered for it, whether
// the opener gave a customer or not.
TEST_P(AtendimentoScreenTest, AnAppointmentWithoutACustomerIsRefusedAndRegistersNone)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '92', '32320000')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    // An opener's customer is present, so the refusal below shows that clearing the name really
    // gives him up and he is not used silently.
    const auto agenda = agendaNoHorario(db(), contexto, u"13:30"_s, 7);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    ASSERT_EQ(tela.edtCliente->text(), u"MARIA"_s);
    tela.edtCliente->clear();
    tela.cbMotivo->setCurrentIndex(0);
    tela.RichEdit1->setPlainText(u"ligar de volta"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    // The reason is set and the subject filled, so the missing name is the only cause left for the
    // refusal.
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o cliente do agendamento!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 0);
    // Still one customer: no entry with an empty name was added while the appointment was being
    // refused.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 1);
    EXPECT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"ligar de volta"_s);

    // The quiet save by Enter in an empty subject refuses it the same way.
    caixas.clear();
    tela.RichEdit1->clear();
    tela.RichEdit1->setFocus();
    // The quiet way of saving skips the success message but not the refusals, so one text is
    // expected here.
    QTest::keyClick(tela.RichEdit1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o cliente do agendamento!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 1);
    EXPECT_EQ(tela.paginas->currentIndex(), 1);

    caixas.clear();
    // The name typed again finds customer 7, and the reason chosen before the refusals is still
    // set.
    digitar(tela.edtCliente, u"MARIA"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE hragend = '13:30'"_s), 7);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 1);
}

// A customer's code typed into the name finds him: Enter shows his name
// and telephone in place of the digits, and the appointment is his, with
// no customer registered under the code (the opener's customer left).
TEST_P(AtendimentoScreenTest, ACustomersCodeTypedAsTheNameBooksThatCustomer)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    // Two customers with different area codes; the opener brings 7 and the code typed belongs to
    // 21.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES "
                 "(7, 1, 'MARIA', '92', '32320000'), (21, 1, 'ROBERTO LIMA', '11', '912345678')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"14:30"_s, 7);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    ASSERT_EQ(tela.edtCliente->text(), u"MARIA"_s);
    tela.edtCliente->setFocus();
    tela.edtCliente->selectAll();
    // Digits in the name box are taken as a code first. Treated as a name they would register a
    // customer called 21, which is checked against below.
    QTest::keyClicks(tela.edtCliente, u"21"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.mskFone);
    EXPECT_EQ(tela.edtCliente->text(), u"ROBERTO LIMA"_s);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"11912345678"_s);
    tela.cbMotivo->setCurrentIndex(0);
    tela.RichEdit1->setPlainText(u"trocar a bateria"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // Code, name and telephone in one comparison, so a mix of the two customers would be seen.
    EXPECT_EQ(texto(u"SELECT cdcli || '/' || nomecli || '/' || dddcli || fonecli FROM t_ligcli "
                    "WHERE hragend = '14:30'"_s),
              u"21/ROBERTO LIMA/11912345678"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE TRIM(decli) = '21'"_s), 0);
    EXPECT_EQ(texto(u"SELECT dddcli || fonecli FROM t_cli WHERE cdcli = 7"_s), u"9232320000"_s);

    // A name typed that is no customer's stays as typed: a new customer.
    abrirOHorario(tela, u"15:30"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // The second slot still offers the customer of the first, so the offered name is selected and
    // overwritten.
    tela.edtCliente->setFocus();
    tela.edtCliente->selectAll();
    QTest::keyClicks(tela.edtCliente, u"JOAO NOVO"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(tela.edtCliente->text(), u"JOAO NOVO"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    // Read through the join to prove that the appointment points to the new entry in the register
    // and does not merely carry its name.
    EXPECT_EQ(texto(u"SELECT c.decli FROM t_ligcli l JOIN t_cli c ON c.cdcli = l.cdcli WHERE l.hragend = '15:30'"_s),
              u"JOAO NOVO"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 3);
}

// Enter in the subject: a subject typed takes a new line and nothing is
// saved; one of blanks only is empty, and Enter saves quietly.
TEST_P(AtendimentoScreenTest, EnterInTheSubjectSavesOnlyWhenItIsBlank)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    // No default answer is set, as neither part of this test should show a message.
    const auto agenda = agendaNoHorario(db(), contexto, u"09:30"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    digitar(tela.edtCliente, u"PEDRO ALVES"_s);
    tela.cbMotivo->setCurrentIndex(0);
    tela.RichEdit1->setFocus();
    QTest::keyClicks(tela.RichEdit1, u"ligar"_s);
    // With text present Enter belongs to the editor and adds a line; nothing is counted as saved.
    QTest::keyClick(tela.RichEdit1, Qt::Key_Return);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"ligar\n"_s);
    EXPECT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 0);
    // Replacing the text puts the cursor at the start, so it is moved to the end before Enter. The
    // three blanks must count as no subject.
    tela.RichEdit1->setPlainText(u"   "_s);
    tela.RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClick(tela.RichEdit1, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    // The quiet save is verified in the table because the screen says nothing about it.
    EXPECT_EQ(texto(u"SELECT nomecli FROM t_ligcli WHERE hragend = '09:30' AND operador = 'ANA'"_s), u"PEDRO ALVES"_s);
    EXPECT_TRUE(tela.isVisible());
}

// Reasons past 999 are listed by their whole code, and the one chosen is
// the one stored, not the reason of its first three digits.
TEST_P(AtendimentoScreenTest, AReasonPast999IsStoredByItsWholeCode)
{
    // The first three digits of 1234 are 123, which is a reason of its own. Cutting the code to
    // three characters would store the wrong one without any error.
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (7, 'retorno'), (123, 'visita'), "
                 "(1234, 'garantia estendida')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    const auto agenda = agendaNoHorario(db(), contexto, u"13:30"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // Codes are padded to at least three digits and longer ones keep their full length: 7 becomes
    // 007, 1234 stays.
    EXPECT_EQ(itensDaLista(tela.cbMotivo),
              (QStringList{u"007-RETORNO"_s, u"123-VISITA"_s, u"1234-GARANTIA ESTENDIDA"_s}));
    digitar(tela.edtCliente, u"PEDRO ALVES"_s);
    tela.cbMotivo->setCurrentIndex(2);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // The stored number is compared whole: 1234, not 123.
    EXPECT_EQ(contar(u"SELECT motivo FROM t_ligcli WHERE hragend = '13:30'"_s), 1234);
}

// The sellers' list dropped down by a click on the owner and closed by Esc
// without a choice: the list goes away and the owner and the day stay.
TEST_P(AtendimentoScreenTest, TheSellersListClosedWithoutAChoiceLeavesTheOwner)
{
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N'), "
                 "(4, 1, 'BRUNO', 'S', 'N')"_s);
    // The appointment of the owner proves after Esc that the day on the list is still his.
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'BRUNO', '2026-05-04 00:00:00', '10:00', 'MARIA', 'DO BRUNO', 'A')"_s);
    contexto.HabilitarItem(u"Visualizartodasastarefasagendadas1"_s, true);
    // The owner is the second seller, so falling back to the first entry of the list would be
    // visible.
    AgendaDeTeste agenda(contexto, u"BRUNO"_s);
    TfrmAgenda &tela = agenda.tela;
    abrir(tela);
    QTest::mouseClick(tela.Panel3, Qt::LeftButton);
    ASSERT_TRUE(tela.cbvende->isVisible());
    // The list's view is a popup of its own. Both the box and the view are checked, because each
    // can stay open without the other.
    ASSERT_TRUE(tela.cbvende->view()->isVisible());
    // Esc goes to the view, which is where the keyboard is while the list is down; it must not
    // travel on and close the agenda.
    QTest::keyClick(tela.cbvende->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tela.cbvende->view()->isVisible());
    EXPECT_FALSE(tela.cbvende->isVisible()) << "the list goes with its drop-down";
    EXPECT_EQ(tela.Panel3->text(), u"BRUNO"_s);
    EXPECT_EQ(tela.ListView1->findItems(u"10:00"_s, Qt::MatchExactly, 0).value(0)->text(3), u"DO BRUNO"_s);
    EXPECT_TRUE(tela.isVisible()) << "Esc in the list leaves the agenda open";
}

// A booked slot opened and left, then a free one: the save books the free
// one anew for the customer shown last and leaves the booked one as it was.
TEST_P(AtendimentoScreenTest, ABookedSlotThenAFreeOneBooksTheFreeOneAnew)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 1, 'MARIA', '92', '32320000'), "
                 "(8, 1, 'JOANA', '92', '32321111')"_s);
    // The seeded booking belongs to customer 7, while the opener below brings customer 8.
    db().command(u"INSERT INTO t_ligcli (cdcli, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(7, 'ANA', '2026-05-04 00:00:00', '10:00', 'MARIA', 'ORCAMENTO', 'A')"_s);
    const int reservado = contar(u"SELECT autocod FROM t_ligcli WHERE hragend = '10:00'"_s);
    // The booked slot is opened first, so the page once holds an existing appointment that the
    // following save must have forgotten.
    auto agenda = agendaNoHorario(db(), contexto, u"10:00"_s, 8);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA"_s);
    EXPECT_EQ(tela.RichEdit1->toPlainText(), u"ORCAMENTO"_s);
    // Leaving without saving returns to the list; the code of the opened appointment may not
    // remain in force for the next slot.
    QTest::keyClick(tela.RichEdit1, Qt::Key_Escape);
    ASSERT_EQ(tela.paginas->currentIndex(), 0);

    abrirOHorario(tela, u"15:00"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.edtCliente->text(), u"MARIA"_s) << "the customer shown last, not the opener's";
    // The customer is carried over from one slot to the next, but the subject is not.
    EXPECT_TRUE(tela.RichEdit1->toPlainText().isEmpty());
    tela.cbMotivo->setCurrentIndex(0);
    tela.RichEdit1->setPlainText(u"nova visita"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 2);
    // The old row is checked by its code for subject, customer and hour. An update in place of an
    // insert would have changed at least one.
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {reservado}), u"ORCAMENTO"_s);
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE autocod = ?"_s, {reservado}), 7);
    EXPECT_EQ(texto(u"SELECT hragend FROM t_ligcli WHERE autocod = ?"_s, {reservado}), u"10:00"_s);
    const int novo = contar(u"SELECT autocod FROM t_ligcli WHERE hragend = '15:00'"_s);
    // The new row has to exist and have a higher code than the booked one, so it was inserted
    // later.
    ASSERT_GT(novo, reservado);
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_ligcli WHERE autocod = ?"_s, {novo}), 7);
    EXPECT_EQ(texto(u"SELECT nomecli FROM t_ligcli WHERE autocod = ?"_s, {novo}), u"MARIA"_s);
    EXPECT_EQ(texto(u"SELECT UPPER(assunto) FROM t_ligcli WHERE autocod = ?"_s, {novo}), u"NOVA VISITA"_s);
}

// A build whose screen registry holds neither the reasons register nor the
// phone book: the "+" beside the reason opens the register under its right
// (refused while the right is withheld, then typed into by its keys), the
// reasons are read again and dropped down, the phone book opens and takes a
// contact by its keys, and the agenda goes on booking after each.
TEST_P(AtendimentoScreenTest, AgendaOpensTheReasonsAndThePhoneBookWithoutTheirRegistryEntries)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    // Confirms the premise: the registry returns nothing for both classes, so whatever opens later
    // was built by the agenda itself.
    ASSERT_EQ(contexto.Telas().criar(u"TF_CadMotCham"_s, contexto, nullptr), nullptr);
    ASSERT_EQ(contexto.Telas().criar(u"Tf_agenda"_s, contexto, nullptr), nullptr);
    // The phone book's right is granted and the reasons' right withheld, so the refusal can be
    // tied to that one name.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"MeusContatos1"_s});
    auto agenda = agendaNoHorario(db(), contexto, u"15:00"_s);
    TfrmAgenda &tela = agenda->tela;
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    const auto motivos = [&] { return itensDaLista(tela.cbMotivo); };
    ASSERT_EQ(motivos(), QStringList{u"002-VISITA TECNICA"_s});

    caixas.setDefaultAnswer(u"OK"_s);
    // The first press meets the missing right: a message appears, no window opens, and the page
    // stays where it was.
    QTest::mouseClick(tela.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Usuário sem permissão para abrir \"Motivos de Chamadas ao Suporte\"."_s});
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no register without its right";
    EXPECT_EQ(motivos(), QStringList{u"002-VISITA TECNICA"_s});
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.paginas->currentIndex(), 1);

    caixas.clear();
    // The rights are replaced as a whole object; the earlier one has to be repeated in the list or
    // it would be lost.
    contexto.direitos =
        shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"MeusContatos1"_s, u"CadastrodosMotivosdeChamada1"_s});
    QString registro;
    // Inside the register an empty code sends the focus to the description, the new text is saved
    // by Enter, and Enter on the emptied description is followed by Enter on the close button,
    // which ends the modal loop.
    modais.expect([&](QWidget *w) {
        auto *f = qobject_cast<TF_CadMotCham *>(w);
        ASSERT_TRUE(f) << w->metaObject()->className();
        registro = f->windowTitle();
        digitar(f->Edit1, QString());
        digitar(f->Edit2, u"garantia"_s);
        QTest::keyClick(f->btnSalvar, Qt::Key_Return);
        QTest::keyClick(f->Edit2, Qt::Key_Return);
        QTest::keyClick(f->btnFechar, Qt::Key_Return);
    });
    QTest::mouseClick(tela.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(registro, u"Cadastro dos motivos de chamadas ao Suporte Técnico"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    // The table gives the key, so it is read back and not assumed.
    const QString garantia = texto(u"SELECT autocod FROM t_motcham WHERE descricao = 'GARANTIA'"_s);
    ASSERT_FALSE(garantia.isEmpty()) << "the reason typed into the register is stored";
    // Padded to three digits as the list shows it, for example 3 as 003.
    const QString novo = u"%1-GARANTIA"_s.arg(garantia.toInt(), 3, 10, QChar(u'0'));
    // In the order of their keys, whichever key the table gave the new one.
    const QStringList esperados = garantia.toInt() < 2 ? QStringList{novo, u"002-VISITA TECNICA"_s}
                                                        : QStringList{u"002-VISITA TECNICA"_s, novo};
    EXPECT_EQ(motivos(), esperados) << "read again after the register";
    // The reading drops the earlier selection, and the list is left open for a fresh choice.
    EXPECT_EQ(tela.cbMotivo->currentIndex(), -1);
    EXPECT_TRUE(tela.cbMotivo->view()->isVisible()) << "the reasons dropped down";
    // The popup has to go before other windows receive keys.
    tela.cbMotivo->hidePopup();
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // The phone book: its contacts listed, one found by its initial, the
    // book left by Esc.
    db().command(u"INSERT INTO t_agenda (nome, fone, pubsn, usuario) VALUES ('ALICE MOTOS', '32331000', 'S', 'ANA'), "
                 "('OFICINA DO ZE', '32332000', 'S', 'ANA')"_s);
    QString livro, contato;
    // The handler checks that both contacts are listed, jumps to one by its initial letter and
    // leaves by Esc, so the click below returns.
    modais.expect([&](QWidget *w) {
        auto *f = qobject_cast<Tf_agenda *>(w);
        ASSERT_TRUE(f) << w->metaObject()->className();
        livro = f->windowTitle();
        ASSERT_EQ(f->DBGrid1->rowCount(), 2);
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_O);
        // Column 0 of the current row is read before Esc, while the book still exists.
        contato = f->DBGrid1->item(f->DBGrid1->currentRow(), 0)->text();
        QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
    });
    QTest::mouseClick(tela.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(livro, u".:: Agenda Vendrix"_s);
    EXPECT_EQ(contato, u"OFICINA DO ZE"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // Back on the appointment page, the slot is booked with the new reason.
    ASSERT_TRUE(tela.isVisible());
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    digitar(tela.edtCliente, u"JOAO DA SILVA"_s);
    // Selected by text, since the position depends on the key the table gave.
    tela.cbMotivo->setCurrentIndex(tela.cbMotivo->findText(novo));
    tela.RichEdit1->setFocus();
    QTest::keyClicks(tela.RichEdit1, u"trocar o filtro"_s);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // Compared as text with the key read earlier: the appointment must hold the reason created
    // during this same visit.
    EXPECT_EQ(texto(u"SELECT motivo FROM t_ligcli WHERE hragend = '15:00' AND operador = 'ANA' "
                    "AND nomecli = 'JOAO DA SILVA'"_s),
              garantia);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(tela.ListView1->findItems(u"15:00"_s, Qt::MatchExactly, 0).value(0)->checkState(0), Qt::Checked);
}

// Another day starts on "08:00"; by the hour the day has 25 slots; opened
// for a piece of equipment, the save closes the agenda.
TEST_P(AtendimentoScreenTest, AgendaByTheHourForAPieceOfEquipment)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'RETORNO')"_s);
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven, ativosn, naosomafat) VALUES (3, 1, 'ANA', 'S', 'N')"_s);
    // The company's setting is made before the screen is built, where the length of a slot is
    // decided.
    contexto.empresa.setField(u"AGENDAPORHORA", u"S"_s);
    sales::ComandasDaAgenda comandas(contexto, std::make_shared<ImpressoraGravada>());
    contexto.comandasDaAgenda = &comandas;
    caixas.setDefaultAnswer(u"OK"_s);
    TfrmAgenda tela(contexto);
    // The equipment's code is passed as a property before opening; it is stored with the
    // appointment and also decides that the agenda closes after a save.
    tela.setProperty("equipamento", 9);
    abrir(tela);
    EXPECT_EQ(tela.Panel3->text(), u"ANA"_s) << "without a confirmed person: the first seller";
    EXPECT_EQ(tela.cdven, u"003"_s);
    // One slot an hour from 00:00 to 24:00 inclusive gives 24 + 1 = 25.
    ASSERT_EQ(tela.ListView1->topLevelItemCount(), 25);
    EXPECT_EQ(tela.ListView1->topLevelItem(24)->text(0), u"24:00"_s);
    // This button moves one day on; the current time is of no use on another day, so the list
    // starts from a fixed hour.
    QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(tela.DatePicker1->date(), QDate(2026, 5, 5));
    EXPECT_EQ(tela.ListView1->currentItem()->text(0), u"08:00"_s);
    tela.ListView1->setFocus();
    QTest::keyClick(tela.ListView1, Qt::Key_Return);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    // The name is typed directly, as the page opens with the focus free for it, and registers a
    // new customer.
    QTest::keyClicks(tela.edtCliente, u"jose novo"_s);
    tela.cbMotivo->setCurrentIndex(0);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdequip FROM t_ligcli WHERE hragend = '08:00'"_s), 9);
    EXPECT_EQ(texto(u"SELECT nomecli FROM t_ligcli WHERE hragend = '08:00'"_s), u"JOSE NOVO"_s);
    // Neither a default service is configured nor a code typed, so the booking creates no tab.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_comanda"_s), 0) << "no service, no tab";
    EXPECT_FALSE(tela.isVisible()) << "opened for equipment: closed after the save";
}

// The phone under its mask "(00)00000-0000", each digit in its place: a
// nine-digit number right after the area code, an eight-digit one after a
// blank, one without area code after the code's blank places; booking the
// slot keeps the register's number as it was.
TEST_P(AtendimentoScreenTest, ThePhoneLinesUpUnderItsMaskAndIsStoredAsRegistered)
{
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica')"_s);
    // Four shapes of number: an area code with a leading zero and nine digits, none with nine, an
    // empty one with eight, and two digits with eight.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES "
                 "(6, 1, 'ROSA', '097', '987654321'), (7, 1, 'MARIA', NULL, '987654321'), "
                 "(8, 1, 'JOANA', '', '32320000'), (9, 1, 'JULIA', '97', '32320000')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    // mostrado is the text under the mask, with underscores for empty places. gravado is the area
    // code and number as stored, or null where only the display is checked.
    const struct
    {
        int cdcli;
        const char *hora, *mostrado, *gravado;
    } casos[] = {{6, "14:00", "(97)98765-4321", "97/987654321"},
                 {7, "15:00", "(__)98765-4321", nullptr},
                 {8, "16:00", "(__)_3232-0000", nullptr},
                 {9, "17:00", "(97)_3232-0000", "97/32320000"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cdcli);
        // A fresh agenda for every customer, as the opener's customer is read on opening and the
        // page would otherwise carry the former one over.
        AgendaDeTeste agenda(contexto, u"ANA"_s);
        TfrmAgenda &tela = agenda.tela;
        tela.setProperty("codcli", c.cdcli);
        abrir(tela);
        abrirOHorario(tela, QString::fromLatin1(c.hora));
        ASSERT_EQ(tela.paginas->currentIndex(), 1);
        EXPECT_EQ(tela.mskFone->displayText().toStdString(), c.mostrado);
        // Customers with an area code are booked, and the appointment, its customer and the
        // register's number are compared. The substring drops the two digits and the slash, so
        // 97/987654321 leaves the number alone.
        if (c.gravado) {
            tela.cbMotivo->setCurrentIndex(0);
            tela.RichEdit1->setPlainText(u"retorno"_s);
            caixas.clear();
            QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
            EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
            EXPECT_EQ(texto(u"SELECT dddcli || '/' || fonecli FROM t_ligcli WHERE hragend = ?"_s,
                            {QString::fromLatin1(c.hora)})
                          .toStdString(),
                      c.gravado);
            EXPECT_EQ(texto(u"SELECT cdcli FROM t_ligcli WHERE hragend = ?"_s, {QString::fromLatin1(c.hora)}),
                      QString::number(c.cdcli));
            EXPECT_EQ(texto(u"SELECT fonecli FROM t_cli WHERE cdcli = ?"_s, {c.cdcli}).toStdString(),
                      std::string(c.gravado).substr(3));
        }
        // Closes the screen before its object goes out of scope, so the next one starts without an
        // open predecessor.
        tela.reject();
    }
    // The slot list shows the appointment's phone the same way; a new
    // customer typed over the one without area code keeps that number as
    // shown, no digit of it taken for an area code.
    AgendaDeTeste agenda(contexto, u"ANA"_s);
    TfrmAgenda &tela = agenda.tela;
    tela.setProperty("codcli", 7);
    abrir(tela);
    // This slot was booked by the last pass of the loop, so its row comes from the database and
    // not from the page.
    EXPECT_EQ(tela.ListView1->findItems(u"17:00"_s, Qt::MatchExactly, 0).value(0)->text(2), u"97 32320000"_s);
    abrirOHorario(tela, u"18:00"_s);
    ASSERT_EQ(tela.mskFone->displayText().toStdString(), "(__)98765-4321");
    tela.edtCliente->selectAll();
    // The new name replaces the selected one. As nobody has it, Enter leaves the number on the
    // page, still without an area code.
    QTest::keyClicks(tela.edtCliente, u"joao novo"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(tela.mskFone->displayText().toStdString(), "(__)98765-4321") << "no customer of that name";
    tela.cbMotivo->setCurrentIndex(0);
    caixas.clear();
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    // COALESCE is needed because joining NULL gives NULL; an absent area code then shows as
    // nothing before the slash. A 98 there would mean that digits had been taken from the number.
    EXPECT_EQ(texto(u"SELECT COALESCE(dddcli, '') || '/' || fonecli || '/' || nomecli FROM t_ligcli "
                    "WHERE hragend = '18:00'"_s)
                  .toStdString(),
              "/987654321/JOAO NOVO");
    EXPECT_EQ(texto(u"SELECT COALESCE(dddcli, '') || '/' || fonecli FROM t_cli WHERE decli = 'JOAO NOVO'"_s)
                  .toStdString(),
              "/987654321");
    EXPECT_EQ(texto(u"SELECT COALESCE(dddcli, '') || '/' || fonecli FROM t_cli WHERE cdcli = 7"_s).toStdString(),
              "/987654321");
}

// A branch's agenda (company 2 under head office 1): booked and free slots
// in their colours, the day stepped back and forth, a free slot opened by a
// double click, the name and phone by their keys (Esc in the phone back to
// the slots), a service typed by its code, and the tab it opens written
// whole: the branch's, under the head office, named by the attendant.
TEST_P(AtendimentoScreenTest, AgendaOfABranchColoursKeysAndTheServicesTabWhole)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES "
                 "(2, 'LOJA & FILHOS FILIAL', 'FILIAL', 'LOJA NORTE', 'N')"_s);
    // The logged company becomes 2 while the session's head office remains 1, so rows must show
    // the first and shared fields the second.
    contexto.empresa.SetCDEMP(2);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'visita tecnica'), (5, 'instalacao')"_s);
    // The service registered by the head office, as the branches share it.
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, servicosn, ativosn) VALUES "
                 "(60, 1, 'TROCA DE OLEO', 120.5, 'S', 'S'), (61, 2, 'ALINHAMENTO', 90, 'S', 'S')"_s);
    // The customer belongs to the branch and has a nine-digit number; the seeded appointment has
    // another, so the list can be seen to show the appointment's own.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES (7, 2, 'MARIA', '92', '987654321')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, nomecli, assunto, st, dddcli, fonecli) "
                 "VALUES (7, 2, 'ANA', '2026-05-04 00:00:00', '10:00', 'MARIA', 'ORCAMENTO', 'A', '92', '32320000')"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    AgendaDeTeste agenda(contexto, u"ANA"_s);
    TfrmAgenda &tela = agenda.tela;
    // The seller is given by the opener and is not the owner's code, so its way into the
    // appointment and the tab can be followed.
    tela.setProperty("cdven", u"004"_s);
    abrir(tela);
    const auto linha = [&](const QString &hora) { return tela.ListView1->findItems(hora, Qt::MatchExactly, 0).value(0); };
    ASSERT_TRUE(linha(u"10:00"_s) && linha(u"10:30"_s));
    // The colour must cover the whole row, so each column is looked at and its number printed on
    // failure.
    for (int c = 0; c < tela.ListView1->columnCount(); ++c) {
        EXPECT_EQ(linha(u"10:00"_s)->background(c).color(), QColor(0xEF, 0xEF, 0xEF)) << c;
        EXPECT_EQ(linha(u"10:30"_s)->background(c).color(), QColor(Qt::white)) << c;
    }
    EXPECT_EQ(linha(u"10:00"_s)->text(1), u"MARIA"_s);
    EXPECT_EQ(linha(u"10:00"_s)->text(2), u"92 32320000"_s);
    EXPECT_EQ(linha(u"10:00"_s)->text(3), u"ORCAMENTO"_s);
    // The last column holds the appointment's code, through which the list finds the row to open.
    EXPECT_EQ(linha(u"10:00"_s)->text(4), texto(u"SELECT autocod FROM t_ligcli"_s));
    EXPECT_EQ(tela.ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);

    // One day back and then one forward. The first move lands on a day that is not today and so
    // starts at 08:00; the second returns to today and to the current time.
    QTest::mouseClick(tela.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(tela.DatePicker1->date(), QDate(2026, 5, 3));
    EXPECT_EQ(tela.ListView1->currentItem()->text(0), u"08:00"_s);
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Unchecked) << "another day";
    QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(tela.DatePicker1->date(), QDate(2026, 5, 4));
    EXPECT_EQ(tela.ListView1->currentItem()->text(0), u"14:00"_s);
    EXPECT_EQ(linha(u"10:00"_s)->checkState(0), Qt::Checked);

    // A double click opens the slot.
    const auto duploClique = [&](const QString &hora) {
        // The position is computed from the item, scrolled into view first because a row outside
        // the viewport has no usable point. A single click precedes the double one, as with a real
        // mouse.
        QTreeWidgetItem *item = linha(hora);
        tela.ListView1->scrollToItem(item);
        const QPoint ponto = tela.ListView1->visualItemRect(item).center();
        QTest::mouseClick(tela.ListView1->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(tela.ListView1->viewport(), Qt::LeftButton, {}, ponto);
    };
    duploClique(u"15:30"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.lbhorario->text(), u"15:30"_s);
    EXPECT_EQ(tela.lbatendente->text(), u"ANA"_s);
    EXPECT_TRUE(tela.edtCliente->text().isEmpty());
    tela.edtCliente->setFocus();
    QTest::keyClicks(tela.edtCliente, u"maria"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.mskFone);
    EXPECT_EQ(TextFold::digitsOnly(tela.mskFone->text()), u"92987654321"_s);
    // Leaves the page after a name and a number were filled in; nothing may be stored, and the
    // next opening must not show them.
    QTest::keyClick(tela.mskFone, Qt::Key_Escape);
    EXPECT_EQ(tela.paginas->currentIndex(), 0) << "Esc in the phone: back to the slots";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 1);

    duploClique(u"15:30"_s);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_TRUE(tela.edtCliente->text().isEmpty()) << "the page opens cleared";
    tela.mskFone->setFocus();
    QTest::keyClick(tela.mskFone, Qt::Key_Tab);
    // The change of focus on Tab may be corrected by a queued event, so events are processed
    // before the focus is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tela.edtCliente) << "Tab out of the phone: back to the empty name";
    QTest::keyClicks(tela.edtCliente, u"maria"_s);
    QTest::keyClick(tela.edtCliente, Qt::Key_Return);
    // With a name given, Enter in the telephone leads on to the service code and not back to the
    // name.
    QTest::keyClick(tela.mskFone, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), tela.edtcditem);
    QTest::keyClicks(tela.edtcditem, u"61"_s);
    QTest::keyClick(tela.edtcditem, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.RichEdit1);
    EXPECT_EQ(tela.lbServico->text(), u"ALINHAMENTO"_s);
    // The code is typed a second time over the first, now left by Tab. The text shown beside it
    // has to follow the new code.
    tela.edtcditem->setFocus();
    tela.edtcditem->selectAll();
    QTest::keyClicks(tela.edtcditem, u"60"_s);
    QTest::keyClick(tela.edtcditem, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tela.RichEdit1) << "Tab out of a typed code: on to the subject";
    EXPECT_EQ(tela.lbServico->text(), u"TROCA DE OLEO"_s) << "the item of that code, whichever company registered it";
    // Typed in mixed case and longer than the item's note can take, to compare what the tab and
    // its item keep of it.
    QTest::keyClicks(tela.RichEdit1, u"Trocar o oleo e o filtro do motor da camionete vermelha da entrega"_s);
    tela.cbMotivo->setCurrentIndex(tela.cbMotivo->findText(u"005-INSTALACAO"_s));
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Agendamento gravado com sucesso!!!"_s});
    const int novo = contar(u"SELECT autocod FROM t_ligcli WHERE hragend = '15:30'"_s);
    ASSERT_GT(novo, 0);
    // Company, customer, owner, reason, seller, system, telephone and user in one text, so a value
    // in the wrong column cannot hide.
    EXPECT_EQ(texto(u"SELECT cdemp || '/' || cdcli || '/' || operador || '/' || motivo || '/' || cdven || '/' || "
                    "sistema || '/' || dddcli || '/' || fonecli || '/' || cdusu FROM t_ligcli WHERE autocod = ?"_s,
                    {novo}),
              u"2/7/ANA/5/4/Vendas/92/987654321/CAIXA1"_s);
    const int comanda = contar(u"SELECT autocod FROM t_comanda WHERE cdagenda = ?"_s, {novo});
    ASSERT_GT(comanda, 0);
    // The tab belongs to company 2, its customer company is 1 and the appointment's company 2. Its
    // number is the customer's name while nomecli holds the attendant's.
    EXPECT_EQ(texto(u"SELECT cdemp || '/' || nrcoman || '/' || cdcli || '/' || st || '/' || nomecli || '/' || "
                    "empcli || '/' || cdempag || '/' || cdusu FROM t_comanda WHERE autocod = ?"_s,
                    {comanda}),
              u"2/MARIA/7/A/ANA/1/2/CAIXA1"_s);
    EXPECT_EQ(texto(u"SELECT obscomanda FROM t_comanda WHERE autocod = ?"_s, {comanda}),
              u"Trocar o oleo e o filtro do motor da camionete vermelha da entrega"_s);
    // The item refers both to the tab's code and to the appointment; the expected text is built
    // from the two keys read before.
    EXPECT_EQ(texto(u"SELECT cdemp || '/' || nrcoman || '/' || cditem || '/' || tipo || '/' || cdven || '/' || "
                    "codcoman || '/' || cdagendait FROM t_comandait WHERE cdagendait = ?"_s,
                    {novo}),
              u"2/MARIA/60/E/4/%1/%2"_s.arg(comanda).arg(novo));
    // Amounts are compared as Currency, because the engines return decimals in different textual
    // forms.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT qtditem FROM t_comandait WHERE cdagendait = ?"_s, {novo})),
              *Currency::parse(u"1"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT preco FROM t_comandait WHERE cdagendait = ?"_s, {novo})),
              *Currency::parse(u"120,50"));
    // The item keeps the first 60 characters of the subject, which ends here after the e of the
    // last word; the tab keeps it whole.
    EXPECT_EQ(texto(u"SELECT obsitem FROM t_comandait WHERE cdagendait = ?"_s, {novo}),
              u"Trocar o oleo e o filtro do motor da camionete vermelha da e"_s);
    EXPECT_TRUE(tela.RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(linha(u"15:30"_s)->checkState(0), Qt::Checked);
    EXPECT_EQ(linha(u"15:30"_s)->background(0).color(), QColor(0xEF, 0xEF, 0xEF));
}

// Walks through the balance window with one right, the one to add. Credit 100 less debit 30 gives
// 70; less the blocked 50 it leaves 20, and since all three rows generate commission the whole 20
// falls on that side. A new credit, a refused release and the general list follow on the same
// data.
TEST_P(AtendimentoScreenTest, BalanceWindowTotalsRightsAndTheCreditDocument)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', 30, 'D', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', 50, 'B', 'ANA', 'S')"_s);
    // The right's name is a UTF-16 constant, so it is converted to a QString before being put in
    // the list.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Incluir).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    EXPECT_TRUE(f.btIncluir->isEnabled());
    // Typing the code and leaving it loads name, totals and movements at once.
    digitar(f.edCliente, u"7"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"70,00"_s);
    EXPECT_EQ(f.lbBloqueado->text(), u"50,00"_s);
    EXPECT_EQ(f.lbComComissao->text(), u"20,00"_s);
    ASSERT_EQ(f.grdMovimento->rowCount(), 3);
    EXPECT_EQ(f.grdMovimento->item(1, 0)->foreground().color(), QColor(Qt::red)) << "a debit in red";
    EXPECT_EQ(f.grdMovimento->item(2, 0)->foreground().color(), QColor(0x80, 0x80, 0x80)) << "a blocked one in grey";

    // A new credit typed by keys, confirmed, saved, and its document printed.
    modais.expect([&](QWidget *w) {
        // The handler runs inside the click on the add button below, types the movement and ends
        // by saving, which closes the dialog.
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->edData->isReadOnly()) << "no right to change the date";
        digitar(d->edHistorico, u"vale troca"_s);
        d->edValor->setFocus();
        // The point on the keyboard is turned into the decimal comma as it is typed.
        QTest::keyClicks(d->edValor, u"12.5"_s);
        EXPECT_EQ(d->edValor->text(), u"12,5"_s);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Confirma Lançamento?"_s);
    // The number is given by the table; the document's title has to quote the same one.
    const int nr = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'VALE TROCA'"_s);
    ASSERT_GT(nr, 0);
    EXPECT_EQ(dialogos.titulos.value(0), u"Documento de Crédito: %1"_s.arg(nr));
    EXPECT_EQ(dialogos.linhas.value(2), QString(QChar(18)) + QChar(14) + u"LOJA CENTRO"_s);
    EXPECT_TRUE(dialogos.linhas.value(11).contains(u"VALOR : 12,50"_s));
    // 70 + 12.5 = 82.5. The label can only show it if the window read the account again after the
    // dialog closed.
    EXPECT_EQ(f.lbSaldo->text(), u"82,50"_s) << "loaded again";

    // Releasing the blocked credit needs its right: the dialog stays, nothing saved.
    f.grdMovimento->selectRow(2);
    // The answer here closes the refusal message and does not confirm anything. The dialog then
    // has to be closed by its own button, or the click that opened it would not return.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        d->rbCredito->setChecked(true);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Você não tem permissão para desbloquear este crédito!!!"_s);
    // The status in the table is still the blocked one, so the refusal came before the write.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli WHERE status = 'B'"_s), 1);

    f.pgc->setCurrentIndex(1);
    // The general list is computed on demand; one customer has movements, and the blocked credit
    // does not enter the balance.
    QTest::mouseClick(f.btOkGeral, Qt::LeftButton);
    ASSERT_EQ(f.grdGeral->rowCount(), 1);
    EXPECT_EQ(f.grdGeral->item(0, 4)->text(), u"82,50"_s);
    EXPECT_EQ(f.lbSaldoGeral->text(), u"Saldo -> 82,50"_s);
    QTest::mouseClick(f.btImprimirGeral, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
}

// The value of a movement holds one comma: a second point typed is refused
// with the box's reason, a paste that would bring another one is refused
// whole, and the value recorded is the one the box shows.
TEST_P(AtendimentoScreenTest, BalanceMovementValueKeepsOneCommaAndIsRecordedAsShown)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM')"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Incluir).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    digitar(f.edCliente, u"7"_s);
    const QString somenteNumeros = u"\rInforme somente números!"_s;
    // The clean message list is taken again before each step, so each refusal can be tied to the
    // key or paste that caused it.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        digitar(d->edHistorico, u"vale troca"_s);
        d->edValor->setFocus();
        caixas.clear();
        caixas.answer(u"OK"_s);
        // The first point becomes a comma, the second is refused, and the zero after it is
        // accepted: 12,5 and then 12,50.
        QTest::keyClicks(d->edValor, u"12.5.0"_s);
        EXPECT_EQ(d->edValor->text(), u"12,50"_s);
        EXPECT_EQ(caixas.texts(), QStringList{somenteNumeros}) << "the second point";
        caixas.clear();
        caixas.answer(u"OK"_s);
        // The pasted text begins with a comma of its own. Taking just the digits from it would
        // change the amount, so the box must stay exactly as it was.
        QGuiApplication::clipboard()->setText(u",75"_s);
        QTest::keyClick(d->edValor, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(d->edValor->text(), u"12,50"_s) << "the paste with a second comma";
        EXPECT_EQ(caixas.texts(), QStringList{somenteNumeros});
        // The refusals are cleared away so that the confirmation is the single message left for
        // the check after the dialog.
        caixas.clear();
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Lançamento?"_s});
    // The stored number and the balance both agree with the text that was on screen, not with the
    // keys that were pressed.
    EXPECT_EQ(texto(u"SELECT valor FROM t_debcrecli WHERE histo = 'VALE TROCA'"_s).toDouble(), 12.5);
    EXPECT_EQ(f.lbSaldo->text(), u"12,50"_s);
}

// The movement tab by its keys and buttons: each refusal with its message
// and back on the code, F2 and Enter on the code, and each right of the
// dialog withheld and then granted.
TEST_P(AtendimentoScreenTest, BalanceWindowRefusalsKeysAndEachRightWithheldAndGranted)
{
    // The debit generates no commission here, unlike the other two rows, which separates the two
    // commission totals.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM'), (8, 1, 'JOSE', 'RUA B', 'SUL', 'BELEM', 'PA')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', 30, 'D', 'ANA', 'N'), "
                 "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', 50, 'B', 'ANA', 'S')"_s);
    const int compra = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'COMPRA'"_s);
    const auto direito = [](const char16_t *d) { return QStringView(d).toString(); };
    // Starts without any right; they are granted later by replacing the object, and the open
    // window has to follow.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {});
    Tf_CCCli f(contexto);
    abrir(f);
    EXPECT_FALSE(f.btIncluir->isEnabled()) << "without the right to add";

    // Without a customer or a movement: the message, and back on the code.
    const struct
    {
        QPushButton *botao;
        QString mensagem;
    } recusas[] = {{f.btAlterar, u"Selecione o Cliente para alteração!"_s},
                   {f.btExcluir, u"Nenhum registro encontrado!"_s}};
    for (const auto &r : recusas) {
        caixas.clear();
        caixas.answer(u"OK"_s);
        // The focus is put on the button first, so its return to the code is a real move and not
        // the initial state.
        r.botao->setFocus();
        QTest::mouseClick(r.botao, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{r.mensagem});
        EXPECT_EQ(QApplication::focusWidget(), f.edCliente) << r.mensagem.toStdString();
    }

    // F2 on the code: the customers' lookup with its eleven columns.
    dialogos.resposta = u"7"_s;
    // Registering the answer before F2 is enough to load the customer: the code is filled in and
    // looked up without another key.
    f.edCliente->setFocus();
    QTest::keyClick(f.edCliente, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos,
              (QStringList{u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
                           u"insc_rgcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s,
                           u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s}));
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(f.edCliente->text(), u"7"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA"_s);
    // Credits, debits, blocked, balance, with commission and without, in that order.
    const auto totais = [&] {
        return QStringList{f.lbCredito->text(), f.lbDebito->text(), f.lbBloqueado->text(), f.lbSaldo->text(),
                           f.lbComComissao->text(), f.lbSemComissao->text()};
    };
    // The balance is 100 - 30 = 70 and leaves the blocked 50 aside.
    EXPECT_EQ(totais(), (QStringList{u"100,00"_s, u"30,00"_s, u"50,00"_s, u"70,00"_s, u"50,00"_s, u"-30,00"_s}))
        << "with commission: 100 less the blocked 50; without: the debit taken away";
    // The window taking the focus back from the lookup's window is no new visit of the code.
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // The event carries the reason of a window activation. A handler that cleared the list on any
    // focus would empty the screen each time a dialog closed.
    QApplication::sendEvent(f.edCliente, &volta);
    EXPECT_EQ(f.grdMovimento->rowCount(), 3);
    EXPECT_EQ(f.lbSaldo->text(), u"70,00"_s);

    // Entering the code clears the list and its four totals; Enter moves on and loads again.
    f.grdMovimento->setFocus();
    // The focus is moved to the grid first, so that this call produces a genuine entry into the
    // box.
    f.edCliente->setFocus();
    EXPECT_EQ(f.grdMovimento->rowCount(), 0);
    // The first four totals are compared; the two of the commission are not part of this check.
    EXPECT_EQ(totais().mid(0, 4), (QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}));
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    // The focus must pass the lookup button and go to a later control.
    EXPECT_NE(QApplication::focusWidget(), f.edCliente);
    EXPECT_NE(QApplication::focusWidget(), f.btF2);
    ASSERT_EQ(f.grdMovimento->rowCount(), 3);
    EXPECT_EQ(f.lbSaldo->text(), u"70,00"_s);

    // The debit turned into a credit without "Controle de Saldos - Alterar":
    // refused, the dialog stays, nothing saved or printed.
    caixas.clear();
    f.grdMovimento->selectRow(1);
    // Opens the debit, checks its state, then asks for the change to credit. The message is
    // answered, and the dialog closed by its button.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->numdoccre, compra);
        EXPECT_TRUE(d->edData->isReadOnly());
        EXPECT_EQ(d->edData->text(), u"04/05/2026"_s) << "a change is dated today";
        EXPECT_TRUE(d->rbDebito->isChecked());
        EXPECT_TRUE(d->rbNao->isChecked());
        d->rbCredito->setChecked(true);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você não tem permissão para alterar este status para crédito!!!"_s});
    // The row is read by the code taken at the start, since the list may be in another order after
    // reloading.
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {compra}), u"D"_s);
    EXPECT_TRUE(dialogos.impressoes.isEmpty());

    // Granted: the date is editable, the credit saved and its document printed.
    contexto.direitos = shell::DireitosDoUsuario(
        u"CAIXA1"_s, false, {direito(DireitosDaConta::Alterar), direito(DireitosDaConta::AlterarData)});
    // Now both the right to alter and the right to change the date are held, so the same steps
    // succeed.
    caixas.clear();
    f.grdMovimento->selectRow(1);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->edData->isReadOnly());
        d->rbCredito->setChecked(true);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Lançamento?"_s});
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {compra}), u"C"_s);
    // The user who makes the change replaces the one who created the movement.
    EXPECT_EQ(texto(u"SELECT codusu FROM t_debcrecli WHERE nrlan = ?"_s, {compra}), u"CAIXA1"_s);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_EQ(dialogos.titulos.last(), u"Documento de Crédito: %1"_s.arg(compra));
    // The former debit of 30 now counts as a credit: 100 + 30 = 130.
    EXPECT_EQ(f.lbSaldo->text(), u"130,00"_s);

    // A credit turned into a debit is saved and prints no document.
    const int devolucao = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'DEVOLUCAO'"_s);
    // The rows are in the order of their dates, so row 0 is the credit; this is asserted before it
    // is selected.
    ASSERT_EQ(f.grdMovimento->item(0, 2)->text(), u"DEVOLUCAO"_s);
    f.grdMovimento->selectRow(0);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        d->rbDebito->setChecked(true);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {devolucao}), u"D"_s);
    EXPECT_EQ(dialogos.impressoes.size(), 1) << "no document for a debit";
    // The credit of 100 has become a debit: 30 - 100 = -70.
    EXPECT_EQ(f.lbSaldo->text(), u"-70,00"_s);

    // "Excluir": "Não" keeps the movement, "Sim" deletes it and the totals follow.
    int reserva = -1;
    // Searched by its text because the changes above dated the rows anew and may have moved them.
    for (int i = 0; i < f.grdMovimento->rowCount(); ++i)
        if (f.grdMovimento->item(i, 2)->text() == u"RESERVA")
            reserva = i;
    ASSERT_GE(reserva, 0);
    // The same row is offered twice. The first answer leaves it in place, so the index is still
    // right for the second.
    for (const QString &resposta : {u"Não"_s, u"Sim"_s}) {
        caixas.clear();
        f.grdMovimento->selectRow(reserva);
        caixas.answer(resposta);
        QTest::mouseClick(f.btExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão"_s});
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli WHERE histo = 'RESERVA'"_s), 0);
    EXPECT_EQ(f.grdMovimento->rowCount(), 2);
    EXPECT_EQ(f.lbBloqueado->text(), u"0,00"_s);

    // A customer without movements has no statement.
    QApplication::setActiveWindow(&f); // back from the dialogs
    // The customer exists but has no movements, which leads to other messages than an empty code
    // does.
    digitar(f.edCliente, u"8"_s);
    EXPECT_EQ(f.lbNome->text(), u"JOSE"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btExtrato, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum registro encontrado!"_s});
    caixas.clear();
    caixas.answer(u"OK"_s);
    // With a customer named, the message speaks of the missing movement and no longer of the
    // missing customer.
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum registro para alteração!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
}

// "Créditos Gerados": today's period to start with, the active users, each
// filter as it is filled, the grid in its columns, its export and printout.
TEST_P(AtendimentoScreenTest, TheCreditsOfAPeriodByEachFilterExportedAndPrinted)
{
    // Inserted out of alphabetical order and with one inactive, so both the sorting and the filter
    // can be seen.
    db().command(u"INSERT INTO t_users (cdusu, deusu, ativo) VALUES ('ZECA', 'ZECA', 'S'), ('BIA', 'BIA', 'S'), "
                 "('VELHO', 'VELHO', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 1, 'MARIA'), (8, 1, 'JOSE')"_s);
    // The debit is inserted first but has the later time, and the third row lies before the period
    // and generates no commission.
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 8, 1, '2026-05-04 10:00:00', 'COMPRA', 30, 'D', 'ZECA', 'S'), "
                 "(1, 7, 1, '2026-05-04 09:00:00', 'VALE', 12.5, 'C', 'BIA', 'S'), "
                 "(1, 7, 1, '2026-04-20 09:00:00', 'ANTIGA', 99, 'C', 'BIA', 'N')"_s);
    Tf_CCCli f(contexto);
    abrir(f);
    // The third page; its dates are already filled in when it is reached.
    f.pgc->setCurrentIndex(2);
    EXPECT_EQ(f.edInicio->text(), u"04/05/2026"_s);
    EXPECT_EQ(f.edFim->text(), u"04/05/2026"_s);
    QStringList usuarios;
    for (int i = 0; i < f.cbUsuario->count(); ++i)
        usuarios << f.cbUsuario->itemText(i);
    // A blank entry stands first and means no filter; it also sorts before every name.
    EXPECT_EQ(usuarios.value(0), QString());
    EXPECT_TRUE(usuarios.contains(u"BIA"_s) && usuarios.contains(u"ZECA"_s));
    EXPECT_FALSE(usuarios.contains(u"VELHO"_s)) << "only active users";
    EXPECT_TRUE(std::is_sorted(usuarios.begin(), usuarios.end()));
    QStringList dc;
    for (int i = 0; i < f.cbDC->count(); ++i)
        dc << f.cbDC->itemText(i);
    EXPECT_EQ(dc, (QStringList{QString(), u"D"_s, u"C"_s}));

    // Turns the grid into one text per row, so values, columns and order are compared together.
    const auto grade = [&] {
        QStringList linhas;
        for (int r = 0; r < f.grdCreditos->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < f.grdCreditos->columnCount(); ++c)
                l << f.grdCreditos->item(r, c)->text();
            linhas << l.join(u'|');
        }
        return linhas;
    };
    QStringList titulos;
    for (int c = 0; c < f.grdCreditos->columnCount(); ++c)
        titulos << f.grdCreditos->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Razão Social"_s, u"Data"_s, u"Valor"_s, u"ST"_s, u"Usuário"_s,
                                    u"Histórico"_s}));
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    // The credit of 09:00 stands before the debit of 10:00, although it was inserted after it.
    EXPECT_EQ(grade(), (QStringList{u"7|MARIA|04/05/2026|12,50|C|BIA|VALE"_s, u"8|JOSE|04/05/2026|30,00|D|ZECA|COMPRA"_s}))
        << "today's, by time";
    // Entry 1 is D. The filters add up: the debit is the other user's, so choosing BIA as well
    // leaves nothing.
    f.cbDC->setCurrentIndex(1);
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    EXPECT_EQ(grade(), QStringList{u"8|JOSE|04/05/2026|30,00|D|ZECA|COMPRA"_s});
    f.cbUsuario->setCurrentIndex(f.cbUsuario->findText(u"BIA"_s));
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    EXPECT_TRUE(grade().isEmpty());
    // Entry 0 is the blank one and removes the filter, while the user stays chosen. With the start
    // cleared, the older row of that user appears too.
    f.cbDC->setCurrentIndex(0);
    f.edInicio->clear();
    QTest::mouseClick(f.btOkCreditos, Qt::LeftButton);
    EXPECT_EQ(grade(), (QStringList{u"7|MARIA|20/04/2026|99,00|C|BIA|ANTIGA"_s, u"7|MARIA|04/05/2026|12,50|C|BIA|VALE"_s}))
        << "a blank start: every earlier day";

    QTest::mouseClick(f.btExcel, Qt::LeftButton);
    // The export consists of the titles followed by the rows now in the grid, so it follows the
    // filters and not the whole table.
    EXPECT_EQ(dialogos.exportado,
              (QList<QStringList>{titulos, {u"7"_s, u"MARIA"_s, u"20/04/2026"_s, u"99,00"_s, u"C"_s, u"BIA"_s, u"ANTIGA"_s},
                                  {u"7"_s, u"MARIA"_s, u"04/05/2026"_s, u"12,50"_s, u"C"_s, u"BIA"_s, u"VALE"_s}}));
    QTest::mouseClick(f.btImprimirCreditos, Qt::LeftButton);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório Geral de Pedidos"_s);
    // The printout is taken from the same filtered rows; the debit left out above must be absent
    // from the page as well.
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    const QStringList impresso = dialogos.visualizado.pages[0].texts();
    for (const QString &esperado : {u"Relatório de Saldos de Clientes"_s, u"ANTIGA"_s, u"99,00"_s, u"VALE"_s,
                                    u"12,50"_s, u"Impresso em: 04/05/2026 14:00:00"_s})
        EXPECT_TRUE(impresso.contains(esperado)) << esperado.toStdString() << "\n" << impresso.join(u'|').toStdString();
    EXPECT_FALSE(impresso.contains(u"COMPRA"_s));
}

// The general list by keys: a letter finds the first name with it, Enter
// opens that row's account, the customer under its own company, on the
// first tab.
TEST_P(AtendimentoScreenTest, BalanceListEnterOpensTheRowsOwnAccount)
{
    // A second company, because the same list may hold customers of several and a row has to open
    // under its own.
    db().command(u"INSERT INTO t_emp (cdemp, deemp, apelido) VALUES (2, 'LOJA NORTE LTDA', 'LOJA NORTE')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, cidcli) VALUES (7, 1, 'MARIA', 'MANAUS'), "
                 "(10, 2, 'MARIA NORTE', 'MANAUS'), (8, 1, 'ANA', 'MANAUS')"_s);
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(2, 10, 2, '2026-05-02 10:00:00', 'TROCA', 25, 'C', 'ANA', 'S'), "
                 "(1, 8, 1, '2026-05-03 10:00:00', 'VALE', 5, 'C', 'ANA', 'N')"_s);
    Tf_CCCli f(contexto);
    abrir(f);
    f.pgc->setCurrentIndex(1);
    QTest::mouseClick(f.btOkGeral, Qt::LeftButton);
    ASSERT_EQ(f.grdGeral->rowCount(), 3);
    EXPECT_EQ(f.lbClientes->text(), u"Clientes: 3"_s);
    // 100 + 25 + 5 = 130 over the three customers.
    EXPECT_EQ(f.lbSaldoGeral->text(), u"Saldo -> 130,00"_s);
    f.grdGeral->setFocus();
    // The search starts from the last row and must go back to the first match, so it does not
    // merely look downwards.
    f.grdGeral->selectRow(2);
    QTest::keyClick(f.grdGeral, Qt::Key_M);
    EXPECT_EQ(f.grdGeral->currentRow(), 1) << "the first MARIA";
    f.grdGeral->selectRow(2);
    // Row 2 is identified by its balance before Enter; with two similar names the right account
    // would be hard to tell afterwards.
    ASSERT_EQ(f.grdGeral->item(2, 4)->text(), u"25,00"_s);
    QTest::keyClick(f.grdGeral, Qt::Key_Return);
    EXPECT_EQ(f.pgc->currentIndex(), 0);
    EXPECT_EQ(f.cbEmpresa->currentText(), u"2"_s);
    EXPECT_EQ(f.edCliente->text(), u"10"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA NORTE"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"25,00"_s) << "the customer under the row's company, not the one first listed";
    EXPECT_EQ(f.grdMovimento->rowCount(), 1);
    // The form's own focus child is asked, which does not depend on the window being the active
    // one.
    EXPECT_EQ(f.focusWidget(), f.grdMovimento) << "the focus on the movements";
}

// The code under the chosen company: its account there, never the same
// code's movements under another company; an empty code names none and
// loads nothing; "Incluir"
// without a code refuses; a new movement is the chosen company's account,
// recorded by the company logged in, and only "Sim" to the confirmation
// saves it; a new debit still prints its credit document.
TEST_P(AtendimentoScreenTest, BalanceWindowTheChosenCompanysAccountAnEmptyCodeAndANewDebit)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, apelido) VALUES (2, 'LOJA NORTE LTDA', 'LOJA NORTE')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, baicli, cidcli, estcli) VALUES "
                 "(7, 1, 'MARIA', 'RUA A', 'CENTRO', 'MANAUS', 'AM'), "
                 "(10, 2, 'MARIA NORTE', 'RUA B', 'SUL', 'BELEM', 'PA')"_s);
    // Code 10 has movements under two companies. The second row belongs to company 1, where no
    // customer 10 is registered, and must not be mixed with the third.
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 10, 1, '2026-05-01 11:00:00', 'OUTRA CONTA', 40, 'C', 'ANA', 'S'), "
                 "(2, 10, 2, '2026-05-02 10:00:00', 'TROCA', 25, 'C', 'BIA', 'N')"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Incluir).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    ASSERT_EQ(f.cbEmpresa->count(), 2);
    EXPECT_EQ(f.cbEmpresa->itemText(0), u"1"_s);
    EXPECT_EQ(f.cbEmpresa->itemText(1), u"2"_s);
    EXPECT_EQ(f.cbEmpresa->currentIndex(), 0) << "the first company chosen";

    // The code is still empty, so adding is refused before any dialog opens.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione o Cliente para inserção!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli"_s), 3);

    digitar(f.edCliente, u"7"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"100,00"_s);
    // The account is read by company and code even though no name is found; the single row is the
    // one of company 1.
    digitar(f.edCliente, u"10"_s);
    EXPECT_EQ(f.lbNome->text(), QString()) << "no customer 10 in company 1";
    ASSERT_EQ(f.grdMovimento->rowCount(), 1);
    EXPECT_EQ(f.grdMovimento->item(0, 2)->text(), u"OUTRA CONTA"_s);
    // Changing the company does not by itself count as typing the code, so the code is entered
    // again to load the other account.
    f.cbEmpresa->setCurrentIndex(1);
    digitar(f.edCliente, u"10"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA NORTE"_s);
    ASSERT_EQ(f.grdMovimento->rowCount(), 1);
    EXPECT_EQ(f.grdMovimento->item(0, 2)->text(), u"TROCA"_s);
    EXPECT_EQ(f.grdMovimento->item(0, 1)->text(), u"BIA"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"25,00"_s);
    // The movement generates no commission, so the whole balance stands on that side and the other
    // is zero.
    EXPECT_EQ(f.lbSemComissao->text(), u"25,00"_s);
    EXPECT_EQ(f.lbComComissao->text(), u"0,00"_s);

    // A new debit of company 2's account: "Não" keeps the dialog with nothing
    // saved, "Sim" saves it and prints its document.
    caixas.clear();
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        // Where the focus goes is only read once the dialog is the active
        // window, which a loaded machine makes it later than it shows.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d, 30000)) << "the movement dialog never became the active window";
        // Zero marks a new movement, as opposed to the number of one being changed.
        EXPECT_EQ(d->numdoccre, 0);
        EXPECT_EQ(d->edData->text(), u"04/05/2026"_s);
        EXPECT_TRUE(d->rbCredito->isChecked()) << "a new movement starts as a credit";
        EXPECT_TRUE(d->rbSim->isChecked()) << "that generates commission";
        digitar(d->edHistorico, u"uso do vale"_s);
        // The dialog's own focus child: Enter moves it whether or not the
        // dialog is the active window, which a loaded machine can take from
        // it for a moment, and the application's focus widget then names a
        // control of another window.
        EXPECT_EQ(d->focusWidget(), d->edValor) << "Enter moves on";
        // The keys follow the amount's own conversion, so 7.25 is typed with a point and saved as
        // seven and a quarter.
        QTest::keyClicks(d->edValor, u"7.25"_s);
        d->rbDebito->setChecked(true);
        d->rbNao->setChecked(true);
        // Two answers are given one after the other, each queued right before its click. Between
        // them the count shows that the first click stored nothing.
        caixas.answer(u"Não"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "\"Não\" leaves the dialog open";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_debcrecli"_s), 3);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btIncluir, Qt::LeftButton);
    // The question was put twice, once for each press, and no other message came between.
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Lançamento?"_s, u"Confirma Lançamento?"_s}));
    const int nr = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'USO DO VALE'"_s);
    ASSERT_GT(nr, 0);
    // cdemp is the company that records and empcli the one the account belongs to; here they
    // differ, which makes a swap visible.
    EXPECT_EQ(texto(u"SELECT cdemp || '|' || empcli || '|' || cdcli || '|' || status || '|' || geracom || '|' || codusu "
                    "FROM t_debcrecli WHERE nrlan = ?"_s,
                    {nr}),
              u"1|2|10|D|N|CAIXA1"_s)
        << "recorded by the company logged in, in company 2's account";
    EXPECT_EQ(texto(u"SELECT valor FROM t_debcrecli WHERE nrlan = ?"_s, {nr}).toDouble(), 7.25);
    EXPECT_FALSE(texto(u"SELECT dataalteracao FROM t_debcrecli WHERE nrlan = ?"_s, {nr}).isEmpty());
    ASSERT_EQ(dialogos.impressoes.size(), 1) << "a new debit prints its document too";
    EXPECT_EQ(dialogos.titulos.last(), u"Documento de Crédito: %1"_s.arg(nr));
    // The document's lines are taken from the customer of company 2, including the address,
    // although company 1 is logged in.
    EXPECT_EQ(dialogos.linhas.value(6), u"CLIENTE  : 10 MARIA NORTE"_s) << "the account's own customer";
    EXPECT_EQ(dialogos.linhas.value(7), u"ENDERECO : RUA B - BAIRRO : SUL"_s);
    EXPECT_EQ(dialogos.linhas.value(8), u"CIDADE   : BELEM - PA"_s);
    // 25 - 7.25 = 17.75.
    EXPECT_EQ(f.lbSaldo->text(), u"17,75"_s) << "loaded again";
    EXPECT_EQ(f.lbDebito->text(), u"7,25"_s);
    EXPECT_EQ(f.lbSemComissao->text(), u"17,75"_s);

    // An empty code: no customer named, nothing loaded.
    QApplication::setActiveWindow(&f); // back from the dialog
    f.edCliente->setFocus();
    // The box is emptied and left by Enter; the name turns into the placeholder text and the grid
    // and the balance are emptied.
    f.edCliente->clear();
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_EQ(f.lbNome->text(), u"<Nenhum Cliente selecionado!>"_s);
    EXPECT_EQ(f.grdMovimento->rowCount(), 0);
    EXPECT_EQ(f.lbSaldo->text(), u"0,00"_s);
}

// "Extrato" previews the customer's statement as "Relatorio.pdf" of the
// home in the desktop's viewer: the movements with the running balance,
// the blocked credits apart.
TEST_P(AtendimentoScreenTest, BalanceStatementGoesToTheReportFileOfTheHome)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 1, 'MARIA')"_s);
    // The third row is a blocked credit and comes last, so its effect on the running balance can
    // be read from the final line.
    db().command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
                 "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', 100, 'C', 'ANA', 'S'), "
                 "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', 30, 'D', 'BIA', 'S'), "
                 "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', 50, 'B', 'ANA', 'N')"_s);
    Tf_CCCli f(contexto);
    abrir(f);
    // The first press is made with no customer and gives the message; no file may have been opened
    // by it.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btExtrato, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar o Cliente!"_s});
    digitar(f.edCliente, u"7"_s);
    QTest::mouseClick(f.btExtrato, Qt::LeftButton);
    const QString arquivo = QDir(home.path()).filePath(u"Relatorio.pdf"_s);
    // The viewer is not started: the path that would have been opened is recorded and compared.
    ASSERT_EQ(caixas.opened(), QStringList{arquivo});
    // The text is extracted by an external program, and blank lines and repeated spaces are
    // removed, so the layout may shift without breaking the comparison.
    const QString texto = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    QStringList linhas;
    for (const QString &l : texto.split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    // The balance runs 100, 70, 120. Credits are 100 + 50 = 150, less 30 give 120, and without the
    // blocked 50 there remain 70.
    EXPECT_EQ(linhas, (QStringList{u"CONTA CORRENTE DE CLIENTES PÁGINA 1"_s, u"CLIENTE MARIA"_s,
                                   u"EMISSÃO 04/05/2026 14:00:00"_s, u"DATA USUARIO HISTORICO CREDITO DEBITO SALDO"_s,
                                   u"01/05/2026 ANA DEVOLUCAO 100,00 0,00 100,00"_s,
                                   u"02/05/2026 BIA COMPRA 0,00 30,00 70,00"_s,
                                   u"03/05/2026 ANA RESERVA 50,00 0,00 120,00"_s, u"CREDITOS 150,00"_s,
                                   u"DEBITOS 30,00"_s, u"DIFERENÇA 120,00"_s, u"CREDITOS BLOQUEADOS 50,00"_s,
                                   u"SALDO LIBERADO 70,00"_s, u"Sistema Vendrix"_s}))
        << "the running balance counts the blocked credit; the released balance leaves it out";
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "not the preview window";
}

// Customer 7's account: a credit "DEVOLUCAO", a debit "COMPRA" and a
// blocked credit "RESERVA" of the amounts given (SQL numbers); the credit
// and the blocked one generate commission, the debit as `comissaoDoDebito`
// says.
void contaDeMaria(Session &s, const QString &credito, const QString &debito, const QString &comissaoDoDebito,
                  const QString &bloqueado)
{
    // One customer with three movements in the order credit, debit, blocked. In the grid they take
    // rows 0, 1 and 2, which the callers use by index.
    s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 1, 'MARIA')"_s);
    // The amounts arrive as text and are cast to a number in SQL, so four decimals are stored
    // exactly and do not pass through a floating value.
    s.command(u"INSERT INTO t_debcrecli (cdemp, cdcli, empcli, datapg, histo, valor, status, codusu, geracom) VALUES "
              "(1, 7, 1, '2026-05-01 10:00:00', 'DEVOLUCAO', CAST(? AS NUMERIC), 'C', 'ANA', 'S'), "
              "(1, 7, 1, '2026-05-02 10:00:00', 'COMPRA', CAST(? AS NUMERIC), 'D', 'ANA', ?), "
              "(1, 7, 1, '2026-05-03 10:00:00', 'RESERVA', CAST(? AS NUMERIC), 'B', 'ANA', 'S')"_s,
              {credito, debito, comissaoDoDebito, bloqueado});
}

// A movement's amount as stored, in ten-thousandths.
qint64 valorGravado(Session &s, int nrlan)
{
    // The raw integer avoids any rounding in the comparison: 10.3333 reads as 103333.
    return Currency::fromVariant(s.scalar(u"SELECT valor FROM t_debcrecli WHERE nrlan = ?"_s, {nrlan})).raw();
}

// An amount keeps the decimals it was stored with when only the movement's
// situation changes: the dialog shows them all (two at least), and saves
// what it shows.
TEST_P(AtendimentoScreenTest, BalanceDialogKeepsEveryDecimalOfTheAmountItChanges)
{
    // The blocked amount has four decimals, the others two at most, so the two ways of showing an
    // amount can be compared.
    contaDeMaria(db(), u"100"_s, u"12.5"_s, u"S"_s, u"10.3333"_s);
    const int reserva = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'RESERVA'"_s);
    const auto valor = [&](int nrlan) { return valorGravado(db(), nrlan); };
    // Only the right to release is given. Turning a blocked credit into a free one needs no other
    // here.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Desbloquear).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    digitar(f.edCliente, u"7"_s);
    ASSERT_EQ(f.grdMovimento->rowCount(), 3);
    // Totals are rounded to cents even when the amounts behind them are not.
    EXPECT_EQ(f.lbBloqueado->text(), u"10,33"_s);

    // Two decimals as ever for an amount that has no more.
    f.grdMovimento->selectRow(1);
    QString mostrado;
    // Opens the debit only to read its amount and closes it without saving.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        mostrado = d->edValor->text();
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(mostrado, u"12,50"_s);

    // The blocked credit released: its amount stays 10,3333.
    EXPECT_EQ(creditarPeloDialogo(f, 2), u"10,3333"_s);
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {reserva}), u"C"_s);
    EXPECT_EQ(valor(reserva), 103333) << "the amount as it was stored, not rounded to cents";
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    // The printed document shows cents, while the stored amount keeps its four decimals.
    EXPECT_TRUE(dialogos.linhas.value(11).contains(u"VALOR : 10,33"_s)) << dialogos.linhas.value(11).toStdString();
    // 100 + 10.3333 = 110.3333, shown as 110,33; less the debit of 12.5 the balance is 97.8333,
    // shown as 97,83.
    EXPECT_EQ(f.lbCredito->text(), u"110,33"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"97,83"_s);
}

// Amounts of thousands: the totals group them, the dialog shows the stored
// amount grouped and saves it back whole, and a new amount typed over it is
// what is stored.
TEST_P(AtendimentoScreenTest, BalanceDialogKeepsAnAmountOfThousandsWhole)
{
    // Amounts above a thousand, one with four decimals; the debit generates no commission and so
    // stands alone on its side.
    contaDeMaria(db(), u"5000"_s, u"2000.1"_s, u"N"_s, u"1234.5678"_s);
    const int reserva = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'RESERVA'"_s);
    const int compra = contar(u"SELECT nrlan FROM t_debcrecli WHERE histo = 'COMPRA'"_s);
    const auto valor = [&](int nrlan) { return valorGravado(db(), nrlan); };
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {QStringView(DireitosDaConta::Desbloquear).toString()});
    Tf_CCCli f(contexto);
    abrir(f);
    digitar(f.edCliente, u"7"_s);
    ASSERT_EQ(f.grdMovimento->rowCount(), 3);
    // Balance 5000 - 2000.1 = 2999.9. With commission 5000 - 1234.5678 = 3765.4322, shown rounded;
    // without it the debit alone, negative.
    EXPECT_EQ((QStringList{f.lbCredito->text(), f.lbDebito->text(), f.lbBloqueado->text(), f.lbSaldo->text(),
                           f.lbComComissao->text(), f.lbSemComissao->text()}),
              (QStringList{u"5.000,00"_s, u"2.000,10"_s, u"1.234,57"_s, u"2.999,90"_s, u"3.765,43"_s, u"-2.000,10"_s}));
    EXPECT_EQ(f.grdMovimento->item(2, 3)->text(), u"1.234,57"_s);

    EXPECT_EQ(creditarPeloDialogo(f, 2), u"1.234,5678"_s);
    EXPECT_EQ(texto(u"SELECT status FROM t_debcrecli WHERE nrlan = ?"_s, {reserva}), u"C"_s);
    // The text in the dialog had a grouping point and four decimals; reading it back must give
    // 1234.5678 again, 12345678 in ten-thousandths.
    EXPECT_EQ(valor(reserva), 12345678) << "released with the amount it had";
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    EXPECT_EQ(dialogos.linhas.value(11), QString(QChar(18)) + QChar(14) + u"                      VALOR : 1.234,57"_s + QChar(27));
    // 2999.9 + 1234.5678 = 4234.4678, rounded to cents.
    EXPECT_EQ(f.lbSaldo->text(), u"4.234,47"_s);

    // A new amount typed over the shown one, with a point for its comma.
    QString mostrado;
    f.grdMovimento->selectRow(1);
    ASSERT_EQ(f.grdMovimento->item(1, 2)->text(), u"COMPRA"_s);
    // The old amount is read before it is selected and overwritten; without the selection the
    // digits would be added to it.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_CCCMnt *>(w);
        ASSERT_TRUE(d);
        mostrado = d->edValor->text();
        d->edValor->setFocus();
        d->edValor->selectAll();
        QTest::keyClicks(d->edValor, u"1500.75"_s);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btAlterar, Qt::LeftButton);
    EXPECT_EQ(mostrado, u"2.000,10"_s);
    // 1500.75 in ten-thousandths, which shows that the typed point was taken as the decimal mark
    // and not as a thousands separator.
    EXPECT_EQ(valor(compra), 15007500);
    EXPECT_EQ(dialogos.impressoes.size(), 1) << "still a debit: no document";
    // 5000 + 1234.5678 - 1500.75 = 4733.8178.
    EXPECT_EQ(f.lbSaldo->text(), u"4.733,82"_s);
}

// Follows a new piece of equipment from typing to saving. The first save is turned back because no
// accessory is listed; one is then registered from within the form, a second choice of the same is
// refused, and the final save writes the equipment with one link.
TEST_P(AtendimentoScreenTest, EquipmentTypedSavedAndItsAccessoriesKept)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE')"_s);
    Tf_equipamento f(contexto);
    abrir(f);
    digitar(f.dbDescricao, u"split 9000"_s);
    // Choosing the brand fills the list of models, so it has to come first.
    f.cbMarca->setCurrentIndex(0);
    ASSERT_EQ(f.cbModelo->count(), 1) << "the brand's models";
    f.cbModelo->setCurrentIndex(0);
    caixas.answer(u"OK"_s);
    // Everything but the accessory is given, so the refusal names exactly that.
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Selecionar Acessório(s)"_s);
    // The accessory's own register opens from the form; saving there also lists the accessory in
    // the equipment.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_acessorioEquipamento *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Cadastro de Acessório para Equipamento"_s);
        digitar(d->dbDescricao, u"controle"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(f.btNovoAcessorio, Qt::LeftButton);
    ASSERT_EQ(f.sgAcessEquip->rowCount(), 1);
    EXPECT_EQ(f.sgAcessEquip->item(0, 1)->text(), u"CONTROLE"_s);
    // "+" chooses in the service orders' lookup over the accessories.
    modais.expect(EscolherNoModulo(u"contr"_s, u"CONTROLE"_s));
    caixas.answer(u"OK"_s);
    // The lookup chooses the accessory that is already in the list. It must not appear twice, as
    // each row becomes one link.
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Este acessório já está na lista."_s);
    EXPECT_EQ(f.sgAcessEquip->rowCount(), 1);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    // The description is stored in capitals, and the model is stored by its code.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000' AND cdmodelo = 10"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip"_s), 1);
    EXPECT_TRUE(f.dbDescricao->text().isEmpty()) << "a new record after the save";
}

// "&Excluir" asks first; an equipment a service order or a customer's
// equipment names is refused with its message and stays loaded; one named
// nowhere goes with its accessory links alone, and a new record follows.
TEST_P(AtendimentoScreenTest, EquipmentDeletedAfterItsQuestionUnlessAnotherRegisterNamesIt)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE')"_s);
    db().command(u"INSERT INTO t_acessorio (autocod, descacess) VALUES (5, 'CONTROLE'), (6, 'SUPORTE')"_s);
    // Four records: named by a service order, named by a customer's equipment, free, and a fourth
    // that shares an accessory with the free one.
    db().command(u"INSERT INTO t_equip (autocod, cdmarca, cdmodelo, descequip) VALUES "
                 "(21, 1, 10, 'NA ORDEM'), (22, 1, 10, 'DO CLIENTE'), (23, 1, 10, 'LIVRE'), (24, 1, 10, 'OUTRO')"_s);
    db().command(u"INSERT INTO t_acessEquip (cdacess, cdequip) VALUES (5, 23), (6, 23), (5, 24)"_s);
    db().command(u"INSERT INTO t_os (autocod, cdequip) VALUES (1, 21)"_s);
    db().command(u"INSERT INTO t_equipCli (cdequip) VALUES (22)"_s);
    Tf_equipamento f(contexto);
    abrir(f);
    // This local object hides the fixture's member of the same name for the rest of the test, so
    // the answers and requests below belong to it.
    DialogosDeTeste dialogos(contexto);
    // Loads a record through the lookup button; the answer is set first because the lookup returns
    // within the click.
    const auto carregar = [&](int autocod) {
        dialogos.resposta = QString::number(autocod);
        QTest::mouseClick(f.btF2, Qt::LeftButton);
    };
    caixas.clear();
    // The form has just been opened and holds no record, so there is not even a question.
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{}) << "a new record has nothing to delete";

    // The two references are checked one by one, as each comes from a different table. The first
    // answer confirms, the second closes the refusal.
    for (const auto &[autocod, nome] : {std::pair{21, "NA ORDEM"}, std::pair{22, "DO CLIENTE"}}) {
        SCOPED_TRACE(nome);
        carregar(autocod);
        ASSERT_EQ(f.dbDescricao->text(), QString::fromLatin1(nome));
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f.btExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Exclusão?"_s,
                                               u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s}));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE autocod = ?"_s, {autocod}), 1);
        EXPECT_EQ(f.dbDescricao->text(), QString::fromLatin1(nome)) << "the refused record stays on screen";
    }

    // F2 in the description runs the same lookup as its button.
    dialogos.pedidos.clear();
    // The list of requests was emptied before, so the one made by F2 can be examined alone.
    dialogos.resposta = u"23"_s;
    f.dbDescricao->setFocus();
    QTest::keyClick(f.dbDescricao, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_equip"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, QStringList{u"descEquip"_s});
    EXPECT_EQ(dialogos.pedidos[0].titulos, QStringList{u"Descrição"_s});
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"autocod"_s);
    ASSERT_EQ(f.dbDescricao->text(), u"LIVRE"_s);
    // Record 23 has two accessories, and both links have to disappear with it later.
    ASSERT_EQ(f.sgAcessEquip->rowCount(), 2);
    EXPECT_EQ(f.sgAcessEquip->item(1, 1)->text(), u"SUPORTE"_s);
    caixas.clear();
    // Declined first and confirmed afterwards on the same loaded record, which must therefore
    // survive the first answer on screen as well.
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE autocod = 23"_s), 1) << "No keeps it";
    EXPECT_EQ(f.dbDescricao->text(), u"LIVRE"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE autocod = 23"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip WHERE cdequip = 23"_s), 0) << "its links go with it";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessEquip WHERE cdequip = 24"_s), 1) << "another's link stays";
    // Four records less one.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip"_s), 3);
    EXPECT_TRUE(f.dbDescricao->text().isEmpty()) << "a new record after the delete";
    EXPECT_EQ(f.sgAcessEquip->rowCount(), 0);
}

// Defines when the form has something to save. Opening it, or starting anew after a save, leaves
// it untouched and the button silent; typing, choosing a brand or listing an accessory makes the
// record count as edited, and the missing fields are then reported.
TEST_P(AtendimentoScreenTest, EquipmentSaveOfAnUntouchedNewRecordDoesNothing)
{
    db().command(u"INSERT INTO t_marca (autocod, descmarca) VALUES (1, 'SAMSUNG'), (2, 'LG')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdmarca, descmodelo) VALUES (10, 1, 'WINDFREE'), (20, 2, 'DUAL')"_s);
    db().command(u"INSERT INTO t_acessorio (autocod, descacess) VALUES (5, 'CONTROLE')"_s);
    Tf_equipamento f(contexto);
    abrir(f);
    caixas.clear();
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{}) << "a form just opened saves nothing, silently";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip"_s), 0);

    // Each thing the user does makes the record one to save (and check).
    struct Caso
    {
        const char *regra;
        std::function<void()> fazer;
        QString mensagem;
    };
    for (const Caso &c : {
             Caso{"a description typed", [&] { digitar(f.dbDescricao, u"split"_s); }, u"Campo Marca Obrigatório"_s},
             Caso{"a brand chosen", [&] {
                      // The brand is chosen by a key and not by setting the index, as it is the
                      // user's own action that marks the record.
                      f.cbMarca->setFocus();
                      QTest::keyClick(f.cbMarca, Qt::Key_Down);
                  }, u"Campo Descrição Obrigatório"_s},
             Caso{"an accessory listed", [&] {
                      modais.expect(EscolherNoModulo(u"contr"_s, u"CONTROLE"_s));
                      QTest::mouseClick(f.btMais, Qt::LeftButton);
                  }, u"Campo Descrição Obrigatório"_s},
         }) {
        SCOPED_TRACE(c.regra);
        // A new record before each case removes the traces of the one before.
        QTest::mouseClick(f.btNovo, Qt::LeftButton);
        // Performed before the messages are cleared, so whatever the action itself might say does
        // not count as an answer to the save.
        c.fazer();
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
    }

    QTest::mouseClick(f.btNovo, Qt::LeftButton);
    digitar(f.dbDescricao, u"split 9000"_s);
    // Chosen by the code stored with the entry, which does not depend on the order of the brands.
    f.cbMarca->setCurrentIndex(f.cbMarca->findData(1));
    f.cbModelo->setCurrentIndex(0);
    modais.expect(EscolherNoModulo(u"contr"_s, u"CONTROLE"_s));
    QTest::mouseClick(f.btMais, Qt::LeftButton);
    caixas.clear();
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{});
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000' AND cdmodelo = 10"_s), 1);
    // Pressed directly after a successful save: the form has gone back to an untouched record, so
    // the count stays at one.
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{}) << "the new record after a save is untouched too";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip"_s), 1);

    // A record loaded is in edit mode: saved again as it is.
    DialogosDeTeste dialogos(contexto);
    // The code of the record just saved answers the lookup; an empty answer would mean that
    // nothing was chosen.
    dialogos.resposta = contar(u"SELECT MAX(autocod) FROM t_equip"_s) > 0
                            ? QString::number(contar(u"SELECT MAX(autocod) FROM t_equip"_s))
                            : QString();
    QTest::mouseClick(f.btF2, Qt::LeftButton);
    ASSERT_EQ(f.dbDescricao->text(), u"SPLIT 9000"_s);
    // The description is changed behind the form. When the save restores the former text, it has
    // really written, although nothing was typed.
    db().command(u"UPDATE t_equip SET descequip = 'OUTRA'"_s);
    QTest::mouseClick(f.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_equip WHERE descequip = 'SPLIT 9000'"_s), 1) << "a loaded record is saved";
}

// Sends a campaign from the screen to a local server. The preview is produced and read first, then
// the sending runs on a worker while the test keeps the event loop turning until the closing
// message has been answered.
TEST_P(AtendimentoScreenTest, MailMarketingPreviewsAndSendsOnAWorker)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    const QString imagem = home.path() + u"/fundo.jpg"_s;
    {
        // The inner scope closes the file, so the picture is complete before the screen refers to
        // it.
        QFile f(imagem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 picture \xFF\xD9");
    }
    db().command(u"INSERT INTO t_templates (detemp, imagemtemp, identificador, largura, altura) VALUES ('maio', ?, 'fundo01', 600, 400)"_s,
                 {imagem});
    // One customer accepts the mail, one has no preference stored and one declined. A missing
    // preference counts as acceptance, hence two recipients.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, recebernewssn) VALUES "
                 "(1, 1, 'ANA <A>', 'ana@x.example', 'S'), (2, 1, 'BIA', 'bia@x.example', NULL), "
                 "(3, 1, 'SEM NEWS', 'n@x.example', 'N')"_s);
    // The three variables direct the screen to the test's server. They must be set before the
    // screen is built and are removed when the test ends.
    VariavelDeAmbiente porta("VENDRIX_MAILMKT_PORTA", smtp.porta().toUtf8());
    VariavelDeAmbiente ca("VENDRIX_MAILMKT_CA", smtp.ca().toUtf8());
    VariavelDeAmbiente ritmo("VENDRIX_MAILMKT_RITMO", "600");
    contexto.sessao.smtp = u"127.0.0.1"_s;

    TF_MailMarketing f(contexto);
    abrir(f);
    ASSERT_EQ(f.cmbTemplate->count(), 1);
    // The template is chosen by hand, which fills the identifier used for the picture in the
    // message.
    f.cmbTemplate->setCurrentIndex(0);
    EXPECT_EQ(f.Identificador, u"fundo01"_s);
    QTest::keyClicks(f.EdtAssunto, u"Ofertas"_s);
    f.memoTextoComp->setPlainText(u"Olá [Nome]\nAté breve"_s);
    QTest::mouseClick(f.chkClientes, Qt::LeftButton);
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 2"_s) << "the opted-out customer is left out";

    // The rendered page shows the name as written, with its angle brackets. The file examined
    // below must hold them escaped, or the browser would take part of the name for a tag.
    modais.expect([&](QWidget *w) {
        auto *p = qobject_cast<TF_EmailPreview *>(w);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->wbPainel->toPlainText().contains(u"Olá ANA <A>"_s)) << p->wbPainel->toPlainText().toStdString();
        p->close();
    });
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QFile preview(TF_MailMarketing::ArquivoDoPreview());
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(preview.readAll()).contains(u"Olá ANA &lt;A&gt;"_s));

    // The account is given in advance as the reply to the authentication dialog, which the send
    // button opens.
    dialogos.contaDeEnvio = qMakePair(u"loja@vendrix.example"_s, u"segredo-smtp"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dialogos.tagsDeAutenticacao, QList<int>{3});
    EXPECT_EQ(f.EnderecoSmtp, u"127.0.0.1"_s) << "the company's server first";
    // The wait processes events, which the worker needs for reporting back. It ends once the
    // sending has stopped and the queued answer has been used; the limit is 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Enviando() && caixas.pendingAnswers() == 0; }, 30000));
    EXPECT_EQ(caixas.last().text, u"Email enviado com sucesso."_s);
    const auto msgs = smtp.mensagens();
    ASSERT_EQ(msgs.size(), 2);
    // The server recorded the login; position 1 holds the password that came from the dialog.
    EXPECT_EQ(msgs[0]["auth"].toArray().at(1).toString(), u"segredo-smtp"_s);
    EXPECT_EQ(msgs[0]["parsed"].toObject()["from_name"].toString(), u"LOJA & FILHOS LTDA"_s);
}

// The names of the mail's recipient list, in the grid's order.
QStringList NomesDaLista(const TF_MailMarketing &f)
{
    // Column 0 holds the name. Shared by the tests that tick the recipient groups.
    QStringList l;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
        l << f.DBGrid1->item(r, 0)->text();
    return l;
}

// The recipient groups as the boxes are clicked ("Aniversariantes" leaves
// today's birthday customers alone, and unticked takes the customers
// away), "-" takes a recipient off this run only, the links dialog keeps
// what "Confirmar" set and nothing of "Fechar", and the preview page read
// whole: the template, the font size, the pressed toggles, the links, the
// name and "..." for a recipient without a contact person.
TEST_P(AtendimentoScreenTest, MailMarketingGroupsLinksTogglesAndThePreviewPageWhole)
{
    const QString imagem = home.path() + u"/fundo.jpg"_s;
    // Two templates, so the chosen one has to be found by name; the first refers to a picture that
    // does not exist and must not be needed.
    db().command(u"INSERT INTO t_templates (detemp, imagemtemp, identificador, largura, altura) VALUES "
                 "('junho', '/nao/usado.jpg', 'outro', 10, 20), ('maio', ?, 'fundo01', 600, 400)"_s,
                 {imagem});
    // The two birthdays share the day of the month and differ in the month, so a comparison by day
    // alone would let both through. The second customer has no contact person.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, respcli, nasctocli, recebernewssn) VALUES "
                 "(1, 1, 'ANA', 'ana@x.example', 'PEDRO', '1990-05-04 00:00:00', 'S'), "
                 "(2, 1, 'BIA', 'bia@x.example', NULL, '1985-06-04 00:00:00', 'S')"_s);
    db().command(u"INSERT INTO t_for (cdfor, defor, emailfor) VALUES (1, 'FORNECEDOR UM', 'f1@x.example')"_s);
    db().command(u"INSERT INTO t_contato (decont, emailcont) VALUES ('CONTATO', 'c@x.example')"_s);
    TF_MailMarketing f(contexto);
    abrir(f);
    const auto nomes = [&] { return NomesDaLista(f); };
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 0"_s);
    EXPECT_EQ(f.cmbFonte->currentText(), u"3"_s);
    EXPECT_TRUE(f.chkConfAbertura->isChecked());
    EXPECT_TRUE(f.chkConfAcionamento->isChecked());
    // Two groups are ticked first to show that the birthday box removes them again.
    QTest::mouseClick(f.chkFornecedores, Qt::LeftButton);
    QTest::mouseClick(f.chkContatos, Qt::LeftButton);
    // The list is sorted by name over both groups, not in the order of the clicks.
    EXPECT_EQ(nomes(), (QStringList{u"CONTATO"_s, u"FORNECEDOR UM"_s}));
    QTest::mouseClick(f.chkAniversariantes, Qt::LeftButton);
    EXPECT_TRUE(f.chkClientes->isChecked());
    EXPECT_FALSE(f.chkFornecedores->isChecked());
    EXPECT_FALSE(f.chkContatos->isChecked());
    EXPECT_FALSE(f.chkAgenda->isChecked());
    EXPECT_EQ(nomes(), QStringList{u"ANA"_s}) << "today's birthday customer alone";
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 1"_s);
    QTest::mouseClick(f.chkAniversariantes, Qt::LeftButton);
    EXPECT_FALSE(f.chkClientes->isChecked());
    EXPECT_TRUE(nomes().isEmpty());
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 0"_s);
    QTest::mouseClick(f.chkClientes, Qt::LeftButton);
    // With the customers ticked directly, both are listed again and the birthday no longer counts.
    ASSERT_EQ(nomes(), (QStringList{u"ANA"_s, u"BIA"_s}));
    f.DBGrid1->selectRow(0);
    // The button removes the selected row from the list; the count and the label follow.
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(nomes(), QStringList{u"BIA"_s});
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 1"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 2) << "the database is not changed";

    EXPECT_EQ(f.SpeedButton1->toolTip(), u"Links da Mensagem"_s);
    // Types an address and leaves by the closing button, to see that it is discarded.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_Links *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Links"_s);
        Redigitar(d->edLink1, u"https://errado.example/"_s);
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(f.Link1.isEmpty()) << "\"Fechar\" changes nothing";
    // The second opening starts empty, which shows that nothing was kept in the dialog either. The
    // second link stays without an address on purpose.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_Links *>(w);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->edLink1->text().isEmpty());
        Redigitar(d->edLink1, u"https://loja.example/ofertas"_s);
        Redigitar(d->edLink3, u"https://loja.example/contato"_s);
        QTest::mouseClick(d->btConfirmar, Qt::LeftButton);
    });
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(f.Link1, u"https://loja.example/ofertas"_s);
    EXPECT_TRUE(f.Link2.isEmpty());
    EXPECT_EQ(f.Link3, u"https://loja.example/contato"_s);

    // Chosen by name, as the order of the templates is not what is tested here.
    f.cmbTemplate->setCurrentIndex(f.cmbTemplate->findText(u"MAIO"_s));
    EXPECT_EQ(f.CaminhoTemp, imagem);
    EXPECT_EQ(f.Identificador, u"fundo01"_s);
    f.cmbFonte->setCurrentText(u"5"_s);
    // Two of the three toggles are pressed, so the page has to contain b and u but not i.
    QTest::mouseClick(f.SPNegrito, Qt::LeftButton);
    QTest::mouseClick(f.SPSublinhado, Qt::LeftButton);
    EXPECT_FALSE(f.SPItalico->isChecked());
    // The text uses name, contact and all three links. The one without an address must remain in
    // the page as its marker.
    f.memoTextoComp->setPlainText(u"Oi [Nome], aos cuidados de [Contato]\nVeja [L1], [L2] e [L3]"_s);
    modais.expect([&](QWidget *w) {
        auto *p = qobject_cast<TF_EmailPreview *>(w);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), u"Visualização do E-mail"_s);
        p->close();
    });
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QFile preview(TF_MailMarketing::ArquivoDoPreview());
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    const QStringList pagina = QString::fromUtf8(preview.readAll()).split(u"\r\n"_s);
    // The page is compared line by line. The tags opened for bold and underline are closed in
    // reverse order, and the company's ampersand is written as an entity.
    EXPECT_EQ(pagina, (QStringList{
                          u"<html><title>LOJA &amp; FILHOS LTDA</title>"_s,
                          u"<head></head>"_s,
                          u"<body background=\""_s + imagem + u"\"><br><br><br>"_s,
                          u"<Table background=\""_s + imagem + u"\">"_s,
                          u"<tr>"_s,
                          u"<td valign=\"top\" width=600 height=400>"_s,
                          u"<font face=\"ARIAL\" size=5 >"_s,
                          u"<b>"_s,
                          u"<u>"_s,
                          u"Oi BIA, aos cuidados de ..."_s,
                          u"<br>"_s,
                          u"Veja <a href=\"https://loja.example/ofertas\">https://loja.example/ofertas</a>, [L2] e "
                          "<a href=\"https://loja.example/contato\">https://loja.example/contato</a>"_s,
                          u"<br>"_s,
                          u"</u>"_s,
                          u"</b>"_s,
                          u"</font><br><br>"_s,
                          u"</td></tr></table>"_s,
                          u"</body></html>"_s,
                      }));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Aniversariantes" narrows the customers, it does not stand for them: with
// "Clientes" unticked afterwards no customer is left to be mailed, and a
// group ticked then is listed alone.
TEST_P(AtendimentoScreenTest, MailMarketingBirthdaysWithTheCustomersUnticked)
{
    // The two customers were born on neighbouring days of the same month.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, nasctocli, recebernewssn) VALUES "
                 "(1, 1, 'ANA', 'ana@x.example', '1990-05-04 00:00:00', 'S'), "
                 "(2, 1, 'BIA', 'bia@x.example', '1985-05-05 00:00:00', 'S')"_s);
    db().command(u"INSERT INTO t_for (cdfor, defor, emailfor) VALUES (1, 'FORNECEDOR UM', 'f1@x.example')"_s);
    TF_MailMarketing f(contexto);
    abrir(f);
    const auto nomes = [&] { return NomesDaLista(f); };
    QTest::mouseClick(f.chkAniversariantes, Qt::LeftButton);
    ASSERT_TRUE(f.chkClientes->isChecked());
    EXPECT_EQ(nomes(), QStringList{u"ANA"_s}) << "born on the 4th of May, not on the 5th";
    // The customers are unticked after the birthday box put them in. The birthday box stays
    // ticked, yet it adds nobody by itself.
    QTest::mouseClick(f.chkClientes, Qt::LeftButton);
    EXPECT_TRUE(f.chkAniversariantes->isChecked());
    EXPECT_TRUE(nomes().isEmpty()) << nomes().join(u',').toStdString();
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 0"_s);
    QTest::mouseClick(f.chkFornecedores, Qt::LeftButton);
    EXPECT_EQ(nomes(), QStringList{u"FORNECEDOR UM"_s});
    EXPECT_EQ(f.lbTotal->text(), u"Total de Clientes: 1"_s);
    // Ticking the customers again brings back the birthday customer alone, now together with the
    // supplier and sorted by name.
    QTest::mouseClick(f.chkClientes, Qt::LeftButton);
    EXPECT_EQ(nomes(), (QStringList{u"ANA"_s, u"FORNECEDOR UM"_s})) << "the birthday box still narrows the customers";
}

// Adds a private entry through the dialog, finds it by its number and prints the book on the
// dot-matrix path. The number is stored with a hyphen and searched without one, so the comparison
// has to ignore it.
TEST_P(AtendimentoScreenTest, PhoneBookByKeysAndItsDotMatrixPages)
{
    Tf_agenda f(contexto);
    abrir(f);
    // Waits for the entry dialog that the Insert key opens and fills it in.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Dados do Contato"_s);
        EXPECT_EQ(d->btSalvar->text(), u"Salvar"_s);
        EXPECT_EQ(d->btCancela->text(), u"Cancela"_s);
        digitar(d->edNome, u"oficina do ze"_s);
        digitar(d->edFone, u"3233-1000"_s);
        d->chkPrivado->setChecked(true);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"OFICINA DO ZE"_s);
    // A private entry is stored with N in pubsn and belongs to the user who typed it.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda WHERE pubsn = 'N' AND usuario = 'CAIXA1'"_s), 1);
    // The search asks through a standard input dialog; the text is set and accepted in code.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->labelText(), u"Nome ou Telefone"_s);
        d->setTextValue(u"32331000"_s);
        d->accept();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    EXPECT_TRUE(f.ClickedOK);
    EXPECT_EQ(f.DBGrid1->rowCount(), 1) << "found by the phone without its hyphen";
    // This box sends the printout to the raw printer dialog and not to a page.
    f.chkMatricial->setChecked(true);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(dialogos.titulos.value(0), u"Selecione a Impressora"_s);
    EXPECT_EQ(dialogos.linhas.value(0), QString(QChar(15)) + u"LISTA DE TELEFONES"_s);
    EXPECT_TRUE(dialogos.linhas.value(5).startsWith(u"OFICINA DO ZE"_s));
}

// "Imprimir" without the dot-matrix box: the page list goes to the printer
// itself, not to the preview, with what the user sees and nothing more.
TEST_P(AtendimentoScreenTest, PhoneBookPageListGoesStraightToThePrinter)
{
    // One public entry, one private to the logged user and one private to somebody else. The last
    // must be missing from grid and print.
    db().command(u"INSERT INTO t_agenda (cdemp, nome, fone, fone2, fone3, email, pubsn, usuario) VALUES "
                 "(1, 'BORRACHARIA', '3233-1001', '3233-1002', '99100-1003', 'borracharia@x.example', 'S', 'LU'), "
                 "(1, 'DENTISTA DO CAIXA', '3233-2001', '', '98200-2003', 'dente@x.example', 'N', 'CAIXA1'), "
                 "(1, 'MEDICO DA LU', '3233-3001', '', '', 'med@x.example', 'N', 'LU')"_s);
    Tf_agenda f(contexto);
    // The hook takes the finished document in place of a real printer, so the test can look at
    // what would have been printed.
    QList<report::Document> impressos;
    f.ImprimirNaImpressora = [&](const report::Document &d) { impressos << d; };
    abrir(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2) << "the public entry and the user's own private one";
    ASSERT_FALSE(f.chkMatricial->isChecked());
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "not the preview window";
    EXPECT_TRUE(dialogos.linhas.isEmpty()) << "nor the dot-matrix dialog";
    const QString arquivo = QDir(home.path()).filePath(u"agenda.pdf"_s);
    // The document is written to a file and turned into text, which shows it as the page would.
    report::writePdf(impressos.first(), arquivo);
    QStringList linhas;
    for (const QString &l : programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}).split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    // Empty telephones leave no gap, because repeated blanks are reduced to one; the second entry
    // therefore shows two numbers.
    EXPECT_EQ(linhas, (QStringList{u"LISTA DE TELEFONES"_s, u"NOME FONE 1 FONE 2 FONE 3 EMAIL"_s,
                                   u"BORRACHARIA 3233-1001 3233-1002 99100-1003 borracharia@x.example"_s,
                                   u"DENTISTA DO CAIXA 3233-2001 98200-2003 dente@x.example"_s}));
}

// The grid's menu does what its keys do: edit, find and delete the entry.
TEST_P(AtendimentoScreenTest, PhoneBookMenuEditsFindsAndDeletes)
{
    db().command(u"INSERT INTO t_agenda (cdemp, nome, fone, pubsn, usuario) VALUES "
                 "(1, 'CHAVEIRO', '3233-5001', 'S', 'LU'), (1, 'VIDRACARIA', '3233-6001', 'S', 'LU')"_s);
    Tf_agenda f(contexto);
    abrir(f);
    ASSERT_TRUE(f.PopupMenu1);
    // The labels are compared with their shortcuts, and the order is fixed, as the entries are
    // then triggered by position.
    QStringList textos;
    for (QAction *a : f.PopupMenu1->actions())
        textos << a->text();
    ASSERT_EQ(textos, (QStringList{u"Novo\tIns"_s, u"Editar\tEnter"_s, u"Excluir\tDel"_s, u"Localizar\tF2"_s}));
    // Positions: 0 new, 1 edit, 2 delete, 3 find.
    const auto acao = [&](int i) { f.PopupMenu1->actions().at(i)->trigger(); };
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(5, 5));
    // The event goes to the viewport, which is the part of a table that receives mouse events. The
    // menu is hidden again before the entries are triggered directly.
    QApplication::sendEvent(f.DBGrid1->viewport(), &clique);
    EXPECT_TRUE(f.PopupMenu1->isVisible()) << "a right click on the grid opens it";
    f.PopupMenu1->hide();

    f.DBGrid1->selectRow(1);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->edNome->text(), u"VIDRACARIA"_s);
        // Only the second telephone is changed, on the second row; the first entry is checked to
        // be without one.
        d->edFone2->setText(u"3233-6002"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    acao(1);
    EXPECT_EQ(db().scalar(u"SELECT fone2 FROM t_agenda WHERE nome = 'VIDRACARIA'"_s).toString(), u"3233-6002"_s);
    EXPECT_TRUE(db().scalar(u"SELECT fone2 FROM t_agenda WHERE nome = 'CHAVEIRO'"_s).toString().isEmpty());

    // Part of a name is enough for the search, and the grid then shows the single match.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"CHAV"_s);
        d->accept();
    });
    acao(3);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"CHAVEIRO"_s);

    caixas.answer(u"Sim"_s);
    acao(2);
    EXPECT_EQ(caixas.last().text, u"Excluir este Contato?"_s);
    // The grid still shows the search's result, which is now empty, while the table holds the
    // other entry.
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda"_s), 1) << "only the chosen entry went";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A caller that searched first (Tag 1) sees its result when the phone book
// shows; the next showing reads the whole book again.
TEST_P(AtendimentoScreenTest, PhoneBookSearchedBeforeItShowsKeepsTheResult)
{
    // Two entries anyone may see and one private to another user.
    db().command(u"INSERT INTO t_agenda (cdemp, nome, fone, pubsn, usuario) VALUES "
                 "(1, 'ELETRICISTA', '3233-8001', 'S', 'LU'), (1, 'FUNILARIA', '3233-8002', 'S', 'LU'), "
                 "(1, 'GRAFICA', '3233-8003', 'N', 'LU')"_s);
    Tf_agenda f(contexto);
    // The flag tells the book not to read everything when it is shown, and it has to be set before
    // the search and the opening.
    f.Tag = 1;
    f.Pesquisar(u"32338002"_s);
    abrir(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"FUNILARIA"_s);
    // The flag is used up by the first showing, so the second one reads the book in full.
    EXPECT_EQ(f.Tag, 0);
    f.hide();
    abrir(f);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2) << "read again; another user's private entry left out";

    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Pesquisar"_s);
        d->setTextValue(u"ELE"_s);
        // The text is typed and the dialog then rejected; the text must be ignored and ClickedOK
        // must be false.
        d->reject();
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F2);
    EXPECT_FALSE(f.ClickedOK);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2) << "a cancelled search changes nothing";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The grid's and the entry dialog's keys: a letter finds the first name
// with it, Enter edits the entry and Enter goes from field to field, Esc and
// "Cancela" write nothing, a save changes only the edited entry even when
// another one shares its phone, Del asks first and "Não" keeps the entry,
// Esc closes the phone book.
TEST_P(AtendimentoScreenTest, PhoneBookKeysOfTheGridAndOfTheEntryDialog)
{
    // The first two entries share a telephone on purpose: an update that found its row by the
    // number would change both.
    db().command(u"INSERT INTO t_agenda (cdemp, nome, fone, fone2, email, pubsn, usuario) VALUES "
                 "(1, 'ACOUGUE BOI', '3233-7001', '', 'boi@x.example', 'S', 'LU'), "
                 "(1, 'BAZAR DA PRACA', '3233-7001', '3233-7101', 'bazar@x.example', 'S', 'LU'), "
                 "(1, 'CASA DE RACAO', '3233-7002', '', '', 'S', 'LU')"_s);
    Tf_agenda f(contexto);
    abrir(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    f.DBGrid1->setFocus();
    // The same search is tried without and with Shift, since both must find names stored in
    // capitals.
    QTest::keyClick(f.DBGrid1, Qt::Key_C);
    EXPECT_EQ(f.DBGrid1->currentRow(), 2) << "a small letter finds CASA DE RACAO";
    QTest::keyClick(f.DBGrid1, Qt::Key_B, Qt::ShiftModifier);
    ASSERT_EQ(f.DBGrid1->currentRow(), 1) << "a capital finds BAZAR DA PRACA";

    // Checks the loaded values, then walks by Enter through nine boxes: name, three telephones,
    // e-mail and four notes.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->edNome->text(), u"BAZAR DA PRACA"_s);
        EXPECT_EQ(d->edFone2->text(), u"3233-7101"_s);
        const QList<QLineEdit *> ordem{d->edNome, d->edFone, d->edFone2, d->edFone3, d->edEmail,
                                       d->edObs[0], d->edObs[1], d->edObs[2], d->edObs[3]};
        // The dialog's own focus child: the dialog may not be the active
        // window yet on a loaded machine, and Enter moves its focus all the same.
        d->edNome->setFocus();
        for (int i = 0; i + 1 < ordem.size(); ++i) {
            ASSERT_EQ(d->focusWidget(), ordem[i]) << i;
            QTest::keyClick(ordem[i], Qt::Key_Return);
            EXPECT_EQ(d->focusWidget(), ordem[i + 1]) << "Enter moves on from field " << i;
        }
        // A changed number is typed and left by Esc. Table and grid are both compared afterwards,
        // as the grid might show what was not stored.
        Redigitar(d->edFone, u"9999-0000"_s);
        QTest::keyClick(d->edFone, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Esc closes the dialog";
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda WHERE fone = '9999-0000'"_s), 0) << "Esc wrote nothing";
    EXPECT_EQ(f.DBGrid1->item(1, 1)->text(), u"3233-7001"_s);

    // The second way out without saving, now by the button, with the name changed.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        Redigitar(d->edNome, u"outro nome"_s);
        QTest::mouseClick(d->btCancela, Qt::LeftButton);
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda WHERE nome = 'OUTRO NOME'"_s), 0) << "\"Cancela\" wrote nothing";
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"BAZAR DA PRACA"_s);

    // The third opening saves: the number and an address with capitals, which is stored in small
    // letters.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        Redigitar(d->edFone, u"3233-7999"_s);
        Redigitar(d->edEmail, u"Vendas@Bazar.example"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(db().scalar(u"SELECT fone FROM t_agenda WHERE nome = 'BAZAR DA PRACA'"_s).toString(), u"3233-7999"_s);
    EXPECT_EQ(db().scalar(u"SELECT email FROM t_agenda WHERE nome = 'BAZAR DA PRACA'"_s).toString(),
              u"vendas@bazar.example"_s);
    EXPECT_EQ(db().scalar(u"SELECT fone FROM t_agenda WHERE nome = 'ACOUGUE BOI'"_s).toString(), u"3233-7001"_s)
        << "the entry that shared the phone keeps it";
    // The entry passes to the user who saved it; it was created by another.
    EXPECT_EQ(db().scalar(u"SELECT usuario FROM t_agenda WHERE nome = 'BAZAR DA PRACA'"_s).toString(), u"CAIXA1"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 1)->text(), u"3233-7999"_s) << "the list shows the row as typed";

    // The row edited above is still the current one, so Delete refers to it both times.
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(caixas.last().text, u"Excluir este Contato?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda"_s), 3) << "\"Não\" keeps it";
    EXPECT_EQ(f.DBGrid1->rowCount(), 3);
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda WHERE nome = 'BAZAR DA PRACA'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda"_s), 2);

    QTest::keyClick(f.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible()) << "Esc closes the phone book";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A new entry typed by keys: the name, the three phones and the notes in
// capitals, the address in small letters, the private box kept as 'N', the
// company and the user who saved it; the list shows the row as typed.
TEST_P(AtendimentoScreenTest, PhoneBookNewEntryTypedInItsCases)
{
    // Set before the screen is built; the new entry has to carry company 2.
    contexto.empresa.SetCDEMP(2);
    Tf_agenda f(contexto);
    abrir(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 0);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Dados do Contato"_s);
        // The texts are typed key by key, because the conversion of case is what is being tested
        // and it works on typed input.
        QTest::keyClicks(d->edNome, u"Oficina do Tiao"_s);
        QTest::keyClicks(d->edFone, u"3233-r12"_s);
        QTest::keyClicks(d->edFone2, u"ramal 4"_s);
        QTest::keyClicks(d->edFone3, u"9x9100-1"_s);
        QTest::keyClicks(d->edEmail, u"Tiao@Oficina.example"_s);
        QTest::keyClicks(d->edObs[0], u"fecha sabado"_s);
        // The first and the last of the four notes are filled, leaving those between empty, so the
        // columns cannot be shifted unnoticed.
        QTest::keyClicks(d->edObs[3], u"so a tarde"_s);
        // Compared while the dialog is open: the change of case happens during typing and not at
        // the save.
        EXPECT_EQ(d->edFone->text(), u"3233-R12"_s);
        EXPECT_EQ(d->edFone2->text(), u"RAMAL 4"_s);
        EXPECT_EQ(d->edFone3->text(), u"9X9100-1"_s);
        EXPECT_EQ(d->edEmail->text(), u"tiao@oficina.example"_s);
        QTest::mouseClick(d->chkPrivado, Qt::LeftButton);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    // obs3 is not selected; obs2 stands for the notes left empty.
    QSqlQuery q = db().exec(u"SELECT cdemp, nome, fone, fone2, fone3, email, obs1, obs2, obs4, pubsn, usuario FROM t_agenda"_s);
    ASSERT_TRUE(q.next());
    QStringList linha;
    for (int c = 0; c < 11; ++c)
        linha << q.value(c).toString().trimmed();
    EXPECT_FALSE(q.next()) << "one entry";
    // Releases the finished query before other statements run on the same connection.
    q.finish();
    EXPECT_EQ(linha, (QStringList{u"2"_s, u"OFICINA DO TIAO"_s, u"3233-R12"_s, u"RAMAL 4"_s, u"9X9100-1"_s,
                                  u"tiao@oficina.example"_s, u"FECHA SABADO"_s, QString(), u"SO A TARDE"_s, u"N"_s,
                                  u"CAIXA1"_s}));
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    // The grid shows name, three telephones and e-mail; the notes and the private mark are not
    // part of it.
    QStringList grade;
    for (int c = 0; c < 5; ++c)
        grade << f.DBGrid1->item(0, c)->text();
    EXPECT_EQ(grade, (QStringList{u"OFICINA DO TIAO"_s, u"3233-R12"_s, u"RAMAL 4"_s, u"9X9100-1"_s, u"tiao@oficina.example"_s}));
}

// An entry added in this showing is the one an edit then changes and a
// deletion takes away: no second row, and the other user's row untouched.
TEST_P(AtendimentoScreenTest, PhoneBookEntryAddedThenEditedAndDeletedInOneShowing)
{
    // The existing entry begins with Z, yet the new one is expected at row 1, after it.
    db().command(u"INSERT INTO t_agenda (cdemp, nome, fone, pubsn, usuario) VALUES (1, 'ZELADORIA', '3233-9001', 'S', 'LU')"_s);
    Tf_agenda f(contexto);
    abrir(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        QTest::keyClicks(d->edNome, u"Borracharia"_s);
        QTest::keyClicks(d->edFone, u"3233-4001"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Insert);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    // The new row is the current one, so Enter and Delete below work on it without a selection.
    ASSERT_EQ(f.DBGrid1->currentRow(), 1);
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"BORRACHARIA"_s);

    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_IncAgenda *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->edNome->text(), u"BORRACHARIA"_s);
        // The change must find the row the table has just created, for which the form needs the
        // key given at the insert.
        Redigitar(d->edFone, u"3233-4002"_s);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda"_s), 2) << "the edit changed the new entry, it added none";
    EXPECT_EQ(db().scalar(u"SELECT fone FROM t_agenda WHERE nome = 'BORRACHARIA'"_s).toString(), u"3233-4002"_s);
    EXPECT_EQ(db().scalar(u"SELECT fone FROM t_agenda WHERE nome = 'ZELADORIA'"_s).toString(), u"3233-9001"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 1)->text(), u"3233-4002"_s);

    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(caixas.last().text, u"Excluir este Contato?"_s);
    // Each entry is counted by its name, so deleting the wrong one would fail both lines.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda WHERE nome = 'BORRACHARIA'"_s), 0) << "the new entry went";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_agenda WHERE nome = 'ZELADORIA'"_s), 1);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"ZELADORIA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Reschedules a contact in one save. A known number typed into the telephone brings back name and
// e-mail, the free hour is proposed from the day, and saving writes the new contact and marks the
// old one as rescheduled, after which the form closes.
TEST_P(AtendimentoScreenTest, PhoneAttendanceFindsTheNameAndReschedulesInOneSave)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM')"_s);
    db().command(u"INSERT INTO t_contato (cdcont, decont, dddcont, fonecont, emailcont, st) VALUES "
                 "(3, 'JOANA', '92', '32321010', 'joana@x.example', 'A')"_s);
    // The contact was inserted with an explicit code. The table's counter is moved beyond it, so
    // that the following insert does not meet the same key.
    AlinharIdentidade(db(), u"t_contato"_s, u"cdcont"_s);
    lojaEmManaus();
    contexto.sessao.operador = u"CAIXA UM"_s;
    TF_Contato f(contexto);
    // Tag 1 marks the opening as a rescheduling, and the second value names the contact to be
    // marked. Both are read later by the form.
    f.Tag = 1;
    f.remarcar = 3;
    abrir(f);
    EXPECT_EQ(f.DBEdit3->text(), u"92"_s);
    // Typed with a hyphen and found although it is stored without one.
    digitar(f.DBEdit1, u"3232-1010"_s);
    EXPECT_EQ(f.DBEdit2->text(), u"JOANA"_s) << "from the earlier contact";
    EXPECT_EQ(f.DBEdit4->text(), u"joana@x.example"_s);
    f.cbcidade->setEditText(u"MANAUS-AM"_s);
    // Changing the day lists its free hours; with nobody booked the first is chosen.
    f.DateTimePicker1->setDate(QDate(2026, 5, 5));
    EXPECT_EQ(f.ComboBox2->currentText(), u"08:00"_s) << "nobody booked that day";
    f.BitBtn1Click();
    EXPECT_FALSE(f.isVisible()) << "a rescheduling closes";
    // The earlier contact changes to R by the same save that created the new one, which the next
    // line counts.
    EXPECT_EQ(texto(u"SELECT st FROM t_contato WHERE cdcont = 3"_s), u"R"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE st = 'A' AND cidade = 'MANAUS' AND uf = 'AM' AND hragend = '08:00'"_s), 1);
}

// The phone attendance's refusals, each with its message and nothing
// written; a contact taken by a user with no operator name is saved all the
// same (the return call is then nobody's yet).
TEST_P(AtendimentoScreenTest, PhoneAttendanceRefusalsAndAContactWithoutOperator)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM')"_s);
    lojaEmManaus();
    // The operator's name is emptied before the form is built, where it would be proposed.
    contexto.sessao.operador.clear();
    {
        // The scope ends this form before the second one is opened with another operator.
        TF_Contato f(contexto);
        abrir(f);
        ASSERT_TRUE(f.cboper->currentText().isEmpty()) << "no technician and no operator name";
        caixas.answer(u"OK"_s);
        // The first attempt has no name at all; the tests that follow remove one cause after the
        // other.
        f.BitBtn1Click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Por favor informe o contato!"_s});
        caixas.clear();
        caixas.answer(u"OK"_s);
        // The e-mail is checked when its box is left, not at the save, so the message comes while
        // typing.
        digitar(f.DBEdit4, u"joana@"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Email inválido"_s});
        // The remaining values are set directly, which avoids the checks made on leaving a box and
        // leaves the city as the only cause of refusal.
        f.DBEdit4->setText(u"joana@x.example"_s);
        f.DBEdit2->setText(u"JOANA"_s);
        f.cbcidade->setEditText(u"RECIFE-PE"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn1Click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Cidade não cadastrada!"_s});
        // None of the refusals wrote a contact.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato"_s), 0);
        f.cbcidade->setEditText(u"MANAUS-AM"_s);
        caixas.clear();
        f.BitBtn1Click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE decont = 'JOANA' AND cidade = 'MANAUS'"_s), 1)
            << "saved without an operator";
    }
    contexto.sessao.operador = u"ANA"_s;
    TF_Contato f(contexto);
    abrir(f);
    EXPECT_EQ(f.cboper->currentText(), u"ANA"_s);
    f.DBEdit2->setText(u"PEDRO"_s);
    // The day is today and the hour has passed by the fixed clock, so the save is refused for its
    // time and not for a missing value.
    f.DateTimePicker1->setDate(QDate(2026, 5, 4));
    f.ComboBox2->setEditText(u"08:00"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Você não pode escolher esta Data"_s}) << "08:00 of today is past at 14:00";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE decont = 'PEDRO'"_s), 0);
}

// Enter on a contact of the list opens the attendance filled from it: the
// new contact keeps the listed contact's operator (another than the user's
// own, who may not pick him), city and state, and the listed one is marked
// rescheduled by the same save.
TEST_P(AtendimentoScreenTest, ContactListEnterReschedulesKeepingOperatorCityAndState)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM'), ('BELEM', 'PA')"_s);
    db().command(u"INSERT INTO t_tecnico (nome, ativo) VALUES ('ANA', 'S'), ('MARCOS', 'S')"_s);
    // The contact is overdue and open. Its operator, city and area code differ from the user's and
    // the shop's, so the origin of each value can be seen.
    db().command(u"INSERT INTO t_contato (cdcont, decont, dddcont, fonecont, emailcont, cidade, uf, st, dtretorno, "
                 "codusu, operador, loja, obscont, nrorc, emporc) VALUES (7, 'JOANA', '91', '32321010', "
                 "'joana@x.example', 'BELEM', 'PA', 'A', ?, 'CAIXA1', 'MARCOS', 'LOJA NORTE', 'LIGAR DEPOIS', 0, 0)"_s,
                 {QDateTime(QDate(2026, 4, 20), QTime(10, 0))});
    // Moves the counter beyond the explicit code 7, since the save inserts another contact.
    AlinharIdentidade(db(), u"t_contato"_s, u"cdcont"_s);
    lojaEmManaus();
    // The user's operator name is another than the contact's, who must nevertheless stay.
    contexto.sessao.operador = u"ANA"_s;
    Tf_ListaContatos l(contexto);
    abrir(l);
    ASSERT_EQ(l.DBGrid1->rowCount(), 1) << "open and overdue: listed with today's dates";
    QStringList visto;
    // Collects the flag of the rescheduling, operator, city, name, shop and area code as the
    // attendance shows them.
    remarcarOPrimeiro(l, [&](TF_Contato &c) {
        visto << QString::number(c.Tag) << c.cboper->currentText() << c.cbcidade->currentText() << c.DBEdit2->text()
              << c.DBEdit6->text() << c.DBEdit3->text();
    });
    EXPECT_EQ(caixas.texts(), QStringList{});
    // The area code shown is the shop's 92 and not the stored 91; the other values come from the
    // contact.
    EXPECT_EQ(visto, (QStringList{u"1"_s, u"MARCOS"_s, u"BELEM-PA"_s, u"JOANA"_s, u"LOJA NORTE"_s, u"92"_s}));
    EXPECT_EQ(texto(u"SELECT st FROM t_contato WHERE cdcont = 7"_s), u"R"_s);
    // The listed contact is excluded by its code, which leaves the new one.
    QSqlQuery q = db().exec(u"SELECT operador, cidade, uf, hragend, decont, loja, obscont, st FROM t_contato "
                            "WHERE cdcont <> 7"_s);
    ASSERT_TRUE(q.next()) << "the new contact";
    QStringList novo;
    // CHAR columns may come back padded with blanks, so every value is trimmed.
    for (int i = 0; i < 8; ++i)
        novo << q.value(i).toString().trimmed();
    EXPECT_EQ(novo, (QStringList{u"MARCOS"_s, u"BELEM"_s, u"PA"_s, u"09:30"_s, u"JOANA"_s, u"LOJA NORTE"_s,
                                 u"LIGAR DEPOIS"_s, u"A"_s}));
    EXPECT_FALSE(q.next()) << "one new contact";
}

// A contact read from a file of addresses may carry an e-mail longer than
// the attendance lets one be typed: rescheduling it keeps the address whole.
TEST_P(AtendimentoScreenTest, ContactListRescheduledKeepsALongerEmailWhole)
{
    const QString email = u"joana.maria.da.silva.souza.pereira.lima@correio-da-loja.example.com.br"_s;
    // The two assertions guard the data: a shorter text would fit the boxes, and the test would
    // prove nothing.
    ASSERT_GT(email.size(), 60);
    const QString nome = u"JOANA MARIA DA SILVA SOUZA PEREIRA LIMA DE ALBUQUERQUE"_s;
    ASSERT_GT(nome.size(), 40);
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM'), ('BELEM', 'PA')"_s);
    db().command(u"INSERT INTO t_contato (cdcont, decont, emailcont, cidade, uf, st, dtretorno, codusu) VALUES "
                 "(7, ?, ?, 'BELEM', 'PA', 'A', ?, 'ANA')"_s,
                 {nome, email, QDateTime(QDate(2026, 4, 20), QTime(10, 0))});
    AlinharIdentidade(db(), u"t_contato"_s, u"cdcont"_s);
    lojaEmManaus();
    contexto.sessao.operador.clear();
    // The contact belongs to another user, so this right is needed for it to be listed at all.
    contexto.habilitados << u"Visualizartodasastarefasagendadas1"_s;
    Tf_ListaContatos l(contexto);
    abrir(l);
    ASSERT_EQ(l.DBGrid1->rowCount(), 1);
    QString visto;
    // The text is read from the box, which must hold the loaded address whole even though typing
    // is limited.
    remarcarOPrimeiro(l, [&](TF_Contato &c) { visto = c.DBEdit4->text(); });
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(visto, email);
    EXPECT_EQ(texto(u"SELECT emailcont FROM t_contato WHERE cdcont <> 7"_s), email) << "the new contact's";
    // The name is longer than 40 characters and is kept as well.
    EXPECT_EQ(texto(u"SELECT decont FROM t_contato WHERE cdcont <> 7"_s), nome) << "the name, longer than its box";
    EXPECT_EQ(texto(u"SELECT st FROM t_contato WHERE cdcont = 7"_s), u"R"_s);
}

// The consultants and the reasons offered are those of the period typed when
// each list drops down, without a query in between: the consultants from the
// users and the operators of the contacts due in the period (or still open),
// all the users' when a date is empty; the reasons of the contacts due in it.
// Without the right to see everyone's, only the user's own contacts count.
TEST_P(AtendimentoScreenTest, ContactListOffersTheConsultantsAndReasonsOfThePeriodTyped)
{
    // Shared by the three inserts below; the operator is a parameter of its own because it may be
    // absent.
    const char *sql = "INSERT INTO t_contato (cdcont, decont, st, dtretorno, codusu, operador, motivo) VALUES "
                      "(?, ?, ?, ?, ?, ?, ?)";
    const auto contato = [&](int cd, const QString &st, QDate dia, const QString &usu, const QVariant &op,
                             const QString &motivo) {
        db().command(QString::fromLatin1(sql), {cd, u"CONTATO %1"_s.arg(cd), st, QDateTime(dia, QTime(10, 0)), usu, op, motivo});
    };
    // One contact due today, one in the past and already rescheduled, and one still open whose day
    // lies in the future and which has no operator.
    contato(1, u"R"_s, QDate(2026, 5, 4), u"CAIXA1"_s, u"ANA"_s, u"GARANTIA"_s);
    contato(2, u"R"_s, QDate(2026, 4, 10), u"BRUNO"_s, u"CARLA"_s, u"SEM SINAL"_s);
    // A typed null, so the driver knows it binds an absent text.
    contato(3, u"A"_s, QDate(2026, 6, 20), u"DIANA"_s, QVariant(QMetaType(QMetaType::QString)), u"TROCA"_s);
    AlinharIdentidade(db(), u"t_contato"_s, u"cdcont"_s);
    contexto.habilitados << u"Visualizartodasastarefasagendadas1"_s;
    // The dates are typed under a mask. The old date is selected and removed first, and empty
    // digits leave the box blank.
    const auto datar = [](QLineEdit *e, const QString &digitos) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, digitos);
    };
    {
        Tf_ListaContatos l(contexto);
        abrir(l);
        // Today's contact offers both its user and its operator, with a blank entry before them.
        EXPECT_EQ(itensAoAbrir(l.cbven), (QStringList{QString(), u"ANA"_s, u"CAIXA1"_s})) << "today";
        EXPECT_EQ(itensAoAbrir(l.ComboBox1), (QStringList{QString(), u"GARANTIA"_s}));
        datar(l.ini, u"01042026"_s);
        // A name typed in advance, to see whether reading the list again would erase it.
        l.cbven->setEditText(u"BRUNO"_s);
        EXPECT_EQ(itensAoAbrir(l.cbven), (QStringList{QString(), u"ANA"_s, u"BRUNO"_s, u"CAIXA1"_s, u"CARLA"_s}))
            << "from 01/04, not queried yet";
        EXPECT_EQ(l.cbven->currentText(), u"BRUNO"_s) << "the consultant typed stays";
        EXPECT_EQ(itensAoAbrir(l.ComboBox1), (QStringList{QString(), u"GARANTIA"_s, u"SEM SINAL"_s}));
        datar(l.fin, QString());
        // Without an end the names are those of users alone, so the two operators who are no users
        // disappear.
        EXPECT_EQ(itensAoAbrir(l.cbven), (QStringList{QString(), u"BRUNO"_s, u"CAIXA1"_s, u"DIANA"_s})) << "no end: every user";
        EXPECT_EQ(itensAoAbrir(l.ComboBox1), (QStringList{QString(), u"GARANTIA"_s, u"SEM SINAL"_s, u"TROCA"_s}));
    }
    contexto.habilitados.clear();
    // The right is taken away, and the user now counts as CAIXA1 by login and as CARLA by operator
    // name.
    contexto.sessao.operador = u"CARLA"_s;
    Tf_ListaContatos l(contexto);
    abrir(l);
    datar(l.ini, u"01042026"_s);
    EXPECT_EQ(itensAoAbrir(l.cbven), (QStringList{QString(), u"ANA"_s, u"BRUNO"_s, u"CAIXA1"_s, u"CARLA"_s}))
        << "CAIXA1's own contact and the one CARLA calls back";
    // The period is shortened to exclude the contact of April, and with it both of its names.
    datar(l.ini, u"01052026"_s);
    EXPECT_EQ(itensAoAbrir(l.cbven), (QStringList{QString(), u"ANA"_s, u"CAIXA1"_s}));
}

// The contact list's grid on opening: the theme's grid style, and each
// column at its title and one "A", the client width left over shared by
// the sizes of the contacts' fields (the return day, a date, has none and
// keeps its title's width).
TEST_P(AtendimentoScreenTest, ContactListColumnsShareTheWidthByTheirFieldsSizes)
{
    Tf_ListaContatos l(contexto);
    // The size is set before the screen is shown, as the widths are shared out on opening.
    l.resize(1366, 600);
    abrir(l);
    QHeaderView *cabecalho = l.DBGrid1->horizontalHeader();
    EXPECT_FALSE(cabecalho->stretchLastSection());
    EXPECT_EQ(l.DBGrid1->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
        << "the grids' style of the theme";
    // The shipped table's widths: name, area code, phone, store, city,
    // return day, hour, operator, status.
    const QList<int> tamanhos{100, 3, 20, 100, 100, 0, 100, 100, 20};
    ASSERT_EQ(l.DBGrid1->columnCount(), int(tamanhos.size()));
    const QFontMetrics fm = l.DBGrid1->fontMetrics();
    QList<int> titulos;
    // Visible grid lines take one pixel for each column, which is not available for the texts.
    int ocupado = l.DBGrid1->showGrid() ? l.DBGrid1->columnCount() : 0;
    for (int c = 0; c < l.DBGrid1->columnCount(); ++c) {
        // The minimum of a column is its title plus one letter, measured in the grid's own font so
        // the test does not depend on the machine's fonts.
        titulos << fm.horizontalAdvance(l.DBGrid1->horizontalHeaderItem(c)->text() + u"A"_s);
        ocupado += titulos.last();
    }
    EXPECT_FALSE(l.DBGrid1->verticalHeader()->isVisible());
    // What remains of the viewport after titles and lines; it must be positive or there would be
    // nothing to share.
    const int sobra = l.DBGrid1->viewport()->width() - ocupado;
    ASSERT_GT(sobra, 0) << "a 1366-pixel list has room to share";
    QStringList larguras, esperadas;
    for (int c = 0; c < l.DBGrid1->columnCount(); ++c) {
        larguras << l.DBGrid1->horizontalHeaderItem(c)->text() + u" "_s + QString::number(l.DBGrid1->columnWidth(c));
        // 543 is the sum of the nine sizes. A name gets 100/543 of the remaining width, an area
        // code 3/543, and the return day nothing; whole-number division drops the fractions.
        esperadas << l.DBGrid1->horizontalHeaderItem(c)->text() + u" "_s
                         + QString::number(titulos[c] + sobra * tamanhos[c] / 543);
    }
    EXPECT_EQ(larguras, esperadas);
    EXPECT_EQ(l.DBGrid1->columnWidth(5), titulos[5]) << "the return day keeps its title's width";
    EXPECT_GT(l.DBGrid1->columnWidth(0), 10 * l.DBGrid1->columnWidth(1) / 2) << "a name wider than an area code";
}

// The list in a window of its own (as the quotes open it) is minimised
// while its report's preview shows and restored when the preview closes;
// with no preview window it stays as it is.
TEST_P(AtendimentoScreenTest, ContactListInItsOwnWindowGivesWayToItsReport)
{
    Tf_ListaContatos l(contexto);
    abrir(l);
    ASSERT_TRUE(l.isWindow());
    // The report is first shown without a window to give way to, so the list must keep its state.
    QTest::mouseClick(l.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"RELATÓRIO DO TELEMARKETING"_s);
    EXPECT_FALSE(l.isMinimized()) << "no preview window, nothing to give way to";
    // The window deletes itself on closing, and the test keeps no ownership. It is handed over as
    // the preview of the second report.
    auto *previa = new QWidget;
    previa->setAttribute(Qt::WA_DeleteOnClose);
    previa->show();
    dialogos.janelaDoVisualizado = previa;
    QTest::mouseClick(l.BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(l.isMinimized()) << "while the report shows";
    previa->close();
    // Deletion on closing is deferred, so it is carried out here; the list can then react before
    // the state is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(l.isMinimized()) << "back when the report is closed";
    EXPECT_TRUE(l.isVisible());
}

// The contact list with today's dates: open contacts however overdue, the
// user's own only until the right to see everyone's is granted; red past
// two days, blue when rescheduled; the note of the current row, the name of
// a typed phone, F2's new attendance and the report of what is listed.
TEST_P(AtendimentoScreenTest, ContactListColoursRightsNoteAndReport)
{
    // Five contacts: long overdue, exactly two days overdue, rescheduled, due today, and one with
    // which the user has nothing to do. The two telephones are written with and without a hyphen.
    db().command(u"INSERT INTO t_contato (cdcont, decont, codusu, operador, st, dtretorno, dtcontato, fonecont, obscont) "
                 "VALUES (1, 'ATRASADO', 'CAIXA1', 'ANA', 'A', ?, ?, '3232-0001', 'LIGAR CEDO'), "
                 "(2, 'ANTEONTEM', 'CAIXA1', 'ANA', 'A', ?, ?, '32320002', 'SEM PRESSA'), "
                 "(3, 'REMARCADO', 'BETO', 'ANA', 'R', ?, ?, NULL, NULL), "
                 "(4, 'HOJE', 'CAIXA1', 'CAIO', 'A', ?, ?, NULL, NULL), "
                 "(5, 'DO BETO', 'BETO', 'BETO', 'A', ?, ?, NULL, NULL)"_s,
                 {QDateTime(QDate(2026, 4, 20), QTime(0, 0)), QDateTime(QDate(2026, 4, 18), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 2), QTime(0, 0)), QDateTime(QDate(2026, 4, 30), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 4), QTime(0, 0)), QDateTime(QDate(2026, 5, 1), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 4), QTime(0, 0)), QDateTime(QDate(2026, 5, 3), QTime(9, 0)),
                  QDateTime(QDate(2026, 5, 4), QTime(0, 0)), QDateTime(QDate(2026, 5, 3), QTime(9, 0))});
    contexto.sessao.operador = u"ANA"_s;
    Tf_ListaContatos l(contexto);
    abrir(l);
    EXPECT_EQ(l.ini->text(), u"04/05/2026"_s);
    EXPECT_EQ(l.fin->text(), u"04/05/2026"_s);
    // Gives each row as its name and colour, so order, contents and colour are compared at once.
    const auto linhas = [&] {
        QStringList r;
        for (int i = 0; i < l.DBGrid1->rowCount(); ++i) {
            const QColor cor = l.DBGrid1->item(i, 0)->foreground().color();
            const QString nome = cor == QColor(Qt::red) ? u"vermelho"_s : cor == QColor(Qt::blue) ? u"azul"_s : u"normal"_s;
            r << l.DBGrid1->item(i, 0)->text() + u":"_s + nome;
        }
        return r;
    };
    // The first is fourteen days late and red; the second, exactly two days, keeps the normal
    // colour. The third is listed through its operator, the fourth through its user.
    EXPECT_EQ(linhas(), (QStringList{u"ATRASADO:vermelho"_s, u"ANTEONTEM:normal"_s, u"REMARCADO:azul"_s, u"HOJE:normal"_s}))
        << "the user's own, as user or operator; two days overdue is not yet red";
    EXPECT_EQ(l.lbcont->text(), u"4"_s);
    // The note follows the current row, so two rows with different notes are visited.
    l.DBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(l.DBMemo1->toPlainText(), u"LIGAR CEDO"_s);
    l.DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(l.DBMemo1->toPlainText(), u"SEM PRESSA"_s);
    digitar(l.Edit1, u"32320001"_s);
    EXPECT_EQ(l.lb_cli->text(), u"ATRASADO"_s) << "found without its hyphen";
    l.Edit1->clear();

    QTest::mouseClick(l.BitBtn3, Qt::LeftButton);
    // The report is compared with what the grid shows: four calls, one of them rescheduled.
    const QStringList impresso = dialogos.visualizado.pages.value(0).texts();
    for (const QString &t : {u"RELATÓRIO DO TELEMARKETING"_s, u"PERÍODO DE : 04/05/2026 - 04/05/2026"_s,
                             u"Ligações: 4"_s, u"Reagendados: 1"_s, u"LIGAR CEDO"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << " | " << impresso.join(u'|').toStdString();
    // The heads, and a row's contact day, return day, user (not the
    // operator the grid shows) and contact under them.
    for (const QString &t : {u"DATA"_s, u"RETORNO"_s, u"TP"_s, u"OPERADOR"_s, u"CLIENTE"_s, u"CONTATO"_s, u"Obs:"_s,
                             u"18/04/2026"_s, u"20/04/2026"_s, u"BETO"_s, u"REMARCADO"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << " | " << impresso.join(u'|').toStdString();
    EXPECT_FALSE(impresso.contains(u"ANA"_s)) << "the report's operator is the user who took the call";

    // The right takes effect with the next query, without opening the screen again, and brings in
    // the fifth contact.
    contexto.habilitados << u"Visualizartodasastarefasagendadas1"_s;
    QTest::mouseClick(l.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(l.lbcont->text(), u"5"_s) << "granted: everyone's";

    l.DBGrid1->setFocus();
    QTest::keyClick(l.DBGrid1, Qt::Key_F2);
    // The attendance is not modal, so it is looked for among the application's windows instead of
    // being caught by modais.
    TF_Contato *novo = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<TF_Contato *>(w); c && c->isVisible())
            novo = c;
    ASSERT_NE(novo, nullptr) << "F2 opens a new attendance";
    EXPECT_EQ(novo->Tag, 0);
    EXPECT_FALSE(novo->isModal()) << "shown without blocking";
    // Closed by the test, since nothing else would end it.
    novo->close();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A caller that knows the city by its name alone (a quote's customer) gets
// it completed with the state of the one registered city of that name; a
// name registered in two states, or not at all, is refused at the save with
// nothing written.
TEST_P(AtendimentoScreenTest, PhoneAttendanceCompletesACityGivenByItsNameAlone)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM'), ('BELEM', 'PA'), ('SANTA RITA', 'PB'), "
                 "('SANTA RITA', 'MA')"_s);
    lojaEmManaus();
    contexto.sessao.operador.clear();
    // dada is what the caller gives, mostrada what the box shows after opening, and recusa the
    // message at the save, empty when the save succeeds.
    const struct
    {
        const char *regra;
        QString dada, mostrada, recusa;
    } casos[] = {
        {"one city of that name: its state added", u"BELEM"_s, u"BELEM-PA"_s, {}},
        {"a name in two states: left for the user", u"SANTA RITA"_s, u"SANTA RITA"_s, u"Cidade não cadastrada!"_s},
        {"a name not registered: refused", u"CURITIBA"_s, u"CURITIBA"_s, u"Cidade não cadastrada!"_s},
        {"a city with its state: as given", u"SANTA RITA-MA"_s, u"SANTA RITA-MA"_s, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // Removes the contact of the case before, so each count starts from nothing.
        db().command(u"DELETE FROM t_contato"_s);
        caixas.clear();
        TF_Contato f(contexto);
        // Tag, name and city are set before the form opens, as a caller would do, and the city is
        // completed on opening.
        f.Tag = 1;
        f.DBEdit2->setText(u"JOANA"_s);
        f.cbcidade->setCurrentText(c.dada);
        abrir(f);
        EXPECT_EQ(f.cbcidade->currentText(), c.mostrada);
        caixas.answer(u"OK"_s);
        f.BitBtn1Click();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(caixas.texts(), QStringList{});
            const QString uf = c.mostrada.right(2);
            // The text has the form name, hyphen, two letters: the last three characters are cut
            // for the name and the last two taken for the state.
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato WHERE cidade = ? AND uf = ?"_s,
                             {c.mostrada.left(c.mostrada.size() - 3), uf}),
                      1);
        } else {
            EXPECT_EQ(caixas.texts(), QStringList{c.recusa});
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_contato"_s), 0);
            // After a refusal the form stays, so the user can correct the city.
            EXPECT_TRUE(f.isVisible());
        }
    }
}

// The "..." beside the reason opens the reasons' register under its own
// right; a reason added there is offered at once. Withheld, the register
// does not open and the user is told why.
TEST_P(AtendimentoScreenTest, PhoneAttendanceOpensTheReasonsRegisterUnderItsRight)
{
    // Registers the screens first; here the reasons' register is obtained through the registry.
    registers::setupRegistersScreens(contexto.telas);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (4, 'SEM SINAL')"_s);
    contexto.sessao.operador = u"ANA"_s;
    // The user has the right to the contacts and not to the reasons, so the refusal is tied to the
    // second.
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {u"Contatos1"_s});
    TF_Contato f(contexto);
    abrir(f);
    ASSERT_NE(f.SpeedButton11, nullptr);
    // The code is padded to three digits and stands first in the list.
    EXPECT_EQ(f.ComboBox1->findText(u"004 - SEM SINAL"_s), 0);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Usuário sem permissão para abrir \"Motivos de Chamadas ao Suporte"_s))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no register without its right";
    contexto.direitos =
        shell::DireitosDoUsuario(u"GERENTE"_s, false, {u"Contatos1"_s, u"CadastrodosMotivosdeChamada1"_s});
    QString aberta;
    // While the register is open, a reason is added by SQL, as if it had been typed there; closing
    // the window lets the click return.
    modais.expect([&](QWidget *w) {
        aberta = w->windowTitle();
        db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (9, 'GARANTIA')"_s);
        w->close();
    });
    // A reason is chosen before the register opens, to show that reading the list again keeps it.
    f.ComboBox1->setCurrentIndex(0);
    QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(aberta, u"Cadastro dos motivos de chamadas ao Suporte Técnico"_s);
    QStringList motivos;
    for (int i = 0; i < f.ComboBox1->count(); ++i)
        motivos << f.ComboBox1->itemText(i);
    EXPECT_EQ(motivos, (QStringList{u"004 - SEM SINAL"_s, u"009 - GARANTIA"_s}));
    EXPECT_EQ(f.ComboBox1->currentText(), u"004 - SEM SINAL"_s) << "the chosen reason stays chosen";
}

// Kept open between calls, the attendance reads its lists again as they
// drop down: a reason registered meanwhile is offered, the first one
// selected, and an hour booked meanwhile by any operator is no longer free.
TEST_P(AtendimentoScreenTest, PhoneAttendanceListsReadAgainAsTheyDropDown)
{
    // The existing reason has code 4 and the later one code 2, so the new entry must move to the
    // top.
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (4, 'SEM SINAL')"_s);
    contexto.sessao.operador = u"ANA"_s;
    // Seeing everybody's agenda allows the user to choose among the operators.
    contexto.habilitados << u"Visualizartodasastarefasagendadas1"_s;
    TF_Contato f(contexto);
    abrir(f);
    f.DateTimePicker1->setDate(QDate(2026, 5, 5));
    // The hour is free when the day is set; only then is it booked by another operator.
    ASSERT_TRUE(f.ComboBox2->findText(u"10:00"_s) >= 0);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'GARANTIA')"_s);
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, st) VALUES (1, 1, 'BIA', ?, '10:00', 'A')"_s,
                 {QDateTime(QDate(2026, 5, 5), QTime(0, 0))});
    // Opening is what reads the reasons again. No reason was chosen before, so the first becomes
    // the current one.
    f.ComboBox1->showPopup();
    f.ComboBox1->hidePopup();
    QStringList motivos;
    for (int i = 0; i < f.ComboBox1->count(); ++i)
        motivos << f.ComboBox1->itemText(i);
    EXPECT_EQ(motivos, (QStringList{u"002 - GARANTIA"_s, u"004 - SEM SINAL"_s}));
    EXPECT_EQ(f.ComboBox1->currentText(), u"002 - GARANTIA"_s) << "dropped down, the list starts from the first reason";
    f.ComboBox2->showPopup();
    f.ComboBox2->hidePopup();
    // Ten o'clock has gone and the next half hour is still there, so only the booked slot was
    // removed.
    EXPECT_EQ(f.ComboBox2->findText(u"10:00"_s), -1) << "taken by BIA in the meantime";
    EXPECT_GE(f.ComboBox2->findText(u"10:30"_s), 0);
    // A technician activated meanwhile is offered; the chosen operator stays.
    ASSERT_EQ(f.cboper->currentText(), u"ANA"_s);
    // One active and one inactive technician are added while the form is open.
    db().command(u"INSERT INTO t_tecnico (nome, ativo) VALUES ('BIA', 'S'), ('CARLA', 'N')"_s);
    f.cboper->showPopup();
    f.cboper->hidePopup();
    EXPECT_GE(f.cboper->findText(u"BIA"_s), 0);
    EXPECT_EQ(f.cboper->findText(u"CARLA"_s), -1) << "inactive";
    EXPECT_EQ(f.cboper->currentText(), u"ANA"_s);
    // A city registered meanwhile is offered as the city field is entered;
    // the city typed there stays.
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('SANTAREM', 'PA')"_s);
    // Remembers the text of the city box to compare it after the list has been read again.
    const QString cidade = f.cbcidade->currentText();
    ASSERT_EQ(f.cbcidade->findText(u"SANTAREM-PA"_s), -1);
    // The focus is put elsewhere first, because the reading happens on entering the box.
    f.DBEdit2->setFocus();
    f.cbcidade->setFocus();
    ASSERT_TRUE(f.cbcidade->hasFocus());
    EXPECT_GE(f.cbcidade->findText(u"SANTAREM-PA"_s), 0);
    EXPECT_EQ(f.cbcidade->currentText(), cidade);
    // So are the technicians as the operator is entered by the keys, its
    // list never dropped down; the chosen operator stays.
    db().command(u"INSERT INTO t_tecnico (nome, ativo) VALUES ('DANI', 'S')"_s);
    ASSERT_EQ(f.cboper->findText(u"DANI"_s), -1);
    f.DBEdit2->setFocus();
    // Entered with the reason of the Tab key, without opening the list.
    f.cboper->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.cboper->hasFocus());
    EXPECT_GE(f.cboper->findText(u"DANI"_s), 0);
    EXPECT_EQ(f.cboper->currentText(), u"ANA"_s);
}

// Each field of the attendance does its work as it is left by Enter: an
// unregistered city is refused there and keeps the focus, the operator opens
// the return day's calendar, the day drops its free hours down, a past hour
// is refused with the hours dropped again and, with no operator, the hour
// sends the focus to the operator.
TEST_P(AtendimentoScreenTest, PhoneAttendanceChecksEachFieldAsItIsLeft)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM'), ('BELEM', 'PA')"_s);
    db().command(u"INSERT INTO t_tecnico (nome, ativo) VALUES ('ANA', 'S')"_s);
    lojaEmManaus();
    contexto.sessao.operador = u"ANA"_s;
    contexto.habilitados << u"Visualizartodasastarefasagendadas1"_s;
    TF_Contato f(contexto);
    abrir(f);
    // Leaves a field as the user does. Enter is sent to whatever holds the focus, since an
    // editable box may pass it to its inner line, and queued events are processed afterwards.
    const auto sair = [](QWidget *campo) {
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // Set in code, so the check takes place when the field is left and not during typing.
    f.cbcidade->setEditText(u"RECIFE-PE"_s);
    caixas.answer(u"OK"_s);
    sair(f.cbcidade);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cidade não cadastrada!"_s});
    EXPECT_TRUE(f.cbcidade->hasFocus()) << "the focus stays on the city";
    caixas.clear();
    // The same field with a registered city: no message, and the focus moves on.
    f.cbcidade->setEditText(u"BELEM-PA"_s);
    sair(f.cbcidade);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_FALSE(f.cbcidade->hasFocus());

    ASSERT_EQ(f.cboper->currentText(), u"ANA"_s);
    // Checked to be closed beforehand, so that its appearance can be attributed to leaving the
    // operator.
    ASSERT_FALSE(f.DateTimePicker1->calendarWidget()->isVisible());
    sair(f.cboper);
    EXPECT_TRUE(f.DateTimePicker1->calendarWidget()->isVisible()) << "the operator left opens the calendar";
    // The calendar lives in a popup window; hiding that window gives the keyboard back to the
    // form.
    f.DateTimePicker1->calendarWidget()->window()->hide();
    QCoreApplication::processEvents();

    // Today at 14:00: the day left offers the half hours still ahead, dropped.
    f.DateTimePicker1->setDate(QDate(2026, 5, 4));
    // Emptied, so that the hours seen afterwards were read on leaving the day.
    f.ComboBox2->clear();
    sair(f.DateTimePicker1);
    EXPECT_TRUE(f.ComboBox2->view()->isVisible()) << "the day left drops its hours down";
    // At 14:00 the slot of that time is no longer offered, and 14:30 comes first.
    EXPECT_EQ(f.ComboBox2->itemText(0), u"14:30"_s);
    f.ComboBox2->hidePopup();
    QCoreApplication::processEvents();

    caixas.clear();
    caixas.answer(u"OK"_s);
    // An hour already past is typed. The message is followed by the list, so another one can be
    // chosen.
    f.ComboBox2->setEditText(u"09:00"_s);
    sair(f.ComboBox2);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você não pode escolher esta Data"_s});
    EXPECT_TRUE(f.ComboBox2->view()->isVisible()) << "the hours drop down again";
    f.ComboBox2->hidePopup();
    QCoreApplication::processEvents();
    caixas.clear();
    // A later hour passes without a message, and the list stays closed.
    f.ComboBox2->setEditText(u"15:00"_s);
    sair(f.ComboBox2);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_FALSE(f.ComboBox2->view()->isVisible());

    // No operator: leaving the hour sends the focus to the operator.
    f.cboper->addItem(QString());
    // An empty entry is added and chosen to get a form without an operator, as the list does not
    // offer one by itself.
    f.cboper->setCurrentIndex(f.cboper->findText(QString()));
    ASSERT_TRUE(f.cboper->currentText().isEmpty());
    sair(f.ComboBox2);
    EXPECT_TRUE(f.cboper->hasFocus());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();

    // Esc closes the screen from a city not registered, without a word.
    f.cbcidade->setEditText(u"RECIFE-PE"_s);
    f.cbcidade->setFocus();
    // The unregistered city would be refused on leaving the field, but closing by Esc must not run
    // that check.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The "..." beside the procedure's code opens the procedures' register under
// its right; the description changed there is the one shown for the code.
// It builds the real register itself: first with a screen registry that
// lacks it, then with the registers' screens set up, it opens all the same,
// never doing nothing.
TEST_P(AtendimentoScreenTest, AttendanceProceduresOpenTheProceduresRegisterUnderItsRight)
{
    // The codes and the descriptions have opposite orders, so sorting by description can be
    // recognised.
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (5, 'TROCA DE PECA'), (7, 'AJUSTE DE MOLA')"_s);
    // Run twice on the same context: first with an empty registry, then with the screens
    // registered. Both passes expect the same.
    for (const bool comRegistro : {false, true}) {
        SCOPED_TRACE(comRegistro ? "registry set up" : "registry lacking the register");
        if (comRegistro)
            registers::setupRegistersScreens(contexto.telas);
        // Restores the description that the first pass changed through the register.
        db().command(u"UPDATE t_proc SET descProc = 'TROCA DE PECA' WHERE autocod = 5"_s);
        caixas.clear();
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {});
        TF_ProcAtendCli f(contexto);
        abrir(f);
        // The code shows its description, which is compared again after the register has been
        // used.
        digitar(f.Edit1, u"5"_s);
        ASSERT_EQ(f.lbDescricao->text(), u"TROCA DE PECA"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        ASSERT_EQ(caixas.texts().size(), 1);
        EXPECT_TRUE(caixas.texts().first().startsWith(u"Usuário sem permissão para abrir \"Procedimento"_s))
            << caixas.texts().first().toStdString();
        EXPECT_EQ(modais.unexpectedCount(), 0) << "no register without its right";
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, false, {u"Procedimento1"_s});
        QString aberta;
        QStringList linhas;
        // Inside the register its class, title and rows are taken, the description is changed by
        // SQL and the window is closed.
        modais.expect([&](QWidget *w) {
            auto *registro = qobject_cast<registers::TF_CadMotCham *>(w);
            ASSERT_TRUE(registro) << w->metaObject()->className();
            aberta = w->windowTitle();
            for (int i = 0; i < registro->DBGrid1->rowCount(); ++i)
                linhas << registro->DBGrid1->item(i, 0)->text() + u"|"_s + registro->DBGrid1->item(i, 1)->text();
            db().command(u"UPDATE t_proc SET descProc = 'TROCA DE TELA' WHERE autocod = 5"_s);
            w->close();
        });
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
        EXPECT_EQ(aberta, u"Cadastro de procedimentos do Serviço de Atendimento ao Cliente (SAC)"_s);
        EXPECT_EQ(linhas, (QStringList{u"7|AJUSTE DE MOLA"_s, u"5|TROCA DE PECA"_s}));
        // The code was not typed again; the label is refreshed because the register was closed.
        EXPECT_EQ(f.lbDescricao->text(), u"TROCA DE TELA"_s);
        // The one message is the refusal of the first press, so the second gave none.
        EXPECT_EQ(caixas.texts().size(), 1) << "nothing more said: " << caixas.texts().last().toStdString();
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

// The reasons' and the procedures' registers by their keys: the list by
// description, a code typed or looked up bringing its description, a
// renamed, a new, a repeated and an unchanged description, a code no row
// has, and a deletion refused for a row in use, declined, and done.
TEST_P(AtendimentoScreenTest, ReasonAndProcedureRegistersByCodeAndDescription)
{
    registers::setupRegistersScreens(contexto.telas);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, true, {});
    // The two registers are one class over different tables. Each entry gives the class name in
    // the registry, the window title, the table and its column, the column title, the lookup's
    // title and the message for a repeated description.
    const struct
    {
        const char16_t *classe, *caption, *tabela, *coluna, *titulo, *consulta, *repetida;
    } casos[] = {{u"TF_CadMotCham", u"Cadastro dos motivos de chamadas ao Suporte Técnico", u"t_motcham", u"descricao",
                  u"Motivo da Chamada", u"Motivo da chamada", u"Motivo já cadastrado"},
                 {u"Tf_procedimento", u"Cadastro de procedimentos do Serviço de Atendimento ao Cliente (SAC)", u"t_proc",
                  u"descProc", u"Descrição", u"Procedimento", u"Procedimento já cadastrado"}};
    for (const auto &k : casos) {
        // Converted once, as the names are needed to build the statements for either table.
        const QString tabela = QString::fromUtf16(k.tabela), coluna = QString::fromUtf16(k.coluna);
        SCOPED_TRACE(tabela.toStdString());
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        // Keys given by the table, as the register's own inserts take theirs.
        for (const char16_t *d : {u"ZUMBIDO", u"ATRASO", u"BATERIA"})
            db().command(u"INSERT INTO %1 (%2) VALUES (?)"_s.arg(tabela, coluna), {QString::fromUtf16(d)});
        // The keys are expected to be 1, 2 and 3 in the order of insertion; the rest of the test
        // uses them by number, so it stops here if they are not.
        ASSERT_EQ(texto(u"SELECT autocod FROM %1 WHERE %2 = 'BATERIA'"_s.arg(tabela, coluna)), u"3"_s);
        // A call holds reason 1; no register holds a procedure's code.
        const bool emUso = tabela == u"t_motcham";
        // Reason 1 is thereby in use. The call is removed at the end of the pass.
        db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, motivo, st) VALUES (1, 1, 1, 'A')"_s);
        // Created through the registry by name and owned here, since no parent is given.
        std::unique_ptr<QWidget> tela(contexto.Telas().criar(QString::fromUtf16(k.classe), contexto, nullptr));
        auto *f = qobject_cast<TF_CadMotCham *>(tela.get());
        ASSERT_TRUE(f) << (tela ? tela->metaObject()->className() : "nothing");
        EXPECT_EQ(f->windowTitle(), QString::fromUtf16(k.caption));
        EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        abrir(*f);
        EXPECT_EQ(f->DBGrid1->horizontalHeaderItem(0)->text(), u"Código"_s);
        EXPECT_EQ(f->DBGrid1->horizontalHeaderItem(1)->text(), QString::fromUtf16(k.titulo));
        // The grid as code and description for each row; called after every change to see that the
        // screen follows the table.
        const auto lista = [&] {
            QStringList l;
            for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
                l << f->DBGrid1->item(i, 0)->text() + u"|"_s + f->DBGrid1->item(i, 1)->text();
            return l;
        };
        EXPECT_EQ(lista(), (QStringList{u"2|ATRASO"_s, u"3|BATERIA"_s, u"1|ZUMBIDO"_s})) << "by description";
        EXPECT_TRUE(f->Edit1->text().isEmpty());
        EXPECT_TRUE(f->Edit2->text().isEmpty());
        EXPECT_TRUE(f->Edit1->hasFocus());
        // Only digits are accepted in the code. The letter is refused with a message and does not
        // appear.
        QTest::keyClick(f->Edit1, Qt::Key_X);
        EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
        EXPECT_TRUE(f->Edit1->text().isEmpty()) << "the letter dropped";
        caixas.clear();
        // A known code brings its description and sends the focus there, ready for renaming.
        digitar(f->Edit1, u"3"_s);
        EXPECT_EQ(f->Edit2->text(), u"BATERIA"_s);
        EXPECT_TRUE(f->Edit2->hasFocus());
        digitar(f->Edit2, u"bateria fraca"_s);
        EXPECT_TRUE(f->btnSalvar->hasFocus()) << "Enter on a description goes to the save";
        // The save is made by Enter on the button; the list is read again and both boxes are
        // emptied without a message.
        QTest::keyClick(f->btnSalvar, Qt::Key_Return);
        EXPECT_EQ(texto(u"SELECT %1 FROM %2 WHERE autocod = 3"_s.arg(coluna, tabela)), u"BATERIA FRACA"_s);
        EXPECT_EQ(lista(), (QStringList{u"2|ATRASO"_s, u"3|BATERIA FRACA"_s, u"1|ZUMBIDO"_s}));
        EXPECT_TRUE(f->Edit1->text().isEmpty() && f->Edit2->text().isEmpty());
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
        // Tab out of the description goes where Enter does.
        for (const QString &d : {QString(), u"ALGO"_s}) {
            // Both states are tried: from an empty description Tab goes to the close button, from
            // a filled one to the save.
            f->Edit2->setText(d);
            f->Edit2->setFocus();
            QTest::keyClick(f->Edit2, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_TRUE((d.isEmpty() ? f->btnFechar : f->btnSalvar)->hasFocus()) << d.toStdString();
        }
        f->Edit2->clear();
        // Saved again unchanged, and a new row repeating another's description.
        digitar(f->Edit1, u"3"_s);
        // The row is saved exactly as it was loaded, which is answered with the message for a
        // repeated description.
        f->btnSalvar->click();
        digitar(f->Edit1, QString());
        EXPECT_TRUE(f->Edit2->hasFocus()) << "an empty code goes to the description";
        // Blanks around the text and small letters do not make it a different description.
        digitar(f->Edit2, u" atraso "_s);
        f->btnSalvar->click();
        // Two messages of the same kind: the unchanged row and the repeated new one.
        EXPECT_EQ(caixas.texts(), (QStringList{QString::fromUtf16(k.repetida), QString::fromUtf16(k.repetida)}));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)), 3);
        caixas.clear();
        // A code no row has writes nothing; a new description goes in upper case.
        digitar(f->Edit1, u"99"_s);
        digitar(f->Edit2, u"troca"_s);
        // Code 99 does not exist. One message is given and no row is added under that number.
        f->btnSalvar->click();
        EXPECT_EQ(caixas.texts().size(), 1);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)), 3);
        caixas.clear();
        f->Edit1->clear();
        // Without a code a new row is written, and the grid grows to four.
        digitar(f->Edit2, u"garantia"_s);
        f->btnSalvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1 WHERE %2 = 'GARANTIA'"_s.arg(tabela, coluna)), 1);
        EXPECT_EQ(f->DBGrid1->rowCount(), 4);
        digitar(f->Edit2, QString());
        EXPECT_TRUE(f->btnFechar->hasFocus()) << "Enter on no description goes to the close";
        // Saved with no description, under a code and without one: nothing
        // is written and nothing is said.
        for (const QString &codigo : {u"3"_s, QString()}) {
            f->Edit1->setText(codigo);
            // Blanks count as no description. Neither the row with code 3 nor the number of rows
            // may change.
            f->Edit2->setText(u"   "_s);
            f->btnSalvar->click();
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1"_s.arg(tabela)), 4);
            EXPECT_EQ(texto(u"SELECT %1 FROM %2 WHERE autocod = 3"_s.arg(coluna, tabela)), u"BATERIA FRACA"_s);
        }
        // F2 in the code and in the grid: the lookup's choice and its description.
        dialogos.resposta = u"2"_s;
        // The choice of the lookup fills both boxes. The request is examined for the table, the
        // titles and the field it returns.
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_F2);
        EXPECT_EQ(f->Edit1->text(), u"2"_s);
        EXPECT_EQ(f->Edit2->text(), u"ATRASO"_s);
        ASSERT_FALSE(dialogos.pedidos.isEmpty());
        EXPECT_EQ(dialogos.pedidos.last().tabela, tabela);
        EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Código"_s, QString::fromUtf16(k.consulta)}));
        EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"autocod"_s);
        dialogos.resposta = u"3"_s;
        // From the grid the same lookup starts, and the focus ends in the code.
        f->DBGrid1->setFocus();
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        EXPECT_EQ(f->Edit2->text(), u"BATERIA FRACA"_s);
        EXPECT_TRUE(f->Edit1->hasFocus());
        // A code another terminal added since the list was read.
        db().command(u"INSERT INTO %1 (%2) VALUES ('SEM SINAL')"_s.arg(tabela, coluna));
        const QString outra = texto(u"SELECT autocod FROM %1 WHERE %2 = 'SEM SINAL'"_s.arg(tabela, coluna));
        // The row was added after the grid was filled, so the description must come from the table
        // and not from the grid.
        digitar(f->Edit1, outra);
        EXPECT_EQ(f->Edit2->text(), u"SEM SINAL"_s);
        // Taken away again, so the counts and rows below are those the form knows.
        db().command(u"DELETE FROM %1 WHERE autocod = ?"_s.arg(tabela), {outra.toInt()});
        // The grid's row shows in the fields.
        f->DBGrid1->setCurrentCell(3, 0);
        // Row 3 of the list sorted by description is the one with code 1, which is in use for the
        // reasons and free for the procedures.
        EXPECT_EQ(f->Edit1->text(), u"1"_s);
        EXPECT_EQ(f->Edit2->text(), u"ZUMBIDO"_s);
        caixas.clear();
        // The second answer is only used when the refusal appears, and is cleared afterwards.
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        f->btnExcluir->click();
        // The outcome depends on the table: the reason is held by the call and stays, while the
        // procedure is deleted.
        if (emUso) {
            EXPECT_EQ(caixas.texts(),
                      (QStringList{u"Confirma Exclusão?"_s,
                                   u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s}));
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1 WHERE autocod = 1"_s.arg(tabela)), 1) << "in use, kept";
        } else {
            EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1 WHERE autocod = 1"_s.arg(tabela)), 0);
        }
        caixas.clear();
        // The same row is declined first and then confirmed; its code is typed again, as the boxes
        // may have changed in between.
        digitar(f->Edit1, u"2"_s);
        caixas.answer(u"Não"_s);
        f->btnExcluir->click();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1 WHERE autocod = 2"_s.arg(tabela)), 1) << "declined";
        digitar(f->Edit1, u"2"_s);
        caixas.answer(u"Sim"_s);
        f->btnExcluir->click();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM %1 WHERE autocod = 2"_s.arg(tabela)), 0);
        // What remains: the renamed row, the one added without a code, whose key is read, and code
        // 1 where it was in use.
        QStringList restam{u"3|BATERIA FRACA"_s,
                           texto(u"SELECT autocod FROM %1 WHERE %2 = 'GARANTIA'"_s.arg(tabela, coluna)) + u"|GARANTIA"_s};
        if (emUso)
            restam << u"1|ZUMBIDO"_s;
        EXPECT_EQ(lista(), restam);
        EXPECT_TRUE(f->Edit1->text().isEmpty());
        // Removes the call, so the next pass starts without it.
        db().command(u"DELETE FROM t_ligcli"_s);
    }
}

// The specialities' register by its keys: the description field is the
// grid's current row; "&Novo" appends a row, "&Salvar" writes only what is
// typed or edited (an empty description refused, a repeat allowed), a row
// left while typed is written (a new one left blank goes, unsaid), F2 shows
// the row looked up alone (a lookup left without a choice empties the list
// until "OK"), and a speciality a technician holds is not deleted.
TEST_P(AtendimentoScreenTest, SpecialityRegisterEditsTheCurrentRow)
{
    registers::setupRegistersScreens(contexto.telas);
    contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, true, {});
    // The keys are given by the table in this order, and the assertion below makes sure of 1, 2
    // and 3.
    for (const char16_t *d : {u"REFRIGERACAO", u"ELETRICA", u"HIDRAULICA"})
        db().command(u"INSERT INTO t_especialidade (descEsp) VALUES (?)"_s, {QString::fromUtf16(d)});
    ASSERT_EQ(texto(u"SELECT autocod FROM t_especialidade WHERE descEsp = 'HIDRAULICA'"_s), u"3"_s);
    // A technician holds speciality 1, which protects it from deletion.
    db().command(u"INSERT INTO t_espTecnico (cdTec, cdEsp) VALUES (7, 1)"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    std::unique_ptr<QWidget> tela(contexto.Telas().criar(u"Tf_especialidade"_s, contexto, nullptr));
    auto *f = qobject_cast<Tf_especialidade *>(tela.get());
    ASSERT_TRUE(f) << (tela ? tela->metaObject()->className() : "nothing");
    EXPECT_EQ(f->windowTitle(), u"Cadastro de Especialidades"_s);
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (QPushButton *b : {f->btnNovo, f->btnSalvar, f->btnExcluir, f->btnOK, f->btnFechar})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(f->btnNovo->text(), u"&Novo"_s);
    EXPECT_EQ(f->btnSalvar->text(), u"&Salvar"_s);
    EXPECT_EQ(f->btnExcluir->text(), u"&Excluir"_s);
    EXPECT_EQ(f->btnOK->text(), u"OK"_s);
    EXPECT_EQ(f->btnFechar->text(), u"&Fechar"_s);
    abrir(*f);
    EXPECT_EQ(f->DBGrid1->horizontalHeaderItem(0)->text(), u"Código"_s);
    EXPECT_EQ(f->DBGrid1->horizontalHeaderItem(1)->text(), u"Especialidade"_s);
    // What the grid shows, including rows not saved yet.
    const auto lista = [&] {
        QStringList l;
        for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
            l << f->DBGrid1->item(i, 0)->text() + u"|"_s + f->DBGrid1->item(i, 1)->text();
        return l;
    };
    // What the table holds, in the order of the keys. The difference between this and lista shows
    // an edit in progress.
    const auto estado = [&] {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT autocod, descEsp FROM t_especialidade ORDER BY autocod"_s);
        while (q.next())
            l << q.value(0).toString() + u"|"_s + q.value(1).toString().trimmed();
        return l;
    };
    EXPECT_EQ(lista(), (QStringList{u"1|REFRIGERACAO"_s, u"2|ELETRICA"_s, u"3|HIDRAULICA"_s}));
    EXPECT_EQ(f->DBEdit1->text(), u"REFRIGERACAO"_s) << "the current row";
    EXPECT_TRUE(f->DBEdit1->hasFocus());
    // Nothing typed: nothing to save.
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    // Pressing the save without typing leaves the form outside its editing state.
    EXPECT_FALSE(f->EmEdicao());
    // The grid's row is the field's; typing there edits it.
    f->DBGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(f->DBEdit1->text(), u"ELETRICA"_s);
    // The text appears in the grid as it is typed, before anything is stored, because the field
    // and the row are the same record.
    digitar(f->DBEdit1, u"eletrica predial"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 1)->text(), u"ELETRICA PREDIAL"_s);
    EXPECT_TRUE(f->btnSalvar->hasFocus()) << "Enter on a description goes to the save";
    QTest::keyClick(f->btnSalvar, Qt::Key_Return);
    EXPECT_EQ(estado(), (QStringList{u"1|REFRIGERACAO"_s, u"2|ELETRICA PREDIAL"_s, u"3|HIDRAULICA"_s}));
    // The list is read again after the save, and the position has to be found again.
    EXPECT_EQ(f->DBGrid1->currentRow(), 1) << "the saved row stays the current one";
    EXPECT_FALSE(f->EmEdicao());
    // "&Novo": a row to type; empty, it is refused and stays.
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 4);
    EXPECT_EQ(f->DBGrid1->currentRow(), 3);
    EXPECT_TRUE(f->DBEdit1->text().isEmpty());
    EXPECT_TRUE(f->DBEdit1->hasFocus());
    // Two blanks count as an empty description: Enter moves to the close button, and the save
    // gives its message and returns to the field.
    digitar(f->DBEdit1, u"  "_s);
    EXPECT_TRUE(f->btnFechar->hasFocus()) << "Enter on no description goes to the close";
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Descrição Obrigatório"_s});
    EXPECT_TRUE(f->DBEdit1->hasFocus());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_especialidade"_s), 3);
    caixas.clear();
    // The same new row is then filled in; the refusal did not remove it.
    digitar(f->DBEdit1, u"solda"_s);
    QTest::keyClick(f->btnSalvar, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(lista(), (QStringList{u"1|REFRIGERACAO"_s, u"2|ELETRICA PREDIAL"_s, u"3|HIDRAULICA"_s, u"4|SOLDA"_s}));
    // No repeat check.
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    digitar(f->DBEdit1, u"solda"_s);
    // The second entry of the same text is accepted, unlike in the reasons' register.
    QTest::mouseClick(f->btnSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_especialidade WHERE descEsp = 'SOLDA'"_s), 2);
    // A row left while typed is written, not dropped.
    f->DBGrid1->setCurrentCell(0, 0);
    digitar(f->DBEdit1, u"refrigeracao central"_s);
    // Moving to another row is the save here. The row left has to be written before the field
    // shows the new one.
    f->DBGrid1->setCurrentCell(2, 0);
    EXPECT_EQ(texto(u"SELECT descEsp FROM t_especialidade WHERE autocod = 1"_s), u"REFRIGERACAO CENTRAL"_s);
    EXPECT_EQ(f->DBEdit1->text(), u"HIDRAULICA"_s);
    EXPECT_EQ(f->DBGrid1->currentRow(), 2);
    // A new row left blank goes without a word, to another row or to a lookup.
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 6);
    // Leaving an untouched new row takes it away, so the five stored rows remain and no message
    // about the empty description appears.
    f->DBGrid1->setCurrentCell(1, 0);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(f->DBGrid1->rowCount(), 5);
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    EXPECT_EQ(f->DBEdit1->text(), u"ELETRICA PREDIAL"_s);
    EXPECT_FALSE(f->EmEdicao());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_especialidade"_s), 5);
    // Another blank row is started, this time to be left by the lookup.
    QTest::mouseClick(f->btnNovo, Qt::LeftButton);
    ASSERT_EQ(f->DBGrid1->rowCount(), 6);
    // F2 in the field and in the grid: the row looked up alone; none chosen
    // leaves the list empty until "OK".
    dialogos.resposta = u"3"_s;
    f->DBEdit1->setFocus();
    // The blank row disappears, and the grid then shows the chosen record alone.
    QTest::keyClick(f->DBEdit1, Qt::Key_F2);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_especialidade"_s), 5);
    EXPECT_EQ(lista(), QStringList{u"3|HIDRAULICA"_s});
    EXPECT_EQ(f->DBEdit1->text(), u"HIDRAULICA"_s);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_especialidade"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, QStringList{u"descEsp"_s});
    EXPECT_EQ(dialogos.pedidos.last().titulos, QStringList{u"Descrição"_s});
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"autocod"_s);
    // An empty answer stands for a lookup closed without a choice.
    dialogos.resposta.clear();
    f->DBGrid1->setFocus();
    QTest::keyClick(f->DBGrid1, Qt::Key_F2);
    EXPECT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_TRUE(lista().isEmpty());
    EXPECT_TRUE(f->DBEdit1->text().isEmpty());
    // Reads the full list again: five rows.
    QTest::mouseClick(f->btnOK, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 5);
    // The deletion of the current row: refused while a technician holds it,
    // declined, and done.
    caixas.clear();
    // Row 0 is the speciality held by the technician; the confirmation is followed by the refusal.
    f->DBGrid1->setCurrentCell(0, 0);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Exclusão?"_s,
                                           u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_especialidade WHERE autocod = 1"_s), 1) << "held, kept";
    caixas.clear();
    // Row 3 is the first of the two equal descriptions, code 4. The second, code 5, must survive
    // its deletion.
    f->DBGrid1->setCurrentCell(3, 0);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_especialidade WHERE autocod = 4"_s), 1) << "declined";
    f->DBGrid1->setCurrentCell(3, 0);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(estado(), (QStringList{u"1|REFRIGERACAO CENTRAL"_s, u"2|ELETRICA PREDIAL"_s, u"3|HIDRAULICA"_s, u"5|SOLDA"_s}));
    // After all changes grid and table agree.
    EXPECT_EQ(lista(), estado());
    QTest::mouseClick(f->btnFechar, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
}

// The attendances' ranking of a period: one row per operator, the larger
// total first, its three counts right-aligned; lines outside the period and
// of another status count where they belong. "Gráfico" charts the totals
// under the period's title.
TEST_P(AtendimentoScreenTest, AttendanceRankingOfAPeriodAndItsChart)
{
    // In the period ANA has one cancelled, one without status and two open lines, BIA two resolved
    // and one open. A line of April and one at the first moment after the period lie just outside.
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, operador, data, st) VALUES "
                 "(1, 1, 1, 'BIA', '2026-05-01 00:00:00', 'R'), (1, 1, 1, 'BIA', '2026-05-10 23:59:59', 'A'), "
                 "(1, 1, 1, 'BIA', '2026-05-05 12:00:00', 'R'), (1, 1, 1, 'ANA', '2026-05-02 10:00:00', 'C'), "
                 "(1, 1, 1, 'ANA', '2026-05-03 10:00:00', NULL), (1, 1, 1, 'ANA', '2026-05-04 10:00:00', 'A'), "
                 "(1, 1, 1, 'ANA', '2026-05-04 11:00:00', 'A'), (1, 1, 1, 'ANA', '2026-04-30 23:59:59', 'R'), "
                 "(1, 1, 1, 'CAIO', '2026-05-11 00:00:00', 'R')"_s);
    TF_RankingAtd f(contexto);
    // The bounds are given as the text of the masked boxes. The last day counts up to its end,
    // which the line of 23:59:59 checks.
    f.ini = u"01/05/2026"_s;
    f.fin = u"10/05/2026"_s;
    abrir(f);
    EXPECT_EQ(f.windowTitle(), u"Ranking de Atendimentos"_s);
    QStringList linhas;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r) {
        QStringList l;
        for (int c = 0; c < f.DBGrid1->columnCount(); ++c) {
            l << f.DBGrid1->item(r, c)->text();
            // The first column is a name and is not examined; the three counts have to be aligned
            // to the right.
            if (c > 0) {
                EXPECT_TRUE(f.DBGrid1->item(r, c)->textAlignment() & Qt::AlignRight) << r << "," << c;
            }
        }
        linhas << l.join(u'|');
    }
    // Total, resolved, open. For ANA 4 is not 0 + 2, because two of her lines have another status.
    EXPECT_EQ(linhas, (QStringList{u"ANA|4|0|2"_s, u"BIA|3|2|1"_s}))
        << "ANA's cancelled and unmarked lines only in the total; April and the 11th outside";
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    ASSERT_EQ(dialogos.graficos.size(), 1);
    const auto &g = dialogos.graficos.first();
    // The second title line is built from the bounds of the period.
    EXPECT_EQ(g.titulos, (QStringList{u"Atendimentos por Técnico"_s, u"Período de 01/05/2026 a 10/05/2026"_s}));
    EXPECT_EQ(g.tamanhoDaFonte, 14);
    ASSERT_EQ(g.pontos.size(), 2);
    EXPECT_EQ(g.pontos[0].rotulo, u"ANA"_s);
    EXPECT_EQ(g.pontos[0].valor, 4.0);
    EXPECT_EQ(g.pontos[1].rotulo, u"BIA"_s);
    EXPECT_EQ(g.pontos[1].valor, 3.0);

    TF_RankingAtd todos(contexto);
    // A mask without digits counts as no bound, so the lines outside the period and the third
    // operator appear.
    todos.ini = u"  /  /    "_s;
    todos.fin = u"  /  /    "_s;
    abrir(todos);
    EXPECT_EQ(todos.DBGrid1->rowCount(), 3) << "empty bounds: every line of every operator";
}

// Twelve operators: the window shows ten rows at a time under the header
// that names the four columns, the rest reached by scrolling.
TEST_P(AtendimentoScreenTest, AttendanceRankingShowsTenRowsAtATime)
{
    // Operator number i gets i + 1 lines, so the totals are all different, from 1 to 12, and the
    // order is certain. The day stays between 1 and 9 to keep a single digit.
    QStringList linhas;
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k <= i; ++k)
            linhas << u"(1, 1, 1, 'TECNICO %1', '2026-05-0%2 10:00:00', 'R')"_s.arg(i, 2, 10, QChar(u'0')).arg(1 + k % 9);
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, operador, data, st) VALUES "_s + linhas.join(u", "_s));
    TF_RankingAtd f(contexto);
    f.ini = u"  /  /    "_s;
    f.fin = u"  /  /    "_s;
    abrir(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 12);
    QStringList titulos;
    for (int c = 0; c < f.DBGrid1->columnCount(); ++c)
        titulos << f.DBGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"Técnico"_s, u"Atendimentos"_s, u"Resolvidos"_s, u"Em Aberto"_s}));
    // Number 11 has twelve lines and leads the list.
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"TECNICO 11"_s) << "the total descending";
    int inteiras = 0;
    const QRect area = f.DBGrid1->viewport()->rect();
    // A row counts when it lies entirely inside the viewport; one pixel is taken off at the right
    // and at the bottom for the grid line.
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
        if (area.contains(f.DBGrid1->visualRect(f.DBGrid1->model()->index(r, 0)).adjusted(0, 0, -1, -1)))
            ++inteiras;
    EXPECT_EQ(inteiras, 10) << "rows seen whole at a time";
    EXPECT_TRUE(CabeNaTelaPequena(&f));
}

// The buyers of one item in one month: each sale joined to its own
// company's lines and to its customer of the sale's customer company (a
// code of another company names nobody), the cancelled sale, another item
// and the next month left out, the quantity with its thousands and two
// decimals, right-aligned under its title.
TEST_P(AtendimentoScreenTest, TheBuyersOfAnItemInTheMonthByTheirSalesCompanies)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (7, 1, 'CLIENTE DA MATRIZ'), (8, 2, 'CLIENTE DA FILIAL')"_s);
    // Six sales: two ordinary ones, one made by company 2 for a customer of company 1, a cancelled
    // one, one at the first moment of the next month, and one whose customer code does not exist
    // in its customer company.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, emisven_v, status_v) VALUES "
                 "(10, 1, 7, 1, '2026-05-31 23:30:00', 'E'), (20, 2, 8, 2, '2026-05-10 10:00:00', 'E'), "
                 "(11, 2, 7, 1, '2026-05-12 10:00:00', 'E'), (12, 2, 8, 2, '2026-05-13 10:00:00', 'C'), "
                 "(13, 1, 7, 1, '2026-06-01 00:00:00', 'E'), (14, 2, 7, 2, '2026-05-14 10:00:00', 'E')"_s);
    // The same sale number occurs under two companies, and the line with 500 belongs to the wrong
    // one. Added by the number alone it would spoil the total.
    db().command(u"INSERT INTO t_itsven (nrven_iv, empven, cditem_iv, qtdesol_iv) VALUES "
                 // (10, 2): a line of sale 10 under the other company is none of its own.
                 "(10, 1, 60, 4), (10, 2, 60, 500), (20, 2, 60, 1234.5), (20, 2, 61, 50), (11, 2, 60, 0.25), "
                 "(12, 2, 60, 900), "
                 "(13, 1, 60, 70), (14, 2, 60, 2)"_s);
    TF_CliVendas f(contexto);
    // Item, month, year and heading are handed over before the window opens.
    f.cod = 60;
    f.mes = 5;
    f.ano = 2026;
    f.cabecalho = u"PARAFUSO SEXTAVADO"_s;
    abrir(f);
    EXPECT_EQ(f.windowTitle(), u"Clientes que compraram este produto"_s);
    EXPECT_EQ(f.lbItem->text(), u"PARAFUSO SEXTAVADO"_s);
    EXPECT_EQ(f.DBGrid1->horizontalHeaderItem(0)->text(), u"Cliente"_s);
    EXPECT_EQ(f.DBGrid1->horizontalHeaderItem(1)->text(), u"Quantidade"_s);
    EXPECT_TRUE(f.DBGrid1->horizontalHeaderItem(1)->textAlignment() & Qt::AlignRight);
    QStringList linhas;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r) {
        linhas << f.DBGrid1->item(r, 0)->text() + u'|' + f.DBGrid1->item(r, 1)->text();
        EXPECT_TRUE(f.DBGrid1->item(r, 1)->textAlignment() & Qt::AlignRight) << r;
    }
    // The customer of company 1 bought 4 + 0.25 = 4.25 in two sales. The last row keeps its
    // quantity although no name is found. The rows stand by quantity, the largest first.
    EXPECT_EQ(linhas, (QStringList{u"CLIENTE DA FILIAL|1.234,50"_s, u"CLIENTE DA MATRIZ|4,25"_s, u"|2,00"_s}));
    QTest::mouseClick(f.btOk, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

// Records procedures on an attendance line. It checks that an empty dialog neither asks nor
// writes, that closing with entries asks first, and that every save appends its text to the
// subject and sets the status to R, or back to A when the line is left open.
TEST_P(AtendimentoScreenTest, AttendanceProceduresAddedAndRecorded)
{
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (5, 'TROCA DE PECA')"_s);
    db().command(u"INSERT INTO t_ligcli (autocod, cdemp, cdcli, assunto, st) VALUES (8, 1, 1, 'NAO LIGA', 'A')"_s);
    TF_ProcAtendCli f(contexto);
    // The dialog is told which line it works on by code and company, both as text, before it
    // opens.
    f.codatend = u"8"_s;
    f.empatend = u"1"_s;
    abrir(f);
    QTest::mouseClick(f.BtFechar, Qt::LeftButton);
    EXPECT_TRUE(caixas.shown().isEmpty()) << "an empty list closes without asking";
    // Opened again, because the close before was carried out.
    abrir(f);
    QTest::mouseClick(f.BtSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.shown().isEmpty()) << "a save with no procedure does nothing";
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = 8"_s), u"NAO LIGA"_s);
    digitar(f.Edit1, u"5"_s);
    EXPECT_EQ(f.lbDescricao->text(), u"TROCA DE PECA"_s);
    // Puts the code and its description into the list, which is what makes the record one to save.
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    ASSERT_EQ(f.grdProcedimentos->rowCount(), 1);
    // With procedures listed, closing asks first, under the caption "Fechar".
    caixas.clear();
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.BtFechar, Qt::LeftButton);
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_EQ(caixas.shown().first().text, u"Você tem certeza de que deseja fechar sem salvar ?"_s);
    EXPECT_EQ(caixas.shown().first().caption, u"Fechar"_s);
    EXPECT_TRUE(f.isVisible()) << "\"Não\" keeps the dialog open";
    // The operator is typed in small letters and stored in capitals, as is the note.
    f.cboperador->setEditText(u"tecnico"_s);
    f.Memo1->setPlainText(u"ok"_s);
    QTest::mouseClick(f.BtSalvar, Qt::LeftButton);
    // The former subject, the heading with the operator, each procedure and the note are joined by
    // semicolons.
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = 8"_s), u"NAO LIGA;PROCEDIMENTOS: TECNICO;5 - TROCA DE PECA;OK"_s);
    EXPECT_EQ(texto(u"SELECT st FROM t_ligcli WHERE autocod = 8"_s), u"R"_s);
    // Left open: the line's status goes back to "A"; "Sim" on closing records nothing.
    abrir(f);
    // After a save the same dialog is opened once more and filled, this time to be closed without
    // saving.
    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(f.BtFechar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você tem certeza de que deseja fechar sem salvar ?"_s});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(texto(u"SELECT st FROM t_ligcli WHERE autocod = 8"_s), u"R"_s) << "closed without saving";
    // A new dialog on the same line, to show that the text added before is kept and extended.
    TF_ProcAtendCli g(contexto);
    g.codatend = u"8"_s;
    g.empatend = u"1"_s;
    abrir(g);
    digitar(g.Edit1, u"5"_s);
    QTest::mouseClick(g.Button1, Qt::LeftButton);
    // The choice changes the status that the save writes; the earlier save had left R.
    g.rbEmAberto->setChecked(true);
    g.cboperador->setEditText(u"bia"_s);
    QTest::mouseClick(g.BtSalvar, Qt::LeftButton);
    EXPECT_EQ(texto(u"SELECT st FROM t_ligcli WHERE autocod = 8"_s), u"A"_s);
    EXPECT_EQ(texto(u"SELECT operador FROM t_ligcli WHERE autocod = 8"_s), u"BIA"_s);
    // The second part follows the first. There is no note this time, so the text ends with the
    // separator.
    EXPECT_EQ(texto(u"SELECT assunto FROM t_ligcli WHERE autocod = 8"_s),
              u"NAO LIGA;PROCEDIMENTOS: TECNICO;5 - TROCA DE PECA;OK;PROCEDIMENTOS: BIA;5 - TROCA DE PECA;"_s);
}

// The procedures dialog's operators are every technician, active or not,
// ordered by name, the first one chosen; read again as the list drops down,
// one registered meanwhile is offered and the operator chosen, or preset by
// the caller, stays.
TEST_P(AtendimentoScreenTest, AttendanceProceduresOperatorsReadAgainAsTheyDropDown)
{
    // The names are inserted in reverse order and one technician is inactive, yet both are
    // expected, sorted.
    db().command(u"INSERT INTO t_tecnico (nome, ativo) VALUES ('MARCOS', 'S'), ('BIA', 'N')"_s);
    {
        TF_ProcAtendCli f(contexto);
        abrir(f);
        EXPECT_EQ(itensAoAbrir(f.cboperador), (QStringList{u"BIA"_s, u"MARCOS"_s}));
        EXPECT_EQ(f.cboperador->currentText(), u"BIA"_s) << "the first";
    }
    TF_ProcAtendCli f(contexto);
    // The operator is set before the dialog opens; choosing the first entry on opening would
    // overwrite him.
    f.cboperador->setEditText(u"MARCOS"_s);
    abrir(f);
    EXPECT_EQ(f.cboperador->currentText(), u"MARCOS"_s) << "preset by the caller";
    db().command(u"INSERT INTO t_tecnico (nome, ativo) VALUES ('ANA', 'S')"_s);
    // The new name sorts before the others, so the position of the chosen one changes while its
    // text must stay.
    EXPECT_EQ(itensAoAbrir(f.cboperador), (QStringList{u"ANA"_s, u"BIA"_s, u"MARCOS"_s}));
    EXPECT_EQ(f.cboperador->currentText(), u"MARCOS"_s);
}

// Registers a work from the screen with description, customer, budget and start. The logged
// company's customer is found by code, the boxes are stored with the types of their columns, and
// the untouched delivery date becomes NULL.
TEST_P(AtendimentoScreenTest, WorkTypedAndSavedWithItsCustomer)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    TF_CadObras f(contexto);
    abrir(f);
    digitar(f.edDescricao, u"galpao"_s);
    digitar(f.edCliente, u"4"_s);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA NORTE"_s);
    // Written in the Brazilian manner, with the point for thousands and the comma for cents; the
    // stored number is 1234.56.
    f.edOrcamento->setText(u"1.234,56"_s);
    f.edInicio->setText(u"01/05/2026"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Dados cadastrados com Sucesso!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras WHERE deobra = 'GALPAO' AND cdcli = 4 AND empcli = 1 AND Prvfin IS NULL"_s), 1);
    EXPECT_EQ(texto(u"SELECT orcamento FROM t_obras"_s).toDouble(), 1234.56);
}

// The budget is read as typed in Brazil: thousands grouped by points,
// cents after the comma, an empty box is zero; a point that groups no
// thousands ("1234.56", which would be read as a hundred times more) is
// told and focused, and nothing is written.
TEST_P(AtendimentoScreenTest, WorkBudgetReadAsTypedInBrazil)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    // An empty recusa means that the save is accepted and gravado is compared; otherwise the
    // message is and gravado has no meaning.
    const struct
    {
        QString digitado;
        QString recusa; // empty: saved
        double gravado;
    } casos[] = {
        {u"1.234,56"_s, QString(), 1234.56},
        {u"1234,5"_s, QString(), 1234.5},
        {QString(), QString(), 0},
        {u"1234.56"_s, u"\"1234.56\" não é um valor válido em \"Orçamento R$:\"."_s, 0},
        {u"1.5"_s, u"\"1.5\" não é um valor válido em \"Orçamento R$:\"."_s, 0},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        // A description of its own for every case, so its row can be looked for separately.
        const QString descricao = u"OBRA %1"_s.arg(++n);
        TF_CadObras f(contexto);
        abrir(f);
        digitar(f.edDescricao, descricao);
        digitar(f.edCliente, u"4"_s);
        f.edOrcamento->setFocus();
        // Typed by keys, so whatever the box does to the input takes place before the check.
        QTest::keyClicks(f.edOrcamento, c.digitado);
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        QTest::mouseClick(f.Button3, Qt::LeftButton);
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(caixas.texts(), QStringList{u"Dados cadastrados com Sucesso!!!"_s});
            EXPECT_EQ(texto(u"SELECT orcamento FROM t_obras WHERE deobra = ?"_s, {descricao}).toDouble(), c.gravado);
        } else {
            // A point followed by two digits or one cannot group thousands. It is refused, not
            // corrected, since 1234.56 could also become 123456.
            EXPECT_EQ(caixas.texts(), QStringList{c.recusa});
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras WHERE deobra = ?"_s, {descricao}), 0);
            EXPECT_TRUE(f.isVisible()) << "kept open with what was typed";
            EXPECT_EQ(f.edOrcamento->text(), c.digitado);
            EXPECT_EQ(QApplication::focusWidget(), f.edOrcamento);
        }
    }
}

// A stored budget is shown grouped in thousands and saved back unchanged
// when the work is saved without touching the box.
TEST_P(AtendimentoScreenTest, WorkBudgetLoadedSavesBackUnchanged)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    // Two stored budgets, one with a single decimal and two groups of thousands, one below a
    // thousand.
    db().command(u"INSERT INTO t_obras (cdobra, cdemp, deobra, cdcli, empcli, orcamento, ativosn, GerarCR) VALUES "
                 "(31, 1, 'GALPAO', 4, 1, 1234567.8, 'S', 'N'), (32, 1, 'MURO', 4, 1, 987.65, 'S', 'N')"_s);
    const struct
    {
        QString codigo, mostrado;
        double gravado;
    } casos[] = {{u"31"_s, u"1.234.567,80"_s, 1234567.8}, {u"32"_s, u"987,65"_s, 987.65}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        TF_CadObras f(contexto);
        abrir(f);
        // A code typed and left loads the record.
        digitar(f.edCodigo, c.codigo);
        EXPECT_EQ(f.edOrcamento->text(), c.mostrado);
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        QTest::mouseClick(f.Button3, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Dados cadastrados com Sucesso!!!"_s});
        // The box was not touched. The text with its points has to be read back to the same
        // number.
        EXPECT_EQ(texto(u"SELECT orcamento FROM t_obras WHERE cdobra = ?"_s, {c.codigo.toInt()}).toDouble(), c.gravado);
    }
}

// "Excluir" refuses a work any sales order names and deletes one no order
// names at once; the form keeps showing the record either way.
TEST_P(AtendimentoScreenTest, WorkDeletedByItsButtonUnlessAnOrderNamesIt)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    db().command(u"INSERT INTO t_obras (cdobra, cdemp, deobra, cdcli, empcli, ativosn, GerarCR) VALUES "
                 "(33, 1, 'PONTE', 4, 1, 'S', 'N'), (34, 2, 'CAIS', 4, 1, 'S', 'N')"_s);
    // The order is of company 2 and names work 33 of company 1, so the check has to cover all
    // companies. The reference is a text.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdobra) VALUES (1, 2, '33')"_s);
    const struct
    {
        QString codigo, descricao;
        QStringList mensagens;
        // Number of rows expected to remain for the code: 1 after a refusal, 0 after a deletion.
        int restam;
    } casos[] = {{u"33"_s, u"PONTE"_s, {u"Esta obra não pode ser excluída!"_s}, 1}, {u"34"_s, u"CAIS"_s, {}, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        TF_CadObras f(contexto);
        abrir(f);
        digitar(f.edCodigo, c.codigo);
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        // The successful deletion neither asks nor reports, so its list of messages is empty.
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras WHERE cdobra = ?"_s, {c.codigo.toInt()}), c.restam);
        EXPECT_EQ(f.edCodigo->text(), c.codigo);
        EXPECT_EQ(f.edDescricao->text(), c.descricao);
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras"_s), 1);
}

// A date that does not exist is told with its box's label, the focus goes
// back to that box and nothing is written.
TEST_P(AtendimentoScreenTest, WorkDateThatDoesNotExistIsToldInItsBox)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    int n = 0;
    // Three date boxes with the labels that the message has to begin with.
    for (const auto &[nome, rotulo] : {std::pair{"edInicio", u"Inicio: "_s},
                                       std::pair{"edPrevisao", u"Previsão de Entrega: "_s},
                                       std::pair{"edFinalizacao", u"Finalização: "_s}}) {
        SCOPED_TRACE(nome);
        const QString descricao = u"OBRA DATA %1"_s.arg(++n);
        TF_CadObras f(contexto);
        abrir(f);
        digitar(f.edDescricao, descricao);
        digitar(f.edCliente, u"4"_s);
        // The box is found by its object name, so the same steps serve for all three.
        auto *caixa = f.findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_TRUE(caixa);
        caixa->setFocus();
        // The cursor goes to the start of the mask, where the eight digits are then placed in
        // order.
        caixa->home(false);
        QTest::keyClicks(caixa, u"31022026"_s);
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        QTest::mouseClick(f.Button3, Qt::LeftButton);
        // The rest of the form is complete, so the day that does not exist is the only reason for
        // the refusal.
        EXPECT_EQ(caixas.texts(), QStringList{rotulo + u"\"31/02/2026\" não é uma data válida."_s});
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras WHERE deobra = ?"_s, {descricao}), 0);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), caixa);
    }
}

// "Salvar" pressed from the "Informações" page: a refused box on the first
// page is brought back into view and receives the focus.
TEST_P(AtendimentoScreenTest, WorkRefusedBoxShownWhenSavedFromTheOtherPage)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    TF_CadObras f(contexto);
    abrir(f);
    digitar(f.edDescricao, u"OBRA PAGINA"_s);
    digitar(f.edCliente, u"4"_s);
    // The wrong date is typed on the first page before the second is opened.
    f.edInicio->setFocus();
    f.edInicio->home(false);
    QTest::keyClicks(f.edInicio, u"31022026"_s);
    // The save is pressed from the second page; the page index and the focus below show that the
    // form went back to the first.
    f.pgc->setCurrentIndex(1);
    f.memoObs->setFocus();
    caixas.clear();
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Inicio: \"31/02/2026\" não é uma data válida."_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras WHERE deobra = ?"_s, {u"OBRA PAGINA"_s}), 0);
    EXPECT_EQ(f.pgc->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.edInicio);
}

// A note longer than its two columns is refused on the first page too: its
// page is shown, the memo has the focus and keeps the whole text.
TEST_P(AtendimentoScreenTest, WorkNoteTooLongShownInItsPage)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    TF_CadObras f(contexto);
    abrir(f);
    digitar(f.edDescricao, u"OBRA NOTA"_s);
    digitar(f.edCliente, u"4"_s);
    // 300 + 211 = 511 characters, one more than the two columns of 255 can take together.
    const QString nota = QString(300, u'a') + QString(211, u'b');
    f.memoObs->setPlainText(nota);
    // The other direction: the save is pressed from the first page while the refused box is on the
    // second.
    f.pgc->setCurrentIndex(0);
    f.edEndereco->setFocus();
    caixas.clear();
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"A observação tem no máximo 510 caracteres."_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras WHERE deobra = ?"_s, {u"OBRA NOTA"_s}), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.pgc->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.memoObs);
    EXPECT_EQ(f.memoObs->toPlainText(), nota);
}

// A work's texts load and save whole up to their columns' widths (an
// engineer's name of 80 characters stays whole), and the state, city and
// district typed take no more than their columns hold, so a long name is
// cut at the box and never refused by the database.
TEST_P(AtendimentoScreenTest, WorkTextsKeptUpToTheirColumnsWidths)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE')"_s);
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(41, 'CAMPINAS', 'SP', 3509502)"_s);
    // 5 + 75 = 80 characters for the engineer, and 90 for the district.
    const QString engenheiro = u"ENG. "_s + QString(75, u'R'), bairro = QString(90, u'B');
    db().command(u"INSERT INTO t_obras (cdobra, cdemp, deobra, cdcli, empcli, EngResp, baiobra, estobra, cidobra, "
                 "ativosn, GerarCR) VALUES (30, 1, 'EDIFICIO', 4, 1, ?, ?, 'AM', 'MANAUS', 'S', 'N')"_s,
                 {engenheiro, bairro});
    TF_CadObras f(contexto);
    abrir(f);
    // Loading must not cut the texts to what the boxes accept when typing.
    digitar(f.edCodigo, u"30"_s);
    EXPECT_EQ(f.edEngResp->text(), engenheiro);
    EXPECT_EQ(f.cbBairro->currentText(), bairro);
    struct Caixa
    {
        QComboBox *caixa;
        QString digitado, coluna;
        int largura;
    };
    // For each box a text longer than its column: 3 for 2 characters, 36 for 30 and 120 for 100.
    const QList<Caixa> caixasDaObra{{f.cbUF, u"SPX"_s, u"estobra"_s, 2},
                                    {f.cbCidade, u"SAO JOSE DOS CAMPOS DO NORTE DA SERRA"_s, u"cidobra"_s, 30},
                                    {f.cbBairro, QString(120, u'C'), u"baiobra"_s, 100}};
    for (const Caixa &c : caixasDaObra) {
        // Emptied through the inner line, so the limit is measured on typed characters alone.
        c.caixa->lineEdit()->clear();
        c.caixa->setFocus();
        QTest::keyClicks(c.caixa, c.digitado);
        EXPECT_EQ(c.caixa->currentText(), c.digitado.left(c.largura)) << c.coluna.toStdString();
    }
    caixas.setDefaultAnswer(u"OK"_s);
    caixas.clear();
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    // Only the last message is compared, as the unknown state or city may have been mentioned
    // before.
    EXPECT_EQ(caixas.texts().value(caixas.texts().size() - 1), u"Dados cadastrados com Sucesso!!!"_s)
        << caixas.texts().join(u'|').toStdString();
    // The engineer was loaded and saved without being typed, and is not shortened.
    EXPECT_EQ(texto(u"SELECT EngResp FROM t_obras WHERE cdobra = 30"_s), engenheiro) << "not cut at the box";
    for (const Caixa &c : caixasDaObra)
        EXPECT_EQ(texto(u"SELECT "_s + c.coluna + u" FROM t_obras WHERE cdobra = 30"_s), c.digitado.left(c.largura))
            << c.coluna.toStdString();
}

// "&Salvar" of the supplier register by its boxes: an empty document is
// asked about ("Não" keeps the focus there and writes nothing), a
// registration never left is asked for, and a new supplier of a shop that
// links suppliers to customers is copied, when the user says so, into the
// customer register and linked to it.
TEST_P(AtendimentoScreenTest, SupplierSavedByItsButtonWithItsCustomerCopy)
{
    // The shop links suppliers to customers but does not copy them by itself; the copy is
    // therefore offered as a question.
    contexto.sessao.RepreSN = true;
    contexto.sessao.replicaSN = u"N"_s;
    TF_CadFor f(contexto);
    abrir(f);
    // Only the name is filled, so the document is the first thing missed.
    f.DBEdit140->setFocus();
    QTest::keyClicks(f.DBEdit140, u"atacado norte"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"CNPJ não foi informado, deseja continuar sem o CNPJ ?"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit139);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 0);

    caixas.clear();
    // The focus is already in the document box, where the refusal had put it, so the number is
    // typed without moving.
    QTest::keyClicks(f.DBEdit139, u"04252011000110"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    // The state registration has not been visited yet and is asked for next; nothing has been
    // written so far.
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe a Inscrição Estadual"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit149);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 0);

    caixas.clear();
    QTest::keyClicks(f.DBEdit149, u"110042490114"_s);
    // This answers the question about the copy. The default answer covers any further message,
    // which the check below would then list.
    caixas.answer(u"Sim"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja inserir Fornecedor no Cadastro de Clientes?"_s})
        << "asked, and the save itself told by no message: " << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE cnpj_cpffor = '04252011000110' AND insc_rgfor = '110042490114' "
                     "AND cdemp = 1"_s),
              1);
    // The supplier keeps the code of the customer made from it, and that customer is read by this
    // code.
    const int cdcli = contar(u"SELECT cadcli FROM t_for WHERE cnpj_cpffor = '04252011000110'"_s);
    ASSERT_GT(cdcli, 0);
    EXPECT_EQ(texto(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {cdcli}), u"atacado norte"_s) << "the name as typed";
    EXPECT_EQ(texto(u"SELECT cnpj_cpfcli FROM t_cli WHERE cdcli = ?"_s, {cdcli}), u"04252011000110"_s);
    EXPECT_EQ(f.DBEdit140->text(), QString()) << "a new record follows the save";
}

// A save the database refuses is shown by the error display and leaves the
// card as typed, nothing written: pressed again once the cause is gone it
// saves and a new record follows.
TEST_P(AtendimentoScreenTest, SupplierSaveRefusedByTheDatabaseKeepsTheCardAsTyped)
{
    // Makes every insert into the supplier table fail until it is taken away again; it has to be
    // set after the database is ready and before the save.
    injectFailure(db(), u"t_for"_s, u"INSERT"_s);
    TF_CadFor f(contexto);
    abrir(f);
    f.DBEdit139->setFocus();
    QTest::keyClicks(f.DBEdit139, u"04252011000110"_s);
    // Leaving the document by Enter leads to the registration, which is filled in so that none of
    // the form's own checks can stop the save.
    QTest::keyClick(f.DBEdit139, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.DBEdit149);
    QTest::keyClicks(f.DBEdit149, u"110042490114"_s);
    f.DBEdit140->setFocus();
    QTest::keyClicks(f.DBEdit140, u"ATACADO NORTE"_s);
    caixas.clear();
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u'|').toStdString();
    // The text of the injected failure proves that the error came from the database.
    EXPECT_TRUE(caixas.texts().at(0).contains(u"falha injetada"_s)) << caixas.texts().at(0).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 0);
    // The document is shown with its punctuation, as the box formats it, though it is stored as
    // digits.
    EXPECT_EQ(f.DBEdit139->text(), u"04.252.011/0001-10"_s) << "the card as typed";
    EXPECT_EQ(f.DBEdit149->text(), u"110042490114"_s);
    EXPECT_EQ(f.DBEdit140->text(), u"ATACADO NORTE"_s);

    removeInjectedFailure(db(), u"t_for"_s);
    caixas.clear();
    // The same button without typing anything again; the card must still be complete.
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE cnpj_cpffor = '04252011000110' AND defor = 'ATACADO NORTE'"_s), 1);
    EXPECT_EQ(f.DBEdit140->text(), QString()) << "a new record follows the save";
}

// The customer copy is not offered for a customer already registered with
// the same document, registration, postal code and name, however the
// customer register wrote them (in capitals, with trailing blanks); a
// customer of another name is still offered.
TEST_P(AtendimentoScreenTest, SupplierCopyFindsTheCustomerWrittenInCapitalsWithTrailingBlanks)
{
    // The customer's name and registration have trailing blanks, and the registration is in small
    // letters, while the supplier's are typed in another case.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, cnpj_cpfcli, insc_rgcli, cepcli) VALUES "
                 "(8, 1, 'ATACADO NORTE   ', '04252011000110', 'isento ', '69005000')"_s);
    contexto.sessao.RepreSN = true;
    contexto.sessao.replicaSN = u"N"_s;
    struct Caso
    {
        const char *regra;
        const char *nome;
        bool pergunta;
    };
    for (const Caso &c : {Caso{"the same customer, written otherwise", "Atacado Norte", false},
                          Caso{"another name", "ATACADO NORTE II", true}}) {
        SCOPED_TRACE(c.regra);
        // Every case starts without suppliers, as the document would otherwise exist already.
        db().command(u"DELETE FROM t_for"_s);
        TF_CadFor f(contexto);
        abrir(f);
        caixas.clear();
        f.DBEdit139->setFocus();
        QTest::keyClicks(f.DBEdit139, u"04252011000110"_s);
        QTest::keyClick(f.DBEdit139, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), f.DBEdit149);
        // The registration is compared without regard to case, which this value shows.
        QTest::keyClicks(f.DBEdit149, u"ISENTO"_s);
        f.DBEdit140->setFocus();
        QTest::keyClicks(f.DBEdit140, QString::fromLatin1(c.nome));
        f.DBEdit145->setFocus();
        // The postal code belongs to the comparison, so it is typed as it stands in the customer's
        // row.
        QTest::keyClicks(f.DBEdit145, u"69005000"_s);
        // An answer is queued only where the question is expected, so an unasked question would
        // not be answered silently.
        if (c.pergunta)
            caixas.answer(u"Não"_s);
        QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(),
                  c.pergunta ? QStringList{u"Deseja inserir Fornecedor no Cadastro de Clientes?"_s} : QStringList{});
        const QString nome = QString::fromLatin1(c.nome);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE defor = ? AND cnpj_cpffor = '04252011000110'"_s, {nome}), 1)
            << "the supplier is saved";
        // COALESCE makes a missing link and a zero equal. Declined or not asked, the supplier is
        // left without a customer.
        EXPECT_EQ(contar(u"SELECT COALESCE(cadcli, 0) FROM t_for WHERE defor = ?"_s, {nome}), 0) << "and left unlinked";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 1) << "no second customer";
    }
}

// F2 in the code box looks the works up with their customers' names (the
// customer of the work's customer company), and loads the one chosen.
TEST_P(AtendimentoScreenTest, WorkLookupNamesEachWorksCustomer)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'CONSTRUTORA NORTE'), (4, 2, 'CONSTRUTORA SUL')"_s);
    // Customer 4 exists in company 2 and not in company 1. The third work names company 1, so it
    // has a code that finds nobody.
    db().command(u"INSERT INTO t_obras (cdobra, cdemp, deobra, cdcli, empcli, baiobra, cidobra, estobra) VALUES "
                 "(10, 1, 'GALPAO', 4, 2, 'CENTRO', 'MANAUS', 'AM'), (11, 2, 'CASA', 5, 1, 'ALEIXO', 'PARINTINS', 'PA'), "
                 "(12, 1, 'LOJA', 4, 1, 'FLORES', 'MANAUS', 'AM')"_s);
    TF_CadObras f(contexto);
    abrir(f);
    // The answer is the work to load after the request has been recorded.
    dialogos.resposta = u"10"_s;
    f.edCodigo->setFocus();
    QTest::keyClick(f.edCodigo, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta p = dialogos.pedidos.first();
    EXPECT_EQ(p.campos, (QStringList{u"deobra"_s, u"decli"_s, u"cdobra"_s, u"bairro"_s, u"Cidade"_s, u"UF"_s}));
    EXPECT_EQ(p.titulos, (QStringList{u"Nome"_s, u"Cliente"_s, u"codigo"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s}));
    EXPECT_EQ(p.campoRetorno, u"cdobra"_s);
    // The recorded request is run by the real search engine, so its SQL and not only its
    // description is tested.
    shell::PesquisaDaConsulta pesquisa(db(), p, 1);
    // An empty text asks for all rows.
    pesquisa.Pesquisar(QString());
    QStringList linhas;
    for (const QVariantList &l : pesquisa.Linhas()) {
        QStringList valores;
        // The columns as the engine names them: PostgreSQL folds them to lower case.
        for (const QString &campo : p.campos) {
            // The position of each field is found by name without regard to case. A name that is
            // not found gives an index beyond the row, for which value() returns an empty entry.
            const QStringList &colunas = pesquisa.Colunas();
            const auto achada = std::find_if(colunas.cbegin(), colunas.cend(), [&](const QString &c) {
                return c.compare(campo, Qt::CaseInsensitive) == 0;
            });
            valores << l.value(int(achada - colunas.cbegin())).toString().trimmed();
        }
        linhas << valores.join(u'|');
    }
    // Sorted by the work's name. The work with no matching customer must be listed all the same,
    // with an empty name.
    EXPECT_EQ(linhas, (QStringList{u"CASA|CONSTRUTORA NORTE|11|ALEIXO|PARINTINS|PA"_s,
                                   u"GALPAO|CONSTRUTORA SUL|10|CENTRO|MANAUS|AM"_s,
                                   u"LOJA||12|FLORES|MANAUS|AM"_s}))
        << "a customer of another company than the work's is not its customer";
    EXPECT_EQ(f.edCodigo->text(), u"10"_s);
    EXPECT_EQ(f.edDescricao->text(), u"GALPAO"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edCodigo);
}

// Opened by the sales confirmation (Tag 1) the work starts from the order's
// customer with the focus in the description; a work of another company
// typed by its code shows whole (its budget grouped by thousands, its note
// over both columns, its dates and ticks); a state with no cities is
// refused where it is; the save moves the work to the logged company.
TEST_P(AtendimentoScreenTest, WorkFromTheSalesConfirmationAndOneOfAnotherCompany)
{
    // A second company with a customer of its own, so the two customer names show which company
    // was used.
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (4, 1, 'CONSTRUTORA NORTE'), (6, 2, 'CONSTRUTORA SUL')"_s);
    {
        TF_CadObras f(contexto);
        // Tag and customer are set before the form is opened, as the sales confirmation does.
        f.Tag = 1;
        f.cdcli = u"4"_s;
        abrir(f);
        EXPECT_EQ(f.edCliente->text(), u"4"_s);
        EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA NORTE"_s);
        EXPECT_EQ(QApplication::focusWidget(), f.edDescricao);
    }
    // The first part fills its column exactly, so the second has to continue it without a gap or a
    // blank.
    const QString obs = QString(255, u'A'), obs2 = u"BC"_s;
    // The work belongs to company 2, is inactive and has the receivables flag set: the opposite of
    // what a new work starts with.
    db().command(u"INSERT INTO t_obras (cdobra, cdemp, deobra, cdcli, empcli, orcamento, DTini, ativosn, GerarCR, obs, "
                 "Obs2) VALUES (20, 2, 'PONTE', 6, 2, 1234567.5, '2026-05-01 00:00:00', 'N', 'S', ?, ?)"_s,
                 {obs, obs2});
    TF_CadObras f(contexto);
    abrir(f);
    caixas.answer(u"OK"_s);
    // The unknown code is refused and the focus kept, so the box is emptied before the next one is
    // typed.
    digitar(f.edCodigo, u"99"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Obra não encontrado pode ter sido cadastrado em outra empresa!!!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edCodigo);
    caixas.clear();
    f.edCodigo->clear();
    digitar(f.edCodigo, u"20"_s);
    EXPECT_EQ(f.edDescricao->text(), u"PONTE"_s);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA SUL"_s) << "the customer of the work's customer company";
    EXPECT_EQ(f.edOrcamento->text(), u"1.234.567,50"_s);
    EXPECT_EQ(f.edInicio->text(), u"01/05/2026"_s);
    EXPECT_FALSE(f.chkAtiva->isChecked());
    EXPECT_TRUE(f.chkGerarCR->isChecked());
    EXPECT_EQ(f.memoObs->toPlainText(), obs + obs2) << "the two halves of the note joined again";
    // F2 in the description looks the customer up, and puts the one chosen
    // in the customer box.
    dialogos.resposta = u"4"_s;
    // The lookup is started from the description but concerns the customers. The chosen code lands
    // in the customer box.
    f.edDescricao->setFocus();
    QTest::keyClick(f.edDescricao, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos.first().titulos,
              (QStringList{u"Cliente"_s, u"CNPJ"_s, u"I.E./R.G."_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                           u"Código"_s}));
    EXPECT_EQ(f.edCliente->text(), u"4"_s);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA NORTE"_s) << "typed in: the company box's customer";
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    // Restores the work's own customer by code, company and Enter, since the lookup had replaced
    // him.
    f.edCliente->setText(u"6"_s);
    f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText(u"2"_s));
    f.edCliente->setFocus();
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_EQ(f.lbCliente->text(), u"CONSTRUTORA SUL"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    f.cbUF->setFocus();
    // No cities are registered under this text. The message appears, but the box is not emptied
    // and the later save is accepted.
    QTest::keyClicks(f.cbUF, u"XX"_s);
    QTest::keyClick(f.cbUF, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"UF incorreto ou cidades não cadastradas para este estado, favor verificar!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.cbUF);
    caixas.clear();
    // Saved with company 1 logged in: the work changes its company, while the customer's company
    // and the texts stay.
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Dados cadastrados com Sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT cdemp FROM t_obras WHERE cdobra = 20"_s), 1) << "moved to the logged company";
    EXPECT_EQ(contar(u"SELECT empcli FROM t_obras WHERE cdobra = 20"_s), 2) << "its customer's company kept";
    EXPECT_FALSE(db().scalar(u"SELECT DataUltAlt FROM t_cli WHERE cdcli = 6"_s).isNull()) << "its customer stamped";
    // The joined note is divided again at the same place, so both columns read as before.
    EXPECT_EQ(texto(u"SELECT obs FROM t_obras WHERE cdobra = 20"_s), obs);
    EXPECT_EQ(texto(u"SELECT Obs2 FROM t_obras WHERE cdobra = 20"_s), obs2);
    EXPECT_EQ(texto(u"SELECT orcamento FROM t_obras WHERE cdobra = 20"_s).toDouble(), 1234567.5);
    EXPECT_EQ(texto(u"SELECT ativosn FROM t_obras WHERE cdobra = 20"_s), u"N"_s);
    EXPECT_EQ(texto(u"SELECT GerarCR FROM t_obras WHERE cdobra = 20"_s), u"S"_s);
    EXPECT_FALSE(f.isVisible()) << "a save closes the form";
}

// The works and the gift lists take the theme's background; the gift
// lists' grids its title colour.
TEST_P(AtendimentoScreenTest, WorksAndGiftListsTakeTheThemesColours)
{
    // The colour is chosen so that it is unlikely to be a default, and set before the forms are
    // built, as they read it then.
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    TF_CadObras obras(contexto);
    EXPECT_EQ(obras.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    TF_LisPres listas(contexto);
    EXPECT_EQ(listas.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // Both grids need the property; the check is on its being a valid colour and not on the value.
    for (QTableWidget *g : {listas.grdListas, listas.grdItens})
        EXPECT_TRUE(g->property("vxTitleColor").value<QColor>().isValid()) << g->objectName().toStdString();
}

// The agenda on the theme: its background, and the bar of the owner and the
// day on the secondary colour, the owner and the day's buttons in it.
TEST_P(AtendimentoScreenTest, TheAgendaTakesTheThemesColours)
{
    // Background and bar get different colours, so that one taken for the other would show.
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0xAB, 0xCD, 0xEF);
    TfrmAgenda agenda(contexto);
    EXPECT_EQ(agenda.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // The bar is found by its object name. It must paint its own background, or the palette colour
    // would not be visible.
    auto *barra = agenda.findChild<QFrame *>(u"Panel7"_s);
    ASSERT_NE(barra, nullptr);
    EXPECT_TRUE(barra->autoFillBackground());
    EXPECT_EQ(barra->palette().color(QPalette::Window), QColor(0xAB, 0xCD, 0xEF));
    // The four controls have to lie inside the bar to appear on its colour.
    for (QWidget *w : std::initializer_list<QWidget *>{agenda.Panel3, agenda.DatePicker1, agenda.SpeedButton1,
                                                       agenda.SpeedButton2})
        EXPECT_TRUE(barra->isAncestorOf(w)) << w->objectName().toStdString();
}

// The phone book and the mail marketing open in the theme's background
// colour, their grids with the program's title style.
TEST_P(AtendimentoScreenTest, PhoneBookAndMailMarketingTakeTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x21, 0x43, 0x65);
    // Makes sure that the theme has a secondary colour; comparing two invalid colours would prove
    // nothing.
    ASSERT_TRUE(TStyles::Styles().SecondaryColor.isValid());
    Tf_agenda agenda(contexto);
    TF_MailMarketing mail(contexto);
    for (QDialog *tela : std::initializer_list<QDialog *>{&agenda, &mail}) {
        EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(0x21, 0x43, 0x65)) << tela->objectName().toStdString();
        EXPECT_TRUE(tela->autoFillBackground()) << tela->objectName().toStdString();
    }
    // The grid is identified in a failure by the window it stands in, as both have the same name.
    for (QTableWidget *g : {agenda.DBGrid1, mail.DBGrid1}) {
        ASSERT_TRUE(g->property("vxTitleColor").isValid()) << g->window()->objectName().toStdString();
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    }
}

// The work's boxes as they are left: an empty description of a new work
// and an empty customer are refused where they are, the district list
// follows the state and city, "+" opens the city and district registers
// only with their menu rights, and "Gerar Contas a Receber" shows only in a
// shop that bills its works.
TEST_P(AtendimentoScreenTest, WorkBoxesCheckedAsTheyAreLeft)
{
    // The same city name exists in two states, and each city has other districts, so a search by
    // the name alone would mix them.
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (40, 'MANAUS', 'AM', 1302603), "
                 "(41, 'MANAUS', 'SP', 3500000), (42, 'PARINTINS', 'AM', 1303403)"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai) VALUES (40, 'ADRIANOPOLIS'), (40, 'ALEIXO'), (41, 'MOOCA'), "
                 "(42, 'CENTRO')"_s);
    // The setting is read when the form is built, so a new one is opened for each value.
    for (const bool revende : {false, true}) {
        SCOPED_TRACE(revende ? "a shop that bills its works" : "a shop that does not");
        contexto.empresa.setField(u"REVINSREC", revende ? u"S"_s : u"N"_s);
        TF_CadObras f(contexto);
        abrir(f);
        EXPECT_EQ(f.chkGerarCR->isHidden(), !revende);
    }
    contexto.empresa.setField(u"REVINSREC", u"N"_s);
    TF_CadObras f(contexto);
    abrir(f);
    // The state has not been chosen yet, so the cities listed are the ones offered on opening.
    QStringList cidades;
    for (int i = 0; i < f.cbCidade->count(); ++i)
        cidades << f.cbCidade->itemText(i);
    EXPECT_EQ(cidades, (QStringList{u"MANAUS"_s, u"PARINTINS"_s})) << "Amazonas' cities before a state is chosen";
    caixas.setDefaultAnswer(u"OK"_s);
    f.edDescricao->setFocus();
    QTest::keyClick(f.edDescricao, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você precisa informar a descrição da obra!!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edDescricao);
    digitar(f.edDescricao, u"galpao"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    // Messages are not cleared between the two refusals, so the list grows and shows their order.
    QTest::keyClick(f.edCliente, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Você precisa informar a descrição da obra!!"_s,
                                           u"Você precisa informar o cliente!!"_s}));
    EXPECT_EQ(QApplication::focusWidget(), f.edCliente);
    // A code of no customer goes on, its name left blank.
    digitar(f.edCliente, u"9"_s);
    // An unknown code is not refused when the box is left. Only the name remains empty.
    EXPECT_EQ(QApplication::focusWidget(), f.edEndereco);
    EXPECT_EQ(f.lbCliente->text(), QString());
    f.cbUF->setFocus();
    QTest::keyClicks(f.cbUF, u"AM"_s);
    QTest::keyClick(f.cbUF, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u'|').toStdString();
    // The city is set in code; the districts are read when their box is entered, from state and
    // city together.
    f.cbCidade->setEditText(u"MANAUS"_s);
    f.cbBairro->setFocus();
    QStringList bairros;
    for (int i = 0; i < f.cbBairro->count(); ++i)
        bairros << f.cbBairro->itemText(i);
    EXPECT_EQ(bairros, (QStringList{u"ADRIANOPOLIS"_s, u"ALEIXO"_s})) << "Manaus of Amazonas, on entering the box";

    // Both buttons are pressed without rights and must do nothing, not even show a message.
    QTest::mouseClick(f.btMaisCidade, Qt::LeftButton);
    QTest::mouseClick(f.btMaisBairro, Qt::LeftButton);
    EXPECT_TRUE(contexto.itensExecutados.isEmpty()) << "without the menu rights";
    contexto.HabilitarItem(u"Cidades1"_s, true);
    QTest::mouseClick(f.btMaisCidade, Qt::LeftButton);
    // The executed menu items are recorded by name, so the register itself is not opened.
    EXPECT_EQ(contexto.itensExecutados, QStringList{u"Cidades1"_s});
    contexto.HabilitarItem(u"Bairros1"_s, true);
    QTest::mouseClick(f.btMaisBairro, Qt::LeftButton);
    EXPECT_EQ(contexto.itensExecutados, (QStringList{u"Cidades1"_s, u"Bairros1"_s}));
    // "+" typed in the boxes does the same, and is not typed in.
    f.cbCidade->setFocus();
    // The plus sign is caught as a command; the text of the box has to remain without it.
    QTest::keyClick(f.cbCidade, '+');
    f.cbBairro->setFocus();
    QTest::keyClick(f.cbBairro, '+');
    EXPECT_EQ(contexto.itensExecutados, (QStringList{u"Cidades1"_s, u"Bairros1"_s, u"Cidades1"_s, u"Bairros1"_s}));
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
    EXPECT_FALSE(f.cbBairro->currentText().contains(u'+'));
    // The right is withdrawn while the form is open. The key is still swallowed, but nothing is
    // executed.
    contexto.HabilitarItem(u"Cidades1"_s, false);
    f.cbCidade->setFocus();
    QTest::keyClick(f.cbCidade, '+');
    EXPECT_EQ(contexto.itensExecutados.size(), 4) << "without the right \"+\" opens nothing";
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_obras"_s), 0) << "nothing is written until Salvar";
}

// Hands the marked items of a gift list to the sales order. The list is found by its beneficiary,
// the second item is marked with the space bar, and Esc closes the window and writes one line to
// the suggestion file of the given sales screen.
TEST_P(AtendimentoScreenTest, GiftListMarkedItemsGoToTheSalesOrderFile)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, ativosn) VALUES (101, 1, 'PANELA', 'UN', 'S'), "
                 "(102, 1, 'PRATO', 'UN', 'S')"_s);
    // Clears any stock row the item may already have, so the two inserted ones are the only stock:
    // 2 + 3 = 5.
    db().command(u"DELETE FROM t_saldoit WHERE cditem = 101"_s);
    db().command(u"INSERT INTO t_saldoit (cdemp, cditem, empitem, saldo) VALUES (1, 101, 1, 2), (2, 101, 1, 3)"_s);
    registers::ListasDeIndicacao l(db());
    // The search by P returns both items, which saves building the item records by hand. The
    // number of the list is returned.
    const int nr = l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"P"_s, {1, 0, 0}), 1, u"ANA"_s,
                            QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    // Tag 2 opens the window on behalf of the sales order, and the other value chooses the file it
    // writes to.
    f.Tag = 2;
    f.tela = 3;
    abrir(f);
    digitar(f.Edit1, u"5"_s);
    EXPECT_EQ(f.lbNome->text(), u"NOIVA"_s);
    // Outside the entry state this button searches for the lists of the beneficiary.
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);
    QStringList titulos, linha0;
    for (int c = 0; c < f.grdListas->columnCount(); ++c) {
        titulos << f.grdListas->horizontalHeaderItem(c)->text();
        linha0 << f.grdListas->item(0, c)->text();
    }
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Cliente"_s, u"Referência"_s, u"Ano"_s}));
    EXPECT_EQ(linha0, (QStringList{QString::number(nr), u"NOIVA"_s, u"CASAMENTO"_s, u"2026"_s}));
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    // The column is headed as sold but shows the stock of the item.
    EXPECT_EQ(f.grdItens->horizontalHeaderItem(5)->text(), u"Vendido"_s);
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
    EXPECT_EQ(f.grdItens->item(0, 5)->text(), u"5,00"_s) << "the stock of both companies";
    EXPECT_EQ(f.grdItens->item(1, 5)->text(), u"0,00"_s);
    f.grdItens->setFocus();
    // The first item stays unmarked, so the file tells whether only marked rows are written.
    f.grdItens->setCurrentCell(1, 0);
    QTest::keyClick(f.grdItens, Qt::Key_Space);
    EXPECT_EQ(f.grdItens->item(1, 6)->text(), u"*"_s);
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    QFile arquivo(registers::ListasDeIndicacao::ArquivoDeSugestoes(3));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray linha = "%1 001 0001,0000 %2 001\r\n";
    // The item's code is padded to eight digits and the list's number to six; the quantity is one,
    // with four decimals.
    EXPECT_EQ(QString::fromLatin1(arquivo.readAll()),
              QString::fromLatin1(linha).arg(f.Itens().value(1).cditem, 8, 10, QLatin1Char('0')).arg(nr, 6, 10, QLatin1Char('0')));
}

// From the sales order, Esc on an empty items grid does nothing; on a list
// with no item marked it closes and writes the file with what it held.
TEST_P(AtendimentoScreenTest, GiftListEscWithNothingToSendFromTheSalesOrder)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, ativosn) VALUES (101, 1, 'PANELA', 'UN', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"PANELA"_s, {1, 0, 0}), 1, u"ANA"_s,
             QDate(2026, 5, 4));
    // Another number than in the test before, so the two do not share a file.
    const QString caminho = registers::ListasDeIndicacao::ArquivoDeSugestoes(4);
    // The file may remain from an earlier run, and its absence is checked below.
    QFile::remove(caminho);
    TF_LisPres f(contexto);
    f.Tag = 2;
    f.tela = 4;
    abrir(f);
    // No list has been searched yet, so the grid is empty when Esc is pressed.
    ASSERT_EQ(f.grdItens->rowCount(), 0);
    f.grdItens->setFocus();
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "an empty grid: Esc does nothing";
    EXPECT_FALSE(QFile::exists(caminho));

    // Content left by an earlier sending. An empty write would destroy it, which the last
    // comparison would show.
    const QByteArray anterior = "00000099 001 0002,0000 000007 001\r\n";
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(anterior);
    }
    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    f.grdItens->setFocus();
    // The same key on a grid with a row, but nothing marked: the window closes this time.
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), anterior) << "no item marked: the file holds what it held";
}

// Entry state: the items' title gives way to the entry boxes, F4 only takes
// the user to the save button (which asks before saving), and each refusal
// of the save sends the focus back where the missing value goes; entering
// the company box lists the companies again from the first; the sales
// order's mark column is 20 pixels wide.
TEST_P(AtendimentoScreenTest, GiftListEntryStateF4AndTheSavesRefusals)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    // The second company is logged in, so the company proposed on opening can be told from the
    // first in the list.
    contexto.empresa.SetCDEMP(2);
    {
        TF_LisPres venda(contexto);
        // Shown from the sales order just to look at the mark column, then closed with its scope.
        venda.Tag = 2;
        abrir(venda);
        EXPECT_FALSE(venda.grdItens->isColumnHidden(6));
        EXPECT_EQ(venda.grdItens->columnWidth(6), 20);
    }
    TF_LisPres f(contexto);
    abrir(f);
    EXPECT_EQ(f.cbEmpresa->currentText(), u"2"_s) << "the logged company on opening";
    EXPECT_TRUE(f.pnItens->isVisible());
    EXPECT_FALSE(f.pnEntrada->isVisible());
    f.cbAno->setFocus();
    // Enter leads from the year to the company box; entering it is what fills the list again.
    QTest::keyClick(f.cbAno, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.cbEmpresa);
    EXPECT_EQ(f.cbEmpresa->currentText(), u"1"_s) << "entering the box starts again from the first company";

    // Starts a new list, which replaces the items' title by the entry boxes.
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    EXPECT_FALSE(f.pnItens->isVisible());
    EXPECT_TRUE(f.pnEntrada->isVisible());
    QStringList titulos;
    // The labels are looked up by number. A missing one would shorten the list and fail the
    // comparison.
    for (int c = 1; c <= 4; ++c)
        if (auto *t = f.pnEntrada->findChild<QLabel *>(u"lbTituloDaEntrada%1"_s.arg(c)))
            titulos << t->text();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Un"_s})) << "the boxes' title bar";
    f.edDescricao->setFocus();
    QTest::keyClick(f.edDescricao, Qt::Key_F4);
    EXPECT_EQ(QApplication::focusWidget(), f.SpeedButton6);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "F4 asks nothing: " << caixas.texts().join(u'|').toStdString();

    // Each case has the message, the box that should receive the focus, or null where none is
    // checked, and the step that removes the cause.
    struct Caso
    {
        const char *mensagem;
        QWidget *foco;
        std::function<void()> depois;
    };
    // The order is that of the form's own checks. Every step completes one value, so the following
    // save reaches the next check.
    const Caso casos[] = {
        {"Você não pode salvar uma lista de indicações sem o favorecido!!!", f.Edit1, [&] { f.Edit1->setText(u"5"_s); }},
        {"Você não pode salvar uma lista de indicações sem a referência!!!", f.edReferente,
         [&] { f.edReferente->setText(u"CASAMENTO"_s); }},
        {"Defina o ano de sua lista de indicações para facilitar a consulta!!!", nullptr,
         [&] { f.cbAno->setEditText(u"2026"_s); }},
        {"Sua lista não contém itens!!!", f.edDescricao, [] {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        caixas.clear();
        // The first answer confirms the saving, the second closes the refusal.
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        // The button F4 leads to is pressed by Enter, as by Space.
        f.SpeedButton6->setFocus();
        QTest::keyClick(f.SpeedButton6, c.foco == f.Edit1 ? Qt::Key_Return : Qt::Key_Space);
        EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja salvar a lista de indicações?"_s, QString::fromUtf8(c.mensagem)}));
        if (c.foco)
            EXPECT_EQ(QApplication::focusWidget(), c.foco);
        // Run after the checks, so the value is missing during its own case and present in the
        // ones that follow.
        c.depois();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_lispres"_s), 0);
}

// After a save the form is reset with the lists of the last search read
// again, the new list among them, its boxes left clear.
TEST_P(AtendimentoScreenTest, GiftListSavedThenTheLastSearchIsReadAgain)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, mrcitem, undven, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'TRAMONTINA', 'UN', 'S'), (102, 1, 'PRATO', 'OXFORD', 'CX', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    // The first list exists before the form opens, and its number is needed to recognise it later.
    const int primeira = l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"PANELA"_s, {1, 0, 0}), 1,
                                  u"ANA"_s, QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    abrir(f);
    digitar(f.Edit1, u"5"_s);
    // This search is the one that has to be repeated after the save.
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);

    // Entry starts with the search result still on screen; beneficiary, reference, year and one
    // item are typed.
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    digitar(f.Edit1, u"5"_s);
    digitar(f.edReferente, u"aniversario"_s);
    f.cbAno->setEditText(u"2027"_s);
    // The code brings description, brand and unit; Enter in the unit then adds the item to the
    // list.
    digitar(f.edCodigo, u"102"_s);
    EXPECT_EQ(f.edMarca->text(), u"OXFORD"_s);
    f.edUnidade->setFocus();
    QTest::keyClick(f.edUnidade, Qt::Key_Return);
    ASSERT_EQ(f.Itens().size(), 1);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Deseja salvar a lista de indicações?"_s, u"Lista de indicações salva com sucesso!"_s}));
    EXPECT_FALSE(f.EmEntrada());
    QStringList listas;
    for (int r = 0; r < f.grdListas->rowCount(); ++r)
        listas << f.grdListas->item(r, 0)->text() + u'|' + f.grdListas->item(r, 2)->text() + u'|'
                      + f.grdListas->item(r, 3)->text();
    // Both lists of the beneficiary are found. The boxes are empty by now, so the search must have
    // remembered its own conditions.
    EXPECT_EQ(listas.size(), 2) << listas.join(u' ').toStdString();
    EXPECT_EQ(listas.value(0), u"%1|CASAMENTO|2026"_s.arg(primeira));
    EXPECT_TRUE(listas.value(1).endsWith(u"|ANIVERSARIO|2027"_s)) << listas.join(u' ').toStdString();
    // The first list is the current one again, and the items shown are its own and not those just
    // entered.
    ASSERT_EQ(f.grdItens->rowCount(), 1) << "the first list's items";
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
    EXPECT_EQ(f.Edit1->text(), QString()) << "the boxes are cleared as on opening";
    EXPECT_EQ(f.edReferente->text(), QString());
    EXPECT_EQ(f.lbNome->text(), QString());
}

// Items added to a list chosen below, its beneficiary never typed: the new
// rows carry the beneficiary's company, so the list stays one list with its
// customer's name.
TEST_P(AtendimentoScreenTest, GiftListItemsAddedToAChosenListKeepItsBeneficiarysCompany)
{
    db().command(u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, matriz) VALUES (2, 'LOJA FILIAL LTDA', 'FILIAL', "
                 "'LOJA SUL', 'N')"_s);
    // The beneficiary and the items belong to company 2, which is not the first company of the
    // list.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 2, 'NOIVA DA FILIAL')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, mrcitem, undven, ativosn) VALUES "
                 "(101, 2, 'PANELA', 'TRAMONTINA', 'UN', 'S'), (102, 2, 'PRATO', 'OXFORD', 'CX', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    const int nr = l.Salvar(0, 5, 2, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"PANELA"_s, {2, 0, 0}), 2,
                            u"ANA"_s, QDate(2026, 5, 4));
    contexto.empresa.SetCDEMP(2);
    TF_LisPres f(contexto);
    abrir(f);
    // Searched without any condition, so the beneficiary is never typed and his company has to
    // come from the list.
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);
    EXPECT_EQ(f.lbNome->text(), u"NOIVA DA FILIAL"_s);
    // Adds to the chosen list, in contrast to the button that begins a new one.
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    digitar(f.edCodigo, u"102"_s);
    f.edUnidade->setFocus();
    QTest::keyClick(f.edUnidade, Qt::Key_Return);
    // The existing item and the one just added.
    ASSERT_EQ(f.Itens().size(), 2);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().value(1), u"Lista de indicações salva com sucesso!"_s);
    // Both rows must carry company 2. With another company on the second, the search below would
    // return two lists or one without a name.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_lispres WHERE nrlista = ? AND empcli = 2"_s, {nr}), 2)
        << "the beneficiary's company on the added row";
    const auto achadas = l.Listas({});
    ASSERT_EQ(achadas.size(), 1);
    EXPECT_EQ(achadas.first().decli, u"NOIVA DA FILIAL"_s);
}

// F2 in the entry boxes and in the items grid checks the beneficiary again:
// one of no company is refused and cleared, a known one shows its name.
TEST_P(AtendimentoScreenTest, GiftListF2ChecksTheBeneficiaryAgain)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    TF_LisPres f(contexto);
    abrir(f);
    // A new list, so that all four entry boxes are available.
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    caixas.setDefaultAnswer(u"OK"_s);
    // Each box is tried for itself. The unknown code is set in code, so no check on leaving the
    // beneficiary's box has taken place before.
    for (QLineEdit *caixa : {f.edCodigo, f.edDescricao, f.edMarca, f.edUnidade}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        caixa->setFocus();
        caixas.clear();
        f.Edit1->setText(u"99"_s);
        QTest::keyClick(caixa, Qt::Key_F2);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!!!"_s});
        // The unknown code is removed and the focus goes to its box, ready for another.
        EXPECT_EQ(f.Edit1->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    }
    f.grdItens->setFocus();
    caixas.clear();
    // From the grid with a known beneficiary: his name appears and no message is given.
    f.Edit1->setText(u"5"_s);
    QTest::keyClick(f.grdItens, Qt::Key_F2);
    EXPECT_EQ(f.lbNome->text(), u"NOIVA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// Entering an item by its description: the results in the sky-blue grid, Esc
// drops them with what they had put in the boxes, Enter takes one into the
// boxes and on to the brand; once an item is chosen, a key in the
// description goes on to the brand and leaves the description as it is.
TEST_P(AtendimentoScreenTest, GiftListItemSearchByDescriptionKeys)
{
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'UN', 'TRAMONTINA', 'S'), (102, 1, 'PRATO', 'CX', 'OXFORD', 'S')"_s);
    TF_LisPres f(contexto);
    abrir(f);
    QTest::mouseClick(f.SpeedButton2, Qt::LeftButton);
    ASSERT_TRUE(f.EmEntrada());
    // Types the start of a description and searches. One item begins with it, and the grid takes a
    // special colour and the focus while it shows results. The ASSERT leaves only the lambda.
    const auto buscar = [&] {
        f.edDescricao->setFocus();
        QTest::keyClicks(f.edDescricao, u"pan"_s);
        QTest::keyClick(f.edDescricao, Qt::Key_Return);
        ASSERT_EQ(f.grdItens->rowCount(), 1);
        EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
        EXPECT_TRUE(f.grdItens->styleSheet().contains(u"rgb(166, 202, 240)"_s));
        EXPECT_EQ(QApplication::focusWidget(), f.grdItens);
    };
    buscar();
    // The first search is given up: the grid returns to the list's items and its normal style, and
    // the boxes that had been filled are emptied.
    QTest::keyClick(f.grdItens, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "Esc on the results does not close";
    EXPECT_EQ(f.grdItens->rowCount(), 0) << "the list again, still empty";
    EXPECT_TRUE(f.grdItens->styleSheet().isEmpty());
    for (QLineEdit *e : {f.edCodigo, f.edDescricao, f.edMarca, f.edUnidade})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f.edDescricao);

    buscar();
    f.grdItens->setCurrentCell(0, 0);
    // The second search is accepted, and the values of the row are copied into the boxes.
    QTest::keyClick(f.grdItens, Qt::Key_Return);
    EXPECT_EQ(f.edCodigo->text(), u"101"_s);
    EXPECT_EQ(f.edDescricao->text(), u"PANELA"_s);
    EXPECT_EQ(f.edMarca->text(), u"TRAMONTINA"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edMarca);
    f.edDescricao->setFocus();
    // With an item chosen, the description is no longer free text, so the letter must not change
    // it.
    QTest::keyClick(f.edDescricao, Qt::Key_X);
    EXPECT_EQ(f.edDescricao->text(), u"PANELA"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edMarca);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// Entering the group/brand box fills it with the groups, or the brands, of
// the current list's items, the first one chosen; the list's items are then
// read for that group.
TEST_P(AtendimentoScreenTest, GiftListGroupOrBrandBoxFollowsTheList)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_gritens (cdgru, degru) VALUES (1, 'MESA'), (2, 'COZINHA'), (3, 'BANHO')"_s);
    // Three groups, of which the third belongs to an item that does not begin with P and so is not
    // in the list.
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, cdgruit, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'UN', 'TRAMONTINA', 2, 'S'), (102, 1, 'PRATO', 'CX', 'OXFORD', 1, 'S'), "
                 "(103, 1, 'TOALHA', 'UN', 'SANTISTA', 3, 'S')"_s);
    registers::ListasDeIndicacao l(db());
    l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"P"_s, {1, 0, 0}), 1, u"ANA"_s, QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    abrir(f);
    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdItens->rowCount(), 2);
    const auto nomes = [&] {
        QStringList n;
        for (int i = 0; i < f.cbGrupoMarca->count(); ++i)
            n << f.cbGrupoMarca->itemText(i);
        return n;
    };
    // Entering the box fills it. Searching for the list alone left the grid with both items.
    f.cbGrupoMarca->setFocus();
    EXPECT_EQ(nomes(), (QStringList{u"COZINHA"_s, u"MESA"_s})) << "the list's groups only, in order";
    EXPECT_EQ(f.cbGrupoMarca->currentText(), u"COZINHA"_s);
    // Choosing the list again reads its items with the group now in the box, which leaves one.
    f.SelecionarLista(0);
    ASSERT_EQ(f.grdItens->rowCount(), 1);
    EXPECT_EQ(f.grdItens->item(0, 2)->text(), u"PANELA"_s);
    // The kind is switched and the focus taken away from the box, so that entering it again reads
    // the brands.
    f.rbMarca->setChecked(true);
    f.rbMarca->setFocus();
    f.cbGrupoMarca->setFocus();
    EXPECT_EQ(nomes(), (QStringList{u"OXFORD"_s, u"TRAMONTINA"_s})) << "the brands of the list's items";
    EXPECT_EQ(f.cbGrupoMarca->currentText(), u"OXFORD"_s);
}

// "Imprimir Lista" prints the list chosen in the lower grid with its items;
// with no list chosen it says so and prints nothing.
TEST_P(AtendimentoScreenTest, GiftListPrintsTheChosenListWithItsItems)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (5, 1, 'NOIVA')"_s);
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, ativosn) VALUES "
                 "(101, 1, 'PANELA', 'UN', 'TRAMONTINA', 'S'), (102, 1, 'PRATO', 'CX', 'OXFORD', 'S')"_s);
    registers::ListasDeIndicacao l(db());
    const int nr = l.Salvar(0, 5, 1, u"CASAMENTO"_s, u"2026"_s, l.BuscarPorDescricao(u"P"_s, {1, 0, 0}), 1, u"ANA"_s,
                            QDate(2026, 5, 4));
    TF_LisPres f(contexto);
    abrir(f);
    ASSERT_TRUE(f.btImprimir->isEnabled());
    // Nothing has been searched, so there is no list to print; the message is expected and no
    // page.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione a lista de indicação a imprimir!"_s});
    EXPECT_TRUE(dialogos.paginas.isEmpty());

    digitar(f.Edit1, u"5"_s);
    QTest::mouseClick(f.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(f.grdListas->rowCount(), 1);
    // The first list found is chosen by the search itself, so the button can print without another
    // click.
    QTest::mouseClick(f.btImprimir, Qt::LeftButton);
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QStringList t = dialogos.visualizado.pages[0].texts();
    // The page must contain the number, the beneficiary, the reference, the year, the items and
    // their count as separate texts.
    for (const QString &esperado : {u"LISTA DE INDICAÇÃO"_s, u"Lista Nº: %1"_s.arg(nr), u"Favorecido: 5 - NOIVA"_s,
                                    u"Referente ao: CASAMENTO"_s, u"Ano: 2026"_s, u"PANELA"_s, u"TRAMONTINA"_s,
                                    u"PRATO"_s, u"CX"_s, u"Itens: 2"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.join(u'|').toStdString();
}

// The parameterised tests are instantiated for each fixture class separately.
VX_DB_TEST_SUITE(AtendimentoScreenTest);
// The derived fixture is a test suite of its own and would not run through the line above.
VX_DB_TEST_SUITE(AgendaDeHomonimasTest);

} // namespace
} // namespace vx::test
