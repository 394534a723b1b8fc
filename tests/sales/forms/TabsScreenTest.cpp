#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/TFrmSelecionarItens.h"
#include "sales/forms/ListaVisual.h"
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
#include "tests/support/EsperaNaTela.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/TLog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFile>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QImage>
#include <QInputDialog>
#include <QStatusBar>
#include <QStyle>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QHeaderView>
#include <QAction>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

class ImpressoraDoTeste final : public IImpressoraDaEstacao
{
public:
    QList<QStringList> impressos;
    bool desligada = false;
    void Imprimir(const QStringList &linhas, FimDaImpressao) override
    {
        if (desligada)
            throw Error(u"Impressora desligada"_s);
        impressos << linhas;
    }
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
    std::unique_ptr<Tf_comanda> abrir(QWidget *dono = nullptr)
    {
        auto t = std::make_unique<Tf_comanda>(contexto, dono);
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
    // The two windows below only give a refresh that should not have started
    // the time to show; a slow machine can make them miss one, never fail.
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
    VX_ESPERAR_IGUAL(t->DBGrid2->rowCount(), 1) << caixas.texts().join(u'|').toStdString();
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

// The form, drawn to fill an 800 x 600 screen, grows with the height of the
// screen, and three screens get a width variant on top: its sides and the
// fonts of its controls follow, and its frame stays within the screen's height.
TEST_P(TabScreenTest, TheFormIsScaledByTheScreensHeightThenByItsWidthVariant)
{
    const struct
    {
        QSize tela;
        QSize forma;
        double fonte; // the fonts' factor
    } casos[] = {
        {{800, 600}, {792, 568}, 1.0},
        {{1366, 768}, {1014, 727}, 1.28},         // the height alone
        {{1280, 800}, {952, 682}, 1.33 * 0.90},   // 800 / 600, then 90 %
        {{1024, 768}, {763, 547}, 1.28 * 0.75},   // 768 / 600, then 75 %
        {{1440, 900}, {1069, 767}, 1.50 * 0.90},  // 900 / 600, then 90 %
        {{1440, 1080}, {1283, 920}, 1.80 * 0.90}, // any height at 1440 wide
        {{1024, 600}, {792, 568}, 1.0},           // 1024 wide only at 768 high
        {{1280, 1024}, {1352, 969}, 1.71},        // 1280 only at 800 high
        {{1920, 1080}, {1426, 1022}, 1.80},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.tela.width()).arg(c.tela.height()).toStdString());
        Tf_comanda t(contexto);
        ASSERT_EQ(t.size(), QSize(792, 568)) << "the offscreen primary screen is the one the form was drawn for";
        QFont f = t.font();
        f.setPointSizeF(10);
        t.setFont(f);
        t.AjustaFormATela(c.tela);
        EXPECT_EQ(t.size(), c.forma);
        EXPECT_LE(t.height() + 32, c.tela.height()) << "a title bar's worth above it still fits";
        EXPECT_NEAR(t.font().pointSizeF(), 10 * c.fonte, 0.01);
        EXPECT_NEAR(t.edtPesqCom->font().pointSizeF(), 10 * c.fonte, 0.01) << "the controls follow the form";
        EXPECT_NEAR(t.DBGrid3->font().pointSizeF(), 10 * c.fonte, 0.01);
        EXPECT_TRUE(t.windowState() & Qt::WindowMaximized) << "it still takes the whole screen when shown";
    }
    // Opened over a window on the 1366 x 768 screen, it is scaled for that screen.
    QWidget dono;
    ASSERT_TRUE(MostrarNaTelaPequena(dono)) << "no 1366 x 768 test screen";
    Tf_comanda sobre(contexto, &dono);
    EXPECT_EQ(sobre.size(), QSize(1014, 727));
    EXPECT_NEAR(sobre.font().pointSizeF(), dono.font().pointSizeF() * 1.28, 0.01);
}

// The item grid of an opened tab fills the width of the screen less two
// scroll bars, its last column one scroll bar narrower; opening the payment
// panel at its right fits the columns to what the grid's panel keeps, the
// description 30 pixels narrower.
TEST_P(TabScreenTest, TheItemColumnsFollowTheScreenThenTheGridsPanelBesideThePayment)
{
    LancarItens(db(), pedido(u"MESA 3"_s, {linha(102, "2")}), m_relogio);
    QWidget dono;
    ASSERT_TRUE(MostrarNaTelaPequena(dono)) << "no 1366 x 768 test screen";
    const struct
    {
        QWidget *sobre;
        int tela;
    } casos[] = {{nullptr, 800}, {&dono, 1366}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tela);
        auto t = abrir(c.sobre);
        ASSERT_EQ(ui::TelaDaJanela(t.get())->geometry().width(), c.tela);
        const int larguras[] = {300, 100, 100, 100};
        for (int k = 0; k < 4; ++k)
            t->DBGrid3->setColumnWidth(k, larguras[k]);
        const int barra = t->DBGrid3->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, t->DBGrid3);
        ASSERT_GT(barra, 0);
        tecla(t->edtPesqCom, Qt::Key_Return);
        tecla(t->DBGrid2, Qt::Key_Return);
        ASSERT_EQ(t->pagina(), 1);
        int naTela[4];
        qint64 soma = 0;
        for (int k = 0; k < 4; ++k) {
            naTela[k] = int(std::llround(larguras[k] * double(c.tela - 2 * barra) / 600.0)) - (k == 3 ? barra : 0);
            EXPECT_EQ(t->DBGrid3->columnWidth(k), naTela[k]) << k;
            soma += naTela[k];
        }
        EXPECT_NEAR(soma, c.tela - 3 * barra, 2);

        const int antes = t->pnlItens->width();
        t->btnFecharClick();
        ASSERT_TRUE(t->pnlPagto->isVisible());
        t->cmbModalidade->hidePopup();
        const int painel = t->pnlItens->width();
        EXPECT_LT(painel, antes) << "the payment panel takes its room from the grid's panel";
        EXPECT_LE(t->pnlItens->geometry().right(), t->pnlPagto->geometry().left()) << "at the grid's right";
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(t->DBGrid3->columnWidth(k),
                      int(std::llround(double(painel) * naTela[k] / double(soma))) - (k == 0 ? 30 : 0))
                << k;
        t->btnFecharClick();
    }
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

