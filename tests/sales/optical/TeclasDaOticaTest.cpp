#include "sales/forms/AberturasDoPedido.h"
#include "sales/forms/ConsultaDosPedidosOticos.h"
#include "sales/forms/DialogosOticos.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_Info_cli.h"
#include "sales/forms/TF_VendasOtica.h"
#include "sales/forms/Tf_CancelVendasOtica.h"
#include "tests/sales/optical/TelaDaOticaTest.h"
#include "tests/support/TeclasNaTela.h"

#include "core/util/SystemInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QAbstractItemView>

namespace vx::test {
namespace {

class TeclasDaOticaTest : public TelaDaOticaTest
{
protected:
    // The screen open, shown, over order 730 of customer 50 (one multifocal
    // lens and its note) recorded to be imported.
    sales::TF_VendasOtica &abrirSobreOPedido730();
    // The screen open, shown, over order 730 of customer 50 sold by Ana on
    // payment condition `cdfpg` and type `cdtpg`, to deliver, with one
    // multifocal lens, recorded to be imported.
    sales::TF_VendasOtica &abrirSobreOPedido730De(int cdfpg, int cdtpg);
    // "Confirma" pressed with Ana's password, the order confirmed and not
    // printed; the number recorded last (0 when none).
    qint64 concluirComoAna(sales::TF_VendasOtica &t);
    // The screen open, shown and active, with Maria's code typed and left by Enter.
    sales::TF_VendasOtica &abrirAtivaComMaria();
    // The item `codigo` typed in the item code and the order concluded as
    // Ana; the number recorded (0 when none).
    qint64 concluirComOItem(sales::TF_VendasOtica &t, const char *codigo);
    // The integer `colunas` of order `nrven`, joined by " "; "" when no order has that number.
    std::string colunasDoPedido(qint64 nrven, const QString &colunas);
};

// The item codes of the order's rows, in their order, joined by ",".
QString CodigosDasLinhas(const sales::TF_VendasOtica &t)
{
    QStringList i;
    for (const sales::otica::LinhaOtica &l : t.pedido().linhas())
        i << QString::number(l.cditem);
    return i.join(u","_s);
}

// One line of the multifocal lens, open, on a recorded order to import.
void LenteNoPedidoGravado(Session &s, qint64 nrven)
{
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, "
              "PRECPRA_IV, PERDES_IV, STATUS_IV) VALUES (?, 1, 1, 101, 1, 'LENTE MULTIFOCAL', 'UN', 1, 100, 0, 'A')"_s,
              {nrven});
}

// Order 730, open, of customer 50 with its note, recorded to be imported.
void PedidoGravadoParaImportar(Session &s, const QDateTime &emissao)
{
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, "
              "TPVEN_V, OBSVEN_V, EMISVEN_V) VALUES (730, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'ARMACAO PRETA', ?)"_s,
              {emissao});
}

sales::TF_VendasOtica &TeclasDaOticaTest::abrirSobreOPedido730De(int cdfpg, int cdtpg)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
                 "TPENT, EMISVEN_V) VALUES (730, 1, 50, 1, 9, ?, ?, 'A', 'BOL', 'E', ?)"_s,
                 {cdfpg, cdtpg, relogio.now()});
    LenteNoPedidoGravado(db(), 730);
    sales::TF_VendasOtica &t = abrir();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&t));
    return t;
}

qint64 TeclasDaOticaTest::concluirComoAna(sales::TF_VendasOtica &t)
{
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"Não"_s);
    digitar("wsenha", u"segredo9"_s);
    campo<QPushButton>("bt_Concluir")->click();
    caixas.setDefaultAnswer(u"OK"_s);
    return t.ultimoPedido();
}

qint64 TeclasDaOticaTest::concluirComOItem(sales::TF_VendasOtica &t, const char *codigo)
{
    digitar("DBEdit1", QString::fromLatin1(codigo));
    tecla("DBEdit1", Qt::Key_Return);
    caixas.clear();
    const qint64 nrven = concluirComoAna(t);
    EXPECT_GT(nrven, 0) << caixas.texts().join(u" | "_s).toStdString();
    return nrven;
}

std::string TeclasDaOticaTest::colunasDoPedido(qint64 nrven, const QString &colunas)
{
    QSqlQuery q = db().exec(u"SELECT "_s + colunas + u" FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven});
    if (!q.next())
        return {};
    QStringList valores;
    for (int i = 0; i < q.record().count(); ++i)
        valores << QString::number(q.value(i).toLongLong());
    return valores.join(u" "_s).toStdString();
}

sales::TF_VendasOtica &TeclasDaOticaTest::abrirAtivaComMaria()
{
    sales::TF_VendasOtica &t = abrir();
    t.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&t));
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    return t;
}

sales::TF_VendasOtica &TeclasDaOticaTest::abrirSobreOPedido730()
{
    PedidoGravadoParaImportar(db(), relogio.now());
    LenteNoPedidoGravado(db(), 730);
    sales::TF_VendasOtica &t = abrir();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&t));
    return t;
}

// The order's header walks on Enter as the screen's table of keys says; the
// item's quantity and price and the order's amounts move on, a point typed
// in the price, the discounts and the surcharge is their comma, and the
// price refuses a letter aloud.
TEST_P(TeclasDaOticaTest, TheOrderMovesOnAndItsAmountsTakeThePointAsTheComma)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const QString recusa = u"Este valor não é válido!"_s;
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "customer code goes to the payment condition", .controle = u"DBEdit180"_s,
                        .foco = u"dbprazo"_s},
                       {.regra = "payment condition goes to the payment type", .controle = u"dbprazo"_s,
                        .foco = u"dbtipo"_s},
                       {.regra = "payment type goes to the seller code", .controle = u"dbtipo"_s,
                        .foco = u"DBEdit4"_s},
                       {.regra = "seller code goes to the seller combo", .controle = u"DBEdit4"_s,
                        .foco = u"cbvende"_s},
                       {.regra = "seller combo goes to the import number", .controle = u"cbvende"_s,
                        .foco = u"prop"_s},
                       {.regra = "import number goes to the observation", .controle = u"prop"_s,
                        .foco = u"DBEditOBS"_s},
                       {.regra = "prescription goes to the item description", .controle = u"DBEdit3"_s,
                        .foco = u"DBEdit187"_s},
                       {.regra = "observation goes to the delivery kind", .controle = u"DBEditOBS"_s,
                        .foco = u"DbSep"_s},
                       {.regra = "delivery kind goes to the delivery date", .controle = u"DbSep"_s,
                        .foco = u"przEnt"_s},
                       {.regra = "delivery date goes to the item code", .controle = u"przEnt"_s,
                        .foco = u"DBEdit1"_s},
                       {.regra = "a blank item code goes to the description", .controle = u"DBEdit1"_s,
                        .foco = u"DBEdit187"_s},
                       {.regra = "the order's rows go to the item code", .controle = u"dbgven"_s,
                        .foco = u"DBEdit1"_s},
                       {.regra = "quantity goes to the unit price", .controle = u"DBEdit190"_s,
                        .foco = u"DBEdit191"_s},
                       {.regra = "a point in the price is its comma", .controle = u"DBEdit191"_s,
                        .digitado = u"12.5"_s, .teclas = {}, .texto = u"12,5"_s},
                       {.regra = "a letter in the price is refused aloud", .controle = u"DBEdit191"_s,
                        .digitado = u"7a"_s, .teclas = {}, .texto = u"7"_s, .mensagens = {recusa}},
                       {.regra = "price goes back to the item code", .controle = u"DBEdit191"_s,
                        .foco = u"DBEdit1"_s},
                       {.regra = "a point in the discount value is its comma", .controle = u"DBEdit7"_s,
                        .digitado = u"2.5"_s, .teclas = {}, .texto = u"2,5"_s},
                       {.regra = "discount value goes to the percentage", .controle = u"DBEdit7"_s,
                        .foco = u"DBEdit8"_s},
                       {.regra = "a point in the discount percentage is its comma", .controle = u"DBEdit8"_s,
                        .digitado = u"1.5"_s, .teclas = {}, .texto = u"1,5"_s},
                       {.regra = "discount percentage within the limit goes to Confirma", .controle = u"DBEdit8"_s,
                        .foco = u"bt_Concluir"_s},
                       {.regra = "a point in the surcharge is its comma", .controle = u"DBEdit6"_s,
                        .digitado = u"3.75"_s, .teclas = {}, .texto = u"3,75"_s},
                       {.regra = "surcharge goes to the down payment", .controle = u"DBEdit6"_s,
                        .foco = u"DBEdit5"_s},
                       {.regra = "down payment goes to the seller's password", .controle = u"DBEdit5"_s,
                        .foco = u"wsenha"_s},
                   });
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// The function keys of the item line and the grid: F5 goes to the import
// number from each control that has it, F6 to the discount value, F4 from
// the item code to the down payment; Down in the item code goes to the grid,
// and Esc in the grid, in either mode, back to the item code.
TEST_P(TeclasDaOticaTest, TheItemLineAndTheGridMoveOnTheirFunctionKeys)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const auto f = [](Qt::Key k) { return std::vector<QKeyCombination>{QKeyCombination(k)}; };
    std::vector<LinhaDeTeclas> linhas;
    for (const char *c : {"DBEdit180", "dbprazo", "dbtipo", "DBEdit4", "cbvende", "DBEditOBS", "DbSep", "przEnt",
                          "DBEdit1", "DBEdit191", "wsenha", "dbgven"})
        linhas.push_back({.regra = "F5 goes to the import number", .controle = QString::fromLatin1(c),
                          .teclas = f(Qt::Key_F5), .foco = u"prop"_s});
    for (const char *c : {"DBEdit187", "DBEdit1", "DBEdit190", "dbgven"})
        linhas.push_back({.regra = "F6 goes to the discount value", .controle = QString::fromLatin1(c),
                          .teclas = f(Qt::Key_F6), .foco = u"DBEdit7"_s});
    linhas.push_back({.regra = "F3 in the item code stays there", .controle = u"DBEdit1"_s,
                      .teclas = f(Qt::Key_F3), .foco = u"DBEdit1"_s});
    linhas.push_back({.regra = "Down in the item code goes to the grid", .controle = u"DBEdit1"_s,
                      .teclas = f(Qt::Key_Down), .foco = u"dbgven"_s});
    linhas.push_back({.regra = "F3 in the grid goes to the item code", .controle = u"dbgven"_s,
                      .teclas = f(Qt::Key_F3), .foco = u"DBEdit1"_s});
    linhas.push_back({.regra = "Esc in the order's rows goes to the item code", .controle = u"dbgven"_s,
                      .teclas = f(Qt::Key_Escape), .foco = u"DBEdit1"_s});
    ConferirLinhas(&t, caixas, linhas);
    EXPECT_FALSE(t.modoPesq());
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// A point typed in the item's quantity is its comma, as in the price: 1.5
// is one and a half units of the row, not fifteen cut to the stock.
TEST_P(TeclasDaOticaTest, APointTypedInTheQuantityIsItsComma)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    caixas.clear();
    ConferirLinhas(&t, caixas,
                   {{.regra = "a point in the quantity is its comma", .controle = u"DBEdit190"_s,
                     .digitado = u"1.5"_s, .foco = u"DBEdit191"_s, .texto = u"1,5"_s}});
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, *Currency::parseInvariant(u"1.5"_s));
    EXPECT_EQ(t.pedido().totais().totpro, Currency::fromInt(150));
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// Leaving a discount by Tab (or a click) derives the other form as Enter
// does: the order keeps the discount the screen shows, and a percentage
// over the seller's limit is refused there too.
TEST_P(TeclasDaOticaTest, LeavingADiscountByTabDerivesTheOtherForm)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    tecla("dbgven", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    digitar("DBEdit190", u"2"_s);
    tecla("DBEdit190", Qt::Key_Return);
    ASSERT_EQ(t.pedido().totais().totpro, Currency::fromInt(200));
    caixas.clear();
    const std::vector<QKeyCombination> tab{QKeyCombination(Qt::Key_Tab)};
    ConferirLinhas(&t, caixas,
                   {{.regra = "Tab leaves the discount value", .controle = u"DBEdit7"_s, .digitado = u"20"_s,
                     .teclas = tab}});
    EXPECT_EQ(t.pedido().totais().vdesc, Currency::fromInt(20)) << "the typed discount did not reach the order";
    EXPECT_EQ(campo("DBEdit8")->text(), u"10,00"_s);
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "Tab leaves a percentage within the limit for Confirma", .controle = u"DBEdit8"_s,
                        .digitado = u"5"_s, .teclas = tab, .foco = u"bt_Concluir"_s},
                       {.regra = "Tab leaves a percentage over the limit: refused, the focus stays",
                        .controle = u"DBEdit8"_s, .digitado = u"15"_s, .teclas = tab, .foco = u"DBEdit8"_s,
                        .mensagens = {u"Desconto não autorizado!"_s}},
                   });
    EXPECT_EQ(campo("DBEdit7")->text(), u"30,00"_s) << "the value follows the percentage left";
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// The cancellation walks the reason and the password on to "Confirma"
// without pressing it; Esc in the password closes the dialog.
TEST_P(TeclasDaOticaTest, TheCancellationWalksToConfirmaWithoutPressingIt)
{
    sales::Tf_CancelVendasOtica d(contexto, 4242, 1, nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == d.findChild<QWidget *>(u"motivo"_s); },
                                30000))
        << "the reason has no focus as the dialog is shown; the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    ConferirLinhas(&d, caixas,
                   {
                       {.regra = "reason goes to the password", .controle = u"motivo"_s,
                        .digitado = u"desistiu"_s, .foco = u"senha"_s, .texto = u"DESISTIU"_s},
                       {.regra = "password goes to Confirma", .controle = u"senha"_s, .digitado = u"x"_s,
                        .foco = u"Confirma"_s},
                   });
    ASSERT_TRUE(d.isVisible()) << "Enter closed the dialog";
    EXPECT_TRUE(ConferirTeclas(&d, caixas,
                               {.regra = "Esc in the password closes", .controle = u"senha"_s,
                                .teclas = {QKeyCombination(Qt::Key_Escape)}}));
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.cancelado);
}

// Items between orders: Enter moves along the dates and the status choice
// without running "Processar", Up goes back. The choice is one stop, its
// checked button, as Tab makes it.
TEST_P(TeclasDaOticaTest, ItemsBetweenOrdersWalkTheirDatesAndStatusesWithoutProcessing)
{
    sales::TFrmItensEntrePedidos d(db(), 101, u"LENTE MULTIFOCAL"_s);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const auto acima = [](const QString &de, const QString &para) {
        return LinhaDeTeclas{.regra = "Up goes back", .controle = de, .teclas = {QKeyCombination(Qt::Key_Up)},
                             .foco = para};
    };
    std::vector<LinhaDeTeclas> linhas =
        EnterEmOrdem({u"EditInicial"_s, u"EditFinal"_s, u"naoEfetivados"_s, u"Processar"_s});
    linhas.push_back(acima(u"EditFinal"_s, u"EditInicial"_s));
    linhas.push_back(acima(u"naoEfetivados"_s, u"EditFinal"_s));
    ConferirLinhas(&d, caixas, linhas);
    d.efetivados->setChecked(true);
    ConferirLinhas(&d, caixas,
                   {{.regra = "the chosen status goes on", .controle = u"efetivados"_s, .foco = u"Processar"_s},
                    acima(u"efetivados"_s, u"EditFinal"_s)});
    EXPECT_TRUE(d.efetivados->isChecked()) << "Up changed the status chosen";
    EXPECT_EQ(d.pedidos->model()->columnCount(), 0) << "Enter ran Processar";
}

