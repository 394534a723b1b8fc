/*
 * Turns fields of an NF-e document into the printed words of the DANFE: the details under each
 * item, the additional-information box and the payment descriptions of the consumer receipt.
 * ManterinfAdProd builds an item's text from the base class text plus one block per kind of
 * detail, and ManterInformacoesDadosAdicionais does the same for the whole document. Each block
 * returns an empty string when its data is absent or its option is off, so callers concatenate
 * without testing. Line breaks travel as a marker inside the text, and the document-level method
 * replaces them at the end. The methods read the options and the document and change neither; only
 * the setters alter state.
 */
#include "fiscal/nfe/danfe/VIVoNFeDANFEClass.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/model/NFe.h"

#include <functional>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::Currency;
using vx::dfe::Decimal;

namespace {

QString numero(Currency valor, int casas) { return FormatarNumero(valor, casas); }

// Label and value of each vehicle field, in print order.
struct CampoVeiculo
{
    // The option that must be present in DetVeiculos for this field to be printed.
    TDetVeiculo membro;
    // Points to a string literal, so it stays valid for the whole run and needs no freeing.
    const char16_t *rotulo;
    // Reads the field and turns it into text, which lets coded, numeric and plain fields share one
    // loop.
    std::function<QString(const TveicProd &)> valor;
};

// Table that drives ManterVeiculos. The order of the rows is the order on paper, so moving a row
// moves the printed field, and a new field needs only a new row.
const std::vector<CampoVeiculo> &camposVeiculo()
{
    using V = TDetVeiculo;
    // Built on the first call and reused afterwards; the lambdas capture nothing, so no document
    // data is kept between calls.
    static const std::vector<CampoVeiculo> campos = {
        {V::dv_tpOp, u"TIPO DA OPERAÇÃO: ", [](const TveicProd &v) { return VeiculosTipoOperStr(v.tpOP); }},
        {V::dv_chassi, u"CHASSI: ", [](const TveicProd &v) { return v.chassi; }},
        {V::dv_cCor, u"CÓDIGO DA COR: ", [](const TveicProd &v) { return v.cCor; }},
        {V::dv_xCor, u"NOME DA COR: ", [](const TveicProd &v) { return v.xCor; }},
        {V::dv_pot, u"POTÊNCIA DO MOTOR: ", [](const TveicProd &v) { return v.pot; }},
        {V::dv_cilin, u"CILINDRADAS: ", [](const TveicProd &v) { return v.Cilin; }},
        {V::dv_pesoL, u"PESO LÍQUIDO: ", [](const TveicProd &v) { return v.pesoL; }},
        {V::dv_pesoB, u"PESO BRUTO: ", [](const TveicProd &v) { return v.pesoB; }},
        {V::dv_nSerie, u"NÚMERO DE SÉRIE: ", [](const TveicProd &v) { return v.nSerie; }},
        {V::dv_tpComb, u"COMBUSTÍVEL: ", [](const TveicProd &v) { return VeiculosCombustivelStr(v.tpComb); }},
        {V::dv_nMotor, u"NÚMERO DO MOTOR: ", [](const TveicProd &v) { return v.nMotor; }},
        {V::dv_CMT, u"CAP. MÁX. TRAÇÃO: ", [](const TveicProd &v) { return v.CMT; }},
        {V::dv_dist, u"DISTÂNCIA ENTRE EIXOS: ", [](const TveicProd &v) { return v.dist; }},
        {V::dv_anoMod, u"ANO DO MODELO: ", [](const TveicProd &v) { return QString::number(v.anoMod); }},
        {V::dv_anoFab, u"ANO DE FABRICAÇÃO: ", [](const TveicProd &v) { return QString::number(v.anoFab); }},
        {V::dv_tpPint, u"TIPO DE PINTURA: ", [](const TveicProd &v) { return v.tpPint; }},
        {V::dv_tpVeic, u"TIPO DE VEÍCULO: ", [](const TveicProd &v) { return VeiculosTipoStr(v.tpVeic); }},
        {V::dv_espVeic, u"ESPÉCIE DO VEÍCULO: ", [](const TveicProd &v) { return VeiculosEspecieStr(v.espVeic); }},
        {V::dv_VIN, u"VIN (CHASSI): ", [](const TveicProd &v) { return VeiculosVinStr(v.VIN); }},
        {V::dv_condVeic, u"CONDIÇÃO DO VEÍCULO: ", [](const TveicProd &v) { return VeiculosCondicaoStr(v.condVeic); }},
        {V::dv_cMod, u"CÓDIGO MARCA MODELO: ", [](const TveicProd &v) { return v.cMod; }},
        {V::dv_cCorDENATRAN, u"CÓDIGO COR DENATRAN: ",
         [](const TveicProd &v) { return VeiculosCorDENATRANStr(v.cCorDENATRAN); }},
        {V::dv_lota, u"CAPACIDADE MÁXIMA DE LOTAÇÃO: ", [](const TveicProd &v) { return QString::number(v.lota); }},
        {V::dv_tpRest, u"RESTRIÇÃO: ", [](const TveicProd &v) { return VeiculosRestricaoStr(v.tpRest); }},
    };
    return campos;
}

// Joins one piece of the referenced documents: the label once per kind, each
// value in parentheses.
void juntarReferencia(QString &texto, const QString &rotulo, const QString &valor)
{
    // Consecutive references of one kind share a label. Two NF-e keys A and B followed by a CT-e
    // key C give "NFe Ref.:(A), (B), CTe Ref.:(C)". The label is searched for as plain text, so
    // one label must not be contained in another.
    if (texto.isEmpty())
        texto = rotulo;
    else if (texto.contains(rotulo))
        texto += u", "_s;
    else
        texto += u", "_s + rotulo;
    texto += u'(' + valor + u')';
}

} // namespace

