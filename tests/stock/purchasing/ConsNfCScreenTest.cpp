#include "core/db/ConnectionFile.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/TStyles.h"
#include "core/util/VendrixHome.h"
#include "stock/forms/TF_EstPorGrupo.h"
#include "stock/forms/TF_NotasFiscaisEntrada.h"
#include "stock/forms/TF_PedComp.h"
#include "stock/forms/TF_PedsComp.h"
#include "stock/forms/TF_ReqItVE.h"
#include "stock/forms/TForm_FormaPreco.h"
#include "stock/forms/Tf_NotaForm.h"
#include "stock/products/FormacaoDePrecos.h"
#include "stock/forms/Tf_ConsNfC.h"
#include "stock/purchasing/CustoDaNota.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/purchasing/TelaDoRecebimentoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QCheckBox>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// A cell of the order's grid typed as the buyer does: F2, the text, Enter.
void digitarNaCelula(QTableWidget *g, int linha, int coluna, const QString &texto)
{
    // The ASSERTs below leave this helper alone, not the test that called it. A caller that must
    // stop on failure wraps the call in ASSERT_NO_FATAL_FAILURE; the others go on and fail at
    // their next check.
    g->setFocus();
    g->setCurrentCell(linha, coluna);
    QTest::keyClick(g, Qt::Key_F2);
    // F2 opens the cell's editor and gives it the focus, so the focused widget is taken as the
    // editor. The ancestor check below makes sure it lies inside this grid; otherwise the text
    // would be typed into some other field and the failure would show up far from its cause.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(g->isAncestorOf(editor)) << editor->metaObject()->className() << " "
                                         << editor->objectName().toStdString();
    // With the old content selected, the typed text replaces it instead of being added to it: 5
    // typed over 1,2345 gives 5, not 1,23455. An editor that is no line edit is typed into as it
    // opened.
    if (auto *e = qobject_cast<QLineEdit *>(editor))
        e->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor's text reaches the cell in a queued call, and the screen
    // takes the cell's change in another.
    QCoreApplication::processEvents();
    // One pass delivers the editor's text to the cell, and the second delivers the change that the
    // first pass queued. With a single pass the checks after a call could still read the old
    // values.
    QCoreApplication::processEvents();
}

// The texts of the progress windows shown while it watches, and whether
// the grid it was given stood still when one showed.
class VigiaDoProcessamento : public QObject
{
public:
    // The grid is borrowed, not owned, and is read at each progress window shown, so it must live
    // for as long as the filter is installed.
    explicit VigiaDoProcessamento(QWidget *grade) : m_grade(grade) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Installed on the application, the filter receives the events of all its objects, so it
        // narrows them to Show events of progress dialogs. That is how it catches a window which
        // opens and closes again within a single click.
        if (evento->type() == QEvent::Show)
            if (auto *p = qobject_cast<QProgressDialog *>(objeto)) {
                textos << p->labelText();
                // Read at the moment the window shows, because updates may be on again by the time
                // the click returns. A later progress window overwrites the flag, while the texts
                // pile up in order.
                gradeParada = !m_grade->updatesEnabled();
            }
        // False lets the event go on to its receiver; true would swallow it, and the window would
        // never get its own Show event.
        return false;
    }
    // One entry for each Show seen, so comparing the whole list also proves how many progress
    // windows appeared.
    QStringList textos;
    bool gradeParada = false;

private:
    QWidget *m_grade;
};

// Shared ground of the tests below: two concluded notes in the database, helpers that type and
// search, and the two windows that the fixture itself owns. Note 123 brings 10 of product 10 at
// 8,00 and 4 of product 20 at 5,00, 100,00 in all; note 4560 brings 3 of product 20 at 6,00. Stock
// therefore starts at 10 of product 10 and 7 of product 20 in company 1.
class ConsNfCScreenTest : public TelaDoRecebimentoTest
{
protected:
    void SetUp() override
    {
        TelaDoRecebimentoTest::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be looked for here. Without the check the notes below would be recorded on a
        // database that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // "Processando..." shows itself around loading an order and goes.
        modais.allow("QProgressDialog");
        // Note 123: pens and paper with two instalments; note 4560: paper.
        stock::NotaDeEntrada a = nota({{10, "10", "8"}, {20, "4", "5"}});
        // Two instalments 30 days apart, the first due on 10/04/2024. The total comes from the
        // note's own header, so the instalments add up to what the note charges. These are the
        // payables that the deletion and mirror tests look for.
        a.parcelas = stock::MontarParcelas(a.cabecalho.totnf, 2, 30, QDate(2024, 4, 10), u"123"_s, u"123"_s, {});
        stock::ConcluirNota(db(), a, {}, ambiente);
        stock::NotaDeEntrada b = nota({{20, "3", "6"}});
        // The helper gives its notes the same number, so the second one is renumbered before it is
        // recorded. It gets no instalments, which is why the payables table holds those of note
        // 123 alone.
        b.cabecalho.nrNFC = u"4560"_s;
        stock::ConcluirNota(db(), b, {}, ambiente);
    }
    void TearDown() override
    {
        // The windows were built on the context that the base fixture keeps, so they are destroyed
        // before the base takes its own things down. Resetting an empty pointer does nothing,
        // which covers tests that open neither window.
        seletor.reset();
        tela.reset();
        TelaDoRecebimentoTest::TearDown();
    }
    // The transfer picker of the logged company, whose CNPJ the branch's
    // invoice 9001 names as its customer, shown and active.
    stock::TF_NotasFiscaisEntrada &seletorDasTransferencias()
    {
        // The branch's invoice and the company's CNPJ are put in place before the picker is built
        // and searched, so the two match when it looks for invoices addressed to the logged
        // company. The reference returned is good until the next call or TearDown, as both replace
        // or drop the picker.
        transferenciaDaFilial();
        contexto.empresa.SetCNPJEMP(u"11222333000181"_s);
        seletor = std::make_unique<stock::TF_NotasFiscaisEntrada>(contexto);
        seletor->show();
        QApplication::setActiveWindow(seletor.get());
        return *seletor;
    }
    void abrir()
    {
        // A second call replaces the screen and destroys the one before, so pointers to its
        // widgets must not be kept across calls.
        tela = std::make_unique<stock::Tf_ConsNfC>(contexto);
        tela->show();
        QApplication::setActiveWindow(tela.get());
    }
    void digitar(QLineEdit *e, const QString &texto)
    {
        // Selecting first makes the typed text replace what the field held, and Enter then leaves
        // the field the way a user would, which sets off the checks the screens run on a finished
        // code. An empty text types nothing and so leaves the old content; emptying a field takes
        // Backspace.
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The search for one note by its number, typed as the user does.
    void procurar(const QString &numero)
    {
        // The number goes in with Enter before the search button is clicked, so whatever the
        // screen does on a number typed, such as clearing the dates, has happened by the time the
        // search runs.
        digitar(tela->nota, numero);
        QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    }

    // The texts of row `r` of grid `g`, column by column.
    static QStringList linhaDaGrade(const QTableWidget *g, int r)
    {
        // A cell without an item becomes an empty string rather than being skipped, so the list
        // has one entry per column and position n in an expected list is column n of the grid.
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return t;
    }
    // The search for note 123 alone, typed.
    void procurarANota123()
    {
        // The row check is fatal only to this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE before they read row 0.
        abrir();
        procurar(u"123"_s);
        ASSERT_EQ(tela->DBGrid1->rowCount(), 1);
    }
    // The order file of the consultation's golden folder `caso` copied
    // into `pasta` under its own name; its path.
    static QString arquivoDoPedido(const QTemporaryDir &pasta, const char *caso)
    {
        // The name is kept in the copy as it is in the golden folder. The test works on the copy,
        // so it may damage the file, and the copy disappears together with the temporary folder,
        // which must therefore outlive the import.
        const QString nome = u"123456780001950000200100000001000003.txt"_s;
        const QString destino = pasta.filePath(nome);
        // EXPECT is used because ASSERT does not compile in a function that returns a value. If
        // the copy fails, the path is still returned and the import fails on it afterwards.
        EXPECT_TRUE(QFile::copy(QStringLiteral(VX_SOURCE_DIR "/tests/sales/orders/consultation/data/arquivo/%1/%2")
                                    .arg(QLatin1String(caso), nome),
                                destino));
        return destino;
    }
    // The row of note `numero` in the picker's list; -1 when not listed.
    static int linhaNoSeletor(const stock::Tf_NotaForm &picker, const QString &numero)
    {
        // The index found in the picker's data is then used as a row of its grid, so this rests on
        // both being in the same order. Callers check for -1 before they select a cell.
        for (int r = 0; r < picker.Lista().size(); ++r)
            if (picker.Lista().at(r).nrnfc == numero)
                return r;
        return -1;
    }
    // "Importar" of the order screen: the import window it opened.
    static stock::TF_ImpSintegra *abrirImportacao(stock::TF_PedComp &pedido)
    {
        // The order window is shown and made active before the click. The import window is then
        // looked up among its children, so the result is null when none was opened, and the order
        // window owns what is returned.
        pedido.show();
        QApplication::setActiveWindow(&pedido);
        QTest::mouseClick(pedido.btImportar, Qt::LeftButton);
        return pedido.findChild<stock::TF_ImpSintegra *>();
    }

    // Null until a test opens them; both are reset in TearDown.
    std::unique_ptr<stock::Tf_ConsNfC> tela;
    std::unique_ptr<stock::TF_NotasFiscaisEntrada> seletor;
};

// Follows one note from the search to its mirror page and back, then edits two cells of the list.
// The edits are checked with SQL and not on the screen, as the point is that leaving the cell
// records the value without any save button.
TEST_P(ConsNfCScreenTest, ProcuraMostraTotaisEEspelhoECorrigeACfop)
{
    abrir();
    EXPECT_EQ(tela->ini->text(), u"25/03/2024"_s) << "both dates today";
    EXPECT_EQ(tela->lbemp->text(), u"<Todas>"_s);
    // Searched with the dates the screen opened with. Both notes were concluded during SetUp, so
    // today's period finds the two of them.
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(tela->DBGrid1->rowCount(), 2) << "both notes entered today";

    procurar(u"123"_s);
    // An emptied date box still reads back the slashes of its mask, so they are removed before the
    // text is compared with empty.
    EXPECT_TRUE(tela->ini->text().remove(u'/').trimmed().isEmpty()) << "a number searches over every date";
    ASSERT_EQ(tela->DBGrid1->rowCount(), 1);
    EXPECT_EQ(tela->qtd->text(), u"1"_s);
    EXPECT_EQ(tela->totnf->text(), u"100,00"_s);
    EXPECT_EQ(tela->DBGrid1->item(0, 2)->text(), u"PAPELARIA SUL"_s);

    // Changing to the second page is what brings the note's mirror. Two item rows and two
    // instalment rows are expected, as note 123 has two products and was divided into two
    // payables.
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(tela->DBGrid2->rowCount(), 2);
    EXPECT_EQ(tela->DBCtrlGrid1->rowCount(), 2);
    EXPECT_EQ(tela->DBGrid2->item(0, 2)->text(), u"CANETA"_s);
    tela->PageControl1->setCurrentIndex(0);

    // "CFOP" edited in the list reaches the note at once.
    ASSERT_NO_FATAL_FAILURE(digitarNaCelula(tela->DBGrid1, 0, 9, u"2102"_s));
    EXPECT_EQ(db().scalar(u"SELECT CFOP FROM T_PDC WHERE nrNFC = '123'"_s).toString(), u"2102"_s);
    // A point typed in "Aliq%" is the decimal comma.
    ASSERT_NO_FATAL_FAILURE(digitarNaCelula(tela->DBGrid1, 0, 10, u"18.5"_s));
    // Typed as 18.5 and recorded as eighteen and a half. Had the point been dropped or read as a
    // thousands separator, the column would hold 185.
    EXPECT_EQ(dinheiro(u"SELECT ALIQ FROM T_PDC WHERE nrNFC = '123'"_s), m("18.5"));
}

TEST_P(ConsNfCScreenTest, ListagemEspelhosExcelEConsultasF2)
{
    abrir();
    // F2 in the company field looks companies up; the buttons beside the
    // product and the supplier their own tables.
    dialogos.resposta = u"1"_s;
    tela->Edit2->setFocus();
    QTest::keyClick(tela->Edit2, Qt::Key_F2);
    EXPECT_EQ(tela->Edit2->text(), u"1"_s);
    // Guards the calls to last() below, which must not be made on an empty list.
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_emp"_s);
    dialogos.resposta = u"10"_s;
    tela->btF2Produto->click();
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_itens"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Nome"_s, u"Fabricante"_s, u"Referência"_s, u"Código"_s}))
        << "the columns read as words, not as column names";
    EXPECT_EQ(tela->cditem->text(), u"10"_s);
    // The product filter is emptied before the search: note 4560 has product 20 only, so a filter
    // on 10 would not fit the two rows expected. Company 1 and supplier 7 can stay, because both
    // notes belong to them.
    tela->cditem->clear();
    dialogos.resposta = u"7"_s;
    tela->btF2Fornecedor->click();
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_for"_s);
    EXPECT_EQ(tela->Edit1->text(), u"7"_s);

    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 2);
    EXPECT_FALSE(tela->CheckBox1->isVisible());
    EXPECT_EQ(tela->BitBtn4->text(), u"Listagem"_s);
    tela->BitBtn6->click();
    // Two ways of exporting are told apart: the counter would rise if the grid went directly to a
    // sheet, while the rows recorded below are those handed to the export dialog.
    EXPECT_EQ(dialogos.exportacoes, 0) << "the export dialog, not the grid straight to a sheet";
    ASSERT_EQ(dialogos.exportado.size(), 3) << "the titles and both notes";
    EXPECT_EQ(dialogos.exportado.at(0),
              (QStringList{u"Dep"_s, u"Emp Fat"_s, u"Fornecedor"_s, u"Nota"_s, u"Emissão"_s, u"Produtos"_s,
                           u"Desconto"_s, u"Total Nota"_s, u"Base Calc"_s, u"CFOP"_s, u"Aliq%"_s, u"BC Outras"_s,
                           u"Chegada"_s, u"Usuário"_s}));
    // Row 0 holds the titles, so the notes start at 1, and column 3 is "Nota". The numbers are
    // sorted because the order of the rows is not what this checks.
    QStringList exportadas;
    for (int l = 1; l < dialogos.exportado.size(); ++l)
        exportadas << dialogos.exportado.at(l).at(3);
    exportadas.sort();
    EXPECT_EQ(exportadas, (QStringList{u"123"_s, u"4560"_s}));
    // Turns a PDF into one line of text: "-" sends pdftotext's output to standard output, and
    // simplified() folds line breaks and runs of blanks, so a title is found however it was laid
    // out. It needs pdftotext to be installed, and fails after 30 seconds rather than hanging.
    const auto texto = [&](const QString &pdf) {
        QProcess p;
        p.start(u"pdftotext"_s, {pdf, u"-"_s});
        EXPECT_TRUE(p.waitForFinished(30000))
            << p.program().toStdString() << " did not end: " << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    };
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    // The count is checked after each click, so last() surely names the preview which that click
    // opened. The text has to be read before the next preview, since they all write to the same
    // path.
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_TRUE(texto(caixas.opened().last()).contains(u"RELATÓRIO DE ENTRADAS DE MERCADORIAS"_s));

    // The mirror is that of the current row, so a note is selected before the page is changed.
    // Either note would do here, because only the report's title is checked.
    tela->DBGrid1->setCurrentCell(0, 0);
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_TRUE(tela->CheckBox1->isVisible());
    EXPECT_EQ(tela->BitBtn4->text(), u"Espelho"_s);
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), 2);
    EXPECT_TRUE(texto(caixas.opened().last()).contains(u"ESPELHO DA NOTA"_s));
    // The same button on the same page now prints the short mirror; the check box chooses between
    // the two layouts at the moment of printing.
    tela->CheckBox1->setChecked(true);
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), 3);
    EXPECT_TRUE(texto(caixas.opened().last()).contains(u"ESPELHO RESUMIDO"_s));
    tela->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(tela->BitBtn4->text(), u"Listagem"_s);
    // Each preview replaces the one before in "Relatorio.pdf" of the home.
    for (const QString &aberto : caixas.opened())
        EXPECT_EQ(aberto, VendrixHome::file(u"Relatorio.pdf"_s));
    // Printed once more after three mirrors and listings went to the same path. Finding the
    // listing's title and no trace of a mirror shows that the file was replaced and that the
    // button follows the page in view.
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), 4);
    const QString listagem = texto(caixas.opened().last());
    EXPECT_TRUE(listagem.contains(u"RELATÓRIO DE ENTRADAS DE MERCADORIAS"_s)) << listagem.toStdString();
    EXPECT_FALSE(listagem.contains(u"ESPELHO"_s)) << listagem.toStdString();
}

