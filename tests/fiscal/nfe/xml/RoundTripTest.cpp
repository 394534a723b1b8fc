// Documents the shop issues, through the document list: generated, signed
// (NFC-e with its QR code), read back and written again. The signed files go
// to the artifacts, where xmllint and xmlsec1 check them independently.
#include "tests/fiscal/nfe/NFeFixtures.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/dfe/xml/XmlWriter.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "tests/support/TestCertificate.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

const QString kCSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
const QString kURLQRCode = u"https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"_s;
const QString kURLChave = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;

std::shared_ptr<const CertificadoA1> certificado()
{
    return vx::test::testSigningCertificate();
}

// Builds a full set of settings that can sign both models. It is returned by value, so a test may
// change its copy. The QRCode block is needed only for NFC-e, and pasta receives the files saved
// at signing.
TConfiguracaoNotasFiscais configuracao(const QString &pasta)
{
    TConfiguracaoNotasFiscais c;
    c.PathNFe = pasta;
    c.PathSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    c.ArquivoRaizesICPBrasil = vx::test::TestIcpBrasil::instance().caFile();
    c.Certificado = certificado();
    c.IdCSRT = 1;
    c.CSRT = u"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"_s;
    c.QRCode.URLQRCode = kURLQRCode;
    c.QRCode.URLConsultaNFCe = kURLChave;
    c.QRCode.IdCSC = u"000001"_s;
    c.QRCode.CSC = kCSC;
    return c;
}

// --- field-by-field comparison of two models -----------------------------

// What the writer makes of a text field: accents folded, blanks collapsed;
// document numbers and phones keep their digits only.
bool igual(const QString &escrito, const QString &lido)
{
    // Takes identical text first, then text equal to the written value after the writer's own
    // folding, so the comparison follows the same routine instead of imitating it.
    if (escrito == lido || TratarTextoXml(true, escrito, true, false, u";"_s) == lido)
        return true;
    // Third way to match: a phone written as (11) 5555-0100 is expected back as 1155550100.
    QString digitos;
    for (QChar c : escrito)
        if (c.isDigit())
            digitos += c;
    // The check for empty matters: a text without digits gives an empty digitos, which would
    // otherwise equal a value that was lost on the way.
    return !lido.isEmpty() && digitos == lido;
}
// Takes the remaining types with a plain comparison. For QString and QDateTime the compiler
// prefers the non-template overloads.
template <class T> bool igual(const T &escrito, const T &lido) { return escrito == lido; }
// A date-time the shop makes is written with the state's offset and read
// back with it: the same wall-clock date and time.
bool igual(const QDateTime &escrito, const QDateTime &lido)
{
    // Comparing with == would compare instants, and a time made without an offset would then
    // depend on the time zone of the machine running the test.
    return escrito.isValid() == lido.isValid() && escrito.date() == lido.date() && escrito.time() == lido.time();
}

// Needs a, b and onde in scope at the place of use. The field's path is turned into text for the
// message, so a failure names the field that differs. Both macros are undefined after the
// comparisons.
#define C(campo) EXPECT_TRUE(igual(a.campo, b.campo)) << onde << #campo
// A code the document only carries with the value it qualifies.
#define CSE(cond, campo) \
    do {                 \
        if (a.cond) {    \
            C(campo);    \
        }                \
    } while (false)

// Compares one written item, a, with the one read back, b. onde is the prefix that tells which
// item a failure belongs to.
void compararItem(const TDetCollectionItem &a, const TDetCollectionItem &b, const std::string &onde)
{
    C(Prod.nItem); C(Prod.cProd); C(Prod.cEAN); C(Prod.xProd); C(Prod.NCM); C(Prod.CEST); C(Prod.CFOP);
    C(Prod.uCom); C(Prod.qCom); C(Prod.vUnCom); C(Prod.vProd); C(Prod.cEANTrib); C(Prod.uTrib); C(Prod.qTrib);
    C(Prod.vUnTrib); C(Prod.vFrete); C(Prod.vSeg); C(Prod.vDesc); C(Prod.vOutro); C(Prod.IndTot); C(Prod.xPed);
    C(Prod.nItemPed); C(Prod.cBenef);
    // The counts are compared on their own and the loop runs to the smaller one, so a lost batch
    // fails here without reading past the shorter list. The other lists below follow the same
    // pattern.
    C(Prod.rastro.Count());
    for (int k = 0; k < std::min(a.Prod.rastro.Count(), b.Prod.rastro.Count()); ++k) {
        C(Prod.rastro.Items(k).nLote); C(Prod.rastro.Items(k).qLote); C(Prod.rastro.Items(k).dFab);
        C(Prod.rastro.Items(k).dVal);
    }
    C(infAdProd); C(obsCont.xCampo); C(obsCont.xTexto); C(vItem);
    C(Imposto.vTotTrib);
    C(Imposto.ICMS.orig); C(Imposto.ICMS.CST); C(Imposto.ICMS.CSOSN); C(Imposto.ICMS.pRedBC);
    // An item sold under CST 60 has no base of its own, so no modBC is written and the reader
    // cannot bring back what the model held.
    CSE(Imposto.ICMS.vBC.raw() != 0, Imposto.ICMS.modBC);
    CSE(Imposto.ICMS.vBCST.raw() != 0, Imposto.ICMS.modBCST);
    CSE(Imposto.ICMS.vICMSDeson.raw() != 0, Imposto.ICMS.motDesICMS);
    C(Imposto.ICMS.vBC); C(Imposto.ICMS.pICMS); C(Imposto.ICMS.vICMS);
    C(Imposto.ICMS.pMVAST); C(Imposto.ICMS.pRedBCST); C(Imposto.ICMS.vBCST); C(Imposto.ICMS.pICMSST);
    C(Imposto.ICMS.vICMSST); C(Imposto.ICMS.vBCSTRet); C(Imposto.ICMS.vICMSSTRet); C(Imposto.ICMS.pST);
    C(Imposto.ICMS.vICMSSubstituto); C(Imposto.ICMS.pCredSN); C(Imposto.ICMS.vCredICMSSN);
    C(Imposto.ICMS.vICMSDeson); C(Imposto.ICMS.vICMSOp); C(Imposto.ICMS.pDif);
    C(Imposto.ICMS.vICMSDif); C(Imposto.ICMS.vBCFCP); C(Imposto.ICMS.pFCP); C(Imposto.ICMS.vFCP);
    C(Imposto.ICMS.vBCFCPST); C(Imposto.ICMS.pFCPST); C(Imposto.ICMS.vFCPST); C(Imposto.ICMS.pRedBCEfet);
    C(Imposto.ICMS.vBCEfet); C(Imposto.ICMS.pICMSEfet); C(Imposto.ICMS.vICMSEfet);
    C(Imposto.IPI.cEnq); C(Imposto.IPI.CST); C(Imposto.IPI.vBC); C(Imposto.IPI.pIPI); C(Imposto.IPI.vIPI);
    C(Imposto.IPI.qUnid); C(Imposto.IPI.vUnid);
    C(Imposto.PIS.CST); C(Imposto.PIS.vBC); C(Imposto.PIS.pPIS); C(Imposto.PIS.vPIS); C(Imposto.PIS.qBCProd);
    C(Imposto.PIS.vAliqProd);
    C(Imposto.COFINS.CST); C(Imposto.COFINS.vBC); C(Imposto.COFINS.pCOFINS); C(Imposto.COFINS.vCOFINS);
    C(Imposto.COFINS.qBCProd); C(Imposto.COFINS.vAliqProd);
    const TIBSCBS &ia = a.Imposto.IBSCBS;
    const TIBSCBS &ib = b.Imposto.IBSCBS;
    EXPECT_TRUE(ia.CST == ib.CST) << onde << "IBSCBS.CST";
    EXPECT_TRUE(ia.cClassTrib == ib.cClassTrib) << onde << "IBSCBS.cClassTrib";
    EXPECT_TRUE(ia.gIBSCBS.vBC == ib.gIBSCBS.vBC) << onde << "gIBSCBS.vBC";
    EXPECT_TRUE(ia.gIBSCBS.vIBS == ib.gIBSCBS.vIBS) << onde << "gIBSCBS.vIBS";
    EXPECT_TRUE(ia.gIBSCBS.gIBSUF.pIBSUF == ib.gIBSCBS.gIBSUF.pIBSUF) << onde << "pIBSUF";
    EXPECT_TRUE(ia.gIBSCBS.gIBSUF.vIBSUF == ib.gIBSCBS.gIBSUF.vIBSUF) << onde << "vIBSUF";
    EXPECT_TRUE(ia.gIBSCBS.gIBSMun.pIBSMun == ib.gIBSCBS.gIBSMun.pIBSMun) << onde << "pIBSMun";
    EXPECT_TRUE(ia.gIBSCBS.gIBSMun.vIBSMun == ib.gIBSCBS.gIBSMun.vIBSMun) << onde << "vIBSMun";
    EXPECT_TRUE(ia.gIBSCBS.gCBS.pCBS == ib.gIBSCBS.gCBS.pCBS) << onde << "pCBS";
    EXPECT_TRUE(ia.gIBSCBS.gCBS.vCBS == ib.gIBSCBS.gCBS.vCBS) << onde << "vCBS";
    EXPECT_TRUE(ia.gIBSCBS.gCBS.gRed.pRedAliq == ib.gIBSCBS.gCBS.gRed.pRedAliq) << onde << "gCBS.gRed.pRedAliq";
    EXPECT_TRUE(ia.gIBSCBS.gCBS.gRed.pAliqEfet == ib.gIBSCBS.gCBS.gRed.pAliqEfet) << onde << "gCBS.gRed.pAliqEfet";
    C(Imposto.ISel.CSTIS); C(Imposto.ISel.cClassTribIS); C(Imposto.ISel.vBCIS); C(Imposto.ISel.pIS);
    C(Imposto.ISel.vIS);
}

