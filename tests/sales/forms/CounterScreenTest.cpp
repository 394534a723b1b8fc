#include "registers/forms/Tf_consFone.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/FlagsDoAmbiente.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/TeclasNaTela.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/EsperaNaTela.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/LimiteDeEsperaPorTrava.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestEnv.h"
#include "tests/support/StandIn.h"
#include "tests/support/VigiaDoTeste.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/util/CflSys.h"
#include "core/util/Documents.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "sales/counter/ArquivoDeItens.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_PDV.h"
#include "sales/forms/Tf_PesqPrd.h"
#include "sales/forms/TF_ConsProposta.h"
#include "sales/forms/Tf_LancCx.h"
#include "sales/forms/TelasDoCaixa.h"
#include "sales/forms/TF_BaixarTit.h"
#include "sales/forms/Tf_consPedPDV.h"
#include "sales/forms/Tf_comanda.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "sales/forms/TF_NovoPDV.h"
#include "sales/forms/TFrmSelecionarItens.h"
#include "sales/forms/ListaVisual.h"
#include "sales/forms/TF_AvalAtend.h"
#include "sales/forms/TF_DescontoPDV.h"
#include "sales/forms/DialogosDaComanda.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/forms/Tf_Recibo.h"
#include "core/shell/ImpressaoDeTexto.h"
#include <QRadioButton>
#include <QScrollBar>
#include <QPushButton>
#include "sales/forms/Tf_ConfLocais.h"
#include "tests/sales/CpfNaNota.h"
#include "sales/counter/ConfigLocal.h"
#include "core/util/IniFile.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/AtualizacaoAutomatica.h"
#include "core/shell/ContatosDoFabricante.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QImage>
#include <QSignalSpy>
#include <QCheckBox>
#include <QPushButton>

#include <QAction>
#include <QApplication>
#include <cmath>
#include <QShowEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTextBrowser>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using sales::TF_PDV;

namespace Constants {
// The limit of a wait on a worker, a stand-in or the window system: only a
// guard against a hang, where a quiet machine needs well under a second.
constexpr int Espera = 30000;
} // namespace Constants

struct FixedClockForScreens final : Clock
{
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 25), QTime(10, 0)); }
};

// The cash shop with three products (101 ARROZ 5KG 21,90 with barcode
// 7891000100103, 102 FEIJAO 8,45, 103 OLEO 7,99), the cashier's register 7
// open, the anonymous consumer 6 and salesperson 3, and a terminal whose
// "cfl.sys" names a text printer.
class CounterScreenTest : public CashTest
{
protected:
    void Preencher(Session &s) override
    {
        s.command(u"INSERT INTO T_CST (CODCST, ICMS_L, PAGIMP) VALUES ('000', 18, 'S')"_s);
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, PRECOMIN, CUSTO, VALCMP, SLDATUAL, "
                  "BARCODEIT, CODCST) VALUES (101, 1, 'ARROZ 5KG', 'UN', 21.90, 20, 15, 15, 0, '7891000100103', '000'), "
                  "(102, 1, 'FEIJAO', 'UN', 8.45, 8, 5, 5, 0, NULL, '000'), "
                  "(103, 1, 'OLEO', 'UN', 7.99, 7, 5, 5, 0, NULL, '000')"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI) VALUES (6, 1, 'CONSUMIDOR', ''), "
                  "(8, 1, 'MARIA DA SILVA', '39053344705')"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, TPCOMVEN, PCOMVEN, NAOSOMAFAT) VALUES (3, 'ANA', 'V', 5, 'N')"_s);
        s.command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU, DATABE, SALSAI) VALUES (7, 1, 'CAIXA1', "
                  "'2024-03-25', 0)"_s);
        s.command(u"UPDATE T_CONFIG SET CODCONS = 6, VENDPDV = 3"_s);
    }

    void SetUp() override
    {
        CashTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ConectarComoCaixa(contexto, info());
        contexto.empresa.SetAPELIDO(u"LOJA CENTRO"_s);
        contexto.config.SetCODDIN(1);
        contexto.config.SetCODCONS(6);
        contexto.config.SetVENDPDV(3);
        contexto.estilo.PrimaryColor = QColor(0, 0, 160);
        contexto.estilo.SecondaryColor = QColor(0, 120, 0);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
        TCflSys cfl;
        cfl.setLinhas({u"MODO TEXTO 40 cols"_s, u"NENHUMA"_s, u"COM1"_s});
        cfl.gravar();
        for (int i = 0; i < 3; ++i)
            stock(101 + i, "100");
        // Every sale without a fiscal document offers its order slip; the
        // sales here decline it unless a test says otherwise.
        caixas.answerAlways(u"imprimir o Pedido?"_s, u"Não"_s);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        CashTest::TearDown();
    }

    void stock(int cditem, const char *qtde)
    {
        // The product's balance rows exist from its registration on.
        db().command(u"UPDATE T_SALDOIT SET SALDO = ? WHERE CDITEM = ? AND CDEMP = 1 AND EMPITEM = 1"_s,
                     {QString::fromLatin1(qtde), cditem});
    }

    // The counter opened as the menu opens it.
    std::unique_ptr<TF_PDV> abrir()
    {
        auto f = std::make_unique<TF_PDV>(contexto);
        f->show();
        processEvents();
        return f;
    }
    static void digitar(TF_PDV &f, const QString &texto)
    {
        QTest::keyClicks(f.edtPesquisar, texto);
        QTest::keyClick(f.edtPesquisar, Qt::Key_Return);
    }
    // Picks the payment type whose entry starts with `codigo` by keys.
    static void escolher(TF_PDV &f, const QString &codigo)
    {
        QTest::keyClick(f.cmbModalidade, Qt::Key_Home);
        for (int i = 0; i < f.cmbModalidade->count() && !f.cmbModalidade->currentText().startsWith(codigo); ++i)
            QTest::keyClick(f.cmbModalidade, Qt::Key_Down);
        QTest::keyClick(f.cmbModalidade, Qt::Key_Return);
    }
    static void pagar(TF_PDV &f, const QString &valor)
    {
        f.EdtPagar->selectAll();
        QTest::keyClicks(f.EdtPagar, valor);
        QTest::keyClick(f.EdtPagar, Qt::Key_Return);
    }
    // The entries typed, F1 and `valor` paid in cash (type 001).
    static void venderEmDinheiro(TF_PDV &f, const QStringList &entradas, const QString &valor)
    {
        for (const QString &e : entradas)
            digitar(f, e);
        QTest::keyClick(f.edtPesquisar, Qt::Key_F1);
        escolher(f, u"001"_s);
        pagar(f, valor);
    }
    // The supervisor release of the next mode asked: answered `ok`.
    void liberacao(bool ok) { m_dialogos.liberacao.ok = ok; }

    ScopedHome home;
    ContextoDeTeste contexto{m_relogio};
    DialogosDeTeste m_dialogos{contexto};
    DialogSink caixas;
    ModalGuard m_modais;
    ModalGuard &modals() { return m_modais; }
    static void processEvents(int ms = 0) { QTest::qWait(ms); }

private:
    // The test's connection and the counter's are driven by one thread: a
    // lock wait between them fails the test instead of holding it.
    LimiteDeEsperaPorTrava m_esperaPorTrava;
};

// The counter laid out for 600 pixels of height follows the screen's
// height; 1024, 1280 × 800 and 1440 wide screens then take their width
// variant (1280 × 800 at 90 % of the 1420 design); other widths keep the
// height's scaling. Its fonts take the scale while the window itself keeps
// the screen's size and stays full screen.
TEST_P(CounterScreenTest, TheCounterIsScaledByTheScreensHeightAndItsWidthVariant)
{
    const struct
    {
        int largura, altura;
        int projeto;  // the design width of the variant, 0 when none
        int percentual;
    } casos[] = {
        {800, 600, 0, 100},    {1024, 768, 1360, 75}, {1280, 800, 1420, 90},
        {1440, 900, 1600, 90}, {1366, 768, 0, 100},   {1920, 1080, 0, 100},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.largura) + "x" + std::to_string(c.altura));
        TF_PDV f(contexto);
        ASSERT_TRUE(f.windowState().testFlag(Qt::WindowFullScreen));
        const qreal ponto = f.font().pointSizeF();
        ASSERT_GT(ponto, 0);
        ASSERT_NEAR(f.edtPesquisar->font().pointSizeF(), ponto, 0.01);
        f.AjustarATela(QSize(c.largura, c.altura));
        // First the height: 600 grows to the screen's.
        const double h = double(c.altura) / 600;
        qreal esperado = ponto * std::lround(100 * h) / 100.0;
        if (c.projeto > 0) {
            const double w = double(c.largura) / c.projeto;
            EXPECT_EQ(std::lround(100 * w), c.percentual);
            esperado = esperado * c.percentual / 100.0;
        }
        EXPECT_NEAR(f.font().pointSizeF(), esperado, 0.01);
        EXPECT_NEAR(f.edtPesquisar->font().pointSizeF(), esperado, 0.01) << "the controls follow the form";
        EXPECT_EQ(f.size(), QSize(c.largura, c.altura)) << "the window covers the screen, whatever the scale";
        EXPECT_TRUE(f.windowState().testFlag(Qt::WindowFullScreen));
    }
    // Opened from a main form on the 1366 x 768 screen: scaled by 768 / 600
    // and shown full screen over that screen.
    QWidget principal;
    ASSERT_TRUE(MostrarNaTelaPequena(principal)) << "no 1366 x 768 test screen";
    const qreal ponto = principal.font().pointSizeF();
    TF_PDV f(contexto, &principal);
    EXPECT_NEAR(f.font().pointSizeF(), ponto * 1.28, 0.01);
    f.show();
    processEvents();
    EXPECT_TRUE(f.isFullScreen());
    EXPECT_EQ(f.size(), QSize(1366, 768));
    EXPECT_EQ(f.screen()->size(), QSize(1366, 768));
}

