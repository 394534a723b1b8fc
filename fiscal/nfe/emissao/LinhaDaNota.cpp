#include "fiscal/nfe/emissao/LinhaDaNota.h"

#include "core/entities/TT_ITNFS.h"

namespace vx::nfe {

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