TVIVoNFeDANFEClass::TVIVoNFeDANFEClass() = default;

void TVIVoNFeDANFEClass::SetTributosPercentual(TpcnPercentualTributos valor)
{
    // The mode is stored before the custom percentage is dealt with. Any mode other than
    // ptPersonalizado zeroes that percentage, so switching away and back does not bring an old
    // value to life.
    m_tributosPercentual = valor;
    if (valor != TpcnPercentualTributos::ptPersonalizado)
        m_tributosPersonalizado = Currency();
}

void TVIVoNFeDANFEClass::SetTributosPercentualPersonalizado(Currency valor)
{
    // The custom percentage is kept only while the mode is ptPersonalizado, otherwise zero is
    // stored. Callers must therefore set the mode first and the percentage second.
    m_tributosPersonalizado = m_tributosPercentual == TpcnPercentualTributos::ptPersonalizado ? valor : Currency();
}

// Extends the base text of the item. The order of the concatenation is the print order, and each
// added block brings its own leading separator.
QString TVIVoNFeDANFEClass::ManterinfAdProd(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    QString t = TVIVoDFeDANFeReport::ManterinfAdProd(aNFE, inItem) + ManterValAprox(aNFE, inItem);
    // This option governs only the five product-specific blocks; the approximate taxes above
    // depend on ExibeTotalTributosItem instead.
    if (ImprimeDetalhamentoEspecifico)
        t += ManterVeiculos(aNFE, inItem) + ManterMedicamentos(aNFE, inItem) + ManterRastro(aNFE, inItem)
           + ManterArma(aNFE, inItem) + ManterCombustivel(aNFE, inItem);
    return t;
}

// Writes the item's approximate taxes and their share of the item's value. With taxes of 12.50 on
// products of 100.00 the share is 12.5%; under ptValorNF, with 10.00 of freight, 5.00 of IPI and
// 10.00 of ICMS ST, the base becomes 125.00 and the share 10%.
QString TVIVoNFeDANFEClass::ManterValAprox(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    const TDetCollectionItem &det = aNFE.Det[inItem];
    const Currency tributos = det.Imposto.vTotTrib;
    if (!ExibeTotalTributosItem || tributos.isZero())
        return {};
    QString t = SeparadorDetalhamentos() + u"Val Aprox Tributos: "_s + FormatarMoeda(tributos);
    const TProd &p = det.Prod;
    Currency base = p.vProd;
    // Only ptValorNF widens the base. The other modes, ptPersonalizado included, measure against
    // the product value alone.
    if (TributosPercentual() == TpcnPercentualTributos::ptValorNF)
        base += p.vFrete + p.vOutro + p.vSeg + det.Imposto.IPI.vIPI + det.Imposto.ICMS.vICMSST;
    // A zero base would be a division by zero, so the amount is then printed without a percentage.
    if (!base.isZero())
        t += u" ("_s + numero(tributos * 100 / base, 2) + u"%)"_s;
    return t;
}

