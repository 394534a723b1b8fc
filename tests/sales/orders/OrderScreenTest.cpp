#include "tests/sales/orders/OrderScreenFixture.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/OrderFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LimiteDeEsperaPorTrava.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/RegistroDeTelas.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/AberturasDoPedido.h"
#include "sales/forms/CondicoesDaTelaDePedido.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "sales/forms/TForm_Vendas.h"
#include "sales/forms/TF_InforVendas.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "stock/forms/Tf_ContProd.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDialog>
#include <QFont>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The test's connection and the screen's are driven by one thread: a lock
// wait between them fails the test instead of holding it.
class OrderScreenTest : public OrderScreenFixture
{
protected:
    // Quote 7 (its header already written) with 2 × ARROZ at 12, brought in
    // by its number and "Ok" as the proposal picker leaves the screen.
    sales::TForm_Vendas &trazerAProposta7()
    {
        db().command(u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, EMPITEM, DEITEM, QTDE, PRECO) "
                     "VALUES (1, 1, 7, 1, 12, 1, 'ARROZ', 2, 12)"_s);
        sales::TForm_Vendas &t = abrir();
        t.importando = true;
        t.prop->setFocus();
        t.prop->setText(u"7"_s);
        QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
        return t;
    }
    // One row typed by keys from the item code: its code, quantity and price.
    void digitarLinha(const QString &codigo, const QString &quantidade, const QString &preco)
    {
        clicarNoCodigo();
        digitar(codigo);
        digitar(quantidade);
        digitar(preco);
    }
    // A text typed into a field reached by a click, then left by a click on
    // `destino`.
    static void digitarESairPeloClique(QLineEdit *campo, const QString &texto, QWidget *destino)
    {
        QTest::mouseClick(campo, Qt::LeftButton);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::mouseClick(destino, Qt::LeftButton);
    }

    // Customer 51, on the order, its code left unchanged by a click: not
    // loaded again, so its note for the salesperson, put in now, is not shown.
    void cliqueNaoRecarregaO51(sales::TForm_Vendas &t)
    {
        db().command(u"UPDATE T_CLI SET MSNVEND = 'Só entrega à tarde' WHERE CDCLI = 51"_s);
        caixas.clear();
        QTest::mouseClick(t.DBEdit180, Qt::LeftButton);
        QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    }

private:
    LimiteDeEsperaPorTrava m_esperaPorTrava;
};

// Drops the combo's list down and clicks the entry, as the user picks it.
void escolherNaLista(QComboBox *c, const QString &texto)
{
    c->setFocus();
    c->showPopup();
    QAbstractItemView *v = c->view();
    ASSERT_TRUE(v->isVisible());
    const QModelIndex i = v->model()->index(c->findText(texto), 0);
    ASSERT_TRUE(i.isValid()) << texto.toStdString();
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
    ASSERT_FALSE(v->isVisible());
    ASSERT_EQ(c->currentText(), texto);
    // The closed list may have taken the activation along.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(c->window());
    ASSERT_TRUE(c->hasFocus());
}

TEST_P(OrderScreenTest, PedidoDigitadoSoPeloTeclado)
{
    sales::TForm_Vendas &t = abrir();
    EXPECT_EQ(t.DBEdit180->text(), u"00001"_s);
    EXPECT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);
    // A new order starts at the description; F3 takes the keyboard to the code.
    EXPECT_EQ(focado(), u"DBEdit187"_s);
    QTest::keyClick(t.DBEdit187, Qt::Key_F3);
    EXPECT_EQ(focado(), u"DBEdit1"_s);

    digitar(u"12"_s);
    EXPECT_EQ(focado(), u"DBEdit190"_s);
    EXPECT_EQ(t.DBEdit187->text(), u"ARROZ"_s);
    digitar(u"3"_s);
    EXPECT_EQ(focado(), u"DBEdit191"_s);
    // The highest promotion running (9,50, from tomorrow) is offered below
    // the list price.
    EXPECT_EQ(t.DBEdit191->text(), u"9,50"_s);
    digitar(u"9,8"_s);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.dbgven->model()->rowCount(), 1);
    EXPECT_EQ(t.dbedit183->text(), u"29,40"_s);

    // The next row by barcode; a price typed below the minimum goes up to it.
    digitar(u"7891000000014"_s);
    EXPECT_EQ(t.DBEdit1->text(), u"14"_s);
    digitar(u"2"_s);
    digitar(u"1"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    EXPECT_EQ(t.Pedido().item(1).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"6"_s));
    EXPECT_EQ(t.dbedit183->text(), u"41,40"_s);
    EXPECT_EQ(t.DBText2->text(), u"41,40"_s);
    EXPECT_EQ(t.qtditem->text(), u"02"_s);

    // The same product again.
    digitar(u"12"_s);
    EXPECT_EQ(caixas.texts().value(0), u"Este item ja encontra-se na lista."_s);
    caixas.clear();

    // A discount of 10 % by the keyboard: F4 to the value, then the percentage.
    QTest::keyClick(t.DBEdit1, Qt::Key_F4);
    EXPECT_EQ(focado(), u"DBEdit185"_s);
    QTest::keyClick(t.DBEdit185, Qt::Key_Return);
    EXPECT_EQ(focado(), u"DBEdit5"_s);
    digitar(u"10"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"4,14"_s);
    EXPECT_EQ(t.DBText2->text(), u"37,26"_s);
    EXPECT_EQ(focado(), u"bt_Concluir"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(OrderScreenTest, ProdutoNaoEncontradoESemSaldo)
{
    sales::TForm_Vendas &t = abrir();
    digitar(u"999"_s);
    EXPECT_EQ(caixas.texts().value(0),
              u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_TRUE(t.DBEdit1->text().isEmpty());
    caixas.clear();
    digitar(u"22"_s);
    EXPECT_EQ(caixas.texts().value(0), u"Não existe saldo em estoque!"_s);
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    // A letter typed in the code field is refused on the spot.
    caixas.clear();
    QTest::keyClicks(t.DBEdit1, u"A"_s);
    EXPECT_EQ(caixas.texts().value(0), u"\rInforme somente números!"_s);
    EXPECT_TRUE(t.DBEdit1->text().isEmpty());
}

TEST_P(OrderScreenTest, AtalhosF2F10F11)
{
    sales::TForm_Vendas &t = abrir();
    dialogos.resposta = u"50"_s;
    QTest::keyClick(t.DBEdit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
    EXPECT_EQ(t.DBEdit180->text(), u"50"_s);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    QTest::keyClick(t.DBEdit180, Qt::Key_Return);
    EXPECT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 50);
    EXPECT_EQ(t.limite->text(), u"1.000,00"_s);

    QTest::keyClick(t.DBEdit1, Qt::Key_F10);
    // Its list dropped down; closed, the focus is on the box itself.
    t.cbfpg->hidePopup();
    EXPECT_EQ(focado(), u"cbfpg"_s);
    EXPECT_EQ(t.cbfpg->currentIndex(), 0);
    QTest::keyClick(t.cbfpg, Qt::Key_F11);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
}

TEST_P(OrderScreenTest, DoisClientesDoMesmoFoneAbremAEscolha)
{
    sales::TForm_Vendas &t = abrir();
    t.ConsPeloFone = true;
    dialogos.resposta = u"51"_s;
    t.DBEdit180->setFocus();
    digitar(u"33334444"_s);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
    ASSERT_EQ(p.filtros.size(), 1);
    EXPECT_EQ(p.filtros.first().coluna, u"fonecli"_s);
    EXPECT_EQ(p.filtros.first().valor.toString(), u"33334444"_s);
    EXPECT_EQ(t.DBEdit180->text(), u"51"_s);
    // Leaving the field again loads the customer chosen.
    QTest::keyClick(t.DBEdit180, Qt::Key_Return);
    EXPECT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
}

// The two customer lookups show their columns under their own titles and
// return the code: F2 over every customer, the phone's over those of the
// phone typed. The phone's cancelled goes on with what was typed as a code.
TEST_P(OrderScreenTest, ColunasDasConsultasDeClienteECancelarPeloFone)
{
    sales::TForm_Vendas &t = abrir();
    dialogos.resposta = u"50"_s;
    QTest::mouseClick(t.BitBtn6, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta f2 = dialogos.pedidos.first();
    EXPECT_EQ(f2.campos, (QStringList{u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fantcli"_s, u"endcli"_s,
                                      u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"fonecli"_s, u"faxcli"_s, u"cdcli"_s,
                                      u"cdemp"_s}));
    EXPECT_EQ(f2.titulos, (QStringList{u"Nome"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fantasia"_s, u"Endereço"_s,
                                       u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Fone"_s, u"Fax"_s, u"Código"_s,
                                       u"Empresa"_s}));
    EXPECT_EQ(f2.campoRetorno, u"cdcli"_s);
    EXPECT_TRUE(f2.filtros.isEmpty());
    EXPECT_EQ(t.DBEdit180->text(), u"50"_s);
    EXPECT_EQ(focado(), u"DBEdit180"_s);

    // Seven characters look the phone up; the eight of an earlier order's
    // import are not reached.
    db().command(u"UPDATE T_CLI SET FONECLI = '3334444' WHERE CDCLI IN (50, 51)"_s);
    t.ConsPeloFone = true;
    dialogos.pedidos.clear();
    dialogos.resposta.clear();
    caixas.clear();
    t.DBEdit180->setFocus();
    digitar(u"3334444"_s);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    const shell::PedidoDeConsulta fone = dialogos.pedidos.first();
    EXPECT_EQ(fone.campos, (QStringList{u"fonecli"_s, u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"fantcli"_s,
                                        u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"faxcli"_s, u"cdcli"_s,
                                        u"cdemp"_s}));
    EXPECT_EQ(fone.titulos, (QStringList{u"Fone"_s, u"Nome"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Sobrenome/Fantasia"_s,
                                         u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Fax"_s, u"Código"_s,
                                         u"Empresa"_s}));
    EXPECT_EQ(fone.campoRetorno, u"cdcli"_s);
    // Cancelled: the phone is looked up as a code, which no customer has.
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!!!"_s});
    EXPECT_EQ(t.DBEdit180->text().toInt(), 1);
}

// "+ Clientes" registers a customer only for who may: without the right
// nothing opens; with it the registration opens on a new customer (and
// given up, the order keeps its customer), or the customer list where the
// company works with representatives.
TEST_P(OrderScreenTest, MaisClientesSoComODireitoDeCadastrar)
{
    // The registration screen may be opened; the button of the main form
    // that registers customers is what is withheld first.
    contexto.direitos =
        shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Clientes1"_s});
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    auto *mais = t.findChild<QPushButton *>(u"StaticText6"_s);
    ASSERT_NE(mais, nullptr);
    EXPECT_EQ(mais->text(), u"+ Clientes"_s);
    caixas.clear();
    QTest::mouseClick(mais, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0) << "nothing opens without the right";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();

    contexto.habilitados << u"Clientes1"_s;
    QString aberta;
    modais.expect([&](QWidget *w) {
        aberta = QString::fromLatin1(w->metaObject()->className());
        auto *d = qobject_cast<QDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->reject();
    });
    QTest::mouseClick(mais, Qt::LeftButton);
    EXPECT_EQ(aberta, u"vx::registers::Tf_cadcli"_s);
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 50);
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit180"_s);

    contexto.sessao.RepreSN = true;
    QPointer<QWidget> lista;
    contexto.telas.registrar(u"Tf_CadcliNv"_s, [&](shell::IContextoDoMenu &, QWidget *) -> QWidget * {
        lista = new QWidget;
        return lista.data();
    });
    QTest::mouseClick(mais, Qt::LeftButton);
    ASSERT_FALSE(lista.isNull());
    EXPECT_TRUE(lista->isVisible()) << "shown without waiting";
    EXPECT_EQ(modais.unexpectedCount(), 0);
    delete lista.data();
}

// A phone no customer has: the phone book is offered; declined or looked
// into, the order goes on with the consumer.
TEST_P(OrderScreenTest, FoneSemClienteOfereceAAgendaEFicaComOConsumidor)
{
    const QString pergunta = u"Não encontrei um cliente com este número. Você deseja tentar localizar na Agenda?"_s;
    sales::TForm_Vendas &t = abrir();
    t.ConsPeloFone = true;
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    caixas.clear();
    caixas.answer(u"Não"_s);
    t.DBEdit180->setFocus();
    digitar(u"9999888"_s);
    EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 1);
    EXPECT_EQ(t.DBEdit180->text(), u"00001"_s);
    EXPECT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);

    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QString agenda;
    modais.expect([&](QWidget *w) {
        agenda = QString::fromLatin1(w->metaObject()->className());
        auto *d = qobject_cast<QDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->reject();
    });
    t.DBEdit180->setFocus();
    digitar(u"9999888"_s);
    EXPECT_EQ(caixas.texts().value(0), pergunta);
    EXPECT_EQ(agenda, u"vx::registers::Tf_agenda"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 1);
    EXPECT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);
}

TEST_P(OrderScreenTest, TabelaDoClienteReprecaOsItensSemRefazerOsTotais)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (2, 'MAIS DEZ', 10, 'A')"_s);
    db().command(u"UPDATE T_CLI SET PRECPRA = 2 WHERE CDCLI = 50"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    EXPECT_EQ(t.dbedit183->text(), u"14,00"_s);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7,7"_s));
    EXPECT_EQ(t.dbedit183->text(), u"14,00"_s);
    EXPECT_TRUE(t.NomeTab->currentText().startsWith(u"002-"_s)) << t.NomeTab->currentText().toStdString();
}

// A customer with a table of its own buys on that table alone while the
// order's payment form is one the customer may use. A credit limit used up
// blocks the customer but closes no form to it; overdue titles do, and on a
// form not usable when blocked the customer is offered every table, its own
// first.
TEST_P(OrderScreenTest, TabelaDoClienteSozinhaNaFormaQueElePodeUsar)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(2, 'MAIS DEZ', 10, 'A'), (3, 'OUTRA', 5, 'D')"_s);
    db().command(u"UPDATE T_CLI SET PRECPRA = 2 WHERE CDCLI IN (50, 51)"_s);
    // 51 has no credit left, and the cash form is not for blocked customers.
    db().command(u"UPDATE T_CLI SET LMTCREDCLI = 0 WHERE CDCLI = 51"_s);
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Vendercomoutratabeladepreo1"_s});
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.NomeTab->count(), 1);
    EXPECT_EQ(t.NomeTab->itemText(0), u"002-MAIS DEZ"_s);
    // Entering the list offers every table to who may sell on another one,
    // the table shown first.
    t.NomeTab->setFocus();
    ASSERT_EQ(t.NomeTab->count(), 3);
    EXPECT_EQ(t.NomeTab->itemText(0), u"002-MAIS DEZ"_s);
    EXPECT_EQ(t.NomeTab->itemText(1), u"001-VAREJO"_s);
    EXPECT_EQ(t.NomeTab->currentIndex(), 0);

    db().command(u"UPDATE T_FPGTO SET DISP_BLOQ = 'N' WHERE CDFPG = 1"_s);
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    ASSERT_EQ(t.cdfpg, 1);
    EXPECT_TRUE(t.bloqueado);
    ASSERT_EQ(t.NomeTab->count(), 1);
    EXPECT_EQ(t.NomeTab->itemText(0), u"002-MAIS DEZ"_s);

    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                 "VALUES (1, 1, 51, 1, 80, 0, ?, 'A', ?, 0)"_s,
                 {quando(agora().addDays(-10)), quando(agora().addDays(-40))});
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    ASSERT_EQ(t.cdfpg, 1);
    ASSERT_EQ(t.NomeTab->count(), 3);
    EXPECT_EQ(t.NomeTab->itemText(0), u"002-MAIS DEZ"_s);
}

// On a quote the customer's credit is not judged, but a block code that does
// not release operations still blocks the customer: on a form not usable
// when blocked it is offered every table, its own first.
TEST_P(OrderScreenTest, CodigoDeBloqueioBloqueiaOClienteNoOrcamento)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(2, 'MAIS DEZ', 10, 'A')"_s);
    db().command(u"INSERT INTO T_BLOQ (CDBLOQ, LIB_OPR) VALUES (7, 'N')"_s);
    db().command(u"UPDATE T_CLI SET PRECPRA = 2 WHERE CDCLI IN (50, 51)"_s);
    db().command(u"UPDATE T_CLI SET CODBLOQ = 7 WHERE CDCLI = 51"_s);
    db().command(u"UPDATE T_FPGTO SET DISP_BLOQ = 'N' WHERE CDFPG = 1"_s);
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Vendercomoutratabeladepreo1"_s});
    sales::TForm_Vendas &t = abrir();
    t.cborcamento->setChecked(true);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_FALSE(t.bloqueado);
    EXPECT_EQ(t.NomeTab->count(), 1);
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    EXPECT_TRUE(t.bloqueado);
    ASSERT_EQ(t.NomeTab->count(), 2);
    EXPECT_EQ(t.NomeTab->itemText(0), u"002-MAIS DEZ"_s);
}

