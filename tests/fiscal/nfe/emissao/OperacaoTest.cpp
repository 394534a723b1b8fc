// Leaving the operation field (CFOP) of the invoice screen, on both engines:
// the refusals, the observations in their order, the transfer at cost.

#include "tests/fiscal/nfe/emissao/NotaFixture.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "fiscal/nfe/emissao/OperacaoDaNota.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using R = nfe::SaidaDaOperacao::Resultado;

// Adds four operations to the seeded database and runs SairDaOperacao through sair(). The outcome
// depends on what a test has put in regras() beforehand (items, venda, vendedor, estado), so a
// case table must set again whatever an earlier case may have changed.
class OperacaoTest : public NotaTest
{
protected:
    void SetUp() override
    {
        NotaTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString cfop = u"INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, TRANSF, INDUSTRIA, SEMPAGTO, ICMSCFOP, CFOP1, "
                             "CFOP2) VALUES (?, ?, 'S', ?, ?, ?, ?, ?, ?)"_s;
        // ICMSCFOP 0 with SEMPAGTO 'N' is the pair that gets refused when an in-state item has a
        // rate. Its two text lines open the expected observations.
        db().command(cfop, {u"5949"_s, u"OUTRA SAIDA"_s, u"N"_s, u"N"_s, u"N"_s, 0, u"LINHA UM"_s, u"LINHA DOIS"_s});
        // Also ICMSCFOP 0, but SEMPAGTO 'S' lets it through with the same taxed item that blocks
        // 5949.
        db().command(cfop, {u"5910"_s, u"BONIFICACAO"_s, u"N"_s, u"N"_s, u"S"_s, 0, QString(), QString()});
        db().command(cfop, {u"5101"_s, u"VENDA INDUSTRIA"_s, u"N"_s, u"S"_s, u"N"_s, 18, QString(), QString()});
        db().command(cfop, {u"5152"_s, u"TRANSFERENCIA"_s, u"S"_s, u"N"_s, u"N"_s, 18, QString(), QString()});
    }
    // `pedido` is only the order number as typed; the order's data comes from regras().venda,
    // which the test fills first.
    nfe::SaidaDaOperacao sair(const QString &codigo, const QString &pedido = {}, int modo = 0)
    {
        return nfe::SairDaOperacao(db(), regras(), codigo, pedido, u"ADMIN"_s, modo);
    }
};

TEST_P(OperacaoTest, RecusasEmOrdem)
{
    // The 18 % rate is what makes 5949 fail below; with a rate of 0 that case would be applied.
    regras().itens = {linha(u"1"_s, u"10,00"_s, u"18"_s)};
    const struct
    {
        const char *regra;
        QString codigo;
        R resultado;
    } casos[] = {
        {"nothing typed", QString(), R::Vazio},
        {"an unregistered code", u"5999"_s, R::CFOPInvalido},
        {"no ICMS for an in-state customer while an item has a rate", u"5949"_s, R::CFOPInvalidoParaNota},
        {"an operation without payment may", u"5910"_s, R::Aplicada},
        {"an industry's operation in a shop", u"5101"_s, R::NaoPermitido},
        {"an ordinary sale", u"5102"_s, R::Aplicada},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        EXPECT_EQ(sair(c.codigo).resultado, c.resultado);
    }
    EXPECT_EQ(nfe::MensagemDaOperacao(R::CFOPInvalido), u"CFOP Inválido!"_s);
    EXPECT_EQ(nfe::MensagemDaOperacao(R::NaoPermitido), u"CFOP NÃO PERMITIDO PARA ESTA EMPRESA!"_s);
}

// An operation without ICMS is refused only where its rule reaches: an
// in-state customer, payment due, and an item that has a rate; an
// interstate customer, items without a rate or no items at all pass.
TEST_P(OperacaoTest, OperacaoSemICMSSoRecusadaComItemTributadoNoEstado)
{
    const struct
    {
        const char *regra, *uf;
        // One item per rate, and an empty list means no items. The first case puts the taxed item
        // second, so looking at the first item alone would not pass.
        std::vector<const char *> aliquotas;
        R resultado;
    } casos[] = {
        {"in-state customer, the second item taxed", "SP", {"0", "18"}, R::CFOPInvalidoParaNota},
        {"in-state customer, no item taxed", "SP", {"0", "0"}, R::Aplicada},
        {"in-state customer, no items", "SP", {}, R::Aplicada},
        {"interstate customer, an item taxed", "MG", {"18"}, R::Aplicada},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        usarCliente(inserirCliente(QString::fromLatin1(c.uf)));
        // A leftover 18 % row from the first case would turn the second, which expects Aplicada,
        // into a refusal.
        regras().itens.clear();
        for (const char *a : c.aliquotas)
            regras().itens.push_back(linha(u"1"_s, u"10,00"_s, QString::fromLatin1(a)));
        EXPECT_EQ(sair(u"5949"_s).resultado, c.resultado);
    }
    EXPECT_EQ(nfe::MensagemDaOperacao(R::CFOPInvalidoParaNota), u"CFOP Inválido para essa NFe!"_s);
}

