#pragma once

#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

// The RPS of an own layout written by its writer class over a copy of the
// note (writing an identifier never changes the caller's), with the
// component's settings copied in; the text and the writer's alerts.
template <class Escritor, class Provedor>
bool EscreverRpsCom(Provedor &provedor, const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    TNFSe copia = nfse;
    Escritor w(provedor, copia);
    provedor.ConfigurarEscritor(w);
    w.GerarXml();
    xml = w.Document().Xml();
    alertas = w.ListaDeAlertas();
    return true;
}

} // namespace vx::nfse
