/*
 * Builds fiscal documents in memory, runs them through the XML writer and the signer, and checks
 * the resulting text. The NFeArtifacts tests go through assinarEGravar, which signs, validates
 * against the schema, verifies the signature, saves the file, and reads it back to compare infNFe;
 * the complete NFC-e test performs its own steps because it adds the QR code after signing. The
 * NFeWriter tests look at the generated tree, the alerts and the values the writer puts back in
 * the model, then at the document list built on top of it. A case normally goes in a fixed order:
 * header and items, the change under test, totals, payment, generation, signature. Totals and
 * payment read what came before them, so a step moved out of order changes what is tested.
 */
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/MomentoNaLoja.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/xml/NFeAssinatura.h"
#include "fiscal/nfe/xml/NFeXmlReader.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "tests/support/TestCertificate.h"
#include "tests/support/TestIcpBrasil.h"
#include "tests/support/TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <libxml/tree.h>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

// Hands out a reference to the certificate that the test support owns. Nothing here may delete it,
// which is why the list tests wrap its address in a shared_ptr whose deleter does nothing.
const CertificadoA1 &certificado()
{
    return *vx::test::testSigningCertificate();
}

QString schemas() { return QStringLiteral(VX_NFE_SCHEMAS); }

// Generates, signs and checks one document against the published schema
// and its own signature; the file goes to the artifacts for the
// independent check with xmllint and xmlsec1.
QByteArray assinarEGravar(TNFe &nfe, const QString &nome, TNFeXmlWriter *writerExterno = nullptr)
{
    // The local writer is built even when the caller passes one, but is then left unused. A caller
    // passes its own to set IdCSRT and CSRT beforehand, or to read the key and the alerts
    // afterwards.
    TNFeXmlWriter local(nfe);
    TNFeXmlWriter &writer = writerExterno ? *writerExterno : local;
    try {
        // Signing refuses a document with open alerts by throwing, so a table row whose adjustment
        // breaks a rule stops here. The failure is recorded under the row's name and an empty text
        // is returned, which lets the loop go on to the next row; the caller's searches then fail
        // too.
        TNFeAssinatura::Assinar(writer, certificado());
    } catch (const vx::Error &e) {
        ADD_FAILURE() << nome.toStdString() << ": " << e.message().toStdString();
        return {};
    }
    const QByteArray xml = TNFeAssinatura::Xml(writer);
    QString erro;
    // The message carries at most the first 6000 bytes of the document, enough to find the fault
    // without flooding the log.
    EXPECT_TRUE(TNFeAssinatura::Validar(xml, schemas(), erro)) << nome.toStdString() << ": " << erro.toStdString()
                                                               << "\n" << xml.left(6000).toStdString();
    // The parsed document belongs to this function until xmlFreeDoc. The checks in between are
    // EXPECT and not ASSERT, so a failed one still reaches the release.
    xmlDocPtr doc = parseXmlSafely(xml);
    xmlNodePtr nfeNode = xmlDocGetRootElement(doc);
    // The signature is taken as the last child of the root, so this depends on the Signature
    // element closing the document, after infNFe and the optional infNFeSupl.
    const auto v = AssinadorXml::verificar(doc, xmlGetLastChild(nfeNode), u"infNFe"_s);
    EXPECT_TRUE(v.valida) << nome.toStdString() << ": " << v.mensagem.toStdString();
    xmlFreeDoc(doc);
    vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"nfe"_s, nome + u"-nfe.xml"_s, xml);

    // What the reader takes back from the file, written again, is the same
    // infNFe: nothing is lost or changed on the way.
    TNFe lido;
    // The reader fills the model through the pointer, so lido must outlive leitor. It starts
    // empty, hence a field the reader misses is absent from the rewritten text and shows up in the
    // comparison below.
    TNFeXmlReader leitor(&lido);
    leitor.Arquivo = QString::fromUtf8(xml);
    EXPECT_NO_THROW(leitor.LerXml()) << nome.toStdString();
    TNFeXmlWriter reescrita(lido);
    // The two CSRT values are set on the writer and not in the model, so reading the file cannot
    // bring them back. Without copying them the rewritten infNFe could not repeat the hashCSRT of
    // a document that has one.
    reescrita.IdCSRT = writer.IdCSRT;
    reescrita.CSRT = writer.CSRT;
    // The signature block is left out of the second writing, since the comparison concerns infNFe
    // alone.
    reescrita.Opcoes().GerarTagAssinatura = TVIVoTagAssinatura::taNunca;
    reescrita.GerarXml();
    // Takes infNFe as a direct child of the root, whatever its namespace. That fits a root NFe;
    // under an nfeProc root the element would sit one level deeper and not be found.
    auto infNFe = [](TVIVoXmlDocument &d) {
        TVIVoXmlNode *n = d.Root();
        return n->Childrens().FindAnyNs(u"infNFe"_s)->OuterXml();
    };
    // Compares the serialised elements as text, so a difference in order, number of decimals or an
    // omitted empty tag fails as surely as a wrong value.
    EXPECT_EQ(infNFe(reescrita.Document()).toStdString(), infNFe(writer.Document()).toStdString()) << nome.toStdString();
    return xml;
}

// One row of a table-driven test. The name serves as artifact file name as well as failure label,
// so it must be unique and fit for a file name.
struct GrupoCase
{
    const char *nome;
    const char *grupo; // the element the case must produce
    // A plain function pointer: the lambdas in the tables must not capture anything. Both the
    // document and its first item are handed over because some groups also need header, recipient
    // or total fields.
    void (*ajuste)(TNFe &nfe, TDetCollectionItem &det);
};

// Fills a header with number 1234 and one to three items; the first is added whatever the count.
// That first item is 2 x 8.99 = 17.98, the base from which many amounts in the tables below are
// worked out. Totals and payment are left to the caller, so that items can still be changed.
void documentoBase(TNFe &nfe, int modelo = 55, int itens = 3)
{
    preencherCabecalho(nfe, modelo, 1234);
    adicionarItem(nfe, u"7891000100103"_s, u"Pão de forma integral 500g"_s, "2", "8.99");
    // 1.5 x 21.3333333333 rounds to 32.00: a fractional quantity with a unit price of ten
    // decimals, which the writer has to keep in full. The third item is 3 x 19.90 = 59.70.
    if (itens > 1)
        adicionarItem(nfe, u"000123"_s, u"Café torrado e moído 500 g"_s, "1.5", "21.3333333333");
    if (itens > 2)
        adicionarItem(nfe, u"000777"_s, u"Açúcar cristal 5 kg"_s, "3", "19.90");
}

// Closes a document: totals first, then a cash payment. It belongs after the last change to the
// amounts, and is not for documents that add their own payments, which call totalizar alone.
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
    // Each row turns the first item into another tax situation and names the element that must
    // appear. The mapping is not one to one: CST 40, 41 and 50 share ICMS40, and ICMSPart and
    // ICMSST each serve two situations.
    const GrupoCase casos[] = {
        {"icms00", "ICMS00", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.pFCP = R("2"); d.Imposto.ICMS.vFCP = R("0.36"); }},
        {"icms10", "ICMS10", [](TNFe &, TDetCollectionItem &d) {
             // CST 10 keeps the item's own tax and adds the substitution one. With a 40% margin
             // the base is 17.98 x 1.40 = 25.17; 18% of it is 4.53, and less the item's own 3.24
             // leaves 1.29.
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst10;
             i.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
             i.pMVAST = R("40");
             i.vBCST = R("25.17");
             i.pICMSST = R("18");
             i.vICMSST = R("1.29");
         }},
        {"icms20", "ICMS20", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst20;
             // A base reduced by 33.33% goes from 17.98 to 11.99, and 18% of that is 2.16. The
             // relieved 1.08 is the difference from the full 3.24, and it goes with a reason code.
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
             // In CST 30 no own tax is deducted from the substitution tax: 20 x 18% = 3.60 stands
             // as it is.
             i.vBCST = R("20");
             i.pICMSST = R("18");
             i.vICMSST = R("3.60");
         }},
        {"icms40", "ICMS40", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.CST = TCSTIcms::cst40; }},
        {"icms41", "ICMS40", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.CST = TCSTIcms::cst41; }},
        {"icms50", "ICMS40", [](TNFe &, TDetCollectionItem &d) {
             // The relieved amount is the whole tax, 17.98 x 18% = 3.24, since CST 50 leaves
             // nothing to charge on this item.
             d.Imposto.ICMS.CST = TCSTIcms::cst50;
             d.Imposto.ICMS.vICMSDeson = R("3.24");
             d.Imposto.ICMS.motDesICMS = TpcnMotivoDesoneracaoICMS::mdiSuframa;
         }},
        {"icms51", "ICMS51", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst51;
             // Partial deferral: of the 3.24 due on the operation, 33.3333% or 1.08 is deferred
             // and 2.16 remains as vICMS. The percentage uses four decimals to exercise that
             // precision.
             i.vICMSOp = R("3.24");
             i.pDif = R("33.3333");
             i.vICMSDif = R("1.08");
             i.vICMS = R("2.16");
         }},
        {"icms60", "ICMS60", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst60;
             // The retained figures fit together: 18% of 17.98 is 3.24, of which 1.20 is the
             // substitute's own tax and 2.04 the part retained.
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
             // The shared-tax situations have enumerators of their own, apart from cst10 and
             // cst90, and it is the enumerator that leads the writer to ICMSPart. The group also
             // needs pBCOp and UFST, which the ordinary situations do not set.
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
             // cstRep41 leads to ICMSST and not to ICMS40, although the plain cst41 above goes to
             // ICMS40. The four amounts pair a base and a tax for the retention with a base and a
             // tax for the destination.
             i.CST = TCSTIcms::cstRep41;
             i.vBCSTRet = R("17.98");
             i.vICMSSTRet = R("3.24");
             i.vBCSTDest = R("17.98");
             i.vICMSSTDest = R("2.16");
         }},
        {"icmsst60", "ICMSST", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMS.CST = TCSTIcms::cstRep60; }},
        {"icms02", "ICMS02", [](TNFe &, TDetCollectionItem &d) {
             auto &i = d.Imposto.ICMS;
             i.CST = TCSTIcms::cst02;
             // The monophase groups tax a quantity and not a value: 2 units x 1.2571 = 2.5142,
             // written as 2.51.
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
             // The reduction is written only along with qBCMono, which is set above; the rules
             // test further down covers the case without it.
             i.pRedAdRem = R("10");
         }},
        {"icms53", "ICMS53", [](TNFe &, TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = TCSTIcms::cst53;
             d.Imposto.ICMS.qBCMono = R("2");
             // A deferral of exactly 100 takes the form with two decimals, while other percentages
             // take four; the rules test below checks both texts.
             d.Imposto.ICMS.pDif = R("100");
         }},
        {"icms61", "ICMS61", [](TNFe &, TDetCollectionItem &d) {
             d.Imposto.ICMS.CST = TCSTIcms::cst61;
             // The same 2 x 1.2571 = 2.51, but in the fields for tax retained earlier, which
             // differ from the ones CST 02 uses.
             d.Imposto.ICMS.qBCMonoRet = R("2");
             d.Imposto.ICMS.adRemICMSRet = R("1.2571");
             d.Imposto.ICMS.vICMSMonoRet = R("2.51");
         }},
    };
    // Each artifact test numbers its documents from its own hundred, and the increment comes
    // before use, so this one starts at 101. No table has a hundred rows, so the ranges of these
    // tests do not meet.
    int numero = 100;
    for (const GrupoCase &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 2);
        // The header is filled a second time to replace number 1234 with the row's own. It comes
        // before the adjustment, so header fields changed by a row have the last word.
        preencherCabecalho(nfe, 55, ++numero);
        c.ajuste(nfe, nfe.Det.Items(0));
        // Totals are made after the adjustment, so that they are summed from the amounts the row
        // has just set.
        concluir(nfe);
        const QString xml = texto(assinarEGravar(nfe, QString::fromLatin1(c.nome)));
        // The search includes the closing bracket and the orig tag, so it demands the exact group
        // name with the origin as its first child; a longer name that merely starts alike does not
        // match.
        EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupo) + u"><orig>"_s)) << c.nome;
    }
}

