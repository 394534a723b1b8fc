/*
 * Drives the quick product view by keyboard, as a user would, and checks the outcome in the grid's
 * model, in the database and in the dialogs raised. A test usually inserts numbered products,
 * opens the view over them, sends a function key and then reads T_ITENS back. Rights and visible
 * menu items come from the shared context, so a test that varies them sets them before opening the
 * view. Answers to message boxes, lookups and modal windows are prepared before the key that
 * triggers them, because that key press runs the whole exchange.
 */
#include "app/AllScreens.h"
#include "app/forms/TVisaoRapida.h"

#include "stock/forms/TF_PropItens.h"
#include "tests/app/forms/TelaComBanco.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class QuickViewGuiTest : public TelaComBancoTest
{
protected:
    // These are the default rights; tests about permissions replace contexto.direitos before they
    // call abrir().
    void PrepararATela() override
    {
        // A user who may change prices, descriptions and the product register.
        EntrarNaMatriz(u"ADM"_s, {u"EstoquecadastrodeProdutosAlterar1"_s, u"cadprodutoAlterarDesc"_s, u"Itens1"_s});
    }
    void TearDown() override
    {
        // The view was built on the base fixture's context, so it goes before the base class tears
        // down.
        tela.reset();
        TelaComBancoTest::TearDown();
    }
    // Codes run from 1 to n without gaps and the names carry the same number in four digits, so
    // item 2 is "PRODUTO 0002". Every product starts with price 10 and cost 5, which the markup
    // check relies on.
    void produtos(int n)
    {
        Transaction t(db());
        for (int i = 1; i <= n; ++i)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CUSTO, VALCMP, PRECOMIN, PRECOATAC) "
                         "VALUES (?, 1, ?, 10, 5, 4, 9, 8)"_s,
                         {i, u"PRODUTO %1"_s.arg(i, 4, 10, QChar(u'0'))});
        t.commit();
    }
    // Opens a fresh view sorted by product code, so that after produtos() row 0 holds item 1 and
    // row r holds item r + 1. Calling it again replaces the view: the new one is constructed
    // first, then the old one is destroyed, and indexes or pointers taken from the old one must
    // not be used any more.
    app::forms::TVisaoRapida &abrir()
    {
        tela = std::make_unique<app::forms::TVisaoRapida>(contexto);
        tela->resize(1000, 600);
        tela->show();
        shell::FiltroDeProdutos f;
        f.ordem = u"cditem"_s;
        tela->Abrir(f);
        return *tela;
    }
    // Finds the column by its field name, so the tests do not depend on column positions. The
    // index belongs to the model of the view now open and has to be asked for again after abrir().
    QModelIndex celula(int linha, const char *campo)
    {
        return tela->Modelo().index(linha, app::forms::ModeloDaVisaoRapida::ColunaDoCampo(QString::fromLatin1(campo)));
    }
    // Types into a cell through the grid's real editor, so that the delegate and the model's
    // saving both take part. The cell must be editable, or no editor appears. The assertion on the
    // editor leaves this helper only; the calling test goes on to its own checks.
    void editar(int linha, const char *campo, const QString &texto)
    {
        tela->DBGrid1->setFocus();
        tela->DBGrid1->setCurrentIndex(celula(linha, campo));
        tela->DBGrid1->edit(celula(linha, campo));
        QLineEdit *editor = nullptr;
        // The delegate's editor is a child of the viewport. An editor from an earlier edit may
        // still be there awaiting deletion, hence the test for visibility.
        for (auto *e : tela->DBGrid1->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        editor->selectAll();
        // Accented letters arrive as the keyboard sends them: a key event
        // carrying the character.
        for (const QChar c : texto) {
            if (c.unicode() < 128)
                QTest::keyClick(editor, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        EXPECT_EQ(editor->text(), texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate hands the text to the grid on the next turn of the
        // event loop.
        QTest::qWait(50);
    }

    std::unique_ptr<app::forms::TVisaoRapida> tela;
};

// Uses more products than one page holds, so that opening reads just the first page while Total()
// already counts all 250.
TEST_P(QuickViewGuiTest, TheGridReadsPagesStripesRowsAndSavesATypedDescription)
{
    produtos(250);
    abrir();
    EXPECT_EQ(tela->Modelo().Total(), 250);
    EXPECT_EQ(tela->Modelo().rowCount(), app::forms::ModeloDaVisaoRapida::TamanhoDaPagina);
    EXPECT_EQ(tela->DBGrid1->currentIndex().column(), app::forms::ModeloDaVisaoRapida::ColunaDoCampo(u"PRECO"_s));
    EXPECT_EQ(tela->Modelo().data(celula(0, "DEITEM"), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFFFFFF));
    EXPECT_EQ(tela->Modelo().data(celula(1, "DEITEM"), Qt::BackgroundRole).value<QBrush>().color(), QColor(0xEFEFEF));
    // With price 10 and cost 5, 10 / 5 * 100 gives the 200,00 shown.
    EXPECT_EQ(tela->Modelo().data(celula(0, "MARKUP"), Qt::DisplayRole).toString(), u"200,00");
    EXPECT_FALSE(tela->Modelo().flags(celula(0, "CDEMP")) & Qt::ItemIsEditable);
    tela->DBGrid1->scrollToBottom();
    // Reads the remaining pages explicitly, as scrolling alone need not have brought in all of
    // them.
    while (tela->Modelo().canFetchMore({}))
        tela->Modelo().fetchMore({});
    EXPECT_EQ(tela->Modelo().rowCount(), 250);

    editar(0, "DEITEM", u"Pão & Açúcar"_s);
    // What is stored differs from what was typed: ã and ú become the capitals A and U, ç becomes a
    // small c, and & becomes e. The letters typed without accents keep their case.
    EXPECT_EQ(db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 1"_s).toString(), u"PAo e AcUcar");
    editar(1, "PRECO", u"12,50"_s);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = 2"_s).toDouble(), 12.5);
    // Saving a new price also leaves one row for the item in T_ALTPRCIT.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ALTPRCIT WHERE CDITEM = 2"_s).toInt(), 1);
}

// Checks both sides of the limit: 101 rows are refused with a message, exactly 100 are accepted.
TEST_P(QuickViewGuiTest, F7IsRefusedAbove100RowsAndCopiesAt100)
{
    produtos(101);
    abrir();
    tela->DBGrid1->setCurrentIndex(celula(0, "UNDVEN"));
    dialogs.answer(u"OK"_s);
    QTest::keyClick(tela->DBGrid1, Qt::Key_F7);
    EXPECT_EQ(dialogs.texts(),
              QStringList{u"Por favor faça um filtro antes de uma alteração em mais do que 100 registros"_s});
    db().command(u"DELETE FROM T_ITENS WHERE CDITEM = 101"_s);
    db().command(u"UPDATE T_ITENS SET UNDVEN = 'CX' WHERE CDITEM = 1"_s);
    // The two statements above went straight to the database, so the model must read again before
    // it counts 100 rows and sees the value CX in row 0.
    tela->Modelo().Recarregar();
    tela->DBGrid1->setCurrentIndex(celula(0, "UNDVEN"));
    QTest::keyClick(tela->DBGrid1, Qt::Key_F7);
    // The 100 includes item 1, the source of the copy; the other 99 received its unit.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITENS WHERE UNDVEN = 'CX'"_s).toInt(), 100);
}

TEST_P(QuickViewGuiTest, BulkTaxSituationNeedsTwoMarkedRowsAndTheAnswerYes)
{
    produtos(3);
    abrir();
    tela->DBGrid1->setCurrentIndex(celula(0, "CODCST"));
    dialogs.answer(u"OK"_s);
    QTest::keyClick(tela->DBGrid1, Qt::Key_F8);
    EXPECT_EQ(dialogs.texts(), QStringList{u"Selecione mais de 01 registro..."_s});
    // The refusal comes before the lookup is opened, so no tax situation was asked for.
    EXPECT_TRUE(consultas.consultas.isEmpty());

    dialogs.clear();
    // Rows 0 and 2 are marked and row 1 is skipped on purpose: item 2 must keep its empty value,
    // which shows that the change follows the marks and not the range between them.
    tela->DBGrid1->selectionModel()->select(celula(0, "CODCST"), QItemSelectionModel::Select);
    tela->DBGrid1->selectionModel()->select(celula(2, "CODCST"), QItemSelectionModel::Select);
    consultas.resposta = u"060"_s;
    // The answers are queued in the order the boxes appear: the confirmation first, then the
    // closing message.
    dialogs.answer(u"Sim"_s);
    dialogs.answer(u"OK"_s);
    QTest::keyClick(tela->DBGrid1, Qt::Key_F8);
    EXPECT_EQ(consultas.consultas, QStringList{u"t_cst"_s});
    EXPECT_EQ(dialogs.texts(), (QStringList{u"Deseja alterar todos itens selecionados para a nova Situação Tributária?"_s,
                                            u"Concluído!"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITENS WHERE CODCST = '060'"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = 2"_s).toString(), u"");
    QTest::keyClick(tela->DBGrid1, Qt::Key_F6);
    // One row of labels plus all three products, not just the two that were marked.
    EXPECT_EQ(consultas.exportado.size(), 1 + 3) << "F6 exports the query's products";
}


// F6 hands the export dialog every product of the query, the pages not yet
// read included, under the labels of the fields marked for export.
TEST_P(QuickViewGuiTest, F6ExportsEveryProductOfTheQueryUnderTheFieldLabels)
{
    produtos(205);
    // Gives item 2 a recognisable maker and last entry date, to be found again in the exported row
    // under FABRICANTE and ULTIMA ENTRADA.
    db().command(u"UPDATE T_ITENS SET DATAULTENT = ?, MRCITEM = 'ACME' WHERE CDITEM = 2"_s,
                 {QDateTime(QDate(2026, 3, 9), QTime(15, 20))});
    abrir();
    ASSERT_LT(tela->Modelo().rowCount(), 205) << "the grid reads page by page";
    tela->DBGrid1->setFocus();
    QTest::keyClick(tela->DBGrid1, Qt::Key_F6);
    EXPECT_EQ(consultas.exportacoes, 0) << "not the grid's own columns";
    ASSERT_EQ(consultas.exportado.size(), 1 + 205);
    EXPECT_EQ(consultas.exportado.first(),
              (QStringList{u"ATIVO"_s, u"CODIGO"_s, u"DESCRICAO"_s, u"PESO"_s, u"UND"_s, u"FABRICANTE"_s, u"CST"_s,
                           u"NCM"_s, u"CODIGO DE BARRAS"_s, u"ULTIMA ENTRADA"_s, u"REFERENCIA"_s, u"EMBALAGEM"_s,
                           u"ESTOQUE"_s, u"ESTOQUE MINIMO"_s, u"COMPRA"_s, u"CUSTO"_s, u"MARKUP"_s, u"MARGEM"_s,
                           u"PRECO"_s, u"MINIMO"_s, u"OBS"_s}));
    // Entry 0 holds the labels, so entry 2 is the second product, item 2. The positions below
    // follow the label list: 5 is FABRICANTE and 9 is ULTIMA ENTRADA.
    const QStringList segundo = consultas.exportado.at(2);
    EXPECT_EQ(segundo.at(1), u"2"_s);
    EXPECT_EQ(segundo.at(2), u"PRODUTO 0002"_s);
    EXPECT_EQ(segundo.at(5), u"ACME"_s);
    // Only the date part is compared; how the time is written is left open.
    EXPECT_TRUE(segundo.at(9).startsWith(u"2026-03-09"_s)) << segundo.at(9).toStdString();
    EXPECT_EQ(consultas.exportado.last().at(2), u"PRODUTO 0205"_s) << "the last page too";
}

// The wholesale column needs two things at once, the right to change prices and a wholesale
// company. The first case lacks the right, the second lacks the company setting, and only the
// third shows the column.
TEST_P(QuickViewGuiTest, ThePriceColumnsFollowTheUsersRights)
{
    struct Caso
    {
        const char *nome;
        bool precos, descricao;
        const char *atacadista;
        bool atacadoVisivel;
    } casos[] = {
        {"no rights: prices hidden, description read-only", false, false, "S", false},
        {"prices in a retail company: no wholesale column", true, false, "N", false},
        {"prices and description in a wholesale company", true, true, "S", true},
    };
    produtos(2);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        QStringList direitos{u"Itens1"_s};
        if (k.precos)
            direitos << u"EstoquecadastrodeProdutosAlterar1"_s;
        if (k.descricao)
            direitos << u"cadprodutoAlterarDesc"_s;
        // The rights are built anew for each case, so nothing granted in one carries over to the
        // next. They must be in place before abrir() constructs the view.
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, false, direitos);
        // The menu's items stay enabled: a right never rests on them.
        contexto.habilitados << u"EstoquecadastrodeProdutosAlterar1"_s << u"cadprodutoAlterarDesc"_s;
        contexto.empresa.SetATACADISTA(QString::fromLatin1(k.atacadista));
        abrir();
        for (const char *campo : {"MARGEM", "VALCMP", "CUSTO", "PRECO", "PRECOMIN", "PERCOM", "PCOMPRCMIN"})
            EXPECT_EQ(tela->DBGrid1->isColumnHidden(celula(0, campo).column()), !k.precos) << campo;
        EXPECT_EQ(tela->DBGrid1->isColumnHidden(celula(0, "PRECOATAC").column()), !k.atacadoVisivel);
        EXPECT_EQ(bool(tela->Modelo().flags(celula(0, "DEITEM")) & Qt::ItemIsEditable), k.descricao);
        EXPECT_EQ(bool(tela->Modelo().flags(celula(0, "PRECO")) & Qt::ItemIsEditable), k.precos);
        // setData() is the left operand, so it runs in all three cases. Success is a failure of
        // the test only where the right is missing; in the third case the write goes through and
        // accounts for the single OUTRO counted after the loop.
        EXPECT_FALSE(tela->Modelo().setData(celula(0, "DEITEM"), u"OUTRO"_s, Qt::EditRole) && !k.descricao)
            << "a read-only description is never written";
        // CEST depends on neither of the rights being varied and stays editable in every case,
        // each of which holds Itens1.
        EXPECT_TRUE(bool(tela->Modelo().flags(celula(0, "CEST")) & Qt::ItemIsEditable));
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITENS WHERE DEITEM = 'OUTRO'"_s).toInt(), 1)
        << "only the user with the right changed it";
}

// F12 goes to the billing description, F5 saves it: only with the product
// register's right, like the grid's cells; without it the field is read-only
// and F5 writes nothing, whatever text it holds.
TEST_P(QuickViewGuiTest, F5SavesTheBillingDescriptionOnlyWithTheProductRegistersRight)
{
    struct Caso
    {
        const char *nome;
        bool cadastro;
    } casos[] = {{"with Itens1: typed, saved, next row", true}, {"without Itens1: read-only, nothing written", false}};
    // Two products are needed because a successful save moves the cursor from row 0 to row 1.
    produtos(2);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // Puts the old text back and clears the change stamp, so that a stamp found later can only
        // come from this pass.
        db().command(u"UPDATE T_ITENS SET DEFAT = 'ANTIGA', DTALTERACAO = NULL"_s);
        QStringList direitos{u"cadprodutoAlterarDesc"_s};
        if (k.cadastro)
            direitos << u"Itens1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, false, direitos);
        // The menu item may stay enabled: the right alone decides.
        contexto.habilitados << u"Itens1"_s;
        abrir();
        // Keyboard focus is only granted inside the active window; without this the hasFocus()
        // check below could fail.
        QApplication::setActiveWindow(tela.get());
        tela->DBGrid1->setFocus();
        tela->DBGrid1->setCurrentIndex(celula(0, "DEITEM"));
        QTest::keyClick(tela->DBGrid1, Qt::Key_F12);
        ASSERT_TRUE(tela->dbDescricaoFat->hasFocus());
        EXPECT_EQ(tela->dbDescricaoFat->text(), u"ANTIGA");
        EXPECT_EQ(tela->dbDescricaoFat->isReadOnly(), !k.cadastro);
        tela->dbDescricaoFat->selectAll();
        QTest::keyClicks(tela->dbDescricaoFat, u"NOVA"_s);
        if (!k.cadastro) {
            EXPECT_EQ(tela->dbDescricaoFat->text(), u"ANTIGA") << "typing into the read-only field changes nothing";
            // A text that reaches the field some other way is not written either.
            tela->dbDescricaoFat->setText(u"NOVA"_s);
        }
        dialogs.clear();
        // Queued in both cases, though only the refused save raises a message; the permitted one
        // must stay silent.
        dialogs.answer(u"OK"_s);
        QTest::keyClick(tela->dbDescricaoFat, Qt::Key_F5);
        const QString gravada = db().scalar(u"SELECT DEFAT FROM T_ITENS WHERE CDITEM = 1"_s).toString();
        // A save also stamps the date of change, so an empty stamp confirms that a refused F5 did
        // not touch the row.
        const bool carimbada = !db().scalar(u"SELECT DTALTERACAO FROM T_ITENS WHERE CDITEM = 1"_s).isNull();
        if (k.cadastro) {
            EXPECT_EQ(gravada, u"NOVA");
            EXPECT_TRUE(carimbada);
            EXPECT_TRUE(dialogs.texts().isEmpty());
            EXPECT_EQ(tela->DBGrid1->currentIndex().row(), 1);
        } else {
            EXPECT_EQ(gravada, u"ANTIGA");
            EXPECT_FALSE(carimbada);
            EXPECT_EQ(dialogs.texts(),
                      QStringList{u"Usuário sem permissão para alterar a descrição de faturamento."_s});
        }
    }
}

// F4 opens the stock by company of the row's product, editable for whoever
// may change the register, with its address button exactly when the main
// form's "Consultar Estoque" shows (with `lupoproduto`).
TEST_P(QuickViewGuiTest, F4OpensTheStockDialogWithItsAddressButtonWhenConsultarEstoqueShows)
{
    // Fills the context's set of screens, which the other tests do without because they open no
    // real dialog from it.
    app::setupAllScreens(contexto.telas);
    produtos(1);
    for (const bool consultaVisivel : {true, false}) {
        SCOPED_TRACE(consultaVisivel ? "Consultar Estoque shown" : "Consultar Estoque hidden");
        contexto.visiveis.clear();
        if (consultaVisivel)
            contexto.visiveis << u"lupoproduto"_s;
        abrir();
        QApplication::setActiveWindow(tela.get());
        // Starts empty so that a dialog that never opened is told apart from one whose button is
        // hidden.
        std::optional<bool> botaoVisivel;
        int tag = -1;
        qint64 cditem = 0;
        // Runs while the dialog is open, inside the key press below, so capturing the locals by
        // reference is fine. It has to close the dialog itself, or the key press would not return.
        modais.expect([&](QWidget *w) {
            auto *d = dynamic_cast<stock::TF_PropItens *>(w);
            ASSERT_TRUE(d);
            tag = d->property("Tag").toInt();
            cditem = d->property("cditem").toLongLong();
            // Asks whether the button would show within its dialog, independently of whether the
            // dialog itself is on screen.
            botaoVisivel = d->SpeedButton1->isVisibleTo(d);
            d->reject();
        });
        tela->DBGrid1->setFocus();
        tela->DBGrid1->setCurrentIndex(celula(0, "DEITEM"));
        QTest::keyClick(tela->DBGrid1, Qt::Key_F4);
        EXPECT_EQ(modais.unexpectedCount(), 0);
        ASSERT_TRUE(botaoVisivel.has_value());
        EXPECT_EQ(*botaoVisivel, consultaVisivel);
        EXPECT_EQ(tag, 1);
        EXPECT_EQ(cditem, 1);
    }
}

// F1 shows the product filter: the view opens on what it hands back, and
// stays as it was when the filter is left with "Sair".
TEST_P(QuickViewGuiTest, F1FiltersTheViewAndSairLeavesItAsItWas)
{
    app::setupAllScreens(contexto.telas);
    produtos(3);
    abrir();
    QApplication::setActiveWindow(tela.get());
    ASSERT_EQ(tela->Modelo().rowCount(), 3);
    // Stands in for the user: narrows the description to one product and confirms, leaving item 2
    // as the only row.
    modais.expect([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), u"Filtro de Produtos"_s);
        auto *descricao = w->findChild<QLineEdit *>(u"edtDescricao"_s);
        auto *ok = w->findChild<QPushButton *>(u"btnConfirmar"_s);
        ASSERT_TRUE(descricao && ok);
        descricao->setText(u"PRODUTO 0002"_s);
        ok->click();
    });
    tela->DBGrid1->setFocus();
    QTest::keyClick(tela->DBGrid1, Qt::Key_F1);
    ASSERT_EQ(tela->Modelo().rowCount(), 1);
    EXPECT_EQ(tela->Modelo().Linha(0).cditem, 2);
    modais.expect([](QWidget *w) {
        auto *sair = w->findChild<QPushButton *>(u"btnSair"_s);
        ASSERT_TRUE(sair);
        // Leaves without confirming, so the view must still hold the single row of the first
        // filter, not all three products.
        sair->click();
    });
    tela->DBGrid1->setFocus();
    QTest::keyClick(tela->DBGrid1, Qt::Key_F1);
    ASSERT_EQ(tela->Modelo().rowCount(), 1) << "left with \"Sair\": as it was";
    EXPECT_EQ(tela->Modelo().Linha(0).cditem, 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Both keys follow the same course: a text box, a confirmation, the change on the marked rows and
// a closing message. The table holds what differs, including the column that receives the value.
TEST_P(QuickViewGuiTest, F3AndF9AskTheNewValueInABox)
{
    struct Caso
    {
        int tecla;
        const char *titulo, *rotulo, *digitado, *pergunta, *coluna;
    } casos[] = {
        {Qt::Key_F3, "Codigo do Fornecedor?", "Informe aqui o novo Código de Fornecedor dos Itens: ", "77",
         "Deseja alterar todos itens selecionados para o novo Código Fornecedor?", "CDFOR"},
        {Qt::Key_F9, "Classificação Fiscal?", "Informe aqui o novo NCM dos Itens: ", "10063021",
         "Deseja alterar todos itens selecionados para o novo NCM?", "CLASFIS"},
    };
    produtos(3);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.coluna);
        abrir();
        // Marks the first two of three products, so the count of 2 at the end also shows that the
        // third was left alone.
        tela->DBGrid1->selectionModel()->select(celula(0, k.coluna), QItemSelectionModel::Select);
        tela->DBGrid1->selectionModel()->select(celula(1, k.coluna), QItemSelectionModel::Select);
        // Cancelling the box changes nothing and asks nothing.
        modais.expect([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        dialogs.clear();
        QTest::keyClick(tela->DBGrid1, Qt::Key(k.tecla));
        EXPECT_TRUE(dialogs.texts().isEmpty());
        modais.expect([&k](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8(k.titulo));
            EXPECT_EQ(d->labelText(), QString::fromUtf8(k.rotulo));
            // The value is entered with a space on each side, as " 77 " in the first case.
            d->setTextValue(u" %1 "_s.arg(QString::fromLatin1(k.digitado)));
            d->accept();
        });
        dialogs.answer(u"Sim"_s);
        dialogs.answer(u"OK"_s);
        QTest::keyClick(tela->DBGrid1, Qt::Key(k.tecla));
        EXPECT_EQ(dialogs.texts(), (QStringList{QString::fromUtf8(k.pergunta), u"Concluído!"_s}));
        // A column name cannot be a bound parameter, so it is put into the text. Casting to text
        // lets one query serve both columns, whatever their types.
        const QString sql = u"SELECT COUNT(*) FROM T_ITENS WHERE TRIM(CAST(%1 AS TEXT)) = ?"_s.arg(QString::fromLatin1(k.coluna));
        EXPECT_EQ(db().scalar(sql, {QString::fromLatin1(k.digitado)}).toInt(), 2) << "the two marked rows, trimmed";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The tests above are parameterised and run only once the suite is instantiated.
VX_DB_TEST_SUITE(QuickViewGuiTest);

} // namespace
} // namespace vx::test
