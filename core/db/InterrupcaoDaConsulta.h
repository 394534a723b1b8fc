#pragma once

#include <QMutex>

struct pg_cancel;
struct sqlite3;

namespace vx {

class Session;

// Stops the statement that an open session is running, from another
// thread: a cancel request to the server on PostgreSQL, sqlite3_interrupt
// on SQLite. Made on the session's own thread while it is open; the
// session's statement then fails with a DbError. Interrupting when nothing
// runs does nothing harmful (at most the next statement of SQLite fails).
class InterrupcaoDaConsulta
{
public:
    explicit InterrupcaoDaConsulta(Session &sessao);
    ~InterrupcaoDaConsulta();
    InterrupcaoDaConsulta(const InterrupcaoDaConsulta &) = delete;
    InterrupcaoDaConsulta &operator=(const InterrupcaoDaConsulta &) = delete;

    // Any thread. False when the request could not be sent.
    bool interromper();
    // The session's thread, before the session closes: later calls of
    // interromper() do nothing.
    void desligar();

private:
    QMutex m_trava;
    pg_cancel *m_pg = nullptr;
    sqlite3 *m_sqlite = nullptr;
};

} // namespace vx
