#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/dm/ModeloPaginado.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_ConsNF.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/reports/NotasEmitidasFixture.h"
#include "tests/sales/reports/TelaDoRelatorioFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/CorreioParaOStandIn.h"
#include "tests/support/DialogSink.h"
#include "tests/support/SaidaDoDanfeGuardada.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/TestEnv.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/TDM.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/VendrixHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// Joins the database rows of one base with the connected context and the recording dialogs of the
// other. At most one screen exists at a time, owned by `tela`.
class TelaDasNotasEmitidasTest : public NotasEmitidasTest, public TelaDoRelatorio
{
protected:
    // The company, its state and the user go into the context before a screen is built, because
    // the screen opens with the logged company already chosen and reads the user when it writes.
    void SetUp() override
    {
        NotasEmitidasTest::SetUp();
        // A skip or a fatal failure in the base only ends the base's own SetUp. Without this check
        // the connection would be tried with no database behind it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetESTEMP(u"PR"_s);
        contexto.empresa.SetFANTEMP(u"CENTRO"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        // `abrir` creates the screen by its class name through this registry, so nothing can be
        // opened before this call.
        setupSalesScreens(contexto.telas);
        // The messages are read from the sink after each step.
        caixas.setDefaultAnswer(u"OK"_s);
        // The listing reads on a worker behind a window that closes itself.
        modais.allow("QProgressDialog");
    }
    void TearDown() override
    {
        // The screen goes first, while the connection settings and the database it may still be
        // using are there. The base is torn down last.
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        NotasEmitidasTest::TearDown();
    }
    // The screen as the menu opens it, for a user holding `direitos` and
    // the right of the menu entry that opens it.
    TF_ConsNF &abrir(const QStringList &direitos)
    {
        // Set before the screen is built: tests read the state of its buttons right after opening,
        // with no further step to refresh them.
        contexto.direitos =
            shell::DireitosDoUsuario(u"CAIXA1"_s, false, direitos + QStringList{u"ConsultadeNotasEmitidas1"_s});
        // The new screen is built before the old one is destroyed by the reset. A reference from
        // an earlier `abrir` is dead after this line, so a test that opens twice must use the new
        // reference.
        tela.reset(qobject_cast<TF_ConsNF *>(contexto.telas.criar(u"TF_ConsNF"_s, contexto, nullptr)));
        EXPECT_TRUE(tela);
        tela->show();
        // Focus and key events need an active window, and many tests type or ask which field holds
        // the focus.
        QApplication::setActiveWindow(tela.get());
        return *tela;
    }
    // Waits until the first page is in, nothing is loading and the totals have arrived, since
    // tests read the sum labels straight afterwards. Returns false when the time runs out, so
    // callers wrap it in ASSERT_TRUE.
    static bool lido(const TF_ConsNF &t)
    {
        return EsperarAte([&] {
            const ModeloPaginado &m = t.Modelo();
            return m.primeiraPaginaLida() && !m.carregando() && !m.totais().isEmpty();
        });
    }
    // "&Visualizar" over May 2026 as listed (empty when the list was not read).
    QString listagemDeMaio(const QString &arquivo)
    {
        TF_ConsNF &t = abrir({});
        // Only the start is set: the end already stands at 31/05/2026, the day on which the screen
        // opens.
        PorNaCaixa(t.ini, QDate(2026, 5, 1));
        t.BitBtn1->click();
        if (!lido(t))
            return {};
        t.BitBtn4->click();
        // Comparing the whole list also shows that the file was opened once and that nothing else
        // was.
        EXPECT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
        return textoDaPrevia(arquivo);
    }
    // The listing is previewed in the desktop's PDF viewer as "Relatorio.pdf"
    // of the home, never in the report preview: the text of that file, kept
    // as `arquivo`.
    QString textoDaPrevia(const QString &arquivo)
    {
        const QString previa = VendrixHome::file(u"Relatorio.pdf"_s);
        // The emptiness check must come first, as `last()` on an empty list is not allowed.
        EXPECT_FALSE(caixas.opened().isEmpty() || caixas.opened().last() != previa) << "not opened in the viewer";
        EXPECT_TRUE(dialogos.paginas.isEmpty());
        QFile f(previa);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no " << previa.toStdString();
            return {};
        }
        // The text is read from the kept copy, so the file left for inspection is the one the
        // assertions saw.
        const QString pdf = writeArtifact(u"salesreports"_s, arquivo, f.readAll());
        QProcess leitor;
        // -layout keeps the columns of a row on one text line, which the searches for a number
        // beside its customer or a caption beside its sum depend on. The final "-" sends the text
        // to standard output.
        leitor.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        // Also false when the program could not be started, so a machine without pdftotext fails
        // here instead of comparing empty text.
        if (!leitor.waitForFinished(60000)) {
            ADD_FAILURE() << "pdftotext did not end";
            return {};
        }
        return QString::fromUtf8(leitor.readAllStandardOutput());
    }
    // Company and number, as in "1/100", because both companies have an invoice 100. The rows keep
    // the order of the list, so comparisons check the order as well.
    static QStringList notas(const TF_ConsNF &t)
    {
        QStringList l;
        for (int r = 0; r < t.Modelo().rowCount(); ++r)
            l << t.Modelo().valor(r, u"cdemp"_s).toString() + u'/' + t.Modelo().valor(r, u"numnf"_s).toString();
        return l;
    }
    // Moves the grid, by the arrow keys, to the row of invoice `autocod`.
    static void irPara(TF_ConsNF &t, int autocod)
    {
        // The keys go through the grid, so the screen reacts as it does to a user: labels and
        // panel follow the current row. Setting the model index alone would skip that path.
        t.DBGrid1->setFocus();
        QTest::keyClick(t.DBGrid1, Qt::Key_Home, Qt::ControlModifier);
        // Bounded by the row count, so an invoice that is not listed ends the loop and fails below
        // instead of looping for ever.
        for (int r = 0; r < t.Modelo().rowCount() && t.NotaAtual() && t.NotaAtual()->autocod != autocod; ++r)
            QTest::keyClick(t.DBGrid1, Qt::Key_Down);
        ASSERT_TRUE(t.NotaAtual());
        // A failed ASSERT leaves only this helper; the calling test goes on with whatever row is
        // current.
        ASSERT_EQ(t.NotaAtual()->autocod, autocod);
    }

