#include "registers/forms/TF_LigaCli.h"
#include "app/forms/TConsulta.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_VendasOtica.h"
#include "sales/forms/TF_Info_cli.h"
#include "sales/forms/ConsultaDosPedidosOticos.h"
#include "sales/optical/ConsultaDosPedidos.h"
#include "sales/reports/ListagemDePedidos.h"

#include "core/db/Session.h"
#include "core/db/ValoresSql.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/report/Renderer.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/util/PasswordHash.h"
#include "core/util/Exibicao.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/TestEnv.h"
#include "core/db/ConnectionFile.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/sales/optical/TelaDaOticaTest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabBar>
#include <QToolTip>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>
#include <QTest>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The previewed document as pdftotext lays it out.
QString TextoDoDocumento(const report::Document &doc)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"folha.pdf"_s);
    report::writePdf(doc, pdf);
    return programOutput(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, pdf, u"-"_s});
}

// Stands in for the customer information screen opened by its name: it
// records what it was handed and "imports" the order it is told to.
class InformacoesDeTeste final : public QDialog
{
public:
    using QDialog::QDialog;
    int exec() override
    {
        recebido = QStringList{property("cdcli").toString(), property("cdemp").toString(), property("importar").toString()};
        if (importar > 0) {
            setProperty("imp", true);
            setProperty("nrvenImportado", importar);
        }
        return QDialog::Accepted;
    }
    static inline QStringList recebido;
    static inline qint64 importar = 0;
};

// The optical order screen over a small shop, typed into by keys.
sales::ConsultaDosPedidosOticos *PaginaDaConsulta(sales::TF_VendasOtica &t);
sales::ConsultaDosPedidosOticos *ConsultarDesde(sales::TF_VendasOtica &t, const QString &inicio);

class OpticalScreenTest : public TelaDaOticaTest
{
protected:
    // Order 77 of two lines (a sunglass lens, then two multifocal ones) to
    // import from the customer information; Maria on the screen with one
    // multifocal lens typed.
    sales::TF_VendasOtica &mariaComUmaLenteEOPedido77()
    {
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, "
                     "PRECPRA_IV, PERDES_IV, ST, DEITEM_IV) VALUES (1, 77, 1, 1, 102, 1, 1, 70, 0, 'S', 'LENTE SOLAR'), "
                     "(2, 77, 1, 1, 101, 1, 2, 90, 0, 'S', 'LENTE MULTIFOCAL')"_s);
        sales::TF_VendasOtica &t = abrir();
        digitar("DBEdit180", u"50"_s);
        tecla("DBEdit180", Qt::Key_Return);
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        return t;
    }
    // Maria's order of two lenses that differ in quantity, price and weight,
    // 5 % off and 7,50 on top, sold by Ana, to be delivered; "Confirma"
    // pressed with her password. `antesDeConfirmar` fills in what a case
    // adds to the order (an observation, a quote, a prescription).
    void concluirPedidoDeDuasLentes(const std::function<void()> &antesDeConfirmar = {})
    {
        db().command(u"UPDATE T_CLI SET ENDENT = 'RUA DAS FLORES', NUMCLI = '10', BAIENT = 'JARDIM', "
                     "CIDENT = 'SAO PAULO', ESTENT = 'SP', CEPENT = '01000-000', FONECLI = '1122223333', "
                     "CELCLI = '11999990000', CNPJ_CPFCLI = '12345678901', INSC_RGCLI = 'RG 55', COMENT = 'APTO 3', "
                     "PREFCLI = 'PERTO DA PRACA', ENDCLI = 'AV PAULISTA', BAICLI = 'BELA VISTA', CIDCLI = 'OSASCO', "
                     "ESTCLI = 'SP' WHERE CDCLI = 50"_s);
        db().command(u"UPDATE T_EMP SET FONEMP = '1133334444', ENDEMP = 'RUA DO COMERCIO 5', BAIEMP = 'CENTRO', "
                     "CIDEMP = 'CAMPINAS', ESTEMP = 'SP' WHERE CDEMP = 1"_s);
        db().command(u"UPDATE T_VENDE SET RAMAL = '2020' WHERE CDVEN = 9"_s);
        db().command(u"UPDATE T_ITENS SET PESOBR = 0.25 WHERE CDITEM = 101"_s);
        db().command(u"UPDATE T_ITENS SET PESOBR = 0.3 WHERE CDITEM = 102"_s);
        // The brand goes on the rows added by code to those who may see it.
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                     {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasVerfabricante1"_s});
        abrir();
        clienteMariaVendidoPorAna();
        campo<QComboBox>("DbSep")->setCurrentText(u"ENTREGAR"_s);
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        digitar("DBEdit190", u"2"_s);
        tecla("DBEdit190", Qt::Key_Return);
        digitar("DBEdit1", u"102"_s);
        tecla("DBEdit1", Qt::Key_Return);
        digitar("DBEdit191", u"70"_s);
        tecla("DBEdit191", Qt::Key_Return);
        digitar("DBEdit8", u"5"_s);
        tecla("DBEdit8", Qt::Key_Return);
        digitar("DBEdit6", u"7.5"_s);
        tecla("DBEdit6", Qt::Key_Return);
        digitar("DBEdit5", u"30"_s);
        tecla("DBEdit5", Qt::Key_Return);
        if (antesDeConfirmar)
            antesDeConfirmar();
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        digitar("wsenha", u"segredo9"_s);
        campo<QPushButton>("bt_Concluir")->click();
    }
    // The terminal's print mode, kept in cfl.sys of the home.
    void modoDeImpressao(const QByteArray &modo)
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write(modo + "\r\n");
    }
    // No order recorded: each case of a table records its own.
    void semPedidosGravados()
    {
        db().command(u"DELETE FROM T_ITSVEN"_s);
        db().command(u"DELETE FROM T_VENDAS"_s);
    }
    // A key pressed in a control: where the focus goes and the lookup it opens.
    struct TeclaNoControle
    {
        const char *de;
        Qt::Key tecla;
        const char *para;      // the control that gets the focus
        const char *consulta;  // the lookup opened, none when empty
    };
    void conferirTeclas(const QList<TeclaNoControle> &casos)
    {
        for (const TeclaNoControle &k : casos) {
            dialogos.consultas.clear();
            // The customer search is a window of its own: its name is noted and it is closed.
            guarda.expect([this](QWidget *w) {
                dialogos.consultas << w->objectName();
                w->close();
            });
            tecla(k.de, k.tecla);
            EXPECT_EQ(focado(), QString::fromLatin1(k.para)) << k.de << " " << k.tecla;
            EXPECT_EQ(dialogos.consultas.join(u","_s), QString::fromLatin1(k.consulta)) << k.de << " " << k.tecla;
        }
    }
    // A new order of Maria's, sold by Ana, with `codigo` typed in the item code.
    sales::TF_VendasOtica &abrirComOItem(const char *codigo)
    {
        sales::TF_VendasOtica &t = abrir();
        caixas.clear();
        clienteMariaVendidoPorAna();
        digitar("DBEdit1", QString::fromLatin1(codigo));
        tecla("DBEdit1", Qt::Key_Return);
        return t;
    }
    // The frame 103 and a second item of three units each in this store, and
    // the open reservations of both (rows of T_ITRESERV).
    void armacaoEOutroItemComReservas(const QString &outroItem, const QString &reservas)
    {
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, PRECO, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                     "CODCST, UNDVEN, PERCOM, SERVICOSN) VALUES (103, 1, 'ARMACAO RESERVADA', 'RAY', 50, 0, 20, 'N', 'S', "
                     "'000', 'UN', 0, 'N'), "_s
                     + outroItem);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDEMP = 1 AND CDITEM IN (103, 104)"_s);
        db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, QTDE, ST) VALUES "_s + reservas);
    }
    // Two multifocal lenses typed, then `codigo` typed in the item code.
    sales::TF_VendasOtica &duasLentesEOItem(const char *codigo)
    {
        sales::TF_VendasOtica &t = abrirComOItem("101");
        digitar("DBEdit190", u"2"_s);
        tecla("DBEdit190", Qt::Key_Return);
        digitar("DBEdit1", QString::fromLatin1(codigo));
        tecla("DBEdit1", Qt::Key_Return);
        return t;
    }
    // "Confirma" pressed with Ana's password, the order confirmed and no sheet printed.
    void confirmarSemImprimir()
    {
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        caixas.setDefaultAnswer(u"Não"_s);
        digitar("wsenha", u"segredo9"_s);
        campo<QPushButton>("bt_Concluir")->click();
        caixas.setDefaultAnswer(std::nullopt);
    }
    // The order's rows (quantity x price) and its discount value and
    // percentage, surcharge and down payment.
    QString linhasEValores(const sales::TF_VendasOtica &t)
    {
        QStringList linhas;
        for (const auto &l : t.pedido().linhas())
            linhas << DinheiroExibido(l.quantidade) + u"x"_s + DinheiroExibido(l.precpra);
        const sales::otica::TotaisOticos &v = t.pedido().totais();
        return linhas.join(u";"_s) + u" | "_s
               + QStringList{DinheiroExibido(v.vdesc), DinheiroExibido(v.pdesc), DinheiroExibido(v.acresc),
                             DinheiroExibido(v.entrada)}
                     .join(u" "_s);
    }
    // `texto` typed into the cell of the order's grid, its editor closed by Enter.
    void digitarNaGrade(int linha, int coluna, const QString &texto)
    {
        auto *grade = campo<QTableView>("dbgven");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QTest::keyClicks(grade, texto.left(1));
        QWidget *editor = tela->focusWidget();
        ASSERT_TRUE(editor && editor != grade);
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
};

// The consultation's "Listagem": its title, company and period lines, one
// line per order and the summary with the cancelled and the net totals, as
// pdftotext reads them.
TEST(ListagemDosPedidosOticos, TituloLinhasETotais)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    sales::relatorios::ListagemDePedidos c;
    c.empresa = u"Todas"_s;
    c.periodo = u"Período de: 01/05/2024 a 10/05/2024"_s;
    c.cancelados = *Currency::parseInvariant(u"80"_s);
    c.total = *Currency::parseInvariant(u"300"_s);
    auto linha = [](const char *nrven, const char *decli, const char *total, const char *st) {
        return QVariantMap{{u"cdemp_v"_s, u"1"_s},          {u"cdcli"_s, u"50"_s},
                           {u"decli"_s, QString::fromUtf8(decli)}, {u"tipo"_s, u"Ped"_s},
                           {u"nrven_v"_s, QString::fromLatin1(nrven)}, {u"emisven_v"_s, QDateTime(QDate(2024, 5, 9), QTime(10, 0))},
                           {u"totpro_v"_s, QString::fromLatin1(total)}, {u"vdesc_v"_s, u"0"_s},
                           {u"pdesc_v"_s, u"0"_s},          {u"totven_v"_s, QString::fromLatin1(total)},
                           {u"nrnfven_v"_s, QString()},     {u"deven"_s, u"ANA"_s},
                           {u"defpg"_s, u"A VISTA"_s},      {u"detpg"_s, u"DINHEIRO"_s},
                           {u"dtefetiv"_s, QVariant()},     {u"status_v"_s, QString::fromLatin1(st)}};
    };
    const QList<QVariantMap> linhas{linha("000042", "MARIA DA SILVA", "300", "A"),
                                    linha("000043", "JOÃO COSTA", "80", "C")};
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"listagem.pdf"_s);
    report::writePdf(sales::relatorios::ImprimirListagemDePedidos(c, linhas, QDateTime(QDate(2024, 5, 10), QTime(9, 30))),
                     pdf);
    QProcess p;
    p.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &esperado : {u"LISTAGEM DE PEDIDOS / ORÇAMENTOS"_s, u"Empresa : Todas"_s, c.periodo,
                                    u"MARIA DA SILVA"_s, u"JOÃO COSTA"_s, u"000042"_s, u"Nr. Vendas"_s,
                                    u"(-) Cancelados"_s, u"80,00"_s, u"(=) Total"_s, u"300,00"_s, u"380,00"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST_P(OpticalScreenTest, AbreComOConsumidorEAEntregaMinima)
{
    sales::TF_VendasOtica &t = abrir();
    EXPECT_EQ(t.windowTitle(), u".:: Pedidos de Venda"_s);
    EXPECT_EQ(campo("DBEdit180")->text(), u"1"_s);
    EXPECT_EQ(campo("nomecli")->text(), u"CONSUMIDOR"_s);
    EXPECT_EQ(campo<QDateEdit>("przEnt")->date(), QDate(2024, 5, 13));
    EXPECT_TRUE(campo("wsenha")->isVisible()) << "a seller who is not an administrator types a password";
    // The screen is registered for the menu's page.
    shell::RegistroDeTelas registro;
    sales::setupSalesScreens(registro);
    EXPECT_TRUE(registro.existe(u"TF_VendasOtica"_s));
}

TEST_P(OpticalScreenTest, TeclasComoTabela)
{
    abrir();
    conferirTeclas({{"DBEdit180", Qt::Key_Return, "dbprazo", ""}, {"DBEdit180", Qt::Key_F5, "prop", ""},
                    {"DBEdit3", Qt::Key_Return, "DBEdit187", ""}, {"prop", Qt::Key_Return, "DBEditOBS", ""},
                    {"DBEditOBS", Qt::Key_Return, "DbSep", ""}, {"DBEdit187", Qt::Key_F6, "DBEdit7", ""},
                    {"DBEdit187", Qt::Key_F4, "przEnt", ""}, {"DBEdit1", Qt::Key_F4, "DBEdit5", ""},
                    {"DBEdit3", Qt::Key_F2, "DBEdit3", "t_receitas"},
                    {"DBEdit1", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"DBEdit187", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"DBEdit190", Qt::Key_F6, "DBEdit7", ""}, {"dbgven", Qt::Key_F6, "DBEdit7", ""},
                    {"dbgven", Qt::Key_F3, "DBEdit1", ""}, {"dbgven", Qt::Key_F5, "prop", ""},
                    {"dbgven", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"}});
}

TEST_P(OpticalScreenTest, ClienteBloqueadoEReceitaDoCliente)
{
    abrir();
    digitar("DBEdit180", u"60"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(campo<QLabel>("Panel7")->text(), u"Bloqueado Para Faturamento"_s);
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(campo<QLabel>("Panel7")->text(), u"Liberado Para Faturamento"_s);
    EXPECT_EQ(campo<QComboBox>("dbprazo")->currentText(), u"001 - A VISTA"_s);
    digitar("DBEdit3", u"7"_s);
    tecla("DBEdit3", Qt::Key_Return);
    EXPECT_EQ(campo<QLabel>("lente00")->text(), u"1,25"_s);
}

// F2 in the prescription field opens the program's lookup over the
// customer's own prescriptions: number, day, time and store show alike on
// both engines, and the row chosen comes back into the field.
TEST_P(OpticalScreenTest, AConsultaDasReceitasMostraDiaHoraELojaComoNosDoisBancos)
{
    const auto momento = [](int dia, int h, int m, int s) { return sql::momento(QDateTime(QDate(2024, 5, dia), QTime(h, m, s))); };
    db().command(u"UPDATE T_RECEITAS SET DATAMOV = ?, HORAMOV = ? WHERE AUTOCOD = 7"_s, {momento(2, 0, 0, 0), momento(2, 10, 11, 12)});
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, DATAMOV, HORAMOV) VALUES "
                 "(11, 50, 12, 'DR. LONGE', ?, ?), (12, 60, 3, 'DRA. OUTRA', ?, ?)"_s,
                 {momento(3, 8, 9, 10), momento(3, 8, 9, 10), momento(4, 0, 0, 0), momento(4, 9, 0, 0)});
    abrir();
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    dialogos.pedidos.clear();
    tecla("DBEdit3", Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);

    app::forms::TConsulta consulta(contexto);
    QList<QStringList> linhas;
    QStringList titulos;
    guarda.expect([&](QWidget *w) {
        ASSERT_EQ(w, &consulta);
        QTest::keyClick(consulta.Edit1, Qt::Key_Return);
        const QAbstractItemModel *m = consulta.DBGrid1->model();
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList linha;
            for (int c = 0; c < m->columnCount(); ++c)
                linha << m->data(m->index(r, c)).toString();
            linhas << linha;
        }
        consulta.DBGrid1->setCurrentIndex(m->index(1, 0));
        QTest::mouseClick(consulta.BitBtn2, Qt::LeftButton);
    });
    const shell::ResultadoDaConsulta r = consulta.Execute(dialogos.pedidos.first());
    EXPECT_EQ(titulos, (QStringList{u"Receita No."_s, u"Data"_s, u"Hora"_s, u"Loja"_s}));
    EXPECT_EQ(linhas, (QList<QStringList>{{u"7"_s, u"02/05/2024"_s, u"10:11:12"_s, u"1"_s},
                                          {u"11"_s, u"03/05/2024"_s, u"08:09:10"_s, u"12"_s}}))
        << "only the customer's own, the day and the time of the stored moments, the store as its number";
    ASSERT_EQ(r.valor, u"11"_s);

    dialogos.resposta = r.valor;
    tecla("DBEdit3", Qt::Key_F2);
    EXPECT_EQ(campo("DBEdit3")->text(), u"11"_s);
    EXPECT_EQ(tela->focusWidget(), campo("DBEdit3"));

    // The button beside the field opens the same lookup; cancelled, it
    // changes nothing.
    dialogos.resposta.clear();
    dialogos.pedidos.clear();
    campo<QPushButton>("SpeedButton1")->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_receitas"_s);
    EXPECT_EQ(campo("DBEdit3")->text(), u"11"_s);
    EXPECT_EQ(tela->focusWidget(), campo("DBEdit3"));
}

// An unknown customer code asks whether to search and, on "Não", keeps the
// code typed with no customer loaded; the unit price takes digits and a
// decimal comma only (a point becomes a comma), a letter is refused.
TEST_P(OpticalScreenTest, ClienteDesconhecidoEPrecoSoComNumeros)
{
    abrir();
    caixas.clear();
    caixas.answer(u"Não"_s);
    digitar("DBEdit180", u"999"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código inválido, para procurar click OK"_s});
    EXPECT_EQ(campo("DBEdit180")->text(), u"999"_s);
    EXPECT_TRUE(campo("nomecli")->text().trimmed().isEmpty()) << campo("nomecli")->text().toStdString();
    EXPECT_EQ(guarda.unexpectedCount(), 0) << "no search opened on Não";

    caixas.clear();
    QLineEdit *preco = campo("DBEdit191");
    preco->setFocus();
    preco->clear();
    QTest::keyClicks(preco, u"12"_s);
    QTest::keyClick(preco, Qt::Key_A);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este valor não é válido!"_s});
    QTest::keyClicks(preco, u".5"_s);
    EXPECT_EQ(preco->text(), u"12,5"_s);
    EXPECT_EQ(caixas.texts().size(), 1);
}

// A typed price below the item's minimum rises to the minimum less the
// user's own extra discount, unless the user may sell below the minimum.
TEST_P(OpticalScreenTest, OPrecoDigitadoSobeAoMinimoMenosODescontoExtraDoUsuario)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 100, PRECO = 120 WHERE CDITEM = 101"_s);
    struct Caso
    {
        const char *nome;
        int descmax;
        bool abaixoDoMinimo;
        const char *digitado;
        const char *fica;
    } casos[] = {
        {"within the extra discount the typed price stays", 10, false, "95", "95"},
        {"below it the price rises to the minimum less the extra", 10, false, "85", "90"},
        {"without an extra discount the floor is the minimum", 0, false, "95", "100"},
        {"the right to sell below the minimum keeps any price", 10, true, "85", "85"},
    };
    for (const Caso &c : casos) {
        contexto.usuario.SetDESCMAX(Currency::fromInt(c.descmax));
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (c.abaixoDoMinimo)
            direitos << u"Venderabaixodopreomnimo1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TF_VendasOtica &t = abrir();
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        ASSERT_EQ(t.pedido().linhas().size(), 1) << c.nome;
        EXPECT_EQ(t.pedido().linhas().first().precmin, Currency::fromInt(100)) << c.nome;
        digitar("DBEdit191", QString::fromLatin1(c.digitado));
        tecla("DBEdit191", Qt::Key_Return);
        EXPECT_EQ(t.pedido().linhas().first().precpra, *Currency::parseInvariant(QString::fromLatin1(c.fica))) << c.nome;
        EXPECT_EQ(campo<QLabel>("totpro_V")->text(), QString::fromLatin1(c.fica) + u",00"_s) << c.nome;
    }
}

// The information panel follows the grid's current row: an order row shows
// its minimum, price and quantity; a found item its minimum, the customer's
// price, the stock of every store and, to those who may see it, its cost.
TEST_P(OpticalScreenTest, OPainelDeInformacaoSegueALinhaAtualDaGrade)
{
    // The search's minimum is the customer's price less the item's
    // percentage; an order row keeps the item's own minimum.
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 90, PERCMINPA_P = 5 WHERE CDITEM = 101"_s);
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 70, PERCMINPA_P = 25 WHERE CDITEM = 102"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 6 WHERE CDITEM = 102"_s);
    const auto painel = [this] {
        return QStringList{campo<QLabel>("infoMinimo")->text(), campo<QLabel>("infoPreco")->text(),
                           campo<QLabel>("infoSaldo")->text(), campo<QLabel>("infoCusto")->text()};
    };
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    digitar("DBEdit190", u"2"_s);
    tecla("DBEdit190", Qt::Key_Return);
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    EXPECT_EQ(painel().at(2), u"6,00"_s) << "an item added by code shows its general stock";
    EXPECT_EQ(painel().at(3), QString()) << "no cost without the right";
    auto *grade = campo<QTableView>("dbgven");
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Up);
    EXPECT_EQ(painel().mid(0, 3), (QStringList{u"90,00"_s, u"100,00"_s, u"2"_s}));
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(painel().mid(0, 3), (QStringList{u"70,00"_s, u"80,00"_s, u"1"_s}));

    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false,
                                                 {u"PedidodeVendasAlterarPreos1"_s, u"Pedido de Vendas - Ver custo e compra"_s});
    digitar("DBEdit187", u"lente"_s);
    tecla("DBEdit187", Qt::Key_Return);
    ASSERT_TRUE(t.modoPesq());
    EXPECT_EQ(painel(), (QStringList{u"95,00"_s, u"100,00"_s, u"4"_s, u"40,00"_s}));
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(painel(), (QStringList{u"60,00"_s, u"80,00"_s, u"6"_s, u"30,00"_s}));
}

