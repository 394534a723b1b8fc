#pragma once

#include "core/util/Currency.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/dfe/events/EventoDFe.h"

#include <QDateTime>
#include <QString>

namespace vx::dfe {

class TVIVoDFe;

// Summary of a document (also filled from a full one).
class TresDFe
{
public:
    QString chDFe;
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    vx::Currency vNF;
    QString digVal;
    QDateTime dhRecbto;
    QString nProt;
    TSituacaoDFe cSitDFe = TSituacaoDFe::snAutorizado;
};

// Summary of an event.
class TresEvento
{
public:
    int cOrgao = 0;
    QString CNPJCPF;
    QString chDFe;
    QDateTime dhEvento;
    TVIVoTipoEvento tpEvento = TVIVoTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString xEvento;
    QDateTime dhRecbto;
    QString nProt;
};

class TDetEventoCTe
{
public:
    QString chCTe;
    TModal modal = TModal::mdRodoviario;
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

class TDetEventoEmit
{
public:
    QString CNPJ;
    QString IE;
    QString xNome;
};

class TitensAverbadosCollectionItem
{
public:
    QDateTime dhEmbarque;
    QDateTime dhAverbacao;
    QString nDue;
    int nItem = 0;
    int nItemDue = 0;
    double qItem = 0;
    int motAlteracao = 0;
};
using TitensAverbadosCollection = TColecao<TitensAverbadosCollectionItem>;

class TprocEvento_DetEvento
{
public:
    QString versao;
    QString descEvento;
    QString nProt;
    QString xJust;
    QString xCorrecao;
    int tpAutor = 0;
    QString verAplic;
    TDetEventoCTe CTe;
    // The issuer group "emit" (named as the document model names it: Qt
    // keeps the lower-case word for itself).
    TDetEventoEmit Emit;
    TitensAverbadosCollection itensAverbados;
};

class TprocEvento_RetInfEvento : public TRegistroDoEvento
{
public:
    QString chDFe;
};

// A full event with its registration.
class TprocEvento
{
public:
    QString Id;
    int cOrgao = 0;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString CNPJ;
    QString chDFe;
    QDateTime dhEvento;
    TVIVoTipoEvento tpEvento = TVIVoTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetinfEvento;
};

// One document of a distribution reply.
class TdocZipCollectionItem
{
public:
    QString NSU;
    TSchemaDFe schema = TSchemaDFe::schresNFe;
    // The docZip as received (Base64 of the gzip of the document).
    QString InfZip;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    // The decoded document with the UTF-8 declaration; empty when its root
    // is not one of the readings (or when it was refused, see Problema).
    QString XML;
    // Folder + "/" + file name; the name is empty when none is given.
    QString NomeArq;
    // Why a decoded document is not filed: a key or id that is no valid
    // number of digits never becomes a file name. Empty when nothing is wrong.
    QString Problema;
};
using TdocZipCollection = TColecao<TdocZipCollectionItem>;

// The reply of the national distribution (retDistDFeInt): status, NSU range,
// and the documents, each decoded (Base64, then gzip up to a size limit),
// parsed with the limits of any outside XML, recognised by its root,
// summarised, and named. LerXml never raises: a fault ends the reading with
// false and keeps everything read before it, so a caller files the documents
// that came before the fault and no later one.
class TRetDistDFeInt
{
public:
    // The largest decoded document accepted: a distributed NF-e is a few
    // hundred kilobytes at most (the authorities take no message over 500 KB).
    static constexpr qsizetype kTamanhoMaximoDoDocumento = 4 * 1024 * 1024;

    // `owner` gives the folders (its file settings); null: no folders.
    explicit TRetDistDFeInt(TVIVoDFe *owner = nullptr, const QString &tpDFe = QStringLiteral("NFe"));

    QString versao;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    QString ultNSU;
    QString maxNSU;
    TdocZipCollection docZip;
    QString XmlRetorno;
    // Why the reading stopped before the end (empty when it did not), and
    // how many documents of docZip were read whole before it.
    QString Falha;
    int DocumentosLidos = 0;

    bool LerXml();

    QString GerarPathDistribuicao(const TdocZipCollectionItem &item) const;
    // The file name of a document by its schema, from validated digits only;
    // empty for a schema without one or for a key or id that is not valid
    // (then `problema` says why).
    QString GerarNomeArquivo(const TdocZipCollectionItem &item, QString *problema = nullptr) const;

    // The gzip text inflated, at most `limite` bytes; raises EVIVoException
    // for data that is no gzip or that inflates beyond the limit.
    static QByteArray Descompactar(const QByteArray &gzip, qsizetype limite = kTamanhoMaximoDoDocumento);

private:
    void lerDocumento(TdocZipCollectionItem &item, const QByteArray &documento);
    TVIVoDFe *m_owner;
    QString m_tpDFe;
};

} // namespace vx::dfe
