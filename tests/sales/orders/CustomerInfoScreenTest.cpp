#include "tests/sales/orders/OrderScreenFixture.h"
#include "tests/sales/orders/ColunasNaTelaPequena.h"

#include "registers/forms/RegistersScreens.h"
#include "registers/forms/TFRMEquipamento.h"
#include "sales/forms/SalesScreens.h"
#include "core/report/Report.h"
#include "core/report/Renderer.h"
#include "sales/forms/TF_Info_cli.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/forms/Tf_EndeEntPed.h"
#include "sales/forms/Tf_VendSug.h"
#include "stock/forms/TF_ReqVendas.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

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
    // Two of product 12 typed on the order screen, the price left as it comes.
    void venderDoisDoProduto12()
    {
        tela->DBEdit1->setFocus();
        digitar(u"12"_s);
        digitar(u"2"_s);
        digitar(u""_s);
    }
    // The order's equipment button, the customer's one piece chosen in the
    // register's list and confirmed: the messages shown by the time the
    // register closes; `conferir` reads the register before "Confirmar".
    QStringList confirmarAUnicaPeca(const std::function<void(registers::TFRMEquipamento &)> &conferir = {})
    {
        caixas.clear();
        QStringList avisos;
        modais.expect([&](QWidget *w) {
            auto *r = qobject_cast<registers::TFRMEquipamento *>(w);
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->DBGrid1->rowCount(), 1);
            r->DBGrid1->setCurrentCell(0, 0);
            if (conferir)
                conferir(*r);
            QTest::mouseClick(r->btnConfirmar, Qt::LeftButton);
            avisos = caixas.texts();
            if (r->isVisible())
                r->reject();
        });
        QTest::mouseClick(tela->SpeedButton10, Qt::LeftButton);
        return avisos;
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

    // Customer 50's information with the orders of the last five days
    // listed, `linhas` of them: `acao` runs on it, then it is closed.
    void comOsPedidosDosCincoDias(sales::TF_Info_cli &d, int linhas, const std::function<void()> &acao)
    {
        modais.expect([&](QWidget *) {
            d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
            QTest::mouseClick(d.btOk, Qt::LeftButton);
            ASSERT_EQ(d.DBGrid1->rowCount(), linhas);
            acao();
            d.reject();
        });
        EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    }
    // The order listed in the last five days reprinted by a terminal that
    // prints graphically, with the right to reprint.
    void reimprimirNoModoGrafico()
    {
        contexto.habilitados.insert(u"PedidodeVendasReimpressao1"_s);
        {
            QFile cfl(QDir(home.path()).filePath(u"cfl.sys"_s));
            ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
            cfl.write(QStringEncoder(QStringEncoder::Latin1)(u"MODO GRÁFICO\r\n"_s));
        }
        sales::TF_Info_cli d(contexto);
        comOsPedidosDosCincoDias(d, 1, [&] {
            QTest::mouseClick(d.btReimpressao, Qt::LeftButton);
        });
    }
    // The document as pdftotext reads it in its layout.
    static QString textoDoPdf(const QString &pdftotext, const report::Document &documento)
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u"pedidos.pdf"_s);
        report::writePdf(documento, pdf);
        QProcess p;
        p.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
        if (!p.waitForFinished(60000))
            ADD_FAILURE() << "pdftotext did not finish";
        return QString::fromUtf8(p.readAllStandardOutput());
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

// "Importar" of an earlier order on the screen: the row without stock is
// left out and the one with less stock than asked is cut to it (its
// reservation taken off), each told in its message read whole; the rows
// left are numbered from 1 and the weight, the count and the total follow.
TEST_P(CustomerInfoScreenTest, AnImportedOrderTellsItsStockAndShowsItsWeightAndTotal)
{
    pedidoDoCliente(100, 3, "10");
    db().command(u"UPDATE T_ITSVEN SET QTDESOL_IV = 4, PRECVEN_IV = 10, DEITEM_IV = 'ARROZ' WHERE NRVEN_IV = 100"_s);
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                 "PRECPRA_IV, PRECVEN_IV, ST, REGISTRO) VALUES (100, 1, 1, 14, 1, 'FEIJAO', 2, 7, 7, 'S', 0)"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 14"_s);
    db().command(u"UPDATE T_ITENS SET PESOBR = 1.25 WHERE CDITEM = 12"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"Cadastro de Clientes - Info Gerais"_s});
    abrir();
    carregarCliente50();
    modais.expect([&](QWidget *w) {
        sales::TF_Info_cli *d = info(w);
        if (!d)
            return w->close(), void();
        d->pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d->btOk, Qt::LeftButton);
        ASSERT_EQ(d->DBGrid1->rowCount(), 1);
        QTest::mouseClick(d->btImportar, Qt::LeftButton);
    });
    caixas.clear();
    QTest::mouseClick(tela->Bt_Inforcli, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"2-Não Existe Saldo Disponível Para Este Item!\rCod.: 14 Desc.: FEIJAO\r\rQtde Solicitada: 2"
                           "\r\rQtde Disponível: 0"_s,
                           u"2-Não Existe Saldo Disponível Para Este Item!\rCod.: 12 Desc.: ARROZ\r\rQtde Solicitada: 4"
                           "\r\rQtde Disponível: 3"_s}))
        << caixas.texts().join(u" | "_s).replace(u'\r', u'#').toStdString();
    ASSERT_EQ(tela->Pedido().quantidade(), 1);
    const sales::pedidos::ItemDoPedido &i = tela->Pedido().item(0);
    EXPECT_EQ(i.cditem_iv, 12);
    EXPECT_EQ(i.item, 1);
    EXPECT_EQ(i.qtdeSol_iv, sales::pedidos::Decimal::fromInt(3));
    auto *peso = tela->findChild<QLabel *>(u"PesoTotal"_s);
    ASSERT_NE(peso, nullptr);
    EXPECT_EQ(peso->text(), u"3,75"_s);
    auto *contagem = tela->findChild<QLabel *>(u"qtditem"_s);
    ASSERT_NE(contagem, nullptr);
    EXPECT_EQ(contagem->text(), u"01"_s);
    EXPECT_EQ(tela->DBText2->text(), u"30,00"_s);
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
    venderDoisDoProduto12();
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

// A serial longer than the order's purchase-order number goes cut to its ten
// characters, the same in the box and in the order, and the user is told;
// one that fits goes whole without a word.
TEST_P(CustomerInfoScreenTest, ASerialLongerThanThePurchaseOrderIsCutAndTheUserTold)
{
    const QString quarenta = u"SN-"_s + QString(37, u'7');
    const struct
    {
        const char *nome;
        QString serial, noPedido, aviso;
    } casos[] = {
        {"ten characters", u"SN-1234567"_s, u"SN-1234567"_s, QString()},
        {"twelve characters", u"SN-123456789"_s, u"SN-1234567"_s,
         u"O número de série \"SN-123456789\" tem 12 caracteres e a Ordem de Compra do pedido guarda somente 10: "
         "o pedido fica com \"SN-1234567\"."_s},
        {"forty characters", quarenta, u"SN-7777777"_s,
         u"O número de série \"%1\" tem 40 caracteres e a Ordem de Compra do pedido guarda somente 10: "
         "o pedido fica com \"SN-7777777\"."_s.arg(quarenta)},
    };
    contexto.sessao.PedCadOS = true;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_EQUIP"_s);
        db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL) VALUES (50, 1, 'FILTRO', ?)"_s,
                     {c.serial});
        abrir();
        carregarCliente50();
        const QStringList avisos = confirmarAUnicaPeca([&](registers::TFRMEquipamento &r) {
            ASSERT_EQ(r.textos.value(u"NUMERO_SERIAL"_s)->text(), c.serial);
        });
        EXPECT_EQ(avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(caixas.texts(), avisos) << "told once";
        EXPECT_EQ(tela->DBEdit3->text(), c.noPedido);
        EXPECT_EQ(tela->Pedido().cabecalho().nrpedcli_v, c.noPedido);
        EXPECT_TRUE(tela->CadastrouEquipamento);
        EXPECT_EQ(db().scalar(u"SELECT NUMERO_SERIAL FROM T_EQUIP"_s).toString(), c.serial)
            << "the piece keeps its serial whole";
    }
}

