#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::stock {

// One supplier's code and description for a product of the store (t_itfor).
struct VinculoDoFornecedor
{
    int autocod = 0; // the stored link, 0 for a new one
    int cdemp = 0;   // company that recorded it
    int cdfor = 0, empfor = 0;
    QString defor;   // the supplier's name, shown
    QString cditfor; // up to 15 characters
    QString deitfor; // up to 60
};

QList<VinculoDoFornecedor> CarregarVinculos(Session &session, int cditem, int empitem);

// The supplier of a code in register company `empresa`: its name and company.
std::optional<std::pair<QString, int>> FornecedorDoVinculo(Session &session, int cdfor, int empresa);

// Saves the product's list of links in one transaction: a link of a
// supplier already stored is updated when it changed and the logged company
// recorded it, a new one is inserted. A stored link the list no longer
// holds stays: goods receipt finds products by these codes, so a link is
// never deleted here. The list comes back with its keys.
void SalvarVinculos(Session &session, int cditem, int empitem, QList<VinculoDoFornecedor> &lista, int empresaLogada);

} // namespace vx::stock
