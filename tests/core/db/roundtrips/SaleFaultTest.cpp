#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <functional>

using namespace vx;

namespace {

// Where a sale is hurt, and what the caller must see.
enum class Fault {
    CutAtFirstExchange,  // the network fails as the sale starts
    CutInTheMiddle,      // … half-way through its statements
    CutBeforeCommit,     // … on the exchange before COMMIT
    CutAtCommit,         // … as COMMIT is sent
    CutInAToleratedStep, // … inside a nested step whose failure the sale goes past
    ServerGoneBefore,    // the connection died while idle (server restarted)
    StatementFails,      // the database refuses the eleventh line's stock movement
    CommitRefused,       // the database refuses the COMMIT itself
    LockedBefore,        // another terminal holds the write lock (SQLite)
};

struct FaultCase
{
    const char *name;
    Fault fault;
    bool postgres;
    bool sqlite;
    bool saleWritten; // whole when true, absent otherwise; the caller is told when absent
};

const FaultCase Faults[] = {
    {"cut at the first exchange", Fault::CutAtFirstExchange, true, false, false},
    {"cut in the middle", Fault::CutInTheMiddle, true, false, false},
    {"cut on the exchange before COMMIT", Fault::CutBeforeCommit, true, false, false},
    {"cut at COMMIT", Fault::CutAtCommit, true, false, false},
    {"cut inside a nested step the sale may do without", Fault::CutInAToleratedStep, true, false, false},
    {"server restarted while the connection sat idle", Fault::ServerGoneBefore, true, false, true},
    {"a statement fails in the middle", Fault::StatementFails, true, true, false},
    {"COMMIT refused by the database", Fault::CommitRefused, true, true, false},
    {"the write lock is held by another terminal", Fault::LockedBefore, false, true, false},
};

class SaleFaultTest : public test::ProxiedSaleTest
{
protected:
    // Exchanges of a whole sale on a connection that already served one
    // (its statements prepared), COMMIT included.
    int exchangesOfASale(Session &s)
    {
        recordSale(s);
        proxy().reset();
        recordSale(s);
        return proxy().roundTrips();
    }

    void prepare(const FaultCase &c, Session &s, int exchanges, std::unique_ptr<Session> &holder)
    {
        switch (c.fault) {
        case Fault::CutAtFirstExchange:
            proxy().cutAfter(1);
            break;
        case Fault::CutInTheMiddle:
            proxy().cutAfter(std::max(2, exchanges / 2));
            break;
        case Fault::CutBeforeCommit:
            proxy().cutAfter(exchanges - 1);
            break;
        case Fault::CutAtCommit:
            proxy().cutAfter(exchanges);
            break;
        case Fault::ServerGoneBefore:
            proxy().cutAll();
            break;
        case Fault::StatementFails:
            injectFailure(QStringLiteral("T_MOVEST"), QStringLiteral("INSERT"),
                          QStringLiteral("NEW.CDITEM = %1").arg(FirstProduct + 10));
            break;
        case Fault::CommitRefused:
            if (isPostgres()) {
                // A check the server makes only at COMMIT.
                db().command(QStringLiteral("CREATE OR REPLACE FUNCTION vx_recusa() RETURNS trigger LANGUAGE plpgsql "
                                            "AS $$ BEGIN RAISE EXCEPTION 'recusada ao confirmar'; END $$"));
                db().command(QStringLiteral("CREATE CONSTRAINT TRIGGER vx_recusa AFTER INSERT ON T_VENDAS "
                                            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION vx_recusa()"));
            } else {
                const QVariant handle = s.database().driver()->handle();
                sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.data());
                sqlite3_commit_hook(
                    raw, [](void *) { return 1; }, nullptr);
            }
            break;
        case Fault::LockedBefore:
            s.command(QStringLiteral("PRAGMA busy_timeout = 100"));
            holder = openSession();
            holder->command(QStringLiteral("BEGIN IMMEDIATE"));
            break;
        }
    }

    void undo(const FaultCase &c, Session &s, std::unique_ptr<Session> &holder)
    {
        switch (c.fault) {
        case Fault::StatementFails:
            db().command(QStringLiteral("DROP TRIGGER vx_falha_T_MOVEST") +
                         (isPostgres() ? QStringLiteral(" ON T_MOVEST") : QString()));
            break;
        case Fault::CommitRefused:
            if (isPostgres()) {
                db().command(QStringLiteral("DROP TRIGGER vx_recusa ON T_VENDAS"));
            } else {
                const QVariant handle = s.database().driver()->handle();
                sqlite3_commit_hook(*static_cast<sqlite3 *const *>(handle.data()), nullptr, nullptr);
            }
            break;
        case Fault::LockedBefore:
            holder->command(QStringLiteral("ROLLBACK"));
            holder.reset();
            break;
        default:
            proxy().cutAfter(0);
            break;
        }
    }
};

TEST_P(SaleFaultTest, ASaleIsWholeOrAbsentAndTheCallerIsTold)
{
    auto s = openProxied();
    int exchanges = 0;
    if (isPostgres()) {
        exchanges = exchangesOfASale(*s);
        std::cout << "[ round trips ] a 20-item sale: " << exchanges << "\n";
        ASSERT_GE(exchanges, 3);
    } else {
        recordSale(*s);
        recordSale(*s);
    }
    qint64 sales = 2;

    for (const FaultCase &c : Faults) {
        if (!(isPostgres() ? c.postgres : c.sqlite))
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<Session> holder;
        prepare(c, *s, exchanges, holder);
        bool told = false;
        try {
            recordSale(*s, Items, [&](Session &session) {
                if (c.fault != Fault::CutInAToleratedStep)
                    return;
                // A step of its own (a savepoint) that the sale can go
                // without: its failure is swallowed and the sale goes on.
                proxy().cutAfter(1);
                try {
                    Transaction step(session);
                    session.command(QStringLiteral("UPDATE T_CONFIG SET CODCARTEIRA = CODCARTEIRA"));
                    step.commit();
                } catch (const Error &) {
                }
            });
        } catch (const Error &e) {
            told = true;
            EXPECT_FALSE(e.message().isEmpty());
        }
        undo(c, *s, holder);
        EXPECT_EQ(told, !c.saleWritten);
        if (c.saleWritten)
            ++sales;
        EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_VENDAS")), sales);
        EXPECT_EQ(partialSales(), 0);
        EXPECT_EQ(balancesOff(), 0);
        EXPECT_EQ(s->transactionDepth(), 0);

        // The same session sells again at once.
        EXPECT_NO_THROW(recordSale(*s));
        ++sales;
        EXPECT_EQ(partialSales(), 0);
        EXPECT_EQ(balancesOff(), 0);
    }
}

VX_DB_TEST_SUITE(SaleFaultTest);

} // namespace