// Items between orders: "Saldo Estoque:" is the balance of the order under
// the cursor, and a date typed in part is refused on leaving it, the focus
// put back. The second order's line names a store the product is not
// registered in, so its row reads no balance where the first reads 4.
TEST_P(TeclasDaOticaTest, ItemsBetweenOrdersShowTheBalanceOfTheRowUnderTheCursor)
{
    Session &s = db();
    s.command(u"UPDATE T_ITENS SET SLDATUAL = 4 WHERE CDITEM = 101"_s);
    const QDateTime dia(QDate(2024, 5, 2), QTime(10, 0));
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
              "(700, 1, 50, 9, 'A', 'BOL', ?), (701, 1, 60, 9, 'A', 'BOL', ?)"_s,
              {dia, dia.addDays(1)});
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, STATUS_IV) VALUES "
              "(700, 1, 1, 101, 1, 1200, 'A'), (701, 1, 1, 101, 2, 3, 'A')"_s);
    sales::TFrmItensEntrePedidos d(db(), 101, u"LENTE MULTIFOCAL"_s);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The refusal comes in the confirmation box, whose answer is not used.
    caixas.setDefaultAnswer(u"Sim"_s);
    ConferirTabelaDeTeclas(&d, caixas,
                   {{.regra = "a date typed in part is refused and keeps the focus", .controle = u"EditInicial"_s,
                     .digitado = u"010520"_s, .teclas = {QKeyCombination(Qt::Key_Tab)}, .foco = u"EditInicial"_s,
                     .mensagens = {u"  Data inválida, Verifique !!  "_s}},
                    {.regra = "a whole date passes", .controle = u"EditInicial"_s, .digitado = u"01052024"_s,
                     .foco = u"EditFinal"_s}});
    d.EditInicial->clear();
    d.findChild<QPushButton *>(u"Processar"_s)->click();
    auto *saldo = d.findChild<QLabel *>(u"lblSaldo"_s);
    ASSERT_NE(saldo, nullptr);
    ASSERT_EQ(d.pedidos->model()->rowCount(), 2);
    // Quantities as "##0.00": no thousands separator.
    EXPECT_EQ(d.lblTotal->text(), u"1203,00"_s);
    EXPECT_EQ(d.pedidos->model()->index(0, 0).data().toString(), u"700"_s);
    EXPECT_EQ(d.pedidos->model()->index(0, 3).data().toString(), u"1200,00"_s);
    EXPECT_EQ(d.vendedores->model()->index(0, 1).data().toString(), u"1203,00"_s);
    EXPECT_EQ(saldo->text(), u"4,00"_s) << "the first row's balance";
    ASSERT_EQ(d.focusWidget(), d.pedidos);
    QTest::keyClick(d.pedidos, Qt::Key_Down);
    EXPECT_EQ(saldo->text(), u"0,00"_s) << "the balance did not follow the cursor";
    QTest::keyClick(d.pedidos, Qt::Key_Up);
    EXPECT_EQ(saldo->text(), u"4,00"_s);
}

// The cancellation's refusals as a table, each typed into the dialog: an
// order already cancelled, a grouped one and one inside a grouping are
// refused with their texts even with the right password and reason, and
// the dialog closes; a wrong password is told before a missing reason and
// is emptied; "Não" to the confirmation writes nothing; "Sim" cancels.
TEST_P(TeclasDaOticaTest, TheCancellationRefusesAsItsTableSaysAndCancelsOnSim)
{
    Session &s = db();
    s.command(u"INSERT INTO T_USERS (CDUSU, SENHA, ATIVO) VALUES ('VENDEDOR', ?, 'S')"_s,
              {PasswordHash::hash(u"minhasenha"_s)});
    s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, TPENT, "
              "RESTRINGE_V, TROCREQ, TOTVEN_V, EMISVEN_V) VALUES "
              "(80, 800, 1, 50, 9, 'A', 'BOL', 'E', 'N', 'S', 100, ?), (81, 801, 1, 50, 9, 'C', 'BOL', 'E', 'N', 'N', 100, ?), "
              "(82, 802, 1, 50, 9, 'A', 'BOL', 'A', 'N', 'N', 100, ?), (83, 803, 1, 50, 9, 'B', 'BOL', 'E', 'N', 'N', 100, ?)"_s,
              {relogio.now(), relogio.now(), relogio.now(), relogio.now()});
    const QString invalido = u"Pedido Inválido!\n Pode ser: já cancelado, \nainda efetivado ou NFE emitida ativa!!!"_s;
    const QString senhaErrada = u"\nSenha não confere!"_s;
    const QString semMotivo = u"\nPara seu maior controle, favor informe o motivo de cancelamento deste pedido!"_s;
    const QString confirma = u"Confirma Cancelamento?"_s;
    const struct Caso
    {
        const char *regra;
        qint64 nrven;
        QString motivo, senha, resposta;
        QStringList mensagens;
        bool fechou;
        QString status;
        const char *foco = "";
    } casos[] = {
        {"an order already cancelled", 801, u"DESISTIU"_s, u"minhasenha"_s, u"OK"_s, {invalido}, true, u"C"_s},
        {"a grouped order", 802, u"DESISTIU"_s, u"minhasenha"_s, u"OK"_s,
         {u"Pedido Agrupado, não é possível cancelar nesta tela!"_s}, true, u"A"_s},
        {"an order inside a grouping", 803, u"DESISTIU"_s, u"minhasenha"_s, u"OK"_s,
         {u"Pedido faz parte de um agrupamento, não é possível cancelar!"_s}, true, u"B"_s},
        {"a wrong password, told before the missing reason", 800, QString(), u"errada"_s, u"OK"_s, {senhaErrada},
         false, u"A"_s, "motivo"},
        {"no reason", 800, u"   "_s, u"minhasenha"_s, u"OK"_s, {semMotivo}, false, u"A"_s, "motivo"},
        {"Não to the confirmation", 800, u"desistiu"_s, u"minhasenha"_s, u"Não"_s, {confirma}, false, u"A"_s},
        {"Sim cancels", 800, u"desistiu"_s, u"minhasenha"_s, u"Sim"_s, {confirma}, true, u"C"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        sales::Tf_CancelVendasOtica d(contexto, c.nrven, 1, nullptr);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto *motivo = d.findChild<QLineEdit *>(u"motivo"_s);
        auto *senha = d.findChild<QLineEdit *>(u"senha"_s);
        EXPECT_EQ(senha->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, senha), int(u'#'));
        QTest::keyClicks(motivo, c.motivo);
        QTest::keyClicks(senha, c.senha);
        caixas.clear();
        caixas.setDefaultAnswer(c.resposta);
        d.findChild<QPushButton *>(u"Confirma"_s)->click();
        QApplication::processEvents();
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(d.isVisible(), !c.fechou);
        EXPECT_EQ(s.scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {c.nrven}).toString(), c.status);
        if (*c.foco) {
            EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
            EXPECT_EQ(senha->text().isEmpty(), c.mensagens == QStringList{senhaErrada}) << "the password field";
        }
        if (c.nrven == 800 && !c.fechou)
            EXPECT_EQ(d.findChild<QLabel *>(u"tipo"_s)->text(), u"Troca"_s) << "an exchange is named so";
    }
    EXPECT_EQ(s.scalar(u"SELECT MOTIVOCANC FROM T_VENDAS WHERE NRVEN_V = 800"_s).toString(), u"DESISTIU"_s);
}

// The customer search typed into: the name has the focus and takes capitals;
// Enter searches (a leading blank inside the name, inactive customers never);
// "Confirma" answers and stays, Esc on it closes keeping the answer; Enter
// in the grid answers and closes, Esc there answers 0; "Fechar" answers 0;
// a tax number empties the name and trade name before searching.
TEST_P(TeclasDaOticaTest, TheCustomerSearchAnswersAsItsKeysSay)
{
    Session &s = db();
    s.command(u"UPDATE T_CLI SET CNPJ_CPFCLI = '12345678901', FANTCLI = 'LOJA DA MARIA' WHERE CDCLI = 50"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI) VALUES (70, 1, 'MARIANA INATIVA', 'N'), "
              "(71, 1, 'ANA MARIA', 'S')"_s);
    const auto abrir = [](sales::TF_PesquisaCliente &d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    };
    const auto codigos = [](const sales::TF_PesquisaCliente &d) {
        QStringList c;
        for (int r = 0; r < d.grade->model()->rowCount(); ++r)
            c << d.grade->model()->index(r, 0).data().toString();
        return c;
    };
    {
        sales::TF_PesquisaCliente d(s);
        abrir(d);
        EXPECT_EQ(d.focusWidget(), d.nome) << "the name has the focus";
        QTest::keyClicks(d.nome, u"maria"_s);
        EXPECT_EQ(d.nome->text(), u"MARIA"_s);
        QTest::keyClick(d.nome, Qt::Key_Return);
        EXPECT_EQ(codigos(d), QStringList{u"000050"_s}) << "the name starts with the text; the inactive one is left out";
        EXPECT_EQ(d.focusWidget(), d.grade);
        d.nome->selectAll();
        QTest::keyClicks(d.nome, u" maria"_s);
        QTest::keyClick(d.nome, Qt::Key_Return);
        EXPECT_EQ(codigos(d), (QStringList{u"000071"_s, u"000050"_s})) << "inside the name, by name";
        d.Confirma->click();
        EXPECT_EQ(d.codigo, 71);
        EXPECT_TRUE(d.isVisible()) << "Confirma leaves the dialog open";
        d.Confirma->setFocus();
        QTest::keyClick(d.Confirma, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.codigo, 71) << "Esc on Confirma keeps the answer";
        const QPalette p = d.grade->palette();
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Highlight), QColor(192, 220, 192));
        EXPECT_EQ(p.color(QPalette::Active, QPalette::HighlightedText), p.color(QPalette::Active, QPalette::Text));
    }
    {
        sales::TF_PesquisaCliente d(s);
        abrir(d);
        QTest::keyClicks(d.nome, u" maria"_s);
        QTest::keyClick(d.nome, Qt::Key_Return);
        QTest::keyClick(d.grade, Qt::Key_Down);
        QTest::keyClick(d.grade, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.codigo, 50) << "Enter in the grid takes its row";
    }
    {
        sales::TF_PesquisaCliente d(s);
        abrir(d);
        QTest::keyClicks(d.nome, u"ana"_s);
        QTest::keyClick(d.nome, Qt::Key_Return);
        d.Confirma->click();
        ASSERT_EQ(d.codigo, 71);
        d.Fechar->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.codigo, 0) << "Fechar after Confirma answers 0";
    }
    {
        sales::TF_PesquisaCliente d(s);
        abrir(d);
        QTest::keyClicks(d.nome, u"ana"_s);
        QTest::keyClick(d.nome, Qt::Key_Return);
        d.Confirma->click();
        QTest::keyClick(d.grade, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.codigo, 0) << "Esc in the grid answers 0";
    }
    {
        sales::TF_PesquisaCliente d(s);
        abrir(d);
        QTest::keyClicks(d.nome, u"joao"_s);
        QTest::keyClicks(d.fanta, u"outra"_s);
        QTest::keyClicks(d.cpf, u"12345678901"_s);
        QTest::keyClick(d.cpf, Qt::Key_Return);
        EXPECT_TRUE(d.nome->text().isEmpty() && d.fanta->text().isEmpty()) << "the tax number empties both";
        EXPECT_EQ(codigos(d), QStringList{u"000050"_s});
        QTest::keyClick(d.cid, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << "Esc in a filter closes";
        EXPECT_EQ(d.codigo, 0);
    }
}

// The reservations of a product: one row per customer of open orders (the
// quote and the effected order left out), the quantity as ",0.##", the
// balance, the reserved total and what is free as ",0.00", a negative free
// balance shown as it is; Esc in the grid closes.
TEST_P(TeclasDaOticaTest, TheReservationsListSumsPerCustomerAndShowsWhatIsFree)
{
    Session &s = db();
    const QDateTime dia(QDate(2024, 5, 2), QTime(10, 0));
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
              "(710, 1, 50, 9, 'A', 'BOL', ?), (711, 1, 50, 9, 'A', 'BOL', ?), (712, 1, 60, 9, 'A', 'ORC', ?), "
              "(713, 1, 60, 9, 'E', 'BOL', ?), (714, 1, 60, 9, 'A', 'BOL', ?)"_s,
              {dia, dia, dia, dia, dia});
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, STATUS_IV) VALUES "
              "(710, 1, 1, 101, 1, 1.5, 'A'), (711, 1, 1, 101, 1, 1000, 'A'), (712, 1, 1, 101, 1, 7, 'A'), "
              "(713, 1, 1, 101, 1, 9, 'E'), (714, 1, 1, 101, 1, 2, 'A'), (714, 1, 1, 102, 1, 30, 'A')"_s);
    sales::TF_ReservaDaOtica d(s, 101, Currency::fromInt(4));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QAbstractItemModel *m = d.grade->model();
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        titulos << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{u"Código"_s, u"Nome do Cliente"_s, u"Cidade"_s, u"DDD"_s, u"Fone"_s, u"Qtde"_s}));
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), u"000060"_s);
    EXPECT_EQ(m->index(0, 5).data().toString(), u"2"_s);
    EXPECT_EQ(m->index(1, 0).data().toString(), u"000050"_s);
    EXPECT_EQ(m->index(1, 5).data().toString(), u"1.001,5"_s) << "two orders of one customer summed";
    EXPECT_EQ(d.saldo->text(), u"4,00"_s);
    EXPECT_EQ(d.reservado->text(), u"1.003,50"_s);
    EXPECT_EQ(d.disponivel->text(), u"-999,50"_s);
    EXPECT_EQ(d.grade->palette().color(QPalette::Active, QPalette::Highlight), QColor(192, 220, 192));
    QApplication::setActiveWindow(&d);
    d.grade->setFocus();
    QTest::keyClick(d.grade, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible()) << "Esc in the grid closes";
}

// Multiple inclusion from the search: the item already on the order is
// skipped, the other comes in with quantity 1, and the boxes show that last
// row, so leaving the quantity does not pour the previous item's into it.
TEST_P(TeclasDaOticaTest, SeveralSearchRowsComeInAndTheLastStaysOpen)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    tecla("dbgven", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    ASSERT_EQ(t.pedido().linhas().at(0).cditem, 101);
    digitar("DBEdit190", u"3"_s);
    tecla("DBEdit190", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(3));
    digitar("DBEdit187", u"lente"_s);
    tecla("DBEdit187", Qt::Key_Return);
    ASSERT_TRUE(t.modoPesq());
    auto *grade = campo<QTableView>("dbgven");
    ASSERT_EQ(grade->model()->rowCount(), 2);
    grade->selectionModel()->select(grade->model()->index(1, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grade->selectionModel()->select(grade->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tecla("dbgven", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 2) << "the item already on the order came in again";
    EXPECT_EQ(t.pedido().linhas().at(1).cditem, 102);
    EXPECT_EQ(campo("DBEdit190")->text(), u"1"_s) << "the quantity box shows another row";
    EXPECT_EQ(campo("DBEdit187")->text(), u"LENTE SOLAR"_s);
    EXPECT_EQ(focado(), u"DBEdit190"_s);
    tecla("DBEdit190", Qt::Key_Return);
    EXPECT_EQ(t.pedido().linhas().at(1).quantidade, Currency::fromInt(1));
    EXPECT_EQ(t.pedido().linhas().at(0).quantidade, Currency::fromInt(3));
}

// The import number refuses an order not found, effected or cancelled with
// the user's code as the status bar shows it, emptied and keeping the focus;
// Enter on "Ped" goes to the prescription number.
TEST_P(TeclasDaOticaTest, TheImportNumberRefusesWithTheUsersCode)
{
    contexto.usuario.SetCDUSU(u"vendedor"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
                 "(720, 1, 50, 9, 'E', 'BOL', ?), (721, 1, 50, 9, 'C', 'BOL', ?)"_s,
                 {relogio.now(), relogio.now()});
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const std::vector<QKeyCombination> tab{QKeyCombination(Qt::Key_Tab)};
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "an order not found", .controle = u"prop"_s, .digitado = u"999"_s, .teclas = tab,
                        .foco = u"prop"_s, .mensagens = {u"Pedido não encontrado VENDEDOR!"_s}},
                       {.regra = "an effected order", .controle = u"prop"_s, .digitado = u"720"_s, .teclas = tab,
                        .foco = u"prop"_s, .mensagens = {u"Pedido Efetivado VENDEDOR!"_s}},
                       {.regra = "a cancelled order", .controle = u"prop"_s, .digitado = u"721"_s, .teclas = tab,
                        .foco = u"prop"_s, .mensagens = {u"Pedido Cancelado VENDEDOR!"_s}},
                       {.regra = "Enter on Ped goes to the prescription", .controle = u"rbPedido"_s,
                        .foco = u"DBEdit3"_s},
                   });
    EXPECT_TRUE(campo("prop")->text().isEmpty());
    EXPECT_TRUE(t.pedido().linhas().isEmpty());
}

