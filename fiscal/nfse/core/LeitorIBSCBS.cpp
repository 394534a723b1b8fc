// The IBS/CBS groups, from the INI form and from XML.
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/CamposDoIni_p.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

// Without the IBSCBSDPS section the model stays exactly as it was, and the values are not read
// either, even if their own sections are in the file.
void TNFSeRClass::LerINIIBSCBS(const vx::IniFile &ini, TIBSCBSDPS &g)
{
    const detail::Formulario f{ini, m_provedor, QuebradeLinha};
    if (!f.tem(u"IBSCBSDPS"_s))
        return;
    detail::LerForma(f, detail::FormaDoIBSCBS(), g);
    LerINIIBSCBSValores(ini, g.valores);
}

// Makes no test for a section of its own: LerINIIBSCBS calls it once the main section has been
// found.
void TNFSeRClass::LerINIIBSCBSValores(const vx::IniFile &ini, Tvalorestrib &v)
{
    detail::LerForma(detail::Formulario{ini, m_provedor, QuebradeLinha}, detail::FormaDosValoresIBSCBS(), v);
}

void TNFSeRClass::LerINIIBSCBSNfse(const vx::IniFile &ini, TIBSCBSNfse &g)
{
    const detail::Formulario f{ini, m_provedor, QuebradeLinha};
    // Same rule as the DPS form: no section, no change to the model.
    if (f.tem(u"IBSCBSNFSE"_s))
        detail::LerForma(f, detail::FormaDoIBSCBSDaNFSe(), g);
}

// ---- XML ------------------------------------------------------------------------------------

namespace {

// A null node gives a null child, so lookups can be chained through groups that are absent without
// a test at each step.
const TVIVoXmlNode *filho(const TVIVoXmlNode *no, const QString &nome)
{
    return no ? no->Childrens().FindAnyNs(nome) : nullptr;
}

// Follows the names downwards, one level each. Once a name is missing the remaining steps stay
// null, so the result is the last node or nothing.
const TVIVoXmlNode *caminho(const TVIVoXmlNode *no, std::initializer_list<const char16_t *> nomes)
{
    for (const char16_t *n : nomes)
        no = filho(no, QString::fromUtf16(n));
    return no;
}

// An absent node and an empty one both read as an empty string; the readers below build on this.
QString texto(const TVIVoXmlNode *no) { return no ? no->Content().trimmed() : QString(); }
QString texto(const TVIVoXmlNode *no, const QString &nome) { return texto(filho(no, nome)); }
int inteiro(const TVIVoXmlNode *no, const QString &nome)
{
    bool ok = false;
    const int v = texto(no, nome).toInt(&ok);
    // An absent tag, an empty one and a text such as "12x" all read as 0, so the caller cannot
    // tell them from a written 0.
    return ok ? v : 0;
}
Decimal decimal(const TVIVoXmlNode *no, const QString &nome)
{
    // The same rule as for whole numbers: what does not parse becomes zero and raises nothing.
    return Decimal::parse(texto(no, nome)).value_or(Decimal());
}
QDateTime data(const TVIVoXmlNode *no, const QString &nome)
{
    // Only the first ten characters count, so a time and zone written after the day are dropped
    // and the result is midnight. A text that is no date gives an invalid QDateTime, not today's
    // date.
    const QDate d = QDate::fromString(texto(no, nome).left(10), u"yyyy-MM-dd"_s);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}
// The CNPJ, else the CPF, of a person: both without a namespace prefix.
QString cnpjCpf(const TVIVoXmlNode *no)
{
    const QString cnpj = texto(no ? no->Childrens().Find(u"CNPJ"_s) : nullptr);
    // CNPJ wins when both tags are filled; an empty CNPJ tag falls through to the CPF.
    return cnpj.isEmpty() ? texto(no ? no->Childrens().Find(u"CPF"_s) : nullptr) : cnpj;
}
TNaoNIF naoNif(const TVIVoXmlNode *no)
{
    bool ok = false;
    // An absent tag reaches the converter as empty text, and its result is taken as it comes.
    return StrToNaoNIF(ok, texto(no, u"cNaoNIF"_s));
}

} // namespace

