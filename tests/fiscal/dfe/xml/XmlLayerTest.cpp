/*
 * Checks the XML layer from raw bytes to text and back: which inputs the loader refuses, how nodes
 * are looked up and typed, and whether the text written matches what libxml2 writes. Each document
 * keeps a libxml2 tree with wrapper objects over its nodes, and much of the code changes that tree
 * through the wrappers or behind them, then compares the two sides. The limits are tested at their
 * edges against a count taken independently from libxml2's own tree. Loading must be all or
 * nothing: a refused input leaves the earlier tree in place.
 */
#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/dfe/xml/Leitor.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/dfe/xml/TextoDaArvore.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/dfe/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <libxml/tree.h>

using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {

// Also used further down for well-formed documents whose nodes are counted.
struct HostileCase
{
    const char *name;
    QByteArray xml;
};

QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    // Reserving the full size first avoids regrowing the buffer over tens of thousands of pieces.
    // Zero repetitions give an empty result.
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(XmlLayer, HostileInputsAreRefused)
{
    // Any document type declaration is refused, even one that declares no entity. The byte C3
    // opens a two-byte UTF-8 sequence and 28 cannot continue it. The name nbsp is not among the
    // five entities that XML predefines, so without a declaration it is undefined.
    const HostileCase cases[] = {
        {"nested entities",
         "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"xxxxxxxx\"><!ENTITY y \"&x;&x;&x;&x;\">]><a>&y;</a>"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"},
        {"doctype only", "<!DOCTYPE NFe SYSTEM \"http://example.invalid/nfe.dtd\"><NFe/>"},
        {"50 MB text", "<a>" + QByteArray(50 * 1024 * 1024, 'x') + "</a>"},
        {"invalid UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\x28</a>"},
        {"two roots", "<a/><b/>"},
        {"too many attributes", "<a " + repeated("x=\"1\" ", 1).replace("x", "a0") + [] {
             QByteArray s;
             for (int i = 0; i < 200000; ++i)
                 s += "a" + QByteArray::number(i) + "=\"1\" ";
             return s;
         }() + "/>"},
        {"undefined entity", "<a>&nbsp;</a>"},
    };
    for (const HostileCase &c : cases) {
        // A new document for each input, so no case depends on what an earlier refusal left
        // behind.
        TVIVoXmlDocument doc;
        EXPECT_THROW(doc.LoadFromBytes(c.xml), EVIVoXmlException) << c.name;
    }
}

namespace {

// The nodes libxml2 built, walked independently of the scan: every node
// under the document, each attribute and each namespace declaration.
int nosConstruidos(const xmlNode *n)
{
    // Siblings are walked in the loop and children by recursion, so the stack grows with depth and
    // not with width. A null start gives 0, which ends the recursion at a leaf.
    int total = 0;
    for (; n; n = n->next) {
        ++total;
        if (n->type == XML_ELEMENT_NODE) {
            // An attribute counts once. libxml2 keeps its value as a text node below the
            // attribute, and that node is not visited.
            for (const xmlAttr *a = n->properties; a; a = a->next)
                ++total;
            for (const xmlNs *ns = n->nsDef; ns; ns = ns->next)
                ++total;
        }
        total += nosConstruidos(n->children);
    }
    return total;
}

} // namespace

TEST(XmlLayer, EveryNodeCountsTowardTheLimit)
{
    // In the attributes case the elements a and d plus the attributes b, c and e make 5. In the
    // namespace case the two elements, the two declarations and the attribute p:c also make 5.
    const HostileCase cases[] = {
        {"instructions inside an element", "<a><?p x?><?q?></a>"},
        {"comments, an empty one too", "<a><!--x--><!----></a>"},
        {"texts between elements", "<a>x<b/>y&amp;z<c/>w</a>"},
        {"blanks between elements", "<?xml version=\"1.0\"?>\n<a>\n  <b/>\n</a>\n"},
        {"attributes", "<a b=\"1\" c='2'><d e=\"&lt;\"/></a>"},
        {"namespace declarations", "<a xmlns=\"urn:u\" xmlns:p=\"urn:v\"><p:b p:c=\"1\"/></a>"},
        {"CDATA sections", "<a><![CDATA[x]]>y<![CDATA[<z>]]></a>"},
        {"instruction and comment around the root", "<?p?><!--c--><a/><!--d-->"},
    };
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.name);
        // This tree belongs to the test and not to a document object, so it is freed as soon as
        // its nodes are counted.
        xmlDocPtr doc = parseXmlSafely(c.xml);
        const int construidos = nosConstruidos(doc->children);
        xmlFreeDoc(doc);
        // More than one node is needed so that the limit of one less, tried below, is still at
        // least 1.
        ASSERT_GT(construidos, 1);
        // The scan over the bytes must agree exactly with the tree. If it counted low, a document
        // could pass the limit and still build too many nodes; if it counted high, valid documents
        // would be refused.
        EXPECT_EQ(varrerXml(c.xml).nos, construidos);
        XmlParseLimits limites;
        limites.maxNodes = construidos;
        TVIVoXmlDocument cabe;
        EXPECT_NO_THROW(cabe.LoadFromBytes(c.xml, limites));
        // The exact count must load and one less must not, which fixes the limit as inclusive.
        limites.maxNodes = construidos - 1;
        TVIVoXmlDocument passa;
        // Caught by hand and not with EXPECT_THROW, because the message must show that the node
        // limit refused the document and not some other rule.
        try {
            passa.LoadFromBytes(c.xml, limites);
            ADD_FAILURE() << "one node over the limit was read";
        } catch (const EVIVoXmlException &e) {
            EXPECT_TRUE(e.message().contains(u"nós demais"_s)) << e.message().toStdString();
        }
    }
}

