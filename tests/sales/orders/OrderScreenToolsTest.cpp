#include "tests/sales/orders/OrderScreenFixture.h"
#include "tests/sales/orders/ColunasNaTelaPequena.h"

#include "core/shell/ConfiguracaoFiscal.h"
#include "core/ui/TImageView.h"
#include "core/ui/TStyles.h"
#include "sales/forms/TForm_Vendas.h"
#include "sales/forms/TF_CaixasDoLote.h"
#include "sales/forms/TF_ItensXCli.h"
#include "sales/forms/Tf_VendSug.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/orders/recording/ArquivosDoPedido.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QHeaderView>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Stands in for the desktop's browser: the addresses it was asked to open.
class NavegadorDeTeste final : public QObject
{
    Q_OBJECT
public:
    NavegadorDeTeste()
    {
        for (const QString &esquema : {u"http"_s, u"https"_s})
            QDesktopServices::setUrlHandler(esquema, this, "abrir");
    }
    ~NavegadorDeTeste() override
    {
        for (const QString &esquema : {u"http"_s, u"https"_s})
            QDesktopServices::unsetUrlHandler(esquema);
    }
    QStringList abertos;

public slots:
    void abrir(const QUrl &url) { abertos << url.toString(); }
};

class OrderScreenToolsTest : public OrderScreenFixture
{
protected:
    // One row of ARROZ: 3 at 9,80.
    void digitarUmaLinha(sales::TForm_Vendas &t)
    {
        t.DBEdit1->setFocus();
        digitar(u"12"_s);
        digitar(u"3"_s);
        digitar(u"9,8"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1);
    }
    // A click on the quote box's square (the box is as wide as its column).
    static void marcarOrcamento(sales::TForm_Vendas &t)
    {
        QTest::mouseClick(t.cborcamento, Qt::LeftButton, {}, QPoint(6, t.cborcamento->height() / 2));
    }
    void direitos(const QStringList &nomes) { contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, nomes); }
};

