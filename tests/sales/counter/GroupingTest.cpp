/*
 * Checks how a customer's open orders are merged into one new sale, from the search and the item
 * corrections to the write and the printout. AgrupamentoDeVendas reads orders, totals and items;
 * `nova` packs them into a NovaVendaAgrupada, and GravarVendaAgrupada writes that in one go.
 * Results are read back from the tables, not only from the returned values. The expected figures
 * rest on the fixture's orders 101, 102, 103 and 105 of customer 10, so a change to those rows
 * moves many numbers here.
 */
#include "tests/sales/CounterLookupsFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/Session.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "sales/counter/AgrupamentoDeVendas.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <QSet>
#include <QSqlQuery>
#include "vx_source_dir.h"

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

class GroupingTest : public CautelasDoCliente
{
protected:
    // Keeps the order of the list, so the comparisons also check the sorting of the search, which
    // puts the highest order number first.
    QList<int> numeros(const QList<PedidoAgrupavel> &l)
    {
        QList<int> out;
        for (const PedidoAgrupavel &p : l)
            out << p.nrven;
        return out;
    }

    // The grouping of `pedidos` of MARIA by ANA, as the confirmation fills it.
    NovaVendaAgrupada nova(const QList<int> &pedidos, int cdtpg, int cdfpg, bool destino = false)
    {
        // No attempt brake is passed, as `nova` reads only totals and items and checks no
        // password.
        AgrupamentoDeVendas a(db(), nullptr);
        NovaVendaAgrupada n;
        n.empresa = 1;
        // The new sale's customer and the orders' customer are separate fields; here both are
        // MARIA.
        n.cdcli = n.cliDosPedidos = 10;
        n.empcli = n.empcliDosPedidos = 1;
        n.destino = destino;
        n.cdfpg = cdfpg;
        n.cdtpg = cdtpg;
        n.cdven = 3;
        n.observacao = u"ENTREGAR NA OBRA"_s;
        // Totals and items are read at the time of the call. Any change to the orders must come
        // before `nova`, or the write works with old figures.
        n.totais = a.Totais(pedidos, 10, 1, destino);
        n.codusu = u"CAIXA1"_s;
        n.usuarioDoStatus = u"CAIXA1"_s;
        n.hostname = u"CAIXA-01"_s;
        n.pedidos = pedidos;
        n.itens = a.Itens(pedidos, 10, 1);
        n.agora = m_relogio.now();
        return n;
    }
    // Counts sales of any status. Merged orders are cancelled, not deleted, so a grouping that
    // went through would show as one more.
    qint64 vendas() { return count(u"SELECT COUNT(*) FROM T_VENDAS"_s); }
};

TEST(GroupingLines, FixedColumnsAndTheNoteOfTheOrders)
{
    PedidoAgrupavel p{101, 1, QDateTime(QDate(2024, 3, 20), QTime(9, 0)), u"ANA CAROLINA DE SOUZA LIMA"_s,
                      u"30/60/90 DIAS NO BOLETO"_s, *Currency::parseInvariant(u"1234.5"_s)};
    const QString linha = LinhaDaCautela(p);
    EXPECT_EQ(linha, u"   101 20/03/24  ANA CAROLINA DE SO    30/60/90 DIAS N         1.234,50 1"_s);
    // The widths of the columns, 73 in all. The seller's name is cut to 18 characters in a column
    // of 22, and the terms to 15 in one of 18, so long texts never push the amount out of place.
    EXPECT_EQ(linha.size(), 6 + 1 + 8 + 2 + 22 + 18 + 14 + 2);
    // The order number is read back from the text of the line. A text without a number gives 0,
    // which callers must treat as no order.
    EXPECT_EQ(PedidoDaLinha(linha), 101);
    EXPECT_EQ(PedidoDaLinha(u"lixo"_s), 0);
    // Each number is followed by a comma and the list closes with a 0, so even an empty list has
    // one element.
    EXPECT_EQ(ListaDePedidos({101, 102, 105}), u"( 101, 102, 105,  0)"_s);
    EXPECT_EQ(ListaDePedidos({}), u"(  0)"_s);
}