// --- Simples Nacional -----------------------------------------------------

TEST(NFeArtifacts, GruposDoSimplesNacional)
{
    // A situation code and the group it must be written in. There is no adjustment function, since
    // the loop gives each code the same set of values.
    struct Caso
    {
        TCSOSNIcms csosn;
        const char *grupo;
    };
    // Ten codes fall into six groups: 102, 103, 300 and 400 go to ICMSSN102, and 202 and 203 go to
    // ICMSSN202, so the group name alone does not tell which code was written.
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
        // The issuer's regime makes the writer look at CSOSN instead of CST. It applies to the
        // whole document, so both items have to change: one left without a CSOSN would raise an
        // alert and signing would refuse.
        nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;
        for (int i = 0; i < nfe.Det.Count(); ++i) {
            TICMS &icms = nfe.Det.Items(i).Imposto.ICMS;
            // Starts from an empty tax group, to drop the CST and amounts the item was created
            // with before the Simples values go in.
            icms = TICMS();
            icms.CSOSN = c.csosn;
            // 2.56% of 17.98 is 0.46. The fields set from here on are more than any single group
            // holds: the writer must pick those belonging to the code, and the schema check
            // rejects an element that is out of place.
            icms.pCredSN = R("2.56");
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
        // The code's text form is used for the artifact name as well as for the expected content,
        // giving names such as csosn101.
        const QString nome = u"csosn"_s + SituacaoSimplesNacionalToStr(c.csosn);
        const QString xml = texto(assinarEGravar(nfe, nome));
        EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupo) + u">"_s)) << nome.toStdString();
        // This second search tells apart the codes that share a group: csosn300 must give
        // ICMSSN102 with CSOSN 300 inside.
        EXPECT_TRUE(xml.contains(u"<CSOSN>"_s + SituacaoSimplesNacionalToStr(c.csosn))) << nome.toStdString();
    }
}

// --- PIS and COFINS forms -------------------------------------------------

TEST(NFeArtifacts, FormasDePISeCOFINS)
{
    // PIS and COFINS travel in pairs, each with its own code and expected group. The flag
    // quantidade selects taxation by unit instead of by percentage of the value.
    struct Caso
    {
        const char *nome;
        TCSTPis pis;
        TCSTCofins cofins;
        bool quantidade;
        const char *grupoPIS;
        const char *grupoCOFINS;
    };
    // Codes 01 and 02 give the rate form, 03 the quantity form, 04, 06 and 07 the untaxed one, and
    // 49, 75 and 99 the catch-all. The last one accepts both ways of calculating, so pis99qtde
    // covers it by quantity and pis49 by rate.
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
        // Rows by rate change only the code and keep the amounts the item was created with; the
        // writer drops them where the group has no place for them, as in PISNT.
        imp.PIS.CST = c.pis;
        imp.COFINS.CST = c.cofins;
        if (c.quantidade) {
            // The rate fields must go before the quantity fields come in, because PISOutr with
            // both forms at once raises an alert. The reset also clears the code, so it is set
            // again.
            imp.PIS = TPIS();
            imp.PIS.CST = c.pis;
            imp.PIS.qBCProd = R("2");
            imp.PIS.vAliqProd = R("0.1234");
            // 2 units x 0.1234 = 0.2468, written as 0.25; for COFINS, 2 x 0.5678 = 1.1356 gives
            // 1.14.
            imp.PIS.vPIS = R("0.25");
            imp.COFINS = TCOFINS();
            imp.COFINS.CST = c.cofins;
            imp.COFINS.qBCProd = R("2");
            imp.COFINS.vAliqProd = R("0.5678");
            imp.COFINS.vCOFINS = R("1.14");
        }
        // One row also carries the substitution groups, one in each form: PISST by rate, 17.98 x
        // 1.65% = 0.30, and COFINSST by quantity, 2 x 0.5678 = 1.14.
        if (c.pis == TCSTPis::pis75) {
            imp.PISST.vBc = R("17.98");
            imp.PISST.pPis = R("1.65");
            imp.PISST.vPIS = R("0.30");
            // The enumerator for "not part of the total" is written as 0, so the check below
            // proves that a zero indicator is still written and not skipped as an empty value.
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
            // Fixes the number formats besides the order of tags: two decimals for money, four for
            // the percentage and, in the next check, four for the quantity.
            EXPECT_TRUE(xml.contains(u"<PISST><vBC>17.98</vBC><pPIS>1.6500</pPIS><vPIS>0.30</vPIS><indSomaPISST>0"_s));
            EXPECT_TRUE(xml.contains(u"<COFINSST><qBCProd>2.0000</qBCProd>"_s));
        }
    }
}

// --- IBS/CBS --------------------------------------------------------------

TEST(NFeArtifacts, GruposDeIBSeCBS)
{
    // A row of the IBS/CBS table. Both grupo and ajuste may be null, and the loop tests each
    // before use. The adjustment receives the whole document too, because some rows touch the
    // header, another tax or the totals.
    struct Caso
    {
        const char *nome;
        TCSTIBSCBS cst;
        const char *classe;
        const char *grupo; // nullptr: no taxation subgroup
        void (*ajuste)(TNFe &nfe, TIBSCBS &ibs);
    };
    const Caso casos[] = {
        {"ibscbs000", TCSTIBSCBS::cst000, "000001", "gIBSCBS", nullptr},
        {"ibscbs010", TCSTIBSCBS::cst010, "010001", nullptr, nullptr},
        {"ibscbs200", TCSTIBSCBS::cst200, "200032", "gIBSCBS", [](TNFe &, TIBSCBS &i) {
             // A 60% reduction leaves 40% of the rate: 0.1 becomes 0.04 for the state IBS and 0.9
             // becomes 0.36 for the CBS.
             i.gIBSCBS.gIBSUF.gRed.pRedAliq = D("60");
             i.gIBSCBS.gIBSUF.gRed.pAliqEfet = D("0.04");
             i.gIBSCBS.gCBS.gRed.pRedAliq = D("60");
             i.gIBSCBS.gCBS.gRed.pAliqEfet = D("0.36");
         }},
        {"ibscbs220", TCSTIBSCBS::cst220, "220001", "gIBSCBS", nullptr},
        {"ibscbs410", TCSTIBSCBS::cst410, "410001", nullptr, nullptr},
        {"ibscbs510", TCSTIBSCBS::cst510, "510001", "gIBSCBS", [](TNFe &, TIBSCBS &i) {
             // Full deferral: the deferred value is copied from the tax just calculated for this
             // item, so it stays right for both items, whose bases differ. This needs ibsPadrao to
             // have run first.
             i.gIBSCBS.gIBSUF.gDif.pDif = D("100");
             i.gIBSCBS.gIBSUF.gDif.vDif = i.gIBSCBS.gIBSUF.vIBSUF;
             i.gIBSCBS.gCBS.gDif.pDif = D("100");
             i.gIBSCBS.gCBS.gDif.vDif = i.gIBSCBS.gCBS.vCBS;
         }},
        {"ibscbs550", TCSTIBSCBS::cst550, "550001", "gIBSCBS", nullptr},
        {"ibscbs620", TCSTIBSCBS::cst620, "620001", "gIBSCBSMono", [](TNFe &, TIBSCBS &i) {
             // Clears the ordinary group, so that the item carries the monophase one in its place.
             // The amounts come from the quantity: 2 x 0.05 = 0.10 and 2 x 0.45 = 0.90, repeated
             // as the item's totals.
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
             // A credit transfer also stands in place of the ordinary group, which is cleared
             // before the two transferred amounts are set.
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
             // These header fields are assigned once per item with the same values, so repeating
             // them changes nothing. The 10% reduction takes the rates 0.1 and 0.9 down to 0.09
             // and 0.81; on 17.98 those give 0.02 and 0.15.
             n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
             n.Ide.gCompraGov.pRedutor = D("10");
             n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
             i.gIBSCBS.gTribCompraGov.pAliqIBSUF = D("0.09");
             i.gIBSCBS.gTribCompraGov.vTribIBSUF = D("0.02");
             i.gIBSCBS.gTribCompraGov.pAliqCBS = D("0.81");
             i.gIBSCBS.gTribCompraGov.vTribCBS = D("0.15");
         }},
        {"ibscbs000credpres", TCSTIBSCBS::cst000, "000001", "gIBSCBS", [](TNFe &, TIBSCBS &i) {
             // The presumed credit is 1.5% of 17.98, which is 0.27. Only the CBS side is filled,
             // so the document also shows that one side can stand without the other.
             i.gCredPresOper.vBCCredPres = D("17.98");
             i.gCredPresOper.cCredPres = TcCredPres::cp01;
             i.gCredPresOper.gCBSCredPres.pCredPres = D("1.5");
             i.gCredPresOper.gCBSCredPres.vCredPres = D("0.27");
         }},
        {"ibscbs200regular", TCSTIBSCBS::cst200, "200001", "gIBSCBS", [](TNFe &n, TIBSCBS &i) {
             // The selective tax goes on the first item whichever item is being adjusted, and the
             // second call only repeats it: 1% of 17.98 is 0.18.
             n.Det.Items(0).Imposto.ISel.CSTIS = TCSTIS::cstis000;
             n.Det.Items(0).Imposto.ISel.cClassTribIS = u"000001"_s;
             n.Det.Items(0).Imposto.ISel.vBCIS = D("17.98");
             n.Det.Items(0).Imposto.ISel.pIS = D("1");
             n.Det.Items(0).Imposto.ISel.vIS = D("0.18");
             n.Total.ISTot.vIS = D("0.18");
             // The regular-taxation block says what would be due under another code: 0.1% of 17.98
             // gives 0.02 and 0.9% gives 0.16.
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
            // The base is the item's own product value. This call comes before the adjustment,
            // which changes or replaces what it filled, and in one row reads the calculated taxes
            // back.
            ibsPadrao(ibs, c.cst, QString::fromLatin1(c.classe), nfe.Det.Items(k).Prod.vProd);
            if (c.ajuste)
                c.ajuste(nfe, ibs);
        }
        // concluir is not used here because vNFTot has to be set between the totals and the
        // payment.
        totalizar(nfe);
        // The grand total adds IBS and CBS to the ordinary vNF. The latter is a Currency and the
        // new taxes are Decimal, hence the conversion before the sum.
        nfe.Total.vNFTot = Decimal::fromCurrency(nfe.Total.ICMSTot.vNF) + nfe.Total.IBSCBSTot.gIBS.vIBS +
                           nfe.Total.IBSCBSTot.gCBS.vCBS;
        pagarEmDinheiro(nfe);
        const QString xml = texto(assinarEGravar(nfe, QString::fromLatin1(c.nome)));
        // Checks the code as the first child of the group, which is the one content check on the
        // item for rows whose grupo is null.
        EXPECT_TRUE(xml.contains(u"<IBSCBS><CST>"_s + CSTIBSCBSToStr(c.cst))) << c.nome;
        if (c.grupo) {
            EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupo) + u">"_s)) << c.nome;
        }
        EXPECT_TRUE(xml.contains(u"<IBSCBSTot><vBCIBSCBS>"_s)) << c.nome;
    }
}

