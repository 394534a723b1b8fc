// The collection desk on both engines: who owes under each filter, what
// each title owes at its base date (the figure the settlement charges), and
// the few columns the desk writes.
#include "tests/finance/FinanceFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/report/DisplayList.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "finance/receivables/BaixaDeReceber.h"
#include "finance/receivables/CartasDeCobranca.h"
#include "finance/receivables/ResumoDeCobranca.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::FiltroDaCobranca;

// Fixture for the desk's lists, statements and writes. It adds six titles on top of the customers
// and carriers that FinanceTest provides, so the expected strings below can be worked out by hand
// with today at 25/03/2024. Customer 10 owes on titles 1 and 2, customer 30 on title 3 and
// customer 0 on title 4; titles 5 and 6 exist only to be left out. A change to any of these
// amounts, dates or carriers moves the figures in nearly every test of the class.
class CollectionDeskTest : public FinanceTest
{
protected:
    // The base fixture runs first because the inserts need its session and its customers 10 and
    // 30. The titles are created open, and the status and paid part are then set by UPDATE.
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A return from the base SetUp does not stop this one, so a skipped engine or a failed
        // connection has to be checked here before db() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Customer 0 shares city and state with customer 10. A filter by SAO PAULO must therefore
        // still leave him out by his code, not by his address.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, ESTCLI) VALUES (0, 1, 'CONSUMIDOR', "
                     "'SAO PAULO', 'SP')"_s);
        a = titulo(1, 1, "100", QDate(2024, 3, 15), "0.33", "2");                 // 10 days late
        b = titulo(2, 1, "50", QDate(2024, 4, 10), "0.33", "2");                  // not yet due
        // The only title on carrier 237 and the only open one of customer 30, due before the
        // period used by the date case. Carrier, period and customer filters can each be told
        // apart by it.
        c = titulo(3, 1, "200", QDate(2024, 3, 1), "0", "0", 30, 1, 237);
        titulo(4, 1, "30", QDate(2024, 3, 20), "0", "0", 0);                      // customer 0
        const int quitado = titulo(5, 1, "70", QDate(2024, 3, 5));
        const int cancelado = titulo(6, 1, "80", QDate(2024, 3, 10), "0", "0", 30);
        // PCTIT is an amount already paid, not a percentage: 50 less 20 leaves 30, and 200 less
        // 150 leaves 50. Customer 10 thus sums to 150 owed, 20 paid and 130 open.
        db().command(u"UPDATE T_REC SET PCTIT = 20 WHERE AUTOCOD = ?"_s, {b});
        db().command(u"UPDATE T_REC SET PCTIT = 150 WHERE AUTOCOD = ?"_s, {c});
        db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = ?"_s, {quitado});
        db().command(u"UPDATE T_REC SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {cancelado});
    }
    // The starting filter of each case: no dates and no customer, only the company whose customer
    // register is read. That company is not the company of the titles, which stays open here; a
    // title of company 2 belonging to a customer of company 1 is still counted.
    static FiltroDaCobranca semPeriodo()
    {
        FiltroDaCobranca f;
        f.empresaDoCadastro = 1;
        return f;
    }
    // One row per customer as code|titles|credit|debit|balance, in the order the query returned
    // them, so a comparison checks the figures and the sort together. The invariant format keeps
    // the decimal point whatever the locale.
    QStringList resumo(const FiltroDaCobranca &f)
    {
        QStringList out;
        for (const finance::ClienteEmCobranca &x : finance::ResumoDeCobranca(db(), f))
            out << u"%1|%2|%3|%4|%5"_s.arg(x.cdcli).arg(x.qtdeTit).arg(x.credito.toInvariantString(2),
                                                                    x.debito.toInvariantString(2),
                                                                    x.saldo.toInvariantString(2));
        return out;
    }
    // AUTOCOD keys of titles 1, 2 and 3, as titulo() returned them. Tests use these and not the
    // title numbers wherever a row of T_REC is addressed.
    int a = 0, b = 0, c = 0;
};

