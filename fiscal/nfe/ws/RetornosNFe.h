#pragma once

#include "fiscal/nfe/codes/DFe.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/dfe/events/RetEventoNFe.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx::nfe {

// Readers of the authorities' replies. Each parses the reply with the safe
// XML parser (no DOCTYPE, no entity expansion, size bounded) and reads fields
// by local name from the elements named, so a text inside a value (a
// protNFe escaped in xMotivo) stays text. A reader returns false for a reply
// it cannot read and never raises; what it read before stays.

// The head every reply of these services carries.
struct TCabecalhoDoRetorno
{
    QString XmlRetorno;
    QString versao;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
};

// One authorisation protocol (protNFe/infProt).
struct TProcDFe
{
    QString PathDFe, PathRetConsReciDFe, PathRetConsSitDFe, Id;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taHomologacao;
    QString verAplic;
    QString chDFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XML_DFe;
    // The protNFe element as written by the authority, read alone (with its namespace).
    QString XML_prot;
};

struct TRetCancNFe
{
    QString versao;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taHomologacao;
    QDateTime dhRecbto;
    int cStat = 0;
    int cUF = 0;
    QString chNFE, verAplic, nProt, xMotivo;
};

// The processed events of a consultation reply are read by the event reply
// reader of the DF-e kit.
using vx::dfe::TRetEventoNFe;

// The reply of the protocol consultation, and of a synchronous batch
// (retEnviNFe with its protNFe), whatever its root is named.
class TRetConsSitNFe : public TCabecalhoDoRetorno
{
public:
    QString chNfe;
    // The receipt, at the root or in infRec (a batch taken for later processing).
    QString nRec;
    TProcDFe protNFe;
    QString XMLprotNFe;
    TRetCancNFe retCancNFe;
    QList<TRetEventoNFe> procEventoNFe;

    bool LerXml();
};

// The reply of an asynchronous batch submission: its status and receipt.
class TretEnvDFe : public TCabecalhoDoRetorno
{
public:
    struct
    {
        QString nRec;
        QDateTime dhRecbto;
        int tMed = 0;
    } infRec;

    bool LerXml();
};

class TRetConsStatServ : public TCabecalhoDoRetorno
{
public:
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;

    bool LerXml();
};

// The reply of a receipt query with the protocols of the batch.
class TRetConsReciDFe : public TCabecalhoDoRetorno
{
public:
    QString nRec;
    int cMsg = 0;
    QString xMsg;
    QList<TProcDFe> ProtDFe;

    bool LerXml();
};

class TRetInutNFe : public TCabecalhoDoRetorno
{
public:
    QString Id, xJust;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0, Serie = 0, nNFIni = 0, nNFFin = 0;
    QString nProt;

    bool LerXml();
};

} // namespace vx::nfe
