/*
 * Checks the text rules of the DANFE by calling formatters and report methods directly, without
 * laying out a page. Tables pair a call with its exact text, while the RegrasDeTexto fixture gives
 * each test a fresh note and report: the test sets data on the note and options on the report,
 * then compares the returned string. Item texts come back with CRLF breaks, whereas the
 * additional-data texts carry a break marker that ManterInformacoesDadosAdicionais later turns
 * into line breaks. The last tests cover receipt options, unimplemented operations, the link
 * between report and component, and the PDF folder.
 */
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;
using vx::Currency;
using vx::dfe::Decimal;

namespace {

// Breaks are compared as the full two-character pair, so a method that returned a bare line feed
// would fail here.
const QString CRLF = u"\r\n"_s;

// --- Formatters ------------------------------------------------------------------

struct CasoFormato
{
    const char *nome;
    // Holding a callable lets formatters with different arguments share one table. It runs inside
    // the test body, so a failure is reported under its own case.
    std::function<QString()> formatar;
    QString esperado;
};

class Formatacao : public ::testing::TestWithParam<CasoFormato>
{
};

TEST_P(Formatacao, EscreveComoOsFormulariosPedem)
{
    EXPECT_EQ(GetParam().formatar(), GetParam().esperado) << GetParam().nome;
}

// In a mask, 0 is a required place and # an optional one: under "0.00##", 2.12345 rounds to 2,1235
// and 2.5 keeps two places as 2,50. A CEP arrives as a number and has lost its leading zeros, so
// 1310200 becomes 01310-200; five digits or fewer are taken as the prefix, so 123 becomes
// 00123-000. Phones are reduced to digits first and their count picks the shape, with 0800 numbers
// and a leading zero of the area code handled apart.
INSTANTIATE_TEST_SUITE_P(
    DANFe, Formatacao,
    ::testing::Values(
        CasoFormato{"money groups thousands", [] { return FormatarMoeda(R("1234.5")); }, u"1.234,50"_s},
        CasoFormato{"money of a negative value", [] { return FormatarMoeda(R("-0.5")); }, u"-0,50"_s},
        CasoFormato{"number with three decimals", [] { return FormatarNumero(R("12.3456"), 3); }, u"12,346"_s},
        CasoFormato{"mask with grouping", [] { return FormatarComMascara(D("1234.5"), u",0.00"_s); }, u"1.234,50"_s},
        CasoFormato{"mask of three places", [] { return FormatarComMascara(D("1234.5"), u"#,##0.000"_s); }, u"1.234,500"_s},
        CasoFormato{"mask with optional places", [] { return FormatarComMascara(D("2.12345"), u"0.00##"_s); }, u"2,1235"_s},
        CasoFormato{"mask keeps its minimum places", [] { return FormatarComMascara(D("2.5"), u"0.00##"_s); }, u"2,50"_s},
        CasoFormato{"mask of the EPEC values at zero",
                    [] { return FormatarComMascara(D("0"), u"#,###,###,###,##0.00"_s); }, u"0,00"_s},
        CasoFormato{"CPF by eleven digits", [] { return FormatarCNPJouCPF(u"12345678909"_s); }, u"123.456.789-09"_s},
        CasoFormato{"CNPJ by fourteen digits", [] { return FormatarCNPJouCPF(u"11222333000181"_s); },
                    u"11.222.333/0001-81"_s},
        CasoFormato{"a masked CNPJ stays", [] { return FormatarCNPJouCPF(u"11.222.333/0001-81"_s); },
                    u"11.222.333/0001-81"_s},
        CasoFormato{"any other length unchanged", [] { return FormatarCNPJouCPF(u"EX-123"_s); }, u"EX-123"_s},
        CasoFormato{"CNPJ mask pads to fourteen", [] { return FormatarCNPJ(u"1222333000181"_s); }, u"01.222.333/0001-81"_s},
        CasoFormato{"CEP of seven digits", [] { return FormatarCEP(1310200); }, u"01310-200"_s},
        CasoFormato{"CEP of eight digits", [] { return FormatarCEP(13010001); }, u"13010-001"_s},
        CasoFormato{"CEP of five digits filled on the right", [] { return FormatarCEP(12345); }, u"12345-000"_s},
        CasoFormato{"CEP of three digits", [] { return FormatarCEP(123); }, u"00123-000"_s},
        CasoFormato{"phone of eight digits", [] { return FormatarFone(u"32515000"_s); }, u"3251-5000"_s},
        CasoFormato{"phone of nine digits", [] { return FormatarFone(u"932515000"_s); }, u"93251-5000"_s},
        CasoFormato{"phone with area code", [] { return FormatarFone(u"(11) 3251-5000"_s); }, u"(11)3251-5000"_s},
        CasoFormato{"mobile with area code", [] { return FormatarFone(u"11987654321"_s); }, u"(11)98765-4321"_s},
        CasoFormato{"0800 number", [] { return FormatarFone(u"0800 123 4567"_s); }, u"0800-123-4567"_s},
        CasoFormato{"leading zero of the area dropped", [] { return FormatarFone(u"011 3251 5000"_s); },
                    u"(11)3251-5000"_s},
        CasoFormato{"country and area code", [] { return FormatarFone(u"551132515000"_s); }, u"+55(11)3251-5000"_s},
        CasoFormato{"country, area and mobile", [] { return FormatarFone(u"5511987654321"_s); },
                    u"+55(11)98765-4321"_s},
        CasoFormato{"no phone", [] { return FormatarFone(u"0"_s); }, QString()},
        CasoFormato{"number masked to nine digits", [] { return FormatarNumeroNF(1234, true); }, u"000.001.234"_s},
        CasoFormato{"number plain", [] { return FormatarNumeroNF(1234, false); }, u"1234"_s},
        CasoFormato{"date not set", [] { return FormatarData(QDateTime()); }, QString()}));

// The number of places and the mask ",0.00…" of as many places are one
// format: a row of values of every size, sign and rounding written both ways.
TEST(DANFe, NumeroComCasasEscreveComoAMascaraDasMesmasCasas)
{
    // The list has halves (0.005), carries into a new group (999.995), negatives that may round to
    // zero (-0.004) and a value with ten decimals, the places where two rounding paths could part.
    const char *valores[] = {"0",          "0.004",      "0.005",       "-0.004",      "-0.005",   "1",
                             "-1",         "12.3456",    "999.995",     "-999.995",    "1000",     "123456.789",
                             "-1234567.5", "0.0000000001", "98765432109.87654321", "-0.5", "0.49999999"};
    for (const char *v : valores) {
        const std::optional<Decimal> valor = Decimal::parse(QString::fromLatin1(v));
        // A text that does not parse gives an empty optional, so the test must stop here before
        // the value is dereferenced.
        ASSERT_TRUE(valor) << v;
        for (int casas = 0; casas <= Decimal::Places; ++casas) {
            // Two places give the mask ",0.00". Zero places need ",0" with no decimal point, hence
            // the separate branch.
            const QString mascara = casas > 0 ? u",0."_s + QString(casas, u'0') : u",0"_s;
            EXPECT_EQ(FormatarNumero(*valor, casas), FormatarComMascara(*valor, mascara)) << v << " com " << casas;
        }
    }
}

// --- Rules of the report base --------------------------------------------------

class RegrasDeTexto : public ::testing::Test
{
protected:
    // The note has two items, so indexes 0 and 1 exist; tests use 5, 9 or -1 when they want an
    // item that does not.
    void SetUp() override
    {
        preencherNFe(nfe, 1234, 2);
        danfe.SetRelogio(relogio);
    }
    // Returns a reference into the note, so a test changes the same item that the report method
    // later reads by index.
    TDetCollectionItem &item(int i) { return nfe.Det[i]; }


