#include "tests/sales/orders/OrderScreenFixture.h"

#include "sales/forms/PartesDaTelaDePedido.h"
#include "stock/forms/TF_ReqVendas.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableView>

namespace vx::test {
namespace {

using sales::pedidos::Decimal;

Decimal d(const char *t) { return *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(t)); }

// An item typed by its code on the order screen, as a user types it:
// TALHADEIRA (60) with a register of values of its own.
class ItemEntryScreenTest : public OrderScreenFixture
{
protected:
    void semear() override
    {
        OrderScreenFixture::semear();
        Session &s = db();
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, QTEMBITEM, CDGRUIT, PRECO, PRECOATAC, PRECOMIN, "
                  "CUSTO, VALCMP, CODCST, CLASFIS, NEGATIVO, ATIVOSN, PRVCHEG, QTDEPRVCHE, DATAULTENT, SALDOULTENT, "
                  "OBSITEM, BARCODEIT, LIBERADOCOMSENHA, PESOBR, PERCOM) VALUES (60, 1, 'TALHADEIRA', 'PC', 1, 3, 40, 35, "
                  "30, 20.5, 18, '000', '82054000', 'N', 'S', ?, 24, ?, 48, 'lamina temperada', '7890000000600', 'N', "
                  "0.75, 4)"_s,
                  {quando(agora().addDays(10)), quando(agora().addDays(-30))});
        s.command(u"UPDATE T_SALDOIT SET SALDO = 1234.5 WHERE CDITEM = 60 AND CDEMP = 1"_s);
        s.command(u"INSERT INTO T_ALTPRCIT (CDITEM, EMPITEM, DATALT, OLDPRC, NEWPRC) VALUES (60, 1, ?, 38, 40)"_s,
                  {quando(agora().addDays(-4))});
    }
};

