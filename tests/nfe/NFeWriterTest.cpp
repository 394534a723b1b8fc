/*
 * Builds invoice models in memory, turns them into XML and compares fragments, nodes and alerts
 * with what each tax case must produce. The table-driven artifact tests use a fresh document per
 * row: base items, number, the row's adjustment, totals, payment, then assinarEGravar, which
 * signs, validates against the schema, verifies the signature and stores the file. The order
 * matters, because totals come from the items and payments from the totals. The NFeWriter tests
 * drive the writer directly and look at its tree, its alerts and the cases where signing refuses.
 * One certificate, loaded on first use, serves all signatures.
 */
#include "NFeFixtures.h"
#include "TestCertificate.h"

#include "fiscal/nfe/Errors.h"
#include "fiscal/nfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/crypto/AssinadorXml.h"
#include "fiscal/nfe/crypto/Certificado.h"
#include "fiscal/nfe/xml/NFeAssinatura.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"
#include "fiscal/nfe/xml/XmlDocument.h"

#include "tests/support/TestEnv.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <libxml/tree.h>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

const CertificadoA1 &certificado()
{
    // A function-local static is initialised a single time, so the certificate is loaded on the
    // first call and later calls return the same object.
    static CertificadoA1 cert = [] {
        const auto &t = vx::nfe::test::testCertificate();
        // The password is copied first, so whatever the loader does with its argument leaves the
        // shared fixture unchanged.
        QByteArray senha = t.password;
        return CertificadoA1::carregar(t.pkcs12, senha);
    }();
    return cert;
}

// VX_NFE_SCHEMAS has to be a string literal known at compile time, because QStringLiteral accepts
// nothing else.
QString schemas() { return QStringLiteral(VX_NFE_SCHEMAS); }

// Generates, signs and checks one document against the published schema
// and its own signature; the file goes to the artifacts for the
// independent check with xmllint and xmlsec1.
QByteArray assinarEGravar(TNFe &nfe, const QString &nome, TNFeXmlWriter *writerExterno = nullptr)
{
    // The local writer is a fallback. A caller passes its own when it must set writer fields
    // before signing, such as IdCSRT, or read the key or the alerts afterwards.
    TNFeXmlWriter local(nfe);
    TNFeXmlWriter &writer = writerExterno ? *writerExterno : local;
    try {
        TNFeAssinatura::Assinar(writer, certificado());
    } catch (const vx::Error &e) {
        // A refusal to sign is recorded as a failure and an empty array returned. The caller's
        // text checks then fail as well, but a table test still goes on to its next row.
        ADD_FAILURE() << nome.toStdString() << ": " << e.message().toStdString();
        return {};
    }
    const QByteArray xml = TNFeAssinatura::Xml(writer);
    QString erro;
    // This has to be an EXPECT, as ASSERT macros do not compile in a function that returns a
    // value. A schema error therefore does not stop the signature check or the writing of the
    // artifact, which helps in finding the cause. The message is limited to the first 6000 bytes
    // of XML.
    EXPECT_TRUE(TNFeAssinatura::Validar(xml, schemas(), erro)) << nome.toStdString() << ": " << erro.toStdString()
                                                               << "\n" << xml.left(6000).toStdString();
    // The serialised bytes are parsed anew, so the signature is verified on what would be sent and
    // not on the tree in memory. The signature must be the last child of the root; a trailing
    // whitespace node would be picked up in its place. The libxml2 tree has no automatic owner and
    // is freed by hand once the result has been read.
    xmlDocPtr doc = parseXmlSafely(xml);
    xmlNodePtr nfeNode = xmlDocGetRootElement(doc);
    const auto v = AssinadorXml::verificar(doc, xmlGetLastChild(nfeNode), u"infNFe"_s);
    EXPECT_TRUE(v.valida) << nome.toStdString() << ": " << v.mensagem.toStdString();
    xmlFreeDoc(doc);
    vx::test::writeArtifact(u"nfe"_s, nome + u"-nfe.xml"_s, xml);
    return xml;
}

// One row of the ICMS table. nome labels failures and names the artifact file, so it must be
// unique. ajuste is a plain function pointer, hence the lambdas in the table cannot capture
// anything and get all they change through their parameters.
struct GrupoCase
{
    const char *nome;
    const char *grupo; // the element the case must produce
    void (*ajuste)(TNFe &nfe, TDetCollectionItem &det);
};

// Makes a header and the first one, two or three of three fixed products; an itens below 1 still
// gives one item. The amounts are 2 x 8.99 = 17.98, then 1.5 x 21.3333333333 = 31.99999999995,
// rounded to 32.00, and 3 x 19.90 = 59.70. The 17.98 of the first item is the base behind many of
// the hand-written tax amounts below, so changing its price or quantity would leave them
// inconsistent.
void documentoBase(TNFe &nfe, int modelo = 55, int itens = 3)
{
    preencherCabecalho(nfe, modelo, 1234);
    adicionarItem(nfe, u"7891000100103"_s, u"Pão de forma integral 500g"_s, "2", "8.99");
    if (itens > 1)
        adicionarItem(nfe, u"000123"_s, u"Café torrado e moído 500 g"_s, "1.5", "21.3333333333");
    if (itens > 2)
        adicionarItem(nfe, u"000777"_s, u"Açúcar cristal 5 kg"_s, "3", "19.90");
}

// totalizar has to run first, because the payment takes the vNF it computes. Item values changed
// after this call are not reflected in the totals or in the payment.
void concluir(TNFe &nfe)
{
    totalizar(nfe);
    pagarEmDinheiro(nfe);
}

QString texto(const QByteArray &xml) { return QString::fromUtf8(xml); }

} // namespace

// --- ICMS of the normal regime and the monophase groups ------------------

