// The fiscal document built from a recorded invoice row: the rules as tables
// over records held in memory, the rows read and written back on both
// engines, and a signed NFC-e of a counter sale that the published schema
// and xmlsec1 accept.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/crypto/Certificado.h"
#include "fiscal/nfe/envio/GeracaoDaNFCe.h"
#include "fiscal/nfe/envio/GruposDoDocumento.h"
#include "fiscal/nfe/envio/ProntidaoDaNFCe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"

#include "tests/fiscal/nfe/LojaDeTeste.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace vx;
using namespace vx::nfe;
using namespace Qt::StringLiterals;
using vx::dfe::Decimal;

namespace {

// Reads a money literal written with a dot as decimal mark, whatever the machine's locale. The
// parse result is dereferenced with no check, so the text has to be a well-formed number.
Currency R(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }
// The same for values that need more places than money has, such as the unit price 7.333333 or a
// rate of 0.1.
Decimal D(const char *texto) { return *Decimal::parse(QString::fromLatin1(texto)); }

// Holds the time still at the same instant that vendaDoBalcao() puts in EMIS, so that runs on
// different days see one date.
class RelogioFixo final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15)); }
};

// Builds an item row that is complete for the normal regime: national origin, fully taxed at 18%,
// a code of eight digits and a barcode of thirteen. Tests change the one field they are about. The
// price is a Decimal because 7.333333 would lose places as money, and the discount is the item's
// own, in money and not in percent.
ItemDaNotaEmitida item(int codigo, const QString &descricao, const char *qtde, const char *preco, const char *desconto = "0")
{
    ItemDaNotaEmitida it;
    it.CDITEM = codigo;
    it.DEITEM = descricao;
    it.UND = u"UN"_s;
    it.QTDE = R(qtde);
    it.PRECO = D(preco);
    it.vDesc = D(desconto);
    it.CODCST = u"000"_s;
    it.PICMS = R("18");
    it.CODCLA = u"22021000"_s;
    it.CFOP = u"5102"_s;
    it.BARCODEIT = u"7891234567895"_s;
    return it;
}

// A counter sale of a shop in São Paulo under the normal regime, to the
// anonymous consumer, as its rows read.
RegistrosDaNota vendaDoBalcao()
{
    // The amounts many tests count on: 2 × 21.90 = 43.80 and 3 × 7.333333 = 22.00 make 65.80 of
    // goods. Less the 1.00 discount the total is 64.80, and the 70.00 paid in cash leaves 5.20 of
    // change. Changing a price, quantity or discount here moves the expected values of nearly the
    // whole file.
    RegistrosDaNota r;
    TT_EMP &e = r.empresa;
    e.SetCDEMP(1);
    e.SetDEEMP(u"Mercearia São João Ltda"_s);
    e.SetFANTEMP(u"Mercearia São João"_s);
    // CNPJ, state registration, phone and CEP are given with their punctuation on purpose: the
    // first test expects the document to carry the first two as bare digits.
    e.SetCNPJEMP(u"11.222.333/0001-81"_s);
    e.SetIEEMP(u"110.042.490.114"_s);
    e.SetDDDEMP(u"11"_s);
    e.SetFONEMP(u"3251-5000"_s);
    e.SetCEPEMP(u"01310-200"_s);
    e.SetENDEMP(u"Avenida Paulista"_s);
    e.SetNUMEMP(u"1578"_s);
    e.SetBAIEMP(u"Bela Vista"_s);
    e.SetCIDEMP(u"São Paulo"_s);
    e.SetESTEMP(u"SP"_s);
    e.SetREGFISC(u"RN"_s);
    e.SetCONTEMP(u"Maria"_s);
    e.SetEMAILEMP(u"fiscal@mercearia.com.br"_s);
    // Taken after the setters above, so both company records start equal. A test that changes
    // r.empresa afterwards leaves this one as it was.
    r.empresaAtual = e;
    // The code that marks the anonymous consumer. It equals the customer code of the invoice and
    // of the customer row, so the sale counts as unidentified; a test that wants a real customer
    // moves those two to 55 and leaves this at 1.
    r.codigoDoConsumidor = 1;
    r.cliente.SetCDCLI(1);
    r.cliente.SetDECLI(u"CONSUMIDOR"_s);
    r.cliente.SetESTCLI(u"SP"_s);
    // The city comes with its IBGE code already found. Customer and company share it, which makes
    // the operation internal to the state.
    r.cidadeDaEmpresa = {3550308, u"São Paulo"_s, u"SP"_s};
    r.cidadeDoCliente = r.cidadeDaEmpresa;
    r.vendaEncontrada = true;
    r.natOp = u"VENDA DE MERCADORIA"_s;
    TT_NFS &n = r.nota;
    n.SetAUTOCOD(7);
    n.SetCDEMP(1);
    n.SetNUMNF(1234);
    n.SetSERIE(u"1"_s);
    n.SetNRVEN(501);
    n.SetCDCLI(1);
    n.SetCFOP(u"5102"_s);
    n.SetEMIS(QDateTime(QDate(2026, 12, 19), QTime(10, 30, 15)));
    n.SetMODELO(u"65"_s);
    n.SetEMPVEN(1);
    // Eleven zeros stand for no CPF given at the counter: the document is expected to leave the
    // consumer's number empty.
    n.SetCPFNFC(u"00000000000"_s);
    r.itens = {item(10, u"ARROZ 5KG"_s, "2", "21.90"), item(11, u"FEIJAO 1KG"_s, "3", "7.333333", "1.00")};
    // The values are the payment type's code, the amount, the modality, the kind of card, the
    // type's description and a flag that is S in the PIX rows of the table below.
    r.pagamentos = {{1, R("70.00"), u"Dinheiro"_s, u"Nenhum"_s, u"DINHEIRO"_s, {}}};
    return r;
}

// What one generation leaves behind, kept together so that a test can look at the document, the
// invoice row and the listing after the generator is gone.
struct Gerado
{
    // Held by pointer, so returning a Gerado hands over the pointer and the document itself stays
    // where it was built.
    std::unique_ptr<TNFe> nfe = std::make_unique<TNFe>();
    TT_NFS nota;
    QStringList listagem;
};

// Runs the generator over records in memory, with no database. Without options given, the defaults
// of OpcoesDaGeracao apply.
Gerado gerar(const RegistrosDaNota &r, OpcoesDaGeracao opcoes = {})
{
    Gerado g;
    // Gerar writes the totals into the row it is handed. Working on a copy leaves the records of
    // the caller as they were, so a test can change them and generate again.
    g.nota = r.nota;
    GeracaoDaNFCe geracao(r, std::move(opcoes));
    geracao.Gerar(*g.nfe, g.nota);
    // The listing is asked for after Gerar, which is the step that goes through the items, and
    // before the generator goes out of scope.
    g.listagem = geracao.Listagem();
    return g;
}

} // namespace

