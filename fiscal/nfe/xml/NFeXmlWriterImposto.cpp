/*
 * Builds the tax block of one invoice item as an XML subtree. GerarImposto chooses the tax groups
 * that apply and appends the node each group's method returns; a method that finds nothing to
 * write returns null instead. ICMS branches by CST and by the issuer's regime, while PIS and
 * COFINS are turned into common value structs and written by shared routines. The order of the
 * campo, taxa and append calls gives the order of the tags. Writing also leaves traces: GerarIPI
 * can fill a code in the model, and the IS and IBS/CBS methods raise flags for the document
 * totals, so items must be written before those flags are read.
 */
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/codes/DocumentChecks.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeXmlWriter_p.h"
#include "fiscal/nfe/model/ProcNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using namespace escrita;

// The groups are appended in layout order, so moving a call moves its group in the XML. Several of
// the methods called here return null for an absent group and the result goes to AppendChild
// unchecked; this code depends on AppendChild accepting null.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarImposto(int i)
{
    const TDetCollectionItem &det = m_nfe.Det.Items(i);
    const TImposto &imp = det.Imposto;
    NodePtr node = CriarElemento(u"imposto"_s);
    Node *p = node.get();
    campo(p, T::tcDe2, u"M02"_s, u"vTotTrib"_s, 1, 15, 0, cv(imp.vTotTrib), u"Valor Aproximado Total de Tributos"_s);
    const TIde &ide = m_nfe.Ide;
    // Credit and debit notes carry only vTotTrib, IS and IBSCBS, since the older taxes are skipped
    // for them. The exception is tpNFCredito equal to tcRetorno, which brings the older taxes
    // back: a fnCredito note with tcRetorno gets ICMS, PIS and the rest, while the same note with
    // another credit type does not.
    const bool classicos = (ide.finNFe != TpcnFinalidadeNFe::fnCredito && ide.finNFe != TpcnFinalidadeNFe::fnDebito) ||
                           ide.tpNFCredito == TtpNFCredito::tcRetorno;
    if (classicos) {
        // Either a situation or a service code is enough to make the item a service. The choice is
        // exclusive: a service gets no ICMS or II and goods get no ISSQN, so a service code left
        // on a goods item removes its ICMS. PIS and COFINS follow in both cases.
        const bool servico = imp.ISSQN.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio || !imp.ISSQN.cListServ.isEmpty();
        if (servico) {
            p->AppendChild(GerarIPI(i));
            p->AppendChild(GerarISSQN(i));
        } else {
            p->AppendChild(GerarICMS(i));
            p->AppendChild(GerarIPI(i));
            p->AppendChild(GerarII(i));
        }
        p->AppendChild(GerarPIS(i));
        p->AppendChild(GerarPISST(i));
        p->AppendChild(GerarCOFINS(i));
        p->AppendChild(GerarCOFINSST(i));
        // GerarICMSUFDest has no emptiness test of its own, so this is its only gate. With
        // pICMSInterPart at zero the group is left out even when its other amounts are filled.
        if (pos(imp.ICMSUFDest.pICMSInterPart))
            p->AppendChild(GerarICMSUFDest(i));
    }
    // These two stand outside the classicos block, so they are tried for credit and debit notes
    // too; each returns null when its own situation or classification code is missing.
    p->AppendChild(GerarIS(i));
    p->AppendChild(GerarIBSCBS(imp.IBSCBS));
    return node;
}

namespace {
// Maps a CST to the ending of its group name, where several codes can share one group: 40, 41 and
// 50 all go into ICMS40, and the two partition codes into ICMSPart. An empty result means that no
// group is known here. The single-phase codes 02, 15, 53 and 61 also fall to the default, but
// GerarICMS handles them before it asks for a suffix.
QString sufixoICMS(TCSTIcms cst)
{
    using C = TCSTIcms;
    switch (cst) {
    case C::cst00: return u"00"_s;
    case C::cst10: return u"10"_s;
    case C::cstPart10:
    case C::cstPart90: return u"Part"_s;
    case C::cst20: return u"20"_s;
    case C::cst30: return u"30"_s;
    case C::cst40:
    case C::cst41:
    case C::cst50: return u"40"_s;
    case C::cst51: return u"51"_s;
    case C::cst60: return u"60"_s;
    case C::cst70: return u"70"_s;
    case C::cst80: return u"80"_s;
    case C::cst81: return u"81"_s;
    case C::cst90: return u"90"_s;
    case C::cstRep41:
    case C::cstRep60: return u"ST"_s;
    default: return {};
    }
}
} // namespace