// Compares the written model a with the read model b, header to signature. It uses EXPECT, not
// ASSERT, so one run lists the fields that differ instead of stopping at the first.
void compararModelos(const TNFe &a, const TNFe &b)
{
    // Empty on purpose: the macro needs the name, and header fields are identified by their path
    // alone.
    const std::string onde;
    C(infNFe.ID); C(infNFe.Versao);
    C(Ide.cUF); C(Ide.cNF); C(Ide.natOp); C(Ide.modelo); C(Ide.serie); C(Ide.nNF); C(Ide.dEmi); C(Ide.dSaiEnt);
    C(Ide.tpNF); C(Ide.idDest); C(Ide.cMunFG); C(Ide.cMunFGIBS); C(Ide.tpImp); C(Ide.tpEmis); C(Ide.cDV);
    C(Ide.tpAmb); C(Ide.finNFe); C(Ide.indFinal); C(Ide.indPres); C(Ide.indIntermed); C(Ide.procEmi);
    C(Ide.verProc);
    C(Ide.NFref.Count());
    for (int k = 0; k < std::min(a.Ide.NFref.Count(), b.Ide.NFref.Count()); ++k) {
        C(Ide.NFref.Items(k).refNFe); C(Ide.NFref.Items(k).RefNF.cUF); C(Ide.NFref.Items(k).RefNF.AAMM);
        C(Ide.NFref.Items(k).RefNF.CNPJ); C(Ide.NFref.Items(k).RefNF.serie); C(Ide.NFref.Items(k).RefNF.nNF);
        C(Ide.NFref.Items(k).RefECF.nECF); C(Ide.NFref.Items(k).RefECF.nCOO);
    }
    C(Emit.CNPJCPF); C(Emit.xNome); C(Emit.xFant); C(Emit.IE); C(Emit.IEST); C(Emit.IM); C(Emit.CNAE); C(Emit.CRT);
    C(Emit.EnderEmit.xLgr); C(Emit.EnderEmit.nro); C(Emit.EnderEmit.xCpl); C(Emit.EnderEmit.xBairro);
    C(Emit.EnderEmit.cMun); C(Emit.EnderEmit.xMun); C(Emit.EnderEmit.UF); C(Emit.EnderEmit.CEP);
    C(Emit.EnderEmit.cPais); C(Emit.EnderEmit.xPais); C(Emit.EnderEmit.fone);
    // Without a recipient document the reader falls back to its own indIEDest, whatever the
    // written model held, so the field is compared only when a number is present.
    C(Dest.CNPJCPF); C(Dest.idEstrangeiro); C(Dest.xNome); CSE(Dest.CNPJCPF.size(), Dest.indIEDest); C(Dest.IE); C(Dest.Email);
    C(Dest.EnderDest.xLgr); C(Dest.EnderDest.nro); C(Dest.EnderDest.xCpl); C(Dest.EnderDest.xBairro);
    C(Dest.EnderDest.cMun); C(Dest.EnderDest.xMun); C(Dest.EnderDest.UF); C(Dest.EnderDest.CEP);
    C(Dest.EnderDest.cPais); C(Dest.EnderDest.xPais); C(Dest.EnderDest.fone);
    C(Entrega.CNPJCPF); C(Entrega.xNome); C(Entrega.xLgr); C(Entrega.nro); C(Entrega.xBairro); C(Entrega.cMun);
    C(Entrega.xMun); C(Entrega.UF);
    C(autXML.Count());
    for (int k = 0; k < std::min(a.autXML.Count(), b.autXML.Count()); ++k)
        C(autXML.Items(k).CNPJCPF);

    EXPECT_EQ(a.Det.Count(), b.Det.Count());
    // Items are numbered from 1 in the messages, as they are in the document.
    for (int i = 0; i < std::min(a.Det.Count(), b.Det.Count()); ++i)
        compararItem(a.Det.Items(i), b.Det.Items(i), "item " + std::to_string(i + 1) + ": ");

    const TICMSTot &ta = a.Total.ICMSTot;
    const TICMSTot &tb = b.Total.ICMSTot;
    auto tot = [&](const char *nome, vx::Currency x, vx::Currency y) { EXPECT_TRUE(x == y) << "ICMSTot." << nome; };
    tot("vBC", ta.vBC, tb.vBC); tot("vICMS", ta.vICMS, tb.vICMS); tot("vICMSDeson", ta.vICMSDeson, tb.vICMSDeson);
    tot("vFCP", ta.vFCP, tb.vFCP); tot("vBCST", ta.vBCST, tb.vBCST); tot("vST", ta.vST, tb.vST);
    tot("vFCPST", ta.vFCPST, tb.vFCPST); tot("vProd", ta.vProd, tb.vProd); tot("vFrete", ta.vFrete, tb.vFrete);
    tot("vSeg", ta.vSeg, tb.vSeg); tot("vDesc", ta.vDesc, tb.vDesc); tot("vIPI", ta.vIPI, tb.vIPI);
    tot("vPIS", ta.vPIS, tb.vPIS); tot("vCOFINS", ta.vCOFINS, tb.vCOFINS); tot("vOutro", ta.vOutro, tb.vOutro);
    tot("vNF", ta.vNF, tb.vNF); tot("vTotTrib", ta.vTotTrib, tb.vTotTrib);
    C(Total.IBSCBSTot.vBCIBSCBS); C(Total.IBSCBSTot.gIBS.vIBS); C(Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF);
    C(Total.IBSCBSTot.gIBS.gIBSMunTot.vIBSMun); C(Total.IBSCBSTot.gCBS.vCBS); C(Total.ISTot.vIS); C(Total.vNFTot);

    C(Transp.modFrete); C(Transp.Transporta.CNPJCPF); C(Transp.Transporta.xNome); C(Transp.Transporta.IE);
    C(Transp.Transporta.xEnder); C(Transp.Transporta.xMun); C(Transp.Transporta.UF);
    C(Transp.veicTransp.placa); C(Transp.veicTransp.UF); C(Transp.veicTransp.RNTC);
    C(Transp.Vol.Count());
    for (int k = 0; k < std::min(a.Transp.Vol.Count(), b.Transp.Vol.Count()); ++k) {
        C(Transp.Vol.Items(k).qVol); C(Transp.Vol.Items(k).esp); C(Transp.Vol.Items(k).marca);
        C(Transp.Vol.Items(k).nVol); C(Transp.Vol.Items(k).pesoL); C(Transp.Vol.Items(k).pesoB);
        C(Transp.Vol.Items(k).Lacres.Count());
        for (int l = 0; l < std::min(a.Transp.Vol.Items(k).Lacres.Count(), b.Transp.Vol.Items(k).Lacres.Count()); ++l)
            C(Transp.Vol.Items(k).Lacres.Items(l).nLacre);
    }
    C(Cobr.Fat.nFat); C(Cobr.Fat.vOrig); C(Cobr.Fat.vDesc); C(Cobr.Fat.vLiq);
    C(Cobr.Dup.Count());
    for (int k = 0; k < std::min(a.Cobr.Dup.Count(), b.Cobr.Dup.Count()); ++k) {
        C(Cobr.Dup.Items(k).nDup); C(Cobr.Dup.Items(k).dVenc); C(Cobr.Dup.Items(k).vDup);
    }
    C(pag.Count()); C(pag.vTroco);
    for (int k = 0; k < std::min(a.pag.Count(), b.pag.Count()); ++k) {
        C(pag.Items(k).indPag); C(pag.Items(k).tPag); C(pag.Items(k).xPag); C(pag.Items(k).vPag);
        C(pag.Items(k).tpIntegra); C(pag.Items(k).CNPJ); C(pag.Items(k).tBand); C(pag.Items(k).cAut);
    }
    C(infIntermed.CNPJ); C(infIntermed.idCadIntTran);
    C(InfAdic.infAdFisco); C(InfAdic.infCpl); C(InfAdic.obsCont.Count());
    for (int k = 0; k < std::min(a.InfAdic.obsCont.Count(), b.InfAdic.obsCont.Count()); ++k) {
        C(InfAdic.obsCont.Items(k).xCampo); C(InfAdic.obsCont.Items(k).xTexto);
    }
    C(compra.xNEmp); C(compra.xPed); C(compra.xCont);
    C(infRespTec.CNPJ); C(infRespTec.xContato); C(infRespTec.email); C(infRespTec.fone);
    C(infNFeSupl.qrCode); C(infNFeSupl.urlChave);
    // Signing puts the signature data into the model too, so the written model can be compared
    // with the one filled from the text.
    C(signature.URI); C(signature.DigestValue); C(signature.SignatureValue); C(signature.X509Certificate);
}

