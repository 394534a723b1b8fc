/*
 * Runs the separation of goods and the immediate delivery at the counter against the database. A
 * test creates an order, reads its pending lines, changes quantity, batch, box or serial number in
 * that copy, saves it and then checks the columns written to the order, its lines and the
 * separation rows. The copies are snapshots: saving has to measure them against what is pending at
 * that moment, which the tests with two terminals and with an old screen show. EntregaTest builds
 * on SeparacaoTest and adds the requests for delivery.
 */
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/EntregaImediata.h"
#include "sales/orders/expedition/SeparacaoDeMercadorias.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/MensagemDoErro.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::expedicao;

class SeparacaoTest : public ExpedicaoTest
{
protected:
    // The last argument is fixed: company 1 is the logged one, and its address decides which
    // stores' lines are seen when the filter chooses no store. The parameter cdemp is the company
    // of the order, which is a different thing.
    QList<ItemParaSeparar> itens(qint64 nrven, int cdemp = 1, FiltroDaSeparacao f = {})
    {
        return ItensParaSeparar(db(), nrven, cdemp, f, 1);
    }
    // Saves for an order of company 1 at the fixture's fixed time. The lines are taken by value,
    // so a test keeps its own list unchanged and can use it again after a refusal.
    SeparacaoGravada separar(qint64 nrven, QList<ItemParaSeparar> linhas, Session *s = nullptr)
    {
        return GravarSeparacao(s ? *s : db(), {nrven, 1, 1, agora, std::move(linhas)});
    }
};

