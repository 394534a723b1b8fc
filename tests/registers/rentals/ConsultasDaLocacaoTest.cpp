/*
 * Checks the read queries behind the rental screens, and the one that may also write, which finds
 * or creates the supplier a collector is paid as. Each test seeds what it needs on top of the
 * common rows, calls the query object and compares the result. The cases fix how names are trimmed
 * and how a missing row differs from a blank one. They also fix which texts count as the same
 * state, city or bank.
 */
#include "core/db/Session.h"
#include "registers/rentals/ConsultasDaLocacao.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DinheiroDeTeste.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers::rentals;

// Two items and two suppliers (one in company 2 only), two cash openings and
// the credits and debits of two customers.
class ConsultasDaLocacaoTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        // The rows hold the awkward cases on purpose: names with blanks around them, an item and a
        // supplier of company 2, an opening with no company and a credit row of status X.
        Session &s = db();
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, VALCMPMAX) VALUES "
                  "(10, 1, ' COBRE ', 30.5, 35), (11, 2, 'ALUMINIO', 5, 0)"_s);
        s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (1, 1, 'FORNECEDOR PADRAO '), (2, 2, 'JOAO COLETOR')"_s);
        // The supplier codes were given by hand, so the table's own numbering is moved past them.
        // Otherwise the supplier created later could be given code 1 or 2 again.
        AlinharIdentidade(s, u"T_FOR"_s, u"CDFOR"_s);
        s.command(u"INSERT INTO T_CXABE (CODABE, CODEMP, CODUSU) VALUES (7, 3, 'ANA'), (8, NULL, 'ANA')"_s);
        s.command(u"INSERT INTO T_DEBCRECLI (CDCLI, CDEMP, VALOR, STATUS) VALUES (60, 1, 50, 'C'), (60, 1, 20.25, 'D'), "
                  "(60, 1, 99, 'X'), (61, 1, 10, 'D')"_s);
    }
    // Each call makes a new object on the same session, so what one call leaves for the next can
    // only come from the database.
    ConsultasDaLocacao consultas() { return ConsultasDaLocacao(db()); }
};

TEST_P(ConsultasDaLocacaoTest, AnItemAndASupplierComeTrimmedOrEmpty)
{
    const ItemDaColeta cobre = consultas().Item(10);
    EXPECT_EQ(cobre.cditem, 10);
    EXPECT_EQ(cobre.cdemp, 1);
    EXPECT_EQ(cobre.deitem, u"COBRE"_s);
    EXPECT_EQ(cobre.valcmp, Dinheiro("30,5"));
    EXPECT_EQ(cobre.valcmpmax, Dinheiro("35"));
    // A code that is not there gives a record with code 0 rather than an error, so callers have to
    // test the code before using the rest.
    EXPECT_EQ(consultas().Item(99).cditem, 0);
    const FornecedorDaColeta f = consultas().Fornecedor(2);
    EXPECT_EQ(f.cdfor, 2);
    EXPECT_EQ(f.cdemp, 2);
    EXPECT_EQ(f.defor, u"JOAO COLETOR"_s);
    EXPECT_EQ(consultas().Fornecedor(99).cdfor, 0);

    const struct
    {
        const char *nome;
        // An empty optional means that no such row exists, which a blank text could not tell from
        // a row without a name.
        std::optional<QString> lido, esperado;
    } casos[] = {
        {"item", consultas().NomeDoItem(10), u"COBRE"_s},
        {"item of another company", consultas().NomeDoItem(11), u"ALUMINIO"_s},
        {"missing item", consultas().NomeDoItem(99), std::nullopt},
        {"supplier", consultas().NomeDoFornecedor(1), u"FORNECEDOR PADRAO"_s},
        {"missing supplier", consultas().NomeDoFornecedor(99), std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lido, c.esperado) << c.nome;
}

TEST_P(ConsultasDaLocacaoTest, ACollectorIsPaidAsTheSupplierOfHisNameOrANewOne)
{
    // Supplier 2 belongs to company 2, yet the call passes company 1 and still finds it: the match
    // is by name alone, and the company is used only for a new row.
    EXPECT_EQ(consultas().FornecedorDoColetor(u" JOAO COLETOR "_s, 1, 40), 2) << "the name is found, trimmed";
    // Nobody has this name, so a supplier is created, with the second argument as its company and
    // the third in CODRED. The apostrophe must reach the table unchanged.
    const int novo = consultas().FornecedorDoColetor(u"PEDRO O'HARA"_s, 1, 40);
    EXPECT_GT(novo, 2);
    QSqlQuery q = db().exec(u"SELECT CDEMP, DEFOR, CODRED FROM T_FOR WHERE CDFOR = ?"_s, {novo});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"PEDRO O'HARA"_s);
    EXPECT_EQ(q.value(2).toInt(), 40);
    q.finish();
    EXPECT_EQ(consultas().FornecedorDoColetor(u"PEDRO O'HARA"_s, 1, 40), novo) << "made once";
    // The two seeded suppliers and the new one; the repeated call added no row.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_FOR"_s).toInt(), 3);
}

