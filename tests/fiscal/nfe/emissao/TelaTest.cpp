#include "tests/core/dm/DmFixture.h"
#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/fiscal/nfe/emissao/TelaDaNotaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/MomentoNaLoja.h"
#include "tests/support/CorreioParaOStandIn.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/JanelaNaTela.h"
#include "tests/support/SmtpStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/migration/DadosIniciais.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/PreenchimentoDoRecibo.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/VencimentosDaNota.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/ui/TStyles.h"
#include "core/util/IniFile.h"
#include "core/util/SecretBox.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/forms/ConfiguracaoDaTela.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfe/emissao/ReaberturaDaNota.h"
#include "fiscal/nfe/forms/DialogosDoItem.h"
#include "fiscal/nfe/forms/TF_CadCFOP.h"
#include "fiscal/nfe/forms/PainelDeAcao.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "fiscal/nfe/forms/Tf_ImportaProdutos.h"
#include "fiscal/nfe/forms/Tf_pedseparados.h"
#include "fiscal/nfse/forms/Tf_DescItemNfe.h"
#include "stock/forms/CadastrosDoEstoque.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFrame>
#include <QComboBox>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QImage>
#include <QFont>
#include <QToolButton>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The F2 lookup as a test answers it.
struct ConsultaDeTeste final : shell::IDialogosDoMenu
{
    explicit ConsultaDeTeste(ContextoDeTeste &c) : contexto(c) { contexto.dialogos = this; }
    ~ConsultaDeTeste() override { contexto.dialogos = nullptr; }
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override
    {
        tabelas << p.tabela;
        return {resposta, {}};
    }
    bool Imprimir(const QStringList &, const QString &) override { return false; }
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &p) override
    {
        modosDeLiberacao << p.modo;
        liberacoes << p;
        return liberacao;
    }
    QWidget *Visualizar(const report::Document &, const QString &, shell::ZoomDaVisualizacao) override { return nullptr; }
    void MostrarGrafico(const shell::GraficoDemonstrativo &) override {}
    void EditarObservacaoDoPedido(int, int, const QString &, bool) override {}
    void ExportarDados(const QAbstractItemModel &, const QList<int> &) override {}
    void ParaExcel(const QTableView &) override {}
    ContextoDeTeste &contexto;
    QStringList tabelas;
    QString resposta;
    QList<int> modosDeLiberacao;
    QList<shell::PedidoDeLiberacao> liberacoes;
    shell::RespostaDaLiberacao liberacao;
};

class TelaDaNotaTest : public TelaDaNotaFixture
{
protected:
    // Types into an edit and leaves it, as the user does.
    static void digitar(QLineEdit *e, const QString &texto) { DigitarESair(e, texto); }
    // The screen shown and active.
    static void mostrar(nfe::TF_Nfs &tela)
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
    }
    // An effective order of one item (2 × 100,00: products 200,00, total
    // 190,00), ordinary ("N") or an exchange ("S").
    void inserirPedidoDeUmItem(int nrven, int cliente, const char *troca, const QString &obs)
    {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                     "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ, OBSVEN_V) VALUES (?, 1, ?, 1, 200, 10, 5, 190, 0, 0, "
                     "'E', ?, ?)"_s,
                     {nrven, cliente, QString::fromLatin1(troca), obs.isEmpty() ? QVariant() : QVariant(obs)});
        db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, "
                     "QTDEATE_IV, PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, ?, 1, 'ITEM', "
                     "'UN', 2, 0, 100, 10, 1, 1, 'S', 1)"_s,
                     {nrven});
    }
    // The order typed into "Pedido" and confirmed with Enter, as at the shop.
    static void pedirNaTela(nfe::TF_Nfs &tela, const QString &numero)
    {
        tela.Edit1->setFocus();
        tela.Edit1->selectAll();
        QTest::keyClicks(tela.Edit1, numero);
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
    }
    // The screen shown and active, a new customer of SP and CFOP 5102 typed in.
    void abrirParaUmClienteDeSP(nfe::TF_Nfs &tela)
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
        digitar(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
        digitar(tela.DBEdit1, u"5102"_s);
    }
    // The screen maximised on `pequena`, a customer of SP, CFOP 5102 and six
    // items added by "+".
    void maximizadaComSeisItens(nfe::TF_Nfs &tela, QScreen *pequena)
    {
        tela.setWindowFlag(Qt::Window);
        tela.setScreen(pequena);
        tela.move(pequena->availableGeometry().topLeft());
        tela.showMaximized();
        QApplication::processEvents();
        QApplication::setActiveWindow(&tela);
        digitar(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
        digitar(tela.DBEdit1, u"5102"_s);
        ConsultaDeTeste consulta(contexto);
        for (const char *codigo : {"1", "2", "3", "5", "1", "2"}) {
            consulta.resposta = QString::fromLatin1(codigo);
            QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
        }
        ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 6);
    }
    // Two of product 1, "PARAFUSO", at 10,00 and 18 % ICMS.
    nfe::ItemDaNota parafuso() const
    {
        auto item = linha(u"2"_s, u"10,00"_s, u"18"_s);
        item.cditem = 1;
        item.empitem = 1;
        item.deitem = u"PARAFUSO"_s;
        return item;
    }
    // The invoice of this one item, 2 × 10,00, in the condition "30 DIAS".
    static void umItemEm30Dias(nfe::TF_Nfs &tela, const nfe::ItemDaNota &item)
    {
        tela.regras().itens = {item};
        tela.regras().cab.vlpro = money("20,00");
        tela.regras().cab.catotalNota = money("20,00");
        tela.itens().atualizar();
        const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
        tela.cbParcelamento->setCurrentIndex(trintaDias);
        emit tela.cbParcelamento->activated(trintaDias);
    }
};

// The window fits a 1366×768 screen, and a customer with a long name and
// address does not widen it.
TEST_P(TelaDaNotaTest, CabeNumaTelaDe1366x768ComOClienteMostrado)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    const QSize vazia = tela.minimumSizeHint();
    EXPECT_LE(vazia.width(), 1340) << vazia.width();
    EXPECT_LE(vazia.height(), 700) << vazia.height();
    tela.stcli->setText(u"DISTRIBUIDORA DE MATERIAIS DE CONSTRUÇÃO E ACABAMENTOS FINOS DO VALE DO PARAÍBA LTDA"_s);
    tela.stend->setText(u"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345, BLOCO B, SALA 1201"_s);
    tela.stbai->setText(u"JARDIM PAULISTANO DAS AMOREIRAS"_s);
    tela.status->setText(u"NF-e autorizada; o DANFE foi gravado em /home/loja/Vendrix/nfe/enviados e enviado por e-mail"_s);
    EXPECT_LE(tela.minimumSizeHint().width(), 1340) << tela.minimumSizeHint().width();
    tela.resize(1340, 700);
    EXPECT_LE(tela.width(), 1340) << "it shrinks to the screen";
}

// The items' descriptions are read in the grid: forty characters show whole
// in their column (it was as wide as a code's, and "PARAFUSO SEXTAVADO AÇO"
// showed as "PARAFUSO SEXTAVADO ..."), and the column keeps its width as
// rows are posted.
TEST_P(TelaDaNotaTest, DescricaoDoItemInteiraNaGrade)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
    digitar(tela.DBEdit1, u"5102"_s);
    ConsultaDeTeste consulta(contexto);
    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    const QModelIndex descricao = tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::deitem);
    ASSERT_EQ(descricao.data().toString(), u"PARAFUSO SEXTAVADO AÇO"_s);
    const QFontMetrics fm(tela.DBGrid1->font());
    // The cell's text margins of the style, on both sides.
    const int margens = 2 * (tela.DBGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tela.DBGrid1) + 1);
    for (const QString &texto : {descricao.data().toString(), u"CABO FLEXIVEL 2,5MM AZUL ROLO COM 100 M."_s}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_LE(fm.horizontalAdvance(texto) + margens, tela.DBGrid1->columnWidth(nfe::ItensDaNotaModel::deitem));
    }
    const int largura = tela.DBGrid1->columnWidth(nfe::ItensDaNotaModel::deitem);
    consulta.resposta = u"2"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(tela.DBGrid1->columnWidth(nfe::ItensDaNotaModel::deitem), largura);
}

// The status line is read whole on the small screen, the buttons beside
// the window's foot cutting none of it.
TEST_P(TelaDaNotaTest, StatusInteiroNumaTelaDe1366x768)
{
    nfe::TF_Nfs tela(contexto);
    ASSERT_TRUE(MostrarNaTelaPequena(tela));
    tela.resize(1340, 700);
    QApplication::processEvents();
    ASSERT_TRUE(tela.status->text().startsWith(u"NFe Versão 4.00 - Ambiente de "_s)) << tela.status->text().toStdString();
    EXPECT_GE(tela.status->width(), tela.status->fontMetrics().horizontalAdvance(tela.status->text()))
        << tela.status->width();
}

// Maximised on a 1366×768 screen, as the menu opens it and with the window
// fitting the program gives every window: six items show whole in the grid
// (not one, with the second cut under it) and the observations their eight
// lines of 70 characters, also while the panel of a return's referenced
// invoice shows.
TEST_P(TelaDaNotaTest, SeisItensEOitoLinhasDeObservacaoNumaTelaDe1366x768Maximizada)
{
    ui::AjusteDasJanelas ajuste;
    qApp->installEventFilter(&ajuste);
    QScreen *pequena = testScreen(1366, 768);
    ASSERT_TRUE(pequena) << "no 1366 x 768 test screen";
    {
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(maximizadaComSeisItens(tela, pequena));
        const QString linha = u"OBSERVAÇÃO DA NOTA COM SETENTA CARACTERES PARA A LINHA INTEIRA DO MEMO"_s;
        ASSERT_EQ(linha.size(), 70);
        tela.memObsNota->setPlainText(QStringList(8, linha).join(u'\n'));
        for (const char *finalidade : {"1-Normal", "4-Devolução"}) {
            SCOPED_TRACE(finalidade);
            tela.cbfinalidade->setCurrentText(QString::fromUtf8(finalidade));
            QApplication::processEvents();
            EXPECT_TRUE(tela.isMaximized());
            EXPECT_TRUE(pequena->availableGeometry().contains(tela.frameGeometry()))
                << tela.frameGeometry().width() << "x" << tela.frameGeometry().height();
            EXPECT_FALSE(tela.findChild<QScrollArea *>()) << "the screen scrolls inside its window";
            QTableView &grade = *tela.DBGrid1;
            grade.scrollToTop();
            EXPECT_EQ(grade.verticalScrollBar()->maximum(), 0) << "the items scroll";
            for (int i = 0; i < 6; ++i)
                EXPECT_LE(grade.rowViewportPosition(i) + grade.rowHeight(i), grade.viewport()->height())
                    << "item " << i + 1 << " cut: " << grade.viewport()->height() << " px for rows of "
                    << grade.rowHeight(i);
            QPlainTextEdit &memo = *tela.memObsNota;
            EXPECT_EQ(memo.blockCount(), 8);
            EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0) << "the observations scroll";
            for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next())
                EXPECT_EQ(b.layout()->lineCount(), 1) << "line " << b.blockNumber() + 1 << " wraps";
        }
        EXPECT_TRUE(tela.chkFornDoSimples->isVisibleTo(&tela));
    }
    qApp->removeEventFilter(&ajuste);
}

// The item's texts shown under the grid as the cursor reaches its
// description take a few lines of their own: the grid keeps four whole rows
// at 1366x768 maximised, with the return's panel open too (it kept one), and
// the texts show whole.
TEST_P(TelaDaNotaTest, TextosDoItemMostradosSemEncolherAGrade)
{
    ui::AjusteDasJanelas ajuste;
    qApp->installEventFilter(&ajuste);
    QScreen *pequena = testScreen(1366, 768);
    ASSERT_TRUE(pequena) << "no 1366 x 768 test screen";
    {
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(maximizadaComSeisItens(tela, pequena));
        auto &it = tela.regras().itens[0];
        it.infoAdic = u"LOTE 12 VALIDADE 12/2027 FABRICADO EM SAO PAULO POR INDUSTRIA METALURGICA PAULISTA"_s;
        it.infoAdic2 = u"REGISTRO 4455/2026"_s;
        it.obs = u"FRAGIL, MANTER EM LOCAL SECO"_s;
        for (const char *finalidade : {"1-Normal", "4-Devolução"}) {
            SCOPED_TRACE(finalidade);
            tela.cbfinalidade->setCurrentText(QString::fromUtf8(finalidade));
            QTableView &grade = *tela.DBGrid1;
            grade.setCurrentIndex(grade.model()->index(1, nfe::ItensDaNotaModel::qtde));
            grade.setCurrentIndex(grade.model()->index(0, nfe::ItensDaNotaModel::deitem));
            QApplication::processEvents();
            ASSERT_TRUE(tela.Memo2->isVisible());
            EXPECT_TRUE(pequena->availableGeometry().contains(tela.frameGeometry()));
            grade.scrollToTop();
            for (int i = 0; i < 4; ++i)
                EXPECT_LE(grade.rowViewportPosition(i) + grade.rowHeight(i), grade.viewport()->height())
                    << "item " << i + 1 << " cut: " << grade.viewport()->height() << " px for rows of "
                    << grade.rowHeight(i);
            EXPECT_EQ(tela.Memo2->verticalScrollBar()->maximum(), 0) << "the texts scroll";
        }
    }
    qApp->removeEventFilter(&ajuste);
}

// The captions and hints of the screen's controls, each read off its own
// control.
TEST_P(TelaDaNotaTest, LegendasEDicasDosControles)
{
    nfe::TF_Nfs tela(contexto);
    const auto texto = [](QWidget *w) -> QString {
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->text();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        if (auto *p = qobject_cast<nfe::PainelDeAcao *>(w))
            return p->text();
        return u"?"_s;
    };
    const struct
    {
        const char *controle;
        QWidget *w;
        const char *legenda, *dica; // nullptr: not given
    } casos[] = {
        {"SpeedButton4", tela.SpeedButton4, "F2", nullptr},
        {"Label51", tela.Label51, "Nota Fiscal", nullptr},
        {"btnconsultar", tela.btnconsultar, "Consultar", nullptr},
        {"SpeedButton12", tela.SpeedButton12, "F5 - Pedidos", nullptr},
        {"SpeedButton13", tela.SpeedButton13, nullptr, "Consultar status do serviço"},
        {"CheckBox1", tela.CheckBox1, "Itens de Entrada da Troca", nullptr},
        {"SpeedButton2", tela.SpeedButton2, "F3", nullptr},
        {"stcli", tela.stcli, nullptr, "Informações do Cliente"},
        {"SpeedButton5", tela.SpeedButton5, "?", nullptr},
        {"SpeedButton9", tela.SpeedButton9, nullptr, "Previsão das Parcelas da Nota"},
        {"CheckBox2", tela.CheckBox2, nullptr, "Marcar para Não Imprimir data de saída"},
        {"SpeedButton3", tela.SpeedButton3, "F4", nullptr},
        {"chkabaterBc", tela.chkabaterBc, "Abater da BC", nullptr},
        {"cbipi", tela.cbipi, "Pis/Cofins", nullptr},
        {"Button1", tela.Button1, "F9", nullptr},
        {"chkFornDoSimples", tela.chkFornDoSimples, "Fornecedor é do Simples", nullptr},
        {"chkrefereciarID", tela.chkrefereciarID, "Referenciar ID", nullptr},
        {"Panel8", tela.Panel8, "IBS/CBS", nullptr},
        {"SpeedButton6", tela.SpeedButton6, "+", "Incluir Item"},
        {"SpeedButton7", tela.SpeedButton7, "-", nullptr},
        {"SpeedButton8", tela.SpeedButton8, "++", nullptr},
        {"CheckBox4", tela.CheckBox4, "Importar itens da transferência", nullptr},
        {"BitBtn1", tela.BitBtn1, "Novo", nullptr},
        {"btnConcluir", tela.btnConcluir, "Concluir", nullptr},
        {"btnenv", tela.btnenv, "Enviar Nota Para Sefaz ", nullptr},
        {"BitBtn3", tela.BitBtn3, "Fechar", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.controle);
        ASSERT_TRUE(c.w);
        if (c.legenda)
            EXPECT_EQ(texto(c.w), QString::fromUtf8(c.legenda));
        if (c.dica)
            EXPECT_EQ(c.w->toolTip(), QString::fromUtf8(c.dica));
    }
    EXPECT_TRUE(tela.chkFornDoSimples->isHidden()) << "shown at start";
}

// The item grid's columns in their order and titles; an item delivered at
// once drawn bold; the selected cell filled navy.
TEST_P(TelaDaNotaTest, GradeDeItensColunasNegritoESelecao)
{
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    for (const char *codigo : {"1", "2"}) {
        consulta.resposta = QString::fromLatin1(codigo);
        QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    }
    QAbstractItemModel &m = *tela.DBGrid1->model();
    ASSERT_EQ(m.rowCount(), 2);
    const QStringList titulos{u"Código"_s, u"CEST"_s, u"Clas.Fiscal"_s, u"Descrição"_s, u"Und"_s, u"Peso Kg"_s,
                              u"Qtde"_s, u"Vlr. Unitário"_s, u"Total"_s, u"CST"_s, u"CFOP"_s, u"% ICMS"_s,
                              u"% IPI"_s, u"ICMS"_s, u"BCALC"_s, u"Código de Barras"_s, u"Pedido"_s, u"Nr. Item"_s,
                              u"bcST"_s, u"vST"_s, u"Red.BC"_s, u"IPI"_s, u"cclass_trib"_s, u"cst_ibs_cbs"_s,
                              u"aliq_ibs"_s, u"aliq_cbs"_s, u"vIBS"_s, u"vCBS"_s};
    QStringList vistos;
    for (int c = 0; c < m.columnCount(); ++c)
        vistos << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(vistos, titulos);
    // The first row's values under their titles: code, classification, description, unit, weight, quantity,
    // price, total, CST, CFOP and rate of item 1 (100,00, 18 %).
    QStringList linha;
    for (int c : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14})
        linha << m.index(0, c).data().toString();
    EXPECT_EQ(linha, (QStringList{u"1"_s, u"22222222"_s, u"PARAFUSO SEXTAVADO AÇO"_s, u"UN"_s, u"2,50"_s, u"1"_s,
                                  u"100,00"_s, u"100,0"_s, u"000"_s, u"5102"_s, u"18,00"_s, u"18,00"_s,
                                  u"100,00"_s}));
    tela.regras().itens[0].imedSN = u"S"_s;
    tela.itens().atualizar();
    EXPECT_TRUE(m.index(0, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(m.index(1, 3).data(Qt::FontRole).value<QFont>().bold());
    tela.DBGrid1->setCurrentIndex(m.index(1, 4));
    QApplication::processEvents();
    const QImage imagem = tela.DBGrid1->viewport()->grab().toImage();
    // Navy (0, 0, 128), give or take the style's shading of the fill.
    const auto marinho = [&](const QModelIndex &i) {
        const QRect r = tela.DBGrid1->visualRect(i);
        const QColor c(imagem.pixel(r.right() - 3, r.center().y()));
        return c.red() <= 8 && c.green() <= 8 && std::abs(c.blue() - 128) <= 8;
    };
    EXPECT_TRUE(marinho(m.index(1, 4)));
    EXPECT_FALSE(marinho(m.index(0, 4)));
}

// The theme's colours: the screen's background, the status line on the
// secondary colour, the grid's titles in the program's grid style; the
// selected cell stays navy.
TEST_P(TelaDaNotaTest, CoresDoTemaNaTelaNoStatusENaGrade)
{
    contexto.estilo.BackgroundColor = QColor(230, 210, 180);
    contexto.estilo.SecondaryColor = QColor(110, 30, 90);
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(tela.autoFillBackground());
    EXPECT_EQ(tela.palette().color(QPalette::Window), QColor(230, 210, 180));
    EXPECT_TRUE(tela.status->autoFillBackground());
    EXPECT_EQ(tela.status->palette().color(QPalette::Window), QColor(110, 30, 90));
    EXPECT_EQ(tela.status->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QImage fundo = tela.grab().toImage();
    EXPECT_EQ(QColor(fundo.pixel(tela.width() - 2, tela.height() - 2)), QColor(230, 210, 180));
    const QImage faixa = tela.status->grab().toImage();
    EXPECT_EQ(QColor(faixa.pixel(faixa.width() - 2, faixa.height() / 2)), QColor(110, 30, 90));
    // The titles on the grids' secondary colour, between the sections' borders.
    QHeaderView &titulos = *tela.DBGrid1->horizontalHeader();
    const QImage cabecalho = titulos.grab().toImage();
    EXPECT_EQ(QColor(cabecalho.pixel(titulos.sectionPosition(0) + 3, 3)), TStyles::Styles().SecondaryColor);
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::und));
    QApplication::processEvents();
    const QRect r = tela.DBGrid1->visualRect(tela.DBGrid1->currentIndex());
    const QColor c(tela.DBGrid1->viewport()->grab().toImage().pixel(r.right() - 3, r.center().y()));
    EXPECT_TRUE(c.red() <= 8 && c.green() <= 8 && std::abs(c.blue() - 128) <= 8) << qPrintable(c.name());
}

// Showing the screen again (after a refused order or customer) puts the
// sale the counter opened it for back into the order field, and the logged
// company, not merely the first, into "Empresa do Pedido:".
TEST_P(TelaDaNotaTest, NovaExibicaoPoeOPedidoDoCaixaEAEmpresaLogada)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ESTEMP) VALUES (3, 'FILIAL', 'SP')"_s);
    contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(3);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    const struct
    {
        const char *regra;
        QVariant pedido;
        QString campo;
    } casos[] = {
        {"opened from the menu: no order", QVariant(), QString()},
        {"the counter's sale comes back", QVariant(881), u"881"_s},
        {"a sale 0 is none", QVariant(0), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        tela.setProperty("Pedido", c.pedido);
        tela.Edit1->setText(u"12345"_s);
        tela.FormShow();
        EXPECT_EQ(tela.Edit1->text(), c.campo);
        EXPECT_EQ(tela.cbempcad->currentText(), u"3"_s);
        EXPECT_EQ(tela.regras().estado.empresaDoPedido, 3);
        EXPECT_TRUE(tela.Edit1->hasFocus());
    }
}

// The counter's mark on the screen outlives "Novo" and a new showing: a
// customer whose own operation is not registered gives it to the header
// only on a screen opened from the menu (the reset took the mark away, and
// the counter's invoice took the customer's operation as the menu's does).
TEST_P(TelaDaNotaTest, MarcaDoCaixaFicaDepoisDeNovoEDeNovaExibicao)
{
    const int cliente = inserirCliente(u"SP"_s, {{u"CFOPCLI"_s, u"5999"_s}});
    const struct
    {
        const char *regra;
        int tag;
        bool pelaExibicao;
        QString cfop;
    } casos[] = {
        {"from the menu, after Novo: the customer's operation", 0, false, u"5999"_s},
        {"from the counter, after Novo: none", 2, false, QString()},
        {"from the counter, shown again: none", 2, true, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        tela.regras().estado.tagTela = c.tag;
        tela.show();
        QApplication::setActiveWindow(&tela);
        if (c.pelaExibicao)
            tela.FormShow();
        else
            QTest::mouseClick(tela.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(tela.regras().estado.tagTela, c.tag);
        digitar(tela.DBEdit4, QString::number(cliente));
        EXPECT_EQ(tela.DBEdit1->text(), c.cfop);
        EXPECT_EQ(tela.regras().cab.cfop, c.cfop);
    }
}

// A sale part of which an authorised invoice already took: typed into
// "Pedido" on a screen the counter opened, the whole sale is invoiced; on
// one opened from the menu, what is left (the order's load began with the
// reset, which took the counter's mark away, so the counter got only the rest).
TEST_P(TelaDaNotaTest, VendaDoCaixaFaturadaInteira)
{
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                 "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ) VALUES (904, 1, ?, 1, 500, 0, 0, 500, 0, 0, 'E', 'N')"_s,
                 {cliente});
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                 "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 904, 1, 'ITEM', 'UN', 5, 0, 100, 0, "
                 "1, 1, 'S', 1)"_s);
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, NRVEN, EMPVEN, CDCLI, ENV, ST, TIPONF, MODELO) "
                 "VALUES (1, 70, '1', 904, 1, ?, 'S', 'A', 'NFE', '55')"_s,
                 {cliente});
    db().command(u"INSERT INTO T_ITNFS (CDEMP, NUMNF, CODNF, CDITEM, QTDE, REGITSVEN) "
                 "SELECT 1, 70, (SELECT AUTOCOD FROM T_NFS WHERE NUMNF = 70), 1, 2, REGISTRO FROM T_ITSVEN "
                 "WHERE NRVEN_IV = 904"_s);
    for (const auto &[tag, qtde] : {std::pair{0, "3"}, std::pair{2, "5"}}) {
        SCOPED_TRACE(tag);
        nfe::TF_Nfs tela(contexto);
        tela.regras().estado.tagTela = tag;
        tela.show();
        QApplication::setActiveWindow(&tela);
        tela.Edit1->setFocus();
        QTest::keyClicks(tela.Edit1, u"904"_s);
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(tela.regras().itens[0].qtde, money(qtde));
        EXPECT_EQ(tela.regras().estado.tagTela, tag);
    }
}

