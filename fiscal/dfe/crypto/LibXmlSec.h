#pragma once

#include "core/util/OnDemandLibrary.h"

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>

namespace vx::dfe {

// The functions of xmlsec and its OpenSSL engine the signer calls, through
// the libraries opened when the first document is signed or verified with
// them. Members bear the functions' own names, so xmlsec's macros work at a
// call through the table: `xs.xmlSecTransformEnvelopedId` becomes
// `xs.xmlSecTransformEnvelopedGetKlass()`, `xs.xmlSecCryptoInit()` the
// OpenSSL engine's `xs.xmlSecOpenSSLInit()`.
#define VX_LIBXMLSEC_FUNCTIONS(X) \
    X(xmlSecInit) X(xmlSecCheckVersionExt) X(xmlSecBase64SetDefaultLineSize) X(xmlSecErrorsSetCallback) \
    X(xmlSecPtrListAdd) X(xmlSecDSigCtxEnableReferenceTransform) X(xmlSecDSigCtxEnableSignatureTransform) \
    X(xmlSecTransformEnvelopedGetKlass) X(xmlSecTransformInclC14NGetKlass) X(xmlSecKeyCreate) \
    X(xmlSecKeySetValue) X(xmlSecKeyDataDestroy) X(xmlSecKeyEnsureData) X(xmlSecKeyDestroy) \
    X(xmlSecDSigCtxCreate) X(xmlSecDSigCtxSign) X(xmlSecDSigCtxVerify) X(xmlSecDSigCtxDestroy) \
    X(xmlSecFindNode) X(xmlSecKeysMngrCreate) X(xmlSecKeysMngrDestroy)
#define VX_LIBXMLSEC_OPENSSL_FUNCTIONS(X) \
    X(xmlSecOpenSSLAppInit) X(xmlSecOpenSSLInit) X(xmlSecOpenSSLAppDefaultKeysMngrInit) \
    X(xmlSecOpenSSLKeyDataX509GetKlass) X(xmlSecOpenSSLTransformSha1GetKlass) \
    X(xmlSecOpenSSLTransformRsaSha1GetKlass) X(xmlSecOpenSSLEvpKeyAdopt) X(xmlSecOpenSSLKeyDataX509AdoptCert) \
    X(xmlSecOpenSSLKeyDataX509AdoptKeyCert)

struct LibXmlSec
{
    explicit LibXmlSec(const OnDemandLibrary &library);

    // The engine needs the library itself, which it brings; it is opened
    // by name too, so that each function comes from its own library.
    OnDemandLibrary core{{"libxmlsec1", "xmlsec1", 1, "libxmlsec1.dll"}};

    VX_LIBXMLSEC_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
    VX_LIBXMLSEC_OPENSSL_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

// xmlsec and its OpenSSL engine, opened once per process (not started:
// the signer does that once); throws Error naming the library when one
// cannot be loaded.
const LibXmlSec &libxmlsec();

} // namespace vx::dfe
