#include "tests/sales/orders/OrderScreenFixture.h"

#include "sales/forms/TF_ItensXCli.h"
#include "sales/forms/CondicoesDaTelaDePedido.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/TF_ReqVendas.h"
#include "stock/forms/VisualizadoresDoProduto.h"

#include <QCheckBox>
#include <cstring>
#include <QPlainTextEdit>

#include <QLabel>
#include <QTableWidget>

#include <QFont>
#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace vx::test {
namespace {

// The description and manufacturer searches of the entry row, by keys.
class OrderSearchScreenTest : public OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"UPDATE T_ITENS SET MRCITEM = 'CAMIL' WHERE CDITEM = 14"_s);
    }
    // Item 14 entered by keys in the entry row, its one line selected in the grid.
    void selecionarALinhaDoItem14(sales::TForm_Vendas &t)
    {
        digitar(u"14"_s);
        digitar(u"2"_s);
        digitar(u"7"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        t.dbgven->setFocus();
        t.dbgven->selectRow(0);
    }
    // The one result of a description search taken by Enter, the quantity
    // field next.
    void tomarOUnicoResultado(sales::TForm_Vendas &t, const QString &texto)
    {
        t.DBEdit187->setFocus();
        digitar(texto);
        ASSERT_TRUE(t.EmPesquisa()) << texto.toStdString();
        ASSERT_EQ(t.dbgven->model()->rowCount(), 1) << texto.toStdString();
        QTest::keyClick(t.dbgven, Qt::Key_Return);
        // A box that just closed may have taken the activation along.
        QApplication::setActiveWindow(&t);
        ASSERT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
    }
    // Requisitions between stores on, stock kept by store.
    void pedirEntreLojasComEstoquePorLoja()
    {
        contexto.sessao.ReqVEndaSN = true;
        contexto.empresa.SetVERCD(u"S"_s);
        contexto.empresa.SetESTLOCSN(u"S"_s);
    }
    // The requisition dialog closed by OK with the quantities it shows.
    static void confirmarARequisicao(QWidget *w)
    {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(r, nullptr) << "the requisition between stores";
        QTest::mouseClick(r->btOk, Qt::LeftButton);
        if (r->isVisible())
            r->accept();
    }
};