// "Tipo" on the expedition lists: the delivery kind as a text, whatever it
// is "Venda Cancelada" for a cancelled order.
TEST(TextoDoTipo, EachKindAndTheCancelledOrder)
{
    // Blanks around the kind do not count, so " E " gives "Entregar". "O" and "A" share one text,
    // and "P", "F" and an empty kind give an empty text. Status "C" is stronger than all of this:
    // even an empty kind then reads "Venda Cancelada".
    const struct
    {
        const char *tpent, *status, *texto;
    } casos[] = {
        {"I", "A", "Imediata"},     {"E", "A", "Entregar"},  {"V", "A", "Vem Buscar"}, {"O", "E", "Entregue"},
        {"A", "A", "Entregue"},     {"C", "A", "Retornado"}, {"R", "A", "Falta Imp Rom"}, {"P", "A", ""},
        {"F", "A", ""},             {"", "A", ""},           {" E ", "A", "Entregar"},  {"I", "C", "Venda Cancelada"},
        {"R", "C", "Venda Cancelada"}, {"", "C", "Venda Cancelada"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoDoTipo(QString::fromLatin1(c.tpent), QString::fromLatin1(c.status)), QString::fromUtf8(c.texto))
            << c.tpent << "/" << c.status;
}

TEST_P(SeparacaoTest, PartialSeparationsInTwoPassesThenTheLineIsDeliveredAndTheOrderLeavesTheList)
{
    // The numbers returned are the registro of each line in the order given: r[0] is the line of 5
    // units at store 1, r[1] the line of 2 units at store 2.
    const QList<int> r = pedido(500, 1, "E", {{10, "5"}, {30, "2", "7", 2}});
    const QList<int> r3 = pedido(501, 1, "E", {{30, "1", "7", 3}}); // a store at another address

    FiltroDaSeparacao todos;
    todos.de = QDate(2026, 5, 1);
    todos.ate = QDate(2026, 5, 4);
    QList<qint64> listados;
    for (const auto &p : PedidosParaSeparar(db(), todos))
        listados << p.nrven;
    // The order list shows 501 although the next check finds no line of it to separate: with no
    // store chosen, the address of the store limits the items but not the orders.
    EXPECT_EQ(listados, (QList<qint64>{500, 501}));
    EXPECT_TRUE(itens(501).isEmpty()) << "store 3 is not at the logged company's address";

    QList<ItemParaSeparar> l = itens(500);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].pendente, money("5"));
    EXPECT_EQ(l[0].endest, u"CORREDOR A"_s);
    EXPECT_EQ(l[1].endest, QString()) << "no balance row of product 30";
    // The field agora is the quantity separated in this pass; the fixture's agora, used when
    // saving, is the time. Two of five are taken here.
    l[0].agora = money("2");
    // The blanks around the serial number must be gone in both places it is saved to, the
    // separation row and the order line.
    l[0].numserie = u" SN-77 "_s;
    // A line with quantity zero is skipped, not refused, as long as another line has something.
    // That is why one line is counted as saved.
    l[1].agora = Currency();
    const SeparacaoGravada g = separar(500, l);
    EXPECT_EQ(g.linhas, 1);
    // Production counts as finished although goods are still pending, since no line of this order
    // is raw material. The order then gets stprod "P".
    EXPECT_TRUE(g.producaoConcluida);
    EXPECT_EQ(separado(500, 1, r[0]), money("2"));
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[0]}), u"N"_s) << "partly separated";
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[1]}), u"N"_s) << "nothing separated";
    EXPECT_EQ(texto(u"SELECT obsit FROM t_itsep WHERE seqitsven = ?"_s, {r[0]}), u"SN-77"_s);
    EXPECT_EQ(texto(u"SELECT numserie FROM t_itsven WHERE registro = ?"_s, {r[0]}), u"SN-77"_s);
    // The separation row keeps the 5 units that were pending before this pass as the quantity
    // asked for, next to the 2 that were separated.
    EXPECT_EQ(texto(u"SELECT qtdesol FROM t_itsep WHERE seqitsven = ?"_s, {r[0]}).toDouble(), 5.0);
    // The helper contar returns the first value of the query as a number, so it also reads plain
    // columns such as this flag.
    EXPECT_EQ(contar(u"SELECT conf_sepa FROM t_vendas WHERE nrven_v = 500"_s), 1);
    EXPECT_EQ(texto(u"SELECT horconf_v FROM t_vendas WHERE nrven_v = 500"_s), u"14:30:15"_s);
    EXPECT_EQ(texto(u"SELECT stprod FROM t_vendas WHERE nrven_v = 500"_s), u"P"_s);

    l = itens(500);
    ASSERT_EQ(l.size(), 2);
    // Of the 5 units 2 were saved, so 3 are left. The list arrives with agora already set to the
    // pending quantity, so saving it unchanged separates the 3 units and the 2 of the other line,
    // and both lines turn to "S".
    EXPECT_EQ(l[0].pendente, money("3"));
    separar(500, l);
    EXPECT_EQ(separado(500, 1, r[0]), money("5"));
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[0]}), u"S"_s);
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[1]}), u"S"_s);
    EXPECT_TRUE(itens(500).isEmpty());
    listados.clear();
    for (const auto &p : PedidosParaSeparar(db(), todos))
        listados << p.nrven;
    EXPECT_EQ(listados, QList<qint64>{501});
    Q_UNUSED(r3);
}

