// The item grid of the order screen driven by its keys on the offscreen
// platform: the keys it hands to the screen, leaving it while it lists a
// search, the row's complement, the colours of both of its faces and what
// deleting the last row takes along. Both engines.

#include "tests/sales/orders/OrderScreenFixture.h"

#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_LisPres.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "stock/forms/VisualizadoresDoProduto.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace vx::test {
namespace {

class ItemGridScreenTest : public OrderScreenFixture
{
protected:
    // ARROZ 1 × 9,00 and FEIJAO 2 × 7,00, the grid focused on the first row.
    void duasLinhas(sales::TForm_Vendas &t)
    {
        clicarNoCodigo();
        linha("12", "1", "9");
        linha("14", "2", "7");
        ASSERT_EQ(t.Pedido().quantidade(), 2);
        t.dbgven->setFocus();
        t.dbgven->selectRow(0);
    }
    // A row typed by keys: its code, quantity and price, each with Enter.
    void linha(const char *codigo, const char *quantidade, const char *preco)
    {
        for (const char *campo : {codigo, quantidade, preco})
            digitar(QString::fromLatin1(campo));
    }
    QString titulo(sales::TForm_Vendas &t, const char *nome)
    {
        auto *l = t.findChild<QLabel *>(QString::fromLatin1(nome));
        return l ? l->text() : u"(no %1)"_s.arg(QString::fromLatin1(nome));
    }
};

// The keys the grid hands to the screen, pressed on the grid itself.
TEST_P(ItemGridScreenTest, TheScreensKeysFromTheGrid)
{
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
    struct Caso
    {
        const char *regra;
        Qt::Key tecla;
        const char *foco;
    };
    for (const Caso &c : {Caso{"F11 focuses the customer code", Qt::Key_F11, "DBEdit180"},
                          Caso{"F3 focuses the item code", Qt::Key_F3, "DBEdit1"},
                          Caso{"F5 focuses the proposal number", Qt::Key_F5, "prop"},
                          Caso{"F4 focuses the discount value while the details are hidden", Qt::Key_F4, "DBEdit185"},
                          Caso{"F10 opens the payment forms on the first", Qt::Key_F10, "cbfpg"}}) {
        QApplication::setActiveWindow(&t);
        t.cbfpg->setCurrentIndex(t.cbfpg->count() - 1);
        t.dbgven->setFocus();
        t.dbgven->selectRow(0);
        ASSERT_FALSE(t.Panel1->isVisible()) << c.regra;
        QTest::keyClick(t.dbgven, c.tecla);
        if (c.tecla == Qt::Key_F10) {
            // Its list dropped down; closed, the focus is on the box itself.
            EXPECT_TRUE(t.cbfpg->view()->isVisible()) << c.regra;
            EXPECT_EQ(t.cbfpg->currentIndex(), 0) << c.regra;
            t.cbfpg->hidePopup();
        }
        EXPECT_EQ(focado(), QString::fromLatin1(c.foco)) << c.regra;
    }
    dialogos.resposta = u"50"_s;
    t.dbgven->setFocus();
    QTest::keyClick(t.dbgven, Qt::Key_F2);
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s}) << "F2 searches the customer";
    EXPECT_EQ(t.DBEdit180->text(), u"50"_s);
    EXPECT_EQ(t.Pedido().quantidade(), 2) << "no key took a row away";
}