TEST(GeracaoDaNFCe, VendaDoBalcaoPreencheIdentificacaoEmitenteItensETotais)
{
    const Gerado g = gerar(vendaDoBalcao());
    const TNFe &nfe = *g.nfe;
    EXPECT_EQ(nfe.Ide.modelo, 65);
    EXPECT_EQ(nfe.Ide.nNF, 1234);
    EXPECT_EQ(nfe.Ide.cUF, 35);
    EXPECT_EQ(nfe.Ide.cMunFG, 3550308);
    EXPECT_EQ(nfe.Ide.tpImp, TVIVoTipoImpressao::tiNFCe);
    EXPECT_EQ(nfe.Ide.idDest, TpcnDestinoOperacao::doInterna);
    EXPECT_EQ(nfe.Ide.indPag, TpcnIndicadorPagamento::ipVista);
    // The numeric code has no fixed expected value. The test asks that it be positive and differ
    // from the invoice number 1234, since the tax authority refuses a code that repeats the
    // number.
    EXPECT_GT(nfe.Ide.cNF, 0);
    EXPECT_NE(nfe.Ide.cNF, 1234);
    EXPECT_EQ(nfe.Emit.CNPJCPF, u"11222333000181"_s);
    EXPECT_EQ(nfe.Emit.IE, u"110042490114"_s);
    EXPECT_EQ(nfe.Emit.EnderEmit.fone, u"(11) 3251-5000"_s);
    // The CEP is a number in the model, so 01310-200 loses its leading zero here.
    EXPECT_EQ(nfe.Emit.EnderEmit.CEP, 1310200);
    EXPECT_EQ(nfe.Emit.CRT, TpcnCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.Dest.CNPJCPF, QString());
    EXPECT_EQ(nfe.Dest.xNome, u"Consumidor Final"_s);
    EXPECT_EQ(nfe.Dest.EnderDest.xLgr, QString()) << "an NFC-e to the anonymous consumer carries no address";
    ASSERT_EQ(nfe.Det.Count(), 2);

    // 3 × 7,333333 = 21,999999 → 22,00; its discount 1,00; net 20,999999.
    const TDetCollectionItem &feijao = nfe.Det[1];
    // nItem counts from 1 while the collection is indexed from 0.
    EXPECT_EQ(feijao.Prod.nItem, 2);
    EXPECT_EQ(feijao.Prod.vProd, R("22.00"));
    EXPECT_EQ(feijao.Prod.vDesc, R("1.00"));
    EXPECT_EQ(feijao.Prod.cEAN, u"7891234567895"_s);
    EXPECT_EQ(feijao.Imposto.ICMS.CST, TCSTIcms::cst00);
    // The net 20.999999 is rounded to a base of 21.00 before it is shown. The taxes follow from
    // it: 18% gives 3.78, PIS at 0.65% gives 0.1365 and so 0.14, COFINS at 3% gives 0.63.
    EXPECT_EQ(feijao.Imposto.ICMS.vBC, R("21.00"));
    EXPECT_EQ(feijao.Imposto.ICMS.vICMS, R("3.78"));
    EXPECT_EQ(feijao.Imposto.PIS.vPIS, R("0.14"));
    EXPECT_EQ(feijao.Imposto.COFINS.vCOFINS, R("0.63"));
    EXPECT_EQ(feijao.Imposto.vTotTrib, R("3.78"));

    const TICMSTot &t = nfe.Total.ICMSTot;
    // The sum of the rounded item values, 43.80 + 22.00. The discount is taken off afterwards, in
    // vNF, and not here.
    EXPECT_EQ(t.vProd, R("65.80"));
    EXPECT_EQ(t.vDesc, R("1.00"));
    EXPECT_EQ(t.vNF, R("64.80"));
    EXPECT_EQ(t.vBC, R("64.80"));
    EXPECT_EQ(t.vICMS, R("11.66"));  // 7,88 + 3,78
    EXPECT_EQ(t.vTotTrib, R("11.66")) << "the sum of the items' approximate taxes";
    // The same totals have to reach the invoice row as well, since that row is what the database
    // keeps. ST and TIPONF start unset in the fixture, so their values come from the generation.
    EXPECT_EQ(g.nota.VLPRO(), R("65.80"));
    EXPECT_EQ(g.nota.VLNF(), R("64.80"));
    EXPECT_EQ(g.nota.ST(), u"A"_s);
    EXPECT_EQ(g.nota.TIPONF(), u"NFC"_s);
    EXPECT_EQ(nfe.InfAdic.infCpl, u"PV: 501"_s);
    // The technical contact's phone is bare digits with the area code in front, while the issuer's
    // phone above keeps its brackets and dash.
    EXPECT_EQ(nfe.infRespTec.fone, u"1132515000"_s);
    EXPECT_EQ(nfe.infRespTec.CNPJ, u"11222333000181"_s);

    ASSERT_EQ(nfe.pag.Count(), 1);
    EXPECT_EQ(nfe.pag[0].tPag, TpcnFormaPagamento::fpDinheiro);
    EXPECT_EQ(nfe.pag[0].vPag, R("70.00"));
    EXPECT_EQ(nfe.pag.vTroco, R("5.20")) << "the change is what was paid above the document's total";
}

// The listing is a text of fixed columns, one line for each item. The second item is used because
// its six-place price shows how the numbers are cut to two places.
TEST(GeracaoDaNFCe, ListagemDosItensEmColunasFixas)
{
    const Gerado g = gerar(vendaDoBalcao());
    ASSERT_EQ(g.listagem.size(), 2);
    const QString linha = g.listagem.at(1);
    // The code takes ten places and two more separate it from the description: "11" and ten
    // blanks, twelve characters in all.
    EXPECT_TRUE(linha.startsWith(u"11          FEIJAO 1KG"_s)) << linha.toStdString();
    // code 10+1+1, description 60+1+1, unit 3+1+1, class 8+1+1, CST 5+1+1,
    // CFOP 5+1+1, then six numbers of 12+1+1 and the last without the blank.
    EXPECT_EQ(linha.size(), 12 + 62 + 5 + 10 + 7 + 7 + 6 * 14 + 13);
    // The description has blanks of its own, so the number of words in a line varies and the
    // figures are counted from the right. They are quantity, price, discount, net value, ICMS
    // base, rate and ICMS. The net 20.999999 is printed cut, as 20.99, beside its rounded base of
    // 21.00.
    const QStringList colunas = linha.simplified().split(u' ');
    EXPECT_EQ(colunas.mid(colunas.size() - 7),
              (QStringList{u"3.00"_s, u"7.33"_s, u"1.00"_s, u"20.99"_s, u"21.00"_s, u"18.00"_s, u"3.78"_s}));
}

// One row of the payment table: the payments as the sale recorded them, and the groups the
// document must show. The expected list is in the order of the document, which is not that of the
// rows: a credit row followed by a debit row comes out debit first.
struct CasoDePagamento
{
    // Becomes part of the test's name, so GoogleTest needs it to be unique in the table and made
    // of letters, digits and underscores.
    const char *nome;
    std::vector<PagamentoDaNota> pagamentos;
    std::vector<std::pair<TpcnFormaPagamento, const char *>> esperado;
    // The change the document must declare. It is parsed in every case, so a case without change
    // says "0" and cannot leave it null.
    const char *troco;
    // The change the sale recorded (its VLRTROCO); its rows keep the net.
    const char *trocoDaVenda = nullptr;
};

class PagamentosDaNFCe : public ::testing::TestWithParam<CasoDePagamento>
{
};

// Swaps the payments of the standard sale and keeps its total of 64.80, so each case is a sum
// against that one figure. The modality and the name are recognised in upper or lower case, and
// "CARTAO" is taken like "Cartão".
TEST_P(PagamentosDaNFCe, FormasValoresETroco)
{
    RegistrosDaNota r = vendaDoBalcao();  // total 64,80
    r.pagamentos = GetParam().pagamentos;
    // Left alone when the case gives none, which keeps the records' initial value: that is the
    // path of a sale that recorded no change.
    if (GetParam().trocoDaVenda)
        r.troco = R(GetParam().trocoDaVenda);
    const Gerado g = gerar(r);
    // Stops the test when the counts differ, because the loop indexes the expected list by the
    // document's count and would run past its end.
    ASSERT_EQ(g.nfe->pag.Count(), int(GetParam().esperado.size()));
    for (int i = 0; i < g.nfe->pag.Count(); ++i) {
        EXPECT_EQ(g.nfe->pag[i].tPag, GetParam().esperado[std::size_t(i)].first) << i;
        EXPECT_EQ(g.nfe->pag[i].vPag, R(GetParam().esperado[std::size_t(i)].second)) << i;
    }
    EXPECT_EQ(g.nfe->pag.vTroco, R(GetParam().troco));
}

