#include "core/db/Session.h"
#include "core/entities/TT_ITPDC.h"
#include "core/entities/TT_PDC.h"
#include "core/procedures/OrderProcedures.h"
#include "core/procedures/ReceiptLines.h"
#include "core/procedures/ReceivableProcedures.h"
#include "core/procedures/SalePlan.h"
#include "core/procedures/SaleProcedures.h"
#include "core/procedures/SaleRequisition.h"
#include "core/procedures/SaleRows.h"
#include "core/procedures/SqlSupport.h"
#include "core/procedures/StockProcedures.h"
#include "tests/core/procedures/ProcedureFixture.h"
#include "tests/support/DbFixture.h"
#include "tests/support/RoundTripProxy.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include <thread>
#include <tuple>

using namespace vx;
using namespace vx::procedures;

namespace {

struct Line
{
    int item;
    const char *qtde;
    const char *price;
    const char *cost;
    const char *obs;
    const char *status = "E";
    const char *restringe = "N";
    int owner = 0; // the product row's owner company; 0 for the fixture's
};

// Product 10 twice, with a later item of a greater note and cost: the first
// line's movement sees only the item entered before it.
const QList<Line> MixedSale{
    {10, "1", "25.00", "7.30", "SEM SACOLA"},
    {20, "2.5", "10.00", "4.25", ""},
    {10, "0.5", "25.00", "8.00", "TROCA"},
    {20, "1", "10.00", "4.25", "", "A", "N"},
    {10, "3", "25.00", "7.30", "", "C"},
};

class SalePlanTest : public test::ProcedureTest
{
protected:
    Parameters item(const Line &l)
    {
        Parameters p = saleItem(0, l.item, l.qtde, l.price);
        p("custo_iv", l.cost)("obs", l.obs);
        if (l.owner)
            p("empitem", l.owner);
        return p;
    }
    // The same item and line in the procedures' own types.
    SaleItemInputs typedItem(const Line &l)
    {
        SaleItemInputs i;
        i.nrven_iv = 0;
        i.cdemp_iv = 1;
        i.cditem_iv = l.item;
        i.deitem_iv = QStringLiteral("ITEM");
        i.qtdeSol_iv = money(l.qtde);
        i.precven_iv = money(l.price);
        i.precpra_iv = money(l.price);
        i.Status_iv = QStringLiteral("E");
        i.cdven_iv = 3;
        i.empitem = l.owner ? l.owner : 1;
        i.empven = 1;
        i.custo_iv = money(l.cost);
        i.obs = QString::fromLatin1(l.obs);
        i.emisven_iv = m_clock.now();
        i.MP = QStringLiteral("N");
        return i;
    }
    RequisitionInputs typedRequisition(const Line &l)
    {
        RequisitionInputs r;
        r.cdemp = 1;
        r.nrven_V = 0;
        r.cditem = l.item;
        r.qtde = money(l.qtde);
        r.status_v = QString::fromLatin1(l.status);
        r.restringe_v = QString::fromLatin1(l.restringe);
        r.empitem = l.owner ? l.owner : 1;
        r.empven = 1;
        r.deitem_iv = QStringLiteral("ITEM");
        return r;
    }
    Parameters requisitionOf(int nrven, const Line &l)
    {
        Parameters r = requisition(nrven, l.item, l.qtde, l.status, l.restringe);
        if (l.owner)
            r("empitem", l.owner);
        return r;
    }
    Parameters titles(int cdtpg = 2)
    {
        return {{"cdemp", 1}, {"cdcli", 5}, {"cdven", 3}, {"cdtpg", cdtpg}, {"cdfpg", 7}, {"PORTADOR", 1},
                {"empcli", 1}, {"empven", 1}, {"obstit", "VENDA"}};
    }
    // The sale as the procedures write it one call after the other.
    int recordOneByOne(const QList<Line> &lines, const char *total)
    {
        const int nrven = stpCabVenda(db(), saleHeader(total), m_clock);
        for (const Line &l : lines) {
            Parameters i = item(l);
            i("nrven_iv", nrven);
            StpGravaItem(db(), i);
            Stp_insitsrqv(db(), requisitionOf(nrven, l), m_clock);
        }
        Parameters t = titles();
        t("nrven", nrven);
        stp_insTitPorVend(db(), t);
        return nrven;
    }
    // With `carried`, the COMMIT of that transaction goes with the writes.
    // A plan's sale with titles written by a session of its own, its COMMIT
    // carried by the writes; `refused` tells a rule's refusal from any other
    // failure, whose text goes to `failure` too.
    std::thread saleOnAnotherTerminal(QList<Line> lines, const char *total, bool &refused, std::string &failure)
    {
        return std::thread([this, lines = std::move(lines), total, settings = info(), &refused, &failure] {
            try {
                Session s(settings);
                s.open();
                Transaction tx(s);
                recordAsPlan(s, lines, total, true, &tx);
            } catch (const Error &e) {
                refused = true;
                failure = e.message().toStdString();
            } catch (const std::exception &e) {
                failure = e.what();
            }
        });
    }
    WrittenSale recordAsPlan(Session &s, const QList<Line> &lines, const char *total, bool withTitles = true,
                             Transaction *carried = nullptr)
    {
        SalePlan plan(m_clock);
        plan.header(saleHeader(total));
        for (const Line &l : lines) {
            if (m_typed) {
                plan.item(typedItem(l));
                plan.requisition(typedRequisition(l));
            } else {
                plan.item(item(l));
                plan.requisition(requisitionOf(0, l));
            }
        }
        if (withTitles)
            plan.receivables(titles());
        return carried ? plan.write(s, *carried) : plan.write(s);
    }
    // Returns the plan's round trips on PostgreSQL with the COMMIT carried
    // (counted by a proxy in front of the cluster), -1 otherwise.
    int planAgainstOneByOne(const QList<Line> &lines, bool carried, bool byHand)
    {
        int trips = -1;
        stockIn(1, 10, "10");
        stockIn(2, 10, "4");
        stockIn(1, 20, "5.5");
        QStringList oneByOne;
        {
            Transaction tx(db());
            EXPECT_EQ(recordOneByOne(lines, "47.50"), 1);
            oneByOne = rowsOfSales();
            // Given back: the plan then starts from the same state and number.
        }
        std::unique_ptr<test::RoundTripProxy> proxy;
        std::unique_ptr<Session> terminal;
        if (carried && isPostgres()) {
            proxy = test::RoundTripProxy::forTestCluster();
            if (!proxy) {
                ADD_FAILURE() << "no proxy";
                return trips;
            }
            terminal = proxy->openSession(info());
        }
        Session &s = terminal ? *terminal : db();
        Transaction tx(s);
        if (proxy)
            proxy->reset();
        const WrittenSale w = recordAsPlan(s, lines, "47.50", true, carried ? &tx : nullptr);
        if (!carried)
            tx.commit();
        if (proxy)
            trips = proxy->roundTrips();
        EXPECT_FALSE(tx.isActive());
        EXPECT_EQ(w.nrven, 1);
        EXPECT_EQ(w.items.size(), lines.size());
        EXPECT_EQ(w.requisitions.size(), lines.size());
        EXPECT_EQ(w.nrtit, 1);
        const QStringList planned = rowsOfSales();
        EXPECT_EQ(planned, oneByOne);
        if (planned != oneByOne)
            for (qsizetype i = 0; i < std::max(planned.size(), oneByOne.size()); ++i)
                if (planned.value(i) != oneByOne.value(i))
                    ADD_FAILURE() << "plan:        " << qPrintable(planned.value(i)) << "\none by one:  "
                                  << qPrintable(oneByOne.value(i));

        if (!byHand)
            return trips;
        // By hand: the exits of product 10 step down from 10 in company 1 (14 in
        // all), each with the note and cost of the items entered before it.
        QSqlQuery m = db().exec(QStringLiteral("SELECT SLDANTEMP, SALDOANT, QTDE, OBS, VALOR FROM T_MOVEST WHERE "
                                               "ESPECIE = 'V' AND CDITEM = 10 ORDER BY NRLAN"));
        const QList<std::tuple<const char *, const char *, const char *, const char *, const char *>> exits{
            {"10", "14", "1", "SEM SACOLA", "7.3"}, {"9", "13", "0.5", "TROCA", "8"}};
        for (const auto &[company, total, qtde, obs, valor] : exits) {
            if (!m.next()) {
                ADD_FAILURE() << "an exit is missing";
                return trips;
            }
            EXPECT_EQ(Currency::fromVariant(m.value(0)), money(company));
            EXPECT_EQ(Currency::fromVariant(m.value(1)), money(total));
            EXPECT_EQ(Currency::fromVariant(m.value(2)), money(qtde));
            EXPECT_EQ(m.value(3).toString(), QString::fromLatin1(obs));
            EXPECT_EQ(Currency::fromVariant(m.value(4)), money(valor));
        }
        EXPECT_FALSE(m.next()) << "the line written cancelled moves nothing";
        m.finish();
        EXPECT_EQ(balance(1, 10), money("8.5"));
        EXPECT_EQ(balance(1, 20), money("3"));
        return trips;
    }
    // The plan takes its items and lines in their declared types.
    bool m_typed = false;

