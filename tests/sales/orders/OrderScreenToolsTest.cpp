#include "tests/sales/orders/OrderScreenFixture.h"

#include "core/shell/ConfiguracaoFiscal.h"
#include "core/ui/TStyles.h"
#include "sales/forms/TForm_Vendas.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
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

} // namespace
} // namespace vx::test

#include "OrderScreenToolsTest.moc"
