#include "fiscal/dfe/crypto/FormaCanonica.h"

#include "fiscal/dfe/xml/SaidaDeBytes.h"

#include <libxml/c14n.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vx::dfe {

namespace {

// The nodes of the element's subtree, the excluded subtree left out.
struct Selecao
{
    const xmlNode *raiz;
    const xmlNode *fora;
};

int selecionado(void *dados, xmlNodePtr no, xmlNodePtr pai)
{
    const auto *s = static_cast<const Selecao *>(dados);
    // A namespace node has no parent of its own: it belongs to `pai`.
    for (const xmlNode *n = no && no->type != XML_NAMESPACE_DECL ? no : pai; n; n = n->parent) {
        if (n == s->fora)
            return 0;
        if (n == s->raiz)
            return 1;
    }
    return 0;
}

class Escrita
{
public:
    explicit Escrita(const _xmlNode *fora) : m_fora(fora) {}

    // The text written, taken once at the end.
    QByteArray saida() { return m_saida.saida(); }

    void bruto(const char *s, qsizetype n) { m_saida.bruto(s, n); }
    void bruto(const xmlChar *s) { m_saida.bruto(s); }

    // Texts: &, <, > and CR escaped; attribute values: &, <, ", tab, LF
    // and CR.
    void escapado(const xmlChar *s, bool atributo)
    {
        if (!s)
            return;
        const char *p = reinterpret_cast<const char *>(s);
        const char *inicio = p;
        for (; *p; ++p) {
            const char *troca = nullptr;
            switch (*p) {
            case '&': troca = "&amp;"; break;
            case '<': troca = "&lt;"; break;
            case '>': troca = atributo ? nullptr : "&gt;"; break;
            case '"': troca = atributo ? "&quot;" : nullptr; break;
            case '\t': troca = atributo ? "&#x9;" : nullptr; break;
            case '\n': troca = atributo ? "&#xA;" : nullptr; break;
            case '\r': troca = "&#xD;"; break;
            default: break;
            }
            if (!troca)
                continue;
            bruto(inicio, p - inicio);
            bruto(troca, qsizetype(strlen(troca)));
            inicio = p + 1;
        }
        bruto(inicio, p - inicio);
    }

    // False when the node is outside the simple form.
    bool no(const xmlNode *n, const xmlNs *padrao, bool apice)
    {
        if (n == m_fora)
            return true;
        switch (n->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE: escapado(n->content, false); return true;
        case XML_COMMENT_NODE: return true;
        case XML_ELEMENT_NODE: return elemento(n, padrao, apice);
        default: return false;
        }
    }

private:
    bool elemento(const xmlNode *n, const xmlNs *padrao, bool apice)
    {
        if (n->nsDef || strchr(reinterpret_cast<const char *>(n->name), ':'))
            return false;
        if (n->ns && (n->ns->prefix || !padrao || !xmlStrEqual(n->ns->href, padrao->href)))
            return false;
        m_atributos.clear();
        for (const xmlAttr *a = n->properties; a; a = a->next) {
            if (a->ns || strchr(reinterpret_cast<const char *>(a->name), ':'))
                return false;
            for (const xmlNode *v = a->children; v; v = v->next)
                if (v->type != XML_TEXT_NODE)
                    return false;
            m_atributos.push_back(a);
        }
        std::sort(m_atributos.begin(), m_atributos.end(),
                  [](const xmlAttr *x, const xmlAttr *y) { return xmlStrcmp(x->name, y->name) < 0; });
        bruto("<", 1);
        bruto(n->name);
        // The group renders the default namespace it has in scope; nothing
        // below it declares one again.
        if (apice && padrao) {
            bruto(" xmlns=\"", 8);
            bruto(padrao->href);
            bruto("\"", 1);
        }
        for (const xmlAttr *a : m_atributos) {
            bruto(" ", 1);
            bruto(a->name);
            bruto("=\"", 2);
            for (const xmlNode *v = a->children; v; v = v->next)
                escapado(v->content, true);
            bruto("\"", 1);
        }
        bruto(">", 1);
        for (const xmlNode *c = n->children; c; c = c->next)
            if (!no(c, padrao, false))
                return false;
        bruto("</", 2);
        bruto(n->name);
        bruto(">", 1);
        return true;
    }

    const _xmlNode *m_fora;
    SaidaDeBytes m_saida;
    std::vector<const xmlAttr *> m_atributos;
};

} // namespace

std::optional<QByteArray> FormaCanonicaDireta(_xmlNode *elemento, const _xmlNode *fora)
{
    if (!elemento || elemento->type != XML_ELEMENT_NODE)
        return std::nullopt;
    // What is in scope from above: one default namespace at most (its
    // nearest declaration), no prefixed one, no attribute of a namespace
    // (an xml: attribute there would be inherited by the group).
    const xmlNs *padrao = nullptr;
    bool padraoVisto = false;
    for (const xmlNode *a = elemento->parent; a && a->type == XML_ELEMENT_NODE; a = a->parent) {
        for (const xmlNs *d = a->nsDef; d; d = d->next) {
            // (libxml2 writes the name as it is, between quotes of its choosing)
            if (d->prefix || !d->href || !*d->href || strchr(reinterpret_cast<const char *>(d->href), '"'))
                return std::nullopt;
            if (!padraoVisto)
                padrao = d;
            padraoVisto = true;
        }
        for (const xmlAttr *at = a->properties; at; at = at->next)
            if (at->ns)
                return std::nullopt;
    }
    Escrita escrita(fora);
    if (!escrita.no(elemento, padrao, true))
        return std::nullopt;
    return escrita.saida();
}

bool EscreverFormaCanonicaLibxml2(_xmlDoc *doc, _xmlNode *elemento, const _xmlNode *fora, _xmlOutputBuffer *saida)
{
    Selecao s{elemento, fora};
    return xmlC14NExecute(doc, selecionado, &s, XML_C14N_1_0, nullptr, 0, saida) >= 0;
}

} // namespace vx::dfe
