/*
 * Sends a single event of a note's issuer through the component and gathers the answer in one
 * record. The component's event list is emptied, filled with this event, sent, and then read back,
 * so whatever the list held before is lost.
 */
#include "fiscal/nfe/component/EventoDoEmitente.h"

#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/WebServices.h"

namespace vx::nfe {

RespostaDoEvento EnviarEventoDoEmitente(TVIVoNFe &componente, const QString &chave, vx::dfe::TVIVoTipoEvento tipo,
                                        int sequencia, const vx::Clock &relogio,
                                        const std::function<void(vx::dfe::TDetEvento &)> &detalhe)
{
    vx::dfe::TEventoNFe &ev = componente.EventoNFe();
    ev.Evento.Clear();
    vx::dfe::TInfEvento &e = ev.Evento.New().InfEvento;
    e.chNFe = chave;
    // The key opens with two digits of state and four of year and month, so the issuer's CNPJ
    // starts at index 6.
    e.CNPJ = chave.mid(6, 14);
    e.setCOrgao(chave.left(2).toInt());
    e.dhEvento = relogio.now();
    e.tpEvento = tipo;
    e.nSeqEvento = sequencia;
    if (detalhe)
        detalhe(e.detEvento);
    componente.EnviarEvento(1);

    RespostaDoEvento r;
    const auto &lote = componente.WebServices().EnvEvento;
    r.cOrgao = lote.EventoRetorno().cOrgao;
    r.idLote = lote.EventoRetorno().idLote;
    r.tpAmb = lote.EventoRetorno().tpAmb;
    r.cStat = lote.cStat();
    r.xMotivo = lote.xMotivo();
    r.retorno = lote.RetornoWS();
    // The batch's status and reason set above are replaced by the event's own, which say whether
    // this event was registered.
    if (ev.Evento.Count() > 0) {
        const vx::dfe::TRetInfEvento &ret = ev.Evento.Items(0).RetInfEvento;
        r.cStat = ret.cStat;
        r.xMotivo = ret.xMotivo;
        r.nProt = ret.nProt;
        r.xml = ret.XML;
    }
    return r;
}

} // namespace vx::nfe