// A shop that takes orders by phone: F3 finds the customer by telephone,
// and his delivery address, where it differs from the main one, is written
// with the sale.
TEST_P(CounterScreenTest, TheCustomerFoundByPhoneHasTheSaleDeliveredToHisDeliveryAddress)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.empresa.SetCONSULTARFONE(u"S"_s);
    db().command(u"UPDATE T_CLI SET FONECLI = '33334444', ENDCLI = 'RUA A', ENDENT = 'AV DAS ENTREGAS, 500', "
                 "BAICLI = 'CENTRO', BAIENT = 'BATEL', CIDCLI = 'CURITIBA', CIDENT = 'CURITIBA', OBSCLI1 = 'PORTAO AZUL' "
                 "WHERE CDCLI = 8"_s);
    auto f = abrir();
    ASSERT_TRUE(f->pronto());
    bool visto = false;
    modals().expect([&visto](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_consFone *>(w);
        ASSERT_NE(d, nullptr) << "the phone lookup";
        visto = true;
        d->edtFone->setText(u"33334444"_s);
        d->PesquisarPorTelefone();
        EXPECT_EQ(d->cliente().CDCLI, 8);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F3);
    processEvents();
    ASSERT_TRUE(visto);
    EXPECT_EQ(f->lbNomeCli->text(), u"MARIA DA SILVA"_s);
    venderEmDinheiro(*f, {u"102"_s}, u"8,45"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE CDCLI_V = 8"_s), 1) << caixas.texts().join(u'|').toStdString();
    const QVariantList nr{db().scalar(u"SELECT NRVEN_V FROM T_VENDAS"_s)};
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = 1"_s, nr), 1);
    EXPECT_EQ(db().scalar(u"SELECT ENDE FROM T_ENDENT"_s).toString().trimmed(), u"AV DAS ENTREGAS, 500"_s);
    EXPECT_EQ(db().scalar(u"SELECT BAIR FROM T_ENDENT"_s).toString().trimmed(), u"BATEL"_s);
    EXPECT_EQ(db().scalar(u"SELECT PREF FROM T_ENDENT"_s).toString().trimmed(), u"PORTAO AZUL"_s);
    EXPECT_TRUE(db().scalar(u"SELECT CIDA FROM T_ENDENT"_s).toString().trimmed().isEmpty()) << "the same city";
}

TEST_P(CounterScreenTest, ASaleByKeysFromTheCodeToTheSavedRows)
{
    contexto.empresa.SetSEMNFCE(u"S"_s); // no NFC-e: no CPF prompt
    auto f = abrir();
    ASSERT_TRUE(f->pronto());
    EXPECT_EQ(f->NrCaixa->text(), u"7"_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);
    EXPECT_FALSE(f->modoFiscal());

    digitar(*f, u"7891000100103"_s);
    digitar(*f, u"*2"_s);
    EXPECT_EQ(f->Label43->text(), u"2"_s);
    digitar(*f, u"102"_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlItens);
    EXPECT_EQ(f->lbsubtotal->text(), u"38,80"_s);
    EXPECT_EQ(f->lbtotitens->text(), u"0002"_s);
    EXPECT_EQ(f->lbultimoItem->text(), u"FEIJAO"_s);
    EXPECT_EQ(f->Label4->text(), u"2,00 UN  X  8,45  =  R$ 16,90"_s);
    EXPECT_EQ(f->Label43->text(), u"1,000"_s);
    sales::ArquivoDeItens arquivo(VendrixHome::path());
    EXPECT_EQ(arquivo.ler().size(), 2) << "each line goes to the interrupted-sale file";

    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    ASSERT_EQ(f->vistas->currentWidget(), f->pnlPagamentos);
    EXPECT_EQ(f->EdtPagar->text(), u"38,80"_s);
    escolher(*f, u"001"_s);
    pagar(*f, u"50,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(caixas.standing(), 1) << "the order slip is offered";

    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS"_s).toString(), u"E"_s);
    EXPECT_EQ(money(u"SELECT TOTVEN_V FROM T_VENDAS"_s), reais("38.80"));
    EXPECT_EQ(money(u"SELECT VLRTROCO FROM T_VENDAS"_s), reais("11.20"));
    EXPECT_EQ(money(u"SELECT VLRPGDINH FROM T_VENDAS"_s), reais("50"));
    EXPECT_EQ(count(u"SELECT CODCX FROM T_VENDAS"_s), 7);
    EXPECT_EQ(count(u"SELECT CDCLI_V FROM T_VENDAS"_s), 6);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRPEDCLI_V = ''"_s), 1) << "no quote: empty, not NULL";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 2);
    EXPECT_EQ(money(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE CDITEM_IV = 102"_s), reais("2"));
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PGCAIXA WHERE CDTPG = 1 AND NRCX = 7"_s), reais("38.80"));
    EXPECT_EQ(money(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 102 AND CDEMP = 1"_s), reais("98"));
    EXPECT_FALSE(arquivo.existe()) << "the file goes with the saved sale";
    // A clean counter for the next sale.
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);
    EXPECT_EQ(f->lbsubtotal->text(), u"0,00"_s);
    EXPECT_TRUE(f->edtPesquisar->isEnabled());
}

// Enter on the empty search opens "Comandas em aberto": a framed window of
// the counter's own, modal over it and maximised within a 1366 x 768 screen,
// closing its tabs in the counter's mode (the fiscal mode issues the document).
TEST_P(CounterScreenTest, EnterOnTheEmptySearchOpensTheOpenTabsFramedOverTheCounter)
{
    struct Caso
    {
        const char *semNFCe;
        bool fiscal;
    };
    for (const Caso c : {Caso{"S", false}, Caso{"N", true}}) {
        SCOPED_TRACE(c.semNFCe);
        contexto.empresa.SetSEMNFCE(QString::fromLatin1(c.semNFCe));
        auto f = std::make_unique<TF_PDV>(contexto);
        if (!MostrarNaTelaPequena(*f))
            GTEST_SKIP() << "no 1366 x 768 test screen";
        ASSERT_TRUE(f->pronto());
        ASSERT_EQ(f->modoFiscal(), c.fiscal);
        bool aberta = false;
        modals().expect([&](QWidget *w) {
            auto *comandas = qobject_cast<sales::Tf_comanda *>(w);
            ASSERT_TRUE(comandas) << w->metaObject()->className();
            aberta = true;
            EXPECT_EQ(comandas->parentWidget(), f.get());
            EXPECT_EQ(comandas->windowType(), Qt::Dialog);
            const Qt::WindowFlags flags = comandas->windowFlags();
            EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
            for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowMinimizeButtonHint})
                EXPECT_TRUE(flags.testFlag(hint)) << hint;
            EXPECT_TRUE(comandas->isModal());
            EXPECT_TRUE(comandas->windowState() & Qt::WindowMaximized);
            EXPECT_EQ(comandas->screen(), f->screen());
            const QRect tela = comandas->screen()->availableGeometry();
            EXPECT_TRUE(tela.contains(comandas->frameGeometry()))
                << comandas->frameGeometry().width() << "x" << comandas->frameGeometry().height();
            EXPECT_TRUE(comandas->windowTitle().contains(u"Suporte Técnico"_s)) << comandas->windowTitle().toStdString();
            EXPECT_EQ(comandas->Pedido, c.fiscal);
            EXPECT_EQ(comandas->pagina(), 0);
            QTest::keyClick(comandas->edtPesqCom, Qt::Key_Escape);
        });
        QTest::keyClick(f->edtPesquisar, Qt::Key_Return);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(modals().unexpectedCount(), 0);
        EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre) << "the counter is as it was";
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    }
}

// A description typed instead of a code: the product search opens on it,
// and the row picked there enters the sale with the quantity given before;
// a search left with Esc adds nothing.
TEST_P(CounterScreenTest, ADescriptionOpensTheProductSearchAndThePickedProductEntersTheSale)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    ASSERT_TRUE(f->pronto());
    digitar(*f, u"*2"_s);
    QString titulo;
    int linhas = -1;
    modals().expect([&](QWidget *w) {
        auto *pesquisa = qobject_cast<sales::Tf_PesqPrd *>(w);
        ASSERT_TRUE(pesquisa);
        titulo = pesquisa->windowTitle();
        linhas = pesquisa->DBGrid1->rowCount();
        QTest::keyClick(pesquisa->DBGrid1, Qt::Key_Return);
    });
    digitar(*f, u"FEIJAO"_s);
    EXPECT_EQ(titulo, u"Pesquisa de Produtos"_s);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(f->lbultimoItem->text(), u"FEIJAO"_s);
    EXPECT_EQ(f->Label4->text(), u"2,00 UN  X  8,45  =  R$ 16,90"_s);
    EXPECT_EQ(f->lbtotitens->text(), u"0001"_s);

    modals().expect([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    digitar(*f, u"OLEO"_s);
    EXPECT_EQ(f->lbtotitens->text(), u"0001"_s) << "Esc in the search adds nothing";
    EXPECT_EQ(f->lbsubtotal->text(), u"16,90"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, APressAfterACutWhoseOutcomeWasUnknownFindsTheSaleWrittenInsteadOfWritingItTwice)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    auto proxy = RoundTripProxy::forTestCluster();
    ASSERT_TRUE(proxy);
    contexto.dm.Desconectar();
    ConectarComoCaixa(contexto, proxy->route(info()));
    contexto.empresa.SetSEMNFCE(u"S"_s); // no NFC-e: no CPF prompt
    auto f = abrir();
    ASSERT_TRUE(f->pronto());
    digitar(*f, u"102"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    ASSERT_EQ(f->vistas->currentWidget(), f->pnlPagamentos);

    // The COMMIT reaches the server and its answer is lost with the
    // connection; the server cannot be reached again to ask.
    proxy->dropReplyOfExchangeWith(QByteArray("COMMIT", 7));
    proxy->refuseConnections(true);
    caixas.answer(u"OK"_s);
    escolher(*f, u"001"_s);
    pagar(*f, u"10,00"_s);
    proxy->refuseConnections(false);
    ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u'|').toStdString();
    EXPECT_TRUE(caixas.texts().first().startsWith(u"A conexão com o servidor caiu; a venda pode ter sido gravada"_s))
        << caixas.texts().first().toStdString();
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlPagamentos) << "the cashier stays in payment entry";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << "the sale was committed";

    // The second press sends the same sale under the same id: it is found.
    caixas.clear();
    escolher(*f, u"001"_s);
    pagar(*f, u"10,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre) << "reported written, the counter is free";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 1);
    EXPECT_EQ(money(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 102 AND CDEMP = 1"_s), reais("99"))
        << "the stock was taken once";

    // The next sale has an id of its own.
    digitar(*f, u"103"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    escolher(*f, u"001"_s);
    pagar(*f, u"10,00"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT ID_VENDA_TERMINAL) FROM T_VENDAS"_s), 2);
    contexto.dm.Desconectar();
}

TEST_P(CounterScreenTest, TheServiceEvaluationAfterTheSaleStoresTheRating)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.config.SetMOSTRATELAAVALATD(u"S"_s);
    auto f = abrir();
    digitar(*f, u"103"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    escolher(*f, u"001"_s);
    QString consultor, venda;
    modals().expect([&](QWidget *w) {
        auto *a = qobject_cast<sales::TF_AvalAtend *>(w);
        ASSERT_TRUE(a);
        consultor = a->lbconsultor->text();
        venda = a->lbvenda->text();
        QTest::keyClick(a, Qt::Key_3);
        QTest::keyClick(a, Qt::Key_Return);
        EXPECT_TRUE(a->Panel2->isVisibleTo(a)) << "thanked";
        QTest::keyClick(a, Qt::Key_Return);
    });
    pagar(*f, u"7,99"_s);
    EXPECT_EQ(consultor, u"ANA"_s);
    EXPECT_EQ(venda, QString::number(count(u"SELECT NRVEN_V FROM T_VENDAS"_s)));
    EXPECT_EQ(count(u"SELECT AVALATD FROM T_VENDAS"_s), 3);
}

// A blank CPF is stored as the anonymous document and shown as nothing;
// the window coming back from the task bar keeps the sale as it was, its
// discount and CPF among it.
TEST_P(CounterScreenTest, TheSaleInProgressSurvivesTheWindowComingBack)
{
    auto f = abrir();
    ASSERT_TRUE(f->modoFiscal());
    digitar(*f, u"101"_s);
    digitar(*f, u"102"_s);
    modals().expect([](QWidget *w) { ResponderCpfNaNota(w, QString()); });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F5);
    EXPECT_EQ(f->venda().cabecalho().CPFNFC, u"00000000000"_s);
    EXPECT_EQ(f->lbcpfcnpj->text(), QString()) << "a blank CPF shows nothing";

    modals().expect([](QWidget *w) { ResponderCpfNaNota(w, u"390.533.447-05"_s); });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F5);
    modals().expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_DescontoPDV *>(w);
        ASSERT_TRUE(d);
        d->rbValor->setChecked(true);
        QTest::keyClicks(d->EdtDesconto, u"0,35"_s);
        QTest::keyClick(d->EdtDesconto, Qt::Key_Return);
        ASSERT_EQ(d->focusWidget(), d->BitBtn1) << "Enter in the value leads to Confirmar";
        QTest::keyClick(d->BitBtn1, Qt::Key_Return);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(f->lbdesconto->text(), u"0,35"_s) << "Enter on Confirmar confirms the discount";

    struct Caso
    {
        const char *regra;
        std::function<void(TF_PDV &)> voltar;
    } casos[] = {
        {"minimised and restored",
         [](TF_PDV &p) {
             p.showMinimized();
             processEvents();
             p.showNormal();
         }},
        {"shown again by the window system",
         [](TF_PDV &p) {
             QShowEvent e;
             QApplication::sendEvent(&p, &e);
         }},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.regra);
        k.voltar(*f);
        processEvents();
        EXPECT_EQ(f->lbdesconto->text(), u"0,35"_s);
        EXPECT_EQ(f->lbTotalPagar->text(), u"30,00"_s);
        EXPECT_EQ(f->venda().cabecalho().CPFNFC, u"39053344705"_s);
        EXPECT_EQ(f->lbcpfcnpj->text(), u"390.533.447-05"_s);
        EXPECT_EQ(f->venda().itens().quantidade(), 2);
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The counter opened from the main form covers the screen without a
// border, in front; minimised (as the NF-e of a sale minimises it) it goes
// alone: the main form stays shown and not minimised, and the counter
// comes back over the whole screen.
TEST_P(CounterScreenTest, MinimisingTheCounterLeavesTheMainFormOnTheScreen)
{
    QWidget principal;
    principal.setWindowTitle(u"Menu Principal"_s);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal, Constants::Espera));
    // As the menu creates it: a child of the main form.
    TF_PDV f(contexto, &principal);
    f.show();
    processEvents();
    ASSERT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowType(), Qt::Window) << "a window of its own, not a dialog of the main form";
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(f.isFullScreen());
    ASSERT_TRUE(f.windowHandle());
    EXPECT_EQ(f.windowHandle()->transientParent(), nullptr) << "the window system would take the main form along";
    EXPECT_TRUE(f.windowHandle()->windowStates().testFlag(Qt::WindowFullScreen));

    f.showMinimized();
    processEvents();
    EXPECT_TRUE(f.isMinimized());
    EXPECT_TRUE(principal.isVisible());
    EXPECT_FALSE(principal.isMinimized());
    EXPECT_FALSE(principal.windowHandle()->windowStates().testFlag(Qt::WindowMinimized));

    f.setWindowState(f.windowState() & ~Qt::WindowMinimized);
    processEvents();
    EXPECT_FALSE(f.isMinimized());
    EXPECT_TRUE(f.isFullScreen()) << "back over the whole screen";
    EXPECT_EQ(f.windowHandle()->transientParent(), nullptr);
    EXPECT_TRUE(principal.isVisible());
}

// Payment entry opens at cash, the register's own type, wherever the list
// places it.
TEST_P(CounterScreenTest, PaymentEntryStartsAtTheCashType)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    digitar(*f, u"103"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    ASSERT_EQ(f->vistas->currentWidget(), f->pnlPagamentos);
    ASSERT_GT(f->cmbModalidade->count(), 1);
    const int ultimo = f->cmbModalidade->itemData(f->cmbModalidade->count() - 1).toInt();
    QTest::keyClick(f->cmbModalidade, Qt::Key_Escape);
    for (int dinheiro : {1, ultimo}) {
        SCOPED_TRACE(dinheiro);
        contexto.config.SetCODDIN(dinheiro);
        if (f->vistas->currentWidget() == f->pnlPagamentos)
            f->SairDoPagamento();
        QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
        ASSERT_EQ(f->vistas->currentWidget(), f->pnlPagamentos);
        EXPECT_EQ(f->cmbModalidade->currentData().toInt(), dinheiro) << f->cmbModalidade->currentText().toStdString();
        f->SairDoPagamento();
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, TheSaleDiscountThroughItsDialogIsSavedWithTheLinesShares)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    digitar(*f, u"101"_s);
    digitar(*f, u"102"_s);
    modals().expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_DescontoPDV *>(w);
        ASSERT_TRUE(d);
        d->rbValor->setChecked(true);
        d->EdtDesconto->setText(u"0,35"_s);
        d->BitBtn1->click();
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(f->lbdesconto->text(), u"0,35"_s);
    EXPECT_EQ(f->lbTotalPagar->text(), u"30,00"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    escolher(*f, u"001"_s);
    pagar(*f, u"30,00"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(money(u"SELECT VDESC_V FROM T_VENDAS"_s), reais("0.35"));
    EXPECT_EQ(money(u"SELECT SUM(VDESC_IV) FROM T_ITSVEN"_s), reais("0.35")) << "the shares add up to the discount";
}

// Coming back to the payment type, by focus or by a press on its list,
// refills the amount box with what is left to pay, only for a discounted sale.
TEST_P(CounterScreenTest, ThePaymentTypeRefillsTheAmountOfADiscountedSale)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    for (const bool comDesconto : {true, false}) {
        SCOPED_TRACE(comDesconto ? "discount" : "no discount");
        auto f = abrir();
        digitar(*f, u"101"_s);
        digitar(*f, u"102"_s);
        if (comDesconto) {
            modals().expect([](QWidget *w) {
                auto *d = qobject_cast<sales::TF_DescontoPDV *>(w);
                ASSERT_TRUE(d);
                d->rbValor->setChecked(true);
                d->EdtDesconto->setText(u"0,35"_s);
                d->BitBtn1->click();
            });
            QTest::keyClick(f->edtPesquisar, Qt::Key_D, Qt::ControlModifier);
        }
        QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
        escolher(*f, u"001"_s);
        f->activateWindow();
        processEvents();
        f->EdtPagar->setFocus(Qt::TabFocusReason);
        f->EdtPagar->setText(u"12,34"_s);
        f->cmbModalidade->setFocus(Qt::BacktabFocusReason);
        ASSERT_TRUE(f->cmbModalidade->hasFocus());
        EXPECT_EQ(f->EdtPagar->text(), comDesconto ? u"30,00"_s : u"12,34"_s);
        f->EdtPagar->setText(u"12,34"_s);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), f->cmbModalidade->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->cmbModalidade, &press);
        EXPECT_EQ(f->EdtPagar->text(), comDesconto ? u"30,00"_s : u"12,34"_s);
        f->cmbModalidade->hidePopup();
        f->close();
    }
}

// A company that prints a receipt at the register gets the loose receipt
// after the sale, filled with it; until the finance screen lands the
// cashier is told it is not available and the sale stays saved.
TEST_P(CounterScreenTest, TheLooseReceiptAfterASale)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.empresa.SetIMPRECCX(u"S"_s);
    {
        auto f = abrir();
        caixas.answer(u"OK"_s);
        venderEmDinheiro(*f, {u"103"_s}, u"7,99"_s);
        EXPECT_EQ(caixas.texts(),
                  QStringList{shell::RegistroDeTelas::MensagemNaoDisponivel(u"Emissão de Recibo Avulso"_s)});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    }
    // The finance area's own receipt form, as the program registers it.
    contexto.telas.registrar(u"Tf_Recibo"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new finance::forms::Tf_Recibo(c, dono);
    });
    QStringList visto;
    bool duasVias = false;
    modals().expect([&](QWidget *w) {
        auto *r = qobject_cast<finance::forms::Tf_Recibo *>(w);
        ASSERT_NE(r, nullptr);
        visto = {r->DBEdit3->text(), r->DBEdit4->text(), r->DBEdit5->text(), r->DBEdit6->text(), r->DBEdit8->text()};
        duasVias = r->cbimp2vias->isChecked();
        r->reject();
    });
    caixas.clear();
    auto f = abrir();
    venderEmDinheiro(*f, {u"*2"_s, u"102"_s}, u"20,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    const int nrven = int(count(u"SELECT MAX(NRVEN_V) FROM T_VENDAS"_s));
    ASSERT_EQ(visto.size(), 5);
    EXPECT_EQ(visto[0], u"CONSUMIDOR"_s);
    EXPECT_EQ(visto[2], u"REF PAGAMENTO PEDIDO NR. "_s + QString::number(nrven));
    EXPECT_EQ(visto[3], u"CONSULTOR: CAIXA1"_s);
    EXPECT_EQ(visto[4], u"16,90"_s);
    EXPECT_TRUE(duasVias) << "the counter's receipt prints two copies";
    EXPECT_EQ(modals().unexpectedCount(), 0);
    EXPECT_EQ(f->lbsubtotal->text(), u"0,00"_s) << "a clean counter afterwards";
}

