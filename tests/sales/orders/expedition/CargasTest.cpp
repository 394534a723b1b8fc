/*
 * Runs the delivery-load procedures against a database and checks the rows they leave in t_vendas,
 * t_romfre, t_itsep, t_itsven and t_romret. Orders are seeded with pedido(), put on a load by
 * GravarCarga or GravarCargaRapida, and then followed through gate printing, returns and
 * write-offs. The load number that saving returns is the key the later steps use, so the
 * statements of a test depend on their order. Expected refusals are compared by message through
 * MensagemDoErro, and several are followed by queries showing that nothing was stored.
 */
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/orders/expedition/BaixaDeEntregas.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/PortariaDeCargas.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"
#include "tests/support/MensagemDoErro.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::expedicao;

// Adds to the expedition fixture a filled-in load, a write-off context and a reader of an order's
// state, so that a test sets just the fields it checks.
class CargasTest : public ExpedicaoTest
{
protected:
    // The header values are fixed and do not follow from the orders passed in: weight 25 and total
    // 100 stay the same for one order or three. A test that checks the stored header has to set
    // its own values first.
    CargaParaGravar carga(QList<ChaveDoPedido> pedidos, bool semNota = false) const
    {
        CargaParaGravar c;
        c.cabecalho.cdemp = 1;
        c.cabecalho.placa = u"ABC1D23"_s;
        // The parse result is dereferenced unchecked, which holds because the literal is a plain
        // number in invariant notation; a malformed literal here would have no value to read.
        c.cabecalho.pesobr = *Currency::parseInvariant(u"25"_s);
        c.cabecalho.totalnts = *Currency::parseInvariant(u"100"_s);
        c.cabecalho.kmini = 5000;
        c.cabecalho.confer = 1;
        c.cabecalho.motoris = 4;
        c.cabecalho.obs = u"SAIDA CEDO"_s;
        c.cabecalho.dtsaida = agora;
        c.cabecalho.hrsai = u"14:30"_s;
        c.cabecalho.cdusu = u"EXPEDICAO"_s;
        c.pedidos = std::move(pedidos);
        c.quemConfirma = u"CARLOS"_s;
        c.semNota = semNota;
        c.agora = agora;
        return c;
    }
    // The user name matters to the tests: it comes back in usubaixou and in the message that
    // refuses a second write-off. The company is 1, the same as in the header that carga() builds.
    ContextoDaBaixa baixa(bool semNota = false) const { return {1, u"BAIXADOR"_s, semNota, agora}; }
    // Reads by number and company together, since two companies may hold orders of the same
    // number; the number alone could pick the wrong row.
    QString tpent(qint64 nrven, int cdemp = 1)
    {
        return texto(u"SELECT tpent FROM t_vendas WHERE nrven_v = ? AND cdemp_v = ?"_s, {nrven, cdemp});
    }
};

TEST_P(CargasTest, TheAssemblyListsWaitingOrdersWithZonesAndKeepsTheTotalsOfTheLoad)
{
    pedido(700, 1, "E", {{10, "2", "10"}});
    pedido(701, 1, "V", {{10, "1", "30"}}, 6);          // its customer's city is in no register
    pedido(702, 1, "E", {{10, "1", "30"}}, 5, 0);       // no invoice
    pedido(703, 1, "I", {{10, "1", "30"}});             // immediate: never on a load
    // The delivery address takes precedence over the customer's for the neighbourhood, so order
    // 700 is listed under BATEL.
    db().command(u"INSERT INTO t_endent (nrven, cdemp, ende, bair, cida, uf) VALUES (700, 1, 'AV BATEL', 'BATEL', 'CURITIBA', 'PR')"_s);
    FiltroDaCarga f;
    f.de = QDate(2026, 5, 1);
    f.ate = QDate(2026, 5, 4);
    // With semNota unset, 702 is left out for lack of an invoice and 703 for its kind, which
    // leaves 700 and 701. This list is also what the assembly below works on, so its positions 0
    // and 1 are those two orders.
    QList<PedidoDaCarga> l = PedidosParaCarga(db(), f, agora.date());
    QStringList vistos;
    for (const auto &p : l)
        vistos << u"%1 %2 %3 %4"_s.arg(p.chave.nrven).arg(p.bairro(), p.zona, p.rota);
    // The text for 701 ends in two blanks: its zone and route are empty, but the separators of the
    // pattern remain.
    EXPECT_EQ(vistos, (QStringList{u"700 BATEL Z-BATEL SUL"_s, u"701 ITAGUACU  "_s})) << vistos.join(u'|').toStdString();
    // Accepting orders without an invoice lets 702 in and makes three; 703 stays out, as its
    // exclusion has nothing to do with invoices.
    f.semNota = true;
    EXPECT_EQ(PedidosParaCarga(db(), f, agora.date()).size(), 3);
    f.zona = 1; // the customer's address of order 700 lies in zone 1
    vistos.clear();
    for (const auto &p : PedidosParaCarga(db(), f, agora.date()))
        vistos << QString::number(p.chave.nrven);
    // Order 701 drops out because its city is unregistered and so gives it no zone to match.
    EXPECT_EQ(vistos, (QStringList{u"700"_s, u"702"_s}));
    // The zone is cleared so that the next result depends on the route alone.
    f.zona = 0;
    f.rota = 2; // the route looks at the customer's address only
    EXPECT_TRUE(PedidosParaCarga(db(), f, agora.date()).isEmpty());

    MontagemDaCarga m;
    m.Carregar(l);
    // Alternar takes a position in the loaded list, not an order number, and tells whether it
    // changed anything. Both orders on give 2 x 10 + 1 x 30 = 50.
    EXPECT_TRUE(m.Alternar(0));
    EXPECT_TRUE(m.Alternar(1));
    EXPECT_EQ(m.quantidade(), 2);
    EXPECT_EQ(m.total(), money("50"));
    EXPECT_EQ(m.peso(), money("25"));
    // A second call on the same position takes the order off again: 50 - 20 leaves 30, and the
    // order gets back the tpent it had when it was loaded.
    EXPECT_TRUE(m.Alternar(0));
    EXPECT_EQ(m.pedidos()[0].tpent, u"E"_s) << "the stored kind comes back";
    EXPECT_EQ(m.total(), money("30"));
    EXPECT_EQ(m.naCarga(), (QList<ChaveDoPedido>{{701, 1}}));
    // The list has two entries, so position 5 is refused with false instead of being read out of
    // range.
    EXPECT_FALSE(m.Alternar(5));
    // Loading again drops the selection along with its count and total, even when the list is the
    // same; 701 was still on the load just before.
    m.Carregar(l);
    EXPECT_EQ(m.quantidade(), 0);
    EXPECT_EQ(m.total(), Currency());
}