// The register keeps the installation address in wider fields than the
// order's delivery address: "Confirmar" hands the order what it keeps of
// each field and tells the user what does not fit; an address that fits
// goes whole without a word. The piece keeps its address whole.
TEST_P(CustomerInfoScreenTest, AnInstallationAddressWiderThanTheDeliveryAddressIsCutAndTheUserTold)
{
    const QString rua = u"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA 12345 BLOCO C SALA 9"_s;
    const QString cidade = u"SAO JOSE DOS CAMPOS DO SUL DE MINAS GERAIS"_s;
    const struct
    {
        const char *nome;
        QString ende, comp, bairro, ref, cidade, aviso;
    } casos[] = {
        {"fits", u"RUA DO POCO"_s, u"FUNDOS"_s, u"CENTRO"_s, u"PERTO DA IGREJA"_s, u"MANAUS"_s, QString()},
        {"exactly the widths", rua.left(60), rua.left(60), rua.left(60), rua.left(60), u"VILA BELA DA SANTISSIMA TRINDA"_s,
         QString()},
        {"street and city too long", rua, u"FUNDOS"_s, u"CENTRO"_s, u"PERTO DA IGREJA"_s, cidade,
         u"O endereço de instalação não cabe inteiro no endereço de entrega do pedido:\n"
         "Endereço: \"%1\" tem 72 caracteres e o pedido guarda somente 60: fica \"%2\".\n"
         "Cidade: \"%3\" tem 42 caracteres e o pedido guarda somente 30: fica \"%4\"."_s.arg(
             rua, rua.left(60), cidade, cidade.left(30).trimmed())},
        {"complement, district and reference too long", u"RUA DO POCO"_s, u"C "_s + rua, u"B "_s + rua,
         u"R "_s + rua, u"MANAUS"_s,
         u"O endereço de instalação não cabe inteiro no endereço de entrega do pedido:\n"
         "Complemento: \"C %1\" tem 74 caracteres e o pedido guarda somente 60: fica \"%2\".\n"
         "Bairro: \"B %1\" tem 74 caracteres e o pedido guarda somente 60: fica \"%3\".\n"
         "Ponto de Referência: \"R %1\" tem 74 caracteres e o pedido guarda somente 60: fica \"%4\"."_s.arg(
             rua, (u"C "_s + rua).left(60).trimmed(), (u"B "_s + rua).left(60).trimmed(),
             (u"R "_s + rua).left(60).trimmed())},
    };
    ASSERT_EQ(rua.size(), 72);
    ASSERT_EQ(cidade.size(), 42);
    contexto.sessao.PedCadOS = true;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_EQUIP"_s);
        db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL, ENDERECO_INST, "
                     "COMPLEMENTO_INST, BAIRRO_INST, PONTO_REFERENCA_INST, CEP_INST, CIDADE_INST, UF_INST) "
                     "VALUES (50, 1, 'FILTRO', 'SN-42', ?, ?, ?, ?, '69000100', ?, 'AM')"_s,
                     {c.ende, c.comp, c.bairro, c.ref, c.cidade});
        abrir();
        carregarCliente50();
        const QStringList avisos = confirmarAUnicaPeca();
        EXPECT_EQ(avisos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(caixas.texts(), avisos) << "told once";
        ASSERT_TRUE(tela->EnderecoDoEquipamento.has_value());
        const sales::pedidos::EnderecoDoPedido &e = *tela->EnderecoDoEquipamento;
        EXPECT_EQ(e.ENDE, c.ende.left(60).trimmed());
        EXPECT_EQ(e.COMPLEM, c.comp.left(60).trimmed());
        EXPECT_EQ(e.BAIR, c.bairro.left(60).trimmed());
        EXPECT_EQ(e.PREF, c.ref.left(60).trimmed());
        EXPECT_EQ(e.CIDA, c.cidade.left(30).trimmed());
        EXPECT_EQ(e.CEP, u"69000100"_s);
        EXPECT_EQ(e.UF, u"AM"_s);
        EXPECT_EQ(db().scalar(u"SELECT ENDERECO_INST FROM T_EQUIP"_s).toString(), c.ende)
            << "the piece keeps its address whole";
        EXPECT_EQ(db().scalar(u"SELECT CIDADE_INST FROM T_EQUIP"_s).toString(), c.cidade);
    }
}

// Opened from the order, by its equipment button or as the purchase order is
// left at a company that services equipment, the register names the order's
// customer at its top and shows the customer's phone on its panel, so that
// the phone list leaves that number out.
TEST_P(CustomerInfoScreenTest, TheEquipmentRegisterFromTheOrderNamesTheCustomerAndShowsThePhone)
{
    db().command(u"UPDATE T_CLI SET DDDCLI = ' 92 ', FONECLI = ' 3222-1111 ', CELCLI = '99111-2222' WHERE CDCLI = 50"_s);
    const struct
    {
        const char *abertura;
        bool pelaOrdemDeCompra;
    } casos[] = {{"the equipment button", false}, {"the purchase order left", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.abertura);
        contexto.sessao.PedCadOS = true;
        contexto.empresa.SetTIPOEMP(c.pelaOrdemDeCompra ? u"04 ASSISTENCIA"_s : u"02 COMERCIO"_s);
        abrir();
        carregarCliente50();
        QString legenda, fone;
        QStringList telefones;
        modais.expect([&](QWidget *w) {
            auto *r = qobject_cast<registers::TFRMEquipamento *>(w);
            ASSERT_NE(r, nullptr);
            legenda = r->lbcliente->text();
            fone = r->pnFone->text();
            QTest::mouseClick(r->pnFone, Qt::LeftButton);
            for (int i = 0; i < r->lstTelefones->count(); ++i)
                telefones << r->lstTelefones->item(i)->text();
            r->reject();
        });
        if (c.pelaOrdemDeCompra) {
            tela->DBEdit3->setFocus();
            digitar(QString());
        } else {
            QTest::mouseClick(tela->SpeedButton10, Qt::LeftButton);
        }
        EXPECT_EQ(legenda, u"MERCADO BOM"_s);
        EXPECT_EQ(fone, u"(92) 3222-1111"_s);
        EXPECT_EQ(telefones, QStringList{u"(92) 99111-2222"_s});
    }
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
    comOsPedidosDosCincoDias(d, 2, [&] {
        texto = textoDoPdf(pdftotext, d.RelatorioDosPedidos()->build());
        // The graphic reprint of the first row (the newest order).
        QFile cfl(QDir(home.path()).filePath(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write(QStringEncoder(QStringEncoder::Latin1)(u"MODO GRÁFICO\r\n"_s));
        cfl.close();
        EXPECT_TRUE(d.btReimpressao->isEnabled());
        QTest::mouseClick(d.btReimpressao, Qt::LeftButton);
    });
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
        comOsPedidosDosCincoDias(d, 1, [&] {
            d.cbOS->setChecked(c.ordemDeServico);
            QTest::mouseClick(d.btReimpressao, Qt::LeftButton);
        });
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

// The orders page driven by its keys: Enter walks the period to "OK", Tab
// from the final date lands on "OK" with the period kept, and Enter there
// loads it; entering the order number clears the period, and the number
// typed lists that order alone, whatever its date; F5 released on the grid
// shows the order's items; Esc on the grid closes the dialog.
TEST_P(CustomerInfoScreenTest, TheOrdersPageIsDrivenByItsKeys)
{
    pedidoDoCliente(100, 3, "10");
    pedidoDoCliente(101, 20, "32.5");
    sales::TF_Info_cli d(contexto);
    d.resize(1366, 768);
    const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    const auto pedidosListados = [&d] {
        QStringList r;
        for (int i = 0; i < d.DBGrid1->rowCount(); ++i)
            r << d.DBGrid1->item(i, 2)->text();
        return r;
    };
    QString itens;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&d);
        ASSERT_EQ(d.PageControl1->currentIndex(), 1);
        EXPECT_EQ(d.pedini->text(), u"25/03/2024"_s);
        EXPECT_EQ(d.pedfim->text(), u"25/03/2024"_s);
        EXPECT_TRUE(pedidosListados().isEmpty()) << "today only";
        d.pedini->setFocus();
        d.pedini->selectAll();
        QTest::keyClicks(d.pedini, u"20/03/2024"_s);
        QTest::keyClick(d.pedini, Qt::Key_Return);
        EXPECT_EQ(foco(), u"pedfim"_s);
        QTest::keyClick(d.pedfim, Qt::Key_Tab);
        EXPECT_EQ(foco(), u"btOk"_s) << "leaving the final date goes to OK";
        EXPECT_EQ(d.pedini->text(), u"20/03/2024"_s);
        EXPECT_EQ(d.pedfim->text(), u"25/03/2024"_s);
        QTest::keyClick(d.btOk, Qt::Key_Return);
        EXPECT_EQ(pedidosListados(), QStringList{u"100"_s});
        EXPECT_EQ(foco(), u"DBGrid1"_s);

        d.nrped->setFocus();
        EXPECT_TRUE(d.pedini->text().isEmpty());
        EXPECT_TRUE(d.pedfim->text().isEmpty());
        QTest::keyClicks(d.nrped, u"101"_s);
        QTest::keyClick(d.nrped, Qt::Key_Return);
        EXPECT_EQ(foco(), u"btOk"_s);
        QTest::keyClick(d.btOk, Qt::Key_Return);
        EXPECT_EQ(pedidosListados(), QStringList{u"101"_s});
        EXPECT_EQ(d.DBGrid1->item(0, 6)->text(), u"32,50"_s);

        // The items open over this dialog, whose own watch is busy with it.
        QTimer fechaItens;
        QObject::connect(&fechaItens, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == &d)
                return;
            itens = w->windowTitle();
            w->close();
        });
        fechaItens.start(50);
        QTest::keyPress(d.DBGrid1, Qt::Key_F5);
        EXPECT_TRUE(itens.isEmpty()) << "on release";
        QTest::keyRelease(d.DBGrid1, Qt::Key_F5);
        fechaItens.stop();
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    EXPECT_EQ(itens, u"Venda Nº 101"_s);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The orders grid draws each order by its status: restricted and open in
// red, cancelled in grey, open without restriction in teal, a closed one
// as it is; an exchange is bold whatever its colour.
TEST_P(CustomerInfoScreenTest, TheOrdersAreDrawnByTheirStatusAndAnExchangeInBold)
{
    struct Caso
    {
        int nrven;
        const char *status, *restringe, *troca;
        QColor cor;
        bool negrito;
    };
    const Caso casos[] = {{200, "A", "S", "N", QColor(Qt::red), false},
                          {201, "C", "S", "N", QColor(Qt::gray), false},
                          {202, "A", "N", "N", QColor(0, 128, 128), false},
                          {203, "E", "N", "S", QColor(), true},
                          {204, "E", "S", "N", QColor(), false},
                          {205, "A", "N", "S", QColor(0, 128, 128), true}};
    for (const Caso &c : casos) {
        pedidoDoCliente(c.nrven, 1, "10", c.status);
        db().command(u"UPDATE T_VENDAS SET RESTRINGE_V = ?, TROCREQ = ? WHERE NRVEN_V = ?"_s,
                     {QString::fromLatin1(c.restringe), QString::fromLatin1(c.troca), c.nrven});
    }
    sales::TF_Info_cli d(contexto);
    modais.expect([&](QWidget *) {
        d.pedini->setText(u"01/03/2024"_s);
        QTest::mouseClick(d.btOk, Qt::LeftButton);
        ASSERT_EQ(d.DBGrid1->rowCount(), int(std::size(casos)));
        for (int r = 0; r < d.DBGrid1->rowCount(); ++r) {
            const int nrven = d.DBGrid1->item(r, 2)->text().toInt();
            const Caso *c = std::find_if(std::begin(casos), std::end(casos), [&](const Caso &x) { return x.nrven == nrven; });
            ASSERT_NE(c, std::end(casos)) << nrven;
            SCOPED_TRACE(nrven);
            for (int col : {0, 2, 6, 11}) {
                const QVariant cor = d.DBGrid1->item(r, col)->data(Qt::ForegroundRole);
                if (c->cor.isValid())
                    EXPECT_EQ(cor.value<QBrush>().color(), c->cor) << col;
                else
                    EXPECT_FALSE(cor.isValid()) << col;
                EXPECT_EQ(d.DBGrid1->item(r, col)->font().bold(), c->negrito) << col;
            }
        }
        d.reject();
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
}

// Leaving the initial date empty asks whether to look at the 60 days up to
// the final date: "Sim" fills it and lists them, "Não" leaves it empty and
// lists nothing.
TEST_P(CustomerInfoScreenTest, AnEmptyInitialDateOffersTheSixtyDaysBeforeTheFinalOne)
{
    pedidoDoCliente(300, 20, "10");
    pedidoDoCliente(301, 70, "20");
    const QString pergunta =
        u"Sem a data inicial, essa consulta pode sobrecarregar o seu servidor. Consultar no período de 60 dias?"_s;
    for (const char *resposta : {"Não", "Sim"}) {
        SCOPED_TRACE(resposta);
        sales::TF_Info_cli d(contexto);
        caixas.clear();
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&d);
            d.pedfim->setText(u"20/03/2024"_s);
            d.pedini->setFocus();
            d.pedini->clear();
            caixas.answer(QString::fromUtf8(resposta));
            QTest::keyClick(d.pedini, Qt::Key_Tab);
            EXPECT_EQ(caixas.texts(), QStringList{pergunta});
            if (QString::fromUtf8(resposta) == u"Sim"_s) {
                EXPECT_EQ(d.pedini->text(), QDate(2024, 3, 20).addDays(-60).toString(u"dd/MM/yyyy"_s));
                ASSERT_EQ(d.DBGrid1->rowCount(), 1);
                EXPECT_EQ(d.DBGrid1->item(0, 2)->text(), u"300"_s);
            } else {
                EXPECT_TRUE(d.pedini->text().isEmpty());
                EXPECT_EQ(d.DBGrid1->rowCount(), 0) << "today's list, as shown";
            }
            d.reject();
        });
        EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Reimpressão" and "Salvar" with the user's rights: withheld, the button
// is off and the register's fields are read only; granted, on and editable.
TEST_P(CustomerInfoScreenTest, TheReprintAndTheRegistersSaveFollowTheirRights)
{
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito);
        contexto.habilitados.remove(u"PedidodeVendasReimpressao1"_s);
        contexto.habilitados.remove(u"AlteraroendereodoCliente1"_s);
        if (direito) {
            contexto.habilitados.insert(u"PedidodeVendasReimpressao1"_s);
            contexto.habilitados.insert(u"AlteraroendereodoCliente1"_s);
        }
        sales::TF_Info_cli d(contexto);
        modais.expect([&](QWidget *) {
            EXPECT_EQ(d.btReimpressao->isEnabled(), direito);
            EXPECT_EQ(d.BitBtnSalvar->isEnabled(), direito);
            for (QLineEdit *e : {d.DBEdit2, d.DBEdit3, d.DBEdit5, d.DBEdit6, d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit18,
                                 d.DBEdit19, d.DBEdit20})
                EXPECT_EQ(e->isReadOnly(), !direito) << e->objectName().toStdString();
            for (QLineEdit *e : {d.DBEdit4, d.DBEdit10, d.DBEdit11, d.DBEdit12, d.DBEdit13, d.DBEdit14, d.DBEdit17})
                EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            d.reject();
        });
        EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    }
}