// An imported order brings its payment type with the type's own rule: a
// type that pays no commission records the new order without the seller's.
TEST_P(TeclasDaOticaTest, AnImportedOrderKeepsItsPaymentTypesCommissionRule)
{
    Session &s = db();
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD, NAOCOMIS) VALUES (2, 'VALE', 'S', 'S', 'S')"_s);
    sales::TF_VendasOtica &t = abrirSobreOPedido730De(1, 2);
    ASSERT_FALSE(HasFailure());
    // The screen stands on a type that pays commission.
    tecla("dbprazo", Qt::Key_Return);
    auto *tipo = campo<QComboBox>("dbtipo");
    tipo->setCurrentIndex(tipo->findData(1));
    ASSERT_TRUE(tipo->currentText().endsWith(u"DINHEIRO"_s)) << tipo->currentText().toStdString();
    tecla("dbtipo", Qt::Key_Return);
    digitar("prop", u"730"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    ASSERT_TRUE(campo<QComboBox>("dbtipo")->currentText().endsWith(u"VALE"_s));
    ASSERT_GT(concluirComoAna(t), 0) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(Currency::fromVariant(s.scalar(u"SELECT COALESCE(COMVEN_V, 0) FROM T_VENDAS WHERE NRVEN_V = ?"_s,
                                             {t.ultimoPedido()})),
              Currency())
        << "the seller's commission on a type that pays none";
    EXPECT_EQ(s.scalar(u"SELECT CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {t.ultimoPedido()}).toInt(), 2);
}

// The header's lookups: leaving the seller code selects that seller's name
// in the combo; the prescription lookup (F2 or its button) writes the chosen
// number over the customer's prescriptions and keeps the typed one when
// cancelled, the focus back on the field.
TEST_P(TeclasDaOticaTest, TheSellerCodeAndThePrescriptionLookup)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN) VALUES (12, 'BRUNO', 'S', 'V', 1)"_s);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    digitar("DBEdit180", u"50"_s);
    tecla("DBEdit180", Qt::Key_Return);
    digitar("DBEdit4", u"12"_s);
    tecla("DBEdit4", Qt::Key_Tab);
    EXPECT_EQ(campo<QComboBox>("cbvende")->currentText(), u"BRUNO"_s);
    digitar("DBEdit4", u"9"_s);
    tecla("DBEdit4", Qt::Key_Return);
    EXPECT_EQ(campo<QComboBox>("cbvende")->currentText(), u"ANA"_s);

    digitar("DBEdit3", u"5"_s);
    dialogos.resposta.clear();
    tecla("DBEdit3", Qt::Key_F2);
    EXPECT_EQ(campo("DBEdit3")->text(), u"5"_s) << "a cancelled lookup keeps the number typed";
    EXPECT_EQ(focado(), u"DBEdit3"_s);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.at(0).tabela, u"t_receitas"_s);
    ASSERT_EQ(dialogos.pedidos.at(0).filtros.size(), 1);
    EXPECT_EQ(dialogos.pedidos.at(0).filtros.at(0).valor.toLongLong(), 50) << "the customer's prescriptions";
    dialogos.resposta = u"7"_s;
    campo<QPushButton>("SpeedButton1")->click();
    EXPECT_EQ(campo("DBEdit3")->text(), u"7"_s);
    EXPECT_EQ(focado(), u"DBEdit3"_s);
}

// The dialogs of the order take the theme's background as they open: the
// customer search (F2), the reservations ("r") and the items between
// orders ("e") of the product under the search cursor, and the
// cancellation from the consultation.
TEST_P(TeclasDaOticaTest, TheOrdersDialogsTakeTheThemesBackground)
{
    const QColor fundo(210, 230, 250);
    contexto.estilo.BackgroundColor = fundo;
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"CancelamentodeVendas1"_s});
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) "
                 "VALUES (740, 1, 50, 1, 9, 'A', 'BOL', ?)"_s,
                 {relogio.now()});
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QStringList vistos;
    const auto olhar = [&](QWidget *w) {
        vistos << w->objectName() + (w->palette().color(QPalette::Window) == fundo ? u" no tema"_s : u" fora"_s);
        w->close();
    };
    guarda.expect(olhar);
    tecla("DBEdit180", Qt::Key_F2);
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    guarda.expect(olhar);
    QTest::keyClicks(campo<QTableView>("dbgven"), u"r"_s);
    guarda.expect(olhar);
    QTest::keyClicks(campo<QTableView>("dbgven"), u"e"_s);
    campo<QTabBar>("TabSet1")->setCurrentIndex(1);
    auto *pagina = t.findChild<sales::ConsultaDosPedidosOticos *>();
    ASSERT_NE(pagina, nullptr);
    pagina->SpeedButton12->click();
    ASSERT_EQ(pagina->DBGrid4->rowCount(), 1);
    guarda.expect(olhar);
    pagina->BitBtn8->click();
    EXPECT_EQ(vistos, (QStringList{u"TF_PesquisaCliente no tema"_s, u"TF_ReservaDaOtica no tema"_s,
                                   u"TFrmItensEntrePedidos no tema"_s, u"Tf_CancelVendasOtica no tema"_s}));
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// Each status choice of the items between orders asks its own code of the
// order and of its line: "A" not effected, "E" effected, "O" quote.
TEST_P(TeclasDaOticaTest, ItemsBetweenOrdersListTheStatusChosen)
{
    Session &s = db();
    const QDateTime dia(QDate(2024, 5, 2), QTime(10, 0));
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
              "(750, 1, 50, 9, 'A', 'BOL', ?), (751, 1, 50, 9, 'E', 'BOL', ?), (752, 1, 60, 9, 'O', 'ORC', ?), "
              "(753, 1, 60, 9, 'A', 'BOL', ?)"_s,
              {dia, dia, dia, dia});
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, STATUS_IV) VALUES "
              "(750, 1, 1, 101, 1, 1, 'A'), (751, 1, 1, 101, 1, 2, 'E'), (752, 1, 1, 101, 1, 3, 'O'), "
              "(753, 1, 1, 101, 1, 4, 'E')"_s);
    sales::TFrmItensEntrePedidos d(db(), 101, u"LENTE MULTIFOCAL"_s);
    const struct
    {
        QRadioButton *escolha;
        QStringList pedidos;
        QString total;
    } casos[] = {
        {d.naoEfetivados, {u"750"_s}, u"1,00"_s},
        {d.efetivados, {u"751"_s}, u"2,00"_s},
        {d.orcamento, {u"752"_s}, u"3,00"_s},
    };
    for (const auto &c : casos) {
        c.escolha->setChecked(true);
        d.Processar();
        QStringList pedidos;
        for (int r = 0; r < d.pedidos->model()->rowCount(); ++r)
            pedidos << d.pedidos->model()->index(r, 0).data().toString();
        EXPECT_EQ(pedidos, c.pedidos) << c.escolha->text().toStdString();
        EXPECT_EQ(d.lblTotal->text(), c.total) << "an order and its line in different statuses count in neither";
    }
}

// The cancellation writes the user's code as the status bar shows it, in
// capitals, while the password is checked against the user's own row.
TEST_P(TeclasDaOticaTest, TheCancellationWritesTheUserInCapitals)
{
    Session &s = db();
    contexto.usuario.SetCDUSU(u"ana.b"_s);
    s.command(u"INSERT INTO T_USERS (CDUSU, SENHA, ATIVO) VALUES ('ana.b', ?, 'S')"_s, {PasswordHash::hash(u"s3nha"_s)});
    s.command(u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, TPENT, "
              "RESTRINGE_V, TROCREQ, TOTVEN_V, EMISVEN_V) VALUES (86, 860, 1, 50, 9, 'A', 'BOL', 'E', 'N', 'N', 100, ?)"_s,
              {relogio.now()});
    sales::Tf_CancelVendasOtica d(contexto, 860, 1, nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QTest::keyClicks(d.findChild<QLineEdit *>(u"motivo"_s), u"desistiu"_s);
    QTest::keyClicks(d.findChild<QLineEdit *>(u"senha"_s), u"s3nha"_s);
    caixas.setDefaultAnswer(u"Sim"_s);
    d.findChild<QPushButton *>(u"Confirma"_s)->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Cancelamento?"_s});
    EXPECT_EQ(s.scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 860"_s).toString(), u"C"_s);
    EXPECT_EQ(s.scalar(u"SELECT CODUSU_V FROM T_VENDAS WHERE NRVEN_V = 860"_s).toString().trimmed(), u"ANA.B"_s);
}

// F2 in a quantity above the stock opens the customer search alone: the
// stock message comes when the quantity is left for the customer code, once,
// not behind the search as it opens.
TEST_P(TeclasDaOticaTest, F2InAQuantityAboveTheStockOpensOnlyTheSearch)
{
    sales::TF_VendasOtica &t = abrir();
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    const QString estoque = u"1-Este item não pode ser vendido abaixo do saldo de estoque!\nQuantidade Disponível: 4"_s;
    digitar("DBEdit190", u"9"_s);
    QStringList durante;
    guarda.expect([&](QWidget *w) {
        // The search is up: the focus has left the quantity for it.
        QTest::qWaitForWindowActive(w);
        durante = caixas.texts();
        w->close();
    });
    tecla("DBEdit190", Qt::Key_F2);
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_FALSE(durante.contains(estoque)) << durante.join(u"|"_s).toStdString();
    EXPECT_EQ(caixas.texts().count(estoque), 1) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().first().quantidade, Currency::fromInt(4));
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    // A price typed before F2 is the row's when the search closes.
    digitar("DBEdit191", u"95"_s);
    guarda.expect([&](QWidget *w) {
        QTest::qWaitForWindowActive(w);
        w->close();
    });
    tecla("DBEdit191", Qt::Key_F2);
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_EQ(t.pedido().linhas().first().precpra, Currency::fromInt(95));
    EXPECT_EQ(t.pedido().totais().totpro, Currency::fromInt(4 * 95));
}

// Left once, the grid's list has its price as "Unitário" and no longer
// shows the discounted price and the row's discount; the search shows its
// own columns whole, and leaving it gives the list back the same way.
TEST_P(TeclasDaOticaTest, LeavingTheGridGivesTheListItsCaptions)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    auto *grade = campo<QTableView>("dbgven");
    const auto ler = [&] {
        QStringList vistos;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (!grade->isColumnHidden(c))
                vistos << grade->model()->headerData(c, Qt::Horizontal).toString();
        return vistos;
    };
    const QStringList antes{u"Emp"_s,     u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Und"_s,         u"Embalag"_s,
                            u"Peso Kg"_s, u"Qtde"_s,   u"Preço"_s,     u"Total"_s, u"Prç C/ Desc"_s, u"% Desc"_s};
    const QStringList depois{u"Emp"_s,     u"Código"_s, u"Descrição"_s, u"Marca"_s, u"Und"_s,
                             u"Embalag"_s, u"Peso Kg"_s, u"Qtde"_s,     u"Unitário"_s, u"Total"_s};
    EXPECT_EQ(ler(), antes);
    grade->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ler(), antes);
    campo("DBEdit1")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ler(), depois);
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    EXPECT_EQ(ler().size(), 12);
    campo("DBEdit1")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(t.modoPesq());
    EXPECT_EQ(ler(), depois);
}

// F2 in the search's grid opens the customer search; the focus then goes
// to the customer code, so the grid is left and the search ends.
TEST_P(TeclasDaOticaTest, F2InTheSearchLeavesTheGridForTheCustomerCode)
{
    sales::TF_VendasOtica &t = abrir();
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    guarda.expect([&](QWidget *w) {
        QTest::qWaitForWindowActive(w);
        w->close();
    });
    tecla("dbgven", Qt::Key_F2);
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    EXPECT_FALSE(t.modoPesq());
    auto *painel = t.findChild<QWidget *>(u"Panel1"_s);
    ASSERT_NE(painel, nullptr);
    EXPECT_FALSE(painel->isVisible());
}

// An imported order keeps its customer order number and its station's
// address when recorded, apart from its prescription number; a new order
// afterwards is back to the prescription box and this station.
TEST_P(TeclasDaOticaTest, AnImportedOrderIsRecordedWithItsCustomerOrderAndAddress)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
              "TPENT, NRRECEITA, NRPEDCLI_V, IP, VLR_ENTRADA, OBSVEN_V, EMISVEN_V) VALUES (740, 1, 50, 1, 9, 1, 1, 'A', "
              "'BOL', 'E', 7, 'OC-5521', '127.0.0.9', 25.5, 'ARMACAO PRETA', ?)"_s,
              {relogio.now()});
    LenteNoPedidoGravado(s, 740);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"Não"_s);
    const auto concluir = [&] {
        digitar("wsenha", u"segredo9"_s);
        campo<QPushButton>("bt_Concluir")->click();
        return t.ultimoPedido();
    };
    const auto gravado = [&](qint64 nrven) {
        QSqlQuery q = s.exec(u"SELECT NRPEDCLI_V, IP, NRRECEITA, VLR_ENTRADA, OBSVEN_V, TPENT, CDVEN_V FROM T_VENDAS "
                             "WHERE NRVEN_V = ?"_s,
                             {nrven});
        EXPECT_TRUE(q.next());
        return QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString(),
                           Currency::fromVariant(q.value(3)).toString(2), q.value(4).toString().trimmed(),
                           q.value(5).toString().trimmed(), q.value(6).toString()}
            .join(u" | "_s)
            .toStdString();
    };
    digitar("prop", u"740"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    ASSERT_EQ(campo("DBEdit3")->text(), u"7"_s);
    const qint64 importado = concluir();
    ASSERT_GT(importado, 740) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(gravado(importado), "OC-5521 | 127.0.0.9 | 7 | 25,50 | ARMACAO PRETA | E | 9");

    // The next order is a new one: nothing of the import is left behind.
    clienteMariaVendidoPorAna();
    digitar("DBEdit3", u"7"_s);
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    const qint64 novo = concluir();
    ASSERT_GT(novo, importado) << caixas.texts().join(u" | "_s).toStdString();
    // The delivery kind is the configuration's again (it names none here),
    // not the imported order's.
    EXPECT_EQ(gravado(novo), "7 | " + IpLocal().toStdString() + " | 7 | 0,00 |  |  | 9");
}

// Items between orders read whole: each order's row under its titles (its
// number, its day, the customer's name, the quantity), the sellers largest
// first with their summed quantity, an inactive seller's order in neither.
TEST_P(TeclasDaOticaTest, ItemsBetweenOrdersShowEachRowUnderItsTitles)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN) VALUES (10, 'BETO', 'S'), (11, 'INATIVO', 'N')"_s);
    const QDateTime dia(QDate(2024, 5, 2), QTime(10, 0));
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
              "(760, 1, 50, 9, 'A', 'BOL', ?), (761, 1, 60, 10, 'A', 'BOL', ?), (762, 1, 60, 9, 'A', 'BOL', ?), "
              "(763, 1, 50, 11, 'A', 'BOL', ?)"_s,
              {dia, dia.addDays(1), dia.addDays(2), dia});
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, STATUS_IV) VALUES "
              "(760, 1, 1, 101, 1, 1.5, 'A'), (761, 1, 1, 101, 1, 4, 'A'), (762, 1, 1, 101, 1, 2, 'A'), "
              "(763, 1, 1, 101, 1, 50, 'A')"_s);
    sales::TFrmItensEntrePedidos d(db(), 101, u"LENTE MULTIFOCAL"_s);
    d.findChild<QPushButton *>(u"Processar"_s)->click();
    const auto ler = [](const QAbstractItemModel *m) {
        QStringList linhas;
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        linhas << titulos.join(u" | "_s);
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList l;
            for (int c = 0; c < m->columnCount(); ++c)
                l << m->index(r, c).data().toString();
            linhas << l.join(u" | "_s);
        }
        return linhas.join(u"\n"_s).toStdString();
    };
    EXPECT_EQ(ler(d.pedidos->model()), "Pedido | Data Pedido | Cliente | Quant.\n"
                                       "760 | 02/05/2024 | MARIA DA SILVA | 1,50\n"
                                       "761 | 03/05/2024 | JOAO SEM LIMITE | 4,00\n"
                                       "762 | 04/05/2024 | JOAO SEM LIMITE | 2,00");
    EXPECT_EQ(ler(d.vendedores->model()), "Vendedor | Quant\nBETO | 4,00\nANA | 3,50");
    EXPECT_EQ(d.lblTotal->text(), u"7,50"_s);
}

