#pragma once

#include "fiscal/nfse/core/EscritorNFSe.h"

#include <utility>

namespace vx::nfse {

// What an own layout's writer, built over the caller's copy of the note and
// given its options, produces: the document's text and the writer's alerts.
inline bool TextoDoEscritor(TNFSeWClass &w, QString &xml, QStringList &alertas)
{
    w.GerarXml();
    xml = w.Document().Xml();
    alertas = w.ListaDeAlertas();
    return true;
}

// The RPS of an own layout by its writer `Escritor` (built with the
// provider, a copy of the note, so that writing an id never changes the
// caller's, and `args`), with the accents as typed, no setting of the
// component copied in, and the description's line breaks written as the
// system marks them (`quebra`; where it marks none, they stay as typed).
template <class Escritor, class Provedor, class... Args>
bool EscreverComQuebras(Provedor &provedor, const TNFSe &nfse, const QString &quebra, QString &xml, QStringList &alertas,
                        Args &&...args)
{
    TNFSe copia = nfse;
    if (!quebra.isEmpty())
        copia.Servico.Discriminacao.replace(QStringLiteral("\r\n"), quebra);
    Escritor w(provedor, copia, std::forward<Args>(args)...);
    w.Opcoes().RetirarAcentos = false;
    return TextoDoEscritor(w, xml, alertas);
}

// The same with the line breaks as typed.
template <class Escritor, class Provedor, class... Args>
bool EscreverComAcentos(Provedor &provedor, const TNFSe &nfse, QString &xml, QStringList &alertas, Args &&...args)
{
    return EscreverComQuebras<Escritor>(provedor, nfse, QString(), xml, alertas, std::forward<Args>(args)...);
}

} // namespace vx::nfse
