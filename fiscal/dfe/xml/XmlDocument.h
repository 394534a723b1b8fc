#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "fiscal/dfe/codes/DFeTypes.h"

class QIODevice;

// libxml2 handles, kept opaque so that callers need not include libxml2.
struct _xmlDoc;
struct _xmlNode;
struct _xmlNs;

namespace vx::dfe {

// Ordinal n (1 to 21) is libxml2's node type n.
enum class TVIVoXmlNodeType : std::uint8_t {
    ntUnknown, ntElement, ntAttribute, ntText, ntCData, ntEntityRef, ntEntity, ntProcessingInstr, ntComment,
    ntDocument, ntDocType, ntDocFragment, ntNotation, ntHtmlDocument, ntDtd, ntElementDeclaration,
    ntAttributeDeclaration, ntEntityDeclaration, ntNamespaceDeclaration, ntXIncludeStart, ntXIncludeEnd,
    ntDocbDocument
};

// libxml2 save options; the value given to libxml2 is the sum of those set.
namespace TSaveOption {
constexpr int Format = 1;
constexpr int NoDeclaration = 2;
constexpr int NoEmptyTags = 4;
constexpr int NoXHTML = 8;
constexpr int XHTML = 16;
constexpr int AsXML = 32;
constexpr int AsHTML = 64;
constexpr int WhitespaceNonSignificant = 128;
} // namespace TSaveOption
using TSaveOptions = int;

// Limits applied to every XML text that comes from outside. No entity is
// expanded, no DTD is read, nothing is fetched over the network, and any
// DOCTYPE is refused, so the limits left to set are sizes. They are checked
// on the bytes before libxml2 builds anything, so a file of millions of empty
// elements or one huge text costs a linear scan, not a tree.
struct XmlParseLimits
{
    qsizetype maxBytes = 16 * 1024 * 1024;
    // libxml2 2.9 checks duplicate attributes in quadratic time; a tag with
    // thousands of attributes is never a fiscal document.
    int maxAttributesPerElement = 64;
    int maxElements = 1000000;
    // Every node libxml2 would build: elements, attributes and namespace
    // declarations, texts, CDATA sections, comments and instructions. Each
    // costs a node and its wrapper whatever its size, so a few megabytes of
    // empty comments would otherwise build a tree of hundreds of megabytes.
    int maxNodes = 3000000;
    // Comments and processing instructions, counted apart as well: a fiscal
    // document has none, and each costs more to build than an element.
    int maxComentariosEInstrucoes = 3000000;
    int maxDepth = 128;
    // One text, CDATA section, comment, instruction or attribute value.
    qsizetype maxTextBytes = 10 * 1024 * 1024;