// The filters of the order list and of its items: the store of the lines,
// "Mostrar Produto Final", the kind, the number and the period; with
// NFEPEDSEP only lines with more ordered than attended count.
TEST_P(SeparacaoTest, TheListsKeepToTheStoreTheFinalProductsTheKindTheNumberAndThePeriod)
{
    pedido(560, 1, "E", {{10, "2"}, {20, "1", "3", 2}});  // lines at stores 1 and 2
    pedido(561, 1, "I", {{30, "1"}});                      // a formula product only
    // With temform "S" on its only line, order 561 appears only when the filter asks for final
    // products as well.
    db().command(u"UPDATE t_itsven SET temform = 'S' WHERE nrven_iv = 561"_s);
    pedido(562, 1, "V", {{10, "3", "10", 1, "N", "3"}}); // attended in full already
    const auto listados = [this](const FiltroDaSeparacao &f) {
        QList<qint64> r;
        for (const PedidoParaSeparar &p : PedidosParaSeparar(db(), f))
            r << p.nrven;
        return r;
    };
    // Each case starts from a fresh filter and changes only what its function sets. Order 562
    // stays in the plain list although 3 of 3 are attended, and only NFEPEDSEP drops it. The case
    // IMEDIATA has to ask for final products too, because the only order of that kind holds
    // nothing else. A period with the same first and last day covers that whole day.
    const struct
    {
        const char *caso;
        std::function<void(FiltroDaSeparacao &)> muda;
        QList<qint64> esperados;
    } casos[] = {
        {"every store", [](FiltroDaSeparacao &) {}, {560, 562}},
        {"the lines of store 2", [](FiltroDaSeparacao &f) { f.empresa = 2; }, {560}},
        {"store 3 holds none", [](FiltroDaSeparacao &f) { f.empresa = 3; }, {}},
        {"final products too", [](FiltroDaSeparacao &f) { f.produtoFinal = true; }, {560, 561, 562}},
        {"IMEDIATA", [](FiltroDaSeparacao &f) { f.produtoFinal = true; f.tipo = u"IMEDIATA"_s; }, {561}},
        {"ENTREGAR", [](FiltroDaSeparacao &f) { f.tipo = u"ENTREGAR"_s; }, {560}},
        {"VEM BUSCAR", [](FiltroDaSeparacao &f) { f.tipo = u"VEM BUSCAR"_s; }, {562}},
        {"IMPRIMIR ROM", [](FiltroDaSeparacao &f) { f.tipo = u"IMPRIMIR ROM"_s; }, {}},
        {"the number", [](FiltroDaSeparacao &f) { f.pedido = 562; }, {562}},
        {"the issue day", [](FiltroDaSeparacao &f) { f.de = f.ate = QDate(2026, 5, 2); }, {560, 562}},
        {"a period before it", [](FiltroDaSeparacao &f) { f.ate = QDate(2026, 5, 1); }, {}},
        {"NFEPEDSEP", [](FiltroDaSeparacao &f) { f.separacaoObrigatoria = true; }, {560}},
    };
    for (const auto &c : casos) {
        FiltroDaSeparacao f;
        c.muda(f);
        EXPECT_EQ(listados(f), c.esperados) << c.caso;
    }
    FiltroDaSeparacao loja2;
    loja2.empresa = 2;
    // The store filter cuts the lines inside an order too: order 560 has two lines, and only the
    // one of product 20 belongs to store 2.
    const QList<ItemParaSeparar> daLoja2 = itens(560, 1, loja2);
    ASSERT_EQ(daLoja2.size(), 1);
    EXPECT_EQ(daLoja2[0].cditem, 20);
    EXPECT_EQ(itens(560).size(), 2) << "no store chosen: every store at the logged company's address";
    EXPECT_TRUE(itens(561).isEmpty());
    // The items follow the same rule as the orders: the line of 561 stays hidden until final
    // products are asked for.
    FiltroDaSeparacao finais;
    finais.produtoFinal = true;
    EXPECT_EQ(itens(561, 1, finais).size(), 1);
}

TEST_P(SeparacaoTest, NothingSeparatedOrAboveWhatIsPendingIsRefusedAndWritesNothing)
{
    pedido(510, 1, "E", {{10, "4"}});
    const struct
    {
        const char *caso, *agora, *mensagem;
    } casos[] = {
        {"nothing", "0", "Nenhuma quantidade separada para gravar!"},
        {"above pending", "4.5", "Quantidade Separada não pode ser maior que a quantidade pendente! Item 10 - "
                                 "CIMENTO CP II 50KG: pendente 4,00."},
        {"negative", "-1", "Quantidade separada negativa no item 10!"},
    };
    for (const auto &c : casos) {
        // The lines are read again for each case. Since a refused save writes nothing, 4 units are
        // pending each time, which is why 4.5 is too much and the message says "pendente 4,00".
        QList<ItemParaSeparar> l = itens(510);
        ASSERT_EQ(l.size(), 1);
        l[0].agora = money(c.agora);
        EXPECT_EQ(MensagemDoErro([&] { separar(510, l); }), QString::fromUtf8(c.mensagem)) << c.caso;
        // No separation row may be left behind, and the order must not be marked as checked
        // either. A conf_sepa that was never set is null, which COALESCE turns into 0.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep"_s), 0) << c.caso;
        EXPECT_EQ(contar(u"SELECT COALESCE(conf_sepa, 0) FROM t_vendas WHERE nrven_v = 510"_s), 0) << c.caso;
    }
}

