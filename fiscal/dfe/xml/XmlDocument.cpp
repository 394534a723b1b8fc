/*
 * Reads, builds, searches and writes XML trees over libxml2. Incoming text passes varrerXml, which
 * measures the raw bytes against the limits, then parseXmlSafely, whose document adopt takes over.
 * From there the tree exists twice, as libxml2's nodes and as wrappers owned by their parent's
 * child list, and a change must keep both in step. A wrapper frees its own libxml2 node, so
 * wrappers go before their document. The helpers at the end turn a node's text into numbers, dates
 * and identifiers, or patch XML as plain text.
 */
#include "fiscal/dfe/xml/XmlDocument.h"

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/TextoDaArvore.h"
#include "fiscal/dfe/xml/TextoDoArquivo.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

QByteArray utf8(const QString &s) { return s.toUtf8(); }
const xmlChar *xc(const QByteArray &b) { return reinterpret_cast<const xmlChar *>(b.constData()); }

// A name or a value as UTF-8 for libxml2: on the stack when it is short
// ASCII (every tag and most values a writer writes), converted otherwise.
class Utf8
{
public:
    // Up to 127 ASCII characters fit in m_curto with the closing zero. The copy stops at the first
    // character from 0x80 up: "São" stops at index 1, and the whole text is then converted into
    // m_longo.
    explicit Utf8(QStringView s)
    {
        const qsizetype n = s.size();
        if (n < qsizetype(sizeof m_curto)) {
            const char16_t *c = s.utf16();
            qsizetype i = 0;
            for (; i < n && c[i] < 0x80; ++i)
                m_curto[i] = char(c[i]);
            if (i == n) {
                m_curto[n] = 0;
                m_dados = m_curto;
                m_tamanho = n;
                return;
            }
        }
        m_longo = s.toUtf8();
        m_dados = m_longo.constData();
        m_tamanho = m_longo.size();
    }
    // m_dados may point into the object's own array, so a copy would point into the object it came
    // from.
    Utf8(const Utf8 &) = delete;
    Utf8 &operator=(const Utf8 &) = delete;
    const xmlChar *xml() const { return reinterpret_cast<const xmlChar *>(m_dados); }
    int size() const { return int(m_tamanho); }

private:
    char m_curto[128];
    QByteArray m_longo;
    const char *m_dados = nullptr;
    qsizetype m_tamanho = 0;
};
QString fromXml(const xmlChar *s) { return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString(); }

// Silences libxml2's own printing to stderr; errors are read back through
// xmlGetLastError / the parser context and reported as exceptions.
void quietErrors(void *, const char *, ...) {}

const QString kDoctype = u"Documento XML com declaração DOCTYPE ou ENTITY não é aceito."_s;

// A unit is used only when it divides the limit exactly, so the message never rounds: 2097152
// gives "2 MB", 2048 gives "2 KB" and 1536 gives "1536 bytes".
QString tamanho(qsizetype bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return u"%1 MB"_s.arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return u"%1 KB"_s.arg(bytes / 1024);
    return u"%1 bytes"_s.arg(bytes);
}

} // namespace

// Works on the raw name as it stands in the bytes, before any namespace is resolved:
// "ds:Signature" gives "Signature".
QByteArray XmlVarredura::Elemento::localName() const
{
    const qsizetype colon = nome.indexOf(':');
    return colon < 0 ? nome : nome.mid(colon + 1);
}

// A linear pass over the raw bytes before libxml2 sees them. It knows just
// enough of the syntax (comments, CDATA, instructions, quoted attribute
// values) to count elements and nesting and to measure every text; libxml2
// stays the judge of well-formedness, so a mistake here can only refuse.
void recusarTamanhoXml(const XmlParseLimits &limits)
{
    throw EVIVoXmlException(u"Documento XML maior que o tamanho máximo permitido (%1)."_s.arg(tamanho(limits.maxBytes)));
}

// Throws at the first limit passed and otherwise returns the counts and the root elements with
// their byte ranges. For a root "a" holding one self-closed "b", elementos is 2, nos is 2 and
// profundidade is 1, because a self-closed element opens no level.
XmlVarredura varrerXml(const QByteArray &bytes, const XmlParseLimits &limits)
{
    if (bytes.size() > limits.maxBytes)
        recusarTamanhoXml(limits);
    if (XmlEmCodificacaoLarga(bytes))
        throw EVIVoXmlException(
            u"Documento XML em UTF-16 ou UTF-32 não é aceito: os documentos fiscais eletrônicos são em UTF-8."_s);
    XmlVarredura v;
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    auto texto = [&](qsizetype length, const QString &what) {
        if (length > limits.maxTextBytes)
            throw EVIVoXmlException(u"Documento XML com %1 maior que o tamanho máximo permitido (%2)."_s.arg(
                what, tamanho(limits.maxTextBytes)));
    };
    auto no = [&] {
        if (++v.nos > limits.maxNodes)
            throw EVIVoXmlException(u"Documento XML com nós demais (máximo %1): elementos, atributos, textos, "
                                    "comentários e instruções contam todos."_s.arg(limits.maxNodes));
    };
    int comentariosEInstrucoes = 0;
    auto comentarioOuInstrucao = [&] {
        no();
        if (++comentariosEInstrucoes > limits.maxComentariosEInstrucoes)
            throw EVIVoXmlException(u"Documento XML com comentários e instruções de processamento demais (máximo %1)."_s.arg(
                limits.maxComentariosEInstrucoes));
    };
    // Skips a construct; the limit applies to its body.
    auto skipTo = [&](qsizetype from, const char *marker, const QString &what) -> qsizetype {
        // Without the marker the construct runs to the end of the text: its whole rest is
        // measured, and the scan ends there.
        const qsizetype at = bytes.indexOf(marker, from);
        texto((at < 0 ? n : at) - from, what);
        return at < 0 ? n : at + qsizetype(qstrlen(marker));
    };
    // Whether the bytes at `at` begin with the marker, without a copy.
    auto em = [&](qsizetype at, const char *marker) {
        const auto len = qsizetype(qstrlen(marker));
        return n - at >= len && memcmp(p + at, marker, size_t(len)) == 0;
    };
    qsizetype i = 0;
    // The blank after "<?xml" tells the declaration from an instruction whose name merely starts
    // that way, such as "<?xml-stylesheet". The length test keeps p[5] inside the bytes.
    if (bytes.startsWith("<?xml") && n > 5 && (p[5] == ' ' || p[5] == '\t' || p[5] == '\r' || p[5] == '\n')) {
        i = skipTo(5, "?>", u"declaração"_s);
        v.declaracao = bytes.left(i);
    }
    int depth = 0;
    qsizetype textStart = i;
    while (i < n) {
        if (p[i] != '<') {
            ++i;
            continue;
        }
        // Measured whenever a "<" ends a run, so an oversized text is refused as soon as its end
        // is known; the last run is measured after the loop.
        texto(i - textStart, u"texto"_s);
        // Blanks around the root build nothing.
        if (i > textStart && depth > 0)
            no();
        if (em(i, "<!--")) {
            comentarioOuInstrucao();
            i = skipTo(i + 4, "-->", u"comentário"_s);
        } else if (em(i, "<![CDATA[")) {
            no();
            i = skipTo(i + 9, "]]>", u"seção CDATA"_s);
        } else if (i + 1 < n && p[i + 1] == '?') {
            comentarioOuInstrucao();
            i = skipTo(i + 2, "?>", u"instrução de processamento"_s);
        } else if (i + 1 < n && p[i + 1] == '!') {
            // Comments and CDATA were matched above, so what still starts with "<!" is a
            // declaration, and none is accepted.
            throw EVIVoXmlException(kDoctype);
        } else {
            const qsizetype start = i;
            const bool closing = i + 1 < n && p[i + 1] == '/';
            qsizetype nameEnd = start + (closing ? 2 : 1);
            while (nameEnd < n && !strchr(" \t\r\n/>", p[nameEnd]))
                ++nameEnd;
            int attributes = 0;
            char quote = 0;
            qsizetype quoteStart = 0;
            bool selfClosing = false;
            for (i = nameEnd; i < n; ++i) {
                const char c = p[i];
                // Inside quotes only the matching quote counts, so a ">" or "=" in a value neither
                // ends the tag nor adds an attribute, and a ' inside "..." is plain text.
                if (quote) {
                    if (c == quote) {
                        quote = 0;
                        texto(i - quoteStart, u"valor de atributo"_s);
                    }
                } else if (c == '"' || c == '\'') {
                    quote = c;
                    quoteStart = i + 1;
                } else if (c == '=') {
                    // An attribute or a namespace declaration.
                    no();
                    if (++attributes > limits.maxAttributesPerElement)
                        throw EVIVoXmlException(
                            u"Documento XML com atributos demais em um elemento (máximo %1)."_s.arg(
                                limits.maxAttributesPerElement));
                } else if (c == '>') {
                    selfClosing = i > start && p[i - 1] == '/';
                    ++i;
                    break;
                }
            }
            // The tag ran out of bytes inside a value; what was read of it still has to respect
            // the limit.
            if (quote)
                texto(n - quoteStart, u"valor de atributo"_s);
            if (closing) {
                // Back at level 0 the root ends just after its end tag, which replaces the end of
                // the text noted when the root was opened.
                if (--depth == 0 && !v.raizes.empty())
                    v.raizes.back().fim = i;
            } else {
                if (++v.elementos > limits.maxElements)
                    throw EVIVoXmlException(
                        u"Documento XML com elementos demais (máximo %1)."_s.arg(limits.maxElements));
                no();
                // More than one root may be recorded: the scan does not refuse a second one,
                // libxml2 does.
                if (depth == 0)
                    v.raizes.push_back({start, selfClosing ? i : n, bytes.mid(start + 1, nameEnd - start - 1)});
                if (!selfClosing) {
                    // Checked before libxml2 parses and before wrapChildren recurses one call per
                    // level, so the limit also bounds the depth of that recursion for parsed
                    // documents.
                    if (++depth > limits.maxDepth)
                        throw EVIVoXmlException(u"Documento XML com elementos aninhados além do limite de %1 níveis."_s.arg(
                            limits.maxDepth));
                    v.profundidade = std::max(v.profundidade, depth);
                }
            }
        }
        textStart = i;
    }
    texto(n - textStart, u"texto"_s);
    return v;
}