#undef C
#undef CSE

// --- the documents ---------------------------------------------------------

void ibsCbs(TDetCollectionItem &d, TCSTIBSCBS cst, const char *classe)
{
    // The product value serves as the tax base, so quantity and price must be settled before this
    // call.
    ibsPadrao(d.Imposto.IBSCBS, cst, QString::fromLatin1(classe), d.Prod.vProd);
}

// Totals the items first, because vNFTot is built on the resulting vNF plus the IBS and CBS
// totals. Item taxes must be complete by then; a later change to an item would not reach the
// totals.
void fecharComIBSCBS(TNFe &nfe)
{
    totalizar(nfe);
    nfe.Total.vNFTot = Decimal::fromCurrency(nfe.Total.ICMSTot.vNF) + nfe.Total.IBSCBSTot.gIBS.vIBS +
                       nfe.Total.IBSCBSTot.gCBS.vCBS;
}

// A wholesale NF-e of the normal regime: ICMS with ST, reduced base and ST
// charged before, IPI, PIS/COFINS by rate and by quantity, IBS/CBS on every
// item, a referenced NF-e and a referenced model 1 invoice, delivery place,
// carrier with vehicle and sealed volumes, three instalments paid by boleto.
void nfeAtacado(TNFe &nfe)
{
    // The header comes first. Items, taxes, totals and payments then build on one another in that
    // order.
    preencherCabecalho(nfe, 55, 5001);
    nfe.Ide.natOp = u"VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS"_s;
    nfe.Ide.dSaiEnt = QDateTime(QDate(2026, 3, 16), QTime(15, 45));
    nfe.Ide.indPag = TpcnIndicadorPagamento::ipPrazo;
    nfe.Ide.cMunFGIBS = 3550308;
    nfe.Dest.CNPJCPF = u"11444777000161"_s;
    nfe.Dest.xNome = u"Supermercado Boa Vista Ltda"_s;
    nfe.Dest.indIEDest = TindIEDest::inContribuinte;
    nfe.Dest.IE = u"244261180111"_s;
    // Built by the key function, so the referenced key gets a computed check digit. It stands for
    // number 4990 of series 1, issued in February 2026.
    nfe.Ide.NFref.Add().refNFe = GerarChaveAcesso(35, QDate(2026, 2, 10), u"11222333000181"_s, 1, 4990, 1, 12345678, 55);
    TNFrefCollectionItem &mod1 = nfe.Ide.NFref.Add();
    mod1.RefNF.cUF = 35;
    // Year and month as two digits each: December 2025.
    mod1.RefNF.AAMM = u"2512"_s;
    mod1.RefNF.CNPJ = u"11222333000181"_s;
    mod1.RefNF.modelo = 1;
    mod1.RefNF.serie = 2;
    mod1.RefNF.nNF = 321;

    adicionarItem(nfe, u"7891000100103"_s, u"Pão de forma integral 500g"_s, "24", "8.99");
    // The references to the items are used long after further items are added, so this relies on
    // the collection keeping its items in place. The price has ten decimals to show that they
    // survive writing and reading.
    TDetCollectionItem &cafe = adicionarItem(nfe, u"000123"_s, u"Café torrado e moído 500 g"_s, "12", "21.3333333333");
    TDetCollectionItem &refri = adicionarItem(nfe, u"000456"_s, u"Refrigerante cola 2 l"_s, "36", "7.49");
    TDetCollectionItem &oleo = adicionarItem(nfe, u"000789"_s, u"Óleo de soja 900 ml"_s, "20", "6.79");
    TDetCollectionItem &panela = adicionarItem(nfe, u"001001"_s, u"Panela de alumínio 24 cm"_s, "4", "89.90");

    TICMS &st = refri.Imposto.ICMS;
    refri.Prod.NCM = u"22021000"_s;
    refri.Prod.CEST = u"0300700"_s;
    refri.Prod.CFOP = u"5401"_s;
    st.CST = TCSTIcms::cst10;
    st.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    st.pMVAST = R("40");
    // The margin of 40% is added to the item's own base. With a vBC of 269.64 (36 x 7.49) the
    // product is 377.496, rounded to 377.50.
    st.vBCST = (st.vBC * R("1.4")).roundedHalfAwayFromZero(2);
    st.pICMSST = R("18");
    // Only the difference is charged: 18% of 377.50 is 67.95, less the ICMS already due on the
    // item itself.
    st.vICMSST = (st.vBCST * R("0.18")).roundedHalfAwayFromZero(2) - st.vICMS;
    st.pFCPST = R("2");
    st.vBCFCPST = st.vBCST;
    // On the same base of 377.50 the 2% give 7.55.
    st.vFCPST = (st.vBCFCPST * R("0.02")).roundedHalfAwayFromZero(2);

    TICMS &red = oleo.Imposto.ICMS;
    red.CST = TCSTIcms::cst20;
    red.pRedBC = R("61.11");
    // A reduction of 61.11% leaves 38.89%, hence the factor 0.3889. From 135.80 (20 x 6.79) the
    // base is 52.81 and the tax at 18% is 9.51.
    red.vBC = (oleo.Prod.vProd * R("0.3889")).roundedHalfAwayFromZero(2);
    red.pICMS = R("18");
    red.vICMS = (red.vBC * R("0.18")).roundedHalfAwayFromZero(2);

    TICMS &ant = cafe.Imposto.ICMS;
    // ant is a reference, so this clears the values the item was created with. The tax was
    // collected earlier in the chain, so only the retained amounts below may remain.
    ant = TICMS();
    ant.CST = TCSTIcms::cst60;
    ant.vBCSTRet = cafe.Prod.vProd;
    ant.pST = R("18");
    ant.vICMSSubstituto = R("20.10");
    ant.vICMSSTRet = R("25.98");
    // Cleared first, so that no percentage or base stays beside the quantity. 12 units at 0.1234
    // make 1.4808, rounded to 1.48.
    cafe.Imposto.PIS = TPIS();
    cafe.Imposto.PIS.CST = TCSTPis::pis03;
    cafe.Imposto.PIS.qBCProd = R("12");
    cafe.Imposto.PIS.vAliqProd = R("0.1234");
    cafe.Imposto.PIS.vPIS = R("1.48");
    cafe.Imposto.COFINS = TCOFINS();
    cafe.Imposto.COFINS.CST = TCSTCofins::cof03;
    cafe.Imposto.COFINS.qBCProd = R("12");
    cafe.Imposto.COFINS.vAliqProd = R("0.5678");
    // 12 units at 0.5678 make 6.8136, rounded to 6.81.
    cafe.Imposto.COFINS.vCOFINS = R("6.81");

    panela.Prod.NCM = u"76151000"_s;
    panela.Prod.vFrete = R("12.50");
    panela.Prod.vDesc = R("9.59");
    panela.Prod.xPed = u"PC-2026-77"_s;
    panela.Prod.nItemPed = u"3"_s;
    panela.Prod.rastro.Add();
    panela.Prod.rastro.Items(0).nLote = u"AL-0326"_s;
    panela.Prod.rastro.Items(0).qLote = R("4");
    // A null time with a valid date becomes midnight in Qt, so the value can be compared with the
    // one read from a field that holds a date alone.
    panela.Prod.rastro.Items(0).dFab = QDateTime(QDate(2026, 1, 5), QTime());
    panela.Prod.rastro.Items(0).dVal = QDateTime(QDate(2031, 1, 5), QTime());
    panela.infAdProd = u"Garantia de 12 meses"_s;
    panela.Imposto.IPI.cEnq = u"999"_s;
    panela.Imposto.IPI.CST = TpcnCstIpi::ipi50;
    panela.Imposto.IPI.vBC = panela.Prod.vProd;
    panela.Imposto.IPI.pIPI = R("5");
    // 5% of 359.60 (4 x 89.90) is 17.98.
    panela.Imposto.IPI.vIPI = (panela.Prod.vProd * R("0.05")).roundedHalfAwayFromZero(2);
    panela.Imposto.ICMS.CST = TCSTIcms::cst90;

    for (int i = 0; i < nfe.Det.Count(); ++i)
        ibsCbs(nfe.Det.Items(i), TCSTIBSCBS::cst000, "000001");
    // Must follow the loop, which would otherwise set this item back to cst000.
    ibsCbs(oleo, TCSTIBSCBS::cst200, "200003");
    oleo.Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pRedAliq = D("60");
    // A reduction of 60% leaves 40% of the rate, so 0.36 and the 0.04 below correspond to full
    // rates of 0.9 and 0.1.
    oleo.Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet = D("0.36");
    oleo.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pRedAliq = D("60");
    oleo.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet = D("0.04");
    // Comes after the last change to an item and before the invoice, the instalments and the
    // payment, which all take vNF from here.
    fecharComIBSCBS(nfe);

    nfe.Entrega.CNPJCPF = u"11444777000161"_s;
    nfe.Entrega.xNome = u"Supermercado Boa Vista - Depósito"_s;
    nfe.Entrega.xLgr = u"Rua do Comércio"_s;
    nfe.Entrega.nro = u"450"_s;
    nfe.Entrega.xBairro = u"Cambuí"_s;
    nfe.Entrega.cMun = 3509502;
    nfe.Entrega.xMun = u"Campinas"_s;
    nfe.Entrega.UF = u"SP"_s;
    nfe.autXML.Add().CNPJCPF = u"11222333000181"_s;

    transportadoraPadrao(nfe);
    // The counter feeds quantities and numbers: the first volume gets 10 boxes and the seals L-001
    // and L-101, the second 11 boxes and the seals L-002 and L-102.
    for (int k = 0; k < 2; ++k) {
        TVolCollectionItem &vol = nfe.Transp.Vol.Add();
        vol.qVol = 10 + k;
        vol.esp = u"CAIXA"_s;
        vol.marca = u"MSJ"_s;
        vol.nVol = QString::number(k + 1);
        vol.pesoL = R("117.5");
        vol.pesoB = R("121.250");
        vol.Lacres.Add().nLacre = u"L-00"_s + QString::number(k + 1);
        vol.Lacres.Add().nLacre = u"L-10"_s + QString::number(k + 1);
    }

    nfe.Cobr.Fat.nFat = u"5001"_s;
    nfe.Cobr.Fat.vOrig = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat.vLiq = nfe.Total.ICMSTot.vNF;
    const vx::Currency parcela = (nfe.Total.ICMSTot.vNF / 3).roundedHalfAwayFromZero(2);
    for (int k = 0; k < 3; ++k) {
        TDupCollectionItem &d = nfe.Cobr.Dup.Add();
        d.nDup = QString::number(k + 1).rightJustified(3, u'0');
        d.dVenc = QDateTime(QDate(2026, 4 + k, 15), QTime());
        // The last instalment takes what is left, so the three add up to vNF whatever the rounding
        // did. For example, 100.00 splits into 33.33, 33.33 and 33.34.
        d.vDup = k < 2 ? parcela : nfe.Total.ICMSTot.vNF - parcela - parcela;
    }
    TpagCollectionItem &p = nfe.pag.Add();
    p.indPag = TpcnIndicadorPagamento::ipPrazo;
    p.tPag = TpcnFormaPagamento::fpBoletoBancario;
    // One line covers the full amount; the instalments above only divide its due dates.
    p.vPag = nfe.Total.ICMSTot.vNF;
    nfe.InfAdic.infAdFisco = u"ICMS-ST recolhido conforme RICMS/SP"_s;
    nfe.InfAdic.infCpl = u"Pedido PC-2026-77. Entrega em horário comercial; conferir os lacres."_s;
    nfe.InfAdic.obsCont.Add();
    nfe.InfAdic.obsCont.Items(0).xCampo = u"Vendedor"_s;
    nfe.InfAdic.obsCont.Items(0).xTexto = u"Maria Souza"_s;
    nfe.compra.xPed = u"PC-2026-77"_s;
}