TEST(NFeArtifacts, GruposDeICMS)
{
    // Each row sets only what differs from the ICMS 00 at 18 % that adicionarItem leaves on the
    // item. The expected element does not always carry the number of the CST: 40, 41 and 50 share
    // ICMS40.
    const GrupoCase casos[] = {
        {"icms00", "ICMS00", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.pFCP = R("2"); d.Imposto.ICMS.vFCP = R("0.36"); }},
        {"icms10", "ICMS10", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst10;
             // A margin of 40 % on 17.98 gives 25.172, so 25.17. 18 % of that is 4.53, and taking
             // off the item's own ICMS of 3.24 leaves 1.29 of substitution tax.
             i.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
             i.pMVAST = R("40");
             i.vBCST = R("25.17");
             i.pICMSST = R("18");
             i.vICMSST = R("1.29");
         }},
        {"icms20", "ICMS20", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst20;
             // The base shrinks by a third: 17.98 x 0.6667 = 11.99. 18 % of it is 2.16, and the
             // relieved part is the full tax less that, 3.24 - 2.16 = 1.08.
             i.pRedBC = R("33.33");
             i.vBC = R("11.99");
             i.vICMS = R("2.16");
             i.vICMSDeson = R("1.08");
             i.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiOutros;
             i.indDeduzDeson = TIndicadorEx::tieSim;
         }},
        {"icms30", "ICMS30", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst30;
             i.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
             // 18 % of 20 is 3.60 with nothing taken off, unlike the cst10 row, where the item's
             // own ICMS is subtracted.
             i.vBCST = R("20");
             i.pICMSST = R("18");
             i.vICMSST = R("3.60");
         }},
        {"icms40", "ICMS40", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.CST = TCSTIcms::cst40; }},
        {"icms41", "ICMS40", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.CST = TCSTIcms::cst41; }},
        {"icms50", "ICMS40", [](TNFe &, TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = TCSTIcms::cst50;
             // The relief covers the whole tax here, 18 % of 17.98 = 3.24, in contrast to the
             // partial relief of the cst20 row.
             d.Imposto.ICMS.vICMSDeson = R("3.24");
             d.Imposto.ICMS.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiSuframa;
         }},
        {"icms51", "ICMS51", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst51;
             // The full tax of 3.24 is split by the deferral: 33.3333 % of it is 1.08, and the
             // remaining 2.16 is the amount due.
             i.vICMSOp = R("3.24");
             i.pDif = R("33.3333");
             i.vICMSDif = R("1.08");
             i.vICMS = R("2.16");
         }},
        {"icms60", "ICMS60", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst60;
             // 18 % of 17.98 is 3.24; less the 1.20 borne by the substitute this leaves the 2.04
             // retained.
             i.vBCSTRet = R("17.98");
             i.pST = R("18");
             i.vICMSSubstituto = R("1.20");
             i.vICMSSTRet = R("2.04");
         }},
        {"icms70", "ICMS70", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst70;
             i.pRedBC = R("10");
             i.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
             i.vBCST = R("22");
             i.pICMSST = R("18");
             i.vICMSST = R("1.04");
         }},
        {"icms90", "ICMS90", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.CST = TCSTIcms::cst90; }},
        {"icmspart10", "ICMSPart", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             // cstPart10 leads to ICMSPart while cst10 leads to ICMS10, so the enumerator picks
             // the group and not the two-digit code alone. The same holds for cstPart90 and for
             // the two cstRep values, which lead to ICMSST.
             i.CST = TCSTIcms::cstPart10;
             i.vBCST = R("20");
             i.pICMSST = R("18");
             i.vICMSST = R("3.60");
             i.pBCOp = R("100");
             i.UFST = u"MG"_s;
         }},
        {"icmspart90", "ICMSPart", [](TNFe &, TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = TCSTIcms::cstPart90;
             d.Imposto.ICMS.pBCOp = R("50");
             d.Imposto.ICMS.UFST = u"RJ"_s;
         }},
        {"icmsst41", "ICMSST", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cstRep41;
             // The retained tax is 18 % of 17.98 = 3.24, and the amount for the destination equals
             // 12 % of the same base, 2.16.
             i.vBCSTRet = R("17.98");
             i.vICMSSTRet = R("3.24");
             i.vBCSTDest = R("17.98");
             i.vICMSSTDest = R("2.16");
         }},
        {"icmsst60", "ICMSST", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.CST = TCSTIcms::cstRep60; }},
        {"icms02", "ICMS02", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst02;
             // This tax is an amount per unit and not a percentage of the price: 2 x 1.2571 =
             // 2.5142, so 2.51. The cst15 and cst61 rows use the same figures.
             i.qBCMono = R("2");
             i.adRemICMS = R("1.2571");
             i.vICMSMono = R("2.51");
         }},
        {"icms15", "ICMS15", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst15;
             i.qBCMono = R("2");
             i.adRemICMS = R("1.2571");
             i.vICMSMono = R("2.51");
             i.qBCMonoReten = R("2");
             i.adRemICMSReten = R("1.2571");
             i.vICMSMonoReten = R("2.51");
             i.pRedAdRem = R("10");
         }},
        {"icms53", "ICMS53", [](TNFe &, TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = TCSTIcms::cst53;
             // Only a quantity and a deferral of 100 % are given, without a rate or amounts, and
             // the document must still pass the schema.
             d.Imposto.ICMS.qBCMono = R("2");
             d.Imposto.ICMS.pDif = R("100");
         }},
        {"icms61", "ICMS61", [](TNFe &, TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = TCSTIcms::cst61;
             d.Imposto.ICMS.qBCMonoRet = R("2");
             d.Imposto.ICMS.adRemICMSRet = R("1.2571");
             d.Imposto.ICMS.vICMSMonoRet = R("2.51");
         }},
    };
    // Incremented before use, so the rows are numbered from 101. The other tables start at 200,
    // 300 and 400, which keeps the document numbers of the four tests apart as long as none has a
    // hundred rows or more.
    int numero = 100;
    for (const GrupoCase &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 2);
        // The second header call is there for the number, replacing the 1234 that documentoBase
        // wrote. It relies on the header leaving the items already added in place, since the next
        // line uses item 0.
        preencherCabecalho(nfe, 55, ++numero);
        c.ajuste(nfe, nfe.Det.Items(0));
        concluir(nfe);
        const QString xml = texto(assinarEGravar(nfe, QString::fromLatin1(c.nome)));
        // The match includes the orig tag, so the group must also begin with that element. Only
        // item 0 was adjusted, so a hit anywhere in the file is enough and the second item keeps
        // its ICMS00.
        EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupo) + u"><orig>"_s)) << c.nome;
    }
}

// --- Simples Nacional -----------------------------------------------------