TEST_P(OrderSearchScreenTest, ASearchFillsTheGridAndEnterTakesTheItem)
{
    sales::TForm_Vendas &t = abrir();
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    EXPECT_EQ(focado(), u"dbgven"_s);
    ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
    EXPECT_EQ(t.dbgven->model()->index(0, 1).data().toString(), u"FEIJAO"_s);
    EXPECT_EQ(t.dbgven->model()->index(0, 5).data().toString(), u"10"_s) << "the logged company's free balance";

    QTest::keyClick(t.dbgven, Qt::Key_Return);
    EXPECT_FALSE(t.EmPesquisa());
    EXPECT_EQ(t.DBEdit1->text(), u"14"_s);
    EXPECT_EQ(focado(), u"DBEdit190"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 14);

    // The manufacturer field, and Enter on the empty field repeats it.
    t.Edit2->setFocus();
    digitar(u"cam"_s);
    ASSERT_TRUE(t.EmPesquisa());
    EXPECT_TRUE(t.Edit2->text().isEmpty());
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    EXPECT_FALSE(t.EmPesquisa()) << "Esc goes back to the order's rows";
    EXPECT_EQ(t.dbgven->model()->rowCount(), 1);
    t.Edit2->setFocus();
    digitar(QString());
    EXPECT_TRUE(t.EmPesquisa());
    EXPECT_EQ(t.dbgven->model()->index(0, 0).data().toInt(), 14);

    // Key F in the results: the last description search by manufacturer.
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    t.DBEdit187->setFocus();
    digitar(u" A"_s);
    ASSERT_TRUE(t.EmPesquisa());
    EXPECT_GT(t.dbgven->model()->rowCount(), 1);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Filtrar pelo fabricante"_s);
        d->setTextValue(u"cam"_s);
        d->accept();
    });
    QTest::keyClick(t.dbgven, Qt::Key_F);
    ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
    EXPECT_EQ(t.dbgven->model()->index(0, 0).data().toInt(), 14);

    // A leading blank: the text anywhere in the description.
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    t.DBEdit187->setFocus();
    digitar(u" ijao"_s);
    ASSERT_TRUE(t.EmPesquisa());
    ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
    EXPECT_EQ(t.dbgven->model()->index(0, 1).data().toString(), u"FEIJAO"_s);

    // Nothing found: the message, and the code field for a new row.
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    t.DBEdit187->setFocus();
    digitar(u"nada assim"_s);
    EXPECT_FALSE(t.EmPesquisa());
    EXPECT_EQ(caixas.texts().last(),
              u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

// Right arrow on the empty description brings the last search back, whole
// selected, and searches nothing; F4 jumps to the discount value and runs
// no search, also over a text typed.
TEST_P(OrderSearchScreenTest, RightArrowBringsTheLastTextBackAndF4SearchesNothing)
{
    sales::TForm_Vendas &t = abrir();
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    ASSERT_FALSE(t.EmPesquisa());
    t.DBEdit187->setFocus();
    ASSERT_TRUE(t.DBEdit187->text().isEmpty());
    QTest::keyClick(t.DBEdit187, Qt::Key_Right);
    EXPECT_EQ(t.DBEdit187->text(), u"feij"_s);
    EXPECT_EQ(t.DBEdit187->selectedText(), u"feij"_s);
    EXPECT_FALSE(t.EmPesquisa()) << "the text back, no search";
    EXPECT_EQ(focado(), u"DBEdit187"_s);

    QTest::keyClicks(t.DBEdit187, u"arr"_s);
    ASSERT_EQ(t.DBEdit187->text(), u"arr"_s);
    QTest::keyClick(t.DBEdit187, Qt::Key_F4);
    EXPECT_EQ(focado(), u"DBEdit185"_s);
    EXPECT_FALSE(t.EmPesquisa()) << "F4 runs no search";
    t.Edit2->setFocus();
    QTest::keyClicks(t.Edit2, u"cam"_s);
    QTest::keyClick(t.Edit2, Qt::Key_F4);
    EXPECT_EQ(focado(), u"DBEdit185"_s);
    EXPECT_FALSE(t.EmPesquisa());
}

// A result chosen by Enter meets the rules of an item typed by its code:
// without a balance it is refused unless the order is a quote, and an item
// the order holds already is refused.
TEST_P(OrderSearchScreenTest, AResultChosenMeetsTheStockAndTheDuplicateRules)
{
    sales::TForm_Vendas &t = abrir();
    const auto escolher = [&](const char *texto) {
        t.DBEdit187->setFocus();
        digitar(QString::fromLatin1(texto));
        ASSERT_TRUE(t.EmPesquisa()) << texto;
        ASSERT_EQ(t.dbgven->model()->rowCount(), 1) << texto;
        QTest::keyClick(t.dbgven, Qt::Key_Return);
    };
    ASSERT_NO_FATAL_FAILURE(escolher("caneta m"));
    EXPECT_EQ(caixas.texts().value(0), u"Não existe saldo em estoque!"_s);
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    caixas.clear();

    ASSERT_NO_FATAL_FAILURE(escolher("feij"));
    EXPECT_EQ(focado(), u"DBEdit190"_s);
    digitar(u"1"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(escolher("feij"));
    EXPECT_EQ(caixas.texts().value(0), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(t.Pedido().quantidade(), 1);
    caixas.clear();

    t.cborcamento->setChecked(true);
    ASSERT_NO_FATAL_FAILURE(escolher("caneta m"));
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a quote needs no balance: " << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(focado(), u"DBEdit190"_s);
    EXPECT_EQ(t.DBEdit1->text(), u"22"_s);
}

// The two refinements of the results, by their buttons in the item's
// details and by their keys on the grid: each asks its text under its own
// caption and lists the last description search's items that also hold it
// (the observation or factory code, or the manufacturer). Cancelled, the
// results stay as they were.
TEST_P(OrderSearchScreenTest, TheRefinementsByTheirButtonsAndKeys)
{
    db().command(u"UPDATE T_ITENS SET OBSITEM = 'TIPO 1' WHERE CDITEM = 12"_s);
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = 'FJ-ARROZ' WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    struct Caso
    {
        const char *como;
        const char *titulo;
        const char *texto;
        int codigo; // the one item left, 0 when the box is cancelled
    };
    for (const Caso &c : {Caso{"SpeedButton7", "Filtrar pela observação", "tipo", 12},
                          Caso{"R", "Filtrar pela observação", "J-A", 14},
                          Caso{"SpeedButton8", "Filtrar pelo fabricante", "cam", 14},
                          Caso{"F", "Filtrar pelo fabricante", "", 0}}) {
        t.DBEdit187->setFocus();
        digitar(u" R"_s);
        ASSERT_TRUE(t.EmPesquisa()) << c.como;
        const int antes = t.dbgven->model()->rowCount();
        ASSERT_GT(antes, 2) << c.como;
        // The details follow the highlighted result.
        for (int r = 0; r < antes; ++r)
            if (t.dbgven->model()->index(r, 0).data().toInt() == 12)
                t.dbgven->setCurrentIndex(t.dbgven->model()->index(r, 0));
        EXPECT_TRUE(t.Panel1->isVisible()) << c.como;
        EXPECT_EQ(t.Panel1->obsitem->text(), u"TIPO 1"_s) << c.como;
        modais.expect([&c](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.titulo)) << c.como;
            EXPECT_EQ(d->labelText(), u"Texto:"_s) << c.como;
            if (c.codigo == 0)
                return d->reject();
            d->setTextValue(QString::fromLatin1(c.texto));
            d->accept();
        });
        if (auto *b = t.Panel1->findChild<QPushButton *>(QString::fromLatin1(c.como))) {
            EXPECT_TRUE(b->isVisible()) << c.como << " beside what it filters, with the results";
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.titulo)) << c.como;
            b->click();
        } else if (std::strlen(c.como) == 1) {
            QTest::keyClick(t.dbgven, Qt::Key(c.como[0]));
        } else {
            ADD_FAILURE() << "no button " << c.como;
            continue;
        }
        EXPECT_TRUE(t.EmPesquisa()) << c.como;
        if (c.codigo == 0) {
            EXPECT_EQ(t.dbgven->model()->rowCount(), antes) << c.como;
        } else {
            ASSERT_EQ(t.dbgven->model()->rowCount(), 1) << c.como;
            EXPECT_EQ(t.dbgven->model()->index(0, 0).data().toInt(), c.codigo) << c.como;
        }
        EXPECT_EQ(modais.unexpectedCount(), 0) << c.como;
        QTest::keyClick(t.dbgven, Qt::Key_Escape);
    }
}