TEST_P(TelaDaNotaTest, EntradaDoMenuDesabilitadaEnquantoATelaEstaAberta)
{
    auto *tela = new nfe::TF_Nfs(contexto);
    EXPECT_FALSE(contexto.ItemHabilitado(nfe::TF_Nfs::ItemDoMenu()));
    delete tela;
    EXPECT_TRUE(contexto.ItemHabilitado(nfe::TF_Nfs::ItemDoMenu()));
}

TEST_P(TelaDaNotaTest, ClienteItensEDescontoPeloTeclado)
{
    contexto.config.SetMODONFE(u"P"_s);
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.status->text(), u"NFe Versão 4.00 - Ambiente de Produção"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"0,00"_s);
    const int cliente = inserirCliente(u"SP"_s);
    digitar(tela.DBEdit4, QString::number(cliente));
    EXPECT_EQ(tela.stcli->text(), u"CLIENTE "_s + QString::number(cliente));
    EXPECT_EQ(tela.stcgc->text(), u"11.222.333/0001-81"_s);
    digitar(tela.DBEdit1, u"5102"_s);
    EXPECT_EQ(tela.lb_cfop->text(), u"VENDA 5102"_s);

    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    consulta.resposta = u"2"_s;
    tela.DBGrid1->setFocus();
    QTest::keyClick(tela.DBGrid1, Qt::Key_Plus);
    EXPECT_EQ(consulta.tabelas, (QStringList{u"t_itens"_s, u"t_itens"_s}));
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(tela.DBEdit21->text(), u"150,00"_s);

    // Quantity 2 typed into the first row's cell.
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::qtde));
    // Typing on the cell opens its editor with what was typed (F2 is the vehicle dialog).
    QTest::keyClicks(tela.DBGrid1, u"2"_s);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(editor));
    EXPECT_EQ(qobject_cast<QLineEdit *>(editor)->text(), u"2"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on the next turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.DBEdit21->text(), u"250,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"250,00"_s);

    digitar(tela.DBEdit22, u"25,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"225,00"_s);
    EXPECT_EQ(tela.regras().itens[0].vDesc, money("20,00"));
    EXPECT_EQ(tela.regras().itens[1].vDesc, money("5,00"));

    tela.DBComboBox2->setCurrentText(u"FOB"_s);
    digitar(tela.DBEdit15, u"10,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"235,00"_s);

    // "-" removes the current row.
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The invoice discounts typed on the screen, for a customer of another
// state and one of the company's: each value leaves its percentage of the
// net products and each percentage its value (within the state the value
// stays and the percentage is 0, and a percentage gives no value);
// "Abater da BC" spreads the tax discounts over the items too; an IPI typed
// over by more than 1,00 becomes the rate of every item with IPI.
TEST_P(TelaDaNotaTest, DescontosDosImpostosAbaterDaBCEIPIPeloTeclado)
{
    struct Caso
    {
        const char *uf;
        const char *pICMS, *vPIS, *pCOFINS; // shown after leaving 9,00 / 2 / 2,25
        // The ICMS value once its percentage field was passed through (Tab
        // goes there from the value): within the state that zeroes it.
        const char *vICMSDepois;
        const char *vDescAbatido[2]; // the items' discounts with "Abater da BC"
    } casos[] = {
        {"MG", "4,00", "4,50", "1,00", "9,00", {"32,60", "8,15"}},
        {"SP", "0,00", "0,00", "0,00", "0,00", {"20,00", "5,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.uf);
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        digitar(tela.DBEdit4, QString::number(inserirCliente(QString::fromLatin1(c.uf))));
        auto a = linha(u"2"_s, u"100,00"_s, u"12"_s);
        a.aliqIPI = money("10");
        auto b = linha(u"1"_s, u"50,00"_s, u"12"_s);
        tela.regras().itens = {a, b};
        tela.regras().RecalcularItens(true);
        tela.itens().atualizar();
        ASSERT_EQ(tela.regras().cab.vlpro, money("250,00"));

        digitar(tela.DBEdit22, u"25,00"_s);
        EXPECT_EQ(tela.regras().itens[0].vDesc, money("20,00"));
        EXPECT_EQ(tela.regras().itens[1].vDesc, money("5,00"));
        digitar(tela.DBEdit31, u"9,00"_s);
        EXPECT_EQ(tela.DBEdit31->text(), u"9,00"_s) << "the typed value stays";
        EXPECT_EQ(tela.DBEdit34->text(), QString::fromLatin1(c.pICMS));
        digitar(tela.DBEdit33, u"2"_s);
        EXPECT_EQ(tela.DBEdit32->text(), QString::fromLatin1(c.vPIS));
        EXPECT_EQ(tela.DBEdit33->text(), u"2,00"_s);
        EXPECT_EQ(tela.DBEdit31->text(), QString::fromLatin1(c.vICMSDepois));
        digitar(tela.DBEdit36, u"2,25"_s);
        EXPECT_EQ(tela.DBEdit35->text(), QString::fromLatin1(c.pCOFINS));
        EXPECT_EQ(tela.regras().itens[0].vDesc, money("20,00")) << "without \"Abater da BC\" only the discount";

        // On its box, where the user clicks it.
        const QPoint caixa(8, tela.chkabaterBc->height() / 2);
        QTest::mouseClick(tela.chkabaterBc, Qt::LeftButton, {}, caixa);
        ASSERT_TRUE(tela.chkabaterBc->isChecked());
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(tela.regras().itens[k].vDesc, money(c.vDescAbatido[k])) << "linha " << k;
        EXPECT_EQ(tela.regras().itens[0].base, money("200,00") - money(c.vDescAbatido[0]));
        QTest::mouseClick(tela.chkabaterBc, Qt::LeftButton, {}, caixa);
        EXPECT_EQ(tela.regras().itens[0].vDesc, money("20,00"));

        // IPI: 10 % of the first item's 200,00, as the items were summed
        // before the discount; the rate typed over is taken of the items'
        // 200,00 less their 10 % share of the discount.
        ASSERT_EQ(tela.DBEdit30->text(), u"20,00"_s);
        digitar(tela.DBEdit30, u"20,80"_s);
        EXPECT_EQ(tela.regras().itens[0].aliqIPI, money("10")) << "0,80 apart: nothing changes";
        digitar(tela.DBEdit30, u"27,00"_s);
        EXPECT_EQ(tela.regras().itens[0].aliqIPI, money("15")) << "27,00 over 180,00";
        EXPECT_TRUE(tela.regras().itens[1].aliqIPI.isZero()) << "an item without IPI stays without";
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    }
}

// The import buttons of the items panel, each by its input box: the
// model-55 invoice 60 (two items of 100,00 and 50,00 today, invoiced at
// 90,00 and 45,00) under the caption of the transfer when "Importar itens
// da transferência" is ticked, cancel importing nothing, "++" taking the rows
// of the NFC-e 61 too; the header follows what was copied, and the weight and
// volumes buttons sum the items.
TEST_P(TelaDaNotaTest, BotoesDeImportacaoPelasCaixasDeNumero)
{
    const QString nota = u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO) VALUES (?, 1, ?, '1', ?)"_s;
    db().command(nota, {601, 60, u"55"_s});
    db().command(nota, {602, 61, u"65"_s});
    const QString item = u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, SEQ, CDITEM, DEITEM, UND, QTDE, PRECO, vDesc, "
                         "CODCST, PICMS, CODCLA, CFOP, bcICMS, vICMS, PESO) "
                         "VALUES (?, 1, ?, ?, ?, ?, 'UN', ?, ?, ?, '000', 18, '22222222', '5102', ?, ?, ?)"_s;
    db().command(item, {601, 60, 1, 1, u"PARAFUSO"_s, 2, 90, 5, 175, 31.5, 2.5});
    db().command(item, {601, 60, 2, 2, u"ARRUELA"_s, 3, 45, 0, 135, 24.3, 1});
    db().command(item, {602, 61, 3, 3, u"REFRIGERANTE"_s, 4, 9, 0, 36, 6.48, 1});
    struct Importacao
    {
        const char *nome;
        bool doMaisMais, transferencia, cancelar;
        const char *titulo, *numero;
        int linhas;
        const char *produtos, *vldes;
    } casos[] = {
        {"nota modelo 55", false, false, false, "Importar Itens da Nota", "60", 2, "350,00", "5,00"},
        {"nota da transferencia", false, true, false, "Importar Itens da Transferência", "60", 2, "350,00", "5,00"},
        {"cancelada", false, false, true, "Importar Itens da Nota", "60", 0, "0,00", "0,00"},
        {"mais mais da NFC-e", true, false, false, "Importar Itens NF", "61", 1, "36,00", "0,00"},
    };
    for (const Importacao &c : casos) {
        SCOPED_TRACE(c.nome);
        nfe::TF_Nfs tela(contexto);
        abrirParaUmClienteDeSP(tela);
        tela.CheckBox4->setChecked(c.transferencia);
        QString titulo, rotulo;
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            titulo = d->windowTitle();
            rotulo = d->labelText();
            if (c.cancelar) {
                d->reject();
                return;
            }
            d->setTextValue(QString::fromLatin1(c.numero));
            d->accept();
        });
        QTest::mouseClick(c.doMaisMais ? tela.SpeedButton8 : tela.SpeedButton10, Qt::LeftButton);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(rotulo, u"Número"_s);
        ASSERT_EQ(tela.regras().itens.size(), std::size_t(c.linhas));
        EXPECT_EQ(tela.DBEdit21->text(), QString::fromLatin1(c.produtos)) << "Produtos";
        EXPECT_EQ(tela.DBEdit22->text(), QString::fromLatin1(c.vldes)) << "Desconto";
        if (c.linhas > 0 && !c.doMaisMais)
            EXPECT_EQ(tela.regras().itens[0].preco, preco("100")) << "today's list price";
        if (c.doMaisMais)
            EXPECT_EQ(tela.regras().itens[0].preco, preco("9")) << "the row's own price";
        QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton);
        QTest::mouseClick(tela.SpeedButton55, Qt::LeftButton);
        Currency peso, volumes;
        for (const auto &it : tela.regras().itens) {
            peso += it.qtde * it.peso;
            volumes += it.qtde;
        }
        EXPECT_EQ(tela.regras().cab.peso, peso);
        EXPECT_EQ(tela.regras().cab.qtvol, volumes);
        EXPECT_EQ(tela.DBEdit20->text(), volumes.toInvariantString(0).rightJustified(3, u'0')) << "Volumes";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The operation typed into "CFOP" and left with Tab: each refusal in its
// own box (caption "NFe" and the error icon for the two the register
// decides, the program's message for the industry's), the cursor back in
// the field; an operation applied sends the cursor to the items when the
// invoice has a customer and to the customer otherwise; an empty field
// frees the payment plan; an entry operation typed after the order takes
// the order's whole quantities again.
void inserirPedidosEfetivoECancelado(Session &s, int cliente);

TEST_P(TelaDaNotaTest, OperacaoDigitadaNoCampoCFOP)
{
    const QString cfop = u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, INDUSTRIA, SEMPAGTO, ICMSCFOP) "
                         "VALUES (?, ?, 'S', 'N', ?, ?, ?)"_s;
    db().command(cfop, {u"5949"_s, u"OUTRA SAIDA"_s, u"N"_s, u"N"_s, 0});
    db().command(cfop, {u"5101"_s, u"VENDA INDUSTRIA"_s, u"S"_s, u"N"_s, 18});
    using K = DialogRequest::Kind;
    struct Caso
    {
        const char *nome, *uf, *codigo;
        bool comCliente;
        const char *mensagem;
        K tipo;
        const char *titulo;
        const char *foco;
    } casos[] = {
        {"nao cadastrado", "SP", "5999", true, "CFOP Inválido!", K::Erro, "NFe", "DBEdit1"},
        {"sem ICMS no estado com item tributado", "SP", "5949", true, "CFOP Inválido para essa NFe!", K::Erro, "NFe",
         "DBEdit1"},
        {"sem ICMS para outro estado", "MG", "5949", true, "", K::Erro, "", "DBGrid1"},
        {"de industria numa loja", "SP", "5101", true, "CFOP NÃO PERMITIDO PARA ESTA EMPRESA!", K::Mensagem, "",
         "DBEdit1"},
        {"venda com cliente", "SP", "5102", true, "", K::Erro, "", "DBGrid1"},
        {"venda sem cliente", "SP", "5102", false, "", K::Erro, "", "DBEdit4"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        if (c.comCliente)
            digitar(tela.DBEdit4, QString::number(inserirCliente(QString::fromLatin1(c.uf))));
        tela.regras().itens = {linha(u"1"_s, u"10,00"_s, u"18"_s)};
        tela.itens().atualizar();
        caixas.setDefaultAnswer(u"OK"_s);
        tela.DBEdit1->setFocus();
        tela.DBEdit1->selectAll();
        QTest::keyClicks(tela.DBEdit1, QString::fromLatin1(c.codigo));
        QTest::keyClick(tela.DBEdit1, Qt::Key_Tab);
        if (QByteArray(c.mensagem).isEmpty()) {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        } else {
            ASSERT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(caixas.last().kind, c.tipo);
            if (c.tipo == K::Erro)
                EXPECT_EQ(caixas.last().caption, QString::fromLatin1(c.titulo));
        }
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
        caixas.setDefaultAnswer(std::nullopt);
    }

    // Nothing typed: the payment plan may be chosen.
    {
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        tela.cbParcelamento->setEnabled(false);
        digitar(tela.DBEdit1, QString());
        EXPECT_TRUE(tela.cbParcelamento->isEnabled());
    }

    // Order 900 of two units, one already on an invoice sent: the sale takes
    // the one left, the entry operation both.
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedidosEfetivoECancelado(db(), cliente);
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, MODELO, NRVEN, EMPVEN, ST, ENV) "
                 "VALUES (700, 1, 70, '1', '55', 900, 1, 'A', 'S')"_s);
    db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, CDITEM, QTDE, REGITSVEN) VALUES (700, 1, 70, 1, 1, "
                 "(SELECT MIN(REGISTRO) FROM T_ITSVEN WHERE NRVEN_IV = 900))"_s);
    nfe::TF_Nfs tela(contexto);
    mostrar(tela);
    pedirNaTela(tela, u"900"_s);
    ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela.regras().itens[0].qtde, money("1"));
    digitar(tela.DBEdit1, u"3102"_s);
    ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela.regras().itens[0].qtde, money("2"));
    EXPECT_EQ(tela.regras().cab.cfop, u"3102"_s);
}

// "N" or "n" before an order's number is no invoice's mark ("nf" is): the
// text is taken as an order number, no order has it, and the invoice
// loaded before gives way to a new empty one.
TEST_P(TelaDaNotaTest, PedidoComUmaLetraNaoEncontradoDeixaANotaVazia)
{
    inserirPedidosEfetivoECancelado(db(), inserirCliente(u"SP"_s));
    for (const QString &digitado : {u"N900"_s, u"n900"_s}) {
        SCOPED_TRACE(digitado.toStdString());
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        pedirNaTela(tela, u"900"_s);
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
        pedirNaTela(tela, digitado);
        ASSERT_EQ(caixas.texts(), QStringList{u"Pedido não encontrado!"_s});
        EXPECT_EQ(caixas.last().kind, DialogRequest::Kind::Mensagem);
        EXPECT_TRUE(tela.regras().itens.empty());
        EXPECT_EQ(tela.regras().cab.nrven, 0);
        EXPECT_TRUE(tela.Edit1->isEnabled());
        caixas.setDefaultAnswer(std::nullopt);
    }
}

// The status bar names the environment the note is actually sent to, even
// when the keys written at login say otherwise (the configuration changed
// since) or the configuration leaves it blank.
TEST_P(TelaDaNotaTest, AmbienteMostradoEOUsadoNaEmissao)
{
    struct Caso
    {
        const char *nome;
        QString modonfe;
        QString chaveGravada;
        bool producao;
    };
    const Caso casos[] = {
        {"P issues in production", u"P"_s, u"1"_s, true},
        {"H issues in homologation", u"H"_s, u"2"_s, false},
        {"blank issues in homologation", QString(), u"2"_s, false},
        {"blank with a stale production key", QString(), u"1"_s, false},
        {"P with a stale homologation key", u"P"_s, u"2"_s, true},
        {"lower-case p with blanks", u" p "_s, QString(), true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        contexto.config.SetMODONFE(caso.modonfe);
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"Ambiente"_s, caso.chaveGravada);
        nfe::TF_Nfs tela(contexto);
        EXPECT_EQ(tela.status->text(),
                  u"NFe Versão 4.00 - Ambiente de "_s + (caso.producao ? u"Produção"_s : u"Homologação"_s));
        EXPECT_EQ(tela.VIVoNFe1().Configuracoes().WebServices().Ambiente,
                  caso.producao ? dfe::TVIVoTipoAmbiente::taProducao : dfe::TVIVoTipoAmbiente::taHomologacao);
    }
}

TEST_P(TelaDaNotaTest, GradeSemCFOPPedeOCFOP)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    caixas.answer(u"OK"_s);
    tela.DBGrid1->setFocus();
    EXPECT_EQ(caixas.texts(), QStringList{u"Favor informar o CFOP!"_s});
}

TEST_P(TelaDaNotaTest, MaisDoConsumidorAbreOSeletorDeProdutos)
{
    const int consumidor = inserirCliente(u"SP"_s);
    contexto.config.SetCODCONS(consumidor);
    int abertos = 0;
    contexto.telas.registrar(u"Tf_ImportaProdutos"_s, [&abertos](shell::IContextoDoMenu &, QWidget *dono) {
        ++abertos;
        return new QWidget(dono);
    });
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.DBEdit4, QString::number(consumidor));
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(abertos, 1);
    EXPECT_TRUE(consulta.tabelas.isEmpty());
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
}

TEST_P(TelaDaNotaTest, MenosSemItensAvisa)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Lista de items da nota está vazia!"_s});
}

TEST_P(TelaDaNotaTest, TextosDoItemNaColunaDaDescricao)
{
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    tela.regras().itens[0].infoAdic = u"lote 12"_s;
    tela.regras().itens[0].obs = u"fragil"_s;
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::deitem));
    EXPECT_FALSE(tela.Memo2->isHidden());
    EXPECT_EQ(tela.Memo2->toPlainText(), u"LOTE 12  FRAGIL"_s);
    tela.Memo2->setFocus();
    QTest::keyClick(tela.Memo2, Qt::Key_Escape);
    EXPECT_TRUE(tela.Memo2->isHidden());
}

// What the texts memo shows for each mix of an item's texts, on the
// description column only.
TEST_P(TelaDaNotaTest, TextosDoItemCadaCombinacao)
{
    using M = nfe::ItensDaNotaModel;
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    consulta.resposta = u"2"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    const struct
    {
        const char *regra, *infoAdic, *infoAdic2, *obs;
        int coluna;
        const char *mostrado; // nullptr: hidden
    } casos[] = {
        {"both texts then the note", "lote 12", "validade 2027", "fragil", M::deitem, "LOTE 12 VALIDADE 2027 FRAGIL"},
        {"without the first text the description, not the second", "", "validade 2027", "fragil", M::deitem,
         "ARRUELA FRAGIL"},
        {"a note equal to the first text is said once", "lote 12", "", " lote 12 ", M::deitem, "LOTE 12  "},
        {"only the note", "", "", "fragil", M::deitem, "ARRUELA FRAGIL"},
        {"blank texts hide it", " ", "", " ", M::deitem, nullptr},
        {"another column hides it", "lote 12", "validade 2027", "fragil", M::qtde, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &it = tela.regras().itens[0];
        it.infoAdic = QString::fromUtf8(c.infoAdic);
        it.infoAdic2 = QString::fromUtf8(c.infoAdic2);
        it.obs = QString::fromUtf8(c.obs);
        tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, c.coluna == M::deitem ? M::qtde : M::deitem));
        tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, c.coluna));
        if (!c.mostrado) {
            EXPECT_TRUE(tela.Memo2->isHidden());
            EXPECT_TRUE(tela.Memo2->toPlainText().isEmpty());
            continue;
        }
        EXPECT_FALSE(tela.Memo2->isHidden());
        EXPECT_EQ(tela.Memo2->toPlainText(), QString::fromUtf8(c.mostrado));
    }
}

TEST_P(TelaDaNotaTest, ClienteIncentivadoRecusadoReiniciaANota)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    caixas.answer(u"OK"_s);
    digitar(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s, {{u"INCENTIV"_s, u"S"_s}})));
    EXPECT_EQ(caixas.texts(), QStringList{nfe::RegrasDaNota::MensagemIncentivadoRecusado()});
    EXPECT_EQ(tela.regras().cab.cdcli, 0);
}

TEST_P(TelaDaNotaTest, ClassificacaoMostraOErroDoServico)
{
    StandInServer servidor;
    servidor.enqueue(StandInResponse::json(500, R"({"erro":"indisponivel"})"));
    qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", servidor.url().toUtf8());
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.temInternet = [] { return true; };
    abrirParaUmClienteDeSP(tela);
    consulta.resposta = u"1"_s;
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.Panel8, Qt::LeftButton);
    // The screen stays responsive while the request runs.
    EXPECT_TRUE(tela.classificando());
    // The answer comes in milliseconds; the limit only guards a hang.
    QElapsedTimer relogioDaEspera;
    relogioDaEspera.start();
    while (tela.classificando() && relogioDaEspera.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(tela.classificando()) << "the classification still runs after 60 s; requests the stand-in saw: "
                                       << servidor.requestCount();
    qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS");
    qunsetenv("VENDRIX_EXTRA_CA");
    EXPECT_EQ(caixas.texts(), QStringList{uR"(ERRO_API: {"erro":"indisponivel"})"_s});
    EXPECT_EQ(servidor.requestCount(), 1);
}

// The IBS/CBS panel lights up under the pointer and sinks while held; a
// press released away from it runs nothing.
TEST_P(TelaDaNotaTest, PainelIBSCBSAcendeSobOPonteiroEAfundaAoPressionar)
{
    nfe::TF_Nfs tela(contexto);
    tela.temInternet = [] { return false; };
    tela.show();
    QApplication::setActiveWindow(&tela);
    QFrame *painel = tela.Panel8;
    const auto cor = [painel] { return painel->palette().color(QPalette::Window); };
    EXPECT_EQ(painel->findChild<QLabel *>()->text(), u"IBS/CBS"_s);
    EXPECT_EQ(cor(), QColor(176, 80, 0));
    const QPointF centro = QRectF(painel->rect()).center();
    QEnterEvent entra(centro, painel->mapTo(&tela, centro), painel->mapToGlobal(centro));
    QApplication::sendEvent(painel, &entra);
    EXPECT_EQ(cor(), QColor(192, 96, 0));
    EXPECT_EQ(painel->frameShadow(), QFrame::Raised);

    QTest::mousePress(painel, Qt::LeftButton, {}, centro.toPoint());
    EXPECT_EQ(painel->frameShadow(), QFrame::Sunken);
    QTest::mouseRelease(painel, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(painel->frameShadow(), QFrame::Raised);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "released away: nothing asked";

    QEvent sai(QEvent::Leave);
    QApplication::sendEvent(painel, &sai);
    EXPECT_EQ(cor(), QColor(176, 80, 0));

    caixas.answer(u"OK"_s);
    QTest::mouseClick(painel, Qt::LeftButton, {}, centro.toPoint());
    EXPECT_EQ(caixas.texts(), QStringList{u"ERRO_VALIDACAO: Sem conexão com a internet."_s});
}

TEST_P(TelaDaNotaTest, CadastroDeCFOPPeloTeclado)
{
    nfe::TF_CadCFOP tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.Edit1, u"5102"_s);
    EXPECT_EQ(tela.DBEdit2->text(), u"VENDA 5102"_s);
    digitar(tela.Edit1, u"5949"_s);
    EXPECT_TRUE(tela.DBEdit2->text().isEmpty());
    digitar(tela.DBEdit2, u"outras saidas"_s);
    EXPECT_EQ(tela.DBEdit2->text(), u"OUTRAS SAIDAS"_s);
    tela.DBEdit4->setFocus();
    QTest::keyClicks(tela.DBEdit4, u"xs"_s);
    // Only E and S get into the direction.
    EXPECT_EQ(tela.DBEdit4->text(), u"S"_s);
    QTest::mouseClick(tela.DBCheckBox5, Qt::LeftButton);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.Button3, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"OUTRAS SAIDAS"_s);
    EXPECT_EQ(db().scalar(u"SELECT SEMPAGTO FROM T_CFOP WHERE CDCFOP = '5949'"_s).toString(), u"S"_s);

    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, CFOP, TIPONF) VALUES (1, 1, '1', '5949', 'NFE')"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.Button2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Erro!, Existe movimento para este CFOP!"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '5949'"_s).toInt(), 1);
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
}