// The details panel of the item typed: its prices, the balance as money is
// written, the last receipt, the expected arrival (its receipt is more than
// a week older), the last price change with its note, barcode and
// classification.
TEST_P(ItemEntryScreenTest, ThePanelOfTheTypedItem)
{
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    digitar(u"60"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
    const sales::ParteDosDetalhes &p = *t.Panel1;
    EXPECT_TRUE(p.isVisible());
    const std::pair<const char *, QLabel *> rotulos[] = {
        {"saldoEst", p.saldoEst},       {"custo", p.custo},         {"precoven", p.precoven},
        {"precomin", p.precomin},       {"obsitem", p.obsitem},     {"DataEntrada", p.DataEntrada},
        {"SaldoEntrada", p.SaldoEntrada}, {"prvChe", p.prvChe},     {"qtdChe", p.qtdChe},
        {"UltAltpreco", p.UltAltpreco}, {"Label25", p.Label25},     {"lbncm", p.lbncm},
        {"lbclasfis", p.lbclasfis},     {"precopromo", p.precopromo},
    };
    const QString esperados[] = {
        u"1.234,50"_s,   u"20,50"_s, u"40,00"_s, u"30,00"_s, u"LAMINA TEMPERADA"_s,
        agora().addDays(-30).toString(u"dd/MM/yyyy"_s), u"48"_s, agora().addDays(10).toString(u"dd/MM/yyyy"_s), u"24"_s,
        agora().addDays(-4).toString(u"dd/MM/yyyy"_s), u"Alteração de preço"_s, u"7890000000600"_s, u"82054000"_s,
        u"0,00"_s,
    };
    for (int k = 0; k < int(std::size(rotulos)); ++k) {
        SCOPED_TRACE(rotulos[k].first);
        EXPECT_EQ(rotulos[k].second->text(), esperados[k]);
    }
}

// A product sold only after a password: the supervisor's release in its
// mode 4, titled "Venda só liberada com senha:" without its figures;
// refused, no row and the code field again; released, the row goes on to
// its quantity; an administrator is not asked.
TEST_P(ItemEntryScreenTest, AProductSoldOnlyWithAPasswordAsksTheSupervisor)
{
    db().command(u"UPDATE T_ITENS SET LIBERADOCOMSENHA = 'S' WHERE CDITEM = 60"_s);
    const struct
    {
        const char *nome;
        bool administrador, libera;
    } casos[] = {{"refused", false, false}, {"administrator", true, false}, {"released", false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos =
            shell::DireitosDoUsuario(u"VENDEDOR"_s, c.administrador, {u"PedidodeVendasAlterarPreos1"_s});
        dialogos.liberacoes.clear();
        dialogos.liberacao.ok = c.libera;
        caixas.clear();
        sales::TForm_Vendas &t = abrir();
        clicarNoCodigo();
        digitar(u"60"_s);
        if (c.administrador) {
            EXPECT_TRUE(dialogos.liberacoes.isEmpty());
            EXPECT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(dialogos.liberacoes.size(), 1);
        const shell::PedidoDeLiberacao &p = dialogos.liberacoes.at(0);
        EXPECT_EQ(p.modo, 4);
        EXPECT_EQ(p.titulo, u"Venda só liberada com senha:"_s);
        EXPECT_TRUE(p.esconderInformado) << "its group and figure hidden";
        if (c.libera) {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
            EXPECT_EQ(focado(), u"DBEdit190"_s);
            digitar(u"1"_s);
            digitar(u"40"_s);
            EXPECT_EQ(t.Pedido().quantidade(), 1);
        } else {
            EXPECT_EQ(caixas.texts(), QStringList{u"A venda deste produto não foi autorizada!"_s});
            EXPECT_EQ(focado(), u"DBEdit1"_s);
            EXPECT_TRUE(t.DBEdit1->text().isEmpty());
            EXPECT_EQ(t.Pedido().quantidade(), 0);
            EXPECT_FALSE(t.Panel1->isVisible());
        }
    }
}

// A new row takes the practised price of the chosen price table (10 % up
// for MERCADO BOM) as every row already on the order does.
TEST_P(ItemEntryScreenTest, ARowTypedOnAPriceTableTakesItsPrice)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (2, 'MAIS DEZ', 10, 'A')"_s);
    db().command(u"UPDATE T_CLI SET PRECPRA = 2 WHERE CDCLI = 50"_s);
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_TRUE(t.NomeTab->currentText().startsWith(u"002-"_s)) << t.NomeTab->currentText().toStdString();
    clicarNoCodigo();
    digitar(u"60"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
    digitar(u"1"_s);
    EXPECT_EQ(t.DBEdit191->text(), u"44,00"_s);
}

// Enter or Tab in an empty code field goes on to the next field, as in any
// other field; nothing is looked up.
TEST_P(ItemEntryScreenTest, EnterOrTabInAnEmptyCodeGoesOn)
{
    for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(tecla == Qt::Key_Tab ? "Tab" : "Enter");
        sales::TForm_Vendas &t = abrir();
        clicarNoCodigo();
        ASSERT_EQ(focado(), u"DBEdit1"_s);
        QTest::keyClick(t.DBEdit1, tecla);
        EXPECT_NE(focado(), u"DBEdit1"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(t.Pedido().quantidade(), 0);
    }
}

// A scale label: its code becomes the item's, its weight the row's
// quantity (the first layout's weight, the second layout's amount over the
// list price); a plain code gives 1.
TEST_P(ItemEntryScreenTest, AScaleLabelGivesTheWeightAsTheQuantity)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 50 WHERE CDITEM IN (123, 4567) AND CDEMP = 1"_s);
    const struct
    {
        const char *etiqueta;
        bool segundoLeiaute;
        const char *codigo, *quantidade;
    } casos[] = {{"2000123012508", false, "123", "1,25"},
                 // its amount, characters 6 to 13, is 67.004,00 at 40,00 a kilo
                 {"2004567004000", true, "4567", "1.675,1"},
                 {"123", false, "123", "1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.etiqueta);
        contexto.empresa.SetLERBARRASMOD2(c.segundoLeiaute ? u"S"_s : u"N"_s);
        contexto.empresa.SetLERBARRASMOD2DIGITOS(u"4"_s);
        caixas.clear();
        sales::TForm_Vendas &t = abrir();
        clicarNoCodigo();
        digitar(QString::fromLatin1(c.etiqueta));
        ASSERT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(t.DBEdit1->text(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(t.DBEdit190->text(), QString::fromLatin1(c.quantidade));
    }
}

// A lookup the database fails: the failure is said and logged beside the
// program with the screen's fields, and the code typed stays in its field
// for another try.
TEST_P(ItemEntryScreenTest, ALookupTheDatabaseFailsIsLoggedAndKeepsTheCode)
{
    sales::TForm_Vendas &t = abrir();
    clicarNoCodigo();
    db().command(u"ALTER TABLE t_itreserv RENAME TO t_itreserv_fora"_s);
    digitar(u"60"_s);
    db().command(u"ALTER TABLE t_itreserv_fora RENAME TO t_itreserv"_s);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().at(0).contains(u"t_itreserv"_s, Qt::CaseInsensitive)) << caixas.texts().at(0).toStdString();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_EQ(t.DBEdit1->text(), u"60"_s);
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    QFile log(QDir(home.path()).filePath(u"Log/Consit_20240325.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << log.fileName().toStdString();
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.startsWith(u"[25/03/2024 10:00:00] AbrirConsultaItensPorCodigo(60)\n"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"\nEmpresa=1\nUsuario=VENDEDOR\nDBEdit1=60\nDBEdit187=\nDescricaoAnterior=\n"
                               "Cliente=00001\nControleAtivo=DBEdit1\n"_s))
        << texto.toStdString();
    // Typed again once the database answers, it is found.
    caixas.clear();
    digitar(u"60"_s);
    EXPECT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
}

// The code field's keys, each with a code typed and not yet looked up: the
// field keeps no half-typed row behind a key that leaves it, and nothing is
// looked up on the way.
TEST_P(ItemEntryScreenTest, TheKeysOfTheCodeField)
{
    const struct
    {
        const char *nome;
        Qt::Key tecla;
        const char *foco;
    } casos[] = {
        {"F11: the customer", Qt::Key_F11, "DBEdit180"},
        {"F5: the proposal", Qt::Key_F5, "prop"},
        {"F3: the field itself", Qt::Key_F3, "DBEdit1"},
        {"F4: the discount value", Qt::Key_F4, "DBEdit185"},
        {"Down: the grid", Qt::Key_Down, "dbgven"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        sales::TForm_Vendas &t = abrir();
        clicarNoCodigo();
        QTest::keyClicks(t.DBEdit1, u"60"_s);
        QTest::keyClick(t.DBEdit1, c.tecla);
        EXPECT_EQ(focado(), QString::fromLatin1(c.foco));
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(t.Pedido().quantidade(), 0);
        EXPECT_FALSE(t.Panel1->isVisible()) << "no lookup";
    }
}

// Asked of the stores, the dialog shows the price offered to the customer
// (his last price here, below the list), and each store's row keeps it as
// its former price.
TEST_P(ItemEntryScreenTest, TheStoresAreAskedAtTheOfferedPrice)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 6 WHERE CDITEM = 60 AND CDEMP = 2"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V) "
                 "VALUES (900, 1, 50, 1, 'E', ?, 36)"_s,
                 {quando(agora().addDays(-10))});
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, ST) "
                 "VALUES (900, 1, 1, 60, 1, 1, 36, 'S')"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    contexto.empresa.SetCARREGAULTPRCVEN(u"S"_s);
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    QString preco, pendente;
    modais.expect([&](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        if (!r) {
            w->close();
            return;
        }
        preco = r->Label2->text();
        pendente = r->Qtde->text();
        ASSERT_EQ(r->Lojas().size(), 2);
        r->DigitarQuantidade(1, u"2"_s);
        QTest::mouseClick(r->btOk, Qt::LeftButton);
        if (r->isVisible())
            r->accept();
    });
    clicarNoCodigo();
    digitar(u"60"_s);
    EXPECT_EQ(preco, u"Preço: R$ 36,00"_s);
    EXPECT_EQ(pendente, u"Pendente: 0,00"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    const sales::pedidos::ItemDoPedido &l = t.Pedido().item(0);
    EXPECT_EQ(l.cdemp_iv, 2);
    EXPECT_EQ(l.qtdeSol_iv, d("2"));
    EXPECT_EQ(l.saldolocal, d("6"));
    EXPECT_EQ(l.oldpreco, d("36"));
    EXPECT_EQ(l.precven_iv, d("40")) << "the list price";
}

// Asked of the stores, nothing asked leaves the order without a row.
TEST_P(ItemEntryScreenTest, NothingAskedOfTheStoresLeavesNoRow)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    sales::TForm_Vendas &t = abrir();
    bool pediu = false;
    modais.expect([&pediu](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(r, nullptr);
        pediu = true;
        r->reject();
    });
    clicarNoCodigo();
    digitar(u"60"_s);
    EXPECT_TRUE(pediu);
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    // The closed dialog may have taken the activation along.
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit1"_s);
}

// A service holds no stock: asked of the stores, the quantity asked of a
// store with no balance stands, with no "Saldo insuficiente!", and the row
// enters the order.
TEST_P(ItemEntryScreenTest, AServiceAskedOfTheStoresNeedsNoBalance)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_ITENS SET SERVICOSN = 'S', NEGATIVO = 'N' WHERE CDITEM = 60"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 60"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    sales::TForm_Vendas &t = abrir();
    QString pedido;
    modais.expect([&pedido](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        if (!r) {
            w->close();
            return;
        }
        ASSERT_EQ(r->Lojas().size(), 2);
        r->DigitarQuantidade(0, u"3"_s);
        pedido = r->Lojas().at(0).sol.toString(2);
        QTest::mouseClick(r->btOk, Qt::LeftButton);
        if (r->isVisible())
            r->accept();
    });
    clicarNoCodigo();
    digitar(u"60"_s);
    EXPECT_EQ(pedido, u"3,00"_s);
    EXPECT_FALSE(caixas.texts().join(u'|').contains(u"Saldo insuficiente!"_s)) << caixas.texts().join(u'|').toStdString();
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    const sales::pedidos::ItemDoPedido &l = t.Pedido().item(0);
    EXPECT_EQ(l.cdemp_iv, 1);
    EXPECT_EQ(l.qtdeSol_iv, d("3"));
    EXPECT_TRUE(l.servico);
    EXPECT_EQ(l.qtdepend, d("0")) << "nothing of a service is left for a store to supply";
}

// Where descriptions come from the invoice description, a row asked of a
// store carries the item's note and factory reference as its complement.
TEST_P(ItemEntryScreenTest, AStoresRowOnInvoiceDescriptionsCarriesTheNoteAndFactoryReference)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_ITENS SET DEFAT = 'TALHADEIRA 1/2 POL', COD_DO_FAB = ' gd-60 ' WHERE CDITEM = 60"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    contexto.config.SetITEMCOMPLE_IV(u"S"_s);
    sales::TForm_Vendas &t = abrir();
    modais.expect([](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(r, nullptr);
        r->DigitarQuantidade(0, u"1"_s);
        QTest::mouseClick(r->btOk, Qt::LeftButton);
        if (r->isVisible())
            r->accept();
    });
    clicarNoCodigo();
    digitar(u"60"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).deitem_iv, u"TALHADEIRA 1/2 POL"_s);
    EXPECT_EQ(t.Pedido().item(0).NumSerie, u"LAMINA TEMPERADA  GD-60"_s);
}

