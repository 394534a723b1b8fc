/*
 * Saves counter sales through GravarVendaDoPdv on a real database and checks the resulting rows,
 * stock balances and interrupted-sale file. A test fills a VendaDoPdv with items, header and
 * payments, in that order, pairs it with a ContextoDaGravacao from the fixture, saves it and reads
 * the tables back with SQL. The fixture shares one clock, one database session and one temporary
 * folder among its helpers. Failure tests inject database errors or cut the connection through a
 * proxy, then check that nothing stays half written and that repeating a sale under the same id
 * adds no second one.
 */
#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/counter/ArquivoDeItens.h"
#include "sales/counter/GravacaoDoPdv.h"
#include "sales/counter/VendaDoPdv.h"
#include "tests/core/db/roundtrips/ProxiedSale.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// A counter sale over the shop of ProxiedSaleTest (products 101…120, 1000
// of each in stock): the cashier CAIXA1 on register 7, customer 5,
// salesperson 3 earning 5 % ("V"); payment types 1 cash, 2 card (3 % fee,
// titles every 30 days against administrator 900) and 9 customer credit.
class CounterSaveTest : public ProxiedSaleTest
{
protected:
    // A skip or fatal assertion in the base SetUp only returns from that function, so both are
    // checked here before the session is used. Without the check, the INSERT would run against a
    // shop that may not have been set up.
    void SetUp() override
    {
        ProxiedSaleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The customer's credit is one of the shop's payment types too.
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, ATIVOSN) VALUES (9, 'SALDO', 100, 'S')"_s);
    }

    // Amounts are written with a decimal comma, as in "2,00". The parse result is dereferenced
    // without a test, so the text must be a valid amount.
    static Currency r(const char *t) { return *Currency::parse(QString::fromUtf8(t)); }

    ProdutoDaLinha produto(int i) const
    {
        ProdutoDaLinha p;
        p.cditem = FirstProduct + i;
        p.empitem = 1;
        p.deitem = u"PRODUTO %1"_s.arg(i);
        p.undven = u"UN"_s;
        p.preco = r("2,00");
        p.precomin = r("1,50");
        p.custo = r("1,00");
        p.codcst = u"000"_s;
        return p;
    }

    // `linhas` lines of product 101 + i, quantity 1 + i % 3, at `preco`.
    void vender(VendaDoPdv &v, int linhas, const char *preco = "2,00") const
    {
        // With the default price, two lines come to 2,00 + 4,00 = 6,00 and three lines to 12,00.
        // Tests that split payments by hand rely on these totals.
        for (int i = 0; i < linhas; ++i)
            v.AdicionarItem(produto(i), r(preco), quantityOf(i), 3, 1);
    }

    // Called after the items, and after the discount where there is one, and before the payments.
    // The cash amount defaults to zero; a test that expects it in the sale row also sets
    // pagoEmDinheiro in the context.
    void fecharCabecalho(VendaDoPdv &v, Currency pagoEmDinheiro = {}) const
    {
        v.cabecalho().CDFPG_V = 8;
        v.PreencherCabecalhoVenda(5, 1, 1, 3, u"CAIXA1"_s, pagoEmDinheiro);
    }

    // Builds a fresh context on each call, so a test may alter its copy freely. The time is taken
    // from m_clock at the moment of the call: a test that moves the clock must do so first, or
    // refresh `agora` afterwards.
    ContextoDaGravacao contexto() const
    {
        ContextoDaGravacao c;
        c.empresa.CDEMP = 1;
        c.vendedor = {3, u"V"_s, r("5"), false};
        TipoDePagamento dinheiro;
        dinheiro.cdtpg = 1;
        dinheiro.detpg = u"DINHEIRO"_s;
        TipoDePagamento cartao;
        cartao.cdtpg = 2;
        cartao.detpg = u"CARTAO"_s;
        // The card settings below are what the title checks rest on: the 3 % becomes VLDESC, the
        // 30 days space the due dates, and 900 becomes the CODCLI of the titles in place of
        // customer 5.
        cartao.QUITPG = u"S"_s;
        cartao.DUP_POR_PARCCND = u"C"_s;
        cartao.TAXA_ADM = r("3");
        cartao.FORTAXA = u"41"_s;
        cartao.CODRED = u"110"_s;
        cartao.CDCLICART = u"900"_s;
        cartao.INTDIASCART = 30;
        TipoDePagamento saldo;
        saldo.cdtpg = 9;
        saldo.detpg = u"SALDO"_s;
        // Each key repeats the cdtpg of its own type, and CODDIN and CODPGSALDO below refer to
        // those same numbers. A change to one has to be made in all of them.
        c.tipos = {{1, dinheiro}, {2, cartao}, {9, saldo}};
        c.CODDIN = 1;
        c.CODPGSALDO = 9;
        c.CODCONS = 6;
        c.caixa = 7;
        c.usuarioDoCaixa = u"CAIXA1"_s;
        c.usuario = u"CAIXA1"_s;
        c.hostname = u"PDV01"_s;
        c.ip = u"10.0.0.5"_s;
        c.nomeDoCliente = u"CLIENTE CINCO"_s;
        c.agora = m_clock.now();
        return c;
    }

    // The default id is evaluated anew at each call, so two plain calls are two different sales.
    // Passing the same id twice is how a test plays a retry. Tests that go through the proxy call
    // GravarVendaDoPdv directly, since this helper saves over db().
    VendaGravada gravar(VendaDoPdv &v, const ContextoDaGravacao &c, const QString &id = NovoIdDeVenda())
    {
        return GravarVendaDoPdv(db(), v, c, &m_arquivo, id, m_clock);
    }

    // Adds up the rows of the tables a sale writes, so that comparing the sum before and after a
    // refused save reveals a leftover in any of them. Stock movements are limited to ESPECIE 'V',
    // the kind a sale's own movements carry. A table missing from the list would let a partial
    // write there go unnoticed.
    qint64 linhasDeVendas()
    {
        qint64 n = 0;
        for (const char *t : {"T_VENDAS", "T_ITSVEN", "T_ITSRQV", "T_REC", "T_PGCAIXA", "T_DEBCRECLI",
                              "T_FORMULA_PEDIDO", "T_ENDENT"})
            n += countOf(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1String(t)));
        return n + countOf(u"SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'V'"_s);
    }

    // Declared before m_arquivo because members are initialised in order: the file object needs
    // the folder's path. Destruction runs the other way, so the folder is removed last.
    QTemporaryDir m_pasta;
    ArquivoDeItens m_arquivo{m_pasta.path()};
};