// A customer without a table of its own is offered the consumer's table
// first, and buys at its rate; one with its own, at that one's.
TEST_P(OrderScreenTest, ClienteSemTabelaComecaPelaDoConsumidor)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(2, 'MAIS DEZ', 10, 'A'), (3, 'MENOS CINCO', 5, 'D')"_s);
    db().command(u"UPDATE T_CLI SET PRECPRA = 3 WHERE CDCLI = 1"_s);
    db().command(u"UPDATE T_CLI SET PRECPRA = 2 WHERE CDCLI = 51"_s);
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Vendercomoutratabeladepreo1"_s});
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    EXPECT_EQ(t.NomeTab->itemText(0), u"002-MAIS DEZ"_s);
    EXPECT_EQ(t.Tabpreco, *sales::pedidos::LerNumeroDigitado(u"10"_s));
    EXPECT_EQ(t.Tipotabpreco, u"A"_s);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    ASSERT_EQ(t.NomeTab->count(), 3);
    EXPECT_EQ(t.NomeTab->itemText(0), u"003-MENOS CINCO"_s);
    EXPECT_EQ(t.NomeTab->currentIndex(), 0);
    EXPECT_EQ(t.Tabpreco, *sales::pedidos::LerNumeroDigitado(u"5"_s));
    EXPECT_EQ(t.Tipotabpreco, u"D"_s);
}

// An earlier order's items take the place of the rows typed, each from
// the store the earlier row left from where the stores serve each other's
// orders, and the discount percentage typed applies to them.
TEST_P(OrderScreenTest, ItensDeUmPedidoAnteriorSubstituemAsLinhas)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, TOTVEN_V) "
                 "VALUES (100, 1, 50, 1, 'E', 30)"_s);
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
                 "PRECVEN_IV, REGISTRO, ST) VALUES (100, 1, 2, 12, 1, 3, 10, 10, 1, 'S')"_s);
    db().command(u"UPDATE T_ITENS SET PESOBR = 0.125 WHERE CDITEM = 12"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    t.DBEdit5->setFocus();
    digitar(u"10"_s);
    // The stores serve each other's orders from here on.
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    t.ImportarItensDoPedido(100, 1);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    const sales::pedidos::ItemDoPedido &i = t.Pedido().item(0);
    EXPECT_EQ(i.cditem_iv, 12);
    EXPECT_EQ(i.registro, 1);
    EXPECT_EQ(i.cdemp_iv, 2);
    EXPECT_EQ(t.dbedit183->text(), u"30,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"27,00"_s);
    // The total weight with up to four decimals.
    auto *peso = t.findChild<QLabel *>(u"PesoTotal"_s);
    ASSERT_NE(peso, nullptr);
    EXPECT_EQ(peso->text(), u"0,375"_s);
}

// An earlier order's row sold at 8,00 where today's minimum is 10,00: the
// user's rights, the company's options and the customer decide its price
// as the screen holds them; the company's below-package option goes with
// every copied row, and the "Orçamento" box copies a row without stock.
TEST_P(OrderScreenTest, ACopiedRowFollowsTheUsersRightsAndTheCompanysOptions)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, TOTVEN_V) "
                 "VALUES (100, 1, 50, 1, 'E', 24)"_s);
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                 "PRECPRA_IV, PRECVEN_IV, REGISTRO, ST) VALUES (100, 1, 1, 12, 1, 'ARROZ TIPO 1', 3, 8, 10, 1, 'S')"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = 12, PRECOMIN = 10, PRECOATAC = 9, QTEMBITEM = 2 WHERE CDITEM = 12"_s);
    db().command(u"DELETE FROM T_ITPROMO"_s);
    const struct
    {
        const char *nome;
        bool administrador;
        QStringList direitos;
        const char *atacadista, *abaixoDaEmbalagem;
        bool cliente;
        QString preco, embalagem;
    } casos[] = {
        {"a seller without the below-minimum right", false, {}, "N", "S", false, u"10,00"_s, u"S"_s},
        {"a seller with the below-minimum right", false, {QString::fromLatin1(sales::DireitosDoPedido::AbaixoDoMinimo)},
         "N", "N", false, u"8,00"_s, u"N"_s},
        {"an administrator", true, {}, "N", "S", false, u"8,00"_s, u"S"_s},
        {"a wholesale customer of a wholesale company, the wholesale right granted", false,
         {QString::fromLatin1(sales::DireitosDoPedido::VenderAtacado)}, "S", "N", true, u"9,00"_s, u"N"_s},
        {"a wholesale customer of a wholesale company, the wholesale right withheld", false, {}, "S", "N", true,
         u"8,00"_s, u"N"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, c.administrador, c.direitos);
        contexto.empresa.SetATACADISTA(QString::fromLatin1(c.atacadista));
        contexto.empresa.SetAUTVENDABXQTEEMB(QString::fromLatin1(c.abaixoDaEmbalagem));
        sales::pedidos::ArquivosDoPedido(1).ApagarAposGravar();
        sales::TForm_Vendas &t = abrir();
        t.cliatac = c.cliente;
        caixas.clear();
        t.ImportarItensDoPedido(100, 1);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        const sales::pedidos::ItemDoPedido &i = t.Pedido().item(0);
        EXPECT_EQ(sales::pedidos::ParaMoeda(i.precpra_iv).toString(2), c.preco);
        EXPECT_EQ(i.AutVendAbxQteEmb, c.embalagem);
        EXPECT_EQ(sales::pedidos::ParaMoeda(i.qtdeSol_iv).toString(2), u"3,00"_s);
    }

    // Without stock: left out with its message, or copied whole in a quote.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 12"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {});
    for (const bool orcamento : {false, true}) {
        SCOPED_TRACE(orcamento ? "a quote" : "an order");
        sales::pedidos::ArquivosDoPedido(1).ApagarAposGravar();
        sales::TForm_Vendas &t = abrir();
        t.cborcamento->setChecked(orcamento);
        caixas.clear();
        t.ImportarItensDoPedido(100, 1);
        EXPECT_EQ(t.Pedido().quantidade(), orcamento ? 1 : 0);
        const QString aviso = u"2-Não Existe Saldo Disponível Para Este Item!\rCod.: 12 Desc.: ARROZ TIPO 1\r\r"
                              "Qtde Solicitada: 3\r\rQtde Disponível: -2"_s;
        EXPECT_EQ(caixas.texts().join(u'|').toStdString(), orcamento ? std::string() : aviso.toStdString());
    }
}

// The search-order options, taken by a click, answer the screen's keys:
// Enter goes on to the item code, F11 to the customer, F10 to the forms;
// leaving them otherwise goes on to the item code as well.
TEST_P(OrderScreenTest, AsOpcoesDaOrdemPorSaldoRespondemAsTeclas)
{
    sales::TForm_Vendas &t = abrir();
    QTest::mouseClick(t.RadioButton1, Qt::LeftButton);
    ASSERT_EQ(focado(), u"RadioButton1"_s);
    QTest::keyClick(t.RadioButton1, Qt::Key_Return);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    QTest::mouseClick(t.RadioButton2, Qt::LeftButton);
    ASSERT_EQ(focado(), u"RadioButton2"_s);
    QTest::keyClick(t.RadioButton2, Qt::Key_F11);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    QTest::mouseClick(t.RadioButton2, Qt::LeftButton);
    QTest::keyClick(t.RadioButton2, Qt::Key_F10);
    t.cbfpg->hidePopup();
    EXPECT_EQ(focado(), u"cbfpg"_s);
    // Left by Tab, Shift+Tab or a click elsewhere: the item code; from one
    // option to the other they are still the options.
    QApplication::setActiveWindow(&t);
    t.DBEdit187->setFocus();
    for (const int tecla : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        QTest::mouseClick(t.RadioButton1, Qt::LeftButton);
        ASSERT_EQ(focado(), u"RadioButton1"_s);
        QTest::keyClick(t.RadioButton1, Qt::Key(tecla));
        EXPECT_EQ(focado(), u"DBEdit1"_s) << tecla;
    }
    QTest::mouseClick(t.RadioButton1, Qt::LeftButton);
    QTest::mouseClick(t.RadioButton2, Qt::LeftButton);
    EXPECT_EQ(focado(), u"RadioButton2"_s);
    EXPECT_TRUE(t.RadioButton2->isChecked());
    QTest::mouseClick(t.DBEdit3, Qt::LeftButton);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

// Enter, or any character, on "Finalizar" concludes the order, as the
// discount percentage's Enter leads there; the function keys keep theirs.
TEST_P(OrderScreenTest, QualquerTeclaEmFinalizarConcluiOPedido)
{
    struct Contador final : sales::pedidos::IFinalizacaoDoPedido
    {
        int vezes = 0;
        bool Finalizar(sales::pedidos::PedidoEmDigitacao &, shell::IContextoDoMenu &, QWidget *) override
        {
            ++vezes;
            return false;
        }
    };
    const auto contador = std::make_shared<Contador>();
    sales::TForm_Vendas &t = abrir([&](sales::TForm_Vendas &v) { v.DefinirFinalizacao(contador); });
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    t.DBEdit5->setFocus();
    digitar(u"0"_s);
    ASSERT_EQ(focado(), u"bt_Concluir"_s);
    QTest::keyClick(t.bt_Concluir, Qt::Key_Return);
    EXPECT_EQ(contador->vezes, 1);
    QTest::keyClick(t.bt_Concluir, Qt::Key_F);
    EXPECT_EQ(contador->vezes, 2);
    t.bt_Concluir->setFocus();
    QTest::keyClick(t.bt_Concluir, Qt::Key_F11);
    EXPECT_EQ(contador->vezes, 2);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
}

TEST_P(OrderScreenTest, LinhaAbaixoDoMinimoEmVermelhoEExclusaoPelaGrade)
{
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Venderabaixodopreomnimo1"_s});
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"12"_s);
    digitar(u"1"_s);
    digitar(u"5"_s);
    digitar(u"14"_s);
    digitar(u"1"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    const QAbstractItemModel &m = *t.dbgven->model();
    EXPECT_EQ(m.data(m.index(0, 6), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m.data(m.index(1, 6), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    t.DBEdit5->setFocus();
    digitar(u"10"_s);
    EXPECT_EQ(t.DBText2->text(), u"10,80"_s);

    t.DBEdit1->setFocus();
    QTest::keyClick(t.DBEdit1, Qt::Key_Down);
    EXPECT_EQ(focado(), u"dbgven"_s);
    QTest::keyClick(t.dbgven, Qt::Key_Delete);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 14);
    EXPECT_EQ(t.DBText2->text(), u"6,30"_s);
    QTest::keyClick(t.dbgven, Qt::Key_Delete);
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    EXPECT_EQ(t.DBEdit5->text(), u"0,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"0,00"_s);
    EXPECT_EQ(t.qtditem->text(), u"00"_s);
}

TEST_P(OrderScreenTest, ReciboDaVendaComONumeroDoBancoEDataDoSistema)
{
    sales::TForm_Vendas &t = abrir();
    db().command(u"INSERT INTO T_RECIBO (RECNO, CDEMP, VALOR) VALUES (40, 1, 1)"_s);
    AlinharIdentidade(db(), u"T_RECIBO"_s, u"RECNO"_s);
    const int a = t.GerarReciboDaVenda(u"50"_s, u"MERCADO BOM"_s, agora(), u""_s,
                                       u"PAGAMENTO DA ORDEM DE SERVIÇO DE N.: 7"_s, {}, {}, u"1"_s, u"1"_s,
                                       u"VENDEDOR"_s, *Currency::parse(u"12,34"_s));
    EXPECT_EQ(a, 41);
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_RECIBO WHERE RECNO = ?"_s, {a}).toString(), u"MERCADO BOM"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VALOR FROM T_RECIBO WHERE RECNO = ?"_s, {a})),
              *Currency::parse(u"12,34"_s));
    EXPECT_EQ(sales::TForm_Vendas::fullFil(u" ab "_s, u"."_s, 5), u"ab..."_s);
    EXPECT_EQ(sales::TForm_Vendas::fullFil(u"abcdefg"_s, u"."_s, 5), u"abcde"_s);
    // The test context's panel 3 is empty: no date.
    EXPECT_FALSE(t.ChecaValidadeDaData());
    EXPECT_EQ(caixas.texts().value(0), u"A data do seu sistema é inválida!"_s);
}

TEST_P(OrderScreenTest, EmailDaNotaPerguntadoECancelarNaoPulaATabela)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (2, 'MAIS DEZ', 10, 'A')"_s);
    db().command(u"UPDATE T_CLI SET PRECPRA = 2, CONFMAIL = NULL, EMAILCLI = 'velho@mercado.com.br' WHERE CDCLI = 50"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    QString sugerido;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Email Para o Envio da NF-e"_s);
        sugerido = d->textValue();
        d->reject();
    });
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    EXPECT_EQ(sugerido, u"velho@mercado.com.br"_s);
    // Cancelled: nothing stored, yet the customer's table re-priced the row.
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(CONFMAIL, 0) FROM T_CLI WHERE CDCLI = 50"_s).toInt(), 0);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7,7"_s));
    EXPECT_EQ(t.dbedit183->text(), u"14,00"_s) << "the totals wait for the next change";

    // Confirmed with an address: stored and counted.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->setTextValue(u"compras@mercado.com.br"_s);
        d->accept();
    });
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    EXPECT_EQ(db().scalar(u"SELECT EMAILCLI FROM T_CLI WHERE CDCLI = 50"_s).toString(), u"compras@mercado.com.br"_s);
    EXPECT_EQ(db().scalar(u"SELECT CONFMAIL FROM T_CLI WHERE CDCLI = 50"_s).toInt(), 1);
    // The change is dated by the screen's clock (the row's update moment is
    // the database's own).
    const QVariant alterado = db().scalar(u"SELECT DATAULTALT FROM T_CLI WHERE CDCLI = 50"_s);
    EXPECT_EQ(alterado.typeId() == QMetaType::QDateTime ? alterado.toDateTime().toString(u"yyyy-MM-dd HH:mm"_s)
                                                        : alterado.toString().left(16).replace(u'T', u' '),
              u"2024-03-25 10:00"_s);

    // An answer without "@" is not stored.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->setTextValue(u"Impressora padrão"_s);
        d->accept();
    });
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    EXPECT_EQ(db().scalar(u"SELECT CONFMAIL FROM T_CLI WHERE CDCLI = 50"_s).toInt(), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A customer whose stored record the registration rules refuse is opened in
// its registration to be corrected, and the order keeps its code.
TEST_P(OrderScreenTest, DocumentoInvalidoParaACarga)
{
    db().command(u"UPDATE T_CONFIG SET VALCADCLI = 'S'"_s);
    db().command(u"UPDATE T_CLI SET TIPOCLI = 'F', CNPJ_CPFCLI = '111.111.111-12' WHERE CDCLI = 50"_s);
    contexto.config.SetVALCADCLI(u"S"_s);
    contexto.direitos =
        shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Clientes1"_s});
    sales::TForm_Vendas &t = abrir();
    QString cadastro;
    QStringList antesDoCadastro;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QDialog *>(w);
        ASSERT_NE(d, nullptr);
        cadastro = QString::fromLatin1(w->metaObject()->className());
        antesDoCadastro = caixas.texts();
        d->reject();
    });
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    // The customer model refuses what the registration rules reject.
    ASSERT_FALSE(antesDoCadastro.isEmpty());
    EXPECT_TRUE(antesDoCadastro.last().startsWith(u"Corrija o cadastrado do cliente: "_s))
        << antesDoCadastro.join(u" | "_s).toStdString();
    EXPECT_EQ(cadastro, u"vx::registers::Tf_cadcli"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_NE(t.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 50);
    EXPECT_EQ(t.DBEdit180->text().toInt(), 50);
    // The closed dialog took the activation along; the screen's focus is
    // back on the code field.
    EXPECT_EQ(t.focusWidget(), t.DBEdit180);
}