namespace {

// The rule libxml2 found broken, in the user's words; its own English text
// goes to the detail.
QString regraDoParser(int code)
{
    // Several libxml2 codes share one sentence where the user's remedy is the same; an unlisted
    // code falls back on the general one.
    switch (code) {
    case XML_ERR_DOCUMENT_EMPTY: return u"documento vazio"_s;
    case XML_ERR_DOCUMENT_END: return u"conteúdo depois do fim do elemento raiz"_s;
    case XML_ERR_TAG_NAME_MISMATCH: return u"marcas de abertura e de fechamento não conferem"_s;
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_LTSLASH_REQUIRED: return u"elemento não fechado"_s;
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
    case XML_ERR_INVALID_CHARREF: return u"caractere inválido (o texto não está na codificação declarada)"_s;
    case XML_ERR_UNSUPPORTED_ENCODING: return u"codificação declarada não suportada"_s;
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING: return u"referência a entidade não declarada"_s;
    case XML_ERR_RESERVED_XML_NAME: return u"declaração XML fora do início do documento"_s;
    case XML_ERR_ATTRIBUTE_REDEFINED: return u"atributo repetido no mesmo elemento"_s;
    case XML_ERR_LT_IN_ATTRIBUTE: return u"caractere < dentro do valor de um atributo"_s;
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED: return u"atributo sem valor entre aspas"_s;
    case XML_ERR_NAME_REQUIRED:
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_SPACE_REQUIRED: return u"marca mal escrita"_s;
    case XML_ERR_CDATA_NOT_FINISHED: return u"seção CDATA não fechada"_s;
    case XML_ERR_COMMENT_NOT_FINISHED: return u"comentário não fechado"_s;
    case XML_ERR_PI_NOT_FINISHED: return u"instrução de processamento não fechada"_s;
    case XML_ERR_MISPLACED_CDATA_END: return u"sequência ]]> fora de uma seção CDATA"_s;
    case XML_NS_ERR_UNDEFINED_NAMESPACE:
    case XML_NS_ERR_QNAME: return u"prefixo de namespace não declarado"_s;
    case XML_ERR_INTERNAL_ERROR: return u"estrutura além dos limites do leitor"_s;
    default: return u"XML mal formado"_s;
    }
}

// The first error is the rule that was broken; what libxml2 reports after
// it (and last) is mostly its consequence.
struct PrimeiroErro
{
    bool set = false;
    int code = 0;
    int line = 0;
    QString detail;
};

void capturarPrimeiro(void *data, xmlErrorPtr e)
{
    auto *first = static_cast<PrimeiroErro *>(data);
    // Warnings are passed over, and later errors do not replace the first. The message is copied
    // because libxml2 reuses its own error record.
    if (first->set || !e || e->level < XML_ERR_ERROR)
        return;
    *first = {true, e->code, e->line, e->message ? QString::fromUtf8(e->message).trimmed() : QString()};
}

// Put in place of the parser's subset handlers, so a DTD is not built: the document is marked as
// not well formed and the parser stops.
void refuseInternalSubset(void *ctx, const xmlChar *, const xmlChar *, const xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    ctxt->wellFormed = 0;
    xmlStopParser(ctxt);
}

bool hasText(const QString &s) { return !s.trimmed().isEmpty(); }

} // namespace

void ensureLibXml()
{
    // Set up once for the process, even when several threads arrive together; the later ones wait
    // for the first to finish.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetGenericErrorFunc(nullptr, quietErrors);
    });
}

// Returns a document that the caller must free with xmlFreeDoc, or throws and leaves nothing
// allocated. With forceUtf8 the bytes are read as UTF-8 whatever the declaration says, which a
// text converted from a QString needs.
_xmlDoc *parseXmlSafely(const QByteArray &bytes, const XmlParseLimits &limits, bool forceUtf8)
{
    ensureLibXml();
    if (bytes.trimmed().isEmpty())
        throw EVIVoXmlException(u"Documento XML vazio."_s);
    // The limits are enforced before libxml2 allocates anything for the tree. The counts
    // themselves are not needed here.
    varrerXml(bytes, limits);

    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt)
        throw EVIVoXmlException(u"Não foi possível carregar a biblioteca LibXml2."_s);
    ctxt->sax->internalSubset = refuseInternalSubset;
    ctxt->sax->externalSubset = refuseInternalSubset;
    // No entity substitution, no DTD loading or defaults, no network.
    const int options = XML_PARSE_NONET | XML_PARSE_NOWARNING;
    PrimeiroErro first;
    xmlSetStructuredErrorFunc(&first, capturarPrimeiro);
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr,
                                      forceUtf8 ? "UTF-8" : nullptr, options);
    // The handler holds the address of a local variable, so it is taken away right after the parse
    // and before anything can throw.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    const bool ok = doc && ctxt->wellFormed;
    QString message, detail;
    if (!ok) {
        // Covers a failure that did not reach the handler. The error record belongs to the parser
        // context, so it is copied before the context is freed below.
        if (!first.set)
            if (const xmlError *e = xmlCtxtGetLastError(ctxt))
                first = {true, e->code, e->line, e->message ? QString::fromUtf8(e->message).trimmed() : QString()};
        message = first.set ? u"Documento XML inválido na linha %1: %2."_s.arg(first.line).arg(regraDoParser(first.code))
                            : u"Documento XML inválido."_s;
        detail = first.detail;
    }
    xmlFreeParserCtxt(ctxt);
    if (!ok) {
        // libxml2 can leave a partial tree behind after an error; it is not part of the context
        // and has to be freed on its own.
        if (doc)
            xmlFreeDoc(doc);
        throw EVIVoXmlException(message, detail);
    }
    // A second barrier after the byte scan and the subset handlers: a tree with a DTD does not
    // leave this function.
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        throw EVIVoXmlException(kDoctype);
    }
    if (!xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        throw EVIVoXmlException(u"Documento XML sem elemento raiz."_s);
    }
    return doc;
}

// ---------------------------------------------------------------- node list

namespace {

// A node's name and namespace compared with the texts asked for as libxml2
// keeps them, with no string made of them: a reader looks up every field of
// a document by name among its siblings.
QUtf8StringView textoXml(const xmlChar *s)
{
    return s ? QUtf8StringView(reinterpret_cast<const char *>(s)) : QUtf8StringView();
}

// The name after the first ':' (a prefix with no namespace behind it stays in the name).
QUtf8StringView parteLocal(const xmlChar *nome)
{
    if (!nome)
        return {};
    const char *n = reinterpret_cast<const char *>(nome);
    const char *colon = std::strchr(n, ':');
    return QUtf8StringView(colon ? colon + 1 : n);
}

// parteLocal(nome) == t, in one pass over an ASCII name (the layouts' names
// are): each byte is its own UTF-16 unit, and a name that differs before any
// ':' can only be equal when a ':' follows.
bool mesmoNomeLocal(const xmlChar *nome, QStringView t)
{
    // Walks both texts together. For "ns:CNPJ" against "CNPJ" the first letters differ, the inner
    // loop finds the ':' and exato compares what follows it. For "CPF" against "CNPJ" there is no
    // ':' and the answer is false without building a view.
    if (!nome)
        return t.isEmpty();
    const auto exato = [&] { return QAnyStringView::equal(parteLocal(nome), t); };
    qsizetype i = 0;
    for (const xmlChar *p = nome; *p; ++p, ++i) {
        if (*p == ':' || *p >= 0x80)
            return exato();
        if (i >= t.size() || char16_t(*p) != t[i].unicode()) {
            for (++p; *p; ++p)
                if (*p == ':')
                    return exato();
            return false;
        }
    }
    // The name has ended with no difference, so they are equal only if the wanted text ended too:
    // "CNPJ" is not "CNPJCPF".
    return i == t.size();
}

bool elementoDeNome(const TVIVoXmlNode *item, const QString &localName)
{
    const xmlNode *n = item->handle();
    return n->type == XML_ELEMENT_NODE && mesmoNomeLocal(n->name, localName);
}

bool doNamespace(const TVIVoXmlNode *item, const QString &namespaceUri)
{
    const xmlNode *n = item->handle();
    // A node with no namespace matches only an empty URI.
    return QAnyStringView::equal(n->ns ? textoXml(n->ns->href) : QUtf8StringView(), namespaceUri);
}

} // namespace