// A shop in ticket mode selling without a fiscal document gets the
// day's ticket with the sale's lines; a ticket that cannot be printed is
// reported and the sale stays saved.
TEST_P(CounterScreenTest, TheTicketOfASaleInTicketMode)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.empresa.SetPDVMODOFICHA(u"S"_s);
    auto f = abrir();
    ASSERT_FALSE(f->modoFiscal());
    f->destinoDaFicha = home.path() + u"/ficha.pdf"_s;
    venderEmDinheiro(*f, {u"101"_s, u"*3"_s, u"102"_s}, u"50,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_TRUE(QFile::exists(f->destinoDaFicha));
    const qint64 nrven = count(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(count(u"SELECT FICHA FROM T_VENDAS"_s), 1);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, f->destinoDaFicha, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(u"FICHA Nº 1"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"PEDIDO: "_s + QString::number(nrven))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"USUÁRIO: CAIXA1"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"ARROZ 5KG"_s) && texto.contains(u"FEIJAO"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"3,00"_s)) << texto.toStdString();

    // A destination that cannot be written: the reason, and the sale saved.
    {
        QFile bloqueio(home.path() + u"/bloqueio"_s); // a file where the folder would be
        ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    }
    f->destinoDaFicha = home.path() + u"/bloqueio/ficha.pdf"_s;
    caixas.answer(u"OK"_s);
    venderEmDinheiro(*f, {u"103"_s}, u"7,99"_s);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Erro ao imprimir a ficha: "_s)) << caixas.texts().first().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 2);
    EXPECT_EQ(f->lbsubtotal->text(), u"0,00"_s);
}

// Without a fiscal document the cashier may hand over the order slip: the
// 40-column layout through the print dialog, counted once printed.
TEST_P(CounterScreenTest, TheOrderSlipOfASaleWithoutAFiscalDocument)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    caixas.stopAnswering(u"imprimir o Pedido?"_s);
    auto f = abrir();
    ASSERT_FALSE(f->modoFiscal());
    caixas.answer(u"Sim"_s);
    venderEmDinheiro(*f, {u"101"_s, u"102"_s}, u"30,35"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"imprimir o Pedido?"_s});
    const qint64 nrven = count(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    ASSERT_EQ(m_dialogos.impressoes.size(), 1);
    EXPECT_EQ(m_dialogos.titulos.last(), u"Impressão Pedido Nº %1"_s.arg(nrven));
    const QString slip = m_dialogos.impressoes.last().join(u'\n');
    EXPECT_TRUE(slip.startsWith(u"<n>            DOCUMENTO NAO FISCAL            </N>"_s)) << slip.toStdString();
    EXPECT_TRUE(slip.contains(u"ARROZ 5KG"_s) && slip.contains(u"FEIJAO"_s)) << slip.toStdString();
    EXPECT_FALSE(slip.contains(u"IMPRESSAO NR"_s));
    EXPECT_EQ(count(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), 1);

    // Declined: nothing printed, nothing counted.
    caixas.clear();
    caixas.answer(u"Não"_s);
    venderEmDinheiro(*f, {u"103"_s}, u"7,99"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"imprimir o Pedido?"_s});
    EXPECT_EQ(m_dialogos.impressoes.size(), 1);
    EXPECT_EQ(count(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V <> ?"_s, {nrven}), 0);
}

// A company with an expedition printer gets the sale's separation there
// after the sale; without one nothing is sent.
TEST_P(CounterScreenTest, TheSeparationGoesToTheExpeditionPrinter)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    {
        auto f = abrir();
        venderEmDinheiro(*f, {u"103"_s}, u"7,99"_s);
        EXPECT_TRUE(m_dialogos.porta.enviado.isEmpty());
    }
    contexto.empresa.SetIMPEXPED(u"EXP1"_s);
    // A sale taken at the counter is delivered at once: the immediate
    // delivery's printer gets it.
    db().command(u"UPDATE T_EMP SET IMPEXPED = 'EXP1', IMPIMEDI = 'IMED1' WHERE CDEMP = 1"_s);
    auto f = abrir();
    venderEmDinheiro(*f, {u"*2"_s, u"102"_s}, u"20,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_EQ(m_dialogos.porta.enviado.keys(), QStringList{u"IMED1"_s});
    const QString texto = QString::fromLatin1(m_dialogos.porta.enviado.value(u"IMED1"_s));
    const qint64 nrven = count(u"SELECT MAX(NRVEN_V) FROM T_VENDAS"_s);
    EXPECT_TRUE(texto.contains(u"SEPARACAO / VENDAS: "_s + u"%1"_s.arg(nrven, 6, 10, QChar(u'0')))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"FEIJAO"_s)) << "goods taken at the counter leave nothing to separate";
    EXPECT_TRUE(texto.contains(u"003 - ANA"_s)) << "the counter's salesperson";
}

// A sale without a fiscal document sends the separation list of each
// product group that has a separation printer to that printer (here a
// network receipt printer); a group without one sends nothing.
TEST_P(CounterScreenTest, TheSeparationListOfAGroupReachesItsSeparationPrinter)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    PrinterStandIn cozinha;
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, IMPRESSORADASEPARACAO) VALUES (5, 'COZINHA', ?), "
                 "(6, 'BAZAR', '')"_s,
                 {u"TCP:127.0.0.1:%1"_s.arg(cozinha.porta())});
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5 WHERE CDITEM = 103"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 6 WHERE CDITEM = 102"_s);
    {
        QFile ini(home.path() + u'/' + VendrixHome::programName() + u".ini"_s);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[CONFIG]\r\nModelo=1\r\n");
    }
    // The data module's printouts as the program installs them.
    contexto.dm.DefinirImpressao(std::make_shared<devices::TImpressaoDoDM>(
        [this] { return std::make_shared<const TT_EMP>(contexto.empresa); }));
    auto f = abrir();
    ASSERT_FALSE(f->modoFiscal());
    venderEmDinheiro(*f, {u"103"_s, u"102"_s}, u"16,44"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u'|').toStdString();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    const qint64 nrven = count(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    // The list goes out over three connections (its text, the cut, ESC w)
    // while the sale is saved; the stand-in takes them in on its own thread,
    // perhaps after the save has returned. The last one's bytes end the job.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cozinha.tudo().endsWith("\x1Bw"); }, Constants::Espera))
        << caixas.texts().join(u'|').toStdString() << " | received: " << cozinha.tudo().toStdString();
    const QByteArray impresso = cozinha.tudo();
    EXPECT_TRUE(impresso.contains("OLEO")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("SEPARACAO")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("SETOR: COZINHA")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("PEDIDO NR.:")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(QByteArray::number(nrven))) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains("FEIJAO")) << "a group without a separation printer";
    EXPECT_EQ(impresso.count("SEPARACAO"), 1) << "one list";
    const qsizetype conexoes = cozinha.trabalhos().size();

    // A sale of the group without a printer sends nothing: the kitchen's
    // next sale, taken in after whatever that one could have sent, adds its
    // own list and nothing else.
    venderEmDinheiro(*f, {u"102"_s}, u"8,45"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 2);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    venderEmDinheiro(*f, {u"103"_s}, u"7,99"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 3) << caixas.texts().join(u'|').toStdString();
    const qint64 terceira = count(u"SELECT MAX(NRVEN_V) FROM T_VENDAS"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cozinha.trabalhos().size() >= 2 * conexoes && cozinha.tudo().endsWith("\x1Bw"); },
        Constants::Espera))
        << cozinha.trabalhos().size() << " connections; received: " << cozinha.tudo().toStdString();
    EXPECT_EQ(cozinha.trabalhos().size(), 2 * conexoes) << "one list more, alone";
    ASSERT_TRUE(cozinha.tudo().startsWith(impresso));
    const QByteArray depois = cozinha.tudo().mid(impresso.size());
    EXPECT_TRUE(depois.contains("OLEO")) << depois.toStdString();
    EXPECT_TRUE(depois.contains(QByteArray::number(terceira))) << depois.toStdString();
    EXPECT_FALSE(depois.contains("FEIJAO")) << depois.toStdString();
}

