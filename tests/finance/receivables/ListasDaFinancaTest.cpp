/*
 * Checks the finance lookup lists against a real database session: which rows each filter keeps,
 * in what order, and what a single-row lookup gives when nothing matches. SetUp adds rows to the
 * base fixture, and the tests then only read, through a ListasDaFinanca built on the same session.
 * The first test runs a table of cases, each turned into "code=text" strings and compared with an
 * ordered list. The other two call lookups directly. Expected values depend on the exact rows in
 * SetUp, so a row added there can change several lists at once.
 */
#include "finance/receivables/ListasDaFinanca.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "tests/finance/FinanceFixture.h"
#include "tests/support/TextosDaLista.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx;
using namespace vx::finance;
using namespace Qt::StringLiterals;

namespace {

// What the finance screens list, on the small office of the fixture plus a
// few rows that each filter leaves out: an inactive carrier (BANCO VELHO), a
// carrier without a mark or a name, an account and a type without a name, a
// seller without a name and a condition.
class ListasDaFinancaTest : public test::FinanceTest
{
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the database is touched.
        FinanceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Must come before the statements below. The UPDATEs need their rows to exist already, and
        // one that matches no row changes nothing without raising an error.
        cadastrosDePagar();
        Session &s = db();
        // 341 is the one carrier the account filter is expected to return, so giving another
        // carrier a CONTA changes that case.
        s.command(u"UPDATE T_BCO SET CONTA = '1234' WHERE CDBAN = '341'"_s);
        // One row for each edge of the carrier filters. 001 is marked 'N', so it drops out of
        // Ativos and NaoInativos but stays in ComNome, which ignores the mark. 104 has a NULL
        // mark, so Ativos drops it and NaoInativos keeps it; in SQL a plain ATIVO <> 'N' would
        // lose it. 999 is active with a blank name, so only ComNome drops it.
        s.command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('001', 'BANCO VELHO', 'N'), ('104', 'CAIXA', NULL), "
                  "('999', ' ', 'S')"_s);
        // A credit account that is synthetic (TIPO 'S') and has a single space as its name:
        // stored, yet blank.
        s.command(u"INSERT INTO T_PLACON (CODRED, CODCTA, DECTA, DEBCRE, TIPO) VALUES (600, '1.1', ' ', 'C', 'S')"_s);
        // Gives a second account a place in the chart. By CODCTA the order is 600 then 100, the
        // reverse of their CODRED order.
        s.command(u"UPDATE T_PLACON SET CODCTA = '1.2' WHERE CODRED = 100"_s);
        s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, LANCACX) VALUES (7, ' ', 'S')"_s);
        s.command(u"UPDATE T_TPGTO SET LANCACX = 'S' WHERE CDTPG = 4"_s);
        // Inserted out of code order, so a sorted result cannot come from insertion order. Seller
        // 9 is the only one added for company 2 and has a blank name.
        s.command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (3, 1, 'JOAO'), (2, 1, 'ANA'), (9, 2, ' ')"_s);
        // The two orders give opposite results here: by name '30/60' precedes 'A VISTA' because
        // digits sort before letters, giving 20, 10, while by code it is 10, 20.
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (20, '30/60'), (10, 'A VISTA')"_s);
        // Code order 1, 2 differs from both insertion order and name order, where ATRASO would
        // come first.
        s.command(u"INSERT INTO T_BLOQ (CDBLOQ, DEBLOQ) VALUES (2, 'ATRASO'), (1, 'CHEQUE DEVOLVIDO')"_s);
    }

    ListasDaFinanca listas() { return ListasDaFinanca(db()); }
};

struct CasoDeLista
{
    const char *nome;
    std::function<QList<ItemDaLista>(const ListasDaFinanca &)> ler;
    // Position counts in the comparison: the right rows in the wrong order fail the case.
    QStringList esperado;
};