// Leaving the grid while it lists a search's results, by a key or a click,
// lists the order's rows again under their own titles.
TEST_P(ItemGridScreenTest, LeavingTheGridListsTheOrderAgain)
{
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
    const auto pesquisar = [&] {
        t.DBEdit187->setFocus();
        digitar(u"feij"_s);
        ASSERT_TRUE(t.EmPesquisa());
        ASSERT_EQ(focado(), u"dbgven"_s);
        ASSERT_EQ(titulo(t, "Panel10"), u"LOCAL "_s);
    };
    const auto conferir = [&](const char *como) {
        EXPECT_FALSE(t.EmPesquisa()) << como;
        EXPECT_EQ(t.dbgven->model()->rowCount(), 2) << como;
        EXPECT_EQ(t.dbgven->model()->index(1, 1).data().toString(), u"FEIJAO"_s) << como;
        EXPECT_EQ(titulo(t, "Panel10"), u"QTDE"_s) << como;
        EXPECT_EQ(titulo(t, "Panel9"), u"UNITÁRIO"_s) << como;
        EXPECT_EQ(titulo(t, "Panel7"), u"TOTAL"_s) << como;
        EXPECT_FALSE(t.Panel1->isVisible()) << como << ": the details panel hidden";
    };
    ASSERT_NO_FATAL_FAILURE(pesquisar());
    QTest::keyClick(t.dbgven, Qt::Key_F3);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    conferir("F3");

    ASSERT_NO_FATAL_FAILURE(pesquisar());
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    conferir("a click on the item code");

    // A modal box over the results is no leaving: they stay.
    ASSERT_NO_FATAL_FAILURE(pesquisar());
    QTest::keyClick(t.dbgven, Qt::Key_F7);
    EXPECT_TRUE(t.EmPesquisa()) << caixas.texts().join(u'|').toStdString();
}

// F8: the row's complement, under the caption of the company's kind.
TEST_P(ItemGridScreenTest, TheRowsComplementByF8)
{
    struct Caso
    {
        const char *regra;
        int tipoEmp;
        const char *titulo;
        bool aceitar;
        const char *resposta, *fica;
        int linhaDepois;
    };
    for (const Caso &c : {
             Caso{"a service company's serial number, in capitals, the grid on the next row", 4, "Número de Série", true,
                  "  sn 77-ab ", "SN 77-AB", 1},
             Caso{"cancelled, the row keeps its text and its place", 1, "Extra Complemento", false, "outro", "LOTE 5",
                  0},
         }) {
        SCOPED_TRACE(c.regra);
        contexto.sessao.TipoEmp = c.tipoEmp;
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
        t.Pedido().item(0).NumSerie = u"LOTE 5"_s;
        modais.expect([&c](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(d->labelText(), u"60 Caracteres"_s);
            EXPECT_EQ(d->textValue(), u"LOTE 5 "_s) << "the row's text and a blank to go on typing";
            d->setTextValue(QString::fromUtf8(c.resposta));
            c.aceitar ? d->accept() : d->reject();
        });
        QTest::keyClick(t.dbgven, Qt::Key_F8);
        EXPECT_EQ(t.Pedido().item(0).NumSerie, QString::fromUtf8(c.fica));
        EXPECT_EQ(t.Pedido().item(1).NumSerie, QString()) << "the other row untouched";
        EXPECT_EQ(t.dbgven->currentIndex().row(), c.linhaDepois);
        tela.reset();
        // The next screen starts afresh, not from this one's files.
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
}

// F1 on a row that has an observation: the dialog starts from the
// description, the item's observation and its details; a memo left as the
// description takes the row's observation away and the grid stays.
TEST_P(ItemGridScreenTest, TheRowsObservationByF1)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasUsarteclaF11"_s});
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
    sales::pedidos::ItemDoPedido &i = t.Pedido().item(0);
    i.obs = u"EMBRULHAR"_s;
    i.obsitem = u"  GRAOS SELECIONADOS  "_s + QString(200, u'o');
    i.defat = u" TIPO 1 "_s;
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<stock::TF_InfDetProd *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Observações do Item"_s);
        const QString esperado = u"ARROZ\n"_s + (u"GRAOS SELECIONADOS  "_s + QString(200, u'o')).left(200) + u"\nTIPO 1"_s;
        EXPECT_EQ(d->Memo1->toPlainText().replace(u'\r', u'\n'), esperado);
        d->Memo1->setPlainText(u"ARROZ"_s);
        d->accept();
    });
    QTest::keyClick(t.dbgven, Qt::Key_F1);
    EXPECT_EQ(t.Pedido().item(0).obs, QString());
    EXPECT_EQ(t.dbgven->currentIndex().row(), 0);
}

