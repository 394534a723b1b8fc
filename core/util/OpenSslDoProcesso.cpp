#include "core/util/OpenSslDoProcesso.h"

#include <openssl/crypto.h>

namespace vx {

void ManterOpenSslAteOFimDoProcesso()
{
    // A failure here (no memory) leaves OpenSSL to start on its first use,
    // with its exit handler: nothing the program could do better.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

} // namespace vx
