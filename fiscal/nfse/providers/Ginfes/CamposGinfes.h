#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"

namespace vx::nfse {

// The groups Ginfes adds to the ABRASF 1.0 RPS for the tax reform. Each is
// one table the writer writes from and the reader reads back through, so a
// note read from a Ginfes RPS keeps what it was sent with.

// "comExt" below "Servico": foreign trade, written when the service has a
// value in foreign currency.
const TabelaDeCampos &ComercioExteriorGinfes();
// "trib" below "Valores": the federal taxes ("tribFed"/"piscofins") and the
// approximate tax totals ("totTrib"), written when the note has a PIS/COFINS
// situation.
const TabelaDeCampos &TributosGinfes();
// "EnderecoExterior" below "Tomador", written for a foreign taker with a
// street.
const TabelaDeCampos &EnderecoExteriorGinfes();

// A taker abroad: a country other than Brazil (1058), or no country with the
// city code of abroad (9999999). A taker without a country and with a
// Brazilian city keeps the Brazilian address: its number, district and city
// code have no place in the foreign group.
bool TomadorNoExteriorGinfes(const TNFSe &nota);
// The note has IBS/CBS data for the DPS group: a recipient, a property or
// an IBS/CBS situation.
bool TemIBSCBSGinfes(const TNFSe &nota);

} // namespace vx::nfse