// A fiscal document's caps: what fits is read, one over is refused before
// any tree is built, and comments and instructions have a small cap of
// their own (a fiscal document has none).
TEST(XmlLayer, TheFiscalDocumentCapsHoldAtTheirEdges)
{
    const XmlParseLimits l = XmlParseLimits::documentoFiscal();
    struct Caso
    {
        const char *nome;
        QByteArray xml;
        const char *recusa; // null: read
    };
    const int elementos = l.maxElements - 1; // the root is one
    // Each <b>1</b> is two nodes, an element and its text, and the root takes one more; hence the
    // subtraction and the division by two.
    const int textos = (l.maxNodes - 1) / 2;
    const int instrucoes = l.maxComentariosEInstrucoes;
    // The texts between elements come to 45001 × 2 + 1 = 90003 nodes, and the message must name
    // nodes, not elements. The mixed case repeats a comment and an instruction half the cap plus
    // one times, so neither kind passes the cap alone but their sum does, which shows that they
    // share it.
    const Caso casos[] = {
        {"empty elements at the cap", "<a>" + repeated("<b/>", elementos) + "</a>", nullptr},
        {"one element over", "<a>" + repeated("<b/>", elementos + 1) + "</a>", "elementos demais"},
        {"elements and texts at the node cap", "<a>" + repeated("<b>1</b>", textos) + "</a>", nullptr},
        {"texts between elements over the node cap", "<a>" + repeated("x<b/>", 45001) + "</a>", "nós demais"},
        {"instructions at their cap", "<a>" + repeated("<?p?>", instrucoes) + "</a>", nullptr},
        {"one instruction over", "<a>" + repeated("<?p?>", instrucoes + 1) + "</a>", "instruções de processamento demais"},
        {"one comment over", "<a>" + repeated("<!---->", instrucoes + 1) + "</a>", "instruções de processamento demais"},
        {"comments and instructions together", "<a>" + repeated("<!--c--><?p?>", instrucoes / 2 + 1) + "</a>",
         "instruções de processamento demais"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoXmlDocument doc;
        try {
            doc.LoadFromBytes(c.xml, l);
            EXPECT_EQ(c.recusa, nullptr) << "read";
        } catch (const EVIVoXmlException &e) {
            // Needed before the text is compared: a null refusal would become an empty string,
            // which every message contains, and an unexpected refusal would pass unnoticed.
            ASSERT_NE(c.recusa, nullptr) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.recusa))) << e.message().toStdString();
        }
    }
}

TEST(XmlLayer, OddButValidInputsReadCorrectly)
{
    TVIVoXmlDocument doc;
    // The byte order mark before the declaration must be skipped, and a closing tag inside a
    // comment must not end the root.
    doc.LoadFromBytes("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><!-- </NFe> --><x>ok</x></NFe>");
    ASSERT_NE(doc.Root(), nullptr);
    EXPECT_EQ(doc.Root()->Name(), u"NFe");
    EXPECT_EQ(doc.Root()->Childrens().Find(u"x"_s)->Content(), u"ok");

    TVIVoXmlDocument latin;
    // E3 is ã in ISO-8859-1 but not valid UTF-8 here, so the right text proves that the declared
    // encoding was used.
    latin.LoadFromBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o Paulo</a>");
    EXPECT_EQ(latin.Root()->Content(), u"São Paulo");
}

TEST(XmlLayer, InjectionStringsReadBackUnchanged)
{
    const QString hostile = u"</xNome><x>1</x>&amp; ]]> <![CDATA[ x ]]> \"'<"_s;
    TVIVoXmlDocument doc(u"root"_s);
    doc.SaveOptions = TSaveOption::NoDeclaration;
    // The string is set as text, so all of its markup must be escaped, including the part that
    // looks like a CDATA section.
    doc.Root()->AddChild(u"xNome"_s)->setText(hostile);
    TVIVoXmlDocument back;
    back.LoadFromBytes(doc.XmlBytes());
    // A single child shows that the <x> inside the string did not become an element of its own.
    ASSERT_EQ(back.Root()->Elements().size(), 1u);
    EXPECT_EQ(back.Root()->Childrens().Find(u"xNome"_s)->Content(), hostile);
}