// The order's rows in stripes, the selection navy with white text; a
// search's results on their own colour, each balance told by its colour.
TEST_P(ItemGridScreenTest, TheColoursOfBothFaces)
{
    const QString produto = u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, "
                            "ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, EMINITEM, EMAXITEM, DIFESTMAX) "
                            "VALUES (?, 1, ?, 5, 0, 4, 2, 'S', 'S', 3, '000', 'UN', 1, ?, ?, ?)"_s;
    struct Resultado
    {
        int codigo;
        const char *nome;
        int saldo, minimo, maximo;
        const char *difEstMax;
        QColor cor;
    };
    const Resultado resultados[] = {
        {701, "TINTA A SEM SALDO", 0, 0, 0, "N", QColor(Qt::red)},
        {702, "TINTA B ABAIXO DO MINIMO", 3, 5, 20, "S", QColor(0, 128, 0)},
        {703, "TINTA C ACIMA DO MAXIMO", 50, 5, 20, "S", QColor(0, 0, 255)},
        {704, "TINTA D ACIMA SEM A MARCA", 50, 5, 20, "N", QColor(Qt::black)},
        {705, "TINTA E ENTRE OS DOIS", 10, 5, 20, "S", QColor(Qt::black)},
    };
    for (const Resultado &r : resultados) {
        db().command(produto, {r.codigo, QString::fromLatin1(r.nome), r.minimo, r.maximo, QString::fromLatin1(r.difEstMax)});
        db().command(u"UPDATE T_SALDOIT SET SALDO = ? WHERE CDITEM = ? AND CDEMP = 1"_s, {r.saldo, r.codigo});
    }
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
    const QPalette p = t.dbgven->palette();
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), QColor(0, 0, 128));
    EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
    const QAbstractItemModel *m = t.dbgven->model();
    EXPECT_EQ(m->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xEF, 0xEF, 0xEF));

    // Red where the price after the row's discount is below the minimum: a
    // price at the minimum is not, a cent below is.
    struct Vermelho
    {
        const char *regra, *preco, *desconto;
        QColor cor;
    };
    sales::pedidos::ItemDoPedido &linha = t.Pedido().item(0);
    linha.precmin_iv = *sales::pedidos::LerNumeroDigitado(u"8"_s);
    for (const Vermelho &v : {Vermelho{"at the minimum", "8", "0", QColor(Qt::black)},
                              Vermelho{"a cent below", "7,99", "0", QColor(Qt::red)},
                              Vermelho{"10 % off 8,89 is above it", "8,89", "10", QColor(Qt::black)},
                              Vermelho{"10 % off 8,88 is below it", "8,88", "10", QColor(Qt::red)}}) {
        linha.precpra_iv = *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(v.preco));
        linha.perdes_iv = *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(v.desconto));
        EXPECT_EQ(m->index(0, 6).data(Qt::ForegroundRole).value<QColor>(), v.cor) << v.regra;
    }

    t.DBEdit187->setFocus();
    digitar(u"tinta"_s);
    ASSERT_TRUE(t.EmPesquisa());
    m = t.dbgven->model();
    ASSERT_EQ(m->rowCount(), 5);
    for (int linha = 0; linha < m->rowCount(); ++linha) {
        const QString nome = m->index(linha, 1).data().toString();
        const Resultado *r = nullptr;
        for (const Resultado &x : resultados)
            if (nome == QString::fromLatin1(x.nome))
                r = &x;
        ASSERT_NE(r, nullptr) << nome.toStdString();
        EXPECT_EQ(m->index(linha, 1).data(Qt::ForegroundRole).value<QColor>(), r->cor) << r->nome;
        // The search's colour, light blue (the grid's first face is white).
        EXPECT_EQ(m->index(linha, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC8, 0xDB, 0xE6)) << r->nome;
    }
}