TEST_P(TelaDaNotaTest, DeclaracaoDeImportacaoChegaACadaItem)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"10"_s), linha(u"2"_s, u"20"_s), linha(u"3"_s, u"30"_s)};
    for (int k = 0; k < 3; ++k) {
        r.itens[std::size_t(k)].seq = 11 + k;
        r.itens[std::size_t(k)].cditem = 1 + k;
    }
    nfe::DeclaracoesDaNota memTab;
    TT_DI di;
    {
        nfe::TF_DeclaracaoDeImportacao d(contexto, di);
        d.show();
        QApplication::setActiveWindow(&d);
        digitar(d.edtNumero, u"di2026/1"_s);
        d.edtData->setFocus();
        d.edtData->home(false);
        QTest::keyClicks(d.edtData, u"02032026"_s);
        d.cbViaTransp->setCurrentText(u"tvMaritima"_s);
        ASSERT_TRUE(d.btnSalvarClick());
    }
    EXPECT_EQ(di.NDI(), u"DI2026/1"_s);
    EXPECT_EQ(di.DDI().date(), QDate(2026, 3, 2));
    EXPECT_FALSE(di.dDesemb().isValid());
    memTab.AplicarDeclaracao(di, r.itens, 1);
    ASSERT_EQ(memTab.linhas.size(), 3u);
    for (const auto &it : r.itens) {
        const auto doItem = memTab.DoItem(it);
        ASSERT_EQ(doItem.size(), 1u) << it.cditem;
        EXPECT_EQ(doItem.front()->tpViaTransp(), u"tvMaritima"_s);
    }
    // The same item and number again changes its row, adds none.
    di.SettpIntermedio(u"tiEncomenda"_s);
    memTab.AplicarDeclaracao(di, r.itens, 1);
    EXPECT_EQ(memTab.linhas.size(), 3u);
    EXPECT_EQ(memTab.DoItem(r.itens[1]).front()->tpIntermedio(), u"tiEncomenda"_s);
    {
        // Reopened: a blank clearance date stays blank; an unreadable one is refused.
        nfe::TF_DeclaracaoDeImportacao d(contexto, di);
        EXPECT_EQ(d.edtData->text(), u"02/03/2026"_s);
        EXPECT_EQ(d.edtDataDesemb->text(), u"//"_s);
        d.edtDataDesemb->setText(u"31/02/2026"_s);
        caixas.answer(u"OK"_s);
        EXPECT_FALSE(d.btnSalvarClick());
        EXPECT_EQ(caixas.texts().size(), 1);
    }
}

TEST_P(TelaDaNotaTest, TransportadoraEOrdemDeFabricacao)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ESTFOR, CIDFOR) VALUES "
                 "(31, 'TRANSPORTES RAPIDO', '44555666000170', '998877', 'MG', 'UBERABA')"_s);
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"INSERT INTO T_OFS (NUMOF, CDCLI, DEOF, STATUS) VALUES ('0001/2026', ?, 'GALPÃO', 'A')"_s, {cliente});
    // The lookup's view gives each order with its customer's name.
    auto v = db().exec(u"SELECT decli, numof FROM viewConsOFs"_s);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toString(), u"CLIENTE "_s + QString::number(cliente));
    EXPECT_EQ(v.value(1).toString(), u"0001/2026"_s);

    ConsultaDeTeste consulta{contexto};
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    digitar(tela.DBEdit7, u"31"_s);
    EXPECT_EQ(tela.DBEdit8->text(), u"TRANSPORTES RAPIDO"_s);
    EXPECT_EQ(tela.DBEdit9->text(), u"44555666000170"_s);
    EXPECT_EQ(tela.DBEdit11->text(), u"998877"_s);
    EXPECT_EQ(tela.DBEdit13->text(), u"MG"_s);
    EXPECT_EQ(tela.DBEdit14->text(), u"UBERABA"_s);
    // F4 on the carrier's code looks it up among the suppliers.
    consulta.resposta = u"31"_s;
    digitar(tela.DBEdit7, u"0"_s);
    EXPECT_TRUE(tela.DBEdit8->text().isEmpty());
    tela.DBEdit7->setFocus();
    QTest::keyClick(tela.DBEdit7, Qt::Key_F4);
    EXPECT_EQ(consulta.tabelas.last(), u"t_for"_s);
    EXPECT_EQ(tela.regras().cab.cdtrs, 31);
    EXPECT_EQ(tela.DBEdit8->text(), u"TRANSPORTES RAPIDO"_s);

    // A registered order is taken as typed; an unknown one offers the lookup.
    digitar(tela.DBEdit2, u"0001/2026"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(tela.regras().cab.numof, u"0001/2026"_s);
    consulta.resposta = u"0001/2026"_s;
    caixas.answer(u"Sim"_s);
    tela.DBEdit2->setText(u"9999/2026"_s);
    tela.DBEdit2Exit();
    EXPECT_EQ(caixas.texts(), QStringList{u"Ordem de Fabricação Inválida, deseja pesquisar?"_s});
    EXPECT_EQ(consulta.tabelas.last(), u"viewConsOFs"_s);
    EXPECT_EQ(tela.regras().cab.numof, u"0001/2026"_s);
    EXPECT_EQ(tela.DBEdit2->text(), u"0001/2026"_s);
    // "Não" keeps the typed number; an empty mask asks nothing.
    caixas.answer(u"Não"_s);
    tela.DBEdit2->setText(u"7777/2026"_s);
    tela.DBEdit2Exit();
    EXPECT_EQ(tela.regras().cab.numof, u"7777/2026"_s);
    caixas.clear();
    tela.DBEdit2->setText(u"    /    "_s);
    tela.DBEdit2Exit();
    EXPECT_TRUE(caixas.texts().isEmpty());
}

TEST_P(TelaDaNotaTest, FinalidadeParcelamentoEEmpresas)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (21, '30/60'), (22, '30/60/90')"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (3, 'FILIAL')"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Complementary, adjusting and returned-goods invoices show the panel for
    // the tax authority; only a return asks whether the supplier is in the Simples.
    const struct
    {
        int indice;
        bool painel, simples;
    } finalidades[] = {{0, false, false}, {1, true, false}, {2, true, false}, {3, true, true}, {4, false, false},
                       {5, false, false}};
    for (const auto &f : finalidades) {
        tela.cbfinalidade->setCurrentIndex(f.indice);
        EXPECT_EQ(tela.pnlFisco->isVisibleTo(&tela), f.painel) << f.indice;
        EXPECT_EQ(tela.chkFornDoSimples->isVisibleTo(&tela), f.simples) << f.indice;
        EXPECT_EQ(tela.regras().cab.finalidadenfe, f.indice + 1);
    }
    tela.PrepararNovaNota();
    EXPECT_EQ(tela.cbfinalidade->currentIndex(), 0);
    EXPECT_FALSE(tela.pnlFisco->isVisibleTo(&tela));

    const int indice = tela.cbParcelamento->findText(u"30/60"_s);
    ASSERT_GE(indice, 0);
    EXPECT_GE(tela.cbParcelamento->findText(u"30/60/90"_s), 0);
    tela.cbParcelamento->setCurrentIndex(indice);
    emit tela.cbParcelamento->activated(indice);
    EXPECT_EQ(tela.regras().cab.cdfpg, 21);

    // Entering the company list refills it and takes its first entry.
    tela.cbempcad->setCurrentIndex(tela.cbempcad->count() - 1);
    EXPECT_EQ(tela.regras().estado.empresaDoPedido, 3);
    tela.DBEdit1->setFocus();
    tela.cbempcad->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(tela.cbempcad->count(), 2);
    EXPECT_EQ(tela.cbempcad->currentText(), u"1"_s);
    EXPECT_EQ(tela.regras().estado.empresaDoPedido, 1);
}

// The window stays open as a tab while the office registers what a new shop
// lacks: a condition and a bank added meanwhile are offered at the next
// drop-down, and the entry already chosen stays chosen.
// The screen's own component takes the fiscal keys again at every new
// invoice, with the company's certificate number; no password of the keys is
// in the clear in the settings file or in the keys' own store.
// The keys live beyond a case: the next ones find them as they were.
class ChavesRestauradas
{
public:
    ChavesRestauradas()
    {
        QSettings chaves(u"Vendrix"_s, u"Vendrix"_s);
        for (const QString &k : chaves.allKeys())
            m_antes.insert(k, chaves.value(k));
    }
    ~ChavesRestauradas()
    {
        QSettings chaves(u"Vendrix"_s, u"Vendrix"_s);
        chaves.clear();
        for (auto it = m_antes.cbegin(); it != m_antes.cend(); ++it)
            chaves.setValue(it.key(), it.value());
    }

private:
    QVariantMap m_antes;
};

// Every section and key of a settings file, with its value.
QMap<QString, QMap<QString, QString>> ArquivoInteiro(const QString &arquivo)
{
    const IniFile ini = IniFile::load(arquivo);
    QMap<QString, QMap<QString, QString>> lido;
    for (const QString &secao : ini.sections())
        for (const QString &chave : ini.keys(secao))
            lido[secao][chave] = ini.value(secao, chave);
    return lido;
}

// The same, one "section/key=value" line each, for a failure one can read.
std::string EmLinhas(const QMap<QString, QMap<QString, QString>> &arquivo)
{
    QStringList linhas;
    for (auto s = arquivo.cbegin(); s != arquivo.cend(); ++s)
        for (auto k = s->cbegin(); k != s->cend(); ++k)
            linhas << s.key() + u'/' + k.key() + u'=' + k.value();
    return linhas.join(u'\n').toStdString();
}

TEST_P(TelaDaNotaTest, ChavesFiscaisNoComponenteDaTelaSemSenhaEmClaro)
{
    namespace CF = shell::ConfiguracaoFiscal;
    const ChavesRestauradas restaurar;
    const QStringList senhas{u"senha-do-certificado-1"_s, u"senha-do-proxy-2"_s, u"senha-do-smtp-3"_s};
    CF::GravarSenha(u"KorvisnfC"_s, u"SenhaCert"_s, senhas[0]);
    CF::GravarSenha(u"KorvisnfC/Proxy"_s, u"ProxySenha"_s, senhas[1]);
    CF::GravarSenha(u"KorvisnfC/eMail"_s, u"senha"_s, senhas[2]);
    CF::Gravar(u"KorvisnfC/Proxy"_s, u"ProxyHost"_s, u"127.0.0.1"_s);
    CF::Gravar(u"KorvisnfC/Proxy"_s, u"ProxyPorta"_s, u"3128"_s);
    CF::Gravar(u"KorvisnfC/Proxy"_s, u"ProxyUser"_s, u"usuario-do-proxy"_s);
    CF::Gravar(u"KorvisnfC"_s, u"PathPrincipal"_s, home.path() + u"/logs-fiscais"_s);
    CF::Gravar(u"KorvisnfC"_s, u"UnidadeFederada"_s, u"MG"_s);
    CF::Gravar(u"KorvisnfC"_s, u"Schemas"_s, home.path() + u"/schemas-fiscais"_s);
    // Neither key turns the messages or the saving off: the file says save.
    CF::Gravar(u"KorvisnfC"_s, u"Visualizar"_s, u"0"_s);
    CF::Gravar(u"KorvisnfC"_s, u"Salvar"_s, u"0"_s);
    contexto.empresa.SetCERTIFICADO(u"5A0F3C77"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    tela.mmEmailMsg->setPlainText(u"Volte sempre"_s);
    tela.PrepararNovaNota();
    auto &c = tela.VIVoNFe1().Configuracoes();
    EXPECT_EQ(c.Certificados().NumeroSerie(), u"5A0F3C77"_s);
    EXPECT_EQ(c.WebServices().UF(), u"MG"_s);
    EXPECT_EQ(c.WebServices().ProxyHost(), u"127.0.0.1"_s);
    EXPECT_EQ(c.WebServices().ProxyPort(), u"3128"_s);
    EXPECT_EQ(c.WebServices().ProxyUser(), u"usuario-do-proxy"_s);
    EXPECT_TRUE(c.WebServices().TemProxyPass());
    EXPECT_TRUE(c.Arquivos().PathSalvar().startsWith(home.path() + u"/logs-fiscais"_s)) << c.Arquivos().PathSalvar().toStdString();
    EXPECT_TRUE(c.Geral().VersaoDF == nfe::TpcnVersaoDF::ve400);
    EXPECT_TRUE(c.Arquivos().PathSchemas().startsWith(home.path() + u"/schemas-fiscais"_s))
        << c.Arquivos().PathSchemas().toStdString();
    EXPECT_TRUE(c.WebServices().Visualizar);
    EXPECT_TRUE(c.Geral().Salvar);

    CF::Gravar(u"KorvisnfC"_s, u"UnidadeFederada"_s, u"PR"_s);
    tela.PrepararNovaNota();
    EXPECT_EQ(c.WebServices().UF(), u"PR"_s) << "the keys read again for the new invoice";

    QSettings(u"Vendrix"_s, u"Vendrix"_s).sync();
    for (const QString &arquivo : {CF::ArquivoDeConfiguracao(), CF::ArquivoDasChaves()}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        const QByteArray inteiro = f.readAll();
        for (const QString &senha : senhas)
            EXPECT_FALSE(inteiro.contains(senha.toUtf8())) << arquivo.toStdString() << " holds " << senha.toStdString();
    }
    EXPECT_EQ(nfe::MensagemDoEmail::Ler(CF::ArquivoDeConfiguracao()), QStringList{u"Volte sempre"_s});
}

// Each new invoice writes the screen's copy of the fiscal keys into the
// terminal's settings file: every value distinct, read back whole. The
// certificate's number is the company's (not the key's), the CNPJ the
// session's, the CEP its digits; no password is in the file; the sections
// the copy does not own stay; the memo's lines are kept.
TEST_P(TelaDaNotaTest, CopiaDaConfiguracaoFiscalNoArquivoLidaInteira)
{
    namespace CF = shell::ConfiguracaoFiscal;
    const ChavesRestauradas restaurar;
    const QString arquivo = CF::ArquivoDeConfiguracao();
    {
        IniFile antes;
        antes.setValue(u"CONFIG"_s, u"DanfePor"_s, u"2"_s);
        antes.setValue(u"Email"_s, u"Host"_s, u"antigo.example"_s);
        antes.save(arquivo);
    }
    const QList<std::array<QString, 3>> chaves{
        {u"KorvisnfC/eMail"_s, u"ServidorSMTP"_s, u"127.0.0.1"_s},
        {u"KorvisnfC/eMail"_s, u"porta"_s, u"2525"_s},
        {u"KorvisnfC/eMail"_s, u"email"_s, u"loja@loja-azul.example"_s},
        {u"KorvisnfC/eMail"_s, u"assunto"_s, u"Loja Azul Tintas"_s},
        {u"KorvisnfC/eMail"_s, u"ssl"_s, u"1"_s},
        {u"KorvisnfC/Proxy"_s, u"ProxyHost"_s, u"127.0.0.2"_s},
        {u"KorvisnfC/Proxy"_s, u"ProxyPorta"_s, u"3128"_s},
        {u"KorvisnfC/Proxy"_s, u"ProxyUser"_s, u"usuario-do-proxy"_s},
        {u"KorvisnfC"_s, u"CaminhoCert"_s, u"/certificados/loja.pfx"_s},
        {u"KorvisnfC"_s, u"NoSerieCertificado"_s, u"CHAVE-NAO-USADA"_s},
        {u"KorvisnfC"_s, u"TipoDanfe"_s, u"1"_s},
        {u"KorvisnfC"_s, u"FormaEmissao"_s, u" 6 "_s},
        {u"KorvisnfC"_s, u"DanfeLogo"_s, u"/logos/azul.png"_s},
        {u"KorvisnfC"_s, u"Salvar"_s, u"0"_s},
        {u"KorvisnfC"_s, u"PathPrincipal"_s, u"/fiscal/logs"_s},
        {u"KorvisnfC"_s, u"Schemas"_s, u"/fiscal/schemas"_s},
        {u"KorvisnfC"_s, u"UnidadeFederada"_s, u"MG"_s},
        {u"KorvisnfC"_s, u"Ambiente"_s, u"1"_s},
        {u"KorvisnfC"_s, u"Visualizar"_s, u"0"_s},
    };
    for (const auto &[grupo, chave, valor] : chaves)
        CF::Gravar(grupo, chave, valor);
    const QStringList senhas{u"senha-do-certificado-7"_s, u"senha-do-proxy-8"_s, u"senha-do-smtp-9"_s};
    CF::GravarSenha(u"KorvisnfC"_s, u"SenhaCert"_s, senhas[0]);
    CF::GravarSenha(u"KorvisnfC/Proxy"_s, u"ProxySenha"_s, senhas[1]);
    CF::GravarSenha(u"KorvisnfC/eMail"_s, u"senha"_s, senhas[2]);
    contexto.empresa.SetCERTIFICADO(u" 5A0F3C77 "_s);
    contexto.empresa.SetIEEMP(u"062307904.00-81"_s);
    contexto.empresa.SetDEEMP(u"LOJA AZUL TINTAS LTDA "_s);
    contexto.empresa.SetFANTEMP(u"LOJA AZUL"_s);
    contexto.empresa.SetFONEMP(u"(31) 3333-4444"_s);
    contexto.empresa.SetCEPEMP(u"30.130-110"_s);
    contexto.empresa.SetENDEMP(u"RUA DOS GOITACAZES"_s);
    contexto.empresa.SetNUMEMP(u"1201"_s);
    contexto.empresa.SetCOMPLEMP(u"LOJA 2"_s);
    contexto.empresa.SetBAIEMP(u"CENTRO"_s);
    contexto.empresa.SetCIDEMP(u"BELO HORIZONTE"_s);
    contexto.empresa.SetESTEMP(u"MG"_s);
    contexto.sessao.CNPJ = u"11222333000181"_s;
    contexto.sessao.ibgeemplog = 3106200;

    nfe::TF_Nfs tela(contexto);
    tela.show();
    tela.mmEmailMsg->setPlainText(u"Volte sempre\nLoja Azul"_s);
    tela.PrepararNovaNota();
    EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    const QMap<QString, QMap<QString, QString>> esperado{
        {u"CONFIG"_s, {{u"DanfePor"_s, u"2"_s}}},
        {u"Certificado"_s, {{u"Caminho"_s, u"/certificados/loja.pfx"_s}, {u"NumSerie"_s, u"5A0F3C77"_s}}},
        {u"Geral"_s,
         {{u"DANFE"_s, u"1"_s}, {u"FormaEmissao"_s, u"6"_s}, {u"LogoMarca"_s, u"/logos/azul.png"_s}, {u"Salvar"_s, u"1"_s}}},
        {u"Arquivos"_s, {{u"PathSalvar"_s, u"/fiscal/logs"_s}}},
        {u"WebService"_s, {{u"UF"_s, u"MG"_s}, {u"Ambiente"_s, u"1"_s}, {u"Visualizar"_s, u"1"_s}}},
        {u"Proxy"_s, {{u"Host"_s, u"127.0.0.2"_s}, {u"Porta"_s, u"3128"_s}, {u"User"_s, u"usuario-do-proxy"_s}}},
        {u"Emitente"_s,
         {{u"CNPJ"_s, u"11222333000181"_s},
          {u"IE"_s, u"062307904.00-81"_s},
          {u"RazaoSocial"_s, u"LOJA AZUL TINTAS LTDA"_s},
          {u"Fantasia"_s, u"LOJA AZUL"_s},
          {u"Fone"_s, u"(31) 3333-4444"_s},
          {u"CEP"_s, u"30130110"_s},
          {u"Logradouro"_s, u"RUA DOS GOITACAZES"_s},
          {u"Numero"_s, u"1201"_s},
          {u"Complemento"_s, u"LOJA 2"_s},
          {u"Bairro"_s, u"CENTRO"_s},
          {u"CodCidade"_s, u"3106200"_s},
          {u"Cidade"_s, u"BELO HORIZONTE"_s},
          {u"UF"_s, u"MG"_s}}},
        {u"Email"_s,
         {{u"Host"_s, u"127.0.0.1"_s},
          {u"Port"_s, u"2525"_s},
          {u"User"_s, u"loja@loja-azul.example"_s},
          {u"Assunto"_s, u"Loja Azul Tintas"_s},
          {u"SSL"_s, u"0"_s},
          {u"Mensagem"_s, nfe::MensagemDoEmail::Codificar({u"Volte sempre"_s, u"Loja Azul"_s})}}},
    };
    EXPECT_EQ(EmLinhas(ArquivoInteiro(arquivo)), EmLinhas(esperado));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inteiro = f.readAll();
        for (const QString &senha : senhas)
            EXPECT_FALSE(inteiro.contains(senha.toUtf8())) << "holds " << senha.toStdString();
    }

    // A new invoice copies the keys again.
    CF::Gravar(u"KorvisnfC"_s, u"UnidadeFederada"_s, u"PR"_s);
    CF::Gravar(u"KorvisnfC/Proxy"_s, u"ProxyPorta"_s, u"8080"_s);
    tela.PrepararNovaNota();
    const auto lido = ArquivoInteiro(arquivo);
    EXPECT_EQ(lido[u"WebService"_s][u"UF"_s], u"PR"_s);
    EXPECT_EQ(lido[u"Proxy"_s][u"Porta"_s], u"8080"_s);
}

