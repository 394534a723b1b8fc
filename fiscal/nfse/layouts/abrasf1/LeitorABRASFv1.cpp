/*
 * Fills a note from an ABRASF 1.0 document, either an issued NFS-e or a plain RPS. LerXml looks
 * for InfNfse, then for InfRps, and passes the one found to LerCamposDe, which goes through the
 * layout's rows and uses `grupo` to find each row's parent. For an NFS-e it also reads what the
 * RPS table does not have: number, verification code, link, dates, cancellation and substitution.
 * Steps that use fields filled by the table, such as splitting the service description, have to
 * run after it.
 */
#include "fiscal/nfse/layouts/abrasf1/LeitorABRASFv1.h"

#include "fiscal/nfse/core/GruposPorCaminho.h"
#include "fiscal/nfse/core/GruposDaNota.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

// Empty text gives an invalid date, which the isValid checks below use to move on to the next
// element name.
QDateTime dataHora(const QString &t) { return t.isEmpty() ? QDateTime() : vx::dfe::StringToDateTimeFiscal(t); }

} // namespace

TNFSeR_ABRASFv1::TNFSeR_ABRASFv1(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeRClass(provedor, nfse)
{
    // Taken from the writer's setting so both directions agree: a rate the city's writer divides
    // by 100 is multiplied back when read.
    DivAliq100 = AliquotaEmFracaoDoEscritor(provedor);
}

// Walks the path one step at a time and returns null at the first step that is missing. For
// "Tomador/Endereco" it accepts TomadorServico or Tomador, then looks for Endereco inside the one
// found. An empty path is `inf` itself.
const TVIVoXmlNode *TNFSeR_ABRASFv1::grupo(const TVIVoXmlNode *inf, const QString &caminho) const
{
    const TVIVoXmlNode *n = inf;
    if (caminho.isEmpty())
        return n;
    const QStringList partes = caminho.split(u'/');
    for (int i = 0; i < partes.size(); ++i) {
        const QString &parte = partes[i];
        // The NFS-e names its parties otherwise than the RPS, and holds the
        // provider's numbers inside "IdentificacaoPrestador".
        QStringList nomes{parte};
        if (parte == u"Tomador"_s)
            nomes = {u"TomadorServico"_s, u"Tomador"_s};
        else if (parte == u"Prestador"_s)
            nomes = {u"Prestador"_s, u"PrestadorServico"_s};
        const TVIVoXmlNode *achado = PrimeiroFilho(n, nomes);
        if (!achado)
            return nullptr;
        n = achado;
        // In an RPS the Cnpj is straight below Prestador, in an NFS-e one level deeper. Stepping
        // down only when the inner element exists lets the same row read both.
        if (parte == u"Prestador"_s)
            if (const TVIVoXmlNode *id = FilhoDe(n, u"IdentificacaoPrestador"_s))
                n = id;
    }
    return n;
}

// Ignores switches and group conditions: whatever is present is read. A missing element or group
// leaves the note's field as it was, with NaturezaOperacao as the exception. The second
// ValorIssRetido row finds the same element again and stores the same value.
void TNFSeR_ABRASFv1::LerCamposDe(const TVIVoXmlNode *inf)
{
    // The formats here serve `valor`, which reading does not call; DivAliq100 is the setting the
    // rate's `ler` depends on.
    TContextoABRASFv1 ctx{NFSe,
                          Provider(),
                          vx::dfe::TVIVoTipoCampo::tcDe4,
                          DivAliq100,
                          TFormatoItemListaServico::filsComFormatacao,
                          vx::dfe::TVIVoTipoCampo::tcDatHor,
                          QString(),
                          QString()};
    for (const TCampoABRASFv1 &c : CamposRpsABRASFv1()) {
        const TVIVoXmlNode *pai = grupo(inf, c.grupo);
        if (!pai)
            continue;
        const TVIVoXmlNode *no = pai->Childrens().FindAnyNs(c.tag);
        if (c.tag == u"NaturezaOperacao"_s) {
            // Always converted, also when missing.
            c.ler(ctx, no ? no->Content() : QString());
            continue;
        }
        if (!no) {
            // A provider of an NFS-e written as "CpfCnpj" by some cities.
            if (c.forma == TCampoABRASFv1::Forma::Cnpj)
                if (const TVIVoXmlNode *cc = FilhoDe(pai, u"CpfCnpj"_s))
                    c.ler(ctx, CnpjOuCpf(cc));
            continue;
        }
        // CpfCnpj wraps a Cpf or Cnpj element, so the number comes from CnpjOuCpf and not from the
        // node's own text.
        if (c.forma == TCampoABRASFv1::Forma::CpfCnpj) {
            c.ler(ctx, CnpjOuCpf(no));
            continue;
        }
        c.ler(ctx, no->Content());
    }
}

// Accepts the element names that different cities use, trying the next one only when the one
// before is missing or gives no valid date. Without a cancellation or its confirmation it returns
// early and leaves the note untouched.
void TNFSeR_ABRASFv1::LerNfseCancelamento(const TVIVoXmlNode *container)
{
    const TVIVoXmlNode *canc = FilhoDe(container, u"NfseCancelamento"_s);
    if (!canc)
        canc = FilhoDe(container, u"CancelamentoNfse"_s);
    if (!canc)
        return;
    const TVIVoXmlNode *conf = FilhoDe(canc, u"Confirmacao"_s);
    if (!conf)
        conf = FilhoDe(canc, u"ConfirmacaoCancelamento"_s);
    if (!conf)
        return;
    QDateTime quando = dataHora(TextoDoFilho(conf, u"DataHoraCancelamento"_s));
    if (!quando.isValid())
        quando = dataHora(TextoDoFilho(conf, u"DataHora"_s));
    if (!quando.isValid())
        quando = dataHora(TextoDoFilho(conf, u"Datahora"_s));
    if (const TVIVoXmlNode *inf = FilhoDe(conf, u"InfConfirmacaoCancelamento"_s)) {
        if (!quando.isValid())
            quando = dataHora(TextoDoFilho(inf, u"DataHora"_s));
        const QString sucesso = TextoDoFilho(inf, u"Sucesso"_s).toLower();
        // The text is in lower case by now, so "True", "1" and "S" count as success; any other
        // text, or none, is false.
        NFSe.NfseCancelamento.Sucesso = sucesso == u"true"_s || sucesso == u"1"_s || sucesso == u"s"_s;
    }
    const TVIVoXmlNode *pedido = FilhoDe(FilhoDe(conf, u"Pedido"_s), u"InfPedidoCancelamento"_s);
    if (pedido)
        NFSe.NfseCancelamento.Pedido.CodigoCancelamento = TextoDoFilho(pedido, u"CodigoCancelamento"_s);
    NFSe.NfseCancelamento.DataHora = quando;
    // A valid date is what marks the note as cancelled.
    if (quando.isValid())
        NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
}

// Returns false when the document holds neither InfNfse nor InfRps. InfNfse is tried first, so a
// document with both is read as an NFS-e.
bool TNFSeR_ABRASFv1::LerXml()
{
    Document().Clear();
    Document().LoadFromXml(NormatizarXml(Arquivo), vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = Document().Root();
    if (const TVIVoXmlNode *infNfse = vx::dfe::FindInTreeAnyNs(raiz, u"InfNfse"_s)) {
        tpXML = TtpXML::txmlNFSe;
        const QString &identificador = Provider().ConfigGeral().Identificador;
        if (!identificador.isEmpty() && infNfse->HasAttribute(identificador))
            NFSe.infNFSe.ID = infNfse->Attribute(identificador).trimmed();
        NFSe.Numero = TextoDoFilho(infNfse, u"Numero"_s);
        NFSe.CodigoVerificacao = TextoDoFilho(infNfse, u"CodigoVerificacao"_s);
        NFSe.Link = TextoDoFilho(infNfse, u"LinkVisualizacaoNfse"_s);
        if (NFSe.Link.isEmpty())
            NFSe.Link = TextoDoFilho(infNfse, u"LinkPdf"_s);
        // Undoes a second escaping: after parsing, a link escaped twice still reads "a=1&amp;b=2"
        // and becomes "a=1&b=2".
        NFSe.Link.replace(u"&amp;"_s, u"&"_s);
        NFSe.NfseSubstituida = TextoDoFilho(infNfse, u"NfseSubstituida"_s);
        NFSe.ValorCredito = grupos::LerDecimal(TextoDoFilho(infNfse, u"ValorCredito"_s));
        LerCamposDe(infNfse);
        // The NFS-e's own issue date, after the RPS's read by the table.
        NFSe.DataEmissaoRps = dataHora(TextoDoFilho(infNfse, u"DataEmissaoRps"_s));
        NFSe.DataEmissao = dataHora(TextoDoFilho(infNfse, u"DataEmissao"_s));
        NFSe.Competencia = dataHora(TextoDoFilho(infNfse, u"Competencia"_s));
        // Cancellation and substitution stand beside Nfse, not inside it, so the search starts two
        // levels above InfNfse; a shallower document falls back to its root.
        const TVIVoXmlNode *container = infNfse->Parent() ? infNfse->Parent()->Parent() : nullptr;
        LerNfseCancelamento(container ? container : raiz);
        LerNfseSubstituicao(container ? container : raiz);
        // A note without its own link element takes the one its other
        // information gives, else the city's link template.
        LerCampoLink();
        LerDiscriminacaoComItens(NFSe.Servico.Discriminacao);
        return true;
    }
    const TVIVoXmlNode *infRps = vx::dfe::FindInTreeAnyNs(raiz, u"InfRps"_s);
    if (!infRps)
        return false;
    // The identifier of an RPS goes to InfID, the field the writer takes it from, while that of an
    // NFS-e goes to infNFSe.
    tpXML = TtpXML::txmlRPS;
    const QString &identificador = Provider().ConfigGeral().Identificador;
    if (!identificador.isEmpty() && infRps->HasAttribute(identificador))
        NFSe.InfID.ID = infRps->Attribute(identificador);
    LerCamposDe(infRps);
    LerDiscriminacaoComItens(NFSe.Servico.Discriminacao);
    return true;
}

} // namespace vx::nfse
