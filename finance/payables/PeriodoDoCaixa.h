#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace vx::finance {

// A day of the cash book runs from its 00:00 to the next day's 00:00,
// exclusive: entries stored with a time of day belong to their day. Both
// bounds as bound values.
QVariant InicioDoDia(const QDate &dia);
QVariant FimDoDia(const QDate &dia);

// The join of a carrier (t_bco, alias B) to the entries (t_fluxocx, alias F):
// the carrier's number is text there and a number here; the first row of a
// repeated number names it.
QString JuncaoDoPortador();

} // namespace vx::finance
