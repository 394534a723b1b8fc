/*
 * Exercises the queries behind the customer card and its neighbours: lists for combo boxes,
 * lookups by phone, name or document, and codes that name a row. The fixture seeds a small set of
 * rows with stray blanks, duplicates and gaps, and most tests put inputs and expected results in a
 * table and compare them in a loop. Lookups that find nothing mostly give an empty optional or
 * list. Blanks, case and blank names are treated differently from query to query, so the expected
 * values record those differences.
 */
#include "core/db/Session.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "tests/support/BancoAtualizadoTest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Three companies, zones, call reasons, states and cities (one without a
// state), districts (one blank) and customers of two companies.
class ConsultasDoCadastroDeClientesTest : public BancoAtualizadoTest
{
protected:
    // The rows are inserted out of order and with blanks around some texts, so a query that does
    // not sort or trim gives a visibly different result. Tests that need more rows add them on
    // their own.
    void semear() override
    {
        Session &s = db();
        s.command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, matriz) VALUES (3, 'C', 'TERCEIRA', 'N'), "
                  "(1, 'A', 'MATRIZ', 'S'), (2, 'B', 'FILIAL', 'N')"_s);
        // The descriptions sort in the opposite order to the codes, which tells the two orderings
        // apart.
        s.command(u"INSERT INTO t_zona (codzona, codrota, desczona) VALUES (1, 1, 'Z-CENTRO '), (2, 2, 'Z-BATEL')"_s);
        s.command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (2, 'REVISAO'), (1, ' DEFEITO ')"_s);
        s.command(u"INSERT INTO t_uf (cduf, uf, deuf) VALUES (1, 'PR', 'PARANA'), (2, 'SC ', 'SANTA CATARINA'), "
                  "(3, 'XX', '  ')"_s);
        // Cities 1 and 3 are the same name and state under two codes: lists of names must merge
        // them, and lookups by name must choose the lower code.
        s.command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (1, 'CURITIBA', 'PR'), (2, ' JOINVILLE', 'SC'), "
                  "(3, 'CURITIBA', 'PR'), (4, 'SEM ESTADO', '  ')"_s);
        // CENTRO exists in two cities, so a district lookup that ignored the city could return the
        // wrong key.
        s.command(u"INSERT INTO t_bai (autocod, codcid, debai) VALUES (1, 1, 'CENTRO'), (2, 1, ' BATEL '), "
                  "(3, 2, 'CENTRO'), (4, 2, '   ')"_s);
        // The phones of customers 10 and 11 differ only in the last digit, so a number typed
        // without it matches both.
        s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, fonecli, cnpj_cpfcli, insc_rgcli, endcli, baicli, cepcli, "
                  "cidcli, estcli, dddcli) VALUES "
                  "(10, 1, ' MARIA ', '3222-1111', '111.444.777-35', '12345', 'RUA A', 'CENTRO', '80000-000', "
                  "'CURITIBA', 'PR', '41'), "
                  "(11, 2, 'JOSE', '3222-1112', '', '', '', '', '', '', '', ''), "
                  "(12, 2, 'ANA', '9999-0000', '', '', '', '', '', '', '', '')"_s);
    }
    // Makes a new query object on each call, all over the same test session, so rows added during
    // a test are seen by the next query.
    ConsultasDoCadastroDeClientes consultas() { return ConsultasDoCadastroDeClientes(db()); }
};

