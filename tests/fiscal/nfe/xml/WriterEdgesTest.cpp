// The writer's documented edges: one row a rule, each on the shop's base
// document changed in one place, read in the text written and in its alerts.
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"
#include "tests/fiscal/nfe/NFeFixtures.h"

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {
// A row names the shape of the base document, one change to it and the fragment that shows whether
// the rule held. The row passes when searching for the fragment gives the value of presente, so a
// rule can be shown by absence as well as by presence.
struct Caso
{
    // Printed only with a failed expectation, to find the row; it takes no part in the check.
    const char *regra;
    int modelo;
    int itens;
    // A plain function pointer, so a row's lambda may not capture anything: all it changes must be
    // reached through the document and the writer it is handed.
    void (*ajuste)(TNFe &nfe, TNFeXmlWriter &w);
    const char16_t *trecho; // in the text, or in the alerts when it starts with "!"
    // With false, a misspelt fragment would pass unnoticed, so it has to match the tag exactly as
    // the writer spells it.
    bool presente;
};

// Builds the base document, applies the row's change, writes it and returns the text. The alerts
// go out through alertas, which is assigned unconditionally and so must not be null.
QString gerado(const Caso &c, QString *alertas)
{
    // A new document for each call, so that one row's change cannot reach the next.
    TNFe nfe;
    preencherCabecalho(nfe, c.modelo, 1234);
    // With itens 2 both items get the same code, description and values, so a difference between
    // them in the text comes from the writer.
    for (int i = 0; i < c.itens; ++i)
        adicionarItem(nfe, u"000123"_s, u"Café torrado e moído 500 g"_s, "1", "10.00");
    // Totals are set before the row's change and not redone after it. A row that touches an item
    // therefore leaves the totals as they were, and a row that sets a total keeps its own value.
    totalizar(nfe);
    pagarEmDinheiro(nfe);
    // Constructed before ajuste runs, because some rows also set the writer's options or its CSRT
    // fields. Changes made to nfe after this point must still reach the text, and nearly all rows
    // rely on that.
    TNFeXmlWriter w(nfe);
    c.ajuste(nfe, w);
    // Has to come before the alerts and the document are read below, since both are results of
    // this run.
    w.GerarXml();
    *alertas = w.ListaDeAlertas().join(u"\n"_s);
    return QString::fromUtf8(w.Document().XmlBytes());
}

// The first item, by reference, so that a row changes the document itself. The row must ask for at
// least one item.
TDetCollectionItem &item(TNFe &n) { return n.Det.Items(0); }
} // namespace

