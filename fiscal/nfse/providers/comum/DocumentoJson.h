#pragma once

#include <QJsonDocument>
#include <QString>

namespace vx::nfse {

struct TNFSeWebserviceResponse;

// A note document of the JSON layouts (Bauhaus, Aspec, XTRTecnologia)
// parsed: "Arquivo Json não carregado." for an empty text, "Documento JSON
// inválido: …" for a text that is not JSON, both raised.
QJsonDocument DocumentoJsonDaNota(const QString &texto);

// Whether a reply's message says it came from the city's test environment,
// whose notes are no valid notes.
bool DoAmbienteDeTeste(const QString &mensagem);
// Such a reply refused: no note number, `mensagem` the error, and what the
// shop must ask the city for.
void RecusarAmbienteDeTeste(TNFSeWebserviceResponse &r, const QString &mensagem);

} // namespace vx::nfse