// Deletion seen from its three sides: the right that enables the button, the question that can
// still stop it, and the effects on stock, payables and the note's status.
TEST_P(ConsNfCScreenTest, ExcluirPedeODireitoEDevolveOEstoque)
{
    abrir();
    procurar(u"123"_s);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 1);
    EXPECT_FALSE(tela->btnExcluir->isEnabled()) << "no right to delete entry notes";

    // The right is added to the context with the screen already open, and the search is run again
    // so that the button's state is worked out anew for the note found.
    contexto.visiveis.insert(u"Excluirentradadenotasfiscais1"_s);
    procurar(u"123"_s);
    ASSERT_TRUE(tela->btnExcluir->isEnabled());
    // The answer is queued before the click because the question is asked, and answered, inside
    // that click.
    caixas.answer(u"Não"_s);
    QTest::mouseClick(tela->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Deseja excluir esta nota de entrada?"_s);
    EXPECT_EQ(saldo(1, 10), m("10")) << "answered no";

    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela->btnExcluir, Qt::LeftButton);
    EXPECT_EQ(tela->DBGrid1->rowCount(), 0) << "the note left the list";
    // The note had brought 10 of product 10, so 10 - 10 leaves none. For product 20 the stock was
    // 4 + 3 = 7, and taking back this note's 4 leaves the 3 of note 4560.
    EXPECT_EQ(saldo(1, 10), m("0"));
    EXPECT_EQ(saldo(1, 20), m("3")) << "note 4560's paper stays";
    // The whole table can be counted, since note 4560 was concluded without instalments and the
    // payables were those of note 123.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG"_s), 0);
    // The note's row is still found after the deletion, now with status A: deleting on this screen
    // reopens the note and does not remove it from the table.
    EXPECT_EQ(db().scalar(u"SELECT StaReq FROM T_PDC WHERE nrNFC = '123'"_s).toString(), u"A"_s);
}

// Builds a note whose stock entry is missing, has the screen supply it, and then takes it back.
// The two buttons exclude each other: one is enabled while the entry is missing, the other once it
// exists.
TEST_P(ConsNfCScreenTest, ConferirLancaOQueFaltaEReverterDesfaz)
{
    // Both traces of the entry are removed, the movement row and the 3 units in the balance.
    // Product 20 goes from 7 to 4, and the figures below move between these two numbers.
    db().command(u"DELETE FROM T_MOVEST WHERE NUMDOC = 4560"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = SALDO - 3 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    abrir();
    procurar(u"4560"_s);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 1);
    EXPECT_TRUE(tela->btnEstoque->isEnabled());
    EXPECT_FALSE(tela->btnReverterEstoque->isEnabled());

    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btnEstoque, Qt::LeftButton);
    // One line of the note was without its movement and is entered now; none was passed over. The
    // balance returns from 4 to 7.
    EXPECT_EQ(caixas.last().text, u"Manutenção de estoque concluída. Itens lançados: 1. Itens ignorados: 0."_s);
    EXPECT_EQ(saldo(1, 20), m("7"));
    EXPECT_TRUE(tela->btnReverterEstoque->isEnabled());

    // Two boxes open during one click, so two answers are queued in the order in which they are
    // asked: first the confirmation, then the closing message.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela->btnReverterEstoque, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Reversão de estoque concluída. Itens revertidos: 1."_s);
    // Back to 7 - 3 = 4, the state before the entry was supplied, and the revert button goes off
    // again because there is nothing left to undo.
    EXPECT_EQ(saldo(1, 20), m("4"));
    EXPECT_FALSE(tela->btnReverterEstoque->isEnabled());
}

// Stock added up by product group. Only product 10 is given a group, so a single row is expected
// although product 20 has stock too.
TEST_P(ConsNfCScreenTest, EstoquePorGrupoListaEImprime)
{
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (1, 'PAPELARIA')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 1, VALCMP = 8, PESOBR = 0.25 WHERE CDITEM = 10"_s);
    stock::TF_EstPorGrupo grupos(contexto);
    grupos.show();
    ASSERT_EQ(grupos.DBGrid1->rowCount(), 1);
    EXPECT_EQ(grupos.DBGrid1->item(0, 1)->text(), u"PAPELARIA"_s);
    // The ten pens the note entered, at 8,00 each.
    EXPECT_EQ(grupos.DBGrid1->item(0, 2)->text(), u"80,00"_s);
    // Ten pens at 0.25 each weigh 2,5; the value beside it is 10 x 8,00 = 80,00.
    EXPECT_EQ(grupos.DBGrid1->item(0, 5)->text(), u"2,5"_s) << "the weight without needless decimals";
    // Columns 2 to 5 are the figures, and their titles are checked for the same right alignment
    // that numbers have.
    for (int c = 2; c < 6; ++c)
        EXPECT_TRUE(grupos.DBGrid1->horizontalHeaderItem(c)->textAlignment() & Qt::AlignRight) << c;
    QTest::mouseClick(grupos.btImprimir, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, QList<int>{1}) << "one page previewed";
}