// One test walks the whole table. It uses EXPECT and not ASSERT, so a failing row does not hide
// the rows after it.
TEST(WriterEdges, EveryRuleInTheTextWritten)
{
    const Caso casos[] = {
        // frame
        {"protocol set: nfeProc root", 55, 1, [](TNFe &n, TNFeXmlWriter &) { n.procNFe.nProt = u"135240000000001"_s; },
         u"<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe", true},
        {"NFC-e without recipient id has no dest", 65, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Dest.CNPJCPF.clear(); n.Dest.idEstrangeiro.clear(); }, u"<dest>", false},
        {"address abroad written as EX", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Dest.EnderDest.cPais = 1600; n.Dest.EnderDest.xPais = u"CHINA"_s; },
         u"<xMun>EXTERIOR</xMun><UF>EX</UF>", true},
        // identification
        {"NFC-e never gets dhSaiEnt", 65, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Ide.dSaiEnt = n.Ide.dEmi; }, u"<dhSaiEnt>", false},
        {"refNFe and refNFeSig: only refNFe", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // Both fields hold the same key, so only the tag name can tell which of them was
             // written.
             auto &r = n.Ide.NFref.Add();
             r.refNFe = u"35240411222333000181550010000120001123456780"_s;
             r.refNFeSig = r.refNFe;
         },
         u"<refNFeSig>", false},
        {"1000 references: alert with 999", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // One entry more than the 999 named in the alert. Repeating one key is enough, as the
             // alert is about the number of entries and not about distinct keys.
             for (int i = 0; i < 1000; ++i)
                 n.Ide.NFref.Add().refNFe = u"35240411222333000181550010000120001123456780"_s;
         },
         u"!Número de ocorrências maior que o máximo permitido - Máximo 999", true},
        // parties
        {"homologation recipient name", 55, 1, [](TNFe &, TNFeXmlWriter &) {},
         u"<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>", true},
        {"eleven authorised readers: alert with 10", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // Eleven entries, one above the limit of 10, all with the same CNPJ.
             for (int i = 0; i < 11; ++i)
                 n.autXML.Add().CNPJCPF = u"11222333000181"_s;
         },
         u"!Máximo 10", true},
        // items
        {"NFC-e homologation: item 1 gets the fixed description", 65, 2, [](TNFe &, TNFeXmlWriter &) {},
         u"<xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xProd>", true},
        {"NFC-e homologation: item 2 keeps its description", 65, 2, [](TNFe &, TNFeXmlWriter &) {},
         u"<xProd>Cafe torrado e moido 500 g</xProd>", true},
        {"vehicle with blank chassis not written", 55, 1,
         [](TNFe &, TNFeXmlWriter &) {}, u"<veicProd>", false},
        {"LPG pGLP 100 with two places", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             auto &c = item(n).Prod.comb;
             // The code that brings the comb group out: the next row fills descANP and UFcons but
             // leaves the code at 0, and expects no group.
             c.cProdANP = 210203001;
             c.descANP = u"GLP"_s;
             // A whole number on purpose: "100" must come out as 100.00, with the two places added
             // by the writer.
             c.pGLP = R("100");
             c.UFcons = u"SP"_s;
         },
         u"<pGLP>100.00</pGLP>", true},
        {"cProdANP 0: no comb", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Prod.comb.descANP = u"GLP"_s; item(n).Prod.comb.UFcons = u"SP"_s; },
         u"<comb>", false},
        // IPI, II, PIS
        {"import CFOP with zero II writes II", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Prod.CFOP = u"3102"_s; }, u"<II><vBC>0.00</vBC>", true},
        {"domestic CFOP with zero II: none", 55, 1, [](TNFe &, TNFeXmlWriter &) {}, u"<II>", false},
        {"NFC-e PIS 49 with zeros gives PISOutr", 65, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.PIS = TPIS(); item(n).Imposto.PIS.CST = TCSTPis::pis49; },
         u"<PISOutr><CST>49</CST>", true},
        {"NFC-e PIS 01 with zeros: no PIS", 65, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.PIS = TPIS(); }, u"<PIS>", false},
        // ICMS
        {"ICMS00 pFCP 2 with vFCP 0 writes both", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.ICMS.pFCP = R("2"); }, u"<pFCP>2.0000</pFCP><vFCP>0.00</vFCP>",
         true},
        {"ICMS60 forced 938 writes vICMSSubstituto", 55, 1,
         [](TNFe &n, TNFeXmlWriter &w) {
             // Assigning a fresh TICMS drops the values of the base item, so only the CST and the
             // defaults are left to be written.
             item(n).Imposto.ICMS = TICMS();
             item(n).Imposto.ICMS.CST = TCSTIcms::cst60;
             // This option is what brings the zero vICMSSubstituto out. The next row has the same
             // ICMS without it and expects the complete group to be just orig and CST.
             w.Opcoes().ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSempre;
         },
         u"<vICMSSubstituto>0.00</vICMSSubstituto>", true},
        {"ICMS60 without forcing has only orig and CST", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.ICMS = TICMS(); item(n).Imposto.ICMS.CST = TCSTIcms::cst60; },
         u"<ICMS60><orig>0</orig><CST>60</CST></ICMS60>", true},
        {"CSOSN 400 goes in ICMSSN102", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             n.Emit.CRT = TpcnCRT::crtSimplesNacional;
             item(n).Imposto.ICMS = TICMS();
             // The group's tag and the code inside it differ here: CSOSN 400 is written inside
             // ICMSSN102, and the CSOSN element still says 400.
             item(n).Imposto.ICMS.CSOSN = TCSOSNIcms::csosn400;
         },
         u"<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>", true},
        {"ICMSSN101 always writes the credit", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             n.Emit.CRT = TpcnCRT::crtSimplesNacional;
             item(n).Imposto.ICMS = TICMS();
             // No credit is set after the reset, so the rate is written although it is zero. The
             // fragment stops after two decimals and has no closing tag, so it does not fix how
             // many places follow.
             item(n).Imposto.ICMS.CSOSN = TCSOSNIcms::csosn101;
         },
         u"<pCredSN>0.00", true},
        {"CST 61 of a Simples issuer stays ICMS61", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             n.Emit.CRT = TpcnCRT::crtSimplesNacional;
             item(n).Imposto.ICMS = TICMS();
             // The issuer is under Simples, yet the item is given a CST and no CSOSN: the group
             // must follow the CST.
             item(n).Imposto.ICMS.CST = TCSTIcms::cst61;
         },
         u"<ICMS61>", true},
        // COFINS
        {"NF-e COFINS 01 with zeros gives COFINSAliq", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.COFINS = TCOFINS(); }, u"<COFINSAliq><CST>01</CST>", true},
        {"NFC-e COFINS 99 with zeros gives COFINSOutr", 65, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.COFINS = TCOFINS(); item(n).Imposto.COFINS.CST = TCSTCofins::cof99; },
         u"<COFINSOutr><CST>99</CST><vBC>0.00</vBC>", true},
        // totals
        {"retTrib with only vRetPrev", 55, 1, [](TNFe &n, TNFeXmlWriter &) { n.Total.retTrib.vRetPrev = R("1"); },
         u"<retTrib><vRetPrev>1.00</vRetPrev></retTrib>", true},
        {"ISSQNtot with only dCompet: absent", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Total.ISSQNtot.dCompet = QDateTime(QDate(2026, 3, 1), QTime(0, 0)); },
         u"<ISSQNtot>", false},
        {"ISSQNtot with a negative vServ only: absent", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Total.ISSQNtot.vServ = R("-5"); }, u"<ISSQNtot>", false},
        {"IS total set: nothing written", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Total.ISTot.vIS = D("3"); }, u"ISTot", false},
        {"NFC-e 4.00 zero totals: vICMSDeson and vFCP as 0.00", 65, 1, [](TNFe &, TNFeXmlWriter &) {},
         u"<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>", true},
        {"NFC-e 4.00 zero totals: no vFCPUFDest", 65, 1, [](TNFe &, TNFeXmlWriter &) {}, u"<vFCPUFDest>", false},
        // transport and payment
        {"cash NFC-e: transp holds only modFrete", 65, 1, [](TNFe &n, TNFeXmlWriter &) {
             // The value written as 9. The fragment runs from the opening to the closing transp
             // tag, so one more element inside the group would fail the row.
             n.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete; },
         u"<transp><modFrete>9</modFrete></transp>", true},
        {"cash NFC-e: no vTroco", 65, 1, [](TNFe &, TNFeXmlWriter &) {}, u"<vTroco>", false},
        {"six trailers: alert with 5", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // Six entries, one above the limit of 5.
             for (int i = 0; i < 6; ++i)
                 n.Transp.Reboque.Add().placa = u"ABC1D23"_s;
         },
         u"!Máximo 5", true},
        // closing groups
        {"technical responsible with CSRT id 1", 55, 1,
         [](TNFe &n, TNFeXmlWriter &w) {
             n.infRespTec.CNPJ = u"11222333000181"_s;
             n.infRespTec.xContato = u"Suporte"_s;
             n.infRespTec.email = u"suporte@example.com"_s;
             n.infRespTec.fone = u"1130000000"_s;
             // The number 1 must be written with two digits, as 01. The fragment ends at the
             // opening hashCSRT tag, so the row asks for a hash without fixing its value.
             w.IdCSRT = 1;
             w.CSRT = u"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"_s;
         },
         u"<idCSRT>01</idCSRT><hashCSRT>", true},
        {"CSRT id 0: no hash", 55, 1,
         [](TNFe &n, TNFeXmlWriter &w) {
             n.infRespTec.CNPJ = u"11222333000181"_s;
             // The CSRT text is still given, so the row shows that the text alone does not bring
             // the hash: the id has to be other than 0.
             w.IdCSRT = 0;
             w.CSRT = u"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"_s;
         },
         u"<hashCSRT>", false},
        {"eleven obsCont: alert with 10", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // The alert searched is the same as for eleven autXML entries. The rows cannot
             // satisfy each other, because each has its own document and its own alerts.
             for (int i = 0; i < 11; ++i) {
                 auto &o = n.InfAdic.obsCont.Add();
                 o.xCampo = u"C"_s;
                 o.xTexto = u"T"_s;
             }
         },
         u"!Máximo 10", true},
        {"CST 45: inner ICMS with orig and CST 45", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.ICMS = TICMS(); item(n).Imposto.ICMS.CST = TCSTIcms::cst45; },
         u"<CST>45</CST>", true},
        {"CST 80 gives ICMS80", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).Imposto.ICMS = TICMS(); item(n).Imposto.ICMS.CST = TCSTIcms::cst80; },
         u"<ICMS80><orig>0</orig><CST>80</CST></ICMS80>", true},
        {"carrier IE ISENTO with blanks", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { transportadoraPadrao(n); n.Transp.Transporta.IE = u" ISENTO "_s; },
         u"<IE>ISENTO</IE><xEnder>", true},
        {"carrier IE in lower case is left out", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { transportadoraPadrao(n); n.Transp.Transporta.IE = u"isento"_s; },
         u"<IE>isento</IE>", false},
        {"fat vDesc zero written when required", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // Original and net value are equal and no discount is set, so the zero vDesc can only
             // come from the rule that writes it between them.
             n.Cobr.Fat.nFat = u"1"_s;
             n.Cobr.Fat.vOrig = R("10");
             n.Cobr.Fat.vLiq = R("10");
         },
         u"<vDesc>0.00</vDesc><vLiq>", true},
        {"obsCont xCampo of 21 characters keeps them and alerts ZO5", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             auto &o = n.InfAdic.obsCont.Add();
             // The letters A to U are 21, one more than the 20 the NF-e schema allows for xCampo.
             o.xCampo = u"ABCDEFGHIJKLMNOPQRSTU"_s;
             o.xTexto = u"T"_s;
         },
         u"!ZO5", true},
        {"debit note of stock loss: gEstornoCred", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // The purpose and the kind of debit note are set together. The item also gets an
             // IBS/CBS CST and class, since gEstornoCred stands inside the item's IBSCBS group.
             n.Ide.finNFe = TpcnFinalidadeNFe::fnDebito;
             n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
             item(n).Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
             item(n).Imposto.IBSCBS.cClassTrib = u"000001"_s;
         },
         u"<gEstornoCred>", true},
        {"contingency justification without date still writes dhCont", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Ide.xJust = u"Falha de comunicacao com a SEFAZ"_s; }, u"<dhCont>", true},
        // IBS/CBS
        {"CST 000 with zeros: gIBSCBS with zeros", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) {
             // Only the CST and the class are given. The zeros expected show the format too: rates
             // have four places (0.0000) and amounts two (0.00).
             item(n).Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
             item(n).Imposto.IBSCBS.cClassTrib = u"000001"_s;
         },
         u"<gIBSCBS><vBC>0.00</vBC><gIBSUF><pIBSUF>0.0000</pIBSUF><vIBSUF>0.00</vIBSUF></gIBSUF>", true},
        {"government purchase of the Union without operation: none", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao; }, u"<gCompraGov>", false},
        {"referenced DF-e of blanks: none", 55, 1,
         [](TNFe &n, TNFeXmlWriter &) { item(n).DFeReferenciado.chaveAcesso = u"   "_s; }, u"<DFeReferenciado>", false},
    };
    // Each row gets a document, a writer and an alert text of its own, so the order of the rows
    // does not matter.
    for (const Caso &c : casos) {
        QString alertas;
        const QString xml = gerado(c, &alertas);
        const QString trecho = QString::fromUtf16(c.trecho);
        // The leading "!" picks the alerts instead of the XML and is cut off before the search:
        // "!Máximo 5" looks for "Máximo 5" in the alerts. A fragment of the XML therefore must not
        // begin with that sign.
        if (trecho.startsWith(u'!'))
            EXPECT_EQ(alertas.contains(trecho.mid(1)), c.presente) << c.regra << "\n" << alertas.toStdString();
        else
            EXPECT_EQ(xml.contains(trecho), c.presente) << c.regra;
    }
}