// Compares with the name libxml2 keeps, case included. A parsed prefix that was declared is not
// part of that name, while an undeclared one is. Only direct children are looked at, and the first
// match wins.
TVIVoXmlNode *TVIVoXmlNodeList::Find(const QString &name) const
{
    for (const auto &item : m_items)
        if (item->NodeType() == TVIVoXmlNodeType::ntElement && item->Name() == name)
            return item.get();
    return nullptr;
}

std::vector<TVIVoXmlNode *> TVIVoXmlNodeList::FindAll(const QString &name) const
{
    std::vector<TVIVoXmlNode *> out;
    for (const auto &item : m_items)
        if (item->NodeType() == TVIVoXmlNodeType::ntElement && item->Name() == name)
            out.push_back(item.get());
    return out;
}

// Both the local name and the namespace must match, so the prefix the document chose plays no
// part.
TVIVoXmlNode *TVIVoXmlNodeList::FindNs(const QString &localName, const QString &namespaceUri) const
{
    for (const auto &item : m_items)
        if (elementoDeNome(item.get(), localName) && doNamespace(item.get(), namespaceUri))
            return item.get();
    return nullptr;
}

std::vector<TVIVoXmlNode *> TVIVoXmlNodeList::FindAllNs(const QString &localName, const QString &namespaceUri) const
{
    std::vector<TVIVoXmlNode *> out;
    for (const auto &item : m_items)
        if (elementoDeNome(item.get(), localName) && doNamespace(item.get(), namespaceUri))
            out.push_back(item.get());
    return out;
}

namespace {

// What the parser would refuse in a text or an attribute value: control
// characters other than tab and line breaks, and U+FFFE and U+FFFF.
bool caracteresXml(const xmlChar *s)
{
    // A null text passes. 0xEF 0xBF followed by 0xBE or 0xBF is U+FFFE or U+FFFF in UTF-8; the
    // tests stop at the closing zero, so nothing past the end is read.
    for (const xmlChar *p = s; p && *p; ++p) {
        if (*p < 0x20 && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
        if (*p == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
            return false;
    }
    return true;
}

bool nomeComPrefixo(const xmlChar *nome) { return nome && xmlStrchr(nome, ':'); }

// Gives the elements the namespace that their text would give them, padrao being the default one
// in scope. False means that the tree could not come from its text unchanged. Elements visited
// before the failure keep the namespace they were given.
bool prepararComoOTexto(xmlNodePtr n, xmlNsPtr padrao)
{
    switch (n->type) {
    case XML_ELEMENT_NODE: break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE: return caracteresXml(n->content);
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return true;
    default: return false;
    }
    // A default declaration here replaces the inherited one for this element and what is below it;
    // an empty one takes it away, so padrao becomes null.
    for (xmlNsPtr d = n->nsDef; d; d = d->next)
        if (!d->prefix)
            padrao = d->href && *d->href ? d : nullptr;
    if (!n->ns) {
        // A ':' in the name with no namespace set is a prefix that was never resolved, which only
        // a real parse can settle.
        if (nomeComPrefixo(n->name))
            return false;
        n->ns = padrao;
    }
    for (xmlAttrPtr a = n->properties; a; a = a->next) {
        // Attributes are checked but get no namespace: by the XML namespaces rules a default
        // declaration does not apply to them.
        if (!a->ns && nomeComPrefixo(a->name))
            return false;
        for (xmlNodePtr v = a->children; v; v = v->next)
            if (v->type != XML_TEXT_NODE || !caracteresXml(v->content))
                return false;
    }
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (!prepararComoOTexto(c, padrao))
            return false;
    return true;
}

} // namespace

// Lets a tree built in memory be used as if it had been written and parsed again. When it returns
// false the caller has to take the long way through the text.
bool PrepararArvoreComoOTexto(TVIVoXmlNode *raiz)
{
    if (!raiz || raiz->NodeType() != TVIVoXmlNodeType::ntElement)
        return false;
    xmlNodePtr n = raiz->handle();
    // The default namespace in scope above the element.
    xmlNsPtr padrao = n->parent && n->parent->type == XML_ELEMENT_NODE ? xmlSearchNs(n->doc, n->parent, nullptr)
                                                                       : nullptr;
    // An inherited empty declaration means no default namespace at all, the same as finding none.
    if (padrao && (!padrao->href || !*padrao->href))
        padrao = nullptr;
    return prepararComoOTexto(n, padrao);
}

// Depth first and in document order, starting with the node itself, on a list of its own instead
// of recursion. Gives null when nothing matches or the start is null.
const TVIVoXmlNode *FindInTreeAnyNs(const TVIVoXmlNode *de, const QString &localName)
{
    std::vector<const TVIVoXmlNode *> pilha{de};
    while (!pilha.empty()) {
        const TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        if (!n)
            continue;
        if (n->LocalName() == localName)
            return n;
        // Pushed from last to first so that the first child is the next one taken; otherwise a
        // later sibling's match would win.
        for (int i = n->Childrens().Count() - 1; i >= 0; --i)
            pilha.push_back(n->Childrens().Items(i));
    }
    return nullptr;
}

TVIVoXmlNode *TVIVoXmlNodeList::FindAnyNs(const QString &name) const
{
    for (const auto &item : m_items)
        if (elementoDeNome(item.get(), name))
            return item.get();
    return nullptr;
}

std::vector<TVIVoXmlNode *> TVIVoXmlNodeList::FindAllAnyNs(const QString &name) const
{
    std::vector<TVIVoXmlNode *> out;
    for (const auto &item : m_items)
        if (elementoDeNome(item.get(), name))
            out.push_back(item.get());
    return out;
}

// Finds the item by address and destroys it, and the wrapper's destructor frees the libxml2 node
// with its subtree, so the pointer passed in is dead afterwards. To keep the node, use detach.
void TVIVoXmlNodeList::Remove(TVIVoXmlNode *item)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (it->get() == item) {
            m_items.erase(it);
            return;
        }
    }
    throw EVIVoXmlException(u"Item não se encontra na lista."_s);
}

// ---------------------------------------------------------------- wrappers' room

// Room for the wrappers of one document's nodes, in blocks that grow with
// the tree and are freed together: a tree of tens of thousands of fields
// would otherwise make as many small heap allocations, each freed on its own
// and merged again by the allocator when the document goes. A freed
// wrapper's room is reused by the next one. Each wrapper's room starts with
// the arena it came from, so that a wrapper moved into another document
// still goes back to its own; an arena whose document is gone frees itself
// with its last wrapper.
class ArenaDeNos
{
public:
    ArenaDeNos() = default;
    ArenaDeNos(const ArenaDeNos &) = delete;
    ArenaDeNos &operator=(const ArenaDeNos &) = delete;

    // Takes a freed place first, then the next one in the current block. The result points past
    // the head, at the room for the object.
    void *tomar()
    {
        // Freed places form a chain: the first bytes of each hold the address of the next.
        void *bloco = m_livres;
        if (bloco) {
            m_livres = *static_cast<void **>(bloco);
        } else {
            // What is left of a block too small for one more place stays unused until the arena
            // goes.
            if (m_fim - m_p < qsizetype(kLugar))
                crescer();
            bloco = m_p;
            m_p += kLugar;
        }
        ++m_vivos;
        return comCabeca(bloco, this);
    }

    static void *doHeap(std::size_t tamanho) { return comCabeca(::operator new(kCabeca + tamanho), nullptr); }