// A product that asks for complements opens the picker when it is sold;
// the complement's formula goes into the save as the line's raw material,
// and a cancelled line takes its complements along.
TEST_P(CounterScreenTest, ComplementsPickedForALineGoIntoTheSave)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, PRECOMIN, CUSTO, VALCMP, CODCST, "
                 "CDGRUIT, abrircomp, grupocomp, maxcomp) VALUES "
                 "(104, 1, 'LANCHE', 'UN', 15, 10, 6, 6, '000', NULL, 'S', 5, 1), "
                 "(301, 1, 'BACON', 'UN', 3, 2, 1, 1, '000', 5, NULL, NULL, NULL), "
                 "(302, 1, 'CHEDDAR', 'UN', 2, 1, 1, 1, '000', 5, NULL, NULL, NULL)"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, DEITEM_IV, MATPRIMA, EMPITEMMP, QTDEMP, UNDVEN, CDEMP) "
                 "VALUES (301, 1, 'BACON', 103, 1, 0.5, 'UN', 1)"_s);
    auto f = abrir();
    // The picker: one complement at most; a second tick is refused.
    QStringList titulos;
    const auto escolher1 = [&](QWidget *w) {
        auto *p = qobject_cast<sales::TFrmSelecionarItens *>(w);
        ASSERT_TRUE(p);
        titulos << p->Label1->text();
        ASSERT_EQ(p->tiles().size(), 2);
        QTest::mouseClick(p->tiles().at(0), Qt::LeftButton);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(p->tiles().at(1), Qt::LeftButton);
        EXPECT_FALSE(p->tiles().at(1)->chkSelecionado->isChecked());
        QTest::keyClick(p, Qt::Key_Escape);
    };
    modals().expect(escolher1);
    digitar(*f, u"104"_s);
    EXPECT_EQ(titulos, QStringList{u"Escolha 1 Complementos"_s});
    EXPECT_EQ(caixas.texts(), QStringList{u"Você só pode selecionar até 1 complementos."_s});
    ASSERT_EQ(f->venda().ComplementosDaLinha(1).size(), 1);
    EXPECT_EQ(f->venda().ComplementosDaLinha(1).first().CDCMP, 301);
    EXPECT_EQ(f->venda().ComplementosDaLinha(1).first().DESCRICAO, u"BACON"_s);

    // A second one, cancelled with its complement.
    modals().expect(escolher1);
    caixas.clear();
    digitar(*f, u"104"_s);
    ASSERT_EQ(f->venda().ComplementosDaLinha(2).size(), 1);
    f->venda().CancelarItem(2);
    EXPECT_TRUE(f->venda().ComplementosDaLinha(2).isEmpty());

    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    escolher(*f, u"001"_s);
    caixas.clear();
    pagar(*f, u"15,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = 104"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE MP = 'S'"_s), 1) << "one raw material: the kept line's";
    EXPECT_EQ(money(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE MP = 'S' AND CDITEM_IV = 103"_s), reais("0.5"));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, CardAndCashWithChangeAndTheMaximumOfACard)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    db().command(u"UPDATE T_TPGTO SET TIPO = 'Crédito', QUITPG = 'S', DUP_POR_PARCCND = 'C', TAXA_ADM = 3, "
                 "INTDIASCART = 30, CDCLICART = '8' WHERE CDTPG = 2"_s);
    auto f = abrir();
    digitar(*f, u"*4"_s);
    digitar(*f, u"101"_s);
    digitar(*f, u"103"_s);
    EXPECT_EQ(f->lbTotalPagar->text(), u"95,59"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    escolher(*f, u"002"_s);
    caixas.answer(u"OK"_s);
    pagar(*f, u"120,00"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Valor máximo para este tipo de pagamento: R$ 95,59"_s});
    EXPECT_EQ(f->EdtPagar->text(), u"95,59"_s);
    pagar(*f, u"50,00"_s);
    EXPECT_EQ(f->EdtPagar->text(), u"45,59"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
    escolher(*f, u"001"_s);
    pagar(*f, u"60,00"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(money(u"SELECT VLRTROCO FROM T_VENDAS"_s), reais("14.41"));
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PGCAIXA WHERE CDTPG = 2"_s), reais("50"));
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PGCAIXA WHERE CDTPG = 1"_s), reais("45.59"));
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_REC WHERE CDTPG = 2"_s), reais("50"));
    EXPECT_EQ(money(u"SELECT VLDESC FROM T_REC WHERE CDTPG = 2"_s), reais("1.50"));
    EXPECT_EQ(count(u"SELECT CODCLI FROM T_REC WHERE CDTPG = 2"_s), 8);
}

// More lines than the list shows: after each one the list scrolls so the
// line just entered is the one in view at its foot.
TEST_P(CounterScreenTest, TheItemsListScrollsToTheLineJustEntered)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    const QStringList codigos{u"101"_s, u"102"_s, u"103"_s};
    constexpr int Linhas = 15;
    for (int i = 0; i < Linhas; ++i) {
        digitar(*f, codigos.at(i % 3));
        // The new frame's layout, then the scroll area's range.
        for (int passo = 0; passo < 3; ++passo)
            processEvents();
        const QList<QFrame *> quadros = f->scbItens->frames();
        ASSERT_EQ(quadros.size(), i + 1);
        QWidget *vista = f->scbItens->viewport();
        const QRect ultima(quadros.last()->mapTo(vista, QPoint(0, 0)), quadros.last()->size());
        EXPECT_TRUE(vista->rect().contains(ultima)) << "line " << i + 1 << " at " << ultima.y() << ".."
                                                    << ultima.bottom() << " of " << vista->height()
                                                    << " value " << f->scbItens->verticalScrollBar()->value()
                                                    << " max " << f->scbItens->verticalScrollBar()->maximum()
                                                    << " body " << f->scbItens->widget()->height();
    }
    QScrollBar *barra = f->scbItens->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0) << "the lines must not all fit";
    EXPECT_EQ(barra->value(), barra->maximum());
    EXPECT_EQ(barra->value(), std::min(Linhas * 74, barra->maximum()));
}

// The item-cancel box takes digits alone, refusing the rest with the
// message; Enter leads to "Confirmar", the line shown as the box is left.
TEST_P(CounterScreenTest, TheItemCancelBoxTakesDigitsAndEnterLeadsToConfirm)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    for (const QString &c : {u"101"_s, u"102"_s})
        digitar(*f, c);
    liberacao(true);
    QTest::keyClick(f->edtPesquisar, Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(f->Panel9->isVisibleTo(f.get()));
    caixas.setDefaultAnswer(u"OK"_s);
    const QString recusa = u"\nInforme somente números!"_s;
    for (const LinhaDeTeclas &l : std::vector<LinhaDeTeclas>{
             {.regra = "a letter and a point are refused", .controle = u"edtItemCancelar"_s, .digitado = u"2a."_s,
              .teclas = {}, .texto = u"2"_s, .mensagens = {recusa, recusa}},
             {.regra = "Enter leads to Confirmar", .controle = u"edtItemCancelar"_s, .digitado = u"2"_s,
              .foco = u"btnCancelarItem"_s},
         })
        EXPECT_TRUE(ConferirTeclas(f.get(), caixas, l));
    EXPECT_EQ(f->lbproduto->text(), u"8,45 UN FEIJAO"_s);
    EXPECT_TRUE(f->Panel9->isVisibleTo(f.get())) << "nothing is cancelled before \"Confirmar\"";
}

TEST_P(CounterScreenTest, ItemCancelAfterTheReleaseMarksTheLineOnce)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    for (const QString &c : {u"101"_s, u"102"_s, u"103"_s})
        digitar(*f, c);
    liberacao(true);
    QTest::keyClick(f->edtPesquisar, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(m_dialogos.modos(), QList<int>{12});
    EXPECT_EQ(m_dialogos.liberacoes.last().titulo, u"Cancelamento de Item do Atendimento"_s);
    ASSERT_TRUE(f->Panel9->isVisibleTo(f.get()));
    f->activateWindow();
    processEvents();
    QTest::keyClicks(f->edtItemCancelar, u"2"_s);
    // Enter leaves the box: the line is shown, and the cashier confirms it.
    QTest::keyClick(f->edtItemCancelar, Qt::Key_Return);
    EXPECT_TRUE(f->Panel9->isVisibleTo(f.get())) << "nothing is cancelled before \"Confirmar\"";
    EXPECT_EQ(f->lbproduto->text(), u"8,45 UN FEIJAO"_s);
    EXPECT_EQ(f->lbultimoItem->text(), u"CANCELAMENTO DE ITEM DA VENDA!!!"_s);
    EXPECT_TRUE(f->lbultimoItem->styleSheet().contains(u"yellow"_s)) << f->lbultimoItem->styleSheet().toStdString();
    EXPECT_EQ(f->lbultimoItem->font().pointSize(), 18);
    EXPECT_TRUE(f->Label4->text().isEmpty());
    EXPECT_TRUE(f->btnCancelarItem->hasFocus());
    EXPECT_EQ(f->lbsubtotal->text(), u"38,34"_s);
    QTest::keyClick(f->btnCancelarItem, Qt::Key_Return);
    EXPECT_FALSE(f->Panel9->isVisibleTo(f.get()));
    EXPECT_TRUE(f->lbultimoItem->styleSheet().isEmpty()) << "the notice goes with the strip";
    EXPECT_EQ(f->lbultimoItem->font().pointSize(), 18);
    EXPECT_EQ(f->Label4->font().pointSize(), 14);
    EXPECT_TRUE(f->Label4->isVisibleTo(f.get()) && f->Label4->text().isEmpty());
    EXPECT_EQ(f->lbsubtotal->text(), u"29,89"_s);
    EXPECT_EQ(f->lbtotitens->text(), u"0002"_s);
    EXPECT_EQ(f->venda().itens().quantidade(), 3) << "the cancelled line stays in the list";
    sales::ArquivoDeItens arquivo(VendrixHome::path());
    const auto linhas = arquivo.ler();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas.at(1).cancelada);

    liberacao(true);
    QTest::keyClick(f->edtPesquisar, Qt::Key_I, Qt::ControlModifier);
    caixas.answer(u"OK"_s);
    QTest::keyClicks(f->edtItemCancelar, u"2"_s);
    QTest::keyClick(f->edtItemCancelar, Qt::Key_Return);
    QTest::keyClick(f->btnCancelarItem, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"O item 2 já está cancelado!"_s);
    EXPECT_EQ(f->lbsubtotal->text(), u"29,89"_s) << "its total does not come off twice";
    EXPECT_TRUE(f->edtItemCancelar->hasFocus());

    // A number with no line: told, and the box keeps the focus.
    f->edtItemCancelar->clear();
    caixas.answer(u"OK"_s);
    QTest::keyClicks(f->edtItemCancelar, u"9"_s);
    QTest::keyClick(f->edtItemCancelar, Qt::Key_Return);
    EXPECT_EQ(caixas.texts().last(), u"Item não encontrado!"_s);
    EXPECT_TRUE(f->edtItemCancelar->hasFocus());
    EXPECT_TRUE(f->Panel9->isVisibleTo(f.get()));

    // Esc on "Confirmar" after the preview closes the strip, not the counter.
    f->edtItemCancelar->clear();
    QTest::keyClicks(f->edtItemCancelar, u"1"_s);
    QTest::keyClick(f->edtItemCancelar, Qt::Key_Return);
    ASSERT_TRUE(f->btnCancelarItem->hasFocus());
    QTest::keyClick(f->btnCancelarItem, Qt::Key_Escape);
    EXPECT_FALSE(f->Panel9->isVisibleTo(f.get()));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->lbsubtotal->text(), u"29,89"_s) << "nothing cancelled";
    EXPECT_TRUE(f->edtPesquisar->hasFocus());
    liberacao(true);
    QTest::keyClick(f->edtPesquisar, Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(f->Panel9->isVisibleTo(f.get()));

    // Without the release nothing opens.
    liberacao(false);
    QTest::keyClick(f->edtItemCancelar, Qt::Key_Escape);
    QTest::keyClick(f->edtPesquisar, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(f->Panel9->isVisibleTo(f.get()));

    // The saved sale leaves the cancelled line out.
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    escolher(*f, u"001"_s);
    pagar(*f, u"29,89"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE CDITEM_IV = 102"_s), 0);
}

// "cfl.sys" needs its three lines (mode, printer, port): two are refused
// and the counter does not open; three open it with the mode and printer.
TEST_P(CounterScreenTest, ACflSysOfTwoLinesIsRefusedAndOneOfThreeOpensTheCounter)
{
    struct Caso
    {
        QStringList linhas;
        bool abre;
    } casos[] = {{{u"MODO TEXTO 40 cols"_s, u"NENHUMA"_s}, false},
                 {{u"MODO TEXTO 40 cols"_s, u"NENHUMA"_s, u"COM1"_s}, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas.size());
        caixas.clear();
        TCflSys cfl;
        cfl.setLinhas(c.linhas);
        cfl.gravar();
        if (!c.abre)
            caixas.answer(u"OK"_s);
        TF_PDV f(contexto);
        EXPECT_EQ(f.pronto(), c.abre);
        if (c.abre)
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        else
            EXPECT_EQ(caixas.texts(), QStringList{u"Arquivo cfl.sys inválido (esperadas 3 linhas)."_s});
    }
}

// A counter sale takes the lowest payment condition whose description holds
// "A Vista" or "AVista", found when the counter is shown.
TEST_P(CounterScreenTest, ASaleTakesTheLowestCashConditionFoundWhenTheCounterIsShown)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    db().command(u"DELETE FROM T_FPGTO"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (3, 'A PRAZO 30 DIAS'), (7, 'VENDA AVISTA'), "
                 "(5, 'PAGAMENTO A VISTA')"_s);
    auto f = abrir();
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA NOVA')"_s);
    venderEmDinheiro(*f, {u"102"_s}, u"10,00"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(count(u"SELECT CDFPG_V FROM T_VENDAS"_s), 5);
}

// Ctrl+U asks before the interrupted sale's file replaces the screen, with
// "Não" as the answer Enter gives.
TEST_P(CounterScreenTest, CtrlUAsksBeforeTheLastSaleComesBack)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    ASSERT_EQ(f->venda().itens().quantidade(), 0);
    sales::ArquivoDeItens arquivo(VendrixHome::path());
    sales::LinhaDoArquivo linha;
    linha.numero = 1;
    linha.cditem = u"102"_s;
    linha.deitem = u"FEIJAO"_s;
    linha.quantidade = reais("2");
    linha.preco = reais("8.45");
    linha.total = reais("16.90");
    linha.empitem = 1;
    arquivo.GravaItens(linha);

    caixas.answer(u"Não"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_U, Qt::ControlModifier);
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja recuperar a última venda?"_s});
    EXPECT_EQ(caixas.last().caption, u"Confirmação"_s);
    EXPECT_EQ(caixas.last().title, u"Confirmação"_s);
    ASSERT_EQ(caixas.last().buttons, (QStringList{u"Sim"_s, u"Não"_s}));
    EXPECT_EQ(caixas.last().defaultButton, 1) << "\"Não\" by default";
    EXPECT_EQ(f->venda().itens().quantidade(), 0) << "\"Não\" restores nothing";
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);

    caixas.answer(u"Sim"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(f->venda().itens().quantidade(), 1);
    EXPECT_EQ(f->lbsubtotal->text(), u"16,90"_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlItens);
}

// Shown, the counter names the support contact and the NF-e layout and
// environment in its status bar, and offers wholesale prices only to a
// wholesale customer of a wholesale company.
TEST_P(CounterScreenTest, TheCounterShowsItsStatusBarAndOffersWholesaleToAWholesaleCustomer)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.empresa.SetATACADISTA(u"S"_s);
    struct Caso
    {
        const char *versao, *modo, *painel;
    } casos[] = {{"4.00", "P", "NFe Versão 4.00 - Ambiente de Produção"},
                 {"3.10", "H", "NFe Versão 3.10 - Ambiente de Homologação"},
                 {"3.1", "H", "NFe Versão 4.00 - Ambiente de Homologação"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.versao);
        contexto.config.SetVERSAONFE(QString::fromLatin1(c.versao));
        contexto.config.SetMODONFE(QString::fromLatin1(c.modo));
        auto f = abrir();
        EXPECT_EQ(f->painelDeStatus(0), shell::BannerDeSuporte());
        EXPECT_EQ(f->painelDeStatus(1), u"Caixa Livre"_s);
        EXPECT_EQ(f->painelDeStatus(4), QString::fromUtf8(c.painel));
        EXPECT_FALSE(f->comando(u"PREODEATACADO1"_s)->isEnabled()) << "the consumer is no wholesale customer";
    }
    db().command(u"UPDATE T_CLI SET CLIATAC = 'S' WHERE CDCLI = 6"_s);
    auto f = abrir();
    EXPECT_TRUE(f->comando(u"PREODEATACADO1"_s)->isEnabled());
    contexto.empresa.SetATACADISTA(u"N"_s);
    auto g = abrir();
    EXPECT_FALSE(g->comando(u"PREODEATACADO1"_s)->isEnabled());
}

// The counter's status bar names the environment its NFC-e go to, whatever
// the configuration row holds; a new database issues in homologation.
TEST_P(CounterScreenTest, TheStatusBarNamesTheEnvironmentTheNfceGoesTo)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.config.SetVERSAONFE(u"4.00"_s);
    for (const auto &c : vx::test::FlagsDoAmbiente(db().scalar(u"SELECT MODONFE FROM T_CONFIG"_s).toString())) {
        SCOPED_TRACE(c.regra);
        contexto.config.SetMODONFE(c.modonfe);
        auto f = abrir();
        EXPECT_EQ(f->painelDeStatus(4), c.producao ? u"NFe Versão 4.00 - Ambiente de Produção"_s
                                                   : u"NFe Versão 4.00 - Ambiente de Homologação"_s);
        auto &nfce = const_cast<nfe::TVIVoNFe &>(f->VIVoNFe1());
        EXPECT_EQ(nfce.Configuracoes().WebServices().Ambiente,
                  c.producao ? dfe::TVIVoTipoAmbiente::taProducao : dfe::TVIVoTipoAmbiente::taHomologacao)
            << "the environment the counter sends in";
    }
}

// The counter's logo: a file that is not there is fetched from the maker's
// picture address for the next opening, which shows it.
TEST_P(CounterScreenTest, AMissingCounterLogoIsFetchedAndShownFromTheNextOpening)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    const QString logo = contexto.EstiloAtual().LogoCaixa;
    ASSERT_FALSE(logo.isEmpty());
    QFile::remove(logo);
    QImage imagem(6, 4, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        imagem.save(&b, "PNG");
    }
    StandInServer servidor;
    servidor.route("GET", "/imagens/" + QFileInfo(logo).fileName().toUtf8(), StandInResponse::bytes("image/png", png));
    contexto.download.caAdicional = TestPki::instance().caFile();
    qputenv("VENDRIX_IMAGES_URL", servidor.url(u"/imagens/"_s).toUtf8());
    QSignalSpy fim(&contexto.download, &shell::TDownload::DownloadTerminado);
    {
        auto f = abrir();
        ASSERT_TRUE(f->pronto());
        EXPECT_TRUE(f->Image1->pixmap().isNull()) << "not there yet: the counter opens without it";
        EXPECT_EQ(f->lbfantasia->text(), u"LOJA CENTRO"_s) << "the rest of the opening ran";
    }
    // The fetch runs on a worker and its end is signalled through the event
    // loop, which the opening itself runs: on a loaded machine it may have
    // ended before the wait begins, and is then in the spy already.
    {
        const EtapaDoTeste etapa("waiting for the end of the counter logo's download");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !fim.isEmpty(); }, Constants::Espera))
            << "no end of the download after " << Constants::Espera / 1000 << " s; the stand-in had "
            << servidor.requestCount() << " requests";
    }
    ASSERT_EQ(fim.size(), 1);
    EXPECT_EQ(QFileInfo(fim.first().at(0).toString()).fileName(), QFileInfo(logo).fileName());
    EXPECT_TRUE(fim.first().at(1).toBool()) << "the download failed";
    qunsetenv("VENDRIX_IMAGES_URL");
    auto f = abrir();
    EXPECT_EQ(f->Image1->pixmap().size(), QSize(6, 4));
}