// Four lines of 3,33 with the fourth cancelled leave 9,99. The discount of 1,00 over three equal
// lines gives 0,33 each, and the last live line takes the remaining cent as 0,34, so the shares
// add up to exactly 1,00. The total to pay is 8,99.
TEST_P(CounterSaveTest, DiscountSharesAndTheCancelledLineAsRowsOfTheSale)
{
    VendaDoPdv v;
    for (int i = 0; i < 4; ++i)
        v.AdicionarItem(produto(i), r("3,33"), r("1"), 3, 1);
    // Lines are numbered from 1, so this cancels product 104, the last one added. It must leave
    // neither an item row nor a stock movement, which is why its balance is still 1000 at the end.
    v.CancelarItem(4);
    v.definirDesconto(r("1,00"));
    fecharCabecalho(v);
    v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    const VendaGravada g = gravar(v, contexto());
    const QVariantList key{g.nrven};
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, key), 3) << "no row for the cancelled line";
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s,
                      {g.nrven, FirstProduct + 3}),
              0);
    const QString share = u"SELECT VDESC_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s;
    EXPECT_EQ(moneyOf(share, {g.nrven, FirstProduct}), r("0,33"));
    EXPECT_EQ(moneyOf(share, {g.nrven, FirstProduct + 1}), r("0,33"));
    EXPECT_EQ(moneyOf(share, {g.nrven, FirstProduct + 2}), r("0,34"));
    EXPECT_EQ(moneyOf(u"SELECT TOTPRO_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, key), r("9,99"));
    EXPECT_EQ(moneyOf(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, key), r("8,99"));
    EXPECT_EQ(moneyOf(u"SELECT TOTNF_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, key), r("4,50"))
        << "three live lines at a minimum of 1,50";
    // Every line carries the sale row's identity; the sale is closed on register 7.
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_ITSVEN I JOIN T_VENDAS V ON V.AUTOCOD_V = I.AUTOCOD_V "
                      "WHERE V.NRVEN_V = ?"_s,
                      key),
              3);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, key).toString(), u"E"_s);
    // countOf serves here to read an integer column, not to count rows; other tests use it the
    // same way for codes and instalments.
    EXPECT_EQ(countOf(u"SELECT CODCX FROM T_VENDAS WHERE NRVEN_V = ?"_s, key), 7);
    // The movements are the sale's by its number, whatever the minute.
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = ? AND ESPECIE = 'V'"_s, key), 3);
    EXPECT_EQ(balance(1, FirstProduct + 3), r("1000"));
    EXPECT_EQ(balance(1, FirstProduct), r("999"));
}

// One VendaDoPdv is used for both sales, since what limpar() keeps is part of the check. The case
// without a table has to come first: once table 7 is chosen it survives limpar(), and a later sale
// would no longer start without one.
TEST_P(CounterSaveTest, ThePriceTableChosenIsTheSalesTableAndStaysForTheNextSale)
{
    struct Caso
    {
        int codtab;
        int gravado;
    };
    VendaDoPdv v;
    for (const Caso &c : {Caso{0, 0}, Caso{7, 7}}) {
        if (c.codtab > 0)
            v.definirTabelaDePreco({c.codtab, u"ATACADO"_s, r("10"), u"D"_s});
        vender(v, 1);
        fecharCabecalho(v);
        v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
        const VendaGravada g = gravar(v, contexto());
        EXPECT_EQ(countOf(u"SELECT CODTAB FROM T_VENDAS WHERE NRVEN_V = ?"_s, {g.nrven}), c.gravado) << c.codtab;
        v.limpar();
    }
    EXPECT_EQ(v.tabelaDePreco().codtab, 7) << "a new sale keeps the table chosen";
}