    // Steps back over the head to learn where the room came from; a null arena means that it was a
    // plain heap allocation.
    static void devolver(void *objeto) noexcept
    {
        char *bloco = static_cast<char *>(objeto) - kCabeca;
        ArenaDeNos *arena = *reinterpret_cast<ArenaDeNos **>(bloco);
        if (!arena) {
            ::operator delete(bloco);
            return;
        }
        *reinterpret_cast<void **>(bloco) = arena->m_livres;
        // The place goes to the front of the chain, its head now holding the link instead of the
        // arena. comCabeca writes the arena back when the place is taken again.
        arena->m_livres = bloco;
        // Both conditions are needed: a living document may drop to zero wrappers and still ask
        // for more.
        if (--arena->m_vivos == 0 && arena->m_orfa)
            delete arena;
    }

    // The document is gone: the arena goes now, or with its last wrapper.
    void largar()
    {
        m_orfa = true;
        if (m_vivos == 0)
            delete this;
    }

private:
    static constexpr std::size_t kCabeca = 16;
    // Head and object together, rounded up to a multiple of 16 so that each following place keeps
    // the same alignment: 16 + 100 bytes would take 128.
    static constexpr std::size_t kLugar = (kCabeca + sizeof(TVIVoXmlNode) + 15) / 16 * 16;
    static_assert(alignof(TVIVoXmlNode) <= kCabeca);

    static void *comCabeca(void *bloco, ArenaDeNos *arena)
    {
        *static_cast<ArenaDeNos **>(bloco) = arena;
        return static_cast<char *>(bloco) + kCabeca;
    }

    void crescer()
    {
        // From a few dozen wrappers (an event) to tens of thousands (an NF-e
        // of 990 items) without many blocks or much room left unused.
        const std::size_t tamanho = std::min<std::size_t>(256 * 1024, std::max<std::size_t>(8 * 1024, 2 * m_ultimo));
        // Sizes run 8 KB, 16 KB, 32 KB and so on up to 256 KB, each block twice the last. Earlier
        // blocks are not moved, so pointers to wrappers stay good.
        m_blocos.emplace_back(new char[tamanho]);
        m_ultimo = tamanho;
        m_p = m_blocos.back().get();
        m_fim = m_p + tamanho;
    }

    std::vector<std::unique_ptr<char[]>> m_blocos;
    char *m_p = nullptr;
    char *m_fim = nullptr;
    std::size_t m_ultimo = 0;
    void *m_livres = nullptr;
    std::size_t m_vivos = 0;
    bool m_orfa = false;
};

// Wrappers made without an arena still get a head, a null one, so that operator delete can treat
// both kinds alike.
void *TVIVoXmlNode::operator new(std::size_t tamanho) { return ArenaDeNos::doHeap(tamanho); }

void *TVIVoXmlNode::operator new(std::size_t tamanho, ArenaDeNos &arena)
{
    // The room is sized for this class; nothing derives from it.
    Q_ASSERT(tamanho == sizeof(TVIVoXmlNode));
    return arena.tomar();
}

void TVIVoXmlNode::operator delete(void *p) noexcept
{
    if (p)
        ArenaDeNos::devolver(p);
}

// Called by the language when the constructor throws after the arena has given the room; without
// it that place would not go back.
void TVIVoXmlNode::operator delete(void *p, ArenaDeNos &) noexcept { operator delete(p); }

// The one place where a document makes wrappers. The wrapper owns the node from here on and frees
// it when destroyed, so two wrappers must not be made for the same node.
std::unique_ptr<TVIVoXmlNode> TVIVoXmlDocument::embrulhar(_xmlNode *node)
{
    return std::unique_ptr<TVIVoXmlNode>(new (*m_arena) TVIVoXmlNode(this, node));
}

// ---------------------------------------------------------------- node

TVIVoXmlNode::TVIVoXmlNode(TVIVoXmlDocument *document, _xmlNode *node)
    : m_node(node), m_document(document), m_children(this)
{
    if (!document)
        throw EVIVoXmlException(u"XmlDocument não pode ser nulo."_s);
    if (!node)
        throw EVIVoXmlException(u"XmlNode não pode ser nulo."_s);
    // Wraps the children at once, and they wrap theirs, so one call on a root wraps its whole
    // tree.
    wrapChildren();
}

TVIVoXmlNode::~TVIVoXmlNode()
{
    // The children go first: xmlFreeNode frees whatever is still linked below, and a child wrapper
    // destroyed later would free its node a second time. m_node is null after AppendChild has
    // merged a text into its neighbour.
    m_children.m_items.clear();
    if (m_node) {
        xmlUnlinkNode(m_node);
        xmlFreeNode(m_node);
    }
}

void TVIVoXmlNode::wrapChildren()
{
    m_filhosEmbrulhados = true;
    m_children.m_items.clear();
    // Other kinds are left alone; an entity reference, for one, has its entity's declaration for a
    // child, which is not part of this tree.
    if (m_node->type != XML_ELEMENT_NODE && m_node->type != XML_DOCUMENT_FRAG_NODE)
        return;
    for (xmlNodePtr c = m_node->children; c; c = c->next) {
        auto child = m_document->embrulhar(c);
        child->m_parent = this;
        m_children.m_items.push_back(std::move(child));
    }
}

void TVIVoXmlNode::setDocumentRecursive(TVIVoXmlDocument *document)
{
    // A subtree is always wholly in one document (every child is wrapped or
    // appended in its parent's), so one already there is left unwalked:
    // groups built in the document they are appended in cost nothing here.
    if (m_document == document)
        return;
    m_document = document;
    for (auto &c : m_children.m_items)
        c->setDocumentRecursive(document);
}

// Takes the node out of both trees and hands its ownership to the caller. A node without a parent,
// such as the root, gives null and stays where it is.
std::unique_ptr<TVIVoXmlNode> TVIVoXmlNode::detach()
{
    if (!m_parent)
        return nullptr;
    auto &items = m_parent->m_children.m_items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise destroy the wrapper and free the
            // node.
            std::unique_ptr<TVIVoXmlNode> self = std::move(*it);
            items.erase(it);
            xmlUnlinkNode(m_node);
            m_parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

QString TVIVoXmlNode::Name() const { return fromXml(m_node->name); }

void TVIVoXmlNode::setName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw EVIVoXmlException(u"O nome do nó não pode ser vazio."_s);
    const QByteArray n = utf8(name);
    xmlNodeSetName(m_node, xc(n));
}

QString TVIVoXmlNode::LocalName() const
{
    const QString n = Name();
    const qsizetype colon = n.indexOf(u':');
    return colon < 0 ? n : n.mid(colon + 1);
}

QString TVIVoXmlNode::NamespaceUri() const
{
    return m_node->ns ? fromXml(m_node->ns->href) : QString();
}

QString TVIVoXmlNode::Content() const
{
    // A field: an element holding one text, read where it stands.
    if (m_node->type == XML_ELEMENT_NODE && m_node->children && !m_node->children->next &&
        m_node->children->type == XML_TEXT_NODE)
        return fromXml(m_node->children->content);
    // Joins the text of everything below the node. libxml2 allocates the result, so it is copied
    // and freed here.
    xmlChar *c = xmlNodeGetContent(m_node);
    const QString s = fromXml(c);
    xmlFree(c);
    return s;
}

// Adds to what the element holds, it does not replace it. With a CDATA marker the inside of the
// first section becomes a section node, so "<![CDATA[a<b]]>" stores a<b; a section without its end
// gives an empty one.
void TVIVoXmlNode::setContent(const QString &content)
{
    const qsizetype open = content.indexOf(u"<![CDATA[");
    if (open >= 0) {
        const qsizetype start = open + 9;
        const qsizetype close = content.indexOf(u"]]>", start);
        const QString inner = close < 0 ? QString() : content.mid(start, close - start);
        AppendChild(m_document->CreateCDATA(inner));
        return;
    }
    setText(content);
}

