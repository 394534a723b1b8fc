/*
 * Checks the lists and single-row readings behind the sales screens and the order consultation
 * against a small shop in a test database. semear writes the rows; each test then reads them
 * through ListasDasVendas or consulta::ListasDaConsulta on the same session and compares the
 * answer with values worked out from those rows. The plain lists share one table of cases, each a
 * reading and the "code=name" texts it must give. The expected values hang on the exact rows, so a
 * change in semear can move results in several tests; rows that one test alone needs are inserted
 * in that test.
 */
#include "sales/cash/ListasDasVendas.h"
#include "sales/orders/consultation/ListasDaConsulta.h"

#include "core/db/Session.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/TextosDaLista.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vx;
using namespace vx::sales;
using namespace Qt::StringLiterals;

namespace {

// What the sales screens list, on a small shop with a row each filter
// leaves out: company 3 without a name and 2 marked inactive, a seller
// without a name and one not active, a payment type marked inactive and one
// without a mark, a customer of another company, and sales of May only.
class ListasDasVendasTest : public test::BancoAtualizadoTest
{
protected:
    // Several rows are written out of code order (company 2 before 1 for ANA, customer 13 before
    // 10, item 43 before 40), so a reading that lost its ORDER BY would tend to differ from the
    // expected order.
    void semear() override
    {
        Session &s = db();
        // Missing text comes as a space (seller 7), as an empty string (condition 30) and as NULL
        // (the state of customer 12); a list that leaves blanks out has to drop whichever form it
        // meets. Sale 103 names customer 10 of company 2, a pair that no customer row has.
        const QStringList linhas{
            u"INSERT INTO t_emp (cdemp, deemp, fantemp, apelido, cnpjemp, cepemp, represn, caminhonfc, caminhonfe, ativaemp) "
            "VALUES (1, 'LOJA CENTRO LTDA', 'LOJA CENTRO', 'CENTRO', '12345678000195', '01001000', 's', '/nfc', '/nfe', 'S'), "
            "(2, 'LOJA NORTE LTDA', 'LOJA NORTE', 'NORTE', NULL, NULL, NULL, NULL, NULL, 'N'), "
            "(3, ' ', NULL, 'DEPOSITO', NULL, NULL, NULL, NULL, NULL, NULL)"_s,
            u"INSERT INTO t_usere (codusu, codemp) VALUES ('ANA', 2), ('ANA', 1), ('ANA', 3), ('BIA', 1)"_s,
            u"INSERT INTO t_vende (cdven, deven, ativosn, tpcomven, pcomven) VALUES (5, 'ANA', 'S', 'V', 2.5), "
            "(6, 'BIA', 'N', NULL, NULL), (7, ' ', 'S', NULL, NULL), (8, 'ANA', 'S', NULL, NULL)"_s,
            u"INSERT INTO t_cli (cdcli, cdemp, decli, cidcli, estcli, baicli, emailcli, precpra, endcli, numcli) VALUES "
            "(13, 2, 'JOAO NORTE', 'RECIFE', 'PE', 'BOA VISTA', NULL, 0, NULL, NULL), "
            "(10, 1, 'JOAO', 'SAO PAULO', 'SP', 'SE', ' joao@loja.com.br ', 3, 'RUA A', '10'), "
            "(11, 1, 'MARIA', 'SAO PAULO', 'SP', 'MOOCA', NULL, 0, NULL, NULL), "
            "(12, 1, 'PEDRO', ' ', NULL, NULL, NULL, 0, NULL, NULL)"_s,
            u"INSERT INTO t_tpgto (cdtpg, detpg, ativosn, negadesc, descmax, naocomis, quitpg, dup_por_parccnd) VALUES "
            "(1, 'DINHEIRO', 'S', 'S', 5, 'S', 'S', 'P'), (2, 'CARTAO', NULL, NULL, NULL, NULL, NULL, 'C'), "
            "(3, 'VALE', 'N', NULL, NULL, NULL, NULL, NULL)"_s,
            u"INSERT INTO t_fpgto (cdfpg, defpg, impexpsn) VALUES (20, '30/60', 'S'), (10, 'A VISTA', NULL), (30, '', NULL)"_s,
            u"INSERT INTO t_fpgto2 (cdfpgto, diasvencto, percparc, seqparc) VALUES (20, 30, 100, 1)"_s,
            u"INSERT INTO t_gritens (cdgru, degru) VALUES (2, 'LIMPEZA'), (1, 'GRAOS'), (3, ' ')"_s,
            u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, cdgruit, abrircomp, grupocomp, maxcomp, locfotitem) "
            "VALUES (43, 2, 'ARROZ NORTE', 'SC', 'TIO', 1, NULL, NULL, NULL, NULL), "
            "(40, 1, 'ARROZ', 'UN', 'TIO', 1, 'S', 2, 3, '/fotos/arroz.png'), "
            "(41, 1, 'SABAO', 'UN', 'OMO', 2, NULL, NULL, NULL, NULL), (42, 1, 'FEIJAO', 'KG', ' ', 1, NULL, NULL, NULL, NULL)"_s,
            u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdven_v, cdtpg_v, status_v, emisven_v, indicpor) VALUES "
            "(100, 1, 10, 1, 5, 1, 'E', '2026-05-04 10:00:00', 2), (101, 2, 11, 1, 6, 2, 'E', '2026-05-31 23:59:59', 1), "
            "(102, 1, 12, 1, 7, 1, 'E', '2026-04-30 23:00:00', NULL), (103, 1, 10, 2, 8, 2, 'C', '2026-06-01 00:00:00', NULL)"_s,
            u"INSERT INTO t_cadindic (cdindic, apelindic) VALUES (1, 'ZECA'), (2, 'BETO'), (3, 'CARLA')"_s,
        };
        for (const QString &sql : linhas)
            s.command(sql);
    }

    // Built on the fixture's session, so the lists see the rows of semear and whatever a test adds
    // through db().
    ListasDasVendas listas() { return ListasDasVendas(db()); }
};