// Enter in the customer's name: paying in cash the order goes on at the
// item's description; on another form the form is chosen, its list down.
TEST_P(OrderScreenTest, NomeDoClienteLevaADescricaoOuAForma)
{
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    ASSERT_EQ(focado(), u"nomecli"_s);
    QTest::keyClick(t.nomecli, Qt::Key_Return);
    EXPECT_EQ(focado(), u"DBEdit187"_s);

    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002 - BOLETO 30"_s));
    t.escolherFormaDePagamento();
    ASSERT_EQ(t.cdfpg, 2);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(focado(), u"nomecli"_s);
    QTest::keyClick(t.nomecli, Qt::Key_Return);
    EXPECT_TRUE(t.cbfpg->view()->isVisible());
    t.cbfpg->hidePopup();
    EXPECT_EQ(focado(), u"cbfpg"_s);
}

// The customer load's own messages and where each leaves the order: an
// unknown code falls back to the consumer, a deactivated customer stops the
// load, one left unregistered too long is loaded blocked unless its credit
// was evaluated, and a note for the salesperson is shown.
TEST_P(OrderScreenTest, MensagensDaCargaDoCliente)
{
    const QString inativo =
        u"Cliente bloqueado por inatividade, consulte o setor responsável pelo cadastro de clientes!"_s;
    const QString desativado = u"Cliente desativado, consulte o setor responsável pelo cadastro de clientes!"_s;
    const QString naoEncontrado = u"Cliente não encontrado!!!"_s;
    const QString aviso = u"\rAVISO AO VENDEDOR\r\rSó entrega à tarde"_s;
    struct Caso
    {
        const char *nome;
        QString ajuste; // on customer 51, before it is typed
        QString digitado;
        QStringList mensagens;
        QString nomeMostrado;
        bool bloqueado;
    };
    // The inactivity is judged before the deactivation stops the load.
    const Caso casos[] = {
        {"código inexistente", {}, u"777"_s, {naoEncontrado}, u"MERCADO BOM"_s, false},
        {"desativado", u"ATIVOCLI = 'N'"_s, u"51"_s, {inativo, desativado}, u"MERCADO DOIS"_s, true},
        {"inativo", u"ATIVOCLI = 'S'"_s, u"51"_s, {inativo}, u"MERCADO DOIS"_s, true},
        {"inativo avaliado", u"AVAL_CLI = 'S'"_s, u"51"_s, {}, u"MERCADO DOIS"_s, false},
        {"aviso ao vendedor", u"AVAL_CLI = 'N', MSNVEND = 'Só entrega à tarde'"_s, u"51"_s, {inativo, aviso},
         u"MERCADO DOIS"_s, true},
    };
    // A title of 51 registered 40 days ago, paid: only its age counts.
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                 "VALUES (1, 1, 51, 1, 80, 0, ?, 'P', ?, 0)"_s,
                 {quando(agora().addDays(20)), quando(agora().addDays(-40))});
    contexto.config.SetRECADASTROEM(30);
    sales::TForm_Vendas &t = abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        t.DBEdit180->setFocus();
        digitar(u"50"_s);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
        if (!c.ajuste.isEmpty())
            db().command(u"UPDATE T_CLI SET "_s + c.ajuste + u" WHERE CDCLI = 51"_s);
        caixas.clear();
        t.DBEdit180->setFocus();
        digitar(c.digitado);
        const QStringList textos = caixas.texts();
        for (const QString &m : {inativo, desativado, naoEncontrado, aviso})
            EXPECT_EQ(textos.count(m), c.mensagens.count(m)) << m.toStdString() << " in "
                                                             << textos.join(u" | "_s).toStdString();
        EXPECT_EQ(t.nomecli->text(), c.nomeMostrado);
        EXPECT_EQ(t.bloqueado, c.bloqueado);
    }
    // The unknown code gave the field back to the consumer; a deactivated
    // customer leaves the focus on the code, and none of the credit the
    // customer before it had free.
    db().command(u"UPDATE T_CLI SET ATIVOCLI = 'N' WHERE CDCLI = 51"_s);
    t.DBEdit180->setFocus();
    digitar(u"777"_s);
    EXPECT_EQ(t.DBEdit180->text().toInt(), 1);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.disponivel->text(), u"1.000,00"_s);
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.focusWidget(), t.DBEdit180);
    EXPECT_EQ(t.usado->text(), u"0,00"_s);
    EXPECT_EQ(t.disponivel->text(), u"0,00"_s);
    // A customer loaded without a name sends the focus back to the code;
    // with one, the name is next.
    db().command(u"UPDATE T_CLI SET ATIVOCLI = 'S', DECLI = '' WHERE CDCLI = 51"_s);
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.focusWidget(), t.DBEdit180);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.focusWidget(), t.nomecli);
}

// A code refused by the load gives the order back to the consumer, not
// only its field: an unknown code, and one whose record is not of any
// company that could be loaded. The order is not left with the customer
// before it while the field shows the consumer.
TEST_P(OrderScreenTest, CodigoRecusadoDevolveOPedidoAoConsumidor)
{
    // Customer 51's record without a company: found by its code, not loaded.
    db().command(u"UPDATE T_CLI SET CDEMP = 0 WHERE CDCLI = 51"_s);
    const struct
    {
        const char *nome;
        QString digitado, mensagem;
    } casos[] = {
        {"unknown code", u"777"_s, u"Cliente não encontrado!!!"_s},
        {"no record to load", u"51"_s, u"Cliente não encontrado ou não cadastrado!"_s},
    };
    sales::TForm_Vendas &t = abrir();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        t.DBEdit180->setFocus();
        digitar(u"50"_s);
        ASSERT_EQ(t.Pedido().cabecalho().cdcli_v, 50);
        caixas.clear();
        t.DBEdit180->setFocus();
        digitar(c.digitado);
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_EQ(t.DBEdit180->text(), u"00001"_s);
        EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 1);
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), u"DBEdit180"_s);
    }
}

// A customer code typed and left by a click elsewhere is loaded as by
// Enter: the order does not keep the customer before it under the code
// shown. Left unchanged by a click, the customer is not loaded again.
TEST_P(OrderScreenTest, CodigoDeixadoPeloMouseCarregaOCliente)
{
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.Pedido().cabecalho().cdcli_v, 50);
    digitarESairPeloClique(t.DBEdit180, u"51"_s, t.DBEdit1);
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 51);
    EXPECT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    EXPECT_EQ(t.DBEdit180->text(), u"00051"_s);
    // The same code left again by a click: nothing is asked or shown.
    cliqueNaoRecarregaO51(t);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A customer the load refused and stopped at, its code still in the field,
// is not let through by a click elsewhere: leaving the field again runs the
// load again, as Enter does, its message shown and the focus given back.
// Once the record is put right, the click loads it.
TEST_P(OrderScreenTest, ClienteRecusadoNaoPassaPeloClique)
{
    const QString desativado = u"Cliente desativado, consulte o setor responsável pelo cadastro de clientes!"_s;
    db().command(u"UPDATE T_CLI SET ATIVOCLI = 'N' WHERE CDCLI = 51"_s);
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    caixas.clear();
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(caixas.texts().count(desativado), 1) << caixas.texts().join(u'|').toStdString();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(focado(), u"DBEdit180"_s);
    caixas.clear();
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().count(desativado), 1) << caixas.texts().join(u'|').toStdString();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit180"_s);

    db().command(u"UPDATE T_CLI SET ATIVOCLI = 'S' WHERE CDCLI = 51"_s);
    caixas.clear();
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().count(desativado), 0) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 51);
    EXPECT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    // Loaded whole, the same code left by a click is not loaded again.
    cliqueNaoRecarregaO51(t);
}

// The consumer buys in cash: its load puts the cash form and type back,
// whatever the customer before it was paying with.
TEST_P(OrderScreenTest, ConsumidorVoltaAoPagamentoAVista)
{
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, CODIMPFISCAL, DUP_POR_PARCCND, QUITPG) "
                 "VALUES (2, 'BOLETO', 'S', 'BOLETO', 'N', 'N')"_s);
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002 - BOLETO 30"_s));
    t.escolherFormaDePagamento();
    t.cbtipo->setCurrentIndex(t.cbtipo->findText(u"002-BOLETO"_s));
    t.escolherTipoDePagamento();
    ASSERT_EQ(t.cdfpg, 2);
    ASSERT_EQ(t.cdtpg, 2);

    t.DBEdit180->setFocus();
    digitar(u"1"_s);
    ASSERT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);
    EXPECT_EQ(t.cbfpg->currentText(), u"001 - A VISTA"_s);
    EXPECT_EQ(t.cdfpg, 1);
    EXPECT_EQ(t.Pedido().cabecalho().cdfpg_v, 1);
    EXPECT_EQ(t.cbtipo->currentText(), u"001-DINHEIRO"_s);
    EXPECT_EQ(t.cdtpg, 1);
}

TEST_P(OrderScreenTest, ComplementoDoItemNaDescricao)
{
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    auto complemento = [&](const QString &texto) {
        modais.expect([texto](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), u"Complemento do Item FEIJAO"_s);
            EXPECT_EQ(d->labelText(), u"Máximo 53 letras"_s);
            d->setTextValue(texto);
            d->accept();
        });
    };
    complemento(u"carioca"_s);
    digitar(u"14"_s);
    digitar(u"1"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).deitem_iv, u"FEIJAO CARIOCA"_s);
    // Another complement is another row; the same one is refused.
    complemento(u"preto"_s);
    digitar(u"14"_s);
    digitar(u"1"_s);
    digitar(u"7"_s);
    EXPECT_EQ(t.Pedido().quantidade(), 2);
    complemento(u"Carioca"_s);
    digitar(u"14"_s);
    EXPECT_EQ(caixas.texts().value(0), u"Este item ja encontra-se na lista."_s);
    EXPECT_EQ(t.Pedido().quantidade(), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(OrderScreenTest, FormaDeCartaoNumeradaOfereceSoTiposDeCartao)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (3, '3X CARTAO', 'S', 'N'), "
                 "(4, 'CARTAO X', 'S', 'N')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, DUP_POR_PARCCND, QUITPG, CODIMPFISCAL) VALUES "
                 "(7, 'VISA', 'S', 'C', 'S', 'CARTAO')"_s);
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    auto escolher = [&](const QString &inicio) {
        for (int i = 0; i < t.cbfpg->count(); ++i)
            if (t.cbfpg->itemText(i).startsWith(inicio))
                t.cbfpg->setCurrentIndex(i);
        t.cbfpg->setFocus();
        QTest::keyClick(t.cbfpg, Qt::Key_Return);
    };
    escolher(u"003"_s);
    EXPECT_TRUE(t.eCartao);
    ASSERT_EQ(t.cbtipo->count(), 1);
    EXPECT_EQ(t.cbtipo->itemText(0), u"007-VISA"_s);
    // Left by Enter, the form drops the types' list down; closed, the focus
    // is on the type.
    EXPECT_TRUE(t.cbtipo->view()->isVisible());
    t.cbtipo->hidePopup();
    EXPECT_EQ(focado(), u"cbtipo"_s);
    // Entering the form again: no card until a form is chosen.
    t.cbfpg->setFocus();
    EXPECT_FALSE(t.eCartao);
    // A card form whose description does not begin with a digit is no
    // numbered card form, and nothing fails.
    escolher(u"004"_s);
    EXPECT_FALSE(t.eCartao);
    EXPECT_EQ(t.cbtipo->itemText(0), u"001-DINHEIRO"_s);
}

// A payment form picked and left with the mouse is chosen as by Enter (its
// types offered), and the type so left applies the form's table; the focus
// stays where the click put it.
TEST_P(OrderScreenTest, FormaETipoDeixadosPeloMouseValemComoPeloTeclado)
{
    contexto.sessao.TabPorFpg = true;
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(5, 'PRAZO', 10, 'A')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN, CODTAB) VALUES "
                 "(3, '3X CARTAO', 'S', 'N', 5)"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, DUP_POR_PARCCND, QUITPG, CODIMPFISCAL) VALUES "
                 "(7, 'VISA', 'S', 'C', 'S', 'CARTAO')"_s);
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    escolherNaLista(t.cbfpg, u"003 - 3X CARTAO"_s);
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_TRUE(t.eCartao);
    ASSERT_EQ(t.cbtipo->count(), 1);
    EXPECT_EQ(t.cbtipo->itemText(0), u"007-VISA"_s);
    t.cbtipo->setFocus();
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    ASSERT_EQ(t.NomeTab->count(), 1);
    EXPECT_EQ(t.NomeTab->itemText(0), u"005-PRAZO"_s);
}

// Entering the item code empties the description, and gives up a row half
// typed there: the code field starts the next row afresh.
TEST_P(OrderScreenTest, EntrarNoCodigoEsvaziaADescricaoEDesisteDaLinhaDigitada)
{
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"12"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    ASSERT_EQ(t.DBEdit187->text(), u"ARROZ"_s);
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_TRUE(t.DBEdit187->text().isEmpty()) << t.DBEdit187->text().toStdString();
    EXPECT_TRUE(t.DBEdit1->text().isEmpty()) << t.DBEdit1->text().toStdString();
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    // A description typed and left unsearched goes as well.
    t.DBEdit187->setFocus();
    QTest::keyClicks(t.DBEdit187, u"FEIJ"_s);
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(t.DBEdit187->text().isEmpty()) << t.DBEdit187->text().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A payment form picked in its list and left by Tab or by a click leaves the
// focus where the user takes it; only Enter goes on into the types with their
// list dropped down. Enter in the header, or entering the item code, forgets
// the pick, and a form left without one goes on into the types however it is
// left.
TEST_P(OrderScreenTest, FormaEscolhidaNaListaSoSegueParaOsTiposPeloEnter)
{
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    QAbstractItemView *tipos = t.cbtipo->view();
    // Picked by mouse, left by Tab: the next control, its list closed.
    escolherNaLista(t.cbfpg, u"002 - BOLETO 30"_s);
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    ASSERT_EQ(t.cbtipo->count(), 1);
    EXPECT_FALSE(tipos->isVisible());
    EXPECT_EQ(focado(), u"cbtipo"_s);
    EXPECT_EQ(t.cdfpg, 2);
    // Picked by keys in the list F10 dropped, left by a click: the focus
    // stays where the click put it.
    QTest::keyClick(t.cbtipo, Qt::Key_F10);
    ASSERT_TRUE(t.cbfpg->view()->isVisible());
    QTest::keyClick(t.cbfpg->view(), Qt::Key_Down);
    QTest::keyClick(t.cbfpg->view(), Qt::Key_Return);
    ASSERT_FALSE(t.cbfpg->view()->isVisible());
    ASSERT_EQ(t.cbfpg->currentText(), u"002 - BOLETO 30"_s);
    // The closed list may have taken the activation along.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(focado(), u"cbfpg"_s);
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tipos->isVisible());
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    // Entering the item code forgot the pick: the form left by Tab now goes
    // on into the types, their list dropped down.
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    EXPECT_TRUE(tipos->isVisible());
    t.cbtipo->hidePopup();
    EXPECT_EQ(focado(), u"cbtipo"_s);
    // Otherwise the pick holds until Enter: picked again, the form left by
    // Tab twice keeps the types' list closed.
    escolherNaLista(t.cbfpg, u"002 - BOLETO 30"_s);
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    EXPECT_FALSE(tipos->isVisible());
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    EXPECT_FALSE(tipos->isVisible());
    EXPECT_EQ(focado(), u"cbtipo"_s);
    // Picked, left by Enter: on into the types, their list dropped down.
    escolherNaLista(t.cbfpg, u"001 - A VISTA"_s);
    QTest::keyClick(t.cbfpg, Qt::Key_Return);
    EXPECT_TRUE(tipos->isVisible());
    t.cbtipo->hidePopup();
    EXPECT_EQ(focado(), u"cbtipo"_s);
    EXPECT_EQ(t.cdfpg, 1);
    // That Enter forgot the pick: left by a click or by Tab, the form goes
    // on into the types.
    t.cbfpg->setFocus();
    QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tipos->isVisible());
    t.cbtipo->hidePopup();
    EXPECT_EQ(focado(), u"cbtipo"_s);
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    EXPECT_TRUE(tipos->isVisible());
    t.cbtipo->hidePopup();
    // Enter in another field of the header forgets a pick as well.
    escolherNaLista(t.cbfpg, u"002 - BOLETO 30"_s);
    QTest::mouseClick(t.DBEdit3, Qt::LeftButton);
    ASSERT_EQ(focado(), u"DBEdit3"_s);
    QTest::keyClick(t.DBEdit3, Qt::Key_Return);
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    EXPECT_TRUE(tipos->isVisible());
    t.cbtipo->hidePopup();
    EXPECT_EQ(focado(), u"cbtipo"_s);
    EXPECT_EQ(t.cdfpg, 2);
}

