/*
 * Follows a tab through the database, from the launch of its items to a paid sale, and checks the
 * tables directly after each step. LancarItens writes the tab, its items and the stock movements;
 * PagamentoDaComanda gathers payments in memory; SalvarRecebimentos keeps them on the tab, and
 * FecharComanda turns tab, receipts and movements into the sale's. Failures injected into single
 * tables show that a launch or a closing is stored whole or not at all. Further tests cover
 * cancelling, two terminals at once, lookups, stock limits, appointments and the link between card
 * titles and invoices.
 */
#include "tests/sales/TabsFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "sales/cash/comandas/ComandaDoAgendamento.h"
#include "sales/cash/comandas/DepoisDoFechamento.h"
#include "sales/cash/comandas/TDMComanda.h"

#include "core/db/ValoresSql.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

class TabLifeTest : public TabsTest
{
protected:
    // One call is one launch. A second call with the number of an open tab adds rows to that tab
    // instead of opening another.
    Comanda lancar(const QString &numero, QList<LinhaDaEntrada> linhas)
    {
        return LancarItens(db(), pedido(numero, std::move(linhas)), m_relogio);
    }
    // Two launches on "MESA 4": two burgers with bacon and a can, then two cans.
    Comanda mesaQuatro()
    {
        // The number is typed in small letters here and in capitals below; both must reach the
        // same tab, which the test checks by counting the open ones.
        lancar(u"mesa 4"_s, {linha(101, "2", 3, {{301, u"BACON EXTRA"_s}}), linha(102, "1")});
        return lancar(u"MESA 4"_s, {linha(102, "2")});
    }
    qint64 abertas(const QString &numero)
    {
        // Only tabs with status 'A' count, and the number is compared exactly, so the argument has
        // to be in the stored capitals.
        return count(u"SELECT COUNT(*) FROM T_COMANDA WHERE NRCOMAN = ? AND ST = 'A'"_s, {numero});
    }
};

TEST_P(TabLifeTest, FromTheFirstLaunchToThePaidSale)
{
    const Comanda c = mesaQuatro();
    EXPECT_EQ(abertas(u"MESA 4"_s), 1);
    // The can and the two cans stay separate rows: a launch adds rows and does not merge
    // quantities.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {c.AUTOCOD}), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FORMULA_COMANDA WHERE COMANDA = ?"_s, {c.AUTOCOD}), 1);
    // By hand: 2 burgers take 2 bread, 0,30 meat, 0,10 cheese and, through
    // the bacon complement, 0,06 bacon; the complement itself stays.
    const QMap<int, Currency> depoisDoLancamento{{101, r("98")},    {102, r("97")},    {201, r("98")},
                                                 {202, r("99,70")}, {203, r("99,90")}, {204, r("99,94")},
                                                 {301, r("100")}};
    // The cans fall by 1 and then by 2, from 100 to 97. The map is kept because closing the tab
    // must leave these balances as they are.
    EXPECT_EQ(saldos(), depoisDoLancamento);

    // Dispatch: fee 5,00 and a driver.
    TDMComanda dm(db(), m_relogio);
    dm.SalvarTaxaDeEntrega(1, c.AUTOCOD, r("5"));
    dm.AtualizaMotorista(1, c.AUTOCOD, u"JOAO"_s);
    dm.AtualizaDataDeSaida(1, c.AUTOCOD);
    const std::optional<ComandaAtualizada> atual = dm.PegadadosDaComanda(*dm.LerComanda(c.AUTOCOD));
    ASSERT_TRUE(atual);
    // Two burgers at 20,00 and three cans at 6,00 make 58,00. The fee is not part of TOTAL; it
    // comes in VlrAcresc and is added below to reach the 63,00 to be paid.
    EXPECT_EQ(atual->comanda.TOTAL, r("58"));
    EXPECT_EQ(atual->bairro, u"BATEL"_s);
    const Currency total = atual->comanda.TOTAL + atual->comanda.VlrAcresc;
    ASSERT_EQ(total, r("63"));

    // 20,00 in cash kept on the tab (Esc with saving).
    DialogosFalsos dialogos;
    {
        // This panel lives in a block of its own, so the next one can learn of the 20,00 only from
        // what was stored.
        PagamentoDaComanda p(total, dm.Recebido(c.AUTOCOD), 1, dialogos);
        EXPECT_EQ(p.Entrar(tipo(1), r("20")).proximo, PagamentoDaComanda::Proximo::Tipo);
        SalvarRecebimentos(db(), atual->comanda, p.linhas(), contexto(), true);
    }
    EXPECT_EQ(dm.Recebido(c.AUTOCOD), r("20"));

    // The panel again: 43,00 due; 30,00 on the credit card in three, then 20,00 cash.
    PagamentoDaComanda p(total, dm.Recebido(c.AUTOCOD), 1, dialogos);
    // 63,00 less the 20,00 read back from the tab. A panel built without the stored receipts would
    // ask for the whole sum again.
    EXPECT_EQ(p.devido(), r("43"));
    dialogos.parcelas = 3;
    const auto cartao = p.Entrar(tipo(4), r("30"));
    EXPECT_EQ(cartao.proximo, PagamentoDaComanda::Proximo::Tipo);
    EXPECT_EQ(cartao.valorNaCaixa, r("13"));
    // After the card 13,00 are open, so 20,00 in cash finish the payment with 7,00 of change.
    const auto dinheiro = p.Entrar(tipo(1), r("20"));
    ASSERT_EQ(dinheiro.proximo, PagamentoDaComanda::Proximo::Finalizar);
    EXPECT_EQ(p.troco(), r("7"));

    const VendaGravada g = FecharComanda(db(), atual->comanda, p, contexto(), u"tab-e2e-1"_s, m_relogio);
    ASSERT_GT(g.nrven, 0);
    const QVariantList nr{g.nrven};
    QSqlQuery v = db().exec(u"SELECT TOTPRO_V, VLR_ACRESC, STATUS_V, TPVEN_V, NRCOMAN, VLRPGDINH, VLRTROCO, CDTPG_V, "
                            "CODCX, COMVEN_V, LR FROM T_VENDAS WHERE NRVEN_V = ?"_s,
                            nr);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(Currency::fromVariant(v.value(0)), r("58"));
    EXPECT_EQ(Currency::fromVariant(v.value(1)), r("5"));
    EXPECT_EQ(v.value(2).toString(), u"E"_s);
    EXPECT_EQ(v.value(3).toString(), u"BOL"_s);
    EXPECT_EQ(v.value(4).toString(), u"MESA 4"_s);
    // Cash was taken twice, 20,00 kept on the tab and 20,00 at the closing, but this field holds
    // 20,00 and not 40,00.
    EXPECT_EQ(Currency::fromVariant(v.value(5)), r("20"));
    EXPECT_EQ(Currency::fromVariant(v.value(6)), r("7"));
    EXPECT_EQ(v.value(7).toInt(), 1);
    EXPECT_EQ(v.value(8).toInt(), 7);
    // ANA earns 2 % of 40,00 + 6,00 + 12,00; the result is each line's net
    // less its cost, 10 % operating cost and 4 % federal tax.
    EXPECT_EQ(Currency::fromVariant(v.value(9)), r("1,16"));
    // From 58,00 go 5,80 of operating cost and 2,32 of tax, which leaves 49,88; the expected 24,88
    // therefore allows for item costs of 25,00. The seller's 1,16 is not taken off.
    EXPECT_EQ(Currency::fromVariant(v.value(10)), r("24,88"));
    // Ends the open SELECT before further statements run on the same session; an unfinished one
    // can keep a lock on SQLite.
    v.finish();

    // The tab's three item rows arrive unmerged in the sale. The four other rows are the bread,
    // meat, cheese and bacon of the burgers.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'N'"_s, nr), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'S'"_s, nr), 4);
    // The ingredients by hand: 2 of bread, 0,30 of meat, 0,10 of cheese and 0,06 of bacon.
    EXPECT_EQ(money(u"SELECT SUM(QTDESOL_IV) FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'S'"_s, nr), r("2,46"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FORMULA_PEDIDO WHERE NRVEN = ?"_s, nr), 4);
    // Every payment is the sale's: the 20,00 kept, the card and what the cash left after the change.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE TIPO = 'C'"_s), 0);
    // Three rows of 20,00, 30,00 and 13,00 add up to the 63,00 due. The cash row is stored without
    // the change, or the sum would be 70,00.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'V'"_s, nr), 3);
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ?"_s, nr), r("63"));
    // Two cash rows belong to this sale; the limit below 20 picks the one from the closing.
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PGCAIXA WHERE NRVEN = ? AND CDTPG = 1 AND VALOR < 20"_s, nr), r("13"));
    // Three instalments of the card, summing to the line, each less 3 %.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND CODCLI = 900"_s, nr), 3);
    EXPECT_EQ(money(u"SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = ?"_s, nr), r("30"));
    // 3 % of the 30,00 on the card, over the three instalments together.
    EXPECT_EQ(money(u"SELECT SUM(VLDESC) FROM T_REC WHERE NRVEN = ?"_s, nr), r("0,90"));
    // The instalments share one title number, so it alone does not identify a row.
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT NRTIT) FROM T_REC WHERE NRVEN = ?"_s, nr), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND GERADOPOR = 'CO'"_s, nr), 3)
        << "a tab's card titles are marked as the tab's";
    // The tab is closed and its launch movements are the sale's exits; the
    // closing moved no stock of its own.
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}).toString(), u"F"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'C'"_s), 0);
    // Three items and four ingredients make seven movements. They were written at the launch, and
    // the closing changes their kind and document number instead of taking the goods out again.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V' AND NUMDOC = ? AND EMPVEN = 1"_s, nr), 7);
    EXPECT_EQ(saldos(), depoisDoLancamento);
    EXPECT_EQ(abertas(u"MESA 4"_s), 0);
}

