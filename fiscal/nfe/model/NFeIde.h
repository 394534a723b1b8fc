#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/model/NFeList.h"

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

namespace vx::nfe {

// Document model: root attributes, identification, parties and references.
// Plain data: every number starts at 0, every text empty, every date-time
// invalid (not set) and every enumeration at its first member unless a
// default below says otherwise. Sub-groups are members, so they are always
// present; repeated groups are TNFeList.

class TinfNFe
{
public:
    QString ID;         // "NFe" + the 44-digit access key; set by the writer
    double Versao = 0;  // layout version, 4.00 for this layout
};

// A referenced model 1 or 1A invoice (refNF).
class TRefNF
{
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
};

// A referenced rural producer's invoice (refNFP).
class TRefNFP
{
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;
};

// A referenced fiscal coupon (refECF).
class TRefECF
{
public:
    TpcnECFModRef modelo = TpcnECFModRef::ECFModRefVazio;
    QString nECF;
    QString nCOO;
};

class TNFrefCollectionItem
{
public:
    QString refNFe;
    QString refNFeSig;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
};
using TNFrefCollection = TNFeList<TNFrefCollectionItem>;

// Purchase by a government body.
class TgCompraGov
{
public:
    TtpEnteGov tpEnteGov = TtpEnteGov::tcgNenhum;
    Decimal pRedutor;
    TtpOperGov tpOperGov = TtpOperGov::togNenhum;
};

class TgPagAntecipadoCollectionItem
{
public:
    QString refNFe;
};
using TgPagAntecipadoCollection = TNFeList<TgPagAntecipadoCollectionItem>;

class TIde
{
public:
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipVista;
    int modelo = 0;     // 55 NF-e, 65 NFC-e
    int serie = 0;
    int nNF = 0;
    QDateTime dEmi;     // emission date and time
    QDateTime dSaiEnt;  // date and time of leaving or entering
    QDateTime hSaiEnt;  // time of leaving (older layouts only)
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    TpcnDestinoOperacao idDest = TpcnDestinoOperacao::doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TVIVoTipoImpressao tpImp = TVIVoTipoImpressao::tiSemGeracao;
    TVIVoTipoEmissao tpEmis = TVIVoTipoEmissao::teNormal;
    int cDV = 0;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    TpcnFinalidadeNFe finNFe = TpcnFinalidadeNFe::fnNormal;
    TpcnConsumidorFinal indFinal = TpcnConsumidorFinal::cfNao;
    TpcnPresencaComprador indPres = TpcnPresencaComprador::pcNao;
    TindIntermed indIntermed = TindIntermed::iiSemOperacao;
    TVIVoProcessoEmissao procEmi = TVIVoProcessoEmissao::peAplicativoContribuinte;
    QString verProc;
    QDateTime dhCont;
    QString xJust;
    QDateTime dPrevEntrega;
    int cMunFGIBS = 0;
    TtpNFDebito tpNFDebito = TtpNFDebito::tdNenhum;
    TtpNFCredito tpNFCredito = TtpNFCredito::tcNenhum;
    TgCompraGov gCompraGov;
    TgPagAntecipadoCollection gPagAntecipado;
};

// Issuer's address (TenderEmit) and recipient's address (TEnderDest) share
// their fields; the document sets cPais 1058 "BRASIL" on both.
class TEndereco
{
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
};
class TenderEmit : public TEndereco
{
};
class TEnderDest : public TEndereco
{
};

class TEmit
{
public:
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TpcnCRT CRT = TpcnCRT::crtRegimeNormal;
};

// Document issued by the tax agency.
class TAvulsa
{
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    QDateTime dEmi;
    vx::Currency vDAR;
    QString repEmi;
    QDateTime dPag;
};

class TDest
{
public:
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TEnderDest EnderDest;
    TindIEDest indIEDest = TindIEDest::inContribuinte;
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;
};

// Pick-up (TRetirada) and delivery (TEntrega) places share their fields:
// an address with the person who hands over or receives.
class TLocal : public TEndereco
{
public:
    QString CNPJCPF;
    QString xNome;
    QString Email;
    QString IE;
};
class TRetirada : public TLocal
{
};
class TEntrega : public TLocal
{
};

class TautXMLCollectionItem
{
public:
    QString CNPJCPF;
};
using TautXMLCollection = TNFeList<TautXMLCollectionItem>;

} // namespace vx::nfe