    TNFe nfe;
    TVIVoNFeDANFeRL danfe;
    RelogioFixo relogio;
};

// The barcode text and the option vary from case to case; the fallback product code is the same
// for all and sits in the test body.
struct CasoCodigo
{
    const char *nome;
    bool imprimeEan;
    QString ean;
    QString esperado;
};

class CodigoDoProduto : public ::testing::TestWithParam<CasoCodigo>
{
};

TEST_P(CodigoDoProduto, GtinOuCodigo)
{
    TVIVoNFeDANFeRL danfe;
    danfe.ImprimeCodigoEan = GetParam().imprimeEan;
    // The product code is passed with blanks around it to show that the fallback is trimmed as
    // well.
    EXPECT_EQ(danfe.ManterCodigo(GetParam().ean, u" 000123 "_s), GetParam().esperado) << GetParam().nome;
}

// The GTIN is printed when the option is on and the trimmed text is a real code. An empty text and
// the literal "SEM GTIN" both count as having none and fall back to the product code.
INSTANTIATE_TEST_SUITE_P(DANFe, CodigoDoProduto,
                         ::testing::Values(CasoCodigo{"SEM GTIN gives the code", true, u" SEM GTIN "_s, u"000123"_s},
                                           CasoCodigo{"a real GTIN", true, u"7891000315507 "_s, u"7891000315507"_s},
                                           CasoCodigo{"option off", false, u"7891000315507"_s, u"000123"_s},
                                           CasoCodigo{"empty GTIN", true, QString(), u"000123"_s}));

TEST_F(RegrasDeTexto, QuantidadesUnidadesEValoresUnitarios)
{
    // The second argument is a second quantity. Zero means there is none and no line is added for
    // it; 24 goes on a line below the first. Units and unit prices follow the same pattern, with a
    // blank text as the empty case for units.
    EXPECT_EQ(danfe.ManterQuantidades(D("2"), D("0")), u"2,00"_s);
    EXPECT_EQ(danfe.ManterQuantidades(D("2"), D("24")), u"2,00"_s + CRLF + u"24,00"_s);
    EXPECT_EQ(danfe.ManterUnidades(u"  UN  "_s, u" "_s), u"UN"_s);
    EXPECT_EQ(danfe.ManterUnidades(u"CX"_s, u"UN"_s), u"CX"_s + CRLF + u"UN"_s);
    // The price is rounded and not cut: 3.1999999999 gives 3,20 at two places and 3,2000 once four
    // are asked for.
    EXPECT_EQ(danfe.ManterValoresUnitarios(D("3.1999999999"), D("0")), u"3,20"_s);
    danfe.CasasDecimais.qCom = 3;
    danfe.CasasDecimais.vUnCom = 4;
    EXPECT_EQ(danfe.ManterQuantidades(D("1.25"), D("0")), u"1,250"_s);
    EXPECT_EQ(danfe.ManterValoresUnitarios(D("3.1999999999"), D("1234.5")), u"3,2000"_s + CRLF + u"1.234,5000"_s);
    // From here the mask decides the format. It requires one decimal place and allows four, so
    // 1234.125 keeps its three.
    danfe.CasasDecimais.Formato = TDetFormato::tdetMascara;
    danfe.CasasDecimais.MaskqCom = u"#,##0.0###"_s;
    EXPECT_EQ(danfe.ManterQuantidades(D("1234.125"), D("0")), u"1.234,125"_s);
}

TEST_F(RegrasDeTexto, TotalDoItemLiquidoOuBruto)
{
    EXPECT_EQ(danfe.ManterVprod(R("100"), R("7.5")), u"100,00"_s);
    // Net total takes the discount off the product value: 100 less 7.50 prints as 92,50.
    danfe.ImprimeTotalLiquido = true;
    EXPECT_EQ(danfe.ManterVprod(R("100"), R("7.5")), u"92,50"_s);
    // With the option off the tax column reads "0,00" and not an empty text, unlike
    // ManterValAprox, which returns nothing.
    EXPECT_EQ(danfe.ManterdvTotTrib(R("3.2")), u"0,00"_s);
    danfe.ExibeTotalTributosItem = true;
    EXPECT_EQ(danfe.ManterdvTotTrib(R("3.2")), u"3,20"_s);
}

TEST_F(RegrasDeTexto, PedidoENumeroDoItemComOSeparador)
{
    danfe.ImprimeXPedNItemPed = true;
    // Without line breaks in the details, the order text is joined to the description by " - "
    // instead of starting on a new line.
    danfe.QuebraLinhaEmDetalhamentos = false;
    item(0).Prod.xPed = u"PED-77"_s;
    // The item number is empty, but its label is still printed because the order number alone is
    // enough to bring up the text.
    EXPECT_EQ(danfe.ManterXPedNItemPed(nfe, 0), u" - N.Pedido = PED-77  N.Item = "_s);
    EXPECT_EQ(danfe.ManterXPedNItemPed(nfe, 1), QString()) << "no order data";
    // An index past the last item returns an empty text and raises no error, as does the negative
    // index in the next test.
    EXPECT_EQ(danfe.ManterXPedNItemPed(nfe, 5), QString()) << "no such item";
    danfe.ImprimeXPedNItemPed = false;
    EXPECT_EQ(danfe.ManterXPedNItemPed(nfe, 0), QString());
}

TEST_F(RegrasDeTexto, DescricaoDoItemComNotaEPedido)
{
    // Outer blanks are trimmed and the marker inside splits the note into two lines, both placed
    // between the product name and the order data.
    item(0).infAdProd = u"  lote A|validade 12/2026 "_s;
    item(0).Prod.xPed = u"P1"_s;
    item(0).Prod.nItemPed = u"3"_s;
    danfe.ImprimeXPedNItemPed = true;
    EXPECT_EQ(danfe.ManterXProd(nfe, 0), item(0).Prod.xProd + CRLF + u"lote A"_s + CRLF + u"validade 12/2026"_s + CRLF
                                             + u"N.Pedido = P1  N.Item = 3"_s);
    // Once the additional information is to be printed separately, this method returns nothing, so
    // it is not repeated inside the description.
    danfe.ExibeInforAdicProduto = TinfAdcProd::infSeparadamente;
    EXPECT_EQ(danfe.ManterinfAdProd(nfe, 0), QString());
    EXPECT_EQ(danfe.ManterXProd(nfe, -1), QString());
}

TEST_F(RegrasDeTexto, MarcadorDeQuebraVemDoComponenteLigado)
{
    // A report with no component linked uses "|" as its marker; once linked, it takes the marker
    // from the component.
    EXPECT_EQ(danfe.CaractereQuebraDeLinha(), u"|"_s);
    // This component is destroyed before the fixture's report. That is harmless because a dying
    // component clears the report's link, as LigacaoComOComponenteNosDoisSentidos checks.
    ComponenteDeTeste componente;
    componente.Quebra = u"#Q"_s;
    danfe.SetVIVoNFe(&componente);
    EXPECT_EQ(danfe.CaractereQuebraDeLinha(), u"#Q"_s);
    item(0).infAdProd = u"a#qb#Qc"_s; // case is ignored
    // The text has "#q" and "#Q" while the marker is "#Q", and both split it: "a#qb#Qc" gives
    // three lines.
    EXPECT_EQ(danfe.ManterinfAdProd(nfe, 0), CRLF + u"a"_s + CRLF + u"b"_s + CRLF + u"c"_s);
}

TEST_F(RegrasDeTexto, ObservacaoDoFisco)
{
    // The trailing line break is dropped before deciding on the marker. A marker is added when
    // complementary text follows and the tax authority's text does not already end with one.
    nfe.InfAdic.infAdFisco = u"Fisco\r\n"_s;
    EXPECT_EQ(danfe.ManterInfAdFisco(nfe), u"Fisco"_s) << "nothing follows: no marker";
    nfe.InfAdic.infCpl = u"complemento"_s;
    EXPECT_EQ(danfe.ManterInfAdFisco(nfe), u"Fisco|"_s);
    nfe.InfAdic.infAdFisco = u"Fisco|"_s;
    EXPECT_EQ(danfe.ManterInfAdFisco(nfe), u"Fisco|"_s) << "no second marker";
    nfe.InfAdic.infAdFisco.clear();
    EXPECT_EQ(danfe.ManterInfAdFisco(nfe), QString());
}

TEST_F(RegrasDeTexto, ObservacoesEProcessos)
{
    EXPECT_EQ(danfe.ManterInfContr(nfe), QString());
    auto &c1 = nfe.InfAdic.obsCont.Add();
    c1.xCampo = u"Vendedor"_s;
    c1.xTexto = u"Ana"_s;
    auto &c2 = nfe.InfAdic.obsCont.Add();
    c2.xCampo = u"Pedido"_s;
    c2.xTexto = u"12"_s;
    // Entries are joined by the marker and the list is closed by a marker and a blank, so the next
    // text starts on a new line.
    EXPECT_EQ(danfe.ManterInfContr(nfe), u"Vendedor: Ana|Pedido: 12| "_s);
    danfe.ImprimeInfContr = false;
    EXPECT_EQ(danfe.ManterInfContr(nfe), QString());
    // ImprimeInfContr is still false here, yet this text is printed: the option governs the
    // taxpayer's remarks and not those of the tax authority.
    auto &f = nfe.InfAdic.obsFisco.Add();
    f.xCampo = u"Regime"_s;
    f.xTexto = u"especial"_s;
    EXPECT_EQ(danfe.ManterObsFisco(nfe), u"Regime: especial| "_s);
    auto &p1 = nfe.InfAdic.procRef.Add();
    p1.nProc = u"123"_s;
    p1.indProc = TpcnIndicadorProcesso::ipJusticaFederal;
    auto &p2 = nfe.InfAdic.procRef.Add();
    p2.nProc = u"456"_s;
    p2.indProc = TpcnIndicadorProcesso::ipSEFAZ;
    // Each referenced process is written with the name of its origin, and the list closes like the
    // remarks above.
    EXPECT_EQ(danfe.ManterProcreferenciado(nfe),
              u"PROCESSO OU ATO CONCESSÓRIO Nº: 123 - ORIGEM: JUSTIÇA FEDERAL|"
              u"PROCESSO OU ATO CONCESSÓRIO Nº: 456 - ORIGEM: SEFAZ| "_s);
}

TEST_F(RegrasDeTexto, DocumentoComRotuloEMascara)
{
    // The number of digits chooses label and mask: fourteen for CNPJ, eleven for CPF. The leading
    // blank lets the result follow other text directly, and an empty document brings no label.
    EXPECT_EQ(danfe.TrataDocumento(u"11222333000181"_s), u" CNPJ: 11.222.333/0001-81"_s);
    EXPECT_EQ(danfe.TrataDocumento(u"12345678909"_s), u" CPF: 123.456.789-09"_s);
    EXPECT_EQ(danfe.TrataDocumento(QString()), QString());
}

TEST_F(RegrasDeTexto, CstOuCsosnPeloRegime)
{
    // The issuer's regime chooses which code is printed. The normal regime and Simples above its
    // revenue limit use the CST; Simples Nacional and MEI use the CSOSN. CST 61 is the exception
    // and wins even under Simples.
    EXPECT_EQ(danfe.ManterCst(TpcnCRT::crtRegimeNormal, TCSOSNIcms::csosn102, TCSTIcms::cst00), u"00"_s);
    EXPECT_EQ(danfe.ManterCst(TpcnCRT::crtSimplesExcessoReceita, TCSOSNIcms::csosn102, TCSTIcms::cst20), u"20"_s);
    EXPECT_EQ(danfe.ManterCst(TpcnCRT::crtSimplesNacional, TCSOSNIcms::csosn102, TCSTIcms::cst00), u"102"_s);
    EXPECT_EQ(danfe.ManterCst(TpcnCRT::crtMEI, TCSOSNIcms::csosn500, TCSTIcms::cstVazio), u"500"_s);
    EXPECT_EQ(danfe.ManterCst(TpcnCRT::crtSimplesNacional, TCSOSNIcms::csosn102, TCSTIcms::cst61), u"61"_s)
        << "monophase fuel keeps its CST";
}

// partes says which amounts take part in the net value. The expected amount is kept as text and
// converted by R in the test, so the table holds no binary fractions.
struct CasoLiquido
{
    const char *nome;
    TValorLiquidoFlag partes;
    bool desoneradoComoDesconto;
    const char *esperado;
};

class ValorLiquidoDoItem : public ::testing::TestWithParam<CasoLiquido>
{
};

TEST_P(ValorLiquidoDoItem, CadaParteSoComSuaMarca)
{
    // The amounts all differ, so a part added under the wrong flag changes the result: with
    // insurance alone, 100 plus 2 is 102, and a stray freight would make it 109.
    TNFe nfe;
    preencherNFe(nfe, 1, 1);
    TProd &p = nfe.Det[0].Prod;
    p.vProd = R("100");
    p.vDesc = R("10");
    p.vOutro = R("3");
    p.vFrete = R("7");
    p.vSeg = R("2");
    nfe.Det[0].Imposto.ICMS.vICMSDeson = R("1.5");
    TVIVoNFeDANFeRL danfe;
    danfe.ExibeICMSDesoneradoComoDesconto = GetParam().desoneradoComoDesconto;
    EXPECT_EQ(danfe.CalcularValorLiquidoItem(nfe, 0, GetParam().partes), R(GetParam().esperado)) << GetParam().nome;
}

// Discount is subtracted and the other parts are added. With every part, 100 - 10 + 3 + 7 + 2
// gives 102; with the relieved ICMS counted as discount, 100 - 10 - 1.5 gives 88.5. An empty set
// leaves the product value untouched.
INSTANTIATE_TEST_SUITE_P(
    DANFe, ValorLiquidoDoItem,
    ::testing::Values(CasoLiquido{"insurance alone adds no freight", {TValorLiquido::TVLSeguros}, false, "102"},
                      CasoLiquido{"freight alone adds no insurance", {TValorLiquido::TVLFrete}, false, "107"},
                      CasoLiquido{"discount", {TValorLiquido::TVLDesconto}, false, "90"},
                      CasoLiquido{"discount with the relieved ICMS", {TValorLiquido::TVLDesconto}, true, "88.5"},
                      CasoLiquido{"others", {TValorLiquido::TVLOutros}, false, "103"},
                      CasoLiquido{"every part", TValorLiquidoFlag::todos(), false, "102"},
                      CasoLiquido{"no part", {}, false, "100"}));

TEST_F(RegrasDeTexto, DescontosDoItemEDaNota)
{
    // Item and totals hold the same figures, so both methods must give 4, and 5 once the relieved
    // ICMS counts as discount (4 + 1).
    item(0).Prod.vDesc = R("4");
    item(0).Imposto.ICMS.vICMSDeson = R("1");
    nfe.Total.ICMSTot.vDesc = R("4");
    nfe.Total.ICMSTot.vICMSDeson = R("1");
    EXPECT_EQ(danfe.CalcularValorDescontoItem(nfe, 0), R("4"));
    EXPECT_EQ(danfe.CalcularValorDescontoTotal(nfe), R("4"));
    danfe.ExibeICMSDesoneradoComoDesconto = true;
    EXPECT_EQ(danfe.CalcularValorDescontoItem(nfe, 0), R("5"));
    EXPECT_EQ(danfe.CalcularValorDescontoTotal(nfe), R("5"));
    // For an item that does not exist, both calculations return zero and do not read past the
    // list.
    EXPECT_EQ(danfe.CalcularValorDescontoItem(nfe, 9), Currency());
    EXPECT_EQ(danfe.CalcularValorLiquidoItem(nfe, 9), Currency());
}

// --- Special products ---------------------------------------------------------------

TEST_F(RegrasDeTexto, VeiculoSoComChassi)
{
    TveicProd &v = item(0).Prod.veicProd;
    v.xCor = u"PRATA"_s;
    // Every member is asked for and a colour is filled in, so the empty result is due to the
    // missing chassis alone.
    danfe.DetVeiculos = TDetVeiculos::todos();
    EXPECT_EQ(danfe.ManterVeiculos(nfe, 0), QString()) << "no chassis, no vehicle text";
    v.chassi = u"9BWZZZ377VT004251"_s;
    v.nSerie = u"123"_s;
    v.tpComb = u"02"_s;
    v.nMotor = u"MOT1"_s;
    v.anoMod = 2026;
    v.anoFab = 2025;
    danfe.DetVeiculos = TDetVeiculos{TDetVeiculo::dv_chassi, TDetVeiculo::dv_xCor, TDetVeiculo::dv_nSerie,
                                     TDetVeiculo::dv_tpComb, TDetVeiculo::dv_nMotor, TDetVeiculo::dv_anoMod,
                                     TDetVeiculo::dv_anoFab};
    // One line is printed for each chosen member, with a break before the first and after the
    // last. The fuel code is expanded with its name, so "02" reads "02-GASOLINA".
    EXPECT_EQ(danfe.ManterVeiculos(nfe, 0),
              CRLF + u"CHASSI: 9BWZZZ377VT004251"_s + CRLF + u"NOME DA COR: PRATA"_s + CRLF + u"NÚMERO DE SÉRIE: 123"_s
                  + CRLF + u"COMBUSTÍVEL: 02-GASOLINA"_s + CRLF + u"NÚMERO DO MOTOR: MOT1"_s + CRLF
                  + u"ANO DO MODELO: 2026"_s + CRLF + u"ANO DE FABRICAÇÃO: 2025"_s + CRLF);
}

TEST_F(RegrasDeTexto, CombustivelEEncerrante)
{
    TComb &c = item(0).Prod.comb;
    // A tank number alone must not bring up the meter block; its nozzle number decides that.
    c.encerrante.nTanque = 2;
    EXPECT_EQ(danfe.ManterCombustivel(nfe, 0), QString()) << "cProdANP 0 prints nothing";
    // A product code other than zero opens the fuel text. The CIDE lines stay out of the first
    // result because their amounts are still zero.
    c.cProdANP = 320102001;
    c.UFcons = u"SP"_s;
    c.qTemp = R("40.1234");
    const QString semEncerrante = danfe.ManterCombustivel(nfe, 0);
    EXPECT_EQ(semEncerrante, CRLF + u"CÓD. PRODUTO ANP: 320102001"_s + CRLF + u"QTD. FATURADA TEMP. AMBIENTE: 40,1234"_s
                                 + CRLF + u"UF DE CONSUMO: SP"_s + CRLF);
    EXPECT_FALSE(semEncerrante.contains(u"ENCERRANTE"_s)) << "nBico 0 leaves the meter out";
    c.encerrante.nBico = 3;
    c.encerrante.vEncIni = R("1000.5");
    c.encerrante.vEncFin = R("1040.625");
    c.CIDE.qBCProd = R("40");
    c.CIDE.vAliqProd = R("0.05");
    c.CIDE.vCIDE = R("2");
    const QString comEncerrante = danfe.ManterCombustivel(nfe, 0);
    // The earlier lines were compared in full above, so just the end is checked. Decimal places
    // differ by field: four for the CIDE base and rate, two for its value and three for the meter
    // readings.
    EXPECT_TRUE(comEncerrante.endsWith(u"BASE DE CÁLCULO CIDE: 40,0000"_s + CRLF + u"ALÍQUOTA CIDE: 0,0500"_s + CRLF
                                       + u"VALOR CIDE: 2,00"_s + CRLF + u"ENCERRANTE"_s + CRLF + u"BICO: 3"_s + CRLF
                                       + u"TANQUE: 2"_s + CRLF + u"NO INÍCIO: 1.000,500"_s + CRLF
                                       + u"NO FINAL: 1.040,625"_s + CRLF))
        << comEncerrante.toStdString();
    EXPECT_FALSE(comEncerrante.contains(u"BOMBA"_s)) << "no pump number";
    // Emptying the set removes the fuel and CIDE lines, while the meter block stays because it
    // depends on the nozzle number and not on the set.
    danfe.DetCombustiveis = TDetCombustiveis();
    EXPECT_EQ(danfe.ManterCombustivel(nfe, 0),
              CRLF + u"ENCERRANTE"_s + CRLF + u"BICO: 3"_s + CRLF + u"TANQUE: 2"_s + CRLF + u"NO INÍCIO: 1.000,500"_s
                  + CRLF + u"NO FINAL: 1.040,625"_s + CRLF)
        << "the meter prints whatever the set";
}

TEST_F(RegrasDeTexto, MedicamentoPorVersaoDoLeiaute)
{
    TMedCollectionItem &m = item(0).Prod.med.Add();
    // Data for both layout versions is filled in at once, so whatever is missing from a result was
    // left out by the version or by the set.
    m.cProdANVISA = u"1234567890123"_s;
    m.nLote = u"L9"_s;
    m.qLote = R("10");
    m.dFab = QDateTime(QDate(2025, 1, 2), QTime());
    m.dVal = QDateTime(QDate(2027, 1, 2), QTime());
    danfe.DetMedicamentos = TDetMedicamentos();
    EXPECT_EQ(danfe.ManterMedicamentos(nfe, 0), CRLF + u"Registro ANVISA 1234567890123"_s + CRLF)
        << "version 4.00 prints the registration whatever the set";
    m.vPMC = R("19.9");
    EXPECT_FALSE(danfe.ManterMedicamentos(nfe, 0).contains(u"PMC"_s)) << "the price needs its member";
    // Even with every member chosen, version 4.00 leaves out batch, quantity and dates, although
    // they are filled in.
    danfe.DetMedicamentos = TDetMedicamentos::todos();
    EXPECT_EQ(danfe.ManterMedicamentos(nfe, 0),
              CRLF + u"Registro ANVISA 1234567890123"_s + CRLF + u"PMC: R$19,90"_s + CRLF);
    // Version 3.10 turns this round: batch, quantity and dates appear and the registration does
    // not. The maximum price is common to both.
    nfe.infNFe.Versao = 3.10;
    EXPECT_EQ(danfe.ManterMedicamentos(nfe, 0), CRLF + u"LOTE: L9"_s + CRLF + u"QTD: 10,000"_s + CRLF
                                                    + u"FAB: 02/01/2025"_s + CRLF + u"VAL: 02/01/2027"_s + CRLF
                                                    + u"PMC: R$19,90"_s + CRLF);
}

TEST_F(RegrasDeTexto, RastroEArma)
{
    TRastroCollectionItem &r = item(0).Prod.rastro.Add();
    r.nLote = u"A1"_s;
    // Batch quantities are written with three decimals, so 2.5 reads 2,500.
    r.qLote = R("2.5");
    r.dFab = QDateTime(QDate(2026, 1, 5), QTime());
    r.dVal = QDateTime(QDate(2026, 7, 5), QTime());
    EXPECT_EQ(danfe.ManterRastro(nfe, 0), CRLF + u"LOTE: A1"_s + CRLF + u"QTD: 2,500"_s + CRLF + u"FAB: 05/01/2026"_s
                                              + CRLF + u"VAL: 05/07/2026"_s + CRLF)
        << "no aggregation code: no line for it";
    // An empty set silences the tracking text completely, unlike the medicine registration and the
    // fuel meter, which ignore their sets.
    danfe.DetRastros = TDetRastros();
    EXPECT_EQ(danfe.ManterRastro(nfe, 0), QString());
    TArmaCollectionItem &a = item(1).Prod.arma.Add();
    a.tpArma = TpcnTipoArma::taUsoRestrito;
    a.nSerie = u"S1"_s;
    a.nCano = u"C1"_s;
    a.descr = u"Pistola"_s;
    // The weapon type is printed as code and name, here "1-USO RESTRITO", with one line for each
    // remaining field.
    EXPECT_EQ(danfe.ManterArma(nfe, 1), CRLF + u"TIPO DE ARMA: 1-USO RESTRITO"_s + CRLF + u"No. SÉRIE ARMA: S1"_s + CRLF
                                            + u"No. SÉRIE CANO: C1"_s + CRLF + u"DESCRIÇÃO ARMA: Pistola"_s + CRLF);
}

TEST_F(RegrasDeTexto, TributosAproximadosDoItem)
{
    TDetCollectionItem &d = item(0);
    d.Prod.vProd = R("100");
    d.Prod.vFrete = R("25");
    // The same tax gives two percentages depending on the base. Over the product value of 100 it
    // is 31,45%; with ptValorNF the freight joins the base, and 31.45 / 125 is 25,16%.
    d.Imposto.vTotTrib = R("31.45");
    EXPECT_EQ(danfe.ManterValAprox(nfe, 0), QString()) << "not asked for";
    danfe.ExibeTotalTributosItem = true;
    EXPECT_EQ(danfe.ManterValAprox(nfe, 0), CRLF + u"Val Aprox Tributos: 31,45 (31,45%)"_s);
    danfe.SetTributosPercentual(TpcnPercentualTributos::ptValorNF);
    EXPECT_EQ(danfe.ManterValAprox(nfe, 0), CRLF + u"Val Aprox Tributos: 31,45 (25,16%)"_s);
    // A tax of zero leaves the whole line out, even though the option is still on.
    d.Imposto.vTotTrib = Currency();
    EXPECT_EQ(danfe.ManterValAprox(nfe, 0), QString());
}

TEST_F(RegrasDeTexto, PercentuaisDeDescontoEDeTributos)
{
    // With the percentage option off, the discount comes back as the amount it was given.
    EXPECT_EQ(danfe.ManterVDesc(R("10"), D("50"), R("2")), R("10"));
    danfe.ImprimeDescPorPercentual = true;
    EXPECT_EQ(danfe.ManterVDesc(R("10"), D("50"), R("2")), R("10")) << "10 of 100 is 10 %";
    // The percentage is taken over the product of the other two arguments: 10 / (40 x 2) is 12.5%.
    // In the check above amount and percentage are both 10, so it is this one that tells them
    // apart.
    EXPECT_EQ(danfe.ManterVDesc(R("10"), D("40"), R("2")), R("12.5"));
    // The base is zero here; the method returns zero and does not divide by it.
    EXPECT_EQ(danfe.ManterVDesc(R("10"), D("50"), R("0")), Currency());
    danfe.ImprimeDescAcrescItem = TpcnImprimeDescAcrescItem::idaiComValor;
    EXPECT_FALSE(danfe.ManterColunaDesconto(Currency()));
    // With idaiComValor one cent is enough to show the column. idaiNunca hides it whatever the
    // amount.
    EXPECT_TRUE(danfe.ManterColunaDesconto(R("0.01")));
    danfe.ImprimeDescAcrescItem = TpcnImprimeDescAcrescItem::idaiNunca;
    EXPECT_FALSE(danfe.ManterColunaDesconto(R("5")));

    danfe.SetTributosPercentual(TpcnPercentualTributos::ptValorNF);
    danfe.SetTributosPercentualPersonalizado(R("12"));
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), Currency()) << "kept only with ptPersonalizado";
    // With ptValorNF the third argument is the base: 30 / 150 is 20%. The second argument, 100,
    // serves ptValorProdutos further down and gives 30%.
    EXPECT_EQ(danfe.ManterVTribPerc(R("30"), R("100"), R("150")), R("20"));
    // The order matters: the percentage has to be set after ptPersonalizado is chosen, since the
    // setter ignores it under any other choice. From then on 12 is returned whatever the amounts.
    danfe.SetTributosPercentual(TpcnPercentualTributos::ptPersonalizado);
    danfe.SetTributosPercentualPersonalizado(R("12"));
    EXPECT_EQ(danfe.ManterVTribPerc(R("30"), R("100"), R("150")), R("12"));
    danfe.SetTributosPercentual(TpcnPercentualTributos::ptValorProdutos);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), Currency()) << "another choice resets it";
    EXPECT_EQ(danfe.ManterVTribPerc(R("30"), R("100"), R("150")), R("30"));
    // A zero base gives zero and not a division error.
    EXPECT_EQ(danfe.ManterVTribPerc(R("30"), R("0"), R("150")), Currency());
}

