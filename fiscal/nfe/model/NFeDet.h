/*
 * Holds the item lines of a document as plain data: a TDetCollectionItem joins the goods in TProd
 * with their taxes in TImposto, and TProd nests the groups for imports, exports, batches,
 * vehicles, medicines, weapons and fuel. Everything is held by value, so single groups exist even
 * for goods they do not concern, and there is no null to test: whether one is in use must be
 * judged from its fields. Nothing here calculates or checks, so totals and related figures have to
 * be filled in consistently.
 */
#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/model/NFeImposto.h"
#include "fiscal/nfe/model/NFeList.h"

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

namespace vx::nfe {

// The items of a document and the goods they describe. Quantities and amounts
// keep four exact decimals; unit prices keep the ten places of the layout.

class TNVECollectionItem
{
public:
    QString NVE;
};
using TNVECollection = TNFeList<TNVECollectionItem>;

// Rate and amount are both Decimal, while most amounts in these classes are Currency; mind the
// change of type when copying between them.
class TCredPresumidoCollectionItem
{
public:
    QString cCredPresumido;
    Decimal pCredPresumido;
    Decimal vCredPresumido;
};
using TCredPresumidoCollection = TNFeList<TCredPresumidoCollectionItem>;

// An addition of an import declaration.
class TAdiCollectionItem
{
public:
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    vx::Currency vDescDI;
    QString nDraw;
};
using TAdiCollection = TNFeList<TAdiCollectionItem>;

// An import declaration.
class TDICollectionItem
{
public:
    QString nDi;
    // An unfilled QDateTime is invalid, so isValid() tells a missing date from a real one, here
    // and in the other dates below.
    QDateTime dDi;
    QString xLocDesemb;
    QString UFDesemb;
    QDateTime dDesemb;
    // This default and that of tpIntermedio are real choices, not markers for "unset": a
    // declaration left alone reads as sea transport on own account.
    TpcnTipoViaTransp tpViaTransp = TpcnTipoViaTransp::tvMaritima;
    vx::Currency vAFRMM;
    TpcnTipoIntermedio tpIntermedio = TpcnTipoIntermedio::tiContaPropria;
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
};
using TDICollection = TNFeList<TDICollectionItem>;

class TdetExportCollectionItem
{
public:
    QString nDraw;
    QString nRE;
    // A key of 44 digits fits no built-in integer and may begin with a zero, so it is kept as
    // text.
    QString chNFe;
    vx::Currency qExport;
};
using TdetExportCollection = TNFeList<TdetExportCollectionItem>;

// A batch, for traceability.
class TRastroCollectionItem
{
public:
    QString nLote;
    vx::Currency qLote;
    QDateTime dFab;
    QDateTime dVal;
    QString cAgreg;
};
using TRastroCollection = TNFeList<TRastroCollectionItem>;

// A new vehicle. Weights and power are texts, as the layout writes them.
class TveicProd
{
public:
    TpcnTipoOperacao tpOP = TpcnTipoOperacao::toVendaConcessionaria;
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TpcnCondicaoVeiculo condVeic = TpcnCondicaoVeiculo::cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
};

// A product holds a list of these, so one item can cover several batches, each with its own
// quantity and dates.
class TMedCollectionItem
{
public:
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    vx::Currency qLote;
    QDateTime dFab;
    QDateTime dVal;
    vx::Currency vPMC;
};
using TMedCollection = TNFeList<TMedCollectionItem>;

class TArmaCollectionItem
{
public:
    // Permitted use is what an entry states until told otherwise.
    TpcnTipoArma tpArma = TpcnTipoArma::taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;
};
using TArmaCollection = TNFeList<TArmaCollectionItem>;

// Base, rate and amount are stored side by side; changing one does not update the others.
class TCIDE
{
public:
    vx::Currency qBCProd;
    vx::Currency vAliqProd;
    vx::Currency vCIDE;
};

class TICMSComb
{
public:
    vx::Currency vBCICMS;
    vx::Currency vICMS;
    vx::Currency vBCICMSST;
    vx::Currency vICMSST;
};

class TICMSInter
{
public:
    vx::Currency vBCICMSSTDest;
    vx::Currency vICMSSTDest;
};

// UFcons here is separate from the field of the same name in TComb; setting one leaves the other
// as it was.
class TICMSCons
{
public:
    vx::Currency vBCICMSSTCons;
    vx::Currency vICMSSTCons;
    QString UFcons;
};

// Pump meter readings.
class Tencerrante
{
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    // The quantity pumped is the difference of the two readings: 1500.250 and 1540.250 mean 40.
    vx::Currency vEncIni;
    vx::Currency vEncFin;
};

// One entry per origin of the fuel. The state is a number here, with 0 for not filled, whereas
// UFcons is text.
class TorigCombCollectionItem
{
public:
    TindImport indImport = TindImport::iiNacional;
    int cUFOrig = 0;
    vx::Currency pOrig;
};
using TorigCombCollection = TNFeList<TorigCombCollectionItem>;

class TComb
{
public:
    int cProdANP = 0;
    vx::Currency pMixGN;
    QString descANP;
    vx::Currency pGLP;
    vx::Currency pGNn;
    vx::Currency pGNi;
    vx::Currency vPart;
    QString CODIF;
    vx::Currency qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    vx::Currency pBio;
    TorigCombCollection origComb;
};

class TProd
{
public:
    QString cProd;
    int nItem = 0;      // 1-based number written in det's nItem attribute
    QString cEAN;
    QString cBarra;
    QString xProd;
    QString NCM;
    TNVECollection NVE;
    QString EXTIPI;
    QString CFOP;       // four digits, as text
    QString uCom;
    vx::Currency qCom;
    // Four decimals would be too few for a unit price: 3000 units for 1000.00 cost 0.3333333333
    // each, which multiplies back to 1000.00 after rounding, while 0.3333 gives 999.90.
    Decimal vUnCom;
    vx::Currency vProd;
    QString cEANTrib;
    QString cBarraTrib;
    QString uTrib;
    // The same goods in the taxable unit: one box at 24.00 may be 12 pieces at 2.00, with vProd at
    // 24.00 either way.
    vx::Currency qTrib;
    Decimal vUnTrib;
    vx::Currency vFrete;
    vx::Currency vSeg;
    vx::Currency vDesc;
    vx::Currency vOutro;
    // An item counts towards the document total unless this is changed.
    TpcnIndicadorTotal IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TMedCollection med;
    TArmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    QString CEST;
    // This default means no choice was made, unlike IndTot above, whose default already is one.
    TpcnIndEscala indEscala = TpcnIndEscala::ieNenhum;
    QString CNPJFab;
    QString cBenef;
    TCredPresumidoCollection CredPresumido;
    TIndicadorEx indBemMovelUsado = TIndicadorEx::tieNenhum;
    TTpCredPresIBSZFM tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpNenhum;
};

// A note of an item, for the taxpayer or for the tax authority.
class TobsItem
{
public:
    QString xCampo;
    QString xTexto;
};

// A referenced electronic document of an item.
class TDFeReferenciado
{
public:
    QString chaveAcesso;
    // Item numbers start at 1, so 0 means no item is named.
    int nItem = 0;
};

// obsCont and obsFisco are single objects, so an item has room for one note of each kind. vItem is
// stored as given and is not summed from Prod and Imposto.
class TDetCollectionItem
{
public:
    TProd Prod;
    TImposto Imposto;
    vx::Currency pDevol;
    vx::Currency vIPIDevol;
    QString infAdProd;
    TobsItem obsCont;
    TobsItem obsFisco;
    vx::Currency vItem;
    TDFeReferenciado DFeReferenciado;
};
using TDetCollection = TNFeList<TDetCollectionItem>;

} // namespace vx::nfe
