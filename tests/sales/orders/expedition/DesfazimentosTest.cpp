/*
 * Runs the undo operations of order expedition against a real database and checks the rows they
 * leave: reactivating a cancelled order, ungrouping a grouped one and cancelling an immediate
 * delivery, plus the delivery reports that read the same tables. The tests build their orders with
 * helpers of the fixtures, call the production function, then compare table contents, messages or
 * report totals. DesfazimentosTest supplies the stock set-up, the cancellation and a text snapshot
 * of an order, and the other fixtures derive from it. Sequence matters in most tests, since a
 * later step works on what an earlier one stored, and expected quantities and totals follow from
 * the small orders created at the start.
 */
#include "core/db/Session.h"
#include "core/entities/TT_USERS.h"
#include "core/orm/SimpleDAO.h"
#include "core/procedures/OrderProcedures.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/CancelamentoDaEntrega.h"
#include "sales/orders/expedition/DesagrupamentoDePedidos.h"
#include "sales/orders/expedition/EntregaImediata.h"
#include "sales/orders/expedition/ReaberturaDoPedido.h"
#include "sales/reports/ConsultaDeEntregaImediata.h"
#include "sales/reports/EntregasPendentes.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/MensagemDoErro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::expedicao;

// Base of the other fixtures here, so its SetUp and its helpers run for them too. A test normally
// builds an order, takes estado(), cancels, undoes and takes estado() again; equal lists mean the
// round trip left no trace in the columns read.
class DesfazimentosTest : public ExpedicaoTest
{
protected:
    // What a cancellation and its undoing touch, as text rows to compare.
    QStringList estado(qint64 nrven)
    {
        QStringList r;
        // Each query receives the order number as its one bound value, so a query added here needs
        // exactly one placeholder. The title starts each row, which lets a test pick out one kind
        // of row with filter().
        const auto ler = [&](const QString &titulo, const QString &sql) {
            QSqlQuery q = db().exec(sql, {nrven});
            while (q.next()) {
                QStringList campos;
                for (int i = 0; i < q.record().count(); ++i) {
                    const QVariant v = q.value(i);
                    // Decimal text is brought to two places, so 60.0000 and 60.00 compare equal.
                    // Values without a point, such as codes and counts, are only trimmed, because
                    // a code that happens to parse as a number must not change its form.
                    const std::optional<Currency> c = Currency::parseInvariant(v.toString());
                    campos << (c && v.toString().contains(u'.') ? c->toInvariantString(2) : v.toString().trimmed());
                }
                r << titulo + u": "_s + campos.join(u'|');
            }
        };
        // The ORDER BY keeps the comparison independent of the order in which the database returns
        // rows, which may change after an update.
        ler(u"titulo"_s, u"SELECT nrtit, seqtit, statit, valtit FROM t_rec WHERE nrven = ? ORDER BY nrtit, seqtit"_s);
        ler(u"pagamento"_s, u"SELECT cdtpg, valor FROM t_pgcaixa WHERE nrven = ? ORDER BY cdtpg"_s);
        // The document number is text in this table, hence the cast. Only the count is kept: it
        // yields one row such as "caixa: 2", even when there are no entries.
        ler(u"caixa"_s, u"SELECT COUNT(*) FROM t_fluxocx WHERE numdoc = CAST(? AS VARCHAR(20))"_s);
        // Stock does not belong to an order, so the bound number serves a condition that holds for
        // any positive order. All balances are listed, which also reveals a movement posted to the
        // wrong company or item.
        ler(u"saldo"_s, u"SELECT cdemp, cditem, saldo FROM t_saldoit WHERE ? > 0 ORDER BY cdemp, cditem, empitem"_s);
        ler(u"requisicao"_s, u"SELECT registro, status_v FROM t_itsrqv WHERE nrven_v = ? ORDER BY registro"_s);
        // COALESCE makes a null reason equal to an empty one, so clearing it either way counts as
        // restored.
        ler(u"pedido"_s, u"SELECT status_v, COALESCE(motivocanc, '') FROM t_vendas WHERE nrven_v = ?"_s);
        return r;
    }

