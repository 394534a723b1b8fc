#pragma once

#include <QStringList>

namespace vx {
class Session;
}

namespace vx::procedures {

// Rebuilds the indexes of every base table and refreshes the planner's
// statistics; returns the messages it wrote, one per table and a closing one.
// Long on a large database: run it apart from the counter's work.
QStringList stp_ReindexBD(Session &session);

} // namespace vx::procedures