// --- Document texts ------------------------------------------------------------------

TEST_F(RegrasDeTexto, DocumentosReferenciados)
{
    // The last argument is the document model carried inside the key: 55 for an NF-e, 57 for a
    // CT-e, 65 for an NFC-e. The label of a referenced key depends on it.
    const QString k1 = vx::dfe::GerarChaveAcesso(35, QDate(2026, 1, 5), u"11222333000181"_s, 1, 10, 1, 1234, 55);
    const QString k2 = vx::dfe::GerarChaveAcesso(35, QDate(2026, 1, 6), u"11222333000181"_s, 1, 11, 1, 1235, 55);
    const QString kCte = vx::dfe::GerarChaveAcesso(35, QDate(2026, 1, 7), u"11222333000181"_s, 1, 12, 1, 1236, 57);
    const QString kNfce = vx::dfe::GerarChaveAcesso(35, QDate(2026, 1, 8), u"11222333000181"_s, 1, 13, 1, 1237, 65);
    nfe.Ide.NFref.Add().refNFe = k1;
    nfe.Ide.NFref.Add().refNFe = k2;
    nfe.Ide.NFref.Add().refCTe = kCte;
    using vx::dfe::FormatarChaveAcesso;
    // Neighbouring references of the same kind share one label, so the second NF-e adds just its
    // key in parentheses; a new label is written when the kind changes.
    EXPECT_EQ(danfe.ManterDocreferenciados(nfe), u"NFe Ref.:("_s + FormatarChaveAcesso(k1) + u"), ("_s
                                                     + FormatarChaveAcesso(k2) + u"), CTe Ref.:("_s
                                                     + FormatarChaveAcesso(kCte) + u")"_s + CRLF);
    nfe.Ide.NFref.Clear();
    // This key is stored in refNFe like the earlier ones, yet it is labelled NFCe because its
    // model is 65.
    nfe.Ide.NFref.Add().refNFe = kNfce;
    auto &ecf = nfe.Ide.NFref.Add();
    ecf.RefECF.modelo = TpcnECFModRef::ECFModRef2D;
    ecf.RefECF.nECF = u"1"_s;
    ecf.RefECF.nCOO = u"555"_s;
    auto &nf = nfe.Ide.NFref.Add();
    // Paper invoices have no access key, so they are described by series, number, issuer and model
    // instead.
    nf.RefNF.CNPJ = u"11222333000181"_s;
    nf.RefNF.serie = 2;
    nf.RefNF.nNF = 77;
    nf.RefNF.modelo = 1;
    auto &nfp = nfe.Ide.NFref.Add();
    nfp.RefNFP.nNF = 8;
    nfp.RefNFP.serie = 3;
    nfp.RefNFP.modelo = u"04"_s;
    nfp.RefNFP.CNPJCPF = u"12345678909"_s;
    nfp.RefNFP.IE = u"ISENTO"_s;
    // The state is given by its numeric code and printed as its abbreviation: 31 becomes MG.
    nfp.RefNFP.cUF = 31;
    EXPECT_EQ(danfe.ManterDocreferenciados(nfe),
              u"NFCe Ref.:("_s + FormatarChaveAcesso(kNfce) + u"), ECF Ref.:(modelo: 2D ECF: 1 COO: 555), "
              u"NF Ref.:(série: 2 número: 77 emit: 11.222.333/0001-81 modelo: 1), "
              u"NFP Ref.:(série: 3 número: 8 modelo: 04 emit: 123.456.789-09 IE: ISENTO UF: MG)"_s + CRLF);
    danfe.ExibeDadosDocReferenciados = false;
    EXPECT_EQ(danfe.ManterDocreferenciados(nfe), QString());
}

