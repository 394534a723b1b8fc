#pragma once

#include "fiscal/nfe/codes/NFeCodes.h"

#include <QString>

#include <functional>
#include <memory>

namespace vx {
class TT_EMP;
}
namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

class TVIVoNFe;

// A fiscal component for one exchange of a post-issue screen: the fiscal
// settings of the one declaration, the state of the note's company, the
// environment of the configuration row (MODONFE "P" production, else
// homologation), the model, layout 4.00 and QR code 2.00. Each screen owns
// its own, so a shared one never keeps another screen's layout.
std::shared_ptr<TVIVoNFe> ComponenteConfigurado(shell::IContextoDoMenu &contexto, const TT_EMP &empresa,
                                                TpcnModeloDF modelo);

// How a post-issue screen gets the component of one exchange (the tests give
// one bound to the stand-in).
using FabricaDeComponente = std::function<std::shared_ptr<TVIVoNFe>(const TT_EMP &empresa, TpcnModeloDF modelo)>;
// ComponenteConfigurado for the context.
FabricaDeComponente FabricaPadrao(shell::IContextoDoMenu &contexto);

} // namespace vx::nfe
