#include "fiscal/nfe/xml/NFeXmlReader_p.h"

namespace vx::nfe::detail {

using namespace Qt::StringLiterals;

// Every call appends an item, so reading the same node twice gives two items. Calls must follow
// the order of the det elements in the text, because that order decides the item numbers.
void LeitorGruposNFe::lerDet(Node det)
{
    // New() runs before Count(), so the count already includes this item and numbering starts at
    // 1: the third det read gets nItem 3 even if its attribute says 7.
    TDetCollectionItem &item = nfe.Det.New();
    // Items are numbered by their position; the nItem attribute is not trusted.
    item.Prod.nItem = nfe.Det.Count();
    ler(item.infAdProd, det, u"infAdProd");
    if (Node prod = f(det, u"prod"))
        lerProd(item.Prod, prod);
    if (Node imposto = f(det, u"imposto"))
        lerImposto(item, imposto);
    // The percentage sits directly in impostoDevol, but the amount is one level deeper, in its IPI
    // child. A group without IPI still yields pDevol.
    if (Node dev = f(det, u"impostoDevol")) {
        ler(item.pDevol, dev, u"pDevol");
        if (Node ipi = f(dev, u"IPI"))
            ler(item.vIPIDevol, ipi, u"vIPIDevol");
    }
    if (Node obs = f(det, u"obsItem")) {
        if (Node cont = f(obs, u"obsCont"))
            observacao(item.obsCont, cont);
        if (Node fisco = f(obs, u"obsFisco"))
            observacao(item.obsFisco, fisco);
    }
    ler(item.vItem, det, u"vItem");
    // This nItem is taken from the text, unlike Prod.nItem, because it counts within the
    // referenced document and not within this one.
    if (Node ref = f(det, u"DFeReferenciado")) {
        ler(item.DFeReferenciado.chaveAcesso, ref, u"chaveAcesso");
        ler(item.DFeReferenciado.nItem, ref, u"nItem");
    }
}

// Tags are spelled out as literals and do not always match the member that receives them: nDI goes
// to nDi, nSeqAdic to nSeqAdi, cilin to Cilin. Renaming a member must therefore leave the literal
// alone.
void LeitorGruposNFe::lerProd(TProd &p, Node n)
{
    ler(p.cProd, n, u"cProd");
    ler(p.cEAN, n, u"cEAN");
    ler(p.cBarra, n, u"cBarra");
    ler(p.xProd, n, u"xProd");
    ler(p.NCM, n, u"NCM");
    ler(p.CEST, n, u"CEST");
    // These fields depend on the layout version. When de4() is false their tags are skipped even
    // if the text carries them.
    if (de4()) {
        cod(p.indEscala, n, u"indEscala", StrToindEscala, "TpcnIndEscala");
        ler(p.CNPJFab, n, u"CNPJFab");
        ler(p.cBenef, n, u"cBenef");
        for (Node g : todos(n, u"gCred")) {
            auto &cr = p.CredPresumido.New();
            // Returns the name the element found by fa really carries, or the given name when
            // there is none, so the reads below ask for the spelling used in the text.
            auto any = [&](const char16_t *t) { return fa(g, t) ? fa(g, t)->Name() : QString::fromUtf16(t); };
            cr.cCredPresumido = c.texto(g, any(u"cCredPresumido"));
            cr.pCredPresumido = c.decimal(g, any(u"pCredPresumido"));
            cr.vCredPresumido = c.decimal(g, any(u"vCredPresumido"));
        }
    }
    // Stands outside the version check above, so it is read for every layout. Being a strict-table
    // code, a bad value raises instead of joining Problemas().
    estrito(p.tpCredPresIBSZFM, n, u"tpCredPresIBSZFM", StrTotpCredPresIBSZFM);
    ler(p.EXTIPI, n, u"EXTIPI");
    ler(p.CFOP, n, u"CFOP");
    ler(p.uCom, n, u"uCom");
    ler(p.qCom, n, u"qCom");
    ler(p.vUnCom, n, u"vUnCom");
    ler(p.vProd, n, u"vProd");
    ler(p.cEANTrib, n, u"cEANTrib");
    ler(p.cBarraTrib, n, u"cBarraTrib");
    ler(p.uTrib, n, u"uTrib");
    ler(p.qTrib, n, u"qTrib");
    ler(p.vUnTrib, n, u"vUnTrib");
    ler(p.vFrete, n, u"vFrete");
    ler(p.vSeg, n, u"vSeg");
    ler(p.vDesc, n, u"vDesc");
    ler(p.vOutro, n, u"vOutro");
    cod(p.IndTot, n, u"indTot", StrToindTot, "TpcnIndicadorTotal");
    ler(p.xPed, n, u"xPed");
    ler(p.nItemPed, n, u"nItemPed");
    ler(p.nRECOPI, n, u"nRECOPI");
    ler(p.nFCI, n, u"nFCI");
    p.indBemMovelUsado = simNao(n, u"indBemMovelUsado");
    // NVE repeats as a plain element with no children, so its own content is the value;
    // surrounding white space is cut off.
    for (Node nve : todos(n, u"NVE"))
        p.NVE.New().NVE = nve->Content().trimmed();

    // The list is emptied first so that it ends up with just the DI elements of this node,
    // whatever it held before. The lists detExport, rastro, med and arma follow the same pattern.
    p.DI.Clear();
    for (Node d : todos(n, u"DI")) {
        // The reference is used through the inner adi loop as well. That loop grows di.adi and not
        // p.DI, so no entry is added next to di while it is in use.
        TDICollectionItem &di = p.DI.New();
        ler(di.nDi, d, u"nDI");
        ler(di.dDi, d, u"dDI");
        ler(di.xLocDesemb, d, u"xLocDesemb");
        ler(di.UFDesemb, d, u"UFDesemb");
        ler(di.dDesemb, d, u"dDesemb");
        codNumerico(di.tpViaTransp, d, u"tpViaTransp", StrToTipoViaTransp, "TpcnTipoViaTransp");
        ler(di.vAFRMM, d, u"vAFRMM");
        codNumerico(di.tpIntermedio, d, u"tpIntermedio", StrToTipoIntermedio, "TpcnTipoIntermedio");
        // No tag is named here: cnpjCpf gets the whole DI node, picks the tag itself, and its
        // result goes into the one CNPJ member.
        di.CNPJ = cnpjCpf(d);
        ler(di.UFTerceiro, d, u"UFTerceiro");
        ler(di.cExportador, d, u"cExportador");
        di.adi.Clear();
        for (Node a : todos(d, u"adi")) {
            TAdiCollectionItem &ad = di.adi.New();
            ler(ad.nAdicao, a, u"nAdicao");
            ler(ad.nSeqAdi, a, u"nSeqAdic");
            ler(ad.cFabricante, a, u"cFabricante");
            ler(ad.vDescDI, a, u"vDescDI");
            ler(ad.nDraw, a, u"nDraw");
        }
    }

    p.detExport.Clear();
    for (Node d : todos(n, u"detExport")) {
        auto &e = p.detExport.New();
        ler(e.nDraw, d, u"nDraw");
        // nDraw belongs to detExport itself, while the other three fields live in the optional
        // exportInd child. An entry is added even when that child is absent.
        if (Node ind = f(d, u"exportInd")) {
            ler(e.nRE, ind, u"nRE");
            ler(e.chNFe, ind, u"chNFe");
            ler(e.qExport, ind, u"qExport");
        }
    }

    p.rastro.Clear();
    for (Node r : todos(n, u"rastro")) {
        auto &b = p.rastro.New();
        ler(b.nLote, r, u"nLote");
        ler(b.qLote, r, u"qLote");
        ler(b.dFab, r, u"dFab");
        ler(b.dVal, r, u"dVal");
        ler(b.cAgreg, r, u"cAgreg");
    }

    // A product has at most one vehicle group in the model, so the values go into the existing
    // member and there is no list to clear.
    if (Node v = f(n, u"veicProd")) {
        TveicProd &vp = p.veicProd;
        cod(vp.tpOP, v, u"tpOp", StrTotpOP, "TpcnTipoOperacao");
        ler(vp.chassi, v, u"chassi");
        ler(vp.cCor, v, u"cCor");
        ler(vp.xCor, v, u"xCor");
        ler(vp.pot, v, u"pot");
        ler(vp.Cilin, v, u"cilin");
        ler(vp.pesoL, v, u"pesoL");
        ler(vp.pesoB, v, u"pesoB");
        ler(vp.nSerie, v, u"nSerie");
        ler(vp.tpComb, v, u"tpComb");
        ler(vp.nMotor, v, u"nMotor");
        ler(vp.CMT, v, u"CMT");
        ler(vp.dist, v, u"dist");
        ler(vp.anoMod, v, u"anoMod");
        ler(vp.anoFab, v, u"anoFab");
        ler(vp.tpPint, v, u"tpPint");
        ler(vp.tpVeic, v, u"tpVeic");
        ler(vp.espVeic, v, u"espVeic");
        ler(vp.VIN, v, u"VIN");
        cod(vp.condVeic, v, u"condVeic", StrTocondVeic, "TpcnCondicaoVeiculo");
        ler(vp.cMod, v, u"cMod");
        ler(vp.cCorDENATRAN, v, u"cCorDENATRAN");
        ler(vp.lota, v, u"lota");
        ler(vp.tpRest, v, u"tpRest");
    }

    p.med.Clear();
    for (Node m : todos(n, u"med")) {
        auto &md = p.med.New();
        ler(md.cProdANVISA, m, u"cProdANVISA");
        ler(md.xMotivoIsencao, m, u"xMotivoIsencao");
        ler(md.nLote, m, u"nLote");
        ler(md.qLote, m, u"qLote");
        ler(md.dFab, m, u"dFab");
        ler(md.dVal, m, u"dVal");
        ler(md.vPMC, m, u"vPMC");
    }

    p.arma.Clear();
    for (Node a : todos(n, u"arma")) {
        auto &ar = p.arma.New();
        cod(ar.tpArma, a, u"tpArma", StrTotpArma, "TpcnTipoArma");
        ler(ar.nSerie, a, u"nSerie");
        ler(ar.nCano, a, u"nCano");
        ler(ar.descr, a, u"descr");
    }

    if (Node comb = f(n, u"comb"))
        lerComb(p.comb, comb);
}

// Fills the fuel data of one product from its comb node. Some members have two possible sources in
// the text, so the order of the reads below decides which value stays.
void LeitorGruposNFe::lerComb(TComb &cb, Node n)
{
    ler(cb.cProdANP, n, u"cProdANP");
    // The mixture percentage is written as pMixGN by the layout; older files
    // carried qMixGN. Either is read, the layout's own tag winning.
    ler(cb.pMixGN, n, u"qMixGN");
    // Without this check the second read would run for an absent tag too. With qMixGN 10 and
    // pMixGN 12 the result is 12; with qMixGN 10 alone it stays 10.
    if (f(n, u"pMixGN"))
        ler(cb.pMixGN, n, u"pMixGN");
    ler(cb.descANP, n, u"descANP");
    ler(cb.pGLP, n, u"pGLP");
    ler(cb.pGNn, n, u"pGNn");
    ler(cb.pGNi, n, u"pGNi");
    ler(cb.vPart, n, u"vPart");
    ler(cb.CODIF, n, u"CODIF");
    ler(cb.qTemp, n, u"qTemp");
    ler(cb.UFcons, n, u"UFCons");
    // UFCons and UFcons differ only in case and go to different members. ICMSCons.UFcons can be
    // written again at the end of this method from UFCons inside the ICMSCons group, which comes
    // later and so has the last word.
    ler(cb.ICMSCons.UFcons, n, u"UFcons");
    if (Node cide = f(n, u"CIDE")) {
        ler(cb.CIDE.qBCProd, cide, u"qBCProd");
        ler(cb.CIDE.vAliqProd, cide, u"vAliqProd");
        ler(cb.CIDE.vCIDE, cide, u"vCIDE");
    }
    if (Node e = f(n, u"encerrante")) {
        ler(cb.encerrante.nBico, e, u"nBico");
        ler(cb.encerrante.nBomba, e, u"nBomba");
        ler(cb.encerrante.nTanque, e, u"nTanque");
        ler(cb.encerrante.vEncIni, e, u"vEncIni");
        ler(cb.encerrante.vEncFin, e, u"vEncFin");
    }
    ler(cb.pBio, n, u"pBio");
    // One entry is added per origComb element, so a mixture with two origins gives two entries,
    // each with its own share in pOrig.
    for (Node o : todos(n, u"origComb")) {
        auto &oc = cb.origComb.New();
        cod(oc.indImport, o, u"indImport", StrToindImport, "TindImport");
        ler(oc.cUFOrig, o, u"cUFOrig");
        ler(oc.pOrig, o, u"pOrig");
    }
    // The tag is ICMSComb but the member is just ICMS; this is separate from the item's own ICMS,
    // which is read from the imposto node.
    if (Node i = f(n, u"ICMSComb")) {
        ler(cb.ICMS.vBCICMS, i, u"vBCICMS");
        ler(cb.ICMS.vICMS, i, u"vICMS");
        ler(cb.ICMS.vBCICMSST, i, u"vBCICMSST");
        ler(cb.ICMS.vICMSST, i, u"vICMSST");
    }
    if (Node i = f(n, u"ICMSInter")) {
        ler(cb.ICMSInter.vBCICMSSTDest, i, u"vBCICMSSTDest");
        ler(cb.ICMSInter.vICMSSTDest, i, u"vICMSSTDest");
    }
    if (Node i = f(n, u"ICMSCons")) {
        ler(cb.ICMSCons.vBCICMSSTCons, i, u"vBCICMSSTCons");
        ler(cb.ICMSCons.vICMSSTCons, i, u"vICMSSTCons");
        ler(cb.ICMSCons.UFcons, i, u"UFCons");
    }
}

} // namespace vx::nfe::detail