// A whole purchase order by hand: supplier, one product line, the refusals, the payment term,
// recording and printout. The grid's columns used are 0 for the code, 1 for the quantity, 6 for
// the price and 7 for the IPI percentage.
TEST_P(ConsNfCScreenTest, PedidoDeCompraDigitadoEGravado)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30 DIAS')"_s);
    stock::TF_PedComp pedido(contexto);
    pedido.show();
    QApplication::setActiveWindow(&pedido);
    QApplication::setActiveWindow(&pedido);
    EXPECT_EQ(pedido.dtReq->text(), u"25/03/2024"_s);
    // Enter in the supplier field looks the code up, which fills the name and the note on earlier
    // orders. No order has been recorded yet, hence the text about a first one.
    digitar(pedido.CodFor, u"7"_s);
    EXPECT_EQ(pedido.lbFor->text(), u"PAPELARIA SUL"_s);
    EXPECT_EQ(pedido.lbInfo->text(), u"Primeiro pedido de compra com este fornecedor"_s);

    digitarNaCelula(pedido.qit, 0, 0, u"10"_s);
    ASSERT_EQ(pedido.Pedido().linhas.size(), 1);
    EXPECT_EQ(pedido.qit->item(0, 4)->text(), u"CANETA"_s);
    digitarNaCelula(pedido.qit, 0, 1, u"10"_s);
    digitarNaCelula(pedido.qit, 0, 6, u"5"_s);
    digitarNaCelula(pedido.qit, 0, 7, u"10"_s);
    // 10 x 5,00 is 50,00, and 10% IPI on it is 5,00, so the total with IPI reads 55,00.
    EXPECT_EQ(pedido.totpro->text(), u"55,00"_s) << "10 at 5,00 with IPI 10 %";
    EXPECT_EQ(pedido.vlIPI->text(), u"5,00"_s);

    caixas.answer(u"OK"_s);
    // Row 1 is the empty line kept below the last product. A code already in the order and a code
    // that does not exist are both refused there with their own message, and the order still has
    // one line afterwards.
    digitarNaCelula(pedido.qit, 1, 0, u"10"_s);
    EXPECT_EQ(caixas.last().text, u"Este item ja encontra-se na lista."_s);
    caixas.answer(u"OK"_s);
    digitarNaCelula(pedido.qit, 1, 0, u"999"_s);
    EXPECT_EQ(caixas.last().text, u"Código Inválido!"_s);
    EXPECT_EQ(pedido.Pedido().linhas.size(), 1);

    caixas.answer(u"OK"_s);
    // F9 concludes the order. Without a payment term it stops at a message, and the table is
    // counted to show that not even a header was written.
    QTest::keyClick(pedido.qit, Qt::Key_F9);
    EXPECT_EQ(caixas.last().text, u"Informar Condição de Pagamento!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP"_s), 0);

    // The entry is found by the term's code kept as its data and not by its position, which
    // depends on what else the list holds.
    pedido.fPgto->setCurrentIndex(pedido.fPgto->findData(1));
    caixas.answer(u"Sim"_s);
    QTest::keyClick(pedido.qit, Qt::Key_F9);
    EXPECT_EQ(caixas.last().text, u"Deseja Concluir Pedido de Compra?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP WHERE CODFOR = 7 AND FPGTO = 1 AND STAREQ = 'N'"_s), 1);
    // What is recorded is the IPI amount of the line, 5,00, and not the 10 that was typed as a
    // percentage.
    EXPECT_EQ(dinheiro(u"SELECT IPI FROM T_ITPEDCMP WHERE CDITEM = 10"_s), m("5"));
    EXPECT_TRUE(pedido.Pedido().linhas.isEmpty()) << "a new order on the screen";
    // The order's printout, opened after the commit.
    ASSERT_EQ(caixas.opened().size(), 1);
    QProcess pdf;
    // With -layout the text keeps the page's columns, so a caption and its value stay on one line
    // and can be matched together, as "Prazo de Pagamento: 30 DIAS" is below.
    pdf.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().at(0), u"-"_s});
    ASSERT_TRUE(pdf.waitForFinished(30000))
        << pdf.program().toStdString() << " did not end: " << pdf.readAllStandardError().toStdString();
    const QString t = QString::fromUtf8(pdf.readAllStandardOutput());
    EXPECT_TRUE(t.contains(u"Pedido de Compra Nº"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"0000001"_s));
    EXPECT_TRUE(t.contains(u"PAPELARIA SUL"_s) && t.contains(u"CANETA"_s));
    EXPECT_TRUE(t.contains(u"55,00"_s)) << "the line's total with IPI";
    EXPECT_TRUE(t.contains(u"Prazo de Pagamento: 30 DIAS"_s));
    EXPECT_TRUE(t.contains(u"Sistema Vendrix"_s));
    // The supplier field is empty too: after recording, the screen has been made ready for another
    // order and holds nothing of the one just printed.
    EXPECT_TRUE(pedido.CodFor->text().isEmpty());
}

// Imports a good file from beginning to end. The file repeats one product, so its second line is
// refused by the same rule as a typed duplicate, and the order ends with two lines while the
// import still reports success.
TEST_P(ConsNfCScreenTest, PedidoDeCompraImportadoDoArquivo)
{
    QTemporaryDir pasta;
    const QString destino = arquivoDoPedido(pasta, "pedido_sem_precos");
    stock::TF_PedComp pedido(contexto);
    auto *importacao = abrirImportacao(pedido);
    ASSERT_NE(importacao, nullptr);
    importacao->caminho->setText(destino);
    // A standing answer is used in place of a queue because the run opens several boxes, one for
    // the refused line and one at the end.
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(importacao->btImportar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);
    EXPECT_TRUE(caixas.texts().contains(u"Este item ja encontra-se na lista."_s)) << "the rice's second line";
    QCoreApplication::processEvents();
    EXPECT_EQ(pedido.Pedido().linhas.size(), 2);
    EXPECT_EQ(pedido.contitem->text(), u"Itens: 2"_s);
    // The import marks are optional and set by a successful import, so their presence is asserted
    // before the sale number is read from them.
    ASSERT_TRUE(pedido.Pedido().importado.has_value());
    EXPECT_EQ(pedido.Pedido().importado->nrven, 2001);
}

// A file that stops at a line leaves the window open with its button ready
// and the order as it was; the same file put right closes it.
TEST_P(ConsNfCScreenTest, PedidoImportadoComLinhaRuimFicaNaJanela)
{
    QTemporaryDir pasta;
    const QString destino = arquivoDoPedido(pasta, "pedido_sem_precos");
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    QList<QByteArray> partes = original.split('\n');
    // Index 8 is the ninth line, the number the message must name. The record's prefix is checked
    // before it is damaged, so that a changed sample file stops here and not at a puzzling error
    // further on. The text put in is padded to the 12 bytes it replaces, which keeps the fields
    // after it at their positions.
    ASSERT_TRUE(partes.at(8).startsWith("008"));
    // The beans' quantity, no number.
    partes[8].replace(390, 12, QByteArray("UM E MEIO   "));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(partes.join('\n'));
    f.close();

    // The import window stays open between the two runs.
    modais.allow("QDialog");
    stock::TF_PedComp pedido(contexto);
    // A QPointer becomes null when the window is destroyed, so the test can ask whether the window
    // still exists without touching freed memory.
    QPointer<stock::TF_ImpSintegra> importacao = abrirImportacao(pedido);
    ASSERT_FALSE(importacao.isNull());
    importacao->caminho->setText(destino);
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(importacao->btImportar, Qt::LeftButton);
    ASSERT_FALSE(caixas.texts().isEmpty());
    const QString erro = caixas.last().text;
    // The message has three parts to keep: the line counted from 1, the content that could not be
    // read, without its padding, and the statement that nothing was imported.
    EXPECT_TRUE(erro.startsWith(u"Linha 9 do arquivo: "_s)) << erro.toStdString();
    EXPECT_TRUE(erro.contains(u"\"UM E MEIO\""_s)) << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(u"\nNada foi importado."_s)) << erro.toStdString();
    EXPECT_FALSE(caixas.texts().contains(u"Processo concluído com sucesso!!!"_s));
    QCoreApplication::processEvents();
    ASSERT_FALSE(importacao.isNull());
    EXPECT_TRUE(importacao->isVisible()) << "the window stays for another try";
    EXPECT_EQ(importacao->btImportar->text(), u"Importar"_s);
    EXPECT_TRUE(importacao->btImportar->isEnabled());
    EXPECT_TRUE(pedido.Pedido().linhas.isEmpty());
    // The failing line comes late in the file, after other lines had been read. These checks show
    // that nothing of them is left behind: no order lines, no import marks, and no product group
    // created in the database.
    EXPECT_FALSE(pedido.Pedido().importado.has_value()) << "no marks of a file not imported";
    EXPECT_EQ(pedido.contitem->text(), u"Itens: 0"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_GRITENS WHERE DEGRU = 'MERCEARIA'"_s), 0);

    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(original);
    f.close();
    // The same window and path are used again with no reset in between, so a flag or a disabled
    // button left over from the failed run would show here.
    QTest::mouseClick(importacao->btImportar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);
    QCoreApplication::processEvents();
    // Deletions asked for with deleteLater() are not carried out by processEvents() here, so they
    // are delivered explicitly. The next check accepts either outcome, a window destroyed or one
    // merely hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(importacao.isNull() || !importacao->isVisible()) << "closed after the run";
    EXPECT_EQ(pedido.Pedido().linhas.size(), 2);
    EXPECT_EQ(pedido.contitem->text(), u"Itens: 2"_s);
}

// The order's register company is another store's: the products the file
// brought are not in it, so each line is refused as a typed code would be.
TEST_P(ConsNfCScreenTest, PedidoImportadoComOCadastroDeOutraEmpresaRecusaOsCodigos)
{
    QTemporaryDir pasta;
    const QString destino = arquivoDoPedido(pasta, "pedido_sem_precos");
    stock::TF_PedComp pedido(contexto);
    pedido.show();
    QApplication::setActiveWindow(&pedido);
    // The register company is changed before the import window is opened, so the import starts
    // with company 2. The index is checked first, because -1 would leave the box with no choice at
    // all.
    const int segunda = pedido.cbempcad->findText(u"2"_s);
    ASSERT_GE(segunda, 0);
    pedido.cbempcad->setCurrentIndex(segunda);
    QTest::mouseClick(pedido.btImportar, Qt::LeftButton);
    auto *importacao = pedido.findChild<stock::TF_ImpSintegra *>();
    ASSERT_NE(importacao, nullptr);
    importacao->caminho->setText(destino);
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(importacao->btImportar, Qt::LeftButton);
    // Three refusals for three product lines, the repeated product included: as the first of its
    // lines never entered the order, the second is refused as an unknown code and not as a
    // duplicate. The run itself still ends with the success message.
    EXPECT_EQ(caixas.texts().count(u"Código Inválido!"_s), 3) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pedido.Pedido().linhas.isEmpty());
    EXPECT_EQ(pedido.contitem->text(), u"Itens: 0"_s);
}