QString TVIVoNFeDANFEClass::ManterVeiculos(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    const TveicProd &v = aNFE.Det[inItem].Prod.veicProd;
    // An empty chassis means the item carries no vehicle data, whatever the other vehicle fields
    // hold.
    if (v.chassi.isEmpty())
        return {};
    const QString sep = SeparadorDetalhamentos();
    // The leading separator sets the block apart from the text before it; every field then ends
    // with its own separator.
    QString t = sep;
    for (const CampoVeiculo &c : camposVeiculo())
        if (DetVeiculos.contem(c.membro))
            t += QString::fromUtf16(c.rotulo) + c.valor(v) + sep;
    return t;
}

QString TVIVoNFeDANFEClass::ManterMedicamentos(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    const TMedCollection &meds = aNFE.Det[inItem].Prod.med;
    if (meds.IsEmpty())
        return {};
    const QString sep = SeparadorDetalhamentos();
    const TDetMedicamentos &m = DetMedicamentos;
    QString t = sep;
    for (int i = 0; i < meds.Count(); ++i) {
        const TMedCollectionItem &med = meds[i];
        // Below layout version 4 the lot, quantity and dates are printed from the medicine group.
        // From version 4 on, the ANVISA registration is printed here, without consulting
        // DetMedicamentos, and lot data comes from ManterRastro.
        if (aNFE.infNFe.Versao < 4) {
            if (m.contem(TDetMedicamento::dm_nLote))
                t += u"LOTE: "_s + med.nLote + sep;
            if (m.contem(TDetMedicamento::dm_qLote))
                t += u"QTD: "_s + numero(med.qLote, 3) + sep;
            if (m.contem(TDetMedicamento::dm_dFab))
                t += u"FAB: "_s + FormatarData(med.dFab) + sep;
            if (m.contem(TDetMedicamento::dm_dVal))
                t += u"VAL: "_s + FormatarData(med.dVal) + sep;
        } else {
            t += u"Registro ANVISA "_s + med.cProdANVISA + sep;
        }
        // Applies to both layout versions; a maximum price of zero is left out rather than printed
        // as R$ 0.
        if (m.contem(TDetMedicamento::dm_vPMC) && med.vPMC > Currency())
            t += u"PMC: R$"_s + FormatarMoeda(med.vPMC) + sep;
    }
    return t;
}

QString TVIVoNFeDANFEClass::ManterArma(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    const TArmaCollection &armas = aNFE.Det[inItem].Prod.arma;
    if (armas.IsEmpty())
        return {};
    const QString sep = SeparadorDetalhamentos();
    // One leading separator serves the whole list; the fields of each weapon follow one another in
    // the order of the collection.
    QString t = sep;
    for (int i = 0; i < armas.Count(); ++i) {
        const TArmaCollectionItem &a = armas[i];
        if (DetArmamentos.contem(TDetArmamento::da_tpArma))
            t += u"TIPO DE ARMA: "_s + ArmaTipoStr(a.tpArma) + sep;
        if (DetArmamentos.contem(TDetArmamento::da_nSerie))
            t += u"No. SÉRIE ARMA: "_s + a.nSerie + sep;
        if (DetArmamentos.contem(TDetArmamento::da_nCano))
            t += u"No. SÉRIE CANO: "_s + a.nCano + sep;
        if (DetArmamentos.contem(TDetArmamento::da_descr))
            t += u"DESCRIÇÃO ARMA: "_s + a.descr + sep;
    }
    return t;
}