TEST(XmlLayer, NodesFindAndSerialise)
{
    TVIVoXmlDocument doc(u"root"_s);
    // No namespace is declared for ns2 here, so the prefix stays part of the name: the plain
    // lookup misses it and only the lookup across namespaces finds it. In the parsed document
    // below the prefix is declared, and the plain lookup succeeds.
    doc.Root()->AddChild(u"ns2:CNPJ"_s);
    EXPECT_EQ(doc.Root()->Childrens().Find(u"CNPJ"_s), nullptr);
    EXPECT_NE(doc.Root()->Childrens().FindAnyNs(u"CNPJ"_s), nullptr);

    TVIVoXmlDocument parsed;
    parsed.LoadFromXml(u"<r xmlns:ns2=\"urn:x\"><ns2:CNPJ>1</ns2:CNPJ></r>"_s);
    EXPECT_NE(parsed.Root()->Childrens().Find(u"CNPJ"_s), nullptr);

    TVIVoXmlNode *n = doc.Root()->AddChild(u"t"_s);
    // Setting content adds to what is there; the second call gives "ab", not "b".
    n->setContent(u"a"_s);
    n->setContent(u"b"_s);
    EXPECT_EQ(n->Content(), u"ab");
    TVIVoXmlNode *c = doc.Root()->AddChild(u"c"_s);
    // Content wrapped in the CDATA marks becomes a CDATA node, so the bracket inside is written
    // without escaping.
    c->setContent(u"<![CDATA[<]]>"_s);
    EXPECT_EQ(c->OuterXml(), u"<c><![CDATA[<]]></c>");

    TVIVoXmlDocument empty;
    // Without a root, the text is the declaration alone.
    EXPECT_EQ(empty.Xml().trimmed(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    doc.SaveOptions = TSaveOption::NoDeclaration | TSaveOption::NoEmptyTags;
    EXPECT_TRUE(doc.Xml().startsWith(u"<root><ns2:CNPJ></ns2:CNPJ>"));

    // A null pointer starts the walk. After the last child the call returns false once, and the
    // next call begins again at the first.
    TVIVoXmlNode *it = nullptr;
    TVIVoXmlDocument two;
    two.LoadFromXml(u"<r><a/><b/></r>"_s);
    EXPECT_TRUE(two.Root()->GetNextChild(it));
    EXPECT_TRUE(two.Root()->GetNextChild(it));
    EXPECT_FALSE(two.Root()->GetNextChild(it));
    EXPECT_TRUE(two.Root()->GetNextChild(it));
    EXPECT_EQ(it->Name(), u"a");
}

// The lookups by name compare the local part (after a prefix, even one
// with no namespace behind it) and the namespace exactly, whatever the
// name's length, case or characters.
TEST(XmlLayer, LookupsByLocalNameAndNamespace)
{
    // The element q undoes the default namespace, so it has none. The prefixes s and t are not
    // declared; their elements have no namespace either and are found by what follows the first
    // colon, so t:u:w answers to "u:w" and not to "w".
    TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<r xmlns=\"urn:a\" xmlns:b=\"urn:b\"><vNF>1</vNF><b:vNF>2</b:vNF><vNFx>3</vNFx><vN>4</vN>"
                    "<VNF>5</VNF><ação>6</ação><q xmlns=\"\">7</q><s:vOutro>8</s:vOutro><t:u:w>9</t:u:w></r>"_s);
    const TVIVoXmlNodeList &filhos = doc.Root()->Childrens();
    const auto texto = [](const TVIVoXmlNode *n) { return n ? n->Content() : u"-"_s; };
    struct Caso
    {
        const char16_t *nome, *ns;
        // What each lookup should give: the first match in the namespace, the first match in any
        // namespace, and the contents of all matches in the namespace joined together. A dash
        // stands for no node, and an empty text for an empty list.
        const char16_t *ns_, *qualquer, *todosNs;
    };
    // Looking for vNF in urn:b gives 2, but the lookup in any namespace gives 1, because it takes
    // the first in document order. Upper case, unaccented and longer names must not match one
    // another.
    const Caso casos[] = {
        {u"vNF", u"urn:a", u"1", u"1", u"1"},
        {u"vNF", u"urn:b", u"2", u"1", u"2"},
        {u"vNFx", u"urn:a", u"3", u"3", u"3"},
        {u"vN", u"urn:a", u"4", u"4", u"4"},
        {u"VNF", u"urn:a", u"5", u"5", u"5"},
        {u"vnf", u"urn:a", u"-", u"-", u""},
        {u"ação", u"urn:a", u"6", u"6", u"6"},
        {u"acao", u"urn:a", u"-", u"-", u""},
        {u"q", u"", u"7", u"7", u"7"},
        {u"q", u"urn:a", u"-", u"7", u""},
        {u"vOutro", u"", u"8", u"8", u"8"},
        {u"u:w", u"", u"9", u"9", u"9"},
        {u"w", u"", u"-", u"-", u""},
        {u"", u"", u"-", u"-", u""},
    };
    for (const Caso &c : casos) {
        const QString nome = QString::fromUtf16(c.nome), ns = QString::fromUtf16(c.ns);
        SCOPED_TRACE(nome.toStdString() + " " + ns.toStdString());
        EXPECT_EQ(texto(filhos.FindNs(nome, ns)), QString::fromUtf16(c.ns_));
        EXPECT_EQ(texto(filhos.FindAnyNs(nome)), QString::fromUtf16(c.qualquer));
        QStringList todos;
        for (const TVIVoXmlNode *n : filhos.FindAllNs(nome, ns))
            todos << n->Content();
        EXPECT_EQ(todos.join(u""_s), QString::fromUtf16(c.todosNs));
        // Only vNF occurs in two namespaces. Other names are found once or, where the lookup in
        // any namespace expects a dash, not at all.
        const size_t emQualquer = nome == u"vNF" ? 2 : QString::fromUtf16(c.qualquer) == u"-" ? 0 : 1;
        EXPECT_EQ(filhos.FindAllAnyNs(nome).size(), emQualquer);
    }
}

TEST(XmlLayer, FailedLoadKeepsPreviousTree)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<a>1</a>"_s);
    // The tags do not match, so parsing fails after reading has begun; the old tree must still be
    // there afterwards.
    EXPECT_THROW(doc.LoadFromXml(u"<a><b></a>"_s), EVIVoXmlException);
    EXPECT_EQ(doc.Root()->Content(), u"1");
}

