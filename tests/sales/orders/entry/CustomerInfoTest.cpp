/*
 * Runs the customer-information queries and calculations of the order entry against a test
 * database: titles, orders, register, cheques, balances, associated items and vehicles. Each test
 * writes its rows by plain SQL for customer 50 or item 12 and its neighbours, calls the function
 * under test with the same session, and compares the returned values. Dates are counted from the
 * fixture's agora(), which is also passed to the functions that measure days, so expected day
 * counts do not depend on the real clock. List results feed pure helpers (TotalizarTitulos,
 * TotalizarSaldos, SelecaoDeAssociados), so a wrong row shows up again in the totals.
 */
#include "tests/sales/orders/OrderFixture.h"

#include "core/db/Session.h"
#include "sales/orders/entry/InformacoesDoCliente.h"
#include "sales/orders/entry/ItensAssociados.h"
#include "sales/orders/entry/SugestoesDoPedido.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace sales::pedidos;

// The parse result is dereferenced unchecked, so the text must be a valid invariant number, with a
// dot for decimals.
Currency M(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }

class CustomerInfoTest : public OrderDbTest
{
protected:
    // A title of customer 50 due `dias` days from now (negative: past).
    void titulo(int nrtit, int dias, const char *valor, const char *status = "A", const char *pago = "0")
    {
        // JURDIA 1 and MULVEN 2 are the same for each title, so expected values vary just with
        // amount, due date, status and payment: 100 three days late gives interest 3 and fine 2.
        // The due time is midnight, which keeps a title due today at zero days whatever the hour
        // of agora(). DTREG lies 40 days back, before the earliest due date used here.
        db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, VENTIT, JURDIA, MULVEN, PCTIT, "
                     "STATIT, DTREG) VALUES (1, ?, 1, 50, 1, ?, ?, 1, 2, ?, ?, ?)"_s,
                     {nrtit, QString::fromLatin1(valor), quando(QDateTime(agora().date().addDays(dias), QTime(0, 0))),
                      QString::fromLatin1(pago), QString::fromLatin1(status), quando(agora().addDays(-40))});
    }
    // Returns a reference into the caller's list, so the list must be a named variable that
    // outlives the result; passing a temporary would leave it dangling.
    const TituloDoCliente &doNumero(const QList<TituloDoCliente> &lista, qint64 nrtit)
    {
        for (const TituloDoCliente &t : lista)
            if (t.nrtit == nrtit)
                return t;
        // ADD_FAILURE records the failure and goes on, because the fatal macros need a function
        // returning void. The static empty title gives the caller something valid to refer to.
        ADD_FAILURE() << "no title " << nrtit;
        static TituloDoCliente vazio;
        return vazio;
    }
};

TEST_P(CustomerInfoTest, TitlesCarryInterestAndFineFromTheirDueDate)
{
    titulo(1, -3, "100");                  // three days late
    titulo(2, 0, "50");                    // due today: overdue, no day yet
    titulo(3, 5, "30");                    // not yet due
    titulo(4, -10, "80", "Q", "80");       // settled four days late
    titulo(5, -2, "20", "C");              // cancelled
    // The INSERT in titulo names no AUTOCOD, so the key that the receipts refer to has to be read
    // back from the database.
    const qint64 autocod4 = db().scalar(u"SELECT AUTOCOD FROM T_REC WHERE NRTIT = 4"_s).toLongLong();
    // Two receipts for title 4: the full 80 seven days ago and a zero one six days ago. Due ten
    // days ago, it is expected at 4 days late (10 - 6), not 3, so the later receipt sets the
    // settlement day even with no value.
    db().command(u"INSERT INTO T_RECB (CODREC, DTBAI, VALOR) VALUES (?, ?, 80), (?, ?, 0)"_s,
                 {autocod4, quando(QDateTime(agora().date().addDays(-7), QTime(0, 0))), autocod4,
                  quando(QDateTime(agora().date().addDays(-6), QTime(9, 0)))});

    const QList<TituloDoCliente> t = TitulosDoCliente(db(), 50, 1, 1, agora());
    struct Caso
    {
        qint64 nrtit;
        int dias;
        const char *juros, *multa, *total;
    };
    // Title 1 totals 100 + 3 + 2 = 105. Title 4 keeps its 4 days but has neither interest, fine
    // nor anything left to pay. Title 5 was due two days ago, yet being cancelled it counts no
    // days and keeps its face value of 20.
    for (const Caso &c : {Caso{1, 3, "3", "2", "105"}, Caso{2, 0, "0", "0", "50"}, Caso{3, 0, "0", "0", "30"},
                          Caso{4, 4, "0", "0", "0"}, Caso{5, 0, "0", "0", "20"}}) {
        SCOPED_TRACE(c.nrtit);
        const TituloDoCliente &x = doNumero(t, c.nrtit);
        EXPECT_EQ(x.dias, c.dias);
        EXPECT_EQ(x.valJuros, M(c.juros));
        EXPECT_EQ(x.valMulta, M(c.multa));
        EXPECT_EQ(x.total, M(c.total));
    }
    // Face values and charges are summed apart: overdue is 100 + 50 = 150, charges are 3 + 2 = 5,
    // and the total is 30 + 150 + 5 = 185. The settled 80 has its own sum outside that total, and
    // the cancelled 20 enters none of these sums.
    const TotaisDosTitulos tt = TotalizarTitulos(t, agora().date());
    EXPECT_EQ(tt.aVencer, M("30"));
    EXPECT_EQ(tt.vencidos, M("150"));
    EXPECT_EQ(tt.jurosEMulta, M("5"));
    EXPECT_EQ(tt.quitados, M("80"));
    EXPECT_EQ(tt.total(), M("185"));
    // The consumer customer lists none.
    EXPECT_TRUE(TitulosDoCliente(db(), 50, 1, 50, agora()).isEmpty());
}