TEST_P(CounterScreenTest, ATitleChosenToSettleIsPaidAtTheCounter)
{
    // 100,00 ten days late at 0,1 a day with a fine of 2: 103,00 today.
    db().command(u"INSERT INTO T_REC (AUTOCOD, NRTIT, SEQTIT, CODCLI, CODEMP, VENTIT, VALTIT, JURDIA, MULVEN, VLDESC, "
                 "PCTIT, STATIT, CDTPG, VENCLI, CODRED) VALUES (1, 501, 1, 8, 1, '2024-03-15 00:00:00', 100, 0.1, 2, 0, "
                 "0, 'A', 1, 3, 100)"_s);
    auto f = abrir();
    caixas.answer(u"Sim"_s);
    modals().expect([](QWidget *w) {
        auto *t = qobject_cast<sales::TF_BaixarTit *>(w);
        ASSERT_TRUE(t);
        t->ini->clear();
        t->fin->clear();
        t->btnConsultar->click();
        ASSERT_EQ(t->DBGrid1->rowCount(), 1);
        QTest::keyClick(t->DBGrid1, Qt::Key_Return);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_B, Qt::ControlModifier);
    ASSERT_EQ(f->vistas->currentWidget(), f->pnlPagamentos) << "the title goes to payment entry";
    EXPECT_EQ(f->EdtPagar->text(), u"103,00"_s);
    EXPECT_EQ(f->lbNomeCli->text(), u"MARIA DA SILVA"_s);
    escolher(*f, u"001"_s);
    pagar(*f, u"103,00"_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE AUTOCOD = 1 AND STATIT = 'Q'"_s), 1);
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = 1"_s), reais("100")) << "the stored value stays";
    EXPECT_EQ(money(u"SELECT PCTIT FROM T_REC WHERE AUTOCOD = 1"_s), reais("103"));
    EXPECT_EQ(money(u"SELECT VALOR FROM T_RECB WHERE CODREC = 1"_s), reais("103"));
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRCX = 7"_s), reais("103"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0) << "a title is no sale";
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, AnOrderOfTheSalesDeskIsImportedAndPaid)
{
    // Order 500: two ARROZ at 21,90, a fee of 5,00 and 10,00 received before.
    db().command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, EMISVEN_V, TOTPRO_V, "
                 "VDESC_V, VLR_ACRESC, TOTVEN_V, CDTPG_V, STATUS_V, TROCREQ) VALUES (1, 500, 1, 8, 1, 3, "
                 "'2024-03-24 09:00:00', 43.80, 0, 5, 43.80, 1, 'A', 'N')"_s);
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, EMPITEM, CDITEM_IV, DEITEM_IV, UNDITEM_IV, "
                 "QTDESOL_IV, PRECPRA_IV, PRECVEN_IV, ST, MP) VALUES (500, 1, 1, 1, 101, 'ARROZ 5KG', 'UN', 2, 21.90, "
                 "21.90, 'S', 'N')"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, TIPO, CDTPG, VALOR) VALUES (1, 500, 1, 'V', 1, 10)"_s);
    auto f = abrir();
    // Without a fiscal document: the payment ends in the clean screen.
    QTest::keyClick(f->edtPesquisar, Qt::Key_S, Qt::ControlModifier);
    modals().expect([](QWidget *w) {
        auto *c = qobject_cast<sales::Tf_consPedPDV *>(w);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->DBGrid1->rowCount(), 1);
        QTest::keyClick(c->DBGrid1, Qt::Key_Return);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F2);
    EXPECT_EQ(f->lblPedido->text(), u"0000500"_s);
    EXPECT_EQ(f->venda().itens().quantidade(), 1);
    EXPECT_EQ(f->lbTaxaEntrega->text(), u"5,00"_s);
    EXPECT_EQ(f->lbTotalPagar->text(), u"38,80"_s) << "43,80 + 5,00 - 10,00";
    EXPECT_TRUE(f->lbultimoItem->text().contains(u"Já Recebido: R$ 10,00"_s)) << f->lbultimoItem->text().toStdString();
    EXPECT_FALSE(f->lbultimoItem->text().contains(u"Saldo"_s)) << "no credit, no notice";

    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    ASSERT_EQ(f->vistas->currentWidget(), f->pnlPagamentos);
    EXPECT_EQ(f->cmbModalidade->currentData().toInt(), 1) << "the order's payment type";
    QTest::keyClick(f->cmbModalidade, Qt::Key_Return);
    pagar(*f, u"38,80"_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << "the order itself, no new sale";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE AUTOCOD_V = 1 AND STATUS_V = 'E' AND CODCX = 7"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = 500 AND ESPECIE = 'V' AND ST = 'S'"_s), 1);
    EXPECT_EQ(money(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 101 AND CDEMP = 1"_s), reais("98"));
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = 500"_s), reais("48.80"));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, TheCounterAppliesItsFiscalSettingsWhenCreated)
{
    {
        IniFile ini;
        ini.setValue(u"CONFIG"_s, u"DanfePor"_s, u"1"_s);
        ini.setValue(u"CONFIG"_s, u"MargemDir"_s, u"3"_s);
        ini.setValue(u"CONFIG"_s, u"ArquivoDanfe"_s, u"/nao/existe.fr3"_s);
        ini.setValue(u"CONFIG"_s, u"ImprimirItem1Linha"_s, u"0"_s);
        ini.save(sales::ArquivoDeConfiguracaoLocal());
    }
    auto f = abrir();
    EXPECT_EQ(contexto.camposFiscais.DanfePor, 1);
    EXPECT_EQ(contexto.camposFiscais.DanfeMargDir, u"3"_s);
    EXPECT_EQ(contexto.camposFiscais.ArquivoDanfe, u"/nao/existe.fr3"_s) << "text mode keeps the path";
    EXPECT_FALSE(f->VIVoNFeDANFCEFR1().ImprimeEmUmaLinha());
    EXPECT_FALSE(f->VIVoNFeDANFCEFR1().ImprimeDescAcrescItem);
}

// A CPF given with F5 is the sale's until the sale ends or the cashier
// gives another: F1 does not ask it again (where an Enter in the empty box
// would drop it), and the next sale asks afresh.
TEST_P(CounterScreenTest, ACpfGivenIsKeptUntilTheSaleEnds)
{
    auto f = abrir();
    ASSERT_TRUE(f->modoFiscal());
    // The fixture's company cannot sign an NFC-e: every F1 ends at the
    // readiness message, after the CPF step this test is about.
    caixas.setDefaultAnswer(u"OK"_s);
    digitar(*f, u"103"_s);
    // What the cashier does with F5 before the F1 of a step.
    enum class F5 { Nada, Digita, Esc };
    struct Passo
    {
        const char *regra;
        F5 f5;
        QString dadoComF5;     // typed into F5's box (blank: an Enter in the empty box)
        QString dadoNoF1;      // typed into F1's box; empty: F1 must not ask
        QString cpf;
    };
    const QString primeiro = u"390.533.447-05"_s;
    const QString segundo = u"529.982.247-25"_s;
    const QList<Passo> passos{
        {"F5 gives the CPF, F1 keeps it", F5::Digita, primeiro, {}, u"39053344705"_s},
        {"a second F1 keeps it too", F5::Nada, {}, {}, u"39053344705"_s},
        {"F5 left with Esc keeps it", F5::Esc, {}, {}, u"39053344705"_s},
        {"the cashier changes it with F5", F5::Digita, segundo, {}, u"52998224725"_s},
        {"F5 answered blank gives none: F1 asks, and is answered", F5::Digita, {}, primeiro, u"39053344705"_s},
        {"the CPF given at F1 is kept by the next F1", F5::Nada, {}, {}, u"39053344705"_s},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.regra);
        if (p.f5 != F5::Nada) {
            bool f5Perguntou = false;
            modals().expect([&p, &f5Perguntou](QWidget *w) {
                f5Perguntou = true;
                if (p.f5 == F5::Esc)
                    QTest::keyClick(w, Qt::Key_Escape);
                else
                    ResponderCpfNaNota(w, p.dadoComF5);
            });
            QTest::keyClick(f->edtPesquisar, Qt::Key_F5);
            processEvents();
            ASSERT_TRUE(f5Perguntou) << "F5 asks the CPF";
        }
        bool f1Perguntou = false;
        if (!p.dadoNoF1.isEmpty())
            modals().expect([&p, &f1Perguntou](QWidget *w) {
                f1Perguntou = true;
                ResponderCpfNaNota(w, p.dadoNoF1);
            });
        QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
        processEvents();
        EXPECT_EQ(modals().unexpectedCount(), 0) << "F1 asked the CPF again";
        EXPECT_EQ(f1Perguntou, !p.dadoNoF1.isEmpty()) << "F1 asks a sale without a CPF";
        EXPECT_EQ(f->venda().cabecalho().CPFNFC, p.cpf);
        EXPECT_EQ(f->lbcpfcnpj->text(), FormataCpfCnpj(p.cpf));
    }
    // The sale ends: the next one starts without a CPF and F1 asks for it.
    f->limpaControles();
    digitar(*f, u"103"_s);
    bool perguntou = false;
    modals().expect([&perguntou](QWidget *w) {
        perguntou = true;
        ResponderCpfNaNota(w, u"390.533.447-05"_s);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    processEvents();
    EXPECT_TRUE(perguntou) << "a new sale asks the CPF at F1";
    EXPECT_EQ(f->venda().cabecalho().CPFNFC, u"39053344705"_s);
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, CpfPromptRightsAndScreensNotYetAvailable)
{
    auto f = abrir();
    EXPECT_TRUE(f->modoFiscal());
    digitar(*f, u"103"_s);
    // In fiscal mode F1 asks the CPF of the anonymous consumer; a bad one is refused.
    modals().expect([](QWidget *w) { ResponderCpfNaNota(w, u"123.456.789-00"_s); });
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    EXPECT_EQ(caixas.texts().last(), u"CPF inválido: confira os dígitos informados."_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlItens) << "payment entry does not open";

    modals().expect([](QWidget *w) { ResponderCpfNaNota(w, u"390.533.447-05"_s); });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F5);
    EXPECT_EQ(f->lbcpfcnpj->text(), u"390.533.447-05"_s);
    EXPECT_EQ(f->lbdoc->text(), u"CPF.:"_s);
    EXPECT_EQ(f->venda().cabecalho().CPFNFC, u"39053344705"_s);

    // A CNPJ for the anonymous consumer asks to identify the customer.
    modals().expect([](QWidget *w) { ResponderCpfNaNota(w, u"11.222.333/0001-81"_s); });
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F5);
    EXPECT_TRUE(caixas.texts().last().contains(u"Identifique o cliente (F3)"_s));
    EXPECT_EQ(f->venda().cabecalho().CPFNFC, u"39053344705"_s);

    // F2 with lines in the sale opens no order lookup (the guard fails on
    // any window that opens) and changes nothing.
    const int linhas = f->venda().itens().quantidade();
    QTest::keyClick(f->edtPesquisar, Qt::Key_F2);
    EXPECT_FALSE(f->venda().pedidoImportado());
    EXPECT_EQ(f->venda().itens().quantidade(), linhas);

    // The anonymous consumer gets no NF-e; the clock shows the terminal's time.
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(caixas.texts().last(), u"Você não poderá emitir Nota Fiscal Grande para consumidor final!!!"_s);
    EXPECT_TRUE(f->lbDataeHora->text().startsWith(u"25/03/2024 - 10:00"_s)) << f->lbDataeHora->text().toStdString();

    // "ORÇAMENTO" twice returns to the starting mode.
    QTest::keyClick(f->edtPesquisar, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f->modoFiscal());
    QTest::keyClick(f->edtPesquisar, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(f->modoFiscal());

    // Rights: without rows nothing is shown; a lower-case row shows its command.
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"cpfnanota1"_s});
    f->AplicaDireitosNoMenuDoPDV();
    EXPECT_FALSE(f->comando(u"FINALIZAR1"_s)->isVisible());
    EXPECT_FALSE(f->comando(u"FINALIZAR1"_s)->isEnabled());
    EXPECT_TRUE(f->comando(u"CPFNANOTA1"_s)->isEnabled());
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlItens) << "a command the user does not hold does nothing";
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, true, {});
    f->AplicaDireitosNoMenuDoPDV();
    EXPECT_TRUE(f->comando(u"FINALIZAR1"_s)->isEnabled());
    EXPECT_FALSE(f->comando(u"DESCONTOITEM1"_s)->isEnabled()) << "always disabled";
    // The reports follow the rights of the main menu's items, never the
    // items' state: an administrator holds them, a user only those named.
    EXPECT_TRUE(f->comando(u"ANALTICO2"_s)->isEnabled());
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {});
    contexto.habilitados << u"FaturamentoporCaixa1"_s;
    contexto.visiveis << u"FaturamentoporCaixa1"_s;
    f->AplicaDireitosNoMenuDoPDV();
    EXPECT_FALSE(f->comando(u"ANALTICO2"_s)->isEnabled()) << "an enabled menu item is not a right";
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"FaturamentoporCaixa1"_s});
    f->AplicaDireitosNoMenuDoPDV();
    EXPECT_TRUE(f->comando(u"ANALTICO2"_s)->isEnabled());
    EXPECT_FALSE(f->comando(u"SINTTICO2"_s)->isEnabled());
}

TEST_P(CounterScreenTest, AnInterruptedSaleComesBackWhenTheCounterOpens)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    {
        auto f = abrir();
        digitar(*f, u"101"_s);
        digitar(*f, u"*3"_s);
        digitar(*f, u"103"_s);
    } // the terminal stops in the middle of the sale
    auto f = abrir();
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlItens);
    EXPECT_EQ(f->venda().itens().quantidade(), 2);
    EXPECT_EQ(f->lbsubtotal->text(), u"45,87"_s);

    // Without "cfl.sys" the counter does not open.
    QFile::remove(TCflSys::arquivo());
    caixas.answer(u"OK"_s);
    TF_PDV semArquivo(contexto);
    EXPECT_FALSE(semArquivo.pronto());
    EXPECT_EQ(caixas.texts().last(), u"Falta definir a impressora fiscal ativa. Arquivo ausente: cfl.sys"_s);
}