    // An order settled at the till of closed opening 5: two title rows of
    // the sale, a title cancelled earlier for another reason, two payments,
    // and requisition lines of which `efetivas` take stock.
    void pedidoEfetivado(qint64 nrven, const char *status, const char *statusDasLinhas)
    {
        Session &s = db();
        // The amounts agree with each other: 2 x 30 + 3 x 20 = 120, which equals the two open
        // titles of 60 and the payments of 80 and 40 below. Change them together.
        pedido(nrven, 1, "E", {{10, "2", "30"}, {20, "3", "20"}});
        s.command(u"UPDATE t_vendas SET status_v = ?, codcx = 5, tpven_v = 'CUP' WHERE nrven_v = ?"_s,
                  {QString::fromLatin1(status), nrven});
        // The third title gets the order number plus 1000, so order 900 owns title 1900. It is in
        // state 'C' before any cancellation, and a reactivation that reopened every cancelled
        // title would show up there.
        s.command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, codcli, empcli, valtit, pctit, statit, "
                  "geradopor) VALUES (1, ?, 1, ?, 1, 5, 1, 60, 0, 'A', 'VE'), (1, ?, 2, ?, 1, 5, 1, 60, 0, 'A', 'VE'), "
                  "(1, ?, 1, ?, 1, 5, 1, 15, 0, 'C', 'VE')"_s,
                  {nrven, nrven, nrven, nrven, nrven + 1000, nrven});
        s.command(u"INSERT INTO t_pgcaixa (cdemp, cdusu, nrven, empven, nrcx, cdtpg, valor, tipo) VALUES "
                  "(1, 'CAIXA1', ?, 1, 5, 1, 80, 'V'), (1, 'CAIXA1', ?, 1, 5, 2, 40, 'V')"_s,
                  {nrven, nrven});
        // Item 10 is drawn from company 1 and item 20 from company 2, so stock has to return to
        // the company of the line and not to that of the order. The line of item 30 is already
        // cancelled and must never move stock.
        s.command(u"INSERT INTO t_itsrqv (cdemp, nrven_v, cditem, empitem, empven, qtde, status_v, restringe_v) VALUES "
                  "(1, ?, 10, 1, 1, 2, ?, 'N'), (2, ?, 20, 1, 1, 3, ?, 'N'), (1, ?, 30, 1, 1, 1, 'C', 'N')"_s,
                  {nrven, QString::fromLatin1(statusDasLinhas), nrven, QString::fromLatin1(statusDasLinhas), nrven});
    }
    // Cancels through the procedure itself, so the tests undo what it really writes and not a
    // hand-made imitation. The till opening 5 matches the one pedidoEfetivado puts on the order,
    // and the commit comes before the caller goes on to reactivate.
    void cancelar(qint64 nrven)
    {
        Transaction tx(db());
        const int autocod = db().scalar(u"SELECT autocod_v FROM t_vendas WHERE nrven_v = ?"_s, {nrven}).toInt();
        procedures::CancelarVenda(db(),
                                  {{"cx", 5}, {"ped", nrven}, {"usu", "GERENTE"}, {"moti", "DESISTIU"}, {"empven", 1},
                                   {"autocod_V", autocod}},
                                  relogio);
        tx.commit();
    }
    // Dates the reopening one hour after agora. The user is given in lower case on purpose of the
    // check further down, which expects GERENTE in the stock note.
    ReaberturaParaGravar reabertura(qint64 nrven) const
    {
        return {nrven, 1, u"gerente"_s, u"10.0.0.5"_s, agora.addSecs(3600)};
    }

    void SetUp() override
    {
        ExpedicaoTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this test the statements below would still run, possibly with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The opening carries a closing date, so the orders tied to it belong to a till that is
        // already shut.
        db().command(u"INSERT INTO t_cxabe (codabe, codemp, databe, datfec) VALUES "
                     "(5, 1, '2026-05-02 08:00:00', '2026-05-02 18:00:00')"_s);
        // Balances start at one known value, so any movement stands out in estado().
        db().command(u"UPDATE t_saldoit SET saldo = 50"_s);
        // The update reports how many rows it touched; 0 means the company has no balance for that
        // item yet, and only then is the row inserted. That avoids a duplicate whatever the base
        // fixture has already stored.
        for (const auto &[cdemp, cditem] : {std::pair{1, 20}, std::pair{2, 10}, std::pair{1, 30}, std::pair{2, 30}})
            if (db().command(u"UPDATE t_saldoit SET saldo = 50 WHERE cdemp = ? AND cditem = ? AND empitem = 1"_s,
                             {cdemp, cditem})
                == 0)
                db().command(u"INSERT INTO t_saldoit (cdemp, cditem, empitem, saldo) VALUES (?, ?, 1, 50)"_s,
                             {cdemp, cditem});
    }
};

TEST_P(DesfazimentosTest, ReactivatingGivesBackExactlyWhatTheCancellationTook)
{
    pedidoEfetivado(900, "E", "E");
    const QStringList antes = estado(900);
    cancelar(900);
    const QStringList cancelado = estado(900);
    // Guards the test against passing for nothing: if the cancellation changed no row, the later
    // comparison with the first snapshot would prove nothing.
    EXPECT_NE(cancelado, antes);
    // Two payments were stored, and the cancellation leaves two till entries for the order.
    EXPECT_TRUE(cancelado.contains(u"caixa: 2"_s)) << cancelado.join(u'\n').toStdString();
    // Two entries for three requisition lines, because the line that was already cancelled brings
    // nothing back.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_movest WHERE numdoc = 900 AND st = 'E'"_s), 2);

    ReabrirPedido(db(), reabertura(900));
    // Covers titles, payments, the number of till entries, balances, requisition lines, status and
    // reason in one comparison.
    EXPECT_EQ(estado(900), antes);
    // Stock leaves again through two new movements, one per line that had come back. The balance
    // alone would not show this, since it could also have been reset without a movement.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_movest WHERE numdoc = 900 AND st = 'S' AND obs = 'Reativada por: GERENTE'"_s),
              2);
    EXPECT_EQ(texto(u"SELECT obstit FROM t_rec WHERE nrven = 900 AND nrtit = 900"_s), u"REABERTURA DE VENDA"_s);
    // In Qt a null QString equals an empty one, so the check accepts a note that is null or blank.
    EXPECT_EQ(texto(u"SELECT obstit FROM t_rec WHERE nrven = 900 AND nrtit = 1900"_s), QString())
        << "a title cancelled for another reason stays as it was";
    // The order is active again by now, so a repeated request must be refused and not take the
    // stock a second time.
    EXPECT_EQ(MensagemDoErro([&] { ReabrirPedido(db(), reabertura(900)); }), u"Este pedido não está cancelado."_s);

    // Cancelled and reactivated once more: the second round undoes only its own entries.
    relogio.set(agora.addDays(1));
    // The first round left its movements in t_movest, so a reactivation that picked up old entries
    // as well would take stock twice and break the comparison below.
    cancelar(900);
    ReabrirPedido(db(), {900, 1, u"gerente"_s, {}, agora.addDays(1).addSecs(60)});
    EXPECT_EQ(estado(900), antes);
}