// Enter on a result without a description takes nothing: the results stay.
TEST_P(OrderSearchScreenTest, EnterOnAResultWithoutDescriptionTakesNothing)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, MRCITEM) VALUES (77, 1, '', 5, 0, 4, 3, 'S', 'S', 3, '000', 'UN', "
                 "1, 'SEMNOME')"_s);
    sales::TForm_Vendas &t = abrir();
    t.Edit2->setFocus();
    digitar(u"semnome"_s);
    ASSERT_TRUE(t.EmPesquisa());
    ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
    ASSERT_EQ(t.dbgven->model()->index(0, 0).data().toInt(), 77);
    QTest::keyClick(t.dbgven, Qt::Key_Return);
    EXPECT_TRUE(t.EmPesquisa());
    EXPECT_EQ(focado(), u"dbgven"_s);
    EXPECT_TRUE(t.DBEdit1->text().isEmpty());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// "Ordenar por saldo": "Não", as every new order starts, lists the results
// by description; "Sim" puts the largest free balance first.
TEST_P(OrderSearchScreenTest, OrdenarPorSaldoEscolheAOrdemDosResultados)
{
    sales::TForm_Vendas &t = abrir();
    ASSERT_TRUE(t.RadioButton2->isChecked());
    EXPECT_EQ(t.RadioButton1->text(), u"Sim"_s);
    EXPECT_EQ(t.RadioButton2->text(), u"Não"_s);
    const auto pesquisar = [&] {
        t.DBEdit187->setFocus();
        digitar(u" A"_s);
        QStringList nomes;
        for (int r = 0; r < t.dbgven->model()->rowCount(); ++r)
            nomes << t.dbgven->model()->index(r, 1).data().toString();
        QTest::keyClick(t.dbgven, Qt::Key_Escape);
        return nomes;
    };
    const auto titulos = [&] {
        QStringList t9;
        for (const char *n : {"Panel15", "Panel14", "Panel13", "Panel12", "Panel11", "Panel10", "Panel9", "Panel7", "Panel8"})
            t9 << t.findChild<QLabel *>(QString::fromLatin1(n))->text();
        return t9;
    };
    const QStringList doPedido{u"F3-CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"FABRICANTE"_s, u"PESO"_s,
                               u"QTDE"_s, u"UNITÁRIO"_s, u"TOTAL"_s, u"DEP"_s};
    EXPECT_EQ(titulos(), doPedido);
    t.DBEdit187->setFocus();
    digitar(u" A"_s);
    ASSERT_TRUE(t.EmPesquisa());
    EXPECT_EQ(titulos(), (QStringList{u"F3-CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"FABRICANTE"_s, u"PESO"_s,
                                      u"LOCAL "_s, u"VALOR"_s, u"EMBALAGEM"_s, u"DEP"_s}))
        << "the titles follow the results";
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    EXPECT_EQ(titulos(), doPedido) << "and come back with the order's rows";
    const QStringList porDescricao = pesquisar();
    ASSERT_GT(porDescricao.size(), 1);
    QStringList ordenada = porDescricao;
    ordenada.sort();
    EXPECT_EQ(porDescricao, ordenada) << porDescricao.join(u',').toStdString();
    EXPECT_EQ(porDescricao.first(), u"ARROZ"_s);

    // On the button's mark: a radio button answers a click on its mark or its text only.
    QTest::mouseClick(t.RadioButton1, Qt::LeftButton, {}, QPoint(6, t.RadioButton1->height() / 2));
    ASSERT_TRUE(t.RadioButton1->isChecked());
    const QStringList porSaldo = pesquisar();
    EXPECT_EQ(porSaldo.first(), u"FEIJAO"_s) << "10 free against the rice's 3";
    EXPECT_EQ(porSaldo.size(), porDescricao.size());
}