TEST_P(ListasDaFinancaTest, EachListKeepsItsFilterAndOrder)
{
    const CasoDeLista casos[] = {
        {"companies with their short name by code",
         [](const ListasDaFinanca &l) { return l.ApelidosDasEmpresas(); },
         {u"1=CENTRO"_s, u"2=NORTE"_s}},
        {"active carriers by name, an inactive or unmarked one left out",
         [](const ListasDaFinanca &l) { return l.Bancos(FiltroDeBancos::Ativos, OrdemDaLista::PorNome); },
         {u"999="_s, u"237=BRADESCO"_s, u"900=CARTEIRA"_s, u"341=ITAU"_s}},
        {"active carriers with a bank account",
         [](const ListasDaFinanca &l) { return l.Bancos(FiltroDeBancos::AtivosComConta, OrdemDaLista::PorNome); },
         {u"341=ITAU"_s}},
        {"carriers not marked inactive count an unmarked one",
         [](const ListasDaFinanca &l) { return l.Bancos(FiltroDeBancos::NaoInativos, OrdemDaLista::PorNome); },
         {u"999="_s, u"237=BRADESCO"_s, u"104=CAIXA"_s, u"900=CARTEIRA"_s, u"341=ITAU"_s}},
        {"carriers with a name by name",
         [](const ListasDaFinanca &l) { return l.Bancos(FiltroDeBancos::ComNome, OrdemDaLista::PorNome); },
         {u"001=BANCO VELHO"_s, u"237=BRADESCO"_s, u"104=CAIXA"_s, u"900=CARTEIRA"_s, u"341=ITAU"_s}},
        {"every carrier by code",
         [](const ListasDaFinanca &l) { return l.Bancos(FiltroDeBancos::Todos, OrdemDaLista::PorCodigo); },
         {u"001=BANCO VELHO"_s, u"104=CAIXA"_s, u"237=BRADESCO"_s, u"341=ITAU"_s, u"900=CARTEIRA"_s, u"999="_s}},
        // A blank name counts as a name here, as the receivables query always listed it.
        {"credit accounts with a name",
         [](const ListasDaFinanca &l) {
             // The blank name of 600 sorts ahead of the letters, so it leads the list, and its
             // space comes back as empty text.
             return l.Contas({.natureza = FiltroDeContas::Natureza::Credito, .nome = NomeDaLinha::Gravado});
         },
         {u"600="_s, u"100=CAIXA"_s, u"120=CHEQUES"_s, u"202=JUROS RECEBIDOS"_s, u"201=MULTAS RECEBIDAS"_s,
          u"500=VENDAS"_s}},
        {"debit accounts by name",
         [](const ListasDaFinanca &l) { return l.Contas({.natureza = FiltroDeContas::Natureza::Debito}); },
         {u"312=CUSTAS PAGAS"_s, u"400=DEVOLUCOES"_s, u"300=FORNECEDORES"_s, u"310=JUROS PAGOS"_s,
          u"311=MULTAS PAGAS"_s, u"203=TAXAS DE BOLETO"_s}},
        {"analytic credit accounts leave a synthetic one out",
         [](const ListasDaFinanca &l) {
             return l.Contas({.natureza = FiltroDeContas::Natureza::Credito, .analiticas = true});
         },
         {u"100=CAIXA"_s, u"120=CHEQUES"_s, u"202=JUROS RECEBIDOS"_s, u"201=MULTAS RECEBIDAS"_s, u"500=VENDAS"_s}},
        {"accounts keyed by their place in the chart",
         [](const ListasDaFinanca &l) {
             // Rows come as ContaDoPlano, so they are repacked with the chart code as key.
             // Accounts without a CODCTA are dropped, and the loop keeps the method's own order,
             // which leaves the sorting under test.
             QList<ItemDaLista> com;
             for (const ContaDoPlano &c : l.ContasPeloPlano())
                 if (!c.codcta.isEmpty())
                     com << ItemDaLista{c.codcta, c.decta};
             return com;
         },
         {u"1.1="_s, u"1.2=CAIXA"_s}},
        {"payment types by code",
         [](const ListasDaFinanca &l) { return l.TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorCodigo); },
         {u"1=DINHEIRO"_s, u"4=CHEQUE"_s, u"7="_s}},
        {"payment types with a name by name",
         [](const ListasDaFinanca &l) { return l.TiposDePagamento(FiltroDeTipos::ComNome, OrdemDaLista::PorNome); },
         {u"4=CHEQUE"_s, u"1=DINHEIRO"_s}},
        {"types that move the cash book by name",
         [](const ListasDaFinanca &l) {
             return l.TiposDePagamento(FiltroDeTipos::QueLancamNoCaixa, OrdemDaLista::PorNome);
         },
         {u"7="_s, u"4=CHEQUE"_s}},
        {"conditions with a name by name",
         [](const ListasDaFinanca &l) { return l.CondicoesComNome(); },
         {u"20=30/60"_s, u"10=A VISTA"_s}},
        {"conditions with a name by code",
         [](const ListasDaFinanca &l) { return l.CondicoesComNome(OrdemDaLista::PorCodigo); },
         {u"10=A VISTA"_s, u"20=30/60"_s}},
        {"sellers with a name by name",
         [](const ListasDaFinanca &l) { return l.Vendedores({.comNome = true}, OrdemDaLista::PorNome); },
         {u"2=ANA"_s, u"3=JOAO"_s}},
        {"every seller by code",
         [](const ListasDaFinanca &l) { return l.Vendedores({}, OrdemDaLista::PorCodigo); },
         {u"2=ANA"_s, u"3=JOAO"_s, u"9="_s}},
        {"the company's sellers with a name by code",
         [](const ListasDaFinanca &l) {
             // Both conditions apply together: company 2 leaves seller 9, whose blank name then
             // removes it, so the list is empty.
             return l.Vendedores({.comNome = true, .empresa = 2}, OrdemDaLista::PorCodigo);
         },
         {}},
        {"the other company's sellers with a name by code",
         [](const ListasDaFinanca &l) {
             return l.Vendedores({.comNome = true, .empresa = 1}, OrdemDaLista::PorCodigo);
         },
         {u"2=ANA"_s, u"3=JOAO"_s}},
        {"every seller by name, a blank name first",
         [](const ListasDaFinanca &l) { return l.Vendedores({}, OrdemDaLista::PorNome); },
         {u"9="_s, u"2=ANA"_s, u"3=JOAO"_s}},
        {"every carrier by name",
         [](const ListasDaFinanca &l) { return l.Bancos(FiltroDeBancos::Todos, OrdemDaLista::PorNome); },
         {u"999="_s, u"001=BANCO VELHO"_s, u"237=BRADESCO"_s, u"104=CAIXA"_s, u"900=CARTEIRA"_s, u"341=ITAU"_s}},
        {"credit accounts with a filled name leave a blank one out",
         [](const ListasDaFinanca &l) {
             return l.Contas({.natureza = FiltroDeContas::Natureza::Credito, .nome = NomeDaLinha::Preenchido});
         },
         {u"100=CAIXA"_s, u"120=CHEQUES"_s, u"202=JUROS RECEBIDOS"_s, u"201=MULTAS RECEBIDAS"_s, u"500=VENDAS"_s}},
        {"types that move the cash book by code",
         [](const ListasDaFinanca &l) {
             return l.TiposDePagamento(FiltroDeTipos::QueLancamNoCaixa, OrdemDaLista::PorCodigo);
         },
         {u"4=CHEQUE"_s, u"7="_s}},
        {"companies with a name",
         [](const ListasDaFinanca &l) { return l.ApelidosDasEmpresas(true); },
         {u"1=CENTRO"_s, u"2=NORTE"_s}},
        {"sale blocks by code",
         [](const ListasDaFinanca &l) { return l.Bloqueios(); },
         {u"1=CHEQUE DEVOLVIDO"_s, u"2=ATRASO"_s}},
    };
    const ListasDaFinanca l = listas();
    // EXPECT_EQ lets the remaining cases run after a mismatch. Since they all fail on the same
    // source line, the case name is what tells them apart.
    for (const CasoDeLista &c : casos)
        EXPECT_EQ(test::TextosDaLista(c.ler(l)), c.esperado) << c.nome;
}

