#pragma once

#include "boleto/engine/Boleto.h"

#include <QList>

namespace vx::boleto {

// Installs the bank family: the bank table, every bank's record tables and
// the classes of rules. Called once at start-up (and by the tests).
void setupBoletoBanks();

// Every row of the bank table, in ordinal order.
const QList<PerfilDoBanco> &tabelaDeBancos();
// The ordinal of a collection-type name ("cobBradesco"); -1 when unknown.
int tipoCobrancaPorNome(const QString &nome);
// The collection type the issuing screens use for a FEBRABAN bank number; -1 when none.
int tipoCobrancaPorNumero(int numeroFebraban);
// Whether this system has the class of rules of a collection type.
bool classeDisponivel(int tipoCobranca);

} // namespace vx::boleto
