/*
 * Checks a parsed document, or one element of it, against an XSD through libxml2 and turns the
 * faults into Portuguese messages. validarTexto parses and calls validar, validar calls validarNo,
 * and validarNo takes the compiled schema from schemaFor and lets libxml2 report faults to
 * collect, which appends them to the list. The compiled schemas are the one shared state, reached
 * under a mutex. A fault in the document comes back as false, while an unnamed, absent or
 * uncompilable schema file raises EVIVoDFeException.
 */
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

// Keyed by absolute path, so a relative and an absolute spelling of one file share an entry. The
// mutex guards the table, not the validations that later use a schema.
struct SchemaCache
{
    QMutex mutex;
    QHash<QString, xmlSchemaPtr> schemas;
};

SchemaCache &cache()
{
    // Allocated and not deleted, so no static destructor runs at exit while another thread may
    // still be validating.
    static SchemaCache *c = new SchemaCache; // lives as long as the process
    return *c;
}

QString regraDoSchema(int code)
{
    switch (code) {
    case XML_SCHEMAV_ELEMENT_CONTENT:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4: return u"elemento fora do lugar, faltando ou não previsto pelo leiaute"_s;
    case XML_SCHEMAV_CVC_ELT_1: return u"elemento raiz não previsto pelo leiaute"_s;
    case XML_SCHEMAV_CVC_PATTERN_VALID: return u"valor fora do formato do leiaute"_s;
    case XML_SCHEMAV_CVC_ENUMERATION_VALID: return u"valor que o leiaute não lista"_s;
    case XML_SCHEMAV_CVC_LENGTH_VALID:
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID: return u"tamanho fora do permitido pelo leiaute"_s;
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3: return u"valor inválido para o tipo do campo"_s;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_4: return u"atributo obrigatório ausente"_s;
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2: return u"atributo não previsto pelo leiaute"_s;
    case XML_SCHEMAV_CVC_AU:
    case XML_SCHEMAV_CVC_ELT_5_2_2_2_2: return u"valor diferente do fixado pelo leiaute"_s;
    case XML_SCHEMAV_CVC_IDC: return u"valor repetido onde o leiaute exige valores únicos"_s;
    default: return u"não segue o schema do leiaute"_s;
    }
}

// Called by libxml2 during the parse or validation, with `ctx` being the list given at
// registration. The texts are copied into QStrings because the xmlError belongs to libxml2 and is
// reused after the callback.
void collect(void *ctx, const xmlError *e)
{
    auto *out = static_cast<QList<ValidadorSchema::ErroSchema> *>(ctx);
    if (!e)
        return;
    ValidadorSchema::ErroSchema err;
    err.linha = e->line;
    const auto *node = static_cast<const xmlNode *>(e->node);
    if (node && node->name)
        err.elemento = QString::fromUtf8(reinterpret_cast<const char *>(node->name));
    err.regra = regraDoSchema(e->code);
    err.detalhe = e->message ? QString::fromUtf8(e->message).trimmed() : QString();
    out->append(err);
}

void collectStructured(void *ctx, xmlErrorPtr e) { collect(ctx, e); }

xmlSchemaPtr schemaFor(const QString &file)
{
    SchemaCache &c = cache();
    // Held through the compilation too: two threads asking for the same new schema compile it
    // once, and the second finds it in the table.
    QMutexLocker lock(&c.mutex);
    const QString key = QFileInfo(file).absoluteFilePath();
    if (auto it = c.schemas.find(key); it != c.schemas.end())
        return *it;
    QList<ValidadorSchema::ErroSchema> errors;
    const QByteArray path = QFile::encodeName(key);
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaSetParserStructuredErrors(pctx, collectStructured, &errors);
    xmlSchemaPtr schema = xmlSchemaParse(pctx);
    xmlSchemaFreeParserCtxt(pctx);
    // Thrown before the insert, so a failure is not remembered and the next call tries the file
    // again. The first parser message goes along as the detail.
    if (!schema)
        throw EVIVoDFeException(u"Não foi possível carregar o schema %1."_s.arg(file),
                                errors.isEmpty() ? QString() : errors.front().detalhe);
    c.schemas.insert(key, schema);
    return schema;
}

} // namespace

QString ValidadorSchema::ErroSchema::texto() const
{
    return elemento.isEmpty() ? u"Linha %1: %2"_s.arg(linha).arg(regra)
                              : u"Linha %1, elemento %2: %3"_s.arg(linha).arg(elemento, regra);
}

bool ValidadorSchema::validarNo(_xmlDoc *doc, _xmlNode *elemento, const QString &arquivoSchema,
                                QList<ErroSchema> &erros)
{
    ensureLibXml();
    if (arquivoSchema.isEmpty())
        throw EVIVoDFeException(u"Arquivo de Schema não especificado"_s);
    if (!QFileInfo::exists(arquivoSchema))
        throw EVIVoDFeException(u"Arquivo \r\n"_s + arquivoSchema + u"\r\nNão encontrado"_s);
    xmlSchemaPtr schema = schemaFor(arquivoSchema);
    xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(vctx, collectStructured, &erros);
    // The result is 0 when valid, a positive code for a fault and -1 for an internal error, so the
    // last two both count as not conforming.
    const int rc = elemento ? xmlSchemaValidateOneElement(vctx, elemento) : xmlSchemaValidateDoc(vctx, doc);
    xmlSchemaFreeValidCtxt(vctx);
    // A failure that reported nothing still gets one entry: code 0 falls to the default rule, and
    // texto() gives "Linha 0: não segue o schema do leiaute".
    if (rc != 0 && erros.isEmpty())
        erros.append({0, {}, regraDoSchema(0), {}});
    return rc == 0;
}

bool ValidadorSchema::validar(_xmlDoc *doc, const QString &arquivoSchema, QString &mensagem)
{
    QList<ErroSchema> errors;
    const bool ok = validarNo(doc, nullptr, arquivoSchema, errors);
    QStringList lines;
    for (const ErroSchema &e : errors)
        lines << e.texto();
    mensagem = lines.join(u"\n"_s);
    return ok;
}

bool ValidadorSchema::validarTexto(const QByteArray &xml, const QString &arquivoSchema, QString &mensagem)
{
    xmlDocPtr doc = parseXmlSafely(xml);
    const bool ok = validar(doc, arquivoSchema, mensagem);
    xmlFreeDoc(doc);
    return ok;
}

} // namespace vx::dfe