    // The grid cell of `campo` on the current row opened by F2, typed over
    // key by key and left with `saida`; false when no editor opened.
    static bool digitarNaGrade(TF_ConsNF &t, const QString &campo, const QString &texto, Qt::Key saida)
    {
        const QList<ColunaDaGrade> &colunas = t.Modelo().Colunas();
        int c = 0;
        while (c < colunas.size() && colunas.at(c).campo != campo)
            ++c;
        // The cell is on the current row, so `irPara` has to come first.
        const QModelIndex i = t.DBGrid1->model()->index(t.DBGrid1->currentIndex().row(), c);
        // The cell's editor is a line edit inside the viewport. One that was closed may linger
        // there hidden until it is deleted, hence the visibility check.
        const auto aberto = [&t]() -> QLineEdit * {
            for (QLineEdit *e : t.DBGrid1->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    return e;
            return nullptr;
        };
        // A double click may have opened it already.
        QLineEdit *editor = t.DBGrid1->currentIndex() == i ? aberto() : nullptr;
        if (!editor) {
            t.DBGrid1->setFocus();
            t.DBGrid1->setCurrentIndex(i);
            QTest::keyClick(t.DBGrid1, Qt::Key_F2);
            editor = aberto();
        }
        if (!editor)
            return false;
        // Selecting and deleting first makes an empty `texto` clear the cell, which typing nothing
        // would not do.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, saida);
        // Enter commits through a queued call.
        QCoreApplication::processEvents();
        // A closed editor is deleted later, and processing events may leave that pending. Flushing
        // it here keeps the next call from meeting the old editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    static QModelIndex celula(const TF_ConsNF &t, const QString &campo)
    {
        const QList<ColunaDaGrade> &colunas = t.Modelo().Colunas();
        for (int c = 0; c < colunas.size(); ++c)
            if (colunas.at(c).campo == campo)
                return t.DBGrid1->model()->index(t.DBGrid1->currentIndex().row(), c);
        // An invalid index when no column has that field.
        return {};
    }

    // Owned here and not by a parent, since the screen is created with none.
    std::unique_ptr<TF_ConsNF> tela;
};

// Follows the list from its empty start through a dated query, a cost-price query, a search by
// number and two popup entries. Each query builds on the filters left by the step before.
TEST_P(TelaDasNotasEmitidasTest, TheListStaysEmptyUntilAskedThenShowsTheFilteredInvoicesAndTheirTotals)
{
    TF_ConsNF &t = abrir({});
    EXPECT_EQ(t.ini->text(), u"31/05/2026"_s);
    EXPECT_EQ(t.fin->text(), u"31/05/2026"_s);
    EXPECT_EQ(t.cbemp->currentText(), u"001"_s) << "the logged company, three digits";
    EXPECT_FALSE(t.BitBtn6->isEnabled()) << "no right to cancel";
    EXPECT_FALSE(t.BitBtn2->isEnabled());
    EXPECT_EQ(t.Modelo().rowCount(), 0) << "nothing runs on show";

    // Only digits are typed; the box supplies the slashes.
    digitar(t.ini, u"01052026"_s);
    QTest::keyClick(t.ini, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t.fin) << "Enter moves to the next field";
    // The first entry is the blank one, which stands for every company. That is why 2/100 joins
    // the list.
    t.cbemp->setCurrentIndex(0);
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/100 2/100 1/101 1/102 1/104 1/103 1/105"_s);
    EXPECT_EQ(t.lbQtde->text(), u"7"_s);
    // The sums fit together: 20,25 in and 198,50 out make the 218,75 of products. The 42,00
    // cancelled, 30,00 of 102 and 12,00 of 104, stays outside it.
    EXPECT_EQ(t.lbEntrada->text(), u"20,25"_s);
    EXPECT_EQ(t.lbCanceladas->text(), u"42,00"_s);
    EXPECT_EQ(t.lbSaida->text(), u"198,50"_s);
    EXPECT_EQ(t.lbProdutos->text(), u"218,75"_s);
    EXPECT_EQ(t.lbPisPF->text(), u"4,32"_s);
    EXPECT_EQ(t.lbBasePJ->text(), u"90,50"_s);

    t.CheckBox2->click(); // "Em Preço de Custo"
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(t.lbProdutos->text(), u"228,75"_s);

    // A typed invoice number finds the invoice whatever its date.
    digitar(t.nota, u"102"_s);
    // Enter leaves the box, and it is the leaving that clears the dates. Setting the text alone
    // would keep the period.
    QTest::keyClick(t.nota, Qt::Key_Return);
    // An empty date box still returns its slashes, so they are taken out before testing for
    // emptiness.
    EXPECT_TRUE(t.ini->text().remove(u'/').trimmed().isEmpty()) << "leaving the number clears the dates";
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/102"_s);
    EXPECT_EQ(t.Label12->text(), u"F4 - Motivo Cancelamento"_s) << "the first row is current and cancelled";

    // The sale of invoice 1/101 was cancelled: the label tells what to do.
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 202 AND cdemp_v = 1"_s);
    // The entry sets its own period and runs the query, with no click on the query button, but the
    // result still has to be awaited.
    t.Popup(u"Do Mês"_s);
    ASSERT_TRUE(lido(t));
    irPara(t, 2);
    EXPECT_EQ(t.lbSTVenda->text(), u"Pedido Cancelado. Inutilize a Numeração e Cancele esta Nota Fiscal!"_s);
    // Moving to another invoice must take the warning away again, not just set it where it
    // applies.
    irPara(t, 1);
    EXPECT_TRUE(t.lbSTVenda->text().isEmpty());

    t.Popup(u"Não Enviadas"_s);
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"2/100 1/101"_s) << "the NFC-e neither cancelled nor sent this month";
    EXPECT_TRUE(t.CheckBox3->isChecked());
}

// Leaving a filled invoice number clears the dates, the customer and the
// sale, whatever the other filters hold; leaving it empty clears nothing.
// The bases and their PIS/COFINS, each on its own label.
TEST_P(TelaDasNotasEmitidasTest, LeavingAFilledNumberClearsThePeriodCustomerAndSaleAndEachBaseHasItsLabel)
{
    TF_ConsNF &t = abrir({});
    // The blank company leaves the other filters to do the narrowing.
    t.cbemp->setCurrentIndex(0);
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.Edit1->setText(u"8"_s);
    t.pedido->setText(u"202"_s);
    t.edtitem->setText(u"30"_s);
    t.nota->setFocus();
    QTest::keyClick(t.nota, Qt::Key_Return);
    // The same Enter as below, but on an empty box, which shows that the clearing depends on a
    // number being there.
    EXPECT_EQ(t.ini->text(), u"01/05/2026"_s) << "an empty number clears nothing";
    EXPECT_EQ(t.Edit1->text(), u"8"_s);
    EXPECT_EQ(t.pedido->text(), u"202"_s);
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/101"_s) << "MARIA's sale 202 with item 30";

    digitar(t.nota, u"101"_s);
    QTest::keyClick(t.nota, Qt::Key_Return);
    EXPECT_TRUE(t.ini->text().remove(u'/').trimmed().isEmpty());
    EXPECT_TRUE(t.fin->text().remove(u'/').trimmed().isEmpty());
    EXPECT_TRUE(t.Edit1->text().isEmpty());
    EXPECT_TRUE(t.pedido->text().isEmpty());
    EXPECT_EQ(t.edtitem->text(), u"30"_s) << "the item is not the number's to clear";
    // Cleared by hand so that the next query runs on the number and nothing else.
    t.edtitem->clear();
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/101"_s);

    // Every invoice of May: JOAO's CPF (11) is PF, MARIA's CNPJ with its
    // punctuation (18) PJ, PEDRO's 13 characters neither; cancelled ones
    // count in no base.
    t.nota->clear();
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    PorNaCaixa(t.fin, QDate(2026, 5, 31));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    ASSERT_EQ(t.Modelo().rowCount(), 7);
    // The bases leave out 102 and 104, which are cancelled. PF is 110,00 + 8,25 = 118,25 and PJ is
    // 45,50 + 45,00 = 90,50; the remaining 10,00 belongs to neither. At 3,65 % they give 4,32 and
    // 3,30.
    EXPECT_EQ((QStringList{t.lbBasePF->text(), t.lbBasePJ->text(), t.lbPisPF->text(), t.lbPisPJ->text()}),
              (QStringList{u"118,25"_s, u"90,50"_s, u"4,32"_s, u"3,30"_s}));
}

// On a machine in Honolulu, its 31/05 at 18:00 is already 01/06 in the
// shop's Paraná: the list starts at the shop's day, the one its invoices
// are issued on.
TEST_P(TelaDasNotasEmitidasTest, TheDatesStartAtTheShopsDay)
{
    // Lives to the end of the test, so the process stays in that zone while the screen opens and
    // the popup runs. Honolulu is seven hours behind Paraná: 18:00 there is 01:00 of the next day
    // in the shop.
    const FusoDoProcesso havai("Pacific/Honolulu");
    ASSERT_EQ(relogio.now().date(), QDate(2026, 5, 31)) << "the machine's day";
    TF_ConsNF &t = abrir({});
    EXPECT_EQ(t.ini->text(), u"01/06/2026"_s);
    EXPECT_EQ(t.fin->text(), u"01/06/2026"_s);
    // The popup's "today" is the shop's day at both ends of the period.
    for (const QString &entrada : {u"De Hoje"_s, u"Do Mês"_s}) {
        // "Do Mês" runs from the first of the month to the current day. On 01/06 both ends fall on
        // the same date, so a period taken from the machine's day would show 31/05.
        t.Popup(entrada);
        ASSERT_TRUE(lido(t));
        EXPECT_EQ(t.ini->text(), u"01/06/2026"_s) << entrada.toStdString();
        EXPECT_EQ(t.fin->text(), u"01/06/2026"_s) << entrada.toStdString();
    }
}

// The filter lists as the screen opens and as each drops down again; each
// lookup has its button, which puts the chosen code in its box; the carrier's
// offers only carriers of some invoice and names the one of the register
// company chosen; an unknown CFOP is told.
TEST_P(TelaDasNotasEmitidasTest, TheFilterListsDropDownAnewAndEachLookupHasItsButton)
{
    // A name made of blanks counts as no name: company 3 is left out of the filter list but stays
    // in the register list, which goes by code.
    db().command(u"INSERT INTO t_emp (cdemp, deemp) VALUES (3, '  ')"_s);
    // Written in the opposite order to the one expected, so the list is seen to sort by name.
    db().command(u"INSERT INTO t_bco (cdban, deban) VALUES ('341', 'ITAU'), ('001', 'BANCO DO BRASIL')"_s);
    db().command(u"INSERT INTO t_fpgto (cdfpg, defpg) VALUES (5, 'BOLETO')"_s);
    // Carrier 88 is on no invoice. It is there to be missing from the carrier lookup further down.
    db().command(u"INSERT INTO t_for (cdfor, cdemp, defor) VALUES (77, 1, 'TRANSPORTES SUL'), "
                 "(88, 1, 'FORNECEDOR SEM FRETE')"_s);
    TF_ConsNF &t = abrir({});
    const auto itens = [](const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    // Dropping the list down is what reads it again; closing it at once leaves the choice as it
    // was.
    const auto abrirLista = [](QComboBox *c) {
        c->showPopup();
        c->hidePopup();
    };
    EXPECT_EQ(itens(t.cbemp), (QStringList{QString(), u"001"_s, u"002"_s})) << "companies with a name";
    EXPECT_EQ(itens(t.cbempcad), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(t.cbempcad->currentText(), u"1"_s);
    EXPECT_EQ(itens(t.cbusu), (QStringList{QString(), u"ANA"_s, u"BIA"_s}));
    EXPECT_EQ(itens(t.cbpor), (QStringList{QString(), u"BANCO DO BRASIL"_s, u"ITAU"_s}));
    // Only the blank entry: the period is still the single day 31/05, and the conditions offered
    // are those of the invoices within it.
    EXPECT_EQ(itens(t.cbpgto), QStringList{QString()});

    // What other terminals wrote while the screen was open shows as the
    // lists drop down; the choice stays.
    db().command(u"INSERT INTO t_emp (cdemp, deemp) VALUES (4, 'LOJA SUL')"_s);
    db().command(u"INSERT INTO t_nfs (autocod, cdemp, numnf, modelo, emis, cdusu) VALUES "
                 "(8, 1, 106, '55', '2026-05-31 17:00:00', 'CAIO')"_s);
    // Chosen before the refill, so that a refill that resets the box would be noticed.
    t.cbusu->setCurrentIndex(t.cbusu->findText(u"BIA"_s));
    abrirLista(t.cbemp);
    abrirLista(t.cbusu);
    EXPECT_EQ(itens(t.cbemp), (QStringList{QString(), u"001"_s, u"002"_s, u"004"_s}));
    EXPECT_EQ(t.cbemp->currentText(), u"001"_s);
    EXPECT_EQ(itens(t.cbusu), (QStringList{QString(), u"ANA"_s, u"BIA"_s, u"CAIO"_s}));
    EXPECT_EQ(t.cbusu->currentText(), u"BIA"_s);

    // The payment conditions of the period's invoices of the company; with
    // a date missing, every one with a description.
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    abrirLista(t.cbpgto);
    EXPECT_EQ(itens(t.cbpgto), (QStringList{QString(), u"003 - A PRAZO"_s, u"001 - A VISTA"_s}));
    // With a date missing the period no longer limits the list, so 005, which no listed invoice
    // uses, appears as well. The order is by description, not by code.
    t.ini->clear();
    abrirLista(t.cbpgto);
    EXPECT_EQ(itens(t.cbpgto), (QStringList{QString(), u"003 - A PRAZO"_s, u"001 - A VISTA"_s, u"005 - BOLETO"_s}));

    struct Busca
    {
        const char *botao;
        QLineEdit *caixa;
        const char *tabela, *resposta;
    };
    // The order matters: the carrier's request is picked out below by its position, the fourth.
    const Busca buscas[] = {
        {"SpeedButton1", t.Edit1, "t_cli", "8"},     {"SpeedButton2", t.cbven, "t_vende", "5"},
        {"SpeedButton4", t.editcfop, "t_cfop", "5102"}, {"SpeedButton3", t.edtfor, "t_for", "77"},
        {"SpeedButton5", t.edtitem, "t_itens", "10"},
    };
    for (const Busca &b : buscas) {
        SCOPED_TRACE(b.botao);
        auto *botao = t.findChild<QPushButton *>(QString::fromLatin1(b.botao));
        ASSERT_NE(botao, nullptr);
        // What the recording dialog will return as the chosen code, set before the click that
        // opens it.
        dialogos.resposta = QString::fromLatin1(b.resposta);
        botao->click();
        // Guards the `last()` below when a button asked for nothing.
        ASSERT_FALSE(dialogos.pedidos.isEmpty());
        EXPECT_EQ(dialogos.pedidos.last().tabela, QString::fromLatin1(b.tabela));
        EXPECT_EQ(b.caixa->text(), QString::fromLatin1(b.resposta));
        EXPECT_EQ(QApplication::focusWidget(), b.caixa);
    }
    EXPECT_EQ(t.lbdefor->text(), u"TRANSPORTES SUL"_s) << "the carrier of register company 1";
    // The carrier's lookup, run on the database, offers only carriers of an invoice.
    const shell::PedidoDeConsulta transportadores = dialogos.pedidos.at(3);
    shell::PesquisaDaConsulta pesquisa(db(), transportadores, 1);
    // An empty search text sets no limit of its own, so what is missing from the result was left
    // out by the request itself.
    pesquisa.Pesquisar(QString());
    QStringList codigos;
    for (const QVariantList &l : pesquisa.Linhas())
        codigos << l.value(pesquisa.IndiceDaColuna(u"cdfor"_s)).toString();
    // A carrier may come back once for each of its invoices; only the distinct codes matter here.
    codigos.removeDuplicates();
    EXPECT_EQ(codigos, QStringList{u"77"_s});
    // Registered under company 1, the carrier has no name under company 2.
    t.cbempcad->setCurrentIndex(t.cbempcad->findText(u"2"_s));
    // The code is typed again because the name is looked up on leaving the box, here with register
    // company 2 chosen.
    digitar(t.edtfor, u"77"_s);
    QTest::keyClick(t.edtfor, Qt::Key_Return);
    EXPECT_TRUE(t.lbdefor->text().isEmpty()) << t.lbdefor->text().toStdString();

    // Nothing has been told so far, so the message after the unknown CFOP is certain to come from
    // it.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    digitar(t.editcfop, u"9999"_s);
    QTest::keyClick(t.editcfop, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"CFOP não cadastrado no banco de dados"_s});

    // "&Boletos" by its right: withheld above, granted here.
    EXPECT_FALSE(t.BitBtn5->isEnabled());
    // Opening again destroys the screen behind `t`, so `t` must not be used after this line.
    EXPECT_TRUE(abrir({u"Imprimir Boleto Bancário"_s}).BitBtn5->isEnabled());
}

// The boxes that run the query, the date label's double click, the grid's
// F4 and F5, and each popup entry, read in the list they give.
TEST_P(TelaDasNotasEmitidasTest, TheBoxesKeysAndPopupEntriesGiveTheListTheyName)
{
    // Invoice 3 is number 102, the cancelled one whose reason F4 shows further down.
    db().command(u"UPDATE t_nfs SET usucanc = 'CAIXA2', dtcanc = '2026-05-06 09:30:00', "
                 "motivocanc = 'ERRO DE DIGITACAO' WHERE autocod = 3"_s);
    TF_ConsNF &t = abrir({});
    PorNaCaixa(t.ini, QDate(2026, 5, 4));
    PorNaCaixa(t.fin, QDate(2026, 5, 5));
    t.cbemp->setCurrentIndex(0);
    // The double click switches the date the period applies to, from issue to sending, and a
    // second one switches it back.
    QTest::mouseDClick(t.lbData, Qt::LeftButton);
    EXPECT_EQ(t.lbData->text(), u"Envio"_s);
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/100"_s) << "sent on 04/05 and 05/05";
    QTest::mouseDClick(t.lbData, Qt::LeftButton);
    EXPECT_EQ(t.lbData->text(), u"Emissão"_s);
    PorNaCaixa(t.fin, QDate(2026, 5, 31));
    PorNaCaixa(t.ini, QDate(2026, 5, 1));

    // Ticked beforehand to show that ticking CheckBox3 takes it off. The reverse is checked below,
    // so the two boxes never stay ticked together.
    t.chkDescontoNoItem->click();
    ASSERT_TRUE(t.chkDescontoNoItem->isChecked());
    // The click runs the query itself, so the wait follows without the query button.
    t.CheckBox3->click();
    ASSERT_TRUE(lido(t));
    EXPECT_FALSE(t.chkDescontoNoItem->isChecked());
    EXPECT_EQ(t.cbtipo->currentText(), u"NFC"_s);
    EXPECT_EQ(t.st->currentText(), u"A"_s);
    EXPECT_EQ(notas(t).join(u' '), u"2/100 1/101"_s) << "the NFC-e neither cancelled nor sent";
    // Unticking clears the status but leaves the kind at NFC. The list therefore widens only to
    // the other NFC-e, 105, and not to all seven invoices.
    t.CheckBox3->click();
    ASSERT_TRUE(lido(t));
    EXPECT_TRUE(t.st->currentText().isEmpty());
    EXPECT_EQ(notas(t).join(u' '), u"2/100 1/101 1/105"_s);
    t.CheckBox3->click();
    t.chkDescontoNoItem->click();
    EXPECT_FALSE(t.CheckBox3->isChecked());
    // Put back by hand, since unticking does not reset the kind and the next lists need every
    // invoice.
    t.cbtipo->setCurrentIndex(0);
    t.st->setCurrentIndex(0);

    t.cbentregue->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/100"_s) << "the delivered sale";
    t.cbentregue->click();
    ASSERT_TRUE(lido(t));
    t.CheckBox4->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"2/100 1/101 1/104"_s) << "MARIA lives in SC";
    t.CheckBox4->click();
    ASSERT_TRUE(lido(t));
    ASSERT_EQ(t.Modelo().rowCount(), 7);
    // Striped white and light grey; cancelled rows in grey, NFC-e still to
    // be sent in green, the rest black; the selected row white on navy.
    QStringList cores;
    // One text per row, background and then foreground, read from column 2 as the grid would paint
    // it.
    for (int r = 0; r < t.Modelo().rowCount(); ++r)
        cores << t.Modelo().index(r, 2).data(Qt::BackgroundRole).value<QColor>().name() + u' '
                     + t.Modelo().index(r, 2).data(Qt::ForegroundRole).value<QColor>().name();
    EXPECT_EQ(cores, (QStringList{u"#ffffff #000000"_s, u"#efefef #008000"_s, u"#ffffff #008000"_s,
                                  u"#efefef #808080"_s, u"#ffffff #808080"_s, u"#efefef #000000"_s,
                                  u"#ffffff #000000"_s}))
        << notas(t).join(u' ').toStdString();
    EXPECT_EQ(t.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(t.DBGrid1->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::white));

    irPara(t, 3);
    caixas.clear();
    QTest::keyClick(t.DBGrid1, Qt::Key_F4);
    EXPECT_EQ(caixas.texts(), QStringList{u"Usuário: CAIXA2\nData: 06/05/2026 09:30:00\n\nMotivo: ERRO DE DIGITACAO"_s});
    QString cabecalho;
    // Registered before the key is pressed: a modal dialog blocks the key call until it is closed,
    // so the handler has to read the header and press Escape from within.
    modais.expect([&](QWidget *d) {
        cabecalho = d->findChild<QLabel *>(u"nota"_s)->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(t.DBGrid1, Qt::Key_F5);
    EXPECT_EQ(cabecalho, u"102 - PEDRO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // A code that is not a number is told, and the list stays as it was.
    caixas.clear();
    t.Edit1->setText(u"7A"_s);
    t.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente inválido: informe somente números."_s});
    // Still the seven rows of the last query, so the bad code stopped the search before it emptied
    // the list.
    EXPECT_EQ(t.Modelo().rowCount(), 7);
    t.Edit1->clear();

    // "Pela Nota" finds the current invoice by its key once; the next query
    // finds its number in every company.
    irPara(t, 1);
    t.Popup(u"Pela Nota"_s);
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(t.nota->text(), u"100"_s);
    // Number 100 exists in both companies and no company is chosen, yet one row comes back: the
    // popup goes by the invoice's key and not by the number it puts in the box.
    EXPECT_EQ(notas(t).join(u' '), u"1/100"_s);
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    EXPECT_EQ(notas(t).join(u' '), u"1/100 2/100"_s);

    irPara(t, 1);
    t.Popup(u"Pelo Cliente"_s);
    ASSERT_TRUE(lido(t));
    EXPECT_TRUE(t.nota->text().isEmpty()) << "the filters were cleared first";
    EXPECT_EQ(t.Edit1->text(), u"7"_s);
    EXPECT_EQ(t.ini->text(), u"01/05/2026"_s);
    EXPECT_EQ(t.fin->text(), u"31/05/2026"_s);
    EXPECT_EQ(notas(t).join(u' '), u"1/100 1/103"_s) << "JOAO's invoices of the month";

    // Both entries start from the customer and month left by "Pelo Cliente". The checks show that
    // each clears them, sets its kind and goes back to the current day.
    for (const auto &[entrada, tipo] : {std::pair{u"Notas Grandes"_s, u"NFE"_s}, std::pair{u"Notas Pequenas"_s, u"NFC"_s}}) {
        SCOPED_TRACE(entrada.toStdString());
        t.Popup(entrada);
        ASSERT_TRUE(lido(t));
        EXPECT_EQ(t.cbtipo->currentText(), tipo);
        EXPECT_EQ(t.ini->text(), u"31/05/2026"_s);
        EXPECT_EQ(t.fin->text(), u"31/05/2026"_s);
        EXPECT_TRUE(t.Edit1->text().isEmpty());
        EXPECT_EQ(t.Modelo().rowCount(), 0) << "nothing issued on the 31st";
    }
}

// Covers the panel below the grid. The columns that `linha` joins are receipt, protocol, key, the
// consumer's CPF and the sent flag, so "||||N" is an invoice with nothing typed.
TEST_P(TelaDasNotasEmitidasTest, TheAuthorisationDataIsTypedOnlyUnderItsRightAndAFilledOneAfterTheUsersOwnConfirmation)
{
    {
        TF_ConsNF &t = abrir({});
        PorNaCaixa(t.ini, QDate(2026, 5, 1));
        t.BitBtn1->click();
        ASSERT_TRUE(lido(t));
        irPara(t, 4);
        EXPECT_TRUE(t.edIdNota->isReadOnly()) << "without the right";
        EXPECT_FALSE(t.edCpfNfc->isReadOnly()) << "the consumer's CPF may always be typed";
    }
    // Opens a new screen with the right; the one of the block above is gone by then.
    TF_ConsNF &t = abrir({u"Notas Fiscais Emitidas - Lançar ID da Nota"_s});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 4);
    ASSERT_FALSE(t.edIdNota->isReadOnly()) << "an empty key is typed directly";
    digitar(t.edProtocolo, u"141260000000004"_s);
    // The first 43 digits of the valid key with 0 as the check digit. It is a bad key only while
    // the valid one does not itself end in 0.
    digitar(t.edIdNota, ChaveValida.left(43) + u'0');
    QTest::keyClick(t.edIdNota, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"chave de acesso"_s)) << "a bad check digit is told";
    // The protocol typed just before is not written either: a key that is refused holds back the
    // whole panel.
    EXPECT_EQ(linha(4), u"||||N"_s) << "and nothing written";
    digitar(t.edIdNota, ChaveValida);
    QTest::keyClick(t.edIdNota, Qt::Key_Return);
    EXPECT_EQ(linha(4), u"|141260000000004|%1||S"_s.arg(ChaveValida)) << "protocol and key: sent";
    EXPECT_TRUE(t.edIdNota->isReadOnly()) << "a filled key is locked again";

    // The prepared answer of the confirmation dialog. While it is false the double click must
    // change nothing.
    dialogos.liberacao.ok = false;
    QTest::mouseDClick(t.edIdNota, Qt::LeftButton);
    ASSERT_FALSE(dialogos.liberacoes.isEmpty());
    EXPECT_EQ(dialogos.liberacoes.last().modo, 1);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Alterar Nro. do ID da Nota"_s);
    EXPECT_EQ(dialogos.liberacoes.last().textoInformado, u"103"_s);
    // No caption over the number: a blank one, since the dialog heads an
    // empty one with its own "Desconto Permitido".
    EXPECT_EQ(dialogos.liberacoes.last().grupoInformado, u" "_s);
    EXPECT_TRUE(t.edIdNota->isReadOnly()) << "refused";
    dialogos.liberacao.ok = true;
    QTest::mouseDClick(t.edIdNota, Qt::LeftButton);
    EXPECT_FALSE(t.edIdNota->isReadOnly()) << "confirmed by the user's own password";
    digitar(t.edIdNota, QString());
    QTest::keyClick(t.edIdNota, Qt::Key_Return);
    // The flag follows the key: with the key gone it goes back to N although the protocol is still
    // there.
    EXPECT_EQ(linha(4), u"|141260000000004|||N"_s) << "clearing the key marks it not sent";
}

// The same data typed straight into the grid's cells: Down to the next row
// saves the cell; a filled one opens only after a double click and the
// user's own confirmation; without the right only the consumer's CPF opens.
TEST_P(TelaDasNotasEmitidasTest, TheAuthorisationDataIsTypedInTheGridAndSavedByDownToTheNextRow)
{
    {
        TF_ConsNF &t = abrir({});
        PorNaCaixa(t.ini, QDate(2026, 5, 1));
        t.BitBtn1->click();
        ASSERT_TRUE(lido(t));
        irPara(t, 4);
        // False means that no editor opened, so the lock works before anything is typed and not
        // when it is saved.
        EXPECT_FALSE(digitarNaGrade(t, u"nrprotocol"_s, u"141260000000004"_s, Qt::Key_Down)) << "without the right";
        irPara(t, 4);
        caixas.clear();
        EXPECT_TRUE(digitarNaGrade(t, u"cpfnfc"_s, u"12345678909"_s, Qt::Key_Down)) << "the consumer's CPF opens";
        EXPECT_EQ(caixas.texts(),
                  QStringList{u"Usuário sem permissão para lançar o ID da nota: o CPF digitado não foi gravado."_s});
        EXPECT_EQ(linha(4), u"||||N"_s) << "but without the right nothing typed is saved";
        irPara(t, 4);
        EXPECT_EQ(t.Modelo().valor(t.DBGrid1->currentIndex().row(), u"cpfnfc"_s).toString(), QString())
            << "the grid shows what is stored";
        caixas.clear();
        digitar(t.edCpfNfc, u"12345678909"_s);
        // The panel has its own way of saving, so the refusal is checked there as well as in the
        // grid.
        QTest::keyClick(t.edCpfNfc, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(),
                  QStringList{u"Usuário sem permissão para lançar o ID da nota: o CPF digitado não foi gravado."_s});
        EXPECT_EQ(linha(4), u"||||N"_s) << "nor from the panel";
    }
    TF_ConsNF &t = abrir({u"Notas Fiscais Emitidas - Lançar ID da Nota"_s});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 4);
    caixas.clear();
    ASSERT_TRUE(digitarNaGrade(t, u"cpfnfc"_s, u"12345678909"_s, Qt::Key_Down));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(linha(4), u"|||12345678909|N"_s) << "with the right the consumer's CPF is saved";
    // Invoice 7 is number 105, listed right after 103.
    EXPECT_EQ(t.NotaAtual()->autocod, 7) << "Down went on to the next row";
    irPara(t, 4);
    ASSERT_TRUE(digitarNaGrade(t, u"nrprotocol"_s, u"141260000000004"_s, Qt::Key_Down));
    EXPECT_EQ(linha(4), u"|141260000000004||12345678909|N"_s) << "a protocol without a key: not sent";
    EXPECT_EQ(t.NotaAtual()->autocod, 7);
    // Down has moved on after each save, so every further cell of invoice 4 starts by going back
    // to it.
    irPara(t, 4);
    EXPECT_EQ(t.edProtocolo->text(), u"141260000000004"_s) << "the panel shows what the grid saved";
    ASSERT_TRUE(digitarNaGrade(t, u"idnota"_s, ChaveValida.left(43) + u'0', Qt::Key_Down));
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"chave de acesso"_s)) << "a bad check digit is told";
    EXPECT_EQ(linha(4), u"|141260000000004||12345678909|N"_s) << "and nothing written";
    irPara(t, 4);
    ASSERT_TRUE(digitarNaGrade(t, u"idnota"_s, ChaveValida, Qt::Key_Down));
    EXPECT_EQ(linha(4), u"|141260000000004|%1|12345678909|S"_s.arg(ChaveValida)) << "protocol and key: sent";
    irPara(t, 4);
    // The grid must show the new key and flag without a new query.
    EXPECT_EQ(t.Modelo().valor(t.DBGrid1->currentIndex().row(), u"idnota"_s).toString(), ChaveValida);
    EXPECT_EQ(t.Modelo().valor(t.DBGrid1->currentIndex().row(), u"env"_s).toString(), u"S"_s);

    EXPECT_FALSE(digitarNaGrade(t, u"idnota"_s, QString(), Qt::Key_Down)) << "a filled key is locked";
    const QModelIndex chave = celula(t, u"idnota"_s);
    // Taken while invoice 4 is the current row, since `celula` goes by it. The double clicks below
    // reuse the same rectangle.
    const QRect r = t.DBGrid1->visualRect(chave);
    dialogos.liberacao.ok = false;
    // Sent to the viewport, which is the widget that receives the mouse in an item view.
    QTest::mouseDClick(t.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_FALSE(dialogos.liberacoes.isEmpty());
    EXPECT_EQ(dialogos.liberacoes.last().modo, 1);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Alterar Nro. do ID da Nota"_s);
    EXPECT_EQ(dialogos.liberacoes.last().textoInformado, u"103"_s);
    // No caption over the number: a blank one, since the dialog heads an
    // empty one with its own "Desconto Permitido".
    EXPECT_EQ(dialogos.liberacoes.last().grupoInformado, u" "_s);
    EXPECT_FALSE(digitarNaGrade(t, u"idnota"_s, QString(), Qt::Key_Down)) << "refused";
    dialogos.liberacao.ok = true;
    QTest::mouseDClick(t.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    // The double click may already have opened the editor; the helper then types into that one
    // instead of pressing F2.
    ASSERT_TRUE(digitarNaGrade(t, u"idnota"_s, QString(), Qt::Key_Down)) << "confirmed by the user's own password";
    EXPECT_EQ(linha(4), u"|141260000000004||12345678909|N"_s) << "clearing the key marks it not sent";
    irPara(t, 4);
    EXPECT_TRUE(digitarNaGrade(t, u"idnota"_s, ChaveValida, Qt::Key_Return)) << "an empty key opens again";
    EXPECT_EQ(linha(4), u"|141260000000004|%1|12345678909|S"_s.arg(ChaveValida)) << "Enter saves it too";
    irPara(t, 7);
    EXPECT_FALSE(digitarNaGrade(t, u"nrprotocol"_s, QString(), Qt::Key_Down))
        << "the unlocking was for the other invoice's key only";
    // Invoice 7 is the last row, so Down has nowhere to go. The cell must be saved all the same,
    // and the row stays current.
    ASSERT_TRUE(digitarNaGrade(t, u"nrrecibo"_s, u"412600000000007"_s, Qt::Key_Down));
    EXPECT_EQ(linha(7), u"412600000000007|141260000000007|||N"_s) << "Down saves the last row's cell too (no key: not sent)";
    EXPECT_EQ(t.NotaAtual()->autocod, 7);
}

// "&Boletos" hands the boleto screen the current invoice in invoice mode: its
// company, the customer's company and code, its sale as the title number,
// the sale's company and the invoice's key; the right withheld opens nothing.
TEST_P(TelaDasNotasEmitidasTest, TheBoletosOfTheCurrentInvoiceOpenWithItsCompanyCustomerSaleAndKey)
{
    // Takes the place of the boleto screen. It keeps what it is handed in a list that belongs to
    // the test, so the requests can still be read after the window is gone.
    struct Tela : QWidget, shell::IBoletosDaNota
    {
        Tela(QWidget *dono, QList<shell::BoletosDaNota> &p) : QWidget(dono), pedidos(p) {}
        void EmitirBoletos(const shell::BoletosDaNota &n) override { pedidos << n; }
        QList<shell::BoletosDaNota> &pedidos;
    };
    QList<shell::BoletosDaNota> pedidos;
    contexto.telas.registrar(shell::TelaDeBoletos(), [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new Tela(dono, pedidos);
    });
    // Withheld first and granted second, with one shared list: a single request at the end proves
    // that the first round sent nothing.
    for (const bool comDireito : {false, true}) {
        SCOPED_TRACE(comDireito ? "granted" : "withheld");
        TF_ConsNF &t = abrir(comDireito ? QStringList{u"Imprimir Boleto Bancário"_s} : QStringList{});
        t.cbemp->setCurrentIndex(0);
        PorNaCaixa(t.ini, QDate(2026, 5, 1));
        t.BitBtn1->click();
        ASSERT_TRUE(lido(t));
        // Invoice 6 belongs to company 2 and its customer to company 1, so swapping the two
        // companies would show in the comparison below.
        irPara(t, 6);
        EXPECT_EQ(t.BitBtn5->isEnabled(), comDireito);
        // Clicking a disabled button does nothing in Qt, so the same line serves both rounds.
        t.BitBtn5->click();
    }
    ASSERT_EQ(pedidos.size(), 1) << "only under the right";
    const shell::BoletosDaNota &b = pedidos.first();
    // In order: mode, invoice company, customer's company, customer, sale, the sale's company,
    // invoice key and total. Sale 201 and key 6 differ, so one can't stand in for the other.
    EXPECT_EQ(QStringList({b.tipo, b.codemp, b.empcli, b.cdcli, b.codtit, b.empven, QString::number(b.codnf), b.total.toString(2)}),
              (QStringList{u"N"_s, u"2"_s, u"1"_s, u"8"_s, u"201"_s, u"2"_s, u"6"_s, u"45,00"_s}));
    EXPECT_EQ(b.lbtotal, u"Valor Total da Venda R$: 45,00"_s);
}

// "&Excel" hands every listed invoice to the data export, under the grid's
// titles and as the grid shows them.
TEST_P(TelaDasNotasEmitidasTest, TheExportHoldsEveryListedInvoiceAsTheGridShowsIt)
{
    // The logged company stays chosen, which leaves 2/100 out: six invoices here, against seven
    // with every company.
    TF_ConsNF &t = abrir({});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    t.BitBtn8->click();
    // The export is awaited rather than read straight after the click.
    ASSERT_TRUE(EsperarAte([&] { return !dialogos.exportado.isEmpty(); }));
    EXPECT_EQ(dialogos.exportado.value(0),
              (QStringList{u"Emp"_s, u"Emissão"_s, u"Nota"_s, u"Serie"_s, u"NatOp"_s, u"Pedido"_s, u"Código"_s,
                           u"Cliente"_s, u"Valor "_s, u"CPFNFC"_s, u"Base Calc "_s, u"ICMS "_s, QString(), u"Obs"_s,
                           u"ST"_s, u"Cancelado por:"_s, QString(), u"Recibo"_s, u"Protocolo"_s, u"ChaveNfe"_s,
                           u"Envio"_s}));
    QStringList notas, valores;
    // Row 0 holds the titles. Columns 2 and 8 are "Nota" and "Valor ", as the heading above shows.
    for (int l = 1; l < dialogos.exportado.size(); ++l) {
        notas << dialogos.exportado.at(l).value(2);
        valores << dialogos.exportado.at(l).value(8);
    }
    EXPECT_EQ(notas, (QStringList{u"100"_s, u"101"_s, u"102"_s, u"104"_s, u"103"_s, u"105"_s}));
    EXPECT_EQ(valores, (QStringList{u"110,00"_s, u"45,50"_s, u"30,00"_s, u"12,00"_s, u"8,25"_s, u"10,00"_s}));
}

// Goes through the ways a cancellation can stop before the one that succeeds: password refused,
// box cancelled, blank reason. After that it reactivates the invoice and tries one that is already
// authorised.
TEST_P(TelaDasNotasEmitidasTest, CancellingAndReactivatingAskTheUserAndTheReasonThenListAgain)
{
    TF_ConsNF &t = abrir({u"Nota Fiscal Saída - Cancelar"_s, u"Nota Fiscal Saída - Ativar canceladas"_s});
    EXPECT_TRUE(t.BitBtn6->isEnabled());
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 2);

    // The user's own password not confirmed: no reason asked, nothing written.
    dialogos.liberacao.ok = false;
    bool perguntou = false;
    // Replaces the question for the reason. It would answer with a valid one, so if the refusal
    // were ignored the invoice would be cancelled and the check on the row would fail.
    t.PerguntarMotivo = [&perguntou](const QString &, const QString &) {
        perguntou = true;
        return std::optional<QString>(u"SEM LIBERAÇÃO"_s);
    };
    t.BitBtn6->click();
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Cancelar NF"_s);
    EXPECT_FALSE(perguntou);
    t.BitBtn2->click();
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Reativar Nota Fiscal"_s);
    // Both in the user's own mode, the invoice's number under "Numero".
    ASSERT_GE(dialogos.liberacoes.size(), 2);
    // The last two confirmations, of the cancellation and of the reactivation. The size check
    // above keeps the index from going below zero.
    for (qsizetype i = dialogos.liberacoes.size() - 2; i < dialogos.liberacoes.size(); ++i) {
        EXPECT_EQ(dialogos.liberacoes.at(i).modo, 1) << i;
        EXPECT_EQ(dialogos.liberacoes.at(i).grupoInformado, u"Numero"_s) << i;
        EXPECT_EQ(dialogos.liberacoes.at(i).textoInformado, u"101"_s) << i;
    }
    // Empty status and reason: neither refused button has written anything.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(st, '') || '|' || COALESCE(motivocanc, '') FROM t_nfs WHERE autocod = 2"_s)
                  .toString(),
              u"|"_s);
    ASSERT_TRUE(lido(t)) << "the reactivation lists again, confirmed or not";
    irPara(t, 2);

    dialogos.liberacao.ok = true;
    // No value stands for the box being cancelled; a reason made of blanks, tried next, is a
    // different case with its own message.
    t.PerguntarMotivo = [](const QString &, const QString &) { return std::optional<QString>(); };
    t.BitBtn6->click();
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"Operação abortada pelo usuário!"_s));
    t.PerguntarMotivo = [](const QString &, const QString &) { return std::optional<QString>(u"  "_s); };
    t.BitBtn6->click();
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"informe o motivo do cancelamento!"_s));
    EXPECT_NE(db().scalar(u"SELECT COALESCE(st, '') FROM t_nfs WHERE autocod = 2"_s).toString(), u"C"_s);

    QString titulo, rotulo;
    t.PerguntarMotivo = [&](const QString &a, const QString &b) {
        titulo = a;
        rotulo = b;
        return std::optional<QString>(u"CLIENTE DESISTIU"_s);
    };
    t.BitBtn6->click();
    EXPECT_EQ(titulo, u"Motivo de Cancelamento"_s);
    EXPECT_EQ(rotulo, u"Informe aqui:"_s);
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Cancelar NF"_s);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 2"_s).toString(), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT usucanc FROM t_nfs WHERE autocod = 2"_s).toString(), u"CAIXA1"_s);
    // A successful cancellation runs the query again, so the list has to be awaited before the
    // current row is read.
    ASSERT_TRUE(lido(t));
    ASSERT_TRUE(t.NotaAtual());
    EXPECT_EQ(t.NotaAtual()->autocod, 2) << "the list comes back on the same invoice";
    // The 42,00 cancelled before plus the 45,50 of invoice 101.
    EXPECT_EQ(t.lbCanceladas->text(), u"87,50"_s);

    t.BitBtn2->click();
    EXPECT_EQ(dialogos.liberacoes.last().titulo, u"Reativar Nota Fiscal"_s);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 2"_s).toString(), u"A"_s);
    ASSERT_TRUE(lido(t));

    // Invoice 1 is already authorised. Password and reason are both given, so the refusal can only
    // come from its authorisation, and its status stays A.
    irPara(t, 1);
    t.PerguntarMotivo = [](const QString &, const QString &) { return std::optional<QString>(u"ERRO"_s); };
    t.BitBtn6->click();
    EXPECT_TRUE(caixas.texts().join(u' ').contains(u"autorizada pela SEFAZ"_s)) << "an authorised invoice needs its event";
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_nfs WHERE autocod = 1"_s).toString(), u"A"_s);
}