// A window coming up over the import number is no leaving it: the number
// typed so far stays and nothing is looked up until the field is left.
TEST_P(TeclasDaOticaTest, AWindowOverTheImportNumberKeepsWhatIsTyped)
{
    PedidoGravadoParaImportar(db(), relogio.now());
    sales::TF_VendasOtica &t = abrir();
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    digitar("prop", u"73"_s);
    ASSERT_NO_FATAL_FAILURE(outraJanelaPorCima([&] {
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(campo("prop")->text(), u"73"_s);
    }));
    ASSERT_EQ(focado(), u"prop"_s);
    QTest::keyClicks(campo("prop"), u"0"_s);
    tecla("prop", Qt::Key_Tab);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().size(), 0);
    EXPECT_EQ(campo("DBEditOBS")->text(), u"ARMACAO PRETA"_s);
    EXPECT_EQ(campo("DBEdit180")->text(), u"50"_s);
}

// Imported by its number typed and left: a quote checks "Orç", an order
// "Ped"; "I" and "E" choose their delivery kind and any other leaves it
// empty; the note and the down payment come along.
TEST_P(TeclasDaOticaTest, AnImportedOrderTakesItsKindDeliveryNoteAndDownPayment)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
              "TPENT, VLR_ENTRADA, OBSVEN_V, EMISVEN_V) VALUES "
              "(770, 1, 50, 1, 9, 1, 1, 'A', 'ORC', 'I', 10, 'ORCADO', ?), "
              "(771, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'E', 20.5, 'ENTREGA', ?), "
              "(772, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'V', 0, 'BUSCA', ?)"_s,
              {relogio.now(), relogio.now(), relogio.now()});
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const struct
    {
        const char *numero, *esperado;
    } casos[] = {
        {"770", "Orç | IMEDIATA | ORCADO | 10,00"},
        {"771", "Ped | ENTREGAR | ENTREGA | 20,50"},
        {"772", "Ped |  | BUSCA | 0,00"},
    };
    for (const auto &c : casos) {
        digitar("prop", QString::fromLatin1(c.numero));
        tecla("prop", Qt::Key_Tab);
        const QString kind = campo<QRadioButton>("rbOrcamento")->isChecked() ? u"Orç"_s
                             : campo<QRadioButton>("rbPedido")->isChecked()  ? u"Ped"_s
                                                                             : u"?"_s;
        EXPECT_EQ((QStringList{kind, campo<QComboBox>("DbSep")->currentText(), campo("DBEditOBS")->text(),
                               campo("DBEdit5")->text()})
                      .join(u" | "_s)
                      .toStdString(),
                  c.esperado)
            << c.numero;
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
}

// Items between orders: "Processar" clicked while a date is typed in part
// does not list as if no date had been given; the date is refused first.
TEST_P(TeclasDaOticaTest, ItemsBetweenOrdersRefuseADateTypedInPartOnProcessar)
{
    Session &s = db();
    const QDateTime dia(QDate(2024, 5, 2), QTime(10, 0));
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
              "(780, 1, 50, 9, 'A', 'BOL', ?)"_s,
              {dia});
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, STATUS_IV, EMISVEN_IV) "
              "VALUES (780, 1, 1, 101, 1, 1, 'A', ?)"_s,
              {dia});
    sales::TFrmItensEntrePedidos d(db(), 101, u"LENTE MULTIFOCAL"_s);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    caixas.setDefaultAnswer(u"Sim"_s);
    d.EditInicial->setFocus();
    QTest::keyClicks(d.EditInicial, u"0106"_s);
    auto *processar = d.findChild<QPushButton *>(u"Processar"_s);
    QTest::mouseClick(processar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"  Data inválida, Verifique !!  "_s});
    EXPECT_EQ(d.pedidos->model()->rowCount(), 0) << "listed without the start date typed";
    EXPECT_EQ(d.focusWidget(), d.EditInicial);
    EXPECT_EQ(d.EditInicial->text(), u"01/06/"_s) << "what was typed stays";
}

// "R" on a search row opens the reservations of that row's product with the
// general balance the row shows: the second lens, not the first, with its
// own balance, its reserved quantity and what stays free.
TEST_P(TeclasDaOticaTest, TheReservationsOfTheSearchRowUnderTheCursor)
{
    Session &s = db();
    // Its balance here and in another store: the row shows both together.
    s.command(u"UPDATE T_SALDOIT SET SALDO = 9 WHERE CDITEM = 102"_s);
    s.command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO) VALUES (102, 1, 2, 5)"_s);
    const QDateTime dia(QDate(2024, 5, 2), QTime(10, 0));
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, STATUS_V, TPVEN_V, EMISVEN_V) VALUES "
              "(790, 1, 60, 9, 'A', 'BOL', ?), (791, 1, 50, 9, 'A', 'BOL', ?)"_s,
              {dia, dia});
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, STATUS_IV) VALUES "
              "(790, 1, 1, 102, 1, 2.5, 'A'), (791, 1, 1, 101, 1, 3, 'A')"_s);
    sales::TF_VendasOtica &t = abrir();
    QTableView *grade = lentesNaGrade();
    ASSERT_FALSE(HasFailure());
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(1, 0));
    QStringList visto;
    guarda.expect([&visto](QWidget *w) {
        if (auto *d = dynamic_cast<sales::TF_ReservaDaOtica *>(w)) {
            QAbstractItemModel *m = d->grade->model();
            for (int r = 0; r < m->rowCount(); ++r)
                visto << m->index(r, 0).data().toString() + u" "_s + m->index(r, 5).data().toString();
            visto << d->saldo->text() << d->reservado->text() << d->disponivel->text();
        }
        w->close();
    });
    QTest::keyClicks(grade, u"R"_s);
    QApplication::processEvents();
    EXPECT_EQ(visto.join(u" | "_s).toStdString(), "000060 2,5 | 14,00 | 2,50 | 11,50");
    EXPECT_TRUE(t.modoPesq());
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// Multiple inclusion carries the brand only for who holds "Pedido de Vendas
// - Ver fabricante"; either way the rows come in with quantity 1 and the
// item's own minimum price, 0,01 for the item that has none.
TEST_P(TeclasDaOticaTest, SeveralSearchRowsTakeTheBrandOnlyWithItsRight)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 70 WHERE CDITEM = 102"_s);
    const struct
    {
        bool direito;
        const char *esperado;
    } casos[] = {
        {false, "101  1 0,01 | 102  1 70,00"},
        {true, "101 ZEISS 1 0,01 | 102 HOYA 1 70,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.direito ? "right held" : "right withheld");
        QStringList direitos{u"Vendas1"_s, u"FaturamentoPorvenda1"_s};
        if (c.direito)
            direitos << u"PedidodeVendasVerfabricante1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
        sales::TF_VendasOtica &t = abrir();
        QTableView *grade = lentesNaGrade();
        ASSERT_FALSE(HasFailure());
        grade->selectionModel()->select(grade->model()->index(0, 0),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        grade->selectionModel()->select(grade->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        tecla("dbgven", Qt::Key_Return);
        QStringList linhas;
        for (const sales::otica::LinhaOtica &l : t.pedido().linhas())
            linhas << u"%1 %2 %3 %4"_s.arg(l.cditem).arg(l.marca, l.quantidade.toString(0), l.precmin.toString(2));
        EXPECT_EQ(linhas.join(u" | "_s).toStdString(), c.esperado);
        // Recorded as the rows hold them.
        tecla("DBEdit190", Qt::Key_Return);
        digitar("wsenha", u"segredo9"_s);
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        caixas.setDefaultAnswer(u"Não"_s);
        campo<QPushButton>("bt_Concluir")->click();
        caixas.setDefaultAnswer(u"OK"_s);
        ASSERT_GT(t.ultimoPedido(), 0) << caixas.texts().join(u"|"_s).toStdString();
        QSqlQuery q = db().exec(u"SELECT CDITEM_IV, MARCA_IV, QTDESOL_IV, PRECMIN_IV FROM T_ITSVEN WHERE NRVEN_IV = ? "
                                "ORDER BY CDITEM_IV"_s,
                                {t.ultimoPedido()});
        QStringList gravadas;
        while (q.next())
            gravadas << u"%1 %2 %3 %4"_s.arg(q.value(0).toString(), q.value(1).toString().trimmed(),
                                             Currency::fromVariant(q.value(2)).toString(0),
                                             Currency::fromVariant(q.value(3)).toString(2));
        EXPECT_EQ(gravadas.join(u" | "_s).toStdString(), c.esperado);
        tela.reset();
    }
}

// Enter in the payment condition offers its types at once: the focus goes
// to the payment type with its list dropped down; Enter in the list takes
// the type and moves on to the seller code, as Enter in the type does.
TEST_P(TeclasDaOticaTest, EnterInTheConditionDropsTheTypesList)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (2, 'VALE', 'S', 'S')"_s);
    abrirAtivaComMaria();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(focado(), u"dbprazo"_s);
    tecla("dbprazo", Qt::Key_Return);
    auto *tipo = campo<QComboBox>("dbtipo");
    EXPECT_EQ(focado(), u"dbtipo"_s);
    ASSERT_TRUE(tipo->view()->isVisible()) << "the types' list is dropped down";
    ASSERT_EQ(tipo->count(), 2);
    EXPECT_TRUE(tipo->currentText().endsWith(u"DINHEIRO"_s)) << tipo->currentText().toStdString();
    QTest::keyClick(tipo->view(), Qt::Key_Down);
    QTest::keyClick(tipo->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(tipo->view()->isVisible());
    EXPECT_TRUE(tipo->currentText().endsWith(u"VALE"_s)) << tipo->currentText().toStdString();
    EXPECT_EQ(focado(), u"DBEdit4"_s);
}

// The seller combo follows the seller code typed, also to no seller when the
// code is of none or of an inactive seller (the combo lists the active ones):
// the order is then refused for its seller, even for an administrator,
// instead of being recorded with that code under the name of the one chosen
// before.
TEST_P(TeclasDaOticaTest, ASellerCodeOfNoSellerLeavesTheOrderWithoutSeller)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN) VALUES (12, 'BRUNO', 'S', 'V', 1), "
                 "(11, 'INATIVO', 'N', 'V', 1)"_s);
    contexto.sessao.administrador = true;
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    clienteMariaVendidoPorAna();
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    const struct
    {
        const char *codigo, *vendedor;
    } casos[] = {{"12", "BRUNO"}, {"77", ""}, {"9", "ANA"}, {"77", ""}};
    for (const auto &k : casos) {
        digitar("DBEdit4", QString::fromLatin1(k.codigo));
        tecla("DBEdit4", Qt::Key_Tab);
        EXPECT_EQ(campo<QComboBox>("cbvende")->currentText().toStdString(), k.vendedor) << k.codigo;
    }
    caixas.clear();
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    campo<QPushButton>("bt_Concluir")->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o Vendedor."_s});
    EXPECT_EQ(t.ultimoPedido(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
    const struct
    {
        const char *codigo, *vendedor;
    } inativo[] = {{"12", "BRUNO"}, {"11", ""}};
    for (const auto &k : inativo) {
        digitar("DBEdit4", QString::fromLatin1(k.codigo));
        tecla("DBEdit4", Qt::Key_Tab);
        EXPECT_EQ(campo<QComboBox>("cbvende")->currentText().toStdString(), k.vendedor) << k.codigo;
    }
    caixas.clear();
    campo<QPushButton>("bt_Concluir")->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o Vendedor."_s});
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0);
}

// The order records the seller's code: a code emptied, by the keys or by a
// paste of nothing over it, leaves the combo on no seller instead of showing
// the seller chosen before while the order would go out without one.
TEST_P(TeclasDaOticaTest, AnEmptiedSellerCodeLeavesTheOrderWithoutSeller)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN) VALUES (12, 'BRUNO', 'S', 'V', 1)"_s);
    contexto.sessao.administrador = true;
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    clienteMariaVendidoPorAna();
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    const Qt::Key apagar[] = {Qt::Key_Backspace, Qt::Key_Delete};
    for (const Qt::Key k : apagar) {
        digitar("DBEdit4", u"12"_s);
        tecla("DBEdit4", Qt::Key_Tab);
        ASSERT_EQ(campo<QComboBox>("cbvende")->currentText(), u"BRUNO"_s);
        digitar("DBEdit4", {});
        QTest::keyClick(campo("DBEdit4"), k);
        EXPECT_EQ(campo("DBEdit4")->text(), QString());
        tecla("DBEdit4", Qt::Key_Tab);
        EXPECT_EQ(campo<QComboBox>("cbvende")->currentText().toStdString(), "") << k;
        caixas.clear();
        caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
        campo<QPushButton>("bt_Concluir")->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Informe o Vendedor."_s}) << k;
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VENDAS"_s).toInt(), 0) << k;
    }
}

// A concluded order leaves a new one: the seller code is empty again with
// the combo, and passing it by Tab brings back no seller of the order before.
TEST_P(TeclasDaOticaTest, AfterAConclusionTheSellerCodeIsEmptyAgain)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    clienteMariaVendidoPorAna();
    ASSERT_EQ(campo("DBEdit4")->text(), u"9"_s);
    digitar("DBEdit1", u"101"_s);
    tecla("DBEdit1", Qt::Key_Return);
    ASSERT_GT(concluirComoAna(t), 0) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(campo("DBEdit4")->text().toStdString(), "");
    EXPECT_EQ(campo<QComboBox>("cbvende")->currentText().toStdString(), "");
    tecla("DBEdit4", Qt::Key_Tab);
    EXPECT_EQ(campo<QComboBox>("cbvende")->currentText().toStdString(), "");
}

// The configuration's default delivery kind is the one chosen when the
// screen opens, and the one the order's rows are recorded with; a kind the
// list does not hold leaves it on none.
TEST_P(TeclasDaOticaTest, TheDefaultDeliveryKindIsTheConfigurations)
{
    const struct
    {
        const char *padrao, *escolhida, *entregar;
    } casos[] = {
        {"ENTREGAR", "ENTREGAR", "S"},
        {"VEM BUSCAR", "VEM BUSCAR", "N"},
        {"IMEDIATA", "IMEDIATA", "N"},
        {"RETIRAR", "", nullptr},
        {"", "", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.padrao);
        contexto.config.setField(u"ENTREGAPADRAO", QString::fromLatin1(c.padrao));
        sales::TF_VendasOtica &t = abrir();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
        EXPECT_EQ(campo<QComboBox>("DbSep")->currentText().toStdString(), c.escolhida);
        if (!c.entregar) {
            EXPECT_EQ(campo<QComboBox>("DbSep")->currentIndex(), -1);
            continue;
        }
        clienteMariaVendidoPorAna();
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        const qint64 nrven = concluirComoAna(t);
        ASSERT_GT(nrven, 0) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT ENTREGAR FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {nrven}).toString().toStdString(),
                  c.entregar);
    }
}

// The note typed on the order is replaced only by the note of an order
// imported: passing through an empty import number or an import refused
// keeps it.
TEST_P(TeclasDaOticaTest, TheNoteTypedStaysUnlessAnOrderIsImported)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, "
                 "TPVEN_V, OBSVEN_V, EMISVEN_V) VALUES (730, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'ARMACAO PRETA', ?), "
                 "(731, 1, 50, 1, 9, 1, 1, 'E', 'BOL', 'EFETIVADO', ?)"_s,
                 {relogio.now(), relogio.now()});
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    digitar("DBEditOBS", u"ENTREGAR CEDO"_s);
    const struct
    {
        const char *numero, *mensagem, *nota;
    } casos[] = {
        {"", "", "ENTREGAR CEDO"},
        {"99", "Pedido não encontrado VENDEDOR!", "ENTREGAR CEDO"},
        {"731", "Pedido Efetivado VENDEDOR!", "ENTREGAR CEDO"},
        {"730", "", "ARMACAO PRETA"},
    };
    for (const auto &c : casos) {
        caixas.clear();
        digitar("prop", QString::fromUtf8(c.numero));
        tecla("prop", Qt::Key_Tab);
        EXPECT_EQ(caixas.texts().join(u"|"_s).toStdString(), c.mensagem) << c.numero;
        EXPECT_EQ(campo("DBEditOBS")->text().toStdString(), c.nota) << c.numero;
    }
}

