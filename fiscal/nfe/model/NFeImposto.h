/*
 * Plain data for the taxes of one item: TImposto gathers one object per tax by value, and the
 * caller fills bases, rates and results as separate fields. Nothing here multiplies, adds or
 * checks, so a changed base leaves the stored tax as it was. The older taxes hold vx::Currency,
 * while the two reform groups taken from NFeIBSCBS.h hold Decimal. Some enumerations start at an
 * empty member and others at a concrete one, so a default value does not always mean that a field
 * was left unset.
 */
#pragma once

#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/model/NFeIBSCBS.h"

#include "core/util/Currency.h"

#include <QString>

namespace vx::nfe {

// The taxes of one item. Percentages are held as percent values (18.00 for
// 18 %), amounts in reais, quantities in the unit of the tax, all with four
// exact decimals.

// One object for every ICMS situation; the writer picks the fields the
// situation needs, choosing CST or CSOSN by the issuer's regime.
class TICMS
{
public:
    TOrigemMercadoria orig = TOrigemMercadoria::oeNacional;
    // CST and CSOSN both start at their empty member, so an object in which neither regime's code
    // was chosen can still be recognised.
    TCSTIcms CST = TCSTIcms::cstVazio;
    TCSOSNIcms CSOSN = TCSOSNIcms::csosnVazio;
    TpcnDeterminacaoBaseIcms modBC = TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado;
    vx::Currency pRedBC;
    vx::Currency vBC;
    vx::Currency pICMS;
    vx::Currency vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST = TpcnDeterminacaoBaseIcmsST::dbisPrecoTabelado;
    vx::Currency pMVAST;
    vx::Currency pRedBCST;
    vx::Currency vBCST;
    vx::Currency pICMSST;
    vx::Currency vICMSST;
    QString UFST;
    vx::Currency pBCOp;
    vx::Currency vBCSTRet;
    vx::Currency vICMSSTRet;
    // Starts at a concrete reason, mdiTaxi, so this field alone does not show that a relief was
    // entered; motDesICMSST below starts the same way.
    TpcnMotivoDesoneracaoICMS motDesICMS = TpcnMotivoDesoneracaoICMS::mdiTaxi;
    vx::Currency pCredSN;
    vx::Currency vCredICMSSN;
    vx::Currency vBCSTDest;
    vx::Currency vICMSSTDest;
    vx::Currency vICMSDeson;
    vx::Currency vICMSOp;
    vx::Currency pDif;
    vx::Currency vICMSDif;
    vx::Currency vBCFCP;
    vx::Currency pFCP;
    vx::Currency vFCP;
    vx::Currency vBCFCPST;
    vx::Currency pFCPST;
    vx::Currency vFCPST;
    vx::Currency vBCFCPSTRet;
    vx::Currency pFCPSTRet;
    vx::Currency vFCPSTRet;
    vx::Currency pST;
    vx::Currency pRedBCEfet;
    vx::Currency vBCEfet;
    vx::Currency pICMSEfet;
    vx::Currency vICMSEfet;
    vx::Currency vICMSSubstituto;
    vx::Currency vICMSSTDeson;
    TpcnMotivoDesoneracaoICMS motDesICMSST = TpcnMotivoDesoneracaoICMS::mdiTaxi;
    vx::Currency pFCPDif;
    vx::Currency vFCPDif;
    vx::Currency vFCPEfet;
    // An ad rem rate is an amount per unit, not a percentage: with qBCMono 100 and adRemICMS 1.50
    // the caller stores 150.00 in vICMSMono.
    vx::Currency adRemICMS;
    vx::Currency vICMSMono;
    vx::Currency qBCMono;
    vx::Currency adRemICMSReten;
    vx::Currency vICMSMonoReten;
    vx::Currency qBCMonoReten;
    vx::Currency pRedAdRem;
    TmotRedAdRem motRedAdRem = TmotRedAdRem::motTranspColetivo;
    vx::Currency vICMSMonoOp;
    vx::Currency vICMSMonoDif;
    vx::Currency adRemICMSRet;
    vx::Currency vICMSMonoRet;
    vx::Currency qBCMonoRet;
    // tieNenhum keeps "not stated" apart from an explicit answer.
    TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
    QString cBenefRBC;
};

class TIPI
{
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TpcnCstIpi CST = TpcnCstIpi::ipi00;
    vx::Currency vBC;
    // qUnid and vUnid serve a tax charged per unit, vBC and pIPI one charged by percentage. Both
    // pairs are always present and the class does not stop a caller from filling both.
    vx::Currency qUnid;
    vx::Currency vUnid;
    vx::Currency pIPI;
    vx::Currency vIPI;
};

// Import tax.
class TII
{
public:
    vx::Currency vBc;
    vx::Currency vDespAdu;
    vx::Currency vII;
    vx::Currency vIOF;
};

class TPIS
{
public:
    TCSTPis CST = TCSTPis::pis01;
    vx::Currency vBC;
    vx::Currency pPIS;
    vx::Currency vPIS;
    vx::Currency qBCProd;
    vx::Currency vAliqProd;
};

class TPISST
{
public:
    // vBc and pPis differ in case from vBC and pPIS in TPIS, so code written for one class does
    // not compile for the other.
    vx::Currency vBc;
    vx::Currency pPis;
    vx::Currency qBCProd;
    vx::Currency vAliqProd;
    vx::Currency vPIS;
    TIndSomaPISST indSomaPISST = TIndSomaPISST::ispNenhum;
};

class TCOFINS
{
public:
    TCSTCofins CST = TCSTCofins::cof01;
    vx::Currency vBC;
    vx::Currency pCOFINS;
    vx::Currency vCOFINS;
    // A field of its own beside qBCProd; setting one leaves the other at zero.
    vx::Currency vBCProd;
    vx::Currency vAliqProd;
    vx::Currency qBCProd;
};

class TCOFINSST
{
public:
    vx::Currency vBC;
    vx::Currency pCOFINS;
    vx::Currency qBCProd;
    vx::Currency vAliqProd;
    vx::Currency vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST = TIndSomaCOFINSST::iscNenhum;
};

// Service tax.
class TISSQN
{
public:
    vx::Currency vBC;
    vx::Currency vAliq;
    vx::Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    TpcnISSQNcSitTrib cSitTrib = TpcnISSQNcSitTrib::ISSQNcSitTribVazio;
    vx::Currency vDeducao;
    vx::Currency vOutro;
    vx::Currency vDescIncond;
    vx::Currency vDescCond;
    // Starts at iirSim even while vISSRet is zero, so a caller without retention has to set it;
    // indIncentivo below also starts at its yes member.
    TpcnindISSRet indISSRet = TpcnindISSRet::iirSim;
    vx::Currency vISSRet;
    TpcnindISS indISS = TpcnindISS::iiExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TindIncentivo indIncentivo = TindIncentivo::iiSim;
};

// ICMS due to the destination state of an interstate sale to a final consumer.
class TICMSUFDest
{
public:
    vx::Currency vBCUFDest;
    vx::Currency vBCFCPUFDest;
    vx::Currency pFCPUFDest;
    vx::Currency pICMSUFDest;
    vx::Currency pICMSInter;
    vx::Currency pICMSInterPart;
    vx::Currency vFCPUFDest;
    vx::Currency vICMSUFDest;
    vx::Currency vICMSUFRemet;
};

// The groups are members, not pointers, so there is no null to test: code that reads an item has
// to judge from the contents whether a tax applies.
class TImposto
{
public:
    vx::Currency vTotTrib; // approximate total of taxes of the item
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS ISel;
    TIBSCBS IBSCBS;
};

} // namespace vx::nfe