// The reason is asked in its own input box, starting empty and typed key by
// key: a reason longer than 60 characters is stored as typed, blanks
// included, cut to its first 60; the box cancelled writes nothing.
TEST_P(TelaDasNotasEmitidasTest, TheReasonIsTypedInItsBoxAndStoredAsTypedCutToSixty)
{
    // The status bar's user code goes into the invoice, the logged user's
    // own code into the titles: two codes that differ, so a swap shows.
    contexto.sessao.usuario = u"OPERADOR"_s;
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 202 AND cdemp_v = 1"_s);
    // Status, note and last user of the title, read anew at each call so that it can be compared
    // after the cancellation and again after the reactivation.
    const auto titulo = [this] {
        return db().scalar(u"SELECT statit || '|' || COALESCE(obstit, '') || '|' || COALESCE(ususta, '') FROM t_rec "
                           "WHERE autocod = 1"_s)
            .toString();
    };
    TF_ConsNF &t = abrir({u"Nota Fiscal Saída - Cancelar"_s, u"Nota Fiscal Saída - Ativar canceladas"_s});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 2);
    dialogos.liberacao.ok = true;
    // Checks the box and returns the field to type in. The null is cast to QLineEdit * because
    // both returns of the lambda must have the same type.
    const auto caixaDoMotivo = [](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        EXPECT_TRUE(d);
        if (!d)
            return static_cast<QLineEdit *>(nullptr);
        EXPECT_EQ(d->windowTitle(), u"Motivo de Cancelamento"_s);
        EXPECT_EQ(d->labelText(), u"Informe aqui:"_s);
        EXPECT_EQ(d->textValue(), QString()) << "it starts empty";
        return d->findChild<QLineEdit *>();
    };

    // Queued before the click, because the box holds up the click until it is closed.
    modais.expect([&](QWidget *w) {
        if (QLineEdit *e = caixaDoMotivo(w))
            QTest::keyClick(e, Qt::Key_Escape);
    });
    t.BitBtn6->click();
    EXPECT_EQ(caixas.last().text, u"\nOperação abortada pelo usuário!"_s);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(st, '') || '|' || COALESCE(motivocanc, '') FROM t_nfs WHERE autocod = 2"_s)
                  .toString(),
              u"|"_s);

    // 76 characters, with two blanks in front. The first 60 end with "nova", so trimming before
    // the cut would leave a different text.
    const QString motivo = u"  cliente desistiu: trocou a forma de pagamento e pediu nova nota no caixa 2"_s;
    ASSERT_GT(motivo.size(), 60);
    modais.expect([&](QWidget *w) {
        if (QLineEdit *e = caixaDoMotivo(w)) {
            QTest::keyClicks(e, motivo);
            QTest::keyClick(e, Qt::Key_Return);
        }
    });
    t.BitBtn6->click();
    // The invoice gets the status bar's code; the title below gets the logged user's.
    EXPECT_EQ(db().scalar(u"SELECT st || '|' || motivocanc || '|' || usucanc FROM t_nfs WHERE autocod = 2"_s).toString(),
              u"C|"_s + motivo.left(60) + u"|OPERADOR"_s);
    EXPECT_EQ(titulo(), u"C|Titulo cancelado pelo cancelamento da nota 101|CAIXA1"_s);
    ASSERT_TRUE(lido(t));
    ASSERT_TRUE(t.NotaAtual());
    EXPECT_EQ(t.NotaAtual()->autocod, 2);
    EXPECT_EQ(t.Label12->text(), u"F4 - Motivo Cancelamento"_s);

    // Emptied so that the code found after the reactivation must have been written by it and not
    // left over from the cancellation.
    db().command(u"UPDATE t_rec SET ususta = NULL WHERE autocod = 1"_s);
    t.BitBtn2->click();
    EXPECT_EQ(titulo(), u"A|Titulo cancelado pelo cancelamento da nota 101|CAIXA1"_s) << "reopened by the user's own code";
    EXPECT_EQ(db().scalar(u"SELECT st || '|' || motivocanc || '|' || usucanc FROM t_nfs WHERE autocod = 2"_s).toString(),
              u"A|"_s + motivo.left(60) + u"|OPERADOR"_s)
        << "the cancellation's reason and user kept";
}

