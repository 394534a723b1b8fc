#pragma once

#include <QDate>
#include <QString>

namespace vx::registers {

enum class UnidadeDoPeriodo { Dias, Meses };

// The next refill or hygiene date: the current date plus the period's whole
// number of days or calendar months (same day of the month, clipped to the
// month's last day). Letters, blanks, "-", "." and "/" of the period are
// dropped first; an empty period is 0. Invalid when the current date is, and
// when the next date would pass 31/12/9999, the last one a dd/mm/yyyy field
// shows.
QDate ProximaDataDoEquipamento(const QString &periodo, const QDate &atual, UnidadeDoPeriodo unidade);

} // namespace vx::registers
