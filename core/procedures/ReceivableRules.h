#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

// The arithmetic of receivable instalments, apart from the database so that
// every figure can be checked by hand.
namespace vx::procedures::ReceivableRules {

// T over n instalments: every instalment is T / n rounded half away from
// zero to cents, and the first takes what makes the sum exactly T. A count
// below 1 is refused with a message (a payment term without instalments).
QList<Currency> split(Currency total, int count);

// An instalment after the payment type's administration fee F percent:
// unchanged (plus `extra`) when F is 0, otherwise value × (1 − F/100) plus
// `extra`, rounded half away from zero to one decimal place.
Currency afterFee(Currency value, Currency feePercent, Currency extra = {});

// The due date `days` after `base`, moved to the customer's fixed due day
// (1 to 31; 0 for none): to that day of the following month when the plain
// date falls 10 or more days after it, else to that day of its own month. A
// day the month lacks becomes the month's last day.
QDate dueDate(const QDate &base, int days, int fixedDay);

// The title's note: with a customer order number N, the note cut so that
// note + " REF O.C.: " + N fits in 60 characters; without, the note as given.
QString note(const QString &observation, const QString &orderNumber);

// One instalment of a payment condition's plan (t_fpgto2): due `days` after
// the base date, `percent` of the value.
struct PlanInstalment
{
    int days = 0;
    Currency percent;
};

// The instalments a condition bills: its plan as given, or, for a condition
// without instalment rows (the cash one, as " A VISTA" is seeded), one of
// the whole value due on the base date. Office billing and the invoice's
// titles both go through here, so an order and its invoice agree on what a
// condition without a plan is owed.
QList<PlanInstalment> billedInstalments(const QList<PlanInstalment> &plan);

} // namespace vx::procedures::ReceivableRules
