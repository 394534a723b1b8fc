#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::stock {

// One raw material of a composite item of a sale, production order or
// proposal.
struct MateriaPrimaDoItem
{
    int cditem = 0;
    QString deitem, undmp;
    Currency qtde, preco;
    int loc = 0;     // company of the stock location
    int empitem = 0; // the raw material's owning company
};

// The three readings the viewer offers; a caller names one, never SQL.
enum class ConsultaDaFormula : std::uint8_t {
    ControleDeProducao, // the sale's formula, with the sale's line of the raw material for its location
    ItensDaVenda,       // the sale's formula of the chosen item line (id_itsven)
    Proposta,           // the proposal's formula
};

// The raw materials of the composite item `deitem` of company `empitem` in
// the document `cdorc` of company `emporc`.
QList<MateriaPrimaDoItem> FormulaDoItem(Session &session, ConsultaDaFormula consulta, int cdorc, int emporc,
                                        const QString &deitem, int empitem);

} // namespace vx::stock