// Adds a literal text, and an empty one adds nothing, not even an empty node. It takes the short
// way only when the element has no child yet, so there is no earlier text to join.
void TVIVoXmlNode::setText(const QString &content)
{
    if (content.isEmpty())
        return;
    const Utf8 b(content);
    // With 8-byte pointers the two fields give 16 bytes: 15 for the text and one for the closing
    // zero. Size is counted in UTF-8 bytes, not characters.
    if (m_node->type == XML_ELEMENT_NODE && !m_node->children && b.size() < qsizetype(2 * sizeof(void *))) {
        // A field's short text (nearly every one) is kept inside its node,
        // where libxml2's compact parsing keeps it (in place of the
        // properties and namespaces a text has none of): one allocation less
        // to make and to free for each field.
        static_assert(offsetof(xmlNode, nsDef) == offsetof(xmlNode, properties) + sizeof(void *));
        xmlNodePtr texto = xmlNewDocTextLen(m_node->doc, nullptr, 0);
        if (!texto)
            throw EVIVoXmlException(u"Não foi possível acrescentar o texto."_s);
        auto *dentro = reinterpret_cast<xmlChar *>(&texto->properties);
        memcpy(dentro, b.xml(), size_t(b.size()));
        dentro[b.size()] = 0;
        // xmlFreeNode knows content at this address as part of the node and does not free it
        // apart; another address inside the node would break that.
        texto->content = dentro;
        xmlAddChild(m_node, texto);
    } else {
        // xmlNodeAddContentLen stores the text literally; it is escaped on output.
        xmlNodeAddContentLen(m_node, b.xml(), b.size());
    }
    // A new text node may have been created; keep the wrapper list complete.
    if (m_filhosEmbrulhados && m_node->last && m_node->last->type == XML_TEXT_NODE) {
        // The text may have been joined to a last text node that already has a wrapper. A second
        // wrapper would free the same node twice.
        bool wrapped = false;
        for (const auto &c : m_children.m_items)
            if (c->m_node == m_node->last)
                wrapped = true;
        if (!wrapped) {
            auto child = m_document->embrulhar(m_node->last);
            child->m_parent = this;
            m_children.m_items.push_back(std::move(child));
        }
    }
}

// Written without indentation. Namespaces declared on elements above are not repeated, so a
// prefixed fragment may not parse on its own.
QString TVIVoXmlNode::OuterXml() const
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlNodeDump(buf, m_document->handle(), m_node, 0, 0);
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return s;
}

QString TVIVoXmlNode::InnerXml() const
{
    QString s;
    for (const auto &c : Childrens())
        s += c->OuterXml();
    return s;
}

TVIVoXmlNodeType TVIVoXmlNode::NodeType() const
{
    const int t = int(m_node->type);
    // The enum's values are libxml2's own type numbers from 1 to 21, so the number is converted
    // directly.
    return t >= 1 && t <= 21 ? TVIVoXmlNodeType(t) : TVIVoXmlNodeType::ntUnknown;
}

// Takes ownership and returns the wrapper now in the tree, or null for an empty node. The address
// may differ from the one passed in, when a text was merged, so callers go on with the result.
TVIVoXmlNode *TVIVoXmlNode::AppendChild(std::unique_ptr<TVIVoXmlNode> node)
{
    if (!node || !node->m_node)
        return nullptr;
    // The existing children are wrapped before the new one is linked, so that the new node's
    // wrapper is not made twice.
    embrulharFilhos();
    xmlNodePtr raw = node->m_node;
    xmlNodePtr added = xmlAddChild(m_node, raw);
    if (!added)
        throw EVIVoXmlException(u"Não foi possível acrescentar o nó."_s);
    if (added != raw) {
        // libxml2 merged the text into the previous text node and freed ours.
        node->m_node = nullptr;
        for (const auto &c : m_children.m_items)
            if (c->m_node == added)
                return c.get();
        return nullptr;
    }
    node->m_parent = this;
    // Nodes made in another document take this one on, down the whole subtree, so that later
    // children come from the right document.
    node->setDocumentRecursive(m_document);
    m_children.m_items.push_back(std::move(node));
    return m_children.m_items.back().get();
}

// When "before" is null or not a child of this element the node goes to the end. libxml2's list
// and the wrappers' list get it at the same place.
TVIVoXmlNode *TVIVoXmlNode::InsertBefore(std::unique_ptr<TVIVoXmlNode> node, TVIVoXmlNode *before)
{
    if (!node)
        return nullptr;
    embrulharFilhos();
    auto &items = m_children.m_items;
    auto it = std::find_if(items.begin(), items.end(), [&](const auto &c) { return c.get() == before; });
    if (it == items.end())
        return AppendChild(std::move(node));
    if (!xmlAddPrevSibling(before->m_node, node->m_node))
        throw EVIVoXmlException(u"Não foi possível acrescentar o nó."_s);
    node->m_parent = this;
    node->setDocumentRecursive(m_document);
    return items.insert(it, std::move(node))->get();
}

TVIVoXmlNode *TVIVoXmlNode::AddChild(const QString &name, const QString &ns, const QString &prefix)
{
    return AppendChild(m_document->CreateElement(name, ns, prefix));
}

// Adds the fragment's top-level elements, in order; text and comments between them are left out.
// The fragment passes the same scan and limits as a whole document, so a malformed one throws.
void TVIVoXmlNode::ImportXml(const QString &fragment)
{
    if (fragment.isEmpty())
        return;
    // The outer element gives the parser its single root, so a fragment may hold several siblings.
    xmlDocPtr temp = parseXmlSafely(("<a>" + fragment + "</a>").toUtf8(), {}, true);
    for (xmlNodePtr c = xmlDocGetRootElement(temp)->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        // A deep copy made for this document, since the parsed one is freed below.
        xmlNodePtr copy = xmlDocCopyNode(c, m_document->handle(), 1);
        AppendChild(m_document->embrulhar(copy));
    }
    xmlFreeDoc(temp);
}

// For a node that libxml2 code has already linked under this element. It gets the missing wrapper
// and refuses a node of another parent.
TVIVoXmlNode *TVIVoXmlNode::wrapLinkedChild(_xmlNode *child)
{
    if (!child || child->parent != m_node)
        throw EVIVoXmlException(u"O nó não é filho deste elemento."_s);
    auto &items = m_children.m_items;
    if (!m_filhosEmbrulhados) {
        // Wrapping them all wraps the new child in its place.
        embrulharFilhos();
        for (const auto &c : items)
            if (c->m_node == child)
                return c.get();
    }
    // The wrappers follow libxml2's order, so the new one goes after the
    // wrapper of the nearest earlier sibling that has one.
    auto at = items.begin();
    // Earlier siblings without a wrapper are skipped. If none has one, the new wrapper goes to the
    // front.
    for (xmlNodePtr prev = child->prev; prev; prev = prev->prev) {
        auto it = std::find_if(items.begin(), items.end(), [&](const auto &c) { return c->m_node == prev; });
        if (it != items.end()) {
            at = it + 1;
            break;
        }
    }
    auto wrapper = m_document->embrulhar(child);
    wrapper->m_parent = this;
    return items.insert(at, std::move(wrapper))->get();
}

// An attribute of that name already present gets the new value, so a name does not appear twice.
void TVIVoXmlNode::SetAttribute(const QString &name, const QString &content)
{
    const Utf8 n(name), v(content);
    if (!xmlSetProp(m_node, n.xml(), v.xml()))
        throw EVIVoXmlException(u"Erro ao adicionar atributo"_s);
}

QString TVIVoXmlNode::Attribute(const QString &name) const
{
    const QByteArray n = utf8(name);
    // An attribute in no namespace wins; only when there is none does one of that name in a
    // namespace count. Missing gives an empty text, the same as an empty value, so HasAttribute
    // tells them apart.
    xmlChar *v = xmlGetNoNsProp(m_node, xc(n));
    if (!v)
        v = xmlGetProp(m_node, xc(n));
    const QString s = fromXml(v);
    xmlFree(v);
    return s;
}

bool TVIVoXmlNode::HasAttribute(const QString &name) const
{
    const QByteArray n = utf8(name);
    return xmlHasProp(m_node, xc(n)) != nullptr;
}

void TVIVoXmlNode::RemoveAttribute(const QString &name)
{
    const QByteArray n = utf8(name);
    if (xmlAttrPtr a = xmlHasProp(m_node, xc(n)))
        xmlRemoveProp(a);
}

// In document order, by local name and without namespace declarations, which Namespaces gives.
std::vector<TVIVoXmlAttribute> TVIVoXmlNode::Attributes() const
{
    std::vector<TVIVoXmlAttribute> out;
    if (m_node->type != XML_ELEMENT_NODE)
        return out;
    for (xmlAttrPtr a = m_node->properties; a; a = a->next) {
        xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        out.push_back({fromXml(a->name), fromXml(v)});
        xmlFree(v);
    }
    return out;
}

// With a prefix the namespace is only declared; the element itself does not enter it.
void TVIVoXmlNode::SetNamespace(const QString &href, const QString &prefix)
{
    if (href.trimmed().isEmpty())
        throw EVIVoXmlException(u"Erro Namespace não pode ser vazio ou nulo"_s);
    const QByteArray h = utf8(href.trimmed()), p = utf8(prefix.trimmed());
    // xmlNewNs gives null when this element already declares the prefix, so a repeated declaration
    // ends in the exception.
    xmlNsPtr ns = xmlNewNs(m_node, xc(h), prefix.trimmed().isEmpty() ? nullptr : xc(p));
    if (!ns)
        throw EVIVoXmlException(u"Erro ao adicionar namespace"_s);
    // A default namespace declared on an element without a namespace of its
    // own becomes its namespace, so canonical forms and schema checks see
    // the element where its text puts it.
    if (prefix.trimmed().isEmpty() && !m_node->ns)
        xmlSetNs(m_node, ns);
}

