#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::sales {

// A price table of `t_tabpreco` as the counter sells with it: its rate in
// percent is added when the kind is "A" and taken off otherwise. Code 0 is
// "no table": prices stay as the product has them.
struct TabelaDePreco
{
    int codtab = 0;
    QString detab;
    Currency taxa;
    QString tipo;

    bool definida() const { return codtab > 0; }
    // The product's price under this table (PrecoDeTabela); without a table
    // or a rate, the price as it is.
    Currency aplicar(Currency preco) const;
    // "000-Tabela Indefinida", "007-ATACADO": the code in three digits.
    QString entrada() const;
};

// The list of the price-table window: first the undefined table, then the
// rows of `t_tabpreco` as the database returns them.
QList<TabelaDePreco> TabelasDePreco(Session &session);

// The table of a code; none when no row has it.
std::optional<TabelaDePreco> TabelaDePrecoPorCodigo(Session &session, int codtab);

} // namespace vx::sales
