/*
 * Builds NF-e and NFC-e documents in memory from fixed values, so that tests start from the same
 * known figures. The steps depend on their order: header, items, any change to an item such as a
 * discount or the IBS/CBS group, then the totals, and last the payment, which copies the total.
 * The functions write straight into the caller's TNFe. The header and carrier functions leave the
 * fields they don't set as they were, so start from a fresh document.
 */
#include "NFeFixtures.h"
#include "tests/support/MomentoNaLoja.h"

namespace vx::nfe::test {

using namespace Qt::StringLiterals;

// Both parsers' results are dereferenced without a check, so the text must be a valid number with
// a decimal point, such as "1.65".
vx::Currency R(const char *text) { return *vx::Currency::parseInvariant(QString::fromLatin1(text)); }
Decimal D(const char *text) { return *Decimal::parse(QString::fromLatin1(text)); }

namespace {
// Takes the rate in percent, not as a fraction, and rounds to cents with halves going away from
// zero: 10.25 at 18 gives 1.845, hence 1.85.
vx::Currency percentual(vx::Currency base, vx::Currency taxa)
{
    return (base * taxa / 100).roundedHalfAwayFromZero(2);
}
} // namespace

// The model decides three things: 65 gets the NFC-e print type and a final consumer, other values
// get portrait and cfNao, and the recipient is filled for 55 alone.
void preencherCabecalho(TNFe &nfe, int modelo, int numero)
{
    nfe.infNFe.Versao = 4.0;
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    ide.natOp = u"VENDA DE MERCADORIA"_s;
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = numero;
    // A fixed moment rather than the clock keeps the generated document the same on every run.
    ide.dEmi = vx::test::HoraDeSaoPaulo(QDate(2026, 3, 16), QTime(10, 30, 15));
    ide.tpNF = TTipoNFe::tnSaida;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    // Must agree with cUF and with the issuer's city below: an IBGE city code begins with its
    // state's code, here 35. The recipient's 3509502 does too, which fits the internal destination
    // set above.
    ide.cMunFG = 3550308;
    ide.tpImp = modelo == 65 ? TVIVoTipoImpressao::tiNFCe : TVIVoTipoImpressao::tiRetrato;
    ide.tpEmis = TVIVoTipoEmissao::teNormal;
    ide.tpAmb = TVIVoTipoAmbiente::taHomologacao;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.indFinal = modelo == 65 ? TpcnConsumidorFinal::cfConsumidorFinal : TpcnConsumidorFinal::cfNao;
    ide.indPres = TpcnPresencaComprador::pcPresencial;
    ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
    ide.procEmi = TVIVoProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = u"Vendrix 1.0"_s;

    TEmit &e = nfe.Emit;
    // Punctuated here, while infRespTec holds the same CNPJ as bare digits, so one document
    // carries both forms.
    e.CNPJCPF = u"11.222.333/0001-81"_s;
    e.xNome = u"Mercearia São João Ltda"_s;
    e.xFant = u"Mercearia São João"_s;
    e.EnderEmit.xLgr = u"Avenida Paulista"_s;
    e.EnderEmit.nro = u"1578"_s;
    e.EnderEmit.xBairro = u"Bela Vista"_s;
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = u"São Paulo"_s;
    e.EnderEmit.UF = u"SP"_s;
    // CEP 01310-200 as a number. The leading zero has to go, since C++ would read 01310200 as
    // octal.
    e.EnderEmit.CEP = 1310200;
    e.EnderEmit.fone = u"(11) 3251-5000"_s;
    e.IE = u"110.042.490.114"_s;
    e.CRT = TpcnCRT::crtRegimeNormal;

    if (modelo == 55) {
        TDest &d = nfe.Dest;
        d.CNPJCPF = u"12345678909"_s;
        d.xNome = u"José da Silva"_s;
        d.EnderDest.xLgr = u"Rua das Flores"_s;
        d.EnderDest.nro = u"12"_s;
        d.EnderDest.xCpl = u"Apto 31"_s;
        d.EnderDest.xBairro = u"Centro"_s;
        d.EnderDest.cMun = 3509502;
        d.EnderDest.xMun = u"Campinas"_s;
        d.EnderDest.UF = u"SP"_s;
        d.EnderDest.CEP = 13010001;
        d.indIEDest = TindIEDest::inNaoContribuinte;
        d.Email = u"jose@example.com.br"_s;
    }
    nfe.infRespTec.CNPJ = u"11222333000181"_s;
    nfe.infRespTec.xContato = u"Suporte Vendrix"_s;
    nfe.infRespTec.email = u"suporte@vendrix.com.br"_s;
    nfe.infRespTec.fone = u"1130001234"_s;
}

// Tax bases are taken from vProd at this moment. A caller that later changes quantity, price or
// discount through the returned reference must also adjust the bases and taxes, because totalizar
// only sums them.
TDetCollectionItem &adicionarItem(TNFe &nfe, const QString &codigo, const QString &descricao, const char *qCom,
                                  const char *vUnCom)
{
    TDetCollectionItem &det = nfe.Det.Add();
    TProd &p = det.Prod;
    // Count() is read after Add(), so numbering starts at 1.
    p.nItem = nfe.Det.Count();
    p.cProd = codigo;
    p.xProd = descricao;
    p.NCM = u"19053100"_s;
    p.CFOP = u"5102"_s;
    p.uCom = u"UN"_s;
    p.qCom = R(qCom);
    p.vUnCom = D(vUnCom);
    // Multiplies as Decimal and rounds only the product: 3 x 7.333333 = 21.999999 becomes 22.00.
    p.vProd = (Decimal::fromCurrency(p.qCom) * p.vUnCom).rounded(2).toCurrency();
    p.uTrib = p.uCom;
    p.qTrib = p.qCom;
    p.vUnTrib = p.vUnCom;

    TImposto &imp = det.Imposto;
    imp.ICMS.orig = TOrigemMercadoria::oeNacional;
    imp.ICMS.CST = TCSTIcms::cst00;
    imp.ICMS.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
    imp.ICMS.vBC = p.vProd;
    imp.ICMS.pICMS = R("18");
    imp.ICMS.vICMS = percentual(p.vProd, imp.ICMS.pICMS);
    imp.PIS.CST = TCSTPis::pis01;
    imp.PIS.vBC = p.vProd;
    imp.PIS.pPIS = R("1.65");
    imp.PIS.vPIS = percentual(p.vProd, imp.PIS.pPIS);
    imp.COFINS.CST = TCSTCofins::cof01;
    imp.COFINS.vBC = p.vProd;
    imp.COFINS.pCOFINS = R("7.6");
    imp.COFINS.vCOFINS = percentual(p.vProd, imp.COFINS.pCOFINS);
    imp.vTotTrib = percentual(p.vProd, R("31.45"));
    return det;
}

void totalizar(TNFe &nfe)
{
    TICMSTot &t = nfe.Total.ICMSTot;
    // Starting from an empty total lets the function run again after an item changes without
    // counting anything twice.
    t = TICMSTot();
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem &d = nfe.Det.Items(i);
        const TImposto &imp = d.Imposto;
        t.vProd += d.Prod.vProd;
        t.vDesc += d.Prod.vDesc;
        t.vFrete += d.Prod.vFrete;
        t.vSeg += d.Prod.vSeg;
        t.vOutro += d.Prod.vOutro;
        t.vBC += imp.ICMS.vBC;
        t.vICMS += imp.ICMS.vICMS;
        t.vBCST += imp.ICMS.vBCST;
        t.vST += imp.ICMS.vICMSST;
        t.vFCP += imp.ICMS.vFCP;
        t.vFCPST += imp.ICMS.vFCPST;
        t.vICMSDeson += imp.ICMS.vICMSDeson;
        t.vIPI += imp.IPI.vIPI;
        t.vPIS += imp.PIS.vPIS;
        t.vCOFINS += imp.COFINS.vCOFINS;
        t.vTotTrib += imp.vTotTrib;
    }
    // ICMS, FCP, PIS and COFINS are summed above but not added here, unlike ST, FCP-ST and IPI.
    // Items of 43.80 and 22.00 with a discount of 1.00 give 64.80.
    t.vNF = t.vProd - t.vDesc - t.vICMSDeson + t.vST + t.vFCPST + t.vFrete + t.vSeg + t.vOutro + t.vIPI;