    // Every row the sale touched, without the keys the tables give and the
    // moments the triggers stamp.
    QStringList rowsOfSales()
    {
        static const QSet<QString> generated{QStringLiteral("autocod_v"), QStringLiteral("registro"),
                                             QStringLiteral("nrlan"), QStringLiteral("cdsaldoit"),
                                             QStringLiteral("dtaltsld"), QStringLiteral("updatedat"),
                                             QStringLiteral("datalan"), QStringLiteral("autocod"),
                                             QStringLiteral("createdat")};
        QStringList rows;
        for (const char *sql : {"SELECT * FROM T_VENDAS ORDER BY AUTOCOD_V", "SELECT * FROM T_ITSVEN ORDER BY REGISTRO",
                                "SELECT * FROM T_ITSRQV ORDER BY REGISTRO", "SELECT * FROM T_MOVEST ORDER BY NRLAN",
                                "SELECT * FROM T_REC ORDER BY NRTIT, SEQTIT",
                                "SELECT * FROM T_SALDOIT ORDER BY CDEMP, CDITEM, EMPITEM"}) {
            QSqlQuery q = db().exec(QString::fromLatin1(sql));
            while (q.next()) {
                QStringList cells;
                for (int c = 0; c < q.record().count(); ++c)
                    if (!generated.contains(q.record().fieldName(c).toLower()))
                        cells << q.record().fieldName(c).toLower() + u'=' +
                                     (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
                rows << QString::fromLatin1(sql).section(u' ', 3, 3) + u' ' + cells.join(u',');
            }
            q.finish();
        }
        return rows;
    }
};

// Product 10 twice with one note and two costs, and a line of product 20
// that moves nothing: every movement fits the one statement that writes
// them on the server.
const QList<Line> OneTripSale{
    {10, "1", "25.00", "7.30", "SEM SACOLA"},
    {20, "2.5", "10.00", "4.25", ""},
    {10, "0.5", "25.00", "8.00", "SEM SACOLA"},
    {20, "1", "10.00", "4.25", "", "A", "N"},
    {10, "3", "25.00", "7.30", "", "C"},
};

TEST_P(SalePlanTest, PlanWritesWhatTheProceduresWriteOneByOne)
{
    planAgainstOneByOne(MixedSale, false, true);
}

TEST_P(SalePlanTest, PlanWhoseCommitRidesWithItsWritesWritesWhatTheProceduresWriteOneByOne)
{
    // Two notes of one product are compared by the database's collation
    // while the rows are written: this sale reads first, in two trips.
    const int trips = planAgainstOneByOne(MixedSale, true, true);
    if (isPostgres()) {
        EXPECT_EQ(trips, 2);
    }
}

// Each product once: no movement follows another of its balance, and the
// balances before are the ones read (product 10 holds 10 in company 1 and
// 14 in all).
TEST_P(SalePlanTest, ASaleOfDistinctProductsInOneRoundTripIsWhatTheProceduresWriteOneByOne)
{
    const QList<Line> sale{{20, "2.5", "10.00", "4.25", ""}, {10, "1", "25.00", "7.30", "SEM SACOLA"}};
    const int trips = planAgainstOneByOne(sale, true, false);
    if (isPostgres()) {
        EXPECT_EQ(trips, 1);
    }
    QSqlQuery m = db().exec(QStringLiteral("SELECT CDITEM, SLDANTEMP, SALDOANT FROM T_MOVEST WHERE ESPECIE = 'V' "
                                           "ORDER BY NRLAN"));
    const QList<std::tuple<int, const char *, const char *>> exits{{20, "5.5", "5.5"}, {10, "10", "14"}};
    for (const auto &[product, company, total] : exits) {
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toInt(), product);
        EXPECT_EQ(Currency::fromVariant(m.value(1)), money(company));
        EXPECT_EQ(Currency::fromVariant(m.value(2)), money(total));
    }
    EXPECT_FALSE(m.next());
}

TEST_P(SalePlanTest, ASaleTheServerFiguresInOneRoundTripIsWhatTheProceduresWriteOneByOne)
{
    const int trips = planAgainstOneByOne(OneTripSale, true, false);
    if (isPostgres()) {
        EXPECT_EQ(trips, 1) << "the server figured the balances, movements and titles";
    }
    // By hand: product 10's exits step down from 10 in company 1, 14 in all,
    // each with the greatest cost of the items entered before it.
    QSqlQuery m = db().exec(QStringLiteral("SELECT SLDANTEMP, SALDOANT, QTDE, OBS, VALOR FROM T_MOVEST WHERE "
                                           "ESPECIE = 'V' AND CDITEM = 10 ORDER BY NRLAN"));
    const QList<std::tuple<const char *, const char *, const char *, const char *>> exits{
        {"10", "14", "1", "7.3"}, {"9", "13", "0.5", "8"}};
    for (const auto &[company, total, qtde, valor] : exits) {
        ASSERT_TRUE(m.next());
        EXPECT_EQ(Currency::fromVariant(m.value(0)), money(company));
        EXPECT_EQ(Currency::fromVariant(m.value(1)), money(total));
        EXPECT_EQ(Currency::fromVariant(m.value(2)), money(qtde));
        EXPECT_EQ(m.value(3).toString(), QStringLiteral("SEM SACOLA"));
        EXPECT_EQ(Currency::fromVariant(m.value(4)), money(valor));
    }
    EXPECT_FALSE(m.next());
    m.finish();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SUM(VALTIT) FROM T_REC")), money("46.2")) << "15.84, 15.83 and 15.83 less 2.5 %, to one decimal";
    EXPECT_EQ(balance(1, 10), money("8.5"));
    EXPECT_EQ(balance(1, 20), money("3"));
}

// Products of two owner companies in one sale: the server's statements take
// each movement's own owner, and the balances of each owner stand apart.
TEST_P(SalePlanTest, ASaleOfProductsOfTwoOwnersIsWhatTheProceduresWriteOneByOne)
{
    const QList<Line> twoOwners{
        {10, "1", "25.00", "7.30", "SEM SACOLA"},
        {20, "2.5", "10.00", "4.25", "", "E", "N", 2},
        {10, "0.5", "25.00", "8.00", "", "E", "N", 2},
    };
    const int trips = planAgainstOneByOne(twoOwners, true, false);
    if (isPostgres()) {
        EXPECT_EQ(trips, 1) << "the server figured the balances, movements and titles";
    }
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALDO FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 10 AND EMPITEM = 1")),
              money("9"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALDO FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 10 AND EMPITEM = 2")),
              money("-0.5"));
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALDO FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 20 AND EMPITEM = 2")),
              money("-2.5"));
    // The balance rows the sale made carry the stamps of those it changed:
    // its one moment, for the balance and for the row.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_SALDOIT WHERE CDEMP = 1 AND (CDITEM = 10 OR (CDITEM = 20 "
                                     "AND EMPITEM = 2)) AND DTALTSLD IS NOT NULL AND DTALTSLD = UPDATEDAT AND CREATEDAT "
                                     "IS NOT NULL")),
              3);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT DTALTSLD) FROM T_SALDOIT WHERE CDEMP = 1 AND (CDITEM = 10 OR "
                                     "(CDITEM = 20 AND EMPITEM = 2))")),
              1);
}

