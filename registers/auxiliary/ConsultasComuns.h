#pragma once

#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::registers {

// " WHERE " and the conditions joined by AND; empty without conditions.
QString Onde(const QStringList &condicoes);

// The distinct non-blank values of a text column, trimmed, in order. Table
// and column are the registers' own names, never a user's text.
QStringList TextosDistintos(Session &session, const QString &tabela, const QString &coluna);

} // namespace vx::registers
