#pragma once

#include "fiscal/nfse/codes/NFSeTipos.h"

#include <QString>
#include <QStringView>

namespace vx::nfse::simpliss {

// SimplISS's special-tax-regime codes, the same in its 1.00 and 2.03
// layouts: "" for none and "1" to "12"; a regime it does not know is an
// empty code and description, a code it does not know reads as no regime
// with `ok` false.
QString RegimeParaCodigo(TnfseRegimeEspecialTributacao t);
TnfseRegimeEspecialTributacao CodigoParaRegime(bool &ok, QStringView s);
QString DescricaoDoRegime(TnfseRegimeEspecialTributacao t);

} // namespace vx::nfse::simpliss