// The tab's entry and payment keys: Enter in the search searches and goes
// to the products found; the quantity and the price move on to the
// attendant, whose Enter completes the row and goes back to the search;
// in the payment Enter takes the amount (the amount due finishes the sale).
TEST_P(TabScreenTest, TheEntrysAndThePaymentsKeys)
{
    auto t = abrir();
    digitar(t->edtPesqCom, u"3"_s);
    tecla(t->edtPesqCom, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    t->BitBtn1Click();
    caixas.setDefaultAnswer(u"OK"_s);
    EXPECT_TRUE(ConferirTeclas(t.get(), caixas,
                               {.regra = "the search searches", .controle = u"edtpesq"_s, .digitado = u"REFRI"_s,
                                .foco = u"DBGrid1"_s}));
    tecla(t->DBGrid1, Qt::Key_Return);
    // The price is typed only by who may change it.
    const QString depoisDaQtde = t->DBEdit2->isReadOnly() ? u"CBAtende"_s : u"DBEdit2"_s;
    std::vector<LinhaDeTeclas> linhas{
        {.regra = "the quantity moves on", .controle = u"DBEdit1"_s, .digitado = u"2"_s, .foco = depoisDaQtde},
    };
    if (!t->DBEdit2->isReadOnly())
        linhas.push_back({.regra = "the price moves on", .controle = u"DBEdit2"_s, .foco = u"CBAtende"_s});
    linhas.push_back({.regra = "the attendant completes the row", .controle = u"CBAtende"_s, .foco = u"edtpesq"_s});
    for (const LinhaDeTeclas &l : linhas)
        EXPECT_TRUE(ConferirTeclas(t.get(), caixas, l));
    ASSERT_EQ(t->DBGrid1->rowCount(), 1) << "the row was completed";
    tecla(t->edtpesq, Qt::Key_F4);
    ASSERT_EQ(t->pagina(), 0);
    tecla(t->DBGrid2, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    t->btnFecharClick();
    t->cmbModalidade->setCurrentIndex(t->cmbModalidade->findData(1));
    // The types' list opens with the panel and takes Enter for its choice.
    t->edtValor->setFocus();
    digitar(t->edtValor, t->edtValor->text());
    caixas.answer(u"Não"_s);
    tecla(t->edtValor, Qt::Key_Return);
    EXPECT_EQ(t->pagina(), 0) << "the amount due finished the sale";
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
    // Enter works the change out by itself: a window not yet active sees no
    // focus change, so the field's exit alone would leave "0,00".
    TFRMTrocoComanda semFoco;
    modais.expect([&](QWidget *) {
        semFoco.EdtTrocoPara->clearFocus();
        semFoco.EdtTrocoPara->clear();
        QTest::keyClicks(semFoco.EdtTrocoPara, u"50,00"_s);
        QTest::keyClick(semFoco.EdtTrocoPara, Qt::Key_Return);
        EXPECT_EQ(semFoco.lbTroco->text(), u"3,00"_s);
        semFoco.btnConfirmar->click();
    });
    EXPECT_EQ(semFoco.execute(r("47"), {}), r("50"));
    // The cashier types the note straight away, over the "0,00" the box
    // opens with, or over the note given before.
    for (const Currency &antes : {Currency(), r("60")}) {
        SCOPED_TRACE(antes.toString().toStdString());
        TFRMTrocoComanda digitado;
        modais.expect([&](QWidget *) {
            digitado.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&digitado));
            ASSERT_EQ(QApplication::focusWidget(), digitado.EdtTrocoPara);
            QTest::keyClicks(digitado.EdtTrocoPara, u"50,00"_s);
            QTest::keyClick(digitado.EdtTrocoPara, Qt::Key_Return);
            EXPECT_EQ(digitado.lbTroco->text(), u"3,00"_s);
            digitado.btnConfirmar->click();
        });
        EXPECT_EQ(digitado.execute(r("47"), antes), r("50"));
    }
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

// The item note: typed in capitals, Enter to OK, the text trimmed; Esc
// leaves the item without a note. The change box takes digits only.
TEST_P(TabScreenTest, TheItemNoteAndTheChangeBoxKeys)
{
    {
        Tf_obsitem d;
        EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(d.windowTitle(), u"Observação do Item"_s);
        modais.expect([&](QWidget *) {
            QTest::keyClicks(d.Edit1, u" sem cebola "_s);
            QTest::keyClick(d.Edit1, Qt::Key_Return);
            EXPECT_EQ(d.focusWidget(), d.BitBtn1);
            d.BitBtn1->click();
        });
        EXPECT_EQ(d.execute(), u"SEM CEBOLA"_s);
    }
    {
        Tf_obsitem d;
        modais.expect([&](QWidget *) {
            QTest::keyClicks(d.Edit1, u"sem gelo"_s);
            QTest::keyClick(d.Edit1, Qt::Key_Escape);
        });
        EXPECT_TRUE(d.execute().isEmpty()) << "Esc gives the item no note";
    }
    TFRMTrocoComanda troco;
    modais.expect([&](QWidget *) {
        troco.EdtTrocoPara->setFocus();
        troco.EdtTrocoPara->clear();
        caixas.answer(u"OK"_s);
        QTest::keyClicks(troco.EdtTrocoPara, u"5a"_s);
        EXPECT_EQ(troco.EdtTrocoPara->text(), u"5"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
        troco.btnCancelar->click();
    });
    EXPECT_EQ(troco.execute(r("10"), r("20")), r("20")) << "cancelled: the amount stays";
}

// The driver of a sale (the order consultation's dispatch): the sale's
// current driver preselected by code, the one confirmed stored with the time.
// The list and the tab page under their own captions: the number box, the
// count of tabs, the received and pending amounts only while tabs are
// listed, the item grid's four columns and the attendant of the item in hand.
TEST_P(TabScreenTest, TheListAndTheTabPageShowTheirCaptionsAndTheSelectedItemsNoteAndAttendant)
{
    auto t = abrir();
    QStringList rotulos;
    for (const QLabel *l : t->findChildren<QLabel *>())
        rotulos << l->text();
    for (const QString &c : {u"Comanda Nro: "_s, u"Comandas: "_s, u"Recebido: R$"_s, u"Pendente: R$"_s,
                             u"Tx de Entrega"_s, u"Atendente:"_s})
        EXPECT_TRUE(rotulos.contains(c)) << c.toStdString();
    EXPECT_FALSE(t->pnValores->isVisibleTo(t.get())) << "an empty list shows no amounts";

    LinhaDaEntrada refri = linha(102, "2");
    refri.obsitem = u"SEM GELO"_s;
    LancarItens(db(), pedido(u"MESA 3"_s, {refri, linha(101, "1", 4)}), m_relogio);
    t->SpeedButton1Click();
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    EXPECT_TRUE(t->pnValores->isVisibleTo(t.get()));
    EXPECT_EQ(t->pnRecebido->text(), u"0,00"_s);
    EXPECT_EQ(t->pnPendente->text(), u"32,00"_s) << "nothing received: the whole total is pending";

    tecla(t->DBGrid2, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    QStringList titulos;
    for (int c = 0; c < t->DBGrid3->columnCount(); ++c)
        titulos << t->DBGrid3->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"DESCRIÇÃO"_s, u"QTDE"_s, u"PREÇO"_s, u"TOTAL"_s}));
    ASSERT_EQ(t->DBGrid3->rowCount(), 2);
    EXPECT_EQ(t->DBGrid3->item(0, 0)->text(), u"REFRIGERANTE LATA"_s);
    EXPECT_EQ(t->DBGrid3->item(0, 3)->text(), u"12,00"_s);
    EXPECT_EQ(t->DBText3->text(), u"ANA"_s);
    EXPECT_EQ(t->DBText1->text(), u"SEM GELO"_s) << "the note typed with the item";
    tecla(t->DBGrid3, Qt::Key_Down);
    EXPECT_EQ(t->DBText3->text(), u"BRUNO"_s);
    EXPECT_EQ(t->DBText1->text(), QString()) << "an item without a note";
    tecla(t->DBGrid3, Qt::Key_Up);
    EXPECT_EQ(t->DBText1->text(), u"SEM GELO"_s);
}