QString TVIVoNFeDANFEClass::ManterCombustivel(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    const TComb &c = aNFE.Det[inItem].Prod.comb;
    // The ANP product code marks the presence of fuel data: without a positive code nothing is
    // printed, not even the CIDE or pump readings below.
    if (c.cProdANP <= 0)
        return {};
    const QString sep = SeparadorDetalhamentos();
    const TDetCombustiveis &d = DetCombustiveis;
    QString t = sep;
    if (d.contem(TDetCombustivel::dc_cProdANP))
        t += u"CÓD. PRODUTO ANP: "_s + QString::number(c.cProdANP) + sep;
    if (d.contem(TDetCombustivel::dc_CODIF) && !c.CODIF.isEmpty())
        t += u"AUTORIZAÇÃO/CODIF: "_s + c.CODIF + sep;
    if (d.contem(TDetCombustivel::dc_qTemp) && c.qTemp > Currency())
        t += u"QTD. FATURADA TEMP. AMBIENTE: "_s + numero(c.qTemp, 4) + sep;
    if (d.contem(TDetCombustivel::dc_UFCons))
        t += u"UF DE CONSUMO: "_s + c.UFcons + sep;
    // The CIDE lines stand or fall together on a positive base; within them each still needs its
    // own option.
    if (c.CIDE.qBCProd > Currency()) {
        if (d.contem(TDetCombustivel::dc_qBCProd))
            t += u"BASE DE CÁLCULO CIDE: "_s + numero(c.CIDE.qBCProd, 4) + sep;
        if (d.contem(TDetCombustivel::dc_vAliqProd))
            t += u"ALÍQUOTA CIDE: "_s + numero(c.CIDE.vAliqProd, 4) + sep;
        if (d.contem(TDetCombustivel::dc_vCIDE))
            t += u"VALOR CIDE: "_s + FormatarMoeda(c.CIDE.vCIDE) + sep;
    }
    const Tencerrante &e = c.encerrante;
    // The pump readings are not subject to DetCombustiveis. A positive nozzle number is what
    // triggers them, and the pump number alone is optional, being skipped when it is zero.
    if (e.nBico > 0) {
        t += u"ENCERRANTE"_s + sep;
        t += u"BICO: "_s + QString::number(e.nBico) + sep;
        if (e.nBomba > 0)
            t += u"BOMBA: "_s + QString::number(e.nBomba) + sep;
        t += u"TANQUE: "_s + QString::number(e.nTanque) + sep;
        t += u"NO INÍCIO: "_s + numero(e.vEncIni, 3) + sep;
        t += u"NO FINAL: "_s + numero(e.vEncFin, 3) + sep;
    }
    return t;
}

QString TVIVoNFeDANFEClass::ManterRastro(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    const TRastroCollection &rastros = aNFE.Det[inItem].Prod.rastro;
    // Testing the empty option set here avoids returning a lone separator, which would leave a
    // blank break under the item.
    if (DetRastros.vazio() || rastros.IsEmpty())
        return {};
    const QString sep = SeparadorDetalhamentos();
    QString t = sep;
    for (int i = 0; i < rastros.Count(); ++i) {
        const TRastroCollectionItem &r = rastros[i];
        if (DetRastros.contem(TDetRastro::dr_nLote))
            t += u"LOTE: "_s + r.nLote + sep;
        if (DetRastros.contem(TDetRastro::dr_qLote))
            t += u"QTD: "_s + numero(r.qLote, 3) + sep;
        if (DetRastros.contem(TDetRastro::dr_dFab))
            t += u"FAB: "_s + FormatarData(r.dFab) + sep;
        if (DetRastros.contem(TDetRastro::dr_dVal))
            t += u"VAL: "_s + FormatarData(r.dVal) + sep;
        if (DetRastros.contem(TDetRastro::dr_cAgreg) && !r.cAgreg.isEmpty())
            t += u"C.AGREGAÇÃO: "_s + r.cAgreg + sep;
    }
    return t;
}

// The meaning of the result depends on ImprimeDescPorPercentual: an amount when off, a percentage
// of the gross value when on. A discount of 5.00 on 4 units at 10.00 gives 5 * 100 / 40 = 12.5. In
// percentage mode, a zero or negative input gives zero.
Currency TVIVoNFeDANFEClass::ManterVDesc(Currency dvDesc, const Decimal &dVUnCom, Currency dQCom) const
{
    if (!ImprimeDescPorPercentual)
        return dvDesc;
    if (dvDesc <= Currency() || dVUnCom <= Decimal() || dQCom <= Currency())
        return {};
    const Currency bruto = (dVUnCom * Decimal::fromCurrency(dQCom)).toCurrency();
    // The converted product is the divisor, so it is tested again even though both factors were
    // positive: a very small product may become zero as Currency.
    return bruto > Currency() ? dvDesc * 100 / bruto : Currency();
}

// Decides whether a discount or surcharge is shown. Value matters only under idaiComValor, where
// zero and negative amounts hide it.
bool TVIVoNFeDANFEClass::ManterColunaDesconto(Currency Value) const
{
    switch (ImprimeDescAcrescItem) {
    case TpcnImprimeDescAcrescItem::idaiSempre: return true;
    case TpcnImprimeDescAcrescItem::idaiNunca: return false;
    case TpcnImprimeDescAcrescItem::idaiComValor: return Value > Currency();
    }
    return false;
}

