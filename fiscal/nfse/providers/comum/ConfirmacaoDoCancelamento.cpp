/*
 * Walks down a city's cancellation reply one level at a time and copies the confirmed request into
 * the response. Each missing level records its own error and ends the reading, so later fields
 * keep their earlier values. Success is decided last, from the response's whole error list.
 */
#include "fiscal/nfse/providers/comum/ConfirmacaoDoCancelamento.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/RespostasNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void LerConfirmacaoDoCancelamento(const TVIVoXmlNode *retorno, const QString &confirmacao, TNFSeCancelaNFSeResponse &r)
{
    if (!retorno) {
        r.Erro(u"X209"_s, u"Retorno do Cancelamento não encontrado."_s);
        return;
    }
    const TVIVoXmlNode *canc = FilhoDe(retorno, u"NfseCancelamento"_s);
    if (!canc) {
        r.Erro(u"X210"_s, u"Nfse do Cancelamento não encontrada."_s);
        return;
    }
    const TVIVoXmlNode *conf = FilhoDe(canc, confirmacao);
    if (!conf) {
        r.Erro(u"X204"_s, u"Confirmação do Cancelamento não encontrada."_s);
        return;
    }
    // Stored before the request is checked, so the date stays in the response even when the next
    // step fails.
    r.RetCancelamento.DataHora = vx::dfe::StringToDateTimeFiscal(TextoDoFilho(conf, u"DataHora"_s));
    const TVIVoXmlNode *inf = FilhoDe(FilhoDe(conf, u"Pedido"_s), u"InfPedidoCancelamento"_s);
    const TVIVoXmlNode *ident = FilhoDe(inf, u"IdentificacaoNfse"_s);
    if (!ident) {
        // The test does not tell which of the three levels is absent, so the message names the
        // whole path.
        r.Erro(u"X999"_s, u"Erro de Conexão: confirmação do cancelamento sem Pedido/InfPedidoCancelamento/IdentificacaoNfse."_s);
        return;
    }
    auto &p = r.RetCancelamento.Pedido;
    p.CodigoCancelamento = TextoDoFilho(inf, u"CodigoCancelamento"_s);
    p.IdentificacaoNfse.Numero = TextoDoFilho(ident, u"Numero"_s);
    // The CNPJ or CPF inside "CpfCnpj", or directly under the note's
    // identification where a city writes it so.
    const TVIVoXmlNode *cpfCnpj = FilhoDe(ident, u"CpfCnpj"_s);
    const TVIVoXmlNode *origem = cpfCnpj ? cpfCnpj : ident;
    p.IdentificacaoNfse.Cnpj = TextoDoFilho(origem, u"Cnpj"_s);
    // A CPF shares the Cnpj field: with only "Cpf" present, the first read gives an empty text and
    // this one fills it.
    if (p.IdentificacaoNfse.Cnpj.isEmpty())
        p.IdentificacaoNfse.Cnpj = TextoDoFilho(origem, u"Cpf"_s);
    p.IdentificacaoNfse.InscricaoMunicipal = TextoDoFilho(ident, u"InscricaoMunicipal"_s);
    p.IdentificacaoNfse.CodigoMunicipio = TextoDoFilho(ident, u"CodigoMunicipio"_s);
    // Errors recorded before this call also block the success, although the fields above are
    // filled.
    if (r.Erros.isEmpty())
        r.RetCancelamento.Sucesso = u"S"_s;
}

} // namespace vx::nfse