// --- A complete NF-e and a complete NFC-e ---------------------------------

TEST(NFeArtifacts, NFeCompletaComTransporteCobrancaEReferencias)
{
    TNFe nfe;
    documentoBase(nfe, 55, 3);
    // The exit is at 14:00 on the day of issue, after the 10:30:15 that the check on dhEmi
    // expects. The helper fixes the São Paulo offset, so the text does not depend on the time zone
    // of the machine.
    nfe.Ide.dSaiEnt = vx::test::HoraDeSaoPaulo(QDate(2026, 3, 16), QTime(14, 0));
    TNFrefCollectionItem &ref = nfe.Ide.NFref.Add();
    // The referenced key is generated and not typed in, so that its check digit agrees with the
    // parts it is made of.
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

    // The third item, worth 59.70, takes the extras: freight, discount, batch tracking, notes and
    // IPI. The reference is used only while no further item is added.
    TDetCollectionItem &d = nfe.Det.Items(2);
    d.Prod.vFrete = R("15");
    d.Prod.vDesc = R("2.70");
    d.Prod.rastro.Add();
    d.Prod.rastro.Items(0).nLote = u"L2026-03"_s;
    d.Prod.rastro.Items(0).qLote = R("3");
    // A valid date with a null QTime becomes midnight in Qt, which is enough for fields that only
    // hold a day.
    d.Prod.rastro.Items(0).dFab = QDateTime(QDate(2026, 1, 5), QTime());
    d.Prod.rastro.Items(0).dVal = QDateTime(QDate(2027, 1, 5), QTime());
    d.infAdProd = u"Produto com lote rastreado"_s;
    d.obsCont.xCampo = u"Lote"_s;
    d.obsCont.xTexto = u"L2026-03"_s;
    // The item total is 59.70 + 15.00 - 2.70 = 72.00. It is calculated after freight and discount
    // are set, since it reads both.
    d.vItem = d.Prod.vProd + d.Prod.vFrete - d.Prod.vDesc;
    d.Imposto.IPI.CST = TpcnCstIpi::ipi50;
    d.Imposto.IPI.vBC = d.Prod.vProd;
    d.Imposto.IPI.pIPI = R("5");
    // 5% of 59.70 is 2.985, rounded up to 2.99.
    d.Imposto.IPI.vIPI = R("2.99");
    d.Imposto.ICMS.CST = TCSTIcms::cst90;

    transportadoraPadrao(nfe);
    TVolCollectionItem &vol = nfe.Transp.Vol.Add();
    vol.qVol = 2;
    vol.esp = u"CAIXA"_s;
    vol.pesoL = R("17.5");
    vol.pesoB = R("18.25");
    vol.Lacres.Add().nLacre = u"000123"_s;

    // Totals must exist before the billing data, because the invoice, the two instalments and the
    // payment below take their amounts from vNF.
    totalizar(nfe);
    nfe.Cobr.Fat.nFat = u"1234"_s;
    nfe.Cobr.Fat.vOrig = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat.vLiq = nfe.Total.ICMSTot.vNF;
    // Only the first half is rounded; the second instalment is what remains of vNF. The two
    // therefore add up to the total even for an odd cent: 100.01 would give 50.01 and 50.00.
    const vx::Currency metade = (nfe.Total.ICMSTot.vNF / 2).roundedHalfAwayFromZero(2);
    TDupCollectionItem &d1 = nfe.Cobr.Dup.Add();
    d1.nDup = u"001"_s;
    d1.dVenc = QDateTime(QDate(2026, 4, 15), QTime());
    d1.vDup = metade;
    TDupCollectionItem &d2 = nfe.Cobr.Dup.Add();
    d2.nDup = u"002"_s;
    d2.dVenc = QDateTime(QDate(2026, 5, 15), QTime());
    d2.vDup = nfe.Total.ICMSTot.vNF - metade;
    // The document adds its own payment, a bank slip for the whole vNF, instead of calling
    // concluir, which would add cash on top.
    TpagCollectionItem &p = nfe.pag.Add();
    p.indPag = TpcnIndicadorPagamento::ipPrazo;
    p.tPag = TpcnFormaPagamento::fpBoletoBancario;
    p.vPag = nfe.Total.ICMSTot.vNF;
    nfe.InfAdic.infCpl = u"Pedido 5521. Entrega em horário comercial."_s;
    nfe.InfAdic.obsCont.Add();
    nfe.InfAdic.obsCont.Items(0).xCampo = u"Vendedor"_s;
    nfe.InfAdic.obsCont.Items(0).xTexto = u"Maria"_s;
    nfe.compra.xPed = u"5521"_s;

    // The writer is created here and passed on because the CSRT settings must be on it before
    // generation, and its key is needed at the end for the file name.
    TNFeXmlWriter writer(nfe);
    writer.IdCSRT = 1;
    writer.CSRT = u"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"_s;
    const QString xml = texto(assinarEGravar(nfe, u"nfe-completa"_s, &writer));
    // The identifier 1 must appear padded to two digits, followed directly by the hash.
    EXPECT_TRUE(xml.contains(u"<idCSRT>01</idCSRT><hashCSRT>"_s));
    // In the test environment the writer replaces the recipient's name with the fixed notice,
    // whatever the model held.
    EXPECT_TRUE(xml.contains(u"<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"_s));
    EXPECT_TRUE(xml.contains(u"<dhEmi>2026-03-16T10:30:15-03:00</dhEmi>"_s));
    // The unit price must keep its ten decimals; rounding it here would break the relation between
    // quantity, price and product value.
    EXPECT_TRUE(xml.contains(u"<vUnCom>21.3333333333</vUnCom>"_s));
    EXPECT_TRUE(xml.contains(u"<IE>110042490114</IE>"_s));
    EXPECT_EQ(writer.ObterNomeArquivo(), writer.ChaveNFe() + u"-nfe.xml"_s);
}

namespace {
// Works out the expected QR code text apart from the library, so that it can serve as the
// reference in the list test. The CSC is appended to the parameters without a separator before the
// SHA-1, and the digest is added in upper-case hexadecimal; the CSC itself does not go into the
// result.
QString qrCodeV2(const QString &chave, const QString &csc)
{
    const QString base = chave + u"|2|2|1"_s;
    const QByteArray hash = QCryptographicHash::hash((base + csc).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    return u"https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?p="_s +
           base + u'|' + QString::fromLatin1(hash);
}
} // namespace

// An NFC-e in the order the counter needs: sign first, then build the QR code from the key, then
// insert the supplement in the signed tree. This works because the signature covers infNFe only
// and infNFeSupl is a sibling outside it.
TEST(NFeArtifacts, NFCeComCartaoTrocoEQRCodeInseridoDepoisDaAssinatura)
{
    TNFe nfe;
    documentoBase(nfe, 65, 3);
    nfe.Dest.CNPJCPF = u"12345678909"_s;
    totalizar(nfe);
    TpagCollectionItem &cartao = nfe.pag.Add();
    cartao.indPag = TpcnIndicadorPagamento::ipVista;
    cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
    // Split payment with change. If vNF is 109.68, the card pays 50.00 and the cash handed over is
    // 109.68 - 50.00 + 10.00 = 69.68; the payments exceed the total by exactly the 10.00 declared
    // in vTroco.
    cartao.vPag = R("50");
    // A payment that is not integrated is written as 2, with the card brand and the authorisation
    // code following in that order; the check on the card group below depends on these fields.
    cartao.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    cartao.tBand = TpcnBandeiraCartao::bcMasterCard;
    cartao.cAut = u"123456"_s;
    TpagCollectionItem &dinheiro = nfe.pag.Add();
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    dinheiro.vPag = nfe.Total.ICMSTot.vNF - R("50") + R("10");
    nfe.pag.vTroco = R("10");

    TNFeXmlWriter writer(nfe);
    TNFeAssinatura::Assinar(writer, certificado());
    const QByteArray semQr = TNFeAssinatura::Xml(writer);
    // The digest is kept to prove later that inserting the supplement did not sign the document
    // anew. The ASSERT matters: two empty strings would compare equal and prove nothing.
    const QString digest = nfe.signature.DigestValue;
    ASSERT_FALSE(digest.isEmpty());

    // The key is available only after generation, so the QR code cannot be prepared earlier.
    nfe.infNFeSupl.qrCode = qrCodeV2(writer.ChaveNFe(), u"0123456789ABCDEF0123456789ABCDEF"_s);
    nfe.infNFeSupl.urlChave = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
    // Adds the supplement to the tree already signed. Generating again at this point would replace
    // that tree, and the signature would have to be made once more.
    TNFeAssinatura::InserirInfNFeSupl(writer);
    const QByteArray xml = TNFeAssinatura::Xml(writer);
    QString erro;
    // The schema is checked only now, on the final text with the supplement in it.
    EXPECT_TRUE(TNFeAssinatura::Validar(xml, schemas(), erro)) << erro.toStdString();
    EXPECT_EQ(nfe.signature.DigestValue, digest) << "the document was not signed again";
    const QString t = texto(xml);
    // Together with the next check this pins the place of the supplement: after the end of infNFe
    // and before Signature.
    EXPECT_LT(t.indexOf(u"<infNFeSupl>"), t.indexOf(u"<Signature"));
    EXPECT_GT(t.indexOf(u"<infNFeSupl>"), t.indexOf(u"</infNFe>"));
    // Passes when there is no recipient group at all, and otherwise demands that the group carry
    // the CPF given above.
    EXPECT_FALSE(t.contains(u"<dest>"_s) && !t.contains(u"<CPF>12345678909</CPF>"_s));
    EXPECT_TRUE(t.contains(u"<card><tpIntegra>2</tpIntegra><tBand>02</tBand><cAut>123456</cAut></card>"_s));
    EXPECT_TRUE(t.contains(u"<vTroco>10.00</vTroco>"_s));
    EXPECT_TRUE(t.contains(u"<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>"_s));
    EXPECT_FALSE(t.contains(u"<IPI>"_s));
    EXPECT_NE(texto(semQr).indexOf(u"<Signature"), -1);
    vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"nfe"_s, u"nfce-"_s + writer.ObterNomeArquivo(), xml);
}