TEST_P(OrderSearchScreenTest, F7OnAResultShowsItsOpenOrdersByCustomer)
{
    // Open orders of FEIJAO: 2 + 1,5 for one customer, 4 for another; a
    // closed order and a cancelled line do not count.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V) VALUES (901, 1, 50, 1, 'A'), "
                 "(902, 1, 50, 1, 'A'), (903, 1, 51, 1, 'A'), (904, 1, 51, 1, 'E')"_s);
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, ST) VALUES "
                 "(901, 1, 1, 14, 1, 2, 'S'), (902, 1, 1, 14, 1, 1.5, 'S'), (903, 1, 1, 14, 1, 4, 'S'), "
                 "(903, 1, 1, 14, 1, 9, 'C'), (904, 1, 1, 14, 1, 7, 'S'), (903, 1, 1, 12, 1, 3, 'S')"_s);
    sales::TForm_Vendas &t = abrir();
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_ItensXCli *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Relação Itens X Clientes  Código: 14"_s);
        ASSERT_EQ(d->DBGrid1->rowCount(), 2);
        EXPECT_EQ(d->DBGrid1->item(0, 0)->text(), u"MERCADO BOM"_s);
        EXPECT_EQ(d->DBGrid1->item(0, 1)->text(), u"3,50"_s);
        EXPECT_EQ(d->DBGrid1->item(1, 0)->text(), u"MERCADO DOIS"_s);
        EXPECT_EQ(d->DBGrid1->item(1, 1)->text(), u"4,00"_s);
        EXPECT_EQ(d->Label2->text(), u"7,50"_s);
        d->reject();
    });
    QTest::keyClick(t.dbgven, Qt::Key_F7);
    EXPECT_TRUE(caixas.texts().isEmpty());

    // An item without open orders: the message, no dialog.
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    db().command(u"DELETE FROM T_ITSVEN WHERE CDITEM_IV = 14"_s);
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    QTest::keyClick(t.dbgven, Qt::Key_F7);
    EXPECT_EQ(caixas.texts(), QStringList{u"Não Existem pedidos em aberto para este Item!!!"_s});
}

TEST_P(OrderSearchScreenTest, F1EditsTheRowsObservationOnlyWithItsRight)
{
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    ASSERT_NO_FATAL_FAILURE(selecionarALinhaDoItem14(t));
    QTest::keyClick(t.dbgven, Qt::Key_F1); // without the right: nothing opens
    EXPECT_TRUE(t.Pedido().item(0).obs.isEmpty());

    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasUsarteclaF11"_s});
    const QString longa = u"embrulhar para presente "_s.repeated(10); // 240 characters
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<stock::TF_InfDetProd *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Observações do Item"_s);
        EXPECT_EQ(d->Memo1->toPlainText(), u"FEIJAO"_s) << "an empty observation starts from the description";
        d->Memo1->setPlainText(longa);
        d->accept();
    });
    QTest::keyClick(t.dbgven, Qt::Key_F1);
    const QString t200 = longa.trimmed().left(200).trimmed().toUpper();
    EXPECT_EQ(t.Pedido().item(0).obs, t200);
    EXPECT_EQ(t.Pedido().item(0).obs2.trimmed(), longa.trimmed().mid(200).trimmed().toUpper());
}

TEST_P(OrderSearchScreenTest, GridCommandsF7F8AndTheGeneralDiscount)
{
    db().command(u"UPDATE T_EMP SET CEPEMP = '01001-000' WHERE CDEMP IN (1, 3)"_s);
    db().command(u"UPDATE T_EMP SET CEPEMP = '20000-000' WHERE CDEMP = 2"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    ASSERT_NO_FATAL_FAILURE(selecionarALinhaDoItem14(t));

    // F7 twice: immediate, then not.
    QTest::keyClick(t.dbgven, Qt::Key_F7);
    EXPECT_EQ(t.Pedido().item(0).entimed_sn, u"S"_s);
    EXPECT_TRUE(t.dbgven->model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    QTest::keyClick(t.dbgven, Qt::Key_F7);
    EXPECT_EQ(t.Pedido().item(0).entimed_sn, u"N"_s);
    // A row of another depot is never delivered at once.
    t.Pedido().item(0).cdemp_iv = 2;
    QTest::keyClick(t.dbgven, Qt::Key_F7);
    EXPECT_EQ(t.Pedido().item(0).entimed_sn, u"N"_s);
    EXPECT_EQ(caixas.texts().last(), u"Item de outro depósito não pode ser entregue imediatamente"_s);
    t.Pedido().item(0).cdemp_iv = 1;

    // F8: the extra complement, trimmed, in capitals, at most 60 characters.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Extra Complemento"_s);
        d->setTextValue(u"  lote azul "_s + QString(70, u'x'));
        d->accept();
    });
    QTest::keyClick(t.dbgven, Qt::Key_F8);
    EXPECT_EQ(t.Pedido().item(0).NumSerie, (u"LOTE AZUL "_s + QString(70, u'X')).left(60));

    // The general discount: a text that is no number is refused, 10 % lowers every price.
    const auto desconto = [&](const QString &texto) {
        modais.expect([texto](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Desconto geral nos itens"_s);
            d->setTextValue(texto);
            d->accept();
        });
        t.dbgvenEditButton->click();
    };
    desconto(u"dez"_s);
    EXPECT_EQ(caixas.texts().last(), u"Percentual do desconto inválido!!!"_s);
    EXPECT_EQ(t.DBText2->text(), u"14,00"_s);
    desconto(u"10"_s);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"6,3"_s));
    EXPECT_EQ(t.DBText2->text(), u"12,60"_s);
    EXPECT_EQ(t.focusWidget(), t.DBEdit1) << "the item code field next";
}

