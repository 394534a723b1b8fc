#pragma once

#include <QString>

namespace vx::nfse {

// Some cities take the line breaks of a free text as character references
// ("&#xD;&#xA;"). Written as text, such a marker reaches them escaped
// ("&amp;#xD;..."); parsed and written again (signing), it comes out as the
// characters, and those are removed with the message's own line breaks
// before sending. So the serialized message carries them as references.

// Whether the marker is made of character references only ("&#xD;&#xA;", "&#10;").
bool MarcadorPorReferencia(const QString &marcador);

// A serialized XML document with every escaped occurrence of the marker
// ("&amp;#xD;&amp;#xA;") back as the marker's references.
QString MarcadorComoReferencias(const QString &xml, const QString &marcador);

// A serialized XML document with every CR and LF inside a text (literal, or
// the references "&#13;"/"&#10;" the serializer writes) as "&#xD;"/"&#xA;".
// Whitespace between elements, markup and attribute values are left as they are.
QString QuebrasComoReferencias(const QString &xml);

} // namespace vx::nfse
