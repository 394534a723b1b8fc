/*
 * Feeds text or bytes to the XML parser and writers and compares the resulting tree, field values
 * or output string with literals. The lower tests cover the document and node classes; the later
 * ones cover the typed reader, the group reader, the signature and the joining of an NF-e with its
 * protocol, which work on the same kind of XML. Each test builds its own objects, so nothing
 * carries over between them. Within a test the order counts: a reader answers from the group
 * selected last, and a writer from the fields set before the call. Failure has two forms: loading
 * throws EVIVoXmlException, while GerarXML returns false.
 */
#include "fiscal/nfe/Decimal.h"
#include "fiscal/nfe/Errors.h"
#include "fiscal/nfe/xml/Gerador.h"
#include "fiscal/nfe/xml/Leitor.h"
#include "fiscal/nfe/xml/ProcNFe.h"
#include "fiscal/nfe/xml/Signature.h"
#include "fiscal/nfe/xml/XmlDocument.h"
#include "fiscal/nfe/xml/XmlWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace vx::nfe;
using namespace Qt::StringLiterals;

namespace {

// One refused document; the name is streamed into the failure message, because the loop would
// otherwise not tell which input was accepted.
struct HostileCase
{
    const char *name;
    QByteArray xml;
};

// Reserves the full size first, so the appends do not reallocate; zero times gives an empty array.
QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

// Each input gets a fresh document, so one refusal cannot influence the next. EXPECT_THROW names
// the type: an exception of another class fails the test just as acceptance does. The doctype case
// uses no entity at all, which makes the DOCTYPE itself enough for a refusal, and &nbsp; is
// refused because XML predefines only amp, lt, gt, quot and apos.
TEST(XmlLayer, HostileInputsAreRefused)
{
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
        TVIVoXmlDocument doc;
        EXPECT_THROW(doc.LoadFromBytes(c.xml), EVIVoXmlException) << c.name;
    }
}

TEST(XmlLayer, OddButValidInputsReadCorrectly)
{
    TVIVoXmlDocument doc;
    // Two traps in one input: the three bytes of the UTF-8 byte order mark stand before the
    // declaration, and the comment holds a closing tag that must not end the root.
    doc.LoadFromBytes("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><!-- </NFe> --><x>ok</x></NFe>");
    ASSERT_NE(doc.Root(), nullptr);
    EXPECT_EQ(doc.Root()->Name(), u"NFe");
    EXPECT_EQ(doc.Root()->Childrens().Find(u"x"_s)->Content(), u"ok");

    TVIVoXmlDocument latin;
    // The byte E3 is "ã" in ISO-8859-1 but an incomplete sequence in UTF-8, so this passes only if
    // the declared encoding is honoured.
    latin.LoadFromBytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>S\xE3o Paulo</a>");
    EXPECT_EQ(latin.Root()->Content(), u"São Paulo");
}

// The text mixes closing tags, an entity, both CDATA delimiters and quotes. If the writer let any
// markup through, the x element would show up as a sibling and the count of one would fail; if it
// escaped twice, the content would differ.
TEST(XmlLayer, InjectionStringsReadBackUnchanged)
{
    const QString hostile = u"</xNome><x>1</x>&amp; ]]> <![CDATA[ x ]]> \"'<"_s;
    TVIVoXmlDocument doc(u"root"_s);
    doc.SaveOptions = TSaveOption::NoDeclaration;
    doc.Root()->AddChild(u"xNome"_s)->setText(hostile);
    TVIVoXmlDocument back;
    back.LoadFromBytes(doc.XmlBytes());
    ASSERT_EQ(back.Root()->Elements().size(), 1u);
    EXPECT_EQ(back.Root()->Childrens().Find(u"xNome"_s)->Content(), hostile);
}