// A result taken keeps the logged store's own balance that its row showed
// (5 less 2 reserved): beyond it a sale where the configuration asks for it
// needs a release, also for a user who sees every store's balance (10 in
// all), and refused it gets that balance.
TEST_P(OrderSearchScreenTest, AResultTakenKeepsTheStoresOwnBalance)
{
    struct Caso
    {
        bool todosOsSaldos, liberado;
        const char *quantidade;
    };
    for (const Caso &c : {Caso{false, false, "3"}, Caso{true, false, "3"}, Caso{true, true, "5"}}) {
        SCOPED_TRACE(std::string(c.todosOsSaldos ? "every store's balance" : "the store's balance") +
                     (c.liberado ? ", released" : ", refused"));
        contexto.config.SetPEDSENGER(u"S"_s);
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (c.todosOsSaldos)
            direitos << QString::fromLatin1(sales::DireitosDoPedido::VerTodosOsSaldos);
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        dialogos.liberacoes.clear();
        dialogos.liberacao = {c.liberado, 0, c.liberado ? u"GERENTE"_s : QString()};
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"arr"_s));
        digitar(u"5"_s);
        ASSERT_EQ(dialogos.liberacoes.size(), 1);
        EXPECT_EQ(dialogos.liberacoes.at(0).grupoInformado, u"Saldo Autorizado"_s);
        EXPECT_EQ(dialogos.liberacoes.at(0).textoInformado, u"2,00"_s) << "the shortfall";
        EXPECT_EQ(t.DBEdit190->text(), QString::fromLatin1(c.quantidade));
        tela.reset();
    }
}

