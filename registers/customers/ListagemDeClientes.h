#pragma once

#include "core/report/Report.h"
#include "registers/customers/ListaDeClientes.h"

#include <QDateTime>

namespace vx::registers {

// "RELAÇÃO DE CLIENTES": A4 landscape, one line per row of the list (in
// ListaDeClientes::Colunas() order), in the list's order: code, name, area
// code, phone, fax and the address (street, district, city and state joined
// by blanks).
report::Document ListagemDeClientes(const QList<QVariantList> &linhas, const QDateTime &emissao);

} // namespace vx::registers