// Entering the payment type rebuilds its list: a credit the customer got
// meanwhile offers the balance type and shows on "Crédito" in blue.
TEST_P(OrderScreenTest, EntrarNoTipoRecarregaOsTiposEOSaldo)
{
    contexto.config.SetCODPGSALDO(4);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, DUP_POR_PARCCND, QUITPG, CODIMPFISCAL) VALUES "
                 "(4, 'SALDO', 'S', 'N', 'N', 'SALDO')"_s);
    sales::TForm_Vendas &t = abrir();
    auto *credito = t.findChild<QPushButton *>(u"Credito"_s);
    ASSERT_NE(credito, nullptr);
    EXPECT_EQ(t.cbtipo->findText(u"004-SALDO"_s), -1);
    db().command(u"INSERT INTO T_DEBCRECLI (CDCLI, CDEMP, VALOR, STATUS) VALUES (1, 1, 50, 'C'), (1, 1, 20, 'D')"_s);
    t.cbtipo->setFocus();
    EXPECT_NE(t.cbtipo->findText(u"004-SALDO"_s), -1);
    EXPECT_EQ(credito->text(), u"30,00"_s);
    EXPECT_TRUE(credito->styleSheet().contains(u"blue"_s)) << credito->styleSheet().toStdString();
}

TEST_P(OrderScreenTest, DeducoesDeImpostoNoPainelDoRepresentante)
{
    contexto.sessao.RepreSN = true;
    db().command(u"UPDATE T_ITENS SET PRECO = 100, PRECOMIN = 1 WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    ASSERT_TRUE(t.Panel16->isVisible());
    digitar(u"14"_s);
    digitar(u"1"_s);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    EXPECT_EQ(t.dbedit183->text(), u"100,00"_s);
    QTest::keyClick(t.DBEdit1, Qt::Key_F4);
    digitar(u"10"_s);
    EXPECT_EQ(focado(), u"DBEdit5"_s);
    QTest::keyClick(t.DBEdit5, Qt::Key_F12);
    EXPECT_EQ(focado(), u"EdtPercICMS"_s);
    digitar(u"12"_s);
    EXPECT_EQ(t.EdtVlICMS->text(), u"10,80"_s);
    EXPECT_EQ(t.DBText2->text(), u"79,20"_s);
    // A value typed gives its percentage.
    t.EdtVlPIS->setFocus();
    digitar(u"9"_s);
    EXPECT_EQ(t.EdtPercPIS->text(), u"10,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"70,20"_s);
}

TEST_P(OrderScreenTest, TabelaQueSegueAFormaDePagamento)
{
    contexto.sessao.TabPorFpg = true;
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(5, 'PRAZO', 10, 'A')"_s);
    db().command(u"UPDATE T_FPGTO SET CODTAB = 5 WHERE CDFPG = 2"_s);
    db().command(u"UPDATE T_TPGTO SET DUP_POR_PARCCND = 'N', QUITPG = 'N', CODIMPFISCAL = 'DINHEIRO' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    // The form on time carries table 5 (+10 %): the order follows it.
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002 - BOLETO 30"_s));
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Return);
    t.cbtipo->clear();
    t.cbtipo->addItem(u"001-DINHEIRO"_s);
    QTest::keyClick(t.cbtipo, Qt::Key_Return);
    ASSERT_EQ(t.NomeTab->count(), 1);
    EXPECT_EQ(t.NomeTab->itemText(0), u"005-PRAZO"_s);
    EXPECT_EQ(t.Pedido().item(0).precven_iv, *sales::pedidos::LerNumeroDigitado(u"7,7"_s));
    EXPECT_EQ(t.dbedit183->text(), u"15,40"_s);
    EXPECT_EQ(focado(), u"DBEdit3"_s);
}

// Where the table follows a payment form without a table of its own, the
// list offers every table only to who may sell on another one; otherwise
// the customer's table alone, or table 1 when the customer has none. At the
// customer load the list is closed to who lacks that right.
TEST_P(OrderScreenTest, TabelasOferecidasSegundoODireitoDeVenderEmOutra)
{
    struct Caso
    {
        const char *regra;
        bool direito;
        const char *cliente;
        QStringList tabelas;
        const char *mostrada; // the table that counts, shown and applied
    };
    const QStringList todas{u"001-VAREJO"_s, u"002-MAIS DEZ"_s, u"003-OUTRA"_s};
    for (const Caso &c : {Caso{"own table, no right: it alone", false, "51", {u"002-MAIS DEZ"_s}, "002-MAIS DEZ"},
                          Caso{"no table, no right: table 1", false, "50", {u"001-VAREJO"_s}, "001-VAREJO"},
                          Caso{"own table, the right: every one", true, "51", todas, "002-MAIS DEZ"},
                          Caso{"no table, the right: every one", true, "50", todas, "001-VAREJO"}}) {
        tela.reset();
        contexto.sessao.TabPorFpg = true;
        db().command(u"DELETE FROM T_TABPRECO"_s);
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                     "(2, 'MAIS DEZ', 10, 'A'), (3, 'OUTRA', 5, 'D')"_s);
        db().command(u"UPDATE T_CLI SET PRECPRA = 0 WHERE CDCLI IN (1, 50)"_s);
        db().command(u"UPDATE T_CLI SET PRECPRA = 2 WHERE CDCLI = 51"_s);
        db().command(u"UPDATE T_FPGTO SET CODTAB = 0 WHERE CDFPG = 2"_s);
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (c.direito)
            direitos << u"Vendercomoutratabeladepreo1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TForm_Vendas &t = abrir();
        t.DBEdit180->setFocus();
        digitar(QString::fromLatin1(c.cliente));
        EXPECT_EQ(t.NomeTab->isEnabled(), c.direito) << c.regra << ": the list at the customer load";
        t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002 - BOLETO 30"_s));
        ASSERT_GE(t.cbfpg->currentIndex(), 0) << c.regra;
        t.cbfpg->setFocus();
        QTest::keyClick(t.cbfpg, Qt::Key_Return);
        t.cbtipo->clear();
        t.cbtipo->addItem(u"001-DINHEIRO"_s);
        t.cbtipo->setFocus();
        QTest::keyClick(t.cbtipo, Qt::Key_Return);
        QStringList lista;
        for (int i = 0; i < t.NomeTab->count(); ++i)
            lista << t.NomeTab->itemText(i);
        EXPECT_EQ(lista, c.tabelas) << c.regra;
        EXPECT_EQ(t.NomeTab->currentText(), QString::fromUtf8(c.mostrada)) << c.regra;
        EXPECT_EQ(t.Tabpreco, *sales::pedidos::LerNumeroDigitado(c.cliente == std::string("51") ? u"10"_s : u"0"_s))
            << c.regra;
    }
}

// The payment form is chosen from its list, never typed into: a digit or a
// letter leaves the entry shown. Enter in the payment type goes on to the
// customer's order number, and in the price table to the item code.
TEST_P(OrderScreenTest, OsCombosDoPagamentoPeloTeclado)
{
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Vendercomoutratabeladepreo1"_s});
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A')"_s);
    db().command(u"UPDATE T_TPGTO SET DUP_POR_PARCCND = 'N', QUITPG = 'N', CODIMPFISCAL = 'DINHEIRO' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    ASSERT_EQ(t.cbfpg->count(), 2);
    t.cbfpg->setCurrentIndex(1);
    t.cbfpg->setFocus();
    for (const QString &tecla : {u"0"_s, u"0"_s, u"1"_s, u"a"_s, u"b"_s}) {
        QTest::keyClicks(t.cbfpg, tecla);
        EXPECT_EQ(t.cbfpg->currentIndex(), 1) << qPrintable(tecla);
        EXPECT_EQ(focado(), u"cbfpg"_s) << qPrintable(tecla);
    }
    t.cbtipo->setFocus();
    ASSERT_GT(t.cbtipo->count(), 0);
    QTest::keyClick(t.cbtipo, Qt::Key_Return);
    EXPECT_EQ(focado(), u"DBEdit3"_s);
    ASSERT_TRUE(t.NomeTab->isEnabled());
    t.NomeTab->setFocus();
    QTest::keyClick(t.NomeTab, Qt::Key_Return);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

// Where the table follows the payment form, a proposal being brought in
// keeps its list prices: the form left during the import marks the table,
// the table is not applied until the import is over, and the next
// application keeps the list price while the form's table, stored with
// -5, takes 5 % off the minimum. The one after reads the table again.
TEST_P(OrderScreenTest, ImportacaoNaTabelaDaFormaMantemOsPrecos)
{
    contexto.sessao.TabPorFpg = true;
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(5, 'PRAZO', -5, 'A')"_s);
    db().command(u"UPDATE T_FPGTO SET CODTAB = 5 WHERE CDFPG = 2"_s);
    db().command(u"UPDATE T_TPGTO SET DUP_POR_PARCCND = 'N', QUITPG = 'N', CODIMPFISCAL = 'DINHEIRO' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    const sales::pedidos::ItemDoPedido &linha = t.Pedido().item(0);
    // As the proposal picker leaves it when it hands a proposal over.
    t.importando = true;
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002 - BOLETO 30"_s));
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    EXPECT_EQ(t.NomeTabTag, 1);
    EXPECT_EQ(focado(), u"cbtipo"_s);
    EXPECT_FALSE(t.cbtipo->view()->isVisible());
    QTest::keyClick(t.cbtipo, Qt::Key_Return);
    ASSERT_EQ(t.NomeTab->count(), 1);
    EXPECT_EQ(t.NomeTab->itemText(0), u"005-PRAZO"_s);
    EXPECT_EQ(t.Tabpreco, *sales::pedidos::LerNumeroDigitado(u"5"_s));
    EXPECT_EQ(t.Tipotabpreco, u"D"_s);
    EXPECT_EQ(linha.precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7"_s)) << "no table while importing";
    EXPECT_EQ(linha.precmin_iv, *sales::pedidos::LerNumeroDigitado(u"6"_s));
    // Enter in the customer's order number ends the import.
    ASSERT_EQ(focado(), u"DBEdit3"_s);
    QTest::keyClick(t.DBEdit3, Qt::Key_Return);
    EXPECT_FALSE(t.importando);
    t.cbtipo->setFocus();
    QTest::keyClick(t.cbtipo, Qt::Key_Return);
    EXPECT_EQ(t.NomeTabTag, 0);
    EXPECT_EQ(t.Tabpreco, *sales::pedidos::LerNumeroDigitado(u"5"_s));
    EXPECT_EQ(t.Tipotabpreco, u"D"_s);
    EXPECT_EQ(linha.precven_iv, *sales::pedidos::LerNumeroDigitado(u"7"_s));
    EXPECT_EQ(linha.precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7"_s));
    EXPECT_EQ(linha.precmin_iv, *sales::pedidos::LerNumeroDigitado(u"5,7"_s));
    EXPECT_EQ(t.dbedit183->text(), u"14,00"_s);
    // The mark is spent: the table as stored, -5 under kind "A", applies.
    t.cbtipo->setFocus();
    QTest::keyClick(t.cbtipo, Qt::Key_Return);
    EXPECT_EQ(linha.precpra_iv, *sales::pedidos::LerNumeroDigitado(u"6,65"_s));
    EXPECT_EQ(t.dbedit183->text(), u"13,30"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Leaving the payment form shows the order's discount again and applies
// its percentage: a value typed and not confirmed is dropped, and the value
// shows in whole cents, its fraction of a cent cut.
TEST_P(OrderScreenTest, AFormaDePagamentoMostraEReaplicaODesconto)
{
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    t.DBEdit5->setFocus();
    digitar(u"10"_s);
    ASSERT_EQ(t.DBEdit185->text(), u"1,40"_s);
    QTest::mouseClick(t.DBEdit185, Qt::LeftButton);
    t.DBEdit185->selectAll();
    QTest::keyClicks(t.DBEdit185, u"3"_s);
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    t.cbtipo->hidePopup();
    EXPECT_EQ(t.DBEdit5->text(), u"10,00"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"1,40"_s);
    EXPECT_EQ(t.DBText2->text(), u"12,60"_s);
    // A value with a fraction of a cent (from a quote) is shown cut.
    t.Pedido().cabecalho().vdesc_v = *Currency::parse(u"1,3999"_s);
    t.cbfpg->setFocus();
    QTest::keyClick(t.cbfpg, Qt::Key_Tab);
    t.cbtipo->hidePopup();
    EXPECT_EQ(t.DBEdit185->text(), u"1,39"_s);
    EXPECT_EQ(t.Pedido().cabecalho().pdesc_v, *sales::pedidos::LerNumeroDigitado(u"10"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The credit panel of a customer whose titles, cheques and orders differ in
// every figure, beside a title of the same customer in another company:
// overdue net of its paid part and red, to fall due, pending orders, the
// cheques net with their count and red for the returned one, the limit,
// the used (titles whole) and the free credit. Each figure's button opens
// its detail for the customer's code, his rows under every customer
// company (the overdue title of company 2 among them); none opens without a code,
// and the next customer's panel is black again.
TEST_P(OrderScreenTest, PainelDeCreditoDoClienteEOsDetalhesDeCadaFigura)
{
    Session &s = db();
    const QString titulo = u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, EMPVEN, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                           "VALUES (?, 1, 50, ?, 1, ?, ?, ?, 'A', ?, ?)"_s;
    s.command(titulo, {801, 1, u"100"_s, u"30"_s, quando(agora().addDays(-3)), quando(agora().addDays(-5)), 0});
    s.command(titulo, {802, 1, u"200"_s, u"50"_s, quando(agora().addDays(10)), quando(agora().addDays(-5)), 920});
    s.command(titulo, {803, 2, u"999"_s, u"0"_s, quando(agora().addDays(-3)), quando(agora().addDays(-5)), 0});
    const QString cheque = u"INSERT INTO T_CHEQUES (CDCLI, EMPCLI, VALOR, PGCONTA, STATUS, VENCTO) VALUES (50, 1, ?, ?, ?, ?)"_s;
    s.command(cheque, {u"40"_s, u"10"_s, u"A"_s, quando(agora().addDays(5))});
    s.command(cheque, {u"25"_s, u"5"_s, u"D"_s, quando(agora().addDays(-2))});
    const QString pedido = u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, RESTRINGE_V, TOTVEN_V) "
                           "VALUES (?, 1, 50, 1, 'A', ?, ?)"_s;
    s.command(pedido, {920, u"S"_s, u"60"_s});
    s.command(pedido, {921, u"S"_s, u"45"_s});
    s.command(pedido, {922, u"N"_s, u"35"_s});
    contexto.telas.registrar(u"TF_InforVendas"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new sales::TF_InforVendas(c, dono);
    });
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    auto botao = [&](const char *nome) { return t.findChild<QPushButton *>(QString::fromLatin1(nome)); };
    for (const char *nome : {"vencidas", "Vencer", "Pedencias", "cheques", "Credito"})
        ASSERT_NE(botao(nome), nullptr) << nome;
    auto *StaticText1 = t.findChild<QLabel *>(u"StaticText1"_s);
    ASSERT_NE(StaticText1, nullptr);
    EXPECT_EQ(botao("vencidas")->text(), u"70,00"_s);
    EXPECT_EQ(botao("Vencer")->text(), u"150,00"_s);
    EXPECT_EQ(botao("Pedencias")->text(), u"45,00"_s);
    EXPECT_EQ(botao("cheques")->text(), u"50,00"_s);
    EXPECT_EQ(StaticText1->text(), u"2 Cheque(s)"_s);
    EXPECT_TRUE(botao("vencidas")->styleSheet().contains(u"red"_s));
    EXPECT_TRUE(botao("cheques")->styleSheet().contains(u"red"_s));
    EXPECT_EQ(t.limite->text(), u"1.000,00"_s);
    EXPECT_EQ(t.usado->text(), u"395,00"_s);
    EXPECT_EQ(t.disponivel->text(), u"605,00"_s);
    EXPECT_TRUE(t.bloqueado);

    const struct
    {
        const char *botao;
        QString titulo, fechar;
        int linhas;
    } detalhes[] = {
        {"Vencer", u"Títulos a Vencer"_s, {}, 1},
        {"vencidas", u"Títulos Vencidos"_s, {}, 2},
        {"cheques", u"Cheques Recebidos"_s, {}, 2},
        {"Pedencias", u"Pedidos em aberto"_s, u"Fechar"_s, -1},
        {"Credito", u"Saldos"_s, u"Fechar"_s, 0},
    };
    for (const auto &d : detalhes) {
        SCOPED_TRACE(d.botao);
        bool visto = false;
        modais.expect([&](QWidget *w) {
            auto *detalhe = qobject_cast<sales::TF_InforVendas *>(w);
            ASSERT_NE(detalhe, nullptr);
            visto = true;
            EXPECT_EQ(detalhe->windowTitle(), d.titulo);
            if (!d.fechar.isEmpty())
                EXPECT_EQ(detalhe->BitBtn1->text(), d.fechar);
            auto *grade = detalhe->paginas->currentWidget()->findChild<QTableWidget *>();
            ASSERT_NE(grade, nullptr);
            if (d.linhas >= 0)
                EXPECT_EQ(grade->rowCount(), d.linhas) << "the customer's rows";
            detalhe->reject();
        });
        QTest::mouseClick(botao(d.botao), Qt::LeftButton);
        EXPECT_TRUE(visto);
    }
    // Without a customer code the buttons open nothing.
    t.DBEdit180->clear();
    for (const char *nome : {"vencidas", "Vencer", "Pedencias", "cheques", "Credito"})
        QTest::mouseClick(botao(nome), Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);

    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    EXPECT_EQ(botao("vencidas")->text(), u"0,00"_s);
    EXPECT_EQ(botao("cheques")->text(), u"0,00"_s);
    EXPECT_EQ(StaticText1->text(), u"0 Cheque(s)"_s);
    EXPECT_FALSE(botao("vencidas")->styleSheet().contains(u"red"_s));
    EXPECT_FALSE(botao("cheques")->styleSheet().contains(u"red"_s));
    EXPECT_EQ(t.usado->text(), u"0,00"_s);
    EXPECT_EQ(t.disponivel->text(), u"1.000,00"_s);
}

// Entering the discount value gives up a row typed and not posted: the
// entry row is emptied, so that it does not look part of the discounted
// order; the rows posted stay.
TEST_P(OrderScreenTest, EntrarNoDescontoDesisteDaLinhaNaoGravada)
{
    sales::TForm_Vendas &t = abrir();
    digitarLinha(u"14"_s, u"2"_s, u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    digitar(u"12"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    ASSERT_EQ(t.DBEdit187->text(), u"ARROZ"_s);
    QTest::mouseClick(t.DBEdit185, Qt::LeftButton);
    EXPECT_EQ(focado(), u"DBEdit185"_s);
    EXPECT_TRUE(t.DBEdit1->text().isEmpty());
    EXPECT_TRUE(t.DBEdit187->text().isEmpty());
    EXPECT_EQ(t.Pedido().quantidade(), 1);
    // Going back to the quantity and on through the price posts nothing.
    QTest::mouseClick(t.DBEdit190, Qt::LeftButton);
    QTest::keyClicks(t.DBEdit190, u"3"_s);
    QTest::keyClick(t.DBEdit190, Qt::Key_Return);
    if (focado() == u"DBEdit191"_s)
        QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    EXPECT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.dbedit183->text(), u"14,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A discount typed and left by a click elsewhere is applied as by Enter,
// the percentage and the value alike: the order's totals never disagree
// with the discount shown.
TEST_P(OrderScreenTest, DescontoDeixadoPeloMouseValeComoPeloEnter)
{
    sales::TForm_Vendas &t = abrir();
    digitarLinha(u"14"_s, u"2"_s, u"7"_s);
    ASSERT_EQ(t.DBText2->text(), u"14,00"_s);
    digitarESairPeloClique(t.DBEdit5, u"10"_s, t.DBEdit1);
    EXPECT_EQ(t.Pedido().cabecalho().vdesc_v.toString(2), u"1,40"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"1,40"_s);
    EXPECT_EQ(t.DBText2->text(), u"12,60"_s);
    digitarESairPeloClique(t.DBEdit185, u"2,1"_s, t.DBEdit1);
    EXPECT_EQ(t.Pedido().cabecalho().vdesc_v.toString(2), u"2,10"_s);
    EXPECT_EQ(t.DBText2->text(), u"11,90"_s);
    EXPECT_EQ(focado(), u"DBEdit1"_s) << "the focus where the click put it";
    // Above the limit the click is refused as Enter is: the focus comes back.
    contexto.config.SetLMTDESC(*Currency::parse(u"5"_s));
    caixas.clear();
    digitarESairPeloClique(t.DBEdit5, u"20"_s, t.DBEdit1);
    EXPECT_EQ(caixas.texts(), QStringList{u"Desconto não autorizado!"_s});
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit5"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A discount edit left empty shows "0,00", and so does the value edit,
// emptied, when either edit is entered: the order's discount is gone and
// the edits say so.
TEST_P(OrderScreenTest, DescontoApagadoMostraZero)
{
    sales::TForm_Vendas &t = abrir();
    digitarLinha(u"14"_s, u"2"_s, u"7"_s);
    t.DBEdit185->setFocus();
    digitar(u"2"_s);
    ASSERT_EQ(t.Pedido().cabecalho().vdesc_v.toString(2), u"2,00"_s);
    ASSERT_EQ(focado(), u"DBEdit5"_s);
    // The value emptied and left by Enter.
    t.DBEdit185->setFocus();
    t.DBEdit185->clear();
    QTest::keyClick(t.DBEdit185, Qt::Key_Return);
    EXPECT_EQ(t.Pedido().cabecalho().vdesc_v.toString(2), u"0,00"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"0,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"14,00"_s);
    // The percentage emptied and left by Enter.
    t.DBEdit5->setFocus();
    t.DBEdit5->clear();
    QTest::keyClick(t.DBEdit5, Qt::Key_Return);
    EXPECT_EQ(t.DBEdit5->text(), u"0,00"_s);
    // The value edit found empty when either edit is entered.
    for (QLineEdit *entrado : {t.DBEdit5, t.DBEdit185}) {
        SCOPED_TRACE(entrado->objectName().toStdString());
        t.DBEdit1->setFocus();
        t.DBEdit185->clear();
        entrado->setFocus();
        EXPECT_EQ(t.DBEdit185->text(), u"0,00"_s);
    }
}

// A tax deduction typed and left by a click is worked out as by Enter, the
// focus left where the click put it.
TEST_P(OrderScreenTest, DeducaoDeixadaPeloMouseValeComoPeloEnter)
{
    contexto.sessao.RepreSN = true;
    db().command(u"UPDATE T_ITENS SET PRECO = 100, PRECOMIN = 1 WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"1"_s);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.dbedit183->text(), u"100,00"_s);
    digitarESairPeloClique(t.Panel16->EdtPercICMS, u"12"_s, t.DBEdit1);
    EXPECT_EQ(t.EdtVlICMS->text(), u"12,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"88,00"_s);
    digitarESairPeloClique(t.Panel16->EdtVlCOFINS, u"3"_s, t.DBEdit1);
    EXPECT_EQ(t.Panel16->EdtPercCOFINS->text(), u"3,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"85,00"_s);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The discount fields left with what they refuse: a percentage above the
// configured limit is refused to who is no administrator with the focus
// kept and the discount left on the order (the conclusion holds it); a text
// that is no number keeps the order's discount as it was, the focus on the
// field. The keys let no second comma in, so that text is put in the field
// as the program would set it, then Enter.
TEST_P(OrderScreenTest, DescontoAcimaDoLimiteOuQueNaoENumero)
{
    const struct
    {
        const char *nome;
        bool administrador;
        const char *campo;
        QString digitado, mensagem, foco, desconto, total;
        bool posto = false;
    } casos[] = {
        {"above the limit", false, "DBEdit5", u"10"_s, u"Desconto não autorizado!"_s, u"DBEdit5"_s, u"1,40"_s, u"12,60"_s},
        {"at the limit", false, "DBEdit5", u"5"_s, {}, u"bt_Concluir"_s, u"0,70"_s, u"13,30"_s},
        {"administrator above the limit", true, "DBEdit5", u"10"_s, {}, u"bt_Concluir"_s, u"1,40"_s, u"12,60"_s},
        {"percentage that is no number", false, "DBEdit5", u"1,2,3"_s, u"Percentual do desconto inválido!!!"_s,
         u"DBEdit5"_s, u"0,70"_s, u"13,30"_s, true},
        {"value that is no number", false, "DBEdit185", u"1,2,3"_s, u"Valor do desconto inválido!!!"_s,
         u"DBEdit185"_s, u"0,70"_s, u"13,30"_s, true},
    };
    contexto.config.SetLMTDESC(*Currency::parse(u"5"_s));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos =
            shell::DireitosDoUsuario(u"VENDEDOR"_s, c.administrador, {u"PedidodeVendasAlterarPreos1"_s});
        sales::pedidos::ArquivosDoPedido(1).ApagarAposGravar();
        sales::TForm_Vendas &t = abrir();
        digitarLinha(u"14"_s, u"2"_s, u"7"_s);
        // 5 % first, the discount the refused texts keep.
        t.DBEdit5->setFocus();
        digitar(u"5"_s);
        ASSERT_EQ(t.DBEdit185->text(), u"0,70"_s);
        caixas.clear();
        auto *campo = t.findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        if (c.posto) {
            campo->setText(c.digitado);
            QTest::keyClick(campo, Qt::Key_Return);
        } else {
            digitar(c.digitado);
        }
        EXPECT_EQ(caixas.texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), c.foco);
        EXPECT_EQ(t.Pedido().cabecalho().vdesc_v.toString(2), c.desconto);
        EXPECT_EQ(t.DBText2->text(), c.total);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

// "Voltar ao preço normal": the discount goes, every row but one with a
// complement is back at its table price, the totals follow, and the
// unfinished order's work file holds the prices now charged, so that a
// screen reopened after a failure does not bring the lowered ones back.
TEST_P(OrderScreenTest, VoltarAoPrecoNormalRegravaOArquivoDeTrabalho)
{
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrir();
    digitarLinha(u"12"_s, u"1"_s, u"8,5"_s);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        d->setTextValue(u"carioca"_s);
        d->accept();
    });
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"6,5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    ASSERT_EQ(t.dbedit183->text(), u"21,50"_s);
    t.DBEdit5->setFocus();
    digitar(u"10"_s);
    ASSERT_EQ(t.DBText2->text(), u"19,35"_s);
    const sales::pedidos::ArquivosDoPedido arquivos(1);
    auto precosNoArquivo = [&] {
        QStringList precos;
        for (const sales::pedidos::CamposDaLinha &l : arquivos.lertxt().itens)
            precos << Currency::fromVariant(l.value(u"precpra_iv"_s)).toString(2);
        return precos;
    };
    ASSERT_EQ(precosNoArquivo(), (QStringList{u"8,50"_s, u"6,50"_s}));

    auto *botao = t.findChild<QPushButton *>(u"SpeedButton5"_s);
    ASSERT_NE(botao, nullptr);
    QTest::mouseClick(botao, Qt::LeftButton);
    const auto &linha = t.Pedido().item(0);
    EXPECT_EQ(linha.precpra_iv, linha.precven_iv);
    EXPECT_EQ(linha.precpra_iv, *sales::pedidos::LerNumeroDigitado(u"10"_s));
    EXPECT_EQ(t.Pedido().item(1).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"6,5"_s)) << "a row with a complement keeps its price";
    EXPECT_EQ(t.DBEdit5->text(), u"0,00"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"0,00"_s);
    EXPECT_EQ(t.dbedit183->text(), u"23,00"_s);
    EXPECT_EQ(t.DBText2->text(), u"23,00"_s);
    EXPECT_EQ(focado(), u"DBEdit185"_s);
    EXPECT_EQ(precosNoArquivo(), (QStringList{u"10,00"_s, u"6,50"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The payment type's exit takes the form's marks: usable when blocked, and
// its dispatch-copy rule, which waits while the customer just loaded has
// overdue titles, until the payment types are loaded again.
TEST_P(OrderScreenTest, MarcasDaFormaEAImpressaoDaExpedicao)
{
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    db().command(u"UPDATE T_FPGTO SET IMPEXPSN = 'P' WHERE CDFPG = 2"_s);
    db().command(u"UPDATE T_FPGTO SET IMPEXPSN = 'N' WHERE CDFPG = 1"_s);
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                 "VALUES (1, 1, 51, 1, 80, 0, ?, 'A', ?, 0)"_s,
                 {quando(agora().addDays(-10)), quando(agora().addDays(-40))});
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    EXPECT_EQ(t.Tag, 0);
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002 - BOLETO 30"_s));
    t.escolherFormaDePagamento();
    t.escolherTipoDePagamento();
    EXPECT_EQ(t.ImprimirExp, u"P"_s);
    EXPECT_FALSE(t.disbloq);
    EXPECT_FALSE(t.FpgtoPodeVenderBloq);

    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    EXPECT_EQ(t.Tag, 3);
    // The cash form with the cash type: the types are not loaded again.
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"001 - A VISTA"_s));
    t.cbtipo->setCurrentIndex(t.cbtipo->findText(u"001-DINHEIRO"_s));
    ASSERT_EQ(t.cbtipo->currentText(), u"001-DINHEIRO"_s);
    t.escolherFormaDePagamento();
    t.escolherTipoDePagamento();
    EXPECT_EQ(t.cdfpg, 1);
    EXPECT_TRUE(t.disbloq);
    EXPECT_EQ(t.ImprimirExp, u"P"_s);
    // Entering the payment type loads the types: the mark is cleared.
    t.cbtipo->setFocus();
    EXPECT_EQ(t.Tag, 0);
    t.escolherTipoDePagamento();
    EXPECT_EQ(t.ImprimirExp, u"N"_s);
}

// The mark a customer with overdue titles leaves on the screen until the
// payment types are loaded again does not free the rows typed meanwhile from
// the rules of the posting: a row sold at its promotional price still asks
// for the supervisor's release where the shop wants one, and a refusal is
// said.
TEST_P(OrderScreenTest, MarcaDoClienteComPendenciasNaoDispensaALiberacaoDaLinha)
{
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                 "VALUES (1, 1, 51, 1, 80, 0, ?, 'A', ?, 0)"_s,
                 {quando(agora().addDays(-10)), quando(agora().addDays(-40))});
    contexto.config.SetPEDESNHPROM(u"S"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"PrVendaAvaliardescontonoitem1"_s});
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    caixas.clear();
    dialogos.liberacoes.clear();
    clicarNoCodigo();
    digitar(u"12"_s);
    digitar(u"1"_s);
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    ASSERT_EQ(t.DBEdit191->text(), u"9,50"_s);
    ASSERT_EQ(t.Tag, 3);
    digitar(u"9,5"_s);
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes.at(0).modo, 4);
    EXPECT_EQ(dialogos.liberacoes.at(0).titulo, u"VENDA NA PROMOÇÃO SOMENTE COM AUTORIZAÇÃO"_s);
    EXPECT_TRUE(caixas.texts().contains(u"VENDA NA PROMOÇÃO NÃO AUTORIZADA!"_s)) << caixas.texts().join(u" | "_s).toStdString();
}

// At the customer load, whether the first payment form offered may be used
// for blocked customers: for a customer with overdue titles only forms that
// may count; for one in good standing, the first form by description.
TEST_P(OrderScreenTest, FormaQuePodeVenderABloqueadoNaCargaDoCliente)
{
    db().command(u"UPDATE T_FPGTO SET DISP_BLOQ = 'N' WHERE CDFPG = 1"_s);
    db().command(u"UPDATE T_FPGTO SET DISP_BLOQ = 'S' WHERE CDFPG = 2"_s);
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                 "VALUES (1, 1, 51, 1, 80, 0, ?, 'A', ?, 0)"_s,
                 {quando(agora().addDays(-10)), quando(agora().addDays(-40))});
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    EXPECT_TRUE(t.FpgtoPodeVenderBloq);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_FALSE(t.FpgtoPodeVenderBloq);
    // Who may sell to blocked customers is offered every form.
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Venderaclientesbloqueados1"_s});
    t.DBEdit180->setFocus();
    digitar(u"51"_s);
    EXPECT_FALSE(t.FpgtoPodeVenderBloq);
}

// A row without its product's company is priced by a table in the company
// chosen below the grid.
TEST_P(OrderScreenTest, LinhaSemEmpresaDoProdutoUsaAEmpresaEscolhida)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 10, 'A')"_s);
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Vendercomoutratabeladepreo1"_s});
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    // A row of product 21, which belongs to company 2 alone, that came
    // without its company (a restored or copied row).
    t.Pedido().item(0).cditem_iv = 21;
    t.Pedido().item(0).empitem = 0;
    t.cbempcad->setCurrentIndex(t.cbempcad->findText(u"002"_s));
    ASSERT_EQ(t.cbempcad->currentText(), u"002"_s);
    escolherNaLista(t.NomeTab, u"001-VAREJO"_s);
    EXPECT_EQ(t.Pedido().item(0).precven_iv, *sales::pedidos::LerNumeroDigitado(u"3,3"_s));
    EXPECT_EQ(t.Pedido().item(0).precmin_iv, *sales::pedidos::LerNumeroDigitado(u"2,2"_s));
}

// A table that can no longer be read applies no rate: kind "X", the rows at
// their list prices. A customer whose own table is gone is listed "000-",
// with no rate and no kind, and its rows come back to their list prices.
TEST_P(OrderScreenTest, TabelaQueNaoSeLeMaisNaoAplicaTaxa)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(2, 'MAIS DEZ', 10, 'A')"_s);
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Vendercomoutratabeladepreo1"_s});
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    escolherNaLista(t.NomeTab, u"002-MAIS DEZ"_s);
    ASSERT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7,7"_s));
    ASSERT_EQ(t.Tipotabpreco, u"A"_s);
    // Another terminal removes the table while the list is open here.
    t.NomeTab->setFocus();
    db().command(u"DELETE FROM T_TABPRECO WHERE CODTAB = 2"_s);
    escolherNaLista(t.NomeTab, u"002-MAIS DEZ"_s);
    EXPECT_EQ(t.Tabpreco, sales::pedidos::Decimal());
    EXPECT_EQ(t.Tipotabpreco, u"X"_s);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7"_s));
    EXPECT_EQ(t.dbedit183->text(), u"14,00"_s);

    escolherNaLista(t.NomeTab, u"001-VAREJO"_s);
    db().command(u"UPDATE T_TABPRECO SET TXTAB = 10 WHERE CODTAB = 1"_s);
    escolherNaLista(t.NomeTab, u"001-VAREJO"_s);
    ASSERT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7,7"_s));
    db().command(u"UPDATE T_CLI SET PRECPRA = 9 WHERE CDCLI = 50"_s);
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_GE(t.NomeTab->count(), 1);
    EXPECT_EQ(t.NomeTab->itemText(0), u"000-"_s);
    EXPECT_EQ(t.Tabpreco, sales::pedidos::Decimal());
    EXPECT_EQ(t.Tipotabpreco, QString());
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A table chosen re-prices a composite row from its raw materials (each at
// its list price under the table) and the ordinary rows as they are.
TEST_P(OrderScreenTest, TabelaEscolhidaReprecaALinhaCompostaPelasMateriasPrimas)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(2, 'MAIS DEZ', 10, 'A')"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, ITPRODSN, RECPRCFORM) "
                 "VALUES (15, 1, 'CESTA', 20, 0, 15, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'S', 'S')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 15 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (15, 1, 'UN', 12, 2, 'UN', 1, 'CESTA', 1), (15, 1, 'UN', 14, 0.5, 'UN', 1, 'CESTA', 1)"_s);
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"Vendercomoutratabeladepreo1"_s});
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    // The composite row from the search, on its standard formula.
    t.DBEdit187->setFocus();
    digitar(u"cesta"_s);
    ASSERT_TRUE(t.EmPesquisa());
    caixas.answer(u"Não"_s);
    QTest::keyClick(t.dbgven, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().materiasPrimas().size(), 2);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    digitar(u"1"_s);
    digitar(u"23,5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    ASSERT_EQ(t.Pedido().item(1).cditem_iv, 15);

    escolherNaLista(t.NomeTab, u"002-MAIS DEZ"_s);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"7,7"_s));
    const QList<sales::pedidos::MateriaPrimaDaLinha> &mp = t.Pedido().materiasPrimas();
    EXPECT_EQ(mp.at(0).preco, *sales::pedidos::LerNumeroDigitado(u"11"_s));
    EXPECT_EQ(mp.at(1).preco, *sales::pedidos::LerNumeroDigitado(u"7,7"_s));
    const sales::pedidos::ItemDoPedido &c = t.Pedido().item(1);
    // 2 x 11,00 + 0,5 x 7,70; the minimum 2 x 8,00 + 0,5 x 6,00; arroz's
    // promotion of today, 9,00, twice.
    EXPECT_EQ(c.precpra_iv, *sales::pedidos::LerNumeroDigitado(u"25,85"_s));
    EXPECT_EQ(c.precven_iv, *sales::pedidos::LerNumeroDigitado(u"25,85"_s));
    EXPECT_EQ(c.precmin_iv, *sales::pedidos::LerNumeroDigitado(u"19"_s));
    EXPECT_EQ(c.precopig, sales::pedidos::Decimal());
    EXPECT_EQ(c.precopromo, *sales::pedidos::LerNumeroDigitado(u"18"_s));
    EXPECT_EQ(c.custo_iv, *sales::pedidos::LerNumeroDigitado(u"15"_s));
    EXPECT_EQ(c.precoatac, *sales::pedidos::LerNumeroDigitado(u"18"_s));
    EXPECT_EQ(t.dbedit183->text(), u"41,25"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A produced item typed by its code is asked about as one taken from the
// search: "Deseja Formular o Produto?"; the dialog only with "Sim" and the
// right to see the formula, else the standard formula goes in unchanged.
TEST_P(OrderScreenTest, CodigoDeItemProduzidoPerguntaSeFormula)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, ITPRODSN, RECPRCFORM) "
                 "VALUES (15, 1, 'CESTA', 20, 0, 15, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'S', 'S')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 15 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (15, 1, 'UN', 12, 2, 'UN', 1, 'CESTA', 1), (15, 1, 'UN', 14, 0.5, 'UN', 1, 'CESTA', 1)"_s);
    const struct
    {
        const char *nome;
        const char16_t *resposta;
        bool direito;
        bool dialogo; // the formulation dialog opens
    } casos[] = {
        {"answered no", u"Não", true, false},
        {"yes without the right", u"Sim", false, false},
        {"yes with the right", u"Sim", true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (c.direito)
            direitos << u"PedidodeVendaVisualizaFormuladoItem1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TForm_Vendas &t = abrir();
        QString aberto;
        if (c.dialogo)
            modais.expect([&](QWidget *w) {
                aberto = w->objectName();
                qobject_cast<QDialog *>(w)->reject();
            });
        clicarNoCodigo();
        caixas.clear();
        caixas.answer(QString::fromUtf16(c.resposta));
        digitar(u"15"_s);
        ASSERT_FALSE(caixas.shown().isEmpty());
        EXPECT_EQ(caixas.texts().value(0), u"Deseja Formular o Produto?"_s);
        EXPECT_EQ(aberto, c.dialogo ? u"F_CompItem"_s : QString());
        if (!c.dialogo) {
            // The standard formula, priced from its raw materials.
            ASSERT_EQ(t.Pedido().materiasPrimas().size(), 2);
            EXPECT_EQ(t.Pedido().materiasPrimas().at(0).cditem, 12);
        }
        QApplication::setActiveWindow(&t);
        EXPECT_EQ(focado(), u"DBEdit190"_s);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

// The screen, drawn to fill an 800 x 600 screen, grows with the height of
// the screen it opens on, and three screens get the layout of a wider one
// on top: its sides and the fonts of its controls follow.
TEST_P(OrderScreenTest, ATelaSeAjustaAAlturaEDepoisAoLayoutDaLargura)
{
    const struct
    {
        QSize tela;
        QSize forma;
        double fonte; // the fonts' factor
    } casos[] = {
        {{800, 600}, {792, 568}, 1.0},
        {{1366, 600}, {792, 568}, 1.0},           // 600 high, no layout of its width
        {{1366, 768}, {1014, 727}, 1.28},         // the height alone
        {{1024, 768}, {763, 547}, 1.28 * 0.75},   // 768 / 600, then the layout of 1360
        {{1280, 800}, {952, 682}, 1.33 * 0.90},   // 800 / 600, then the layout of 1420
        {{1440, 900}, {1069, 767}, 1.50 * 0.90},  // 900 / 600, then the layout of 1600
        {{1440, 1080}, {1283, 920}, 1.80 * 0.90}, // any height at 1440 wide
        {{1024, 600}, {792, 568}, 1.0},           // 1024 wide only at 768 high
        {{1280, 1024}, {1352, 969}, 1.71},        // 1280 only at 800 high
        {{1920, 1080}, {1426, 1022}, 1.80},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.tela.width()).arg(c.tela.height()).toStdString());
        sales::TForm_Vendas t(contexto);
        ASSERT_EQ(t.size(), QSize(792, 568)) << "the offscreen primary screen is the one the screen was drawn for";
        QFont f = t.font();
        f.setPointSizeF(10);
        t.setFont(f);
        t.AjustaFormATela(c.tela);
        EXPECT_EQ(t.size(), c.forma);
        EXPECT_NEAR(t.font().pointSizeF(), 10 * c.fonte, 0.01);
        EXPECT_NEAR(t.DBEdit1->font().pointSizeF(), 10 * c.fonte, 0.01) << "the controls follow the screen";
        EXPECT_NEAR(t.dbgven->font().pointSizeF(), 10 * c.fonte, 0.01);
    }
}


// Every control of the window shown lies on the screen's free area: none
// is cut by the window's edge, nor the window by the screen's. Controls in
// a scroll area (the grid's cells and editors) scroll and are not counted.
::testing::AssertionResult ControlesNaTela(const QWidget &janela)
{
    const QRect area = janela.screen()->availableGeometry();
    if (!area.contains(janela.frameGeometry()))
        return ::testing::AssertionFailure()
               << "the window " << janela.frameGeometry().width() << "x" << janela.frameGeometry().height() << " at "
               << janela.frameGeometry().x() << "," << janela.frameGeometry().y() << " is not within "
               << area.width() << "x" << area.height() << " at " << area.x() << "," << area.y();
    const QRect dentro(janela.mapToGlobal(QPoint(0, 0)), janela.size());
    for (const QWidget *w : janela.findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        bool rolando = false;
        for (const QWidget *p = w->parentWidget(); p && p != &janela; p = p->parentWidget())
            rolando = rolando || qobject_cast<const QAbstractScrollArea *>(p);
        if (rolando)
            continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!dentro.contains(r) || !area.contains(r)) {
            QString nome = w->objectName();
            if (const auto *b = qobject_cast<const QAbstractButton *>(w))
                nome += u" \""_s + b->text() + u'"';
            return ::testing::AssertionFailure()
                   << w->metaObject()->className() << " " << nome.toStdString() << " at " << r.x() << ".."
                   << r.right() << " lies outside the window at " << dentro.x() << ".." << dentro.right();
        }
    }
    return ::testing::AssertionSuccess();
}

// Opened from the main menu on the screens the shops use and maximised,
// the screen keeps every control on the screen while the rows come in,
// whatever their descriptions' length, and after the next order starts.
TEST_P(OrderScreenTest, OnTheShopsScreensEveryControlStaysOnTheScreenWithLongDescriptions)
{
    // Each text of the item as long as its column takes: the description
    // of 35 characters and of 60, the invoice's of 120, the observation,
    // the manufacturer, the barcode and the factory's reference.
    const QString faturamento = u"CABO DE FORCA TRIPOLAR PADRAO BRASILEIRO 1,5 METRO PRETO REFORCADO 10 A 250 V "
                                "COM CERTIFICACAO INMETRO E EMBALAGEM IND"_s;
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, DEFAT, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, "
                 "ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, OBSITEM, MRCITEM, BARCODEIT, COD_DO_FAB, CLASFIS) "
                 "VALUES (16, 1, 'MANUTENCAO PREVENTIVA DE NOTEBOOK X', 'MANUTENCAO PREVENTIVA DE NOTEBOOK X', "
                 "1500, 0, 1200, 6, 'S', 'S', 3, '000', 'UN', 1, 2, 'LIMPEZA INTERNA, PASTA TERMICA E BATERIA', "
                 "'ASSISTENCIA TECNICAS', '7899999999999', 'REF-FABRICA-0001-XYZ', '84715010'), "
                 "(17, 1, 'CABO DE FORCA TRIPOLAR PADRAO BRASILEIRO 1,5 METRO PRETO REF', ?, 30, 0, 20, 6, 'S', 'S', "
                 "3, '000', 'UN', 1, 2, '', 'CABOS CONECTORES LTD', '7899999999998', '', '85444200')"_s,
                 {faturamento});
    // A customer of a long name buying at wholesale prices: the wholesale
    // price is among the details too.
    db().command(u"UPDATE T_CLI SET CLIATAC = 'S', DECLI = 'SUPERMERCADO E DISTRIBUIDORA DE ALIMENTOS BOM PRECO LTDA' "
                 "WHERE CDCLI = 50"_s);
    contexto.empresa.SetATACADISTA(u"S"_s);
    // The smallest screen the shops use, and a full-HD one.
    for (const QSize tamanho : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(tamanho.width()).arg(tamanho.height()).toStdString());
        QMainWindow principal;
        principal.setCentralWidget(new QWidget(&principal));
        principal.menuBar()->addMenu(u"Faturamento"_s);
        principal.addToolBar(u"Atalhos"_s)->addAction(u"Pré-venda Nova"_s);
        QScreen *monitor = testScreen(tamanho.width(), tamanho.height());
        ASSERT_NE(monitor, nullptr) << "no test screen of that size";
        principal.setScreen(monitor);
        principal.move(monitor->availableGeometry().topLeft());
        principal.show();
        principal.showMaximized();
        QApplication::processEvents();
        contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
        QPointer<sales::TForm_Vendas> aberta;
        contexto.telas.registrar(u"TForm_Vendas"_s, [&](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
            aberta = new sales::TForm_Vendas(c, dono);
            return aberta.data();
        });
        sales::registrarAberturasDoPedido(contexto.telas);
        caixas.setDefaultAnswer(u"OK"_s);
        ASSERT_TRUE(contexto.telas.abrir(u"TForm_Vendas"_s, contexto, &principal, {}));
        ASSERT_TRUE(aberta);
        sales::TForm_Vendas &t = *aberta;
        QApplication::processEvents();
        EXPECT_EQ(t.screen()->size(), tamanho);
        EXPECT_TRUE(ControlesNaTela(t)) << "as opened";
        t.showMaximized();
        QApplication::processEvents();
        EXPECT_TRUE(ControlesNaTela(t)) << "maximised";
        const QRect maximizada = t.frameGeometry();
        QApplication::setActiveWindow(&t);
        t.DBEdit180->setFocus();
        t.DBEdit180->selectAll();
        QTest::keyClicks(t.DBEdit180, u"50"_s);
        QTest::keyClick(t.DBEdit180, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(t.cliatac);
        EXPECT_TRUE(ControlesNaTela(t)) << "the customer loaded";
        QApplication::setActiveWindow(&t);
        QTest::mouseClick(t.DBEdit1, Qt::LeftButton);
        for (const char *codigo : {"16", "17", "12"}) {
            SCOPED_TRACE(codigo);
            QTest::keyClicks(t.DBEdit1, QString::fromLatin1(codigo));
            QTest::keyClick(t.DBEdit1, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_TRUE(ControlesNaTela(t)) << "the item shown";
            EXPECT_TRUE(t.Panel1->isVisible() && t.Panel1->lbatac->isVisible()) << "the details, with the wholesale price";
            for (const char *texto : {"1", "160"}) {
                QWidget *campo = QApplication::focusWidget();
                ASSERT_NE(campo, nullptr);
                if (auto *e = qobject_cast<QLineEdit *>(campo))
                    e->selectAll();
                QTest::keyClicks(campo, QString::fromLatin1(texto));
                QTest::keyClick(campo, Qt::Key_Return);
            }
            QApplication::processEvents();
            EXPECT_TRUE(ControlesNaTela(t)) << "the row added";
            EXPECT_EQ(t.frameGeometry(), maximizada) << "the window keeps the screen's size";
        }
        EXPECT_EQ(t.Pedido().quantidade(), 3);
        // A search by description: the results in the grid.
        t.DBEdit187->setFocus();
        QTest::keyClicks(t.DBEdit187, u"CABO"_s);
        QTest::keyClick(t.DBEdit187, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(t.EmPesquisa());
        EXPECT_TRUE(ControlesNaTela(t)) << "the results";
        EXPECT_EQ(t.frameGeometry(), maximizada);
        QTest::keyClick(t.dbgven, Qt::Key_Escape);
        t.SpeedButton2->click();
        QApplication::processEvents();
        EXPECT_TRUE(ControlesNaTela(t)) << "the next order";
        EXPECT_EQ(modais.unexpectedCount(), 0);
        t.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete aberta.data();
    }
}

// An order started from a customer's piece of equipment: the customer is
// the piece's owner and the customer's order number is its serial.
TEST_P(OrderScreenTest, PedidoDoEquipamentoComOClienteEOSerial)
{
    sales::TForm_Vendas &t = abrir([](sales::TForm_Vendas &v) { v.PedidoDoEquipamento(51, 1, u" SN-7781 "_s); });
    EXPECT_EQ(t.DBEdit180->text(), u"00051"_s);
    EXPECT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    EXPECT_EQ(t.DBEdit3->text(), u"SN-7781"_s);
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 51);
    EXPECT_EQ(t.Pedido().cabecalho().nrpedcli_v, u"SN-7781"_s);
}

// An order started from a piece whose serial is longer than the order's
// purchase-order number: the box and the order keep its first ten
// characters, and the user is told so.
TEST_P(OrderScreenTest, PedidoDoEquipamentoComSerialLongoAvisaOQueFica)
{
    sales::TForm_Vendas &t =
        abrir([](sales::TForm_Vendas &v) { v.PedidoDoEquipamento(51, 1, u" SN-778112345 "_s); });
    EXPECT_EQ(t.DBEdit3->text(), u"SN-7781123"_s);
    EXPECT_EQ(t.Pedido().cabecalho().nrpedcli_v, u"SN-7781123"_s);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"O número de série \"SN-778112345\" tem 12 caracteres e a Ordem de Compra do pedido "
                          "guarda somente 10: o pedido fica com \"SN-7781123\"."_s});
}

// The order screen's registered opening: the arguments other screens give
// it (the equipment register's, the agenda follow-ups') start the order on
// a new screen numbered after the ones still open.
TEST_P(OrderScreenTest, TheOrderOpeningStartsTheOrderFromItsArguments)
{
    // The registry asks the right of the menu entry that owns the screen.
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
    const int ligacao = db().scalar(u"INSERT INTO T_LIGCLI (CDCLI, EMPCLI, CDEMP, ST, ASSUNTO) VALUES (50, 1, 1, 'A', "
                                    "'RETORNAR') RETURNING AUTOCOD"_s)
                            .toInt();
    QList<QPointer<sales::TForm_Vendas>> abertas;
    contexto.telas.registrar(u"TForm_Vendas"_s, [&](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        auto *t = new sales::TForm_Vendas(c, dono);
        abertas << t;
        return t;
    });
    sales::registrarAberturasDoPedido(contexto.telas);
    struct Caso
    {
        const char *caso;
        QVariantMap argumentos;
        QString cliente, nome, pedidoDoCliente;
    };
    const Caso casos[] = {
        {"the customer's piece of equipment",
         {{u"cdcli"_s, 51}, {u"empcli"_s, 1}, {u"serial"_s, u" SN-7781 "_s}},
         u"00051"_s, u"MERCADO DOIS"_s, u"SN-7781"_s},
        {"a follow-up of the agenda",
         {{u"autocod"_s, ligacao}, {u"cdemp"_s, 1}, {u"cdcli"_s, 50}, {u"empcli"_s, 1}},
         u"00050"_s, u"MERCADO BOM"_s, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(contexto.AbrirTela(u"TForm_Vendas"_s, c.argumentos));
        QCoreApplication::processEvents();
        ASSERT_TRUE(!abertas.isEmpty() && abertas.last());
        sales::TForm_Vendas &t = *abertas.last();
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.tela(), int(abertas.size())) << "numbered after the one still open";
        EXPECT_EQ(t.DBEdit180->text(), c.cliente);
        EXPECT_EQ(t.nomecli->text(), c.nome);
        EXPECT_EQ(t.DBEdit3->text(), c.pedidoDoCliente);
    }
    for (const QPointer<sales::TForm_Vendas> &t : abertas)
        if (t)
            t->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<sales::TForm_Vendas> &t : abertas)
        delete t.data();
}

// In an optical store a follow-up of the agenda opens the optical order
// screen, which takes nothing of the line, while the equipment's order is a
// sales order there too; the equipment register opens its order whatever the
// count, the main menu and the agenda (optical or not) stop at three.
TEST_P(OrderScreenTest, AnOpticalStoreTakesAFollowUpOnItsOpticalOrderScreenAndTheMenuAndTheAgendaStopAtThree)
{
    // The registry asks the right of the menu entry that owns the screen.
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
    contexto.sessao.TipoEmp = 2;
    QList<QPointer<QWidget>> pedidos;
    contexto.telas.registrar(u"TForm_Vendas"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *w = new QWidget(dono);
        pedidos << w;
        return w;
    });
    contexto.telas.registrar(u"TF_VendasOtica"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"PedidoOtico"_s);
        return d;
    });
    sales::registrarAberturasDoPedido(contexto.telas);
    const QVariantMap daAgenda{{u"autocod"_s, 9}, {u"cdemp"_s, 1}, {u"cdcli"_s, 50}, {u"empcli"_s, 1}};
    QString modal;
    modais.expect([&](QWidget *w) {
        modal = w->objectName();
        qobject_cast<QDialog *>(w)->reject();
    });
    EXPECT_TRUE(contexto.AbrirTela(u"TForm_Vendas"_s, daAgenda));
    EXPECT_EQ(modal, u"PedidoOtico");
    EXPECT_TRUE(pedidos.isEmpty());
    const QVariantMap doEquipamento{{u"cdcli"_s, 50}, {u"empcli"_s, 1}, {u"serial"_s, u"X"_s}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(contexto.AbrirTela(u"TForm_Vendas"_s, doEquipamento));
    ASSERT_EQ(pedidos.size(), 3);
    EXPECT_EQ(pedidos.last()->property("tela").toInt(), 3);
    // The equipment register opens one whatever the count, numbered on;
    // the agenda's, optical or not, and the main menu's are refused.
    caixas.clear();
    EXPECT_TRUE(contexto.AbrirTela(u"TForm_Vendas"_s, doEquipamento));
    ASSERT_EQ(pedidos.size(), 4);
    EXPECT_EQ(pedidos.last()->property("tela").toInt(), 4);
    EXPECT_TRUE(caixas.shown().isEmpty());
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(contexto.AbrirTela(u"TForm_Vendas"_s, daAgenda)) << "an optical store's agenda waits too";
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_EQ(caixas.last().text, u"Só é Permitido abrir 3 telas de Vendas ao mesmo Tempo!");
    EXPECT_EQ(pedidos.size(), 4);
    contexto.sessao.TipoEmp = 1;
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(contexto.AbrirTela(u"TForm_Vendas"_s, daAgenda));
    ASSERT_EQ(caixas.shown().size(), 2);
    EXPECT_EQ(caixas.last().text, u"Só é Permitido abrir 3 telas de Vendas ao mesmo Tempo!");
    EXPECT_EQ(pedidos.size(), 4);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(contexto.AbrirTela(u"TForm_Vendas"_s, {}));
    ASSERT_EQ(caixas.shown().size(), 3);
    EXPECT_EQ(caixas.last().text, u"Só é Permitido abrir 3 telas de Vendas ao mesmo Tempo!");
    EXPECT_EQ(pedidos.size(), 4);
    // A closed screen's number is the next one's, past the limit as well.
    delete pedidos[1].data();
    EXPECT_TRUE(contexto.AbrirTela(u"TForm_Vendas"_s, doEquipamento));
    ASSERT_EQ(pedidos.size(), 5);
    EXPECT_EQ(pedidos.last()->property("tela").toInt(), 2);
    // Below three open, the agenda opens its order again, numbered by the
    // lowest free number.
    delete pedidos[2].data();
    delete pedidos[3].data();
    EXPECT_TRUE(contexto.AbrirTela(u"TForm_Vendas"_s, daAgenda));
    ASSERT_EQ(pedidos.size(), 6);
    EXPECT_EQ(pedidos.last()->property("tela").toInt(), 3);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    for (const QPointer<QWidget> &w : pedidos)
        delete w.data();
}