// The price column's button: a general discount on every row's price,
// the products total from the rows cut to cents; cancelled, nothing changes.
TEST_P(ItemGridScreenTest, TheGeneralDiscountOfThePriceColumn)
{
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    linha("14", "2", "9.99");
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    ASSERT_TRUE(t.dbgvenEditButton->isVisible());
    const auto desconto = [&](const QString &texto, bool aceitar) {
        modais.expect([texto, aceitar](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Desconto geral nos itens"_s);
            EXPECT_EQ(d->labelText(), u"Percentual"_s);
            EXPECT_EQ(d->textValue(), u"0,00"_s);
            d->setTextValue(texto);
            aceitar ? d->accept() : d->reject();
        });
        t.dbgven->setFocus();
        t.dbgvenEditButton->click();
        EXPECT_EQ(t.focusWidget(), t.DBEdit1) << "the item code field next";
    };
    desconto(u"10"_s, false);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"9,99"_s));
    EXPECT_EQ(t.dbedit183->text(), u"19,98"_s);
    desconto(u"10"_s, true);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"8,991"_s));
    EXPECT_EQ(t.dbedit183->text(), u"17,98"_s);
    EXPECT_EQ(t.DBText2->text(), u"17,98"_s);
}

// Without a right to change prices the price column has no button.
TEST_P(ItemGridScreenTest, NoGeneralDiscountWithoutARightToChangePrices)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {});
    sales::TForm_Vendas &t = abrir();
    EXPECT_FALSE(t.dbgvenEditButton->isVisible());
    EXPECT_TRUE(t.DBEdit191->isReadOnly());
}

// Posting a row priced below its minimum: with the right to evaluate the
// item's discount a supervisor is asked (the figures the list price, the
// floor and the price give); released, the price stays and the supervisor
// is the order's; refused, the price goes to the floor. Without the right
// the price exit raises it silently.
TEST_P(ItemGridScreenTest, APriceBelowTheMinimumAtPosting)
{
    contexto.usuario.SetDESCMAX(Currency::fromInt(10));
    struct Caso
    {
        const char *regra;
        QStringList direitos;
        bool liberado;
        int liberacoes;
        const char *preco, *minimoAutorizado, *autorizador;
    };
    for (const Caso &c : {
             Caso{"evaluated and released: kept", {u"PedidodeVendasAlterarPreos1"_s, u"PrVendaAvaliardescontonoitem1"_s},
                  true, 1, "5", "5,4", "GERENTE"},
             Caso{"evaluated and refused: the floor", {u"PedidodeVendasAlterarPreos1"_s, u"PrVendaAvaliardescontonoitem1"_s},
                  false, 1, "6", "6", ""},
             Caso{"not evaluated: raised at the price exit, nobody asked", {u"PedidodeVendasAlterarPreos1"_s}, true, 0,
                  "6", "0", ""},
         }) {
        SCOPED_TRACE(c.regra);
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, c.direitos);
        dialogos.liberacoes.clear();
        dialogos.liberacao = {c.liberado, 0, c.liberado ? u"GERENTE"_s : QString()};
        sales::TForm_Vendas &t = abrir();
        clicarNoCodigo();
        linha("14", "3", "5");
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        const sales::pedidos::ItemDoPedido &i = t.Pedido().item(0);
        EXPECT_EQ(i.precpra_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(c.preco)));
        EXPECT_EQ(i._PrcMinAut, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(c.minimoAutorizado)));
        EXPECT_EQ(t.Pedido().cabecalho().UsuAutDesc, QString::fromLatin1(c.autorizador));
        ASSERT_EQ(dialogos.liberacoes.size(), c.liberacoes);
        if (c.liberacoes > 0) {
            const shell::PedidoDeLiberacao &p = dialogos.liberacoes.first();
            EXPECT_EQ(p.modo, 0);
            // List price 7,00, floor 6,00, price 5,00.
            EXPECT_EQ(p.textoInformado, u"R$ 1,00 => 14,29 %"_s);
            EXPECT_EQ(p.textoConcedido, u"R$ 2,00 => 28,57 %"_s);
        }
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
}