// Turns a document whose items are already in place into one of the Simples Nacional. It replaces
// the ICMS, PIS and COFINS set when the items were added, so it must run after them and before
// totalizar.
void simplesNacional(TNFe &nfe)
{
    nfe.Emit.CRT = TpcnCRT::crtSimplesNacional;
    const TCSOSNIcms csosn[] = {TCSOSNIcms::csosn101, TCSOSNIcms::csosn102, TCSOSNIcms::csosn500,
                                TCSOSNIcms::csosn900};
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        TDetCollectionItem &d = nfe.Det.Items(i);
        TICMS &icms = d.Imposto.ICMS;
        icms = TICMS();
        // The codes go round by position: four items receive 101, 102, 500 and 900, while a
        // document with two receives just 101 and 102.
        icms.CSOSN = csosn[i % 4];
        switch (icms.CSOSN) {
        case TCSOSNIcms::csosn101:
            icms.pCredSN = R("2.56");
            // For an item of 55.80 (2 x 27.90) the credit is 1.42848, rounded to 1.43.
            icms.vCredICMSSN = (d.Prod.vProd * R("0.0256")).roundedHalfAwayFromZero(2);
            break;
        case TCSOSNIcms::csosn500:
            icms.vBCSTRet = d.Prod.vProd;
            icms.pST = R("18");
            icms.vICMSSubstituto = R("1.10");
            icms.vICMSSTRet = R("2.02");
            break;
        case TCSOSNIcms::csosn900:
            icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
            icms.vBC = d.Prod.vProd;
            icms.pICMS = R("18");
            // With an item of 15.75 the product is exactly 2.835. Rounding half away from zero
            // makes it 2.84.
            icms.vICMS = (d.Prod.vProd * R("0.18")).roundedHalfAwayFromZero(2);
            break;
        // Code 102 comes here: it carries no amounts, so the cleared group stays as it is.
        default: break;
        }
        d.Imposto.PIS = TPIS();
        d.Imposto.PIS.CST = TCSTPis::pis99;
        d.Imposto.COFINS = TCOFINS();
        d.Imposto.COFINS.CST = TCSTCofins::cof99;
    }
}