// The file chosen in the file dialog (text files offered), imported with
// the sender's prices: the new products carry them.
TEST_P(ConsNfCScreenTest, PedidoImportadoDoArquivoEscolhidoComPrecosDoRemetente)
{
    QTemporaryDir pasta;
    const QString destino = arquivoDoPedido(pasta, "pedido_com_precos");
    stock::TF_PedComp pedido(contexto);
    auto *importacao = abrirImportacao(pedido);
    ASSERT_NE(importacao, nullptr);
    EXPECT_EQ(importacao->windowTitle(), u"Importar Pedido de Compra do Arquivo txt"_s);
    EXPECT_EQ(importacao->precos->toolTip(), u"Importar com Preços de Compra, Custo, Venda, Mínimo e Atacado Originais"_s);
    // The handler is registered first and runs while the click is blocked in the file dialog. This
    // first visit checks the filter and cancels, and the path must then still be empty.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->nameFilters(), QStringList{u"*.txt"_s});
        d->reject();
    });
    QTest::mouseClick(importacao->btArquivo, Qt::LeftButton);
    EXPECT_TRUE(importacao->caminho->text().isEmpty()) << "a dialog left changes nothing";
    modais.expect([&destino](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(d, nullptr);
        auto *nome = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
        ASSERT_NE(nome, nullptr);
        // The path is written into the name field of Qt's own file dialog. accept() is protected
        // in QFileDialog but public in QDialog, and being virtual it still runs the file dialog's
        // version when called through the base.
        nome->setText(destino);
        static_cast<QDialog *>(d)->accept();
    });
    QTest::mouseClick(importacao->btArquivo, Qt::LeftButton);
    EXPECT_EQ(importacao->caminho->text(), destino);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // Ticked before the import starts, this makes the products created from the file take the
    // sender's prices.
    importacao->precos->setChecked(true);
    caixas.setDefaultAnswer(u"OK"_s);
    QTest::mouseClick(importacao->btImportar, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Processo concluído com sucesso!!!"_s);
    QCoreApplication::processEvents();
    ASSERT_EQ(pedido.Pedido().linhas.size(), 2);
    // The product's code is given at import time and is not known beforehand, so it is taken from
    // the order's first line and used to read the three prices back.
    const int arroz = pedido.Pedido().linhas.at(0).cditem;
    EXPECT_EQ(dinheiro(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), m("10"));
    EXPECT_EQ(dinheiro(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), m("5.25"));
    EXPECT_EQ(dinheiro(u"SELECT VALCMP FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), m("4.5"));
    EXPECT_EQ(pedido.contitem->text(), u"Itens: 2"_s);
}

// Goes through the list of orders and what can be reached from it: the items window, changing an
// order and deleting one. One of the two orders is partly received, so ordered, received and
// pending quantities differ and cannot be mistaken for one another.
TEST_P(ConsNfCScreenTest, ListaDePedidosAlteraExcluiEMostraOsItens)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, '30 DIAS')"_s);
    const int recebido = pedidoGravado(10, "10");
    const int aberto = pedidoGravado(20, "2");
    // 4 of the 10 ordered have arrived, leaving 6 pending. At 5,00 each that is the 30,00 expected
    // in the list.
    db().command(u"UPDATE T_ITPEDCMP SET QTATE = 4 WHERE NRREQ = ?"_s, {recebido});

    stock::TF_PedComp pedido(contexto);
    pedido.show();
    QApplication::setActiveWindow(&pedido);
    // F10 in the order window opens the list as its child. The list is filled when its own OK is
    // clicked.
    QTest::keyClick(pedido.CodFor, Qt::Key_F10);
    auto *lista = pedido.findChild<stock::TF_PedsComp *>();
    ASSERT_NE(lista, nullptr);
    QTest::mouseClick(lista->btOK, Qt::LeftButton);
    ASSERT_EQ(lista->grade->rowCount(), 2) << "ordered today";
    EXPECT_EQ(lista->grade->item(0, 0)->text(), QString::number(aberto)) << "newest first";
    EXPECT_EQ(lista->grade->item(1, 6)->text(), u"30,00"_s) << "6 pending at 5,00";
    EXPECT_EQ(lista->grade->item(1, 4)->text(), u"30 DIAS"_s);

    // With the newest order on top, the partly received one is in row 1. It stays the current row
    // for the items window and for "Alterar" further down.
    lista->grade->setCurrentCell(1, 0);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(lista->btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Deseja Excluir Este Pedido?"_s);
    EXPECT_EQ(lista->grade->rowCount(), 2) << "\"Não\" deletes nothing";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP"_s), 2);

    QTest::keyClick(lista->grade, Qt::Key_F5);
    auto *itens = lista->findChild<stock::Tf_itspedcmp *>();
    ASSERT_NE(itens, nullptr);
    EXPECT_EQ(itens->grade->rowCount(), 1);
    EXPECT_EQ(itens->grade->item(0, 4)->text(), u"6,00"_s) << "FALTA";
    QTest::mouseClick(itens->rbPendentes, Qt::LeftButton);
    // The line counts as pending, and its full value is added: 10 x 5,00 = 50,00, not the 30,00 of
    // the 6 still to come.
    EXPECT_EQ(itens->lbTotal->text(), u"Total Pendentes: 50,00"_s) << "the full totals of the pending lines";
    itens->close();

    // Loads the selected order into the order window for editing; the header's number shows that
    // the existing order was taken and not a copy.
    QTest::mouseClick(lista->btAlterar, Qt::LeftButton);
    ASSERT_EQ(pedido.Pedido().cabecalho.nrreq, recebido);
    ASSERT_EQ(pedido.Pedido().linhas.size(), 1);
    EXPECT_EQ(pedido.qit->item(0, 1)->text(), u"10"_s) << "the ordered quantity, not the pending one";
    EXPECT_EQ(pedido.lbFor->text(), u"PAPELARIA SUL"_s);
    caixas.answer(u"Sim"_s);
    QTest::keyClick(pedido.CodFor, Qt::Key_F9);
    // Recording an order that was opened for change must keep what was already received: 10
    // ordered and 4 attended, as before. The unchanged count of orders shows that it was updated
    // under its own number.
    EXPECT_EQ(dinheiro(u"SELECT QTSOL FROM T_ITPEDCMP WHERE NRREQ = ?"_s, {recebido}), m("10"));
    EXPECT_EQ(dinheiro(u"SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = ?"_s, {recebido}), m("4"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP"_s), 2) << "recorded in place";

    // "Excluir" on "Sim" deletes the order, 4 of whose 10 arrived, and its
    // row leaves the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The closed list has to be destroyed first, otherwise findChild could return it in place of
    // the list that the next F10 opens.
    ASSERT_EQ(pedido.findChild<stock::TF_PedsComp *>(), nullptr) << "the list of \"Alterar\" is gone";
    QTest::keyClick(pedido.CodFor, Qt::Key_F10);
    lista = pedido.findChild<stock::TF_PedsComp *>();
    ASSERT_NE(lista, nullptr);
    QTest::mouseClick(lista->btOK, Qt::LeftButton);
    ASSERT_EQ(lista->grade->rowCount(), 2);
    // Confirms that row 1 is the intended order before it is deleted.
    ASSERT_EQ(lista->grade->item(1, 0)->text(), QString::number(recebido));
    lista->grade->setCurrentCell(1, 0);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(lista->btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Deseja Excluir Este Pedido?"_s);
    ASSERT_EQ(lista->grade->rowCount(), 1);
    EXPECT_EQ(lista->grade->item(0, 0)->text(), QString::number(aberto));
    // Header and lines are counted separately, so that lines left without their order would be
    // noticed, and the other order must still be there.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP WHERE NRREQ = ?"_s, {recebido}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPEDCMP WHERE NRREQ = ?"_s, {recebido}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PEDCMP WHERE NRREQ = ?"_s, {aberto}), 1);
    lista->close();
}

TEST_P(ConsNfCScreenTest, NotasDeEntradaLevamOsItensParaAFormacaoDePrecos)
{
    // A note of the same supplier whose number starts with the chosen one's.
    stock::NotaDeEntrada c = nota({{10, "1", "9"}});
    c.cabecalho.nrNFC = u"1234"_s;
    stock::ConcluirNota(db(), c, {}, ambiente);
    // Marks the note as one whose prices were formed, which takes it out of the picker's default
    // list.
    db().command(u"UPDATE T_PDC SET jaform = 'S' WHERE nrNFC = '4560'"_s);

    stock::TForm_FormaPreco formacao(contexto);
    stock::Tf_NotaForm picker(contexto);
    // The price formation screen reaches the picker as a dynamic property holding a QObject
    // pointer. It is set before the note is chosen, as the choice is what fills that screen.
    picker.setProperty("formacao", QVariant::fromValue<QObject *>(&formacao));
    picker.show();
    QApplication::setActiveWindow(&picker);
    QTest::mouseClick(picker.BtOK, Qt::LeftButton);
    QStringList numeros;
    for (const stock::NotaDoSeletor &n : picker.Lista())
        numeros << n.nrnfc;
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{u"123"_s, u"1234"_s})) << "the note whose prices were formed is left out";
    // Ticking the box searches without a click on OK, and the list grows from 2 notes to 3.
    picker.chkFormado->setChecked(true);
    EXPECT_EQ(picker.Lista().size(), 3) << "ticking searches again";

    const int linha = linhaNoSeletor(picker, u"123"_s);
    ASSERT_GE(linha, 0);
    picker.grade->setFocus();
    picker.grade->setCurrentCell(linha, 1);
    QTest::keyClick(picker.grade, Qt::Key_Return);
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    EXPECT_EQ(formacao.Numnf->text(), u"123"_s);
    EXPECT_EQ(formacao.edfor->text(), u"7"_s);
    QList<int> codigos;
    for (const stock::LinhaDaFormacao &l : formacao.qview->Linhas())
        codigos << l.cditem;
    std::sort(codigos.begin(), codigos.end());
    // Note 1234 also has product 10. If its number had been matched by its beginning, product 10
    // would come twice and the list would read 10, 10, 20.
    EXPECT_EQ(codigos, (QList<int>{10, 20})) << "note 123's products only, not note 1234's";
}

// Marked requisitions become lines of the order that is open behind the list. The quantity taken
// is what is still owed: 10 asked less 3 attended gives 7, which at 6,50 makes 45,50.
TEST_P(ConsNfCScreenTest, RequisicoesMarcadasEntramNoPedido)
{
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, NRVEN, DATA, ST) VALUES "
                 "(1, 1, 10, 1, 10, 3, 500, '2024-03-25 09:00:00', 'A'), "
                 "(2, 1, 20, 1, 2, 0, 501, '2024-03-25 09:30:00', 'A')"_s);
    db().command(u"UPDATE T_ITENS SET VALCMP = 6.5 WHERE CDITEM = 10"_s);
    stock::TF_PedComp pedido(contexto);
    pedido.show();
    QTest::mouseClick(pedido.btRequisicoes, Qt::LeftButton);
    auto *req = pedido.findChild<stock::TF_ReqItVE *>();
    ASSERT_NE(req, nullptr);
    ASSERT_EQ(req->grade->rowCount(), 2) << "today's requisitions, listed at once";
    // The import button is off until something is marked, so its state is checked before and after
    // the Space key.
    EXPECT_FALSE(req->btImportar->isEnabled());
    req->grade->setFocus();
    req->grade->setCurrentCell(0, 1);
    // The space key marks the current row, so the product expected in row 0 is confirmed first.
    ASSERT_EQ(req->Lista().at(0).cditem, 10);
    QTest::keyClick(req->grade, Qt::Key_Space);
    EXPECT_EQ(req->grade->item(0, 0)->text(), u"*"_s);
    EXPECT_EQ(req->grade->currentRow(), 1) << "on to the next row";
    ASSERT_TRUE(req->btImportar->isEnabled());
    VigiaDoProcessamento vigia(req->grade);
    // Installed on the application and not on a window, because the progress window does not exist
    // until the import creates it.
    qApp->installEventFilter(&vigia);
    QTest::mouseClick(req->btImportar, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Removed before the results are read, so that no window shown later can change them.
    qApp->removeEventFilter(&vigia);
    EXPECT_EQ(vigia.textos, QStringList{u"Processando..."_s}) << "the progress window while the lines go in";
    EXPECT_TRUE(vigia.gradeParada) << "the grid held still meanwhile";
    ASSERT_EQ(pedido.Pedido().linhas.size(), 1);
    EXPECT_EQ(pedido.Pedido().linhas.at(0).qtdeSol, m("7"));
    EXPECT_EQ(pedido.Pedido().linhas.at(0).valcmp, m("6.5"));
    EXPECT_EQ(pedido.totpro->text(), u"45,50"_s);
    // Both requisitions are still open: bringing them into an order does not mark them as
    // attended.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSREQ WHERE ST = 'A'"_s), 2) << "importing writes nothing off";
}

// Opened without a purchase order (from the order consultation), "Importar"
// opens a new order window holding the marked products, each with its
// unit, maker's code, package, price, balance over every store, weight,
// outstanding quantity and maker; under the purchase order's right only,
// refused with its message and nothing opened when it is withheld.
TEST_P(ConsNfCScreenTest, RequisicoesImportadasNumPedidoNovoPeloDireito)
{
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, NRVEN, DATA, ST) VALUES "
                 "(1, 1, 10, 1, 10, 3, 500, '2024-03-25 09:00:00', 'A'), "
                 "(2, 1, 10, 1, 4, 0, 501, '2024-03-25 10:00:00', 'A'), "
                 "(3, 1, 20, 1, 2, 0, 502, '2024-03-25 09:30:00', 'A')"_s);
    db().command(u"UPDATE T_ITENS SET VALCMP = 6.5, COD_DO_FAB = 'CF10', MRCITEM = 'BIC', QTEMBITEM = 12, "
                 "PESOBR = 0.25, UNDVEN = 'CX' WHERE CDITEM = 10"_s);
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 10"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 10, 1, 2), (2, 10, 1, 7.5)"_s);
    // Collects the visible order windows of the whole application, as the one expected here is
    // opened by another screen and the test has no pointer to it.
    const auto pedidosAbertos = [] {
        QList<stock::TF_PedComp *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = dynamic_cast<stock::TF_PedComp *>(w); p && p->isVisible())
                r << p;
        return r;
    };
    // The lists taken later can be put down to the import only if no order window is open at the
    // start.
    ASSERT_TRUE(pedidosAbertos().isEmpty());
    // The refusal comes first and leaves no order window behind, so the single window found in the
    // second round is the one that round opened.
    for (const bool comDireito : {false, true}) {
        SCOPED_TRACE(comDireito ? "with the purchase order's right" : "without it");
        // The rights are replaced before the requisitions window of the round is built, and that
        // window is new in each round, so no mark is carried over from the first to the second.
        contexto.direitos = shell::DireitosDoUsuario(
            u"CAIXA1"_s, false, comDireito ? QStringList{u"PedidodeCompras1"_s} : QStringList{});
        stock::TF_ReqItVE req(contexto, nullptr);
        req.show();
        QApplication::setActiveWindow(&req);
        // Three requisitions give two rows, because the two for product 10 are joined into one.
        ASSERT_EQ(req.grade->rowCount(), 2);
        ASSERT_EQ(req.Lista().at(0).cditem, 10);
        req.grade->setFocus();
        req.grade->setCurrentCell(0, 1);
        QTest::keyClick(req.grade, Qt::Key_Space);
        ASSERT_TRUE(req.btImportar->isEnabled());
        if (!comDireito)
            caixas.answer(u"OK"_s);
        QTest::mouseClick(req.btImportar, Qt::LeftButton);
        QCoreApplication::processEvents();
        const QList<stock::TF_PedComp *> abertos = pedidosAbertos();
        if (!comDireito) {
            EXPECT_EQ(caixas.last().text, u"Usuário sem permissão para abrir \"Pedido de Compras\"."_s);
            EXPECT_TRUE(abertos.isEmpty());
            // A refusal must not cost the user the marks already made, so the window stays open.
            EXPECT_TRUE(req.isVisible()) << "the screen stays with its marks";
            continue;
        }
        EXPECT_FALSE(req.isVisible()) << "imported, the screen closes";
        ASSERT_EQ(abertos.size(), 1);
        stock::TF_PedComp *pedido = abertos.first();
        ASSERT_EQ(pedido->Pedido().linhas.size(), 1) << "only the marked product";
        const stock::LinhaDoPedido &l = pedido->Pedido().linhas.at(0);
        EXPECT_EQ(l.cditem, 10);
        EXPECT_EQ(l.empitem, 1);
        EXPECT_EQ(l.deitem, u"CANETA"_s);
        EXPECT_EQ(l.unditem, u"CX"_s);
        EXPECT_EQ(l.codDoFab, u"CF10"_s);
        EXPECT_EQ(l.marca, u"BIC"_s);
        EXPECT_EQ(l.embitem, m("12"));
        EXPECT_EQ(l.valcmp, m("6.5"));
        // 2 in company 1 and 7.5 in company 2 add up to 9.5, which shows that the balance is not
        // that of the logged company alone.
        EXPECT_EQ(l.estoque, m("9.5")) << "the balance over every store";
        EXPECT_EQ(l.pesoUnit, m("0.25"));
        // The two requisitions of product 10 are added and what was attended is taken off: 10 - 3
        // + 4 - 0 = 11. At 6,50 that gives the 71,50 checked next.
        EXPECT_EQ(l.qtdeSol, m("11")) << "10 and 4 asked, 3 attended";
        EXPECT_EQ(pedido->totpro->text(), u"71,50"_s);
        // The test deletes the opened window itself, after the last read from it, so that it does
        // not stay among the application's windows for the tests that follow.
        delete pedido;
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSREQ WHERE ST = 'A'"_s), 3) << "importing writes nothing off";
}