TEST_P(CollectionDeskTest, TheSummaryListsWhoOwesUnderEachFilter)
{
    // Each case changes a fresh filter and names the whole expected list. With no order chosen the
    // customers come by name, JOAO LIMA (30) before MARIA (10), which is also the city order, RIO
    // DE JANEIRO before SAO PAULO.
    const struct
    {
        const char *caso;
        std::function<void(FiltroDaCobranca &)> ajuste;
        QStringList esperado;
    } casos[] = {
        {"blank ends: every customer but 0, settled and cancelled titles left out", [](FiltroDaCobranca &) {},
         {u"30|1|200.00|150.00|50.00"_s, u"10|2|150.00|20.00|130.00"_s}},
        {"customer 0 only when typed", [](FiltroDaCobranca &f) { f.cliente = u"0"_s; }, {u"0|1|30.00|0.00|30.00"_s}},
        {"one customer", [](FiltroDaCobranca &f) { f.cliente = u"10"_s; }, {u"10|2|150.00|20.00|130.00"_s}},
        {"due from the 10th to the end of the month",
         [](FiltroDaCobranca &f) {
             // Leaves title 1 alone: it is due on the 15th, while title 3 fell due on the 1st and
             // title 2 falls due on 10 April. The sums follow the period too, so customer 10 shows
             // 100 and not 150.
             f.ini = QDate(2024, 3, 10);
             f.fin = QDate(2024, 3, 31);
         },
         {u"10|1|100.00|0.00|100.00"_s}},
        {"only the start given", [](FiltroDaCobranca &f) { f.ini = QDate(2024, 4, 1); }, {u"10|1|50.00|20.00|30.00"_s}},
        {"by the paid part, largest first", [](FiltroDaCobranca &f) { f.ordem = FiltroDaCobranca::Ordem::Total; },
         {u"30|1|200.00|150.00|50.00"_s, u"10|2|150.00|20.00|130.00"_s}},
        {"by city", [](FiltroDaCobranca &f) { f.ordem = FiltroDaCobranca::Ordem::CidadeBairro; },
         {u"30|1|200.00|150.00|50.00"_s, u"10|2|150.00|20.00|130.00"_s}},
        {"the customer's city",
         [](FiltroDaCobranca &f) {
             // City and state are set together, as a choice from the city list sets them.
             f.cidade = u"SAO PAULO"_s;
             f.uf = u"SP"_s;
         },
         {u"10|2|150.00|20.00|130.00"_s}},
        {"the carrier", [](FiltroDaCobranca &f) { f.portador = 237; }, {u"30|1|200.00|150.00|50.00"_s}},
        {"a hostile city is only a text",
         [](FiltroDaCobranca &f) {
             // The quotes have to stay part of the compared value. No customer lives in a city of
             // that name, so the list is empty.
             f.cidade = u"X' OR '1'='1"_s;
             f.uf = u"SP"_s;
         },
         {}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        FiltroDaCobranca f = semPeriodo();
        k.ajuste(f);
        EXPECT_EQ(resumo(f), k.esperado);
    }
    // The customer box is free text but must hold a code. Text that is not a number stops with an
    // Error instead of being cut down to its leading 1 or giving an empty list.
    FiltroDaCobranca f = semPeriodo();
    f.cliente = u"1 OR 1=1"_s;
    EXPECT_THROW(finance::ResumoDeCobranca(db(), f), Error);
}

// "Cidade/Bairro" orders by city, then by the zone of the billing district:
// a district and a city written with accents, and in other letters than
// the customer's record has them, still find their zone on both engines.
// Listed by trade name, a customer who has none (empty, blanks only) goes
// on under his own name: his row, his letters and his statement name him.
TEST_P(CollectionDeskTest, ByTradeNameACustomerWithoutOneKeepsHisName)
{
    // Both values are put into the statement as SQL text, hence the quotes around the blanks and
    // none around NULL. The blanks matter because a test for NULL or for an empty string alone
    // would miss them on an engine that does not ignore trailing blanks.
    for (const QString &sem : {u"NULL"_s, u"'   '"_s}) {
        SCOPED_TRACE(sem.toStdString());
        db().command(u"UPDATE T_CLI SET FANTCLI = %1 WHERE CDCLI = 30"_s.arg(sem));
        FiltroDaCobranca f = semPeriodo();
        f.porNomeFantasia = true;
        QStringList nomes;
        for (const finance::ClienteEmCobranca &x : finance::ResumoDeCobranca(db(), f))
            nomes << u"%1 %2"_s.arg(x.cdcli).arg(x.decli);
        // The names are compared as well as the order: a blank trade name would also sort customer
        // 30 first, so the order alone would not show that JOAO LIMA was taken in its place.
        EXPECT_EQ(nomes.join(u" | "_s).toStdString(), "30 JOAO LIMA | 10 MARIA MODAS");
    }
}

TEST_P(CollectionDeskTest, TheCityOrderFindsTheZoneOfADistrictWrittenWithAccents)
{
    // The city is needed as well as the district, since T_BAI hangs a district on its city by
    // CODCID. The same district name may then exist in several cities with different zones.
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (90001, 'Itacoatiara', 'AM')"_s);
    db().command(u"INSERT INTO T_BAI (CODCID, DEBAI, CODZONA) VALUES (90001, 'São José', 5), (90001, 'Aleixo', 3)"_s);
    // City in capitals, district in capitals with accents and with a blank at each end: none of it
    // equals the stored 'Itacoatiara' and 'São José' byte for byte. CIDCOB is cleared so that no
    // billing city stands in for the main one.
    db().command(u"UPDATE T_CLI SET CIDCLI = ?, BAICLI = ?, ENDCLI = 'RUA A', CIDCOB = NULL WHERE CDCLI = 10"_s,
                 {u"ITACOATIARA"_s, u" SÃO JOSÉ "_s});
    db().command(u"UPDATE T_CLI SET CIDCLI = 'Itacoatiara', BAICLI = 'Aleixo', ENDCLI = 'RUA Z', CIDCOB = NULL "
                 "WHERE CDCLI = 30"_s);
    FiltroDaCobranca f = semPeriodo();
    f.ordem = FiltroDaCobranca::Ordem::CidadeBairro;
    EXPECT_EQ(resumo(f), (QStringList{u"30|1|200.00|150.00|50.00"_s, u"10|2|150.00|20.00|130.00"_s}))
        << "zone 3 (Aleixo) before zone 5 (São José)";
    // Only the zone changes between the two lists, from 5 to 1, and the order turns round. Neither
    // the customers' names nor their streets, which stay the same, could explain both results.
    db().command(u"UPDATE T_BAI SET CODZONA = 1 WHERE DEBAI = ?"_s, {u"São José"_s});
    EXPECT_EQ(resumo(f), (QStringList{u"10|2|150.00|20.00|130.00"_s, u"30|1|200.00|150.00|50.00"_s}))
        << "zone 1 (São José) before zone 3 (Aleixo)";
}

// The place of a district in "Cidade/Bairro" is the route of its zone; a
// zone without a route stands by its own code.
TEST_P(CollectionDeskTest, TheCityOrderPutsTheRouteOfTheZoneBeforeTheZoneCode)
{
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (90002, 'Parintins', 'AM')"_s);
    // Sort places that follow from these rows: Aleixo 9 by its route, Centro 2 by its route,
    // Palmares 7 by its zone code because it has no route. By zone code alone Aleixo (3) would
    // come before Centro (5), the opposite of the first expectation.
    db().command(u"INSERT INTO T_ZONA (CODZONA, CODROTA, DESCZONA) VALUES (3, 9, 'LESTE'), (5, 2, 'OESTE'), "
                 "(7, NULL, 'NORTE')"_s);
    db().command(u"INSERT INTO T_BAI (CODCID, DEBAI, CODZONA) VALUES (90002, 'Aleixo', 3), (90002, 'Centro', 5), "
                 "(90002, 'Palmares', 7)"_s);
    db().command(u"UPDATE T_CLI SET CIDCLI = 'Parintins', BAICLI = 'Aleixo', ENDCLI = 'RUA Z', CIDCOB = NULL "
                 "WHERE CDCLI = 30"_s);
    db().command(u"UPDATE T_CLI SET CIDCLI = 'Parintins', BAICLI = 'Centro', ENDCLI = 'RUA A', CIDCOB = NULL "
                 "WHERE CDCLI = 10"_s);
    FiltroDaCobranca f = semPeriodo();
    f.ordem = FiltroDaCobranca::Ordem::CidadeBairro;
    EXPECT_EQ(resumo(f), (QStringList{u"10|2|150.00|20.00|130.00"_s, u"30|1|200.00|150.00|50.00"_s}))
        << "route 2 (Centro, zone 5) before route 9 (Aleixo, zone 3)";
    // Customer 30 moves from place 9 to place 7, still behind Centro at 2. A missing route that
    // sorted ahead of everything would fail here.
    db().command(u"UPDATE T_CLI SET BAICLI = 'Palmares' WHERE CDCLI = 30"_s);
    EXPECT_EQ(resumo(f), (QStringList{u"10|2|150.00|20.00|130.00"_s, u"30|1|200.00|150.00|50.00"_s}))
        << "route 2 (Centro) before zone 7 (Palmares), which has no route";
    // Centro moves from 2 to 8, which is behind 7. A missing route that sorted after everything
    // would pass the step before and fail this one, so the two together fix the place at the zone
    // code itself.
    db().command(u"UPDATE T_ZONA SET CODROTA = 8 WHERE CODZONA = 5"_s);
    EXPECT_EQ(resumo(f), (QStringList{u"30|1|200.00|150.00|50.00"_s, u"10|2|150.00|20.00|130.00"_s}))
        << "zone 7 (Palmares) before route 8 (Centro)";
}

// Delivered sales, the titles' company and the trade name narrow or name
// the list, and "Total" puts the largest paid sum first, not the largest
// balance nor the first name: each case gives an order or a set the
// others do not.
TEST_P(CollectionDeskTest, DeliveredSalesTheCompanyAndTheTradeNameNarrowTheListAndTotalOrdersByThePaidSum)
{
    // Paid part of title 3 drops from 150 to 10, so customer 30 has the larger balance (190
    // against 170) but the smaller paid sum (10 against 20). Ordering by the wrong one of the two
    // is then visible.
    db().command(u"UPDATE T_REC SET PCTIT = 10 WHERE AUTOCOD = ?"_s, {c});
    db().command(u"UPDATE T_CLI SET FANTCLI = 'ZECA FERRAGENS' WHERE CDCLI = 30"_s);
    // Of the two sales, TPENT 'O' counts as delivered and 'B' does not. Title 1 is tied to the
    // first and title 3 to the second, while title 2 is given no sale here; the delivered list
    // keeps title 1 alone.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, TPENT) VALUES (900, 1, 'O'), (901, 1, 'B')"_s);
    db().command(u"UPDATE T_REC SET NRVEN = 900, EMPVEN = 1 WHERE AUTOCOD = ?"_s, {a});
    db().command(u"UPDATE T_REC SET NRVEN = 901, EMPVEN = 1 WHERE AUTOCOD = ?"_s, {c});
    // A title of company 2 for a customer registered in company 1. It raises customer 10 to three
    // titles and 190 while no company of titles is chosen, and is the only one left when company 2
    // is.
    titulo(7, 1, "40", QDate(2024, 3, 18), "0", "0", 10, 2);
    // Shows the name the list would print, which resumo() leaves out; choosing the trade name
    // changes both that name and the order.
    const auto nomes = [this](const FiltroDaCobranca &f) {
        QStringList out;
        for (const finance::ClienteEmCobranca &x : finance::ResumoDeCobranca(db(), f))
            out << u"%1 %2"_s.arg(x.cdcli).arg(x.decli);
        return out.join(u" | "_s).toStdString();
    };
    const struct
    {
        const char *caso;
        std::function<void(FiltroDaCobranca &)> ajuste;
        QStringList esperado;
        std::string ordem;
    } casos[] = {
        {"by name", [](FiltroDaCobranca &) {}, {u"30|1|200.00|10.00|190.00"_s, u"10|3|190.00|20.00|170.00"_s},
         "30 JOAO LIMA | 10 MARIA SOUZA"},
        {"by the paid sum, the larger balance last", [](FiltroDaCobranca &f) { f.ordem = FiltroDaCobranca::Ordem::Total; },
         {u"10|3|190.00|20.00|170.00"_s, u"30|1|200.00|10.00|190.00"_s}, "10 MARIA SOUZA | 30 JOAO LIMA"},
        {"by trade name", [](FiltroDaCobranca &f) { f.porNomeFantasia = true; },
         {u"10|3|190.00|20.00|170.00"_s, u"30|1|200.00|10.00|190.00"_s}, "10 MARIA MODAS | 30 ZECA FERRAGENS"},
        {"delivered sales only", [](FiltroDaCobranca &f) { f.somenteEntregues = true; },
         {u"10|1|100.00|0.00|100.00"_s}, "10 MARIA SOUZA"},
        {"the titles of company 2", [](FiltroDaCobranca &f) { f.empresa = 2; }, {u"10|1|40.00|0.00|40.00"_s},
         "10 MARIA SOUZA"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        FiltroDaCobranca f = semPeriodo();
        k.ajuste(f);
        EXPECT_EQ(resumo(f), k.esperado);
        EXPECT_EQ(nomes(f), k.ordem);
    }
    // The title list of the desk keeps to delivered sales too.
    FiltroDaCobranca f = semPeriodo();
    f.somenteEntregues = true;
    // The summary and the title list are separate queries that take the same filter, so the
    // delivered condition has to hold in each. The arguments after the filter are the customer's
    // code and company.
    const QList<finance::TituloEmCobranca> entregues = finance::TitulosEmCobranca(db(), f, 10, 1, hoje());
    ASSERT_EQ(entregues.size(), 1);
    EXPECT_EQ(entregues.first().autocod, a);
}

// Each city of the "Cidade" list, chosen, lists the customers of that city
// and state only: a hyphen in a city's name ends neither its name nor its
// state, and a customer with no state is found under his city.
TEST_P(CollectionDeskTest, EachCityOfTheListFindsItsOwnCustomers)
{
    // Chosen to collide: EMBU is the beginning of EMBU-GUACU, a hyphen stands both inside a name
    // and before the state, and CAMPINAS has no state at all.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CIDCLI, ESTCLI) VALUES (40, 1, 'ANA HIFEN', 'EMBU-GUACU', "
                 "'SP'), (50, 1, 'BETO EMBU', 'EMBU', 'SP'), (60, 1, 'CAIO SEM UF', 'CAMPINAS', NULL)"_s);
    titulo(40, 1, "11", QDate(2024, 3, 18), "0", "0", 40);
    titulo(50, 1, "13", QDate(2024, 3, 18), "0", "0", 50);
    titulo(60, 1, "17", QDate(2024, 3, 18), "0", "0", 60);
    QStringList achados;
    // Follows the path of the screen: an entry of the list is turned back into city and state by
    // EscolherCidadeDaCobranca, and the filter is then run. An entry split at its first hyphen
    // would look for city EMBU when EMBU-GUACU was chosen.
    for (const QString &entrada : finance::CidadesEmCobranca(db(), std::nullopt, std::nullopt)) {
        FiltroDaCobranca f = semPeriodo();
        finance::EscolherCidadeDaCobranca(f, entrada);
        QStringList codigos;
        for (const finance::ClienteEmCobranca &x : finance::ResumoDeCobranca(db(), f))
            codigos << QString::number(x.cdcli);
        // Trimmed so that the comparison does not depend on a blank after the hyphen of an entry
        // without a state.
        achados << entrada.trimmed() + u": "_s + codigos.join(u","_s);
    }
    // Customer 0 also lives in SAO PAULO and has an open title, yet that city lists 10 alone,
    // since he appears only when his code is typed.
    EXPECT_EQ(achados, (QStringList{u"CAMPINAS -: 60"_s, u"EMBU - SP: 50"_s, u"EMBU-GUACU - SP: 40"_s,
                                    u"RIO DE JANEIRO - RJ: 30"_s, u"SAO PAULO - SP: 10"_s}));
    // An empty entry sets no city condition, so the five customers 10, 30, 40, 50 and 60 all come
    // back.
    FiltroDaCobranca todos = semPeriodo();
    finance::EscolherCidadeDaCobranca(todos, u""_s);
    EXPECT_EQ(finance::ResumoDeCobranca(db(), todos).size(), 5);
}

// A customer without a billing city is written to at his main address, all
// of it; one with a billing address keeps it whole, even its postal code.
TEST_P(CollectionDeskTest, TheStatementPrintsOneWholeAddressOfEachCustomer)
{
    // Every billing column is filled, each with a value the main address does not share, so a
    // column taken from the wrong address would show in the joined line.
    db().command(u"UPDATE T_CLI SET ENDCOB = 'RUA DO PORTO', BAICOB = 'ICARAI', CIDCOB = 'NITEROI', "
                 "CEPCOB = '24020000', ESTCOB = 'RJ', COMPCOB = 'SALA 3', REFCOB = 'PERTO DA BARCA' "
                 "WHERE CDCLI = 30"_s);
    // A state and complement left in the billing columns without a city
    // belong to no address the statement prints.
    db().command(u"UPDATE T_CLI SET ESTCOB = 'MG', COMPCOB = 'FUNDOS', CIDCOB = '  ' WHERE CDCLI = 10"_s);
    // The billing city decides for the address as a whole. Choosing column by column would give
    // customer 10 the street of one address with the MG and FUNDOS of the other; his city of two
    // blanks counts as none.
    QStringList enderecos;
    QList<finance::ClienteEmCobranca> clientes = finance::ResumoDeCobranca(db(), semPeriodo());
    for (const finance::ClienteEmCobranca &x : clientes)
        enderecos << u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(x.cdcli).arg(x.endcob, x.baicob, x.cidcob, x.cepcob, x.estcob,
                                                         x.compcob, x.refcob);
    EXPECT_EQ(enderecos, (QStringList{u"30|RUA DO PORTO|ICARAI|NITEROI|24020000|RJ|SALA 3|PERTO DA BARCA"_s,
                                      u"10|RUA DAS FLORES|CENTRO|SAO PAULO|01001000|SP|CASA 2|"_s}));
    // Stops here if a customer is missing, because at(1) below needs the second entry. That entry
    // is customer 10, as the list is in name order.
    ASSERT_EQ(clientes.size(), 2);
    QTemporaryDir dir;
    const finance::EmpresaDaCobranca empresa = finance::EmpresaDaCobrancaDe(db(), 1);
    const QString arquivo = dir.filePath(u"extrato.pdf"_s);
    const finance::ClienteEmCobranca &maria = clientes.at(1);
    report::writePdf(finance::ExtratoDeCobranca(empresa, maria,
                                                finance::TitulosEmCobranca(db(), semPeriodo(), 10, 1, hoje()),
                                                QDateTime(hoje(), QTime(9, 0)), u"VENDRIX"_s),
                     arquivo);
    const QString texto = TextoDoPdf(arquivo);
    for (const QString &e : {u"Endereço: RUA DAS FLORES"_s, u"Bairro: CENTRO"_s, u"Complemento: CASA 2"_s,
                             u"Cidade: SAO PAULO"_s, u"UF: SP"_s})
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    // Checks the printed page as well as the loaded record: the leftovers in the billing columns
    // must not reach the paper by another way.
    for (const QString &e : {u"MG"_s, u"FUNDOS"_s})
        EXPECT_FALSE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
}

TEST_P(CollectionDeskTest, EachTitleOwesWhatItsSettlementCharges)
{
    const struct
    {
        const char *caso;
        // SQL for the SET clause, put into the statement as it stands; empty leaves the title at
        // the terms restored before each case.
        QString ajuste;  // an UPDATE of title `a` (100,00 due 15/03, 0,33 a day, fine 2 %)
        QString linha;   // base|dias|juros|multa|saldo
    } casos[] = {
        {"10 days late", {}, u"2024-03-25|10|3.30|2.00|105.30"_s},
        {"a base date stored before the due date counts from today", u"DTBASE = '2024-03-01 00:00:00'"_s,
         u"2024-03-25|10|3.30|2.00|105.30"_s},
        {"a later base date", u"DTBASE = '2024-03-30 00:00:00'"_s, u"2024-03-30|15|4.95|2.00|106.95"_s},
        {"interest per whole period of 7 days", u"JUROSPORPERIODO = 'S', PERIODO = 7, JURDIA = 1"_s,
         u"2024-03-25|10|1.00|2.00|103.00"_s},
        {"costs and discount", u"CUSTAS = 5, VLDESC = 3"_s, u"2024-03-25|10|3.30|2.00|107.30"_s},
        {"not yet due: nothing charged", u"VENTIT = '2024-04-10 00:00:00'"_s, u"2024-03-25|0|0.00|0.00|100.00"_s},
    };
    // How the figures arise: 10 days at 0,33 make 3,30, and with the 2,00 fine 105,30. The later
    // base date gives 15 days, so 4,95 and 106,95. With periods of 7 days, 10 days hold one whole
    // period, so 1,00. Costs of 5 less a discount of 3 add 2,00, so 107,30.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        // Puts back each column a case may change, because all cases share one title and a base
        // date or period left over would alter the next result.
        db().command(u"UPDATE T_REC SET DTBASE = NULL, JUROSPORPERIODO = NULL, PERIODO = NULL, JURDIA = 0.33, "
                     "CUSTAS = 0, VLDESC = 0, VENTIT = '2024-03-15 00:00:00' WHERE AUTOCOD = ?"_s,
                     {a});
        if (!k.ajuste.isEmpty())
            db().command(u"UPDATE T_REC SET %1 WHERE AUTOCOD = ?"_s.arg(k.ajuste), {a});
        const QList<finance::TituloEmCobranca> titulos = finance::TitulosMarcados(db(), {a}, hoje());
        ASSERT_EQ(titulos.size(), 1);
        const finance::TituloEmCobranca &t = titulos.first();
        EXPECT_EQ(u"%1|%2|%3|%4|%5"_s.arg(t.base.toString(u"yyyy-MM-dd"_s)).arg(t.dias).arg(
                      t.devido.juros.toInvariantString(2), t.devido.multa.toInvariantString(2),
                      t.devido.total.toInvariantString(2)),
                  k.linha);
        // The settlement opened from the desk starts at the same date and asks the same.
        const auto baixa = finance::TituloPorChave(db(), a, 1);
        ASSERT_TRUE(baixa);
        // The desk and the settlement reach the amount by separate paths: the desk's base date is
        // passed through DataInicialDaBaixa and the charge is computed again from the stored
        // title. Comparing the totals catches a rule changed on one side only.
        const finance::CalculoDaBaixa calculo = finance::CalcularBaixa(
            *baixa, finance::DataInicialDaBaixa(baixa->ventit, t.base, hoje()));
        EXPECT_EQ(calculo.total, t.devido.total);
    }

    // One customer's titles under the period, by due date; the list's totals.
    FiltroDaCobranca f = semPeriodo();
    // The last case left the title due on 10 April, the same day as title 2. Without this reset it
    // would owe no charges and the order by due date would be undecided.
    db().command(u"UPDATE T_REC SET VENTIT = '2024-03-15 00:00:00' WHERE AUTOCOD = ?"_s, {a});
    const QList<finance::TituloEmCobranca> dele = finance::TitulosEmCobranca(db(), f, 10, 1, hoje());
    ASSERT_EQ(dele.size(), 2);
    EXPECT_EQ(dele[0].autocod, a);
    EXPECT_EQ(dele[1].autocod, b);
    const finance::TotaisDosTitulos tt = finance::TotalizarTitulos(dele);
    // The principal is the full value of the titles, 100 and 50, without taking off the 20 already
    // paid on title 2; the balance does take it off.
    EXPECT_EQ(tt.principal, reais("150"));
    EXPECT_EQ(tt.saldo, reais("135.30")) << "105,30 and the 30,00 left of the title not yet due";
    f.fin = QDate(2024, 3, 31);
    EXPECT_EQ(finance::TitulosEmCobranca(db(), f, 10, 1, hoje()).size(), 1);
}

