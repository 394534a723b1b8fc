/*
 * Fills the caller's TNFe model from an NF-e document, either bare or wrapped with its protocol.
 * LerXml parses the text in Arquivo and passes on to LerDocumento, which can also be called for a
 * tree already loaded. LerDocumento finds the document element, checks its identifier and version,
 * and hands the groups to a LeitorGruposNFe that writes into the model. Structural faults raise an
 * exception, while doubtful field values go through m_campos, which lists them or, in strict mode,
 * raises. The result true means the reading reached its end, so callers still have to look at the
 * listed problems.
 */
#include "fiscal/nfe/xml/NFeXmlReader.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/nfe/xml/NFeXmlReader_p.h"

#include <cmath>
#include <stdexcept>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using detail::Node;

namespace {

// The layout versions the reader knows how to read.
bool versaoConhecida(double v)
{
    // The version comes from text converted to double, so it is compared with a tolerance: "3.10"
    // matches 3.1, while 3.2 matches none.
    for (double known : {2.0, 3.0, 3.1, 4.0})
        if (std::abs(v - known) < 1e-6)
            return true;
    return false;
}

} // namespace

bool TNFeXmlReader::LerXml()
{
    if (!NFe)
        throw EVIVoException(u"Destino não informado, informe a classe [TNFe] de destino."_s);
    if (Arquivo.isEmpty())
        throw EVIVoException(u"Arquivo xml da Nfe não carregado."_s);
    Document().Clear();
    // The text is parsed under the limits set for fiscal documents. A parse failure leaves by
    // exception, before the model is touched.
    Document().LoadFromXml(Arquivo, XmlParseLimits::documentoFiscal());
    return LerDocumento();
}

bool TNFeXmlReader::LerDocumento()
{
    if (!NFe)
        throw EVIVoException(u"Destino não informado, informe a classe [TNFe] de destino."_s);
    // Only the problem list is reset here. The model is filled as it was handed over, so fields
    // the document lacks can keep their earlier values.
    m_campos.Limpar();
    detail::LeitorGruposNFe g{*NFe, m_campos};
    const TVIVoXmlNode *root = Document().Root();
    if (!root)
        throw EVIVoException(u"Arquivo xml da Nfe não carregado."_s);
    const QString rootName = root->LocalName();
    const TVIVoXmlNode *docElement = root;
    // Set before the first field is read, because m_campos finds children by this namespace. With
    // the one of a previous document it would find nothing in a note that uses another.
    m_campos.NamespaceDocumento = root->NamespaceUri();
    if (rootName == u"nfeProc" || rootName == u"procNFe") {
        g.lerProtocolo(g.f(root, u"protNFe"));
        docElement = g.f(root, u"NFe");
    }
    // A wrapper without NFe is accepted: the protocol may have been read, and the rest of the
    // model is left alone.
    if (!docElement)
        return true;
    m_campos.NamespaceDocumento = docElement->NamespaceUri();

    const TVIVoXmlNode *infNFe = g.f(docElement, u"infNFe");
    if (!infNFe)
        throw EVIVoException(u"Arquivo xml incorreto."_s);
    if (!infNFe->HasAttribute(u"Id"_s))
        throw EVIVoException(u"Não encontrei o atributo: Id"_s);
    NFe->infNFe.ID = infNFe->Attribute(u"Id"_s);
    if (!infNFe->HasAttribute(u"versao"_s))
        throw EVIVoException(u"Não encontrei o atributo: versao"_s);
    const QString versao = infNFe->Attribute(u"versao"_s).trimmed();
    bool ok = false;
    // A comma is taken as the decimal separator, so "4,00" reads as 4.0. Text that is still no
    // number raises instead of being listed.
    const double v = QString(versao).replace(u',', u'.').toDouble(&ok);
    if (!ok)
        throw EVIVoException(u"'%1' não é um número válido para a versão do leiaute"_s.arg(versao));
    NFe->infNFe.Versao = v;
    // Not fatal in lenient mode: the version is stored, the problem is listed and the groups are
    // read. In strict mode registrar raises here, before any group of infNFe is read.
    if (!versaoConhecida(v))
        m_campos.registrar(TNFeProblemaLeitura::Tipo::VersaoNaoSuportada, u"infNFe/@versao"_s, versao,
                           u"infNFe/@versao: versão de leiaute desconhecida \"%1\"; lida pelas regras da versão mais próxima"_s.arg(versao));

    g.lerInfNFe(infNFe);
    g.lerInfNFeSupl(g.f(docElement, u"infNFeSupl"));
    // Signature belongs to the XML Signature namespace and not to the NF-e one, so a lookup
    // through m_campos, bound to the document's namespace, would miss it.
    LerSignature(docElement->Childrens().FindNs(u"Signature"_s, QString::fromLatin1(XmlDSig::Namespace)),
                 NFe->signature);
    return true;
}

