#pragma once

#include "core/procedures/Parameters.h"
#include "core/util/Clock.h"

namespace vx {
class Session;
}

// The sale procedures of the database as C++ services. Each one runs in the
// caller's transaction on the caller's session (and refuses to run without
// one); the inputs are the procedure's parameters by name, converted to
// their declared types; the output parameter is the result.
namespace vx::procedures {

// Writes a new sale header; returns the new sale number (@nrven_v): the
// highest number of the whole table plus one, from the sale counter.
int stpCabVenda(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

// The older header writer: @Novo_Altera "N" writes a new header (returns its
// number), "A" rewrites header @nrven_v of company @cdemp_v; either way the
// sale's items and requisition lines are deleted for the caller to write again.
int stp_CabVenda(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());
// Its optical-store twin (observation of at most 60 characters).
int stp_CabVendaOtica(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

// Writes the header of a product exchange: a sale row of company @empven
// (where the exchange is made; @cdemp_v when none is given) under a new sale
// number from the sale counter, which is returned (@nrven_v). Its items are
// then written as sale items under that number.
int stp_troca(Session &session, const Parameters &in, const Clock &clock = SystemClock::instance());

// Writes one sale item; returns the key (registro) of the row written (@MAXITSVEN).
int StpGravaItem(Session &session, const Parameters &in);
int StpGravaItemOtica(Session &session, const Parameters &in);

// Writes one formula line of an ordered item. @salva "N" writes the line
// without the table's business rule; it affects this line only.
void stpCabFormPed(Session &session, const Parameters &in);

} // namespace vx::procedures