// Takes the largest number of items the writer accepts without an alert; the table of forbidden
// combinations covers the 991st.
TEST(NFeArtifacts, NFeCom990Itens)
{
    TNFe nfe;
    preencherCabecalho(nfe, 55, 990);
    // Codes run from 000001 to 000990, and each item is 1.25 x 3.1999999999 = 3.999999999875, so
    // the rounding to 4.00 is repeated on each line.
    for (int i = 1; i <= 990; ++i)
        adicionarItem(nfe, QString::number(i).rightJustified(6, u'0'), u"Item de estoque número "_s + QString::number(i),
                      "1.25", "3.1999999999");
    concluir(nfe);
    TNFeXmlWriter writer(nfe);
    const QString xml = texto(assinarEGravar(nfe, u"nfe-990-itens"_s, &writer));
    EXPECT_TRUE(writer.ListaDeAlertas().isEmpty());
    // Counting the opening tag with its attribute avoids counting tags that merely begin with det,
    // such as detPag.
    EXPECT_EQ(xml.count(u"<det nItem="_s), 990);
    // The most items the layout allows fit the caps of an imported document.
    const vx::dfe::XmlVarredura v = vx::dfe::varrerXml(xml.toUtf8(), vx::dfe::XmlParseLimits::documentoFiscal());
    // The element and node counts must stay strictly below the limits applied to an imported
    // document; if the layout grows or a limit shrinks, this fails before a real file is refused.
    EXPECT_LT(v.elementos, vx::dfe::XmlParseLimits::documentoFiscal().maxElements);
    EXPECT_LT(v.nos, vx::dfe::XmlParseLimits::documentoFiscal().maxNodes);
    // Puts the measured counts in the test report, so that the distance to the limits can be
    // followed over time.
    RecordProperty("elementos", v.elementos);
    RecordProperty("nos", v.nos);
}

// --- Totals as the counter fills them --------------------------------------

TEST(NFeWriter, TotaisEscritosSaoAsSomasDosItens)
{
    TNFe nfe;
    preencherCabecalho(nfe, 65, 55);
    // The three products are chosen for their rounding: 14.37 is exact, 0.347 x 54.90 = 19.0503
    // goes down to 19.05, and the third goes up to 10.50. Their sum is 43.92.
    adicionarItem(nfe, u"1"_s, u"Leite integral 1 L"_s, "3", "4.79");
    adicionarItem(nfe, u"2"_s, u"Queijo muçarela fatiado"_s, "0.347", "54.90");
    adicionarItem(nfe, u"3"_s, u"Tomate italiano"_s, "1.235", "8.4999999999");
    concluir(nfe);
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    // An ASSERT, because a document with alerts may lack the very tags that the code below looks
    // up and dereferences.
    ASSERT_TRUE(writer.ListaDeAlertas().isEmpty()) << writer.ListaDeAlertas().join(u'\n').toStdString();

    TVIVoXmlDocument lido;
    // The sums are taken from the bytes read back and not from the model, so the test judges what
    // is in the file, after formatting.
    lido.LoadFromBytes(writer.Document().XmlBytes());
    TVIVoXmlNode *inf = lido.Root()->Childrens().FindAnyNs(u"infNFe"_s);
    vx::Currency somaProd, somaICMS, somaPIS;
    for (TVIVoXmlNode *det : inf->Childrens().FindAllAnyNs(u"det"_s)) {
        TVIVoXmlNode *prod = det->Childrens().FindAnyNs(u"prod"_s);
        const vx::Currency q = *vx::Currency::parseInvariant(prod->Childrens().FindAnyNs(u"qCom"_s)->Content());
        // The unit price is parsed as a Decimal to keep its ten decimals, while the quantity fits
        // a Currency.
        const Decimal vUn = *Decimal::parse(prod->Childrens().FindAnyNs(u"vUnCom"_s)->Content());
        const vx::Currency vProd = *vx::Currency::parseInvariant(prod->Childrens().FindAnyNs(u"vProd"_s)->Content());
        // The product is calculated in full precision and rounded once at the end. Rounding the
        // unit price first would give other cents on some items.
        EXPECT_EQ(vProd, (Decimal::fromCurrency(q) * vUn).rounded(2).toCurrency()) << "vProd = qCom x vUnCom";
        somaProd += vProd;
        TVIVoXmlNode *imp = det->Childrens().FindAnyNs(u"imposto"_s);
        // The group under ICMS is named after its CST, so the code takes the first element
        // whatever it is called. It must hold a vICMS, which is true of the items made here; PIS
        // is read in the same way.
        somaICMS += *vx::Currency::parseInvariant(
            imp->Childrens().FindAnyNs(u"ICMS"_s)->Elements().front()->Childrens().FindAnyNs(u"vICMS"_s)->Content());
        somaPIS += *vx::Currency::parseInvariant(
            imp->Childrens().FindAnyNs(u"PIS"_s)->Elements().front()->Childrens().FindAnyNs(u"vPIS"_s)->Content());
    }
    TVIVoXmlNode *tot = inf->Childrens().FindAnyNs(u"total"_s)->Childrens().FindAnyNs(u"ICMSTot"_s);
    // Reads one field of ICMSTot. The tag has to exist, since the result of the search is
    // dereferenced unchecked.
    auto total = [&](const QString &tag) { return *vx::Currency::parseInvariant(tot->Childrens().FindAnyNs(tag)->Content()); };
    EXPECT_EQ(total(u"vProd"_s), somaProd);
    EXPECT_EQ(total(u"vICMS"_s), somaICMS);
    EXPECT_EQ(total(u"vPIS"_s), somaPIS);
    // The total equals the products because these items have no freight, discount, IPI or other
    // amount that would enter vNF.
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
    // A zero code asks the writer to draw one. Leaving the fixture's value would skip the draw,
    // which is what this test is about.
    nfe.Ide.cNF = 0;
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    const QString chave = writer.ChaveNFe();
    // The length is an ASSERT because the lines below cut the key by position.
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(ValidarChave(chave));
    EXPECT_EQ(nfe.infNFe.ID, u"NFe"_s + chave);
    // The drawn code occupies eight digits from position 35 and the check digit is the last of the
    // 44; both must have been stored back in the model, not only in the text.
    EXPECT_EQ(nfe.Ide.cNF, chave.mid(35, 8).toInt());
    EXPECT_EQ(nfe.Ide.cDV, chave.right(1).toInt());
    // The second run finds the code already in the model and builds the same key. If it drew
    // again, the key would change under a document already printed or sent.
    writer.GerarXml();
    EXPECT_EQ(writer.ChaveNFe(), chave) << "a second run keeps the drawn code";
    EXPECT_EQ(writer.Document().Root()->Name(), u"NFe"_s);

    // Once the model holds an authorisation, the same writer wraps the document: nfeProc becomes
    // the root, with NFe first and protNFe second. Before this point the root was NFe itself.
    nfe.procNFe.nProt = u"135260000012345"_s;
    nfe.procNFe.chNFe = chave;
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = u"Autorizado o uso da NF-e"_s;
    nfe.procNFe.tpAmb = TVIVoTipoAmbiente::taHomologacao;
    nfe.procNFe.verAplic = u"SP_NFE_PL009_V4"_s;
    nfe.procNFe.dhRecbto = vx::test::HoraDeSaoPaulo(QDate(2026, 3, 16), QTime(10, 31, 2));
    nfe.procNFe.digVal = u"AAAAAAAAAAAAAAAAAAAAAAAAAAA="_s;
    writer.GerarXml();
    TVIVoXmlNode *root = writer.Document().Root();
    EXPECT_EQ(root->Name(), u"nfeProc"_s);
    EXPECT_EQ(root->Attribute(u"versao"_s), u"4.00"_s);
    const auto filhos = root->Elements();
    // The count is an ASSERT because the two children are then read by index.
    ASSERT_EQ(filhos.size(), 2u);
    EXPECT_EQ(filhos[0]->Name(), u"NFe"_s);
    EXPECT_EQ(filhos[1]->Name(), u"protNFe"_s);
    EXPECT_TRUE(texto(writer.Document().XmlBytes()).contains(u"<dhRecbto>2026-03-16T10:31:02-03:00</dhRecbto>"_s));
}

// --- Combinations the schema forbids give alerts, and signing refuses -----