TEST_F(RegrasDeTexto, PagamentosNosDadosAdicionais)
{
    // Payments filled in by preencherNFe are removed first, because the expected text lists
    // exactly the two added below.
    nfe.pag.Clear();
    auto &p1 = nfe.pag.Add();
    p1.tPag = TpcnFormaPagamento::fpDinheiro;
    p1.vPag = R("10");
    auto &p2 = nfe.pag.Add();
    p2.tPag = TpcnFormaPagamento::fpCartaoCredito;
    p2.vPag = R("1005.5");
    EXPECT_EQ(danfe.ManterPagamentos(nfe), QString()) << "eipNunca";
    danfe.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipAdicionais;
    // eipAdicionais is the one choice of the three tried here that gives a text. All payments
    // share one pair of parentheses, each with its own amount, and the line ends with a break.
    EXPECT_EQ(danfe.ManterPagamentos(nfe), u"Pagamento(s): (Dinheiro R$10,00, Cartão de Crédito R$1.005,50)"_s + CRLF);
    danfe.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipQuadro;
    EXPECT_EQ(danfe.ManterPagamentos(nfe), QString()) << "printed in their own box instead";
}

// contingencia and protocolo are the exact texts expected from two separate methods for the same
// note, and an empty string means that the method must print nothing.
struct CasoContingencia
{
    const char *nome;
    TVIVoTipoEmissao tipo;
    int cStat;
    QString contingencia;
    QString protocolo;
};

