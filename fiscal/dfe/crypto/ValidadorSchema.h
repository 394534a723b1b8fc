#pragma once

#include <QList>
#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace vx::dfe {

// XSD validation with the published schemas; each schema file is compiled
// once and kept for the life of the process. The messages are Portuguese:
// the line, the element and the rule it breaks (libxml2's own English text
// stays in ErroSchema::detalhe).
class ValidadorSchema
{
public:
    struct ErroSchema
    {
        int linha = 0;
        QString elemento;
        QString regra;   // Portuguese
        QString detalhe; // the validator's own text
        QString texto() const;
    };

    // True when the document conforms; otherwise one Portuguese line per fault.
    static bool validar(_xmlDoc *doc, const QString &arquivoSchema, QString &mensagem);
    static bool validarTexto(const QByteArray &xml, const QString &arquivoSchema, QString &mensagem);
    // The element and its subtree against the schema's declaration of it
    // (the whole document when `elemento` is null); the faults in `erros`.
    static bool validarNo(_xmlDoc *doc, _xmlNode *elemento, const QString &arquivoSchema, QList<ErroSchema> &erros);
};

} // namespace vx::dfe
