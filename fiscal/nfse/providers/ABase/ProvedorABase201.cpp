/*
 * Adapts the ABRASF v2 provider and its XML writer to ABase. NovoEscritor hands out the writer
 * defined here, which lets the inherited writer build the declaration and then appends one more
 * field. The answer to the query by RPS goes through its own reader, which fills the response,
 * finds the matching note and stores the returned XML in it. That reader reports failures as
 * messages in the response.
 */
#include "fiscal/nfse/providers/ABase/ProvedorABase201.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderABase201::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderABase201>(u"TVIVoNFSeProviderABase201"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderABase201::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_ABase201>(*this, nfse);
}

// The inherited call must come first: it creates the node that receives the field, and appending
// afterwards is what puts the field last. The result returned is that of the inherited call,
// whether or not the field was added.
bool TNFSeW_ABase201::GerarXml()
{
    const bool ok = TNFSeW_ABRASFv2::GerarXml();
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *inf = rps ? rps->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    if (inf)
        if (auto campo = GerarCampo(vx::dfe::TVIVoTipoCampo::tcStr, u"#80"_s, u"OutrasInformacoes"_s, 0, 255, 0,
                                    NFSe.OutrasInformacoes, QString()))
            inf->AppendChild(std::move(campo));
    return ok;
}

// Reads the reply step by step and leaves as soon as a needed element is missing; what was already
// written to the response stays there. Exceptions thrown while reading or saving end as message
// X999.
void TVIVoNFSeProviderABase201::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    try {
        vx::dfe::TVIVoXmlDocument doc;
        const TVIVoXmlNode *raiz = lerMensagens(doc, r);
        if (!raiz)
            return;
        r.Sucesso = r.Erros.isEmpty();
        const TVIVoXmlNode *lista = raiz->Childrens().FindAnyNs(u"ListaNfse"_s);
        // The note's group is accepted inside "ListaNfse" or directly below the root.
        const TVIVoXmlNode *comp = (lista ? lista : raiz)->Childrens().FindAnyNs(u"CompNfse"_s);
        if (!comp) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        if (const TVIVoXmlNode *canc = comp->Childrens().FindAnyNs(u"NfseCancelamento"_s)) {
            // The confirmation is looked for under two element names. The status text is set only
            // when the date was read as valid, so it never appears without one.
            const TVIVoXmlNode *conf = canc->Childrens().FindAnyNs(u"Confirmacao"_s);
            if (!conf)
                conf = canc->Childrens().FindAnyNs(u"ConfirmacaoCancelamento"_s);
            // A cancellation without its confirmation leaves the note unread.
            if (!conf)
                return;
            const QString quando = TextoDoFilho(conf, u"DataHora"_s);
            r.DataCanc = quando.isEmpty() ? QDateTime() : vx::dfe::StringToDateTimeFiscal(quando);
            r.DescSituacao.clear();
            if (r.DataCanc.isValid())
                r.DescSituacao = u"Nota Cancelada"_s;
        }
        const TVIVoXmlNode *nfse = comp->Childrens().FindAnyNs(u"Nfse"_s);
        if (!nfse) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        const TVIVoXmlNode *inf = nfse->Childrens().FindAnyNs(u"InfNfse"_s);
        if (!inf)
            return;
        r.NumeroNota = TextoDoFilho(inf, u"Numero"_s);
        r.CodigoVerificacao = TextoDoFilho(inf, u"CodigoVerificacao"_s);
        const QString emissao = TextoDoFilho(inf, u"DataEmissao"_s);
        if (!emissao.isEmpty())
            r.Data = vx::dfe::StringToDateTimeFiscal(emissao);
        TNotasFiscais *notas = NotasFiscais();
        // The note is searched first by its NFSe number and then by the RPS number. Without
        // "IdentificacaoRps" the second search is impossible, and the method leaves with nothing
        // loaded or saved.
        TNotaFiscal *nota = notas && !r.NumeroNota.isEmpty() ? notas->FindByNFSe(r.NumeroNota) : nullptr;
        if (!nota) {
            const TVIVoXmlNode *rps = inf->Childrens().FindAnyNs(u"IdentificacaoRps"_s);
            if (!rps)
                return;
            const QString numero = TextoDoFilho(rps, u"Numero"_s);
            nota = notas && !numero.isEmpty() ? notas->FindByRps(numero) : nullptr;
        }
        // The whole "CompNfse" is passed on, not just "Nfse", so an inline cancellation stays with
        // the stored note.
        SalvarXmlNfse(CarregarXmlNfse(nota, comp->OuterXml()));
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + QString::fromUtf8(e.what()));
    }
}

} // namespace vx::nfse
