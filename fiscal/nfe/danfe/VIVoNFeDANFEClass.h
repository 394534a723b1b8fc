#pragma once

#include "fiscal/nfe/danfe/VIVoDFeDANFeReport.h"

namespace vx::nfe {

class TpagCollectionItem;

// Fields of the special products that the item descriptions may carry.
enum class TDetVeiculo : std::uint8_t {
    dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor,
    dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod,
    dv_cCorDENATRAN, dv_lota, dv_tpRest
};
enum class TDetMedicamento : std::uint8_t { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum class TDetArmamento : std::uint8_t { da_tpArma, da_nSerie, da_nCano, da_descr };
enum class TDetCombustivel : std::uint8_t {
    dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE
};
enum class TDetRastro : std::uint8_t { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };
using TDetVeiculos = TConjunto<TDetVeiculo, 24>;
using TDetMedicamentos = TConjunto<TDetMedicamento, 5>;
using TDetArmamentos = TConjunto<TDetArmamento, 4>;
using TDetCombustiveis = TConjunto<TDetCombustivel, 8>;
using TDetRastros = TConjunto<TDetRastro, 5>;

// The options of the DANFE of an NF-e and the text rules only the DANFE
// needs: special products, referenced documents, contingency, protocol,
// SUFRAMA, payments and the whole additional-data text.
class TVIVoNFeDANFEClass : public TVIVoDFeDANFeReport
{
public:
    TVIVoNFeDANFEClass();
    QString ClassName() const override { return QStringLiteral("TVIVoNFeDANFEClass"); }

    TImprimirUnidQtdeValor ImprimeValor = TImprimirUnidQtdeValor::iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = TpcnImprimeDescAcrescItem::idaiSempre;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ExibeResumoCanhoto = true;
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    TDetVeiculos DetVeiculos{TDetVeiculo::dv_chassi, TDetVeiculo::dv_xCor, TDetVeiculo::dv_nSerie,
                             TDetVeiculo::dv_tpComb, TDetVeiculo::dv_nMotor, TDetVeiculo::dv_anoMod,
                             TDetVeiculo::dv_anoFab};
    TDetMedicamentos DetMedicamentos = TDetMedicamentos::todos();
    TDetArmamentos DetArmamentos = TDetArmamentos::todos();
    TDetCombustiveis DetCombustiveis = TDetCombustiveis::todos();
    TDetRastros DetRastros = TDetRastros::todos();
    bool ExpandirDadosAdicionaisAuto = false;
    TpcnInformacoesDePagamento ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipNunca;
    bool FormularioContinuo = false;
    bool Etiqueta = false;
    bool FormatarNumeroDocumento = true;
    bool ExibeCampoDuplicata = true;

    // Any choice but ptPersonalizado resets the personalised percentage,
    // which is only kept while ptPersonalizado is chosen.
    TpcnPercentualTributos TributosPercentual() const { return m_tributosPercentual; }
    void SetTributosPercentual(TpcnPercentualTributos valor);
    vx::Currency TributosPercentualPersonalizado() const { return m_tributosPersonalizado; }
    void SetTributosPercentualPersonalizado(vx::Currency valor);

    QString ManterinfAdProd(const TNFe &aNFE, int inItem) const override;
    virtual QString ManterVeiculos(const TNFe &aNFE, int inItem) const;
    virtual QString ManterMedicamentos(const TNFe &aNFE, int inItem) const;
    virtual QString ManterArma(const TNFe &aNFE, int inItem) const;
    virtual QString ManterCombustivel(const TNFe &aNFE, int inItem) const;
    virtual QString ManterRastro(const TNFe &aNFE, int inItem) const;
    // The discount, or its percentage of vUnCom × qCom when so asked (0 when
    // that product is not positive).
    virtual vx::Currency ManterVDesc(vx::Currency dvDesc, const vx::dfe::Decimal &dVUnCom, vx::Currency dQCom) const;
    virtual QString ManterDocreferenciados(const TNFe &aNFE) const;
    virtual QString ManterContingencia(const TNFe &aNFE) const;
    virtual vx::Currency ManterVTribPerc(vx::Currency dVTotTrib, vx::Currency dVProd, vx::Currency dVNF) const;
    virtual QString ManterValAprox(const TNFe &aNFE, int inItem) const;
    bool ManterColunaDesconto(vx::Currency Value) const;
    QString ManterProtocolo(const TNFe &aNFE) const;
    QString ManterSuframa(const TNFe &aNFE) const;
    QString ManterPagamentos(const TNFe &aNFE) const;
    // Protocol, SUFRAMA, payments, references, the fiscal note, the tax
    // office's and the taxpayer's observations, processes, the complement and
    // the contingency, in this order, markers turned into CR LF.
    QString ManterInformacoesDadosAdicionais(const TNFe &aNFE) const;

private:
    TpcnPercentualTributos m_tributosPercentual = TpcnPercentualTributos::ptValorProdutos;
    vx::Currency m_tributosPersonalizado;
};

enum class TDescricaoPagamento : std::uint8_t { icaTipo, icaBandeira, icaAutorizacao };
using TDescricaoPagamentos = TConjunto<TDescricaoPagamento, 3>;

// The options of the consumer receipt (DANFCe) and its payment text.
class TVIVoNFeDANFCEClass : public TVIVoDFeDANFeReport
{
public:
    QString ClassName() const override { return QStringLiteral("TVIVoNFeDANFCEClass"); }

    // Held for the receipt layouts, which give them their effect.
    int LarguraBobina = 302;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeItens = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int EspacoFinal = 38;
    TDescricaoPagamentos DescricaoPagamentos{TDescricaoPagamento::icaTipo, TDescricaoPagamento::icaBandeira};
    bool FormularioContinuo = false;
    bool FormatarNumeroDocumento = true;
    vx::Currency vTroco;
    bool ViaConsumidor = false;

    // Switching one on switches the other off.
    bool ImprimeEmUmaLinha() const { return m_umaLinha; }
    void SetImprimeEmUmaLinha(bool valor);
    bool ImprimeEmDuasLinhas() const { return m_duasLinhas; }
    void SetImprimeEmDuasLinhas(bool valor);

    virtual QString ManterDescricaoPagamentos(const TpagCollectionItem &aPagto) const;

private:
    bool m_umaLinha = false;
    bool m_duasLinhas = false;
};

} // namespace vx::nfe
