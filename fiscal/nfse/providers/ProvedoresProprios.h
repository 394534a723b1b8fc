#pragma once

namespace vx::nfse {

// The classes of the systems with a message layout of their own, in the
// provider factory. The application calls it once at start; a row whose
// class is not registered would be served by the bare base.
void RegistrarProvedoresProprios();

} // namespace vx::nfse
