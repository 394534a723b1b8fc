#pragma once

#include "core/util/Currency.h"
#include "fiscal/dfe/Decimal.h"

#include <QDateTime>
#include <QString>

namespace vx::nfe {

using dfe::Decimal;

// The vehicle group of an item (the 24 vehicle columns of t_itnfs).
struct VeiculoDoItem
{
    int tpOp = 0, cCor = 0, tpComb = 0, cmt = 0, dist = 0, anoMod = 0, anoFab = 0, tpPint = 0, tpVeic = 0,
        condVeic = 0, cMod = 0, cCorDenatran = 0, lota = 0, tpRest = 0, espVeic = 0;
    QString chassi, xCor, nSerie, nMotor, vin;
    Currency pot, cilin, pesoL, pesoB;
    bool operator==(const VeiculoDoItem &) const = default;
};

// One item row of the invoice being prepared (the screen's item data set).
// Amounts and rates are Currency; unit prices are exact decimals, since the
// register keeps up to six places and a price is rounded only where the
// item total is taken.
struct ItemDaNota
{
    int seq = 0;
    int cdemp = 0, numnf = 0, cditem = 0, codnf = 0, regitsven = 0, empitem = 0, modelo = 0, empven = 0,
        codNfExt = 0, nrven = 0, cdcli = 0;
    QString serie, deitem, und, codcst, cfop, st, imedSN, obs, infoAdic, infoAdic2, codcla, clasfis, barcodeit,
        cest, nrPedCmp, seqPed, cfop1, cfop2, cfop3, cclasstrib, cclassTrib, cstIbsCbs, categoriaNcm;
    QString industrializadoZfm = QStringLiteral("N");
    // The IBS/CBS base of a classified item; the ICMS base stays in `base`.
    Currency baseIbsCbs;
    bool beneficioZfmIbsZero = false, produzidoEmitente = false, ncmBeneficiadoZfm = false;
    Currency qtde;
    Decimal preco, oldPreco;
    Currency picms, perdesc, vDesc, base, bcICMS, vICMS, bcST, vST, aliqIPI, ipi, peso, custo, restIcms, subtribP,
        aliqIbs, aliqCbs, vIBS, vCBS;
    VeiculoDoItem veiculo;

    // Calculated columns.
    Currency totpro, vlicms, basecalculo, desc, bcpiscofins, vlIPI;
    QString registro;
};

// The header row of the invoice being prepared (the screen's header data set).
struct CabecalhoDaNota
{
    int autoCod = 0, cdemp = 0, numnf = 0, nrven = 0, cdcli = 0, cdtrs = 0, cdfpg = 0, empcli = 0, empven = 0,
        finalidadenfe = 1, tiponfe = 1;
    QString serie, cfop, hrsai, cdusu, numof, tpfre = QStringLiteral("CIF"), placa, obsnota, obsnota2, modelo, xml,
        marca, especie, emailcli, decli, estcli;
    QDateTime emis, dtsai;
    Currency base, icms, basesu, icmssu, vlpro, vldes, vlseg, vldesp, vlnf, vlDescICMS, vlDescPIS, vlDescCOFINS,
        percDescICMS, percDescPIS, percDescCOFINS, vldesCamb, vlfre, vlipi, icmfon, peso, qtvol, aliqIntEst, fcp,
        icmsPart;
    // Calculated: the invoice total shown as "Total NF", and PIS plus COFINS discounts.
    Currency catotalNota, vldescPisCofins;
};

// The IBS/CBS sums that the totals pass shows beside the header.
struct TotaisIBSCBS
{
    Currency ibs, cbs, base;
};

} // namespace vx::nfe
