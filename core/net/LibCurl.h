#pragma once

#include "core/util/OnDemandLibrary.h"

#include <curl/curl.h>

#include <concepts>
#include <type_traits>

namespace vx {

// The functions of libcurl the program calls, through the library opened when
// the first request or mail needs it (it brings GnuTLS, Kerberos, LDAP, SSH…
// that a start has no use for).
#define VX_LIBCURL_FUNCTIONS(X) \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_perform) X(curl_easy_strerror) \
    X(curl_slist_append) X(curl_slist_free_all) X(curl_share_init) X(curl_share_cleanup)

struct LibCurl
{
    explicit LibCurl(const OnDemandLibrary &library);

    VX_LIBCURL_FUNCTIONS(VX_ON_DEMAND_FUNCTION)

    // The variadic setters and getter, for the argument types libcurl reads:
    // a long (never an int, which it would read as a long), a curl_off_t, an
    // object or a callback pointer.
    template <typename T>
        requires std::same_as<T, long> || std::same_as<T, curl_off_t> || std::is_pointer_v<T>
    CURLcode setopt(CURL *h, CURLoption option, T value) const
    {
        return m_easySetopt(h, option, value);
    }
    // CURLSHOPT_SHARE and CURLSHOPT_UNSHARE read a curl_lock_data (an int).
    template <typename T>
        requires std::same_as<T, curl_lock_data> || std::is_pointer_v<T>
    CURLSHcode shareSetopt(CURLSH *h, CURLSHoption option, T value) const
    {
        return m_shareSetopt(h, option, value);
    }
    template <typename T>
        requires std::same_as<T, long> || std::same_as<T, curl_off_t> || std::same_as<T, char *> ||
                 std::same_as<T, double>
    CURLcode getinfo(CURL *h, CURLINFO info, T *out) const
    {
        return m_easyGetinfo(h, info, out);
    }

private:
    decltype(&::curl_easy_setopt) m_easySetopt;
    decltype(&::curl_share_setopt) m_shareSetopt;
    decltype(&::curl_easy_getinfo) m_easyGetinfo;
};

// libcurl opened and its global state started, once per process, before any
// transfer of ours: curl_easy_init() would otherwise start it by itself on
// whichever thread made the first handle, which libcurl does not allow while
// another thread is starting it too (a mail and a web request off the
// user-interface thread at once). Throws Error naming the library when it
// cannot be loaded.
const LibCurl &libcurl();

} // namespace vx