TEST_P(DesfazimentosTest, AnOrderWhoseCancellationMovedNoStockMovesNone)
{
    pedidoEfetivado(901, "A", "A");  // open, its lines not restricted: no stock was taken
    // Without payments nothing marks the order as settled, which decides the status it comes back
    // with.
    db().command(u"DELETE FROM t_pgcaixa WHERE nrven = 901"_s);
    const QStringList antes = estado(901);
    cancelar(901);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_movest WHERE numdoc = 901"_s), 0);
    ReabrirPedido(db(), reabertura(901));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_movest WHERE numdoc = 901"_s), 0);
    // The order of the first test has payments and returns as 'E'; this one has none and returns
    // as 'A'.
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 901"_s), u"A"_s) << "no till payments";
    const QStringList depois = estado(901);
    // Filtering by the row title compares balances and titles separately, leaving the other rows
    // of the snapshot out.
    EXPECT_EQ(depois.filter(u"saldo"_s), antes.filter(u"saldo"_s));
    EXPECT_EQ(depois.filter(u"titulo"_s), antes.filter(u"titulo"_s));
}

TEST_P(DesfazimentosTest, AFailureInTheReactivationLeavesTheOrderCancelled)
{
    pedidoEfetivado(902, "E", "E");
    cancelar(902);
    const QStringList cancelado = estado(902);
    // The failure hits the update of the order row, so whatever the reactivation wrote to other
    // tables before that point has to be rolled back with it.
    injectFailure(db(), u"t_vendas"_s, u"UPDATE"_s);
    EXPECT_THROW(ReabrirPedido(db(), reabertura(902)), std::exception);
    removeInjectedFailure(db(), u"t_vendas"_s);
    // Equal to the snapshot taken after the cancellation, not the one before it: a half-done
    // reactivation, with titles open or stock taken, would differ.
    EXPECT_EQ(estado(902), cancelado);
}

// Adds a grouping built directly in the tables, in the state it has after two orders were merged
// into a third, so that the tests can ungroup it or reactivate one of its sources.
class AgrupamentoTest : public DesfazimentosTest
{
protected:
    // Grouped order 930 of company 1 made of 920 and 921; 920 had a title the
    // grouping cancelled and one cancelled before for another reason.
    void agrupamento(const char *emissao = "2026-05-04 08:00:00")
    {
        Session &s = db();
        pedido(920, 1, "E", {{10, "1", "40"}});
        pedido(921, 1, "E", {{20, "1", "60"}});
        pedido(930, 1, "A", {{10, "1", "40"}, {20, "1", "60"}});
        // Gives the loading known figures to return: 40 + 60 = 100 as the total and 5 as the
        // commission. The emission date decides whether the grouping counts as made today.
        s.command(u"UPDATE t_vendas SET emisven_v = ?, totpro_v = totven_v, comven_v = 5 WHERE nrven_v = 930"_s,
                  {QString::fromLatin1(emissao)});
        // The sources point to the grouped order by number and company, and the reason text
        // repeats its number. The same text stands on title 50 below, while title 51 carries
        // another one; that note tells them apart.
        s.command(u"UPDATE t_vendas SET status_v = 'C', motivocanc = 'VENDA AGRUPADA NO PEDIDO NR. 930', newnrven = 930, "
                  "empnewven = 1 WHERE nrven_v IN (920, 921)"_s);
        s.command(u"INSERT INTO t_rec (codemp, nrtit, seqtit, nrven, empven, valtit, statit, obstit) VALUES "
                  "(1, 50, 1, 920, 1, 40, 'C', 'VENDA AGRUPADA NO PEDIDO NR. 930'), "
                  "(1, 51, 1, 920, 1, 40, 'C', 'TITULO SUBSTITUIDO'), "
                  "(1, 52, 1, 930, 1, 100, 'A', ''), (1, 52, 2, 930, 1, 0, 'C', 'OUTRO MOTIVO')"_s);
    }
    // Returns state and note in one text, such as "C/TITULO SUBSTITUIDO". COALESCE is needed
    // because joining a null note would make the whole result null; an open title without a note
    // reads "A/".
    QString titulo(int nrtit, int seq = 1)
    {
        return texto(u"SELECT statit || '/' || COALESCE(obstit, '') FROM t_rec WHERE nrtit = ? AND seqtit = ?"_s,
                     {nrtit, seq});
    }
};

