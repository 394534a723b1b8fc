#pragma once

#include <QByteArray>

#include <optional>

struct _xmlDoc;
struct _xmlNode;
struct _xmlOutputBuffer;

namespace vx::dfe {

// The Canonical XML 1.0 form (without comments) of `elemento` and its
// subtree, the subtree of `fora` left out (an enveloped signature), written
// straight from the tree: the form of a fiscal document, whose elements are
// all in the one default namespace declared above the group (or in none),
// with plain attributes, texts and CDATA. Nothing for any other tree
// (prefixes, namespaces declared inside, instructions, entity references,
// attributes of a namespace on the group or above it): the caller then asks
// the canonicalisation of libxml2, which this writes the same bytes as.
std::optional<QByteArray> FormaCanonicaDireta(_xmlNode *elemento, const _xmlNode *fora = nullptr);

// libxml2's own canonicalisation of the same selection (any tree), written
// into `saida`, which the caller closes. False when libxml2 fails.
bool EscreverFormaCanonicaLibxml2(_xmlDoc *doc, _xmlNode *elemento, const _xmlNode *fora, _xmlOutputBuffer *saida);

} // namespace vx::dfe