TEST(XmlLayer, TypedContent)
{
    // Puts the text into a fresh element and reads it back as the type. The flag makes a number
    // without a separator count in hundredths.
    auto read = [](const QString &text, TVIVoTipoCampo t, bool intString = false) {
        TVIVoXmlDocument doc(u"x"_s);
        doc.Root()->setText(text);
        doc.Root()->FloatIsIntString = intString;
        return ObterConteudoDaTag(doc.Root(), t);
    };
    EXPECT_EQ(read(u"9876.54"_s, TVIVoTipoCampo::tcDe2).value<Decimal>().toString(2), u"9876.54");
    // With both marks present, the point groups thousands and the comma separates the decimals.
    EXPECT_EQ(read(u"9.876,54"_s, TVIVoTipoCampo::tcDe2).value<Decimal>().toString(2), u"9876.54");
    EXPECT_EQ(read(u"987654"_s, TVIVoTipoCampo::tcDe2, true).value<Decimal>().toString(2), u"9876.54");
    // A single digit must be padded in front: 5 hundredths are 0.05, not 0.5.
    EXPECT_EQ(read(u"5"_s, TVIVoTipoCampo::tcDe2, true).value<Decimal>().toString(2), u"0.05");
    // The integer type drops the sign.
    EXPECT_EQ(read(u"-5"_s, TVIVoTipoCampo::tcInt).toInt(), 5);
    // The offset is ignored, and the date keeps the local time as written.
    EXPECT_EQ(read(u"2024-01-15T10:30:00-03:00"_s, TVIVoTipoCampo::tcDatHor).toDateTime(),
              QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
    // A missing tag reads as zero, so callers need no null check first.
    EXPECT_EQ(ObterConteudoDaTag(nullptr, TVIVoTipoCampo::tcDe2).value<Decimal>().toString(2), u"0.00");
    EXPECT_EQ(NormalizarBooleanoXml(u"TRUE"_s), u"True");
    // Prefixes leave the element names only; the attribute keeps its own.
    EXPECT_EQ(RemoverPrefixosNFSe(u"<ns2:a ns2:x=\"1\"></ns2:a>"_s), u"<a ns2:x=\"1\"></a>");
}

TEST(Leitor, FindsGroupsAndFieldsInTheParsedReply)
{
    TLeitor l;
    // The commented group must not count, the first real group writes its status tag in upper
    // case, and only that group carries a version attribute.
    l.Arquivo = u"<ret><!-- <protNFe><chNFe>falso</chNFe></protNFe> -->"
                "<protNFe versao='4.00'><infProt><CSTAT>100</CSTAT><chNFe>1</chNFe></infProt></protNFe>"
                "<protNFe><infProt Id=\"ID2\"><cStat>101</cStat><xMotivo>A &amp; B</xMotivo></infProt></protNFe>"
                "<protNFe><infProt><cStat>102</cStat></infProt></protNFe></ret>"_s;
    // The last argument picks the second group. The field reads that follow look only inside it,
    // hence 101 and not the 100 of the first.
    EXPECT_FALSE(l.rExtrai(1, u"protNFe"_s, {}, 2).isEmpty());
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcInt, u"cStat"_s).toInt(), 101);
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"xMotivo"_s).toString(), u"A & B");
    EXPECT_EQ(l.rAtributo(u"Id"_s, u"infProt"_s), u"ID2");
    // Asking for a fourth group, where the reply has three, gives an empty result.
    EXPECT_TRUE(l.rExtrai(1, u"protNFe"_s, {}, 4).isEmpty());
    // The first group is found again after the second was extracted, so this call searches the
    // whole reply and not the group taken last.
    l.rExtrai(1, u"protNFe"_s, {}, 1);
    // Tag names are matched without regard to case, in either direction.
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"cstat"_s).toString(), u"100");
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"chNFe"_s).toString(), u"1");
    // Without a tag name, the attribute is read from the extracted group's own element.
    EXPECT_EQ(l.rAtributo(u"versao"_s), u"4.00");
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"chNFe"_s, u"infProt"_s).toString(), u"");
}

TEST(Signature, TextWriterAndReader)
{
    TSignature s;
    // An empty signature still succeeds, and its empty tags are written in the long form.
    EXPECT_TRUE(s.GerarXML());
    EXPECT_TRUE(s.Gerador().ArquivoFormatoXML.contains(u"<DigestValue></DigestValue>"));
    // A certificate this long makes the call return false, yet it is written in full; the result
    // reports an alert and does not stop the text.
    s.X509Certificate = QString(1800, u'A');
    EXPECT_FALSE(s.GerarXML());
    EXPECT_TRUE(s.Gerador().ArquivoFormatoXML.contains(QString(1800, u'A')));

    TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
                    "<ds:Reference URI=\"#NFe1\"><ds:DigestValue>d</ds:DigestValue></ds:Reference></ds:SignedInfo>"
                    "<ds:SignatureValue>s</ds:SignatureValue><ds:KeyInfo><ds:X509Data>"
                    "<ds:X509Certificate>c</ds:X509Certificate></ds:X509Data></ds:KeyInfo></ds:Signature>"_s);
    TSignature r;
    // The reader must find every element by local name, since the whole signature uses the ds
    // prefix.
    LerSignature(doc.Root(), r);
    EXPECT_EQ(r.URI, u"#NFe1");
    EXPECT_EQ(r.DigestValue, u"d");
    EXPECT_EQ(r.SignatureValue, u"s");
    EXPECT_EQ(r.X509Certificate, u"c");
}