// How the figures arise against 64.80. A cheque of 50.00 falls short, and 14.80 of cash fills the
// gap. Cash of 20.00 with a recorded change of 30.00 becomes 50.00, and with 44.80 of PIX that is
// 94.80 paid, so 30.00 of change. With no cash row the change goes to the cheque: 50.00 + 10.00 =
// 60.00. With no rows at all, cash is 64.80 + 5.20 = 70.00. A sale paid by card alone gets no
// change, although 5.00 was recorded.
INSTANTIATE_TEST_SUITE_P(
    Casos, PagamentosDaNFCe,
    ::testing::Values(
        CasoDePagamento{"SemLinhas", {}, {{TpcnFormaPagamento::fpDinheiro, "64.80"}}, "0"},
        CasoDePagamento{"PixEDinheiro",
                        {{1, R("20.00"), u"Dinheiro"_s, u"Nenhum"_s, u"DINHEIRO"_s, u"N"_s},
                         {12, R("44.80"), u"Outros"_s, u"Nenhum"_s, u"PIX"_s, u"S"_s}},
                        {{TpcnFormaPagamento::fpDinheiro, "20.00"}, {TpcnFormaPagamento::fpPagamentoInstantaneo, "44.80"}},
                        "0"},
        CasoDePagamento{"PixDeQualquerModalidade",
                        {{12, R("64.80"), u"Cartão"_s, u"Nenhum"_s, u"PIX QR"_s, u"S"_s}},
                        {{TpcnFormaPagamento::fpPagamentoInstantaneo, "64.80"}},
                        "0"},
        CasoDePagamento{"OutrosComONomeDeUmaForma",
                        {{7, R("30.00"), u"Outros"_s, u"Nenhum"_s, u"VALE REFEIÇÃO"_s, u"N"_s},
                         {8, R("34.80"), u"OUTROS"_s, {}, u"Deposito Bancario"_s, {}}},
                        {{TpcnFormaPagamento::fpValeRefeicao, "30.00"}, {TpcnFormaPagamento::fpDepositoBancario, "34.80"}},
                        "0"},
        CasoDePagamento{"SemModalidadeComONomeDeUmaForma",
                        {{6, R("64.80"), {}, {}, u"Vale Alimentação"_s, {}}},
                        {{TpcnFormaPagamento::fpValeAlimentacao, "64.80"}},
                        "0"},
        CasoDePagamento{"SemModalidadeNemNomeViraDinheiro",
                        {{6, R("64.80"), {}, {}, u"CREDIARIO"_s, {}}},
                        {{TpcnFormaPagamento::fpDinheiro, "64.80"}},
                        "0"},
        CasoDePagamento{"CreditoEDebito",
                        {{2, R("40.00"), u"Cartão"_s, u"Crédito"_s, {}, {}}, {3, R("24.80"), u"CARTAO"_s, u"Débito"_s, {}, {}}},
                        {{TpcnFormaPagamento::fpCartaoDebito, "24.80"}, {TpcnFormaPagamento::fpCartaoCredito, "40.00"}},
                        "0"},
        CasoDePagamento{"CartaoSemTipoViraDinheiro",
                        {{2, R("64.80"), u"CARTAO"_s, u"Nenhum"_s, {}, {}}},
                        {{TpcnFormaPagamento::fpDinheiro, "64.80"}},
                        "0"},
        CasoDePagamento{"FaltaCompletadaEmDinheiro",
                        {{4, R("50.00"), u"CHEQUE"_s, {}, {}, {}}},
                        {{TpcnFormaPagamento::fpDinheiro, "14.80"}, {TpcnFormaPagamento::fpCheque, "50.00"}},
                        "0"},
        CasoDePagamento{"OutrosComDescricao",
                        {{9, R("64.80"), u"OUTROS"_s, {}, u"VALE DA LOJA"_s, {}}},
                        {{TpcnFormaPagamento::fpOutro, "64.80"}},
                        "0"},
        CasoDePagamento{"AcimaDoTotalDaTroco",
                        {{1, R("50.00"), u"DINHEIRO"_s, {}, {}, {}}, {5, R("20.00"), u"BOLETO"_s, {}, {}, {}}},
                        {{TpcnFormaPagamento::fpDinheiro, "50.00"}, {TpcnFormaPagamento::fpBoletoBancario, "20.00"}},
                        "5.20"},
        // The counter keeps the cash net of the change and the change on the
        // sale: the document carries the cash handed over and the change.
        CasoDePagamento{"TrocoDaVendaVoltaAoDinheiroEntregue",
                        {{1, R("20.00"), u"DINHEIRO"_s, {}, {}, {}}, {12, R("44.80"), u"Outros"_s, {}, u"PIX"_s, u"S"_s}},
                        {{TpcnFormaPagamento::fpDinheiro, "50.00"}, {TpcnFormaPagamento::fpPagamentoInstantaneo, "44.80"}},
                        "30.00",
                        "30.00"},
        CasoDePagamento{"TrocoDoChequeSemDinheiro",
                        {{2, R("14.80"), u"CARTAO"_s, u"Débito"_s, {}, {}}, {4, R("50.00"), u"CHEQUE"_s, {}, {}, {}}},
                        {{TpcnFormaPagamento::fpCheque, "60.00"}, {TpcnFormaPagamento::fpCartaoDebito, "14.80"}},
                        "10.00",
                        "10.00"},
        CasoDePagamento{"TrocoSemLinhasDePagamento", {}, {{TpcnFormaPagamento::fpDinheiro, "70.00"}}, "5.20", "5.20"},
        CasoDePagamento{"TrocoNaoVaiParaOCartao",
                        {{2, R("64.80"), u"CARTAO"_s, u"Crédito"_s, {}, {}}},
                        {{TpcnFormaPagamento::fpCartaoCredito, "64.80"}},
                        "0",
                        "5.00"}),
    [](const auto &info) { return std::string(info.param.nome); });

// An operation code with no registered description must still give a nature of the operation,
// which the layout requires.
TEST(GeracaoDaNFCe, CfopSemCadastroAindaTemNatureza)
{
    RegistrosDaNota r = vendaDoBalcao();
    // The fallback text is the same as the fixture's, so the description has to be emptied for the
    // test to show anything.
    r.natOp.clear();
    EXPECT_EQ(gerar(r).nfe->Ide.natOp, u"VENDA DE MERCADORIA"_s);
}

// The table of payments compares form and value only. This one checks the text that goes with the
// form "other", where the layout wants a description.
TEST(GeracaoDaNFCe, OutrosLevaADescricaoDoTipo)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.pagamentos = {{9, R("64.80"), u"OUTROS"_s, {}, u"VALE DA LOJA"_s, {}}};
    EXPECT_EQ(gerar(r).nfe->pag[0].xPag, u"VALE DA LOJA"_s);
}

// The delivery fee of 10.00 goes into vOutro of the items, split evenly by their number and not by
// value: 10.00 / 3 = 3.33 for the first two and 3.34 for the last, so that the parts add up to the
// fee exactly.
TEST(GeracaoDaNFCe, TaxaDeEntregaDivididaPelosItensEmitidos)
{
    RegistrosDaNota r = vendaDoBalcao();
    // Without this setting of the company the fee stays out of the document, as the next test
    // shows.
    r.empresa.SetIMPRIMIRTXDEENTNONFC(u"S"_s);
    r.nota.SetVLRACRESC(R("10.00"));
    // Told apart from a real item by its description alone. It stands before the last row on
    // purpose: it must not take a share of the fee, nor leave a hole in the item numbers, so the
    // row after it becomes item 3.
    r.itens.push_back(item(12, u"ITEM CANCELADO DESTA VENDA"_s, "1", "5.00"));
    r.itens.push_back(item(13, u"SAL 1KG"_s, "1", "2.50"));
    // With no payment rows the document declares its own total as cash, which makes vPag a second
    // check of the total.
    r.pagamentos.clear();
    const Gerado g = gerar(r);
    ASSERT_EQ(g.nfe->Det.Count(), 3) << "the cancelled row gets no document item";
    EXPECT_EQ(g.nfe->Det[0].Prod.vOutro, R("3.33"));
    EXPECT_EQ(g.nfe->Det[1].Prod.vOutro, R("3.33"));
    EXPECT_EQ(g.nfe->Det[2].Prod.vOutro, R("3.34")) << "the last item takes what rounding left";
    EXPECT_EQ(g.nfe->Det[2].Prod.nItem, 3);
    EXPECT_EQ(g.nfe->Total.ICMSTot.vOutro, R("10.00"));
    // 43.80 + 21.00 + 2.50 of net goods and 10.00 of fee. The 5.00 of the cancelled row is not in
    // it.
    EXPECT_EQ(g.nfe->Total.ICMSTot.vNF, R("77.30"));
    EXPECT_EQ(g.nfe->pag[0].vPag, R("77.30"));
    EXPECT_EQ(g.nfe->pag.vTroco, R("0"));
}

// The fee is on the invoice row but the company's setting is not given, so items, total and
// payment all stay at what they were without it.
TEST(GeracaoDaNFCe, TaxaNaoImpressaFicaForaDoDocumento)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.nota.SetVLRACRESC(R("10.00"));
    r.pagamentos.clear();
    const Gerado g = gerar(r);
    EXPECT_EQ(g.nfe->Det[0].Prod.vOutro, R("0"));
    EXPECT_EQ(g.nfe->Total.ICMSTot.vNF, R("64.80"));
    EXPECT_EQ(g.nfe->pag[0].vPag, R("64.80"));
}

