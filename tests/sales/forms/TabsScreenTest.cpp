#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/TFrmSelecionarItens.h"
#include "sales/forms/Tf_PesqPrd.h"
#include "sales/forms/Tf_comanda.h"
#include "sales/forms/TF_CancItemOuCupom.h"
#include "finance/forms/Tf_Recibo.h"
#include "core/shell/RegistroDeTelas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CpfNaNota.h"
#include "tests/sales/TabsFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QStatusBar>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <QSettings>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

class ImpressoraDoTeste final : public IImpressoraDaEstacao
{
public:
    QList<QStringList> impressos;
    void Imprimir(const QStringList &linhas, FimDaImpressao) override { impressos << linhas; }
};

class TabScreenTest : public TabsTest
{
protected:
    void SetUp() override
    {
        TabsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        contexto.config.SetCODCONS(1);
        contexto.config.SetCODDIN(1);
        contexto.config.SetVENDPDV(3);
        db().command(u"INSERT INTO T_CXABE (CODEMP, DATABE, SALABE, CODUSU) VALUES (1, '2024-03-25', 0, 'CAIXA1')"_s);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        TabsTest::TearDown();
    }
    void tecla(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
    void digitar(QLineEdit *e, const QString &t)
    {
        e->clear();
        QTest::keyClicks(e, t);
    }
    std::unique_ptr<Tf_comanda> abrir()
    {
        auto t = std::make_unique<Tf_comanda>(contexto);
        t->Impressora = impressora;
        t->PedirObservacao = [] { return QString(); };
        t->EscolherCliente = [](int atual) { return atual; };
        t->EscolherComplementos = [](const LinhaDaEntrada &) { return QList<ComplementoDaEntrada>{}; };
        t->show();
        QApplication::setActiveWindow(t.get());
        return t;
    }
    // Types a product in the entry and completes it with the first attendant.
    void entrar(Tf_comanda &t, const QString &busca, const QString &qtde)
    {
        digitar(t.edtpesq, busca);
        tecla(t.edtpesq, Qt::Key_Return);
        tecla(t.DBGrid1, Qt::Key_Return);
        digitar(t.DBEdit1, qtde);
        tecla(t.DBEdit1, Qt::Key_Return);
        if (!t.DBEdit2->isReadOnly())
            tecla(t.DBEdit2, Qt::Key_Return);
        tecla(t.CBAtende, Qt::Key_Return);
    }

    // Opens a new tab `numero`, launches a burger and two sodas (32,00) and
    // pays `valor` in cash, in tab or order mode.
    void fecharUmaComanda(const QString &numero, const QString &valor, bool pedido = false)
    {
        auto t = abrir();
        t->Pedido = pedido;
        digitar(t->edtPesqCom, numero);
        tecla(t->edtPesqCom, Qt::Key_Return);
        ASSERT_EQ(t->pagina(), 1);
        t->BitBtn1Click();
        entrar(*t, u"REFRI"_s, u"2"_s);
        entrar(*t, u"101"_s, u"1"_s);
        tecla(t->edtpesq, Qt::Key_F4);
        ASSERT_EQ(t->pagina(), 0);
        ASSERT_EQ(t->DBGrid2->rowCount(), 1);
        tecla(t->DBGrid2, Qt::Key_Return);
        ASSERT_EQ(t->pagina(), 1);
        t->btnFecharClick();
        t->cmbModalidade->setCurrentIndex(t->cmbModalidade->findData(1));
        digitar(t->edtValor, valor);
        tecla(t->edtValor, Qt::Key_Return);
        EXPECT_EQ(t->pagina(), 0);
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{m_relogio};
    DialogosDeTeste dialogos{contexto};
    std::shared_ptr<ImpressoraDoTeste> impressora = std::make_shared<ImpressoraDoTeste>();
};

TEST_P(TabScreenTest, ANewTabIsFilledLaunchedAndPaidByKeys)
{
    auto t = abrir();
    EXPECT_EQ(t->pagina(), 0);
    digitar(t->edtPesqCom, u"mesa 1"_s);
    tecla(t->edtPesqCom, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1) << "a number of no open tab starts a new one";
    EXPECT_EQ(t->lbNrComan->text(), u"MESA 1"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA"_s), 0) << "nothing is written before the launch";

    t->BitBtn1Click();
    ASSERT_EQ(t->pagina(), 2);
    entrar(*t, u"REFRI"_s, u"2"_s);
    entrar(*t, u"101"_s, u"1"_s);
    ASSERT_EQ(t->entrada().quantidade(), 2);
    EXPECT_EQ(t->lbitens->text(), u"2"_s);
    tecla(t->edtpesq, Qt::Key_F4);
    EXPECT_EQ(t->pagina(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDAIT"_s), 2);
    EXPECT_EQ(saldo(102), r("98"));
    EXPECT_EQ(impressora->impressos.size(), 2) << "one slip for the kitchen, one for the bar";

    // The list shows the tab; Enter opens it, the panel takes 32,00 in cash.
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    tecla(t->DBGrid2, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    EXPECT_EQ(t->lbTotalFinal->text(), u"32,00"_s);
    t->btnFecharClick();
    ASSERT_TRUE(t->pnlPagto->isVisible());
    EXPECT_EQ(t->edtValor->text(), u"32,00"_s);
    t->cmbModalidade->setCurrentIndex(t->cmbModalidade->findData(1));
    digitar(t->edtValor, u"50,00"_s);
    caixas.answer(u"Não"_s);  // "imprimir o Pedido?"
    tecla(t->edtValor, Qt::Key_Return);
    EXPECT_EQ(t->pagina(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE STATUS_V = 'E' AND TPVEN_V = 'BOL'"_s), 1);
    EXPECT_EQ(money(u"SELECT VLRTROCO FROM T_VENDAS"_s), r("18"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA WHERE ST = 'A'"_s), 0);
    EXPECT_EQ(t->DBGrid2->rowCount(), 0);
    EXPECT_EQ(caixas.texts(), QStringList{u"imprimir o Pedido?"_s});
}

// The closing's steps after its commit. In tab mode: the receipt (when the
// company prints one at the register) filled with the tab, and the order
// reprint offered; in order mode: the walk-in consumer's CPF, written on the
// sale before the fiscal-document choice sees it.
TEST_P(TabScreenTest, TheStepsAfterTheClosing)
{
    contexto.telas.registrar(u"Tf_Recibo"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new finance::forms::Tf_Recibo(c, dono);
    });
    contexto.empresa.SetIMPRECCX(u"S"_s);
    QStringList recibo;
    modais.expect([&](QWidget *w) {
        auto *r = qobject_cast<finance::forms::Tf_Recibo *>(w);
        ASSERT_NE(r, nullptr);
        recibo = {r->DBEdit3->text(), r->DBEdit5->text(), r->DBEdit6->text(), r->DBEdit8->text(),
                  r->cbimp2vias->isChecked() ? u"2 vias"_s : u"1 via"_s};
        r->reject();
    });
    caixas.answer(u"Sim"_s);  // "imprimir o Pedido?"
    caixas.answer(u"OK"_s);
    fecharUmaComanda(u"mesa 1"_s, u"32,00"_s);
    const qint64 nrven = count(u"SELECT MAX(NRVEN_V) FROM T_VENDAS"_s);
    EXPECT_EQ(recibo, (QStringList{u"CONSUMIDOR"_s, u"REF PAGAMENTO PEDIDO NR. "_s + QString::number(nrven),
                                   u"CONSULTOR: CAIXA1"_s, u"32,00"_s, u"2 vias"_s}));
    EXPECT_EQ(caixas.texts(), (QStringList{u"imprimir o Pedido?"_s,
                                           shell::RegistroDeTelas::MensagemNaoDisponivel(u"Segunda Via de Pedido"_s)}));

    // A shop working with tickets is not asked for the order.
    contexto.empresa.SetIMPRECCX(u"N"_s);
    contexto.empresa.SetPDVMODOFICHA(u"S"_s);
    caixas.clear();
    fecharUmaComanda(u"mesa 2"_s, u"32,00"_s);
    EXPECT_EQ(caixas.texts(), QStringList{});

    // Order mode: the CPF typed with its punctuation is stored as digits and
    // reaches the fiscal-document choice.
    QString cpfNaEscolha;
    modais.expect([](QWidget *w) {
        EXPECT_EQ(w->objectName(), u"TF_CpfNFC"_s);
        ResponderCpfNaNota(w, u"123.456.789-09"_s);
    });
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_CancItemOuCupom *>(w);
        ASSERT_NE(d, nullptr);
        cpfNaEscolha = d->venda().CPFNFC();
        d->done(0);
    });
    fecharUmaComanda(u"mesa 3"_s, u"32,00"_s, true);
    EXPECT_EQ(cpfNaEscolha, u"12345678909"_s);
    EXPECT_EQ(db().scalar(u"SELECT CPFNFC FROM T_VENDAS WHERE NRVEN_V = (SELECT MAX(NRVEN_V) FROM T_VENDAS)"_s)
                  .toString(),
              u"12345678909"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(caixas.texts(), QStringList{});
}

// Every fifth tick of the one-second timer an idle list is read again on the
// refresh's own connection; typed text in the number box holds it back.
TEST_P(TabScreenTest, TheIdleListIsRefreshedOffTheScreensThread)
{
    auto t = abrir();
    ASSERT_EQ(t->DBGrid2->rowCount(), 0);
    LancarItens(db(), pedido(u"MESA 9"_s, {linha(102, "2")}), m_relogio);
    const auto cincoTiques = [&] {
        for (int i = 0; i < 5; ++i)
            t->Timer1Timer();
    };
    digitar(t->edtPesqCom, u"7"_s);
    cincoTiques();
    QTest::qWait(200);
    EXPECT_EQ(t->DBGrid2->rowCount(), 0) << "a typed number holds the refresh back";
    t->edtPesqCom->clear();
    t->edtPesqCom->clearFocus();
    for (int i = 0; i < 4; ++i)
        t->Timer1Timer();
    QTest::qWait(200);
    EXPECT_EQ(t->DBGrid2->rowCount(), 0) << "four ticks are not yet five";
    t->Timer1Timer();
    for (int i = 0; i < 250 && t->DBGrid2->rowCount() == 0; ++i)
        QTest::qWait(20);
    ASSERT_EQ(t->DBGrid2->rowCount(), 1) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(t->DBGrid2->item(0, 0)->text(), u"MESA 9"_s);
    EXPECT_EQ(t->DBGrid2->item(0, 2)->text(), u"1"_s);
    EXPECT_EQ(t->DBGrid2->item(0, 3)->text(), u"12,00"_s);
    EXPECT_EQ(t->LbTotCom->text(), u"1"_s);
    EXPECT_EQ(caixas.texts(), QStringList{});
}

// The status bar names the company, the day, the user, the terminal and the
// version; the payment panel shows the theme's picture when its file is there.
TEST_P(TabScreenTest, OpensMaximisedUnderTheSupportBanner)
{
    QSettings(QStringLiteral("Vendrix"), QStringLiteral("Vendrix"))
        .setValue(QStringLiteral("Sobre/Whatsapp"), QStringLiteral("(92) 3232-1000"));
    Tf_comanda fechada(contexto);
    EXPECT_EQ(fechada.windowTitle(), u"Comandas em aberto"_s);
    auto t = abrir();
    EXPECT_EQ(t->windowTitle(), u".: Vendrix - Whatsapp: (92) 3232-1000 - Suporte Técnico"_s);
    EXPECT_TRUE(t->windowState() & Qt::WindowMaximized);
    QSettings(QStringLiteral("Vendrix"), QStringLiteral("Vendrix")).remove(QStringLiteral("Sobre/Whatsapp"));
}

TEST_P(TabScreenTest, StatusBarAndThePaymentPanelsPicture)
{
    contexto.empresa.SetAPELIDO(u"CENTRO"_s);
    {
        auto t = abrir();
        QStringList paineis;
        for (QLabel *l : t->stb_menu->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            paineis << l->text();
        ASSERT_EQ(paineis.size(), 10);
        EXPECT_EQ(paineis.mid(0, 6), (QStringList{u"Empresa"_s, u"CENTRO"_s, u"Data"_s,
                                                  m_relogio.now().date().toString(u"dd/MM/yyyy"_s), u"Usuário"_s,
                                                  u"CAIXA1"_s}));
        EXPECT_EQ(paineis[6], u"Terminal"_s);
        EXPECT_FALSE(paineis[7].isEmpty());
        EXPECT_TRUE(paineis[9].contains(u" de "_s)) << paineis[9].toStdString();
        EXPECT_TRUE(t->Image1->pixmap().isNull()) << "no picture file: none shown, nothing stops";
    }
    const QString figura = contexto.EstiloAtual().logoTelaComanda;
    ASSERT_FALSE(figura.isEmpty());
    QDir().mkpath(QFileInfo(figura).path());
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(figura, "PNG"));
    auto t = abrir();
    EXPECT_EQ(t->Image1->pixmap().size(), QSize(8, 8));
}

TEST_P(TabScreenTest, StockMessageAndPriceRights)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 1 WHERE CDITEM = 102"_s);
    auto t = abrir();
    digitar(t->edtPesqCom, u"2"_s);
    tecla(t->edtPesqCom, Qt::Key_Return);
    t->BitBtn1Click();
    caixas.answer(u"OK"_s);
    entrar(*t, u"REFRI"_s, u"3"_s);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"3-Não Existe Saldo Disponível Para Este Item!"_s));
    ASSERT_EQ(t->entrada().quantidade(), 1);
    EXPECT_EQ(t->entrada().linhas().first().qtde, r("1"));
    EXPECT_TRUE(t->DBEdit2->isReadOnly()) << "without a price right the price stays";

    // With the right, a price below the minimum becomes the list price.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"pedidodevendasalterarpreos1"_s});
    digitar(t->edtpesq, u"X-B"_s);
    tecla(t->edtpesq, Qt::Key_Return);
    tecla(t->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(t->DBEdit2->isReadOnly());
    digitar(t->DBEdit1, u"1"_s);
    tecla(t->DBEdit1, Qt::Key_Return);
    digitar(t->DBEdit2, u"10,00"_s);
    tecla(t->DBEdit2, Qt::Key_Return);
    tecla(t->CBAtende, Qt::Key_Return);
    ASSERT_EQ(t->entrada().quantidade(), 2);
    EXPECT_EQ(t->entrada().linhas().last().preco, r("20"));
}

TEST_P(TabScreenTest, AModeToggleAndGoingBackFromAnEmptyTab)
{
    auto t = abrir();
    EXPECT_FALSE(t->Pedido);
    tecla(t->edtPesqCom, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(t->Pedido);
    tecla(t->edtPesqCom, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(t->Pedido);
    digitar(t->edtPesqCom, u"3"_s);
    tecla(t->edtPesqCom, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    tecla(t->DBGrid3, Qt::Key_Escape);
    EXPECT_EQ(t->pagina(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA"_s), 0);
}

TEST_P(TabScreenTest, FeeAndChangeDialogs)
{
    const struct
    {
        const char *nome;
        std::function<void(TF_taxadeentrega &)> fazer;
        const char *esperado;
    } casos[] = {
        {"Esc keeps the fee", [](TF_taxadeentrega &d) { QTest::keyClick(&d, Qt::Key_Escape); }, "5"},
        {"the window's close keeps it", [](TF_taxadeentrega &d) { d.close(); }, "5"},
        {"7,50 confirmed", [](TF_taxadeentrega &d) {
             d.edtTaxaDeEntrega->setText(u"7,50"_s);
             QTest::keyClick(d.edtTaxaDeEntrega, Qt::Key_Return);
         }, "7,50"},
        {"1.250,00 is read as 1250", [](TF_taxadeentrega &d) {
             d.edtTaxaDeEntrega->setText(u"1.250,00"_s);
             d.btnConfirmar->click();
         }, "1250"},
        {"a blank stays open, then Esc", [](TF_taxadeentrega &d) {
             d.edtTaxaDeEntrega->clear();
             d.btnConfirmar->click();
             EXPECT_TRUE(d.isVisible());
             d.btnCancelar->click();
         }, "5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TF_taxadeentrega d;
        modais.expect([&](QWidget *) { c.fazer(d); });
        EXPECT_EQ(d.execute(r("5")), r(c.esperado));
    }

    TFRMTrocoComanda troco;
    modais.expect([&](QWidget *) {
        troco.EdtTrocoPara->setFocus();
        troco.EdtTrocoPara->clear();
        QTest::keyClicks(troco.EdtTrocoPara, u"50,00"_s);
        QTest::keyClick(troco.EdtTrocoPara, Qt::Key_Return);
        EXPECT_EQ(troco.lbTroco->text(), u"3,00"_s);
        troco.btnConfirmar->click();
    });
    EXPECT_EQ(troco.execute(r("47"), {}), r("50"));
    TFRMTrocoComanda pouco;
    modais.expect([&](QWidget *) {
        pouco.EdtTrocoPara->setText(u"40,00"_s);
        pouco.EdtTrocoParaExit();
        EXPECT_EQ(pouco.EdtTrocoPara->text(), u"0,00"_s);
        EXPECT_EQ(pouco.lbTroco->text(), u"0,00"_s);
        pouco.btnConfirmar->click();
    });
    EXPECT_EQ(pouco.execute(r("47"), r("60")), r("0"));

    TFRMConfirmaMotoristaComanda motorista;
    motorista.preparar({u"0007-JOAO"_s, u"0008-PEDRO"_s}, u"PEDRO"_s, u"BATEL"_s);
    EXPECT_EQ(motorista.escolhido(), u"PEDRO"_s);
    motorista.preparar({u"0007-JOAO"_s, u"0008-PEDRO"_s}, u"CARLOS"_s, u"BATEL"_s);
    EXPECT_EQ(motorista.escolhido(), u"JOAO"_s);
}

// The driver of a sale (the order consultation's dispatch): the sale's
// current driver preselected by code, the one confirmed stored with the time.
TEST_P(TabScreenTest, TheDriverOfASale)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CODCONF_V) VALUES (700, 1, 5, 8)"_s);
    TDMComanda dm(db(), m_relogio);
    EXPECT_EQ(dm.encontrarbairroDaVenda(1, 700, 5), u"BATEL"_s) << "no delivery address: the customer's";
    db().command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, BAIR) VALUES (1, 700, 'AGUA VERDE'), (1, 700, 'REBOUCAS'), "
                 "(2, 700, 'CENTRO')"_s);
    const QStringList lista = dm.CarregaMotoristas();
    ASSERT_EQ(lista, (QStringList{u"0007-JOAO"_s, u"0008-PEDRO"_s}));
    {
        TFRMConfirmaMotoristaComanda d;
        modais.expect([&](QWidget *) {
            EXPECT_EQ(d.cbMotorista->currentText(), u"0008-PEDRO"_s);
            EXPECT_EQ(d.lbbairro->text(), u"REBOUCAS"_s) << "the sale's last address of its own company";
            d.cbMotorista->setCurrentIndex(0);
            QTest::keyClick(d.cbMotorista, Qt::Key_Return);
            d.btnconfirmar->click();
        });
        const std::optional<int> codigo = d.executarParaVenda(lista, 8, dm.encontrarbairroDaVenda(1, 700, 5));
        ASSERT_TRUE(codigo.has_value());
        EXPECT_EQ(*codigo, 7);
        dm.AtualizaMotoristaDaVenda(1, 700, *codigo);
    }
    EXPECT_EQ(count(u"SELECT CODCONF_V FROM T_VENDAS WHERE NRVEN_V = 700"_s), 7);
    EXPECT_EQ(db().scalar(u"SELECT HORCONF_V FROM T_VENDAS WHERE NRVEN_V = 700"_s).toString(),
              m_relogio.now().time().toString(u"hh:mm"_s));
    TFRMConfirmaMotoristaComanda cancelado;
    modais.expect([&](QWidget *) { cancelado.Button1->click(); });
    EXPECT_FALSE(cancelado.executarParaVenda(lista, 7, {}).has_value());
    TFRMConfirmaMotoristaComanda vazio;
    vazio.prepararParaVenda(lista, 0, {});
    EXPECT_EQ(vazio.codigoEscolhido(), 7) << "no driver yet: the first entry";
    vazio.cbMotorista->setEditText(QString());
    EXPECT_EQ(vazio.codigoEscolhido(), 0) << "a blank box stores no driver";
}

TEST_P(TabScreenTest, ThePickerTicksUpToTheLimitAndReturnsTheTicked)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CDGRUIT) VALUES (42, 1, 'CEBOLA', 1, 40), "
                 "(43, 1, 'OVO', 1, 40), (44, 1, 'MILHO', 1, 40), (45, 1, 'ALFACE', 1, 40)"_s);
    TFrmSelecionarItens picker(db());
    picker.preparar(QJsonObject{{u"itemIndex"_s, 3}, {u"cditem"_s, 101}, {u"grupo"_s, 40}, {u"maxcomp"_s, 2}});
    EXPECT_EQ(picker.Label1->text(), u"Escolha 2 Complementos"_s);
    ASSERT_EQ(picker.tiles.size(), 5);
    EXPECT_TRUE(picker.tiles.first()->text().startsWith(u"0000042"_s));
    caixas.answer(u"OK"_s);
    picker.tiles.at(3)->setChecked(true);
    picker.tiles.at(0)->setChecked(true);
    picker.tiles.at(1)->setChecked(true);
    EXPECT_FALSE(picker.tiles.at(1)->isChecked());
    EXPECT_EQ(caixas.texts(), QStringList{u"Você só pode selecionar até 2 complementos."_s});
    modais.expect([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    const QJsonArray r = picker.execute(QJsonObject{{u"itemIndex"_s, 3}, {u"cditem"_s, 101}, {u"grupo"_s, 40},
                                                    {u"maxcomp"_s, 2}});
    EXPECT_TRUE(r.isEmpty()) << "a new execute starts with nothing ticked";
    picker.tiles.at(0)->setChecked(true);
    picker.tiles.at(4)->setChecked(true);
    const QJsonArray escolhidos = picker.selecionados();
    ASSERT_EQ(escolhidos.size(), 2);
    EXPECT_EQ(escolhidos.at(0)[u"cdcomp"_s].toInt(), 42);
    EXPECT_EQ(escolhidos.at(0)[u"indexItem"_s].toInt(), 3);
    EXPECT_EQ(escolhidos.at(1)[u"cdcomp"_s].toInt(), 301);
    EXPECT_EQ(escolhidos.at(1)[u"descricao"_s].toString(), u"BACON EXTRA"_s);
    EXPECT_THROW(picker.preparar(QJsonObject{{u"cditem"_s, 1}}), Error);
}

TEST_P(TabScreenTest, ProductSearchByDescriptionAndCityPrices)
{
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = 'REF TIPO 1' WHERE CDITEM = 201"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, EMPIT) VALUES (900, 2, 'PAO DE QUEIJO', 4, 2)"_s);
    const auto codigos = [](const QList<ProdutoDaPesquisa> &l) {
        QList<int> c;
        for (const ProdutoDaPesquisa &p : l)
            c << p.cditem;
        return c;
    };
    EXPECT_EQ(codigos(PesquisarProdutos(db(), u"PA"_s, true, 1, 10, 10)), QList<int>{201});
    EXPECT_EQ(codigos(PesquisarProdutos(db(), u" TIPO 1"_s, true, 1, 10, 10)), QList<int>{201});
    EXPECT_EQ(codigos(PesquisarProdutos(db(), u"BAC"_s, false, 1, 10, 10)), (QList<int>{204, 301}));
    EXPECT_EQ(PesquisarProdutos(db(), QString(), false, 1, 10, 10).size(), 7);
    // A branch in another city: only the products priced for it, at that price.
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO) VALUES (20, 102, 1, 6.5)"_s);
    const QList<ProdutoDaPesquisa> filial = PesquisarProdutos(db(), QString(), false, 1, 20, 10);
    ASSERT_EQ(filial.size(), 1);
    EXPECT_EQ(filial.first().preco, r("6,50"));

    Tf_PesqPrd f(contexto);
    f.preparar(u"REFRI"_s);
    f.show();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.cditem, 102);
    Tf_PesqPrd vazio(contexto);
    vazio.preparar(u"NADA DISSO"_s);
    EXPECT_EQ(vazio.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(vazio.Edit1->text().isEmpty());
}

VX_DB_TEST_SUITE(TabScreenTest);

} // namespace
} // namespace vx::test