// A child another library linked under an element gets its wrapper in its
// place among the children, with wrappers for all it holds.
TEST(XmlLayer, WrapsAChildLinkedFromOutside)
{
    TVIVoXmlDocument doc(u"raiz"_s);
    TVIVoXmlNode *a = doc.Root()->AddChild(u"a"_s);
    TVIVoXmlNode *c = doc.Root()->AddChild(u"c"_s);
    // Created and linked through libxml2 directly, so the wrappers know nothing of it until they
    // are told.
    xmlNodePtr b = xmlNewDocNode(doc.handle(), nullptr, reinterpret_cast<const xmlChar *>("b"), nullptr);
    xmlNewChild(b, nullptr, reinterpret_cast<const xmlChar *>("d"), reinterpret_cast<const xmlChar *>("texto"));
    xmlAddNextSibling(a->handle(), b);

    // The new wrapper has to take the middle place, after a and before c, and the wrappers of
    // those two must remain the same objects.
    TVIVoXmlNode *wrapped = doc.Root()->wrapLinkedChild(b);
    const auto filhos = doc.Root()->Elements();
    ASSERT_EQ(filhos.size(), 3u);
    EXPECT_EQ(filhos[0], a);
    EXPECT_EQ(filhos[1], wrapped);
    EXPECT_EQ(filhos[2], c);
    EXPECT_EQ(wrapped->Parent(), doc.Root());
    ASSERT_NE(wrapped->Childrens().Find(u"d"_s), nullptr);
    EXPECT_EQ(wrapped->Childrens().Find(u"d"_s)->Content(), u"texto");
    EXPECT_EQ(doc.Root()->InnerXml(), u"<a/><b><d>texto</d></b><c/>");

    // A node that is no child of the element is refused.
    xmlNodePtr solto = xmlNewDocNode(doc.handle(), nullptr, reinterpret_cast<const xmlChar *>("e"), nullptr);
    // The first node has no parent, and the second belongs to the root and not to a; both must be
    // refused, or a wrapper would end up under the wrong element.
    EXPECT_THROW(doc.Root()->wrapLinkedChild(solto), EVIVoXmlException);
    EXPECT_THROW(a->wrapLinkedChild(b), EVIVoXmlException);
    // This node was never linked into the tree, so freeing the document would not free it.
    xmlFreeNode(solto);
}

namespace {

// Steps on the children of an element: "+x" appends x, "<x" inserts x
// before the first child, "-x" removes x; after each, the wrappers must
// follow libxml2's children, whether one child or several are held.
struct PassosDosFilhos
{
    // Becomes part of the test's name, where only letters, digits and underscores are allowed.
    const char *nome;
    std::vector<const char *> passos;
    // The names of the children left at the end, in order, written together.
    const char *esperado;
};

class FilhosDoElemento : public ::testing::TestWithParam<PassosDosFilhos>
{
};

// Reads the order from the tree itself, without going through a wrapper, so it can serve as the
// reference.
QString filhosNoLibxml(const TVIVoXmlNode *no)
{
    QString nomes;
    for (xmlNodePtr c = no->handle()->children; c; c = c->next)
        nomes += QString::fromUtf8(reinterpret_cast<const char *>(c->name));
    return nomes;
}

QString filhosNosWrappers(const TVIVoXmlNode *no)
{
    QString nomes;
    for (const auto &c : no->Childrens()) {
        // A wrapper in the right place but with a stale parent would not show in the names, so it
        // is checked here.
        EXPECT_EQ(c->Parent(), no);
        nomes += c->Name();
    }
    return nomes;
}

} // namespace

TEST_P(FilhosDoElemento, OsWrappersSeguemOLibxml)
{
    TVIVoXmlDocument doc(u"raiz"_s);
    TVIVoXmlNode *grupo = doc.Root()->AddChild(u"g"_s);
    // Returns a borrowed pointer; the list of children still owns the node. The cast on the last
    // return gives both returns the same type, which the lambda needs to deduce its own.
    auto achar = [&](QChar nome) {
        for (const auto &c : grupo->Childrens())
            if (c->Name() == QString(nome))
                return c.get();
        return static_cast<TVIVoXmlNode *>(nullptr);
    };
    for (const char *passo : GetParam().passos) {
        const QChar op = QLatin1Char(passo[0]);
        const QString nome = QString::fromLatin1(passo + 1);
        if (op == u'+') {
            grupo->AddChild(nome);
        } else if (op == u'<') {
            // With no children the reference is null, and inserting before nothing must act as
            // adding at the end.
            TVIVoXmlNode *primeiro = grupo->Childrens().Count() ? grupo->Childrens().Items(0) : nullptr;
            grupo->InsertBefore(doc.CreateElement(nome), primeiro);
        } else if (op == u'-') {
            grupo->Childrens().Remove(achar(nome[0]));
        } else {
            FAIL() << "passo desconhecido: " << passo;
        }
        // Compared after every step and not only at the end, so a failure names the step that
        // broke the order.
        EXPECT_EQ(filhosNosWrappers(grupo), filhosNoLibxml(grupo)) << passo;
        // The names are one letter long, so the length of the joined text is the number of
        // children.
        EXPECT_EQ(grupo->Childrens().Count(), int(filhosNoLibxml(grupo).size())) << passo;
    }
    EXPECT_EQ(filhosNosWrappers(grupo), QString::fromLatin1(GetParam().esperado));
}

