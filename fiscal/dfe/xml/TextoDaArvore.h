#pragma once

#include <QByteArray>

#include <optional>

struct _xmlDoc;

namespace vx::dfe {

// The text of a document as libxml2's xmlSaveDoc writes it in UTF-8 with the
// save options `opcoes` (TSaveOption), byte for byte, written straight from
// the tree: for the documents the writers build (elements, texts, CDATA
// sections, plain attributes and namespace declarations, not formatted).
// Nothing for any other document (formatting asked for, comments,
// instructions, entity references, a DTD, a quote in a namespace name, a
// value libxml2 would write otherwise): the caller then asks libxml2.
std::optional<QByteArray> TextoDaArvoreDireto(const _xmlDoc *doc, int opcoes);

// libxml2's own text of the document (any tree); raises EVIVoXmlException
// when libxml2 fails.
QByteArray TextoDaArvoreLibxml2(_xmlDoc *doc, int opcoes);

} // namespace vx::dfe