std::vector<TVIVoXmlNamespace> TVIVoXmlNode::Namespaces() const
{
    std::vector<TVIVoXmlNamespace> out;
    if (m_node->type != XML_ELEMENT_NODE)
        return out;
    for (xmlNsPtr ns = m_node->nsDef; ns; ns = ns->next)
        out.push_back({fromXml(ns->prefix), fromXml(ns->href)});
    return out;
}

// Steps through the children with a cursor kept in the node. The end returns false and rewinds, so
// the next call starts over; a loop left early goes on from where it stopped.
bool TVIVoXmlNode::GetNextChild(TVIVoXmlNode *&node)
{
    embrulharFilhos();
    ++m_nextChild;
    if (m_nextChild >= m_children.Count()) {
        m_nextChild = -1;
        node = nullptr;
        return false;
    }
    node = m_children.Items(m_nextChild);
    return true;
}

bool TVIVoXmlNode::GetNextAttribute(TVIVoXmlAttribute &attribute)
{
    // The list is read again on each call, so attributes added or removed between calls shift what
    // the cursor points at.
    const std::vector<TVIVoXmlAttribute> todos = Attributes();
    ++m_nextAttribute;
    if (m_nextAttribute >= int(todos.size())) {
        m_nextAttribute = -1;
        attribute = {};
        return false;
    }
    attribute = todos[std::size_t(m_nextAttribute)];
    return true;
}

bool TVIVoXmlNode::GetNextNamespace(TVIVoXmlNamespace &ns)
{
    const std::vector<TVIVoXmlNamespace> todos = Namespaces();
    ++m_nextNamespace;
    if (m_nextNamespace >= int(todos.size())) {
        m_nextNamespace = -1;
        ns = {};
        return false;
    }
    ns = todos[std::size_t(m_nextNamespace)];
    return true;
}

// The value is read before the removal. The renamed attribute goes to the end of the list, or
// overwrites one that already has the new name; a missing attribute is no error.
void TVIVoXmlNode::RenameAttribute(const QString &name, const QString &novoNome)
{
    if (novoNome.isEmpty())
        throw EVIVoXmlException(u"O nome do atributo não pode ser vazio."_s);
    if (!HasAttribute(name))
        return;
    const QString valor = Attribute(name);
    RemoveAttribute(name);
    SetAttribute(novoNome, valor);
}

std::vector<TVIVoXmlNode *> TVIVoXmlNode::Elements() const
{
    std::vector<TVIVoXmlNode *> out;
    for (const auto &c : Childrens())
        if (c->NodeType() == TVIVoXmlNodeType::ntElement)
            out.push_back(c.get());
    return out;
}

// Blanks around the number are allowed, but an empty text throws, unlike ObterConteudoDaTag, which
// gives 0.
int TVIVoXmlNode::AsInteger() const
{
    bool ok = false;
    const int v = Content().trimmed().toInt(&ok);
    if (!ok)
        throw EVIVoXmlException(u"'%1' não é um valor inteiro válido"_s.arg(Content().trimmed()));
    return v;
}

// Never throws for a bad text: one that is not a number reads as 0.
double TVIVoXmlNode::AsDouble() const
{
    const auto d = Decimal::parse(NormalizarNumeroDecimal(Content()));
    return d ? d->toDouble() : 0.0;
}

QDateTime TVIVoXmlNode::AsDateTime(const QString &format) const
{
    const QString texto = Content().trimmed();
    // The text must match the caller's format as a whole; an empty one is not a date and throws.
    const QDateTime v = QDateTime::fromString(texto, format);
    if (!v.isValid())
        throw EVIVoXmlException(u"'%1' não é uma data e hora válida"_s.arg(texto));
    return v;
}

QDate TVIVoXmlNode::AsDate(const QString &format) const
{
    const QString texto = Content().trimmed();
    const QDate v = QDate::fromString(texto, format);
    if (!v.isValid())
        throw EVIVoXmlException(u"'%1' não é uma data válida"_s.arg(texto));
    return v;
}

QTime TVIVoXmlNode::AsTime(const QString &format) const
{
    const QString texto = Content().trimmed();
    const QTime v = QTime::fromString(texto, format);
    if (!v.isValid())
        throw EVIVoXmlException(u"'%1' não é uma hora válida"_s.arg(texto));
    return v;
}

// ---------------------------------------------------------------- document

TVIVoXmlDocument::TVIVoXmlDocument(const QString &name, const QString &ns, const QString &prefix)
{
    ensureLibXml();
    m_doc = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
    if (!m_doc)
        throw EVIVoXmlException(u"Não foi possível carregar a biblioteca LibXml2."_s);
    // Made before the root, whose wrapper takes its room from it. Without a name the document
    // stays without a root.
    m_arena = new ArenaDeNos;
    if (name.isEmpty())
        return;
    try {
        setRoot(CreateElement(name, ns, prefix));
    } catch (...) {
        // No destructor runs for a document that was never made.
        m_root.reset();
        xmlFreeDoc(m_doc);
        m_arena->largar();
        throw;
    }
}

TVIVoXmlDocument::~TVIVoXmlDocument()
{
    // The wrappers free nodes of this document and give their room back to the arena, so they go
    // first, then the document, then the arena.
    m_root.reset();
    if (m_doc)
        xmlFreeDoc(m_doc);
    m_arena->largar();
}

// Takes ownership of the new root. The old tree is destroyed even when the new one is null, so
// pointers into it are dead after the call.
void TVIVoXmlDocument::setRoot(std::unique_ptr<TVIVoXmlNode> root)
{
    m_root.reset();
    if (!root)
        return;
    // The wrapped root was unlinked when its wrapper went, so what comes back here is a root that
    // had no wrapper and nobody else would free.
    xmlNodePtr old = xmlDocSetRootElement(m_doc, root->handle());
    if (old) {
        xmlUnlinkNode(old);
        xmlFreeNode(old);
    }
    root->m_parent = nullptr;
    root->setDocumentRecursive(this);
    m_root = std::move(root);
}

void TVIVoXmlDocument::Clear() { m_root.reset(); }

// The element belongs to the returned pointer until it is appended or set as root; dropping it
// frees it. The name is kept as given, prefix included.
std::unique_ptr<TVIVoXmlNode> TVIVoXmlDocument::CreateElement(const QString &name, const QString &ns,
                                                              const QString &prefix)
{
    const Utf8 n(name);
    xmlNodePtr node = xmlNewDocNode(m_doc, nullptr, n.xml(), nullptr);
    auto wrapper = embrulhar(node);
    // A new element has no children to wrap, and with the flag off setText can add a field's text
    // without a wrapper for it.
    wrapper->m_filhosEmbrulhados = false;
    if (!ns.isEmpty())
        wrapper->SetNamespace(ns, prefix);
    return wrapper;
}

std::unique_ptr<TVIVoXmlNode> TVIVoXmlDocument::CreateCDATA(const QString &content)
{
    const QByteArray c = utf8(content);
    // The length is passed along in bytes, not characters, as libxml2 counts it.
    xmlNodePtr node = xmlNewCDataBlock(m_doc, xc(c), int(c.size()));
    return embrulhar(node);
}

QString TVIVoXmlDocument::Name() const { return m_doc->name ? QString::fromUtf8(m_doc->name) : QString(); }

QByteArray TVIVoXmlDocument::XmlBytes() const
{
    // The writers' documents (nearly every one saved) are written straight
    // from the tree, as libxml2 would write them; any other goes to libxml2.
    if (std::optional<QByteArray> direto = TextoDaArvoreDireto(m_doc, SaveOptions))
        return *std::move(direto);
    return TextoDaArvoreLibxml2(m_doc, SaveOptions);
}

void TVIVoXmlDocument::SaveToFile(const QString &fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(XmlBytes()) < 0)
        throw EVIVoXmlException(f.errorString());
}

void TVIVoXmlDocument::SaveToStream(QIODevice &stream) const
{
    const QByteArray bytes = XmlBytes();
    // A short write counts as a failure too, not just an error code.
    if (stream.write(bytes) != bytes.size())
        throw EVIVoXmlException(stream.errorString());
}

void TVIVoXmlDocument::LoadFromStream(QIODevice &stream, const XmlParseLimits &limits)
{
    // One byte past the limit is enough to know the text is over it.
    LoadFromBytes(stream.read(limits.maxBytes + 1), limits);
}

// Takes ownership of the parsed document. The callers parse before this runs, so a text that is
// refused leaves the current tree as it was.
void TVIVoXmlDocument::adopt(_xmlDoc *doc)
{
    m_root.reset();
    if (m_doc)
        xmlFreeDoc(m_doc);
    m_doc = doc;
    m_root = embrulhar(xmlDocGetRootElement(m_doc));
}

