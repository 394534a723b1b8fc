/*
 * Builds the later groups of the NF-e tree, from the totals to the technical contact, plus a
 * protNFe element from the stored protocol. Each method reads its part of m_nfe and returns a
 * detached node that the caller owns; optional groups come back as nullptr when the fields that
 * decide them are empty. Apart from GerarProtNFe, values go through campo with a layout id, tag,
 * size range and occurrence, while alerta and limite are called beside the writing and do not stop
 * it. Children are appended in statement order, so moving a statement moves the element in the
 * XML.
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

// The node is returned in every case and ICMSTot is always in it. ISSQNtot and retTrib depend on
// their own amounts, and ISTot on a flag. An invoice with vServ 100.00 and nothing withheld
// therefore gets ICMSTot and ISSQNtot but no retTrib.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarTotal()
{
    const TTotal &t = m_nfe.Total;
    NodePtr node = CriarElemento(u"total"_s);
    Node *g = node->AppendChild(CriarElemento(u"ICMSTot"_s));
    const TICMSTot &x = t.ICMSTot;
    // Captures g by reference on purpose: the ISSQNtot and retTrib blocks assign g to their own
    // element, and later calls then write there. Captured by value, all those fields would land in
    // ICMSTot. The texts must be string literals or live as long, because lit wraps the characters
    // without copying them.
    auto v = [&](const char16_t *id, const char16_t *tag, vx::Currency val, int occ, const char16_t *desc) {
        campo(g, T::tcDe2, lit(id), lit(tag), 1, 15, occ, cv(val), lit(desc));
    };
    // An occurrence of 1 marks the total as mandatory, and 0 marks it as optional. The two kinds
    // are interleaved here because the elements have to keep the layout order, so they cannot be
    // regrouped by kind.
    v(u"W03", u"vBC", x.vBC, 1, u"Valor da BC do ICMS");
    v(u"W04", u"vICMS", x.vICMS, 1, u"Valor do ICMS");
    v(u"W04a", u"vICMSDeson", x.vICMSDeson, 1, u"Valor do ICMS Desoneração");
    v(u"W04c", u"vFCPUFDest", x.vFCPUFDest, 0, u"Valor do ICMS");
    v(u"W04e", u"vICMSUFDest", x.vICMSUFDest, 0, u"Valor do ICMS");
    v(u"W04g", u"vICMSUFRemet", x.vICMSUFRemet, 0, u"Valor do ICMS");
    v(u"W04h", u"vFCP", x.vFCP, 1, u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    v(u"W05", u"vBCST", x.vBCST, 1, u"Valor da BC do ICMS ST");
    v(u"W06", u"vST", x.vST, 1, u"Valor TOTAL Icms substituição Tributária");
    v(u"W06a", u"vFCPST", x.vFCPST, 1, u"Valor do FCP retido por Substituição Tributária");
    v(u"W06b", u"vFCPSTRet", x.vFCPSTRet, 1, u"Valor do FCP retido por Substituição Tributária");
    v(u"W06b1", u"qBCMono", x.qBCMono, 0, u"Quantidade tributada");
    v(u"W06c", u"vICMSMono", x.vICMSMono, 0, u"Valor do ICMS próprio");
    v(u"W06c1", u"qBCMonoReten", x.qBCMonoReten, 0, u"Quantidade tributada sujeita a retenção");
    v(u"W06d", u"vICMSMonoReten", x.vICMSMonoReten, 0, u"Valor do ICMS com retenção");
    v(u"W06d1", u"qBCMonoRet", x.qBCMonoRet, 0, u"Quantidade tributada retida anteriormente");
    v(u"W06e", u"vICMSMonoRet", x.vICMSMonoRet, 0, u"Valor do ICMS retido anteriormente");
    v(u"W07", u"vProd", x.vProd, 1, u"Valor Total Bruto dos Produtos ou Serviços");
    v(u"W08", u"vFrete", x.vFrete, 1, u"Valor Total do Frete");
    v(u"W09", u"vSeg", x.vSeg, 1, u"Valor Total do Seguro");
    v(u"W10", u"vDesc", x.vDesc, 1, u"Valor do desconto");
    v(u"W11", u"vII", x.vII, 1, u"Valor do Imposto de Importação");
    v(u"W12", u"vIPI", x.vIPI, 1, u"Valor do Imposto sobre Produtos Industrializados");
    v(u"W12a", u"vIPIDevol", x.vIPIDevol, 1, u"Valor do IPI Devolvido");
    v(u"W13", u"vPIS", x.vPIS, 1, u"Valor do PIS");
    v(u"W14", u"vCOFINS", x.vCOFINS, 1, u"Valor do COFINS");
    v(u"W15", u"vOutro", x.vOutro, 1, u"Outras Despesas Acessórias");
    v(u"W16", u"vNF", x.vNF, 1, u"Valor Total do DF-e");
    v(u"W16a", u"vTotTrib", x.vTotTrib, 0, u"Valor Aproximado Total de Tributos");

    const TISSQNtot &s = t.ISSQNtot;
    // anyPos counts only amounts above zero, so 0.00 and negative values do not open the group.
    // These five alone decide; vDeducao, vISSRet and the other amounts below are written only when
    // one of the five has opened it.
    if (anyPos(s.vServ, s.vBC, s.vISS, s.vPIS, s.vCOFINS)) {
        g = node->AppendChild(CriarElemento(u"ISSQNtot"_s));
        v(u"W18", u"vServ", s.vServ, 0, u"Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
        v(u"W19", u"vBC", s.vBC, 0, u"Valor da BC do ICMS");
        v(u"W20", u"vISS", s.vISS, 0, u"Valor do Imposto sobre Serviço");
        v(u"W21", u"vPIS", s.vPIS, 0, u"Valor do PIS");
        v(u"W22", u"vCOFINS", s.vCOFINS, 0, u"Valor do COFINS");
        // The only field of this group with occurrence 1, so dCompet has to be filled whenever a
        // service amount is present.
        campo(g, T::tcDat, u"W22a"_s, u"dCompet"_s, 10, 10, 1, s.dCompet, u"Data da Prestação do Serviço"_s);
        v(u"W22b", u"vDeducao", s.vDeducao, 0, u"Valor da Dedução");
        v(u"W22c", u"vOutro", s.vOutro, 0, u"Valor Outras Deduções");
        v(u"W22d", u"vDescIncond", s.vDescIncond, 0, u"Valor Desconto Incondicionado");
        v(u"W22e", u"vDescCond", s.vDescCond, 0, u"Valor Desconto Condicionado");
        v(u"W22f", u"vISSRet", s.vISSRet, 0, u"Valor Retenção ISS");
        // The enum's "none" value is kept away from the text conversion, and the element is then
        // left out altogether.
        if (s.cRegTrib != TRegTribISSQN::RTISSNenhum)
            campo(g, T::tcStr, u"W22g"_s, u"cRegTrib"_s, 1, 1, 0, RegimeTributarioISSQNToStr(s.cRegTrib),
                  u"Código do Regime Especial de Tributação"_s);
    }
    const TretTrib &r = t.retTrib;
    // A base counts as much as a tax here: vBCIRRF 500.00 with vIRRF 0.00 still opens retTrib.
    if (anyPos(r.vRetPIS, r.vRetCOFINS, r.vRetCSLL, r.vBCIRRF, r.vIRRF, r.vBCRetPrev, r.vRetPrev)) {
        g = node->AppendChild(CriarElemento(u"retTrib"_s));
        v(u"W24", u"vRetPIS", r.vRetPIS, 0, u"Valor Retido do PIS");
        v(u"W25", u"vRetCOFINS", r.vRetCOFINS, 0, u"Valor Retido do COFINS");
        v(u"W26", u"vRetCSLL", r.vRetCSLL, 0, u"Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
        v(u"W27", u"vBCIRRF", r.vBCIRRF, 0, u"Base de Cálculo do IRRF");
        v(u"W28", u"vIRRF", r.vIRRF, 0, u"Valor do Imposto de Renda Retido na Fonte");
        v(u"W29", u"vBCRetPrev", r.vBCRetPrev, 0, u"Base de Cálculo da Retenção da Previdência Social");
        v(u"W30", u"vRetPrev", r.vRetPrev, 0, u"Valor da Retenção da Previdência Social");
    }
    // The flag decides, not the amount: with m_gerarISTot set, ISTot is created and vIS is passed
    // as mandatory even at zero.
    if (m_gerarISTot) {
        Node *is = node->AppendChild(CriarElemento(u"ISTot"_s));
        campo(is, T::tcDe2, u"W33"_s, u"vIS"_s, 1, 15, 1, dv(t.ISTot.vIS), u"Valor total do IS"_s);
    }
    // The result goes in unchecked, and it is nullptr when FpGerarGrupoIBSCBSTot is off.
    node->AppendChild(GerarIBSCBSTot());
    // Belongs to total itself, after all the groups, which is why it names node as the parent
    // instead of using g.
    campo(node.get(), T::tcDe2, u"W60"_s, u"vNFTot"_s, 1, 15, 0, dv(t.vNFTot),
          u"Valor Total da NF considerando os impostos por fora IBS, CBS e IS"_s);
    return node;
}

// Builds the IBS and CBS totals, or nothing when the group is switched off. Once it is on, the
// node and vBCIBSCBS are written even if every amount is zero; the inner groups gIBS, gCBS, gMono
// and gEstornoCred each need a positive amount of their own.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIBSCBSTot()
{
    if (!FpGerarGrupoIBSCBSTot)
        return nullptr;
    const TIBSCBSTot &t = m_nfe.Total.IBSCBSTot;
    NodePtr node = CriarElemento(u"IBSCBSTot"_s);
    Node *p = node.get();
    // Unlike the helper in GerarTotal, this one takes the parent as an argument, since the IBS
    // fields alternate between nested elements. The occurrence is fixed at 1, so once a group is
    // open all its fields are passed as mandatory, zeros included.
    auto v = [&](Node *g, const char16_t *id, const char16_t *tag, const Decimal &val, const char16_t *desc, int max = 15) {
        campo(g, T::tcDe2, lit(id), lit(tag), 1, max, 1, dv(val), lit(desc));
    };
    v(p, u"W35", u"vBCIBSCBS", t.vBCIBSCBS, u"Valor total da BC do IBS e da CBS");
    const TgIBSTot &i = t.gIBS;
    // vIBSUF and vIBSMun are not tested, so the combined vIBS has to be filled for them to count.
    // With vIBS 10.00 and everything else zero, gIBS still gets complete gIBSUF and gIBSMun
    // children.
    if (anyPos(i.vIBS, i.gIBSUFTot.vDif, i.gIBSMunTot.vDif, i.gIBSUFTot.vDevTrib, i.gIBSMunTot.vDevTrib, i.vCredPres,
               i.vCredPresCondSus)) {
        Node *g = p->AppendChild(CriarElemento(u"gIBS"_s));
        Node *uf = g->AppendChild(CriarElemento(u"gIBSUF"_s));
        v(uf, u"W38", u"vDif", i.gIBSUFTot.vDif, u"Valor do Diferimento");
        v(uf, u"W39", u"vDevTrib", i.gIBSUFTot.vDevTrib, u"Valor do tributo devolvido");
        v(uf, u"W41", u"vIBSUF", i.gIBSUFTot.vIBSUF, u"Valor do IBS de competência da UF");
        Node *mun = g->AppendChild(CriarElemento(u"gIBSMun"_s));
        v(mun, u"W43", u"vDif", i.gIBSMunTot.vDif, u"Valor do Diferimento");
        v(mun, u"W44", u"vDevTrib", i.gIBSMunTot.vDevTrib, u"Valor do tributo devolvido");
        v(mun, u"W46", u"vIBSMun", i.gIBSMunTot.vIBSMun, u"Valor do IBS de competência do Município");
        // Back on g: the combined total and the presumed credits are siblings of gIBSUF and
        // gIBSMun and follow both.
        v(g, u"W48", u"vIBS", i.vIBS, u"Valor da IBS");
        v(g, u"W48", u"vCredPres", i.vCredPres, u"Valor do Crédito Presumido");
        v(g, u"W49", u"vCredPresCondSus", i.vCredPresCondSus, u"Valor do Crédito Presumido em condição suspensiva.");
    }
    const TgCBSTot &c = t.gCBS;
    if (anyPos(c.vCBS, c.vDif, c.vDevTrib, c.vCredPres, c.vCredPresCondSus)) {
        Node *g = p->AppendChild(CriarElemento(u"gCBS"_s));
        v(g, u"W53", u"vDif", c.vDif, u"Valor do Diferimento");
        v(g, u"W54", u"vDevTrib", c.vDevTrib, u"Valor do tributo devolvido");
        v(g, u"W56", u"vCBS", c.vCBS, u"Valor da CBS");
        v(g, u"W56a", u"vCredPres", c.vCredPres, u"Valor total do crédito presumido");
        v(g, u"W56b", u"vCredPresCondSus", c.vCredPresCondSus, u"Valor do Crédito Presumido em condição suspensiva.");
    }
    const TgMono &m = t.gMono;
    // One positive amount among the six brings in all six fields. With only vIBSMonoRet at 3.00,
    // the other five are passed as zeros.
    if (anyPos(m.vIBSMono, m.vCBSMono, m.vIBSMonoReten, m.vCBSMonoReten, m.vIBSMonoRet, m.vCBSMonoRet)) {
        Node *g = p->AppendChild(CriarElemento(u"gMono"_s));
        v(g, u"W58", u"vIBSMono", m.vIBSMono, u"Valor do IBS monofásico");
        v(g, u"W59", u"vCBSMono", m.vCBSMono, u"Valor da CBS monofásica");
        v(g, u"W58", u"vIBSMonoReten", m.vIBSMonoReten, u"Valor do IBS monofásico sujeito a retenção");
        v(g, u"W59", u"vCBSMonoReten", m.vCBSMonoReten, u"Valor total da CBS monofásica sujeita a retenção");
        v(g, u"W58", u"vIBSMonoRet", m.vIBSMonoRet, u"Valor do IBS monofásico retido anteriormente");
        v(g, u"W59", u"vCBSMonoRet", m.vCBSMonoRet, u"Valor da CBS monofásica retida anteriormente");
    }
    const TgEstornoCred &e = t.gEstornoCred;
    if (anyPos(e.vIBSEstCred, e.vCBSEstCred)) {
        Node *g = p->AppendChild(CriarElemento(u"gEstornoCred"_s));
        v(g, u"#1", u"vIBSEstCred", e.vIBSEstCred, u"Valor do IBS a ser estornado", 7);
        v(g, u"#1", u"vCBSEstCred", e.vCBSEstCred, u"Valor do CBS a ser estornado");
    }
    return node;
}

// Always returns a transp node, because modFrete is mandatory even when nothing is shipped. The
// carrier, withheld ICMS and vehicle groups are added only when they have content, and trailers
// and volumes once per list entry.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarTransp()
{
    const TTransp &t = m_nfe.Transp;
    NodePtr node = CriarElemento(u"transp"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"X02"_s, u"modFrete"_s, 1, 1, 1, modFreteToStr(t.modFrete), u"Modalidade do Frete"_s);
    const TTransporta &tr = t.Transporta;
    // Joining the texts before trimming tests all six at once: the group opens if any of them
    // holds something other than white space.
    if (!(tr.CNPJCPF + tr.xNome + tr.IE + tr.xEnder + tr.xMun + tr.UF).trimmed().isEmpty()) {
        Node *g = p->AppendChild(CriarElemento(u"transporta"_s));
        // Guarded because the document is optional here: a carrier known only by name gets a
        // transporta group without a CNPJ or CPF element.
        if (!tr.CNPJCPF.trimmed().isEmpty())
            g->AppendChild(GerarCNPJCPF(u"X04"_s, u"X05"_s, tr.CNPJCPF, true, true));
        campo(g, T::tcStr, u"X06"_s, u"xNome"_s, 1, 60, 0, tr.xNome, u"Razão social ou Nome"_s);
        // The word ISENTO has to pass as text; digitsOf in the other branch would reduce it to an
        // empty string.
        if (tr.IE.trimmed() == u"ISENTO")
            campo(g, T::tcStr, u"X07"_s, u"IE"_s, 2, 14, 0, tr.IE, u"Inscrição Estadual"_s);
        else {
            // Drops punctuation so that only digits reach the XML: "123.456-7" becomes "1234567".
            // The check that follows receives the registration as it was typed, together with the
            // UF.
            campo(g, T::tcStr, u"X07"_s, u"IE"_s, 2, 14, 0, digitsOf(tr.IE), u"Inscrição Estadual"_s);
            if (m_opcoes->ValidarInscricoes && !tr.IE.isEmpty() && !ValidarIE(tr.IE, tr.UF))
                alerta(u"X07"_s, u"IE"_s, u"Inscrição Estadual"_s, kInvalido());
        }
        campo(g, T::tcStr, u"X08"_s, u"xEnder"_s, 1, 60, 0, tr.xEnder, u"Endereço Completo"_s);
        campo(g, T::tcStr, u"X09"_s, u"xMun"_s, 1, 60, 0, tr.xMun, u"Nome do município"_s);
        // A blank UF is skipped and raises no alert. A filled one is written first and checked
        // afterwards, so an unknown UF is both present in the XML and reported.
        if (!tr.UF.trimmed().isEmpty()) {
            campo(g, T::tcStr, u"X10"_s, u"UF"_s, 1, 2, 0, tr.UF, u"Sigla da UF"_s);
            if (!ValidarUF(tr.UF))
                alerta(u"X10"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido());
        }
    }
    const TretTransp &rt = t.retTransp;
    // Any single item opens the group: a positive amount or rate, a CFOP that is not blank, or a
    // municipality code above zero. All six fields are then passed as mandatory.
    if (anyPos(rt.vServ, rt.vBCRet, rt.pICMSRet, rt.vICMSRet) || !rt.CFOP.trimmed().isEmpty() || rt.cMunFG > 0) {
        Node *g = p->AppendChild(CriarElemento(u"retTransp"_s));
        campo(g, T::tcDe2, u"X12"_s, u"vServ"_s, 1, 15, 1, cv(rt.vServ),
              u"Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"_s);
        campo(g, T::tcDe2, u"X13"_s, u"vBCRet"_s, 1, 15, 1, cv(rt.vBCRet), u"BC da Retenção do ICMS"_s);
        campo(g, T::tcDe2, u"X14"_s, u"pICMSRet"_s, 1, 5, 1, cv(rt.pICMSRet), u"Alíquota da Retenção"_s);
        campo(g, T::tcDe2, u"X15"_s, u"vICMSRet"_s, 1, 15, 1, cv(rt.vICMSRet), u"Valor do ICMS Retido"_s);
        // A code typed as "5.353" has to lose its dot to fit the exact length of 4, giving "5353".
        campo(g, T::tcEsp, u"X16"_s, u"CFOP"_s, 4, 4, 1, digitsOf(rt.CFOP), u"CFOP"_s);
        campo(g, T::tcStr, u"X17"_s, u"cMunFG"_s, 7, 7, 1, rt.cMunFG, u"Código do Município FG"_s);
        // Runs whenever the group is open, so a cMunFG left at 0 is submitted to the check as
        // well.
        if (!ValidarMunicipio(rt.cMunFG))
            alerta(u"X17"_s, u"cMunFG"_s, u"Código do Município FG"_s, kInvalido());
    }
    const TveicTransp &vt = t.veicTransp;
    // A UF or RNTC without a plate is enough to open the group, and placa is then passed as
    // mandatory with 6 to 7 characters.
    if (!(vt.placa + vt.UF + vt.RNTC).trimmed().isEmpty()) {
        Node *g = p->AppendChild(CriarElemento(u"veicTransp"_s));
        campo(g, T::tcStr, u"X19"_s, u"placa"_s, 6, 7, 1, vt.placa, u"Placa do Veículo"_s);
        campo(g, T::tcStr, u"X20"_s, u"UF"_s, 2, 2, 0, vt.UF, u"Sigla da UF"_s);
        if (!vt.UF.isEmpty() && !ValidarUF(vt.UF))
            alerta(u"X20"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido());
        campo(g, T::tcStr, u"X21"_s, u"RNTC"_s, 1, 20, 0, vt.RNTC, u"Registro Nacional de Transportador de Carga (ANTT)"_s);
    }
    // The maximum is 5, but the loop below does not stop there: each trailer in the list is
    // written whatever the count.
    limite(t.Reboque.Count(), 5, u"X22"_s, u"reboque"_s, u"Reboque"_s);
    for (int i = 0; i < t.Reboque.Count(); ++i) {
        const TReboqueCollectionItem &r = t.Reboque.Items(i);
        Node *g = p->AppendChild(CriarElemento(u"reboque"_s));
        campo(g, T::tcStr, u"X23"_s, u"placa"_s, 6, 7, 1, r.placa, u"Placa do Veículo"_s);
        campo(g, T::tcStr, u"X24"_s, u"UF"_s, 2, 2, 0, r.UF, u"Sigla da UF"_s);
        if (!r.UF.isEmpty() && !ValidarUF(r.UF))
            alerta(u"X24"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido());
        campo(g, T::tcStr, u"X25"_s, u"RNTC"_s, 1, 20, 0, r.RNTC, u"Registro Nacional de Transportador de Carga (ANTT)"_s);
    }
    // Wagon and ferry are plain fields of transp, not groups. They have to stay between the
    // trailers and the volumes to keep the layout order.
    campo(p, T::tcStr, u"X25a"_s, u"vagao"_s, 1, 20, 0, t.vagao, u"Identificação do vagão"_s);
    campo(p, T::tcStr, u"X25b"_s, u"balsa"_s, 1, 20, 0, t.balsa, u"Identificação da balsa"_s);
    // Each entry gives a vol element even if it is blank, with qVol passed as mandatory. The two
    // weights use the three-decimal type, unlike the two-decimal money fields.
    for (int i = 0; i < t.Vol.Count(); ++i) {
        const TVolCollectionItem &vol = t.Vol.Items(i);
        Node *g = p->AppendChild(CriarElemento(u"vol"_s));
        campo(g, T::tcInt, u"X27"_s, u"qVol"_s, 1, 15, 1, vol.qVol, u"Quantidade de volumes transportados"_s);
        campo(g, T::tcStr, u"X28"_s, u"esp"_s, 1, 60, 0, vol.esp, u"Espécie dos volumes transportados"_s);
        campo(g, T::tcStr, u"X29"_s, u"marca"_s, 1, 60, 0, vol.marca, u"Marca dos volumes transportados"_s);
        campo(g, T::tcStr, u"X30"_s, u"nVol"_s, 1, 60, 0, vol.nVol, u"Numeração dos volumes transportados"_s);
        campo(g, T::tcDe3, u"X31"_s, u"pesoL"_s, 1, 15, 0, cv(vol.pesoL), u"Peso Líquido (em kg)"_s);
        campo(g, T::tcDe3, u"X32"_s, u"pesoB"_s, 1, 15, 0, cv(vol.pesoB), u"Peso Bruto (em kg)"_s);
        // Each seal gets a lacres element of its own, so a volume with three seals has three
        // lacres children holding one nLacre each.
        for (int k = 0; k < vol.Lacres.Count(); ++k) {
            Node *l = g->AppendChild(CriarElemento(u"lacres"_s));
            campo(l, T::tcStr, u"X34"_s, u"nLacre"_s, 1, 60, 1, vol.Lacres.Items(k).nLacre, u"Número dos Lacres"_s);
        }
    }
    return node;
}

// Returns nullptr only when there is neither invoice data nor an instalment. Two entries in Dup
// and an empty Fat give a cobr node with two dup children and no fat.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCobr()
{
    const TCobr &c = m_nfe.Cobr;
    // Kept in a variable because it is needed twice: for the early return and again to decide on
    // the fat element.
    const bool fat = !c.Fat.nFat.trimmed().isEmpty() || anyPos(c.Fat.vOrig, c.Fat.vDesc, c.Fat.vLiq);
    if (!fat && c.Dup.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"cobr"_s);
    if (fat) {
        // The option turns all four fat fields mandatory or optional together. It does not affect
        // whether the fat element itself is created.
        const int occ = m_opcoes->CamposFatObrigatorios ? 1 : 0;
        Node *g = node->AppendChild(CriarElemento(u"fat"_s));
        campo(g, T::tcStr, u"Y03"_s, u"nFat"_s, 1, 60, occ, c.Fat.nFat, u"Número da fatura"_s);
        campo(g, T::tcDe2, u"Y04"_s, u"vOrig"_s, 1, 15, occ, cv(c.Fat.vOrig), u"Valor Original da Fatura"_s);
        campo(g, T::tcDe2, u"Y05"_s, u"vDesc"_s, 1, 15, occ, cv(c.Fat.vDesc), u"Valor do desconto"_s);
        campo(g, T::tcDe2, u"Y06"_s, u"vLiq"_s, 1, 15, occ, cv(c.Fat.vLiq), u"Valor Líquido da Fatura"_s);
    }
    for (int i = 0; i < c.Dup.Count(); ++i) {
        const TDupCollectionItem &d = c.Dup.Items(i);
        Node *g = node->AppendChild(CriarElemento(u"dup"_s));
        campo(g, T::tcStr, u"Y08"_s, u"nDup"_s, 1, 60, 1, d.nDup, u"Número da duplicata"_s);
        campo(g, T::tcDat, u"Y09"_s, u"dVenc"_s, 10, 10, 1, d.dVenc, u"Data de vencimento"_s);
        campo(g, T::tcDe2, u"Y10"_s, u"vDup"_s, 1, 15, 1, cv(d.vDup), u"Valor da duplicata"_s);
    }
    // Placed after the loop, so all instalments are already in the tree when the maximum of 120 is
    // checked.
    limite(c.Dup.Count(), 120, u"Y07"_s, u"dup"_s, u"Numero do item"_s);
    return node;
}

// Never returns nullptr: with no payments the node is still built, and the alert is what tells the
// caller. Each payment becomes one detPag, and the change amount closes the group.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPag()
{
    const TpagCollection &pag = m_nfe.pag;
    NodePtr node = CriarElemento(u"pag"_s);
    if (pag.Count() == 0)
        // The layout asks for at least one detPag; a sale without payment
        // uses tPag 90 ("sem pagamento").
        alerta(u"YA01a"_s, u"detPag"_s, u"Grupo Detalhamento da Forma de Pagamento"_s, kNenhum());
    for (int i = 0; i < pag.Count(); ++i) {
        const TpagCollectionItem &x = pag.Items(i);
        Node *g = node->AppendChild(CriarElemento(u"detPag"_s));
        campo(g, T::tcStr, u"YA01b"_s, u"indPag"_s, 1, 1, 0, IndicadorPagamentoToStr(x.indPag),
              u"Indicador da forma de pagamento"_s);
        campo(g, T::tcStr, u"YA02"_s, u"tPag"_s, 2, 2, 1, FormaPagamentoToStr(x.tPag), u"Forma de Pagamento"_s);
        campo(g, T::tcStr, u"YA02a"_s, u"xPag"_s, 2, 60, 0, x.xPag, u"Descrição da forma de Pagamento"_s);
        campo(g, T::tcDe2, u"YA03"_s, u"vPag"_s, 1, 15, 1, cv(x.vPag), u"Valor do Pagamento"_s);
        campo(g, T::tcDat, u"YA03a"_s, u"dPag"_s, 10, 10, 0, x.dPag, u"Data de pagamento do Documento de Arrecadação"_s);
        // CNPJPag and UFPag go as a pair: filling one of them makes both mandatory, so the missing
        // half is passed to campo empty instead of being skipped.
        if (!x.CNPJPag.isEmpty() || !x.UFPag.isEmpty()) {
            campo(g, T::tcStr, u"YA03c"_s, u"CNPJPag"_s, 14, 14, 1, x.CNPJPag, u"CNPJ Transacional do Pagamento"_s);
            campo(g, T::tcStr, u"YA03d"_s, u"UFPag"_s, 2, 2, 1, x.UFPag,
                  u"UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"_s);
        }
        // tpIntegra alone decides on the card group. With tiNaoInformado, a filled cAut, tBand or
        // CNPJ is not written.
        if (x.tpIntegra != TtpIntegra::tiNaoInformado) {
            Node *c = g->AddChild(u"card"_s);
            campo(c, T::tcStr, u"YA04a"_s, u"tpIntegra"_s, 1, 1, 1, TipoIntegracaoPagamentoToStr(x.tpIntegra),
                  u"Tipo de Integração para pagamento"_s);
            campo(c, T::tcStr, u"YA05"_s, u"CNPJ"_s, 14, 14, 0, x.CNPJ, u"CNPJ(MF)"_s);
            campo(c, T::tcStr, u"YA06"_s, u"tBand"_s, 2, 2, 0, BandeiraCartaoToStr(x.tBand),
                  u"Bandeira da Operadora de Cartão"_s);
            campo(c, T::tcStr, u"YA07"_s, u"cAut"_s, 1, 128, 0, x.cAut, u"Número da Autorização"_s);
            campo(c, T::tcStr, u"YA07a"_s, u"CNPJReceb"_s, 14, 14, 0, x.CNPJReceb, u"CNPJ do beneficiário do pagamento"_s);
            campo(c, T::tcStr, u"YA07b"_s, u"idTermPag"_s, 0, 40, 0, x.idTermPag, u"Identificador do terminal de pagamento"_s);
        }
    }
    // The change belongs to the whole collection, not to one payment, so it is a sibling of the
    // detPag elements and comes after the last of them.
    campo(node.get(), T::tcDe2, u"YA09"_s, u"vTroco"_s, 1, 15, 0, cv(pag.vTroco), u"Valor do Pagamento"_s);
    limite(pag.Count(), 100, u"YA01"_s, u"pag"_s, {});
    return node;
}

// Either field is enough to create the group, but both are then mandatory: an intermediary CNPJ
// without idCadIntTran is still written out with the second field passed empty.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfIntermed()
{
    const TinfIntermed &x = m_nfe.infIntermed;
    if (x.CNPJ.trimmed().isEmpty() && x.idCadIntTran.trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"infIntermed"_s);
    campo(node.get(), T::tcStr, u"YB02"_s, u"CNPJ"_s, 14, 14, 1, x.CNPJ, u"CNPJ do Intermediador da Transação"_s);
    campo(node.get(), T::tcStr, u"YB03"_s, u"idCadIntTran"_s, 2, 60, 1, x.idCadIntTran,
          u"Nome do usuário ou identificação do perfil do vendedor no site do intermediador"_s);
    return node;
}

// Five sources can justify the group: two texts and three lists. Blank texts do not count, while
// one list entry does, whatever it contains. The lists follow the texts in the fixed order
// obsCont, obsFisco, procRef.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfAdic()
{
    const TInfAdic &a = m_nfe.InfAdic;
    if (a.infAdFisco.trimmed().isEmpty() && a.infCpl.trimmed().isEmpty() && a.obsCont.Count() == 0 &&
        a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"infAdic"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"Z02"_s, u"infAdFisco"_s, 1, 2000, 0, a.infAdFisco, u"Informações adicionais de interesse do Fisco"_s);
    campo(p, T::tcStr, u"Z03"_s, u"infCpl"_s, 1, 5000, 0, a.infCpl, u"Informações complementares de interesse do Contribuinte"_s);
    // Checks the count against 10 before the loop, which nevertheless writes every entry; obsFisco
    // is handled the same way.
    limite(a.obsCont.Count(), 10, u"Z04"_s, u"obsCont"_s, u"Observações de interesse do Contribuite"_s);
    for (int i = 0; i < a.obsCont.Count(); ++i)
        GerarObs(p, u"obsCont"_s, a.obsCont.Items(i).xCampo, a.obsCont.Items(i).xTexto, u"ZO5"_s, u"Z06"_s);
    limite(a.obsFisco.Count(), 10, u"Z07"_s, u"obsFisco"_s, u"Observações de interesse do Fisco"_s);
    for (int i = 0; i < a.obsFisco.Count(); ++i)
        GerarObs(p, u"obsFisco"_s, a.obsFisco.Items(i).xCampo, a.obsFisco.Items(i).xTexto, u"ZO8"_s, u"Z09"_s);
    for (int i = 0; i < a.procRef.Count(); ++i) {
        const TprocRefCollectionItem &r = a.procRef.Items(i);
        Node *g = p->AppendChild(CriarElemento(u"procRef"_s));
        campo(g, T::tcStr, u"Z11"_s, u"nProc"_s, 1, 60, 1, r.nProc, u"Identificador do processo ou ato concessório"_s);
        campo(g, T::tcStr, u"Z12"_s, u"indProc"_s, 1, 1, 1, indProcToStr(r.indProc), u"Indicador da origem do processo"_s);
        // tpAto is optional: taNenhum leaves the element out, so that value is never converted to
        // text.
        if (r.tpAto != TtpAto::taNenhum)
            campo(g, T::tcStr, u"Z13"_s, u"tpAto"_s, 2, 2, 0, tpAtoToStr(r.tpAto), u"Tipo do Ato Concessório"_s);
    }
    limite(a.procRef.Count(), 100, u"Z10"_s, u"procRef"_s, u"Observações de interesse do Fisco"_s);
    return node;
}

// Opens on the exit UF or the boarding place; xLocDespacho alone does not create the group. Both
// deciding fields are mandatory once it is open.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarExporta()
{
    const TExporta &e = m_nfe.exporta;
    if (e.UFSaidaPais.trimmed().isEmpty() && e.xLocExporta.trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"exporta"_s);
    const QString desc = u"Sigla da UF onde ocorrerá o embarque dos produtos"_s;
    campo(node.get(), T::tcStr, u"ZA02"_s, u"UFSaidaPais"_s, 2, 2, 1, e.UFSaidaPais, desc);
    // Not guarded against an empty UF, unlike the carrier check in GerarTransp, because the field
    // is mandatory here. With only xLocExporta filled, the empty UF is passed to the check too.
    if (!ValidarUF(e.UFSaidaPais))
        alerta(u"ZA02"_s, u"UFSaidaPais"_s, desc, kInvalido());
    campo(node.get(), T::tcStr, u"ZA03"_s, u"xLocExporta"_s, 1, 60, 1, e.xLocExporta,
          u"Local onde ocorrerá o embarque dos produtos"_s);
    campo(node.get(), T::tcStr, u"ZA04"_s, u"xLocDespacho"_s, 1, 60, 0, e.xLocDespacho, u"Local de Despacho"_s);
    return node;
}

// The three texts are joined and trimmed, so one of them is enough to create the group. All are
// optional, and those left blank are passed that way.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCompra()
{
    const TCompra &c = m_nfe.compra;
    if ((c.xNEmp + c.xPed + c.xCont).trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"compra"_s);
    campo(node.get(), T::tcStr, u"ZB02"_s, u"xNEmp"_s, 1, 22, 0, c.xNEmp, u"Nota de Empenho"_s);
    campo(node.get(), T::tcStr, u"ZB03"_s, u"xPed"_s, 1, 60, 0, c.xPed, u"Pedido"_s);
    campo(node.get(), T::tcStr, u"ZB04"_s, u"xCont"_s, 1, 60, 0, c.xCont, u"Contrato"_s);
    return node;
}

// Only the harvest, the reference and the two lists decide on the group; totals such as qTotMes or
// vFor do not create it by themselves. Once it exists, those totals are all mandatory.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCana()
{
    const Tcana &c = m_nfe.cana;
    if (c.safra.trimmed().isEmpty() && c.ref.trimmed().isEmpty() && c.fordia.Count() == 0 && c.deduc.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"cana"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"ZC02"_s, u"safra"_s, 4, 9, 0, c.safra, u"Identificação da safra"_s);
    campo(p, T::tcStr, u"ZC03"_s, u"ref"_s, 4, 9, 0, c.ref, u"Mês e ano de referência"_s);
    limite(c.fordia.Count(), 31, u"ZC04"_s, u"forDia"_s, u"Grupo de Fornecimento diário de cana"_s);
    for (int i = 0; i < c.fordia.Count(); ++i) {
        Node *g = p->AppendChild(CriarElemento(u"forDia"_s));
        // The day is an attribute of forDia and the quantity is its child, so campo sees only the
        // quantity and the day number goes out without a size check.
        g->SetAttribute(u"dia"_s, QString::number(c.fordia.Items(i).dia));
        campo(g, T::tcDe10, u"ZC06"_s, u"qtde"_s, 11, 21, 1, cv(c.fordia.Items(i).qtde), u"Quantidade"_s);
    }
    // The three quantity totals sit between the daily deliveries and the deductions, and the money
    // totals come after the deductions. They are copied from the model; nothing is summed here.
    campo(p, T::tcDe10, u"ZC07"_s, u"qTotMes"_s, 1, 21, 1, dv(c.qTotMes), u"Quantidade Total do Mês"_s);
    campo(p, T::tcDe10, u"ZC08"_s, u"qTotAnt"_s, 1, 21, 1, dv(c.qTotAnt), u"Quantidade Total Anterior"_s);
    campo(p, T::tcDe10, u"ZC09"_s, u"qTotGer"_s, 1, 21, 1, dv(c.qTotGer), u"Quantidade Total Geral"_s);
    limite(c.deduc.Count(), 10, u"ZC10"_s, u"deduc"_s, u"Grupo de Deduções – Taxas e Contribuições"_s);
    for (int i = 0; i < c.deduc.Count(); ++i) {
        Node *g = p->AppendChild(CriarElemento(u"deduc"_s));
        campo(g, T::tcStr, u"ZC11"_s, u"xDed"_s, 1, 60, 1, c.deduc.Items(i).xDed, u"Descrição da Dedução"_s);
        campo(g, T::tcDe2, u"ZC12"_s, u"vDed"_s, 1, 15, 1, cv(c.deduc.Items(i).vDed), u"Valor da Dedução"_s);
    }
    campo(p, T::tcDe2, u"ZC13"_s, u"vFor"_s, 1, 15, 1, cv(c.vFor), u"Valor dos Fornecimentos"_s);
    campo(p, T::tcDe2, u"ZC14"_s, u"vTotDed"_s, 1, 15, 1, cv(c.vTotDed), u"Valor Total da Dedução"_s);
    campo(p, T::tcDe2, u"ZC15"_s, u"vLiqFor"_s, 1, 15, 1, cv(c.vLiqFor), u"Valor Líquido dos Fornecimentos"_s);
    return node;
}

// The CNPJ decides on the group. Without it nothing is written, even if contact, e-mail and phone
// are filled; with it, those three are mandatory.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfRespTec()
{
    const TinfRespTec &r = m_nfe.infRespTec;
    if (r.CNPJ.isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"infRespTec"_s);
    Node *p = node.get();
    p->AppendChild(GerarCampoCNPJ(u"#82"_s, r.CNPJ, 1058, true));
    campo(p, T::tcStr, u"#083"_s, u"xContato"_s, 2, 60, 1, r.xContato, u"Nome da pessoa a ser contatada"_s);
    campo(p, T::tcStr, u"#084"_s, u"email"_s, 6, 60, 1, r.email, u"Endereço de E-mail"_s);
    campo(p, T::tcStr, u"#085"_s, u"fone"_s, 7, 12, 1, r.fone, u"Telefone"_s);
    // The identifier and the hash only make sense together, so both are skipped unless IdCSRT is
    // not zero and CSRT has text.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        campo(p, T::tcInt, u"#086"_s, u"idCSRT"_s, 2, 2, 1, IdCSRT,
              u"Identificador do código de segurança do responsável técnico"_s);
        // The token itself is not written, only a hash computed from it and the access key.
        // FpChaveNFe must therefore hold the key of this document before the method runs.
        campo(p, T::tcStr, u"#087"_s, u"hashCSRT"_s, 28, 28, 1, CalcularHashCSRT(CSRT, FpChaveNFe),
              u"Hash do token do código de segurança do responsável técnico"_s);
    }
    return node;
}

// Builds the protocol from the fields in m_nfe.procNFe and always returns a node. Texts are set
// directly instead of through campo, so empty values still give their elements and no size is
// checked.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarProtNFe()
{
    const TProcNFe &pr = m_nfe.procNFe;
    NodePtr node = Document().CreateElement(u"protNFe"_s);
    // Formatted with two decimals, so a version of 4 is written as "4.00".
    node->SetAttribute(u"versao"_s, versaoTexto(m_nfe.infNFe.Versao));
    Node *inf = node->AddChild(u"infProt"_s);
    inf->AddChild(u"tpAmb"_s)->setText(TpAmbToStr(pr.tpAmb));
    inf->AddChild(u"verAplic"_s)->setText(pr.verAplic);
    inf->AddChild(u"chNFe"_s)->setText(pr.chNFe);
    inf->AddChild(u"dhRecbto"_s)->setText(dataHoraUTC(pr.dhRecbto));
    inf->AddChild(u"nProt"_s)->setText(pr.nProt);
    inf->AddChild(u"digVal"_s)->setText(pr.digVal);
    inf->AddChild(u"cStat"_s)->setText(QString::number(pr.cStat));
    inf->AddChild(u"xMotivo"_s)->setText(pr.xMotivo);
    return node;
}

} // namespace vx::nfe
