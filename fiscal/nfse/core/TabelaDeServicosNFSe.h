#pragma once

#include <QString>

namespace vx::nfse {

// The built-in services table as INI text: the four-digit sub-items of the
// LC 116 list ("[0101]", texts without accents), then the six-digit national
// codes ("[010101]"), each with its key Descricao.
const QString &TabServicosEmbutida();

// The NBS description of a code (dots and blanks ignored); empty when the
// list has no such code.
QString ObterDescricaoNBS(const QString &codigo);

} // namespace vx::nfse