    TIBSCBSTot &r = nfe.Total.IBSCBSTot;
    r = TIBSCBSTot();
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TIBSCBS &ibs = nfe.Det.Items(i).Imposto.IBSCBS;
        // An item without an IBS/CBS situation adds nothing to these totals, even if its group
        // holds values.
        if (ibs.CST == TCSTIBSCBS::cstNenhum)
            continue;
        const TgIBSCBS &g = ibs.gIBSCBS;
        r.vBCIBSCBS += g.vBC;
        r.gIBS.gIBSUFTot.vIBSUF += g.gIBSUF.vIBSUF;
        r.gIBS.gIBSUFTot.vDif += g.gIBSUF.gDif.vDif;
        r.gIBS.gIBSMunTot.vIBSMun += g.gIBSMun.vIBSMun;
        r.gIBS.gIBSMunTot.vDif += g.gIBSMun.gDif.vDif;
        r.gIBS.vIBS += g.vIBS;
        r.gCBS.vCBS += g.gCBS.vCBS;
        r.gCBS.vDif += g.gCBS.gDif.vDif;
        r.gMono.vIBSMono += ibs.gIBSCBSMono.gMonoPadrao.vIBSMono;
        r.gMono.vCBSMono += ibs.gIBSCBSMono.gMonoPadrao.vCBSMono;
        r.gEstornoCred.vIBSEstCred += ibs.gEstornoCred.vIBSEstCred;
        r.gEstornoCred.vCBSEstCred += ibs.gEstornoCred.vCBSEstCred;
    }
}