// A small shop of the Simples Nacional selling to a consumer, paid by PIX.
void nfeSimples(TNFe &nfe)
{
    preencherCabecalho(nfe, 55, 5002);
    nfe.Ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    adicionarItem(nfe, u"000010"_s, u"Arroz tipo 1 5 kg"_s, "2", "27.90");
    adicionarItem(nfe, u"000011"_s, u"Feijão carioca 1 kg"_s, "3", "8.49");
    adicionarItem(nfe, u"000012"_s, u"Cerveja lata 350 ml"_s, "12", "3.99");
    adicionarItem(nfe, u"000013"_s, u"Sabão em pó 1 kg"_s, "1", "15.75");
    // Placed between items and totals: it needs the items, and totalizar has to add up the taxes
    // it leaves.
    simplesNacional(nfe);
    totalizar(nfe);
    nfe.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
    TpagCollectionItem &pix = nfe.pag.Add();
    pix.tPag = TpcnFormaPagamento::fpPagamentoInstantaneo;
    pix.vPag = nfe.Total.ICMSTot.vNF;
    pix.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    nfe.InfAdic.infCpl = u"Documento emitido por ME ou EPP optante pelo Simples Nacional."_s;
}

// The counter's NFC-e: credit card through the integrated terminal, PIX
// and cash with change, IBS/CBS on the items.
void nfceBalcao(TNFe &nfe)
{
    preencherCabecalho(nfe, 65, 7001);
    nfe.Ide.cMunFGIBS = 3550308;
    adicionarItem(nfe, u"7891000100103"_s, u"Pão de forma integral 500g"_s, "1", "8.99");
    TDetCollectionItem &refri = adicionarItem(nfe, u"000456"_s, u"Refrigerante cola 2 l"_s, "2", "7.49");
    // Sold by weight, so the quantity has three decimals and the line value needs rounding: 0.356
    // x 54.90 is 19.5444.
    adicionarItem(nfe, u"000789"_s, u"Queijo muçarela fatiado"_s, "0.356", "54.90");
    adicionarItem(nfe, u"000790"_s, u"Banana prata"_s, "1.245", "6.99");
    refri.Prod.CFOP = u"5405"_s;
    refri.Prod.CEST = u"0300700"_s;
    // The tax on this item was retained earlier, so the ICMS set at creation is cleared and only
    // the retained values are filled.
    refri.Imposto.ICMS = TICMS();
    refri.Imposto.ICMS.CST = TCSTIcms::cst60;
    refri.Imposto.ICMS.vBCSTRet = refri.Prod.vProd;
    refri.Imposto.ICMS.pST = R("18");
    refri.Imposto.ICMS.vICMSSubstituto = R("1.35");
    refri.Imposto.ICMS.vICMSSTRet = R("1.35");
    for (int i = 0; i < nfe.Det.Count(); ++i)
        ibsCbs(nfe.Det.Items(i), TCSTIBSCBS::cst000, "000001");
    fecharComIBSCBS(nfe);
    TpagCollectionItem &cartao = nfe.pag.Add();
    cartao.indPag = TpcnIndicadorPagamento::ipVista;
    cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
    cartao.vPag = R("20");
    // Payment through an integrated terminal carries the CNPJ, the card brand and the
    // authorisation code below; the PIX line that follows goes without them.
    cartao.tpIntegra = TtpIntegra::tiPagIntegrado;
    cartao.CNPJ = u"01027058000191"_s;
    cartao.tBand = TpcnBandeiraCartao::bcVisa;
    cartao.cAut = u"A1B2C3"_s;
    TpagCollectionItem &pix = nfe.pag.Add();
    pix.tPag = TpcnFormaPagamento::fpPagamentoInstantaneo;
    pix.vPag = R("10");
    pix.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    TpagCollectionItem &dinheiro = nfe.pag.Add();
    dinheiro.tPag = TpcnFormaPagamento::fpDinheiro;
    // Cash covers what card and PIX leave open, plus the 5.00 handed back. With a vNF of 52.21
    // that is 27.21; the lines then add up to 57.21, which less the change is vNF again.
    dinheiro.vPag = nfe.Total.ICMSTot.vNF - R("30") + R("5");
    nfe.pag.vTroco = R("5");
    nfe.InfAdic.infCpl = u"Obrigado pela preferência!"_s;
}

// An NFC-e of the Simples Nacional with a known consumer, paid by debit card.
void nfceSimples(TNFe &nfe)
{
    preencherCabecalho(nfe, 65, 7002);
    // Unlike the counter sale, this one sets a consumer, so the recipient's CPF and indIEDest take
    // part in the comparison.
    nfe.Dest.CNPJCPF = u"12345678909"_s;
    nfe.Dest.xNome = u"Ana Pereira"_s;
    nfe.Dest.indIEDest = TindIEDest::inNaoContribuinte;
    adicionarItem(nfe, u"000010"_s, u"Arroz tipo 1 5 kg"_s, "1", "27.90");
    adicionarItem(nfe, u"000011"_s, u"Feijão carioca 1 kg"_s, "2", "8.49");
    simplesNacional(nfe);
    totalizar(nfe);
    TpagCollectionItem &debito = nfe.pag.Add();
    debito.tPag = TpcnFormaPagamento::fpCartaoDebito;
    debito.vPag = nfe.Total.ICMSTot.vNF;
    debito.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    debito.tBand = TpcnBandeiraCartao::bcElo;
}

// One row of the round trip: the function that fills an empty model, and fragments its signed text
// must contain. The test visits four fragments, so a new row has to supply four.
struct Documento
{
    const char *nome;
    void (*preencher)(TNFe &);
    const char *contem[4];
};

// The names also become artifact file names, so they must differ. The fragments guard against a
// group that both writer and reader skip, which comparing the models could miss.
const Documento kDocumentos[] = {
    {"nfe-atacado", nfeAtacado,
     {"<ICMS10>", "<IPITrib><CST>50</CST>", "<PISQtde><CST>03</CST>", "<dup><nDup>003</nDup>"}},
    {"nfe-simples-pix", nfeSimples, {"<ICMSSN101>", "<ICMSSN500>", "<tPag>17</tPag>", "<CRT>1</CRT>"}},
    {"nfce-balcao", nfceBalcao, {"<infNFeSupl><qrCode>", "<vTroco>5.00</vTroco>", "<tBand>01</tBand>", "<gCBS>"}},
    {"nfce-simples", nfceSimples, {"<ICMSSN102>", "<tPag>04</tPag>", "<tBand>06</tBand>", "<CPF>12345678909</CPF>"}},
};

} // namespace