// The calculator button starts the desktop's calculator directly; a machine
// without one is told so in words, and nothing pretends to start.
TEST_P(OrderScreenToolsTest, ACalculadoraAbreADoComputadorOuDizQueNaoHa)
{
    sales::TForm_Vendas &t = abrir();
    EXPECT_EQ(t.SpeedButton1->toolTip(), u"Calculadora Windows"_s);
    EXPECT_EQ(t.SpeedButton4->toolTip(), u"Mostra prazo pagamento e valores"_s);
    QStringList procuradas, iniciadas;
    t.calculadora.procurar = [&](const QString &p) {
        procuradas << p;
        return QString();
    };
    t.calculadora.iniciar = [&](const QString &p) {
        iniciadas << p;
        return true;
    };
    caixas.clear();
    QTest::mouseClick(t.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhuma calculadora está instalada neste computador."_s});
    EXPECT_EQ(procuradas, Calculadora::Conhecidas());
    EXPECT_TRUE(iniciadas.isEmpty());

    // The first calculator found is the one started.
    const QString segunda = Calculadora::Conhecidas().value(1);
    t.calculadora.procurar = [&](const QString &p) { return p == segunda ? u"/opt/bin/"_s + p : QString(); };
    caixas.clear();
    QTest::mouseClick(t.SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(iniciadas, QStringList{u"/opt/bin/"_s + segunda});

    // One that is there but does not start is named.
    t.calculadora.iniciar = [](const QString &) { return false; };
    caixas.clear();
    QTest::mouseClick(t.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Não foi possível abrir a calculadora (/opt/bin/"_s + segunda + u")."_s});
}

// "Excel" hands the order's rows, as the grid shows them, to the shared
// spreadsheet export; an order without rows has nothing to export.
TEST_P(OrderScreenToolsTest, ExcelExportaAsLinhasDoPedido)
{
    sales::TForm_Vendas &t = abrir();
    EXPECT_EQ(t.SpeedButton6->text(), u"Excel"_s);
    caixas.clear();
    QTest::mouseClick(t.SpeedButton6, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Não há itens no pedido para exportar."_s});
    EXPECT_TRUE(dialogos.exportado.isEmpty());

    digitarUmaLinha(t);
    QTest::mouseClick(t.SpeedButton6, Qt::LeftButton);
    ASSERT_EQ(dialogos.exportado.size(), 2);
    EXPECT_EQ(dialogos.exportado.at(0), (QStringList{u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"UND"_s, u"FABRICANTE"_s, u"PESO"_s,
                                                     u"QTDE"_s, u"UNITÁRIO"_s, u"TOTAL"_s, u"DEP"_s}));
    EXPECT_EQ(dialogos.exportado.at(1).value(0), u"12"_s);
    EXPECT_EQ(dialogos.exportado.at(1).value(1), u"ARROZ"_s);
    EXPECT_EQ(dialogos.exportado.at(1).value(7), u"29,40"_s);
}

// The logo comes from the theme's sales logo and, clicked, opens the
// maker's site through the desktop; without an address the user is told.
TEST_P(OrderScreenToolsTest, OLogoMostraAFiguraEAbreOSiteDoFabricante)
{
    const QString logo = contexto.estilo.LogoVendas;
    ASSERT_FALSE(logo.isEmpty());
    QFile::remove(logo);
    sales::TForm_Vendas &semLogo = abrir();
    EXPECT_EQ(semLogo.Image1->toolTip(), u"Clique aqui e vá para o site."_s);
    EXPECT_TRUE(semLogo.Image1->pixmap().isNull()) << "not there yet: the screen opens without it";

    ASSERT_TRUE(QDir().mkpath(QFileInfo(logo).absolutePath()));
    QImage figura(12, 12, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    ASSERT_TRUE(figura.save(logo, "PNG"));
    // The background download of another picture changes nothing; the
    // logo's own shows at once.
    emit contexto.download.DownloadTerminado(QFileInfo(logo).absolutePath() + u"/outra.png"_s, true);
    EXPECT_TRUE(semLogo.Image1->pixmap().isNull());
    emit contexto.download.DownloadTerminado(logo, true);
    EXPECT_FALSE(semLogo.Image1->pixmap().isNull()) << "the logo fetched while the screen is open";
    sales::TForm_Vendas &t = abrir();
    EXPECT_FALSE(t.Image1->pixmap().isNull());

    NavegadorDeTeste navegador;
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, QString());
    caixas.clear();
    QTest::mouseClick(t.Image1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"O endereço do site do fabricante não está configurado."_s});
    EXPECT_TRUE(navegador.abertos.isEmpty());

    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, u"vendrix.example"_s);
    caixas.clear();
    QTest::mouseClick(t.Image1, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(navegador.abertos, QStringList{u"http://vendrix.example"_s});
    QFile::remove(logo);
}

// The header's rights as the screen is shown: the customer's name typed
// over, the quote box offered, and a quote's descriptions typed over in the
// grid, each only with its right.
TEST_P(OrderScreenToolsTest, DireitosDoNomeDoOrcamentoEDaDescricao)
{
    {
        sales::TForm_Vendas &t = abrir();
        EXPECT_TRUE(t.nomecli->isReadOnly());
        EXPECT_TRUE(t.cborcamento->isHidden()) << "the quote box only with its right";
        EXPECT_TRUE(t.BitBtn2->isHidden()) << "the last printout only with its right";
        EXPECT_FALSE(t.BitBtn2->isEnabled());
        EXPECT_TRUE(t.SpeedButton10->isHidden()) << "the equipment for a company of service orders";
    }
    direitos({u"PedidodeVendasAlterarPreos1"_s, u"Recuperar última impressão"_s});
    contexto.sessao.PedCadOS = true;
    {
        sales::TForm_Vendas &t = abrir();
        EXPECT_FALSE(t.BitBtn2->isHidden());
        EXPECT_TRUE(t.BitBtn2->isEnabled());
        EXPECT_FALSE(t.SpeedButton10->isHidden());
    }
    contexto.sessao.PedCadOS = false;
    direitos({u"PedidodeVendasAlterarPreos1"_s, u"Pedido de Venda - Alterar Nome do Cliente"_s,
              u"Pedido de Venda - Orçamento sem saldo"_s});
    {
        sales::TForm_Vendas &t = abrir();
        EXPECT_FALSE(t.nomecli->isReadOnly());
        EXPECT_FALSE(t.cborcamento->isHidden());
        digitarUmaLinha(t);
        marcarOrcamento(t);
        ASSERT_TRUE(t.cborcamento->isChecked());
        const QModelIndex descricao = t.dbgven->model()->index(0, 1);
        EXPECT_FALSE(t.dbgven->model()->flags(descricao) & Qt::ItemIsEditable)
            << "a quote keeps the register's description without the right";
    }
    direitos({u"PedidodeVendasAlterarPreos1"_s, u"Pedido de Venda - Orçamento sem saldo"_s,
              u"Alterar Descricao do Item no Orcamento"_s});
    sales::TForm_Vendas &t = abrir();
    digitarUmaLinha(t);
    const QModelIndex descricao = t.dbgven->model()->index(0, 1);
    EXPECT_FALSE(t.dbgven->model()->flags(descricao) & Qt::ItemIsEditable) << "not before the box is ticked";
    marcarOrcamento(t);
    ASSERT_TRUE(t.dbgven->model()->flags(descricao) & Qt::ItemIsEditable);
    EXPECT_FALSE(t.dbgven->model()->flags(t.dbgven->model()->index(0, 0)) & Qt::ItemIsEditable);
    // Typed over in the grid: a double click opens the cell.
    const QRect celula = t.dbgven->visualRect(descricao);
    QTest::mouseClick(t.dbgven->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(t.dbgven->viewport(), Qt::LeftButton, {}, celula.center());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, u"ARROZ TIPO 1 ESPECIAL"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(t.Pedido().item(0).deitem_iv, u"ARROZ TIPO 1 ESPECIAL"_s);
    EXPECT_EQ(t.dbgven->model()->index(0, 1).data().toString(), u"ARROZ TIPO 1 ESPECIAL"_s);
    // The next order starts with the description read-only again.
    t.SpeedButton2Click();
    EXPECT_TRUE(t.cborcamento->isEnabled());
    digitarUmaLinha(t);
    EXPECT_FALSE(t.dbgven->model()->flags(t.dbgven->model()->index(0, 1)) & Qt::ItemIsEditable);
}

// The tax panel's "+ ST" shows the substitution base; the item details
// name the wholesale price ("Atacado:", a wholesale customer only) and the
// entry quantity ("Qtde Entrada:", its value with the right to see costs),
// and the picture button says its key.
TEST_P(OrderScreenToolsTest, SubstituicaoAtacadoEQtdeDeEntradaNosDetalhes)
{
    db().command(u"UPDATE T_ITENS SET VALCMP = 5.5 WHERE CDITEM = 12"_s);
    db().command(u"UPDATE T_CLI SET CLIATAC = 'S' WHERE CDCLI = 50"_s);
    sales::TForm_Vendas &t = abrir();
    EXPECT_EQ(t.DBEdit6->text(), u"0,00"_s);
    EXPECT_TRUE(t.DBEdit6->isReadOnly());
    EXPECT_EQ(t.DBEdit6->parentWidget(), t.Panel16);
    EXPECT_EQ(t.Panel1->lbatac->text(), u"Atacado:"_s);
    EXPECT_EQ(t.Panel1->lbQtdeEntrada->text(), u"Qtde Entrada:"_s);
    EXPECT_EQ(t.Panel1->SpeedButton3->toolTip(), u"Visualizar imagem do item pressione (/)"_s);
    t.DBEdit1->setFocus();
    digitar(u"12"_s);
    ASSERT_TRUE(t.Panel1->isVisible());
    EXPECT_TRUE(t.Panel1->lbatac->isHidden()) << "the consumer does not buy at wholesale";
    EXPECT_TRUE(t.Panel1->DBText1->isHidden()) << "the entry field with the product register's right";

    direitos({u"PedidodeVendasAlterarPreos1"_s, u"Cadastro de Produtos"_s});
    sales::TForm_Vendas &semCusto = abrir();
    semCusto.DBEdit1->setFocus();
    digitar(u"12"_s);
    EXPECT_FALSE(semCusto.Panel1->DBText1->isHidden());
    EXPECT_EQ(semCusto.Panel1->DBText1->text(), QString()) << "no value without the right to see purchases";

    direitos({u"PedidodeVendasAlterarPreos1"_s, u"Cadastro de Produtos"_s, u"Pedido de Vendas - Ver custo e compra"_s});
    sales::TForm_Vendas &comCusto = abrir();
    comCusto.DBEdit1->setFocus();
    digitar(u"12"_s);
    EXPECT_EQ(comCusto.Panel1->DBText1->text(), u"5,50"_s);

    // A wholesale customer of a wholesale company, for who may sell so.
    contexto.empresa.SetATACADISTA(u"S"_s);
    direitos({u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasVenderAtacado1"_s});
    sales::TForm_Vendas &atacado = abrir();
    atacado.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(atacado.nomecli->text(), u"MERCADO BOM"_s);
    ASSERT_TRUE(atacado.cliatac);
    atacado.DBEdit1->setFocus();
    digitar(u"12"_s);
    EXPECT_FALSE(atacado.Panel1->lbatac->isHidden());
    EXPECT_FALSE(atacado.Panel1->lbvlatac->isHidden());
    contexto.empresa.SetATACADISTA(u"N"_s);

    // A company with representatives shows the panel, "+ ST" with the
    // substitution base of the rows: 3 × 10,00 raised by 40 %.
    db().command(u"UPDATE T_CST SET PERSUBSTRIB = 40 WHERE CODCST = '000'"_s);
    contexto.sessao.RepreSN = true;
    sales::TForm_Vendas &representante = abrir();
    ASSERT_FALSE(representante.Panel16->isHidden());
    digitarUmaLinha(representante);
    EXPECT_EQ(representante.DBEdit6->text(), u"42,00"_s);
}

// Requisitions between stores from the distribution centre take the
// quantity from each store's requisition: the quantity field is read-only
// then, unless the company prefers its local stock.
TEST_P(OrderScreenToolsTest, QuantidadeSoLeituraNaRequisicaoEntreLojas)
{
    struct Caso
    {
        bool requisicao;
        const char *vercd, *estloc;
        bool somenteLeitura;
    };
    const Caso casos[] = {{false, "S", "N", false}, {true, "N", "N", false}, {true, "S", "N", true},
                          {true, "S", "S", false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.requisicao ? "requisitions " : "") + k.vercd + k.estloc);
        contexto.sessao.ReqVEndaSN = k.requisicao;
        contexto.empresa.SetVERCD(QString::fromLatin1(k.vercd));
        contexto.empresa.SetESTLOCSN(QString::fromLatin1(k.estloc));
        EXPECT_EQ(abrir().DBEdit190->isReadOnly(), k.somenteLeitura);
    }
    contexto.sessao.ReqVEndaSN = false;
}

// The grid's columns lie under the entry row's fields, whichever face the
// grid shows and however the screen is sized; "DEP" takes the rest.
TEST_P(OrderScreenToolsTest, AsColunasDaGradeSeguemOsCamposDaEntrada)
{
    sales::TForm_Vendas &t = abrir();
    const auto conferir = [&t](const char *quando) {
        SCOPED_TRACE(quando);
        QCoreApplication::processEvents();
        const QList<int> campos{t.DBEdit1->width(),      t.DBEdit187->width(),     t.DBEdit4->width() - 1,
                                t.Edit2->width() - 1,    t.DBEdit2->width() - 1,   t.DBEdit190->width() - 1,
                                t.DBEdit191->width() - 1};
        int soma = 0;
        for (int c = 0; c < campos.size(); ++c) {
            EXPECT_EQ(t.dbgven->columnWidth(c), campos.at(c)) << "column " << c;
            soma += campos.at(c);
        }
        soma += t.dbgven->columnWidth(7);
        EXPECT_GT(t.dbgven->columnWidth(7), 0);
        EXPECT_EQ(t.dbgven->columnWidth(8), t.dbgven->width() - soma - 22);
    };
    t.resize(1280, 700);
    conferir("at 1280");
    t.resize(1024, 600);
    conferir("at 1024");
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    conferir("the search results");
    QTest::keyClick(t.dbgven, Qt::Key_Return);
    digitar(u"2"_s);
    digitar(u"7"_s);
    ASSERT_FALSE(t.EmPesquisa());
    conferir("the order's rows again");
}

// The order's side dialogs take the theme's background and the program's
// grid titles at creation; the lot boxes' header panel the theme's
// secondary colour, no border, and the selected box white on navy.
TEST_P(OrderScreenToolsTest, TheSideDialogsTakeTheThemeAndTheGridStyle)
{
    const TStyles &tema = TStyles::atual();
    ASSERT_TRUE(tema.BackgroundColor.isValid());
    ASSERT_NE(tema.BackgroundColor, QColor(QApplication::palette().color(QPalette::Window)))
        << "the theme's background must differ from the platform's for the test to show it";
    sales::TF_ItensXCli pedidos;
    pedidos.Mostrar(14, {{u"MERCADO BOM"_s, *sales::pedidos::LerNumeroDigitado(u"2"_s)}});
    sales::pedidos::ItemAssociado associado;
    associado.cditagr = 12;
    associado.empitagr = 1;
    associado.deitem = u"ARROZ"_s;
    sales::Tf_VendSug sugeridos({associado}, {}, u"X"_s);
    sales::TF_CaixasDoLote caixasDoLote(db(), relogio.now().date());
    sales::Tf_itensVen itens(contexto, {1, 1}, sales::expedicao::QuantidadeDoItem::Solicitada);
    const std::pair<const char *, QDialog *> dialogos[] = {
        {"TF_ItensXCli", &pedidos}, {"Tf_VendSug", &sugeridos}, {"TF_CaixasDoLote", &caixasDoLote},
        {"Tf_itensVen", &itens}};
    for (const auto &[nome, d] : dialogos) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(d->autoFillBackground());
        EXPECT_EQ(d->palette().color(QPalette::Window), tema.BackgroundColor);
        const QList<QTableView *> grades = d->findChildren<QTableView *>();
        ASSERT_FALSE(grades.isEmpty());
        for (const QTableView *g : grades)
            EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor);
    }
    const auto *cabecalho = caixasDoLote.findChild<QWidget *>(u"Panel1"_s);
    ASSERT_NE(cabecalho, nullptr) << "the lot boxes' header panel";
    EXPECT_TRUE(cabecalho->autoFillBackground());
    EXPECT_EQ(cabecalho->palette().color(QPalette::Window), tema.SecondaryColor);
    EXPECT_TRUE(cabecalho->isAncestorOf(caixasDoLote.lbdeitem));
    EXPECT_TRUE(caixasDoLote.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(caixasDoLote.DBGrid1->palette().color(QPalette::Active, QPalette::Highlight), QColor(Qt::darkBlue));
    EXPECT_EQ(caixasDoLote.DBGrid1->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
}

// The boxes of a batch item: the free valid ones by validity and weight,
// the expired ones with "Mostrar lotes vencidos", marked by Space, the
// cursor back at the first box of the weight switched and then on; a
// column title orders the list by it under the filter in force; Esc,
// anywhere, closes. An item with no free box lists none and gives nothing.
TEST_P(OrderScreenToolsTest, TheLotBoxesAreListedMarkedAndOrderedByTheirKeys)
{
    const QDate hoje = relogio.now().date();
    const auto dia = [&](int d) { return diaDaValidade(d); };
    db().command(u"INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, QTDE, VALIDADE, ENTREGUE) VALUES "
                 "(1, 16, 7, 1, 10.5, ?, 'N'), (2, 16, 8, 2, 12.25, ?, NULL), (3, 16, 7, 3, 9, ?, 'N'), "
                 "(4, 16, 7, 4, 8, ?, 'S'), (5, 16, 9, 5, 10.5, ?, 'N'), (6, 17, 7, 6, 5, ?, 'N'), "
                 "(7, 16, 7, 7, 7, ?, 'N'), (8, 16, 6, 8, 2.125, ?, 'N')"_s,
                 {dia(10), dia(20), dia(-1), dia(5), dia(30), dia(10), dia(10), dia(40)});
    const auto ids = [](const QList<sales::pedidos::CaixaDoPedido> &cs) {
        QList<qint64> r;
        for (const auto &c : cs)
            r << c.autocod;
        return r;
    };
    sales::TF_CaixasDoLote d(db(), hoje);
    bool viu = false;
    modais.expect([&](QWidget *w) {
        ASSERT_EQ(w, &d);
        viu = true;
        EXPECT_EQ(d.lbdeitem->text(), u"QUEIJO EM CAIXA"_s);
        // Box 7 is in the order already, 4 delivered, 6 another item's, 3 expired.
        EXPECT_EQ(ids(d.Listadas()), (QList<qint64>{1, 2, 5, 8}));
        EXPECT_EQ(d.lbCaixas->text(), u"Caixas: 4"_s);
        EXPECT_EQ(d.lbPeso->text(), u"Peso Total: 0,00"_s);
        d.DBGrid1->setFocus();
        d.DBGrid1->selectRow(2);
        QTest::keyClick(d.DBGrid1, Qt::Key_Space); // box 5, of box 1's weight
        EXPECT_EQ(d.DBGrid1->currentIndex().row(), 1) << "the row after the first box of that weight";
        EXPECT_EQ(d.lbPeso->text(), u"Peso Total: 10,50"_s);
        EXPECT_EQ(d.DBGrid1->model()->index(2, 0).data().toString(), u"*"_s);
        EXPECT_EQ(d.DBGrid1->model()->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        EXPECT_EQ(d.DBGrid1->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        d.DBGrid1->selectRow(3);
        QTest::keyClick(d.DBGrid1, Qt::Key_Space); // box 8: 2,125
        EXPECT_EQ(d.lbPeso->text(), u"Peso Total: 12,625"_s) << "\"0.00####\": the places that count";
        // The expired box, once shown, is marked and sold like the others.
        QTest::mouseClick(d.CheckBox1, Qt::LeftButton, {}, QPoint(6, d.CheckBox1->height() / 2));
        ASSERT_TRUE(d.CheckBox1->isChecked());
        EXPECT_EQ(ids(d.Listadas()), (QList<qint64>{3, 1, 2, 5, 8}));
        EXPECT_EQ(d.lbCaixas->text(), u"Caixas: 5"_s);
        d.DBGrid1->selectRow(0);
        QTest::keyClick(d.DBGrid1, Qt::Key_Space);
        EXPECT_EQ(d.lbPeso->text(), u"Peso Total: 21,625"_s);
        // "PESO" orders by weight, its title bold; the filter in force stays.
        QHeaderView *titulos = d.DBGrid1->horizontalHeader();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(4) + 5, titulos->height() / 2));
        EXPECT_EQ(ids(d.Listadas()), (QList<qint64>{8, 3, 1, 5, 2}));
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(d.DBGrid1->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), c == 4)
                << "title " << c;
        QTest::mouseClick(d.CheckBox1, Qt::LeftButton, {}, QPoint(6, d.CheckBox1->height() / 2));
        EXPECT_EQ(ids(d.Listadas()), (QList<qint64>{8, 1, 5, 2})) << "by weight, the expired box hidden again";
        EXPECT_EQ(d.lbCaixas->text(), u"Caixas: 4"_s);
        // Esc on the check box closes the dialog too.
        d.CheckBox1->setFocus();
        QTest::keyClick(d.CheckBox1, Qt::Key_Escape);
    });
    d.execute(16, u"QUEIJO EM CAIXA"_s, {7});
    ASSERT_TRUE(viu);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ids(d.Marcadas()), (QList<qint64>{8, 3, 5})) << "the marks kept through the orders and the filter, in the order listed";
    EXPECT_EQ(d.PesoTotal(), *Currency::parse(u"21,625"_s));

    sales::TF_CaixasDoLote vazio(db(), hoje);
    modais.expect([&](QWidget *) {
        EXPECT_TRUE(vazio.Listadas().isEmpty());
        EXPECT_EQ(vazio.lbCaixas->text(), u"Caixas: 0"_s);
        QTest::keyClick(vazio.DBGrid1, Qt::Key_Space);
        QTest::keyClick(vazio.DBGrid1, Qt::Key_Escape);
    });
    vazio.execute(17, u"OUTRO"_s, {6});
    EXPECT_TRUE(vazio.Marcadas().isEmpty());
    EXPECT_EQ(vazio.PesoTotal(), Currency());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The suggested items: the price under the order's table ("A" adds its
// rate, another kind takes it off), the general balance of the row under
// the cursor; Space or a double click marks a row and moves on, the total
// gaining and losing its price × quantity, so marking and unmarking leaves
// it as it was; a quantity typed ("." its comma) marks nothing; Esc hands
// the marked rows over, and on an empty list does nothing.
TEST_P(OrderScreenToolsTest, TheSuggestedItemsAreMarkedByTheirKeysAndHandedOver)
{
    const auto numero = [](const char *t) { return *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(t)); };
    QList<sales::pedidos::ItemAssociado> itens(2);
    itens[0].cditagr = 12;
    itens[0].empitagr = 1;
    itens[0].deitem = u"ARROZ"_s;
    itens[0].preco = numero("10");
    itens[0].saldo = numero("3");
    itens[0].sldatual = numero("1234,5");
    itens[0].qtemb = numero("5");
    itens[0].qtde = numero("1");
    itens[1] = itens[0];
    itens[1].cditagr = 14;
    itens[1].empitagr = 2;
    itens[1].deitem = u"FEIJAO"_s;
    itens[1].preco = numero("4");
    itens[1].sldatual = numero("7");
    const struct
    {
        const char *tipo;
        QString precos[2];
    } tabelas[] = {{"A", {u"11,00"_s, u"4,40"_s}}, {"D", {u"9,00"_s, u"3,60"_s}}};
    for (const auto &k : tabelas) {
        SCOPED_TRACE(k.tipo);
        sales::Tf_VendSug d(itens, numero("10"), QString::fromLatin1(k.tipo));
        EXPECT_EQ(d.DBGrid1->item(0, 3)->text(), k.precos[0]);
        EXPECT_EQ(d.DBGrid1->item(1, 3)->text(), k.precos[1]);
    }
    sales::Tf_VendSug d(itens, {}, u"X"_s);
    QStringList titulos;
    for (int c = 0; c < d.DBGrid1->columnCount(); ++c)
        titulos << d.DBGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{QString(), u"CDITEM"_s, u"DESCRIÇÃO"_s, u"PREÇO"_s, u"QTDE"_s, u"SALDO"_s,
                                    u"QTEMB"_s, u"EMP"_s}));
    EXPECT_EQ(d.DBGrid1->item(0, 5)->text(), u"3,00"_s) << "the balance in the logged company";
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&d);
        d.DBGrid1->setFocus();
        EXPECT_EQ(d.lbsaldo->text(), u"Saldo Geral: 1.234,50"_s);
        EXPECT_EQ(d.Label3->text(), u"0,00"_s);
        QTest::keyClick(d.DBGrid1, Qt::Key_Space);
        EXPECT_EQ(d.Label3->text(), u"10,00"_s);
        EXPECT_EQ(d.DBGrid1->currentRow(), 1);
        EXPECT_EQ(d.lbsaldo->text(), u"Saldo Geral: 7,00"_s);
        EXPECT_EQ(d.DBGrid1->item(0, 1)->foreground().color(), QColor(Qt::blue)) << "a marked row is blue";
        const QRect celula = d.DBGrid1->visualItemRect(d.DBGrid1->item(1, 2));
        QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_EQ(d.Label3->text(), u"10,00"_s) << "a click marks nothing";
        QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_EQ(d.Label3->text(), u"14,00"_s);
        d.DBGrid1->setCurrentCell(0, 1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Space);
        EXPECT_EQ(d.Label3->text(), u"4,00"_s) << "unmarked, the row's share goes";
        EXPECT_NE(d.DBGrid1->item(0, 1)->foreground().color(), QColor(Qt::blue));
        // A quantity typed, with "." for its comma: the row stays unmarked.
        d.DBGrid1->setCurrentCell(0, 4);
        d.DBGrid1->editItem(d.DBGrid1->item(0, 4));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the quantity's editor";
        editor->selectAll();
        QTest::keyClicks(editor, u"2.5"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the delegate puts the value down after the key
        EXPECT_EQ(d.DBGrid1->item(0, 4)->text(), u"2,5"_s);
        EXPECT_EQ(d.DBGrid1->item(0, 0)->text(), QString());
        EXPECT_EQ(d.Label3->text(), u"4,00"_s);
        d.DBGrid1->setFocus();
        d.DBGrid1->setCurrentCell(0, 1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Space);
        EXPECT_EQ(d.Label3->text(), u"29,00"_s) << "10,00 × 2,5 and 4,00";
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    d.exec();
    EXPECT_EQ(d.Marcadas(), (QStringList{u"00000012 001 0002,5000"_s, u"00000014 002 0001,0000"_s}));

    sales::Tf_VendSug vazio({}, {}, u"X"_s);
    bool ficou = false;
    modais.expect([&](QWidget *) {
        QTest::keyClick(vazio.DBGrid1, Qt::Key_Escape);
        ficou = vazio.isVisible();
        vazio.reject();
    });
    vazio.exec();
    EXPECT_TRUE(ficou) << "Esc on an empty list is ignored";
    EXPECT_TRUE(vazio.Marcadas().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The open orders of an item by customer: its two columns, the total of
// the quantities with the thousands point, and Esc on the grid closes it.
TEST_P(OrderScreenToolsTest, TheItemsOpenOrdersByCustomerShowTheirTotalAndCloseWithEsc)
{
    const auto numero = [](const char *t) { return *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(t)); };
    sales::TF_ItensXCli d;
    d.Mostrar(14, {{u"MERCADO BOM"_s, numero("1000,25")}, {u"MERCADO DOIS"_s, numero("234,25")}});
    EXPECT_EQ(d.windowTitle(), u"Relação Itens X Clientes  Código: 14"_s);
    EXPECT_EQ(d.DBGrid1->horizontalHeaderItem(0)->text(), u"CLIENTE"_s);
    EXPECT_EQ(d.DBGrid1->horizontalHeaderItem(1)->text(), u"ITENS"_s);
    EXPECT_EQ(d.DBGrid1->item(0, 1)->text(), u"1.000,25"_s);
    EXPECT_EQ(d.Label2->text(), u"1.234,50"_s);
    bool fechou = false;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&d);
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
        fechou = !d.isVisible();
        if (!fechou)
            d.reject();
    });
    d.exec();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Limpar a tela" after an order was typed: the show routine starts the
