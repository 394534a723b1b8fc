#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <gtest/gtest.h>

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

// A zone whose day is not, at this moment, the day of a shop in UTC-3 (São
// Paulo's clock): 17 hours ahead of it from its 07:00 on, 9 hours behind it
// before, so that a machine running there shows another date than the shop.
inline const char *ZonaDeOutroDiaQueODaLoja()
{
    return QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).time().hour() >= 7 ? "Etc/GMT-14" : "Etc/GMT+12";
}

// The day of a shop in UTC-3 now.
inline QDate DiaDaLojaAgora() { return QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).date(); }

// Runs `fazer` on a machine whose zone is at another day than the shop's and
// gives the shop's day it ran on: invalid when the shop's midnight went by
// meanwhile (the caller skips then), and a failure when the machine's day is
// the shop's after all (the run could not show a date taken from it).
template <typename F>
QDate NumDiaQueNaoEODaLoja(F &&fazer)
{
    const FusoDoProcesso outroDia(ZonaDeOutroDiaQueODaLoja());
    const QDate dia = DiaDaLojaAgora();
    if (QDate::currentDate() == dia)
        ADD_FAILURE() << "the machine's day is the shop's";
    fazer();
    return DiaDaLojaAgora() == dia ? dia : QDate();
}

} // namespace vx::test
