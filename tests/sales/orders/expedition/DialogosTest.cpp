/*
 * Checks what the delivery dialogs read and write, each test on a seeded database. The orders come
 * from pedido(), further rows go straight into the tables by SQL, and the functions under test are
 * then judged by their return values or by the rows they leave. The address and exchange tests
 * walk a table of cases and take a new order or document number for each, so that no case counts
 * the rows of another. The forecast and the sale items rest on the quantities, weight and delivery
 * date that pedido() fills in.
 */
#include "core/db/Session.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/DialogosDaEntrega.h"
#include "sales/orders/expedition/ItensDaVenda.h"
#include "tests/sales/orders/expedition/ExpedicaoFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales::expedicao;

// Adds nothing to the fixture. It exists because TEST_P files its cases under a fixture class, and
// the suite line at the end needs that name.
class DialogosTest : public ExpedicaoTest
{
};

TEST_P(DialogosTest, TheOrdersOwnAddressIsStoredWheneverAFieldDiffersFromTheCustomers)
{
    pedido(960, 1, "E", {{10, "1"}});
    // Order 960 has no row in t_endent yet, so what is read here is customer 5's delivery address
    // from the register.
    const EnderecoDeEntrega doCliente = EnderecoParaEditar(db(), {960, 1}, 5, 1);
    EXPECT_EQ(doCliente.rua, u"RUA DAS FLORES"_s);
    // Saving back exactly what was read returns false and writes no row, so the order goes on
    // reading the customer's address.
    EXPECT_FALSE(GravarEnderecoDeEntrega(db(), {960, 1}, 5, 1, doCliente)) << "nothing differs";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_endent"_s), 0);
    // One field is changed at a time, so a comparison that left out the street, the complement or
    // the postal code would fail its own case. "fundos" is expected back as "FUNDOS": the text is
    // stored in capitals.
    const struct
    {
        const char *caso;
        std::function<void(EnderecoDeEntrega &)> muda;
        const char *coluna, *valor;
    } casos[] = {
        {"only the complement", [](EnderecoDeEntrega &e) { e.complemento = u"fundos"_s; }, "complem", "FUNDOS"},
        {"only the postal code", [](EnderecoDeEntrega &e) { e.cep = u"80010-999"_s; }, "cep", "80010-999"},
        {"only the street", [](EnderecoDeEntrega &e) { e.rua = u"RUA NOVA"_s; }, "ende", "RUA NOVA"},
    };
    // Raised before use, so the cases take orders 961, 962 and 963. The last one is used again
    // after the loop.
    qint64 nrven = 960;
    for (const auto &c : casos) {
        ++nrven;
        pedido(nrven, 1, "E", {{10, "1"}});
        EnderecoDeEntrega e = doCliente;
        c.muda(e);
        EXPECT_TRUE(GravarEnderecoDeEntrega(db(), {nrven, 1}, 5, 1, e)) << c.caso;
        // A column name cannot be a bound value, so it is put into the text with arg(); it comes
        // only from the table above.
        EXPECT_EQ(texto(u"SELECT %1 FROM t_endent WHERE nrven = ?"_s.arg(QString::fromLatin1(c.coluna)), {nrven}),
                  QString::fromLatin1(c.valor))
            << c.caso;
        // The district was not touched and is stored all the same: the row holds the whole
        // address, not just the field that differs.
        EXPECT_EQ(texto(u"SELECT bair FROM t_endent WHERE nrven = ?"_s, {nrven}), u"CENTRO"_s) << c.caso;
    }
    // With its own address the order's row is updated, never doubled.
    EnderecoDeEntrega e = EnderecoParaEditar(db(), {963, 1}, 5, 1);
    // 963 was the street case, so the address now comes from the order's own row and no longer
    // from the customer.
    EXPECT_EQ(e.rua, u"RUA NOVA"_s);
    e.bairro = u"BATEL"_s;
    EXPECT_TRUE(GravarEnderecoDeEntrega(db(), {963, 1}, 5, 1, e));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_endent WHERE nrven = 963"_s), 1);
    EXPECT_EQ(texto(u"SELECT bair FROM t_endent WHERE nrven = 963"_s), u"BATEL"_s);
}