// The order window opens under the main window's menu and tool bar, which
// it leaves uncovered, and within the screen's free area.
TEST_P(OrderScreenTest, APreVendaAbreAbaixoDoMenuDaJanelaPrincipal)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
    QPointer<QWidget> pedido;
    contexto.telas.registrar(u"TForm_Vendas"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *w = new QWidget(dono);
        w->setMinimumSize(200, 150);
        w->resize(5000, 4000); // wider and taller than any screen
        pedido = w;
        return w;
    });
    sales::registrarAberturasDoPedido(contexto.telas);
    QMainWindow principal;
    principal.menuBar()->addMenu(u"Cadastros"_s);
    principal.addToolBar(u"Atalhos"_s)->addAction(u"Vendas"_s);
    principal.setCentralWidget(new QWidget(&principal));
    principal.setGeometry(principal.screen()->availableGeometry());
    principal.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(contexto.telas.abrir(u"TForm_Vendas"_s, contexto, &principal, {}));
    ASSERT_TRUE(pedido);
    QCoreApplication::processEvents();
    const QRect menu(principal.menuBar()->mapToGlobal(QPoint(0, 0)), principal.menuBar()->size());
    const QRect barra(principal.findChild<QToolBar *>()->mapToGlobal(QPoint(0, 0)),
                      principal.findChild<QToolBar *>()->size());
    const QRect janela = pedido->frameGeometry();
    EXPECT_FALSE(janela.intersects(menu)) << "the menu stays in reach";
    EXPECT_FALSE(janela.intersects(barra)) << "and so does the tool bar";
    EXPECT_GE(janela.top(), principal.centralWidget()->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_TRUE(principal.screen()->availableGeometry().contains(pedido->geometry()))
        << "no larger than the screen's free area: " << pedido->geometry().width() << "x" << pedido->geometry().height()
        << "+" << pedido->geometry().x() << "+" << pedido->geometry().y() << " in "
        << principal.screen()->availableGeometry().width() << "x" << principal.screen()->availableGeometry().height();
    delete pedido.data();
}

