#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/GruposDaNota.h"
#include "fiscal/nfse/core/GruposPorCaminho.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

TNFSeR_ABRASFv2::TNFSeR_ABRASFv2(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeRClass(provedor, nfse)
{
    DivAliq100 = AliquotaEmFracaoDoEscritor(provedor);
}

const TVIVoXmlNode *TNFSeR_ABRASFv2::grupo(const TVIVoXmlNode *inf, const QString &caminho) const
{
    const TVIVoXmlNode *n = inf;
    if (caminho.isEmpty())
        return n;
    for (const QString &parte : caminho.split(u'/')) {
        const QStringList nomes = parte == u"Tomador"_s         ? TagsTomador
                                  : parte == u"Intermediario"_s ? TagsIntermediario
                                                                : QStringList{parte};
        const TVIVoXmlNode *achado = PrimeiroFilho(n, nomes);
        if (!achado)
            return nullptr;
        n = achado;
    }
    return n;
}

void TNFSeR_ABRASFv2::lerNfseCancelamento(const TVIVoXmlNode *comp)
{
    const TVIVoXmlNode *cancelamento = FilhoDe(comp, u"NfseCancelamento"_s);
    const TVIVoXmlNode *conf =
        cancelamento ? PrimeiroFilho(cancelamento, {u"Confirmacao"_s, u"ConfirmacaoCancelamento"_s}) : nullptr;
    if (!conf)
        return;
    TConfirmacaoCancelamento &c = NFSe.NfseCancelamento;
    c.ID = conf->HasAttribute(u"Id"_s) ? conf->Attribute(u"Id"_s).trimmed() : QString();
    if (const TVIVoXmlNode *pedido = FilhoDe(FilhoDe(conf, u"Pedido"_s), u"InfPedidoCancelamento"_s)) {
        const TVIVoXmlNode *id = FilhoDe(pedido, u"IdentificacaoNfse"_s);
        TIdentificacaoNfse &n = c.Pedido.IdentificacaoNfse;
        n.Numero = TextoDoFilho(id, u"Numero"_s);
        n.Cnpj = TextoDoFilho(id, u"Cnpj"_s);
        if (n.Cnpj.isEmpty())
            n.Cnpj = CnpjOuCpf(FilhoDe(id, u"CpfCnpj"_s));
        n.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
        n.CodigoMunicipio = TextoDoFilho(id, u"CodigoMunicipio"_s);
        c.Pedido.CodigoCancelamento = TextoDoFilho(pedido, u"CodigoCancelamento"_s);
    }
    const auto dataHora = [this](const QString &t) { return DataNoFormato(t, FormatoData); };
    if (const TVIVoXmlNode *inf = FilhoDe(conf, u"InfConfirmacaoCancelamento"_s)) {
        const QString sucesso = TextoDoFilho(inf, u"Sucesso"_s).toLower();
        c.Sucesso = sucesso == u"true"_s || sucesso == u"1"_s || sucesso == u"s"_s;
        c.DataHora = dataHora(TextoDoFilho(inf, u"DataHora"_s));
    }
    if (!c.DataHora.isValid())
        c.DataHora = dataHora(TextoDoFilho(conf, u"DataHora"_s));
    // The confirmation decides the note's situation anew: dated, it is a
    // cancelled note, whatever else its declaration says.
    NFSe.SituacaoNfse = c.DataHora.isValid() || NFSe.StatusRps == TStatusRPS::srCancelado ? TStatusNFSe::snCancelado
                                                                                           : TStatusNFSe::snNormal;
}

void TNFSeR_ABRASFv2::lerSituacaoDaNfse(const TVIVoXmlNode *infNfse, const TVIVoXmlNode *raiz)
{
    // The cancellation and the substitution sit beside "Nfse" in the
    // "CompNfse" that holds it (the root, when the text is the "Nfse").
    const TVIVoXmlNode *nfse = infNfse->Parent();
    const TVIVoXmlNode *comp = nfse && nfse->Parent() ? nfse->Parent() : raiz;
    if (NFSe.StatusRps == TStatusRPS::srCancelado)
        NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
    lerNfseCancelamento(comp);
    LerNfseSubstituicao(comp);
    // A note without its own link element takes the one its other
    // information gives, else the city's link template.
    LerCampoLink();
}

bool TNFSeR_ABRASFv2::LerXml()
{
    Document().Clear();
    Document().LoadFromXml(NormatizarXml(Arquivo), vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = Document().Root();
    tpXML = TtpXML::txmlRPS;
    const TVIVoXmlNode *nfse = vx::dfe::FindInTreeAnyNs(raiz, u"InfNfse"_s);
    if (nfse) {
        tpXML = TtpXML::txmlNFSe;
        NFSe.Numero = TextoDoFilho(nfse, u"Numero"_s);
        NFSe.CodigoVerificacao = TextoDoFilho(nfse, u"CodigoVerificacao"_s);
        const QString emissao = TextoDoFilho(nfse, u"DataEmissao"_s);
        if (!emissao.isEmpty())
            NFSe.DataEmissao = DataNoFormato(emissao, FormatoData);
        // What the city tells of the note it issued: the note it replaces,
        // its credit, its municipal tax's description and where to see it.
        NFSe.NfseSubstituida = TextoDoFilho(nfse, u"NfseSubstituida"_s);
        NFSe.ValorCredito = grupos::LerDecimal(TextoDoFilho(nfse, u"ValorCredito"_s));
        NFSe.DescricaoCodigoTributacaoMunicipio = TextoDoFilho(nfse, u"DescricaoCodigoTributacaoMunicípio"_s);
        NFSe.Link = TextoDoFilho(nfse, u"UrlNfse"_s);
        if (NFSe.Link.isEmpty())
            NFSe.Link = TextoDoFilho(nfse, u"LinkNota"_s);
        NFSe.Link.replace(u"&amp;"_s, u"&"_s);
    }
    // An NFS-e some cities return without the declaration it came from
    // still gives its number and code, and whether it was cancelled or
    // replaced.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(raiz, u"InfDeclaracaoPrestacaoServico"_s);
    if (!inf) {
        if (nfse)
            lerSituacaoDaNfse(nfse, raiz);
        return nfse != nullptr;
    }
    if (inf->HasAttribute(u"Id"_s))
        NFSe.InfID.ID = inf->Attribute(u"Id"_s);

    TContextoABRASFv2 ctx{NFSe, Provider()};
    ctx.DivAliq100 = DivAliq100;
    ctx.FormatoData = FormatoData;
    for (const TCampoABRASFv2 &c : Campos()) {
        const TVIVoXmlNode *pai = grupo(inf, c.grupo);
        if (!pai)
            continue;
        const TVIVoXmlNode *no = pai->Childrens().FindAnyNs(c.tag);
        if (!no)
            continue;
        if (c.forma == TCampoABRASFv2::Forma::CpfCnpj) {
            c.ler(ctx, CnpjOuCpf(no));
            continue;
        }
        c.ler(ctx, no->Content());
    }
    // A taker abroad: its country and street in one group of their own.
    if (const TVIVoXmlNode *tomador = grupo(inf, u"Tomador"_s))
        if (const TVIVoXmlNode *exterior = tomador->Childrens().FindAnyNs(u"EnderecoExterior"_s)) {
            TEndereco &e = NFSe.Tomador.Endereco;
            const QString endereco = TextoDoFilho(exterior, u"EnderecoCompletoExterior"_s);
            if (!endereco.isEmpty())
                e.Endereco = endereco;
            e.CodigoPais = grupos::LerInteiro(TextoDoFilho(exterior, u"CodigoPais"_s));
            if (e.CodigoPais > 0 && e.CodigoPais != 1058)
                e.UF = u"EX"_s;
        }
    if (tpXML == TtpXML::txmlRPS && !NFSe.DataEmissao.isValid())
        NFSe.DataEmissao = NFSe.DataEmissaoRps;
    if (nfse)
        lerSituacaoDaNfse(nfse, raiz);
    LerDiscriminacaoComItens(NFSe.Servico.Discriminacao);
    return true;
}

} // namespace vx::nfse