TEST_P(DialogosTest, TheExchangeItemsAndTheirBalance)
{
    // The total is what went out less what came in: 120 - 2 x 50 = 20 in the first case, and 0 -
    // 35.5 = -35.5 when goods were only received.
    const struct
    {
        const char *caso;
        QList<std::tuple<const char *, const char *, const char *>> linhas; // st, qtde, valor
        const char *entrada, *saida, *total;
    } casos[] = {
        {"two of 50 back for one of 120", {{"E", "2", "50"}, {"S", "1", "120"}}, "100", "120", "20"},
        {"goods only received", {{"E", "1", "35.5"}}, "35.5", "0", "-35.5"},
        {"another state enters no total", {{"X", "3", "10"}, {"S", "1", "9.99"}}, "0", "9.99", "9.99"},
    };
    qint64 doc = 970;
    for (const auto &c : casos) {
        ++doc;
        for (const auto &[st, qtde, valor] : c.linhas)
            db().command(u"INSERT INTO t_movest (cdemp, numdoc, cditem, empitem, empven, especie, st, qtde, valor, clifor) "
                         "VALUES (1, ?, 10, 1, 1, 'T', ?, ?, ?, 5)"_s,
                         {doc, QString::fromLatin1(st), QString::fromLatin1(qtde), QString::fromLatin1(valor)});
        // One more row of the same document, with clifor -1. It must be left out of the reading:
        // its 1000 would show in saida and in the total, and the row itself in the number of
        // lines.
        db().command(u"INSERT INTO t_movest (cdemp, numdoc, cditem, empitem, empven, especie, st, qtde, valor, clifor) "
                     "VALUES (1, ?, 10, 1, 1, 'T', 'S', 1, 1000, -1)"_s,
                     {doc});
        const ItensDaTroca t = LerItensDaTroca(db(), doc, 1);
        // The line in state X is listed though it enters neither sum, so the third case has two
        // lines and an entrada of 0.
        EXPECT_EQ(t.linhas.size(), c.linhas.size()) << c.caso;
        EXPECT_EQ(t.entrada, money(c.entrada)) << c.caso;
        EXPECT_EQ(t.saida, money(c.saida)) << c.caso;
        EXPECT_EQ(t.total(), money(c.total)) << c.caso;
    }
}

TEST_P(DialogosTest, TheForecastCountsNeighbourhoodsAndTheStatusFollowsTheOrder)
{
    EXPECT_EQ(PrevisaoDoDia(db(), QDate(2026, 5, 4)).bairros, 0);
    pedido(980, 1, "E", {{10, "1"}});
    pedido(981, 1, "E", {{10, "1"}});
    pedido(982, 1, "E", {{10, "1"}});
    // Customer 6 lives in another district than customer 5, which makes the second neighbourhood.
    // Order 984 below is of type V and stays out of the forecast.
    pedido(983, 1, "E", {{10, "1"}}, 6);
    pedido(984, 1, "V", {{10, "1"}});
    const PrevisaoDeEntrega p = PrevisaoDoDia(db(), QDate(2026, 5, 4));
    // Orders 980 to 983 are listed, each with pedido()'s default weight: 4 x 12.5 = 50.
    EXPECT_EQ(p.linhas.size(), 4);
    EXPECT_EQ(p.bairros, 2);
    EXPECT_EQ(p.pesoTotal, money("50"));

    // An order on no load has no status at all, rather than an empty line.
    EXPECT_TRUE(StatusDoPedido(db(), {980, 1}).isEmpty());
    CargaParaGravar c;
    // Filled by position, so the order of the values matters. Checker 1 and driver 4 are from the
    // seeded team, and the status must give their names.
    c.cabecalho = {1, u"ABC1D23"_s, {}, {}, 0, 1, 4, 0, QString(), u"08:00"_s, u"EXPEDICAO"_s, agora};
    c.pedidos = {{980, 1}};
    c.agora = agora;
    const int cdrom = GravarCarga(db(), c);
    const QList<StatusDaEntrega> s = StatusDoPedido(db(), {980, 1});
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].cdrom, cdrom);
    EXPECT_EQ(s[0].motorista, u"JOSE MOTORISTA"_s);
    EXPECT_EQ(s[0].conferente, u"CARLOS"_s);
}