// An open title paid in part still counts its days up to today: the
// partial payment is not its settlement.
TEST_P(CustomerInfoTest, AnOpenTitlePaidInPartCountsItsDaysToToday)
{
    titulo(6, -10, "100", "A", "40");
    const qint64 autocod = db().scalar(u"SELECT AUTOCOD FROM T_REC WHERE NRTIT = 6"_s).toLongLong();
    db().command(u"INSERT INTO T_RECB (CODREC, DTBAI, VALOR) VALUES (?, ?, 40)"_s,
                 {autocod, quando(QDateTime(agora().date().addDays(-8), QTime(0, 0)))});
    // Kept in a variable because doNumero returns a reference into it.
    const QList<TituloDoCliente> titulos = TitulosDoCliente(db(), 50, 1, 1, agora());
    const TituloDoCliente &t = doNumero(titulos, 6);
    EXPECT_EQ(t.dias, 10);
    EXPECT_EQ(t.valJuros, M("10"));
    EXPECT_EQ(t.valMulta, M("2"));
    // Interest 10 and fine 2 are not reduced by the payment; the 40 comes off at the end: 100 + 10
    // + 2 - 40 = 72.
    EXPECT_EQ(t.total, M("72"));
}

TEST_P(CustomerInfoTest, OrdersListLeavesOutSuccessorsAndATypedNumberIgnoresThePeriod)
{
    // Order 100 falls inside the five-day period used below, 101 is too old for it, and 102 is
    // recent but gets a successor number, so each of the last two is left out for a different
    // reason.
    pedidoDoCliente(100, 1, "10");
    pedidoDoCliente(101, 20, "20");
    pedidoDoCliente(102, 1, "30");
    db().command(u"UPDATE T_VENDAS SET NEWNRVEN = 900 WHERE NRVEN_V = 102"_s);
    // Two invoices for the same order, the cancelled one inserted last. The list must show 555 and
    // must not repeat the order for the second invoice.
    db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, NRVEN, ST, TIPONF) VALUES (1, 555, 100, 'A', 'NFE'), "
                 "(1, 554, 100, 'C', 'NFE')"_s);
    const auto numeros = [](const QList<PedidoDoCliente> &l) {
        QList<qint64> n;
        for (const PedidoDoCliente &p : l)
            n << p.nrven;
        return n;
    };
    FiltroDosPedidos f;
    f.cdcli = 50;
    f.empcli = 1;
    f.inicio = agora().date().addDays(-5);
    f.fim = agora().date();
    const QList<PedidoDoCliente> recentes = ListarPedidosDoCliente(db(), f);
    EXPECT_EQ(numeros(recentes), (QList<qint64>{100}));
    // Fatal on purpose: the lines below index the first element.
    ASSERT_EQ(recentes.size(), 1);
    EXPECT_EQ(recentes[0].numnf, u"555"_s);
    EXPECT_EQ(recentes[0].totven, M("10"));
    // The period is still set and excludes order 101, so finding it proves that the typed number
    // takes precedence.
    f.nrped = 101;
    EXPECT_EQ(numeros(ListarPedidosDoCliente(db(), f)), (QList<qint64>{101}));
    // Zero switches the number filter off again, and an empty start date removes the lower limit,
    // so 101 comes back while 102 stays out because of its successor. Sorted by total, 10 precedes
    // 20.
    f.nrped = 0;
    f.inicio = {};
    f.ordem = OrdemPeloCampo(u"totven_v"_s);
    EXPECT_EQ(numeros(ListarPedidosDoCliente(db(), f)), (QList<qint64>{100, 101}));
    // A field the grid does not show sorts by the default order.
    EXPECT_EQ(OrdemPeloCampo(u"1; DROP TABLE T_VENDAS"_s), OrdemDosPedidos::Padrao);
}