// Written, signed, read back and written again: the same bytes, and the
// model read equals the model written in every field the document carries.
TEST(NFeArtifacts, DocumentosDaLojaVoltamIguaisDaLeitura)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const Documento &doc : kDocumentos) {
        SCOPED_TRACE(doc.nome);
        // A list of its own for each document, so settings and entries do not carry over between
        // rows.
        TNotasFiscais emitidas(configuracao(pasta.path()));
        NotaFiscal &nota = emitidas.Add();
        // Fills the entry in place: the list owns the model, and signing works on that same one.
        doc.preencher(nota.NFe());
        ASSERT_NO_THROW(nota.Assinar()) << nota.Alertas.toStdString();
        EXPECT_TRUE(nota.Alertas.isEmpty()) << nota.Alertas.toStdString();
        const QString assinado = nota.XMLAssinado();
        EXPECT_EQ(assinado, nota.XMLOriginal());
        ASSERT_TRUE(assinado.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe"));
        for (const char *trecho : doc.contem)
            EXPECT_TRUE(assinado.contains(QString::fromUtf8(trecho))) << trecho;
        // Kept before validation, so a document that fails the schema can still be inspected.
        vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"nfe"_s, QString::fromLatin1(doc.nome) + u"-nfe.xml"_s, assinado.toUtf8());
        EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto.toStdString();

        // Signing saved the signed file under the key's name.
        QFile salvo(QDir(pasta.path()).filePath(nota.NumID() + u"-nfe.xml"_s));
        ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
        EXPECT_EQ(salvo.readAll(), assinado.toUtf8());

        // A second list, so nothing can come from the one that issued the document except through
        // the text.
        TNotasFiscais lidas(configuracao(pasta.path()));
        ASSERT_TRUE(lidas.LoadFromString(assinado));
        ASSERT_EQ(lidas.Count(), 1);
        NotaFiscal &lida = lidas.Items(0);
        // Reports every problem with its path, which says more than a failed count would.
        for (const auto &p : lida.ProblemasLeitura())
            ADD_FAILURE() << "read issue: " << p.caminho.toStdString() << " " << p.mensagem.toStdString();
        compararModelos(nota.NFe(), lida.NFe());
        // The technical responsible's hash: Base64 of SHA-1 over the CSRT and the key.
        EXPECT_EQ(lida.NFe().infRespTec.idCSRT, 1);
        EXPECT_EQ(lida.NFe().infRespTec.hashCSRT,
                  QString::fromLatin1(QCryptographicHash::hash((emitidas.Configuracoes.CSRT + nota.NumID()).toUtf8(),
                                                               QCryptographicHash::Sha1)
                                          .toBase64()));
        EXPECT_EQ(lida.XMLAssinado().toStdString(), assinado.toStdString()) << "a loaded signed document is its own signed text";
        EXPECT_TRUE(lida.VerificarImportacao().Valido()) << lida.VerificarImportacao().Problemas.join(u'\n').toStdString();

        // Writes the text again from the model that was read. Equality shows that nothing was
        // dropped on reading, the signature block included.
        const QString reescrito = lida.GerarXML();
        EXPECT_EQ(reescrito.toStdString(), assinado.toStdString());
        // Both versions are kept only when they differ, so that they can be compared side by side.
        if (reescrito != assinado) {
            vx::test::writeArtifact(u"nfe-diff"_s, QString::fromLatin1(doc.nome) + u"-a.xml"_s, assinado.toUtf8());
            vx::test::writeArtifact(u"nfe-diff"_s, QString::fromLatin1(doc.nome) + u"-b.xml"_s, reescrito.toUtf8());
        }
    }
}

TEST(NotaFiscalAssinatura, XmlAssinadoAssinaNaPrimeiraLeituraESoUmaVez)
{
    QTemporaryDir pasta;
    TConfiguracaoNotasFiscais cfg = configuracao(pasta.path());
    // With saving off, the folder has to stay empty, which the last line checks.
    cfg.Salvar = false;
    TNotasFiscais lista(cfg);
    NotaFiscal &nota = lista.Add();
    nfeSimples(nota.NFe());
    // Generating alone does not sign: neither the text nor the model holds a signature yet.
    const QString gerado = nota.GerarXML();
    EXPECT_FALSE(gerado.contains(u"<Signature"_s));
    EXPECT_TRUE(nota.NFe().signature.DigestValue.isEmpty());

    // Asking for the signed text is what triggers the signing here; Assinar is not called.
    const QString assinado = nota.XMLAssinado();
    EXPECT_TRUE(assinado.contains(u"<Signature"_s));
    const QString digest = nota.NFe().signature.DigestValue;
    EXPECT_FALSE(digest.isEmpty());
    EXPECT_EQ(nota.XMLAssinado(), assinado);
    EXPECT_EQ(nota.NFe().signature.DigestValue, digest) << "read again, it is not signed again";
    EXPECT_TRUE(nota.NFe().infNFeSupl.qrCode.isEmpty()) << "an NF-e carries no QR code";
    EXPECT_FALSE(assinado.contains(u"infNFeSupl"_s));
    EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << "saving at signing was turned off";
}