class ContingenciaEProtocolo : public ::testing::TestWithParam<CasoContingencia>
{
};

TEST_P(ContingenciaEProtocolo, TextosPorTipoDeEmissao)
{
    TNFe nfe;
    preencherNFe(nfe, 10, 1);
    nfe.Ide.tpEmis = GetParam().tipo;
    nfe.procNFe.cStat = GetParam().cStat;
    // Start time and reason are filled in for every case, so the table also shows that just the
    // DPEC text uses them.
    nfe.Ide.dhCont = QDateTime(QDate(2026, 3, 16), QTime(8, 0, 0));
    nfe.Ide.xJust = u"Queda de energia"_s;
    TVIVoNFeDANFeRL danfe;
    EXPECT_EQ(danfe.ManterContingencia(nfe), GetParam().contingencia) << GetParam().nome;
    EXPECT_EQ(danfe.ManterProtocolo(nfe), GetParam().protocolo) << GetParam().nome;
}

// Each text ends with the break marker because it is later joined to others. The protocol appears
// for FS-DA with status 100; a contingency note with status 0 has none, nor has SVC-AN even at
// status 100.
INSTANTIATE_TEST_SUITE_P(
    DANFe, ContingenciaEProtocolo,
    ::testing::Values(
        CasoContingencia{"normal", TVIVoTipoEmissao::teNormal, 100, QString(), QString()},
        CasoContingencia{"DPEC", TVIVoTipoEmissao::teDPEC, 100,
                         u"DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL|"
                         u"DATA/HORA INÍCIO: 16/03/2026 08:00:00|MOTIVO CONTINGÊNCIA: Queda de energia|"_s,
                         QString()},
        CasoContingencia{"FS-DA authorised", TVIVoTipoEmissao::teFSDA, 100,
                         u"DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"_s,
                         u"PROTOCOLO DE AUTORIZAÇÃO DE USO: 135260000123456 16/03/2026 10:31:02|"_s},
        CasoContingencia{"contingency not yet authorised", TVIVoTipoEmissao::teContingencia, 0,
                         u"DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"_s, QString()},
        CasoContingencia{"SVC-AN", TVIVoTipoEmissao::teSVCAN, 100,
                         u"DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"_s, QString()}));