// The three-character code is the origin of the goods followed by the two digits of the CST: 260
// is origin 2 with CST 60. An origin that is no digit, as in X90, falls back to foreign goods
// imported directly, and a CST the document does not know, as in 070, is left empty instead of
// being replaced.
TEST(GeracaoDaNFCe, OrigemESituacaoDoCodigoCst)
{
    struct Caso
    {
        const char *cst;
        TOrigemMercadoria origem;
        TCSTIcms situacao;
    };
    const Caso casos[] = {
        {"000", TOrigemMercadoria::oeNacional, TCSTIcms::cst00},
        {"260", TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil, TCSTIcms::cst60},
        {"340", TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior40, TCSTIcms::cst40},
        {"841", TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70, TCSTIcms::cst41},
        {"X90", TOrigemMercadoria::oeEstrangeiraImportacaoDireta, TCSTIcms::cst90},
        {"070", TOrigemMercadoria::oeNacional, TCSTIcms::cstVazio},
    };
    for (const Caso &c : casos) {
        RegistrosDaNota r = vendaDoBalcao();
        // One item is enough, and it makes Det[0] the item whose code was changed.
        r.itens.resize(1);
        r.itens[0].CODCST = QString::fromLatin1(c.cst);
        const Gerado g = gerar(r);
        EXPECT_EQ(g.nfe->Det[0].Imposto.ICMS.orig, c.origem) << c.cst;
        EXPECT_EQ(g.nfe->Det[0].Imposto.ICMS.CST, c.situacao) << c.cst;
    }
}

// The regime is read from REGFISC unless the CRT field names one, which then wins: SN with the
// excess-revenue CRT gives the excess-revenue regime. An issuer number of eleven digits, a CPF, is
// put under the normal regime even when REGFISC says SN.
TEST(GeracaoDaNFCe, RegimeDoEmitente)
{
    struct Caso
    {
        const char *regfisc, *crt, *cnpj, *calculaSt;
        TpcnCRT esperado;
    };
    const Caso casos[] = {
        {"SN", "", "11222333000181", "N", TpcnCRT::crtSimplesNacional},
        {"RN", "", "11222333000181", "N", TpcnCRT::crtRegimeNormal},
        {"SN", "crtSimplesExcessoReceita", "11222333000181", "N", TpcnCRT::crtSimplesExcessoReceita},
        {"SN", "", "12345678909", "N", TpcnCRT::crtRegimeNormal},
    };
    for (const Caso &c : casos) {
        RegistrosDaNota r = vendaDoBalcao();
        r.empresa.SetREGFISC(QString::fromLatin1(c.regfisc));
        r.empresa.SetCRT(QString::fromLatin1(c.crt));
        r.empresa.SetCNPJEMP(QString::fromLatin1(c.cnpj));
        r.cliente.SetCalcularIcmsST(QString::fromLatin1(c.calculaSt));
        EXPECT_EQ(gerar(r).nfe->Emit.CRT, c.esperado) << c.regfisc << " " << c.crt << " " << c.cnpj;
    }
}

// A Simples Nacional shop registers its products with the CSOSN itself; the
// document carries it with the national origin. A code of origin and CST
// keeps being turned into the CSOSN of the same meaning, and under the
// normal regime every code is origin and CST.
TEST(GeracaoDaNFCe, SituacaoDoItemPeloRegimeDaEmpresa)
{
    // The regime decides how the same three digits are read. Under SN, 500 is a CSOSN, so the
    // origin is national and the CST stays empty; under RN it is origin 5 with CST 00 and no
    // CSOSN. A code that is no CSOSN keeps its origin and CST and gains the matching CSOSN: 200
    // gives origin 2, CST 00 and CSOSN 102.
    const struct
    {
        const char *regra;
        const char *regfisc;
        const char *codigo;
        TOrigemMercadoria origem;
        TCSTIcms cst;
        TCSOSNIcms csosn;
    } casos[] = {
        {"a CSOSN of the Simples", "SN", "102", TOrigemMercadoria::oeNacional, TCSTIcms::cstVazio, TCSOSNIcms::csosn102},
        {"a CSOSN with credit", "SN", "101", TOrigemMercadoria::oeNacional, TCSTIcms::cstVazio, TCSOSNIcms::csosn101},
        {"a CSOSN that reads like origin 5", "SN", "500", TOrigemMercadoria::oeNacional, TCSTIcms::cstVazio,
         TCSOSNIcms::csosn500},
        {"a CSOSN that reads like origin 4", "SN", "400", TOrigemMercadoria::oeNacional, TCSTIcms::cstVazio,
         TCSOSNIcms::csosn400},
        {"the CSOSN for others", "SN", "900", TOrigemMercadoria::oeNacional, TCSTIcms::cstVazio, TCSOSNIcms::csosn900},
        {"origin and CST 00 under the Simples", "SN", "200", TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil,
         TCSTIcms::cst00, TCSOSNIcms::csosn102},
        {"origin and CST 60 under the Simples", "SN", "060", TOrigemMercadoria::oeNacional, TCSTIcms::cst60,
         TCSOSNIcms::csosn500},
        {"origin and CST under the normal regime", "RN", "260", TOrigemMercadoria::oeEstrangeiraAdquiridaBrasil,
         TCSTIcms::cst60, TCSOSNIcms::csosnVazio},
        {"a CSOSN code under the normal regime is no CSOSN", "RN", "500", TOrigemMercadoria::oeNacionalConteudoImportacaoInferiorIgual40,
         TCSTIcms::cst00, TCSOSNIcms::csosnVazio},
    };
    for (const auto &c : casos) {
        RegistrosDaNota r = vendaDoBalcao();
        r.empresa.SetREGFISC(QString::fromLatin1(c.regfisc));
        r.itens.resize(1);
        r.itens[0].CODCST = QString::fromLatin1(c.codigo);
        const Gerado g = gerar(r);
        const TICMS &icms = g.nfe->Det[0].Imposto.ICMS;
        // All three fields are compared, the empty ones too, since a CSOSN read as origin and CST
        // would show up in a field that should have stayed blank.
        EXPECT_EQ(icms.orig, c.origem) << c.regra;
        EXPECT_EQ(icms.CST, c.cst) << c.regra;
        EXPECT_EQ(icms.CSOSN, c.csosn) << c.regra;
    }
}

// What the product register says about a code before a sale carries it.
TEST(GeracaoDaNFCe, SituacaoQueODocumentoNaoLevaEhExplicada)
{
    // The expected text is the beginning of the message, so the advice that follows it can be
    // reworded. The same code 102 is accepted or refused by the regime alone, and 960 is refused
    // because its first digit, 9, is no origin.
    const struct
    {
        const char *regra;
        bool simples;
        const char *codigo;
        const char *inicio; // null: accepted
    } casos[] = {
        {"a CSOSN under the Simples", true, "102", nullptr},
        {"origin and CST under the Simples", true, "000", nullptr},
        {"origin and CST under the normal regime", false, "060", nullptr},
        {"nothing given", false, "", "Informe a situação tributária (CST/CSOSN) do produto."},
        {"a CSOSN under the normal regime", false, "102",
         "A situação tributária \"102\" é um CSOSN do Simples Nacional, mas a empresa é do regime normal"},
        {"a CST the document does not know", false, "070", "A situação tributária \"070\" tem um CST do ICMS que a NFC-e não conhece"},
        {"an origin outside 0 to 8", false, "960", "A situação tributária \"960\" deve ser a origem da mercadoria"},
        {"a code of two characters under the Simples", true, "12", "A situação tributária \"12\" não é um CSOSN"},
    };
    for (const auto &c : casos) {
        // Asked without any document or sale, from the code and the regime. An empty answer means
        // the code can be used.
        const QString problema = GruposDoDocumento::ProblemaDaSituacao(QString::fromLatin1(c.codigo), c.simples);
        if (!c.inicio)
            EXPECT_TRUE(problema.isEmpty()) << c.regra << ": " << problema.toStdString();
        else
            EXPECT_TRUE(problema.startsWith(QString::fromUtf8(c.inicio))) << c.regra << ": " << problema.toStdString();
    }
}