// A blank on a result, for a user who sees every store's balance, shows
// the stock of that result's item and company in every company; without
// the right it shows nothing.
TEST_P(OrderSearchScreenTest, ABlankOnAResultShowsItsStockInEveryCompany)
{
    // The balances of the item of company 2 as the stock moves write them.
    db().command(u"UPDATE T_SALDOIT SET EMPITEM = 2 WHERE CDITEM = 32"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 4 WHERE CDITEM = 32 AND CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 6 WHERE CDITEM = 32 AND CDEMP = 3"_s);
    for (const bool direito : {true, false}) {
        SCOPED_TRACE(direito ? "with the right" : "without it");
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (direito)
            direitos << QString::fromLatin1(sales::DireitosDoPedido::VerTodosOsSaldos);
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TForm_Vendas &t = abrir();
        t.DBEdit187->setFocus();
        digitar(u"lapis f"_s);
        ASSERT_TRUE(t.EmPesquisa());
        ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
        bool visto = false;
        if (direito)
            modais.expect([&visto](QWidget *w) {
                auto *d = dynamic_cast<stock::TF_PropItens *>(w);
                ASSERT_NE(d, nullptr) << "the stock per company";
                visto = true;
                EXPECT_EQ(d->property("cditem").toLongLong(), 32);
                EXPECT_EQ(d->property("empitem").toLongLong(), 2) << "the result's own company";
                QStringList saldos;
                for (const stock::SaldoDaEmpresa &l : d->Linhas())
                    saldos << u"%1=%2"_s.arg(l.cdemp).arg(l.qtde.toString(0));
                EXPECT_EQ(saldos.join(u' '), u"1=0 2=4 3=6"_s);
                d->reject();
            });
        QTest::keyClick(t.dbgven, Qt::Key_Space);
        EXPECT_EQ(visto, direito);
        EXPECT_EQ(modais.unexpectedCount(), 0);
        EXPECT_TRUE(t.EmPesquisa()) << "the results stay";
        tela.reset();
    }
}

// A result that asks for a complement shows the row's whole description,
// complement included, in the description field once it is taken; cut at
// 60 characters as the row keeps it.
TEST_P(OrderSearchScreenTest, AResultTakenShowsItsDescriptionWithTheComplement)
{
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 14"_s);
    struct Caso
    {
        QString complemento, descricao;
    };
    for (const Caso &c : {Caso{u"azul"_s, u"FEIJAO AZUL"_s},
                          Caso{QString(70, u'x'), (u"FEIJAO "_s + QString(70, u'X')).left(60)}}) {
        sales::TForm_Vendas &t = abrir();
        modais.expect([&c](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Complemento do Item FEIJAO"_s);
            EXPECT_EQ(d->labelText(), u"Máximo 53 letras"_s);
            d->setTextValue(c.complemento);
            d->accept();
        });
        ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"feij"_s));
        EXPECT_EQ(t.DBEdit187->text(), c.descricao);
        digitar(u"2"_s);
        digitar(u"7"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        EXPECT_EQ(t.Pedido().item(0).deitem_iv, c.descricao);
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
}

// Where descriptions come from the invoice description, a result taken
// carries the item's note and factory reference, a blank between them, as
// the row's complement; elsewhere the row has none.
TEST_P(OrderSearchScreenTest, AResultTakenOnInvoiceDescriptionsCarriesTheNoteAndFactoryReference)
{
    db().command(u"UPDATE T_ITENS SET OBSITEM = ' tipo 1 ', DEFAT = 'ARROZ AGULHINHA' WHERE CDITEM = 12"_s);
    struct Caso
    {
        const char *modo, *descricao, *complemento;
    };
    for (const Caso &c : {Caso{"S", "ARROZ AGULHINHA", "TIPO 1 55512345"}, Caso{"N", "ARROZ", ""}}) {
        SCOPED_TRACE(c.modo);
        contexto.config.SetITEMCOMPLE_IV(QString::fromLatin1(c.modo));
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"arr"_s));
        digitar(u"2"_s);
        digitar(u"11"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(t.Pedido().item(0).deitem_iv, QString::fromLatin1(c.descricao));
        EXPECT_EQ(t.Pedido().item(0).NumSerie, QString::fromLatin1(c.complemento));
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
}

// With requisitions between stores a result taken becomes the rows asked
// of the stores; an item whose group generates a payable is asked at its
// purchase price, any other at the price practised.
TEST_P(OrderSearchScreenTest, AResultAskedOfTheStoresAtThePurchasePriceWhenItsGroupGeneratesAPayable)
{
    db().command(u"UPDATE T_ITENS SET VALCMP = 6.5 WHERE CDITEM = 14"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    contexto.empresa.SetESTLOCSN(u"N"_s);
    struct Caso
    {
        const char *geraCtaPag, *preco;
    };
    for (const Caso &c : {Caso{"S", "6,5"}, Caso{"N", "7"}}) {
        SCOPED_TRACE(c.geraCtaPag);
        db().command(u"UPDATE T_GRITENS SET GERACTAPAG = ? WHERE CDGRU = 3"_s, {QString::fromLatin1(c.geraCtaPag)});
        sales::TForm_Vendas &t = abrir();
        t.DBEdit187->setFocus();
        digitar(u"feij"_s);
        ASSERT_TRUE(t.EmPesquisa());
        bool pedido = false;
        modais.expect([&pedido](QWidget *w) {
            auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
            ASSERT_NE(r, nullptr) << "the requisition between stores";
            pedido = true;
            r->DigitarQuantidade(0, u"2"_s);
            QTest::mouseClick(r->btOk, Qt::LeftButton);
            if (r->isVisible())
                r->accept();
        });
        QTest::keyClick(t.dbgven, Qt::Key_Return);
        ASSERT_TRUE(pedido);
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u'|').toStdString();
        const sales::pedidos::ItemDoPedido &l = t.Pedido().item(0);
        EXPECT_EQ(l.cditem_iv, 14);
        EXPECT_EQ(l.qtdeSol_iv, sales::pedidos::Decimal::fromInt(2));
        EXPECT_EQ(l.precpra_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(c.preco)));
        EXPECT_EQ(l.precpra_ivoriginal, l.precpra_iv);
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
    contexto.sessao.ReqVEndaSN = false;
}

// With stock kept by store, a result taken is asked of the stores once its
// quantity is typed: the requisition dialog opens then, that quantity on the
// store's own line and pending; a quote asks no store, and an item typed by
// its code is asked of the stores at entry, its quantity still to be typed.
TEST_P(OrderSearchScreenTest, AResultTakenWithStockByStoreIsAskedOfTheStoresWithItsQuantity)
{
    pedirEntreLojasComEstoquePorLoja();
    struct Caso
    {
        const char *nome;
        bool pelaPesquisa, orcamento;
        int solInicial; // the store's own line as the dialog opens; -1: no dialog
        const char *pendente, *depois;
    };
    for (const Caso &c : {Caso{"result", true, false, 3, "Pendente: 3,00", "DBEdit1"},
                          Caso{"result on a quote", true, true, -1, "", "DBEdit191"},
                          Caso{"code", false, false, 0, "", "DBEdit1"}}) {
        SCOPED_TRACE(c.nome);
        sales::TForm_Vendas &t = abrir();
        t.cborcamento->setChecked(c.orcamento);
        int dialogos = 0;
        const auto requisicao = [&](QWidget *w) {
            auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
            ASSERT_NE(r, nullptr) << "the requisition between stores";
            ++dialogos;
            ASSERT_FALSE(r->Lojas().isEmpty());
            EXPECT_EQ(r->Lojas().first().cdemp, 1) << "the logged store first";
            EXPECT_EQ(r->Lojas().first().sol, Currency::fromInt(c.solInicial));
            if (c.pendente[0])
                EXPECT_EQ(r->Qtde->text(), QString::fromLatin1(c.pendente));
            if (c.solInicial == 0)
                r->DigitarQuantidade(0, u"3"_s);
            confirmarARequisicao(r);
        };
        if (c.pelaPesquisa) {
            ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"feij"_s));
            EXPECT_EQ(dialogos, 0) << "nothing asked before the quantity";
            EXPECT_FALSE(t.DBEdit190->isReadOnly());
            if (c.solInicial >= 0)
                modais.expect(requisicao);
            digitar(u"3"_s);
        } else {
            modais.expect(requisicao);
            clicarNoCodigo();
            digitar(u"14"_s);
        }
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(dialogos, c.solInicial >= 0 ? 1 : 0);
        EXPECT_EQ(modais.unexpectedCount(), 0) << modais.unexpectedWindows().join(u'|').toStdString();
        EXPECT_EQ(focado(), QString::fromLatin1(c.depois));
        if (c.solInicial >= 0) {
            ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u'|').toStdString();
            EXPECT_EQ(t.Pedido().item(0).cdemp_iv, 1);
        } else {
            digitar(u"7"_s);
            ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u'|').toStdString();
        }
        EXPECT_EQ(t.Pedido().item(0).cditem_iv, 14);
        EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, sales::pedidos::Decimal::fromInt(3));
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
    contexto.sessao.ReqVEndaSN = false;
}