TEST_P(ConsultasDoCadastroDeClientesTest, ListsComeInTheirOrderTrimmed)
{
    using L = QList<CodigoEDescricao>;
    EXPECT_EQ(consultas().CodigosDasEmpresas(), (QList<int>{1, 2, 3}));
    // The queries run while this table is being built, before the loop compares anything.
    const struct
    {
        const char *lista;
        L lida, esperada;
    } casos[] = {
        {"zones by description", consultas().Zonas(), L{{2, u"Z-BATEL"_s}, {1, u"Z-CENTRO"_s}}},
        {"call reasons by code", consultas().MotivosDeChamado(), L{{1, u"DEFEITO"_s}, {2, u"REVISAO"_s}}},
        {"one city with its state", consultas().CidadeComUf(1), L{{1, u"CURITIBA - PR"_s}}},
        {"a missing city", consultas().CidadeComUf(99), L{}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lida, c.esperada) << c.lista;
    const L cidades = consultas().CidadesComUf();
    // All four rows are here, the repeated CURITIBA and the city without a state included, unlike
    // the list of names in the next test. The size is asserted first because the checks below
    // index into the list.
    ASSERT_EQ(cidades.size(), 4);
    EXPECT_EQ(cidades.first().descricao, u"JOINVILLE - SC"_s) << "ordered by the text, its blank first";
    EXPECT_EQ(cidades.at(1).descricao, u"CURITIBA - PR"_s);
}

TEST_P(ConsultasDoCadastroDeClientesTest, AddressNamesComeOnceAndOnlyWithWhatTheyNeed)
{
    // The two CURITIBA rows and the two CENTRO rows become one entry each. The city with a blank
    // state, the blank district and state XX with its blank name are left out.
    const struct
    {
        const char *lista;
        QStringList lida, esperada;
    } casos[] = {
        {"cities with a state", consultas().NomesDeCidadesComEstado(), {u"CURITIBA"_s, u"JOINVILLE"_s}},
        {"districts with a name", consultas().NomesDeBairros(), {u"BATEL"_s, u"CENTRO"_s}},
        {"states with a name", consultas().SiglasDeEstadosComNome(), {u"PR"_s, u"SC"_s}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lida, c.esperada) << c.lista;
}

TEST_P(ConsultasDoCadastroDeClientesTest, ACustomerIsFoundByPhoneAndPreferredInItsCompany)
{
    using F = QList<ClienteDoFone>;
    // The digits are compared without the stored hyphen: 3222111 matches 3222-1111 and 3222-1112.
    // The limit cuts the ordered result, so with 1 only customer 10 remains. Each result pairs the
    // customer with its company.
    const struct
    {
        QString digitos;
        int limite;
        F esperados;
    } casos[] = {
        {u"32221111"_s, 2, F{{10, 1}}},
        {u"3222111"_s, 2, F{{10, 1}, {11, 2}}},
        {u"3222111"_s, 1, F{{10, 1}}},
        {u"8888"_s, 2, F{}},
        {u"' OR '1'='1"_s, 2, F{}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(consultas().ClientesPeloFone(c.digitos, c.limite), c.esperados) << c.digitos.toStdString();

    // Here the company is a strict condition, while ClientePreferindoEmpresa below treats it as a
    // preference and falls back to the company that holds the customer.
    EXPECT_TRUE(consultas().ClienteNaEmpresa(11, 2));
    EXPECT_FALSE(consultas().ClienteNaEmpresa(11, 1));
    EXPECT_EQ(consultas().ClientePreferindoEmpresa(10, 2),
              (ClienteDoAgendamento{1, u"MARIA"_s, u"3222-1111"_s}))
        << "the company it is in when the one asked does not hold it";
    EXPECT_EQ(consultas().ClientePreferindoEmpresa(12, 2), (ClienteDoAgendamento{2, u"ANA"_s, u"9999-0000"_s}));
    EXPECT_FALSE(consultas().ClientePreferindoEmpresa(99, 1).has_value());
}

TEST_P(ConsultasDoCadastroDeClientesTest, CustomersAreFoundByAPatternOfTheirName)
{
    // The caller supplies the percent signs. "JO%" asks for the start of the name and "%A%" for
    // any position, which finds MARIA and ANA but not JOSE. Text without a percent sign is
    // compared like any other pattern and finds nobody here.
    const struct
    {
        QString padrao;
        QList<int> esperados;
    } casos[] = {
        {u"JO%"_s, {11}},
        {u"%A%"_s, {10, 12}},
        {u" MARIA%"_s, {10}},
        {u"PEDRO%"_s, {}},
        {u"' OR '1'='1"_s, {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(consultas().CodigosPeloNome(c.padrao), c.esperados) << c.padrao.toStdString();
}

TEST_P(ConsultasDoCadastroDeClientesTest, ASocialNetworkNamesItsCustomerInTheCompanyAsked)
{
    // The blanks around the address are there to show that the result comes back trimmed.
    db().command(u"UPDATE t_cli SET emailcli = ' maria@loja.com.br ' WHERE cdcli = 10"_s);
    // An empty cdemp searches without a company, and an empty empresa means that no customer is
    // expected. Customer 10 asked for in company 2 gives nothing: a company that is named is
    // binding, with no fallback to company 1.
    const struct
    {
        int cdcli;
        std::optional<int> cdemp;
        std::optional<int> empresa;
        QString nome, email;
    } casos[] = {
        {10, std::nullopt, 1, u"MARIA"_s, u"maria@loja.com.br"_s},
        {10, 1, 1, u"MARIA"_s, u"maria@loja.com.br"_s},
        {11, std::nullopt, 2, u"JOSE"_s, {}},
        {10, 2, std::nullopt, {}, {}},
        {99, std::nullopt, std::nullopt, {}, {}},
    };
    for (const auto &c : casos) {
        const auto cliente = consultas().ClienteDaRedeSocial(c.cdcli, c.cdemp);
        // Comparing presence first makes both optionals agree, so the reads after the continue
        // cannot reach an empty one.
        ASSERT_EQ(cliente.has_value(), c.empresa.has_value()) << c.cdcli;
        if (!cliente)
            continue;
        EXPECT_EQ(cliente->cdcli, c.cdcli);
        EXPECT_EQ(cliente->cdemp, *c.empresa);
        EXPECT_EQ(cliente->decli, c.nome);
        EXPECT_EQ(cliente->emailcli, c.email);
    }
}

TEST_P(ConsultasDoCadastroDeClientesTest, AnEquipmentTakesTheAddressAndPhonesOfItsCustomer)
{
    // The result is a whole record whose fields are read by name, not an optional. An unknown
    // customer therefore shows itself by CDCLI reading 0, and a caller has to test for that.
    const TT_CLI c = consultas().EnderecoEFonesDoCliente(10);
    EXPECT_EQ(c.field(u"CDEMP"_s).toInt(), 1);
    // The trimming is done by the test, so this check says nothing about blanks in the record
    // itself.
    EXPECT_EQ(c.field(u"ENDCLI"_s).toString().trimmed(), u"RUA A"_s);
    EXPECT_EQ(c.field(u"FONECLI"_s).toString().trimmed(), u"3222-1111"_s);
    EXPECT_EQ(c.field(u"CIDCLI"_s).toString().trimmed(), u"CURITIBA"_s);
    EXPECT_EQ(consultas().EnderecoEFonesDoCliente(99).field(u"CDCLI"_s).toInt(), 0) << "an empty record";
}

TEST_P(ConsultasDoCadastroDeClientesTest, ANewCustomersRepeatAndItsCityAndDistrictKeysAreFound)
{
    const auto dados = consultas().TodosOsDadosDoCliente(10);
    // Stops the test here if the customer is missing, because the next lines go through the
    // optional.
    ASSERT_TRUE(dados.has_value());
    EXPECT_EQ(dados->value(u"CNPJ_CPFCLI"_s).toString(), u"111.444.777-35"_s) << "columns named in capitals";
    EXPECT_EQ(dados->value(u"CDEMP"_s).toInt(), 1);
    EXPECT_FALSE(consultas().TodosOsDadosDoCliente(99).has_value());

    // The typed "MARIA " finds the stored ' MARIA ', so blanks around the name do not count, but
    // the document must match too. CURITIBA has codes 1 and 3 and gives 1. CENTRO in city 2 gives
    // 3, not the 1 it has in city 1, and BATEL exists only in city 1.
    const struct
    {
        const char *caso;
        std::optional<int> lido, esperado;
    } casos[] = {
        {"same name and document", consultas().ClienteComNomeEDocumento(u"MARIA "_s, u"111.444.777-35"_s), 10},
        {"another document", consultas().ClienteComNomeEDocumento(u"MARIA"_s, u"000"_s), std::nullopt},
        {"lowest city of the name", consultas().CodigoDaCidade(u"CURITIBA"_s), 1},
        {"no such city", consultas().CodigoDaCidade(u"RECIFE"_s), std::nullopt},
        {"district in its city", consultas().CodigoDoBairro(2, u"CENTRO"_s), 3},
        {"district of another city", consultas().CodigoDoBairro(2, u" BATEL "_s), std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lido, c.esperado) << c.caso;
}

TEST_P(ConsultasDoCadastroDeClientesTest, TheMergeShowsNineFieldsOfACustomer)
{
    // The values are told apart by position alone: name, document, registration, street, district,
    // postal code, city, state and area code. Changing the order in the query would show them
    // under the wrong labels without any error.
    EXPECT_EQ(consultas().DadosParaUnificar(10),
              (QStringList{u"MARIA"_s, u"111.444.777-35"_s, u"12345"_s, u"RUA A"_s, u"CENTRO"_s, u"80000-000"_s,
                           u"CURITIBA"_s, u"PR"_s, u"41"_s}));
    EXPECT_FALSE(consultas().DadosParaUnificar(99).has_value());
}

TEST_P(ConsultasDoCadastroDeClientesTest, ACodeTypedInTheCardNamesItsRow)
{
    Session &s = db();
    // A NULL name and a missing row must both come back as no name, so one salesperson and one
    // payment form are stored without a name.
    s.command(u"INSERT INTO t_vende (cdven, deven) VALUES (5, ' CARLOS '), (6, NULL)"_s);
    s.command(u"INSERT INTO t_tabpreco (codtab, detab) VALUES (2, 'ATACADO')"_s);
    // Bank numbers are text, so '001' and '1' are two different banks; a numeric comparison would
    // mix them up.
    s.command(u"INSERT INTO t_bco (cdban, deban) VALUES ('001', ' BRASIL '), ('1', 'UM')"_s);
    s.command(u"INSERT INTO t_bloq (cdbloq, debloq) VALUES (3, 'INADIMPLENTE')"_s);
    s.command(u"INSERT INTO t_fpgto (cdfpg, defpg) VALUES (40, ' A PRAZO '), (41, NULL)"_s);
    using Nome = std::optional<QString> (ConsultasDoCadastroDeClientes::*)(const QString &);
    using C = ConsultasDoCadastroDeClientes;
    // The four lookups share one signature, so a pointer to member lets a single table drive them
    // all. Salesperson codes are read as numbers once the blanks are removed: " 5 " names CARLOS,
    // while "5A" is not cut down to 5 and names nothing.
    const struct
    {
        const char *regra;
        Nome nome;
        QString codigo;
        std::optional<QString> esperado;
    } casos[] = {
        {"a salesperson, trimmed", &C::NomeDoVendedor, u"5"_s, u"CARLOS"_s},
        {"the code typed between blanks", &C::NomeDoVendedor, u" 5 "_s, u"CARLOS"_s},
        {"a NULL name is no name", &C::NomeDoVendedor, u"6"_s, std::nullopt},
        {"no such salesperson", &C::NomeDoVendedor, u"7"_s, std::nullopt},
        {"a code that is no number names nothing", &C::NomeDoVendedor, u"5A"_s, std::nullopt},
        {"nor does quoted text", &C::NomeDoVendedor, u"' OR '1'='1"_s, std::nullopt},
        {"a price table", &C::NomeDaTabelaDePreco, u"2"_s, u"ATACADO"_s},
        {"no such price table", &C::NomeDaTabelaDePreco, u"3"_s, std::nullopt},
        {"a bank by its number as text", &C::NomeDoBancoPeloNumero, u"001"_s, u"BRASIL"_s},
        {"\"1\" is another bank than \"001\"", &C::NomeDoBancoPeloNumero, u"1"_s, u"UM"_s},
        {"\"01\" is neither", &C::NomeDoBancoPeloNumero, u"01"_s, std::nullopt},
        {"a bank's number is only compared", &C::NomeDoBancoPeloNumero, u"' OR '1'='1"_s, std::nullopt},
        {"a block", &C::NomeDoBloqueio, u"3"_s, u"INADIMPLENTE"_s},
        {"no such block", &C::NomeDoBloqueio, u"4"_s, std::nullopt},
    };
    // One object serves every row, so a lookup must not be affected by the one before it.
    C c = consultas();
    for (const auto &k : casos)
        EXPECT_EQ((c.*(k.nome))(k.codigo), k.esperado) << k.regra;
    // This lookup takes the code as an int and so does not fit the table of text codes above.
    EXPECT_EQ(c.NomeDaFormaDePagamento(40), u"A PRAZO"_s);
    EXPECT_EQ(c.NomeDaFormaDePagamento(41), std::nullopt) << "a NULL name";
    EXPECT_EQ(c.NomeDaFormaDePagamento(99), std::nullopt);
}

TEST_P(ConsultasDoCadastroDeClientesTest, TheCardsAddressBoxesIgnoreCaseAndBlanks)
{
    // City 5 has blanks around its name and its state in small letters. City 6 and its district
    // have accented small letters, which need case folding beyond plain ASCII.
    db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (5, ' ARAUCARIA ', 'pr')"_s);
    db().command(u"INSERT INTO t_cid (autocod, decid, uf) VALUES (6, 'Maringá', 'PR')"_s);
    db().command(u"INSERT INTO t_bai (autocod, codcid, debai) VALUES (7, 6, 'Zona Armazém')"_s);
    // These lists are looser than the address names tested earlier: state XX is listed although
    // its name is blank, and the blank district of city 2 appears as an empty entry, sorted first.
    // City names are trimmed but keep their stored case, so Maringá stays as written.
    const struct
    {
        const char *lista;
        QStringList lida, esperada;
    } listas[] = {
        {"every state once, in capitals", consultas().SiglasDosEstados(), {u"PR"_s, u"SC"_s, u"XX"_s}},
        {"the cities of a state, each once, whatever its case", consultas().CidadesDoEstado(u" pr"_s),
         {u"ARAUCARIA"_s, u"CURITIBA"_s, u"Maringá"_s}},
        {"a city's name comes trimmed", consultas().CidadesDoEstado(u"SC"_s), {u"JOINVILLE"_s}},
        {"a state without cities", consultas().CidadesDoEstado(u"RS"_s), {}},
        {"the districts of a city, each once", consultas().BairrosDaCidade(1), {u"BATEL"_s, u"CENTRO"_s}},
        {"a blank district is listed blank", consultas().BairrosDaCidade(2), {QString(), u"CENTRO"_s}},
        {"a city without districts", consultas().BairrosDaCidade(99), {}},
    };
    for (const auto &l : listas)
        EXPECT_EQ(l.lida, l.esperada) << l.lista;

    // The typed state is trimmed and compared without case, so " sc " finds the row stored as 'SC
    // '.
    const struct
    {
        QString uf;
        bool cadastrado;
    } estados[] = {{u"PR"_s, true}, {u" sc "_s, true}, {u"RS"_s, false}, {u"' OR '1'='1"_s, false}};
    for (const auto &e : estados)
        EXPECT_EQ(consultas().EstadoCadastrado(e.uf), e.cadastrado) << e.uf.toStdString();

    // Names match without regard to case or outer blanks, within the given state or city.
    // "Curitiba" in "pr " gives 1, the lower of codes 1 and 3. MARINGÁ finds Maringá because case
    // is folded for accented letters too, but MARINGA does not, since the accent is part of the
    // name.
    const struct
    {
        const char *caso;
        std::optional<int> lido, esperado;
    } chaves[] = {
        {"the lowest city of the name in its state", consultas().CidadeNoEstado(u"Curitiba"_s, u"pr "_s), 1},
        {"the name's blanks do not count", consultas().CidadeNoEstado(u"joinville"_s, u"SC"_s), 2},
        {"the city in another state", consultas().CidadeNoEstado(u"CURITIBA"_s, u"SC"_s), std::nullopt},
        {"the district in its city", consultas().BairroNaCidade(1, u"batel"_s), 2},
        {"the district typed between blanks", consultas().BairroNaCidade(2, u" Centro "_s), 3},
        {"the district of another city", consultas().BairroNaCidade(2, u"BATEL"_s), std::nullopt},
        {"a quote is only compared", consultas().BairroNaCidade(1, u"' OR '1'='1"_s), std::nullopt},
        {"an accented city typed in capitals", consultas().CidadeNoEstado(u"MARINGÁ"_s, u"PR"_s), 6},
        {"an accented district typed in capitals", consultas().BairroNaCidade(6, u" ZONA ARMAZÉM"_s), 7},
        {"the accent still counts", consultas().CidadeNoEstado(u"MARINGA"_s, u"PR"_s), std::nullopt},
    };
    for (const auto &c : chaves)
        EXPECT_EQ(c.lido, c.esperado) << c.caso;
}

VX_DB_TEST_SUITE(ConsultasDoCadastroDeClientesTest);

} // namespace
} // namespace vx::test