// The lines come to 100,00 + 60,00 = 160,00, paid as 100,00 by card in three instalments, 50,00
// from credit and 10,00 in cash. Each payment gives one row at the register, but only the card
// gives titles and only the credit gives a debit in T_DEBCRECLI.
TEST_P(CounterSaveTest, PaymentRowsCardTitlesAndCreditAsComputedByHand)
{
    VendaDoPdv v;
    v.AdicionarItem(produto(0), r("100,00"), r("1"), 3, 1);
    v.AdicionarItem(produto(1), r("60,00"), r("1"), 3, 1);
    fecharCabecalho(v, r("10,00"));
    v.AdicionarPagamento(2, u"CARTAO"_s, r("100,00"), 3);
    v.AdicionarPagamento(9, u"SALDO"_s, r("50,00"), 0);
    v.AdicionarPagamento(1, u"DINHEIRO"_s, r("10,00"), 0);
    ContextoDaGravacao c = contexto();
    c.pagoEmDinheiro = r("10,00");
    // The sale row holds a single payment type although three were used. The value set here is the
    // one expected in CDTPG_V, even though the card was added first.
    c.ultimoTipo = 1;
    const VendaGravada g = gravar(v, c);
    const QVariantList key{g.nrven};

    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = ? AND TIPO = 'V' AND NRCX = 7"_s, key), 3);
    EXPECT_EQ(moneyOf(u"SELECT SUM(VALOR) FROM T_PGCAIXA WHERE NRVEN = ?"_s, key), r("160,00"));
    EXPECT_EQ(countOf(u"SELECT PARCELAS FROM T_PGCAIXA WHERE NRVEN = ? AND CDTPG = 2"_s, key), 3);
    const QString card = u"SELECT %1 FROM T_REC WHERE NRVEN = ? AND CDTPG = 2 AND SEQTIT = ?"_s;
    // 100,00 over three titles is 33,33 each with one cent left over, which goes to the last
    // title, so the titles still add up to the card payment.
    EXPECT_EQ(moneyOf(card.arg(u"VALTIT"_s), {g.nrven, 1}), r("33,33"));
    EXPECT_EQ(moneyOf(card.arg(u"VALTIT"_s), {g.nrven, 2}), r("33,33"));
    EXPECT_EQ(moneyOf(card.arg(u"VALTIT"_s), {g.nrven, 3}), r("33,34"));
    // 3 % of 33,33 is 0,9999 and 3 % of 33,34 is 1,0002; both round to 1,00, so the odd cent in
    // the last title does not show in its fee.
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(moneyOf(card.arg(u"VLDESC"_s), {g.nrven, k}), r("1,00")) << k;
    // The third title falls due 3 x 30 = 90 days after the sale: 25 March 2024 plus 90 days is 23
    // June 2024.
    EXPECT_EQ(dateOf(db().scalar(card.arg(u"VENTIT"_s), {g.nrven, 3})), QDate(2024, 6, 23));
    EXPECT_EQ(countOf(card.arg(u"CODCLI"_s), {g.nrven, 1}), 900);
    EXPECT_EQ(db().scalar(card.arg(u"OBSTIT"_s), {g.nrven, 1}).toString(), u"PED.:5-CLIENTE CINCO"_s);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND CDTPG <> 2"_s, key), 0)
        << "cash and credit give no titles";

    EXPECT_EQ(moneyOf(u"SELECT VALOR FROM T_DEBCRECLI WHERE NRVENDA = ? AND STATUS = 'D'"_s, key), r("50,00"));
    EXPECT_EQ(db().scalar(u"SELECT HISTO FROM T_DEBCRECLI WHERE NRVENDA = ?"_s, key).toString(),
              u"SALDO USADO REF PED %1"_s.arg(g.nrven));
    EXPECT_EQ(moneyOf(u"SELECT VLRPGDINH FROM T_VENDAS WHERE NRVEN_V = ?"_s, key), r("10,00"));
    EXPECT_EQ(countOf(u"SELECT CDTPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, key), 1);
    // Commission "V" at 5 % of 160,00, the sum of the lines.
    EXPECT_EQ(moneyOf(u"SELECT COMVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, key), r("8,00"));
    // The lines carry 5,00 and 3,00, that is 5 % of 100,00 and of 60,00, so the commission by line
    // must agree with the one in the sale row.
    EXPECT_EQ(moneyOf(u"SELECT SUM(COMISSAO) FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, key), r("8,00"));
}

// One line of 4 units uses 0,5 of product 120 per unit, so the raw material's quantity is 2. The
// item row for it is written in both cases; what REPRESN turns off is the stock movement and the
// formula row.
TEST_P(CounterSaveTest, RawMaterialsAreWrittenOffByTheirFormulaUnlessTheCompanyOnlyRepresents)
{
    struct Caso
    {
        const char *nome;
        bool represn;
        const char *saldo;
        qint64 formulas;
    } casos[] = {
        {"0,5 per unit of 4 sold writes off 2", false, "998", 1},
        {"a company that only represents writes no stock or formula", true, "1000", 0},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        VendaDoPdv v;
        v.AdicionarItem(produto(0), r("10,00"), r("4"), 3, 1);
        fecharCabecalho(v);
        v.AdicionarPagamento(1, u"DINHEIRO"_s, r("40,00"), 0);
        ContextoDaGravacao c = contexto();
        c.empresa.REPRESN = k.represn;
        MateriaPrimaDoItem mp;
        mp.CDEMP = 1;
        mp.MATPRIMA = FirstProduct + 19;
        mp.EMPITEMMP = 1;
        mp.CDEMPMP = 1;
        mp.QTDEMP = r("0,5");
        mp.UNDVEN = u"UN"_s;
        mp.DEITEM = u"PRODUTO 19"_s;
        mp.UNDVENMP = u"UN"_s;
        mp.PRECO = r("2,00");
        mp.PRECOMIN = r("1,80");
        mp.CUSTO = r("1,00");
        mp.ICMS_L = r("18");
        // The key of `produtos` is the line's number in the sale, counted from 1, not the product
        // code.
        c.produtos[1].materiasPrimas << mp;
        // Read again for each case because both share one database: the first sale takes the
        // balance from 1000 to 998, and the second must leave it there.
        const Currency antes = balance(1, FirstProduct + 19);
        const VendaGravada g = gravar(v, c);
        EXPECT_EQ(balance(1, FirstProduct + 19), antes - (k.represn ? Currency() : r("2")));
        const QVariantList key{g.nrven};
        const QString raw = u"SELECT %1 FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'S'"_s;
        EXPECT_EQ(moneyOf(raw.arg(u"QTDESOL_IV"_s), key), r("2"));
        // The raw material's row is completed by its own key.
        EXPECT_EQ(moneyOf(raw.arg(u"PRECOPROMO"_s), key), r("1,80"));
        EXPECT_EQ(moneyOf(raw.arg(u"PICMS_IV"_s), key), r("18"));
        EXPECT_EQ(moneyOf(u"SELECT PICMS_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'N'"_s, key), Currency());
        EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_FORMULA_PEDIDO WHERE NRVEN = ?"_s, key), k.formulas);
        // Without a formula row there is no quantity to read, so this check applies only to the
        // case that writes one.
        if (k.formulas) {
            EXPECT_EQ(moneyOf(u"SELECT QTDEMP FROM T_FORMULA_PEDIDO WHERE NRVEN = ?"_s, key), r("2"));
        }
    }
}

// Follow-up type "02" selects the column DTPOSVENDA02 and leaves DTPOSVENDA01 null. The customer
// starts with a CREATEDAT that differs from the registration date, so that the correction made by
// the save can be seen.
TEST_P(CounterSaveTest, FollowUpDatesTicketsAndTheInterruptedSaleFile)
{
    ContextoDaGravacao c = contexto();
    c.empresa.PDVMODOFICHA = true;
    c.produtos[1].POSVENDATIPO = u"02"_s;
    c.produtos[1].POSVENDADIAS = 30;
    db().command(u"UPDATE T_CLI SET DECLI = 'CLIENTE CINCO', DTPOSVENDA01 = NULL, DATACADCLI = ?, CREATEDAT = ? "
                 u"WHERE CDCLI = 5"_s,
                 {QDateTime(QDate(2019, 8, 14), QTime(0, 0)), QDateTime(QDate(2023, 1, 2), QTime(9, 30))});

    QList<qint64> fichas;
    for (int dia = 0; dia < 3; ++dia) {
        // The first two sales fall on 25 March and the third on the 26th, so the tickets run 1, 2
        // and start again at 1. The context was built before the clock moved, hence the refresh of
        // `agora` on the next line.
        m_clock.set(QDateTime(QDate(2024, 3, 25).addDays(dia == 2 ? 1 : 0), QTime(10, 0)));
        c.agora = m_clock.now();
        VendaDoPdv v;
        vender(v, 2);
        fecharCabecalho(v);
        v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
        // The file is written as the sale is being made, so that its removal after the save proves
        // something. The companion file that holds the id has to go with it.
        m_arquivo.Reescrever(v);
        ASSERT_TRUE(m_arquivo.existe());
        const VendaGravada g = gravar(v, c);
        fichas << g.ficha;
        EXPECT_EQ(countOf(u"SELECT FICHA FROM T_VENDAS WHERE NRVEN_V = ?"_s, {g.nrven}), g.ficha);
        EXPECT_FALSE(m_arquivo.existe()) << "the file goes once the sale is committed";
        EXPECT_FALSE(QFile::exists(m_arquivo.caminhoDoId()));
    }
    EXPECT_EQ(fichas, (QList<qint64>{1, 2, 1})) << "tickets count per company and day";
    // Each sale overwrites the date, so the last one counts: 26 March plus 30 days is 25 April.
    EXPECT_EQ(dateOf(db().scalar(u"SELECT DTPOSVENDA02 FROM T_CLI WHERE CDCLI = 5"_s)), QDate(2024, 4, 25));
    EXPECT_TRUE(db().scalar(u"SELECT DTPOSVENDA01 FROM T_CLI WHERE CDCLI = 5"_s).isNull());
    EXPECT_EQ(dateOf(db().scalar(u"SELECT CREATEDAT FROM T_CLI WHERE CDCLI = 5"_s)), QDate(2019, 8, 14))
        << "the creation stamp follows the registration date";
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"CLIENTE CINCO"_s)
        << "only the follow-up columns and the creation stamp change";
}

// A terminal whose clock is years off still dates the sale row by the
// database server's clock, the moment it was made effective too.
TEST_P(CounterSaveTest, TheSaleRowIsDatedByTheServersClock)
{
    // Set before contexto() so that `agora` carries the wrong year as well. Any date taken from
    // the terminal would then fall far outside the window measured on the server.
    m_clock.set(QDateTime(QDate(2001, 6, 15), QTime(8, 0)));
    ContextoDaGravacao c = contexto();
    const QString agoraNoServidor = u"SELECT "_s + db().dialect().now();
    // The server's time is read just before and just after the save, and both dates must lie
    // between the two readings, ends included. This needs no fixed expected time.
    const QDateTime antes = procedures::sql::dateTime(db().scalar(agoraNoServidor));
    VendaDoPdv v;
    vender(v, 2);
    fecharCabecalho(v);
    v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    const VendaGravada g = gravar(v, c);
    const QDateTime depois = procedures::sql::dateTime(db().scalar(agoraNoServidor));
    ASSERT_TRUE(antes.isValid() && depois.isValid());
    for (const char *coluna : {"DTSTAT_V", "DTEFETIV"}) {
        const QDateTime d = procedures::sql::dateTime(
            db().scalar(u"SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ?"_s.arg(QLatin1String(coluna)), {g.nrven}));
        EXPECT_GE(d, antes) << coluna << " " << d.toString(Qt::ISODate).toStdString();
        EXPECT_LE(d, depois) << coluna << " " << d.toString(Qt::ISODate).toStdString();
    }
}

// Each step of the save that fails is named to the cashier, then told that
// nothing was written and why; the sale leaves no row and its file stays.
TEST_P(CounterSaveTest, EachStepThatFailsIsNamedAndNothingIsWritten)
{
    // One database event made to fail and the start of the message it must produce. `condicao` is
    // evaluated against the new row, so a case can hit one product: 102 is the second line, 103
    // the third and 120 the raw material. `mensagem` contains accented letters and is decoded as
    // UTF-8; the other texts are plain ASCII.
    struct Caso
    {
        const char *passo, *tabela, *evento, *condicao, *mensagem;
    } casos[] = {
        {"header", "T_VENDAS", "INSERT", "1 = 1", "Erro ao Gravar Cabeçalho Venda! Nada foi gravado. "},
        {"item 2", "T_ITSVEN", "INSERT", "NEW.CDITEM_IV = 102", "Erro ao Gravar Itens da Venda! Nada foi gravado. "},
        {"stock", "T_ITSRQV", "INSERT", "NEW.CDITEM = 103", "Erro ao Baixar o estoque da Venda! Nada foi gravado. "},
        // The line's own values travel with the item rows in the whole sale.
        {"line values", "T_ITSVEN", "INSERT OR UPDATE", "NEW.MP = 'N' AND NEW.PRECOPROMO IS NOT NULL",
         "Erro ao Atualizar os dados da Venda! Nada foi gravado. "},
        {"raw material", "T_ITSVEN", "INSERT", "NEW.MP = 'S'", "Erro ao Gravar Matéria Prima Venda! Nada foi gravado. "},
        {"raw material values", "T_ITSVEN", "INSERT OR UPDATE", "NEW.MP = 'S' AND NEW.PRECOPROMO IS NOT NULL",
         "Erro ao Atualizar dados da Materia Prima da Venda! Nada foi gravado. "},
        {"raw material stock", "T_ITSRQV", "INSERT", "NEW.CDITEM = 120",
         "Erro ao Baixar o Estoque da Materia Prima Venda! Nada foi gravado. "},
        {"formula", "T_FORMULA_PEDIDO", "INSERT", "1 = 1", "Erro ao Gravar Formulas da Venda! Nada foi gravado. "},
        {"follow-up date", "T_CLI", "UPDATE", "1 = 1", "Erro ao gravar o pós-venda do cliente! Nada foi gravado. "},
        {"register rows", "T_PGCAIXA", "INSERT", "1 = 1", "Erro ao gravar os pagamentos da venda! Nada foi gravado. "},
        {"card titles", "T_REC", "INSERT", "1 = 1", "Erro ao gravar os pagamentos da venda! Nada foi gravado. "},
        {"credit spent", "T_DEBCRECLI", "INSERT", "1 = 1", "Erro ao gravar os pagamentos da venda! Nada foi gravado. "},
        {"delivery address", "T_ENDENT", "INSERT", "1 = 1",
         "Erro ao gravar o endereço de entrega da venda! Nada foi gravado. "},
        // The sale row is written with its last values in the whole sale.
        {"last values of the sale", "T_VENDAS", "INSERT OR UPDATE", "NEW.STATUS_V = 'E'", "AtualizarVenda "},
    };
    // One context gives every step something to write: a follow-up date, a raw material with its
    // formula and a delivery address. A step with no work would never reach its injected failure,
    // and the case would end with the save succeeding.
    ContextoDaGravacao c = contexto();
    c.produtos[1].POSVENDATIPO = u"01"_s;
    c.produtos[1].POSVENDADIAS = 10;
    MateriaPrimaDoItem mp;
    mp.CDEMP = mp.EMPITEMMP = mp.CDEMPMP = 1;
    mp.MATPRIMA = FirstProduct + 19;
    mp.QTDEMP = r("1");
    mp.PRECO = r("2");
    mp.DEITEM = u"PRODUTO 19"_s;
    c.produtos[1].materiasPrimas << mp;
    c.endereco.ENDE = u"RUA DA ENTREGA, 10"_s;
    const qint64 antes = linhasDeVendas();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.passo);
        injectFailure(QString::fromLatin1(k.tabela), QString::fromLatin1(k.evento), QString::fromLatin1(k.condicao));
        VendaDoPdv v;
        vender(v, 3);
        fecharCabecalho(v);
        // Card and credit together touch the titles, the register rows and the credit debit.
        // totalAPagar() stays the sale's whole total after a payment is added, so the first amount
        // is subtracted by hand: 12,00 - 4,00 = 8,00.
        v.AdicionarPagamento(2, u"CARTAO"_s, r("4,00"), 2);
        v.AdicionarPagamento(9, u"SALDO"_s, v.totalAPagar() - r("4,00"), 0);
        m_arquivo.Reescrever(v);
        QString mensagem;
        try {
            gravar(v, c);
            ADD_FAILURE() << "the save must fail";
        } catch (const Error &e) {
            mensagem = e.message();
        }
        // Removed before the checks, whether or not the save threw, so that the next case meets
        // only its own failure.
        removeInjectedFailure(db(), QString::fromLatin1(k.tabela));
        EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8(k.mensagem))) << mensagem.toStdString();
        // The cause raised by the database has to reach the cashier along with the name of the
        // step.
        EXPECT_TRUE(mensagem.contains(u"falha injetada"_s)) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(u"Nada foi gravado."_s)) << mensagem.toStdString();
        EXPECT_EQ(linhasDeVendas(), antes);
        EXPECT_EQ(balance(1, FirstProduct), r("1000"));
        EXPECT_EQ(balance(1, FirstProduct + 19), r("1000"));
        EXPECT_TRUE(db().scalar(u"SELECT DTPOSVENDA01 FROM T_CLI WHERE CDCLI = 5"_s).isNull());
        EXPECT_TRUE(m_arquivo.existe()) << "the sale can still be restored";
        // A failed save must not leave a sale number in the object, since no row with that number
        // exists.
        EXPECT_EQ(v.cabecalho().NRVEN_V, 0);
    }
    // The same sale goes through once the fault is gone.
    VendaDoPdv v;
    vender(v, 3);
    fecharCabecalho(v);
    v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    EXPECT_GT(gravar(v, c).nrven, 0);
}