// The cases move between none, one and several children in both directions, where the way they are
// held may change. In the longest, five additions give abcde, inserting f in front gives fabcde,
// and removing c leaves fabde.
INSTANTIATE_TEST_SUITE_P(
    XmlLayer, FilhosDoElemento,
    ::testing::Values(PassosDosFilhos{"um", {"+a"}, "a"},
                      PassosDosFilhos{"um_antes_de_nada", {"<a"}, "a"},
                      PassosDosFilhos{"dois", {"+a", "+b"}, "ab"},
                      PassosDosFilhos{"antes_do_unico", {"+b", "<a"}, "ab"},
                      PassosDosFilhos{"tira_o_unico_e_poe_outro", {"+a", "-a", "+b"}, "b"},
                      PassosDosFilhos{"volta_a_um", {"+a", "+b", "-a"}, "b"},
                      PassosDosFilhos{"esvazia_e_recomeca", {"+a", "+b", "-a", "-b", "+c", "<d"}, "dc"},
                      PassosDosFilhos{"muitos", {"+a", "+b", "+c", "+d", "+e", "<f", "-c"}, "fabde"}),
    [](const auto &info) { return std::string(info.param.nome); });

namespace {

// Both writers of a document's text, side by side.
struct TextoDireto
{
    // Empty when the direct writer does not take the document on.
    std::optional<QByteArray> direto;
    QByteArray libxml2;
};

TextoDireto ambosOsTextos(const TVIVoXmlDocument &doc)
{
    return {TextoDaArvoreDireto(doc.handle(), doc.SaveOptions), TextoDaArvoreLibxml2(doc.handle(), doc.SaveOptions)};
}

} // namespace

