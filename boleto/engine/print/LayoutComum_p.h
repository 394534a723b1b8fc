#pragma once

// What every layout file of the boleto draws with: the title's fields, the
// grid of the compensation form and the report's bands. Included only by the
// layouts' own sources, so the short names stay inside them.

#include "boleto/engine/Boleto.h"
#include "boleto/engine/print/FichaDeCompensacao.h"
#include "boleto/engine/print/Layouts.h"

namespace vx::boleto {

using namespace Qt::StringLiterals;
using C = CamposDoBoleto;
using namespace grade;
using vx::report::Band;
using vx::report::BandEvent;
using vx::report::BandKind;

} // namespace vx::boleto