// A machine without keys gets empty paths and 0 for the DANFE type and the
// emission form (homologation for the environment); a DANFE type or emission
// form that is not a number is told at each copy, stops it at that key,
// keeps the memo's lines and still lets the component take the keys.
TEST_P(TelaDaNotaTest, CopiaDaConfiguracaoFiscalSemChavesOuComValorQueNaoEhNumero)
{
    namespace CF = shell::ConfiguracaoFiscal;
    const ChavesRestauradas restaurar;
    const QString arquivo = CF::ArquivoDeConfiguracao();
    contexto.empresa.SetCERTIFICADO(u"77"_s);
    const struct
    {
        const char *nome;
        QString tipoDanfe, formaEmissao;
        QString erro; // the start of the one box shown; empty: none
        QMap<QString, QString> geral;
        bool emitente;
    } casos[] = {
        {"no keys", {}, {}, {}, {{u"DANFE"_s, u"0"_s}, {u"FormaEmissao"_s, u"0"_s}, {u"LogoMarca"_s, {}}, {u"Salvar"_s, u"1"_s}}, true},
        {"DANFE type not a number", u"A4"_s, u"1"_s, u"'A4' não é um valor inteiro válido (DANFE)"_s, {}, false},
        {"emission form not a number", u"1"_s, u"SVC"_s, u"'SVC' não é um valor inteiro válido (FormaEmissao)"_s,
         {{u"DANFE"_s, u"1"_s}}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
        QFile::remove(arquivo);
        if (!c.tipoDanfe.isEmpty())
            CF::Gravar(u"KorvisnfC"_s, u"TipoDanfe"_s, c.tipoDanfe);
        if (!c.formaEmissao.isEmpty())
            CF::Gravar(u"KorvisnfC"_s, u"FormaEmissao"_s, c.formaEmissao);
        if (!c.erro.isEmpty())
            CF::Gravar(u"KorvisnfC"_s, u"UnidadeFederada"_s, u"SC"_s);
        caixas.clear();
        if (!c.erro.isEmpty()) {
            caixas.answer(u"OK"_s);
            caixas.answer(u"OK"_s);
        }
        {
            nfe::TF_Nfs tela(contexto);
            tela.mmEmailMsg->setPlainText(u"Obrigado"_s);
            tela.PrepararNovaNota();
            if (c.erro.isEmpty()) {
                EXPECT_TRUE(caixas.shown().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
            } else {
                ASSERT_EQ(caixas.texts().size(), 2) << "once at the opening, once at the new invoice";
                for (const QString &t : caixas.texts())
                    EXPECT_TRUE(t.startsWith(c.erro)) << t.toStdString();
                EXPECT_EQ(tela.VIVoNFe1().Configuracoes().WebServices().UF(), u"SC"_s)
                    << "the component still takes the keys the copy did not reach";
            }
            EXPECT_EQ(nfe::MensagemDoEmail::Ler(arquivo), QStringList{u"Obrigado"_s})
                << "the memo is written with the copy, not only when the screen closes";
        }
        const auto lido = ArquivoInteiro(arquivo);
        EXPECT_EQ(lido.value(u"Certificado"_s), (QMap<QString, QString>{{u"Caminho"_s, {}}, {u"NumSerie"_s, u"77"_s}}));
        EXPECT_EQ(lido.value(u"Geral"_s), c.geral);
        EXPECT_EQ(lido.contains(u"Emitente"_s), c.emitente);
        if (c.emitente) {
            EXPECT_EQ(lido.value(u"Arquivos"_s), (QMap<QString, QString>{{u"PathSalvar"_s, {}}}));
            EXPECT_EQ(lido[u"WebService"_s][u"Ambiente"_s], u"2"_s);
        }
        EXPECT_EQ(nfe::MensagemDoEmail::Ler(arquivo), QStringList{u"Obrigado"_s}) << "the memo is kept";
    }
}

// The bank list: a blank entry, then by name only the banks that are active
// (or unmarked), issue boletos and have a number.
TEST_P(TelaDaNotaTest, BancosDoBoletoPeloNome)
{
    db().command(u"DELETE FROM T_BCO"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL) VALUES ('001', 'ZEBRA', 'S', 'S'), "
                 "('341', 'ITAU', NULL, 'S'), ('237', 'BRADESCO', '', 'S'), ('104', 'CAIXA', 'N', 'S'), "
                 "('033', 'ANTIGO', 'X', 'S'), ('', 'SEM NUMERO', 'S', 'S'), ('756', 'SICOOB', 'S', 'N')"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QStringList itens;
    for (int i = 0; i < tela.cbpor->count(); ++i)
        itens << tela.cbpor->itemText(i);
    EXPECT_EQ(itens, (QStringList{QString(), u"237-BRADESCO"_s, u"341-ITAU"_s, u"001-ZEBRA"_s}));
    EXPECT_EQ(tela.cbpor->currentIndex(), 0);
}

TEST_P(TelaDaNotaTest, ListasLidasDeNovoAoAbrirGuardamAEscolha)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    ASSERT_EQ(tela.cbParcelamento->findText(u"45 DIAS"_s), -1);
    const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
    ASSERT_GE(trintaDias, 0);
    tela.cbParcelamento->setCurrentIndex(trintaDias);
    const int bancosAntes = tela.cbpor->count();

    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (77, '45 DIAS')"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL) VALUES ('341', 'ITAU', 'S', 'S'), "
                 "('999', 'SEM BOLETO', 'S', 'N')"_s);
    const struct
    {
        QComboBox *lista;
        QString nova, escolhida;
    } casos[] = {{tela.cbParcelamento, u"45 DIAS"_s, u"30 DIAS"_s}, {tela.cbpor, u"341-ITAU"_s, QString()}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista->objectName().toStdString());
        EXPECT_EQ(c.lista->findText(c.nova), -1) << "not yet: nothing has dropped down";
        c.lista->showPopup();
        EXPECT_GE(c.lista->findText(c.nova), 0);
        EXPECT_EQ(c.lista->currentText(), c.escolhida);
        c.lista->hidePopup();
    }
    EXPECT_EQ(tela.cbpor->count(), bancosAntes + 1) << "only banks that issue boletos";
    EXPECT_EQ(tela.regras().cab.cdfpg, 0) << "a refill chooses nothing by itself";
}

// The receipt form of the receivables as the registry gives it.
class ReciboDeTeste final : public QWidget, public shell::IPreenchimentoDoRecibo
{
public:
    explicit ReciboDeTeste(QList<shell::DadosDoNovoRecibo> &recebidos) : m_recebidos(recebidos) {}
    void NovoRecibo(const shell::DadosDoNovoRecibo &d) override { m_recebidos << d; }

private:
    QList<shell::DadosDoNovoRecibo> &m_recebidos;
};

TEST_P(TelaDaNotaTest, PrevisaoDasParcelasAbreORecibo)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    caixas.answer(u"OK"_s);
    tela.SpeedButton9->click();
    EXPECT_EQ(caixas.texts(),
              QStringList{shell::RegistroDeTelas::MensagemNaoDisponivel(u"Emissão de Recibo Avulso"_s)});

    QList<shell::DadosDoNovoRecibo> recebidos;
    contexto.telas.registrar(u"Tf_Recibo"_s, [&recebidos](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *r = new ReciboDeTeste(recebidos);
        r->setParent(dono);
        return r;
    });
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (4, 'MARIA')"_s);
    const int cliente = inserirCliente(u"SP"_s);
    digitar(tela.DBEdit4, QString::number(cliente));
    tela.Edit1->setText(u"881"_s);
    tela.regras().vendedor = 4;
    tela.regras().cab.catotalNota = money("1234,56");
    tela.SpeedButton9->click();
    ASSERT_EQ(recebidos.size(), 1);
    EXPECT_EQ(recebidos[0].decli, u"CLIENTE "_s + QString::number(cliente));
    EXPECT_EQ(recebidos[0].ref1, u"REF PAGAMENTO PEDIDO NR. 881"_s);
    EXPECT_EQ(recebidos[0].ref2, u"VENDEDOR: MARIA"_s);
    EXPECT_EQ(recebidos[0].cnpjcpf, u"11.222.333/0001-81"_s);
    EXPECT_EQ(recebidos[0].valor, money("1234,56"));
}

TEST_P(TelaDaNotaTest, ConcluirConfereLiberaEGrava)
{
    ConsultaDeTeste consulta{contexto};
    db().command(u"UPDATE T_EMP SET ULTNFEMP = 120 WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    tela.regras().itens = {parafuso()};
    tela.regras().cab.vlpro = money("20,00");
    tela.regras().cab.catotalNota = money("20,00");
    tela.itens().atualizar(); // the header shows the new totals
    const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
    ASSERT_GE(trintaDias, 0);
    tela.cbParcelamento->setCurrentIndex(trintaDias);
    emit tela.cbParcelamento->activated(trintaDias);
    const auto notas = [&] { return db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(); };

    // An invoice without an order needs the supervisor's release.
    consulta.liberacao.ok = false;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(tela.btnConcluirClick());
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma a emissão da nota fiscal?"_s,
                                           u"A emissão deste tipo de Nota deve ser autorizada!"_s}));
    EXPECT_EQ(consulta.modosDeLiberacao, QList<int>{4});
    EXPECT_EQ(notas(), 0);

    // "Não" to the question writes nothing either; a missing CFOP is refused.
    consulta.liberacao.ok = true;
    caixas.clear();
    caixas.answer(u"Não"_s);
    EXPECT_FALSE(tela.btnConcluirClick());
    tela.DBEdit1->clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(tela.btnConcluirClick());
    EXPECT_EQ(caixas.texts().last(), u"Informe um CFOP Válido!!!"_s);
    EXPECT_EQ(notas(), 0);

    digitar(tela.DBEdit1, u"5102"_s);
    tela.cbParcelamento->setCurrentIndex(trintaDias);
    emit tela.cbParcelamento->activated(trintaDias);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    EXPECT_TRUE(tela.btnConcluirClick());
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma a emissão da nota fiscal?"_s, u"Nota Fiscal Emitida : 121"_s}));
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(db().scalar(u"SELECT NUMNF FROM T_NFS"_s).toInt(), 121);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLNF FROM T_NFS"_s)), money("20,00"));
    EXPECT_EQ(db().scalar(u"SELECT CDFPG FROM T_NFS"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_REC WHERE NUMNF = '121'"_s).toInt(), 1);
    // The screen is ready for the next invoice, the order field pointing at this one.
    EXPECT_EQ(tela.Edit1->text(), u"nf121"_s);
    EXPECT_TRUE(tela.regras().itens.empty());

    // "NF" and the number, in any case, reopen it as stored; it is not recorded again.
    const auto digitarPedido = [&](const QString &texto) {
        tela.Edit1->setFocus();
        tela.Edit1->selectAll();
        QTest::keyClicks(tela.Edit1, texto);
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
    };
    digitarPedido(u"NF121"_s);
    ASSERT_EQ(tela.regras().itens.size(), 1u);
    EXPECT_EQ(tela.regras().cab.numnf, 121);
    EXPECT_EQ(tela.regras().itens[0].qtde, money("2"));
    EXPECT_EQ(tela.regras().itens[0].deitem, u"PARAFUSO"_s);
    EXPECT_EQ(tela.regras().cab.catotalNota, money("20,00"));
    EXPECT_EQ(tela.regras().cab.cdfpg, 1);
    EXPECT_FALSE(tela.btnConcluir->isEnabled());
    caixas.clear();
    caixas.answer(u"OK"_s);
    digitarPedido(u"nf999"_s);
    EXPECT_EQ(caixas.texts(), QStringList{nfe::MensagemNotaNaoEncontrada()});
    EXPECT_TRUE(tela.regras().itens.empty());
    EXPECT_TRUE(tela.btnConcluir->isEnabled());
}

// An invoice without an order asks the supervisor's release, its prompt
// "Emissão só liberada com senha:" over the code and password alone, only
// of a user who is no administrator and lacks the right to issue it.
TEST_P(TelaDaNotaTest, LiberacaoDaNotaSemPedidoSoSemDireito)
{
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    const struct
    {
        const char *regra;
        bool administrador;
        bool direito;
        bool liberada;
        bool pedida;
    } casos[] = {
        {"a clerk, released", false, false, true, true},
        {"a clerk, refused", false, false, false, true},
        {"an administrator", true, false, false, false},
        {"the right to issue it", false, true, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        ConsultaDeTeste consulta{contexto};
        consulta.liberacao.ok = c.liberada;
        contexto.direitos = shell::DireitosDoUsuario(c.administrador ? u"ADMIN"_s : u"CAIXA"_s, c.administrador, {});
        if (c.direito)
            contexto.habilitados.insert(u"NfeAutorizaNotaFiscalSemPedido1"_s);
        else
            contexto.habilitados.remove(u"NfeAutorizaNotaFiscalSemPedido1"_s);
        const int antes = db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt();
        nfe::TF_Nfs tela(contexto);
        abrirParaUmClienteDeSP(tela);
        umItemEm30Dias(tela, parafuso());
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        caixas.answer(u"Sim"_s);
        const bool gravada = tela.btnConcluirClick();
        EXPECT_EQ(gravada, !c.pedida || c.liberada) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt() - antes, gravada ? 1 : 0);
        ASSERT_EQ(consulta.liberacoes.size(), c.pedida ? 1 : 0);
        if (c.pedida) {
            EXPECT_EQ(consulta.liberacoes[0].modo, 4);
            EXPECT_EQ(consulta.liberacoes[0].titulo, u"Emissão só liberada com senha:"_s);
            EXPECT_TRUE(consulta.liberacoes[0].esconderInformado) << "the granted-discount group is hidden";
        }
        if (c.pedida && !c.liberada) {
            EXPECT_EQ(caixas.texts().last(), u"A emissão deste tipo de Nota deve ser autorizada!"_s);
        }
        caixas.setDefaultAnswer(std::nullopt);
    }
}

// "Novo" empties the order field and the invoice and puts the keyboard on
// the order field; "Fechar" closes the screen.
TEST_P(TelaDaNotaTest, NovoLimpaANotaEFecharFechaATela)
{
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    umItemEm30Dias(tela, parafuso());
    {
        const QSignalBlocker b(tela.Edit1);
        tela.Edit1->setText(u"nf121"_s);
    }
    ASSERT_FALSE(tela.DBEdit4->text().isEmpty());
    tela.DBEdit2->setFocus();
    QTest::mouseClick(tela.BitBtn1, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
    EXPECT_TRUE(tela.Edit1->hasFocus());
    EXPECT_TRUE(tela.regras().itens.empty());
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0) << "the grid follows";
    EXPECT_TRUE(tela.DBEdit4->text().isEmpty()) << tela.DBEdit4->text().toStdString();
    EXPECT_EQ(tela.regras().cab.cdcli, 0);
    EXPECT_EQ(tela.regras().cab.catotalNota, Currency());
    EXPECT_TRUE(tela.btnConcluir->isEnabled());
    ASSERT_TRUE(tela.isVisible());
    QTest::mouseClick(tela.BitBtn3, Qt::LeftButton);
    EXPECT_FALSE(tela.isVisible());
}

// "Referenciar ID" ticked shows the tax authority's panel and "Fornecedor é
// do Simples"; unticked hides them again, by the mouse and by the space bar.
TEST_P(TelaDaNotaTest, ReferenciarIdMostraOPainelDoFisco)
{
    nfe::TF_Nfs tela(contexto);
    mostrar(tela);
    ASSERT_EQ(tela.cbfinalidade->currentIndex(), 0);
    ASSERT_FALSE(tela.pnlFisco->isVisibleTo(&tela));
    QTest::mouseClick(tela.chkrefereciarID, Qt::LeftButton);
    EXPECT_TRUE(tela.pnlFisco->isVisibleTo(&tela));
    EXPECT_TRUE(tela.chkFornDoSimples->isVisibleTo(&tela));
    QTest::mouseClick(tela.chkrefereciarID, Qt::LeftButton);
    EXPECT_FALSE(tela.pnlFisco->isVisibleTo(&tela));
    EXPECT_FALSE(tela.chkFornDoSimples->isVisibleTo(&tela));
    tela.chkrefereciarID->setFocus();
    QTest::keyClick(tela.chkrefereciarID, Qt::Key_Space);
    EXPECT_TRUE(tela.chkrefereciarID->isChecked());
    EXPECT_TRUE(tela.pnlFisco->isVisibleTo(&tela));
    EXPECT_TRUE(tela.chkFornDoSimples->isVisibleTo(&tela));
}

// The invoice is recorded with the purpose and the emission type chosen,
// each the first character of its list's text.
TEST_P(TelaDaNotaTest, FinalidadeETipoGravadosComoEscolhidos)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    const struct
    {
        const char *finalidade, *tipo;
        int finalidadeGravada, tipoGravado;
    } casos[] = {{"1-Normal", "1 - Normal - emissão normal;", 1, 1},
                 {"3-de Ajuste", "5 - Contingência FS-DA;", 3, 5},
                 {"6-Débito", "2 - Contingência FS-IA;", 6, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.finalidade);
        nfe::TF_Nfs tela(contexto);
        abrirParaUmClienteDeSP(tela);
        umItemEm30Dias(tela, parafuso());
        const int finalidade = tela.cbfinalidade->findText(QString::fromUtf8(c.finalidade));
        const int tipo = tela.cbtiponfe->findText(QString::fromUtf8(c.tipo));
        ASSERT_GE(finalidade, 0);
        ASSERT_GE(tipo, 0);
        tela.cbfinalidade->setCurrentIndex(finalidade);
        tela.cbtiponfe->setCurrentIndex(tipo);
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        caixas.answer(u"Sim"_s);
        ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
        caixas.setDefaultAnswer(std::nullopt);
        QSqlQuery q = db().exec(u"SELECT FINALIDADENFE, TIPONFE FROM T_NFS WHERE AUTOCOD = (SELECT MAX(AUTOCOD) FROM T_NFS)"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), c.finalidadeGravada);
        EXPECT_EQ(q.value(1).toInt(), c.tipoGravado);
    }
}

// A point typed in a number of the invoice's header is its comma, as in
// every number of the program: "12.5" is 12,5, where it was read as 125.
TEST_P(TelaDaNotaTest, PontoNosValoresDoCabecalhoEAVirgula)
{
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    const auto &c = tela.regras().cab;
    struct Caso
    {
        const char *campo;
        QLineEdit *edit;
        const Currency *valor; // read back after leaving; none where leaving recomputes it
    };
    const Caso casos[] = {
        {"freight", tela.DBEdit15, &c.vlfre},
        {"insurance", tela.DBEdit18, &c.vlseg},
        {"expenses", tela.DBEdit19, &c.vldesp},
        {"volumes", tela.DBEdit20, &c.qtvol},
        {"weight (the items' sum again)", tela.DBEdit17, nullptr},
        {"IPI", tela.DBEdit30, &c.vlipi},
        {"discount", tela.DBEdit22, nullptr},
        {"exchange discount", tela.DBEdit12, nullptr},
        {"ICMS relief", tela.DBEdit31, nullptr},
        {"ICMS relief %", tela.DBEdit34, nullptr},
        {"PIS relief", tela.DBEdit32, nullptr},
        {"PIS relief %", tela.DBEdit33, nullptr},
        {"COFINS relief", tela.DBEdit36, nullptr},
        {"COFINS relief %", tela.DBEdit35, nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.campo);
        k.edit->setFocus();
        k.edit->selectAll();
        QTest::keyClicks(k.edit, u"12.5"_s);
        EXPECT_EQ(k.edit->text(), u"12,5"_s);
        QTest::keyClick(k.edit, Qt::Key_Tab);
        emit k.edit->editingFinished();
        if (k.valor)
            EXPECT_EQ(*k.valor, money("12,5"));
        caixas.clear();
    }
}

// A customer cleared from "Cliente" is no customer: "Concluir" asks for one,
// puts the keyboard back on the field and records nothing.
TEST_P(TelaDaNotaTest, ClienteApagadoPedeOCliente)
{
    ConsultaDeTeste consulta{contexto};
    consulta.liberacao.ok = true;
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    umItemEm30Dias(tela, parafuso());
    tela.DBEdit4->setFocus();
    tela.DBEdit4->selectAll();
    QTest::keyClick(tela.DBEdit4, Qt::Key_Backspace);
    QTest::keyClick(tela.DBEdit4, Qt::Key_Tab);
    EXPECT_TRUE(tela.DBEdit4->text().isEmpty());
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(tela.btnConcluirClick());
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma a emissão da nota fiscal?"_s, u"Favor informar o Cliente!"_s}));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(), 0);
    EXPECT_TRUE(tela.DBEdit4->hasFocus());

}

// "Concluir" first asks the classification service for the items that
// lack their IBS/CBS classification and records what it answered; an error
// answer records the invoice as it was, unsaid; classified items ask nothing.
TEST_P(TelaDaNotaTest, ConcluirClassificaOsItensAntesDeGravar)
{
    const QByteArray classificado = R"({"itens":[{"item":1,"cditem":1,"resultado":{"cst_ibs_cbs":"000",
        "cclass_trib":"000001","ibs":{"aliquota":0.1},"cbs":{"aliquota":0.9}}}]})";
    struct Caso
    {
        const char *regra;
        bool jaClassificado;
        StandInResponse resposta;
        int pedidos;
        const char *gravado; // cclass_trib|cst_ibs_cbs|aliq_ibs|aliq_cbs
    };
    const Caso casos[] = {
        {"unclassified, the answer recorded", false, StandInResponse::json(200, classificado), 1, "000001|000|0.10|0.90"},
        {"unclassified, an error answer", false, StandInResponse::json(500, R"({"erro":"falhou"})"), 1, "||0.00|0.00"},
        {"classified already, nothing asked", true, StandInResponse::json(200, classificado), 0, "410999|410|0.00|0.00"},
    };
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        StandInServer servidor;
        servidor.route("POST", "/classificar-lote", c.resposta);
        qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", servidor.url().toUtf8());
        nfe::TF_Nfs tela(contexto);
        tela.temInternet = [] { return true; };
        abrirParaUmClienteDeSP(tela);
        auto item = linha(u"2"_s, u"10,00"_s, u"18"_s);
        item.cditem = 1;
        item.empitem = 1;
        item.deitem = u"PARAFUSO"_s;
        item.clasfis = u"22222222"_s;
        if (c.jaClassificado) {
            item.cclassTrib = u"410999"_s;
            item.cstIbsCbs = u"410"_s;
        }
        umItemEm30Dias(tela, item);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        EXPECT_TRUE(tela.btnConcluirClick());
        EXPECT_EQ(servidor.requestCount(), c.pedidos);
        EXPECT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u" | "_s).toStdString();
        auto q = db().exec(u"SELECT cclass_trib, cst_ibs_cbs, aliq_ibs, aliq_cbs FROM T_ITNFS WHERE CODNF = "
                           "(SELECT MAX(AUTOCOD) FROM T_NFS)"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ((q.value(0).toString().trimmed() + u'|' + q.value(1).toString().trimmed() + u'|'
                   + QString::number(q.value(2).toDouble(), 'f', 2) + u'|' + QString::number(q.value(3).toDouble(), 'f', 2))
                      .toStdString(),
                  c.gravado);
    }
    qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS");
    qunsetenv("VENDRIX_EXTRA_CA");
}

// The due-date dialog of the registry, as a test sees it open.
class VencimentosDeTeste final : public QWidget, public shell::IVencimentosDaNota
{
public:
    VencimentosDeTeste(QList<shell::TitulosDaNotaGravada> &mostrados, QWidget *dono)
        : QWidget(dono), m_mostrados(mostrados)
    {
    }
    void MostrarTitulos(const shell::TitulosDaNotaGravada &t) override { m_mostrados << t; }

private:
    QList<shell::TitulosDaNotaGravada> &m_mostrados;
};

// The due dates of the titles just made are offered for an outgoing
// operation only: not for an incoming one, nor for one whose direction the
// register left blank.
TEST_P(TelaDaNotaTest, VencimentosSoDeOperacaoDeSaida)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    db().command(u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, ICMSCFOP) VALUES ('5949', 'OUTRAS', '', 'N', 18)"_s);
    QList<shell::TitulosDaNotaGravada> mostrados;
    contexto.telas.registrar(u"TF_VenctosNF"_s, [&mostrados](shell::IContextoDoMenu &, QWidget *dono) {
        return new VencimentosDeTeste(mostrados, dono);
    });
    const struct
    {
        const char *regra;
        const char *cfop;
        int mostrado;
    } casos[] = {{"outgoing", "5102", 1}, {"incoming", "3102", 0}, {"no direction", "5949", 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        mostrados.clear();
        nfe::TF_Nfs tela(contexto);
        abrirParaUmClienteDeSP(tela);
        digitar(tela.DBEdit1, QString::fromLatin1(c.cfop));
        auto item = linha(u"2"_s, u"10,00"_s, u"18"_s);
        item.cditem = 1;
        item.empitem = 1;
        item.cfop = QString::fromLatin1(c.cfop);
        umItemEm30Dias(tela, item);
        if (c.mostrado)
            modais.expect([](QWidget *w) { w->close(); });
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        caixas.answer(u"Sim"_s);
        ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
        const int titulos = db().scalar(u"SELECT COUNT(*) FROM T_REC WHERE CODNF = (SELECT MAX(AUTOCOD) FROM T_NFS)"_s)
                                .toInt();
        ASSERT_GT(titulos, 0) << "titles were made";
        ASSERT_EQ(mostrados.size(), c.mostrado);
        if (c.mostrado) {
            EXPECT_EQ(mostrados[0].codnf, db().scalar(u"SELECT MAX(AUTOCOD) FROM T_NFS"_s).toInt());
            EXPECT_EQ(mostrados[0].serie,
                      db().scalar(u"SELECT SERIE FROM T_NFS WHERE AUTOCOD = (SELECT MAX(AUTOCOD) FROM T_NFS)"_s)
                          .toString()
                          .trimmed());
            EXPECT_FALSE(mostrados[0].serie.isEmpty());
            EXPECT_EQ(mostrados[0].total, money("20,00"));
        }
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

// Orders 900 (effective) and 901 (cancelled) of the customer, one item of 2 × 100,00 each.
void inserirPedidosEfetivoECancelado(Session &s, int cliente)
{
    for (const auto &[nrven, status] : {std::pair{900, "E"}, std::pair{901, "C"}}) {
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                  "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ) VALUES (?, 1, ?, 1, 200, 0, 0, 200, 0, 0, ?, 'N')"_s,
                  {nrven, cliente, QString::fromLatin1(status)});
        s.command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                  "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, ?, 1, 'ITEM', 'UN', 2, 0, 100, 0, "
                  "1, 1, 'S', 1)"_s,
                  {nrven});
    }
}