// "Desempenho de Vendas" opens the registered performance window modally,
// under its right, and the order goes on at the item code.
TEST_P(OrderScreenTest, ODesempenhoDeVendasAbrePeloBotaoComODireito)
{
    int abertas = 0;
    contexto.telas.registrar(u"Tf_FaturamentoPorVendedor"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"Tf_FaturamentoPorVendedor"_s);
        ++abertas;
        return d;
    });
    EXPECT_FALSE(abrir().grafico->isEnabled()) << "without the right";
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"Pedido de Vendas - Gráfico de vendas do dia"_s});
    sales::TForm_Vendas &t = abrir();
    ASSERT_TRUE(t.grafico->isEnabled());
    QString modal;
    modais.expect([&](QWidget *w) {
        modal = w->objectName();
        qobject_cast<QDialog *>(w)->reject();
    });
    t.grafico->click();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(modal, u"Tf_FaturamentoPorVendedor"_s);
    // The closed dialog may have taken the activation along.
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

// The help on searching answers a click; the tax panel and the credit strip
// name what they show; the customer's information and the item's cost are
// offered only to who holds their rights.
TEST_P(OrderScreenTest, AjudaDaPesquisaRotulosEDireitosDaTela)
{
    sales::TForm_Vendas &t = abrir();
    EXPECT_FALSE(t.Bt_Inforcli->isEnabled());
    EXPECT_TRUE(t.Panel1->custo->isHidden()) << "the cost only with its right";
    EXPECT_EQ(t.StaticText8->text(), u"Click aqui para mais informações de busca"_s);
    EXPECT_EQ(t.StaticText8->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(t.StaticText8, Qt::LeftButton);
    EXPECT_EQ(caixas.last().text, u"Para pesquisar uma palavra em qualquer parte do campo, dê espaço no início, digite a "
                                  "palavra e pressione a seta para baixo. Para fabricante, use 2 espaços!"_s);
    QStringList impostos;
    for (const QLabel *l : t.Panel16->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        impostos << l->text();
    EXPECT_EQ(impostos, (QStringList{u"- ICMS (F12)"_s, u"%"_s, u"- IPI"_s, u"%"_s, u"- PIS"_s, u"%"_s, u"- COFINS"_s,
                                     u"%"_s, u"+ ST"_s}));
    QStringList rotulos;
    for (const QLabel *l : t.findChildren<QLabel *>())
        rotulos << l->text();
    for (const QString &credito : {u"A Vencer"_s, u"Vencido"_s, u"Cheques"_s, u"Pendências"_s})
        EXPECT_TRUE(rotulos.contains(credito)) << credito.toStdString();

    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"Cadastro de Clientes - Info Gerais"_s, u"Pedido de Vendas - Ver custo e compra"_s});
    sales::TForm_Vendas &comDireitos = abrir();
    EXPECT_TRUE(comDireitos.Bt_Inforcli->isEnabled());
    EXPECT_FALSE(comDireitos.Panel1->custo->isHidden());
}