TEST(XmlLayer, NodesFindAndSerialise)
{
    TVIVoXmlDocument doc(u"root"_s);
    // A name given to AddChild keeps its prefix, so Find with the bare name misses it and
    // FindAnyNs is needed.
    doc.Root()->AddChild(u"ns2:CNPJ"_s);
    EXPECT_EQ(doc.Root()->Childrens().Find(u"CNPJ"_s), nullptr);
    EXPECT_NE(doc.Root()->Childrens().FindAnyNs(u"CNPJ"_s), nullptr);

    TVIVoXmlDocument parsed;
    // A parsed element is found by its local name even though the source has the ns2 prefix; the
    // same Find therefore behaves differently on built and on loaded trees.
    parsed.LoadFromXml(u"<r xmlns:ns2=\"urn:x\"><ns2:CNPJ>1</ns2:CNPJ></r>"_s);
    EXPECT_NE(parsed.Root()->Childrens().Find(u"CNPJ"_s), nullptr);

    TVIVoXmlNode *n = doc.Root()->AddChild(u"t"_s);
    // setContent appends: "a" followed by "b" reads "ab". Code that wants to replace a value
    // cannot rely on a second call.
    n->setContent(u"a"_s);
    n->setContent(u"b"_s);
    EXPECT_EQ(n->Content(), u"ab");
    TVIVoXmlNode *c = doc.Root()->AddChild(u"c"_s);
    // Content already wrapped in CDATA is written as it is; escaping it would turn the section
    // into plain text.
    c->setContent(u"<![CDATA[<]]>"_s);
    EXPECT_EQ(c->OuterXml(), u"<c><![CDATA[<]]></c>");

    // A document without a root still serialises to the bare declaration.
    TVIVoXmlDocument empty;
    EXPECT_EQ(empty.Xml().trimmed(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // NoEmptyTags writes an opening and a closing tag in place of the short form, and the options
    // combine as flags.
    doc.SaveOptions = TSaveOption::NoDeclaration | TSaveOption::NoEmptyTags;
    EXPECT_TRUE(doc.Xml().startsWith(u"<root><ns2:CNPJ></ns2:CNPJ>"));

    // The pointer is the cursor: null starts at the first child, and each call moves it on. After
    // b the call returns false, and the one after that begins again at a, so a loop has to stop at
    // the first false.
    TVIVoXmlNode *it = nullptr;
    TVIVoXmlDocument two;
    two.LoadFromXml(u"<r><a/><b/></r>"_s);
    EXPECT_TRUE(two.Root()->GetNextChild(it));
    EXPECT_TRUE(two.Root()->GetNextChild(it));
    EXPECT_FALSE(two.Root()->GetNextChild(it));
    EXPECT_TRUE(two.Root()->GetNextChild(it));
    EXPECT_EQ(it->Name(), u"a");
}

// The second text closes a while b is still open. The tree of the first load has to survive the
// exception, so a caller can catch it and go on using the document.
TEST(XmlLayer, FailedLoadKeepsPreviousTree)
{
    TVIVoXmlDocument doc;
    doc.LoadFromXml(u"<a>1</a>"_s);
    EXPECT_THROW(doc.LoadFromXml(u"<a><b></a>"_s), EVIVoXmlException);
    EXPECT_EQ(doc.Root()->Content(), u"1");
}

TEST(XmlLayer, TypedContent)
{
    // Builds a one-node document for each reading; intString sets FloatIsIntString, which tells
    // the reader that the digits carry implied decimals.
    auto read = [](const QString &text, TVIVoTipoCampo t, bool intString = false) {
        TVIVoXmlDocument doc(u"x"_s);
        doc.Root()->setText(text);
        doc.Root()->FloatIsIntString = intString;
        return ObterConteudoDaTag(doc.Root(), t);
    };
    // tcDe2 accepts both a decimal point and the Brazilian form with a thousands dot and decimal
    // comma. With FloatIsIntString the last two digits are the decimals: 987654 gives 9876.54, and
    // a lone 5 gives 0.05.
    EXPECT_EQ(read(u"9876.54"_s, TVIVoTipoCampo::tcDe2).value<Decimal>().toString(2), u"9876.54");
    EXPECT_EQ(read(u"9.876,54"_s, TVIVoTipoCampo::tcDe2).value<Decimal>().toString(2), u"9876.54");
    EXPECT_EQ(read(u"987654"_s, TVIVoTipoCampo::tcDe2, true).value<Decimal>().toString(2), u"9876.54");
    EXPECT_EQ(read(u"5"_s, TVIVoTipoCampo::tcDe2, true).value<Decimal>().toString(2), u"0.05");
    // An integer field loses its sign here: "-5" reads as 5.
    EXPECT_EQ(read(u"-5"_s, TVIVoTipoCampo::tcInt).toInt(), 5);
    // The expected value is 10:30 as local time, the clock time in the text, without its -03:00
    // offset.
    EXPECT_EQ(read(u"2024-01-15T10:30:00-03:00"_s, TVIVoTipoCampo::tcDatHor).toDateTime(),
              QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
    // A missing node is legal input and yields zero for a decimal field, so callers need no null
    // check for optional tags.
    EXPECT_EQ(ObterConteudoDaTag(nullptr, TVIVoTipoCampo::tcDe2).value<Decimal>().toString(2), u"0.00");
    EXPECT_EQ(NormalizarBooleanoXml(u"TRUE"_s), u"True");
    // Only element names lose their prefix; the prefixed attribute stays.
    EXPECT_EQ(RemoverPrefixosNFSe(u"<ns2:a ns2:x=\"1\"></ns2:a>"_s), u"<a ns2:x=\"1\"></a>");
}

// rExtrai selects the nth group of a name, and the later rCampo and rAtributo calls read from it.
// The group inside the comment does not count, so number 2 is the one with cStat 101 and number 4
// does not exist.
TEST(Leitor, FindsGroupsAndFieldsInTheParsedReply)
{
    TLeitor l;
    l.Arquivo = u"<ret><!-- <protNFe><chNFe>falso</chNFe></protNFe> -->"
                "<protNFe versao='4.00'><infProt><CSTAT>100</CSTAT><chNFe>1</chNFe></infProt></protNFe>"
                "<protNFe><infProt Id=\"ID2\"><cStat>101</cStat><xMotivo>A &amp; B</xMotivo></infProt></protNFe>"
                "<protNFe><infProt><cStat>102</cStat></infProt></protNFe></ret>"_s;
    EXPECT_FALSE(l.rExtrai(1, u"protNFe"_s, {}, 2).isEmpty());
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcInt, u"cStat"_s).toInt(), 101);
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"xMotivo"_s).toString(), u"A & B");
    EXPECT_EQ(l.rAtributo(u"Id"_s, u"infProt"_s), u"ID2");
    EXPECT_TRUE(l.rExtrai(1, u"protNFe"_s, {}, 4).isEmpty());
    // Selects again, because the reads below must come from the first group. Its tag is written
    // CSTAT and is found as cstat, so field names ignore case; its attribute is in single quotes.
    l.rExtrai(1, u"protNFe"_s, {}, 1);
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"cstat"_s).toString(), u"100");
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"chNFe"_s).toString(), u"1");
    EXPECT_EQ(l.rAtributo(u"versao"_s), u"4.00");
    // Naming infProt as the third argument gives an empty string, although the two-argument call
    // finds the same field.
    EXPECT_EQ(l.rCampo(TVIVoTipoCampo::tcStr, u"chNFe"_s, u"infProt"_s).toString(), u"");
}

