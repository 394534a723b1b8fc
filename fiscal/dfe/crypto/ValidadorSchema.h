#pragma once

#include <QString>

struct _xmlDoc;

namespace vx::dfe {

// XSD validation with the published schemas; each schema file is compiled
// once and kept for the life of the process.
class ValidadorSchema
{
public:
    // True when the document conforms; otherwise the validator's messages.
    static bool validar(_xmlDoc *doc, const QString &arquivoSchema, QString &mensagem);
    static bool validarTexto(const QByteArray &xml, const QString &arquivoSchema, QString &mensagem);
};

} // namespace vx::dfe
