/*
 * Builds the envEvento message of an event batch and the values it depends on: ids, author
 * documents, local date-times and file names. GerarXml creates the root and appends one evento per
 * batch entry; GerarInfEvento writes the common head, and Detalhe adds the part that differs by
 * type, chosen by the group the table of events gives. Invalid keys, wrong check digits and
 * exceeded counts become alerts and do not stop the writing, so a caller has to look at the alerts
 * as well as the text. Generation also stores the computed id in each entry.
 */
#include "fiscal/dfe/events/EventoNFe.h"

#include "core/util/TextFold.h"

#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/events/GruposDoEvento_p.h"
#include "fiscal/dfe/events/TabelaDeEventos.h"

namespace vx::dfe {

using namespace Qt::StringLiterals;
using eventos::GrupoDeItens;
using C = TVIVoTipoCampo;
using No = std::unique_ptr<TVIVoXmlNode>;

namespace {

const QString kNFeNamespace = u"http://www.portalfiscal.inf.br/nfe"_s;

// The fixed conditions an interested party accepts when it may pass the
// download on to the carriers it hires.
const QString kCondUsoAtorInteressado =
    u"O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste "
    u"evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e"_s;

// Shared by the count checks inside a detail and the check on the batch itself, so both alerts
// read the same.
QString ocorrenciasDemais(int maximo)
{
    return u"Número de ocorrências maior que o máximo permitido - Máximo "_s + QString::number(maximo);
}

// A document number of 14 digits as CNPJ, any other as CPF, with the alert
// of a wrong check digit.
void escreverDocumento(TEventoNFe &w, const QString &idCnpj, const QString &idCpf, const QString &valor,
                       TVIVoXmlNode *em)
{
    // Punctuation goes first, so a CNPJ typed with its 18 characters still counts as 14 digits.
    // Any other length, an empty text included, takes the CPF path and is reported under the CPF
    // tag.
    const QString digitos = vx::TextFold::digitsOnly(valor);
    const bool cnpj = digitos.size() == 14;
    const QString id = cnpj ? idCnpj : idCpf, tag = cnpj ? u"CNPJ"_s : u"CPF"_s;
    const QString descricao = cnpj ? u"CNPJ(MF)"_s : u"CPF"_s;
    // Minimum and maximum are equal because both documents have a fixed length: 14 digits for
    // CNPJ, 11 for CPF.
    em->AppendChild(w.GerarCampo(C::tcStr, id, tag, int(cnpj ? 14 : 11), int(cnpj ? 14 : 11), 1, digitos, descricao));
    // The field is already in the element at this point; a failed check digit adds an alert and
    // leaves the value as written.
    if (!(cnpj ? ValidarCNPJ(digitos) : ValidarCPF(digitos)))
        w.AdicionarAlerta(id, tag, descricao, u"Conteúdo inválido"_s);
}

// Writes the detail of one event into its element, field by field.
class Detalhe
{
public:
    // Keeps references to the writer and the event and a plain pointer to the element, so all
    // three must outlive the object. GerarDetEvento uses it as a temporary within one statement.
    Detalhe(TEventoNFe &w, const TInfEvento &e, TVIVoXmlNode *det) : w(w), e(e), d(e.detEvento), det(det) {}

    // Appends to `em` when it is given, else to the detEvento element. An `oc` of 1 marks a
    // required field and 0 an optional one. Nested groups must pass their own element, or their
    // fields would land directly under detEvento.
    void campo(C tipo, const char16_t *id, const char16_t *tag, int min, int max, int oc, const QVariant &valor,
               const QString &desc = {}, TVIVoXmlNode *em = nullptr)
    {
        (em ? em : det)->AppendChild(
            w.GerarCampo(tipo, QString::fromUtf16(id), QString::fromUtf16(tag), min, max, oc, valor, desc));
    }
    void texto(const char16_t *id, const char16_t *tag, int min, int max, int oc, const QString &valor,
               const QString &desc = {}, TVIVoXmlNode *em = nullptr)
    {
        campo(C::tcStr, id, tag, min, max, oc, valor, desc, em);
    }
    // Amounts written this way are always required and share the 1 to 15 size range; only ids,
    // tag, value and parent vary.
    void valor2(const char16_t *id, const char16_t *tag, const QVariant &valor, const QString &desc = {},
                TVIVoXmlNode *em = nullptr)
    {
        campo(C::tcDe2, id, tag, 1, 15, 1, valor, desc, em);
    }
    // Wraps the Currency itself in the QVariant, so the amount is not turned into a double on its
    // way to the field writer.
    static QVariant moeda(vx::Currency v) { return QVariant::fromValue(v); }