TEST_P(AgrupamentoTest, UngroupingReopensTheSourcesWithOnlyTheTitlesTheGroupingCancelled)
{
    agrupamento();
    EXPECT_TRUE(MensagemDoErro([&] { ReabrirPedido(db(), reabertura(920)); }).contains(u"continua ativo"_s))
        << "a grouped source cannot come back while its grouping stands";

    // The grouping carries the date of agora, so it loads although the last argument, the right to
    // touch older groupings, is false.
    const AgrupamentoLido lido = LerAgrupamento(db(), 930, 1, agora.date(), false);
    EXPECT_EQ(lido.agrupado.nrven, 930);
    ASSERT_EQ(lido.originais.size(), 2);
    EXPECT_EQ(lido.originais[0].nrven, 920);
    EXPECT_EQ(lido.total, *Currency::parseInvariant(u"100"_s));
    EXPECT_EQ(lido.comissao, *Currency::parseInvariant(u"5"_s));

    DesagruparPedido(db(), 930, 1, agora);
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 930"_s), u"C"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_vendas WHERE nrven_v IN (920, 921) AND status_v = 'A'"_s), 2);
    // Title 50 is open again but keeps the note of the grouping; ungrouping changes its state and
    // not its text. A reactivation writes a note of its own instead.
    EXPECT_EQ(titulo(50), u"A/VENDA AGRUPADA NO PEDIDO NR. 930"_s);
    EXPECT_EQ(titulo(51), u"C/TITULO SUBSTITUIDO"_s) << "cancelled for another reason";
    // Of the two rows of title 52 only the open one is cancelled and gets the new note. The row
    // cancelled earlier keeps its reason.
    EXPECT_EQ(titulo(52), u"C/CANCELAMENTO DO AGRUPAMENTO"_s);
    EXPECT_EQ(titulo(52, 2), u"C/OUTRO MOTIVO"_s);

    // An order that was ungrouped before and one that never was a grouping get the same message,
    // so callers cannot tell the two cases apart by its text.
    EXPECT_EQ(MensagemDoErro([&] { DesagruparPedido(db(), 930, 1, agora); }), MensagemDeNaoAgrupado()) << "already cancelled";
    EXPECT_EQ(MensagemDoErro([&] { DesagruparPedido(db(), 920, 1, agora); }), MensagemDeNaoAgrupado()) << "not a grouping";
    EXPECT_TRUE(MensagemDeNaoAgrupado().contains(u"\r1º - Não é um pedido Agrupado\r"_s));
}

TEST_P(AgrupamentoTest, AnInvoiceThatStandsKeepsTheGroupedTitlesAndBlocksTheLoading)
{
    agrupamento();
    // The state is null on purpose: in SQL a comparison such as st <> 'C' is not true for null, so
    // a plain test would overlook this invoice.
    db().command(u"INSERT INTO t_nfs (cdemp, numnf, nrven, empven, st) VALUES (1, 77, 930, 1, NULL)"_s);
    EXPECT_EQ(MensagemDoErro([&] { LerAgrupamento(db(), 930, 1, agora.date(), true); }),
              u"Pedido já cancelado ou Nota Fiscal Emitida!"_s)
        << "an invoice without a state stands";
    // The invoice stops the loading but not the ungrouping itself, which goes through here. It
    // leaves the title of the grouped order open and still reopens title 50 of the source.
    DesagruparPedido(db(), 930, 1, agora);
    EXPECT_EQ(titulo(52), u"A/"_s);
    EXPECT_EQ(titulo(50), u"A/VENDA AGRUPADA NO PEDIDO NR. 930"_s);

    db().command(u"UPDATE t_nfs SET st = 'C'"_s);
    // No order 777 is created in this test. An order that is not found gives the same message as
    // one that is cancelled or invoiced.
    EXPECT_EQ(MensagemDoErro([&] { LerAgrupamento(db(), 777, 1, agora.date(), true); }),
              u"Pedido já cancelado ou Nota Fiscal Emitida!"_s);
}

TEST_P(AgrupamentoTest, AnOlderGroupingNeedsTheRightAndTheReactivationFollowsTheUngrouping)
{
    // Three days before agora, so the rule for groupings of the same day applies.
    agrupamento("2026-05-01 10:00:00");
    EXPECT_EQ(MensagemDoErro([&] { LerAgrupamento(db(), 930, 1, agora.date(), false); }),
              u"Caro usuário, você só está autorizado a cancelar pedidos de hoje!!! "_s);
    EXPECT_NO_THROW(LerAgrupamento(db(), 930, 1, agora.date(), true));
    // The grouped order cancelled by an ordinary cancellation: its sources may come back.
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 930"_s);
    // The same call was refused in the first grouping test while order 930 was active. What counts
    // is the present status of the grouped order, not the link that the source still holds.
    ReabrirPedido(db(), reabertura(920));
    EXPECT_EQ(texto(u"SELECT status_v FROM t_vendas WHERE nrven_v = 920"_s), u"A"_s);
    // Title 50 was cancelled by the grouping and comes back with its source, now with the note of
    // the reactivation; title 51, cancelled for another reason, stays closed.
    EXPECT_EQ(titulo(50), u"A/REABERTURA DE VENDA"_s);
    EXPECT_EQ(titulo(51), u"C/TITULO SUBSTITUIDO"_s);
}

class EntregaCanceladaTest : public DesfazimentosTest
{
protected:
    // Hands over everything the order still has to deliver and returns the code of the new
    // delivery. The items are read just before saving, so a second call takes only what earlier
    // deliveries left.
    int entregar(qint64 nrven)
    {
        FiltroDaEntrega f;
        f.empresaLogada = 1;
        const QList<ItemParaEntregar> itens = ItensParaEntregar(db(), nrven, 1, f);
        return GravarEntregaImediata(db(), {nrven, 1, 1, u"CARLOS"_s, 1, u"BALCAO-01"_s, agora, itens});
    }
    // Reads the same list as entregar() but stores nothing, so tests can look at what is left.
    QList<ItemParaEntregar> entregaveis(qint64 nrven)
    {
        FiltroDaEntrega f;
        f.empresaLogada = 1;
        return ItensParaEntregar(db(), nrven, 1, f);
    }
    // Stores an active user through the entity and its DAO. The adm value "S" makes an
    // administrator; other users depend on the rights listed for them.
    void usuario(const char *codigo, const char *senha, const char *adm)
    {
        TT_USERS u;
        u.SetCDUSU(QString::fromLatin1(codigo));
        u.SetSENHA(QString::fromLatin1(senha));
        u.SetADM(QString::fromLatin1(adm));
        u.SetATIVO(u"S"_s);
        orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(db())).Insert(u);
    }
};