    // A single electronic fiscal document (NF-e, nfeProc, event): the
    // authorities refuse messages over 500 KB, so a few megabytes hold any
    // real one with room to spare; the largest text of the layouts is a
    // few kilobytes (a certificate, infCpl). An NF-e of 990 items, the
    // most the layout allows, has about 38 thousand elements and 70
    // thousand nodes (no blanks between tags: the authorities refuse them);
    // the caps leave room over that and keep the tree of any input within
    // a few tens of megabytes and a tenth of a second.
    static XmlParseLimits documentoFiscal()
    {
        XmlParseLimits l;
        l.maxBytes = 4 * 1024 * 1024;
        l.maxElements = 50000;
        l.maxNodes = 90000;
        l.maxComentariosEInstrucoes = 1000;
        l.maxDepth = 32;
        l.maxTextBytes = 256 * 1024;
        return l;
    }
};

// What the scan before parsing found: the elements at the top of the text,
// each with its byte range and name, so that a text holding several documents
// one after another can be cut exactly where each begins and ends.
struct XmlVarredura
{
    struct Elemento
    {
        qsizetype inicio = 0;
        qsizetype fim = 0; // one past the closing '>'
        QByteArray nome;   // as written, prefix included
        QByteArray localName() const;
    };
    std::vector<Elemento> raizes;
    // The XML declaration at the very start (its bytes), empty when none.
    QByteArray declaracao;
    int elementos = 0;
    int nos = 0; // every node counted against XmlParseLimits::maxNodes
    int profundidade = 0;
};

// Scans the bytes under the limits (DOCTYPE and entity declarations,
// UTF-16 and UTF-32 text, sizes, counts of elements and of every node,
// depth) without building anything.
// Raises EVIVoXmlException naming the rule that was broken.
XmlVarredura varrerXml(const QByteArray &bytes, const XmlParseLimits &limits = {});
// Raises the refusal of a text over limits.maxBytes (before reading it).
[[noreturn]] void recusarTamanhoXml(const XmlParseLimits &limits);

class TVIVoXmlDocument;
class TVIVoXmlNode;
class ArenaDeNos;

// The wrappers of a node's children, in order. Most elements of a fiscal
// document hold a single text, so a lone child is kept in place and only a
// second one moves them all to the heap: a tree of tens of thousands of
// fields then builds and frees a buffer only for its groups.
class FilhosDoNo
{
public:
    using Filho = std::unique_ptr<TVIVoXmlNode>;

    std::size_t size() const { return m_varios.empty() ? (m_um ? 1 : 0) : m_varios.size(); }
    bool empty() const { return size() == 0; }
    Filho *begin() { return m_varios.empty() ? &m_um : m_varios.data(); }
    Filho *end() { return begin() + size(); }
    const Filho *begin() const { return m_varios.empty() ? &m_um : m_varios.data(); }
    const Filho *end() const { return begin() + size(); }
    const Filho &at(std::size_t i) const
    {
        if (i >= size())
            throw std::out_of_range("FilhosDoNo::at");
        return begin()[i];
    }
    Filho &back() { return end()[-1]; }

    void push_back(Filho filho)
    {
        if (m_varios.empty() && !m_um) {
            m_um = std::move(filho);
            return;
        }
        paraOHeap();
        m_varios.push_back(std::move(filho));
    }
    Filho *insert(const Filho *em, Filho filho)
    {
        const std::size_t i = std::size_t(em - begin());
        if (empty()) {
            m_um = std::move(filho);
            return &m_um;
        }
        paraOHeap();
        return &*m_varios.insert(m_varios.begin() + std::ptrdiff_t(i), std::move(filho));
    }
    void erase(const Filho *em)
    {
        if (m_varios.empty())
            m_um.reset();
        else
            m_varios.erase(m_varios.begin() + (em - m_varios.data()));
    }
    void clear()
    {
        m_um.reset();
        m_varios.clear();
    }

private:
    // Moves a lone child into the vector before a second one joins it.
    void paraOHeap()
    {
        if (!m_varios.empty())
            return;
        m_varios.reserve(4);
        if (m_um)
            m_varios.push_back(std::move(m_um));
    }