TEST(NFeArtifacts, GruposDoSimplesNacional)
{
    struct Caso
    {
        TCSOSNIcms csosn;
        const char *grupo;
    };
    // Ten codes map to six groups: 103, 300 and 400 go out in ICMSSN102 together with 102, and 203
    // shares ICMSSN202 with 202.
    const Caso casos[] = {{TCSOSNIcms::csosn101, "ICMSSN101"}, {TCSOSNIcms::csosn102, "ICMSSN102"},
                          {TCSOSNIcms::csosn103, "ICMSSN102"}, {TCSOSNIcms::csosn201, "ICMSSN201"},
                          {TCSOSNIcms::csosn202, "ICMSSN202"}, {TCSOSNIcms::csosn203, "ICMSSN202"},
                          {TCSOSNIcms::csosn300, "ICMSSN102"}, {TCSOSNIcms::csosn400, "ICMSSN102"},
                          {TCSOSNIcms::csosn500, "ICMSSN500"}, {TCSOSNIcms::csosn900, "ICMSSN900"}};
    int numero = 200;
    for (const Caso &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 2);
        preencherCabecalho(nfe, 55, ++numero);
        nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;
        // The tax regime belongs to the issuer and thus covers the whole document, so every item
        // needs a CSOSN and not just the first one, as in the ICMS table.
        for (int i = 0; i < nfe.Det.Count(); ++i) {
            TICMS &icms = nfe.Det.Items(i).Imposto.ICMS;
            // Starting from an empty object removes the CST and amounts of the normal regime set
            // by adicionarItem. After that, the same superset of fields is filled for every code,
            // and the writer has to select those the group allows; a stray one would fail the
            // schema check in assinarEGravar.
            icms = TICMS();
            icms.CSOSN = c.csosn;
            icms.pCredSN = R("2.56");
            // 2.56 % of 17.98 is 0.4603, so 0.46. The second item, worth 32.00, gets the same
            // literals; the schema checks the form of the values, not this arithmetic.
            icms.vCredICMSSN = R("0.46");
            icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
            icms.vBCST = R("25.17");
            icms.pICMSST = R("18");
            icms.vICMSST = R("1.29");
            icms.vBCSTRet = R("17.98");
            icms.pST = R("18");
            icms.vICMSSTRet = R("3.24");
            icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
            icms.vBC = R("17.98");
            icms.pICMS = R("18");
            icms.vICMS = R("3.24");
        }
        concluir(nfe);
        const QString nome = u"csosn"_s + SituacaoSimplesNacionalToStr(c.csosn);
        const QString xml = texto(assinarEGravar(nfe, nome));
        EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupo) + u">"_s)) << nome.toStdString();
        // The group cannot tell 102 from 103, 300 or 400, so the code inside it is checked too.
        EXPECT_TRUE(xml.contains(u"<CSOSN>"_s + SituacaoSimplesNacionalToStr(c.csosn))) << nome.toStdString();
    }
}

// --- PIS and COFINS forms -------------------------------------------------

TEST(NFeArtifacts, FormasDePISeCOFINS)
{
    struct Caso
    {
        const char *nome;
        TCSTPis pis;
        TCSTCofins cofins;
        // True for rows taxed per unit, with a quantity and an amount per unit in place of a base
        // and a percentage. The PISOutr and COFINSOutr groups take either form: codes 49 and 75
        // use the percentage, 99 the quantity.
        bool quantidade;
        const char *grupoPIS;
        const char *grupoCOFINS;
    };
    const Caso casos[] = {
        {"pis01", TCSTPis::pis01, TCSTCofins::cof01, false, "PISAliq", "COFINSAliq"},
        {"pis02", TCSTPis::pis02, TCSTCofins::cof02, false, "PISAliq", "COFINSAliq"},
        {"pis03", TCSTPis::pis03, TCSTCofins::cof03, true, "PISQtde", "COFINSQtde"},
        {"pis04", TCSTPis::pis04, TCSTCofins::cof04, false, "PISNT", "COFINSNT"},
        {"pis06", TCSTPis::pis06, TCSTCofins::cof06, false, "PISNT", "COFINSNT"},
        {"pis07", TCSTPis::pis07, TCSTCofins::cof07, false, "PISNT", "COFINSNT"},
        {"pis49", TCSTPis::pis49, TCSTCofins::cof49, false, "PISOutr", "COFINSOutr"},
        {"pis99qtde", TCSTPis::pis99, TCSTCofins::cof99, true, "PISOutr", "COFINSOutr"},
        {"pis75", TCSTPis::pis75, TCSTCofins::cof75, false, "PISOutr", "COFINSOutr"},
    };
    int numero = 300;
    for (const Caso &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 1);
        preencherCabecalho(nfe, 55, ++numero);
        TImposto &imp = nfe.Det.Items(0).Imposto;
        imp.PIS.CST = c.pis;
        imp.COFINS.CST = c.cofins;
        if (c.quantidade) {
            // The base and percentage from adicionarItem must go, because a PISOutr holding both
            // forms raises an alert and would not be signed. Replacing the object also loses the
            // CST set above, so it is assigned again. The amounts are 2 x 0.1234 = 0.2468, so
            // 0.25, and for COFINS 2 x 0.5678 = 1.1356, so 1.14.
            imp.PIS = TPIS();
            imp.PIS.CST = c.pis;
            imp.PIS.qBCProd = R("2");
            imp.PIS.vAliqProd = R("0.1234");
            imp.PIS.vPIS = R("0.25");
            imp.COFINS = TCOFINS();
            imp.COFINS.CST = c.cofins;
            imp.COFINS.qBCProd = R("2");
            imp.COFINS.vAliqProd = R("0.5678");
            imp.COFINS.vCOFINS = R("1.14");
        }
        // This row also fills the substitution groups, one in each form: PISST by percentage, 1.65
        // % of 17.98 = 0.30, and COFINSST per unit, 2 x 0.5678 = 1.14. Both flags say that the
        // amount is not part of the document total.
        if (c.pis == TCSTPis::pis75) {
            imp.PISST.vBc = R("17.98");
            imp.PISST.pPis = R("1.65");
            imp.PISST.vPIS = R("0.30");
            imp.PISST.indSomaPISST = TIndSomaPISST::ispPISSTNaoCompoe;
            imp.COFINSST.qBCProd = R("2");
            imp.COFINSST.vAliqProd = R("0.5678");
            imp.COFINSST.vCOFINS = R("1.14");
            imp.COFINSST.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTNaoCompoe;
        }
        concluir(nfe);
        const QString xml = texto(assinarEGravar(nfe, QString::fromLatin1(c.nome)));
        EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupoPIS) + u"><CST>"_s)) << c.nome;
        EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupoCOFINS) + u"><CST>"_s)) << c.nome;
        if (c.pis == TCSTPis::pis75) {
            // The fragment fixes the order of the tags and the number of decimals: percentages are
            // written with four and amounts with two, so 1.65 becomes 1.6500.
            EXPECT_TRUE(xml.contains(u"<PISST><vBC>17.98</vBC><pPIS>1.6500</pPIS><vPIS>0.30</vPIS><indSomaPISST>0"_s));
            EXPECT_TRUE(xml.contains(u"<COFINSST><qBCProd>2.0000</qBCProd>"_s));
        }
    }
}

// --- IBS/CBS --------------------------------------------------------------