// The orders report read back whole: the company of the session and the
// period typed in the header, each order's columns, the sums and the
// footer with the moment and the system's name.
TEST_P(CustomerInfoScreenTest, TheOrdersReportPrintsEveryColumnOfTheListShown)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    contexto.sessao.empresa = u"001 - LOJA BOA"_s;
    pedidoDoCliente(100, 3, "10", "C");
    pedidoDoCliente(101, 2, "32.5", "A");
    db().command(u"UPDATE T_VENDAS SET TOTPRO_V = 12.4, VDESC_V = 2.4, CDFPG_V = 2 WHERE NRVEN_V = 100"_s);
    db().command(u"UPDATE T_VENDAS SET TOTPRO_V = 35, VDESC_V = 2.5, CDFPG_V = 1 WHERE NRVEN_V = 101"_s);
    sales::TF_Info_cli d(contexto);
    QStringList linhas;
    comOsPedidosDosCincoDias(d, 2, [&] {
        for (const QString &l : textoDoPdf(pdftotext, d.RelatorioDosPedidos()->build()).split(u'\n'))
            if (const QString t = l.simplified(); !t.isEmpty())
                linhas << t;
    });
    EXPECT_EQ(linhas, (QStringList{u"Consulta Gerais de Pedidos Página: 1"_s, u"Empresa: 001 - LOJA BOA"_s,
                                   u"Período de: 20/03/2024 até 25/03/2024"_s,
                                   u"N. Pedido Emissão Total dos Produtos Desconto Total da Venda Status Pagto"_s,
                                   u"101 23/03/24 35,00 2,50 32,50 A A VISTA"_s,
                                   u"100 22/03/24 12,40 2,40 10,00 C BOLETO 30"_s, u"Totais 47,40 4,90 42,50"_s,
                                   u"Impresso em: 25/03/2024 10:00:00 Vendrix"_s}))
        << linhas.join(u'\n').toStdString();
}