// A product of another owner with no balance row in the sale's company but
// one in another company: its movement starts from nothing in the company
// and from the other company's balance in all, and the sale makes its row.
TEST_P(SalePlanTest, ABalanceOnlyInAnotherCompanyIsWhatTheProceduresWriteOneByOne)
{
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 20, 2, 5)"));
    const QList<Line> sale{{20, "3", "10.00", "4.25", "", "E", "N", 2}, {10, "1", "25.00", "7.30", "SEM SACOLA"}};
    const int trips = planAgainstOneByOne(sale, true, false);
    if (isPostgres()) {
        EXPECT_EQ(trips, 1);
    }
    QSqlQuery m = db().exec(QStringLiteral("SELECT CDITEM, SLDANTEMP, SALDOANT FROM T_MOVEST WHERE ESPECIE = 'V' "
                                           "ORDER BY NRLAN"));
    const QList<std::tuple<int, const char *, const char *>> exits{{20, "0", "5"}, {10, "10", "14"}};
    for (const auto &[product, company, total] : exits) {
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toInt(), product);
        EXPECT_EQ(Currency::fromVariant(m.value(1)), money(company)) << product;
        EXPECT_EQ(Currency::fromVariant(m.value(2)), money(total)) << product;
    }
    EXPECT_FALSE(m.next());
    m.finish();
    EXPECT_EQ(balance(1, 20, 2), money("-3"));
    EXPECT_EQ(balance(2, 20, 2), money("5"));
}

TEST_P(SalePlanTest, WhatARuleRefusesIsRefusedBeforeAnythingIsWritten)
{
    stockIn(1, 10, "10");
    struct Case
    {
        const char *name;
        std::function<void(SalePlan &)> plan;
        const char *message;
    };
    const QList<Case> cases{
        {"a product that is not registered",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             p.item(item({999, "1", "10", "1", ""}));
             p.requisition(requisition(0, 999, "1"));
         },
         "O produto 999 não está cadastrado"},
        {"a payment term without instalments",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             p.requisition(requisition(0, 10, "1"));
             Parameters t = titles();
             t("cdfpg", 99);
             p.receivables(t);
         },
         "A condição de pagamento 99 não tem parcelas cadastradas"},
        {"titles of another company than the sale's",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             Parameters t = titles();
             t("empven", 2);
             p.receivables(t);
         },
         "Os títulos de uma venda nova são da empresa da venda (1)"},
        {"a card operator's customer that is not a code",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             p.requisition(requisition(0, 10, "1"));
             p.receivables(titles(4));
         },
         "O cliente da operadora do tipo de pagamento 4 (\"90A\") não é um código válido."},
        {"a product that is not registered after one that is",
         [&](SalePlan &p) {
             p.header(saleHeader("10"));
             p.requisition(requisition(0, 10, "1"));
             p.requisition(requisition(0, 998, "1"));
             p.requisition(requisition(0, 997, "1"));
             p.receivables(titles());
         },
         "O produto 998 não está cadastrado"},
    };
    db().command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, TAXA_ADM, CDCLICART) VALUES (4, 'CARTAO X', 0, "
                                "' 90A ')"));
    // Refused in the caller's transaction, which stays usable, and with the
    // COMMIT carried by the writes, which the refusal ends.
    for (const bool carried : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(carried ? "COMMIT with the writes" : "caller's COMMIT");
            Transaction tx(db());
            SalePlan plan(m_clock);
            c.plan(plan);
            try {
                if (carried)
                    plan.write(db(), tx);
                else
                    plan.write(db());
                ADD_FAILURE() << "not refused";
            } catch (const Error &e) {
                EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << qPrintable(e.message());
            }
            // Nothing was written, so the transaction can still be committed
            // where the refusal did not end it.
            if (tx.isActive())
                tx.commit();
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 0);
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'")), 0);
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_REC")), 0);
            EXPECT_EQ(balance(1, 10), money("10"));
        }
    }
    EXPECT_THROW(SalePlan(m_clock).item({{"nrven_iv", 1}, {"precmin_iv", "12345678.00"}}), Error)
        << "an input is refused as it is added";
    Transaction tx(db());
    EXPECT_EQ(recordAsPlan(db(), {{10, "1", "10", "1", ""}}, "10").nrven, 1) << "no number was used up";
    tx.commit();
}

