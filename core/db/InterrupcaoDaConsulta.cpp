/*
 * Keeps a cancel handle for a session's connection so that another thread can stop its running
 * statement; the mutex keeps interromper from using a handle that desligar is releasing.
 */
#include "core/db/InterrupcaoDaConsulta.h"

#include "core/db/PgHandle.h"
#include "core/db/Session.h"
#include "core/db/SqliteHandle.h"

#include "core/db/LibPq.h"
#include <sqlite3.h>

namespace vx {

InterrupcaoDaConsulta::InterrupcaoDaConsulta(Session &sessao)
{
    // Opened first, because the native handles belong to an open connection.
    sessao.open();
    if (sessao.dialect().isPostgreSQL()) {
        if (auto *conn = pgHandleOf(sessao.database()))
            m_pg = libpq().PQgetCancel(conn);
    } else {
        m_sqlite = sqliteHandleOf(sessao.database());
    }
}

InterrupcaoDaConsulta::~InterrupcaoDaConsulta()
{
    desligar();
}

bool InterrupcaoDaConsulta::interromper()
{
    QMutexLocker trava(&m_trava);
    if (m_pg) {
        char erro[256] = {};
        return libpq().PQcancel(m_pg, erro, int(sizeof erro)) == 1;
    }
    if (m_sqlite) {
        sqlite3_interrupt(m_sqlite);
        return true;
    }
    return false;
}

void InterrupcaoDaConsulta::desligar()
{
    QMutexLocker trava(&m_trava);
    if (m_pg)
        libpq().PQfreeCancel(m_pg);
    // Nulling makes a second desligar harmless and later interruptions return false.
    m_pg = nullptr;
    m_sqlite = nullptr;
}

} // namespace vx
