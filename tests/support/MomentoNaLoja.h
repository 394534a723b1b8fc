#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace vx::test {

// The instant a clock in a São Paulo shop shows as `dia` `hora`, as this
// machine's local time (what the system clock gives), whatever zone the
// machine runs in: fixed clocks and fixtures state the moment the fiscal
// documents then write in the state's offset.
inline QDateTime HoraDeSaoPaulo(const QDate &dia, const QTime &hora)
{
    return QDateTime(dia, hora, QTimeZone("America/Sao_Paulo")).toLocalTime();
}

} // namespace vx::test