TEST_P(EntregaCanceladaTest, ACancelledHandOverCanBeHandedOverAgainAndIsNotCancelledTwice)
{
    // The returned list holds the line numbers of the order in the sequence given, so r[0]
    // identifies the line of item 10 when the separated quantity is read.
    const QList<int> r = pedido(940, 1, "I", {{10, "3"}, {20, "2"}}, 5, 100);
    const int codent = entregar(940);
    EXPECT_TRUE(entregaveis(940).isEmpty());
    EXPECT_EQ(separado(940, 1, r[0]), money("3"));

    CancelarEntregaImediata(db(), codent);
    EXPECT_EQ(texto(u"SELECT st FROM t_entimed WHERE autocod = ?"_s, {codent}), u"C"_s);
    // Reaches the separations through the items of the delivery, which proves that the ones it
    // created were cancelled and not just some of the same order.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep p JOIN t_entimedit d ON d.nrsep = p.nrlan WHERE d.codent = ? AND "
                     "p.stsep = 'C'"_s,
                     {codent}),
              2);
    EXPECT_EQ(separado(940, 1, r[0]), Currency());
    // The lines must lose their delivered mark as well, or the order would keep looking handed
    // over although its separations are cancelled.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsven WHERE nrven_iv = 940 AND entregue = 'N'"_s), 2);
    const QList<ItemParaEntregar> denovo = entregaveis(940);
    ASSERT_EQ(denovo.size(), 2);
    EXPECT_EQ(denovo[0].pendente, money("3"));

    // A second cancellation has to fail with a message of its own, distinct from the one for a
    // code that does not exist.
    EXPECT_EQ(MensagemDoErro([&] { CancelarEntregaImediata(db(), codent); }), u"A entrega %1 já está cancelada."_s.arg(codent));
    EXPECT_EQ(MensagemDoErro([&] { CancelarEntregaImediata(db(), codent + 100); }),
              u"A entrega %1 não foi encontrada."_s.arg(codent + 100));

    const int segunda = entregar(940);
    // The new hand-over gets its own code; the cancelled one is not brought back to life.
    EXPECT_NE(segunda, codent);
    EXPECT_EQ(separado(940, 1, r[0]), money("3"));
    EXPECT_TRUE(entregaveis(940).isEmpty());
}

TEST_P(EntregaCanceladaTest, TheCancellationAcceptsAdministratorsAndHoldersOfItsRight)
{
    usuario("ADMIN", "Admin#1", "S");
    usuario("GERENTE", "Gerente#1", "N");
    usuario("VENDEDOR", "Vendas#1", "N");
    usuario("CONFERE", "Confere#1", "N");
    // A right is a row that links a user to a routine. ADMIN has none and VENDEDOR has none, yet
    // the first passes through the administrator flag and the second is refused.
    db().command(u"INSERT INTO t_usersn (codusu, codrot) VALUES ('GERENTE', 'CancelarEntregaImediata1'), "
                 "('CONFERE', 'ReimprimiriEntregaImediata1')"_s);
    shell::TDMLiberaDesconto liberacao(db());
    // CONFERE appears twice with the same password and a different right, which shows that the
    // answer depends on the right asked for and not just on the login.
    const struct
    {
        const char *regra, *usuario, *senha;
        const QString &direito;
        bool passa;
    } casos[] = {
        {"an administrator", "ADMIN", "Admin#1", DireitoDeCancelarEntrega, true},
        {"the holder of the right", "GERENTE", "Gerente#1", DireitoDeCancelarEntrega, true},
        {"the holder with a wrong password", "GERENTE", "errada", DireitoDeCancelarEntrega, false},
        {"a user without the right", "VENDEDOR", "Vendas#1", DireitoDeCancelarEntrega, false},
        {"the reprint right does not cancel", "CONFERE", "Confere#1", DireitoDeCancelarEntrega, false},
        {"the reprint right reprints", "CONFERE", "Confere#1", DireitoDeReimprimirEntrega, true},
        {"nobody typed", "", "", DireitoDeCancelarEntrega, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AutorizarNaEntrega(liberacao, QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha), c.direito),
                  c.passa)
            << c.regra;
}

