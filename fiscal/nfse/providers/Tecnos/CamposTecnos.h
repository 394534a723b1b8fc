#pragma once

#include "fiscal/nfse/layouts/abrasf2/CamposABRASFv2.h"

namespace vx::nfse {

// The Tecnos declaration, row by row in the system's order: the layout's
// rows where they are the same, the service one level deeper under
// "tcDadosServico" with the tax-reform values, the taker's address with its
// street type, the tax date, the work site and the system's closing
// elements. The writer and the reader walk the same table.
const std::vector<TCampoABRASFv2> &CamposRpsTecnos();
const std::vector<TGrupoABRASFv2> &GruposRpsTecnos();

} // namespace vx::nfse
