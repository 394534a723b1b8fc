/*
 * Turns an event text into one new item of the batch: a fresh TRetEventoNFe parses it, then its
 * event, signature and first answer are copied over.
 */
#include "fiscal/dfe/events/EventoNFe.h"

#include "fiscal/dfe/events/RetEventoNFe.h"
#include "fiscal/dfe/xml/TextoDoArquivo.h"

namespace vx::dfe {

bool TEventoNFe::LerXML(const QString &caminhoArquivo)
{
    return LerXMLFromString(LerTextoDoArquivo(caminhoArquivo));
}

bool TEventoNFe::LerXMLFromString(const QString &xml)
{
    TRetEventoNFe leitor;
    leitor.XmlRetorno = xml;
    const bool lido = leitor.LerXml();
    TInfEventoCollectionItem &item = Evento.New();
    item.XML = xml;
    item.InfEvento = leitor.InfEvento;
    // The body as the reader's getter gives it (read, else from the key).
    item.InfEvento.setCOrgao(leitor.InfEvento.cOrgao());
    item.InfEvento.detEvento.versao.clear();
    item.signature = leitor.signature;
    // A text with no answer leaves RetInfEvento as New() made it; with several, only the first is
    // kept, without its file name and pending keys.
    if (!leitor.retEvento.isEmpty()) {
        item.RetInfEvento = leitor.retEvento.Items(0).RetInfEvento;
        item.RetInfEvento.NomeArquivo.clear();
        item.RetInfEvento.chNFePend.Clear();
    }
    return lido;
}

} // namespace vx::dfe
