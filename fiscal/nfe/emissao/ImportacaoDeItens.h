#pragma once

#include <QtGlobal>

namespace vx {
class Session;
}

namespace vx::nfe {

class RegrasDaNota;

// The items of invoices already stored, copied into the invoice being
// prepared, and the header's weight and volumes taken from its items.
namespace ImportacaoDeItens {

// Every item of the company's model-55 invoices of that number (of any
// series), with its taxes and vehicle data, priced at the product's
// current price unless the operation is an entry; the header's totals
// become the sums of what was imported. The number of items copied.
int ImportarDaNota(Session &consulta, RegrasDaNota &regras, qint64 numero);
// The basic columns of the company's stored item rows of that number (any
// model or series); no taxes, CFOP or discounts. The number of items copied.
int ImportarItensPorNumero(Session &consulta, RegrasDaNota &regras, qint64 numero);
// The gross weight (quantity × weight of each item) and the volumes (the
// quantities) into the header.
void PesoDosItens(RegrasDaNota &regras);
void VolumesDosItens(RegrasDaNota &regras);

} // namespace ImportacaoDeItens
} // namespace vx::nfe
