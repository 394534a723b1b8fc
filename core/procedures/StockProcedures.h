#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"

namespace vx {
class Session;
}

namespace vx::procedures {

// Records one stock movement and applies it to the balance of company @emp
// (19 inputs: @emp, @cditem, @qtde, @tipo, @numdoc, @especie, @preco, @data,
// @clifor, @numOF, @usu, @datadoc, @obs, @empitem, @empven, @empmov, @obsit,
// @empfor, @ip). @tipo "E" adds, "S" subtracts, anything else only records.
// Runs as a savepoint of the caller's transaction: any failing statement
// undoes the whole movement and raises.
void stpAjustaSaldoEst(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

// The yearly inventory of company @cdemp at @data into T_INVENTARIO, from
// the stock movements (previous closing + purchases − sales).
void stp_Inventario(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());
// The same from the fiscal documents (V_NOTAS_FISCAIS_ES).
void stp_InvPorNotaFiscal(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

} // namespace vx::procedures
