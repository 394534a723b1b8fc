/*
 * Copies a note's tax groups into its flat service values and derives the totals from them.
 * TotaisDaNFSe reads the amounts ValoresDosGruposDeTributos writes, so the copy comes first.
 */
#include "fiscal/nfse/layouts/nacional/TotaisNacionais.h"

namespace vx::nfse {

void ValoresDosGruposDeTributos(TNFSe &nota)
{
    TValores &v = nota.Servico.Valores;
    if (v.tribMun.tpRetISSQN == TtpRetISSQN::trNaoRetido) {
        v.IssRetido = TnfseSituacaoTributaria::stNormal;
        v.ValorIssRetido = Decimal();
    } else {
        v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        v.ValorIssRetido = nota.infNFSe.valores.ValorIss;
    }
    const TtribFed &f = v.tribFed;
    // PIS and COFINS are copied whether withheld or not; TotaisDaNFSe looks at tpRetPisCofins
    // before counting them.
    v.ValorPis = f.vPis;
    v.ValorCofins = f.vCofins;
    v.ValorInss = f.vRetCP;
    v.ValorIr = f.vRetIRRF;
    v.ValorCsll = f.vRetCSLL;
}

void TotaisDaNFSe(TValores &v)
{
    v.BaseCalculo = v.ValorServicos - v.ValorDeducoes - v.DescontoIncondicionado;
    v.RetencoesFederais = v.ValorInss + v.ValorIr + v.ValorCsll;
    if (v.tribFed.tpRetPisCofins != TtpRetPisCofins::trpcNaoRetido)
        v.RetencoesFederais += v.ValorPis + v.ValorCofins;
    // Services 1000, INSS 110 and withheld ISS 50 leave 840; deductions lower only BaseCalculo.
    v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                         v.DescontoIncondicionado - v.DescontoCondicionado;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
}

} // namespace vx::nfse