// The order's rows typed into in the grid: the quantity with the comma
// typed as ".", capped to the local stock with its message, zero removing
// the row; the price rising to its floor; the price only with its right.
// Leaving the grid by a click ends the search.
TEST_P(OpticalScreenTest, AsLinhasDoPedidoSeDigitamNaGrade)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 70 WHERE CDITEM = 102"_s);
    contexto.usuario.SetDESCMAX(Currency::fromInt(10));
    sales::TF_VendasOtica &t = abrir();
    for (const char *codigo : {"101", "102"}) {
        digitar("DBEdit1", QString::fromLatin1(codigo));
        tecla("DBEdit1", Qt::Key_Return);
    }
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    // The grid of the screen open at the time.
    const auto digitarNaCelula = [this](int linha, int coluna, const QString &texto) {
        auto *grade = campo<QTableView>("dbgven");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(linha, coluna));
        QTest::keyClicks(grade, texto.left(1));
        QWidget *editor = tela->focusWidget();
        if (editor && editor != grade) {
            QTest::keyClicks(editor, texto.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QApplication::processEvents();
    };
    struct Caso
    {
        const char *nome;
        int linha, coluna;
        const char *digitado;
        int linhas;
        const char *qtde0, *preco1;
        const char *mensagem;
    } casos[] = {
        {"a point typed in the quantity is its comma", 0, 7, "2.5", 2, "2.5", "80", nullptr},
        {"beyond the local stock the quantity falls to it", 0, 7, "9", 2, "4", "80",
         "1-Este item não pode ser vendido abaixo do saldo de estoque!\nQuantidade Disponível: 4"},
        {"a price below the floor rises to the minimum less the extra discount", 1, 8, "60", 2, "4", "63", nullptr},
        {"a price above the floor stays as typed", 1, 8, "75.5", 2, "4", "75.5", nullptr},
        {"a quantity of zero removes the row", 1, 7, "0", 1, "4", nullptr, nullptr},
    };
    for (const Caso &c : casos) {
        caixas.clear();
        digitarNaCelula(c.linha, c.coluna, QString::fromLatin1(c.digitado));
        ASSERT_EQ(t.pedido().linhas().size(), c.linhas) << c.nome;
        EXPECT_EQ(t.pedido().linhas().at(0).quantidade, *Currency::parseInvariant(QString::fromLatin1(c.qtde0))) << c.nome;
        if (c.preco1)
            EXPECT_EQ(t.pedido().linhas().at(1).precpra, *Currency::parseInvariant(QString::fromLatin1(c.preco1)))
                << c.nome;
        EXPECT_EQ(caixas.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList()) << c.nome;
        Currency total;
        for (const auto &l : t.pedido().linhas())
            total += l.total();
        EXPECT_EQ(t.pedido().totais().totpro, total) << c.nome;
        EXPECT_EQ(campo<QLabel>("totpro_V")->text(), DinheiroExibido(total)) << c.nome;
    }
    EXPECT_EQ(campo<QLabel>("totpro_V")->text(), u"400,00"_s);

    // Without the right to change prices the price cell takes nothing.
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {});
    sales::TF_VendasOtica &semDireito = abrir();
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    digitarNaCelula(0, 8, u"90"_s);
    EXPECT_EQ(semDireito.pedido().linhas().at(0).precpra, Currency::fromInt(80));

    // A search left by a click elsewhere: the grid shows the order's rows.
    digitar("DBEdit187", u"lente"_s);
    tecla("DBEdit187", Qt::Key_Return);
    ASSERT_TRUE(semDireito.modoPesq());
    QTest::mouseClick(campo("DBEdit1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(semDireito.modoPesq());
    EXPECT_EQ(campo<QTableView>("dbgven")->model()->rowCount(), 1);
}

// A price cell emptied in the grid keeps the row's price, as an emptied price
// edit does, whether or not the user may sell below the minimum: an empty
// price is no price of 0,00.
TEST_P(OpticalScreenTest, APrecoApagadoNaGradeMantemOPrecoDaLinha)
{
    for (const bool abaixoDoMinimo : {true, false}) {
        SCOPED_TRACE(abaixoDoMinimo);
        QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
        if (abaixoDoMinimo)
            direitos << u"Venderabaixodopreomnimo1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TF_VendasOtica &t = abrir();
        for (const char *codigo : {"101", "102"}) {
            digitar("DBEdit1", QString::fromLatin1(codigo));
            tecla("DBEdit1", Qt::Key_Return);
        }
        ASSERT_EQ(t.pedido().linhas().size(), 2);
        const Currency preco = t.pedido().linhas().at(1).precpra;
        ASSERT_GT(preco, Currency());
        caixas.clear();
        auto *grade = campo<QTableView>("dbgven");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(1, 8));
        // Typed over, then erased.
        QTest::keyClicks(grade, u"9"_s);
        QWidget *editor = tela->focusWidget();
        ASSERT_TRUE(editor && editor != grade);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(t.pedido().linhas().size(), 2);
        EXPECT_EQ(t.pedido().linhas().at(1).precpra, preco);
        EXPECT_EQ(grade->model()->index(1, 8).data().toString(), DinheiroExibido(preco));
        EXPECT_EQ(caixas.texts(), QStringList());
        Currency total;
        for (const auto &l : t.pedido().linhas())
            total += l.total();
        EXPECT_EQ(campo<QLabel>("totpro_V")->text(), DinheiroExibido(total));
    }
}

// "Voltar ao preço normal" puts back each row's list price, with the price
// floor of a posted row; the totals follow, the cursor is on the first row
// and the description edit takes the next item.
TEST_P(OpticalScreenTest, VoltarAoPrecoNormalDevolveOPrecoDeCadaLinha)
{
    struct Caso
    {
        const char *nome;
        int precominDe102;
        const char *preco0, *preco1, *total;
    } casos[] = {
        {"each row gets back its list price", 70, "100", "80", "180,00"},
        {"a list price below the floor rises to it", 90, "100", "90", "190,00"},
    };
    for (const Caso &c : casos) {
        db().command(u"UPDATE T_ITENS SET PRECOMIN = %1 WHERE CDITEM = 102"_s.arg(c.precominDe102));
        contexto.usuario.SetDESCMAX(Currency());
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
        sales::TF_VendasOtica &t = abrir();
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        digitar("DBEdit191", u"120"_s);
        tecla("DBEdit191", Qt::Key_Return);
        digitar("DBEdit1", u"102"_s);
        tecla("DBEdit1", Qt::Key_Return);
        digitar("DBEdit191", u"95"_s);
        tecla("DBEdit191", Qt::Key_Return);
        ASSERT_EQ(t.pedido().linhas().size(), 2) << c.nome;
        ASSERT_EQ(t.pedido().linhas().at(0).precpra, Currency::fromInt(120)) << c.nome;
        ASSERT_EQ(campo<QLabel>("totpro_V")->text(), u"215,00"_s) << c.nome;
        campo<QPushButton>("SpeedButton5")->click();
        QApplication::processEvents();
        EXPECT_EQ(t.pedido().linhas().at(0).precpra, *Currency::parseInvariant(QString::fromLatin1(c.preco0))) << c.nome;
        EXPECT_EQ(t.pedido().linhas().at(1).precpra, *Currency::parseInvariant(QString::fromLatin1(c.preco1))) << c.nome;
        EXPECT_EQ(campo<QLabel>("totpro_V")->text(), QString::fromLatin1(c.total)) << c.nome;
        EXPECT_EQ(campo<QTableView>("dbgven")->model()->index(1, 8).data().toString(),
                  QString::fromLatin1(c.preco1) + u",00"_s) << c.nome;
        EXPECT_EQ(campo<QTableView>("dbgven")->currentIndex().row(), 0) << c.nome;
        EXPECT_EQ(focado(), u"DBEdit187"_s) << c.nome;
    }
}

// A discount percentage above the limit, refused when its edit is left by a
// click on "Confirma", records nothing for a seller; an administrator's
// order is recorded with it.
TEST_P(OpticalScreenTest, UmDescontoAcimaDoLimiteNaoSeGravaPeloConfirma)
{
    struct Caso
    {
        const char *nome;
        bool administrador;
        const char *edit;  // 15,00 of 100,00 typed here: 15 %, the limit 10 %
    } casos[] = {
        {"a seller's percentage left by the click", false, "DBEdit8"},
        {"a seller's value left by the click", false, "DBEdit7"},
        {"an administrator's percentage", true, "DBEdit8"},
    };
    for (const Caso &c : casos) {
        contexto.sessao.administrador = c.administrador;
        sales::TF_VendasOtica &t = abrirComOItem("101");
        ASSERT_EQ(t.pedido().linhas().size(), 1) << c.nome;
        ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(100)) << c.nome;
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
        campo("wsenha")->setText(u"segredo9"_s);
        digitar(c.edit, u"15"_s);
        QTest::mouseClick(campo<QPushButton>("bt_Concluir"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(caixas.texts().count(u"Desconto não autorizado!"_s), c.administrador ? 0 : 1)
            << c.nome << ": " << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), c.administrador ? 1 : 0) << c.nome;
        if (!c.administrador) {
            EXPECT_EQ(t.pedido().linhas().size(), 1) << c.nome << ": the order stays on the screen";
            EXPECT_EQ(focado(), u"DBEdit8"_s) << c.nome;
        } else {
            EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PDESC_V FROM T_VENDAS"_s)), Currency::fromInt(15));
        }
    }
}

// Delete in the order's rows removes the current row without asking; the
// cursor stays on the row that came after it and the totals and the item
// count follow.
TEST_P(OpticalScreenTest, DeleteNaGradeRemoveALinhaAtual)
{
    struct Caso
    {
        const char *nome;
        int removida;
        qint64 fica;
        int linhaAtual;
        const char *total;
    } casos[] = {
        {"the first row: the next one is current", 0, 102, 0, "80,00"},
        {"the last row: the one before is current", 1, 101, 0, "100,00"},
    };
    for (const Caso &c : casos) {
        sales::TF_VendasOtica &t = abrir();
        caixas.clear();
        for (const char *codigo : {"101", "102"}) {
            digitar("DBEdit1", QString::fromLatin1(codigo));
            tecla("DBEdit1", Qt::Key_Return);
        }
        ASSERT_EQ(t.pedido().linhas().size(), 2) << c.nome;
        ASSERT_EQ(campo<QLabel>("totpro_V")->text(), u"180,00"_s) << c.nome;
        auto *grade = campo<QTableView>("dbgven");
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(c.removida, 2));
        QTest::keyClick(grade, Qt::Key_Delete);
        QApplication::processEvents();
        ASSERT_EQ(t.pedido().linhas().size(), 1) << c.nome;
        EXPECT_EQ(t.pedido().linhas().first().cditem, c.fica) << c.nome;
        EXPECT_EQ(grade->currentIndex().row(), c.linhaAtual) << c.nome;
        EXPECT_EQ(campo<QLabel>("totpro_V")->text(), QString::fromLatin1(c.total)) << c.nome;
        EXPECT_EQ(campo<QLabel>("qtditem")->text(), u"01"_s) << c.nome;
        EXPECT_EQ(caixas.texts(), QStringList()) << c.nome;
    }
}

// A point typed in the quantity edit is its comma, as in the grid's
// quantity column: 2.5 is two and a half, not 25.
TEST_P(OpticalScreenTest, UmPontoNaQuantidadeESuaVirgula)
{
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    caixas.clear();
    digitar("DBEdit190", u"2.5"_s);
    EXPECT_EQ(campo("DBEdit190")->text(), u"2,5"_s);
    tecla("DBEdit190", Qt::Key_Return);
    EXPECT_EQ(t.pedido().linhas().first().quantidade, *Currency::parseInvariant(u"2.5"_s));
    EXPECT_EQ(campo<QLabel>("totpro_V")->text(), u"250,00"_s);
    EXPECT_EQ(caixas.texts(), QStringList());
    EXPECT_EQ(focado(), u"DBEdit191"_s);
}

// A price typed in the price edit reaches the row however the edit is left:
// by Tab (the item code is next), or by "Confirma" straight away, which
// records the typed price.
TEST_P(OpticalScreenTest, OPrecoDigitadoValeAoSairPorTabOuPeloConfirma)
{
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    digitar("DBEdit191", u"95.5"_s);
    QTest::keyClick(campo("DBEdit191"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(t.pedido().linhas().first().precpra, *Currency::parseInvariant(u"95.5"_s));
    EXPECT_EQ(campo<QLabel>("totpro_V")->text(), u"95,50"_s);
    EXPECT_EQ(focado(), u"DBEdit1"_s);

    sales::TF_VendasOtica &u = abrir();
    clienteMariaVendidoPorAna();
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    digitar("DBEdit191", u"77"_s);
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    campo("wsenha")->setText(u"segredo9"_s);
    campo<QPushButton>("bt_Concluir")->click();
    ASSERT_EQ(u.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = 1"_s)),
              Currency::fromInt(77));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TOTPRO_V FROM T_VENDAS WHERE NRVEN_V = 1"_s)),
              Currency::fromInt(77));
}

// A price kept below the item's minimum by the seller's extra discount asks
// the supervisor at "Confirma", with the list less the floor and the list
// less the charged total; a refusal records nothing and keeps the order, a
// release records it with the price typed and the releasing user.
TEST_P(OpticalScreenTest, PrecoAbaixoDoMinimoPedeALiberacaoDoSupervisor)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 100, PRECO = 120 WHERE CDITEM = 101"_s);
    contexto.usuario.SetDESCMAX(Currency::fromInt(10));
    for (const bool libera : {false, true}) {
        SCOPED_TRACE(libera);
        dialogos.liberacoes.clear();
        dialogos.liberacao = {libera, 0, libera ? u"GERENTE"_s : QString()};
        sales::TF_VendasOtica &t = abrir();
        clienteMariaVendidoPorAna();
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        digitar("DBEdit191", u"95"_s);
        tecla("DBEdit191", Qt::Key_Return);
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
        campo("wsenha")->setText(u"segredo9"_s);
        campo<QPushButton>("bt_Concluir")->click();
        ASSERT_EQ(dialogos.liberacoes.size(), 1);
        EXPECT_EQ(dialogos.liberacoes.first().titulo, u"Liberar Desconto"_s);
        // List 120 less floor 100; list less charged 95 = 25, 20,83 %.
        EXPECT_EQ(dialogos.liberacoes.first().textoInformado, u"20,00"_s);
        EXPECT_EQ(dialogos.liberacoes.first().textoConcedido, u"25,00 = 20,83%"_s);
        if (!libera) {
            EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
            ASSERT_EQ(t.pedido().linhas().size(), 1) << "the order stays as it was";
            EXPECT_EQ(t.pedido().linhas().first().precpra, Currency::fromInt(95));
            continue;
        }
        ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = 1"_s)),
                  Currency::fromInt(95));
        EXPECT_EQ(db().scalar(u"SELECT USUAUTDESC FROM T_VENDAS WHERE NRVEN_V = 1"_s).toString().trimmed(), u"GERENTE"_s);
    }
}

TEST_P(OpticalScreenTest, PesquisaIncluiEGravaOPedido)
{
    // A leftover work file of the optical screen where the order screens
    // keep theirs goes with the recording; another screen's stays.
    ScopedHome home;
    for (const char *nome : {"itens000.sys", "itens001.sys"}) {
        QFile f(VendrixHome::file(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    sales::TF_VendasOtica &t = abrir();
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    EXPECT_EQ(focado(), u"dbgven"_s);
    auto *grade = campo<QTableView>("dbgven");
    EXPECT_EQ(grade->model()->rowCount(), 2);
    QTest::keyClick(grade, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(t.modoPesq());
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(focado(), u"DBEdit190"_s);
    digitar("DBEdit190", u"9"_s);
    tecla("DBEdit190", Qt::Key_Return);
    // Item without sales beyond stock: capped to the 4 in stock.
    EXPECT_TRUE(caixas.texts().join(u"|"_s).contains(u"Quantidade Disponível: 4"_s));
    EXPECT_EQ(t.pedido().totais().totpro, Currency::fromInt(4 * 100));
    // A discount above the limit is refused for a seller.
    digitar("DBEdit8", u"15"_s);
    tecla("DBEdit8", Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().contains(u"Desconto não autorizado!"_s));
    digitar("DBEdit8", u"5"_s);
    tecla("DBEdit8", Qt::Key_Return);
    EXPECT_EQ(campo("DBEdit7")->text(), u"20,00"_s);
    // A wrong password records nothing; the order stays on the screen.
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    digitar("wsenha", u"errada"_s);
    campo<QPushButton>("bt_Concluir")->click();
    EXPECT_TRUE(caixas.texts().contains(u"Senha Inválida!"_s));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
    EXPECT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_TRUE(QFile::exists(VendrixHome::file(u"itens000.sys"_s))) << "nothing recorded, nothing removed";
    digitar("wsenha", u"segredo9"_s);
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    campo<QPushButton>("bt_Concluir")->click();
    ASSERT_EQ(t.ultimoPedido(), 1);
    EXPECT_FALSE(QFile::exists(VendrixHome::file(u"itens000.sys"_s)));
    EXPECT_TRUE(QFile::exists(VendrixHome::file(u"itens001.sys"_s)));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = 1 AND QTDESOL_IV = 4"_s).toInt(), 1);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VDESC_V FROM T_VENDAS WHERE NRVEN_V = 1"_s)), Currency::fromInt(20));
    // After the conclusion the screen is empty again with the consumer.
    EXPECT_TRUE(t.pedido().vazio());
    EXPECT_EQ(campo("DBEdit180")->text(), u"1"_s);
}

// Two rows of different prices, a discount, a surcharge and a down payment
// that all differ: the bottom panel's total, the recorded header and each
// row's costs and profit from the company's own percentages.
TEST_P(OpticalScreenTest, OPedidoGravadoLevaOsValoresDoRodapeEOsCustosDaEmpresa)
{
    contexto.empresa.SetCUSTOPER(Currency::fromInt(5));
    contexto.empresa.SetIMPSTVEN(Currency::fromInt(3));
    contexto.empresa.SetPISCOFINS(Currency::fromInt(2));
    // The session opened the day before the clock's.
    contexto.sessao.dataDeTrabalho = QDate(2024, 5, 9);
    sales::TF_VendasOtica &t = abrir();
    clienteMariaVendidoPorAna();
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    digitar("DBEdit190", u"2"_s);
    tecla("DBEdit190", Qt::Key_Return);
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    EXPECT_EQ(campo<QLabel>("totpro_V")->text(), u"280,00"_s);
    digitar("DBEdit8", u"5"_s);
    tecla("DBEdit8", Qt::Key_Return);
    EXPECT_EQ(campo("DBEdit7")->text(), u"14,00"_s);
    digitar("DBEdit6", u"7.5"_s);
    tecla("DBEdit6", Qt::Key_Return);
    // The down payment takes a point as its comma, as every amount does.
    digitar("DBEdit5", u"30.5"_s);
    tecla("DBEdit5", Qt::Key_Return);
    EXPECT_EQ(campo<QLabel>("_TotalGeral")->text(), u"273,50"_s) << "280 - 14 + 7,50";

    caixas.clear();
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    digitar("wsenha", u"segredo9"_s);
    campo<QPushButton>("bt_Concluir")->click();
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    QSqlQuery v = db().exec(u"SELECT TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, VLR_ACRESC, VLR_ENTRADA FROM T_VENDAS "
                            "WHERE NRVEN_V = 1"_s);
    ASSERT_TRUE(v.next());
    const QStringList cabecalho{u"280"_s, u"14"_s, u"5"_s, u"266"_s, u"7.5"_s, u"30.5"_s};
    for (int i = 0; i < cabecalho.size(); ++i)
        EXPECT_EQ(Currency::fromVariant(v.value(i)), *Currency::parseInvariant(cabecalho.at(i))) << "column " << i;
    EXPECT_EQ(db().scalar(u"SELECT IP FROM T_VENDAS WHERE NRVEN_V = 1"_s).toString(), IpLocal());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = 1"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT MIN(EMISVEN_IV) FROM T_ITSVEN WHERE NRVEN_IV = 1"_s).toDateTime().date(),
              QDate(2024, 5, 9));
    EXPECT_EQ(db().scalar(u"SELECT MAX(EMISVEN_IV) FROM T_ITSVEN WHERE NRVEN_IV = 1"_s).toDateTime().date(),
              QDate(2024, 5, 9));
    struct Linha
    {
        int cditem;
        const char *custop, *tribfed, *piscofins, *icms, *lr;
    } linhas[] = {
        // 2 x 100 less 5 % = 190; cost 2 x 40.
        {101, "9.5", "5.7", "3.8", "34.2", "56.8"},
        // 80 less 5 % = 76; cost 30.
        {102, "3.8", "2.28", "1.52", "13.68", "24.72"},
    };
    for (const Linha &l : linhas) {
        QSqlQuery q = db().exec(u"SELECT CUSTOP, TRIBFED, PISCOFINS, ICMS, LR FROM T_ITSVEN WHERE NRVEN_IV = 1 "
                                "AND CDITEM_IV = ?"_s,
                                {l.cditem});
        ASSERT_TRUE(q.next()) << l.cditem;
        int i = 0;
        for (const char *esperado : {l.custop, l.tribfed, l.piscofins, l.icms, l.lr}) {
            EXPECT_EQ(Currency::fromVariant(q.value(i)), *Currency::parseInvariant(QString::fromLatin1(esperado)))
                << l.cditem << " column " << i;
            ++i;
        }
    }
}

// On an 80-column terminal the recorded order is printed from what was
// recorded: header, customer, each row with its own quantity and price, the
// totals with the discount and the surcharge, the discount between the
// asterisks against the list prices; a print counts on the order.
TEST_P(OpticalScreenTest, OPedidoImpressoEmOitentaColunasSaiDoQueFoiGravado)
{
    ScopedHome home;
    modoDeImpressao("MODO TEXTO 80 cols");
    concluirPedidoDeDuasLentes();
    sales::TF_VendasOtica &t = *tela;
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(dialogos.titulos, QStringList{u"Impressão Pré-Venda Nº 1"_s});
    EXPECT_EQ(db().scalar(u"SELECT QTDIMPRES FROM T_VENDAS WHERE NRVEN_V = 1"_s).toInt(), 1);
    const QStringList &l = dialogos.linhas;
    const QString SO(QChar(14)), SI(QChar(15)), DC2(QChar(18));
    const QStringList esperadas{
        DC2 + u"OTICA CENTRAL FONE: 1133334444                      DATA: 10/05/2024 09:30:00"_s,
        SO + u"PRE-VENDA: 000001 - ENTREGA"_s,
        u"CLIENTE  : 50-MARIA DA SILVA                             VENDEDOR: ANA"_s,
        u"ENDERECO : RUA DAS FLORES 10, JARDIM                      CELULAR: 2020"_s,
        u"COMPLEMENTO: APTO 3"_s,
        u"CIDADE   : SAO PAULO/SP  FONE: 1122223333, 11999990000        CEP: 01000-000"_s,
        u"CNPJ/CPF : 12345678901 I.E/RG: RG 55                   COND.PAGTO: A VISTA"_s,
        u"PONT REF : PERTO DA PRACA"_s,
        // Code, quantity, unit, description, weight (quantity x gross weight), brand, price, total.
        u"01 0000101       2   UN  LENTE MULTIFOCAL                                                 0,5 ZEISS           "
        "    100,00          200,00"_s,
        u"01 0000102       1   UN  LENTE SOLAR                                                      0,3 HOYA            "
        "     70,00           70,00"_s,
        u"PESO: 0,00     SUB-TOTAL: 270,00    DESC: 13,50                TOTAL: 264,00"_s,
        // list 2 x 100 + 80 = 280; charged 270 x 0.95 = 256.50.
        QString(95, u' ') + u".:: Obrigado e Volte Sempre ::.   ***** 8,39 *****"_s,
    };
    for (const QString &e : esperadas)
        EXPECT_TRUE(l.contains(e)) << e.toStdString() << "\n" << l.join(u"\n"_s).toStdString();
    EXPECT_TRUE(l.join(u"\n"_s).contains(u"   PEDIDO: 000001"_s));
}

