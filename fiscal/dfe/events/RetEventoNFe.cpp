/*
 * Parses an event message into the fields of TRetEventoNFe. LerXml picks a path by the name of the
 * root element: the event part goes to lerInfEvento and on to lerDetEvento, the answers go to
 * lerRetEnvEvento. The detail is read in two steps, first the plain fields whatever the event
 * type, then the groups chosen by tpEvento. Errors thrown on the way down end in LerXml, which
 * turns them into false. Lists grow through New() and are not emptied here, so one reader object
 * serves one text.
 */
#include "fiscal/dfe/events/RetEventoNFe.h"

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/events/GruposDoEvento_p.h"
#include "fiscal/dfe/component/DFeWebService.h"
#include "fiscal/dfe/events/LeituraDoRegistro_p.h"
#include "fiscal/dfe/xml/CamposPorNome.h"
#include "fiscal/dfe/xml/XmlDocument.h"

namespace vx::dfe {

using namespace Qt::StringLiterals;
using T = TVIVoTipoEvento;
using C = TVIVoTipoCampo;

namespace {

using namespace campos;

// The default type suits amounts; callers pass tcDe4 for quantities and tcDe6 for the GPS
// coordinates.
double numero(No n, const QString &nome, C tipo = C::tcDe2) { return decimal(n, nome, tipo).toDouble(); }
vx::Currency moeda(No n, const QString &nome, C tipo = C::tcDe2) { return decimal(n, nome, tipo).toCurrency(); }
// A code the table does not know becomes teNaoMapeado instead of an error, so the remaining fields
// of the event are still read.
TVIVoTipoEvento tipoEvento(No n)
{
    bool ok = false;
    const T t = StrToTpEventoDFe(ok, texto(n, u"tpEvento"_s), u"NFe"_s);
    return ok ? t : T::teNaoMapeado;
}
// The item's own number; its position among the groups only when the
// attribute is missing.
int numeroDoItem(No grupo, int posicao)
{
    // With groups numbered "4", none, "9" the items get 4, 2 and 9: the position counts all
    // groups, not just the unnumbered ones.
    const QString a = grupo->Attribute(u"nItem"_s).trimmed();
    bool ok = false;
    const int n = a.toInt(&ok);
    return ok ? n : posicao;
}

// Appends one answer to r.retEvento. The key and the type are read here because
// LerRegistroDoEvento leaves both to its caller.
void lerRetEvento(No inf, TRetEventoNFe &r)
{
    TRetInfEvento &a = r.retEvento.New().RetInfEvento;
    a.XML = XmlDoElemento(inf->handle());
    LerRegistroDoEvento(inf, a);
    a.chNFe = texto(inf, u"chNFe"_s);
    a.tpEvento = tipoEvento(inf);
    for (No p : filhos(inf, u"chNFePend"_s))
        a.chNFePend.New().ChavePend = ObterConteudoDaTag(p, C::tcStr).toString();
}

// Also called with an envEvento or procEventoNFe element, not just a retEnvEvento, so fields may
// be absent. A retEvento without infEvento adds no item.
void lerRetEnvEvento(No n, TRetEventoNFe &r)
{
    r.versao = n->Attribute(u"versao"_s).trimmed();
    r.idLote = ObterConteudoDaTag(filho(n, u"idLote"_s), C::tcInt64).toLongLong();
    // Without this test an element that has no tpAmb of its own would overwrite the environment
    // already held in r.
    if (!texto(n, u"tpAmb"_s).isEmpty())
        r.tpAmb = ambiente(n);
    r.verAplic = texto(n, u"verAplic"_s);
    r.cOrgao = inteiro(n, u"cOrgao"_s);
    r.cStat = inteiro(n, u"cStat"_s);
    r.xMotivo = texto(n, u"xMotivo"_s);
    for (No ret : filhos(n, u"retEvento"_s))
        if (No inf = filho(ret, u"infEvento"_s))
            lerRetEvento(inf, r);
}

// One body for the seven item lists: `g` supplies the element names and, as member pointers, where
// the values go. For example, kConsumo and kConsumoZFM both read gConsumo elements, but the first
// takes qConsumo and uConsumo into d.gConsumo, the second qtde and unidade into d.gConsumoZFM. The
// element name alone therefore cannot tell the lists apart; the caller must pick `g` by event
// type.
template <class Item> void lerGrupos(No det, TDetEvento &d, const eventos::GrupoDeItens<Item> &g)
{
    int posicao = 0;
    for (No n : filhos(det, QString::fromUtf16(g.tag))) {
        Item &i = (d.*(g.lista)).New();
        i.nItem = numeroDoItem(n, ++posicao);
        i.vIBS = numero(n, u"vIBS"_s);
        i.vCBS = numero(n, u"vCBS"_s);
        if (No est = filho(n, u"gControleEstoque"_s)) {
            i.gControleEstoque.*(g.quantidade) = numero(est, QString::fromUtf16(g.tagQuantidade), C::tcDe4);
            i.gControleEstoque.*(g.unidade) = texto(est, QString::fromUtf16(g.tagUnidade));
            // A compile-time test, because the body is instantiated for every item type and these
            // members are required only of this one. The same holds for DFeReferenciado below.
            if constexpr (std::is_same_v<Item, TgPerecimentoFornCollectionItem>) {
                i.gControleEstoque.vIBS = numero(est, u"vIBS"_s);
                i.gControleEstoque.vCBS = numero(est, u"vCBS"_s);
            }
        }
        if constexpr (std::is_same_v<Item, TgConsumoCollectionItem>) {
            if (No ref = filho(n, u"DFeReferenciado"_s)) {
                i.DFeReferenciado.nItem = inteiro(ref, u"nItem"_s);
                i.DFeReferenciado.chaveAcesso = texto(ref, u"chaveAcesso"_s);
            }
        }
    }
}

// An absent group leaves `g` as it was. A group that is present must carry a valid cCredPres: an
// empty or non-numeric text clears `ok` and throws, just like a number above cp13.
void lerIBSCBS(No n, TgIBSgCBS &g)
{
    if (!n)
        return;
    bool ok = false;
    const int codigo = texto(n, u"cCredPres"_s).toInt(&ok);
    // A classification outside the table cannot be kept: the reading fails.
    if (!ok || codigo < 0 || codigo > int(TcCredPres::cp13))
        throw EVIVoException(u"Código de crédito presumido inválido: %1"_s.arg(texto(n, u"cCredPres"_s)));
    g.cCredPres = TcCredPres(codigo);
    g.pCredPres = numero(n, u"pCredPres"_s);
    g.vCredPres = numero(n, u"vCredPres"_s);
}

// Needs e.tpEvento to be set already, since the groups at the end are chosen by it. Fields that do
// not belong to the event's type are simply looked up and not found.
void lerDetEvento(No det, TInfEvento &e)
{
    if (!det)
        return;
    TDetEvento &d = e.detEvento;
    bool ok = false;
    d.versao = det->Attribute(u"versao"_s).trimmed();
    d.descEvento = texto(det, u"descEvento"_s);
    d.xCorrecao = texto(det, u"xCorrecao"_s);
    d.setXCondUso(texto(det, u"xCondUso"_s));
    d.nProt = texto(det, u"nProt"_s);
    d.xJust = texto(det, u"xJust"_s);
    // The substituting key: a cancellation by substitution read back keeps it.
    d.chNFeRef = texto(det, u"chNFeRef"_s);
    d.cOrgaoAutor = inteiro(det, u"cOrgaoAutor"_s);
    // The enumerated fields guarded this way keep their initial value when the element is absent,
    // instead of taking whatever the converter returns for an empty text.
    if (!texto(det, u"tpAutor"_s).isEmpty())
        d.tpAutor = StrToTipoAutor(ok, texto(det, u"tpAutor"_s));
    d.verAplic = texto(det, u"verAplic"_s);
    d.dhEmi = dataHora(det, u"dhEmi"_s);
    if (!texto(det, u"tpNF"_s).isEmpty())
        d.tpNF = StrTotpNF(ok, texto(det, u"tpNF"_s));
    d.IE = texto(det, u"IE"_s);
    d.dhEntrega = dataHora(det, u"dhEntrega"_s);
    d.nDoc = texto(det, u"nDoc"_s);
    d.xNome = texto(det, u"xNome"_s);
    d.latGPS = numero(det, u"latGPS"_s, C::tcDe6);
    d.longGPS = numero(det, u"longGPS"_s, C::tcDe6);
    d.hashComprovante = texto(det, u"hashComprovante"_s);
    d.dhHashComprovante = dataHora(det, u"dhHashComprovante"_s);
    d.nProtEvento = texto(det, u"nProtEvento"_s);
    d.idPedidoCancelado = texto(det, u"idPedidoCancelado"_s);
    if (!texto(det, u"tpAutorizacao"_s).isEmpty())
        d.tpAutorizacao = StrToAutorizacao(ok, texto(det, u"tpAutorizacao"_s));
    d.dhTentativaEntrega = dataHora(det, u"dhTentativaEntrega"_s);
    d.nTentativa = inteiro(det, u"nTentativa"_s);
    d.tpMotivo = StrTotpMotivo(ok, texto(det, u"tpMotivo"_s));
    d.xJustMotivo = texto(det, u"xJustMotivo"_s);
    d.hashTentativaEntrega = texto(det, u"hashTentativaEntrega"_s);
    d.dhHashTentativaEntrega = dataHora(det, u"dhHashTentativaEntrega"_s);
    if (No dest = filho(det, u"dest"_s)) {
        d.dest.UF = texto(dest, u"UF"_s);
        d.dest.CNPJCPF = ObterCNPJCPFDoNo(dest);
        d.dest.idEstrangeiro = texto(dest, u"idEstrangeiro"_s);
        d.dest.IE = texto(dest, u"IE"_s);
    }
    // An NF-e's EPEC holds its totals inside dest, an NFC-e's in the detail.
    No totais = filho(filho(det, u"dest"_s), u"vNF"_s) ? filho(det, u"dest"_s) : det;
    // vNF alone decides where all three totals come from: if dest holds a vNF, vICMS and vST are
    // taken from dest too, even when the detail has its own.
    d.vNF = moeda(totais, u"vNF"_s);
    d.vICMS = moeda(totais, u"vICMS"_s);
    d.vST = moeda(totais, u"vST"_s);
    if (No aut = filho(det, u"autXML"_s))
        d.autXML.New().CNPJCPF = ObterCNPJCPFDoNo(aut);
    for (No n : filhos(det, u"itemPedido"_s)) {
        TitemPedidoCollectionItem &i = d.itemPedido.New();
        // There is no fallback to the position here: a missing or non-numeric numItem gives 0.
        i.numItem = n->Attribute(u"numItem"_s).trimmed().toInt();
        i.qtdeItem = moeda(n, u"qtdeItem"_s, C::tcDe4);
    }
    for (No n : filhos(det, u"detPag"_s)) {
        TdetPagCollectionItem &p = d.detPag.New();
        p.indPag = StrToIndicadorPagamento(texto(n, u"indPag"_s));
        if (!texto(n, u"tPag"_s).isEmpty())
            p.tPag = StrToFormaPagamento(ok, texto(n, u"tPag"_s));
        p.xPag = texto(n, u"xPag"_s);
        p.vPag = moeda(n, u"vPag"_s);
        p.dPag = dataHora(n, u"dPag"_s);
        p.CNPJPag = texto(n, u"CNPJPag"_s);
        p.UFPag = texto(n, u"UFPag"_s);
        p.CNPJIF = texto(n, u"CNPJIF"_s);
        if (!texto(n, u"tBand"_s).isEmpty())
            p.tBand = StrToBandeiraCartao(ok, texto(n, u"tBand"_s));
        p.cAut = texto(n, u"cAut"_s);
        p.CNPJReceb = texto(n, u"CNPJReceb"_s);
        p.UFReceb = texto(n, u"UFReceb"_s);
    }
    using G = GrupoDoEvento;
    // From here on the event type matters. The explicit cases have shapes of their own; the lists
    // that share the vIBS, vCBS and stock-control shape go through the default branch.
    const G grupo = TabelaDeEventos::Grupo(e.tpEvento);
    switch (grupo) {
    case G::CancelamentoGenerico: d.tpEventoAut = texto(det, u"tpEventoAut"_s); break;
    case G::CreditoPresumido:
        for (No n : filhos(det, u"gCredPres"_s)) {
            TgCredPresCollectionItem &i = d.gCredPres.New();
            // New() has already run, so Count() is the 1-based position of this item, matching
            // what lerGrupos obtains with ++posicao.
            i.nItem = numeroDoItem(n, d.gCredPres.Count());
            i.vBC = numero(n, u"vBC"_s);
            lerIBSCBS(filho(n, u"gIBS"_s), i.gIBS);
            lerIBSCBS(filho(n, u"gCBS"_s), i.gCBS);
        }
        break;
    case G::CreditoDeBensEServicos:
        for (No n : filhos(det, u"gCredito"_s)) {
            TgCreditoCollectionItem &i = d.gCredito.New();
            i.nItem = numeroDoItem(n, d.gCredito.Count());
            i.vCredIBS = numero(n, u"vCredIBS"_s);
            i.vCredCBS = numero(n, u"vCredCBS"_s);
        }
        break;
    case G::PrevisaoDeEntrega: d.dPrevEntrega = dataHora(det, u"dPrevEntrega"_s); break;
    default:
        // The two groups with indAceitacao have no entry in ComGrupoDeItens, so for them the call
        // below does nothing.
        if (eventos::TemIndAceitacao(grupo))
            d.indAceitacao = StrToIndAceitacao(texto(det, u"indAceitacao"_s));
        // The lambda is generic because each GrupoDeItens constant has a different type, and each
        // call instantiates lerGrupos for its item.
        eventos::ComGrupoDeItens(grupo, [&](const auto &g) { lerGrupos(det, d, g); });
        break;
    }
}

// A missing infEvento is skipped silently, unlike a missing evento, which eventoDe reports by
// throwing.
void lerInfEvento(No inf, TInfEvento &e)
{
    if (!inf)
        return;
    e.id = inf->Attribute(u"Id"_s).trimmed();
    e.setCOrgao(inteiro(inf, u"cOrgao"_s));
    e.tpAmb = ambiente(inf);
    e.CNPJ = ObterCNPJCPFDoNo(inf);
    e.chNFe = texto(inf, u"chNFe"_s);
    e.dhEvento = dataHora(inf, u"dhEvento"_s);
    e.tpEvento = tipoEvento(inf);
    e.nSeqEvento = inteiro(inf, u"nSeqEvento"_s);
    e.versaoEvento = texto(inf, u"verEvento"_s);
    // Must stay after the reading of tpEvento: with the type still unset, lerDetEvento would
    // choose the wrong group and lose the items.
    lerDetEvento(filho(inf, u"detEvento"_s), e);
}

// The evento of a document on a fixed path; its absence ends the reading.
No eventoDe(No pai)
{
    No evento = filho(pai, u"evento"_s);
    if (!evento)
        throw EVIVoException(u"Elemento evento não encontrado."_s);
    return evento;
}

} // namespace

// False means an empty text, no root element or an exception. Nothing is rolled back then: with an
// invalid cCredPres, the id, key and plain detail fields are already in InfEvento, while the
// answers and the signature, read later, are not.
bool TRetEventoNFe::LerXml()
{
    if (XmlRetorno.trimmed().isEmpty())
        return false;
    try {
        // The nodes used below belong to this document, so everything wanted from them has to be
        // copied into the fields before the block ends.
        TVIVoXmlDocument doc;
        doc.LoadFromXml(XmlRetorno);
        No raiz = doc.Root();
        // A declaration or a comment alone is no reply: nothing was read.
        if (!raiz)
            return false;
        const QString nome = raiz->LocalName();
        if (nome == u"procEventoNFe" || nome == u"envEvento") {
            versao = raiz->Attribute(u"versao"_s).trimmed();
            lerInfEvento(filho(eventoDe(raiz), u"infEvento"_s), InfEvento);
            lerRetEnvEvento(raiz, *this);
        } else if (nome == u"NFeDFe") {
            No proc = filho(raiz, u"procEventoNFe"_s);
            if (!proc)
                throw EVIVoException(u"Elemento procEventoNFe não encontrado."_s);
            // The consultation's wrapper holds the processed event itself;
            // an older form nests one more procEventoNFe.
            if (No interno = filho(proc, u"procEventoNFe"_s))
                proc = interno;
            // Its answers are those of the processed event inside it.
            lerInfEvento(filho(eventoDe(proc), u"infEvento"_s), InfEvento);
            lerRetEnvEvento(proc, *this);
        } else if (nome == u"retEnvEvento") {
            // Holds answers only, so InfEvento stays untouched; a bare evento is the reverse and
            // leaves retEvento without new items.
            lerRetEnvEvento(raiz, *this);
        } else if (nome == u"evento") {
            lerInfEvento(filho(raiz, u"infEvento"_s), InfEvento);
        }
        LerSignature(raiz->Childrens().Find(u"Signature"_s), signature);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace vx::dfe
