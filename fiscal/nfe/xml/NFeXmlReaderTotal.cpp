/*
 * Copies the closing groups of a parsed NF-e, from the totals down to the technical contact, into
 * the model held by nfe. Each reader is given a node of the tree, looks for the groups below it
 * and skips those whose lookup gives null, so the model keeps what it had for them. Lists are
 * emptied before they are filled again. The layout version decides which fields exist and where
 * the payments stand, so nfe.infNFe.Versao must be set before the totals and payments are read.
 * lerFechamento takes the infNFe node and passes its infAdic and cana children on to lerInfAdic
 * and lerCana.
 */
#include "fiscal/dfe/Errors.h"
#include "fiscal/nfe/xml/NFeXmlReader_p.h"

namespace vx::nfe::detail {

using namespace Qt::StringLiterals;

// Goes through the groups under total one by one; they do not depend on each other. The overload
// of ler is picked by the type of the model member, so changing a member from Currency to Decimal
// also changes how its text is parsed, with no edit here.
void LeitorGruposNFe::lerTotal(Node total)
{
    TTotal &t = nfe.Total;
    // Once the group exists, each field in it is assigned, even when its tag is missing: the
    // member then takes whatever the field reader gives for an absent tag. Only a missing group
    // leaves old values in place.
    if (Node n = f(total, u"ICMSTot")) {
        TICMSTot &i = t.ICMSTot;
        ler(i.vBC, n, u"vBC");
        ler(i.vICMS, n, u"vICMS");
        ler(i.vICMSDeson, n, u"vICMSDeson");
        ler(i.vFCPUFDest, n, u"vFCPUFDest");
        ler(i.vICMSUFDest, n, u"vICMSUFDest");
        ler(i.vICMSUFRemet, n, u"vICMSUFRemet");
        ler(i.vFCP, n, u"vFCP");
        ler(i.vBCST, n, u"vBCST");
        ler(i.vST, n, u"vST");
        ler(i.vFCPST, n, u"vFCPST");
        ler(i.vFCPSTRet, n, u"vFCPSTRet");
        ler(i.qBCMono, n, u"qBCMono");
        ler(i.vICMSMono, n, u"vICMSMono");
        ler(i.qBCMonoReten, n, u"qBCMonoReten");
        ler(i.vICMSMonoReten, n, u"vICMSMonoReten");
        ler(i.qBCMonoRet, n, u"qBCMonoRet");
        ler(i.vICMSMonoRet, n, u"vICMSMonoRet");
        ler(i.vProd, n, u"vProd");
        ler(i.vFrete, n, u"vFrete");
        ler(i.vSeg, n, u"vSeg");
        ler(i.vDesc, n, u"vDesc");
        ler(i.vII, n, u"vII");
        ler(i.vIPI, n, u"vIPI");
        ler(i.vIPIDevol, n, u"vIPIDevol");
        ler(i.vPIS, n, u"vPIS");
        ler(i.vCOFINS, n, u"vCOFINS");
        ler(i.vOutro, n, u"vOutro");
        ler(i.vNF, n, u"vNF");
        ler(i.vTotTrib, n, u"vTotTrib");
    }
    if (Node n = f(total, u"ISSQNtot")) {
        TISSQNtot &s = t.ISSQNtot;
        ler(s.vServ, n, u"vServ");
        ler(s.vBC, n, u"vBC");
        ler(s.vISS, n, u"vISS");
        ler(s.vPIS, n, u"vPIS");
        ler(s.vCOFINS, n, u"vCOFINS");
        // These seven fields belong to layout 3.00 and later. For a 2.00 document they are not
        // touched at all, so values from an earlier read would stay. The test in de3 has a
        // tolerance of 1e-9, so a 3.0 that lost a last bit as a double still counts.
        if (de3()) {
            ler(s.dCompet, n, u"dCompet");
            ler(s.vDeducao, n, u"vDeducao");
            ler(s.vOutro, n, u"vOutro");
            ler(s.vDescIncond, n, u"vDescIncond");
            ler(s.vDescCond, n, u"vDescCond");
            ler(s.vISSRet, n, u"vISSRet");
            const QString reg = c.texto(n, u"cRegTrib"_s);
            bool ok = false;
            // A missing cRegTrib is converted as "0" so that the member gets a defined value. The
            // failure flag is then ignored, because only a text that really stood in the document
            // may be reported as an unknown code.
            s.cRegTrib = StrToRegTribISSQN(ok, reg.isEmpty() ? u"0"_s : reg);
            if (!ok && !reg.isEmpty())
                c.codigoDesconhecido(n, u"cRegTrib"_s, reg, "TRegTribISSQN");
        }
    }
    if (Node n = f(total, u"retTrib")) {
        TretTrib &r = t.retTrib;
        ler(r.vRetPIS, n, u"vRetPIS");
        ler(r.vRetCOFINS, n, u"vRetCOFINS");
        ler(r.vRetCSLL, n, u"vRetCSLL");
        ler(r.vBCIRRF, n, u"vBCIRRF");
        ler(r.vIRRF, n, u"vIRRF");
        ler(r.vBCRetPrev, n, u"vBCRetPrev");
        ler(r.vRetPrev, n, u"vRetPrev");
    }
    if (Node n = f(total, u"ISTot"))
        ler(t.ISTot.vIS, n, u"vIS");
    if (Node n = f(total, u"IBSCBSTot")) {
        TIBSCBSTot &b = t.IBSCBSTot;
        ler(b.vBCIBSCBS, n, u"vBCIBSCBS");
        // The same tags, such as vDif and vDevTrib, occur under gIBSUF, gIBSMun and gCBS. Only the
        // node passed to ler tells them apart, so a wrong node here reads a valid but different
        // amount.
        if (Node gi = f(n, u"gIBS")) {
            ler(b.gIBS.vIBS, gi, u"vIBS");
            ler(b.gIBS.vCredPres, gi, u"vCredPres");
            ler(b.gIBS.vCredPresCondSus, gi, u"vCredPresCondSus");
            // The model calls these members gIBSUFTot and gIBSMunTot while the tags are gIBSUF and
            // gIBSMun; the literals must follow the document, not the model.
            if (Node u = f(gi, u"gIBSUF")) {
                ler(b.gIBS.gIBSUFTot.vDif, u, u"vDif");
                ler(b.gIBS.gIBSUFTot.vDevTrib, u, u"vDevTrib");
                ler(b.gIBS.gIBSUFTot.vIBSUF, u, u"vIBSUF");
            }
            if (Node m = f(gi, u"gIBSMun")) {
                ler(b.gIBS.gIBSMunTot.vDif, m, u"vDif");
                ler(b.gIBS.gIBSMunTot.vDevTrib, m, u"vDevTrib");
                ler(b.gIBS.gIBSMunTot.vIBSMun, m, u"vIBSMun");
            }
        }
        if (Node cb = f(n, u"gCBS")) {
            ler(b.gCBS.vDif, cb, u"vDif");
            ler(b.gCBS.vDevTrib, cb, u"vDevTrib");
            ler(b.gCBS.vCBS, cb, u"vCBS");
            ler(b.gCBS.vCredPres, cb, u"vCredPres");
            ler(b.gCBS.vCredPresCondSus, cb, u"vCredPresCondSus");
        }
        if (Node m = f(n, u"gMono")) {
            ler(b.gMono.vIBSMono, m, u"vIBSMono");
            ler(b.gMono.vCBSMono, m, u"vCBSMono");
            ler(b.gMono.vIBSMonoReten, m, u"vIBSMonoReten");
            ler(b.gMono.vCBSMonoReten, m, u"vCBSMonoReten");
            ler(b.gMono.vIBSMonoRet, m, u"vIBSMonoRet");
            ler(b.gMono.vCBSMonoRet, m, u"vCBSMonoRet");
        }
        if (Node e = f(n, u"gEstornoCred")) {
            ler(b.gEstornoCred.vIBSEstCred, e, u"vIBSEstCred");
            ler(b.gEstornoCred.vCBSEstCred, e, u"vCBSEstCred");
        }
    }
    // vNFTot is a direct child of total and not part of IBSCBSTot, so it is read from total and
    // assigned whether or not the groups above were found.
    ler(t.vNFTot, total, u"vNFTot");
}

// Fills nfe.Transp from the transp node. Carrier, withheld tax and vehicle are single groups and
// keep old values when absent; trailers and volumes are lists and end up empty when the document
// has none.
void LeitorGruposNFe::lerTransp(Node n)
{
    TTransp &t = nfe.Transp;
    cod(t.modFrete, n, u"modFrete", StrTomodFrete, "TpcnModalidadeFrete");
    ler(t.vagao, n, u"vagao");
    ler(t.balsa, n, u"balsa");
    if (Node tr = f(n, u"transporta")) {
        t.Transporta.CNPJCPF = cnpjCpf(tr);
        ler(t.Transporta.xNome, tr, u"xNome");
        ler(t.Transporta.IE, tr, u"IE");
        ler(t.Transporta.xEnder, tr, u"xEnder");
        ler(t.Transporta.xMun, tr, u"xMun");
        ler(t.Transporta.UF, tr, u"UF");
    }
    if (Node r = f(n, u"retTransp")) {
        ler(t.retTransp.vServ, r, u"vServ");
        ler(t.retTransp.vBCRet, r, u"vBCRet");
        ler(t.retTransp.pICMSRet, r, u"pICMSRet");
        ler(t.retTransp.vICMSRet, r, u"vICMSRet");
        ler(t.retTransp.CFOP, r, u"CFOP");
        ler(t.retTransp.cMunFG, r, u"cMunFG");
    }
    if (Node v = f(n, u"veicTransp")) {
        ler(t.veicTransp.placa, v, u"placa");
        ler(t.veicTransp.UF, v, u"UF");
        ler(t.veicTransp.RNTC, v, u"RNTC");
    }
    // New() adds an entry and returns a reference to it, so without this Clear a second read into
    // the same model would add the trailers to those already there.
    t.Reboque.Clear();
    for (Node r : todos(n, u"reboque")) {
        auto &rb = t.Reboque.New();
        ler(rb.placa, r, u"placa");
        ler(rb.UF, r, u"UF");
        ler(rb.RNTC, r, u"RNTC");
    }
    t.Vol.Clear();
    for (Node v : todos(n, u"vol")) {
        auto &vol = t.Vol.New();
        ler(vol.qVol, v, u"qVol");
        ler(vol.esp, v, u"esp");
        ler(vol.marca, v, u"marca");
        ler(vol.nVol, v, u"nVol");
        ler(vol.pesoL, v, u"pesoL");
        ler(vol.pesoB, v, u"pesoB");
        vol.Lacres.Clear();
        // Seals hang under their own volume: two vol elements with 2 and 1 lacres give two Vol
        // entries with 2 and 1 seals. The search therefore starts at v and not at n.
        for (Node l : todos(v, u"lacres"))
            ler(vol.Lacres.New().nLacre, l, u"nLacre");
    }
}

// Receives infNFe itself, not a group, because billing and payment are siblings below it and the
// older layout repeats pag directly at that level.
void LeitorGruposNFe::lerCobrPag(Node inf)
{
    if (Node cobr = fa(inf, u"cobr")) {
        if (Node fat = fa(cobr, u"fat")) {
            ler(nfe.Cobr.Fat.nFat, fat, u"nFat");
            ler(nfe.Cobr.Fat.vOrig, fat, u"vOrig");
            ler(nfe.Cobr.Fat.vDesc, fat, u"vDesc");
            ler(nfe.Cobr.Fat.vLiq, fat, u"vLiq");
        }
        // Installments are cleared only when cobr is present, whereas the payment list further
        // down is cleared for any document from 3.00 on.
        nfe.Cobr.Dup.Clear();
        for (Node d : todos(cobr, u"dup")) {
            auto &dup = nfe.Cobr.Dup.New();
            ler(dup.nDup, d, u"nDup");
            ler(dup.dVenc, d, u"dVenc");
            ler(dup.vDup, d, u"vDup");
        }
    }
    if (!de3())
        return;
    nfe.pag.Clear();
    std::vector<TVIVoXmlNode *> linhas;
    // Layout 4.00 has one pag holding the change (vTroco) and a detPag for each payment; 3.x
    // repeats pag itself. Both shapes end in linhas: a 4.00 pag with two detPag and a 3.10
    // document with two pag each give two payment lines. The vector holds plain pointers into the
    // parsed tree, which must stay alive during the loop.
    if (de4()) {
        if (Node pag = fa(inf, u"pag")) {
            ler(nfe.pag.vTroco, pag, u"vTroco");
            linhas = todosAnyNs(pag, u"detPag");
        }
    } else {
        linhas = todosAnyNs(inf, u"pag");
    }
    for (Node l : linhas) {
        TpagCollectionItem &p = nfe.pag.New();
        // indPag goes through a converter without a success flag, so an odd text is left to the
        // converter and is not reported here. tPag on the next line is the one code in these
        // readers marked as mandatory.
        estrito(p.indPag, l, u"indPag", StrToIndicadorPagamento);
        cod(p.tPag, l, u"tPag", StrToFormaPagamento, "TpcnFormaPagamento", true);
        ler(p.xPag, l, u"xPag");
        ler(p.vPag, l, u"vPag");
        ler(p.dPag, l, u"dPag");
        ler(p.CNPJPag, l, u"CNPJPag");
        ler(p.UFPag, l, u"UFPag");
        // The card details have no object of their own: they are stored flat in the payment line,
        // so a payment without card leaves them as New() made them.
        if (Node card = f(l, u"card")) {
            cod(p.tpIntegra, card, u"tpIntegra", StrTotpIntegra, "TtpIntegra");
            ler(p.CNPJ, card, u"CNPJ");
            cod(p.tBand, card, u"tBand", StrToBandeiraCartao, "TpcnBandeiraCartao");
            ler(p.cAut, card, u"cAut");
            ler(p.CNPJReceb, card, u"CNPJReceb");
            ler(p.idTermPag, card, u"idTermPag");
        }
    }
}

// The two kinds of observation share observacao, which takes the field name from the xCampo
// attribute and the text from xTexto. Process references carry two coded fields and are read in
// place.
void LeitorGruposNFe::lerInfAdic(Node n)
{
    TInfAdic &a = nfe.InfAdic;
    ler(a.infAdFisco, n, u"infAdFisco");
    ler(a.infCpl, n, u"infCpl");
    a.obsCont.Clear();
    for (Node o : todos(n, u"obsCont"))
        observacao(a.obsCont.New(), o);
    a.obsFisco.Clear();
    for (Node o : todos(n, u"obsFisco"))
        observacao(a.obsFisco.New(), o);
    a.procRef.Clear();
    for (Node p : todos(n, u"procRef")) {
        auto &item = a.procRef.New();
        ler(item.nProc, p, u"nProc");
        cod(item.indProc, p, u"indProc", StrToindProc, "TpcnIndicadorProcesso");
        cod(item.tpAto, p, u"tpAto", StrTotpAto, "TtpAto");
    }
}

void LeitorGruposNFe::lerCana(Node n)
{
    Tcana &c2 = nfe.cana;
    ler(c2.safra, n, u"safra");
    ler(c2.ref, n, u"ref");
    ler(c2.qTotMes, n, u"qTotMes");
    ler(c2.qTotAnt, n, u"qTotAnt");
    ler(c2.qTotGer, n, u"qTotGer");
    ler(c2.vFor, n, u"vFor");
    ler(c2.vTotDed, n, u"vTotDed");
    ler(c2.vLiqFor, n, u"vLiqFor");
    c2.fordia.Clear();
    for (Node d : todos(n, u"forDia")) {
        auto &item = c2.fordia.New();
        // The day is an attribute of forDia, not a child element, so ler cannot fetch it. Blanks
        // around it are accepted: " 5 " becomes 5.
        const QString dia = d->Attribute(u"dia"_s).trimmed();
        bool ok = false;
        item.dia = dia.toInt(&ok);
        // An empty or non-numeric day throws, which ends the whole read instead of storing a 0
        // that would look like data. By then the list already holds the new entry, so the model is
        // only partly filled after the exception.
        if (!ok)
            throw EVIVoException(u"'%1' não é um valor inteiro válido para o dia do fornecimento"_s.arg(dia));
        ler(item.qtde, d, u"qtde");
    }
    c2.deduc.Clear();
    for (Node d : todos(n, u"deduc")) {
        auto &item = c2.deduc.New();
        ler(item.xDed, d, u"xDed");
        ler(item.vDed, d, u"vDed");
    }
}

void LeitorGruposNFe::lerFechamento(Node inf)
{
    if (Node n = f(inf, u"infIntermed")) {
        ler(nfe.infIntermed.CNPJ, n, u"CNPJ");
        ler(nfe.infIntermed.idCadIntTran, n, u"idCadIntTran");
    }
    if (Node n = f(inf, u"infAdic"))
        lerInfAdic(n);
    if (Node n = f(inf, u"exporta")) {
        // The tag has a capital E that the member UFembarq lacks; XML names are case-sensitive, so
        // the literal has to keep it.
        ler(nfe.exporta.UFembarq, n, u"UFEmbarq");
        ler(nfe.exporta.xLocEmbarq, n, u"xLocEmbarq");
        ler(nfe.exporta.UFSaidaPais, n, u"UFSaidaPais");
        ler(nfe.exporta.xLocExporta, n, u"xLocExporta");
        ler(nfe.exporta.xLocDespacho, n, u"xLocDespacho");
    }
    if (Node n = f(inf, u"compra")) {
        ler(nfe.compra.xNEmp, n, u"xNEmp");
        ler(nfe.compra.xPed, n, u"xPed");
        ler(nfe.compra.xCont, n, u"xCont");
    }
    if (Node n = f(inf, u"cana"))
        lerCana(n);
    if (Node n = f(inf, u"infRespTec")) {
        ler(nfe.infRespTec.CNPJ, n, u"CNPJ");
        ler(nfe.infRespTec.xContato, n, u"xContato");
        ler(nfe.infRespTec.email, n, u"email");
        ler(nfe.infRespTec.fone, n, u"fone");
        ler(nfe.infRespTec.idCSRT, n, u"idCSRT");
        ler(nfe.infRespTec.hashCSRT, n, u"hashCSRT");
    }
}

} // namespace vx::nfe::detail