TEST_P(CustomerInfoTest, SavingTheRegisterWritesOnlyItsEditableColumns)
{
    db().command(u"UPDATE T_CLI SET ENDCLI = 'RUA A', CEPCLI = '69000000', EMAILCLI = 'a@b.com' WHERE CDCLI = 50"_s);
    std::optional<CadastroDoCliente> c = LerCadastroDoCliente(db(), 50, 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->endcli, u"RUA A"_s);
    // The customer's company is part of the key: the same code 50 under company 2 finds nothing.
    EXPECT_FALSE(LerCadastroDoCliente(db(), 50, 2));
    CadastroDoCliente editado = *c;
    // Three kinds of edit: outer blanks that must be trimmed on saving, a text with quotes that
    // must be stored character by character, and a column the save must leave alone.
    editado.endcli = u"  RUA NOVA  "_s;
    editado.obs1 = u"'; DELETE FROM T_CLI; --"_s;
    editado.cepcli = u"00000000"_s; // shown only
    // Compares the edited copy with the one first read, which is why the original is kept
    // untouched.
    EXPECT_TRUE(editado.alteradoEm(*c));
    SalvarCadastroDoCliente(db(), editado);
    // Read again from the database, since the edited copy would still hold the blanks and the
    // changed CEPCLI.
    const std::optional<CadastroDoCliente> lido = LerCadastroDoCliente(db(), 50, 1);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->endcli, u"RUA NOVA"_s);
    EXPECT_EQ(lido->obs1, u"'; DELETE FROM T_CLI; --"_s);
    EXPECT_EQ(lido->cepcli, u"69000000"_s);
    // The save also stamps the date of the last change, although the test never sets it in the
    // record.
    EXPECT_FALSE(db().scalar(u"SELECT DATAULTALT FROM T_CLI WHERE CDCLI = 50"_s).isNull());
}

TEST_P(CustomerInfoTest, ChequesAndBalanceEntries)
{
    // The first two cheques share a due date four days back, so just their status can explain 4
    // days against 0. The third belongs to the same code under company 2 and must not be listed.
    db().command(u"INSERT INTO T_CHEQUES (CDEMP, CDCLI, EMPCLI, VALOR, VENCTO, STATUS, NRCHEQUE) VALUES "
                 "(1, 50, 1, 40, ?, 'A', '1'), (1, 50, 1, 25, ?, 'Q', '2'), (1, 50, 2, 99, ?, 'A', '3')"_s,
                 {quando(agora().addDays(-4)), quando(agora().addDays(-4)), quando(agora())});
    const QList<ChequeDoCliente> ch = ChequesDoCliente(db(), 50, 1, agora().date());
    ASSERT_EQ(ch.size(), 2);
    for (const ChequeDoCliente &c : ch)
        EXPECT_EQ(c.dias, c.status == u"Q"_s ? 0 : 4) << c.nrcheque.toStdString();
    // One entry per status: C adds to the credits, D to the debits, and B is held apart. The
    // balance is 100 - 30 = 70, so the blocked 5 neither raises nor lowers it.
    db().command(u"INSERT INTO T_DEBCRECLI (CDEMP, CDCLI, EMPCLI, DATAPG, HISTO, VALOR, STATUS) VALUES "
                 "(1, 50, 1, ?, 'CREDITO', 100, 'C'), (1, 50, 1, ?, 'USO', 30, 'D'), (1, 50, 1, ?, 'RETIDO', 5, 'B')"_s,
                 {quando(agora().addDays(-3)), quando(agora().addDays(-2)), quando(agora().addDays(-1))});
    const TotaisDosSaldos s = TotalizarSaldos(SaldosDoCliente(db(), 50, 1));
    EXPECT_EQ(s.creditos, M("100"));
    EXPECT_EQ(s.debitos, M("30"));
    EXPECT_EQ(s.bloqueado, M("5"));
    EXPECT_EQ(s.saldo(), M("70"));
}