TEST_P(ConsultasDaLocacaoTest, TheCashCompanyAndTheCustomersCredit)
{
    EXPECT_EQ(consultas().EmpresaDoCaixa(7), 3);
    EXPECT_EQ(consultas().EmpresaDoCaixa(8), 0) << "an opening without a company";
    EXPECT_EQ(consultas().EmpresaDoCaixa(9), 0) << "no such opening";
    const struct
    {
        // Credits of status C count for the customer and debits of status D against: 50 - 20,25 =
        // 29,75 for 60, with the 99 of status X left out. Customer 61 has only a debit and goes to
        // -10, and 62 has no rows and gets 0.
        int cdcli;
        const char *credito;
    } casos[] = {{60, "29,75"}, {61, "-10"}, {62, "0"}};
    for (const auto &c : casos)
        EXPECT_EQ(consultas().CreditoDoCliente(c.cdcli), Dinheiro(c.credito)) << c.cdcli;
}

TEST_P(ConsultasDaLocacaoTest, APropertyListTakesItsFixedItemsThenItsRegistersDescriptions)
{
    db().command(u"INSERT INTO T_MARCA (autocod, descMarca) VALUES (1, ' FRIOMAX '), (2, 'ARTICO')"_s);
    // Finds a field of the real register by its column. ADD_FAILURE is used because the fatal
    // assertions return without a value, which a lambda that returns a field cannot do; the empty
    // field lets the test run on.
    const auto campo = [](TipoDePropriedade tipo, const QString &coluna) {
        for (const CampoDoCadastro &c : Cadastro(tipo).campos)
            if (c.coluna == coluna)
                return c;
        ADD_FAILURE() << coluna.toStdString();
        return CampoDoCadastro{};
    };
    QStringList marcas = consultas().ItensDoCampo(campo(TipoDePropriedade::Equipamento, u"MARCA"_s));
    // Sorted before comparing, so this check does not depend on the order of the register's own
    // query.
    marcas.sort();
    EXPECT_EQ(marcas, (QStringList{u"ARTICO"_s, u"FRIOMAX"_s})) << "a register's descriptions, trimmed";
    EXPECT_TRUE(consultas().ItensDoCampo(campo(TipoDePropriedade::Equipamento, u"TIPO"_s)).isEmpty())
        << "an empty register";
    CampoDoCadastro fixo;
    fixo.itens = {u"A"_s, u"B"_s};
    EXPECT_EQ(consultas().ItensDoCampo(fixo), fixo.itens) << "fixed items only";
    // The query's rows follow the fixed items in the query's own order: by autocod FRIOMAX comes
    // before ARTICO, so the joined list is not sorted again.
    fixo.consultaDosItens = u"SELECT descMarca FROM T_MARCA ORDER BY autocod"_s;
    EXPECT_EQ(consultas().ItensDoCampo(fixo), (QStringList{u"A"_s, u"B"_s, u"FRIOMAX"_s, u"ARTICO"_s}))
        << "the fixed items first";
}