TEST(NFeWriter, CombinacoesProibidasGeramAlertaEImpedemAAssinatura)
{
    // One forbidden combination. The text in trecho must appear in the alert list as well as in
    // the message of the refused signature.
    struct Caso
    {
        const char *nome;
        const char *trecho; // part of the expected alert
        void (*ajuste)(TNFe &nfe);
    };
    // Each row breaks a single rule of a document that is otherwise complete. The rows cover
    // missing data, such as no payment or no CST, and pairs that exclude each other.
    const Caso casos[] = {
        {"pag vazio", "detPag", [](TNFe &n) { n.pag.Clear(); }},
        {"ICMS sem CST", "CST", [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cstVazio; }},
        {"CST sem grupo", "[45]", [](TNFe &n) { n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst45; }},
        {"Simples sem CSOSN", "CSOSN", [](TNFe &n) { n.Emit.CRT = TpcnCRT::crtSimplesNacional; }},
        {"IPI por alíquota e por unidade", "IPITrib", [](TNFe &n) {
             auto &ipi = n.Det.Items(0).Imposto.IPI;
             // Fills the rate fields and the unit fields together, which IPITrib does not allow:
             // the tax is calculated one way or the other.
             ipi.CST = TpcnCstIpi::ipi50;
             ipi.vBC = R("10");
             ipi.pIPI = R("5");
             ipi.qUnid = R("1");
             ipi.vUnid = R("0.5");
         }},
        {"PISOutr nas duas formas", "PISOutr", [](TNFe &n) {
             auto &pis = n.Det.Items(0).Imposto.PIS;
             pis.CST = TCSTPis::pis99;
             // Only the quantity fields are added; the rate amounts are still there from the
             // creation of the item, and so both forms are present.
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
             // An item may carry only one specific product group. The expected text is the
             // beginning of the list of groups in the alert, which is why it mentions med although
             // the row uses arma.
             p.veicProd.chassi = u"9BWZZZ377VT004251"_s;
             p.arma.Add().nSerie = u"X1"_s;
         }},
        {"não contribuinte com IE", "Não contribuinte", [](TNFe &n) { n.Dest.IE = u"110042490114"_s; }},
        {"versão antiga", "versao", [](TNFe &n) { n.infNFe.Versao = 3.10; }},
        {"FCP-ST sem ICMS ST no ICMS90", "sem o ICMS ST", [](TNFe &n) {
             auto &i = n.Det.Items(0).Imposto.ICMS;
             i.CST = TCSTIcms::cst90;
             // Fills the FCP fields of the substitution tax while the ICMS ST fields of the same
             // group stay empty, so the first part has nothing to rest on.
             i.vBCFCPST = R("10");
             i.pFCPST = R("2");
             i.vFCPST = R("0.20");
         }},
        {"contingência sem data", "dhCont", [](TNFe &n) { n.Ide.xJust = u"Falha de comunicação com a SEFAZ"_s; }},
        {"mais de 990 itens", "Máximo 990", [](TNFe &n) {
             // The document already has one item, so 990 more make 991, one past the limit.
             for (int i = 0; i < 990; ++i)
                 adicionarItem(n, u"X"_s, u"Item"_s, "1", "1");
         }},
    };
    for (const Caso &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 1);
        concluir(nfe);
        // The adjustment comes after totals and payment, so that a row can take away what concluir
        // put in, as the first one does with pag.
        c.ajuste(nfe);
        TNFeXmlWriter writer(nfe);
        // Generation itself does not throw on a forbidden combination; it collects the alerts and
        // leaves the decision to the signing step.
        writer.GerarXml();
        const QString alertas = writer.ListaDeAlertas().join(u'\n');
        EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << alertas.toStdString();
        try {
            TNFeAssinatura::Assinar(writer, certificado());
            ADD_FAILURE() << c.nome << ": signed with open alerts";
        } catch (const EVIVoNFeException &e) {
            // Only this exception type counts as the proper refusal. Another one would escape the
            // handler and fail the test.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.trecho))) << c.nome;
        }
    }
    // The caller may override and sign anyway; the alerts stay readable.
    TNFe nfe;
    documentoBase(nfe, 55, 1);
    concluir(nfe);
    nfe.pag.Clear();
    TNFeXmlWriter writer(nfe);
    // The last argument accepts the alerts: signing goes through and fills the signature values,
    // yet the list of alerts is not cleared.
    EXPECT_NO_THROW(TNFeAssinatura::Assinar(writer, certificado(), true));
    EXPECT_FALSE(writer.ListaDeAlertas().isEmpty());
    EXPECT_FALSE(nfe.signature.SignatureValue.isEmpty());
}

// Two address rules: an address without a country is written as a Brazilian one, and a foreign
// country replaces municipality and state with the fixed values for abroad.
TEST(NFeWriter, EnderecoSemPaisEhDoBrasilEExteriorViraEX)
{
    TNFe nfe;
    documentoBase(nfe, 55, 1);
    concluir(nfe);
    nfe.Retirada.xLgr = u"Rua A"_s;
    nfe.Retirada.nro = u"1"_s;
    nfe.Retirada.xBairro = u"Centro"_s;
    nfe.Retirada.cMun = 3550308;
    nfe.Retirada.xMun = u"São Paulo"_s;
    nfe.Retirada.UF = u"SP"_s;
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    QString xml = texto(writer.Document().XmlBytes());
    // The expected text shows two things: after UF the group closes, with no country tag, and the
    // accent of São Paulo is removed by the default text treatment.
    EXPECT_TRUE(xml.contains(u"<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF></retirada>"_s)) << xml.toStdString();

    // The recipient's CNPJ or CPF is cleared so that the foreign identification is written in its
    // place.
    nfe.Dest.CNPJCPF.clear();
    nfe.Dest.idEstrangeiro = u"P1234567"_s;
    nfe.Dest.EnderDest.cPais = 1600;
    nfe.Dest.EnderDest.xPais = u"CHINA"_s;
    writer.GerarXml();
    xml = texto(writer.Document().XmlBytes());
    EXPECT_TRUE(xml.contains(u"<idEstrangeiro>P1234567</idEstrangeiro>"_s));
    // The municipality and state already in the model are not written as they are: the country
    // code alone makes the writer put 9999999, EXTERIOR and EX.
    EXPECT_TRUE(xml.contains(u"<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>"_s));
}

// --- Product details, services, import, export and the closing groups -----

