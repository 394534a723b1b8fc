// Exchange credits at the counter: the effectuation of an exchange sale,
// the credit of a sale's payments, the debit of an item given up, and the
// credit documents as golden files (tests/sales/data/credito/<case>/: the
// document and mode in "caso.ini", the lines expected in "esperado.txt").

#include "tests/sales/CasosDeOuro.h"
#include "tests/sales/ExchangeFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "sales/counter/CreditoDaTroca.h"
#include "sales/counter/FechamentoDaVenda.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using sales::CreditoDoCliente;
using sales::EfetivacaoDaTroca;

// A suite of its own over the shared exchange fixture. ExchangeCreditGolden derives from it to get
// the same helpers, but GoogleTest registers TEST_P by suite name, so the tests below do not run
// again for the golden cases.
class ExchangeCreditTest : public ExchangeTest
{
};

TEST_P(ExchangeCreditTest, EffectuationWritesTheCreditAndClosesTheSale)
{
    // `original` is the exchanged order, `cdcli` the customer taking the goods and `credito`
    // whether a credit row is due. `histo` stays empty where no credit is due, because the loop
    // moves on before comparing it.
    struct Caso
    {
        const char *nome;
        QString original;
        int cdcli;
        bool credito;
        QString histo;
    } casos[] = {
        {"the exchanged order still open", u"400"_s, 123, true, u"DEV/TROCA REF. AO PED.400 EM ABERTO "_s},
        {"an effective exchanged order", u"402"_s, 123, true, u"DEV/TROCA REF. AO PED.402"_s},
        {"no exchanged order known", u""_s, 123, true, u"DEV/TROCA REF. AO PED."_s},
        {"a cancelled exchanged order gives no credit", u"401"_s, 123, false, {}},
        {"the consumer gets no credit", u"400"_s, 1, false, {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // All cases share sale 500, so each starts by clearing the credits and reopening the sale.
        // Without the reset, the second case would find the sale already effective and Efetivar
        // would write nothing.
        db().command(u"DELETE FROM T_DEBCRECLI"_s);
        db().command(u"UPDATE T_VENDAS SET STATUS_V = 'A', TPVEN_V = NULL, CODCX = NULL WHERE NRVEN_V = 500"_s);
        // Another user's later credit: the number comes from the insert itself.
        db().command(u"INSERT INTO T_DEBCRECLI (CDCLI, VALOR, STATUS, CODUSU) VALUES (123, 5, 'C', 'OUTRO')"_s);
        EfetivacaoDaTroca e(db(), m_relogio);
        const auto r = e.Efetivar(troca(k.original, 500, k.cdcli));
        // The sale closes in all five cases. A cancelled exchanged order or the consumer only
        // takes away the credit, not the effectuation.
        EXPECT_TRUE(r.efetivada);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_VENDAS WHERE NRVEN_V = 500 AND STATUS_V = 'E' AND TPVEN_V = 'BOL' "
                        "AND CODCX = 7 AND DTEFETIV IS NOT NULL AND DTSTAT_V IS NOT NULL"_s),
                  1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI WHERE NRVENDA = 500"_s), k.credito ? 1 : 0);
        // A number of 0 is how the result says that no credit was written.
        EXPECT_EQ(r.nrlan != 0, k.credito);
        if (!k.credito)
            continue;
        EXPECT_EQ(count(u"SELECT NRLAN FROM T_DEBCRECLI WHERE NRVENDA = 500"_s), r.nrlan);
        // The exchange's credit is stored as a negative amount, here -150 for an exchange of 150.
        EXPECT_EQ(money(u"SELECT VALOR FROM T_DEBCRECLI WHERE NRLAN = ?"_s, {r.nrlan}), reais("-150"));
        QSqlQuery q = db().exec(u"SELECT STATUS, HISTO, CODUSU, GERACOM, EMPCLI, EMPVEN, CDEMP, DATAPG, DATAALTERACAO "
                                "FROM T_DEBCRECLI WHERE NRLAN = ?"_s,
                                {r.nrlan});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), u"C"_s);
        EXPECT_EQ(q.value(1).toString(), k.histo);
        EXPECT_EQ(q.value(2).toString(), u"CAIXA1"_s);
        EXPECT_EQ(q.value(3).toString(), u"N"_s);
        EXPECT_EQ(q.value(4).toInt(), 1);
        EXPECT_EQ(q.value(5).toInt(), 1);
        EXPECT_EQ(q.value(6).toInt(), 1);
        // Only the start of the text is compared, so a time after the date does not matter.
        EXPECT_TRUE(q.value(7).toString().startsWith(u"2024-03-25"_s));
        EXPECT_FALSE(q.value(8).isNull());
    }
}