// "Baixar" with nothing marked writes nothing off and reads the list again,
// as after a write-off: a requisition arrived meanwhile shows.
TEST_P(ConsNfCScreenTest, BaixarSemMarcasNaoBaixaELeDeNovo)
{
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, NRVEN, DATA, ST) VALUES "
                 "(1, 1, 10, 1, 10, 3, 500, '2024-03-25 09:00:00', 'A')"_s);
    stock::TF_ReqItVE req(contexto, nullptr);
    req.show();
    QApplication::setActiveWindow(&req);
    ASSERT_EQ(req.grade->rowCount(), 1);
    // Inserted after the window has read its list, so a second row can come only from the reading
    // that "Baixar" does.
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, NRVEN, DATA, ST) VALUES "
                 "(2, 1, 20, 1, 2, 0, 501, '2024-03-25 09:30:00', 'A')"_s);
    QTest::mouseClick(req.btBaixar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSREQ WHERE ST = 'A'"_s), 2) << "nothing written off";
    EXPECT_EQ(req.grade->rowCount(), 2) << "the list read again";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Another store's invoice to the logged company: "&Itens" shows its lines
// with the product's ICMS rate before goods receipt takes it over.
TEST_P(ConsNfCScreenTest, ItensDaNotaDeOutraLojaComOIcmsDoProduto)
{
    stock::TF_NotasFiscaisEntrada &picker = seletorDasTransferencias();
    // Both dates are emptied because the picker opens with a period filled in, and the invoice
    // must be found whatever its date is.
    picker.Ini->clear();
    picker.Fin->clear();
    QTest::mouseClick(picker.btOK, Qt::LeftButton);
    ASSERT_EQ(picker.grade->rowCount(), 1);
    // The checks inside the handler run only if the window opens. The flag proves that they did,
    // since a handler that is never called would report nothing.
    bool visto = false;
    modais.expect([&visto](QWidget *w) {
        visto = true;
        EXPECT_EQ(w->windowTitle(), u"Itens da Nota Fiscal Saída"_s);
        auto *nota = w->findChild<QLabel *>(u"nota"_s);
        ASSERT_NE(nota, nullptr);
        EXPECT_EQ(nota->text(), u"9001 - MATRIZ MANAUS"_s);
        auto *quantos = w->findChild<QLabel *>(u"lbquant"_s);
        ASSERT_NE(quantos, nullptr);
        EXPECT_EQ(quantos->text(), u"1 iten(s) encontrado"_s);
        auto *g = w->findChild<QTableWidget *>(u"grade"_s);
        ASSERT_NE(g, nullptr);
        QStringList titulos, linha;
        for (int c = 0; c < g->columnCount(); ++c) {
            titulos << g->horizontalHeaderItem(c)->text();
            linha << g->item(0, c)->text();
        }
        EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"NCM"_s, u"Qtde"_s, u"Und"_s, u"Descrição"_s, u"Fabricante"_s,
                                        u"Preço"_s, u"ICMS"_s}));
        EXPECT_EQ(linha, (QStringList{u"10"_s, QString(), u"3"_s, u"UN"_s, u"CANETA"_s, QString(), u"4,50"_s, u"18"_s}))
            << "the quantity without zeros, the line's cost and the rate of the product's CST";
        // Closes the window from inside the handler; the click below is waiting for it and would
        // not return otherwise.
        static_cast<QDialog *>(w)->reject();
    });
    QTest::mouseClick(picker.btItens, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(picker.isVisible()) << "the picker stays for the choice";
}

// Made, the transfer picker and the requested items take the theme: its
// background colour, and the shared title style on their grids.
TEST_P(ConsNfCScreenTest, TemaNoSeletorDeTransferenciasENasRequisicoes)
{
    const QColor fundo = contexto.EstiloAtual().BackgroundColor;
    ASSERT_TRUE(fundo.isValid());
    // If plain windows already had the theme's colour, the comparisons below would hold without
    // any theme being applied. This condition makes sure that they prove something.
    ASSERT_NE(QWidget().palette().color(QPalette::Window), fundo) << "a colour a plain window does not have";
    const QColor titulos = TStyles::Styles().SecondaryColor;
    stock::TF_NotasFiscaisEntrada picker(contexto);
    stock::TF_ReqItVE requisicoes(contexto, nullptr);
    // The loop variable hides the fixture's member of the same name; here it stands for each of
    // the two windows built above.
    for (QWidget *tela : std::initializer_list<QWidget *>{&picker, &requisicoes}) {
        SCOPED_TRACE(tela->objectName().toStdString());
        EXPECT_EQ(tela->palette().color(QPalette::Window), fundo);
        EXPECT_TRUE(tela->autoFillBackground());
        auto *g = tela->findChild<QTableWidget *>(u"grade"_s);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), titulos);
    }
}

// Enter goes from each of the picker's dates and its number on; the items
// window closes by Esc in its grid and by its "Fechar", and the focus is
// back on the list each time.
TEST_P(ConsNfCScreenTest, EnterNosFiltrosDoSeletorEEscNosItens)
{
    stock::TF_NotasFiscaisEntrada &picker = seletorDasTransferencias();
    EXPECT_EQ(QApplication::focusWidget(), picker.Ini) << "shown, the focus is on the start date";
    QTest::keyClick(picker.Ini, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), picker.Fin);
    QTest::keyClick(picker.Fin, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), picker.EditNF);
    QTest::keyClicks(picker.EditNF, u"9001"_s);
    QTest::keyClick(picker.EditNF, Qt::Key_Return);
    // The next control is left open and only the departure from the field is checked, as what
    // follows the number is not part of the rule.
    EXPECT_NE(QApplication::focusWidget(), picker.EditNF);
    EXPECT_TRUE(picker.isVisible()) << "Enter in a filter chooses nothing";
    picker.Ini->clear();
    picker.Fin->clear();
    QTest::mouseClick(picker.btOK, Qt::LeftButton);
    ASSERT_EQ(picker.grade->rowCount(), 1);
    int vistos = 0;
    // Makes one handler for each way of closing. The choice is captured by value because the
    // handler runs later, after the parameter is gone, while the counter is captured by reference
    // so that both handlers add to the same one.
    const auto fecharPor = [&vistos](bool esc) {
        return [&vistos, esc](QWidget *w) {
            ++vistos;
            // The items window is made active before its grid is focused, otherwise the key would
            // not find the grid as the focused widget.
            QApplication::setActiveWindow(w);
            auto *g = w->findChild<QTableWidget *>(u"grade"_s);
            ASSERT_NE(g, nullptr);
            if (esc) {
                g->setFocus();
                QTest::keyClick(g, Qt::Key_Escape);
            } else {
                QPushButton *fechar = nullptr;
                // The button is looked for by its caption, so the check does not depend on its
                // object name.
                for (QPushButton *b : w->findChildren<QPushButton *>())
                    if (b->text() == u"Fechar")
                        fechar = b;
                ASSERT_NE(fechar, nullptr);
                QTest::mouseClick(fechar, Qt::LeftButton);
            }
            EXPECT_FALSE(w->isVisible()) << (esc ? "Esc" : "Fechar");
        };
    };
    for (bool esc : {true, false}) {
        modais.expect(fecharPor(esc));
        QTest::mouseClick(picker.btItens, Qt::LeftButton);
        // Makes the picker the active window again after the modal one has closed, so that the
        // focus widget can be asked for; it must be the list and not the button that was clicked.
        QApplication::setActiveWindow(&picker);
        EXPECT_EQ(QApplication::focusWidget(), picker.grade);
    }
    EXPECT_EQ(vistos, 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(picker.isVisible());
}

