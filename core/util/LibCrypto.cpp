#include "core/util/LibCrypto.h"

namespace vx {

LibCrypto::LibCrypto(const OnDemandLibrary &library)
{
    VX_LIBCRYPTO_FUNCTIONS(VX_ON_DEMAND_RESOLVE)
    // The first initialisation decides whether OpenSSL frees its state in an
    // exit handler, and nothing has called into the library before this. A
    // failure (no memory) leaves OpenSSL to start on its first use, with its
    // exit handler: nothing the program could do better.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

const LibCrypto &libcrypto()
{
    return onDemand<LibCrypto>(LibCryptoName);
}

} // namespace vx
