/*
 * Binds libcurl's functions from the library opened on first use and starts its global state
 * before a caller can get the table.
 */
#include "core/net/LibCurl.h"

namespace vx {

LibCurl::LibCurl(const OnDemandLibrary &library)
{
    VX_LIBCURL_FUNCTIONS(VX_ON_DEMAND_RESOLVE)
    library.resolve(m_easySetopt, "curl_easy_setopt");
    library.resolve(m_shareSetopt, "curl_share_setopt");
    library.resolve(m_easyGetinfo, "curl_easy_getinfo");
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

const LibCurl &libcurl()
{
    return onDemand<LibCurl>({"libcurl", "curl", 4, "libcurl.dll", true});
}

} // namespace vx