TEST(NFeArtifacts, QRCodeDaNFCeTemOHashDoCSCEVemAntesDaAssinatura)
{
    QTemporaryDir pasta;
    TNotasFiscais lista(configuracao(pasta.path()));
    NotaFiscal &nota = lista.Add();
    nfceSimples(nota.NFe());
    nota.Assinar();
    const QString chave = nota.NumID();
    // After the key come the QR code version, the environment and the CSC identifier. The
    // configured identifier 000001 appears without its leading zeros.
    const QString parametros = chave + u"|2|2|1"_s;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash((parametros + kCSC).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
    EXPECT_EQ(nota.NFe().infNFeSupl.qrCode, kURLQRCode + u"?p="_s + parametros + u'|' + hash);
    EXPECT_EQ(nota.NFe().infNFeSupl.urlChave, kURLChave);
    const QString xml = nota.XMLAssinado();
    // The supplement sits between infNFe and the Signature, outside the element that is signed.
    EXPECT_LT(xml.indexOf(u"</infNFe><infNFeSupl><qrCode>"_s), xml.indexOf(u"<Signature"_s));
    EXPECT_FALSE(xml.contains(kCSC)) << "the CSC is a secret";

    // Offline contingency: the QR code carries the day, vNF and the digest.
    TNotasFiscais offline(configuracao(pasta.path()));
    NotaFiscal &cont = offline.Add();
    nfceSimples(cont.NFe());
    // The emission type must change before signing, since it is part of the key and decides which
    // form the QR code takes.
    cont.NFe().Ide.tpEmis = TVIVoTipoEmissao::teOffLine;
    cont.NFe().Ide.dhCont = QDateTime(QDate(2026, 3, 16), QTime(10, 0));
    cont.NFe().Ide.xJust = u"Sem comunicação com a SEFAZ do estado"_s;
    cont.Assinar();
    // The code contains the digest of infNFe but lies outside it, so adding it does not alter the
    // digest it carries.
    const QString qr = cont.NFe().infNFeSupl.qrCode;
    // The hexadecimal form is made from the characters of the Base64 text, not from the bytes it
    // encodes: an A becomes 41.
    const QString digHex = QString::fromLatin1(cont.NFe().signature.DigestValue.toLatin1().toHex());
    // The 16 is the day of the month. The value has two decimals and a point, and the CSC
    // identifier now closes the list.
    const QString p2 = cont.NumID() + u"|2|2|16|"_s + cont.NFe().Total.ICMSTot.vNF.toInvariantString(2) + u'|' +
                       digHex + u"|1"_s;
    const QString h2 = QString::fromLatin1(
        QCryptographicHash::hash((p2 + kCSC).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
    EXPECT_EQ(qr, kURLQRCode + u"?p="_s + p2 + u'|' + h2);
    vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"nfe"_s, u"nfce-contingencia-offline-nfe.xml"_s, cont.XMLAssinado().toUtf8());
}

TEST(NotaFiscalAssinatura, RecusasDaAssinatura)
{
    QTemporaryDir pasta;
    // Each row takes a document that could be signed and spoils one thing through ajuste, in the
    // settings or in the model. The lambdas must not capture anything, since they are stored as
    // plain function pointers.
    struct Caso
    {
        const char *nome;
        void (*ajuste)(TConfiguracaoNotasFiscais &, TNFe &);
        const char *mensagem;
        bool nfce = false;
        // Refused after the document was generated: what stays is the
        // generated document, without signature.
        bool gerado = false;
    };
    // The rows also show the order of the checks: the certificate and the CNPJ come before the
    // text is generated, the alerts and the QR code settings after it. This is why gerado differs
    // between them.
    const Caso casos[] = {
        {"sem certificado", [](TConfiguracaoNotasFiscais &c, TNFe &) { c.Certificado.reset(); },
         "Certificado digital não informado"},
        {"CNPJ de outra empresa", [](TConfiguracaoNotasFiscais &, TNFe &n) { n.Emit.CNPJCPF = u"11444777000161"_s; },
         "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {"CNPJ inválido", [](TConfiguracaoNotasFiscais &, TNFe &n) { n.Emit.CNPJCPF = u"11222333000182"_s; },
         "Erro CNPJ Documento: "},
        {"alertas do gerador", [](TConfiguracaoNotasFiscais &, TNFe &n) { n.pag.Clear(); },
         "A NF-e não foi assinada porque há alertas", false, true},
        {"alertas do gerador numa NFC-e", [](TConfiguracaoNotasFiscais &, TNFe &n) { n.pag.Clear(); },
         "A NFC-e não foi assinada porque há alertas", true, true},
        {"alerta de um item diz qual é o item", [](TConfiguracaoNotasFiscais &, TNFe &n) { n.Det[0].Prod.uCom.clear(); },
         "TAG:det nItem=1 ID:I09/uCom(", true, true},
        {"NFC-e sem CSC", [](TConfiguracaoNotasFiscais &c, TNFe &) { c.QRCode.CSC.clear(); },
         "Informe o identificador e o CSC", true, true},
        {"NFC-e sem endereço do QR-Code", [](TConfiguracaoNotasFiscais &c, TNFe &) { c.QRCode.URLQRCode.clear(); },
         "Endereço do QR-Code da NFC-e não configurado", true, true},
        {"NFC-e sem endereço de consulta", [](TConfiguracaoNotasFiscais &c, TNFe &) { c.QRCode.URLConsultaNFCe.clear(); },
         "Endereço de consulta da NFC-e não configurado", true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TConfiguracaoNotasFiscais cfg = configuracao(pasta.path());
        TNotasFiscais lista(cfg);
        NotaFiscal &nota = lista.Add();
        (c.nfce ? nfceSimples : nfeSimples)(nota.NFe());
        // Changes the list's own settings, because those are the ones signing uses.
        c.ajuste(lista.Configuracoes, nota.NFe());
        try {
            nota.Assinar();
            ADD_FAILURE() << "signed";
        } catch (const EVIVoDFeException &e) {
            // Looks for a fragment, since the full message may go on with details such as the
            // alerts themselves.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.mensagem))) << e.message().toStdString();
        }
        EXPECT_FALSE(nota.XMLOriginal().contains(u"<Signature"_s));
        // Tells the two stages apart: a refusal before generation leaves no infNFe in the text, a
        // later one does.
        EXPECT_EQ(nota.XMLOriginal().contains(u"<infNFe "_s), c.gerado);
        EXPECT_TRUE(nota.NFe().signature.DigestValue.isEmpty()) << "the model keeps no signature of a refusal";
    }
    // The caller may sign over the alerts on purpose.
    TConfiguracaoNotasFiscais cfg = configuracao(pasta.path());
    cfg.AssinarComAlertas = true;
    TNotasFiscais lista(cfg);
    NotaFiscal &nota = lista.Add();
    nfeSimples(nota.NFe());
    // Longer than the field allows, which raises an alert and still leaves a document that can be
    // written.
    nota.NFe().InfAdic.infCpl = QString(6000, u'x');
    EXPECT_NO_THROW(nota.Assinar());
    // The alerts stay available after a successful signing, so the caller can still show them.
    EXPECT_FALSE(nota.Alertas.isEmpty());
    EXPECT_TRUE(nota.Alertas.endsWith(u"\r\n"_s));
}

// The writer may be told to write a Signature block of its own; signing still
// leaves one Signature, and it verifies.
TEST(NotaFiscalAssinatura, UmaAssinaturaValidaQualquerQueSejaAOpcaoDoEscritor)
{
    QTemporaryDir pasta;
    for (TVIVoTagAssinatura opcao : {TVIVoTagAssinatura::taSempre, TVIVoTagAssinatura::taNunca,
                                     TVIVoTagAssinatura::taSomenteSeAssinada,
                                     TVIVoTagAssinatura::taSomenteParaNaoAssinada}) {
        SCOPED_TRACE(int(opcao));
        TConfiguracaoNotasFiscais cfg = configuracao(pasta.path());
        cfg.Salvar = false;
        cfg.Escrita.GerarTagAssinatura = opcao;
        TNotasFiscais lista(cfg);
        NotaFiscal &nota = lista.Add();
        nfceSimples(nota.NFe());
        nota.Assinar();
        // Signed twice in a row: the second run replaces the first signature.
        nota.Assinar();
        const QString xml = nota.XMLAssinado();
        // Counts the closing tag with its bracket, because the opening text alone would also match
        // SignatureMethod and SignatureValue.
        EXPECT_EQ(xml.count(u"</Signature>"_s), 1);

        TNotasFiscais lida(cfg);
        // Loaded into a new list, so the check works from the text alone and not from the model
        // that was just signed.
        ASSERT_TRUE(lida.LoadFromString(xml));
        const TVerificacaoNFe v = lida.Items(0).VerificarImportacao();
        EXPECT_TRUE(v.SchemaValido && v.AssinaturaValida && v.ReferenciaCorreta)
            << v.Problemas.join(u'\n').toStdString();
    }
}

// The list's writers read their options where the settings keep them: a
// change made after the document was added holds from its next generation.
TEST(NotaFiscalConfiguracao, OsEscritoresDaListaLeemAsOpcoesDaConfiguracao)
{
    QTemporaryDir pasta;
    TNotasFiscais lista(configuracao(pasta.path()));
    NotaFiscal &nota = lista.Add();
    nfeSimples(nota.NFe());
    EXPECT_TRUE(nota.GerarXML().contains(u"Feijao carioca"_s));
    lista.Configuracoes.Escrita.RetirarAcentos = false;
    EXPECT_TRUE(nota.GerarXML().contains(u"Feijão carioca"_s));

    nota.NFe().InfAdic.infCpl = QString(6000, u'x');
    // The same over-long field is used throughout, so differences come from the pattern alone:
    // %TAGNIVEL%|%TAG% turns into infNFe|infCpl. An empty pattern also falls back to the default.
    const std::pair<QString, QString> formatos[] = {
        {u"%MSG%"_s, u"Tamanho maior que o máximo permitido ["_s},
        {u"[%TAG%] %MSG%"_s, u"[infCpl] Tamanho maior que o máximo permitido ["_s},
        // A pattern without any placeholder would make every alert the same
        // text: the default pattern stands in for it.
        {u"alerta"_s, u"TAG:infNFe ID:Z03/infCpl("_s},
        {QString(), u"TAG:infNFe ID:Z03/infCpl("_s},
        {u"%TAGNIVEL%|%TAG%"_s, u"infNFe|infCpl"_s},
    };
    for (const auto &[formato, inicio] : formatos) {
        lista.Configuracoes.Escrita.FormatoAlerta = formato;
        // The alerts are formed during generation, so a new pattern shows only after this call.
        // Checking how the text starts works in each round because the earlier alerts are
        // replaced, not extended.
        nota.GerarXML();
        EXPECT_TRUE(nota.Alertas.startsWith(inicio)) << formato.toStdString() << ": " << nota.Alertas.toStdString();
    }
}

TEST(NotaFiscalAssinatura, GerarGravarEFluxoDaLista)
{
    QTemporaryDir pasta;
    TConfiguracaoNotasFiscais cfg = configuracao(pasta.path());
    cfg.Salvar = false;
    TNotasFiscais lista(cfg);
    nfeSimples(lista.Add().NFe());
    nfceSimples(lista.Add().NFe());
    lista.Items(1).NFe().Ide.nNF = 7003;

    // Saving or streaming a document never generated generates it first.
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // Left in the buffer to show that the stream is overwritten from its start and that no old
    // bytes remain after the document.
    buffer.write("stale content that must go");
    ASSERT_TRUE(lista.Items(0).GravarStream(buffer));
    EXPECT_TRUE(buffer.data().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe"));
    EXPECT_FALSE(buffer.data().contains("stale"));

    lista.GerarNFe();
    lista.Assinar();
    EXPECT_NO_THROW(lista.Validar());
    // The closing slash marks the path as a folder, so each document is named after its key and
    // NomeArq receives the result.
    ASSERT_TRUE(lista.GravarXML(pasta.path() + u"/"_s));
    for (int i = 0; i < lista.Count(); ++i) {
        QFile f(lista.Items(i).NomeArq);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << lista.Items(i).NomeArq.toStdString();
        // The file must hold the signed text byte for byte in UTF-8, or the signature could fail
        // once it is loaded.
        EXPECT_EQ(f.readAll(), lista.Items(i).XMLAssinado().toUtf8());
    }

    // A new key (another number) moves NomeArq to the new default name in the same folder.
    NotaFiscal &n = lista.Items(0);
    const QString antigo = n.NomeArq;
    // Number and code are both part of the key, so the next generation yields another NumID, and
    // the file name follows it.
    n.NFe().Ide.nNF = 5099;
    n.NFe().Ide.cNF = 0;
    n.GerarXML();
    EXPECT_NE(n.NomeArq, antigo);
    EXPECT_EQ(n.NomeArq, QDir(pasta.path()).filePath(n.NumID() + u"-nfe.xml"_s));
    EXPECT_TRUE(n.XMLAssinado().isEmpty() == false);
}

// A list outside a component has no DANFE and no mailer: each print and the
// mail refuse, naming what is missing.
TEST(NotaFiscalAssinatura, ImpressaoEEmailSemOsComponentesLigadosRecusam)
{
    // Built without settings or an owner, which is what leaves the print and mail components
    // unset.
    TNotasFiscais lista;
    NotaFiscal &nfe = lista.Add();
    // Returns the text of the refusal, or an empty string when nothing was raised, which then
    // fails the comparison. An exception of another type is not caught and fails the test.
    auto mensagem = [](auto &&f) {
        try {
            f();
        } catch (const EVIVoNFeException &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_TRUE(mensagem([&] { nfe.Imprimir(); }).startsWith(u"Componente DANFe não associado."_s));
    // The model decides which component an entry asks for: DANFe for 55 and DANFCe for 65. The
    // list itself names DANFE in both of its calls below.
    nfe.NFe().Ide.modelo = 65;
    EXPECT_TRUE(mensagem([&] { nfe.Imprimir(); }).startsWith(u"Componente DANFCe não associado."_s));
    EXPECT_TRUE(mensagem([&] { lista.Imprimir(); }).startsWith(u"Componente DANFE não associado."_s));
    EXPECT_TRUE(mensagem([&] { lista.ImprimirPDF(); }).startsWith(u"Componente DANFE não associado."_s));
    EXPECT_TRUE(mensagem([&] { nfe.EnviarEmail(u"cliente@example.com.br"_s, u"NF-e"_s); })
                    .startsWith(u"Componente VIVoMail não associado"_s));
}

// Once authorised, the document is kept as nfeProc; loaded back from the
// file (as goods receipt and the reprint do) it keeps its protocol, and the
// import checks accept it with the protocol bound to this very document.
TEST(NFeArtifacts, DocumentoAutorizadoVoltaDoArquivoComOProtocolo)
{
    QTemporaryDir pasta;
    TConfiguracaoNotasFiscais cfg = configuracao(pasta.path());
    cfg.Salvar = false;
    TNotasFiscais lista(cfg);
    NotaFiscal &nota = lista.Add();
    nfceBalcao(nota.NFe());
    nota.Assinar();
    // Filled after signing, because the key and the digest it repeats exist only from then on.
    // Those two values tie the protocol to this document.
    TProcNFe &prot = nota.NFe().procNFe;
    prot.tpAmb = TVIVoTipoAmbiente::taHomologacao;
    prot.verAplic = u"SP_NFCE_PL_009_V400"_s;
    prot.chNFe = nota.NumID();
    prot.dhRecbto = QDateTime(QDate(2026, 3, 16), QTime(10, 30, 20));
    prot.nProt = u"135260000123456"_s;
    prot.digVal = nota.NFe().signature.DigestValue;
    prot.cStat = 100;
    prot.xMotivo = u"Autorizado o uso da NF-e"_s;
    prot.Versao = u"4.00"_s;
    // With a protocol in the model, generation wraps the document in nfeProc and keeps the
    // existing signature instead of asking for a new one.
    const QString proc = nota.GerarXML();
    ASSERT_TRUE(proc.contains(u"<nfeProc"_s));
    EXPECT_EQ(nota.XMLAssinado(), proc) << "the processed text still carries the signature";

    const QString arquivo = QDir(pasta.path()).filePath(u"autorizada.xml"_s);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The three bytes in front are the UTF-8 byte order mark. The loader has to skip them, since
    // they are not part of the document.
    f.write("\xEF\xBB\xBF" + proc.toUtf8());
    // Closed before loading, so that buffered bytes have reached the file.
    f.close();

    TNotasFiscais lidas(cfg);
    ASSERT_TRUE(lidas.LoadFromFile(arquivo));
    ASSERT_EQ(lidas.Count(), 1);
    NotaFiscal &lida = lidas.Items(0);
    EXPECT_EQ(lida.NomeArq, arquivo);
    EXPECT_EQ(lida.cStat(), 100);
    EXPECT_TRUE(lida.Confirmada());
    EXPECT_TRUE(lida.Processada());
    EXPECT_EQ(lida.Msg(), u"Autorizado o uso da NF-e");
    EXPECT_EQ(lida.NFe().procNFe.nProt, prot.nProt);
    compararModelos(nota.NFe(), lida.NFe());
    const TVerificacaoNFe v = lida.VerificarImportacao();
    // Passing true also requires the protocol to be present and to match by key and digest.
    EXPECT_TRUE(v.Valido(true)) << v.Problemas.join(u'\n').toStdString();
    // The generated text equals the one before saving, so the byte order mark left no trace in the
    // model.
    EXPECT_EQ(lida.GerarXML().toStdString(), proc.toStdString());
    vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"nfe"_s, u"nfce-balcao-procNFe.xml"_s, proc.toUtf8());
}