// The list's amount titles on the right, the number in capitals, Enter to
// the list when it has tabs; the walk-in consumer as the first customer; the
// change panel where the company controls the dispatch (hidden for a new
// tab, shown for an opened one); F4 on the add button, and the payment panel
// with its types dropped down and its amount on the right.
TEST_P(TabScreenTest, TheListsTitlesTheCustomerTheChangePanelAndThePaymentPanelsKeys)
{
    LancarItens(db(), pedido(u"MESA 3"_s, {linha(102, "2")}), m_relogio);
    auto t = abrir();
    for (int c : {2, 3})
        EXPECT_TRUE(t->DBGrid2->horizontalHeaderItem(c)->textAlignment() & Qt::AlignRight) << c;
    EXPECT_FALSE(t->DBGrid2->horizontalHeaderItem(1)->textAlignment() & Qt::AlignRight);
    EXPECT_EQ(t->lbcli->text(), u"0000001 - CONSUMIDOR"_s);
    QStringList rotulos;
    for (const QLabel *l : t->findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Cliente:"_s));
    EXPECT_TRUE(t->Panel30->isHidden()) << "the company does not control the dispatch";
    EXPECT_EQ(t->edtValor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    QTest::keyClicks(t->edtPesqCom, u"mesa"_s);
    EXPECT_EQ(t->edtPesqCom->text(), u"MESA"_s);
    t->edtPesqCom->clear();
    t->edtPesqCom->setFocus();
    tecla(t->edtPesqCom, Qt::Key_Return);
    EXPECT_EQ(t->focusWidget(), t->DBGrid2) << "Enter with tabs listed moves to the list";
    tecla(t->DBGrid2, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    EXPECT_FALSE(t->Panel30->isHidden()) << "an opened tab shows its change";
    t->BitBtn1->setFocus();
    tecla(t->BitBtn1, Qt::Key_F4);
    EXPECT_EQ(t->focusWidget(), t->btnVoltar);
    const bool modo = t->Pedido;
    tecla(t->btnVoltar, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(t->Pedido, !modo) << "Ctrl+S on a button too";
    tecla(t->DBGrid3, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(t->Pedido, modo) << "one toggle per Ctrl+S";

    t->btnFecharClick();
    ASSERT_TRUE(t->pnlPagto->isVisible());
    EXPECT_TRUE(t->cmbModalidade->view()->isVisible()) << "the types are dropped down";
    t->cmbModalidade->hidePopup();
    t->btnFecharClick();
    tecla(t->DBGrid3, Qt::Key_Escape);
    ASSERT_EQ(t->pagina(), 0);

    digitar(t->edtPesqCom, u"mesa 8"_s);
    tecla(t->edtPesqCom, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    EXPECT_TRUE(t->Panel30->isHidden()) << "a new tab has no change yet";
    t.reset();

    contexto.empresa.SetCONTROLASAIDADACOMANDA(u"S"_s);
    auto controlada = abrir();
    EXPECT_FALSE(controlada->Panel30->isHidden()) << "the company controls the dispatch";
}

// The dispatch lines of the tab selected in the list: how long it has been
// open and since it left with its driver, the driver, the customer's
// neighbourhood and the note, with what was received on it and what is still
// pending; a company that does not control the dispatch sees only the note.
TEST_P(TabScreenTest, TheSelectedTabsDispatchLinesAndItsReceivedAndPendingAmounts)
{
    LancarItens(db(), pedido(u"MESA 3"_s, {linha(102, "2")}), m_relogio);
    const qint64 autocod = db().scalar(u"SELECT MAX(AUTOCOD) FROM T_COMANDA WHERE NRCOMAN = 'MESA 3'"_s).toLongLong();
    db().command(u"UPDATE T_COMANDA SET DTABERT = '2024-03-25 07:45:10', MOTORISTA = 'JOAO', "
                 "DATADASAIDA = '2024-03-25 09:30:00', OBSCOMANDA = 'SEM CEBOLA' WHERE AUTOCOD = ?"_s,
                 {autocod});
    db().command(u"UPDATE T_CLI SET BAICLI = 'CENTRO' WHERE CDCLI = (SELECT CDCLI FROM T_COMANDA WHERE AUTOCOD = ?)"_s,
                 {autocod});
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, CDUSU, NRVEN, EMPVEN, TIPO, CDTPG, VALOR, NRCX) VALUES "
                 "(1, 'CAIXA1', ?, 1, 'C', 1, 5, 1)"_s,
                 {autocod});
    const Currency total = Currency::fromVariant(
        db().scalar(u"SELECT SUM(QTDITEM * PRECO) FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {autocod}));
    ASSERT_GT(total, Currency::fromInt(5));

    contexto.empresa.SetCONTROLASAIDADACOMANDA(u"S"_s);
    auto t = abrir();
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    EXPECT_FALSE(t->pnValores->isHidden()) << "shown while the list has tabs";
    EXPECT_EQ(t->abertura->text(), u"Abertura: 02:14:50"_s);
    EXPECT_EQ(t->motorista->text(), u"Motorista: JOAO"_s);
    EXPECT_EQ(t->bairro->text(), u"Bairro: CENTRO"_s);
    EXPECT_EQ(t->saida->text(), u"Saída: 00:30:00"_s);
    EXPECT_EQ(t->obs->text(), u"Obs.: SEM CEBOLA"_s);
    EXPECT_EQ(t->pnRecebido->text(), u"5,00"_s);
    EXPECT_EQ(t->pnPendente->text(), (total - Currency::fromInt(5)).toString());
    t.reset();

    contexto.empresa.SetCONTROLASAIDADACOMANDA(u"N"_s);
    db().command(u"DELETE FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'C'"_s, {autocod});
    auto semControle = abrir();
    ASSERT_EQ(semControle->DBGrid2->rowCount(), 1);
    for (QLabel *l : {semControle->abertura, semControle->motorista, semControle->saida, semControle->bairro})
        EXPECT_TRUE(l->text().isEmpty()) << l->text().toStdString();
    EXPECT_EQ(semControle->obs->text(), u"Obs.: SEM CEBOLA"_s);
    EXPECT_EQ(semControle->pnPendente->text(), total.toString()) << "with nothing received, the whole total";
    semControle.reset();

    db().command(u"DELETE FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {autocod});
    auto vazia = abrir();
    EXPECT_EQ(vazia->DBGrid2->rowCount(), 0);
    EXPECT_TRUE(vazia->pnValores->isHidden()) << "hidden with no tab listed";
}

// Hiding the payment panel after a payment was entered asks first: "Não"
// keeps the panel and its payment, "Sim" leaves without posting it; the
// tab stays open, its payments not written.
TEST_P(TabScreenTest, HidingThePaymentPanelWithAPaymentEnteredAsksFirst)
{
    LancarItens(db(), pedido(u"MESA 4"_s, {linha(102, "2")}), m_relogio);
    auto t = abrir();
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    tecla(t->DBGrid2, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    t->btnFecharClick();
    ASSERT_TRUE(t->pnlPagto->isVisible());
    t->cmbModalidade->hidePopup();
    t->cmbModalidade->setCurrentIndex(t->cmbModalidade->findData(1));
    digitar(t->edtValor, u"1,00"_s);
    tecla(t->edtValor, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1) << "a part paid: the tab stays in hand";
    caixas.answer(u"Não"_s);
    t->btnFecharClick();
    EXPECT_EQ(caixas.texts().last(), u"Sair sem lançar recebimentos?"_s);
    EXPECT_TRUE(t->pnlPagto->isVisible()) << "No keeps the payment in hand";
    caixas.answer(u"Sim"_s);
    t->btnFecharClick();
    EXPECT_FALSE(t->pnlPagto->isVisible());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE TIPO = 'C'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA WHERE NRCOMAN = 'MESA 4' AND ST = 'A'"_s), 1);
    t->btnFecharClick();
    t->cmbModalidade->hidePopup();
    t->btnFecharClick();
    EXPECT_FALSE(t->pnlPagto->isVisible()) << "nothing entered: hidden without a question";
    EXPECT_EQ(caixas.texts().count(u"Sair sem lançar recebimentos?"_s), 2);
}

// The counter's way in: the register it gives takes the tab's sale, and the
// way in, the modal showing and the showing's steps leave their trace lines
// in the application log, in that order.
TEST_P(TabScreenTest, TheCountersWayInIsTracedAndItsRegisterTakesTheSale)
{
    db().command(u"INSERT INTO T_CXABE (CODEMP, DATABE, SALABE, CODUSU) VALUES (1, '2024-03-25', 0, 'OUTRO')"_s);
    const int caixa = int(count(u"SELECT MAX(CODABE) FROM T_CXABE"_s));
    Tf_comanda t(contexto);
    t.Impressora = impressora;
    t.PedirObservacao = [] { return QString(); };
    t.EscolherCliente = [](int atual) { return atual; };
    t.EscolherComplementos = [](const LinhaDaEntrada &) { return QList<ComplementoDaEntrada>{}; };
    t.Pedido = false;
    bool mostrada = false;
    modais.expect([&](QWidget *w) {
        [&] {
            ASSERT_EQ(w, &t);
            mostrada = true;
            digitar(t.edtPesqCom, u"mesa 6"_s);
            tecla(t.edtPesqCom, Qt::Key_Return);
            ASSERT_EQ(t.pagina(), 1);
            t.BitBtn1Click();
            entrar(t, u"REFRI"_s, u"1"_s);
            tecla(t.edtpesq, Qt::Key_F4);
            ASSERT_EQ(t.DBGrid2->rowCount(), 1);
            tecla(t.DBGrid2, Qt::Key_Return);
            t.btnFecharClick();
            t.cmbModalidade->setCurrentIndex(t.cmbModalidade->findData(1));
            digitar(t.edtValor, u"6,00"_s);
            caixas.answer(u"Não"_s);  // "imprimir o Pedido?"
            tecla(t.edtValor, Qt::Key_Return);
        }();
        t.reject();
    });
    t.execute(caixa);
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE STATUS_V = 'E' AND CODCX = ?"_s, {caixa}), 1)
        << "the register given, not the user's own";

    QFile log(TLog::ArquivoDoDia(QDate::currentDate()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList linhas;
    const QRegularExpression forma(u"^#>_ F_Comanda - \\d\\d:\\d\\d:\\d\\d\\|(.*)$"_s);
    for (const QString &l : QString::fromUtf8(log.readAll()).split(QRegularExpression(u"\\r?\\n"_s)))
        if (const QRegularExpressionMatch m = forma.match(l); m.hasMatch())
            linhas << m.captured(1);
    EXPECT_EQ(linhas, (QStringList{u"vT_CXABE := T_CXABE"_s, u"self.showmodal"_s, u"F_Comanda.Free"_s,
                                   u"F_Comanda.Free"_s, u"F_Comanda.Free"_s, u"F_Comanda.Free"_s}));
}

// The entry row under its captions with the row's running total, the
// search results in their own colour with the products out of stock in red,
// F5 to the entered rows and the note of the row in hand.
TEST_P(TabScreenTest, TheEntryRowTheSearchColoursAndTheNoteOfTheRowInHand)
{
    auto t = abrir();
    t->PedirObservacao = [] { return u"SEM GELO"_s; };
    digitar(t->edtPesqCom, u"4"_s);
    tecla(t->edtPesqCom, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    t->BitBtn1Click();
    ASSERT_EQ(t->pagina(), 2);
    QStringList rotulos;
    for (const QLabel *l : t->findChildren<QLabel *>())
        if (l->isVisibleTo(t.get()))
            rotulos << l->text();
    for (const QString &c : {u"Descrição"_s, u"Quantidade"_s, u"Preço"_s, u"Total"_s, u"Atendente"_s, u"Itens:"_s})
        EXPECT_TRUE(rotulos.contains(c)) << c.toStdString();

    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 102"_s);
    digitar(t->edtpesq, u"REFRI"_s);
    tecla(t->edtpesq, Qt::Key_Return);
    ASSERT_EQ(t->DBGrid1->rowCount(), 1);
    EXPECT_EQ(t->DBGrid1->palette().color(QPalette::Base), QColor(200, 219, 230));
    EXPECT_EQ(t->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red)) << "no stock: red";
    tecla(t->DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(t->DBGrid1->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(t->focusWidget(), t->edtpesq);

    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM = 102"_s);
    digitar(t->edtpesq, u"REFRI"_s);
    tecla(t->edtpesq, Qt::Key_Return);
    EXPECT_NE(t->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::red));
    tecla(t->DBGrid1, Qt::Key_Return);
    digitar(t->DBEdit1, u"3"_s);
    EXPECT_EQ(t->lbTotIt->text(), u"18,00"_s);
    tecla(t->DBEdit1, Qt::Key_Return);
    tecla(t->CBAtende, Qt::Key_Return);
    ASSERT_EQ(t->entrada().quantidade(), 1);
    EXPECT_TRUE(t->lbTotIt->text().isEmpty()) << "the completed row leaves no total behind";
    EXPECT_EQ(t->focusWidget(), t->edtpesq);
    tecla(t->edtpesq, Qt::Key_F5);
    EXPECT_EQ(t->focusWidget(), t->DBGrid1);
    t->DBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(t->DBText2->text(), u"SEM GELO"_s);

    // Nothing found: said, the box emptied; an empty box repeats the last search.
    caixas.answer(u"OK"_s);
    digitar(t->edtpesq, u"NADA DISSO"_s);
    tecla(t->edtpesq, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Produto não encontrado"_s);
    EXPECT_TRUE(t->edtpesq->text().isEmpty());
    EXPECT_EQ(t->DBGrid1->palette().color(QPalette::Base), QColor(Qt::white));
    tecla(t->edtpesq, Qt::Key_Return);
    ASSERT_EQ(t->DBGrid1->rowCount(), 1) << "the last search that found something, REFRI, again";
    EXPECT_EQ(t->DBGrid1->item(0, 0)->text(), u"REFRIGERANTE LATA"_s);
}

// The tab screen's own commands: the search, open and cancel buttons, the
// pop-up menu with the mode and the CPF on the invoice, and the caller's
// mode painted when the screen opens.
TEST_P(TabScreenTest, ButtonsThePopupMenuAndTheCallersModeColours)
{
    const TStyles &estilo = contexto.EstiloAtual();
    {
        auto pedido = std::make_unique<Tf_comanda>(contexto);
        pedido->Pedido = true;
        pedido->show();
        EXPECT_TRUE(pedido->DBGrid2->horizontalHeader()->styleSheet().contains(estilo.SecondaryColor.name()))
            << "order mode opens in the secondary colour";
    }
    auto t = abrir();
    EXPECT_TRUE(t->DBGrid2->horizontalHeader()->styleSheet().contains(estilo.PrimaryColor.name()));
    QStringList comandos;
    for (const QAction *a : t->PopupMenu1->actions())
        comandos << a->text();
    EXPECT_EQ(comandos, (QStringList{u"COMANDA"_s, u"CPF NA NOTA"_s}));
    t->PopupMenu1->actions().at(0)->trigger();
    EXPECT_TRUE(t->Pedido);
    EXPECT_TRUE(t->DBGrid2->horizontalHeader()->styleSheet().contains(estilo.SecondaryColor.name()));
    // The captions of the entry row and of the payment panel take the mode's colour too.
    for (const QLabel *l : t->findChildren<QLabel *>())
        if (l->text() == u"Quantidade"_s || l->text() == u"Troco"_s || l->text() == u"Recebido"_s)
            EXPECT_TRUE(l->styleSheet().contains(estilo.SecondaryColor.name())) << l->text().toStdString();
    t->PopupMenu1->actions().at(0)->trigger();
    EXPECT_FALSE(t->Pedido);

    LancarItens(db(), pedido(u"MESA 2"_s, {linha(102, "2"), linha(101, "1")}), m_relogio);
    digitar(t->edtPesqCom, u"MESA 2"_s);
    t->SpeedButton1->click();
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    t->btnComanda->click();
    ASSERT_EQ(t->pagina(), 1);
    ASSERT_EQ(t->DBGrid3->rowCount(), 2);
    dialogos.liberacao = {true, 0, u"GERENTE"_s};
    t->DBGrid3->setCurrentCell(0, 0);
    t->btnexcluir->click();
    ASSERT_EQ(dialogos.liberacoes.size(), 1);
    EXPECT_EQ(dialogos.liberacoes.first().modo, 11);
    EXPECT_EQ(dialogos.liberacoes.first().titulo, u"Cancelar Item da Comanda"_s);
    EXPECT_EQ(dialogos.liberacoes.first().textoInformado, u"REFRIGERANTE LATA"_s);
    ASSERT_EQ(t->DBGrid3->rowCount(), 1);
    EXPECT_EQ(t->lbtotal->text(), u"20,00"_s);

    // The CPF typed through the menu goes onto the sale of the tab.
    modais.expect([](QWidget *w) { ResponderCpfNaNota(w, u"123.456.789-09"_s); });
    t->PopupMenu1->actions().at(1)->trigger();
    t->btnFecharClick();
    t->cmbModalidade->setCurrentIndex(t->cmbModalidade->findData(1));
    digitar(t->edtValor, u"20,00"_s);
    caixas.answer(u"Não"_s);  // "imprimir o Pedido?"
    tecla(t->edtValor, Qt::Key_Return);
    EXPECT_EQ(t->pagina(), 0);
    EXPECT_EQ(db().scalar(u"SELECT CPFNFC FROM T_VENDAS"_s).toString(), u"12345678909"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The agenda opens from the list; the refresh waits while it is open.
TEST_P(TabScreenTest, TheAgendaHoldsTheRefreshWhileItIsOpen)
{
    QPointer<QWidget> agenda;
    contexto.telas.registrarAbertura(u"TfrmAgenda"_s, [&](shell::IContextoDoMenu &, QWidget *, const QVariantMap &) {
        agenda = new QWidget;
        agenda->setAttribute(Qt::WA_DeleteOnClose);
        agenda->setWindowModality(Qt::ApplicationModal);
        agenda->show();
        return true;
    });
    auto t = abrir();
    EXPECT_TRUE(t->atualizacaoLigada());
    t->SpeedButton4->click();
    EXPECT_EQ(contexto.agendas.size(), 1);
    ASSERT_TRUE(agenda);
    EXPECT_FALSE(t->atualizacaoLigada()) << "no refresh under the agenda";
    agenda->close();
    VX_ESPERAR(agenda.isNull());
    EXPECT_TRUE(t->atualizacaoLigada());
}

// The dispatch of a tab whose company controls it: fee, change and driver
// are asked in turn and stored on the tab, and it prints after the question.
TEST_P(TabScreenTest, TheDispatchAsksFeeChangeAndDriverAndPrintsOnYes)
{
    contexto.empresa.SetCONTROLASAIDADACOMANDA(u"S"_s);
    const Comanda c = LancarItens(db(), pedido(u"MESA 5"_s, {linha(102, "2")}), m_relogio);
    auto t = abrir();
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    tecla(t->DBGrid2, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    EXPECT_EQ(t->lbtotal->text(), u"12,00"_s);
    QStringList pedidos;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_taxadeentrega *>(w);
        ASSERT_NE(d, nullptr);
        pedidos << u"taxa"_s;
        d->edtTaxaDeEntrega->setText(u"5,00"_s);
        d->btnConfirmar->click();
    });
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TFRMTrocoComanda *>(w);
        ASSERT_NE(d, nullptr);
        pedidos << u"troco "_s + d->lbtotal->text();
        d->EdtTrocoPara->setText(u"50,00"_s);
        d->btnConfirmar->click();
    });
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TFRMConfirmaMotoristaComanda *>(w);
        ASSERT_NE(d, nullptr);
        pedidos << u"motorista"_s;
        d->cbMotorista->setCurrentIndex(0);
        d->btnconfirmar->click();
    });
    caixas.answer(u"Sim"_s);
    t->btnImprimirClick();
    EXPECT_EQ(pedidos, (QStringList{u"taxa"_s, u"troco 17,00"_s, u"motorista"_s}));
    EXPECT_EQ(caixas.texts(), QStringList{u"Imprimir a comanda?"_s});
    EXPECT_EQ(t->lbTxEntrega->text(), u"5,00"_s);
    EXPECT_EQ(t->lbtroco->text(), u"33,00"_s);
    EXPECT_EQ(money(u"SELECT VLRACRESC FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}), r("5"));
    EXPECT_EQ(money(u"SELECT TROCOPARA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}), r("50"));
    EXPECT_EQ(db().scalar(u"SELECT MOTORISTA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}).toString().trimmed(),
              u"JOAO"_s);
    EXPECT_FALSE(db().scalar(u"SELECT DATADASAIDA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}).isNull());
    ASSERT_EQ(impressora->impressos.size(), 1);
    const QString impresso = impressora->impressos.first().join(u'\n');
    EXPECT_TRUE(impresso.contains(u"TAXA DE ENTREGA"_s)) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(u"JOAO"_s)) << "the driver chosen is on the printout";
    EXPECT_EQ(t->pagina(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A step of the dispatch that fails says so in its own words, and the steps
// after it still run: here the fee and the change cannot be stored, the
// driver is, and the tab is printed.
TEST_P(TabScreenTest, AFailingDispatchStepIsToldAndTheNextStepsRun)
{
    contexto.empresa.SetCONTROLASAIDADACOMANDA(u"S"_s);
    const Comanda c = LancarItens(db(), pedido(u"MESA 6"_s, {linha(102, "1")}), m_relogio);
    auto t = abrir();
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    tecla(t->DBGrid2, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_taxadeentrega *>(w);
        ASSERT_NE(d, nullptr);
        injetarFalha(u"T_COMANDA"_s, u"UPDATE"_s);
        d->edtTaxaDeEntrega->setText(u"5,00"_s);
        d->btnConfirmar->click();
    });
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TFRMTrocoComanda *>(w);
        ASSERT_NE(d, nullptr);
        d->EdtTrocoPara->setText(u"20,00"_s);
        d->btnConfirmar->click();
    });
    bool motoristaPedido = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TFRMConfirmaMotoristaComanda *>(w);
        ASSERT_NE(d, nullptr);
        motoristaPedido = true;
        removerFalha(u"T_COMANDA"_s);
        d->cbMotorista->setCurrentIndex(1);
        d->btnconfirmar->click();
    });
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    caixas.answer(u"Sim"_s);
    t->btnImprimirClick();
    ASSERT_TRUE(motoristaPedido);
    const QStringList textos = caixas.texts();
    ASSERT_EQ(textos.size(), 3) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos[0].startsWith(u"Erro adicionar o valor de acrescimo da comanda: "_s)) << textos[0].toStdString();
    EXPECT_TRUE(textos[1].startsWith(u"Erro atualizar a comanda: "_s)) << textos[1].toStdString();
    EXPECT_EQ(textos[2], u"Imprimir a comanda?"_s);
    EXPECT_EQ(money(u"SELECT COALESCE(VLRACRESC, 0) FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}), r("0"));
    EXPECT_EQ(money(u"SELECT COALESCE(TROCOPARA, 0) FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}), r("0"));
    EXPECT_EQ(db().scalar(u"SELECT MOTORISTA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}).toString().trimmed(),
              u"PEDRO"_s);
    EXPECT_EQ(t->lbTxEntrega->text(), u"0,00"_s) << "a fee that was not stored is not shown";
    EXPECT_EQ(impressora->impressos.size(), 1);
    EXPECT_EQ(t->pagina(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The slips that cannot be printed after a launch are reported; the launch stays.
TEST_P(TabScreenTest, ALaunchWhoseSlipsCannotPrintIsKeptAndTold)
{
    impressora->desligada = true;
    auto t = abrir();
    digitar(t->edtPesqCom, u"mesa 8"_s);
    tecla(t->edtPesqCom, Qt::Key_Return);
    ASSERT_EQ(t->pagina(), 1);
    t->BitBtn1Click();
    entrar(*t, u"REFRI"_s, u"1"_s);
    caixas.answer(u"OK"_s);
    tecla(t->edtpesq, Qt::Key_F4);
    EXPECT_EQ(t->pagina(), 0);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().first(), u"Erro ao imprimir a separação da comanda: Impressora desligada"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDAIT"_s), 1);
}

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

// The picker as the cashier sees it: picture tiles (a product's own picture
// file when it has one), a borderless window 80 % of the screen high,
// clicks that tick up to the limit, Esc that returns the ticked ones.
TEST_P(TabScreenTest, ThePickerTicksUpToTheLimitAndReturnsTheTicked)
{
    // Two products with picture files of their own: a red and a blue one.
    const QString vermelha = QDir(home.path()).filePath(u"cebola.png"_s);
    const QString azul = QDir(home.path()).filePath(u"ovo.bmp"_s);
    QImage figura(60, 40, QImage::Format_RGB32);
    figura.fill(QColor(200, 0, 0));
    ASSERT_TRUE(figura.save(vermelha));
    figura.fill(QColor(0, 0, 200));
    ASSERT_TRUE(figura.save(azul));
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CDGRUIT, LOCFOTITEM) VALUES "
                 "(42, 1, 'CEBOLA', 1, 40, ?), (43, 1, 'OVO', 1, 40, ?), (44, 1, 'MILHO', 1, 40, NULL), "
                 "(45, 1, 'ALFACE', 1, 40, NULL)"_s,
                 {vermelha, azul});
    const QJsonObject pedido{{u"itemIndex"_s, 3}, {u"cditem"_s, 101}, {u"grupo"_s, 40}, {u"maxcomp"_s, 2}};
    const auto corNoMeio = [](const sales::TFrameItem *t) {
        const QImage i = t->imgItem->pixmap().toImage();
        return i.isNull() ? QColor() : i.pixelColor(i.width() / 2, i.height() / 2);
    };

    TFrmSelecionarItens picker(db());
    picker.preparar(pedido);
    EXPECT_EQ(picker.Label1->text(), u"Escolha 2 Complementos"_s);
    const QList<sales::TFrameItem *> tiles = picker.tiles();
    ASSERT_EQ(tiles.size(), 5);
    EXPECT_EQ(tiles.first()->lblCodigo->text(), u"0000042"_s);
    EXPECT_EQ(tiles.first()->lblDescricao->text(), u"CEBOLA"_s);
    EXPECT_EQ(tiles.first()->size(), QSize(591, 135));
    EXPECT_EQ(corNoMeio(tiles.at(0)), QColor(200, 0, 0)) << "the product's own picture on its tile";
    EXPECT_EQ(corNoMeio(tiles.at(1)), QColor(0, 0, 200));
    EXPECT_FALSE(corNoMeio(tiles.at(2)).isValid()) << "no picture and no default picture in the home";

    // The window: borderless, 80 % of the screen high, in its middle, the
    // theme's colours, rounded corners, the picture button.
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    EXPECT_TRUE(picker.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(picker.height(), qRound(tela.height() * 0.8));
    EXPECT_EQ(picker.geometry().center().y(), tela.center().y());
    EXPECT_TRUE(picker.RoundedCornersApplied);
    EXPECT_TRUE(picker.ShadowApplied);
    const QImage janela = picker.grab().toImage();
    const int m = TFrmSelecionarItens::MargemDaSombra;
    EXPECT_EQ(janela.pixelColor(0, 0).alpha(), 0) << "nothing drawn outside the shadow";
    EXPECT_LT(janela.pixelColor(m, m).alpha(), 255) << "the body's corner is rounded off";
    EXPECT_EQ(janela.pixelColor(m + 12, m + 12).alpha(), 255);
    EXPECT_GT(janela.pixelColor(m, janela.height() - m - 1).alpha(), 0) << "the body's shadow below it";
    EXPECT_EQ(janela.pixelColor(janela.width() / 2, janela.height() - m - 2).alpha(), 255) << "the body itself";
    EXPECT_TRUE(picker.pnlCabecalho->styleSheet().contains(TStyles::atual().SecondaryColor.name()));
    EXPECT_TRUE(picker.btnConfirmar->text().isEmpty()) << "a picture button";
    EXPECT_FALSE(picker.btnConfirmar->icon().isNull());
    EXPECT_TRUE(picker.btnConfirmar->isFlat());

    // Clicks on the tiles: the third tick is refused with the limit message.
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tiles.at(3), Qt::LeftButton);
    QTest::mouseClick(tiles.at(0)->lblDescricao, Qt::LeftButton);
    QTest::mouseClick(tiles.at(1), Qt::LeftButton);
    EXPECT_FALSE(tiles.at(1)->chkSelecionado->isChecked());
    EXPECT_TRUE(tiles.at(0)->chkSelecionado->isChecked());
    EXPECT_EQ(picker.ContarSelecionados(), 2);
    EXPECT_EQ(caixas.texts(), QStringList{u"Você só pode selecionar até 2 complementos."_s});
    EXPECT_EQ(tiles.at(0)->palette().color(QPalette::Window), QColor(180, 220, 255)) << "a ticked tile is blue";

    // Shown modally: Esc from a tile closes it and hands the ticked back,
    // a new execute starting with nothing ticked.
    modais.expect([](QWidget *w) {
        auto *p = qobject_cast<TFrmSelecionarItens *>(w);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->height(), qRound(QGuiApplication::primaryScreen()->geometry().height() * 0.8));
        const QList<sales::TFrameItem *> t = p->tiles();
        ASSERT_EQ(t.size(), 5);
        QTest::mouseClick(t.at(0), Qt::LeftButton);
        t.at(4)->setFocus();
        QTest::keyClick(t.at(4), Qt::Key_Space);
        QTest::keyClick(t.at(4), Qt::Key_Escape);
    });
    const QJsonArray escolhidos = picker.execute(pedido);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_FALSE(picker.isVisible());
    ASSERT_EQ(escolhidos.size(), 2);
    EXPECT_EQ(escolhidos.at(0)[u"cdcomp"_s].toInt(), 42);
    EXPECT_EQ(escolhidos.at(0)[u"indexItem"_s].toInt(), 3);
    EXPECT_EQ(escolhidos.at(0)[u"cditem"_s].toInt(), 101);
    EXPECT_EQ(escolhidos.at(1)[u"cdcomp"_s].toInt(), 301);
    EXPECT_EQ(escolhidos.at(1)[u"descricao"_s].toString(), u"BACON EXTRA"_s);
    EXPECT_THROW(picker.preparar(QJsonObject{{u"cditem"_s, 1}}), Error);
}

// The confirm button's pictures: the home's own when it has them; a file
// that is no picture is told, and the picker still opens with the
// program's own button.
TEST_P(TabScreenTest, ThePickersButtonTakesTheHomesPictures)
{
    ASSERT_TRUE(QDir(home.path()).mkpath(u"img"_s));
    QImage normal(120, 40, QImage::Format_RGB32), sobre(120, 40, QImage::Format_RGB32);
    normal.fill(QColor(0, 128, 0));
    sobre.fill(QColor(0, 0, 128));
    ASSERT_TRUE(normal.save(TFrmSelecionarItens::ArquivoDoBotao(), "BMP"));
    ASSERT_TRUE(sobre.save(TFrmSelecionarItens::ArquivoDoBotaoSobre(), "BMP"));
    const auto cor = [](const QPushButton *b) {
        const QImage i = b->icon().pixmap(QSize(120, 40)).toImage();
        return i.isNull() ? QColor() : i.pixelColor(i.width() / 2, i.height() / 2);
    };
    {
        TFrmSelecionarItens picker(db());
        EXPECT_EQ(cor(picker.btnConfirmar), QColor(0, 128, 0));
        picker.show();
        QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(picker.btnConfirmar, &entra);
        EXPECT_EQ(cor(picker.btnConfirmar), QColor(0, 0, 128)) << "the hover picture";
        QEvent sai(QEvent::Leave);
        QApplication::sendEvent(picker.btnConfirmar, &sai);
        EXPECT_EQ(cor(picker.btnConfirmar), QColor(0, 128, 0));
        // The header's title drags the window.
        const QPoint antes = picker.pos();
        const QPoint dentro(20, 10), global = picker.Label1->mapToGlobal(dentro);
        QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(dentro), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(picker.Label1, &aperta);
        QMouseEvent arrasta(QEvent::MouseMove, QPointF(dentro + QPoint(40, 25)), QPointF(global + QPoint(40, 25)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker.Label1, &arrasta);
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(dentro + QPoint(40, 25)),
                          QPointF(global + QPoint(40, 25)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picker.Label1, &solta);
        EXPECT_EQ(picker.pos(), antes + QPoint(40, 25));
        picker.btnConfirmar->click();
        EXPECT_FALSE(picker.isVisible()) << "the button closes the picker";
    }
    QFile estragado(TFrmSelecionarItens::ArquivoDoBotaoSobre());
    ASSERT_TRUE(estragado.open(QIODevice::WriteOnly | QIODevice::Truncate));
    estragado.write("isto nao e uma imagem");
    estragado.close();
    caixas.answer(u"OK"_s);
    TFrmSelecionarItens picker(db());
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Erro ao carregar imagens: btnConfirmarH.bmp"_s))
        << caixas.texts().first().toStdString();
    EXPECT_FALSE(picker.btnConfirmar->icon().isNull());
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
    EXPECT_EQ(f.DBGrid1->columnWidth(0), 376);
    EXPECT_EQ(f.DBGrid1->columnWidth(1), 195);
    EXPECT_EQ(f.DBGrid1->columnWidth(2), 135);
    EXPECT_TRUE(f.DBGrid1->horizontalHeaderItem(2)->textAlignment() & Qt::AlignRight) << "the price title right-aligned";
    EXPECT_TRUE(f.DBGrid1->horizontalHeaderItem(3)->textAlignment() & Qt::AlignHCenter) << "the stock title centred";
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.cditem, 102);
    // Esc chooses nothing.
    Tf_PesqPrd fechado(contexto);
    modais.expect([&](QWidget *) { QTest::keyClick(fechado.DBGrid1, Qt::Key_Escape); });
    EXPECT_EQ(fechado.execute(u"REFRI"_s), 0);
    Tf_PesqPrd vazio(contexto);
    vazio.preparar(u"NADA DISSO"_s);
    EXPECT_EQ(vazio.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(vazio.Edit1->text().isEmpty());
}

VX_DB_TEST_SUITE(TabScreenTest);

} // namespace
} // namespace vx::test