// The first call leaves the sale with status 'E', and the second must see that and report neither
// an effectuation nor a credit number. The count covers the whole table, so it also relies on the
// fixture starting without credits.
TEST_P(ExchangeCreditTest, ASecondPressWritesNothing)
{
    EfetivacaoDaTroca e(db(), m_relogio);
    EXPECT_TRUE(e.Efetivar(troca(u"400"_s)).efetivada);
    const auto segunda = e.Efetivar(troca(u"400"_s));
    EXPECT_FALSE(segunda.efetivada);
    EXPECT_EQ(segunda.nrlan, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 1);
}

// The credit and the closing of the sale stand or fall together. If the status were kept after the
// failed insert, the sale would be closed, a new press would write nothing and the customer would
// lose the credit.
TEST_P(ExchangeCreditTest, AFailingCreditLeavesTheSaleOpen)
{
    injetarFalha(u"T_DEBCRECLI"_s, u"INSERT"_s);
    EfetivacaoDaTroca e(db(), m_relogio);
    EXPECT_THROW(e.Efetivar(troca(u"400"_s)), Error);
    removerFalha(u"T_DEBCRECLI"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 0);
    EXPECT_EQ(db().scalar(u"SELECT STATUS_V FROM T_VENDAS WHERE NRVEN_V = 500"_s).toString(), u"A"_s);
}