// The register keeps a carrier's code as typed ("001"), a title keeps it as
// a number: each title names its own carrier, the first registered under
// that number, as the carrier list of the head and the other screens do.
TEST_P(CollectionDeskTest, EachTitleNamesItsCarrierWhateverTheZerosOfItsCode)
{
    // The codes '001' and '1' are both carrier 1. Matching by number would return title 1 twice,
    // once with each name, unless a single register row is picked.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('001', 'BANCO DO BRASIL', 'S'), "
                 "('1', 'BB REPETIDO', 'S'), ('0104', 'CAIXA ECONOMICA', 'S')"_s);
    db().command(u"UPDATE T_REC SET CODPOR = 1 WHERE AUTOCOD = ?"_s, {a});
    db().command(u"UPDATE T_REC SET CODPOR = 104 WHERE AUTOCOD = ?"_s, {b});
    const QList<finance::TituloEmCobranca> titulos = finance::TitulosEmCobranca(db(), semPeriodo(), 10, 1, hoje());
    QStringList vistos;
    for (const finance::TituloEmCobranca &t : titulos)
        vistos << u"%1|%2|%3"_s.arg(t.nrtit).arg(t.codpor).arg(t.deban);
    EXPECT_EQ(vistos.join(u" ; "_s).toStdString(), "1|1|BANCO DO BRASIL ; 2|104|CAIXA ECONOMICA");
    QStringList marcados;
    // The marked titles come by due date, 1 March, 15 March and 10 April, and not in the order a,
    // b, c in which the keys were given.
    for (const finance::TituloEmCobranca &t : finance::TitulosMarcados(db(), {a, b, c}, hoje()))
        marcados << u"%1|%2"_s.arg(t.nrtit).arg(t.deban);
    EXPECT_EQ(marcados.join(u" ; "_s).toStdString(), "3|BRADESCO ; 1|BANCO DO BRASIL ; 2|CAIXA ECONOMICA");
}