TEST_P(TelaDaNotaTest, PedidoDigitadoNoCampoPedido)
{
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedidosEfetivoECancelado(db(), cliente);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    // Typed and confirmed with Enter, as at the shop.
    const auto pedir = [&](const QString &numero) {
        tela.Edit1->setFocus();
        tela.Edit1->selectAll();
        QTest::keyClicks(tela.Edit1, numero);
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
    };
    caixas.answer(u"OK"_s);
    pedir(u"901"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"*** Pedido Inválido, não Efetivado ou Cancelado ***"_s});
    EXPECT_TRUE(tela.regras().itens.empty());
    pedir(u"900"_s);
    ASSERT_EQ(tela.regras().itens.size(), 1u);
    EXPECT_EQ(tela.regras().itens[0].qtde, money("2"));
    EXPECT_EQ(tela.regras().cab.cdcli, cliente);
    EXPECT_EQ(tela.lbtotalped->text(), u"200,00"_s) << "an ordinary order shows its products";
    EXPECT_EQ(tela.Edit1->text(), u"900"_s);
    EXPECT_EQ(caixas.texts().size(), 1);
}

// The order typed into "Pedido", of products 200,00 and total 190,00: an
// ordinary order shows its products beside the field, an exchange its
// total after "R$: ".
TEST_P(TelaDaNotaTest, TotalDoPedidoComoCadaCaminhoMostra)
{
    const int cliente = inserirCliente(u"SP"_s);
    struct Caso
    {
        int nrven;
        const char *troca, *mostrado;
    } casos[] = {{910, "N", "200,00"}, {911, "S", "R$: 190,00"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.troca);
        inserirPedidoDeUmItem(c.nrven, cliente, c.troca, QString());
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        pedirNaTela(tela, QString::number(c.nrven));
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(tela.lbtotalped->text(), QString::fromLatin1(c.mostrado));
    }
}

// An exchange typed into "Pedido" for a customer sold to at cost: the row
// shows the order line's cost (60, the product costing 80 now) with its
// total, also after the customer field is left again.
TEST_P(TelaDaNotaTest, TrocaDoClienteAoCustoNaGrade)
{
    const int cliente = inserirCliente(u"SP"_s, {{u"VenderPrecoCusto"_s, u"S"_s}});
    inserirPedidoDeUmItem(912, cliente, "S", QString());
    db().command(u"UPDATE T_ITSVEN SET CUSTO_IV = 60 WHERE NRVEN_IV = 912"_s);
    nfe::TF_Nfs tela(contexto);
    mostrar(tela);
    pedirNaTela(tela, u"912"_s);
    ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
    const QAbstractItemModel *grade = tela.DBGrid1->model();
    const auto conferir = [&] {
        EXPECT_EQ(tela.regras().itens[0].preco, preco("60"));
        EXPECT_EQ(grade->index(0, nfe::ItensDaNotaModel::preco).data().toString(), u"60,00"_s);
        EXPECT_EQ(tela.regras().itens[0].totpro, money("120"));
        EXPECT_EQ(tela.regras().cab.vlpro, money("120"));
    };
    conferir();
    digitar(tela.DBEdit4, QString::number(cliente));
    conferir();
}

// A customer with a bank of his own: the order typed in, ordinary or an
// exchange, selects that bank in "Banco ou Portador".
TEST_P(TelaDaNotaTest, BancoDoClienteEscolhidoPeloPedido)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, EMITEBOL) VALUES ('237', 'BRADESCO', 'S'), ('341', 'ITAU', 'S')"_s);
    const int cliente = inserirCliente(u"SP"_s, {{u"PORTCLI"_s, 341}});
    for (const auto &[nrven, troca] : {std::pair{930, "N"}, std::pair{931, "S"}}) {
        SCOPED_TRACE(troca);
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                     "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ) VALUES (?, 1, ?, 1, 100, 0, 0, 100, 0, 0, 'E', ?)"_s,
                     {nrven, cliente, QString::fromLatin1(troca)});
        db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, "
                     "QTDEATE_IV, PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, ?, 1, 'ITEM', "
                     "'UN', 1, 0, 100, 0, 1, 1, 'S', 1)"_s,
                     {nrven});
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        ASSERT_TRUE(tela.cbpor->currentText().isEmpty());
        pedirNaTela(tela, QString::number(nrven));
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(tela.cbpor->currentText(), u"341-ITAU"_s);
        EXPECT_EQ(tela.cdpor, 341) << "the bank the invoice is recorded with";
    }
}

// The order's items go to the IBS/CBS classification as the order is
// loaded, and its answer fills the rows and the IBS/CBS boxes; a failure of
// the service says nothing there (the panel and the recording ask again).
TEST_P(TelaDaNotaTest, ItensDoPedidoClassificadosAoCarregar)
{
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedidosEfetivoECancelado(db(), cliente);
    qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
    struct Caso
    {
        const char *nome;
        StandInResponse resposta;
        const char *cst, *ibs;
    } casos[] = {
        {"classificado",
         StandInResponse::json(200, R"({"itens":[{"item":1,"cditem":1,"resultado":{"cst_ibs_cbs":"000",)"
                                    R"("cclass_trib":"000001","ibs":{"aliquota":0.1},"cbs":{"aliquota":0.9},)"
                                    R"("xml":{"imposto":{"ibscbs":{"gIBSCBS":{"vIBS":0.2,"gCBS":{"vCBS":1.8}}}}}}}]})"),
         "000", "0,20"},
        {"servico com erro", StandInResponse::json(500, R"({"erro":"indisponivel"})"), "", "0,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        StandInServer servidor;
        servidor.enqueue(c.resposta);
        qputenv("VENDRIX_CLASSIFICACAO_IBSCBS", servidor.url().toUtf8());
        caixas.clear();
        nfe::TF_Nfs tela(contexto);
        tela.temInternet = [] { return true; };
        mostrar(tela);
        pedirNaTela(tela, u"900"_s);
        // The answer comes in milliseconds; the limit only guards a hang.
        QElapsedTimer espera;
        espera.start();
        while (tela.classificando() && espera.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        qunsetenv("VENDRIX_CLASSIFICACAO_IBSCBS");
        ASSERT_EQ(servidor.requestCount(), 1);
        EXPECT_TRUE(servidor.lastRequest().body.contains(R"("itens":[{"item":1,"cditem":1,)"))
            << servidor.lastRequest().body.toStdString();
        ASSERT_EQ(tela.regras().itens.size(), 1u);
        EXPECT_EQ(tela.regras().itens[0].cstIbsCbs, QString::fromLatin1(c.cst));
        EXPECT_EQ(tela.edtTotalIBS->text(), QString::fromLatin1(c.ibs));
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    }
    qunsetenv("VENDRIX_EXTRA_CA");
}

// "notafiscalsadaautorizadopelocaixa1" narrows the user to orders closed at
// the cash register: held by its own row, withheld from whoever lacks the
// row, administrators included. An order the management has not authorised
// is refused in the platform's plain box.
TEST_P(TelaDaNotaTest, SoPedidosFechadosNoCaixaComODireitoEAutorizacaoDaGerencia)
{
    const int cliente = inserirCliente(u"SP"_s);
    for (const auto &[nrven, status, autorizado] :
         {std::tuple{920, "E", "S"}, std::tuple{921, "A", "S"}, std::tuple{922, "E", "N"}}) {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                     "VLR_ACRESC, VLFRETE_V, STATUS_V, PEDAUTSN, TROCREQ) VALUES (?, 1, ?, 1, 200, 0, 0, 200, 0, 0, ?, ?, "
                     "'N')"_s,
                     {nrven, cliente, QString::fromLatin1(status), QString::fromLatin1(autorizado)});
        db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, "
                     "QTDEATE_IV, PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, ?, 1, 'ITEM', 'UN', "
                     "2, 0, 100, 0, 1, 1, 'S', 1)"_s,
                     {nrven});
    }
    const QString direito = u"notafiscalsadaautorizadopelocaixa1"_s;
    const QString recusa = u"*** Pedido Inválido, não Efetivado ou Cancelado ***"_s;
    using K = DialogRequest::Kind;
    struct Caso
    {
        const char *nome;
        bool administrador, comODireito;
        int pedido;
        QString mensagem;
        K tipo;
    } casos[] = {
        {"com o direito, pedido fechado", false, true, 920, {}, K::Mensagem},
        {"com o direito, pedido em aberto", false, true, 921, recusa, K::Mensagem},
        {"sem o direito, pedido em aberto", false, false, 921, {}, K::Mensagem},
        {"administrador sem a linha, pedido em aberto", true, false, 921, {}, K::Mensagem},
        {"administrador com a linha, pedido em aberto", true, true, 921, recusa, K::Mensagem},
        {"nao autorizado pela gerencia", false, false, 922, u"Este pedido precisa ser autorizado pela gerência!!! "_s,
         K::Informacao},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.direitos = shell::DireitosDoUsuario(u"JOSE"_s, c.administrador,
                                                     c.comODireito ? QStringList{direito} : QStringList{});
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        pedirNaTela(tela, QString::number(c.pedido));
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        } else {
            EXPECT_TRUE(tela.regras().itens.empty());
            ASSERT_EQ(caixas.texts(), QStringList{c.mensagem});
            EXPECT_EQ(caixas.last().kind, c.tipo);
        }
        caixas.setDefaultAnswer(std::nullopt);
    }
}

// On a machine running in UTC, the order typed into "Pedido" of a São Paulo
// shop shows the day and the exit time of the shop's clock, those the
// DANFE prints, also late in the evening when the machine's day is the next.
TEST_P(TelaDaNotaTest, PedidoMostraODiaEAHoraDeSaidaDoRelogioDaLoja)
{
    const FusoDoProcesso utc("UTC");
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedidosEfetivoECancelado(db(), cliente);
    const QDate dia(2027, 1, 2);
    for (const QTime &hora : {QTime(10, 26), QTime(23, 30)}) {
        SCOPED_TRACE(hora.toString().toStdString());
        relogio.avancar(relogio.now().msecsTo(HoraDeSaoPaulo(dia, hora)));
        ASSERT_NE(relogio.now().time().hour(), hora.hour()) << "the machine's clock differs from the shop's";
        nfe::TF_Nfs tela(contexto);
        tela.show();
        QApplication::setActiveWindow(&tela);
        EXPECT_EQ(tela.regras().cab.emis.date(), dia) << "a new invoice";
        tela.Edit1->setFocus();
        QTest::keyClicks(tela.Edit1, u"900"_s);
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(tela.DBEdit6->text(), hora.toString(u"hh:mm"_s)) << "Hora saída";
        EXPECT_EQ(tela.regras().cab.dtsai.date(), dia);
        EXPECT_EQ(tela.regras().cab.emis.date(), dia);
    }
}

// Enter on a refused order, then Tab out of "Pedido": the refusal is said
// once; Enter again asks again; a loaded order is not loaded afresh by Tab.
TEST_P(TelaDaNotaTest, PedidoRecusadoDitoUmaVezAoSairDoCampo)
{
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedidosEfetivoECancelado(db(), cliente);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    const QString recusa = u"*** Pedido Inválido, não Efetivado ou Cancelado ***"_s;
    caixas.setDefaultAnswer(u"OK"_s);
    tela.Edit1->setFocus();
    QTest::keyClicks(tela.Edit1, u"901"_s);
    QTest::keyClick(tela.Edit1, Qt::Key_Return);
    tela.Edit1->setFocus();
    QTest::keyClick(tela.Edit1, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{recusa}) << "one refusal, one message";
    tela.Edit1->setFocus();
    QTest::keyClick(tela.Edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), (QStringList{recusa, recusa})) << "Enter asks again";

    caixas.clear();
    tela.Edit1->setFocus();
    tela.Edit1->selectAll();
    QTest::keyClicks(tela.Edit1, u"900"_s);
    QTest::keyClick(tela.Edit1, Qt::Key_Return);
    ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
    tela.regras().cab.obsnota = u"ANOTADO"_s;
    tela.Edit1->setFocus();
    QTest::keyClick(tela.Edit1, Qt::Key_Tab);
    EXPECT_EQ(tela.regras().cab.obsnota, u"ANOTADO"_s) << "leaving the field kept the note as it was";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A new shop's first invoice: the situation "000" as the program ships it
// has no ICMS rate, so "Concluir" refuses the order's item; the shop saves
// 18 % / 12 % in Cadastros › Situação Tributária while the screen stays
// open, and the order loaded again on the same screen, after "Novo" or
// typed over, takes the saved rate and is recorded with it.
TEST_P(TelaDaNotaTest, AliquotaGravadaNoCadastroChegaAoPedidoCarregadoDeNovo)
{
    db().command(u"DELETE FROM T_CST"_s);
    DadosIniciais::CadastrosDaLoja::SituacoesTributarias(db());
    ASSERT_EQ(Currency::fromVariant(db().scalar(u"SELECT ICMS_L FROM T_CST WHERE CODCST = '000'"_s)), Currency());
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    const int cliente = inserirCliente(u"SP"_s);
    inserirPedidosEfetivoECancelado(db(), cliente);
    const QString recusa = u"Item 1 - ITEM: A situação tributária \"000\" tributa o ICMS, mas está sem alíquota: "
                           "informe a alíquota do ICMS no cadastro da situação tributária."_s;
    struct Caso
    {
        const char *nome;
        bool novo; // "Novo" first, else the order typed over the one shown
    };
    for (const Caso &caso : {Caso{"Novo e o pedido", true}, Caso{"pedido digitado de novo", false}}) {
        SCOPED_TRACE(caso.nome);
        db().command(u"DELETE FROM T_REC"_s);
        db().command(u"DELETE FROM T_ITNFS"_s);
        db().command(u"DELETE FROM T_NFS"_s);
        db().command(u"UPDATE T_ITSVEN SET QTDEATE_IV = 0"_s);
        db().command(u"UPDATE T_CST SET ICMS_L = 0, ICMS_F = 0 WHERE CODCST = '000'"_s);
        caixas.clear();
        nfe::TF_Nfs tela(contexto);
        mostrar(tela);
        const auto picms = [&] {
            return tela.itens().data(tela.itens().index(0, nfe::ItensDaNotaModel::picms)).toString();
        };
        pedirNaTela(tela, u"900"_s);
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(picms(), u"0,00"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        EXPECT_FALSE(tela.btnConcluirClick());
        EXPECT_EQ(caixas.texts().value(1), recusa);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(), 0);

        // The register, as the shop fills it in: the code, Enter, the rates.
        {
            stock::Tf_cadSitTrib cadastro(contexto);
            cadastro.show();
            QApplication::setActiveWindow(&cadastro);
            cadastro.codcst->setFocus();
            QTest::keyClicks(cadastro.codcst, u"000"_s);
            QTest::keyClick(cadastro.codcst, Qt::Key_Return);
            ASSERT_EQ(cadastro.cfopint->text(), u"5102"_s) << "the shipped row is loaded";
            for (const auto &[campo, texto] : {std::pair{cadastro.icmsL, u"18"_s}, std::pair{cadastro.icmsF, u"12"_s}}) {
                campo->setFocus();
                campo->selectAll();
                QTest::keyClicks(campo, texto);
            }
            QTest::mouseClick(cadastro.BitBtn2, Qt::LeftButton);
        }
        ASSERT_EQ(Currency::fromVariant(db().scalar(u"SELECT ICMS_L FROM T_CST WHERE CODCST = '000'"_s)),
                  money("18"));

        caixas.clear();
        QApplication::setActiveWindow(&tela);
        if (caso.novo)
            QTest::mouseClick(tela.BitBtn1, Qt::LeftButton);
        pedirNaTela(tela, u"900"_s);
        ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(picms(), u"18,00"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        EXPECT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PICMS FROM T_ITNFS"_s)), money("18"));
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VICMS FROM T_ITNFS"_s)), money("36"));
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT ICMS FROM T_NFS"_s)), money("36"));
    }
}

// An exchange order typed into "Pedido" takes the goods sold; ticking
// "Itens de Entrada da Troca" loads it again with the goods that came back.
TEST_P(TelaDaNotaTest, PedidoDeTrocaEItensDeEntradaPeloTeclado)
{
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                 "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ) VALUES (903, 1, ?, 1, 200, 0, 0, 200, 0, 0, 'E', 'S')"_s,
                 {cliente});
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                 "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 903, 1, 'ITEM', 'UN', 2, 0, 100, 0, "
                 "1, 1, 'S', 1)"_s);
    db().command(u"INSERT INTO T_MOVEST (CDEMP, NUMDOC, ESPECIE, CDITEM, EMPITEM, QTDE, VALOR, ST, EMPVEN) VALUES "
                 "(1, 903, 'T', 3, 1, 3, 6, 'E', 1)"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.Edit1->setFocus();
    QTest::keyClicks(tela.Edit1, u"903"_s);
    QTest::keyClick(tela.Edit1, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_EQ(tela.regras().itens.size(), 1u);
    EXPECT_EQ(tela.regras().itens[0].cditem, 1);
    EXPECT_EQ(tela.DBEdit4->text(), QString::number(cliente));

    QTest::mouseClick(tela.CheckBox1, Qt::LeftButton);
    ASSERT_EQ(tela.regras().itens.size(), 1u);
    EXPECT_EQ(tela.regras().itens[0].cditem, 3);
    EXPECT_EQ(tela.regras().itens[0].qtde, money("3"));
    EXPECT_EQ(tela.regras().cab.vlpro, money("18"));
    EXPECT_EQ(tela.Edit1->text(), u"903"_s);
}

// An exchange order of an incentivised customer, the company not set up
// for one: refused, the screen started over with the order field empty. An
// exchange of another customer with "Itens de acerto" ticked brings his
// settlement items too, at a quarter of their price.
TEST_P(TelaDaNotaTest, PedidoDeTrocaDeIncentivadoRecusadoEItensDeAcerto)
{
    const int incentivado = inserirCliente(u"SP"_s, {{u"INCENTIV"_s, u"S"_s}});
    const int cliente = inserirCliente(u"SP"_s);
    const auto pedido = [&](int nrven, int cdcli, const char *status, const char *troca, int cditem,
                            const char *obs, const QDateTime &emissao) {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                     "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ, OBSVEN_V, EMISVEN_V) VALUES (?, 1, ?, 1, 200, 0, 0, 200, "
                     "0, 0, ?, ?, ?, ?)"_s,
                     {nrven, cdcli, QString::fromLatin1(status), QString::fromLatin1(troca), QString::fromLatin1(obs),
                      emissao});
        db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, "
                     "QTDEATE_IV, PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, ?, ?, 'ITEM', 'UN', "
                     "4, 0, 50, 0, 1, 1, 'S', 1)"_s,
                     {nrven, cditem});
    };
    const QDateTime hoje = relogio.now();
    pedido(940, incentivado, "E", "S", 1, "", hoje);
    pedido(941, cliente, "E", "S", 1, "", hoje);
    pedido(942, cliente, "C", "N", 2, "Por Odem de Acerto 16032017", QDateTime(QDate(2017, 3, 16), QTime(10, 0)));

    nfe::TF_Nfs tela(contexto);
    mostrar(tela);
    caixas.answer(u"OK"_s);
    pedirNaTela(tela, u"940"_s);
    EXPECT_EQ(caixas.texts(), QStringList{nfe::RegrasDaNota::MensagemIncentivadoRecusado()});
    EXPECT_TRUE(tela.regras().itens.empty());
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), tela.Edit1);

    caixas.clear();
    tela.CheckBox5->setChecked(true);
    pedirNaTela(tela, u"941"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(tela.regras().itens.size(), 2u);
    EXPECT_EQ(tela.regras().itens[0].cditem, 1);
    EXPECT_EQ(tela.regras().itens[1].cditem, 2);
    EXPECT_EQ(tela.regras().itens[1].preco.toCurrency(), money("12,50"));
    EXPECT_EQ(tela.regras().cab.vlpro, money("250,00")) << "4 × 50,00 and 4 × 12,50";
}

// An exchange order typed by a clerk who is no administrator: the
// salesperson warning is shown, the plan is the one chosen and locked, the
// payment type's bank is selected with "Empresa do Pedido:" in green, and
// the order and salesperson go to the observations.
TEST_P(TelaDaNotaTest, PedidoDeTrocaAvisaOVendedorEMostraBancoEPlano)
{
    const int cliente = inserirCliente(u"SP"_s, {{u"MSNVEND"_s, u"LIGAR ANTES"_s}});
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (7, 1, 'JOAO')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, FORTAXA) VALUES (5, 'BOLETO BANCARIO', 237)"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, EMITEBOL) VALUES ('237', 'BRADESCO', 'S')"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, CDTPG_V, CDVEN_V, TOTPRO_V, VDESC_V, "
                 "PDESC_V, TOTVEN_V, VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ) VALUES "
                 "(904, 1, ?, 0, 0, 7, 100, 0, 0, 100, 0, 0, 'E', 'S')"_s,
                 {cliente});
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                 "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 904, 1, 'ITEM', 'UN', 1, 0, 100, 0, "
                 "1, 1, 'S', 1)"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    const QColor fundo = tela.Label13->palette().color(QPalette::Window);
    tela.cbParcelamento->setCurrentText(u"30 DIAS"_s);
    ASSERT_EQ(tela.cbParcelamento->currentText(), u"30 DIAS"_s);
    caixas.answer(u"OK"_s);
    tela.Edit1->setFocus();
    QTest::keyClicks(tela.Edit1, u"904"_s);
    QTest::keyClick(tela.Edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rAVISO AO VENDEDOR\r\rLIGAR ANTES"_s});
    ASSERT_EQ(tela.regras().itens.size(), 1u);
    EXPECT_EQ(tela.cbParcelamento->currentText(), u"30 DIAS"_s) << "the plan named on the screen";
    EXPECT_FALSE(tela.cbParcelamento->isEnabled()) << "only an administrator changes it";
    EXPECT_EQ(tela.cbpor->currentText(), u"237-BRADESCO"_s);
    EXPECT_EQ(tela.Label13->palette().color(QPalette::Window), QColor(Qt::green));
    EXPECT_TRUE(tela.memObsNota->toPlainText().contains(u"PV: 904 VENDEDOR: JOAO"_s))
        << tela.memObsNota->toPlainText().toStdString();

    // An ordinary order afterwards: the label is back to the form's colour.
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'N', CDFPG_V = 1 WHERE NRVEN_V = 904"_s);
    caixas.clear();
    tela.Edit1->setFocus();
    tela.Edit1->selectAll();
    QTest::keyClicks(tela.Edit1, u"904"_s);
    QTest::keyClick(tela.Edit1, Qt::Key_Return);
    EXPECT_EQ(tela.Label13->palette().color(QPalette::Window), fundo);
}

TEST_P(TelaDaNotaTest, PedidosSeparadosPeloF5)
{
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMISVEN_V, STATUS_V, TPVEN_V, TPENT, CONF_SEPA, "
                 "TOTVEN_V) VALUES (612, 1, ?, ?, 'E', 'BOL', 'I', 3, 75.5)"_s,
                 {cliente, QDateTime(QDate(2026, 3, 1), QTime(16, 0))});
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    int linhas = -1;
    modais.expect([&](QWidget *w) {
        auto *d = dynamic_cast<nfe::Tf_pedseparados *>(w);
        ASSERT_TRUE(d);
        linhas = d->DBGrid1->model()->rowCount();
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
    });
    tela.Edit1->setFocus();
    QTest::keyClick(tela.Edit1, Qt::Key_F5);
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(tela.Edit1->text(), u"612"_s);
    modais.expect([](QWidget *w) {
        auto *d = dynamic_cast<nfe::Tf_pedseparados *>(w);
        ASSERT_TRUE(d);
        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    });
    tela.SpeedButton12->click();
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
}