// Percentage of total taxes for the chosen base. Taxes of 12.00 with products of 80.00 and a
// document total of 120.00 give 15 under ptValorProdutos and 10 under ptValorNF. ptPersonalizado
// ignores all three arguments and returns the stored percentage; a base that is not positive gives
// zero.
Currency TVIVoNFeDANFEClass::ManterVTribPerc(Currency dVTotTrib, Currency dVProd, Currency dVNF) const
{
    switch (TributosPercentual()) {
    case TpcnPercentualTributos::ptValorProdutos: return dVProd > Currency() ? dVTotTrib * 100 / dVProd : Currency();
    case TpcnPercentualTributos::ptValorNF: return dVNF > Currency() ? dVTotTrib * 100 / dVNF : Currency();
    case TpcnPercentualTributos::ptPersonalizado: return TributosPercentualPersonalizado();
    }
    return {};
}

// Lists the referenced documents in collection order. The tests in the loop are independent, each
// looking at the field that marks its kind as filled in, so an entry with none of them filled adds
// nothing.
QString TVIVoNFeDANFEClass::ManterDocreferenciados(const TNFe &aNFE) const
{
    const TNFrefCollection &refs = aNFE.Ide.NFref;
    if (!ExibeDadosDocReferenciados || refs.IsEmpty())
        return {};
    QString t;
    for (int i = 0; i < refs.Count(); ++i) {
        const TNFrefCollectionItem &r = refs[i];
        if (!r.refNFe.isEmpty()) {
            // In an access key the model follows the state (2 digits), year and month (4) and CNPJ
            // (14), hence two digits from zero-based position 20. Models other than 59 and 65 take
            // the NF-e label.
            const QString modelo = r.refNFe.mid(20, 2);
            const QString rotulo = modelo == u"59" ? u"CFe-SAT Ref.:"_s
                                 : modelo == u"65" ? u"NFCe Ref.:"_s
                                                    : u"NFe Ref.:"_s;
            juntarReferencia(t, rotulo, vx::dfe::FormatarChaveAcesso(r.refNFe));
        }
        if (!r.refCTe.isEmpty())
            juntarReferencia(t, u"CTe Ref.:"_s, vx::dfe::FormatarChaveAcesso(r.refCTe));
        if (r.RefECF.modelo != TpcnECFModRef::ECFModRefVazio)
            juntarReferencia(t, u"ECF Ref.:"_s,
                             u"modelo: "_s + ECFModRefToStr(r.RefECF.modelo) + u" ECF: "_s + r.RefECF.nECF
                                 + u" COO: "_s + r.RefECF.nCOO);
        if (!r.RefNF.CNPJ.isEmpty())
            juntarReferencia(t, u"NF Ref.:"_s,
                             u"série: "_s + QString::number(r.RefNF.serie) + u" número: "_s
                                 + QString::number(r.RefNF.nNF) + u" emit: "_s + FormatarCNPJouCPF(r.RefNF.CNPJ)
                                 + u" modelo: "_s + QString::number(r.RefNF.modelo));
        if (r.RefNFP.nNF > 0)
            juntarReferencia(t, u"NFP Ref.:"_s,
                             u"série: "_s + QString::number(r.RefNFP.serie) + u" número: "_s
                                 + QString::number(r.RefNFP.nNF) + u" modelo: "_s + r.RefNFP.modelo + u" emit: "_s
                                 + FormatarCNPJouCPF(r.RefNFP.CNPJCPF) + u" IE: "_s + r.RefNFP.IE + u" UF: "_s
                                 + CUFtoUF(r.RefNFP.cUF));
    }
    // The separator is added only when something was written, since a non-empty collection may
    // still yield no text.
    return t.isEmpty() ? t : t + SeparadorDetalhamentos();
}

// Normal emission prints nothing, DPEC prints its own notice with start time and reason, and every
// remaining emission type falls into the general contingency notice.
QString TVIVoNFeDANFEClass::ManterContingencia(const TNFe &aNFE) const
{
    const QString marca = CaractereQuebraDeLinha();
    switch (aNFE.Ide.tpEmis) {
    case TVIVoTipoEmissao::teNormal: return {};
    case TVIVoTipoEmissao::teDPEC: {
        // A missing date or reason becomes a single space, so its label still appears on its own
        // line.
        const QString inicio = aNFE.Ide.dhCont.isValid() ? FormatarDataHora(aNFE.Ide.dhCont) : u" "_s;
        const QString motivo = aNFE.Ide.xJust.isEmpty() ? u" "_s : aNFE.Ide.xJust;
        return u"DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL"_s + marca
             + u"DATA/HORA INÍCIO: "_s + inicio + marca + u"MOTIVO CONTINGÊNCIA: "_s + motivo + marca;
    }
    default: return u"DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS"_s + marca;
    }
}