// The titles of a new sale as the writes figure them (on PostgreSQL, with
// the COMMIT carried, by the server) against the titles the rules give in
// the caller's transaction: the same rows for each case, around month ends,
// fees and a representative's commission.
TEST_P(SalePlanTest, TitlesFiguredWithTheWritesAreThoseOfTheRules)
{
    db().command(QStringLiteral("INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC) VALUES (20, 340, 3), (20, 30, 1), "
                                "(20, 310, 2), (21, 0, 1), (21, 1, 2), (21, 36, 3), (21, 67, 4), (21, 2, 5), "
                                "(21, 3, 6), (21, 4, 7)"));
    db().command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG, TAXA_ADM, CODRED, CDCLICART) VALUES (5, 'A', 33.3333, "
                                "NULL, '  +77 '), (6, 'B', 0.05, 120, '0'), (7, 'C', 100, 130, NULL)"));
    db().command(QStringLiteral("INSERT INTO T_EMP (CDEMP, JURDIA, MULAPV, REPRESN) VALUES (3, NULL, 1.5, 'S')"));
    db().command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DIAVENCTO) VALUES (31, 1, 31), (14, 1, 14), "
                                "(15, 1, 15), (18, 1, 18), (40, 1, NULL)"));
    struct Case
    {
        const char *name;
        int company, customer, cdtpg, cdfpg;
        const char *total, *pct;
    };
    const QList<Case> cases{
        {"due day 31 in a short month", 1, 31, 1, 20, "100.00", "1"},
        {"due day 14 ten days before", 1, 14, 2, 20, "100.01", "1"},
        {"due day 15 nine days before", 1, 15, 5, 20, "0.02", "1"},
        {"due day 18", 1, 18, 6, 21, "1234567.89", "1"},
        {"no due day, a customer without a row", 1, 99, 7, 21, "10.00", "1"},
        {"a due day left empty", 1, 40, 1, 7, "47.50", "1"},
        {"a representative's commission", 3, 31, 2, 20, "333.33", "12.5"},
        {"a representative's commission with a fraction of company", 3, 31, 5, 21, "99.99", "7.75"},
    };
    QList<QStringList> byRules, withWrites;
    for (const bool carried : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            Transaction tx(db());
            SalePlan plan(m_clock);
            Parameters h = saleHeader(c.total);
            h("cdemp_v", c.company)("cdcli_v", c.customer);
            plan.header(h);
            plan.receivables({{"cdemp", c.pct}, {"cdcli", c.customer}, {"cdven", 3}, {"cdtpg", c.cdtpg},
                              {"cdfpg", c.cdfpg}, {"PORTADOR", 1}, {"empcli", 1}, {"empven", c.company},
                              {"obstit", "VENDA A PRAZO"}, {"database", QDateTime(QDate(2024, 1, 31), QTime(0, 0))}});
            const WrittenSale w = carried ? plan.write(db(), tx) : plan.write(db());
            if (!carried)
                tx.commit();
            QStringList rows;
            QSqlQuery q = db().exec(QStringLiteral("SELECT CODEMP, SEQTIT, CODCLI, CODPOR, VALTIT, DTREG, VENTIT, "
                                                   "EMTBOR, STATIT, USUSTA, VENCLI, CODRED, CDTPG, OBSTIT, GERADOPOR, "
                                                   "JURDIA, MULVEN, EMPCLI, EMPVEN, NRVEN FROM T_REC WHERE NRTIT = ? "
                                                   "ORDER BY SEQTIT"),
                                    {w.nrtit});
            while (q.next()) {
                QStringList cells;
                for (int k = 0; k < 19; ++k)
                    cells << (q.value(k).isNull() ? QStringLiteral("NULL") : q.value(k).toString());
                EXPECT_EQ(q.value(19).toLongLong(), w.nrven);
                rows << cells.join(u'|');
            }
            q.finish();
            EXPECT_FALSE(rows.isEmpty());
            (carried ? withWrites : byRules) << rows;
        }
    }
    ASSERT_EQ(withWrites.size(), byRules.size());
    for (qsizetype i = 0; i < cases.size(); ++i)
        EXPECT_EQ(withWrites.at(i), byRules.at(i)) << cases.at(i).name;
    // By hand, the first case: 100.00 over three from 2024-03-25, due on
    // the customer's 31st or the month's last day.
    ASSERT_EQ(byRules.at(0).size(), 3);
    EXPECT_EQ(*Currency::parseInvariant(byRules.at(0).at(0).section(u'|', 4, 4)), money("33.34"));
    EXPECT_EQ(*Currency::parseInvariant(byRules.at(0).at(1).section(u'|', 4, 4)), money("33.33"));
    EXPECT_EQ(dateOf(byRules.at(0).at(0).section(u'|', 6, 6)), QDate(2024, 4, 30));
    EXPECT_EQ(dateOf(byRules.at(0).at(1).section(u'|', 6, 6)), QDate(2025, 1, 31));
    EXPECT_EQ(dateOf(byRules.at(0).at(2).section(u'|', 6, 6)), QDate(2025, 2, 28));
}

// A writer that bypasses the product locks changes a balance, or makes the
// balance row the sale is about to make, while a sale whose COMMIT rides with
// its writes waits for it: the sale is refused whole, or its movements follow
// the balance that writer left; never a movement from a balance that no
// longer stood, never two rows of one balance.
TEST_P(SalePlanTest, ABalanceChangedUnderASaleInOneRoundTripIsFollowedOrRefused)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's writer lock admits no other writer";
    struct Case
    {
        const char *name;
        const char *otherWrite;
        int owner;          // of product 20 in the sale
        const char *stands; // product 20's balance once the other writer is done
        const char *after;  // the same after the sale, when followed
    };
    const Case cases[]{
        {"a balance changed", "UPDATE T_SALDOIT SET SALDO = SALDO + 1 WHERE CDEMP = 1 AND CDITEM = 20", 0, "11", "8"},
        {"a balance row made", "INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 20, 2, 5)", 2, "5", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"T_REC", "T_ITSRQV", "T_ITSVEN", "T_VENDAS", "T_MOVEST", "T_SALDOIT", "T_CONTADOR"})
            db().command(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        stockIn(1, 10, "10");
        stockIn(1, 20, "10");
        const QString balance20 = QStringLiteral("SELECT SALDO FROM T_SALDOIT WHERE CDEMP = 1 AND CDITEM = 20 AND "
                                                 "EMPITEM = %1")
                                      .arg(c.owner ? c.owner : 1);
        std::unique_ptr<Session> other = openSession();
        Transaction held(*other);
        other->command(QString::fromLatin1(c.otherWrite));
        std::string failure;
        bool refused = false;
        std::thread sale = saleOnAnotherTerminal({{10, "2", "25", "7", ""}, {20, "3", "10", "4", "", "E", "N", c.owner}},
                                                 "80.00", refused, failure);
        // The sale waits on the other writer's row.
        EXPECT_TRUE(test::AlguemEsperaPelaTrava(*other, [] { return false; }));
        held.commit();
        sale.join();
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM (%1) b").arg(balance20)), 1);
        if (refused) {
            EXPECT_EQ(failure, "O saldo do produto 20 mudou durante o lançamento: o estoque não foi movimentado.");
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 0);
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'")), 0);
            EXPECT_EQ(balance(1, 10), money("10"));
            EXPECT_EQ(moneyOf(balance20), money(c.stands));
        } else {
            ASSERT_EQ(failure, "");
            EXPECT_EQ(moneyOf(QStringLiteral("SELECT SLDANTEMP FROM T_MOVEST WHERE ESPECIE = 'V' AND CDITEM = 20")),
                      money(c.stands));
            EXPECT_EQ(moneyOf(QStringLiteral("SELECT SALDOANT FROM T_MOVEST WHERE ESPECIE = 'V' AND CDITEM = 20")),
                      money(c.owner ? c.stands : "11"));
            EXPECT_EQ(balance(1, 10), money("8"));
            EXPECT_EQ(moneyOf(balance20), money(c.after));
        }
    }
}