TEST_P(CollectionDeskTest, TheDeskWritesOnlyWhatTheUserChanged)
{
    // Another terminal changed the rate meanwhile: a change of the fine must
    // not put the screen's old rate back.
    db().command(u"UPDATE T_REC SET JURDIA = 9, CUSTAS = 4 WHERE AUTOCOD = ?"_s, {a});
    // Only the fields assigned in the change are written; one left unset means the column keeps
    // what the database has now. Here the fine is set, so the rate 9 and the costs 4 must survive.
    finance::AlteracaoDoTitulo multa;
    multa.mulven = reais("5");
    // The server's time is read before and after the write, and DTSTA must fall between the two. A
    // stamp from the terminal's clock would lie outside.
    const QDateTime antes = agoraNoServidor();
    finance::GravarAlteracaoDoTitulo(db(), {a, 1}, multa);
    EXPECT_EQ(rows(u"SELECT JURDIA, MULVEN, CUSTAS FROM T_REC WHERE AUTOCOD = ?"_s, {a}),
              QStringList{u"9.00|5.00|4.00"_s});
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, {a}, antes, agoraNoServidor());
    finance::AlteracaoDoTitulo custas;
    custas.custas = reais("7.5");
    finance::GravarAlteracaoDoTitulo(db(), {a, 1}, custas);
    EXPECT_EQ(rows(u"SELECT JURDIA, MULVEN, CUSTAS FROM T_REC WHERE AUTOCOD = ?"_s, {a}),
              QStringList{u"9.00|5.00|7.50"_s});
    finance::AlteracaoDoTitulo negativa;
    // A negative cost is refused with an Error before it can lower what the customer owes.
    negativa.custas = reais("-1");
    EXPECT_THROW(finance::GravarAlteracaoDoTitulo(db(), {a, 1}, negativa), Error);

    // A title settled meanwhile is not written.
    db().command(u"UPDATE T_REC SET STATIT = 'Q' WHERE AUTOCOD = ?"_s, {b});
    // The state of the title is checked again at the time of writing, not when the screen loaded
    // it.
    EXPECT_THROW(finance::GravarAlteracaoDoTitulo(db(), {b, 1}, multa), Error);

    const QDateTime antesDaBase = agoraNoServidor();
    finance::GravarDataBase(db(), {a, c}, QDate(2024, 3, 28));
    esperarCarimboDoServidor(u"T_REC"_s, u"DTSTA"_s, {a, c}, antesDaBase, agoraNoServidor());
    // Compared over a half-open day, so the count holds whatever time of day DTBASE carries.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE DTBASE >= '2024-03-28 00:00:00' AND "
                    "DTBASE < '2024-03-29 00:00:00'"_s),
              2);
    // Each title gets the value with its third decimal: twice 2.345 is 4.69. Rounding to cents
    // first would give 4.70 or 4.68.
    finance::AlterarCustasDosTitulos(db(), {{a, 1}, {c, 1}}, reais("2.345"));
    EXPECT_EQ(money(u"SELECT SUM(CUSTAS) FROM T_REC WHERE AUTOCOD IN (?, ?)"_s, {a, c}), reais("4.69"));

    db().command(u"INSERT INTO T_BLOQ (CDBLOQ, DEBLOQ) VALUES (3, 'COBRANCA')"_s);
    const QDateTime antesDoBloqueio = agoraNoServidor();
    finance::GravarBloqueio(db(), 10, 1, 3);
    const QDateTime depoisDoBloqueio = agoraNoServidor();
    // The query returns the block code itself, not a number of rows, so the 3 expected here is
    // CODBLOQ. The last check of the test is the one that counts customers.
    EXPECT_EQ(count(u"SELECT CODBLOQ FROM T_CLI WHERE CDCLI = 10 AND CDEMP = 1"_s), 3);
    // Both stamps by the server's clock, not the terminal's (years away).
    for (const char *coluna : {"DATAULTALT", "UPDATEDAT"}) {
        // The column name is put in by arg() because a name cannot be bound as a parameter; it
        // comes from the fixed pair in the loop.
        const QDateTime carimbo = procedures::sql::dateTime(
            db().scalar(u"SELECT %1 FROM T_CLI WHERE CDCLI = 10 AND CDEMP = 1"_s.arg(QLatin1String(coluna))));
        EXPECT_TRUE(carimbo.isValid() && carimbo >= antesDoBloqueio && carimbo <= depoisDoBloqueio)
            << coluna << " " << carimbo.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLI WHERE CODBLOQ = 3"_s), 1);
}