// In the graphic print mode the recorded order is asked for and previewed
// on the letter-size layout, read back whole by pdftotext: the store and
// its address, the customer's register address, the rows of different
// values and the amounts down to what is left to pay.
TEST_P(OpticalScreenTest, OPedidoImpressoNoModoGraficoLevaOsEnderecosEOsValores)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ScopedHome home;
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Sim"_s);
    concluirPedidoDeDuasLentes();
    ASSERT_EQ(tela->ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    ASSERT_GT(dialogos.visualizado.pageCount(), 0);
    const QString lido = TextoDoDocumento(dialogos.visualizado);
    const auto juntar = [](QString t) { return t.replace(QRegularExpression(u"\\s+"_s), u" "_s); };
    const QString texto = juntar(lido);
    for (const QString &esperado :
         {u"OTICA CENTRAL"_s, u"Pedido Nº 000001"_s,
          // The store's lines beside the order's column: address, district,
          // city and state, phone; the date is the order's own.
          u"RUA DO COMERCIO 5 Página: 1"_s, u"CENTRO Emissão: 10/05/2024"_s, u"CAMPINAS - SP Vendedor: ANA"_s,
          u"Fone: 1133334444 Pagamento: A VISTA"_s, u"000050 - MARIA DA SILVA"_s, u"AV PAULISTA N*: 10"_s,
          u"BELA VISTA UF: SP Fone: 1122223333"_s,
          u"Cidade: OSASCO"_s, u"123.456.789-01"_s, u"RG 55"_s, u"PERTO DA PRACA"_s, u"Vendedor: ANA"_s,
          u"Pagamento: A VISTA"_s, u"Em: DINHEIRO"_s,
          // Item, quantity, unit, code, description, brand, price, discount, total.
          u"1 2,00 UN 000101 LENTE MULTIFOCAL ZEISS 100,00 5,00 200,00"_s,
          u"2 1,00 UN 000102 LENTE SOLAR HOYA 70,00 5,00 70,00"_s,
          u"TOTAL: 270,00"_s, u"DESCONTOS: 13,50"_s, u"ACRESCIMENTO: 7,50"_s, u"Total do Pedido: 264,00"_s,
          u"Entrada: 30,00"_s, u"Rest. A Pagar: 234,00"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << lido.toStdString();
}

// After the 80-column print, a payment condition that asks for it prints
// the separation sheet of the selling store on its expedition printer: the
// delivery kind, the seller, the customer as the screen shows him and both
// rows; nothing goes to the immediate-delivery printer.
TEST_P(OpticalScreenTest, ACondicaoComExpedicaoImprimeASeparacaoNaImpressoraDaLoja)
{
    ScopedHome home;
    modoDeImpressao("MODO TEXTO 80 cols");
    db().command(u"UPDATE T_FPGTO SET IMPEXPSN = 'P' WHERE CDFPG = 1"_s);
    contexto.empresa.SetIMPEXPED(u"expedicao"_s);
    contexto.empresa.SetIMPIMEDI(u"imediata"_s);
    contexto.empresa.SetSTIMPEXP(u"TODAS"_s);
    concluirPedidoDeDuasLentes();
    ASSERT_EQ(tela->ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_FALSE(dialogos.porta.enviado.contains(u"imediata"_s));
    ASSERT_TRUE(dialogos.porta.enviado.contains(u"expedicao"_s));
    const QString folha = QStringDecoder("windows-1252").decode(dialogos.porta.enviado.value(u"expedicao"_s));
    for (const QString &esperado :
         {QString(QChar(15)) + QChar(14) + u"SEPARACAO / VENDAS: 000001 (ENTREGAR)  ANA"_s, u"MARIA DA SILVA"_s,
          u"         RUA DAS FLORES, JARDIM"_s, u"         SAO PAULO, SP FONE: 1122223333, 11999990000"_s,
          u"001 101"_s + QString(12, u' ') + u"2  UN LENTE MULTIFOCAL"_s,
          u"001 102"_s + QString(12, u' ') + u"1  UN LENTE SOLAR"_s, u"ITENS: 2"_s})
        EXPECT_TRUE(folha.contains(esperado)) << esperado.toStdString() << "\n" << folha.toStdString();
    EXPECT_TRUE(caixas.texts().filter(u"Desligada"_s).isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
}

// An administrator concludes without the seller's password: the password
// field is not shown and the order is recorded.
TEST_P(OpticalScreenTest, OAdministradorConcluiSemSenha)
{
    contexto.sessao.administrador = true;
    sales::TF_VendasOtica &t = abrir();
    EXPECT_FALSE(campo("wsenha")->isVisible());
    clienteMariaVendidoPorAna();
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    campo<QPushButton>("bt_Concluir")->click();
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_FALSE(caixas.texts().contains(u"Senha Inválida!"_s));
    EXPECT_EQ(db().scalar(u"SELECT CDVEN_V FROM T_VENDAS WHERE NRVEN_V = 1"_s).toInt(), 9);
}

TEST_P(OpticalScreenTest, FalhaNaGravacaoMantemOPedido)
{
    // A leftover work file stays when the recording fails, and typing
    // items writes no work file of its own.
    ScopedHome home;
    {
        QFile f(VendrixHome::file(u"itens000.sys"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    sales::TF_VendasOtica &t = abrir();
    contexto.sessao.administrador = true;
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(QDir(VendrixHome::path()).entryList({u"*.sys"_s}, QDir::Files), QStringList{u"itens000.sys"_s});
    campo<QComboBox>("cbvende")->setCurrentText(u"ANA"_s);
    campo<QComboBox>("dbprazo")->addItem(u"001 - A VISTA"_s);
    campo<QComboBox>("dbtipo")->addItem(u"01-DINHEIRO"_s);
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    injectFailure(db(), u"T_ITSVEN"_s, u"INSERT"_s);
    campo<QPushButton>("bt_Concluir")->click();
    removeInjectedFailure(db(), u"T_ITSVEN"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
    EXPECT_EQ(t.pedido().linhas().size(), 1) << "the typed order is not lost";
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_TRUE(caixas.texts().join(u"|"_s).contains(u"falha injetada"_s)) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_TRUE(QFile::exists(VendrixHome::file(u"itens000.sys"_s))) << "a failed recording removes nothing";
}

// The delivery dialogs of the optical screen: "Programação de entrega"
// shows the orders to deliver on the screen's delivery date, "Info
// Entrega" where the chosen order of the consultation stands, with its
// delivery note.
TEST_P(OpticalScreenTest, ADeliveryScheduleAndTheDeliveryStatusOfAnOrder)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, CDEMP, DESEP, TPSEP, ATIVOSN) VALUES (4, 1, 'JOSE', 'M', 'S'), "
                 "(2, 1, 'PEDRO', 'C', 'S')"_s);
    db().command(u"INSERT INTO T_ROMFRE (CDROM, CDEMP, PLACA, CONFER, MOTORIS, HRSAI, QTDEPED) "
                 "VALUES (31, 1, 'ABC1D23', 2, 4, '14:30', 1)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, STATUS_V, TPENT, PRZENT_V, "
                 "PESOVOL_V, EMISVEN_V, NRROM_V, EMPROM, OBSENT) VALUES "
                 "(801, 1, 50, 1, 9, 'A', 'E', '2024-05-13 00:00:00', 2.5, '2024-05-08 10:00:00', 31, 1, 'ENTREGAR NA PORTARIA'), "
                 "(802, 1, 50, 1, 9, 'A', 'E', '2024-05-14 00:00:00', 1, '2024-05-08 11:00:00', NULL, NULL, NULL)"_s);
    sales::TF_VendasOtica &t = abrir();
    campo<QDateEdit>("przEnt")->setDate(QDate(2024, 5, 13));
    QStringList visto;
    guarda.expect([&visto](QWidget *w) {
        visto << w->windowTitle();
        auto *g = w->findChild<QTableWidget *>(u"DBGrid1"_s);
        for (int i = 0; g && i < g->rowCount(); ++i)
            visto << g->item(i, 0)->text();
        w->close();
    });
    campo<QPushButton>("SpeedButton8")->click();
    EXPECT_EQ(visto, (QStringList{u"Previsão de Entrega"_s, u"801"_s}));

    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    pagina->cbemp->setCurrentIndex(0);
    pagina->EdIni->setText(u"01/05/2024"_s);
    pagina->EdFin->setText(u"31/05/2024"_s);
    pagina->SpeedButton12Click();
    int linha = -1;
    for (int r = 0; r < pagina->DBGrid4->rowCount(); ++r)
        if (pagina->DBGrid4->item(r, 4)->text() == u"000801"_s)
            linha = r;
    ASSERT_GE(linha, 0);
    pagina->DBGrid4->setCurrentCell(linha, 0);
    visto.clear();
    guarda.expect([&visto](QWidget *w) {
        visto << w->windowTitle();
        if (auto *nota = w->findChild<QLabel *>(u"lbNota"_s))
            visto << nota->text();
        auto *g = w->findChild<QTableWidget *>(u"grade"_s);
        for (int i = 0; g && i < g->rowCount(); ++i)
            visto << g->item(i, 0)->text() + u" "_s + g->item(i, 3)->text();
        w->close();
    });
    campo<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(visto, (QStringList{u"Status da Entrega do Pedido"_s, u"ENTREGAR NA PORTARIA"_s, u"31 JOSE"_s}));
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

TEST_P(OpticalScreenTest, CadaLinhaIncluidaPassaPelaAnaliseDoSaldo)
{
    // This store's three units are all reserved for another order.
    armacaoEOutroItemComReservas(u"(104, 1, 'AJUSTE DE ARMACAO', '', 20, 0, 0, 'N', 'S', '000', 'UN', 0, 'S')"_s,
                                 u"(103, 1, 1, 1, 3, 'A'), (104, 1, 1, 1, 3, 'A')"_s);
    struct Caso
    {
        const char *nome;
        const char *codigo;
        bool orcamento;
        bool fica;
        bool aviso;
    } casos[] = {
        {"all reserved: nothing left, the row goes", "103", false, false, true},
        {"a quote is not checked", "103", true, true, false},
        {"a service is never cut", "104", false, true, false},
        {"stock to spare", "101", false, true, false},
    };
    for (const Caso &c : casos) {
        sales::TF_VendasOtica &t = abrir();
        caixas.clear();
        campo<QRadioButton>(c.orcamento ? "rbOrcamento" : "rbPedido")->setChecked(true);
        digitar("DBEdit1", QString::fromLatin1(c.codigo));
        tecla("DBEdit1", Qt::Key_Return);
        EXPECT_EQ(t.pedido().linhas().size(), c.fica ? 1 : 0) << c.nome;
        const QString textos = caixas.texts().join(u"|"_s);
        EXPECT_EQ(textos.contains(u"3-Não Existe Saldo Disponível Para Este Item!"_s), c.aviso) << c.nome << ": "
                                                                                                   << textos.toStdString();
        if (c.aviso)
            EXPECT_TRUE(textos.contains(u"Qtde Disponível: 0"_s)) << textos.toStdString();
    }
    // A quantity typed beyond what the stores can give is cut to it.
    sales::TF_VendasOtica &t = abrir();
    db().command(u"UPDATE T_ITRESERV SET QTDE = 1 WHERE CDITEM = 103"_s);
    digitar("DBEdit1", u"103"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    caixas.clear();
    digitar("DBEdit190", u"3"_s);
    tecla("DBEdit190", Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().join(u"|"_s).contains(u"Qtde Disponível: 2"_s)) << caixas.texts().join(u"|"_s).toStdString();
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(t.pedido().linhas().first().quantidade, Currency::fromInt(2));
}

TEST_P(OpticalScreenTest, OPainelDoClienteImportaOsItensDeUmPedidoEscolhido)
{
    contexto.telas.registrar(u"TF_Info_cli"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new InformacoesDeTeste(dono);
    });
    sales::TF_VendasOtica &t = mariaComUmaLenteEOPedido77();
    ASSERT_EQ(t.pedido().linhas().size(), 1);

    // Left without choosing: the order keeps its rows.
    InformacoesDeTeste::importar = 0;
    QTest::mouseClick(campo<QLabel>("Panel7"), Qt::LeftButton);
    EXPECT_EQ(InformacoesDeTeste::recebido, (QStringList{u"50"_s, u"1"_s, u"true"_s}));
    EXPECT_EQ(t.pedido().linhas().size(), 1);

    InformacoesDeTeste::importar = 77;
    QTest::mouseClick(campo<QLabel>("Panel7"), Qt::LeftButton);
    ASSERT_EQ(t.pedido().linhas().size(), 2) << "the chosen order's items replace the rows";
    EXPECT_EQ(t.pedido().linhas().at(0).cditem, 102);
    EXPECT_EQ(t.pedido().linhas().at(1).quantidade, Currency::fromInt(2));
    EXPECT_EQ(t.pedido().linhas().at(1).precpra, Currency::fromInt(100)) << "at today's list price";
    EXPECT_EQ(campo<QTableView>("dbgven")->model()->rowCount(), 2);

    // Without a customer nothing opens.
    InformacoesDeTeste::recebido.clear();
    campo("DBEdit180")->clear();
    QTest::mouseClick(campo<QLabel>("Panel7"), Qt::LeftButton);
    EXPECT_TRUE(InformacoesDeTeste::recebido.isEmpty());
}

TEST_P(OpticalScreenTest, ADicaDaGradeMostraPrecosESaldoDoItemDaLinha)
{
    db().command(u"UPDATE T_ITENS SET VLRPARA_V = 95, PRECOMIN = 90, VLRMINPA_V = 85.5, SLDATUAL = 1234 WHERE CDITEM = 101"_s);
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    auto *grade = campo<QTableView>("dbgven");
    grade->setCurrentIndex(grade->model()->index(1, 0));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 1)).center());
    EXPECT_EQ(grade->toolTip(), u"Código......: 101\nDescricao...: LENTE MULTIFOCAL\n\nVlr. Venda 1:    100,00\n"
                                "Vlr. Venda 2:    95,00\n\nVlr. Min 1..:    90,00\nVlr. Min 2..:    85,50\n\n"
                                "Saldo Est...:    1.234,00"_s);
    // Shown at once, without the platform's pause, on aqua.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), grade->toolTip());
    EXPECT_TRUE(grade->styleSheet().contains(u"QToolTip { background-color: aqua"_s));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
    EXPECT_TRUE(grade->toolTip().startsWith(u"Código......: 102\nDescricao...: LENTE SOLAR"_s)) << grade->toolTip().toStdString();
}

TEST_P(OpticalScreenTest, AProgramacaoDeEntregaMostraODiaDaEntrega)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, STATUS_V, RESTRINGE_V, EMISVEN_V, "
                 "TPENT, PRZENT_V) VALUES (500, 1, 50, 1, 9, 'A', 'N', '2024-05-10 09:00:00', 'E', '2024-05-13 10:00:00'), "
                 "(501, 1, 50, 1, 9, 'A', 'N', '2024-05-10 09:00:00', 'E', '2024-05-14 10:00:00')"_s);
    abrir();
    campo<QDateEdit>("przEnt")->setDate(QDate(2024, 5, 13));
    QStringList pedidos;
    guarda.expect([&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), u"Previsão de Entrega"_s);
        if (auto *g = w->findChild<QTableWidget *>(u"DBGrid1"_s))
            for (int r = 0; r < g->rowCount(); ++r)
                pedidos << g->item(r, 0)->text();
        w->close();
    });
    campo<QPushButton>("SpeedButton8")->click();
    EXPECT_EQ(pedidos, QStringList{u"500"_s});
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// Orders of May 2024 (and one of April made effective in May) for the
// consultation page: kinds, statuses, payments, covenant, bank, contact log.
void PedidosParaConsultar(Session &s)
{
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, ESTEMP) VALUES (2, 'FILIAL', 'OTICA FILIAL', 'SP')"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN) VALUES (8, 'BETO', 'S')"_s);
    s.command(u"UPDATE T_CLI SET CONV = 900, PORTCLI = 7 WHERE CDCLI = 50"_s);
    s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, TPVEN_V, "
              "STATUS_V, RESTRINGE_V, EMISVEN_V, DTEFETIV, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, VLR_ACRESC, TROCREQ) VALUES "
              "(11, 1, 1, 50, 1, 9, 1, 1, 'BOL', 'A', 'N', '2024-05-02 10:00:00', NULL, 100, 0, 0, 100, 10, 'N'), "
              "(12, 2, 1, 50, 1, 9, 1, 1, 'ORC', 'A', 'N', '2024-05-03 10:00:00', NULL, 40, 0, 0, 40, 0, 'N'), "
              "(13, 3, 1, 60, 1, 9, 1, 1, 'BOL', 'E', 'N', '2024-04-20 10:00:00', '2024-05-05 11:00:00', 200, 0, 0, 200, 0, 'N'), "
              "(14, 4, 1, 60, 1, 8, 1, 1, 'BOL', 'C', 'N', '2024-05-04 10:00:00', NULL, 70, 0, 0, 70, 0, 'S'), "
              "(15, 5, 2, 50, 1, 9, 1, 1, 'BOL', 'A', 'N', '2024-05-06 10:00:00', NULL, 15, 0, 0, 15, 0, 'N')"_s);
    s.command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, PRECPRA_IV, "
              "PERDES_IV, ST, DEITEM_IV, UNDITEM_IV, MARCA_IV) VALUES "
              "(21, 1, 1, 1, 101, 1, 1, 60, 10, 'S', 'LENTE MULTIFOCAL', 'UN', 'ZEISS'), "
              "(22, 1, 1, 1, 102, 1, 0.5, 80, 0, 'S', 'LENTE SOLAR', 'UN', 'HOYA')"_s);
    s.command(u"INSERT INTO T_PGCAIXA (REGISTRO, CDEMP, NRVEN, EMPVEN, CDTPG, VALOR, TIPO) VALUES "
              "(31, 1, 1, 1, 1, 30, 'V'), (32, 1, 3, 1, 1, 200, 'V'), (33, 1, 4, 1, 1, 70, 'V')"_s);
    s.command(u"INSERT INTO T_LIGCLI (AUTOCOD, CDCLI, NRPED, EMPPED, ST) VALUES (41, 50, 1, 1, 'R'), (42, 60, 3, 1, NULL)"_s);
}

TEST_P(OpticalScreenTest, AConsultaDosPedidosFiltraOrdenaETotaliza)
{
    using F = sales::otica::FiltroDosPedidos;
    PedidosParaConsultar(db());
    struct Caso
    {
        const char *nome;
        std::function<void(F &)> ajuste;
        QList<qint64> pedidos;
    } casos[] = {
        {"orders of the period", [](F &) {}, {5, 4, 1}},
        {"one company", [](F &f) { f.empresa = 1; }, {4, 1}},
        {"quotes", [](F &f) { f.tipo = F::Tipo::Orcamentos; }, {2}},
        {"everything", [](F &f) { f.tipo = F::Tipo::Todos; }, {5, 4, 2, 1}},
        {"open", [](F &f) { f.situacao = F::Situacao::EmAberto; }, {5, 1}},
        {"cancelled", [](F &f) { f.situacao = F::Situacao::Cancelados; }, {4}},
        {"effective: dated by effectiveness", [](F &f) { f.situacao = F::Situacao::Efetivados; }, {3}},
        {"a number ignores the other filters", [](F &f) { f.pedido = 3; f.empresa = 1; f.cliente = 50; }, {3}},
        {"a number within the company chosen", [](F &f) { f.pedido = 3; f.empresa = 2; }, {}},
        {"a number of another company", [](F &f) { f.pedido = 5; f.empresa = 1; }, {}},
        {"a number in any company", [](F &f) { f.pedido = 5; f.cliente = 60; }, {5}},
        {"customer", [](F &f) { f.cliente = 60; }, {4}},
        {"covenant", [](F &f) { f.cliente = 900; f.convenio = true; }, {5, 1}},
        {"seller", [](F &f) { f.vendedor = 9; }, {5, 1}},
        {"bank of the customer", [](F &f) { f.banco = 7; }, {5, 1}},
        {"by customer's name", [](F &f) { f.ordem = F::Ordem::Cliente; }, {4, 1, 5}},
        {"with a contact log", [](F &f) { f.inicio = QDate(2024, 4, 1); f.acompanhamento = F::Acompanhamento::ComOS; }, {3, 1}},
        {"with an open contact log", [](F &f) { f.inicio = QDate(2024, 4, 1); f.acompanhamento = F::Acompanhamento::ComOSEmAberto; }, {3}},
    };
    for (const Caso &c : casos) {
        F f;
        f.inicio = QDate(2024, 5, 1);
        f.fim = QDate(2024, 5, 31);
        c.ajuste(f);
        QList<qint64> obtidos;
        for (const sales::otica::PedidoConsultado &p : sales::otica::ConsultarPedidos(db(), f))
            obtidos << p.nrven;
        EXPECT_EQ(obtidos, c.pedidos) << c.nome;
    }
    F f;
    f.inicio = QDate(2024, 4, 1);
    f.fim = QDate(2024, 5, 31);
    f.tipo = F::Tipo::Todos;
    const QList<sales::otica::PedidoConsultado> todos = sales::otica::ConsultarPedidos(db(), f);
    const sales::otica::TotaisDaConsulta t = sales::otica::TotalizarConsulta(todos);
    EXPECT_EQ(t.pedidos, 5);
    EXPECT_EQ(t.recebido, Currency::fromInt(230)) << "30 of order 1 and 200 of order 3; the cancelled one's 70 not";
    EXPECT_EQ(t.emAberto, Currency::fromInt(80 + 40 + 15)) << "100 + 10 - 30, 40 and 15";
    EXPECT_EQ(t.cancelado, Currency::fromInt(70));
    EXPECT_EQ(t.total(), Currency::fromInt(365));
    for (const sales::otica::PedidoConsultado &p : todos) {
        if (p.nrven == 1) {
            EXPECT_EQ(p.legendaDosRecebidos(), u"30,00"_s);
            EXPECT_EQ(p.tipoMostrado(), u"PED"_s);
        }
        if (p.nrven == 3)
            EXPECT_EQ(p.legendaDosRecebidos(), u"Pagamentos"_s) << "paid in full";
        if (p.nrven == 4)
            EXPECT_EQ(p.pago, Currency()) << "a cancelled order counts nothing received";
    }
    const QList<sales::otica::ItemConsultado> itens = sales::otica::ItensDoPedidoConsultado(db(), 1);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(0).total(), Currency::fromInt(54)) << "60 less 10 %";
    EXPECT_EQ(itens.at(1).total(), Currency::fromInt(40));
}

TEST_P(OpticalScreenTest, APaginaDeConsultaMostraOsPedidosOsItensEOsTotais)
{
    PedidosParaConsultar(db());
    sales::TF_VendasOtica &t = abrir();
    auto *abas = campo<QTabBar>("TabSet1");
    abas->setCurrentIndex(1);
    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->EdIni->text(), u"10/05/2024"_s);
    EXPECT_EQ(pagina->cbemp->currentText(), u"1"_s);
    pagina->cbemp->setCurrentIndex(0);
    pagina->EdIni->setText(u"01/05/2024"_s);
    pagina->EdIni->setFocus();
    QTest::keyClick(pagina->EdIni, Qt::Key_Return);
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 3) << "Enter in a filter consults";
    EXPECT_EQ(pagina->DBGrid4->item(0, 4)->text(), u"000005"_s);
    EXPECT_EQ(pagina->DBGrid4->item(2, 3)->text(), u"PED"_s);
    EXPECT_EQ(pagina->DBGrid4->item(1, 24)->foreground().color(), QColor(Qt::gray)) << "cancelled";
    EXPECT_TRUE(pagina->DBGrid4->item(1, 2)->font().bold()) << "an exchange";
    EXPECT_EQ(pagina->nrpeds->text(), u"3"_s);
    EXPECT_EQ(pagina->StaticText3->text(), u"30,00"_s);
    EXPECT_EQ(pagina->StaticText2->text(), u"95,00"_s);
    EXPECT_EQ(pagina->StaticText1->text(), u"125,00"_s);
    EXPECT_EQ(pagina->StaticText4->text(), u"70,00"_s);
    pagina->DBGrid4->setCurrentCell(2, 0);
    EXPECT_EQ(pagina->BitBtn2->text(), u"30,00"_s) << "paid in part";
    ASSERT_EQ(pagina->DBGrid3->rowCount(), 2);
    EXPECT_EQ(pagina->DBGrid3->item(0, 8)->text(), u"54,00"_s);
    // The covenant box turns the customer code into a covenant code.
    pagina->edCli->setText(u"900"_s);
    pagina->ChkConv->setChecked(true);
    pagina->SpeedButton12->click();
    EXPECT_EQ(pagina->DBGrid4->rowCount(), 2);
    pagina->ChkConv->setChecked(false);
    pagina->edCli->clear();
    // A cancelled order is not reprinted: nothing at all happens.
    pagina->rbCancelados->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 1);
    caixas.clear();
    pagina->xBitBtn4->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    // The listing of what is shown.
    pagina->BitBtn5->click();
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    // Boletos without the boleto screen: it says plainly that this version
    // issues none.
    pagina->xBitBtn5->click();
    EXPECT_TRUE(caixas.texts().contains(u"A emissão de boletos não faz parte desta versão do Vendrix. Os títulos continuam registrados em Contas a Receber."_s))
        << caixas.texts().join(u"|"_s).toStdString();
    // A bad date is refused and the list stays.
    pagina->EdFin->setText(u"31/13/2024"_s);
    pagina->SpeedButton12->click();
    EXPECT_EQ(pagina->DBGrid4->rowCount(), 1);
}