// The same under a sale of many products, two of whose balances another
// writer changes: the sale is refused whole, naming the first of them, or
// (when it waited before reading them) its movements follow both.
TEST_P(SalePlanTest, BalancesChangedUnderALargeSaleInOneRoundTripRefuseItByTheFirstProduct)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite's writer lock admits no other writer";
    QList<Line> lines;
    for (int item = 101; item <= 140; ++item) {
        db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM) VALUES (?, 1, 'ITEM')"), {item});
        stockIn(1, item, "10");
        lines << Line{item, "1", "5", "2", ""};
    }
    std::unique_ptr<Session> other = openSession();
    Transaction held(*other);
    other->command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = SALDO + 1 WHERE CDEMP = 1 AND CDITEM IN (131, 112)"));
    std::string failure;
    bool refused = false;
    std::thread sale = saleOnAnotherTerminal(lines, "200.00", refused, failure);
    EXPECT_TRUE(test::AlguemEsperaPelaTrava(*other, [] { return false; }));
    held.commit();
    sale.join();
    if (refused) {
        EXPECT_EQ(failure, "O saldo do produto 112 mudou durante o lançamento: o estoque não foi movimentado.");
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 0);
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'")), 0);
        EXPECT_EQ(balance(1, 101), money("10"));
        EXPECT_EQ(balance(1, 112), money("11"));
        EXPECT_EQ(balance(1, 131), money("11"));
    } else {
        ASSERT_EQ(failure, "");
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'")), 40);
        for (const int changed : {112, 131}) {
            EXPECT_EQ(moneyOf(QStringLiteral("SELECT SLDANTEMP FROM T_MOVEST WHERE ESPECIE = 'V' AND CDITEM = %1")
                                  .arg(changed)),
                      money("11"))
                << changed;
            EXPECT_EQ(balance(1, changed), money("10")) << changed;
        }
        EXPECT_EQ(balance(1, 101), money("9"));
    }
}

TEST_P(SalePlanTest, TwoTerminalsWritingPlansAtOnceKeepNumbersUniqueAndStockExact)
{
    stockIn(1, 10, "100");
    stockIn(1, 20, "100");
    constexpr int perTerminal = 15;
    const TVendrixDbConnectionInfo settings = info();
    QList<qint64> numbers[2];
    std::string failure[2];
    // The two terminals enter the products in opposite orders.
    const QList<Line> sales[2]{{{10, "1", "25", "7", ""}, {20, "0.5", "10", "4", ""}, {10, "0.5", "25", "7", ""}},
                               {{20, "0.5", "10", "4", ""}, {10, "1.5", "25", "7", ""}}};
    auto terminal = [&](int which) {
        try {
            Session s(settings);
            s.open();
            for (int i = 0; i < perTerminal; ++i) {
                Transaction tx(s);
                numbers[which] << recordAsPlan(s, sales[which], "47.50").nrven;
                tx.commit();
            }
        } catch (const std::exception &e) {
            failure[which] = e.what();
        }
    };
    std::thread a(terminal, 0), b(terminal, 1);
    a.join();
    b.join();
    ASSERT_EQ(failure[0], "");
    ASSERT_EQ(failure[1], "");
    QSet<qint64> all;
    for (const QList<qint64> &list : numbers)
        for (qint64 n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * perTerminal);
    EXPECT_EQ(countOf(QStringLiteral("SELECT MAX(NRVEN_V) FROM T_VENDAS")), 2 * perTerminal);
    EXPECT_EQ(balance(1, 10), money("55")) << "100 − 30 × 1.5";
    EXPECT_EQ(balance(1, 20), money("85")) << "100 − 30 × 0.5";
    // Every exit followed the one before it, within a sale and across sales.
    for (int product : {10, 20}) {
        const qint64 exits = countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND CDITEM = ?"), {product});
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT SLDANTEMP) FROM T_MOVEST WHERE ST = 'S' AND CDITEM = ?"),
                          {product}),
                  exits);
        EXPECT_EQ(moneyOf(QStringLiteral("SELECT MIN(SLDANTEMP - QTDE) FROM T_MOVEST WHERE ST = 'S' AND CDITEM = ?"),
                          {product}),
                  balance(1, product));
    }
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT NRTIT) FROM T_REC")), 2 * perTerminal);
}

// A product code beyond 32 bits fits no product column: PostgreSQL refuses
// it by the column's type and SQLite, which would keep it, refuses it by the
// same definition, naming the column; no stock moves.
TEST_P(SalePlanTest, ProductCodesBeyondThirtyTwoBitsAreRefusedOnBothEnginesAndMoveNoStock)
{
    constexpr qint64 big = 4294967297; // 2^32 + 1
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (1, 1, 'UM', 1)"));
    // SQLite lets a statement of its own put such a code in the register;
    // PostgreSQL refuses that too, and the sale then finds no product.
    if (!isPostgres())
        db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO) VALUES (?, 1, 'GRANDE', 1)"),
                     {big});
    stockIn(1, 1, "10");
    const qint64 movimentos = countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST"));
    {
        Transaction tx(db());
        SalePlan plan(m_clock);
        plan.header(saleHeader("2"));
        plan.requisition(requisition(0, 1, "1"));
        Parameters line = requisition(0, 1, "2");
        line("cditem", big);
        plan.requisition(line);
        try {
            plan.write(db());
            ADD_FAILURE() << "a code beyond 32 bits was taken";
        } catch (const Error &e) {
            if (isPostgres()) {
                EXPECT_EQ(e.message().toStdString(), "O produto 4294967297 não está cadastrado: nada foi gravado.");
            } else {
                EXPECT_TRUE(
                    e.message().startsWith(QStringLiteral("O valor 4294967297 não cabe na coluna CDITEM de T_")))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().endsWith(QStringLiteral(
                    "que guarda números inteiros de -2.147.483.648 a 2.147.483.647. Nada foi gravado.")))
                    << e.message().toStdString();
            }
        }
    }
    EXPECT_EQ(balance(1, 1), money("10"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), movimentos);
}