TEST_P(CustomerInfoTest, AssociatedItemsByListAndTheirMarks)
{
    // 12 ARROZ suggests 14 FEIJAO (balance 10) and 22 CANETA (no balance).
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_ITAGREG (CDITEM, EMPITEM, CDITAGR, EMPITAGR) VALUES (12, 1, 14, 1), (12, 1, 22, 1)"_s);
    // The cost list requires a balance, so 22 drops out; the table-price list below has no such
    // condition and returns both. The price differs too: 6,00 here and 7,00 there for the same
    // item 14.
    const QList<ItemAssociado> custo = ItensAssociados(db(), 1, 12, 1, ListaDeAssociados::PeloCusto);
    ASSERT_EQ(custo.size(), 1);
    EXPECT_EQ(custo[0].cditagr, 14);
    EXPECT_EQ(FormatarNumero(custo[0].preco), u"6,00"_s);
    EXPECT_EQ(FormatarNumero(custo[0].sldatual), u"10,00"_s);
    // The line holds the item in eight digits, the company in three and the quantity with four
    // digits before the comma and four after. The quantity is 1 although the balance is 10.
    EXPECT_EQ(LinhaDoItemAssociado(custo[0]), u"00000014 001 0001,0000"_s);
    const QList<ItemAssociado> tabela = ItensAssociados(db(), 1, 12, 1, ListaDeAssociados::PelaTabela);
    ASSERT_EQ(tabela.size(), 2);
    EXPECT_EQ(FormatarNumero(tabela[0].preco), u"7,00"_s);
    // The link runs one way: 12 suggests 14, but 14 does not suggest 12.
    EXPECT_TRUE(ItensAssociados(db(), 1, 14, 1, ListaDeAssociados::PelaTabela).isEmpty());

    // Rows are addressed by their position in the list given here: 0 is item 14 and 1 is item 22.
    SelecaoDeAssociados sel(tabela);
    sel.definirQuantidade(1, Decimal::fromInt(2)); // typing a quantity marks nothing
    EXPECT_TRUE(sel.linhasMarcadas().isEmpty());
    // The table-price list starts at the general balances: 10 of 14.
    sel.alternar(0);
    // Row 0 gives 10 x 7,00 = 70,00 and row 1 adds the typed 2 x 3,00 = 6,00. Toggling row 1 again
    // takes off exactly those 6,00.
    sel.alternar(1);
    EXPECT_EQ(FormatarNumero(sel.total()), u"76,00"_s);
    sel.alternar(1);
    EXPECT_EQ(FormatarNumero(sel.total()), u"70,00"_s);
    EXPECT_EQ(sel.linhasMarcadas(), QStringList{u"00000014 001 0010,0000"_s});
    // The line reads back as the suggestion file's.
    const ItemSugerido lido = LerLinhaDaSugestao(sel.linhasMarcadas().first());
    EXPECT_EQ(lido.cditem, 14);
    EXPECT_EQ(lido.empresa, 1);
    EXPECT_EQ(FormatarNumero(lido.qtde), u"10,00"_s);
}

// The vehicle of a plate typed as the purchase order: dashes and outer
// blanks count on neither side, the last registered wins, and a pet shop
// looks only among the customer's.
TEST_P(CustomerInfoTest, TheVehicleOfAPlateIsTheLastRegisteredAndAPetShopsTheCustomers)
{
    // The first two rows hold the same plate written differently, for customers 50 and 51, so the
    // choice between STRADA and TORO shows whether the search is limited to a customer.
    db().command(u"INSERT INTO T_VEICULOS (PLACA, MODELO, CDCLI, EMPCLI) VALUES ('ABC-1D23', 'STRADA', 50, 1), "
                 "('ABC1D23 ', 'TORO', 51, 1), ('XYZ9999', 'CARRETA', 50, 1)"_s);
    struct Caso
    {
        const char *placa;
        std::optional<ClienteDoVeiculo> cliente;
        const char *modelo; // nullptr: none found
    };
    // A partial plate finds nothing, so the match is on the whole text. A blank plate also finds
    // nothing, and customer 50 under company 2 is a different customer from 50 under company 1.
    const Caso casos[] = {
        {"ABC1D23", std::nullopt, "TORO"},
        {" ABC-1D23 ", std::nullopt, "TORO"},
        {"XYZ-9999", std::nullopt, "CARRETA"},
        {"ABC1D23", ClienteDoVeiculo{50, 1}, "STRADA"},
        {"ABC1D23", ClienteDoVeiculo{50, 2}, nullptr},
        {"ABC1D2", std::nullopt, nullptr},
        {"' OR 1=1 --", std::nullopt, nullptr},
        {"  ", std::nullopt, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.placa);
        const std::optional<TT_VEICULOS> v = VeiculoDaPlaca(db(), QString::fromLatin1(c.placa), c.cliente);
        if (!c.modelo) {
            EXPECT_FALSE(v.has_value());
            continue;
        }
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->MODELO().trimmed(), QString::fromLatin1(c.modelo));
        // No CDVEIC was inserted, so a positive value shows that the record carries the key the
        // database assigned.
        EXPECT_GT(v->CDVEIC(), 0);
    }
}

