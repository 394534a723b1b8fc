#pragma once

#include "core/db/Session.h"
#include "tests/core/procedures/ProcedureFixture.h"
#include "tests/support/RoundTripProxy.h"

#include <functional>
#include <memory>

namespace vx::test {

// The shop of ProcedureTest with twenty products (codes 101…120, company 1,
// 1000 of each in stock) and, on PostgreSQL, a proxy in front of the
// server for the connections a test opens through it.
class ProxiedSaleTest : public ProcedureTest
{
protected:
    static constexpr int Items = 20;
    static constexpr int FirstProduct = 101;

    void SetUp() override;
    void TearDown() override;
    // What a test's shop adds to the whole-sale shop: run at the end of
    // SetUp, in one transaction. A fixture overrides this, not SetUp.
    virtual void PrepararLoja(Session &) {}
    // Product 103 made of two of 118 and one of 119.
    static void ComporProduto103(Session &s);

    // A connection that goes through the proxy on PostgreSQL; a plain one
    // on SQLite (no network there).
    std::unique_ptr<Session> openProxied();
    RoundTripProxy &proxy() { return *m_proxy; }

    // A whole counter sale of `items` lines (product 101 + i, quantity
    // 1 + i % 3, price 2.00) as the sale screens record it: header, items,
    // requisition lines and receivables in one transaction. Returns its
    // number. `halfWay` runs after the tenth line, inside the sale's
    // transaction.
    int recordSale(Session &s, int items = Items, const std::function<void(Session &)> &halfWay = {});
    // The figures of a whole sale of `items` lines.
    static Currency saleTotal(int items = Items);
    static Currency quantityOf(int line) { return Currency::fromInt(1 + line % 3); }

    // Sales that are not whole: a header without its twenty lines, lines or
    // movements without a header.
    qint64 partialSales();
    // Balances of the twenty products that differ from 1000 minus what the
    // recorded sales took.
    qint64 balancesOff();

private:
    std::unique_ptr<RoundTripProxy> m_proxy;
};

} // namespace vx::test