TEST_P(SalePlanTest, CancellationReturnsTheStockAndKeepsEachLinesRestriction)
{
    stockIn(1, 10, "10");
    stockIn(1, 20, "10");
    int nrven = 0;
    {
        Transaction tx(db());
        nrven = int(recordAsPlan(db(),
                                 {{10, "2", "25", "7", ""}, {20, "3", "10", "4", "", "A", "S"},
                                  {20, "1", "10", "4", "", "A", "N"}},
                                 "90")
                        .nrven);
        tx.commit();
    }
    EXPECT_EQ(balance(1, 10), money("8"));
    EXPECT_EQ(balance(1, 20), money("7")) << "a restricted open line takes its stock, an unrestricted one does not";
    const int autocod = int(countOf(QStringLiteral("SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}));
    const Parameters cancel{{"cx", 1}, {"ped", nrven}, {"usu", "GERENTE"}, {"moti", "DESISTIU"}, {"empven", 1},
                            {"autocod_V", autocod}};
    Transaction tx(db());
    EXPECT_EQ(CancelarVenda(db(), cancel, m_clock), 3);
    tx.commit();
    EXPECT_EQ(balance(1, 10), money("10"));
    EXPECT_EQ(balance(1, 20), money("10"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"), {nrven}).toString(),
              QStringLiteral("C"));
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE STATUS_V = 'C'")), 3);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSRQV WHERE RESTRINGE_V = 'S'")), 1);
    QSqlQuery m = db().exec(QStringLiteral("SELECT CDITEM, QTDE, CODUSU, NUMDOC FROM T_MOVEST WHERE ST = 'E' AND "
                                           "ESPECIE = 'V' ORDER BY NRLAN"));
    for (const auto &[product, qtde] : QList<std::pair<int, const char *>>{{10, "2"}, {20, "3"}}) {
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value(0).toInt(), product);
        EXPECT_EQ(Currency::fromVariant(m.value(1)), money(qtde));
        EXPECT_EQ(m.value(2).toString(), QStringLiteral("GERENTE")) << "the user the cancellation leaves on the sale";
        EXPECT_EQ(m.value(3).toInt(), nrven);
    }
    EXPECT_FALSE(m.next());
    m.finish();

    Parameters missing = cancel;
    missing("ped", nrven + 1);
    Transaction again(db());
    EXPECT_THROW(CancelarVenda(db(), missing, m_clock), Error);
    again.commit();
    EXPECT_EQ(balance(1, 10), money("10"));
}

// The sale row's last values go with the row itself: a column the header
// takes gets the value given (the rules still see the header's), others are
// added; a plan without a header, or given them twice, refuses them.
TEST_P(SalePlanTest, TheSaleRowsOwnValuesAreWrittenWithTheRow)
{
    stockIn(1, 10, "10");
    Parameters head = saleHeader("50");
    head("status_v", "A");
    WrittenSale w;
    {
        Transaction tx(db());
        SalePlan plan(m_clock);
        plan.header(head);
        plan.item(item({10, "2", "25.00", "7.30", ""}));
        plan.requisition(requisitionOf(0, {10, "2", "25.00", "7.30", ""}));
        plan.saleRowValues({{QStringLiteral("STATUS_V"), QStringLiteral("E")}, {QStringLiteral("CODCX"), 7}});
        EXPECT_THROW(plan.saleRowValues({{QStringLiteral("CODCX"), 8}}), Error);
        w = plan.write(db(), tx);
    }
    QSqlQuery q = db().exec(QStringLiteral("SELECT STATUS_V, CODCX, TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"), {w.nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("E"));
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(Currency::fromVariant(q.value(2)), money("50"));
    EXPECT_FALSE(q.next());
    q.finish();
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 1);
    EXPECT_EQ(balance(1, 10), money("8"));

    SalePlan lines(m_clock);
    EXPECT_THROW(lines.saleRowValues({{QStringLiteral("CODCX"), 7}}), Error);
}

// The rows of a plan's sale are stamped as their columns' defaults stamp
// them: by the database's clock (not the program's, which the test fixes in
// 2024), to the second, in local time, the rows of each table at one
// instant; a stamp the caller gives for the sale row or the items stays.
TEST_P(SalePlanTest, TheSalesRowsAreStampedByTheDatabaseClockEachTableAtOneInstant)
{
    stockIn(1, 10, "10");
    stockIn(1, 20, "10");
    const QString dado = QStringLiteral("2020-01-02 03:04:05");
    const auto agoraNoBanco = [this] {
        return sql::dateTime(db().scalar(QStringLiteral("SELECT %1").arg(dialect().now())));
    };
    const QDateTime antes = agoraNoBanco();
    WrittenSale semValores, comValores;
    for (const bool dados : {false, true}) {
        Transaction tx(db());
        SalePlan plan(m_clock);
        plan.header(saleHeader("50"));
        for (const Line &l : QList<Line>{{10, "2", "12.50", "7.30", ""}, {20, "2", "12.50", "7.30", ""}}) {
            if (dados)
                plan.item(item(l), {{QStringLiteral("UPDATEDAT"), dado}});
            else
                plan.item(item(l));
            plan.requisition(requisitionOf(0, l));
        }
        if (dados)
            plan.saleRowValues({{QStringLiteral("createdat"), dado}});
        (dados ? comValores : semValores) = plan.write(db(), tx);
    }
    const QDateTime depois = agoraNoBanco();
    const QString texto = isPostgres() ? QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS.US')")
                                       : QStringLiteral("CAST(%1 AS TEXT)");
    const QRegularExpression formato(isPostgres() ? QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.000000$")
                                                  : QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    const auto carimbos = [&](const WrittenSale &w) {
        QStringList out;
        for (const auto &[tabela, colunas, chave] : std::initializer_list<std::tuple<const char *, QStringList, const char *>>{
                 {"T_VENDAS", {QStringLiteral("CREATEDAT"), QStringLiteral("UPDATEDAT")}, "NRVEN_V"},
                 {"T_ITSVEN", {QStringLiteral("CREATEDAT"), QStringLiteral("UPDATEDAT")}, "NRVEN_IV"},
                 {"T_MOVEST", {QStringLiteral("CREATEDAT"), QStringLiteral("UPDATEDAT")}, "NUMDOC"}}) {
            for (const QString &c : colunas) {
                QSqlQuery q = db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                            .arg(texto.arg(c), QLatin1String(tabela), QLatin1String(chave)),
                                        {w.nrven});
                int linhas = 0;
                while (q.next()) {
                    out << QStringLiteral("%1.%2=%3").arg(QLatin1String(tabela), c, q.value(0).toString());
                    ++linhas;
                }
                EXPECT_EQ(linhas, QLatin1String(tabela) == QLatin1String("T_VENDAS") ? 1 : 2) << tabela;
            }
        }
        return out;
    };
    // Without values of their own the stamps of a table are one moment,
    // read from the database while the sale was written.
    const QStringList todos = carimbos(semValores);
    ASSERT_EQ(todos.size(), 10);
    QMap<QString, QSet<QString>> momentos;
    for (const QString &c : todos) {
        const QString momento = c.section(u'=', 1);
        EXPECT_TRUE(formato.match(momento).hasMatch()) << c.toStdString();
        momentos[c.section(u'.', 0, 0)] << momento.left(19);
    }
    ASSERT_EQ(momentos.size(), 3);
    for (auto it = momentos.cbegin(); it != momentos.cend(); ++it) {
        ASSERT_EQ(it->size(), 1) << todos.join(u' ').toStdString();
        const QDateTime momento = QDateTime::fromString(*it->cbegin(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_GE(momento, antes) << it.key().toStdString();
        EXPECT_LE(momento, depois) << it.key().toStdString();
    }
    // The caller's own values stay; the other stamps are still the clock's.
    for (const QString &c : carimbos(comValores)) {
        const QString momento = c.section(u'=', 1).left(19);
        const bool dadoPeloChamador = c.startsWith(u"T_VENDAS.CREATEDAT") || c.startsWith(u"T_ITSVEN.UPDATEDAT");
        if (dadoPeloChamador)
            EXPECT_EQ(momento, dado) << c.toStdString();
        else
            EXPECT_GE(QDateTime::fromString(momento, QStringLiteral("yyyy-MM-dd HH:mm:ss")), antes) << c.toStdString();
    }
}

// A row value finds the header's column however its name is spelt, the last
// of two spellings of one column winning; a name of no column, also one as
// long as a column's and unlike it in a single letter, refuses the sale and
// writes nothing.
TEST_P(SalePlanTest, ARowValueFindsItsColumnHoweverItIsSpelt)
{
    stockIn(1, 10, "10");
    struct Case
    {
        const char *name;
        SalePlan::RowValues values;
        const char *status; // the row's STATUS_V; nullptr: the sale is refused
        int codcx;
    };
    const QList<Case> cases{
        {"in the header's case", {{QStringLiteral("status_v"), QStringLiteral("E")}}, "E", 0},
        {"in other case, twice",
         {{QStringLiteral("STATUS_V"), QStringLiteral("E")}, {QStringLiteral("Status_V"), QStringLiteral("F")}},
         "F",
         0},
        {"a column the header does not take, twice",
         {{QStringLiteral("CodCx"), 7}, {QStringLiteral("STATUS_V"), QStringLiteral("E")}, {QStringLiteral("CODCX"), 8}},
         "E",
         8},
        {"with a letter that folds to a plain one", {{QString::fromUtf8("\u017Ftatus_v"), QStringLiteral("G")}}, "G", 0},
        {"as long as a column, one letter apart", {{QStringLiteral("STATUS_W"), QStringLiteral("E")}}, nullptr, 0},
        {"of no column", {{QStringLiteral("CODCXX"), 7}}, nullptr, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 sales = countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS"));
        Parameters head = saleHeader("10");
        head("status_v", "A");
        WrittenSale w;
        try {
            Transaction tx(db());
            SalePlan plan(m_clock);
            plan.header(head);
            plan.item(item({10, "1", "10", "1", ""}));
            plan.requisition(requisition(0, 10, "1"));
            plan.saleRowValues(c.values);
            w = plan.write(db(), tx);
        } catch (const Error &e) {
            EXPECT_EQ(c.status, nullptr) << qPrintable(e.message());
            EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), sales);
            continue;
        }
        ASSERT_NE(c.status, nullptr) << "not refused";
        QSqlQuery q = db().exec(QStringLiteral("SELECT STATUS_V, CODCX FROM T_VENDAS WHERE NRVEN_V = ?"), {w.nrven});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.status));
        EXPECT_EQ(q.value(1).toInt(), c.codcx);
        q.finish();
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), sales + 1);
    }
    EXPECT_EQ(balance(1, 10), money("6"));
}