// The titles, cheques and balance pages as shown: every title and cheque
// drawn by its status, the balance entries in the column of their kind,
// and each page's totals.
TEST_P(CustomerInfoScreenTest, TheTitlesChequesAndBalancePagesShowTheirStatusesAndTotals)
{
    titulo(1, -3, "100");  // overdue: red
    titulo(2, 4, "30");    // not yet due: as it is
    titulo(3, -10, "80");  // settled: blue
    titulo(4, -2, "20");   // cancelled: silver
    db().command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = 80 WHERE NRTIT = 3"_s);
    db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE NRTIT = 4"_s);
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, VALOR, VENCTO, STATUS, NRCHEQUE) VALUES "
                 "(1, 50, 1, 40, ?, 'A', '11'), (1, 50, 1, 25, ?, 'Q', '12'), (1, 50, 1, 15, ?, 'D', '13'), "
                 "(1, 50, 1, 5, ?, 'S', '14')"_s,
                 {quando(agora().addDays(-4)), quando(agora().addDays(-5)), quando(agora().addDays(-6)),
                  quando(agora().addDays(-7))});
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, DATAPG, HISTO, VALOR, STATUS) VALUES "
                 "(1, 50, 1, ?, 'CREDITO', 100, 'C'), (1, 50, 1, ?, 'USO', 30, 'D'), (1, 50, 1, ?, 'RETIDO', 5, 'B')"_s,
                 {quando(agora().addDays(-3)), quando(agora().addDays(-2)), quando(agora().addDays(-1))});
    sales::TF_Info_cli d(contexto);
    const auto cor = [](QTableWidget *g, int linha) { return g->item(linha, 1)->data(Qt::ForegroundRole); };
    const auto linhaDe = [](QTableWidget *g, int coluna, const QString &valor) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, coluna)->text() == valor)
                return r;
        ADD_FAILURE() << "no row " << valor.toStdString();
        return 0;
    };
    modais.expect([&](QWidget *) {
        d.PageControl1->setCurrentIndex(2);
        ASSERT_EQ(d.DBGrid2->rowCount(), 4);
        EXPECT_EQ(cor(d.DBGrid2, linhaDe(d.DBGrid2, 2, u"1"_s)).value<QBrush>().color(), QColor(Qt::red));
        EXPECT_FALSE(cor(d.DBGrid2, linhaDe(d.DBGrid2, 2, u"2"_s)).isValid());
        EXPECT_EQ(cor(d.DBGrid2, linhaDe(d.DBGrid2, 2, u"3"_s)).value<QBrush>().color(), QColor(Qt::blue));
        EXPECT_EQ(cor(d.DBGrid2, linhaDe(d.DBGrid2, 2, u"4"_s)).value<QBrush>().color(), QColor(0xC0, 0xC0, 0xC0));
        const int atrasado = linhaDe(d.DBGrid2, 2, u"1"_s);
        EXPECT_EQ(d.DBGrid2->item(atrasado, 12)->text(), u"3"_s);
        EXPECT_EQ(d.DBGrid2->item(atrasado, 13)->text(), u"3,00"_s);
        EXPECT_EQ(d.DBGrid2->item(atrasado, 14)->text(), u"2,00"_s);
        EXPECT_EQ(d.DBGrid2->item(atrasado, 15)->text(), u"105,00"_s);
        EXPECT_EQ(d.lbAVencer->text(), u"30,00"_s);
        EXPECT_EQ(d.lbVencidos->text(), u"100,00"_s);
        EXPECT_EQ(d.lbQuitados->text(), u"80,00"_s);
        EXPECT_EQ(d.lbJurMul->text(), u"5,00"_s);
        EXPECT_EQ(d.lbTotal->text(), u"135,00"_s);

        d.PageControl1->setCurrentIndex(3);
        ASSERT_EQ(d.DBGrid3->rowCount(), 4);
        struct Cheque
        {
            const char *numero;
            QColor cor;
            const char *dias;
        };
        for (const Cheque &c : {Cheque{"11", QColor(), "4"}, Cheque{"12", QColor(Qt::blue), "0"},
                                Cheque{"13", QColor(Qt::red), "6"}, Cheque{"14", QColor(Qt::gray), "7"}}) {
            SCOPED_TRACE(c.numero);
            const int r = linhaDe(d.DBGrid3, 6, QString::fromLatin1(c.numero));
            if (c.cor.isValid())
                EXPECT_EQ(cor(d.DBGrid3, r).value<QBrush>().color(), c.cor);
            else
                EXPECT_FALSE(cor(d.DBGrid3, r).isValid());
            EXPECT_EQ(d.DBGrid3->item(r, 10)->text(), QString::fromLatin1(c.dias));
        }

        d.PageControl1->setCurrentIndex(4);
        ASSERT_EQ(d.DBGrid4->rowCount(), 3);
        const QStringList esperadas[] = {{u"CREDITO"_s, QString(), u"100,00"_s, QString()},
                                         {u"USO"_s, u"30,00"_s, QString(), QString()},
                                         {u"RETIDO"_s, QString(), QString(), u"5,00"_s}};
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ((QStringList{d.DBGrid4->item(r, 1)->text(), d.DBGrid4->item(r, 2)->text(),
                                   d.DBGrid4->item(r, 3)->text(), d.DBGrid4->item(r, 4)->text()}),
                      esperadas[r]);
        EXPECT_EQ(d.lbDebitos->text(), u"30,00"_s);
        EXPECT_EQ(d.lbCreditos->text(), u"100,00"_s);
        EXPECT_EQ(d.lbSaldo->text(), u"70,00"_s);
        EXPECT_EQ(d.lbBloqueado->text(), u"5,00"_s);
        d.reject();
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
}

// "Salvar" on the register page asks first: "Não" stores nothing and the
// dialog stays; "Sim" stores each editable field in its own column, trimmed,
// and closes. Edits left at the closing question with "Não" are dropped.
TEST_P(CustomerInfoScreenTest, SalvarStoresEachRegisterFieldInItsColumnAfterTheQuestion)
{
    contexto.habilitados.insert(u"AlteraroendereodoCliente1"_s);
    struct Campo
    {
        QLineEdit *sales::TF_Info_cli::*campo;
        const char *coluna, *valor;
    };
    const Campo campos[] = {{&sales::TF_Info_cli::DBEdit2, "ENDCLI", "RUA DAS ACACIAS"},
                            {&sales::TF_Info_cli::DBEdit3, "BAICLI", "JARDIM"},
                            {&sales::TF_Info_cli::DBEdit5, "CIDCLI", "MANAUS"},
                            {&sales::TF_Info_cli::DBEdit6, "ESTCLI", "AM"},
                            {&sales::TF_Info_cli::DBEdit7, "DDDCLI", "92"},
                            {&sales::TF_Info_cli::DBEdit8, "FONECLI", "32223333"},
                            {&sales::TF_Info_cli::DBEdit9, "FAXCLI", "32224444"},
                            {&sales::TF_Info_cli::DBEdit18, "OBSCLI1", "PRIMEIRA"},
                            {&sales::TF_Info_cli::DBEdit19, "OBSCLI2", "SEGUNDA"},
                            {&sales::TF_Info_cli::DBEdit20, "OBSCLI3", "TERCEIRA"}};
    const auto coluna = [this](const char *c) {
        return db().scalar(u"SELECT %1 FROM T_CLI WHERE CDCLI = 50 AND CDEMP = 1"_s.arg(QString::fromLatin1(c)))
            .toString()
            .trimmed();
    };
    sales::TF_Info_cli d(contexto);
    modais.expect([&](QWidget *) {
        d.PageControl1->setCurrentIndex(0);
        for (const Campo &c : campos) {
            QLineEdit *e = d.*c.campo;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, u" "_s + QString::fromLatin1(c.valor) + u" "_s);
        }
        caixas.answer(u"Não"_s);
        QTest::mouseClick(d.BitBtnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts().last(), u"Confirma alterações no Cadastro de Clientes?"_s);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(coluna("ENDCLI"), QString());
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d.BitBtnSalvar, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "saved, it closes";
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    for (const Campo &c : campos)
        EXPECT_EQ(coluna(c.coluna), QString::fromLatin1(c.valor)) << c.coluna;
    EXPECT_FALSE(db().scalar(u"SELECT UPDATEDAT FROM T_CLI WHERE CDCLI = 50"_s).isNull());

    sales::TF_Info_cli outro(contexto);
    caixas.clear();
    modais.expect([&](QWidget *) {
        outro.PageControl1->setCurrentIndex(0);
        outro.DBEdit2->setFocus();
        outro.DBEdit2->selectAll();
        QTest::keyClicks(outro.DBEdit2, u"RUA ERRADA"_s);
        caixas.answer(u"Não"_s);
        QTest::keyClick(outro.DBEdit2, Qt::Key_Escape);
    });
    EXPECT_TRUE(outro.execute(u"50"_s, u"1"_s));
    EXPECT_EQ(caixas.texts(), QStringList{u"Foram feitas algumas alterações no cadastro do cliente, deseja salva-las?"_s});
    EXPECT_EQ(coluna("ENDCLI"), u"RUA DAS ACACIAS"_s);
}

// Two order screens open at once: the information opened from the second
// imports into the second only, whose rows go to its own work file; the
// first keeps its empty order and writes none.
TEST_P(CustomerInfoScreenTest, TheInformationActsOnTheOrderScreenThatOpenedIt)
{
    pedidoDoCliente(100, 3, "10");
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"Cadastro de Clientes - Info Gerais"_s});
    sales::TForm_Vendas &primeira = abrir();
    auto segunda = std::make_unique<sales::TForm_Vendas>(contexto);
    segunda->setProperty("tela", 2);
    segunda->show();
    QApplication::setActiveWindow(segunda.get());
    QCoreApplication::processEvents();
    segunda->DBEdit180->setFocus();
    segunda->DBEdit180->selectAll();
    QTest::keyClicks(segunda->DBEdit180, u"50"_s);
    QTest::keyClick(segunda->DBEdit180, Qt::Key_Return);
    ASSERT_EQ(segunda->nomecli->text(), u"MERCADO BOM"_s);
    modais.expect([&](QWidget *w) {
        sales::TF_Info_cli *d = info(w);
        if (!d)
            return w->close(), void();
        EXPECT_EQ(d->parentWidget(), segunda.get());
        d->pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d->btOk, Qt::LeftButton);
        ASSERT_EQ(d->DBGrid1->rowCount(), 1);
        QTest::mouseClick(d->btImportar, Qt::LeftButton);
    });
    QTest::mouseClick(segunda->Bt_Inforcli, Qt::LeftButton);
    ASSERT_EQ(segunda->Pedido().quantidade(), 1);
    EXPECT_EQ(segunda->Pedido().item(0).cditem_iv, 12);
    EXPECT_TRUE(primeira.Pedido().vazio());
    EXPECT_NE(primeira.nomecli->text(), u"MERCADO BOM"_s);
    EXPECT_TRUE(QFile::exists(sales::pedidos::ArquivosDoPedido(2).caminhoDosItens()));
    EXPECT_FALSE(QFile::exists(sales::pedidos::ArquivosDoPedido(1).caminhoDosItens()));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The buttons of the orders page act on the order under the cursor:
