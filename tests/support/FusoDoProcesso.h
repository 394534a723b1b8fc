#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace vx::test {

// The process runs in the time zone given (a tz name, "Asia/Tokyo") for the
// life of the object; the zone it had comes back afterwards.
class FusoDoProcesso
{
public:
    explicit FusoDoProcesso(const char *zona) : m_anterior(qgetenv("TZ")), m_havia(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~FusoDoProcesso()
    {
        if (m_havia)
            qputenv("TZ", m_anterior);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoDoProcesso(const FusoDoProcesso &) = delete;
    FusoDoProcesso &operator=(const FusoDoProcesso &) = delete;

private:
    QByteArray m_anterior;
    bool m_havia;
};

} // namespace vx::test