// alternar() returns the state after the call: true when the title has just been marked, false
// when its mark was taken off. The text list is in ascending order whatever the order of marking,
// 7 then 3 giving "3, 7, ", and each number is followed by a comma and a blank, the last one too.
TEST(CollectionMarks, ATitleToggledTwiceIsNoLongerMarked)
{
    finance::MarcasDeTitulos m;
    EXPECT_TRUE(m.alternar(7));
    EXPECT_TRUE(m.alternar(3));
    EXPECT_EQ(m.comoLista(), u"3, 7, "_s);
    EXPECT_FALSE(m.alternar(7));
    EXPECT_FALSE(m.marcado(7));
    EXPECT_EQ(m.comoLista(), u"3, "_s);
    EXPECT_FALSE(m.alternar(3));
    EXPECT_TRUE(m.vazia());
}

// The rows of the printed customer list that lie on a filled box, and its colour.
std::pair<QList<int>, QColor> linhasSombreadas(const report::Document &d)
{
    // Goes by position: each detail row is placed under the same band name, so the name alone
    // cannot tell which row a box belongs to. A filled rectangle counts for the row whose top it
    // shares, within 0.01 to absorb floating-point differences. The colour returned is that of the
    // last box found, and stays invalid if there is none.
    QList<int> linhas;
    QColor cor;
    for (const report::DisplayPage &p : d.pages)
        for (const report::BandPlacement &b : p.bands) {
            if (b.kind != report::BandKind::Detail)
                continue;
            for (const report::DisplayItem &i : p.items)
                if (i.band == b.name && i.kind == report::DisplayItem::Kind::Rect && i.fill.isValid()
                    && qAbs(i.rect.top() - b.top) < 0.01) {
                    linhas << b.row;
                    cor = i.fill;
                }
        }
    return {linhas, cor};
}