// Asked of the stores after its quantity, a result goes at the price
// practised, also when its group generates a payable (the purchase price
// is for a result asked of the stores as it is taken).
TEST_P(OrderSearchScreenTest, AResultAskedAfterItsQuantityGoesAtThePricePractised)
{
    db().command(u"UPDATE T_ITENS SET VALCMP = 6.5 WHERE CDITEM = 14"_s);
    pedirEntreLojasComEstoquePorLoja();
    for (const char *geraCtaPag : {"S", "N"}) {
        SCOPED_TRACE(geraCtaPag);
        db().command(u"UPDATE T_GRITENS SET GERACTAPAG = ? WHERE CDGRU = 3"_s, {QString::fromLatin1(geraCtaPag)});
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"feij"_s));
        modais.expect(&confirmarARequisicao);
        digitar(u"2"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, sales::pedidos::Decimal::fromInt(2));
        EXPECT_EQ(t.Pedido().item(0).precpra_iv, sales::pedidos::Decimal::fromInt(7));
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
    contexto.sessao.ReqVEndaSN = false;
}

// "Sair" in the requisition a result's quantity opened asks nothing: the
// row typed is gone and the next item is typed.
TEST_P(OrderSearchScreenTest, NothingAskedAfterTheQuantityLeavesNoRow)
{
    pedirEntreLojasComEstoquePorLoja();
    sales::TForm_Vendas &t = abrir();
    ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"feij"_s));
    bool pedido = false;
    modais.expect([&pedido](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(r, nullptr) << "the requisition between stores";
        pedido = true;
        QTest::mouseClick(r->btSair, Qt::LeftButton);
        if (r->isVisible())
            r->reject();
    });
    digitar(u"4"_s);
    ASSERT_TRUE(pedido);
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_TRUE(t.DBEdit187->text().isEmpty()) << t.DBEdit187->text().toStdString();
    contexto.sessao.ReqVEndaSN = false;
}

