/*
 * Converts between a stored invoice item row and the item structure the screen edits. Reading a
 * row merges two sources: the amounts and texts come from the row as invoiced, while a few
 * register values come from the product as it is now. The vehicle columns have their own pair of
 * functions, one for each direction, and the row reader calls the reading one. Nothing here
 * queries or saves; callers supply the loaded entities.
 */
#include "fiscal/nfe/emissao/LinhaDaNota.h"

#include "core/entities/TT_ITENS.h"
#include "core/entities/TT_ITNFS.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

QString SemBrancosDobrados(const QString &t)
{
    QString s = t.trimmed();
    // Each pass halves a run of blanks, rounding up, so three passes bring up to eight down to
    // one: 8, 4, 2, 1.
    for (int i = 0; i < 3; ++i)
        s.replace(u"  "_s, u" "_s);
    return s.trimmed();
}

// The row's own keys (seq, codnf, regitsven) are copied too, so a caller building a new invoice
// must clear them, as ImportarDaNota does.
ItemDaNota ItemDaLinhaGravada(const TT_ITNFS &l, const TT_ITENS &produto)
{
    ItemDaNota it;
    it.numnf = l.NUMNF();
    it.seq = l.SEQ();
    it.cdemp = l.CDEMP();
    it.cditem = l.CDITEM();
    it.codnf = l.CODNF();
    it.deitem = l.DEITEM();
    it.nrPedCmp = l.NRPEDCMP();
    it.seqPed = l.SEQPED();
    it.infoAdic = SemBrancosDobrados(l.INFOADIC());
    it.infoAdic2 = SemBrancosDobrados(l.INFOADIC2());
    it.subtribP = Currency::fromDouble(l.vST());
    it.und = l.UND();
    it.codcst = l.CODCST();
    it.picms = l.PICMS();
    it.cest = produto.CEST();
    it.cfop = l.CFOP();
    it.qtde = l.QTDE();
    it.preco = Decimal::fromDouble(l.PRECO());
    // Today's list price, which may differ from the invoiced price in `preco`.
    it.oldPreco = Decimal::fromCurrency(produto.PRECO());
    it.vDesc = Currency::fromDouble(l.vDesc());
    it.bcICMS = Currency::fromDouble(l.bcICMS());
    it.basecalculo = it.bcICMS;
    it.vICMS = Currency::fromDouble(l.vICMS());
    it.bcST = Currency::fromDouble(l.bcST());
    it.vST = Currency::fromDouble(l.vST());
    it.peso = l.PESO();
    it.empitem = l.EMPITEM();
    it.regitsven = l.REGITSVEN();
    it.clasfis = l.CODCLA();
    it.codcla = l.CODCLA();
    it.barcodeit = produto.BARCODEIT();
    it.obs = l.OBS();
    it.veiculo = LerVeiculo(l);
    it.aliqIPI = l.ALIQIPI();
    it.ipi = l.IPI();
    it.cclasstrib = l.cclass_trib();
    it.cstIbsCbs = l.cst_ibs_cbs();
    it.aliqIbs = Currency::fromDouble(l.aliq_ibs());
    it.aliqCbs = Currency::fromDouble(l.aliq_cbs());
    const Currency base = (Decimal::fromCurrency(it.qtde) * it.preco).toCurrency() - it.vDesc;
    // A stored zero counts as not recorded, and the tax is worked out from the rate: 10 units at
    // 5.00 less a 2.00 discount give a base of 48.00, and a rate of 1 gives 0.48.
    it.vIBS = l.vIBS() != 0 ? Currency::fromDouble(l.vIBS()) : it.aliqIbs * base / Currency::fromInt(100);
    it.vCBS = l.vCBS() != 0 ? Currency::fromDouble(l.vCBS()) : it.aliqCbs * base / Currency::fromInt(100);
    return it;
}

// Overwrites the whole vehicle group, so a default `v` blanks what the row held. A field added to
// the group must go both here and in LerVeiculo, or it is lost between load and save.
void GravarVeiculo(TT_ITNFS &row, const VeiculoDoItem &v)
{
    row.SetVEICTPOP(v.tpOp);
    row.SetVEICCHASSI(v.chassi);
    row.SetVEICCCOR(v.cCor);
    row.SetVEICXCOR(v.xCor);
    row.SetVEICPOT(v.pot);
    row.SetVEICCILIN(v.cilin);
    row.SetVEICPESOL(v.pesoL);
    row.SetVEICPESOB(v.pesoB);
    row.SetVEICNSERIE(v.nSerie);
    row.SetVEICNTPCOMB(v.tpComb);
    row.SetVEICNMOTOR(v.nMotor);
    row.SetVEICCMT(v.cmt);
    row.SetVEICDIST(v.dist);
    row.SetVEICANOMOD(v.anoMod);
    row.SetVEICANOFAB(v.anoFab);
    row.SetVEICTPPINT(v.tpPint);
    row.SetVEICTPVEIC(v.tpVeic);
    row.SetVEICESPVEIC(v.espVeic);
    row.SetVEICVIN(v.vin);
    row.SetVEICCONDVEIC(v.condVeic);
    row.SetVEICCMOD(v.cMod);
    row.SetVEICCCORDENATRAN(v.cCorDenatran);
    row.SetVEICLOTA(v.lota);
    row.SetVEICTPREST(v.tpRest);
}

VeiculoDoItem LerVeiculo(const TT_ITNFS &row)
{
    VeiculoDoItem v;
    v.tpOp = row.VEICTPOP();
    // Trimmed so that a column holding only blanks equals the empty default when two groups are
    // compared.
    v.chassi = row.VEICCHASSI().trimmed();
    v.cCor = row.VEICCCOR();
    v.xCor = row.VEICXCOR().trimmed();
    v.pot = row.VEICPOT();
    v.cilin = row.VEICCILIN();
    v.pesoL = row.VEICPESOL();
    v.pesoB = row.VEICPESOB();
    v.nSerie = row.VEICNSERIE().trimmed();
    v.tpComb = row.VEICNTPCOMB();
    v.nMotor = row.VEICNMOTOR();
    v.cmt = row.VEICCMT();
    v.dist = row.VEICDIST();
    v.anoMod = row.VEICANOMOD();
    v.anoFab = row.VEICANOFAB();
    v.tpPint = row.VEICTPPINT();
    v.tpVeic = row.VEICTPVEIC();
    v.espVeic = row.VEICESPVEIC();
    v.vin = row.VEICVIN().trimmed();
    v.condVeic = row.VEICCONDVEIC();
    v.cMod = row.VEICCMOD();
    v.cCorDenatran = row.VEICCCORDENATRAN();
    v.lota = row.VEICLOTA();
    v.tpRest = row.VEICTPREST();
    return v;
}

} // namespace vx::nfe