TEST_F(RegrasDeTexto, DadosAdicionaisNaOrdemDosFormularios)
{
    // FS-DA with the standard authorised status gives both the protocol and the contingency
    // sentence, which are the first and the last text in the expected order.
    nfe.Ide.tpEmis = TVIVoTipoEmissao::teFSDA;
    nfe.Dest.ISUF = u"123456789"_s;
    danfe.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipAdicionais;
    // One entry of each kind is filled in so that every block appears and its position can be
    // compared. The payment needs no entry here because preencherNFe already supplies one in cash.
    nfe.Ide.NFref.Add().refCTe = vx::dfe::GerarChaveAcesso(35, QDate(2026, 1, 7), u"11222333000181"_s, 1, 12, 1, 1236, 57);
    nfe.InfAdic.infAdFisco = u"FISCO"_s;
    auto &f = nfe.InfAdic.obsFisco.Add();
    f.xCampo = u"OF"_s;
    f.xTexto = u"x"_s;
    auto &p = nfe.InfAdic.procRef.Add();
    p.nProc = u"P9"_s;
    auto &c = nfe.InfAdic.obsCont.Add();
    c.xCampo = u"OC"_s;
    c.xTexto = u"y"_s;
    nfe.InfAdic.infCpl = u"COMPLEMENTO|SEGUNDA LINHA"_s;
    const QString t = danfe.ManterInformacoesDadosAdicionais(nfe);
    const QStringList ordem{u"PROTOCOLO DE AUTORIZAÇÃO DE USO"_s, u"INSCRIÇÃO SUFRAMA: 123456789"_s,
                            u"Pagamento(s): (Dinheiro"_s, u"CTe Ref.:"_s, u"FISCO"_s, u"OF: x"_s,
                            u"PROCESSO OU ATO CONCESSÓRIO Nº: P9"_s, u"OC: y"_s, u"COMPLEMENTO"_s,
                            u"SEGUNDA LINHA"_s, u"DANFE EM CONTINGÊNCIA"_s};
    // Starting at -1 lets the first text stand at position 0. A text that is missing also yields
    // -1, which is never greater than the previous position, so absence fails the same check as
    // wrong order.
    qsizetype anterior = -1;
    for (const QString &parte : ordem) {
        const qsizetype at = t.indexOf(parte);
        EXPECT_GT(at, anterior) << parte.toStdString() << " out of order in\n" << t.toStdString();
        anterior = at;
    }
    EXPECT_FALSE(t.contains(u'|')) << "markers became line breaks";
    // The marker typed inside the complementary text is converted as well, not just the ones
    // placed between the blocks.
    EXPECT_TRUE(t.contains(u"COMPLEMENTO\r\nSEGUNDA LINHA"_s));
    danfe.ExibeDadosInscricaoSuframa = false;
    EXPECT_FALSE(danfe.ManterInformacoesDadosAdicionais(nfe).contains(u"SUFRAMA"_s));
}

