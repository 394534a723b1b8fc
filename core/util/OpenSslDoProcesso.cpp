#include "core/util/OpenSslDoProcesso.h"

#include "core/util/LibCrypto.h"

namespace vx {

void ManterOpenSslAteOFimDoProcesso()
{
    // Opening the table starts OpenSSL without its exit handler.
    libcrypto();
}

} // namespace vx