TEST_P(CargasTest, WithinACityTheDeliveryNoteLeadsAndThenTheNeighbourhood)
{
    for (const qint64 n : {720, 721, 722, 723})
        pedido(n, 1, "E", {{10, "1", "10"}});
    db().command(u"UPDATE t_vendas SET obsent = '2 ENTREGA' WHERE nrven_v = 720"_s);
    db().command(u"UPDATE t_vendas SET obsent = '1 ENTREGA' WHERE nrven_v = 721"_s);
    // A note of blanks has to count as no note. Compared literally it would sort ahead of '1
    // ENTREGA', whereas 722 is expected last.
    db().command(u"UPDATE t_vendas SET obsent = '  ' WHERE nrven_v = 722"_s);
    db().command(u"INSERT INTO t_endent (nrven, cdemp, ende, bair, cida, uf) VALUES (723, 1, 'AV BATEL', 'BATEL', 'CURITIBA', 'PR')"_s);
    FiltroDaCarga f;
    f.de = QDate(2026, 5, 1);
    f.ate = QDate(2026, 5, 4);
    QStringList vistos;
    for (const auto &p : PedidosParaCarga(db(), f, agora.date()))
        vistos << QString::number(p.chave.nrven);
    // The two orders with notes lead in the order of their notes, 721 before 720. The other two
    // have none, so the neighbourhood decides and BATEL puts 723 ahead of 722.
    EXPECT_EQ(vistos, (QStringList{u"721"_s, u"720"_s, u"723"_s, u"722"_s})) << vistos.join(u' ').toStdString();
}

