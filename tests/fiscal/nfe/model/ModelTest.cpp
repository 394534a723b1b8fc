/*
 * Checks the in-memory NF-e model through its public members: what a fresh TNFe and newly added
 * list items hold, how the lists hand out and keep their items, and how many decimals quantities
 * and prices carry. Each test builds its own objects, so nothing passes from one to the next and
 * they can run in any order.
 */
#include "fiscal/nfe/model/NFe.h"

#include <gtest/gtest.h>

using namespace vx::nfe;
using namespace Qt::StringLiterals;

TEST(NFeModel, NewDocumentStartsEmptyWithTheLayoutDefaults)
{
    TNFe nfe;
    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_TRUE(nfe.pag.vTroco.isZero());
    EXPECT_EQ(nfe.autXML.Count(), 0);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
    EXPECT_EQ(nfe.infNFe.Versao, 0.0);
    EXPECT_TRUE(nfe.infNFe.ID.isEmpty());
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, u"BRASIL"_s);
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, u"BRASIL"_s);
    EXPECT_EQ(nfe.Retirada.cPais, 0);
    EXPECT_EQ(nfe.Ide.indPag, TpcnIndicadorPagamento::ipVista);
    EXPECT_EQ(nfe.Ide.tpNF, TTipoNFe::tnEntrada);
    EXPECT_EQ(nfe.Ide.tpNFDebito, TtpNFDebito::tdNenhum);
    EXPECT_EQ(nfe.Ide.gCompraGov.tpEnteGov, TtpEnteGov::tcgNenhum);
    EXPECT_FALSE(nfe.Ide.dEmi.isValid());
    EXPECT_EQ(nfe.Dest.indIEDest, TindIEDest::inContribuinte);
    EXPECT_EQ(nfe.Transp.modFrete, TpcnModalidadeFrete::mfContaEmitente);
    EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSMicroempresaMunicipal);
    EXPECT_TRUE(nfe.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF.isZero());
    EXPECT_TRUE(nfe.Total.ICMSTot.vNF.isZero());
    EXPECT_TRUE(nfe.Cobr.Fat.nFat.isEmpty());
    EXPECT_TRUE(nfe.infNFeSupl.qrCode.isEmpty());
    EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, TtpGuia::tpgNenhum);
    EXPECT_TRUE(nfe.signature.IsEmpty());
}

TEST(NFeModel, NewItemCarriesEveryGroupAtItsStartingValues)
{
    TNFe nfe;
    TDetCollectionItem &det = nfe.Det.Add();
    EXPECT_EQ(nfe.Det.Count(), 1);
    // Add() has to return the stored item itself and not a copy, since callers fill the item
    // through that reference.
    EXPECT_EQ(&nfe.Det.Items(0), &det);
    EXPECT_EQ(det.Prod.indEscala, TpcnIndEscala::ieNenhum);
    EXPECT_EQ(det.Prod.IndTot, TpcnIndicadorTotal::itSomaTotalNFe);
    // Seven lists are checked in one sum; counts are not negative, so a total of 0 means that each
    // of them is empty.
    EXPECT_EQ(det.Prod.DI.Count() + det.Prod.NVE.Count() + det.Prod.rastro.Count() + det.Prod.med.Count() +
                  det.Prod.arma.Count() + det.Prod.CredPresumido.Count() + det.Prod.comb.origComb.Count(),
              0);
    const TImposto &imp = det.Imposto;
    EXPECT_EQ(imp.ICMS.CST, TCSTIcms::cstVazio);
    EXPECT_EQ(imp.ICMS.CSOSN, TCSOSNIcms::csosnVazio);
    EXPECT_EQ(imp.ICMS.indDeduzDeson, TIndicadorEx::tieNenhum);
    EXPECT_EQ(imp.PIS.CST, TCSTPis::pis01);
    EXPECT_EQ(imp.COFINS.CST, TCSTCofins::cof01);
    EXPECT_EQ(imp.IPI.CST, TpcnCstIpi::ipi00);
    EXPECT_EQ(imp.ISSQN.indISSRet, TpcnindISSRet::iirSim);
    EXPECT_EQ(imp.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(imp.ISel.CSTIS, TCSTIS::cstisNenhum);
    EXPECT_TRUE(imp.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif.isZero());
    // The addresses are compared, not the contents: two separate groups must exist, or filling one
    // credit would overwrite the other.
    EXPECT_NE(&imp.IBSCBS.gCredPresOper.gIBSCredPres, &imp.IBSCBS.gCredPresOper.gCBSCredPres);
}

TEST(NFeModel, PaymentLineStartsWithoutIndicatorOrBrand)
{
    TNFe nfe;
    TpagCollectionItem &p = nfe.pag.Add();
    EXPECT_EQ(p.indPag, TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(p.tPag, TpcnFormaPagamento::fpDinheiro);
    EXPECT_EQ(int(p.tBand), 255);
    EXPECT_EQ(p.tpIntegra, TtpIntegra::tiNaoInformado);
}

TEST(NFeModel, ListsOwnTheirItemsAndKeepAddressesStable)
{
    TNFe nfe;
    TNFrefCollectionItem &ref = nfe.Ide.NFref.Add();
    EXPECT_EQ(ref.RefECF.modelo, TpcnECFModRef::ECFModRefVazio);
    TVolCollectionItem &vol = nfe.Transp.Vol.Add();
    EXPECT_EQ(vol.Lacres.Count(), 0);
    vol.Lacres.Add().nLacre = u"L1"_s;
    TDetCollectionItem *first = &nfe.Det.Add();
    // A list that stored its items in one growing block would move them somewhere in these 1000
    // additions, and the reference from the first Add() would dangle. With the first item the
    // count is 1 + 1000 = 1001.
    for (int i = 0; i < 1000; ++i)
        nfe.Det.Add();
    EXPECT_EQ(&nfe.Det.Items(0), first);
    EXPECT_EQ(nfe.Det.Count(), 1001);
    // Deleting item 0 ends the life of the item behind "first", so that pointer must not be read
    // from here on.
    nfe.Det.Delete(0);
    EXPECT_EQ(nfe.Det.Count(), 1000);
    nfe.Transp.Vol.Clear();
    EXPECT_EQ(nfe.Transp.Vol.Count(), 0);
    // An index past the end throws, and in an emptied list that already holds for index 0.
    EXPECT_THROW(nfe.Transp.Vol.Items(0), std::out_of_range);
}

TEST(NFeModel, QuantitiesAndPricesKeepTheirPlaces)
{
    TDetCollectionItem det;
    // The parse result is dereferenced without a check, so the literal has to be a valid number
    // with "." as its decimal sign.
    det.Prod.qCom = *vx::Currency::parseInvariant(u"1.2345");
    det.Prod.vUnCom = *Decimal::parse(u"0.1234567891");
    det.Imposto.COFINS.pCOFINS = *vx::Currency::parseInvariant(u"4.65");
    EXPECT_EQ(det.Prod.qCom.toInvariantString(), u"1.2345"_s);
    EXPECT_EQ(det.Prod.vUnCom.toString(10), u"0.1234567891"_s);
    // The invariant text has four places whatever was typed: 4.65 comes back as 4.6500. The unit
    // price above needs ten, which is why it is a Decimal.
    EXPECT_EQ(det.Imposto.COFINS.pCOFINS.toInvariantString(), u"4.6500"_s);
}