// The invoice's salesperson on leaving the operation: the order's when an
// order was typed, else the customer's fixed one, else the one it had.
TEST_P(OperacaoTest, VendedorDoPedidoOuDoCliente)
{
    const struct
    {
        const char *regra, *pedido;
        int doCliente, esperado;
    } casos[] = {
        {"the order's over the customer's", "900", 9, 7},
        {"no order: the customer's", "", 9, 9},
        {"no order, no fixed one: unchanged", "", 0, 4},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        usarCliente(inserirCliente(u"SP"_s, {{u"CODVENCLI"_s, c.doCliente}}));
        TT_VENDAS v;
        v.SetAUTOCOD_V(1);
        v.SetNRVEN_V(900);
        v.SetCDVEN_V(7);
        // The order is loaded in all three cases, yet 7 is expected only when "900" is typed: the
        // typed number decides, not the loaded record.
        regras().venda = v;
        // Set again for each case because sair() overwrites it; the second case leaves 9, which
        // would hide the unchanged 4 expected in the third.
        regras().vendedor = 4;
        sair(u"5949"_s, QString::fromLatin1(c.pedido));
        EXPECT_EQ(regras().vendedor, c.esperado);
    }
}

TEST_P(OperacaoTest, ObservacoesNaOrdemDaNota)
{
    // The padding here, in the salesperson's name and in the order's note must be gone from the
    // expected lines.
    alterarEmpresa({{u"MSNFIXANF"_s, u"  DOCUMENTO EMITIDO POR ME  "_s}});
    db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (7, ' JOANA ')"_s);
    TT_VENDAS v;
    v.SetAUTOCOD_V(1);
    v.SetNRVEN_V(900);
    v.SetCDVEN_V(7);
    v.SetOBSVEN_V(u" ENTREGAR PELA MANHA "_s);
    regras().venda = v;
    const nfe::SaidaDaOperacao s = sair(u"5949"_s, u"900"_s);
    EXPECT_TRUE(s.limparObservacoes);
    EXPECT_EQ(s.observacoes, (QStringList{u"LINHA UM"_s, u"LINHA DOIS"_s, u"PV.: 900  VENDEDOR: 7-JOANA"_s,
                                          u"ENTREGAR PELA MANHA"_s, u"DOCUMENTO EMITIDO POR ME"_s}));
    EXPECT_EQ(regras().vendedor, 7);

    // While a stored invoice is reopened the observations stay as they are.
    regras().estado.carregandoANota = true;
    // Same arguments as the first call, so the empty result comes from carregandoANota alone.
    const nfe::SaidaDaOperacao r = sair(u"5949"_s, u"900"_s);
    EXPECT_FALSE(r.limparObservacoes);
    EXPECT_TRUE(r.observacoes.isEmpty());
}

TEST_P(OperacaoTest, TransferenciaAoCustoEAbreOsItensDaTransferencia)
{
    auto a = linha(u"2"_s, u"10,00"_s, u"18"_s);
    a.custo = money("6,1235");
    auto b = linha(u"1"_s, u"50,00"_s, u"18"_s);
    b.custo = money("40,00");
    regras().itens = {a, b};
    const nfe::SaidaDaOperacao s = sair(u"5152"_s);
    EXPECT_EQ(s.resultado, R::Aplicada);
    EXPECT_TRUE(s.abrirTransferencia);
    EXPECT_TRUE(s.precosAoCusto);
    EXPECT_TRUE(regras().estado.transf);
    // The unit price keeps all four decimals of the cost; only the line total is cut.
    EXPECT_EQ(regras().itens[0].preco, preco("6.1235"));
    // 2 × 6,1235 = 12,247 becomes 12,24, and 12,24 + 40,00 = 52,24; rounding would give 52,25.
    EXPECT_EQ(regras().cab.vlpro, money("52,24")) << "2 × 6,1235 cut to cents, plus 40,00";
    // Mode 3 of the screen keeps the prices.
    regras().itens = {a};
    // The list held copies, so `a` still has its price of 10 and its cost of 6,1235; a repricing
    // in mode 3 would show.
    EXPECT_FALSE(sair(u"5152"_s, {}, 3).precosAoCusto);
    EXPECT_EQ(regras().itens[0].preco, preco("10"));
}

VX_DB_TEST_SUITE(OperacaoTest);

} // namespace
} // namespace vx::test