TEST_P(CargasTest, TheLoadTiesItsOrdersWithTheirStateAndCompletesTheSeparation)
{
    // The state is "P" just when invoices are needed and a line is wholly attended, here 2
    // attended of 2 ordered; the other two cases break one condition each and give "R".
    const struct
    {
        const char *caso;
        bool semNota;
        const char *qtdeate, *estado;
    } casos[] = {
        {"nothing attended yet", false, "0", "R"},
        {"a line wholly attended, invoices needed", false, "2", "P"},
        {"a line wholly attended, no invoice needed", true, "2", "R"},
    };
    qint64 nrven = 710;
    for (const auto &c : casos) {
        // A fresh order per case is needed, because an order already tied to a load is refused by
        // the next save.
        ++nrven;
        const QList<int> r = pedido(nrven, 1, "E", {{10, "2", "10", 1, "N", c.qtdeate}, {20, "3", "5", 2}});
        // Part of the first line was separated on the separation screen before.
        db().command(u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep) VALUES (?, 1, 10, 1, ?, 0.5, 'A')"_s,
                     {nrven, r[0]});
        // One save does several things checked below: it stamps the order with load, company,
        // confirming name and state, and completes the separation of its lines.
        const int cdrom = GravarCarga(db(), carga({{nrven, 1}}, c.semNota));
        EXPECT_EQ(tpent(nrven), QString::fromLatin1(c.estado)) << c.caso;
        EXPECT_EQ(contar(u"SELECT nrrom_v FROM t_vendas WHERE nrven_v = ?"_s, {nrven}), cdrom) << c.caso;
        EXPECT_EQ(contar(u"SELECT emprom FROM t_vendas WHERE nrven_v = ?"_s, {nrven}), 1) << c.caso;
        EXPECT_EQ(texto(u"SELECT usuent FROM t_vendas WHERE nrven_v = ?"_s, {nrven}), u"CARLOS"_s) << c.caso;
        // separado gives the total over the line's rows, old and new: 0.5 from before plus 1.5
        // from this load make the 2 ordered.
        EXPECT_EQ(separado(nrven, 1, r[0]), money("2")) << c.caso;
        EXPECT_EQ(separado(nrven, 1, r[1]), money("3")) << c.caso;
        // Two rows carry the load number, one per line; the earlier row of 0.5 was stored without
        // one and is not counted.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = ? AND nrrom = ? AND emprom = 1"_s, {nrven, cdrom}), 2);
        // The new row holds just what was missing, 2 - 0.5 = 1.5, not the ordered quantity.
        // Writing 2 would separate 2.5 of a line of 2.
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT qtdesep FROM t_itsep WHERE seqitsven = ? AND nrrom = ?"_s,
                                                   {r[0], cdrom})),
                  money("1.5"));
        EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[1]}), u"S"_s) << c.caso;
        EXPECT_EQ(contar(u"SELECT qtdeped FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 1) << c.caso;
        // The final reading is 0 until the load is written off, when BaixarRomaneio stores the one
        // it is given.
        EXPECT_EQ(contar(u"SELECT kmfin FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 0) << c.caso;
    }
}

// The load as stored, read whole: the header from the assembly and the
// dialog, the orders of another company stamped with the logged one, and a
// separation row per line still to separate, carrying the line's own
// stock location and serial text and the load's checker.
TEST_P(CargasTest, TheStoredLoadCarriesEveryHeaderFieldAndEachLineItsOwnSeparationRow)
{
    // The order belongs to company 2 while the load is saved for company 1, so the two company
    // columns, empven and emprom, can be told apart in the stored rows. The lines also have
    // different stock locations, 1 and 2.
    const QList<int> r = pedido(715, 2, "E", {{10, "4", "10", 1}, {20, "3", "5", 2}}, 5, 100, "31.25");
    // The padding is there to be dropped from the comparison: the values read back are trimmed
    // before they are compared with SN-77 A.
    db().command(u"UPDATE t_itsven SET numserie = '  SN-77 A  ' WHERE registro = ?"_s, {r[0]});
    CargaParaGravar c = carga({{715, 2}});
    c.cabecalho.pesobr = money("31.25");
    c.cabecalho.totalnts = money("55");
    c.cabecalho.kmini = 5123;
    c.cabecalho.confer = 2;
    c.cabecalho.qtdaju = 2;
    // Qt turns a valid date with a null time into midnight, hence the 00:00:00 expected for
    // dtsaida; the hour of exit travels apart, in hrsai.
    c.cabecalho.dtsaida = QDateTime(QDate(2026, 5, 5), QTime());
    c.cabecalho.hrsai = u"07:45"_s;
    // The leading blanks show that the name is trimmed before it is cut. Trimming first gives
    // ANTONIO CA; cutting to 10 characters first would keep the two blanks and lose the CA.
    c.quemConfirma = u"  ANTONIO CARLOS DA SILVA"_s;
    const int cdrom = GravarCarga(db(), c);

    // The loop below treats the columns by position: 1, 12, 17 and 20 are dates, 3 and 4 amounts,
    // the rest text. Adding or moving a column here means changing those positions, the count of
    // 21 and the expected list together.
    QSqlQuery h = db().exec(u"SELECT cdemp, data, placa, pesobr, totalnts, qtdeped, kmini, kmfin, confer, motoris, obs, "
                            "qtdaju, dtsaida, hrsai, cdusu, COALESCE(impsn, ''), COALESCE(usuautorizou, ''), dtcheg, "
                            "COALESCE(hrche, ''), COALESCE(usubaixou, ''), dtbaixa FROM t_romfre WHERE cdrom = ?"_s,
                            {cdrom});
    ASSERT_TRUE(h.next());
    QStringList cabecalho;
    for (int i = 0; i < 21; ++i) {
        const QVariant v = h.value(i);
        // A null date prints as "-" so that it stands apart from an empty text. The text columns
        // that may be null go through COALESCE in the query and show as empty.
        if (i == 1 || i == 12 || i == 17 || i == 20)
            cabecalho << (v.isNull() ? u"-"_s : procedures::sql::dateTime(v).toString(u"yyyy-MM-dd hh:mm:ss"_s));
        else if (i == 3 || i == 4)
            cabecalho << Currency::fromVariant(v).toString(2);
        else
            cabecalho << v.toString().trimmed();
    }
    // The second value is the moment of saving, taken from agora, and the sixth counts the orders
    // on the load. The authorisation, arrival and write-off columns are still empty at this stage,
    // as later steps fill them.
    EXPECT_EQ(cabecalho, (QStringList{u"1"_s, u"2026-05-04 14:30:15"_s, u"ABC1D23"_s, u"31,25"_s, u"55,00"_s, u"1"_s,
                                      u"5123"_s, u"0"_s, u"2"_s, u"4"_s, u"SAIDA CEDO"_s, u"2"_s,
                                      u"2026-05-05 00:00:00"_s, u"07:45"_s, u"EXPEDICAO"_s, QString(), QString(), u"-"_s,
                                      QString(), QString(), u"-"_s}))
        << cabecalho.join(u'|').toStdString();

    QSqlQuery v = db().exec(u"SELECT tpent, nrrom_v, emprom, usuent FROM t_vendas WHERE nrven_v = 715 AND cdemp_v = 2"_s);
    ASSERT_TRUE(v.next());
    EXPECT_EQ((QStringList{v.value(0).toString(), v.value(1).toString(), v.value(2).toString(), v.value(3).toString()}),
              (QStringList{u"R"_s, QString::number(cdrom), u"1"_s, u"ANTONIO CA"_s}))
        << "the confirming name cut to 10 characters, the load's company the logged one";

    // Sorting by seqitsven makes the rows line up with r[0] and r[1]. Positions 2 and 3 are
    // quantities and 5 is a date, which the loop below relies on.
    QSqlQuery sp = db().exec(u"SELECT nrven, cditem, qtdesol, qtdesep, cdsep, datasep, deitem, seqitsven, empven, empitem, "
                             "cdemp, COALESCE(obsit, ''), entregue, nrrom, emprom, stsep FROM t_itsep WHERE nrven = 715 "
                             "ORDER BY seqitsven"_s);
    QStringList linhas;
    while (sp.next()) {
        QStringList l;
        for (int i = 0; i < 16; ++i) {
            const QVariant x = sp.value(i);
            if (i == 2 || i == 3)
                l << Currency::fromVariant(x).toString(2);
            else if (i == 5)
                l << procedures::sql::dateTime(x).toString(u"yyyy-MM-dd"_s);
            else
                l << x.toString().trimmed();
        }
        linhas << l.join(u'|');
    }
    // The fifth value is the load's checker, confer = 2, and the eleventh the line's own stock
    // location, 1 and then 2. The separation row itself says entregue 'N', while the order line it
    // belongs to is marked 'S'.
    EXPECT_EQ(linhas, (QStringList{
                          u"715|10|4,00|4,00|2|2026-05-04|CIMENTO CP II 50KG|%1|2|1|1|SN-77 A|N|%2|1|A"_s.arg(r[0]).arg(cdrom),
                          u"715|20|3,00|3,00|2|2026-05-04|AREIA MEDIA M3|%1|2|1|2||N|%2|1|A"_s.arg(r[1]).arg(cdrom),
                      }))
        << linhas.join(u'\n').toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsven WHERE nrven_iv = 715 AND empven = 2 AND entregue = 'S'"_s), 2);
}

// An order whose lines were all separated before (on the separation screen)
// goes on the load without a new separation row, its lines as they were.
TEST_P(CargasTest, AnOrderSeparatedBeforeIsTiedToTheLoadWithoutNewSeparationRows)
{
    const QList<int> r = pedido(718, 1, "E", {{10, "2", "10"}, {20, "3", "5", 2}});
    // The rows cover the full quantities, 2 and 3, so nothing is left to separate when the load is
    // saved.
    for (int i = 0; i < 2; ++i)
        db().command(u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep) "
                     "VALUES (718, 1, ?, 1, ?, ?, 'A')"_s,
                     {i == 0 ? 10 : 20, r[i], i == 0 ? u"2"_s : u"3"_s});
    const int cdrom = GravarCarga(db(), carga({{718, 1}}));
    EXPECT_EQ(contar(u"SELECT nrrom_v FROM t_vendas WHERE nrven_v = 718"_s), cdrom);
    EXPECT_EQ(tpent(718), u"R"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 718"_s), 2);
    // The earlier rows are not claimed by the load: they stay without its number, though the order
    // itself is tied to it.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 718 AND nrrom = ?"_s, {cdrom}), 0);
    // A line is marked 'S' along with its new separation row; these lines got none and so keep
    // 'N'.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsven WHERE nrven_iv = 718 AND entregue = 'N'"_s), 2);
}

// What a line has separated counts its rows on any load but not the
// cancelled ones: a line whose separation was cancelled goes on the load
// whole, a line separated on another load gets no new row.
TEST_P(CargasTest, ACancelledSeparationDoesNotCountAndOneOnAnotherLoadDoes)
{
    const QList<int> r = pedido(719, 1, "E", {{10, "2", "10"}, {20, "3", "5", 2}});
    // A row with stsep 'C' adds nothing to what is separated, so the line still lacks 2 - 0 = 2
    // and gets a new row for all of it.
    db().command(u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep) "
                 "VALUES (719, 1, 10, 1, ?, 2, 'C')"_s,
                 {r[0]});
    // This row is active, though on another load, and covers the whole line: 3 - 3 = 0, so no row
    // is added and the line stays 'N'.
    db().command(u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep, nrrom, emprom) "
                 "VALUES (719, 1, 20, 1, ?, 3, 'A', 98765, 1)"_s,
                 {r[1]});
    const int cdrom = GravarCarga(db(), carga({{719, 1}}));
    QSqlQuery q = db().exec(u"SELECT seqitsven, qtdesep FROM t_itsep WHERE nrven = 719 AND nrrom = ? ORDER BY seqitsven"_s,
                            {cdrom});
    QStringList novas;
    while (q.next())
        novas << u"%1|%2"_s.arg(q.value(0).toInt()).arg(Currency::fromVariant(q.value(1)).toString(2));
    EXPECT_EQ(novas, QStringList{u"%1|2,00"_s.arg(r[0])}) << novas.join(u' ').toStdString();
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[0]}), u"S"_s);
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE registro = ?"_s, {r[1]}), u"N"_s);
}