struct CasoDeLista
{
    // Printed when the comparison fails, to tell which case of the loop it was.
    const char *nome;
    // A lambda gives the readings one signature even where they take an argument, such as true for
    // another order or 2 for the type to leave out.
    std::function<QList<ItemDaLista>(const ListasDasVendas &)> ler;
    // One text per row, in order. A blank name leaves nothing after the sign, as in "3=" for
    // company 3.
    QStringList esperado;
};

// Order counts as much as content here, since the string lists are compared element by element.
// Names sort as text: condition 20 (30/60) comes before 10 (A VISTA), a blank name comes first,
// and the two sellers called ANA follow each other by code, 5 then 8. An unmarked row passes
// TiposAtivos but not TiposMarcadosAtivos, so CARTAO is in the first list and missing from the
// second.
TEST_P(ListasDasVendasTest, EachListKeepsItsFilterAndOrder)
{
    // Among ANA's companies number 3 is left out although its short name is DEPOSITO: the name
    // that must not be blank is another column than the one listed. VALE is absent from
    // TiposDasVendas because no sale carries type 3.
    const CasoDeLista casos[] = {
        {"short names by code", [](const ListasDasVendas &l) { return l.ApelidosDasEmpresas(); },
         {u"1=CENTRO"_s, u"2=NORTE"_s, u"3=DEPOSITO"_s}},
        {"short names by short name", [](const ListasDasVendas &l) { return l.ApelidosDasEmpresas(true); },
         {u"1=CENTRO"_s, u"3=DEPOSITO"_s, u"2=NORTE"_s}},
        {"the user's companies with a name, his code trimmed",
         [](const ListasDasVendas &l) { return l.ApelidosDasEmpresasDoUsuario(u" ANA"_s); },
         {u"1=CENTRO"_s, u"2=NORTE"_s}},
        {"companies not marked inactive", [](const ListasDasVendas &l) { return l.ApelidosDasEmpresasAtivas(); },
         {u"1=CENTRO"_s, u"3=DEPOSITO"_s}},
        {"legal names by code", [](const ListasDasVendas &l) { return l.RazoesDasEmpresas(); },
         {u"1=LOJA CENTRO LTDA"_s, u"2=LOJA NORTE LTDA"_s, u"3="_s}},
        {"every seller by name, a blank one first", [](const ListasDasVendas &l) { return l.Vendedores(); },
         {u"7="_s, u"5=ANA"_s, u"8=ANA"_s, u"6=BIA"_s}},
        {"sellers with a name by name", [](const ListasDasVendas &l) { return l.VendedoresComNome(); },
         {u"5=ANA"_s, u"8=ANA"_s, u"6=BIA"_s}},
        {"sellers with a name by code", [](const ListasDasVendas &l) { return l.VendedoresComNome(true); },
         {u"5=ANA"_s, u"6=BIA"_s, u"8=ANA"_s}},
        {"active sellers", [](const ListasDasVendas &l) { return l.VendedoresAtivos(); },
         {u"7="_s, u"5=ANA"_s, u"8=ANA"_s}},
        {"conditions with a name", [](const ListasDasVendas &l) { return l.CondicoesComNome(); },
         {u"20=30/60"_s, u"10=A VISTA"_s}},
        {"every condition", [](const ListasDasVendas &l) { return l.Condicoes(); },
         {u"30="_s, u"20=30/60"_s, u"10=A VISTA"_s}},
        {"types not marked inactive, an unmarked one counted",
         [](const ListasDasVendas &l) { return l.TiposAtivos(); }, {u"2=CARTAO"_s, u"1=DINHEIRO"_s}},
        {"types not marked inactive but one", [](const ListasDasVendas &l) { return l.TiposAtivos(2); },
         {u"1=DINHEIRO"_s}},
        {"types marked active", [](const ListasDasVendas &l) { return l.TiposMarcadosAtivos(); }, {u"1=DINHEIRO"_s}},
        {"types some sale was paid with", [](const ListasDasVendas &l) { return l.TiposDasVendas(); },
         {u"1=DINHEIRO"_s, u"2=CARTAO"_s}},
        {"groups with a name by code", [](const ListasDasVendas &l) { return l.GruposComNome(); },
         {u"1=GRAOS"_s, u"2=LIMPEZA"_s}},
        {"every group by name", [](const ListasDasVendas &l) { return l.Grupos(); },
         {u"3="_s, u"1=GRAOS"_s, u"2=LIMPEZA"_s}},
    };
    const ListasDasVendas l = listas();
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the lists that are
    // off.
    for (const CasoDeLista &c : casos)
        EXPECT_EQ(test::TextosDaLista(c.ler(l)), c.esperado) << c.nome;
}