// The graphic reprint of the consultation: the order with its prescription
// on the mirror sheet, the separator and checker over their lines; listing
// quotes, the quote's sheet without them or the signatures.
TEST_P(OpticalScreenTest, AReimpressaoGraficaDoEspelhoEDoOrcamento)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    PedidosParaConsultar(db());
    db().command(u"INSERT INTO T_SEPCON (CDSEP, CDEMP, DESEP) VALUES (71, 1, 'JOSE SEPARA'), (72, 1, 'PAULO CONFERE')"_s);
    db().command(u"UPDATE T_VENDAS SET NRRECEITA = 7, CODSEP_V = 71, CODCONF_V = 72 WHERE NRVEN_V IN (1, 2)"_s);
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        QStringEncoder cp1252("windows-1252");
        cfl.write(cp1252.encode(u"MODO GRÁFICO\r\n"_s));
    }
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = ConsultarDesde(t, u"01/05/2024"_s);
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 3);
    const auto folha = [&] { return TextoDoDocumento(dialogos.visualizado).simplified(); };
    pagina->DBGrid4->setCurrentCell(2, 0);
    pagina->xBitBtn4->click();
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QString espelho = folha();
    for (const QString &w : {u"Espelho Pedido Nº 000001"_s, u"Dados da Receita"_s, u"DR. OLHO"_s, u"1,25"_s,
                             u"LENTE MULTIFOCAL"_s, u"JOSE SEPARA"_s, u"PAULO CONFERE"_s, u"Ass. do Cliente"_s,
                             u"Ass. do Vendedor"_s, u"TOTAL A PAGAR: 110,00"_s})
        EXPECT_TRUE(espelho.contains(w)) << w.toStdString() << "\n" << espelho.toStdString();
    pagina->rbOrcamentos->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 1);
    pagina->xBitBtn4->click();
    ASSERT_EQ(dialogos.paginas.size(), 2);
    const QString orcamento = folha();
    EXPECT_TRUE(orcamento.contains(u"Orçamento Nº 000002"_s)) << orcamento.toStdString();
    for (const QString &w : {u"JOSE SEPARA"_s, u"PAULO CONFERE"_s, u"Ass. do"_s, u"_________________________"_s})
        EXPECT_FALSE(orcamento.contains(w)) << w.toStdString() << "\n" << orcamento.toStdString();
}

// The orders grid of the consultation: its stripes (the first row silver),
// the blue of an effected order, the light blue "Recebido" column, blue where
// something was received; Right beyond the seventh column hides the one on
// its left and Left shows it again; space and "Recebidos" open the payments
// with the order's total and surcharge, F1 the customer's contact log for
// the order, "Info Entrega" the delivery status with the order's note.
TEST_P(OpticalScreenTest, AGradeDaConsultaSuasCoresTeclasEDialogos)
{
    PedidosParaConsultar(db());
    db().command(u"UPDATE T_VENDAS SET OBSENT = 'DEIXAR NA PORTARIA' WHERE NRVEN_V = 1"_s);
    sales::TF_VendasOtica &t = abrir();
    campo<QTabBar>("TabSet1")->setCurrentIndex(1);
    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    pagina->cbemp->setCurrentIndex(0);
    pagina->EdIni->setText(u"01/04/2024"_s);
    pagina->SpeedButton12->click();
    QTableWidget *g = pagina->DBGrid4;
    ASSERT_EQ(g->rowCount(), 4);
    ASSERT_EQ(g->item(3, 4)->text(), u"000001"_s);
    ASSERT_EQ(g->item(2, 4)->text(), u"000003"_s);
    EXPECT_EQ(g->item(0, 2)->background().color(), QColor(192, 192, 192)) << "the first row's counter is 2";
    EXPECT_EQ(g->item(1, 2)->background().color(), QColor(Qt::white));
    EXPECT_EQ(g->item(2, 2)->foreground().color(), QColor(Qt::blue)) << "effected";
    EXPECT_EQ(g->item(3, 2)->foreground().color(), QColor(Qt::black)) << "open";
    EXPECT_EQ(g->item(3, 12)->background().color(), QColor(230, 240, 251));
    EXPECT_EQ(g->item(3, 12)->foreground().color(), QColor(Qt::blue)) << "something received";
    EXPECT_EQ(g->item(0, 12)->foreground().color(), QColor(Qt::black)) << "nothing received";
    g->setFocus();
    g->setCurrentCell(3, 8);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_TRUE(g->isColumnHidden(7)) << "the column left of the ninth gives way";
    EXPECT_EQ(g->currentColumn(), 9);
    QTest::keyClick(g, Qt::Key_Left);
    ASSERT_EQ(g->currentColumn(), 8);
    EXPECT_TRUE(g->isColumnHidden(7));
    QTest::keyClick(g, Qt::Key_Left);
    EXPECT_FALSE(g->isColumnHidden(7)) << "Left beyond the seventh shows the column left of it again";
    g->setCurrentCell(3, 6);
    QTest::keyClick(g, Qt::Key_Right);
    EXPECT_FALSE(g->isColumnHidden(5)) << "within the first seven columns nothing hides";

    // "Recebidos": the amount in red for an order paid in part, "Pagamentos"
    // in black for one paid in full or not at all.
    g->setCurrentCell(2, 0);
    EXPECT_EQ(pagina->BitBtn2->text(), u"Pagamentos"_s);
    EXPECT_EQ(pagina->BitBtn2->palette().color(QPalette::ButtonText), QColor(Qt::black));
    g->setCurrentCell(3, 0);
    EXPECT_EQ(pagina->BitBtn2->text(), u"30,00"_s);
    EXPECT_EQ(pagina->BitBtn2->palette().color(QPalette::ButtonText), QColor(Qt::red));
    g->setCurrentCell(0, 0);
    EXPECT_EQ(pagina->BitBtn2->text(), u"Pagamentos"_s);
    g->setCurrentCell(3, 0);
    QStringList vistos;
    const auto pagamentos = [&](QWidget *w) {
        vistos << w->windowTitle();
        if (auto *l = w->findChild<QLabel *>(u"TotalVenda"_s))
            vistos << l->text();
        w->close();
    };
    guarda.expect(pagamentos);
    QTest::keyClick(g, Qt::Key_Space);
    guarda.expect(pagamentos);
    pagina->BitBtn2->click();
    guarda.expect([&](QWidget *w) {
        vistos << w->windowTitle();
        if (auto *l = qobject_cast<registers::TF_LigaCli *>(w))
            vistos << (QStringList{l->cdcli, l->empcli, l->NrPed, l->EmpPed, QString::number(l->Tag), l->sistema})
                          .join(u'|');
        w->close();
    });
    QTest::keyClick(g, Qt::Key_F1);
    guarda.expect([&](QWidget *w) {
        vistos << w->windowTitle();
        if (auto *l = w->findChild<QLabel *>(u"lbNota"_s))
            vistos << l->text();
        w->close();
    });
    pagina->BitBtn1->click();
    EXPECT_EQ(vistos, (QStringList{u"Pagamentos Parciais para o Pedido"_s, u"110,00"_s,
                                   u"Pagamentos Parciais para o Pedido"_s, u"110,00"_s,
                                   vistos.value(4), u"50|1|1|1|2|Pós-Venda"_s,
                                   u"Status da Entrega do Pedido"_s, u"DEIXAR NA PORTARIA"_s}));
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// The reprint in a text mode of the terminal: an order goes to the order's
// own second copy, an exchange to the exchange voucher, and no sheet is
// previewed.
TEST_P(OpticalScreenTest, AReimpressaoEmModoTextoVaiParaASegundaVia)
{
    PedidosParaConsultar(db());
    db().command(u"UPDATE T_VENDAS SET TROCREQ = 'S' WHERE NRVEN_V = 5"_s);
    modoDeImpressao("MODO TEXTO 80 cols");
    dialogos.comSegundaViaPed = true;
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = ConsultarDesde(t, u"01/05/2024"_s);
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 3);
    pagina->DBGrid4->setCurrentCell(2, 0);
    pagina->xBitBtn4->click();
    EXPECT_EQ(dialogos.segundasVias, QStringList{u"Pedido 1/1"_s});
    caixas.clear();
    pagina->DBGrid4->setCurrentCell(0, 0);
    pagina->xBitBtn4->click();
    EXPECT_EQ(dialogos.segundasVias, QStringList{u"Pedido 1/1"_s}) << "an exchange is not reprinted as an order";
    EXPECT_FALSE(dialogos.titulos.isEmpty() && caixas.texts().isEmpty()) << "the exchange voucher went nowhere";
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "no sheet in a text mode";
}

// The count of orders is shown as ",0": a thousand orders read "1.000".
TEST_P(OpticalScreenTest, AContagemDosPedidosTemSeparadorDeMilhar)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, STATUS_V, TPVEN_V, TOTVEN_V) "
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                 "SELECT 2000 + i, 1, 50, 1, 9, 'A', 'BOL', 1 FROM n"_s);
    sales::TF_VendasOtica &t = abrir();
    campo<QTabBar>("TabSet1")->setCurrentIndex(1);
    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    pagina->EdIni->clear();
    pagina->EdFin->clear();
    pagina->SpeedButton12->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 1000);
    EXPECT_EQ(pagina->nrpeds->text(), u"1.000"_s);
    EXPECT_EQ(pagina->StaticText2->text(), u"1.000,00"_s);
}

// The consultation's lookups, F2 in the field or its button: each over its
// table with its columns and titles in order, the bank's with accounts only;
// the chosen code goes into the field, which keeps the focus.
TEST_P(OpticalScreenTest, AsPesquisasDaConsulta)
{
    sales::TF_VendasOtica &t = abrir();
    campo<QTabBar>("TabSet1")->setCurrentIndex(1);
    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    const struct
    {
        QLineEdit *campo;
        QPushButton *botao;
        bool f2;
        QString tabela, retorno;
        QStringList campos, titulos;
        bool filtroDaConta;
    } casos[] = {
        {pagina->edCli, pagina->SpeedButton4, true, u"t_cli"_s, u"cdcli"_s,
         {u"decli"_s, u"Cnpj_cpfcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"dddcli"_s, u"fonecli"_s,
          u"fone2"_s, u"cdcli"_s},
         {u"Nome"_s, u"CNPJ ou CPF"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"DDD"_s, u"Fone 1"_s,
          u"Fone 2"_s, u"Código"_s},
         false},
        {pagina->edVen, pagina->SpeedButton10, false, u"t_vende"_s, u"cdven"_s, {u"deven"_s, u"cdven"_s},
         {u"Nome"_s, u"Código"_s}, false},
        {pagina->edPg, pagina->SpeedButton11, true, u"t_tpgto"_s, u"cdtpg"_s, {u"detpg"_s, u"cdtpg"_s},
         {u"Descrição"_s, u"Código"_s}, false},
        {pagina->EdBco, pagina->SpeedButton13, true, u"t_bco"_s, u"cdban"_s, {u"deban"_s, u"cdban"_s},
         {u"Descrição"_s, u"Código"_s}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela.toStdString());
        for (const bool porF2 : {false, true}) {
            if (porF2 && !c.f2)
                continue;
            dialogos.pedidos.clear();
            dialogos.resposta = porF2 ? u"42"_s : u"7"_s;
            c.campo->clear();
            if (porF2) {
                c.campo->setFocus();
                QTest::keyClick(c.campo, Qt::Key_F2);
            } else {
                c.botao->click();
            }
            ASSERT_EQ(dialogos.pedidos.size(), 1);
            const shell::PedidoDeConsulta &p = dialogos.pedidos.at(0);
            EXPECT_EQ(p.tabela, c.tabela);
            EXPECT_EQ(p.campos, c.campos);
            EXPECT_EQ(p.titulos, c.titulos);
            EXPECT_EQ(p.campoRetorno, c.retorno);
            EXPECT_EQ(p.filtros.size(), c.filtroDaConta ? 1 : 0);
            if (c.filtroDaConta && !p.filtros.isEmpty()) {
                EXPECT_EQ(p.filtros.at(0).coluna, u"conta"_s);
                EXPECT_EQ(p.filtros.at(0).operador, shell::FiltroDaConsulta::Operador::Diferente);
            }
            EXPECT_EQ(c.campo->text(), dialogos.resposta);
            EXPECT_EQ(t.focusWidget(), c.campo);
        }
    }
    EXPECT_EQ(pagina->SpeedButton4->toolTip(), u"F2"_s);
}

// The order numbers the consultation lists, in its order.
std::string NumerosDaConsulta(const sales::ConsultaDosPedidosOticos &pagina)
{
    QStringList n;
    for (int r = 0; r < pagina.DBGrid4->rowCount(); ++r)
        n << pagina.DBGrid4->item(r, 4)->text();
    return n.join(u" "_s).toStdString();
}

// The screen's consultation page, opened by its tab, not yet consulted.
sales::ConsultaDosPedidosOticos *PaginaDaConsulta(sales::TF_VendasOtica &t)
{
    t.findChild<QTabBar *>(u"TabSet1"_s)->setCurrentIndex(1);
    return t.findChild<sales::ConsultaDosPedidosOticos *>();
}

// The screen's consultation page, every company from `inicio` on, consulted.
sales::ConsultaDosPedidosOticos *ConsultarDesde(sales::TF_VendasOtica &t, const QString &inicio)
{
    auto *pagina = PaginaDaConsulta(t);
    if (pagina) {
        pagina->cbemp->setCurrentIndex(0);
        pagina->EdIni->setText(inicio);
        pagina->SpeedButton12->click();
    }
    return pagina;
}

// The customer, seller, payment type and bank filters filled, then `numero`
// typed in the order number (not yet left).
void NumeroSobreOsFiltros(sales::ConsultaDosPedidosOticos &pagina, const QString &numero)
{
    pagina.edCli->setText(u"50"_s);
    pagina.edVen->setText(u"8"_s);
    pagina.edPg->setText(u"4"_s);
    pagina.EdBco->setText(u"3"_s);
    pagina.EdPed->setFocus();
    QTest::keyClicks(pagina.EdPed, numero);
}

// The page's buttons take the order under the cursor: "Boletos" hands the
// boleto screen a sale's titles ("P") with the order, its company, the
// customer's company and code; "Cancelar Ped" shows the order's number and
// reads the list again once closed; "Excel" exports the orders grid.
TEST_P(OpticalScreenTest, OsBotoesDaConsultaLevamOPedidoDaLinha)
{
    struct Tela : QWidget, shell::IBoletosDaNota
    {
        Tela(QWidget *dono, QList<shell::BoletosDaNota> &p) : QWidget(dono), pedidos(p) {}
        void EmitirBoletos(const shell::BoletosDaNota &n) override { pedidos << n; }
        QList<shell::BoletosDaNota> &pedidos;
    };
    QList<shell::BoletosDaNota> boletos;
    contexto.telas.registrar(shell::TelaDeBoletos(), [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new Tela(dono, boletos);
    });
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"Vendas1"_s, u"CancelamentodeVendas1"_s});
    PedidosParaConsultar(db());
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = ConsultarDesde(t, u"01/05/2024"_s);
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 3);
    pagina->DBGrid4->setCurrentCell(0, 0);
    ASSERT_EQ(pagina->DBGrid4->item(0, 4)->text(), u"000005"_s);

    pagina->xBitBtn5->click();
    ASSERT_EQ(boletos.size(), 1) << caixas.texts().join(u"|"_s).toStdString();
    const shell::BoletosDaNota &b = boletos.first();
    EXPECT_EQ((QStringList{b.tipo, b.codtit, b.empven, b.empcli, b.cdcli}).join(u"|"_s).toStdString(), "P|5|2|1|50");

    QStringList vistos;
    guarda.expect([&](QWidget *w) {
        const auto *numero = w->findChild<QLabel *>(u"edit1"_s);
        vistos << w->objectName() + u" "_s + (numero ? numero->text() : QString());
        // An order recorded meanwhile shows once the dialog is closed.
        db().command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, TPVEN_V, STATUS_V, "
                     "EMISVEN_V, TOTVEN_V) VALUES (16, 6, 1, 50, 1, 9, 'BOL', 'A', '2024-05-07 10:00:00', 5)"_s);
        w->close();
    });
    ASSERT_TRUE(pagina->BitBtn8->isEnabled());
    pagina->BitBtn8->click();
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_EQ(vistos, QStringList{u"Tf_CancelVendasOtica 0000005"_s});
    EXPECT_EQ(pagina->DBGrid4->rowCount(), 4) << "the list is read again";

    const QTableView *exportada = nullptr;
    int linhas = 0;
    dialogos.aoExportar = [&](const QTableView &g) {
        exportada = &g;
        linhas = g.model()->rowCount();
    };
    pagina->BitBtn4->click();
    EXPECT_EQ(exportada, pagina->DBGrid4);
    EXPECT_EQ(linhas, 4);

    pagina->BitBtn7->click();
    QApplication::processEvents();
    EXPECT_FALSE(t.isVisible()) << "Fechar closes the screen";
}

// The consultation's filters on the page: an order number typed and Enter
// empties the period, customer, seller, payment type and bank and finds
// that order in any period, within the company chosen; nothing found shows
// zero totals; each follow-up, order and status choice consults again as it
// is clicked; the company list starts blank and lists every company.
TEST_P(OpticalScreenTest, OsFiltrosDaPaginaDeConsulta)
{
    PedidosParaConsultar(db());
    sales::TF_VendasOtica &t = abrir();
    campo<QTabBar>("TabSet1")->setCurrentIndex(1);
    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    const auto numeros = [&] { return NumerosDaConsulta(*pagina); };
    ASSERT_EQ(pagina->cbemp->currentText(), u"1"_s);
    NumeroSobreOsFiltros(*pagina, u"3"_s);
    QTest::keyClick(pagina->EdPed, Qt::Key_Return);
    EXPECT_EQ(numeros(), "000003") << "an order of April found from a period of May 10th";
    for (QLineEdit *e : {pagina->edCli, pagina->edVen, pagina->edPg, pagina->EdBco})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // The period's masks show an emptied day as "  /  /    ".
    for (QLineEdit *e : {pagina->EdIni, pagina->EdFin})
        EXPECT_EQ(e->displayText(), u"  /  /    "_s) << e->objectName().toStdString();
    EXPECT_EQ(pagina->cbemp->currentText(), u"1"_s) << "the company stays";
    pagina->EdPed->setText(u"5"_s);
    QTest::keyClick(pagina->EdPed, Qt::Key_Return);
    EXPECT_EQ(numeros(), "") << "order 5 is the other company's";
    EXPECT_EQ((QStringList{pagina->nrpeds->text(), pagina->StaticText1->text(), pagina->StaticText2->text(),
                           pagina->StaticText3->text(), pagina->StaticText4->text()})
                  .join(u" "_s)
                  .toStdString(),
              "0 0,00 0,00 0,00 0,00");

    pagina->EdPed->clear();
    pagina->cbemp->showPopup();
    QStringList empresas;
    for (int i = 0; i < pagina->cbemp->count(); ++i)
        empresas << pagina->cbemp->itemText(i);
    pagina->cbemp->hidePopup();
    EXPECT_EQ(empresas.join(u","_s).toStdString(), ",1,2");
    pagina->cbemp->setCurrentIndex(0);
    pagina->EdIni->setText(u"01/04/2024"_s);
    pagina->EdFin->setText(u"31/05/2024"_s);
    const struct
    {
        QRadioButton *escolha;
        const char *esperados;
    } casos[] = {
        {pagina->RadioButton5, "000003 000001"},
        {pagina->RadioButton6, "000003"},
        {pagina->RadioButton4, "000005 000004 000003 000001"},
        {pagina->rbEmissao, "000003 000001 000004 000005"},
        {pagina->rbCliente, "000003 000004 000001 000005"},
        {pagina->rbNumero, "000005 000004 000003 000001"},
        {pagina->rbEfetivados, "000003"},
        {pagina->rbCancelados, "000004"},
        {pagina->rbAberto, "000005 000001"},
        {pagina->rbTodos, "000005 000002 000001"},
        {pagina->rbOrcamentos, "000002"},
    };
    for (const auto &c : casos) {
        c.escolha->click();
        EXPECT_TRUE(c.escolha->isChecked());
        EXPECT_EQ(numeros(), c.esperados) << c.escolha->text().toStdString();
    }
    EXPECT_FALSE(pagina->rbCancelados->isChecked()) << "one status at a time";
}

// "Listagem" of the page read whole: the company chosen by its name, the
// period typed, each listed order with its codes as the grid shows them
// and the totals of the consultation.
TEST_P(OpticalScreenTest, AListagemDaPaginaLevaAEmpresaOPeriodoEOsPedidos)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    PedidosParaConsultar(db());
    db().command(u"UPDATE T_VENDAS SET CDEMP_V = 2 WHERE NRVEN_V = 4"_s);
    sales::TF_VendasOtica &t = abrir();
    campo<QTabBar>("TabSet1")->setCurrentIndex(1);
    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    pagina->cbemp->showPopup();
    pagina->cbemp->hidePopup();
    pagina->cbemp->setCurrentText(u"2"_s);
    pagina->EdIni->setText(u"01/05/2024"_s);
    pagina->SpeedButton12->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 2);
    pagina->BitBtn5->click();
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QStringList linhas = TextoDoDocumento(dialogos.visualizado).split(u'\n');
    const auto linhaCom = [&](const QString &trecho) {
        for (const QString &l : linhas)
            if (l.contains(trecho))
                return l.simplified().toStdString();
        return std::string();
    };
    EXPECT_EQ(linhaCom(u"Empresa"_s), "Empresa : OTICA FILIAL Página# 1");
    EXPECT_EQ(linhaCom(u"Período"_s), "Período de: 01/05/2024 a 10/05/2024");
    EXPECT_EQ(linhaCom(u"MARIA"_s), "2 000050 MARIA DA SILVA PED 000005 06/05/2024 15,00 0,00 0,00 15,00 ANA A VISTA DINHEIRO A");
    EXPECT_EQ(linhaCom(u"JOAO"_s), "2 000060 JOAO SEM LIMITE PED 000004 04/05/2024 70,00 0,00 0,00 70,00 BETO A VISTA DINHEIRO C");
    EXPECT_EQ(linhaCom(u"Nr. Vendas"_s), "Nr. Vendas 2 Total 85,00");
    EXPECT_EQ(linhaCom(u"Cancelados"_s), "(-) Cancelados 70,00");
    EXPECT_EQ(linhaCom(u"(=) Total"_s), "(=) Total 15,00");
}

// The customer panel clicked right after a code is typed (the panel takes
// no focus, so the code was not left): the information is that customer's,
// of its own company, not the company of the customer shown before.
TEST_P(OpticalScreenTest, OPainelDoClienteLevaAEmpresaDoCodigoDigitado)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, ESTEMP) VALUES (2, 'FILIAL', 'OTICA FILIAL', 'SP')"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, LMTCREDCLI, ATIVOCLI) VALUES "
                 "(70, 2, 'CLIENTE DA FILIAL', 'SP', 1000, 'S')"_s);
    contexto.telas.registrar(u"TF_Info_cli"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        return new InformacoesDeTeste(dono);
    });
    InformacoesDeTeste::importar = 0;
    InformacoesDeTeste::recebido.clear();
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    digitar("DBEdit180", u"70"_s);
    ASSERT_EQ(t.focusWidget(), campo("DBEdit180"));
    QTest::mouseClick(campo<QLabel>("Panel7"), Qt::LeftButton);
    EXPECT_EQ(InformacoesDeTeste::recebido.join(u"|"_s).toStdString(), "70|2|true");
    EXPECT_EQ(campo("nomecli")->text(), u"CLIENTE DA FILIAL"_s);
}