TEST_P(TabLifeTest, SavedCardReceiptsAndTheirTitlesMoveToTheSale)
{
    // Five cans at 6,00 make the 30,00 used as total below.
    const Comanda c = lancar(u"12"_s, {linha(102, "5")});
    DialogosFalsos dialogos;
    dialogos.parcelas = 2;
    PagamentoDaComanda parcial(r("30"), {}, 1, dialogos);
    parcial.Entrar(tipo(4), r("10"));
    SalvarRecebimentos(db(), c, parcial.linhas(), contexto(), true);
    // While the tab is open there is no sale to refer to, so the two instalments are stored with 0
    // as the sale number.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 0 AND GERADOPOR = 'CO'"_s), 2);

    // The card's 10,00 go in as already received, so 20,00 in cash finish the payment.
    PagamentoDaComanda p(r("30"), r("10"), 1, dialogos);
    ASSERT_EQ(p.Entrar(tipo(1), r("20")).proximo, PagamentoDaComanda::Proximo::Finalizar);
    const VendaGravada g = FecharComanda(db(), c, p, contexto(), u"tab-card-1"_s, m_relogio);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND EMPVEN = 1 AND VENCLI = 3"_s, {g.nrven}), 2);
    // No title may be left at 0, for it would belong to neither a tab nor a sale that can be found
    // by number.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = 0"_s), 0);
    // The receipt saved earlier and the new cash together, 10,00 and 20,00.
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'V'"_s, {g.nrven}), r("30"));
}

TEST_P(TabLifeTest, ATabCoveredBySavedReceiptsIsFinishedFromAnEmptyAmount)
{
    // Two cans cost 12,00, exactly what the first panel collects and saves.
    const Comanda c = lancar(u"7"_s, {linha(102, "2")});
    DialogosFalsos dialogos;
    PagamentoDaComanda parcial(r("12"), {}, 1, dialogos);
    parcial.Entrar(tipo(1), r("12"));
    SalvarRecebimentos(db(), c, parcial.linhas(), contexto(), false);

    PagamentoDaComanda p(r("12"), r("12"), 1, dialogos);
    // With nothing due a typed amount is ignored, and the empty one finishes. The panel therefore
    // reaches the closing without a line of its own, and the sale's payment consists of the saved
    // receipt alone.
    EXPECT_EQ(p.Entrar(tipo(1), r("5")).proximo, PagamentoDaComanda::Proximo::Nada);
    ASSERT_EQ(p.Entrar(tipo(1), Currency()).proximo, PagamentoDaComanda::Proximo::Finalizar);
    const VendaGravada g = FecharComanda(db(), c, p, contexto(), u"tab-covered"_s, m_relogio);
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'V'"_s, {g.nrven}), r("12"));
}

// A failing step of the closing leaves the tab as it was; the same closing
// then writes the sale anew.
TEST_P(TabLifeTest, AFailingClosingStepLeavesNothingAndTheNextTryWritesTheSale)
{
    // A burger and a can, 26,00 in all. The complement and the card payment below make the closing
    // touch each of the tables that are going to fail.
    const Comanda c = lancar(u"9"_s, {linha(101, "1", 3, {{301, u"BACON EXTRA"_s}}), linha(102, "1")});
    DialogosFalsos dialogos;
    {
        PagamentoDaComanda parcial(r("26"), {}, 1, dialogos);
        parcial.Entrar(tipo(1), r("6"));
        SalvarRecebimentos(db(), c, parcial.linhas(), contexto(), false);
    }
    const QMap<int, Currency> antes = saldos();
    dialogos.parcelas = 2;
    // One panel serves all the failed closings and the good one, so a failed closing must not use
    // up its lines.
    PagamentoDaComanda p(r("26"), r("6"), 1, dialogos);
    p.Entrar(tipo(4), r("20"));
    const struct
    {
        // Inserts fail while the sale is being written, updates while the tab, its movements and
        // its saved receipt are handed over to it. A failure at any of these points must undo the
        // rows written before it.
        const char *tabela, *evento;
    } falhas[] = {{"T_VENDAS", "INSERT"},  {"T_ITSVEN", "INSERT"},  {"T_PGCAIXA", "INSERT"}, {"T_REC", "INSERT"},
                  {"T_COMANDA", "UPDATE"}, {"T_MOVEST", "UPDATE"}, {"T_PGCAIXA", "UPDATE"}};
    for (const auto &f : falhas) {
        SCOPED_TRACE(std::string(f.tabela) + " " + f.evento);
        injetarFalha(QString::fromLatin1(f.tabela), QString::fromLatin1(f.evento));
        EXPECT_THROW(FecharComanda(db(), c, p, contexto(), u"tab-retry"_s, m_relogio), Error);
        // Removed before the checks, so that the next round fails at its own table and not again
        // at this one.
        removerFalha(QString::fromLatin1(f.tabela));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC"_s), 0);
        // A receipt kept on an open tab has type 'C' and carries the tab's key in NRVEN. After the
        // failed closing it must be back in that state, ready for the next try.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE TIPO = 'C' AND NRVEN = ?"_s, {c.AUTOCOD}), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA"_s), 1);
        // The launch wrote six movements: burger, bread, meat, cheese, bacon and can. They still
        // belong to the tab.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'C'"_s), 6);
        EXPECT_EQ(abertas(u"9"_s), 1);
        EXPECT_EQ(saldos(), antes);
    }
    const VendaGravada g = FecharComanda(db(), c, p, contexto(), u"tab-retry"_s, m_relogio);
    // The failed tries used the same id. Had one of them left it behind, this closing would be
    // taken for a repetition and would report the sale as already stored.
    EXPECT_FALSE(g.jaGravada);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(abertas(u"9"_s), 0);
    // The acknowledgement lost: the same id finds the sale, nothing twice.
    const VendaGravada outra = FecharComanda(db(), c, p, contexto(), u"tab-retry"_s, m_relogio);
    EXPECT_TRUE(outra.jaGravada);
    // The repeated call answers with the number of the first sale, so a caller that missed the
    // first answer can go on as usual.
    EXPECT_EQ(outra.nrven, g.nrven);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
}