namespace {
// Fills the regular IBS and CBS group from the value of one item. It does not clear other
// subgroups, so it expects a fresh object, and a row's ajuste must run after it to override or
// remove what it wrote.
void ibsPadrao(TIBSCBS &ibs, TCSTIBSCBS cst, const QString &classe, vx::Currency vProd)
{
    ibs.CST = cst;
    ibs.cClassTrib = classe;
    TgIBSCBS &g = ibs.gIBSCBS;
    g.vBC = Decimal::fromCurrency(vProd);
    g.gIBSUF.pIBSUF = D("0.1");
    // The rate fields hold percentages while the products use fractions, so 0.1 goes with 0.001
    // and 0.9 with 0.009; change them in pairs. For 17.98 the IBS is 0.01798, rounded to 0.02, and
    // the CBS 0.16182, rounded to 0.16. Each amount is rounded per item, before any summing.
    g.gIBSUF.vIBSUF = (g.vBC * D("0.001")).rounded(2);
    g.gIBSMun.pIBSMun = D("0");
    g.gCBS.pCBS = D("0.9");
    g.gCBS.vCBS = (g.vBC * D("0.009")).rounded(2);
    g.vIBS = g.gIBSUF.vIBSUF + g.gIBSMun.vIBSMun;
}
} // namespace

TEST(NFeArtifacts, GruposDeIBSeCBS)
{
    struct Caso
    {
        const char *nome;
        TCSTIBSCBS cst;
        const char *classe;
        const char *grupo; // nullptr: no taxation subgroup
        // May be nullptr when the values of ibsPadrao are enough. Otherwise it runs once for each
        // item, unlike the ICMS table, where only the first item is adjusted.
        void (*ajuste)(TNFe &nfe, TIBSCBS &ibs);
    };
    const Caso casos[] = {
        {"ibscbs000", TCSTIBSCBS::cst000, "000001", "gIBSCBS", nullptr},
        {"ibscbs010", TCSTIBSCBS::cst010, "010001", nullptr, nullptr},
        {"ibscbs200", TCSTIBSCBS::cst200, "200032", "gIBSCBS", [](TNFe &, TIBSCBS &i) {
             // A reduction of 60 % leaves 40 % of the rate: 0.1 becomes 0.04 for the IBS and 0.9
             // becomes 0.36 for the CBS.
             i.gIBSCBS.gIBSUF.gRed.pRedAliq = D("60");
             i.gIBSCBS.gIBSUF.gRed.pAliqEfet = D("0.04");
             i.gIBSCBS.gCBS.gRed.pRedAliq = D("60");
             i.gIBSCBS.gCBS.gRed.pAliqEfet = D("0.36");
         }},
        {"ibscbs220", TCSTIBSCBS::cst220, "220001", "gIBSCBS", nullptr},
        {"ibscbs410", TCSTIBSCBS::cst410, "410001", nullptr, nullptr},
        {"ibscbs510", TCSTIBSCBS::cst510, "510001", "gIBSCBS", [](TNFe &, TIBSCBS &i) {
             i.gIBSCBS.gIBSUF.gDif.pDif = D("100");
             // With everything deferred, the deferred amount is the computed tax itself. Copying
             // it keeps the row right for both items, whose values differ.
             i.gIBSCBS.gIBSUF.gDif.vDif = i.gIBSCBS.gIBSUF.vIBSUF;
             i.gIBSCBS.gCBS.gDif.pDif = D("100");
             i.gIBSCBS.gCBS.gDif.vDif = i.gIBSCBS.gCBS.vCBS;
         }},
        {"ibscbs550", TCSTIBSCBS::cst550, "550001", "gIBSCBS", nullptr},
        {"ibscbs620", TCSTIBSCBS::cst620, "620001", "gIBSCBSMono", [](TNFe &, TIBSCBS &i) {
             // Empties the regular group that ibsPadrao has just filled, so that the monophase
             // group is the only one given; the 800 and 811 rows do the same for theirs. The
             // amounts are 2 x 0.05 = 0.10 and 2 x 0.45 = 0.90.
             i.gIBSCBS = TgIBSCBS();
             auto &m = i.gIBSCBSMono;
             m.gMonoPadrao.qBCMono = D("2");
             m.gMonoPadrao.adRemIBS = D("0.05");
             m.gMonoPadrao.adRemCBS = D("0.45");
             m.gMonoPadrao.vIBSMono = D("0.10");
             m.gMonoPadrao.vCBSMono = D("0.90");
             m.vTotIBSMonoItem = D("0.10");
             m.vTotCBSMonoItem = D("0.90");
         }},
        {"ibscbs800", TCSTIBSCBS::cst800, "800001", "gTransfCred", [](TNFe &, TIBSCBS &i) {
             i.gIBSCBS = TgIBSCBS();
             i.gTransfCred.vIBS = D("1.23");
             i.gTransfCred.vCBS = D("4.56");
         }},
        {"ibscbs811", TCSTIBSCBS::cst811, "811001", "gAjusteCompet", [](TNFe &, TIBSCBS &i) {
             i.gIBSCBS = TgIBSCBS();
             i.gAjusteCompet.competApur = QDateTime(QDate(2026, 3, 20), QTime(0, 0));
             i.gAjusteCompet.vIBS = D("1");
             i.gAjusteCompet.vCBS = D("2");
         }},
        {"ibscbs000compragov", TCSTIBSCBS::cst000, "000001", "gIBSCBS", [](TNFe &n, TIBSCBS &i) {
             // These fields belong to the document, yet the function runs for each item; being
             // plain assignments, they can be repeated without effect. The reduction of 10 % turns
             // the rate 0.1 into 0.09 and 0.9 into 0.81, and on 17.98 that gives 0.02 and 0.15.
             n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
             n.Ide.gCompraGov.pRedutor = D("10");
             n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
             i.gIBSCBS.gTribCompraGov.pAliqIBSUF = D("0.09");
             i.gIBSCBS.gTribCompraGov.vTribIBSUF = D("0.02");
             i.gIBSCBS.gTribCompraGov.pAliqCBS = D("0.81");
             i.gIBSCBS.gTribCompraGov.vTribCBS = D("0.15");
         }},
        {"ibscbs000credpres", TCSTIBSCBS::cst000, "000001", "gIBSCBS", [](TNFe &, TIBSCBS &i) {
             i.gCredPresOper.vBCCredPres = D("17.98");
             i.gCredPresOper.cCredPres = TcCredPres::cp01;
             i.gCredPresOper.gCBSCredPres.pCredPres = D("1.5");
             // 1.5 % of the 17.98 base is 0.2697, so 0.27.
             i.gCredPresOper.gCBSCredPres.vCredPres = D("0.27");
         }},
        {"ibscbs200regular", TCSTIBSCBS::cst200, "200001", "gIBSCBS", [](TNFe &n, TIBSCBS &i) {
             // The index is fixed, so the pass for the second item writes the same values to item
             // 0 again and the second item gets no selective tax. That is why the total equals
             // this single amount, 1 % of 17.98 = 0.18.
             n.Det.Items(0).Imposto.ISel.CSTIS = TCSTIS::cstis000;
             n.Det.Items(0).Imposto.ISel.cClassTribIS = u"000001"_s;
             n.Det.Items(0).Imposto.ISel.vBCIS = D("17.98");
             n.Det.Items(0).Imposto.ISel.pIS = D("1");
             n.Det.Items(0).Imposto.ISel.vIS = D("0.18");
             n.Total.ISTot.vIS = D("0.18");
             i.gIBSCBS.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
             i.gIBSCBS.gTribRegular.cClassTribReg = u"000001"_s;
             i.gIBSCBS.gTribRegular.pAliqEfetRegIBSUF = D("0.1");
             i.gIBSCBS.gTribRegular.vTribRegIBSUF = D("0.02");
             i.gIBSCBS.gTribRegular.pAliqEfetRegCBS = D("0.9");
             i.gIBSCBS.gTribRegular.vTribRegCBS = D("0.16");
         }},
    };
    int numero = 400;
    for (const Caso &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 2);
        preencherCabecalho(nfe, 55, ++numero);
        nfe.Ide.cMunFGIBS = 3550308;
        for (int k = 0; k < nfe.Det.Count(); ++k) {
            TIBSCBS &ibs = nfe.Det.Items(k).Imposto.IBSCBS;
            ibsPadrao(ibs, c.cst, QString::fromLatin1(c.classe), nfe.Det.Items(k).Prod.vProd);
            if (c.ajuste)
                c.ajuste(nfe, ibs);
        }
        totalizar(nfe);
        // concluir is not used here because vNFTot has to be set once the totals exist. It adds
        // IBS and CBS on top of vNF, while the payment stays at vNF. In the first row the items
        // sum to 49.98, the IBS to 0.02 + 0.03 and the CBS to 0.16 + 0.29, which gives 50.48.
        nfe.Total.vNFTot = Decimal::fromCurrency(nfe.Total.ICMSTot.vNF) + nfe.Total.IBSCBSTot.gIBS.vIBS +
                           nfe.Total.IBSCBSTot.gCBS.vCBS;
        pagarEmDinheiro(nfe);
        const QString xml = texto(assinarEGravar(nfe, QString::fromLatin1(c.nome)));
        EXPECT_TRUE(xml.contains(u"<IBSCBS><CST>"_s + CSTIBSCBSToStr(c.cst))) << c.nome;
        if (c.grupo) {
            EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupo) + u">"_s)) << c.nome;
        }
        // The totals group is expected in all rows, even in those for 010 and 410, which have no
        // taxation subgroup.
        EXPECT_TRUE(xml.contains(u"<IBSCBSTot><vBCIBSCBS>"_s)) << c.nome;
    }
}

