/*
 * Checks the A1 certificate, the XML signature made with it, its verification and the canonical
 * form both rest on. Documents are signed in the tree, written to bytes and parsed again, so a
 * verifier sees what a receiver would. Two paths are held against a reference: the direct
 * verification against xmlsec, and the direct canonical writer against libxml2. The raw libxml2
 * documents belong to the tests, which free them after the last use of their nodes.
 */
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/crypto/FormaCanonica.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include "tests/support/StandIn.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

using namespace vx::dfe;
using namespace Qt::StringLiterals;

namespace {

// Loads a test certificate valid for the given number of days. The password is copied first
// because loading empties the array it receives, and the shared test data must keep its own.
CertificadoA1 load(bool legacy = false, int days = 365)
{
    const auto &t = vx::test::testCertificate(legacy, days);
    QByteArray password = t.password;
    return CertificadoA1::carregar(t.pkcs12, password);
}

// Builds a small NFe whose infNFe is signed, with the Signature appended as the root's last child;
// tests below find it by that position. The note holds accents, an ampersand and angle brackets,
// so escaping takes part in the digest.
std::unique_ptr<TVIVoXmlDocument> signedSample(const QString &value = u"100.00"_s)
{
    auto doc = std::make_unique<TVIVoXmlDocument>(u"NFe"_s, u"http://www.portalfiscal.inf.br/nfe"_s);
    doc->SaveOptions = TSaveOption::AsXML;
    TVIVoXmlNode *inf = doc->Root()->AddChild(u"infNFe"_s);
    inf->SetAttribute(u"versao"_s, u"4.00"_s);
    inf->SetAttribute(u"Id"_s, u"NFe35190511222333000181550010000001231582017367"_s);
    inf->AddChild(u"vNF"_s)->setText(value);
    inf->AddChild(u"xObs"_s)->setText(u"Ação & <teste>"_s);
    const CertificadoA1 cert = load();
    AssinadorXml::assinar(*doc, doc->Root()->Childrens().Find(u"infNFe"_s), doc->Root(), cert);
    return doc;
}

} // namespace

TEST(Certificado, OpensModernAndLegacyFilesAndWipesThePassword)
{
    for (bool legacy : {false, true}) {
        const auto &t = vx::test::testCertificate(legacy);
        QByteArray password = t.password;
        const CertificadoA1 c = CertificadoA1::carregar(t.pkcs12, password);
        // The password is wiped on success, and below also when the file could not be opened with
        // it.
        EXPECT_TRUE(password.isEmpty());
        EXPECT_EQ(c.cnpj(), u"11222333000181");
        EXPECT_NO_THROW(c.verificarValidade());
    }
    QByteArray wrong = "errada";
    EXPECT_THROW(CertificadoA1::carregar(vx::test::testCertificate().pkcs12, wrong), EVIVoDFeException);
    EXPECT_TRUE(wrong.isEmpty());
}

TEST(Certificado, ExpiredGivesTheMessage)
{
    // Two years ahead of the real clock, past the 365 days for which load asks, so the certificate
    // is expired without waiting or touching the system time.
    class Later : public vx::Clock
    {
    public:
        QDateTime now() const override { return QDateTime::currentDateTime().addYears(2); }
    };
    const CertificadoA1 c = load();
    try {
        c.verificarValidade(Later());
        FAIL() << "expired certificate accepted";
    } catch (const EVIVoDFeException &e) {
        EXPECT_TRUE(e.message().startsWith(u"Data de Validade do Certificado já expirou: "));
        // The message shows the local date, so the expiry must be converted before formatting;
        // near midnight the UTC date could be another day.
        EXPECT_TRUE(e.message().endsWith(c.validoAte().toLocalTime().toString(u"dd/MM/yyyy"_s)));
    }
}