// The imported order is the user's to change: passing the import number
// again on the way through the header, unchanged, brings nothing back over
// the lines added and the note typed since; another number typed imports it.
TEST_P(TeclasDaOticaTest, PassingTheImportNumberAgainKeepsTheOrderAsChanged)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, "
              "TPVEN_V, OBSVEN_V, EMISVEN_V) VALUES (740, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'ARMACAO PRETA', ?), "
              "(741, 1, 60, 1, 9, 1, 1, 'A', 'BOL', 'OUTRA ARMACAO', ?)"_s,
              {relogio.now(), relogio.now()});
    LenteNoPedidoGravado(s, 740);
    LenteNoPedidoGravado(s, 741);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const auto pedido = [&] {
        QStringList itens;
        for (const auto &l : t.pedido().linhas())
            itens << QString::number(l.cditem);
        return (campo("DBEdit180")->text() + u" | "_s + itens.join(u","_s) + u" | "_s + campo("DBEditOBS")->text())
            .toStdString();
    };
    digitar("prop", u"740"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(pedido(), "50 | 101 | ARMACAO PRETA");
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    digitar("DBEditOBS", u"ENTREGAR CEDO"_s);
    ASSERT_EQ(pedido(), "50 | 101,102 | ENTREGAR CEDO");
    tecla("prop", Qt::Key_Tab);
    EXPECT_EQ(pedido(), "50 | 101,102 | ENTREGAR CEDO");
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(campo("prop")->text(), u"740"_s);
    digitar("prop", u"741"_s);
    tecla("prop", Qt::Key_Tab);
    EXPECT_EQ(pedido(), "60 | 101 | OUTRA ARMACAO");
}

// The imported order keeps its own seller also when another seller bears
// the same name: the code is the order's, the combo shows the name.
TEST_P(TeclasDaOticaTest, AnImportedOrderKeepsItsSellerWhenTwoShareTheName)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN) VALUES (12, 'ANA', 'S')"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, "
              "TPVEN_V, EMISVEN_V) VALUES (740, 1, 50, 1, 9, 1, 1, 'A', 'BOL', ?)"_s,
              {relogio.now()});
    LenteNoPedidoGravado(s, 740);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    digitar("prop", u"740"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(campo("DBEdit4")->text().toStdString(), "9");
    EXPECT_EQ(campo<QComboBox>("cbvende")->currentText().toStdString(), "ANA");
    // Recorded under the order's seller, with that seller's password.
    caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
    caixas.setDefaultAnswer(u"Não"_s);
    digitar("wsenha", u"segredo9"_s);
    campo<QPushButton>("bt_Concluir")->click();
    const qint64 gravado = t.ultimoPedido();
    ASSERT_GT(gravado, 740) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(s.scalar(u"SELECT CDVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {gravado}).toInt(), 9);
}

// Several search rows come in in the order they were chosen, not in the
// order the search lists them.
TEST_P(TeclasDaOticaTest, SeveralSearchRowsComeInTheOrderChosen)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, PRECO, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CODCST, UNDVEN, PERCOM) VALUES (103, 1, 'LENTE BIFOCAL', 'ZEISS', 90, 0, 40, 'N', 'S', '000', 'UN', 0)"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 4 WHERE CDEMP = 1"_s);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    pesquisarLentes();
    ASSERT_TRUE(t.modoPesq());
    auto *grade = campo<QTableView>("dbgven");
    ASSERT_EQ(grade->model()->rowCount(), 3);
    QStringList listados;
    for (int r = 0; r < 3; ++r)
        listados << grade->model()->index(r, 1).data().toString().trimmed();
    const auto escolher = [&](int r, QItemSelectionModel::SelectionFlags f) {
        grade->selectionModel()->select(grade->model()->index(r, 0), f | QItemSelectionModel::Rows);
    };
    escolher(2, QItemSelectionModel::ClearAndSelect);
    escolher(0, QItemSelectionModel::Select);
    escolher(1, QItemSelectionModel::Select);
    tecla("dbgven", Qt::Key_Return);
    QStringList itens;
    for (const auto &l : t.pedido().linhas())
        itens << QString::number(l.cditem);
    const QStringList escolhidos{listados.at(2), listados.at(0), listados.at(1)};
    EXPECT_EQ(itens.join(u","_s).toStdString(), escolhidos.join(u","_s).toStdString())
        << listados.join(u","_s).toStdString();
}

// The import number takes digits only, as the customer code beside it: a
// "." typed after the number is refused aloud and left out, so leaving the
// field imports the order the box shows instead of finding none.
TEST_P(TeclasDaOticaTest, APointTypedInTheImportNumberIsRefusedAndTheOrderImported)
{
    sales::TF_VendasOtica &t = abrirSobreOPedido730();
    const QString somenteNumeros = u"\rInforme somente números!"_s;
    const std::vector<QKeyCombination> tab{QKeyCombination(Qt::Key_Tab)};
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "a point after the number", .controle = u"prop"_s, .digitado = u"730."_s,
                        .teclas = tab, .foco = u"dbgven"_s, .texto = u"730"_s, .mensagens = {somenteNumeros}},
                   });
    ASSERT_EQ(t.pedido().linhas().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().at(0).cditem, 101);
    EXPECT_EQ(campo("prop")->text(), u"730"_s);
    EXPECT_EQ(campo("DBEditOBS")->text(), u"ARMACAO PRETA"_s);
    EXPECT_EQ(campo("DBEdit180")->text(), u"50"_s);
    ConferirLinhas(&t, caixas,
                   {
                       {.regra = "a letter and a comma in the number", .controle = u"prop"_s, .digitado = u"7a3,0"_s,
                        .teclas = {}, .texto = u"730"_s, .mensagens = {somenteNumeros, somenteNumeros}},
                   });
}

// The import, prescription and seller numbers take digits only when pasted
// too: a pasted text with anything else is refused aloud and the field
// keeps what it held, so leaving it imports the order, opens the
// prescription or chooses the seller the box shows; a pasted number is taken.
TEST_P(TeclasDaOticaTest, ANumberPastedWithAPointIsRefusedAndTheNumberPastedAloneTaken)
{
    sales::TF_VendasOtica &t = abrirSobreOPedido730();
    const QString somenteNumeros = u"\rInforme somente números!"_s;
    const auto colar = [&](const char *nome, const QString &texto) {
        QGuiApplication::clipboard()->setText(texto);
        QLineEdit *e = campo(nome);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    };
    struct Caso
    {
        const char *campo, *antes, *colado, *fica;
        bool recusado;
    };
    for (const Caso &c : {Caso{"prop", "", "730.", "", true}, Caso{"prop", "7", "30,", "7", true},
                          Caso{"DBEdit3", "", "7.", "", true}, Caso{"DBEdit3", "", "a7", "", true},
                          Caso{"DBEdit4", "", "9.", "", true}}) {
        caixas.clear();
        QLineEdit *e = campo(c.campo);
        {
            const QSignalBlocker b(e);
            e->setText(QString::fromLatin1(c.antes));
        }
        e->setModified(false);
        colar(c.campo, QString::fromLatin1(c.colado));
        EXPECT_EQ(e->text(), QString::fromLatin1(c.fica)) << c.campo << " " << c.colado;
        EXPECT_EQ(caixas.texts(), c.recusado ? QStringList{somenteNumeros} : QStringList{})
            << c.campo << " " << c.colado;
        e->clear();
    }
    EXPECT_TRUE(t.pedido().linhas().isEmpty()) << "nothing imported by a refused paste";

    caixas.clear();
    campo("prop")->clear();
    colar("prop", u"730"_s);
    EXPECT_EQ(campo("prop")->text(), u"730"_s);
    QTest::keyClick(campo("prop"), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(t.pedido().linhas().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(t.pedido().linhas().at(0).cditem, 101);
    EXPECT_EQ(campo("DBEdit180")->text(), u"50"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    campo("DBEdit3")->clear();
    colar("DBEdit3", u"7"_s);
    QTest::keyClick(campo("DBEdit3"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(campo<QLabel>("lente00")->text(), u"1,25"_s);

    campo<QComboBox>("cbvende")->setCurrentIndex(campo<QComboBox>("cbvende")->findText(QString()));
    campo("DBEdit4")->clear();
    colar("DBEdit4", u"9"_s);
    QTest::keyClick(campo("DBEdit4"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(campo<QComboBox>("cbvende")->currentText(), u"ANA"_s);
}

// An imported order shows its own seller's entry of the list, not that of
// another seller bearing the same name; an inactive seller has no entry,
// so the list shows none and the order waits for a seller to be chosen,
// also from an administrator, instead of being recorded under a name the
// screen does not show.
TEST_P(TeclasDaOticaTest, AnImportedOrderShowsItsOwnSellerOrNoneWhenInactive)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN, SENHA) VALUES "
              "(4, 'ANA', 'S', 'V', 1, ?), (15, 'ANA', 'N', 'V', 1, ?), (16, 'CARLOS', 'N', 'V', 1, ?)"_s,
              {PasswordHash::hash(u"segredo4"_s), PasswordHash::hash(u"segredo15"_s),
               PasswordHash::hash(u"segredo16"_s)});
    struct Caso
    {
        qint64 pedido;
        int cdven;
        int entrada; // of the list "", ANA 4, ANA 9
        const char *senha;
        const char *recusa;
    };
    const Caso casos[] = {
        {750, 9, 2, "segredo9", ""},
        {751, 4, 1, "segredo4", ""},
        {752, 15, 0, "segredo15", "Informe o Vendedor."},
        {753, 16, 0, "segredo16", "Informe o Vendedor."},
    };
    for (const Caso &c : casos) {
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, "
                  "TPVEN_V, EMISVEN_V) VALUES (?, 1, 50, 1, ?, 1, 1, 'A', 'BOL', ?)"_s,
                  {c.pedido, c.cdven, relogio.now()});
        LenteNoPedidoGravado(s, c.pedido);
    }
    for (const bool administrador : {false, true}) {
        for (const Caso &c : casos) {
            const std::string onde = std::to_string(c.pedido) + (administrador ? " administrator" : " seller");
            contexto.sessao.administrador = administrador;
            sales::TF_VendasOtica &t = abrir();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
            caixas.answerAlways(u"Confirma Pedido ?"_s, u"Sim"_s);
            caixas.setDefaultAnswer(*c.recusa ? u"OK"_s : u"Não"_s);
            auto *lista = campo<QComboBox>("cbvende");
            ASSERT_EQ(lista->count(), 3) << onde;
            digitar("prop", QString::number(c.pedido));
            tecla("prop", Qt::Key_Tab);
            ASSERT_EQ(t.pedido().linhas().size(), 1) << onde;
            EXPECT_EQ(campo("DBEdit4")->text().toStdString(), std::to_string(c.cdven)) << onde;
            EXPECT_EQ(lista->currentIndex(), c.entrada) << onde;
            EXPECT_EQ(lista->currentText().toStdString(), c.entrada ? "ANA" : "") << onde;
            caixas.clear();
            if (!administrador)
                digitar("wsenha", QString::fromLatin1(c.senha));
            campo<QPushButton>("bt_Concluir")->click();
            const qint64 gravado = s.scalar(u"SELECT MAX(NRVEN_V) FROM T_VENDAS"_s).toLongLong();
            if (*c.recusa) {
                EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), c.recusa) << onde;
                EXPECT_EQ(gravado, 753) << onde << ": nothing recorded";
            } else {
                ASSERT_GT(gravado, 753) << onde << " " << caixas.texts().join(u" | "_s).toStdString();
                EXPECT_EQ(s.scalar(u"SELECT CDVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {gravado}).toInt(), c.cdven)
                    << onde;
                s.command(u"DELETE FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {gravado});
                s.command(u"DELETE FROM T_VENDAS WHERE NRVEN_V = ?"_s, {gravado});
            }
        }
    }
}

// An imported order brings its own payment condition, not the one the
// screen stood on, with the condition's restriction, and its payment type;
// the new order is recorded with both, the restriction on its stock request.
TEST_P(TeclasDaOticaTest, AnImportedOrderTakesItsOwnPaymentCondition)
{
    Session &s = db();
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN, RESTRV) VALUES (2, 'BOLETO 30', 'S', 'N', 'S')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (2, 'VALE', 'S', 'S')"_s);
    sales::TF_VendasOtica &t = abrirSobreOPedido730De(2, 2);
    ASSERT_FALSE(HasFailure());
    auto *prazo = campo<QComboBox>("dbprazo");
    auto *tipo = campo<QComboBox>("dbtipo");
    tecla("dbprazo", Qt::Key_Return);
    ASSERT_TRUE(prazo->currentText().endsWith(u"A VISTA"_s)) << prazo->currentText().toStdString();
    digitar("prop", u"730"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_TRUE(prazo->currentText().endsWith(u"BOLETO 30"_s)) << prazo->currentText().toStdString();
    EXPECT_TRUE(tipo->currentText().endsWith(u"VALE"_s)) << tipo->currentText().toStdString();
    ASSERT_GT(concluirComoAna(t), 730) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = s.exec(u"SELECT CDFPG_V, CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {t.ultimoPedido()});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(u"%1 %2"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).toStdString(), "2 2");
    q.finish();
    // The condition's restriction goes with the item's stock request.
    EXPECT_EQ(s.scalar(u"SELECT RESTRINGE_V FROM T_ITSRQV WHERE NRVEN_V = ?"_s, {t.ultimoPedido()}).toString().trimmed(),
              u"S"_s);
}

// The imported order's customer and prescription are checked as leaving
// their fields would: the screen names the order's customer with its
// billing status, and the prescription group shows the order's
// prescription, or nothing for an order without one, never the one of the
// order typed before.
TEST_P(TeclasDaOticaTest, AnImportedOrderShowsItsCustomerAndItsPrescription)
{
    Session &s = db();
    s.command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, ESFE_LOD, OBS) VALUES "
              "(8, 60, 1, 'DRA. LONGE', -2.5, 'USAR DE DIA')"_s);
    s.command(u"UPDATE T_RECEITAS SET OBS = 'PARA LEITURA' WHERE AUTOCOD = 7"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
              "NRRECEITA, EMISVEN_V) VALUES (745, 1, 60, 1, 9, 1, 1, 'A', 'BOL', 8, ?), "
              "(746, 1, 50, 1, 9, 1, 1, 'A', 'BOL', NULL, ?)"_s,
              {relogio.now(), relogio.now()});
    LenteNoPedidoGravado(s, 745);
    LenteNoPedidoGravado(s, 746);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    clienteMariaVendidoPorAna();
    ASSERT_EQ(abrirReceita(u"7"_s), u"1,25"_s);
    const auto mostrado = [&] {
        // The doctors and notes of the prescriptions, wherever the group shows them.
        const QStringList dados{u"DR. OLHO"_s, u"PARA LEITURA"_s, u"DRA. LONGE"_s, u"USAR DE DIA"_s};
        QStringList doutores;
        for (const QLabel *l : campo<QWidget>("GroupBox1")->findChildren<QLabel *>())
            if (dados.contains(l->text()))
                doutores << l->text();
        return (campo("nomecli")->text().trimmed() + u" | "_s + campo<QLabel>("Panel7")->text() + u" | "_s
                + campo("DBEdit3")->text() + u" | "_s + campo<QLabel>("lente00")->text() + u" | "_s
                + doutores.join(u","_s))
            .toStdString();
    };
    ASSERT_EQ(mostrado(), "MARIA DA SILVA | Liberado Para Faturamento | 7 | 1,25 | DR. OLHO,PARA LEITURA");
    digitar("prop", u"745"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_EQ(mostrado(), "JOAO SEM LIMITE | Bloqueado Para Faturamento | 8 | -2,50 | DRA. LONGE,USAR DE DIA");
    digitar("prop", u"746"_s);
    tecla("prop", Qt::Key_Tab);
    EXPECT_EQ(mostrado(), "MARIA DA SILVA | Liberado Para Faturamento |  |  | ");
}

// The prescription group read whole: each of the twenty values under its
// column ("ESFÉR" … "A C O") in the row of its eye ("O D", "O E") and in the
// block of its distance ("LONGE", "PERTO"), every value of its own.
TEST_P(TeclasDaOticaTest, ThePrescriptionGroupShowsEachValueInItsPlace)
{
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, "
                 "ESFE_LOD, CILI_LOD, EIXO_LOD, DNP_LOD, ACO_LOD, ESFE_LOE, CILI_LOE, EIXO_LOE, DNP_LOE, ACO_LOE, "
                 "ESFE_POD, CILI_POD, EIXO_POD, DNP_POD, ACO_POD, ESFE_POE, CILI_POE, EIXO_POE, DNP_POE, ACO_POE) "
                 "VALUES (12, 50, 1, 'DR. GRADE', 1.25, -0.5, 90, 31.5, 0.75, 1.5, -0.75, 85, 32, 1, "
                 "2.25, -0.25, 95, 30, 0.5, 2.5, -1, 80, 29.5, 0.25)"_s);
    abrir();
    clienteMariaVendidoPorAna();
    ASSERT_EQ(abrirReceita(u"12"_s), u"1,25"_s);
    auto *grade = qobject_cast<QGridLayout *>(campo<QWidget>("GroupBox1")->layout());
    ASSERT_NE(grade, nullptr);
    const auto texto = [&](int linha, int coluna) {
        QLayoutItem *i = grade->itemAtPosition(linha, coluna);
        auto *l = i ? qobject_cast<QLabel *>(i->widget()) : nullptr;
        return l ? l->text() : u"?"_s;
    };
    QStringList lido;
    for (int bloco = 0; bloco < 2; ++bloco) {
        const int c0 = bloco * 6;
        for (int linha = 1; linha <= 2; ++linha) {
            QStringList l{texto(0, c0) + u" "_s + texto(linha, c0) + u":"_s};
            for (int k = 1; k <= 5; ++k)
                l << texto(0, c0 + k) + u" "_s + texto(linha, c0 + k);
            lido << l.join(u" "_s);
        }
    }
    EXPECT_EQ(lido.join(u"\n"_s).toStdString(),
              "LONGE O D: ESFÉR 1,25 CILIND -0,50 EIXO 90,00 D N P 31,50 A C O 0,75\n"
              "LONGE O E: ESFÉR 1,50 CILIND -0,75 EIXO 85,00 D N P 32,00 A C O 1,00\n"
              "PERTO O D: ESFÉR 2,25 CILIND -0,25 EIXO 95,00 D N P 30,00 A C O 0,50\n"
              "PERTO O E: ESFÉR 2,50 CILIND -1,00 EIXO 80,00 D N P 29,50 A C O 0,25");
    EXPECT_EQ((texto(3, 0) + u" "_s + texto(3, 1) + u" "_s + texto(3, 2) + u" "_s + texto(3, 3)).toStdString(),
              "Loja 01 Doutor DR. GRADE");
}

// Several search rows come in under the logged company, not the company of
// a customer registered with another one, and are recorded so.
TEST_P(TeclasDaOticaTest, SeveralSearchRowsComeInUnderTheLoggedCompany)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, ESTEMP) VALUES (2, 'FILIAL', 'OTICA FILIAL', 'SP')"_s);
    db().command(u"UPDATE T_CLI SET CDEMP = 2 WHERE CDCLI = 50"_s);
    sales::TF_VendasOtica &t = abrir();
    QTableView *grade = lentesNaGrade();
    ASSERT_FALSE(HasFailure());
    grade->selectionModel()->select(grade->model()->index(0, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grade->selectionModel()->select(grade->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tecla("dbgven", Qt::Key_Return);
    QStringList linhas;
    for (const sales::otica::LinhaOtica &l : t.pedido().linhas())
        linhas << u"%1 %2"_s.arg(l.cditem).arg(l.cdemp);
    linhas.sort();
    EXPECT_EQ(linhas.join(u" | "_s).toStdString(), "101 1 | 102 1");
    tecla("DBEdit190", Qt::Key_Return);
    ASSERT_GT(concluirComoAna(t), 0) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT EMPCLI FROM T_VENDAS WHERE NRVEN_V = ?"_s, {t.ultimoPedido()}).toInt(), 2);
    QSqlQuery q = db().exec(u"SELECT CDITEM_IV, CDEMP_IV FROM T_ITSVEN WHERE NRVEN_IV = ? ORDER BY CDITEM_IV"_s,
                            {t.ultimoPedido()});
    QStringList gravadas;
    while (q.next())
        gravadas << u"%1 %2"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt());
    EXPECT_EQ(gravadas.join(u" | "_s).toStdString(), "101 1 | 102 1");
}

// The hint of a search row is that row's item, not the order's row standing
// at the same place: with no row on the order yet each search row still
// shows its own item, its prices, minimums and balance.
TEST_P(TeclasDaOticaTest, TheHintOfASearchRowIsThatRowsItem)
{
    db().command(u"UPDATE T_ITENS SET PRECO = 100, VLRPARA_V = 95, PRECOMIN = 90, VLRMINPA_V = 85.5, SLDATUAL = 1234 "
                 "WHERE CDITEM = 101"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = 250.4, VLRPARA_V = 240, PRECOMIN = 200, VLRMINPA_V = 190.25, SLDATUAL = 7 "
                 "WHERE CDITEM = 102"_s);
    const QMap<QString, QString> dicas{
        {u"101"_s, u"Código......: 101\nDescricao...: LENTE MULTIFOCAL\n\nVlr. Venda 1:    100,00\n"
                   "Vlr. Venda 2:    95,00\n\nVlr. Min 1..:    90,00\nVlr. Min 2..:    85,50\n\n"
                   "Saldo Est...:    1.234,00"_s},
        {u"102"_s, u"Código......: 102\nDescricao...: LENTE SOLAR\n\nVlr. Venda 1:    250,40\n"
                   "Vlr. Venda 2:    240,00\n\nVlr. Min 1..:    200,00\nVlr. Min 2..:    190,25\n\n"
                   "Saldo Est...:    7,00"_s}};
    sales::TF_VendasOtica &t = abrir();
    QTableView *grade = lentesNaGrade();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(t.pedido().linhas().isEmpty());
    for (int r : {1, 0}) {
        const QString codigo = grade->model()->index(r, 1).data().toString().trimmed();
        ASSERT_TRUE(dicas.contains(codigo)) << codigo.toStdString();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(r, 1)).center());
        EXPECT_EQ(grade->toolTip().toStdString(), dicas.value(codigo).toStdString()) << r;
    }
    EXPECT_TRUE(t.modoPesq());
}

// The delivery forecast of the chosen day lists the orders to deliver from
// its first second to its last: not the last second of the day before, nor
// the first of the day after.
TEST_P(TeclasDaOticaTest, TheDeliveryForecastListsTheChosenDayToItsLastSecond)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, STATUS_V, RESTRINGE_V, EMISVEN_V, "
                 "TPENT, PRZENT_V) VALUES "
                 "(510, 1, 50, 1, 9, 'A', 'N', '2024-05-10 09:00:00', 'E', '2024-05-12 23:59:59'), "
                 "(511, 1, 50, 1, 9, 'A', 'N', '2024-05-10 09:00:00', 'E', '2024-05-13 00:00:00'), "
                 "(512, 1, 50, 1, 9, 'A', 'N', '2024-05-10 09:00:00', 'E', '2024-05-13 23:59:59'), "
                 "(513, 1, 50, 1, 9, 'A', 'N', '2024-05-10 09:00:00', 'E', '2024-05-14 00:00:00')"_s);
    abrir();
    const auto listados = [&](const QDate &dia) {
        campo<QDateEdit>("przEnt")->setDate(dia);
        QStringList pedidos;
        guarda.expect([&](QWidget *w) {
            if (auto *g = w->findChild<QTableWidget *>(u"DBGrid1"_s))
                for (int r = 0; r < g->rowCount(); ++r)
                    pedidos << g->item(r, 0)->text();
            w->close();
        });
        campo<QPushButton>("SpeedButton8")->click();
        pedidos.sort();
        return pedidos.join(u","_s).toStdString();
    };
    EXPECT_EQ(listados(QDate(2024, 5, 13)), "511,512");
    EXPECT_EQ(listados(QDate(2024, 5, 14)), "513");
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// The customer information screen of the program, its orders listed and the
// first one imported by its button.
void ImportarPeloPainelDoCliente(ModalGuard &guarda, QLabel *painel)
{
    guarda.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_Info_cli *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        QTest::mouseClick(d->btOk, Qt::LeftButton);
        ASSERT_EQ(d->DBGrid1->rowCount(), 1);
        d->DBGrid1->setCurrentCell(0, 0);
        QTest::mouseClick(d->btImportar, Qt::LeftButton);
    });
    QTest::mouseClick(painel, Qt::LeftButton);
}