// The text printouts of a recorded order, read whole as the print dialog
// gets them: an order in 80 columns with the typed observation and the
// payment type, a quote in 80 columns (no delivery text, the last searched
// description), the same order in 40 columns; and a quote with a
// prescription in the graphic mode, asked for by its own question and
// previewed on the layout with the prescription.
TEST_P(OpticalScreenTest, OsImpressosDoPedidoGravadoLidosInteiros)
{
    const QString SO(QChar(14)), SI(QChar(15)), DC2(QChar(18)), ESC(QChar(27));
    const QString cabecalho = DC2 + u"OTICA CENTRAL FONE: 1133334444                      DATA: 10/05/2024 09:30:00"_s;
    const QStringList cliente{
        u"CLIENTE  : 50-MARIA DA SILVA                             VENDEDOR: ANA"_s,
        u"ENDERECO : RUA DAS FLORES 10, JARDIM                      CELULAR: 2020"_s,
        u"COMPLEMENTO: APTO 3"_s,
        u"CIDADE   : SAO PAULO/SP  FONE: 1122223333, 11999990000        CEP: 01000-000"_s,
        u"CNPJ/CPF : 12345678901 I.E/RG: RG 55                   COND.PAGTO: A VISTA"_s,
        u"OBS      : "_s + SI + u"ENTREGAR A TARDE"_s.leftJustified(80) + u"    DINHEIRO"_s,
        u"PONT REF : PERTO DA PRACA"_s,
        QString(),
        SI + u"EMP CODIGO     QTDE  UN    DESCRICAO                                                    PESO KG MARCA"
             "                PRECO         TOTAL"_s,
        DC2 + QString(80, u'-') + SI,
        u"01 0000101       2   UN  LENTE MULTIFOCAL                                                 0,5 ZEISS           "
        "    100,00          200,00"_s,
        u"01 0000102       1   UN  LENTE SOLAR                                                      0,3 HOYA            "
        "     70,00           70,00"_s,
        DC2 + QString(80, u'-'),
        u"PESO: 0,00     SUB-TOTAL: 270,00    DESC: 13,50                TOTAL: 264,00"_s,
        QString(),
        QString(),
        DC2 + u"-  -  -  -  -  -  -  -  -  -  -  --  -  --  -  --  -  --  -  --  -  --  -  --  -"_s,
        SI + u"EMISSAO: 10/05/2024   --> ENTREGAR ATE: 13/05/2024   RECEBI:____/____/_____   ASS. CLIENTE:"
             "_________________________   PEDIDO: <N6>"_s,
        QString(95, u' ') + u".:: Obrigado e Volte Sempre ::.   ***** 8,39 *****"_s,
        u"Obrigado e volte sempre!"_s,
    };
    const auto oitenta = [&](const QString &titulo, const QString &ultimaPesquisa) {
        QStringList l{cabecalho, ESC + SI, QString(80, u'-'), SO + titulo};
        l << cliente;
        if (!ultimaPesquisa.isEmpty())
            l << SO + ultimaPesquisa;
        for (int k = 0; k < 13; ++k)
            l << QString();
        return l;
    };
    QStringList quarenta{u"PEDIDO NR.: <N> - DATA: 10/05/2024 09:30:00"_s,
                         ESC + SI,
                         QString(40, u'-'),
                         u"CLIENTE  : "_s + u"MARIA DA SILVA"_s.leftJustified(41),
                         u"VENDEDOR : ANA"_s,
                         u"PAGAMENTO: A VISTA"_s,
                         u"           DINHEIRO"_s,
                         QString(40, u'-'),
                         u"00101 LENTE MULTIFOCAL"_s,
                         u"  2   UN    X    100,00   =   200,00"_s,
                         QString(),
                         u"00102 LENTE SOLAR"_s,
                         u"  1   UN    X    70,00   =   70,00"_s,
                         QString(),
                         QString(40, u'-'),
                         u"  TOTAL DOS PRODUTOS -->          270,00"_s,
                         u"            DESCONTO -->           13,50"_s,
                         QString(24, u' ') + QString(16, u'-'),
                         u"               TOTAL -->          264,00"_s,
                         u" "_s,
                         u" "_s,
                         u"                      :.Sistema Vendrix"_s};
    for (int k = 0; k < 9; ++k)
        quarenta << QString();
    struct Caso
    {
        const char *nome;
        const char *modo;
        bool orcamento;
        bool pesquisou;  // a search was made before the items were typed
        QStringList linhas;
    } casos[] = {
        {"an order in 80 columns", "MODO TEXTO 80 cols", false, false,
         oitenta(u"PRE-VENDA: <N6> - ENTREGA"_s, {})},
        {"a quote in 80 columns after a search", "MODO TEXTO 80 cols", true, true,
         oitenta(u"O R C A M E N T O: <N6>"_s, u"LENTE"_s)},
        {"an order in 40 columns", "MODO TEXTO 40 cols", false, false, quarenta},
    };
    for (const Caso &c : casos) {
        ScopedHome home;
        modoDeImpressao(c.modo);
        semPedidosGravados();
        dialogos.linhas.clear();
        dialogos.titulos.clear();
        caixas.clear();
        caixas.answerAlways(u"Confirma Orçamento ?"_s, u"Sim"_s);
        concluirPedidoDeDuasLentes([&] {
            digitar("DBEditOBS", u"ENTREGAR A TARDE"_s);
            campo<QRadioButton>(c.orcamento ? "rbOrcamento" : "rbPedido")->setChecked(true);
            if (c.pesquisou) {
                digitar("DBEdit187", u"lente"_s);
                tecla("DBEdit187", Qt::Key_Return);
                ASSERT_TRUE(tela->modoPesq()) << c.nome;
                tecla("dbgven", Qt::Key_Escape);
                ASSERT_FALSE(tela->modoPesq()) << c.nome;
            }
        });
        // Each recording takes the next number.
        const qint64 n = tela->ultimoPedido();
        ASSERT_GT(n, 0) << c.nome << ": " << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(dialogos.titulos, QStringList{u"Impressão Pré-Venda Nº %1"_s.arg(n)}) << c.nome;
        QStringList esperadas = c.linhas;
        esperadas.replaceInStrings(u"<N6>"_s, u"%1"_s.arg(n, 6, 10, QChar(u'0')));
        esperadas.replaceInStrings(u"<N>"_s, QString::number(n));
        ASSERT_EQ(dialogos.linhas.size(), esperadas.size()) << c.nome << "\n"
                                                             << dialogos.linhas.join(u"\n"_s).toStdString();
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            EXPECT_EQ(dialogos.linhas.at(i), esperadas.at(i)) << c.nome << ", line " << i + 1;
    }

    // The graphic mode: a quote with Maria's prescription.
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ScopedHome home;
    semPedidosGravados();
    dialogos.linhas.clear();
    caixas.clear();
    caixas.answerAlways(u"Confirma Orçamento ?"_s, u"Sim"_s);
    // The three recordings above took the numbers before it.
    caixas.answerAlways(u"Nº 4\n\nDeseja Imprimir Orçamento"_s, u"Sim"_s);
    concluirPedidoDeDuasLentes([&] {
        campo<QRadioButton>("rbOrcamento")->setChecked(true);
        digitar("DBEdit3", u"7"_s);
        tecla("DBEdit3", Qt::Key_Return);
    });
    const qint64 n = tela->ultimoPedido();
    ASSERT_EQ(n, 4) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_TRUE(dialogos.linhas.isEmpty()) << "nothing goes to the text printer";
    ASSERT_GT(dialogos.visualizado.pageCount(), 0);
    const QString lido = TextoDoDocumento(dialogos.visualizado);
    for (const QString &esperado : {u"Orçamento Nº %1"_s.arg(n, 6, 10, QChar(u'0')), u".:: Dados da Receita ::."_s, u"DR. OLHO"_s,
                                    u"MARIA DA SILVA"_s, u"LENTE MULTIFOCAL"_s, u"LENTE SOLAR"_s})
        EXPECT_TRUE(lido.contains(esperado)) << esperado.toStdString() << "\n" << lido.toStdString();

    // An order without a prescription: the layout without its block; and
    // "Não" to the question previews nothing.
    for (const bool sim : {true, false}) {
        const qsizetype previas = dialogos.paginas.size();
        caixas.clear();
        caixas.answerAlways(u"Nº %1\n\nDeseja Imprimir Pedido"_s.arg(sim ? 5 : 6), sim ? u"Sim"_s : u"Não"_s);
        concluirPedidoDeDuasLentes();
        ASSERT_EQ(tela->ultimoPedido(), sim ? 5 : 6) << caixas.texts().join(u"|"_s).toStdString();
        ASSERT_EQ(dialogos.paginas.size(), previas + (sim ? 1 : 0)) << sim;
        if (sim) {
            const QString semReceita = TextoDoDocumento(dialogos.visualizado);
            EXPECT_TRUE(semReceita.contains(u"Pedido Nº 000005"_s)) << semReceita.toStdString();
            EXPECT_FALSE(semReceita.contains(u"Dados da Receita"_s)) << semReceita.toStdString();
        }
    }
    EXPECT_TRUE(dialogos.linhas.isEmpty()) << "nothing goes to the text printer";
}

// A discount typed as a value stays as typed when the percentage is passed
// through without typing in it (Enter from the value goes through the
// percentage to "Confirma"), and when the value is entered and left again;
// the order records it so. Entering the value shows it without its
// thousands points.
TEST_P(OpticalScreenTest, ODescontoDigitadoFicaAoPassarPelaOutraForma)
{
    struct Caso
    {
        const char *nome;
        const char *preco;      // of item 101, typed
        const char *quantidade; // of item 101
        bool comOutroItem;      // item 102 at 80,00 too
        const char *digitado;   // in the value
        const char *vdesc, *pdesc; // the order's discount afterwards
        const char *total;
        const char *valorAoEntrar; // the value edit as it is entered
    } casos[] = {
        {"20,00 of 280,00 typed in the value, Enter through the percentage", "100", "2", true, "20", "20",
         "7.1429", "260,00", "20,00"},
        {"1.000,00 of 1.500,00 typed in the value, the percentage passed through", "1500", "1", false, "1000",
         "1000", "66.6667", "500,00", "1000,00"},
    };
    for (const Caso &c : casos) {
        // No limit in the way: the administrator gives what he likes.
        contexto.sessao.administrador = true;
        sales::TF_VendasOtica &t = abrirComOItem("101");
        digitar("DBEdit190", QString::fromLatin1(c.quantidade));
        tecla("DBEdit190", Qt::Key_Return);
        digitar("DBEdit191", QString::fromLatin1(c.preco));
        tecla("DBEdit191", Qt::Key_Return);
        if (c.comOutroItem) {
            digitar("DBEdit1", u"102"_s);
            tecla("DBEdit1", Qt::Key_Return);
        }
        digitar("DBEdit7", QString::fromLatin1(c.digitado));
        // Enter goes to the percentage, Enter there to "Confirma".
        tecla("DBEdit7", Qt::Key_Return);
        ASSERT_EQ(focado(), u"DBEdit8"_s) << c.nome;
        QTest::keyClick(campo("DBEdit8"), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(focado(), u"bt_Concluir"_s) << c.nome;
        // The value entered and left by Tab.
        campo("DBEdit7")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo("DBEdit7")->text(), QString::fromLatin1(c.valorAoEntrar)) << c.nome;
        QTest::keyClick(campo("DBEdit7"), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(focado(), u"DBEdit8"_s) << c.nome;
        QTest::keyClick(campo("DBEdit8"), Qt::Key_Tab);
        QApplication::processEvents();
        // Leaving the surcharge on the way spreads the percentage over the
        // rows again, which may move the value in its fourth decimal.
        EXPECT_EQ(t.pedido().totais().vdesc.roundedHalfAwayFromZero(2),
                  *Currency::parseInvariant(QString::fromLatin1(c.vdesc)))
            << c.nome;
        EXPECT_EQ(t.pedido().totais().pdesc, *Currency::parseInvariant(QString::fromLatin1(c.pdesc))) << c.nome;
        EXPECT_EQ(campo<QLabel>("_TotalGeral")->text(), QString::fromLatin1(c.total)) << c.nome;
        EXPECT_EQ(caixas.texts(), QStringList()) << c.nome;
        // As shown, so recorded.
        semPedidosGravados();
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        caixas.setDefaultAnswer(u"Não"_s);
        campo<QPushButton>("bt_Concluir")->click();
        ASSERT_GT(t.ultimoPedido(), 0) << c.nome << ": " << caixas.texts().join(u"|"_s).toStdString();
        QSqlQuery v = db().exec(u"SELECT VDESC_V, PDESC_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {t.ultimoPedido()});
        ASSERT_TRUE(v.next()) << c.nome;
        EXPECT_EQ(Currency::fromVariant(v.value(0)), *Currency::parseInvariant(QString::fromLatin1(c.vdesc))) << c.nome;
        EXPECT_EQ(Currency::fromVariant(v.value(1)), *Currency::parseInvariant(QString::fromLatin1(c.pdesc))) << c.nome;
    }
}

// The unit price takes what is typed only with "Alterar Preços" (or for an
// administrator); without it the edit is read-only and the order records
// the item's own price.
TEST_P(OpticalScreenTest, OPrecoUnitarioSoSeAlteraComODireito)
{
    struct Caso
    {
        const char *nome;
        bool direito;
        bool administrador;
        const char *preco; // the row's and the recorded price
    } casos[] = {
        {"a seller with the right", true, false, "70"},
        {"a seller without it", false, false, "80"},
        {"an administrator without it", false, true, "70"},
    };
    for (const Caso &c : casos) {
        QStringList direitos{u"Vendas1"_s, u"FaturamentoPorvenda1"_s};
        if (c.direito)
            direitos << u"PedidodeVendasAlterarPreos1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        contexto.sessao.administrador = c.administrador;
        sales::TF_VendasOtica &t = abrirComOItem("102");
        ASSERT_EQ(t.pedido().linhas().size(), 1) << c.nome;
        EXPECT_EQ(campo("DBEdit191")->isReadOnly(), !c.direito && !c.administrador) << c.nome;
        digitar("DBEdit191", u"70"_s);
        tecla("DBEdit191", Qt::Key_Return);
        const Currency preco = *Currency::parseInvariant(QString::fromLatin1(c.preco));
        EXPECT_EQ(t.pedido().linhas().first().precpra, preco) << c.nome;
        EXPECT_EQ(campo<QLabel>("totpro_V")->text(), DinheiroExibido(preco)) << c.nome;
        semPedidosGravados();
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        caixas.setDefaultAnswer(u"Não"_s);
        campo("wsenha")->setText(u"segredo9"_s);
        campo<QPushButton>("bt_Concluir")->click();
        ASSERT_GT(t.ultimoPedido(), 0) << c.nome << ": " << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ?"_s,
                                                    {t.ultimoPedido()})),
                  preco)
            << c.nome;
    }
}

// The test dialogs with a print dialog that is cancelled.
struct ImpressaoCancelada final : shell::IDialogosDoMenu
{
    explicit ImpressaoCancelada(DialogosDeTeste &d) : d(d) {}
    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &p) override { return d.Consultar(p); }
    bool Imprimir(const QStringList &l, const QString &titulo) override
    {
        d.Imprimir(l, titulo);
        return false;
    }
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &p) override { return d.LiberaDesconto(p); }
    QWidget *Visualizar(const report::Document &doc, const QString &titulo, shell::ZoomDaVisualizacao z) override
    {
        return d.Visualizar(doc, titulo, z);
    }
    void MostrarGrafico(const shell::GraficoDemonstrativo &g) override { d.MostrarGrafico(g); }
    void EditarObservacaoDoPedido(int pedido, int empresa, const QString &nota, bool editavel) override
    {
        d.EditarObservacaoDoPedido(pedido, empresa, nota, editavel);
    }
    void ExportarDados(const QAbstractItemModel &m, const QList<int> &colunas) override { d.ExportarDados(m, colunas); }
    void ParaExcel(const QTableView &grade) override { d.ParaExcel(grade); }
    shell::IPortaDeImpressao &PortaDeImpressao() override { return d.PortaDeImpressao(); }
    DialogosDeTeste &d;
};

// A text print counts on the order (its print counter and the status date
// from the clock) only when the print dialog printed; cancelled, the order
// row is left as recorded, and the expedition's sheet still follows.
TEST_P(OpticalScreenTest, SoAImpressaoFeitaContaNoPedido)
{
    for (const bool imprimiu : {true, false}) {
        ScopedHome home;
        modoDeImpressao("MODO TEXTO 80 cols");
        semPedidosGravados();
        db().command(u"UPDATE T_FPGTO SET IMPEXPSN = 'P' WHERE CDFPG = 1"_s);
        contexto.empresa.SetIMPEXPED(u"expedicao"_s);
        contexto.empresa.SetSTIMPEXP(u"TODAS"_s);
        dialogos.porta.enviado.clear();
        dialogos.titulos.clear();
        ImpressaoCancelada cancelada(dialogos);
        contexto.dialogos = imprimiu ? static_cast<shell::IDialogosDoMenu *>(&dialogos) : &cancelada;
        caixas.clear();
        concluirPedidoDeDuasLentes();
        contexto.dialogos = &dialogos;
        const qint64 n = tela->ultimoPedido();
        ASSERT_GT(n, 0) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(dialogos.titulos, QStringList{u"Impressão Pré-Venda Nº %1"_s.arg(n)}) << imprimiu;
        QSqlQuery q = db().exec(u"SELECT COALESCE(QTDIMPRES, 0), DTSTAT_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), imprimiu ? 1 : 0) << imprimiu;
        // The clock says 10/05/2024 09:30; the status date is only written by the print.
        EXPECT_EQ(q.value(1).toDateTime() == QDateTime(QDate(2024, 5, 10), QTime(9, 30)), imprimiu)
            << imprimiu << " " << q.value(1).toString().toStdString();
        EXPECT_TRUE(dialogos.porta.enviado.contains(u"expedicao"_s)) << imprimiu;
    }
}

// In representative mode the rows added are not cut by the stock analysis:
// the store's three units all reserved, the item stays on the order, as it
// goes when the mode is off.
TEST_P(OpticalScreenTest, ARepresentacaoNaoPassaPelaAnaliseDoSaldo)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, PRECO, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, CODCST, "
                 "UNDVEN, PERCOM, SERVICOSN) VALUES (103, 1, 'ARMACAO RESERVADA', 'RAY', 50, 0, 20, 'N', 'S', '000', 'UN', "
                 "0, 'N')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDEMP = 1 AND CDITEM = 103"_s);
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, QTDE, ST) VALUES (103, 1, 1, 1, 3, 'A')"_s);
    for (const bool representacao : {true, false}) {
        contexto.sessao.RepreSN = representacao;
        sales::TF_VendasOtica &t = abrir();
        caixas.clear();
        digitar("DBEdit1", u"103"_s);
        tecla("DBEdit1", Qt::Key_Return);
        EXPECT_EQ(t.pedido().linhas().size(), representacao ? 1 : 0) << representacao;
        EXPECT_EQ(caixas.texts().join(u"|"_s).contains(u"3-Não Existe Saldo Disponível Para Este Item!"_s), !representacao)
            << representacao << ": " << caixas.texts().join(u"|"_s).toStdString();
    }
}

// Entering the grid empties the description field, over the search's
// results as over the order's rows (typing then goes to the grid); Right in
// the empty field still brings the last search back.
TEST_P(OpticalScreenTest, EntrarNaGradeEsvaziaADescricao)
{
    sales::TF_VendasOtica &t = abrir();
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    EXPECT_EQ(focado(), u"dbgven"_s);
    EXPECT_EQ(campo("DBEdit187")->text(), QString()) << "over the search's results";
    tecla("dbgven", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(campo("DBEdit187")->text(), u"LENTE MULTIFOCAL"_s) << "the row added shows its description";
    campo<QTableView>("dbgven")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(t.modoPesq());
    EXPECT_EQ(campo("DBEdit187")->text(), QString()) << "over the order's rows";
    // A box shown over the grid gives the focus back: no entering.
    campo("DBEdit187")->setText(u"ARMACAO"_s);
    campo<QTableView>("dbgven")->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(campo("DBEdit187")->text(), u"ARMACAO"_s);
    campo("DBEdit187")->clear();
    tecla("DBEdit187", Qt::Key_Right);
    EXPECT_EQ(campo("DBEdit187")->text(), u"LENTE"_s);
}

// A discount above the products' total would record an order that pays the
// customer: "Confirma" refuses it, puts the focus back on the discount value
// and records nothing. A discount of the whole products is still recorded.
TEST_P(OpticalScreenTest, UmDescontoMaiorQueOsProdutosNaoSeGrava)
{
    struct Caso
    {
        const char *nome;
        const char *edit;      // where the discount is typed, products 100,00
        const char *desconto;
        const char *acrescimo; // typed in the surcharge first
        bool gravado;
    } casos[] = {
        {"150,00 typed in the value", "DBEdit7", "150", "", false},
        {"120 % typed in the percentage", "DBEdit8", "120", "", false},
        {"110,00 in the value with a surcharge of 30,00", "DBEdit7", "110", "30", false},
        {"the whole products in the value", "DBEdit7", "100", "", true},
    };
    const QString mensagem = u"O desconto não pode ser maior que o total dos produtos!"_s;
    // The prices below the minimum are released when asked.
    dialogos.liberacao = {true, 0, u"GERENTE"_s};
    for (const Caso &c : casos) {
        dialogos.liberacoes.clear();
        // No limit in the way: the administrator gives what he likes.
        contexto.sessao.administrador = true;
        semPedidosGravados();
        sales::TF_VendasOtica &t = abrirComOItem("101");
        ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(100)) << c.nome;
        if (*c.acrescimo) {
            digitar("DBEdit6", QString::fromLatin1(c.acrescimo));
            tecla("DBEdit6", Qt::Key_Return);
        }
        digitar(c.edit, QString::fromLatin1(c.desconto));
        tecla(c.edit, Qt::Key_Tab);
        caixas.clear();
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        // The refusal is a plain message; a recorded order is not printed.
        if (c.gravado)
            caixas.setDefaultAnswer(u"Não"_s);
        else
            caixas.answer(u"OK"_s);
        QTest::mouseClick(campo<QPushButton>("bt_Concluir"), Qt::LeftButton);
        QApplication::processEvents();
        caixas.setDefaultAnswer(std::nullopt);
        EXPECT_EQ(caixas.texts().count(mensagem), c.gravado ? 0 : 1)
            << c.nome << ": " << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), c.gravado ? 1 : 0) << c.nome;
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITSVEN"_s).toInt(), c.gravado ? 1 : 0) << c.nome;
        if (c.gravado) {
            EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TOTVEN_V FROM T_VENDAS"_s)), Currency()) << c.nome;
        } else {
            EXPECT_FALSE(caixas.texts().contains(u"Confirma Pedido ?"_s)) << c.nome << ": refused before the question";
            EXPECT_TRUE(dialogos.liberacoes.isEmpty()) << c.nome << ": no release asked for it";
            EXPECT_EQ(t.pedido().linhas().size(), 1) << c.nome << ": the order stays on the screen";
            EXPECT_EQ(focado(), u"DBEdit7"_s) << c.nome;
        }
    }
}

// A window coming up over the order number of the consultation is no
// leaving it: what is typed so far consults nothing and raises no message;
// leaving the field then consults that order.
TEST_P(OpticalScreenTest, UmaJanelaSobreONumeroDoPedidoNaoConsulta)
{
    PedidosParaConsultar(db());
    sales::TF_VendasOtica &t = abrir();
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    auto *pagina = ConsultarDesde(t, u"01/04/2024"_s);
    ASSERT_NE(pagina, nullptr);
    const auto numeros = [&] { return NumerosDaConsulta(*pagina); };
    ASSERT_EQ(numeros(), "000005 000004 000003 000001");
    pagina->EdPed->setFocus();
    QTest::keyClicks(pagina->EdPed, u"3x"_s);
    ASSERT_NO_FATAL_FAILURE(outraJanelaPorCima([&] {
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(numeros(), "000005 000004 000003 000001");
        EXPECT_EQ(pagina->EdIni->text().toStdString(), "01/04/2024") << "the period is kept";
    }));
    ASSERT_EQ(t.focusWidget(), pagina->EdPed);
    QTest::keyClick(pagina->EdPed, Qt::Key_Backspace);
    QTest::keyClick(pagina->EdPed, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(numeros(), "000003") << "leaving the number consults it";
}

// The seller typed by code, over the one chosen in the combo, is the one
// whose password is asked and who is recorded with the order.
TEST_P(OpticalScreenTest, OVendedorDigitadoPeloCodigoEOQueSeGrava)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN, SENHA) VALUES "
                 "(12, 'BRUNO', 'S', 'V', 1, ?)"_s,
                 {PasswordHash::hash(u"bruno12"_s)});
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    ASSERT_EQ(campo<QComboBox>("cbvende")->currentText(), u"ANA"_s);
    digitar("DBEdit4", u"12"_s);
    tecla("DBEdit4", Qt::Key_Tab);
    EXPECT_EQ(campo<QComboBox>("cbvende")->currentText(), u"BRUNO"_s);
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    digitar("wsenha", u"segredo9"_s);
    caixas.answer(u"OK"_s);
    campo<QPushButton>("bt_Concluir")->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Senha Inválida!"_s}) << "Ana's password is not Bruno's";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
    digitar("wsenha", u"bruno12"_s);
    campo<QPushButton>("bt_Concluir")->click();
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT CDVEN_V FROM T_VENDAS WHERE NRVEN_V = 1"_s).toInt(), 12);
    EXPECT_EQ(db().scalar(u"SELECT CDVEN_IV FROM T_ITSVEN WHERE NRVEN_IV = 1"_s).toInt(), 12);
    EXPECT_EQ(db().scalar(u"SELECT ID_VENDEDOR FROM T_VENDAS WHERE NRVEN_V = 1"_s),
              db().scalar(u"SELECT ID FROM T_VENDE WHERE CDVEN = 12"_s));
}

