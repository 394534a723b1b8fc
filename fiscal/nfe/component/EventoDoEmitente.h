#pragma once

#include "core/util/Clock.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/codes/DFe.h"

#include <QString>

#include <functional>

namespace vx::dfe {
class TDetEvento;
}

namespace vx::nfe {

class TVIVoNFe;

// The authority's answer to one event: the event's own when it came, else
// the batch's; the batch's organ and the processed event text.
struct RespostaDoEvento
{
    int cStat = 0, cOrgao = 0;
    qint64 idLote = 0;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taHomologacao;
    QString xMotivo, nProt;
    QString retorno; // the web service's answer
    QString xml;     // procEventoNFe of a registered event
};

// Sends one event of the issuer on the note of `chave` as batch 1: author
// (CNPJ at positions 7-20) and organ (the state code) from the key, dated
// now (the component writes the state's offset); `detalhe` fills the
// event's detail. Exchange failures raise.
RespostaDoEvento EnviarEventoDoEmitente(TVIVoNFe &componente, const QString &chave, vx::dfe::TVIVoTipoEvento tipo,
                                        int sequencia, const vx::Clock &relogio,
                                        const std::function<void(vx::dfe::TDetEvento &)> &detalhe);

} // namespace vx::nfe