TEST_P(GroupingTest, TheSearchTheSellersPasswordAndTheTotals)
{
    ControleDeTentativas freio(m_relogio);
    AgrupamentoDeVendas a(db(), &freio);
    ASSERT_TRUE(a.Cliente(10).has_value());
    EXPECT_EQ(a.Cliente(10)->nome, u"MARIA SOUZA"_s);
    EXPECT_FALSE(a.Cliente(11).has_value());

    FiltroDoAgrupamento f;
    f.cdcli = 10;
    f.cdemp = 1;
    EXPECT_EQ(numeros(a.Pedidos(f)), (QList<int>{105, 103, 102, 101})) << "an administrator sees every seller's";
    // Seller 3 loses order 103 from the list, and PedidosDeOutrosVendedores reports exactly that
    // one.
    f.vendedor = 3;
    EXPECT_EQ(numeros(a.Pedidos(f)), (QList<int>{105, 102, 101}));
    EXPECT_EQ(a.PedidosDeOutrosVendedores(10, 3), 1);
    // Both ends on the same day: comparing with that day's midnight would drop orders placed later
    // in the day.
    f.de = QDate(2024, 3, 21);
    f.ate = QDate(2024, 3, 21);
    EXPECT_EQ(numeros(a.Pedidos(f)), QList<int>{102}) << "up to the end of the last day";
    // The dates are cleared so that the order number is tried without them; the seller's filter
    // stays on.
    f.de.reset();
    f.ate.reset();
    f.pedido = 105;
    EXPECT_EQ(numeros(a.Pedidos(f)), QList<int>{105});

    // Blanks around the password are ignored, but upper and lower case count.
    EXPECT_TRUE(a.SenhaDoVendedor(3, u" Ana#2026 "_s));
    EXPECT_FALSE(a.SenhaDoVendedor(3, u"ana#2026"_s));
    EXPECT_FALSE(a.SenhaDoVendedor(3, u"' OR '1'='1"_s)) << "a typed text never reaches a statement";
    bool travou = false;
    // The limit itself is not pinned: the test asks only that wrong passwords end in an Error
    // within 20 tries instead of a plain false.
    for (int i = 0; i < 20 && !travou; ++i) {
        try {
            a.SenhaDoVendedor(3, u"errada"_s);
        } catch (const Error &) {
            travou = true;
        }
    }
    EXPECT_TRUE(travou) << "the attempt brake holds the seller's password";

    const TotaisDoAgrupamento t = a.Totais({101, 102}, 10, 1, false);
    // 101 has 4 × 25 = 100 and 102 has 5 × 10 = 50, together 150. The 7,50 of comven is 5 % of
    // that.
    EXPECT_EQ(t.total, reais("150"));
    EXPECT_EQ(t.itens, reais("150"));
    EXPECT_EQ(t.comven, reais("7.5"));
    const TotaisDoAgrupamento d = a.Totais({105}, 10, 1, true);
    // 3 units at the list price of 12 make 36, while the order itself closed at 30.
    EXPECT_EQ(d.total, reais("36")) << "destination: the items at their list price";
    EXPECT_EQ(d.itens, reais("36"));
    EXPECT_EQ(a.Itens({101, 103}, 10, 1).size(), 2);
}

