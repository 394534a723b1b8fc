#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// The trial screen of the controller layer ("TesteMVC"): an item by its
// code, the customers, and a customer's name saved through the controller.
namespace TesteDoController {

struct Item
{
    int cditem = 0;
    QString deitem, undven;
    Currency preco;
};

struct Cliente
{
    int cdcli = 0;
    QString decli;
    int cdemp = 0;
};

// A code that is not a number raises vx::Error; an unknown one gives none.
std::optional<Item> BuscarItem(Session &session, const QString &codigo);
QList<Cliente> Clientes(Session &session);
// The customer `cdcli` of company `cdemp` (the row chosen in the grid; 0:
// none chosen, refused) gets the name `nome` trimmed, through the
// controller's customer service.
void SalvarNome(Session &session, int cdcli, int cdemp, const QString &nome);

} // namespace TesteDoController
} // namespace vx::registers
