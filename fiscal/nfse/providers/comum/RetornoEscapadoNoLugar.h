#pragma once

#include <QString>

namespace vx::nfse {

// The reply with the message its `nome` elements (any element holding text
// only, for an empty name) carry escaped turned into
// markup in their place: the wrappers around it stay, so a reader still
// finds the answer element and its "return" child. The escaped text is
// decoded once, by the safe parser, so a value's "&amp;" stays a reference;
// an element whose text is no markup stays as it is.
QString AbrirElementosEscapados(const QString &texto, const QString &nome);

} // namespace vx::nfse
