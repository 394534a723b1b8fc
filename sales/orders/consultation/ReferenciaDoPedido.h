#pragma once

#include "core/entities/TT_VEICULOS.h"

#include <QList>
#include <QString>

#include <utility>

namespace vx {
class Session;
}

namespace vx::sales::consulta {

// A city box's text "city-UF" (or "city - UF") split at its last "-": the
// city upper-cased and trimmed, and the two upper-case characters after it.
// A text without "-" gives no city and its first two characters as the UF.
std::pair<QString, QString> CidadeEUF(const QString &texto);

// Every reference (purchase order or vehicle, t_veiculos) of a document, by
// its number, company and kind ("V" an order, "O" a quote), oldest first.
QList<TT_VEICULOS> ReferenciasDoDocumento(Session &session, qint64 numdoc, qint64 empdoc, const QString &td);

// The reference (purchase order or vehicle, t_veiculos) of a document: its
// number, company and kind ("V" an order, "O" a quote); the last row wins.
// An empty record when it has none.
TT_VEICULOS ReferenciaDoDocumento(Session &session, qint64 numdoc, qint64 empdoc, const QString &td);

// The open order's reference list: a row of the same plate is replaced,
// another plate is added.
void GuardarNaLista(QList<TT_VEICULOS> &lista, const TT_VEICULOS &referencia);

} // namespace vx::sales::consulta