TEST(AssinadorXml, SignsAndVerifiesAndDetectsChanges)
{
    // Declared outside the try block because the document is needed after it; the handler only
    // turns a signing error into a readable failure.
    std::unique_ptr<TVIVoXmlDocument> doc;
    try {
        doc = signedSample();
    } catch (const vx::Error &e) {
        FAIL() << e.message().toStdString() << " / " << e.detail().toStdString();
    }
    const QByteArray bytes = doc->XmlBytes();
    EXPECT_FALSE(bytes.contains("\n<SignedInfo")) << "no whitespace inside the signature";
    vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"dfe"_s, u"assinatura-infNFe-assinado.xml"_s, bytes);

    TSignature s;
    // The Signature has its own namespace, different from that of the NFe around it, so it is
    // looked up without regard to namespace.
    LerSignature(doc->Root()->Childrens().FindAnyNs(u"Signature"_s), s);
    EXPECT_EQ(s.URI, u"#NFe35190511222333000181550010000001231582017367");
    EXPECT_FALSE(s.DigestValue.isEmpty());
    EXPECT_FALSE(s.X509Certificate.contains(u'\n'));

    xmlDocPtr good = parseXmlSafely(bytes);
    // The Signature was appended last, so it is the root's last child. The name passed along is
    // the element the signature is expected to cover.
    auto v = AssinadorXml::verificar(good, xmlGetLastChild(xmlDocGetRootElement(good)), u"infNFe"_s);
    EXPECT_TRUE(v.valida) << v.mensagem.toStdString();
    xmlFreeDoc(good);

    QByteArray altered = bytes;
    // The signature itself stays intact; only the content under the digest changes.
    altered.replace("<vNF>100.00</vNF>", "<vNF>1.00</vNF>");
    xmlDocPtr bad = parseXmlSafely(altered);
    v = AssinadorXml::verificar(bad, xmlGetLastChild(xmlDocGetRootElement(bad)), u"infNFe"_s);
    EXPECT_FALSE(v.valida);
    xmlFreeDoc(bad);
}

namespace {

// Finds the first element with this local name in document order, whatever its namespace, or null.
// It searches the node, its descendants and also the siblings that follow, so a search meant for
// one element's inside must start from its children.
xmlNodePtr primeiro(xmlNodePtr n, const char *nome)
{
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
        if (xmlNodePtr f = primeiro(n->children, nome))
            return f;
    }
    return nullptr;
}

} // namespace

// The signature is made over the canonical form of the element as it stands
// in the tree; xmlsec, verifying the written text on its own, must find the
// same digest whatever the element holds: attributes out of order, escaped
// characters, comments, instructions and CDATA, namespaces declared above,
// on and inside it, inherited xml: attributes, the Signature inside it.
TEST(AssinadorXml, AssinaturaDoGrupoVerificaComoOXmlsecOLe)
{
    struct Caso
    {
        const char *nome;
        const char *xml;
        bool dentroDoAssinado; // the Signature goes inside the signed element
    };
    // Each document stresses one part of canonicalization. Among them, attributes must be sorted,
    // CDATA turned into text, namespace declarations carried down from above, and xml: attributes
    // inherited from ancestors that are not themselves signed.
    const Caso casos[] = {
        {"atributos fora de ordem e caracteres escapados",
         "<NFe xmlns=\"urn:a\"><inf versao=\"4\" Id=\"X1\" b=\"&quot;&lt;&amp;&#9;&#10;&#13;'\">"
         "<t>a &amp; b &lt; c &gt; d &#13; e \"f\"</t><vazio/></inf><depois>z</depois></NFe>",
         false},
        {"comentarios, instrucoes e CDATA",
         "<NFe xmlns=\"urn:a\"><!-- antes --><inf Id=\"X1\"><!-- c --><?pi x?><t><![CDATA[<a&b>]]></t>"
         "<u>\xc3\xa7\xc3\xa3o</u></inf></NFe>",
         false},
        {"namespaces com prefixo, redeclarados e desfeitos",
         "<r xmlns=\"urn:a\" xmlns:p=\"urn:p\" xmlns:n=\"urn:n\"><p:inf Id=\"X1\" p:at=\"1\" xmlns:q=\"urn:q\">"
         "<q:t xmlns=\"urn:b\">x<w xmlns:p=\"urn:p\"/></q:t><u xmlns=\"\">y</u></p:inf></r>",
         false},
        {"atributos xml: herdados de fora", "<a xml:lang=\"pt\" xmlns=\"urn:a\"><b xml:space=\"preserve\">"
                                             "<inf Id=\"X1\"><c>1</c></inf></b></a>",
         false},
        {"assinatura dentro do grupo assinado", "<Rps xmlns=\"urn:a\"><inf Id=\"X1\"><c>1</c></inf></Rps>", true},
    };
    const CertificadoA1 cert = load();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TVIVoXmlDocument doc;
        doc.SaveOptions = TSaveOption::AsXML;
        doc.LoadFromBytes(QByteArray(c.xml));
        TVIVoXmlNode *inf = nullptr;
        // Goes down through the first child element of each level until it meets inf, so in these
        // documents inf has to lie on that path.
        for (TVIVoXmlNode *n = doc.Root(); n && !inf;) {
            if (n->LocalName() == u"inf")
                inf = n;
            else
                n = n->Elements().empty() ? nullptr : n->Elements().front();
        }
        ASSERT_NE(inf, nullptr);
        // Either inside the signed element, where the enveloped-signature transform must take the
        // Signature out of the digest again, or beside it under the parent.
        TVIVoXmlNode *destino = c.dentroDoAssinado ? inf : inf->Parent();
        try {
            AssinadorXml::assinar(doc, inf, destino, cert);
        } catch (const vx::Error &e) {
            FAIL() << e.message().toStdString() << " / " << e.detail().toStdString();
        }
        const QByteArray bytes = doc.XmlBytes();
        // The written bytes are parsed anew, so the digest is recomputed from what was saved and
        // not from the tree that was signed.
        xmlDocPtr lido = parseXmlSafely(bytes);
        xmlNodePtr sig = primeiro(xmlDocGetRootElement(lido), "Signature");
        ASSERT_NE(sig, nullptr);
        const auto v = AssinadorXml::verificarComXmlsec(lido, sig, u"inf"_s);
        EXPECT_TRUE(v.valida) << v.mensagem.toStdString() << "\n" << bytes.toStdString();
        // The direct verification must accept the same document, including those whose canonical
        // form is not simple.
        EXPECT_TRUE(AssinadorXml::verificar(lido, sig, u"inf"_s).valida);
        xmlFreeDoc(lido);
    }
}