// --- A complete NF-e and a complete NFC-e ---------------------------------

TEST(NFeArtifacts, NFeCompletaComTransporteCobrancaEReferencias)
{
    TNFe nfe;
    documentoBase(nfe, 55, 3);
    nfe.Ide.dSaiEnt = QDateTime(QDate(2026, 3, 16), QTime(14, 0));
    TNFrefCollectionItem &ref = nfe.Ide.NFref.Add();
    // The referenced key is generated from its parts instead of typed in, so its check digit
    // agrees with them.
    ref.refNFe = GerarChaveAcesso(35, QDate(2026, 2, 10), u"11222333000181"_s, 1, 77, 1, 12345678, 55);
    nfe.Ide.indPag = TpcnIndicadorPagamento::ipPrazo;
    nfe.Entrega.CNPJCPF = u"12345678909"_s;
    nfe.Entrega.xNome = u"José da Silva"_s;
    nfe.Entrega.xLgr = u"Rua do Comércio"_s;
    nfe.Entrega.nro = u"45"_s;
    nfe.Entrega.xBairro = u"Cambuí"_s;
    nfe.Entrega.cMun = 3509502;
    nfe.Entrega.xMun = u"Campinas"_s;
    nfe.Entrega.UF = u"SP"_s;
    nfe.autXML.Add().CNPJCPF = u"11222333000181"_s;

    // This is the third item, worth 59.70, so documentoBase must have been called with three.
    TDetCollectionItem &d = nfe.Det.Items(2);
    d.Prod.vFrete = R("15");
    d.Prod.vDesc = R("2.70");
    d.Prod.rastro.Add();
    d.Prod.rastro.Items(0).nLote = u"L2026-03"_s;
    d.Prod.rastro.Items(0).qLote = R("3");
    d.Prod.rastro.Items(0).dFab = QDateTime(QDate(2026, 1, 5), QTime());
    d.Prod.rastro.Items(0).dVal = QDateTime(QDate(2027, 1, 5), QTime());
    d.infAdProd = u"Produto com lote rastreado"_s;
    d.obsCont.xCampo = u"Lote"_s;
    d.obsCont.xTexto = u"L2026-03"_s;
    // 59.70 + 15 - 2.70 = 72.00. The IPI below is 5 % of 59.70 = 2.985, written as 2.99.
    d.vItem = d.Prod.vProd + d.Prod.vFrete - d.Prod.vDesc;
    d.Imposto.IPI.CST = TpcnCstIpi::ipi50;
    d.Imposto.IPI.vBC = d.Prod.vProd;
    d.Imposto.IPI.pIPI = R("5");
    d.Imposto.IPI.vIPI = R("2.99");
    d.Imposto.ICMS.CST = TCSTIcms::cst90;

    nfe.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
    nfe.Transp.Transporta.CNPJCPF = u"11222333000181"_s;
    nfe.Transp.Transporta.xNome = u"Transportes Rápidos Ltda"_s;
    nfe.Transp.Transporta.IE = u"ISENTO"_s;
    nfe.Transp.Transporta.xEnder = u"Rodovia Anhanguera km 20"_s;
    nfe.Transp.Transporta.xMun = u"São Paulo"_s;
    nfe.Transp.Transporta.UF = u"SP"_s;
    nfe.Transp.veicTransp.placa = u"ABC1D23"_s;
    nfe.Transp.veicTransp.UF = u"SP"_s;
    TVolCollectionItem &vol = nfe.Transp.Vol.Add();
    vol.qVol = 2;
    vol.esp = u"CAIXA"_s;
    vol.pesoL = R("17.5");
    vol.pesoB = R("18.25");
    vol.Lacres.Add().nLacre = u"000123"_s;

    // Has to come after the freight, discount and IPI changes to the item and before the billing
    // data and payment, which all copy vNF.
    totalizar(nfe);
    nfe.Cobr.Fat.nFat = u"1234"_s;
    nfe.Cobr.Fat.vOrig = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat.vLiq = nfe.Total.ICMSTot.vNF;
    // Only the first instalment is rounded; the second is what remains, so the two add up to vNF
    // even when it is odd in cents. For example, 100.01 gives 50.01 and 50.00, whereas rounding
    // both halves would bill 100.02.
    const vx::Currency metade = (nfe.Total.ICMSTot.vNF / 2).roundedHalfAwayFromZero(2);
    TDupCollectionItem &d1 = nfe.Cobr.Dup.Add();
    d1.nDup = u"001"_s;
    d1.dVenc = QDateTime(QDate(2026, 4, 15), QTime());
    d1.vDup = metade;
    TDupCollectionItem &d2 = nfe.Cobr.Dup.Add();
    d2.nDup = u"002"_s;
    d2.dVenc = QDateTime(QDate(2026, 5, 15), QTime());
    d2.vDup = nfe.Total.ICMSTot.vNF - metade;
    TpagCollectionItem &p = nfe.pag.Add();
    p.indPag = TpcnIndicadorPagamento::ipPrazo;
    p.tPag = TpcnFormaPagamento::fpBoletoBancario;
    p.vPag = nfe.Total.ICMSTot.vNF;
    nfe.InfAdic.infCpl = u"Pedido 5521. Entrega em horário comercial."_s;
    nfe.InfAdic.obsCont.Add();
    nfe.InfAdic.obsCont.Items(0).xCampo = u"Vendedor"_s;
    nfe.InfAdic.obsCont.Items(0).xTexto = u"Maria"_s;
    nfe.compra.xPed = u"5521"_s;

    TNFeXmlWriter writer(nfe);
    // These two settings live in the writer and not in the model, which is why this test passes
    // its own writer to assinarEGravar. The id is written with two digits, and the text itself
    // goes out only as a hash.
    writer.IdCSRT = 1;
    writer.CSRT = u"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"_s;
    const QString xml = texto(assinarEGravar(nfe, u"nfe-completa"_s, &writer));
    EXPECT_TRUE(xml.contains(u"<idCSRT>01</idCSRT><hashCSRT>"_s));
    EXPECT_TRUE(xml.contains(u"<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"_s));
    EXPECT_TRUE(xml.contains(u"<dhEmi>2026-03-16T10:30:15-03:00</dhEmi>"_s));
    // The unit price keeps all ten decimals; shortening it would break the relation between
    // quantity, price and vProd.
    EXPECT_TRUE(xml.contains(u"<vUnCom>21.3333333333</vUnCom>"_s));
    EXPECT_TRUE(xml.contains(u"<IE>110042490114</IE>"_s));
    EXPECT_EQ(writer.ObterNomeArquivo(), writer.ChaveNFe() + u"-nfe.xml"_s);
}