// The "F2" beside the picker's "Fornecedor" opens nothing: no lookup, no
// window, the code typed there and the list left as they were.
TEST_P(ConsNfCScreenTest, F2DoSeletorNaoAbreConsulta)
{
    stock::TF_NotasFiscaisEntrada &picker = seletorDasTransferencias();
    picker.Ini->clear();
    picker.Fin->clear();
    QTest::mouseClick(picker.btOK, Qt::LeftButton);
    ASSERT_EQ(picker.grade->rowCount(), 1);
    QTest::keyClicks(picker.Edit1, u"50"_s);
    // An answer that differs from the typed code is prepared on purpose: if a lookup did run, 51
    // would replace the 50 in the field and the check below would fail.
    dialogos.resposta = u"51"_s;
    auto *f2 = picker.findChild<QPushButton *>(u"btF2"_s);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->text(), u"F2"_s);
    QTest::mouseClick(f2, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogos.consultas.isEmpty()) << dialogos.consultas.join(u',').toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(picker.Edit1->text(), u"50"_s);
    EXPECT_EQ(picker.grade->rowCount(), 1);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.Escolhida());
}

// A letter typed in the picker's list goes to the first row whose name
// begins with it, in either case, and keeps the picker open; Enter chooses
// the row and closes it.
TEST_P(ConsNfCScreenTest, LetraNaListaDasTransferenciasEEnterEscolhe)
{
    stock::TF_NotasFiscaisEntrada &picker = seletorDasTransferencias();
    // A second invoice is needed so that there are two names to move between. Its customer has the
    // CNPJ of the logged company, as the branch's invoice has, which is what brings it into the
    // same list.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI) VALUES (52, 1, 'LOJA CENTRO', "
                 "'11222333000181')"_s);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, CDCLI, EMPCLI, NUMNF, SERIE, MODELO, ST, EMIS, VLNF) VALUES "
                 "(82, 1, 52, 1, 9004, '2', '55', 'A', '2024-03-23 10:00:00', 1234.5)"_s);
    picker.Ini->clear();
    picker.Fin->clear();
    QTest::mouseClick(picker.btOK, Qt::LeftButton);
    ASSERT_EQ(picker.grade->rowCount(), 2);
    QStringList linha;
    for (int c = 0; c < picker.grade->columnCount(); ++c)
        linha << picker.grade->item(1, c)->text();
    EXPECT_EQ(linha.join(u'|').toStdString(), "1|9004|23/03/2024|LOJA CENTRO|1.234,50|||1");
    EXPECT_EQ(QApplication::focusWidget(), picker.grade) << "OK leaves the focus on the list";
    QTest::keyClick(picker.grade, Qt::Key_L);
    EXPECT_EQ(picker.grade->currentRow(), 1);
    // Lower case, while the name in the list is in capitals. The cursor moves up from row 1 to row
    // 0, so the search starts from the top and does not only go downwards.
    QTest::keyClicks(picker.grade, u"m"_s);
    EXPECT_EQ(picker.grade->currentRow(), 0);
    QTest::keyClicks(picker.grade, u"z"_s);
    EXPECT_EQ(picker.grade->currentRow(), 0) << "no name begins with it: the cursor stays";
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.Escolhida());
    // Goes back to row 1 before Enter, so that the code chosen, 82, is surely that of the row
    // under the cursor and not of the first row.
    QTest::keyClick(picker.grade, Qt::Key_L);
    QTest::keyClick(picker.grade, Qt::Key_Return);
    ASSERT_TRUE(picker.Escolhida());
    EXPECT_EQ(picker.Escolhida()->autocod, 82);
    EXPECT_FALSE(picker.isVisible());
}

// A carrier code not in the register offers the lookup, whose choice is
// checked again; a purchase price keeps its four places on the grid.
TEST_P(ConsNfCScreenTest, TransportadoraInvalidaPesquisadaECompraComQuatroCasas)
{
    stock::TF_PedComp pedido(contexto);
    pedido.show();
    QApplication::setActiveWindow(&pedido);
    caixas.answer(u"Sim"_s);
    dialogos.resposta = u"7"_s;
    // The count is taken first, so that exactly one more lookup can be expected whatever was asked
    // before.
    const qsizetype consultas = dialogos.pedidos.size();
    digitar(pedido.CodTrs, u"99"_s);
    EXPECT_EQ(caixas.last().text, u"Código Inválido, Pesquisar o correto?"_s);
    ASSERT_EQ(dialogos.pedidos.size(), consultas + 1) << "\"Sim\" opens the lookup";
    EXPECT_EQ(dialogos.pedidos.last().campos,
              (QStringList{u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"cidFor"_s, u"EstFor"_s, u"cdfor"_s}));
    EXPECT_EQ(pedido.CodTrs->text(), u"7"_s);
    // The code returned by the lookup goes through the same check as a typed one, and that is what
    // fills in the name.
    EXPECT_EQ(pedido.lbTrs->text(), u"PAPELARIA SUL"_s);

    digitarNaCelula(pedido.qit, 0, 0, u"10"_s);
    ASSERT_EQ(pedido.Pedido().linhas.size(), 1);
    digitarNaCelula(pedido.qit, 0, 6, u"1,2345"_s);
    // The four decimals are kept both in the order's line and on the grid. A price without them is
    // shown with two, so 5 reads 5,00 and not 5,0000.
    EXPECT_EQ(pedido.Pedido().linhas.at(0).valcmp, m("1.2345"));
    EXPECT_EQ(pedido.qit->item(0, 6)->text(), u"1,2345"_s);
    digitarNaCelula(pedido.qit, 0, 6, u"5"_s);
    EXPECT_EQ(pedido.qit->item(0, 6)->text(), u"5,00"_s);
    // A "." typed in the cell is the decimal comma: 1.5 is one and a half.
    digitarNaCelula(pedido.qit, 0, 1, u"1.5"_s);
    EXPECT_EQ(pedido.Pedido().linhas.at(0).qtdeSol, m("1.5"));
    EXPECT_EQ(pedido.qit->item(0, 1)->text(), u"1,5"_s);

    // Enter walks the columns; from the last one it goes to the new line.
    pedido.qit->setFocus();
    // Starts on the last column but one: Enter goes from 9 to 10, and from 10 to the first column
    // of the row below, which is the empty line and is not created a second time.
    pedido.qit->setCurrentCell(0, 9);
    QTest::keyClick(pedido.qit, Qt::Key_Return);
    EXPECT_EQ(pedido.qit->currentColumn(), 10);
    QTest::keyClick(pedido.qit, Qt::Key_Return);
    EXPECT_EQ(pedido.qit->currentRow(), 1);
    EXPECT_EQ(pedido.qit->currentColumn(), 0);
    EXPECT_EQ(pedido.qit->rowCount(), 2) << "the empty line for the next product";
}

// The list of orders: a supplier code not in the register offers the
// lookup, and the chosen supplier's name is shown.
TEST_P(ConsNfCScreenTest, ListaDePedidosComFornecedorInvalidoPesquisa)
{
    stock::TF_PedComp pedido(contexto);
    stock::TF_PedsComp lista(contexto, &pedido);
    lista.show();
    QApplication::setActiveWindow(&lista);
    EXPECT_EQ(lista.lbFornecedor->text(), u":: em branco < Todos >"_s);
    caixas.answer(u"Sim"_s);
    dialogos.resposta = u"7"_s;
    const qsizetype consultas = dialogos.pedidos.size();
    digitar(lista.Codigo, u"99"_s);
    EXPECT_EQ(caixas.last().text, u"Código Inválido, Pesquisar o correto?"_s);
    ASSERT_EQ(dialogos.pedidos.size(), consultas + 1) << "\"Sim\" opens the lookup";
    EXPECT_EQ(dialogos.pedidos.last().campos, (QStringList{u"defor"_s, u"cdfor"_s}));
    EXPECT_EQ(lista.Codigo->text(), u"7"_s);
    EXPECT_EQ(lista.lbFornecedor->text(), u"PAPELARIA SUL"_s);
    // Refusing the lookup leaves the count of lookups as it was and the name empty. The name found
    // before must not stay beside a code it does not belong to.
    caixas.answer(u"Não"_s);
    digitar(lista.Codigo, u"98"_s);
    EXPECT_EQ(dialogos.pedidos.size(), consultas + 1) << "\"Não\" leaves it";
    EXPECT_TRUE(lista.lbFornecedor->text().isEmpty());
}