TEST_P(TelaDasNotasEmitidasTest, TheListingPrintsTheListedInvoicesWithTheirSums)
{
    const QString texto = listagemDeMaio(u"notas-emitidas.pdf"_s);
    EXPECT_TRUE(texto.contains(u"Relatório de Notas Fiscais Emitidas"_s)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u"Período : 01/05/2026 a 31/05/2026"_s)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u"CENTRO"_s));
    // The sums agree with those checked below: products 220,75 less the discount of 5,00 make
    // 215,75.
    EXPECT_TRUE(texto.contains(u"215,75"_s)) << "company 1's totals: 260,75 less company 2's 45,00";
    EXPECT_TRUE(texto.contains(u"MARIA"_s));
    EXPECT_TRUE(texto.contains(u"Marg%"_s)) << qPrintable(texto);
    // Numbers print as numbers, and each sum beside its caption.
    EXPECT_TRUE(texto.contains(QRegularExpression(u"\\b101 +MARIA"_s))) << qPrintable(texto);
    // An invoice number formatted as money would read "101,00".
    EXPECT_FALSE(texto.contains(u"101,00"_s)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Desconto +5,00"_s))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"Produtos +220,75"_s))) << qPrintable(texto);
}

// The listing heads with the trade name of the company chosen in the list,
// or of the logged company when none is chosen.
// "&Visualizar" prints the list on screen: the filters changed after the
// query, without querying again, change nothing of it; before the first
// query nothing is listed.
TEST_P(TelaDasNotasEmitidasTest, TheListingPrintsTheListOnScreenWhateverTheFiltersSayNow)
{
    // Collects the invoice numbers of a listing in printed order. The number is the second word of
    // its line, and lines whose second word is not 100 to 105, such as headings and sums, drop
    // out.
    const auto numeros = [](const QString &texto) {
        QStringList l;
        for (const QString &x : texto.split(u'\n')) {
            const QString n = x.simplified().section(u' ', 1, 1);
            if (QRegularExpression(u"^10[0-5]$"_s).match(n).hasMatch())
                l << n;
        }
        return l;
    };
    db().command(u"UPDATE t_emp SET fantemp = 'LOJA UM' WHERE cdemp = 1"_s);
    db().command(u"UPDATE t_emp SET fantemp = 'FILIAL NORTE' WHERE cdemp = 2"_s);
    TF_ConsNF &t = abrir({});
    // Removed first, so that the text read afterwards can't come from an earlier listing under the
    // same file name.
    QFile::remove(VendrixHome::file(u"Relatorio.pdf"_s));
    t.BitBtn4->click();
    EXPECT_EQ(numeros(textoDaPrevia(u"notas-antes-da-consulta.pdf"_s)), QStringList()) << "nothing listed yet";

    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    ASSERT_EQ(notas(t), (QStringList{u"1/100"_s, u"1/101"_s, u"1/102"_s, u"1/104"_s, u"1/103"_s, u"1/105"_s}));
    // Another period, kind and company chosen, not queried.
    PorNaCaixa(t.ini, QDate(2026, 5, 7));
    t.cbtipo->setCurrentIndex(t.cbtipo->findText(u"NFE"_s));
    t.cbemp->setCurrentIndex(t.cbemp->findText(u"002"_s));
    // An entry that is not found gives index -1 and would leave the box empty, so the choice is
    // confirmed before going on.
    ASSERT_EQ(t.cbemp->currentText(), u"002"_s);
    QFile::remove(VendrixHome::file(u"Relatorio.pdf"_s));
    // Printed without a query in between. The list still holds company 1 in May, while the filters
    // now say company 2, NFE and from 07/05.
    t.BitBtn4->click();
    const QString texto = textoDaPrevia(u"notas-da-lista.pdf"_s);
    EXPECT_EQ(numeros(texto), (QStringList{u"100"_s, u"101"_s, u"102"_s, u"104"_s, u"103"_s, u"105"_s}))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u"Período : 01/05/2026 a 31/05/2026"_s)) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u"LOJA UM"_s)) << "the listed company's trade name";
    EXPECT_FALSE(texto.contains(u"FILIAL NORTE"_s)) << qPrintable(texto);
}