// The totals follow the rows an import puts in place of those typed, by the
// import number and by the customer panel alike: the lens typed at 80,00
// gives way to the order's own rows at today's prices. The quantity and
// price fields show the new last row, so passing through them leaves the
// imported rows as they came.
TEST_P(TeclasDaOticaTest, AnImportedOrderShowsTheTotalOfItsOwnRows)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
                 "TPENT, RESTRINGE_V, EMISVEN_V) VALUES (795, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'E', 'N', ?)"_s,
                 {relogio.now()});
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, UNDITEM_IV, "
                 "QTDESOL_IV, PRECPRA_IV, PERDES_IV, STATUS_IV) VALUES "
                 "(1, 795, 1, 1, 102, 1, 'LENTE SOLAR', 'UN', 1.5, 50, 0, 'A'), "
                 "(2, 795, 1, 1, 101, 1, 'LENTE MULTIFOCAL', 'UN', 2, 60, 0, 'A')"_s);
    sales::setupSalesScreens(contexto.telas);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const struct
    {
        const char *nome;
        std::function<void()> importar;
    } casos[] = {
        {"by its number",
         [&] {
             digitar("prop", u"795"_s);
             tecla("prop", Qt::Key_Tab);
         }},
        {"by the customer panel", [&] { ImportarPeloPainelDoCliente(guarda, campo<QLabel>("Panel7")); }},
    };
    for (const auto &c : casos) {
        clienteMariaVendidoPorAna();
        digitar("DBEdit1", u"102"_s);
        tecla("DBEdit1", Qt::Key_Return);
        ASSERT_EQ(campo<QLabel>("totpro_V")->text(), u"80,00"_s) << c.nome;
        c.importar();
        QStringList linhas;
        for (const sales::otica::LinhaOtica &l : t.pedido().linhas())
            linhas << u"%1 %2"_s.arg(l.cditem).arg(l.quantidade.toString(1));
        ASSERT_EQ(linhas.join(u" | "_s).toStdString(), "102 1,5 | 101 2,0") << c.nome;
        EXPECT_EQ((campo<QLabel>("totpro_V")->text() + u" "_s + campo<QLabel>("_TotalGeral")->text()).toStdString(),
                  "320,00 320,00")
            << c.nome;
        EXPECT_EQ((campo("DBEdit190")->text() + u" "_s + campo("DBEdit191")->text()).toStdString(), "2 100,00")
            << c.nome;
        campo("DBEdit190")->setFocus();
        tecla("DBEdit190", Qt::Key_Tab);
        campo("DBEdit191")->setFocus();
        tecla("DBEdit191", Qt::Key_Return);
        linhas.clear();
        for (const sales::otica::LinhaOtica &l : t.pedido().linhas())
            linhas << u"%1 %2 %3"_s.arg(l.cditem).arg(l.quantidade.toString(1), l.precpra.toString(2));
        EXPECT_EQ(linhas.join(u" | "_s).toStdString(), "102 1,5 80,00 | 101 2,0 100,00") << c.nome;
        t.FormShow();
    }
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
}

// The customer panel clicked while the grid lists the search's results (the
// panel takes no focus): the grid goes on listing them, so Enter takes in the
// result the row shows; leaving it shows the rows imported.
TEST_P(TeclasDaOticaTest, ThePanelImportDuringASearchKeepsTheGridOnWhatEnterTakes)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
                 "TPENT, RESTRINGE_V, EMISVEN_V) VALUES (796, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'E', 'N', ?)"_s,
                 {relogio.now()});
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, UNDITEM_IV, "
                 "QTDESOL_IV, PRECPRA_IV, PERDES_IV, STATUS_IV) VALUES "
                 "(1, 796, 1, 1, 102, 1, 'LENTE SOLAR', 'UN', 3, 50, 0, 'A')"_s);
    sales::setupSalesScreens(contexto.telas);
    sales::TF_VendasOtica &t = abrir();
    QTableView *grade = lentesNaGrade();
    ASSERT_FALSE(HasFailure());
    const auto codigos = [grade] {
        QStringList c;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            c << grade->model()->index(r, 1).data().toString().trimmed();
        return c;
    };
    const QStringList resultados = codigos();
    ASSERT_EQ(resultados.size(), 2);
    ImportarPeloPainelDoCliente(guarda, campo<QLabel>("Panel7"));
    ASSERT_EQ(guarda.unexpectedCount(), 0);
    ASSERT_EQ(t.pedido().linhas().size(), 1);
    EXPECT_TRUE(t.modoPesq());
    EXPECT_EQ(codigos().join(u","_s).toStdString(), resultados.join(u","_s).toStdString())
        << "the grid is still the search's";
    // Enter on the row showing the other lens takes in the lens the row shows.
    const int linha = int(codigos().indexOf(u"101"_s));
    ASSERT_GE(linha, 0);
    grade->setFocus();
    grade->setCurrentIndex(grade->model()->index(linha, 1));
    grade->selectRow(linha);
    tecla("dbgven", Qt::Key_Return);
    QStringList itens;
    for (const sales::otica::LinhaOtica &l : t.pedido().linhas())
        itens << u"%1 %2"_s.arg(l.cditem).arg(l.quantidade.toString(0));
    EXPECT_EQ(itens.join(u" | "_s).toStdString(), "102 3 | 101 1") << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_FALSE(t.modoPesq());
    EXPECT_EQ(codigos().join(u","_s).toStdString(), "102,101");
}