// A discount given as a value is the current row's too; cleared or set to
// zero in "Desc%" it leaves that row as well, so that "Confirma" asks no
// release of prices below the minimum for a discount no longer given.
TEST_P(OpticalScreenTest, ODescontoZeradoNoPercentualSaiDaLinha)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 100, PRECO = 120 WHERE CDITEM = 101"_s);
    contexto.sessao.administrador = true;
    for (const char *percentual : {"", "0"}) {
        SCOPED_TRACE(percentual);
        dialogos.liberacoes.clear();
        dialogos.liberacao = {false, 0, QString()};
        semPedidosGravados();
        sales::TF_VendasOtica &t = abrirComOItem("101");
        ASSERT_EQ(t.pedido().linhas().size(), 1);
        ASSERT_EQ(t.pedido().linhas().first().precpra, Currency::fromInt(120));
        digitar("DBEdit7", u"30"_s);
        tecla("DBEdit7", Qt::Key_Return);
        ASSERT_EQ(t.pedido().linhas().first().perdes, Currency::fromInt(25));
        ASSERT_EQ(focado(), u"DBEdit8"_s);
        digitar("DBEdit8", QString::fromLatin1(percentual));
        if (!*percentual)
            QTest::keyClick(campo("DBEdit8"), Qt::Key_Delete);
        ASSERT_EQ(campo("DBEdit8")->text(), QString::fromLatin1(percentual));
        tecla("DBEdit8", Qt::Key_Return);
        EXPECT_EQ(focado(), u"bt_Concluir"_s);
        EXPECT_EQ(campo("DBEdit7")->text(), u"0,00"_s);
        EXPECT_EQ(campo("DBEdit8")->text(), u"0,00"_s);
        EXPECT_EQ(t.pedido().linhas().first().perdes, Currency());
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        caixas.setDefaultAnswer(u"Não"_s);
        campo<QPushButton>("bt_Concluir")->click();
        caixas.setDefaultAnswer(std::nullopt);
        EXPECT_TRUE(dialogos.liberacoes.isEmpty()) << "no release for a discount no longer given";
        ASSERT_GT(t.ultimoPedido(), 0) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VDESC_V FROM T_VENDAS"_s)), Currency());
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TOTVEN_V FROM T_VENDAS"_s)), Currency::fromInt(120));
    }
}

// What the header shows is what the order records: the condition and the
// type chosen (not the first ones), the delivery kind's letter and date,
// the observation typed, the customer and the seller; "VEM BUSCAR" marks
// every row as taken at once and none to deliver.
TEST_P(OpticalScreenTest, OCabecalhoDaTelaEOQueSeGrava)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN, RESTRV) VALUES (2, 'BOLETO 30', 'S', 'N', 'S')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (3, 'CARTAO', 'S', 'S')"_s);
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    auto *prazo = campo<QComboBox>("dbprazo");
    auto *tipo = campo<QComboBox>("dbtipo");
    prazo->setFocus();
    QApplication::processEvents();
    prazo->setCurrentIndex(prazo->findText(u"002 - BOLETO 30"_s));
    tipo->setFocus();
    QApplication::processEvents();
    tipo->setCurrentIndex(tipo->findText(u"03-CARTAO"_s));
    ASSERT_EQ(tipo->currentText(), u"03-CARTAO"_s);
    campo<QComboBox>("DbSep")->setCurrentText(u"VEM BUSCAR"_s);
    const QDate entrega = relogio.now().date().addDays(9);
    campo<QDateEdit>("przEnt")->setDate(entrega);
    digitar("DBEditOBS", u"Buscar no sabado"_s);
    confirmarSemImprimir();
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    QSqlQuery v = db().exec(u"SELECT CDFPG_V, CDTPG_V, TPENT, PRZENT_V, OBSVEN_V, CDCLI_V, CDVEN_V, CDEMP_V, RESTRINGE_V "
                            "FROM T_VENDAS WHERE NRVEN_V = 1"_s);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toInt(), 2);
    EXPECT_EQ(v.value(1).toInt(), 3);
    EXPECT_EQ(v.value(2).toString().trimmed(), u"V"_s);
    EXPECT_EQ(v.value(3).toDateTime().date(), entrega);
    EXPECT_EQ(v.value(4).toString().trimmed(), u"BUSCAR NO SABADO"_s) << "typed in capitals";
    EXPECT_EQ(v.value(5).toInt(), 50);
    EXPECT_EQ(v.value(6).toInt(), 9);
    EXPECT_EQ(v.value(7).toInt(), 1);
    EXPECT_EQ(v.value(8).toString().trimmed(), u"N"_s) << "the header is never restricted";
    v.finish();
    // The condition's restriction goes with the item's stock request.
    EXPECT_EQ(db().scalar(u"SELECT RESTRINGE_V FROM T_ITSRQV WHERE NRVEN_V = 1"_s).toString().trimmed(), u"S"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = 1 AND ENTIMED_SN = 'S' AND ENTREGAR = 'N'"_s)
                  .toInt(),
              1);
}

// In the payment condition and the payment type, F5 goes to the import
// number and F2 opens the customer search, the focus then on the customer.
TEST_P(OpticalScreenTest, AsTeclasDosCombosDePagamento)
{
    abrir();
    conferirTeclas({{"dbprazo", Qt::Key_F5, "prop", ""}, {"dbtipo", Qt::Key_F5, "prop", ""},
                    {"dbprazo", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"dbtipo", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"}});
}

// The prescription number takes digits only: any other key typed in it is
// refused aloud and left out, so the order records the prescription shown
// in the box (and the same number as the customer's order number), and the
// prescription row takes the order.
TEST_P(OpticalScreenTest, AReceitaSoTomaDigitos)
{
    struct Caso
    {
        const char *digitado;
        int recusas;
    };
    for (const Caso &c : {Caso{"7.", 1}, Caso{"7,", 1}, Caso{"a7-", 2}, Caso{"7", 0}}) {
        semPedidosGravados();
        db().command(u"UPDATE T_RECEITAS SET NRVEN = NULL"_s);
        caixas.clear();
        for (int n = 1; n <= 4; ++n)
            caixas.answerAlways(u"Nº %1\n\nDeseja Imprimir Pedido"_s.arg(n), u"Não"_s);
        concluirPedidoDeDuasLentes([&] {
            digitar("DBEdit3", QString::fromLatin1(c.digitado));
            EXPECT_EQ(campo("DBEdit3")->text(), u"7"_s) << c.digitado;
            EXPECT_EQ(caixas.texts().count(u"\rInforme somente números!"_s), c.recusas)
                << c.digitado << ": " << caixas.texts().join(u"|"_s).toStdString();
            tecla("DBEdit3", Qt::Key_Return);
            EXPECT_EQ(focado(), u"DBEdit187"_s) << c.digitado;
        });
        const qint64 n = tela->ultimoPedido();
        ASSERT_GT(n, 0) << c.digitado << ": " << caixas.texts().join(u"|"_s).toStdString();
        QSqlQuery v = db().exec(u"SELECT NRRECEITA, NRPEDCLI_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n});
        ASSERT_TRUE(v.next()) << c.digitado;
        EXPECT_EQ(v.value(0).toInt(), 7) << c.digitado;
        EXPECT_EQ(v.value(1).toString().trimmed(), u"7"_s) << c.digitado;
        v.finish();
        EXPECT_EQ(db().scalar(u"SELECT NRVEN FROM T_RECEITAS WHERE AUTOCOD = 7"_s).toLongLong(), n) << c.digitado;
    }
}

// The prescription number holds no more digits than the order's number
// column takes: the number the box shows is the one recorded, as the
// prescription number and as the customer's order number.
TEST_P(OpticalScreenTest, AReceitaDigitadaCabeNoPedido)
{
    semPedidosGravados();
    for (int n = 1; n <= 4; ++n)
        caixas.answerAlways(u"Nº %1\n\nDeseja Imprimir Pedido"_s.arg(n), u"Não"_s);
    concluirPedidoDeDuasLentes([&] {
        QLineEdit *e = campo("DBEdit3");
        QApplication::clipboard()->setText(u"98765432109"_s);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), u"987654321"_s) << "pasted";
        e->selectAll();
        digitar("DBEdit3", u"12345678901"_s);
        EXPECT_EQ(e->text(), u"123456789"_s) << "typed";
        tecla("DBEdit3", Qt::Key_Return);
    });
    const qint64 n = tela->ultimoPedido();
    ASSERT_GT(n, 0) << caixas.texts().join(u"|"_s).toStdString();
    QSqlQuery v = db().exec(u"SELECT NRRECEITA, NRPEDCLI_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n});
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toLongLong(), 123456789);
    EXPECT_EQ(v.value(1).toString().trimmed(), u"123456789"_s);
}

// The seller code takes digits only, as the prescription number: a "."
// typed in it is refused aloud, so the seller chosen by the code is the one
// the combo shows and the one recorded, for a seller giving his password as
// for an administrator.
TEST_P(OpticalScreenTest, OCodigoDoVendedorSoTomaDigitos)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN, SENHA) VALUES "
                 "(12, 'BRUNO', 'S', 'V', 1, ?)"_s,
                 {PasswordHash::hash(u"bruno12"_s)});
    for (const bool administrador : {false, true}) {
        semPedidosGravados();
        contexto.sessao.administrador = administrador;
        sales::TF_VendasOtica &t = abrirComOItem("101");
        ASSERT_EQ(t.pedido().linhas().size(), 1);
        digitar("DBEdit4", u"12."_s);
        EXPECT_EQ(campo("DBEdit4")->text(), u"12"_s) << administrador;
        EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s}) << administrador;
        tecla("DBEdit4", Qt::Key_Tab);
        EXPECT_EQ(campo<QComboBox>("cbvende")->currentText(), u"BRUNO"_s) << administrador;
        caixas.clear();
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        for (int n = 1; n <= 2; ++n)
            caixas.answerAlways(u"Nº %1\n\nDeseja Imprimir Pedido"_s.arg(n), u"Não"_s);
        if (!administrador)
            digitar("wsenha", u"bruno12"_s);
        campo<QPushButton>("bt_Concluir")->click();
        const qint64 n = t.ultimoPedido();
        ASSERT_GT(n, 0) << administrador << ": " << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT CDVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n}).toInt(), 12) << administrador;
    }
}

// The order's discount by its keys, on products of 200,00: 20 typed as the
// value is 10 % and, with 5,00 on top, a total of 185,00; the percentage
// cleared clears the value; 30 typed as the value (15 %, the limit 10 %) and
// the percentage passed through by Enter stops a seller there with the
// limit's message and lets an administrator on to "Confirma".
TEST_P(OpticalScreenTest, ODescontoDoRodapePelasTeclas)
{
    for (const bool administrador : {false, true}) {
        contexto.sessao.administrador = administrador;
        sales::TF_VendasOtica &t = abrirComOItem("101");
        ASSERT_EQ(t.pedido().linhas().size(), 1);
        digitar("DBEdit190", u"2"_s);
        tecla("DBEdit190", Qt::Key_Return);
        ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(200));
        caixas.clear();
        digitar("DBEdit7", u"20"_s);
        tecla("DBEdit7", Qt::Key_Return);
        EXPECT_EQ(focado(), u"DBEdit8"_s) << administrador;
        EXPECT_EQ(campo("DBEdit8")->text(), u"10,00"_s) << administrador;
        digitar("DBEdit6", u"5"_s);
        tecla("DBEdit6", Qt::Key_Tab);
        EXPECT_EQ(t.pedido().totais().total, Currency::fromInt(185)) << administrador;
        digitar("DBEdit8", QString());
        QTest::keyClick(campo("DBEdit8"), Qt::Key_Backspace);
        tecla("DBEdit8", Qt::Key_Tab);
        EXPECT_EQ(campo("DBEdit7")->text(), u"0,00"_s) << administrador;
        EXPECT_EQ(campo("DBEdit8")->text(), u"0,00"_s) << administrador;
        EXPECT_EQ(t.pedido().totais().total, Currency::fromInt(205)) << administrador;
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        digitar("DBEdit7", u"30"_s);
        tecla("DBEdit7", Qt::Key_Return);
        ASSERT_EQ(focado(), u"DBEdit8"_s) << administrador;
        EXPECT_EQ(campo("DBEdit8")->text(), u"15,00"_s) << administrador;
        tecla("DBEdit8", Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), administrador ? QStringList{} : QStringList{u"Desconto não autorizado!"_s})
            << administrador;
        EXPECT_EQ(focado(), administrador ? u"bt_Concluir"_s : u"DBEdit8"_s) << administrador;
        EXPECT_EQ(t.pedido().totais().vdesc, Currency::fromInt(30)) << administrador;
    }
}

// The order's amounts take digits, "," and "." only: a letter typed in the
// surcharge, the down payment or either discount is refused aloud and left
// out, so the order records the amount the box shows.
TEST_P(OpticalScreenTest, OsValoresDoRodapeSoTomamNumeros)
{
    const QString recusa = u"Este valor não é válido!"_s;
    struct Caso
    {
        const char *edit;
        const char *digitado;
        const char *mostrado;
    };
    concluirPedidoDeDuasLentes([&] {
        for (const Caso &c : {Caso{"DBEdit7", "1x4", "14"}, Caso{"DBEdit8", "5a", "5"}, Caso{"DBEdit6", "8b", "8"},
                              Caso{"DBEdit5", "3c0", "30"}}) {
            caixas.clear();
            digitar(c.edit, QString::fromLatin1(c.digitado));
            EXPECT_EQ(campo(c.edit)->text(), QString::fromLatin1(c.mostrado)) << c.edit;
            EXPECT_EQ(caixas.texts(), QStringList{recusa}) << c.edit;
            tecla(c.edit, Qt::Key_Tab);
        }
        caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    });
    ASSERT_EQ(tela->ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    QSqlQuery v = db().exec(u"SELECT PDESC_V, VLR_ACRESC, VLR_ENTRADA FROM T_VENDAS WHERE NRVEN_V = 1"_s);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(Currency::fromVariant(v.value(0)), Currency::fromInt(5));
    EXPECT_EQ(Currency::fromVariant(v.value(1)), Currency::fromInt(8));
    EXPECT_EQ(Currency::fromVariant(v.value(2)), Currency::fromInt(30));
}

// The item's quantity refuses a letter as its column in the grid does: the
// row keeps the quantity the box shows.
TEST_P(OpticalScreenTest, AQuantidadeDoItemSoTomaNumeros)
{
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    digitar("DBEdit190", u"2a"_s);
    EXPECT_EQ(campo("DBEdit190")->text(), u"2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este valor não é válido!"_s});
    tecla("DBEdit190", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(2));
    EXPECT_EQ(focado(), u"DBEdit191"_s);
}

// The customer code takes digits only, as the other codes of the header: a
// "." typed in it is refused aloud, and the customer of the code shown is
// the one opened, with no "Código inválido".
TEST_P(OpticalScreenTest, OCodigoDoClienteSoTomaDigitos)
{
    abrir();
    digitar("DBEdit180", u"50."_s);
    EXPECT_EQ(campo("DBEdit180")->text(), u"50"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    caixas.clear();
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(campo("nomecli")->text(), u"MARIA DA SILVA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(focado(), u"dbprazo"_s);
}

// An amount holds one comma: a second one, typed or come from a thousands
// point, is refused aloud and left out, so the amount read is the one the
// box shows (two commas were read as nothing: no surcharge, a quantity of
// nothing removing the row). Typed over a selection holding the comma, a
// comma is taken.
TEST_P(OpticalScreenTest, UmValorTomaUmaSoVirgula)
{
    const QString recusa = u"Este valor não é válido!"_s;
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    digitar("DBEdit190", u"1,2,5"_s);
    EXPECT_EQ(campo("DBEdit190")->text(), u"1,25"_s);
    EXPECT_EQ(caixas.texts(), QStringList{recusa});
    tecla("DBEdit190", Qt::Key_Tab);
    ASSERT_EQ(t.pedido().linhas().size(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::parseInvariant(u"1.25"_s).value());
    EXPECT_EQ(campo<QLabel>("totpro_V")->text(), u"125,00"_s);
    caixas.clear();
    digitar("DBEdit6", u"1.0.0"_s);
    EXPECT_EQ(campo("DBEdit6")->text(), u"1,00"_s);
    EXPECT_EQ(caixas.texts(), QStringList{recusa});
    tecla("DBEdit6", Qt::Key_Tab);
    EXPECT_EQ(campo<QLabel>("_TotalGeral")->text(), u"126,00"_s);

    struct Caso
    {
        const char *edit;
        const char *digitado;
        const char *mostrado;
    };
    ASSERT_FALSE(campo("DBEdit191")->isReadOnly());
    for (const Caso &c : {Caso{"DBEdit191", "9.0.5", "9,05"}, Caso{"DBEdit5", "3,0,5", "3,05"},
                          Caso{"DBEdit6", "1.000,00", "1,00000"}, Caso{"DBEdit7", "1,0,0", "1,00"},
                          Caso{"DBEdit8", "2.5.0", "2,50"}}) {
        QLineEdit *e = campo(c.edit);
        caixas.clear();
        digitar(c.edit, QString::fromLatin1(c.digitado));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrado)) << c.edit;
        EXPECT_EQ(caixas.texts(), QStringList{recusa}) << c.edit;
        // The comma of the text selected is typed over.
        caixas.clear();
        e->setSelection(1, 1);
        QTest::keyClick(e, Qt::Key_Comma);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.mostrado)) << c.edit;
        EXPECT_TRUE(caixas.texts().isEmpty()) << c.edit;
    }
}

// An order number that is no number ("." typed in it) is refused before
// anything is emptied: the period, customer, seller, type and bank typed
// are kept, and so is the list; the number mended then finds its order.
TEST_P(OpticalScreenTest, UmNumeroDePedidoInvalidoNaoApagaOsFiltros)
{
    PedidosParaConsultar(db());
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = ConsultarDesde(t, u"01/04/2024"_s);
    ASSERT_NE(pagina, nullptr);
    const auto numeros = [&] { return NumerosDaConsulta(*pagina); };
    ASSERT_EQ(numeros(), "000005 000004 000003 000001");
    const auto filtros = [&] {
        QStringList r;
        for (QLineEdit *e : {pagina->EdIni, pagina->edCli, pagina->edVen, pagina->edPg, pagina->EdBco})
            r << e->text();
        return r.join(u"|"_s).toStdString();
    };
    NumeroSobreOsFiltros(*pagina, u"3."_s);
    caixas.clear();
    QTest::keyClick(pagina->EdPed, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Pedido: informe somente números!"_s});
    EXPECT_EQ(filtros(), "01/04/2024|50|8|4|3");
    EXPECT_EQ(numeros(), "000005 000004 000003 000001");
    QTest::keyClick(pagina->EdPed, Qt::Key_Backspace);
    QTest::keyClick(pagina->EdPed, Qt::Key_Return);
    EXPECT_EQ(numeros(), "000003");
    EXPECT_EQ(filtros(), "//||||");
}

// The payments and the contact log take the order of the row under the
// cursor with its own company and its customer's: order 5 of company 2, of
// a customer of company 1, lists its own payment only (not that of order 5
// of company 1).
TEST_P(OpticalScreenTest, OsPagamentosEOsContatosSaoDoPedidoDaLinha)
{
    PedidosParaConsultar(db());
    db().command(u"INSERT INTO T_PGCAIXA (REGISTRO, CDEMP, NRVEN, EMPVEN, CDTPG, VALOR, TIPO) VALUES "
                 "(34, 2, 5, 2, 1, 7, 'V'), (35, 1, 5, 1, 1, 3, 'V')"_s);
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = ConsultarDesde(t, u"01/04/2024"_s);
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(NumerosDaConsulta(*pagina), "000005 000004 000003 000001");
    QTableWidget *g = pagina->DBGrid4;
    g->setFocus();
    g->setCurrentCell(0, 0);
    EXPECT_EQ(pagina->BitBtn2->text(), u"7,00"_s);
    QStringList vistos;
    guarda.expect([&](QWidget *w) {
        if (auto *l = w->findChild<QLabel *>(u"TotalVenda"_s))
            vistos << l->text();
        if (auto *grade = w->findChild<QTableWidget *>(u"DBGrid1"_s)) {
            QStringList celulas;
            for (int r = 0; r < grade->rowCount(); ++r)
                for (int c = 0; c < grade->columnCount(); ++c)
                    if (grade->item(r, c) && grade->item(r, c)->text().contains(u","_s))
                        celulas << grade->item(r, c)->text();
            vistos << celulas.join(u" "_s);
        }
        w->close();
    });
    QTest::keyClick(g, Qt::Key_Space);
    guarda.expect([&](QWidget *w) {
        if (auto *l = qobject_cast<registers::TF_LigaCli *>(w))
            vistos << (QStringList{l->cdcli, l->empcli, l->NrPed, l->EmpPed, QString::number(l->Tag), l->sistema})
                          .join(u'|');
        w->close();
    });
    QTest::keyClick(g, Qt::Key_F1);
    EXPECT_EQ(vistos.join(u" / "_s).toStdString(), "15,00 / 7,00 / 50|1|5|2|2|Pós-Venda");
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// Enter on the covenant box consults as Enter in any filter does: the
// customer code typed is then a covenant code.
TEST_P(OpticalScreenTest, EnterNaCaixaDoConvenioConsulta)
{
    PedidosParaConsultar(db());
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    auto *pagina = ConsultarDesde(t, u"01/04/2024"_s);
    ASSERT_NE(pagina, nullptr);
    ASSERT_EQ(NumerosDaConsulta(*pagina), "000005 000004 000003 000001");
    pagina->edCli->setText(u"900"_s);
    pagina->ChkConv->setFocus();
    QTest::keyClick(pagina->ChkConv, Qt::Key_Space);
    ASSERT_TRUE(pagina->ChkConv->isChecked());
    QTest::keyClick(pagina->ChkConv, Qt::Key_Return);
    EXPECT_EQ(NumerosDaConsulta(*pagina), "000005 000001");
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
}

// The customer panel opens the program's own information screen, built by
// name as the menu registers it: "Importar" on the order chosen in its list
// brings that order's lines in place of the rows typed.
TEST_P(OpticalScreenTest, OPainelDoClienteImportaPelaTelaDeInformacoesDoPrograma)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
              "RESTRINGE_V, EMISVEN_V, TOTVEN_V) VALUES (77, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'N', ?, 160)"_s,
              {relogio.now()});
    sales::setupSalesScreens(contexto.telas);
    sales::TF_VendasOtica &t = mariaComUmaLenteEOPedido77();
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    QString cliente;
    int listados = -1;
    guarda.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_Info_cli *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        EXPECT_TRUE(d->btImportar->isVisible());
        QTest::mouseClick(d->btOk, Qt::LeftButton);
        listados = d->DBGrid1->rowCount();
        cliente = d->Cliente + u"|"_s + d->empcli;
        d->DBGrid1->setCurrentCell(0, 0);
        QTest::mouseClick(d->btImportar, Qt::LeftButton);
    });
    QTest::mouseClick(campo<QLabel>("Panel7"), Qt::LeftButton);
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_EQ(listados, 1);
    EXPECT_EQ(cliente.toStdString(), "50|1");
    QStringList itens;
    for (const auto &l : t.pedido().linhas())
        itens << u"%1 %2"_s.arg(l.cditem).arg(l.quantidade.toString(0));
    EXPECT_EQ(itens.join(u","_s).toStdString(), "102 1,101 2");
    EXPECT_EQ(campo<QTableView>("dbgven")->model()->rowCount(), 2);
}

