#pragma once

#include "fiscal/nfse/model/NFSe.h"

namespace vx::nfse {

// The values of the note that the national layout carries only inside its
// tax groups: the withheld ISS from "tribMun" (the amount is the one the
// NFS-e computed, so a DPS alone withholds 0) and the federal amounts from
// "tribFed". The XML and the INI forms of one note both go through here, so
// they read back the same values.
void ValoresDosGruposDeTributos(TNFSe &nota);

// The totals of an issued note, from its values: the base, the federal
// retentions (PIS and COFINS only when withheld), the net value and the
// total of the note. A DPS read alone gets none.
void TotaisDaNFSe(TValores &valores);

} // namespace vx::nfse