TEST_P(SeparacaoTest, ABoxWithoutBatchThatSeveralBatchesHoldAsksForTheBatch)
{
    // Box 7 of product 10 exists in batches 1 and 2, box 8 only in batch 2. A null in entregue
    // means the box is still there, just like "N": box 7 of batch 2 can be separated below. The
    // row of product 20 must play no part.
    db().command(u"INSERT INTO t_lote (cditem, lote, caixa, entregue) VALUES (10, 1, 7, 'N'), (10, 2, 7, NULL), "
                 "(10, 2, 8, 'N'), (20, 5, 9, 'N')"_s);
    pedido(520, 1, "E", {{10, "1"}, {10, "1"}});
    EXPECT_EQ(AvisoDoLote(db(), 10, 3), u"Lote não encontrado!"_s);
    EXPECT_EQ(AvisoDoLote(db(), 10, 2), QString());
    // Batch 0 means that none was typed. The box alone is then enough only if a single batch holds
    // it: box 7 is ambiguous, box 8 is not. With a batch typed, box and batch must belong
    // together, so box 8 of batch 1 is not found.
    EXPECT_EQ(AvisoDaCaixa(db(), 10, 0, 7), u"A caixa 7 está em mais de um lote: informe o lote!"_s);
    EXPECT_EQ(AvisoDaCaixa(db(), 10, 1, 8), u"Caixa não encontrada!"_s);
    EXPECT_EQ(AvisoDaCaixa(db(), 10, 0, 8), QString());

    QList<ItemParaSeparar> l = itens(520);
    l[0].lote = 0;
    l[0].caixa = 7;
    // The second line names neither batch nor box, so the refusal can only come from the first.
    l[1].lote = l[1].caixa = 0;
    // Saving makes the same check as AvisoDaCaixa, with a message that also names the item, and no
    // box may be marked as delivered when it refuses.
    EXPECT_EQ(MensagemDoErro([&] { separar(520, l); }), u"A caixa 7 do item 10 está em mais de um lote: informe o lote!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_lote WHERE entregue = 'S'"_s), 0);

    l[0].lote = 2;  // box 7 of batch 2 only
    l[1].caixa = 8; // the only box 8: its batch need not be typed
    separar(520, l);
    // Box 7 of batch 1 must stay free: only the pair of batch and box that was separated is
    // marked.
    EXPECT_EQ(texto(u"SELECT entregue FROM t_lote WHERE lote = 1 AND caixa = 7"_s), u"N"_s);
    EXPECT_EQ(texto(u"SELECT entregue FROM t_lote WHERE lote = 2 AND caixa = 7"_s), u"S"_s);
    EXPECT_EQ(texto(u"SELECT entregue FROM t_lote WHERE lote = 2 AND caixa = 8"_s), u"S"_s);
    // The value read is the box number itself, 7, not a count, which proves that the separation
    // row keeps both batch and box.
    EXPECT_EQ(contar(u"SELECT caixa FROM t_itsep WHERE lote = 2 AND caixa = 7"_s), 7);
}

