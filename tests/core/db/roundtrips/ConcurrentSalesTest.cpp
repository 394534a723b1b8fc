#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QRandomGenerator>
#include <QSet>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

using namespace vx;
using namespace std::chrono_literals;

namespace {

namespace Constants {
constexpr int Writers = 8;
// What the run must have shown before it stops: every terminal sold this
// many times, this many cuts reached a sale in all, and this many terminals
// had a sale cut under them and sold again over a new connection after it
// (which terminal a cut reaches is chance: waiting for all of them would
// wait for the unluckiest).
constexpr int SalesPerWriter = 5;
constexpr int CutsReachingASale = 2 * Writers;
constexpr int WritersSellingOnAfterACut = Writers / 2;
// Sales recorded between one cut and the arming of the next, so that the
// terminals get on between cuts rather than being cut in every sale.
constexpr int SalesBetweenCuts = Writers / 4;
// Only a guard against a run that no longer gets on: the goals take a few
// seconds on a quiet machine.
constexpr auto Guard = 45s;
} // namespace Constants

// What one terminal went through.
struct Terminal
{
    int recorded = 0;
    int refused = 0;
    int recordedAfterARefusal = 0;
};

// Eight terminals sell the same twenty products at once, each through the
// proxy, while the network is cut under them again and again. Every sale a
// terminal was told is recorded must be there whole, every other one must
// be absent, the numbers unique and the stock exact. The run ends once the
// terminals have sold, been cut and sold again (Constants); with
// VENDRIX_TEST_WRITERS_SECONDS it goes on at least that long, for a soak
// by hand.
class ConcurrentSalesTest : public test::ProxiedSaleTest
{
};

TEST_P(ConcurrentSalesTest, EightWritersKeepNumbersUniqueAndStockExactWhileTheNetworkIsCut)
{
    using namespace Constants;
    const auto start = std::chrono::steady_clock::now();
    const auto soakUntil = start + std::chrono::seconds(qMax(0, qEnvironmentVariableIntValue("VENDRIX_TEST_WRITERS_SECONDS")));

    std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    QList<int> recorded;
    QStringList unexpected;
    std::array<Terminal, Writers> terminals{};
    int refusedInAll = 0;
    int opened = 0;

    // Each terminal connects before the cuts begin: a cut in the middle of
    // a connection's start-up is a terminal that cannot connect, not a sale
    // cut under it. Its later reconnections are the session's own, and a cut
    // there is told as one in a sale.
    auto writer = [&](Terminal &me) {
        std::unique_ptr<Session> s;
        try {
            s = openProxied();
        } catch (const Error &e) {
            const std::lock_guard lock(mutex);
            unexpected << e.message();
        }
        {
            const std::lock_guard lock(mutex);
            ++opened;
        }
        changed.notify_all();
        while (s) {
            {
                const std::lock_guard lock(mutex);
                if (stop)
                    return;
            }
            try {
                const int nrven = recordSale(*s);
                const std::lock_guard lock(mutex);
                recorded << nrven;
                ++me.recorded;
                if (me.refused > 0)
                    ++me.recordedAfterARefusal;
            } catch (const DbError &e) {
                const std::lock_guard lock(mutex);
                if (e.nativeCode() == u"08006") {
                    ++me.refused;
                    ++refusedInAll;
                } else {
                    unexpected << e.message();
                }
            } catch (const Error &e) {
                const std::lock_guard lock(mutex);
                unexpected << e.message();
            }
            changed.notify_all();
        }
    };
    // Under the mutex.
    const auto goalsReached = [&] {
        if (refusedInAll < CutsReachingASale)
            return false;
        int sellingOn = 0;
        for (const Terminal &t : terminals) {
            if (t.recorded < SalesPerWriter)
                return false;
            sellingOn += t.recordedAfterARefusal > 0 ? 1 : 0;
        }
        return sellingOn >= WritersSellingOnAfterACut && std::chrono::steady_clock::now() >= soakUntil;
    };
    const auto figures = [&] {
        std::ostringstream out;
        out << recorded.size() << " sales recorded, " << refusedInAll << " refused; per terminal (recorded/refused/"
            << "recorded after a refusal):";
        for (const Terminal &t : terminals)
            out << ' ' << t.recorded << '/' << t.refused << '/' << t.recordedAfterARefusal;
        return out.str();
    };

    std::vector<std::thread> threads;
    for (Terminal &t : terminals)
        threads.emplace_back(writer, std::ref(t));
    const auto guard = soakUntil + Guard;
    bool reached = false;
    int cuts = 0;
    {
        std::unique_lock lock(mutex);
        changed.wait_until(lock, guard, [&] { return opened == Writers; });
        while (!(reached = goalsReached()) && std::chrono::steady_clock::now() < guard && unexpected.isEmpty()) {
            // The next cut falls on whichever connection carries the n-th
            // exchange from now; it is armed once the last one reached a
            // sale and the terminals sold on after it.
            const int refusedBefore = refusedInAll;
            proxy().cutAfter(1 + int(QRandomGenerator::global()->bounded(60)));
            ++cuts;
            changed.wait_until(lock, guard, [&] { return refusedInAll > refusedBefore || !unexpected.isEmpty(); });
            const qsizetype soldBefore = recorded.size();
            changed.wait_until(lock, guard, [&] {
                return recorded.size() >= soldBefore + SalesBetweenCuts || goalsReached() || !unexpected.isEmpty();
            });
        }
        stop = true;
    }
    for (std::thread &t : threads)
        t.join();
    proxy().cutAfter(0);

    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    std::cout << "[ writers ] " << figures() << ", " << cuts << " cuts armed, in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()
              << " ms\n";
    EXPECT_TRUE(reached || !unexpected.isEmpty())
        << "the terminals did not get through their sales and cuts within "
        << std::chrono::duration_cast<std::chrono::seconds>(guard - start).count() << " s: " << figures();
    ASSERT_GT(recorded.size(), Writers);

    const QSet<int> unique(recorded.cbegin(), recorded.cend());
    EXPECT_EQ(unique.size(), recorded.size()) << "a number given to two sales";
    QSet<int> stored;
    QSqlQuery q = db().exec(QStringLiteral("SELECT NRVEN_V FROM T_VENDAS"));
    while (q.next())
        stored << q.value(0).toInt();
    q.finish();
    EXPECT_EQ(stored, unique) << "a sale recorded but absent, or present though refused";
    EXPECT_EQ(partialSales(), 0);
    EXPECT_EQ(balancesOff(), 0);
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(DISTINCT NRTIT) FROM T_REC")), recorded.size())
        << "receivables of one number per sale";
}

INSTANTIATE_TEST_SUITE_P(Engines, ConcurrentSalesTest, ::testing::Values(Dialect::Engine::PostgreSQL),
                         test::engineName);

} // namespace