// A complement picked before the terminal stopped comes back with its line
// and is saved as the line's raw material; a complements file that cannot
// be read is reported, and the line comes back and is sold without it.
TEST_P(CounterScreenTest, AnInterruptedSaleKeepsTheComplementsOfItsLines)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, PRECOMIN, CUSTO, VALCMP, CODCST, "
                 "CDGRUIT, abrircomp, grupocomp, maxcomp) VALUES "
                 "(104, 1, 'LANCHE', 'UN', 15, 10, 6, 6, '000', NULL, 'S', 5, 1), "
                 "(301, 1, 'BACON', 'UN', 3, 2, 1, 1, '000', 5, NULL, NULL, NULL)"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, DEITEM_IV, MATPRIMA, EMPITEMMP, QTDEMP, UNDVEN, CDEMP) "
                 "VALUES (301, 1, 'BACON', 103, 1, 0.5, 'UN', 1)"_s);
    struct Caso
    {
        const char *nome;
        bool estragar;
    } casos[] = {{"intact", false}, {"damaged complements file", true}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        caixas.clear();
        const int materiasAntes = count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE MP = 'S'"_s);
        const int vendasAntes = count(u"SELECT COUNT(*) FROM T_VENDAS"_s);
        {
            auto f = abrir();
            modals().expect([&](QWidget *w) {
                auto *p = qobject_cast<sales::TFrmSelecionarItens *>(w);
                ASSERT_TRUE(p);
                QTest::mouseClick(p->tiles().at(0), Qt::LeftButton);
                QTest::keyClick(p, Qt::Key_Escape);
            });
            digitar(*f, u"104"_s);
            ASSERT_EQ(f->venda().ComplementosDaLinha(1).size(), 1);
        } // the terminal stops in the middle of the sale
        const QString companheiro = QDir(VendrixHome::path()).filePath(u"Itens.sys.complementos"_s);
        ASSERT_TRUE(QFile::exists(companheiro));
        if (k.estragar) {
            QFile c(companheiro);
            ASSERT_TRUE(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
            c.write("{\"item\":");
            caixas.answer(u"OK"_s);
        }
        auto f = abrir();
        ASSERT_EQ(f->venda().itens().quantidade(), 1) << "the line comes back in both cases";
        EXPECT_EQ(f->venda().ComplementosDaLinha(1).size(), k.estragar ? 0 : 1);
        if (k.estragar) {
            ASSERT_EQ(caixas.texts().size(), 1);
            EXPECT_TRUE(caixas.texts().first().startsWith(
                u"Os itens da venda interrompida foram recuperados, mas os complementos não: "_s))
                << caixas.texts().first().toStdString();
            EXPECT_TRUE(QFile::exists(companheiro + u".bad"_s));
        } else {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        }
        caixas.clear();
        QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
        escolher(*f, u"001"_s);
        pagar(*f, u"15,00"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), vendasAntes + 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE MP = 'S'"_s), materiasAntes + (k.estragar ? 0 : 1));
        EXPECT_FALSE(QFile::exists(companheiro)) << "the saved sale takes the file with it";
        QFile::remove(companheiro + u".bad"_s);
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The counter's XML view writes the memo as the text list saves it and
// shows the file read-only; a file that cannot be written is reported.
TEST_P(CounterScreenTest, TheXmlViewShowsTheSavedFile)
{
    auto f = abrir();
    QPlainTextEdit memo;
    memo.setPlainText(u"<nfeProc versao=\"4.00\">\n<NFe>ação</NFe>\n</nfeProc>"_s);
    QTextBrowser navegador;
    f->LoadXML(&memo, &navegador);
    QFile arquivo(VendrixHome::file(u"temp.xml"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), u"<nfeProc versao=\"4.00\">\r\n<NFe>ação</NFe>\r\n</nfeProc>\r\n"_s.toUtf8());
    arquivo.close();
    EXPECT_TRUE(navegador.isReadOnly());
    EXPECT_TRUE(navegador.toPlainText().contains(u"<NFe>ação</NFe>"_s)) << "shown as text, not as markup";
    EXPECT_TRUE(caixas.texts().isEmpty());

    ASSERT_TRUE(QFile::remove(VendrixHome::file(u"temp.xml"_s)));
    ASSERT_TRUE(QDir().mkpath(VendrixHome::file(u"temp.xml"_s)));
    caixas.answer(u"OK"_s);
    navegador.clear();
    f->LoadXML(&memo, &navegador);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Não foi possível gravar o arquivo temp.xml: "_s));
    EXPECT_TRUE(navegador.toPlainText().isEmpty());
}

// The second counter layout: registered, on top, the theme's colours, its
// labels; closing it frees it.
TEST_P(CounterScreenTest, TheSecondCounterLayoutOpensAndFreesItself)
{
    sales::setupSalesScreens(contexto.telas);
    QPointer<QWidget> w = contexto.telas.criar(u"TF_NovoPDV"_s, contexto, nullptr);
    ASSERT_TRUE(w);
    auto *novo = qobject_cast<sales::TF_NovoPDV *>(w.data());
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->windowTitle(), u"F_NovoPDV"_s);
    EXPECT_TRUE(novo->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(novo->palette().color(QPalette::Window), contexto.estilo.BackgroundColor);
    EXPECT_EQ(novo->pnlTopo->palette().color(QPalette::Window), contexto.estilo.SecondaryColor);
    EXPECT_TRUE(novo->findChild<QLabel *>(u"lbTituloItem"_s));
    EXPECT_EQ(novo->findChild<QLabel *>(u"lbTituloItem"_s)->text(), u"Item Atual"_s);
    EXPECT_EQ(novo->findChild<QLabel *>(u"lbTituloQuantidade"_s)->text(), u"Quantidade"_s);
    EXPECT_EQ(novo->findChild<QLabel *>(u"lbTituloUnitario"_s)->text(), u"Preço Unitário"_s);
    EXPECT_EQ(novo->findChild<QLabel *>(u"lbTituloTotal"_s)->text(), u"Preço Total"_s);
    EXPECT_TRUE(novo->lbquantidade && novo->lbPrecoUnitario && novo->lbPrecoTotal && novo->lvItens);
    novo->show();
    processEvents();
    EXPECT_TRUE(novo->isVisible());
    novo->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "closing frees it";
}

// The quote picker's row of quote `cdorc` handed over with Enter.
void entregarOrcamento(QWidget *w, const QString &cdorc)
{
    auto *c = qobject_cast<sales::TF_ConsProposta *>(w);
    ASSERT_TRUE(c);
    int linha = -1;
    for (int l = 0; l < c->DBGrid1->rowCount(); ++l)
        if (c->DBGrid1->item(l, 0)->text() == cdorc)
            linha = l;
    ASSERT_GE(linha, 0) << "quote " << cdorc.toStdString() << " is not listed";
    c->DBGrid1->setCurrentCell(linha, 0);
    QTest::keyClick(c->DBGrid1, Qt::Key_Return);
}

TEST_P(CounterScreenTest, F8TakesTheQuoteChosenInThePickerAsTheSale)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.habilitados << u"PropostasEmitidasVisualizartodas1"_s;
    // Quote 50 for MARIA: one ARROZ at 21,90 and two FEIJAO at 8,45 (38,80),
    // 4,00 off and a fee of 2,50; quote 51 was already turned into a sale.
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (2, 'A VISTA')"_s);
    db().command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, CDVEN, DATA, TPG, FPG, TOTAL, DESCONTO, TxEntrega, "
                 "NOMCLI, STORC) VALUES (50, 1, 8, 1, 3, '2024-03-25 09:00:00', 1, 2, 34.80, 4, 2.50, 'MARIA DA SILVA', "
                 "'N'), (51, 1, 8, 1, 3, '2024-03-25 09:30:00', 1, 2, 7.99, 0, 0, 'MARIA DA SILVA', 'E')"_s);
    db().command(u"INSERT INTO T_ITORC (SEQ, CDORC, EMPORC, CDEMP, CDITEM, EMPITEM, DEITEM, UND, QTDE, PRECO, MP) "
                 "VALUES (1, 50, 1, 1, 101, 1, 'ARROZ 5KG', 'UN', 1, 21.90, 'N'), "
                 "(2, 50, 1, 1, 102, 1, 'FEIJAO', 'UN', 2, 8.45, NULL), "
                 "(3, 50, 1, 1, 103, 1, 'OLEO', 'UN', 1, 7.99, 'S'), "
                 "(4, 51, 1, 1, 103, 1, 'OLEO', 'UN', 1, 7.99, 'N')"_s);
    auto f = abrir();

    struct Caso
    {
        const char *nome;
        const char *resposta;   // to "Confirma a Importação do orçamento?"
        const char *orcamento;  // handed over by the picker; none: it is closed
        const char *aviso;      // the message that follows, if any
    } casos[] = {
        {"declined", "Não", nullptr, nullptr},
        {"picker closed", "Sim", "", nullptr},
        {"already a sale", "Sim", "51", "Orçamento já efetivado"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto antes = caixas.texts().size();
        caixas.answer(QString::fromUtf8(c.resposta));
        if (c.orcamento) {
            const QString cdorc = QString::fromLatin1(c.orcamento);
            modals().expect([cdorc](QWidget *w) {
                if (cdorc.isEmpty())
                    static_cast<QDialog *>(w)->reject();
                else
                    entregarOrcamento(w, cdorc);
            });
        }
        if (c.aviso)
            caixas.answer(u"OK"_s);
        QTest::keyClick(f->edtPesquisar, Qt::Key_F8);
        ASSERT_GT(caixas.texts().size(), antes);
        EXPECT_EQ(caixas.texts().at(antes), u"Confirma a Importação do orçamento?"_s);
        if (c.aviso)
            EXPECT_EQ(caixas.texts().last(), QString::fromUtf8(c.aviso));
        EXPECT_FALSE(f->venda().temItens());
        EXPECT_EQ(f->lbNomeCli->text(), u"CONSUMIDOR"_s);
    }

    caixas.answer(u"Sim"_s);
    modals().expect([](QWidget *w) { entregarOrcamento(w, u"50"_s); });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F8);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlItens);
    EXPECT_EQ(f->venda().itens().quantidade(), 2) << "the raw-material line stays out";
    EXPECT_EQ(f->lbNomeCli->text(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(f->lbCodcli->text(), u"0000008"_s);
    EXPECT_EQ(f->lbcpfcnpj->text(), u"390.533.447-05"_s);
    EXPECT_EQ(f->lbVendedor->text(), u"003 - ANA"_s);
    EXPECT_EQ(f->lbsubtotal->text(), u"38,80"_s);
    EXPECT_EQ(f->lbdesconto->text(), u"4,00"_s);
    EXPECT_EQ(f->lbTaxaEntrega->text(), u"2,50"_s);
    EXPECT_EQ(f->lbTotalPagar->text(), u"37,30"_s);
    EXPECT_EQ(f->lbtotitens->text(), u"0002"_s);

    // A second import over the lines in progress is refused: they leave only
    // through the cancellation.
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F8);
    EXPECT_EQ(caixas.texts().last(), u"Finalize ou cancele a venda em andamento antes de importar um orçamento."_s);
    EXPECT_EQ(f->venda().itens().quantidade(), 2);

    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    ASSERT_EQ(f->vistas->currentWidget(), f->pnlPagamentos);
    escolher(*f, u"001"_s);
    pagar(*f, u"37,30"_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT NRPEDCLI_V FROM T_VENDAS"_s).toString().trimmed(), u"PROP50"_s);
    EXPECT_EQ(count(u"SELECT CDCLI_V FROM T_VENDAS"_s), 8);
    EXPECT_EQ(count(u"SELECT CDFPG_V FROM T_VENDAS"_s), 2) << "the quote's payment condition";
    EXPECT_EQ(count(u"SELECT CDVEN_V FROM T_VENDAS"_s), 3);
    EXPECT_EQ(money(u"SELECT TOTPRO_V FROM T_VENDAS"_s), reais("38.80"));
    EXPECT_EQ(money(u"SELECT VDESC_V FROM T_VENDAS"_s), reais("4"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 2);
    EXPECT_EQ(money(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE CDITEM_IV = 102"_s), reais("2"));
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, TheRegisterKeysOpenTheirScreensOnTheCountersRegister)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    sales::setupSalesScreens(contexto.telas);
    auto f = abrir();
    ASSERT_TRUE(f->pronto());
    const auto antes = caixas.texts().size();

    // Ctrl+E: the register's movements, without "Importar" and "Marcar Tudo".
    QVariant codabe;
    bool semImportar = false;
    modals().expect([&](QWidget *w) {
        auto *t = qobject_cast<sales::Tf_LancCx *>(w);
        ASSERT_TRUE(t);
        codabe = t->property("codabe");
        semImportar = !t->BitBtn1->isVisible() && !t->BitBtn2->isVisible();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(codabe.toInt(), 7);
    EXPECT_TRUE(semImportar);

    // Shift+F1: the cheques of the sale.
    QString cheques;
    modals().expect([&](QWidget *w) {
        cheques = w->objectName();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(cheques, u"frmconsultarcheque"_s);

    // Ctrl+F left with Esc: the register stays open and so does the counter.
    QString fechamento;
    modals().expect([&](QWidget *w) {
        auto *t = qobject_cast<sales::Tf_FechaCaixa *>(w);
        ASSERT_TRUE(t);
        fechamento = t->codabecaixa;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(fechamento, u"7"_s);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 7 AND DATFEC IS NULL"_s), 1);
    EXPECT_EQ(caixas.texts().size(), antes) << caixas.texts().join(u'|').toStdString();

    // Ctrl+F with the cashier's password: the register closes and the
    // counter with it, since it sells only on an open register.
    caixas.answerAlways(u"Confirmar Fechamento?"_s, u"Sim"_s);
    caixas.answer(u"OK"_s); // the closing's summary
    modals().expect([](QWidget *w) {
        auto *t = qobject_cast<sales::Tf_FechaCaixa *>(w);
        ASSERT_TRUE(t);
        QTest::keyClicks(t->senha, u"Caixa#2026"_s);
        QTest::keyClick(t->senha, Qt::Key_Return);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 7 AND DATFEC IS NOT NULL"_s), 1)
        << caixas.texts().join(u'|').toStdString();
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().startsWith(u"Caixa 7 encerrado."_s)) << caixas.texts().join(u'|').toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, CtrlNAsksAndOpensTheInvoiceScreenForANamedCustomer)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    QVariantList abertas;
    contexto.telas.registrar(u"TF_Nfs"_s, [](shell::IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(u"TF_Nfs"_s);
        return w;
    });
    auto f = abrir();
    f->DefinirCliente(8);

    // The register's warning comes first; "Não" then opens nothing.
    caixas.answer(u"OK"_s);
    caixas.answer(u"Não"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(caixas.texts().mid(caixas.texts().size() - 2),
              (QStringList{u"Atenção: Para a emissão de Nota Fiscal Grande o cadastro de seu cliente deverá estar "
                           "completo e não conter acentuações ou cedilhas!"_s,
                           u"Confirma a emissão da Nota Fiscal Grande?"_s}));
    EXPECT_TRUE(f->isVisible());

    // "Sim" opens the invoice screen modally in its counter mode (2), with
    // the menu's NF-e item off while it is open; once it closes, so does
    // the counter.
    bool itemDesligado = false;
    QVariant modo;
    modals().expect([&](QWidget *w) {
        EXPECT_EQ(w->objectName(), u"TF_Nfs"_s);
        abertas << w->property("Pedido");
        modo = w->property("Tag");
        itemDesligado = !contexto.ItemHabilitado(u"EmissodeNotaFiscalEletrnicaNFe1"_s);
        w->close();
    });
    contexto.habilitados << u"EmissodeNotaFiscalEletrnicaNFe1"_s;
    caixas.answer(u"OK"_s);
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_FALSE(abertas.first().isValid()) << "no recorded sale: an empty invoice";
    EXPECT_EQ(modo, QVariant(2));
    EXPECT_TRUE(itemDesligado);
    EXPECT_TRUE(contexto.ItemHabilitado(u"EmissodeNotaFiscalEletrnicaNFe1"_s));
    EXPECT_FALSE(f->isVisible()) << "the counter closes after the invoice screen";
    EXPECT_EQ(f->result(), QDialog::Rejected);

    // Lines scanned but not recorded: the invoice comes after the sale, and
    // the counter stays.
    f = abrir();
    digitar(*f, u"102"_s);
    f->DefinirCliente(8);
    ASSERT_EQ(f->venda().itens().quantidade(), 1);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(caixas.texts().last(), u"Finalize a venda (F1) e escolha NF-e para emitir a nota desta venda."_s);
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The counter covers the screen and is kept above the program's windows:
// every window it opens, its own dialogs and the NF-e screen (a window of
// no owner), comes above it and takes the keyboard.
TEST_P(CounterScreenTest, EveryWindowTheCounterOpensIsAboveItAndTakesTheKeyboard)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.telas.registrar(u"TF_Nfs"_s, [](shell::IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(u"TF_Nfs"_s);
        return w;
    });
    struct Caso
    {
        const char *regra;
        const char *janela;
        std::function<void(TF_PDV &)> abrirJanela;
    };
    const QList<Caso> casos{
        {"the CPF prompt (F5)", "TF_CpfNFC", [](TF_PDV &p) { QTest::keyClick(p.edtPesquisar, Qt::Key_F5); }},
        {"the NF-e screen (Ctrl+N)", "TF_Nfs",
         [this](TF_PDV &p) {
             p.DefinirCliente(8);
             caixas.answer(u"OK"_s);
             caixas.answer(u"Sim"_s);
             QTest::keyClick(p.edtPesquisar, Qt::Key_N, Qt::ControlModifier);
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        auto f = abrir();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        ASSERT_TRUE(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "the counter is kept above";
        QString nome;
        bool ativa = false;
        bool acima = false;
        modals().expect([&](QWidget *w) {
            nome = w->objectName();
            ativa = QTest::qWaitForWindowActive(w);
            acima = w->windowHandle() && w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
            w->close();
        });
        c.abrirJanela(*f);
        EXPECT_EQ(nome, QString::fromLatin1(c.janela));
        EXPECT_TRUE(ativa) << "the window opened takes the keyboard";
        EXPECT_TRUE(acima) << "the window opened is kept above the counter";
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The invoice screen itself takes the counter's mode: it closes once its
// invoice is sent, and the counter's sale is billed whole.
TEST_P(CounterScreenTest, TheInvoiceScreenOfTheCounterRunsInItsCounterMode)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.telas.registrar(u"TF_Nfs"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new nfe::TF_Nfs(c, dono);
    });
    auto f = abrir();
    f->DefinirCliente(8);
    int modo = -1;
    modals().expect([&](QWidget *w) {
        auto *nfs = dynamic_cast<nfe::TF_Nfs *>(w);
        ASSERT_NE(nfs, nullptr) << w->metaObject()->className();
        modo = nfs->regras().estado.tagTela;
        w->close();
    });
    caixas.answer(u"OK"_s);
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(modo, 2);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Without an invoice screen to open the counter says so and stays.
TEST_P(CounterScreenTest, CtrlNWithoutTheInvoiceScreenKeepsTheCounter)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    f->DefinirCliente(8);
    caixas.answer(u"OK"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(caixas.texts().size(), 3);
    EXPECT_TRUE(caixas.texts().last().contains(u"Emissão de Nota Fiscal Eletrônica (NF-e)"_s))
        << caixas.texts().last().toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The customer and salesperson panel sits between two marks; a right click
// on either shows it when hidden and hides it when shown.
TEST_P(CounterScreenTest, ARightClickOnEitherMarkShowsOrHidesTheCustomerPanel)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get(), Constants::Espera));
    QWindow *janela = f->windowHandle();
    ASSERT_NE(janela, nullptr);
    const auto clicar = [&](QWidget *onde, Qt::MouseButton botao) {
        QTest::mouseClick(janela, botao, {}, onde->mapTo(f.get(), onde->rect().center()));
        processEvents();
    };
    ASSERT_TRUE(f->Panel12->isVisible());
    EXPECT_EQ(f->lbNomeCli->parentWidget(), f->Panel12);
    EXPECT_EQ(f->lbVendedor->parentWidget(), f->Panel12);

    clicar(f->Shape1, Qt::RightButton);
    EXPECT_FALSE(f->Panel12->isVisible());
    EXPECT_TRUE(f->Shape1->isVisible() && f->Shape2->isVisible()) << "the marks stay to bring it back";
    clicar(f->Shape1, Qt::LeftButton);
    EXPECT_FALSE(f->Panel12->isVisible()) << "a left click is no context popup";
    clicar(f->Shape2, Qt::RightButton);
    EXPECT_TRUE(f->Panel12->isVisible());
    clicar(f->Shape2, Qt::RightButton);
    EXPECT_FALSE(f->Panel12->isVisible());
    clicar(f->Shape1, Qt::RightButton);
    EXPECT_TRUE(f->Panel12->isVisible());
    clicar(f->lbtotitens, Qt::RightButton);
    EXPECT_TRUE(f->Panel12->isVisible()) << "elsewhere a right click does not toggle it";
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_P(CounterScreenTest, ClearingTheScreenAsksFirstWithNoAsTheAnswerOfEnter)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    digitar(*f, u"101"_s);
    ASSERT_EQ(f->venda().itens().quantidade(), 1);
    caixas.answer(u"Não"_s);
    f->LIMPARTELA1Click();
    ASSERT_EQ(caixas.texts(), QStringList{u"Deseja limpar a tela para uma nova venda?"_s});
    EXPECT_EQ(caixas.last().caption, u"Confirmação"_s);
    EXPECT_EQ(caixas.last().defaultButton, 1) << "\"Não\" is the default";
    EXPECT_EQ(f->venda().itens().quantidade(), 1);
    EXPECT_EQ(f->lbsubtotal->text(), u"21,90"_s);

    caixas.answer(u"Sim"_s);
    f->LIMPARTELA1Click();
    EXPECT_EQ(f->venda().itens().quantidade(), 0);
    EXPECT_EQ(f->lbsubtotal->text(), u"0,00"_s);
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);
    EXPECT_TRUE(f->edtPesquisar->hasFocus());
}

// F6 asks the fee in the order tabs' fee dialog; Esc there keeps the fee.
TEST_P(CounterScreenTest, F6TakesTheDeliveryFeeInItsDialog)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    digitar(*f, u"101"_s);
    ASSERT_EQ(f->lbsubtotal->text(), u"21,90"_s);
    modals().expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_taxadeentrega *>(w);
        ASSERT_TRUE(d) << "the delivery-fee dialog";
        EXPECT_EQ(d->edtTaxaDeEntrega->text(), u"0,00"_s);
        d->edtTaxaDeEntrega->selectAll();
        QTest::keyClicks(d->edtTaxaDeEntrega, u"7,50"_s);
        QTest::keyClick(d->edtTaxaDeEntrega, Qt::Key_Return);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F6);
    EXPECT_EQ(f->lbTaxaEntrega->text(), u"7,50"_s);
    EXPECT_EQ(f->lbTotalPagar->text(), u"29,40"_s) << "21,90 + 7,50";
    modals().expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_taxadeentrega *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->edtTaxaDeEntrega->text(), u"7,50"_s) << "the fee of the sale";
        QTest::keyClick(d->edtTaxaDeEntrega, Qt::Key_Escape);
    });
    QTest::keyClick(f->edtPesquisar, Qt::Key_F6);
    EXPECT_EQ(f->lbTaxaEntrega->text(), u"7,50"_s);
    EXPECT_EQ(f->lbTotalPagar->text(), u"29,40"_s);
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The counter fills the screen without a frame: the button on its top bar
// closes it, the sale in progress kept in its file for the next opening.
TEST_P(CounterScreenTest, TheButtonOnTheTopBarClosesTheCounter)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    digitar(*f, u"101"_s);
    ASSERT_EQ(f->SpeedButton1->parentWidget(), f->Panel3);
    QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_TRUE(QFile::exists(VendrixHome::file(u"Itens.sys"_s)));
    f = abrir();
    EXPECT_EQ(f->venda().itens().quantidade(), 1) << "the interrupted sale comes back";
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// Enter there starts a new sale (an exchange pre-sale stays on the screen)
// and drops the interrupted sale's file; any other key does nothing.
TEST_P(CounterScreenTest, EnterInTheSpareBoxStartsANewSaleAndDropsTheInterruptedFile)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    digitar(*f, u"101"_s);
    const QString itens = VendrixHome::file(u"Itens.sys"_s);
    ASSERT_TRUE(QFile::exists(itens));
    f->Edit1KeyPress(u'a');
    EXPECT_EQ(f->venda().itens().quantidade(), 1);
    EXPECT_TRUE(QFile::exists(itens));
    f->Edit1KeyPress(u'\r');
    EXPECT_EQ(f->venda().itens().quantidade(), 0);
    EXPECT_EQ(f->lbsubtotal->text(), u"0,00"_s);
    EXPECT_FALSE(QFile::exists(itens));

    digitar(*f, u"102"_s);
    ASSERT_TRUE(QFile::exists(itens));
    f->venda().cabecalho().TROCREQ = u"S"_s;
    f->Edit1KeyPress(u'\r');
    EXPECT_EQ(f->venda().itens().quantidade(), 1) << "an exchange pre-sale stays";
    EXPECT_FALSE(QFile::exists(itens));
}

// The second status panel tells a free register from a sale in progress,
// for a user who sells wholesale orders only.
TEST_P(CounterScreenTest, TheStatusPanelSaysWhetherADocumentIsBeingIssued)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {u"PedidodeVendasVenderAtacado1"_s});
    auto f = abrir();
    digitar(*f, u"101"_s);
    f->ITEM1Click();
    EXPECT_EQ(f->painelDeStatus(1), u"Documento em Emissão"_s);
    caixas.answer(u"Sim"_s);
    f->LIMPARTELA1Click();
    f->ITEM1Click();
    EXPECT_EQ(f->painelDeStatus(1), u"Caixa Livre"_s);
    digitar(*f, u"102"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, {});
    f->ITEM1Click();
    EXPECT_EQ(f->painelDeStatus(1), u"Caixa Livre"_s) << "without the right the panel is left alone";
}

// Each product counted adds its group's two rates and its own to the
// counter's running sums.
TEST_P(CounterScreenTest, TheCommissionSumsAddTheGroupsAndTheProductsRates)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA) VALUES (5, 'MERCEARIA', 2.5, 1.25)"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 5, PERCOM = 3 WHERE CDITEM IN (101, 102)"_s);
    db().command(u"UPDATE T_ITENS SET PERCOM = 0.5 WHERE CDITEM = 103"_s);
    auto f = abrir();
    f->CalcularComissao();
    EXPECT_TRUE(f->comissoes().TotalComissaoItem.isZero()) << "no product sold yet";
    digitar(*f, u"101"_s);
    f->CalcularComissao();
    EXPECT_EQ(f->comissoes().TotalComissaoGrupo1, reais("2.5"));
    EXPECT_EQ(f->comissoes().TotalComissaoGrupo2, reais("1.25"));
    EXPECT_EQ(f->comissoes().TotalComissaoItem, reais("3"));
    digitar(*f, u"103"_s);
    f->CalcularComissao();
    digitar(*f, u"102"_s);
    f->CalcularComissao();
    EXPECT_EQ(f->comissoes().TotalComissaoGrupo1, reais("5"));
    EXPECT_EQ(f->comissoes().TotalComissaoGrupo2, reais("2.5"));
    EXPECT_EQ(f->comissoes().TotalComissaoItem, reais("6.5"));
}

// The cheque entry for a sale: the order's customer and account, a cheque
// of type "V" for the order with its purchase value, covering what is
// being paid; stored without a cash-book credit (the register's payments
// reach the cash book when it closes).
TEST_P(CounterScreenTest, TheChequeEntryOfASaleStoresItsChequesForTheOrder)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, ATIVOSN, FORTAXA) VALUES (4, 'CHEQUE', 100, 'S', 0)"_s);
    db().command(u"UPDATE T_CONFIG SET CODCHE = 4"_s);
    auto f = abrir();
    digitar(*f, u"101"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    ASSERT_EQ(f->EdtPagar->text(), u"21,90"_s);
    bool aberta = false;
    modals().expect([&](QWidget *w) {
        auto *c = qobject_cast<finance::forms::Tf_IncCheq *>(w);
        ASSERT_NE(c, nullptr) << w->metaObject()->className();
        aberta = true;
        EXPECT_EQ(c->cdcli->text(), u"8"_s);
        EXPECT_EQ(c->nome->text(), u"MARIA DA SILVA"_s) << "the customer's exit ran";
        EXPECT_EQ(c->pedido->text(), u"123"_s);
        EXPECT_EQ(c->codred->text(), u"100"_s);
        EXPECT_EQ(c->Edit1->text(), u"21,90"_s) << "what is being paid";
        EXPECT_TRUE(c->pedido->isReadOnly() && c->cdcli->isReadOnly());
        EXPECT_TRUE(c->rbVenda->isChecked());
        EXPECT_FALSE(c->rbVenda->isEnabled() || c->rbTitulo->isEnabled());
        for (const auto &[caixa, texto] : {std::pair{c->banco, u"001"_s}, {c->agencia, u"1234"_s},
                                           {c->conta, u"998877"_s}, {c->cheque, u"301"_s},
                                           {c->vencimento, u"25042024"_s}, {c->valor, u"21,90"_s}}) {
            caixa->setFocus();
            QTest::keyClicks(caixa, texto);
        }
        QTest::mouseClick(c->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(c->Edit1->text(), u"0,00"_s);
        QTest::mouseClick(c->BitBtn4, Qt::LeftButton);
    });
    f->CadCheque(u"123"_s, u"1"_s, u"0,00"_s, u"25,00"_s, u"100"_s, u"8"_s, u"1"_s);
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    QSqlQuery q = db().exec(u"SELECT TIPO, NRVEN, VLCOMPRA, VALOR, CDCLI, EMPCLI, EMPVEN, NRCHEQUE, STATUS FROM T_CHEQUES"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"V"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"123"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(2)), reais("25"));
    EXPECT_EQ(Currency::fromVariant(q.value(3)), reais("21.90"));
    EXPECT_EQ(q.value(4).toInt(), 8);
    EXPECT_EQ(q.value(5).toInt(), 1);
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toString().trimmed(), u"301"_s);
    EXPECT_EQ(q.value(8).toString().trimmed(), u"A"_s);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0) << "no cash-book credit for a sale's cheque";
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