// A proposal number that names no quote says so and keeps the number and the
// focus in its box for another try.
TEST_P(OrderScreenTest, PropostaInexistenteDizQueNaoFoiEncontradaEFicaNoCampo)
{
    sales::TForm_Vendas &t = abrir();
    t.prop->setFocus();
    t.prop->setText(u"999"_s);
    caixas.clear();
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Orçamento não foi encontrado"_s});
    EXPECT_EQ(t.prop->text(), u"999"_s);
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"prop"_s);
}

// A quote brought in takes the payment as it stands for its customer: the
// quote's form and type, the type's exit (its discount rules, the form's
// restriction and dispatch copy), and its rows at the quote's prices.
TEST_P(OrderScreenTest, PropostaTrazidaCarregaOPagamentoDoOrcamento)
{
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, CODIMPFISCAL, DUP_POR_PARCCND, QUITPG, NEGADESC, DESCMAX) "
                 "VALUES (2, 'BOLETO', 'S', 'BOLETO', 'N', 'N', 'S', 5)"_s);
    db().command(u"UPDATE T_FPGTO SET RESTRV = 'S', IMPEXPSN = 'P' WHERE CDFPG = 2"_s);
    db().command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, FPG, TPG, TOTAL) "
                 "VALUES (7, 1, 50, 1, 'MERCADO BOM', 2, 2, 24)"_s);
    sales::TForm_Vendas &t = trazerAProposta7();
    EXPECT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_EQ(t.cbfpg->currentText(), u"002 - BOLETO 30"_s);
    EXPECT_EQ(t.cdfpg, 2);
    EXPECT_EQ(t.cbtipo->currentText(), u"002-BOLETO"_s);
    EXPECT_EQ(t.cdtpg, 2);
    EXPECT_TRUE(t.NegaDesc);
    EXPECT_EQ(t.DescMaxTpg, *sales::pedidos::LerNumeroDigitado(u"5"_s));
    EXPECT_EQ(t.Pedido().cabecalho().restringe_v, u"S"_s);
    EXPECT_EQ(t.ImprimirExp, u"P"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"12"_s));
}

// A quote brought in restores its tax deductions in the panel's edits
// (",0.00"): its percentages, and the values they give on the order as it
// is loaded (2 × 12 less 10 %: 21,60); its discount as the percentage of
// total plus discount (10 off 90: 10 %) and, for a customer who is not
// blocked in a shop whose tables follow the payment form, the table of its
// payment form (5) rather than its own CODTAB (2).
TEST_P(OrderScreenTest, PropostaTrazidaRestauraDeducoesDescontoETabelaDaForma)
{
    contexto.sessao.RepreSN = true;
    contexto.sessao.TabPorFpg = true;
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'VAREJO', 0, 'A'), "
                 "(2, 'MAIS DEZ', 10, 'A'), (5, 'PRAZO', 20, 'A')"_s);
    db().command(u"UPDATE T_FPGTO SET CODTAB = 5 WHERE CDFPG = 2"_s);
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    db().command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, FPG, TPG, CODTAB, TOTAL, DESCONTO, "
                 "PDESCICMS, DESCICMS, PDESCIPI, DESCIPI, PDESCPIS, DESCPIS, PDESCCOFINS, DESCCOFINS) "
                 "VALUES (7, 1, 50, 1, 'MERCADO BOM', 2, 1, 2, 90, 10, 3, 0.6, 2.5, 1.25, 0.65, 0.13, 3.1, 0.62)"_s);
    sales::TForm_Vendas &t = trazerAProposta7();
    const struct
    {
        QLineEdit *edit;
        const char *texto;
    } deducoes[] = {{t.Panel16->EdtPercICMS, "3,00"}, {t.Panel16->EdtVlICMS, "0,65"},
                    {t.Panel16->EdtPercIPI, "2,50"},  {t.Panel16->EdtVlIPI, "0,54"},
                    {t.Panel16->EdtPercPIS, "0,65"},  {t.Panel16->EdtVlPIS, "0,14"},
                    {t.Panel16->EdtPercCOFINS, "3,10"}, {t.Panel16->EdtVlCOFINS, "0,67"}};
    for (const auto &d : deducoes)
        EXPECT_EQ(d.edit->text(), QString::fromLatin1(d.texto)) << d.edit->objectName().toStdString();
    EXPECT_EQ(t.Pedido().cabecalho().pdesc_v, *sales::pedidos::LerNumeroDigitado(u"10"_s));
    EXPECT_EQ(t.DBEdit3->text(), u"PROP7"_s);
    ASSERT_GE(t.NomeTab->count(), 1);
    EXPECT_EQ(t.NomeTab->currentText(), u"005-PRAZO"_s);
    // Enter in a percentage brought in keeps its deduction.
    t.Panel16->EdtPercICMS->setFocus();
    QTest::keyClick(t.Panel16->EdtPercICMS, Qt::Key_Return);
    EXPECT_EQ(t.Panel16->EdtPercICMS->text(), u"3,00"_s);
    EXPECT_EQ(t.Panel16->EdtVlICMS->text(), u"0,65"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter in the proposal number: without a number the item code is next;
// with one, the quote is brought in at once, as "Ok" does (the button takes
// no focus of its own), and the item code is next.
TEST_P(OrderScreenTest, EnterNaPropostaTrazOOrcamentoOuVaiAoItem)
{
    db().command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, FPG, TPG, TOTAL) "
                 "VALUES (7, 1, 50, 1, 'MERCADO BOM', 1, 1, 24)"_s);
    db().command(u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, EMPITEM, DEITEM, QTDE, PRECO) "
                 "VALUES (1, 1, 7, 1, 12, 1, 'ARROZ', 2, 12)"_s);
    sales::TForm_Vendas &t = abrir();
    t.prop->setFocus();
    QTest::keyClick(t.prop, Qt::Key_Return);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_NE(t.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_TRUE(t.Pedido().vazio());

    t.prop->setFocus();
    QTest::keyClicks(t.prop, u"7"_s);
    QTest::keyClick(t.prop, Qt::Key_Return);
    EXPECT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"12"_s));
    EXPECT_TRUE(t.prop->text().isEmpty()) << "the number is emptied once its quote is in";
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