// Taken from the search results by a user who may not see manufacturers,
// the rows asked of the stores carry no manufacturer text (the search's
// dash is the chosen row's alone).
TEST_P(ItemEntryScreenTest, AStoresRowTakenFromTheSearchShowsNoManufacturerWithoutTheRight)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'GEDORE' WHERE CDITEM = 60"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    sales::TForm_Vendas &t = abrir();
    modais.expect([](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(r, nullptr);
        r->DigitarQuantidade(0, u"1"_s);
        QTest::mouseClick(r->btOk, Qt::LeftButton);
        if (r->isVisible())
            r->accept();
    });
    clicarNoCodigo();
    QTest::mouseClick(t.DBEdit187, Qt::LeftButton);
    digitar(u"talha"_s);
    ASSERT_TRUE(t.EmPesquisa()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(t.dbgven->model()->rowCount(), 1);
    QTest::keyClick(t.dbgven, Qt::Key_Return);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 60);
    EXPECT_EQ(t.Pedido().item(0).marca_iv, QString());
}

// A user who may not change prices types the price of an item on promotion
// only: the next item's price is read-only again, whatever is typed into it.
TEST_P(ItemEntryScreenTest, ThePriceOfAPromotionLeavesTheNextItemsPriceReadOnly)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {});
    sales::TForm_Vendas &t = abrir();
    EXPECT_TRUE(t.DBEdit191->isReadOnly());
    clicarNoCodigo();
    digitar(u"12"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
    digitar(u"1"_s);
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    EXPECT_FALSE(t.DBEdit191->isReadOnly()) << "on promotion";
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u'|').toStdString();

    digitar(u"60"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s) << caixas.texts().join(u'|').toStdString();
    digitar(u"1"_s);
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    EXPECT_TRUE(t.DBEdit191->isReadOnly()) << "no promotion, no right";
    QTest::keyClicks(t.DBEdit191, u"99"_s);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 2) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(t.Pedido().item(1).precpra_iv, sales::pedidos::Decimal::fromInt(40));
}

VX_DB_TEST_SUITE(ItemEntryScreenTest);

} // namespace
} // namespace vx::test