// The cursor moved over the order's rows: the key hints name F6 on a
// produced row only; the configuration that lets composed items be renamed
// opens the description of a produced row, and of no other.
TEST_P(ItemGridScreenTest, TheHintsAndTheDescriptionFollowTheRowUnderTheCursor)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasUsarteclaF11"_s});
    for (const char *renomeia : {"S", "N"}) {
        SCOPED_TRACE(renomeia);
        contexto.config.SetALTDESCITCOMP(QString::fromLatin1(renomeia));
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
        t.Pedido().item(0).itprodSN = u"S"_s;
        auto *dica = t.findChild<QLabel *>(u"Label23"_s);
        ASSERT_NE(dica, nullptr);
        t.dbgven->selectRow(1);
        EXPECT_EQ(dica->text(), u"F1-Desc.NFE  F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s);
        t.dbgven->selectRow(0);
        EXPECT_EQ(dica->text(), u"F1-Desc.NFE  F6-Formulação  F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s);
        const QAbstractItemModel *m = t.dbgven->model();
        EXPECT_EQ(bool(m->flags(m->index(0, 1)) & Qt::ItemIsEditable), *renomeia == 'S') << "the produced row";
        EXPECT_FALSE(m->flags(m->index(1, 1)) & Qt::ItemIsEditable) << "a bought item keeps its name";
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
}

// Esc in the quantity or the price gives up the row being typed; the
// order keeps the rows it has.
TEST_P(ItemGridScreenTest, EscInTheQuantityOrThePriceGivesTheRowUp)
{
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    linha("12", "1", "9");
    for (const char *campo : {"DBEdit190", "DBEdit191"}) {
        SCOPED_TRACE(campo);
        digitar(u"14"_s);
        if (QString::fromLatin1(campo) == u"DBEdit191")
            digitar(u"2"_s);
        ASSERT_EQ(focado(), QString::fromLatin1(campo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(focado(), u"DBEdit1"_s);
        EXPECT_TRUE(t.DBEdit1->text().isEmpty());
        EXPECT_TRUE(t.DBEdit190->text().isEmpty());
        QTest::keyClick(t.DBEdit1, Qt::Key_Return);
        EXPECT_EQ(t.Pedido().quantidade(), 1) << "nothing posted";
        // Enter in the empty code moves on: the next row starts from the code.
        clicarNoCodigo();
    }
}

// Without a right to change prices the price field is read-only, except
// for an item on promotion: its price may be typed (and the posting's
// rules then decide it).
TEST_P(ItemGridScreenTest, ThePriceOfAnItemOnPromotionIsTypedWithoutTheRight)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {});
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"1"_s);
    EXPECT_TRUE(t.DBEdit191->isReadOnly()) << "FEIJAO is not on promotion";
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, sales::pedidos::Decimal::fromInt(7));
    digitar(u"12"_s);
    digitar(u"1"_s);
    EXPECT_FALSE(t.DBEdit191->isReadOnly()) << "ARROZ is on promotion today";
    digitar(u"9.5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    EXPECT_EQ(t.Pedido().item(1).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"9,5"_s));
}

// A price typed over in the grid posts the row again: the products total,
// the discount and each tax deduction given by its percentage follow it.
TEST_P(ItemGridScreenTest, APriceTypedInTheGridCarriesTheDeductionsAlong)
{
    contexto.sessao.RepreSN = true;
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    linha("14", "2", "7");
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    ASSERT_TRUE(t.Panel16->isVisible());
    t.Panel16->EdtPercICMS->setFocus();
    digitar(u"10"_s);
    ASSERT_EQ(t.Panel16->EdtVlICMS->text(), u"1,40"_s);
    ASSERT_EQ(t.DBText2->text(), u"12,60"_s);

    QApplication::setActiveWindow(&t);
    const QAbstractItemModel *m = t.dbgven->model();
    t.dbgven->setFocus();
    t.dbgven->setCurrentIndex(m->index(0, 6));
    QTest::keyClicks(t.dbgven, u"8"_s);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, t.dbgven) << "the price cell's editor";
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, sales::pedidos::Decimal::fromInt(8));
    EXPECT_EQ(t.dbedit183->text(), u"16,00"_s);
    EXPECT_EQ(t.Panel16->EdtVlICMS->text(), u"1,60"_s) << "10 % of the new total";
    EXPECT_EQ(t.DBText2->text(), u"14,40"_s);
}