TEST_P(GroupingTest, ThreeOrdersBecomeOneSale)
{
    const VendaAgrupada v = GravarVendaAgrupada(db(), nova({101, 102, 105}, 4, 3), m_relogio);
    ASSERT_GT(v.nrven, 105);
    const QVariantList nr{v.nrven};
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V = ? AND STATUS_V = 'A' AND CDCLI_V = 10 AND "
                    "CDVEN_V = 3"_s,
                    nr),
              1);
    // The items add up to 100 + 50 + 33 = 183, less the 3 of discount that order 105 carries.
    EXPECT_EQ(money(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, nr), reais("180"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_OBSAGUP WHERE NRVEN = ?"_s, nr), 1);
    // The stored note is the text of ListaDePedidos with the closing 0 blanked out, which is why
    // blanks remain before the bracket.
    EXPECT_EQ(db().scalar(u"SELECT OBSAGRUP FROM T_OBSAGUP WHERE NRVEN = ?"_s, nr).toString(),
              u"AGRUPAMENTO DAS VENDAS: ( 101, 102, 105,   )"_s);
    // Each merged order is cancelled and points to the new sale three times: in the reason, in
    // NEWNRVEN and in EMPNEWVEN. Order 103 was not ticked and must stay open.
    for (int pedido : {101, 102, 105}) {
        SCOPED_TRACE(pedido);
        QSqlQuery q = db().exec(u"SELECT STATUS_V, MOTIVOCANC, NEWNRVEN, EMPNEWVEN FROM T_VENDAS WHERE NRVEN_V = ?"_s,
                                {pedido});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), u"C"_s);
        EXPECT_EQ(q.value(1).toString(), u"VENDA AGRUPADA NO PEDIDO NR. %1"_s.arg(v.nrven));
        EXPECT_EQ(q.value(2).toInt(), v.nrven);
        EXPECT_EQ(q.value(3).toInt(), 1);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V = 103 AND STATUS_V = 'A'"_s), 1);
    // Titles: 101's cancelled, 102's stands on its invoice, 105's was settled.
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = 900"_s).toString(), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = 901"_s).toString(), u"A"_s);
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = 902"_s).toString(), u"Q"_s);
    // The new titles: one number, three instalments, the last the remainder.
    EXPECT_EQ(v.titulos, 3);
    QSqlQuery t = db().exec(u"SELECT NRTIT, SEQTIT, VALTIT, VENTIT, CODPOR, JURDIA FROM T_REC WHERE NRVEN = ? "
                            "ORDER BY SEQTIT"_s,
                            nr);
    QList<Currency> valores;
    // Hides the fixture's method of the same name for the rest of this test. As a set, it ends
    // with one element only if all instalments share the title number.
    QSet<qint64> numeros;
    while (t.next()) {
        numeros.insert(t.value(0).toLongLong());
        valores << Currency::fromVariant(t.value(2));
        EXPECT_EQ(t.value(4).toInt(), 77) << "the type's bearer";
    }
    // 2 × 59,99 = 119,98, and the last instalment takes 180,00 - 119,98 = 60,02, so the titles add
    // up to the sale to the cent.
    EXPECT_EQ(valores, (QList<Currency>{reais("59.99"), reais("59.99"), reais("60.02")}));
    EXPECT_EQ(numeros.size(), 1);
    EXPECT_GT(*numeros.begin(), 902);
    // 23/06/2024 is 90 days after 25/03/2024, the last of the 30/60/90 terms.
    EXPECT_EQ(db().scalar(u"SELECT VENTIT FROM T_REC WHERE NRVEN = ? AND SEQTIT = 3"_s, nr).toDateTime().date(),
              QDate(2024, 6, 23));
    // The payments follow, the requisitions are marked, the items costed.
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ?"_s, nr), reais("20"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = 101 AND RESTRINGE_V = 'S'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, nr), 3);
    // ARROZ 4 × 25 less the grouping's 3,00 / 183,00 = 1,64 %: 98,36; its
    // cost 60,00; the company's 10 + 5 + 3 % and the CST's 18 % of 98,36
    // take 35,41.
    const Currency lr = money(u"SELECT LR FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 1"_s, nr);
    // 98,36 - 60,00 - 35,41 = 2,95, with a cent of tolerance for the rounding of the rates.
    EXPECT_NEAR(lr.toDouble(), 2.95, 0.01);
    EXPECT_NEAR(money(u"SELECT LR FROM T_VENDAS WHERE NRVEN_V = ?"_s, nr).toDouble(),
                money(u"SELECT SUM(LR) FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, nr).toDouble(), 0.0001);
}

// An item corrected on the items page goes back to its sale line while its
// order is open; a blank description, a quantity of zero, a negative value
// or an order closed meanwhile are refused with their reason and change nothing.
TEST_P(GroupingTest, AnEditedItemIsWrittenBackWhileItsOrderIsOpen)
{
    AgrupamentoDeVendas a(db(), nullptr);
    const QList<ItemAgrupado> itens = a.Itens({101, 102}, 10, 1);
    ASSERT_EQ(itens.size(), 2);
    // Reads the stored line, not the object in memory, and counts on one item per order.
    // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a lambda that returns a value.
    const auto linha = [&](int nrven) {
        QSqlQuery q = db().exec(u"SELECT DEITEM_IV, QTDESOL_IV, PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {nrven});
        EXPECT_TRUE(q.next());
        return QStringList{q.value(0).toString().trimmed(), Currency::fromVariant(q.value(1)).toString(2),
                           Currency::fromVariant(q.value(2)).toString(2)};
    };
    // A copy: the cases below start from the items as first read, so `itens` itself must not
    // change.
    ItemAgrupado arroz = itens.at(0);
    ASSERT_EQ(arroz.nrven, 101);
    arroz.descricao = u" ARROZ 5KG TIPO 1 "_s;
    arroz.qtde = reais("3");
    arroz.precpra = reais("24.5");
    a.GravarItem(arroz);
    EXPECT_EQ(linha(101), (QStringList{u"ARROZ 5KG TIPO 1"_s, u"3,00"_s, u"24,50"_s}));
    EXPECT_EQ(linha(102), (QStringList{u"FEIJAO 1KG"_s, u"5,00"_s, u"10,00"_s})) << "only that line";
    EXPECT_EQ(a.Itens({101}, 10, 1).value(0).qtde, reais("3")) << "the grouping takes the line as it now stands";

    struct Caso
    {
        const char *nome;
        // Spoils a fresh copy of the item in one way, so the message can be matched to a single
        // cause.
        std::function<void(ItemAgrupado &)> mudar;
        QString mensagem;
    };
    const Caso casos[] = {
        {"a blank description", [](ItemAgrupado &i) { i.descricao = u"  "_s; }, u"Informe a descrição do item."_s},
        {"no quantity", [](ItemAgrupado &i) { i.qtde = Currency(); }, u"A quantidade do item deve ser maior que zero."_s},
        {"a negative value", [&](ItemAgrupado &i) { i.precpra = reais("-1"); }, u"O valor do item não pode ser negativo."_s},
        {"the order closed on another terminal",
         [&](ItemAgrupado &i) {
             // 9 is a valid quantity, so only the state of the order can refuse this one. The
             // order is closed after the item was read, as another terminal would do it. The case
             // stays last because order 102 remains cancelled afterwards.
             i.qtde = reais("9");
             db().command(u"UPDATE T_VENDAS SET STATUS_V = 'C' WHERE NRVEN_V = 102"_s);
         },
         u"O pedido 102 não está mais em aberto: o item não foi alterado."_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ItemAgrupado feijao = itens.at(1);
        c.mudar(feijao);
        try {
            a.GravarItem(feijao);
            ADD_FAILURE() << "written";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
        EXPECT_EQ(linha(102), (QStringList{u"FEIJAO 1KG"_s, u"5,00"_s, u"10,00"_s}));
    }
}

TEST_P(GroupingTest, TypesWithoutTitlesAndDestinationPrices)
{
    // The same terms code 3 that gave three titles with type 4. With type 1 none is written, so
    // the payment type decides, not the terms.
    const VendaAgrupada semTitulos = GravarVendaAgrupada(db(), nova({101}, 1, 3), m_relogio);
    EXPECT_EQ(semTitulos.titulos, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"_s, {semTitulos.nrven}), 0);
    // Order 105 can still be grouped here, as the first sale took only 101.
    const VendaAgrupada destino = GravarVendaAgrupada(db(), nova({105}, 1, 1, true), m_relogio);
    EXPECT_EQ(money(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {destino.nrven}), reais("12"))
        << "the list price, not the order's";
}

// The work sites the ticked orders go to, with each site's customer; the
// search by that customer; the destination totals as the sale records them
// (products at list price, the lines' discount, the net total).
TEST_P(GroupingTest, TheWorkSitesOfTheOrdersAndTheirCustomer)
{
    db().command(u"INSERT INTO T_OBRAS (CDOBRA, CDEMP, DEOBRA, CDCLI, EMPCLI) VALUES (7, 1, 'EDIFICIO AURORA', 30, 1)"_s);
    db().command(u"UPDATE T_VENDAS SET CDOBRA = '7' WHERE NRVEN_V IN (101, 105)"_s);
    db().command(u"UPDATE T_VENDAS SET CDOBRA = '9' WHERE NRVEN_V = 102"_s);
    // A 10 % discount on the line of 105, for the destination totals at the end.
    db().command(u"UPDATE T_ITSVEN SET PERDES_IV = 10 WHERE NRVEN_IV = 105"_s);
    AgrupamentoDeVendas a(db(), nullptr);

    const DestinoDosPedidos um = a.Destino({101, 105});
    EXPECT_EQ(um.clientes, (QList<std::pair<int, int>>{{10, 1}}));
    // Both orders go to site 7, and the site is listed once.
    ASSERT_EQ(um.obras.size(), 1);
    EXPECT_EQ(um.obras.first().cdobra, u"7"_s);
    EXPECT_EQ(um.obras.first().cdcli, 30);
    const DestinoDosPedidos dois = a.Destino({101, 102, 103});
    EXPECT_EQ(dois.obras.size(), 3) << "site 7, site 9 (not registered) and none";
    // Site 9 has no row in T_OBRAS and order 103 has no site. Both still appear in the list, but
    // with customer 0.
    for (const ObraDoAgrupamento &o : dois.obras)
        if (o.cdobra != u"7"_s)
            EXPECT_EQ(o.cdcli, 0) << o.cdobra.toStdString();

    FiltroDoAgrupamento f;
    f.cdcli = 30;
    // Makes `cdcli` mean the customer of the work site instead of the orders' own. Customer 30
    // finds MARIA's orders 101 and 105 this way, and MARIA herself finds none.
    f.porClienteDaObra = true;
    EXPECT_EQ(numeros(a.Pedidos(f)), (QList<int>{105, 101})) << "the orders of the customer's work sites";
    f.cdcli = 10;
    EXPECT_TRUE(a.Pedidos(f).isEmpty()) << "MARIA has no work site of her own";

    const TotaisDoAgrupamento t = a.Totais({101, 105}, 10, 1, true);
    // 100 + 3 × 12 = 136 at list price; 10 % of the 36 is 3,60, which leaves 132,40. No commission
    // is counted for a destination sale.
    EXPECT_EQ(t.itens, reais("136"));
    EXPECT_EQ(t.desconto, reais("3.6"));
    EXPECT_EQ(t.total, reais("132.4"));
    EXPECT_EQ(t.comven, Currency());
}

TEST_P(GroupingTest, AFailureAtAnyStepChangesNothing)
{
    // The tables and statements the write goes through. Each round breaks one of them, so a write
    // to a further table needs a line here to be covered by the rollback check.
    struct Caso
    {
        const char *tabela, *evento;
    } casos[] = {{"T_VENDAS", "INSERT"}, {"T_ITSVEN", "INSERT"}, {"T_PGCAIXA", "INSERT"}, {"T_OBSAGUP", "INSERT"},
                 {"T_VENDAS", "UPDATE"}, {"T_REC", "UPDATE"},    {"T_REC", "INSERT"},     {"T_ITSRQV", "UPDATE"},
                 {"T_ITSVEN", "UPDATE"}};
    const qint64 antes = vendas();
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.tabela) + " " + k.evento);
        injetarFalha(QString::fromLatin1(k.tabela), QString::fromLatin1(k.evento));
        // `nova` only reads, so the injected fault does not touch it. Building it anew in each
        // round also depends on the previous round having left the orders open.
        const NovaVendaAgrupada n = nova({101, 102, 105}, 4, 3);
        try {
            GravarVendaAgrupada(db(), n, m_relogio);
            ADD_FAILURE() << "the grouping was written";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().startsWith(u"Erro ao Gravar Venda!"_s)) << e.message().toStdString();
        }
        removerFalha(QString::fromLatin1(k.tabela));
        EXPECT_EQ(vendas(), antes);
        // The state before the first round: orders 101, 102, 103 and 105 open, titles 900 and 901
        // open with 902 settled, one requisition unmarked, one payment and no note.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE STATUS_V = 'A'"_s), 4);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE STATIT = 'A'"_s), 2);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITSRQV WHERE RESTRINGE_V = 'N'"_s), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA"_s), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_OBSAGUP"_s), 0);
    }
    NovaVendaAgrupada zero = nova({101}, 1, 1);
    // Items are present but their total is zero, and the write must refuse it before a sale
    // exists.
    zero.totais.itens = Currency();
    EXPECT_THROW(GravarVendaAgrupada(db(), zero, m_relogio), Error);
    EXPECT_EQ(vendas(), antes);
}

TEST_P(GroupingTest, ThePrintoutLinesAsTheGoldenFile)
{
    AgrupamentoDeVendas a(db(), nullptr);
    ImpressaoDoAgrupamento d;
    d.empresa = u"LOJA CENTRO"_s;
    // A fixed number: the printout is built from the data given here, and no sale is written for
    // it.
    d.nrven = 106;
    d.cdcli = 10;
    d.nomeDoCliente = u"MARIA SOUZA"_s;
    d.condicao = u"003 - 30/60/90"_s;
    d.listaDePedidos = ListaDePedidos({101, 105});
    FiltroDoAgrupamento f;
    f.cdcli = 10;
    f.cdemp = 1;
    f.vendedor = 3;
    // Seller 3's orders come as 105, 102, 101. Leaving out 102 prints 105 before 101, while the
    // items are asked for in the order 101, 105.
    for (const PedidoAgrupavel &p : a.Pedidos(f))
        if (p.nrven != 102)
            d.linhasDosPedidos << LinhaDaCautela(p);
    d.itens = a.Itens({101, 105}, 10, 1);
    // Given as ready text, not added up from the items, so the three must agree by hand: 133,00 -
    // 3,00 = 130,00.
    d.subtotal = u"133,00"_s;
    d.desconto = u"3,00"_s;
    d.total = u"130,00"_s;
    const QStringList linhas = LinhasDaImpressaoDoAgrupamento(d);
    // The columns the heading names, checked on the first item's line.
    const int cabecalho = int(linhas.indexOf(QRegularExpression(u"\\x0fCODIGO.*"_s)));
    ASSERT_GE(cabecalho, 0);
    // The control character is dropped so that columns count from the first printed one. The first
    // item stands two lines below the heading.
    const QString h = linhas.at(cabecalho).mid(1), item = linhas.at(cabecalho + 2);
    // Columns are counted from 1, while mid counts from 0: DESCRICAO in column 8 is checked on the
    // item with mid(7).
    for (const auto &[titulo, coluna] : {std::pair{"DESCRICAO", 8}, {"UND", 65}, {"MARCA", 71}, {"QTDE", 99},
                                         {"PRECO", 115}, {"TOTAL", 132}})
        EXPECT_EQ(h.indexOf(QLatin1String(titulo)) + 1, coluna) << titulo;
    EXPECT_EQ(item.mid(7, 9), u"ARROZ 5KG"_s);
    EXPECT_EQ(item.mid(64, 2), u"UN"_s);
    EXPECT_EQ(item.mid(70, 5), u"CAMIL"_s);
    EXPECT_EQ(item.mid(98, 4), u"4,00"_s);
    EXPECT_EQ(item.mid(114, 5), u"25,00"_s);
    QByteArray bytes;
    // Latin-1 with CR LF after each line, the last included. The golden file is compared byte by
    // byte, so its encoding and line ends must be kept when it is edited.
    for (const QString &l : linhas)
        bytes += l.toLatin1() + "\r\n";
    writeArtifact(u"sales"_s, u"agrupamento.txt"_s, bytes);
    EXPECT_EQ(bytes, readFile(QStringLiteral(VX_SOURCE_DIR "/tests/sales/data/agrupamento/impressao.txt")));
}

// TEST_P only defines the tests, and this gives them their parameters. GroupingLines uses plain
// TEST and does not depend on it.
VX_DB_TEST_SUITE(GroupingTest);

} // namespace
} // namespace vx::test
