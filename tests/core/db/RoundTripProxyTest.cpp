/*
 * Checks the proxy that the tests put between a session and the PostgreSQL cluster: it counts
 * exchanges, delays them and cuts the connection. Each test first opens its session through the
 * proxy and only then resets, delays or cuts, because opening already causes traffic.
 */
#include "core/db/Session.h"
#include "tests/support/RoundTripProxy.h"
#include "tests/support/TestCluster.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace vx;
using namespace std::chrono_literals;

namespace {

class RoundTripProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_proxy = test::RoundTripProxy::forTestCluster();
        if (!m_proxy) {
            // With the variable set, a missing cluster is a failure, so a run that has to cover
            // PostgreSQL cannot pass by skipping.
            if (qEnvironmentVariableIsSet("VENDRIX_TEST_REQUIRE_PG"))
                FAIL() << "VENDRIX_TEST_REQUIRE_PG is set but no PostgreSQL test cluster was given";
            GTEST_SKIP() << "no PostgreSQL test cluster (run through scripts/test)";
        }
        m_schema = std::make_unique<test::ScopedPostgresSchema>(QStringLiteral("vxp"));
    }
    std::unique_ptr<test::RoundTripProxy> m_proxy;
    std::unique_ptr<test::ScopedPostgresSchema> m_schema;
};

TEST_F(RoundTripProxyTest, OneStatementWithoutValuesIsOneExchange)
{
    auto s = m_proxy->openSession();
    EXPECT_GT(m_proxy->roundTrips(), 0) << "the start-up is counted too";
    m_proxy->reset();
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT 40 + 2")).toInt(), 42);
    EXPECT_EQ(m_proxy->roundTrips(), 1);
}

TEST_F(RoundTripProxyTest, SessionLandsInTheTestsSchema)
{
    auto s = m_proxy->openSession();
    EXPECT_EQ(s->scalar(QStringLiteral("SELECT current_schema()")).toString(), m_schema->name());
}

TEST_F(RoundTripProxyTest, DelayIsAddedEachWay)
{
    auto s = m_proxy->openSession();
    // One exchange crosses the proxy twice, so 2 x 20 ms is the least it can take; the server's
    // own time comes on top.
    m_proxy->setDelay(20ms);
    QElapsedTimer t;
    t.start();
    s->scalar(QStringLiteral("SELECT 1"));
    EXPECT_GE(t.elapsed(), 40);
}

TEST_F(RoundTripProxyTest, CutDropsTheConnectionAtTheGivenExchange)
{
    auto s = m_proxy->openSession();
    // Set after the session is open: the first statement still gets its answer, the second
    // exchange is the one lost.
    m_proxy->cutAfter(2);
    EXPECT_NO_THROW(s->scalar(QStringLiteral("SELECT 1")));
    EXPECT_THROW(s->scalar(QStringLiteral("SELECT 2")), DbError);
}

} // namespace
