#pragma once

#include <QString>

namespace vx {

class Dialect;
class Session;

// Numbers that must never repeat (sales, titles, invoices, tabs) come from
// one row per counter, advanced with UPDATE … RETURNING inside the writing
// transaction: the row lock orders concurrent writers, and a rollback gives
// the number back. Unique keys on the numbered tables stay as the backstop.
namespace Counters {

inline constexpr const char *Table = "T_CONTADOR";

QString createTableSql(const Dialect &dialect);

// The next number of `name`. A counter seen for the first time starts after
// the value of `seedSql` (a program-built "SELECT MAX(…) FROM …", or empty for
// 0), so a database that already holds numbers goes on from them. Must run
// inside a transaction.
qint64 next(Session &session, const QString &name, const QString &seedSql = {});

// The next number of `name` that is above `floor` too: a document whose
// number can also be typed elsewhere (a register's last number) or stored
// by another path goes on from the highest of them. Must run inside a
// transaction.
qint64 nextAbove(Session &session, const QString &name, qint64 floor);

} // namespace Counters
} // namespace vx
