#include "tests/sales/orders/OrderScreenFixture.h"

#include "registers/forms/RegistersScreens.h"
#include "registers/forms/TFRMEquipamento.h"
#include "sales/forms/SalesScreens.h"
#include "core/report/Report.h"
#include "core/report/Renderer.h"
#include "sales/forms/TF_Info_cli.h"
#include "sales/forms/Tf_EndeEntPed.h"
#include "sales/forms/Tf_VendSug.h"
#include "stock/forms/TF_ReqVendas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class CustomerInfoScreenTest : public OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sales::setupSalesScreens(contexto.telas);
        registers::setupRegistersScreens(contexto.telas);
    }
    // A title of customer 50 due `dias` days from now: 1 % a day, fine 2 %.
    void titulo(int nrtit, int dias, const char *valor)
    {
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, VENTIT, JURDIA, MULVEN, PCTIT, "
                     "STATIT) VALUES (1, ?, 1, 50, 1, ?, ?, 1, 2, 0, 'A')"_s,
                     {nrtit, QString::fromLatin1(valor), quando(QDateTime(agora().date().addDays(dias), QTime(0, 0)))});
    }
    void carregarCliente50()
    {
        tela->DBEdit180->setFocus();
        digitar(u"50"_s);
        ASSERT_EQ(tela->nomecli->text(), u"MERCADO BOM"_s);
    }
    // A company that takes purchase orders, with customer 50 loaded on the
    // screen; its order 100 of three days ago used the number "OC-9".
    void ordemDeCompraJaUsada()
    {
        pedidoDoCliente(100, 3, "10");
        db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = 'OC-9' WHERE NRVEN_V = 100"_s);
        contexto.empresa.SetTIPOEMP(u"01 INDUSTRIA"_s);
        abrir();
        carregarCliente50();
    }
    static sales::TF_Info_cli *info(QWidget *w)
    {
        auto *d = qobject_cast<sales::TF_Info_cli *>(w);
        EXPECT_NE(d, nullptr);
        return d;
    }
};

// From the order screen: the customer's orders over a period typed by
// keys, a title three days late with its interest and fine, and "Importar"
// bringing the chosen order's rows into the new order.
TEST_P(CustomerInfoScreenTest, TheOrderScreenOpensTheInformationAndImportsAnOrder)
{
    pedidoDoCliente(100, 3, "10");
    titulo(1, -3, "100");
    titulo(2, 4, "30");
    EXPECT_FALSE(abrir().Bt_Inforcli->isEnabled()) << "without the right";
    EXPECT_EQ(tela->Bt_Inforcli->toolTip(), u"Informações gerais F1"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"Cadastro de Clientes - Info Gerais"_s});
    abrir();
    ASSERT_TRUE(tela->Bt_Inforcli->isEnabled());
    carregarCliente50();
    bool viu = false;
    modais.expect([&](QWidget *w) {
        sales::TF_Info_cli *d = info(w);
        if (!d)
            return w->close(), void();
        EXPECT_EQ(d->windowTitle(), u"MERCADO BOM"_s);
        EXPECT_TRUE(d->btImportar->isVisible());
        EXPECT_EQ(d->btImportar->text(), u"Importar para a venda..."_s);
        EXPECT_EQ(d->PageControl1->currentIndex(), 1);
        EXPECT_EQ(d->DBGrid1->rowCount(), 0); // today only
        d->pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d->btOk, Qt::LeftButton);
        EXPECT_EQ(d->DBGrid1->rowCount(), 1);
        EXPECT_EQ(d->DBGrid1->item(0, 2)->text(), u"100"_s);
        d->PageControl1->setCurrentIndex(2);
        EXPECT_EQ(d->lbVencidos->text(), u"100,00"_s);
        EXPECT_EQ(d->lbAVencer->text(), u"30,00"_s);
        EXPECT_EQ(d->lbJurMul->text(), u"5,00"_s);
        EXPECT_EQ(d->lbTotal->text(), u"135,00"_s);
        EXPECT_EQ(d->DBGrid2->rowCount(), 2);
        viu = true;
        d->PageControl1->setCurrentIndex(1);
        QTest::mouseClick(d->btImportar, Qt::LeftButton);
    });
    QTest::mouseClick(tela->Bt_Inforcli, Qt::LeftButton);
    EXPECT_TRUE(viu);
    ASSERT_EQ(tela->Pedido().quantidade(), 1);
    EXPECT_EQ(tela->Pedido().itens().first().cditem_iv, 12);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A customer that does not exist shows nothing; the register's edits left