TEST_P(ExchangeCreditTest, SalePaymentsBecomeCredits)
{
    // Gives a sale three payments: 30 and 70 of TIPO 'V', which are the sale's own and add up to
    // 100, and 9 of TIPO 'C', which belongs to the tab and must be neither credited nor removed.
    auto pagamentos = [&](int nrven) {
        db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, CDTPG, CDFPG, NRCX, VALOR, TIPO) VALUES "
                     "(1, ?, 1, 1, 4, 7, 30, 'V'), (1, ?, 1, 2, 5, 7, 70, 'V'), (1, ?, 1, 1, 4, 7, 9, 'C')"_s,
                     {nrven, nrven, nrven});
    };
    pagamentos(500);
    CreditoDoCliente c(db(), m_relogio);
    // Filled by position. The third value is the customer and the seventh the total, the two that
    // the refused cases further down change.
    CreditoDoCliente::Venda v{500, 1, 123, 1, 1, 7, reais("100"), u"CAIXA1"_s, 1};
    const auto r = c.gerarCredito(v);
    // One credit for each of the sale's payments, not one for their sum.
    EXPECT_EQ(r.creditos, 2);
    EXPECT_EQ(r.totalPago, reais("100"));
    // With several credits written, the number returned is that of the last one. The next check
    // finds the second payment's type and form, 2/5, on it, so the payments are taken in that
    // order.
    EXPECT_EQ(r.nrlan, count(u"SELECT MAX(NRLAN) FROM T_DEBCRECLI"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI WHERE STATUS = 'C' AND CDCLI = 123 AND NRVENDA = 500 "
                    "AND HISTO = 'VALOR. REF. AO PEDIDO NO.: 500' AND CODUSU = 'CAIXA1' AND GERACOM = 'N'"_s),
              2);
    EXPECT_EQ(db().scalar(u"SELECT TIPOPG || '/' || FORMAPG FROM T_DEBCRECLI WHERE NRLAN = ?"_s, {r.nrlan}).toString(),
              u"2/5"_s);
    // The register's balance with the 100 already in it. The same 110 is expected again after the
    // refused cases, which shows that they add nothing.
    EXPECT_EQ(money(u"SELECT SALCRECLI FROM T_CXABE WHERE CODABE = 7"_s), reais("110"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CXABE WHERE CODABE = 7 AND DTALTCX IS NOT NULL"_s), 1);
    // The sale's payments are gone; the tab's stays.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = 500"_s), 1);

    // The consumer, and a total of 0: nothing at all.
    pagamentos(501);
    CreditoDoCliente::Venda consumidor{501, 1, 1, 1, 1, 7, reais("100"), u"CAIXA1"_s, 1};
    EXPECT_EQ(c.gerarCredito(consumidor).creditos, 0);
    CreditoDoCliente::Venda zero{501, 1, 123, 1, 1, 7, reais("0"), u"CAIXA1"_s, 1};
    EXPECT_EQ(c.gerarCredito(zero).creditos, 0);
    // All three payments of 501 remain, the tab's among them: a refused call must not consume the
    // payments it did not turn into credits.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = 501"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI WHERE NRVENDA = 501"_s), 0);
    EXPECT_EQ(money(u"SELECT SALCRECLI FROM T_CXABE WHERE CODABE = 7"_s), reais("110"));

    // A failing register update: neither credits nor a lost payment.
    injetarFalha(u"T_CXABE"_s, u"UPDATE"_s);
    // The same sale that was refused above, now with a real customer and total, so that only the
    // injected fault can stop it. Credits already inserted and payments already removed must come
    // back with the rollback.
    CreditoDoCliente::Venda outra{501, 1, 123, 1, 1, 7, reais("100"), u"CAIXA1"_s, 1};
    EXPECT_THROW(c.gerarCredito(outra), Error);
    removerFalha(u"T_CXABE"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI WHERE NRVENDA = 501"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PGCAIXA WHERE NRVEN = 501"_s), 3);
}

// A debit needs a credit of the same customer, order and amount that has not been debited yet. The
// credit is tied to its order only by the number inside HISTO, since the rows inserted here leave
// NRVENDA empty.
TEST_P(ExchangeCreditTest, DebitOfAnItemGivenUpIsWrittenOnce)
{
    db().command(u"INSERT INTO T_DEBCRECLI (CDCLI, VALOR, STATUS, HISTO, CODUSU) VALUES "
                 "(123, 50, 'C', 'DEV/TROCA REF. AO PED.700', 'CAIXA1')"_s);
    CreditoDoCliente c(db(), m_relogio);
    struct Caso
    {
        const char *nome;
        int cdcli, nrven;
        const char *valor;
        QString usuario;
        bool grava;
    } casos[] = {
        {"against the order's credit", 123, 700, "50", u"CAIXA1"_s, true},
        {"the same again", 123, 700, "50", u"CAIXA1"_s, false},
        {"another amount has no credit", 123, 700, "40", u"CAIXA1"_s, false},
        {"another order has no credit", 123, 800, "50", u"CAIXA1"_s, false},
        {"the consumer", 1, 700, "50", u"CAIXA1"_s, false},
        {"an amount of 0", 123, 700, "0", u"CAIXA1"_s, false},
    };
    // The table is not reset between cases, and their order matters: the second is refused only
    // because the first has already written its debit.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(c.gerarDebitoPorDesistencia(k.cdcli, 1, k.nrven, 1, k.usuario, reais(k.valor), 1, 1, 9), k.grava);
    }
    QSqlQuery q = db().exec(u"SELECT HISTO, VALOR, STATUS, NRVENDA, TIPOPG, FORMAPG, CODUSU FROM T_DEBCRECLI "
                            "WHERE STATUS = 'D'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"DESISTENCIA DE ITEM NO PED: 700"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(1)), reais("50"));
    EXPECT_EQ(q.value(3).toInt(), 700);
    EXPECT_EQ(q.value(4).toString(), u"1"_s);
    EXPECT_EQ(q.value(5).toString(), u"9"_s);
    // No second row: of the six cases, only the first left a debit.
    EXPECT_FALSE(q.next());
    // A user code that looks like SQL is stored as typed.
    db().command(u"INSERT INTO T_DEBCRECLI (CDCLI, VALOR, STATUS, HISTO) VALUES (123, 20, 'C', 'PED.900')"_s);
    // The quote would end the literal if the code were pasted into the statement. Getting the same
    // text back shows that it travels as a value. The credit of order 900 has no CODUSU, so the
    // user takes no part in finding it.
    const QString estranho = u"X'); DELETE FROM T_DEBCRECLI; --"_s;
    EXPECT_TRUE(c.gerarDebitoPorDesistencia(123, 1, 900, 1, estranho, reais("20"), 1, 1, 9));
    EXPECT_EQ(db().scalar(u"SELECT CODUSU FROM T_DEBCRECLI WHERE NRVENDA = 900"_s).toString(), estranho);
    // Two credits inserted by the test and two debits, for orders 700 and 900.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DEBCRECLI"_s), 4);
}

