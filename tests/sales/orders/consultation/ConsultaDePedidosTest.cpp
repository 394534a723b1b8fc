/*
 * Checks the order consultation against a database by working out each answer a second time in
 * plain C++ over the fixture's orders. A filter and a user go through ClausulaDaConsulta::Montar,
 * which yields SQL text with its bound values; that one clause then feeds the paged list, the
 * totals or a query plan. Filter cases compare sets of order numbers, while the totals are added
 * up by hand and again from the listed rows. Other tests write cash entries or a long sales
 * history first, because their answers depend on those extra rows. The date reading and period
 * rights are tested last, with no session at all.
 */
#include "core/db/Session.h"
#include "core/migration/EsquemaBase.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "sales/orders/consultation/ClausulaDaConsulta.h"
#include "sales/orders/consultation/ConsultaDePedidos.h"
#include "sales/orders/consultation/PagamentosDoPedido.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"
#include "tests/support/LinhasDoPlano.h"

#include <QSet>

#include <functional>

using namespace Qt::StringLiterals;
using namespace vx::sales::consulta;

namespace vx::test {
namespace {

using Predicado = std::function<bool(const PedidoDoFixture &)>;

// Both ends belong to the period. An order without a valid date matches no period, just as a NULL
// date fails a range test in SQL.
bool periodo(const QDate &d, QDate ini, QDate fin)
{
    return d.isValid() && d >= ini && d <= fin;
}

// Two status codes count as open. The filter cases and the hand-made totals share this rule, so
// changing it moves both expectations.
bool aberto(const PedidoDoFixture &p)
{
    return p.status == u"A"_s || p.status == u"B"_s;
}

// One filter state: ajuste changes a default filter and an administrator user, and esperado says
// which fixture orders must come back. The two members with defaults come last so that most cases
// can leave them out; a case that sets nenhum has to spell out porAgrupamento as well.
struct Caso
{
    const char *nome;
    std::function<void(FiltroDaConsulta &, UsuarioDaConsulta &)> ajuste;
    Predicado esperado;
    std::optional<bool> porAgrupamento = std::nullopt;
    bool nenhum = false; // a state that selects no order at all
};

// Pairs the two ways to an answer: consultar goes through the clause and the paged SQL, esperados
// through a predicate over the fixture in memory. Both return sets of order numbers, so order and
// company are not compared here.
class ConsultaDePedidosTest : public ConsultaDbTest
{
protected:
    // Collects a whole result by following page keys until a page comes back short. With 40
    // matches and a page of 7 it reads five full pages and a last one of 5. When the count is an
    // exact multiple of the page size, one more, empty page ends the loop. The page size must be
    // above zero, since a size of 0 would never look short and the key would be taken from an
    // empty list.
    QSet<int> consultar(const FiltroDaConsulta &filtro, const UsuarioDaConsulta &usuario,
                        std::optional<bool> porAgrupamento = std::nullopt, OrdemDaLista ordem = OrdemDaLista::Pedido,
                        int pagina = 1000)
    {
        const Clausula c = ClausulaDaConsulta(db().dialect(), usuario).Montar(filtro, porAgrupamento);
        ConsultaDePedidos consulta(db());
        QSet<int> achados;
        std::optional<ChaveDaPagina> depois;
        const int nr = ConsultaDePedidos::Coluna(u"nrven_v"_s);
        for (;;) {
            const QList<QVariantList> linhas = consulta.Pagina(c, ordem, depois, pagina);
            for (const QVariantList &l : linhas) {
                const int n = l.value(nr).toInt();
                // A set would swallow a repeated order, so the repeat is reported before the
                // insert. The check looks at the number alone and therefore needs order numbers
                // that are unique across the companies.
                EXPECT_FALSE(achados.contains(n)) << "pedido repetido " << n;
                achados.insert(n);
            }
            // Leaving here on a short or empty page also guarantees that the last row used for the
            // next key exists.
            if (linhas.size() < pagina)
                break;
            // The key must be built for the same ordering that the next page is asked for; a key
            // of another ordering would resume at the wrong place.
            depois = ConsultaDePedidos::ChaveDe(linhas.last(), ordem);
        }
        return achados;
    }
    QSet<int> esperados(const Predicado &p) const
    {
        QSet<int> s;
        for (const PedidoDoFixture &pedido : pedidos())
            if (p(pedido))
                s.insert(pedido.nrven);
        return s;
    }
};

// Each case starts from a fresh filter, so no state leaks from one into the next. The traces carry
// the case name, which is what identifies a failure inside the loop.
TEST_P(ConsultaDePedidosTest, CadaFiltroSelecionaOsPedidosDoSeuEstado)
{
    const QDate ini(2025, 12, 1), fin(2026, 1, 31);
    const auto noPeriodo = [ini, fin](const PedidoDoFixture &p) { return periodo(p.emissao, ini, fin); };
    // Filter texts are written as the boxes hold them, not as the columns store them. The text
    // "002 - LOJA" has to match salesperson 2, "V " has to match the delivery code V, and
    // "AB-12/3" and "AB123" have to find the same orders.
    const QList<Caso> casos = {
        {"neutro", [](auto &, auto &) {}, [](const auto &) { return true; }},
        {"status A inclui B", [](auto &f, auto &) { f.status = u"A"_s; }, aberto},
        {"status E da empresa 1",
         [](auto &f, auto &) {
             f.status = u"E"_s;
             // The two conditions narrow each other: an order with status E in company 2 must stay
             // out.
             f.empresa = u"1"_s;
         },
         [](const auto &p) { return p.status == u"E"_s && p.empresa == 1; }},
        {"periodo de emissao",
         [](auto &f, auto &) {
             f.ini = u"01/12/2025"_s;
             f.fin = u"31/01/2026"_s;
         },
         noPeriodo},
        {"periodo pela efetivacao",
         [](auto &f, auto &) {
             f.ini = u"01/12/2025"_s;
             f.fin = u"31/01/2026"_s;
             // The bounds equal those of the previous case and only the compared date changes, so
             // an order issued inside the period but made effective outside it must drop out.
             f.tipoData = DataDoPeriodo::Efetivado;
         },
         [ini, fin](const auto &p) { return periodo(p.efetivacao, ini, fin); }},
        {"cancelados pela data do status, por agrupamento",
         [](auto &f, auto &) {
             f.status = u"C"_s;
             // For cancelled orders the start is held against the status date instead of the issue
             // date. An order issued in May 2025 and cancelled in July 2025 is therefore expected.
             // With grouping set to true, the reason must also be filled in.
             f.ini = u"01/06/2025"_s;
         },
         [](const auto &p) {
             return p.status == u"C"_s && !p.motivo.isEmpty() && p.dataStatus >= QDate(2025, 6, 1);
         },
         true},
        {"cancelados sem os agrupados",
         [](auto &f, auto &) {
             f.status = u"C"_s;
             f.ini = u"01/06/2025"_s;
         },
         [](const auto &p) {
             // With grouping set to false, orders whose reason starts with this text are left out,
             // and the cancellation date must reach the start as well as the status date. Unlike
             // the case before, a blank reason does not exclude an order by itself.
             return p.status == u"C"_s && !p.motivo.startsWith(u"VENDA AGRUPADA NO PEDIDO NR."_s) &&
                    p.dataStatus >= QDate(2025, 6, 1) && p.cancelamento >= QDate(2025, 6, 1);
         },
         false},
        {"referencia com separadores",
         [](auto &f, auto &) { f.referencia = u"AB-12/3"_s; },
         [](const auto &p) { return !p.referencia.isEmpty(); }},
        {"referencia sem separadores",
         [](auto &f, auto &) { f.referencia = u"AB123"_s; },
         [](const auto &p) { return !p.referencia.isEmpty(); }},
        {"referencia pela placa do pedido", [](auto &f, auto &) { f.referencia = u"ABC1D23"_s; },
         [](const auto &p) { return p.nrven == 1005; }},
        {"cidade com hifen", [](auto &f, auto &) { f.cidade = u"Embu-Guaçu - SP"_s; },
         [](const auto &p) { return p.cliente == 11 || p.cliente == 13; }},
        {"cidade simples", [](auto &f, auto &) { f.cidade = u"MANAUS - AM"_s; },
         [](const auto &p) { return p.cliente == 12; }},
        {"usuario do mes nao volta a dezembro do ano anterior",
         [](auto &f, auto &u) {
             // The user is filled by position, so a new member in the middle of that type would
             // shift the rights in these cases. Here the month right is on and today is
             // 10/03/2026: the requested 01/12/2025 must be raised to 01/03/2026, even though
             // December is the larger month number.
             u = UsuarioDaConsulta{u"ANA"_s, false, true, true, false, false, QDate(2026, 3, 10)};
             f.ini = u"01/12/2025"_s;
         },
         [](const auto &p) { return p.emissao >= QDate(2026, 3, 1); }},
        {"usuario do dia consulta hoje",
         [](auto &f, auto &u) {
             // The day right replaces the requested start with today, so asking from 01/01/2025
             // must bring just the orders issued on 09/03/2026. The fixture needs at least one
             // order on that date, or the check for empty expectations fails.
             u = UsuarioDaConsulta{u"ANA"_s, false, true, false, true, false, QDate(2026, 3, 9)};
             f.ini = u"01/01/2025"_s;
         },
         [](const auto &p) { return p.emissao == QDate(2026, 3, 9); }},
        {"empresas do usuario",
         [](auto &, auto &u) { u = UsuarioDaConsulta{u"ANA"_s, false, false, false, false, false, QDate(2026, 3, 10)}; },
         [](const auto &p) { return p.empresa == 1; }},
        {"empresa fora das do usuario",
         [](auto &f, auto &u) {
             // Without the all-companies right this user sees company 1. Asking for company 2 must
             // give an empty result, not fall back to the orders of company 1.
             u = UsuarioDaConsulta{u"ANA"_s, false, false, false, false, false, QDate(2026, 3, 10)};
             f.empresa = u"2"_s;
         },
         [](const auto &) { return false; }, std::nullopt, true},
        {"todas as empresas pelo direito",
         [](auto &, auto &u) { u = UsuarioDaConsulta{u"ANA"_s, false, true, false, false, false, QDate(2026, 3, 10)}; },
         [](const auto &) { return true; }},
        {"vendas", [](auto &f, auto &) { f.tipo = TipoDeRegistro::Vendas; },
         [](const auto &p) { return p.troca != u"S"_s; }},
        {"trocas", [](auto &f, auto &) { f.tipo = TipoDeRegistro::Trocas; },
         [](const auto &p) { return p.troca == u"S"_s; }},
        {"com desconto", [](auto &f, auto &) { f.desconto = FiltroDeDesconto::ComDesconto; },
         [](const auto &p) { return !p.desconto.isZero(); }},
        {"sem desconto", [](auto &f, auto &) { f.desconto = FiltroDeDesconto::SemDesconto; },
         [](const auto &p) { return p.desconto.isZero(); }},
        {"ocultar nao comissionados", [](auto &f, auto &) { f.naoComissionados = true; },
         [](const auto &p) { return p.tipoPagto != 2; }},
        {"so cupom", [](auto &f, auto &) { f.soCupom = true; },
         [](const auto &p) { return p.documento == u"CUP"_s; }},
        {"so com nota", [](auto &f, auto &) { f.soNota = true; }, [](const auto &p) { return p.temNota; }},
        {"so entregues", [](auto &f, auto &) { f.soEntregues = true; },
         [](const auto &p) { return p.situacao == u"O"_s; }},
        {"drc maior que zero", [](auto &f, auto &) { f.soComDrc = true; },
         [](const auto &p) {
             // The comparison is strict and exchanges are left out. In raw units, a total of 10000
             // against a list price of 12000 is not selected, while a list price of 12001 is.
             return p.troca != u"S"_s && p.total + Currency::fromRaw(2000) < p.precoDeLista;
         }},
        {"nao autorizados", [](auto &f, auto &) { f.naoAutorizados = true; },
         [](const auto &p) { return p.autorizado == u"N"_s; }},
        {"nao opinaram inclui sem avaliacao", [](auto &f, auto &) { f.atendimento = u"0 - Não opinaram"_s; },
         [](const auto &p) { return p.avaliacao.value_or(0) == 0; }},
        {"avaliacao bom", [](auto &f, auto &) { f.atendimento = u"3 - Bom"_s; },
         [](const auto &p) { return p.avaliacao == 3; }},
        {"todas as avaliacoes", [](auto &f, auto &) { f.atendimento = u"< Todos >"_s; },
         [](const auto &) { return true; }},
        {"motorista", [](auto &f, auto &) { f.motorista = u"7"_s; },
         [](const auto &p) { return p.motorista == 7; }},
        {"entrega", [](auto &f, auto &) { f.entrega = u"V "_s; }, [](const auto &p) { return p.entrega == u"V"_s; }},
        {"item sem caixa nem acento exato", [](auto &f, auto &) { f.item = u"feijão"_s; },
         [](const auto &p) { return p.item.startsWith(u"FEIJ"_s); }},
        {"vendedor", [](auto &f, auto &) { f.vendedor = u"002 - LOJA"_s; },
         [](const auto &p) { return p.vendedor == 2; }},
        {"condicao e tipo",
         [](auto &f, auto &) {
             // Two boxes at once must both hold, each matched by the number in front of its dash:
             // condition 2 together with payment type 1.
             f.condicao = u"002 - 30 DIAS"_s;
             f.tipoPagto = u"001 - DINHEIRO"_s;
         },
         [](const auto &p) { return p.condicao == 2 && p.tipoPagto == 1; }},
        {"indicador", [](auto &f, auto &) { f.indicador = u"004 - ARQUITETA"_s; },
         [](const auto &p) { return p.indicador == 4; }},
        {"obra", [](auto &f, auto &) { f.obra = u" OB1 "_s; }, [](const auto &p) { return p.obra == u"OB1"_s; }},
        {"numero do pedido", [](auto &f, auto &) { f.pedido = u"1010"_s; },
         [](const auto &p) { return p.nrven == 1010; }},
        {"numero da venda externa",
         [](auto &f, auto &) {
             f.pedido = u"5012"_s;
             // With this flag the typed number is looked up as the external sale number, so 5012
             // has to lead to order 1012.
             f.vendaExterna = true;
         },
         [](const auto &p) { return p.nrven == 1012; }},
        {"cliente da sua empresa comeca no mes",
         [](auto &f, auto &) {
             // No date is given, yet only orders from 1 March 2026 on are expected: a client
             // search starts at the current month. PeriodoDaConsulta pins the same rule without a
             // database in its rows for client 50.
             f.cliente = u"11"_s;
             f.empresaDoCliente = u"1"_s;
         },
         [](const auto &p) { return p.cliente == 11 && p.emissao >= QDate(2026, 3, 1); }},
        {"cliente de outra empresa",
         [](auto &f, auto &) {
             // A client code counts only together with its company. Client 12 does have orders, as
             // the simple city case shows, but none under client company 1.
             f.cliente = u"12"_s;
             f.empresaDoCliente = u"1"_s;
         },
         [](const auto &) { return false; }, std::nullopt, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        FiltroDaConsulta filtro;
        // The administrator is the starting point, so a case about user rights has to replace the
        // whole user in its ajuste.
        UsuarioDaConsulta usuario = administrador();
        caso.ajuste(filtro, usuario);
        const QSet<int> esperado = esperados(caso.esperado);
        // Each state must tell orders apart in this fixture.
        EXPECT_EQ(esperado.isEmpty(), caso.nenhum);
        // A predicate that keeps every order would pass even if the filter were ignored, so a case
        // must leave at least one order out. The exceptions are the neutral case and names
        // starting with "tod"; a new case that is meant to select everything needs such a name.
        EXPECT_TRUE(caso.nenhum || esperado.size() < pedidos().size() || caso.ajuste == nullptr ||
                    QByteArray(caso.nome) == "neutro" || QByteArray(caso.nome).startsWith("tod"));
        EXPECT_EQ(consultar(filtro, usuario, caso.porAgrupamento), esperado);
    }
}

TEST_P(ConsultaDePedidosTest, TextoHostilNaoMudaAConsulta)
{
    // Were this text made part of the SQL, its quote would end the literal and the OR would hold
    // for every row. An empty result therefore shows that it was compared as a plain value.
    const QString hostil = u"x' OR '1'='1"_s;
    const QList<std::function<void(FiltroDaConsulta &)>> caixasDeTexto = {
        [&](auto &f) { f.referencia = hostil; },
        [&](auto &f) { f.obra = hostil; },
        [&](auto &f) { f.item = hostil; },
        [&](auto &f) { f.cidade = hostil + u" - SP"_s; },
        [&](auto &f) { f.entrega = hostil; },
    };
    for (const auto &ajuste : caixasDeTexto) {
        FiltroDaConsulta f;
        ajuste(f);
        EXPECT_TRUE(consultar(f, administrador()).isEmpty());
    }
    // The code boxes take digits only: anything else is refused before a
    // statement is built.
    const QList<std::function<void(FiltroDaConsulta &)>> caixasDeCodigo = {
        [&](auto &f) { f.pedido = hostil; },         [&](auto &f) { f.cliente = hostil; },
        [&](auto &f) { f.motorista = hostil; },      [&](auto &f) { f.empresa = hostil; },
        [&](auto &f) { f.vendedor = hostil; },       [&](auto &f) { f.condicao = hostil; },
        [&](auto &f) { f.tipoPagto = hostil; },      [&](auto &f) { f.indicador = hostil; },
        [&](auto &f) { f.atendimento = hostil; },    [&](auto &f) { f.ini = hostil; },
    };
    // The rating and the start date stand in this list too, as the text holds neither a rating
    // code nor a date. The error has to come from Montar itself, which works from the dialect and
    // the user and runs no query.
    for (const auto &ajuste : caixasDeCodigo) {
        FiltroDaConsulta f;
        ajuste(f);
        EXPECT_THROW(ClausulaDaConsulta(db().dialect(), administrador()).Montar(f), Error);
    }
    // Nothing reached the tables: every order is still there.
    EXPECT_EQ(consultar(FiltroDaConsulta{}, administrador()).size(), pedidos().size());
}

TEST_P(ConsultaDePedidosTest, PaginasPorChaveVisitamCadaPedidoUmaVezEmOrdem)
{
    // Many orders can share a client or a salesperson, and pages of 7 can end in the middle of
    // such a run. The page key must then tell equal names apart: a repeated order fails inside
    // consultar, a skipped one in the comparison below.
    for (OrdemDaLista ordem : {OrdemDaLista::Pedido, OrdemDaLista::Cliente, OrdemDaLista::Vendedor}) {
        const QSet<int> todos = consultar(FiltroDaConsulta{}, administrador(), std::nullopt, ordem, 7);
        EXPECT_EQ(todos, esperados([](const auto &) { return true; }));
    }
    // The pages of the order list come in descending number.
    const Clausula c = ClausulaDaConsulta(db().dialect(), administrador()).Montar(FiltroDaConsulta{});
    // Fetches two pages by hand to fix the seam between them: 1040, 1039 and 1038 come first, and
    // the key of 1038 must resume at 1037, neither repeating 1038 nor skipping an order.
    ConsultaDePedidos consulta(db());
    const QList<QVariantList> primeira = consulta.Pagina(c, OrdemDaLista::Pedido, std::nullopt, 3);
    ASSERT_EQ(primeira.size(), 3);
    const int nr = ConsultaDePedidos::Coluna(u"nrven_v"_s);
    EXPECT_EQ(primeira[0].value(nr).toInt(), 1040);
    EXPECT_EQ(primeira[2].value(nr).toInt(), 1038);
    const QList<QVariantList> segunda =
        consulta.Pagina(c, OrdemDaLista::Pedido, ConsultaDePedidos::ChaveDe(primeira.last(), OrdemDaLista::Pedido), 3);
    ASSERT_FALSE(segunda.isEmpty());
    EXPECT_EQ(segunda[0].value(nr).toInt(), 1037);
}

TEST_P(ConsultaDePedidosTest, PaginaTrazOsPagamentosDeCadaPedidoPorNumeroEEmpresa)
{
    // Holds copies of the first three orders with status E. The references taken below point into
    // this list, so nothing may be appended to it after they are bound.
    QList<PedidoDoFixture> efetivos;
    for (const PedidoDoFixture &p : pedidos())
        if (p.status == u"E"_s && efetivos.size() < 3)
            efetivos << p;
    ASSERT_EQ(efetivos.size(), 3);
    const PedidoDoFixture &dois = efetivos[0], &outroTipo = efetivos[1], &proprio = efetivos[2];
    const QString pg = u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, VALOR) VALUES (?, ?, ?, ?, 10)"_s;
    // Two entries of the order's own payment type: only their number makes this order mixed.
    db().command(pg, {dois.empresa, dois.nrven, dois.empresa, dois.tipoPagto});
    db().command(pg, {dois.empresa, dois.nrven, dois.empresa, dois.tipoPagto});
    // A single entry of a type other than the order's: here only the type makes it mixed.
    db().command(pg, {outroTipo.empresa, outroTipo.nrven, outroTipo.empresa, outroTipo.tipoPagto == 1 ? 2 : 1});
    // One entry of the order's own type, so this order is not mixed. The entry written next uses 3
    // minus the company, which swaps 1 and 2. If entries were joined by number alone, this order
    // would count two payments and turn mixed.
    db().command(pg, {proprio.empresa, proprio.nrven, proprio.empresa, proprio.tipoPagto});
    // An entry of the same number in the other company is not this order's.
    db().command(pg, {3 - proprio.empresa, proprio.nrven, 3 - proprio.empresa, proprio.tipoPagto == 1 ? 2 : 1});

    const Clausula c = ClausulaDaConsulta(db().dialect(), administrador()).Montar(FiltroDaConsulta{});
    const QList<QVariantList> linhas = ConsultaDePedidos(db()).Pagina(c, OrdemDaLista::Pedido, std::nullopt, 1000);
    const int nr = ConsultaDePedidos::Coluna(u"nrven_v"_s), emp = ConsultaDePedidos::Coluna(u"cdemp_v"_s),
              qtde = ConsultaDePedidos::Coluna(u"QtdePagamentos"_s), caixa = ConsultaDePedidos::Coluna(u"cdtpg_cx"_s),
              tipo = ConsultaDePedidos::Coluna(u"cdtpg_v"_s);
    const struct
    {
        const PedidoDoFixture *pedido;
        int pagamentos;
        bool misto;
    } casos[] = {{&dois, 2, true}, {&outroTipo, 1, true}, {&proprio, 1, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pedido->nrven);
        // Looks for number and company together, the same pair that ties cash entries to their
        // order.
        const auto l = std::find_if(linhas.begin(), linhas.end(), [&](const QVariantList &x) {
            return x.value(nr).toInt() == caso.pedido->nrven && x.value(emp).toInt() == caso.pedido->empresa;
        });
        ASSERT_NE(l, linhas.end());
        EXPECT_EQ(l->value(qtde).toInt(), caso.pagamentos);
        // An order is mixed when it has more than one entry or when its entry's type differs from
        // its own. The rule is worked out here from the listed columns and then compared with
        // Misto, which asks the database by itself, so the list and the detail cannot drift apart
        // unnoticed.
        const bool misto = l->value(qtde).toInt() > 1 || l->value(caixa).toString() != l->value(tipo).toString();
        EXPECT_EQ(misto, caso.misto);
        EXPECT_EQ(PagamentosDoPedido(db()).Misto(caso.pedido->nrven, caso.pedido->empresa, caso.pedido->tipoPagto),
                  caso.misto)
            << "the space bar opens the detail of exactly the orders coloured as mixed";
    }
    // An order without cash entries keeps none and its own type.
    const auto sem = std::find_if(linhas.begin(), linhas.end(), [&](const QVariantList &x) {
        return x.value(qtde).toInt() == 0;
    });
    // With no entries the cash type column must repeat the order's own type; otherwise the rule
    // above would mark an unpaid order as mixed.
    ASSERT_NE(sem, linhas.end());
    EXPECT_EQ(sem->value(caixa).toString(), sem->value(tipo).toString());
}

TEST_P(ConsultaDePedidosTest, FigurasIgualamASomaLinhaALinha)
{
    // Salesperson 2 is the shop itself, and its sales enter the open and effective sums only on
    // request. Both settings run over the same clause, so only those sums and the figures derived
    // from them may change.
    for (bool somarLoja : {false, true}) {
        SCOPED_TRACE(somarLoja ? "somando o vendedor loja" : "sem o vendedor loja");
        FiltroDaConsulta filtro;
        filtro.ini = u"01/06/2025"_s;
        const Clausula c = ClausulaDaConsulta(db().dialect(), administrador()).Montar(filtro);
        const TotaisDaConsulta t = ConsultaDePedidos(db()).Totais(c, somarLoja);

        // By hand over the orders written.
        TotaisDaConsulta m;
        for (const PedidoDoFixture &p : pedidos()) {
            // The filter has a start and no end, so this single comparison covers the whole
            // period.
            if (p.emissao < QDate(2025, 6, 1))
                continue;
            const bool conta = somarLoja || p.vendedor != 2;
            // Each order is rounded before it is added, and the order of these steps shows in the
            // result: three totals of 10.004 give 30.00 this way, but 30.01 if rounded after
            // adding.
            const Currency total = Arredonda(p.total, 2);
            ++m.pedidos;
            if (p.status == u"E"_s) {
                if (conta)
                    m.efe += total;
                // Counted outside the condition, so a shop order still raises the number of orders
                // that divides the average ticket, even when its amount is left out.
                ++m.naoCancelados;
            } else if (aberto(p)) {
                if (conta)
                    m.abe += total;
                // Down payments are taken from open orders only, without rounding, and include
                // those of the shop whatever the setting.
                m.entradas += p.entrada;
                ++m.naoCancelados;
            } else {
                // Whatever is neither effective nor open lands here, and the shop's cancelled
                // orders are summed in both settings.
                m.canc += total;
            }
            m.lr += Arredonda(p.lr, 2);
            // An order without a rating shares slot 0 with those rated 0, matching the filter case
            // for customers who gave no opinion.
            ++m.avaliacoes[p.avaliacao.value_or(0)];
            // Subtotal and discounts leave the shop out in both settings, unlike the sums above,
            // and skip cancelled orders.
            if (p.status != u"C"_s && p.vendedor != 2) {
                m.subTotal += p.produtos;
                m.descontos += p.desconto;
            }
        }
        // Stops the test if the period holds no order, since comparing zeros with zeros would
        // prove nothing.
        ASSERT_GT(m.pedidos, 0);
        EXPECT_EQ(t.abe, m.abe);
        EXPECT_EQ(t.efe, m.efe);
        EXPECT_EQ(t.canc, m.canc);
        EXPECT_EQ(t.lr, m.lr);
        EXPECT_EQ(t.entradas, m.entradas);
        EXPECT_EQ(t.subTotal, m.subTotal);
        EXPECT_EQ(t.descontos, m.descontos);
        EXPECT_EQ(t.pedidos, m.pedidos);
        EXPECT_EQ(t.naoCancelados, m.naoCancelados);
        for (int nota = 0; nota <= 5; ++nota)
            EXPECT_EQ(t.avaliacoes[nota], m.avaliacoes[nota]) << nota;
        // The down payments reduce the open amount and the total but not the average ticket. With
        // 300 open, 100 paid down, 200 effective and 4 orders not cancelled, these give 200, 400
        // and 125.
        EXPECT_EQ(t.EmAberto(), m.abe - m.entradas);
        EXPECT_EQ(t.Total(), Arredonda(m.abe - m.entradas + m.efe, 2));
        EXPECT_EQ(t.TicketMedio(), (m.abe + m.efe) / m.naoCancelados);

        // And the same sums over the rows the list hands out.
        ConsultaDePedidos consulta(db());
        // The page must be large enough for the whole result, because the row count is compared
        // with the total count below.
        const QList<QVariantList> linhas = consulta.Pagina(c, OrdemDaLista::Cliente, std::nullopt, 1000);
        Currency efe, canc;
        for (const QVariantList &l : linhas) {
            const QString st = l.value(ConsultaDePedidos::Coluna(u"status_v"_s)).toString();
            // The row carries its own mark for sales kept out of the sums, so the list can reach
            // the same figure without knowing the shop's number.
            const bool naoSoma = l.value(ConsultaDePedidos::Coluna(u"naosomafat"_s)).toString() == u"S"_s;
            const Currency total = Arredonda(Currency::fromVariant(l.value(ConsultaDePedidos::Coluna(u"totven_v"_s))), 2);
            if (st == u"E"_s && (somarLoja || !naoSoma))
                efe += total;
            if (st == u"C"_s)
                canc += total;
        }
        EXPECT_EQ(qint64(linhas.size()), t.pedidos);
        EXPECT_EQ(efe, t.efe);
        EXPECT_EQ(canc, t.canc);
    }
}

TEST_P(ConsultaDePedidosTest, ResultadoVazioDaFigurasZeradas)
{
    FiltroDaConsulta filtro;
    filtro.pedido = u"999999"_s;
    const TotaisDaConsulta t =
        ConsultaDePedidos(db()).Totais(ClausulaDaConsulta(db().dialect(), administrador()).Montar(filtro), false);
    // With no orders the average and the percentage have nothing to divide by and must still come
    // out as zero. An undefined quotient (NaN) would fail the comparison with 0.0.
    EXPECT_EQ(t.pedidos, 0);
    EXPECT_TRUE(t.Total().isZero());
    EXPECT_TRUE(t.TicketMedio().isZero());
    EXPECT_EQ(t.Percentual(1), 0.0);
}

// A month of a long history is found through the index of the period's
// column, whichever date the consultation runs by: the clause compares the
// bare column, so each engine's planner can take its range.
TEST_P(ConsultaDePedidosTest, OMesDeCadaPeriodoELidoPeloIndiceDaSuaData)
{
    {
        // The block commits and ends the transaction before the statistics are refreshed, so they
        // describe the table with its 20000 new rows.
        Transaction tx(db());
        // The division is between integers, so each run of twenty numbers falls on one day. Day
        // 424 is 1 March 2023 and day 454 is 31 March, which takes n from 8480 to 9099: 620
        // orders. Each is stamped 10:00, so the end of a period must take in its whole last day,
        // or twenty orders would be lost.
        const QString dia = isPostgres() ? u"(TIMESTAMP '2022-01-01 10:00:00' + (n / 20) * INTERVAL '1 day')"_s
                                         : u"datetime('2022-01-01 10:00:00', '+' || (n / 20) || ' days')"_s;
        // Numbers start at 100001, clear of the fixture's orders. Odd n goes to company 2 and even
        // n to company 1, and every twentieth order is cancelled, one a day. The same date fills
        // all four date columns, so the cases differ in the index they need and not in the days
        // they cover.
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, CDTPG_V, CDFPG_V, STATUS_V, "
                     "MOTIVOCANC, EMISVEN_V, DTEFETIV, DTSTAT_V, PRZENT_V, TOTVEN_V) "
                     "WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM g WHERE n < 20000) "
                     "SELECT 100000 + n, 1 + n % 2, 10, 1, 1, 1, 1, CASE WHEN n % 20 = 0 THEN 'C' ELSE 'E' END, "
                     "CASE WHEN n % 20 = 0 THEN 'DESISTIU' END, "_s +
                     dia + u", "_s + dia + u", "_s + dia + u", "_s + dia + u", 10 FROM g"_s);
        tx.commit();
    }
    EsquemaBase::atualizarEstatisticas(db(), {u"T_VENDAS"_s});

