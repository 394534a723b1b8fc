#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace vx::test {

// For the object's life, every PostgreSQL connection the test opens gives up
// a lock wait after `segundos` with the server's error ("canceling statement
// due to lock timeout", the table it waited on) instead of waiting for ever.
//
// A screen test drives two sessions from one thread, its own and the
// screen's: a row one of them held in an open transaction would keep the
// other's statement waiting with nothing left to end that transaction, the
// thread that could being the one waiting. The limit is far above any wait
// of a test. A fixture member, so that it is in place before the fixture's
// SetUp opens the test's schema and its connections (libpq reads PGOPTIONS
// at each connection; the schema adds its search path to what is there).
class LimiteDeEsperaPorTrava
{
public:
    explicit LimiteDeEsperaPorTrava(int segundos = 30)
        : m_anteriores(qgetenv("PGOPTIONS")), m_havia(qEnvironmentVariableIsSet("PGOPTIONS"))
    {
        qputenv("PGOPTIONS", (m_anteriores + " -c lock_timeout=" + QByteArray::number(segundos) + 's').trimmed());
    }
    ~LimiteDeEsperaPorTrava()
    {
        if (m_havia)
            qputenv("PGOPTIONS", m_anteriores);
        else
            qunsetenv("PGOPTIONS");
    }
    LimiteDeEsperaPorTrava(const LimiteDeEsperaPorTrava &) = delete;
    LimiteDeEsperaPorTrava &operator=(const LimiteDeEsperaPorTrava &) = delete;

private:
    QByteArray m_anteriores;
    bool m_havia;
};

} // namespace vx::test