QString TVIVoNFeDANFEClass::ManterProtocolo(const TNFe &aNFE) const
{
    const TVIVoTipoEmissao t = aNFE.Ide.tpEmis;
    // The protocol is printed only for teContingencia and teFSDA, and only once the status is 100,
    // use authorized. A normally issued document yields an empty string here even when authorized.
    if ((t != TVIVoTipoEmissao::teContingencia && t != TVIVoTipoEmissao::teFSDA) || aNFE.procNFe.cStat != 100)
        return {};
    return u"PROTOCOLO DE AUTORIZAÇÃO DE USO: "_s + aNFE.procNFe.nProt + u' ' + FormatarDataHora(aNFE.procNFe.dhRecbto)
         + CaractereQuebraDeLinha();
}

QString TVIVoNFeDANFEClass::ManterSuframa(const TNFe &aNFE) const
{
    if (aNFE.Dest.ISUF.isEmpty() || !ExibeDadosInscricaoSuframa)
        return {};
    return u"INSCRIÇÃO SUFRAMA: "_s + aNFE.Dest.ISUF + CaractereQuebraDeLinha();
}

QString TVIVoNFeDANFEClass::ManterPagamentos(const TNFe &aNFE) const
{
    // Payments go into this text only under eipAdicionais. The check for an empty list is also
    // needed because the opening parenthesis is written by the first payment and the closing one
    // after the loop.
    if (ExibeCampoDePagamento != TpcnInformacoesDePagamento::eipAdicionais || aNFE.pag.IsEmpty())
        return {};
    QString t;
    for (int i = 0; i < aNFE.pag.Count(); ++i) {
        const TpagCollectionItem &p = aNFE.pag[i];
        // Two payments X and Y come out as "Pagamento(s): (X R$10,00, Y R$5,00)", followed by the
        // separator.
        t += (i == 0 ? u"Pagamento(s): ("_s : u", "_s) + FormaPagamentoToDescricao(p.tPag, p.xPag) + u" R$"_s
           + FormatarMoeda(p.vPag);
    }
    return t + u')' + SeparadorDetalhamentos();
}

// Assembles the additional-information box; the order of the calls is the order on paper, with the
// contingency notice last.
QString TVIVoNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe &aNFE) const
{
    const QString t = ManterProtocolo(aNFE) + ManterSuframa(aNFE) + ManterPagamentos(aNFE)
                    + ManterDocreferenciados(aNFE) + ManterInfAdFisco(aNFE) + ManterObsFisco(aNFE)
                    + ManterProcreferenciado(aNFE) + ManterInfContr(aNFE) + ManterInfCompl(aNFE)
                    + ManterContingencia(aNFE);
    // Replacing the marker once, over the joined text, also covers markers that came inside the
    // document's own fields.
    return TrocarQuebraDeLinha(t, u"\r\n"_s);
}

// --- DANFCe -------------------------------------------------------------------

void TVIVoNFeDANFCEClass::SetImprimeEmUmaLinha(bool valor)
{
    // Choosing one line switches two lines off. Passing false leaves the other option as it was,
    // so both may be off but the setters never leave both on.
    m_umaLinha = valor;
    if (valor)
        m_duasLinhas = false;
}

void TVIVoNFeDANFCEClass::SetImprimeEmDuasLinhas(bool valor)
{
    // Mirror of SetImprimeEmUmaLinha: with both set to true in turn, the last call wins.
    m_duasLinhas = valor;
    if (valor)
        m_umaLinha = false;
}

// Joins the selected parts in a fixed order: payment type, card brand, authorization. With type X,
// brand Y and code 123 the result is "X Y - Aut: 123".
QString TVIVoNFeDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem &aPagto) const
{
    // The code tables answer every value (an unknown brand gives an empty
    // name), so composing cannot fail here.
    QString t;
    if (DescricaoPagamentos.contem(TDescricaoPagamento::icaTipo))
        t += FormaPagamentoToDescricao(aPagto.tPag, aPagto.xPag) + u' ';
    if (DescricaoPagamentos.contem(TDescricaoPagamento::icaBandeira))
        t += BandeiraCartaoToDescStr(aPagto.tBand) + u' ';
    // The space before the dash comes from the part written earlier. Without an authorization code
    // the text keeps that trailing space.
    if (DescricaoPagamentos.contem(TDescricaoPagamento::icaAutorizacao) && !aPagto.cAut.isEmpty())
        t += u"- Aut: "_s + aPagto.cAut;
    return t;
}

} // namespace vx::nfe