// The orders grid read whole: every title in its place and every cell of an
// order with each column filled (separator, checker, city, note, user, cash
// register, customer order, invoice), codes and dates in their formats, a
// cancelled order received 0; the items with their totals; the totals panel.
TEST_P(OpticalScreenTest, AGradeDaConsultaMostraCadaColunaEmSeuLugar)
{
    PedidosParaConsultar(db());
    db().command(u"INSERT INTO T_SEPCON (CDSEP, DESEP) VALUES (3, 'SEPARA'), (4, 'CONFERE')"_s);
    db().command(u"UPDATE T_CLI SET CIDCLI = 'CAMPINAS' WHERE CDCLI = 50"_s);
    db().command(u"UPDATE T_VENDAS SET CODSEP_V = 3, CODCONF_V = 4, NRNFVEN_V = 321, NRPEDCLI_V = 'OC-9', CODCX = 2, "
                 "OBSVEN_V = 'OBS UM', CODUSU_V = 'JOSE', PDESC_V = 2.5, VDESC_V = 2.5, "
                 "DTEFETIV = '2024-05-07 09:00:00' WHERE NRVEN_V = 1"_s);
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = ConsultarDesde(t, u"01/04/2024"_s);
    ASSERT_NE(pagina, nullptr);
    const auto ler = [](const QTableWidget *g) {
        QStringList linhas;
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << g->horizontalHeaderItem(c)->text();
        linhas << l.join(u" | "_s);
        for (int r = 0; r < g->rowCount(); ++r) {
            l.clear();
            for (int c = 0; c < g->columnCount(); ++c)
                l << (g->item(r, c) ? g->item(r, c)->text() : QString());
            linhas << l.join(u" | "_s);
        }
        return linhas.join(u"\n"_s).toStdString();
    };
    EXPECT_EQ(ler(pagina->DBGrid4),
              "Emp | Código | Nome do Cliente | TIPO | Número | Emissão | Data Efet | Produtos | Vlr Desc | % Desc | "
              "Total | Acresc | Recebido | NFE | Vendedor | Prazo Pagamento | Tipo Pagamento | Ord Comp | Nº CX | "
              "Separador | Conferente | Cidade Destino | Observação | Usuário | ST\n"
              "2 | 000050 | MARIA DA SILVA | PED | 000005 | 06/05/2024 |  | 15,00 | 0,00 | 0 | 15,00 | 0,00 | 0,00 |  | "
              "ANA | A VISTA | DINHEIRO |  |  |  |  | CAMPINAS - SP |  |  | A\n"
              "1 | 000060 | JOAO SEM LIMITE | PED | 000004 | 04/05/2024 |  | 70,00 | 0,00 | 0 | 70,00 | 0,00 | 0,00 |  | "
              "BETO | A VISTA | DINHEIRO |  |  |  |  | - SP |  |  | C\n"
              "1 | 000060 | JOAO SEM LIMITE | PED | 000003 | 20/04/2024 | 05/05/2024 | 200,00 | 0,00 | 0 | 200,00 | 0,00 | "
              "200,00 |  | ANA | A VISTA | DINHEIRO |  |  |  |  | - SP |  |  | E\n"
              "1 | 000050 | MARIA DA SILVA | PED | 000001 | 02/05/2024 | 07/05/2024 | 100,00 | 2,50 | 2,5 | 100,00 | "
              "10,00 | 30,00 | 321 | ANA | A VISTA | DINHEIRO | OC-9 | 2 | SEPARA | CONFERE | CAMPINAS - SP | OBS UM | "
              "JOSE | A");
    pagina->DBGrid4->setCurrentCell(3, 0);
    EXPECT_EQ(ler(pagina->DBGrid3), "Emp | Código | Descrição | Und | Marca | Qtde | Preço | Desc % | Total\n"
                                    "1 | 000101 | LENTE MULTIFOCAL | UN | ZEISS | 1 | 60,00 | 10 | 54,00\n"
                                    "1 | 000102 | LENTE SOLAR | UN | HOYA | 0,5 | 80,00 | 0 | 40,00");
    EXPECT_EQ((QStringList{pagina->nrpeds->text(), pagina->StaticText2->text(), pagina->StaticText3->text(),
                           pagina->StaticText1->text(), pagina->StaticText4->text()})
                  .join(u" "_s)
                  .toStdString(),
              "4 95,00 230,00 325,00 70,00");
    // The selected row of either grid is drawn on navy, also under the
    // program's own grid style (the items first: the orders' selection
    // reads the items of the order chosen).
    for (QTableWidget *g : {pagina->DBGrid3, pagina->DBGrid4}) {
        g->setCurrentCell(0, 1);
        const QRect celula = g->visualItemRect(g->item(0, 1));
        const QImage tela = g->viewport()->grab().toImage();
        EXPECT_EQ(QColor(tela.pixel(celula.left() + 2, celula.top() + 2)), QColor(0, 0, 128))
            << g->objectName().toStdString();
    }
}

// The seller chosen in the list by the arrow keys is the one recorded:
// two active sellers share Ana's name and an inactive one, of a higher code,
// too; each entry gives its own seller's code, the inactive Ana none.
TEST_P(OpticalScreenTest, OVendedorEscolhidoNaListaEOQueSeGrava)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN, SENHA) VALUES "
                 "(4, 'ANA', 'S', 'V', 1, ?), (15, 'ANA', 'N', 'V', 1, ?), (12, 'BRUNO', 'S', 'V', 1, ?)"_s,
                 {PasswordHash::hash(u"ana4"_s), PasswordHash::hash(u"inativa15"_s), PasswordHash::hash(u"bruno12"_s)});
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    auto *vendedores = campo<QComboBox>("cbvende");
    QStringList lista;
    for (int i = 0; i < vendedores->count(); ++i)
        lista << vendedores->itemText(i);
    EXPECT_EQ(lista.join(u","_s).toStdString(), ",ANA,ANA,BRUNO") << "the active sellers, by name";
    vendedores->setFocus();
    vendedores->setCurrentIndex(0);
    struct Escolha
    {
        Qt::Key tecla;
        const char *codigo;
    };
    QStringList escolhidos;
    for (const Escolha &e : {Escolha{Qt::Key_Down, "4"}, Escolha{Qt::Key_Down, "9"}, Escolha{Qt::Key_Down, "12"},
                             Escolha{Qt::Key_Up, "9"}}) {
        QTest::keyClick(vendedores, e.tecla);
        QApplication::processEvents();
        escolhidos << vendedores->currentText() + u" "_s + campo("DBEdit4")->text();
        EXPECT_EQ(campo("DBEdit4")->text().toStdString(), e.codigo) << e.tecla;
    }
    EXPECT_EQ(escolhidos.join(u" | "_s).toStdString(), "ANA 4 | ANA 9 | BRUNO 12 | ANA 9");
    // A code typed shows its own entry; the inactive Ana's code shows none,
    // and the order is refused for want of a seller, even to an administrator.
    struct Digitado
    {
        const char *codigo;
        int entrada;
    };
    for (const Digitado &d : {Digitado{"4", 1}, Digitado{"15", 0}, Digitado{"12", 3}, Digitado{"9", 2}}) {
        digitar("DBEdit4", QString::fromLatin1(d.codigo));
        tecla("DBEdit4", Qt::Key_Tab);
        EXPECT_EQ(vendedores->currentIndex(), d.entrada) << d.codigo;
        EXPECT_EQ(campo("DBEdit4")->text().toStdString(), d.codigo);
    }
    contexto.sessao.administrador = true;
    digitar("DBEdit4", u"15"_s);
    tecla("DBEdit4", Qt::Key_Tab);
    caixas.clear();
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    campo<QPushButton>("bt_Concluir")->click();
    EXPECT_EQ(caixas.texts().join(u"|"_s).toStdString(), "Informe o Vendedor.");
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
    contexto.sessao.administrador = false;
    digitar("DBEdit4", u"9"_s);
    tecla("DBEdit4", Qt::Key_Tab);
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    digitar("wsenha", u"segredo9"_s);
    campo<QPushButton>("bt_Concluir")->click();
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT CDVEN_V FROM T_VENDAS WHERE NRVEN_V = 1"_s).toInt(), 9);
}

// A reservation is taken off the stock of the store that holds it, not of
// the store it is held for: this store's three frames all held for store 2
// leave none to sell here; three frames that store 2 holds for this one take
// nothing off this store's stock.
TEST_P(OpticalScreenTest, AReservaPesaNaLojaQueAGuarda)
{
    armacaoEOutroItemComReservas(u"(104, 1, 'ARMACAO PEDIDA', 'RAY', 60, 0, 20, 'N', 'S', '000', 'UN', 0, 'N')"_s,
                                 u"(103, 1, 1, 2, 3, 'A'), (104, 1, 2, 1, 3, 'A')"_s);
    struct Caso
    {
        const char *codigo;
        int linhas;
        const char *mensagens;
    } casos[] = {
        {"103", 0,
         "3-Não Existe Saldo Disponível Para Este Item!\rCod.: 103 Desc.: ARMACAO RESERVADA\r\rQtde Solicitada: 1,00"
         "\r\rQtde Disponível: 0,00"},
        {"104", 1, ""},
    };
    for (const Caso &c : casos) {
        sales::TF_VendasOtica &t = abrir();
        caixas.clear();
        digitar("DBEdit1", QString::fromLatin1(c.codigo));
        tecla("DBEdit1", Qt::Key_Return);
        EXPECT_EQ(t.pedido().linhas().size(), c.linhas) << c.codigo;
        EXPECT_EQ(caixas.texts().join(u"|"_s).toStdString(), c.mensagens) << c.codigo;
    }
}

// The grid's shortcuts hold over the search's results as over the order's
// rows: F3 goes to the item code, F6 to the discount value, and the search
// ends as the grid is left.
TEST_P(OpticalScreenTest, OsAtalhosDaGradeValemSobreAPesquisa)
{
    for (const Qt::Key k : {Qt::Key_F3, Qt::Key_F6}) {
        abrir();
        lentesNaGrade();
        tecla("dbgven", k);
        EXPECT_EQ(focado(), QString::fromLatin1(k == Qt::Key_F3 ? "DBEdit1" : "DBEdit7")) << k;
        EXPECT_FALSE(tela->modoPesq()) << k;
    }
}

// An amount typed in the bottom panel counts when F2 opens the customer
// search from its box: the search takes the window and the focus comes back
// to the customer code, and the order still takes what the box shows.
TEST_P(OpticalScreenTest, UmValorDoRodapeValeQuandoF2AbreAPesquisa)
{
    struct Caso
    {
        const char *campo, *digitado;
        const char *totais; // value, percentage, surcharge, down payment, total
    } casos[] = {
        {"DBEdit7", "20", "20,00 10,00 0,00 0,00 180,00"},
        {"DBEdit8", "5", "10,00 5,00 0,00 0,00 190,00"},
        {"DBEdit6", "5", "0,00 0,00 5,00 0,00 205,00"},
        {"DBEdit5", "30", "0,00 0,00 0,00 30,00 200,00"},
    };
    for (const Caso &c : casos) {
        semPedidosGravados();
        sales::TF_VendasOtica &t = abrirComOItem("101");
        digitar("DBEdit190", u"2"_s);
        tecla("DBEdit190", Qt::Key_Return);
        ASSERT_EQ(campo<QLabel>("totpro_V")->text(), u"200,00"_s);
        digitar(c.campo, QString::fromLatin1(c.digitado));
        guarda.expect([](QWidget *w) { w->close(); });
        tecla(c.campo, Qt::Key_F2);
        EXPECT_EQ(focado(), u"DBEdit180"_s) << c.campo;
        const sales::otica::TotaisOticos &v = t.pedido().totais();
        EXPECT_EQ((QStringList{DinheiroExibido(v.vdesc), DinheiroExibido(v.pdesc), DinheiroExibido(v.acresc),
                               DinheiroExibido(v.entrada), campo<QLabel>("_TotalGeral")->text()})
                      .join(u" "_s)
                      .toStdString(),
                  c.totais)
            << c.campo;
        // And so it is recorded.
        caixas.clear();
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        for (int n = 1; n <= 4; ++n)
            caixas.answerAlways(u"Nº %1\n\nDeseja Imprimir Pedido"_s.arg(n), u"Não"_s);
        digitar("wsenha", u"segredo9"_s);
        campo<QPushButton>("bt_Concluir")->click();
        const qint64 n = t.ultimoPedido();
        ASSERT_GT(n, 0) << c.campo << ": " << caixas.texts().join(u"|"_s).toStdString();
        QSqlQuery q = db().exec(u"SELECT VDESC_V, PDESC_V, VLR_ACRESC, VLR_ENTRADA FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n});
        ASSERT_TRUE(q.next());
        QStringList gravado;
        for (int i = 0; i < 4; ++i)
            gravado << DinheiroExibido(Currency::fromVariant(q.value(i)));
        EXPECT_EQ(gravado.join(u" "_s).toStdString(), QString::fromLatin1(c.totais).section(u' ', 0, 3).toStdString())
            << c.campo;
    }
}

// An item typed by its code that the stock check takes out leaves the item
// line on the row before it, which its quantity and price boxes edit: the
// description shown is that row's, not the item's that went.
TEST_P(OpticalScreenTest, OItemTiradoPeloSaldoDeixaALinhaNaAnterior)
{
    armacaoEOutroItemComReservas(u"(104, 1, 'ARMACAO PEDIDA', 'RAY', 60, 0, 20, 'N', 'S', '000', 'UN', 0, 'N')"_s,
                                 u"(103, 1, 1, 1, 3, 'A')"_s);
    sales::TF_VendasOtica &t = duasLentesEOItem("103");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ((QStringList{campo("DBEdit187")->text(), campo("DBEdit190")->text(), campo("DBEdit191")->text(), focado()})
                  .join(u" | "_s)
                  .toStdString(),
              "LENTE MULTIFOCAL | 2 | 100,00 | DBEdit190");
}

// A quantity changed in the grid stays when the item line's quantity box
// is passed through afterwards without typing in it: the box shows the row
// typed last as it now is, and only a quantity typed in it changes that row.
TEST_P(OpticalScreenTest, AQuantidadeMudadaNaGradeFicaAoPassarPelaLinhaDoItem)
{
    sales::TF_VendasOtica &t = duasLentesEOItem("102");
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    auto *grade = campo<QTableView>("dbgven");
    struct Caso
    {
        const char *digitado;
        const char *quantidades; // of the rows left, after the box is passed through
        const char *caixa;       // the quantity box
    } casos[] = {
        {"3", "2 3", "3"},
        {"0", "2", "2"},
    };
    for (const Caso &c : casos) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(int(t.pedido().linhas().size()) - 1, 7));
        QTest::keyClicks(grade, QString::fromLatin1(c.digitado));
        if (QWidget *editor = tela->focusWidget(); editor && editor != grade)
            QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        campo("DBEdit190")->setFocus();
        tecla("DBEdit190", Qt::Key_Tab);
        QStringList quantidades;
        for (const auto &l : t.pedido().linhas())
            quantidades << NumeroExibido(l.quantidade, 2);
        EXPECT_EQ(quantidades.join(u" "_s).toStdString(), c.quantidades) << c.digitado;
        EXPECT_EQ(campo("DBEdit190")->text().toStdString(), c.caixa) << c.digitado;
    }
    // Delete in the grid: the box shows the row before it, and nothing once
    // no row is left.
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 2);
    for (const char *caixa : {"2", ""}) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(int(t.pedido().linhas().size()) - 1, 1));
        tecla("dbgven", Qt::Key_Delete);
        EXPECT_EQ(campo("DBEdit190")->text().toStdString(), caixa);
    }
    EXPECT_TRUE(t.pedido().linhas().isEmpty());
}

// "Voltar ao preço normal" holds when the price box is passed through by
// Enter afterwards without typing in it: the box shows the price the row got
// back, and only a price typed in it changes the row.
TEST_P(OpticalScreenTest, OPrecoNormalFicaAoPassarPeloPreco)
{
    sales::TF_VendasOtica &t = abrirComOItem("101");
    digitar("DBEdit191", u"90"_s);
    tecla("DBEdit191", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().first().precpra, Currency::fromInt(90));
    campo<QPushButton>("SpeedButton5")->click();
    ASSERT_EQ(t.pedido().linhas().first().precpra, Currency::fromInt(100));
    tecla("DBEdit191", Qt::Key_Return);
    EXPECT_EQ(campo("DBEdit191")->text().toStdString(), "100,00");
    EXPECT_EQ(DinheiroExibido(t.pedido().linhas().first().precpra).toStdString(), "100,00");
    EXPECT_EQ(campo<QLabel>("totpro_V")->text().toStdString(), "100,00");
}

// The item hint's aqua joins the program's grid style of the order's grid:
// after a click on a row the grid's corner keeps the theme's title colour.
TEST_P(OpticalScreenTest, ADicaDaGradeMantemOEstiloDaGrade)
{
    sales::TF_VendasOtica &t = abrir();
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    auto *grade = campo<QTableView>("dbgven");
    const auto corDoCanto = [](QTableView *g) {
        for (QAbstractButton *b : g->findChildren<QAbstractButton *>())
            if (QString::fromLatin1(b->metaObject()->className()) == u"QTableCornerButton"_s) {
                const QImage imagem = b->grab().toImage();
                return QColor(imagem.pixel(imagem.width() / 2, imagem.height() / 2));
            }
        return QColor();
    };
    // A grid of the platform's own style beside it, to tell the two apart.
    QTableView semEstilo;
    semEstilo.setModel(grade->model());
    semEstilo.show();
    const QColor titulo = corDoCanto(grade);
    ASSERT_TRUE(titulo.isValid());
    ASSERT_NE(titulo, corDoCanto(&semEstilo)) << "the grid style laid over the screen";
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
    ASSERT_TRUE(grade->toolTip().startsWith(u"Código......: 101"_s)) << grade->toolTip().toStdString();
    EXPECT_TRUE(grade->styleSheet().contains(u"QToolTip { background-color: aqua"_s));
    EXPECT_EQ(corDoCanto(grade), titulo) << grade->styleSheet().toStdString();
}

// The bank lookup of the consultation, run as the program's lookup runs the
// request the page makes: the banks with an account, not those without one
// (empty or never filled).
TEST_P(OpticalScreenTest, APesquisaDoBancoDaConsultaListaOsBancosComConta)
{
    db().command(u"DELETE FROM T_BCO"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, CONTA) VALUES ('341', 'ITAU', '1234'), ('001', 'BRASIL', ''), "
                 "('237', 'BRADESCO', NULL), ('104', 'CAIXA', '5678')"_s);
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = PaginaDaConsulta(t);
    ASSERT_NE(pagina, nullptr);
    for (const bool porF2 : {false, true}) {
        dialogos.pedidos.clear();
        if (porF2) {
            pagina->EdBco->setFocus();
            QTest::keyClick(pagina->EdBco, Qt::Key_F2);
        } else {
            pagina->SpeedButton13->click();
        }
        ASSERT_EQ(dialogos.pedidos.size(), 1) << porF2;
        shell::PesquisaDaConsulta pesquisa(db(), dialogos.pedidos.at(0), 1);
        pesquisa.Pesquisar(QString());
        QStringList bancos;
        for (int r = 0; r < pesquisa.QuantidadeDeLinhas(); ++r)
            bancos << pesquisa.Valor(r, u"cdban"_s).toString().trimmed() + u" "_s
                          + pesquisa.Valor(r, u"deban"_s).toString().trimmed();
        EXPECT_EQ(bancos.join(u", "_s).toStdString(), "104 CAIXA, 341 ITAU") << porF2;
    }
}

// The payments button reads "Recebidos" until a consultation chooses its
// caption: "Pagamentos" when nothing is listed, the amount for an order paid
// in part.
TEST_P(OpticalScreenTest, OBotaoDosRecebidosAntesEDepoisDaConsulta)
{
    PedidosParaConsultar(db());
    sales::TF_VendasOtica &t = abrir();
    auto *pagina = PaginaDaConsulta(t);
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(pagina->BitBtn2->text(), u"Recebidos"_s);
    pagina->SpeedButton12->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 0) << "nothing on the day of the clock";
    EXPECT_EQ(pagina->BitBtn2->text(), u"Pagamentos"_s);
    EXPECT_EQ(pagina->BitBtn2->palette().color(QPalette::ButtonText), QColor(Qt::black));
    pagina->EdIni->setText(u"01/05/2024"_s);
    pagina->SpeedButton12->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 2);
    pagina->DBGrid4->setCurrentCell(1, 0);
    EXPECT_EQ(pagina->BitBtn2->text(), u"30,00"_s);
}

// A prescription number typed by hand opens whoever's it is (a relative's
// prescription); one whose store row is missing, or an unknown number, shows
// nothing. The order records the number typed, the other customer's
// prescription row is not tied to the order, and the reprint of the order
// prints the prescription it was sold with.
TEST_P(OpticalScreenTest, AReceitaDigitadaDeOutroClienteAbreNaTelaENaReimpressao)
{
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, ESFE_LOD) VALUES "
                 "(9, 60, 1, 'DRA. VISTA', 2.5), (10, 50, 4, 'DR. SEM LOJA', 3)"_s);
    const auto mostra = [this](const QString &texto) {
        for (const QLabel *l : campo<QWidget>("GroupBox1")->findChildren<QLabel *>())
            if (l->text() == texto)
                return true;
        return false;
    };
    struct Caso
    {
        const char *digitado, *lente, *doutor;
    };
    abrir();
    clienteMariaVendidoPorAna();
    // Each number not found names the doctor that must not be shown: the one
    // of the case before, or its own.
    for (const Caso &c : {Caso{"9", "2,50", "DRA. VISTA"}, Caso{"99", "", "DRA. VISTA"}, Caso{"7", "1,25", "DR. OLHO"},
                          Caso{"10", "", "DR. SEM LOJA"}}) {
        EXPECT_EQ(abrirReceita(QString::fromLatin1(c.digitado)), QString::fromLatin1(c.lente)) << c.digitado;
        const bool achada = *c.lente != 0;
        EXPECT_EQ(mostra(QString::fromLatin1(c.doutor)), achada) << c.digitado;
        EXPECT_EQ(mostra(u"01"_s), achada) << c.digitado << ": the store in two digits";
    }

    caixas.clear();
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    concluirPedidoDeDuasLentes([&] { EXPECT_EQ(abrirReceita(u"9"_s), u"2,50"_s); });
    const qint64 n = tela->ultimoPedido();
    ASSERT_EQ(n, 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT NRRECEITA FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n}).toInt(), 9);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(NRVEN, 0) FROM T_RECEITAS WHERE AUTOCOD = 9"_s).toLongLong(), 0)
        << "another customer's prescription is not tied to the order";
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(NRVEN, 0) FROM T_RECEITAS WHERE AUTOCOD = 7"_s).toLongLong(), 0);

    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        QStringEncoder cp1252("windows-1252");
        cfl.write(cp1252.encode(u"MODO GRÁFICO\r\n"_s));
    }
    auto *pagina = PaginaDaConsulta(*tela);
    ASSERT_NE(pagina, nullptr);
    pagina->SpeedButton12->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 1);
    pagina->DBGrid4->setCurrentCell(0, 0);
    const qsizetype previas = dialogos.paginas.size();
    pagina->xBitBtn4->click();
    ASSERT_EQ(dialogos.paginas.size(), previas + 1) << caixas.texts().join(u"|"_s).toStdString();
    const QString folha = TextoDoDocumento(dialogos.visualizado).simplified();
    for (const QString &w : {u"Espelho Pedido Nº 000001"_s, u"Dados da Receita"_s, u"DRA. VISTA"_s, u"2,50"_s,
                             u"MARIA DA SILVA"_s})
        EXPECT_TRUE(folha.contains(w)) << w.toStdString() << "\n" << folha.toStdString();
}

