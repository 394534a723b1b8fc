#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vx {
class Session;
}

namespace vx::registers {

// The first column of a program-written query, each text trimmed, in the
// query's order: what the registers' boxes list.
QStringList LerTextos(Session &session, const QString &sql, const QVariantList &valores = {});

} // namespace vx::registers