// Under the Simples the origin and CST codes of the rows still count, but turned into a CSOSN: 000
// becomes 102 and 040 becomes 400. The items keep their rate of 18%, which must not produce any
// ICMS in the item, the totals or the invoice row.
TEST(GeracaoDaNFCe, SimplesNacionalNaoCalculaIcmsEUsaCsosn)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.empresa.SetREGFISC(u"SN"_s);
    r.itens[1].CODCST = u"040"_s;
    const Gerado g = gerar(r);
    EXPECT_EQ(g.nfe->Det[0].Imposto.ICMS.CSOSN, TCSOSNIcms::csosn102);
    EXPECT_EQ(g.nfe->Det[1].Imposto.ICMS.CSOSN, TCSOSNIcms::csosn400);
    EXPECT_EQ(g.nfe->Det[0].Imposto.ICMS.vICMS, R("0"));
    EXPECT_EQ(g.nfe->Det[0].Imposto.PIS.CST, TCSTPis::pis99);
    EXPECT_EQ(g.nfe->Total.ICMSTot.vICMS, R("0"));
    EXPECT_EQ(g.nota.ICMS(), R("0"));
    // PIS and COFINS are paid inside the Simples: no rate of the cumulative regime.
    for (const TDetCollectionItem &det : g.nfe->Det) {
        EXPECT_EQ(det.Imposto.COFINS.CST, TCSTCofins::cof99);
        EXPECT_EQ(det.Imposto.PIS.pPIS, R("0"));
        EXPECT_EQ(det.Imposto.PIS.vBC, R("0"));
        EXPECT_EQ(det.Imposto.PIS.vPIS, R("0"));
        EXPECT_EQ(det.Imposto.COFINS.pCOFINS, R("0"));
        EXPECT_EQ(det.Imposto.COFINS.vBC, R("0"));
        EXPECT_EQ(det.Imposto.COFINS.vCOFINS, R("0"));
    }
    // The invoice row must agree with the items: a value left here would be kept in the database
    // though the document declares none.
    EXPECT_EQ(g.nota.VLPIS(), R("0"));
    EXPECT_EQ(g.nota.VLCOFINS(), R("0"));
}

// Two ways of naming the buyer, tried on the same records. The first is a CPF typed at the counter
// while the customer is still the anonymous one.
TEST(GeracaoDaNFCe, ConsumidorIdentificadoERegistrado)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.nota.SetCPFNFC(u"123.456.789-09"_s);
    EXPECT_EQ(gerar(r).nfe->Dest.CNPJCPF, u"12345678909"_s);

    // Now a registered customer. The CPF typed before is still on the invoice row, so the test
    // also shows that the number in the customer's register comes first. Invoice and customer row
    // change code together, away from the anonymous code 1.
    r.nota.SetCDCLI(55);
    r.cliente.SetCDCLI(55);
    r.cliente.SetDECLI(u"JOSE DA SILVA"_s);
    r.cliente.SetCNPJ_CPFCLI(u"987.654.321-00"_s);
    // The blanks around the street are there to be trimmed.
    r.cliente.SetENDCLI(u" Rua das Flores "_s);
    r.cliente.SetCEPCLI(u"01310-100"_s);
    // A state other than the company's SP is what turns the operation into an interstate one.
    r.cliente.SetESTCLI(u"RJ"_s);
    r.cidadeDoCliente = {3304557, u"Rio de Janeiro"_s, u"RJ"_s};
    const Gerado g = gerar(r);
    EXPECT_EQ(g.nfe->Dest.CNPJCPF, u"98765432100"_s);
    EXPECT_EQ(g.nfe->Dest.xNome, u"JOSE DA SILVA"_s);
    EXPECT_EQ(g.nfe->Dest.EnderDest.xLgr, u"Rua das Flores"_s);
    EXPECT_EQ(g.nfe->Dest.EnderDest.CEP, 1310100);
    EXPECT_EQ(g.nfe->Dest.EnderDest.cMun, 3304557);
    EXPECT_EQ(g.nfe->Ide.idDest, TpcnDestinoOperacao::doInterestadual);
}

// In an exchange the goods given back become a discount spread over the items by value. Here it is
// half: 43.80 gives 21.90 and 22.00 gives 11.00. The second item's own discount of 1.00 is not
// added on top, so the parts add up to the 32.90 of the exchange.
TEST(GeracaoDaNFCe, TrocaDescontaAParteDasMercadoriasDevolvidas)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.troca = true;
    r.valorDaTroca = D("32.90");  // half of 65,80
    // The fixture leaves the goods total of the row unset. An exchange needs it before the
    // generation, as the whole of which 32.90 is the half.
    r.nota.SetVLPRO(R("65.80"));
    const Gerado g = gerar(r);
    EXPECT_EQ(g.nfe->Det[0].Prod.vDesc, R("21.90"));
    EXPECT_EQ(g.nfe->Det[1].Prod.vDesc, R("11.00"));
    EXPECT_EQ(g.nfe->Total.ICMSTot.vDesc, R("32.90"));
}

// The body and the kind of operation are free text in the customer's register, so they are given
// here in lower and in upper case and must still be recognised.
TEST(GeracaoDaNFCe, OrgaoGovernamental)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.cliente.Setorgao_do_governo(u"municipio"_s);
    r.cliente.Settipo_op_gov(u"FORNECIMENTO"_s);
    r.cliente.Setperc_red_gov(12.5);
    const Gerado g = gerar(r);
    EXPECT_EQ(g.nfe->Ide.gCompraGov.tpEnteGov, TtpEnteGov::tcgMunicipios);
    EXPECT_EQ(g.nfe->Ide.gCompraGov.tpOperGov, TtpOperGov::togFornecimento);
    EXPECT_EQ(g.nfe->Ide.gCompraGov.pRedutor, D("12.5"));

    r.cliente.Setorgao_do_governo(u"Autarquia"_s);
    // Written as try and catch, not EXPECT_THROW, because the message is checked too: it is what
    // tells the user which register to correct.
    try {
        gerar(r);
        FAIL() << "an unknown government body must be refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Órgão governamental inválido no cadastro do cliente"_s);
    }
}

// On an NF-e the item's long text takes the place of the description. The layout allows 120
// characters there, so of 130 the last 10 move to the additional information, with the item's note
// after them.
TEST(GeracaoDaNFCe, NFeLevaTextosLongosEIpiNoTotal)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.nota.SetMODELO(u"55"_s);
    r.itens.resize(2);
    r.itens[0].INFOADIC = QString(120, u'A') + QString(10, u'B');
    r.itens[0].OBS = u" LOTE 7 "_s;
    r.itens[0].ALIQIPI = R("10");
    r.itens[1].INFOADIC = QString(100, u'C');
    r.itens[1].OBS = u"SEM GLUTEN"_s;
    // Model 55 is printed on a page, so the print format is given here; the defaults are used in
    // the NFC-e tests.
    const Gerado g = gerar(r, {TVIVoTipoAmbiente::taHomologacao, TVIVoTipoImpressao::tiRetrato, {}});
    EXPECT_EQ(g.nfe->Det[0].Prod.xProd, QString(120, u'A'));
    EXPECT_EQ(g.nfe->Det[0].infAdProd, QString(10, u'B') + u" LOTE 7"_s);
    // A text of 100 characters fits in the description, so the note stands alone, with no blank in
    // front.
    EXPECT_EQ(g.nfe->Det[1].infAdProd, u"SEM GLUTEN"_s);
    // 10% of 43.80. Unlike the ICMS, which is inside the price, the IPI is added to the total:
    // 64.80 + 4.38 = 69.18.
    EXPECT_EQ(g.nfe->Det[0].Imposto.IPI.vIPI, R("4.38"));
    EXPECT_EQ(g.nfe->Ide.tpImp, TVIVoTipoImpressao::tiRetrato);
    ASSERT_EQ(g.nfe->pag.Count(), 1) << "the layout wants one detPag on an NF-e too";
    // The records still hold the 70.00 in cash of the standard sale. On model 55 it is not carried
    // over: the group declares no payment, with value zero and no change.
    EXPECT_EQ(g.nfe->pag[0].tPag, TpcnFormaPagamento::fpSemPagamento);
    EXPECT_EQ(g.nfe->pag[0].vPag, Currency());
    EXPECT_EQ(g.nfe->pag[0].indPag, TpcnIndicadorPagamento::ipNenhum);
    EXPECT_EQ(g.nfe->pag.vTroco, Currency());
    EXPECT_EQ(g.nfe->Total.ICMSTot.vNF, R("69.18")) << "the IPI is part of the invoice's total";
    EXPECT_EQ(g.nota.VLNF(), R("69.18"));
}