TEST_P(TelaDasNotasEmitidasTest, TheListingHeadsWithTheChosenCompanysTradeName)
{
    db().command(u"UPDATE t_emp SET fantemp = 'LOJA UM' WHERE cdemp = 1"_s);
    db().command(u"UPDATE t_emp SET fantemp = 'FILIAL NORTE' WHERE cdemp = 2"_s);
    TF_ConsNF &t = abrir({});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    // Each listing is searched for all three names, so a heading that shows the right one together
    // with another fails too.
    const QStringList nomes{u"LOJA UM"_s, u"FILIAL NORTE"_s, u"CENTRO"_s};
    for (const auto &[empresa, nome] : {std::pair{u"001"_s, u"LOJA UM"_s}, std::pair{u"002"_s, u"FILIAL NORTE"_s},
                                        std::pair{QString(), u"CENTRO"_s}}) {
        SCOPED_TRACE(empresa.toStdString());
        // A null text finds the blank entry, which is how the round without a company is chosen.
        t.cbemp->setCurrentIndex(t.cbemp->findText(empresa));
        ASSERT_EQ(t.cbemp->currentText(), empresa);
        t.BitBtn1->click();
        ASSERT_TRUE(lido(t));
        QFile::remove(VendrixHome::file(u"Relatorio.pdf"_s));
        t.BitBtn4->click();
        const QString texto = textoDaPrevia(u"notas-da-empresa.pdf"_s);
        for (const QString &n : nomes)
            EXPECT_EQ(texto.contains(n), n == nome) << n.toStdString() << "\n" << qPrintable(texto);
    }
}

