/*
 * Turns a libxml2 tree into UTF-8 bytes by two routes. TextoDaArvoreDireto walks the tree with
 * Escrita, which appends to a SaidaDeBytes and gives up with false at the first thing it does not
 * write as libxml2 does; the false travels up the recursion and the partial text is dropped.
 * TextoDaArvoreLibxml2 has libxml2 do the whole job and raises its errors as exceptions. The
 * caller tries the first and falls back on the second, so both must agree byte for byte.
 */
#include "fiscal/dfe/xml/TextoDaArvore.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/SaidaDeBytes.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cstring>
#include <string_view>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Deeper than any document the layers build or accept; a deeper tree goes
// to libxml2, which does not recurse.
constexpr int kProfundidadeMaxima = 256;

// The options written the same way here: no formatting, no HTML, with or
// without the declaration and the empty tags.
constexpr int kOpcoesDiretas =
    TSaveOption::NoDeclaration | TSaveOption::NoEmptyTags | TSaveOption::NoXHTML | TSaveOption::AsXML;

// One writing of one document. After a false the bytes written so far are incomplete, and saida()
// hands the buffer over, so an Escrita is used once.
class Escrita
{
public:
    Escrita(const xmlDoc *doc, bool semTagVazia) : m_doc(doc), m_semTagVazia(semTagVazia) {}

    QByteArray saida() { return m_saida.saida(); }
    void bruto(const char *s, qsizetype n) { m_saida.bruto(s, n); }
    void bruto(const xmlChar *s) { m_saida.bruto(s); }

    // False when the node is one libxml2 would write otherwise than here.
    bool no(const xmlNode *n, int profundidade)
    {
        switch (n->type) {
        case XML_ELEMENT_NODE: return elemento(n, profundidade);
        case XML_TEXT_NODE:
            if (!n->content)
                return true;
            // libxml2 marks a text that must not be escaped by pointing its name at this very
            // constant, so the pointers are compared, not the letters.
            if (n->name == xmlStringTextNoenc)
                bruto(n->content);
            else
                escapado(n->content, trocaDeTexto);
            return true;
        case XML_CDATA_SECTION_NODE:
            // libxml2 splits a section holding its own end marker.
            if (n->content && strstr(reinterpret_cast<const char *>(n->content), "]]>"))
                return false;
            bruto("<![CDATA[", 9);
            if (n->content)
                bruto(n->content);
            bruto("]]>", 3);
            return true;
        default: return false;
        }
    }

private:
    // xmlEscapeContent: <, >, & and CR; everything else as it is.
    static std::string_view trocaDeTexto(char c)
    {
        switch (c) {
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '&': return "&amp;";
        case '\r': return "&#13;";
        default: return {};
        }
    }

    // xmlBufAttrSerializeTxtContent with the document's encoding set (as it
    // is while it is saved): LF, CR, tab, ", <, > and & escaped.
    static std::string_view trocaDeValor(char c)
    {
        switch (c) {
        case '\n': return "&#10;";
        case '\r': return "&#13;";
        case '\t': return "&#9;";
        case '"': return "&quot;";
        default: return trocaDeTexto(c);
        }
    }

    template <class Troca>
    void escapado(const xmlChar *s, Troca troca)
    {
        const char *p = reinterpret_cast<const char *>(s);
        const char *inicio = p;
        // Plain runs are copied whole and only the escaped characters break them. For "a<b" the
        // loop writes "a", then "&lt;", moves inicio to 2, and the last call writes "b".
        for (; *p; ++p) {
            const std::string_view t = troca(*p);
            if (t.empty())
                continue;
            bruto(inicio, p - inicio);
            bruto(t.data(), qsizetype(t.size()));
            inicio = p + 1;
        }
        bruto(inicio, p - inicio);
    }

    void nome(const xmlNode *n)
    {
        if (n->ns && n->ns->prefix) {
            bruto(n->ns->prefix);
            bruto(":", 1);
        }
        bruto(n->name);
    }