TEST_P(TelaDaNotaTest, TextoDoItemPeloF1)
{
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    tela.regras().itens = {linha(u"1"_s, u"50000"_s)};
    tela.regras().itens[0].infoAdic = u"LOTE 7"_s;
    tela.regras().itens[0].obs = u"FRÁGIL"_s;
    tela.itens().atualizar();
    tela.DBGrid1->setFocus();
    tela.DBGrid1->setCurrentIndex(tela.itens().index(0, 0));
    QString preset, titulo;
    modais.expect([&](QWidget *w) {
        auto *d = dynamic_cast<nfse::Tf_DescItemNfe *>(w);
        ASSERT_TRUE(d);
        preset = d->Memo1->toPlainText();
        titulo = d->windowTitle();
        d->Memo1->selectAll();
        QTest::keyClicks(d->Memo1, u"LOTE 8 VALIDADE 12/2027"_s);
        d->btnSalvar->click();
    });
    QTest::keyClick(tela.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(preset, u"LOTE 7  FRÁGIL"_s);
    EXPECT_EQ(titulo, tela.regras().itens[0].deitem);
    EXPECT_EQ(tela.regras().itens[0].infoAdic, u"LOTE 8 VALIDADE 12/2027"_s);
    EXPECT_FALSE(tela.regras().EventosDeItensSuspensos());

    // "SALVAR" on the text as it came writes nothing.
    tela.regras().itens[0].infoAdic2 = u"X"_s;
    modais.expect([](QWidget *w) {
        auto *d = dynamic_cast<nfse::Tf_DescItemNfe *>(w);
        ASSERT_TRUE(d);
        d->btnSalvar->click();
    });
    QTest::keyClick(tela.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(tela.regras().itens[0].infoAdic, u"LOTE 8 VALIDADE 12/2027"_s);

    // The editor's text for each mix of texts, the note once, the whole
    // trimmed; its caption the item's description.
    tela.regras().itens[0].deitem = u"PARAFUSO ZINCADO"_s;
    const struct
    {
        const char *regra, *infoAdic, *infoAdic2, *obs, *preset;
    } casos[] = {
        {"both texts and the note", " LOTE 7 ", "VAL 2027", "FRÁGIL", "LOTE 7 VAL 2027 FRÁGIL"},
        {"a note equal to the first text once", "LOTE 7", "VAL 2027", "LOTE 7", "LOTE 7 VAL 2027"},
        {"only the note", "", "", "FRÁGIL", "FRÁGIL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &it = tela.regras().itens[0];
        it.infoAdic = QString::fromUtf8(c.infoAdic);
        it.infoAdic2 = QString::fromUtf8(c.infoAdic2);
        it.obs = QString::fromUtf8(c.obs);
        modais.expect([&](QWidget *w) {
            auto *d = dynamic_cast<nfse::Tf_DescItemNfe *>(w);
            ASSERT_TRUE(d);
            preset = d->Memo1->toPlainText();
            titulo = d->windowTitle();
            d->close();
        });
        QTest::keyClick(tela.DBGrid1, Qt::Key_F1);
        EXPECT_EQ(preset, QString::fromUtf8(c.preset));
        EXPECT_EQ(titulo, u"PARAFUSO ZINCADO"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F2 on the grid opens the vehicle dialog with every control preset from
// the row, each value of its own; the colour code from the DENATRAN code.
TEST_P(TelaDaNotaTest, DadosDoVeiculoPeloF2ComALinha)
{
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    tela.regras().itens = {linha(u"1"_s, u"50000"_s)};
    nfe::VeiculoDoItem &v = tela.regras().itens[0].veiculo;
    v.tpOp = 2;
    v.chassi = u"9BWZZZ377VT004251"_s;
    v.nSerie = u"SERIE9"_s;
    v.pesoL = money("1234,5");
    v.tpComb = 3;
    v.cMod = 4567;
    v.anoFab = 2025;
    v.espVeic = 5;
    v.xCor = u"AZUL CELESTE"_s;
    v.condVeic = 2;
    v.cmt = 3500;
    v.lota = 7;
    v.nMotor = u"MOTOR77"_s;
    v.pot = money("120,75");
    v.pesoB = money("1500,25");
    v.dist = 2600;
    v.anoMod = 2026;
    v.tpVeic = 14;
    v.tpPint = 3;
    v.vin = u"R"_s;
    v.cilin = money("1998");
    v.cCor = 3;
    v.cCorDenatran = 11;
    v.tpRest = 4;
    tela.itens().atualizar();
    tela.DBGrid1->setFocus();
    tela.DBGrid1->setCurrentIndex(tela.itens().index(0, 0));
    QStringList vistos;
    modais.expect([&](QWidget *w) {
        auto *d = dynamic_cast<nfe::TF_DadosDoVeiculos *>(w);
        ASSERT_TRUE(d);
        vistos = {d->cbTipoOperacao->currentText(), d->edtChassi->text(), d->edtSerie->text(),
                  d->edtPesoLiquido->text(), d->cbTipoCombustivel->currentText(), d->edtCodigoMarca->text(),
                  d->edtAnoFabricacao->text(), d->cbEspecie->currentText(), d->edtDescricaoCor->text(),
                  d->cbCondicoesVeiculo->currentText(), d->edtCapacidadetracao->text(),
                  d->edtCapacidadeLotacao->text(), d->edtNumeroMotor->text(), d->edtPotencia->text(),
                  d->edtPesoBruto->text(), d->edtDistanciaEixos->text(), d->edtAnoModelo->text(),
                  d->cbTipoVeiculo->currentText(), d->edtTipoPintura->text(), d->cbCondicaoVIN->currentText(),
                  d->edtCilindradas->text(), d->cbCodigoCor->currentText(), d->cbRestricao->currentText()};
        d->reject();
    });
    QTest::keyClick(tela.DBGrid1, Qt::Key_F2);
    EXPECT_EQ(vistos.join(u'|').toStdString(),
              (QStringList{u"02 - Faturamento direto para consumidor final"_s, u"9BWZZZ377VT004251"_s, u"SERIE9"_s,
                           u"1.234,5"_s, u"03-Diesel"_s, u"4567"_s, u"2025"_s, u"05 - Tração"_s, u"AZUL CELESTE"_s,
                           u"02 - Inacabado"_s, u"3500"_s, u"7"_s, u"MOTOR77"_s, u"120,75"_s, u"1.500,25"_s,
                           u"2600"_s, u"2026"_s, u"14 - Caminhão"_s, u"3"_s, u"Remarcado"_s, u"1.998"_s,
                           u"11 -  Preta"_s, u"04 - Reserva de Domínio"_s})
                  .join(u'|')
                  .toStdString());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TelaDaNotaTest, DadosDoVeiculoGravadosNaLinha)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"50000"_s)};
    nfe::TF_DadosDoVeiculos d(r, 0);
    d.show();
    QApplication::setActiveWindow(&d);
    d.cbTipoOperacao->setCurrentIndex(1);
    digitar(d.edtChassi, u"9bwzzz377vt004251xx"_s);
    d.cbCodigoCor->setCurrentIndex(4);
    d.cbCondicoesVeiculo->setCurrentIndex(1);
    d.cbCondicaoVIN->setCurrentText(u"Normal"_s);
    d.cbTipoVeiculo->setCurrentIndex(6);
    d.edtTipoPintura->clear();
    digitar(d.edtPotencia, u"120,5"_s);
    ASSERT_TRUE(d.btnSalvarClick());
    const auto &v = r.itens[0].veiculo;
    EXPECT_EQ(v.tpOp, 1);
    EXPECT_EQ(v.chassi, u"9BWZZZ377VT004251"_s);
    EXPECT_EQ(v.cCor, 4);
    EXPECT_EQ(v.cCorDenatran, 4);
    EXPECT_EQ(v.vin, u"N"_s);
    EXPECT_EQ(v.tpVeic, 6);
    EXPECT_EQ(v.tpPint, 0);
    EXPECT_EQ(v.pot, money("120,5"));
    EXPECT_FALSE(r.EventosDeItensSuspensos());

    // A coded list left blank stops the save and leaves the row as it was.
    d.cbRestricao->setCurrentIndex(d.cbRestricao->count() - 1);
    digitar(d.edtChassi, u"OUTRO"_s);
    caixas.answer(u"OK"_s);
    EXPECT_FALSE(d.btnSalvarClick());
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione uma opção em \"Restrição:\"."_s});
    EXPECT_EQ(r.itens[0].veiculo.chassi, u"9BWZZZ377VT004251"_s);
    EXPECT_FALSE(r.EventosDeItensSuspensos());
}

class SeletorNaTelaTest : public TelaDaNotaTest
{
protected:
    void SetUp() override
    {
        TelaDaNotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'MAIS DEZ', 10, 'A'), "
                     "(2, 'MENOS DEZ', 10, 'D')"_s);
        db().command(u"UPDATE T_ITENS SET PRECOMIN = 80 WHERE CDITEM = 1"_s);
        db().command(u"UPDATE T_ITENS SET PRECOMIN = 40 WHERE CDITEM = 2"_s);
    }
    // A code typed and its row left by Enter on the quantity and the price:
    // the row is in the list, no longer being entered.
    static void lancar(nfe::Tf_ImportaProdutos &picker, const QString &codigo)
    {
        digitar(picker.DBEdit1, codigo);
        ASSERT_TRUE(picker.DBEdit190->hasFocus());
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        ASSERT_TRUE(picker.DBEdit191->hasFocus());
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        ASSERT_TRUE(picker.DBEdit1->hasFocus());
    }
    // The picker of a clerk holding `direitos`, shown and active.
    std::unique_ptr<nfe::Tf_ImportaProdutos> abrirCom(const QStringList &direitos)
    {
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        auto picker = std::make_unique<nfe::Tf_ImportaProdutos>(contexto, regras());
        picker->show();
        QApplication::setActiveWindow(picker.get());
        return picker;
    }
};

TEST_P(SeletorNaTelaTest, TabelaMaisDezPeloCodigoDigitado)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    EXPECT_EQ(picker.NomeTab->currentText(), u"001-MAIS DEZ"_s);
    lancar(picker, u"1"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    // Shown but not applied until picked.
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("100"));
    // A row found but not yet left by its price is dropped by the pick.
    digitar(picker.DBEdit1, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    picker.NomeTab->setCurrentIndex(0);
    emit picker.NomeTab->activated(0);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "the half-entered row went";
    EXPECT_TRUE(picker.DBEdit187->text().isEmpty());
    EXPECT_TRUE(picker.DBEdit1->hasFocus());
    const auto &l = picker.seletor().linhas[0];
    EXPECT_EQ(l.precven, preco("110"));
    EXPECT_EQ(l.precmin, preco("88"));
    EXPECT_EQ(l.precpra, preco("110"));
    EXPECT_EQ(picker.lbtotal->text(), u"110,00"_s);
    QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(regras().itens.size(), 1u);
    EXPECT_EQ(regras().itens[0].preco, preco("110"));
}

TEST_P(SeletorNaTelaTest, FabricanteDoCodigoDigitadoSoComODireito)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = ' ACME ' WHERE CDITEM = 1"_s);
    for (const bool pode : {false, true}) {
        SCOPED_TRACE(pode ? "com o direito" : "sem o direito");
        contexto.direitos = shell::DireitosDoUsuario(
            u"VENDEDOR"_s, false, pode ? QStringList{u"PedidodeVendasVerfabricante1"_s} : QStringList{});
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        picker.show();
        QApplication::setActiveWindow(&picker);
        lancar(picker, u"1"_s);
        ASSERT_EQ(picker.dbgven->model()->rowCount(), 1);
        EXPECT_EQ(picker.dbgven->model()->index(0, 3).data().toString(), pode ? u"ACME"_s : QString());
    }
}

TEST_P(SeletorNaTelaTest, MenosDezComATecla2TomaOMinimo)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    picker.NomeTab->setCurrentIndex(1);
    emit picker.NomeTab->activated(1);
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"arru"_s);
    EXPECT_EQ(picker.DBEdit187->text(), u"ARRU"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    QTest::keyClick(picker.dbgven, Qt::Key_2);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("36"));
    EXPECT_FALSE(picker.modoDeBusca());
}

// The general discount, from the button of the price cell: once on every
// row; a user who may not change prices has no button to press.
TEST_P(SeletorNaTelaTest, DescontoGeralPeloBotaoDoPreco)
{
    const struct
    {
        const char *caso;
        QStringList direitos;
        bool botao;
    } casos[] = {
        {"may change prices: the button discounts", {u"PedidodeVendasAlterarPreos1"_s}, true},
        {"the other price right also", {u"PedidodeVendasAlterarPreos2"_s}, true},
        {"no price right: no button", {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto aberto = abrirCom(c.direitos);
        nfe::Tf_ImportaProdutos &picker = *aberto;
        lancar(picker, u"1"_s);
        digitar(picker.DBEdit1, u"2"_s);
        ASSERT_EQ(picker.seletor().linhas.size(), 2u);
        ASSERT_EQ(picker.lbtotal->text(), u"150,00"_s);
        if (!c.botao) {
            EXPECT_EQ(picker.BotaoDoPreco(), nullptr);
            continue;
        }
        ASSERT_NE(picker.BotaoDoPreco(), nullptr);
        EXPECT_TRUE(picker.BotaoDoPreco()->isVisible());
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), u"Desconto geral nos itens"_s);
            EXPECT_EQ(d->labelText(), u"Percentual"_s);
            EXPECT_EQ(d->textValue(), u"0,00"_s);
            d->setTextValue(u"10"_s);
            d->accept();
        });
        QTest::mouseClick(picker.BotaoDoPreco(), Qt::LeftButton);
        EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("90"));
        EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("45"));
        EXPECT_EQ(picker.lbtotal->text(), u"135,00"_s);
        EXPECT_EQ(picker.focusWidget(), picker.DBEdit1);
        ASSERT_NE(picker.BotaoDoPreco(), nullptr) << "still there for the next discount";
    }
}

// Down arrow in the code field drops the code being typed and goes to the
// grid; F3 there keeps the field, its code selected to be typed over.
TEST_P(SeletorNaTelaTest, SetaParaBaixoEF3NoCodigo)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    lancar(picker, u"1"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    picker.DBEdit1->setFocus();
    QTest::keyClicks(picker.DBEdit1, u"2"_s);
    QTest::keyClick(picker.DBEdit1, Qt::Key_Down);
    EXPECT_TRUE(picker.dbgven->hasFocus());
    EXPECT_EQ(picker.seletor().linhas.size(), 1u) << "the typed code is not looked up";
    EXPECT_TRUE(picker.DBEdit1->text().isEmpty());
    EXPECT_EQ(picker.dbgven->currentIndex().row(), 0);
    QTest::keyClick(picker.dbgven, Qt::Key_F3);
    ASSERT_TRUE(picker.DBEdit1->hasFocus());
    QTest::keyClicks(picker.DBEdit1, u"12"_s);
    picker.DBEdit1->setCursorPosition(2);
    QTest::keyClick(picker.DBEdit1, Qt::Key_F3);
    EXPECT_TRUE(picker.DBEdit1->hasFocus());
    EXPECT_EQ(picker.DBEdit1->selectedText(), u"12"_s);
}

// While the grid has the focus the entry fields show nothing, the
// description box included; leaving it they show the row being entered
// again. Esc in the grid, or Down from the code field, drops that row;
// rows already left by their price stay.
TEST_P(SeletorNaTelaTest, GradeDesligaOsCamposEDescartaALinhaEmEntrada)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    lancar(picker, u"1"_s);
    digitar(picker.DBEdit1, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    ASSERT_FALSE(picker.DBEdit187->text().isEmpty());
    QLineEdit *campos[] = {picker.DBEdit1, picker.DBEdit187, picker.DBEdit4, picker.DBEdit2, picker.DBEdit190,
                           picker.DBEdit191};
    QTest::mouseClick(picker.dbgven->viewport(), Qt::LeftButton, {},
                      picker.dbgven->visualRect(picker.dbgven->model()->index(0, 1)).center());
    ASSERT_TRUE(picker.dbgven->hasFocus());
    for (QLineEdit *e : campos)
        EXPECT_TRUE(e->text().isEmpty()) << qPrintable(e->objectName());
    QTest::mouseClick(picker.DBEdit190, Qt::LeftButton);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());
    EXPECT_EQ(picker.DBEdit187->text(), picker.seletor().linhas[1].deitem);
    EXPECT_EQ(picker.DBEdit190->text(), u"1"_s);
    EXPECT_EQ(picker.DBEdit191->text(), u"50,00"_s);

    picker.dbgven->setFocus();
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    EXPECT_TRUE(picker.DBEdit1->hasFocus());
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "Esc drops the row being entered";
    EXPECT_EQ(picker.seletor().linhas[0].cditem, 1);
    EXPECT_EQ(picker.lbtotal->text(), u"100,00"_s);
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    EXPECT_EQ(picker.seletor().linhas.size(), 1u) << "a row in the list stays";

    digitar(picker.DBEdit1, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    picker.DBEdit1->setFocus();
    QTest::keyClick(picker.DBEdit1, Qt::Key_Down);
    EXPECT_TRUE(picker.dbgven->hasFocus());
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "Down drops the row being entered";
    EXPECT_EQ(picker.dbgven->model()->rowCount(), 1);

    // The row before the one being entered deleted in the grid: the row
    // being entered is still the one Esc drops.
    digitar(picker.DBEdit1, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    picker.dbgven->setFocus();
    picker.dbgven->setCurrentIndex(picker.dbgven->model()->index(0, 1));
    QTest::keyClick(picker.dbgven, Qt::Key_Delete);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.seletor().linhas[0].cditem, 2);
    EXPECT_EQ(picker.lbtotal->text(), u"50,00"_s);
    QTest::mouseClick(picker.DBEdit190, Qt::LeftButton);
    EXPECT_EQ(picker.DBEdit187->text(), picker.seletor().linhas[0].deitem);
    picker.dbgven->setFocus();
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    EXPECT_TRUE(picker.seletor().linhas.empty());
    EXPECT_EQ(picker.lbtotal->text(), u"0,00"_s);

    // A result chosen in the grid that asks for its complement: coming back
    // from the box is no entering of the grid, the fields show the new row.
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 2"_s);
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"arru"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), u"Complemento do Item"_s);
        d->setTextValue(u"azul"_s);
        d->accept();
    });
    QTest::keyClick(picker.dbgven, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.focusWidget(), picker.DBEdit190);
    EXPECT_EQ(picker.DBEdit187->text(), picker.seletor().linhas[0].deitem);
    EXPECT_TRUE(picker.seletor().linhas[0].deitem.endsWith(u" AZUL"_s));
    EXPECT_EQ(picker.DBEdit191->text(), u"50,00"_s);
}

// Entering the code field begins a new row: a row found but not yet left
// by its price is given up and the description box emptied. Entering the
// description box while it shows a text gives that row up too, the text
// staying in the box; rows already left by their price stay.
TEST_P(SeletorNaTelaTest, EntrarNoCodigoOuNaDescricaoDescartaALinhaEmEntrada)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    lancar(picker, u"1"_s);
    digitar(picker.DBEdit1, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());
    ASSERT_EQ(picker.lbtotal->text(), u"150,00"_s);
    QTest::mouseClick(picker.DBEdit1, Qt::LeftButton);
    ASSERT_TRUE(picker.DBEdit1->hasFocus());
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "the half-entered row went";
    EXPECT_EQ(picker.seletor().linhas[0].cditem, 1);
    EXPECT_EQ(picker.dbgven->model()->rowCount(), 1);
    EXPECT_EQ(picker.lbtotal->text(), u"100,00"_s);
    EXPECT_TRUE(picker.DBEdit187->text().isEmpty());
    EXPECT_TRUE(picker.DBEdit190->text().isEmpty());

    QTest::keyClicks(picker.DBEdit1, u"2"_s);
    QTest::keyClick(picker.DBEdit1, Qt::Key_Return);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    const QString descricao = picker.seletor().linhas[1].deitem;
    ASSERT_EQ(picker.DBEdit187->text(), descricao);
    QTest::mouseClick(picker.DBEdit187, Qt::LeftButton);
    ASSERT_TRUE(picker.DBEdit187->hasFocus());
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "the half-entered row went";
    EXPECT_EQ(picker.seletor().linhas[0].cditem, 1);
    EXPECT_EQ(picker.lbtotal->text(), u"100,00"_s);
    EXPECT_EQ(picker.DBEdit187->text(), descricao) << "the text stays to be searched";
    EXPECT_TRUE(picker.DBEdit190->text().isEmpty());
    // The empty box entered, and the code field, leave the list's rows be.
    picker.DBEdit187->clear();
    QTest::mouseClick(picker.DBEdit1, Qt::LeftButton);
    QTest::mouseClick(picker.DBEdit187, Qt::LeftButton);
    EXPECT_EQ(picker.seletor().linhas.size(), 1u);

    // After a posted row the description box is emptied for the next code.
    lancar(picker, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    EXPECT_TRUE(picker.DBEdit187->text().isEmpty());
}

// The description box's text becomes the description of the row being
// entered when the box is left: a product without a description gets the
// one typed, and the row is posted and handed back with it.
TEST_P(SeletorNaTelaTest, TextoDaDescricaoViraADescricaoDaLinha)
{
    db().command(u"UPDATE T_ITENS SET DEITEM = '' WHERE CDITEM = 2"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    digitar(picker.DBEdit1, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    ASSERT_TRUE(picker.DBEdit187->text().isEmpty());
    QTest::mouseClick(picker.DBEdit187, Qt::LeftButton);
    ASSERT_TRUE(picker.DBEdit187->hasFocus());
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "the empty box gives up nothing";
    QTest::keyClicks(picker.DBEdit187, u"arruela azul"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Tab);
    EXPECT_TRUE(picker.DBEdit4->hasFocus());
    EXPECT_FALSE(picker.modoDeBusca()) << "leaving is no search";
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.seletor().linhas[0].deitem, u"ARRUELA AZUL"_s);
    EXPECT_EQ(picker.dbgven->model()->index(0, 1).data().toString(), u"ARRUELA AZUL"_s);
    // Left by its price, the row is posted with the description typed.
    picker.DBEdit190->setFocus();
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    ASSERT_TRUE(picker.DBEdit191->hasFocus());
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "a row with a description stays";
    EXPECT_EQ(picker.lbtotal->text(), u"50,00"_s);
    QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(regras().itens.size(), 1u);
    EXPECT_EQ(regras().itens[0].deitem, u"ARRUELA AZUL"_s);
}

// "+" in the list's grid is not typed into a cell: the code field gets the
// focus. A general discount that is no number is refused before any row
// is touched.
TEST_P(SeletorNaTelaTest, MaisNaGradeEDescontoQueNaoENumero)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    lancar(picker, u"1"_s);
    picker.dbgven->setFocus();
    picker.dbgven->setCurrentIndex(picker.dbgven->model()->index(0, 5));
    QTest::keyClick(picker.dbgven, Qt::Key_Plus);
    EXPECT_TRUE(picker.DBEdit1->hasFocus());
    EXPECT_EQ(picker.dbgven->findChild<QLineEdit *>(u"dbgvenEditor"_s), nullptr) << "no cell opened";
    EXPECT_EQ(picker.seletor().linhas[0].qtde, Currency::fromInt(1));

    ASSERT_NE(picker.BotaoDoPreco(), nullptr);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"dez"_s);
        d->accept();
    });
    caixas.answer(u"OK"_s);
    QTest::mouseClick(picker.BotaoDoPreco(), Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"'dez' não é um número válido."_s});
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("100"));
    EXPECT_EQ(picker.lbtotal->text(), u"100,00"_s);
}

// The panels over the grid name its columns: quantity, price and total of
// the list; stock, price and package of a search's results.
TEST_P(SeletorNaTelaTest, PaineisDoModoDaGrade)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    const QStringList lista{u"F3-Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Peso"_s,
                            u"Qtde"_s, u"Unitário"_s, u"Total"_s, u" Emp"_s};
    EXPECT_EQ(picker.PaineisDoSTBV(), lista);
    // The window's own captions, besides the panels: the table's label, the
    // total's and the total itself, and the button.
    QStringList legendas;
    for (const QLabel *l : picker.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        legendas << l->text();
    legendas.sort();
    EXPECT_EQ(legendas, (QStringList{u"0,00"_s, u"Tabela Preço"_s, u"Total R$:"_s}));
    EXPECT_EQ(picker.lbtotal->text(), u"0,00"_s);
    EXPECT_EQ(picker.BitBtn1->text(), u"Concluir"_s);
    EXPECT_EQ(picker.windowTitle(), u"Importa Produtos"_s);
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"arru"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    EXPECT_EQ(picker.PaineisDoSTBV(), (QStringList{u"F3-Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s,
                                                   u"Peso"_s, u"Local "_s, u"Valor"_s, u"Embalagem"_s, u" Emp"_s}));
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    EXPECT_FALSE(picker.modoDeBusca());
    EXPECT_EQ(picker.PaineisDoSTBV(), lista);
    // Leaving the results for another box returns the grid to the list as well.
    picker.DBEdit187->clear();
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"arru"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    QTest::mouseClick(picker.Edit2, Qt::LeftButton);
    EXPECT_TRUE(picker.Edit2->hasFocus());
    EXPECT_FALSE(picker.modoDeBusca());
    EXPECT_EQ(picker.PaineisDoSTBV(), lista);
}

