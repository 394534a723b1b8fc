#pragma once

#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QString>
#include <QVariantList>

#include <optional>

namespace vx {
class Dialect;
}

namespace vx::sales::consulta {

// The conditions that follow "where 1=1" in the order list, its totals, the
// profit summary and the payment-type box: each begins with " and " and
// every value the user typed or chose is a bound positional parameter, in
// `valores` in the order of the "?" marks.
struct Clausula
{
    QString sql;
    QVariantList valores;
};

// Builds the clause from the filter bar. The question asked while the
// status filter is "C" ("Imprimir Pedidos Cancelados Por Agrupamento?") is
// asked once per consultation by the screen and handed in as `porAgrupamento`
// (an unanswered question counts as Yes). Throws vx::Error "Data inválida"
// for a date box that reads no date, and a message naming the box for a
// code box that holds anything but digits; nothing is queried then.
class ClausulaDaConsulta
{
public:
    ClausulaDaConsulta(const Dialect &dialeto, UsuarioDaConsulta usuario);

    Clausula Montar(const FiltroDaConsulta &filtro, std::optional<bool> porAgrupamento = std::nullopt) const;

    // The column the period applies to: the status date for cancelled
    // orders, else the issue date, else the collection or effected date.
    QString ColunaDaData(const FiltroDaConsulta &filtro) const;

private:
    const Dialect &m_dialeto;
    UsuarioDaConsulta m_usuario;
};

} // namespace vx::sales::consulta