TEST_P(ListasDasVendasTest, TextListsAndCodes)
{
    const ListasDasVendas l = listas();
    EXPECT_EQ(l.Empresas(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(l.Empresas(true), (QList<int>{1, 2})) << "a blank name is no name";
    // Unlike ApelidosDasEmpresasDoUsuario, the list of codes keeps company 3 with its blank name.
    // The space after the user code is ignored in both.
    EXPECT_EQ(l.EmpresasDoUsuario(u"ANA "_s), (QList<int>{1, 2, 3}));
    // As a value the whole text is compared with the user column and matches no row; pasted into
    // the statement, its OR would hold for each row and bring companies back.
    EXPECT_TRUE(l.EmpresasDoUsuario(u"ANA' OR '1'='1"_s).isEmpty()) << "the user is a value, never SQL";
    // The customer lists span companies, since RECIFE comes from company 2. SAO PAULO appears once
    // for customers 10 and 11, and the blank city of customer 12 is dropped.
    EXPECT_EQ(l.CidadesDosClientes(), (QStringList{u"RECIFE"_s, u"SAO PAULO"_s}));
    EXPECT_EQ(l.EstadosDosClientes(), (QStringList{u"PE"_s, u"SP"_s}));
    EXPECT_EQ(l.BairrosDosClientes(u"SAO PAULO"_s), (QStringList{u"MOOCA"_s, u"SE"_s}));
    // Whole days: the last second of May counts, the first of June not.
    EXPECT_EQ(l.CidadesDasVendas(QDate(2026, 5, 1), QDate(2026, 5, 31)), (QStringList{u"SAO PAULO - SP"_s}));
    // A null QDate leaves that end of the period open. Only sale 102 lies up to 30 April; its
    // customer has a space as city and NULL as state, so nothing but the separator remains.
    EXPECT_EQ(l.CidadesDasVendas(QDate(), QDate(2026, 4, 30)), (QStringList{u" - "_s}));
    EXPECT_TRUE(l.CidadesDasVendas(QDate(), QDate(2026, 4, 30), true).isEmpty()) << "a blank city left out";
    // Distinct texts are counted: sales 100 and 101 share "SAO PAULO - SP" and sale 102 gives the
    // blank one.
    EXPECT_EQ(l.CidadesDasVendas(QDate(), QDate()).size(), 2) << "a customer of another company is no buyer";
    // TIO stands on items of two companies and is listed once; the brand of FEIJAO is a space and
    // gives no entry.
    EXPECT_EQ(l.Marcas(), (QStringList{u"OMO"_s, u"TIO"_s}));
    EXPECT_EQ(l.CodigoDoVendedor(u"ANA"_s), 8) << "the highest code of the name";
    EXPECT_FALSE(l.CodigoDoVendedor(u"ZE"_s));
}

TEST_P(ListasDasVendasTest, TheFieldsOfOneRowAndNothingForAMissingOne)
{
    const ListasDasVendas l = listas();
    const std::optional<DadosDaEmpresa> centro = l.Empresa(1);
    ASSERT_TRUE(centro);
    // The flag is stored as 's' and expected as 'S', so the reading has to turn it to upper case.
    EXPECT_EQ(QStringList({centro->deemp, centro->fantemp, centro->apelido, centro->cnpj, centro->cep, centro->represn,
                           centro->caminhoNfc, centro->caminhoNfe}),
              (QStringList{u"LOJA CENTRO LTDA"_s, u"LOJA CENTRO"_s, u"CENTRO"_s, u"12345678000195"_s, u"01001000"_s, u"S"_s,
                           u"/nfc"_s, u"/nfe"_s}));
    EXPECT_FALSE(l.Empresa(9));
    EXPECT_EQ(l.RazaoDaEmpresa(2), u"LOJA NORTE LTDA"_s);
    // QString() equals an empty string, so this holds whether the answer is null or just empty.
    EXPECT_EQ(l.RazaoDaEmpresa(9), QString());

    const std::optional<DadosDoCliente> joao = l.Cliente(10, 1);
    ASSERT_TRUE(joao);
    EXPECT_EQ(joao->decli, u"JOAO"_s);
    // Stored with a space at both ends, which the reading removes.
    EXPECT_EQ(joao->email, u"joao@loja.com.br"_s);
    EXPECT_EQ(joao->tabelaDePreco, 3);
    EXPECT_EQ(joao->endereco + u", "_s + joao->numero, u"RUA A, 10"_s);
    const std::optional<DadosDoCliente> norte = l.ClientePorCodigo(13);
    ASSERT_TRUE(norte);
    EXPECT_EQ(norte->cdemp, 2) << "by code alone, whatever the company";
    // Customer 11 exists, but in company 1: code and company must both match.
    EXPECT_FALSE(l.Cliente(11, 2));
    EXPECT_FALSE(l.ClientePorCodigo(99));
    EXPECT_EQ(l.NomeDoCliente(11), u"MARIA"_s);
    EXPECT_EQ(l.NomeDoCliente(99), QString());

    const std::optional<DadosDoVendedor> ana = l.Vendedor(5);
    ASSERT_TRUE(ana);
    EXPECT_EQ(ana->tipoDeComissao, u"V"_s);
    // Both sides are brought to Currency, so the result does not hang on the type in which the
    // driver delivers the decimal.
    EXPECT_EQ(Currency::fromVariant(ana->comissao), *Currency::parseInvariant(u"2.5"_s));
    EXPECT_EQ(l.NomeDoVendedor(6), u"BIA"_s);
    EXPECT_EQ(l.NomeDoVendedor(99), QString());

    const std::optional<DadosDoTipo> dinheiro = l.Tipo(1);
    ASSERT_TRUE(dinheiro);
    EXPECT_TRUE(dinheiro->negaDesconto && dinheiro->quita && dinheiro->ativo);
    EXPECT_EQ(dinheiro->descontoMaximo, Currency::fromInt(5));
    EXPECT_EQ(dinheiro->duplicatas, u"P"_s);
    const std::optional<DadosDoTipo> cartao = l.Tipo(2);
    ASSERT_TRUE(cartao);
    // NULL has to stay an empty optional; turned into 0 it would read as a maximum of zero.
    EXPECT_FALSE(cartao->descontoMaximo) << "no maximum is no limit";
    EXPECT_TRUE(cartao->ativo) << "an unmarked type is active";
    EXPECT_FALSE(l.Tipo(3)->ativo);
    EXPECT_FALSE(l.Tipo(9));
    EXPECT_EQ(l.NomeDoTipo(3), u"VALE"_s);
    EXPECT_EQ(l.NomeDaCondicao(20), u"30/60"_s);
    EXPECT_EQ(l.ImpressaoDaCondicao(20), u"S"_s);
    EXPECT_EQ(l.ImpressaoDaCondicao(10), QString());
    // Condition 20 has one row in t_fpgto2, condition 10 has none.
    EXPECT_TRUE(l.CondicaoTemParcelas(20));
    EXPECT_FALSE(l.CondicaoTemParcelas(10));

    const std::optional<DadosDoItem> arroz = l.Item(40, 1);
    ASSERT_TRUE(arroz);
    EXPECT_TRUE(arroz->abreComposicao);
    EXPECT_EQ(arroz->grupoDaComposicao, 2);
    EXPECT_EQ(arroz->maximoDaComposicao, 3);
    EXPECT_EQ(l.ItemPorCodigo(43)->cdemp, 2);
    EXPECT_EQ(l.ItemPorCodigo(43)->undven, u"SC"_s);
    EXPECT_FALSE(l.Item(41, 2));
    const QList<ItemDoGrupo> graos = l.ItensDoGrupo(1);
    // Group 1 reaches across companies: items 40 and 42 of company 1 and 43 of company 2. By name
    // alone FEIJAO would come last, so the order expected below is not alphabetical. The assertion
    // also keeps first() and last() off an empty list.
    ASSERT_EQ(graos.size(), 3);
    EXPECT_EQ(graos.first().cditem, 40);
    EXPECT_EQ(graos.last().deitem, u"ARROZ NORTE"_s);
}

// BIA is listed although she is not active, because having sold in the period is what counts. The
// names from t_cadindic come by name, BETO (2) before ZECA (1), without CARLA, to whom no sale
// points.
TEST_P(ListasDasVendasTest, TheConsultationListsThePeriodsOrders)
{
    const consulta::ListasDaConsulta l(db());
    EXPECT_EQ(test::TextosDaLista(l.VendedoresDoPeriodo(std::nullopt, QDate(2026, 5, 1), QDate(2026, 5, 31))),
              (QStringList{u"5=ANA"_s, u"6=BIA"_s}));
    EXPECT_EQ(test::TextosDaLista(l.VendedoresDoPeriodo(2, QDate(2026, 5, 1), QDate(2026, 5, 31))), (QStringList{u"6=BIA"_s}));
    EXPECT_EQ(test::TextosDaLista(l.IndicadoresDoPeriodo(QDate(2026, 5, 1), QDate(2026, 5, 31))),
              (QStringList{u"2=BETO"_s, u"1=ZECA"_s}));
    // Sale 103 falls in this open-ended period, but its indicpor is NULL and yields no row.
    EXPECT_TRUE(l.IndicadoresDoPeriodo(QDate(2026, 6, 1), QDate()).isEmpty());
    // The filter travels as SQL text with its own leading AND, next to the value for its
    // placeholder. Company 2 leaves only sale 101, paid with type 2.
    EXPECT_EQ(test::TextosDaLista(l.TiposDaConsulta({u" AND t_vendas.cdemp_v = ?"_s, {2}})), (QStringList{u"2=CARTAO"_s}));
}

// Order 100 of JOAO: two lines at the list price 10 (one on promotion at 8,
// the other with minimum 9) and a raw-material line left out, a grouping
// note, a vehicle; order 102 of the walk-in consumer with its delivery address.
TEST_P(ListasDasVendasTest, TheDetailsOfTheChosenOrder)
{
    Session &s = db();
    // mp is N, NULL and S on the three lines. Only S keeps a line out of the sums, so NULL has to
    // be handled like N.
    s.command(u"INSERT INTO t_itsven (registro, nrven_iv, empven, cditem_iv, qtdesol_iv, precven_iv, precopromo, "
              "precmin_iv, mp) VALUES (1, 100, 1, 40, 2, 10, 8, 7, 'N'), (2, 100, 1, 41, 1, 10, 0, 9, NULL), "
              "(3, 100, 1, 42, 5, 100, 0, 100, 'S')"_s);
    s.command(u"INSERT INTO t_obsagup (nrven, empven, obsagrup) VALUES (100, 1, 'AGRUPADO COM 101')"_s);
    s.command(u"INSERT INTO t_veiculos (numdoc, empdoc) VALUES (100, 1)"_s);
    s.command(u"INSERT INTO t_endent (cdemp, nrven, ende, bair, cida, complem, pref) VALUES (1, 102, 'RUA B, 5', 'CENTRO', 'OSASCO', "
              "'', 'PERTO DA PRACA')"_s);
    const consulta::ListasDaConsulta l(s);
    // The customer's key goes along with the order's; with false at the end the address comes from
    // the customer's row.
    const consulta::DetalheDoPedido d = l.Detalhe(100, 1, 10, 1, false);
    EXPECT_EQ(d.endereco, u"RUA A, 10 - SE, SAO PAULO"_s);
    EXPECT_EQ(d.observacaoDoAgrupamento, u"AGRUPADO COM 101"_s);
    // 2 x 10 + 1 x 10 = 30: the promotion does not lower the list price.
    EXPECT_EQ(d.precoDeLista, Currency::fromInt(30));
    // 2 x 8 + 1 x 9 = 25: the promotion price 8 takes the place of the first line's minimum of 7,
    // while a promotion price of 0 counts as none and leaves the minimum 9 in force.
    EXPECT_EQ(d.precoMinimo, Currency::fromInt(25));
    EXPECT_TRUE(d.temVeiculos);
    EXPECT_FALSE(d.temItensPendentes);
    // With true the address comes from the order's row in t_endent, and the empty complem adds
    // nothing to the text. The order has no item lines and no note, hence the zero price and the
    // empty optional below.
    const consulta::DetalheDoPedido consumidor = l.Detalhe(102, 1, 12, 1, true);
    EXPECT_EQ(consumidor.endereco, u"RUA B, 5 - CENTRO, OSASCO"_s);
    EXPECT_EQ(consumidor.referencia, u"PERTO DA PRACA"_s);
    EXPECT_FALSE(consumidor.observacaoDoAgrupamento);
    EXPECT_EQ(consumidor.precoDeLista, Currency());
}

VX_DB_TEST_SUITE(ListasDasVendasTest);

} // namespace