// Reads the group as declared in the DPS. A null node changes nothing. The optional blocks guarded
// by an "if" keep what the model held when their tag is absent, while fields read without a guard
// are overwritten with blank or zero. Lists are appended to, so reading twice into the same object
// doubles their entries.
void TNFSeRClass::LerXMLIBSCBSDPS(const TVIVoXmlNode *g, TIBSCBSDPS &d)
{
    if (!g)
        return;
    d.finNFSe = StrTofinNFSe(texto(g, u"finNFSe"_s));
    d.indFinal = StrToindFinal(texto(g, u"indFinal"_s));
    d.tpOper = StrTotpOperGovNFSe(texto(g, u"tpOper"_s));
    d.tpEnteGov = vx::dfe::StrTotpEnteGov(texto(g, u"tpEnteGov"_s));
    d.indDest = StrToindDest(texto(g, u"indDest"_s));
    d.cIndOp = texto(g, u"cIndOp"_s);
    // Both searches use the plain-name lookup, as cnpjCpf does, and not the any-namespace one of
    // filho. Each refNFSe adds one entry, in document order.
    if (const TVIVoXmlNode *refs = g->Childrens().Find(u"gRefNFSe"_s))
        for (const TVIVoXmlNode *r : refs->Childrens().FindAll(u"refNFSe"_s))
            d.gRefNFSe.New().refNFSe = texto(r);

    if (const TVIVoXmlNode *dest = filho(g, u"dest"_s)) {
        TDadosdaPessoa &p = d.dest;
        p.CNPJCPF = cnpjCpf(dest);
        p.NIF = texto(dest, u"NIF"_s);
        p.xNome = texto(dest, u"xNome"_s);
        p.fone = texto(dest, u"fone"_s);
        p.email = texto(dest, u"email"_s);
        p.cNaoNIF = naoNif(dest);
        const TVIVoXmlNode *end = filho(dest, u"end"_s);
        // An address is national or foreign, so one of the two nodes is normally null: its fields
        // then read as 0 or empty. Street, number, complement and district sit directly under
        // "end" and serve both kinds.
        const TVIVoXmlNode *nac = filho(end, u"endNac"_s);
        p.ender.endNac.cMun = inteiro(nac, u"cMun"_s);
        p.ender.endNac.CEP = texto(nac, u"CEP"_s);
        const TVIVoXmlNode *ext = filho(end, u"endExt"_s);
        // The XML holds the country as letters; the model keeps another code, so the text is
        // converted here and not copied.
        p.ender.endExt.cPais = SiglaISO2ToCodPaisBacen(texto(ext, u"cPais"_s));
        p.ender.endExt.cEndPost = texto(ext, u"cEndPost"_s);
        p.ender.endExt.xCidade = texto(ext, u"xCidade"_s);
        p.ender.endExt.xEstProvReg = texto(ext, u"xEstProvReg"_s);
        p.ender.xLgr = texto(end, u"xLgr"_s);
        p.ender.nro = texto(end, u"nro"_s);
        p.ender.xCpl = texto(end, u"xCpl"_s);
        p.ender.xBairro = texto(end, u"xBairro"_s);
    }
    if (const TVIVoXmlNode *imovel = filho(g, u"imovel"_s)) {
        TDadosimovel &i = d.imovel;
        i.inscImobFisc = texto(imovel, u"inscImobFisc"_s);
        i.cCIB = texto(imovel, u"cCIB"_s);
        const TVIVoXmlNode *end = filho(imovel, u"end"_s);
        // For the property the CEP hangs directly under "end", with no endNac level as in the
        // recipient's address. Looking for endNac here would leave it empty.
        i.ender.CEP = texto(end, u"CEP"_s);
        const TVIVoXmlNode *ext = filho(end, u"endExt"_s);
        i.ender.endExt.cEndPost = texto(ext, u"cEndPost"_s);
        i.ender.endExt.xCidade = texto(ext, u"xCidade"_s);
        i.ender.endExt.xEstProvReg = texto(ext, u"xEstProvReg"_s);
        i.ender.xLgr = texto(end, u"xLgr"_s);
        i.ender.nro = texto(end, u"nro"_s);
        i.ender.xCpl = texto(end, u"xCpl"_s);
        i.ender.xBairro = texto(end, u"xBairro"_s);
    }
    const TVIVoXmlNode *valores = filho(g, u"valores"_s);
    // All fields before this point are already filled, so a group without "valores" still gives
    // its identification, recipient and property.
    if (!valores)
        return;
    if (const TVIVoXmlNode *ree = filho(valores, u"gReeRepRes"_s)) {
        for (const TVIVoXmlNode *doc : ree->Childrens().FindAllAnyNs(u"documentos"_s)) {
            // The entry is made before its content is looked at, so even an empty "documentos"
            // adds one and the count matches the XML.
            TdocumentosCollectionItem &e = d.valores.gReeRepRes.documentos.New();
            // The guard keeps the default key type when the tag is absent, instead of what the
            // converter makes of an empty text. The two document kinds that follow need no guard:
            // absent, they read as 0 and empty strings.
            if (const TVIVoXmlNode *dfe = filho(doc, u"dFeNacional"_s)) {
                e.dFeNacional.tipoChaveDFe = StrTotipoChaveDFe(texto(dfe, u"tipoChaveDFe"_s));
                e.dFeNacional.xtipoChaveDFe = texto(dfe, u"xTipoChaveDFe"_s);
                e.dFeNacional.ChaveDFe = texto(dfe, u"chaveDFe"_s);
            }
            const TVIVoXmlNode *outro = filho(doc, u"docFiscalOutro"_s);
            e.docFiscalOutro.cMunDocFiscal = inteiro(outro, u"cMunDocFiscal"_s);
            e.docFiscalOutro.nDocFiscal = texto(outro, u"nDocFiscal"_s);
            e.docFiscalOutro.xDocFiscal = texto(outro, u"xDocFiscal"_s);
            const TVIVoXmlNode *docOutro = filho(doc, u"docOutro"_s);
            e.docOutro.nDoc = texto(docOutro, u"nDoc"_s);
            e.docOutro.xDoc = texto(docOutro, u"xDoc"_s);
            // Guarded for the same reason: the cNaoNIF of an entry without a supplier must not
            // come from converting an empty text.
            if (const TVIVoXmlNode *f = filho(doc, u"fornec"_s)) {
                e.fornec.CNPJCPF = cnpjCpf(f);
                e.fornec.NIF = texto(f, u"NIF"_s);
                e.fornec.cNaoNIF = naoNif(f);
                e.fornec.xNome = texto(f, u"xNome"_s);
            }
            e.dtEmiDoc = data(doc, u"dtEmiDoc"_s);
            e.dtCompDoc = data(doc, u"dtCompDoc"_s);
            e.tpReeRepRes = StrTotpReeRepRes(texto(doc, u"tpReeRepRes"_s));
            e.xTpReeRepRes = texto(doc, u"xTpReeRepRes"_s);
            e.vlrReeRepRes = decimal(doc, u"vlrReeRepRes"_s);
        }
    }
    // Both levels must exist; if either is missing, the whole tax group keeps the values it had.
    if (const TVIVoXmlNode *gi = caminho(valores, {u"trib", u"gIBSCBS"})) {
        TgIBSCBS &x = d.valores.trib.gIBSCBS;
        x.CST = vx::dfe::StrToCSTIBSCBS(texto(gi, u"CST"_s));
        x.cClassTrib = texto(gi, u"cClassTrib"_s);
        x.cCredPres = vx::dfe::StrTocCredPres(texto(gi, u"cCredPres"_s));
        if (const TVIVoXmlNode *r = filho(gi, u"gTribRegular"_s)) {
            // The regular-taxation situation uses the same code table as the main CST, hence the
            // same converter.
            x.gTribRegular.CSTReg = vx::dfe::StrToCSTIBSCBS(texto(r, u"CSTReg"_s));
            x.gTribRegular.cClassTribReg = texto(r, u"cClassTribReg"_s);
        }
        // The three deferral percentages are read together: when the group exists, one that is
        // missing in it becomes zero.
        if (const TVIVoXmlNode *dif = filho(gi, u"gDif"_s)) {
            x.gDif.pDifUF = decimal(dif, u"pDifUF"_s);
            x.gDif.pDifMun = decimal(dif, u"pDifMun"_s);
            x.gDif.pDifCBS = decimal(dif, u"pDifCBS"_s);
        }
    }
}