// "Itens" shows a sale's items or an exchange's ("Venda Nº", "Troca Nº"),
// "E" the delivery address of an order delivered there only, the partial
// payments with the order's total.
TEST_P(CustomerInfoScreenTest, TheOrderButtonsActOnTheOrderUnderTheCursor)
{
    pedidoDoCliente(400, 2, "18.75");
    pedidoDoCliente(401, 1, "32.5");
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S', TPENT = 'E' WHERE NRVEN_V = 400"_s);
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'N', TPENT = 'I' WHERE NRVEN_V = 401"_s);
    sales::TF_Info_cli d(contexto);
    struct Aberta
    {
        QString classe, titulo, total;
    };
    // The window a click opens over the dialog (none: empty), closed.
    const auto abrePor = [&d](QPushButton *b) {
        Aberta r;
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == &d)
                return;
            r.classe = QString::fromLatin1(w->metaObject()->className());
            r.titulo = w->windowTitle();
            if (auto *p = qobject_cast<sales::Tf_pagamentos *>(w))
                r.total = p->TotalVenda->text();
            w->close();
        });
        fecha.start(50);
        QTest::mouseClick(b, Qt::LeftButton);
        return r;
    };
    const auto linhaDoPedido = [&d](int nrven) {
        for (int r = 0; r < d.DBGrid1->rowCount(); ++r)
            if (d.DBGrid1->item(r, 2)->text().toInt() == nrven)
                return r;
        return -1;
    };
    modais.expect([&](QWidget *) {
        d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d.btOk, Qt::LeftButton);
        ASSERT_EQ(d.DBGrid1->rowCount(), 2);

        d.DBGrid1->setCurrentCell(linhaDoPedido(401), 0);
        EXPECT_EQ(abrePor(d.btItens).titulo, u"Venda Nº 401"_s);
        EXPECT_TRUE(abrePor(d.btEndereco).classe.isEmpty()) << "delivered elsewhere: no address";
        const Aberta pagamentos = abrePor(d.btPagamentos);
        EXPECT_EQ(pagamentos.classe, u"vx::sales::Tf_pagamentos"_s);
        EXPECT_EQ(pagamentos.total, u"32,50"_s);

        d.DBGrid1->setCurrentCell(linhaDoPedido(400), 0);
        EXPECT_EQ(abrePor(d.btItens).titulo, u"Troca Nº 400"_s);
        EXPECT_EQ(abrePor(d.btEndereco).classe, u"vx::sales::Tf_EndeEntPed"_s);
        EXPECT_EQ(abrePor(d.btPagamentos).total, u"18,75"_s);
        d.reject();
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Reimpressão" on a terminal without "cfl.sys", or whose first line is not
// "MODO GRÁFICO", reprints the order on the text printer: no preview.
TEST_P(CustomerInfoScreenTest, TheReprintOfATextTerminalGoesToTheTextPrinter)
{
    pedidoDoCliente(101, 2, "32.5");
    contexto.habilitados.insert(u"PedidodeVendasReimpressao1"_s);
    dialogos.comSegundaViaPed = true;
    const QString cfl = QDir(home.path()).filePath(u"cfl.sys"_s);
    for (const char *linha : {static_cast<const char *>(nullptr), "MODO TEXTO 40 cols", "MODO GRAFICO"}) {
        SCOPED_TRACE(linha ? linha : "(no file)");
        QFile::remove(cfl);
        if (linha) {
            QFile f(cfl);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(linha) + "\r\n");
        }
        dialogos.segundasVias.clear();
        dialogos.paginas.clear();
        sales::TF_Info_cli d(contexto);
        comOsPedidosDosCincoDias(d, 1, [&] {
            QTest::mouseClick(d.btReimpressao, Qt::LeftButton);
        });
        EXPECT_EQ(dialogos.segundasVias, QStringList{u"Pedido 101/1"_s});
        EXPECT_TRUE(dialogos.paginas.isEmpty());
    }
}

// An order with twelve open instalments reprints the due dates and values
// of the first ten only, each with its date.
TEST_P(CustomerInfoScreenTest, TheGraphicReprintShowsTheFirstTenOfTwelveInstalments)
{
    pedidoDoCliente(101, 2, "32.5");
    for (int seq = 1; seq <= 12; ++seq)
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, NRVEN, VALTIT, VENTIT, PCTIT, STATIT) "
                     "VALUES (1, 101, ?, 50, 1, 101, ?, ?, 0, 'A')"_s,
                     {seq, QString::number(100 + seq) + u".0"_s + QString::number(seq % 10),
                      quando(QDateTime(QDate(2024, 4, 1).addMonths(seq - 1), QTime(0, 0)))});
    reimprimirNoModoGrafico();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QStringList texto = dialogos.visualizado.pages.first().texts();
    const QString tudo = texto.join(u'|');
    EXPECT_TRUE(texto.contains(u"Vencimentos"_s)) << tudo.toStdString();
    for (int seq = 1; seq <= 12; ++seq) {
        SCOPED_TRACE(seq);
        const QString valor = QString::number(100 + seq) + u",0"_s + QString::number(seq % 10);
        const QString data = QDate(2024, 4, 1).addMonths(seq - 1).toString(u"dd/MM/yyyy"_s);
        EXPECT_EQ(texto.contains(valor), seq <= 10) << tudo.toStdString();
        EXPECT_EQ(texto.contains(data), seq <= 10) << tudo.toStdString();
    }
}

// A click on a column title sorts the orders by it; "OK" entered again
// lists them in the default order, the newest first.
TEST_P(CustomerInfoScreenTest, AColumnTitleSortsTheOrdersAndOkGoesBackToTheNewestFirst)
{
    pedidoDoCliente(500, 3, "30");
    pedidoDoCliente(501, 2, "10");
    pedidoDoCliente(502, 1, "20");
    sales::TF_Info_cli d(contexto);
    const auto listados = [&d] {
        QStringList r;
        for (int i = 0; i < d.DBGrid1->rowCount(); ++i)
            r << d.DBGrid1->item(i, 2)->text();
        return r;
    };
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&d);
        d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d.btOk, Qt::LeftButton);
        EXPECT_EQ(listados(), (QStringList{u"502"_s, u"501"_s, u"500"_s}));
        QHeaderView *h = d.DBGrid1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(6) + 5, 5));
        EXPECT_EQ(d.OrdemConsulta, u"totven_v"_s);
        EXPECT_EQ(listados(), (QStringList{u"501"_s, u"502"_s, u"500"_s}));
        d.pedfim->setFocus();
        QTest::keyClick(d.pedfim, Qt::Key_Tab);
        QTest::keyClick(d.btOk, Qt::Key_Return);
        EXPECT_TRUE(d.OrdemConsulta.isEmpty());
        EXPECT_EQ(listados(), (QStringList{u"502"_s, u"501"_s, u"500"_s}));
        d.reject();
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
}

// A register that cannot be stored is told, and the dialog stays open with
// the edits, by "Salvar" as by the closing question.
TEST_P(CustomerInfoScreenTest, ARegisterThatCannotBeStoredIsToldAndTheDialogStays)
{
    contexto.habilitados.insert(u"AlteraroendereodoCliente1"_s);
    sales::TF_Info_cli d(contexto);
    modais.expect([&](QWidget *) {
        d.PageControl1->setCurrentIndex(0);
        d.DBEdit2->setFocus();
        d.DBEdit2->selectAll();
        QTest::keyClicks(d.DBEdit2, u"RUA NOVA"_s);
        // The column the save writes is gone: the statement fails.
        db().command(u"ALTER TABLE T_CLI RENAME COLUMN OBSCLI1 TO OBSCLI1_ANTIGA"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(d.BitBtnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u'|').toStdString();
        EXPECT_TRUE(caixas.texts().value(1).contains(u"obscli1"_s, Qt::CaseInsensitive)) << "the error told";
        EXPECT_TRUE(d.isVisible()) << "not saved: it stays";
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::keyClick(d.DBEdit2, Qt::Key_Escape);
        EXPECT_EQ(caixas.texts().value(0), u"Foram feitas algumas alterações no cadastro do cliente, deseja salva-las?"_s);
        EXPECT_EQ(caixas.texts().size(), 2) << "and the error told";
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.DBEdit2->text(), u"RUA NOVA"_s);
        db().command(u"ALTER TABLE T_CLI RENAME COLUMN OBSCLI1_ANTIGA TO OBSCLI1"_s);
        caixas.answer(u"Sim"_s);
        QTest::keyClick(d.DBEdit2, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    EXPECT_EQ(db().scalar(u"SELECT ENDCLI FROM T_CLI WHERE CDCLI = 50"_s).toString().trimmed(), u"RUA NOVA"_s);
}

// Opened on the register page for an import (a customer found by phone),
// the address takes the focus for who may change it; without the right the
// register is only shown.
TEST_P(CustomerInfoScreenTest, OpenedOnTheRegisterForAnImportTheAddressTakesTheFocusWithTheRight)
{
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito);
        contexto.habilitados.remove(u"AlteraroendereodoCliente1"_s);
        if (direito)
            contexto.habilitados.insert(u"AlteraroendereodoCliente1"_s);
        std::unique_ptr<QWidget> w(contexto.telas.criar(u"TF_Info_cli"_s, contexto, nullptr));
        auto *d = qobject_cast<sales::TF_Info_cli *>(w.get());
        ASSERT_NE(d, nullptr);
        d->setProperty("cdcli", 50);
        d->setProperty("cdemp", 1);
        d->setProperty("importar", true);
        d->setProperty("primeiraPagina", true);
        QString foco;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(d);
            QCoreApplication::processEvents();
            EXPECT_EQ(d->PageControl1->currentIndex(), 0);
            EXPECT_TRUE(d->btImportar->isVisibleTo(d->PageControl1->widget(1))) << "the import is offered";
            foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            d->reject();
        });
        d->exec();
        EXPECT_EQ(foco == u"DBEdit2"_s, direito) << foco.toStdString();
    }
}