namespace {
// Builds the expected QR code text. The SHA-1 is taken over the parameters with the csc appended
// directly, without a separator, and is added in upper-case hex after one more bar. The csc enters
// only the hash and does not appear in the result.
QString qrCodeV2(const QString &chave, const QString &csc)
{
    const QString base = chave + u"|2|2|1"_s;
    const QByteArray hash = QCryptographicHash::hash((base + csc).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    return u"https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?p="_s +
           base + u'|' + QString::fromLatin1(hash);
}
} // namespace

TEST(NFeArtifacts, NFCeComCartaoTrocoEQRCodeInseridoDepoisDaAssinatura)
{
    TNFe nfe;
    documentoBase(nfe, 65, 3);
    nfe.Dest.CNPJCPF = u"12345678909"_s;
    totalizar(nfe);
    TpagCollectionItem &cartao = nfe.pag.Add();
    cartao.indPag = TpcnIndicadorPagamento::ipVista;
    cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
    cartao.vPag = R("50");
    cartao.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    cartao.tBand = TpcnBandeiraCartao::bcMasterCard;
    cartao.cAut = u"123456"_s;
    TpagCollectionItem &dinheiro = nfe.pag.Add();
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    // Cash pays what the card leaves plus the change handed back. The three items sum to 109.68,
    // so the cash is 69.68, and 50 + 69.68 - 10 gives 109.68 again.
    dinheiro.vPag = nfe.Total.ICMSTot.vNF - R("50") + R("10");
    nfe.pag.vTroco = R("10");

    TNFeXmlWriter writer(nfe);
    // assinarEGravar does not fit here: the supplement goes in after signing, and the schema check
    // has to see the document with it.
    TNFeAssinatura::Assinar(writer, certificado());
    const QByteArray semQr = TNFeAssinatura::Xml(writer);
    // Kept as a copy, because the later check compares it with the digest in the model after the
    // insertion.
    const QString digest = nfe.signature.DigestValue;
    ASSERT_FALSE(digest.isEmpty());

    nfe.infNFeSupl.qrCode = qrCodeV2(writer.ChaveNFe(), u"0123456789ABCDEF0123456789ABCDEF"_s);
    nfe.infNFeSupl.urlChave = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
    // The signature covers infNFe only, and the supplement is placed beside that element, so
    // adding it leaves the digest valid. Putting it inside infNFe would invalidate the signature.
    TNFeAssinatura::InserirInfNFeSupl(writer);
    const QByteArray xml = TNFeAssinatura::Xml(writer);
    QString erro;
    EXPECT_TRUE(TNFeAssinatura::Validar(xml, schemas(), erro)) << erro.toStdString();
    EXPECT_EQ(nfe.signature.DigestValue, digest) << "the document was not signed again";
    const QString t = texto(xml);
    // Together the two checks fix the order infNFe, infNFeSupl, Signature. If the supplement were
    // absent, indexOf would return -1 and this line would still pass; the next one catches that
    // case.
    EXPECT_LT(t.indexOf(u"<infNFeSupl>"), t.indexOf(u"<Signature"));
    EXPECT_GT(t.indexOf(u"<infNFeSupl>"), t.indexOf(u"</infNFe>"));
    EXPECT_FALSE(t.contains(u"<dest>"_s) && !t.contains(u"<CPF>12345678909</CPF>"_s));
    EXPECT_TRUE(t.contains(u"<card><tpIntegra>2</tpIntegra><tBand>02</tBand><cAut>123456</cAut></card>"_s));
    EXPECT_TRUE(t.contains(u"<vTroco>10.00</vTroco>"_s));
    EXPECT_TRUE(t.contains(u"<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"_s));
    EXPECT_FALSE(t.contains(u"<IPI>"_s));
    EXPECT_NE(texto(semQr).indexOf(u"<Signature"), -1);
    vx::test::writeArtifact(u"nfe"_s, u"nfce-"_s + writer.ObterNomeArquivo(), xml);
}

// 990 items is the largest count accepted without an alert; the table of forbidden combinations
// covers 991. Each item is worth 1.25 x 3.1999999999 = 3.999999999875, rounded to 4.00.
TEST(NFeArtifacts, NFeCom990Itens)
{
    TNFe nfe;
    preencherCabecalho(nfe, 55, 990);
    for (int i = 1; i <= 990; ++i)
        adicionarItem(nfe, QString::number(i).rightJustified(6, u'0'), u"Item de estoque número "_s + QString::number(i),
                      "1.25", "3.1999999999");
    concluir(nfe);
    TNFeXmlWriter writer(nfe);
    const QString xml = texto(assinarEGravar(nfe, u"nfe-990-itens"_s, &writer));
    EXPECT_TRUE(writer.ListaDeAlertas().isEmpty());
    EXPECT_EQ(xml.count(u"<det nItem="_s), 990);
}

// --- Totals as the counter fills them --------------------------------------

TEST(NFeWriter, TotaisEscritosSaoAsSomasDosItens)
{
    TNFe nfe;
    preencherCabecalho(nfe, 65, 55);
    // The three items come to 14.37, 19.05 (from 19.0503) and 10.50, so 43.92 in all. With no
    // freight, discount or IPI, that sum must appear as both vProd and vNF.
    adicionarItem(nfe, u"1"_s, u"Leite integral 1 L"_s, "3", "4.79");
    adicionarItem(nfe, u"2"_s, u"Queijo muçarela fatiado"_s, "0.347", "54.90");
    adicionarItem(nfe, u"3"_s, u"Tomate italiano"_s, "1.235", "8.4999999999");
    concluir(nfe);
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    ASSERT_TRUE(writer.ListaDeAlertas().isEmpty()) << writer.ListaDeAlertas().join(u'\n').toStdString();

    // The written bytes are loaded into a second document, so the sums are made from the digits in
    // the file after formatting and not from the model that produced them.
    TVIVoXmlDocument lido;
    lido.LoadFromBytes(writer.Document().XmlBytes());
    TVIVoXmlNode *inf = lido.Root()->Childrens().FindAnyNs(u"infNFe"_s);
    vx::Currency somaProd, somaICMS, somaPIS;
    for (TVIVoXmlNode *det : inf->Childrens().FindAllAnyNs(u"det"_s)) {
        TVIVoXmlNode *prod = det->Childrens().FindAnyNs(u"prod"_s);
        const vx::Currency q = *vx::Currency::parseInvariant(prod->Childrens().FindAnyNs(u"qCom"_s)->Content());
        // The price is read as a Decimal because it carries ten decimals. The product is rounded
        // once, after the full multiplication; rounding the price beforehand could move the result
        // by a cent.
        const Decimal vUn = *Decimal::parse(prod->Childrens().FindAnyNs(u"vUnCom"_s)->Content());
        const vx::Currency vProd = *vx::Currency::parseInvariant(prod->Childrens().FindAnyNs(u"vProd"_s)->Content());
        EXPECT_EQ(vProd, (Decimal::fromCurrency(q) * vUn).rounded(2).toCurrency()) << "vProd = qCom x vUnCom";
        somaProd += vProd;
        TVIVoXmlNode *imp = det->Childrens().FindAnyNs(u"imposto"_s);
        // The ICMS element holds a single child named after its group, so taking the first element
        // reaches the amounts without knowing that name. PIS is read in the same way.
        somaICMS += *vx::Currency::parseInvariant(
            imp->Childrens().FindAnyNs(u"ICMS"_s)->Elements().front()->Childrens().FindAnyNs(u"vICMS"_s)->Content());
        somaPIS += *vx::Currency::parseInvariant(
            imp->Childrens().FindAnyNs(u"PIS"_s)->Elements().front()->Childrens().FindAnyNs(u"vPIS"_s)->Content());
    }
    TVIVoXmlNode *tot = inf->Childrens().FindAnyNs(u"total"_s)->Childrens().FindAnyNs(u"ICMSTot"_s);
    auto total = [&](const QString &tag) { return *vx::Currency::parseInvariant(tot->Childrens().FindAnyNs(tag)->Content()); };
    EXPECT_EQ(total(u"vProd"_s), somaProd);
    EXPECT_EQ(total(u"vICMS"_s), somaICMS);
    EXPECT_EQ(total(u"vPIS"_s), somaPIS);
    EXPECT_EQ(total(u"vNF"_s), somaProd);
    // 1.235 x 8.4999999999 = 10.4974999998765: rounded once, to 10.50.
    EXPECT_TRUE(texto(writer.Document().XmlBytes()).contains(u"<vProd>10.50</vProd>"_s));
}

// --- Frame -----------------------------------------------------------------

TEST(NFeWriter, ChaveSorteadaFicaNoModeloEORegistroDeAutorizacaoEnvolveODocumento)
{
    TNFe nfe;
    documentoBase(nfe, 55, 1);
    concluir(nfe);
    // Zero asks the writer to draw the code. The drawn value must be stored back in the model, or
    // the second GerarXml below would draw another one and change the key.
    nfe.Ide.cNF = 0;
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    const QString chave = writer.ChaveNFe();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(ValidarChave(chave));
    EXPECT_EQ(nfe.infNFe.ID, u"NFe"_s + chave);
    // In the 44-digit key the eight digits from index 35 are cNF and the last is the check digit.
    // The comparison is numeric, so leading zeros in the key do not matter.
    EXPECT_EQ(nfe.Ide.cNF, chave.mid(35, 8).toInt());
    EXPECT_EQ(nfe.Ide.cDV, chave.right(1).toInt());
    writer.GerarXml();
    EXPECT_EQ(writer.ChaveNFe(), chave) << "a second run keeps the drawn code";
    EXPECT_EQ(writer.Document().Root()->Name(), u"NFe"_s);

    // With protocol data in the model, the same GerarXml call wraps the document: the root changes
    // from NFe to nfeProc, with NFe and protNFe as its children in that order.
    nfe.procNFe.nProt = u"135260000012345"_s;
    nfe.procNFe.chNFe = chave;
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = u"Autorizado o uso da NF-e"_s;
    nfe.procNFe.tpAmb = TVIVoTipoAmbiente::taHomologacao;
    nfe.procNFe.verAplic = u"SP_NFE_PL009_V4"_s;
    nfe.procNFe.dhRecbto = QDateTime(QDate(2026, 3, 16), QTime(10, 31, 2));
    nfe.procNFe.digVal = u"AAAAAAAAAAAAAAAAAAAAAAAAAAA="_s;
    writer.GerarXml();
    TVIVoXmlNode *root = writer.Document().Root();
    EXPECT_EQ(root->Name(), u"nfeProc"_s);
    EXPECT_EQ(root->Attribute(u"versao"_s), u"4.00"_s);
    const auto filhos = root->Elements();
    // An ASSERT, because indexing the two children below would be invalid with fewer.
    ASSERT_EQ(filhos.size(), 2u);
    EXPECT_EQ(filhos[0]->Name(), u"NFe"_s);
    EXPECT_EQ(filhos[1]->Name(), u"protNFe"_s);
    EXPECT_TRUE(texto(writer.Document().XmlBytes()).contains(u"<dhRecbto>2026-03-16T10:31:02-03:00</dhRecbto>"_s));
}

// --- Combinations the schema forbids give alerts, and signing refuses -----

TEST(NFeWriter, CombinacoesProibidasGeramAlertaEImpedemAAssinatura)
{
    struct Caso
    {
        const char *nome;
        const char *trecho; // part of the expected alert
        void (*ajuste)(TNFe &nfe);
    };
    // Each row breaks one rule in an otherwise valid document. The CSOSN row changes just the
    // regime, so the items still carry a CST and lack the code now needed; the [45] row uses a
    // code that exists as an enumerator but has no group to be written in.
    const Caso casos[] = {
        {"pag vazio", "detPag", [](TNFe &n) { n.pag.Clear(); }},
        {"ICMS sem CST", "CST", [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cstVazio; }},
        {"CST sem grupo", "[45]", [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst45; }},
        {"Simples sem CSOSN", "CSOSN", [](TNFe &n) { n.Emit.CRT = TpcnCRT::crtSimplesNacional; }},
        {"IPI por alíquota e por unidade", "IPITrib", [](TNFe &n) {
             auto &ipi = n.Det.Items(0).Imposto.IPI;
             ipi.CST = TpcnCstIpi::ipi50;
             // The base with percentage and the quantity with unit amount are alternatives;
             // filling both pairs provokes the alert.
             ipi.vBC = R("10");
             ipi.pIPI = R("5");
             ipi.qUnid = R("1");
             ipi.vUnid = R("0.5");
         }},
        {"PISOutr nas duas formas", "PISOutr", [](TNFe &n) {
             auto &pis = n.Det.Items(0).Imposto.PIS;
             pis.CST = TCSTPis::pis99;
             // The percentage form is already there from adicionarItem, so adding the per-unit
             // pair is enough to create the conflict.
             pis.qBCProd = R("2");
             pis.vAliqProd = R("0.1");
         }},
        {"COFINSST nas duas formas", "COFINSST", [](TNFe &n) {
             auto &c = n.Det.Items(0).Imposto.COFINSST;
             c.vBC = R("10");
             c.pCOFINS = R("3");
             c.qBCProd = R("1");
             c.vAliqProd = R("0.2");
             c.vCOFINS = R("0.3");
         }},
        {"dois grupos específicos", "veicProd, med", [](TNFe &n) {
             auto &p = n.Det.Items(0).Prod;
             p.veicProd.chassi = u"9BWZZZ377VT004251"_s;
             p.arma.Add().nSerie = u"X1"_s;
         }},
        {"não contribuinte com IE", "Não contribuinte", [](TNFe &n) { n.Dest.IE = u"110042490114"_s; }},
        {"versão antiga", "versao", [](TNFe &n) { n.infNFe.Versao = 3.10; }},
        {"mais de 990 itens", "Máximo 990", [](TNFe &n) {
             // The base document already holds one item, so this makes 991, one over the limit.
             for (int i = 0; i < 990; ++i)
                 adicionarItem(n, u"X"_s, u"Item"_s, "1", "1");
         }},
    };
    for (const Caso &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 1);
        concluir(nfe);
        // The adjustment comes after concluir, unlike in the tables above; otherwise the cleared
        // payment would be filled in again.
        c.ajuste(nfe);
        TNFeXmlWriter writer(nfe);
        // Generating does not throw on these documents; it collects the problems as alerts, and
        // only signing turns them into an exception.
        writer.GerarXml();
        const QString alertas = writer.ListaDeAlertas().join(u'\n');
        EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << alertas.toStdString();
        try {
            // Must throw with the same fragment in its message. Other exception types are not
            // caught here and end the test as failed.
            TNFeAssinatura::Assinar(writer, certificado());
            ADD_FAILURE() << c.nome << ": signed with open alerts";
        } catch (const EVIVoNFeException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.trecho))) << c.nome;
        }
    }
    // The caller may override and sign anyway; the alerts stay readable.
    TNFe nfe;
    documentoBase(nfe, 55, 1);
    concluir(nfe);
    nfe.pag.Clear();
    TNFeXmlWriter writer(nfe);
    // The third argument lifts the refusal; left at its default, as in the loop, open alerts stop
    // the signing.
    EXPECT_NO_THROW(TNFeAssinatura::Assinar(writer, certificado(), true));
    EXPECT_FALSE(writer.ListaDeAlertas().isEmpty());
    EXPECT_FALSE(nfe.signature.SignatureValue.isEmpty());
}

