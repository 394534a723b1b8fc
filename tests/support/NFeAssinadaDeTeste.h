#pragma once

#include "tests/support/TestCertificate.h"

#include <QString>

namespace vx::test {

// Signs the element `assinado` (found by its local name) of the text with the
// certificate, the Signature going into its parent (an earlier one there is
// replaced); the text comes back without formatting, as the authorities'
// files are.
QString AssinarElemento(const QString &xml, const QString &assinado, const TestCertificate &cert);
// The DigestValue of the first Reference of the text.
QString DigestDoTexto(const QString &xml);
// A supplier's nfeProc (the text of `xml`, whose protocol carries the
// placeholder digVal of the fixtures) signed over infNFe by `cert`, its
// protocol's digVal set to the new digest, and, when `autoridade` is given,
// the protocol signed by it.
QString NFeProcAssinada(const QString &xml, const TestCertificate &cert, const TestCertificate *autoridade = nullptr);

} // namespace vx::test
