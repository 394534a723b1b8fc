// A program that links no OpenSSL and starts none at its entry, as the
// program does: it opens one library on demand (argv[1]: "libssl",
// "libssl_sem_aviso" for the same library not marked as bringing OpenSSL, or
// "libcrypto" for the table itself), lets that library start OpenSSL, and
// ends. Its last exit handler, registered before anything touched OpenSSL,
// asks OpenSSL to start once more: that fails only when OpenSSL's own exit
// handler has already freed it. Exit codes: 0 whole, 3 freed, 4 could not
// look, 5 the library could not be opened.
#include "core/util/LibCrypto.h"
#include "core/util/OnDemandLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

void aoSair()
{
    void *crypto = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_NOLOAD);
    auto *iniciar = crypto ? reinterpret_cast<decltype(&::OPENSSL_init_crypto)>(dlsym(crypto, "OPENSSL_init_crypto"))
                           : nullptr;
    if (!iniciar)
        _exit(4);
    std::fflush(nullptr);
    _exit(iniciar(0, nullptr) == 1 ? 0 : 3);
}

using IniciarSsl = int (*)(uint64_t, const void *);

struct LibSsl
{
    explicit LibSsl(const vx::OnDemandLibrary &library) { library.resolve(OPENSSL_init_ssl, "OPENSSL_init_ssl"); }
    IniciarSsl OPENSSL_init_ssl = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    std::atexit(aoSair);
    const char *qual = argc > 1 ? argv[1] : "";
    try {
        if (std::strcmp(qual, "libcrypto") == 0) {
            unsigned char bytes[8];
            vx::libcrypto().RAND_bytes(bytes, sizeof bytes);
        } else {
            const bool avisa = std::strcmp(qual, "libssl") == 0;
            const vx::OnDemandLibrary ssl({"libssl", "ssl", 3, "libssl-3-x64.dll", avisa});
            LibSsl t(ssl);
            t.OPENSSL_init_ssl(0, nullptr);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 5;
    }
    return 0;
}