// Esc closes the dialog from the titles grid as it is pressed, and from the
// balance grid as it is released.
TEST_P(CustomerInfoScreenTest, EscOnTheTitlesAndBalanceGridsClosesTheDialog)
{
    for (const int pagina : {2, 4}) {
        SCOPED_TRACE(pagina);
        sales::TF_Info_cli d(contexto);
        bool abertaAposPressionar = false;
        modais.expect([&](QWidget *) {
            d.PageControl1->setCurrentIndex(pagina);
            QWidget *grade = pagina == 2 ? static_cast<QWidget *>(d.DBGrid2) : d.DBGrid4;
            grade->setFocus();
            QTest::keyPress(grade, Qt::Key_Escape);
            abertaAposPressionar = d.isVisible();
            if (d.isVisible())
                QTest::keyRelease(grade, Qt::Key_Escape);
        });
        EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
        EXPECT_EQ(abertaAposPressionar, pagina == 4);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// On the shops' smallest screen every page's grid shows its columns whole:
// the orders with a long payment form, the titles' sixteen columns, the
// cheques and the balance entries.
TEST_P(CustomerInfoScreenTest, EveryPagesColumnsShowWholeOnTheSmallestScreen)
{
    pedidoDoCliente(100, 3, "12345.67");
    pedidoDoCliente(101, 2, "10");
    db().command(u"UPDATE T_FPGTO SET DEFPG = 'BOLETO 30/60/90/120 DIAS FORA O MES' WHERE CDFPG = 1"_s);
    db().command(u"UPDATE T_VENDAS SET CDFPG_V = 1"_s);
    titulo(1, -3, "1234.5");
    titulo(2, 4, "30");
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, NOMECLI, VALOR, VENCTO, STATUS, NRCHEQUE) VALUES "
                 "(1, 50, 1, 'SUPERMERCADO E DISTRIBUIDORA BOM PRECO', 4000, ?, 'A', '000123')"_s,
                 {quando(agora().addDays(-4))});
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, DATAPG, HISTO, VALOR, STATUS) VALUES "
                 "(1, 50, 1, ?, 'CREDITO DA DEVOLUCAO DO PEDIDO 100 DE MARCO', 100, 'C')"_s,
                 {quando(agora().addDays(-3))});
    DonoNaTelaPequena tela;
    ASSERT_NE(tela.monitor, nullptr);
    sales::TF_Info_cli d(contexto, &tela.dono);
    comOsPedidosDosCincoDias(d, 2, [&] {
        QApplication::processEvents();
        EXPECT_LE(d.frameGeometry().height(), 768);
        const std::pair<int, QTableWidget *> paginas[] = {
            {1, d.DBGrid1}, {2, d.DBGrid2}, {3, d.DBGrid3}, {4, d.DBGrid4}};
        for (const auto &[pagina, grade] : paginas) {
            SCOPED_TRACE(grade->objectName().toStdString());
            d.PageControl1->setCurrentIndex(pagina);
            QApplication::processEvents();
            EXPECT_GT(grade->rowCount(), 0);
            EXPECT_TRUE(ColunasInteiras(grade));
        }
    });
}

// The chain of suggestions: the list after the typed row offers one of
// each product; the list of a suggested product starts each quantity at
// its balance over all companies (not the logged company's), and the
// marked one enters with it.
TEST_P(CustomerInfoScreenTest, ASuggestedProductsOwnListStartsAtTheGeneralBalance)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 4 WHERE CDITEM = 22 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDITEM = 22 AND CDEMP = 2"_s);
    // Sold beyond the balance here, so the row keeps the quantity it came with.
    db().command(u"UPDATE T_ITENS SET NEGATIVO = 'S' WHERE CDITEM = 22"_s);
    db().command(u"INSERT INTO T_ITAGREG (CDITEM, EMPITEM, CDITAGR, EMPITAGR) VALUES (12, 1, 14, 1), (14, 1, 22, 1)"_s);
    abrir();
    int listas = 0;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::Tf_VendSug *>(w);
        ASSERT_NE(d, nullptr);
        ++listas;
        ASSERT_EQ(d->DBGrid1->rowCount(), 1);
        EXPECT_EQ(d->DBGrid1->item(0, 1)->text(), u"14"_s);
        EXPECT_EQ(d->DBGrid1->item(0, 4)->text(), u"1"_s);
        d->DBGrid1->setFocus();
        QTest::keyClick(d->DBGrid1, Qt::Key_Space);
        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    });
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::Tf_VendSug *>(w);
        ASSERT_NE(d, nullptr);
        ++listas;
        ASSERT_EQ(d->DBGrid1->rowCount(), 1);
        EXPECT_EQ(d->DBGrid1->item(0, 1)->text(), u"22"_s);
        EXPECT_EQ(d->DBGrid1->item(0, 3)->text(), u"3,00"_s); // the table price
        EXPECT_EQ(d->DBGrid1->item(0, 4)->text(), u"7"_s);    // 4 here and 3 at the branch
        EXPECT_EQ(d->DBGrid1->item(0, 5)->text(), u"4,00"_s);
        EXPECT_EQ(d->lbsaldo->text(), u"Saldo Geral: 7,00"_s);
        d->DBGrid1->setFocus();
        QTest::keyClick(d->DBGrid1, Qt::Key_Space);
        EXPECT_EQ(d->Label3->text(), u"21,00"_s);
        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    });
    venderDoisDoProduto12();
    EXPECT_EQ(listas, 2);
    ASSERT_EQ(tela->Pedido().quantidade(), 3);
    EXPECT_EQ(tela->Pedido().itens().at(1).cditem_iv, 14);
    EXPECT_EQ(sales::pedidos::FormatarNumero(tela->Pedido().itens().at(1).qtdeSol_iv), u"1,00"_s);
    EXPECT_EQ(tela->Pedido().itens().at(2).cditem_iv, 22);
    EXPECT_EQ(sales::pedidos::FormatarNumero(tela->Pedido().itens().at(2).qtdeSol_iv), u"7,00"_s);
}

// The graphic reprint puts each open instalment in the pair of its own
// sequence: with the first and the fourth settled, the second is in the
// second pair and the seventh in the seventh (the second row), the
// settled ones' pairs stay blank, and the eleventh is not shown.
TEST_P(CustomerInfoScreenTest, TheGraphicReprintPutsEachInstalmentInThePairOfItsSequence)
{
    pedidoDoCliente(101, 2, "32.5");
    struct Parcela
    {
        int seq;
        const char *status;
    };
    for (const Parcela &p : {Parcela{1, "Q"}, Parcela{2, "A"}, Parcela{3, "A"}, Parcela{4, "Q"}, Parcela{7, "A"},
                             Parcela{11, "A"}})
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, NRVEN, VALTIT, VENTIT, PCTIT, STATIT) "
                     "VALUES (1, 101, ?, 50, 1, 101, ?, ?, 0, ?)"_s,
                     {p.seq, QString::number(200 + p.seq) + u".5"_s,
                      quando(QDateTime(QDate(2024, 4, 1).addMonths(p.seq - 1), QTime(0, 0))),
                      QString::fromLatin1(p.status)});
    reimprimirNoModoGrafico();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const report::DisplayPage &pagina = dialogos.visualizado.pages.first();
    const QString tudo = pagina.texts().join(u'|');
    for (int seq : {1, 2, 3, 4, 7, 11}) {
        SCOPED_TRACE(seq);
        const QString data = QDate(2024, 4, 1).addMonths(seq - 1).toString(u"dd/MM/yyyy"_s);
        const QString valor = QString::number(200 + seq) + u",50"_s;
        const report::DisplayItem *naData = pagina.findText(data);
        const report::DisplayItem *noValor = pagina.findText(valor);
        if (seq == 1 || seq == 4 || seq == 11) {
            EXPECT_EQ(naData, nullptr) << tudo.toStdString();
            EXPECT_EQ(noValor, nullptr) << tudo.toStdString();
            continue;
        }
        const QString par = QString::number(seq).rightJustified(2, u'0');
        ASSERT_NE(naData, nullptr) << tudo.toStdString();
        ASSERT_NE(noValor, nullptr) << tudo.toStdString();
        EXPECT_EQ(naData->control, u"qrTitulo"_s + par);
        EXPECT_EQ(noValor->control, u"qrValtit"_s + par);
    }
    // The pairs of the settled instalments are there, and blank.
    for (int k = 1; k <= 10; ++k) {
        const QString nome = u"qrTitulo"_s + QString::number(k).rightJustified(2, u'0');
        const auto achado = std::find_if(pagina.items.begin(), pagina.items.end(),
                                         [&](const report::DisplayItem &i) { return i.control == nome; });
        if (k == 2 || k == 3 || k == 7)
            continue;
        if (achado != pagina.items.end())
            EXPECT_TRUE(achado->text().trimmed().isEmpty()) << nome.toStdString();
    }
}