// --- The consumer receipt's options ------------------------------------------------------

TEST(DANFCe, UmaOuDuasLinhasNuncaAmbasEDescricaoDoPagamento)
{
    // The two options exclude each other: switching one on switches the other off, so the last one
    // set wins in either order.
    TVIVoNFeDANFCEClass d;
    d.SetImprimeEmUmaLinha(true);
    d.SetImprimeEmDuasLinhas(true);
    EXPECT_FALSE(d.ImprimeEmUmaLinha());
    EXPECT_TRUE(d.ImprimeEmDuasLinhas());
    d.SetImprimeEmUmaLinha(true);
    EXPECT_FALSE(d.ImprimeEmDuasLinhas());
    TpagCollectionItem p;
    p.tPag = TpcnFormaPagamento::fpCartaoCredito;
    p.tBand = TpcnBandeiraCartao::bcVisa;
    p.cAut = u"A77"_s;
    // The authorisation code is filled in but not printed until its member joins the set. The
    // blank after the brand is part of the text, and "- Aut: A77" is then appended to it.
    EXPECT_EQ(d.ManterDescricaoPagamentos(p), u"Cartão de Crédito Visa "_s);
    d.DescricaoPagamentos.incluir(TDescricaoPagamento::icaAutorizacao);
    EXPECT_EQ(d.ManterDescricaoPagamentos(p), u"Cartão de Crédito Visa - Aut: A77"_s);
    p.tBand = TpcnBandeiraCartao::bcNenhum;
    // Assigning a new set drops the authorisation member added above. The place of the brand is
    // still written, which leaves two blanks at the end.
    d.DescricaoPagamentos = TDescricaoPagamentos{TDescricaoPagamento::icaTipo, TDescricaoPagamento::icaBandeira};
    EXPECT_EQ(d.ManterDescricaoPagamentos(p), u"Cartão de Crédito  "_s) << "no brand: an empty name";
}

