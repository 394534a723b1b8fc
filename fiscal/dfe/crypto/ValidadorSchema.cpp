#include "fiscal/dfe/crypto/ValidadorSchema.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <QFileInfo>
#include <QHash>
#include <QMutex>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

struct SchemaCache
{
    QMutex mutex;
    QHash<QString, xmlSchemaPtr> schemas;
};

SchemaCache &cache()
{
    static SchemaCache *c = new SchemaCache; // lives as long as the process
    return *c;
}

void collect(void *ctx, const xmlError *e)
{
    auto *out = static_cast<QStringList *>(ctx);
    if (e && e->message)
        out->append(u"Linha %1: %2"_s.arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
}

void collectStructured(void *ctx, xmlErrorPtr e) { collect(ctx, e); }

xmlSchemaPtr schemaFor(const QString &file)
{
    SchemaCache &c = cache();
    QMutexLocker lock(&c.mutex);
    const QString key = QFileInfo(file).absoluteFilePath();
    if (auto it = c.schemas.find(key); it != c.schemas.end())
        return *it;
    QStringList errors;
    const QByteArray path = QFile::encodeName(key);
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaSetParserStructuredErrors(pctx, collectStructured, &errors);
    xmlSchemaPtr schema = xmlSchemaParse(pctx);
    xmlSchemaFreeParserCtxt(pctx);
    if (!schema)
        throw EVIVoDFeException(u"Não foi possível carregar o schema %1: %2"_s.arg(file, errors.join(u"; "_s)));
    c.schemas.insert(key, schema);
    return schema;
}

} // namespace

bool ValidadorSchema::validar(_xmlDoc *doc, const QString &arquivoSchema, QString &mensagem)
{
    ensureLibXml();
    if (arquivoSchema.isEmpty())
        throw EVIVoDFeException(u"Arquivo de Schema não especificado"_s);
    if (!QFileInfo::exists(arquivoSchema))
        throw EVIVoDFeException(u"Arquivo \r\n"_s + arquivoSchema + u"\r\nNão encontrado"_s);
    xmlSchemaPtr schema = schemaFor(arquivoSchema);
    QStringList errors;
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(vctx, collectStructured, &errors);
    const int rc = xmlSchemaValidateDoc(vctx, doc);
    xmlSchemaFreeValidCtxt(vctx);
    mensagem = errors.join(u"\n"_s);
    return rc == 0;
}

bool ValidadorSchema::validarTexto(const QByteArray &xml, const QString &arquivoSchema, QString &mensagem)
{
    xmlDocPtr doc = parseXmlSafely(xml);
    const bool ok = validar(doc, arquivoSchema, mensagem);
    xmlFreeDoc(doc);
    return ok;
}

} // namespace vx::dfe