// A column of the sale row that takes a counter of its own gets the next
// number with the row, in either way of writing the plan, and gives it back;
// a sale a rule refuses uses no number; a plan without a header, or given a
// second counter, refuses it.
TEST_P(SalePlanTest, TheSaleRowsOwnCounterIsTakenWithTheRow)
{
    stockIn(1, 10, "10");
    const QString ticket = QStringLiteral("T_VENDAS.FICHA.1.20240325");
    struct Case
    {
        const char *name;
        bool carried;   // the COMMIT goes with the writes
        int product;    // 999 is not registered: the sale is refused
        qint64 number;  // the ticket it gets; 0 when refused
    };
    const QList<Case> cases{
        {"the first, its COMMIT with the writes", true, 10, 1},
        {"the next, in the caller's transaction", false, 10, 2},
        {"one a rule refuses", true, 999, 0},
        {"one a rule refuses in the caller's transaction", false, 999, 0},
        {"the one after them", true, 10, 3},
        {"and again in the caller's transaction", false, 10, 4},
    };
    QList<qint64> sales;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx(db());
        SalePlan plan(m_clock);
        plan.header(saleHeader("10"));
        plan.item(item({c.product, "1", "10", "1", ""}));
        plan.requisition(requisition(0, c.product, "1"));
        plan.saleRowValues({{QStringLiteral("STATUS_V"), QStringLiteral("E")}});
        plan.saleRowCounter(QStringLiteral("ficha"), ticket);
        EXPECT_THROW(plan.saleRowCounter(QStringLiteral("ficha"), ticket), Error);
        WrittenSale w;
        try {
            w = c.carried ? plan.write(db(), tx) : plan.write(db());
            if (tx.isActive())
                tx.commit();
        } catch (const Error &e) {
            EXPECT_EQ(c.number, 0) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QStringLiteral("O produto 999 não está cadastrado"))) << qPrintable(e.message());
            continue;
        }
        EXPECT_EQ(w.rowCounter, c.number);
        QSqlQuery q = db().exec(QStringLiteral("SELECT FICHA, STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"), {w.nrven});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), c.number);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("E"));
        EXPECT_FALSE(q.next());
        q.finish();
        sales << w.nrven;
    }
    EXPECT_EQ(sales, (QList<qint64>{1, 2, 3, 4})) << "the sale's own number goes on as before";
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), 4);
    EXPECT_EQ(balance(1, 10), money("6"));

    SalePlan lines(m_clock);
    EXPECT_THROW(lines.saleRowCounter(QStringLiteral("ficha"), ticket), Error);
}