// next one empty, for the consumer on the cash form and type, every field
// and option back where a new order has it, the focus on the description.
TEST_P(OrderScreenToolsTest, LimparATelaStartsAnEmptyOrderForTheConsumer)
{
    contexto.sessao.RepreSN = true; // the tax deductions are shown
    sales::TForm_Vendas &t = abrir();
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
    digitarUmaLinha(t);
    t.DBEdit185->setFocus();
    digitar(u"2"_s);
    t.EdtVlPIS->setText(u"1,50"_s);
    t.RadioButton1->setChecked(true);
    t.prop->setText(u"77"_s);
    t.DBEdit3->setText(u"OC-1"_s);
    ASSERT_NE(t.DBEdit185->text(), u"0,00"_s);
    t.SpeedButton2Click();
    EXPECT_TRUE(t.Pedido().vazio());
    EXPECT_EQ(t.dbgven->model()->rowCount(), 0);
    EXPECT_EQ(t.DBEdit180->text(), u"00001"_s);
    EXPECT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);
    EXPECT_EQ(t.Pedido().cabecalho().cdcli_v, 1);
    EXPECT_EQ(t.cbfpg->currentText(), u"001 - A VISTA"_s);
    EXPECT_EQ(t.cbtipo->currentText(), u"001-DINHEIRO"_s);
    EXPECT_EQ((QStringList{t.qtditem->text(), t.DBEdit5->text(), t.DBEdit185->text(), t.dbedit183->text(),
                           t.DBText2->text()}),
              (QStringList{u"00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}));
    for (const QLineEdit *e : t.Panel16->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        if (e != t.DBEdit6)
            EXPECT_EQ(e->text(), u"0,00"_s) << e->objectName().toStdString();
    EXPECT_TRUE(t.RadioButton2->isChecked()) << "\"Não\"";
    EXPECT_TRUE(t.prop->text().isEmpty());
    EXPECT_TRUE(t.DBEdit3->text().isEmpty());
    EXPECT_FALSE(t.cborcamento->isChecked());
    EXPECT_TRUE(t.cborcamento->isEnabled());
    EXPECT_EQ(t.Tabpreco, sales::pedidos::Decimal());
    EXPECT_EQ(t.Tipotabpreco, u"X"_s);
    EXPECT_FALSE(t.importando);
    EXPECT_EQ(t.cbempcad->currentText(), u"001"_s);
    EXPECT_EQ(t.cbempcad->count(), 3) << "every company, ascending";
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit187"_s);
    contexto.sessao.RepreSN = false;
}

// The next order does not carry the last one's description search: Enter
// in the empty description (where a new order starts) would show its
// results again, and the right arrow would bring its text back.
TEST_P(OrderScreenToolsTest, TheNextOrderStartsWithoutTheLastDescriptionSearch)
{
    sales::TForm_Vendas &t = abrir();
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    QTest::keyClick(t.dbgven, Qt::Key_Escape);
    ASSERT_FALSE(t.EmPesquisa());
    // Within the order the arrow takes the last search back.
    t.DBEdit187->setFocus();
    t.DBEdit187->clear();
    QTest::keyClick(t.DBEdit187, Qt::Key_Right);
    ASSERT_EQ(t.DBEdit187->text(), u"feij"_s);
    t.DBEdit187->clear();
    t.SpeedButton2Click();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(focado(), u"DBEdit187"_s);
    QTest::keyClick(t.DBEdit187, Qt::Key_Right);
    EXPECT_TRUE(t.DBEdit187->text().isEmpty()) << t.DBEdit187->text().toStdString();
    t.DBEdit187->clear();
    QTest::keyClick(t.DBEdit187, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(t.EmPesquisa());
    EXPECT_TRUE(t.DBEdit187->text().isEmpty());
}

// A customer's name longer than its box is shown from its start, as the
// screen opens with the consumer, for the code typed and for the next
// order: the box would show the tail of the name.
TEST_P(OrderScreenToolsTest, ALongCustomerNameShowsFromItsStart)
{
    const QString consumidor = u"CONSUMIDOR FINAL DE BALCAO SEM IDENTIFICACAO NO CADASTRO DA LOJA MATRIZ"_s;
    const QString mercado = u"SUPERMERCADO E DISTRIBUIDORA DE ALIMENTOS BOM PRECO LTDA FILIAL CENTRO SUL"_s;
    db().command(u"UPDATE T_CLI SET DECLI = ? WHERE CDCLI = 1"_s, {consumidor});
    db().command(u"UPDATE T_CLI SET DECLI = ? WHERE CDCLI = 50"_s, {mercado});
    sales::TForm_Vendas &t = abrir();
    const auto doInicio = [&t](const QString &nome, const char *quando) {
        SCOPED_TRACE(quando);
        EXPECT_EQ(t.nomecli->text(), nome);
        ASSERT_LT(t.nomecli->fontMetrics().horizontalAdvance(nome), 10 * t.nomecli->width()) << "a box of some width";
        ASSERT_GT(t.nomecli->fontMetrics().horizontalAdvance(nome), t.nomecli->width()) << "longer than its box";
        EXPECT_EQ(t.nomecli->cursorPosition(), 0);
    };
    doInicio(consumidor, "as opened");
    t.DBEdit180->setFocus();
    digitar(u"50"_s);
    doInicio(mercado, "the code typed");
    t.SpeedButton2Click();
    doInicio(consumidor, "the next order");
}

// "Total" asks the billing forecast for the grand total worked out again:
// the products total less the discount value (the percentage's share of
// the products, to three places) and less the four tax deductions, each
// of its own amount so that a term left out shows.
TEST_P(OrderScreenToolsTest, TotalAsksTheForecastForTheProductsLessTheDiscountAndTheFourDeductions)
{
    contexto.sessao.RepreSN = true;
    contexto.telas.registrar(u"TF_PrevFpgto"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"TF_PrevFpgto"_s);
        return d;
    });
    sales::TForm_Vendas &t = abrir();
    digitarUmaLinha(t); // 29,40
    t.DBEdit5->setFocus();
    digitar(u"10"_s);
    const std::pair<const char *, const char *> deducoes[] = {
        {"EdtVlICMS", "1"}, {"EdtVlIPI", "0,5"}, {"EdtVlPIS", "0,2"}, {"EdtVlCOFINS", "0,3"}};
    for (const auto &[campo, valor] : deducoes) {
        auto *e = t.Panel16->findChild<QLineEdit *>(QString::fromLatin1(campo));
        ASSERT_NE(e, nullptr) << campo;
        e->setFocus();
        digitar(QString::fromLatin1(valor));
    }
    QString valor, pagina;
    modais.expect([&](QWidget *w) {
        valor = w->property("Valor").toString();
        pagina = w->property("ST").toString();
        qobject_cast<QDialog *>(w)->reject();
    });
    t.SpeedButton4->click();
    EXPECT_EQ(pagina, u"V"_s);
    EXPECT_EQ(t.DBEdit185->text(), u"2,94"_s);
    EXPECT_EQ(valor.replace(u'.', u','), u"24,46"_s) << "29,40 - 2,94 - (1,00 + 0,50 + 0,20 + 0,30)";
    EXPECT_EQ(t.DBText2->text(), u"24,46"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    contexto.sessao.RepreSN = false;
}

// A new order's card mark is its cash form's: a numbered card form chosen
// in the last order does not stay marked for the next one, and a cash form
// that is itself a numbered card form marks it from the start.
TEST_P(OrderScreenToolsTest, TheNextOrdersCardMarkIsItsCashForms)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (3, '3X CARTAO', 'S', 'N')"_s);
    sales::TForm_Vendas &t = abrir();
    EXPECT_FALSE(t.eCartao);
    const int cartao = t.cbfpg->findText(u"003 - 3X CARTAO"_s);
    ASSERT_GE(cartao, 0);
    t.cbfpg->setCurrentIndex(cartao);
    t.cbfpgExit();
    ASSERT_TRUE(t.eCartao) << "the card form chosen";
    t.SpeedButton2Click();
    EXPECT_EQ(t.cbfpg->currentText(), u"001 - A VISTA"_s);
    EXPECT_FALSE(t.eCartao) << "the next order is paid in cash";
    EXPECT_FALSE(t.Situacao().cartao);

    // The cash form is the lowest whose description holds "A Vista".
    db().command(u"UPDATE T_FPGTO SET DEFPG = '1X A VISTA' WHERE CDFPG = 1"_s);
    EXPECT_TRUE(abrir().eCartao) << "a cash form that is a numbered card form";
}

// The picture of a search result ("/" on the results, or the details'
// button): the product's image file in the preview; a result whose file is
// gone opens nothing.
TEST_P(OrderScreenToolsTest, TheSearchResultsPictureOpensInThePreviewWhenItsFileExists)
{
    const QString arquivo = QDir(home.path()).filePath(u"feijao.png"_s);
    QImage figura(40, 30, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    ASSERT_TRUE(figura.save(arquivo));
    db().command(u"UPDATE T_ITENS SET LOCFOTITEM = ? WHERE CDITEM = 14"_s, {arquivo});
    sales::TForm_Vendas &t = abrir();
    t.DBEdit187->setFocus();
    digitar(u"feij"_s);
    ASSERT_TRUE(t.EmPesquisa());
    QSize vista;
    modais.expect([&](QWidget *w) {
        auto *v = qobject_cast<TImageView *>(w);
        ASSERT_NE(v, nullptr) << "the picture's preview";
        vista = v->Image1->pixmap().size();
        v->reject();
    });
    QTest::keyClick(t.dbgven, Qt::Key_Slash);
    EXPECT_EQ(vista, QSize(40, 30));
    ASSERT_TRUE(QFile::remove(arquivo));
    QTest::keyClick(t.dbgven, Qt::Key_Slash);
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no preview for a file that is gone";
}

// The lot boxes go with their item's row: a row abandoned before it is
// posted, or deleted from the grid, takes the boxes marked for it out of
// the order and of its box file, so that the recording does not take them
// and the item's list offers them again.
TEST_P(OrderScreenToolsTest, TheLotBoxesOfAnAbandonedOrDeletedRowLeaveTheOrder)
{
    cadastrarItemDeLote();
    db().command(u"INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, QTDE, VALIDADE, ENTREGUE) VALUES "
                 "(1, 16, 7, 1, 10.5, ?, 'N'), (2, 16, 7, 2, 12.25, ?, 'N')"_s,
                 {diaDaValidade(10), diaDaValidade(20)});
    const sales::pedidos::ArquivosDoPedido arquivos(1);
    QList<qint64> listadas;
    const auto marcarTudo = [&] {
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_CaixasDoLote *>(w);
            ASSERT_NE(d, nullptr) << "the boxes of a batch item";
            listadas.clear();
            for (const auto &c : d->Listadas())
                listadas << c.autocod;
            d->DBGrid1->setFocus();
            d->DBGrid1->selectRow(0);
            for (qsizetype i = 0; i < d->Listadas().size(); ++i)
                QTest::keyClick(d->DBGrid1, Qt::Key_Space);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    };
    sales::TForm_Vendas &t = abrir();
    struct Caso
    {
        const char *caso;
        bool apagar; // the row posted and deleted, else abandoned at the price
    };
    for (const Caso c : {Caso{"abandoned at the price", false}, Caso{"posted, then deleted", true}}) {
        SCOPED_TRACE(c.caso);
        clicarNoCodigo();
        marcarTudo();
        digitar(u"16"_s);
        EXPECT_EQ(listadas, (QList<qint64>{1, 2})) << "both boxes offered";
        ASSERT_EQ(t.Caixas().size(), 2);
        ASSERT_TRUE(QFile::exists(arquivos.caminhoDaCaixa()));
        digitar(u"22,75"_s);
        if (c.apagar) {
            digitar(u"10"_s);
            ASSERT_EQ(t.Pedido().quantidade(), 1);
            ASSERT_EQ(t.Caixas().size(), 2) << "the posted row keeps its boxes";
            t.dbgven->setFocus();
            t.dbgven->selectRow(0);
            QTest::keyClick(t.dbgven, Qt::Key_Delete);
            ASSERT_TRUE(t.Pedido().vazio());
        } else {
            ASSERT_EQ(focado(), u"DBEdit191"_s);
            QTest::keyClick(t.DBEdit191, Qt::Key_Escape);
            ASSERT_TRUE(t.Pedido().vazio());
        }
        EXPECT_TRUE(t.Caixas().isEmpty());
        EXPECT_TRUE(t.Situacao().caixas.isEmpty()) << "the recording would reserve them";
        EXPECT_TRUE(arquivos.lerCaixa().isEmpty());
    }
    // Typed again, the item offers both boxes again.
    clicarNoCodigo();
    marcarTudo();
    digitar(u"16"_s);
    EXPECT_EQ(listadas, (QList<qint64>{1, 2}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A new order takes the marks of its cash form and cash type, as choosing
// them would: the last order's type neither refuses this one's discount
// nor keeps its commission from being earned, and the last order's form
// neither its dispatch copy nor its use for blocked customers.
TEST_P(OrderScreenToolsTest, TheNextOrderTakesTheMarksOfTheCashFormAndType)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, NEGADESC, NAOCOMIS, DESCMAX) "
                 "VALUES (2, 'BOLETO', 'S', 'S', 'S', 5)"_s);
    db().command(u"UPDATE T_TPGTO SET NEGADESC = 'N', NAOCOMIS = 'N' WHERE CDTPG = 1"_s);
    db().command(u"UPDATE T_FPGTO SET IMPEXPSN = 'P' WHERE CDFPG = 2"_s);
    db().command(u"UPDATE T_FPGTO SET IMPEXPSN = 'N' WHERE CDFPG = 1"_s);
    sales::TForm_Vendas &t = abrir();
    t.cbfpg->setCurrentIndex(t.cbfpg->findText(u"002 - BOLETO 30"_s));
    ASSERT_EQ(t.cbfpg->currentText(), u"002 - BOLETO 30"_s);
    t.cbfpgExit();
    t.cbtipo->clear();
    t.cbtipo->addItem(u"002-BOLETO"_s);
    t.cbtipoExit();
    ASSERT_TRUE(t.NegaDesc);
    ASSERT_EQ(t.tpgnaogeracomis, u"S"_s);
    ASSERT_EQ(t.DescMaxTpg, *sales::pedidos::LerNumeroDigitado(u"5"_s));
    ASSERT_EQ(t.ImprimirExp, u"P"_s);
    ASSERT_FALSE(t.disbloq);
    t.SpeedButton2Click();
    ASSERT_EQ(t.cbtipo->currentText(), u"001-DINHEIRO"_s);
    EXPECT_FALSE(t.NegaDesc) << "the cash type refuses no discount";
    EXPECT_EQ(t.tpgnaogeracomis, u"N"_s) << "the cash type earns commission";
    EXPECT_EQ(t.Situacao().tpgnaogeracomis, u"N"_s);
    EXPECT_EQ(t.DescMaxTpg, sales::pedidos::Decimal::fromInt(100)) << "no limit";
    EXPECT_EQ(t.ImprimirExp, u"N"_s) << "the cash form's dispatch copy";
    EXPECT_TRUE(t.disbloq) << "the cash form may be used for blocked customers";
    EXPECT_TRUE(t.FpgtoPodeVenderBloq);
}

// The price field, the grid's price column and its button ("Desconto
// geral") follow either price right; without both they are read-only and
// the button is gone.
TEST_P(OrderScreenToolsTest, ThePriceFieldColumnAndButtonFollowEitherPriceRight)
{
    const struct
    {
        const char *caso;
        QStringList direitos;
        bool editavel;
    } casos[] = {{"Alterar Preços", {u"PedidodeVendasAlterarPreos1"_s}, true},
                 {"Alterar Preços pra Cima", {u"PedidodeVendasAlterarPreos2"_s}, true},
                 {"neither", {u"PedidodeVendasVerfabricante1"_s}, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        direitos(c.direitos);
        sales::TForm_Vendas &t = abrir();
        EXPECT_EQ(t.DBEdit191->isReadOnly(), !c.editavel);
        EXPECT_EQ(t.dbgvenEditButton->isVisible(), c.editavel);
    }
}

// A new order for the consumer sells at wholesale prices, its wholesale
// price among the item's details, only when the consumer buys at wholesale,
// the company sells at wholesale and the user holds "Vender Atacado".
TEST_P(OrderScreenToolsTest, TheConsumersOrderSellsAtWholesaleOnlyWithTheCompanyAndTheRight)
{
    db().command(u"UPDATE T_CLI SET CLIATAC = 'S' WHERE CDCLI = 1"_s);
    const struct
    {
        const char *caso;
        const char *atacadista;
        bool direito;
        bool atacado;
    } casos[] = {{"all three", "S", true, true},
                 {"without the right", "S", false, false},
                 {"a company that does not sell at wholesale", "N", true, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        contexto.empresa.SetATACADISTA(QString::fromLatin1(c.atacadista));
        QStringList d{u"PedidodeVendasAlterarPreos1"_s};
        if (c.direito)
            d << u"PedidodeVendasVenderAtacado1"_s;
        direitos(d);
        sales::TForm_Vendas &t = abrir();
        ASSERT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);
        EXPECT_EQ(t.cliatac, c.atacado);
        EXPECT_EQ(t.Situacao().atacadista, c.atacado);
        clicarNoCodigo();
        digitar(u"12"_s);
        EXPECT_EQ(t.Panel1->lbatac->isVisible(), c.atacado) << "the wholesale price among the details";
    }
    contexto.empresa.SetATACADISTA(u"N"_s);
}

// The screen's controls under their names, each with its own caption or
// hint, and the titles of the header, the footer, the tax panel and the
// entry row.
TEST_P(OrderScreenToolsTest, CadaControleComSeuTextoEDica)
{
    sales::TForm_Vendas &t = abrir();
    struct Controle
    {
        const char *nome, *texto, *dica;
    };
    for (const Controle &c : {Controle{"BitBtn6", "F2", ""}, Controle{"Bt_Inforcli", "", "Informações gerais F1"},
                              Controle{"StaticText6", "+ Clientes", ""}, Controle{"BitBtn1", "Ok", ""},
                              Controle{"zas", "F5", ""}, Controle{"cborcamento", "Orçamento", ""},
                              Controle{"RadioButton1", "Sim", ""}, Controle{"RadioButton2", "Não", ""},
                              Controle{"StaticText8", "Click aqui para mais informações de busca", ""},
                              Controle{"SpeedButton1", "", "Calculadora Windows"},
                              Controle{"SpeedButton2", "Limpar a tela", ""},
                              Controle{"SpeedButton5", "Voltar ao preço normal", ""},
                              Controle{"SpeedButton6", "Excel", ""}, Controle{"SpeedButton9", "Ref", ""},
                              Controle{"bt_Concluir", "Finalizar", ""},
                              Controle{"grafico", "Desempenho de Vendas", ""},
                              Controle{"SpeedButton4", "Total", "Mostra prazo pagamento e valores"},
                              Controle{"Image1", "", "Clique aqui e vá para o site."},
                              Controle{"SpeedButton3", "", "Visualizar imagem do item pressione (/)"},
                              Controle{"lbatac", "Atacado:", ""},
                              Controle{"Panel15", "F3-CÓDIGO", ""}, Controle{"Panel14", "DESCRIÇÃO", ""},
                              Controle{"Panel13", "UND", ""}, Controle{"Panel12", "FABRICANTE", ""},
                              Controle{"Panel11", "PESO", ""}, Controle{"Panel8", "DEP", ""}}) {
        SCOPED_TRACE(c.nome);
        auto *w = t.findChild<QWidget *>(QString::fromLatin1(c.nome));
        if (!w) {
            ADD_FAILURE() << "no control";
            continue;
        }
        if (*c.texto) {
            QString texto;
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                texto = b->text();
            else if (auto *l = qobject_cast<QLabel *>(w))
                texto = l->text();
            EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        }
        if (*c.dica)
            EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.dica));
    }
    auto *grupo = t.findChild<QGroupBox *>(u"RadioGroup1"_s);
    ASSERT_NE(grupo, nullptr);
    EXPECT_EQ(grupo->title(), u"Ordenar por saldo"_s);
    QStringList titulos;
    for (const QLabel *l : t.findChildren<QLabel *>())
        titulos << l->text();
    for (const char *titulo : {"Tab. Preço", "Proposta Nº", "A Vencer", "Vencido", "Cheques", "Pendências", "Itens",
                               "Usado", "Limite", "Livre", "Desc%", "Desc. F4", "Peso", "- ICMS (F12)", "- IPI",
                               "- PIS", "- COFINS", "%", "+ ST", "MT"})
        EXPECT_TRUE(titulos.contains(QString::fromUtf8(titulo))) << titulo;
}

VX_DB_TEST_SUITE(OrderScreenToolsTest);

// Where the same lot item may be sold in two rows, each row's boxes are
// its own: deleting one row takes out only the boxes marked for it, and
// abandoning the second row only the boxes marked for that one; the other
// row's boxes stay in the order and its box file, to be reserved.
TEST_P(OrderScreenToolsTest, TheLotBoxesOfOneOfTwoRowsOfAnItemLeaveWithThatRowOnly)
{
    contexto.config.SetPermiteDuplicarItem(u"S"_s);
    cadastrarItemDeLote();
    db().command(u"INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, QTDE, VALIDADE, ENTREGUE) VALUES "
                 "(1, 16, 7, 1, 10.5, ?, 'N'), (2, 16, 7, 2, 12.25, ?, 'N'), (3, 16, 7, 3, 9, ?, 'N')"_s,
                 {diaDaValidade(10), diaDaValidade(20), diaDaValidade(30)});
    const sales::pedidos::ArquivosDoPedido arquivos(1);
    const auto ids = [](const QList<sales::pedidos::CaixaDoPedido> &cs) {
        QList<qint64> r;
        for (const auto &c : cs)
            r << c.autocod;
        std::sort(r.begin(), r.end());
        return r;
    };
    // Marks the first box listed only.
    const auto marcarAPrimeira = [&] {
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_CaixasDoLote *>(w);
            ASSERT_NE(d, nullptr) << "the boxes of a batch item";
            d->DBGrid1->setFocus();
            d->DBGrid1->selectRow(0);
            QTest::keyClick(d->DBGrid1, Qt::Key_Space);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    };
    const auto linhaComUmaCaixa = [&](bool postar) {
        clicarNoCodigo();
        marcarAPrimeira();
        digitar(u"16"_s);
        digitar(u"1"_s);
        if (postar)
            digitar(u"10"_s);
    };
    struct Caso
    {
        const char *caso;
        bool apagarAPrimeira; // else the second row is abandoned at its price
        QList<qint64> ficam;
    };
    for (const Caso &c : {Caso{"the first of two rows deleted", true, {2}},
                          Caso{"the second row abandoned", false, {1}}}) {
        SCOPED_TRACE(c.caso);
        sales::TForm_Vendas &t = abrir();
        linhaComUmaCaixa(true);
        ASSERT_EQ(ids(t.Caixas()), (QList<qint64>{1}));
        linhaComUmaCaixa(c.apagarAPrimeira);
        ASSERT_EQ(ids(t.Caixas()), (QList<qint64>{1, 2})) << "the second row took the next box";
        if (c.apagarAPrimeira) {
            ASSERT_EQ(t.Pedido().quantidade(), 2);
            t.dbgven->setFocus();
            t.dbgven->selectRow(0);
            QTest::keyClick(t.dbgven, Qt::Key_Delete);
        } else {
            ASSERT_EQ(focado(), u"DBEdit191"_s);
            QTest::keyClick(t.DBEdit191, Qt::Key_Escape);
        }
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        EXPECT_EQ(ids(t.Caixas()), c.ficam);
        EXPECT_EQ(ids(t.Situacao().caixas), c.ficam) << "the boxes the recording reserves";
        EXPECT_EQ(ids(arquivos.lerCaixa()), c.ficam);
        EXPECT_EQ(modais.unexpectedCount(), 0);
        // The next case opens a screen without this order's work files.
        tela.reset();
        arquivos.ApagarItens();
        QFile::remove(arquivos.caminhoDaCaixa());
    }
}

// The suggested items open with every column whole on the shops' smallest
// screen: the description as long as the register keeps it, the price,
// balances and company beside it, none behind a scroll bar.
TEST_P(OrderScreenToolsTest, TheSuggestedItemsShowEveryColumnWhole)
{
    DonoNaTelaPequena tela;
    ASSERT_NE(tela.monitor, nullptr);
    QList<sales::pedidos::ItemAssociado> itens;
    for (const auto &[codigo, descricao] : {std::pair{12, u"ARROZ"_s},
                                            std::pair{1234567, u"CABO DE FORCA TRIPOLAR PADRAO BRASILEIRO 1,5 METRO PRETO"_s}}) {
        sales::pedidos::ItemAssociado a;
        a.cditagr = codigo;
        a.empitagr = 1;
        a.deitem = descricao;
        a.preco = *sales::pedidos::LerNumeroDigitado(u"1234,5"_s);
        a.sldatual = a.saldo = *sales::pedidos::LerNumeroDigitado(u"10500"_s);
        a.qtemb = a.qtde = *sales::pedidos::LerNumeroDigitado(u"12"_s);
        itens << a;
    }
    sales::Tf_VendSug d(itens, {}, u"X"_s, &tela.dono);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(ColunasInteiras(d.DBGrid1));
}

// The open orders of an item by customer show the customer's name as the
// register keeps it (60 characters) and the quantity beside it.
TEST_P(OrderScreenToolsTest, TheItemsOpenOrdersShowTheCustomersNameWhole)
{
    DonoNaTelaPequena tela;
    ASSERT_NE(tela.monitor, nullptr);
    sales::TF_ItensXCli d(&tela.dono);
    d.Mostrar(14, {{u"SUPERMERCADO E DISTRIBUIDORA DE ALIMENTOS BOM PRECO LTDA MMMM"_s,
                    *sales::pedidos::LerNumeroDigitado(u"12345,5"_s)},
                   {u"MERCADO BOM"_s, *sales::pedidos::LerNumeroDigitado(u"2"_s)}});
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(ColunasInteiras(d.DBGrid1));
}

} // namespace
} // namespace vx::test

#include "OrderScreenToolsTest.moc"