    bool elemento(const xmlNode *n, int profundidade)
    {
        // The document's children start at depth 1, so 256 nested levels are written here and the
        // 257th sends the document to libxml2. The check also bounds the recursion through no().
        if (profundidade > kProfundidadeMaxima)
            return false;
        bruto("<", 1);
        nome(n);
        // Declarations come before the attributes, the order libxml2 writes. The "xml" prefix is
        // bound by the standard itself and is not declared again.
        for (const xmlNs *d = n->nsDef; d; d = d->next) {
            if (d->type != XML_LOCAL_NAMESPACE || !d->href)
                continue;
            if (d->prefix && xmlStrEqual(d->prefix, BAD_CAST "xml"))
                continue;
            // (libxml2 picks the quotes of a name holding one)
            if (strchr(reinterpret_cast<const char *>(d->href), '"'))
                return false;
            if (d->prefix) {
                bruto(" xmlns:", 7);
                bruto(d->prefix);
            } else {
                bruto(" xmlns", 6);
            }
            bruto("=\"", 2);
            bruto(d->href);
            bruto("\"", 1);
        }
        for (const xmlAttr *a = n->properties; a; a = a->next) {
            // A value's bytes over 0x7F are written as references when the
            // attribute's document is not the one being saved.
            if (a->doc != m_doc)
                return false;
            bruto(" ", 1);
            if (a->ns && a->ns->prefix) {
                bruto(a->ns->prefix);
                bruto(":", 1);
            }
            bruto(a->name);
            bruto("=\"", 2);
            // A value is a list of nodes; anything but text in it, such as an entity reference, is
            // left to libxml2.
            for (const xmlNode *v = a->children; v; v = v->next) {
                if (v->type != XML_TEXT_NODE)
                    return false;
                if (v->content)
                    escapado(v->content, trocaDeValor);
            }
            bruto("\"", 1);
        }
        // An element with no child node is closed in short form unless m_semTagVazia asks for a
        // start and an end tag. One that holds an empty text node does have a child, so it gets
        // both tags in either case.
        if (!n->children) {
            if (!m_semTagVazia) {
                bruto("/>", 2);
                return true;
            }
            bruto("></", 3);
        } else {
            bruto(">", 1);
            for (const xmlNode *c = n->children; c; c = c->next)
                if (!no(c, profundidade + 1))
                    return false;
            bruto("</", 2);
        }
        nome(n);
        bruto(">", 1);
        return true;
    }

    const xmlDoc *m_doc;
    const bool m_semTagVazia;
    SaidaDeBytes m_saida;
};

} // namespace

std::optional<QByteArray> TextoDaArvoreDireto(const _xmlDoc *doc, int opcoes)
{
    // An option bit outside the known set might change the output, so it is refused rather than
    // ignored; the same goes for a DTD.
    if (!doc || doc->type != XML_DOCUMENT_NODE || (opcoes & ~kOpcoesDiretas) != 0 || doc->intSubset ||
        doc->extSubset)
        return std::nullopt;
    Escrita escrita(doc, (opcoes & TSaveOption::NoEmptyTags) != 0);
    if (!(opcoes & TSaveOption::NoDeclaration)) {
        const xmlChar *versao = doc->version ? doc->version : BAD_CAST "1.0";
        if (strchr(reinterpret_cast<const char *>(versao), '"'))
            return std::nullopt;
        escrita.bruto("<?xml version=\"", 15);
        escrita.bruto(versao);
        escrita.bruto("\" encoding=\"UTF-8\"", 18);
        if (doc->standalone == 0)
            escrita.bruto(" standalone=\"no\"", 16);
        else if (doc->standalone == 1)
            escrita.bruto(" standalone=\"yes\"", 17);
        escrita.bruto("?>\n", 3);
    }
    // Only elements are accepted at the top level, so a comment beside the root means libxml2.
    // Each one is followed by a line feed, as xmlSaveDoc does.
    for (const xmlNode *c = doc->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !escrita.no(c, 1))
            return std::nullopt;
        escrita.bruto("\n", 1);
    }
    return escrita.saida();
}

QByteArray TextoDaArvoreLibxml2(_xmlDoc *doc, int opcoes)
{
    auto falha = [] {
        const xmlError *e = xmlGetLastError();
        return EVIVoXmlException(e && e->message ? QString::fromUtf8(e->message).trimmed()
                                                 : u"Erro desconhecido da biblioteca LibXml2."_s);
    };
    // The buffer belongs to this function and is freed on each way out, before the exception is
    // thrown or after the bytes are copied.
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", opcoes);
    if (!ctx) {
        xmlBufferFree(buf);
        throw falha();
    }
    const long rc = xmlSaveDoc(ctx, doc);
    // Closing flushes what the context still holds into the buffer and frees the context, so it
    // comes before the content is read, and also after a failed save.
    xmlSaveClose(ctx);
    if (rc < 0) {
        xmlBufferFree(buf);
        throw falha();
    }
    QByteArray out(reinterpret_cast<const char *>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return out;
}

} // namespace vx::dfe