TEST_P(ListasDaFinancaTest, NamesOfOneRowAndNothingForAMissingOne)
{
    const ListasDaFinanca l = listas();
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(l.Empresas(), (QList<int>{1, 2}));
    EXPECT_EQ(l.ApelidoDaEmpresa(2), u"NORTE"_s);
    // A missing row gives an empty optional, which is distinct from a row whose text is empty.
    EXPECT_FALSE(l.ApelidoDaEmpresa(3));
    EXPECT_EQ(l.FantasiaDaEmpresa(1), u"LOJA CENTRO"_s);
    EXPECT_EQ(l.RazaoDaEmpresa(2), u"LOJA NORTE LTDA"_s);
    EXPECT_TRUE(l.EmpresaExiste(1));
    EXPECT_FALSE(l.EmpresaExiste(9));
    const std::optional<TelefonesDaEmpresa> fones = l.Telefones(1);
    // ASSERT, not EXPECT, because reading through an empty optional is undefined; the test must
    // stop here.
    ASSERT_TRUE(fones);
    EXPECT_EQ(fones->ddd + u"|"_s + fones->fone + u"|"_s + fones->fax, u"11|3333-4444|3333-5555"_s);
    const std::optional<EncargosDaEmpresa> encargos = l.EncargosDaEmpresaDoTitulo(1);
    ASSERT_TRUE(encargos);
    EXPECT_EQ(encargos->apelido, u"CENTRO"_s);
    EXPECT_EQ(Currency::fromVariant(encargos->jurdia), reais("0.33"));

    // Spaces around the code are ignored, so " 341 " still finds carrier 341.
    EXPECT_EQ(l.NomeDoBanco(u" 341 "_s), u"ITAU"_s);
    EXPECT_FALSE(l.NomeDoBanco(u"555"_s));
    EXPECT_EQ(Currency::fromVariant(l.TaxaDoBoleto(u"341"_s)), reais("2.5"));
    EXPECT_EQ(l.NomeDaConta(203), u"TAXAS DE BOLETO"_s);
    EXPECT_FALSE(l.NomeDaConta(600, {.analiticas = true})) << "a synthetic account is no analytic one";
    EXPECT_FALSE(l.NomeDaConta(203, {.natureza = FiltroDeContas::Natureza::Credito})) << "203 is a debit account";
    EXPECT_EQ(l.NomeDaConta(100, {.natureza = FiltroDeContas::Natureza::Credito, .analiticas = true}), u"CAIXA"_s);
    EXPECT_FALSE(l.NomeDaConta(600, {.nome = NomeDaLinha::Preenchido})) << "600 has a blank name";
    // An optional equals a plain value only when it holds one, so this proves the row was found
    // with empty text. The same account under Preenchido gives nothing.
    EXPECT_EQ(l.NomeDaConta(600, {.nome = NomeDaLinha::Gravado}), u""_s) << "yet a stored one";
    EXPECT_EQ(l.CodigoDaConta(100), u"1.2"_s);
    EXPECT_EQ(l.ContaDoTipo(4), 120);
    // An unknown type gives 0 here, not an empty optional, so callers must treat 0 as no account.
    EXPECT_EQ(l.ContaDoTipo(99), 0);
    EXPECT_TRUE(l.TipoPedeCheques(4));
    EXPECT_FALSE(l.TipoPedeCheques(1));

    EXPECT_EQ(l.NomeDoFornecedor(50, 1), u"ACME DISTRIBUIDORA"_s);
    EXPECT_FALSE(l.NomeDoFornecedor(50, 2)) << "a supplier belongs to its company";
    const std::optional<FornecedorDoTitulo> acme = l.FornecedorParaTitulo(50, 1);
    ASSERT_TRUE(acme);
    EXPECT_EQ(acme->codred, 300);
    EXPECT_EQ(Currency::fromVariant(acme->mulfor), reais("10"));
    const std::optional<ItemDaLista> beta = l.FornecedorPorCodigo(51);
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->texto, u"BETA PAPEIS"_s);
    // The item's codigo is 1, not the 51 searched for, so it cannot be used as the supplier's
    // code.
    EXPECT_EQ(beta->codigo.toInt(), 1);

    EXPECT_EQ(l.NomeDoCliente(u"10"_s, 1), u"MARIA SOUZA"_s);
    // The third argument switches the search from the client code to the membership number; "10"
    // and "M-77" lead to the same client.
    EXPECT_EQ(l.NomeDoCliente(u"M-77"_s, 1, true), u"MARIA SOUZA"_s) << "by membership number";
    EXPECT_FALSE(l.NomeDoCliente(u"10"_s, 2));
    EXPECT_TRUE(l.ClienteExiste(30));
    EXPECT_FALSE(l.ClienteExiste(31));
    EXPECT_EQ(l.NomeDoClientePorCodigo(30), u"JOAO LIMA"_s);
    const std::optional<ClienteDoDocumento> recibo = l.ClienteParaRecibo(10);
    ASSERT_TRUE(recibo);
    EXPECT_EQ(recibo->cnpjCpf, u"12345678909"_s);
    EXPECT_EQ(l.CidadesDosClientes(), (QStringList{u"RIO DE JANEIRO"_s, u"SAO PAULO"_s}));
    // This list takes no name filter, so seller 9's blank name appears, as empty text in first
    // place.
    EXPECT_EQ(l.NomesDosVendedores(), (QStringList{u""_s, u"ANA"_s, u"JOAO"_s}));
}

TEST_P(ListasDaFinancaTest, SettlementUsersComeOnlyFromTheTwoSettlementTables)
{
    const ListasDaFinanca l = listas();
    // An accepted table with no matching users gives an empty list; the next call shows that a
    // refused name throws instead. SQL cannot bind a table name as a parameter, so the name itself
    // has to be checked.
    EXPECT_TRUE(l.UsuariosDasBaixas(u"T_RECB"_s).isEmpty());
    EXPECT_THROW(l.UsuariosDasBaixas(u"T_EMP; DROP TABLE T_EMP"_s), Error);
}

// TEST_P only defines the tests; GoogleTest runs them once the suite is instantiated with
// parameters.
VX_DB_TEST_SUITE(ListasDaFinancaTest);

} // namespace