TEST_P(EntregaCanceladaTest, TheConsultationShowsEveryDeliveryAndCountsPerLine)
{
    using namespace sales::relatorios;
    pedido(945, 1, "I", {{10, "3", "10", 1, "S"}, {20, "2", "5", 1, "S"}});
    // Half of the first line, then the rest and the second line.
    FiltroDaEntrega fe;
    fe.empresaLogada = 1;
    // The first delivery takes 1 of the 3 units of item 10 and leaves item 20 unmarked. The second
    // takes what remains, 2 units of each item.
    QList<ItemParaEntregar> itens = ItensParaEntregar(db(), 945, 1, fe);
    itens[0].atendido = money("1");
    itens[1].marcado = false;
    const int primeira = GravarEntregaImediata(db(), {945, 1, 1, u"CARLOS"_s, 1, u"BALCAO-01"_s, agora, itens});
    const int segunda = entregar(945);
    // Neither a missing salesperson nor a missing checker drops a delivery.
    db().command(u"UPDATE t_vendas SET cdven_v = 99 WHERE nrven_v = 945"_s);
    db().command(u"UPDATE t_entimed SET conferente = 77 WHERE autocod = ?"_s, {segunda});

    FiltroDaEntregaImediata f;
    f.de = f.ate = agora.date();
    ConsultaDaAba pedidos = EntregasPorPedido(db(), f);
    // One row per delivered item: item 10 in the first delivery, items 10 and 20 in the second.
    ASSERT_EQ(pedidos.linhas.size(), 3);
    // l0 and the iterator doItem20 point into pedidos.linhas, so they must not be used after
    // pedidos is assigned again further down.
    const QVariantMap &l0 = pedidos.linhas[0];
    EXPECT_EQ(l0.value(u"cditem"_s).toInt(), 10);
    EXPECT_EQ(l0.value(u"solitado"_s).toString(), u"3.0000"_s);
    // 1 + 2 units over two deliveries. The sum belongs to the order line, so it is the same
    // whichever of its rows is read.
    EXPECT_EQ(l0.value(u"atendido"_s).toString(), u"3.0000"_s) << "both deliveries of that line";
    EXPECT_EQ(l0.value(u"pendente"_s).toString(), u"0.0000"_s);
    const auto doItem20 = std::find_if(pedidos.linhas.cbegin(), pedidos.linhas.cend(),
                                       [](const QVariantMap &l) { return l.value(u"cditem"_s).toInt() == 20; });
    ASSERT_NE(doItem20, pedidos.linhas.cend());
    EXPECT_EQ(doItem20->value(u"atendido"_s).toString(), u"2.0000"_s) << "its own line only";
    // 1 + 2 + 2 = 5 units, worth 3 x 10 + 2 x 5 = 40.
    EXPECT_EQ(pedidos.quantidade, money("5"));
    EXPECT_EQ(pedidos.totalEntrega, money("40"));

    CancelarEntregaImediata(db(), primeira);
    pedidos = EntregasPorPedido(db(), f);
    EXPECT_EQ(pedidos.linhas.size(), 2) << "the cancelled delivery's lines leave the order tab";
    // Only the 2 units of the second delivery still count for item 10.
    EXPECT_EQ(pedidos.linhas[0].value(u"atendido"_s).toString(), u"2.0000"_s);
    const ConsultaDaAba clientes = EntregasPorCliente(db(), f);
    EXPECT_EQ(clientes.quantidade, money("5")) << "the customer tab still counts it";
    ASSERT_FALSE(clientes.linhas.isEmpty());
    EXPECT_EQ(clientes.linhas[0].value(u"decli"_s).toString(), u"MARIA SILVA"_s);
    EXPECT_EQ(EntregasPorProduto(db(), f).quantidade, money("5"));
    const ConsultaDaAba lista = ListaDeEntregas(db(), f);
    ASSERT_EQ(lista.linhas.size(), 2);
    // The newest delivery comes first, and the cancelled one stays in the list with its state.
    EXPECT_EQ(lista.linhas[0].value(u"entrega"_s).toInt(), segunda);
    EXPECT_EQ(lista.linhas[1].value(u"st"_s).toString(), u"C"_s);
    EXPECT_EQ(ItensDaEntrega(db(), segunda).linhas.size(), 2);

    f.situacao = FiltroDaEntregaImediata::Situacao::Entregues;
    EXPECT_EQ(ListaDeEntregas(db(), f).linhas.size(), 1);
    // The order asked for 3 units of item 10 and 2 remain delivered. Being pending belongs to the
    // order, so both of its deliveries are listed, the cancelled one included.
    f.situacao = FiltroDaEntregaImediata::Situacao::Pendentes;
    EXPECT_EQ(ListaDeEntregas(db(), f).linhas.size(), 2) << "the cancelled hand-over left one unit pending";
    // Lowering the ordered quantity to the 2 units delivered settles the order without another
    // delivery.
    db().command(u"UPDATE t_itsven SET qtdesol_iv = 2 WHERE nrven_iv = 945 AND cditem_iv = 10"_s);
    EXPECT_TRUE(ListaDeEntregas(db(), f).linhas.isEmpty()) << "nothing of the order is pending";
    f.situacao = FiltroDaEntregaImediata::Situacao::Todas;
    f.produto = u" MEDIA"_s;
    // Just the second delivery carries item 20, so one row is expected although the order has two
    // deliveries.
    EXPECT_EQ(ListaDeEntregas(db(), f).linhas.size(), 1) << "a leading blank finds the word inside";
    f.produto = u"MEDIA"_s;
    EXPECT_TRUE(ListaDeEntregas(db(), f).linhas.isEmpty());
    f.produto.clear();
    db().command(u"UPDATE t_vendas SET nrvenext = 5555 WHERE nrven_v = 945"_s);
    f.pedido = 5555;
    // With externa set, the number in pedido is looked up in nrvenext instead of the order's own
    // number.
    f.externa = true;
    EXPECT_EQ(ListaDeEntregas(db(), f).linhas.size(), 2);
}

