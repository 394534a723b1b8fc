/*
 * Follows a stock transfer between two stores through the real database. Concluding it reserves
 * the goods at the origin and serves the requisition lines, accepting it posts an exit and an
 * entry, and rejecting it gives the quantities back. The tests send through enviar, close with a
 * receiver's context, and then read the tables directly to compare the stored state. The later
 * ones check the queries over the same tables, such as what can still be sent, the totals, the
 * reprint, the invoice items and the stock by company.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "stock/inventory/ConsultaDeTransferencias.h"
#include "stock/inventory/Disponibilidade.h"
#include "stock/inventory/ItensDaNotaDeTransferencia.h"
#include "stock/inventory/RequisicaoEntreLojas.h"
#include "stock/inventory/SaldosPorEmpresa.h"
#include "stock/inventory/Transferencias.h"
#include "tests/stock/products/InventoryFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::LinhaDaTransferencia;
using stock::NovaTransferencia;

// The helpers share fixed keys: origin 1, destination 2, requisition -7 of store 2, and products
// 10 and 20. The expected figures in the tests depend on these and on the seeded balances.
class TransferBetweenStoresTest : public InventoryDbTest
{
protected:
    void SetUp() override
    {
        InventoryDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns here and does not stop this function,
        // so it must leave before using the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Store 2 asked store 1 for 6 flour and 2 cakes (requisition -7).
        db().command(u"INSERT INTO T_REQVEN (AUTOCOD, NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST, DATA) "
                     "VALUES (41, -7, 2, 1, 10, 1, 6, 0, 'A', ?), (42, -7, 2, 1, 20, 1, 2, 0, 'A', ?)"_s,
                     {relogio.now(), relogio.now()});
        // The two rows were inserted with explicit AUTOCOD values, so the identity is aligned
        // afterwards for the inserts that leave the column out.
        AlinharIdentidade(db(), u"T_REQVEN"_s, u"AUTOCOD"_s);
    }
    static stock::ContextoDaTransferencia remetente()
    {
        return {1, u"JOAO"_s, u"JOAO"_s, u"LOJA1"_s, u"10.0.0.1"_s};
    }
    // A different user from the sender's, since the user who started a transfer may not accept it.
    static stock::ContextoDaTransferencia recebedor()
    {
        return {2, u"MARIA"_s, u"MARIA"_s, u"LOJA2"_s, u"10.0.0.2"_s};
    }
    // Builds one line with cost 5 and price 10 whatever the product. The registro argument is the
    // AUTOCOD of a requisition line, and 0 means a line that serves none.
    static LinhaDaTransferencia linha(qint64 cditem, const char *qtde, qint64 registro = 0)
    {
        LinhaDaTransferencia l;
        l.cditem = cditem;
        l.deitem = cditem == 10 ? u"FARINHA"_s : u"BOLO"_s;
        l.undven = u"UN"_s;
        l.qtde = c(qtde);
        l.custo = c("5");
        l.preco = c("10");
        // These keys must match the seeded rows 41 and 42, which store 2 asked of store 1 under
        // number -7.
        if (registro) {
            l.registro = registro;
            l.cdempReq = 1;
            l.nrvenReq = -7;
            l.empvenReq = 2;
        }
        return l;
    }
    qint64 enviar(const QList<LinhaDaTransferencia> &linhas)
    {
        NovaTransferencia t;
        t.origem = 1;
        t.destino = 2;
        t.observacao = u"REPOSIÇÃO \u201cURGENTE\u201d"_s;
        t.nrReq = -7;
        t.empReq = 2;
        t.linhas = linhas;
        return stock::ConcluirTransferencia(db(), t, remetente(), relogio);
    }
    // Gives the served quantity and the state as one text, such as "6.00 B". A missing row gives
    // an empty string, which matches no expected value.
    QString reqven(int autocod)
    {
        QSqlQuery q = db().exec(u"SELECT QTDE, ST FROM T_REQVEN WHERE AUTOCOD = ?"_s, {autocod});
        return q.next() ? Currency::fromVariant(q.value(0)).toInvariantString(2) + u' ' + q.value(1).toString()
                        : QString();
    }
    // Ordered by AUTOCOD, so the list follows the order of insertion and can be compared as a
    // whole.
    QStringList reservas()
    {
        QSqlQuery q = db().exec(u"SELECT CDITEM, QTDE, ST, OBS FROM T_ITRESERV ORDER BY AUTOCOD"_s);
        QStringList r;
        while (q.next())
            r << u"%1 %2 %3 %4"_s.arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toInvariantString(2),
                                      q.value(2).toString(), q.value(3).toString());
        return r;
    }
};

TEST_P(TransferBetweenStoresTest, ConcludingReservesAndServesTheRequisitionWithoutMovingStock)
{
    const qint64 n = enviar({linha(10, "6", 41), linha(20, "1", 42)});
    QSqlQuery h = db().exec(u"SELECT STATUSTRANSF, CDEMPSAIDA, CDEMPENTRADA, CODUSU_TRANSF, OBSERVACAO FROM T_TRANSF "
                            "WHERE CODTRANSF = ?"_s,
                            {n});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), u"A"_s);
    EXPECT_EQ(h.value(1).toInt(), 1);
    EXPECT_EQ(h.value(2).toInt(), 2);
    EXPECT_EQ(h.value(3).toString(), u"JOAO"_s);
    // The note was sent with typographic quotes and is stored with plain ones.
    EXPECT_EQ(h.value(4).toString(), u"REPOSIÇÃO \"URGENTE\""_s);
    // The number is padded with zeros to seven digits, so transfer 12 would end in "0000012".
    const QString ref = u"REF. TRANSFERENCIA NR.: %1"_s.arg(n, 7, 10, QLatin1Char('0'));
    // The prefix has 24 characters, so the number starts at offset 24. This ties the text to that
    // fixed position.
    EXPECT_EQ(ref.mid(24, 7).toLongLong(), n);
    EXPECT_EQ(reservas(), (QStringList{u"10 6.00 A "_s + ref, u"20 1.00 A "_s + ref}));
    // One batch number for the transfer's reservations, from the counters.
    EXPECT_EQ(contar(u"SELECT COUNT(DISTINCT NRVEN) FROM T_ITRESERV WHERE NRVEN < 0"_s), 1);
    EXPECT_EQ(reqven(41), u"6.00 B"_s);
    EXPECT_EQ(reqven(42), u"1.00 A"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITTRANSF WHERE CDTRANSF = ? AND NRREQ = -7 AND EMPREQ = 2"_s, {n}), 2);
    // Concluding posts no movement and leaves the balance at 10. What falls is the available
    // quantity, 10 - 6 = 4.
    EXPECT_EQ(movimentosNoTotal(), 0);
    EXPECT_EQ(saldo(1, 10), c("10"));
    // What is reserved is no longer available for a second transfer.
    EXPECT_EQ(stock::SaldoDisponivel(db(), 1, 10, 1), c("4"));
    try {
        // Five is more than the 4 still available though less than the balance of 10, so the check
        // has to count reservations.
        enviar({linha(10, "5")});
        ADD_FAILURE() << "a reserved quantity was sent again";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não existe saldo para transferência"_s)) << e.message().toStdString();
    }
    // The refused attempt must leave neither a header nor a reservation: the counts are those of
    // the first transfer.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV"_s), 2);
}

TEST_P(TransferBetweenStoresTest, AFailingItemLeavesNoHeaderReservationOrRequisitionChange)
{
    // The failure strikes the second product's insert, when the first line may already be written.
    // The zero counts then show that the whole conclusion is undone together.
    injectFailure(db(), u"T_ITTRANSF"_s, u"INSERT"_s, u"NEW.CDITEM = 20"_s);
    EXPECT_THROW(enviar({linha(10, "6", 41), linha(20, "1", 42)}), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV"_s), 0);
    EXPECT_EQ(reqven(41), u"0.00 A"_s);
}

TEST_P(TransferBetweenStoresTest, AcceptingPostsWhatTheOriginHasAndClosesTheTransfer)
{
    // Reserves the full 10 flour and 5 cakes, without touching the requisition lines.
    const qint64 n = enviar({linha(10, "10"), linha(20, "5")});
    // The origin sold in between: 4 flour left, no cake.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 4 WHERE CDITEM = 10 AND CDEMP = 1"_s);
    // The balances are lowered directly in the table, so the reservations now exceed the stock and
    // acceptance has to cut the quantities.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    const auto r = stock::AceitarTransferencia(db(), n, u"CONFERIDO"_s, recebedor(), relogio);
    // Only the flour is posted, but both lines give a notice: one for the reduced quantity, one
    // for the item left out.
    EXPECT_EQ(r.itensLancados, 1);
    ASSERT_EQ(r.avisos.size(), 2);
    EXPECT_EQ(r.avisos.at(0).padrao, u"O item : 10-FARINHA Foi solicitado: 10,00, mas será movimentado apenas: 4,00 "
                                     "que é a quantidade disponível!!!"_s);
    EXPECT_TRUE(r.avisos.at(0).simples.startsWith(u"Por favor, caso você tenha uma quantidade maior que 4,00"_s));
    EXPECT_EQ(r.avisos.at(1).padrao,
              u"O item : 20-BOLO não será movimentado pois não possui saldo em estoque!!!"_s);
    // The exit finds 4 at store 1 and leaves 0; the entry finds 3 at store 2 and makes 7. The
    // cake, with no balance, gets no movement at all.
    EXPECT_EQ(movimentos(10), (QStringList{u"S F 4.00 4.00 1 %1"_s.arg(n), u"E F 4.00 3.00 2 %1"_s.arg(n)}));
    EXPECT_TRUE(movimentos(20).isEmpty());
    EXPECT_EQ(saldo(1, 10), c("0"));
    EXPECT_EQ(saldo(2, 10), c("7"));
    const QString ref = u"REF. TRANSFERENCIA NR.: %1"_s.arg(n, 7, 10, QLatin1Char('0'));
    // The reservation keeps the 10 that was asked, not the 4 that moved. Its state tells the
    // outcome: "Q" for the posted item, "C" for the one not moved.
    EXPECT_EQ(reservas(), (QStringList{u"10 10.00 Q "_s + ref, u"20 5.00 C "_s + ref}));
    QSqlQuery h = db().exec(u"SELECT STATUSTRANSF, CODUSU_REC, CDEMPENTRADA FROM T_TRANSF WHERE CODTRANSF = ?"_s, {n});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), u"E"_s);
    EXPECT_EQ(h.value(1).toString(), u"MARIA"_s);
    // The exit carries the sender, the entry the receiver.
    EXPECT_EQ(db().scalar(u"SELECT CODUSU FROM T_MOVEST WHERE ST = 'S'"_s).toString(), u"JOAO"_s);
    EXPECT_EQ(db().scalar(u"SELECT CODUSU FROM T_MOVEST WHERE ST = 'E'"_s).toString(), u"MARIA"_s);
    // Once closed, neither acceptance nor rejection touches it again.
    EXPECT_THROW(stock::AceitarTransferencia(db(), n, {}, recebedor(), relogio), Error);
    EXPECT_THROW(stock::RejeitarTransferencia(db(), n, recebedor(), relogio), Error);
    // Still one exit and one entry, so the two refused calls posted nothing.
    EXPECT_EQ(movimentosNoTotal(), 2);
}

// The entry of an acceptance takes the receiving memo trimmed first and
// then cut to 100 characters, so the blanks typed around it take no room
// from the text.
TEST_P(TransferBetweenStoresTest, TheEntryOfAnAcceptanceKeepsTheMemoAndTheNoteWithinTheirLengths)
{
    LinhaDaTransferencia l = linha(10, "2");
    // Trimmed, the note has 258 characters, and the stored text ends at "FIM-N", which is 250 + 5
    // = 255.
    l.obsit = u"  "_s + QString(250, u'n') + u"FIM-NOTA  "_s;
    const qint64 n = enviar({l});
    // Two blanks, 95 letters and ten more make the two cuts differ. Cutting at 100 first keeps 2 +
    // 95 + 3 and ends in "ABC"; trimming first keeps 95 + 5 and ends in "ABCDE".
    const QString memo = u"  "_s + QString(95, u'm') + u"ABCDEFGHIJ  "_s;
    stock::AceitarTransferencia(db(), n, memo, recebedor(), relogio);
    // Ordered by NRLAN, which puts the exit before the entry.
    QSqlQuery q = db().exec(u"SELECT ST, OBS, OBSIT FROM T_MOVEST WHERE CDITEM = 10 ORDER BY NRLAN"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"S"_s);
    // The exit's memo goes as typed: the ledger's parameter cuts it at 100
    // before its blanks go; the note was cleaned when the transfer was made.
    EXPECT_EQ(q.value(1).toString(), QString(95, u'm') + u"ABC"_s);
    EXPECT_EQ(q.value(2).toString(), QString(250, u'n') + u"FIM-N"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"E"_s);
    EXPECT_EQ(q.value(1).toString(), QString(95, u'm') + u"ABCDE"_s);
    EXPECT_EQ(q.value(2).toString(), QString(250, u'n') + u"FIM-N"_s);
}

TEST_P(TransferBetweenStoresTest, TheSenderCannotAcceptButMayReject)
{
    const qint64 n = enviar({linha(10, "6", 41), linha(20, "2", 42)});
    auto sender = recebedor();
    // Just the confirmed user changes; the store is still the destination. The refusal therefore
    // comes from who confirms, not from where.
    sender.usuarioConfirmado = u"JOAO"_s;
    try {
        stock::AceitarTransferencia(db(), n, {}, sender, relogio);
        ADD_FAILURE() << "the sender accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  u"NÃO É PERMITIDO AO USUÁRIO QUE INICIOU ESTA TRANSFERÊNCIA CONCLUIR O RECEBIMENTO DA MESMA!"_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT STATUSTRANSF FROM T_TRANSF"_s).toString(), u"A"_s);
    EXPECT_EQ(reqven(41), u"6.00 B"_s);
    stock::RejeitarTransferencia(db(), n, sender, relogio);
    EXPECT_EQ(db().scalar(u"SELECT STATUSTRANSF FROM T_TRANSF"_s).toString(), u"C"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITRESERV WHERE ST <> 'C'"_s), 0);
    // The requisition lines are open again with the quantity given back.
    EXPECT_EQ(reqven(41), u"0.00 A"_s);
    EXPECT_EQ(reqven(42), u"0.00 A"_s);
    EXPECT_EQ(movimentosNoTotal(), 0);
    // With the reservation cancelled the whole balance of 10 can be sent again, which the next
    // transfer relies on.
    EXPECT_EQ(stock::SaldoDisponivel(db(), 1, 10, 1), c("10"));
    // A store other than the destination cannot close it.
    const qint64 outra = enviar({linha(10, "1")});
    auto terceira = recebedor();
    terceira.empresaLogada = 3;
    EXPECT_THROW(stock::RejeitarTransferencia(db(), outra, terceira, relogio), Error);
}

TEST_P(TransferBetweenStoresTest, TwoTerminalsAcceptingAtOncePostItOnce)
{
    const qint64 n = enviar({linha(10, "3"), linha(20, "2")});
    // Both threads write these counters, hence the atomics.
    std::atomic<int> aceitas = 0, recusadas = 0;
    auto terminal = [&] {
        // Each thread opens its own session, because a Qt SQL connection may be used only from the
        // thread that created it.
        auto s = openSession();
        try {
            stock::AceitarTransferencia(*s, n, {}, recebedor(), relogio);
            ++aceitas;
        } catch (const Error &) {
            // The refusal has to be caught inside the thread: an exception that leaves a
            // std::thread function ends the program.
            ++recusadas;
        }
    };
    std::thread a(terminal), b(terminal);
    a.join();
    b.join();
    EXPECT_EQ(aceitas.load(), 1);
    EXPECT_EQ(recusadas.load(), 1);
    // Two lines with an exit and an entry each make 4 movements; posting twice would make 8. The
    // flour goes from 10 to 7 at store 1 and from 3 to 6 at store 2.
    EXPECT_EQ(movimentosNoTotal(), 4);
    EXPECT_EQ(saldo(1, 10), c("7"));
    EXPECT_EQ(saldo(2, 10), c("6"));
    EXPECT_EQ(saldo(2, 20), c("2"));
}

TEST_P(TransferBetweenStoresTest, RequisitionLinesComeWithWhatCanBeSent)
{
    // Flour: 6 asked, 10 at store 1 of which 7 already reserved; cake: 2
    // asked, none left; an old line of the same requisition stays behind.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, EMPSOLIC, QTDE, ST) VALUES (10, 1, 1, 7, 'A')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 20 AND CDEMP = 1"_s);
    // Dated 31 days back, this line must appear neither among the lines to send nor among those
    // without stock.
    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST, DATA) VALUES "
                 "(-7, 2, 1, 30, 1, 1, 0, 'A', ?)"_s,
                 {relogio.now().addDays(-31)});
    // The same requisition asked store 3 for 4 flour: store 3's to send.
    db().command(u"INSERT INTO T_REQVEN (NRVEN, EMPVEN, CDEMP, CDITEM, EMPITEM, QTDESOL, QTDE, ST, DATA) VALUES "
                 "(-7, 2, 3, 10, 1, 4, 0, 'A', ?)"_s,
                 {relogio.now()});
    const auto abertas = stock::RequisicoesAbertas(db(), 1, 2);
    // Several lines of requisition -7 are addressed to store 1, yet the list shows the requisition
    // once.
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas.first().nrven, -7);
    EXPECT_EQ(abertas.first().deemp, u"LOJA DOIS"_s);
    EXPECT_TRUE(stock::RequisicoesAbertas(db(), 1, 3).isEmpty());
    const auto r = stock::LinhasDaRequisicao(db(), -7, 2, 1, relogio);
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_EQ(r.linhas.first().cditem, 10);
    // Asked 6, available 10 - 7 = 3, so 3 is proposed. The line keeps its registro 41, which lets
    // the transfer serve it later.
    EXPECT_EQ(r.linhas.first().qtde, c("3"));
    EXPECT_EQ(r.linhas.first().registro, 41);
    EXPECT_EQ(r.semSaldo, QStringList{u"Item 20 - BOLO, não possui saldo disponível "_s});

    // By hand: the product at the origin and what may go.
    const auto farinha = stock::ItemParaTransferencia(db(), 10, 1);
    ASSERT_TRUE(farinha.has_value());
    EXPECT_EQ(farinha->disponivel, c("3"));
    EXPECT_EQ(farinha->linha.preco, c("10"));
    // A product with nothing available comes back as no value, not as an entry with quantity zero.
    EXPECT_FALSE(stock::ItemParaTransferencia(db(), 20, 1).has_value());
    // The result is the smaller of what is wanted and what is available. With nothing available it
    // is nullopt, so callers must not expect a zero.
    EXPECT_EQ(stock::QuantidadeTransferivel(c("5"), c("3")), c("3"));
    EXPECT_EQ(stock::QuantidadeTransferivel(c("2"), c("3")), c("2"));
    EXPECT_EQ(stock::QuantidadeTransferivel(c("2"), Currency()), std::nullopt);
}

TEST_P(TransferBetweenStoresTest, RequisitionDialogListsTheOwnStoreThenTheDistributionCentres)
{
    // The mark puts store 1 in the list beside store 2, the store that asks. Store 3 is left as
    // seeded and does not appear.
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_EMP SET REPLICASN = 'S' WHERE CDEMP = 1"_s);
    // With the wholesale price at zero the dialog shows PRECOMIN instead, hence the 7 expected
    // below.
    db().command(u"UPDATE T_ITENS SET PRECOATAC = 0, PRECOMIN = 7, NEGATIVO = 'N' WHERE CDITEM = 10"_s);
    enviar({linha(10, "6")});
    const auto lojas = stock::LojasDaRequisicao(db(), 10, 1, 2);
    ASSERT_EQ(lojas.size(), 2);
    EXPECT_EQ(lojas.at(0).cdemp, 2);
    EXPECT_EQ(lojas.at(0).saldo, c("3"));
    EXPECT_EQ(lojas.at(1).cdemp, 1);
    // Store 1 holds 10 and reserved 6 for the transfer.
    EXPECT_EQ(lojas.at(1).saldo, c("4"));
    EXPECT_TRUE(lojas.at(1).replica);
    EXPECT_FALSE(lojas.at(1).negativo);
    EXPECT_EQ(lojas.at(1).precoatac, c("7"));
}

TEST_P(TransferBetweenStoresTest, ConsultationTotalsSentAndInTransit)
{
    const qint64 aberta = enviar({linha(10, "2"), linha(20, "1")});
    auto semCusto = linha(10, "3");
    const qint64 aceita = enviar({semCusto});
    // linha always fills in a cost, so it is cleared in the table once the transfer exists. The
    // total then has to fall back on the product's current cost.
    db().command(u"UPDATE T_ITTRANSF SET CUSTO = NULL WHERE CDTRANSF = ?"_s, {aceita});
    stock::AceitarTransferencia(db(), aceita, {}, recebedor(), relogio);
    stock::FiltroDeTransferencias f;
    auto lista = stock::TransferenciasConsultadas(db(), f);
    ASSERT_EQ(lista.size(), 2);
    // The latest transfer comes first, although it is the one already accepted.
    EXPECT_EQ(lista.first().codtransf, aceita);
    const auto t = stock::TotaisDe(db(), lista);
    // Open: 2 × 5 + 1 × 5; accepted: 3 × the flour's current cost 5.
    EXPECT_EQ(t.emTransito, c("15"));
    EXPECT_EQ(t.total, c("30"));
    f.item = 10;
    // A second flour line in the same transfer. Filtering by product must still list that transfer
    // once, so the size stays 2; the line also counts in the reprint below.
    db().command(u"INSERT INTO T_ITTRANSF (CDTRANSF, CDITEM, EMPITEM, QTDITEM, CUSTO, CDEMP) VALUES (?, 10, 1, 1, 5, 1)"_s,
                 {aberta});
    EXPECT_EQ(stock::TransferenciasConsultadas(db(), f).size(), 2);
    f.status = u"A"_s;
    lista = stock::TransferenciasConsultadas(db(), f);
    // The state filter leaves the open transfer alone in the list, and the reprint takes its first
    // entry.
    ASSERT_EQ(lista.size(), 1);
    const QStringList via = stock::ReimpressaoDaTransferencia(db(), lista.first(), u"001 CENTRO"_s, u"002 CENTRO SUL"_s,
                                                              QDateTime(QDate(2026, 5, 5), QTime(9, 0)));
    EXPECT_EQ(via.first(), QChar(14) + u"  *** *** RE-IMPRESSAO EM 05/05/2026 09:00:00 *** *** "_s);
    // At today's sale prices: flour 10 (2 + 1), cake 30.
    EXPECT_TRUE(via.contains(QString(84, u' ') + u"TOTAL GERAL 60,00"_s));
    // contains compares whole lines, so the leading character and the blanks are part of what is
    // checked.
    EXPECT_TRUE(via.contains(QChar(14) + u"  DE: 001 CENTRO"_s));
}

TEST_P(TransferBetweenStoresTest, InvoiceItemsOfSalesFromAnotherStoresStockOrOfATransfer)
{
    // Store 2 sold flour from store 1's stock on the 4th, late in the day,
    // and in a cancelled order.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STATUS_V) VALUES (800, 2, 'E'), (801, 2, 'C')"_s);
    // The two lines of order 800 add up to 2 + 1 = 3, and the one at 23:59:30 shows that the last
    // day counts to its end. The 5 of the cancelled order 801 must stay out.
    db().command(u"INSERT INTO T_ITSVEN (NRVEN_IV, EMPVEN, CDEMP_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, EMISVEN_IV, "
                 "UNDITEM_IV) VALUES (800, 2, 1, 10, 1, 2, '2026-05-04 23:59:30', 'KG'), "
                 "(800, 2, 1, 10, 1, 1, '2026-05-04 08:00:00', 'KG'), (801, 2, 1, 10, 1, 5, '2026-05-04 09:00:00', 'KG')"_s);
    stock::FiltroDaNotaDeTransferencia f;
    f.empresaLogada = 1;
    f.vendedora = 2;
    f.inicio = f.fim = QDate(2026, 5, 4);
    auto r = stock::ItensParaNotaDeTransferencia(db(), f);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().qtde, c("3"));
    EXPECT_EQ(r.first().valcmp, c("4"));
    EXPECT_EQ(r.first().codcst, u"000"_s);
    // Store 3 sold nothing, so the same day gives an empty list.
    f.vendedora = 3;
    EXPECT_TRUE(stock::ItensParaNotaDeTransferencia(db(), f).isEmpty());
    // A transfer's items, whatever the period and company.
    f.transferencia = enviar({linha(20, "2")});
    // The filter still has store 3 and the day that has just given nothing, so the cake can come
    // only from the transfer.
    r = stock::ItensParaNotaDeTransferencia(db(), f);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().cditem, 20);
    EXPECT_EQ(r.first().qtde, c("2"));
}

TEST_P(TransferBetweenStoresTest, StockByCompanyShowsReservationsHeldThereAndKeepsEdits)
{
    // Holds 6 flour at store 1, which with the balance of 10 gives the 4 available there.
    enviar({linha(10, "6")});
    // A reservation asked by another company lowers nothing at store 1.
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, EMPSOLIC, QTDE, ST) VALUES (10, 1, 2, 1, 'A'), "
                 "(10, 1, 1, 9, 'C')"_s);
    db().command(u"UPDATE T_ITENS SET PESOBR = 0.5 WHERE CDITEM = 10"_s);
    // Without its balance row store 3 must still be listed, marked as having none and with zero
    // available.
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 10 AND CDEMP = 3"_s);
    const auto linhas = stock::SaldosPorEmpresa(db(), 10, 1);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas.at(0).cdemp, 1);
    EXPECT_EQ(linhas.at(0).qtde, c("10"));
    EXPECT_EQ(linhas.at(0).reservado, c("6"));
    EXPECT_EQ(linhas.at(0).disponivel(), c("4"));
    // The weight is the quantity times the unit weight: 10 × 0.5 = 5.
    EXPECT_EQ(linhas.at(0).peso, c("5"));
    // The reservation asked by store 2 counts at store 2, leaving 3 - 1 = 2, while the cancelled 9
    // counts nowhere.
    EXPECT_EQ(linhas.at(1).reservado, c("1"));
    EXPECT_EQ(linhas.at(1).disponivel(), c("2"));
    EXPECT_FALSE(linhas.at(2).temSaldo);
    EXPECT_EQ(linhas.at(2).disponivel(), Currency());
    // An edit at a company without a balance row creates the row.
    stock::GravarEnderecoEMinimo(db(), 3, 10, 1, u"CORREDOR 7 PRATELEIRA 12 NIVEL B"_s, c("2.5"));
    const auto depois = stock::SaldosPorEmpresa(db(), 10, 1);
    EXPECT_TRUE(depois.at(2).temSaldo);
    // The address is cut to 20 characters, the length of "CORREDOR 7 PRATELEIR".
    EXPECT_EQ(depois.at(2).endest, u"CORREDOR 7 PRATELEIR"_s);
    EXPECT_EQ(depois.at(2).estmin, c("2.5"));
    // The created row starts with a zero quantity, so saving an address adds no stock.
    EXPECT_EQ(depois.at(2).qtde, Currency());
    stock::GravarEnderecoEMinimo(db(), 3, 10, 1, u"A1"_s, c("3"));
    // The second save has to update the row made by the first; another insert would make the count
    // 2.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM = 10 AND CDEMP = 3"_s), 1);
}

VX_DB_TEST_SUITE(TransferBetweenStoresTest);

} // namespace
} // namespace vx::test