// While a proposal is brought in, its customer's load does not judge the
// customer's credit: the quote's load does, without the warning, and offers
// the forms the customer may use, so a credit form closed to a blocked
// customer gives way to the first one offered. The same quote typed in
// warns once, from the customer's load.
TEST_P(OrderScreenTest, PropostaTrazidaJulgaOCreditoSemOAvisoDaCargaDoCliente)
{
    db().command(u"UPDATE T_TPGTO SET CODIMPFISCAL = 'DINHEIRO', DUP_POR_PARCCND = 'N', QUITPG = 'N' WHERE CDTPG = 1"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (2, 30, 100, 1)"_s);
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG, NRVEN) "
                 "VALUES (1, 1, 51, 1, 80, 0, ?, 'A', ?, 0)"_s,
                 {quando(agora().addDays(-10)), quando(agora().addDays(-40))});
    db().command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, FPG, TPG, TOTAL) "
                 "VALUES (8, 1, 51, 1, 'MERCADO DOIS', 2, 1, 24)"_s);
    db().command(u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, EMPITEM, DEITEM, QTDE, PRECO) "
                 "VALUES (1, 1, 8, 1, 12, 1, 'ARROZ', 2, 12)"_s);
    const QString aviso = u"* * *  Problemas com Cliente  * * *\r\rChecar Limite de Crédito, Duplicatas Vencidas, "
                          "Cheques Devolvidos, Outras Pendências...!"_s;
    sales::TForm_Vendas &t = abrir();
    t.importando = true;
    t.prop->setFocus();
    t.prop->setText(u"8"_s);
    caixas.clear();
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO DOIS"_s);
    EXPECT_FALSE(caixas.texts().contains(aviso)) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(t.bloqueado);
    EXPECT_EQ(t.cbfpg->findText(u"002 - BOLETO 30"_s), -1);
    EXPECT_EQ(t.cbfpg->currentText(), u"001 - A VISTA"_s);
    EXPECT_EQ(t.cdfpg, 1);
    EXPECT_EQ(t.cbtipo->currentText(), u"001-DINHEIRO"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);

    t.importando = false;
    QApplication::setActiveWindow(&t);
    t.prop->setFocus();
    t.prop->setText(u"8"_s);
    caixas.clear();
    QTest::mouseClick(t.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().count(aviso), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(t.bloqueado);
    EXPECT_EQ(t.cbfpg->currentText(), u"001 - A VISTA"_s);
    EXPECT_EQ(t.Pedido().quantidade(), 1);
}

// "Limpar a tela" whose item file cannot be deleted says which file and
// leaves the screen as it is; once the file can go, the screen is cleared.
TEST_P(OrderScreenTest, LimparATelaComOArquivoPresoDizQualEMantemATela)
{
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    // A folder where the item file goes cannot be removed as a file.
    const sales::pedidos::ArquivosDoPedido arquivos(1);
    ASSERT_TRUE(QDir().mkpath(arquivos.caminhoDosItens()));
    caixas.clear();
    t.SpeedButton2Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Erro ao apagar: "_s + QDir::toNativeSeparators(arquivos.caminhoDosItens())});
    EXPECT_EQ(t.nomecli->text(), u"MERCADO BOM"_s) << "the screen is not cleared";
    ASSERT_TRUE(QDir(arquivos.caminhoDosItens()).removeRecursively());
    caixas.clear();
    t.SpeedButton2Click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_NE(t.nomecli->text(), u"MERCADO BOM"_s) << "cleared for the next order";
}

// The grid's price column is typed over as the price field is, for who may
// change prices: a "." is the comma, the posting's rules raise a price below
// the minimum, and the totals follow. The code column is never typed over
// in the grid; without either price right the price column is not either.
TEST_P(OrderScreenTest, PrecoDigitadoNaGradeComODireito)
{
    const struct
    {
        const char *nome;
        QStringList direitos;
        bool editavel;
        // Typed in the cell twice: the prices and totals that follow.
        const char16_t *primeiro, *precoDoPrimeiro, *totalDoPrimeiro, *segundo, *precoDoSegundo, *totalDoSegundo;
    } casos[] = {
        {"Alterar Preços: below the minimum goes up to it", {u"PedidodeVendasAlterarPreos1"_s}, true,
         u"6.5", u"6,5", u"13,00", u"1", u"6", u"12,00"},
        {"Alterar Preços pra Cima: below the list price goes up to it", {u"PedidodeVendasAlterarPreos2"_s}, true,
         u"9.5", u"9,5", u"19,00", u"6,5", u"7", u"14,00"},
        {"neither: not typed over", {}, false, u"6.5", u"7", u"14,00", nullptr, nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, c.direitos);
        sales::pedidos::ArquivosDoPedido(1).ApagarAposGravar(); // the last case's order
        sales::TForm_Vendas &t = abrir();
        clicarNoCodigo();
        digitar(u"14"_s);
        digitar(u"2"_s);
        EXPECT_EQ(t.DBEdit191->isReadOnly(), !c.editavel);
        QTest::keyClick(t.DBEdit191, Qt::Key_Return);
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        ASSERT_EQ(t.dbedit183->text(), u"14,00"_s);
        const QAbstractItemModel *m = t.dbgven->model();
        EXPECT_EQ(bool(m->flags(m->index(0, 6)) & Qt::ItemIsEditable), c.editavel);
        EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable) << "the code column";
        QTest::keyClick(t.DBEdit1, Qt::Key_Down);
        ASSERT_EQ(focado(), u"dbgven"_s);
        const auto digitarNaCelula = [&](const QString &texto) {
            QApplication::setActiveWindow(&t);
            t.dbgven->setFocus();
            t.dbgven->setCurrentIndex(m->index(0, 6));
            QTest::keyClicks(t.dbgven, texto.left(1));
            QWidget *editor = QApplication::focusWidget();
            ASSERT_NE(editor, nullptr);
            if (editor != t.dbgven) {
                QTest::keyClicks(editor, texto.mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            QCoreApplication::processEvents();
        };
        const auto preco = [](const char16_t *texto) { return *sales::pedidos::LerNumeroDigitado(QString::fromUtf16(texto)); };
        digitarNaCelula(QString::fromUtf16(c.primeiro));
        EXPECT_EQ(t.Pedido().item(0).precpra_iv, preco(c.precoDoPrimeiro));
        EXPECT_EQ(t.dbedit183->text(), QString::fromUtf16(c.totalDoPrimeiro));
        if (!c.editavel)
            continue;
        EXPECT_EQ(focado(), u"DBEdit1"_s) << "the grid's Enter";
        EXPECT_EQ(m->data(m->index(0, 6)).toString(), sales::pedidos::FormatarNumero(preco(c.precoDoPrimeiro), 2));
        digitarNaCelula(QString::fromUtf16(c.segundo));
        EXPECT_EQ(t.Pedido().item(0).precpra_iv, preco(c.precoDoSegundo));
        EXPECT_EQ(t.dbedit183->text(), QString::fromUtf16(c.totalDoSegundo));
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

// Every new order starts without the suggestion file of the screen (the
// lists append to it, so F9 would enter the last order's items again): at
// the opening, and again at "Limpar a tela".
TEST_P(OrderScreenTest, NovoPedidoComecaSemAsSugestoesDoAnterior)
{
    const QString sugestoes = sales::pedidos::ArquivosDoPedido(1).caminhoDaSugestao();
    const auto sugerir = [&] {
        QFile f(sugestoes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("00000014 001 0001,0000\r\n");
    };
    sugerir();
    sales::TForm_Vendas &t = abrir();
    EXPECT_FALSE(QFile::exists(sugestoes)) << "left by an order of before";
    sugerir();
    const sales::pedidos::ArquivosDoPedido outra(2);
    {
        QFile f(outra.caminhoDaSugestao());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    caixas.clear();
    t.SpeedButton2Click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(sugestoes));
    EXPECT_TRUE(QFile::exists(outra.caminhoDaSugestao())) << "another screen's own";
    // A file that stays is named, and the new order is not started.
    ASSERT_TRUE(QDir().mkpath(sugestoes));
    caixas.clear();
    t.SpeedButton2Click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().at(0).contains(u"VendSug001.sys"_s)) << caixas.texts().at(0).toStdString();
    ASSERT_TRUE(QDir(sugestoes).removeRecursively());
}

// The key hints follow the item of the row: F1 with its right, F6 for a
// produced item, the four texts of the rule.
TEST_P(OrderScreenTest, AsDicasDeTeclasSeguemOItemDaLinha)
{
    struct Caso
    {
        bool comF1, produzido;
        QString dica;
    };
    const Caso casos[] = {
        {true, true, u"F1-Desc.NFE  F6-Formulação  F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s},
        {false, true, u"F6-Formulação  F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s},
        {true, false, u"F1-Desc.NFE  F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s},
        {false, false, u"F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s},
    };
    sales::ParteDoRodape rodape(nullptr, nullptr);
    for (const Caso &c : casos) {
        rodape.MostrarAtalhosDoItem(c.comF1, c.produzido);
        EXPECT_EQ(rodape.Label23->text(), c.dica) << c.comF1 << c.produzido;
    }

    // On the screen: the show's hints, then those of the item typed.
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasUsarteclaF11"_s});
    sales::TForm_Vendas &t = abrir();
    auto *dica = t.findChild<QLabel *>(u"Label23"_s);
    ASSERT_NE(dica, nullptr);
    EXPECT_EQ(dica->text(), u"F1-Desc.NFE  F6-Formulação  F7-Imediata  F8-Obs  F9-Histórico"_s);
    t.DBEdit1->setFocus();
    digitar(u"14"_s);
    EXPECT_EQ(dica->text(), u"F1-Desc.NFE  F7-Imediata  F8-Obs  F9 - Lista de Indicação"_s) << "FEIJAO is not produced";
}

// "Total" shows the billing forecast of the order's total under the
// payment condition chosen, on its two-column page.
TEST_P(OrderScreenTest, OTotalAbreAPrevisaoDeFaturamentoDaCondicao)
{
    contexto.telas.registrar(u"TF_PrevFpgto"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"TF_PrevFpgto"_s);
        return d;
    });
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"12"_s);
    digitar(u"3"_s);
    digitar(u"9,8"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    ASSERT_GT(t.cbfpg->count(), 0);
    QVariantMap visto;
    int largura = 0;
    modais.expect([&](QWidget *w) {
        for (const char *p : {"ST", "Valor", "fpgto"})
            visto.insert(QString::fromLatin1(p), w->property(p));
        largura = w->width();
        qobject_cast<QDialog *>(w)->reject();
    });
    t.SpeedButton4->click();
    EXPECT_EQ(visto.value(u"ST"_s).toString(), u"V"_s);
    EXPECT_EQ(visto.value(u"fpgto"_s).toInt(), t.cbfpg->currentText().left(3).toInt());
    EXPECT_EQ(visto.value(u"Valor"_s).toString(), t.DBText2->text());
    EXPECT_EQ(largura, 288);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(OrderScreenTest, ARegistroAbreATela)
{
    shell::RegistroDeTelas registro;
    sales::setupSalesScreens(registro);
    // The registry asks the right of the menu entry that owns the screen.
    contexto.direitos = shell::DireitosDoUsuario(u"ADM"_s, true, {});
    std::unique_ptr<QWidget> w(registro.criar(u"TForm_Vendas"_s, contexto, nullptr));
    ASSERT_NE(dynamic_cast<sales::TForm_Vendas *>(w.get()), nullptr);
}

// The production board opens the delivery address and the payment detail
// of the sales screens by their names.
TEST_P(OrderScreenTest, OQuadroDeProducaoAbreOEnderecoEOPagamentoPeloNome)
{
    sales::setupSalesScreens(contexto.telas);
    Session &s = db();
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (2, 'CARTAO', 'S')"_s);
    s.command(u"UPDATE T_CLI SET ENDENT = 'RUA DO CLIENTE', BAIENT = 'CENTRO' WHERE CDCLI = 50"_s);
    s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, EMISVEN_V, STATUS_V, STPROD, CDCLI_V, EMPCLI, "
              "CDVEN_V, CDFPG_V, CDTPG_V, TOTVEN_V) VALUES (900, 900, 1, ?, 'E', 'P', 50, 1, 1, 1, 1, 30), "
              "(901, 901, 1, ?, 'A', 'P', 51, 1, 1, 1, 1, 20)"_s,
              {relogio.now(), relogio.now()});
    s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, TEMFORM, "
              "ST, MP) VALUES (1, 900, 1, 12, 1, 'ARROZ', 1, 'S', 'S', 'N'), (2, 901, 1, 12, 1, 'ARROZ', 1, 'S', 'S', "
              "'N')"_s);
    s.command(u"INSERT INTO T_ENDENT (NRVEN, CDEMP, ENDE, BAIR, CIDA, UF) VALUES (901, 1, 'RUA DA OBRA', 'NOVO', "
              "'MANAUS', 'AM')"_s);
    s.command(u"INSERT INTO T_PGCAIXA (NRVEN, EMPVEN, CDTPG, VALOR, PARCELAS, REGISTRO) VALUES (900, 1, 2, 20, 2, 1), "
              "(900, 1, 1, 10, 1, 2)"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    stock::Tf_ContProd f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.BitBtn1->click();
    ASSERT_EQ(f.Quadro().ordens.size(), 2);
    QStringList endereco;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TFtrocaendent *>(w);
        ASSERT_NE(d, nullptr);
        endereco = QStringList{d->ed_ende->text(), d->ed_bairro->text(), d->ed_cidade->text()};
        d->reject();
    });
    f.DBGrid1->setCurrentCell(1, 0);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(endereco, (QStringList{u"RUA DA OBRA"_s, u"NOVO"_s, u"MANAUS"_s}));
    // Without an address of its own the order gets the customer's.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TFtrocaendent *>(w);
        ASSERT_NE(d, nullptr);
        endereco = QStringList{d->ed_ende->text(), d->ed_bairro->text()};
        d->reject();
    });
    f.DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(endereco, (QStringList{u"RUA DO CLIENTE"_s, u"CENTRO"_s}));
    // Space: the payments of the effected order, by type.
    QStringList pagamentos;
    QString titulo;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::Tf_detpgvenda *>(w);
        ASSERT_NE(d, nullptr);
        titulo = d->windowTitle();
        for (int l = 0; l < d->DBGrid1->rowCount(); ++l)
            pagamentos << d->DBGrid1->item(l, 0)->text() + u' ' + d->DBGrid1->item(l, 1)->text();
        d->reject();
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_Space);
    EXPECT_EQ(titulo, u"Detalhamento Venda Nr.: 900"_s);
    EXPECT_EQ(pagamentos, (QStringList{u"CARTAO 20,00"_s, u"DINHEIRO 10,00"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(OrderScreenTest);

} // namespace
} // namespace vx::test