// Works in three stages whose order matters. The single-phase CSTs return first, whatever the
// issuer's regime; then a Simples Nacional or MEI issuer is sent to GerarICMSSN, which reads CSOSN
// instead of CST; the remaining cases open a group named after the CST and let GerarICMSNormal
// fill it. The ICMS node is returned in all cases, never null.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarICMS(int i)
{
    const TICMS &icms = m_nfe.Det.Items(i).Imposto.ICMS;
    NodePtr node = Document().CreateElement(u"ICMS"_s);
    using C = TCSTIcms;
    // Opens the inner group with the two fields shared by the groups built from a CST, origin and
    // then CST. The returned pointer is not owned by the caller: the group belongs to the tree
    // under node and lives as long as that tree.
    auto abre = [&](const QString &nome) {
        Node *g = node->AddChild(nome);
        campo(g, T::tcStr, u"N11"_s, u"orig"_s, 1, 1, 1, OrigemMercadoriaToStr(icms.orig), u"Origem da mercadoria"_s);
        campo(g, T::tcStr, u"N12"_s, u"CST"_s, 2, 2, 1, SituacaoTributariaICMSToStr(icms.CST), kDescCST());
        return g;
    };
    const auto desc = [](const char16_t *s) { return lit(s); };
    // Tested before the CRT, so a Simples Nacional issuer selling a product under CST 02, 15, 53
    // or 61 gets the single-phase group and not an ICMSSN one. Moving the regime test above this
    // switch would lose that.
    switch (icms.CST) {
    case C::cst02: {
        Node *g = abre(u"ICMS02"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMono"_s, 1, 15, 1, cv(icms.qBCMono), desc(u"Quantidade tributada"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMS"_s, 1, 5, 1, cv(icms.adRemICMS), desc(u"Alíquota ad rem do imposto"));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMono"_s, 1, 15, 1, cv(icms.vICMSMono), desc(u"Valor do ICMS próprio"));
        return node;
    }
    case C::cst15: {
        Node *g = abre(u"ICMS15"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMono"_s, 1, 15, 1, cv(icms.qBCMono), desc(u"Quantidade tributada"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMS"_s, 1, 5, 1, cv(icms.adRemICMS), desc(u"Alíquota ad rem do imposto"));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMono"_s, 1, 15, 1, cv(icms.vICMSMono), desc(u"Valor do ICMS próprio"));
        campo(g, T::tcDe4, u"N15"_s, u"qBCMonoReten"_s, 1, 15, 1, cv(icms.qBCMonoReten),
              desc(u"Quantidade tributada sujeita a retenção"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMSReten"_s, 1, 5, 1, cv(icms.adRemICMSReten),
              desc(u"Alíquota ad rem do imposto com retenção "));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMonoReten"_s, 1, 15, 1, cv(icms.vICMSMonoReten),
              desc(u"Valor do ICMS com retenção"));
        if (!icms.qBCMono.isZero()) {
            campo(g, T::tcDe2, u"N15"_s, u"pRedAdRem"_s, 1, 5, 1, cv(icms.pRedAdRem),
                  desc(u"Percentual de redução do valor da alíquota adrem do ICMS"));
            campo(g, T::tcStr, u"N33b"_s, u"motRedAdRem"_s, 1, 1, 1, motRedAdRemToStr(icms.motRedAdRem),
                  desc(u"Motivo da redução do adrem"));
        }
        return node;
    }
    case C::cst53: {
        Node *g = abre(u"ICMS53"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMono"_s, 1, 15, 1, cv(icms.qBCMono), desc(u"Quantidade tributada"));
        // From here on the fields of ICMS53 are passed with occurrence 0; only the quantity is
        // required. ICMS02 and ICMS61 pass all their fields with occurrence 1.
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMS"_s, 1, 5, 0, cv(icms.adRemICMS), desc(u"Alíquota ad rem do imposto"));
        campo(g, T::tcDe2, u"N15"_s, u"vICMSMonoOp"_s, 1, 15, 0, cv(icms.vICMSMonoOp), desc(u"Valor do ICMS da operação"));
        // A deferral of exactly 100 is written in the tcDe2 format and any other, such as 33.3333,
        // in tcDe4. FormatoAliq4ou2 is not a local variable, so the format chosen here stays set
        // after this method returns.
        FormatoAliq4ou2 = icms.pDif == vx::Currency::fromInt(100) ? T::tcDe2 : T::tcDe4;
        campo(g, FormatoAliq4ou2, u"N15"_s, u"pDif"_s, 1, 5, 0, cv(icms.pDif), desc(u"Percentual do diferimento"));
        campo(g, T::tcDe2, u"N43"_s, u"vICMSMonoDif"_s, 1, 15, 0, cv(icms.vICMSMonoDif), desc(u"Valor do ICMS diferido"));
        campo(g, T::tcDe2, u"N39"_s, u"vICMSMono"_s, 1, 15, 0, cv(icms.vICMSMono), desc(u"Valor do ICMS próprio"));
        return node;
    }
    case C::cst61: {
        Node *g = abre(u"ICMS61"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMonoRet"_s, 1, 15, 1, cv(icms.qBCMonoRet),
              desc(u"Quantidade tributada retida anteriormente"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMSRet"_s, 1, 5, 1, cv(icms.adRemICMSRet),
              desc(u"Alíquota ad rem do imposto retido anteriormente"));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMonoRet"_s, 1, 15, 1, cv(icms.vICMSMonoRet),
              desc(u"Valor do ICMS retido anteriormente"));
        return node;
    }
    default: break;
    }

    const TpcnCRT crt = m_nfe.Emit.CRT;
    // GerarICMSSN adds its own inner group under the ICMS node, so abre must not be called on this
    // path. Because the return comes before the suffix lookup, an empty CST raises no alert for
    // these issuers.
    if (crt == TpcnCRT::crtSimplesNacional || crt == TpcnCRT::crtMEI) {
        GerarICMSSN(node.get(), icms);
        return node;
    }
    const QString sufixo = sufixoICMS(icms.CST);
    if (sufixo.isEmpty()) {
        // "ICMS" inside "ICMS" is no group of the layout: the CST has none.
        alerta(u"N12"_s, u"CST"_s, kDescCST(),
               icms.CST == C::cstVazio ? kNenhum()
                                       : kInvalido() + u" ["_s + SituacaoTributariaICMSToStr(icms.CST) + u']');
        // The alert does not stop the writing: the output still holds an inner group with the
        // origin and the CST, but no base, rate or value, because GerarICMSNormal is not called.
        abre(u"ICMS"_s);
        return node;
    }
    Node *g = abre(u"ICMS"_s + sufixo);
    GerarICMSNormal(g, icms);
    return node;
}

// Fills a group that GerarICMS has already opened with orig and CST. The lambdas below are the
// building blocks, each writing a run of neighbouring fields into g, and the switch puts them
// together in the order that each CST needs. They capture g and x by reference and are used only
// inside this call.
void TNFeXmlWriter::GerarICMSNormal(Node *g, const TICMS &x)
{
    using C = TCSTIcms;
    const auto d = [](const char16_t *s) { return lit(s); };
    auto modBC = [&] {
        campo(g, T::tcStr, u"N13"_s, u"modBC"_s, 1, 1, 1, modBCToStr(x.modBC), d(u"Modalidade de determinação da BC do ICMS"));
    };
    // occ is the occurrence passed on to the field: 1 for required, 0 for optional. The default
    // suits most groups; CST 51 passes its own value, which depends on the state.
    auto vBC = [&](int occ = 1) {
        campo(g, T::tcDe2, u"N15"_s, u"vBC"_s, 1, 15, occ, cv(x.vBC), d(u"Valor da BC do ICMS"));
    };
    auto pICMS = [&](int occ = 1) { taxa(g, u"N16"_s, u"pICMS"_s, occ, cv(x.pICMS), d(u"Alíquota do imposto")); };
    auto vICMS = [&](int occ = 1) {
        campo(g, T::tcDe2, u"N17"_s, u"vICMS"_s, 1, 15, occ, cv(x.vICMS), d(u"Valor do ICMS"));
    };
    // The ids are parameters because the same three tags are numbered differently by group: N17a,
    // N17b and N17c in most, N23a, N23b and N23d in CST 70. There is no emptiness test inside, so
    // callers check the amounts first; fcpst does its own check.
    auto fcp = [&](const QString &i1, const QString &i2, const QString &i3, int occ = 1) {
        campo(g, T::tcDe2, i1, u"vBCFCP"_s, 1, 15, occ, cv(x.vBCFCP), d(u"Valor da Base de Cálculo do FCP"));
        taxa(g, i2, u"pFCP"_s, occ, cv(x.pFCP), d(u"Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        campo(g, T::tcDe2, i3, u"vFCP"_s, 1, 15, occ, cv(x.vFCP),
              d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    };
    // Writes the substitution block with base, rate and value as required fields, even when they
    // are zero. pMVAde2 fixes the margin at the tcDe2 format, as CST 90 and its partition form
    // ask; otherwise taxa chooses how to write it. GerarICMSSN has its own version of this block,
    // so a change of layout has to be made in both.
    auto st = [&](bool pMVAde2 = false) {
        campo(g, T::tcStr, u"N18"_s, u"modBCST"_s, 1, 1, 1, modBCSTToStr(x.modBCST),
              d(u"Modalidade de determinação da BC do ICMS ST"));
        if (pMVAde2)
            campo(g, T::tcDe2, u"N19"_s, u"pMVAST"_s, 1, 5, 0, cv(x.pMVAST),
                  d(u"Percentual da margem de valor Adicionado do ICMS ST"));
        else
            taxa(g, u"N19"_s, u"pMVAST"_s, 0, cv(x.pMVAST), d(u"Percentual da margem de valor Adicionado do ICMS ST"));
        taxa(g, u"N20"_s, u"pRedBCST"_s, 0, cv(x.pRedBCST), d(u"Percentual da Redução de BC do ICMS ST"));
        campo(g, T::tcDe2, u"N21"_s, u"vBCST"_s, 1, 15, 1, cv(x.vBCST), d(u"Valor da BC do ICMS ST"));
        taxa(g, u"N22"_s, u"pICMSST"_s, 1, cv(x.pICMSST), d(u"Alíquota do imposto do ICMS ST"));
        campo(g, T::tcDe2, u"N23"_s, u"vICMSST"_s, 1, 15, 1, cv(x.vICMSST), d(u"Valor do ICMS Substituição Tributaria"));
    };
    // Checks its own amounts, so callers can call it unconditionally after st. One positive amount
    // brings out all three tags: with only vFCPST at 2.00, the base and rate are written as well.
    auto fcpst = [&](int occ = 1) {
        if (!anyPos(x.vBCFCPST, x.pFCPST, x.vFCPST))
            return;
        campo(g, T::tcDe2, u"N23a"_s, u"vBCFCPST"_s, 1, 15, occ, cv(x.vBCFCPST),
              d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"));
        taxa(g, u"N23b"_s, u"pFCPST"_s, occ, cv(x.pFCPST), d(u"Percentual do FCP retido por Substituição Tributária"));
        campo(g, T::tcDe2, u"N23d"_s, u"vFCPST"_s, 1, 15, occ, cv(x.vFCPST),
              d(u"Valor do FCP retido por Substituição Tributária"));
    };
    // The amount alone decides. A reason or deduction indicator given without a positive
    // vICMSDeson is not written, and with one the reason becomes required while indDeduzDeson
    // stays optional. The ids vary because CST 40, 41 and 50 number these tags N13a to N13c and
    // the other groups N27a, N28 and N28b.
    auto deson = [&](const QString &i1, const QString &i2, const QString &i3) {
        if (!pos(x.vICMSDeson))
            return;
        campo(g, T::tcDe2, i1, u"vICMSDeson"_s, 1, 15, 1, cv(x.vICMSDeson), d(u"Valor do ICMS Desoneração"));
        campo(g, T::tcStr, i2, u"motDesICMS"_s, 1, 2, 1, motDesICMSToStr(x.motDesICMS), d(u"Motivo da desoneração do ICMS"));
        campo(g, T::tcStr, i3, u"indDeduzDeson"_s, 1, 1, 0, IndicadorExToStr(x.indDeduzDeson));
    };
    // Relief of the substitution tax, independent of deson: CST 70 may carry both, each opened by
    // its own amount.
    auto desonST = [&] {
        if (!pos(x.vICMSSTDeson))
            return;
        campo(g, T::tcDe2, u"N33a"_s, u"vICMSSTDeson"_s, 1, 15, 1, cv(x.vICMSSTDeson), d(u"Valor do ICMS- ST desonerado"));
        campo(g, T::tcStr, u"N33b"_s, u"motDesICMSST"_s, 1, 2, 1, motDesICMSToStr(x.motDesICMSST),
              d(u"Motivo da desoneração do ICMS- ST"));
    };
    // No test here: the caller decides that the operation is split between states, and both fields
    // then become required.
    auto partilha = [&] {
        taxa(g, u"N25"_s, u"pBCOp"_s, 1, cv(x.pBCOp), d(u"Percentual da BC operação própria"));
        campo(g, T::tcStr, u"N24"_s, u"UFST"_s, 2, 2, 1, x.UFST, d(u"UF para qual é devido o ICMS ST"));
    };
    // CST 20 and 70 open with the same reduced base; only the ids of their FCP differ.
    auto reduzida = [&](const QString &i1, const QString &i2, const QString &i3) {
        modBC();
        taxa(g, u"N14"_s, u"pRedBC"_s, 1, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
        vBC();
        pICMS();
        vICMS();
        // All three amounts are tested, since the base has a tag of its own in these groups; a
        // base given alone is enough to open the FCP fields.
        if (anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(i1, i2, i3);
    };
    switch (x.CST) {
    case C::cst00:
        modBC();
        vBC();
        pICMS();
        vICMS();
        // The group of CST 00 has no tag for the FCP base, so fcp cannot be used and vBCFCP is not
        // looked at. A document with only that base filled gets no FCP fields here.
        if (anyPos(x.pFCP, x.vFCP)) {
            taxa(g, u"N17b"_s, u"pFCP"_s, 1, cv(x.pFCP), d(u"Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
            campo(g, T::tcDe2, u"N17c"_s, u"vFCP"_s, 1, 15, 1, cv(x.vFCP),
                  d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        }
        break;
    case C::cst10:
    case C::cstPart10: {
        // CST 10 counts as partitioned as soon as UFST or pBCOp is filled, and cstPart10 counts
        // even when both are empty. The flag adds two things: the optional pRedBC between base and
        // rate, and the partilha fields after the substitution block.
        const bool part = !x.UFST.isEmpty() || !x.pBCOp.isZero() || x.CST == C::cstPart10;
        modBC();
        vBC();
        if (part)
            campo(g, T::tcDe2, u"N14"_s, u"pRedBC"_s, 1, 5, 0, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
        pICMS();
        vICMS();
        if (anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N17a"_s, u"N17b"_s, u"N17c"_s);
        st();
        fcpst();
        if (part)
            partilha();
        desonST();
        break;
    }
    case C::cst20:
        reduzida(u"N17a"_s, u"N17b"_s, u"N17c"_s);
        deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        break;
    case C::cst30:
        // CST 30 has no base, rate or value of its own operation; the group starts directly with
        // the substitution block.
        st();
        fcpst();
        deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        break;
    case C::cst40:
    case C::cst41:
    case C::cst50:
        // With no exempted amount nothing is added, and the group keeps only the origin and CST
        // that abre wrote.
        deson(u"N13a"_s, u"N13b"_s, u"N13c"_s);
        break;
    case C::cst51: {
        // State codes 33 and 41 turn the deferral fields from optional into required. With cUF 41,
        // a deferral whose vICMSDif is zero is still passed as a required field; with cUF 35 it is
        // optional.
        const int o = (m_nfe.Ide.cUF == 33 || m_nfe.Ide.cUF == 41) ? 1 : 0;
        // Skipped for dbiNenhum in every state, including the two where o is 1, because there is
        // no method to convert into a code.
        if (x.modBC != TpcnDeterminacaoBaseIcms::dbiNenhum)
            campo(g, T::tcStr, u"N13"_s, u"modBC"_s, 1, 1, o, modBCToStr(x.modBC),
                  d(u"Modalidade de determinação da BC do ICMS"));
        taxa(g, u"N14"_s, u"pRedBC"_s, o, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
        campo(g, T::tcStr, u"N14a"_s, u"cBenefRBC"_s, 8, 10, 0, x.cBenefRBC,
              d(u"Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."));
        vBC(o);
        pICMS(o);
        campo(g, T::tcDe2, u"N16a"_s, u"vICMSOp"_s, 1, 15, o, cv(x.vICMSOp), d(u"Valor do ICMS"));
        taxa(g, u"N16b"_s, u"pDif"_s, o, cv(x.pDif), d(u"Percentual do diferimento"));
        campo(g, T::tcDe2, u"N16c"_s, u"vICMSDif"_s, 1, 15, o, cv(x.vICMSDif), d(u"Valor do ICMS"));
        vICMS(o);
        // The FCP fields do not take o: once any amount is positive they are required, whatever
        // the state.
        if (anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N17a"_s, u"N17b"_s, u"N17c"_s);
        // Any of the three deferral amounts opens this block. The rate and deferred value are then
        // required, while vFCPEfet stays optional.
        if (anyPos(x.pFCPDif, x.vFCPDif, x.vFCPEfet)) {
            taxa(g, u"N17d"_s, u"pFCPDif"_s, 1, cv(x.pFCPDif),
                 d(u"Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
            campo(g, T::tcDe2, u"N17e"_s, u"vFCPDif"_s, 1, 15, 1, cv(x.vFCPDif),
                  d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"));
            campo(g, T::tcDe2, u"N17f"_s, u"vFCPEfet"_s, 1, 15, 0, cv(x.vFCPEfet),
                  d(u"Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        }
        break;
    }
    case C::cst60:
        // The retained tax comes first and the effective tax after it. The CSOSN 500 branch of
        // GerarICMSSN makes the same pair of calls but passes N27a as the id of the FCP base.
        GerarICMSRetido(g, x, u"N23a"_s);
        GerarICMSEfetivo(g, x, DeveForcarTagRejeicao906());
        break;
    case C::cst70:
        reduzida(u"N23a"_s, u"N23b"_s, u"N23d"_s);
        st();
        fcpst();
        deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        desonST();
        break;
    case C::cst90:
    case C::cstPart90: {
        // Separates the two codes that share this branch. For CST 90 each block is written only
        // when it has amounts; for cstPart90 the own operation, the substitution and the partition
        // are written unconditionally, and FCP, FCP-ST and both reliefs are not written at all.
        const bool c90 = x.CST == C::cst90;
        // The partition group always carries its own operation and its ST:
        // leaving them out for zero values gives a document the schema refuses.
        if (anyPos(x.vBC, x.vICMS) || !c90) {
            modBC();
            vBC();
            // The reduction follows the base here, while reduzida and the CST 10 and 51 branches
            // do not all share that order; CST 20 and 70 write it before the base. Keep each
            // sequence as it stands.
            taxa(g, u"N14"_s, u"pRedBC"_s, 0, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
            pICMS();
            vICMS();
        }
        if (c90 && anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N17a"_s, u"N17b"_s, u"N17c"_s, 0);
        // Any one of base, value or rate opens the substitution block, so a rate given with a zero
        // base still produces it.
        const bool comST = anyPos(x.vBCST, x.vICMSST, x.pICMSST) || !c90;
        if (comST)
            st(true);
        // The layout nests the FCP-ST inside the ST block of ICMS90.
        if (c90 && !comST && anyPos(x.vBCFCPST, x.pFCPST, x.vFCPST))
            alerta(u"N23a"_s, u"vBCFCPST"_s, d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"),
                   u"FCP retido por ST informado sem o ICMS ST"_s);
        if (c90)
            fcpst(0);
        if (c90)
            deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        // UFST or pBCOp alone also adds the partition fields to a plain CST 90.
        if (!x.UFST.isEmpty() || !x.pBCOp.isZero() || !c90)
            partilha();
        if (c90)
            desonST();
        break;
    }
    case C::cstRep41:
    case C::cstRep60: {
        // When f938 holds, pST and vICMSSubstituto change from optional to required. The bases and
        // values around them are required either way, so this group writes them even at zero,
        // unlike GerarICMSRetido, which first looks for an amount.
        const bool f938 = DeveForcarTagRejeicao938();
        campo(g, T::tcDe2, u"N26"_s, u"vBCSTRet"_s, 1, 15, 1, cv(x.vBCSTRet), d(u"BC do ICMS ST retido"));
        taxa(g, u"N26a"_s, u"pST"_s, f938 ? 1 : 0, cv(x.pST), d(u"Alíquota suportada pelo Consumidor Final"));
        campo(g, T::tcDe2, u"N26b"_s, u"vICMSSubstituto"_s, 1, 15, f938 ? 1 : 0, cv(x.vICMSSubstituto),
              d(u"Valor do ICMS Substituto"));
        campo(g, T::tcDe2, u"N27"_s, u"vICMSSTRet"_s, 1, 15, 1, cv(x.vICMSSTRet),
              d(u"Valor do ICMS Substituição Tributaria Retido"));
        // One positive amount lets the three fields through, but each is optional, whereas
        // GerarICMSRetido passes the same tags as required.
        if (anyPos(x.vBCFCPSTRet, x.pFCPSTRet, x.vFCPSTRet)) {
            campo(g, T::tcDe2, u"N27a"_s, u"vBCFCPSTRet"_s, 1, 15, 0, cv(x.vBCFCPSTRet), d(u"Valor da Base de Cálculo do FCP"));
            taxa(g, u"N27b"_s, u"pFCPSTRet"_s, 0, cv(x.pFCPSTRet),
                 d(u"Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
            campo(g, T::tcDe2, u"N27c"_s, u"vFCPSTRet"_s, 1, 15, 0, cv(x.vFCPSTRet),
                  d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        }
        // The amounts due to the destination state exist only in this group; they come after the
        // retained tax and before the effective one.
        campo(g, T::tcDe2, u"N31"_s, u"vBCSTDest"_s, 1, 15, 1, cv(x.vBCSTDest), d(u"BC do ICMS ST da UF de destino"));
        campo(g, T::tcDe2, u"N32"_s, u"vICMSSTDest"_s, 1, 15, 1, cv(x.vICMSSTDest),
              d(u"Valor do ICMS Substituição Tributaria da UF de Destino"));
        GerarICMSEfetivo(g, x, DeveForcarTagRejeicao906());
        break;
    }
    default: break;
    }
}

// ICMS charged earlier by substitution (CST 60 and CSOSN 500); the two groups differ only in the id of the
// FCP base.
void TNFeXmlWriter::GerarICMSRetido(Node *g, const TICMS &x, const QString &idBCFCPSTRet)
{
    const auto d = [](const char16_t *s) { return lit(s); };
    const bool f938 = DeveForcarTagRejeicao938();
    // The block is written whole or not at all. A single positive amount opens it, and f938 opens
    // it even when all four are zero. Inside, pST is required in both cases, and only
    // vICMSSubstituto still depends on f938.
    if (anyPos(x.vBCSTRet, x.pST, x.vICMSSubstituto, x.vICMSSTRet) || f938) {
        campo(g, T::tcDe2, u"N26"_s, u"vBCSTRet"_s, 1, 15, 1, cv(x.vBCSTRet), d(u"Valor da BC do ICMS ST Retido"));
        taxa(g, u"N26.1"_s, u"pST"_s, 1, cv(x.pST), d(u"Alíquota suportada pelo Consumidor Final"));
        campo(g, T::tcDe2, u"N26b"_s, u"vICMSSubstituto"_s, 1, 15, f938 ? 1 : 0, cv(x.vICMSSubstituto),
              d(u"Valor do ICMS Substituto"));
        campo(g, T::tcDe2, u"N27"_s, u"vICMSSTRet"_s, 1, 15, 1, cv(x.vICMSSTRet),
              d(u"Valor do ICMS Substituição Tributaria Retido"));
    }
    // Independent of the block above, so retained FCP can appear without the retained substitution
    // tax.
    if (anyPos(x.vBCFCPSTRet, x.pFCPSTRet, x.vFCPSTRet)) {
        campo(g, T::tcDe2, idBCFCPSTRet, u"vBCFCPSTRet"_s, 1, 15, 1, cv(x.vBCFCPSTRet),
              d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"));
        taxa(g, u"N27b"_s, u"pFCPSTRet"_s, 1, cv(x.pFCPSTRet),
             d(u"Percentual do FCP retido anteriormente por Substituição Tributária"));
        campo(g, T::tcDe2, u"N27d"_s, u"vFCPSTRet"_s, 1, 15, 1, cv(x.vFCPSTRet),
              d(u"Valor do FCP retido por Substituição Tributária"));
    }
}

// The effective base and rate of the ICMS; written when any is given or when the caller forces the group.
void TNFeXmlWriter::GerarICMSEfetivo(Node *g, const TICMS &x, bool forcar)
{
    const auto d = [](const char16_t *s) { return lit(s); };
    // Once opened, by an amount or by forcar, all four fields are required. Forced with empty
    // data, the group therefore consists of zeros and is not dropped.
    if (!(anyPos(x.pRedBCEfet, x.vBCEfet, x.pICMSEfet, x.vICMSEfet) || forcar))
        return;
    taxa(g, u"N34"_s, u"pRedBCEfet"_s, 1, cv(x.pRedBCEfet), d(u"Percentual de redução da base de cálculo efetiva"));
    campo(g, T::tcDe2, u"N35"_s, u"vBCEfet"_s, 1, 15, 1, cv(x.vBCEfet), d(u"Valor da base de cálculo efetiva"));
    taxa(g, u"N36"_s, u"pICMSEfet"_s, 1, cv(x.pICMSEfet), d(u"Alíquota do ICMS efetiva"));
    campo(g, T::tcDe2, u"N37"_s, u"vICMSEfet"_s, 1, 15, 1, cv(x.vICMSEfet), d(u"Valor do ICMS efetivo"));
}

// Counterpart of GerarICMSNormal for Simples Nacional issuers, driven by CSOSN. It receives the
// outer ICMS node and opens the inner group itself. FCP on the own operation is not written here;
// only the substitution and retained forms of FCP appear.
void TNFeXmlWriter::GerarICMSSN(Node *icmsNode, const TICMS &x)
{
    using S = TCSOSNIcms;
    const auto d = [](const char16_t *s) { return lit(s); };
    // For these five codes the origin is passed as optional; for the others, such as 101, 201 and
    // 500, it is required.
    const bool origOpcional = x.CSOSN == S::csosn102 || x.CSOSN == S::csosn103 || x.CSOSN == S::csosn300 ||
                              x.CSOSN == S::csosn400 || x.CSOSN == S::csosn900;
    // An empty CSOSN is reported and writing goes on: a group is still opened and receives the
    // origin and CSOSN fields.
    if (x.CSOSN == S::csosnVazio)
        alerta(u"N12a"_s, u"CSOSN"_s, d(u"Código de Situação da Operação – Simples Nacional"), kNenhum());
    Node *g = icmsNode->AddChild(u"ICMSSN"_s + GrupoICMSSNToStr(x.CSOSN));
    campo(g, T::tcStr, u"N11"_s, u"orig"_s, 1, 1, origOpcional ? 0 : 1, OrigemMercadoriaToStr(x.orig),
          d(u"Origem da mercadoria"));
    campo(g, T::tcStr, u"N12a"_s, u"CSOSN"_s, 3, 3, 1, SituacaoSimplesNacionalToStr(x.CSOSN),
          d(u"Código de Situação da Operação – Simples Nacional"));
    // Rate and value of the credit passed to the buyer, both required. Codes 101 and 201 call this
    // without a test, so zeros are written there; code 900 first checks the rate.
    auto credito = [&] {
        taxa(g, u"N29"_s, u"pCredSN"_s, 1, cv(x.pCredSN), d(u"Alíquota aplicável de cálculo do crédito (Simples Nacional)."));
        campo(g, T::tcDe2, u"N30"_s, u"vCredICMSSN"_s, 1, 15, 1, cv(x.vCredICMSSN),
              d(u"Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"));
    };
    auto st = [&] {
        campo(g, T::tcStr, u"N18"_s, u"modBCST"_s, 1, 1, 1, modBCSTToStr(x.modBCST),
              d(u"Modalidade de determinação da BC do ICMS ST"));
        taxa(g, u"N19"_s, u"pMVAST"_s, 0, cv(x.pMVAST), d(u"Percentual da margem de valor Adicionado do ICMS ST"));
        taxa(g, u"N20"_s, u"pRedBCST"_s, 0, cv(x.pRedBCST), d(u"Percentual da Redução de BC do ICMS ST"));
        campo(g, T::tcDe2, u"N21"_s, u"vBCST"_s, 1, 15, 1, cv(x.vBCST), d(u"Valor da BC do ICMS ST"));
        taxa(g, u"N22"_s, u"pICMSST"_s, 1, cv(x.pICMSST), d(u"Alíquota do imposto do ICMS ST"));
        campo(g, T::tcDe2, u"N23"_s, u"vICMSST"_s, 1, 15, 1, cv(x.vICMSST), d(u"Valor do ICMS Substituição Tributaria"));
        // The test sits inside st, so for code 900 the FCP by substitution is written only when
        // the substitution block itself is.
        if (anyPos(x.vBCFCPST, x.pFCPST, x.vFCPST)) {
            campo(g, T::tcDe2, u"N23a"_s, u"vBCFCPST"_s, 1, 15, 1, cv(x.vBCFCPST),
                  d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"));
            taxa(g, u"N23b"_s, u"pFCPST"_s, 1, cv(x.pFCPST), d(u"Percentual do FCP retido por Substituição Tributária"));
            campo(g, T::tcDe2, u"N23d"_s, u"vFCPST"_s, 1, 15, 1, cv(x.vFCPST),
                  d(u"Valor do FCP retido por Substituição Tributária"));
        }
    };
    // Codes 102, 103, 300 and 400 reach the default: their group consists of the origin and the
    // CSOSN alone.
    switch (x.CSOSN) {
    case S::csosn101: credito(); break;
    case S::csosn201:
        // Substitution first, credit second. Code 900 keeps the same sequence after its own
        // operation.
        st();
        credito();
        break;
    case S::csosn202:
    case S::csosn203: st(); break;
    case S::csosn500:
        GerarICMSRetido(g, x, u"N27a"_s);
        GerarICMSEfetivo(g, x, DeveForcarTagRejeicao906());
        break;
    case S::csosn900:
        // Base or value opens the own operation. A rate given alone does not, so pICMS at 18 with
        // both amounts at zero leaves the block out.
        if (anyPos(x.vBC, x.vICMS)) {
            campo(g, T::tcStr, u"N13"_s, u"modBC"_s, 1, 1, 1, modBCToStr(x.modBC),
                  d(u"Modalidade de determinação da BC do ICMS"));
            campo(g, T::tcDe2, u"N15"_s, u"vBC"_s, 1, 15, 1, cv(x.vBC), d(u"Valor da BC do ICMS"));
            taxa(g, u"N14"_s, u"pRedBC"_s, 0, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
            taxa(g, u"N16"_s, u"pICMS"_s, 1, cv(x.pICMS), d(u"Alíquota do imposto"));
            campo(g, T::tcDe2, u"N17"_s, u"vICMS"_s, 1, 15, 1, cv(x.vICMS), d(u"Valor do ICMS"));
        }
        // Only base and value are looked at here. The similar test for CST 90 in GerarICMSNormal
        // also accepts the rate pICMSST.
        if (anyPos(x.vBCST, x.vICMSST))
            st();
        // The rate decides alone: a credit value given with a zero pCredSN is not written.
        if (pos(x.pCredSN))
            credito();
        break;
    default: break;
    }
}

// Unlike the other item groups it takes the IPI data by non-const reference, because it may store
// a default cEnq. It returns null for models other than 55, for untaxed items when the option is
// off, and for a group without data.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIPI(int i)
{
    if (m_nfe.Ide.modelo != 55)
        return nullptr;
    TIPI &ipi = m_nfe.Det.Items(i).Imposto.IPI;
    using I = TpcnCstIpi;
    // These four codes lead to the taxed group IPITrib. All others count as untaxed and give
    // IPINT, but only when GerarTagIPIparaNaoTributado is on.
    const bool tributado = ipi.CST == I::ipi00 || ipi.CST == I::ipi49 || ipi.CST == I::ipi50 || ipi.CST == I::ipi99;
    if (!tributado && !m_opcoes->GerarTagIPIparaNaoTributado)
        return nullptr;
    // Drops a group whose fields are all at rest with CST 00. It has to come before cEnq gets its
    // default, or an empty group could no longer be recognised. A cEnq filled in by the user is
    // enough to keep the group, with its amounts at zero.
    if (ipi.cEnq.isEmpty() && ipi.CST == I::ipi00 && ipi.vBC.isZero() && ipi.qUnid.isZero() && ipi.vUnid.isZero() &&
        ipi.pIPI.isZero() && ipi.vIPI.isZero())
        return nullptr;
    NodePtr node = CriarElemento(u"IPI"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"O03"_s, u"CNPJProd"_s, 14, 14, 0, ipi.CNPJProd,
          u"CNPJ do produtor da mercadoria, quando diferente do emitente"_s);
    campo(p, T::tcStr, u"O04"_s, u"cSelo"_s, 1, 60, 0, ipi.cSelo, u"Código do selo"_s);
    campo(p, T::tcInt, u"O05"_s, u"qSelo"_s, 1, 12, 0, ipi.qSelo, u"Quantidade de selo de controle"_s);
    // cEnq is a required field, so an empty one becomes 999. The value is stored in the model and
    // not just written, so code that reads the item afterwards sees 999 too.
    if (ipi.cEnq.isEmpty())
        ipi.cEnq = u"999"_s;
    campo(p, T::tcStr, u"O06"_s, u"cEnq"_s, 3, 3, 1, ipi.cEnq, u"Código de Enquadramento Legal do IPI"_s);
    // The untaxed form holds just the CST, so amounts left in the model are not written, and the
    // clash between rate and unit fields is not checked.
    if (!tributado) {
        Node *g = p->AppendChild(CriarElemento(u"IPINT"_s));
        campo(g, T::tcStr, u"O09"_s, u"CST"_s, 2, 2, 1, CSTIPIToStr(ipi.CST), kDescCST());
        return node;
    }
    // Each way of charging is recognised by the sum of its pair, so one filled field is enough:
    // vBC at 100.00 with pIPI at 0 counts as charged by rate.
    const bool porAliquota = pos(ipi.pIPI + ipi.vBC);
    const bool porUnidade = pos(ipi.vUnid + ipi.qUnid);
    if (porAliquota && porUnidade)
        alerta(u"O07"_s, u"IPITrib"_s, u"IPI Tributável"_s,
               u"As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>"_s);
    Node *g = p->AppendChild(CriarElemento(u"IPITrib"_s));
    campo(g, T::tcStr, u"O09"_s, u"CST"_s, 2, 2, 1, CSTIPIToStr(ipi.CST), kDescCST());
    // The unit pair wins. If both pairs are filled, the alert is raised and then only qUnid and
    // vUnid are written; if neither is, the rate pair is written with zeros.
    if (!porUnidade) {
        campo(g, T::tcDe2, u"O10"_s, u"vBC"_s, 1, 15, 1, cv(ipi.vBC), u"Valor da BC do ICMS"_s);
        taxa(g, u"O13"_s, u"pIPI"_s, 1, cv(ipi.pIPI), u"Alíquota do IPI"_s);
    } else {
        campo(g, T::tcDe4, u"O11"_s, u"qUnid"_s, 1, 16, 1, cv(ipi.qUnid),
              u"Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)"_s);
        campo(g, T::tcDe4, u"O12"_s, u"vUnid"_s, 1, 15, 1, cv(ipi.vUnid), u"Valor por Unidade Tributável"_s);
    }
    campo(g, T::tcDe2, u"O14"_s, u"vIPI"_s, 1, 15, 1, cv(ipi.vIPI), u"Valor do Imposto sobre Produtos Industrializados"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarII(int i)
{
    const TDetCollectionItem &det = m_nfe.Det.Items(i);
    const TII &ii = det.Imposto.II;
    // A CFOP starting with 3, such as 3102, asks for the group even when all amounts are zero; the
    // four fields then appear as zeros. With any other CFOP at least one positive amount is
    // needed.
    if (!anyPos(ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF) && !det.Prod.CFOP.startsWith(u'3'))
        return nullptr;
    NodePtr node = CriarElemento(u"II"_s);
    campo(node.get(), T::tcDe2, u"P02"_s, u"vBC"_s, 1, 15, 1, cv(ii.vBc), u"Valor da BC do ICMS"_s);
    campo(node.get(), T::tcDe2, u"P03"_s, u"vDespAdu"_s, 1, 15, 1, cv(ii.vDespAdu), u"Valor das despesas aduaneiras"_s);
    campo(node.get(), T::tcDe2, u"P04"_s, u"vII"_s, 1, 15, 1, cv(ii.vII), u"Valor do Imposto de Importação"_s);
    campo(node.get(), T::tcDe2, u"P04"_s, u"vIOF"_s, 1, 15, 1, cv(ii.vIOF),
          u"Valor do Imposto sobre operações Financeiras"_s);
    return node;
}

namespace escrita {
// PIS and COFINS are written by one routine: the two groups have the same shape and differ only in the
// names, field ids and descriptions of these tables (item group first, then the group by substitution).
struct LayoutPisCofins
{
    // The tables below fill these members by position and all of them are QString, so a swapped or
    // shifted entry still compiles and puts a wrong tag or id into the XML. Add new members here
    // and in both tables at the same place.
    QString tributo, tagAliq, descAliq, tagValor, descValor;
    QString idOutr, descOutr, idCST, idVBC, idAliq, idQBC, idVAliqProd, idValor;
    QString idST, descST, idSTVBC, idSTAliq, idSTQBC, idSTVAliqProd, idSTValor, idSTIndSoma, tagIndSoma, descIndSoma;
};
// The situation codes of PIS and COFINS form one table in the same order, read here as TCSTPis.
struct ValoresPisCofins
{
    // CST chooses the group by its position in the enum, while CSTTexto is the code written in the
    // XML. The text is made by each tax's own converter before the two enums are merged into one.
    TCSTPis CST;
    QString CSTTexto;
    vx::Currency vBC, aliq, valor, qBCProd, vAliqProd;
};
struct ValoresPisCofinsST
{
    // The amounts are in a different order from ValoresPisCofins: valor is last here but third
    // there. Both structs are filled by position with values of one type, so copying an
    // initialiser from one to the other would compile and mix up the amounts.
    vx::Currency vBC, aliq, qBCProd, vAliqProd, valor;
    // False when the item states no indicator; the tag is then left out and indSomaTexto is not
    // used.
    bool informaIndSoma;
    QString indSomaTexto;
};
// Protects the cast in GerarCOFINS and the comparisons in GerarPisCofins, which use these codes as
// limits and choices. If one of the compared enumerators moves in only one of the enums, the build
// stops and no COFINS is filed under a wrong group.
static_assert(int(TCSTPis::pis03) == int(TCSTCofins::cof03) && int(TCSTPis::pis04) == int(TCSTCofins::cof04) &&
              int(TCSTPis::pis09) == int(TCSTCofins::cof09) && int(TCSTPis::pis49) == int(TCSTCofins::cof49) &&
              int(TCSTPis::pis99) == int(TCSTCofins::cof99));

// The ids do not rise with the position of the entries: the value is Q09 but stands last in its
// row, after Q10 and Q11, because the struct lists idValor after the quantity ids.
const LayoutPisCofins kLayoutPIS{
    u"PIS"_s, u"pPIS"_s, u"Alíquota do PIS (em percentual)"_s, u"vPIS"_s, u"Valor do PIS"_s,
    u"Q05"_s, u"Grupo PIS outras operações"_s, u"Q06"_s, u"Q07"_s, u"Q08"_s, u"Q10"_s, u"Q11"_s, u"Q09"_s,
    u"R01"_s, u"Grupo PIS outras operações"_s, u"R02"_s, u"R03"_s, u"R04"_s, u"R05"_s, u"R06"_s, u"R07"_s,
    u"indSomaPISST"_s, u"Indica se o valor do PIS ST compõe o valor total da NF-e"_s};
const LayoutPisCofins kLayoutCOFINS{
    u"COFINS"_s, u"pCOFINS"_s, u"Alíquota da COFINS (em percentual)"_s, u"vCOFINS"_s, u"Valor do COFINS"_s,
    u"S05"_s, u"Grupo PIS outras operações"_s, u"S06"_s, u"S07"_s, u"S08"_s, u"S09"_s, u"S10"_s, u"S11"_s,
    u"T01"_s, u"Grupo de COFINS Substituição Tributária"_s, u"T02"_s, u"T03"_s, u"T04"_s, u"T05"_s, u"T06"_s,
    u"T07"_s, u"indSomaCOFINSST"_s, u"Indica se o valor da COFINS ST compõe o valor total da NF-e"_s};

static QString msgAliquotaComQtde(const LayoutPisCofins &l)
{
    return u"As TAG <vBC> e <"_s + l.tagAliq + u"> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"_s;
}
} // namespace escrita

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPIS(int i)
{
    const TPIS &p = m_nfe.Det.Items(i).Imposto.PIS;
    return GerarPisCofins(kLayoutPIS, {p.CST, SituacaoTributariaPISToStr(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd});
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCOFINS(int i)
{
    const TCOFINS &c = m_nfe.Det.Items(i).Imposto.COFINS;
    // The cast keeps the position in the enum, which the static_assert above checks for the codes
    // used as limits. The text comes from the COFINS converter applied to the original CST.
    return GerarPisCofins(kLayoutCOFINS, {static_cast<TCSTPis>(c.CST), SituacaoTributariaCOFINSToStr(c.CST), c.vBC,
                                          c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd});
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPISST(int i)
{
    const TPISST &st = m_nfe.Det.Items(i).Imposto.PISST;
    return GerarPisCofinsST(kLayoutPIS, {st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS,
                                         st.indSomaPISST != TIndSomaPISST::ispNenhum, indSomaPISSTToStr(st.indSomaPISST)});
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCOFINSST(int i)
{
    const TCOFINSST &st = m_nfe.Det.Items(i).Imposto.COFINSST;
    return GerarPisCofinsST(kLayoutCOFINS, {st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS,
                                            st.indSomaCOFINSST != TIndSomaCOFINSST::iscNenhum,
                                            indSomaCOFINSSTToStr(st.indSomaCOFINSST)});
}

// Writes the outer group of the tax and inside it one subgroup chosen by CST: Aliq, Qtde, NT or
// Outr. The names are built from l.tributo, so PIS gives PISAliq and COFINS gives COFINSAliq.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPisCofins(const LayoutPisCofins &l, const ValoresPisCofins &v)
{
    using P = TCSTPis;
    // Range test on the enum order: codes 04 to 09 are untaxed, and from 49 on they belong to the
    // Outr group. Inserting an enumerator between those limits would change which group it falls
    // into.
    const bool naoTributado = v.CST >= P::pis04 && v.CST <= P::pis09;
    const bool outras = v.CST >= P::pis49;
    // Outside model 55 an item with no amounts gets no group, unless its CST says something by
    // itself. With all amounts at zero, CST 01 returns null and CST 06 is still written; in model
    // 55 both are written.
    if (m_nfe.Ide.modelo != 55 && v.vBC.isZero() && v.aliq.isZero() && v.valor.isZero() && v.qBCProd.isZero() &&
        v.vAliqProd.isZero() && !naoTributado && v.CST != P::pis49 && v.CST != P::pis99)
        return nullptr;
    NodePtr node = CriarElemento(l.tributo);
    auto cst = [&](Node *g) { campo(g, T::tcStr, l.idCST, u"CST"_s, 2, 2, 1, v.CSTTexto, kDescCST()); };
    auto aliq = [&](Node *g) {
        campo(g, T::tcDe2, l.idVBC, u"vBC"_s, 1, 15, 1, cv(v.vBC), u"Valor da BC do ICMS"_s);
        taxa(g, l.idAliq, l.tagAliq, 1, cv(v.aliq), l.descAliq);
    };
    auto qtde = [&](Node *g) {
        campo(g, T::tcDe4, l.idQBC, u"qBCProd"_s, 1, 16, 1, cv(v.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, l.idVAliqProd, u"vAliqProd"_s, 1, 15, 1, cv(v.vAliqProd), u"Valor da alíquota (em reais)"_s);
    };
    auto valor = [&](Node *g) { campo(g, T::tcDe2, l.idValor, l.tagValor, 1, 15, 1, cv(v.valor), l.descValor); };
    // The lambdas fix one order for the subgroups: CST, then the pair for rate or quantity, then
    // the value. The untaxed subgroup stops after the CST.
    if (v.CST == P::pis01 || v.CST == P::pis02) {
        Node *g = node->AppendChild(CriarElemento(l.tributo + u"Aliq"_s));
        cst(g);
        aliq(g);
        valor(g);
    } else if (v.CST == P::pis03) {
        Node *g = node->AppendChild(CriarElemento(l.tributo + u"Qtde"_s));
        cst(g);
        qtde(g);
        valor(g);
    } else if (naoTributado) {
        cst(node->AppendChild(CriarElemento(l.tributo + u"NT"_s)));
    } else if (outras) {
        // As with IPI, one filled field of a pair is enough to recognise it. With both pairs
        // present the alert is raised and the quantity pair is written; with neither, the rate
        // pair appears with zeros.
        const bool porAliquota = pos(v.aliq + v.vBC);
        const bool porQtde = pos(v.vAliqProd + v.qBCProd);
        if (porAliquota && porQtde)
            alerta(l.idOutr, l.tributo + u"Outr"_s, l.descOutr, msgAliquotaComQtde(l));
        Node *g = node->AppendChild(CriarElemento(l.tributo + u"Outr"_s));
        cst(g);
        if (porQtde)
            qtde(g);
        else
            aliq(g);
        valor(g);
    }
    return node;
}

// Shared by PISST and COFINSST. The group is flat: its fields sit directly in the returned node,
// with no CST and no subgroup. The checks run before the node is created, so an omitted group
// leaves nothing behind except perhaps an alert.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPisCofinsST(const LayoutPisCofins &l, const ValoresPisCofinsST &v)
{
    if (!anyPos(v.vBC, v.aliq, v.qBCProd, v.vAliqProd, v.valor))
        return nullptr;
    const bool porAliquota = pos(v.aliq + v.vBC);
    const bool porQtde = pos(v.vAliqProd + v.qBCProd);
    if (porAliquota && porQtde)
        alerta(l.idST, l.tributo + u"ST"_s, l.descST, msgAliquotaComQtde(l));
    // Reached when only valor is filled. A value of 10.00 without base, rate or quantity passes
    // the first test but shows no way of charging, so the group is left out.
    if (!porAliquota && !porQtde)
        return nullptr;
    NodePtr node = CriarElemento(l.tributo + u"ST"_s);
    Node *g = node.get();
    // Quantity takes precedence over rate, the same choice GerarPisCofins makes for its Outr
    // group.
    if (porQtde) {
        campo(g, T::tcDe4, l.idSTQBC, u"qBCProd"_s, 1, 16, 1, cv(v.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, l.idSTVAliqProd, u"vAliqProd"_s, 1, 15, 1, cv(v.vAliqProd), u"Valor da alíquota (em reais)"_s);
    } else {
        campo(g, T::tcDe2, l.idSTVBC, u"vBC"_s, 1, 15, 1, cv(v.vBC), u"Valor da BC do ICMS"_s);
        taxa(g, l.idSTAliq, l.tagAliq, 1, cv(v.aliq), l.descAliq);
    }
    campo(g, T::tcDe2, l.idSTValor, l.tagValor, 1, 15, 1, cv(v.valor), l.descValor);
    if (v.informaIndSoma)
        campo(g, T::tcStr, l.idSTIndSoma, l.tagIndSoma, 1, 1, 1, v.indSomaTexto, l.descIndSoma);
    return node;
}

// GerarImposto calls this only for service items. The invalid city and service codes are reported
// by alerts, and the group is written all the same.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarISSQN(int i)
{
    const TISSQN &s = m_nfe.Det.Items(i).Imposto.ISSQN;
    // An item can be a service by its cSitTrib alone; without amounts, city or service code there
    // is still nothing to write. A positive cMunFG is enough to keep the group.
    if (!anyPos(s.vBC, s.vAliq, s.vISSQN) && s.cMunFG <= 0 && s.cListServ.isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"ISSQN"_s);
    Node *g = node.get();
    campo(g, T::tcDe2, u"U02"_s, u"vBC"_s, 1, 15, 1, cv(s.vBC), u"Valor da Base de Cálculo do ISSQN"_s);
    taxa(g, u"U03"_s, u"vAliq"_s, 1, cv(s.vAliq), u"Alíquota"_s);
    campo(g, T::tcDe2, u"U04"_s, u"vISSQN"_s, 1, 15, 1, cv(s.vISSQN),
          u"Valor do Imposto sobre Serviço de Qualquer Natureza"_s);
    campo(g, T::tcInt, u"U05"_s, u"cMunFG"_s, 7, 7, 1, s.cMunFG, u"Código do Município FG"_s);
    if (!ValidarMunicipio(s.cMunFG))
        alerta(u"U05"_s, u"cMunFG"_s, u"Código do Município FG"_s, kInvalido());
    campo(g, T::tcStr, u"U06"_s, u"cListServ"_s, 5, 5, 1, s.cListServ, u"Lista Prestação de Serviços"_s);
    // The check is optional, and an empty code is left out of it, as campo receives that field as
    // required anyway.
    if (m_opcoes->ValidarListaServicos && !s.cListServ.isEmpty()) {
        bool ok = false;
        // Takes the two digits on each side of the separator: "14.01" gives "14" and "01", joined
        // into 1401. The character at the third position is skipped, whatever it is. When the
        // result is not a number, 0 is handed to the validation.
        const int codigo = (s.cListServ.left(2) + s.cListServ.mid(3, 2)).toInt(&ok);
        if (!ValidarCodigoListaServico(ok ? codigo : 0))
            alerta(u"U06"_s, u"cListServ"_s, u"Lista Prestação de Serviços"_s, kInvalido());
    }
    // From here on the deductions, discounts and identification fields are optional; only indISS
    // and indIncentivo remain required.
    campo(g, T::tcDe2, u"U07"_s, u"vDeducao"_s, 1, 15, 0, cv(s.vDeducao), u"Valor da Dedução"_s);
    campo(g, T::tcDe2, u"U08"_s, u"vOutro"_s, 1, 15, 0, cv(s.vOutro), u"Valor Outras Deduções"_s);
    campo(g, T::tcDe2, u"U09"_s, u"vDescIncond"_s, 1, 15, 0, cv(s.vDescIncond), u"Valor Desconto Incondicionado"_s);
    campo(g, T::tcDe2, u"U10"_s, u"vDescCond"_s, 1, 15, 0, cv(s.vDescCond), u"Valor Desconto Condicionado"_s);
    campo(g, T::tcDe2, u"U12"_s, u"vISSRet"_s, 1, 15, 0, cv(s.vISSRet), u"Valor Retenção ISS"_s);
    campo(g, T::tcStr, u"U13"_s, u"indISS"_s, 1, 1, 1, indISSToStr(s.indISS), u"Indicador da Exigibilidade do ISS"_s);
    campo(g, T::tcStr, u"U14"_s, u"cServico"_s, 1, 20, 0, s.cServico, u"Código do Serviço"_s);
    campo(g, T::tcInt, u"U15"_s, u"cMun"_s, 1, 7, 0, s.cMun, u"Código IBGE do município"_s);
    campo(g, T::tcInt, u"U16"_s, u"cPais"_s, 1, 4, 0, s.cPais, u"Código do País"_s);
    campo(g, T::tcStr, u"U17"_s, u"nProcesso"_s, 1, 30, 0, s.nProcesso, u"Número do Processo"_s);
    campo(g, T::tcStr, u"U18"_s, u"indIncentivo"_s, 1, 1, 1, IndicadorIncentivoToStr(s.indIncentivo),
          u"Indicador de Incentivo Fiscal"_s);
    return node;
}

// Has no null return: all nine fields are required and are written even at zero. The decision to
// include the group lies with GerarImposto, so a new caller must make the same test on
// pICMSInterPart.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarICMSUFDest(int i)
{
    const TICMSUFDest &u = m_nfe.Det.Items(i).Imposto.ICMSUFDest;
    NodePtr node = CriarElemento(u"ICMSUFDest"_s);
    Node *g = node.get();
    campo(g, T::tcDe2, u"NA03"_s, u"vBCUFDest"_s, 1, 15, 1, cv(u.vBCUFDest), u"Valor da BC do ICMS na UF do destinatário"_s);
    campo(g, T::tcDe2, u"NA04"_s, u"vBCFCPUFDest"_s, 1, 15, 1, cv(u.vBCFCPUFDest),
          u"Valor da BC do ICMS na UF do destinatário"_s);
    taxa(g, u"NA05"_s, u"pFCPUFDest"_s, 1, cv(u.pFCPUFDest), u"Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"_s);
    taxa(g, u"NA07"_s, u"pICMSUFDest"_s, 1, cv(u.pICMSUFDest), u"Alíquota interna da UF do destinatário"_s);
    campo(g, T::tcDe2, u"NA09"_s, u"pICMSInter"_s, 1, 5, 1, cv(u.pICMSInter), u"Alíquota interestadual das UF envolvidas"_s);
    taxa(g, u"NA11"_s, u"pICMSInterPart"_s, 1, cv(u.pICMSInterPart), u"Percentual provisório de partilha entre os Estados"_s);
    campo(g, T::tcDe2, u"NA13"_s, u"vFCPUFDest"_s, 1, 15, 1, cv(u.vFCPUFDest),
          u"Valor do ICMS realtivo ao Fundo de Combate à Pobreza"_s);
    campo(g, T::tcDe2, u"NA15"_s, u"vICMSUFDest"_s, 1, 15, 1, cv(u.vICMSUFDest),
          u"Valor do ICMS de partilha para a UF do destinatário"_s);
    campo(g, T::tcDe2, u"NA17"_s, u"vICMSUFRemet"_s, 1, 15, 1, cv(u.vICMSUFRemet),
          u"Valor do ICMS de partilha para a UF do remetente"_s);
    return node;
}

// The selective tax of an item (IS), written when its situation is given;
// the document total ISTot follows from it.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIS(int i)
{
    const TgIS &is = m_nfe.Det.Items(i).Imposto.ISel;
    // Both the situation and the classification code are needed; with either one missing the item
    // has no IS, even if amounts are filled.
    if (is.CSTIS == TCSTIS::cstisNenhum || is.cClassTribIS.isEmpty())
        return nullptr;
    // Raised only when the group is really written, and not lowered here. One item with IS is
    // therefore enough to leave it set, whatever the items after it contain.
    m_gerarISTot = true;
    NodePtr node = CriarElemento(u"IS"_s);
    Node *g = node.get();
    campo(g, T::tcStr, u"UB02"_s, u"CSTIS"_s, 3, 3, 1, CSTISToStr(is.CSTIS), kDescCST());
    campo(g, T::tcStr, u"UB03"_s, u"cClassTribIS"_s, 6, 6, 1, is.cClassTribIS, u"Código de Classificação Tributária do IS"_s);
    campo(g, T::tcDe2, u"UB05"_s, u"vBCIS"_s, 1, 15, 1, dv(is.vBCIS), u"Valor da Base de Cálculo do IS"_s);
    campo(g, T::tcDe4, u"UB06"_s, u"pIS"_s, 1, 7, 1, dv(is.pIS), u"Alíquota do IS"_s);
    campo(g, T::tcDe4, u"UB07"_s, u"pISEspec"_s, 1, 7, 0, dv(is.pISEspec), u"Alíquota específica por unidade de medida"_s);
    // Unit and quantity go together, and the unit decides: qTrib without uTrib is not written,
    // while uTrib with a zero quantity writes both.
    if (!is.uTrib.isEmpty()) {
        campo(g, T::tcStr, u"UB09"_s, u"uTrib"_s, 1, 6, 1, is.uTrib, u"Unidade de medida tributável"_s);
        campo(g, T::tcDe4, u"UB10"_s, u"qTrib"_s, 1, 15, 1, dv(is.qTrib), u"Quantidade tributável"_s);
    }
    campo(g, T::tcDe2, u"UB11"_s, u"vIS"_s, 1, 15, 1, dv(is.vIS), u"Valor do IS"_s);
    return node;
}

namespace {
// A purchase counts as governmental only when both the kind of entity and the kind of operation
// are given. GerarGIBSCBS uses the answer to force the gRed groups and to add gTribCompraGov.
bool compraGov(const TIde &ide)
{
    return ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum && ide.gCompraGov.tpOperGov != TtpOperGov::togNenhum;
}
} // namespace

// Gets the tax data directly and not an item index; of the document it reads only Ide. The CST
// chooses at most one main group, then the credit reversal and the presumed credit are added by
// their own conditions, independently of the CST.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIBSCBS(const TIBSCBS &ibs)
{
    if (ibs.CST == TCSTIBSCBS::cstNenhum || ibs.cClassTrib.isEmpty())
        return nullptr;
    // Set after the null return, so that an item without IBS/CBS does not ask for the totals
    // group. Nothing here clears it again.
    FpGerarGrupoIBSCBSTot = true;
    const bool nfe55 = m_nfe.Ide.modelo == 55;
    NodePtr node = CriarElemento(u"IBSCBS"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"UB12"_s, u"CST"_s, 3, 3, 1, CSTIBSCBSToStr(ibs.CST), kDescCST());
    campo(p, T::tcStr, u"UB13"_s, u"cClassTrib"_s, 6, 6, 1, ibs.cClassTrib,
          u"Código de Classificação Tributária do IBS e CBS"_s);
    if (ibs.indDoacao == TIndicadorEx::tieSim)
        campo(p, T::tcStr, u"#3"_s, u"indDoacao"_s, 1, 1, 0, u"1"_s, u"Informar quando doação"_s);
    using C = TCSTIBSCBS;
    // Situations 000, 200, 220, 510 and 620 write their group in any model. The others listed do
    // so only in model 55; in another model the item keeps just its CST and classification code. A
    // CST not listed also ends with these fields alone.
    switch (ibs.CST) {
    case C::cst000:
    case C::cst200:
    case C::cst220:
    case C::cst510: p->AppendChild(GerarGIBSCBS(ibs)); break;
    case C::cst515:
    case C::cst550:
    case C::cst830:
        if (nfe55)
            p->AppendChild(GerarGIBSCBS(ibs));
        break;
    case C::cst620: p->AppendChild(GerarGIBSCBSMono(ibs)); break;
    case C::cst800:
        if (nfe55) {
            Node *g = p->AppendChild(CriarElemento(u"gTransfCred"_s));
            campo(g, T::tcDe2, u"UB85"_s, u"vIBS"_s, 1, 15, 1, dv(ibs.gTransfCred.vIBS), u"Valor da IBS"_s);
            campo(g, T::tcDe2, u"UB86"_s, u"vCBS"_s, 1, 15, 1, dv(ibs.gTransfCred.vCBS), u"Valor da CBS"_s);
        }
        break;
    case C::cst811:
        if (nfe55) {
            Node *g = p->AppendChild(CriarElemento(u"gAjusteCompet"_s));
            // Only year and month are written: 15 March 2026 becomes "2026-03", the seven
            // characters the field allows. An invalid date gives an empty text for a required
            // field.
            campo(g, T::tcStr, u"UB112"_s, u"competApur"_s, 7, 7, 1,
                  ibs.gAjusteCompet.competApur.date().toString(u"yyyy-MM"_s));
            campo(g, T::tcDe2, u"UB113"_s, u"vIBS"_s, 1, 15, 1, dv(ibs.gAjusteCompet.vIBS), u"Valor da IBS"_s);
            campo(g, T::tcDe2, u"UB114"_s, u"vCBS"_s, 1, 15, 1, dv(ibs.gAjusteCompet.vCBS), u"Valor da CBS"_s);
        }
        break;
    default: break;
    }
    const TgEstornoCred &e = ibs.gEstornoCred;
    // Opened by a positive amount in any model, or by the tdPerdaEmEstoque debit type in model 55.
    // In the second case both amounts may be zero and are still written.
    if (anyPos(e.vIBSEstCred, e.vCBSEstCred) || (nfe55 && m_nfe.Ide.tpNFDebito == TtpNFDebito::tdPerdaEmEstoque)) {
        Node *g = p->AppendChild(CriarElemento(u"gEstornoCred"_s));
        campo(g, T::tcDe2, u"#1"_s, u"vIBSEstCred"_s, 1, 7, 1, dv(e.vIBSEstCred), u"Valor do IBS a ser estornado"_s);
        campo(g, T::tcDe2, u"#1"_s, u"vCBSEstCred"_s, 1, 15, 1, dv(e.vCBSEstCred), u"Valor do CBS a ser estornado"_s);
    }
    // The two kinds of presumed credit exclude each other. If both are filled, the one for the
    // operation is written and the ZFM one is ignored without an alert.
    if (ibs.gCredPresOper.cCredPres != TcCredPres::cpNenhum) {
        const TgCredPresOper &c = ibs.gCredPresOper;
        Node *g = p->AppendChild(CriarElemento(u"gCredPresOper"_s));
        campo(g, T::tcDe2, u"#1"_s, u"vBCCredPres"_s, 1, 15, 1, dv(c.vBCCredPres),
              u"Valor da Base de Cálculo do Crédito Presumido da Operação "_s);
        campo(g, T::tcStr, u"#1"_s, u"cCredPres"_s, 2, 2, 1, cCredPresToStr(c.cCredPres), u"Valor do CBS a ser estornado"_s);
        // Each tax gets its part only with a positive percentage; a credit value given without its
        // percentage is not written. Both parts may be absent, which leaves the base and code
        // alone in the group.
        if (pos(c.gIBSCredPres.pCredPres))
            g->AppendChild(GerarCredPres(u"gIBSCredPres"_s, c.gIBSCredPres));
        if (pos(c.gCBSCredPres.pCredPres))
            g->AppendChild(GerarCredPres(u"gCBSCredPres"_s, c.gCBSCredPres));
    } else if (ibs.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum) {
        const TCredPresIBSZFM &z = ibs.gCredPresIBSZFM;
        Node *g = p->AppendChild(CriarElemento(u"gCredPresIBSZFM"_s));
        campo(g, T::tcStr, u"UB132"_s, u"competApur"_s, 7, 7, 1, z.competApur.date().toString(u"yyyy-MM"_s));
        campo(g, T::tcStr, u"UB133"_s, u"tpCredPresIBSZFM"_s, 1, 15, 1, tpCredPresIBSZFMToStr(z.tpCredPresIBSZFM),
              u"Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"_s);
        campo(g, T::tcDe2, u"UB134"_s, u"vCredPresIBSZFM"_s, 1, 15, 1, dv(z.vCredPresIBSZFM),
              u"Valor do crédito presumido calculado sobre o saldo devedor apurado"_s);
    }
    return node;
}

// One routine serves gIBSCredPres and gCBSCredPres, as only the name of the element differs. It
// does not test the percentage; the caller has already done so.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCredPres(const QString &nome, const TgIBSCBSCredPres &c)
{
    NodePtr node = CriarElemento(nome);
    campo(node.get(), T::tcDe4, u"UB57"_s, u"pCredPres"_s, 1, 7, 1, dv(c.pCredPres), u"Percentual do Crédito Presumido"_s);
    // Exactly one of the two values is written. A positive suspended credit replaces the ordinary
    // one, so with vCredPresCondSus at 5.00 and vCredPres at 8.00 only the 5.00 appears; with
    // neither, vCredPres is written as zero.
    if (pos(c.vCredPresCondSus))
        campo(node.get(), T::tcDe2, u"UB59"_s, u"vCredPresCondSus"_s, 1, 15, 1, dv(c.vCredPresCondSus),
              u"Valor do Crédito Presumido em condição suspensiva."_s);
    else
        campo(node.get(), T::tcDe2, u"UB58"_s, u"vCredPres"_s, 1, 15, 1, dv(c.vCredPres), u"Valor do Crédito Presumido"_s);
    return node;
}

// Writes the base, then the state, city and CBS parts, each built the same way: rate, the optional
// groups from sub, and the value last. The amounts are copied from the model; nothing is added up
// or checked against the base here.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGIBSCBS(const TIBSCBS &ibs)
{
    const TgIBSCBS &g = ibs.gIBSCBS;
    const bool gov = compraGov(m_nfe.Ide);
    NodePtr node = CriarElemento(u"gIBSCBS"_s);
    Node *p = node.get();
    campo(p, T::tcDe2, u"UB16"_s, u"vBC"_s, 1, 15, 1, dv(g.vBC), u"Valor da BC do ICMS"_s);
    // Shared by the three parts, which differ only in the data handed in. It must be called
    // between the rate and the value of a part, because it appends to the node at that point.
    auto sub = [&](Node *n, const TgDif &dif, const TgDevTrib &dev, const TgRed &red) {
        // The percentage opens the deferral group; a vDif without pDif is not written.
        if (pos(dif.pDif)) {
            Node *s = n->AppendChild(CriarElemento(u"gDif"_s));
            campo(s, T::tcDe4, u"UB22"_s, u"pDif"_s, 1, 7, 1, dv(dif.pDif), u"Percentual do diferimento"_s);
            campo(s, T::tcDe2, u"UB23"_s, u"vDif"_s, 1, 15, 1, dv(dif.vDif), u"Valor do Diferimento"_s);
        }
        if (pos(dev.vDevTrib)) {
            Node *s = n->AppendChild(CriarElemento(u"gDevTrib"_s));
            campo(s, T::tcDe2, u"UB25"_s, u"vDevTrib"_s, 1, 15, 1, dv(dev.vDevTrib), u"Valor do tributo devolvido"_s);
        }
        // A governmental purchase forces this group into all three parts, with zeros if there is
        // no reduction. Otherwise either rate is enough: an effective rate of 8.80 with no
        // reduction still writes both fields.
        if (anyPos(red.pRedAliq, red.pAliqEfet) || gov) {
            Node *s = n->AppendChild(CriarElemento(u"gRed"_s));
            campo(s, T::tcDe4, u"UB27"_s, u"pRedAliq"_s, 1, 7, 1, dv(red.pRedAliq), u"Percentual da redução de alíquota"_s);
            campo(s, T::tcDe4, u"UB28"_s, u"pAliqEfet"_s, 1, 7, 1, dv(red.pAliqEfet),
                  u"Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"_s);
        }
    };
    Node *uf = p->AppendChild(CriarElemento(u"gIBSUF"_s));
    campo(uf, T::tcDe4, u"UB18"_s, u"pIBSUF"_s, 1, 7, 1, dv(g.gIBSUF.pIBSUF), u"Alíquota do IBS de competência das UF"_s);
    sub(uf, g.gIBSUF.gDif, g.gIBSUF.gDevTrib, g.gIBSUF.gRed);
    campo(uf, T::tcDe2, u"UB35"_s, u"vIBSUF"_s, 1, 15, 1, dv(g.gIBSUF.vIBSUF), u"Valor do IBS de competência da UF"_s);
    Node *mun = p->AppendChild(CriarElemento(u"gIBSMun"_s));
    campo(mun, T::tcDe4, u"UB18"_s, u"pIBSMun"_s, 1, 7, 1, dv(g.gIBSMun.pIBSMun),
          u"Alíquota do IBS de competência do Município"_s);
    sub(mun, g.gIBSMun.gDif, g.gIBSMun.gDevTrib, g.gIBSMun.gRed);
    campo(mun, T::tcDe2, u"UB35"_s, u"vIBSMun"_s, 1, 15, 1, dv(g.gIBSMun.vIBSMun), u"Valor do IBS de competência da UF"_s);
    // The IBS total belongs to gIBSCBS itself and stands after the state and city parts but before
    // gCBS. It is taken from the model as given, not computed from vIBSUF and vIBSMun.
    campo(p, T::tcDe2, u"UB35"_s, u"vIBS"_s, 1, 15, 1, dv(g.vIBS), u"Valor da IBS"_s);
    Node *cbs = p->AppendChild(CriarElemento(u"gCBS"_s));
    campo(cbs, T::tcDe4, u"UB61"_s, u"pCBS"_s, 1, 7, 1, dv(g.gCBS.pCBS), u"Alíquota da CBS"_s);
    sub(cbs, g.gCBS.gDif, g.gCBS.gDevTrib, g.gCBS.gRed);
    campo(cbs, T::tcDe2, u"UB83"_s, u"vCBS"_s, 1, 15, 1, dv(g.gCBS.vCBS), u"Valor da CBS"_s);
    // Decided by CSTReg alone. Once it is given, the classification, rates and values are all
    // required, including those at zero.
    if (g.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum) {
        const TgTribRegular &r = g.gTribRegular;
        Node *s = p->AppendChild(CriarElemento(u"gTribRegular"_s));
        campo(s, T::tcStr, u"#56"_s, u"CSTReg"_s, 3, 3, 1, CSTIBSCBSToStr(r.CSTReg), kDescCST());
        campo(s, T::tcStr, u"#57"_s, u"cClassTribReg"_s, 6, 6, 1, r.cClassTribReg,
              u"Código de Classificação Tributária do IBS e CBS"_s);
        campo(s, T::tcDe4, u"#58"_s, u"pAliqEfetRegIBSUF"_s, 1, 7, 1, dv(r.pAliqEfetRegIBSUF), u"Valor da alíquota"_s);
        campo(s, T::tcDe2, u"#59"_s, u"vTribRegIBSUF"_s, 1, 15, 1, dv(r.vTribRegIBSUF), u"Valor do Tributo"_s);
        campo(s, T::tcDe4, u"#60"_s, u"pAliqEfetRegIBSMun"_s, 1, 7, 1, dv(r.pAliqEfetRegIBSMun), u"Valor da alíquota"_s);
        campo(s, T::tcDe2, u"#61"_s, u"vTribRegIBSMun"_s, 1, 15, 1, dv(r.vTribRegIBSMun), u"Valor do Tributo"_s);
        campo(s, T::tcDe4, u"#62"_s, u"pAliqEfetRegCBS"_s, 1, 7, 1, dv(r.pAliqEfetRegCBS), u"Valor da alíquota"_s);
        campo(s, T::tcDe2, u"#63"_s, u"vTribRegCBS"_s, 1, 15, 1, dv(r.vTribRegCBS), u"Valor do Tributo"_s);
    }
    // Uses the same gov flag that forces gRed, so both appear together in a governmental purchase.
    // All six fields are required, with no test of the amounts.
    if (gov) {
        const TgTribCompraGov &c = g.gTribCompraGov;
        Node *s = p->AppendChild(CriarElemento(u"gTribCompraGov"_s));
        campo(s, T::tcDe4, u"#1"_s, u"pAliqIBSUF"_s, 1, 7, 1, dv(c.pAliqIBSUF), u"Aliquota do IBS UF"_s);
        campo(s, T::tcDe2, u"#1"_s, u"vTribIBSUF"_s, 1, 15, 1, dv(c.vTribIBSUF), u"Valor da Tributação do IBS UF"_s);
        campo(s, T::tcDe4, u"#1"_s, u"pAliqIBSMun"_s, 1, 7, 1, dv(c.pAliqIBSMun), u"Aliquota do IBS Municipal"_s);
        campo(s, T::tcDe2, u"#1"_s, u"vTribIBSMun"_s, 1, 15, 1, dv(c.vTribIBSMun), u"Valor da Tributação do IBS Municipal"_s);
        campo(s, T::tcDe4, u"#1"_s, u"pAliqCBS"_s, 1, 7, 1, dv(c.pAliqCBS), u"Aliquota do CBS"_s);
        campo(s, T::tcDe2, u"#1"_s, u"vTribCBS"_s, 1, 15, 1, dv(c.vTribCBS), u"Valor da Tributação do CBS"_s);
    }
    return node;
}

// Single-phase form used for CST 620 in place of gIBSCBS. Four independent groups may appear in a
// fixed order, each opened by any positive rate or value of its own, and the item totals close the
// node.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGIBSCBSMono(const TIBSCBS &ibs)
{
    const TgIBSCBSMono &m = ibs.gIBSCBSMono;
    NodePtr node = CriarElemento(u"gIBSCBSMono"_s);
    Node *p = node.get();
    // These descriptions are shared by the gMonoReten and gMonoRet groups, for IBS and CBS alike,
    // so a changed text affects both groups.
    const QString dRet = u"Quantidade tributada sujeita a retenção"_s;
    const QString dAd = u"Alíquota ad rem do imposto sujeito a retenção"_s;
    const QString dV = u"Valor do IBS monofásico sujeito a retenção"_s;
    // The quantity is not part of the test: qBCMono alone does not open the group. The retention
    // groups below follow the same rule, and in all three the quantity is optional while the rates
    // and values are required.
    if (anyPos(m.gMonoPadrao.adRemIBS, m.gMonoPadrao.adRemCBS, m.gMonoPadrao.vIBSMono, m.gMonoPadrao.vCBSMono)) {
        const TgMonoPadrao &x = m.gMonoPadrao;
        Node *g = p->AppendChild(CriarElemento(u"gMonoPadrao"_s));
        campo(g, T::tcDe4, u"UB85"_s, u"qBCMono"_s, 1, 15, 0, dv(x.qBCMono), u"Quantidade tributada"_s);
        campo(g, T::tcDe4, u"UB86"_s, u"adRemIBS"_s, 1, 7, 1, dv(x.adRemIBS), u"Alíquota ad rem do IBS"_s);
        campo(g, T::tcDe4, u"UB87"_s, u"adRemCBS"_s, 1, 7, 1, dv(x.adRemCBS), u"Alíqutoa ad rem da CBS"_s);
        campo(g, T::tcDe2, u"UB88"_s, u"vIBSMono"_s, 1, 15, 1, dv(x.vIBSMono), u"Valor do IBS monofásico"_s);
        campo(g, T::tcDe2, u"UB89"_s, u"vCBSMono"_s, 1, 15, 1, dv(x.vCBSMono), u"Valor da CBS monofásica"_s);
    }
    if (anyPos(m.gMonoReten.adRemIBSReten, m.gMonoReten.vIBSMonoReten, m.gMonoReten.adRemCBSReten,
               m.gMonoReten.vCBSMonoReten)) {
        const TgMonoReten &x = m.gMonoReten;
        Node *g = p->AppendChild(CriarElemento(u"gMonoReten"_s));
        campo(g, T::tcDe4, u"UB91"_s, u"qBCMonoReten"_s, 1, 15, 0, dv(x.qBCMonoReten), dRet);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemIBSReten"_s, 1, 7, 1, dv(x.adRemIBSReten), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vIBSMonoReten"_s, 1, 15, 1, dv(x.vIBSMonoReten), dV);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemCBSReten"_s, 1, 7, 1, dv(x.adRemCBSReten), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vCBSMonoReten"_s, 1, 15, 1, dv(x.vCBSMonoReten), dV);
    }
    if (anyPos(m.gMonoRet.adRemIBSRet, m.gMonoRet.vIBSMonoRet, m.gMonoRet.adRemCBSRet, m.gMonoRet.vCBSMonoRet)) {
        const TgMonoRet &x = m.gMonoRet;
        Node *g = p->AppendChild(CriarElemento(u"gMonoRet"_s));
        campo(g, T::tcDe4, u"UB91"_s, u"qBCMonoRet"_s, 1, 15, 0, dv(x.qBCMonoRet), dRet);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemIBSRet"_s, 1, 7, 1, dv(x.adRemIBSRet), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vIBSMonoRet"_s, 1, 15, 1, dv(x.vIBSMonoRet), dV);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemCBSRet"_s, 1, 7, 1, dv(x.adRemCBSRet), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vCBSMonoRet"_s, 1, 15, 1, dv(x.vCBSMonoRet), dV);
    }
    // Deferral has no quantity field, so here the test covers all the fields of the group.
    if (anyPos(m.gMonoDif.pDifIBS, m.gMonoDif.vIBSMonoDif, m.gMonoDif.pDifCBS, m.gMonoDif.vCBSMonoDif)) {
        const TgMonoDif &x = m.gMonoDif;
        Node *g = p->AppendChild(CriarElemento(u"gMonoDif"_s));
        campo(g, T::tcDe4, u"UB100"_s, u"pDifIBS"_s, 1, 7, 1, dv(x.pDifIBS), u"Percentual do diferimento do imposto monofásico"_s);
        campo(g, T::tcDe2, u"UB101"_s, u"vIBSMonoDif"_s, 1, 15, 1, dv(x.vIBSMonoDif), u"Valor do IBS mono diferido."_s);
        campo(g, T::tcDe4, u"UB102"_s, u"pDifCBS"_s, 1, 7, 1, dv(x.pDifCBS), u"Percentual do diferimento do imposto monofásico"_s);
        campo(g, T::tcDe2, u"UB103"_s, u"vCBSMonoDif"_s, 1, 15, 1, dv(x.vCBSMonoDif), u"Valor do CBS Mono diferido."_s);
    }
    // Both totals are required and written without a test, so a CST 620 item with no single-phase
    // amounts still gets a gIBSCBSMono node holding these two fields. They come from the model and
    // are not summed from the groups above.
    campo(p, T::tcDe2, u"UB104"_s, u"vTotIBSMonoItem"_s, 1, 15, 1, dv(m.vTotIBSMonoItem), u"Total de IBS Monofásico."_s);
    campo(p, T::tcDe2, u"UB105"_s, u"vTotCBSMonoItem"_s, 1, 15, 1, dv(m.vTotCBSMonoItem), u"Total da CBS Monofásica"_s);
    return node;
}

} // namespace vx::nfe