TEST(NFeArtifacts, GruposDeProdutoServicoEFechamento)
{
    // Rows for groups that are seldom used. Each checks one element by name; the rest of what it
    // fills is covered by the schema and by the comparison after reading back.
    const GrupoCase casos[] = {
        {"combustivel", "comb", [](TNFe &, TDetCollectionItem &d) {
             // The fuel amounts agree with the item's quantity of 2: CIDE is 2 x 0.1 = 0.20, and
             // the pump counter goes from 1000.5 to 1002.5. The single origin takes the full 100%.
             auto &c = d.Prod.comb;
             d.Prod.NCM = u"27101259"_s;
             d.Prod.uCom = u"L"_s;
             d.Prod.uTrib = u"L"_s;
             c.cProdANP = 320102001;
             c.descANP = u"GASOLINA C COMUM"_s;
             c.UFcons = u"SP"_s;
             c.CIDE.qBCProd = R("2");
             c.CIDE.vAliqProd = R("0.1");
             c.CIDE.vCIDE = R("0.20");
             c.encerrante.nBico = 3;
             c.encerrante.nTanque = 1;
             c.encerrante.vEncIni = R("1000.5");
             c.encerrante.vEncFin = R("1002.5");
             c.pBio = R("12");
             auto &o = c.origComb.Add();
             o.cUFOrig = 35;
             o.pOrig = R("100");
         }},
        {"glp", "comb", [](TNFe &, TDetCollectionItem &d) {
             auto &c = d.Prod.comb;
             c.cProdANP = 210203001;
             c.descANP = u"GLP"_s;
             // A cooking-gas product states its composition; here the whole 100% is GLP.
             c.pGLP = R("100");
             c.UFcons = u"SP"_s;
         }},
        {"veiculo", "veicProd", [](TNFe &, TDetCollectionItem &d) {
             auto &v = d.Prod.veicProd;
             // Most vehicle fields are text, including weights and power, so they are written as
             // given here and have to arrive in the width and form the schema asks for.
             v.chassi = u"9BWZZZ377VT004251"_s;
             v.cCor = u"01"_s;
             v.xCor = u"BRANCO"_s;
             v.pot = u"110"_s;
             v.Cilin = u"1598"_s;
             v.pesoL = u"1100"_s;
             v.pesoB = u"1200"_s;
             v.nSerie = u"123456789"_s;
             v.tpComb = u"16"_s;
             v.nMotor = u"CFZ123456"_s;
             v.CMT = u"1600.0000"_s;
             v.dist = u"2470"_s;
             v.anoMod = 2026;
             v.anoFab = 2025;
             v.tpPint = u"S"_s;
             v.tpVeic = 6;
             v.espVeic = 1;
             v.VIN = u"N"_s;
             v.cMod = u"123456"_s;
             v.cCorDENATRAN = u"16"_s;
             v.lota = 5;
         }},
        {"medicamento", "med", [](TNFe &, TDetCollectionItem &d) {
             auto &m = d.Prod.med.Add();
             m.cProdANVISA = u"1234567890123"_s;
             m.vPMC = R("12.50");
             // The medicine comes with its batch. The batch quantity of 2 is the same as the
             // item's.
             auto &r = d.Prod.rastro.Add();
             r.nLote = u"A123"_s;
             r.qLote = R("2");
             r.dFab = QDateTime(QDate(2025, 11, 1), QTime());
             r.dVal = QDateTime(QDate(2027, 11, 1), QTime());
         }},
        {"arma", "arma", [](TNFe &, TDetCollectionItem &d) {
             auto &a = d.Prod.arma.Add();
             a.tpArma = TpcnTipoArma::taUsoPermitido;
             a.nSerie = u"SN12345"_s;
             a.nCano = u"CN12345"_s;
             a.descr = u"Carabina calibre 22"_s;
         }},
        {"importacao", "DI", [](TNFe &n, TDetCollectionItem &d) {
             n.Ide.tpNF = TTipoNFe::tnEntrada;
             n.Ide.idDest = TpcnDestinoOperacao::doExterior;
             // A supplier abroad has no CNPJ or CPF: clearing it lets idEstrangeiro be written.
             // The zero CEP likewise leaves the Brazilian postcode out.
             n.Dest.CNPJCPF.clear();
             n.Dest.idEstrangeiro = u"EX998877"_s;
             n.Dest.EnderDest.cPais = 2496;
             n.Dest.EnderDest.xPais = u"ESTADOS UNIDOS"_s;
             n.Dest.EnderDest.CEP = 0;
             d.Prod.CFOP = u"3102"_s;
             auto &di = d.Prod.DI.Add();
             di.nDi = u"2612345678"_s;
             di.dDi = QDateTime(QDate(2026, 3, 1), QTime());
             di.xLocDesemb = u"Porto de Santos"_s;
             di.UFDesemb = u"SP"_s;
             di.dDesemb = QDateTime(QDate(2026, 3, 5), QTime());
             di.tpViaTransp = TpcnTipoViaTransp::tvMaritima;
             di.vAFRMM = R("12.34");
             di.tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
             di.cExportador = u"EXP001"_s;
             // The import declaration holds at least one addition, which is added to the
             // declaration just created and not to the item.
             auto &a = di.adi.Add();
             a.nAdicao = 1;
             a.nSeqAdi = 1;
             a.cFabricante = u"FAB001"_s;
             d.Imposto.II.vBc = R("17.98");
             d.Imposto.II.vII = R("2.00");
         }},
        {"exportacao", "exporta", [](TNFe &n, TDetCollectionItem &d) {
             n.Ide.idDest = TpcnDestinoOperacao::doExterior;
             n.Dest.CNPJCPF.clear();
             n.Dest.idEstrangeiro = u"EX112233"_s;
             n.Dest.EnderDest.cPais = 2496;
             n.Dest.EnderDest.xPais = u"ESTADOS UNIDOS"_s;
             d.Prod.CFOP = u"7102"_s;
             d.Imposto.ICMS.CST = TCSTIcms::cst41;
             auto &e = d.Prod.detExport.Add();
             // A drawback act of this year, with its check digit.
             const QString base = QString::number(QDate::currentDate().year() % 100) + u"123456"_s;
             // The act number is eight digits, the two-digit year and 123456, followed by the
             // modulo 11 result over them. In 2026 the base is 26123456. The year comes from the
             // clock, unlike the fixed dates elsewhere.
             e.nDraw = base + QString::number(Modulo11(base));
             n.exporta.UFSaidaPais = u"SP"_s;
             n.exporta.xLocExporta = u"Porto de Santos"_s;
         }},
        {"servico", "ISSQN", [](TNFe &n, TDetCollectionItem &d) {
             n.Emit.IM = u"12345678"_s;
             n.Emit.CNAE = u"4711302"_s;
             d.Prod.NCM = u"00"_s;
             d.Prod.CFOP = u"5933"_s;
             // A service is taxed by ISSQN instead of ICMS, so the group the item was created with
             // is emptied first.
             d.Imposto.ICMS = TICMS();
             auto &s = d.Imposto.ISSQN;
             s.vBC = d.Prod.vProd;
             s.vAliq = R("5");
             // 5% of 17.98 is 0.899, written as 0.90. The same values go in the document's service
             // totals, which the loop below has to protect while it totals the document.
             s.vISSQN = R("0.90");
             s.cMunFG = 3550308;
             s.cListServ = u"14.01"_s;
             s.indISS = TpcnindISS::iiExigivel;
             s.indIncentivo = TindIncentivo::iiNao;
             n.Total.ISSQNtot.vServ = d.Prod.vProd;
             n.Total.ISSQNtot.vBC = d.Prod.vProd;
             n.Total.ISSQNtot.vISS = R("0.90");
             n.Total.ISSQNtot.dCompet = QDateTime(QDate(2026, 3, 16), QTime());
             n.Total.ISSQNtot.cRegTrib = TRegTribISSQN::RTISSMEEPP;
         }},
        {"difal", "ICMSUFDest", [](TNFe &n, TDetCollectionItem &d) {
             n.Ide.idDest = TpcnDestinoOperacao::doInterestadual;
             n.Ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
             n.Dest.EnderDest.UF = u"RJ"_s;
             n.Dest.EnderDest.cMun = 3304557;
             n.Dest.EnderDest.xMun = u"Rio de Janeiro"_s;
             d.Prod.CFOP = u"6108"_s;
             auto &u = d.Imposto.ICMSUFDest;
             u.vBCUFDest = d.Prod.vProd;
             u.vBCFCPUFDest = d.Prod.vProd;
             // The difference between the internal rate of 20% and the interstate one of 12% is
             // 8%, and 8% of 17.98 is 1.44, all of it for the destination state. The FCP is 2% of
             // the same base, 0.36.
             u.pFCPUFDest = R("2");
             u.pICMSUFDest = R("20");
             u.pICMSInter = R("12");
             u.pICMSInterPart = R("100");
             u.vFCPUFDest = R("0.36");
             u.vICMSUFDest = R("1.44");
         }},
        {"devolucao", "impostoDevol", [](TNFe &n, TDetCollectionItem &d) {
             n.Ide.finNFe = TpcnFinalidadeNFe::fnDevolucao;
             n.Ide.natOp = u"DEVOLUCAO DE VENDA"_s;
             n.Ide.NFref.Add().refNFe = GerarChaveAcesso(35, QDate(2026, 1, 10), u"11222333000181"_s, 1, 50, 1, 11223344, 55);
             d.Prod.CFOP = u"5202"_s;
             // The returned percentage is enough to have impostoDevol written, even though the IPI
             // returned is zero.
             d.pDevol = R("100");
             d.vIPIDevol = R("0");
         }},
        {"referencias", "DFeReferenciado", [](TNFe &n, TDetCollectionItem &d) {
             d.DFeReferenciado.chaveAcesso = GerarChaveAcesso(35, QDate(2026, 1, 10), u"11222333000181"_s, 1, 51, 1, 22334455, 55);
             // The item refers to another document by key and by item number, and both belong to
             // the same group.
             d.DFeReferenciado.nItem = 1;
             d.Prod.cBenef = u"SP123456"_s;
             auto &g = d.Prod.CredPresumido.Add();
             g.cCredPresumido = u"SP654321"_s;
             g.pCredPresumido = D("2.5");
             // 2.5% of 17.98 is 0.4495, rounded to 0.45.
             g.vCredPresumido = D("0.45");
             n.Ide.gPagAntecipado.Add().refNFe = GerarChaveAcesso(35, QDate(2026, 2, 1), u"11222333000181"_s, 1, 60, 1, 33445566, 55);
             d.obsFisco.xCampo = u"Beneficio"_s;
             d.obsFisco.xTexto = u"Credito presumido SP"_s;
             auto &ibs = d.Imposto.IBSCBS;
             ibs.CST = TCSTIBSCBS::cst000;
             ibs.cClassTrib = u"000001"_s;
             ibs.gIBSCBS.vBC = Decimal::fromCurrency(d.Prod.vProd);
             ibs.gIBSCBS.gCBS.pCBS = D("0.9");
             ibs.gIBSCBS.gCBS.vCBS = D("0.16");
             ibs.gIBSCBS.gCBS.gDevTrib.vDevTrib = D("0.05");
             ibs.gEstornoCred.vIBSEstCred = D("0.01");
             ibs.gEstornoCred.vCBSEstCred = D("0.02");
             n.Total.IBSCBSTot.gEstornoCred.vIBSEstCred = D("0.01");
         }},
        {"zfm", "gCredPresIBSZFM", [](TNFe &, TDetCollectionItem &d) {
             auto &ibs = d.Imposto.IBSCBS;
             ibs.CST = TCSTIBSCBS::cst000;
             ibs.cClassTrib = u"000001"_s;
             ibs.indDoacao = TIndicadorEx::tieSim;
             ibs.gCredPresIBSZFM.competApur = QDateTime(QDate(2026, 3, 1), QTime());
             ibs.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensConsumoFinal;
             ibs.gCredPresIBSZFM.vCredPresIBSZFM = D("0.30");
         }},
        {"notadebito", "tpNFDebito", [](TNFe &n, TDetCollectionItem &d) {
             n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
             n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
             // The debit note names the document it corrects; the reference is a generated key,
             // like the others in this table.
             n.Ide.NFref.Add().refNFe = GerarChaveAcesso(35, QDate(2026, 1, 10), u"11222333000181"_s, 1, 52, 1, 44556677, 55);
             d.Prod.CFOP = u"5927"_s;
             auto &ibs = d.Imposto.IBSCBS;
             ibs.CST = TCSTIBSCBS::cst000;
             ibs.cClassTrib = u"000001"_s;
             ibs.gIBSCBS.vBC = Decimal::fromCurrency(d.Prod.vProd);
         }},
        {"intermediador-cana-agro", "agropecuario", [](TNFe &n, TDetCollectionItem &) {
             // This row gathers groups of the whole document instead of the item: intermediary,
             // sugar cane, farm inputs, retained transport tax, trailer, retained federal taxes
             // and process references. Hence the item parameter is unnamed.
             n.Ide.indPres = TpcnPresencaComprador::pcInternet;
             n.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
             n.infIntermed.CNPJ = u"11222333000181"_s;
             n.infIntermed.idCadIntTran = u"loja-sao-joao"_s;
             n.cana.safra = u"2025/2026"_s;
             n.cana.ref = u"03/2026"_s;
             auto &f = n.cana.fordia.Add();
             f.dia = 1;
             f.qtde = R("120.5");
             n.cana.qTotMes = D("120.5");
             n.cana.qTotGer = D("120.5");
             n.cana.vFor = R("1000");
             n.cana.vLiqFor = R("1000");
             auto &def = n.agropecuario.defensivo.Add();
             def.nReceituario = u"REC-2026-001"_s;
             def.CPFRespTec = u"12345678909"_s;
             n.Transp.modFrete = TpcnModalidadeFrete::mfContaDestinatario;
             // The retained transport tax is 12% of 50.00, which is 6.00.
             n.Transp.retTransp.vServ = R("50");
             n.Transp.retTransp.vBCRet = R("50");
             n.Transp.retTransp.pICMSRet = R("12");
             n.Transp.retTransp.vICMSRet = R("6");
             n.Transp.retTransp.CFOP = u"5353"_s;
             n.Transp.retTransp.cMunFG = 3550308;
             auto &r = n.Transp.Reboque.Add();
             r.placa = u"XYZ9A87"_s;
             r.UF = u"SP"_s;
             n.Total.retTrib.vRetPIS = R("0.10");
             n.InfAdic.obsFisco.Add();
             n.InfAdic.obsFisco.Items(0).xCampo = u"Regime"_s;
             n.InfAdic.obsFisco.Items(0).xTexto = u"Especial"_s;
             auto &pr = n.InfAdic.procRef.Add();
             pr.nProc = u"123/2026"_s;
             pr.indProc = TpcnIndicadorProcesso::ipSEFAZ;
         }},
    };
    int numero = 500;
    for (const GrupoCase &c : casos) {
        TNFe nfe;
        documentoBase(nfe, 55, 1);
        preencherCabecalho(nfe, 55, ++numero);
        c.ajuste(nfe, nfe.Det.Items(0));
        // Keeps the total fields that a row filled by hand, because concluir rebuilds the totals
        // and they would be lost. The lambda is called on the spot so that the copy can be const.
        const TTotal guardado = [&] {
            TTotal t;
            t.ISSQNtot = nfe.Total.ISSQNtot;
            t.retTrib = nfe.Total.retTrib;
            t.IBSCBSTot.gEstornoCred = nfe.Total.IBSCBSTot.gEstornoCred;
            return t;
        }();
        concluir(nfe);
        // The hand-made totals go back after concluir, and so do not influence the payment already
        // set.
        nfe.Total.ISSQNtot = guardado.ISSQNtot;
        nfe.Total.retTrib = guardado.retTrib;
        // Restored only when a row has set it, so that in the other documents the calculated value
        // is not overwritten by an empty one.
        if (!guardado.IBSCBSTot.gEstornoCred.vIBSEstCred.isZero())
            nfe.Total.IBSCBSTot.gEstornoCred = guardado.IBSCBSTot.gEstornoCred;
        const QString xml = texto(assinarEGravar(nfe, QString::fromLatin1(c.nome)));
        EXPECT_TRUE(xml.contains(u"<"_s + QString::fromLatin1(c.grupo) + u">"_s)) << c.nome;
    }
}

// --- Rules of single groups, as rows: what the XML holds afterwards --------