namespace detail {

// Keeps three answers apart: "1" is yes, "0" is no, and a missing or empty field is tieNenhum
// without a problem. Other text, such as "2", also gives tieNenhum but is reported.
TIndicadorEx LeitorGruposNFe::simNao(Node p, const char16_t *t)
{
    const QString v = c.texto(p, QString::fromUtf16(t));
    if (v == u"1")
        return TIndicadorEx::tieSim;
    if (v == u"0")
        return TIndicadorEx::tieNao;
    if (!v.isEmpty())
        c.codigoDesconhecido(p, QString::fromUtf16(t), v, "TIndicadorEx");
    return TIndicadorEx::tieNenhum;
}

void LeitorGruposNFe::lerProtocolo(Node protNFe)
{
    Node inf = fa(protNFe, u"infProt");
    // A protocol group without infProt, or no group at all, leaves procNFe as it was.
    if (!inf)
        return;
    TProcNFe &p = nfe.procNFe;
    cod(p.tpAmb, inf, u"tpAmb", StrToTpAmb, "TVIVoTipoAmbiente", true);
    ler(p.verAplic, inf, u"verAplic");
    ler(p.chNFe, inf, u"chNFe");
    ler(p.dhRecbto, inf, u"dhRecbto");
    ler(p.nProt, inf, u"nProt");
    ler(p.digVal, inf, u"digVal");
    ler(p.cStat, inf, u"cStat");
    ler(p.xMotivo, inf, u"xMotivo");
    ler(p.cMsg, inf, u"cMsg");
    ler(p.xMsg, inf, u"xMsg");
}

void LeitorGruposNFe::lerInfNFeSupl(Node supl)
{
    if (!supl)
        return;
    QString qr = c.texto(supl, u"qrCode"_s);
    // The parser has already resolved real CDATA sections, so markers found here were written as
    // plain text. "<![CDATA[abc]]>" becomes "abc". The closing marker is searched for after the
    // opening one is removed, so that its position fits the shortened text; 9 and 3 are the
    // lengths of the two markers.
    const qsizetype open = qr.indexOf(u"<![CDATA["_s);
    if (open >= 0)
        qr.remove(open, 9);
    const qsizetype close = qr.indexOf(u"]]>"_s);
    if (close >= 0)
        qr.remove(close, 3);
    nfe.infNFeSupl.qrCode = qr;
    ler(nfe.infNFeSupl.urlChave, supl, u"urlChave");
}

void LeitorGruposNFe::lerInfNFe(Node inf)
{
    if (Node ide = f(inf, u"ide"))
        lerIde(ide);
    if (Node emitente = f(inf, u"emit"))
        lerEmit(emitente);
    if (Node avulsa = f(inf, u"avulsa"))
        lerAvulsa(avulsa);
    // Called without a test, unlike the groups around it, because lerDest sets a value of its own
    // when the recipient is missing.
    lerDest(f(inf, u"dest"));
    if (Node n = f(inf, u"retirada"))
        lerLocal(nfe.Retirada, n);
    if (Node n = f(inf, u"entrega"))
        lerLocal(nfe.Entrega, n);
    // Each autXML makes an item, even when its number is refused and read as empty, so the list
    // keeps the document's count and order.
    for (Node a : todos(inf, u"autXML"))
        nfe.autXML.New().CNPJCPF = cnpjCpf(a);
    for (Node det : todos(inf, u"det"))
        lerDet(det);
    if (Node total = f(inf, u"total"))
        lerTotal(total);
    if (Node transp = f(inf, u"transp"))
        lerTransp(transp);
    // These two get infNFe itself rather than one child, since they look for their own groups in
    // it.
    lerCobrPag(inf);
    lerFechamento(inf);
    if (Node agro = f(inf, u"agropecuario"))
        lerAgropecuario(agro);
}

void LeitorGruposNFe::lerIde(Node n)
{
    TIde &ide = nfe.Ide;
    ler(ide.cUF, n, u"cUF");
    ler(ide.cNF, n, u"cNF");
    // A code written as zeros must be written as zeros again: the key
    // builder keeps codes below -1 as eight zeros, where 0 draws a new code.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ler(ide.natOp, n, u"natOp");
    estrito(ide.indPag, n, u"indPag", StrToIndicadorPagamento);
    ler(ide.modelo, n, u"mod");
    // The number read stays in the model. A note with mod 57 is listed as a problem and, in
    // lenient mode, still read to the end with modelo 57.
    if (ide.modelo != 55 && ide.modelo != 65)
        c.registrar(TNFeProblemaLeitura::Tipo::CodigoDesconhecido, u"infNFe/ide/mod"_s, c.texto(n, u"mod"_s),
                    u"infNFe/ide/mod: modelo de documento desconhecido \"%1\""_s.arg(c.texto(n, u"mod"_s)));
    ler(ide.serie, n, u"serie");
    ler(ide.nNF, n, u"nNF");
    // Both branches fill the same model fields. The older layouts write the exit time in an
    // element of its own, hSaiEnt, while the later ones carry date and time together in dhEmi and
    // dhSaiEnt, so there hSaiEnt is left untouched.
    if (!de3()) {
        ler(ide.dEmi, n, u"dEmi");
        ler(ide.dSaiEnt, n, u"dSaiEnt");
        ide.hSaiEnt = c.hora(n, u"hSaiEnt"_s);
    } else {
        ler(ide.dEmi, n, u"dhEmi");
        ler(ide.dSaiEnt, n, u"dhSaiEnt");
    }
    ler(ide.dPrevEntrega, n, u"dPrevEntrega");
    cod(ide.tpNF, n, u"tpNF", StrTotpNF, "TTipoNFe", true);
    if (de3())
        cod(ide.idDest, n, u"idDest", StrToDestinoOperacao, "TpcnDestinoOperacao");
    ler(ide.cMunFG, n, u"cMunFG");
    ler(ide.cMunFGIBS, n, u"cMunFGIBS");
    cod(ide.tpImp, n, u"tpImp", StrToTpImp, "TVIVoTipoImpressao");
    cod(ide.tpEmis, n, u"tpEmis", StrToTpEmis, "TVIVoTipoEmissao", true);
    ler(ide.cDV, n, u"cDV");
    cod(ide.tpAmb, n, u"tpAmb", StrToTpAmb, "TVIVoTipoAmbiente", true);
    cod(ide.finNFe, n, u"finNFe", StrToFinNFe, "TpcnFinalidadeNFe");
    if (de4()) {
        estrito(ide.tpNFDebito, n, u"tpNFDebito", StrTotpNFDebito);
        estrito(ide.tpNFCredito, n, u"tpNFCredito", StrTotpNFCredito);
    }
    if (de3()) {
        cod(ide.indFinal, n, u"indFinal", StrToConsumidorFinal, "TpcnConsumidorFinal");
        cod(ide.indPres, n, u"indPres", StrToPresencaComprador, "TpcnPresencaComprador");
    }
    if (de4())
        cod(ide.indIntermed, n, u"indIntermed", StrToindIntermed, "TindIntermed");
    cod(ide.procEmi, n, u"procEmi", StrToprocEmi, "TVIVoProcessoEmissao");
    ler(ide.verProc, n, u"verProc");
    ler(ide.dhCont, n, u"dhCont");
    ler(ide.xJust, n, u"xJust");

    // A note can refer to several documents, and each NFref becomes one item of the list.
    for (Node r : todos(n, u"NFref"))
        lerReferencia(r);
    if (Node gov = f(n, u"gCompraGov")) {
        estrito(ide.gCompraGov.tpEnteGov, gov, u"tpEnteGov", StrTotpEnteGov);
        ler(ide.gCompraGov.pRedutor, gov, u"pRedutor");
        estrito(ide.gCompraGov.tpOperGov, gov, u"tpOperGov", StrTotpOperGov);
    }
    if (Node ant = f(n, u"gPagAntecipado"))
        for (Node r : todos(ant, u"refNFe"))
            ide.gPagAntecipado.New().refNFe = r->Content();
}

void LeitorGruposNFe::lerReferencia(Node n)
{
    // One item has room for every kind of reference. Those the NFref doesn't carry keep their
    // initial values, so users of the model tell the kind by which part is filled.
    TNFrefCollectionItem &r = nfe.Ide.NFref.New();
    ler(r.refNFe, n, u"refNFe");
    ler(r.refNFeSig, n, u"refNFeSig");
    if (Node nf = f(n, u"refNF")) {
        ler(r.RefNF.cUF, nf, u"cUF");
        ler(r.RefNF.AAMM, nf, u"AAMM");
        ler(r.RefNF.CNPJ, nf, u"CNPJ");
        ler(r.RefNF.modelo, nf, u"mod");
        ler(r.RefNF.serie, nf, u"serie");
        ler(r.RefNF.nNF, nf, u"nNF");
    }
    if (Node p = f(n, u"refNFP")) {
        ler(r.RefNFP.cUF, p, u"cUF");
        ler(r.RefNFP.AAMM, p, u"AAMM");
        // A refNFP may name its issuer by CNPJ or by CPF, so it goes through cnpjCpf, which also
        // checks the length. The refNF group above reads a CNPJ only.
        r.RefNFP.CNPJCPF = cnpjCpf(p);
        ler(r.RefNFP.IE, p, u"IE");
        // The model keeps this one as text, but it passes through a number on the way: "04"
        // becomes "4", and a missing mod becomes "0".
        r.RefNFP.modelo = QString::number(c.inteiro(p, u"mod"_s));
        ler(r.RefNFP.serie, p, u"serie");
        ler(r.RefNFP.nNF, p, u"nNF");
    }
    ler(r.refCTe, n, u"refCTe");
    if (Node e = f(n, u"refECF")) {
        cod(r.RefECF.modelo, e, u"mod", StrToECFModRef, "TpcnECFModRef");
        ler(r.RefECF.nECF, e, u"nECF");
        ler(r.RefECF.nCOO, e, u"nCOO");
    }
}

void LeitorGruposNFe::lerEndereco(TEndereco &e, Node n)
{
    ler(e.xLgr, n, u"xLgr");
    ler(e.nro, n, u"nro");
    ler(e.xCpl, n, u"xCpl");
    ler(e.xBairro, n, u"xBairro");
    ler(e.cMun, n, u"cMun");
    ler(e.xMun, n, u"xMun");
    ler(e.UF, n, u"UF");
    ler(e.CEP, n, u"CEP");
    ler(e.cPais, n, u"cPais");
    ler(e.xPais, n, u"xPais");
    ler(e.fone, n, u"fone");
    // Tested after the fields are read, so a country in the document is kept. An address with
    // neither element ends with 1058 and "BRASIL", and writing the model back would then include a
    // country the source did not state.
    if (e.cPais == 0)
        e.cPais = 1058;
    if (e.xPais.isEmpty())
        e.xPais = u"BRASIL"_s;
}

void LeitorGruposNFe::lerEmit(Node n)
{
    TEmit &e = nfe.Emit;
    // The issuer's CNPJ and CPF share one member. A number of the wrong length is reported and
    // leaves it empty.
    e.CNPJCPF = cnpjCpf(n);
    ler(e.xNome, n, u"xNome");
    ler(e.xFant, n, u"xFant");
    ler(e.IE, n, u"IE");
    ler(e.IEST, n, u"IEST");
    ler(e.IM, n, u"IM");
    ler(e.CNAE, n, u"CNAE");
    cod(e.CRT, n, u"CRT", StrToCRT, "TpcnCRT");
    if (Node end = f(n, u"enderEmit"))
        lerEndereco(e.EnderEmit, end);
}

void LeitorGruposNFe::lerAvulsa(Node n)
{
    TAvulsa &a = nfe.Avulsa;
    ler(a.CNPJ, n, u"CNPJ");
    ler(a.xOrgao, n, u"xOrgao");
    ler(a.matr, n, u"matr");
    ler(a.xAgente, n, u"xAgente");
    ler(a.fone, n, u"fone");
    ler(a.UF, n, u"UF");
    ler(a.nDAR, n, u"nDAR");
    ler(a.dEmi, n, u"dEmi");
    ler(a.vDAR, n, u"vDAR");
    ler(a.repEmi, n, u"repEmi");
    ler(a.dPag, n, u"dPag");
}

void LeitorGruposNFe::lerDest(Node n)
{
    TDest &d = nfe.Dest;
    // A note may have no recipient, as is common for an NFC-e. It is then marked as a
    // non-contributor and the other recipient fields are not touched.
    if (!n) {
        d.indIEDest = TindIEDest::inNaoContribuinte;
        return;
    }
    d.CNPJCPF = cnpjCpf(n);
    // Under the older layouts idEstrangeiro, indIEDest and IM are not looked for, so the model
    // keeps what it held in them even if the document has such elements.
    if (de3())
        ler(d.idEstrangeiro, n, u"idEstrangeiro");
    ler(d.xNome, n, u"xNome");
    if (de3())
        cod(d.indIEDest, n, u"indIEDest", StrToindIEDest, "TindIEDest");
    ler(d.IE, n, u"IE");
    ler(d.ISUF, n, u"ISUF");
    if (de3())
        ler(d.IM, n, u"IM");
    ler(d.Email, n, u"email");
    if (Node end = f(n, u"enderDest"))
        lerEndereco(d.EnderDest, end);
}

// Serves both the pickup and the delivery place. Here the address fields stand directly in the
// group, not in an address element below it, and a missing country stays as read: the defaults of
// lerEndereco do not apply.
void LeitorGruposNFe::lerLocal(TLocal &l, Node n)
{
    l.CNPJCPF = cnpjCpf(n);
    ler(l.xNome, n, u"xNome");
    ler(l.xLgr, n, u"xLgr");
    ler(l.nro, n, u"nro");
    ler(l.xCpl, n, u"xCpl");
    ler(l.xBairro, n, u"xBairro");
    ler(l.xMun, n, u"xMun");
    ler(l.UF, n, u"UF");
    ler(l.xPais, n, u"xPais");
    ler(l.fone, n, u"fone");
    ler(l.IE, n, u"IE");
    ler(l.Email, n, u"email");
    ler(l.cMun, n, u"cMun");
    ler(l.CEP, n, u"CEP");
    ler(l.cPais, n, u"cPais");
}

void LeitorGruposNFe::lerAgropecuario(Node n)
{
    // Each defensivo makes an item, even if it holds neither of the two fields. The transit guide
    // below is read once.
    for (Node d : todos(n, u"defensivo")) {
        auto &item = nfe.agropecuario.defensivo.New();
        if (Node x = fa(d, u"nReceituario"))
            item.nReceituario = x->Content().trimmed();
        if (Node x = fa(d, u"CPFRespTec"))
            item.CPFRespTec = x->Content().trimmed();
    }
    if (Node g = fa(n, u"guiaTransito")) {
        // Gives a null string for a child that is missing, so the text fields of the guide are
        // overwritten in either case.
        auto text = [&](const char16_t *t) {
            Node x = fa(g, t);
            return x ? x->Content().trimmed() : QString();
        };
        TguiaTransito &gt = nfe.agropecuario.guiaTransito;
        gt.UFGuia = text(u"UFGuia");
        gt.tpGuia = StrTotpGuia(text(u"tpGuia"));
        gt.serieGuia = text(u"serieGuia");
        Node ng = fa(g, u"nGuia");
        // Goes through a number, so "000123" is kept as "123" and a missing nGuia as "0". A value
        // with a letter in it also ends as "0", with a problem listed.
        gt.nGuia = QString::number(ng ? c.inteiro(g, ng->Name()) : 0);
    }
}

} // namespace detail

} // namespace vx::nfe