TEST(NFeWriter, EnderecoSemPaisEhDoBrasilEExteriorViraEX)
{
    TNFe nfe;
    documentoBase(nfe, 55, 1);
    concluir(nfe);
    // The pickup address gets no country code. The closing tag right after UF in the expected text
    // shows that no country is written for it, and the city name comes out without its accent.
    nfe.Retirada.xLgr = u"Rua A"_s;
    nfe.Retirada.nro = u"1"_s;
    nfe.Retirada.xBairro = u"Centro"_s;
    nfe.Retirada.cMun = 3550308;
    nfe.Retirada.xMun = u"São Paulo"_s;
    nfe.Retirada.UF = u"SP"_s;
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    QString xml = texto(writer.Document().XmlBytes());
    EXPECT_TRUE(xml.contains(u"<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF></retirada>"_s)) << xml.toStdString();

    // The tax number is cleared so that the foreign id is the recipient's only identification.
    nfe.Dest.CNPJCPF.clear();
    nfe.Dest.idEstrangeiro = u"P1234567"_s;
    nfe.Dest.EnderDest.cPais = 1600;
    nfe.Dest.EnderDest.xPais = u"CHINA"_s;
    // The writer reads the model again on each run, so the changes made since the first GerarXml
    // show up without a new writer.
    writer.GerarXml();
    xml = texto(writer.Document().XmlBytes());
    EXPECT_TRUE(xml.contains(u"<idEstrangeiro>P1234567</idEstrangeiro>"_s));
    // A foreign country replaces the city code, city name and state with these fixed values,
    // whatever the address in the model holds.
    EXPECT_TRUE(xml.contains(u"<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"_s));
}
