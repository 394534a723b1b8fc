/*
 * Reads CIGA's cancellation reply, whose date, request and confirmation lie directly under the
 * cancellation element, into r.RetCancelamento. The request the city echoes is required: without
 * it the reply is recorded as an error.
 */
#include "fiscal/nfse/providers/CIGA/ProvedorCIGA.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderCIGA::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderCIGA>(u"TVIVoNFSeProviderCIGA"_s);
}

namespace {
// An empty text gives an invalid date, which the caller tests to try the next element.
QDateTime dataHora(const QString &t) { return t.isEmpty() ? QDateTime() : vx::dfe::StringToDateTimeFiscal(t); }
} // namespace

void TVIVoNFSeProviderCIGA::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    vx::dfe::TVIVoXmlDocument doc;
    const TVIVoXmlNode *raiz = Raiz(doc, r);
    const TVIVoXmlNode *no = raiz ? NoDoCancelamento(raiz, r) : nullptr;
    // Without a root or a cancellation element there is nothing to read, and the method ends here.
    if (!no)
        return;
    TRetCancelamento &ret = r.RetCancelamento;
    ret.DataHora = dataHora(TextoDoFilho(no, u"DataHoraCancelamento"_s));
    // The date may come under either of two names; DataHora is tried only when
    // DataHoraCancelamento gave no valid date.
    if (!ret.DataHora.isValid())
        ret.DataHora = dataHora(TextoDoFilho(no, u"DataHora"_s));
    // The request the city confirms: a reply without it confirms nothing.
    const TVIVoXmlNode *pedido = FilhoDe(FilhoDe(no, u"Pedido"_s), u"InfPedidoCancelamento"_s);
    const TVIVoXmlNode *id = pedido ? FilhoDe(pedido, u"IdentificacaoNfse"_s) : nullptr;
    if (!id) {
        r.Erro(u"X999"_s, u"Erro de Conexão: o retorno do cancelamento não traz o pedido cancelado "
                          u"(Pedido/InfPedidoCancelamento/IdentificacaoNfse)."_s);
        return;
    }
    // The id's attribute name follows the signature setting: the configured identifier with
    // IncluirURI, else "ID".
    const QString atributo = ConfigAssinar.IncluirURI ? ConfigGeral().Identificador : u"ID"_s;
    ret.Pedido.InfID.ID = pedido->Attribute(atributo).trimmed();
    ret.Pedido.CodigoCancelamento = TextoDoFilho(pedido, u"CodigoCancelamento"_s);
    TIdentificacaoNfse &nfse = ret.Pedido.IdentificacaoNfse;
    nfse.Numero = TextoDoFilho(id, u"Numero"_s);
    nfse.Cnpj = TextoDoFilho(id, u"Cnpj"_s);
    nfse.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
    nfse.CodigoMunicipio = TextoDoFilho(id, u"CodigoMunicipio"_s);
    ret.NumeroNota = nfse.Numero;
    if (const TVIVoXmlNode *inf = FilhoDe(no, u"InfConfirmacaoCancelamento"_s)) {
        ret.Sucesso = TextoDoFilho(inf, u"Sucesso"_s);
        // The confirmation's date takes the place of the one read above.
        ret.DataHora = dataHora(TextoDoFilho(inf, u"DataHora"_s));
    }
}

} // namespace vx::nfse