TEST_P(TabLifeTest, AFailingLaunchStepLeavesNothing)
{
    const QMap<int, Currency> antes = saldos();
    const struct
    {
        // The message tells which step failed. Item and formula rows share one text, the tab row
        // and the stock movement have their own.
        const char *tabela, *evento, *mensagem;
    } falhas[] = {{"T_COMANDA", "INSERT", "Erro ao abrir a comanda: "},
                  {"T_COMANDAIT", "INSERT", "Erro baixar o estoque dos itens: "},
                  {"T_FORMULA_COMANDA", "INSERT", "Erro baixar o estoque dos itens: "},
                  {"T_MOVEST", "INSERT", "Erro ao baixar o estoque do item: "}};
    for (const auto &f : falhas) {
        SCOPED_TRACE(f.tabela);
        injetarFalha(QString::fromLatin1(f.tabela), QString::fromLatin1(f.evento));
        try {
            // The burger needs its complement here, because the complement gives the launch a row
            // for T_FORMULA_COMANDA; without that row the injected failure there would not fire.
            lancar(u"20"_s, {linha(101, "1", 3, {{301, u"BACON EXTRA"_s}})});
            ADD_FAILURE() << "the launch went through";
        } catch (const Error &e) {
            // Only the beginning is compared, since the text after the colon may differ between
            // database engines.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(f.mensagem))) << e.message().toStdString();
        }
        removerFalha(QString::fromLatin1(f.tabela));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDAIT"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FORMULA_COMANDA"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MOVEST"_s), 0);
        // Balances are compared as well as rows, for a launch could lose its rows and still leave
        // the stock reduced.
        EXPECT_EQ(saldos(), antes);
    }
}

TEST_P(TabLifeTest, APendingRowOrAnEmptyNumberRefusesTheLaunch)
{
    // The request starts with one good line, so the refusal of the pending row has to cover the
    // good one too.
    PedidoDeLancamento p = pedido(u"30"_s, {linha(102, "1")});
    LinhaDaEntrada pendente = linha(102, "1");
    p.linhas << pendente;  // no entry number, not completed
    EXPECT_THROW(LancarItens(db(), p, m_relogio), Error);
    // A number made only of spaces counts as empty.
    PedidoDeLancamento semNumero = pedido(u"  "_s, {linha(102, "1")});
    EXPECT_THROW(LancarItens(db(), semNumero, m_relogio), Error);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA"_s), 0);
    EXPECT_EQ(saldo(102), r("100"));
}