// Typed on the order's rows: a "." in the price cell is the decimal comma,
// and "+" is no price at all but the way back to the item code, the row
// untouched.
TEST_P(ItemGridScreenTest, ThePointAndThePlusTypedOnTheOrdersRows)
{
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
    ASSERT_TRUE(t.dbgven->editTriggers() & QAbstractItemView::AnyKeyPressed) << "the price is typed on its cell";
    QApplication::setActiveWindow(&t);
    const QAbstractItemModel *m = t.dbgven->model();
    t.dbgven->setFocus();
    t.dbgven->setCurrentIndex(m->index(1, 6));
    QTest::keyClicks(t.dbgven, u"8"_s);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, t.dbgven) << "the price cell's editor";
    QTest::keyClicks(editor, u".5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.Pedido().item(1).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"8,5"_s)) << "8.5 is 8,50";
    EXPECT_EQ(focado(), u"DBEdit1"_s);

    for (const QString &mais : {u"+"_s, u"+"_s}) {
        t.dbgven->setFocus();
        t.dbgven->setCurrentIndex(m->index(0, 6));
        QTest::keyClicks(t.dbgven, mais);
        QCoreApplication::processEvents();
        EXPECT_EQ(focado(), u"DBEdit1"_s) << "+ leads to the item code, no editor opened";
        EXPECT_EQ(t.Pedido().item(0).precpra_iv, sales::pedidos::Decimal::fromInt(9)) << "the row untouched";
        EXPECT_EQ(t.Pedido().quantidade(), 2);
    }
}

// A screen closed while a price cell's editor is still open: the editor
// is not committed into an order already gone (that wrote to freed memory
// and brought the program down).
TEST_P(ItemGridScreenTest, ClosingTheScreenWithAPriceEditorOpen)
{
    for (const char *tecla : {"x", "5", "x"}) {
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
        QApplication::setActiveWindow(&t);
        const QAbstractItemModel *m = t.dbgven->model();
        for (int n = 0; n < 2; ++n) {
            t.dbgven->setFocus();
            t.dbgven->setCurrentIndex(m->index(0, 6));
            QTest::keyClicks(t.dbgven, QString::fromLatin1(tecla));
            QCoreApplication::processEvents();
        }
        ASSERT_NE(QApplication::focusWidget(), t.dbgven) << tecla << ": the price cell's editor is open";
        const qsizetype mensagens = caixas.texts().size();
        tela.reset();
        QCoreApplication::processEvents();
        EXPECT_EQ(caixas.texts().size(), mensagens) << tecla << ": no message from a screen being closed";
    }
}

