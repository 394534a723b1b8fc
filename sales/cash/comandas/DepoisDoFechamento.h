#pragma once

// The titles of a closed tab are linked to its invoice by the counter's rule.
#include "sales/counter/VinculoDosTitulos.h"

#include <QString>

namespace vx {
class Session;
}

namespace vx::sales {

// The CPF typed at a tab's closing in order mode: 11 digits are a CPF, 14 a
// CNPJ (points, dashes and slashes ignored); anything else, or nothing, is
// the anonymous consumer "00000000000".
QString CpfDaComanda(const QString &digitado);

// Writes the consumer's CPF on the sale row (by its key), for the fiscal
// document issued next.
void GravarCpfDaVenda(Session &session, qint64 autocodVenda, int cdempVenda, const QString &cpf);

} // namespace vx::sales