TEST(Signature, TextWriterAndReader)
{
    TSignature s;
    EXPECT_TRUE(s.GerarXML());
    EXPECT_TRUE(s.Gerador().ArquivoFormatoXML.contains(u"<DigestValue></DigestValue>"));
    // A certificate of 1800 characters makes GerarXML return false, yet the text is still produced
    // in full: here false reports an alert and does not mean missing output.
    s.X509Certificate = QString(1800, u'A');
    EXPECT_FALSE(s.GerarXML());
    EXPECT_TRUE(s.Gerador().ArquivoFormatoXML.contains(QString(1800, u'A')));

    TVIVoXmlDocument doc;
    // The reader has to match ds:-prefixed elements by local name, and URI keeps its leading "#".
    doc.LoadFromXml(u"<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
                    "<ds:Reference URI=\"#NFe1\"><ds:DigestValue>d</ds:DigestValue></ds:Reference></ds:SignedInfo>"
                    "<ds:SignatureValue>s</ds:SignatureValue><ds:KeyInfo><ds:X509Data>"
                    "<ds:X509Certificate>c</ds:X509Certificate></ds:X509Data></ds:KeyInfo></ds:Signature>"_s);
    TSignature r;
    LerSignature(doc.Root(), r);
    EXPECT_EQ(r.URI, u"#NFe1");
    EXPECT_EQ(r.DigestValue, u"d");
    EXPECT_EQ(r.SignatureValue, u"s");
    EXPECT_EQ(r.X509Certificate, u"c");
}