// Launch and cancellation: the stock after the cancellation is the stock
// before the launch, for every kind of item.
TEST_P(TabLifeTest, CancellingGivesBackExactlyWhatTheLaunchTook)
{
    const struct
    {
        const char *nome;
        // Four ways an item can draw on the stock. The last combines a fractional quantity with
        // the same complement twice, where rounding or a merged complement would show as a
        // difference in the balances.
        LinhaDaEntrada linha;
    } casos[] = {
        {"plain product", linha(102, "3")},
        {"product with a formula", linha(101, "2")},
        {"formula and a complement, quantity 3", linha(101, "3", 3, {{301, u"BACON EXTRA"_s}})},
        {"two complements", linha(101, "1,5", 4, {{301, u"BACON EXTRA"_s}, {301, u"BACON EXTRA"_s}})},
    };
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QMap<int, Currency> antes = saldos();
        // A can goes along in every case, so the tab still has an item after the first
        // cancellation.
        const Comanda c = lancar(u"C%1"_s.arg(++n), {caso.linha, linha(102, "1")});
        // Without this check a launch that moved no stock would pass the comparison at the end.
        EXPECT_NE(saldos(), antes);
        // Keys grow in the order of insertion, so the smallest belongs to the item of the case
        // and, once that is gone, the largest to the can.
        const qint64 item = db().scalar(u"SELECT MIN(AUTOCOD) FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {c.AUTOCOD})
                                .toLongLong();
        // The result is the number of items left on the tab: 1 after the first cancellation and 0
        // after the second.
        EXPECT_EQ(CancelarItem(db(), item, u"GERENTE"_s, u"127.0.0.1"_s, m_relogio), 1);
        const qint64 lata =
            db().scalar(u"SELECT MAX(AUTOCOD) FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {c.AUTOCOD}).toLongLong();
        EXPECT_EQ(CancelarItem(db(), lata, u"GERENTE"_s, u"127.0.0.1"_s, m_relogio), 0);
        EXPECT_EQ(saldos(), antes);
        // The complements' rows have to go with their item, or they would remain for an item that
        // no longer exists.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FORMULA_COMANDA WHERE COMANDA = ?"_s, {c.AUTOCOD}), 0);
        // The empty tab goes on leaving the tab page.
        EXPECT_TRUE(TDMComanda(db(), m_relogio).ExcluirComanda(c));
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA"_s), 0);
}

TEST_P(TabLifeTest, TwoTerminalsLaunchingOneNewNumberAtOnceGetOneTab)
{
    // The outer transaction keeps the first launch uncommitted while the second terminal starts,
    // which creates the race on purpose.
    Transaction primeiro(db());
    LancarItens(db(), pedido(u"55"_s, {linha(102, "1")}), m_relogio);
    std::string erro;
    // Atomic because the main thread reads it while the other still runs. The error text needs no
    // such care, as it is read only after join().
    std::atomic<bool> terminou{false};
    std::thread segundo([&] {
        // An exception leaving a thread's function would end the whole program, so it is caught
        // here and compared after the join.
        try {
            // The second terminal opens its own session inside its thread; a Qt database
            // connection may be used only from the thread that created it.
            std::unique_ptr<Session> outra = openSession();
            LancarItens(*outra, pedido(u"55"_s, {linha(101, "1")}), m_relogio);
        } catch (const std::exception &e) {
            erro = e.what();
        }
        terminou = true;
    });
    if (isPostgres()) {
        // The loop ends when a session waits for the lock or when the second terminal has
        // finished, so an early error there cannot block the test for good.
        const bool esperou = AlguemEsperaPelaTrava(db(), [&] { return terminou.load(); });
        EXPECT_TRUE(esperou || terminou) << "the second terminal neither waited for the first nor ended";
    } else {
        // SQLite shows no one waiting: time for the second terminal to reach
        // the write lock. One that comes later finds the tab committed, which
        // must end the same way.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // Must come before join(): the second terminal may be waiting for this transaction, and
    // joining first would leave both waiting.
    primeiro.commit();
    segundo.join();
    // The second launch must not fail on the number that has just been taken. It joins the tab of
    // the first, which therefore ends with two items.
    EXPECT_EQ(erro, "");
    EXPECT_EQ(abertas(u"55"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDAIT I JOIN T_COMANDA C ON C.AUTOCOD = I.CODCOMAN "
                    "WHERE C.NRCOMAN = '55'"_s),
              2);
}

TEST_P(TabLifeTest, DataServicesRefreshDeleteAndUpdateByKey)
{
    const Comanda c = lancar(u"8"_s, {linha(102, "2")});
    TDMComanda dm(db(), m_relogio);
    // A tab without a number refreshes to none; without items it stays as given.
    Comanda semNumero = c;
    semNumero.NRCOMAN.clear();
    EXPECT_FALSE(dm.PegadadosDaComanda(semNumero));
    // A closed tab with the same number and no items. It shows first that a stored total survives
    // a refresh without items, and later that updates go by key.
    db().command(u"INSERT INTO T_COMANDA (CDEMP, NRCOMAN, CDCLI, ST, CDUSU, TOTAL) VALUES (1, '8', 5, 'F', 'OUTRO', 9)"_s);
    const qint64 fechada = db().scalar(u"SELECT MAX(AUTOCOD) FROM T_COMANDA"_s).toLongLong();
    const std::optional<ComandaAtualizada> vazia = dm.PegadadosDaComanda(*dm.LerComanda(fechada));
    ASSERT_TRUE(vazia);
    // Adding up its items would give 0; the stored 9,00 is kept.
    EXPECT_EQ(vazia->comanda.TOTAL, r("9"));

    // The display values are not stored: CDUSU keeps the user who opened it.
    DialogosFalsos d;
    PagamentoDaComanda p(r("12"), {}, 1, d);
    p.Entrar(tipo(1), r("4"));
    SalvarRecebimentos(db(), c, p.linhas(), contexto(), false);
    const std::optional<ComandaAtualizada> a = dm.PegadadosDaComanda(c);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->recebido, r("4"));
    EXPECT_EQ(a->bairro, u"BATEL"_s);
    // Compared in the table itself, since the refreshed copy may carry values meant only for the
    // screen.
    EXPECT_EQ(db().scalar(u"SELECT CDUSU FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}).toString(), u"CAIXA1"_s);
    EXPECT_EQ(money(u"SELECT TOTAL FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}), r("12"));
    // Refreshing and saving a receipt must not mark the tab as dispatched.
    EXPECT_TRUE(db().scalar(u"SELECT DATADASAIDA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}).isNull());

    // The change goes to this tab only, not to the closed namesake.
    dm.SalvarTroco(1, c.AUTOCOD, r("50"));
    EXPECT_EQ(money(u"SELECT TROCOPARA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}), r("50"));
    EXPECT_EQ(money(u"SELECT COALESCE(TROCOPARA, 0) FROM T_COMANDA WHERE AUTOCOD = ?"_s, {fechada}), r("0"));
    // The dispatch time is the database server's, not this terminal's clock.
    dm.AtualizaDataDeSaida(1, c.AUTOCOD);
    const QDateTime saida =
        sql::lerMomento(db().scalar(u"SELECT DATADASAIDA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}));
    ASSERT_TRUE(saida.isValid());
    // Compared with the real time and not with m_relogio; the five minutes allow for clocks that
    // differ a little.
    EXPECT_LE(qAbs(saida.secsTo(QDateTime::currentDateTime())), 300) << saida.toString().toStdString();
    // A new launch clears it.
    lancar(u"8"_s, {linha(102, "1")});
    EXPECT_EQ(money(u"SELECT TROCOPARA FROM T_COMANDA WHERE AUTOCOD = ?"_s, {c.AUTOCOD}), r("0"));

    // A tab with items or with receipts is never deleted.
    EXPECT_FALSE(dm.ExcluirComanda(c));
    // The tab loses its items first and its receipts second. Receipts alone still forbid the
    // deletion, because the money would otherwise belong to nothing.
    db().command(u"DELETE FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {c.AUTOCOD});
    EXPECT_FALSE(dm.ExcluirComanda(c));
    db().command(u"DELETE FROM T_PGCAIXA"_s);
    EXPECT_TRUE(dm.ExcluirComanda(c));

    // Sellers are shown with three digits and spaces around the dash, drivers with four digits and
    // no spaces. Both lists are compared in order.
    EXPECT_EQ(dm.GetVendedores(), (QStringList{u"003 - ANA"_s, u"004 - BRUNO"_s}));
    EXPECT_EQ(dm.CarregaMotoristas(), (QStringList{u"0007-JOAO"_s, u"0008-PEDRO"_s}));
}

// The lookups of the shell and the dispatch screens: a seller's and a
// user's data with the typed password checked here (the stored hash is never
// handed out), the drivers' names, a customer by name or by a code typed as
// text, and a product's prices by description or by code and bar code.
TEST_P(TabLifeTest, LookupsOfSellersUsersDriversCustomersAndPrices)
{
    TDMComanda dm(db(), m_relogio);
    // The password is stored as a hash, so the lookup can report only whether a typed one matches.
    db().command(u"UPDATE T_VENDE SET SENHA = ?, RAMAL = '4133', SETORVEN = 'SALAO', EMAIL = 'ana@loja.com.br', "
                 "TIPOVEN = 'I' WHERE CDVEN = 3"_s,
                 {PasswordHash::hash(u"segredo1"_s)});
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (6, 1, '  ')"_s);
    // Blanks around the typed password are ignored.
    const QList<VendedorDoCodigo> ana = dm.GetDadosVendedor(3, u" segredo1 "_s);
    ASSERT_EQ(ana.size(), 1);
    EXPECT_EQ((QStringList{ana[0].deven, ana[0].ramal, ana[0].setorven, ana[0].email, ana[0].tipoven}),
              (QStringList{u"ANA"_s, u"4133"_s, u"SALAO"_s, u"ana@loja.com.br"_s, u"I"_s}));
    EXPECT_TRUE(ana[0].senhaConfere);
    // A wrong password still finds the seller and merely leaves senhaConfere false, so callers
    // must test that flag and not whether the list is empty.
    EXPECT_FALSE(dm.GetDadosVendedor(3, u"errada"_s).value(0).senhaConfere);
    EXPECT_FALSE(dm.GetDadosVendedor(3).value(0).senhaConfere) << "no password typed";
    EXPECT_TRUE(dm.GetDadosVendedor(6).isEmpty()) << "a seller without a name is skipped";
    EXPECT_TRUE(dm.GetDadosVendedor(99).isEmpty());

    // The user's code is read from the table instead of being written down here; the blanks put
    // around it below must not matter.
    const QString codigo = db().scalar(u"SELECT CODIGO FROM T_USERS WHERE CDUSU = 'GERENTE'"_s).toString();
    const QList<UsuarioDoCodigo> gerente = dm.GetDadosUsuario(u" "_s + codigo + u" "_s, u"Gerente#1"_s);
    ASSERT_EQ(gerente.size(), 1);
    EXPECT_EQ(gerente[0].cdusu, u"GERENTE"_s);
    EXPECT_TRUE(gerente[0].senhaConfere);
    EXPECT_FALSE(dm.GetDadosUsuario(codigo, u"segredo1"_s).value(0).senhaConfere);
    EXPECT_TRUE(dm.GetDadosUsuario(u"G1"_s).isEmpty()) << "not a row code";

    EXPECT_EQ(dm.NomesDosMotoristas(), (QStringList{u"JOAO"_s, u"PEDRO"_s})) << "CARLOS is inactive";
    QStringList lista{u"antes"_s};
    dm.CarregaMotoristas(lista);
    // The overload that fills a given list replaces its contents: the entry put in beforehand is
    // gone.
    EXPECT_EQ(lista, (QStringList{u"0007-JOAO"_s, u"0008-PEDRO"_s}));

    // Nothing has been searched on this object yet, so there is no last customer.
    EXPECT_FALSE(dm.UltimoClienteEncontrado());
    // The blank in front of the name is ignored.
    const std::optional<ClienteDaEntrega> maria = dm.PegaEnderecoDoCliente(u" MARIA DA SILVA"_s);
    ASSERT_TRUE(maria);
    EXPECT_EQ(maria->CDCLI, 5);
    EXPECT_EQ((QStringList{maria->ENDCLI, maria->NUMCLI, maria->BAICLI, maria->CEPCLI, maria->FONECLI, maria->DDDCLI}),
              (QStringList{u"RUA XV DE NOVEMBRO"_s, u"250"_s, u"BATEL"_s, u"80420-000"_s, u"991234567"_s, u"41"_s}));
    ASSERT_TRUE(dm.UltimoClienteEncontrado());
    EXPECT_EQ(dm.UltimoClienteEncontrado()->CDCLI, 5);
    const struct
    {
        const char *texto;
        int cdcli;  // 0: none
    } clientes[] = {{"1", 1}, {"5", 77}, {"NINGUEM", 0}, {"999", 0}, {"", 0}};
    // A customer registered under the name "5": the name wins over customer 5.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (77, 1, '5')"_s);
    for (const auto &c : clientes) {
        SCOPED_TRACE(c.texto);
        const std::optional<ClienteDaEntrega> achado = dm.PegaEnderecoDoCliente(QString::fromUtf8(c.texto));
        EXPECT_EQ(achado ? achado->CDCLI : 0, c.cdcli) << "a name first, then the text as a code";
    }
    // The three searches after customer 77 found no one, and a search without a result leaves the
    // remembered customer in place.
    EXPECT_EQ(dm.UltimoClienteEncontrado()->CDCLI, 77) << "the last one found";

    // The rows are chosen to collide: 789 is the code of one product and the bar code of another,
    // and it also begins the bar code of the can, which must not match by its beginning.
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7891234567895' WHERE CDITEM = 102"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, PRECO, CDGRUIT, CODCST, ATIVOSN, BARCODEIT) "
                 "VALUES (401, 1, '12A PARAFUSO', 'UN', 2.5, 30, '000', 'S', '555'), "
                 "(789, 1, 'ARRUELA', 'UN', 0.1, 30, '000', 'S', NULL), "
                 "(402, 1, 'PORCA', 'UN', 0.3, 30, '000', 'S', '789')"_s);
    db().command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, DESCRICAO, ST) VALUES (1, 1, 'HAPPY HOUR', 'A'), "
                 "(2, 1, 'ENCERRADA', 'F')"_s);
    // The can has two prices in the active promotion and a lower one in the closed one. The result
    // is 4,50: the lower of the active prices, not the 3,00 of the promotion that has ended.
    db().command(u"INSERT INTO T_ITPROMO (CDPROMO, CDITEM, EMPITEM, PRECOPROMO) VALUES (1, 102, 1, 5), "
                 "(1, 102, 1, 4.5), (2, 102, 1, 3)"_s);
    // Turns the products found into the three texts shown for them: description, price and
    // promotional price, the last being 0,00 where there is none.
    const auto precos = [&](const QString &chave) {
        QList<QStringList> out;
        for (const PrecoDoItem &p : dm.GetPrecoItem(chave))
            out << LinhaDoPreco(p);
        return out;
    };
    // A description matches from its beginning, in capitals or small letters. The percent sign is
    // taken as a plain character, or R% would find the can. A leading zero counts as well: 0789
    // finds neither code 789 nor bar code 789.
    const struct
    {
        const char *chave;
        QList<QStringList> linhas;
    } casos[] = {
        {"12A", {{u"12A PARAFUSO"_s, u"2,50"_s, u"0,00"_s}}},
        {"12a", {{u"12A PARAFUSO"_s, u"2,50"_s, u"0,00"_s}}},
        {"789", {{u"ARRUELA"_s, u"0,10"_s, u"0,00"_s}, {u"PORCA"_s, u"0,30"_s, u"0,00"_s}}},
        {"7891234567895", {{u"REFRIGERANTE LATA"_s, u"6,00"_s, u"4,50"_s}}},
        {"REFRI", {{u"REFRIGERANTE LATA"_s, u"6,00"_s, u"4,50"_s}}},
        {"R%", {}},
        {"555", {{u"12A PARAFUSO"_s, u"2,50"_s, u"0,00"_s}}},
        {"0789", {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(precos(QString::fromUtf8(c.chave)), c.linhas) << c.chave;
}

TEST_P(TabLifeTest, StockCheckAsATable)
{
    TDMComanda dm(db(), m_relogio);
    // A second store with 50 of the can beside the 100 of the first, so the joint limit is 150.
    db().command(u"INSERT INTO T_EMP (CDEMP, FANTEMP) VALUES (2, 'FILIAL')"_s);
    db().command(u"DELETE FROM T_SALDOIT WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 102, 1, 50)"_s);
    // By default the stock of both stores counts, so 151 is cut to 150. With the second and third
    // flags set just the own store counts, and 120 becomes 100. The first flag lifts the limit,
    // but not for an item without a stock row, which gives 0 in either case.
    const struct
    {
        const char *nome;
        int cditem;
        const char *pedida;
        RegraDoSaldo regra;
        const char *esperada;
        bool mensagem;
    } casos[] = {
        {"equal to the stock of every store", 102, "150", {}, "150", false},
        {"above it", 102, "151", {}, "150", true},
        {"only this store when both flags are on", 102, "120", {false, true, true}, "100", true},
        {"a representative sells anything", 102, "999", {true, false, false}, "999", false},
        {"no stock row in the store", 999, "1", {}, "0", true},
        {"no stock row, even for a representative", 999, "1", {true, false, false}, "0", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const SaldoDisponivel s = dm.analizasaldoIt(c.cditem, 1, 1, r(c.pedida), c.regra);
        EXPECT_EQ(s.quantidade, r(c.esperada));
        EXPECT_EQ(!s.mensagem.isEmpty(), c.mensagem) << s.mensagem.toStdString();
    }
}

TEST_P(TabLifeTest, ProductSearchesOfTheItemEntry)
{
    db().command(u"UPDATE T_ITENS SET BARCODEIT = '7891234567895' WHERE CDITEM = 102"_s);
    // The promotion is valid until a date that is passed in, and the search is given the time of
    // the test's clock, so the result does not depend on the day the test runs.
    db().command(u"INSERT INTO T_PROMO (AUTOCOD, CDEMP, DESCRICAO, DTVAL, ST) VALUES (1, 1, 'HAPPY HOUR', ?, 'A')"_s,
                 {u"2024-03-30 00:00:00"_s});
    // The promotional price is set in PRECO here, while the test of the price lookup sets
    // PRECOPROMO.
    db().command(u"INSERT INTO T_ITPROMO (CDPROMO, CDITEM, EMPITEM, PRECO) VALUES (1, 102, 1, 4.5)"_s);
    const QDateTime agora = m_relogio.now();
    const auto codigos = [&](const QString &texto) {
        QList<int> out;
        for (const ProdutoPesquisado &p : PesquisarProduto(db(), texto, 1, agora))
            out << p.cditem;
        return out;
    };
    EXPECT_EQ(codigos(u"X-B"_s), QList<int>{101});
    // A leading blank searches inside the description; without it the text has to stand at the
    // beginning, so the same word finds nothing on the next line.
    EXPECT_EQ(codigos(u" LATA"_s), QList<int>{102});
    EXPECT_EQ(codigos(u"LATA"_s), QList<int>{});
    EXPECT_EQ(codigos(u"101"_s), QList<int>{101});
    EXPECT_EQ(codigos(u"7891234567895"_s), QList<int>{102});
    // A number with a decimal point is neither a code nor a bar code, and must give an empty
    // result instead of an error.
    EXPECT_EQ(codigos(u"1.5"_s), QList<int>{});
    const QList<ProdutoPesquisado> lata = PesquisarProduto(db(), u"102"_s, 1, agora);
    ASSERT_EQ(lata.size(), 1);
    // The promotional price takes the place of the 6,00 of the product's own row.
    EXPECT_EQ(lata.first().preco, r("4,50"));
    EXPECT_EQ(lata.first().qtde, r("100"));
}

// A scheduled service: the appointment, the customer's open tab and the
// service item stored together, the tab reused by the next service of that
// customer; a refusal or a failure stores none of them.
TEST_P(TabLifeTest, AScheduledServiceOpensTheCustomersTabWithItsItem)
{
    // A request complete except for its reason, which is filled in after the refusals. The long
    // name and the long note are there to be cut.
    AgendamentoDeServico a;
    a.autor.usuario = u"CAIXA1"_s;
    a.autor.empresa = 1;
    a.autor.matriz = 1;
    a.agendamento.cdven = 3;
    a.agendamento.atendente = u"ANA"_s;
    a.agendamento.horario = u"09:00"_s;
    a.agendamento.obs = u"Trocar o filtro e limpar o reservatório da máquina de gelo do salão"_s;
    a.agendamento.NomeCli = u"RESTAURANTE DO PORTO DA BARRA"_s;
    a.agendamento.Data = QDate(2024, 3, 26);
    a.cditemServico = 102;

    struct Falha
    {
        const char *caso;
        int motivo;
        int servico;
        QString mensagem;
        QString cliente = u"RESTAURANTE DO PORTO DA BARRA"_s;
    };
    // The customer of this request is not registered yet, so saving would create him. The count
    // shows that a refused request leaves no new customer behind.
    const int clientes = count(u"SELECT COUNT(*) FROM T_CLI"_s);
    for (const Falha &f : {Falha{"sem motivo", 0, 102, u"Informe o motivo da chamada!"_s},
                           Falha{"servico desconhecido", 2, 999, u"Serviço 999 não encontrado"_s},
                           Falha{"sem cliente, com servico", 2, 102, u"Informe o cliente do agendamento!"_s, u"   "_s},
                           Falha{"sem cliente nem servico", 2, 0, u"Informe o cliente do agendamento!"_s, QString()}}) {
        // Each case changes a copy, so the good request remains as it is for the saves further
        // down.
        AgendamentoDeServico b = a;
        b.agendamento.motivocham = f.motivo;
        b.cditemServico = f.servico;
        b.agendamento.NomeCli = f.cliente;
        try {
            GravarAgendamentoDeServico(db(), b, m_relogio);
            ADD_FAILURE() << f.caso;
        } catch (const Error &e) {
            // An unknown service is refused although reason and customer are in order, and a
            // missing customer is refused with or without a service.
            EXPECT_TRUE(e.message().startsWith(f.mensagem)) << f.caso << ": " << e.message().toStdString();
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LIGCLI"_s), 0) << f.caso;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA"_s), 0) << f.caso;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLI"_s), clientes) << f.caso;
    }

    a.agendamento.motivocham = 2;
    const AgendamentoGravado primeiro = GravarAgendamentoDeServico(db(), a, m_relogio);
    EXPECT_EQ(primeiro.agendamento, count(u"SELECT MAX(AUTOCOD) FROM T_LIGCLI"_s));
    EXPECT_GT(primeiro.cdcli, 0);
    const std::optional<Comanda> comanda = ComandaDoAgendamento(db(), primeiro.agendamento, m_relogio);
    ASSERT_TRUE(comanda);
    EXPECT_EQ(comanda->NRCOMAN, u"RESTAURANTE DO PORTO"_s) << "the name cut to 20 characters";
    EXPECT_EQ(comanda->ST, u"A"_s);
    EXPECT_EQ(comanda->CDCLI, primeiro.cdcli);
    // The appointment's key is stored on the tab and, as checked below, on the item too.
    EXPECT_EQ(comanda->CDAGENDA, primeiro.agendamento);
    QSqlQuery item = db().exec(u"SELECT CDITEM, QTDITEM, PRECO, OBSITEM, TIPO, CDVEN, CDAGENDAIT FROM T_COMANDAIT "
                               "WHERE CODCOMAN = ?"_s,
                               {comanda->AUTOCOD});
    ASSERT_TRUE(item.next());
    EXPECT_EQ(item.value(0).toInt(), 102);
    EXPECT_EQ(Currency::fromVariant(item.value(1)), r("1"));
    EXPECT_EQ(Currency::fromVariant(item.value(2)), r("6"));
    // The item's note is the appointment's text cut to 60 characters, here in the middle of a
    // word, and it keeps its small letters.
    EXPECT_EQ(item.value(3).toString(), a.agendamento.obs.left(60).trimmed());
    EXPECT_EQ(item.value(4).toString(), u"E"_s);
    EXPECT_EQ(item.value(5).toInt(), 3);
    EXPECT_EQ(item.value(6).toInt(), primeiro.agendamento);
    item.finish();

    // Another slot of the same customer: the open tab takes the new item.
    a.agendamento.horario = u"15:00"_s;
    const AgendamentoGravado segundo = GravarAgendamentoDeServico(db(), a, m_relogio);
    EXPECT_NE(segundo.agendamento, primeiro.agendamento);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDA"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMANDAIT WHERE CODCOMAN = ?"_s, {comanda->AUTOCOD}), 2);
    // Both appointments lead to the same tab, although the tab was opened by the first one.
    EXPECT_EQ(ComandaDoAgendamento(db(), segundo.agendamento, m_relogio)->AUTOCOD, comanda->AUTOCOD);
    // The same slot again changes that appointment and names its key.
    EXPECT_EQ(TDMComanda(db(), m_relogio).GravarAgendamento(a.agendamento, a.autor).agendamento, segundo.agendamento);
    // An appointment without a service has no tab.
    a.cditemServico = 0;
    a.agendamento.horario = u"16:00"_s;
    // The appointment itself is stored; what is missing is a tab, and the lookup says so with an
    // empty result.
    EXPECT_FALSE(ComandaDoAgendamento(db(), GravarAgendamentoDeServico(db(), a, m_relogio).agendamento, m_relogio));
}

// The cashier of company 1 in Curitiba, writing for him.
AutorDoAgendamento autorDoCaixa()
{
    AutorDoAgendamento autor;
    autor.usuario = u"CAIXA1"_s;
    autor.empresa = 1;
    autor.matriz = 1;
    autor.ufemp = u"PR"_s;
    autor.cidEmit = u"CURITIBA"_s;
    autor.bairro = u"CENTRO"_s;
    return autor;
}

// JOANA PRADO's call-back in `atendente`'s agenda on 26/03/2024 by seller 3.
NovoAgendamento chamadaDaJoana(const QString &atendente, const QString &hora, const QString &obs, const QString &fone)
{
    NovoAgendamento a;
    a.cdven = 3;
    a.atendente = atendente;
    a.horario = hora;
    a.obs = obs;
    a.fone = fone;
    a.NomeCli = u"JOANA PRADO"_s;
    a.Data = QDate(2024, 3, 26);
    return a;
}

TEST_P(TabLifeTest, CallBacksAndTheCustomerFoundByName)
{
    TDMComanda dm(db(), m_relogio);
    const AutorDoAgendamento autor = autorDoCaixa();
    // Eleven digits are split into the area code 41 and a number of nine. The attendant is typed
    // in small letters and found below in capitals.
    NovoAgendamento a = chamadaDaJoana(u"ana"_s, u"14:30"_s, u"ligar sobre a festa"_s, u"41998765432"_s);
    const int cliente = dm.Salvaragendamento(a, autor);
    // A key above that of the known customer 5 shows that a new one was registered.
    ASSERT_GT(cliente, 5);
    EXPECT_EQ(db().scalar(u"SELECT DDDCLI FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toString(), u"41"_s);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = ?"_s, {cliente}).toString(), u"998765432"_s);
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_LIGCLI"_s).toString(), u"A"_s);
    a.obs = u"confirmar o bolo"_s;
    // Attendant, day and time are the same, so the row is changed and not added. The second save
    // also clears the status 'A' that the first one set.
    EXPECT_EQ(dm.Salvaragendamento(a, autor), cliente);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_LIGCLI"_s), 1);
    EXPECT_TRUE(db().scalar(u"SELECT ST FROM T_LIGCLI"_s).isNull());
    EXPECT_EQ(db().scalar(u"SELECT ASSUNTO FROM T_LIGCLI"_s).toString(), u"CONFIRMAR O BOLO"_s);
    const QList<Agendamento> dia = dm.ChecaAgendamentos(u"ANA"_s, QDate(2024, 3, 26));
    ASSERT_EQ(dia.size(), 1);
    EXPECT_EQ(dia.first().hragend, u"14:30"_s);
    // An empty attendant finds nothing instead of everyone's call-backs, and so does an empty time
    // two lines further down.
    EXPECT_TRUE(dm.ChecaAgendamentos(QString(), QDate(2024, 3, 26)).isEmpty());
    // The slot is found under CAIXA1, who wrote the call-back, although it stands in ANA's agenda.
    EXPECT_EQ(dm.ChecaHorario(u"CAIXA1"_s, u"14:30"_s, QDate(2024, 3, 26)).size(), 1);
    EXPECT_TRUE(dm.ChecaHorario(u"ANA"_s, QString(), QDate(2024, 3, 26)).isEmpty());

    // By name: an empty telephone keeps the stored one, and only the first of two namesakes changes.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, DDDCLI) VALUES (50, 1, 'MARIA DA SILVA', '1111', '11')"_s);
    // Blanks around the name are ignored, and of the two customers with this name the one with the
    // lower key is chosen.
    EXPECT_EQ(dm.AtualizaClientePorNome(QString(), QString(), u" MARIA DA SILVA "_s, autor), 5);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"991234567"_s);
    EXPECT_EQ(dm.AtualizaClientePorNome(u"41"_s, u"33330000"_s, u"MARIA DA SILVA"_s, autor), 5);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"33330000"_s);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 50"_s).toString(), u"1111"_s);
    // Dated by the database server, not by this terminal's clock.
    const QDateTime alterado = sql::lerMomento(db().scalar(u"SELECT DATAULTALT FROM T_CLI WHERE CDCLI = 5"_s));
    ASSERT_TRUE(alterado.isValid());
    EXPECT_LE(qAbs(alterado.secsTo(QDateTime::currentDateTime())), 300) << alterado.toString().toStdString();

    // The namesake chosen by his code is the one kept; a code whose customer
    // bears another name falls back on the name.
    EXPECT_EQ(dm.AtualizaClientePorNome(u"42"_s, u"32220000"_s, u"MARIA DA SILVA"_s, autor, 50), 50);
    EXPECT_EQ(db().scalar(u"SELECT DDDCLI || FONECLI FROM T_CLI WHERE CDCLI = 50"_s).toString(), u"4232220000"_s);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"33330000"_s);
    // Code 50 belongs to MARIA DA SILVA, so a request for JOANA PRADO must not change that
    // customer; the next line checks that the telephone of 50 stayed the same.
    EXPECT_EQ(dm.AtualizaClientePorNome(u"43"_s, u"34440000"_s, u"JOANA PRADO"_s, autor, 50), cliente);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 50"_s).toString(), u"32220000"_s);
    a.horario = u"15:00"_s;
    a.NomeCli = u"MARIA DA SILVA"_s;
    a.fone = u"4287650000"_s;
    // With the customer's code set, the call-back goes to the second namesake; by name alone it
    // would go to customer 5.
    a.cdcli = 50;
    EXPECT_EQ(dm.Salvaragendamento(a, autor), 50);
    // count() reads the single value of the query, which here is the customer's key and not a
    // number of rows.
    EXPECT_EQ(count(u"SELECT CDCLI FROM T_LIGCLI WHERE HRAGEND = '15:00'"_s), 50);
    // An eight-digit number: the call-back keeps it whole after its area code, as the customer does.
    EXPECT_EQ(db().scalar(u"SELECT DDDCLI || '/' || FONECLI FROM T_LIGCLI WHERE HRAGEND = '15:00'"_s).toString(),
              u"42/87650000"_s);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 50"_s).toString(), u"87650000"_s);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"33330000"_s);
}

// A slot freed by cancelled appointments is booked on a new row: each
// cancelled one keeps its customer, subject and status, and the open one of
// a slot is the one a second save changes.
TEST_P(TabLifeTest, ASlotFreedByCancelledCallBacksIsBookedOnANewOne)
{
    // Two cancelled rows in one slot, so that neither the first nor the last of them may be
    // reused.
    db().command(u"INSERT INTO T_LIGCLI (CDEMP, CDCLI, OPERADOR, RETORNO, HRAGEND, NOMECLI, ASSUNTO, ST) VALUES "
                 "(1, 5, 'ANA', '2024-03-26 00:00:00', '09:30', 'MARIA DA SILVA', 'DESISTIU', 'C'), "
                 "(1, 5, 'ANA', '2024-03-26 00:00:00', '09:30', 'MARIA DA SILVA', 'REMARCOU', 'C')"_s);
    TDMComanda dm(db(), m_relogio);
    const AutorDoAgendamento autor = autorDoCaixa();
    NovoAgendamento a = chamadaDaJoana(u"ANA"_s, u"09:30"_s, u"montagem do armario"_s, u"41998761111"_s);
    a.motivocham = 2;
    const AgendamentoGravado novo = dm.GravarAgendamento(a, autor);
    // Writes each row as one text and replaces the keys that vary by words, so the whole table can
    // be compared at once. A null status appears as a dash.
    auto linhas = [&] {
        QStringList l;
        QSqlQuery q = db().exec(u"SELECT AUTOCOD, CDCLI, NOMECLI, ASSUNTO, COALESCE(ST, '-') FROM T_LIGCLI "
                                "ORDER BY AUTOCOD"_s);
        while (q.next())
            l << u"%1 %2 %3 %4 %5"_s.arg(q.value(0).toInt() == novo.agendamento ? u"novo"_s : u"antigo"_s)
                     .arg(q.value(1).toInt() == novo.cdcli ? u"joana"_s : q.value(1).toString())
                     .arg(q.value(2).toString().trimmed(), q.value(3).toString().trimmed(), q.value(4).toString());
        return l;
    };
    EXPECT_EQ(linhas(), (QStringList{u"antigo 5 MARIA DA SILVA DESISTIU C"_s, u"antigo 5 MARIA DA SILVA REMARCOU C"_s,
                                     u"novo joana JOANA PRADO MONTAGEM DO ARMARIO A"_s}));
    a.obs = u"montagem e ajuste"_s;
    // Three rows now share the slot. The second save must pick the open one; its subject changes
    // and its status becomes null, while the cancelled rows remain untouched.
    EXPECT_EQ(dm.GravarAgendamento(a, autor).agendamento, novo.agendamento);
    EXPECT_EQ(linhas(), (QStringList{u"antigo 5 MARIA DA SILVA DESISTIU C"_s, u"antigo 5 MARIA DA SILVA REMARCOU C"_s,
                                     u"novo joana JOANA PRADO MONTAGEM E AJUSTE -"_s}));
}

TEST_P(TabLifeTest, ClosingMarksTheTabsCallBacksAnswered)
{
    const Comanda c = lancar(u"40"_s, {linha(102, "1")});
    // Two open call-backs in different companies. Only 70 gets linked to the tab's item below, so
    // 71 shows that the closing does not touch others.
    db().command(u"INSERT INTO T_LIGCLI (AUTOCOD, CDEMP, ST) VALUES (70, 1, 'A'), (71, 2, 'A')"_s);
    db().command(u"UPDATE T_COMANDAIT SET CDAGENDAIT = 70 WHERE CODCOMAN = ?"_s, {c.AUTOCOD});
    db().command(u"UPDATE T_COMANDA SET CDEMPAG = 1 WHERE AUTOCOD = ?"_s, {c.AUTOCOD});
    DialogosFalsos d;
    PagamentoDaComanda p(r("6"), {}, 1, d);
    p.Entrar(tipo(1), r("6"));
    // The tab is read again because c was returned before CDEMPAG was set.
    FecharComanda(db(), *TDMComanda(db()).LerComanda(c.AUTOCOD), p, contexto(), u"tab-agenda"_s, m_relogio);
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_LIGCLI WHERE AUTOCOD = 70"_s).toString(), u"R"_s);
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_LIGCLI WHERE AUTOCOD = 71"_s).toString(), u"A"_s);
}

// After the fiscal document, the sale's titles of the invoice's day take the
// invoice this computer issued for it; others stay as they were.
TEST_P(TabLifeTest, TheSalesTitlesOfTheInvoicesDayTakeTheInvoice)
{
    const QDateTime dia = QDateTime(QDate(2024, 3, 25), QTime(14, 30));
    // Two invoices with the same number for the same sale, told apart by the computer that issued
    // them. Taking the wrong one would show in the key and the series.
    db().command(u"INSERT INTO T_NFS (AUTOCOD, CDEMP, NUMNF, SERIE, NRVEN, EMPVEN, MODELO, HOSTNAME, EMIS) VALUES "
                 "(40, 1, 77, '1', 900, 1, '65', 'CAIXA-A', ?), (41, 1, 77, '2', 900, 1, '65', 'CAIXA-B', ?)"_s,
                 {dia, dia});
    // Titles 1 and 2 are of the invoice's day, the second an hour later, so the day decides and
    // not the time. Title 3 is a day older and title 4 belongs to another sale.
    db().command(u"INSERT INTO T_REC (AUTOCOD, CODEMP, NRTIT, SEQTIT, NRVEN, EMPVEN, DTREG, VALTIT) VALUES "
                 "(1, 1, 10, 1, 900, 1, ?, 10), (2, 1, 10, 2, 900, 1, ?, 10), (3, 1, 11, 1, 900, 1, ?, 10), "
                 "(4, 1, 12, 1, 901, 1, ?, 10)"_s,
                 {dia, dia.addSecs(3600), dia.addDays(-1), dia});
    VendaFechada v;
    v.nrven = 900;
    v.cdemp = 1;
    v.nrnfven = u"77"_s;
    v.emisnf = dia;
    // The result is the number of titles linked.
    EXPECT_EQ(VincularTitulosANota(db(), v, 1, u"CAIXA-A"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE CODNF = 40 AND NUMNF = '77' AND EMPNF = 1 AND MODNF = '65' "
                    "AND SERIENF = '1'"_s),
              2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE CODNF IS NOT NULL AND AUTOCOD IN (3, 4)"_s), 0)
        << "another day's title and another sale's stay unlinked";

    v.nrnfven.clear();
    EXPECT_EQ(VincularTitulosANota(db(), v, 1, u"CAIXA-A"_s), 0) << "a sale without invoice links nothing";
    v.nrnfven = u"77"_s;
    EXPECT_EQ(VincularTitulosANota(db(), v, 1, u"CAIXA-C"_s), 0) << "no invoice of this computer";
}

TEST(TabCpf, TheTypedDocumentOrTheAnonymousConsumer)
{
    // Dots, dashes, slashes and outer blanks are dropped, and eleven or fourteen digits are
    // accepted. Ten digits give eleven zeros, and so does a text with a letter, even if eleven
    // digits stand before it.
    const struct
    {
        const char *digitado, *esperado;
    } casos[] = {
        {"123.456.789-09", "12345678909"},  {"11.222.333/0001-81", "11222333000181"},
        {"1234567890", "00000000000"},      {"", "00000000000"},
        {"12345678909x", "00000000000"},    {" 12345678909 ", "12345678909"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CpfDaComanda(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.esperado)) << c.digitado;
}

// Registers the TabLifeTest cases for the database engines. The document test above is a plain
// TEST and needs no database.
VX_DB_TEST_SUITE(TabLifeTest);

} // namespace
} // namespace vx::test