// The item values keep four places, 0.1% of 43.80 = 0.0438 and 0.9% = 0.3942, and the totals are
// rounded to cents, giving 0.39. The second item's situation is not a known one, so its group
// stays out and its 21.00 does not enter the total of the base.
TEST(GeracaoDaNFCe, ImpostosDaReformaSoComSituacaoConhecida)
{
    RegistrosDaNota r = vendaDoBalcao();
    r.itens[0].cst_ibs_cbs = u"000"_s;
    r.itens[0].cclass_trib = u"000001"_s;
    r.itens[0].aliq_ibs = D("0.1");
    r.itens[0].aliq_cbs = D("0.9");
    r.itens[1].cst_ibs_cbs = u"999"_s;
    const Gerado g = gerar(r);
    const TIBSCBS &ibs = g.nfe->Det[0].Imposto.IBSCBS;
    EXPECT_EQ(ibs.CST, TCSTIBSCBS::cst000);
    EXPECT_EQ(ibs.gIBSCBS.vBC, D("43.80"));
    EXPECT_EQ(ibs.gIBSCBS.gIBSUF.vIBSUF, D("0.0438"));
    EXPECT_EQ(ibs.gIBSCBS.gCBS.vCBS, D("0.3942"));
    EXPECT_EQ(g.nfe->Det[1].Imposto.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(g.nfe->Total.IBSCBSTot.vBCIBSCBS, D("43.80"));
    EXPECT_EQ(g.nfe->Total.IBSCBSTot.gCBS.vCBS, D("0.39"));
}

// --- The signed NFC-e, for the independent checks of the artifacts ---------

namespace {

// The settings needed to sign and validate in a test: the schemas of the build, the test
// certificate, and the addresses and CSC from which an NFC-e's QR Code is made. The folder belongs
// to the caller and has to outlive the list that uses it.
TConfiguracaoNotasFiscais configuracaoDaNFCe(const QString &pasta)
{
    TConfiguracaoNotasFiscais cfg;
    cfg.ModeloDF = TpcnModeloDF::moNFCe;
    cfg.PathNFe = pasta;
    cfg.PathSchemas = QStringLiteral(VX_NFE_SCHEMAS);
    cfg.Salvar = false;
    cfg.Certificado = vx::test::testSigningCertificate();
    cfg.QRCode.URLQRCode =
        u"https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"_s;
    cfg.QRCode.URLConsultaNFCe = u"https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"_s;
    cfg.QRCode.IdCSC = u"1"_s;
    cfg.QRCode.CSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
    return cfg;
}

} // namespace

TEST(NFeArtifacts, NFCeDeUmaVendaDoBalcao)
{
    // Declared before the list, so it is removed after the list is destroyed.
    QTemporaryDir pasta;
    TNotasFiscais lista(configuracaoDaNFCe(pasta.path()));
    NotaFiscal &nota = lista.Add();
    RegistrosDaNota r = vendaDoBalcao();
    r.empresa.SetIMPRIMIRTXDEENTNONFC(u"S"_s);
    r.nota.SetVLRACRESC(R("10.00"));
    // With the fee the total is 74.80. The 80.00 paid leaves 5.20 of change, so the signed
    // document has a fee, two forms of payment and change at once.
    r.pagamentos = {{1, R("50.00"), u"DINHEIRO"_s, {}, {}, {}}, {2, R("30.00"), u"CARTAO"_s, u"Crédito"_s, {}, {}}};
    // Gerar fills the row it is given, so the records keep theirs unchanged.
    TT_NFS linha = r.nota;
    GeracaoDaNFCe(r, {}).Gerar(nota.NFe(), linha);
    // The generator does not settle the name of the issuing program, and the schema requires it.
    // It has to be set before signing, since the signature covers it.
    nota.NFe().Ide.verProc = u"Vendrix 1.0"_s;

    // Signing comes first and stops the test on failure: the validation and the file below work on
    // the signed XML.
    ASSERT_NO_THROW(nota.Assinar()) << nota.Alertas.toStdString();
    EXPECT_TRUE(nota.Alertas.isEmpty()) << nota.Alertas.toStdString();
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacao.toStdString();
    vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"nfce"_s, u"balcao-"_s + nota.NumID() + u"-nfe.xml"_s,
                                                            nota.XMLAssinado().toUtf8());
}

