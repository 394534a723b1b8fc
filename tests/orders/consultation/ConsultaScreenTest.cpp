/*
 * Drives the order consultation form with simulated keys and clicks over a seeded database, and
 * checks its grid, totals, dialogs and printed lines. A test opens the form through the screen
 * registry, types a filter, presses the query button and waits for the load to end before it reads
 * the model. Rows come in pages, so the tests that need the whole list pull the remaining pages
 * first. The clock stands still, which keeps default dates and "today" the same on every run.
 * Message boxes take answers queued beforehand and modal windows take a handler set beforehand,
 * because both open inside the click that causes them.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/Clock.h"
#include "core/util/Numbers.h"
#include "sales/forms/DialogosDePagamentoDoPedido.h"
#include "sales/forms/ModeloDaConsultaDePedidos.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/forms/Tf_ConsFaturamento.h"
#include "tests/dm/DmFixture.h"
#include "tests/orders/consultation/ConsultaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vx::sales;

namespace vx::test {
namespace {

// Answers now() with the instant given at construction, so time never advances during a test.
class RelogioParado final : public Clock
{
public:
    explicit RelogioParado(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

// Lets queued events run until `pronto` holds (at most `ms`).
bool esperar(const std::function<bool()> &pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the time, so one that already holds returns without running
    // an event. Each pass handles events for at most 20 ms.
    while (!pronto() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so the result is the state at the end and not just "timed
    // out". The condition can therefore run again after a false answer and must bear repeated
    // calls.
    return pronto();
}

// Adds the user interface to the consultation's database fixture: a connected context, the
// registered screens, the stopped clock and ownership of the form under test.
class ConsultaScreenTest : public ConsultaDbTest
{
protected:
    void SetUp() override
    {
        ConsultaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // test the lines below would go on with no database prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The connection file is pointed at the test database before the context connects, so the
        // form reads the same rows that db() seeds.
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conectar();
        // Company 1 is what the company box shows when the form opens; tests that want every
        // company set its index to 0.
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"ADMIN"_s);
        contexto.sessao.administrador = true;
        // Fills the registry that abrir() later asks for the form by name.
        setupSalesScreens(contexto.telas);
    }
    void TearDown() override
    {
        // The form goes first: it was built on the context, and as a member it would otherwise
        // live past the end of TearDown, after the connection's configuration and the database
        // fixture are gone.
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        ConsultaDbTest::TearDown();
    }

    // Creates the form by its registered name, shows it and keeps it in `tela`. The reference
    // stays valid until TearDown or a second call, which destroys the earlier form.
    Tf_ConsFaturamento &abrir()
    {
        QWidget *w = contexto.telas.criar(u"Tf_ConsFaturamento"_s, contexto, nullptr);
        auto *f = qobject_cast<Tf_ConsFaturamento *>(w);
        EXPECT_NE(f, nullptr);
        // Closing must not delete the form, since `tela` owns it and would delete it a second
        // time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        tela.reset(f);
        f->show();
        // Keyboard focus needs an active window: setFocus() in digitar() and the hasFocus() check
        // on the query button depend on this.
        QApplication::setActiveWindow(f);
        return *f;
    }
    // Replaces a field's text by key presses, so the input mask and the editing signals act as
    // they do for a user. Dates are typed as digits alone: "01012025" becomes 01/01/2025.
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        // Backspace removes the selected old text; an empty `texto` would therefore leave the
        // field cleared.
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    }
    // Presses the query button and returns whether the load ended within 15 seconds. Later pages
    // may still be waiting, which is what lerTudo() is for.
    bool consultar(Tf_ConsFaturamento &f)
    {
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        return esperar([&f] { return f.CarregamentoFinalizado(); }, 15000);
    }
    // Pulls every page the grid would fetch as it scrolls.
    static void lerTudo(Tf_ConsFaturamento &f)
    {
        ModeloDaConsultaDePedidos &m = f.modelo();
        // The condition does the work: each poll asks for another page if the model offers one,
        // and it holds once nothing is left to fetch and no page is on its way. A timeout isn't
        // reported here; it shows in the caller's row checks.
        esperar([&m] {
            if (m.canFetchMore({}))
                m.fetchMore({});
            return !m.canFetchMore({}) && !m.carregando();
        }, 15000);
    }
    // Searches the rows loaded so far and gives -1 when the order isn't among them, so the pages
    // have to be read first. Rows move with each query, so the result is good for the current list
    // only.
    int linhaDoPedido(Tf_ConsFaturamento &f, int nrven)
    {
        for (int l = 0; l < f.modelo().rowCount(); ++l)
            if (f.modelo().valor(l, u"nrven_v"_s).toInt() == nrven)
                return l;
        return -1;
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    // Must be declared before `contexto`, which is constructed with it. The day is the fixture's,
    // 10 March 2026 in the checks below.
    RelogioParado relogio{QDateTime(hoje(), QTime(9, 0))};
    ContextoDeTeste contexto{relogio};
    // Declared last, so it is destroyed before the context it uses.
    std::unique_ptr<Tf_ConsFaturamento> tela;
};

TEST_P(ConsultaScreenTest, AbertaPeloRegistroConsultaEMostraAsFiguras)
{
    Tf_ConsFaturamento &f = abrir();
    EXPECT_EQ(f.windowTitle(), u"Consulta Geral de Pedidos"_s);
    // The start date comes from the stopped clock and the company from SetUp.
    EXPECT_EQ(f.ini->text(), u"10/03/2026"_s);
    EXPECT_EQ(f.cbemp->currentText(), u"1"_s);

    // The whole shop from June on, open orders only.
    f.cbemp->setCurrentIndex(0);
    digitar(f.ini, u"01062025"_s);
    digitar(f.fin, u"31122026"_s);
    // Filter A covers two statuses: the expected set below counts orders with status A and with
    // status B.
    f.st->setCurrentIndex(f.st->findText(u"A"_s));
    ASSERT_TRUE(consultar(f));
    lerTudo(f);
    // The expected figures are worked out again from the fixture's rows, so new fixture orders
    // don't require new constants here.
    Currency abe, entradas;
    int n = 0;
    for (const PedidoDoFixture &p : pedidos())
        if ((p.status == u"A"_s || p.status == u"B"_s) && p.emissao >= QDate(2025, 6, 1)) {
            ++n;
            // Orders of salesperson 2, the store's own, count in the number of orders but not in
            // the sum until the option is ticked. Their `entrada` is deducted either way.
            if (p.vendedor != 2)
                abe += Arredonda(p.total, 2);
            entradas += p.entrada;
        }
    // Keeps the test from passing on an empty list, where the counts would agree at zero.
    ASSERT_GT(n, 0);
    EXPECT_EQ(f.modelo().rowCount(), n);
    EXPECT_EQ(f.nrpeds->text(), QString::number(n));
    EXPECT_EQ(f.StaticText2->text(), (abe - entradas).toString(2, true));
    EXPECT_EQ(f.StaticText3->text(), u"0,00"_s);
    // The largest number first.
    EXPECT_EQ(f.DBGrid1->currentIndex().row(), 0);
    // Strictly greater, so the loop also proves that no order number is listed twice.
    for (int l = 1; l < f.modelo().rowCount(); ++l)
        EXPECT_GT(f.modelo().valor(l - 1, u"nrven_v"_s).toInt(), f.modelo().valor(l, u"nrven_v"_s).toInt());

    // Ticking an option runs it again: with the store salesperson counted.
    QTest::mouseClick(f.chkSomarVendedorLoja, Qt::LeftButton);
    // The wait tests its condition at once, so it relies on the click having already marked the
    // load as unfinished; otherwise the earlier figures would be read.
    ASSERT_TRUE(esperar([&f] { return f.CarregamentoFinalizado(); }, 15000));
    Currency todos;
    for (const PedidoDoFixture &p : pedidos())
        if ((p.status == u"A"_s || p.status == u"B"_s) && p.emissao >= QDate(2025, 6, 1))
            todos += Arredonda(p.total, 2);
    EXPECT_EQ(f.StaticText2->text(), (todos - entradas).toString(2, true));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ConsultaScreenTest, CoresPorSituacaoTrocaELucro)
{
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    digitar(f.ini, u"01012025"_s);
    digitar(f.fin, u"31122026"_s);
    ASSERT_TRUE(consultar(f));
    lerTudo(f);
    // The period spans the whole fixture, so equal counts mean that each order has its row.
    ASSERT_EQ(f.modelo().rowCount(), pedidos().size());
    for (const PedidoDoFixture &p : pedidos()) {
        const int l = linhaDoPedido(f, p.nrven);
        ASSERT_GE(l, 0) << p.nrven;
        const QModelIndex i = f.modelo().index(l, 3);
        const QColor cor = f.modelo().data(i, Qt::ForegroundRole).value<QBrush>().color();
        // The rules are applied from weakest to strongest: black, blue for status E, red for a
        // negative `lr`, grey for status C. A cancelled order with a negative `lr` is thus grey,
        // not red.
        QColor esperada = p.status == u"E"_s ? QColor(Qt::blue) : QColor(Qt::black);
        if (p.lr.isNegative())
            esperada = Qt::red;
        if (p.status == u"C"_s)
            esperada = QColor(128, 128, 128);
        EXPECT_EQ(cor, esperada) << p.nrven;
        EXPECT_EQ(f.modelo().data(i, Qt::FontRole).value<QFont>().bold(), p.troca == u"S"_s) << p.nrven;
        // The stripes follow the row's position and not the order: even rows are white, odd ones
        // light grey.
        EXPECT_EQ(f.modelo().data(i, Qt::BackgroundRole).value<QBrush>().color(),
                  l % 2 ? QColor(239, 239, 239) : QColor(Qt::white));
    }
}

TEST_P(ConsultaScreenTest, FiltroRapidoDoClienteEDataInvalida)
{
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    digitar(f.ini, u"01012025"_s);
    ASSERT_TRUE(consultar(f));
    lerTudo(f);
    // Order 1001 is the only one of this month; its customer is 11.
    const int linha = linhaDoPedido(f, 1001);
    ASSERT_GE(linha, 0);
    // The quick filter takes its customer from the current row, so the row is chosen first.
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    // Read before filtering, because the reload replaces the rows and `linha` then means another
    // order.
    const int cliente = f.modelo().valor(linha, u"cdcli_v"_s).toInt();
    ASSERT_EQ(cliente, 11);
    f.AplicarFiltroRapido(Tf_ConsFaturamento::FiltroRapido::DoCliente);
    ASSERT_TRUE(esperar([&f] { return f.CarregamentoFinalizado(); }, 15000));
    lerTudo(f);
    ASSERT_GT(f.modelo().rowCount(), 0);
    EXPECT_EQ(f.Edit1->text(), QString::number(cliente));
    // With no period and no number, a customer's orders start on the first
    // of the month.
    EXPECT_EQ(f.ini->text(), u"01/03/2026"_s);
    for (int l = 0; l < f.modelo().rowCount(); ++l)
        EXPECT_EQ(f.modelo().valor(l, u"cdcli_v"_s).toInt(), cliente);

    // Without the customer the date is what is left to refuse the query.
    f.Edit1->clear();
    // 31 February fits the mask but not the calendar.
    digitar(f.ini, u"31022026"_s);
    caixas.answer(u"OK"_s);
    // Clicked directly and not through consultar(): the refusal comes inside the click and there
    // is no load to wait for.
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s});
    // The refused query also empties the grid, so the earlier customer's rows don't stay under a
    // filter that no longer describes them.
    EXPECT_EQ(f.modelo().rowCount(), 0);
    EXPECT_EQ(f.nrpeds->text(), u"0"_s);
}

TEST_P(ConsultaScreenTest, ResumoPlanilhaEArquivoDoPedido)
{
    // Takes the place of the print and export dialogs and records what reaches them.
    DialogosDeTeste dialogos(contexto);
    contexto.empresa.setField(u"CNPJEMP", u"12.345.678/0001-95"_s);
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    digitar(f.ini, u"01012025"_s);
    digitar(f.fin, u"31122026"_s);
    ASSERT_TRUE(consultar(f));

    f.chkRes->setFocus();
    QTest::keyClick(f.chkRes, Qt::Key_Space);
    ASSERT_TRUE(f.chkRes->isChecked());
    QTest::mouseClick(f.BitBtn6, Qt::LeftButton);
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    // value() gives an empty string past the end of the list, so a short printout fails the
    // comparison and doesn't crash the test.
    EXPECT_EQ(dialogos.linhas.value(0), u"</zera>"_s);
    EXPECT_EQ(dialogos.linhas.value(4), u"<c>Período de:    01/01/2025  à  31/12/2026</c>"_s);

    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    // The export ends after the click has returned, so its counter is awaited.
    ASSERT_TRUE(esperar([&dialogos] { return dialogos.exportacoes == 1; }, 15000));
    // No lerTudo() came before this: exporting has itself loaded the pages still missing, and the
    // row search below relies on it.
    EXPECT_EQ(f.modelo().rowCount(), pedidos().size());

    // The selected order's file, in the Vendrix home.
    const int linha = linhaDoPedido(f, 1040);
    ASSERT_GE(linha, 0);
    f.DBGrid1->setCurrentIndex(f.modelo().index(linha, 0));
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btngerar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Arquivo Gerado com Sucesso!"_s});
    const QStringList arquivos = QDir(home.path()).entryList({u"*.txt"_s}, QDir::Files);
    // The name begins with the company's CNPJ stripped to its 14 digits, followed by the order
    // number padded with zeros.
    EXPECT_EQ(arquivos, QStringList{u"123456780001950000104000000001000002.txt"_s});
}

TEST_P(ConsultaScreenTest, PagamentosDoPedidoPorNumeroEEmpresa)
{
    // Order 1040 of company 1 (total 280,0050) took two payments; a payment
    // under the same number in company 2 belongs to another sale.
    db().command(u"INSERT INTO T_CXABE (CODEMP, CODABE, CODUSU) VALUES (1, 77, 'ANA')"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, NRCX, VALOR, PARCELAS, DATA) VALUES "
                 "(1, 1040, 1, 2, 77, 100, 1, '2026-03-01 10:00:00'), (1, 1040, 1, 1, 77, 30.5, 3, "
                 "'2026-03-02 11:00:00'), (2, 1040, 2, 1, NULL, 999, 1, '2026-03-02 11:00:00')"_s);
    Tf_pagamentos dialogo(db());
    // The raw amount carries four decimals, so 2800050 is 280,0050.
    dialogo.Carregar(1040, 1, Currency::fromRaw(2800050));
    ASSERT_EQ(dialogo.DBGrid1->rowCount(), 2);
    // The payment of 2 March is listed first although it was inserted second.
    EXPECT_EQ(dialogo.DBGrid1->item(0, 2)->text(), u"DINHEIRO"_s);
    EXPECT_EQ(dialogo.DBGrid1->item(0, 1)->text(), u"30,50"_s);
    EXPECT_EQ(dialogo.DBGrid1->item(0, 3)->text(), u"02/03/2026"_s);
    EXPECT_EQ(dialogo.DBGrid1->item(0, 4)->text(), u"ANA"_s);
    // 100,00 + 30,50; the 999 of company 2 stays out although the order number is the same.
    EXPECT_EQ(dialogo.lbTotalPago->text(), u"130,50"_s);
    // 280,0050 - 130,50 = 149,5050, shown with the half cent rounded up.
    EXPECT_EQ(dialogo.Devedor->text(), u"149,51"_s);

    // The detail: by payment type, with the instalments.
    QStringList detalhe;
    // The handler runs while Execute() is blocked in the dialog, so it has to copy the rows and
    // close the window for Execute() to return. It closes a window of another type too; `detalhe`
    // then stays empty and the comparison fails.
    modais.expect([&detalhe](QWidget *w) {
        if (auto *d = qobject_cast<Tf_detpgvenda *>(w))
            for (int l = 0; l < d->DBGrid1->rowCount(); ++l)
                detalhe << d->DBGrid1->item(l, 0)->text() + u" "_s + d->DBGrid1->item(l, 1)->text() + u" "_s +
                               d->DBGrid1->item(l, 2)->text();
        w->close();
    });
    Tf_detpgvenda detpg(db());
    detpg.setWindowTitle(detpg.windowTitle() + u"1040"_s);
    detpg.Execute(1040, 1);
    EXPECT_EQ(detalhe, (QStringList{u"DINHEIRO 30,50 3"_s, u"PERMUTA 100,00 1"_s}));

    Tf_pagamentos semPagamentos(db());
    semPagamentos.Carregar(1039, 2, Currency::fromInt(50));
    // With no payments the sum is shown as zero, not left blank, and the whole 50,00 is still
    // owed.
    EXPECT_EQ(semPagamentos.lbTotalPago->text(), u"0,00"_s);
    EXPECT_EQ(semPagamentos.Devedor->text(), u"50,00"_s);

    // From the consultation: "Pagamentos" opens the dialog of the selected
    // order.
    Tf_ConsFaturamento &f = abrir();
    digitar(f.ped, u"1040"_s);
    QTest::keyClick(f.ped, Qt::Key_Tab); // leaving the number empties the period and the company
    EXPECT_EQ(f.cbemp->currentText(), QString());
    EXPECT_TRUE(f.BitBtn1->hasFocus());
    ASSERT_TRUE(consultar(f));
    ASSERT_EQ(f.modelo().rowCount(), 1);
    QString pago;
    modais.expect([&pago](QWidget *w) {
        auto *d = qobject_cast<Tf_pagamentos *>(w);
        if (d)
            pago = d->lbTotalPago->text();
        w->close();
    });
    QTest::mouseClick(f.SpeedButton3, Qt::LeftButton);
    // The same total as in the dialog loaded by hand, so the form passed on the selected order's
    // number and company.
    EXPECT_EQ(pago, u"130,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir Romaneio Simples": the driver's orders of today that are on no
// load go to the quick load (an earlier day's and a cancelled one do not);
// an order dropped there loses its driver, the others travel on the load,
// and the order chosen stays chosen. Asked again on an order of that load,
// the load's goods are printed for the driver.
TEST_P(ConsultaScreenTest, TheSimpleLoadTakesTheDriversOrdersOfTodayAndPrintsAgainALoadedOne)
{
    db().command(u"INSERT INTO T_SEPCON (CDSEP, CDEMP, DESEP, TPSEP, ATIVOSN) VALUES (7, 1, 'JOSE MOTOBOY', 'M', 'S')"_s);
    const QString venda = u"INSERT INTO T_VENDAS (AUTOCOD_V, NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, STATUS_V, EMISVEN_V, "
                          "CDVEN_V, CDTPG_V, CDFPG_V, TOTVEN_V, TOTPRO_V, CODCONF_V, TPENT) "
                          "VALUES (?, ?, 1, 10, 1, ?, ?, 1, 1, 1, ?, ?, 7, 'E')"_s;
    // The first two qualify for the load. Quantities differ from order to order, so the total
    // printed later tells which orders were counted.
    const struct
    {
        int nrven;
        const char *status, *emissao, *total;
        int item;
        const char *qtde;
    } vendas[] = {
        {2001, "A", "2026-03-10 08:00:00", "30", 12, "2"},
        {2002, "A", "2026-03-10 08:30:00", "20", 14, "5"},
        {2003, "C", "2026-03-10 08:40:00", "10", 12, "9"},
        {2004, "A", "2026-03-09 17:00:00", "10", 12, "7"},
    };
    for (const auto &v : vendas) {
        // The row's own key is the order number plus 1000, 3001 for order 2001, so the two can't
        // be confused unnoticed.
        db().command(venda, {v.nrven + 1000, v.nrven, QString::fromLatin1(v.status), QString::fromLatin1(v.emissao),
                             QString::fromLatin1(v.total), QString::fromLatin1(v.total)});
        db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, PRECVEN_IV, ST) "
                     "VALUES (?, 1, ?, ?, 'UN', ?, 10, 'S')"_s,
                     {v.nrven, v.item, v.item == 12 ? u"ARROZ TIPO 1"_s : u"FEIJÃO PRETO"_s, QString::fromLatin1(v.qtde)});
    }
    DialogosDeTeste dialogos{contexto};
    Tf_ConsFaturamento &f = abrir();
    f.cbemp->setCurrentIndex(0);
    // The period takes in the 9th so that order 2004 is in the grid too; what keeps it off the
    // load is then its date and not the filter.
    digitar(f.ini, u"09032026"_s);
    digitar(f.fin, u"10032026"_s);
    ASSERT_TRUE(consultar(f));
    lerTudo(f);
    ASSERT_GE(linhaDoPedido(f, 2001), 0);
    f.DBGrid1->setCurrentIndex(f.modelo().index(linhaDoPedido(f, 2001), 0));

    QStringList naCarga;
    modais.expect([this, &naCarga](QWidget *w) {
        auto *d = qobject_cast<TF_MontaCarga *>(w);
        ASSERT_NE(d, nullptr) << "the quick load";
        EXPECT_EQ(d->lbMotorista->text(), u"Motorista: 0007 - JOSE MOTOBOY"_s);
        // Collected before anything is removed, so the list shows what the load was offered.
        for (int i = 0; i < d->gradePedidos->rowCount(); ++i)
            naCarga << d->gradePedidos->item(i, 0)->text();
        // RemoverPedido() works on the current cell. The row is found by its number because the
        // order of the grid is not assumed.
        for (int i = 0; i < d->gradePedidos->rowCount(); ++i)
            if (d->gradePedidos->item(i, 0)->text() == u"2002"_s)
                d->gradePedidos->setCurrentCell(i, 0);
        caixas.answer(u"Sim"_s); // "Remover o Pedido Nr.:2002 ..."
        d->RemoverPedido();
        // Nothing here closes the window: confirming has to end the dialog, or the click that
        // opened it would not return.
        d->Confirmar();
    });
    f.btnRomaneio->click();
    ASSERT_TRUE(esperar([&f] { return f.CarregamentoFinalizado(); }, 15000));
    naCarga.sort();
    EXPECT_EQ(naCarga, (QStringList{u"2001"_s, u"2002"_s}));
    // The load's number is given by the program, so it is read back and used in the texts expected
    // below.
    const int cdrom = db().scalar(u"SELECT NRROM_V FROM T_VENDAS WHERE NRVEN_V = 2001"_s).toInt();
    EXPECT_GT(cdrom, 0);
    EXPECT_TRUE(db().scalar(u"SELECT CODCONF_V FROM T_VENDAS WHERE NRVEN_V = 2002"_s).isNull()) << "dropped";
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(NRROM_V, 0) FROM T_VENDAS WHERE NRVEN_V = 2002"_s).toInt(), 0);
    // The orders passed over keep driver 7 and stay without a load, unlike the dropped one, which
    // lost its driver.
    for (int nrven : {2003, 2004}) {
        EXPECT_EQ(db().scalar(u"SELECT CODCONF_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toInt(), 7) << nrven;
        EXPECT_EQ(db().scalar(u"SELECT COALESCE(NRROM_V, 0) FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toInt(), 0)
            << nrven;
    }
    ASSERT_TRUE(f.DBGrid1->currentIndex().isValid());
    // Compared by order number, since the reload may have put the order on another row.
    EXPECT_EQ(f.modelo().valor(f.DBGrid1->currentIndex().row(), u"nrven_v"_s).toInt(), 2001) << "chosen again";

    dialogos.titulos.clear();
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.btnRomaneio->click();
    ASSERT_TRUE(esperar([&f] { return f.CarregamentoFinalizado(); }, 15000));
    // Order 2001 now has a load, so a question comes in place of the quick load. No handler is set
    // this time; a window opening here would show in the unexpected count at the end.
    EXPECT_EQ(caixas.texts(), QStringList{u"Imprimir romaneio Nr.: %1?"_s.arg(cdrom)});
    ASSERT_EQ(dialogos.titulos, QStringList{u"Impressão Romaneio Nº %1"_s.arg(cdrom)});
    // Orders 2003 and 2004 hold the same product: had they been counted, the quantity would be 2 +
    // 9 + 7 = 18.
    EXPECT_TRUE(dialogos.linhas.contains(u"<n>000012 ARROZ TIPO 1 UN                    2,00</N>"_s)) << dialogos.linhas.join(u'\n').toStdString();
    // Beans were on order 2002 alone, so their absence shows that the dropped order isn't printed.
    EXPECT_FALSE(dialogos.linhas.join(u'\n').contains(u"FEIJ"_s));
    EXPECT_TRUE(dialogos.linhas.contains(u"TOTAL DE ITENS: 2,00"_s));
    EXPECT_TRUE(dialogos.linhas[3].startsWith(u"<n>Motorista: JOSE MOTOBOY"_s)) << dialogos.linhas[3].toStdString();

    // An order without a driver.
    caixas.clear();
    caixas.answer(u"OK"_s);
    db().command(u"UPDATE T_VENDAS SET CODCONF_V = NULL WHERE NRVEN_V = 2004"_s);
    // The row was changed behind the form's back, so the query is run again before the order is
    // chosen.
    ASSERT_TRUE(consultar(f));
    lerTudo(f);
    f.DBGrid1->setCurrentIndex(f.modelo().index(linhaDoPedido(f, 2004), 0));
    f.btnRomaneio->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Primeiro defina o motoboy!"_s});
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// TEST_P bodies run only for an instantiated suite; this line provides that for the fixture.
VX_DB_TEST_SUITE(ConsultaScreenTest);

} // namespace
} // namespace vx::test