TEST(NFeWriter, RegrasDosGrupos)
{
    // One rule per row: after the change, the text in trecho must be in the XML, or must not be
    // when presente is false. An absence is judged over the whole document, so the text has to be
    // specific enough.
    struct Caso
    {
        const char *regra;
        int modelo;
        void (*ajuste)(TNFe &nfe);
        const char16_t *trecho;
        bool presente;
    };
    // Several rows come in pairs that mark a boundary, such as the day from which an empty GTIN is
    // replaced, or a deferral of 100 against 99.5. Keep both sides when changing one of them.
    const Caso casos[] = {
        {"blank GTIN becomes SEM GTIN after 1 Dec 2018", 55, [](TNFe &) {}, u"<cEAN>SEM GTIN</cEAN>", true},
        {"on 1 Dec 2018 the blank GTIN stays", 55,
         [](TNFe &n) { n.Ide.dEmi = QDateTime(QDate(2018, 12, 1), QTime(9, 0)); }, u"<cEAN></cEAN>", true},
        {"empty cEnq becomes 999", 55, [](TNFe &n) { n.Det.Items(0).Imposto.IPI.vIPI = R("1"); }, u"<cEnq>999</cEnq>", true},
        {"an NFC-e never carries IPI", 65, [](TNFe &n) { n.Det.Items(0).Imposto.IPI.vIPI = R("1"); }, u"<IPI>", false},
        {"untaxed IPI gives IPINT", 55, [](TNFe &n) { n.Det.Items(0).Imposto.IPI.CST = TpcnCstIpi::ipi53; },
         u"<IPINT><CST>53</CST></IPINT>", true},
        {"NFC-e COFINS 01 with zeros is left out", 65,
         [](TNFe &n) { n.Det.Items(0).Imposto.COFINS = TCOFINS(); }, u"<COFINS>", false},
        {"NFC-e COFINS 07 gives COFINSNT", 65,
         [](TNFe &n) {
             // The reset leaves the amounts at zero, and the code is then set. The row above,
             // without a code set after the reset, loses the whole group; code 07 is kept although
             // its amounts are zero as well.
             n.Det.Items(0).Imposto.COFINS = TCOFINS();
             n.Det.Items(0).Imposto.COFINS.CST = TCSTCofins::cof07;
         },
         u"<COFINSNT><CST>07</CST></COFINSNT>", true},
        {"ICMS15 without qBCMono has no pRedAdRem", 55,
         [](TNFe &n) {
             // The reduction is given but the quantity is not, so the writer has to leave the
             // reduction out.
             n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst15;
             n.Det.Items(0).Imposto.ICMS.pRedAdRem = R("10");
         },
         u"<pRedAdRem>", false},
        {"ICMS53 full deferral has two places", 55,
         [](TNFe &n) {
             n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst53;
             n.Det.Items(0).Imposto.ICMS.pDif = R("100");
         },
         u"<pDif>100.00</pDif>", true},
        {"ICMS53 partial deferral has four places", 55,
         [](TNFe &n) {
             n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst53;
             n.Det.Items(0).Imposto.ICMS.pDif = R("99.5");
         },
         u"<pDif>99.5000</pDif>", true},
        {"CST 02 of a Simples issuer stays ICMS02", 55,
         [](TNFe &n) {
             // The issuer is under Simples but the item keeps a monophase CST. The writer must not
             // ask for a CSOSN here, as it does for the ordinary situations.
             n.Emit.CRT = TpcnCRT::crtSimplesNacional;
             n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst02;
         },
         u"<ICMS02>", true},
        {"ICMS60 without retained values holds only orig and CST", 55,
         [](TNFe &n) { n.Det.Items(0).Imposto.ICMS = TICMS(), n.Det.Items(0).Imposto.ICMS.CST = TCSTIcms::cst60; },
         u"<ICMS60><orig>0</orig><CST>60</CST></ICMS60>", true},
        {"obsItem with obsFisco only", 55,
         [](TNFe &n) { n.Det.Items(0).obsFisco.xCampo = u"X"_s, n.Det.Items(0).obsFisco.xTexto = u"Y"_s; },
         u"<obsItem><obsFisco xCampo=\"X\"><xTexto>Y</xTexto></obsFisco></obsItem>", true},
        {"a card payment not integrated", 65,
         [](TNFe &n) { n.pag.Items(0).tpIntegra = TtpIntegra::tiPagNaoIntegrado; }, u"<card><tpIntegra>2</tpIntegra></card>",
         true},
        {"indDoacao only for tieSim", 55,
         [](TNFe &n) {
             // Code and class are both given, so the group itself is written; only then does the
             // missing indDoacao tell something about the indicator.
             auto &i = n.Det.Items(0).Imposto.IBSCBS;
             i.CST = TCSTIBSCBS::cst410;
             i.cClassTrib = u"410001"_s;
             i.indDoacao = TIndicadorEx::tieNao;
         },
         u"<indDoacao>", false},
        {"IBSCBS without class is left out, and its total", 55,
         [](TNFe &n) { n.Det.Items(0).Imposto.IBSCBS.CST = TCSTIBSCBS::cst000; }, u"IBSCBS", false},
        {"NFC-e IBS/CBS 550 has no gIBSCBS", 65,
         [](TNFe &n) {
             auto &i = n.Det.Items(0).Imposto.IBSCBS;
             i.CST = TCSTIBSCBS::cst550;
             i.cClassTrib = u"550001"_s;
         },
         u"<gIBSCBS>", false},
        {"zero vNFTot is left out", 55, [](TNFe &) {}, u"<vNFTot>", false},
        {"a QR code of the older form goes in a CDATA section", 65,
         [](TNFe &n) {
             // The older address separates its parameters with an ampersand, which plain XML text
             // would have to escape; inside CDATA it stays as it is.
             n.infNFeSupl.qrCode = u"https://www.nfce.fazenda.sp.gov.br/qrcode?chNFe=35260311222333000181650010000012341000000010&nVersao=100"_s;
             n.infNFeSupl.urlChave = u"https://www.nfce.fazenda.sp.gov.br/consulta"_s;
         },
         u"<infNFeSupl><qrCode><![CDATA[https://www.nfce.fazenda.sp.gov.br/qrcode?chNFe=", true},
        {"a QR code of the current form is plain text", 65,
         [](TNFe &n) {
             // Here the parameters are separated by vertical bars, which need no escape, so the
             // text goes in directly and urlChave follows.
             n.infNFeSupl.qrCode = u"https://www.nfce.fazenda.sp.gov.br/qrcode?p=35260311222333000181650010000012341000000010|2|2|1|ABC"_s;
             n.infNFeSupl.urlChave = u"https://www.nfce.fazenda.sp.gov.br/consulta"_s;
         },
         u"<qrCode>https://www.nfce.fazenda.sp.gov.br/qrcode?p=35260311222333000181650010000012341000000010|2|2|1|ABC</qrCode><urlChave>", true},
        {"cMunFGIBS is written when given", 55, [](TNFe &n) { n.Ide.cMunFGIBS = 3550308; },
         u"<cMunFG>3550308</cMunFG><cMunFGIBS>3550308</cMunFGIBS>", true},
    };
    for (const Caso &c : casos) {
        TNFe nfe;
        documentoBase(nfe, c.modelo, 1);
        // The changes come after the totals and are not added up again. That is enough here, since
        // this test neither signs nor validates, and only looks at the text.
        concluir(nfe);
        c.ajuste(nfe);
        TNFeXmlWriter writer(nfe);
        writer.GerarXml();
        const QString xml = texto(writer.Document().XmlBytes());
        EXPECT_EQ(xml.contains(QString::fromUtf16(c.trecho)), c.presente) << c.regra;
    }
}