void TVIVoXmlDocument::LoadFromXml(const QString &xml, const XmlParseLimits &limits)
{
    // A character is at least a byte: an oversized text is refused before it is converted.
    if (xml.size() > limits.maxBytes)
        recusarTamanhoXml(limits);
    // The text has just been converted to UTF-8, so the encoding its declaration names no longer
    // describes the bytes and is overridden.
    adopt(parseXmlSafely(xml.toUtf8(), limits, true));
}

void TVIVoXmlDocument::LoadFromBytes(const QByteArray &bytes, const XmlParseLimits &limits)
{
    // Here the bytes are as they arrived, so the declared encoding counts.
    adopt(parseXmlSafely(bytes, limits, false));
}

void TVIVoXmlDocument::LoadFromFile(const QString &fileName, const XmlParseLimits &limits)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EVIVoXmlException(u"Não foi possível abrir o arquivo %1: %2"_s.arg(fileName, f.errorString()));
    // Refused before a byte is read.
    if (f.size() > limits.maxBytes)
        recusarTamanhoXml(limits);
    LoadFromBytes(f.readAll(), limits);
}

// ---------------------------------------------------------------- text helpers

QString RemoverEspacosEntreTags(const QString &texto)
{
    QString s = texto;
    // Line breaks vanish and are not turned into blanks, so words parted only by a break are
    // joined. A text made only of blanks and breaks keeps its breaks.
    if (hasText(s)) {
        s.replace(u"\r\n"_s, u"\n"_s);
        s.replace(u'\r', u'\n');
        s.remove(u'\n');
    }
    // One pass takes a single blank from each run: two blanks before a tag need two passes, and
    // the pass that changes nothing ends the loop. Blanks at the edges of a field's text touch a
    // tag as well and are removed.
    for (;;) {
        const QString before = s;
        s.replace(u" <"_s, u"<"_s);
        s.replace(u"> "_s, u">"_s);
        if (s == before)
            return s;
    }
}

// Leaves & alone, so entities already in the text stay as they are.
QString EscaparSinaisXml(const QString &texto)
{
    QString s = texto;
    s.replace(u'<', u"&lt;"_s);
    s.replace(u'>', u"&gt;"_s);
    return s;
}

// "&amp;" is not restored, so "&amp;lt;" comes out unchanged.
QString RestaurarSinaisXml(const QString &texto)
{
    QString s = texto;
    s.replace(u"&lt;"_s, u"<"_s);
    s.replace(u"&gt;"_s, u">"_s);
    s.replace(u"&quot;"_s, u"\""_s);
    return s;
}

QString EnvolverEmCDATA(const QString &texto) { return u"<![CDATA["_s + texto + u"]]>"_s; }

// Removes the markers wherever they stand and keeps what was between them, unescaped.
QString RemoverCDATA(const QString &texto)
{
    QString s = texto;
    s.remove(u"<![CDATA["_s);
    s.remove(u"]]>"_s);
    return s;
}

// Each prefix carries its own colon: "ns1:" turns the start "<ns1:" into "<". End tags need the
// second replacement because the "/" stands between. The namespace declarations are not touched.
QString RemoverPrefixosDasTags(const QString &texto, const QStringList &prefixos)
{
    QString s = texto;
    for (const QString &p : prefixos) {
        s.replace(u"<"_s + p, u"<"_s);
        s.replace(u"</"_s + p, u"</"_s);
    }
    return s;
}

QString RemoverPrefixosNFSe(const QString &texto)
{
    static const QStringList prefixes = {u"ns1:"_s, u"ns2:"_s, u"ns3:"_s, u"ns4:"_s, u"ns5:"_s,
                                         u"tc:"_s,  u"ii:"_s,  u"p1:"_s,  u"nfse:"_s, u"m:"_s};
    return RemoverPrefixosDasTags(texto, prefixes);
}

QString NormalizarQuebrasDeLinha(const QString &texto)
{
    QString s = texto;
    // Line feeds go first, so a break mark split over two lines is whole when it is looked for.
    // "a<br>b" gives "a;b".
    s.remove(u'\n');
    s.replace(u"<br >"_s, u";"_s);
    s.replace(u"<br>"_s, u";"_s);
    s.replace(u"</br>"_s, u";"_s);
    for (const auto &x : {u"&#xD;"_s, u"&#xd;"_s, u"&amp;lt;"_s, u"&amp;gt;"_s, u"&#13;"_s})
        s.remove(x);
    s.remove(u'\t');
    s.remove(u'\n');
    s.remove(u'\r');
    return s;
}

// Case is ignored, but blanks are not trimmed; an empty text is "False".
QString NormalizarBooleanoXml(const QString &texto)
{
    return texto.toLower() == u"true" ? u"True"_s : u"False"_s;
}

QString ObterConteudoDoAtributo(const TVIVoXmlNode *node, const QString &attribute)
{
    return node ? node->Attribute(attribute).trimmed() : QString();
}

// Accepts either sign as the decimal mark and gives a point, or an empty text when the result is
// no number.
QString NormalizarNumeroDecimal(const QString &text)
{
    QString c = text.trimmed();
    if (c.isEmpty())
        return {};
    // The last '.' or ',' is the decimal mark and earlier ones are grouping: "1.234,56" gives
    // "1234.56". A lone separator is therefore decimal, so "1,234" gives "1.234".
    qsizetype last = -1;
    for (qsizetype i = 0; i < c.size(); ++i)
        if (c[i] == u'.' || c[i] == u',')
            last = i;
    QString out;
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i] == u'.' || c[i] == u',') {
            if (i == last)
                out += u'.';
        } else {
            out += c[i];
        }
    }
    return Decimal::parse(out) ? out : QString();
}

namespace {

int decimalPlaces(TVIVoTipoCampo t)
{
    switch (t) {
    case TVIVoTipoCampo::tcDe1: return 1;
    case TVIVoTipoCampo::tcDe2: return 2;
    case TVIVoTipoCampo::tcDe3: return 3;
    case TVIVoTipoCampo::tcDe4: return 4;
    case TVIVoTipoCampo::tcDe5: return 5;
    case TVIVoTipoCampo::tcDe6: return 6;
    case TVIVoTipoCampo::tcDe7: return 7;
    case TVIVoTipoCampo::tcDe8: return 8;
    case TVIVoTipoCampo::tcDe10: return 10;
    // -1 marks the types that are not decimals; ObterConteudoDaTag tests for more than zero.
    default: return -1;
    }
}

// Reads a number at a fixed place, counted from 1. With lenient, a missing or unreadable part is
// 0; otherwise it throws.
int positional(const QString &s, int from, int len, bool lenient = false)
{
    bool ok = false;
    const int v = s.mid(from - 1, len).toInt(&ok);
    if (!ok) {
        if (lenient)
            return 0;
        throw EVIVoException(u"'%1' não é um valor de data ou hora válido"_s.arg(s));
    }
    return v;
}

QVariant timeOf(int h, int m, int s, const QString &text)
{
    const QTime t(h, m, s);
    if (!t.isValid())
        throw EVIVoException(u"'%1' não é um valor de hora válido"_s.arg(text));
    // A time alone is carried as a date and time on 1899-12-30, the same day that stands for an
    // empty date in this code.
    return QDateTime(QDate(1899, 12, 30), t);
}

} // namespace

// Keeps the clock time as written and attaches the offset to it, where StringToDateTimeFiscal
// drops it. A text without offset or Z comes back just as that function gives it.
QDateTime StringToDateTimeFiscalComOffset(const QString &text)
{
    const QString t = text.trimmed();
    const QDateTime written = StringToDateTimeFiscal(t, 'Y');
    if (t.size() <= 10 || !written.isValid())
        return written;
    static const QRegularExpression offset(u"([+-])(\\d{2}):(\\d{2})$"_s);
    if (const auto m = offset.match(t); m.hasMatch()) {
        // "-03:00" gives (3 * 60 + 0) * 60 = 10800 seconds, negated for the minus sign.
        const int seconds = (m.captured(2).toInt() * 60 + m.captured(3).toInt()) * 60;
        return QDateTime(written.date(), written.time(), Qt::OffsetFromUTC, m.captured(1) == u"-" ? -seconds : seconds);
    }
    if (t.endsWith(u'Z') || t.endsWith(u'z'))
        return QDateTime(written.date(), written.time(), Qt::UTC);
    return written;
}