TEST_P(SeparacaoTest, RawMaterialStillToSeparateKeepsTheProductionState)
{
    // The last "S" marks the second line as raw material, the kind of line that holds back the end
    // of production.
    const QList<int> r = pedido(530, 1, "E", {{10, "2"}, {20, "3", "5", 2, "N", "0", "S"}});
    QList<ItemParaSeparar> l = itens(530);
    ASSERT_EQ(l.size(), 2);
    // The first line is separated in full and the raw material only 1 of 3, so the production
    // state must stay unset and only the second line comes back in the next list.
    l[1].agora = money("1");
    EXPECT_FALSE(separar(530, l).producaoConcluida);
    EXPECT_EQ(texto(u"SELECT COALESCE(stprod, '') FROM t_vendas WHERE nrven_v = 530"_s), QString());
    l = itens(530);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].registro, r[1]);
    // The remaining 2 units are already filled in as the quantity to separate. Saving them leaves
    // no raw material pending, and only then is production reported as finished.
    EXPECT_TRUE(separar(530, l).producaoConcluida);
}

TEST_P(SeparacaoTest, TwoTerminalsSeparatingOneOrderAtOnceNeverSeparateMoreThanOrdered)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite: the terminals cannot overlap";
    const QList<int> r = pedido(540, 1, "E", {{10, "6"}});
    // Both terminals read the same pending quantity before either confirms.
    const QList<ItemParaSeparar> lidos = itens(540);
    // The first terminal needs a session of its own, because its transaction stays open while the
    // other one works.
    auto outro = openSession();
    // The optional lets the test end the transaction object at a chosen point, before it waits for
    // the thread.
    std::optional<Transaction> aberta;
    aberta.emplace(*outro);
    // The lock must be held before the thread starts; otherwise the second terminal could save
    // first. Closing the query does not release it, as a row lock lasts until the end of the
    // transaction.
    outro->exec(u"SELECT registro FROM t_itsven WHERE nrven_iv = 540 FOR UPDATE"_s).finish();
    // The thread only hands over a text, the word "gravado" or the message of the error, and the
    // checks are made by the main thread.
    std::promise<QString> resultado;
    std::thread t([&] {
        try {
            auto terminal = openSession();
            GravarSeparacao(*terminal, {540, 1, 2, agora, lidos});
            resultado.set_value(u"gravado"_s);
        } catch (const Error &e) {
            resultado.set_value(e.message());
        }
    });
    // The first terminal separates everything while the second waits on the lock.
    GravarSeparacao(*outro, {540, 1, 1, agora, lidos});
    // The commit makes the 6 separated units visible and frees the rows. The second terminal still
    // asks for 6 from its old list, but nothing is pending any more, so it must be refused.
    aberta->commit();
    aberta.reset();
    // This waits until the thread has either saved or failed, so the join that follows has next to
    // nothing left to wait for.
    const QString r2 = resultado.get_future().get();
    t.join();
    EXPECT_TRUE(r2.startsWith(u"Quantidade Separada não pode ser maior que a quantidade pendente!"_s)) << r2.toStdString();
    EXPECT_EQ(separado(540, 1, r[0]), money("6"));
    // A single row proves that the refused terminal left no separation of its own, not even an
    // empty one.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 540"_s), 1);
}

class EntregaTest : public SeparacaoTest
{
protected:
    // Only the logged company is set; each test adds the other conditions to its own copy.
    FiltroDaEntrega filtro() const
    {
        FiltroDaEntrega f;
        f.empresaLogada = 1;
        return f;
    }
    // Only builds the request, without touching the database. The name is given in capitals here
    // and is expected in small letters in the columns that record who delivered.
    EntregaParaGravar entrega(qint64 nrven, QList<ItemParaEntregar> itens) const
    {
        return {nrven, 1, 1, u"CARLOS"_s, 1, u"BALCAO-01"_s, agora, std::move(itens)};
    }
};