// The list's nine columns in their order, and a search's results in the
// same ones: code,
// description, unit, manufacturer, weight, the local stock under "Local ",
// the table's price under "Valor" and two empty ones ("Embalagem" and the
// company's); the grid's background tells the results (light blue) from the
// list (white).
TEST_P(SeletorNaTelaTest, ColunasECorDaGradeDaBusca)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'TRAMONTINA', PESOBR = 1.25 WHERE CDITEM = 2"_s);
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 2"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO, ESTMIN) VALUES (2, 1, 1, 7, 0)"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'ACME' WHERE CDITEM = 1"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasVerfabricante1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    digitar(picker.DBEdit1, u"1"_s);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());
    picker.DBEdit190->selectAll();
    QTest::keyClicks(picker.DBEdit190, u"3"_s);
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    ASSERT_TRUE(picker.DBEdit1->hasFocus());
    const auto linhaDaGrade = [&picker] {
        QStringList linha;
        const QAbstractItemModel *m = picker.dbgven->model();
        for (int c = 0; c < m->columnCount(); ++c)
            linha << m->index(0, c).data().toString();
        return linha;
    };
    EXPECT_EQ(linhaDaGrade(), (QStringList{u"1"_s, u"PARAFUSO  SEXTAVADO   AÇO"_s, u"UN"_s, u"ACME"_s, u"2,50"_s,
                                         u"3"_s, u"100,00"_s, u"300,00"_s, u"1"_s}));
    const auto fundo = [&picker] {
        const QImage imagem = picker.dbgven->viewport()->grab().toImage();
        return QColor(imagem.pixel(imagem.width() / 2, imagem.height() - 4));
    };
    EXPECT_EQ(fundo(), QColor(0xFF, 0xFF, 0xFF));
    picker.NomeTab->setCurrentIndex(0);
    emit picker.NomeTab->activated(0);
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"arru"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    ASSERT_EQ(picker.dbgven->model()->rowCount(), 1);
    EXPECT_EQ(linhaDaGrade(), (QStringList{u"2"_s, u"ARRUELA"_s, u"UN"_s, u"TRAMONTINA"_s, u"1,25"_s, u"7"_s, u"55,00"_s,
                                  QString(), QString()}));
    EXPECT_EQ(fundo(), QColor(0xBA, 0xD5, 0xE9));
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    ASSERT_FALSE(picker.modoDeBusca());
    EXPECT_EQ(fundo(), QColor(0xFF, 0xFF, 0xFF));
}

// The weight and the unit typed in the entry strip are the row's: a weight
// with a point is read with its comma, the unit in capitals.
TEST_P(SeletorNaTelaTest, PesoEUnidadeDigitadosSaoDaLinha)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    digitar(picker.DBEdit1, u"1"_s);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());
    digitar(picker.DBEdit4, u"cx"_s);
    digitar(picker.DBEdit2, u"3.75"_s);
    EXPECT_TRUE(picker.DBEdit190->hasFocus());
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.seletor().linhas[0].peso, money("3,75"));
    EXPECT_EQ(picker.seletor().linhas[0].und, u"CX"_s);
}

// The price cell of the list takes a typed price only from a user who may
// change prices (either right); for others it stays as the table gave it.
TEST_P(SeletorNaTelaTest, PrecoDigitadoNaGradeSoComODireito)
{
    const struct
    {
        const char *caso;
        QStringList direitos;
        const char *preco, *total;
    } casos[] = {
        {"may change prices", {u"PedidodeVendasAlterarPreos1"_s}, "75", "75,00"},
        {"the other price right", {u"PedidodeVendasAlterarPreos2"_s}, "75", "75,00"},
        {"no price right", {}, "100", "100,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto aberto = abrirCom(c.direitos);
        nfe::Tf_ImportaProdutos &picker = *aberto;
        lancar(picker, u"1"_s);
        QTableView *g = picker.dbgven;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(0, 6));
        // The first key opens the cell's editor (where it may), which takes the rest.
        QTest::keyClick(g, Qt::Key_7);
        if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget()); editor && g->isAncestorOf(editor)) {
            QTest::keyClick(editor, Qt::Key_5);
            QTest::keyClick(editor, Qt::Key_Return);
        } else {
            QTest::keyClick(g, Qt::Key_5);
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        EXPECT_EQ(picker.seletor().linhas[0].precpra, preco(c.preco));
        EXPECT_EQ(picker.lbtotal->text(), QString::fromLatin1(c.total));
    }
}

TEST_P(SeletorNaTelaTest, AlturaDaGradeNaBuscaENaEscolha)
{
    for (const bool representantes : {false, true}) {
        SCOPED_TRACE(representantes ? "empresa com representantes" : "sem representantes");
        contexto.sessao.RepreSN = representantes;
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        picker.show();
        QApplication::setActiveWindow(&picker);
        const int daLista = picker.dbgven->height();
        picker.DBEdit187->setFocus();
        QTest::keyClicks(picker.DBEdit187, u"arru"_s);
        QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
        ASSERT_TRUE(picker.modoDeBusca());
        EXPECT_NE(daLista, 304);
        EXPECT_EQ(picker.dbgven->height(), 304);
        QTest::keyClick(picker.dbgven, Qt::Key_Return);
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        EXPECT_EQ(picker.dbgven->height(), representantes ? 270 : 304);
    }
}

// Entering the price-table list refills it for a user who may sell by
// another table (a table registered meanwhile appears), the first entry
// shown and not applied; for any other user it stays as it was.
TEST_P(SeletorNaTelaTest, ListaDeTabelasRecarregadaAoEntrar)
{
    const struct
    {
        const char *caso;
        QStringList direitos;
        int entradas;
    } casos[] = {
        {"sells by another table: reloaded", {u"Vendercomoutratabeladepreo1"_s}, 3},
        {"no such right: as opened", {}, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().command(u"DELETE FROM T_TABPRECO WHERE CODTAB = 3"_s);
        const auto aberto = abrirCom(c.direitos);
        nfe::Tf_ImportaProdutos &picker = *aberto;
        lancar(picker, u"1"_s);
        picker.NomeTab->setCurrentIndex(1);
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (3, 'ATACADO', 5, 'D')"_s);
        picker.DBEdit1->setFocus();
        picker.NomeTab->setFocus();
        ASSERT_TRUE(picker.NomeTab->hasFocus());
        EXPECT_EQ(picker.NomeTab->count(), c.entradas);
        if (c.entradas == 3) {
            EXPECT_EQ(picker.NomeTab->currentText(), u"001-MAIS DEZ"_s);
            EXPECT_EQ(picker.NomeTab->itemText(2), u"003-ATACADO"_s);
        }
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("100")) << "shown, not applied";
    }
}

// Enter in the price-table list moves on, and leaving the list, however it
// is left, goes on in the description box; its own popup is no leaving.
TEST_P(SeletorNaTelaTest, SaidaDaListaDeTabelasVaiParaADescricao)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    picker.NomeTab->setFocus();
    ASSERT_TRUE(picker.NomeTab->hasFocus());
    QTest::keyClick(picker.NomeTab, Qt::Key_Return);
    EXPECT_TRUE(picker.DBEdit187->hasFocus()) << qPrintable(picker.focusWidget()->objectName());

    picker.NomeTab->setFocus();
    QTest::keyClick(picker.NomeTab, Qt::Key_Tab);
    EXPECT_TRUE(picker.DBEdit187->hasFocus()) << qPrintable(picker.focusWidget()->objectName());

    picker.NomeTab->setFocus();
    QTest::mouseClick(picker.DBEdit1, Qt::LeftButton);
    EXPECT_TRUE(picker.DBEdit187->hasFocus()) << qPrintable(picker.focusWidget()->objectName());

    picker.NomeTab->setFocus();
    picker.NomeTab->showPopup();
    picker.NomeTab->hidePopup();
    EXPECT_TRUE(picker.NomeTab->hasFocus()) << qPrintable(picker.focusWidget()->objectName());
    EXPECT_EQ(picker.seletor().linhas.size(), 0u);
}

// A table picked as the user picks it, in the focused list: by Down (the
// second, -10 %) and from its popup (the first, +10 %), every row priced by
// it and the cursor on the first row. The pick leaves the list, and leaving
// the list goes on in the description box.
TEST_P(SeletorNaTelaTest, TabelaEscolhidaPelasTeclasDaLista)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    lancar(picker, u"1"_s);
    lancar(picker, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    picker.dbgven->setCurrentIndex(picker.dbgven->model()->index(1, 0));

    picker.NomeTab->setFocus();
    QTest::keyClick(picker.NomeTab, Qt::Key_Down);
    EXPECT_EQ(picker.NomeTab->currentText(), u"002-MENOS DEZ"_s);
    EXPECT_EQ(picker.seletor().tipotabpreco, u"D"_s);
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("90"));
    EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("45"));
    EXPECT_EQ(picker.lbtotal->text(), u"135,00"_s);
    EXPECT_EQ(picker.dbgven->currentIndex().row(), 0);
    EXPECT_TRUE(picker.DBEdit187->hasFocus()) << qPrintable(picker.focusWidget()->objectName());

    picker.dbgven->setCurrentIndex(picker.dbgven->model()->index(1, 0));
    picker.NomeTab->setFocus();
    picker.NomeTab->showPopup();
    QAbstractItemView *lista = picker.NomeTab->view();
    lista->setCurrentIndex(lista->model()->index(0, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker.seletor().tipotabpreco, u"A"_s);
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("110"));
    EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("55"));
    EXPECT_EQ(picker.lbtotal->text(), u"165,00"_s);
    EXPECT_EQ(picker.dbgven->currentIndex().row(), 0);
    EXPECT_EQ(picker.focusWidget(), picker.DBEdit187) << qPrintable(picker.focusWidget()->objectName());
}

// The picker's window: one size, the theme's background, and a grid without
// titles whose columns sit each under its status panel and entry field.
TEST_P(SeletorNaTelaTest, GradeSemTitulosSobOsPaineis)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    digitar(picker.DBEdit1, u"1"_s);
    EXPECT_EQ(picker.size(), QSize(1029, 664));
    EXPECT_LE((picker.frameGeometry().center() - picker.screen()->availableGeometry().center()).manhattanLength(), 2)
        << "centred";
    EXPECT_EQ(picker.palette().color(QPalette::Window), TStyles::atual().BackgroundColor);
    EXPECT_FALSE(picker.dbgven->horizontalHeader()->isVisible());
    EXPECT_FALSE(picker.dbgven->verticalHeader()->isVisible());
    const QList<QLabel *> paineis = picker.STBV->findChildren<QLabel *>();
    ASSERT_EQ(paineis.size(), 9);
    QLineEdit *campos[] = {picker.DBEdit1, picker.DBEdit187, picker.DBEdit4, picker.Edit2,
                           picker.DBEdit2, picker.DBEdit190, picker.DBEdit191};
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(paineis[c]->text().toStdString());
        EXPECT_EQ(picker.dbgven->columnWidth(c), paineis[c]->width());
        EXPECT_EQ(picker.dbgven->columnViewportPosition(c) + picker.dbgven->viewport()->mapTo(&picker, QPoint()).x(),
                  paineis[c]->mapTo(&picker, QPoint()).x());
        if (c < 7)
            EXPECT_EQ(campos[c]->width(), paineis[c]->width());
    }
}

// The entry strip of a found product: unit and weight shown and typed over,
// Enter going on field by field up to the price, which posts the row.
TEST_P(SeletorNaTelaTest, UnidadePesoEQuantidadeSeguemComEnter)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    EXPECT_EQ(picker.size(), QSize(1029, 664));
    picker.DBEdit1->setFocus();
    QTest::keyClicks(picker.DBEdit1, u"1"_s);
    QTest::keyClick(picker.DBEdit1, Qt::Key_Return);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.DBEdit4->text(), u"UN"_s);
    EXPECT_EQ(picker.DBEdit2->text(), u"2,50"_s);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());

    picker.DBEdit4->setFocus();
    picker.DBEdit4->selectAll();
    QTest::keyClicks(picker.DBEdit4, u"cx"_s);
    QTest::keyClick(picker.DBEdit4, Qt::Key_Return);
    EXPECT_TRUE(picker.Edit2->hasFocus());
    EXPECT_EQ(picker.seletor().linhas[0].und, u"CX"_s);
    picker.DBEdit2->setFocus();
    picker.DBEdit2->selectAll();
    QTest::keyClicks(picker.DBEdit2, u"1.25"_s);
    EXPECT_EQ(picker.DBEdit2->text(), u"1,25"_s);
    QTest::keyClick(picker.DBEdit2, Qt::Key_Return);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());
    EXPECT_EQ(picker.seletor().linhas[0].peso, *Currency::parse(u"1,25"_s));
    picker.DBEdit190->selectAll();
    QTest::keyClicks(picker.DBEdit190, u"4"_s);
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    ASSERT_TRUE(picker.DBEdit191->hasFocus());
    EXPECT_EQ(picker.seletor().linhas[0].qtde, Currency::fromInt(4));
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    EXPECT_TRUE(picker.DBEdit1->hasFocus()) << "posted: the next code";
    EXPECT_EQ(picker.lbtotal->text(), u"400,00"_s);
    QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(regras().itens.size(), 1u);
    EXPECT_EQ(regras().itens[0].und, u"CX"_s);
    EXPECT_EQ(regras().itens[0].qtde, Currency::fromInt(4));
}

// The weight, the quantity and the price are typed into the list's cells
// (the price only by a user who may change prices); each row is posted when
// its cell is left, a quantity of 0 drops it, and the total follows.
TEST_P(SeletorNaTelaTest, GradeEditaPesoQuantidadeEPreco)
{
    const struct
    {
        const char *caso;
        QStringList direitos;
        bool preco;
    } casos[] = {
        {"may change prices", {u"PedidodeVendasAlterarPreos2"_s}, true},
        {"may not change prices", {}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto aberto = abrirCom(c.direitos);
        nfe::Tf_ImportaProdutos &picker = *aberto;
        lancar(picker, u"1"_s);
        digitar(picker.DBEdit1, u"2"_s);
        ASSERT_EQ(picker.seletor().linhas.size(), 2u);
        QTableView *g = picker.dbgven;
        const auto digitarNaCelula = [&](int linha, int coluna, const QString &texto) {
            g->setFocus();
            g->setCurrentIndex(g->model()->index(linha, coluna));
            // The first key opens the cell's editor; the others are typed there.
            QTest::keyClicks(g, texto.left(1));
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (editor && g->isAncestorOf(editor) && editor->isVisible()) {
                QTest::keyClicks(editor, texto.mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            // The editor commits once the key is handled, and the grid follows.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        };
        const auto celula = [g](int linha, int coluna) { return g->model()->index(linha, coluna).data().toString(); };

        digitarNaCelula(0, 5, u"3"_s);
        EXPECT_EQ(picker.seletor().linhas[0].qtde, Currency::fromInt(3));
        EXPECT_EQ(celula(0, 7), u"300,00"_s);
        EXPECT_EQ(picker.lbtotal->text(), u"350,00"_s);
        EXPECT_EQ(g->currentIndex().row(), 0);
        digitarNaCelula(0, 4, u"2.5"_s);
        EXPECT_EQ(picker.seletor().linhas[0].peso, *Currency::parse(u"2,5"_s)) << "the point typed as the comma";
        EXPECT_EQ(celula(0, 4), u"2,50"_s);
        // The code, the description and the total are not typed into.
        digitarNaCelula(0, 0, u"7"_s);
        digitarNaCelula(0, 7, u"9"_s);
        EXPECT_EQ(picker.seletor().linhas[0].cditem, 1);
        EXPECT_EQ(celula(0, 0), u"1"_s);
        EXPECT_EQ(celula(0, 7), u"300,00"_s);

        digitarNaCelula(0, 6, u"90"_s);
        EXPECT_EQ(picker.seletor().linhas[0].precpra, c.preco ? preco("90") : preco("100"));
        EXPECT_EQ(picker.lbtotal->text(), c.preco ? u"320,00"_s : u"350,00"_s);
        EXPECT_EQ(picker.BotaoDoPreco() != nullptr, c.preco) << "the discount's button back on the price cell";

        // A quantity of 0 drops the row; the cursor stays on the row now there.
        digitarNaCelula(1, 5, u"0"_s);
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        EXPECT_EQ(g->model()->rowCount(), 1);
        EXPECT_EQ(g->currentIndex().row(), 0);
        EXPECT_EQ(picker.lbtotal->text(), c.preco ? u"270,00"_s : u"300,00"_s);
        QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
        ASSERT_FALSE(regras().itens.empty());
        EXPECT_EQ(regras().itens.back().qtde, Currency::fromInt(3));
        regras().itens.clear();
    }
}

// Keys typed into the picker's boxes: those a box does not take are dropped
// and said, the point of a number is its comma.
TEST_P(SeletorNaTelaTest, TeclasRecusadasSaoDitas)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    const QString numeros = u"\nInforme somente números!"_s;
    const QString comVirgula = u"\nInforme somente números ou a vírgula!"_s;
    const struct
    {
        const char *caso;
        QLineEdit *caixa;
        QString digitado, texto;
        QStringList mensagens;
    } casos[] = {
        {"code: digits only", picker.DBEdit1, u"1a2"_s, u"12"_s, {numeros}},
        {"code: a comma is refused", picker.DBEdit1, u"1,"_s, u"1"_s, {numeros}},
        {"code: digits pass silently", picker.DBEdit1, u"42"_s, u"42"_s, {}},
        {"quantity: the point is the comma", picker.DBEdit190, u"2.5"_s, u"2,5"_s, {}},
        {"quantity: a letter is refused", picker.DBEdit190, u"3x"_s, u"3"_s, {comVirgula}},
        {"price: a minus sign is refused", picker.DBEdit191, u"-1,5"_s, u"1,5"_s, {comVirgula}},
        {"price: two refused keys, two messages", picker.DBEdit191, u"a9b"_s, u"9"_s, {comVirgula, comVirgula}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        caixas.clear();
        for (qsizetype i = 0; i < c.mensagens.size(); ++i)
            caixas.answer(u"OK"_s);
        c.caixa->clear();
        QTest::keyClicks(c.caixa, c.digitado);
        EXPECT_EQ(c.caixa->text(), c.texto);
        EXPECT_EQ(caixas.texts(), c.mensagens);
        c.caixa->clear();
    }
    EXPECT_TRUE(picker.seletor().linhas.empty());
}

// The description box keeps its last search: Right arrow in the empty box
// brings it back selected, Enter or Down in the empty box searches it again.
// The manufacturer box searches only what it holds.
TEST_P(SeletorNaTelaTest, DescricaoAnteriorVoltaNaCaixaVazia)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'TRAMONTINA' WHERE CDITEM = 2"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    // Nothing searched yet: the empty box stays empty.
    picker.DBEdit187->setFocus();
    QTest::keyClick(picker.DBEdit187, Qt::Key_Right);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    EXPECT_TRUE(picker.DBEdit187->text().isEmpty());
    EXPECT_FALSE(picker.modoDeBusca());

    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"arru"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    ASSERT_FALSE(picker.modoDeBusca());

    const struct
    {
        const char *caso;
        Qt::Key tecla;
        bool busca;
    } casos[] = {
        {"Right arrow brings it back", Qt::Key_Right, false},
        {"Down searches it again", Qt::Key_Down, true},
        {"Enter searches it again", Qt::Key_Return, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        picker.DBEdit187->clear();
        picker.DBEdit187->setFocus();
        QTest::keyClick(picker.DBEdit187, c.tecla);
        EXPECT_EQ(picker.modoDeBusca(), c.busca);
        // A search hands the focus to the grid, which empties the box: the
        // text searched is what comes back the next time.
        EXPECT_EQ(picker.DBEdit187->text(), c.busca ? QString() : u"ARRU"_s);
        if (!c.busca)
            EXPECT_EQ(picker.DBEdit187->selectedText(), u"ARRU"_s);
        if (picker.modoDeBusca())
            QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    }
    // Typing over it is a new search, remembered in its place.
    picker.DBEdit187->clear();
    QTest::keyClicks(picker.DBEdit187, u"paraf"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    picker.DBEdit187->clear();
    QTest::keyClick(picker.DBEdit187, Qt::Key_Right);
    EXPECT_EQ(picker.DBEdit187->text(), u"PARAF"_s);

    // The manufacturer box is cleared by its search and has no recall.
    picker.Edit2->setFocus();
    QTest::keyClicks(picker.Edit2, u"tramon"_s);
    QTest::keyClick(picker.Edit2, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    EXPECT_TRUE(picker.Edit2->text().isEmpty());
    QTest::keyClick(picker.dbgven, Qt::Key_Escape);
    picker.Edit2->setFocus();
    for (const Qt::Key tecla : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Down}) {
        QTest::keyClick(picker.Edit2, tecla);
        EXPECT_TRUE(picker.Edit2->text().isEmpty());
        EXPECT_FALSE(picker.modoDeBusca());
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// Enter in a search box goes on to the next field first, then searches:
// an empty box with nothing to search again leaves the focus there.
TEST_P(SeletorNaTelaTest, EnterNaCaixaDeBuscaSegueParaOProximoCampo)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'TRAMONTINA' WHERE CDITEM = 2"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    const struct
    {
        const char *caso;
        QLineEdit *caixa;
        QLineEdit *seguinte;
    } casos[] = {
        {"description box", picker.DBEdit187, picker.DBEdit4},
        {"manufacturer box", picker.Edit2, picker.DBEdit2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.caixa->setFocus();
        ASSERT_TRUE(c.caixa->hasFocus());
        QTest::keyClick(c.caixa, Qt::Key_Return);
        EXPECT_TRUE(c.seguinte->hasFocus());
        EXPECT_FALSE(picker.modoDeBusca());
        // With a text the search follows, and hands the focus to its results.
        c.caixa->setFocus();
        QTest::keyClicks(c.caixa, c.caixa == picker.Edit2 ? u"tramon"_s : u"arru"_s);
        QTest::keyClick(c.caixa, Qt::Key_Return);
        ASSERT_TRUE(picker.modoDeBusca());
        EXPECT_TRUE(picker.dbgven->hasFocus());
        QTest::keyClick(picker.dbgven, Qt::Key_Escape);
        ASSERT_FALSE(picker.modoDeBusca());
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

// The code field is the code of the row being entered: it shows the
// product found by its code, by its barcode or chosen from a search, and
// is empty again for the next row.
TEST_P(SeletorNaTelaTest, CodigoDoProdutoNoCampoDoCodigo)
{
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7891234567895' WHERE CDITEM = 2"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    const struct
    {
        const char *caso;
        QString codigo;
        QString mostrado;
    } casos[] = {
        {"product code", u"1"_s, u"1"_s},
        {"barcode", u"7891234567895"_s, u"2"_s},
    };
    std::size_t linhas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        digitar(picker.DBEdit1, c.codigo);
        ASSERT_EQ(picker.seletor().linhas.size(), ++linhas);
        ASSERT_TRUE(picker.DBEdit190->hasFocus());
        EXPECT_EQ(picker.DBEdit1->text(), c.mostrado);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        ASSERT_TRUE(picker.DBEdit1->hasFocus());
        EXPECT_TRUE(picker.DBEdit1->text().isEmpty()) << "a new row's code is still to be typed";
        ASSERT_EQ(picker.seletor().linhas.size(), linhas) << "the code shown is not looked up again";
    }
    // Chosen from a search's results.
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"refri"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_TRUE(picker.modoDeBusca());
    EXPECT_TRUE(picker.DBEdit1->text().isEmpty()) << "nothing shown while the grid has the focus";
    QTest::keyClick(picker.dbgven, Qt::Key_Return);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());
    ASSERT_EQ(picker.seletor().linhas.size(), 3u);
    EXPECT_EQ(picker.DBEdit1->text(), u"3"_s);
    // Entering the code field gives the row up, and the field is empty.
    QTest::mouseClick(picker.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(picker.seletor().linhas.size(), 2u);
    EXPECT_TRUE(picker.DBEdit1->text().isEmpty());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
}

TEST_P(SeletorNaTelaTest, LinhaDeFiltroMalFormadaRecusada)
{
    db().command(u"INSERT INTO T_FILVEN (CDUSU, FILTRO) VALUES ('ADMIN', 'AND senha <> 0')"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    picker.show();
    QApplication::setActiveWindow(&picker);
    caixas.answer(u"OK"_s);
    picker.DBEdit187->setFocus();
    QTest::keyClicks(picker.DBEdit187, u"PAR"_s);
    QTest::keyClick(picker.DBEdit187, Qt::Key_Return);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().front().contains(u"AND senha <> 0"_s)) << caixas.texts().front().toStdString();
    EXPECT_FALSE(picker.modoDeBusca());
    EXPECT_TRUE(picker.seletor().linhas.empty());
}

// A table picked, or the general discount, with the cursor on a later row:
// every row priced anew, the cursor back on the first row and the code
// field focused; the table is the one of the entry's three digits (12, not
// 1). A point typed in a price cell is its comma; deleting every row shows
// "0,00"; "Concluir" on an empty list hands nothing back.
TEST_P(SeletorNaTelaTest, TabelaEDescontoVoltamAPrimeiraLinha)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (12, 'MAIS DOZE', 12, 'A')"_s);
    const auto aberto = abrirCom({u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos &picker = *aberto;
    QStringList entradas;
    for (int i = 0; i < picker.NomeTab->count(); ++i)
        entradas << picker.NomeTab->itemText(i);
    EXPECT_EQ(entradas, (QStringList{u"001-MAIS DEZ"_s, u"002-MENOS DEZ"_s, u"012-MAIS DOZE"_s}));
    lancar(picker, u"1"_s);
    lancar(picker, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    QTableView *g = picker.dbgven;

    g->setCurrentIndex(g->model()->index(1, 5));
    picker.NomeTab->setCurrentIndex(2);
    emit picker.NomeTab->activated(2);
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("112"));
    EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("56"));
    EXPECT_EQ(picker.lbtotal->text(), u"168,00"_s);
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_TRUE(picker.DBEdit1->hasFocus());

    g->setCurrentIndex(g->model()->index(1, 6));
    ASSERT_NE(picker.BotaoDoPreco(), nullptr);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"10"_s);
        d->accept();
    });
    QTest::mouseClick(picker.BotaoDoPreco(), Qt::LeftButton);
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("100,8"));
    EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("50,4"));
    EXPECT_EQ(picker.lbtotal->text(), u"151,20"_s);
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(picker.focusWidget(), picker.DBEdit1);

    QApplication::setActiveWindow(&picker);
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 6));
    QTest::keyClicks(g, u"9"_s);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor && g->isAncestorOf(editor));
    QTest::keyClicks(editor, u"9.5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("99,5"));
    EXPECT_EQ(picker.lbtotal->text(), u"149,90"_s);

    g->setFocus();
    for (int i = 0; i < 2; ++i) {
        g->setCurrentIndex(g->model()->index(0, 1));
        QTest::keyClick(g, Qt::Key_Delete);
    }
    EXPECT_TRUE(picker.seletor().linhas.empty());
    EXPECT_EQ(g->model()->rowCount(), 0);
    EXPECT_EQ(picker.lbtotal->text(), u"0,00"_s);
    regras().itens.clear();
    QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(regras().itens.empty());
    EXPECT_EQ(regras().cab.vlpro, Currency());
    EXPECT_FALSE(picker.isVisible()) << "closed";
}

TEST_P(TelaDaNotaTest, NovaNotaEObservacoesDeOitoLinhas)
{
    contexto.config.SetMODONFE(u"H"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    EXPECT_EQ(tela.status->text(), u"NFe Versão 4.00 - Ambiente de Homologação"_s);
    EXPECT_EQ(tela.lb_cfop->text(), u"..."_s);
    // The company's city is not in the register: no emitter city code.
    EXPECT_TRUE(tela.cdmunemit.isEmpty());
    tela.memObsNota->setFocus();
    for (int i = 1; i <= 8; ++i) {
        QTest::keyClicks(tela.memObsNota, u"linha "_s + QString::number(i));
        QTest::keyClick(tela.memObsNota, Qt::Key_Return);
    }
    QTest::keyClicks(tela.memObsNota, u"nona"_s);
    EXPECT_EQ(tela.memObsNota->document()->blockCount(), 8);
    EXPECT_TRUE(tela.memObsNota->toPlainText().startsWith(u"LINHA 1\nLINHA 2"_s));
    EXPECT_FALSE(tela.memObsNota->toPlainText().contains(u"NONA"_s) && tela.memObsNota->document()->blockCount() > 8);
    tela.memObsNota->setPlainText(u"A\nB\nC\nD\nE\nF\nG\nH\nI"_s);
    EXPECT_EQ(tela.memObsNota->toPlainText(), u"A\nB\nC\nD\nE\nF\nG\nH"_s);
    tela.PrepararNovaNota();
    EXPECT_TRUE(tela.memObsNota->toPlainText().isEmpty());
    caixas.answer(u"OK"_s);
    EXPECT_EQ(tela.fncRetornoMotivoNfe(100), u"Motivo: 100 -> Autorizado o uso da NF-e"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Erro: 100"_s});
}

// The observations hold eight lines of seventy characters: a longer line
// typed takes the lines it wraps into, and what the keys put past the eighth
// is taken out, so the invoice's observations column (1000) takes them whole
// on both engines. The lines an order puts there are not cut.
TEST_P(TelaDaNotaTest, ObservacoesDeOitoLinhasDeSetentaCaracteres)
{
    struct Caso
    {
        const char *regra;
        QList<int> digitadas; // the length of each line typed, Enter between them
        QList<int> ficam;
    };
    const Caso casos[] = {
        {"eight whole lines of seventy", {70, 70, 70, 70, 70, 70, 70, 70}, {70, 70, 70, 70, 70, 70, 70, 70}},
        {"a 71st character on the eighth line", {70, 70, 70, 70, 70, 70, 70, 71}, {70, 70, 70, 70, 70, 70, 70, 70}},
        {"a line of 71 takes two", {71, 70, 70, 70, 70, 70, 70, 70}, {71, 70, 70, 70, 70, 70, 70}},
        {"lines of 150 take three each", {150, 150, 150, 150, 150, 150, 150, 150}, {150, 150, 140}},
        {"one line of 600", {600}, {560}},
        {"six short lines and a long one", {5, 5, 5, 5, 5, 5, 200}, {5, 5, 5, 5, 5, 5, 140}},
    };
    ConsultaDeTeste consulta{contexto};
    consulta.liberacao.ok = true;
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
    nfe::TF_Nfs tela(contexto);
    abrirParaUmClienteDeSP(tela);
    QPlainTextEdit &memo = *tela.memObsNota;
    const auto linhaDigitada = [](int n, int tamanho) {
        // Words of five letters and a blank, each line its own letter.
        QString t;
        for (int i = 0; i < tamanho; ++i)
            t += i % 6 == 5 ? QChar(u' ') : QChar(u'a' + n);
        return t;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        memo.clear();
        memo.setFocus();
        QString esperado;
        for (int i = 0; i < c.digitadas.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&memo, Qt::Key_Return);
            QTest::keyClicks(&memo, linhaDigitada(i, c.digitadas[i]));
        }
        for (int i = 0; i < c.ficam.size(); ++i)
            esperado += (i > 0 ? u"\n"_s : QString()) + linhaDigitada(i, c.ficam[i]).toUpper();
        QList<int> tamanhos;
        for (const QString &l : memo.toPlainText().split(u'\n'))
            tamanhos << int(l.size());
        EXPECT_EQ(tamanhos, c.ficam);
        EXPECT_EQ(memo.toPlainText().toStdString(), esperado.toStdString());
    }

    // The longest the keys leave (150, 150 and 140) is recorded whole.
    memo.clear();
    memo.setFocus();
    for (int i = 0; i < 8; ++i) {
        if (i > 0)
            QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, linhaDigitada(i, 150));
    }
    const QString observacoes = memo.toPlainText();
    ASSERT_EQ(observacoes.size(), 442);
    // Enter on the full observations goes nowhere: the last line stays.
    memo.moveCursor(QTextCursor::Start);
    QTest::keyClick(&memo, Qt::Key_Right);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.toPlainText().toStdString(), observacoes.toStdString());
    umItemEm30Dias(tela, parafuso());
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    EXPECT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT OBSNOTA FROM T_NFS"_s).toString(), observacoes);

    // An order's lines, put there by the program, stay as they are.
    tela.DBEdit4->setFocus();
    const QString doPedido = u"PV: 7 VENDEDOR: JOAO\n"_s + QString(200, u'X') + u"\nORDEM COMP: 55"_s;
    memo.setPlainText(doPedido);
    EXPECT_EQ(memo.toPlainText(), doPedido);
}