// unsaved are saved by "Sim" to the closing question.
TEST_P(CustomerInfoScreenTest, AnUnknownCustomerShowsNothingAndUnsavedEditsAreSavedOnYes)
{
    {
        std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_Info_cli"_s, contexto, nullptr));
        auto *d = qobject_cast<QDialog *>(w.get());
        ASSERT_NE(d, nullptr);
        w->setProperty("cdcli", 999);
        w->setProperty("cdemp", 1);
        EXPECT_EQ(d->exec(), QDialog::Rejected);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
    contexto.habilitados.insert(u"AlteraroendereodoCliente1"_s);
    sales::TF_Info_cli d(contexto);
    caixas.answer(u"Sim"_s);
    modais.expect([&](QWidget *) {
        d.PageControl1->setCurrentIndex(0);
        EXPECT_FALSE(d.DBEdit2->isReadOnly());
        EXPECT_TRUE(d.DBEdit4->isReadOnly()); // shown, not stored
        d.DBEdit2->setFocus();
        d.DBEdit2->setText(u"RUA DAS FLORES"_s);
        QTest::keyClick(d.DBEdit2, Qt::Key_Escape);
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    EXPECT_EQ(caixas.texts().last(), u"Foram feitas algumas alterações no cadastro do cliente, deseja salva-las?"_s);
    EXPECT_EQ(db().scalar(u"SELECT ENDCLI FROM T_CLI WHERE CDCLI = 50"_s).toString(), u"RUA DAS FLORES"_s);
}

// A product with associated ones: the suggestion list comes after its row,
// Space marks one (the total follows) and Esc enters it with quantity 1.
TEST_P(CustomerInfoScreenTest, AssociatedItemsAreSuggestedAndTheMarkedOnesEntered)
{
    db().command(u"INSERT INTO T_ITAGREG (CDITEM, EMPITEM, CDITAGR, EMPITAGR) VALUES (12, 1, 14, 1)"_s);
    abrir();
    bool sugeriu = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::Tf_VendSug *>(w);
        ASSERT_NE(d, nullptr);
        sugeriu = true;
        EXPECT_EQ(d->windowTitle(), u"ITENS SUGERIDOS PARA ESTA VENDA"_s);
        ASSERT_EQ(d->DBGrid1->rowCount(), 1);
        EXPECT_EQ(d->DBGrid1->item(0, 1)->text(), u"14"_s);
        d->DBGrid1->setFocus();
        QTest::keyClick(d->DBGrid1, Qt::Key_Space);
        EXPECT_EQ(d->Label3->text(), u"6,00"_s);
        EXPECT_EQ(d->DBGrid1->item(0, 0)->text(), u"*"_s);
        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    });
    tela->DBEdit1->setFocus();
    digitar(u"12"_s);
    digitar(u"2"_s);
    digitar(u""_s);
    EXPECT_TRUE(sugeriu);
    ASSERT_EQ(tela->Pedido().quantidade(), 2);
    EXPECT_EQ(tela->Pedido().itens().at(0).cditem_iv, 12);
    EXPECT_EQ(tela->Pedido().itens().at(1).cditem_iv, 14);
    EXPECT_EQ(sales::pedidos::FormatarNumero(tela->Pedido().itens().at(1).qtdeSol_iv), u"1,00"_s);
}

// The equipment register opened from the order: "Confirmar" writes the
// piece's serial into the order and its installation address into the
// order's delivery address.
TEST_P(CustomerInfoScreenTest, ConfirmingTheCustomersPieceWritesItIntoTheOrder)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL, ENDERECO_INST, BAIRRO_INST, "
                 "CEP_INST, CIDADE_INST, UF_INST) VALUES (50, 1, 'FILTRO', ' SN-42 ', 'RUA DO POCO', 'CENTRO', "
                 "'69.000-100', 'MANAUS', 'AM')"_s);
    // The button is there for a company that registers service orders.
    contexto.sessao.PedCadOS = true;
    abrir();
    carregarCliente50();
    bool confirmou = false;
    modais.expect([&](QWidget *w) {
        auto *r = qobject_cast<registers::TFRMEquipamento *>(w);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->DBGrid1->rowCount(), 1);
        r->DBGrid1->setCurrentCell(0, 0);
        EXPECT_TRUE(r->btnConfirmar->isEnabled());
        confirmou = true;
        QTest::mouseClick(r->btnConfirmar, Qt::LeftButton);
        if (r->isVisible())
            r->reject();
    });
    QTest::mouseClick(tela->SpeedButton10, Qt::LeftButton);
    EXPECT_TRUE(confirmou);
    EXPECT_EQ(tela->DBEdit3->text(), u"SN-42"_s);
    EXPECT_EQ(tela->Pedido().cabecalho().nrpedcli_v, u"SN-42"_s);
    EXPECT_TRUE(tela->CadastrouEquipamento);
    ASSERT_TRUE(tela->EnderecoDoEquipamento.has_value());
    EXPECT_EQ(tela->EnderecoDoEquipamento->ENDE, u"RUA DO POCO"_s);
    EXPECT_EQ(tela->EnderecoDoEquipamento->CEP, u"69000100"_s);
    EXPECT_EQ(tela->EnderecoDoEquipamento->CIDA, u"MANAUS"_s);
}