// A load is stored whole or not at all. The test reaches this by two ways: orders that are refused
// beforehand and an insert that fails during the save.
TEST_P(CargasTest, AnOrderOnAnotherLoadOrAFailureLeavesNoLoadAtAll)
{
    pedido(720, 1, "E", {{10, "1"}});
    pedido(721, 1, "E", {{10, "1"}});
    pedido(722, 1, "E", {{10, "1"}});
    db().command(u"UPDATE t_vendas SET status_v = 'C' WHERE nrven_v = 722"_s);
    const int primeira = GravarCarga(db(), carga({{720, 1}}));
    // Counted after the first load is stored, so that any header left behind by a failed save
    // shows up as a difference.
    const qint64 cargas = contar(u"SELECT COUNT(*) FROM t_romfre"_s);
    // The good order 721 comes first in the list, so an order tied before the others were checked
    // would be noticed. The message names all the offending orders at once, 720 for its load and
    // 722 for its cancelled status, not just the first.
    EXPECT_EQ(MensagemDoErro([&] { GravarCarga(db(), carga({{721, 1}, {720, 1}, {722, 1}})); }),
              u"Pedido(s) já em outro romaneio ou cancelado(s): 720, 722. Nenhum romaneio foi gravado."_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_romfre"_s), cargas);
    EXPECT_EQ(contar(u"SELECT COALESCE(nrrom_v, 0) FROM t_vendas WHERE nrven_v = 721"_s), 0);
    EXPECT_EQ(contar(u"SELECT nrrom_v FROM t_vendas WHERE nrven_v = 720"_s), primeira);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 721"_s), 0);

    // With inserts into t_itsep failing, the separation cannot be written. Neither the load header
    // nor the order's number and state may survive that, which takes one transaction around the
    // whole save.
    injectFailure(db(), u"t_itsep"_s, u"INSERT"_s);
    EXPECT_EQ(MensagemDoErro([&] { GravarCarga(db(), carga({{721, 1}})); }).isEmpty(), false);
    // The failure is lifted before the checks, so that it cannot affect what follows.
    removeInjectedFailure(db(), u"t_itsep"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_romfre"_s), cargas);
    EXPECT_EQ(contar(u"SELECT COALESCE(nrrom_v, 0) FROM t_vendas WHERE nrven_v = 721"_s), 0);
    EXPECT_EQ(tpent(721), u"E"_s);
    // An empty list is refused with a message of its own, so a load without orders is not stored.
    EXPECT_EQ(MensagemDoErro([&] { GravarCarga(db(), carga({})); }), u"Qtde de pedidos=0, favor selecionar!"_s);
}

TEST_P(CargasTest, TheQuickLoadStampsOrdersByNumberAndCompany)
{
    pedido(730, 1, "E", {{10, "2"}});
    pedido(731, 1, "E", {{20, "4", "2", 2}});
    CargaRapidaParaGravar c;
    c.cdemp = 1;
    c.motorista = 4;
    c.cdusu = u"CAIXA1"_s;
    c.agora = agora;
    c.pedidos = {{{730, 1}, agora, u"09:00"_s, u"MARIA SILVA"_s, money("20")}, {{731, 1}, agora, u"09:10"_s, u"MARIA SILVA"_s, money("8")}};
    // The goods are held apart from the orders, as one list for the whole load. Taking an order
    // off therefore needs both steps below, the goods with RetirarMercadorias and the entry in
    // pedidos; doing one alone would leave the lists disagreeing.
    c.mercadorias = MercadoriasDoPedido(db(), {730, 1}) + MercadoriasDoPedido(db(), {731, 1});
    RetirarMercadorias(c.mercadorias, MercadoriasDoPedido(db(), {731, 1}));
    c.pedidos.removeLast();
    // The goods of 731 are gone completely: an item that falls to zero leaves the list rather than
    // staying with quantity 0.
    ASSERT_EQ(c.mercadorias.size(), 1);
    const int cdrom = GravarCargaRapida(db(), c);
    EXPECT_EQ(contar(u"SELECT nrrom_v FROM t_vendas WHERE nrven_v = 730 AND cdemp_v = 1"_s), cdrom);
    EXPECT_EQ(contar(u"SELECT COALESCE(nrrom_v, 0) FROM t_vendas WHERE nrven_v = 731"_s), 0);
    // The hour stored is that of the saving, taken from agora, not the 09:00 that the order's
    // entry carries.
    EXPECT_EQ(texto(u"SELECT horconf_v FROM t_vendas WHERE nrven_v = 730 AND cdemp_v = 1"_s), u"14:30"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT pesobr FROM t_romfre WHERE cdrom = ?"_s, {cdrom})), money("4"));
    EXPECT_EQ(texto(u"SELECT obs FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"Montado pela consulta de pedidos"_s);
    EXPECT_EQ(contar(u"SELECT motoris FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 4);
    EXPECT_FALSE(MensagemDoErro([&] { GravarCargaRapida(db(), c); }).isEmpty()) << "already on a load";
    // The goods are still filled in here; having no orders is enough for the refusal.
    c.pedidos.clear();
    EXPECT_EQ(MensagemDoErro([&] { GravarCargaRapida(db(), c); }), u"Qtde de pedidos=0, favor selecionar!"_s);
}

TEST_P(CargasTest, TheDriversDayGivesTheQuickLoadItsOrdersAndSummedGoods)
{
    pedido(735, 1, "E", {{10, "2"}, {20, "1", "3", 2}});
    pedido(736, 1, "E", {{10, "3"}, {30, "1", "1", 1, "N", "0", "S"}}); // a raw-material line does not travel
    pedido(737, 1, "E", {{10, "9"}});                                    // on a load already
    pedido(738, 1, "E", {{10, "9"}});                                    // another driver's
    // Giving 738 no driver here keeps it out of the day. The update on 737 below it ties that
    // order to a load, which excludes it in another way.
    db().command(u"UPDATE t_vendas SET codconf_v = 4, emisven_v = '2026-05-04 10:00:00', horaven_v = '10:00' "
                 "WHERE nrven_v IN (735, 736, 737)"_s);
    // A name recorded on the order itself replaces the registered customer's name, as the expected
    // ANA BALCAO shows.
    db().command(u"UPDATE t_vendas SET nomeidcx = 'ANA BALCAO' WHERE nrven_v = 736"_s);
    db().command(u"UPDATE t_vendas SET nrrom_v = 99, emprom = 1 WHERE nrven_v = 737"_s);
    const CargaDoMotorista c = CargaRapidaDoMotorista(db(), 4, QDate(2026, 5, 4));
    QStringList pedidos, mercadorias;
    for (const auto &p : c.pedidos)
        pedidos << u"%1 %2 %3"_s.arg(p.chave.nrven).arg(p.cliente, p.hora);
    for (const auto &m : c.mercadorias)
        mercadorias << u"%1 %2 %3"_s.arg(m.cditem).arg(m.deitem, m.qtde.toString(2));
    EXPECT_EQ(pedidos, (QStringList{u"736 ANA BALCAO 10:00"_s, u"735 MARIA SILVA 10:00"_s}));
    // The same item on different orders is summed into one entry: 2 of item 10 on 735 and 3 on 736
    // make 5. Item 30 is missing because its line is raw material, and the entries do not follow
    // the item code, as 20 comes before 10.
    EXPECT_EQ(mercadorias, (QStringList{u"20 AREIA MEDIA M3 M3 1,00"_s, u"10 CIMENTO CP II 50KG SC 5,00"_s}));
}

TEST_P(CargasTest, TheGatePrintsInItsOrderThenAuthorisesWithTheCorrectedExit)
{
    pedido(740, 1, "E", {{10, "1"}});
    pedido(741, 1, "E", {{10, "1"}});
    const int cdrom = GravarCarga(db(), carga({{740, 1}, {741, 1}}));
    // A load of another company gets the same message as one that does not exist.
    EXPECT_EQ(MensagemDoErro([&] { AbrirRomaneioNaPortaria(db(), cdrom, 3, false, false); }),
              u"Número de Romaneio não existe ou é de outra empresa!"_s);
    RomaneioNaPortaria r = AbrirRomaneioNaPortaria(db(), cdrom, 1, false, false);
    EXPECT_EQ(r.motorista, u"JOSE MOTORISTA"_s);
    EXPECT_EQ(r.veiculo, u"CAMINHAO BAU BRANCO"_s);
    // With no report ticked the printing is refused, so the load is not authorised by an empty
    // request.
    EXPECT_EQ(MensagemDoErro([&] { ImprimirNaPortaria(db(), r, {}, {}, u"PORTEIRO"_s); }),
              u"Favor selecionar um tipo de relatório a ser impresso!"_s);
    QStringList ordem;
    SaidasDaPortaria saidas;
    // The outputs are callbacks, so the test can record their sequence in ordem instead of
    // printing. The manifest gets the orders as one list, while requisitions are asked for one
    // order at a time.
    saidas.manifesto = [&](const RomaneioNaPortaria &, const QList<PedidoDoRomaneio> &p) {
        ordem << u"manifesto %1"_s.arg(p.size());
    };
    saidas.requisicoes = [&](const ChaveDoPedido &p, int) { ordem << u"req %1"_s.arg(p.nrven); };
    saidas.listagem = [&](int, int) { ordem << u"listagem"_s; };
    saidas.etiquetas = [&](int, int) { ordem << u"etiquetas"_s; };
    // The exit date, hour and initial reading are corrected in the opened record and reach the
    // database through the printing call; they differ from the values of carga() so that the
    // change is visible.
    r.dtsaida = QDateTime(QDate(2026, 5, 5), QTime());
    r.hrsai = u"07:15"_s;
    r.kmini = 5123;
    // The four choices stand for manifest, requisitions, listing and labels, in that order, which
    // is also the order in which they are produced.
    ImprimirNaPortaria(db(), r, {true, true, true, true}, saidas, u"PORTEIRO"_s);
    EXPECT_EQ(ordem, (QStringList{u"manifesto 2"_s, u"req 740"_s, u"req 741"_s, u"listagem"_s, u"etiquetas"_s}));
    EXPECT_EQ(texto(u"SELECT impsn FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"S"_s);
    EXPECT_EQ(texto(u"SELECT usuautorizou FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"PORTEIRO"_s);
    EXPECT_EQ(texto(u"SELECT hrsai FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"07:15"_s);
    EXPECT_EQ(contar(u"SELECT kmini FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 5123);
    EXPECT_EQ(LerRomaneio(db(), cdrom, 1)->dtsaida.date(), QDate(2026, 5, 5));

    // The load is marked as printed now, so opening it again needs the reprint right, the last
    // argument. The one before it is the administrator flag.
    EXPECT_EQ(MensagemDoErro([&] { AbrirRomaneioNaPortaria(db(), cdrom, 1, false, false); }),
              u"Você não tem acesso a reimpressão deste romaneio!"_s);
    EXPECT_NO_THROW(AbrirRomaneioNaPortaria(db(), cdrom, 1, false, true));
    // A failing printout leaves a new load unauthorised.
    pedido(742, 1, "E", {{10, "1"}});
    const int outro = GravarCarga(db(), carga({{742, 1}}));
    // The replaced listing throws, and the error has to reach the caller. Since impsn stays empty,
    // the mark is not kept unless the chosen outputs succeed; otherwise a failed first printout
    // would already need the reprint right.
    saidas.listagem = [](int, int) { throw Error(u"Impressora desligada"_s); };
    RomaneioNaPortaria r2 = AbrirRomaneioNaPortaria(db(), outro, 1, false, false);
    EXPECT_THROW(ImprimirNaPortaria(db(), r2, {false, false, true, false}, saidas, u"PORTEIRO"_s), Error);
    EXPECT_EQ(texto(u"SELECT COALESCE(impsn, '') FROM t_romfre WHERE cdrom = ?"_s, {outro}), QString());
}

// Once the truck is back (an arrival date), only an administrator prints the
// load again at the gate; the reprint right is not enough.
TEST_P(CargasTest, AWrittenOffLoadIsPrintedAtTheGateByAnAdministratorOnly)
{
    pedido(745, 1, "E", {{10, "1"}});
    const int cdrom = GravarCarga(db(), carga({{745, 1}}));
    // The arrival date is set directly, without a write-off, to isolate the rule that depends on
    // it.
    db().command(u"UPDATE t_romfre SET dtcheg = '2026-05-04 00:00:00', impsn = 'S' WHERE cdrom = ?"_s, {cdrom});
    for (const bool podeReimprimir : {false, true})
        EXPECT_EQ(MensagemDoErro([&] { AbrirRomaneioNaPortaria(db(), cdrom, 1, false, podeReimprimir); }),
                  u"Impressão permitida somente para usuários administradores."_s)
            << podeReimprimir;
    // The administrator flag is enough by itself: the load is marked as printed and the reprint
    // right is false, yet it opens.
    EXPECT_EQ(AbrirRomaneioNaPortaria(db(), cdrom, 1, true, false).cdrom, cdrom);
}

// Follows three orders of one load through a return, the write-off of the load and a second trip.
// The sequence matters, as later refusals rest on the states left by earlier steps.
TEST_P(CargasTest, WriteOffsAndReturnsOfALoad)
{
    pedido(750, 1, "E", {{10, "1"}});
    pedido(751, 1, "E", {{10, "2", "10", 1, "N", "2"}}); // a line already attended
    pedido(752, 1, "E", {{20, "1", "4", 2}});
    const int cdrom = GravarCarga(db(), carga({{750, 1}, {751, 1}, {752, 1}}));
    // Order 751 has 2 attended of 2 and invoices are needed, so it leaves the saving as "P" and
    // not "R".
    EXPECT_EQ(tpent(751), u"P"_s);

    // The return first, with the load typed on "Por Romaneio".
    EXPECT_EQ(MensagemDoErro([&] { RetornarPedido(db(), {752, 0, 2, u"AUSENTE"_s, {}, {}}, baixa()); }),
              u"Clique no botão \"Por Romaneio\" e Informe  o Número do Romaneio deste Pedido antes de retorná-lo!"_s);
    // Reasons made of blanks count as empty; at least one of the three lines needs real text.
    EXPECT_EQ(MensagemDoErro([&] { RetornarPedido(db(), {752, cdrom, 2, u"  "_s, u" "_s, {}}, baixa()); }),
              u"É obrigatório informar o motivo do retorno nos campos de observações!"_s);
    EXPECT_EQ(MensagemDoErro([&] { RetornarPedido(db(), {752, cdrom + 50, 2, u"AUSENTE"_s, {}, {}}, baixa()); }),
              u"O pedido 752 está no romaneio %1, não no romaneio %2!"_s.arg(cdrom).arg(cdrom + 50));
    // The result describes the order and its lines as read for the return; the line's registro is
    // used again further down to check the second separation.
    const PedidoParaRetorno ret = RetornarPedido(db(), {752, cdrom, 2, u"CLIENTE AUSENTE"_s, u"VOLTAR SEGUNDA"_s, {}}, baixa());
    EXPECT_EQ(ret.nrrom, cdrom);
    ASSERT_EQ(ret.itens.size(), 1);
    // A return undoes what the load did to the order: its separation rows are deleted and its line
    // goes back to 'N'. Without that, a later load would find the line already separated and add
    // no row.
    EXPECT_EQ(tpent(752), u"C"_s);
    EXPECT_EQ(texto(u"SELECT stprod FROM t_vendas WHERE nrven_v = 752"_s), u"N"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_itsep WHERE nrven = 752"_s), 0);
    EXPECT_EQ(texto(u"SELECT entregue FROM t_itsven WHERE nrven_iv = 752"_s), u"N"_s);
    EXPECT_EQ(contar(u"SELECT cdrom FROM t_romret WHERE nrven_v = 752"_s), cdrom);
    EXPECT_EQ(contar(u"SELECT empret FROM t_romret WHERE nrven_v = 752"_s), 2);
    // The limit is one return per load, and both the reading and the recording enforce it, so a
    // caller that skips the reading is refused as well.
    EXPECT_EQ(MensagemDoErro([&] { LerPedidoParaRetorno(db(), 752, baixa()); }),
              u"Não é possível retornar o pedido mais de 1x pro mesmo romaneio!"_s);
    EXPECT_EQ(MensagemDoErro([&] { RetornarPedido(db(), {752, cdrom, 2, u"DE NOVO"_s, {}, {}}, baixa()); }),
              u"Não é possível retornar o pedido mais de 1x pro mesmo romaneio!"_s);

    // Then the load, with 751 unticked; a bad arrival writes nothing.
    const QList<PedidoNoRomaneio> lista = PedidosParaBaixaDoRomaneio(db(), cdrom, baixa());
    // The returned order is still listed for the load, so the list holds three and not two.
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].texto(), u"00000750 MARIA SILVA"_s);
    // The pairs are the ticked orders, with 751 left out on purpose and the returned 752 left in.
    // The arrival is text in day/month/year form, and 31 February is not a date, so the first
    // attempt must fail.
    BaixaDoRomaneio b{cdrom, {{750, 1}, {752, 1}}, u"31/02/2026"_s, u"18:40"_s, 5230, u"SEM OCORRENCIAS"_s};
    EXPECT_EQ(MensagemDoErro([&] { BaixarRomaneio(db(), b, baixa()); }), u"Data de chegada inválida!"_s);
    // An empty usubaixou shows that the load is still open after the bad date, which lets the
    // corrected attempt go through.
    EXPECT_EQ(texto(u"SELECT COALESCE(usubaixou, '') FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), QString());
    b.chegada = u"04/05/2026"_s;
    BaixarRomaneio(db(), b, baixa());
    EXPECT_EQ(tpent(750), u"O"_s);
    EXPECT_EQ(tpent(751), u"P"_s) << "unticked: keeps its state";
    EXPECT_EQ(tpent(752), u"C"_s) << "the returned order stays returned";
    EXPECT_EQ(texto(u"SELECT usubaixou FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"BAIXADOR"_s);
    EXPECT_EQ(contar(u"SELECT kmfin FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), 5230);
    EXPECT_EQ(texto(u"SELECT hrche FROM t_romfre WHERE cdrom = ?"_s, {cdrom}), u"18:40"_s);
    // A load is written off once. Both the write-off and the listing that precedes it refuse,
    // naming the user who did it.
    EXPECT_EQ(MensagemDoErro([&] { BaixarRomaneio(db(), b, baixa()); }), u"Romaneio já baixado por BAIXADOR"_s);
    EXPECT_EQ(MensagemDoErro([&] { PedidosParaBaixaDoRomaneio(db(), cdrom, baixa()); }), u"Romaneio já baixado por BAIXADOR"_s);
    EXPECT_EQ(MensagemDoErro([&] { PedidosParaBaixaDoRomaneio(db(), cdrom + 9, baixa()); }), u"Romaneio Inválido!"_s);

    // The order written off alone follows the load's rule.
    BaixarPedido(db(), 751, u"ENTREGUE NO VIZINHO"_s, baixa());
    EXPECT_EQ(tpent(751), u"P"_s);
    EXPECT_EQ(texto(u"SELECT obsven_v FROM t_vendas WHERE nrven_v = 751"_s), u"ENTREGUE NO VIZINHO"_s);
    // The three refusals follow from the states reached: 750 is "O", 752 is "C" after its return,
    // and 799 was not seeded.
    EXPECT_EQ(MensagemDoErro([&] { LerPedidoParaBaixa(db(), 750, 1); }), u"Pedido já baixado!"_s);
    EXPECT_EQ(MensagemDoErro([&] { LerPedidoParaBaixa(db(), 752, 1); }), u"Pedido Cancelado!"_s);
    EXPECT_EQ(MensagemDoErro([&] { LerPedidoParaBaixa(db(), 799, 1); }), u"Pedido Inválido!"_s);

    // Back from one load, the order goes out on another and may return from it.
    const int segunda = GravarCarga(db(), carga({{752, 1}}));
    EXPECT_EQ(tpent(752), u"R"_s);
    // The full quantity is separated again, as the return had deleted the first row.
    EXPECT_EQ(separado(752, 1, ret.itens[0].registro), money("1"));
    const PedidoParaRetorno p = LerPedidoParaRetorno(db(), 752, baixa());
    // A former return on another load is reported as a flag and does not block; the refusal
    // concerns the same load, so the next call succeeds and adds a second record.
    EXPECT_TRUE(p.jaRetornou);
    RetornarPedido(db(), {752, segunda, 1, u"ENDERECO ERRADO"_s, {}, {}}, baixa());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_romret WHERE nrven_v = 752"_s), 2);
}

// The state a write-off gives, by load and alone, for each setting of
// ROMSEMNF and each kind of order: "O" unless loads need invoices and an
// active line was already wholly attended ("P"); the production state "E"
// for such a line, else "N".
TEST_P(CargasTest, TheWriteOffStateFollowsTheSettingAndTheAttendedLines)
{
    // The attended line alone decides stprod, whatever semNota says, while tpent needs both
    // conditions for "P". The case of semNota with an attended line shows the difference: "O"
    // together with "E".
    const struct
    {
        const char *caso;
        bool semNota, atendida, sozinho;
        const char *tpent, *stprod;
    } casos[] = {
        {"by load, invoices needed, nothing attended", false, false, false, "O", "N"},
        {"by load, invoices needed, a line attended", false, true, false, "P", "E"},
        {"by load, no invoice needed, a line attended", true, true, false, "O", "E"},
        {"alone, invoices needed, nothing attended", false, false, true, "O", "N"},
        {"alone, invoices needed, a line attended", false, true, true, "P", "E"},
        {"alone, no invoice needed, a line attended", true, true, true, "O", "E"},
    };
    qint64 nrven = 770;
    for (const auto &c : casos) {
        ++nrven;
        // The unattended cases still have 1 of 2 attended, so they also show that a partly
        // attended line does not count. The second line is unattended in all of them: one wholly
        // attended line is enough.
        pedido(nrven, 1, "E", {{10, "2", "10", 1, "N", c.atendida ? "2" : "1"}, {20, "1", "5", 2}});
        const int cdrom = GravarCarga(db(), carga({{nrven, 1}}, c.semNota));
        if (c.sozinho)
            BaixarPedido(db(), nrven, u"OBS"_s, baixa(c.semNota));
        else
            BaixarRomaneio(db(), {cdrom, {{nrven, 1}}, u"04/05/2026"_s, u"18:00"_s, 0, QString()}, baixa(c.semNota));
        EXPECT_EQ(tpent(nrven), QString::fromLatin1(c.tpent)) << c.caso;
        EXPECT_EQ(texto(u"SELECT stprod FROM t_vendas WHERE nrven_v = ?"_s, {nrven}), QString::fromLatin1(c.stprod)) << c.caso;
    }
}

TEST_P(CargasTest, TheCompanyOfAnOrderNumber)
{
    pedido(760, 3, "E", {{30, "1", "1", 3}});
    pedido(761, 1, "E", {{10, "1"}});
    // The company passed in does not limit the search: 760 is found in company 3 when asked from
    // 1. Zero means that no order has the number.
    EXPECT_EQ(EmpresaDoPedido(db(), 760, 1), 3);
    EXPECT_EQ(EmpresaDoPedido(db(), 761, 2), 1);
    EXPECT_EQ(EmpresaDoPedido(db(), 762, 1), 0);
}

// The return reasons of an order, oldest first whatever order they were
// recorded in: for whom, when and by whom, the three lines joined by one
// blank (an empty first line adds none), each record closed by a line of
// its own; another company's order of the same number keeps its reasons.
TEST_P(CargasTest, TheReturnReasonsOfAnOrderAreToldOldestFirst)
{
    // For whom, order, company of the order, day, user, three lines, load.
    for (const QString &valores : {u"3, 762, 1, '2026-05-03 00:00:00', 'ANA', '', 'PORTAO', 'FECHADO', 9"_s,
                                   u"2, 762, 1, '2026-05-01 00:00:00', 'JOAO', 'CLIENTE', 'AUSENTE', '', 7"_s,
                                   u"1, 762, 2, '2026-04-30 00:00:00', 'RUI', 'OUTRA', 'EMPRESA', '', 5"_s})
        db().command(u"INSERT INTO t_romret (empret, nrven_v, empven, data, usuario, obsret1, obsret2, obsret3, cdrom) "
                     "VALUES (%1)"_s.arg(valores));
    // The rows were inserted newest first, so the sequence comes from their dates. The empty first
    // line of 03/05 leaves no blank before PORTAO, and the empty third line of 01/05 leaves none
    // after AUSENTE.
    EXPECT_EQ(MotivosDoRetorno(db(), {762, 1}),
              u"Para: DEPOSITO\n01/05/2026 por JOAO\nCLIENTE AUSENTE\n\n"
              "Para: FILIAL\n03/05/2026 por ANA\nPORTAO FECHADO\n"_s);
    EXPECT_EQ(MotivosDoRetorno(db(), {762, 3}), QString()) << "an order with no returns";
}

// GoogleTest runs TEST_P bodies just for a suite that has been instantiated with parameters, so
// the name given here has to match the class used by the tests above.
VX_DB_TEST_SUITE(CargasTest);

} // namespace
} // namespace vx::test
