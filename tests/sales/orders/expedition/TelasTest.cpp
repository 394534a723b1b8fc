/*
 * Drives the dispatch screens as a user would, with key presses, clicks and focus changes on real
 * widgets, over a database seeded by each test: assembling loads, separating goods, handing over,
 * authorising at the gate and writing off. A typical test seeds orders, opens a screen on the
 * shared `contexto`, acts on it, then compares widgets, message texts and stored rows. Answers for
 * message boxes and handlers for modal dialogs are queued before the action that opens them,
 * because that action does not return until they close. Texts pile up in `caixas` until cleared,
 * so steps clear it between checks. Screens are shown and made the active window before any step
 * that depends on focus.
 */
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "sales/forms/TF_AutRom.h"
#include "sales/forms/TF_BaixaEnt.h"
#include "sales/forms/Tf_ConsRom.h"
#include "sales/forms/TF_ConsMapaEnt.h"
#include "sales/forms/TF_MontCarga.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/forms/TF_Separacao.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/Tfrmbaixaimed.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "tests/sales/orders/expedition/TelaDaExpedicaoFixture.h"
#include "tests/sales/orders/printouts/PedidoDeTeste.h"
#include "tests/support/PrinterStandIn.h"
#include "tests/support/TestEnv.h"
#include "core/report/Renderer.h"
#include <QRegularExpression>
#include "core/dm/ImpressaoDoDM.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QImage>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;
using namespace vx::sales::expedicao;

// Adds to the shared expedition fixture the user these tests run as and the helpers for typing,
// for destroying a screen in mid-edit and for storing a ready-made load.
class TelasTest : public TelaDaExpedicaoTest
{
protected:
    // The user code set here ends up in stored rows: the write-off puts it in `usubaixou`, which
    // the tests compare. A test that needs another user overwrites it before building its screen,
    // as the long write-off test does.
    void conectado() override
    {
        contexto.usuario.SetCDUSU(u"EXPEDICAO"_s);
        contexto.config.setField(u"ROMSEMNF", u"N"_s);
    }
    // Types key by key instead of calling setText, so length limits, filters and upper-casing act
    // on the input. The selection makes the new text replace the old. With an empty `t` no key is
    // sent, so the box keeps its text and merely gains focus. The box still has the focus on
    // return, so whatever runs on leaving it has not run yet.
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, t);
    }
    // Builds the screen, types `digitado` into the box `caixa` picks (after
    // `preparar`) and destroys the screen while that box has the focus: no
    // box may be told as it goes.
    template <class Tela>
    void fecharComOFocoEm(const std::function<QLineEdit *(Tela &)> &caixa, const QString &digitado,
                          const std::function<void(Tela &)> &preparar = {})
    {
        // Held by a pointer so that the destruction can happen at a chosen line, between clearing
        // the recorded boxes and checking them.
        auto t = std::make_unique<Tela>(contexto);
        t->show();
        QApplication::setActiveWindow(t.get());
        if (preparar)
            preparar(*t);
        QLineEdit *e = caixa(*t);
        digitar(e, digitado);
        // Without the focus the destruction would not take the box through its leaving, and the
        // final check would pass while proving nothing. The assertion ends this helper alone; the
        // calling test goes on.
        ASSERT_TRUE(e->hasFocus()) << e->objectName().toStdString();
        caixas.clear();
        // `e` dangles from here on, which is why the failure message below quotes the typed text
        // and not the box.
        t.reset();
        EXPECT_TRUE(caixas.texts().isEmpty()) << digitado.toStdString() << caixas.texts().join(u'|').toStdString();
    }
    // A load of the truck ABC1D23 with driver 4, confirmed by CARLOS.
    int cargaDoCaminhao(const QList<ChaveDoPedido> &pedidos)
    {
        // Stores a load straight through GravarCarga, skipping the assembly screen, and returns
        // its number. The weight 25 and the total 30 are fixed and not summed from `pedidos`; they
        // agree with the gate test, whose two orders weigh 12,5 each and total 10 and 20. The km
        // is 5000, which the gate later shows and may replace.
        CargaParaGravar c;
        c.cabecalho = {1, u"ABC1D23"_s, money("25"), money("30"), 5000, 1, 4, 0, QString(), u"14:30"_s,
                       u"EXPEDICAO"_s, agora};
        c.pedidos = pedidos;
        // The name given here is written to the orders of the load: the long write-off test finds
        // it in `usuent` of the orders its user did not write off.
        c.quemConfirma = u"CARLOS"_s;
        c.agora = agora;
        return GravarCarga(db(), c);
    }
};