// A Simples Nacional shop's NFC-e as the authority reads it: CRT 1, the
// CSOSN, and PIS and COFINS named with no base, rate or value.
TEST(NFeArtifacts, NFCeDoSimplesSemAliquotasDePisECofins)
{
    // The first item is registered with the CSOSN itself and the second keeps 000, which is turned
    // into 102, so both ways of registering a product pass through the schema.
    QTemporaryDir pasta;
    TNotasFiscais lista(configuracaoDaNFCe(pasta.path()));
    NotaFiscal &nota = lista.Add();
    RegistrosDaNota r = vendaDoBalcao();
    r.empresa.SetREGFISC(u"SN"_s);
    r.itens[0].CODCST = u"102"_s;
    TT_NFS linha = r.nota;
    GeracaoDaNFCe(r, {}).Gerar(nota.NFe(), linha);
    nota.NFe().Ide.verProc = u"Vendrix 1.0"_s;
    ASSERT_NO_THROW(nota.Assinar()) << nota.Alertas.toStdString();
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacao.toStdString();

    const QString texto = nota.XMLAssinado();
    EXPECT_TRUE(texto.contains(u"<CRT>1</CRT>"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"<CSOSN>102</CSOSN>"_s)) << texto.toStdString();
    // The count of 2 matches the two items of the sale, so an item with a rate or value of its own
    // would make it fail. The zeros are written out because the group for other operations still
    // needs its base, rate and value.
    EXPECT_EQ(texto.count(u"<PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS>"
                          u"</PISOutr></PIS>"_s),
              2)
        << texto.toStdString();
    EXPECT_EQ(texto.count(u"<COFINS><COFINSOutr><CST>99</CST><vBC>0.00</vBC><pCOFINS>0.0000</pCOFINS>"
                          u"<vCOFINS>0.00</vCOFINS></COFINSOutr></COFINS>"_s),
              2)
        << texto.toStdString();
    // The cumulative rates, 0.65% for PIS and 3% for COFINS, must not appear in the text.
    EXPECT_FALSE(texto.contains(u"0.6500"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"<pCOFINS>3.0000"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS>"_s)) << "the totals: " << texto.toStdString();
    vx::test::TestIcpBrasil::instance().writeSignedArtifact(u"nfce"_s, u"simples-"_s + nota.NumID() + u"-nfe.xml"_s,
                                                            nota.XMLAssinado().toUtf8());
}

// An NF-e built from an invoice row is signed and stands the schema: its
// payment group declares no payment (tPag 90, vPag 0), the only detPag an
// invoice row without payments of its own can carry.
TEST(NFeArtifacts, NFeDaLinhaDaNotaSemPagamentoSegundoOSchema)
{
    QTemporaryDir pasta;
    TConfiguracaoNotasFiscais cfg = configuracaoDaNFCe(pasta.path());
    // Set before the list is built from the settings. It has to agree with the model 55 given to
    // the invoice row below.
    cfg.ModeloDF = TpcnModeloDF::moNFe;
    TNotasFiscais lista(cfg);
    NotaFiscal &nota = lista.Add();
    RegistrosDaNota r = vendaDoBalcao();
    r.nota.SetMODELO(u"55"_s);
    r.nota.SetCDCLI(55);
    // An NF-e names its buyer, so the customer is a registered one with number and address. The
    // city stays the one of the fixture, in the company's state.
    r.cliente.SetCDCLI(55);
    r.cliente.SetDECLI(u"JOSE DA SILVA"_s);
    r.cliente.SetCNPJ_CPFCLI(u"123.456.789-09"_s);
    r.cliente.SetFONECLI(u"1133334444"_s);
    r.cliente.SetENDCLI(u"Rua Augusta"_s);
    r.cliente.SetNUMCLI(u"10"_s);
    r.cliente.SetBAICLI(u"Consolacao"_s);
    r.cliente.SetCEPCLI(u"01305-000"_s);
    // The sale is marked as having titles, and the payment group must still declare no payment.
    r.temTitulos = true;
    TT_NFS linha = r.nota;
    GeracaoDaNFCe(r, {TVIVoTipoAmbiente::taHomologacao, TVIVoTipoImpressao::tiRetrato, {}}).Gerar(nota.NFe(), linha);
    nota.NFe().Ide.verProc = u"Vendrix 1.0"_s;
    ASSERT_NO_THROW(nota.Assinar()) << nota.Alertas.toStdString();
    EXPECT_TRUE(nota.Alertas.isEmpty()) << nota.Alertas.toStdString();
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacao.toStdString();

    const QString texto = nota.XMLAssinado();
    EXPECT_TRUE(texto.contains(u"<mod>55</mod>"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag>"_s))
        << texto.toStdString();
    // A copy in the temporary folder for xmllint, which checks the document independently of
    // Validar.
    const QString xml = pasta.filePath(u"nfe-sem-pagamento.xml"_s);
    {
        // The inner block closes the file, and so flushes it, before another process reads it.
        QFile f(xml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }
    QProcess xmllint;
    // xmllint reports schema errors on the error channel. Merged, they appear in readAll when the
    // exit code is not zero.
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(u"xmllint"_s,
                  {u"--noout"_s, u"--schema"_s, QStringLiteral(VX_NFE_SCHEMAS) + u"/nfe_v4.00.xsd"_s, xml});
    // False when the program could not be started as well as when it took over 30 seconds, so a
    // machine without xmllint in its path fails here.
    ASSERT_TRUE(xmllint.waitForFinished(30000))
        << xmllint.program().toStdString() << " did not end: " << xmllint.readAllStandardError().toStdString();
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAll().toStdString();
}

// The change of a counter sale as the layout asks: the cash handed over in
// its vPag and the change in vTroco, checked by xmllint over the schema.
TEST(NFeArtifacts, TrocoDoDinheiroEntregueSegundoOSchema)
{
    QTemporaryDir pasta;
    TNotasFiscais lista(configuracaoDaNFCe(pasta.path()));
    NotaFiscal &nota = lista.Add();
    RegistrosDaNota r = vendaDoBalcao();  // 64,80
    // As the counter records it: 24,80 of cash net of the change, 40,00 by
    // card, and 25,20 of change on the sale.
    r.pagamentos = {{1, R("24.80"), u"DINHEIRO"_s, {}, {}, {}}, {2, R("40.00"), u"CARTAO"_s, u"Crédito"_s, {}, {}}};
    // 24.80 + 25.20 = 50.00 of cash handed over. With 40.00 by card that is 90.00 paid for 64.80,
    // which gives back the 25.20.
    r.troco = R("25.20");
    TT_NFS linha = r.nota;
    GeracaoDaNFCe(r, {}).Gerar(nota.NFe(), linha);
    nota.NFe().Ide.verProc = u"Vendrix 1.0"_s;
    EXPECT_EQ(linha.VLTROCO(), R("25.20")) << "the invoice row keeps the change given";
    ASSERT_NO_THROW(nota.Assinar()) << nota.Alertas.toStdString();

    const QString xml = pasta.filePath(u"troco-nfe.xml"_s);
    {
        // In a block of its own so that the file is closed before xmllint opens it.
        QFile f(xml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nota.XMLAssinado().toUtf8());
    }
    const QString texto = nota.XMLAssinado();
    EXPECT_TRUE(texto.contains(u"<detPag><tPag>01</tPag><vPag>50.00</vPag></detPag>"_s)) << texto.toStdString();
    // The closing tag is part of the text looked for: the change has to be the last element of the
    // payment group, as the schema orders it.
    EXPECT_TRUE(texto.contains(u"<vTroco>25.20</vTroco></pag>"_s)) << texto.toStdString();
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(u"xmllint"_s,
                  {u"--noout"_s, u"--schema"_s, QStringLiteral(VX_NFE_SCHEMAS) + u"/nfe_v4.00.xsd"_s, xml});
    ASSERT_TRUE(xmllint.waitForFinished(30000))
        << xmllint.program().toStdString() << " did not end: " << xmllint.readAllStandardError().toStdString();
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAll().toStdString();
}

// --- On the database -------------------------------------------------------

namespace {

// The fixture for tests on a real database. GoogleTest builds a new one for each test, so the
// rows, the home folder and the clock are not shared between tests.
class EmissaoDaNotaTest : public vx::test::BancoAtualizadoTest
{
protected:
    void semear() override
    {
        vx::test::criarVendaDoBalcao(db());
    }

    // The generation leaves ItensDaNota.txt in the program's home, and the tests look for it
    // there, so this member has to live as long as the test does.
    vx::test::ScopedHome m_home;
    RelogioFixo m_relogio;
};

} // namespace

TEST_P(EmissaoDaNotaTest, LeAsLinhasMontaODocumentoEGravaOsTotais)
{
    Session &s = db();
    // Invoice 7 and company 1 come from the seeded sale. Find's result is dereferenced directly,
    // so a seed without them would break the test here.
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(s)).Find(7);
    TT_EMP atual = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(s)).Find(1);
    nota.SetEMIS(m_relogio.now());
    TNFe nfe;
    // Does the whole path in one call: reads the rows of the sale, builds the document, writes the
    // totals to the invoice row and leaves the listing of the items.
    GerarNFCe(s, nota, atual, 1, nfe, {}, m_relogio);

    EXPECT_EQ(nfe.Ide.natOp, u"VENDA DE MERCADORIA"_s);
    EXPECT_EQ(nfe.Ide.cMunFG, 3550308) << "the city by its trimmed name and state, the last row read";
    ASSERT_EQ(nfe.Det.Count(), 2) << "only the sale's own items (st 'S'), in seq order";
    EXPECT_EQ(nfe.Det[0].Prod.cProd, u"10"_s);
    EXPECT_EQ(nfe.Det[0].Prod.CEST, u"1700100"_s);
    EXPECT_EQ(nfe.Det[0].Prod.CNPJFab, u"33444555000166"_s);
    EXPECT_EQ(nfe.Det[0].Imposto.ICMS.pRedBC, R("33.33")) << "the classification found by its digits";
    EXPECT_EQ(nfe.Det[0].Prod.NCM, u"10063021"_s) << "the layout takes the digits";
    EXPECT_TRUE(nfe.infRespTec.CNPJ.isEmpty()) << "no contact registered: the group is left out";
    EXPECT_EQ(nfe.Det[1].Prod.cEAN, QString()) << "a barcode shorter than 13 is left out";
    // The six places of the unit price have to survive the database column, or 3 × the price would
    // no longer round to 22.00.
    EXPECT_EQ(nfe.Det[1].Prod.vUnCom, D("7.333333"));
    ASSERT_EQ(nfe.pag.Count(), 2) << "payments of this sale only, grouped by type";
    EXPECT_EQ(nfe.pag[0].vPag, R("50.00"));
    EXPECT_EQ(nfe.pag[1].tPag, TpcnFormaPagamento::fpCartaoCredito);
    // The seeded payments add up to 70.00, 50.00 of cash and 20.00 by card, against a total of
    // 64.80.
    EXPECT_EQ(nfe.pag.vTroco, R("5.20"));

    // Read back with plain SQL and not through the object, so that what is checked is the stored
    // row. The indexes below follow the order of the columns here.
    QSqlQuery q = s.exec(u"SELECT VLPRO, VLDES, VLNF, ICMS, ST, TIPONF, ESPECIE, TPFRE, DTENVIO FROM T_NFS"
                         " WHERE AUTOCOD = 7"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Currency::fromVariant(q.value(0)), R("65.80"));
    EXPECT_EQ(Currency::fromVariant(q.value(1)), R("1.00"));
    EXPECT_EQ(Currency::fromVariant(q.value(2)), R("64.80"));
    EXPECT_EQ(Currency::fromVariant(q.value(3)), R("11.66"));
    EXPECT_EQ(q.value(4).toString(), u"A"_s);
    EXPECT_EQ(q.value(5).toString(), u"NFC"_s);
    EXPECT_EQ(q.value(6).toString(), u"NFC"_s);
    EXPECT_EQ(q.value(7).toString(), u"CIF"_s);
    EXPECT_FALSE(q.value(8).isNull());

    // One line for each of the two items, each ended by a line break.
    QFile listagem(VendrixHome::file(u"ItensDaNota.txt"_s));
    ASSERT_TRUE(listagem.open(QIODevice::ReadOnly));
    EXPECT_EQ(listagem.readAll().count('\n'), 2);
}

// The counter keeps the cash net of the change, so the change recorded on the sale must return to
// the cash: 50.00 + 10.00 = 60.00. With the 20.00 by card that is 80.00 paid, and 15.20 above the
// total of 64.80.
TEST_P(EmissaoDaNotaTest, OTrocoGravadoNaVendaVoltaAoDinheiro)
{
    Session &s = db();
    s.command(u"UPDATE T_VENDAS SET VLRTROCO = 10.00 WHERE NRVEN_V = 501"_s);
    // A second sale of the same company with a change of 99.00, there to be ignored. Its value
    // would show up in the cash if the change were not looked up by the number of the sale.
    s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STATUS_V, TROCREQ, VLRTROCO) VALUES (502, 1, 'E', 'N', 99.00)"_s);
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(s)).Find(7);
    TT_EMP atual = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(s)).Find(1);
    TNFe nfe;
    GerarNFCe(s, nota, atual, 1, nfe, {}, m_relogio);
    ASSERT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.pag[0].tPag, TpcnFormaPagamento::fpDinheiro);
    EXPECT_EQ(nfe.pag[0].vPag, R("60.00")) << "the 50,00 kept plus the 10,00 of change handed back";
    EXPECT_EQ(nfe.pag.vTroco, R("15.20"));
    EXPECT_EQ(Currency::fromVariant(s.scalar(u"SELECT VLTROCO FROM T_NFS WHERE AUTOCOD = 7"_s)), R("15.20"));
}