// Two deliveries apart in every column a filter reads (day, company,
// product and its words, customer, order, checker, payment type): each
// filter keeps its own on every tab, an open bound drops only its side.
TEST_P(EntregaCanceladaTest, EachFilterOfTheConsultationReadsItsOwnColumn)
{
    using namespace sales::relatorios;
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg, ativosn) VALUES (1, 'DINHEIRO', 'S'), (2, 'CHEQUE', 'S')"_s);
    // Order 960 is worth 3 x 10 = 30 and order 961 is worth 2 x 5 = 10. The expected sums in the
    // loop below rest on these figures.
    pedido(960, 1, "I", {{10, "3", "10", 1, "S"}}, 5);
    pedido(961, 1, "I", {{20, "2", "5", 1, "S"}}, 6);
    db().command(u"UPDATE t_vendas SET cdtpg_v = CASE nrven_v WHEN 960 THEN 1 ELSE 2 END WHERE nrven_v IN (960, 961)"_s);
    FiltroDaEntrega fe;
    fe.empresaLogada = 1;
    const int a = GravarEntregaImediata(db(), {960, 1, 1, u"CARLOS"_s, 1, u"BALCAO-01"_s, agora, ItensParaEntregar(db(), 960, 1, fe)});
    const int b = GravarEntregaImediata(db(), {961, 1, 2, u"PEDRO"_s, 1, u"BALCAO-02"_s, agora, ItensParaEntregar(db(), 961, 1, fe)});
    // Moves only the delivery, while its order stays in company 1. The company filter must
    // therefore read the delivery and not the order.
    db().command(u"UPDATE t_entimed SET emissao = ?, cdemp = 2 WHERE autocod = ?"_s, {u"2026-05-02 00:00:00"_s, b});

    const QDate dia4(2026, 5, 4), dia2(2026, 5, 2), dia3(2026, 5, 3);
    // The leading blank opens the search to the middle of the text but remains part of it: " CP"
    // finds a word that follows a blank, while " ARLOS" does not find CARLOS.
    const struct
    {
        const char *regra;
        std::function<void(FiltroDaEntregaImediata &)> filtro;
        bool comA, comB;
    } casos[] = {
        {"no filter", [](FiltroDaEntregaImediata &) {}, true, true},
        {"one day", [&](FiltroDaEntregaImediata &f) { f.de = f.ate = dia4; }, true, false},
        {"the other day", [&](FiltroDaEntregaImediata &f) { f.de = f.ate = dia2; }, false, true},
        {"only a first date", [&](FiltroDaEntregaImediata &f) { f.de = dia2; }, true, true},
        {"only a second date", [&](FiltroDaEntregaImediata &f) { f.ate = dia3; }, false, true},
        {"the delivery's company", [](FiltroDaEntregaImediata &f) { f.empresa = 2; }, false, true},
        {"the other company", [](FiltroDaEntregaImediata &f) { f.empresa = 1; }, true, false},
        {"a product code", [](FiltroDaEntregaImediata &f) { f.item = 10; }, true, false},
        {"a description's beginning", [](FiltroDaEntregaImediata &f) { f.produto = u"AREIA"_s; }, false, true},
        {"a blank first finds a word inside", [](FiltroDaEntregaImediata &f) { f.produto = u" CP"_s; }, true, false},
        {"without the blank only the beginning", [](FiltroDaEntregaImediata &f) { f.produto = u"CP"_s; }, false, false},
        {"the customer", [](FiltroDaEntregaImediata &f) { f.cliente = 6; }, false, true},
        {"the order", [](FiltroDaEntregaImediata &f) { f.pedido = 960; }, true, false},
        {"the checker's beginning", [](FiltroDaEntregaImediata &f) { f.conferente = u"PED"_s; }, false, true},
        {"a blank first needs a blank inside", [](FiltroDaEntregaImediata &f) { f.conferente = u" ARLOS"_s; }, false, false},
        {"the payment type", [](FiltroDaEntregaImediata &f) { f.tipoPgto = 1; }, true, false},
    };
    for (const auto &c : casos) {
        FiltroDaEntregaImediata f;
        c.filtro(f);
        QList<int> esperadas;
        Currency quantidade, total;
        // The delivery b goes in first and a is put before it, giving ascending codes, since a was
        // saved earlier. With neither expected, the list stays empty and both sums stay zero.
        if (c.comB) {
            esperadas << b;
            quantidade += money("2");
            total += money("10");
        }
        if (c.comA) {
            esperadas.prepend(a);
            quantidade += money("3");
            total += money("30");
        }
        const ConsultaDaAba lista = ListaDeEntregas(db(), f);
        QList<int> entregas;
        for (const QVariantMap &l : lista.linhas)
            entregas << l.value(u"entrega"_s).toInt();
        // Sorting leaves the order of the list out of this test, which is about which deliveries
        // pass the filter.
        std::sort(entregas.begin(), entregas.end());
        EXPECT_EQ(entregas, esperadas) << c.regra;
        EXPECT_EQ(lista.totalEntrega, total) << c.regra;
        // The same filter runs on the other three tabs, so a condition missing from one of their
        // queries shows up as a wrong sum.
        for (const ConsultaDaAba &aba : {EntregasPorPedido(db(), f), EntregasPorCliente(db(), f), EntregasPorProduto(db(), f)}) {
            EXPECT_EQ(aba.quantidade, quantidade) << c.regra;
            EXPECT_EQ(aba.totalEntrega, total) << c.regra;
        }
    }
}

