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

void TNFSeR_ABRASFv2::lerCancelamento(const TVIVoXmlNode *raiz)
{
    const TVIVoXmlNode *cancelamento = vx::dfe::FindInTreeAnyNs(raiz, u"NfseCancelamento"_s);
    const TVIVoXmlNode *confirmacao =
        cancelamento ? PrimeiroFilho(cancelamento, {u"Confirmacao"_s, u"ConfirmacaoCancelamento"_s}) : nullptr;
    if (!confirmacao)
        return;
    if (confirmacao->HasAttribute(u"Id"_s))
        NFSe.NfseCancelamento.ID = confirmacao->Attribute(u"Id"_s);
    if (const TVIVoXmlNode *inf = confirmacao->Childrens().FindAnyNs(u"InfConfirmacaoCancelamento"_s)) {
        NFSe.NfseCancelamento.Sucesso = TextoDoFilho(inf, u"Sucesso"_s).compare(u"true"_s, Qt::CaseInsensitive) == 0;
        NFSe.NfseCancelamento.DataHora = DataNoFormato(TextoDoFilho(inf, u"DataHora"_s), FormatoData);
    }
    if (!NFSe.NfseCancelamento.DataHora.isValid())
        NFSe.NfseCancelamento.DataHora = DataNoFormato(TextoDoFilho(confirmacao, u"DataHora"_s), FormatoData);
    if (NFSe.NfseCancelamento.DataHora.isValid())
        NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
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
        lerCancelamento(raiz);
    }
    // An NFS-e some cities return without the declaration it came from
    // still gives its number and code.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(raiz, u"InfDeclaracaoPrestacaoServico"_s);
    if (!inf)
        return nfse != nullptr;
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
    LerDiscriminacaoComItens(NFSe.Servico.Discriminacao);
    return true;
}

} // namespace vx::nfse