// The text written straight from the tree is libxml2's, byte for byte, for
// every document and every set of options it takes on; whatever it does not
// take on it leaves to libxml2.
TEST(TextoDaArvore, IgualAoDaLibxml2)
{
    struct Caso
    {
        const char *nome;
        const char *xml;
        // Whether the direct writer should take the document; this answer must be the same for all
        // the option sets below.
        bool direto;
    };
    // Comments, processing instructions, a namespace address containing a quote and a CDATA text
    // holding its own end mark split in two are left to libxml2. A comment outside the root is
    // enough for that.
    const Caso casos[] = {
        {"escapes de texto e de atributo",
         "<r xmlns=\"urn:a\" a=\"&quot;&lt;&gt;&amp;&#9;&#10;&#13;'\"><t>a &amp; b &lt; c &gt; d &#13; e \"f\"' "
         "&#9;&#10;</t></r>",
         true},
        {"acentos no texto e nos atributos", "<r a=\"a\xc3\xa7\xc3\xa3o\"><t>\xc3\xa7\xc3\xa3o \xe2\x82\xac</t></r>", true},
        {"vazios, prefixos e namespaces",
         "<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\" xmlns:q='ur\"n'><p:v/><w p:x=\"1\"></w><q:z/></p:r>", false},
        {"prefixos e namespaces", "<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><p:v/><w p:x=\"1\" xml:lang=\"pt\"></w></p:r>",
         true},
        {"CDATA", "<r><a><![CDATA[<x>&\r]]></a><b><![CDATA[]]></b></r>", true},
        {"CDATA com o marcador de fim", "<r><a><![CDATA[x]]]]><![CDATA[>y]]></a></r>", false},
        {"comentario", "<r><!-- c --><a/></r>", false},
        {"comentario fora da raiz", "<!-- c --><r/>", false},
        {"instrucao", "<r><?pi x?></r>", false},
        {"declaracao standalone", "<?xml version=\"1.0\" standalone=\"yes\"?><r/>", true},
        {"declaracao com outra codificacao", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>a</r>", true},
    };
    const int opcoes[] = {
        TSaveOption::NoDeclaration | TSaveOption::NoEmptyTags,
        TSaveOption::NoDeclaration,
        TSaveOption::NoEmptyTags,
        TSaveOption::AsXML,
        TSaveOption::AsXML | TSaveOption::NoXHTML | TSaveOption::NoDeclaration,
    };
    for (const Caso &c : casos) {
        for (const int o : opcoes) {
            SCOPED_TRACE(std::string(c.nome) + " / opcoes " + std::to_string(o));
            TVIVoXmlDocument doc;
            doc.LoadFromBytes(QByteArray(c.xml));
            doc.SaveOptions = o;
            const TextoDireto t = ambosOsTextos(doc);
            // Checked in both directions, so the direct writer can neither take on a document it
            // should leave nor quietly give up one it should write.
            EXPECT_EQ(t.direto.has_value(), c.direto);
            if (t.direto)
                EXPECT_EQ(t.direto->toStdString(), t.libxml2.toStdString());
            // The public method must give the same bytes whichever of the two writers it ends up
            // using.
            EXPECT_EQ(doc.XmlBytes().toStdString(), t.libxml2.toStdString());
        }
    }

    // Formatting is libxml2's.
    TVIVoXmlDocument formatado(u"r"_s);
    formatado.Root()->AddChild(u"a"_s);
    // A new document's default options ask for formatting, and that alone makes the direct writer
    // decline.
    EXPECT_FALSE(TextoDaArvoreDireto(formatado.handle(), formatado.SaveOptions).has_value());

    // A writer's tree: built in memory, never parsed.
    TVIVoXmlDocument doc;
    doc.SaveOptions = TSaveOption::NoDeclaration | TSaveOption::NoEmptyTags;
    doc.setRoot(doc.CreateElement(u"NFe"_s, u"http://www.portalfiscal.inf.br/nfe"_s));
    TVIVoXmlNode *inf = doc.Root()->AddChild(u"infNFe"_s);
    inf->SetAttribute(u"versao"_s, u"4.00"_s);
    // Quotes, angle brackets, a tab and a line break in one attribute, because attributes need
    // escapes that plain text does not.
    inf->SetAttribute(u"Id"_s, u"NFe1 \"<&>\"\t\n"_s);
    inf->AddChild(u"xObs"_s)->setText(u"Ação & <teste>\r\n ]]> fim"_s);
    inf->AddChild(u"vazio"_s);
    inf->AddChild(u"qr"_s)->setContent(u"<![CDATA[https://x?p=1&q=<2>]]>"_s);
    inf->AddChild(u"dois"_s)->setText(u"a"_s);
    // Item 3 is the element "dois", after xObs, vazio and qr at 0 to 2, so it receives a second
    // text after its "a".
    inf->Childrens().Items(3)->setText(u"b"_s);
    const TextoDireto t = ambosOsTextos(doc);
    ASSERT_TRUE(t.direto.has_value());
    EXPECT_EQ(t.direto->toStdString(), t.libxml2.toStdString());
    EXPECT_TRUE(t.direto->startsWith("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\""));
}

// A field's text has no wrapper until its children are asked for; then the
// wrappers follow libxml2's children as always, whatever was written before.
TEST(XmlLayer, ATextWrittenWithoutAWrapperIsWrappedWhenAskedFor)
{
    struct Caso
    {
        const char *nome;
        // Writes the content to be checked, before any wrapper for a child has been asked for.
        std::function<void(TVIVoXmlNode *)> escrever;
        const char *esperado; // the children's kinds: t text, e element, c CDATA
        const char *texto;
    };
    // Texts written one after another must become one node, but an element or a CDATA section
    // between or after them keeps them apart. Lengths of 15 bytes, 16 bytes and more appear, so
    // the result cannot depend on how long a text is.
    const Caso casos[] = {
        {"um texto", [](TVIVoXmlNode *f) { f->setText(u"a"_s); }, "t", "<f>a</f>"},
        {"dois textos juntam-se", [](TVIVoXmlNode *f) { f->setText(u"a"_s); f->setText(u"b"_s); }, "t", "<f>ab</f>"},
        {"textos curtos e longos juntam-se",
         [](TVIVoXmlNode *f) {
             f->setText(u"123456789012345"_s);
             f->setText(u"ação & <x> com mais de quinze bytes"_s);
             f->setText(u"b"_s);
         },
         "t", "<f>123456789012345ação &amp; &lt;x&gt; com mais de quinze bytesb</f>"},
        {"um texto longo", [](TVIVoXmlNode *f) { f->setText(u"1234567890123456"_s); }, "t", "<f>1234567890123456</f>"},
        {"texto, elemento, texto",
         [](TVIVoXmlNode *f) {
             f->setText(u"a"_s);
             f->AddChild(u"x"_s);
             f->setText(u"b"_s);
         },
         "tet", "<f>a<x/>b</f>"},
        {"texto e CDATA", [](TVIVoXmlNode *f) { f->setContent(u"a"_s); f->setContent(u"<![CDATA[<b>]]>"_s); }, "tc",
         "<f>a<![CDATA[<b>]]></f>"},
        {"ligado de fora",
         [](TVIVoXmlNode *f) {
             f->setText(u"a"_s);
             xmlNodePtr e = xmlNewDocNode(f->handle()->doc, nullptr, reinterpret_cast<const xmlChar *>("x"), nullptr);
             xmlAddChild(f->handle(), e);
             // The text written before this node has no wrapper yet; wrapping the linked child
             // must still leave the text first, as "te" requires.
             EXPECT_EQ(f->wrapLinkedChild(e)->handle(), e);
         },
         "te", "<f>a<x/></f>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoXmlDocument doc(u"raiz"_s);
        TVIVoXmlNode *f = doc.Root()->AddChild(u"f"_s);
        c.escrever(f);
        QString tipos;
        // The first request for the children, which is what makes the missing wrappers.
        for (const auto &filho : f->Childrens()) {
            EXPECT_EQ(filho->Parent(), f);
            tipos += filho->NodeType() == TVIVoXmlNodeType::ntText    ? u't'
                     : filho->NodeType() == TVIVoXmlNodeType::ntCData ? u'c'
                                                                      : u'e';
        }
        EXPECT_EQ(tipos, QString::fromLatin1(c.esperado));
        EXPECT_EQ(f->OuterXml(), QString::fromUtf8(c.texto));
        // The wrappers now stand for every child: another text is wrapped as
        // it is written, and removing the text frees only it.
        f->AddChild(u"y"_s)->setText(u"z"_s);
        // The element y stands between the earlier content and this text, so the two cannot join.
        // That gives two children more than before.
        f->setText(u"w"_s);
        EXPECT_EQ(f->Childrens().Count(), int(qstrlen(c.esperado)) + 2);
        // In every case the first child is a text, so one child fewer must remain and the others
        // stay untouched.
        f->Childrens().Remove(f->Childrens().Items(0));
        EXPECT_EQ(f->Childrens().Count(), int(qstrlen(c.esperado)) + 1);
    }
}

// A wrapper moved into another document outlives the one it was made in.
TEST(XmlLayer, AWrapperMovedOutlivesItsFirstDocument)
{
    TVIVoXmlDocument destino(u"raiz"_s);
    {
        TVIVoXmlDocument origem(u"outra"_s);
        // The group belongs to the pointer until it is appended, so it is still free to move to
        // another document.
        auto grupo = origem.CreateElement(u"g"_s);
        grupo->AddChild(u"a"_s)->setText(u"1"_s);
        xmlNodePtr no = grupo->handle();
        xmlUnlinkNode(no);
        // The raw nodes are unlinked and handed to the other document first; otherwise they would
        // still refer to the one destroyed at the end of this block.
        xmlSetTreeDoc(no, destino.handle());
        destino.Root()->AppendChild(std::move(grupo));
    }
    EXPECT_EQ(destino.Root()->OuterXml(), u"<raiz><g><a>1</a></g></raiz>");
    // Removing the group after its first document is gone shows that releasing node and wrapper no
    // longer needs that document.
    destino.Root()->Childrens().Remove(destino.Root()->Childrens().Items(0));
    EXPECT_EQ(destino.Root()->OuterXml(), u"<raiz/>");
}

// Attributes and namespaces stepped through like the children, an attribute
// renamed, dates read in a format, and a document through a stream.
TEST(XmlLayer, AttributesNamespacesDatesAndStreams)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<r xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" versao=\"4.00\" Id=\"NFe1\"><d>2024-01-15</d>"
                    "<t>10:30:05</t><dt>15/01/2024 10:30</dt></r>"_s);
    TVIVoXmlNode *r = doc.Root();
    TVIVoXmlAttribute a;
    // Each call moves to the next attribute in document order. The call after the last returns
    // false, and the one after that starts again.
    ASSERT_TRUE(r->GetNextAttribute(a));
    EXPECT_EQ(a.Name, u"versao");
    EXPECT_EQ(a.Content, u"4.00");
    ASSERT_TRUE(r->GetNextAttribute(a));
    EXPECT_EQ(a.Name, u"Id");
    EXPECT_FALSE(r->GetNextAttribute(a));
    EXPECT_TRUE(r->GetNextAttribute(a));
    EXPECT_EQ(a.Name, u"versao") << "starts again after the last";
    TVIVoXmlNamespace ns;
    // Namespace declarations are stepped through on their own and do not appear among the
    // attributes.
    ASSERT_TRUE(r->GetNextNamespace(ns));
    EXPECT_EQ(ns.Prefixo, u"a");
    EXPECT_EQ(ns.Content, u"urn:a");
    ASSERT_TRUE(r->GetNextNamespace(ns));
    EXPECT_EQ(ns.Prefixo, u"b");
    EXPECT_FALSE(r->GetNextNamespace(ns));

    r->RenameAttribute(u"Id"_s, u"ID"_s);
    EXPECT_FALSE(r->HasAttribute(u"Id"_s));
    EXPECT_EQ(r->Attribute(u"ID"_s), u"NFe1");
    try {
        // An empty name must be refused before anything changes, so the attribute is read again
        // below with its value intact.
        r->RenameAttribute(u"ID"_s, QString());
        ADD_FAILURE() << "an empty name was taken";
    } catch (const EVIVoXmlException &e) {
        EXPECT_EQ(e.message(), u"O nome do atributo não pode ser vazio.");
    }
    EXPECT_EQ(r->Attribute(u"ID"_s), u"NFe1");

    EXPECT_EQ(r->Childrens().Find(u"d"_s)->AsDate(u"yyyy-MM-dd"_s), QDate(2024, 1, 15));
    EXPECT_EQ(r->Childrens().Find(u"t"_s)->AsTime(u"HH:mm:ss"_s), QTime(10, 30, 5));
    EXPECT_EQ(r->Childrens().Find(u"dt"_s)->AsDateTime(u"dd/MM/yyyy HH:mm"_s),
              QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
    // A text that does not fit the format throws, so a caller never mistakes it for an empty date.
    EXPECT_THROW(r->Childrens().Find(u"d"_s)->AsDate(u"dd/MM/yyyy"_s), EVIVoXmlException);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // One byte in front moves the position, which shows that saving writes where the stream stands
    // and not at its start.
    buffer.write("x");
    doc.SaveOptions = TSaveOption::NoDeclaration | TSaveOption::AsXML;
    doc.SaveToStream(buffer);
    EXPECT_EQ(buffer.data().mid(1), doc.XmlBytes());
    // Reading starts at the current position too; from 0 the leading x would make the text
    // malformed.
    buffer.seek(1);
    TVIVoXmlDocument lido;
    lido.LoadFromStream(buffer);
    EXPECT_EQ(lido.Root()->Attribute(u"ID"_s), u"NFe1");
    EXPECT_EQ(lido.Root()->Childrens().Find(u"d"_s)->Content(), u"2024-01-15");
    QBuffer grande;
    // The text is 3 + 64 + 4 = 71 bytes, over the limit of 32 set below.
    grande.setData(QByteArray("<r>") + QByteArray(64, 'a') + QByteArray("</r>"));
    grande.open(QIODevice::ReadOnly);
    XmlParseLimits pequeno;
    pequeno.maxBytes = 32;
    EXPECT_THROW(lido.LoadFromStream(grande, pequeno), EVIVoXmlException);
    EXPECT_EQ(lido.Root()->Attribute(u"ID"_s), u"NFe1") << "a refused text leaves the tree";
}