TEST_P(EntregaTest, TheKindOfTheOrderFollowsWhatWasHandedOver)
{
    const struct
    {
        const char *caso, *tpent, *depois;
        bool tudo;
    } casos[] = {
        {"immediate, part handed over", "I", "O", false},
        {"immediate, all handed over", "I", "O", true},
        {"to deliver, part handed over", "E", "P", false},
        {"to deliver, all handed over", "E", "E", true},
        {"fetched, part handed over", "V", "P", false},
    };
    // The number is raised before use, so the cases run on orders 601 to 605, and what one case
    // hands over cannot change the kind of the next order.
    qint64 nrven = 600;
    for (const auto &c : casos) {
        ++nrven;
        pedido(nrven, 1, c.tpent, {{10, "4", "10", 1, "S"}, {20, "2", "3", 2, "S"}});
        QList<ItemParaEntregar> l = ItensParaEntregar(db(), nrven, 1, filtro());
        ASSERT_EQ(l.size(), 2) << c.caso;
        // The list comes with atendido equal to the pending quantity, so "all handed over" needs
        // no change. The partial cases take 1 of the 4 units of the first line, and with 3 left
        // "E" and "V" become "P", while "I" becomes "O" either way.
        if (!c.tudo)
            l[0].atendido = money("1");
        GravarEntregaImediata(db(), entrega(nrven, l));
        EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = ?"_s, {nrven}), QString::fromLatin1(c.depois)) << c.caso;
    }
}

