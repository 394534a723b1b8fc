#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>

namespace vx {
class Session;
}

namespace vx::finance {

// The database server's current moment. Titles and cheques are stamped
// with it (dtsta, DTStatus) so that every terminal writes the same clock,
// whatever the terminal's own clock says.
QDateTime AgoraNoServidor(Session &session);

// The same moment, ready to be bound to a statement's placeholder.
QVariant AgoraNoServidorLigado(Session &session);

// The database server's date: what "today" is for the figures of every
// terminal.
QDate DataDoServidor(Session &session);

} // namespace vx::finance