// "Itens" of the entered-notes picker: the note's lines with their totals
// and the note's products total.
TEST_P(ConsNfCScreenTest, NotasDeEntradaMostramOsItensDaNota)
{
    stock::Tf_NotaForm picker(contexto);
    picker.show();
    QApplication::setActiveWindow(&picker);
    QTest::mouseClick(picker.BtOK, Qt::LeftButton);
    const int linha = linhaNoSeletor(picker, u"123"_s);
    ASSERT_GE(linha, 0);
    picker.grade->setCurrentCell(linha, 1);
    bool visto = false;
    modais.expect([&visto](QWidget *w) {
        visto = true;
        auto *d = dynamic_cast<stock::Tf_ItensNFC *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Itens da Nota Fiscal de Entrada"_s);
        EXPECT_EQ(d->nota->text(), u"123 - PAPELARIA SUL"_s);
        // 10 x 8,00 plus 4 x 5,00 gives the 100,00 of the label, and the pens alone give the 80,00
        // in the last column.
        EXPECT_EQ(d->lbtotal->text(), u"R$ 100,00"_s);
        ASSERT_EQ(d->DBGrid3->rowCount(), 2);
        QStringList titulos, caneta;
        for (int c = 0; c < d->DBGrid3->columnCount(); ++c) {
            titulos << d->DBGrid3->horizontalHeaderItem(c)->text();
            caneta << d->DBGrid3->item(0, c)->text();
        }
        EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Qtde"_s,
                                        u"Valor Compra"_s, u"Total"_s}));
        EXPECT_EQ(caneta, (QStringList{u"10"_s, u"CANETA"_s, u"UN"_s, QString(), u"10"_s, u"8,00"_s, u"80,00"_s}));
        QTest::mouseClick(d->btSair, Qt::LeftButton);
    });
    QTest::mouseClick(picker.btItens, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The picker driven by its keys: no search on showing, F2 in "Fornecedor"
// looks suppliers up into it, Enter walks the filters; the list draws the
// notes whose prices were formed in navy; the items dialog shows the note's
// products total, not its grand total, and Esc in its grid closes it.
TEST_P(ConsNfCScreenTest, SeletorDeNotasPelasTeclasECores)
{
    db().command(u"UPDATE T_PDC SET jaform = 'S' WHERE nrNFC = '4560'"_s);
    // Makes the products total differ from the note's total, which remains 100,00. The items
    // dialog must show 95,50, so a label that reads the wrong one of the two is noticed.
    db().command(u"UPDATE T_PDC SET totpro = 95.5 WHERE nrNFC = '123'"_s);
    stock::Tf_NotaForm picker(contexto);
    picker.show();
    QApplication::setActiveWindow(&picker);
    EXPECT_EQ(picker.ini->text(), u"25/03/2024"_s);
    EXPECT_EQ(picker.fin->text(), u"25/03/2024"_s);
    EXPECT_TRUE(picker.Lista().isEmpty()) << "showing runs no search";
    EXPECT_EQ(picker.grade->rowCount(), 0);

    dialogos.resposta = u"7"_s;
    picker.Edit1->setFocus();
    QTest::keyClick(picker.Edit1, Qt::Key_F2);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos,
              (QStringList{u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s}));
    EXPECT_EQ(picker.Edit1->text(), u"7"_s);
    EXPECT_EQ(QApplication::focusWidget(), picker.Edit1);
    // The order in which Enter has to visit the filters, starting from the supplier field that has
    // the focus after the lookup.
    const QList<QWidget *> caminho{picker.ini, picker.fin, picker.nf, picker.ed_Conhec, picker.st};
    for (QWidget *proximo : caminho) {
        // The key goes to the widget that really has the focus and not to the one expected, so a
        // wrong step shows at once and the object name tells which stop was missed.
        QWidget *atual = QApplication::focusWidget();
        QTest::keyClick(atual, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
    QTest::keyClick(picker.st, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), picker.st) << "from the status to the next control";
    EXPECT_TRUE(picker.Lista().isEmpty()) << "Enter in the filters runs no search";
    // Enter on "Itens" moves on, opening nothing.
    picker.btItens->setFocus();
    QTest::keyClick(picker.btItens, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), picker.btItens);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    // Formed notes are left out by default, so the box is ticked to have one note of each kind
    // before the colours are compared.
    picker.chkFormado->setChecked(true);
    ASSERT_EQ(picker.Lista().size(), 2);
    for (int r = 0; r < picker.Lista().size(); ++r)
        for (int c = 0; c < picker.grade->columnCount(); ++c)
            EXPECT_EQ(picker.grade->item(r, c)->foreground().color(),
                      picker.Lista().at(r).nrnfc == u"4560" ? QColor(0x00, 0x00, 0x80) : QColor(Qt::black))
                << picker.Lista().at(r).nrnfc.toStdString() << " " << c;

    picker.grade->setCurrentCell(linhaNoSeletor(picker, u"123"_s), 1);
    bool visto = false;
    modais.expect([&visto](QWidget *w) {
        visto = true;
        auto *d = dynamic_cast<stock::Tf_ItensNFC *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lbtotal->text(), u"R$ 95,50"_s) << "the products' total";
        d->DBGrid3->setFocus();
        QTest::keyClick(d->DBGrid3, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Esc in the grid closes it";
    });
    QTest::mouseClick(picker.btItens, Qt::LeftButton);
    EXPECT_TRUE(visto);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Opened by the store transfer, Enter in the list hands the chosen note's
// products to it and closes; a price formation screen set on the picker is
// left untouched.
TEST_P(ConsNfCScreenTest, NotasDeEntradaLevamOsItensParaATransferencia)
{
    // Takes the place of the store transfer and keeps what it is handed, one entry per call. The
    // outer size thus shows that the products arrived once, and the inner size how many they were.
    struct Destino : stock::IDestinoDaNotaDeEntrada
    {
        void ReceberDaNota(const QList<stock::ProdutoDaNotaParaTransferir> &p) override { recebidos << p; }
        QList<QList<stock::ProdutoDaNotaParaTransferir>> recebidos;
    } destino;
    stock::TForm_FormaPreco formacao(contexto);
    stock::Tf_NotaForm picker(contexto);
    picker.setProperty("formacao", QVariant::fromValue<QObject *>(&formacao));
    // Both receivers are set on the picker on purpose. The transfer has to win, which is why the
    // price formation screen is checked to be empty at the end.
    picker.ParaTransferencia(&destino);
    picker.show();
    QApplication::setActiveWindow(&picker);
    QTest::mouseClick(picker.BtOK, Qt::LeftButton);
    const int linha = linhaNoSeletor(picker, u"4560"_s);
    ASSERT_GE(linha, 0);
    picker.grade->setFocus();
    picker.grade->setCurrentCell(linha, 1);
    QTest::keyClick(picker.grade, Qt::Key_Return);
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    ASSERT_EQ(destino.recebidos.size(), 1);
    ASSERT_EQ(destino.recebidos.at(0).size(), 1);
    EXPECT_EQ(destino.recebidos.at(0).at(0).cditem, 20);
    EXPECT_EQ(destino.recebidos.at(0).at(0).qtsol, m("3"));
    EXPECT_TRUE(formacao.Numnf->text().isEmpty());
    EXPECT_TRUE(formacao.qview->Linhas().isEmpty());
}

// The mirror of a note is left behind on the list page: a note without a
// number, chosen next, opens an empty mirror page with the button's caption
// unchanged.
TEST_P(ConsNfCScreenTest, EspelhoDeNotaSemNumeroFicaVazio)
{
    db().command(u"UPDATE T_PDC SET nrNFC = '' WHERE nrNFC = '4560'"_s);
    abrir();
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 2);
    // Finds a note's row by its number in the search result. An empty QString compares equal to
    // the empty number recorded above, so it finds the note without a number; -1 means the note is
    // not in the list.
    const auto linhaDa = [this](const QString &numero) {
        for (int r = 0; r < tela->Resultado().notas.size(); ++r)
            if (tela->Resultado().notas.at(r).nrnfc == numero)
                return r;
        return -1;
    };
    ASSERT_GE(linhaDa(u"123"_s), 0);
    ASSERT_GE(linhaDa(QString()), 0);
    tela->DBGrid1->setCurrentCell(linhaDa(u"123"_s), 2);
    tela->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(tela->DBGrid2->rowCount(), 2);
    ASSERT_EQ(tela->DBCtrlGrid1->rowCount(), 2);
    // Proves that the mirror was filled the first time. Without that, the empty page expected for
    // the second note could simply be one that never loads.
    EXPECT_TRUE(tela->lbEspelho->text().contains(u"Valor Total da NF: 100,00"_s)) << tela->lbEspelho->text().toStdString();
    tela->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(tela->BitBtn4->text(), u"Listagem"_s);

    // The selection changes while the list page is in view, so what the mirror page shows next
    // depends on its being loaded again, or cleared, for the new note.
    tela->DBGrid1->setCurrentCell(linhaDa(QString()), 2);
    tela->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(tela->DBGrid2->rowCount(), 0);
    EXPECT_EQ(tela->DBCtrlGrid1->rowCount(), 0);
    EXPECT_TRUE(tela->lbEspelho->text().isEmpty()) << tela->lbEspelho->text().toStdString();
    EXPECT_EQ(tela->BitBtn4->text(), u"Listagem"_s);
    EXPECT_FALSE(tela->CheckBox1->isVisible());
}

// The filter bar and the list driven by the keys: the company's name on
// leaving its code, a note number clearing the dates and the supplier, the
// three orders, a letter going to the supplier, the red label of a note
// entered as material for use, and "Excluir" only on the logged company's
// notes for a user with the right.
TEST_P(ConsNfCScreenTest, FiltrosEListaPelasTeclas)
{
    db().command(u"UPDATE T_EMP SET DEEMP = 'LOJA CENTRO LTDA' WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (9, 1, 'ATACADO NORTE')"_s);
    // Sets the two notes apart in supplier, arrival and entering company, which gives the orders
    // and the delete button something to decide on: note 4560 belongs to supplier 9, arrived on
    // the 22nd and was entered by company 2.
    db().command(u"UPDATE T_PDC SET CodFor = 9, prvFat = '2024-03-21 00:00:00', Dtche = '2024-03-22 00:00:00', "
                 "empent = 2 WHERE nrNFC = '4560'"_s);
    db().command(u"UPDATE T_PDC SET Dtche = '2024-03-23 00:00:00', MatUsoCons = 'S' WHERE nrNFC = '123'"_s);
    contexto.visiveis.insert(u"Excluirentradadenotasfiscais1"_s);
    abrir();

    digitar(tela->Edit2, u"2"_s);
    EXPECT_EQ(tela->lbemp->text(), u"LOJA CENTRO LTDA"_s);
    // A field emptied as the user does it.
    const auto apagar = [](QLineEdit *e) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClick(e, Qt::Key_Return);
    };
    apagar(tela->Edit2);
    EXPECT_EQ(tela->lbemp->text(), u"<Todas>"_s);

    digitar(tela->Edit1, u"7"_s);
    digitar(tela->nota, u"12"_s);
    EXPECT_TRUE(tela->Edit1->text().isEmpty()) << "a number searches over every supplier";
    EXPECT_TRUE(tela->fin->text().remove(u'/').trimmed().isEmpty());
    // The number is removed but the dates it cleared stay empty, so the searches below cover all
    // dates.
    apagar(tela->nota);

    // Chooses an order, searches again and returns the note numbers as they come. The order takes
    // effect through the new search, so selecting the button is not enough by itself.
    const auto ordem = [this](QRadioButton *r) {
        r->setChecked(true);
        QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
        QStringList n;
        for (const stock::NotaConsultada &x : tela->Resultado().notas)
            n << x.nrnfc;
        return n;
    };
    EXPECT_EQ(ordem(tela->rbEmissao), (QStringList{u"123"_s, u"4560"_s}));
    // Note 4560 arrived on the 22nd and note 123 on the 23rd. By supplier 4560 also comes first,
    // because its supplier's name begins with A and the other's with P.
    EXPECT_EQ(ordem(tela->rbChegada), (QStringList{u"4560"_s, u"123"_s}));
    EXPECT_EQ(ordem(tela->rbFornecedor), (QStringList{u"4560"_s, u"123"_s}));

    tela->DBGrid1->setFocus();
    // The last search ordered by supplier, so P leads down to row 1. The lower case letter typed
    // later leads back up to row 0, and the label and the delete button follow the row each time.
    QTest::keyClick(tela->DBGrid1, Qt::Key_P);
    ASSERT_EQ(tela->DBGrid1->currentRow(), 1);
    EXPECT_EQ(tela->NotaAtual()->nrnfc, u"123"_s);
    EXPECT_EQ(tela->lbMatUsoCons->text(), u"ENTROU COMO MATERIAL DE USO E CONSUMO"_s);
    EXPECT_TRUE(tela->btnExcluir->isEnabled()) << "entered by the logged company";
    QTest::keyClicks(tela->DBGrid1, u"a"_s);
    ASSERT_EQ(tela->DBGrid1->currentRow(), 0);
    EXPECT_EQ(tela->NotaAtual()->nrnfc, u"4560"_s);
    EXPECT_TRUE(tela->lbMatUsoCons->text().isEmpty());
    EXPECT_FALSE(tela->btnExcluir->isEnabled()) << "entered by another company";
}

// The listing's header as the screen fills it: the period as the boxes
// read (an emptied one as its mask), the company and the user as the
// status bar shows them.
TEST_P(ConsNfCScreenTest, ListagemComOPeriodoComoDigitado)
{
    contexto.sessao.empresa = u"001 - MATRIZ CENTRO"_s;
    contexto.sessao.usuario = u"COMPRADOR2"_s;
    abrir();
    tela->ini->setFocus();
    tela->ini->selectAll();
    // Only the first date is emptied, which leaves the search without a lower bound while the
    // upper one stays at 25/03/2024.
    QTest::keyClick(tela->ini, Qt::Key_Backspace);
    QTest::mouseClick(tela->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 2) << "only the upper bound";
    QTest::mouseClick(tela->BitBtn4, Qt::LeftButton);
    ASSERT_EQ(caixas.opened().size(), 1);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
    ASSERT_TRUE(p.waitForFinished(30000)) << p.readAllStandardError().toStdString();
    const QString t = QString::fromUtf8(p.readAllStandardOutput());
    // The text tool folds runs of blanks, so the emptied box reads "/ /".
    EXPECT_TRUE(t.simplified().contains(u"DE: / / A 25/03/2024"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"001 - MATRIZ CENTRO"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"USUÁRIO: COMPRADOR2"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"EMISSÃO: 25/03/2024 "_s)) << t.toStdString();
}