// Sold in whole packages of 4 and asked of the stores after its quantity,
// each store's row counts its own packages (its quantity over the package),
// unless that store sells below the package.
TEST_P(OrderSearchScreenTest, EachStoresRowAskedAfterTheQuantityCountsItsOwnPackages)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 30 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 20 WHERE CDITEM = 14 AND CDEMP = 2"_s);
    db().command(u"UPDATE T_ITENS SET VENDMULTEMB = 'S', QTEMBITEM = 4 WHERE CDITEM = 14"_s);
    pedirEntreLojasComEstoquePorLoja();
    struct Caso
    {
        const char *abaixoNaFilial;
        const char *qtdeFilial, *embalagensFilial;
    };
    for (const Caso &c : {Caso{"N", "12", "3 Embalagens"}, Caso{"S", "9", ""}}) {
        SCOPED_TRACE(c.abaixoNaFilial);
        db().command(u"UPDATE T_EMP SET AUTVENDABXQTEEMB = ? WHERE CDEMP = 2"_s, {QString::fromLatin1(c.abaixoNaFilial)});
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"feij"_s));
        QString preco, pendente;
        modais.expect([&preco, &pendente](QWidget *w) {
            auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
            ASSERT_NE(r, nullptr) << "the requisition between stores";
            ASSERT_EQ(r->Lojas().size(), 2);
            preco = r->Label2->text();
            pendente = r->Qtde->text();
            r->DigitarQuantidade(1, u"9"_s);
            confirmarARequisicao(r);
        });
        digitar(u"3"_s);
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(pendente, u"Pendente: 4,00"_s) << "the quantity typed, up to a whole package";
        EXPECT_EQ(preco, u"Preço: R$ 7,00"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 2) << caixas.texts().join(u'|').toStdString();
        const sales::pedidos::ItemDoPedido &loja = t.Pedido().item(0), &filial = t.Pedido().item(1);
        EXPECT_EQ(loja.cdemp_iv, 1);
        EXPECT_EQ(loja.qtdeSol_iv, sales::pedidos::Decimal::fromInt(4));
        EXPECT_EQ(loja.NumSerie, u"1 Embalagens"_s);
        EXPECT_EQ(filial.cdemp_iv, 2);
        EXPECT_EQ(filial.saldolocal, sales::pedidos::Decimal::fromInt(20));
        EXPECT_EQ(filial.qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(c.qtdeFilial)));
        EXPECT_EQ(filial.NumSerie, QString::fromLatin1(c.embalagensFilial));
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
    contexto.sessao.ReqVEndaSN = false;
}

// On invoice descriptions each store's row asked after a result's quantity
// carries the item's note and factory reference; elsewhere an item sold in
// whole packages gives each row its own package count.
TEST_P(OrderSearchScreenTest, EachStoresRowAskedAfterTheQuantityCarriesTheNoteOnInvoiceDescriptions)
{
    db().command(u"UPDATE T_EMP SET CD = 'S', AUTVENDABXQTEEMB = 'N' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 30 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 20 WHERE CDITEM = 14 AND CDEMP = 2"_s);
    db().command(u"UPDATE T_ITENS SET QTEMBITEM = 4, OBSITEM = ' tipo 2 ', COD_DO_FAB = ' FJ-14 ', "
                 "DEFAT = 'FEIJAO CARIOCA' WHERE CDITEM = 14"_s);
    pedirEntreLojasComEstoquePorLoja();
    struct Caso
    {
        const char *modo, *multiplo;
        int qtdeLoja, qtdeFilial;
        const char *complementoLoja, *complementoFilial;
    };
    for (const Caso &c : {Caso{"S", "N", 3, 9, "TIPO 2  FJ-14", "TIPO 2  FJ-14"},
                          Caso{"N", "S", 4, 12, "1 Embalagens", "3 Embalagens"}}) {
        SCOPED_TRACE(c.modo);
        contexto.config.SetITEMCOMPLE_IV(QString::fromLatin1(c.modo));
        db().command(u"UPDATE T_ITENS SET VENDMULTEMB = ? WHERE CDITEM = 14"_s, {QString::fromLatin1(c.multiplo)});
        sales::TForm_Vendas &t = abrir();
        ASSERT_NO_FATAL_FAILURE(tomarOUnicoResultado(t, u"feij"_s));
        modais.expect([](QWidget *w) {
            auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
            ASSERT_NE(r, nullptr) << "the requisition between stores";
            ASSERT_EQ(r->Lojas().size(), 2);
            r->DigitarQuantidade(1, u"9"_s);
            confirmarARequisicao(r);
        });
        digitar(u"3"_s);
        QApplication::setActiveWindow(&t);
        ASSERT_EQ(t.Pedido().quantidade(), 2) << caixas.texts().join(u'|').toStdString();
        const sales::pedidos::ItemDoPedido &loja = t.Pedido().item(0), &filial = t.Pedido().item(1);
        EXPECT_EQ(loja.qtdeSol_iv, sales::pedidos::Decimal::fromInt(c.qtdeLoja));
        EXPECT_EQ(filial.qtdeSol_iv, sales::pedidos::Decimal::fromInt(c.qtdeFilial));
        EXPECT_EQ(loja.NumSerie, QString::fromLatin1(c.complementoLoja));
        EXPECT_EQ(filial.NumSerie, QString::fromLatin1(c.complementoFilial));
        tela.reset();
        sales::pedidos::ArquivosDoPedido(1).ApagarItens();
    }
    contexto.sessao.ReqVEndaSN = false;
}

VX_DB_TEST_SUITE(OrderSearchScreenTest);

} // namespace
} // namespace vx::test