// One test per case folder of tests/sales/data/credito, on both engines.
class ExchangeCreditGolden : public ExchangeCreditTest
{
};

// Goes the whole way: the exchange writes the credit, LerCredito reads it back by its number, and
// the document is built from what was read. A change in what Efetivar stores can therefore show up
// here as a difference in the golden lines.
TEST_P(ExchangeCreditGolden, CreditDocumentMatchesTheGoldenFile)
{
    EfetivacaoDaTroca e(db(), m_relogio);
    const auto r = e.Efetivar(troca(u"400"_s));
    ASSERT_NE(r.nrlan, 0);
    auto lido = sales::LerCredito(db(), r.nrlan);
    ASSERT_TRUE(lido.has_value());
    sales::DadosDoCredito d = *lido;
    // These four are set by the test, with the day taken from the fixture's clock, so the lines
    // come out the same on every run.
    d.empresa = u"LOJA CENTRO"_s;
    d.hoje = m_relogio.today();
    d.caixa = 7;
    d.usuario = u"CAIXA1"_s;

    const IniFile ini = casoDeOuro(u"credito"_s, caso());
    const QString modo = valorDoCaso(ini, "modo");
    // "troca" picks the exchange's document. Any other value goes on to the sale's document, whose
    // case must also give "valor", replacing the amount read from the credit.
    if (valorDoCaso(ini, "documento") == u"troca"_s) {
        compararComOCaso(u"credito"_s, caso(), linhasDeOuro(sales::DocumentoDeCreditoDaTroca(modo, d)));
        return;
    }
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while reais reads it.
    d.valor = reais(valorDoCaso(ini, "valor").toLatin1().constData());
    compararComOCaso(u"credito"_s, caso(), linhasDeOuro(sales::DocumentoDeCreditoDaVenda(modo, d)));
}

VX_DB_GOLDEN_CASES(ExchangeCreditGolden, pastaDeOuro(u"credito"_s), u"*"_s, u"caso.ini"_s);

TEST_P(ExchangeCreditTest, AnUnknownCreditIsNotRead)
{
    EfetivacaoDaTroca e(db(), m_relogio);
    const auto r = e.Efetivar(troca(u"400"_s));
    ASSERT_NE(r.nrlan, 0);
    EXPECT_TRUE(sales::LerCredito(db(), r.nrlan).has_value());
    // A number 100 past the only credit written here cannot exist, and the answer is an empty
    // optional, not an error.
    EXPECT_FALSE(sales::LerCredito(db(), r.nrlan + 100).has_value());
}

