/*
 * Checks the rules for asking stock of a store: rounding to packages, holding a quantity to the
 * balance, and who must authorise the request. The rules are called directly with stores built in
 * memory, so neither screen nor database takes part. The balance check is given a callback that
 * stands for the supervisor, and the tests count its calls as well as reading the resulting
 * quantity.
 */
#include "stock/inventory/RequisicaoEntreLojas.h"
#include "tests/core/util/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The text must be a valid number with "." as the decimal mark, since the parsed value is taken
// without a check.
Currency q(const char *t)
{
    return *Currency::parseInvariant(QString::fromLatin1(t));
}

stock::LojaDaRequisicao loja(const char *saldo, const char *embalagem, bool multiplo, bool abaixo, bool negativo)
{
    stock::LojaDaRequisicao l;
    l.saldo = q(saldo);
    l.qtembitem = q(embalagem);
    l.vendMultEmb = multiplo;
    l.abaixoDaEmbalagem = abaixo;
    l.negativo = negativo;
    return l;
}

TEST(StockRequisitionTest, QuantitiesRoundToWholePackagesWhereSoldSo)
{
    const struct
    {
        const char *nome;
        stock::LojaDaRequisicao loja;
        const char *pedido;
        const char *esperado;
        // Empty means that no package count is reported at all, which is not the same as a count
        // of 0.
        std::optional<const char *> embalagens;
    } casos[] = {
        {"7 of 6 become two packages", loja("100", "6", true, false, true), "7", "12", "2"},
        {"a whole package stays", loja("100", "6", true, false, true), "12", "12", "2"},
        {"the store sells below the package", loja("100", "6", true, true, true), "7", "7", std::nullopt},
        {"not sold in whole packages", loja("100", "6", false, false, true), "7", "7", std::nullopt},
        {"no package size", loja("100", "0", true, false, true), "7", "7", std::nullopt},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        const auto r = stock::ArredondarPelaEmbalagem(k.loja, q(k.pedido));
        EXPECT_EQ(r.sol, q(k.esperado));
        EXPECT_EQ(r.embalagens, k.embalagens ? std::optional(q(*k.embalagens)) : std::nullopt);
    }
}

TEST(StockRequisitionTest, ABalanceTooSmallIsRefusedOrReleased)
{
    int liberacoes = 0;
    Currency excessoPedido;
    auto liberar = [&](bool resposta) {
        // The answer is copied because the outer parameter is gone by the time this runs; the
        // counter and the excess are references to the test's own variables.
        return [&, resposta](Currency excesso) {
            ++liberacoes;
            excessoPedido = excesso;
            return resposta;
        };
    };
    // May not go negative: the message, and down to the balance in packages.
    auto r = stock::ConferirQuantidadeDaLoja(loja("8", "6", true, false, false), q("20"), true, liberar(true));
    EXPECT_TRUE(r.saldoInsuficiente);
    // 12 is the balance of 8 taken up to two packages of 6; the 20 asked would have made 24.
    EXPECT_EQ(r.sol, q("12"));
    EXPECT_EQ(r.embalagens, q("2"));
    // The callback would have said yes, so a count of 0 shows that a store barred from going
    // negative never reaches it.
    EXPECT_EQ(liberacoes, 0);
    // May go negative, with the supervisor asked: released, the quantity stays.
    r = stock::ConferirQuantidadeDaLoja(loja("8", "1", false, false, true), q("20"), true, liberar(true));
    EXPECT_FALSE(r.saldoInsuficiente);
    EXPECT_EQ(r.sol, q("20"));
    EXPECT_EQ(liberacoes, 1);
    // What the supervisor is shown is the part beyond the balance: 20 - 8 = 12.
    EXPECT_EQ(excessoPedido, q("12"));
    // Refused: down to the balance.
    r = stock::ConferirQuantidadeDaLoja(loja("8", "1", false, false, true), q("20"), true, liberar(false));
    EXPECT_EQ(r.sol, q("8"));
    // Refused with nothing there: 0.
    r = stock::ConferirQuantidadeDaLoja(loja("-3", "1", false, false, true), q("5"), true, liberar(false));
    EXPECT_EQ(r.sol, Currency());
    // Without the configuration's release the quantity stays unasked.
    liberacoes = 0;
    // The callback would refuse here, so a quantity still at 20 also shows that its answer played
    // no part.
    r = stock::ConferirQuantidadeDaLoja(loja("8", "1", false, false, true), q("20"), false, liberar(false));
    EXPECT_EQ(r.sol, q("20"));
    EXPECT_EQ(liberacoes, 0);
    // A service holds no stock: nothing refused, nothing to release, the
    // quantity rounded to packages as any other.
    for (const bool negativo : {false, true}) {
        SCOPED_TRACE(negativo ? "may go negative" : "may not go negative");
        // With a balance of 0, an ordinary product would be cut or need a release for these 7.
        stock::LojaDaRequisicao servico = loja("0", "6", true, false, negativo);
        servico.servico = true;
        r = stock::ConferirQuantidadeDaLoja(servico, q("7"), true, liberar(false));
        EXPECT_FALSE(r.saldoInsuficiente);
        EXPECT_EQ(r.sol, q("12"));
        EXPECT_EQ(r.embalagens, q("2"));
        EXPECT_EQ(liberacoes, 0);
    }
}

TEST(StockRequisitionTest, RemoteStoresNeedTheSupervisorOrGoUnauthorised)
{
    stock::LojaDaRequisicao l;
    l.cdemp = 2;
    l.bloqVenRem = true;
    l.cepemp = u"69000-000"_s;
    l.numemp = u"10"_s;
    using A = stock::AutorizacaoDaLoja;
    // The block is on, but the second argument equals the store's own cdemp, which is enough to
    // exempt it.
    EXPECT_EQ(stock::AutorizacaoParaPedir(l, 2, true, u"69000-000"_s, u"10"_s), A::Dispensada);
    // This call and the next differ only in the postal code: another one marks the request
    // unauthorised, the store's own calls for the supervisor.
    EXPECT_EQ(stock::AutorizacaoParaPedir(l, 1, true, u"69000-111"_s, u"10"_s), A::MarcarNaoAutorizado);
    EXPECT_EQ(stock::AutorizacaoParaPedir(l, 1, true, u"69000-000"_s, u"10"_s), A::PedirSupervisor);
    // With the third argument false, even a different postal code leads to the supervisor.
    EXPECT_EQ(stock::AutorizacaoParaPedir(l, 1, false, u"69000-111"_s, u"10"_s), A::PedirSupervisor);
    // Clearing this flag alone turns the call that was marked unauthorised into an exempt one.
    l.bloqVenRem = false;
    EXPECT_EQ(stock::AutorizacaoParaPedir(l, 1, true, u"69000-111"_s, u"10"_s), A::Dispensada);
}

} // namespace
} // namespace vx::test
