/*
 * Asks the authority's register about one NF-e key and turns the reply into a verdict and a
 * sentence for the clerk. The query runs on the component's own Consulta service, and the status,
 * reason and protocol are read from that same object afterwards. A note is confirmed when it is
 * authorised there with this document's digest; a failed exchange or an outage status leaves the
 * verdict open, and any other status refuses the note.
 */
#include "fiscal/nfe/component/ConferenciaDaAutorizacao.h"

#include "core/util/Error.h"
#include "fiscal/dfe/ws/ErrosDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/WebServices.h"

#include <exception>

namespace vx::nfe {

using namespace Qt::StringLiterals;

ConferenciaDaAutorizacao ConferirAutorizacao(TVIVoNFe &componente, const QString &chave, const QString &digVal)
{
    using S = ConferenciaDaAutorizacao::Situacao;
    // Starts as SemResposta, so the exits below that set just the message still let the note in
    // through permiteEntrada().
    ConferenciaDaAutorizacao r;
    TNFeConsulta &consulta = componente.WebServices().Consulta;
    try {
        consulta.setNFeChave(chave);
        consulta.Executar();
    } catch (const vx::dfe::EVIVoDFeExceptionTransmissao &e) {
        r.mensagem = u"Não foi possível consultar a NF-e na SEFAZ (%1): a nota foi conferida só pelo XML e pela "
                     "assinatura."_s.arg(e.message());
        return r;
    } catch (const vx::Error &e) {
        r.mensagem = u"Não foi possível consultar a NF-e na SEFAZ (%1): a nota foi conferida só pelo XML e pela "
                     "assinatura."_s.arg(e.message());
        return r;
    }
    const int cStat = consulta.cStat();
    const QString motivo = consulta.XMotivo().trimmed();
    if (cStat == 100 || cStat == 150) {
        const QString registrado = consulta.protNFe().digVal.trimmed();
        // An empty registered digest counts as a mismatch, even against an empty digVal: two
        // blanks would otherwise compare equal and confirm a document nothing ties to the
        // register.
        if (!registrado.isEmpty() && registrado == digVal.trimmed()) {
            r.situacao = S::Confere;
            r.mensagem = u"SEFAZ: %1 - %2, protocolo %3."_s.arg(cStat).arg(motivo, consulta.Protocolo());
        } else {
            r.situacao = S::Recusada;
            r.mensagem = u"A SEFAZ autorizou outro documento com esta chave: o XML foi alterado depois da autorização "
                         "e não pode dar entrada no estoque."_s;
        }
        return r;
    }
    if (cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155) {
        r.situacao = S::Recusada;
        r.mensagem = u"A NF-e foi cancelada pelo emitente na SEFAZ (%1 - %2)."_s.arg(cStat).arg(motivo);
        return r;
    }
    // cStat 0 is handled like the two outage statuses, and Msg() stands in when there is no reason
    // text.
    if (cStat == 108 || cStat == 109 || cStat == 0) {
        r.mensagem = u"A SEFAZ não respondeu à consulta (%1): a nota foi conferida só pelo XML e pela assinatura."_s.arg(
            motivo.isEmpty() ? consulta.Msg() : motivo);
        return r;
    }
    r.situacao = S::Recusada;
    r.mensagem = u"A SEFAZ não confirma esta NF-e (%1 - %2)."_s.arg(cStat).arg(motivo);
    return r;
}

} // namespace vx::nfe