TEST_P(TelaDasNotasEmitidasTest, TheListingPrintsEachInvoicesMarginBesideItsStatus)
{
    // Costs are set here so that the margins below come out as known numbers.
    db().command(u"UPDATE t_itens SET custo = 40 WHERE cditem = 10"_s);
    db().command(u"UPDATE t_itens SET custo = 6 WHERE cditem = 30"_s);
    const QString texto = listagemDeMaio(u"notas-margem.pdf"_s);
    // Each line ends with its status and its margin, as the columns stand.
    const struct
    {
        // The end of the printed line. The margin is the profit over the cost: (110 - 80) / 80 =
        // 37,50 %, (45,50 - 19) / 19 = 139,47 % and (10 - 40) / 40 = -75,00 %.
        QString nota, fim;
    } casos[] = {
        {u"100"_s, u"A 37,50"_s},   // 110 sold over 80 of cost
        {u"101"_s, u"139,47"_s},    // 45,50 over 19
        {u"105"_s, u"A -75,00"_s},  // 10 over 40
        {u"102"_s, u"C"_s},         // no lines: no margin
    };
    const QStringList linhas = texto.split(u'\n');
    for (const auto &c : casos) {
        const auto l = std::find_if(linhas.begin(), linhas.end(), [&c](const QString &x) {
            return x.simplified().section(u' ', 1, 1) == c.nota;
        });
        // Must stop here when the line is missing, because the iterator is dereferenced next.
        ASSERT_NE(l, linhas.end()) << qPrintable(c.nota) << qPrintable(texto);
        EXPECT_TRUE(l->simplified().endsWith(c.fim)) << qPrintable(*l);
    }
}