// The mirror page read whole: every value beside its caption, each one its
// own, the two totals the list keeps to four decimals with them.
TEST_P(ConsNfCScreenTest, EspelhoMostraCadaValorAoLadoDoRotulo)
{
    // The values set here all differ from one another, so one that lands beside the wrong caption
    // is noticed. The carrier is registered under company 2, and its name is still expected on the
    // mirror.
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 2, 'TRANSPORTES LESTE')"_s);
    db().command(u"UPDATE T_PDC SET CodTrs = 60, confre = 'CT778', tpfre = 'F', vlFre = 24.0125, totpro = 49.5433, "
                 "TotalProSub = 150.4567, totnf = 240.125, vlIcms = 3.21, piscofins = 1.65, substrib = 30.0913, "
                 "vlDesc = 10, despesas = 4.32, suframa = 2.5, icmsNtf = 0.75, impRenda = 6.1, custoop = 7.2, "
                 "AdicDesc = 8.3, contSocial = 9.4, despesas2 = 5.43 WHERE nrNFC = '123'"_s);
    abrir();
    procurar(u"123"_s);
    ASSERT_EQ(tela->DBGrid1->rowCount(), 1);
    tela->PageControl1->setCurrentIndex(1);
    // Freight 24,0125 of 240,125 is 10%; the discount 10 of 49,5433 +
    // 150,4567 is 5%; the substitution 30,0913 of 150,4567 is 20%.
    EXPECT_EQ(tela->lbEspelho->text(),
              u"Transportadora: TRANSPORTES LESTE   Conhecimento: CT778   Frete: 24,01 F (10,00%)\n"
              "Total Produtos S/Subs.Trib.: 49,54   Desc ICMS R$: 3,21   Desc. PIS COFINS%: 1,65\n"
              "Subst Trib: 30,09 (20,00%)   Total Produtos C/Subs.Trib.: 150,4567   Desc.Comercial: 10,00 (5,00%)\n"
              "Despesas NF: 4,32   Valor Total da NF: 240,125   Suframa%: 2,50   Notific.: 0,75\n"
              "Trib. Fed.%: 6,10   Custo Oper%: 7,20   Mínimo%: 8,30   Outros Impostos%: 9,40   Despesas 2: 5,43"_s);
}

// A row of the list read column by column, every value its own, with the
// totals of the search beside it.
TEST_P(ConsNfCScreenTest, ListaLeCadaColunaDaNota)
{
    // A different value in each column, so that two columns exchanged would show. 1300.9876 is
    // chosen for the rounding: the list and the total beside it both read 1.300,99.
    db().command(u"UPDATE T_PDC SET empent = 2, empfat = 1, totpro = 1234.5, vlDesc = 12.34, totnf = 1300.9876, "
                 "baseCalc = 1111.11, Aliq = 17.5, BCOutras = 22.22, prvFat = '2024-03-21 00:00:00', "
                 "Dtche = '2024-03-23 00:00:00', UsuSta = 'COMPRAS2' WHERE nrNFC = '123'"_s);
    ASSERT_NO_FATAL_FAILURE(procurarANota123());
    EXPECT_EQ(linhaDaGrade(tela->DBGrid1, 0), (QStringList{u"2"_s, u"1"_s, u"PAPELARIA SUL"_s, u"123"_s, u"21/03/24"_s, u"1.234,50"_s,
                                  u"12,34"_s, u"1.300,99"_s, u"1.111,11"_s, u"1102"_s, u"17,50"_s, u"22,22"_s,
                                  u"23/03/24"_s, u"COMPRAS2"_s}));
    EXPECT_EQ(tela->qtd->text(), u"1"_s);
    EXPECT_EQ(tela->totnf->text(), u"1.300,99"_s);
    // Pens 10 at their cost and paper 4 at theirs, as the receipt recorded.
    const Currency custo = dinheiro(u"SELECT SUM(l.QTSOL * l.CUSTO) FROM T_ITPDC l JOIN T_PDC p ON p.NrReq = "
                                    "l.NRREQ WHERE p.nrNFC = '123'"_s);
    // The expected cost is calculated in the database from the note's own lines. It must be above
    // zero, as two zeros would agree and prove nothing.
    ASSERT_GT(custo, Currency());
    EXPECT_EQ(tela->lbtotal->text(), custo.toString(2));
}

// The mirror's item grid read column by column, every value its own, and
// the instalment panel: the note's own payables only, each due date short.
TEST_P(ConsNfCScreenTest, EspelhoLeCadaColunaDosItensEAsParcelas)
{
    // Used as a subquery inside the updates, so that they touch the lines of this note and not
    // those of note 4560, which also has product 20.
    const QString nota123 = u"(SELECT NrReq FROM T_PDC WHERE nrNFC = '123')"_s;
    db().command(u"UPDATE T_ITPDC SET VALCMP = 8.1234, IPI = 0.42, CUSTO = 9.3456, MARGEM = 37, VENDA = 15.9, "
                 "QTATE = 7 WHERE CDITEM = 10 AND NRREQ = "_s +
                 nota123);
    db().command(u"UPDATE T_ITPDC SET VALCMP = 240.75, IPI = 1.3, CUSTO = 250.5, MARGEM = 40.5, VENDA = 380, "
                 "QTATE = 0 WHERE CDITEM = 20 AND NRREQ = "_s +
                 nota123);
    // The stock before the entry is read from the movement, not from the present balance. With 12
    // before and 7 attended the pens end at 19,00; the paper goes from 3 to 7,00.
    db().command(u"UPDATE T_MOVEST SET SALDOANT = 12 WHERE NUMDOC = 123 AND CDITEM = 10 AND ST = 'E'"_s);
    db().command(u"UPDATE T_MOVEST SET SALDOANT = 3 WHERE NUMDOC = 123 AND CDITEM = 20 AND ST = 'E'"_s);
    // Payables under the same number: another supplier's, and the
    // supplier's of another register.
    db().command(u"INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, NUMNF, VALTIT, VENTIT, STATIT) VALUES "
                 "(1, '123', '1/1', 8, 1, '123', 77, '2024-04-01 00:00:00', 'A'), "
                 "(1, '123', '1/1', 7, 2, '123', 66, '2024-04-02 00:00:00', 'A')"_s);
    ASSERT_NO_FATAL_FAILURE(procurarANota123());
    tela->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(tela->DBGrid2->rowCount(), 2);
    // Pens: 7 attended, on top of 12; paper: none attended, its 4 asked on
    // top of 3.
    EXPECT_EQ(linhaDaGrade(tela->DBGrid2, 0),
              (QStringList{u"10"_s, u"UN"_s, u"CANETA"_s, u"8,12"_s, u"0,42"_s, u"9,35"_s, u"37"_s, u"15,90"_s,
                           u"12,00"_s, u"7,00"_s, u"19,00"_s, u"65,42"_s}));
    // Here the quantity is the 4 asked, as nothing was attended. The last column is quantity times
    // cost: 4 x 250,50 = 1.002,00 for this row, and 7 x 9,3456 = 65,4192 for the pens.
    EXPECT_EQ(linhaDaGrade(tela->DBGrid2, 1),
              (QStringList{u"20"_s, u"UN"_s, u"PAPEL"_s, u"240,75"_s, u"1,30"_s, u"250,50"_s, u"40,5"_s, u"380,00"_s,
                           u"3,00"_s, u"4,00"_s, u"7,00"_s, u"1.002,00"_s}));
    // 65,4192 + 1.002,00, without a thousands separator.
    EXPECT_EQ(tela->lbtotal->text(), u"1067,42"_s);
    QStringList parcelas;
    for (int r = 0; r < tela->DBCtrlGrid1->rowCount(); ++r)
        parcelas << linhaDaGrade(tela->DBCtrlGrid1, r).join(u' ');
    // The expected lines are read from the table with supplier and register both fixed, so the two
    // payables inserted above, which share the note's number, must not appear in the panel.
    QStringList esperadas;
    QSqlQuery q = db().exec(u"SELECT VENTIT, VALTIT FROM T_PAG WHERE CDFOR = 7 AND EMPFOR = 1 AND NUMNF = '123' "
                            "ORDER BY VENTIT"_s);
    while (q.next())
        esperadas << procedures::sql::dateTime(q.value(0)).toString(u"dd/MM/yy"_s) + u' ' +
                         procedures::sql::money(q.value(1)).toString(2);
    // Without this count two empty lists would be equal, and first() below needs an element to
    // return.
    ASSERT_EQ(esperadas.size(), 2);
    EXPECT_EQ(esperadas.first().left(9), u"10/04/24 "_s);
    EXPECT_EQ(parcelas, esperadas);
}

// Entering "Cadastro da Empresa:" lists the companies registered meanwhile
// and chooses the first.
TEST_P(ConsNfCScreenTest, CadastroDaEmpresaRelidoAoEntrar)
{
    abrir();
    const auto codigos = [this] {
        QStringList r;
        for (int i = 0; i < tela->cbempcad->count(); ++i)
            r << tela->cbempcad->itemText(i);
        return r;
    };
    EXPECT_EQ(codigos(), (QStringList{u"1"_s, u"2"_s}));
    // The focus is put elsewhere first, so that entering the box later is a real change of focus.
    // The second company is chosen so that the return to the first one can be seen.
    tela->Edit2->setFocus();
    tela->cbempcad->setCurrentIndex(1);
    db().command(u"INSERT INTO T_EMP (CDEMP, APELIDO, CIDEMP, ESTEMP) VALUES (3, 'DEPOSITO', 'MANACAPURU', 'AM')"_s);
    EXPECT_EQ(codigos(), (QStringList{u"1"_s, u"2"_s})) << "not re-read before it is entered";
    tela->cbempcad->setFocus();
    QCoreApplication::processEvents();
    // If the box did not get the focus, the list would not be read again; failing here tells that
    // apart from a list which was read wrongly.
    ASSERT_TRUE(tela->cbempcad->hasFocus());
    EXPECT_EQ(codigos(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(tela->cbempcad->currentIndex(), 0);
}

// On creation the query, the picker, its items dialog and the order file
// import take the theme's background and the shared title style on their
// grids; the items dialog's bottom panel the secondary colour.
TEST_P(ConsNfCScreenTest, TemaNaCriacaoDasTelasDeEntradas)
{
    // The colours are set before any window is built, because the theme is taken on creation.
    // Unusual values are used, so a match cannot come from a default palette.
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0x65, 0x43, 0x21);
    stock::PedidoDeCompra pedido;
    stock::Tf_ConsNfC consulta(contexto);
    stock::Tf_NotaForm seletor(contexto);
    stock::Tf_ItensNFC itens(contexto);
    stock::TF_ImpSintegra importacao(contexto, pedido, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{&consulta, &seletor, &itens, &importacao}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56)) << w->objectName().toStdString();
        EXPECT_TRUE(w->autoFillBackground()) << w->objectName().toStdString();
        for (QTableView *g : w->findChildren<QTableView *>())
            EXPECT_TRUE(g->property("vxTitleColor").isValid())
                << w->objectName().toStdString() << " " << g->objectName().toStdString();
    }
    // The loop above passes for a window in which it finds no grid. These counts make sure that
    // the grids were there to be looked at: three in the query, and one each in the picker and the
    // items dialog.
    EXPECT_EQ(consulta.findChildren<QTableView *>().size(), 3);
    EXPECT_EQ(seletor.findChildren<QTableView *>().size(), 1);
    EXPECT_EQ(itens.findChildren<QTableView *>().size(), 1);
    auto *rodape = itens.findChild<QFrame *>(u"Panel1"_s);
    ASSERT_NE(rodape, nullptr);
    // The panel must have the secondary colour while the dialog around it has the background
    // colour, and the total and the close button must lie inside it.
    EXPECT_EQ(rodape->palette().color(QPalette::Window), QColor(0x65, 0x43, 0x21));
    EXPECT_TRUE(rodape->isAncestorOf(itens.lbtotal));
    EXPECT_TRUE(rodape->isAncestorOf(itens.btSair));
}

} // namespace

// The tests above are written with TEST_P, which runs nothing until the suite is instantiated with
// its parameters.
VX_DB_TEST_SUITE(ConsNfCScreenTest);

} // namespace vx::test