// The lookups of the order's prescription and of the consultation's
// customer, seller and payment type, each run as the program's lookup runs
// the request the screen makes, by its button and by F2 where it has one: it
// lists what the field may take (the prescriptions of the order's customer
// only); a cancelled lookup keeps what was typed, the row chosen goes into
// the field, and the focus is back on it.
TEST_P(OpticalScreenTest, AsPesquisasDaTelaPelaPesquisaDoPrograma)
{
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR) VALUES (11, 50, 1, 'DRA. PERTO'), "
                 "(9, 60, 1, 'DRA. VISTA')"_s);
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN) VALUES (12, 'BRUNO', 'S', 'V', 1)"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (2, 'CARTAO', 'S')"_s);
    sales::TF_VendasOtica &t = abrir();
    clienteMariaVendidoPorAna();
    auto *pagina = PaginaDaConsulta(t);
    ASSERT_NE(pagina, nullptr);
    t.findChild<QTabBar *>(u"TabSet1"_s)->setCurrentIndex(0);
    struct Caso
    {
        const char *campo;
        const char *botao;  // the lookup's button
        bool f2;            // F2 in the field opens it too
        const char *coluna; // the column handed back
        const char *lista;  // the codes listed, in the lookup's order
        const char *digitado;
    };
    const Caso casos[] = {
        {"DBEdit3", "SpeedButton1", true, "autocod", "7 11", "7"},
        {"edCli", "SpeedButton4", true, "cdcli", "1 60 50", "50"},
        {"edVen", "SpeedButton10", false, "cdven", "9 12", "9"},
        {"edPg", "SpeedButton11", true, "cdtpg", "2 1", "1"},
    };
    for (const Caso &c : casos) {
        const bool naTela = QByteArray(c.campo) == "DBEdit3";
        t.findChild<QTabBar *>(u"TabSet1"_s)->setCurrentIndex(naTela ? 0 : 1);
        QWidget *dono = naTela ? static_cast<QWidget *>(&t) : pagina;
        auto *e = dono->findChild<QLineEdit *>(QString::fromLatin1(c.campo));
        auto *b = dono->findChild<QPushButton *>(QString::fromLatin1(c.botao));
        ASSERT_NE(e, nullptr) << c.campo;
        ASSERT_NE(b, nullptr) << c.botao;
        for (const bool porF2 : {false, true}) {
            e->setFocus();
            e->setText(QString::fromLatin1(c.digitado));
            dialogos.pedidos.clear();
            dialogos.resposta.clear();
            if (porF2)
                QTest::keyClick(e, Qt::Key_F2);
            else
                b->click();
            QApplication::processEvents();
            if (porF2 && !c.f2) {
                EXPECT_TRUE(dialogos.pedidos.isEmpty()) << c.campo << ": its lookup opens by the button only";
                continue;
            }
            ASSERT_EQ(dialogos.pedidos.size(), 1) << c.campo << " " << porF2;
            EXPECT_EQ(e->text(), QString::fromLatin1(c.digitado)) << c.campo << ": cancelled, the typed stays";
            shell::PesquisaDaConsulta pesquisa(db(), dialogos.pedidos.at(0), 1);
            pesquisa.Pesquisar(QString());
            QStringList codigos;
            for (int r = 0; r < pesquisa.QuantidadeDeLinhas(); ++r)
                codigos << QString::number(pesquisa.Valor(r, QString::fromLatin1(c.coluna)).toLongLong());
            EXPECT_EQ(codigos.join(u" "_s).toStdString(), c.lista) << c.campo << " " << porF2;
            if (codigos.isEmpty())
                continue;
            // The last row listed is chosen.
            dialogos.resposta = pesquisa.Resultado(pesquisa.QuantidadeDeLinhas() - 1).valor;
            if (porF2)
                QTest::keyClick(e, Qt::Key_F2);
            else
                b->click();
            QApplication::processEvents();
            EXPECT_EQ(e->text(), codigos.last()) << c.campo << " " << porF2;
            EXPECT_EQ(e->window()->focusWidget(), e) << c.campo << " " << porF2;
        }
    }
}

// A customer who requires a purchase-order number concludes no order with
// the prescription number empty: the box says so, the focus goes to the
// number and nothing is recorded; with the number typed the order is.
TEST_P(OpticalScreenTest, OClienteQueExigeOrdemDeCompraPedeONumeroDaReceita)
{
    db().command(u"UPDATE T_CLI SET OCSN = 'S' WHERE CDCLI = 50"_s);
    caixas.clear();
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Não"_s);
    concluirPedidoDeDuasLentes();
    const QString pede = u"\nÉ preciso informar a (Ordem de Compra) do cliente!"_s;
    EXPECT_EQ(caixas.texts().count(pede), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(focado(), u"DBEdit3"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
    caixas.clear();
    digitar("DBEdit3", u"7"_s);
    campo<QPushButton>("bt_Concluir")->click();
    EXPECT_EQ(caixas.texts().count(pede), 0) << caixas.texts().join(u"|"_s).toStdString();
    ASSERT_EQ(tela->ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT NRRECEITA FROM T_VENDAS WHERE NRVEN_V = 1"_s).toInt(), 7);
    EXPECT_EQ(db().scalar(u"SELECT NRVEN FROM T_RECEITAS WHERE AUTOCOD = 7"_s).toInt(), 1);
}

// The order's printout carries the prescription recorded with the order:
// one shown before and no longer in the prescription number (emptied while
// the customer code was blank, which leaves the group as it was) is not
// printed for an order recorded without one.
TEST_P(OpticalScreenTest, AImpressaoDoPedidoLevaAReceitaGravada)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    ScopedHome home;
    caixas.clear();
    caixas.answerAlways(u"Nº 1\n\nDeseja Imprimir Pedido"_s, u"Sim"_s);
    concluirPedidoDeDuasLentes([&] {
        ASSERT_EQ(abrirReceita(u"7"_s), u"1,25"_s);
        campo("DBEdit180")->clear();
        tecla("DBEdit180", Qt::Key_Return);
        campo("DBEdit3")->clear();
        tecla("DBEdit3", Qt::Key_Return);
        EXPECT_EQ(campo<QLabel>("lente00")->text(), u"1,25"_s) << "no customer, the group is not refreshed";
        clienteMariaVendidoPorAna();
    });
    ASSERT_EQ(tela->ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(NRRECEITA, 0) FROM T_VENDAS WHERE NRVEN_V = 1"_s).toInt(), 0);
    ASSERT_GT(dialogos.visualizado.pageCount(), 0);
    const QString folha = TextoDoDocumento(dialogos.visualizado);
    EXPECT_TRUE(folha.contains(u"Pedido Nº 000001"_s)) << folha.toStdString();
    for (const QString &w : {u"Dados da Receita"_s, u"DR. OLHO"_s})
        EXPECT_FALSE(folha.contains(w)) << w.toStdString() << "\n" << folha.toStdString();
}

// "002 - BOLETO 30", a condition with an instalment plan and the restriction
// given, and "04-CREDIARIO", the type that goes with plans, paying the
// seller's commission or not.
void PrazoComParcelas(Session &s, const QString &restringe, const QString &semComissao)
{
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN, RESTRV) VALUES (2, 'BOLETO 30', 'S', 'N', ?)"_s,
              {restringe});
    s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, SEQPARC, DIASVENCTO) VALUES (2, 1, 30)"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD, DUP_POR_PARCCND, QUITPG, NAOCOMIS) VALUES "
              "(4, 'CREDIARIO', 'S', 'S', 'P', 'S', ?)"_s,
              {semComissao});
}

// A condition chosen by its keys and left by F2 (the customer search, which
// takes the window and gives the focus back to the customer code) is left
// like any other: the type list follows it at once, and the order records
// its types and its restriction.
TEST_P(OpticalScreenTest, OPrazoDeixadoPeloF2TrocaOsTipos)
{
    PrazoComParcelas(db(), u"S"_s, u"N"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD, DUP_POR_PARCCND, QUITPG) VALUES "
                 "(3, 'VALE', 'S', 'S', 'N', 'S')"_s);
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    auto *prazo = campo<QComboBox>("dbprazo");
    auto *tipo = campo<QComboBox>("dbtipo");
    const auto tipos = [tipo] {
        QStringList l;
        for (int i = 0; i < tipo->count(); ++i)
            l << tipo->itemText(i);
        return (l.join(u","_s) + u" | "_s + tipo->currentText()).toStdString();
    };
    struct Caso
    {
        Qt::Key tecla; // the key that chooses the condition in the combo
        const char *prazo, *tipos;
    } casos[] = {
        {Qt::Key_End, "002 - BOLETO 30", "04-CREDIARIO | 04-CREDIARIO"},
        {Qt::Key_Home, "001 - A VISTA", "01-DINHEIRO,03-VALE | 01-DINHEIRO"},
    };
    for (const Caso &c : casos) {
        prazo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(prazo, c.tecla);
        ASSERT_EQ(prazo->currentText().toStdString(), c.prazo);
        guarda.expect([](QWidget *w) { w->close(); });
        tecla("dbprazo", Qt::Key_F2);
        EXPECT_EQ(focado(), u"DBEdit180"_s) << c.prazo;
        EXPECT_EQ(tipos(), c.tipos) << c.prazo;
    }
    // On the condition with a plan again, the order records it with its type and restriction.
    prazo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(prazo, Qt::Key_End);
    guarda.expect([](QWidget *w) { w->close(); });
    tecla("dbprazo", Qt::Key_F2);
    ASSERT_EQ(tipos(), "04-CREDIARIO | 04-CREDIARIO");
    caixas.clear();
    confirmarSemImprimir();
    ASSERT_EQ(t.ultimoPedido(), 1) << caixas.texts().join(u"|"_s).toStdString();
    QSqlQuery v = db().exec(u"SELECT CDFPG_V, CDTPG_V FROM T_VENDAS WHERE NRVEN_V = 1"_s);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toInt(), 2);
    EXPECT_EQ(v.value(1).toInt(), 4);
    v.finish();
    EXPECT_EQ(db().scalar(u"SELECT RESTRINGE_V FROM T_ITSRQV WHERE NRVEN_V = 1"_s).toString().trimmed(), u"S"_s);
}

// A payment type chosen by its keys and left by F2 (the customer search,
// which takes the window) is left as by Tab: the order records the
// commission rule of the type it shows, not that of the type before.
TEST_P(OpticalScreenTest, OTipoDeixadoPeloF2GravaASuaComissao)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD, DUP_POR_PARCCND, QUITPG, NAOCOMIS) VALUES "
                 "(3, 'VALE', 'S', 'S', 'N', 'S', 'S')"_s);
    struct Caso
    {
        Qt::Key escolha, saida;
        const char *tipo, *comissao;
    } casos[] = {
        {Qt::Key_End, Qt::Key_F2, "03-VALE", "0,00"},
        {Qt::Key_End, Qt::Key_Tab, "03-VALE", "0,00"},
        {Qt::Key_Home, Qt::Key_F2, "01-DINHEIRO", "5,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.saida == Qt::Key_F2 ? " F2" : " Tab"));
        semPedidosGravados();
        sales::TF_VendasOtica &t = abrirComOItem("101");
        ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(100));
        auto *tipo = campo<QComboBox>("dbtipo");
        tipo->setFocus();
        QApplication::processEvents();
        QTest::keyClick(tipo, c.escolha);
        ASSERT_EQ(tipo->currentText().toStdString(), c.tipo);
        if (c.saida == Qt::Key_F2)
            guarda.expect([](QWidget *w) { w->close(); });
        tecla("dbtipo", c.saida);
        EXPECT_EQ(guarda.unexpectedCount(), 0);
        caixas.clear();
        confirmarSemImprimir();
        const qint64 n = t.ultimoPedido();
        ASSERT_GT(n, 0) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n}).toString().toStdString(),
                  std::string(c.tipo).substr(1, 1));
        EXPECT_EQ(DinheiroExibido(Currency::fromVariant(
                      db().scalar(u"SELECT COALESCE(COMVEN_V, 0) FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n})))
                      .toStdString(),
                  c.comissao);
    }
}

// A number pasted into the quantity, the price or an amount of the order is
// taken as the same text typed (its point the comma; the points of a text
// with its own comma are the thousands) or refused whole with the message of
// a refused key: the box never shows what the order does not take.
TEST_P(OpticalScreenTest, UmValorColadoEOMesmoQueDigitado)
{
    struct Caso
    {
        const char *campo, *colado;
        const char *resultado; // box | rows | value, percentage, surcharge, down payment | messages
    } casos[] = {
        {"DBEdit190", "1.5", "1,5 | 1,50x100,00 | 0,00 0,00 0,00 0,00 | "},
        {"DBEdit190", "abc", "2 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | Este valor não é válido!"},
        {"DBEdit191", "1.5", "1,50 | 2,00x1,50 | 0,00 0,00 0,00 0,00 | "},
        {"DBEdit191", "1.250,00", "1.250,00 | 2,00x1.250,00 | 0,00 0,00 0,00 0,00 | "},
        {"DBEdit191", "12a", "100,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | Este valor não é válido!"},
        {"DBEdit7", "1.5", "1,50 | 2,00x100,00 | 1,50 0,75 0,00 0,00 | "},
        {"DBEdit7", "abc", "0,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | Este valor não é válido!"},
        {"DBEdit8", "1.5", "1,50 | 2,00x100,00 | 3,00 1,50 0,00 0,00 | "},
        {"DBEdit8", "1,2,3", "0,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | Este valor não é válido!"},
        {"DBEdit6", "1.5", "1,5 | 2,00x100,00 | 0,00 0,00 1,50 0,00 | "},
        {"DBEdit5", "1.5", "1,5 | 2,00x100,00 | 0,00 0,00 0,00 1,50 | "},
        {"DBEdit5", "-5", "0,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | Este valor não é válido!"},
    };
    for (const Caso &c : casos) {
        sales::TF_VendasOtica &t = abrirComOItem("101");
        digitar("DBEdit190", u"2"_s);
        tecla("DBEdit190", Qt::Key_Return);
        caixas.clear();
        QApplication::clipboard()->setText(QString::fromLatin1(c.colado));
        QLineEdit *e = campo(c.campo);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ((QStringList{e->text(), linhasEValores(t), caixas.texts().join(u"|"_s)}).join(u" | "_s).toStdString(),
                  c.resultado)
            << c.campo << " " << c.colado;
    }
}

// A quantity of three decimals typed in the grid stays when the item line's
// quantity box, which shows it to two, is passed through without typing.
TEST_P(OpticalScreenTest, ATerceiraCasaDaGradeFicaAoPassarPelaQuantidade)
{
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    digitarNaGrade(0, 7, u"1,505"_s);
    ASSERT_EQ(t.pedido().linhas().first().quantidade.toString(4, false).toStdString(), "1,5050");
    campo("DBEdit190")->setFocus();
    tecla("DBEdit190", Qt::Key_Tab);
    EXPECT_EQ(campo("DBEdit190")->text().toStdString(), "1,51");
    EXPECT_EQ(t.pedido().linhas().first().quantidade.toString(4, false).toStdString(), "1,5050");
}

// A percentage typed with three decimals gives the discount value of that
// percentage of the products to the tenth of a cent, the same the totals
// keep when the surcharge is left afterwards and the order records.
TEST_P(OpticalScreenTest, ODescontoDeUmPercentualComTresCasas)
{
    struct Caso
    {
        const char *percentual;
        const char *resultado; // value | total | value after the surcharge | recorded
    } casos[] = {
        {"7,125", "14,25 | 185,75 | 14,25 | 14,25"},
        {"2,005", "4,01 | 195,99 | 4,01 | 4,01"},
        {"5", "10,00 | 190,00 | 10,00 | 10,00"},
    };
    for (const Caso &c : casos) {
        semPedidosGravados();
        sales::TF_VendasOtica &t = abrirComOItem("101");
        digitar("DBEdit190", u"2"_s);
        tecla("DBEdit190", Qt::Key_Return);
        ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(200));
        digitar("DBEdit8", QString::fromLatin1(c.percentual));
        tecla("DBEdit8", Qt::Key_Return);
        QStringList r{campo("DBEdit7")->text(), campo<QLabel>("_TotalGeral")->text()};
        digitar("DBEdit6", u"0"_s);
        tecla("DBEdit6", Qt::Key_Tab);
        r << campo("DBEdit7")->text();
        caixas.clear();
        confirmarSemImprimir();
        const qint64 n = t.ultimoPedido();
        ASSERT_GT(n, 0) << c.percentual << ": " << caixas.texts().join(u"|"_s).toStdString();
        r << DinheiroExibido(Currency::fromVariant(db().scalar(u"SELECT VDESC_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n})));
        EXPECT_EQ(r.join(u" | "_s).toStdString(), c.resultado) << c.percentual;
    }
}

// An amount too long to be a number, or one that would take the order's
// totals beyond what they can hold, is refused with the message of a refused
// key and leaves the order as it was: the row stays, the totals add up.
TEST_P(OpticalScreenTest, UmValorGrandeDemaisDeixaOPedidoComoEstava)
{
    struct Caso
    {
        const char *campo, *digitado;
        const char *resultado; // box | rows | value, percentage, surcharge, down payment | total | messages
    } casos[] = {
        {"DBEdit190", "99999999999999999999", "2 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | 200,00 | Este valor não é válido!"},
        {"DBEdit191", "500000000000000", "100,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | 200,00 | Este valor não é válido!"},
        {"DBEdit191", "99999999999999999999", "100,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | 200,00 | Este valor não é válido!"},
        {"DBEdit7", "99999999999999", "0,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | 200,00 | Este valor não é válido!"},
        {"DBEdit8", "99999999999999", "0,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | 200,00 | Este valor não é válido!"},
        {"DBEdit6", "99999999999999999999", "0,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | 200,00 | Este valor não é válido!"},
        {"DBEdit5", "99999999999999999999", "0,00 | 2,00x100,00 | 0,00 0,00 0,00 0,00 | 200,00 | Este valor não é válido!"},
    };
    for (const Caso &c : casos) {
        sales::TF_VendasOtica &t = abrirComOItem("101");
        digitar("DBEdit190", u"2"_s);
        tecla("DBEdit190", Qt::Key_Return);
        ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(200));
        caixas.clear();
        digitar(c.campo, QString::fromLatin1(c.digitado));
        tecla(c.campo, Qt::Key_Tab);
        EXPECT_EQ((QStringList{campo(c.campo)->text(), linhasEValores(t), campo<QLabel>("_TotalGeral")->text(),
                               caixas.texts().join(u"|"_s)})
                      .join(u" | "_s)
                      .toStdString(),
                  c.resultado)
            << c.campo << " " << c.digitado;
    }
}

// The same in the grid: a price that would take the totals beyond what they
// can hold is refused and the row keeps its price.
TEST_P(OpticalScreenTest, UmPrecoGrandeDemaisNaGradeDeixaALinha)
{
    sales::TF_VendasOtica &t = abrirComOItem("101");
    digitar("DBEdit190", u"2"_s);
    tecla("DBEdit190", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    caixas.clear();
    digitarNaGrade(0, 8, u"500000000000000"_s);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ((QStringList{DinheiroExibido(t.pedido().linhas().first().precpra), campo<QLabel>("_TotalGeral")->text(),
                           caixas.texts().join(u"|"_s)})
                  .join(u" | "_s)
                  .toStdString(),
              "100,00 | 200,00 | Este valor não é válido!");
}

// The commission rule recorded is that of the payment type recorded: a
// condition changed and left for "Confirma", which offers other types,
// records the rule of the type it then shows, not that of the type before.
TEST_P(OpticalScreenTest, ARegraDaComissaoEADoTipoGravado)
{
    PrazoComParcelas(db(), u"N"_s, u"S"_s);
    sales::TF_VendasOtica &t = abrirComOItem("101");
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    auto *prazo = campo<QComboBox>("dbprazo");
    ASSERT_EQ(campo<QComboBox>("dbtipo")->currentText(), u"01-DINHEIRO"_s);
    prazo->setFocus();
    QApplication::processEvents();
    QTest::keyClick(prazo, Qt::Key_End);
    ASSERT_EQ(prazo->currentText(), u"002 - BOLETO 30"_s);
    caixas.clear();
    // Leaving the condition offers its types: the one shown as "Confirma" is pressed.
    digitar("wsenha", u"segredo9"_s);
    ASSERT_EQ(campo<QComboBox>("dbtipo")->currentText(), u"04-CREDIARIO"_s);
    confirmarSemImprimir();
    const qint64 n = t.ultimoPedido();
    ASSERT_GT(n, 0) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n}).toInt(), 4);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT COALESCE(COMVEN_V, 0) FROM T_VENDAS WHERE NRVEN_V = ?"_s, {n})),
              Currency())
        << "the seller's commission on a type that pays none";
}

// The prescription lookup, by its button and by F2, offers the
// prescriptions of the customer in the customer code; with the code blank
// it offers none, neither those filed under customer 0 nor those without a
// customer.
TEST_P(OpticalScreenTest, APesquisaDaReceitaSemClienteNaoListaNenhuma)
{
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR) VALUES (12, 0, 1, 'SEM CLIENTE')"_s);
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, NUMLOJA, DOUTOR) VALUES (13, 1, 'SEM CODIGO')"_s);
    sales::TF_VendasOtica &t = abrir();
    const struct
    {
        const char *cliente, *lista;
    } casos[] = {{"50", "7"}, {"", ""}};
    for (const auto &c : casos)
        for (const bool porF2 : {false, true}) {
            SCOPED_TRACE(std::string("customer code '") + c.cliente + (porF2 ? "' by F2" : "' by the button"));
            campo("DBEdit180")->setText(QString::fromLatin1(c.cliente));
            QLineEdit *receita = campo("DBEdit3");
            receita->setFocus();
            dialogos.pedidos.clear();
            dialogos.resposta.clear();
            if (porF2)
                QTest::keyClick(receita, Qt::Key_F2);
            else
                campo<QPushButton>("SpeedButton1")->click();
            QApplication::processEvents();
            ASSERT_EQ(dialogos.pedidos.size(), 1);
            shell::PesquisaDaConsulta pesquisa(db(), dialogos.pedidos.at(0), 1);
            pesquisa.Pesquisar(QString());
            QStringList codigos;
            for (int r = 0; r < pesquisa.QuantidadeDeLinhas(); ++r)
                codigos << QString::number(pesquisa.Valor(r, u"autocod"_s).toLongLong());
            EXPECT_EQ(codigos.join(u" "_s).toStdString(), c.lista);
            EXPECT_TRUE(receita->text().isEmpty()) << "a cancelled lookup fills nothing in";
            EXPECT_EQ(t.focusWidget(), receita);
        }
}

// F2 opens the customer search from anywhere on the order page, the order
// kind, the search order and the buttons included, and brings the focus to
// the customer code; F5 leads to the import number only from the fields.
TEST_P(OpticalScreenTest, F2AbreAPesquisaDeClientesDeQualquerControle)
{
    abrir();
    conferirTeclas({{"rbPedido", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"rbOrcamento", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"rbSaldo", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"rbDescricao", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"SpeedButton2", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"SpeedButton5", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"SpeedButton1", Qt::Key_F2, "DBEdit180", "TF_PesquisaCliente"},
                    {"rbOrcamento", Qt::Key_F5, "rbOrcamento", ""}, {"SpeedButton2", Qt::Key_F5, "SpeedButton2", ""},
                    {"bt_Concluir", Qt::Key_F5, "prop", ""}, {"DBEdit4", Qt::Key_F5, "prop", ""}});
}

// The screen, drawn for a screen 600 pixels high, grows with the height of
// the screen it opens on, and two screens get the layout of a wider one on
// top; a 1024 x 768 screen keeps the layout of its own width. Its fonts and
// those of its controls follow.
TEST_P(OpticalScreenTest, ATelaSeAjustaAAlturaEDepoisAoLayoutDaLargura)
{
    const struct
    {
        QSize tela;
        double fonte; // the fonts' factor
    } casos[] = {
        {{800, 600}, 1.0},           {{1366, 600}, 1.0},          {{1366, 768}, 1.28},
        {{1024, 768}, 1.28},         {{1280, 800}, 1.33 * 0.90},  {{1440, 900}, 1.50 * 0.90},
        {{1440, 1080}, 1.80 * 0.90}, {{1280, 1024}, 1.71},        {{1920, 1080}, 1.80},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.tela.width()).arg(c.tela.height()).toStdString());
        sales::TF_VendasOtica t(contexto);
        QFont f = t.font();
        f.setPointSizeF(10);
        t.setFont(f);
        t.AjustaFormATela(c.tela);
        EXPECT_NEAR(t.font().pointSizeF(), 10 * c.fonte, 0.01);
        EXPECT_NEAR(t.findChild<QLineEdit *>(u"DBEdit180"_s)->font().pointSizeF(), 10 * c.fonte, 0.01)
            << "the controls follow the screen";
        EXPECT_NEAR(t.findChild<QComboBox *>(u"dbprazo"_s)->font().pointSizeF(), 10 * c.fonte, 0.01);
    }
}

VX_DB_TEST_SUITE(OpticalScreenTest);

} // namespace
} // namespace vx::test
