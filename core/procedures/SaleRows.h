#pragma once

#include "core/db/Batch.h"
#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace vx::procedures {

namespace sql {
class Batch;
}

// Stp_endent: the delivery address of an order of a company (@nrven_v,
// @ende, @complem, @cep, @bair, @cida, @uf, @pref, @cdemp). An order has one
// delivery address: a second call replaces the first. In the caller's
// transaction.
void Stp_endent(Session &session, const Parameters &in);

// The statements of the rows a whole sale writes besides the plan's own,
// added to a batch; `nrven` is the sale's number as a cell value (a number,
// or the expression of the number the batch takes).
namespace salerows {

// Stp_endent's rows for the order `nrven`.
void deliveryAddress(sql::Batch &batch, const Parameters &in, const QVariant &nrven);
// stpCabFormPed's row; `idItsven` is the item's register number as a cell
// value (a number, or itemRegister()).
void orderFormula(sql::Batch &batch, const Parameters &in, const QVariant &nrven, const QVariant &idItsven);
// The register number of the `position`-th item row (from 0, in the order
// they were inserted) of sale `nrven` of company `empven`, as an expression
// the batch evaluates after inserting them.
QVariant itemRegister(const QVariant &nrven, qint64 empven, int position);
// One row of `table` with `columns`; the columns named in `saleColumns` get
// the sale number.
using Columns = QList<QPair<QString, QVariant>>;
void row(sql::Batch &batch, const QString &table, Columns columns, const QStringList &saleColumns,
         const QVariant &nrven);
// An update of the rows of `table` whose `key` columns hold the given
// values; columns and keys may be cell expressions (itemRegister(), the
// sale's number).
void rowUpdate(sql::Batch &batch, const QString &table, const Columns &columns, const Columns &key);
// The same update as a statement (none when there are no columns).
BatchStatement rowUpdateStatement(const QString &table, const Columns &columns, const Columns &key);
// The last values of the sale row (`columns`) with the id the terminal gave
// the sale, as columns of the sale row written with them; the id's unique
// index refuses a sale written twice.
Columns finalColumns(const Columns &columns, const QString &terminalId);

// The columns of `table` that the schema stamps with the moment a row is
// written (their default is the current date and time), as the schema
// names them; found once for each table.
const QStringList &stampColumns(const QString &table);
// SQLite: the inserts of `table` as sql::insertStatements writes them
// ("INSERT INTO t (…) VALUES …"), each made to give the stamp columns it
// does not name the current moment once for the whole statement ("INSERT
// INTO t (…, stamps) SELECT column1, …, now, … FROM (VALUES …)"). Left to the
// columns' defaults, SQLite reads the clock and converts it to local time
// for every row and column; "now" being one value for the whole statement,
// the rows keep the same stamps. A statement of any other shape, and any
// other engine, is left as it is.
void stampOncePerStatement(QList<BatchStatement> &statements, const QString &table, const Dialect &dialect);

// One receivable instalment a card administrator owes for a card payment.
struct CardInstalment
{
    int seq = 0;
    Currency value;    // VALTIT and VALTITORIG
    Currency discount; // VLDESC: the administrator's fee on the instalment
    QDate due;
};
// A card payment of `amount` in `instalments`, fee `feePercent`, one
// instalment every `intervalDays` from `today`: each instalment is the
// amount divided, rounded to cents, the last one completing the amount; the
// fee is that of the unrounded share, rounded to cents.
QList<CardInstalment> cardInstalments(Currency amount, int instalments, Currency feePercent, int intervalDays,
                                      const QDate &today);

// The card titles of one payment line: its instalments under one title
// number taken from the title counter in the batch.
struct CardPaymentTitles
{
    qint64 company = 0;      // CODEMP
    QVariant customer;       // CODCLI: the administrator's customer
    qint64 salesperson = 0;  // VENCLI
    QVariant account;        // CODRED
    QVariant bearer;         // CODPOR
    qint64 paymentType = 0;  // CDTPG
    QString user;            // USUSTA
    QString note;            // OBSTIT
    QString generatedBy = QStringLiteral("VE");  // GERADOPOR
    qint64 saleCompany = 0;  // EMPVEN
    QList<CardInstalment> instalments;
    Currency amount;         // ORIGVAL
};
// Returns the statement whose rows hold the title number taken.
int cardTitles(const Dialect &dialect, sql::Batch &batch, const CardPaymentTitles &t, const QVariant &nrven,
               const QDateTime &now);

} // namespace salerows

} // namespace vx::procedures