// Walks the assembly from the first listing to a stored load: deadline colours, adding and
// removing orders with Enter, the two filters, a refused finish and a confirmed one. The steps
// build on each other, since the rows keep the same indexes until the load is stored.
TEST_P(TelasTest, TheAssemblyColoursDeadlinesAndKeepsTheLoadByKeys)
{
    // Totals are quantity times price, so 900 is worth 20, 901 is worth 30 and 902 is worth 5. The
    // two updates put 900 one day before the working date and 902 two days after it, while 901
    // keeps the seeded deadline, the working date itself. That gives one order for each of the
    // three urgencies.
    pedido(900, 1, "E", {{10, "2", "10"}});
    pedido(901, 1, "E", {{10, "1", "30"}});
    pedido(902, 1, "V", {{10, "1", "5"}});
    db().command(u"UPDATE t_vendas SET przent_v = '2026-05-03 00:00:00' WHERE nrven_v = 900"_s);
    db().command(u"UPDATE t_vendas SET przent_v = '2026-05-06 00:00:00' WHERE nrven_v = 902"_s);
    TF_MontCarga t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // The upper date is moved past the latest seeded deadline before OK, so the listing holds the
    // three orders at once.
    PorNaCaixa(t.edAte, QDate(2026, 5, 10));
    t.btOK->click();
    ASSERT_EQ(t.grade->rowCount(), 3);
    QStringList pedidos, urgencias;
    for (int i = 0; i < 3; ++i) {
        pedidos << t.grade->item(i, 1)->text();
        urgencias << QString::number(int(t.UrgenciaDaLinha(i)));
    }
    EXPECT_EQ(pedidos, (QStringList{u"900"_s, u"901"_s, u"902"_s}));
    EXPECT_EQ(t.UrgenciaDaLinha(0), Urgencia::Atrasado);
    EXPECT_EQ(t.UrgenciaDaLinha(1), Urgencia::Hoje);
    EXPECT_EQ(t.UrgenciaDaLinha(2), Urgencia::NoPrazo);
    EXPECT_EQ(t.grade->item(0, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(t.grade->item(1, 3)->foreground().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(t.grade->item(2, 3)->foreground().color(), QColor(Qt::gray));

    // Enter puts the order in the load and moves on; Enter on it again takes it out.
    t.grade->setCurrentCell(0, 1);
    // Each Enter acts on the current row and then moves down, so two presses from row 0 take in
    // 900 and 901 and leave row 2 current: two orders, 20 + 30 = 50,00. The last column turns to
    // "R" for a row in the load and the urgency becomes NaCarga whatever the deadline was.
    teclar(t.grade, Qt::Key_Return);
    teclar(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.edQtde->text(), u"2"_s);
    EXPECT_EQ(t.edTotal->text(), u"50,00"_s);
    EXPECT_EQ(t.grade->item(0, 11)->text(), u"R"_s);
    EXPECT_EQ(t.UrgenciaDaLinha(0), Urgencia::NaCarga);
    EXPECT_EQ(t.grade->currentRow(), 2);
    // The cursor has moved on, so it is put back on 901 before Enter takes it out. The total falls
    // to 50 - 30 = 20,00, the last column shows "E" again and the deadline colour returns to that
    // of an order due today.
    t.grade->setCurrentCell(1, 1);
    teclar(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.edQtde->text(), u"1"_s);
    EXPECT_EQ(t.edTotal->text(), u"20,00"_s);
    EXPECT_EQ(t.grade->item(1, 11)->text(), u"E"_s);
    EXPECT_EQ(t.grade->item(1, 3)->foreground().color(), QColor(Qt::darkGreen));
    // F4 shows only the load; Esc switches the filter off.
    teclar(t.grade, Qt::Key_F4);
    // The filter hides rows and does not remove them, so index 1 still means 901 and the checks
    // can go on using the same numbers.
    EXPECT_FALSE(t.grade->isRowHidden(0));
    EXPECT_TRUE(t.grade->isRowHidden(1));
    teclar(t.grade, Qt::Key_Escape);
    EXPECT_FALSE(t.grade->isRowHidden(1));
    // F2 finds an order by number.
    t.pergunta = [](const QString &, const QString &, const QString &) { return std::optional<QString>(u"902"_s); };
    // `pergunta` replaces the prompt for the order number and returns 902 at once. The search
    // filters as well as moves: row 0 is hidden and the cursor lands on row 2.
    teclar(t.grade, Qt::Key_F2);
    EXPECT_TRUE(t.grade->isRowHidden(0));
    EXPECT_EQ(t.grade->currentRow(), 2);
    teclar(t.grade, Qt::Key_Escape);

    // "Concluir" without a vehicle is refused; with it the checker confirms with his password.
    caixas.answer(u"OK"_s);
    // The answer was queued first because the click blocks until the message box is closed. This
    // first refusal leaves the screen and the load as they were, which the rest of the test relies
    // on.
    t.btConcluir->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar o veículo!"_s});
    // The lists are set by their data, the plate for the vehicle and the number for the driver, so
    // the test does not depend on their order or wording.
    t.cbVeiculo->setCurrentIndex(t.cbVeiculo->findData(u"ABC1D23"_s));
    t.cbMotorista->setCurrentIndex(t.cbMotorista->findData(4));
    // Just 900 is in the load now, so the weight is its 12,5 and the balance is what the truck
    // still carries: 1000 - 12,5 = 987,5. The two boxes drop needless zeros.
    EXPECT_EQ(t.edPeso->text(), u"12,5"_s) << "\",0.####\"";
    EXPECT_EQ(t.edSaldo->text(), u"987,5"_s) << "\",0.##\"";
    caixas.clear();
    // The handler is registered before the click on "Concluir" further down and runs while that
    // click is still inside the modal dialog. It has to close the dialog, here through an accepted
    // confirmation, or the click would not come back.
    modais.expect([this](QWidget *w) {
        auto *d = qobject_cast<TF_FinalCarga *>(w);
        ASSERT_TRUE(d);
        d->cbConferente->setCurrentIndex(d->cbConferente->findData(1));
        // A wrong password is refused and keeps the dialog open, so the same handler can type the
        // right one and press the button again. The boxes are answered in the order they come: OK
        // to the refusal, then Sim to the question, then OK to the result.
        digitar(d->edSenha, u"9999"_s); // PEDRO's password, not CARLOS's
        caixas.answer(u"OK"_s);
        d->btConfirmar->click();
        digitar(d->edSenha, u"1234"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        d->btConfirmar->click();
    });
    t.btConcluir->click();
    EXPECT_EQ(caixas.texts().value(0), u"Senha inválida!"_s);
    EXPECT_EQ(caixas.texts().value(1), u"Confirma Montagem da Carga?"_s);
    EXPECT_TRUE(caixas.texts().value(2).startsWith(u"Processo concluído com êxito!"_s)) << caixas.texts().join(u'|').toStdString();
    // The load number is taken from the order's own row and used to look the load up, so the check
    // proves both that the order was stamped and that the stamp points at an existing load.
    const qint64 cdrom = contar(u"SELECT nrrom_v FROM t_vendas WHERE nrven_v = 900"_s);
    EXPECT_GT(cdrom, 0);
    // 901 was put in and taken out again, so it must carry no load number. COALESCE lets an unset
    // column and a stored 0 count alike.
    EXPECT_EQ(contar(u"SELECT COALESCE(nrrom_v, 0) FROM t_vendas WHERE nrven_v = 901"_s), 0);
    EXPECT_EQ(texto(u"SELECT placa FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"ABC1D23"_s);
    EXPECT_EQ(contar(u"SELECT confer FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 1);
    EXPECT_EQ(contar(u"SELECT kmini FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 5000);
    // 900 has left the list because it is on a load now. 902 is on no load either, but its
    // deadline lies after the working date and the upper date widened at the start does not
    // survive the restart.
    ASSERT_EQ(t.grade->rowCount(), 1) << "the screen starts over without the stored order";
    EXPECT_EQ(t.grade->item(0, 1)->text(), u"901"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The assembly's other keys and refusals: the zone and route lists, F3 by
// customer (found, or told and the list whole again), F2 finding nothing,
// F5 and F9 from a header field, "Concluir" without driver or without any
// order, and the weight above the vehicle told in the confirmation.
TEST_P(TelasTest, TheAssemblySearchesByCustomerAndRefusesAnIncompleteLoad)
{
    // The two orders belong to different customers, 907 to the default one and 908 to customer 6,
    // so a search by customer splits the list. The 1200 kg given to 907 exceed the 1000 kg of the
    // truck used below.
    pedido(907, 1, "E", {{10, "1", "10"}});
    pedido(908, 1, "E", {{10, "1", "10"}}, 6);
    db().command(u"UPDATE t_vendas SET pesovol_v = 1200 WHERE nrven_v = 907"_s);
    TF_MontCarga t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    QStringList zonas, rotas;
    // Both lists open with an entry for no filter. The zones follow their names and not their
    // codes, which is why 00002 comes before 00001.
    for (int i = 0; i < t.cbZona->count(); ++i)
        zonas << t.cbZona->itemText(i);
    for (int i = 0; i < t.cbRota->count(); ++i)
        rotas << t.cbRota->itemText(i);
    EXPECT_EQ(zonas, (QStringList{u" < Todas > "_s, u"00002 - Z-BATEL"_s, u"00001 - Z-CENTRO"_s}));
    EXPECT_EQ(rotas, (QStringList{u" < Todas > "_s, u"00001 - NORTE"_s, u"00002 - SUL"_s}));
    EXPECT_EQ(t.edDe->text(), u"29/04/2026"_s) << "today minus five days";
    QStringList titulos;
    for (int c = 0; c < t.grade->columnCount(); ++c)
        titulos << t.grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Cliente"_s, u"Cidade"_s, u"Zona"_s, u"Bairro"_s,
                                    u"Nota"_s, u"Total "_s, u"Prazo Ent"_s, u"ST"_s, u"*"_s}));
    EXPECT_EQ(t.grade->toolTip(), u"F2 - Pesquisar pedido\nF3 - Pesquisar Cliente\nESC - ativar / desativar filtro"_s);
    EXPECT_EQ(t.lbDica->text(), u"F2-Pedidos F3-Clientes"_s);
    QStringList botoes;
    for (QPushButton *b : {t.btFechar, t.btNovo, t.btConcluir, t.btItens, t.btEndereco, t.btPrazo, t.btMotivo,
                           t.btImprimir, t.btRef})
        botoes << b->text();
    EXPECT_EQ(botoes, (QStringList{u"Fechar"_s, u"Novo"_s, u"Concluir"_s, u"Itens (F5)"_s, u"Endereço entrega"_s,
                                   u"Remarcar Prazo"_s, u"Motivo Retorno"_s, u"Imprimir"_s, u"REF (F3)"_s}));
    EXPECT_EQ(t.btConcluir->toolTip(), u"F9"_s);
    EXPECT_EQ(t.btRef->toolTip(), u"Imprimir Separação"_s);
    // isHidden tells whether the button itself was hidden, whatever its parents show, so it fits a
    // button that comes and goes with the current order.
    EXPECT_TRUE(t.btRef->isHidden()) << "no order has vehicle references";
    ASSERT_EQ(t.grade->rowCount(), 2);
    // The position of 907 is read from the grid instead of assumed. With exactly two rows,
    // asserted above, 1 - de907 is the row of 908.
    const int de907 = t.grade->item(0, 1)->text() == u"907"_s ? 0 : 1;

    // `resposta` is the key the lookup gives back as if the user had picked that row. Customer 6
    // owns 908, so 907 gets hidden.
    dialogos.resposta = u"6"_s;
    teclar(t.grade, Qt::Key_F3);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s}));
    EXPECT_TRUE(t.grade->isRowHidden(de907));
    EXPECT_FALSE(t.grade->isRowHidden(1 - de907));
    // No listed order belongs to 99. The search tells so and lifts the filter left by the search
    // before, and both rows show again.
    dialogos.resposta = u"99"_s;
    caixas.answer(u"Não"_s);
    teclar(t.grade, Qt::Key_F3);
    EXPECT_EQ(caixas.texts(), QStringList{u" Cliente não Localizado! "_s});
    EXPECT_FALSE(t.grade->isRowHidden(0));
    EXPECT_FALSE(t.grade->isRowHidden(1));
    caixas.clear();
    // The same rule for F2: a number that is not in the list is told and the list stays whole.
    t.pergunta = [](const QString &, const QString &, const QString &) { return std::optional<QString>(u"12345"_s); };
    caixas.answer(u"Não"_s);
    teclar(t.grade, Qt::Key_F2);
    EXPECT_EQ(caixas.texts(), QStringList{u" Pedido não Localizado/Já Entregue! "_s});
    EXPECT_FALSE(t.grade->isRowHidden(0));
    EXPECT_FALSE(t.grade->isRowHidden(1));

    // From a header field F9 takes the focus to "Concluir" without pressing it; a press would have
    // raised a refusal here, as no vehicle is chosen yet.
    teclar(t.edObs, Qt::Key_F9);
    EXPECT_TRUE(t.btConcluir->hasFocus());
    t.grade->setCurrentCell(de907, 1);
    QString aberta;
    // F5 opens the items of the current order in a modal dialog. The handler keeps its title and
    // rejects it so that the key press can return.
    modais.expect([&aberta](QWidget *w) {
        aberta = w->windowTitle();
        static_cast<QDialog *>(w)->reject();
    });
    teclar(t.edPeso, Qt::Key_F5);
    EXPECT_EQ(aberta, u"Venda Nº 907"_s);
    // The dialog took the active window with it. The screen has to be active again for the focus
    // check on the driver's list below.
    QApplication::setActiveWindow(&t);

    caixas.clear();
    caixas.answer(u"OK"_s);
    // With the vehicle given, the next thing missing is reported. The finish checks vehicle, then
    // driver, then the number of orders, and names one problem at a time.
    t.cbVeiculo->setCurrentIndex(t.cbVeiculo->findData(u"ABC1D23"_s));
    t.btConcluir->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar o motorista!"_s});
    EXPECT_TRUE(t.cbMotorista->hasFocus());
    caixas.clear();
    caixas.answer(u"OK"_s);
    t.cbMotorista->setCurrentIndex(t.cbMotorista->findData(4));
    t.btConcluir->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Qtde de pedidos=0, favor selecionar!"_s});
    // Being refused for having no orders also leaves the list filtered to the load, which is
    // empty, so both rows are hidden.
    EXPECT_TRUE(t.grade->isRowHidden(0) && t.grade->isRowHidden(1)) << "only the load's orders, none";

    // The filter has to be lifted first, since Enter works on the current row and 907 is hidden
    // until then. Its weight brings the balance to 1000 - 1200 = -200; the screen accepts it and
    // leaves the warning to the confirmation.
    teclar(t.grade, Qt::Key_Escape);
    t.grade->setCurrentCell(de907, 1);
    teclar(t.grade, Qt::Key_Return);
    EXPECT_EQ(t.edSaldo->text(), u"-200"_s);
    QString info;
    // The fields are read inside the handler, while the dialog still exists, and the local string
    // carries the warning out. The km box shows 5000 although nobody typed it. Rejecting the
    // dialog then ends the attempt.
    modais.expect([&info](QWidget *w) {
        auto *d = qobject_cast<TF_FinalCarga *>(w);
        ASSERT_NE(d, nullptr);
        info = d->lbInfo->text();
        EXPECT_EQ(d->edKm->text(), u"5000"_s);
        d->reject();
    });
    t.btConcluir->click();
    EXPECT_EQ(info, u"Peso acima do suportado"_s);
    // A confirmation given up also resets the assembly: the order count is 0 again and no load row
    // was written.
    EXPECT_EQ(t.edQtde->text(), u"0"_s) << "the screen starts over";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_romfre"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Confirmar Carga" by itself: the fields come filled from the assembly,
// the km and the helpers take digits only (a "." typed never turns 5.123 km
// into 0), "Não" closes without storing, and the stored load is told whole
// with its number; a load heavier than the vehicle says so under the fields.
TEST_P(TelasTest, TheLoadConfirmationStoresWhatWasTypedOnlyAfterSim)
{
    // The arguments after the lines are the customer, a number this test leaves at 100 and the
    // weight. 1200.5 kg is more than the truck carries, which matters when a twin order goes
    // through the assembly further down.
    pedido(930, 1, "E", {{10, "1", "10"}}, 5, 100, "1200.5");
    // The load is built by hand, as the assembly would pass it, without a checker, who is chosen
    // in the dialog.
    CargaParaGravar c;
    c.cabecalho.cdemp = 1;
    c.cabecalho.placa = u"ABC1D23"_s;
    c.cabecalho.kmini = 5000;
    c.cabecalho.motoris = 4;
    c.cabecalho.cdusu = u"EXPEDICAO"_s;
    c.cabecalho.dtsaida = agora.date().startOfDay();
    c.cabecalho.hrsai = u"14:30"_s;
    c.pedidos = {{930, 1}};
    {
        // The inner block destroys this first dialog before the second one is built from the same
        // `c`, so the second starts from the same values although the first was filled in and
        // refused.
        TF_FinalCarga d(contexto, c);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(d.windowTitle(), u"Confirmar Carga"_s);
        EXPECT_EQ(d.edKm->text(), u"5000"_s);
        EXPECT_EQ(d.edData->text(), u"04/05/2026"_s);
        EXPECT_EQ(d.edHora->text(), u"14:30"_s);
        EXPECT_EQ(d.edAjudantes->maxLength(), 2);
        EXPECT_EQ(d.edSenha->echoMode(), QLineEdit::Password);
        d.cbConferente->setCurrentIndex(d.cbConferente->findData(1));
        digitar(d.edSenha, u"1234"_s);
        caixas.answer(u"Não"_s);
        // "Não" ends the dialog with Rejected instead of leaving it open for another try. The
        // password was right, so nothing but the answer kept the load from being stored.
        d.btConfirmar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Montagem da Carga?"_s});
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_romfre"_s), 0);
        EXPECT_EQ(contar(u"SELECT COALESCE(nrrom_v, 0) FROM t_vendas WHERE nrven_v = 930"_s), 0);
    }
    TF_FinalCarga d(contexto, c);
    d.show();
    QApplication::setActiveWindow(&d);
    // The point is dropped and the digits on both sides are kept, so 5.123 becomes 5123. The
    // helpers' box treats a letter the same way: "2x" leaves 2.
    digitar(d.edKm, u"5.123"_s);
    EXPECT_EQ(d.edKm->text(), u"5123"_s);
    digitar(d.edAjudantes, u"2x"_s);
    EXPECT_EQ(d.edAjudantes->text(), u"2"_s);
    // The date and the hour are typed as bare digits and the boxes supply the separators, so 0745
    // is stored as 07:45.
    d.edData->setFocus();
    d.edData->selectAll();
    QTest::keyClicks(d.edData, u"05052026"_s);
    d.edHora->setFocus();
    d.edHora->selectAll();
    QTest::keyClicks(d.edHora, u"0745"_s);
    d.cbConferente->setCurrentIndex(d.cbConferente->findData(2));
    digitar(d.edSenha, u"9999"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    d.btConfirmar->click();
    // The number is needed before the texts can be compared, because the last message quotes it.
    // It comes from the order's row and `romaneio()` has to return the same one.
    const qint64 cdrom = contar(u"SELECT nrrom_v FROM t_vendas WHERE nrven_v = 930"_s);
    ASSERT_GT(cdrom, 0);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Montagem da Carga?"_s,
                                           u"Processo concluído com êxito!\nRomaneio Nº %1"_s.arg(cdrom)}));
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.romaneio(), cdrom);
    // The row must hold what was typed and not what the dialog opened with: 5123 over 5000, the
    // following day over the working date, 07:45 over 14:30, and checker 2.
    QSqlQuery q = db().exec(u"SELECT kmini, qtdaju, dtsaida, hrsai, confer FROM t_romfre WHERE cdrom = ?"_s, {cdrom});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 5123);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(procedures::sql::dateTime(q.value(2)).date(), QDate(2026, 5, 5));
    EXPECT_EQ(q.value(3).toString().trimmed(), u"07:45"_s);
    EXPECT_EQ(q.value(4).toInt(), 2);
    // The order keeps the name of the checker who confirmed, not the code of the logged user,
    // which here is a different text.
    EXPECT_EQ(texto(u"SELECT usuent FROM t_vendas WHERE nrven_v = 930"_s), u"PEDRO"_s);

    // Through the assembly: 1.200,5 kg on a truck of 1.000 kg.
    pedido(931, 1, "E", {{10, "1", "10"}}, 5, 100, "1200.5");
    // 930 is on a load by now, so the assembly lists 931 alone.
    TF_MontCarga t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    PorNaCaixa(t.edAte, QDate(2026, 5, 10));
    t.btOK->click();
    ASSERT_EQ(t.grade->rowCount(), 1);
    t.grade->setCurrentCell(0, 1);
    teclar(t.grade, Qt::Key_Return);
    t.cbVeiculo->setCurrentIndex(t.cbVeiculo->findData(u"ABC1D23"_s));
    t.cbMotorista->setCurrentIndex(t.cbMotorista->findData(4));
    QString informacao;
    // The warning is read before the button closes the dialog, since the label goes away with it.
    // Cancelling must leave 931 without a load number.
    modais.expect([&informacao](QWidget *w) {
        auto *dl = qobject_cast<TF_FinalCarga *>(w);
        ASSERT_TRUE(dl);
        informacao = dl->lbInfo->text();
        dl->btCancelar->click();
    });
    t.btConcluir->click();
    EXPECT_EQ(informacao, u"Peso acima do suportado"_s);
    EXPECT_EQ(contar(u"SELECT COALESCE(nrrom_v, 0) FROM t_vendas WHERE nrven_v = 931"_s), 0) << "Cancelar stores nothing";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The assembly's buttons on the current order: "Remarcar Prazo" refuses a
// day before the working date and otherwise stores and shows the new one,
// moving to the next order; "Motivo Retorno" lists the order's returns;
// "Endereço entrega" opens its address, the customer's when it has none of
// its own; "Imprimir" previews the list.
TEST_P(TelasTest, TheAssemblyMovesADeadlineShowsTheReturnsAndTheAddressAndPrints)
{
    // Two orders are needed because a stored deadline moves the cursor on, which could not be seen
    // with a single row.
    pedido(905, 1, "E", {{10, "1", "10"}});
    pedido(906, 1, "E", {{10, "1", "10"}});
    // A return of 905 recorded for company 2 and with the third note empty. The message further
    // down joins the notes with a space and adds nothing for the empty one.
    db().command(u"INSERT INTO t_romret (empret, nrven_v, empven, data, usuario, obsret1, obsret2, obsret3, cdrom) "
                 "VALUES (2, 905, 1, '2026-05-01 00:00:00', 'JOAO', 'CLIENTE', 'AUSENTE', '', 7)"_s);
    TF_MontCarga t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    PorNaCaixa(t.edAte, QDate(2026, 5, 10));
    t.btOK->click();
    ASSERT_EQ(t.grade->rowCount(), 2);
    ASSERT_EQ(t.grade->item(0, 1)->text(), u"905"_s);
    t.grade->setCurrentCell(0, 1);

    QString dia = u"03/05/2026"_s;
    // `dia` is captured by reference, so the same handler offers a day in the past first and a
    // later one after the variable is changed. The suggested day is checked on both calls: it is
    // the order's present deadline, unchanged by the refusal in between.
    t.pergunta = [&dia](const QString &titulo, const QString &rotulo, const QString &padrao) {
        EXPECT_EQ(titulo, u"Alterar prazo de entrega"_s);
        EXPECT_EQ(rotulo, u"Nova data:"_s);
        EXPECT_EQ(padrao, u"04/05/2026"_s);
        return std::optional<QString>(dia);
    };
    caixas.answer(u"OK"_s);
    t.btPrazo->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"A data não pode ser menor que a data atual!"_s});
    // The refusal must reach the database as well as the screen, so the stored deadline is read
    // back before the second try.
    EXPECT_EQ(procedures::sql::dateTime(db().scalar(u"SELECT przent_v FROM t_vendas WHERE nrven_v = 905"_s)).date(),
              QDate(2026, 5, 4));
    dia = u"08/05/2026"_s;
    t.btPrazo->click();
    EXPECT_EQ(procedures::sql::dateTime(db().scalar(u"SELECT przent_v FROM t_vendas WHERE nrven_v = 905"_s)).date(),
              QDate(2026, 5, 8));
    // The grid shows the new day at once and with a two-digit year, without the list being
    // consulted again.
    EXPECT_EQ(t.grade->item(0, 9)->text(), u"08/05/26"_s);
    EXPECT_EQ(t.grade->currentRow(), 1) << "on to the next order";

    // Storing the deadline moved to the next order, so the cursor goes back to 905, the one with a
    // return on record.
    t.grade->setCurrentCell(0, 1);
    caixas.clear();
    caixas.answer(u"OK"_s);
    t.btMotivo->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Para: DEPOSITO\n01/05/2026 por JOAO\nCLIENTE AUSENTE\n"_s});

    // No delivery address was seeded for 905, so the dialog falls back on the customer's.
    // Rejecting it leaves things as they are.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<TFtrocaendent *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ed_ende->text(), u"RUA DAS FLORES"_s);
        EXPECT_EQ(d->ed_bairro->text(), u"CENTRO"_s);
        EXPECT_EQ(d->ed_cidade->text(), u"CURITIBA"_s);
        EXPECT_EQ(d->ed_ref->text(), u"PERTO DA PRACA"_s);
        d->reject();
    });
    t.btEndereco->click();

    // `dialogos` collects the pages of a preview instead of showing them, so one entry means one
    // preview was opened.
    t.btImprimir->click();
    EXPECT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Covers the separation from a corrected quantity to a partly separated order: what is written
// down is what stands in the grid when the password is accepted, and the rest stays pending.
TEST_P(TelasTest, TheSeparationScreenRecordsWhatTheCheckerConfirms)
{
    // The second line draws on company 2, a different one from the order's, and still shows among
    // the items. `pedido` dates an order two days before the working date, as a write-off test
    // reads back; the update moves the issue to the working day and the screen lists it without a
    // date being typed.
    pedido(910, 1, "E", {{10, "5"}, {20, "2", "3", 2}});
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-05-04 08:00:00' WHERE nrven_v = 910"_s);
    TF_Separacao t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.gradePedidos->rowCount(), 1);
    ASSERT_EQ(t.gradeItens->rowCount(), 2);
    EXPECT_EQ(t.lbTitulo->text(), u"Itens da Pré-Venda: 910"_s);
    // Above what is pending is corrected back; 3 of 5 then 0 of the other line.
    caixas.answer(u"OK"_s);
    // Setting the cell's text raises the grid's change signal at once, so the box appears inside
    // this call. Since 6 exceeds the 5 pending, the cell is put back to the full 5,00 and not left
    // at the typed value.
    t.gradeItens->item(0, 5)->setText(u"6"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Quantidade Separada não pode ser maior que a quantidade Solicitada!"_s});
    EXPECT_EQ(t.gradeItens->item(0, 5)->text(), u"5,00"_s);
    // 3 of 5 leaves a remainder on the first line and 0 separates nothing of the second, so both
    // lines must still be there after confirming.
    t.gradeItens->item(0, 5)->setText(u"3"_s);
    t.gradeItens->item(1, 5)->setText(u"0"_s);
    t.cbConferente->setCurrentIndex(t.cbConferente->findData(1));
    caixas.clear();
    // The wrong password is tried first, with the quantities already changed, to show that nothing
    // is written before the password is accepted. It is then typed again in full.
    digitar(t.edSenha, u"0000"_s);
    caixas.answer(u"OK"_s);
    t.btConfirmar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Senha Não Confere!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep"_s), 0);
    digitar(t.edSenha, u"1234"_s);
    t.btConfirmar->click();
    // The sum is 3: the line set to 0 adds nothing to the separated quantity. The order also keeps
    // the checker's number in `conf_sepa`.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(qtdesep) FROM t_itsep WHERE nrven = 910"_s)), money("3"));
    EXPECT_EQ(contar(u"SELECT conf_sepa FROM t_vendas WHERE nrven_v = 910"_s), 1);
    ASSERT_EQ(t.gradeItens->rowCount(), 2);
    // The list is read again after the confirmation and shows what is left: 5 - 3 = 2,00.
    EXPECT_EQ(t.gradeItens->item(0, 4)->text(), u"2,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The separation screen by its keys: F6 between the lists with the hint
// that says where it goes, Enter in the orders to the password (cleared),
// "D" in the items to the item's serial text in capitals; "Mostrar Produto
// Final" reads the items again with the formula products.
TEST_P(TelasTest, TheSeparationScreenMovesByItsKeysAndShowsTheFinalProductsWhenTicked)
{
    // Same two lines as in the separation test above, with the issue moved to the working day so
    // that the order is listed on opening.
    pedido(912, 1, "E", {{10, "5"}, {20, "2", "3", 2}});
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-05-04 08:00:00' WHERE nrven_v = 912"_s);
    // The flag makes item 20 a formula product, which the list leaves out until the box is ticked.
    // The count therefore goes from 1 to 2 on the click, as the items are read again.
    db().command(u"UPDATE t_itsven SET temform = 'S' WHERE nrven_iv = 912 AND cditem_iv = 20"_s);
    TF_Separacao t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.gradePedidos->rowCount(), 1);
    ASSERT_EQ(t.gradeItens->rowCount(), 1) << "no formula product unless ticked";
    t.chkProdutoFinal->click();
    ASSERT_EQ(t.gradeItens->rowCount(), 2);

    // The hint names the list the key leads to next, so it changes with each press, along with the
    // focus.
    teclar(t.gradePedidos, Qt::Key_F6);
    EXPECT_TRUE(t.gradeItens->hasFocus());
    EXPECT_EQ(t.lbDica->text(), u"F6 - Pedidos"_s);
    teclar(t.gradeItens, Qt::Key_F6);
    EXPECT_TRUE(t.gradePedidos->hasFocus());
    EXPECT_EQ(t.lbDica->text(), u"F6 - Itens"_s);
    // A text is put in the password first, because only then does the empty box after Enter show
    // that it was cleared and not merely blank from the start.
    digitar(t.edSenha, u"99"_s);
    teclar(t.gradePedidos, Qt::Key_Return);
    EXPECT_TRUE(t.edSenha->hasFocus());
    EXPECT_TRUE(t.edSenha->text().isEmpty());

    t.gradeItens->setCurrentCell(0, 2);
    // The text is given in small letters and must come back in capitals in the label under the
    // items.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<stock::TF_InfDetProd *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Observações do Item"_s);
        d->Memo1->setPlainText(u"serie 42"_s);
        d->accept();
    });
    teclar(t.gradeItens, Qt::Key_D);
    EXPECT_EQ(t.lbObsItem->text(), u"Observação do Item: SERIE 42"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Types `texto` into the cell through its editor and leaves it with Enter.
void digitarNaCelula(QTableWidget *g, int linha, int coluna, const QString &texto)
{
    // Going through the editor runs the cell's own handling of keys and text, such as the point
    // becoming a comma, which setting the item's text would bypass. The screen has to be shown and
    // active, or the editor does not get the focus it is found by.
    g->setFocus();
    g->setCurrentCell(linha, coluna);
    g->editItem(g->item(linha, coluna));
    // The grid gives no access to the open editor, so it is picked up as the widget with the
    // focus. If it is missing, the assertion leaves this helper and the caller's own checks fail
    // next.
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell's editor";
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the delegate puts the value down after the key
}

// Asks the style of the box itself and passes the box along, so a character set for this widget
// alone is seen. The answer is the character's code, which the callers compare with that of "#".
int caracterDaSenha(QLineEdit *e)
{
    return e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e);
}

// The theme's secondary colour on the separation's and the hand-over's
// bottom panels (checker, password, buttons) and on the quick load's title.
TEST_P(TelasTest, TheBottomPanelsAndTheQuickLoadsTitleTakeTheThemesSecondaryColour)
{
    // An unlikely colour, so that a default palette cannot match by chance. It is set before the
    // screens are built, since they are not told of a later change here.
    const QColor secundaria(12, 34, 56);
    contexto.estilo.SecondaryColor = secundaria;
    TF_Separacao separacao(contexto);
    // The panel is compared through its palette, which needs no painting, so the screens are not
    // shown. isAncestorOf accepts any depth, so it holds however the controls are laid out inside
    // the panel.
    EXPECT_EQ(separacao.pnRodape->palette().color(QPalette::Window), secundaria);
    EXPECT_TRUE(separacao.pnRodape->isAncestorOf(separacao.cbConferente));
    EXPECT_TRUE(separacao.pnRodape->isAncestorOf(separacao.btConfirmar));
    Tfrmbaixaimed entrega(contexto);
    EXPECT_EQ(entrega.pnRodape->palette().color(QPalette::Window), secundaria);
    EXPECT_TRUE(entrega.pnRodape->isAncestorOf(entrega.edSenha));
    EXPECT_TRUE(entrega.pnRodape->isAncestorOf(entrega.btFechar));
    // The quick load takes a driver and a list of orders; an empty list is enough to build it and
    // look at its title.
    TF_MontaCarga rapida(contexto, {4, u"JOSE MOTORISTA"_s}, {});
    EXPECT_EQ(rapida.pnTitulo->palette().color(QPalette::Window), secundaria);
    ASSERT_NE(rapida.pnTitulo->findChild<QLabel *>(), nullptr);
    EXPECT_EQ(rapida.pnTitulo->findChild<QLabel *>()->text(), u"Montar Carga Rápida"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The separation's two lists as the screen shows them: the orders' columns
// with the issue and deadline as dd/mm/yy and the kind's text, the order's
// note above the items, the items' columns with the pending and separated
// quantities, the immediate flag, batch and box from the line, the stock
// location and the serial text of the current line.
TEST_P(TelasTest, TheSeparationListsShowTheirColumnsAndTheCurrentLinesDetails)
{
    // `pedido` returns the ids of the lines it created, in the order given, so r[0] is the line of
    // item 10. The fifth value of a line is the immediate flag and the second line leaves it out,
    // which shows as "N".
    const QList<int> r = pedido(915, 1, "V", {{10, "5", "12.5", 1, "S"}, {20, "2.5", "3", 2}});
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-05-04 08:00:00', przent_v = '2026-05-09 00:00:00', "
                 "obsven_v = 'ENTREGAR NO PORTAO', nrrom_v = 0 WHERE nrven_v = 915"_s);
    // The single `lispres` value feeds both the batch and the box column, hence 7 twice in the
    // first row and 0 twice in the second.
    db().command(u"UPDATE t_itsven SET lispres = 7, numserie = 'SN-9' WHERE registro = ?"_s, {r[0]});
    TF_Separacao t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    const auto titulos = [](QTableWidget *g) {
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << g->horizontalHeaderItem(c)->text();
        return l;
    };
    // Reads a row as texts. Each cell of it must hold an item, since the pointer is used without a
    // test.
    const auto linha = [](QTableWidget *g, int i) {
        QStringList l;
        for (int c = 0; c < g->columnCount(); ++c)
            l << g->item(i, c)->text();
        return l;
    };
    EXPECT_EQ(titulos(t.gradePedidos), (QStringList{u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Nome do Cliente"_s, u"ST"_s,
                                                     u"Romaneio"_s, u"Prz Entrega"_s, u"Vendedor"_s, u"Tipo"_s}));
    ASSERT_EQ(t.gradePedidos->rowCount(), 1);
    // From here on `pedido` is this row of texts and hides the fixture's function of that name, so
    // no further order can be created in this scope.
    const QStringList pedido = linha(t.gradePedidos, 0);
    EXPECT_EQ(pedido.mid(0, 4), (QStringList{u"1"_s, u"915"_s, u"04/05/26"_s, u"MARIA SILVA"_s}));
    // The load column is empty because a load number of 0 is not shown. The salesperson is
    // compared with itself here, so this line checks the other three cells and the next one checks
    // that the name is not blank. Kind "V" reads "Vem Buscar".
    EXPECT_EQ(pedido.mid(5), (QStringList{QString(), u"09/05/26"_s, pedido[7], u"Vem Buscar"_s}));
    EXPECT_FALSE(pedido[7].isEmpty()) << "the salesperson's name";
    EXPECT_EQ(t.lbObs->text(), u"ENTREGAR NO PORTAO"_s);
    EXPECT_EQ(titulos(t.gradeItens), (QStringList{u"Emp"_s, u"Codigo"_s, u"Descricao"_s, u"Fabricante"_s, u"Separar"_s,
                                                   u"Entregue"_s, u"Preço"_s, u"Imediato?"_s, u"Lote"_s, u"Caixa"_s}));
    ASSERT_EQ(t.gradeItens->rowCount(), 2);
    const QStringList primeira = linha(t.gradeItens, 0);
    EXPECT_EQ(primeira[0], u"1"_s);
    EXPECT_EQ(primeira[1], u"10"_s);
    // The separated quantity starts equal to the pending one, 5,00, so confirming without an edit
    // takes the whole line.
    EXPECT_EQ(primeira.mid(4), (QStringList{u"5,00"_s, u"5,00"_s, u"12,50"_s, u"S"_s, u"7"_s, u"7"_s}));
    EXPECT_TRUE(t.gradeItens->item(0, 5)->font().bold()) << "\"Entregue\" is bold";
    const QStringList segunda = linha(t.gradeItens, 1);
    EXPECT_EQ(segunda[0], u"2"_s);
    EXPECT_EQ(segunda.mid(4), (QStringList{u"2,50"_s, u"2,50"_s, u"3,00"_s, u"N"_s, u"0"_s, u"0"_s}));
    t.gradeItens->setCurrentCell(0, 1);
    // The details under the grid follow the current cell. Moving to the second line must empty the
    // serial text, or the first line's would be read as the second's.
    EXPECT_EQ(t.lbObsItem->text(), u"Observação do Item: SN-9"_s);
    EXPECT_EQ(t.lbLocal->text(), u"Localização: CORREDOR A"_s);
    t.gradeItens->setCurrentCell(1, 1);
    EXPECT_EQ(t.lbObsItem->text(), u"Observação do Item: "_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every box where a checker or a driver types the password shows "#" for
// each letter: the load's confirmation, the write-off of deliveries and the
// register where the password is given.
TEST_P(TelasTest, TheExpeditionsPasswordBoxesShowASharpForEachLetter)
{
    // The dialog needs a load to be built, though not a complete one. None of the three screens is
    // shown, since the echo mode and the style can be read from a hidden box.
    CargaParaGravar c;
    c.cabecalho.cdemp = 1;
    c.pedidos = {{930, 1}};
    TF_FinalCarga confirmacao(contexto, c);
    TF_BaixaEnt baixa(contexto);
    TF_CadConferente cadastro(contexto);
    // Pairs each box with the name of its screen, so a failure tells which of the three is wrong.
    const std::vector<std::pair<const char *, QLineEdit *>> caixasDeSenha{
        {"Confirmar Carga", confirmacao.edSenha}, {"Baixa de Entregas", baixa.senha}, {"Cadastro", cadastro.edSenha}};
    for (const auto &[tela, caixa] : caixasDeSenha) {
        EXPECT_EQ(caixa->echoMode(), QLineEdit::Password) << tela;
        EXPECT_EQ(caracterDaSenha(caixa), int(u'#')) << tela;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The quantity separated now is typed as every number of the program: a
// "." is its comma (2.5 is 2,50 of the 5 pending, not 25 refused and put
// back to 5); the checker's password shows "#".
TEST_P(TelasTest, APointTypedInTheSeparatedQuantityIsItsComma)
{
    // A single line of 5 pending: 2.5 is below it and 25 is above it, so reading the point wrongly
    // would raise the refusal box and put 5,00 back.
    pedido(914, 1, "E", {{10, "5"}});
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-05-04 08:00:00' WHERE nrven_v = 914"_s);
    TF_Separacao t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(caracterDaSenha(t.edSenha), int(u'#'));
    ASSERT_EQ(t.gradeItens->rowCount(), 1);
    // Both the cell and the screen's own item are checked, since the cell could look right while
    // the value to be stored was not updated.
    digitarNaCelula(t.gradeItens, 0, 5, u"2.5"_s);
    EXPECT_EQ(t.gradeItens->item(0, 5)->text(), u"2,50"_s);
    EXPECT_EQ(t.itens()[0].agora, money("2.5"));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    // No checker and no password, or a checker without password: the
    // screen's one refusal, the focus on the password and nothing written.
    for (const int quem : {0, 1}) {
        // The checker is chosen anew and the password emptied on each pass, so the two cases
        // differ in the checker alone. They share one message and one place for the focus.
        caixas.clear();
        caixas.answer(u"OK"_s);
        t.cbConferente->setCurrentIndex(t.cbConferente->findData(quem));
        t.edSenha->clear();
        t.btConfirmar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Senha Não Confere!"_s}) << quem;
        EXPECT_TRUE(t.edSenha->hasFocus()) << quem;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep"_s), 0) << quem;
    }
    t.cbConferente->setCurrentIndex(t.cbConferente->findData(1));
    digitar(t.edSenha, u"1234"_s);
    t.btConfirmar->click();
    // After the refusals the same edited quantity is still in place and is what gets stored: 2,50
    // separated, 5 - 2,50 = 2,50 left.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(qtdesep) FROM t_itsep WHERE nrven = 914"_s)), money("2.5"));
    ASSERT_EQ(t.gradeItens->rowCount(), 1);
    EXPECT_EQ(t.gradeItens->item(0, 4)->text(), u"2,50"_s) << "what is left to separate";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The hand-over closed while a typed customer code or order number still
// has the focus: nothing of their checks runs on the closing screen (no
// "Código Inválido" box for a code it no longer shows).
TEST_P(TelasTest, TheHandOverClosesWithATypedCodeInFocus)
{
    // The two boxes are tried on separate screens, because each screen is destroyed with just one
    // box in focus.
    fecharComOFocoEm<Tfrmbaixaimed>([](Tfrmbaixaimed &t) { return t.edCliente; }, u"99"_s);
    fecharComOFocoEm<Tfrmbaixaimed>([](Tfrmbaixaimed &t) { return t.edPedido; }, u"99"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The hand-over: "ATENDIDO" takes a typed "." as its comma; F6 from any
// other control goes to the order list and F4 from anywhere to the checker;
// the password shows "#"; the receipt is offered under "Confirmação".
TEST_P(TelasTest, TheHandOverTakesAPointAsTheCommaAndItsKeysFromAnyControl)
{
    // Kind "I" is what the hand-over lists. Two lines of one order are enough for the counts in
    // the captions and for a partial delivery.
    pedido(926, 1, "I", {{10, "3", "10"}, {20, "1", "10"}});
    Tfrmbaixaimed t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(caracterDaSenha(t.edSenha), int(u'#'));
    // The first date is moved back before OK because the seeded issue lies before the working
    // date, which both boxes hold when the screen opens.
    PorNaCaixa(t.edDe, QDate(2026, 5, 1));
    t.btOK->click();
    ASSERT_EQ(t.gradeItens->rowCount(), 2);
    QStringList titulos;
    // The headings of both grids are joined into one list: the first five belong to the orders and
    // the other ten to the items.
    for (QTableWidget *g : {t.gradePedidos, t.gradeItens})
        for (int c = 0; c < g->columnCount(); ++c)
            titulos << g->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"PEDIDO"_s, u"EMISSÃO"_s, u"CLIENTE"_s, u"VENDEDOR"_s, u"TP"_s, u"CÓDIGO"_s,
                                    u"DESCRIÇÃO"_s, u"FABRICANTE"_s, u"UND"_s, u"PREÇO"_s, u"PENDENTE"_s, u"ATENDIDO"_s,
                                    u"TOTAL"_s, u"DEP"_s, u"ST"_s}));
    EXPECT_EQ(t.lbPedidos->text(), u"Lista de Pedidos - 1 Pedido(s)"_s);
    EXPECT_EQ(t.lbItens->text(), u"Itens do Pedido Nro: 926"_s);
    EXPECT_EQ(t.gradeItens->item(0, 9)->text(), u"*"_s) << "every row starts marked";
    EXPECT_EQ(t.gradePedidos->item(0, 4)->text(), u"I"_s);
    // The controls are of different classes, so the list has to name QWidget for them to share a
    // type. F6 leads to the orders and F4 to the checker from each of the four; in the two grids
    // below, F6 switches between them instead.
    for (QWidget *w : std::initializer_list<QWidget *>{t.edPedido, t.edItem, t.cbVendedor, t.edSenha}) {
        teclar(w, Qt::Key_F6);
        EXPECT_TRUE(t.gradePedidos->hasFocus()) << "F6 from " << w->objectName().toStdString();
        teclar(w, Qt::Key_F4);
        EXPECT_TRUE(t.cbConferente->hasFocus()) << "F4 from " << w->objectName().toStdString();
    }
    teclar(t.gradePedidos, Qt::Key_F6);
    EXPECT_TRUE(t.gradeItens->hasFocus());
    teclar(t.gradeItens, Qt::Key_F6);
    EXPECT_TRUE(t.gradePedidos->hasFocus());

    // 2.5 of the 3 pending. The cell and the item behind it must agree, as the confirmation
    // records the quantity and the grid merely shows it.
    digitarNaCelula(t.gradeItens, 0, 6, u"2.5"_s);
    EXPECT_EQ(t.gradeItens->item(0, 6)->text(), u"2,50"_s);
    EXPECT_EQ(t.itens()[0].atendido, money("2.5"));
    t.cbConferente->setCurrentIndex(t.cbConferente->findData(1));
    digitar(t.edSenha, u"1234"_s);
    caixas.clear();
    // The two answers belong to two boxes in a row: Sim confirms the delivery and Não declines the
    // receipt, so nothing is printed.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    t.btConfirmar->click();
    ASSERT_EQ(caixas.shown().size(), 2) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(caixas.shown()[1].text, u"Deseja imprimir o comprovante de entrega?"_s);
    EXPECT_EQ(caixas.shown()[1].caption, u"Confirmação"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT qtde FROM t_entimedit WHERE cditem = 10"_s)), money("2.5"));
    // 3 - 2,50 = 0,50 remains, so the line must not be marked as delivered.
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE nrven_iv = 926 AND cditem_iv = 10"_s), u"N"_s)
        << "0,50 of it is still to hand over";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The hand-over's confirmation refused on the screen: no checker, no
// password, another checker's password, "Não" to the question, every row
// unmarked; each with its message and its focus, and nothing written.
TEST_P(TelasTest, TheHandOverRefusesAConfirmationAndWritesNothing)
{
    pedido(927, 1, "I", {{10, "3", "10"}, {20, "1", "10"}});
    // One row for each way to be stopped. `conferente` 0 is the blank entry, `respostas` answers
    // the boxes in their order, and a null `foco` means that the focus is not checked. The
    // unmarked case gets through the question first, so it has two answers and two messages.
    const struct
    {
        const char *caso;
        int conferente;
        QString senha;
        bool desmarcar;
        QStringList respostas;
        QStringList mensagens;
        const char *foco;
    } casos[] = {
        {"no checker", 0, u"1234"_s, false, {u"OK"_s}, {u"Informar o conferente!"_s}, "cbConferente"},
        {"no password", 1, QString(), false, {u"OK"_s}, {u"Informar a senha do conferente!"_s}, "edSenha"},
        {"another's password", 1, u"9999"_s, false, {u"OK"_s}, {u"Senha Não Confere!"_s}, "edSenha"},
        {"not confirmed", 1, u"1234"_s, false, {u"Não"_s}, {u"Confirma Entrega"_s}, nullptr},
        {"nothing marked", 1, u"1234"_s, true, {u"Sim"_s, u"OK"_s},
         {u"Confirma Entrega"_s, u"Nenhum item definido para baixa!!!"_s}, nullptr},
    };
    // A new screen for each case keeps marks, checker and password of one from reaching the next.
    // The order can be shared, since no case may write to it.
    for (const auto &c : casos) {
        Tfrmbaixaimed t(contexto);
        t.show();
        QApplication::setActiveWindow(&t);
        PorNaCaixa(t.edDe, QDate(2026, 5, 1));
        t.btOK->click();
        ASSERT_EQ(t.gradeItens->rowCount(), 2) << c.caso;
        // The space bar works on the current row and then moves on, so the row is set explicitly
        // each time. An unmarked row has an empty last column.
        if (c.desmarcar)
            for (int l = 0; l < 2; ++l) {
                t.gradeItens->setCurrentCell(l, 0);
                teclar(t.gradeItens, Qt::Key_Space);
                EXPECT_EQ(t.gradeItens->item(l, 9)->text(), QString()) << c.caso;
            }
        // The password is typed after the checker is chosen, and for the case without one the
        // empty text types nothing, so the box stays blank.
        t.cbConferente->setCurrentIndex(t.cbConferente->findData(c.conferente));
        if (c.conferente == 0)
            EXPECT_EQ(t.cbConferente->currentIndex(), 0) << "the blank entry";
        digitar(t.edSenha, c.senha);
        caixas.clear();
        for (const QString &r : c.respostas)
            caixas.answer(r);
        t.btConfirmar->click();
        EXPECT_EQ(caixas.texts(), c.mensagens) << c.caso;
        // The focus is compared by object name, which keeps the expected control printable in the
        // table.
        if (c.foco)
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.foco) << c.caso;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 927"_s), 0) << c.caso;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_entimed WHERE nrven = 927"_s), 0) << c.caso;
        EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = 927"_s), u"I"_s) << c.caso;
        // Catches a write that the other checks would miss: a line marked as delivered or stamped
        // with a checker while the order itself looks untouched.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsven WHERE nrven_iv = 927 AND "
                         "(COALESCE(entregue, 'N') = 'S' OR conferente IS NOT NULL)"_s),
                  0)
            << c.caso;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The active staff in the lists: the separation's checkers and the gate's
// drivers by their names, the hand-over's checkers by code and name; the
// separation's list read again each time it takes the focus.
TEST_P(TelasTest, TheStaffListsShowTheActiveByNameOrByCodeAndName)
{
    // Collects what a list shows, blank entry included, so a comparison covers both the names and
    // their order.
    const auto textos = [](const QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    TF_Separacao separacao(contexto);
    separacao.show();
    QApplication::setActiveWindow(&separacao);
    EXPECT_EQ(textos(separacao.cbConferente), (QStringList{QString(), u"CARLOS"_s, u"PEDRO"_s}));
    EXPECT_EQ(separacao.cbConferente->itemData(2).toInt(), 2);
    // Inserted while the screen is open and its list already filled. The entry can appear only
    // because taking the focus reads the list again, and it comes first by name although its code
    // is the highest.
    db().command(u"INSERT INTO t_sepcon (cdsep, cdemp, desep, tpsep, ativosn, senha) VALUES (7, 1, 'BRUNO', 'C', 'S', '')"_s);
    separacao.cbConferente->setFocus();
    EXPECT_EQ(textos(separacao.cbConferente), (QStringList{QString(), u"BRUNO"_s, u"CARLOS"_s, u"PEDRO"_s}));

    Tfrmbaixaimed entrega(contexto);
    // Codes are padded to three digits, and the order follows the names, so 007 comes before 001.
    EXPECT_EQ(textos(entrega.cbConferente),
              (QStringList{QString(), u"007 - BRUNO"_s, u"001 - CARLOS"_s, u"002 - PEDRO"_s}));
    EXPECT_EQ(entrega.cbConferente->currentIndex(), 0) << "none chosen";
    TF_AutRom portaria(contexto);
    // The new member of staff is registered as a checker, so the gate's list still holds its one
    // driver.
    EXPECT_EQ(textos(portaria.cbMotorista), (QStringList{QString(), u"JOSE MOTORISTA"_s}));
    EXPECT_EQ(portaria.cbMotorista->itemData(1).toInt(), 4);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The batch and the box typed in the separation's grid: one not in the
// register is told and stays typed; the box of the batch confirmed leaves
// the register as delivered, the same box of another batch stays.
TEST_P(TelasTest, TheSeparationWarnsOfAnUnknownBatchOrBoxAndMarksTheBoxSeparated)
{
    pedido(915, 1, "E", {{10, "4"}});
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-05-04 08:00:00' WHERE nrven_v = 915"_s);
    // The rows share item 10 but differ by batch and box. Box 7 exists in batches 3 and 4, and box
    // 8 of batch 3 is already marked as delivered, so the box has to be judged together with its
    // batch.
    db().command(u"INSERT INTO t_lote (cditem, lote, caixa, entregue) VALUES (10, 3, 7, 'N'), (10, 4, 7, 'N'), "
                 "(10, 3, 8, 'S')"_s);
    TF_Separacao t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.gradeItens->rowCount(), 1);
    // The cases run in order on one line and depend on it: column 8 ends with batch 3 before the
    // boxes in column 9 are tried. Both columns finish on values that exist, which are the ones
    // recorded below.
    const struct
    {
        int coluna;
        QString digitado;
        QStringList mensagens;
    } casos[] = {
        {8, u"9"_s, {u"Lote não encontrado!"_s}},
        {8, u"3"_s, {}},
        {9, u"8"_s, {u"Caixa não encontrada!"_s}}, // that box of batch 3 has left
        {9, u"6"_s, {u"Caixa não encontrada!"_s}},
        {9, u"7"_s, {}},
    };
    for (const auto &c : casos) {
        caixas.clear();
        // An answer is queued only where a box is expected, so a case meant to be silent is
        // checked with nothing waiting.
        if (!c.mensagens.isEmpty())
            caixas.answer(u"OK"_s);
        digitarNaCelula(t.gradeItens, 0, c.coluna, c.digitado);
        EXPECT_EQ(caixas.texts(), c.mensagens) << c.coluna << c.digitado.toStdString();
        EXPECT_EQ(t.gradeItens->item(0, c.coluna)->text(), c.digitado) << "the typed value stays";
    }
    t.cbConferente->setCurrentIndex(t.cbConferente->findData(1));
    digitar(t.edSenha, u"1234"_s);
    caixas.clear();
    // With batch and box known and the password right, the confirmation is silent; an answer is
    // neither queued nor needed.
    t.btConfirmar->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    QSqlQuery q = db().exec(u"SELECT lote, caixa, qtdesep FROM t_itsep WHERE nrven = 915"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(Currency::fromVariant(q.value(2)), money("4"));
    // The register is updated for batch 3 and box 7 together. Matching by the box alone would have
    // marked the row of batch 4 as well.
    EXPECT_EQ(texto(u"SELECT entregue FROM t_lote WHERE lote = 3 AND caixa = 7"_s), u"S"_s);
    EXPECT_EQ(texto(u"SELECT entregue FROM t_lote WHERE lote = 4 AND caixa = 7"_s), u"N"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The hand-over's order number left with a number clears both dates, so
// that the order is found whatever its day; left empty it keeps them.
TEST_P(TelasTest, TheHandOversOrderNumberLeftWithANumberClearsTheDates)
{
    pedido(928, 1, "I", {{10, "1", "10"}});
    // Issued months before the working date, so the dates the screen opens with cannot find it.
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-01-10 09:00:00' WHERE nrven_v = 928"_s);
    Tfrmbaixaimed t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    const QDate hoje = agora.date();
    // Typing an empty text just puts the cursor in the box, and Tab then leaves it empty. That is
    // the case where the dates must stay.
    digitar(t.edPedido, QString());
    teclar(t.edPedido, Qt::Key_Tab);
    EXPECT_EQ(DataDaCaixa(t.edDe), hoje);
    EXPECT_EQ(DataDaCaixa(t.edAte), hoje);
    // A number typed and left empties both dates, which is what an invalid date from DataDaCaixa
    // means. OK then finds the order by its number alone.
    digitar(t.edPedido, u"928"_s);
    teclar(t.edPedido, Qt::Key_Tab);
    EXPECT_FALSE(DataDaCaixa(t.edDe).isValid());
    EXPECT_FALSE(DataDaCaixa(t.edAte).isValid());
    t.btOK->click();
    ASSERT_EQ(t.gradePedidos->rowCount(), 1) << "an order of January found by its number";
    EXPECT_EQ(t.gradePedidos->item(0, 0)->text(), u"928"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The register from an untouched save to a refused deletion. "Salvar" writes a row only when
// something was typed, and a route still used by zones stays in the table.
TEST_P(TelasTest, TheRouteRegisterSavesOnlyWhatWasTyped)
{
    Tf_rota t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    const qint64 antes = contar(u"SELECT COUNT(*) FROM t_rota"_s);
    // Pressed on the new, empty record the screen opens with: the count must not change.
    t.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rota"_s), antes);
    // The description is put in capitals and cut at twenty characters as it is typed, so what is
    // stored equals what the box shows.
    digitar(t.DBEdit1, u"oeste e mais um pedaco"_s);
    EXPECT_EQ(t.DBEdit1->text(), u"OESTE E MAIS UM PEDA"_s);
    t.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rota WHERE descrota = 'OESTE E MAIS UM PEDA'"_s), 1);
    dialogos.resposta = u"1"_s;
    // The lookup returns route 1 and the button loads that record into the box. The checks that
    // follow look at how the lookup was asked: its table, its single column and the field whose
    // value comes back.
    t.SpeedButton1->click();
    EXPECT_EQ(t.DBEdit1->text(), u"NORTE"_s);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_rota"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, QStringList{u"Descrição"_s}) << "one column, the route's code comes back";
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"codrota"_s);
    // Sim answers the question and OK the explanation, so the message of interest is the second
    // text. The route must still be there afterwards.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    t.BitBtn3->click();
    EXPECT_EQ(caixas.texts().value(1), u"Existem zonas nesta rota!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rota WHERE codrota = 1"_s), 1);
}

// A zone's description takes ten characters; saved with no route chosen
// its route is 0; a loaded zone changed and saved updates that row, and a
// second "Salvar" with nothing typed writes nothing; "Excluir" on the empty
// record asks and deletes nothing.
TEST_P(TelasTest, TheZoneRegisterSavesItsRouteOrNone)
{
    // The list holds a blank entry and the two seeded routes. Blank is what a new zone starts
    // with.
    Tf_zona t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.DBLookupComboBox1->count(), 3) << "none, then every route";
    EXPECT_EQ(t.DBLookupComboBox1->currentText(), QString());
    // Cut at ten characters, and saved with the blank route, which is stored as 0.
    digitar(t.DBEdit1, u"zona longa demais"_s);
    EXPECT_EQ(t.DBEdit1->text(), u"ZONA LONGA"_s);
    t.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT codrota FROM t_zona WHERE desczona = 'ZONA LONGA'"_s), 0);
    EXPECT_TRUE(t.DBEdit1->text().isEmpty()) << "back to a new record";

    // The screen is back on a new record after the save, so zone 2 has to be loaded before it can
    // be changed. Its route is shown by name.
    dialogos.resposta = u"2"_s;
    t.SpeedButton1->click();
    ASSERT_EQ(t.DBEdit1->text(), u"Z-BATEL"_s);
    EXPECT_EQ(t.DBLookupComboBox1->currentText(), u"SUL"_s);
    // Description and route are both changed, then checked on the row of zone 2, which proves an
    // update of that row and not a second one.
    digitar(t.DBEdit1, u"batel"_s);
    t.DBLookupComboBox1->setCurrentIndex(t.DBLookupComboBox1->findText(u"NORTE"_s));
    t.BitBtn2->click();
    EXPECT_EQ(texto(u"SELECT desczona FROM t_zona WHERE codzona = 2"_s), u"BATEL"_s);
    EXPECT_EQ(contar(u"SELECT codrota FROM t_zona WHERE codzona = 2"_s), 1);
    const qint64 zonas = contar(u"SELECT COUNT(*) FROM t_zona"_s);
    // The record is new and empty again after the save, so this press has nothing to store.
    t.BitBtn2->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_zona"_s), zonas);

    // The question comes even though no zone is loaded. Answering Sim must still leave the count
    // alone.
    caixas.answer(u"Sim"_s);
    t.BitBtn3->click();
    EXPECT_EQ(caixas.texts().last(), u"Confirma Exclusão?"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_zona"_s), zonas);
}

// Makes the deletion fail inside the database, to see that the button handles the error itself and
// keeps the zone for the user.
TEST_P(TelasTest, AZoneThatCannotBeDeletedIsToldAndStaysOnTheScreen)
{
    Tf_zona t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    dialogos.resposta = u"1"_s;
    t.SpeedButton1->click();
    ASSERT_EQ(t.DBEdit1->text(), u"Z-CENTRO"_s);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_zona"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, QStringList{u"Descrição"_s});
    EXPECT_EQ(dialogos.pedidos.last().campoRetorno, u"codzona"_s);
    // The delete fails in the database: the user is told, nothing escapes the
    // button and the zone stays loaded.
    db().command(u"DROP TABLE t_zona"_s);
    // The zone was loaded before its table was dropped, so the screen has a record to delete while
    // the statement is bound to fail. The second answer is for the error message, which is only
    // required not to be empty.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    t.BitBtn3->click();
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_FALSE(caixas.texts().value(1).isEmpty());
    EXPECT_EQ(t.DBEdit1->text(), u"Z-CENTRO"_s);
}

// The gate's "Requisições" print each order's separation and the
// requisition of the store it draws on by the main form's own routes: the
// data module's receipt-printer routine (the devices' printer of the
// terminal's settings, a network printer stand-in here) in the 40-column
// and graphic modes, the raw port in the 80-column mode; no printer failure
// is told.
TEST_P(TelasTest, TheGatesRequisitionsReachTheirPrinterInEveryMode)
{
    // The two settings are part of what makes the gate print; the printer itself is set on each
    // pass because it depends on the mode.
    contexto.empresa.SetSTIMPEXP(u"TODAS"_s);
    contexto.empresa.SetIMPREQENTLOJAS(u"S"_s);
    // Raised at the start of each pass, so the three modes use orders 941, 942 and 943 and none
    // meets an order already loaded by another pass.
    qint64 nrven = 940;
    for (const QString &modo : {u"MODO TEXTO 40 cols"_s, u"MODO GRÁFICO"_s, u"MODO TEXTO 80 cols"_s}) {
        SCOPED_TRACE(modo.toStdString());
        ASSERT_TRUE(GravarModoDoTerminal(modo));
        ++nrven;
        // The second line draws on company 2 while the order is of company 1, so besides the
        // separation there is a requisition to the other store. That makes two papers for one
        // order.
        pedido(nrven, 1, "E", {{10, "1"}, {20, "3", "10", 2}});
        const int cdrom = cargaDoCaminhao({{nrven, 1}});
        const bool oitenta = modo == u"MODO TEXTO 80 cols";
        CupomNoStandIn cupom;
        // The shared pointer has an empty owner and merely points at a member of the local
        // `cupom`, so it does not delete it and does not keep it alive either. It must be taken
        // out of the data module before this pass ends.
        contexto.dm.DefinirImpressao(std::shared_ptr<IImpressaoDoDM>(std::shared_ptr<void>(), &cupom.cupom));
        const QString impressora = oitenta ? u"EXP1"_s : cupom.porta;
        contexto.empresa.SetIMPEXPED(impressora);
        // The raw port outlives the pass, so what an earlier mode sent is dropped before this mode
        // is judged.
        dialogos.porta.enviado.clear();
        caixas.clear();

        TF_AutRom portaria(contexto);
        portaria.show();
        QApplication::setActiveWindow(&portaria);
        digitar(portaria.Edit1, QString::number(cdrom));
        portaria.Edit1Exit();
        portaria.chkRequisicoes->setChecked(true);
        // A default answer lets the printing run to its end even if a box comes up, and the check
        // after it then reports the text. It is withdrawn afterwards so that later boxes need
        // answers of their own again.
        caixas.setDefaultAnswer(u"OK"_s);
        portaria.ImpClick();
        // Closed as the user closes it: the focused field leaves while the
        // screen is whole.
        portaria.close();
        caixas.setDefaultAnswer(std::nullopt);
        // Detached before `cupom` is destroyed at the end of the pass; otherwise the data module
        // would be left with a pointer to an object that is gone.
        contexto.dm.DefinirImpressao(nullptr);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(texto(u"SELECT impsn FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"S"_s);
        // The papers print the order number in six digits with leading zeros, 941 as 000941.
        const QByteArray numero = QByteArray::number(nrven).rightJustified(6, '0');
        if (oitenta) {
            ASSERT_EQ(dialogos.porta.enviado.keys(), QStringList{u"EXP1"_s});
            // Within this block `texto` is the printed output and hides the fixture's query
            // helper.
            const QByteArray texto = dialogos.porta.enviado.value(u"EXP1"_s);
            EXPECT_TRUE(texto.contains("SEPARACAO / VENDAS: " + numero)) << texto.constData();
            EXPECT_TRUE(texto.contains("REQUISICAO P/LOJA: ")) << texto.constData();
            EXPECT_TRUE(texto.contains("DE VENDAS PEDIDO NR: " + numero)) << texto.constData();
            // The closing sequence is counted to tell that two papers were sent and that each was
            // ended, since the port receives them as one stream.
            EXPECT_EQ(texto.count("\x1bm\r\n\x1bw"), 2) << "each paper ends with its codes";
        } else {
            // The jobs reach the network printer on their own time, so the test waits for both
            // connections and then for their end before it reads the papers. Reading at once could
            // find one paper or half of it.
            ASSERT_TRUE(cupom.impressora.aguardarConexoes(2)) << cupom.impressora.trabalhos().size() << " jobs";
            ASSERT_TRUE(cupom.impressora.aguardarFim());
            const QList<QByteArray> papeis = PapeisNoStandIn(cupom.impressora);
            ASSERT_EQ(papeis.size(), 2) << cupom.impressora.tudo().constData();
            EXPECT_TRUE(papeis.at(0).contains("SEPARACAO / VENDAS") && papeis.at(0).contains("Pedido: " + numero))
                << papeis.at(0).constData();
            EXPECT_TRUE(papeis.at(1).contains("REQUISICAO P/LOJA: ") && papeis.at(1).contains("Pedido: " + numero))
                << papeis.at(1).constData();
            // Formatting tags must be turned into commands on the way to the printer; left as they
            // are, they would come out as text on the paper.
            for (const QByteArray &p : papeis)
                EXPECT_FALSE(p.contains("<n>") || p.contains("</N>")) << "the tags become printer commands";
            EXPECT_TRUE(dialogos.porta.enviado.isEmpty()) << "nothing raw to the ports in this mode";
        }
    }
}

// F2 in the gate's load number opens the lookup of the loads over the view
// the program ships: date, load, vehicle, checker and driver of the logged
// company's loads only; the chosen load is opened.
TEST_P(TelasTest, F2InTheGatesLoadNumberLooksUpTheCompanysLoads)
{
    pedido(922, 1, "E", {{10, "1"}});
    const int cdrom = cargaDoCaminhao({{922, 1}});
    // A second load on the same truck but of company 2. It must stay out of the result, or the
    // count of one row below fails.
    db().command(u"INSERT INTO t_romfre (cdemp, data, placa, confer, motoris) VALUES (2, ?, 'ABC1D23', 2, 4)"_s,
                 {procedures::sql::bind(agora)});

    TF_AutRom portaria(contexto);
    portaria.show();
    QApplication::setActiveWindow(&portaria);
    // The lookup is answered with the load's number, so choosing and opening are tested here and
    // the contents of the list further down.
    dialogos.resposta = QString::number(cdrom);
    teclar(portaria.Edit1, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    // Keeps a copy of what the screen asked for, to be run for real below. The name hides the
    // fixture's function for the rest of the test.
    const shell::PedidoDeConsulta pedido = dialogos.pedidos[0];
    EXPECT_EQ(pedido.tabela, u"vPesquisaRomaneio"_s);
    EXPECT_EQ(pedido.titulos, (QStringList{u"Data"_s, u"Romaneio"_s, u"Carro"_s, u"Conferente"_s, u"Motorista"_s}));
    EXPECT_EQ(pedido.campoRetorno, u"cdrom"_s);
    EXPECT_EQ(portaria.Edit1->text(), QString::number(cdrom));
    EXPECT_EQ(portaria.edVeiculo->text(), u"CAMINHAO BAU BRANCO"_s) << "the chosen load is opened";

    // Runs the captured request against the database for company 1. The faked lookup above would
    // accept any table or field names, so this is what shows that the view exists and has the
    // columns the screen relies on. An empty search text lists the rows without a further filter.
    shell::PesquisaDaConsulta busca(db(), pedido, 1);
    busca.Pesquisar(QString());
    ASSERT_EQ(busca.QuantidadeDeLinhas(), 1) << "only the logged company's loads";
    EXPECT_EQ(busca.Valor(0, u"cdrom"_s).toInt(), cdrom);
    EXPECT_EQ(busca.Valor(0, u"carro"_s).toString().trimmed(), u"ABC1D23 CAMINHAO BAU"_s);
    EXPECT_EQ(busca.Valor(0, u"Conferente"_s).toString().trimmed(), u"CARLOS"_s);
    EXPECT_EQ(busca.Valor(0, u"motorista"_s).toString().trimmed(), u"JOSE MOTORISTA"_s);
    // The value handed back to the screen is the return field as text, the same number that was
    // typed into the box by the choice above.
    EXPECT_EQ(busca.Resultado(0).valor, QString::number(cdrom));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}


// The main form closes a screen by hiding it, its tab or its window, before
// freeing it; the hiding takes the focus from a typed box. A box so left is
// not checked (no box is told from a screen going away), while leaving it for
// another control of the shown screen still checks it.
// The hand-over in the "Entrega" tab of a main window, as the main form
// holds it, shown; `outra`, when given, is a second tab.
struct EntregaNumaAba
{
    // Builds the nesting window, tab widget, page and hand-over screen. Each is a child of the one
    // before, so destroying `janela` frees them all and the raw pointers are not deleted by the
    // struct. `outra` is taken over by addTab in the same way.
    EntregaNumaAba(shell::IContextoDoMenu &contexto, QWidget *outra = nullptr)
    {
        (new QVBoxLayout(&janela))->addWidget(abas);
        tela = new Tfrmbaixaimed(contexto, aba);
        // The screen is made a plain child widget, without which it would open as a window of its
        // own and would not be hidden with its tab.
        tela->setWindowFlags(Qt::Widget);
        (new QVBoxLayout(aba))->addWidget(tela);
        abas->addTab(aba, u"Entrega"_s);
        if (outra)
            abas->addTab(outra, u"Outra"_s);
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
    // Declared before `abas` and `aba`, whose initialisers use it; members are initialised in this
    // order.
    QWidget janela;
    QTabWidget *abas = new QTabWidget(&janela);
    QWidget *aba = new QWidget(abas);
    Tfrmbaixaimed *tela = nullptr;
};

TEST_P(TelasTest, TheHandOverTheGateAndTheWriteOffClosedAsTheMainFormClosesThemCheckNoTypedBox)
{
    // Leaves the customer box for another control first and expects the box to be checked, then
    // types another code and closes the screen with `fechar`. Without the first half, silence on
    // closing could just as well mean that the check does not work at all.
    const auto entregaNaAba = [this](const std::function<void(QWidget &, QWidget *)> &fechar) {
        EntregaNumaAba na(contexto);
        QWidget &janela = na.janela;
        QWidget *aba = na.aba;
        Tfrmbaixaimed *t = na.tela;
        caixas.answer(u"Sim"_s);
        digitar(t->edCliente, u"99"_s);
        t->edItem->setFocus();
        EXPECT_EQ(caixas.texts(), QStringList{u"  Código Inválido !! "_s}) << "left for another control";
        digitar(t->edCliente, u"98"_s);
        EXPECT_TRUE(t->edCliente->hasFocus());
        caixas.clear();
        fechar(janela, aba);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    };
    // The tab taken out and hidden, then freed; the main window closed.
    entregaNaAba([](QWidget &, QWidget *aba) {
        // A page's parent is the tab widget's inner stack, hence the two steps up to reach the tab
        // widget. removeTab does not delete the page, so it is hidden and deleted by hand; a
        // deleted child leaves its parent's list, and the window does not free it a second time.
        static_cast<QTabWidget *>(aba->parentWidget()->parentWidget())->removeTab(0);
        aba->hide();
        delete aba;
    });
    entregaNaAba([](QWidget &janela, QWidget *) { janela.close(); });

    // A window closed by Esc or as a window: its box left for another
    // control is checked first, then typed again and left by the closing.
    const auto janela = [this]<class Tela>(std::type_identity<Tela>, QLineEdit *(*caixa)(Tela &),
                                           QWidget *(*outro)(Tela &), const QString &mensagem) {
        // Tries both ways out of a dialog, reject and close, on a new screen each time. The first
        // number is left for another control and must be told; the second is still being edited
        // when the screen goes, and must not be.
        for (const bool peloEsc : {true, false}) {
            auto t = std::make_unique<Tela>(contexto);
            t->show();
            QApplication::setActiveWindow(t.get());
            caixas.answer(u"OK"_s);
            digitar(caixa(*t), u"999"_s);
            outro(*t)->setFocus();
            EXPECT_EQ(caixas.texts(), QStringList{mensagem}) << "left for another control";
            digitar(caixa(*t), u"998"_s);
            EXPECT_TRUE(caixa(*t)->hasFocus());
            caixas.clear();
            if (peloEsc)
                t->reject();
            else
                t->close();
            EXPECT_TRUE(caixas.texts().isEmpty()) << peloEsc << caixas.texts().join(u'|').toStdString();
            // Freed as a separate step, so that a message from the closing and one from the
            // destruction are told apart by the two checks.
            t.reset();
            EXPECT_TRUE(caixas.texts().isEmpty()) << peloEsc;
        }
    };
    // The type tag gives the template its screen class, as it cannot be named in the call. The
    // plus signs turn the lambdas into function pointers, which is the form the parameters are
    // matched against.
    janela(std::type_identity<TF_AutRom>{}, +[](TF_AutRom &t) { return t.Edit1; },
           +[](TF_AutRom &t) -> QWidget * { return t.edKm; }, u"Número de Romaneio não existe ou é de outra empresa!"_s);
    // The load write-off the same way, from its order number.
    janela(std::type_identity<TF_BaixaEnt>{}, +[](TF_BaixaEnt &t) { return t.Edit1; },
           +[](TF_BaixaEnt &t) -> QWidget * { return t.Edit2; }, u"Pedido Inválido!"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The gate closed while a typed load number still has the focus: the
// number's editing ends after the screen is gone, and nothing runs on it.
TEST_P(TelasTest, TheGateClosesWithATypedLoadNumberInFocus)
{
    for (const QString &numero : {u"999"_s, u"1"_s})
        fecharComOFocoEm<TF_AutRom>([](TF_AutRom &t) { return t.Edit1; }, numero);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Who opens a load at the gate, on the screen: a load already authorised
// needs the reprint right or an administrator, one written off an
// administrator only; a refused load number is cleared.
TEST_P(TelasTest, TheGateOpensAnAuthorisedOrWrittenOffLoadByTheUsersRights)
{
    pedido(923, 1, "E", {{10, "1"}});
    pedido(924, 1, "E", {{10, "1"}});
    const int autorizada = cargaDoCaminhao({{923, 1}});
    const int baixada = cargaDoCaminhao({{924, 1}});
    // Both loads count as authorised; the arrival date set next is what makes the second one
    // written off. They are kept apart so that each rule meets its own load.
    db().command(u"UPDATE t_romfre SET impsn = 'S' WHERE cdrom IN (?, ?)"_s, {autorizada, baixada});
    db().command(u"UPDATE t_romfre SET dtcheg = '2026-05-04 18:00:00' WHERE cdrom = ?"_s, {baixada});
    const QString semAcesso = u"Você não tem acesso a reimpressão deste romaneio!"_s;
    const QString soAdministrador = u"Impressão permitida somente para usuários administradores."_s;
    // The reprint right opens an authorised load but not one written off, while an administrator
    // opens both. An empty message means that the load opens, and it decides the three
    // expectations in the loop.
    const struct
    {
        const char *caso;
        bool administrador;
        QStringList direitos;
        int cdrom;
        QString mensagem; // empty: the load opens
    } casos[] = {
        {"authorised, no right", false, {}, autorizada, semAcesso},
        {"authorised, the reprint right", false, {u"ExpedioRimpressoderomaneios1"_s}, autorizada, {}},
        {"authorised, an administrator", true, {}, autorizada, {}},
        {"written off, the reprint right", false, {u"ExpedioRimpressoderomaneios1"_s}, baixada, soAdministrador},
        {"written off, an administrator", true, {}, baixada, {}},
    };
    for (const auto &c : casos) {
        // Replaced before the screen is built, so each case runs with its own rights. The screen
        // is new on each pass and nothing opened earlier remains in it.
        contexto.direitos = shell::DireitosDoUsuario(u"EXPEDICAO"_s, c.administrador, c.direitos);
        TF_AutRom portaria(contexto);
        portaria.show();
        QApplication::setActiveWindow(&portaria);
        caixas.clear();
        if (!c.mensagem.isEmpty())
            caixas.answer(u"OK"_s);
        digitar(portaria.Edit1, QString::number(c.cdrom));
        portaria.Edit1Exit();
        EXPECT_EQ(caixas.texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.caso;
        // A refusal must leave no trace of the load: the number is cleared and the vehicle stays
        // blank. A load that opens keeps its number and shows its vehicle.
        EXPECT_EQ(portaria.Edit1->text(), c.mensagem.isEmpty() ? QString::number(c.cdrom) : QString()) << c.caso;
        EXPECT_EQ(portaria.edVeiculo->text(), c.mensagem.isEmpty() ? u"CAMINHAO BAU BRANCO"_s : QString()) << c.caso;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The gate with every printout ticked: the manifest previewed, the
// requisitions, the loading list and the labels under their captions, the
// load authorised by the user; afterwards only the labels' box is cleared.
// An empty load number prints nothing.
TEST_P(TelasTest, TheGatePrintsEveryPaperAndClearsOnlyTheLabelsBox)
{
    pedido(927, 1, "E", {{10, "1"}});
    const int cdrom = cargaDoCaminhao({{927, 1}});
    TF_AutRom portaria(contexto);
    portaria.show();
    QApplication::setActiveWindow(&portaria);
    EXPECT_EQ(portaria.windowTitle(), u"Autorização de Entregas"_s);
    QStringList caixasDeMarcar;
    for (QCheckBox *c : {portaria.chkRomaneio, portaria.chkRequisicoes, portaria.chkListagem, portaria.chkEtiqueta})
        caixasDeMarcar << c->text();
    EXPECT_EQ(caixasDeMarcar, (QStringList{u"Imprimir Romaneio"_s, u"Imprimir Requisições e Separação"_s,
                                           u"Listagem Embarque"_s, u"Imprimir Etiqueta "_s}));
    QStringList notas;
    // The note has no member to reach it by, so it is searched for among the labels by its first
    // words. Comparing the whole list also proves that it appears once.
    for (QLabel *l : portaria.findChildren<QLabel *>())
        if (l->text().startsWith(u"Para pedidos"_s))
            notas << l->text();
    EXPECT_EQ(notas, QStringList{u"Para pedidos retornados e realocados em outro romaneio não serão reimpressas "
                                 "requisições e separações"_s});
    QStringList requisicoes;
    // Replaces the printing of the requisitions with a record of the calls: order, company and
    // load. The test of the printers leaves this member alone and goes through the real route.
    portaria.requisicoes = [&requisicoes](const ChaveDoPedido &p, int rom) {
        requisicoes << u"%1/%2 %3"_s.arg(p.nrven).arg(p.cdemp).arg(rom);
    };
    for (QCheckBox *c : {portaria.chkRomaneio, portaria.chkRequisicoes, portaria.chkListagem, portaria.chkEtiqueta})
        c->setChecked(true);
    // All four boxes are ticked at this point, so it is the missing load number alone that keeps
    // the printing from starting.
    portaria.ImpClick();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "no load typed: nothing happens";
    EXPECT_TRUE(dialogos.titulos.isEmpty());
    EXPECT_TRUE(dialogos.paginas.isEmpty());

    digitar(portaria.Edit1, QString::number(cdrom));
    portaria.Edit1Exit();
    portaria.ImpClick();
    // The manifest arrives as previewed pages, whereas the loading list and the labels are text
    // printouts recorded by their titles, in the order they were made.
    EXPECT_EQ(dialogos.paginas.size(), 1) << "the manifest previewed";
    EXPECT_EQ(requisicoes, QStringList{u"927/1 %1"_s.arg(cdrom)});
    EXPECT_EQ(dialogos.titulos, (QStringList{u"Listagem de Embarque"_s, u"Impressão de Etiqueta"_s}));
    EXPECT_EQ(texto(u"SELECT impsn FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"S"_s);
    // Printing is what authorises the load: it is flagged as printed and signed with the session's
    // user.
    EXPECT_EQ(texto(u"SELECT usuautorizou FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), contexto.Sessao().usuario);
    EXPECT_TRUE(portaria.chkRomaneio->isChecked());
    EXPECT_TRUE(portaria.chkRequisicoes->isChecked());
    EXPECT_TRUE(portaria.chkListagem->isChecked());
    EXPECT_FALSE(portaria.chkEtiqueta->isChecked());
    EXPECT_TRUE(portaria.Edit1->text().isEmpty());
    EXPECT_TRUE(portaria.Edit1->hasFocus());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The write-off closed while a typed number still has the focus, on each
// of its tabs: the number's check never runs on the destroyed screen.
TEST_P(TelasTest, TheWriteOffClosesWithATypedNumberInFocus)
{
    for (const int aba : {0, 1, 2})
        fecharComOFocoEm<TF_BaixaEnt>(
            [aba](TF_BaixaEnt &t) { return aba == 0 ? t.Edit1 : aba == 1 ? t.Edit2 : t.Edit3; }, u"999"_s,
            [aba](TF_BaixaEnt &t) {
                // setText fills the number without the box being entered or left, so it starts no
                // lookup of its own.
                if (aba == 2)
                    t.Edit2->setText(u"1"_s); // the returns' tab needs a load number first
                t.PageControl1->setCurrentIndex(aba);
            });
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// One load seen from its departure to its return: authorised at the gate with a new km, then
// written off with one order delivered and one coming back.
TEST_P(TelasTest, TheGateAndTheWriteOffOfALoadOnTheirScreens)
{
    pedido(920, 1, "E", {{10, "1"}});
    pedido(921, 1, "E", {{10, "2"}});
    // The orders total 10 and 20 and weigh 12,5 each, which fits the header's 30,00 and 25 shown
    // at the gate.
    const int cdrom = cargaDoCaminhao({{920, 1}, {921, 1}});

    TF_AutRom portaria(contexto);
    portaria.show();
    QApplication::setActiveWindow(&portaria);
    digitar(portaria.Edit1, QString::number(cdrom));
    portaria.Edit1Exit();
    EXPECT_EQ(portaria.edVeiculo->text(), u"CAMINHAO BAU BRANCO"_s);
    EXPECT_EQ(portaria.edPeso->text(), u"25"_s) << "\",0.##\"";
    EXPECT_EQ(portaria.edTotal->text(), u"30,00"_s);
    QStringList ordem;
    portaria.requisicoes = [&ordem](const ChaveDoPedido &p, int) { ordem << QString::number(p.nrven); };
    // With the load open but no printout ticked the gate refuses and keeps the load, so the test
    // can tick two boxes and press again.
    caixas.answer(u"OK"_s);
    portaria.ImpClick();
    EXPECT_EQ(caixas.texts(), QStringList{u"Favor selecionar um tipo de relatório a ser impresso!"_s});
    portaria.chkRequisicoes->setChecked(true);
    portaria.chkListagem->setChecked(true);
    // The km typed at the gate replaces the 5000 of the stored load when the printing goes
    // through.
    digitar(portaria.edKm, u"5100"_s);
    portaria.ImpClick();
    EXPECT_EQ(ordem, (QStringList{u"920"_s, u"921"_s}));
    EXPECT_EQ(dialogos.titulos, QStringList{u"Listagem de Embarque"_s});
    EXPECT_EQ(texto(u"SELECT impsn FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"S"_s);
    EXPECT_EQ(contar(u"SELECT kmini FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 5100);
    EXPECT_TRUE(portaria.Edit1->text().isEmpty());

    // A second screen over the same load. It becomes the active window, because the typing and the
    // focus changes below need it.
    TF_BaixaEnt baixa(contexto);
    baixa.show();
    QApplication::setActiveWindow(&baixa);
    // "Pelo Pedido" shows the order's load, its weight ",0.##" and total.
    baixa.PageControl1->setCurrentIndex(0);
    digitar(baixa.Edit1, u"920"_s);
    baixa.Edit1Exit();
    EXPECT_EQ(baixa.edRomaneio1->text(), QString::number(cdrom));
    EXPECT_EQ(baixa.edPlaca->text(), u"ABC1D23"_s);
    EXPECT_EQ(baixa.edPeso->text(), u"12,5"_s);
    EXPECT_EQ(baixa.edTotal->text(), u"10,00"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    // The returns need to know the load, so without a number the screen sends the user to the tab
    // where it is typed: index 1 and not the 2 asked for.
    baixa.PageControl1->setCurrentIndex(2);
    EXPECT_EQ(baixa.PageControl1->currentIndex(), 1);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe primeiro o número do Romaneio!"_s});
    digitar(baixa.Edit2, QString::number(cdrom));
    QTest::keyClick(baixa.Edit2, Qt::Key_Return); // leaving the number lists the load's orders
    ASSERT_EQ(baixa.lstPedidos->count(), 2);
    EXPECT_EQ(baixa.lstPedidos->item(0)->text(), u"00000920 MARIA SILVA"_s);
    // An unticked order counts as not delivered. On confirming, 920 gets "O" and 921 gets "R", as
    // nothing of its line had been attended.
    baixa.lstPedidos->item(1)->setCheckState(Qt::Unchecked);
    digitar(baixa.edKmFinal, u"5180"_s);
    baixa.cbConferente->setCurrentIndex(baixa.cbConferente->findData(2));
    digitar(baixa.senha, u"9999"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    baixa.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma o processo?"_s});
    EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = 920"_s), u"O"_s);
    EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = 921"_s), u"R"_s);
    EXPECT_EQ(contar(u"SELECT kmfin FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 5180);
    EXPECT_EQ(texto(u"SELECT usubaixou FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"EXPEDICAO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Baixa de Entregas" driven tab by tab on one load: the return of an order
// (its reason required, its record and its document read whole), then the
// load written off with one order unticked and a km typed with a point,
// then that order written off alone with what "Pelo Pedido" shows of it.
TEST_P(TelasTest, TheWriteOffScreenReturnsAnOrderThenWritesOffTheLoadAndAnOrderAlone)
{
    // One line is worth 1234.5 so that the thousands separator can be seen at the end, 941 has a
    // weight of its own to tell it from the others, and 942 has a line from company 2 for the
    // return document.
    pedido(940, 1, "E", {{10, "1", "1234.5"}});
    pedido(941, 1, "E", {{10, "2", "10"}}, 5, 100, "7.25");
    pedido(942, 1, "E", {{10, "1", "10"}, {20, "3", "5", 2}});
    // Marks the whole of 941's line as attended. This is what later makes the unticked order "P"
    // and not "R", as happens to the unticked order of the gate test.
    db().command(u"UPDATE t_itsven SET qtdeate_iv = qtdesol_iv WHERE nrven_iv = 941"_s);
    // Built here and not with cargaDoCaminhao, because the exit has to fall on the day before at
    // another hour, so that it cannot be mistaken for the working moment the screen suggests.
    CargaParaGravar c;
    c.cabecalho = {1, u"ABC1D23"_s, money("25"), money("30"), 5000, 1, 4, 0, QString(), u"08:10"_s, u"EXPEDICAO"_s,
                   QDateTime(QDate(2026, 5, 3), QTime())};
    c.pedidos = {{940, 1}, {941, 1}, {942, 1}};
    c.quemConfirma = u"CARLOS"_s;
    c.agora = agora;
    const int cdrom = GravarCarga(db(), c);
    // Changed after the load is stored, so that the rows show who did what: the load bears the
    // earlier user and the return and the write-offs bear this one.
    contexto.usuario.SetCDUSU(u"BAIXADOR"_s);

    TF_BaixaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.windowTitle(), u"Baixa de Entregas"_s);
    EXPECT_EQ((QStringList{t.PageControl1->tabText(0), t.PageControl1->tabText(1), t.PageControl1->tabText(2)}),
              (QStringList{u"Pelo Pedido"_s, u"Por Romaneio"_s, u"Retorno de Pedido"_s}));
    EXPECT_EQ(t.PageControl1->currentIndex(), 1);
    EXPECT_EQ(t.edChegada->text(), u"04/05/2026"_s);
    EXPECT_EQ(t.edHora->text(), u"14:30"_s);
    EXPECT_EQ(t.edKmFinal->text(), u"0"_s);
    EXPECT_EQ(t.edObsRomaneio->maxLength(), 40);
    EXPECT_EQ(t.senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ((QStringList{t.BitBtn1->text(), t.BitBtn2->text()}), (QStringList{u"Confirmar"_s, u"Cancela"_s}));
    // Destinations for a return, ordered by name under their padded codes. The logged company is
    // preselected, so choosing another one is a decision of the user.
    QStringList empresas;
    for (int i = 0; i < t.cbParaEmp->count(); ++i)
        empresas << t.cbParaEmp->itemText(i);
    EXPECT_EQ(empresas, (QStringList{u"002 - DEPOSITO"_s, u"003 - FILIAL"_s, u"001 - LOJA CENTRO"_s}));
    EXPECT_EQ(t.cbParaEmp->currentText(), u"001 - LOJA CENTRO"_s);

    // Enter leaves the box, and that is what looks the load up and lists its orders ticked.
    digitar(t.Edit2, QString::number(cdrom));
    QTest::keyClick(t.Edit2, Qt::Key_Return);
    ASSERT_EQ(t.lstPedidos->count(), 3);
    EXPECT_EQ(t.lstPedidos->item(2)->text(), u"00000942 MARIA SILVA"_s);
    EXPECT_EQ(t.lstPedidos->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(t.edKmFinal->text().isEmpty()) << "the km is typed again for each load";

    // The return of 942.
    t.PageControl1->setCurrentIndex(2);
    ASSERT_EQ(t.PageControl1->currentIndex(), 2);
    digitar(t.Edit3, u"942"_s);
    QTest::keyClick(t.Edit3, Qt::Key_Return);
    EXPECT_EQ(t.edCliente->text(), u"MARIA SILVA"_s);
    EXPECT_EQ(t.edRomaneio3->text(), QString::number(cdrom));
    t.cbConferente->setCurrentIndex(t.cbConferente->findData(1));
    // The checker is chosen but no password is typed, so the refusal comes before any question.
    // The texts are cleared first to leave just this one.
    caixas.clear();
    caixas.answer(u"OK"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar a senha do conferente!"_s});
    digitar(t.senha, u"1234"_s);
    // Three spaces do not count as a reason. The check comes after the question, so two boxes need
    // answers, and the refusal must not have written a return.
    digitar(t.edObs2, u"   "_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma o processo?"_s,
                                           u"É obrigatório informar o motivo do retorno nos campos de observações!"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_romret"_s), 0);
    digitar(t.edObs1, u"cliente ausente"_s);
    digitar(t.edObs3, u"voltar segunda"_s);
    // The return goes to company 2, which then has to appear both in the stored row and in the
    // printed document. The password is typed once more for the new attempt.
    t.cbParaEmp->setCurrentIndex(t.cbParaEmp->findData(2));
    digitar(t.senha, u"1234"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma o processo?"_s});
    // The second note still holds the three spaces from the refused attempt; trimmed and coalesced
    // it reads as empty whether it was stored as blanks or as null. The date is stored without its
    // time.
    QSqlQuery ret = db().exec(u"SELECT empret, nrven_v, empven, data, obsret1, COALESCE(TRIM(obsret2), ''), obsret3, "
                              "usuario, cdrom FROM t_romret"_s);
    ASSERT_TRUE(ret.next());
    EXPECT_EQ((QStringList{ret.value(0).toString(), ret.value(1).toString(), ret.value(2).toString(),
                           procedures::sql::dateTime(ret.value(3)).toString(u"dd/MM/yyyy hh:mm"_s),
                           ret.value(4).toString().trimmed(), ret.value(5).toString(), ret.value(6).toString().trimmed(),
                           ret.value(7).toString().trimmed(), ret.value(8).toString()}),
              (QStringList{u"2"_s, u"942"_s, u"1"_s, u"04/05/2026 00:00"_s, u"cliente ausente"_s, QString(),
                           u"voltar segunda"_s, u"BAIXADOR"_s, QString::number(cdrom)}));
    EXPECT_FALSE(ret.next());
    // Ends the query before the next statements, so no open cursor stands in the way of them.
    ret.finish();
    // The return undoes the order's separation: its separation rows are gone and its states are
    // reset, while 940 on the same load keeps its own row.
    EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = 942"_s), u"C"_s);
    EXPECT_EQ(texto(u"SELECT stprod FROM t_vendas WHERE nrven_v = 942"_s), u"N"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 942"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 940"_s), 1) << "the other orders keep theirs";
    // The captured preview is written out as a PDF and read back as text, so the checks see what
    // would be on the paper.
    const QString pdf = writeArtifact(u"expedition"_s, u"retorno_na_tela.pdf"_s, report::pdfBytes(dialogos.visualizado));
    const QString doc = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    for (const QString &e :
         {u"Documento de Retorno de Entrega"_s, u"Pedido: 942"_s, u"Para empresa: 002 - DEPOSITO"_s,
          u"Usuário: BAIXADOR"_s, u"Romaneio: %1"_s.arg(cdrom), u"cliente ausente"_s, u"voltar segunda"_s})
        EXPECT_TRUE(doc.contains(e)) << e.toStdString() << "\n" << doc.toStdString();
    // The table is matched with any amount of space between the columns, because the text
    // extraction decides the spacing. A line matches only if its values stand in this order.
    for (const QString &linha :
         {u"Emp\\s+Código\\s+Qtde\\s+Und\\s+Embalagem\\s+Descrição\\s+Fabricante"_s,
          u"1\\s+10\\s+1,00\\s+SC\\s+1,00\\s+CIMENTO CP II 50KG\\s+VOTORAN"_s,
          u"2\\s+20\\s+3,00\\s+M3\\s+1,00\\s+AREIA MEDIA M3\\s+JAZIDA"_s,
          u"Declaro ter recebido os materiais do pedido acima em perfeito estado"_s, u"Data _____/_______/________"_s})
        EXPECT_TRUE(QRegularExpression(linha).match(doc).hasMatch()) << linha.toStdString() << "\n" << doc.toStdString();
    EXPECT_TRUE(t.Edit3->text().isEmpty());

    // The load, 941 unticked.
    t.PageControl1->setCurrentIndex(1);
    ASSERT_EQ(t.lstPedidos->count(), 3);
    // The list keeps three entries although 942 has been returned. Index 1 is 941, the order left
    // out of the delivery.
    t.lstPedidos->item(1)->setCheckState(Qt::Unchecked);
    digitar(t.edKmFinal, u"5.180"_s);
    digitar(t.edObsRomaneio, u"chuva"_s);
    t.edHora->setFocus();
    t.edHora->selectAll();
    QTest::keyClicks(t.edHora, u"1840"_s);
    digitar(t.senha, u"1234"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma o processo?"_s});
    // The arrival is stored as a day at midnight with the typed hour in a column of its own, while
    // the moment of the write-off is kept whole. The km typed as 5.180 is 5180.
    QSqlQuery r = db().exec(u"SELECT dtcheg, hrche, usubaixou, dtbaixa, obs, kmfin FROM t_romfre WHERE cdrom = ?"_s, {cdrom});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(procedures::sql::dateTime(r.value(0)), QDateTime(QDate(2026, 5, 4), QTime(0, 0)));
    EXPECT_EQ(r.value(1).toString().trimmed(), u"18:40"_s);
    EXPECT_EQ(r.value(2).toString().trimmed(), u"BAIXADOR"_s);
    EXPECT_EQ(procedures::sql::dateTime(r.value(3)), agora);
    EXPECT_EQ(r.value(4).toString().trimmed(), u"chuva"_s);
    EXPECT_EQ(r.value(5).toInt(), 5180);
    r.finish();
    // One line for each order: state, goods state, name and time of the write-off. The query is
    // ordered so that the list can be compared as a whole.
    QSqlQuery v = db().exec(u"SELECT nrven_v, tpent, COALESCE(stprod, ''), COALESCE(usuent, ''), dtbairom FROM t_vendas "
                            "ORDER BY nrven_v"_s);
    QStringList pedidos;
    while (v.next())
        pedidos << u"%1 %2 %3 %4 %5"_s.arg(v.value(0).toString(), v.value(1).toString().trimmed(),
                                           v.value(2).toString().trimmed(), v.value(3).toString().trimmed(),
                                           procedures::sql::dateTime(v.value(4)).toString(u"hh:mm"_s));
    // 940 was delivered now and takes the name of the present user. 941 was left out, so it has no
    // time and keeps the checker who confirmed the load. 942 got its time from the return and also
    // keeps that name.
    EXPECT_EQ(pedidos, (QStringList{u"940 O N BAIXADOR 14:30"_s, u"941 P  CARLOS "_s, u"942 C N CARLOS 14:30"_s}))
        << pedidos.join(u'|').toStdString();
    v.finish();
    EXPECT_TRUE(t.Edit2->text().isEmpty());

    // 941 alone: its line was attended, so it stays partly delivered.
    t.PageControl1->setCurrentIndex(0);
    digitar(t.Edit1, u"941"_s);
    QTest::keyClick(t.Edit1, Qt::Key_Return);
    // The tab shows the order beside its load: issue, load number, exit of the day before, plate,
    // and the order's own weight and total, 2 at 10.
    EXPECT_EQ(t.edData->text(), u"02/05/2026"_s);
    EXPECT_EQ(t.edRomaneio1->text(), QString::number(cdrom));
    EXPECT_EQ(t.edSaida->text(), u"03/05/2026"_s);
    EXPECT_EQ(t.edPlaca->text(), u"ABC1D23"_s);
    EXPECT_EQ(t.edPeso->text(), u"7,25"_s);
    EXPECT_EQ(t.edTotal->text(), u"20,00"_s);
    digitar(t.edObsPedido, u"entregue ao vizinho"_s);
    digitar(t.senha, u"1234"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma o processo?"_s});
    // The goods are now marked as delivered and the order bears the present user and the typed
    // note, though its state remains "P".
    QSqlQuery so = db().exec(u"SELECT tpent, stprod, usuent, obsven_v FROM t_vendas WHERE nrven_v = 941"_s);
    ASSERT_TRUE(so.next());
    EXPECT_EQ((QStringList{so.value(0).toString().trimmed(), so.value(1).toString().trimmed(),
                           so.value(2).toString().trimmed(), so.value(3).toString().trimmed()}),
              (QStringList{u"P"_s, u"E"_s, u"BAIXADOR"_s, u"entregue ao vizinho"_s}));
    so.finish();
    digitar(t.Edit1, u"940"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::keyClick(t.Edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Pedido já baixado!"_s});
    EXPECT_TRUE(t.Edit1->text().isEmpty());
    digitar(t.Edit1, u"940"_s);
    // The same number is typed again and the order is changed behind the screen before Enter. As
    // "R" it is no longer written off, so it loads this time and its total shows the separator for
    // thousands.
    db().command(u"UPDATE t_vendas SET totven_v = 1234.5 WHERE nrven_v = 940"_s);
    db().command(u"UPDATE t_vendas SET tpent = 'R' WHERE nrven_v = 940"_s);
    QTest::keyClick(t.Edit1, Qt::Key_Return);
    EXPECT_EQ(t.edTotal->text(), u"1.234,50"_s) << "\",0.00\"";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Retorno de Pedido", leaving the order number: each refusal told and the
// number cleared, an earlier return from another load only warned of.
TEST_P(TelasTest, TheReturnTabTellsWhyAnOrderCannotComeBackAndWarnsOfAnEarlierReturn)
{
    // Four orders, each brought to a different state by the updates below. 950 stays on no load.
    for (const qint64 n : {950, 951, 952, 953})
        pedido(n, 1, "E", {{10, "1", "10"}});
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, confer, motoris) VALUES "
                 "(1, 61, '2026-05-01 08:00:00', 'ABC1D23', 1, 4), (1, 62, '2026-05-03 08:00:00', 'ABC1D23', 1, 4)"_s);
    // 951 is delivered on load 61. 952 went back from 61 and is now on 62. 953 went back from 61
    // and is still on 61, so a second return would concern the same load.
    db().command(u"UPDATE t_vendas SET nrrom_v = 61, emprom = 1, tpent = 'O' WHERE nrven_v = 951"_s);
    db().command(u"UPDATE t_vendas SET nrrom_v = 62, emprom = 1, tpent = 'R' WHERE nrven_v = 952"_s);
    db().command(u"UPDATE t_vendas SET nrrom_v = 61, emprom = 1, tpent = 'C' WHERE nrven_v = 953"_s);
    db().command(u"INSERT INTO t_romret (empret, nrven_v, empven, data, usuario, obsret1, cdrom) VALUES "
                 "(1, 952, 1, '2026-05-02 00:00:00', 'JOAO', 'AUSENTE', 61), "
                 "(1, 953, 1, '2026-05-02 00:00:00', 'JOAO', 'AUSENTE', 61)"_s);
    TF_BaixaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // The tab of the returns asks for a load number first. 62 is enough to get in; the cases of
    // 951 and 953 show that an order is judged by its own load and not by this one.
    t.Edit2->setText(u"62"_s);
    t.PageControl1->setCurrentIndex(2);
    ASSERT_EQ(t.PageControl1->currentIndex(), 2);
    // `fica` tells a warning from a refusal: with it the number stays and the order is shown,
    // without it the boxes are empty. The one warning comes last, so the refusals start from a
    // screen without an order on it.
    const struct
    {
        const char *numero, *mensagem;
        bool fica;
    } casos[] = {
        {"950", "Pedido não encontrado ou sem romaneio!", false},
        {"999", "Pedido não encontrado ou sem romaneio!", false},
        {"951", "Não é possível baixar pedido entregue!", false},
        {"953", "Não é possível retornar o pedido mais de 1x pro mesmo romaneio!", false},
        {"952", "Este pedido já retornou!", true},
    };
    for (const auto &c : casos) {
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitar(t.Edit3, QString::fromLatin1(c.numero));
        QTest::keyClick(t.Edit3, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.numero;
        EXPECT_EQ(t.Edit3->text().isEmpty(), !c.fica) << c.numero;
        EXPECT_EQ(t.edRomaneio3->text(), c.fica ? u"62"_s : QString()) << c.numero;
        EXPECT_EQ(t.edCliente->text(), c.fica ? u"MARIA SILVA"_s : QString()) << c.numero;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The order of work the screen asks for: the load number typed on "Por
// Romaneio", straight to "Retorno de Pedido" for a return, then back to
// write the load off. The load's orders are listed when the tab comes back,
// so the write-off delivers the ticked orders, never none.
TEST_P(TelasTest, BackFromAReturnTheLoadsOrdersAreListedForItsWriteOff)
{
    pedido(955, 1, "E", {{10, "1", "10"}});
    pedido(956, 1, "E", {{10, "1", "10"}});
    CargaParaGravar c;
    c.cabecalho = {1, u"ABC1D23"_s, money("25"), money("30"), 5000, 1, 4, 0, QString(), u"08:10"_s, u"EXPEDICAO"_s, agora};
    c.pedidos = {{955, 1}, {956, 1}};
    c.quemConfirma = u"CARLOS"_s;
    c.agora = agora;
    const int cdrom = GravarCarga(db(), c);
    TF_BaixaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // The number is typed and deliberately not confirmed with Enter; changing the tab is what
    // makes the box lose the focus.
    digitar(t.Edit2, QString::number(cdrom));
    ASSERT_TRUE(t.Edit2->hasFocus());
    t.PageControl1->setCurrentIndex(2); // the tab clicked with the number still in its box
    // Lets work posted to the event loop run before the tab is checked, as it would between two
    // actions of a user.
    QCoreApplication::processEvents();
    ASSERT_EQ(t.PageControl1->currentIndex(), 2);
    digitar(t.Edit3, u"956"_s);
    QTest::keyClick(t.Edit3, Qt::Key_Return);
    ASSERT_EQ(t.edRomaneio3->text(), QString::number(cdrom));
    digitar(t.edObs1, u"AUSENTE"_s);
    t.cbConferente->setCurrentIndex(t.cbConferente->findData(1));
    digitar(t.senha, u"1234"_s);
    caixas.answer(u"Sim"_s);
    t.BitBtn1Click();
    ASSERT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = 956"_s), u"C"_s);

    t.PageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    // Both orders are listed, the returned one too. Writing the load off then delivers 955 and
    // must leave 956 as returned.
    ASSERT_EQ(t.lstPedidos->count(), 2) << "the load's orders, listed again";
    EXPECT_EQ(t.lstPedidos->item(0)->text(), u"00000955 MARIA SILVA"_s);
    digitar(t.senha, u"1234"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    t.BitBtn1Click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma o processo?"_s});
    EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = 955"_s), u"O"_s);
    EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = 956"_s), u"C"_s);

    // "Confirmar" on a number whose orders were never listed lists them and
    // writes nothing off yet.
    pedido(957, 1, "E", {{10, "1", "10"}});
    c.pedidos = {{957, 1}};
    const int outra = GravarCarga(db(), c);
    digitar(t.senha, u"1234"_s);
    // Setting the text while the focus is on the password fires no leaving of the number's box, so
    // the screen still knows nothing of this load when "Confirmar" is pressed.
    t.Edit2->setText(QString::number(outra)); // never left, so never looked up
    caixas.clear();
    t.BitBtn1Click();
    // No question was asked, which shows that the press stopped at listing the orders and did not
    // go on to the write-off.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(t.lstPedidos->count(), 1);
    EXPECT_EQ(texto(u"SELECT COALESCE(usubaixou, '') FROM t_romfre WHERE cdrom = ?"_s, {outra}), QString());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A screen closed while the focus is in a box that looks its number up on
// leaving, with a number in it: the box's leaving runs nothing on the part
// of the screen already destroyed.
TEST_P(TelasTest, AScreenClosedWithANumberInItsLookupBoxClosesCleanly)
{
    pedido(945, 1, "E", {{10, "1", "10"}});
    // Each row opens one screen and names the box to type in. The lambdas return a new dialog
    // without a parent, which the loop below has to delete.
    const struct
    {
        const char *tela, *caixa;
        std::function<QDialog *()> abrir;
    } casos[] = {
        {"Baixa de Entregas, Pelo Pedido", "Edit1", [this] {
             auto *t = new TF_BaixaEnt(contexto);
             t->PageControl1->setCurrentIndex(0);
             return t;
         }},
        {"Baixa de Entregas, Por Romaneio", "Edit2", [this] { return new TF_BaixaEnt(contexto); }},
        {"Conferentes e Motoristas", "DBEdit1", [this] { return new TF_CadConferente(contexto); }},
        {"Frota", "DBEdit1", [this] { return new TF_CadFrotas(contexto); }},
        {"Mapa de Entregas", "edit1", [this] { return new TF_ConsMapaEnt(contexto); }},
        {"Autorizar Entregas", "Edit1", [this] { return new TF_AutRom(contexto); }},
    };
    for (const auto &c : casos) {
        QDialog *t = c.abrir();
        t->show();
        QApplication::setActiveWindow(t);
        // Found by its object name, so screens without a common base for this box can share the
        // loop.
        auto *caixa = t->findChild<QLineEdit *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr) << c.tela;
        digitar(caixa, u"945"_s);
        ASSERT_TRUE(caixa->hasFocus()) << c.tela;
        caixas.clear();
        // Deleted while the box has the focus and holds the number of an existing order. The
        // events are then processed, so that anything posted during the destruction also gets its
        // chance to show a message.
        delete t;
        QCoreApplication::processEvents();
        EXPECT_TRUE(caixas.texts().isEmpty()) << c.tela << ": " << caixas.texts().join(u'|').toStdString();
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Consulta de Romaneios Emitidos" on its screen: the grid's columns in
// order with their formats, open loads in red, "Detalhes" on a load and on
// an empty list, the export and the report read whole.
TEST_P(TelasTest, TheIssuedLoadsScreenListsDetailsExportsAndPrintsItsLoads)
{
    // Load 31 has no arrival and is still open, 32 is written off, and 33 belongs to company 2 and
    // must not be listed. The figures are uneven so that the formats and the sums can be told
    // apart.
    db().command(u"INSERT INTO t_romfre (cdemp, cdrom, data, placa, pesobr, totalnts, qtdeped, confer, motoris, cdusu, "
                 "dtsaida, hrsai, usuautorizou, dtcheg, hrche, kmfin, kmini, qtdaju, usubaixou, dtbaixa, obs) VALUES "
                 "(1, 31, '2026-05-04 08:00:00', 'ABC1D23', 1234.5, 2345.67, 3, 1, 4, 'EXPEDICAO', '2026-05-04 00:00:00', "
                 "'08:15', 'PORTEIRO', NULL, NULL, 0, 5000, 2, NULL, NULL, 'CEDO'), "
                 "(1, 32, '2026-05-04 09:00:00', 'XYZ9K87', 10.25, 100, 1, 2, 4, 'ANA', '2026-05-04 00:00:00', '09:30', "
                 "'PORTEIRO', '2026-05-04 00:00:00', '17:50', 5210, 5100, 1, 'BAIXADOR', '2026-05-04 18:00:00', ''), "
                 "(2, 33, '2026-05-04 09:00:00', 'ABC1D23', 1, 1, 1, 1, 4, 'ANA', NULL, '', '', NULL, NULL, 0, 0, 0, "
                 "NULL, NULL, '')"_s);
    Tf_ConsRom t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(t.windowTitle(), u"Consulta de Romaneios Emitidos"_s);
    EXPECT_EQ(t.cbemp->currentText(), u"1"_s);
    EXPECT_EQ(t.cbemp->itemText(0), QString());
    EXPECT_EQ(t.edDe->text(), u"04/05/2026"_s);
    EXPECT_EQ(t.edAte->text(), u"04/05/2026"_s);
    // Nothing has been consulted yet. A dialog opened here would have no handler and would be
    // counted as unexpected.
    t.BitBtn4->click(); // on an empty list: nothing opens
    EXPECT_EQ(modais.unexpectedCount(), 0);
    t.BitBtn2->click();
    ASSERT_EQ(t.grade->rowCount(), 2) << "the logged company's loads";
    const QStringList titulos = titulosDaGrade(t.grade), linha = textosDaLinha(t.grade, 1);
    EXPECT_EQ(titulos, (QStringList{u"Emp"_s, u"Nº Rom"_s, u"Data"_s, u"Montou"_s, u"Peso Kg"_s, u"Total Carga"_s,
                                    u"Placa"_s, u"Qtd Peds"_s, u"Dta Saída"_s, u"Autorizou"_s, u"Hr Saí"_s,
                                    u"Chegada"_s, u"Hr Cheg"_s, u"KM Final"_s, u"KM Inicial"_s, u"Ajudantes"_s,
                                    u"Motorista"_s, u"Conferente"_s, u"Baixou"_s, u"Dta Baixa"_s, u"Observações"_s}));
    EXPECT_EQ(linha, (QStringList{u"1"_s, u"32"_s, u"04/05/26"_s, u"ANA"_s, u"10,25"_s, u"100,00"_s, u"XYZ9K87"_s,
                                  u"1"_s, u"04/05/26"_s, u"PORTEIRO"_s, u"09:30"_s, u"04/05/26"_s, u"17:50"_s,
                                  u"5210"_s, u"5100"_s, u"1"_s, u"JOSE MOTORISTA"_s, u"PEDRO"_s, u"BAIXADOR"_s,
                                  u"04/05/26"_s, QString()}))
        << linha.join(u'|').toStdString();
    EXPECT_EQ(t.grade->item(0, 4)->text(), u"1.234,50"_s);
    // Red marks a load that has not been written off; the other row shows that the colour depends
    // on the load and is not the grid's own.
    EXPECT_EQ(t.grade->item(0, 1)->foreground().color(), QColor(Qt::red)) << "not written off";
    EXPECT_EQ(t.grade->item(1, 1)->foreground().color(), QColor(Qt::black));

    t.grade->setCurrentCell(1, 0);
    QString caption;
    bool detalhes = true;
    // The values are copied out while the dialog is alive. `detalhes` starts as true, so a handler
    // that did not run would fail the check below.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<TF_DetalhesRom *>(w);
        ASSERT_NE(d, nullptr);
        caption = d->windowTitle();
        detalhes = d->Detalhes->isEnabled();
        d->reject();
    });
    t.BitBtn4->click();
    EXPECT_EQ(caption, u"Detalhes da Carga Nº 32"_s);
    EXPECT_FALSE(detalhes);

    t.BitBtn5->click();
    // The heading row and one for each of the two loads, equal to what the grid shows, formats
    // included.
    ASSERT_EQ(dialogos.exportado.size(), 3);
    EXPECT_EQ(dialogos.exportado[0], titulos);
    EXPECT_EQ(dialogos.exportado[2], linha);

    t.BitBtn1->click();
    const QString pdf = writeArtifact(u"expedition"_s, u"romaneios_na_tela.pdf"_s, report::pdfBytes(dialogos.visualizado));
    const QString doc = programOutput(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    for (const QString &e : {u"RELATÓRIO DE ROMANEIOS - CARGA"_s, u"PERIODO DE 04/05/2026 A 04/05/2026"_s,
                             u"EMISSÃO: 04/05/2026 14:30:15"_s})
        EXPECT_TRUE(doc.contains(e)) << e.toStdString() << "\n" << doc.toStdString();
    // The last two patterns are the sums over the company's loads: 3 + 1 = 4 orders, 1.234,5 +
    // 10,25 = 1.244,75 kg and 2.345,67 + 100 = 2.445,67. The report drops needless decimals where
    // the grid shows 100,00.
    for (const QString &l :
         {u"EMP\\s+NUMERO\\s+DATA\\s+PLACA\\s+MOTORISTA\\s+DT SAIDA\\s+HR SAIDA\\s+QT AJU\\s+PEDIDOS\\s+PESO \\(KG\\)\\s+"
          "TOTAL PEDIDOS\\s+CONFERENTE\\s+OBSERVAÇÕES\\s+USUÁRIO"_s,
          u"1\\s+31\\s+04/05/26\\s+ABC1D23\\s+JOSE MOTORISTA\\s+04/05/26\\s+08:15\\s+2\\s+3\\s+1.234,5\\s+2.345,67\\s+CARLOS\\s+CEDO\\s+EXPEDICAO"_s,
          u"1\\s+32\\s+04/05/26\\s+XYZ9K87\\s+JOSE MOTORISTA\\s+04/05/26\\s+09:30\\s+1\\s+1\\s+10,25\\s+100\\s+PEDRO\\s+ANA"_s,
          u"PEDIDOS\\s+4\\s+PESO \\(KG\\)\\s+1.244,75"_s, u"TOTAL PEDIDOS\\s+2.445,67"_s})
        EXPECT_TRUE(QRegularExpression(l).match(doc).hasMatch()) << l.toStdString() << "\n" << doc.toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The load's details opened from the gate: "Itens" shows what was separated
// for this load (not what was ordered), "Detalhes" the current order's
// customer through the screen registered for the customer's information;
// the issued loads' consultation opens them without "Detalhes".
TEST_P(TelasTest, TheLoadsDetailsShowTheGoodsOfTheLoadAndTheCustomersInformation)
{
    // r[0] is the line of item 10, needed to tie the earlier separation to it. 931 belongs to
    // customer 6, which tells the two orders' customers apart further down.
    const QList<int> r = pedido(930, 1, "E", {{10, "3"}, {20, "2"}});
    pedido(931, 1, "E", {{10, "1"}}, 6);
    // Half of the first line went out before, on no load.
    db().command(u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep) VALUES (930, 1, 10, 1, ?, 0.5, 'A')"_s,
                 {r[0]});
    // Storing the load separates what was still pending: of the 3 ordered, 0.5 had already gone,
    // so this load carries 2,50 of item 10.
    const int cdrom = cargaDoCaminhao({{930, 1}, {931, 1}});

    QVariantMap aberto;
    // Registers a plain dialog under the name the details look for. The screen that opens it hands
    // over the customer and the company as properties, and these can be read from any widget.
    contexto.telas.registrar(u"TF_Info_cli"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"F_Info_cli"_s);
        return d;
    });
    TF_DetalhesRom detalhes(contexto, cdrom, 1, true, nullptr);
    detalhes.show();
    ASSERT_EQ(detalhes.grade->rowCount(), 2);
    EXPECT_EQ(detalhes.windowTitle(), u"Detalhes da Carga Nº %1"_s.arg(cdrom));
    EXPECT_EQ(detalhes.grade->item(0, 5)->text(), u"12,5"_s) << "\"Peso Kg\" in \",0.##\"";
    // The row of 930 is searched for, as the order of the two rows is not part of this test. The
    // assertion below guards the index before it is used.
    int linha930 = -1;
    for (int i = 0; i < detalhes.grade->rowCount(); ++i)
        if (detalhes.grade->item(i, 0)->text() == u"930"_s)
            linha930 = i;
    ASSERT_GE(linha930, 0);
    detalhes.grade->setCurrentCell(linha930, 0);

    QStringList itens;
    modais.expect([&itens](QWidget *w) {
        // If the grid is not found the loop is skipped and the comparison fails on the missing
        // lines, instead of the handler reading through a null pointer.
        auto *g = w->findChild<QTableWidget *>(u"DBGrid1"_s);
        for (int i = 0; g && i < g->rowCount(); ++i)
            itens << g->item(i, 0)->text() + u" "_s + g->item(i, 4)->text();
        itens << w->windowTitle();
        w->close();
    });
    detalhes.BitBtn1Click();
    EXPECT_EQ(itens, (QStringList{u"10 2,50"_s, u"20 2,00"_s, u"Venda Nº 930"_s}));

    ASSERT_TRUE(detalhes.Detalhes->isEnabled());
    // Takes the name and the two properties, then closes the dialog so that the click can return.
    modais.expect([&aberto](QWidget *w) {
        aberto = {{u"classe"_s, w->objectName()}, {u"cdcli"_s, w->property("cdcli")}, {u"cdemp"_s, w->property("cdemp")}};
        w->close();
    });
    // The other of the two rows, so the information asked for must be that of customer 6 and
    // follow the current order.
    detalhes.grade->setCurrentCell(1 - linha930, 0);
    detalhes.DetalhesClick();
    EXPECT_EQ(aberto.value(u"classe"_s).toString(), u"F_Info_cli"_s);
    EXPECT_EQ(aberto.value(u"cdcli"_s).toInt(), 6);
    EXPECT_EQ(aberto.value(u"cdemp"_s).toInt(), 1);

    // The fourth argument decides whether "Detalhes" is available: true as from the gate, false as
    // from the consultation.
    TF_DetalhesRom consulta(contexto, cdrom, 1, false, nullptr);
    EXPECT_FALSE(consulta.Detalhes->isEnabled());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The colour a grid shows inside a cell, away from its text.
QColor fundoDaCelula(QTableWidget *g, int linha, int coluna)
{
    // Pending events are run first so that a selection or a resize just made is already painted.
    QCoreApplication::processEvents();
    const QImage imagem = g->viewport()->grab().toImage();
    // visualItemRect is given in the viewport's coordinates, the same ones the grabbed picture
    // uses. The cell has to be visible, since one scrolled away lies outside the picture. The
    // pixel is taken three in from the right edge at mid-height.
    const QRect r = g->visualItemRect(g->item(linha, coluna));
    return imagem.pixelColor(r.right() - 3, r.center().y());
}

// The delivery map shows its selected order white on navy, the others on
// the grid's own background.
TEST_P(TelasTest, TheDeliveryMapShowsTheSelectedOrderOnNavy)
{
    pedido(947, 1, "E", {{10, "1", "10"}});
    // Seeded as already delivered, which the map shows in green. It is the second row, checked at
    // the end after the selection has moved away.
    pedido(948, 1, "O", {{10, "1", "10"}});
    TF_ConsMapaEnt t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    t.BitBtn3->click();
    QTableWidget *g = t.grades[TF_ConsMapaEnt::Mapa];
    ASSERT_EQ(g->rowCount(), 2);
    // Selects each row in turn and looks at both, so the navy must follow the selection and leave
    // the row it came from.
    g->setCurrentCell(1, 0);
    EXPECT_EQ(fundoDaCelula(g, 1, 0), QColor(Qt::darkBlue));
    EXPECT_NE(fundoDaCelula(g, 0, 0), QColor(Qt::darkBlue));
    g->setCurrentCell(0, 0);
    EXPECT_EQ(fundoDaCelula(g, 0, 0), QColor(Qt::darkBlue));
    EXPECT_NE(fundoDaCelula(g, 1, 0), QColor(Qt::darkBlue));
    EXPECT_EQ(g->item(1, 1)->foreground().color(), QColor(0, 0x80, 0)) << "a delivered order stays green";
}

// The assembly's looks and its less used keys: column widths, the colours of the selected row, and
// the references of an order. Two orders are enough, one past its deadline without references and
// one due today with them.
TEST_P(TelasTest, TheAssemblySizesItsGridPaintsTheSelectedDeadlineAndOpensTheReferencesOnF7)
{
    pedido(900, 1, "E", {{10, "2", "10"}});
    pedido(901, 1, "E", {{10, "1", "30"}});
    db().command(u"UPDATE t_vendas SET przent_v = '2026-05-03 00:00:00' WHERE nrven_v = 900"_s);
    // The row is tied to order 901 of company 1 by its number, company and kind "V", which are the
    // values the references are looked up by.
    db().command(u"INSERT INTO t_veiculos (numdoc, empdoc, td, modelo, marcaveic, anofab, anomod, idchassi, placa, "
                 "cidorig, uforig, ciddest, ufdest) VALUES "
                 "(901, 1, 'V', 'GOL', 'VW', '2019', '2020', '9BW123', 'QWE1R23', 'CURITIBA', 'PR', 'JOINVILLE', 'SC')"_s);
    TF_MontCarga t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // Titles without field lengths share the grid's width equally.
    const int aoMostrar = t.grade->columnWidth(0);
    EXPECT_NE(aoMostrar, t.grade->horizontalHeader()->defaultSectionSize()) << "sized when shown";
    EXPECT_EQ(t.grade->columnWidth(5), aoMostrar) << "sized when shown";
    // Widening by 240 pixels gives each column more room; the events have to be processed for the
    // resize to reach the grid before it is measured.
    t.resize(t.width() + 240, t.height());
    QCoreApplication::processEvents();
    EXPECT_GT(t.grade->columnWidth(0), aoMostrar) << "sized again when resized";
    EXPECT_EQ(t.grade->columnWidth(5), t.grade->columnWidth(0)) << "sized again when resized";

    PorNaCaixa(t.edAte, QDate(2026, 5, 10));
    t.btOK->click();
    ASSERT_EQ(t.grade->rowCount(), 2);
    ASSERT_EQ(t.grade->item(1, 1)->text(), u"901"_s);
    // Selected, today's deadline is navy with white text, a passed one keeps
    // its background with white text; unselected rows keep the grid's.
    EXPECT_EQ(t.CoresDoPedido(1, true).fundo, QColor(Qt::darkBlue));
    EXPECT_EQ(t.CoresDoPedido(1, true).texto, QColor(Qt::white));
    EXPECT_FALSE(t.CoresDoPedido(0, true).fundo.isValid());
    EXPECT_EQ(t.CoresDoPedido(0, true).texto, QColor(Qt::white));
    EXPECT_FALSE(t.CoresDoPedido(1, false).fundo.isValid());
    EXPECT_FALSE(t.CoresDoPedido(1, false).texto.isValid());
    t.grade->setCurrentCell(1, 1);
    // The painted cells are checked besides the colours returned by the function, so that the grid
    // is known to use them.
    EXPECT_EQ(fundoDaCelula(t.grade, 1, 0), QColor(Qt::darkBlue));
    EXPECT_NE(fundoDaCelula(t.grade, 0, 0), QColor(Qt::darkBlue));

    // "REF (F3)" shows for the order with references and answers F7 let go.
    EXPECT_FALSE(t.btRef->isHidden());
    bool aberto = false;
    modais.expect([&aberto](QWidget *w) {
        auto *d = qobject_cast<TF_VeiculosOS *>(w);
        ASSERT_TRUE(d);
        aberto = true;
        EXPECT_EQ(d->windowTitle(), u"Referências do Pedido / Ordem de Serviço No. 901"_s);
        EXPECT_EQ(d->DBGrid1->rowCount(), 1);
        d->SpeedButton2->click();
    });
    t.grade->setFocus();
    // The shortcut answers the release of the key, so a release alone is sent and no press.
    QTest::keyRelease(t.grade, Qt::Key_F7);
    EXPECT_TRUE(aberto);
    t.grade->setCurrentCell(0, 1);
    // 900 has no references: the button is hidden, and the key sent next must open nothing. A
    // dialog at that point would show up in the count of unexpected ones at the end.
    EXPECT_TRUE(t.btRef->isHidden());
    QTest::keyRelease(t.grade, Qt::Key_F7);

    // The grid's keys work from the header fields too.
    teclar(t.edQtde, Qt::Key_F4);
    // F4 from a header field filters to the load. No order was put in, so the rows are hidden
    // until Esc.
    EXPECT_TRUE(t.grade->isRowHidden(0)) << "only the load, which is empty";
    teclar(t.grade, Qt::Key_Escape);
    EXPECT_FALSE(t.grade->isRowHidden(0));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The dialog works in two ways: over a recorded document it reads the table and allows no change,
// and over a list held by the caller it takes rows out of that list.
TEST_P(TelasTest, TheReferencesOfARecordedDocumentAreOnlyShownAndThoseOfATypedOrderCanBeTakenOut)
{
    // The four rows share the number 930 and differ otherwise: two belong to the order of company
    // 1, one to company 2 and one has kind "O". Each dialog must pick by number, company and kind
    // together.
    db().command(u"INSERT INTO t_veiculos (numdoc, empdoc, td, modelo, marcaveic, anofab, anomod, idchassi, placa, "
                 "cidorig, uforig, ciddest, ufdest) VALUES "
                 "(930, 1, 'V', 'GOL', 'VW', '2019', '2020', '9BW123', 'QWE1R23', 'CURITIBA', 'PR', 'JOINVILLE', 'SC'), "
                 "(930, 1, 'V', 'UNO', 'FIAT', '2015', '2015', '9BD456', 'ABC9Z87', 'ITAPOA', 'SC', 'CURITIBA', 'PR'), "
                 "(930, 2, 'V', 'KA', 'FORD', '2018', '2018', '9BF789', 'OUT1R00', 'X', 'PR', 'Y', 'PR'), "
                 "(930, 1, 'O', 'HB20', 'HYUNDAI', '2021', '2022', '9BH000', 'PRO0P00', 'X', 'PR', 'Y', 'PR')"_s);
    TF_VeiculosOS d(contexto, ChaveDoPedido{930, 1});
    EXPECT_EQ(d.windowTitle(), u"Referências do Pedido / Ordem de Serviço No. 930"_s);
    ASSERT_EQ(d.DBGrid1->rowCount(), 2);
    QStringList titulos, linha;
    for (int c = 0; c < d.DBGrid1->columnCount(); ++c) {
        titulos << d.DBGrid1->horizontalHeaderItem(c)->text();
        linha << d.DBGrid1->item(0, c)->text();
    }
    EXPECT_EQ(titulos, (QStringList{u"PLACA"_s, u"MODELO"_s, u"MARCA"_s, u"ANO FAB"_s, u"ANO MOD"_s, u"CHASSI"_s,
                                    u"Cidade de Origem"_s, u"UFO"_s, u"Cidade de Destino"_s, u"UFD"_s}));
    EXPECT_EQ(linha, (QStringList{u"QWE1R23"_s, u"GOL"_s, u"VW"_s, u"2019"_s, u"2020"_s, u"9BW123"_s, u"CURITIBA"_s,
                                  u"PR"_s, u"JOINVILLE"_s, u"SC"_s}));
    EXPECT_FALSE(d.SpeedButton1->isEnabled());
    // The handler is called directly, past the disabled button, to show that it refuses by itself
    // and leaves both the grid and the table as they were.
    d.SpeedButton1Click();
    EXPECT_EQ(d.DBGrid1->rowCount(), 2) << "a recorded document's references are only shown";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_veiculos WHERE numdoc = 930"_s), 4);

    // The same number and company with kind "O" gives the proposal: another title and just its own
    // row.
    TF_VeiculosOS proposta(contexto, ChaveDoPedido{930, 1}, nullptr, u"O"_s);
    EXPECT_EQ(proposta.windowTitle(), u"Referências da Proposta / Ordem de Serviço No. 930"_s);
    ASSERT_EQ(proposta.DBGrid1->rowCount(), 1);
    EXPECT_EQ(proposta.DBGrid1->item(0, 0)->text(), u"PRO0P00"_s);

    // The order being typed: its own list, a row taken out of it.
    QList<TT_VEICULOS> lista;
    // Three rows with nothing but a plate, enough to see which one goes.
    for (const char *placa : {"AAA1A11", "BBB2B22", "CCC3C33"}) {
        TT_VEICULOS v;
        v.SetPLACA(QString::fromLatin1(placa));
        lista << v;
    }
    // The dialog works on the caller's list and not on a copy, as the checks on `lista` show. The
    // list therefore has to live longer than the dialog, which its earlier declaration ensures.
    TF_VeiculosOS digitado(contexto, lista);
    EXPECT_EQ(digitado.windowTitle(), u"Referências do Pedido / Ordem de Serviço"_s);
    EXPECT_TRUE(digitado.SpeedButton1->isEnabled());
    digitado.DBGrid1->setCurrentCell(1, 0);
    digitado.SpeedButton1->click();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].PLACA(), u"AAA1A11"_s);
    EXPECT_EQ(lista[1].PLACA(), u"CCC3C33"_s);
    ASSERT_EQ(digitado.DBGrid1->rowCount(), 2);
    EXPECT_EQ(digitado.DBGrid1->item(1, 0)->text(), u"CCC3C33"_s);
    digitado.show();
    QApplication::setActiveWindow(&digitado);
    teclar(digitado.DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(digitado.isVisible()) << "Esc closes";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Checks the shading rule on its own and then on the painted grid, since the grid could apply the
// rule to the wrong row.
TEST_P(TelasTest, TheSeparationListsAreShadedInTurnAndTheSelectedRowIsDarkAndPlain)
{
    // White and light grey alternate from row 0, and a selected row is dark with white text
    // whichever its turn. An empty text colour means that the grid's own is kept.
    const struct
    {
        int linha;
        bool selecionada;
        QColor fundo, texto;
    } casos[] = {
        {0, false, QColor(Qt::white), {}},
        {1, false, QColor(239, 239, 239), {}},
        {2, false, QColor(Qt::white), {}},
        {1, true, QColor(73, 73, 73), QColor(Qt::white)},
    };
    for (const auto &c : casos) {
        // `negrito` is an optional: for an unselected row it holds nothing, so the cell's own font
        // stands, bold or not.
        const CoresDaLinha r = LinhaSombreada(c.linha, c.selecionada);
        EXPECT_EQ(r.fundo, c.fundo) << c.linha << c.selecionada;
        EXPECT_EQ(r.texto, c.texto) << c.linha << c.selecionada;
        EXPECT_EQ(r.negrito.has_value(), c.selecionada) << "only the selected row drops the bold";
    }

    pedido(910, 1, "E", {{10, "5", "10", 1, "S"}, {20, "2", "3"}});
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-05-04 08:00:00' WHERE nrven_v = 910"_s);
    TF_Separacao t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(t.gradeItens->rowCount(), 2);
    // The second row is made current first, so the first shows its resting white. Moving up then
    // shows the second in its resting grey.
    t.gradeItens->setCurrentCell(1, 0);
    EXPECT_EQ(fundoDaCelula(t.gradeItens, 0, 0), QColor(Qt::white));
    EXPECT_EQ(fundoDaCelula(t.gradeItens, 1, 0), QColor(73, 73, 73));
    EXPECT_TRUE(t.gradeItens->item(0, 2)->font().bold()) << "an immediate item";
    t.gradeItens->setCurrentCell(0, 0);
    EXPECT_EQ(fundoDaCelula(t.gradeItens, 1, 0), QColor(239, 239, 239));
    EXPECT_EQ(fundoDaCelula(t.gradePedidos, 0, 0), QColor(73, 73, 73));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A typed letter jumps to an item instead of starting to edit the cell, as a grid would normally
// do with it.
TEST_P(TelasTest, TheHandOverMovesToTheItemOfATypedLetter)
{
    pedido(920, 1, "I", {{10, "1", "10"}, {20, "1", "10"}, {30, "1", "10"}});
    Tfrmbaixaimed t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    PorNaCaixa(t.edDe, QDate(2026, 5, 1));
    t.btOK->click();
    ASSERT_EQ(t.gradeItens->rowCount(), 3);
    // The letters lead to three different rows, and the last one fits no item, so the cursor stays
    // on row 0 where the case before left it.
    const struct
    {
        Qt::Key tecla;
        int linha;
    } casos[] = {{Qt::Key_T, 2}, {Qt::Key_A, 1}, {Qt::Key_C, 0}, {Qt::Key_Z, 0}};
    for (const auto &c : casos) {
        teclar(t.gradeItens, c.tecla);
        EXPECT_EQ(t.gradeItens->currentRow(), c.linha) << QTest::toString(c.tecla);
    }
    // The quantity kept by the screen is compared, so a letter that had opened an editor and
    // spoiled the value would be noticed.
    EXPECT_EQ(t.itens()[0].atendido, money("1")) << "a letter never edits the quantity";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The exchange's goods: what came back and what went out, the quantity
// without needless decimals, and the balance in blue, or red when the shop
// owes the customer.
TEST_P(TelasTest, TheExchangeViewerShowsItsGoodsAndTheBalanceInItsColour)
{
    // The balance is what went out less what came in. Exchange 991: 2 at 50 came back and 1 at 120
    // left, so 120 - 100 = 20, in blue. Exchange 992: 1.5 at 35 came back and nothing left, so 0 -
    // 52,50 = -52,50, in red.
    const struct
    {
        qint64 doc;
        QList<std::tuple<const char *, const char *, const char *>> linhas; // st, qtde, valor
        const char *entrada, *saida, *total;
        QColor cor;
    } casos[] = {
        {991, {{"E", "2", "50"}, {"S", "1", "120"}}, "R$ 100,00", "R$ 120,00", "R$ 20,00", QColor(Qt::blue)},
        {992, {{"E", "1.5", "35"}}, "R$ 52,50", "R$ 0,00", "R$ -52,50", QColor(Qt::red)},
    };
    for (const auto &c : casos) {
        // Each line becomes a stock movement of kind "T" under the exchange's number, with "E" for
        // goods that came in and "S" for goods that went out.
        for (const auto &[st, qtde, valor] : c.linhas)
            db().command(u"INSERT INTO t_movest (cdemp, numdoc, cditem, empitem, empven, especie, st, qtde, valor, clifor) "
                         "VALUES (1, ?, 10, 1, 1, 'T', ?, ?, ?, 5)"_s,
                         {c.doc, QString::fromLatin1(st), QString::fromLatin1(qtde), QString::fromLatin1(valor)});
        TF_ItsTroca t(contexto, c.doc, 1);
        t.show();
        ASSERT_EQ(t.grade->rowCount(), c.linhas.size()) << c.doc;
        EXPECT_EQ(t.windowTitle(), u"Troca Nº %1"_s.arg(c.doc));
        EXPECT_EQ(t.grade->item(0, 3)->text(), c.doc == 991 ? u"2"_s : u"1,5"_s) << "\",0.##\"";
        EXPECT_EQ(t.grade->item(0, 5)->text(), u"E"_s);
        EXPECT_EQ(t.lbEntrada->text(), u"Entrada: "_s + QString::fromUtf8(c.entrada));
        EXPECT_EQ(t.lbSaida->text(), u"Saída: "_s + QString::fromUtf8(c.saida));
        EXPECT_EQ(t.lbTotal->text(), u"Valor Total: "_s + QString::fromUtf8(c.total));
        EXPECT_EQ(t.lbTotal->palette().color(QPalette::WindowText), c.cor) << c.doc;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Previsão de Entrega" of a day: the orders to deliver with their weight
// in ",0.##", the total weight and the neighbourhoods counted, the grid left
// on the last row; "Status da Entrega do Pedido" of an order on no load
// shows no load and the delivery note in bold red.
// The delivery dialogs read whole: the forecast of a day (its bounds, the
// orders to deliver only, by neighbourhood, each column, the totals
// ",0.##" and ",0"), the status of an order on a load, and the address
// typed in upper case, left by Esc without storing, stored by "&Salvar".
TEST_P(TelasTest, TheDeliveryDialogsShowTheirRowsWholeAndTheAddressIsStoredOnlyBySalvar)
{
    // Of the five orders three are to be shown. Their weights add up to 1000.25 + 234.25 + 0.5 =
    // 1235, a sum without decimals although its parts have them.
    pedido(990, 1, "E", {{10, "1"}}, 6, 100, "1000.25");
    pedido(991, 1, "E", {{10, "1"}}, 5, 100, "234.25");
    pedido(992, 1, "E", {{10, "1"}}, 5, 100, "0.5");
    pedido(993, 1, "E", {{10, "1"}}, 5, 100, "9");
    pedido(994, 1, "E", {{10, "1"}}, 5, 100, "9");
    // 992 is due in the last second of the day and counts; 993 is due at the first moment of the
    // next one and does not. 994 is due that day but has status "C" and stays out too.
    db().command(u"UPDATE t_vendas SET przent_v = '2026-05-04 23:59:59' WHERE nrven_v = 992"_s);
    db().command(u"UPDATE t_vendas SET przent_v = '2026-05-05 00:00:00' WHERE nrven_v = 993"_s);
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 994"_s);
    db().command(u"INSERT INTO t_vende (cdven, deven) VALUES (8, 'BRUNO BALCAO')"_s);
    // A salesperson of its own for one order, so the column is seen to follow the order and not a
    // fixed name.
    db().command(u"UPDATE t_vendas SET cdven_v = 8 WHERE nrven_v = 991"_s);
    TF_PrevEntrega d(contexto, QDate(2026, 5, 4));
    d.show();
    EXPECT_EQ(d.windowTitle(), u"Previsão de Entrega"_s);
    QStringList linhas;
    for (int r = 0; r < d.grade->rowCount(); ++r)
        linhas << textosDaLinha(d.grade, r).join(u'|');
    EXPECT_EQ(titulosDaGrade(d.grade),
              (QStringList{u"Pedido"_s, u"Cliente"_s, u"Bairro"_s, u"Telefone"_s, u"Peso Kg"_s, u"Vendedor"_s}));
    EXPECT_EQ(linhas, (QStringList{u"991|MARIA SILVA|CENTRO|4133334444|234,25|BRUNO BALCAO"_s,
                                   u"992|MARIA SILVA|CENTRO|4133334444|0,5|ANA VENDAS"_s,
                                   u"990|JOAO SOUZA|ITAGUACU|4734440000|1.000,25|ANA VENDAS"_s}))
        << linhas.join(u'\n').toStdString();
    // The total has its thousands separator and no decimals, and the label below counts two
    // neighbourhoods for three orders, since two of them share one.
    EXPECT_EQ(d.lbPeso->text(), u"Peso Total Kg 1.235"_s);
    EXPECT_EQ(d.lbBairros->text(), u"Qtde Bairros 2"_s);
    EXPECT_EQ(d.grade->currentRow(), 2);

    CargaParaGravar c;
    // Checker 2, the following day and another hour, so that each column of the status dialog can
    // be traced to this header.
    c.cabecalho = {1, u"ABC1D23"_s, money("25"), money("30"), 5000, 2, 4, 0, QString(), u"07:40"_s, u"EXPEDICAO"_s,
                   QDateTime(QDate(2026, 5, 5), QTime())};
    c.pedidos = {{990, 1}, {991, 1}};
    c.quemConfirma = u"PEDRO"_s;
    c.agora = agora;
    const int cdrom = GravarCarga(db(), c);
    // Sets the count in the load's row to a figure that two orders cannot give. The dialog must
    // read it from there and show it with the separator for thousands.
    db().command(u"UPDATE t_romfre SET qtdeped = 1234 WHERE cdrom = ?"_s, {cdrom}); // ",0"
    TF_StatusEntrega st(contexto, {990, 1}, u"LIGAR ANTES"_s);
    st.show();
    ASSERT_EQ(st.grade->rowCount(), 1);
    EXPECT_EQ(titulosDaGrade(st.grade), (QStringList{u"Romaneio"_s, u"Placa"_s, u"Conferente"_s, u"Motorista"_s, u"Saida"_s,
                                       u"Hora Saida"_s, u"Pedidos"_s}));
    EXPECT_EQ(textosDaLinha(st.grade, 0), (QStringList{QString::number(cdrom), u"ABC1D23"_s, u"PEDRO"_s, u"JOSE MOTORISTA"_s,
                                   u"05/05/2026"_s, u"07:40"_s, u"1.234"_s}));
    EXPECT_EQ(st.lbNota->text(), u"LIGAR ANTES"_s);

    {
        // The arguments after the order are the customer and the company. The inner block ends
        // this dialog before the next is opened on the same order, which has to find nothing
        // stored.
        TFtrocaendent e(contexto, {992, 1}, 5, 1);
        e.show();
        QApplication::setActiveWindow(&e);
        EXPECT_EQ(e.windowTitle(), u"Endereço de Entrega"_s);
        EXPECT_EQ(e.ed_ende->text(), u"RUA DAS FLORES"_s) << "the customer's, the order having none";
        digitar(e.ed_ende, u"rua nova"_s);
        EXPECT_EQ(e.ed_ende->text(), u"RUA NOVA"_s);
        // The key goes to the dialog itself, which rejects; the address typed a moment before must
        // be lost.
        QTest::keyClick(&e, Qt::Key_Escape);
        EXPECT_EQ(e.result(), int(QDialog::Rejected));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_endent"_s), 0) << "Esc stores nothing";
    }
    TFtrocaendent e(contexto, {992, 1}, 5, 1);
    e.show();
    QApplication::setActiveWindow(&e);
    digitar(e.ed_ende, u"rua nova"_s);
    digitar(e.ed_ref, u"portao azul"_s);
    e.Button2->click();
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    // Just two of the seven fields were typed. The others are stored as they were filled from the
    // customer, so the address saved with the order is complete on its own.
    EXPECT_EQ(texto(u"SELECT ende || '|' || complem || '|' || bair || '|' || cep || '|' || cida || '|' || uf || '|' || pref "
                    "FROM t_endent WHERE nrven = 992 AND cdemp = 1"_s),
              u"RUA NOVA|CASA 2|CENTRO|80010-000|CURITIBA|PR|PORTAO AZUL"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The plain cases of both dialogs: a day with orders, a day without, and an order that is on no
// load.
TEST_P(TelasTest, TheDeliveryForecastAndStatusDialogs)
{
    // Three orders to deliver at 12,5 each make 37,5. The third belongs to customer 6, whose
    // neighbourhood differs from the others', hence two.
    pedido(985, 1, "E", {{10, "1"}});
    pedido(986, 1, "E", {{10, "1"}});
    pedido(987, 1, "E", {{10, "1"}}, 6);
    pedido(988, 1, "V", {{10, "1"}}); // fetched by the customer: not to deliver
    TF_PrevEntrega d(contexto, QDate(2026, 5, 4));
    d.show();
    ASSERT_EQ(d.grade->rowCount(), 3);
    EXPECT_EQ(d.grade->item(0, 4)->text(), u"12,5"_s);
    EXPECT_EQ(d.lbPeso->text(), u"Peso Total Kg 37,5"_s);
    EXPECT_EQ(d.lbBairros->text(), u"Qtde Bairros 2"_s);
    EXPECT_EQ(d.grade->currentRow(), 2);
    // A day without orders must open as well, with no rows and both totals at 0.
    TF_PrevEntrega vazio(contexto, QDate(2026, 5, 5));
    EXPECT_EQ(vazio.grade->rowCount(), 0);
    EXPECT_EQ(vazio.lbPeso->text(), u"Peso Total Kg 0"_s);
    EXPECT_EQ(vazio.lbBairros->text(), u"Qtde Bairros 0"_s);

    // 985 was put on no load, so the grid is empty and the note is what the dialog has to say.
    TF_StatusEntrega st(contexto, {985, 1}, u"ENTREGAR PELA MANHA"_s);
    st.show();
    EXPECT_EQ(st.windowTitle(), u"Status da Entrega do Pedido"_s);
    EXPECT_EQ(st.grade->rowCount(), 0);
    EXPECT_EQ(st.lbNota->text(), u"ENTREGAR PELA MANHA"_s);
    EXPECT_TRUE(st.lbNota->font().bold());
    EXPECT_EQ(st.lbNota->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The hand-over by its keys: F2 (key or button) in "Cliente" looks the
// customer up and shows the name, a code of no customer is told; F6 goes
// to the items, the space bar unmarks one, F4 goes to the checker; the
// confirmation asks, records the marked line alone and offers the receipt.
TEST_P(TelasTest, TheHandOverLooksTheCustomerUpAndConfirmsByItsKeys)
{
    // Two lines, so that one can be unmarked and the other alone delivered.
    pedido(925, 1, "I", {{10, "2", "10"}, {20, "1", "10"}});
    Tfrmbaixaimed t(contexto);
    t.show();
    QApplication::setActiveWindow(&t);
    // The key returned by the lookup is put in the box and its name in the label, without the box
    // having to be left.
    dialogos.resposta = u"6"_s;
    t.edCliente->setFocus();
    QTest::keyClick(t.edCliente, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s}));
    EXPECT_EQ(t.edCliente->text(), u"6"_s);
    EXPECT_EQ(t.lbCliente->text(), u"JOAO SOUZA"_s);
    // The button opens the same lookup. Another customer is returned, so the label must change for
    // the check to pass.
    dialogos.resposta = u"5"_s;
    t.btCliente->click();
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(t.lbCliente->text(), u"MARIA SILVA"_s);
    // Tab leaves the box and the code is checked. An unknown one is told, and the name of the
    // customer before must not stay beside it.
    caixas.answer(u"Não"_s);
    digitar(t.edCliente, u"99"_s);
    teclar(t.edCliente, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"  Código Inválido !! "_s});
    EXPECT_TRUE(t.lbCliente->text().isEmpty());

    // The valid code is typed again because the unknown one would filter the consultation. The
    // first date goes back to cover the seeded issue.
    digitar(t.edCliente, u"5"_s);
    PorNaCaixa(t.edDe, QDate(2026, 5, 1));
    t.btOK->click();
    ASSERT_EQ(t.gradePedidos->rowCount(), 1);
    ASSERT_EQ(t.gradeItens->rowCount(), 2);
    EXPECT_EQ(t.gradeItens->item(0, 5)->text(), u"2"_s) << "\"PENDENTE\" in \",0.##\"";
    EXPECT_EQ(t.gradeItens->item(0, 7)->text(), u"20,00"_s);
    EXPECT_EQ(t.gradeItens->item(0, 1)->foreground().color(), QColor(Qt::blue)) << "a marked row";
    // F2 in the orders asks for a number and goes to it, or says it is not there.
    QString numero = u"999"_s;
    // `numero` is captured by reference, so the same prompt first gives a number that is not in
    // the list and then one that is.
    t.pergunta = [&numero](const QString &titulo, const QString &rotulo, const QString &padrao) {
        EXPECT_EQ(titulo, u"Pesquisar"_s);
        EXPECT_EQ(rotulo, u"Pedido Nº"_s);
        EXPECT_EQ(padrao, u"0"_s);
        return std::optional<QString>(numero);
    };
    caixas.clear();
    caixas.answer(u"Não"_s);
    teclar(t.gradePedidos, Qt::Key_F2);
    EXPECT_EQ(caixas.texts(), QStringList{u" Pedido não Localizado/Já Entregue! "_s});
    numero = u"925"_s;
    teclar(t.gradePedidos, Qt::Key_F2);
    EXPECT_EQ(t.gradePedidos->currentRow(), 0);
    // Still one text, the one of the failed search: finding the order raised no box.
    EXPECT_EQ(caixas.texts().size(), 1);
    teclar(t.gradePedidos, Qt::Key_F6);
    EXPECT_TRUE(t.gradeItens->hasFocus());
    t.gradeItens->setCurrentCell(0, 0);
    // The space bar unmarks the first line and steps to the second, which keeps its mark. The item
    // behind each row carries the mark, and the confirmation goes by it.
    teclar(t.gradeItens, Qt::Key_Space);
    EXPECT_FALSE(t.itens()[0].marcado);
    EXPECT_TRUE(t.itens()[1].marcado);
    EXPECT_EQ(t.gradeItens->currentRow(), 1) << "the space bar moves on";
    teclar(t.gradeItens, Qt::Key_F4);
    EXPECT_TRUE(t.cbConferente->hasFocus());

    t.cbConferente->setCurrentIndex(t.cbConferente->findData(1));
    digitar(t.edSenha, u"1234"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    t.btConfirmar->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Entrega"_s, u"Deseja imprimir o comprovante de entrega?"_s}));
    // One delivered line and it is item 20; item 10 was unmarked and stays to be handed over.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_entimedit"_s), 1);
    EXPECT_EQ(contar(u"SELECT cditem FROM t_entimedit"_s), 20);
    EXPECT_EQ(texto(u"SELECT usuent FROM t_vendas WHERE nrven_v = 925"_s), u"carlos"_s)
        << "the delivering name, in lower case as on the lines";
    EXPECT_TRUE(t.edCliente->text().isEmpty()) << "the filters start again";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The quick load's orders tab: "Peso:" and "Itens:" of the current order's
// goods, "F5 -Itens" its lines or, for an exchange, the exchange's goods;
// removing an order lowers the goods it brought; leaving asks first.
TEST_P(TelasTest, TheQuickLoadShowsTheCurrentOrdersGoodsAndOpensItsItems)
{
    // Item 10 is in both orders and item 20 in 960 alone, so removing 960 lowers one and empties
    // the other.
    pedido(960, 1, "E", {{10, "2", "10"}, {20, "1", "3", 2}});
    pedido(961, 1, "E", {{10, "4", "10"}, {30, "1", "1", 1, "N", "0", "S"}}); // a raw-material line does not travel
    // Ties both orders to driver 4 on the working day, by which CargaRapidaDoMotorista finds them.
    // The next update turns 961 into an exchange.
    db().command(u"UPDATE t_vendas SET codconf_v = 4, emisven_v = '2026-05-04 10:00:00', horaven_v = '10:00' "
                 "WHERE nrven_v IN (960, 961)"_s);
    db().command(u"UPDATE t_vendas SET trocreq = 'S' WHERE nrven_v = 961"_s);
    TF_MontaCarga d(contexto, {4, u"JOSE MOTORISTA"_s}, CargaRapidaDoMotorista(db(), 4, agora.date()));
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_EQ(d.gradePedidos->rowCount(), 2);
    EXPECT_EQ(d.gradePedidos->item(0, 0)->text(), u"960"_s);
    // 2 + 1 from the first order and 4 from the second make 7,00. The raw-material line of 961 is
    // left out; with it the sum would be 8,00.
    EXPECT_EQ(d.lbSoma->text(), u"Soma total dos itens: 7,00"_s);
    auto *abas = d.findChild<QTabWidget *>();
    ASSERT_NE(abas, nullptr);
    abas->setCurrentIndex(1);
    EXPECT_EQ(abas->tabText(1), u"Pedidos"_s);
    EXPECT_EQ(d.lbPedidos->text(), u"Pedidos: 2"_s);
    // Each line weighs twice its quantity.
    EXPECT_EQ(d.lbPeso->text(), u"Peso: 6,00"_s);
    EXPECT_EQ(d.lbItensDoPedido->text(), u"Itens: 3,00"_s);
    d.gradePedidos->setCurrentCell(1, 0);
    EXPECT_EQ(d.lbPeso->text(), u"Peso: 8,00"_s);
    EXPECT_EQ(d.lbItensDoPedido->text(), u"Itens: 4,00"_s);

    QString aberta;
    // The class name is kept beside the title, since it is the kind of viewer that has to differ
    // between an exchange and a common order.
    modais.expect([&aberta](QWidget *w) {
        aberta = QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->windowTitle();
        static_cast<QDialog *>(w)->reject();
    });
    teclar(d.gradePedidos, Qt::Key_F5);
    EXPECT_EQ(aberta, u"vx::sales::TF_ItsTroca Troca Nº 961"_s) << "an exchange shows the exchange's goods";
    d.gradePedidos->setCurrentCell(0, 0);
    modais.expect([&aberta](QWidget *w) {
        aberta = QString::fromLatin1(w->metaObject()->className()) + u" "_s + w->windowTitle();
        static_cast<QDialog *>(w)->reject();
    });
    d.btItensDoPedido->click();
    EXPECT_EQ(aberta, u"vx::sales::Tf_itensVen Venda Nº 960"_s);

    caixas.answer(u"Sim"_s);
    // 960 is the current row from the step before. Its quantities are taken off the goods: item 10
    // falls from 6 to 4, and item 20 from 1 to 0, which removes its row.
    d.btRemover->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Remover o Pedido Nr.:960 de MARIA SILVA da lista?"_s});
    ASSERT_EQ(d.gradePedidos->rowCount(), 1);
    EXPECT_EQ(d.lbPedidos->text(), u"Pedidos: 1"_s);
    EXPECT_EQ(d.gradeItens->rowCount(), 1) << "the sand reached zero and left the goods";
    EXPECT_EQ(d.lbSoma->text(), u"Soma total dos itens: 4,00"_s);
    EXPECT_EQ(d.lbPeso->text(), u"Peso: 8,00"_s) << "the order now current";

    caixas.clear();
    caixas.answer(u"Não"_s);
    // Leaving throws the load away, so it asks. After Não the dialog is still open and still holds
    // the order that was left.
    d.btCancelar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Sair sem salvar?"_s});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.pedidos(), (QList<ChaveDoPedido>{{961, 1}}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The quick load confirmed from its dialog: Esc asks before leaving; the
// load row as the dialog writes it (no vehicle, the driver as checker and
// driver, zero km and helpers, the exit now, the user), its orders stamped
// and the loading list printed under the load's number.
TEST_P(TelasTest, TheQuickLoadConfirmedStoresItsRowAndPrintsTheListUnderItsNumber)
{
    // The orders have different goods and one of them draws on company 2, while the load row
    // written below is of company 1.
    pedido(962, 1, "E", {{10, "2", "10"}});
    pedido(963, 1, "E", {{20, "1", "3", 2}});
    // Gives the orders their totals, 20 and 3, whose sum of 23 the load row must carry, and ties
    // them to the driver on the working day.
    db().command(u"UPDATE t_vendas SET codconf_v = 4, emisven_v = '2026-05-04 10:00:00', horaven_v = '10:00', "
                 "totven_v = CASE nrven_v WHEN 962 THEN 20 ELSE 3 END WHERE nrven_v IN (962, 963)"_s);
    TF_MontaCarga d(contexto, {4, u"JOSE MOTORISTA"_s}, CargaRapidaDoMotorista(db(), 4, agora.date()));
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.lbMotorista->text(), u"0004-JOSE MOTORISTA"_s) << "four digits, a hyphen and the name";
    QStringList rotulos;
    for (const QLabel *l : d.findChildren<QLabel *>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(u"Motorista:"_s)) << "the driver's caption" << rotulos.join(u'|').toStdString();
    ASSERT_EQ(d.gradePedidos->rowCount(), 2);
    // Esc pressed in a grid must take the same way out as the button, question included.
    caixas.answer(u"Não"_s);
    teclar(d.gradeItens, Qt::Key_Escape);
    EXPECT_EQ(caixas.texts(), QStringList{u"Sair sem salvar?"_s});
    EXPECT_TRUE(d.isVisible());

    // Unlike the load of the assembly, this one is stored without a question or a password, so no
    // answer is queued.
    d.btConfirmar->click();
    ASSERT_EQ(dialogos.titulos.size(), 1);
    // The dialog closes without handing its number to the test, so the highest one in the table is
    // taken; no other load was stored in this test.
    const int cdrom = int(contar(u"SELECT MAX(cdrom) FROM t_romfre"_s));
    ASSERT_GT(cdrom, 0);
    EXPECT_EQ(dialogos.titulos[0], u"Impressão Romaneio Nº %1"_s.arg(cdrom));
    ASSERT_GT(dialogos.linhas.size(), 1);
    EXPECT_TRUE(dialogos.linhas[1].contains(u"ROMANEIO Nro.%1"_s.arg(cdrom, 7, 10, QLatin1Char('0'))))
        << dialogos.linhas[1].toStdString();
    // The load row is read whole, because nothing in it was typed: the dialog fills each column by
    // itself.
    QSqlQuery q = db().exec(u"SELECT cdemp, COALESCE(placa, ''), pesobr, totalnts, qtdeped, kmini, kmfin, qtdaju, confer, "
                            "motoris, obs, dtsaida, hrsai, cdusu FROM t_romfre WHERE cdrom = ?"_s,
                            {cdrom});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString().trimmed(), QString()) << "no vehicle";
    // 2 and 1 make three units, each weighing two, hence 6. The total next to it is 20 + 3 = 23.
    EXPECT_EQ(Currency::fromVariant(q.value(2)), money("6")) << "the goods' weight, twice each quantity";
    EXPECT_EQ(Currency::fromVariant(q.value(3)), money("23"));
    EXPECT_EQ(q.value(4).toInt(), 2);
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toInt(), 0);
    EXPECT_EQ(q.value(8).toInt(), 4);
    EXPECT_EQ(q.value(9).toInt(), 4);
    EXPECT_EQ(q.value(10).toString().trimmed(), u"Montado pela consulta de pedidos"_s);
    EXPECT_EQ(procedures::sql::dateTime(q.value(11)).date(), agora.date());
    // The load keeps the hour with its seconds, while the orders are stamped with hour and minute,
    // as the query below asks for.
    EXPECT_EQ(q.value(12).toString().trimmed(), u"14:30:15"_s);
    EXPECT_EQ(q.value(13).toString().trimmed(), contexto.Sessao().usuario);
    EXPECT_FALSE(contexto.Sessao().usuario.isEmpty());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_vendas WHERE nrrom_v = ? AND horconf_v = '14:30'"_s, {cdrom}), 2);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The one test here without a database: it checks the scaling of a screen's font by the size of
// the monitor.
TEST(EscalaDaEntrega, TheHeightFirstThenTheWidthVariantOfTheMonitor)
{
    // The height picks the factor, and some sizes are narrowed by a further 0.90. So 1280 by 800
    // gives 1.04 * 0.90 = 0.936 and 10 points become 9.36; 1440 by 900 gives 1.053 and 10.53. The
    // two widths at height 768 both leave the font as it is.
    const struct
    {
        QSize monitor;
        double fator;
    } casos[] = {
        {{1024, 768}, 1.0},
        {{1366, 768}, 1.0},
        {{1280, 800}, 1.04 * 0.90},
        {{1440, 900}, 1.17 * 0.90},
        {{1920, 1080}, 1.41},
    };
    for (const auto &c : casos) {
        // A new widget on each pass, with its font set to 10 points, so a factor is not applied on
        // top of the one before. The tolerance allows for rounding of point sizes.
        QWidget tela;
        QFont f = tela.font();
        f.setPointSizeF(10);
        tela.setFont(f);
        EscalarParaOMonitor(&tela, c.monitor);
        EXPECT_NEAR(tela.font().pointSizeF(), 10 * c.fator, 0.01) << c.monitor.width() << "x" << c.monitor.height();
    }
}

// Another tab of the main form shown hides the hand-over's tab, which takes
// the focus from a typed box: no message comes up then, but what the box
// names is taken (the customer's name, the dates cleared for an order
// number), since the user comes back to it and consults.
TEST_P(TelasTest, TheHandOverLeftForAnotherTabOfTheMainFormTakesWhatItsBoxesName)
{
    // Of the kind the hand-over lists, and moved by the update to a month before the dates the
    // screen opens with, so that the number alone can find it.
    pedido(929, 1, "I", {{10, "1", "10"}});
    db().command(u"UPDATE t_vendas SET emisven_v = '2026-01-10 09:00:00' WHERE nrven_v = 929"_s);
    // Created without a parent; the tab widget takes it over when it is added as the second page.
    auto *outra = new QLineEdit;
    EntregaNumaAba na(contexto, outra);
    QTabWidget *abas = na.abas;
    Tfrmbaixaimed *t = na.tela;
    // Goes to the other tab and back, as a user would. The page is hidden while its box has the
    // focus, and taking the focus over there makes sure it has really left.
    const auto trocarDeAba = [&] {
        abas->setCurrentIndex(1);
        outra->setFocus();
        abas->setCurrentIndex(0);
    };
    // A known code and an unknown one. Here the unknown one merely blanks the name, whereas
    // leaving the box for another control of the screen tells it.
    const struct
    {
        const char *codigo, *nome;
    } casos[] = {{"6", "JOAO SOUZA"}, {"99", ""}};
    for (const auto &c : casos) {
        // A marker text that neither case expects, so a label left untouched fails the comparison.
        t->lbCliente->setText(u"ANTERIOR"_s);
        digitar(t->edCliente, QString::fromUtf8(c.codigo));
        trocarDeAba();
        EXPECT_EQ(t->lbCliente->text(), QString::fromUtf8(c.nome)) << c.codigo;
        EXPECT_TRUE(caixas.texts().isEmpty()) << c.codigo << caixas.texts().join(u'|').toStdString();
    }
    // The unknown code is removed first, because it would restrict the consultation made below to
    // a customer without orders.
    t->edCliente->clear();
    digitar(t->edPedido, u"929"_s);
    EXPECT_TRUE(DataDaCaixa(t->edDe).isValid());
    trocarDeAba();
    EXPECT_FALSE(DataDaCaixa(t->edDe).isValid());
    EXPECT_FALSE(DataDaCaixa(t->edAte).isValid());
    t->btOK->click();
    ASSERT_EQ(t->gradePedidos->rowCount(), 1) << "an order of January found by its number";
    EXPECT_EQ(t->gradePedidos->item(0, 0)->text(), u"929"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The TEST_P bodies above are patterns that run for a parameter; without an instantiation of the
// suite googletest has nothing to run them with. The font test is a plain TEST and needs none.
VX_DB_TEST_SUITE(TelasTest);

} // namespace
} // namespace vx::test