// Goes from the enabled state of the buttons through printing to the mail as a local mail server
// received it, and then through the sends that fail or change the greeting. The steps share one
// mailbox, so the message counts add up.
TEST_P(TelaDasNotasEmitidasTest, TheReprintOffersTheMailOfTheXmlAndTheDanfeCopiedToTheSender)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    // The account is read from the user's settings, so they are emptied before the test account
    // goes in and again at the end.
    QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
    smtp.gravarConta();
    contexto.sessao.fantasia = u"Loja Azul"_s;
    MandarCorreioPara(contexto.dm, smtp);
    const QString xml = home.path() + u"/enviados/nota-1.xml"_s;
    // QFile::copy does not create the folder it copies into.
    QDir().mkpath(home.path() + u"/enviados"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"), xml));
    db().command(u"UPDATE t_nfs SET xml = ? WHERE autocod = 1"_s, {xml});
    // The blanks around the address are deliberate: the address suggested below must come without
    // them.
    db().command(u"UPDATE t_cli SET emailcli = ' joao@cliente.example ' WHERE cdcli = 7"_s);

    TF_ConsNF &t = abrir({});
    PorNaCaixa(t.ini, QDate(2026, 5, 1));
    t.BitBtn1->click();
    ASSERT_TRUE(lido(t));
    irPara(t, 4);
    EXPECT_FALSE(t.btnimprimirNFC->isEnabled()) << "no key, nothing to reprint";
    EXPECT_TRUE(t.btnEnviar->isEnabled()) << "not sent yet";
    irPara(t, 1);
    ASSERT_TRUE(t.btnimprimirNFC->isEnabled());
    EXPECT_FALSE(t.btnEnviar->isEnabled()) << "already sent";

    // The DANFE goes to the terminal's printing, asked first; an NF-e is
    // never a receipt, whatever the terminal prints its NFC-e on.
    SaidaDoDanfeGuardada saida;
    // The screen keeps only a pointer, so `saida` has to exist for as long as the screen prints.
    t.saidaDoDanfe = &saida;
    const struct
    {
        const char *nome;
        int danfePor;
        const char *imprimir;
        int impressos;
    } casos[] = {
        {"report terminal, yes", 0, "Sim", 1},
        {"receipt-printer terminal, yes", 1, "Sim", 1},
        {"no to the print", 0, "Não", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Print jobs and messages pile up over the rounds, so both are emptied before each one.
        saida.trabalhos.clear();
        caixas.clear();
        contexto.camposFiscais.DanfePor = c.danfePor;
        // The answers are used in the order of the questions, print first and mail second. The
        // check on the texts also pins that order, without which the two answers would change
        // places.
        caixas.answer(QString::fromUtf8(c.imprimir));
        caixas.answer(u"Não"_s); // "Deseja enviar a nota por email?"
        t.btnimprimirNFC->click();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja imprimir a Nota Fiscal?"_s, u"Deseja enviar a nota por email?"_s}));
        EXPECT_TRUE(caixas.opened().isEmpty()) << "nothing handed to the desktop";
        ASSERT_EQ(int(saida.trabalhos.size()), c.impressos);
        // With the print declined there is no first job to look into.
        if (c.impressos) {
            EXPECT_FALSE(saida.trabalhos[0].visualizado) << "printed, not previewed";
            const QString texto = saida.trabalhos[0].textos.join(u'\n');
            EXPECT_TRUE(texto.contains(u"MERCADO BOM PRECO LTDA"_s)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(u"135240000123456"_s)) << "the authorisation protocol";
        }
    }
    contexto.camposFiscais.DanfePor = 0;
    caixas.clear();

    // Both accepted this time, so a single click has to print and to send.
    caixas.answer(u"Sim"_s); // "Deseja imprimir a Nota Fiscal?"
    caixas.answer(u"Sim"_s); // "Deseja enviar a nota por email?"
    QString sugerido;
    modais.expect([&sugerido](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Enviar Email"_s);
        EXPECT_EQ(d->labelText(), u"Email de destino"_s);
        sugerido = d->textValue();
        // Another address than the suggested one, to show that the mail goes to what stands in the
        // box and not to the register's address.
        d->setTextValue(u"compras@cliente.example"_s);
        d->accept();
    });
    t.btnimprimirNFC->click();
    // The last round printed nothing, so this one job is from the click above.
    EXPECT_EQ(saida.trabalhos.size(), 1);
    EXPECT_EQ(sugerido, u"joao@cliente.example"_s);
    EXPECT_EQ(caixas.last().text, u"Email enviado com sucesso!"_s);
    EXPECT_EQ(caixas.last().caption, u"Confirmação"_s);

    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonArray para = m[0][u"to"_s].toArray();
    // Two recipients in the envelope: the copy is really delivered and not just named in the
    // header.
    ASSERT_EQ(para.size(), 2);
    EXPECT_EQ(para[0].toString(), u"<compras@cliente.example>"_s);
    EXPECT_EQ(para[1].toString(), u"<loja@vendrix.example>"_s) << "the sender's own mailbox in copy";
    // From here to the end of the test this name hides the fixture's `lido`, so a wait for the
    // list can't be written below it.
    const QJsonObject lido = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(lido[u"subject"_s].toString(), u"Loja Azul - Nota Fiscal Eletronica No. 100"_s);
    EXPECT_EQ(lido[u"cc"_s].toString(), u"loja@vendrix.example"_s);
    EXPECT_TRUE(m[0][u"data"_s].toString().contains(u"From: \"Loja Azul - NFC-e: 100\" <loja@vendrix.example>"_s));
    EXPECT_EQ(lido[u"from_name"_s].toString(), u"Loja Azul - NFC-e: 100"_s);
    // What follows the greeting and the customer's name.
    const QString corpo = u"Seguem, em anexo, os arquivos<br>de sua NFC-e Nrº.:100<br> <br>"
                          u"Agradecemos por sua preferência, obrigado!<br> <br> <br>"
                          u"NFC-e emitida por Vendrix Gestão de Lojas.<br>Faça como nós da Loja Azul, <br>"
                          u"Acesse agora: <br>E Solicite o Vendrix para a sua Empresa!<br> <br> <br>"_s;
    EXPECT_EQ(lido[u"html"_s].toString(), u"Olá,<br> <br>JOAO<br> <br>"_s + corpo);
    const QJsonArray anexos = lido[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 2);
    // The attached XML must equal the file byte for byte.
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1()), readFile(xml));
    EXPECT_EQ(anexos[1][u"type"_s].toString(), u"application/pdf"_s);

    // An XML that cannot be read is told, and nothing is sent.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"compras@cliente.example"_s);
        d->accept();
    });
    // The address is still asked for, which is why a handler is queued: the missing file only
    // shows when the mail is being put together.
    EXPECT_FALSE(t.EnviarEmail(u"x@cliente.example"_s, u"JOAO"_s, home.path() + u"/falta.xml"_s, u"100"_s));
    EXPECT_TRUE(caixas.last().text.startsWith(u"Erro ao enviar e-mail.\n"_s)) << caixas.last().text.toStdString();
    EXPECT_EQ(caixas.last().caption, u"Aviso"_s);
    // An address without an at sign sends nothing and says nothing.
    const int caixasAntes = int(caixas.shown().size());
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"sem-arroba"_s);
        d->accept();
    });
    EXPECT_FALSE(t.EnviarEmail(u"x@cliente.example"_s, u"JOAO"_s, xml, u"100"_s));
    EXPECT_EQ(int(caixas.shown().size()), caixasAntes);
    // Still the one message of the successful send, after two attempts that failed.
    EXPECT_EQ(smtp.mensagens().size(), 1);
    // The current invoice's customer is the default consumer: nobody named.
    contexto.config.SetCODCONS(7);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->accept();
    });
    EXPECT_TRUE(t.EnviarEmail(u"consumidor@cliente.example"_s, u"JOAO"_s, xml, u"100"_s));
    ASSERT_EQ(smtp.mensagens().size(), 2);
    // The same body as before, straight after the greeting.
    EXPECT_EQ(smtp.mensagens()[1][u"parsed"_s].toObject()[u"html"_s].toString(), u"Olá,<br> <br>"_s + corpo);
    contexto.config.SetCODCONS(0);
    QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
}

