#pragma once

#include "fiscal/dfe/events/EventoDFe.h"
#include "fiscal/dfe/xml/XmlWriter.h"

#include <QString>

namespace vx::dfe {

// The event batch: its number, its events (with their signatures and
// answers) and the writer of the request "envEvento". Problems of content
// never stop the writer: each becomes a line of ListaDeAlertas(), and the
// caller decides (the event service refuses to send a batch with alerts
// unless told otherwise).
class TEventoNFe : public TVIVoXmlWriter
{
public:
    TEventoNFe();

    qint64 idLote = 0;
    TInfEventoCollection Evento;
    // Layout version of the messages: the "versao" of envEvento, of every
    // evento and detEvento, and "verEvento".
    QString Versao = QStringLiteral("1.00");

    // Writes the whole request into Document() (the evento elements carry
    // the NF-e namespace, ready to be signed in place), sets the id of every
    // event and keeps the text. Always true.
    bool GerarXml() override;
    // The request of the last GerarXml, without declaration or line breaks.
    QString XmlEnvio() const { return m_xmlEnvio; }

    using TVIVoXmlWriter::ObterNomeArquivo;
    // The file name of the batch for an event type; raises EventoException
    // for a type without one.
    QString ObterNomeArquivo(TVIVoTipoEvento tipo) const;

    // Appends one event read from an event file or text (envEvento,
    // procEventoNFe, evento, retEnvEvento, NFeDFe): the first event found,
    // its signature and its first answer. The item is appended whatever the
    // text holds; the result tells whether it could be read.
    bool LerXML(const QString &caminhoArquivo);
    bool LerXMLFromString(const QString &xml);

    // The id of an event as the writer builds it: "ID", the event code, the
    // digits of the key and the sequence with at least two digits.
    static QString GerarId(const TInfEvento &evento);
    // The author's number written for an event: its own digits, else the
    // issuer held in the key; a 14-digit number of a key of series 910 to
    // 969 stands for a CPF (its last 11 digits), except in the recipient's
    // manifests.
    static QString DocumentoDoAutor(const TInfEvento &evento);
    // "yyyy-MM-ddThh:mm:ss" and the UTC offset of the state of the IBGE
    // code `cUF` (90 and 91 count as DF) at that time; empty when not set.
    static QString DataHoraComOffset(const QDateTime &quando, int cUF);
    static QString DataHoraComOffsetUF(const QDateTime &quando, const QString &uf);
    // The same moment on the clock of that state, as the message states it
    // (what a printout shows, whatever zone the machine runs in).
    static QDateTime MomentoNoOrgao(const QDateTime &quando, int cUF);

private:
    std::unique_ptr<TVIVoXmlNode> GerarEvento(TInfEventoCollectionItem &item);
    std::unique_ptr<TVIVoXmlNode> GerarInfEvento(TInfEvento &evento);
    std::unique_ptr<TVIVoXmlNode> GerarDetEvento(const TInfEvento &evento);
    QString m_xmlEnvio;
};

// The types that carry a detail (detEvento) of their own: those of the
// layout before the tax reform and the fifteen after it.
bool TemDetalhe(TVIVoTipoEvento tipo);
// True for the four recipient's manifest types.
bool EhManifestoDoDestinatario(TVIVoTipoEvento tipo);

} // namespace vx::dfe