// A signature of the authorities' form is verified from the tree itself;
// whatever was done to the signed file, the verdict is xmlsec's own.
TEST(AssinadorXml, VerificacaoDaFormaDasAutoridadesDaOVereditoDoXmlsec)
{
    const QByteArray bytes = signedSample()->XmlBytes();
    // Cuts out the text between an opening tag without attributes and the next angle bracket, at
    // the tag's first occurrence.
    const auto valorDe = [&](const char *tag) {
        const QByteArray abre = QByteArray("<") + tag + '>';
        const qsizetype a = bytes.indexOf(abre) + abre.size();
        return bytes.mid(a, bytes.indexOf('<', a) - a);
    };
    const QByteArray assinatura = valorDe("SignatureValue"), resumo = valorDe("DigestValue");
    const qsizetype inicioDoInf = bytes.indexOf("<infNFe");
    // The 9 is the length of the closing tag, so the copy covers the whole element.
    const QByteArray inf = bytes.mid(inicioDoInf, bytes.indexOf("</infNFe>") + 9 - inicioDoInf);
    // Replaces the first occurrence only. It insists that the text is there, as a change that
    // found nothing to change would leave the genuine file and prove nothing.
    auto trocar = [&](const QByteArray &de, const QByteArray &para) {
        QByteArray b = bytes;
        EXPECT_TRUE(b.contains(de)) << de.constData();
        return b.replace(b.indexOf(de), de.size(), para);
    };
    // Another key's certificate in KeyInfo (the authority's: the tests'
    // end-entity certificates share one key).
    const QByteArray outroCertificado = [] {
        QByteArray pem = vx::test::TestIcpBrasil::instance().intermediatePem().toLatin1();
        pem.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "");
        return pem.replace('\n', "").replace('\r', "");
    }();
    QByteArray assinaturaTrocada = assinatura;
    // Swaps one character for another of the Base64 alphabet, so length and encoding stay good and
    // the failure has to come from the value.
    assinaturaTrocada[10] = assinaturaTrocada[10] == 'A' ? 'B' : 'A';
    QByteArray resumoTrocado = resumo;
    resumoTrocado[3] = resumoTrocado[3] == 'A' ? 'B' : 'A';
    struct Caso
    {
        const char *nome;
        QByteArray xml;
        bool valida;
    };
    // The flag follows from what canonicalization keeps. Comments disappear, and a character
    // reference or CDATA section becomes the plain text it stands for, so those files stay valid;
    // &#49; is simply the digit 1. A namespace prefix is kept as written, so adding one changes
    // the digest even though the namespace is the same. Line breaks inside Base64 do not count.
    const Caso casos[] = {
        {"intacta", bytes, true},
        {"valor alterado", trocar("<vNF>100.00</vNF>", "<vNF>1.00</vNF>"), false},
        {"atributo acrescentado ao grupo", trocar("<infNFe ", "<infNFe x=\"1\" "), false},
        {"comentário dentro do grupo", trocar("<vNF>", "<!-- nota --><vNF>"), true},
        {"texto do grupo com referência de caractere", trocar("<vNF>100.00", "<vNF>&#49;00.00"), true},
        {"DigestValue de outro conteúdo", trocar(resumo, resumoTrocado), false},
        {"DigestValue que não é Base64", trocar(resumo, "!!!!"), false},
        {"SignatureValue alterado", trocar(assinatura, assinaturaTrocada), false},
        {"SignatureValue cortado", trocar(assinatura, assinatura.left(assinatura.size() - 8)), false},
        {"SignatureValue em linhas", trocar(assinatura, assinatura.left(40) + "\n" + assinatura.mid(40)), true},
        {"certificado de outra chave", trocar(valorDe("X509Certificate"), outroCertificado), false},
        {"certificado que não é um certificado", trocar(valorDe("X509Certificate"), "QUJDRA=="), false},
        {"assinatura dentro do grupo assinado",
         [&] {
             QByteArray b = bytes;
             // The 12 is the length of the closing tag. The block is taken out whole and put back
             // as the last child of infNFe, where the enveloped-signature transform removes it
             // before the digest.
             const qsizetype a = b.indexOf("<Signature"), e = b.indexOf("</Signature>") + 12;
             const QByteArray sig = b.mid(a, e - a);
             b.remove(a, e - a);
             return b.insert(b.indexOf("</infNFe>"), sig);
         }(),
         true},
        {"grupo forjado com o mesmo Id antes do assinado",
         trocar("<infNFe ", QByteArray(inf).replace("<vNF>100.00</vNF>", "<vNF>1.00</vNF>") + "<infNFe "), false},
        {"grupo com prefixo de namespace",
         trocar("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">",
                "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:n=\"http://www.portalfiscal.inf.br/nfe\">")
             .replace("<infNFe ", "<n:infNFe ")
             .replace("</infNFe>", "</n:infNFe>"),
         false},
        {"texto do grupo em CDATA", trocar("&amp; &lt;teste&gt;", "<![CDATA[& <teste>]]>"), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        xmlDocPtr doc = parseXmlSafely(c.xml);
        xmlNodePtr sig = primeiro(xmlDocGetRootElement(doc), "Signature");
        ASSERT_NE(sig, nullptr);
        // Each verifier gets a freshly parsed tree, so nothing the first one does to its document
        // can influence the second.
        const auto xmlsec = AssinadorXml::verificarComXmlsec(doc, sig, u"infNFe"_s);
        xmlFreeDoc(doc);
        doc = parseXmlSafely(c.xml);
        sig = primeiro(xmlDocGetRootElement(doc), "Signature");
        const auto v = AssinadorXml::verificar(doc, sig, u"infNFe"_s);
        xmlFreeDoc(doc);
        // First xmlsec's verdict is held against the table, then the direct path against xmlsec,
        // down to the message and the reference. A wrong expectation in the table thus shows apart
        // from a disagreement between the two.
        EXPECT_EQ(xmlsec.valida, c.valida) << xmlsec.mensagem.toStdString();
        EXPECT_EQ(v.valida, xmlsec.valida) << v.mensagem.toStdString();
        EXPECT_EQ(v.mensagem, xmlsec.mensagem);
        EXPECT_EQ(v.referencia, xmlsec.referencia);
    }
}

