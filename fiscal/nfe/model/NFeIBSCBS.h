#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QDateTime>
#include <QString>

namespace vx::nfe {

// The groups of the consumption-tax reform: the selective tax IS and the
// IBS/CBS groups of an item, and their document totals. Every amount, rate and
// quantity of these groups is an exact Decimal, written with the places of its
// field and never rounded before that.

class TgIS
{
public:
    TCSTIS CSTIS = TCSTIS::cstisNenhum;
    QString cClassTribIS;
    Decimal vBCIS;
    Decimal pIS;
    Decimal pISEspec;
    QString uTrib;
    Decimal qTrib;
    Decimal vIS;
};

// Deferral.
class TgDif
{
public:
    Decimal pDif;
    Decimal vDif;
};

// Returned tax.
class TgDevTrib
{
public:
    Decimal vDevTrib;
};

// Rate reduction.
class TgRed
{
public:
    Decimal pRedAliq;
    Decimal pAliqEfet;
};

class TgIBSUF
{
public:
    Decimal pIBSUF;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Decimal vIBSUF;
};

class TgIBSMun
{
public:
    Decimal pIBSMun;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Decimal vIBSMun;
};

class TgCBS
{
public:
    Decimal pCBS;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Decimal vCBS;
};

// Regular taxation.
class TgTribRegular
{
public:
    TCSTIBSCBS CSTReg = TCSTIBSCBS::cstNenhum;
    QString cClassTribReg;
    Decimal pAliqEfetRegIBSUF;
    Decimal vTribRegIBSUF;
    Decimal pAliqEfetRegIBSMun;
    Decimal vTribRegIBSMun;
    Decimal pAliqEfetRegCBS;
    Decimal vTribRegCBS;
};

// Government purchase.
class TgTribCompraGov
{
public:
    Decimal pAliqIBSUF;
    Decimal vTribIBSUF;
    Decimal pAliqIBSMun;
    Decimal vTribIBSMun;
    Decimal pAliqCBS;
    Decimal vTribCBS;
};

class TgIBSCBS
{
public:
    Decimal vBC;
    Decimal vIBS;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    TgCBS gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
};

class TgMonoPadrao
{
public:
    Decimal qBCMono;
    Decimal adRemIBS;
    Decimal adRemCBS;
    Decimal vIBSMono;
    Decimal vCBSMono;
};

class TgMonoReten
{
public:
    Decimal qBCMonoReten;
    Decimal adRemIBSReten;
    Decimal vIBSMonoReten;
    Decimal adRemCBSReten;
    Decimal vCBSMonoReten;
};

class TgMonoRet
{
public:
    Decimal qBCMonoRet;
    Decimal adRemIBSRet;
    Decimal vIBSMonoRet;
    Decimal adRemCBSRet;
    Decimal vCBSMonoRet;
};

class TgMonoDif
{
public:
    Decimal pDifIBS;
    Decimal vIBSMonoDif;
    Decimal pDifCBS;
    Decimal vCBSMonoDif;
};

// Single-phase taxation.
class TgIBSCBSMono
{
public:
    TgMonoPadrao gMonoPadrao;
    TgMonoReten gMonoReten;
    TgMonoRet gMonoRet;
    TgMonoDif gMonoDif;
    Decimal vTotIBSMonoItem;
    Decimal vTotCBSMonoItem;
};

// Credit transfer.
class TgTransfCred
{
public:
    Decimal vIBS;
    Decimal vCBS;
};

// Competence adjustment; competApur is the month of the assessment.
class TgAjusteCompet
{
public:
    QDateTime competApur;
    Decimal vIBS;
    Decimal vCBS;
};

// Credit reversal (the same class in the item and in the totals).
class TgEstornoCred
{
public:
    Decimal vIBSEstCred;
    Decimal vCBSEstCred;
};

class TgIBSCBSCredPres
{
public:
    Decimal pCredPres;
    Decimal vCredPres;
    Decimal vCredPresCondSus;
};

// Presumed credit of the operation.
class TgCredPresOper
{
public:
    Decimal vBCCredPres;
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    TgIBSCBSCredPres gIBSCredPres;
    TgIBSCBSCredPres gCBSCredPres;
};

// Presumed IBS credit of the free-trade zone.
class TCredPresIBSZFM
{
public:
    QDateTime competApur;
    TTpCredPresIBSZFM tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpNenhum;
    Decimal vCredPresIBSZFM;
};

class TIBSCBS
{
public:
    TCSTIBSCBS CST = TCSTIBSCBS::cstNenhum;
    QString cClassTrib;
    TIndicadorEx indDoacao = TIndicadorEx::tieNenhum;
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgAjusteCompet gAjusteCompet;
    TgEstornoCred gEstornoCred;
    TgCredPresOper gCredPresOper;
    TCredPresIBSZFM gCredPresIBSZFM;
};

// Document totals.

class TISTot
{
public:
    Decimal vIS;
};

class TgIBSUFTot
{
public:
    Decimal vDif;
    Decimal vDevTrib;
    Decimal vIBSUF;
};

class TgIBSMunTot
{
public:
    Decimal vDif;
    Decimal vDevTrib;
    Decimal vIBSMun;
};

class TgIBSTot
{
public:
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    Decimal vIBS;
    Decimal vCredPres;
    Decimal vCredPresCondSus;
};

class TgCBSTot
{
public:
    Decimal vDif;
    Decimal vDevTrib;
    Decimal vCBS;
    Decimal vCredPres;
    Decimal vCredPresCondSus;
};

class TgMono
{
public:
    Decimal vIBSMono;
    Decimal vCBSMono;
    Decimal vIBSMonoReten;
    Decimal vCBSMonoReten;
    Decimal vIBSMonoRet;
    Decimal vCBSMonoRet;
};

class TIBSCBSTot
{
public:
    Decimal vBCIBSCBS;
    TgIBSTot gIBS;
    TgCBSTot gCBS;
    TgMono gMono;
    TgEstornoCred gEstornoCred;
};

} // namespace vx::nfe
