/*
 * Reads the tax part of one item, the imposto node, into the item's Imposto. lerImposto visits
 * each tax group in turn, gives ICMS to lerICMS and IBSCBS to lerIBSCBS, and handles the others
 * itself, with shared lambdas for PIS and COFINS. The many ICMS variants end in one flat
 * structure, and the element name is used afterwards to settle codes that would be ambiguous.
 * Ide.tpNF must already be read when an item gets here, because the starting IPI situation depends
 * on it. Most bad values go through the shared field readers, but an invalid competence month
 * raises here directly.
 */
#include "fiscal/dfe/Errors.h"
#include "fiscal/nfe/xml/NFeXmlReader_p.h"

namespace vx::nfe::detail {

using namespace Qt::StringLiterals;

namespace {

// Element names tried by lerICMS under the ICMS node. A group missing from this table is skipped
// silently, because the check for a missing situation code runs only inside a group that was
// found; a new group must be added here.
const char16_t *const kGruposICMS[] = {
    u"ICMS00", u"ICMS02", u"ICMS10", u"ICMS15", u"ICMS20", u"ICMS30", u"ICMS40",
    u"ICMS51", u"ICMS53", u"ICMS60", u"ICMS61", u"ICMS70", u"ICMS90", u"ICMSSN101",
    u"ICMSSN102", u"ICMSSN201", u"ICMSSN202", u"ICMSSN500", u"ICMSSN900", u"ICMSPart", u"ICMSST"};

} // namespace

// Converts a month written as year and month into the first day of that month at midnight. It
// throws by itself on anything else, so a bad month stops the reading whether or not
// Campos().Estrito is set. Callers use it only once the enclosing group is found, which makes the
// month mandatory within that group.
QDateTime LeitorGruposNFe::competencia(Node p, const char16_t *t)
{
    const QString text = c.texto(p, QString::fromUtf16(t));
    // The day is appended so that QDate can parse and check the text: 2026-01 becomes 2026-01-01,
    // while 2026-13 gives an invalid date. A full date such as 2026-01-15 fails too, since it
    // turns into 2026-01-15-01, and a blank text leaves only the -01.
    const QDate d = QDate::fromString(text + u"-01"_s, u"yyyy-MM-dd"_s);
    if (!d.isValid())
        throw EVIVoException(u"'%1' não é um mês de competência válido (AAAA-MM)"_s.arg(text));
    // The time zone is not given, so Qt takes this as local time.
    return QDateTime(d, QTime(0, 0));
}

// Reads whichever ICMS variant is present into the single structure i. Every field is tried for
// every variant instead of having one list per group, so a field new to one group needs just one
// more line here. The loop does not stop at the first match: if two groups were present, both
// would be read in table order into the same members.
void LeitorGruposNFe::lerICMS(TICMS &i, Node icms)
{
    for (const char16_t *nome : kGruposICMS) {
        Node g = f(icms, nome);
        if (!g)
            continue;
        // CST and CSOSN are both tried, although a group normally has one or the other; the test
        // that follows looks at the tags themselves, not at the converted values.
        cod(i.orig, g, u"orig", StrToOrig, "TOrigemMercadoria");
        cod(i.CST, g, u"CST", StrToCSTICMS, "TCSTIcms");
        cod(i.CSOSN, g, u"CSOSN", StrToCSOSNIcms, "TCSOSNIcms");
        // Reports a group that has neither tag, under a path that ends in /CST even when the group
        // is one of the ICMSSN ones. One of the two tags is enough to pass.
        if (!f(g, u"CST") && !f(g, u"CSOSN"))
            c.registrar(TNFeProblemaLeitura::Tipo::CampoObrigatorio, TNFeLeituraCampos::caminho(g) + u"/CST"_s, {},
                        TNFeLeituraCampos::caminho(g) + u": situação tributária (CST ou CSOSN) não informada"_s);
        cod(i.modBC, g, u"modBC", StrTomodBC, "TpcnDeterminacaoBaseIcms");
        cod(i.modBCST, g, u"modBCST", StrTomodBCST, "TpcnDeterminacaoBaseIcmsST");
        cod(i.motDesICMS, g, u"motDesICMS", StrTomotDesICMS, "TpcnMotivoDesoneracaoICMS");
        // Uses the same conversion table as motDesICMS, so a code added for one reason field is
        // accepted in the other as well.
        cod(i.motDesICMSST, g, u"motDesICMSST", StrTomotDesICMS, "TpcnMotivoDesoneracaoICMS");
        ler(i.UFST, g, u"UFST");
        ler(i.cBenefRBC, g, u"cBenefRBC");
        ler(i.pRedBC, g, u"pRedBC");
        ler(i.vBC, g, u"vBC");
        ler(i.pICMS, g, u"pICMS");
        ler(i.vICMSOp, g, u"vICMSOp");
        ler(i.pDif, g, u"pDif");
        ler(i.vICMSDif, g, u"vICMSDif");
        ler(i.vICMS, g, u"vICMS");
        ler(i.vBCFCP, g, u"vBCFCP");
        ler(i.pFCP, g, u"pFCP");
        ler(i.vFCP, g, u"vFCP");
        ler(i.pMVAST, g, u"pMVAST");
        ler(i.pRedBCST, g, u"pRedBCST");
        ler(i.vBCST, g, u"vBCST");
        ler(i.pICMSST, g, u"pICMSST");
        ler(i.vICMSST, g, u"vICMSST");
        ler(i.vBCFCPST, g, u"vBCFCPST");
        ler(i.pFCPST, g, u"pFCPST");
        ler(i.vFCPST, g, u"vFCPST");
        ler(i.pBCOp, g, u"pBCOp");
        ler(i.vBCSTRet, g, u"vBCSTRet");
        ler(i.vICMSSTRet, g, u"vICMSSTRet");
        ler(i.vICMSDeson, g, u"vICMSDeson");
        ler(i.vBCFCPSTRet, g, u"vBCFCPSTRet");
        ler(i.pFCPSTRet, g, u"pFCPSTRet");
        ler(i.vFCPSTRet, g, u"vFCPSTRet");
        ler(i.pST, g, u"pST");
        ler(i.pCredSN, g, u"pCredSN");
        ler(i.vCredICMSSN, g, u"vCredICMSSN");
        ler(i.vBCSTDest, g, u"vBCSTDest");
        ler(i.vICMSSTDest, g, u"vICMSSTDest");
        ler(i.pRedBCEfet, g, u"pRedBCEfet");
        ler(i.vBCEfet, g, u"vBCEfet");
        ler(i.pICMSEfet, g, u"pICMSEfet");
        ler(i.vICMSEfet, g, u"vICMSEfet");
        ler(i.vICMSSubstituto, g, u"vICMSSubstituto");
        ler(i.vICMSSTDeson, g, u"vICMSSTDeson");
        ler(i.pFCPDif, g, u"pFCPDif");
        ler(i.vFCPDif, g, u"vFCPDif");
        ler(i.vFCPEfet, g, u"vFCPEfet");
        ler(i.adRemICMS, g, u"adRemICMS");
        ler(i.vICMSMono, g, u"vICMSMono");
        ler(i.adRemICMSReten, g, u"adRemICMSReten");
        ler(i.vICMSMonoReten, g, u"vICMSMonoReten");
        ler(i.vICMSMonoDif, g, u"vICMSMonoDif");
        ler(i.adRemICMSRet, g, u"adRemICMSRet");
        ler(i.vICMSMonoRet, g, u"vICMSMonoRet");
        ler(i.qBCMono, g, u"qBCMono");
        ler(i.qBCMonoReten, g, u"qBCMonoReten");
        // Must be read before the test below, which looks at the value just stored: the reason for
        // the reduction is read only when the reduction is not zero. With pRedAdRem 0 a
        // motRedAdRem in the text is ignored.
        ler(i.pRedAdRem, g, u"pRedAdRem");
        if (!i.pRedAdRem.isZero())
            cod(i.motRedAdRem, g, u"motRedAdRem", StrTomotRedAdRem, "TmotRedAdRem");
        ler(i.qBCMonoRet, g, u"qBCMonoRet");
        ler(i.vICMSMonoOp, g, u"vICMSMonoOp");
        // Assigned directly from the result of simNao, so each group found sets this member.
        i.indDeduzDeson = simNao(g, u"indDeduzDeson");
    }
    // ICMSPart and ICMSST share their situation codes with other groups; the
    // element tells them apart.
    if (fa(icms, u"ICMSPart")) {
        // Runs after the loop because it rewrites the CST the loop stored. Inside ICMSPart, code
        // 10 becomes cstPart10 and 90 becomes cstPart90; inside ICMS10 the same code stays cst10.
        // Any other code is left as read.
        if (i.CST == TCSTIcms::cst10)
            i.CST = TCSTIcms::cstPart10;
        else if (i.CST == TCSTIcms::cst90)
            i.CST = TCSTIcms::cstPart90;
    } else if (fa(icms, u"ICMSST")) {
        // The same step for ICMSST: 41 becomes cstRep41 and 60 becomes cstRep60. It is reached
        // only when ICMSPart is absent.
        if (i.CST == TCSTIcms::cst41)
            i.CST = TCSTIcms::cstRep41;
        else if (i.CST == TCSTIcms::cst60)
            i.CST = TCSTIcms::cstRep60;
    }
}

// Each tax is looked up on its own under imposto, so the groups may come in any combination. The
// one dependency on other data is the IPI default, which uses nfe.Ide.
void LeitorGruposNFe::lerImposto(TDetCollectionItem &item, Node n)
{
    TImposto &im = item.Imposto;
    ler(im.vTotTrib, n, u"vTotTrib");
    if (Node icms = f(n, u"ICMS"))
        lerICMS(im.ICMS, icms);

    // This group is a sibling of ICMS under imposto, not one of its variants, so it is read here
    // and not in lerICMS.
    if (Node u = f(n, u"ICMSUFDest")) {
        TICMSUFDest &d = im.ICMSUFDest;
        ler(d.vBCUFDest, u, u"vBCUFDest");
        ler(d.vBCFCPUFDest, u, u"vBCFCPUFDest");
        ler(d.pFCPUFDest, u, u"pFCPUFDest");
        ler(d.pICMSUFDest, u, u"pICMSUFDest");
        ler(d.pICMSInter, u, u"pICMSInter");
        ler(d.pICMSInterPart, u, u"pICMSInterPart");
        ler(d.vFCPUFDest, u, u"vFCPUFDest");
        ler(d.vICMSUFDest, u, u"vICMSUFDest");
        ler(d.vICMSUFRemet, u, u"vICMSUFRemet");
    }

    if (Node ipi = f(n, u"IPI")) {
        TIPI &p = im.IPI;
        ler(p.clEnq, ipi, u"clEnq");
        ler(p.CNPJProd, ipi, u"CNPJProd");
        ler(p.cSelo, ipi, u"cSelo");
        ler(p.qSelo, ipi, u"qSelo");
        ler(p.cEnq, ipi, u"cEnq");
        // Starting value for an IPI group that has neither IPITrib nor IPINT: ipi53 for an
        // incoming document, ipi03 for any other. It must be set before the two reads below, which
        // replace it with the code in the text.
        p.CST = nfe.Ide.tpNF == TTipoNFe::tnEntrada ? TpcnCstIpi::ipi53 : TpcnCstIpi::ipi03;
        if (Node t = f(ipi, u"IPITrib")) {
            cod(p.CST, t, u"CST", StrToCSTIPI, "TpcnCstIpi", true);
            ler(p.vBC, t, u"vBC");
            ler(p.qUnid, t, u"qUnid");
            ler(p.vUnid, t, u"vUnid");
            ler(p.pIPI, t, u"pIPI");
            ler(p.vIPI, t, u"vIPI");
        }
        // IPINT carries only the situation code, so there are no amounts to read. If both children
        // were present, this code would be the one that stays.
        if (Node nt = f(ipi, u"IPINT"))
            cod(p.CST, nt, u"CST", StrToCSTIPI, "TpcnCstIpi", true);
    }

    if (Node ii = f(n, u"II")) {
        ler(im.II.vBc, ii, u"vBC");
        ler(im.II.vDespAdu, ii, u"vDespAdu");
        ler(im.II.vII, ii, u"vII");
        ler(im.II.vIOF, ii, u"vIOF");
    }

    // PIS and COFINS have the same groups and fields; only the names of the tax, its rate and its amount differ.
    // The fields of a group are read in this order: base and rate, then quantity and rate per unit, then amount.
    auto valores = [&](Node g, const char16_t *tAliq, const char16_t *tValor, vx::Currency &vBC, vx::Currency &aliq,
                       vx::Currency &qBCProd, vx::Currency &vAliqProd, vx::Currency &valor, bool porAliq, bool porQtde) {
        // The two flags choose which pairs of tags are read. With only porAliq set, these are vBC,
        // the rate and the amount; with only porQtde, they are qBCProd, vAliqProd and the amount;
        // with both set, all five are read.
        if (porAliq) {
            ler(vBC, g, u"vBC");
            ler(aliq, g, tAliq);
        }
        if (porQtde) {
            ler(qBCProd, g, u"qBCProd");
            ler(vAliqProd, g, u"vAliqProd");
        }
        // With both flags off not even the amount is read, which is the case of the NT group.
        if (porAliq || porQtde)
            ler(valor, g, tValor);
    };
    // Tries the four variants of one tax. The code member and its converter are generic because
    // PIS and COFINS have different code types, and the targets are passed one by one because the
    // two structures name their members differently.
    auto pisCofins = [&](Node t, const QString &tributo, auto &cst, auto conv, const char *tipo, const char16_t *tAliq,
                         const char16_t *tValor, vx::Currency &vBC, vx::Currency &aliq, vx::Currency &qBCProd,
                         vx::Currency &vAliqProd, vx::Currency &valor) {
        // Each row pairs a name suffix with the flags handed to valores. Outr sets both because
        // such a group may be based on a rate or on a quantity.
        const struct { const char16_t *sufixo; bool porAliq, porQtde; } grupos[] = {
            {u"Aliq", true, false}, {u"Qtde", false, true}, {u"NT", false, false}, {u"Outr", true, true}};
        for (const auto &gr : grupos) {
            // The element name is put together at run time: PIS with Aliq gives PISAliq, COFINS
            // with Outr gives COFINSOutr. The prefix passed by the caller must therefore match the
            // layout's spelling exactly.
            if (Node g = c.filho(t, tributo + QString::fromUtf16(gr.sufixo))) {
                cod(cst, g, u"CST", conv, tipo, true);
                valores(g, tAliq, tValor, vBC, aliq, qBCProd, vAliqProd, valor, gr.porAliq, gr.porQtde);
            }
        }
    };

    if (Node pis = f(n, u"PIS")) {
        TPIS &p = im.PIS;
        pisCofins(pis, u"PIS"_s, p.CST, StrToCSTPIS, "TCSTPis", u"pPIS", u"vPIS", p.vBC, p.pPIS, p.qBCProd,
                  p.vAliqProd, p.vPIS);
    }

    // PISST has no variants and no situation code: its fields sit directly in the group, so
    // valores is called on it without pisCofins, with both flags set. The tags are the pPIS and
    // vPIS of the normal group.
    if (Node st = f(n, u"PISST")) {
        TPISST &p = im.PISST;
        valores(st, u"pPIS", u"vPIS", p.vBc, p.pPis, p.qBCProd, p.vAliqProd, p.vPIS, true, true);
        cod(p.indSomaPISST, st, u"indSomaPISST", StrToindSomaPISST, "TIndSomaPISST");
    }

    if (Node cof = f(n, u"COFINS")) {
        TCOFINS &p = im.COFINS;
        pisCofins(cof, u"COFINS"_s, p.CST, StrToCSTCOFINS, "TCSTCofins", u"pCOFINS", u"vCOFINS", p.vBC, p.pCOFINS,
                  p.qBCProd, p.vAliqProd, p.vCOFINS);
    }

    // Read in the same way as PISST, with the COFINS tags and its own indicator.
    if (Node st = f(n, u"COFINSST")) {
        TCOFINSST &p = im.COFINSST;
        valores(st, u"pCOFINS", u"vCOFINS", p.vBC, p.pCOFINS, p.qBCProd, p.vAliqProd, p.vCOFINS, true, true);
        cod(p.indSomaCOFINSST, st, u"indSomaCOFINSST", StrToindSomaCOFINSST, "TIndSomaCOFINSST");
    }

    if (Node iss = f(n, u"ISSQN")) {
        TISSQN &s = im.ISSQN;
        ler(s.vBC, iss, u"vBC");
        ler(s.vAliq, iss, u"vAliq");
        ler(s.vISSQN, iss, u"vISSQN");
        ler(s.cMunFG, iss, u"cMunFG");
        ler(s.cListServ, iss, u"cListServ");
        cod(s.cSitTrib, iss, u"cSitTrib", StrToISSQNcSitTrib, "TpcnISSQNcSitTrib");
        ler(s.vDeducao, iss, u"vDeducao");
        ler(s.vOutro, iss, u"vOutro");
        ler(s.vDescIncond, iss, u"vDescIncond");
        ler(s.vDescCond, iss, u"vDescCond");
        ler(s.vISSRet, iss, u"vISSRet");
        cod(s.indISS, iss, u"indISS", StrToindISS, "TpcnindISS");
        ler(s.cServico, iss, u"cServico");
        ler(s.cMun, iss, u"cMun");
        ler(s.cPais, iss, u"cPais");
        ler(s.nProcesso, iss, u"nProcesso");
        cod(s.indIncentivo, iss, u"indIncentivo", StrToindIncentivo, "TindIncentivo");
    }

    // The tag is IS but the member is ISel. Its situation code comes from a strict table, so a bad
    // code raises, unlike the cod fields of the older taxes above.
    if (Node is = f(n, u"IS")) {
        TgIS &g = im.ISel;
        estrito(g.CSTIS, is, u"CSTIS", StrToCSTIS);
        ler(g.cClassTribIS, is, u"cClassTribIS");
        ler(g.vBCIS, is, u"vBCIS");
        ler(g.pIS, is, u"pIS");
        ler(g.pISEspec, is, u"pISEspec");
        ler(g.uTrib, is, u"uTrib");
        ler(g.qTrib, is, u"qTrib");
        ler(g.vIS, is, u"vIS");
    }

    if (Node ibs = f(n, u"IBSCBS"))
        lerIBSCBS(im.IBSCBS, ibs);
}

// Reads the IBS and CBS group of an item. The regular group, the single-phase group and the credit
// and adjustment groups are tested independently, so the reader does not enforce that only one of
// them is present; each goes into its own member of g.
void LeitorGruposNFe::lerIBSCBS(TIBSCBS &g, Node n)
{
    estrito(g.CST, n, u"CST", StrToCSTIBSCBS);
    ler(g.cClassTrib, n, u"cClassTrib");
    g.indDoacao = simNao(n, u"indDoacao");

    // Reads the deferral, refund and rate reduction children, which have the same tags for the
    // state, the municipality and the CBS. The target is generic, so any structure with gDif,
    // gDevTrib and gRed will do. The rate and amount have different tags in each of the three and
    // are read by the caller.
    auto aliquotaEsfera = [&](auto &esfera, Node e) {
        if (Node d = f(e, u"gDif")) {
            ler(esfera.gDif.pDif, d, u"pDif");
            ler(esfera.gDif.vDif, d, u"vDif");
        }
        if (Node d = f(e, u"gDevTrib"))
            ler(esfera.gDevTrib.vDevTrib, d, u"vDevTrib");
        if (Node r = f(e, u"gRed")) {
            ler(esfera.gRed.pRedAliq, r, u"pRedAliq");
            ler(esfera.gRed.pAliqEfet, r, u"pAliqEfet");
        }
    };

    // vBC and vIBS belong to the whole group, while each of the three children below brings its
    // own rate and amount. The values are stored as written; nothing is summed or compared here.
    if (Node gi = f(n, u"gIBSCBS")) {
        TgIBSCBS &t = g.gIBSCBS;
        ler(t.vBC, gi, u"vBC");
        ler(t.vIBS, gi, u"vIBS");
        if (Node u = f(gi, u"gIBSUF")) {
            ler(t.gIBSUF.pIBSUF, u, u"pIBSUF");
            ler(t.gIBSUF.vIBSUF, u, u"vIBSUF");
            aliquotaEsfera(t.gIBSUF, u);
        }
        if (Node m = f(gi, u"gIBSMun")) {
            ler(t.gIBSMun.pIBSMun, m, u"pIBSMun");
            ler(t.gIBSMun.vIBSMun, m, u"vIBSMun");
            aliquotaEsfera(t.gIBSMun, m);
        }
        if (Node cb = f(gi, u"gCBS")) {
            ler(t.gCBS.pCBS, cb, u"pCBS");
            ler(t.gCBS.vCBS, cb, u"vCBS");
            aliquotaEsfera(t.gCBS, cb);
        }
        if (Node r = f(gi, u"gTribRegular")) {
            TgTribRegular &tr = t.gTribRegular;
            // Same strict table as the CST at the top of this method, but kept in its own member,
            // so both codes are available afterwards.
            estrito(tr.CSTReg, r, u"CSTReg", StrToCSTIBSCBS);
            ler(tr.cClassTribReg, r, u"cClassTribReg");
            ler(tr.pAliqEfetRegIBSUF, r, u"pAliqEfetRegIBSUF");
            ler(tr.vTribRegIBSUF, r, u"vTribRegIBSUF");
            ler(tr.pAliqEfetRegIBSMun, r, u"pAliqEfetRegIBSMun");
            ler(tr.vTribRegIBSMun, r, u"vTribRegIBSMun");
            ler(tr.pAliqEfetRegCBS, r, u"pAliqEfetRegCBS");
            ler(tr.vTribRegCBS, r, u"vTribRegCBS");
        }
        if (Node cg = f(gi, u"gTribCompraGov")) {
            TgTribCompraGov &tg = t.gTribCompraGov;
            ler(tg.pAliqIBSUF, cg, u"pAliqIBSUF");
            ler(tg.vTribIBSUF, cg, u"vTribIBSUF");
            ler(tg.pAliqIBSMun, cg, u"pAliqIBSMun");
            ler(tg.vTribIBSMun, cg, u"vTribIBSMun");
            ler(tg.pAliqCBS, cg, u"pAliqCBS");
            ler(tg.vTribCBS, cg, u"vTribCBS");
        }
    }

    // The two totals are direct children of this group, and each of the four subgroups below is
    // optional. Their tags carry the suffixes Reten, Ret and Dif, so the blocks look alike but
    // cannot share one reader the way aliquotaEsfera does.
    if (Node mono = f(n, u"gIBSCBSMono")) {
        TgIBSCBSMono &m = g.gIBSCBSMono;
        ler(m.vTotIBSMonoItem, mono, u"vTotIBSMonoItem");
        ler(m.vTotCBSMonoItem, mono, u"vTotCBSMonoItem");
        if (Node p = f(mono, u"gMonoPadrao")) {
            ler(m.gMonoPadrao.qBCMono, p, u"qBCMono");
            ler(m.gMonoPadrao.adRemIBS, p, u"adRemIBS");
            ler(m.gMonoPadrao.adRemCBS, p, u"adRemCBS");
            ler(m.gMonoPadrao.vIBSMono, p, u"vIBSMono");
            ler(m.gMonoPadrao.vCBSMono, p, u"vCBSMono");
        }
        if (Node p = f(mono, u"gMonoReten")) {
            ler(m.gMonoReten.qBCMonoReten, p, u"qBCMonoReten");
            ler(m.gMonoReten.adRemIBSReten, p, u"adRemIBSReten");
            ler(m.gMonoReten.vIBSMonoReten, p, u"vIBSMonoReten");
            ler(m.gMonoReten.adRemCBSReten, p, u"adRemCBSReten");
            ler(m.gMonoReten.vCBSMonoReten, p, u"vCBSMonoReten");
        }
        if (Node p = f(mono, u"gMonoRet")) {
            ler(m.gMonoRet.qBCMonoRet, p, u"qBCMonoRet");
            ler(m.gMonoRet.adRemIBSRet, p, u"adRemIBSRet");
            ler(m.gMonoRet.vIBSMonoRet, p, u"vIBSMonoRet");
            ler(m.gMonoRet.adRemCBSRet, p, u"adRemCBSRet");
            ler(m.gMonoRet.vCBSMonoRet, p, u"vCBSMonoRet");
        }
        if (Node p = f(mono, u"gMonoDif")) {
            ler(m.gMonoDif.pDifIBS, p, u"pDifIBS");
            ler(m.gMonoDif.vIBSMonoDif, p, u"vIBSMonoDif");
            ler(m.gMonoDif.pDifCBS, p, u"pDifCBS");
            ler(m.gMonoDif.vCBSMonoDif, p, u"vCBSMonoDif");
        }
    }

    if (Node t = f(n, u"gTransfCred")) {
        ler(g.gTransfCred.vIBS, t, u"vIBS");
        ler(g.gTransfCred.vCBS, t, u"vCBS");
    }
    // Once gAjusteCompet is present, competApur has to be a valid month, or competencia throws and
    // the amounts after it are not read.
    if (Node a = f(n, u"gAjusteCompet")) {
        g.gAjusteCompet.competApur = competencia(a, u"competApur");
        ler(g.gAjusteCompet.vIBS, a, u"vIBS");
        ler(g.gAjusteCompet.vCBS, a, u"vCBS");
    }
    if (Node e = f(n, u"gEstornoCred")) {
        ler(g.gEstornoCred.vIBSEstCred, e, u"vIBSEstCred");
        ler(g.gEstornoCred.vCBSEstCred, e, u"vCBSEstCred");
    }
    if (Node cp = f(n, u"gCredPresOper")) {
        TgCredPresOper &o = g.gCredPresOper;
        ler(o.vBCCredPres, cp, u"vBCCredPres");
        estrito(o.cCredPres, cp, u"cCredPres", StrTocCredPres);
        // Shared by the IBS and CBS children, which have the same three tags and the same target
        // type.
        auto credPres = [&](TgIBSCBSCredPres &x, Node nn) {
            ler(x.pCredPres, nn, u"pCredPres");
            ler(x.vCredPres, nn, u"vCredPres");
            ler(x.vCredPresCondSus, nn, u"vCredPresCondSus");
        };
        if (Node x = f(cp, u"gIBSCredPres"))
            credPres(o.gIBSCredPres, x);
        if (Node x = f(cp, u"gCBSCredPres"))
            credPres(o.gCBSCredPres, x);
    }
    // The month is mandatory here as well. The type code uses the same strict conversion as the
    // product field of the same name in lerProd, but is stored separately.
    if (Node z = f(n, u"gCredPresIBSZFM")) {
        g.gCredPresIBSZFM.competApur = competencia(z, u"competApur");
        estrito(g.gCredPresIBSZFM.tpCredPresIBSZFM, z, u"tpCredPresIBSZFM", StrTotpCredPresIBSZFM);
        ler(g.gCredPresIBSZFM.vCredPresIBSZFM, z, u"vCredPresIBSZFM");
    }
}

} // namespace vx::nfe::detail