// A quantity typed in the suggestion list, with "." for its comma, is the
// quantity the marked product enters the order with; an edited quantity
// counts in the total the Space gives.
TEST_P(CustomerInfoScreenTest, AQuantityTypedInTheSuggestionsIsTheOneEntered)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_ITAGREG (CDITEM, EMPITEM, CDITAGR, EMPITAGR) VALUES (12, 1, 14, 1)"_s);
    abrir();
    bool sugeriu = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::Tf_VendSug *>(w);
        ASSERT_NE(d, nullptr);
        sugeriu = true;
        ASSERT_EQ(d->DBGrid1->rowCount(), 1);
        QApplication::setActiveWindow(d);
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(0, 4);
        QTest::keyClick(d->DBGrid1, Qt::Key_F2); // the grid's edit key opens the quantity
        auto *editor = d->DBGrid1->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << "the quantity's editor";
        ASSERT_EQ(QApplication::focusWidget(), editor);
        editor->selectAll();
        QTest::keyClicks(editor, u"2.5"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d->DBGrid1->item(0, 4)->text(), u"2,5"_s);
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(0, 1);
        QTest::keyClick(d->DBGrid1, Qt::Key_Space);
        EXPECT_EQ(d->Label3->text(), u"15,00"_s) << "6,00 × 2,5";
        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    });
    venderDoisDoProduto12();
    EXPECT_TRUE(sugeriu);
    ASSERT_EQ(tela->Pedido().quantidade(), 2);
    EXPECT_EQ(tela->Pedido().itens().at(1).cditem_iv, 14);
    EXPECT_EQ(sales::pedidos::FormatarNumero(tela->Pedido().itens().at(1).qtdeSol_iv), u"2,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The delivery address driven by its keys: without the right the fields
// take no typing and Esc closes; with it, Space on "Alterar" opens the
// fields with the address focused, Enter walks them, and Esc leaves
// without storing what was typed; typed again and saved with Space on
// "Salvar" and the authorisation, the next opening shows it.
TEST_P(CustomerInfoScreenTest, TheDeliveryAddressIsDrivenByItsKeys)
{
    pedidoDoCliente(100, 1, "10");
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, BAIR, CIDA, UF) VALUES (1, 100, 'RUA VELHA', 'CENTRO', "
                 "'MANAUS', 'AM')"_s);
    const auto gravado = [this] {
        return db().scalar(u"SELECT ENDE || '/' || BAIR || '/' || CIDA FROM T_ENDENT WHERE NRVEN = 100"_s).toString();
    };
    const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    {
        sales::Tf_EndeEntPed d(contexto, {100, 1}, 50, 1);
        bool fechou = false;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&d);
            d.DBEdit1->setFocus();
            QTest::keyClicks(d.DBEdit1, u"XYZ"_s);
            EXPECT_EQ(d.DBEdit1->text(), u"RUA VELHA"_s) << "read-only without the right";
            QTest::keyClick(d.DBEdit1, Qt::Key_Escape);
            fechou = !d.isVisible();
            if (!fechou)
                d.reject();
        });
        d.exec();
        EXPECT_TRUE(fechou);
    }
    contexto.habilitados.insert(u"FaturamentoAlteraroEndereodeEntregadoPedido1"_s);
    const auto alterar = [&](sales::Tf_EndeEntPed &d, const QString &rua, const QString &bairro) {
        QApplication::setActiveWindow(&d);
        d.btAlterar->setFocus();
        QTest::keyClick(d.btAlterar, Qt::Key_Space);
        EXPECT_FALSE(d.DBEdit7->isReadOnly());
        ASSERT_EQ(foco(), u"DBEdit1"_s) << "the address takes the focus";
        d.DBEdit1->selectAll();
        QTest::keyClicks(d.DBEdit1, rua);
        QTest::keyClick(d.DBEdit1, Qt::Key_Return);
        ASSERT_EQ(foco(), u"DBEdit2"_s);
        QTest::keyClick(d.DBEdit2, Qt::Key_Return);
        ASSERT_EQ(foco(), u"DBEdit3"_s);
        d.DBEdit3->selectAll();
        QTest::keyClicks(d.DBEdit3, bairro);
        QTest::keyClick(d.DBEdit3, Qt::Key_Return);
        EXPECT_EQ(foco(), u"DBEdit4"_s);
    };
    {
        sales::Tf_EndeEntPed d(contexto, {100, 1}, 50, 1);
        bool fechou = false;
        modais.expect([&](QWidget *) {
            alterar(d, u"RUA DESCARTADA"_s, u"ALEIXO"_s);
            QTest::keyClick(d.DBEdit4, Qt::Key_Escape);
            fechou = !d.isVisible();
            if (!fechou)
                d.reject();
        });
        d.exec();
        EXPECT_TRUE(fechou);
    }
    EXPECT_EQ(gravado(), u"RUA VELHA/CENTRO/MANAUS"_s) << "Esc discards the edits";
    EXPECT_TRUE(dialogos.modos().isEmpty()) << "no authorisation asked";
    {
        sales::Tf_EndeEntPed d(contexto, {100, 1}, 50, 1);
        EXPECT_EQ(d.DBEdit1->text(), u"RUA VELHA"_s);
        dialogos.liberacao.ok = true;
        modais.expect([&](QWidget *) {
            alterar(d, u"RUA NOVA 12"_s, u"ALEIXO"_s);
            d.btSalvar->setFocus();
            QTest::keyClick(d.btSalvar, Qt::Key_Space);
            EXPECT_TRUE(d.DBEdit1->isReadOnly()) << "saved, the fields are closed again";
            d.reject();
        });
        d.exec();
    }
    EXPECT_EQ(gravado(), u"RUA NOVA 12/ALEIXO/MANAUS"_s);
    EXPECT_EQ(dialogos.modos(), (QList<int>{10}));
    sales::Tf_EndeEntPed reaberto(contexto, {100, 1}, 50, 1);
    EXPECT_EQ(reaberto.DBEdit1->text(), u"RUA NOVA 12"_s);
    EXPECT_EQ(reaberto.DBEdit3->text(), u"ALEIXO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The register page driven by its keys: Enter walks every field in the
// order they are laid out, and Esc in any of them closes the dialog.
TEST_P(CustomerInfoScreenTest, TheRegisterFieldsAreWalkedByEnterAndClosedByEsc)
{
    const QStringList campos{u"DBEdit2"_s,  u"DBEdit17"_s, u"DBEdit3"_s,  u"DBEdit4"_s,  u"DBEdit5"_s,  u"DBEdit6"_s,
                             u"DBEdit7"_s,  u"DBEdit8"_s,  u"DBEdit9"_s,  u"DBEdit10"_s, u"DBEdit11"_s, u"DBEdit12"_s,
                             u"DBEdit18"_s, u"DBEdit19"_s, u"DBEdit20"_s, u"DBEdit13"_s, u"DBEdit14"_s};
    const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    {
        sales::TF_Info_cli d(contexto);
        QStringList percorridos;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&d);
            d.PageControl1->setCurrentIndex(0);
            d.DBEdit2->setFocus();
            percorridos << foco();
            for (int i = 1; i < campos.size(); ++i) {
                QWidget *atual = QApplication::focusWidget();
                QTest::keyClick(atual, Qt::Key_Return);
                percorridos << foco();
            }
            d.reject();
        });
        EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
        EXPECT_EQ(percorridos, campos);
    }
    for (const QString &campo : campos) {
        SCOPED_TRACE(campo.toStdString());
        sales::TF_Info_cli d(contexto);
        bool fechou = false;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&d);
            d.PageControl1->setCurrentIndex(0);
            auto *e = d.findChild<QLineEdit *>(campo);
            ASSERT_NE(e, nullptr);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Escape);
            fechou = !d.isVisible();
            if (!fechou)
                d.reject();
        });
        EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
        EXPECT_TRUE(fechou);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A period date that is no date is told when the list is loaded, by keys
// or by the button, and the dialog stays with the list it had.
TEST_P(CustomerInfoScreenTest, APeriodDateThatIsNoDateIsToldWhenTheListIsLoaded)
{
    caixas.setDefaultAnswer(u"OK"_s);
    pedidoDoCliente(100, 3, "10");
    sales::TF_Info_cli d(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&d);
        d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d.btOk, Qt::LeftButton);
        ASSERT_EQ(d.DBGrid1->rowCount(), 1);
        const struct
        {
            QLineEdit *caixa;
            const char *digitado;
        } casos[] = {{d.pedini, "31/02/2024"}, {d.pedfim, "25/13/2024"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.digitado);
            d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
            d.pedfim->setText(agora().date().toString(u"dd/MM/yyyy"_s));
            caixas.clear();
            c.caixa->setFocus();
            c.caixa->selectAll();
            QTest::keyClicks(c.caixa, QString::fromLatin1(c.digitado));
            d.btOk->setFocus();
            QTest::keyClick(d.btOk, Qt::Key_Return);
            ASSERT_EQ(caixas.texts().size(), 1);
            EXPECT_TRUE(caixas.texts().first().contains(u"'"_s + QString::fromLatin1(c.digitado) +
                                                        u"' não é uma data válida"_s))
                << caixas.texts().first().toStdString();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.DBGrid1->rowCount(), 1) << "the list it had";
        }
        d.reject();
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The configured consumer shows no titles, and its totals stay at zero,
// while its cheques are listed; another customer's titles are listed.
TEST_P(CustomerInfoScreenTest, TheConsumersTitlesAreNotListedButItsCheques)
{
    for (const int cdcli : {1, 50})
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, VENTIT, JURDIA, MULVEN, PCTIT, "
                     "STATIT) VALUES (1, ?, 1, ?, 1, 70, ?, 1, 2, 0, 'A')"_s,
                     {cdcli + 500, cdcli, quando(QDateTime(agora().date().addDays(4), QTime(0, 0)))});
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, VALOR, VENCTO, STATUS, NRCHEQUE) VALUES "
                 "(1, 1, 1, 40, ?, 'A', '11')"_s,
                 {quando(agora().addDays(4))});
    ASSERT_EQ(contexto.ConfigAtual().CODCONS(), 1);
    const struct
    {
        const char *cliente;
        int titulos, cheques;
        const char *aVencer;
    } casos[] = {{"1", 0, 1, "0,00"}, {"50", 1, 0, "70,00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cliente);
        sales::TF_Info_cli d(contexto);
        modais.expect([&](QWidget *) {
            d.PageControl1->setCurrentIndex(2);
            EXPECT_EQ(d.DBGrid2->rowCount(), c.titulos);
            EXPECT_EQ(d.lbAVencer->text(), QString::fromLatin1(c.aVencer));
            EXPECT_EQ(d.lbTotal->text(), QString::fromLatin1(c.aVencer));
            d.PageControl1->setCurrentIndex(3);
            EXPECT_EQ(d.DBGrid3->rowCount(), c.cheques);
            d.reject();
        });
        EXPECT_TRUE(d.execute(QString::fromLatin1(c.cliente), u"1"_s));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The graphic reprint prints the order's notes in three lines: characters
// 1 to 60, 61 to 120, and the 60 from the 122nd (the 121st is left out).
TEST_P(CustomerInfoScreenTest, TheGraphicReprintPrintsTheNotesInThreeLinesPastThe121st)
{
    pedidoDoCliente(101, 2, "32.5");
    const QString notas = QString(60, u'A') + QString(60, u'B') + u"X"_s + QString(59, u'C') + u"D"_s;
    db().command(u"UPDATE T_VENDAS SET OBSVEN_V = ? WHERE NRVEN_V = 101"_s, {notas});
    reimprimirNoModoGrafico();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const report::DisplayPage &pagina = dialogos.visualizado.pages.first();
    const auto linha = [&pagina](const QString &nome) {
        const auto achado = std::find_if(pagina.items.begin(), pagina.items.end(),
                                         [&](const report::DisplayItem &i) { return i.control == nome; });
        return achado == pagina.items.end() ? u"(none)"_s : achado->text();
    };
    EXPECT_EQ(linha(u"qrlbobs1"_s), QString(60, u'A'));
    EXPECT_EQ(linha(u"qrlbobs2"_s), QString(60, u'B'));
    EXPECT_EQ(linha(u"qrlbobs3"_s), QString(59, u'C') + u"D"_s);
}

// The graphic reprint shows the customer's tax id with the company mask
// past 11 characters and the person's mask otherwise.
TEST_P(CustomerInfoScreenTest, TheGraphicReprintMasksTheCustomersTaxId)
{
    pedidoDoCliente(101, 2, "32.5");
    const struct
    {
        const char *gravado, *impresso;
    } casos[] = {{"12345678000195", "12.345.678/0001-95"}, {"12345678901", "123.456.789-01"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.gravado);
        db().command(u"UPDATE T_CLI SET CNPJ_CPFCLI = ? WHERE CDCLI = 50"_s, {QString::fromLatin1(c.gravado)});
        dialogos.paginas.clear();
        reimprimirNoModoGrafico();
        ASSERT_EQ(dialogos.paginas.size(), 1);
        const QStringList texto = dialogos.visualizado.pages.first().texts();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.impresso))) << texto.join(u'|').toStdString();
    }
}

