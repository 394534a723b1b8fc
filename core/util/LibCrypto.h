#pragma once

#include "core/util/OnDemandLibrary.h"

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

namespace vx {

// OpenSSL's libcrypto, every function the program calls in it. The program
// does not link it: its relocations and symbol lookups would be paid by every
// start, while only a password, a certificate, a signature or a secret needs
// it. Its macros and inline helpers (OPENSSL_free, the sk_* stacks) call the
// functions below, so the callers write those calls out through the table.
#define VX_LIBCRYPTO_FUNCTIONS(X)                                                                                  \
    X(ASN1_INTEGER_to_BN) X(ASN1_STRING_get0_data) X(ASN1_STRING_length) X(ASN1_TIME_to_tm) X(BIO_free)             \
    X(BIO_new_mem_buf) X(BN_bn2hex) X(BN_free) X(CRYPTO_free) X(CRYPTO_memcmp) X(ERR_clear_error)                   \
    X(ERR_error_string_n) X(ERR_get_error) X(EVP_CIPHER_CTX_ctrl) X(EVP_CIPHER_CTX_free) X(EVP_CIPHER_CTX_new)      \
    X(EVP_CIPHER_CTX_set_padding) X(EVP_DecryptFinal_ex) X(EVP_DecryptInit_ex) X(EVP_DecryptUpdate)                 \
    X(EVP_DigestFinal_ex) X(EVP_DigestInit_ex) X(EVP_DigestSignFinal) X(EVP_DigestSignInit) X(EVP_DigestSignUpdate) \
    X(EVP_DigestUpdate) X(EVP_DigestVerify) X(EVP_DigestVerifyInit) X(EVP_EncryptFinal_ex) X(EVP_EncryptInit_ex)    \
    X(EVP_EncryptUpdate) X(EVP_MD_CTX_free) X(EVP_MD_CTX_new) X(EVP_PKEY_free) X(EVP_PKEY_get_base_id)              \
    X(EVP_PKEY_up_ref) X(EVP_aes_128_ecb) X(EVP_aes_192_ecb) X(EVP_aes_256_ecb) X(EVP_aes_256_gcm) X(EVP_sha1)      \
    X(EVP_sha256) X(GENERAL_NAMES_free) X(OBJ_obj2txt) X(OPENSSL_cleanse) X(OPENSSL_init_crypto) X(OPENSSL_sk_num)  \
    X(OPENSSL_sk_pop_free) X(OPENSSL_sk_value) X(OSSL_PROVIDER_load) X(PEM_read_bio_PUBKEY) X(PKCS12_free)          \
    X(PKCS12_parse) X(PKCS5_PBKDF2_HMAC) X(RAND_bytes) X(X509_NAME_ENTRY_get_data) X(X509_NAME_get_entry)           \
    X(X509_NAME_get_index_by_NID) X(X509_NAME_oneline) X(X509_STORE_CTX_free) X(X509_STORE_CTX_get_error)           \
    X(X509_STORE_CTX_init) X(X509_STORE_CTX_new) X(X509_STORE_CTX_set_time) X(X509_STORE_free)                      \
    X(X509_STORE_get0_objects) X(X509_STORE_load_file) X(X509_STORE_new) X(X509_dup) X(X509_free)                   \
    X(X509_get0_notAfter) X(X509_get0_pubkey) X(X509_get0_serialNumber) X(X509_get_ext_d2i)                         \
    X(X509_get_extension_flags) X(X509_get_key_usage) X(X509_get_subject_name) X(X509_verify_cert)                  \
    X(X509_verify_cert_error_string)                                                                                \
    X(d2i_PKCS12) X(d2i_X509) X(i2d_X509)

inline constexpr LibraryName LibCryptoName{"libcrypto", "crypto", 3, "libcrypto-3-x64.dll"};

struct LibCrypto
{
    // Resolves the functions and starts OpenSSL without its exit handler
    // (see ManterOpenSslAteOFimDoProcesso), before any caller gets the table.
    explicit LibCrypto(const OnDemandLibrary &library);
    VX_LIBCRYPTO_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

// The table, libcrypto opened and started the first time; throws Error naming
// the library when it cannot be opened.
const LibCrypto &libcrypto();

// OPENSSL_free(p), which is CRYPTO_free with the caller's place.
inline void liberarDoOpenSsl(void *p)
{
    libcrypto().CRYPTO_free(p, __FILE__, __LINE__);
}

// The sk_<type>_num, _value and _pop_free macros of OpenSSL's typed stacks
// (STACK_OF(X509)…), which cast the stack as these do.
template <typename Pilha>
int tamanhoDaPilha(const Pilha *pilha)
{
    return libcrypto().OPENSSL_sk_num(reinterpret_cast<const OPENSSL_STACK *>(pilha));
}

template <typename Item, typename Pilha>
Item *itemDaPilha(const Pilha *pilha, int i)
{
    return static_cast<Item *>(libcrypto().OPENSSL_sk_value(reinterpret_cast<const OPENSSL_STACK *>(pilha), i));
}

template <typename Pilha, typename Item>
void liberarPilha(Pilha *pilha, void (*liberarItem)(Item *))
{
    libcrypto().OPENSSL_sk_pop_free(reinterpret_cast<OPENSSL_STACK *>(pilha),
                                    reinterpret_cast<OPENSSL_sk_freefunc>(liberarItem));
}

} // namespace vx
