#pragma once

#include "platform/mqtt/ConfiguracaoDaPlataforma.h"

namespace vx {
class Session;
}

namespace vx::platform {

// The company's credentials; when they are incomplete (or, with
// `exigirAutorizado`, not marked activated), the first complete set of the
// configuration rows (older versions kept one per installation) is copied
// into the company row, sealed, and counts as activated.
CredenciaisDaEmpresa CarregarCredenciaisComAlternativa(Session &session, int empresa, bool exigirAutorizado);

} // namespace vx::platform
