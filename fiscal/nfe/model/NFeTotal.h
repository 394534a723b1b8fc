/*
 * Plain data for the parts of a document that follow its items, filled by the caller and read by
 * other code such as the QR-code builder. Single groups are members and exist from the start,
 * while repeated ones are TNFeList collections that start empty. Since those lists cannot be
 * copied, a class that holds one, directly or through a member, can only be moved. Related totals
 * are independent fields, so changing one means setting the others again.
 */
#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/model/NFeIBSCBS.h"
#include "fiscal/nfe/model/NFeList.h"

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>

namespace vx::nfe {

// The document groups after the items: totals, transport, billing, payment,
// intermediary, additional information, export, purchase, sugar cane, QR
// code, technical responsible and agricultural products. The model computes
// nothing: whoever fills it sets the totals.

class TICMSTot
{
public:
    vx::Currency vBC;
    vx::Currency vICMS;
    vx::Currency vICMSDeson;
    vx::Currency vFCPUFDest;
    vx::Currency vICMSUFDest;
    vx::Currency vICMSUFRemet;
    vx::Currency vFCP;
    vx::Currency vBCST;
    vx::Currency vST;
    vx::Currency vFCPST;
    vx::Currency vFCPSTRet;
    vx::Currency vProd;
    vx::Currency vFrete;
    vx::Currency vSeg;
    vx::Currency vDesc;
    vx::Currency vII;
    vx::Currency vIPI;
    vx::Currency vIPIDevol;
    vx::Currency vPIS;
    vx::Currency vCOFINS;
    vx::Currency vOutro;
    // GerarURLQRCodeNFCe prints this value with two decimals for an offline NFC-e, so it has to be
    // final before the QR code is built.
    vx::Currency vNF;
    vx::Currency vTotTrib;
    vx::Currency vICMSMono;
    vx::Currency vICMSMonoReten;
    vx::Currency vICMSMonoRet;
    // The three qBC fields are quantities, although they share the type of the amounts around
    // them.
    vx::Currency qBCMono;
    vx::Currency qBCMonoReten;
    vx::Currency qBCMonoRet;
};

class TISSQNtot
{
public:
    vx::Currency vServ;
    vx::Currency vBC;
    vx::Currency vISS;
    // Separate from the vPIS and vCOFINS of TICMSTot; filling one pair does not touch the other.
    vx::Currency vPIS;
    vx::Currency vCOFINS;
    QDateTime dCompet;
    vx::Currency vDeducao;
    vx::Currency vOutro;
    vx::Currency vDescIncond;
    vx::Currency vDescCond;
    vx::Currency vISSRet;
    // Starts at a concrete regime, so the default cannot be told from a deliberate choice.
    TRegTribISSQN cRegTrib = TRegTribISSQN::RTISSMicroempresaMunicipal;
};

// Retained taxes.
class TretTrib
{
public:
    vx::Currency vRetPIS;
    vx::Currency vRetCOFINS;
    vx::Currency vRetCSLL;
    vx::Currency vBCIRRF;
    vx::Currency vIRRF;
    vx::Currency vBCRetPrev;
    vx::Currency vRetPrev;
};

class TTotal
{
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    // Not derived from ICMSTot.vNF, and of another type: the caller sets both.
    Decimal vNFTot; // total of the document with the reform taxes
};

// Carrier.
class TTransporta
{
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
};

// ICMS retained on transport.
class TretTransp
{
public:
    vx::Currency vServ;
    vx::Currency vBCRet;
    vx::Currency pICMSRet;
    vx::Currency vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

class TveicTransp
{
public:
    QString placa;
    QString UF;
    QString RNTC;
};

// Has the same fields as TveicTransp but is an unrelated type; a transport holds one vehicle and a
// list of trailers.
class TReboqueCollectionItem
{
public:
    QString placa;
    QString UF;
    QString RNTC;
};
using TReboqueCollection = TNFeList<TReboqueCollectionItem>;

class TLacresCollectionItem
{
public:
    QString nLacre;
};
using TLacresCollection = TNFeList<TLacresCollectionItem>;

// Owns its seals: removing a volume destroys its Lacres list too, and references to those seals
// end with it.
class TVolCollectionItem
{
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    vx::Currency pesoL;
    vx::Currency pesoB;
    TLacresCollection Lacres;
};
using TVolCollection = TNFeList<TVolCollectionItem>;

class TTransp
{
public:
    // Starts at mfContaEmitente, so any other freight arrangement has to be set explicitly.
    TpcnModalidadeFrete modFrete = TpcnModalidadeFrete::mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;
    QString vagao;
    QString balsa;
};

class TFat
{
public:
    QString nFat;
    // The caller does the subtraction: vOrig 100.00 with vDesc 10.00 needs vLiq set to 90.00.
    vx::Currency vOrig;
    vx::Currency vDesc;
    vx::Currency vLiq;
};

// An instalment.
class TDupCollectionItem
{
public:
    QString nDup;
    QDateTime dVenc;
    vx::Currency vDup;
};
using TDupCollection = TNFeList<TDupCollectionItem>;

// Nothing here compares the sum of the instalments with Fat.vLiq, and Dup may stay empty while Fat
// is filled.
class TCobr
{
public:
    TFat Fat;
    TDupCollection Dup;
};

// One payment line. It starts with no payment indicator and no card brand
// (tBand 255 lies outside the brand list).
class TpagCollectionItem
{
public:
    // Unlike TIde::indPag, which starts at ipVista, this one can say that no indicator was given.
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipNenhum;
    // A new line counts as cash until this is set, even if only vPag was filled.
    TpcnFormaPagamento tPag = TpcnFormaPagamento::fpDinheiro;
    QString xPag;
    vx::Currency vPag;
    TtpIntegra tpIntegra = TtpIntegra::tiNaoInformado;
    QString CNPJ;
    TpcnBandeiraCartao tBand = TpcnBandeiraCartao::bcNenhum;
    QString cAut;
    QDateTime dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJReceb;
    QString idTermPag;
};

// The change belongs to the whole set of payments, so it sits beside the list, not in a line.
// IsEmpty() looks at the lines alone and says nothing about vTroco.
class TpagCollection : public TNFeList<TpagCollectionItem>
{
public:
    vx::Currency vTroco; // change given
};

class TinfIntermed
{
public:
    QString CNPJ;
    QString idCadIntTran;
};

class TobsContCollectionItem
{
public:
    QString xCampo;
    QString xTexto;
};
using TobsContCollection = TNFeList<TobsContCollectionItem>;

// Same fields as TobsContCollectionItem, but a distinct type, so the compiler refuses an entry
// meant for the other list.
class TobsFiscoCollectionItem
{
public:
    QString xCampo;
    QString xTexto;
};
using TobsFiscoCollection = TNFeList<TobsFiscoCollectionItem>;

// A referenced process.
class TprocRefCollectionItem
{
public:
    QString nProc;
    // Starts at a concrete origin, whereas tpAto below has a member for "none".
    TpcnIndicadorProcesso indProc = TpcnIndicadorProcesso::ipSEFAZ;
    TtpAto tpAto = TtpAto::taNenhum;
};
using TprocRefCollection = TNFeList<TprocRefCollectionItem>;

class TInfAdic
{
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

class TExporta
{
public:
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
};

class TCompra
{
public:
    QString xNEmp;
    QString xPed;
    QString xCont;
};

// Daily supply of sugar cane.
class TForDiaCollectionItem
{
public:
    // 0 is no day of a month, so it shows an entry whose day was not filled.
    int dia = 0;
    vx::Currency qtde;
};
using TForDiaCollection = TNFeList<TForDiaCollectionItem>;

class TDeducCollectionItem
{
public:
    QString xDed;
    vx::Currency vDed;
};
using TDeducCollection = TNFeList<TDeducCollectionItem>;

class Tcana
{
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    // The totals are Decimal while the daily qtde is Currency, so adding up the days means
    // converting. The caller also stores the sum: qTotMes 300 and qTotAnt 1200 give qTotGer 1500.
    Decimal qTotMes;
    Decimal qTotAnt;
    Decimal qTotGer;
    TDeducCollection deduc;
    vx::Currency vFor;
    vx::Currency vTotDed;
    vx::Currency vLiqFor;
};

// The NFC-e QR-code text and consultation address.
class TinfNFeSupl
{
public:
    // GerarURLQRCodeNFCe returns its text and leaves the model unchanged, so the caller has to
    // store the result here.
    QString qrCode;
    QString urlChave;
};

class TinfRespTec
{
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;
};

// A pesticide prescription.
class TdefensivoCollectionItem
{
public:
    QString nReceituario;
    QString CPFRespTec;
};
using TdefensivoCollection = TNFeList<TdefensivoCollectionItem>;

class TguiaTransito
{
public:
    QString UFGuia;
    // tpgNenhum marks a guide that was not filled, as the member itself always exists.
    TtpGuia tpGuia = TtpGuia::tpgNenhum;
    QString serieGuia;
    QString nGuia;
};

class Tagropecuario
{
public:
    TdefensivoCollection defensivo;
    TguiaTransito guiaTransito;
};

} // namespace vx::nfe