// The list after a typed row suggests 1 of each product; the lists of the
// suggested products (table price, no balance condition) start each
// quantity at the product's balance over all companies, and a negative
// balance keeps its sign in the suggestion line.
TEST_P(CustomerInfoTest, TheSuggestedProductsListsStartAtTheGeneralBalance)
{
    // 14 FEIJAO: 10 here and 5 at the branch; 22 CANETA: 4 here, 3 at the
    // branch; 12 ARROZ: 5 here, 7 at the branch, made -20 at company 3.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 14 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 14 AND CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 4 WHERE CDITEM = 22 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDITEM = 22 AND CDEMP = 2"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = -20.5 WHERE CDITEM = 12 AND CDEMP = 3"_s);
    db().command(u"INSERT INTO T_ITAGREG (CDITEM, EMPITEM, CDITAGR, EMPITAGR) VALUES (12, 1, 14, 1), (14, 1, 22, 1), "
                 "(14, 1, 12, 1)"_s);
    const QList<ItemAssociado> custo = ItensAssociados(db(), 1, 12, 1, ListaDeAssociados::PeloCusto);
    ASSERT_EQ(custo.size(), 1);
    // The balance shown sums the companies, 10 + 5 = 15, while the starting quantity of this list
    // stays at 1.
    EXPECT_EQ(FormatarNumero(custo[0].sldatual), u"15,00"_s);
    EXPECT_EQ(FormatarNumero(custo[0].qtde), u"1,00"_s);

    const QList<ItemAssociado> tabela = ItensAssociados(db(), 1, 14, 1, ListaDeAssociados::PelaTabela);
    ASSERT_EQ(tabela.size(), 2);
    struct Caso
    {
        int cditagr;
        const char *saldo, *geral, *linha;
    };
    // Company balance, general balance and line of each item. For 22 the general balance is 4 + 3
    // = 7; for 12 it is 5 + 7 - 20,5 = -8,5, whose sign goes before the zero-padded digits.
    const Caso casos[] = {{22, "4,00", "7,00", "00000022 001 0007,0000"}, {12, "5,00", "-8,50", "00000012 001 -0008,5000"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cditagr);
        // Searched by code so that the check does not depend on the order of the list.
        const auto i = std::find_if(tabela.begin(), tabela.end(),
                                    [&](const ItemAssociado &a) { return a.cditagr == c.cditagr; });
        ASSERT_NE(i, tabela.end());
        EXPECT_EQ(FormatarNumero(i->saldo), QString::fromLatin1(c.saldo));
        EXPECT_EQ(FormatarNumero(i->sldatual), QString::fromLatin1(c.geral));
        EXPECT_EQ(FormatarNumero(i->qtde), QString::fromLatin1(c.geral));
        EXPECT_EQ(LinhaDoItemAssociado(*i), QString::fromLatin1(c.linha));
        // The line reads back with the quantity the list showed.
        EXPECT_EQ(FormatarNumero(LerLinhaDaSugestao(LinhaDoItemAssociado(*i)).qtde), QString::fromLatin1(c.geral));
    }
    // Marked and unmarked, the total is back where it was; an edited
    // quantity is the one that goes.
    SelecaoDeAssociados sel(tabela);
    // Selection works by position, so the row of item 22 is looked up first. Its general balance
    // of 7 at 3,00 gives the 21,00 below.
    const int caneta = tabela[0].cditagr == 22 ? 0 : 1;
    sel.alternar(caneta);
    EXPECT_EQ(FormatarNumero(sel.total()), u"21,00"_s);
    sel.alternar(caneta);
    EXPECT_EQ(FormatarNumero(sel.total()), u"0,00"_s);
    // Set while the row is unmarked; the quantity must survive the next toggle instead of going
    // back to 7.
    sel.definirQuantidade(caneta, Decimal::fromInt(2));
    sel.alternar(caneta);
    EXPECT_EQ(sel.linhasMarcadas(), QStringList{u"00000022 001 0002,0000"_s});
}

// TEST_P bodies run only for an instantiated suite, so the fixture has to be named here.
VX_DB_TEST_SUITE(CustomerInfoTest);

} // namespace
} // namespace vx::test