TEST_P(SalePlanTest, ReceiptPlanNumbersItsLinesAndAddsUpThePurchaseOrder)
{
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDITEM, EMPITEM, EMPREC, QTSOL, QTATE) "
                                "VALUES (40, 10, 1, 1, 12, 2), (40, 20, 1, 1, 10, 0)"));
    TT_PDC header;
    header.SetnrNFC(QStringLiteral("000123"));
    header.SetStaReq(QStringLiteral("E"));
    header.Setcdemp(1);
    header.Setpedcmp(40);
    std::vector<TT_ITPDC> lines(4);
    const QList<std::tuple<int, double, const char *>> given{{10, 3, "E"}, {10, 4.5, "E"}, {20, 6, "A"}, {20, 1, "E"}};
    ReceiptPlan plan(&header);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto &[product, qtde, status] = given.at(qsizetype(i));
        lines[i].SetCDEMP(1);
        lines[i].SetCDITEM(product);
        lines[i].SetEMPITEM(1);
        lines[i].SetEMPREC(1);
        lines[i].SetQTSOL(qtde);
        lines[i].SetSTATUS(QString::fromLatin1(status));
        plan.line(lines[i]);
    }
    StockMovement entry;
    entry.cdemp = 1;
    entry.cditem = 10;
    entry.qtde = money("7.5");
    entry.st = QStringLiteral("E");
    entry.especie = QStringLiteral("C");
    entry.numdoc = 123;
    entry.data = entry.datadoc = m_clock.now();
    plan.stock(entry);
    Transaction tx(db());
    plan.write(db());
    tx.commit();

    EXPECT_GT(header.NrReq(), 0);
    QSet<int> keys;
    for (const TT_ITPDC &l : lines) {
        EXPECT_EQ(l.NRREQ(), header.NrReq());
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE REGISTRO = ? AND NRREQ = ? AND CDITEM = ?"),
                          {l.REGISTRO(), l.NRREQ(), l.CDITEM()}),
                  1);
        keys.insert(l.REGISTRO());
    }
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 10")), money("9.5")) << "2 + 3 + 4.5";
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 20")), money("1"))
        << "a pre-received line adds nothing";
    EXPECT_EQ(balance(1, 10), money("7.5"));

    // A line of a receipt written before, one by one.
    TT_ITPDC late;
    late.SetNRREQ(header.NrReq());
    late.SetCDITEM(20);
    late.SetEMPITEM(1);
    late.SetEMPREC(1);
    late.SetQTSOL(2);
    late.SetSTATUS(QStringLiteral("E"));
    Transaction more(db());
    EXPECT_GT(GravarItemDoRecebimento(db(), late), lines.back().REGISTRO());
    more.commit();
    EXPECT_EQ(moneyOf(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 20")), money("3"));
}

// The columns the schema stamps with the moment a row is written, and the
// inserts that give them that moment once for the whole statement on
// SQLite; any other statement, and PostgreSQL's, as they were.
TEST(SaleRowsStampTest, AnInsertGivesItsUnnamedStampsTheStatementsMomentOnce)
{
    EXPECT_EQ(salerows::stampColumns(QStringLiteral("T_ITSVEN")),
              (QStringList{QStringLiteral("CreatedAt"), QStringLiteral("UpdatedAt")}));
    EXPECT_EQ(salerows::stampColumns(QStringLiteral("T_MOVEST")),
              (QStringList{QStringLiteral("createdat"), QStringLiteral("updatedat")}));
    EXPECT_TRUE(salerows::stampColumns(QStringLiteral("T_ITSRQV")).isEmpty());

    const QString agora = Dialect::sqlite().now();
    const struct
    {
        const char *caso;
        const char *table;
        QString sql;
        QString expected; // empty: left as it was
        bool postgres = false;
    } cases[] = {
        {"two rows", "T_ITSVEN", QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV) VALUES (?, ?), (?, (SELECT 1))"),
         QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, CreatedAt, UpdatedAt) SELECT column1, column2, %1, %1 "
                        "FROM (VALUES (?, ?), (?, (SELECT 1)))")
             .arg(agora)},
        {"keys given back", "T_MOVEST", QStringLiteral("INSERT INTO T_MOVEST (QTDE) VALUES (?) RETURNING NRLAN"),
         QStringLiteral("INSERT INTO T_MOVEST (QTDE, createdat, updatedat) SELECT column1, %1, %1 FROM (VALUES (?)) "
                        "RETURNING NRLAN")
             .arg(agora)},
        {"a stamp the caller names", "T_ITSVEN", QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, updatedat) VALUES (?, ?)"),
         QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV, updatedat, CreatedAt) SELECT column1, column2, %1 FROM (VALUES "
                        "(?, ?))")
             .arg(agora)},
        {"both named", "T_ITSVEN", QStringLiteral("INSERT INTO T_ITSVEN (UPDATEDAT, CREATEDAT) VALUES (?, ?)"), {}},
        {"another table", "T_ITSVEN", QStringLiteral("INSERT INTO T_ITSVENX (NRVEN_IV) VALUES (?)"), {}},
        {"another shape", "T_ITSVEN", QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV) SELECT 1"), {}},
        {"no stamps", "T_ITSRQV", QStringLiteral("INSERT INTO T_ITSRQV (CDEMP) VALUES (?)"), {}},
        {"PostgreSQL", "T_ITSVEN", QStringLiteral("INSERT INTO T_ITSVEN (NRVEN_IV) VALUES (?)"), {}, true},
    };
    for (const auto &c : cases) {
        QList<BatchStatement> st{BatchStatement(c.sql, {1, 2}), BatchStatement(c.sql, {3})};
        salerows::stampOncePerStatement(st, QString::fromLatin1(c.table),
                                        c.postgres ? Dialect::postgresql() : Dialect::sqlite());
        const QString expected = c.expected.isEmpty() ? c.sql : c.expected;
        ASSERT_EQ(st.size(), 2) << c.caso;
        EXPECT_EQ(st.at(0).sql.toStdString(), expected.toStdString()) << c.caso;
        EXPECT_EQ(st.at(1).sql.toStdString(), expected.toStdString()) << c.caso;
        EXPECT_EQ(st.at(0).values, (QVariantList{1, 2})) << c.caso;
        EXPECT_EQ(st.at(1).values, (QVariantList{3})) << c.caso;
    }
}

} // namespace


// The items and lines given in their declared types write the rows the
// named inputs write, with their COMMIT carried or not.
TEST_P(SalePlanTest, TypedInputsWriteWhatTheNamedInputsWrite)
{
    m_typed = true;
    planAgainstOneByOne(MixedSale, false, true);
}

TEST_P(SalePlanTest, TypedInputsWhoseCommitRidesWithTheWritesWriteWhatTheNamedInputsWrite)
{
    m_typed = true;
    planAgainstOneByOne(OneTripSale, true, false);
}

// What the procedures refuse of an input is refused of the same input given
// typed, with the same message, as it is given.
TEST_P(SalePlanTest, TypedInputsAreRefusedAsTheNamedOnesAre)
{
    struct Case
    {
        const char *name;
        std::function<void(Parameters &, SaleItemInputs &)> item;
        std::function<void(Parameters &, RequisitionInputs &)> line;
    };
    const QList<Case> cases{
        {"an item of quantity 0",
         [](Parameters &n, SaleItemInputs &t) {
             n("qtdeSol_iv", "0");
             t.qtdeSol_iv = Currency();
         },
         {}},
        {"an item's quantity with more decimals than its row keeps",
         [](Parameters &n, SaleItemInputs &t) {
             n("qtdeSol_iv", "1.0005");
             t.qtdeSol_iv = money("1.0005");
         },
         {}},
        {"a cost beyond its decimal(9,2)",
         [](Parameters &n, SaleItemInputs &t) {
             n("custo_iv", "12345678");
             t.custo_iv = money("12345678");
         },
         {}},
        {"a price both engines cannot keep exactly",
         [](Parameters &n, SaleItemInputs &t) {
             n("precven_iv", "123456789012.5");
             t.precven_iv = money("123456789012.5");
         },
         {}},
        {"a line of quantity 0", {},
         [](Parameters &n, RequisitionInputs &t) {
             n("qtde", "0");
             t.qtde = Currency();
         }},
        {"a line's quantity beyond its decimal(18,4)", {},
         [](Parameters &n, RequisitionInputs &t) {
             n("qtde", "123456789012345");
             t.qtde = money("123456789012345");
         }},
    };
    const Line l{10, "1", "25.00", "7.30", "SEM SACOLA"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = [&](bool typed) -> QString {
            SalePlan plan(m_clock);
            plan.header(saleHeader("25"));
            Parameters named = item(l);
            SaleItemInputs given = typedItem(l);
            Parameters namedLine = requisitionOf(0, l);
            RequisitionInputs givenLine = typedRequisition(l);
            if (c.item)
                c.item(named, given);
            if (c.line)
                c.line(namedLine, givenLine);
            try {
                if (typed) {
                    plan.item(given);
                    plan.requisition(givenLine);
                } else {
                    plan.item(named);
                    plan.requisition(namedLine);
                }
            } catch (const Error &e) {
                return e.message();
            }
            return QStringLiteral("(not refused)");
        };
        const QString named = refusal(false);
        EXPECT_NE(named, QStringLiteral("(not refused)"));
        EXPECT_EQ(refusal(true), named);
    }
}

VX_DB_TEST_SUITE(SalePlanTest);