// The graphic reprint read whole from its PDF: the order's item rows whose
// status is "S" or not set, in row order, a cancelled row left out; a
// raw-material row printed, at 0,00 and with the note on raw materials,
// only when raw materials are printed on the order.
TEST_P(CustomerInfoScreenTest, TheGraphicReprintListsTheOrdersLiveRowsAndItsRawMaterialsWhenPrinted)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    pedidoDoCliente(101, 2, "32.5");
    db().command(u"UPDATE T_ITSVEN SET DEITEM_IV = 'ARROZ AGULHINHA' WHERE NRVEN_IV = 101"_s);
    const struct
    {
        int item;
        const char *descricao, *quantidade, *preco, *mp;
        QVariant st;
    } linhas[] = {{14, "FEIJAO CARIOCA", "3", "7.25", "N", QVariant()},
                  {13, "LINHA CANCELADA", "2", "4.5", "N", u"C"_s},
                  {22, "SAL GROSSO MP", "5", "1.75", "S", u"S"_s}};
    for (const auto &l : linhas)
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, QTDESOL_IV, "
                     "PRECPRA_IV, MP, ST) VALUES (101, 1, 1, ?, 1, ?, ?, ?, ?, ?)"_s,
                     {l.item, QString::fromLatin1(l.descricao), QString::fromLatin1(l.quantidade),
                      QString::fromLatin1(l.preco), QString::fromLatin1(l.mp), l.st});
    const QString nota = u"P.S.: * Em itálico estão as matérias primas utilizadas na composição dos produtos"_s;
    for (const bool materiaPrima : {false, true}) {
        SCOPED_TRACE(materiaPrima ? "raw materials printed" : "raw materials not printed");
        contexto.empresa.SetIMPMPNOPV(materiaPrima ? u"S"_s : u"N"_s);
        dialogos.paginas.clear();
        reimprimirNoModoGrafico();
        ASSERT_EQ(dialogos.paginas.size(), 1);
        const QString texto = textoDoPdf(pdftotext, dialogos.visualizado);
        const qsizetype arroz = texto.indexOf(u"ARROZ AGULHINHA"_s), feijao = texto.indexOf(u"FEIJAO CARIOCA"_s);
        ASSERT_GE(arroz, 0) << texto.toStdString();
        EXPECT_GT(feijao, arroz) << "in row order, the row without a status printed\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"LINHA CANCELADA"_s)) << texto.toStdString();
        const qsizetype sal = texto.indexOf(u"SAL GROSSO MP"_s);
        EXPECT_EQ(sal >= 0, materiaPrima) << texto.toStdString();
        EXPECT_EQ(texto.contains(nota), materiaPrima) << texto.toStdString();
        if (sal >= 0) {
            const QString linhaDoSal = texto.mid(sal, texto.indexOf(u'\n', sal) - sal);
            EXPECT_TRUE(linhaDoSal.contains(u"0,00"_s) && !linhaDoSal.contains(u"1,75"_s)) << linhaDoSal.toStdString();
        }
        EXPECT_TRUE(texto.contains(u"RE-IMPRESSÃO !.."_s)) << texto.toStdString();
    }
}

// Walking the orders grid by its keys, each row shows its own invoice
// (the one not cancelled), kind, load, departure, checker and driver, and
// the invoice indicator only for an order whose invoice number is neither
// empty nor "0".
TEST_P(CustomerInfoScreenTest, EachOrderRowShowsItsInvoiceLoadAndStaffAsTheCursorMoves)
{
    pedidoDoCliente(100, 3, "10");
    pedidoDoCliente(101, 2, "20");
    pedidoDoCliente(102, 1, "30");
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP) VALUES (2, 'ANA CONFERE'), (3, 'JOAO MOTORISTA')"_s);
    db().command(u"INSERT INTO T_ROMFRE (CDROM, CDEMP, MOTORIS, DTSAIDA, HRSAI) VALUES (7, 1, 3, ?, '14:30')"_s,
                 {quando(QDateTime(QDate(2024, 3, 24), QTime(0, 0)))});
    db().command(u"UPDATE T_VENDAS SET NRNFVEN_V = '555', NRROM_V = 7, EMPROM = 1, CONF_SEPA = 2 WHERE NRVEN_V = 102"_s);
    db().command(u"UPDATE T_VENDAS SET NRNFVEN_V = '0' WHERE NRVEN_V = 101"_s);
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, NRVEN, ST, TIPONF) VALUES (1, 554, 102, 'C', 'NFC'), "
                 "(1, 555, 102, 'A', 'NFE')"_s);
    const struct
    {
        const char *pedido;
        bool indicador;
        const char *nota, *tipo, *carga, *saida, *conferente, *motorista;
    } linhas[] = {{"102", true, "555", "NFE", "7", "24/03/2024 14:30", "ANA CONFERE", "JOAO MOTORISTA"},
                  {"101", false, "", "", "", "", "", ""},
                  {"100", false, "", "", "", "", "", ""}};
    sales::TF_Info_cli d(contexto);
    comOsPedidosDosCincoDias(d, 3, [&] {
        QApplication::setActiveWindow(&d);
        d.DBGrid1->setFocus();
        for (int r = 0; r < 3; ++r) {
            const auto &l = linhas[r];
            SCOPED_TRACE(l.pedido);
            if (r > 0)
                QTest::keyClick(d.DBGrid1, Qt::Key_Down);
            ASSERT_EQ(d.DBGrid1->currentRow(), r);
            EXPECT_EQ(d.DBGrid1->item(r, 2)->text(), QString::fromLatin1(l.pedido));
            EXPECT_EQ(d.ImgNota->isVisible(), l.indicador);
            EXPECT_EQ(d.lbNota->text(), QString::fromLatin1(l.nota));
            EXPECT_EQ(d.lbTipoNf->text(), QString::fromLatin1(l.tipo));
            EXPECT_EQ(d.lbCarga->text(), QString::fromLatin1(l.carga));
            EXPECT_EQ(d.lbSaida->text(), QString::fromLatin1(l.saida));
            EXPECT_EQ(d.lbConferente->text(), QString::fromLatin1(l.conferente));
            EXPECT_EQ(d.lbMotorista->text(), QString::fromLatin1(l.motorista));
        }
        QTest::keyClick(d.DBGrid1, Qt::Key_Up);
        QTest::keyClick(d.DBGrid1, Qt::Key_Up);
        EXPECT_TRUE(d.ImgNota->isVisible()) << "back on the invoiced order";
        EXPECT_EQ(d.lbNota->text(), u"555"_s);
    });
}

// "Imprimir" with no order listed previews nothing; with the orders listed
// it previews their report in a window captioned "Consulta Geral de Pedidos".
TEST_P(CustomerInfoScreenTest, ImprimirPreviewsTheOrdersListedAndNothingWhenNoneIs)
{
    pedidoDoCliente(100, 3, "10");
    pedidoDoCliente(101, 2, "32.5");
    sales::TF_Info_cli d(contexto);
    modais.expect([&](QWidget *) {
        ASSERT_EQ(d.DBGrid1->rowCount(), 0) << "today only";
        d.btImprimir->click();
        EXPECT_TRUE(dialogos.paginas.isEmpty());
        d.pedini->setText(agora().date().addDays(-5).toString(u"dd/MM/yyyy"_s));
        QTest::mouseClick(d.btOk, Qt::LeftButton);
        ASSERT_EQ(d.DBGrid1->rowCount(), 2);
        d.btImprimir->click();
        d.reject();
    });
    EXPECT_TRUE(d.execute(u"50"_s, u"1"_s));
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Consulta Geral de Pedidos"_s);
    const QStringList texto = dialogos.visualizado.pages.first().texts();
    EXPECT_TRUE(texto.contains(u"Consulta Gerais de Pedidos"_s)) << texto.join(u'|').toStdString();
    EXPECT_TRUE(texto.contains(u"100"_s) && texto.contains(u"101"_s)) << texto.join(u'|').toStdString();
}

VX_DB_TEST_SUITE(CustomerInfoScreenTest);

} // namespace
} // namespace vx::test
