#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using nfe::RegrasDaNota;

struct CasoDoTotal
{
    const char *nome, *cfop, *qtde, *preco, *esperado;
};

void PrintTo(const CasoDoTotal &c, std::ostream *os) { *os << c.nome; }

class TotalDoItem : public ::testing::TestWithParam<CasoDoTotal>
{
};

TEST_P(TotalDoItem, ArredondaOuTruncaPeloCFOP)
{
    const auto &c = GetParam();
    const auto preco = *nfe::Decimal::parse(QString::fromLatin1(c.preco));
    EXPECT_EQ(RegrasDaNota::CalcularTotalDoItem(QString::fromLatin1(c.cfop), preco,
                                                *Currency::parseInvariant(QString::fromLatin1(c.qtde))),
              *Currency::parseInvariant(QString::fromLatin1(c.esperado)));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TotalDoItem,
    ::testing::Values(CasoDoTotal{"importacao_arredonda_meio_para_o_par_de_cima", "3102", "1", "0.375", "0.38"},
                      CasoDoTotal{"venda_trunca", "5102", "1", "0.375", "0.37"},
                      CasoDoTotal{"importacao_meio_para_o_par_de_baixo", "3102", "1", "0.125", "0.12"},
                      CasoDoTotal{"tres_vezes_preco_de_quatro_casas_trunca", "5102", "3", "0.3366", "1.00"},
                      CasoDoTotal{"cfop_com_brancos_ainda_e_importacao", " 3102", "1", "0.375", "0.38"},
                      CasoDoTotal{"seis_casas_arredondam_a_quatro_antes_do_corte", "5102", "3", "0.333333", "1.00"}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoDaReducao
{
    const char *nome, *rest, *picms, *base, *esperado;
};

void PrintTo(const CasoDaReducao &c, std::ostream *os) { *os << c.nome; }

class BaseReduzida : public ::testing::TestWithParam<CasoDaReducao>
{
};

TEST_P(BaseReduzida, UmaRegraParaTodaANota)
{
    const auto &c = GetParam();
    const auto v = [](const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); };
    EXPECT_EQ(RegrasDaNota::BaseReduzida(v(c.rest), v(c.picms), v(c.base)), v(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BaseReduzida,
    ::testing::Values(CasoDaReducao{"reducao_proporcional", "7", "12", "100", "58.3333"},
                      CasoDaReducao{"reducao_igual_a_aliquota_fica_na_parcela_fixa", "12", "12", "100", "51.765"},
                      CasoDaReducao{"reducao_acima_da_aliquota_nunca_passa_da_base", "18", "12", "100", "51.765"},
                      CasoDaReducao{"sem_reducao", "0", "12", "100", "100"},
                      CasoDaReducao{"sem_aliquota", "7", "0", "100", "100"}),
    [](const auto &info) { return std::string(info.param.nome); });

// A new row as the user inserts it, for customers and companies of each kind.
// The only row of an invoice of 100,00 less `desconto`: the item added,
// then 3 × 33,3333 typed over it, ready to be posted again.
class LinhaEditadaTest : public NotaTest
{
protected:
    std::size_t linhaEditada(int cditem, const char *desconto)
    {
        auto &r = regras();
        r.itens.clear();
        r.cfop = TT_CFOP();
        const std::size_t i = incluirItem(cditem);
        r.itens[i].qtde = money("3");
        r.itens[i].preco = preco("33,3333");
        r.cab.vlpro = money("100");
        r.cab.vldes = money(desconto);
        return i;
    }
};

TEST_P(NotaTest, IncluirItemEscolheAliquotaECFOPPeloDestino)
{
    struct Caso
    {
        const char *nome, *uf, *calculaST, *regime;
        int cditem;
        const char *picms, *cfop;
    } casos[] = {
        {"mesmo estado usa a aliquota interna", "SP", "N", "LR", 1, "18", "5102"},
        {"outro estado sem ICMS-ST calculado fica sem aliquota", "MG", "N", "LR", 1, "0", "6102"},
        {"outro estado com ICMS-ST calculado usa a externa", "MG", "S", "LR", 1, "12", "6102"},
        {"Simples Nacional no estado nao destaca", "SP", "N", "SN", 1, "0", "5102"},
        {"Simples Nacional fora do estado nao destaca", "MG", "S", "SN", 1, "0", "6102"},
        {"CST sem aliquota", "SP", "N", "LR", 3, "0", "5405"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        alterarEmpresa({{u"REGFISC"_s, QString::fromLatin1(c.regime)}});
        usarCliente(inserirCliente(QString::fromLatin1(c.uf), {{u"CalcularIcmsST"_s, QString::fromLatin1(c.calculaST)}}));
        regras().itens.clear();
        const std::size_t i = incluirItem(c.cditem);
        const auto &it = regras().itens.at(i);
        EXPECT_EQ(it.picms, *Currency::parseInvariant(QString::fromLatin1(c.picms)));
        EXPECT_EQ(it.cfop, QString::fromLatin1(c.cfop));
        EXPECT_EQ(it.qtde, Currency::fromInt(1));
    }
}

// A product's tax situation fixed in another window while the invoice is
// open reaches the next row added: the situation's rate and the product's
// own situation are read again, not taken from what the screen saw before.
TEST_P(NotaTest, ItemIncluidoLeASituacaoTributariaAtual)
{
    db().command(u"UPDATE T_CST SET ICMS_L = 0 WHERE CODCST = '000'"_s);
    const std::size_t antes = incluirItem(1);
    EXPECT_EQ(regras().itens[antes].picms, Currency()) << "the situation as registered then";

    db().command(u"UPDATE T_CST SET ICMS_L = 18 WHERE CODCST = '000'"_s);
    const std::size_t depois = incluirItem(1);
    EXPECT_EQ(regras().itens[depois].codcst, u"000"_s);
    EXPECT_EQ(regras().itens[depois].picms, money("18")) << "the rate fixed while the screen is open";
    EXPECT_GT(regras().itens[depois].vlicms, Currency());

    db().command(u"UPDATE T_ITENS SET CODCST = '020' WHERE CDITEM = 1"_s);
    const std::size_t outra = incluirItem(1);
    EXPECT_EQ(regras().itens[outra].codcst, u"020"_s) << "the product's situation changed";
    EXPECT_EQ(regras().itens[outra].picms, money("12"));
}

TEST_P(NotaTest, NovaLinhaComecaComQuantidadeUmEDescricaoLimpa)
{
    const std::size_t i = incluirItem(1, u"7"_s);
    const auto &it = regras().itens.at(i);
    EXPECT_EQ(it.qtde, Currency::fromInt(1));
    EXPECT_EQ(it.deitem, u"PARAFUSO SEXTAVADO AÇO"_s);
    EXPECT_EQ(it.totpro, money("100,00"));
    EXPECT_EQ(it.vICMS, money("18,00"));
    EXPECT_EQ(it.peso, money("2,5"));
    EXPECT_EQ(regras().cab.vlpro, money("100,00"));
    EXPECT_EQ(regras().cab.icms, money("18,00"));
}

// A new row's item is the one of the order's company, else company 1's;
// a company the row names takes the order's place, except for the rows the
// transfer items dialog appends. An item of neither cancels the post.
TEST_P(NotaTest, ItemDaEmpresaDoPedidoOuDaPrimeira)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, ESTEMP) VALUES (3, 'FILIAL', 'SP')"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, CUSTO, PESOBR, CLASFIS, CODNCM, "
                 "ATIVOSN, SERVICOSN) VALUES (61, 3, 'LIXA DA FILIAL', 'UN', '000', 77, 50, 1, '22222222', "
                 "'22222222', 'S', 'N')"_s);
    const struct
    {
        const char *regra;
        int empresaDoPedido, cditem, empresaDaLinha, tag;
        bool achado;
        const char *preco;
        int empresaDoItem;
    } casos[] = {
        {"the order's company has it", 3, 61, 0, 0, true, "77", 3},
        {"company 1 stands in for the order's", 3, 2, 0, 0, true, "50", 1},
        {"neither has it", 1, 61, 0, 0, false, "0", 0},
        {"the row's company over the order's", 1, 61, 3, 0, true, "77", 3},
        {"a row of the transfer dialog keeps the order's company", 1, 61, 3, 2, false, "0", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        r.itens.clear();
        r.estado.empresaDoPedido = c.empresaDoPedido;
        r.estado.tagItens = c.tag;
        nfe::ItemDaNota it;
        it.cditem = c.cditem;
        it.empitem = c.empresaDaLinha;
        r.itens.push_back(it);
        EXPECT_EQ(r.GravarItem(0, true), c.achado);
        if (c.achado) {
            EXPECT_EQ(r.itens[0].preco, preco(c.preco));
            EXPECT_EQ(r.itens[0].empitem, c.empresaDoItem);
        }
    }
    regras().estado.tagItens = 0;
    regras().estado.empresaDoPedido = 1;
}

// Items still to be classified for IBS/CBS: some row lacks its class or
// its CST (blanks count as nothing); an empty invoice has none.
TEST_P(NotaTest, ItensSemClassificacaoIBSCBSPorLinha)
{
    const struct
    {
        const char *regra;
        std::vector<std::pair<const char *, const char *>> linhas; // cclass_trib, cst_ibs_cbs
        bool falta;
    } casos[] = {
        {"no rows", {}, false},
        {"every row classified", {{"000001", "000"}, {"200032", "200"}}, false},
        {"a row without its class", {{"000001", "000"}, {" ", "200"}}, true},
        {"a row without its CST", {{"000001", "000"}, {"200032", ""}}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        r.itens.clear();
        for (const auto &[classe, cst] : c.linhas) {
            nfe::ItemDaNota it = linha(u"1"_s, u"10"_s);
            it.cclassTrib = QString::fromLatin1(classe);
            it.cstIbsCbs = QString::fromLatin1(cst);
            r.itens.push_back(it);
        }
        EXPECT_EQ(r.ItensSemClassificacaoIBSCBS(), c.falta);
    }
}

TEST_P(NotaTest, ItemInexistenteCancelaAGravacao)
{
    nfe::ItemDaNota it;
    it.cditem = 999;
    regras().itens.push_back(it);
    EXPECT_FALSE(regras().GravarItem(0, true));
    EXPECT_TRUE(regras().cab.vlpro.isZero());
}

TEST_P(NotaTest, PrecoZeradoRemoveALinhaDepoisDeGravar)
{
    incluirItem(1);
    incluirItem(2);
    regras().itens[0].preco = {};
    bool removida = false;
    ASSERT_TRUE(regras().GravarItem(0, false, &removida));
    EXPECT_TRUE(removida);
    ASSERT_EQ(regras().itens.size(), 1u);
    EXPECT_EQ(regras().cab.vlpro, money("50,00"));
}

// A posted row of quantity or price 0 goes, and the totals follow; on an
// issued invoice reopened by its number ("NF" and the number, any case)
// the row stays, and so do the totals.
TEST_P(NotaTest, LinhaZeradaSaiSalvoNaNotaReabertaPeloNumero)
{
    struct Caso
    {
        const char *regra, *pedido;
        bool zerarQuantidade, sai;
    } casos[] = {
        {"price 0 goes", "", false, true},
        {"quantity 0 goes", "123", true, true},
        {"reopened by its number it stays", "NF12", false, false},
        {"reopened in lower case it stays", "nf12", true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        r.itens.clear();
        r.estado.edit1.clear();
        incluirItem(1);
        incluirItem(2);
        ASSERT_EQ(r.cab.vlpro, money("150,00"));
        r.estado.edit1 = QString::fromLatin1(c.pedido);
        if (c.zerarQuantidade)
            r.itens[0].qtde = {};
        else
            r.itens[0].preco = {};
        bool removida = false;
        ASSERT_TRUE(r.GravarItem(0, false, &removida));
        EXPECT_EQ(removida, c.sai);
        EXPECT_EQ(r.itens.size(), c.sai ? 1u : 2u);
        EXPECT_EQ(r.cab.vlpro, c.sai ? money("50,00") : money("150,00"));
    }
    regras().estado.edit1.clear();
}

TEST_P(NotaTest, CFOPAjustadoAoDestino)
{
    struct Caso
    {
        const char *nome, *ufCliente, *ufEntrega, *entrada, *esperado;
    } casos[] = {
        {"outro estado vira interestadual", "MG", "", "5102", "6102"},
        {"outro estado entregue no estado fica interno", "MG", "SP", "5102", "5102"},
        {"entrada de outro estado", "MG", "", "1102", "2102"},
        {"mesmo estado fica", "SP", "", "5102", "5102"},
        {"importacao nao muda", "MG", "", "3102", "3102"},
        {"branco fica branco", "MG", "", "  ", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        usarCliente(inserirCliente(QString::fromLatin1(c.ufCliente)));
        regras().entrega = TT_ENDENT();
        regras().entrega.SetUF(QString::fromLatin1(c.ufEntrega));
        EXPECT_EQ(regras().AjustarCFOPAoDestino(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.esperado));
    }
}

TEST_P(NotaTest, CSTComBaseReduzidaViraTributadaParaOutroEstado)
{
    EXPECT_EQ(regras().EscolherCSTDoItem(u"020"_s, u"SP"_s, {}).CODCST(), u"020"_s);
    EXPECT_EQ(regras().EscolherCSTDoItem(u"020"_s, u"MG"_s, {}).CODCST(), u"000"_s);
    EXPECT_EQ(regras().EscolherCSTDoItem(u"999"_s, u"SP"_s, {}).CODCST(), u"060"_s);
    EXPECT_EQ(regras().EscolherCSTDoItem(u"000"_s, u"SP"_s, u"060"_s).CODCST(), u"060"_s);
}

TEST_P(NotaTest, EdicaoAplicaBaseReduzidaDoNCM)
{
    const std::size_t i = incluirItem(2);
    auto &it = regras().itens[i];
    it.qtde = Currency::fromInt(2);
    ASSERT_TRUE(regras().GravarItem(i, false));
    // 2 × 50,00 = 100,00 on a 12 % CST reduced to 7 %: 58,3333 of base.
    EXPECT_EQ(regras().itens[i].restIcms, money("7"));
    EXPECT_EQ(regras().itens[i].base, money("58,3333"));
    EXPECT_EQ(regras().itens[i].vICMS, money("7"));
}

TEST_P(NotaTest, CSTAlteradaPeloUsuarioTrocaCFOPEAliquota)
{
    const std::size_t i = incluirItem(1);
    regras().itens[i].codcst = u"060"_s;
    regras().estado.campoAlteradoManualmente = u"CST"_s;
    ASSERT_TRUE(regras().GravarItem(i, false));
    EXPECT_EQ(regras().itens[i].cfop, u"5405"_s);
    EXPECT_TRUE(regras().itens[i].picms.isZero());
    EXPECT_TRUE(regras().itens[i].vICMS.isZero());
}

// The situation typed in one row reaches that row only: taking its operation
// from the situation is itself a change of the operation, so a later row edited
// keeps the operation it has.
TEST_P(NotaTest, CSTDigitadaNumaLinhaNaoTrocaOCFOPDeOutraLinhaEditadaDepois)
{
    const std::size_t a = incluirItem(1);
    const std::size_t b = incluirItem(1);
    regras().itens[b].cfop = u"5949"_s;
    regras().itens[b].picms = money("12");
    ASSERT_TRUE(regras().GravarItem(b, false));
    regras().itens[a].codcst = u"060"_s;
    regras().estado.campoAlteradoManualmente = u"CST"_s;
    ASSERT_TRUE(regras().GravarItem(a, false));
    ASSERT_EQ(regras().itens[a].cfop, u"5405"_s);
    EXPECT_EQ(regras().estado.campoAlteradoManualmente, u"CFOP"_s);
    regras().itens[b].qtde = money("2");
    ASSERT_TRUE(regras().GravarItem(b, false));
    EXPECT_EQ(regras().itens[b].cfop, u"5949"_s);
    EXPECT_EQ(regras().itens[b].picms, money("12"));

    // A row added after a situation typed takes its own situation's operation,
    // and a transfer's the invoice's.
    regras().estado.campoAlteradoManualmente = u"CST"_s;
    regras().estado.transf = true;
    regras().cab.cfop = u"5152"_s;
    const std::size_t c = incluirItem(1);
    EXPECT_EQ(regras().itens[c].cfop, u"5152"_s);
    EXPECT_TRUE(regras().itens[c].picms.isZero());
}

TEST_P(NotaTest, PreencherParaBaixoCopiaACSTERecalculaCadaLinha)
{
    incluirItem(1);
    incluirItem(1);
    regras().CopiarColunaParaTodos(u"codcst"_s, u"060"_s);
    for (const auto &it : regras().itens) {
        EXPECT_EQ(it.codcst, u"060"_s);
        EXPECT_EQ(it.cfop, u"5405"_s);
        EXPECT_TRUE(it.vICMS.isZero());
    }
    EXPECT_TRUE(regras().cab.icms.isZero());
}

// The IPI of an edited row: its rate on the net of the invoice's discount,
// cut to the cent; the calculated IPI on the net not cut.
TEST_P(LinhaEditadaTest, IPIDaLinhaEditadaSobreOLiquido)
{
    const struct
    {
        const char *regra, *desconto, *aliquota, *ipi, *vlIPI;
    } casos[] = {
        {"without a discount", "0", "10", "9,999", "10"},
        {"with 10 % of discount the net is cut to the cent", "10", "10", "8,999", "9"},
        {"without a rate nothing", "10", "0", "0", "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        const std::size_t i = linhaEditada(1, c.desconto);
        r.itens[i].aliqIPI = money(c.aliquota);
        ASSERT_TRUE(r.GravarItem(i, false));
        EXPECT_EQ(r.itens[i].ipi, money(c.ipi));
        EXPECT_EQ(r.itens[i].vlIPI, money(c.vlIPI));
    }
}

// The ICMS-ST of a row (item 5: 200,00 at 18 %, MVA 40 %): computed on a
// new row for an industry only, on an edited one also for a customer who
// asks for it; none without MVA or without the customer's internal rate; a
// SUFRAMA customer's base less the row's ICMS. Neither value is rounded.
TEST_P(NotaTest, ICMSSTDaLinhaNovaEEditada)
{
    const struct
    {
        const char *regra;
        int cditem;
        const char *industria, *aliqInterna, *suframa, *calculaST;
        bool editar;
        const char *bcST, *vST;
    } casos[] = {
        {"an industry's new row", 5, "S", "18", "", "N", false, "280", "14,40"},
        {"a shop's new row has none", 5, "N", "18", "", "S", false, "0", "0"},
        {"a shop's edited row for a customer who asks", 5, "N", "18", "", "S", true, "280", "14,40"},
        {"a shop's edited row for a customer who does not", 5, "N", "18", "", "N", true, "0", "0"},
        {"no internal rate of the customer", 5, "S", "0", "", "N", false, "0", "0"},
        {"no MVA", 1, "S", "18", "", "N", false, "0", "0"},
        {"a SUFRAMA customer's base less the row's ICMS", 5, "S", "18", "998877", "N", false, "229,60", "5,328"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        alterarEmpresa({{u"INDUSTRIA"_s, QString::fromLatin1(c.industria)}});
        usarCliente(inserirCliente(u"SP"_s, {{u"ALIQINTERNA"_s, QString::fromLatin1(c.aliqInterna)},
                                             {u"SUFRAMA"_s, QString::fromLatin1(c.suframa)},
                                             {u"CalcularIcmsST"_s, QString::fromLatin1(c.calculaST)}}));
        auto &r = regras();
        r.itens.clear();
        r.cab = {};
        r.cfop = TT_CFOP();
        const std::size_t i = incluirItem(c.cditem);
        if (c.editar)
            ASSERT_TRUE(r.GravarItem(i, false));
        EXPECT_EQ(r.itens[i].bcST, money(c.bcST));
        EXPECT_EQ(r.itens[i].vST, money(c.vST));
    }
}

// A new row's price: the list price of a sale, the cost for a customer
// who buys at cost, the cost for a transfer (the old price the cost to the
// cent) with no rate and the header's operation when there is one.
TEST_P(NotaTest, PrecoDaNovaLinhaNaVendaNaTransferenciaEAoCusto)
{
    db().command(u"UPDATE T_ITENS SET CUSTO = 80.1234 WHERE CDITEM = 1"_s);
    const struct
    {
        const char *regra;
        bool transferencia;
        const char *aoCusto, *cfopDaNota, *preco, *antigo, *picms, *cfop;
    } casos[] = {
        {"a sale takes the list price", false, "N", "", "100", "100", "18", "5102"},
        {"a customer buying at cost gets the cost", false, "S", "", "80,1234", "100", "18", "5102"},
        {"a transfer takes the cost, the header's operation and no rate", true, "N", "5152", "80,1234", "80,12", "0",
         "5152"},
        {"a transfer without an operation keeps the CST's", true, "N", "", "80,1234", "80,12", "18", "5102"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        usarCliente(inserirCliente(u"SP"_s, {{u"VenderPrecoCusto"_s, QString::fromLatin1(c.aoCusto)}}));
        r.itens.clear();
        r.cab = {};
        r.cab.cfop = QString::fromLatin1(c.cfopDaNota);
        r.estado.transf = c.transferencia;
        const std::size_t i = incluirItem(1);
        const auto &it = r.itens.at(i);
        EXPECT_EQ(it.preco, preco(c.preco));
        EXPECT_EQ(it.oldPreco, preco(c.antigo));
        EXPECT_EQ(it.picms, money(c.picms));
        EXPECT_EQ(it.cfop, QString::fromLatin1(c.cfop));
    }
    regras().estado.transf = false;
}

// A CST not in the register falls back to "060" when the register has it
// (also beside "040"), else to "040", else to an empty record.
TEST_P(NotaTest, CSTForaDoCadastroCaiNaPadrao)
{
    const struct
    {
        const char *regra;
        QStringList cadastradas;
        const char *esperada;
    } casos[] = {
        {"060 alone", {u"060"_s}, "060"},
        {"060 beside 040", {u"040"_s, u"060"_s}, "060"},
        {"040 alone", {u"040"_s}, "040"},
        {"neither", {}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"DELETE FROM T_CST WHERE CODCST IN ('040', '060')"_s);
        for (const QString &codigo : c.cadastradas)
            db().command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_L, ICMS_F, PERSUBSTRIB, CFOPINT, CFOPEXT, REDUZBC) "
                         "VALUES (?, 'SEM ICMS', 0, 0, 0, '5405', '6404', 'N')"_s,
                         {codigo});
        nfe::CadastrosDaNota cadastros(db());
        nfe::RegrasDaNota r(cadastros);
        r.empresa = regras().empresa;
        EXPECT_EQ(r.EscolherCSTDoItem(u"999"_s, u"SP"_s, {}).CODCST(), QString::fromLatin1(c.esperada));
        EXPECT_EQ(r.EscolherCSTDoItem(u"000"_s, u"SP"_s, {}).CODCST(), u"000"_s) << "a registered CST stays";
    }
}

// Filling a number column down takes the value as the row holds it: a
// unit price of six places stays whole.
TEST_P(NotaTest, PreencherParaBaixoCopiaOPrecoComSeisCasas)
{
    incluirItem(1);
    incluirItem(2);
    regras().CopiarColunaParaTodos(u"preco"_s, u"12.345678"_s);
    for (const auto &it : regras().itens) {
        EXPECT_EQ(it.preco, preco("12,345678"));
        EXPECT_EQ(it.totpro, money("12,34"));
    }
}

// An edited row posted with freight to the bases (FOB): the freight goes
// into the ICMS base without a discount and not with one, into the reduced
// base always, into no base without a rate; the row's calculated base takes
// it in every case with a rate.
TEST_P(LinhaEditadaTest, FreteNaBaseDoICMSDaLinhaEditada)
{
    struct Caso
    {
        const char *regra;
        int cditem;
        const char *desconto, *picms, *base, *icms, *baseCalculada;
    } casos[] = {
        {"without a discount the freight is in the base", 1, "0", "18", "109,99", "19,80", "109,99"},
        {"with a discount the base leaves the freight out", 1, "10", "18", "89,99", "16,20", "99,99"},
        {"a reduced base starts from the net with the freight", 2, "10", "12", "58,3275", "7,00", "58,3275"},
        {"without a rate there is no base", 1, "0", "0", "0", "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        auto &r = regras();
        const std::size_t i = linhaEditada(c.cditem, c.desconto);
        r.itens[i].picms = money(c.picms);
        r.estado.vlfrete = money("10");
        ASSERT_TRUE(r.GravarItem(i, false));
        EXPECT_EQ(r.itens[i].bcICMS, money(c.base));
        EXPECT_EQ(r.itens[i].vICMS, money(c.icms));
        EXPECT_EQ(r.itens[i].basecalculo, money(c.baseCalculada));
    }
}

// With the FOB freight typed before the rows, each row posted moves the
// other rows' shares: every row's base ends with its own share, in any order
// the rows are posted or edited, and a single row with the whole freight.
TEST_P(LinhaEditadaTest, FreteDigitadoAntesDasLinhasRepartidoEntreElas)
{
    const struct
    {
        const char *caso;
        std::vector<const char *> quantidades;
        std::vector<const char *> bases, icms;
    } casos[] = {
        {"a single row", {"1"}, {"110,00"}, {"19,80"}},
        {"two rows of 100,00", {"1", "1"}, {"105,00", "105,00"}, {"18,90", "18,90"}},
        {"the first row raised to 200,00 after the second", {"1", "1", "2@0"}, {"206,66", "103,34"},
         {"37,20", "18,60"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto &r = regras();
        r.itens.clear();
        r.cfop = TT_CFOP();
        r.cab.vlpro = Currency();
        r.cab.vldes = Currency();
        r.cab.tpfre = u"FOB"_s;
        r.cab.vlfre = money("10,00");
        r.estado.vlfrete = Currency();
        r.CalcularCamposDoCabecalho();
        for (const char *q : c.quantidades) {
            const QString texto = QString::fromLatin1(q);
            std::size_t i = 0;
            if (texto.contains(u'@')) {
                i = std::size_t(texto.section(u'@', 1).toInt());
            } else {
                i = incluirItem(1);
                r.itens[i].preco = preco("100");
                r.itens[i].picms = money("18");
            }
            r.itens[i].qtde = money(texto.section(u'@', 0, 0).toLatin1().constData());
            ASSERT_TRUE(r.GravarItem(i, false));
        }
        ASSERT_EQ(r.itens.size(), c.bases.size());
        for (std::size_t i = 0; i < c.bases.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.itens[i].basecalculo, money(c.bases[i]));
            EXPECT_EQ(r.itens[i].vlicms, money(c.icms[i]));
        }
    }
}

// The freight typed after the rows, as leaving the freight field does:
// under FOB each row's base takes its share, a change of the freight or a
// row removed moves the shares, no freight leaves the bare product; under
// CIF the freight stays out of every base.
TEST_P(LinhaEditadaTest, FreteDigitadoDepoisDasLinhasSegueCadaMudanca)
{
    struct Passo
    {
        const char *passo;
        const char *frete; // typed in the field; nullptr: the second row removed
        std::vector<const char *> bases, icms;
    };
    const struct
    {
        const char *tipo;
        std::vector<Passo> passos;
    } casos[] = {
        {"FOB",
         {{"10,00 typed after the rows", "10,00", {"105,00", "105,00"}, {"18,90", "18,90"}},
          {"changed to 20,00", "20,00", {"110,00", "110,00"}, {"19,80", "19,80"}},
          {"the second row removed", nullptr, {"120,00"}, {"21,60"}},
          {"the freight taken out", "0", {"100,00"}, {"18,00"}}}},
        {"CIF",
         {{"10,00 typed after the rows", "10,00", {"100,00", "100,00"}, {"18,00", "18,00"}},
          {"the second row removed", nullptr, {"100,00"}, {"18,00"}}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        auto &r = regras();
        r.itens.clear();
        r.cab.vlpro = Currency();
        r.cab.vldes = Currency();
        r.cab.tpfre = QString::fromLatin1(c.tipo);
        r.cab.vlfre = Currency();
        r.estado.vlfrete = Currency();
        r.CalcularCamposDoCabecalho();
        for (int k = 0; k < 2; ++k) {
            const std::size_t i = incluirItem(1);
            r.itens[i].preco = preco("100");
            r.itens[i].picms = money("18");
            ASSERT_TRUE(r.GravarItem(i, false));
        }
        for (const Passo &p : c.passos) {
            SCOPED_TRACE(p.passo);
            if (p.frete) {
                r.cab.vlfre = money(p.frete);
                r.CalcularCamposDoCabecalho();
                r.RatearDescontoNosItens();
            } else {
                r.ExcluirItem(1);
            }
            ASSERT_EQ(r.itens.size(), p.bases.size());
            for (std::size_t i = 0; i < p.bases.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(r.itens[i].basecalculo, money(p.bases[i]));
                EXPECT_EQ(r.itens[i].vlicms, money(p.icms[i]));
            }
        }
    }
}

TEST_P(NotaTest, DescontoGeralNosItens)
{
    incluirItem(1);
    incluirItem(2);
    regras().AplicarDescontoGeral(money("10"));
    EXPECT_EQ(regras().itens[0].preco, preco("90"));
    EXPECT_EQ(regras().itens[1].preco, preco("45"));
    EXPECT_EQ(regras().cab.vlpro, money("135,00"));
}

VX_DB_TEST_SUITE(NotaTest);
VX_DB_TEST_SUITE(LinhaEditadaTest);

} // namespace
} // namespace vx::test