// The delivery address found by phone is a row of the sale, written in its
// transaction; one without a street is none.
TEST_P(CounterSaveTest, TheDeliveryAddressIsARowOfTheSaleOnlyWithAStreet)
{
    ContextoDaGravacao c = contexto();
    // Values are given in the order of the structure's fields, starting with the street. The last
    // one, "JOANA", is not among the columns read back below.
    c.endereco = {u"RUA DA ENTREGA, 10"_s, u"FUNDOS"_s, u"80000-000"_s, u"BATEL"_s, u"CURITIBA"_s, u"PR"_s,
                  u"PORTAO AZUL"_s, u"JOANA"_s};
    VendaDoPdv v;
    vender(v, 2);
    fecharCabecalho(v);
    v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    const VendaGravada g = gravar(v, c);
    QSqlQuery q = db().exec(u"SELECT CDEMP, ENDE, COMPLEM, CEP, BAIR, CIDA, UF, PREF FROM T_ENDENT WHERE NRVEN = ?"_s,
                            {g.nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    const QStringList esperado{u"RUA DA ENTREGA, 10"_s, u"FUNDOS"_s, u"80000-000"_s, u"BATEL"_s,
                               u"CURITIBA"_s,          u"PR"_s,     u"PORTAO AZUL"_s};
    // Column 0 is the company, so expected value i is found in column i + 1. The values are
    // trimmed so that padding from fixed-width columns does not matter.
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(q.value(i + 1).toString().trimmed(), esperado.at(i)) << i;
    EXPECT_FALSE(q.next()) << "one address";

    // A street made only of blanks counts as no street. The count over the whole table afterwards
    // shows that the first sale's address is still the only one.
    c.endereco.ENDE = u"  "_s;
    VendaDoPdv semRua;
    vender(semRua, 1);
    fecharCabecalho(semRua);
    semRua.AdicionarPagamento(1, u"DINHEIRO"_s, semRua.totalAPagar(), 0);
    const VendaGravada h = gravar(semRua, c);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_ENDENT WHERE NRVEN = ?"_s, {h.nrven}), 0);
    EXPECT_EQ(countOf(u"SELECT COUNT(*) FROM T_ENDENT"_s), 1);
}

// The save runs its own transaction and refuses to start inside another. The second half saves one
// sale twice under one id: the repeat returns the first sale's number with jaGravada set and adds
// no rows.
TEST_P(CounterSaveTest, AnOpenTransactionIsRefusedAndARetryIsNotDoubled)
{
    VendaDoPdv v;
    vender(v, 2);
    fecharCabecalho(v);
    v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    {
        Transaction tx(db());
        EXPECT_THROW(gravar(v, contexto()), Error);
    }
    EXPECT_EQ(linhasDeVendas(), 0);
    const QString id = NovoIdDeVenda();
    const VendaGravada g = gravar(v, contexto(), id);
    const qint64 linhas = linhasDeVendas();
    const VendaGravada again = gravar(v, contexto(), id);
    EXPECT_TRUE(again.jaGravada);
    EXPECT_EQ(again.nrven, g.nrven);
    EXPECT_EQ(linhasDeVendas(), linhas);
}

// Measures the network cost of a full sale: twenty lines, a discount, three payment types, a
// ticket and a follow-up date. The limit must hold however many lines there are, so a statement
// sent once per line would break it at once.
TEST_P(CounterSaveTest, TwentyLinesInAtMostThreeRoundTrips)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    auto terminal = openProxied();
    ContextoDaGravacao c = contexto();
    c.empresa.PDVMODOFICHA = true;
    c.produtos[20].POSVENDATIPO = u"03"_s;
    const auto vender20 = [&](VendaDoPdv &v) {
        vender(v, Items);
        v.definirDesconto(r("1,00"));
        fecharCabecalho(v);
        v.AdicionarPagamento(2, u"CARTAO"_s, r("50,00"), 3);
        v.AdicionarPagamento(9, u"SALDO"_s, r("10,00"), 0);
        // The quantities add up to 39, so the lines come to 78,00, less the discount 77,00. Card
        // and credit cover 60,00 and cash the remaining 17,00.
        v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar() - r("60,00"), 0);
    };
    VendaDoPdv primeira;
    vender20(primeira);
    // A first sale over the same session pays for preparing the statements; the counter is reset
    // after it, so only the second sale is measured. It has no interrupted-sale file, hence the
    // null pointer.
    GravarVendaDoPdv(*terminal, primeira, c, nullptr, NovoIdDeVenda(), m_clock); // statements prepared
    proxy().reset();
    VendaDoPdv v;
    vender20(v);
    GravarVendaDoPdv(*terminal, v, c, &m_arquivo, NovoIdDeVenda(), m_clock);
    const int trips = proxy().roundTrips();
    EXPECT_LE(trips, 3);
    std::cout << "[ round trips ] 20-line counter sale: " << trips << "\n";
}