    Filho m_um;                  // the only child while there is at most one
    std::vector<Filho> m_varios; // every child once there were two
};

class TVIVoXmlNodeList
{
public:
    explicit TVIVoXmlNodeList(TVIVoXmlNode *parent) : m_parent(parent) {}
    int Count() const { return int(m_items.size()); }
    TVIVoXmlNode *Items(int index) const { return m_items.at(std::size_t(index)).get(); }
    // Direct children by exact name (as libxml2 keeps it).
    TVIVoXmlNode *Find(const QString &name) const;
    std::vector<TVIVoXmlNode *> FindAll(const QString &name) const;
    // Direct children by local name and namespace URI (empty: no namespace).
    TVIVoXmlNode *FindNs(const QString &localName, const QString &namespaceUri) const;
    std::vector<TVIVoXmlNode *> FindAllNs(const QString &localName, const QString &namespaceUri) const;
    // Direct children by local name, so that a prefixed element is found by its plain name.
    TVIVoXmlNode *FindAnyNs(const QString &name) const;
    std::vector<TVIVoXmlNode *> FindAllAnyNs(const QString &name) const;
    // Destroys the item with its subtree; raises when it is not in the list.
    void Remove(TVIVoXmlNode *item);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    friend class TVIVoXmlNode;
    friend class TVIVoXmlDocument;
    TVIVoXmlNode *m_parent;
    FilhosDoNo m_items;
};

struct TVIVoXmlAttribute
{
    QString Name;
    QString Content;
};

struct TVIVoXmlNamespace
{
    QString Prefixo;
    QString Content;
};

// An element (or any other node) of a document. The wrapper tree is built
// eagerly: a node owns the wrappers of all its children, and destroying a
// wrapper frees its libxml2 subtree.
class TVIVoXmlNode
{
public:
    TVIVoXmlNode(TVIVoXmlDocument *document, _xmlNode *node);
    ~TVIVoXmlNode();
    TVIVoXmlNode(const TVIVoXmlNode &) = delete;
    TVIVoXmlNode &operator=(const TVIVoXmlNode &) = delete;

    // The layer's wrappers come from room their document keeps (ArenaDeNos);
    // one made with a plain new comes from the heap. Either is deleted as
    // usual.
    static void *operator new(std::size_t tamanho);
    static void *operator new(std::size_t tamanho, ArenaDeNos &arena);
    static void operator delete(void *p) noexcept;
    static void operator delete(void *p, ArenaDeNos &arena) noexcept;

    TVIVoXmlDocument *Document() const { return m_document; }
    TVIVoXmlNode *Parent() const { return m_parent; }
    _xmlNode *handle() const { return m_node; }

    QString Name() const;
    void setName(const QString &name);
    QString LocalName() const;
    // Namespace URI of the element, empty when none.
    QString NamespaceUri() const;
    // Text of the node and all its descendants.
    QString Content() const;
    // Appends text content. A value holding "<![CDATA[" … "]]>" becomes a
    // CDATA child; anything else is a text node, escaped on output, so no
    // value can ever turn into markup.
    void setContent(const QString &content);
    // Appends the text as a text node, whatever it holds: what the field
    // writers use, so an outside value can never become markup or CDATA.
    void setText(const QString &text);
    QString OuterXml() const;
    QString InnerXml() const;
    TVIVoXmlNodeType NodeType() const;

    // Takes ownership; a null node is ignored, so the result of a field writer
    // that wrote nothing can be appended unconditionally. Returns the node as
    // it now stands in the tree (or null).
    TVIVoXmlNode *AppendChild(std::unique_ptr<TVIVoXmlNode> node);
    TVIVoXmlNode *AddChild(const QString &name, const QString &ns = {}, const QString &prefix = {});
    // Inserts before `before`, which must be a child of this node.
    TVIVoXmlNode *InsertBefore(std::unique_ptr<TVIVoXmlNode> node, TVIVoXmlNode *before);
    // Deep-copies the elements of a well-formed fragment under this node.
    void ImportXml(const QString &fragment);
    // Wraps a child that an outside library linked under this node after the
    // wrappers were built (the Signature that xmlsec filled in), in its place
    // among the children; every other wrapper stays as it is. Returns the
    // child's wrapper.
    TVIVoXmlNode *wrapLinkedChild(_xmlNode *child);

    void SetAttribute(const QString &name, const QString &content);
    QString Attribute(const QString &name) const;
    bool HasAttribute(const QString &name) const;
    void RemoveAttribute(const QString &name);
    std::vector<TVIVoXmlAttribute> Attributes() const;
    void SetNamespace(const QString &href, const QString &prefix = {});
    std::vector<TVIVoXmlNamespace> Namespaces() const;