// The sale items viewer's own list: each line ordered less what was
// separated and is on no load yet (a separation on a load, or cancelled,
// takes nothing off); lines with nothing left, and raw-material lines, are
// not listed. An order whose lines were all separated and not loaded lists
// none; the ordered quantities list every line.
TEST_P(DialogosTest, TheSaleItemsListWhatIsLeftAfterTheSeparationsNotYetLoaded)
{
    // The fourth line is product 10 again, with mp "S": the raw-material line. The values before
    // it only fill the places up to that field.
    const QList<int> r = pedido(790, 1, "E", {{10, "5", "10"}, {20, "4", "3"}, {30, "2", "7"}, {10, "3", "1", 1, "N", "0", "S"}});
    ASSERT_EQ(r.size(), 4);
    const QString separacao = u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep, nrrom, "
                              "emprom) VALUES (790, 1, ?, 1, ?, ?, ?, ?, ?)"_s;
    // A null variant binds NULL, which here stands for a separation on no load.
    const QVariant semCarga;
    // Product 10 has all its 5 separated and drops out. Product 20 keeps 4 - 1 = 3, as the 2 on
    // load 7 do not count. Product 30 keeps its 2, as its separation is cancelled.
    db().command(separacao, {10, r.at(0), u"5"_s, u"A"_s, semCarga, semCarga});
    db().command(separacao, {20, r.at(1), u"1"_s, u"A"_s, semCarga, semCarga});
    db().command(separacao, {20, r.at(1), u"2"_s, u"A"_s, 7, 1});
    db().command(separacao, {30, r.at(2), u"2"_s, u"C"_s, semCarga, semCarga});
    // Writes each line as "product:quantity" with two decimals and a comma, in the order returned,
    // so the comparisons check the sequence as well.
    const auto listar = [&](sales::expedicao::QuantidadeDoItem q, qint64 nrven) {
        QStringList l;
        for (const sales::expedicao::ItemDaVenda &i : sales::expedicao::ItensDaVenda(db(), {nrven, 1}, q))
            l << u"%1:%2"_s.arg(i.cditem).arg(i.qtde.toString(2));
        return l;
    };
    EXPECT_EQ(listar(sales::expedicao::QuantidadeDoItem::PendenteSemRomaneio, 790),
              (QStringList{u"20:3,00"_s, u"30:2,00"_s}));
    // The raw-material line is missing here too: four lines were ordered and three are listed.
    EXPECT_EQ(listar(sales::expedicao::QuantidadeDoItem::Solicitada, 790),
              (QStringList{u"10:5,00"_s, u"20:4,00"_s, u"30:2,00"_s}));
    pedido(791, 1, "E", {{10, "2", "10"}});
    // Separates each line for exactly the quantity ordered and names no load, so nothing is left
    // to list.
    db().command(u"INSERT INTO t_itsep (nrven, empven, cditem, empitem, seqitsven, qtdesep, stsep) "
                 "SELECT nrven_iv, empven, cditem_iv, empitem, registro, qtdesol_iv, 'A' FROM t_itsven WHERE nrven_iv = 791"_s);
    EXPECT_TRUE(listar(sales::expedicao::QuantidadeDoItem::PendenteSemRomaneio, 791).isEmpty());
}

VX_DB_TEST_SUITE(DialogosTest);

} // namespace
} // namespace vx::test