// A counter sale the save refuses, and the words that must say why.
struct VendaRecusada
{
    const char *nome;
    std::function<void(VendaDoPdv &)> montar;
    const char *dito;
};

TEST_P(CounterSaveTest, BadInputIsRefusedNamingTheLineAndLosesNothing)
{
    // Returns a builder for a two-line sale whose second line has the given quantity. The payment
    // equals whatever total results, so the quantity is the only thing left to refuse. The text
    // pointer is captured by value and must outlive the builder, which string literals do.
    const auto linhas = [this](const char *quantidade) {
        return [this, quantidade](VendaDoPdv &v) {
            v.AdicionarItem(produto(0), r("9,90"), r("1"), 3, 1);
            v.AdicionarItem(produto(1), r("9,90"), r(quantidade), 3, 1);
            fecharCabecalho(v);
            v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
        };
    };
    // Two lines of 6,00 in all, paid in cash with `valor` (no payment when null).
    const auto pagamento = [this](const char *valor) {
        return [this, valor](VendaDoPdv &v) {
            vender(v, 2);
            fecharCabecalho(v);
            if (valor)
                v.AdicionarPagamento(1, u"DINHEIRO"_s, r(valor), 0);
        };
    };
    // "O item 2 (PRODUTO 1)" is consistent: lines count from 1 and product names from 0. For the
    // short payment, 6,00 - 5,99 leaves 0,01 missing.
    const VendaRecusada casos[] = {
        {"a negative quantity", linhas("-3"), "O item 2 (PRODUTO 1) tem a quantidade -3,000"},
        {"a quantity of zero", linhas("0"), "O item 2 (PRODUTO 1) tem a quantidade 0,000"},
        {"more decimals than the stock keeps", linhas("1,2345"),
         "O item 2 (PRODUTO 1) tem a quantidade 1,2345, com mais casas decimais do que o estoque do item guarda (3)"},
        {"no payment", pagamento(nullptr), "A venda de 6,00 tem 0,00 em pagamentos: falta pagar 6,00."},
        {"a payment short of the total", pagamento("5,99"), "A venda de 6,00 tem 5,99 em pagamentos: falta pagar 0,01."},
        {"a payment beyond what the engines keep exactly", pagamento("100000000000,00"),
         "O pagamento 1 (100.000.000.000,00) é grande demais"},
    };
    const qint64 antes = linhasDeVendas();
    for (const VendaRecusada &k : casos) {
        SCOPED_TRACE(k.nome);
        VendaDoPdv v;
        k.montar(v);
        m_arquivo.Reescrever(v);
        try {
            gravar(v, contexto());
            ADD_FAILURE() << "the sale must be refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(k.dito))) << e.message().toStdString();
            // Compared without regard to case because the words may open a sentence or follow
            // other text.
            EXPECT_TRUE(e.message().contains(u"nada foi gravado"_s, Qt::CaseInsensitive)) << e.message().toStdString();
        }
        EXPECT_EQ(linhasDeVendas(), antes);
        EXPECT_EQ(balance(1, FirstProduct + 1), r("1000"));
        EXPECT_TRUE(m_arquivo.existe()) << "the sale can still be restored";
        EXPECT_EQ(v.cabecalho().NRVEN_V, 0);
    }
}