    TVIVoXmlNodeList &Childrens()
    {
        embrulharFilhos();
        return m_children;
    }
    const TVIVoXmlNodeList &Childrens() const
    {
        embrulharFilhos();
        return m_children;
    }
    // Steps through the children; after the last one answers false and starts again.
    bool GetNextChild(TVIVoXmlNode *&node);
    // The same steps through the element's attributes and through the
    // namespaces declared on it.
    bool GetNextAttribute(TVIVoXmlAttribute &attribute);
    bool GetNextNamespace(TVIVoXmlNamespace &ns);
    // The attribute `name` set again under `novoNome` with its value (nothing
    // when the element has no such attribute); an empty new name raises
    // "O nome do atributo não pode ser vazio.".
    void RenameAttribute(const QString &name, const QString &novoNome);

    // Element children only, in order.
    std::vector<TVIVoXmlNode *> Elements() const;

    bool FloatIsIntString = false;

    QString AsString() const { return Content(); }
    int AsInteger() const;
    double AsDouble() const;
    // The content read in `format` (Qt's date and time format); a text that
    // is not in it raises EVIVoXmlException.
    QDateTime AsDateTime(const QString &format) const;
    QDate AsDate(const QString &format) const;
    QTime AsTime(const QString &format) const;

private:
    friend class TVIVoXmlDocument;
    friend class TVIVoXmlNodeList;
    void wrapChildren();
    // The children's wrappers of an element the writer made are built when
    // first asked for: a field's text is written and freed with its element
    // without a wrapper of its own. (A tree is read by one thread at a time.)
    void embrulharFilhos() const
    {
        if (!m_filhosEmbrulhados)
            const_cast<TVIVoXmlNode *>(this)->wrapChildren();
    }
    std::unique_ptr<TVIVoXmlNode> detach();
    void setDocumentRecursive(TVIVoXmlDocument *document);

    _xmlNode *m_node;
    TVIVoXmlDocument *m_document;
    TVIVoXmlNode *m_parent = nullptr;
    mutable TVIVoXmlNodeList m_children;
    // False while no child has a wrapper (m_children is then empty).
    bool m_filhosEmbrulhados = true;
    int m_nextChild = -1;
    int m_nextAttribute = -1;
    int m_nextNamespace = -1;
};

// Readies a tree built in memory to be judged as its written text would be:
// every element at `raiz` or below it that has no namespace of its own takes
// the default one in scope, as the parser gives it from the text. False when
// the text would not read back as this tree: a prefixed name with no
// namespace behind it, a character XML does not allow, a node of a kind a
// written document does not hold (the namespaces already set stay, as they
// change nothing that is written).
bool PrepararArvoreComoOTexto(TVIVoXmlNode *raiz);

// The first element named `localName` (in any namespace) at `de` or below it,
// in document order; null without one or without `de`.
const TVIVoXmlNode *FindInTreeAnyNs(const TVIVoXmlNode *de, const QString &localName);

class TVIVoXmlDocument
{
public:
    explicit TVIVoXmlDocument(const QString &name = {}, const QString &ns = {}, const QString &prefix = {});
    ~TVIVoXmlDocument();
    TVIVoXmlDocument(const TVIVoXmlDocument &) = delete;
    TVIVoXmlDocument &operator=(const TVIVoXmlDocument &) = delete;

    _xmlDoc *handle() const { return m_doc; }
    TVIVoXmlNode *Root() const { return m_root.get(); }
    void setRoot(std::unique_ptr<TVIVoXmlNode> root);
    void Clear();

    std::unique_ptr<TVIVoXmlNode> CreateElement(const QString &name, const QString &ns = {},
                                                const QString &prefix = {});
    std::unique_ptr<TVIVoXmlNode> CreateCDATA(const QString &content);

    TSaveOptions SaveOptions = TSaveOption::Format | TSaveOption::AsXML;
    QString Name() const;
    // Serialised with SaveOptions, encoded as UTF-8.
    QByteArray XmlBytes() const;
    QString Xml() const { return QString::fromUtf8(XmlBytes()); }
    void SaveToFile(const QString &fileName) const;
    // XmlBytes written at the stream's position.
    void SaveToStream(QIODevice &stream) const;

