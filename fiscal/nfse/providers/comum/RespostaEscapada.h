#pragma once

#include <QString>
#include <QStringList>

namespace vx::nfse {

// The answer a city carries escaped inside an element of the SOAP body,
// reached by `caminho` from the body's first element and decoded once by
// the parser: the accented letters some cities write as HTML entities
// become letters, and only an "&" that starts no reference is escaped, so
// an escaped "&amp;" of a value stays one ampersand. Blanks between tags
// and line breaks are normalised. Raises naming `resposta` when the text
// is not that answer. With `quebra`, the system's mark for a line break in
// a free text ("&lt;br&gt;"), each mark of the answer's texts becomes a CR
// LF there, before the normalisation could take the mark apart.
QString LerRespostaEscapada(const QString &corpo, const QStringList &caminho, const QString &resposta,
                            const QString &quebra = {});

// The ABRASF answer element of an operation of the standard form
// ("RecepcionarLoteRps" gives "EnviarLoteRpsResposta"); an operation
// outside the ten raises as not implemented by the provider.
QString RespostaAbrasfDaOperacao(const QString &operacao);

} // namespace vx::nfse
