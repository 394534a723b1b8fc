#include "fiscal/dfe/crypto/LibXmlSec.h"

namespace vx::dfe {

// The engine's functions from the engine (`library`), xmlsec's own from xmlsec.
#define VX_RESOLVE_FROM_CORE(function) core.resolve(function, #function);

LibXmlSec::LibXmlSec(const OnDemandLibrary &library)
{
    VX_LIBXMLSEC_FUNCTIONS(VX_RESOLVE_FROM_CORE)
    VX_LIBXMLSEC_OPENSSL_FUNCTIONS(VX_ON_DEMAND_RESOLVE)
}

#undef VX_RESOLVE_FROM_CORE

const LibXmlSec &libxmlsec()
{
    return onDemand<LibXmlSec>({"libxmlsec1-openssl", "xmlsec1-openssl", 1, "libxmlsec1-openssl.dll", true});
}

} // namespace vx::dfe
