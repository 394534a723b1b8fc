#pragma once

#include "core/util/Currency.h"
#include "fiscal/dfe/codes/DFeTypes.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace vx::dfe {

// One event of an NF-e as it is requested (TInfEvento with its detail) and
// the authority's answer to it (TRetInfEvento). Plain data: every number
// starts at 0, every text empty, every date-time invalid (not set). This is
// the part of the model the prints read; the writers and readers of the
// event messages fill the same fields.

// Recipient group of an EPEC.
class TDestinatario
{
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

// A party allowed to obtain the XML (the interested-party event).
class TautXMLEventoItem
{
public:
    QString CNPJCPF;
};

class TDetEvento
{
public:
    QString versao;
    QString descEvento;
    QString xCorrecao;
    // Writing an empty text stores the fixed conditions of use of the
    // correction letter; reading gives what was stored (empty on a new detail).
    const QString &xCondUso() const { return m_condUso; }
    void setXCondUso(const QString &texto);
    QString nProt;
    QString xJust;
    QString verAplic;
    QString chNFeRef;
    // EPEC
    QDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    QString IE;
    TDestinatario dest;
    vx::Currency vNF;
    vx::Currency vICMS;
    vx::Currency vST;
    // Cancelled extension request
    QString idPedidoCancelado;
    // Proof of delivery
    QDateTime dhEntrega;
    QString nDoc;
    QString xNome;
    // Interested parties
    std::vector<TautXMLEventoItem> autXML;
    // Failed delivery
    QString xJustMotivo;

private:
    QString m_condUso;
};

class TInfEvento
{
public:
    QString id;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString CNPJ;
    // The stored body when set, else the state code held in the first two
    // characters of the key (0 when they are no number).
    int cOrgao() const;
    void setCOrgao(int valor) { m_cOrgao = valor; }
    QString chNFe;
    QDateTime dhEvento;
    TVIVoTipoEvento tpEvento = TVIVoTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    // The fixed description of the type, empty for types without one.
    QString DescEvento() const;
    // The six-digit code of the type.
    QString TipoEvento() const;
    // The display title of any type; "Não Definido" for types without one.
    static QString DescricaoTipoEvento(TVIVoTipoEvento tipo);

private:
    int m_cOrgao = 0;
};

class TRetInfEvento
{
public:
    QString Id;
    QString NomeArquivo;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    TVIVoTipoEvento tpEvento = TVIVoTipoEvento::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    QDateTime dhRegEvento;
    QString nProt;
    QString XML;
};

// One entry of an event batch: the request and its answer.
class TInfEventoCollectionItem
{
public:
    TInfEvento InfEvento;
    TRetInfEvento RetInfEvento;
};

// The events of a batch, in order; items keep their address until removed.
class TInfEventoCollection
{
public:
    TInfEventoCollectionItem &New();
    TInfEventoCollectionItem &Items(int index) { return *m_items.at(std::size_t(index)); }
    const TInfEventoCollectionItem &Items(int index) const { return *m_items.at(std::size_t(index)); }
    int Count() const { return int(m_items.size()); }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TInfEventoCollectionItem>> m_items;
};

} // namespace vx::dfe