TEST(CollectionList, RowsAreWhiteAndSilverInTurnFromWhiteInEveryPrintout)
{
    QList<finance::ClienteEmCobranca> clientes;
    // Five rows, an odd number on purpose: if the alternation were kept between printouts, the
    // second one would begin with the other colour.
    for (int i = 1; i <= 5; ++i) {
        finance::ClienteEmCobranca c;
        c.cdcli = i;
        c.decli = u"CLIENTE %1"_s.arg(i);
        c.qtdeTit = 1;
        c.saldo = Currency::fromInt(10 * i);
        clientes << c;
    }
    const QDateTime agora(QDate(2024, 3, 25), QTime(10, 0));
    for (int impressao = 0; impressao < 2; ++impressao) {
        const auto [linhas, cor] = linhasSombreadas(finance::ClientesEmCobranca(clientes, u"01/03/2024"_s,
                                                                                u"31/03/2024"_s, agora));
        // Row numbers start at 0, so 1 and 3 are the second and fourth customers.
        EXPECT_EQ(linhas, (QList<int>{1, 3})) << "printout " << impressao;
        EXPECT_EQ(cor, QColor(0xC0, 0xC0, 0xC0));
    }
    // Asked by the screen whose switch an odd list turned: the first silver.
    const auto [linhas, cor] = linhasSombreadas(
        finance::ClientesEmCobranca(clientes, u"01/03/2024"_s, u"31/03/2024"_s, agora, true));
    EXPECT_EQ(linhas, (QList<int>{0, 2, 4}));
    EXPECT_EQ(cor, QColor(0xC0, 0xC0, 0xC0));
}

// TEST_P bodies run only for the parameters their suite is instantiated with, which is done here;
// the two plain TEST cases need no database and run without it.
VX_DB_TEST_SUITE(CollectionDeskTest);

} // namespace
} // namespace vx::test