// The 80-column order printout goes straight to the company's counter
// printer, and the order counts as printed only when the printer got it.
TEST_P(CounterScreenTest, TheOrderPrintoutGoesStraightToTheCounterPrinter)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    auto f = abrir();
    venderEmDinheiro(*f, {u"101"_s}, u"21,90"_s);
    const qint64 nrven = count(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    ASSERT_GT(nrven, 0);
    f->ModoImpressora = u"MODO TEXTO 80 cols"_s;

    EXPECT_FALSE(f->ImprimirPedidos(u"I"_s, QString::number(nrven))) << "no counter printer configured";
    EXPECT_TRUE(m_dialogos.porta.enviado.isEmpty());
    EXPECT_EQ(count(u"SELECT COALESCE(QTDIMPRES, 0) FROM T_VENDAS"_s), 0);

    db().command(u"UPDATE T_EMP SET IMPRESSORAPDV = 'PDV1' WHERE CDEMP = 1"_s);
    EXPECT_FALSE(f->ImprimirPedidos(u"V"_s, QString::number(nrven))) << "only the kind \"I\" prints";
    EXPECT_TRUE(m_dialogos.porta.enviado.isEmpty());
    EXPECT_TRUE(f->ImprimirPedidos(u"I"_s, QString::number(nrven)));
    ASSERT_EQ(m_dialogos.porta.enviado.keys(), QStringList{u"PDV1"_s});
    const QByteArray enviado = m_dialogos.porta.enviado.value(u"PDV1"_s);
    EXPECT_TRUE(enviado.contains("PRE-VENDA: " + QByteArray::number(nrven).rightJustified(6, '0'))) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains("ARROZ 5KG")) << enviado.toStdString();
    EXPECT_TRUE(enviado.endsWith("\r\n\x1Bm\r\n\x1Bw")) << "the printer's reset and the end of the job";
    EXPECT_EQ(m_dialogos.titulos.size(), 0) << "no print dialog";
    EXPECT_EQ(count(u"SELECT QTDIMPRES FROM T_VENDAS"_s), 1);
    EXPECT_EQ(shell::ImpressaoMatricial::ImpressoraPadrao(), u"PDV1"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

VX_DB_TEST_SUITE(CounterScreenTest);

TEST_P(CounterScreenTest, ACustomersCreditAndAPartialReceiptWithEsc)
{
    contexto.empresa.SetSEMNFCE(u"S"_s);
    contexto.config.SetCODPGSALDO(9);
    contexto.config.SetRECEBIMENTOPARCIALNOCAIXA(u"S"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, ATIVOSN) VALUES (9, 'SALDO', 100, 'S')"_s);
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, VALOR, STATUS) VALUES (1, 8, 1, 30, 'C'), "
                 "(1, 8, 1, 5, 'D'), (1, 8, 1, 100, 'B')"_s);
    m_dialogos.resposta = u"8"_s;
    auto f = abrir();
    QTest::keyClick(f->edtPesquisar, Qt::Key_F3);
    EXPECT_EQ(m_dialogos.consultas, QStringList{u"t_cli"_s});
    EXPECT_EQ(f->lbNomeCli->text(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(f->lbcpfcnpj->text(), u"390.533.447-05"_s);
    EXPECT_EQ(f->lbultimoItem->text(), u"Saldo Disponível: R$ 25,00"_s) << "settled rows left out";
    digitar(*f, u"*2"_s);
    digitar(*f, u"101"_s);
    QTest::keyClick(f->edtPesquisar, Qt::Key_F1);
    escolher(*f, u"009"_s);
    caixas.answer(u"OK"_s);
    pagar(*f, u"25,02"_s);
    EXPECT_EQ(caixas.texts().last(), u"Saldo Insuficiente para o Tipo de Pagamento Escolhido!"_s);
    EXPECT_EQ(f->EdtPagar->text(), u"25,00"_s);
    pagar(*f, u"10,00"_s);
    // Esc in the amount box: the partial receipt keeps what was paid.
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f->EdtPagar, Qt::Key_Escape);
    EXPECT_EQ(caixas.texts().last(), u"Confirma o Recebimento do Valor Parcial?"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS"_s).toString(), u"A"_s);
    EXPECT_EQ(count(u"SELECT CDCLI_V FROM T_VENDAS"_s), 8);
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PGCAIXA WHERE CDTPG = 9"_s), reais("10"));
    EXPECT_EQ(money(u"SELECT VALOR FROM T_DEBCRECLI WHERE STATUS = 'D' AND NRVENDA IS NOT NULL"_s), reais("10"))
        << "the credit spent is debited in the partial receipt too";
    EXPECT_EQ(f->vistas->currentWidget(), f->pnlCaixaLivre);
}

class CpfPromptTest : public GuiTest
{
protected:
    // Shows the prompt, runs `passos` in it, gives back what it answered.
    QString responder(sales::TF_CpfNFC &d, const std::function<void()> &passos)
    {
        modals().expect([&](QWidget *) { passos(); });
        return d.execute();
    }
};

// The CPF prompt: a masked box for the kind chosen (F1 "CPF", F2 "CNPJ"),
// the digits typed without the mask's punctuation, the fourteen zeros when
// the cashier leaves with Esc.
TEST_F(CpfPromptTest, TheKindChosenMasksTheBoxAndTheDigitsComeBack)
{
    {
        sales::TF_CpfNFC d;
        const QString r = responder(d, [&] {
            EXPECT_EQ(d.windowTitle(), u"Informe o CPF para a impressão do NFC-e"_s);
            EXPECT_EQ(d.findChild<QLabel *>(u"Label2"_s)->text(), u"CPF na nota?"_s);
            EXPECT_TRUE(d.RadioButton1->isChecked()) << "CPF at the start";
            EXPECT_EQ(d.Maskedit1->displayText(), u"___.___.___-__"_s);
            // The prompt's window is activated by the platform after it is
            // shown; on a loaded machine that comes a moment later.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d.Maskedit1; }, Constants::Espera))
                << "the prompt's field never got the focus";
            EXPECT_EQ(d.FCPF_CNPJ, u"00000000000000"_s);
            QTest::keyClicks(d.Maskedit1, u"39053344705"_s);
            EXPECT_EQ(d.Maskedit1->displayText(), u"390.533.447-05"_s);
            QTest::keyClick(d.Maskedit1, Qt::Key_Return);
        });
        EXPECT_EQ(r, u"39053344705"_s);
        EXPECT_FALSE(d.TeclouEsc);
    }
    {
        sales::TF_CpfNFC d;
        const QString r = responder(d, [&] {
            QTest::keyClicks(d.Maskedit1, u"123"_s);
            QTest::keyClick(d.Maskedit1, Qt::Key_F2);
            EXPECT_TRUE(d.RadioButton2->isChecked());
            EXPECT_EQ(d.Maskedit1->displayText(), u"__.___.___/____-__"_s) << "the switch empties the box";
            QTest::keyClicks(d.Maskedit1, u"11222333000181"_s);
            EXPECT_EQ(d.Maskedit1->displayText(), u"11.222.333/0001-81"_s);
            QTest::mouseClick(d.Button1, Qt::LeftButton);
        });
        EXPECT_EQ(r, u"11222333000181"_s) << "OK confirms as Enter does";
    }
    {
        sales::TF_CpfNFC d;
        const QString r = responder(d, [&] {
            QTest::keyClick(d.Maskedit1, Qt::Key_F2);
            QTest::keyClick(d.Maskedit1, Qt::Key_F1);
            EXPECT_EQ(d.Maskedit1->displayText(), u"___.___.___-__"_s);
            QTest::keyClicks(d.Maskedit1, u"12345"_s);
            QTest::keyClick(d.Maskedit1, Qt::Key_Escape);
        });
        EXPECT_TRUE(d.TeclouEsc);
        EXPECT_EQ(r, u"00000000000000"_s) << "Esc keeps the zeros";
    }
    {
        sales::TF_CpfNFC d;
        EXPECT_EQ(responder(d, [&] { QTest::keyClick(d.Maskedit1, Qt::Key_Return); }), QString())
            << "an empty entry gives an empty text";
    }
    // An incomplete entry keeps its inner blanks as spaces and drops the trailing ones.
    EXPECT_EQ(sales::TF_CpfNFC::TextoSemALiteral(u"123.4_6.___-__"_s, sales::TF_CpfNFC::MascaraDoCpf), u"1234 6"_s);
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

class TerminalSettingsScreenTest : public GuiTest
{
protected:
    ScopedHome home;
    FixedClockForScreens relogio;
    ContextoDeTeste contexto{relogio};
};

// The terminal's settings open whole on a 1366×768 screen with their
// buttons in reach, and read as a person reads them: no internal names of
// the printer models, captions spelled right.
TEST_F(TerminalSettingsScreenTest, TheSettingsFitTheScreenAndReadInPortuguese)
{
    sales::Tf_ConfLocais f(contexto);
    ASSERT_TRUE(MostrarNaTelaPequena(f));
    EXPECT_TRUE(InteiraNaTela(&f));
    QStringList textos;
    for (int i = 0; i < f.cbxModelo->count(); ++i)
        textos << f.cbxModelo->itemText(i);
    EXPECT_EQ(textos.size(), sales::ModelosDeImpressora().size()) << "one entry per model, in the stored order";
    for (const QString &t : textos)
        EXPECT_FALSE(t.startsWith(u"pp"_s)) << t.toStdString();
    QStringList rotulos;
    for (const QLabel *l : f.findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Caminho Para Atualizar (Ex. 192.168.0.1)"_s)) << rotulos.join(u" | "_s).toStdString();
}

// The "..." beside the logo and the DANFC-e template open a file dialog of
// their own title and type; the file chosen goes into the box, a dialog
// left changes nothing.
TEST_F(TerminalSettingsScreenTest, TheDotsButtonsPickTheLogoAndTheTemplateFiles)
{
    QTemporaryDir pasta;
    const struct
    {
        const char *botao, *titulo, *tipo, *arquivo;
        QLineEdit *sales::Tf_ConfLocais::*caixa;
    } casos[] = {
        {"btnProcurarLogomarca", "Abrir arquivo de imagem", "*.bmp", "logo.bmp", &sales::Tf_ConfLocais::edtLogomarca},
        {"SpeedButton1", "Abrir arquivo do Danfe", "*.fr3", "DANFeNFCe.fr3", &sales::Tf_ConfLocais::edtDanfe},
    };
    sales::Tf_ConfLocais f(contexto);
    f.show();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        const QString arquivo = pasta.filePath(QString::fromLatin1(c.arquivo));
        QFile(arquivo).open(QIODevice::WriteOnly);
        QLineEdit *caixa = f.*c.caixa;
        caixa->setText(u"antes"_s);
        auto *botao = f.findChild<QPushButton *>(QString::fromLatin1(c.botao));
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->text(), u"..."_s);
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QString::fromLatin1(c.titulo));
            EXPECT_TRUE(d->nameFilters().join(u";"_s).contains(QString::fromLatin1(c.tipo)))
                << d->nameFilters().join(u";"_s).toStdString();
            d->reject();
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(caixa->text(), u"antes"_s) << "a dialog left changes nothing";
        modals().expect([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(d, nullptr);
            auto *nome = d->findChild<QLineEdit *>(u"fileNameEdit"_s);
            ASSERT_NE(nome, nullptr);
            nome->setText(arquivo);
            static_cast<QDialog *>(d)->accept();
        });
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(caixa->text(), arquivo);
    }
    EXPECT_EQ(modals().unexpectedCount(), 0);
}