TEST_P(ExchangeCreditTest, SaleConfirmationIsFilledFromTheCustomer)
{
    db().command(u"UPDATE T_CLI SET EMAILCLI = 'maria@exemplo.com', COMPCLI = 'AP 12', CEPCLI = '80000-000', "
                 "PREFCLI = 'PERTO DA PRACA', RESPCLI = 'JOAO' WHERE CDCLI = 123"_s);
    // Customer 124 is inserted without e-mail or address, so the second case shows what is filled
    // in when the record has nothing to offer.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (124, 1, 'SEM EMAIL')"_s);
    struct Caso
    {
        const char *nome;
        int cdcli;
        QString entrega, logado;
        QString email, endereco;
        // Position expected for the delivery word: ENTREGAR gives 1, VEM BUSCAR 2, and IMEDIATA,
        // here with the consumer, 0.
        int dbsep;
        QString vendedor;
        bool confirmado, indicacao;
    } casos[] = {
        {"a customer with e-mail, to deliver", 123, u"ENTREGAR"_s, {}, u"maria@exemplo.com"_s,
         u"Rua das Flores, 1000 - fundos do terreno"_s, 1, u"5"_s, false, true},
        {"without e-mail: the hint; a logged salesperson is confirmed", 124, u"VEM BUSCAR"_s, u"9"_s,
         u"exemplo@email.com.br"_s, {}, 2, u"9"_s, true, true},
        {"the consumer: no address, no choice", 1, u"IMEDIATA"_s, {}, u"exemplo@email.com.br"_s, {}, 0, u"5"_s, false,
         false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The note has blanks at both ends, which must be gone from RichEdit1. The sale's
        // salesperson is 5 in all cases; a logged one, 9 in the second case, takes that place and
        // counts as confirmed.
        sales::DadosDaConfirmacaoDaVenda d{k.cdcli, 1, 1, k.entrega, u"  ENTREGA CONFORME COMBINADO "_s, u"5"_s, k.logado,
                                   u"F_PDV"_s};
        const sales::FechamentoDaVenda f = sales::PrepararFechamentoDaVenda(db(), d);
        EXPECT_EQ(f.Tag, 1);
        // The printer comes first and is the one selected. The second entry is the customer's
        // e-mail, or the sample address as a hint when there is none.
        EXPECT_EQ(f.destino, (QStringList{u"Impressora padrão"_s, k.email}));
        EXPECT_EQ(f.destinoIndice, 0);
        EXPECT_EQ(f.DbSep, k.dbsep);
        EXPECT_EQ(f.deven, u"..."_s);
        EXPECT_EQ(f.DBEdit1, k.vendedor);
        EXPECT_EQ(f.vendedorConfirmado, k.confirmado);
        EXPECT_EQ(f.ed_end, k.endereco);
        EXPECT_EQ(f.CBIndic, k.indicacao);
        EXPECT_EQ(f.cliente, k.cdcli);
        EXPECT_EQ(f.RichEdit1, u"ENTREGA CONFORME COMBINADO"_s);
        EXPECT_EQ(f.TelaDaChamada, u"F_PDV"_s);
        // Only customer 123 has these fields filled. The state PR is not part of the UPDATE above;
        // it comes from the fixture's data.
        if (k.cdcli == 123) {
            EXPECT_EQ(f.ed_comp, u"AP 12"_s);
            EXPECT_EQ(f.ed_ref, u"PERTO DA PRACA"_s);
            EXPECT_EQ(f.contato, u"JOAO"_s);
            EXPECT_EQ(f.ed_uf, u"PR"_s);
        }
    }
}

VX_DB_TEST_SUITE(ExchangeCreditTest);

} // namespace
} // namespace vx::test