// --- Base operations -------------------------------------------------------------------

struct CasoNaoImplementado
{
    const char *nome;
    // The call goes through the base class, so the case exercises the operation that the derived
    // report inherits without overriding.
    std::function<void(TVIVoDFeDANFeReport &)> chamar;
    QString mensagem;
};

class OperacoesNaoImplementadas : public ::testing::TestWithParam<CasoNaoImplementado>
{
};

TEST_P(OperacoesNaoImplementadas, NomeiamAOperacaoEAClasse)
{
    TVIVoNFeDANFeRL danfe;
    // The exception is caught by hand because its message has to be compared. If nothing is
    // thrown, FAIL records the failure and leaves the test.
    try {
        GetParam().chamar(danfe);
        FAIL() << "no error";
    } catch (const EVIVoNFeException &e) {
        // The message must name the concrete class, although the call was made through a reference
        // to the base.
        EXPECT_EQ(e.message(), GetParam().mensagem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DANFe, OperacoesNaoImplementadas,
    ::testing::Values(
        CasoNaoImplementado{"resumed", [](TVIVoDFeDANFeReport &d) { d.ImprimirDANFEResumido(); },
                            u"ImprimirDANFEResumido não implementado em: TVIVoNFeDANFeRL"_s},
        CasoNaoImplementado{"resumed PDF", [](TVIVoDFeDANFeReport &d) { d.ImprimirDANFEResumidoPDF(); },
                            u"ImprimirDANFEResumidoPDF não implementado em: TVIVoNFeDANFeRL"_s},
        CasoNaoImplementado{"green receipt",
                            [](TVIVoDFeDANFeReport &d) { d.ImprimirCupomVerde(QString(), QString()); },
                            u"ImprimirCupomVerde não implementado em: TVIVoNFeDANFeRL"_s}));

TEST(DANFeReport, ImprimirCanceladaRestauraAMarcaTambemNaFalha)
{
    struct Falha : TVIVoNFeDANFeRL
    {
        bool marcadaDurante = false;
        void ImprimirDANFE(const TNFe *) override
        {
            marcadaDurante = Cancelada;
            throw EVIVoNFeException(u"impressora fora do ar"_s);
        }
    } danfe;
    EXPECT_THROW(danfe.ImprimirDANFECancelado(), EVIVoNFeException);
    EXPECT_TRUE(danfe.marcadaDurante);
    // If the mark survived the exception, the next ordinary DANFE printed by the same object would
    // come out as cancelled.
    EXPECT_FALSE(danfe.Cancelada);
}

TEST(DANFeReport, LigacaoComOComponenteNosDoisSentidos)
{
    // The report is held by pointer so that the test can destroy it before the component and look
    // at what remains.
    auto danfe = std::make_unique<TVIVoNFeDANFeRL>();
    ComponenteDeTeste a;
    {
        // The inner scope ends the life of the second component while the report is still linked
        // to it.
        ComponenteDeTeste b;
        a.SetDANFE(danfe.get());
        EXPECT_EQ(danfe->VIVoNFe(), &a) << "linking the component links the DANFE";
        // Linking to another component must update three places: the report, the new component and
        // the old one, which would otherwise keep pointing at a report it no longer owns.
        danfe->SetVIVoNFe(&b);
        EXPECT_EQ(b.DANFE(), danfe.get());
        EXPECT_EQ(a.DANFE(), nullptr) << "the first component is detached";
    }
    EXPECT_EQ(danfe->VIVoNFe(), nullptr) << "a destroyed component clears the link";
    danfe->SetVIVoNFe(&a);
    // Now the report goes first. Both sides have to clear the link on destruction because either
    // may outlive the other.
    danfe.reset();
    EXPECT_EQ(a.DANFE(), nullptr) << "a destroyed DANFE clears the component's link";
}

TEST(DANFeReport, PastaDoPDFPeloDocumentoIndividual)
{
    // The default PDF folder lies under the home directory, so a temporary home keeps the test off
    // the user's own files.
    vx::test::ScopedHome home;
    TVIVoNFeDANFeRL danfe;
    ComponenteDeTeste componente;
    preencherNFe(componente.AdicionarNota(), 1, 1);
    TNFe &segunda = componente.AdicionarNota();
    preencherNFe(segunda, 2, 1);
    // The second note differs in issuer and month, so the resulting path shows which note supplied
    // each part.
    segunda.Emit.CNPJCPF = u"99888777000166"_s;
    segunda.Ide.dEmi = QDateTime(QDate(2025, 12, 31), QTime(23, 0));
    EXPECT_EQ(danfe.PathPDF(), QDir(home.path()).filePath(u"pdf"_s) + u'/') << "the default folder";
    // The blanks around the folder are trimmed and a closing slash is added, so file names can be
    // appended directly.
    danfe.SetPathPDF(u" /tmp/danfe "_s);
    danfe.UsaSeparadorPathPDF = true;
    EXPECT_EQ(danfe.PathPDF(), u"/tmp/danfe/"_s) << "nothing linked: the folder as it stands";
    danfe.SetVIVoNFe(&componente);
    // Once a component is linked, the folder gains the issuer's CNPJ and the year and month of
    // issue, here those of the first note.
    EXPECT_EQ(danfe.PathPDF(), u"/tmp/danfe/11222333000181/202603/"_s);
    // Selecting the second note moves both parts together: its CNPJ, and 202512 from its issue
    // date of 31 December 2025.
    danfe.FIndexImpressaoIndividual = 1;
    EXPECT_EQ(danfe.PathPDF(), u"/tmp/danfe/99888777000166/202512/"_s);
    componente.Literal = true;
    EXPECT_EQ(danfe.PathPDF(), u"/tmp/danfe/NFe/99888777000166/202512/"_s);
    // With this switched off, the month comes from the report's clock and not from the note, so
    // 202512 becomes 202603. The CNPJ is still that of the selected note.
    componente.PorEmissao = false;
    RelogioFixo relogio;
    danfe.SetRelogio(relogio);
    EXPECT_EQ(danfe.PathPDF(), u"/tmp/danfe/NFe/99888777000166/202603/"_s) << "today's date";
    danfe.SetNomeDocumento(u"resumo"_s);
    // A name given without an extension receives ".pdf".
    EXPECT_EQ(danfe.NomeDocumento(), u"resumo.pdf"_s);
}

} // namespace