TEST_F(TerminalSettingsScreenTest, CloseWritesTheSectionSaveWritesTheLinesAndMarginsTakeAComma)
{
    contexto.empresa.SetULTNFC(881);
    contexto.empresa.SetSERIENFC(2);
    TCflSys antigo;
    antigo.setLinhas({u"MODO TEXTO 80 cols"_s, u"NENHUMA"_s, u"COM1"_s});
    antigo.gravar();
    {
        sales::Tf_ConfLocais f(contexto);
        f.show();
        f.cbxModelo->setCurrentIndex(1);
        dialogs().answer(u"OK"_s);
        QTest::keyClicks(f.edtMargEsq, u"x"_s);
        EXPECT_EQ(dialogs().texts().last(), u"\rInforme somente números ou a vírgula!"_s);
        f.edtMargEsq->clear();
        QTest::keyClicks(f.edtMargEsq, u"12.5"_s);
        EXPECT_EQ(f.edtMargEsq->text(), u"12,5"_s);
        QTest::mouseClick(f.findChild<QPushButton *>(u"BitBtn2"_s), Qt::LeftButton);
    }
    const IniFile ini = IniFile::load(sales::ArquivoDeConfiguracaoLocal());
    EXPECT_EQ(ini.value(u"CONFIG"_s, u"Modelo"_s), u"1"_s);
    EXPECT_EQ(ini.value(u"CONFIG"_s, u"MargemEsq"_s), u"12,5"_s);
    EXPECT_EQ(TCflSys::carregar().quantidadeDeLinhas(), 3) << "\"Fechar\" leaves cfl.sys as it was";

    {
        sales::Tf_ConfLocais f(contexto);
        f.show();
        EXPECT_EQ(f.cbxModelo->currentIndex(), 1);
        f.tela->setChecked(true);
        f.pv->button(3)->setChecked(true);
        QTest::mouseClick(f.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
    }
    const TCflSys cfl = TCflSys::carregar();
    ASSERT_EQ(cfl.quantidadeDeLinhas(), 16);
    EXPECT_EQ(cfl.linha(1), u"MODO TEXTO 40 cols"_s);
    EXPECT_EQ(cfl.linha(4), u"S"_s);
    EXPECT_EQ(cfl.linha(9), u"881"_s) << "an empty box takes the company's last NFC-e";
    EXPECT_EQ(cfl.linha(10), u"2"_s);
    EXPECT_EQ(cfl.linha(15), u"1"_s);
    sales::Tf_ConfLocais f(contexto);
    EXPECT_TRUE(f.tela->isChecked());
    EXPECT_EQ(f.pv->checkedId(), 3);
}

} // namespace
} // namespace vx::test