TEST_P(TelaDaNotaTest, BancoEmBrancoQuerDizerNenhumBanco)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL) VALUES ('237', 'BRADESCO', 'S', 'S'), "
                 "('341', 'ITAU', 'S', 'N')"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    // A blank entry first, then only the banks that issue boletos.
    ASSERT_EQ(tela.cbpor->count(), 2);
    EXPECT_TRUE(tela.cbpor->itemText(0).isEmpty());
    tela.cbpor->setCurrentIndex(1);
    emit tela.cbpor->activated(1);
    EXPECT_EQ(tela.cdpor, 237);
    EXPECT_EQ(tela.portador, u"237-BRADESCO"_s);
    tela.cbpor->setCurrentIndex(0);
    emit tela.cbpor->activated(0);
    EXPECT_EQ(tela.cdpor, 0);
    EXPECT_TRUE(tela.portador.isEmpty());
    EXPECT_EQ(tela.regras().banco.COD(), 0);
}

// The fiscal settings of the screen and the mail of an authorised invoice.
class NotaEnviadaTest : public TelaDaNotaTest
{
protected:
    void SetUp() override
    {
        TelaDaNotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
        contexto.sessao.fantasia = u"Loja Azul"_s;
        ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
        smtp.gravarConta();
        MandarCorreioPara(contexto.dm, smtp);
        xml = home.path() + u"/35240511222333000181550010000123451123456786-nfe.xml"_s;
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"), xml));
    }
    void TearDown() override
    {
        QSettings(u"Vendrix"_s, u"Vendrix"_s).clear();
        TelaDaNotaTest::TearDown();
    }
    // Answers the address prompt: checks its texts and types `resposta`
    // (empty: cancels).
    void responderEndereco(const QString &resposta, QString *sugerido = nullptr)
    {
        modais.expect([resposta, sugerido](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), u"Enviar Email"_s);
            EXPECT_EQ(d->labelText(), u"Email de destino"_s);
            if (sugerido)
                *sugerido = d->textValue();
            if (resposta.isEmpty()) {
                d->reject();
                return;
            }
            d->setTextValue(resposta);
            d->accept();
        });
    }
    static QString texto(const QByteArray &pdf, const QString &pasta)
    {
        const QString arquivo = pasta + u"/recebido.pdf"_s;
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(pdf);
        f.close();
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    SmtpStandIn smtp;
    QString xml;
};

TEST_P(NotaEnviadaTest, XmlEDanfeAoClienteComCopiaAoFabricante)
{
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"CopiaDasNotas"_s, u"notas@vendrix.example"_s);
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, u"vendrix.example"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QString sugerido;
    responderEndereco(u"compras@cliente.example"_s, &sugerido);
    caixas.answer(u"OK"_s);
    EXPECT_TRUE(tela.EnviarEmail(u"  cliente@cliente.example "_s, u"JOSÉ DA SILVA"_s, u"55"_s, xml,
                                 u"35240511222333000181550010000123451123456786"_s, u"12345"_s));
    EXPECT_EQ(sugerido, u"cliente@cliente.example"_s);
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_EQ(caixas.last().text, u"Email enviado com sucesso!"_s);
    EXPECT_EQ(caixas.last().caption, u"Confirmação"_s);

    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonArray para = m[0][u"to"_s].toArray();
    ASSERT_EQ(para.size(), 2);
    EXPECT_EQ(para[0].toString(), u"<compras@cliente.example>"_s);
    EXPECT_EQ(para[1].toString(), u"<notas@vendrix.example>"_s);
    const QJsonObject lido = m[0][u"parsed"_s].toObject();
    EXPECT_EQ(lido[u"subject"_s].toString(), u"Sua Nota Fiscal Eletrônica"_s);
    // The name is quoted: its ":" would otherwise make the header a group.
    EXPECT_TRUE(m[0][u"data"_s].toString().contains(u"From: \"Loja Azul - NF-e: 12345\" <loja@vendrix.example>"_s));
    EXPECT_EQ(lido[u"from_name"_s].toString(), u"Loja Azul - NF-e: 12345"_s);
    const QString html = lido[u"html"_s].toString();
    EXPECT_TRUE(html.startsWith(u"Olá,<br> <br>JOSÉ DA SILVA<br> <br>Seguem, em anexo, os arquivos<br>"
                                u"de sua Nota Fiscal Eletrônica Nrº.:12345<br>"_s)) << html.toStdString();
    EXPECT_TRUE(html.contains(u"Loja Azul, visite vendrix.example"_s)) << html.toStdString();
    const QJsonArray anexos = lido[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0][u"filename"_s].toString(), QFileInfo(xml).fileName());
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1()), readFile(xml));
    EXPECT_EQ(anexos[1][u"type"_s].toString(), u"application/pdf"_s);
    const QByteArray pdf = QByteArray::fromBase64(anexos[1][u"data"_s].toString().toLatin1());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    const QString danfe = texto(pdf, home.path());
    EXPECT_TRUE(danfe.contains(u"3524 0511 2223 3300 0181 5500 1000 0123 4511 2345 6786"_s)) << danfe.toStdString();
    EXPECT_TRUE(danfe.contains(u"135240000123456"_s)) << "the protocol";
}

// What the address prompt and the server answer decide.
struct SaidaDoEmail
{
    const char *regra;
    QString resposta; // empty: the prompt is cancelled
    bool senhaErrada;
    bool enviado;
    const char *caixa; // the box shown; empty: none
};

TEST_P(NotaEnviadaTest, SaidaDoEmail)
{
    const SaidaDoEmail casos[] = {
        {"cancelled prompt", QString(), false, false, ""},
        {"answer without at sign", u"cliente.example"_s, false, false, ""},
        {"blank answer", u"   "_s, false, false, ""},
        {"server refuses the login", u"cliente@cliente.example"_s, true, false, "Erro ao enviar e-mail.\n"},
        {"sent", u"cliente@cliente.example"_s, false, true, "Email enviado com sucesso!"},
    };
    for (const SaidaDoEmail &c : casos) {
        SCOPED_TRACE(c.regra);
        smtp.gravarConta(true, c.senhaErrada ? u"outra-senha"_s : u"segredo-smtp"_s);
        caixas.clear();
        const qsizetype recebidas = smtp.mensagens().size();
        nfe::TF_Nfs tela(contexto);
        tela.show();
        const QString antes = tela.status->text();
        responderEndereco(c.resposta);
        if (*c.caixa)
            caixas.answer(u"OK"_s);
        EXPECT_EQ(tela.EnviarEmail(u"cliente@cliente.example"_s, u"JOSÉ"_s, u"55"_s, xml, QString(), u"7"_s),
                  c.enviado);
        EXPECT_EQ(smtp.mensagens().size() - recebidas, c.enviado ? 1 : 0);
        if (*c.caixa) {
            ASSERT_EQ(caixas.shown().size(), 1);
            EXPECT_TRUE(caixas.last().text.startsWith(QString::fromUtf8(c.caixa))) << caixas.last().text.toStdString();
            EXPECT_EQ(caixas.last().caption, c.enviado ? u"Confirmação"_s : u"Aviso"_s);
        } else {
            EXPECT_TRUE(caixas.shown().isEmpty());
        }
        EXPECT_EQ(tela.status->text(), antes) << "the screen goes on as before";
    }
}

TEST_P(NotaEnviadaTest, ConfiguracaoFiscalLidaEGravadaSemSenhaNoArquivo)
{
    const QString arquivo = shell::ConfiguracaoFiscal::ArquivoDeConfiguracao();
    shell::ConfiguracaoFiscal::GravarSenha(u"KorvisnfC"_s, u"SenhaCert"_s, u"senha-do-pfx"_s);
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"UnidadeFederada"_s, u"MG"_s);
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"FormaEmissao"_s, u"6"_s);
    {
        nfe::TF_Nfs tela(contexto);
        // An empty environment is homologation.
        EXPECT_EQ(tela.VIVoNFe1().Configuracoes().WebServices().Ambiente, vx::dfe::TVIVoTipoAmbiente::taHomologacao);
        EXPECT_EQ(tela.VIVoNFe1().Configuracoes().WebServices().UF(), u"MG"_s);
        EXPECT_EQ(tela.VIVoNFe1().Configuracoes().Geral().FormaEmissao, vx::dfe::TVIVoTipoEmissao::teSVCAN);
        EXPECT_TRUE(tela.VIVoNFe1().Configuracoes().Certificados().TemSenha());
        EXPECT_EQ(tela.Fiscal.SenhaCert, u"senha-do-pfx"_s);
        // The environment is the configuration's, whatever key was written.
        contexto.config.SetMODONFE(u"P"_s);
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"Ambiente"_s, u"2"_s);
        tela.PrepararNovaNota();
        EXPECT_EQ(tela.VIVoNFe1().Configuracoes().WebServices().Ambiente, vx::dfe::TVIVoTipoAmbiente::taProducao);
        EXPECT_TRUE(caixas.shown().isEmpty());
        // A value that is no environment is shown; the screen goes on.
        shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC"_s, u"Ambiente"_s, u"P"_s);
        caixas.answer(u"OK"_s);
        tela.PrepararNovaNota();
        ASSERT_EQ(caixas.texts().size(), 1);
        EXPECT_TRUE(caixas.texts()[0].startsWith(u"Ambiente da NF-e inválido"_s)) << caixas.texts()[0].toStdString();
    }
    // A new invoice writes the screen's copy into the settings file, and the
    // password is nowhere in the clear.
    for (const QString &f : {arquivo, shell::ConfiguracaoFiscal::ArquivoDasChaves()}) {
        QFile lido(f);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly)) << f.toStdString();
        EXPECT_FALSE(lido.readAll().contains("senha-do-pfx")) << f.toStdString();
    }
}

// The e-mail message memo keeps its lines between runs: written at a new
// invoice and when the screen closes, in the settings file as hexadecimal.
TEST_P(NotaEnviadaTest, MensagemDoEmailGuardadaEntreExecucoes)
{
    const QString arquivo = shell::ConfiguracaoFiscal::ArquivoDeConfiguracao();
    const auto guardado = [&arquivo] { return IniFile::load(arquivo).value(u"Email"_s, u"Mensagem"_s); };
    {
        nfe::TF_Nfs tela(contexto);
        tela.show();
        QApplication::setActiveWindow(&tela);
        EXPECT_TRUE(tela.mmEmailMsg->toPlainText().isEmpty());
        tela.mmEmailMsg->setFocus();
        QTest::keyClicks(tela.mmEmailMsg, u"Obrigado pela compra"_s);
        QTest::keyClick(tela.mmEmailMsg, Qt::Key_Return);
        // Typed key by key; the accented letters come as a keyboard gives them, as text.
        for (const QChar c : u"Atenção: troca em 7 dias"_s) {
            if (c.unicode() < 128) {
                QTest::keyClicks(tela.mmEmailMsg, QString(c));
            } else {
                QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(tela.mmEmailMsg, &tecla);
            }
        }
        tela.PrepararNovaNota();
        EXPECT_EQ(guardado(), QString::fromLatin1(
                                  QByteArray("Obrigado pela compra\r\nAten\xc3\xa7\xc3\xa3o: troca em 7 dias\r\n")
                                      .toHex()
                                      .toUpper()));
        QTest::keyClick(tela.mmEmailMsg, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(tela.mmEmailMsg, Qt::Key_Return);
        QTest::keyClicks(tela.mmEmailMsg, u"Volte sempre"_s);
        // Closed without another invoice: the last line is kept all the same.
    }
    EXPECT_EQ(nfe::MensagemDoEmail::Decodificar(guardado()),
              (QStringList{u"Obrigado pela compra"_s, u"Atenção: troca em 7 dias"_s, u"Volte sempre"_s}));
    {
        nfe::TF_Nfs tela(contexto);
        EXPECT_EQ(tela.mmEmailMsg->toPlainText(), u"Obrigado pela compra\nAtenção: troca em 7 dias\nVolte sempre"_s);
        tela.mmEmailMsg->clear();
        tela.PrepararNovaNota();
        EXPECT_TRUE(guardado().isEmpty());
    }
    // Kept by an older installation in the Windows code page; a value that is
    // no hexadecimal reads as no message.
    IniFile ini = IniFile::load(arquivo);
    ini.setValue(u"Email"_s, u"Mensagem"_s, QString::fromLatin1(QByteArray("Ol\xe1\r\n").toHex()));
    ini.save(arquivo);
    EXPECT_EQ(nfe::TF_Nfs(contexto).mmEmailMsg->toPlainText(), u"Olá"_s);
    ini.setValue(u"Email"_s, u"Mensagem"_s, u"4F6C6"_s);
    ini.save(arquivo);
    EXPECT_TRUE(nfe::TF_Nfs(contexto).mmEmailMsg->toPlainText().isEmpty());
    EXPECT_TRUE(caixas.shown().isEmpty());
}

VX_DB_TEST_SUITE(NotaEnviadaTest);

VX_DB_TEST_SUITE(SeletorNaTelaTest);
VX_DB_TEST_SUITE(TelaDaNotaTest);


// The order typed into "Pedido" and left with Enter or with Tab (which puts
// the cursor in "CFOP" before the order is loaded): the load does not count as
// leaving "CFOP", so the observations stay the loader's; leaving "CFOP" then
// rebuilds them in the operation's order and takes the cursor to the items.
TEST_P(TelaDaNotaTest, PedidoCarregadoNaoPassaPelaSaidaDoCFOP)
{
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"UPDATE T_CFOP SET CFOP1 = 'LINHA UM' WHERE CDCFOP = '5102'"_s);
    struct Caso
    {
        int nrven;
        const char *troca, *doCarregamento;
    } casos[] = {{950, "N", ""}, {951, "S", "PV: 951 VENDEDOR:"}};
    for (const Caso &c : casos) {
        inserirPedidoDeUmItem(c.nrven, cliente, c.troca, u"OBS DO PEDIDO"_s);
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::to_string(c.nrven) + (tecla == Qt::Key_Tab ? " Tab" : " Enter"));
            nfe::TF_Nfs tela(contexto);
            mostrar(tela);
            caixas.answer(u"OK"_s);
            tela.Edit1->setFocus();
            QTest::keyClicks(tela.Edit1, QString::number(c.nrven));
            QTest::keyClick(tela.Edit1, tecla);
            ASSERT_EQ(tela.regras().itens.size(), 1u) << caixas.texts().join(u" | "_s).toStdString();
            ASSERT_EQ(QApplication::focusWidget(), tela.DBEdit1);
            EXPECT_EQ(tela.memObsNota->toPlainText().trimmed(), QString::fromLatin1(c.doCarregamento));
            QTest::keyClick(tela.DBEdit1, Qt::Key_Tab);
            QStringList linhas = tela.memObsNota->toPlainText().split(u'\n');
            for (QString &l : linhas)
                l = l.trimmed();
            EXPECT_EQ(linhas, (QStringList{u"LINHA UM"_s, u"PV.: "_s + QString::number(c.nrven), u"OBS DO PEDIDO"_s}));
            EXPECT_EQ(QApplication::focusWidget(), tela.DBGrid1);
        }
    }
}

// The invoice's DANFE carries the company's site and e-mail trimmed, its
// trade name, its logo expanded when the company asks, and as the logo the
// terminal's own when that file exists, else the company's NF-e logo, else
// its general logo; a logo file that is not there is passed over.
TEST(DanfeDaEmpresa, SiteEmailNomeFantasiaELogoNaOrdem)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString terminal = pasta.filePath(u"terminal.png"_s), nfe = pasta.filePath(u"nfe.png"_s),
                  geral = pasta.filePath(u"geral.png"_s), falta = pasta.filePath(u"falta.png"_s);
    for (const QString &arquivo : {terminal, nfe, geral}) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("png");
    }
    const struct
    {
        const char *regra;
        QString daConfiguracao, logoNfe, logoGeral, expandida;
        QString esperado;
    } casos[] = {
        {"the terminal's logo first", terminal, nfe, geral, u"S"_s, terminal},
        {"the terminal's missing: the NF-e logo", falta, nfe, geral, u"N"_s, nfe},
        {"none on the terminal: the NF-e logo", QString(), nfe, geral, u""_s, nfe},
        {"the NF-e logo missing: the general logo", QString(), falta, geral, u"S"_s, geral},
        {"no logo there", falta, falta, falta, u"N"_s, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        TT_EMP empresa;
        empresa.SetWWWEMP(u"  www.lojaazul.example "_s);
        empresa.SetEMAILEMP(u" loja@vendrix.example  "_s);
        empresa.SetLOGONFE(c.logoNfe);
        empresa.SetLOCALLOGO(c.logoGeral);
        empresa.SetLOGOEXPANDIDASN(c.expandida);
        nfe::TVIVoNFeDANFeRL danfe;
        nfe::EmailDaNota::DadosDaEmpresa(danfe, empresa, c.daConfiguracao);
        EXPECT_EQ(danfe.Site, u"www.lojaazul.example"_s);
        EXPECT_EQ(danfe.Email, u"loja@vendrix.example"_s);
        EXPECT_TRUE(danfe.ImprimeNomeFantasia);
        EXPECT_EQ(danfe.ExpandeLogoMarca, c.expandida == u"S"_s);
        EXPECT_EQ(danfe.Logo, c.esperado);
    }
}

} // namespace
} // namespace vx::test