// F2 in the import number leaves it for the customer search: the order the
// box shows comes in (its customer, rows and note), and the search then
// answers for the customer code as anywhere else. Passing the box again
// later takes in nothing over the rows typed since.
TEST_P(TeclasDaOticaTest, F2InTheImportNumberImportsTheOrderItShows)
{
    sales::TF_VendasOtica &t = abrirSobreOPedido730();
    ASSERT_FALSE(HasFailure());
    const struct
    {
        qint64 escolhido;
        const char *cliente;
    } casos[] = {
        {0, "50 | MARIA DA SILVA | ARMACAO PRETA"},
        {60, "60 | JOAO SEM LIMITE | ARMACAO PRETA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escolhido ? "a customer chosen in the search" : "the search closed without an answer");
        t.FormShow();
        QApplication::setActiveWindow(&t);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        int buscas = 0;
        QStringList itensNaBusca;
        const auto itens = [&t] { return CodigosDasLinhas(t); };
        guarda.expect([&](QWidget *w) {
            auto *d = dynamic_cast<sales::TF_PesquisaCliente *>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            ++buscas;
            itensNaBusca << itens();
            d->codigo = c.escolhido;
            d->accept();
        });
        digitar("prop", u"730"_s);
        QTest::keyClick(campo("prop"), Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(buscas, 1);
        EXPECT_EQ(itensNaBusca.join(u"|"_s).toStdString(), "101") << "the order came in as the search opened";
        QApplication::setActiveWindow(&t);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        EXPECT_EQ(focado(), u"DBEdit180"_s);
        tecla("DBEdit180", Qt::Key_Return);
        EXPECT_EQ(itens().toStdString(), "101");
        EXPECT_EQ((QStringList{campo("DBEdit180")->text(), campo("nomecli")->text(), campo("DBEditOBS")->text()})
                      .join(u" | "_s)
                      .toStdString(),
                  c.cliente);
        digitar("DBEdit1", u"102"_s);
        tecla("DBEdit1", Qt::Key_Return);
        ASSERT_EQ(itens().toStdString(), "101,102");
        tecla("prop", Qt::Key_Tab);
        EXPECT_EQ(itens().toStdString(), "101,102") << "the rows typed were replaced";
    }
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // An order of a customer no longer registered: its customer check offers
    // the search, which is the one search F2 opens.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
                 "EMISVEN_V) VALUES (731, 1, 999, 1, 9, 1, 1, 'A', 'BOL', ?)"_s,
                 {relogio.now()});
    LenteNoPedidoGravado(db(), 731);
    t.FormShow();
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    caixas.answerAlways(u"Código inválido, para procurar click OK"_s, u"Sim"_s);
    int buscas = 0;
    guarda.expect([&buscas](QWidget *w) {
        auto *d = dynamic_cast<sales::TF_PesquisaCliente *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        ++buscas;
        d->reject();
    });
    digitar("prop", u"731"_s);
    QTest::keyClick(campo("prop"), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(guarda.unexpectedCount(), 0) << "a second search";
    EXPECT_EQ(t.pedido().linhas().size(), 1);
}

// What the order's boxes show is what the order keeps: a note typed to the
// box's end is read back whole, and an order without a prescription keeps
// none (the same on both engines), one with a prescription its number.
TEST_P(TeclasDaOticaTest, TheNoteAndThePrescriptionShownAreTheOnesRecorded)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const struct
    {
        const char *regra;
        QString receita;
        const char *gravada;
    } casos[] = {
        {"no prescription", QString(), "nenhuma"},
        {"prescription 7", u"7"_s, "7"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        clienteMariaVendidoPorAna();
        digitar("DBEdit3", c.receita);
        // Seventy letters typed, and appended after by the box's own upper case.
        digitar("DBEditOBS", QString(35, u'a') + QString(35, u'B'));
        const QString nota = campo("DBEditOBS")->text();
        ASSERT_FALSE(nota.isEmpty());
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        ASSERT_EQ(t.pedido().linhas().size(), 1);
        const qint64 nrven = concluirComoAna(t);
        ASSERT_GT(nrven, 0) << caixas.texts().join(u" | "_s).toStdString();
        QSqlQuery q = db().exec(u"SELECT OBSVEN_V, NRRECEITA FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed().toStdString(), nota.toStdString());
        EXPECT_EQ(q.value(1).isNull() ? std::string("nenhuma") : q.value(1).toString().toStdString(), c.gravada);
    }
}

// F2 in a field that is left by it for the customer code: a refused import
// number keeps the field (the search is not opened over the refusal), and an
// item code typed is looked up as leaving it looks it up.
TEST_P(TeclasDaOticaTest, F2LeavesTheImportNumberAndTheItemCodeAsLeavingThem)
{
    contexto.usuario.SetCDUSU(u"vendedor"_s);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    int buscas = 0;
    QStringList itensNaBusca;
    const auto itens = [&t] { return CodigosDasLinhas(t); };
    const auto busca = [&](QWidget *w) {
        auto *d = dynamic_cast<sales::TF_PesquisaCliente *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        ++buscas;
        itensNaBusca << itens();
        d->reject();
    };
    digitar("prop", u"999"_s);
    QTest::keyClick(campo("prop"), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "Pedido não encontrado VENDEDOR!");
    EXPECT_EQ(buscas, 0) << "a search over the refusal";
    EXPECT_EQ(guarda.unexpectedCount(), 0);
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(focado(), u"prop"_s);
    EXPECT_TRUE(campo("prop")->text().isEmpty());

    clienteMariaVendidoPorAna();
    guarda.expect(busca);
    digitar("DBEdit1", u"101"_s);
    QTest::keyClick(campo("DBEdit1"), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(buscas, 1);
    EXPECT_EQ(itensNaBusca.join(u"|"_s).toStdString(), "101") << "the code typed was looked up as the search opened";
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(focado(), u"DBEdit180"_s);
    EXPECT_EQ(itens().toStdString(), "101");
    EXPECT_TRUE(campo("DBEdit1")->text().isEmpty());
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}


// The upper-case boxes take a pasted text as a typed one: Ctrl+V (and
// "Colar") pastes, in upper case, the note up to the 60 characters the
// order records; Ctrl+A selects. A quote imported with a note of 60 shows
// it whole and records it whole.
TEST_P(TeclasDaOticaTest, APastedNoteIsTheUpperCaseNoteRecorded)
{
    const QString sessenta = QString(30, u'X') + QString(30, u'Y');
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, "
                 "TPVEN_V, OBSVEN_V, EMISVEN_V) VALUES (760, 1, 50, 1, 9, 1, 1, 'A', 'ORC', ?, ?)"_s,
                 {sessenta, relogio.now()});
    LenteNoPedidoGravado(db(), 760);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    QLineEdit *obs = campo("DBEditOBS");
    const QString colado = QString(35, u'a') + QString(35, u'b');
    const QString esperado = QString(35, u'A') + QString(25, u'B');
    const struct
    {
        const char *modo;
        std::function<void()> colar;
    } casos[] = {
        {"Ctrl+V over the note selected by Ctrl+A",
         [&] {
             QTest::keyClicks(obs, u"antiga"_s);
             QTest::keyClick(obs, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(obs, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Colar", [&] { obs->paste(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modo);
        caixas.clear();
        clienteMariaVendidoPorAna();
        obs->clear();
        obs->setFocus();
        QGuiApplication::clipboard()->setText(colado);
        c.colar();
        QApplication::processEvents();
        EXPECT_EQ(obs->text().toStdString(), esperado.toStdString());
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        const qint64 nrven = concluirComoAna(t);
        ASSERT_GT(nrven, 0) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(db().scalar(u"SELECT OBSVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString().trimmed()
                      .toStdString(),
                  esperado.toStdString());
    }
    // The item description, upper case too, takes a pasted text so.
    QGuiApplication::clipboard()->setText(u"lente"_s);
    campo("DBEdit187")->setFocus();
    QTest::keyClick(campo("DBEdit187"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(campo("DBEdit187")->text(), u"LENTE"_s);
    campo("DBEdit187")->clear();

    caixas.clear();
    digitar("prop", u"760"_s);
    tecla("prop", Qt::Key_Tab);
    EXPECT_EQ(obs->text().toStdString(), sessenta.toStdString());
    ASSERT_TRUE(campo<QRadioButton>("rbOrcamento")->isChecked());
    caixas.answerAlways(u"Confirma Orçamento ?"_s, u"Sim"_s);
    const qint64 orcamento = concluirComoAna(t);
    ASSERT_GT(orcamento, 0) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT OBSVEN_V, TPVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {orcamento});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed().toStdString(), sessenta.toStdString());
    EXPECT_EQ(q.value(1).toString().trimmed(), u"ORC"_s);
}

// Each recorded row of order `nrven` as its item code, a space and its
// note, in the order recorded, joined by "|".
QString NotasGravadas(Session &s, qint64 nrven)
{
    QSqlQuery q = s.exec(u"SELECT CDITEM_IV, OBS FROM T_ITSVEN WHERE NRVEN_IV = ? ORDER BY REGISTRO"_s, {nrven});
    QStringList gravados;
    while (q.next())
        gravados << q.value(0).toString() + u" "_s + q.value(1).toString().trimmed();
    return gravados.join(u"|"_s);
}

// With item complements on, a lens chosen alone in the search is recorded
// with its note (brand, maker's code and the item's own note); lenses
// chosen together come in without one.
TEST_P(TeclasDaOticaTest, SeveralSearchRowsComeInWithoutTheItemsNote)
{
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = 'F101', OBSITEM = 'ANTIRREFLEXO' WHERE CDITEM = 101"_s);
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = 'F102', OBSITEM = 'POLARIZADA' WHERE CDITEM = 102"_s);
    contexto.config.SetITEMCOMPLE_IV(u"S"_s);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    const struct
    {
        const char *regra;
        QStringList escolhidos;
        const char *gravado;
    } casos[] = {
        {"one row chosen alone", {u"102"_s}, "102 HOYA F102 POLARIZADA"},
        {"two rows chosen together", {u"102"_s, u"101"_s}, "102 |101 "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        pesquisarLentes();
        ASSERT_TRUE(t.modoPesq());
        auto *grade = campo<QTableView>("dbgven");
        auto flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        for (const QString &codigo : c.escolhidos)
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                if (grade->model()->index(r, 1).data().toString().trimmed() == codigo) {
                    grade->selectionModel()->setCurrentIndex(grade->model()->index(r, 1), QItemSelectionModel::NoUpdate);
                    grade->selectionModel()->select(grade->model()->index(r, 0), flags);
                    flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
                }
        tecla("dbgven", Qt::Key_Return);
        ASSERT_EQ(CodigosDasLinhas(t), c.escolhidos.join(u","_s)) << caixas.texts().join(u" | "_s).toStdString();
        const qint64 nrven = concluirComoAna(t);
        ASSERT_GT(nrven, 0) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(NotasGravadas(db(), nrven).toStdString(), c.gravado);
    }
}

// An imported order's rows are recorded with the item's note (brand,
// maker's code and the item's own note) when item complements are on, and
// without one when they are off.
TEST_P(TeclasDaOticaTest, AnImportedOrdersRowsTakeTheItemsNoteWithComplementsOn)
{
    db().command(u"UPDATE T_ITENS SET COD_DO_FAB = ' F101 ', OBSITEM = 'ANTIRREFLEXO' WHERE CDITEM = 101"_s);
    PedidoGravadoParaImportar(db(), relogio.now());
    LenteNoPedidoGravado(db(), 730);
    db().command(u"UPDATE T_ITSVEN SET MARCA_IV = 'ZEISS', OBS = 'NOTA ANTIGA' WHERE NRVEN_IV = 730"_s);
    const struct
    {
        const char *regra, *complementos, *gravado;
    } casos[] = {
        {"complements on", "S", "101 ZEISS F101 ANTIRREFLEXO"},
        {"complements off", "N", "101 "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        contexto.config.SetITEMCOMPLE_IV(QString::fromLatin1(c.complementos));
        sales::TF_VendasOtica &t = abrir();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
        digitar("prop", u"730"_s);
        tecla("prop", Qt::Key_Tab);
        ASSERT_EQ(CodigosDasLinhas(t), u"101"_s) << caixas.texts().join(u" | "_s).toStdString();
        campo<QComboBox>("cbvende")->setCurrentText(u"ANA"_s);
        const qint64 nrven = concluirComoAna(t);
        ASSERT_GT(nrven, 730) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(NotasGravadas(db(), nrven).toStdString(), c.gravado);
        tela.reset();
    }
}

// An order imported after another, on the same screen, is recorded with
// its own station's address, or with this station's when it was stored
// without one, never with the address of the order imported before it;
// its customer order number is its own too.
TEST_P(TeclasDaOticaTest, AnOrderImportedAfterAnotherIsRecordedWithItsOwnAddress)
{
    Session &s = db();
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
              "TPENT, NRPEDCLI_V, IP, EMISVEN_V) VALUES (740, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'E', 'OC-1', '127.0.0.9', ?), "
              "(741, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'E', 'OC-2', NULL, ?), "
              "(742, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'E', 'OC-3', '127.0.0.7', ?)"_s,
              {relogio.now(), relogio.now(), relogio.now()});
    for (const qint64 nrven : {740, 741, 742})
        LenteNoPedidoGravado(s, nrven);
    const struct
    {
        const char *regra, *segundo;
        std::string gravado;
    } casos[] = {
        {"the second stored without an address", "741", "OC-2 | " + IpLocal().toStdString()},
        {"the second with an address of its own", "742", "OC-3 | 127.0.0.7"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        sales::TF_VendasOtica &t = abrir();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
        digitar("prop", u"740"_s);
        tecla("prop", Qt::Key_Tab);
        ASSERT_EQ(CodigosDasLinhas(t), u"101"_s) << caixas.texts().join(u" | "_s).toStdString();
        digitar("prop", QString::fromLatin1(c.segundo));
        tecla("prop", Qt::Key_Tab);
        ASSERT_EQ(CodigosDasLinhas(t), u"101"_s) << caixas.texts().join(u" | "_s).toStdString();
        const qint64 nrven = concluirComoAna(t);
        ASSERT_GT(nrven, 742) << caixas.texts().join(u" | "_s).toStdString();
        QSqlQuery q = s.exec(u"SELECT NRPEDCLI_V, IP FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven});
        ASSERT_TRUE(q.next());
        EXPECT_EQ((q.value(0).toString().trimmed() + u" | "_s + q.value(1).toString().trimmed()).toStdString(),
                  c.gravado);
        tela.reset();
    }
}

// The two ways a new order starts: the end of a conclusion and "Limpar a tela".
struct ReinicioDoPedido
{
    const char *reinicio;
    bool concluindo;
};
constexpr ReinicioDoPedido reinicios[] = {{"after a conclusion", true}, {"Limpar a tela", false}};

// A new order, after a conclusion as after "Limpar a tela", starts with no
// payment chosen: the condition and the type are offered afresh for its
// customer from their first entries, never kept from the order before (a
// consumer's order recorded on the former customer's instalments and
// restriction, and, with its customer left unread, on a condition whose
// restriction the screen no longer holds).
TEST_P(TeclasDaOticaTest, ANewOrderStartsWithoutTheFormerOrdersPayment)
{
    Session &s = db();
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN, RESTRV) VALUES (2, 'BOLETO 30', 'S', 'N', 'S')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (2, 'VALE', 'S', 'S')"_s);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    auto *prazo = campo<QComboBox>("dbprazo");
    auto *tipo = campo<QComboBox>("dbtipo");
    for (const ReinicioDoPedido &c : reinicios) {
        SCOPED_TRACE(c.reinicio);
        clienteMariaVendidoPorAna();
        prazo->setFocus();
        prazo->setCurrentIndex(prazo->findData(2));
        ASSERT_TRUE(prazo->currentText().endsWith(u"BOLETO 30"_s)) << prazo->currentText().toStdString();
        tecla("dbprazo", Qt::Key_Tab);
        tipo->setCurrentIndex(tipo->findData(2));
        ASSERT_TRUE(tipo->currentText().endsWith(u"VALE"_s)) << tipo->currentText().toStdString();
        tecla("dbtipo", Qt::Key_Tab);
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        if (c.concluindo) {
            const qint64 nrven = concluirComoAna(t);
            ASSERT_GT(nrven, 0) << caixas.texts().join(u" | "_s).toStdString();
            QSqlQuery q = s.exec(u"SELECT CDFPG_V, CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven});
            ASSERT_TRUE(q.next());
            ASSERT_EQ(u"%1 %2"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).toStdString(), "2 2");
        } else {
            campo<QPushButton>("SpeedButton2")->click();
        }
        EXPECT_EQ(prazo->currentText().toStdString(), "");
        EXPECT_EQ(tipo->currentText().toStdString(), "");
        // Without its customer read there is no payment to record.
        caixas.clear();
        campo("DBEdit180")->clear();
        campo<QComboBox>("cbvende")->setCurrentText(u"ANA"_s);
        digitar("wsenha", u"segredo9"_s);
        campo<QPushButton>("bt_Concluir")->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Informe o tipo de pagamento"_s});
        // The consumer's order, its code passed by Enter, on the first entries.
        digitar("DBEdit180", u"1"_s);
        tecla("DBEdit180", Qt::Key_Return);
        EXPECT_TRUE(prazo->currentText().endsWith(u"A VISTA"_s)) << prazo->currentText().toStdString();
        EXPECT_TRUE(tipo->currentText().endsWith(u"DINHEIRO"_s)) << tipo->currentText().toStdString();
        const qint64 consumidor = concluirComOItem(t, "102");
        ASSERT_GT(consumidor, 0);
        EXPECT_EQ(colunasDoPedido(consumidor, u"CDCLI_V, CDFPG_V, CDTPG_V"_s), "1 1 1");
        EXPECT_EQ(s.scalar(u"SELECT RESTRINGE_V FROM T_ITSRQV WHERE NRVEN_V = ?"_s, {consumidor}).toString().trimmed(),
                  u"N"_s);
    }
}

// Opened by the follow-up agenda, the order screen is a window of its own,
// modal and maximized, holding a new order of the consumer customer.
TEST_P(TeclasDaOticaTest, TheAgendasOrderScreenIsAMaximizedWindow)
{
    contexto.sessao.TipoEmp = 2;
    contexto.telas.registrar(u"TF_VendasOtica"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new sales::TF_VendasOtica(c, dono);
    });
    sales::registrarAberturasDoPedido(contexto.telas);
    ASSERT_TRUE(contexto.AbrirTela(u"TForm_Vendas"_s, {{u"autocod"_s, 9}, {u"cdemp"_s, 1}, {u"cdcli"_s, 50},
                                                       {u"empcli"_s, 1}}));
    QPointer<sales::TF_VendasOtica> aberta;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *o = qobject_cast<sales::TF_VendasOtica *>(w); o && o->isVisible())
            aberta = o;
    ASSERT_NE(aberta, nullptr);
    EXPECT_TRUE(aberta->isWindow());
    EXPECT_TRUE(aberta->isModal());
    EXPECT_TRUE(aberta->windowState().testFlag(Qt::WindowMaximized)) << int(aberta->windowState());
    EXPECT_EQ(aberta->findChild<QLineEdit *>(u"DBEdit180"_s)->text(), u"1"_s);
    aberta->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aberta, nullptr) << "freed on close";
}

// A second order imported over a first, on the same screen, is recorded
// with its own header only: whatever the first had and the second has not
// (a quote, a delivery kind, a prescription, a down payment, a note, a
// customer order, an address, another customer, seller, condition and
// type) is not carried into the order recorded, nor are the first's rows.
TEST_P(TeclasDaOticaTest, ASecondImportLeavesNothingOfTheFirstInTheOrderRecorded)
{
    Session &s = db();
    s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (2, 'TRINTA DIAS', 'S', 'N')"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN, TPG_INAD) VALUES (2, 'CHEQUE', 'S', 'S')"_s);
    s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, ATIVOSN, TPCOMVEN, PCOMVEN) VALUES (8, 'BIA', 'S', 'V', 5)"_s);
    s.command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR) VALUES (8, 60, 1, 'DR. DOIS')"_s);
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDFPG_V, CDTPG_V, STATUS_V, TPVEN_V, "
              "TPENT, NRPEDCLI_V, IP, NRRECEITA, VLR_ENTRADA, OBSVEN_V, EMISVEN_V) VALUES "
              "(740, 1, 60, 1, 8, 2, 2, 'A', 'ORC', 'I', 'OC-1', '127.0.0.9', 8, 10, 'PRIMEIRO', ?), "
              "(741, 1, 50, 1, 9, 1, 1, 'A', 'BOL', 'V', NULL, NULL, NULL, NULL, NULL, ?)"_s,
              {relogio.now(), relogio.now()});
    LenteNoPedidoGravado(s, 740);
    s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, "
              "PRECPRA_IV, PERDES_IV, STATUS_IV) VALUES (741, 1, 1, 102, 1, 'LENTE SOLAR', 'UN', 2, 80, 0, 'A')"_s);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    digitar("prop", u"740"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(CodigosDasLinhas(t), u"101"_s) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(campo("DBEdit3")->text(), u"8"_s);
    digitar("prop", u"741"_s);
    tecla("prop", Qt::Key_Tab);
    ASSERT_EQ(CodigosDasLinhas(t), u"102"_s) << caixas.texts().join(u" | "_s).toStdString();
    const qint64 nrven = concluirComoAna(t);
    ASSERT_GT(nrven, 741) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = s.exec(u"SELECT CDCLI_V, CDVEN_V, CDFPG_V, CDTPG_V, TPVEN_V, TPENT, NRRECEITA, VLR_ENTRADA, OBSVEN_V, "
                         "NRPEDCLI_V, IP FROM T_VENDAS WHERE NRVEN_V = ?"_s,
                         {nrven});
    ASSERT_TRUE(q.next());
    QStringList cabecalho;
    for (int c : {0, 1, 2, 3, 6})
        cabecalho << QString::number(q.value(c).toLongLong());
    for (int c : {4, 5, 8, 9, 10})
        cabecalho << q.value(c).toString().trimmed();
    cabecalho << QString::number(q.value(7).toDouble());
    EXPECT_EQ(cabecalho.join(u" | "_s).toStdString(),
              "50 | 9 | 1 | 1 | 0 | BOL |  |  |  | " + IpLocal().toStdString() + " | 0");
    QSqlQuery l = s.exec(u"SELECT CDITEM_IV, QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {nrven});
    QStringList linhas;
    while (l.next())
        linhas << l.value(0).toString() + u" x "_s + QString::number(l.value(1).toDouble());
    EXPECT_EQ(linhas.join(u", "_s).toStdString(), "102 x 2");
}

// The item's information panel belongs to the item being entered: a new
// order, after a conclusion as after "Limpar a tela" (also over the search's
// results), starts without it, and the next item looked up shows it again.
TEST_P(TeclasDaOticaTest, ANewOrderStartsWithoutTheItemPanel)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    auto *painel = tela->findChild<QWidget *>(u"Panel1"_s);
    ASSERT_NE(painel, nullptr);
    EXPECT_FALSE(painel->isVisible()) << "before any item";
    const struct
    {
        const char *reinicio;
        bool pesquisando, concluindo;
    } casos[] = {{"after a conclusion", false, true},
                 {"Limpar a tela after an item", false, false},
                 {"Limpar a tela over the search", true, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.reinicio);
        if (c.pesquisando) {
            pesquisarLentes();
            ASSERT_TRUE(t.modoPesq());
        } else {
            clienteMariaVendidoPorAna();
            digitar("DBEdit1", u"101"_s);
            tecla("DBEdit1", Qt::Key_Return);
            ASSERT_EQ(t.pedido().linhas().size(), 1);
        }
        ASSERT_TRUE(painel->isVisible());
        if (c.concluindo)
            ASSERT_GT(concluirComoAna(t), 0) << caixas.texts().join(u" | "_s).toStdString();
        else
            campo<QPushButton>("SpeedButton2")->click();
        QApplication::processEvents();
        EXPECT_TRUE(t.pedido().linhas().isEmpty());
        EXPECT_FALSE(t.modoPesq());
        EXPECT_FALSE(painel->isVisible());
        EXPECT_EQ(focado(), u"DBEdit180"_s);
    }
    digitar("DBEdit1", u"102"_s);
    tecla("DBEdit1", Qt::Key_Return);
    EXPECT_TRUE(painel->isVisible()) << "the next item shows it";
}

// A window coming up over the prescription number is no leaving it either:
// the number typed so far opens no prescription, and the group shows the
// one the whole number names once the field is left.
TEST_P(TeclasDaOticaTest, AWindowOverThePrescriptionNumberOpensNoPrescription)
{
    db().command(u"INSERT INTO T_RECEITAS (AUTOCOD, CODCLI, NUMLOJA, DOUTOR, ESFE_LOD) VALUES (71, 50, 1, 'DR. PERTO', 2.5)"_s);
    abrirAtivaComMaria();
    ASSERT_FALSE(HasFailure());
    caixas.clear();
    // The group shows the prescription's doctor among its texts.
    const auto doutor = [&](const QString &nome) {
        for (const QLabel *l : campo<QWidget>("GroupBox1")->findChildren<QLabel *>())
            if (l->text() == nome)
                return true;
        return false;
    };
    digitar("DBEdit3", u"7"_s);
    ASSERT_NO_FATAL_FAILURE(outraJanelaPorCima([&] {
        EXPECT_EQ(campo<QLabel>("lente00")->text(), QString()) << "prescription 7 opened while 71 is being typed";
        EXPECT_FALSE(doutor(u"DR. OLHO"_s));
    }));
    ASSERT_EQ(focado(), u"DBEdit3"_s);
    QTest::keyClicks(campo("DBEdit3"), u"1"_s);
    tecla("DBEdit3", Qt::Key_Return);
    EXPECT_EQ(focado(), u"DBEdit187"_s);
    EXPECT_EQ(campo<QLabel>("lente00")->text(), u"2,50"_s);
    EXPECT_TRUE(doutor(u"DR. PERTO"_s));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
}

// F2 in the customer code opens the customer search, typed into and
// answered by its keys over the shop's customers; the customer taken is the
// order's when the code is left, recorded with its own company.
TEST_P(TeclasDaOticaTest, TheCustomerTakenInTheSearchIsTheOneRecorded)
{
    Session &s = db();
    s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, ESTEMP) VALUES (3, 'FILIAL', 'OTICA FILIAL', 'SP')"_s);
    s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ESTCLI, LMTCREDCLI, ATIVOCLI) VALUES "
              "(71, 3, 'ANA MARIA', 'SP', 1000, 'S')"_s);
    contexto.sessao.matriz = 2;
    sales::TF_VendasOtica &t = abrir();
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    QStringList achados;
    guarda.expect([&](QWidget *w) {
        auto *d = dynamic_cast<sales::TF_PesquisaCliente *>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        ASSERT_EQ(d->focusWidget(), d->nome);
        QTest::keyClicks(d->nome, u"maria"_s);
        QTest::keyClick(d->nome, Qt::Key_Return);
        d->nome->selectAll();
        QTest::keyClicks(d->nome, u" maria"_s);
        QTest::keyClick(d->nome, Qt::Key_Return);
        for (int r = 0; r < d->grade->model()->rowCount(); ++r)
            achados << d->grade->model()->index(r, 0).data().toString();
        ASSERT_EQ(d->focusWidget(), d->grade);
        QTest::keyClick(d->grade, Qt::Key_Return);
    });
    digitar("DBEdit180", u"50"_s);
    QTest::keyClick(campo("DBEdit180"), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(achados, (QStringList{u"000071"_s, u"000050"_s}));
    EXPECT_EQ(campo("DBEdit180")->text(), u"71"_s);
    QApplication::setActiveWindow(&t);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    ASSERT_EQ(focado(), u"DBEdit180"_s);
    tecla("DBEdit180", Qt::Key_Return);
    EXPECT_EQ(campo("nomecli")->text(), u"ANA MARIA"_s);
    campo<QComboBox>("cbvende")->setCurrentText(u"ANA"_s);
    const qint64 n = concluirComOItem(t, "101");
    ASSERT_GT(n, 0);
    EXPECT_EQ(colunasDoPedido(n, u"CDCLI_V, EMPCLI"_s), "71 3");
    EXPECT_EQ(guarda.unexpectedCount(), 0);
}

// A new order (after a conclusion, and "Limpar a tela") starts on the
// configuration's delivery kind, not on the kind the former order went out
// with; the next order is recorded with it.
TEST_P(TeclasDaOticaTest, ANewOrderStartsOnTheConfigurationsDeliveryKind)
{
    contexto.config.setField(u"ENTREGAPADRAO", u"VEM BUSCAR"_s);
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    auto *entrega = campo<QComboBox>("DbSep");
    ASSERT_EQ(entrega->currentText().toStdString(), "VEM BUSCAR");
    for (const ReinicioDoPedido &c : reinicios) {
        SCOPED_TRACE(c.reinicio);
        clienteMariaVendidoPorAna();
        entrega->setCurrentIndex(entrega->findText(u"ENTREGAR"_s));
        if (c.concluindo) {
            const qint64 nrven = concluirComOItem(t, "101");
            ASSERT_GT(nrven, 0);
            EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString().trimmed(),
                      u"E"_s);
        } else {
            campo<QPushButton>("SpeedButton2")->click();
        }
        EXPECT_EQ(entrega->currentText().toStdString(), "VEM BUSCAR");
        clienteMariaVendidoPorAna();
        const qint64 seguinte = concluirComOItem(t, "102");
        ASSERT_GT(seguinte, 0);
        EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"_s, {seguinte}).toString().trimmed(),
                  u"V"_s);
    }
}