// A refused document must leave the invoice row without totals, so a later attempt starts from the
// same state.
TEST_P(EmissaoDaNotaTest, OrgaoInvalidoNaoAtualizaALinha)
{
    Session &s = db();
    s.command(u"UPDATE T_CLI SET orgao_do_governo = 'Autarquia' WHERE CDCLI = 1"_s);
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(s)).Find(7);
    TT_EMP atual = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(s)).Find(1);
    TNFe nfe;
    EXPECT_THROW(GerarNFCe(s, nota, atual, 1, nfe, {}, m_relogio), Error);
    // A column that was never filled may read as null or as zero. Both mean the failed generation
    // wrote no total.
    EXPECT_TRUE(s.scalar(u"SELECT VLNF FROM T_NFS WHERE AUTOCOD = 7"_s).isNull() ||
                Currency::fromVariant(s.scalar(u"SELECT VLNF FROM T_NFS WHERE AUTOCOD = 7"_s)).isZero());
    EXPECT_TRUE(QFile::exists(VendrixHome::file(u"ItensDaNota.txt"_s))) << "the listing is written on failure too";
}

// Runs the tests of this fixture on the database engines. GoogleTest joins parameterised tests and
// their instantiations when the program starts, so the test declared further down is included.
VX_DB_TEST_SUITE(EmissaoDaNotaTest);

// What a counter sale's NFC-e needs, checked before the sale is recorded: a
// complete shop passes, and each missing piece is named.
TEST_P(EmissaoDaNotaTest, ProntidaoDaNFCeNomeiaOQueFalta)
{
    Session &s = db();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"empresa.pfx"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vx::test::testCertificate().pkcs12);
    }
    // The seeded products are completed first, so that the complete shop has nothing to report and
    // a later case shows just its own fault.
    s.command(u"UPDATE T_ITENS SET UNDVEN = 'UN', CODCST = '000', CLASFIS = '10063021' WHERE CDITEM IN (10, 11)"_s);
    const TT_EMP loja = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(s)).Find(1);
    // Gives a fresh, complete company for each case, so what one case takes away does not carry
    // over to the next.
    const auto completa = [&] {
        TT_EMP e = loja;
        e.SetNRTOKEN(u"G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"_s);
        e.SetIDCSC(1);
        e.SetCAMINHODOCERTIFICADO(arquivo);
        e.SetSENHADOCERTIFICADO(QString::fromUtf8(vx::test::testCertificate().password));
        return e;
    };
    // Each case spoils at most one thing, in the company or in product 10, and names the start of
    // the one problem expected. Some values are present and still refused: an eleven-digit CPF is
    // no CNPJ, and the city without its accent is not found in the register. The text in produto
    // is the SET part of an UPDATE, not a whole command.
    const struct
    {
        const char *regra;
        std::function<void(TT_EMP &)> empresa;
        const char *produto; // an UPDATE of product 10, or null
        const char *problema; // the start of the one problem; null: none
    } casos[] = {
        {"a complete shop", [](TT_EMP &) {}, nullptr, nullptr},
        {"no CNPJ", [](TT_EMP &e) { e.SetCNPJEMP(u"123.456.789-09"_s); }, nullptr, "A empresa MERCEARIA SAO JOAO LTDA não tem CNPJ"},
        {"no state registration", [](TT_EMP &e) { e.SetIEEMP(QString()); }, nullptr, "A empresa MERCEARIA SAO JOAO LTDA não tem a inscrição estadual"},
        {"a city without its IBGE code", [](TT_EMP &e) { e.SetCIDEMP(u"Sao Paulo"_s); }, nullptr,
         "A cidade da empresa (Sao Paulo - SP) não tem o código do IBGE"},
        {"no CSC", [](TT_EMP &e) { e.SetNRTOKEN(QString()); }, nullptr, "Informe o CSC e o ID do CSC da empresa"},
        {"no CSC id", [](TT_EMP &e) { e.SetIDCSC(0); }, nullptr, "Informe o CSC e o ID do CSC da empresa"},
        {"no certificate", [](TT_EMP &e) { e.SetCAMINHODOCERTIFICADO(QString()); }, nullptr,
         "Informe o certificado digital A1 da empresa"},
        {"a certificate file that is gone", [](TT_EMP &e) { e.SetCAMINHODOCERTIFICADO(u"/nao/existe.pfx"_s); }, nullptr,
         "O arquivo do certificado digital não foi encontrado: /nao/existe.pfx"},
        {"the certificate's password wrong", [](TT_EMP &e) { e.SetSENHADOCERTIFICADO(u"errada"_s); }, nullptr,
         "O certificado digital não pode ser usado: "},
        {"a product without its unit", [](TT_EMP &) {}, "UNDVEN = NULL",
         "Produto 10 - ARROZ 5KG: Informe a unidade de medida do produto."},
        {"a product without its NCM", [](TT_EMP &) {}, "CLASFIS = '1006'",
         "Produto 10 - ARROZ 5KG: Informe a classificação fiscal (NCM) do produto, com 8 dígitos."},
        {"a CSOSN under the normal regime", [](TT_EMP &) {}, "CODCST = '102'",
         "Produto 10 - ARROZ 5KG: A situação tributária \"102\" é um CSOSN do Simples Nacional"},
        {"a taxed situation registered without its rate", [](TT_EMP &) {}, "CODCST = '020'",
         "Produto 10 - ARROZ 5KG: A situação tributária \"020\" tributa o ICMS, mas está sem alíquota"},
        {"a taxed situation with its rate", [](TT_EMP &) {}, "CODCST = '010'", nullptr},
        {"an exempt situation needs no rate", [](TT_EMP &) {}, "CODCST = '040'", nullptr},
    };
    // The rates by situation. 020 is taxed but has zero rates, which is a problem; 010 has 18 and
    // 12 and passes; 040 has zero rates too and passes, because an exempt situation needs none.
    s.command(u"INSERT INTO T_CST (CODCST, CFOPINT, ICMS_L, ICMS_F) VALUES ('020', '5102', 0, 0), "
              "('010', '5405', 18, 12), ('040', '5102', 0, 0)"_s);
    for (const auto &c : casos) {
        TT_EMP e = completa();
        c.empresa(e);
        if (c.produto)
            s.command(u"UPDATE T_ITENS SET %1 WHERE CDITEM = 10"_s.arg(QString::fromLatin1(c.produto)));
        // Product 10 is listed twice, as in a sale with two lines of it. Its problem must still be
        // named once, which the size of 1 below checks.
        const QStringList problemas = ProntidaoDaNFCe(s, m_relogio).Problemas(e, {10, 11, 10});
        if (!c.problema) {
            EXPECT_TRUE(problemas.isEmpty()) << c.regra << ": " << problemas.join(u'|').toStdString();
        } else {
            // Stops the test unless there is exactly one problem, since the next line reads the
            // first of the list.
            ASSERT_EQ(problemas.size(), 1) << c.regra << ": " << problemas.join(u'|').toStdString();
            EXPECT_TRUE(problemas[0].startsWith(QString::fromUtf8(c.problema))) << c.regra << ": " << problemas[0].toStdString();
        }
        // Puts product 10 back as it was, because the cases share one database and the next
        // expects a complete product.
        s.command(u"UPDATE T_ITENS SET UNDVEN = 'UN', CODCST = '000', CLASFIS = '10063021' WHERE CDITEM = 10"_s);
    }
    // The message for the user opens by saying that the sale was not recorded, and the problems
    // follow.
    EXPECT_TRUE(ProntidaoDaNFCe::Mensagem({u"X."_s}).startsWith(u"A venda não foi gravada: a NFC-e não poderia ser emitida."_s));
}
