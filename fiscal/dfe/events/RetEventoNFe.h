#pragma once

#include "fiscal/dfe/events/EventoDFe.h"

#include <QString>

namespace vx::dfe {

class TRetInfEventoCollectionItem
{
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TColecao<TRetInfEventoCollectionItem>;

// Reads an event text into the event model: the authority's answer to a
// batch (retEnvEvento), and event documents as they are stored or received
// (procEventoNFe, envEvento, a single evento, the NFeDFe wrapper). The text
// is parsed by the safe XML layer (no DOCTYPE, no entities, sizes bounded).
// LerXml never raises: a failure ends the reading with false and keeps what
// was read; each document is read with a fresh reader, since the lists grow.
class TRetEventoNFe
{
public:
    qint64 idLote = 0;
    QString versao;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    // The request-side event found in the document (the first one).
    TInfEvento InfEvento;
    // The signature that is a direct child of the root.
    TSignature signature;
    TRetInfEventoCollection retEvento;
    // The document as the caller keeps it; the reader does not fill it.
    QString XML;
    QString XmlRetorno;

    bool LerXml();
};

} // namespace vx::dfe