// Rows entered by F9 from the suggestions file take the file's quantity
// straight to the posting, whose stock rule still holds: an item that may
// not go negative gets no more than its balance; one that may, beyond the
// balance and with the configuration that asks for it, needs a supervisor,
// and refused it gets the balance.
TEST_P(ItemGridScreenTest, SuggestedRowsMeetTheStockRuleOfThePosting)
{
    db().command(u"UPDATE T_ITENS SET NEGATIVO = 'S' WHERE CDITEM = 12"_s);
    struct Caso
    {
        const char *regra;
        bool pedsenger, liberado;
        const char *arroz; // FEIJAO: never more than its 10
        int liberacoes;
    };
    for (const Caso &c : {Caso{"without a release to ask: as many as the file says", false, false, "15", 0},
                          Caso{"refused: the balance (5 less 2 reserved)", true, false, "3", 1},
                          Caso{"released: as many as the file says", true, true, "15", 1}}) {
        SCOPED_TRACE(c.regra);
        contexto.config.SetPEDSENGER(QString::fromLatin1(c.pedsenger ? "S" : "N"));
        contexto.direitos =
            shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"ListadeIndicao1"_s});
        dialogos.liberacoes.clear();
        dialogos.liberacao = {c.liberado, 0, c.liberado ? u"GERENTE"_s : QString()};
        sales::TForm_Vendas &t = abrir();
        // The screen starts without the last order's suggestions: this
        // pass's are written once it is open.
        {
            QFile f(registers::ListasDeIndicacao::ArquivoDeSugestoes(1));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("00000014 001 0015,0000\r\n00000012 001 0015,0000\r\n");
        }
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<registers::TF_LisPres *>(w);
            ASSERT_NE(d, nullptr) << "the indication lists";
            d->reject();
        });
        t.dbgven->setFocus();
        QTest::keyClick(t.dbgven, Qt::Key_F9);
        ASSERT_EQ(t.Pedido().quantidade(), 2) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(t.Pedido().item(0).cditem_iv, 14);
        EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, sales::pedidos::Decimal::fromInt(10));
        EXPECT_EQ(t.Pedido().item(1).cditem_iv, 12);
        EXPECT_EQ(t.Pedido().item(1).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(c.arroz)));
        ASSERT_EQ(dialogos.liberacoes.size(), c.liberacoes);
        if (c.liberacoes > 0) {
            EXPECT_EQ(dialogos.liberacoes.at(0).modo, 3);
            EXPECT_EQ(dialogos.liberacoes.at(0).titulo, u"Autorização de Venda "_s);
            EXPECT_EQ(dialogos.liberacoes.at(0).grupoInformado, u"Saldo Autorizado"_s);
            EXPECT_TRUE(dialogos.liberacoes.at(0).verSaldos);
            EXPECT_EQ(dialogos.liberacoes.at(0).cditem, 12);
            EXPECT_EQ(dialogos.liberacoes.at(0).textoInformado, u"12,00"_s) << "the shortfall";
        }
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
}

// Where the stores' requisition gives the quantity its field is read-only;
// a quote asks no store, so entering the field makes it editable.
TEST_P(ItemGridScreenTest, AQuotesQuantityIsTypedWhereTheRequisitionGivesIt)
{
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    contexto.empresa.SetESTLOCSN(u"N"_s);
    sales::TForm_Vendas &t = abrir();
    ASSERT_TRUE(t.DBEdit190->isReadOnly());
    t.cborcamento->setChecked(true);
    clicarNoCodigo();
    digitar(u"14"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    EXPECT_FALSE(t.DBEdit190->isReadOnly());
    digitar(u"3"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, sales::pedidos::Decimal::fromInt(3));
    contexto.sessao.ReqVEndaSN = false;
}

// Deleting the last row takes the screen's suggestions file along with
// the rows' files; deleting another one leaves them.
TEST_P(ItemGridScreenTest, DeletingTheLastRowDeletesTheSuggestionsFile)
{
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(duasLinhas(t));
    const QString sugestoes = registers::ListasDeIndicacao::ArquivoDeSugestoes(1);
    {
        QFile f(sugestoes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("00000014 001 0001,0000\r\n");
    }
    QTest::keyClick(t.dbgven, Qt::Key_Delete);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_TRUE(QFile::exists(sugestoes)) << "another row deleted: the suggestions stay";
    QTest::keyClick(t.dbgven, Qt::Key_Delete);
    ASSERT_EQ(t.Pedido().quantidade(), 0);
    EXPECT_FALSE(QFile::exists(sugestoes));
    EXPECT_EQ(t.DBText2->text(), u"0,00"_s);
}

VX_DB_TEST_SUITE(ItemGridScreenTest);

} // namespace
} // namespace vx::test
