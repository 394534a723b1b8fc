#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QRandomGenerator>
#include <QSet>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

using namespace vx;
using namespace std::chrono_literals;

namespace {

// Eight terminals sell the same twenty products at once, each through the
// proxy, while the network is cut under them now and then. Every sale a
// terminal was told is recorded must be there whole, every other one must
// be absent, the numbers unique and the stock exact. It runs for
// VENDRIX_TEST_WRITERS_SECONDS (60 by default).
class ConcurrentSalesTest : public test::ProxiedSaleTest
{
};

TEST_P(ConcurrentSalesTest, EightWritersKeepNumbersUniqueAndStockExactWhileTheNetworkIsCut)
{
    constexpr int writers = 8;
    const int seconds = qEnvironmentVariableIntValue("VENDRIX_TEST_WRITERS_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("VENDRIX_TEST_WRITERS_SECONDS")
                            : 60;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);

    std::mutex mutex;
    QList<int> recorded;
    QStringList unexpected;
    std::atomic<int> told{0};

    auto writer = [&] {
        std::unique_ptr<Session> s;
        while (std::chrono::steady_clock::now() < deadline) {
            try {
                if (!s)
                    s = openProxied();
                const int nrven = recordSale(*s);
                std::lock_guard lock(mutex);
                recorded << nrven;
            } catch (const DbError &e) {
                if (e.nativeCode() == u"08006") {
                    ++told;
                    continue;
                }
                std::lock_guard lock(mutex);
                unexpected << e.message();
            } catch (const Error &e) {
                std::lock_guard lock(mutex);
                unexpected << e.message();
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i)
        threads.emplace_back(writer);
    int cuts = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(300ms);
        proxy().cutAfter(1 + int(QRandomGenerator::global()->bounded(60)));
        ++cuts;
    }
    for (std::thread &t : threads)
        t.join();
    proxy().cutAfter(0);

    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join(u'\n').toStdString();
    std::cout << "[ writers ] " << recorded.size() << " sales recorded, " << told.load() << " refused by " << cuts
              << " cuts\n";
    ASSERT_GT(recorded.size(), writers);
    EXPECT_GT(told.load(), 0) << "no cut reached a sale";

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