// The orders of the list as the report "Consulta Gerais de Pedidos", read
// back from its PDF; the graphic reprint of the order under the cursor goes
// to the preview when the terminal prints graphically.
TEST_P(CustomerInfoScreenTest, TheOrdersReportAndTheGraphicReprint)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    pedidoDoCliente(100, 3, "10");
    pedidoDoCliente(101, 2, "32.5");
    db().command(u"UPDATE T_VENDAS SET TOTVEN_V = 32.5, TOTPRO_V = 35, VDESC_V = 2.5 WHERE NRVEN_V = 101"_s);
    contexto.habilitados.insert(u"PedidodeVendasReimpressao1"_s);
    sales::TF_Info_cli d(contexto);
    QString texto;
    modais.expect([&](QWidget *) {
        d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d.btOk, Qt::LeftButton);
        ASSERT_EQ(d.DBGrid1->rowCount(), 2);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u"pedidos.pdf"_s);
        report::writePdf(d.RelatorioDosPedidos()->build(), pdf);
        QProcess p;
        p.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
        ASSERT_TRUE(p.waitForFinished(60000));
        texto = QString::fromUtf8(p.readAllStandardOutput());
        // The graphic reprint of the first row (the newest order).
        QFile cfl(QDir(home.path()).filePath(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write(QStringEncoder(QStringEncoder::Latin1)(u"MODO GRÁFICO\r\n"_s));
        cfl.close();
        EXPECT_TRUE(d.btReimpressao->isEnabled());
        QTest::mouseClick(d.btReimpressao, Qt::LeftButton);
        d.reject();
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    EXPECT_TRUE(texto.contains(u"Consulta Gerais de Pedidos"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Totais"_s));
    EXPECT_TRUE(texto.contains(u"42,50"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"2,50"_s));
    EXPECT_TRUE(texto.contains(u"101"_s) && texto.contains(u"100"_s));
    EXPECT_EQ(dialogos.paginas.size(), 1);
}

// "Reimpressão" on a graphic terminal previews the layout of its print mode
// (with the service-order box, the service order with its total in words,
// always twice), marked as a second copy, with the order's open titles as
// its due dates; a settled title or another company's is not among them.
TEST_P(CustomerInfoScreenTest, TheReprintFollowsThePrintModeWithTheOpenTitlesAsDueDates)
{
    pedidoDoCliente(101, 2, "32.5");
    db().command(u"UPDATE T_VENDAS SET TOTVEN_V = 32.5, TOTPRO_V = 32.5 WHERE NRVEN_V = 101"_s);
    const struct
    {
        int empresa, nrtit, seq;
        const char *valor, *status;
    } titulos[] = {{1, 101, 1, "11.11", "A"}, {1, 101, 2, "21.39", "A"}, {1, 101, 3, "33.33", "Q"}, {2, 201, 1, "44.44", "A"}};
    for (const auto &t : titulos)
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, NRVEN, VALTIT, VENTIT, PCTIT, STATIT) "
                     "VALUES (?, ?, ?, 50, 1, 101, ?, ?, 0, ?)"_s,
                     {t.empresa, t.nrtit, t.seq, QString::fromLatin1(t.valor),
                      quando(QDateTime(agora().date().addDays(30 * t.seq), QTime(0, 0))), QString::fromLatin1(t.status)});
    contexto.habilitados.insert(u"PedidodeVendasReimpressao1"_s);
    const struct
    {
        QString modo;
        bool ordemDeServico;
        QString marcaDoLayout;
        int paginas, pedidosNaPagina;
    } casos[] = {
        {u"MODO GRÁFICO"_s, false, u"Pedido Nº"_s, 1, 1},
        {u"MODO GRÁFICO"_s, true, u"PAGAMENTO DA ORDEM DE SERVIÇO DE N.: 101"_s, 2, 0},
        {u"MODO GRÁFICO 2 COLUNAS"_s, false, u"Pedido Nº"_s, 1, 2},
        {u"MODO GRÁFICO 2 COLUNAS"_s, true, u"Pedido Nº"_s, 1, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo.toStdString() + (c.ordemDeServico ? " OS" : ""));
        QFile cfl(QDir(home.path()).filePath(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cfl.write(QStringEncoder(QStringEncoder::Latin1)(c.modo + u"\r\n"_s));
        cfl.close();
        dialogos.paginas.clear();
        sales::TF_Info_cli d(contexto);
        modais.expect([&](QWidget *) {
            d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
            QTest::mouseClick(d.btOk, Qt::LeftButton);
            ASSERT_EQ(d.DBGrid1->rowCount(), 1);
            d.cbOS->setChecked(c.ordemDeServico);
            QTest::mouseClick(d.btReimpressao, Qt::LeftButton);
            d.reject();
        });
        EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
        ASSERT_EQ(dialogos.paginas, QList<int>{c.paginas});
        const QStringList texto = dialogos.visualizado.pages.first().texts();
        const QString tudo = texto.join(u'|');
        EXPECT_TRUE(tudo.contains(c.marcaDoLayout)) << tudo.toStdString();
        EXPECT_EQ(texto.count(u"Pedido Nº"_s), c.pedidosNaPagina) << tudo.toStdString();
        if (c.pedidosNaPagina == 0) {
            EXPECT_TRUE(tudo.contains(u"TRINTA E DOIS REAIS, E  CINQUENTA CENTAVOS."_s)) << tudo.toStdString();
            continue;
        }
        EXPECT_TRUE(tudo.contains(u"RE-IMPRESSÃO !.."_s)) << tudo.toStdString();
        if (c.pedidosNaPagina == 1) {
            EXPECT_TRUE(texto.contains(u"11,11"_s) && texto.contains(u"21,39"_s)) << tudo.toStdString();
            EXPECT_FALSE(texto.contains(u"33,33"_s) || texto.contains(u"44,44"_s)) << tudo.toStdString();
        }
    }
}

// The order's delivery address changes only with the right and a
// supervisor's authorisation; a refusal stores nothing.
TEST_P(CustomerInfoScreenTest, TheDeliveryAddressIsSavedOnlyWithTheAuthorisation)
{
    caixas.setDefaultAnswer(u"OK"_s);
    pedidoDoCliente(100, 1, "10");
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, CIDA, UF) VALUES (1, 100, 'RUA VELHA', 'MANAUS', 'AM')"_s);
    {
        sales::Tf_EndeEntPed semDireito(contexto, {100, 1}, 50, 1);
        EXPECT_FALSE(semDireito.btAlterar->isEnabled());
        EXPECT_EQ(semDireito.DBEdit1->text(), u"RUA VELHA"_s);
        EXPECT_TRUE(semDireito.DBEdit1->isReadOnly());
    }
    contexto.habilitados.insert(u"FaturamentoAlteraroEndereodeEntregadoPedido1"_s);
    sales::Tf_EndeEntPed d(contexto, {100, 1}, 50, 1);
    QTest::mouseClick(d.btAlterar, Qt::LeftButton);
    EXPECT_FALSE(d.DBEdit1->isReadOnly());
    d.DBEdit1->setText(u"RUA NOVA"_s);
    dialogos.liberacao.ok = false;
    QTest::mouseClick(d.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Alteração não permitida!"_s);
    EXPECT_EQ(db().scalar(u"SELECT ENDE FROM T_ENDENT WHERE NRVEN = 100"_s).toString(), u"RUA VELHA"_s);
    dialogos.liberacao.ok = true;
    QTest::mouseClick(d.btSalvar, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT ENDE FROM T_ENDENT WHERE NRVEN = 100"_s).toString(), u"RUA NOVA"_s);
    EXPECT_EQ(dialogos.modos(), (QList<int>{10, 10}));
}

// With requisitions between stores, a typed item is asked of the stores:
// one row per store with a quantity, each from its own stock company.
TEST_P(CustomerInfoScreenTest, ATypedItemIsAskedOfTheStores)
{
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    abrir();
    bool pediu = false;
    modais.expect([&](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        if (!r) {
            w->close();
            return;
        }
        pediu = true;
        ASSERT_EQ(r->Lojas().size(), 2);
        r->DigitarQuantidade(0, u"2"_s);
        r->DigitarQuantidade(1, u"3"_s);
        QTest::mouseClick(r->btOk, Qt::LeftButton);
        if (r->isVisible())
            r->accept();
    });
    tela->DBEdit1->setFocus();
    digitar(u"12"_s);
    EXPECT_TRUE(pediu);
    ASSERT_EQ(tela->Pedido().quantidade(), 2);
    EXPECT_EQ(tela->Pedido().itens().at(0).cdemp_iv, 1);
    EXPECT_EQ(tela->Pedido().itens().at(1).cdemp_iv, 2);
    EXPECT_EQ(sales::pedidos::FormatarNumero(tela->Pedido().itens().at(0).qtdeSol_iv), u"2,00"_s);
    EXPECT_EQ(sales::pedidos::FormatarNumero(tela->Pedido().itens().at(1).qtdeSol_iv), u"3,00"_s);
}

// A company that takes purchase orders: a number the customer already used
// is told per order and needs a supervisor; refused, the focus stays.
TEST_P(CustomerInfoScreenTest, ARepeatedPurchaseOrderNeedsTheSupervisor)
{
    ordemDeCompraJaUsada();
    dialogos.liberacao.ok = false;
    tela->DBEdit3->setFocus();
    digitar(u"OC-9"_s);
    EXPECT_TRUE(caixas.texts().contains(u"* * * AVISOS * * *\r\rExiste um ou mais pedidos para esta ordem de compra: 100 de "_s +
                                        agora().date().addDays(-3).toString(u"dd/MM/yyyy"_s)))
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogos.modos(), QList<int>{5});
    EXPECT_EQ(focado(), u"DBEdit3"_s);
    // A new number passes without a word.
    dialogos.liberacoes.clear();
    digitar(u"OC-10"_s);
    EXPECT_TRUE(dialogos.liberacoes.isEmpty());
    EXPECT_NE(focado(), u"DBEdit3"_s);
}

// The purchase-order number left by a click is checked as by Enter: a
// number the customer already used still needs the supervisor, refused the
// focus comes back to it; left again unchanged, it is not asked again.
TEST_P(CustomerInfoScreenTest, ARepeatedPurchaseOrderLeftByAClickStillNeedsTheSupervisor)
{
    ordemDeCompraJaUsada();
    dialogos.liberacao.ok = false;
    caixas.clear();
    QTest::mouseClick(tela->DBEdit3, Qt::LeftButton);
    QTest::keyClicks(tela->DBEdit3, u"OC-9"_s);
    QTest::mouseClick(tela->DBEdit1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogos.modos(), QList<int>{5});
    QApplication::setActiveWindow(tela.get());
    EXPECT_EQ(focado(), u"DBEdit3"_s);
    dialogos.liberacoes.clear();
    dialogos.liberacao.ok = true;
    QTest::mouseClick(tela->DBEdit1, Qt::LeftButton);
    EXPECT_EQ(dialogos.modos(), QList<int>{5}) << "changed since it was refused: asked again";
    EXPECT_EQ(focado(), u"DBEdit1"_s);
    dialogos.liberacoes.clear();
    QTest::mouseClick(tela->DBEdit3, Qt::LeftButton);
    QTest::mouseClick(tela->DBEdit1, Qt::LeftButton);
    EXPECT_TRUE(dialogos.liberacoes.isEmpty()) << "authorised and unchanged: not asked again";
}

// Each earlier order of this customer in its company with the number is
// told, in order; the same number of another customer or in another
// company is not. The supervisor asked is the one who may repeat a
// customer's purchase order; authorised, the header goes on.
TEST_P(CustomerInfoScreenTest, EachRepeatedPurchaseOrderToldThenTheSupervisorAuthorises)
{
    pedidoDoCliente(100, 3, "10");
    pedidoDoCliente(101, 1, "20");
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, TOTVEN_V) VALUES "
                 "(102, 1, 51, 1, 'E', ?, 5), (103, 1, 50, 2, 'E', ?, 5)"_s,
                 {quando(agora()), quando(agora())});
    db().command(u"UPDATE T_VENDAS SET NRPEDCLI_V = 'OC-9'"_s);
    contexto.empresa.SetTIPOEMP(u"01 INDUSTRIA"_s);
    abrir();
    carregarCliente50();
    dialogos.liberacao.ok = true;
    caixas.clear();
    tela->DBEdit3->setFocus();
    digitar(u"OC-9"_s);
    const QString aviso = u"* * * AVISOS * * *\r\rExiste um ou mais pedidos para esta ordem de compra: "_s;
    EXPECT_EQ(caixas.texts(),
              (QStringList{aviso + u"100 de "_s + agora().date().addDays(-3).toString(u"dd/MM/yyyy"_s),
                           aviso + u"101 de "_s + agora().date().addDays(-1).toString(u"dd/MM/yyyy"_s)}));
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    const shell::PedidoDeLiberacao &p = dialogos.liberacoes.first();
    EXPECT_EQ(p.modo, 5);
    EXPECT_EQ(p.titulo, u"Autorização de Venda "_s);
    EXPECT_EQ(p.ChamadoPelo, u"NovoVendas"_s);
    EXPECT_NE(focado(), u"DBEdit3"_s) << "authorised, the header goes on";
}

// A produced item taken from the search results asks whether to formulate
// it; "Não", or "Sim" without the right to see the formula, keeps the
// standard formula without opening the dialog. The search keys "/" and
// blank show nothing for an item without picture, and the stock only with
// the right.
TEST_P(CustomerInfoScreenTest, AProducedItemFromTheSearchAsksWhetherToFormulate)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, ITPRODSN) "
                 "VALUES (15, 1, 'CESTA', 20, 0, 15, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'S')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 15 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (15, 1, 'UN', 12, 2, 'UN', 1, 'CESTA', 1), (15, 1, 'UN', 14, 0.5, 'UN', 1, 'CESTA', 1)"_s);
    abrir();
    for (const char *resposta : {"Não", "Sim"}) {
        SCOPED_TRACE(resposta);
        tela->CancelarLinha();
        tela->DBEdit187->setFocus();
        digitar(u"cesta"_s);
        ASSERT_TRUE(tela->EmPesquisa());
        QTest::keyClick(tela->dbgven, Qt::Key_Slash);
        QTest::keyClick(tela->dbgven, Qt::Key_Space);
        caixas.answer(QString::fromUtf8(resposta));
        QTest::keyClick(tela->dbgven, Qt::Key_Return);
        EXPECT_EQ(caixas.texts().last(), u"Deseja Formular o Produto?"_s);
        EXPECT_EQ(focado(), u"DBEdit190"_s);
        EXPECT_EQ(tela->Pedido().materiasPrimas().size(), 2);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

VX_DB_TEST_SUITE(CustomerInfoScreenTest);

} // namespace
} // namespace vx::test