// Generation also writes to the model: defaults, replaced texts and the signature reference end up
// in the object the caller passed in. Code that reads the model after generating sees these
// values, not the ones it filled.
TEST(NFeWriter, ModeloRecebeAsGravacoesDoLeiaute)
{
    TNFe nfe;
    documentoBase(nfe, 65, 2);
    concluir(nfe);
    nfe.Det.Items(0).Imposto.IPI.vIPI = R("1");
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    // The item was created without a GTIN here, and the replacement made for the file is stored in
    // the model too.
    EXPECT_EQ(nfe.Det.Items(0).Prod.cEAN, u"SEM GTIN"_s);
    EXPECT_EQ(nfe.Det.Items(0).Prod.xProd, u"NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s);
    EXPECT_EQ(nfe.Det.Items(1).Prod.xProd, u"Café torrado e moído 500 g"_s) << "only the first item";
    EXPECT_TRUE(nfe.Det.Items(0).Imposto.IPI.cEnq.isEmpty()) << "an NFC-e writes no IPI";
    EXPECT_EQ(nfe.Dest.xNome, QString()) << "an NFC-e without recipient keeps its model";

    // With the signature values in the model the block is written again,
    // referring to the key.
    nfe.signature.DigestValue = u"ZGlnZXN0"_s;
    nfe.signature.SignatureValue = u"c2lnbmF0dXJl"_s;
    nfe.signature.X509Certificate = u"Y2VydA=="_s;
    writer.GerarXml();
    // The reference is the infNFe identifier with a hash sign in front. It is derived on
    // generation, since the test fills only the digest, the value and the certificate.
    EXPECT_EQ(nfe.signature.URI, u"#"_s + nfe.infNFe.ID);
    EXPECT_TRUE(texto(writer.Document().XmlBytes()).contains(u"<DigestValue>ZGlnZXN0</DigestValue>"_s));
}

// --- The document list: from the sale to the signed, validated file --------

TEST(NFeWriter, ListaGeraAssinaValidaEGravaANFCe)
{
    QTemporaryDir pasta;
    TConfiguracaoNotasFiscais cfg;
    cfg.ModeloDF = TpcnModeloDF::moNFCe;
    cfg.PathNFe = pasta.path();
    cfg.PathSchemas = schemas();
    // Automatic saving is off, so the file checked below can only come from the explicit
    // GravarXML.
    cfg.Salvar = false;
    // The deleter does nothing because the certificate belongs to the test support. A shared_ptr
    // with the usual deleter would free an object it does not own.
    cfg.Certificado = std::shared_ptr<const CertificadoA1>(&certificado(), [](const CertificadoA1 *) {});
    cfg.QRCode.URLQRCode =
        u"https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"_s;
    cfg.QRCode.URLConsultaNFCe = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
    cfg.QRCode.IdCSC = u"1"_s;
    cfg.QRCode.CSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
    TNotasFiscais lista(cfg);
    // The list owns the document and gives out a reference, through which the test fills the model
    // in place.
    NotaFiscal &nota = lista.Add();
    TNFe &nfe = nota.NFe();
    documentoBase(nfe, 65, 2);
    concluir(nfe);

    nota.Assinar();
    EXPECT_TRUE(nota.Alertas.isEmpty()) << nota.Alertas.toStdString();
    EXPECT_FALSE(nota.XMLAssinado().isEmpty());
    // Signing through the list also fills the QR code from the configuration; the text must equal
    // the one calculated separately by qrCodeV2 from the same key and CSC.
    EXPECT_EQ(nfe.infNFeSupl.qrCode, qrCodeV2(nota.NumID(), u"0123456789ABCDEF0123456789ABCDEF"_s));
    EXPECT_NO_THROW(nota.Validar());
    ASSERT_TRUE(nota.GravarXML());
    // The file name is the key followed by -nfe.xml, directly under PathNFe. The temporary folder
    // and the file go away when pasta is destroyed.
    const QString arquivo = QDir(pasta.path()).filePath(nota.NumID() + u"-nfe.xml"_s);
    ASSERT_TRUE(QFile::exists(arquivo));

    TNotasFiscais outra(cfg);
    ASSERT_TRUE(outra.LoadFromFile(arquivo));
    EXPECT_EQ(outra.Items(0).NumID(), nota.NumID());
    EXPECT_EQ(outra.Items(0).NFe().infNFeSupl.qrCode, nfe.infNFeSupl.qrCode);
    EXPECT_EQ(outra.Items(0).NFe().Total.ICMSTot.vNF, nfe.Total.ICMSTot.vNF);
    // Four separate verdicts on the loaded file: schema, signature, what the signature refers to,
    // and whether the key agrees with the document. They are joined in one check, so the problems
    // list is printed to tell which failed.
    const TVerificacaoNFe v = outra.Items(0).VerificarImportacao();
    EXPECT_TRUE(v.SchemaValido && v.AssinaturaValida && v.ReferenciaCorreta && v.ChaveConfereDocumento)
        << v.Problemas.join(u'\n').toStdString();

    NotaFiscal &comAlerta = lista.Add();
    // concluir is left out on purpose, so there is no payment and the alert stops the signature.
    // The unsigned text must stay free of a Signature element.
    documentoBase(comAlerta.NFe(), 65, 1);
    EXPECT_THROW(comAlerta.Assinar(), EVIVoNFeException) << "no payment: refused";
    EXPECT_FALSE(comAlerta.XMLOriginal().contains(u"<Signature"_s));
}

// Validation right after signing judges the writer's tree instead of parsing
// the signed text: whatever the document holds, it must answer as the same
// text read from elsewhere (and so judged as text) does, with the same faults.
TEST(NFeWriter, ValidacaoLogoDepoisDaAssinaturaJulgaComoOTexto)
{
    // A document to be validated twice, once as the signed tree and once as text. The flag
    // tratarTexto decides whether the writer cleans the text, and infCpl is what may break the
    // document.
    struct Caso
    {
        const char *nome;
        bool nfce;
        bool tratarTexto;
        QString infCpl;
        bool valido;
    };
    // The two faulty rows fail in different places: 6000 characters exceed the length the schema
    // allows, while the control character is not permitted in XML at all, so the text form cannot
    // even be parsed.
    const Caso casos[] = {
        {"NF-e certa", false, true, {}, true},
        {"NFC-e certa", true, true, {}, true},
        {"texto maior que o leiaute permite", false, true, QString(6000, u'x'), false},
        {"caractere de controle mantido sem o tratamento de texto", false, false, u"ENTREGA \x01 RAPIDA"_s, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TConfiguracaoNotasFiscais cfg;
        cfg.ModeloDF = c.nfce ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe;
        cfg.Escrita.RetirarAcentos = c.tratarTexto;
        cfg.PathSchemas = schemas();
        cfg.Salvar = false;
        // Signing must go through despite alerts, otherwise the faulty rows would never reach the
        // validation being compared.
        cfg.AssinarComAlertas = true;
        cfg.Certificado = std::shared_ptr<const CertificadoA1>(&certificado(), [](const CertificadoA1 *) {});
        cfg.QRCode.URLQRCode = u"https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"_s;
        cfg.QRCode.URLConsultaNFCe = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
        cfg.QRCode.IdCSC = u"1"_s;
        cfg.QRCode.CSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
        TNotasFiscais lista(cfg);
        NotaFiscal &assinada = lista.Add();
        documentoBase(assinada.NFe(), c.nfce ? 65 : 55, 2);
        assinada.NFe().InfAdic.infCpl = c.infCpl;
        concluir(assinada.NFe());
        assinada.Assinar();
        // A precondition of the comparison: if the document no longer counted as signed from its
        // own tree, both validations would take the text path and agree trivially.
        ASSERT_TRUE(assinada.AssinadoComoGerado());
        // The second document receives only the signed text, with no generated tree behind it. The
        // first reference is still used after this Add, so the list must keep its documents at
        // stable addresses.
        NotaFiscal &lida = lista.Add();
        lida.setXMLAssinado(assinada.XMLAssinado());

        // Reduces a validation to one string, "válido" or the faults found, so that the two ways
        // can be compared whole.
        auto resultado = [](NotaFiscal &nota) -> std::string {
            try {
                nota.Validar();
                return "válido";
            } catch (const vx::Error &e) {
                // The alerts of the generation head the message; the faults follow.
                if (nota.ErroValidacaoCompleto.isEmpty())
                    return e.message().toStdString();
                // The complete message starts with the short one, so skipping as many characters
                // as the short one has leaves the faults alone. The alerts would differ, since
                // only the generated document has them.
                return nota.ErroValidacaoCompleto.mid(nota.ErroValidacao.size()).toStdString();
            }
        };
        const std::string comoTexto = resultado(lida);
        EXPECT_EQ(resultado(assinada), comoTexto);
        // Besides agreeing with each other, the two must give the expected verdict; otherwise both
        // could be wrong in the same way.
        EXPECT_EQ(comoTexto == "válido", c.valido) << comoTexto;
        // The tree judged is still written as the signed text.
        EXPECT_EQ(texto(TNFeAssinatura::Xml(assinada.Escritor())).trimmed().toStdString(),
                  assinada.XMLAssinado().toStdString());
    }
}

// A send writes its document once: generated for signing, signed as that
// tree, and left alone by the batch's signing when nothing changed since.
TEST(NFeWriter, GeradoUmaVezAssinadoEEnviadoComoFoiGerado)
{
    TConfiguracaoNotasFiscais cfg;
    cfg.Salvar = false;
    cfg.Certificado = std::shared_ptr<const CertificadoA1>(&certificado(), [](const CertificadoA1 *) {});
    TNotasFiscais lista(cfg);

    NotaFiscal &uma = lista.Add();
    documentoBase(uma.NFe(), 55, 2);
    concluir(uma.NFe());
    EXPECT_THROW(uma.AssinarGerado(), EVIVoNFeException) << "nothing generated for signing yet";
    // The counter belongs to the list and keeps growing, so the test looks at differences from a
    // starting value.
    const int antes = lista.Geracoes();
    uma.GerarParaAssinar();
    // The unsigned text is kept for later, when it is loaded into another document to be signed by
    // the batch.
    const QString naoAssinado = uma.XMLOriginal();
    EXPECT_FALSE(naoAssinado.contains(u"<Signature"_s));
    EXPECT_FALSE(uma.AssinadoComoGerado());
    uma.AssinarGerado();
    // Generating and signing together cost one generation: AssinarGerado uses the tree that
    // GerarParaAssinar left and does not build it anew.
    EXPECT_EQ(lista.Geracoes() - antes, 1);
    EXPECT_TRUE(uma.AssinadoComoGerado());
    EXPECT_TRUE(uma.XMLAssinado().contains(u"<Signature"_s));
    EXPECT_THROW(uma.AssinarGerado(), EVIVoNFeException) << "a tree is signed once";

    // Signing in one step gives the same document.
    NotaFiscal &outra = lista.Add();
    documentoBase(outra.NFe(), 55, 2);
    concluir(outra.NFe());
    // The code must be the same, or the second document would draw its own and get another key.
    // With equal content and certificate even the signature value has to match, as the whole text
    // is compared.
    outra.NFe().Ide.cNF = uma.NFe().Ide.cNF;
    outra.Assinar();
    EXPECT_EQ(outra.XMLAssinado(), uma.XMLAssinado());

    // The batch signs only what is not signed as generated: a document read
    // from text is signed again, the two signed here are not.
    NotaFiscal &lida = lista.Add();
    // A document loaded from text has no tree of its own that was signed, so it counts as pending.
    lida.LerXML(naoAssinado);
    EXPECT_FALSE(lida.AssinadoComoGerado());
    const int antesDoLote = lista.Geracoes();
    lista.AssinarPendentes();
    // Of the three documents in the list only the loaded one is generated; the count would be 3 if
    // the batch signed again what was already signed.
    EXPECT_EQ(lista.Geracoes() - antesDoLote, 1);
    EXPECT_TRUE(lida.AssinadoComoGerado());
    EXPECT_EQ(lida.XMLAssinado(), uma.XMLAssinado());
    // A generation after signing makes the document pending again.
    uma.GerarXML();
    EXPECT_FALSE(uma.AssinadoComoGerado());
    lista.AssinarPendentes();
    // Counted from before the first batch: one for the loaded document, one for the explicit
    // GerarXML, and one when the second batch generates it again to sign.
    EXPECT_EQ(lista.Geracoes() - antesDoLote, 3);
    EXPECT_TRUE(uma.AssinadoComoGerado());
}

// The model handed over: the receiving document writes what the giving one
// was filled with, and the giver keeps a fresh model with the list's defaults.
TEST(NFeWriter, ModeloEntregueEAdotadoEscreveOMesmoDocumento)
{
    TConfiguracaoNotasFiscais cfg;
    TNotasFiscais lista(cfg);
    NotaFiscal &preenchida = lista.Add();
    documentoBase(preenchida.NFe(), 55, 2);
    concluir(preenchida.NFe());
    // Both documents get the same fixed code, because a drawn one would make the keys, and so the
    // texts, differ.
    preenchida.NFe().Ide.cNF = 12345678;
    TNotasFiscais referencia(cfg);
    NotaFiscal &igual = referencia.Add();
    documentoBase(igual.NFe(), 55, 2);
    concluir(igual.NFe());
    igual.NFe().Ide.cNF = 12345678;
    // The expected text comes from an identical document in another list that never hands over its
    // model.
    const QString esperado = igual.GerarXML();

    // After the handover the model is held by the returned pointer, and the giver has another one.
    // References taken earlier from NFe() would refer to the model given away.
    std::shared_ptr<TNFe> modelo = preenchida.EntregarNFe();
    ASSERT_TRUE(modelo);
    EXPECT_EQ(preenchida.NFe().Ide.verProc, u"VIVoNFe"_s) << "a fresh model with the defaults";
    EXPECT_TRUE(preenchida.NFe().Det.Count() == 0);
    TNotasFiscais outraLista(cfg);
    NotaFiscal &adotante = outraLista.Add();
    // The receiver belongs to another list and replaces its own model with the one received, so
    // generating from it must give exactly the reference text.
    adotante.AdotarNFe(modelo);
    EXPECT_EQ(adotante.GerarXML(), esperado);
    // A null model is refused with an exception, so a document is not left without a model.
    EXPECT_THROW(adotante.AdotarNFe(nullptr), EVIVoNFeException);
}