// Reads a date with an optional time. The order, 'Y', 'D' or another for month first, counts only
// when the date has three parts. Empty gives an invalid QDateTime and an unreadable date throws.
// Offset and fractions of a second are dropped.
QDateTime StringToDateTimeFiscal(const QString &text, char order)
{
    QString s = text.trimmed().toUpper();
    if (s.isEmpty())
        return {};
    static const char16_t *months[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                       u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    // Must come before the search for 'T' below: "OCT" holds one and would be cut in two. "MAR"
    // becomes "03".
    for (int i = 0; i < 12; ++i)
        s.replace(QString::fromUtf16(months[i]), QString::number(i + 1).rightJustified(2, u'0'));
    s.remove(u'Z');
    static const QRegularExpression offset(u"[+-]\\d{2}:\\d{2}$"_s);
    // Text no longer than a date has no room for a time with an offset, so it is left whole.
    if (s.size() > 10)
        s.remove(offset);
    qsizetype sep = s.indexOf(u'T');
    const qsizetype blank = s.indexOf(u' ');
    // Whichever of 'T' and the blank comes first separates date and time.
    if (sep < 0 || (blank >= 0 && blank < sep))
        sep = blank;
    QString datePart = (sep < 0 ? s : s.left(sep)).left(10);
    QString timePart = sep < 0 ? QString() : s.mid(sep + 1);
    datePart.replace(u'-', u'/');
    // Catches what the pattern above did not, such as an offset without a colon: "10:00:00-0300"
    // is cut at the minus.
    const qsizetype endTime = timePart.indexOf(QRegularExpression(u"[+\\- ]"_s));
    if (endTime >= 0)
        timePart = timePart.left(endTime);
    const qsizetype dot = timePart.indexOf(u'.');
    if (dot >= 0)
        timePart = timePart.left(dot);

    int y = 0, m = 0, d = 0;
    const QStringList parts = datePart.split(u'/');
    auto fail = [&]() -> QDateTime { throw EVIVoException(u"'%1' não é um valor de data válido"_s.arg(text)); };
    bool ok1 = true, ok2 = true, ok3 = true;
    // Eight digits without separators are year, month and day whatever the order asked for. Six
    // are year and month, and the day is set to 1.
    if (parts.size() == 1 && datePart.size() == 8) {
        y = datePart.left(4).toInt(&ok1);
        m = datePart.mid(4, 2).toInt(&ok2);
        d = datePart.mid(6, 2).toInt(&ok3);
    } else if (parts.size() == 1 && datePart.size() == 6) {
        y = datePart.left(4).toInt(&ok1);
        m = datePart.mid(4, 2).toInt(&ok2);
        d = 1;
    } else if (parts.size() == 3) {
        // Parts 3, 4 and 2000 are day 3 of month 4 under 'D', and month 3, day 4 under the
        // month-first order.
        int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2), c = parts[2].toInt(&ok3);
        if (order == 'Y') {
            y = a; m = b; d = c;
        } else if (order == 'D') {
            d = a; m = b; y = c;
        } else {
            m = a; d = b; y = c;
        }
    } else {
        return fail();
    }
    if (!ok1 || !ok2 || !ok3)
        return fail();
    // Dates filled with zeros mean no date. They give the zero day instead of failing the validity
    // check below.
    if (y == 0)
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    const QDate date(y, m, d);
    if (!date.isValid())
        return fail();
    QTime time(0, 0);
    if (!timePart.isEmpty()) {
        // Two colons mean that seconds are present; a time such as "14:30" gets zero seconds.
        time = QTime::fromString(timePart, timePart.count(u':') == 2 ? u"HH:mm:ss"_s : u"HH:mm"_s);
        if (!time.isValid())
            return fail();
    }
    return QDateTime(date, time);
}

// Reads a field as the type asked for. A missing node reads like an empty one, so optional fields
// need no check by the caller. Numbers that cannot be read become zero, while dates and times that
// cannot be read throw.
QVariant ObterConteudoDaTag(const TVIVoXmlNode *node, TVIVoTipoCampo tipo)
{
    const QString c = node ? node->Content().trimmed() : QString();
    const bool floatIsInt = node && node->FloatIsIntString;
    using T = TVIVoTipoCampo;
    const int places = decimalPlaces(tipo);
    if (places > 0) {
        QString text = c;
        // The digits carry no decimal mark, so it is put in by the type's places: "1234" with 2
        // places gives "12.34". Padding first gives short texts enough digits.
        if (floatIsInt) {
            text = text.rightJustified(places, u'0');
            text.insert(text.size() - places, u'.');
        } else {
            text = NormalizarNumeroDecimal(text);
        }
        return QVariant::fromValue(Decimal::parse(text).value_or(Decimal()));
    }
    switch (tipo) {
    case T::tcStr:
    case T::tcEsp:
    case T::tcStrOrig:
    case T::tcNumStr: return c;
    case T::tcInt:
    case T::tcInt64: {
        // Other characters are dropped before the conversion, so "1.234" gives 1234. A value too
        // large for the type gives 0: "99999999999" does so for tcInt but fits tcInt64.
        QString digitsOnly;
        for (QChar ch : c)
            if (ch.isDigit())
                digitsOnly += ch;
        bool ok = false;
        if (tipo == T::tcInt) {
            const int v = digitsOnly.toInt(&ok);
            return ok ? v : 0;
        }
        const qint64 v = digitsOnly.toLongLong(&ok);
        return ok ? v : qint64(0);
    }
    case T::tcDat:
    case T::tcDatHor:
    case T::tcDatCFe:
    case T::tcDatHorCFe:
        return c.isEmpty() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : StringToDateTimeFiscal(c, 'Y');
    case T::tcDatVcto:
        return c.isEmpty() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : StringToDateTimeFiscal(c, 'D');
    case T::tcDatUSA:
        return c.isEmpty() ? QDateTime(QDate(1899, 12, 30), QTime(0, 0)) : StringToDateTimeFiscal(c, 'M');
    case T::tcDatBol: {
        if (c.isEmpty())
            return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        // Day, month and year stand together without separators: positions 1 to 2, 3 to 4 and 5 to
        // 8.
        const QDate d(positional(c, 5, 4), positional(c, 3, 2), positional(c, 1, 2));
        if (!d.isValid())
            throw EVIVoException(u"'%1' não é um valor de data válido"_s.arg(c));
        return QDateTime(d, QTime(0, 0));
    }
    case T::tcHor:
        if (c.isEmpty())
            return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        // Positions 1, 4 and 7 skip the two separators; "14:30" has nothing at 7, so the seconds
        // are 0. The CFe form below has no separators and reads 1, 3 and 5.
        return timeOf(positional(c, 1, 2), positional(c, 4, 2), positional(c, 7, 2, true), c);
    case T::tcHorCFe:
        if (c.isEmpty())
            return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        return timeOf(positional(c, 1, 2), positional(c, 3, 2), positional(c, 5, 2, true), c);
    case T::tcBool:
    case T::tcBoolStr: return !c.isEmpty() && c.compare(u"true", Qt::CaseInsensitive) == 0;
    default: break;
    }
    return c;
}

// The CPF is read only when the CNPJ is missing or blank. Both are looked for among the direct
// children.
QString ObterCNPJCPFDoNo(const TVIVoXmlNode *node)
{
    if (!node)
        return {};
    QString s = ObterConteudoDaTag(node->Childrens().Find(u"CNPJ"_s), TVIVoTipoCampo::tcStr).toString();
    if (s.trimmed().isEmpty())
        s = ObterConteudoDaTag(node->Childrens().Find(u"CPF"_s), TVIVoTipoCampo::tcStr).toString();
    return s;
}

// Returns the first element with that name, case ignored, as a document of its own with a
// declaration; empty when there is none. Text that does not parse throws.
QString ExtrairGrupoDFe(const QString &xml, const QString &grupo, const QString &ns)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    std::function<const TVIVoXmlNode *(const TVIVoXmlNode *)> find = [&](const TVIVoXmlNode *n) -> const TVIVoXmlNode * {
        if (n->NodeType() != TVIVoXmlNodeType::ntElement)
            return nullptr;
        if (n->LocalName().compare(grupo, Qt::CaseInsensitive) == 0)
            return n;
        for (const auto &c : n->Childrens())
            if (const TVIVoXmlNode *f = find(c.get()))
                return f;
        return nullptr;
    };
    const TVIVoXmlNode *g = doc.Root() ? find(doc.Root()) : nullptr;
    if (!g)
        return {};
    TVIVoXmlDocument out;
    out.SaveOptions = TSaveOption::AsXML;
    out.setRoot(out.CreateElement(u"x"_s));
    // The group is written and parsed again under a helper root. A default namespace declared
    // further up is not in that text, so the copy then shows no namespace.
    out.Root()->ImportXml(g->OuterXml());
    TVIVoXmlNode *copy = out.Root()->Elements().front();
    // Restores the lost namespace from the caller's value; a group that declares its own keeps it.
    if (copy->NamespaceUri().isEmpty() && !ns.isEmpty())
        copy->SetNamespace(ns);
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + copy->OuterXml();
}

} // namespace vx::dfe