// The customer and product tabs total each group at the average price of
// its lines: three lines of one product at 10, 10 and 10.0001 average
// 10.000033, so 3,000 units come to 30,000.10, not to 30,000.00 at a price
// cut to 10.0000.
TEST_P(EntregaCanceladaTest, TheGroupedTabsTotalAtTheAveragePriceOfTheirLines)
{
    using namespace sales::relatorios;
    pedido(965, 1, "I", {{10, "3000", "10", 1, "S"}});
    // Written straight into the tables because one delivery needs three lines of the same item at
    // different prices. RETURNING hands back the generated code for those lines.
    const qint64 codent = db().scalar(u"INSERT INTO t_entimed (emissao, hora, nrven, cdemp, conferente, hostname, st) "
                                      "VALUES ('2026-05-04 00:00:00', '10:00', 965, 1, 1, 'BALCAO-01', 'E') "
                                      "RETURNING autocod"_s)
                              .toLongLong();
    db().command(u"INSERT INTO t_entimedit (codent, cditem, deitem, marca, qtde, preco) VALUES "
                 "(?, 10, 'CIMENTO CP II 50KG', 'VOTORAN', 1000, 10), (?, 10, 'CIMENTO CP II 50KG', 'VOTORAN', 1000, 10), "
                 "(?, 10, 'CIMENTO CP II 50KG', 'VOTORAN', 1000, 10.0001)"_s,
                 {codent, codent, codent});
    FiltroDaEntregaImediata f;
    for (const ConsultaDaAba &aba : {EntregasPorCliente(db(), f), EntregasPorProduto(db(), f)}) {
        ASSERT_EQ(aba.linhas.size(), 1);
        EXPECT_EQ(aba.linhas[0].value(u"qtde"_s).toString(), u"3000.0000"_s);
        // The price is shown with four places, 10.0000, but the total must come from the unrounded
        // average: 10,000 + 10,000 + 10,000.10 = 30,000.10.
        EXPECT_EQ(aba.linhas[0].value(u"precomed"_s).toString(), u"10.0000"_s);
        EXPECT_EQ(aba.linhas[0].value(u"total"_s).toString(), u"30000.1000"_s);
        EXPECT_EQ(aba.totalEntrega, money("30000.10"));
    }
    EXPECT_EQ(ListaDeEntregas(db(), f).totalEntrega, money("30000.10")) << "the list sums its lines exactly";
}

class PendentesTest : public DesfazimentosTest
{
protected:
    // Gives zero when the item is not in the report, so it cannot tell an absent item from one
    // with nothing pending; tests that need the difference check the list itself.
    Currency pendente(const sales::relatorios::FiltroDePendentes &f, int cditem)
    {
        for (const auto &i : sales::relatorios::ItensComEntregaPendente(db(), f))
            if (i.cditem == cditem)
                return i.qtde;
        return {};
    }
};

TEST_P(PendentesTest, ALineWithTwoSeparationsCountsOnceAndLoadedSeparationsOweAgain)
{
    // Item 10 has nothing delivered and item 20 has 4 of its 10 units delivered, so the two ways
    // of counting give different answers for each.
    const QList<int> r = pedido(960, 1, "E", {{10, "10"}, {20, "10", "10", 1, "N", "4"}});
    // Two separations of the first line, 3 and 4, neither on a load.
    for (const char *q : {"3", "4"})
        db().command(u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesol, qtdesep, stsep) "
                     "VALUES (960, 1, 10, 1, ?, 10, ?, 'A')"_s,
                     {r[0], QString::fromLatin1(q)});
    sales::relatorios::FiltroDePendentes f;
    f.pelaSeparacao = true;
    // The ordered quantity must enter once although two separations join the line: 10 - (3 + 4) =
    // 3. Adding it per separation would start from 20.
    EXPECT_EQ(pendente(f, 10), money("3")) << "10 ordered, 7 separated";
    // This mode looks at separations alone; item 20 has none, so its 4 delivered units are not
    // deducted.
    EXPECT_EQ(pendente(f, 20), money("10"));
    f.pelaSeparacao = false;
    EXPECT_EQ(pendente(f, 10), money("10")) << "nothing delivered yet";
    EXPECT_EQ(pendente(f, 20), money("6")) << "10 ordered, 4 delivered";

    db().command(u"UPDATE t_itsep SET nrrom = 1 WHERE qtdesep = 4"_s);
    f.pelaSeparacao = true;
    // The separation of 4 now has a load number and is no longer deducted: 10 - 3 = 7.
    EXPECT_EQ(pendente(f, 10), money("7")) << "a separation on a load owes again";

    const auto pedidos = sales::relatorios::PedidosDoItemPendente(db(), f, 10);
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].nrven, 960);
    EXPECT_EQ(pedidos[0].qtde, money("7"));
    EXPECT_EQ(pedidos[0].cliente, u"MARIA SILVA"_s);

    f.tipo = sales::relatorios::LetraDoTipoDeEntrega(u"Retornado"_s);
    EXPECT_EQ(f.tipo, u"C"_s);
    // The order does not have delivery type C yet, so the filter leaves it out until the update
    // below.
    EXPECT_TRUE(sales::relatorios::PedidosDoItemPendente(db(), f, 10).isEmpty());
    db().command(u"UPDATE t_vendas SET tpent = 'C' WHERE nrven_v = 960"_s);
    EXPECT_EQ(sales::relatorios::PedidosDoItemPendente(db(), f, 10).size(), 1) << "returned orders";
    f.tipo.clear();
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 960"_s);
    // A cancelled order owes nothing, so both of its items leave the report even with the type
    // filter cleared.
    EXPECT_TRUE(sales::relatorios::ItensComEntregaPendente(db(), f).isEmpty());
}

// Tests written with TEST_P run only for suites that are instantiated, and a derived fixture is a
// suite of its own. A new fixture in this group needs its own line here.
VX_DB_TEST_SUITE(DesfazimentosTest);
VX_DB_TEST_SUITE(AgrupamentoTest);
VX_DB_TEST_SUITE(EntregaCanceladaTest);
VX_DB_TEST_SUITE(PendentesTest);

} // namespace
} // namespace vx::test