// Call it after totalizar, and again whenever the totals change, because vPag is a copy of vNF.
// Earlier payments are dropped first.
void pagarEmDinheiro(TNFe &nfe)
{
    nfe.pag.Clear();
    TpagCollectionItem &p = nfe.pag.Add();
    p.indPag = TpcnIndicadorPagamento::ipVista;
    p.tPag = TpcnFormaPagamento::fpDinheiro;
    p.vPag = nfe.Total.ICMSTot.vNF;
}

void ibsPadrao(TIBSCBS &ibs, TCSTIBSCBS cst, const QString &classe, vx::Currency vProd)
{
    ibs.CST = cst;
    ibs.cClassTrib = classe;
    TgIBSCBS &g = ibs.gIBSCBS;
    g.vBC = Decimal::fromCurrency(vProd);
    g.gIBSUF.pIBSUF = D("0.1");
    // The percentage 0.1 and the factor 0.001 are the same rate written twice, so change them
    // together; the CBS pair works alike. A vProd of 43.80 gives 0.0438, hence 0.04 of IBS, and
    // 0.3942, hence 0.39 of CBS.
    g.gIBSUF.vIBSUF = (g.vBC * D("0.001")).rounded(2);
    g.gIBSMun.pIBSMun = D("0");
    g.gCBS.pCBS = D("0.9");
    g.gCBS.vCBS = (g.vBC * D("0.009")).rounded(2);
    // The city's amount is read here but not set by this function, so pass a group that has not
    // been filled before.
    g.vIBS = g.gIBSUF.vIBSUF + g.gIBSMun.vIBSMun;
}

// Sets no freight amount: totalizar takes vFrete from the items, so this call leaves vNF
// unchanged.
void transportadoraPadrao(TNFe &nfe)
{
    nfe.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
    nfe.Transp.Transporta.CNPJCPF = u"11222333000181"_s;
    nfe.Transp.Transporta.xNome = u"Transportes Rápidos Ltda"_s;
    nfe.Transp.Transporta.IE = u"ISENTO"_s;
    nfe.Transp.Transporta.xEnder = u"Rodovia Anhanguera km 20"_s;
    nfe.Transp.Transporta.xMun = u"São Paulo"_s;
    nfe.Transp.Transporta.UF = u"SP"_s;
    nfe.Transp.veicTransp.placa = u"ABC1D23"_s;
    nfe.Transp.veicTransp.UF = u"SP"_s;
}

} // namespace vx::nfe::test