// The chNFe of the protocol must equal the 44 digits after "NFe" in the Id of the signed file. The
// second pair differs only near the end of the key (123 against 124 in the note number, and the
// last digit), and it must leave the output empty.
TEST(ProcNFe, JoinsOnlyTheProtocolOfTheSameKey)
{
    const QString nfe = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                        "<infNFe versao=\"4.00\" Id=\"NFe35190511222333000181550010000001231582017367\"><x>1</x>"
                        "</infNFe></NFe>"_s;
    TProcNFe p;
    p.Versao = u"4.00"_s;
    p.XML_NFe = nfe;
    p.XML_prot = u"<protNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infProt>"
                 "<chNFe>35190511222333000181550010000001231582017367</chNFe><nProt>1</nProt></infProt></protNFe>"_s;
    ASSERT_TRUE(p.GerarXML()) << p.ListaDeAlertas().join(u"\n").toStdString();
    EXPECT_TRUE(p.XmlProcessado().startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc"));
    EXPECT_TRUE(p.XmlProcessado().contains(u"<protNFe"));

    TProcNFe other;
    other.XML_NFe = nfe;
    other.XML_prot = u"<protNFe versao=\"4.00\"><infProt><chNFe>35190511222333000181550010000001241582017360"
                     "</chNFe></infProt></protNFe>"_s;
    EXPECT_FALSE(other.GerarXML());
    EXPECT_TRUE(other.XmlProcessado().isEmpty());

    // All protocol fields are set but there is no NF-e text or path, so GerarXML fails.
    TProcNFe fields;
    fields.Versao = u"4.00"_s;
    fields.verAplic = u"SV-RS"_s;
    fields.chNFe = u"43190511222333000181550010000001231582017367"_s;
    fields.nProt = u"143190000000001"_s;
    fields.dhRecbto = QDateTime(QDate(2019, 5, 2), QTime(10, 0));
    fields.cStat = 100;
    TLeitor l;
    // Composed from the fields only when no NF-e file exists: nothing to join.
    EXPECT_FALSE(fields.GerarXML());
}

// The protocol composed from the fields of the wrapper: the key comes from the
// signed file, the offset from the state of the authoriser (SV-RS: the state
// of the key), cMsg and xMsg are always written.
TEST(ProcNFe, ComposesTheProtocolFromItsFields)
{
    // Deletes the folder on leaving the test, so it has to outlive each GerarXML that reads the
    // path.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"nfe.xml"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
            "<infNFe versao=\"4.00\" Id=\"NFe43190511222333000181550010000001231582017367\"><x>1</x></infNFe></NFe>");
    // Closing flushes the buffered text to disk before GerarXML opens the file by path.
    f.close();

    struct Case { QString verAplic, versao, dh; };
    // All three share a key starting with 43 and the local time 10:00. SV-RS takes -03:00 from
    // that key, AM gets -04:00 despite it, and the 2.00 case has no offset.
    const Case cases[] = {
        {u"SV-RS_1.0"_s, u"4.00"_s, u"2019-05-02T10:00:00-03:00"_s},
        {u"AM4.0"_s, u"4.00"_s, u"2019-05-02T10:00:00-04:00"_s},
        {u"SP_NFE"_s, u"2.00"_s, u"2019-05-02T10:00:00"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verAplic.toStdString());
        TProcNFe p;
        p.PathNFe = path;
        p.Versao = c.versao;
        p.verAplic = c.verAplic;
        p.tpAmb = TVIVoTipoAmbiente::taHomologacao;
        p.nProt = u"143190000000001"_s;
        p.digVal = u"abc="_s;
        p.dhRecbto = QDateTime(QDate(2019, 5, 2), QTime(10, 0));
        p.cStat = 100;
        p.xMotivo = u"Autorizado o uso da NF-e"_s;
        ASSERT_TRUE(p.GerarXML()) << p.ListaDeAlertas().join(u"\n").toStdString();
        // chNFe was left empty above; GerarXML fills it from the file's Id, and likewise leaves
        // the composed protocol in XML_prot.
        EXPECT_EQ(p.chNFe, u"43190511222333000181550010000001231582017367");
        const QString out = p.XmlProcessado();
        const QString expected =
            u"<protNFe versao=\"%1\"><infProt Id=\"ID143190000000001\"><tpAmb>2</tpAmb><verAplic>%2</verAplic>"
            "<chNFe>43190511222333000181550010000001231582017367</chNFe><dhRecbto>%3</dhRecbto>"
            "<nProt>143190000000001</nProt><digVal>abc=</digVal><cStat>100</cStat>"
            "<xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg>0</cMsg><xMsg></xMsg></infProt></protNFe>"_s
                .arg(c.versao, c.verAplic, c.dh);
        EXPECT_TRUE(out.contains(expected))
            << out.toStdString();
        EXPECT_FALSE(p.XML_prot.isEmpty());
    }

    // Neither key nor protocol number: nothing to compose, the alert says why.
    TProcNFe none;
    // A path to a file that does not exist is handled as a failed result with alerts, not an
    // exception.
    none.PathNFe = dir.filePath(u"missing.xml"_s);
    EXPECT_FALSE(none.GerarXML());
    EXPECT_EQ(none.ListaDeAlertas().size(), 3);
    EXPECT_TRUE(none.XmlProcessado().isEmpty());
}