// Covers the three outcomes of a connection lost around the COMMIT: surely not written, found
// written by asking again, and unknown. The id stored in ID_VENDA_TERMINAL is what lets the save
// look the sale up and what keeps the cashier's second attempt from creating another.
TEST_P(CounterSaveTest, ALostConnectionIsSaidInPortugueseAndTheSameIdIsWrittenOnce)
{
    if (!isPostgres())
        GTEST_SKIP() << "no network on SQLite";
    auto terminal = openProxied();
    const ContextoDaGravacao c = contexto();
    const auto montar = [this](VendaDoPdv &v) {
        vender(v, 3);
        fecharCabecalho(v);
        v.AdicionarPagamento(1, u"DINHEIRO"_s, v.totalAPagar(), 0);
    };
    {
        VendaDoPdv primeira;
        montar(primeira);
        GravarVendaDoPdv(*terminal, primeira, c, nullptr, NovoIdDeVenda(), m_clock); // statements prepared
    }
    const QString doId = u"SELECT COUNT(*) FROM T_VENDAS WHERE ID_VENDA_TERMINAL = ?"_s;
    const QByteArray commit("COMMIT", 7); // the statement's text with its ending NUL
    struct Caso
    {
        const char *nome;
        bool cortarAntes;      // the sale's round trip never reaches the server
        bool semNovaConexao;   // the server cannot be reached to ask afterwards
        const char *dito;      // empty: reported written
    } casos[] = {
        {"cut before the sale reaches the server", true, false,
         "A conexão com o servidor caiu; a venda não foi gravada. Finalize a venda novamente."},
        {"cut after the COMMIT was forwarded", false, false, ""},
        {"cut after the COMMIT was forwarded, nobody to ask", false, true,
         "A conexão com o servidor caiu; a venda pode ter sido gravada e não foi possível confirmar."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString id = NovoIdDeVenda();
        VendaDoPdv v;
        montar(v);
        m_arquivo.Reescrever(v);
        // In the first case the exchange carrying the COMMIT never arrives. In the others the
        // server receives it and commits, and only the answer is lost, so the terminal cannot tell
        // the difference without asking.
        if (k.cortarAntes)
            proxy().cutExchangeWith(commit);
        else
            proxy().dropReplyOfExchangeWith(commit);
        // With new connections refused as well, the save cannot ask whether the id was written. It
        // must then admit the doubt instead of claiming either result.
        proxy().refuseConnections(k.semNovaConexao);
        QString dito;
        bool gravada = false;
        try {
            gravada = GravarVendaDoPdv(*terminal, v, c, &m_arquivo, id, m_clock).jaGravada;
        } catch (const Error &e) {
            dito = e.message();
        }
        // All three faults are lifted before the retry; otherwise the second save, over the same
        // terminal session, would be cut like the first.
        proxy().cutExchangeWith({});
        proxy().dropReplyOfExchangeWith({});
        proxy().refuseConnections(false);
        if (*k.dito) {
            EXPECT_TRUE(dito.startsWith(QString::fromUtf8(k.dito))) << dito.toStdString();
            EXPECT_TRUE(m_arquivo.existe()) << "the sale can still be restored";
        } else {
            EXPECT_TRUE(dito.isEmpty()) << dito.toStdString();
            EXPECT_TRUE(gravada) << "found written after the cut";
            EXPECT_FALSE(m_arquivo.existe());
        }
        // The message is for a cashier, so no SQL or internal marker may show. "nada foi gravado"
        // is barred too, since in the uncertain case the sale is in fact in the database.
        for (const char *sql : {"SELECT", "INSERT", "CAST", "vx-recusa", "nada foi gravado"})
            EXPECT_FALSE(dito.contains(QLatin1String(sql))) << dito.toStdString();
        EXPECT_EQ(countOf(doId, {id}), k.cortarAntes ? 0 : 1);
        // The cashier presses again: the same sale under the same id.
        VendaDoPdv de_novo;
        montar(de_novo);
        const VendaGravada g = GravarVendaDoPdv(*terminal, de_novo, c, &m_arquivo, id, m_clock);
        // Only the sale that never reached the server is written by this second attempt. In the
        // other two cases the row already exists, and the save reports it instead of adding one.
        EXPECT_EQ(g.jaGravada, !k.cortarAntes);
        EXPECT_EQ(countOf(doId, {id}), 1) << "one sale, never two";
    }
    // The warm-up sale and the three cases each sell one unit of product 101, giving 996. A retry
    // that took stock again would lower it further.
    EXPECT_EQ(balance(1, FirstProduct), r("1000") - r("4")) << "four sales, the stock of each taken once";
}

// Bodies declared with TEST_P run only once their suite is instantiated with parameters. Two of
// the tests above need the proxy and skip themselves when the engine is not PostgreSQL.
VX_DB_TEST_SUITE(CounterSaveTest);

} // namespace
} // namespace vx::test