    struct Caso
    {
        const char *nome;
        DataDoPeriodo data;
        const char *status;
        bool reciclaveis;
        const char *indice;
        const char *empresa = "";
        // The count expected for March 2023. One company has half of it, 310, and the cancelled
        // orders are one a day, 31.
        qint64 doMes = 31 * 20; // twenty orders a day, ten of each company
    };
    const Caso casos[] = {
        {"emissão", DataDoPeriodo::Emissao, "", false, "IX_T_VENDAS_EMISSAO"},
        // One company's month: the range of dates, the company tested in
        // the index beside them.
        {"emissão de uma empresa", DataDoPeriodo::Emissao, "", false, "IX_T_VENDAS_EMISSAO_CLIENTE", "2", 31 * 10},
        {"efetivação", DataDoPeriodo::Efetivado, "", false, "IX_T_VENDAS_EFETIVADAS"},
        {"cancelados", DataDoPeriodo::Emissao, "C", false, "IX_T_VENDAS_STATUS_DATA", "", 31},
        {"coleta dos recicláveis", DataDoPeriodo::Efetivado, "", true, "IX_T_VENDAS_ENTREGAS"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        UsuarioDaConsulta u = administrador();
        // This user flag, not the filter, moves the effective-date period to another index: the
        // case for recyclables asks for the same date type as the one for effective orders.
        u.reciclaveis = c.reciclaveis;
        FiltroDaConsulta f;
        f.ini = u"01/03/2023"_s;
        f.fin = u"31/03/2023"_s;
        f.tipoData = c.data;
        f.status = QString::fromLatin1(c.status);
        f.empresa = QString::fromLatin1(c.empresa);
        const Clausula clausula = ClausulaDaConsulta(db().dialect(), u).Montar(f);
        // The clause is appended after a condition that is always true, and its values are bound
        // in the order Montar gave them. The plan and the count below use the same text and
        // values, so the index found belongs to the query that is counted.
        const QStringList plano =
            LinhasDoPlano(db(), u"SELECT COUNT(*) FROM t_vendas WHERE 1=1"_s + clausula.sql, clausula.valores);
        // Case is ignored because PostgreSQL folds unquoted names to lower case. On failure the
        // whole plan is printed.
        EXPECT_TRUE(plano.join(u'\n').contains(QLatin1String(c.indice), Qt::CaseInsensitive))
            << plano.join(u'\n').toStdString();
        // And the month is what it holds.
        const qint64 achados = db().scalar(u"SELECT COUNT(*) FROM t_vendas WHERE 1=1"_s + clausula.sql,
                                           clausula.valores).toLongLong();
        EXPECT_EQ(achados, c.doMes);
    }
}

VX_DB_TEST_SUITE(ConsultaDePedidosTest);

// The date boxes and the period rights, without a database.
TEST(PeriodoDaConsulta, DatasELimites)
{
    // An untouched date mask means that no date was given, which is different from a wrong date:
    // it returns no value and does not throw.
    EXPECT_FALSE(LerData(u"  /  /    "_s).has_value());
    EXPECT_FALSE(LerData(QString()).has_value());
    EXPECT_EQ(LerData(u"29/02/2024"_s), QDate(2024, 2, 29));
    // These fail in different ways: a day that February lacks, a month 13, a short year, and
    // letters. Each must raise the error instead of being read as some nearby date.
    for (const QString &ruim : {u"31/02/2026"_s, u"12/13/2026"_s, u"1/1/26"_s, u"ab/cd/efgh"_s}) {
        try {
            LerData(ruim);
            // Reached only when no error was raised. The explicit try lets the test check the
            // message as well as the type of the error.
            ADD_FAILURE() << ruim.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Data inválida"_s);
        }
    }
    struct CasoDoPeriodo
    {
        bool admin, doMes, doDia;
        const char *ini, *pedido, *cliente;
        const char *iniEsperado;
    };
    // Today is 10/03/2026 in every row. The month right raises 15/12/2025 and 15/02/2026 to
    // 01/03/2026 but keeps 05/03/2026, which already lies in the month. The day right moves the
    // start to today, and an administrator's date is left alone.
    const CasoDoPeriodo casos[] = {
        {false, true, false, "15/12/2025", "", "", "01/03/2026"},  // a later month of last year
        {false, true, false, "15/02/2026", "", "", "01/03/2026"},
        {false, true, false, "05/03/2026", "", "", "05/03/2026"},
        {false, true, false, "", "", "", "01/03/2026"},
        {true, true, false, "15/12/2025", "", "", "15/12/2025"},
        {false, false, true, "01/01/2026", "", "", "10/03/2026"},
        {false, false, false, "", "", "50", "01/03/2026"},
        {false, false, false, "", "1001", "50", ""},
    };
    for (const CasoDoPeriodo &c : casos) {
        FiltroDaConsulta f;
        f.ini = QString::fromLatin1(c.ini);
        f.pedido = QString::fromLatin1(c.pedido);
        f.cliente = QString::fromLatin1(c.cliente);
        UsuarioDaConsulta u;
        u.administrador = c.admin;
        u.doMes = c.doMes;
        u.doDia = c.doDia;
        u.hoje = QDate(2026, 3, 10);
        // Rewrites the start date inside the filter itself, so the check reads the result from the
        // same object that was passed in.
        AplicarPeriodo(f, u);
        EXPECT_EQ(f.ini, QString::fromLatin1(c.iniEsperado)) << c.ini;
    }
}

} // namespace
} // namespace vx::test