// A new order (after a conclusion, and "Limpar a tela") shows no credit
// state: the former customer's red or green panel goes with its text, until
// the new order's customer code is left.
TEST_P(TeclasDaOticaTest, ANewOrderShowsNoFormerCustomersCreditColour)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    auto *painel = campo<QLabel>("Panel7");
    const QColor fundo = painel->palette().color(QPalette::Window);
    const QColor letra = painel->palette().color(QPalette::WindowText);
    const struct
    {
        const char *cliente, *estado;
        bool concluindo;
    } casos[] = {
        {"60", "Bloqueado Para Faturamento", false},
        {"50", "Liberado Para Faturamento", false},
        {"50", "Liberado Para Faturamento", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + (c.concluindo ? " concluded" : " Limpar a tela"));
        digitar("DBEdit180", QString::fromLatin1(c.cliente));
        tecla("DBEdit180", Qt::Key_Return);
        ASSERT_EQ(painel->text().toStdString(), c.estado);
        ASSERT_NE(painel->palette().color(QPalette::Window), fundo);
        if (c.concluindo) {
            campo<QComboBox>("cbvende")->setCurrentText(u"ANA"_s);
            ASSERT_GT(concluirComOItem(t, "101"), 0);
        } else {
            campo<QPushButton>("SpeedButton2")->click();
        }
        EXPECT_EQ(painel->text().toStdString(), "");
        EXPECT_EQ(painel->palette().color(QPalette::Window).name().toStdString(), fundo.name().toStdString());
        EXPECT_EQ(painel->palette().color(QPalette::WindowText).name().toStdString(), letra.name().toStdString());
        // Leaving the new order's code shows its customer's state again.
        digitar("DBEdit180", u"50"_s);
        tecla("DBEdit180", Qt::Key_Return);
        EXPECT_EQ(painel->text().toStdString(), "Liberado Para Faturamento");
        EXPECT_EQ(painel->palette().color(QPalette::Window).name().toStdString(), "#80ff80");
        campo<QPushButton>("SpeedButton2")->click();
    }
}

// A customer code left on no customer (a code of none, answered "Não", or
// an emptied code) shows no credit state: neither the former customer's
// text nor its colour stays over it.
TEST_P(TeclasDaOticaTest, ACustomerCodeOfNoCustomerShowsNoCreditState)
{
    sales::TF_VendasOtica &t = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t));
    auto *painel = campo<QLabel>("Panel7");
    const QString fundo = painel->palette().color(QPalette::Window).name();
    const struct
    {
        const char *antes, *estado, *depois;
    } casos[] = {
        {"60", "Bloqueado Para Faturamento", "999"},
        {"50", "Liberado Para Faturamento", "999"},
        {"60", "Bloqueado Para Faturamento", ""},
    };
    caixas.answerAlways(u"Código inválido, para procurar click OK"_s, u"Não"_s);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " then '" + c.depois + "'");
        digitar("DBEdit180", QString::fromLatin1(c.antes));
        tecla("DBEdit180", Qt::Key_Return);
        ASSERT_EQ(painel->text().toStdString(), c.estado);
        campo("DBEdit180")->setFocus();
        campo("DBEdit180")->clear();
        digitar("DBEdit180", QString::fromLatin1(c.depois));
        tecla("DBEdit180", Qt::Key_Tab);
        EXPECT_EQ(painel->text().toStdString(), "");
        EXPECT_EQ(painel->palette().color(QPalette::Window).name().toStdString(), fundo.toStdString());
    }
}

// A window coming up over the surcharge or the down payment is no leaving
// it: the amount typed so far (a comma yet without its cents) is neither
// refused nor replaced, and the whole amount typed is the one recorded.
TEST_P(TeclasDaOticaTest, AWindowOverAnAmountTakesNoPartOfIt)
{
    const struct
    {
        const char *caixa, *coluna;
    } casos[] = {
        {"DBEdit6", "VLR_ACRESC"},
        {"DBEdit5", "VLR_ENTRADA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caixa);
        sales::TF_VendasOtica &t = abrirAtivaComMaria();
        ASSERT_EQ(focado(), u"dbprazo"_s);
        campo<QComboBox>("cbvende")->setCurrentText(u"ANA"_s);
        digitar("DBEdit1", u"101"_s);
        tecla("DBEdit1", Qt::Key_Return);
        caixas.clear();
        digitar(c.caixa, u","_s);
        ASSERT_NO_FATAL_FAILURE(outraJanelaPorCima([&] {
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
            EXPECT_EQ(campo(c.caixa)->text(), u","_s);
        }));
        ASSERT_EQ(focado(), QString::fromLatin1(c.caixa));
        QTest::keyClicks(campo(c.caixa), u"50"_s);
        tecla(c.caixa, Qt::Key_Tab);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        const qint64 nrven = concluirComoAna(t);
        ASSERT_GT(nrven, 0) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(colunasDoPedido(nrven, u"CAST(%1 * 100 AS INTEGER)"_s.arg(QString::fromLatin1(c.coluna))), "50");
    }
}

VX_DB_TEST_SUITE(TeclasDaOticaTest);

} // namespace
} // namespace vx::test