    // Parses outside XML under the limits; raises EVIVoXmlException with a
    // Portuguese message (libxml2's own text is the detail) and leaves the
    // previous tree untouched on failure. A text is parsed as UTF-8 whatever
    // its declaration says, since it is already decoded; bytes follow their
    // declaration (UTF-8 when none).
    void LoadFromXml(const QString &xml, const XmlParseLimits &limits = {});
    void LoadFromBytes(const QByteArray &bytes, const XmlParseLimits &limits = {});
    void LoadFromFile(const QString &fileName, const XmlParseLimits &limits = {});
    // The stream's bytes from its position to its end, as LoadFromBytes.
    void LoadFromStream(QIODevice &stream, const XmlParseLimits &limits = {});

private:
    friend class TVIVoXmlNode;
    // A new wrapper of `node`, from this document's room.
    std::unique_ptr<TVIVoXmlNode> embrulhar(_xmlNode *node);
    void adopt(_xmlDoc *doc);
    _xmlDoc *m_doc = nullptr;
    // Outlives the document while a wrapper from it is alive elsewhere.
    ArenaDeNos *m_arena = nullptr;
    std::unique_ptr<TVIVoXmlNode> m_root;
};

// Parses bytes under the limits into a libxml2 document the caller frees with
// xmlFreeDoc. Raises EVIVoXmlException. Text in UTF-16 or UTF-32 is refused
// at every entry point of the layer: the fiscal layouts are UTF-8, and a
// scan of the bytes could not see the markup of a wider encoding.
_xmlDoc *parseXmlSafely(const QByteArray &bytes, const XmlParseLimits &limits = {}, bool forceUtf8 = false);
// The libxml2 library is initialised once per process under a lock.
void ensureLibXml();

// Free text helpers.
QString RemoverEspacosEntreTags(const QString &texto);
QString EscaparSinaisXml(const QString &texto);
QString RestaurarSinaisXml(const QString &texto);
QString EnvolverEmCDATA(const QString &texto);
QString RemoverCDATA(const QString &texto);
QString RemoverPrefixosDasTags(const QString &texto, const QStringList &prefixos);
QString RemoverPrefixosNFSe(const QString &texto);
QString NormalizarQuebrasDeLinha(const QString &texto);
QString NormalizarBooleanoXml(const QString &texto);
QString ObterConteudoDoAtributo(const TVIVoXmlNode *node, const QString &attribute);
// The node's trimmed content read as the field type; a missing node gives the
// empty value of the type.
QVariant ObterConteudoDaTag(const TVIVoXmlNode *node, TVIVoTipoCampo tipo);
QString ObterCNPJCPFDoNo(const TVIVoXmlNode *node);

// The date-time text parser of the fiscal layer: "2024-01-15T10:30:00-03:00"
// reads as the local time written, the offset dropped. order: 'Y' (year first),
// 'D' (day first) or 'M' (month first). An empty text gives an invalid value;
// a text that is no date raises EVIVoException.
QDateTime StringToDateTimeFiscal(const QString &text, char order = 'Y');
// The same text read as the moment it states: "-03:00" or "Z" kept as the
// value's offset, so that it is written back as it came; a text with no
// offset reads as the local time written.
QDateTime StringToDateTimeFiscalComOffset(const QString &text);

// Reads a decimal text with "." or "," as separator ("9.876,54" and "9876.54"
// both read as 9876.54); empty or unreadable text gives the empty string.
QString NormalizarNumeroDecimal(const QString &text);
// The group element (with its namespace) and the declaration before it,
// found with the XML parser; empty when the group is absent.
QString ExtrairGrupoDFe(const QString &xml, const QString &grupo, const QString &ns);

} // namespace vx::dfe