namespace {

// libxml2's own Canonical XML 1.0 (no comments) of the element's subtree.
QByteArray canonicoDaLibxml2(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr fora)
{
    // Without an encoder the buffer collects the bytes in memory as UTF-8, the encoding canonical
    // XML requires.
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    EXPECT_TRUE(EscreverFormaCanonicaLibxml2(doc, raiz, fora, buf));
    // Copies the bytes, since the content belongs to the buffer and goes away when it is closed.
    QByteArray texto(reinterpret_cast<const char *>(xmlOutputBufferGetContent(buf)),
                     qsizetype(xmlOutputBufferGetSize(buf)));
    xmlOutputBufferClose(buf);
    return texto;
}

} // namespace

// The canonical form written straight from the tree is libxml2's, byte for
// byte, for every tree it takes on; what it does not take on it leaves to
// libxml2, and the trees the writers build (no namespace on the elements
// below the root) are among those it takes.
TEST(FormaCanonica, DiretaIgualADaLibxml2)
{
    struct Caso
    {
        const char *nome;
        const char *xml;
        bool direta;
    };
    // The flag says whether the direct writer takes the tree on. In these rows it does so for
    // elements with no namespace or a default one declared above, and declines prefixes,
    // declarations inside the element, namespaced or inherited xml: attributes and processing
    // instructions.
    const Caso casos[] = {
        {"atributos fora de ordem e caracteres escapados",
         "<NFe xmlns=\"urn:a\"><inf versao=\"4\" Id=\"X1\" b=\"&quot;&lt;&gt;&amp;&#9;&#10;&#13;'\">"
         "<t>a &amp; b &lt; c &gt; d &#13; e \"f\"&#9;&#10;</t><vazio/></inf><fim>z</fim></NFe>",
         true},
        {"comentarios, CDATA e acentos",
         "<NFe xmlns=\"urn:a\"><inf Id=\"X1\"><!-- c --><t><![CDATA[<a&b>\r]]></t><u>\xc3\xa7\xc3\xa3o</u></inf></NFe>",
         true},
        {"sem namespace algum", "<r><inf Id=\"X1\"><a b=\"1\">x</a></inf></r>", true},
        {"namespace padrao redeclarado acima", "<a xmlns=\"urn:x\"><b xmlns=\"urn:a\"><inf Id=\"1\"><c/></inf></b></a>",
         true},
        {"assinatura deixada de fora", "<NFe xmlns=\"urn:a\"><inf Id=\"X1\"><c>1</c><Signature>s</Signature>"
                                        "<d>2</d></inf></NFe>",
         true},
        {"instrucao de processamento", "<NFe xmlns=\"urn:a\"><inf Id=\"X1\"><?pi x?></inf></NFe>", false},
        {"prefixo acima", "<r xmlns:p=\"urn:p\"><inf Id=\"X1\"/></r>", false},
        {"namespace declarado dentro", "<r xmlns=\"urn:a\"><inf Id=\"X1\"><t xmlns=\"urn:b\"/></inf></r>", false},
        {"elemento com prefixo", "<r xmlns:p=\"urn:p\"><p:inf Id=\"X1\"/></r>", false},
        {"atributo xml: acima", "<r xml:lang=\"pt\"><inf Id=\"X1\"/></r>", false},
        {"atributo com namespace", "<r xmlns:p=\"urn:p\" xmlns=\"urn:a\"><inf p:x=\"1\" Id=\"X1\"/></r>", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        xmlDocPtr doc = parseXmlSafely(QByteArray(c.xml));
        xmlNodePtr inf = primeiro(xmlDocGetRootElement(doc), "inf");
        ASSERT_NE(inf, nullptr);
        // Starts from the children, so that a Signature beside inf would not be found. Null means
        // that nothing is left out.
        xmlNodePtr sig = primeiro(inf->children, "Signature");
        const std::optional<QByteArray> direta = FormaCanonicaDireta(inf, sig);
        // Declining is checked as strictly as accepting: an empty result is how the writer hands
        // the tree to libxml2, and there is then nothing to compare.
        EXPECT_EQ(direta.has_value(), c.direta);
        if (direta)
            EXPECT_EQ(direta->toStdString(), canonicoDaLibxml2(doc, inf, sig).toStdString());
        xmlFreeDoc(doc);
    }

    // A writer's tree: the elements below the root carry no namespace.
    TVIVoXmlDocument escrito(u"NFe"_s, u"http://www.portalfiscal.inf.br/nfe"_s);
    TVIVoXmlNode *inf = escrito.Root()->AddChild(u"infNFe"_s);
    inf->SetAttribute(u"versao"_s, u"4.00"_s);
    inf->SetAttribute(u"Id"_s, u"NFe1"_s);
    inf->AddChild(u"xObs"_s)->setText(u"Ação & <teste>\r\n"_s);
    inf->AddChild(u"vazio"_s);
    const std::optional<QByteArray> direta = FormaCanonicaDireta(inf->handle());
    ASSERT_TRUE(direta.has_value());
    EXPECT_EQ(direta->toStdString(), canonicoDaLibxml2(escrito.handle(), inf->handle(), nullptr).toStdString());
    // The namespace comes from the root and is written on the signed element, ahead of the
    // attributes. These are sorted by name, so Id precedes versao although it was set second.
    EXPECT_TRUE(direta->startsWith("<infNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" Id=\"NFe1\" versao=\"4.00\">"));
}

// Signing wraps only the new Signature: every wrapper taken before signing
// still stands for its element, and the Signature's own wrappers show what
// xmlsec wrote into it.
TEST(AssinadorXml, KeepsTheWrappersOfTheSignedTree)
{
    TVIVoXmlDocument doc(u"NFe"_s, u"http://www.portalfiscal.inf.br/nfe"_s);
    TVIVoXmlNode *inf = doc.Root()->AddChild(u"infNFe"_s);
    inf->SetAttribute(u"Id"_s, u"NFe35190511222333000181550010000001231582017367"_s);
    TVIVoXmlNode *vNF = inf->AddChild(u"vNF"_s);
    vNF->setText(u"100.00"_s);
    // A sibling after the signed element, to show that the new Signature goes to the end and not
    // directly behind infNFe.
    TVIVoXmlNode *supl = doc.Root()->AddChild(u"infNFeSupl"_s);
    const CertificadoA1 cert = load();

    TVIVoXmlNode *sig = AssinadorXml::assinar(doc, inf, doc.Root(), cert);
    ASSERT_NE(sig, nullptr);
    const auto filhos = doc.Root()->Elements();
    ASSERT_EQ(filhos.size(), 3u);
    // Pointers are compared, not names: the wrapper objects must be the very ones handed out
    // before signing, as callers may still hold them.
    EXPECT_EQ(filhos[0], inf);
    EXPECT_EQ(filhos[1], supl);
    EXPECT_EQ(filhos[2], sig);
    EXPECT_EQ(inf->Elements().front(), vNF);
    EXPECT_EQ(vNF->Content(), u"100.00");
    EXPECT_EQ(sig->Name(), u"Signature");
    const TVIVoXmlNode *x509 = sig->Childrens().Find(u"KeyInfo"_s)->Childrens().Find(u"X509Data"_s)->Childrens().Find(
        u"X509Certificate"_s);
    ASSERT_NE(x509, nullptr);
    // The certificate is filled in during signing, so its text here shows that the wrappers
    // reflect the finished element and not the empty template.
    EXPECT_EQ(x509->Content(), cert.certificadoBase64());
    EXPECT_EQ(doc.Root()->InnerXml().count(u"</Signature>"_s), 1);

    // The wrapper owns the element: removing it leaves the unsigned tree.
    doc.Root()->Childrens().Remove(sig);
    EXPECT_FALSE(doc.XmlBytes().contains("Signature"));

    // An element without Id is refused and the tree stays as it was.
    inf->RemoveAttribute(u"Id"_s);
    // Taken after Id was removed and before the refused call, so equal bytes afterwards show that
    // no half-made Signature stayed behind. The two children are infNFe and infNFeSupl.
    const QByteArray antes = doc.XmlBytes();
    EXPECT_THROW(AssinadorXml::assinar(doc, inf, doc.Root(), cert), EVIVoDFeException);
    EXPECT_EQ(doc.XmlBytes(), antes);
    EXPECT_EQ(doc.Root()->Elements().size(), 2u);
}

// What xmlsec is allowed to do when verifying: whatever the signature asks
// for (a reference outside the document, a retrieval method, an XPath or
// XSLT transform that would fetch a URL), nothing leaves the document, the
// verification fails, and the form check names the broken rule first.
TEST(AssinadorXml, VerificacaoNaoSaiDoDocumento)
{
    // A local server without TLS that would answer any fetch, so an attempt could succeed and be
    // counted; an address nobody serves would hide it.
    vx::test::StandInServer ouvinte({.tls = false});
    ouvinte.setHandler([](const vx::test::StandInRequest &) {
        return vx::test::StandInResponse::bytes("application/xml", "<a>1</a>");
    });
    const QByteArray url = ouvinte.url(u"/recurso"_s).toLatin1();
    const QByteArray bytes = signedSample()->XmlBytes();
    const QByteArray id = "NFe35190511222333000181550010000001231582017367";
    const QByteArray c14n = "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>";
    // Replaces every occurrence of the text, unlike the helper of the same name in the earlier
    // test.
    auto trocar = [&](const QByteArray &de, const QByteArray &para) {
        QByteArray b = bytes;
        EXPECT_TRUE(b.contains(de)) << de.constData();
        return b.replace(de, para);
    };
    const std::pair<const char *, QByteArray> casos[] = {
        {"Reference fora do documento", trocar("URI=\"#" + id + "\"", "URI=\"" + url + "\"")},
        {"RetrievalMethod",
         [&] {
             QByteArray b = bytes;
             const qsizetype a = b.indexOf("<KeyInfo>"), e = b.indexOf("</KeyInfo>");
             // The cut stops before the closing KeyInfo tag, which stays in place and closes the
             // new content.
             return b.replace(a, e - a, "<KeyInfo><RetrievalMethod URI=\"" + url +
                                            "\" Type=\"http://www.w3.org/2000/09/xmldsig#X509Data\"/>");
         }()},
        {"XPath", trocar(c14n, "<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xpath-19991116\">"
                               "<XPath>not(ancestor-or-self::Signature)</XPath></Transform>")},
        {"XSLT com document()",
         trocar(c14n, "<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xslt-19991116\">"
                      "<xsl:stylesheet xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" version=\"1.0\">"
                      "<xsl:template match=\"/\"><xsl:copy-of select=\"document('" +
                          url + "')\"/></xsl:template></xsl:stylesheet></Transform>")},
    };
    for (const auto &[nome, xml] : casos) {
        SCOPED_TRACE(nome);
        xmlDocPtr doc = parseXmlSafely(xml);
        xmlNodePtr sig = xmlGetLastChild(xmlDocGetRootElement(doc));
        // An empty text means that the form is accepted, so a broken rule shows as a text that is
        // not empty.
        EXPECT_FALSE(AssinadorXml::verificarForma(sig, QString::fromLatin1(id)).isEmpty());
        EXPECT_FALSE(AssinadorXml::verificar(doc, sig, u"infNFe"_s).valida);
        xmlFreeDoc(doc);
    }
    // Counted once after all the cases; together with the failed verdicts it shows that the
    // documents were refused without following their addresses.
    EXPECT_EQ(ouvinte.requestCount(), 0) << "verifying a signature reached the network";

    // The form itself, rule by rule, on the genuine signature.
    xmlDocPtr good = parseXmlSafely(bytes);
    EXPECT_EQ(AssinadorXml::verificarForma(xmlGetLastChild(xmlDocGetRootElement(good)), QString::fromLatin1(id)), u"");
    xmlFreeDoc(good);
    // Four departures from the accepted form, one at a time: another signature algorithm, a
    // comment between the parts, an extra element beside the certificate and a third transform.
    // The form check does no cryptography for these; the opening of its message is enough to tell
    // its refusal from a digest mismatch.
    const std::pair<QByteArray, QByteArray> formas[] = {
        {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"},
        {"<SignatureValue>", "<!-- x --><SignatureValue>"},
        {"<X509Certificate>", "<X509SubjectName>CN=x</X509SubjectName><X509Certificate>"},
        {"<Transforms>", "<Transforms><Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"},
    };
    for (const auto &[de, para] : formas) {
        SCOPED_TRACE(para.constData());
        xmlDocPtr doc = parseXmlSafely(trocar(de, para));
        EXPECT_TRUE(AssinadorXml::verificarForma(xmlGetLastChild(xmlDocGetRootElement(doc)), QString::fromLatin1(id))
                        .startsWith(u"Assinatura fora da forma aceita pelas autoridades fiscais: "));
        xmlFreeDoc(doc);
    }
}