TEST_P(ConsultasDaLocacaoTest, TheEquipmentsAddressBoxesTakeTheRowsAsStored)
{
    Session &s = db();
    // Rows already in these tables would show up in the lists. Districts are deleted before the
    // cities they point to, and cities before states.
    for (const char *tabela : {"T_BAI", "T_CID", "T_UF"})
        s.command(u"DELETE FROM "_s + QLatin1String(tabela));
    s.command(u"INSERT INTO T_UF (CDUF, UF, DEUF) VALUES (1, 'SP', 'SAO PAULO'), (2, 'AM ', 'AMAZONAS')"_s);
    s.command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (1, 'CAMPINAS', 'SP'), (2, 'MANAUS', 'AM'), "
              "(3, ' SANTOS ', 'sp'), (4, 'CAMPINAS', 'AM')"_s);
    s.command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI) VALUES (1, 1, ' CAMBUI '), (2, 4, 'CENTRO'), "
              "(3, 2, 'ALEIXO')"_s);
    // Sorts a list so that only its contents are compared.
    const auto ordenada = [](QStringList l) {
        l.sort();
        return l;
    };
    // CAMPINAS exists in SP as city 1 and in AM as city 4, so asking for its districts by name
    // gives CAMBUI of the one and CENTRO of the other. The state's argument is trimmed, so " SP"
    // finds SP, but "sp" counts as a different state.
    const struct
    {
        const char *lista;
        QStringList lida, esperada;
    } casos[] = {
        {"every state, trimmed", ordenada(consultas().Estados()), {u"AM"_s, u"SP"_s}},
        {"the cities of the state as stored", ordenada(consultas().CidadesDoEstado(u" SP"_s)), {u"CAMPINAS"_s}},
        {"a state in other letters is another, its city trimmed", consultas().CidadesDoEstado(u"sp"_s),
         {u"SANTOS"_s}},
        {"no such state", consultas().CidadesDoEstado(u"RS"_s), {}},
        {"the districts of every city of the name", ordenada(consultas().BairrosDaCidade(u"CAMPINAS"_s)),
         {u"CAMBUI"_s, u"CENTRO"_s}},
        {"a name only compared", consultas().BairrosDaCidade(u"' OR '1'='1"_s), {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lida, c.esperada) << c.lista;
}

TEST_P(ConsultasDaLocacaoTest, AKindOfPaymentAndABearerAreNamedByTheirNumbers)
{
    Session &s = db();
    // Emptied so that only the banks inserted below can answer to a number.
    s.command(u"DELETE FROM T_BCO"_s);
    s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (70, ' BOLETO '), (71, NULL)"_s);
    s.command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES ('001', ' BRASIL '), ('341', 'ITAU'), ('CX', 'CAIXA'), "
              "('033', 'SANTANDER'), ('33', 'SANTANDER DE NOVO')"_s);
    EXPECT_EQ(consultas().NomeDoTipoDePagamento(70), u"BOLETO"_s);
    // The row exists, so the result is a blank name and not an empty optional; code 99 below has
    // no row at all.
    EXPECT_EQ(consultas().NomeDoTipoDePagamento(71), QString()) << "a kind without a name is blank";
    EXPECT_EQ(consultas().NomeDoTipoDePagamento(99), std::nullopt);

    using P = std::optional<CodigoEDescricao>;
    // Bank codes are stored as text and compared as numbers, so "001" answers to 1. "CX" is not a
    // number and must not be taken for 0, which a failed conversion would give.
    const struct
    {
        const char *regra;
        int numero;
        P esperado;
    } casos[] = {
        {"\"001\" is the bearer 1, its name trimmed", 1, CodigoEDescricao{1, u"BRASIL"_s}},
        {"a number as stored", 341, CodigoEDescricao{341, u"ITAU"_s}},
        {"a number no bank has", 2, std::nullopt},
        {"a bank whose code is no number is never the bearer", 0, std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(consultas().Portador(c.numero), c.esperado) << c.regra;
    // "033" and "33" both read as 33. Either may be returned, so only the start they share is
    // checked.
    const P dois = consultas().Portador(33);
    ASSERT_TRUE(dois.has_value()) << "two banks read as one number";
    EXPECT_EQ(dois->codigo, 33);
    EXPECT_TRUE(dois->descricao.startsWith(u"SANTANDER"_s));
}

VX_DB_TEST_SUITE(ConsultasDaLocacaoTest);

} // namespace
} // namespace vx::test