    // The tax-reform descriptions run up to 98 characters; the earlier ones to 60.
    void descEvento(const char16_t *id) { texto(id, u"descEvento", 4, 100, 1, e.DescEvento()); }
    // cOrgaoAutor, tpAutor (the fixed "1" when `tpAutorFixo`; left out when
    // `semTpAutor`) and verAplic.
    void cabeca(const char16_t *idOrgao, const char16_t *idAutor, const char16_t *idAplic, bool tpAutorFixo,
                bool semTpAutor = false)
    {
        // Later groups of the detail rely on this order: author body, author type, application
        // version. Callers that set `semTpAutor` pass an empty id for the author type, which is
        // then never read.
        campo(C::tcInt, idOrgao, u"cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
        if (!semTpAutor)
            texto(idAutor, u"tpAutor", 1, 1, 1, tpAutorFixo ? u"1"_s : TipoAutorToStr(d.tpAutor));
        texto(idAplic, u"verAplic", 1, 20, 1, d.verAplic);
    }
    void alertaSeDemais(int quantidade, int maximo, const QString &tag)
    {
        // Only reports: the surplus entries have been written by the time this is called. With a
        // maximum of 1, the second entry is the first to raise the alert.
        if (quantidade > maximo)
            w.AdicionarAlerta(u"#1"_s, tag, {}, ocorrenciasDemais(maximo));
    }

    void escrever();

private:
    void cartaDeCorrecao();
    void epec();
    void insucessoNaEntrega();
    void conciliacaoFinanceira();
    void reforma();
    template <class Item> void itens(const GrupoDeItens<Item> &g);

    TEventoNFe &w;
    const TInfEvento &e;
    const TDetEvento &d;
    TVIVoXmlNode *det;
};

// Elements are appended in the order of the calls, and the NF-e schemas fix the sequence of
// elements, so moving a line here changes the message. The ids passed along only label fields in
// alerts. Groups without a case of their own go to reforma.
void Detalhe::escrever()
{
    using G = GrupoDoEvento;
    const G grupo = TabelaDeEventos::Grupo(e.tpEvento);
    switch (grupo) {
    // Leaves detEvento empty; GerarInfEvento does not create the element for this group in the
    // first place.
    case G::Nenhum: break;
    case G::CartaDeCorrecao: cartaDeCorrecao(); break;
    case G::Cancelamento:
        descEvento(u"HP19");
        texto(u"HP20", u"nProt", 15, 15, 1, d.nProt);
        texto(u"HP21", u"xJust", 15, 255, 1, d.xJust);
        break;
    case G::CancelamentoPorSubstituicao:
        descEvento(u"HP19");
        // `true` writes the author type as "1" whatever d.tpAutor holds.
        cabeca(u"HP20", u"HP21", u"HP22", true);
        texto(u"HP23", u"nProt", 15, 15, 1, d.nProt);
        texto(u"HP24", u"xJust", 15, 255, 1, d.xJust);
        texto(u"HP25", u"chNFeRef", 44, 44, 1, d.chNFeRef, u"Chave do DFe"_s);
        // The size limit of 44 alone would accept any text of that length, so the referenced key
        // is also validated as a key.
        if (!ValidarChave(d.chNFeRef))
            w.AdicionarAlerta(u"HP31"_s, u"chNFeRef"_s, {}, u"Chave de NF-e Refenciada inválida"_s);
        break;
    case G::Descricao: descEvento(u"HP19"); break;
    case G::JustificativaOpcional:
    case G::JustificativaObrigatoria:
        descEvento(u"HP19");
        // The two groups differ only here: occurrence 1 makes the justification required, 0 lets
        // it be absent.
        texto(u"HP20", u"xJust", 15, 255, grupo == G::JustificativaObrigatoria ? 1 : 0, d.xJust);
        break;
    case G::EPEC: epec(); break;
    case G::PedidoDeProrrogacao:
        descEvento(u"HP19");
        texto(u"HP20", u"nProt", 15, 15, 1, d.nProt);
        for (const TitemPedidoCollectionItem &i : d.itemPedido) {
            TVIVoXmlNode *item = det->AppendChild(w.CriarElemento(u"itemPedido"_s));
            // The item number is an attribute of itemPedido, not a child element; only the
            // quantity is written inside it.
            item->SetAttribute(u"numItem"_s, QString::number(i.numItem));
            valor2(u"HP22", u"qtdeItem", moeda(i.qtdeItem), {}, item);
        }
        alertaSeDemais(d.itemPedido.Count(), eventos::kMaxItens, u"itemPedido"_s);
        break;
    case G::CancelamentoDePedido:
        descEvento(u"HP19");
        // The id of the cancelled request has the same 54 characters that GerarId produces: 2 + 6
        // + 44 + 2.
        texto(u"HP20", u"idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
        texto(u"HP21", u"nProt", 15, 15, 1, d.nProt);
        break;
    case G::ComprovanteDeEntrega: {
        descEvento(u"HP19");
        cabeca(u"HP20", u"HP21", u"HP22", true);
        // The offset is that of the state given by cOrgaoAutor, the same body written just before
        // by cabeca, and not that of the event's own cOrgao.
        texto(u"HP23", u"dhEntrega", 25, 25, 1, TEventoNFe::DataHoraComOffset(d.dhEntrega, d.cOrgaoAutor),
              u"Data de emissão"_s);
        texto(u"HP24", u"nDoc", 2, 20, 1, d.nDoc);
        texto(u"HP25", u"xNome", 2, 60, 1, d.xNome);
        campo(C::tcDe6, u"HP26", u"latGPS", 1, 10, 0, d.latGPS);
        campo(C::tcDe6, u"HP27", u"longGPS", 1, 11, 0, d.longGPS);
        texto(u"HP28", u"hashComprovante", 28, 28, 1, d.hashComprovante);
        texto(u"HP29", u"dhHashComprovante", 25, 25, 1,
              TEventoNFe::DataHoraComOffset(d.dhHashComprovante, d.cOrgaoAutor), u"Data de emissão"_s);
        break;
    }
    case G::CancelamentoDeComprovante:
        descEvento(u"HP19");
        cabeca(u"HP20", u"HP21", u"HP22", true);
        texto(u"HP23", u"nProtEvento", 15, 15, 1, d.nProtEvento);
        break;
    case G::AtorInteressado:
        descEvento(u"HP19");
        // `false` here takes the author type from the detail, since this event can come from
        // different parties.
        cabeca(u"HP20", u"HP21", u"HP22", false);
        for (const TautXMLCollectionItem &a : d.autXML) {
            TVIVoXmlNode *aut = det->AppendChild(w.CriarElemento(u"autXML"_s));
            aut->AppendChild(w.GerarCNPJCPF(u"HP24"_s, u"HP25"_s, a.CNPJCPF));
        }
        alertaSeDemais(d.autXML.Count(), 1, u"autXML"_s);
        texto(u"HP27", u"tpAutorizacao", 1, 1, 0, AutorizacaoToStr(d.tpAutorizacao));
        // The conditions go out only with the permission to pass the access on. The text is the
        // fixed constant; whatever was stored through setXCondUso is not used for this event.
        if (d.tpAutorizacao == TAutorizacao::taPermite)
            texto(u"HP28", u"xCondUso", 1, 255, 1, kCondUsoAtorInteressado);
        break;
    case G::InsucessoNaEntrega: insucessoNaEntrega(); break;
    case G::CancelamentoDeInsucesso:
        descEvento(u"HP19");
        // Writes no tpAutor for this group, so the head is just cOrgaoAutor and verAplic.
        cabeca(u"P20", {}, u"P21", false, true);
        texto(u"HP23", u"nProtEvento", 15, 15, 1, d.nProtEvento);
        break;
    case G::ConciliacaoFinanceira: conciliacaoFinanceira(); break;
    case G::CancelamentoDeConciliacao:
        // The head has neither cOrgaoAutor nor tpAutor, which is why cabeca is not used.
        descEvento(u"P19");
        texto(u"P22", u"verAplic", 1, 20, 1, d.verAplic);
        texto(u"P23", u"nProtEvento", 15, 15, 1, d.nProtEvento);
        break;
    case G::CancelamentoGenerico:
        descEvento(u"HP19");
        cabeca(u"HP20", {}, u"P21", false, true);
        // Names the type of the event being cancelled by its six-digit code, next to that event's
        // protocol.
        texto(u"HP22", u"tpEventoAut", 6, 6, 1, d.tpEventoAut);
        texto(u"HP23", u"nProtEvento", 15, 255, 1, d.nProtEvento);
        break;
    default: reforma(); break;
    }
}

void Detalhe::cartaDeCorrecao()
{
    descEvento(u"HP19");
    texto(u"HP20", u"xCorrecao", 15, 1000, 1, d.xCorrecao);
    // Takes the stored text as it is. The fixed conditions appear only if setXCondUso was called
    // with an empty text beforehand; on a new detail the value is empty.
    texto(u"HP20a", u"xCondUso", 1, 5000, 1, d.xCondUso());
}

void Detalhe::epec()
{
    descEvento(u"HP19");
    cabeca(u"HP20", u"HP21", u"HP22", true);
    texto(u"HP23", u"dhEmi", 1, 50, 1, TEventoNFe::DataHoraComOffset(d.dhEmi, d.cOrgaoAutor));
    texto(u"HP24", u"tpNF", 1, 1, 1, tpNFToStr(d.tpNF));
    texto(u"HP25", u"IE", 2, 14, 1, d.IE);
    // The key holds 2 digits of state, 4 of year and month and 14 of the issuer's document before
    // the model, so the model sits at offset 20. "55" is an NF-e; any other value follows the path
    // for the consumer document.
    const bool nfe = vx::TextFold::digitsOnly(e.chNFe).mid(20, 2) == u"55";
    const TDestinatario &dest = d.dest;
    const bool semDocumento = dest.CNPJCPF.trimmed().isEmpty() && dest.idEstrangeiro.trimmed().isEmpty();
    // An NF-e always gets its dest group, even with blank data. Other models get one only when the
    // state is filled and there is a document, national or foreign.
    if (nfe || !(dest.UF.trimmed().isEmpty() || semDocumento)) {
        TVIVoXmlNode *grupo = det->AppendChild(w.CriarElemento(u"dest"_s));
        texto(u"HP27", u"UF", 2, 2, 1, dest.UF, {}, grupo);
        // State "EX" forces the foreign id even if it is empty; a filled foreign id takes
        // precedence over CNPJCPF.
        if (!dest.idEstrangeiro.trimmed().isEmpty() || dest.UF == u"EX")
            texto(u"HP30", u"idEstrangeiro", 5, 20, 1, dest.idEstrangeiro, {}, grupo);
        else
            escreverDocumento(w, u"HP28"_s, u"HP29"_s, dest.CNPJCPF, grupo);
        // For model 55 the recipient's IE and the totals belong inside dest.
        if (nfe) {
            texto(u"HP31", u"IE", 2, 14, 0, dest.IE, {}, grupo);
            valor2(u"HP32", u"vNF", moeda(d.vNF), u"Valor Total do DF-e"_s, grupo);
            valor2(u"HP33", u"vICMS", moeda(d.vICMS), u"Valor do ICMS"_s, grupo);
            valor2(u"HP34", u"vST", moeda(d.vST), u"Valor TOTAL Icms substituição Tributária"_s, grupo);
        }
    }
    // Without model 55 the totals stand directly under detEvento, whether or not a dest was
    // written, and vST is not among them.
    if (!nfe) {
        valor2(u"HP32", u"vNF", moeda(d.vNF), u"Valor Total do DF-e"_s);
        valor2(u"HP33", u"vICMS", moeda(d.vICMS), u"Valor do ICMS"_s);
    }
}

// Unlike the proof of delivery, the date-times here take their offset from the detail's UF, not
// from cOrgaoAutor, so UF has to be filled for this event.
void Detalhe::insucessoNaEntrega()
{
    descEvento(u"HP19");
    cabeca(u"P20", {}, u"P21", false, true);
    texto(u"P30", u"dhTentativaEntrega", 1, 50, 1, TEventoNFe::DataHoraComOffsetUF(d.dhTentativaEntrega, d.UF));
    campo(C::tcInt, u"P31", u"nTentativa", 3, 3, 0, d.nTentativa);
    texto(u"P32", u"tpMotivo", 1, 1, 1, tpMotivoToStr(d.tpMotivo));
    // The free text is meaningful only for the reason "other"; for the remaining reasons a filled
    // xJustMotivo is left out.
    if (d.tpMotivo == TtpMotivo::tmOutro)
        texto(u"P33", u"xJustMotivo", 25, 250, 0, d.xJustMotivo);
    campo(C::tcDe6, u"P34", u"latGPS", 1, 10, 0, d.latGPS);
    campo(C::tcDe6, u"P35", u"longGPS", 1, 11, 0, d.longGPS);
    // A SHA-1 in Base64 is 28 characters (the schema counts its 20 bytes).
    texto(u"P36", u"hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega);
    texto(u"P37", u"dhHashTentativaEntrega", 25, 25, 1,
          TEventoNFe::DataHoraComOffsetUF(d.dhHashTentativaEntrega, d.UF));
}

void Detalhe::conciliacaoFinanceira()
{
    descEvento(u"P19");
    texto(u"P20", u"verAplic", 1, 20, 1, d.verAplic);
    // Each payment becomes a detPag of its own, in list order; the two blocks of parties inside it
    // are decided separately for each payment.
    for (const TdetPagCollectionItem &p : d.detPag) {
        TVIVoXmlNode *pag = det->AppendChild(w.CriarElemento(u"detPag"_s));
        texto(u"P22", u"indPag", 1, 1, 0, IndpagToStr(p.indPag), u"Indicador da forma de pagamento"_s, pag);
        texto(u"P23", u"tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), u"Forma de Pagamento"_s, pag);
        texto(u"P24", u"xPag", 2, 60, 0, p.xPag, u"Descrição da forma de Pagamento"_s, pag);
        valor2(u"P25", u"vPag", moeda(p.vPag), u"Valor do Pagamento"_s, pag);
        campo(C::tcDat, u"P26", u"dPag", 10, 10, 1, p.dPag, u"Data de pagamento do Documento de Arrecadação"_s, pag);
        // One filled field is enough to open the block, and then both CNPJPag and UFPag are
        // required. CNPJIF, tBand and cAut are written only within it, so they are left out when
        // payer CNPJ and state are both blank.
        if (!p.CNPJPag.trimmed().isEmpty() || !p.UFPag.trimmed().isEmpty()) {
            texto(u"P28", u"CNPJPag", 14, 14, 1, p.CNPJPag, u"CNPJ Transacional do Pagamento"_s, pag);
            texto(u"P29", u"UFPag", 2, 2, 1, p.UFPag,
                  u"UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"_s, pag);
            texto(u"P30", u"CNPJIF", 14, 14, 0, p.CNPJIF,
                  u"CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente."_s, pag);
            texto(u"P31", u"tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand), u"Bandeira da Operadora de Cartão"_s, pag);
            texto(u"P32", u"cAut", 1, 128, 0, p.cAut, u"Número da Autorização"_s, pag);
        }
        // Same rule for the beneficiary, independent of the payer block: a payment may carry both,
        // one or neither.
        if (!p.CNPJReceb.trimmed().isEmpty() || !p.UFReceb.trimmed().isEmpty()) {
            texto(u"P28", u"CNPJReceb", 14, 14, 1, p.CNPJReceb, u"CNPJ do beneficiário do pagamento"_s, pag);
            texto(u"P29", u"UFReceb", 2, 2, 1, p.UFReceb, u"UF do CNPJ do estabelecimento beneficiário do pagamento."_s,
                  pag);
        }
    }
    alertaSeDemais(d.detPag.Count(), eventos::kMaxDetPag, u"detPag"_s);
}

// One body serves all the item lists that share the stock-control shape. The layout `g` brings the
// tags, ids and size limit, plus pointers to members that say which list of the detail to walk and
// which fields of the stock group hold quantity and unit.
template <class Item> void Detalhe::itens(const GrupoDeItens<Item> &g)
{
    const TColecao<Item> &lista = d.*(g.lista);
    for (const Item &i : lista) {
        TVIVoXmlNode *item = det->AppendChild(w.CriarElemento(QString::fromUtf16(g.tag)));
        item->SetAttribute(u"nItem"_s, QString::number(i.nItem));
        valor2(g.idIBS, u"vIBS", i.vIBS, {}, item);
        valor2(g.idCBS, u"vCBS", i.vCBS, {}, item);
        TVIVoXmlNode *estoque = item->AppendChild(w.CriarElemento(u"gControleEstoque"_s));
        campo(C::tcDe4, g.idQuantidade, g.tagQuantidade, 1, g.maxQuantidade, 1, i.gControleEstoque.*(g.quantidade),
              {}, estoque);
        texto(g.idUnidade, g.tagUnidade, 1, 6, 1, i.gControleEstoque.*(g.unidade), {}, estoque);
        // The test must be `if constexpr`: the other item types have no such members in their
        // stock group and would not compile. These two amounts are the stock group's own, apart
        // from the item's vIBS and vCBS above.
        if constexpr (std::is_same_v<Item, TgPerecimentoFornCollectionItem>) {
            valor2(u"P31", u"vIBS", i.gControleEstoque.vIBS, {}, estoque);
            valor2(u"P32", u"vCBS", i.gControleEstoque.vCBS, {}, estoque);
        }
        // Only this item type has a referenced document; its nItem is the item number within that
        // document, not the nItem attribute of the entry.
        if constexpr (std::is_same_v<Item, TgConsumoCollectionItem>) {
            TVIVoXmlNode *ref = item->AppendChild(w.CriarElemento(u"DFeReferenciado"_s));
            texto(u"HP31", u"chaveAcesso", 1, 44, 1, i.DFeReferenciado.chaveAcesso, {}, ref);
            campo(C::tcInt, u"HP32", u"nItem", 1, 3, 1, i.DFeReferenciado.nItem, {}, ref);
        }
    }
    alertaSeDemais(lista.Count(), eventos::kMaxItens, QString::fromUtf16(g.tag));
}

void Detalhe::reforma()
{
    using G = GrupoDoEvento;
    // The acquirer's events (211xxx and the full-payment notice) and the
    // supplier's (112xxx, 212xxx) number their head fields differently.
    const G grupo = TabelaDeEventos::Grupo(e.tpEvento);
    // The full-payment notice is tested by group because its code does not start with 211. The
    // choice affects only the ids of the head, not which elements are written.
    const bool doAdquirente = e.TipoEvento().startsWith(u"211") || grupo == G::QuitacaoIntegral;
    descEvento(u"P19");
    if (doAdquirente)
        cabeca(u"HP20", u"HP21", u"P22", false);
    else
        cabeca(u"P20", u"P21", u"P22", false);
    switch (grupo) {
    // The indicator has a single fixed value, so nothing is read from the detail.
    case G::QuitacaoIntegral: texto(u"P23", u"indQuitacao", 1, 1, 1, u"1"_s); break;
    case G::AceiteDeDebito: campo(C::tcInt, u"P23", u"indAceitacao", 1, 2, 1, int(d.indAceitacao)); break;
    case G::ManifestoDeTransferencia: texto(u"P23", u"indAceitacao", 1, 1, 1, IndAceitacaoToStr(d.indAceitacao)); break;
    case G::PrevisaoDeEntrega: campo(C::tcDat, u"P23", u"dPrevEntrega", 10, 10, 1, d.dPrevEntrega); break;
    case G::CreditoPresumido:
        for (const TgCredPresCollectionItem &i : d.gCredPres) {
            TVIVoXmlNode *item = det->AppendChild(w.CriarElemento(u"gCredPres"_s));
            item->SetAttribute(u"nItem"_s, QString::number(i.nItem));
            valor2(u"HP22", u"vBC", i.vBC, {}, item);
            // Pairs each tag with its data so that one loop writes both taxes, always gIBS before
            // gCBS.
            const std::pair<const char16_t *, const TgIBSgCBS *> partes[] = {{u"gIBS", &i.gIBS}, {u"gCBS", &i.gCBS}};
            for (const auto &[tag, parte] : partes) {
                // A part without a credit code is skipped whole, even if it has values. An item
                // with a code for IBS only gives vBC and gIBS, with no empty gCBS.
                if (parte->cCredPres == TcCredPres::cpNenhum)
                    continue;
                TVIVoXmlNode *g = item->AppendChild(w.CriarElemento(QString::fromUtf16(tag)));
                texto(u"HP27", u"cCredPres", 2, 2, 1, cCredPresToStr(parte->cCredPres),
                      u"Código de Classificação do Crédito Presumido"_s, g);
                campo(C::tcDe2, u"HP28", u"pCredPres", 1, 7, 1, parte->pCredPres, {}, g);
                valor2(u"HP29", u"vCredPres", parte->vCredPres, {}, g);
            }
        }
        alertaSeDemais(d.gCredPres.Count(), eventos::kMaxItens, u"gCredPres"_s);
        break;
    case G::CreditoDeBensEServicos:
        for (const TgCreditoCollectionItem &i : d.gCredito) {
            TVIVoXmlNode *item = det->AppendChild(w.CriarElemento(u"gCredito"_s));
            item->SetAttribute(u"nItem"_s, QString::number(i.nItem));
            valor2(u"HP25", u"vCredIBS", i.vCredIBS, {}, item);
            valor2(u"HP26", u"vCredCBS", i.vCredCBS, {}, item);
        }
        alertaSeDemais(d.gCredito.Count(), eventos::kMaxItens, u"gCredito"_s);
        break;
    // The remaining groups are item lists. The helper passes the layout that fits the group, and
    // the generic lambda lets each layout select its own instance of itens.
    default: eventos::ComGrupoDeItens(grupo, [this](const auto &g) { itens(g); }); break;
    }
}

} // namespace

// Nenhum is the one group that stands for an event without a detEvento.
bool TemDetalhe(TVIVoTipoEvento tipo)
{
    return TabelaDeEventos::Grupo(tipo) != GrupoDoEvento::Nenhum;
}

// A type that is not in the table counts as not being the recipient's.
bool EhManifestoDoDestinatario(TVIVoTipoEvento tipo)
{
    const TipoDeEvento *t = TabelaDeEventos::Do(tipo);
    return t && t->doDestinatario;
}

TEventoNFe::TEventoNFe() = default;

// "ID", six digits of type, 44 of key and the sequence padded to two: 2 + 6 + 44 + 2 = 54
// characters, with sequence 1 giving "01". GerarEvento uses that length to spot an incomplete key
// or type.
QString TEventoNFe::GerarId(const TInfEvento &evento)
{
    return u"ID"_s + evento.TipoEvento() + vx::TextFold::digitsOnly(evento.chNFe) +
           QString::number(evento.nSeqEvento).rightJustified(2, u'0');
}

QString TEventoNFe::DocumentoDoAutor(const TInfEvento &evento)
{
    QString numero = vx::TextFold::digitsOnly(evento.CNPJ);
    // Without a document of its own, the event is taken as coming from the issuer, whose number is
    // part of the key.
    if (numero.isEmpty())
        numero = ExtrairCNPJCPFChaveAcesso(evento.chNFe);
    const int serie = ExtrairSerieChaveAcesso(evento.chNFe);
    // Series 910 to 969 belong to issuers identified by CPF, which the key stores in 14 positions
    // with three leading zeros: "00012345678909" becomes "12345678909". The recipient's events are
    // left alone, as their author is not the issuer.
    if (numero.size() == 14 && serie >= 910 && serie <= 969 && !EhManifestoDoDestinatario(evento.tpEvento))
        numero = numero.right(11);
    return numero;
}

// An invalid date-time, or one dated 30 December 1899 or earlier, counts as not set and gives an
// empty text, so the field writer sees a missing value instead of a false date.
QString TEventoNFe::DataHoraComOffsetUF(const QDateTime &quando, const QString &uf)
{
    if (!quando.isValid() || quando.date() <= QDate(1899, 12, 30))
        return {};
    return FusoHorario::DataHoraNaUF(uf, quando);
}

namespace {

QString ufDoOrgao(int cUF)
{
    // 90 and 91 are not state codes and have no state to look up, so they take the time of the
    // Federal District.
    return cUF == 90 || cUF == 91 ? u"DF"_s : CUFtoUF(cUF);
}

} // namespace

QString TEventoNFe::DataHoraComOffset(const QDateTime &quando, int cUF)
{
    return DataHoraComOffsetUF(quando, ufDoOrgao(cUF));
}

QDateTime TEventoNFe::MomentoNoOrgao(const QDateTime &quando, int cUF)
{
    // Uses the same choice of state as DataHoraComOffset, but returns a date-time and does not
    // filter out unset values.
    return FusoHorario::NaUF(ufDoOrgao(cUF), quando);
}

bool TEventoNFe::GerarXml()
{
    // Alerts and document are reset first, so a second call on the same object does not mix with
    // the previous result.
    LimparAlertas();
    resetDocument();
    auto raiz = Document().CreateElement(u"envEvento"_s, kNFeNamespace);
    raiz->SetAttribute(u"versao"_s, Versao);
    // The address is taken before the move, since `raiz` is empty afterwards while the node itself
    // lives on in the document.
    TVIVoXmlNode *envEvento = raiz.get();
    Document().setRoot(std::move(raiz));
    envEvento->AppendChild(GerarCampo(C::tcInt64, u"#1"_s, u"idLote"_s, 1, 15, 1, idLote, u"Numero do Lote"_s));
    for (TInfEventoCollectionItem &item : Evento)
        envEvento->AppendChild(GerarEvento(item));
    // All events are written even above the limit; the alert is the only sign of it.
    if (Evento.Count() > eventos::kMaxEventos)
        AdicionarAlerta(u"#1"_s, u"evento"_s, {}, ocorrenciasDemais(eventos::kMaxEventos));
    QString texto = QString::fromUtf8(Document().XmlBytes());
    // Every CR and LF is removed, those inside field texts included, so m_xmlEnvio is a single
    // line.
    texto.remove(u'\r');
    texto.remove(u'\n');
    m_xmlEnvio = texto;
    // The result is true even when alerts were raised.
    return true;
}

No TEventoNFe::GerarEvento(TInfEventoCollectionItem &item)
{
    TInfEvento &e = item.InfEvento;
    // The id must be set before GerarInfEvento, which writes it as the Id attribute. It replaces
    // any id the caller had put there.
    e.id = GerarId(e);
    if (e.id.size() < 54)
        AdicionarAlerta(u"HP07"_s, u"ID"_s, {}, u"ID de Evento inválido"_s);
    No evento = Document().CreateElement(u"evento"_s, kNFeNamespace);
    evento->SetAttribute(u"versao"_s, Versao);
    evento->AppendChild(GerarInfEvento(e));
    // An entry without a signature URI is written unsigned; otherwise the signature follows
    // infEvento as its sibling.
    if (!item.signature.URI.isEmpty())
        evento->AppendChild(GerarSignature(item.signature));
    return evento;
}

No TEventoNFe::GerarInfEvento(TInfEvento &e)
{
    No inf = CriarElemento(u"infEvento"_s);
    inf->SetAttribute(u"Id"_s, e.id);
    inf->AppendChild(GerarCampo(C::tcInt, u"HP08"_s, u"cOrgao"_s, 1, 2, 1, e.cOrgao()));
    inf->AppendChild(GerarCampo(C::tcStr, u"HP09"_s, u"tpAmb"_s, 1, 1, 1, TpAmbToStr(e.tpAmb),
                                u"Identificação do Ambiente"_s));
    escreverDocumento(*this, u"HP10"_s, u"HP11"_s, DocumentoDoAutor(e), inf.get());
    inf->AppendChild(GerarCampo(C::tcStr, u"HP12"_s, u"chNFe"_s, 44, 44, 1, e.chNFe, u"Chave do DFe"_s));
    if (!ValidarChave(e.chNFe))
        AdicionarAlerta(u"HP12"_s, u"chNFe"_s, {}, u"Chave de NF-e inválida"_s);
    // The offset follows e.cOrgao(), so an event without a stored body uses the state in its key:
    // a key starting "35" gives São Paulo time.
    inf->AppendChild(
        GerarCampo(C::tcStr, u"HP13"_s, u"dhEvento"_s, 1, 50, 1, DataHoraComOffset(e.dhEvento, e.cOrgao())));
    inf->AppendChild(GerarCampo(C::tcInt, u"HP14"_s, u"tpEvento"_s, 6, 6, 1, e.TipoEvento()));
    inf->AppendChild(GerarCampo(C::tcInt, u"HP15"_s, u"nSeqEvento"_s, 1, 2, 1, e.nSeqEvento));
    inf->AppendChild(GerarCampo(C::tcStr, u"HP16"_s, u"verEvento"_s, 1, 4, 1, Versao));
    const TipoDeEvento *tipo = TabelaDeEventos::Do(e.tpEvento);
    if (tipo && tipo->grupo != GrupoDoEvento::Nenhum) {
        // The accents of these types' fixed texts are kept for their own
        // detail only: the options are as the caller left them for the next
        // event and the next call.
        const bool retirarAcentos = Opcoes().RetirarAcentos;
        if (tipo && tipo->mantemAcentos)
            Opcoes().RetirarAcentos = false;
        try {
            inf->AppendChild(GerarDetEvento(e));
        } catch (...) {
            // GerarDetEvento may throw, and the writer's options outlive this call, so the flag is
            // put back on this path as well as on the normal one.
            Opcoes().RetirarAcentos = retirarAcentos;
            throw;
        }
        Opcoes().RetirarAcentos = retirarAcentos;
    }
    return inf;
}

No TEventoNFe::GerarDetEvento(const TInfEvento &e)
{
    No det = CriarElemento(u"detEvento"_s);
    det->SetAttribute(u"versao"_s, Versao);
    Detalhe(*this, e, det.get()).escrever();
    return det;
}

// Needs the batch number or the events to be filled first, depending on the type: the name starts
// with idLote or with the key of the first event. An empty batch named by key gives only the
// suffix. A type without a file suffix raises EventoException.
QString TEventoNFe::ObterNomeArquivo(TVIVoTipoEvento tipo) const
{
    const TipoDeEvento *t = TabelaDeEventos::Do(tipo);
    if (!t || !t->arquivo)
        throw EventoException(u"Obter nome do arquivo de Evento não Implementado!"_s);
    const QString inicio = !t->arquivoPelaChave    ? QString::number(idLote)
                           : Evento.isEmpty() ? QString()
                                              : Evento.Items(0).InfEvento.chNFe;
    return inicio + QString::fromUtf16(t->arquivo);
}

} // namespace vx::dfe