// The other kinds: "P" stays "P"; "V" handed over in full keeps "V"; any
// kind but "E", "V" and "P" (listed through its immediate lines) becomes
// "O"; a line left unmarked still counts as pending, so "E" becomes "P".
TEST_P(EntregaTest, TheKindOfTheOrderInTheOtherCases)
{
    // Tudo leaves the lines as they were listed, Parte takes 1 of 4 from the first line, and
    // UmaDesmarcada leaves the whole second line out of the delivery.
    enum Entrega { Tudo, Parte, UmaDesmarcada };
    const struct
    {
        const char *caso, *tpent, *depois;
        Entrega entrega;
    } casos[] = {
        {"partly delivered, all handed over", "P", "P", Tudo},
        {"partly delivered, part handed over", "P", "P", Parte},
        {"fetched, all handed over", "V", "V", Tudo},
        {"out of town, through its immediate lines", "F", "O", Parte},
        {"on a load, through its immediate lines", "R", "O", Tudo},
        {"to deliver, one line left unmarked", "E", "P", UmaDesmarcada},
    };
    qint64 nrven = 640;
    for (const auto &c : casos) {
        ++nrven;
        pedido(nrven, 1, c.tpent, {{10, "4", "10", 1, "S"}, {20, "2", "3", 2, "S"}});
        QList<ItemParaEntregar> l = ItensParaEntregar(db(), nrven, 1, filtro());
        ASSERT_EQ(l.size(), 2) << c.caso;
        if (c.entrega == Parte)
            l[0].atendido = money("1");
        if (c.entrega == UmaDesmarcada)
            l[1].marcado = false;
        GravarEntregaImediata(db(), entrega(nrven, l));
        EXPECT_EQ(texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = ?"_s, {nrven}), QString::fromLatin1(c.depois)) << c.caso;
        // A line handed over in part still gets its separation row, but an unmarked one gets none,
        // hence 1 row instead of 2.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = ?"_s, {nrven}), c.entrega == UmaDesmarcada ? 1 : 2)
            << c.caso;
    }
}

TEST_P(EntregaTest, TheDeliveryIsRecordedWholeWithItsNumberAndSeparationRows)
{
    const QList<int> r = pedido(610, 1, "I", {{10, "4", "12.5"}, {20, "2", "3", 2}});
    // Two equal stock movements of the same line: the checks below expect the serial number on the
    // one with the lowest nrlan and not on the other.
    db().command(u"INSERT INTO t_movest (cdemp, numdoc, cditem, empitem, empven, especie, qtde) VALUES "
                 "(1, 610, 10, 1, 1, 'V', 4), (1, 610, 10, 1, 1, 'V', 4)"_s);
    // A delivery of another terminal, later: the number must not be read back from the newest row.
    QList<ItemParaEntregar> l = ItensParaEntregar(db(), 610, 1, filtro());
    ASSERT_EQ(l.size(), 2);
    // The total follows the quantity being handed over: 4 at 12.5 give 50 now, and after the
    // change to 3 the saved row must hold 37.5.
    EXPECT_EQ(l[0].total(), money("50"));
    l[0].atendido = money("3");
    l[0].numserie = u"ns-1 "_s;
    // The second line is not delivered, so only one item row may be written under this delivery.
    l[1].marcado = false;
    // The number returned is the key of the delivery's head row. The items refer to it through
    // codent, and the checks that follow start from it.
    const int numero = GravarEntregaImediata(db(), entrega(610, l));
    EXPECT_EQ(contar(u"SELECT nrven FROM t_entimed WHERE autocod = ?"_s, {numero}), 610);
    EXPECT_EQ(texto(u"SELECT hostname FROM t_entimed WHERE autocod = ?"_s, {numero}), u"BALCAO-01"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_entimedit WHERE codent = ?"_s, {numero}), 1);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT total FROM t_entimedit WHERE codent = ?"_s, {numero})), money("37.5"));
    // Each delivered item points to its separation row, so the way from the delivery to the order
    // line goes through nrsep.
    const qint64 nrsep = contar(u"SELECT nrsep FROM t_entimedit WHERE codent = ?"_s, {numero});
    EXPECT_EQ(contar(u"SELECT seqitsven FROM t_itsep WHERE nrlan = ?"_s, {nrsep}), r[0]);
    // The separation row counts as delivered, since its 3 units left the shop, while the order
    // line stays "N" because of the fourth unit.
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsep WHERE nrlan = ?"_s, {nrsep}), u"S"_s);
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[0]}), u"N"_s) << "1 of 4 still pending";
    EXPECT_EQ(texto(u"SELECT conferente FROM t_itsven WHERE registro = ?"_s, {r[0]}), u"carlos"_s);
    EXPECT_EQ(texto(u"SELECT numserie FROM t_itsven WHERE registro = ?"_s, {r[0]}), u"ns-1"_s);
    EXPECT_EQ(texto(u"SELECT obsit FROM t_movest WHERE nrlan = (SELECT MIN(nrlan) FROM t_movest)"_s), u"ns-1"_s);
    EXPECT_EQ(texto(u"SELECT COALESCE(obsit, '') FROM t_movest WHERE nrlan = (SELECT MAX(nrlan) FROM t_movest)"_s), QString());
    EXPECT_EQ(texto(u"SELECT usuent FROM t_vendas WHERE nrven_v = 610"_s), u"carlos"_s) << "the delivering name";
    EXPECT_EQ(texto(u"SELECT stprod FROM t_vendas WHERE nrven_v = 610"_s), u"E"_s);

    // The order is "O" now: only lines flagged for immediate delivery list it.
    EXPECT_TRUE(ItensParaEntregar(db(), 610, 1, filtro()).isEmpty());
    // A screen still showing the old pending quantity is refused above what is left.
    l[0].atendido = money("2");
    EXPECT_EQ(MensagemDoErro([&] { GravarEntregaImediata(db(), entrega(610, l)); }),
              u"Quantidade atendida maior que a pendente! Item 10 - CIMENTO CP II 50KG: pendente 1,00."_s);
    // With no line marked there is nothing to measure, so another message is expected, and the
    // single delivery counted at the end shows that neither refusal wrote a head row.
    for (auto &i : l)
        i.marcado = false;
    EXPECT_EQ(MensagemDoErro([&] { GravarEntregaImediata(db(), entrega(610, l)); }), u"Nenhum item definido para baixa!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_entimed"_s), 1);
}