// At 1366 x 768 every action of the screen is within reach: the send, the
// discount flag it reads, the reprint, the cancellation and the reactivation.
TEST_P(TelaDasNotasEmitidasTest, EveryActionIsWithinReachOnTheSmallScreen)
{
    TF_ConsNF &t = abrir({u"Nota Fiscal Saída - Cancelar"_s, u"Nota Fiscal Saída - Ativar canceladas"_s});
    // As a tab of the main window on that screen: somewhat narrower than it.
    t.resize(1300, 680);
    // Lets the layout settle at the new size before any position is measured.
    QApplication::processEvents();
    EXPECT_TRUE(CabeNaTelaPequena(&t));
    // A layout whose minimum is wider than the size asked for would push the window back out, and
    // the resize above would not hold.
    EXPECT_LE(t.width(), 1300) << "no wider than the tab holding it";
    for (QWidget *w : std::initializer_list<QWidget *>{t.btnEnviar, t.chkDescontoNoItem, t.CheckBox3,
                                                       t.btnimprimirNFC, t.BitBtn6, t.BitBtn2, t.BitBtn1}) {
        // The position within the whole screen and not within the widget's own panel, so nested
        // panels are measured alike.
        const QRect r(w->mapTo(&t, QPoint(0, 0)), w->size());
        EXPECT_TRUE(w->isVisible() && t.rect().contains(r)) << w->objectName().toStdString();
        // A button can lie inside the window and still be squeezed below the width its caption
        // needs.
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString() << ": its text cut";
    }
}

VX_DB_TEST_SUITE(TelaDasNotasEmitidasTest);

} // namespace
} // namespace vx::test
