#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

namespace vx::test {

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }

private:
    QDateTime m_at;
};

// A database made by the program's schema route, with a small shop:
// companies 1 and 2, products 10 and 20 of company 1, customer 5 with due
// day 10, payment term 7 (30/60/90 days), payment types 1 (no fee) and 2
// (2.5 % fee, card operator customer 900), salesperson 3.
class ProcedureTest : public BancoAtualizadoTest
{
protected:
    void semear() override;

    static QDate dateOf(const QVariant &value);
    static Currency money(const char *text) { return *Currency::parseInvariant(QString::fromLatin1(text)); }
    Currency moneyOf(const QString &sql, const QVariantList &values = {});
    qint64 countOf(const QString &sql, const QVariantList &values = {});
    Currency balance(int cdemp, int cditem, int empitem = 1);

    // A stock entry through the stock procedure, committed.
    void stockIn(int cdemp, int cditem, const char *qtde);
    // The header inputs of a plain counter sale of company 1 to customer 5.
    procedures::Parameters saleHeader(const char *total);
    procedures::Parameters saleItem(int nrven, int cditem, const char *qtde, const char *price);
    procedures::Parameters requisition(int nrven, int cditem, const char *qtde, const char *status = "E",
                                       const char *restringe = "N");
    // A statement of the test's engine that makes every `event` on `table`
    // fail when `condition` (over NEW) holds.
    void injectFailure(const QString &table, const QString &event, const QString &condition);

    FixedClock m_clock{QDateTime(QDate(2024, 3, 25), QTime(10, 0))};
};

} // namespace vx::test