TEST_P(EntregaTest, TheListsTakeOrdersByNumberAndCompanyAndTheLocalSetting)
{
    pedido(620, 1, "I", {{10, "1"}, {20, "1", "3", 2}});
    pedido(623, 3, "I", {{30, "9", "1", 3}}); // held by a store at another address
    pedido(621, 1, "E", {{10, "1"}});                // neither immediate nor of an immediate kind
    pedido(622, 1, "E", {{20, "1", "3", 2, "S"}});   // an immediate line held by the store at the same address
    FiltroDaEntrega f = filtro();
    QStringList pedidos;
    for (const auto &p : PedidosParaEntregar(db(), f))
        pedidos << u"%1/%2"_s.arg(p.nrven).arg(p.cdemp);
    // Order 620 is listed for its kind and 622 for its immediate line, although that line belongs
    // to store 2. Order 621 has neither, and the goods of 623 are at another address.
    EXPECT_EQ(pedidos, (QStringList{u"620/1"_s, u"622/1"_s}));
    EXPECT_EQ(ItensParaEntregar(db(), 620, 1, f).size(), 2);
    EXPECT_TRUE(ItensParaEntregar(db(), 620, 3, f).isEmpty()) << "the number with another company";
    // Now only lines of the logged company's own store count. Order 620 keeps one of its two
    // lines, and 622 disappears because its only line is at store 2.
    f.somenteLocal = true;
    pedidos.clear();
    for (const auto &p : PedidosParaEntregar(db(), f))
        pedidos << u"%1/%2"_s.arg(p.nrven).arg(p.cdemp);
    EXPECT_EQ(pedidos, QStringList{u"620/1"_s});
    EXPECT_EQ(ItensParaEntregar(db(), 620, 1, f).size(), 1);
    // A fresh filter is needed to drop the local setting; with it, order 622 would be missing from
    // the search by goods.
    f = filtro();
    // The text is compared without regard to capitals and matches part of the description. Product
    // 20 is on both listed orders, so two are found.
    f.item = u"areia"_s;
    EXPECT_EQ(PedidosParaEntregar(db(), f).size(), 2);
}

TEST_P(EntregaTest, TwoTerminalsHandingOverOneOrderAtOnceNeverHandOverTwice)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite: the terminals cannot overlap";
    const QList<int> r = pedido(630, 1, "I", {{10, "3"}});
    const QList<ItemParaEntregar> lidos = ItensParaEntregar(db(), 630, 1, filtro());
    auto outro = openSession();
    std::optional<Transaction> aberta;
    aberta.emplace(*outro);
    // As with the separation, the lines are locked before the second terminal starts, which fixes
    // who comes first.
    outro->exec(u"SELECT registro FROM t_itsven WHERE nrven_iv = 630 FOR UPDATE"_s).finish();
    std::promise<QString> resultado;
    // The request is complete before the thread starts, and the thread only refers to it, so it
    // must live until the join.
    const EntregaParaGravar segunda = entrega(630, lidos);
    std::thread t([&] {
        try {
            auto terminal = openSession();
            GravarEntregaImediata(*terminal, segunda);
            resultado.set_value(u"gravado"_s);
        } catch (const Error &e) {
            resultado.set_value(e.message());
        }
    });
    // Saved inside the open transaction, the delivery of all 3 units becomes visible to the other
    // terminal only with the commit below. That one then finds 0 pending against the 3 it asks
    // for.
    GravarEntregaImediata(*outro, entrega(630, lidos));
    aberta->commit();
    aberta.reset();
    const QString r2 = resultado.get_future().get();
    t.join();
    EXPECT_TRUE(r2.startsWith(u"Quantidade atendida maior que a pendente!"_s)) << r2.toStdString();
    EXPECT_EQ(separado(630, 1, r[0]), money("3"));
    // The refused terminal must not leave a delivery number without items behind, so the head rows
    // are counted as well as the quantity.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_entimed"_s), 1);
}

// Each class needs its own line: the cases belong to the class named in their TEST_P, so
// EntregaTest inherits the helpers of SeparacaoTest but does not run its cases again.
VX_DB_TEST_SUITE(SeparacaoTest);
VX_DB_TEST_SUITE(EntregaTest);

} // namespace
} // namespace vx::test