// Reads the totals the issued note carries. Unlike the DPS reader, it tests only the outer node:
// below it a missing group passes down as null, so each field is overwritten and nothing of an
// earlier read stays. A note without "uf", for example, gets zero in its three state rates.
void TNFSeRClass::LerXMLIBSCBSNfse(const TVIVoXmlNode *g, TIBSCBSNfse &d)
{
    if (!g)
        return;
    d.cLocalidadeIncid = inteiro(g, u"cLocalidadeIncid"_s);
    d.xLocalidadeIncid = texto(g, u"xLocalidadeIncid"_s);
    d.pRedutor = decimal(g, u"pRedutor"_s);
    const TVIVoXmlNode *v = filho(g, u"valores"_s);
    d.valores.vBC = decimal(v, u"vBC"_s);
    d.valores.vCalcReeRepRes = decimal(v, u"vCalcReeRepRes"_s);
    // The three levels are siblings under "valores", and each may be absent without affecting the
    // others.
    const TVIVoXmlNode *uf = filho(v, u"uf"_s), *mun = filho(v, u"mun"_s), *fed = filho(v, u"fed"_s);
    d.valores.uf.pIBSUF = decimal(uf, u"pIBSUF"_s);
    d.valores.uf.pRedAliqUF = decimal(uf, u"pRedAliqUF"_s);
    d.valores.uf.pAliqEfetUF = decimal(uf, u"pAliqEfetUF"_s);
    d.valores.mun.pIBSMun = decimal(mun, u"pIBSMun"_s);
    d.valores.mun.pRedAliqMun = decimal(mun, u"pRedAliqMun"_s);
    d.valores.mun.pAliqEfetMun = decimal(mun, u"pAliqEfetMun"_s);
    d.valores.fed.pCBS = decimal(fed, u"pCBS"_s);
    d.valores.fed.pRedAliqCBS = decimal(fed, u"pRedAliqCBS"_s);
    d.valores.fed.pAliqEfetCBS = decimal(fed, u"pAliqEfetCBS"_s);
    const TVIVoXmlNode *t = filho(g, u"totCIBS"_s);
    TtotCIBS &x = d.totCIBS;
    x.vTotNF = decimal(t, u"vTotNF"_s);
    // Same tag name as the group in the DPS, with other content: there it holds the situation and
    // class codes, here the effective rates and amounts.
    const TVIVoXmlNode *r = filho(t, u"gTribRegular"_s);
    x.gTribRegular.pAliqEfeRegIBSUF = decimal(r, u"pAliqEfeRegIBSUF"_s);
    x.gTribRegular.vTribRegIBSUF = decimal(r, u"vTribRegIBSUF"_s);
    x.gTribRegular.pAliqEfeRegIBSMun = decimal(r, u"pAliqEfeRegIBSMun"_s);
    x.gTribRegular.vTribRegIBSMun = decimal(r, u"vTribRegIBSMun"_s);
    x.gTribRegular.pAliqEfeRegCBS = decimal(r, u"pAliqEfeRegCBS"_s);
    x.gTribRegular.vTribRegCBS = decimal(r, u"vTribRegCBS"_s);
    // The tag names repeat those used elsewhere (pIBSUF, pCBS, vIBSUF), so they must be read from
    // this node; from another parent they would give a different figure.
    const TVIVoXmlNode *c = filho(t, u"gTribCompraGov"_s);
    x.gTribCompraGov.pIBSUF = decimal(c, u"pIBSUF"_s);
    x.gTribCompraGov.vIBSUF = decimal(c, u"vIBSUF"_s);
    x.gTribCompraGov.pIBSMun = decimal(c, u"pIBSMun"_s);
    x.gTribCompraGov.vIBSMun = decimal(c, u"vIBSMun"_s);
    x.gTribCompraGov.pCBS = decimal(c, u"pCBS"_s);
    x.gTribCompraGov.vCBS = decimal(c, u"vCBS"_s);
    const TVIVoXmlNode *gi = filho(t, u"gIBS"_s);
    x.gIBS.vIBSTot = decimal(gi, u"vIBSTot"_s);
    // The subgroups of gIBS are looked up again for each field; when gIBS itself is absent, filho
    // returns null and the field is zero.
    x.gIBS.gIBSCredPres.pCredPresIBS = decimal(filho(gi, u"gIBSCredPres"_s), u"pCredPresIBS"_s);
    x.gIBS.gIBSCredPres.vCredPresIBS = decimal(filho(gi, u"gIBSCredPres"_s), u"vCredPresIBS"_s);
    x.gIBS.gIBSUFTot.vDifUF = decimal(filho(gi, u"gIBSUFTot"_s), u"vDifUF"_s);
    x.gIBS.gIBSUFTot.vIBSUF = decimal(filho(gi, u"gIBSUFTot"_s), u"vIBSUF"_s);
    x.gIBS.gIBSMunTot.vDifMun = decimal(filho(gi, u"gIBSMunTot"_s), u"vDifMun"_s);
    x.gIBS.gIBSMunTot.vIBSMun = decimal(filho(gi, u"gIBSMunTot"_s), u"vIBSMun"_s);
    const TVIVoXmlNode *gc = filho(t, u"gCBS"_s);
    x.gCBS.gCBSCredPres.pCredPresCBS = decimal(filho(gc, u"gCBSCredPres"_s), u"pCredPresCBS"_s);
    x.gCBS.gCBSCredPres.vCredPresCBS = decimal(filho(gc, u"gCBSCredPres"_s), u"vCredPresCBS"_s);
    // For the CBS the deferral and the total sit directly under gCBS, while the IBS keeps them one
    // level lower, in gIBSUFTot and gIBSMunTot.
    x.gCBS.vDifCBS = decimal(gc, u"vDifCBS"_s);
    x.gCBS.vCBS = decimal(gc, u"vCBS"_s);
}

} // namespace vx::nfse
