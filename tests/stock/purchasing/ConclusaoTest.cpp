/*
 * Concludes purchase entry notes against a database and reads the tables back with SQL to check
 * what was stored. The usual path is that nota() builds a note from triples of product, quantity
 * and price, the test edits header or lines, CalcularTotais and LancarPrecos bring the derived
 * values up to date, and ConcluirNota writes it and puts the row numbers into the object. Several
 * tests then load the stored note and conclude it again, which has to take the earlier stock out
 * first. Notes also start from a purchase order or from another store's transfer invoice. Tests
 * that change ambiente or the registers do so before building the note, because the lines copy
 * prices and tax codes at that moment.
 */
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "stock/purchasing/CustoDaNota.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

namespace vx::test {
namespace {

using stock::ConcluirNota;
using stock::NotaDeEntrada;
using stock::OpcoesDaConclusao;

// The price options used by default in these tests: purchase price and cost, sale price and profit
// margin. The wholesale options keep their defaults, and tests that check the wholesale columns
// turn them on themselves. Passing {} instead concludes a note without asking for any price to be
// written.
OpcoesDaConclusao comPrecos()
{
    OpcoesDaConclusao o;
    o.compraECusto = o.venda = o.margemLucro = true;
    return o;
}

// Adds a text reader to the receipt fixture; the notes, the counters and the environment used
// below come from the base class.
class ConclusaoTest : public RecebimentoTest
{
protected:
    // A NULL column comes back as an empty string, so an empty result does not tell NULL from
    // blank. The text is not trimmed either; callers whose column may be padded with blanks call
    // trimmed() on the result.
    QString texto(const QString &sql, const QVariantList &valores = {}) { return db().scalar(sql, valores).toString(); }
};

// One new note followed through every table a conclusion fills: header, lines, stock, movements,
// product prices, price history and payables. The total is 10 × 8 + 4 × 5 = 100, which the first
// check pins down because the instalments and the header values below derive from it.
TEST_P(ConclusaoTest, NovaNotaGravaEstoquePrecosHistoricoEParcelas)
{
    NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
    ASSERT_EQ(n.cabecalho.totnf, m("100"));
    // 100 in three instalments does not divide evenly: two get 33.33 and the last takes the
    // remainder, 33.34. The list is attached to the note before the conclusion, which turns it
    // into the T_PAG rows checked at the end.
    n.parcelas = stock::MontarParcelas(n.cabecalho.totnf, 3, 30, QDate(2024, 4, 10), QStringLiteral("123"),
                                       QStringLiteral("123"), {});
    ConcluirNota(db(), n, comPrecos(), ambiente);

    // The note is passed by reference and leaves the call with its number. It is the key of the
    // queries below, so a zero here stops the test instead of letting them look for a row that is
    // not there.
    const int nrreq = n.cabecalho.NrReq;
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(n.cabecalho.StaReqGravado, QStringLiteral("E"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT StaReq FROM T_PDC WHERE NrReq = ?"), {nrreq}), QStringLiteral("E"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COMP FROM T_PDC WHERE NrReq = ?"), {nrreq}), QStringLiteral("03/2024"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vProd FROM T_PDC WHERE NrReq = ?"), {nrreq}), m("100"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vBC FROM T_PDC WHERE NrReq = ?"), {nrreq}), m("100"));
    // contar() serves here to read an integer column, not to count rows: with no carrier company
    // in the note, the stored row holds 1.
    EXPECT_EQ(contar(QStringLiteral("SELECT EmpTrs FROM T_PDC WHERE NrReq = ?"), {nrreq}), 1) << "no carrier company";
    EXPECT_EQ(texto(QStringLiteral("SELECT ESTFOR FROM T_PDC WHERE NrReq = ?"), {nrreq}), QStringLiteral("SP"));

    // The supplier is in another state, so the line's CFOP is the CST's interstate code with its
    // first digit replaced by 2. Both lines must match in every column of the condition, otherwise
    // the count falls below 2.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ? AND EMPREC = 1 AND STATUS = 'E' "
                                    "AND CFOP = '2102'"),
                     {nrreq}),
              2)
        << "a supplier of another state: 2 + the CST's interstate CFOP";
    // Each line also gets the key of its own stored row, and the keys grow in the order of the
    // lines. Later conclusions rely on Registro to find the row a line belongs to.
    EXPECT_EQ(n.linhas.at(0).Registro > 0 && n.linhas.at(1).Registro > n.linhas.at(0).Registro, true);
    EXPECT_EQ(saldo(1, 10), m("10"));
    EXPECT_EQ(saldo(1, 20), m("4"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'E' AND ESPECIE = 'C' AND NUMDOC = 123")),
              2);

    // The purchase price 8 becomes the cost as well, and the sale price is derived from it with
    // the product's margin: 8 + 100 % = 16. The price goes down from 25, so a conclusion lowers
    // prices as readily as it raises them.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = 10")), m("8"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT CUSTO FROM T_ITENS WHERE CDITEM = 10")), m("8"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")), m("16")) << "cost + 100 %";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT SALDOULTENT FROM T_ITENS WHERE CDITEM = 10")), m("10"));
    EXPECT_EQ(texto(QStringLiteral("SELECT ATIVOSN FROM T_ITENS WHERE CDITEM = 10")), QStringLiteral("S"));

    // One history row per line. Each row pairs the value before the conclusion with the one after,
    // so the old values, 25 for the price and 6.9 for the purchase, must be taken before the
    // product is updated.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT")), 2);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT OLDPRC FROM T_ALTPRCIT WHERE CDITEM = 10")), m("25"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT NEWPRC FROM T_ALTPRCIT WHERE CDITEM = 10")), m("16"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT OLDVALCMP FROM T_ALTPRCIT WHERE CDITEM = 10")), m("6.9"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT NEWCUSTO FROM T_ALTPRCIT WHERE CDITEM = 10")), m("8"));
    EXPECT_EQ(texto(QStringLiteral("SELECT USUALT FROM T_ALTPRCIT WHERE CDITEM = 10")), QStringLiteral("CAIXA1"));

    const QList<std::pair<const char *, const char *>> parcelas{{"1/3", "33.33"}, {"2/3", "33.33"}, {"3/3", "33.34"}};
    for (const auto &[seq, valor] : parcelas) {
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALTIT FROM T_PAG WHERE SEQTIT = ?"), {QString::fromLatin1(seq)}),
                  m(valor))
            << seq;
    }
    // Account 12 and carrier 3 were not set in the options, so they come from the supplier. The
    // count of 3 shows that each instalment carries them, along with the number of the note that
    // created it.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PAG WHERE CDTIT = '123' AND PEDCOM = ? AND CODRED = 12 AND "
                                    "CDPOR = '3' AND STATIT = 'A' AND EMPFOR = 1 AND CDEMP = 1 AND CDFOR = 7"),
                     {nrreq}),
              3)
        << "the supplier's default account and carrier";
}

// A line typed by hand takes 2 + the CST's interstate CFOP when the shop's
// register has that code; goods with the tax charged before (6404 gives
// 2404, no code of the register) are entered under the note's CFOP.
TEST_P(ConclusaoTest, LinhaSemCfopDoCadastroEntraComOCfopDaNota)
{
    db().command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES "
                                "('060', 'COBRADO ANTERIORMENTE POR ST', 'N', 0, '6404')"));
    // This has to come before nota(), because the line copies the product's CST when it is built;
    // the assertion below confirms that the copy holds the new code.
    db().command(QStringLiteral("UPDATE T_ITENS SET CODCST = '060' WHERE CDITEM = 20"));
    NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
    ASSERT_EQ(n.linhas.at(1).codcst.trimmed(), QStringLiteral("060"));
    ConcluirNota(db(), n, {}, ambiente);
    // Product 10 takes 2102, which the register has. Product 20 would take 2404, which it lacks,
    // and so falls back to the header's 1102.
    const QString cfop = QStringLiteral("SELECT CFOP FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?");
    EXPECT_EQ(texto(cfop, {n.cabecalho.NrReq, 10}).trimmed(), QStringLiteral("2102"));
    EXPECT_EQ(texto(cfop, {n.cabecalho.NrReq, 20}).trimmed(), QStringLiteral("1102"));
}

// Correcting a note that was already entered. The second conclusion works on the stored rows: it
// takes the earlier quantity out of stock, writes the lines again in place and enters the new
// quantity, leaving one header and one line.
TEST_P(ConclusaoTest, NotaConcluidaDeNovoEstornaOQueEntrou)
{
    NotaDeEntrada n = nota({{10, "10", "8"}});
    ConcluirNota(db(), n, comPrecos(), ambiente);
    ASSERT_EQ(saldo(1, 10), m("10"));

    NotaDeEntrada outra = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    ASSERT_EQ(outra.linhas.size(), 1);
    EXPECT_EQ(outra.cabecalho.StaReqGravado, QStringLiteral("E"));
    stock::LinhaDaNota &l = outra.linhas[0];
    EXPECT_EQ(l.QtSol, m("10"));
    // Both quantity fields are set together, as the other tests here do when they change a line,
    // and LancarPrecos then recomputes the values that depend on them. The line's current price is
    // passed back in as the last argument.
    l.QtSol = l.qtSol2 = m("6");
    stock::LancarPrecos(outra.cabecalho, l, {}, false, l.preco);
    ConcluirNota(db(), outra, comPrecos(), ambiente);

    EXPECT_EQ(saldo(1, 10), m("6")) << "the earlier 10 went out before the 6 came in";
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC")), 1) << "the stored line is written again";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTSOL FROM T_ITPDC")), m("6"));
    // The movements keep the whole story rather than being rewritten: entry of 10, reversal of 10,
    // entry of 6. That is two entries and one reversal, and their sum is the balance of 6.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND ESPECIE = 'D' AND QTDE = 10")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'E'")), 2);
}

// A line bought in boxes of 2 (3 boxes at 12,00 entered as 6 units at
// 6,00) is stored with what was bought and the multiplier apart, and comes
// back with them as its base: a multiplier of 4 after the reload gives 12
// units at 3,00, not 24 at 1,50. A line without a multiplier keeps its own.
TEST_P(ConclusaoTest, LinhaComMultiplicadorVoltaComOQueFoiComprado)
{
    NotaDeEntrada n = nota({{10, "3", "12"}, {20, "4", "5"}});
    stock::LinhaDaNota &caixa = n.linhas[0];
    // The price per box is kept in OldCompra before the multiplier divides valcmp. Three boxes at
    // 12 with a multiplier of 2 become 3 × 2 = 6 units at 12 / 2 = 6, and the line is worth 36
    // either way.
    caixa.OldCompra = caixa.valcmp;
    stock::AplicarMultiplicador(caixa, m("2"));
    ASSERT_EQ(caixa.QtSol, m("6"));
    ASSERT_EQ(caixa.valcmp, m("6"));
    // Run after the multiplier, since the purchase price per unit has just changed and the cost
    // and sale price have to follow it.
    for (stock::LinhaDaNota &l : n.linhas)
        stock::LancarPrecos(n.cabecalho, l, {}, false, l.preco);
    ConcluirNota(db(), n, comPrecos(), ambiente);
    // The column name is put into the text of the statement because a bound parameter can stand
    // for a value but not for a name. The names come from the table below, not from input.
    const auto valor = [&](const char *col, int cditem) {
        return dinheiro(QStringLiteral("SELECT %1 FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?").arg(QLatin1String(col)),
                        {n.cabecalho.NrReq, cditem});
    };
    struct Esperado
    {
        int item;
        const char *col, *valor;
    };
    // Product 10 keeps both views of the purchase: 3 boxes at 12 in QTDCMP and PRECORIG, 6 units
    // at 6 in QTSOL and VALCMP, linked by the factor 2. Product 20 had no multiplier, so its
    // factor is stored as 1 and the two views agree.
    for (const Esperado &e : {Esperado{10, "QTDCMP", "3"}, Esperado{10, "PRECORIG", "12"}, Esperado{10, "FATCONV", "2"},
                              Esperado{10, "QTSOL", "6"}, Esperado{10, "VALCMP", "6"}, Esperado{20, "QTDCMP", "4"},
                              Esperado{20, "PRECORIG", "5"}, Esperado{20, "FATCONV", "1"}, Esperado{20, "QTSOL", "4"}})
        EXPECT_EQ(valor(e.col, e.item), m(e.valor)) << e.item << " " << e.col;
    EXPECT_EQ(saldo(1, 10), m("6"));

    NotaDeEntrada outra = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    ASSERT_EQ(outra.linhas.size(), 2);
    stock::LinhaDaNota &l = outra.linhas[0];
    ASSERT_EQ(l.cditem, 10);
    EXPECT_EQ(l.mult, m("2"));
    EXPECT_EQ(l.QtSol, m("6"));
    EXPECT_EQ(l.valcmp, m("6"));
    stock::AplicarMultiplicador(l, m("4"));
    EXPECT_EQ(l.QtSol, m("12"));
    EXPECT_EQ(l.valcmp, m("3"));
    // A multiplier of 1 brings back the 3 boxes at 12, although the line stood at 12 units at 3 a
    // moment before. Each application starts from what was bought and not from the previous
    // result, so multipliers do not pile up.
    stock::AplicarMultiplicador(l, m("1"));
    EXPECT_EQ(l.QtSol, m("3"));
    EXPECT_EQ(l.valcmp, m("12"));
}

// An entered note concluded again with another delivery deposit: the earlier
// entry goes out of the deposit it went into, the new one comes into the
// deposit typed now.
TEST_P(ConclusaoTest, NotaConcluidaDeNovoEmOutroDepositoEstornaDoDepositoAnterior)
{
    NotaDeEntrada n = nota({{10, "10", "8"}});
    ConcluirNota(db(), n, comPrecos(), ambiente);
    ASSERT_EQ(saldo(1, 10), m("10"));
    ASSERT_EQ(saldo(2, 10), m("0"));

    NotaDeEntrada outra = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    ASSERT_EQ(outra.linhas.size(), 1);
    // Only the header in memory is changed. From here on it names deposit 2, so the reversal
    // cannot take its deposit from empent and has to use the one the goods were entered into.
    outra.cabecalho.empent = 2;
    stock::LinhaDaNota &l = outra.linhas[0];
    l.QtSol = l.qtSol2 = m("6");
    stock::LancarPrecos(outra.cabecalho, l, {}, false, l.preco);
    ConcluirNota(db(), outra, comPrecos(), ambiente);

    EXPECT_EQ(saldo(1, 10), m("0")) << "the 10 that entered deposit 1 went out of it";
    EXPECT_EQ(saldo(2, 10), m("6"));
    // The reversal belongs to deposit 1 with the full earlier quantity. The next check makes sure
    // that no outgoing movement touches deposit 2, which would have driven it to 6 - 10 = -4.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND ESPECIE = 'D' AND CDEMP = 1 "
                                    "AND QTDE = 10")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND CDEMP = 2")), 0);
    // The stored line moves along: its deposit is now 2, with the new quantity, so a further
    // correction would reverse the right place.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE CDEMP = 2 AND QTSOL = 6")), 1);
}

// An invoice that lists one product twice, entered and concluded again:
// each stored row takes back only what it brought in, so the stock ends as
// the two rows say; a row whose line now names another product gives back
// the product it brought in.
TEST_P(ConclusaoTest, NotaComOProdutoEmDuasLinhasConcluidaDeNovoEstornaCadaLinhaUmaVez)
{
    // Product 10 appears in two rows with different quantities, 3 and 4. A reversal that looked
    // rows up by product instead of by their own key could take the total of 7 out twice.
    NotaDeEntrada n = nota({{10, "3", "8"}, {10, "4", "9"}, {20, "5", "4"}});
    ConcluirNota(db(), n, comPrecos(), ambiente);
    ASSERT_EQ(saldo(1, 10), m("7"));
    ASSERT_EQ(saldo(1, 20), m("5"));

    NotaDeEntrada outra = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    ASSERT_EQ(outra.linhas.size(), 3);
    stock::LinhaDaNota &papel = outra.linhas[2];
    ASSERT_EQ(papel.cditem, 20);
    // The lookup confirms that product 10 can be found before the third line is pointed at it.
    // Only the code and the quantities of the line change; it keeps its Registro and therefore
    // stays tied to the row that brought in 5 of product 20.
    const std::optional<stock::LinhaDaNota> caneta = stock::BuscarProduto(db(), 10, {}, 1, ambiente);
    ASSERT_TRUE(caneta.has_value());
    papel.cditem = 10;
    papel.QtSol = papel.qtSol2 = m("2");
    for (stock::LinhaDaNota &l : outra.linhas)
        stock::LancarPrecos(outra.cabecalho, l, {}, false, l.preco);
    ConcluirNota(db(), outra, comPrecos(), ambiente);

    // Product 10: 7 - 3 - 4 + 3 + 4 + 2 = 9. Product 20: 5 - 5 = 0, because the reversal follows
    // the product stored in the row and not the one the line names now.
    EXPECT_EQ(saldo(1, 10), m("9")) << "3 + 4 out and in again, and the 2 of the third row";
    EXPECT_EQ(saldo(1, 20), m("0")) << "the 5 papers the third row brought in went out";
    // One reversal per stored row, three in all; merging the two rows of product 10 would give
    // two.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND ESPECIE = 'D'")), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = 'S' AND ESPECIE = 'D' AND CDITEM = 20 "
                                    "AND QTDE = 5")),
              1);
}

// The stock follows the CFOP and "Mat. Uso e Cons.": a CFOP that does not
// move stock posts no movement and material for use and consumption none
// either, and leaves the product's active flags alone; the line, the prices
// and their history are written in every case.
TEST_P(ConclusaoTest, EstoqueSegueOCfopEOUsoEConsumoEOsPrecosSempre)
{
    struct Caso
    {
        const char *numero, *cfop;
        bool usoEConsumo;
        const char *saldo;
        qint64 movimentos;
        const char *ativo;
    };
    // The four combinations of CFOP and use. Stock moves in the first alone: 1949 is a code that
    // does not move stock, and use and consumption stops the movement even under 1102. The active
    // flag follows the use option and not the CFOP, which is why note 302 ends with "S" although
    // nothing entered.
    for (const Caso &c : {Caso{"301", "1102", false, "10", 1, "S"}, Caso{"302", "1949", false, "0", 0, "S"},
                          Caso{"303", "1102", true, "0", 0, "N"}, Caso{"304", "1949", true, "0", 0, "N"}}) {
        SCOPED_TRACE(c.numero);
        // The cases share one database, so the product goes back to the same prices and inactive
        // flags before each of them. Otherwise the second case would start from the prices and the
        // "S" the first one wrote.
        db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 25, PRECOMIN = 22.5, CUSTO = 7.3, VALCMP = 6.9, "
                                    "ATIVOPROD = 'N', ATIVOSN = 'N' WHERE CDITEM = 10"));
        // The balances are dropped so that each case starts from zero and the expected balance is
        // what this note alone brought in.
        db().command(QStringLiteral("DELETE FROM T_SALDOIT"));
        // The history is not cleared, so it is measured as a difference: exactly one more row
        // after each conclusion.
        const qint64 historicoAntes = contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT"));
        NotaDeEntrada n = nota({{10, "10", "8"}});
        // Each case needs a number of its own, because the same number, model and series of one
        // supplier would be refused as already entered. The number also picks out the case's
        // movements below.
        n.cabecalho.nrNFC = QString::fromLatin1(c.numero);
        n.cabecalho.CFOP = QString::fromLatin1(c.cfop);
        OpcoesDaConclusao o = comPrecos();
        o.matUsoConsumo = c.usoEConsumo;
        ConcluirNota(db(), n, o, ambiente);

        EXPECT_EQ(saldo(1, 10), m(c.saldo));
        const QVariantList numero{QString::fromLatin1(c.numero).toInt()};
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE NUMDOC = ?"), numero), c.movimentos);
        const QString ativo = QString::fromLatin1(c.ativo);
        EXPECT_EQ(texto(QStringLiteral("SELECT ATIVOPROD FROM T_ITENS WHERE CDITEM = 10")), ativo);
        EXPECT_EQ(texto(QStringLiteral("SELECT ATIVOSN FROM T_ITENS WHERE CDITEM = 10")), ativo);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ? AND STATUS = 'E'"),
                         {n.cabecalho.NrReq}),
                  1);
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")), m("16"));
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = 10")), m("8"));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT")), historicoAntes + 1);
    }
}

// Each box writes its own values: "Margem Lucro" the price, the minimum and
// the margin as "Venda" does, "Margem Atacado" the wholesale price and margin
// as "Preço de atacado" does, "Compra e Custo" the purchase price and the
// costs; the price history only under "Compra e Custo", "Venda" or "Preço
// de atacado".
TEST_P(ConclusaoTest, CadaCaixaGravaSeusValoresEOHistoricoSoDasTres)
{
    struct Caso
    {
        const char *numero;
        bool compra, venda, margem, atacado, margemAtacado;
        const char *preco, *precomin, *precoatac, *custo, *valcmp;
        qint64 historico;
    };
    // With a purchase at 8 and a margin of 100 %, price and minimum become 16; the wholesale
    // margin is 0, so the wholesale price is 8 itself. Notes 401 and 402 write the same prices and
    // differ in the history alone, as do 403 and 404. Note 405 shows that "Compra e Custo" leaves
    // the sale price at 25, and 406 that with no box marked nothing changes.
    for (const Caso &c : {Caso{"401", false, false, true, false, false, "16", "16", "0", "7.3", "6.9", 0},
                          Caso{"402", false, true, false, false, false, "16", "16", "0", "7.3", "6.9", 1},
                          Caso{"403", false, false, false, false, true, "25", "22.5", "8", "7.3", "6.9", 0},
                          Caso{"404", false, false, false, true, false, "25", "22.5", "8", "7.3", "6.9", 1},
                          Caso{"405", true, false, false, false, false, "25", "22.5", "0", "8", "8", 1},
                          Caso{"406", false, false, false, false, false, "25", "22.5", "0", "7.3", "6.9", 0}}) {
        SCOPED_TRACE(c.numero);
        // Margins are reset together with the prices, since some of the cases write them and the
        // next price would then be computed from a different margin.
        db().command(QStringLiteral("UPDATE T_ITENS SET PRECO = 25, PRECOMIN = 22.5, CUSTO = 7.3, VALCMP = 6.9, "
                                    "MARGEM = 100, PRECOATAC = 0, MARGEMATAC = 0 WHERE CDITEM = 10"));
        // Cleared in each pass, so the count at the end is the history of this note and can be
        // compared with 0 or 1 directly.
        db().command(QStringLiteral("DELETE FROM T_ALTPRCIT"));
        NotaDeEntrada n = nota({{10, "10", "8"}});
        n.cabecalho.nrNFC = QString::fromLatin1(c.numero);
        OpcoesDaConclusao o;
        o.compraECusto = c.compra;
        o.venda = c.venda;
        o.margemLucro = c.margem;
        o.precoAtacado = c.atacado;
        o.margemAtacado = c.margemAtacado;
        ConcluirNota(db(), n, o, ambiente);
        const auto valor = [this](const char *coluna) {
            return dinheiro(QStringLiteral("SELECT %1 FROM T_ITENS WHERE CDITEM = 10").arg(QLatin1String(coluna)));
        };
        EXPECT_EQ(valor("PRECO"), m(c.preco));
        EXPECT_EQ(valor("PRECOMIN"), m(c.precomin));
        EXPECT_EQ(valor("PRECOATAC"), m(c.precoatac));
        EXPECT_EQ(valor("CUSTO"), m(c.custo));
        EXPECT_EQ(valor("VALCMP"), m(c.valcmp));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT")), c.historico);
    }
}

// A pre-receipt stores the note with status "A" and does nothing else: no movement, no payable, no
// history, no new price. The same stored note can then be entered, which is the moment those
// effects happen.
TEST_P(ConclusaoTest, PreRecebimentoNaoMexeEmEstoquePrecoNemTitulos)
{
    NotaDeEntrada n = nota({{10, "10", "8"}});
    n.parcelas = stock::MontarParcelas(n.cabecalho.totnf, 1, 0, QDate(2024, 4, 10), QStringLiteral("123"),
                                       QStringLiteral("123"), {});
    // The price boxes stay marked on purpose, and instalments were attached above: the pre-receipt
    // has to win over both.
    OpcoesDaConclusao o = comPrecos();
    o.preRecebimento = true;
    ConcluirNota(db(), n, o, ambiente);

    EXPECT_EQ(texto(QStringLiteral("SELECT StaReq FROM T_PDC")), QStringLiteral("A"));
    EXPECT_EQ(texto(QStringLiteral("SELECT STATUS FROM T_ITPDC")), QStringLiteral("A"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PAG")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT")), 0);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")), m("25"));

    // Entered later from the same stored note.
    NotaDeEntrada depois = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    // The note comes from the database, so its line is calculated again before the entry that
    // writes the prices.
    stock::CalcularLinha(depois.cabecalho, depois.linhas[0], {});
    // The header row changes from "A" to "E" instead of a second one being inserted, and the line
    // is replaced in the same way, so the counts stay at one.
    ConcluirNota(db(), depois, comPrecos(), ambiente);
    EXPECT_EQ(texto(QStringLiteral("SELECT StaReq FROM T_PDC")), QStringLiteral("E"));
    EXPECT_EQ(saldo(1, 10), m("10")) << "a pre-received note had nothing to reverse";
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC")), 1);
}

// The header's freight arrival date, use-and-consumption mark and PIS/COFINS
// abatements. "Today" is 25/03/2024: a freight document of 26/03/2022 is
// exactly 730 days old.
TEST_P(ConclusaoTest, CabecalhoGravaChegadaDoFreteUsoEConsumoEAbatimentos)
{
    struct Caso
    {
        const char *nota;
        QDate emissaoDoCte;
        bool usoEConsumo;
        bool comChegadaDoFrete;
    };
    // The border of the freight rule: a document 730 days old gets no arrival date and one of 729
    // days does. Without a document there is none either. The use mark alternates so that the two
    // columns are seen to be independent of each other.
    const Caso casos[] = {
        {"201", {}, false, false},
        {"202", QDate(2022, 3, 26), true, false},
        {"203", QDate(2022, 3, 27), false, true},
        {"204", QDate(2024, 3, 21), true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nota);
        NotaDeEntrada n = nota({{10, "10", "10"}});
        stock::CabecalhoDaNota &h = n.cabecalho;
        h.nrNFC = QString::fromLatin1(c.nota);
        h.DtEmiCte = c.emissaoDoCte;
        // The products with tax substitution count in the base of the abatement: (100 + 10) × 9.25
        // % = 10.175. The relieved ICMS of 1.5 is added for the second column, 10.175 + 1.5 =
        // 11.675.
        h.TotalProSub = m("10");
        h.piscofins = m("9.25");
        h.vICMSDeson = m("1.5");
        OpcoesDaConclusao o = comPrecos();
        o.matUsoConsumo = c.usoEConsumo;
        ConcluirNota(db(), n, o, ambiente);

        const QVariantList chave{h.NrReq};
        EXPECT_EQ(texto(QStringLiteral("SELECT MatUsoCons FROM T_PDC WHERE NrReq = ?"), chave),
                  c.usoEConsumo ? QStringLiteral("S") : QStringLiteral("N"));
        const QVariant chegada = db().scalar(QStringLiteral("SELECT DTChegConFre FROM T_PDC WHERE NrReq = ?"), chave);
        // The stored date is the goods' arrival, 22/03/2024, and not the issue date of the freight
        // document, which is different in both cases that expect one.
        if (c.comChegadaDoFrete)
            EXPECT_EQ(chegada.toDateTime().date(), QDate(2024, 3, 22));
        else
            EXPECT_TRUE(chegada.isNull()) << chegada.toString().toStdString();
        // 9,25 % of 100 + 10, and the relieved ICMS on top.
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT DescPisCof FROM T_PDC WHERE NrReq = ?"), chave), m("10.175"));
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT VL_ABAT_NT FROM T_PDC WHERE NrReq = ?"), chave), m("11.675"));
    }
}

// Every header column a conclusion writes, each from a value of its own,
// read back from the row; concluded again, the stored note is updated and
// keeps the document values it was inserted with.
TEST_P(ConclusaoTest, CabecalhoGravaCadaColunaEAtualizadoGuardaOsValoresDoDocumento)
{
    NotaDeEntrada n = nota({{10, "10", "10"}});
    stock::CabecalhoDaNota &h = n.cabecalho;
    h.empent = 2;
    h.empfat = 1;
    h.CodTrs = 7;
    h.emptrs = 2;
    h.pedcmp = 55;
    h.fPgto = 3;
    // The texts are longer than their columns and start with blanks, to show that trimming comes
    // before cutting: "PRIMEIRA " has 9 characters and leaves room for 51 of the letters in 60.
    // Cutting first would lose two more of them. The third observation is cut to 10 characters.
    h.obscmp = QStringLiteral("  PRIMEIRA ") + QString(70, u'A');
    h.obs2 = QStringLiteral(" SEGUNDA ") + QString(70, u'B');
    h.obs3 = QStringLiteral("  OBSERVACAO TRES");
    h.confre = QStringLiteral(" 9001 ");
    h.DtEmiCte = QDate(2024, 3, 21);
    h.ModCte = QStringLiteral("57");
    h.SerCte = QStringLiteral("2");
    h.SubSerCte = QStringLiteral("3");
    h.CFOPTrs = QStringLiteral("1353");
    h.IDCTe = QStringLiteral(" CHAVECTE ");
    h.Idnfe = QStringLiteral(" CHAVENFE ");
    h.TotalProSub = m("10");
    h.vICMSDeson = m("1.5");
    h.vlDesc = m("2");
    h.piscofins = m("10");
    h.substrib = m("3");
    h.despesas = m("4");
    h.despesas2 = m("5");
    h.vlIPI = m("6");
    h.vlFre = m("7");
    h.pesobr = m("2");
    h.fob = true;
    // The freight of 7 and the second expenses of 5 are set but are not part of the total.
    // PIS/COFINS enters as an amount, 10 % of 110 = 11, and is subtracted.
    stock::CalcularTotais(h);
    ASSERT_EQ(h.totnf, m("108.5")) << "110 - 1,5 - 2 - 11 + 3 + 4 + 6";
    // Set after the totals, so that nothing CalcularTotais derives can replace these values before
    // they are stored. They all differ, which makes two swapped columns visible.
    h.credfre = m("1.1");
    h.suframa = m("1.2");
    h.icmsNtf = m("1.3");
    h.impRenda = m("1.4");
    h.custoop = m("1.5");
    h.AdicDesc = m("1.6");
    h.contSocial = m("1.7");
    h.icmsvenda = m("1.8");
    h.credicms = m("1.9");
    OpcoesDaConclusao o = comPrecos();
    o.matUsoConsumo = true;
    ConcluirNota(db(), n, o, ambiente);
    // Taken after the conclusion, because a new note has number 0 until then. The lambda below
    // queries the row at each call, so the same one shows the updated row after the second
    // conclusion.
    const QVariantList chave{h.NrReq};
    const auto coluna = [&](const char *c) {
        return db().scalar(QStringLiteral("SELECT %1 FROM T_PDC WHERE NrReq = ?").arg(QLatin1String(c)), chave);
    };
    // The identifiers and the freight document number were typed with blanks around them and are
    // stored without. The expected texts are compared untrimmed here, so padding left by the
    // conclusion would show.
    const QList<std::pair<const char *, QString>> textos{
        {"COMP", QStringLiteral("03/2024")},
        {"obscmp", QStringLiteral("PRIMEIRA ") + QString(51, u'A')},
        {"obs2", QStringLiteral("SEGUNDA ") + QString(52, u'B')},
        {"obs3", QStringLiteral("OBSERVACAO")},
        {"StaReq", QStringLiteral("E")}, {"STATUS", QStringLiteral("E")}, {"ESTFOR", QStringLiteral("SP")},
        {"CGCFOR", QStringLiteral("44555666000100")}, {"IEFOR", QStringLiteral("123")}, {"ESP", QStringLiteral("NF")},
        {"UsuSta", QStringLiteral("CAIXA1")}, {"tpfre", QStringLiteral("F")}, {"modelo", QStringLiteral("55")},
        {"serie", QStringLiteral("1")}, {"confre", QStringLiteral("9001")}, {"CFOP", QStringLiteral("1102")},
        {"natOp", QStringLiteral("1102")}, {"nrNFC", QStringLiteral("123")}, {"NUMNF", QStringLiteral("123")},
        {"idnfe", QStringLiteral("CHAVENFE")}, {"MatUsoCons", QStringLiteral("S")}, {"ModCte", QStringLiteral("57")},
        {"SerCte", QStringLiteral("2")}, {"SubSerCte", QStringLiteral("3")}, {"CFOPTrs", QStringLiteral("1353")},
        {"IDCTe", QStringLiteral("CHAVECTE")}, {"HOSTNAME", QStringLiteral("TERMINAL1")},
    };
    for (const auto &[c, valor] : textos)
        EXPECT_EQ(coluna(c).toString(), valor) << c;
    // emptrs was given as 2 and is stored as such, in contrast to the first test, where an absent
    // carrier company became 1. The deposit, 2, and the billed company, 1, are different so that
    // the two cannot be mixed up unnoticed.
    const struct
    {
        const char *coluna;
        int valor;
    } inteiros[] = {{"empent", 2}, {"empfat", 1}, {"CodTrs", 7}, {"CodFor", 7}, {"pedcmp", 55}, {"fPgto", 3},
                    {"EmpTrs", 2}, {"empfor", 1}, {"cdemp", 1}, {"emprec", 1}};
    for (const auto &i : inteiros)
        EXPECT_EQ(coluna(i.coluna).toInt(), i.valor) << i.coluna;
    // Several of these are derived. The discount of 2 is shared over 110 in proportion: 100 - 100
    // × 2 / 110 = 98.1818 and 10 - 10 × 2 / 110 = 9.8182. The freight per kilo is 7 / 2 = 3.5 and
    // its share of the note 7 / 108.5 = 6.45 %. The abatement is 11 + 1.5 = 12.5.
    const struct
    {
        const char *coluna, *valor;
    } valores[] = {
        {"BCOutras", "9.8182"}, {"baseCalc", "98.1818"}, {"TotalProSub", "10"}, {"totpro", "100"}, {"vlFre", "7"},
        {"vlAva", "3.5"}, {"vlDesc", "2"}, {"totnf", "108.5"}, {"vICMSDeson", "1.5"}, {"despesas2", "5"},
        {"vlIPI", "6"}, {"icmsNtf", "1.3"}, {"credicms", "1.9"}, {"credfre", "1.1"}, {"suframa", "1.2"},
        {"icmsvenda", "1.8"}, {"piscofins", "10"}, {"impRenda", "1.4"}, {"pesobr", "2"}, {"contSocial", "1.7"},
        {"substrib", "3"}, {"despesas", "4"}, {"custoop", "1.5"}, {"AdicDesc", "1.6"}, {"Percfrete", "6.45"},
        {"VL_ABAT_NT", "12.5"}, {"DescPisCof", "11"}, {"vNF", "108.5"}, {"VL_DOC", "108.5"}, {"vProd", "110"},
        {"VL_MERC", "110"}, {"vDesc", "2"}, {"vST", "3"}, {"vIPI", "6"},
    };
    for (const auto &v : valores)
        EXPECT_EQ(Currency::fromVariant(coluna(v.coluna)), m(v.valor)) << v.coluna;
    // Three sources fill these columns: the day of the conclusion, 25/03, the issue date, 20/03,
    // and the arrival, 22/03. The freight document keeps its own 21/03. Each source has a
    // different day, so a column filled from the wrong one fails.
    const struct
    {
        const char *coluna;
        QDate valor;
    } datas[] = {{"dtReq", QDate(2024, 3, 25)}, {"DtSta", QDate(2024, 3, 25)}, {"prvFat", QDate(2024, 3, 20)},
                 {"DTEMI", QDate(2024, 3, 20)}, {"prvEnt", QDate(2024, 3, 22)}, {"DTENT", QDate(2024, 3, 22)},
                 {"Dtche", QDate(2024, 3, 22)}, {"DtEmiCte", QDate(2024, 3, 21)}, {"DTChegConFre", QDate(2024, 3, 22)}};
    for (const auto &d : datas)
        EXPECT_EQ(procedures::sql::dateTime(coluna(d.coluna)).date(), d.valor) << d.coluna;

    // The same note concluded again with other totals.
    h.TotalProSub = m("20");
    // h still refers to the header of n, which now carries the number it was given, and that is
    // what makes the next conclusion an update.
    h.vlDesc = m("4");
    h.substrib = m("8");
    h.vlIPI = m("9");
    stock::CalcularTotais(h);
    ASSERT_EQ(h.totnf, m("123.5")) << "120 - 1,5 - 4 - 12 + 8 + 4 + 9";
    ConcluirNota(db(), n, o, ambiente);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1) << "updated, not inserted";
    // The first five columns follow the new totals. The others hold the document as it was first
    // inserted: the total goes to 123.5 while vNF stays at 108.5, and the discount goes to 4 while
    // vDesc stays at 2.
    const struct
    {
        const char *coluna, *valor;
    } depois[] = {
        {"totnf", "123.5"}, {"vlDesc", "4"}, {"substrib", "8"}, {"vlIPI", "9"}, {"TotalProSub", "20"},
        {"vNF", "108.5"}, {"VL_DOC", "108.5"}, {"vProd", "110"}, {"VL_MERC", "110"}, {"vDesc", "2"},
        {"vST", "3"}, {"vIPI", "6"},
    };
    for (const auto &v : depois)
        EXPECT_EQ(Currency::fromVariant(coluna(v.coluna)), m(v.valor)) << v.coluna;
    EXPECT_EQ(coluna("cdemp").toInt(), 1);
    EXPECT_EQ(coluna("emprec").toInt(), 1);
}

// Payables entered before the invoice: only the ones titled with its number
// for its supplier and the supplier's register company get the number and
// the arrival date, and none while the note is only pre-received.
TEST_P(ConclusaoTest, DuplicatasAnterioresCarimbadasSoNaEntradaEDoFornecedor)
{
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 1, 'OUTRO FORNECEDOR')"));
    // One payable that fits and three that each miss by one key: another supplier, another title
    // number, another register company. OBSTIT labels them, so the result names the row that was
    // stamped.
    db().command(QStringLiteral("INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, VENTIT, STATIT, OBSTIT) "
                                "VALUES (1, '123', '1/1', 7, 1, 100, '2024-04-10 00:00:00', 'A', 'DELA'), "
                                "(1, '123', '1/1', 8, 1, 100, '2024-04-10 00:00:00', 'A', 'OUTRO FORNECEDOR'), "
                                "(1, '124', '1/1', 7, 1, 100, '2024-04-10 00:00:00', 'A', 'OUTRO TITULO'), "
                                "(1, '123', '1/1', 7, 2, 100, '2024-04-10 00:00:00', 'A', 'OUTRO CADASTRO')"));
    // A row counts as stamped when either column is filled, so a half-done stamp is caught too.
    // Blanks are trimmed from the columns, and the fixed order makes the list comparable.
    const auto carimbadas = [this] {
        QStringList r;
        QSqlQuery q = db().exec(QStringLiteral("SELECT OBSTIT, NUMNF, DTCHE FROM T_PAG WHERE NUMNF IS NOT NULL OR "
                                               "DTCHE IS NOT NULL ORDER BY OBSTIT"));
        while (q.next())
            r << q.value(0).toString().trimmed() + u' ' + q.value(1).toString().trimmed() + u' ' +
                     procedures::sql::dateTime(q.value(2)).date().toString(Qt::ISODate);
        return r;
    };
    NotaDeEntrada n = nota({{10, "10", "10"}});
    // The pre-receipt comes first, on the same note that is entered afterwards. This shows that
    // the entry does the stamping and that an earlier pre-receipt does not prevent it.
    OpcoesDaConclusao pre;
    pre.preRecebimento = true;
    ConcluirNota(db(), n, pre, ambiente);
    EXPECT_EQ(carimbadas(), QStringList()) << "pre-received";
    ConcluirNota(db(), n, {}, ambiente);
    // The row gets the note's number and the arrival date, 22/03, and not the day of the
    // conclusion.
    EXPECT_EQ(carimbadas(), QStringList{QStringLiteral("DELA 123 2024-03-22")});
}

// When the logged company is in another city, prices live in that city's row of T_CUSTOCID. A
// conclusion reads the earlier price there and writes the new one there, while the price columns
// of the product register stay as they were.
TEST_P(ConclusaoTest, FilialEmOutraCidadeGravaOsPrecosDaCidade)
{
    db().command(QStringLiteral("INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, VALCMP, CUSTO, "
                                "MARGEM) VALUES (1303403, 10, 1, 30, 27, 7, 8, 50)"));
    // The city has to be set before nota(), because the line takes its earlier price while it is
    // built: 30 from the city row instead of the register's 25.
    ambiente.ibgeemplog = 1303403;
    NotaDeEntrada n = nota({{10, "10", "8"}});
    ASSERT_EQ(n.linhas.at(0).valant, m("30")) << "the city's price";
    ConcluirNota(db(), n, comPrecos(), ambiente);

    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_CUSTOCID WHERE CDITEM = 10")), m("8"));
    // The margin is the city row's 50 %, not the product's 100 %, which would have given 16.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_CUSTOCID WHERE CDITEM = 10")), m("12")) << "8 + 50 %";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")), m("25"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = 10")), m("6.9"));
    // The active flag has no place in the city row, so it is still written to the product itself.
    // The history row in turn is marked with the city whose prices changed.
    EXPECT_EQ(texto(QStringLiteral("SELECT ATIVOSN FROM T_ITENS WHERE CDITEM = 10")), QStringLiteral("S"));
    EXPECT_EQ(contar(QStringLiteral("SELECT CDIBGE FROM T_ALTPRCIT")), 1303403);
}

// The last entry's date and quantity go to the city row of the product itself
// (its own company), also when the goods arrive at a deposit of another
// company: keyed by the deposit, they would miss the row or land on another
// company's product of the same code.
TEST_P(ConclusaoTest, FilialEmOutraCidadeGuardaAUltimaEntradaNaLinhaDoProduto)
{
    // Two rows for the same city and product code, one per company. The second is filled with 99
    // and has no last entry, so a write that lands on it is easy to see.
    db().command(QStringLiteral("INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, VALCMP, CUSTO, "
                                "MARGEM) VALUES (1303403, 10, 1, 30, 27, 7, 8, 50), (1303403, 10, 2, 99, 99, 99, 99, 0)"));
    ambiente.ibgeemplog = 1303403;
    NotaDeEntrada n = nota({{10, "10", "8"}});
    // The goods go to a deposit of company 2 while the product belongs to company 1. This
    // separates the two possible keys, which would agree if both were 1.
    n.cabecalho.empent = 2;
    OpcoesDaConclusao o = comPrecos();
    o.atualizarDataSaldo = true;
    ConcluirNota(db(), n, o, ambiente);

    EXPECT_EQ(dinheiro(QStringLiteral("SELECT SALDOULTENT FROM T_CUSTOCID WHERE CDITEM = 10 AND EMPITEM = 1")), m("10"));
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT DATAULTENT FROM T_CUSTOCID WHERE CDITEM = 10 AND EMPITEM = 1"))
                    .toDateTime()
                    .isValid());
    EXPECT_TRUE(db().scalar(QStringLiteral("SELECT SALDOULTENT FROM T_CUSTOCID WHERE CDITEM = 10 AND EMPITEM = 2"))
                    .isNull())
        << "the other company's row stays as it was";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_CUSTOCID WHERE CDITEM = 10 AND EMPITEM = 2")), m("99"));
}

// When the price of a raw material changes, the finished products made from it change by the same
// variation times the quantity in the formula. It is the difference that is passed on, not a new
// calculation from the material's price.
TEST_P(ConclusaoTest, MateriaPrimaPassaAVariacaoVezesAQuantidadeDaFormula)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET MATPRIMA = 'S' WHERE CDITEM = 20"));
    // Three finished products that start with equal prices and differ in the formula quantity, 2,
    // 0.5 and 1, and in RECPRCFORM. The last one has 'N' there and must stay as it is, although
    // its formula uses the same material.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                                "RECPRCFORM) VALUES (30, 1, 'CADERNO', 20, 22, 40, 36, 0, 'S'), "
                                "(40, 1, 'BLOCO', 20, 22, 40, 36, 0, 'S'), (50, 1, 'AGENDA', 20, 22, 40, 36, 0, 'N')"));
    db().command(QStringLiteral("INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, QTDEMP, EMPITEMMP, CDEMP) VALUES "
                                "(30, 1, 20, 2, 1, 1), (40, 1, 20, 0.5, 1, 1), (50, 1, 20, 1, 1, 1)"));
    NotaDeEntrada n = nota({{20, "1", "5"}});
    ASSERT_EQ(n.linhas.at(0).CaCusto, m("5"));
    ConcluirNota(db(), n, comPrecos(), ambiente);

    // Changes of the raw material: purchase 4 → 5, cost 4,25 → 5, price 10
    // → 10 (cost 5 + 100 %), minimum 9 → 9 (the price did not change),
    // wholesale 0 → 5.
    struct Esperado
    {
        int item;
        const char *valcmp, *custo, *preco, *precomin, *precoatac;
    };
    // Product 30 uses 2 of the material: 20 + 2 × 1 = 22, 22 + 2 × 0.75 = 23.5 and 0 + 2 × 5 = 10.
    // Product 40 uses a half: 20 + 0.5 = 20.5, 22 + 0.375 = 22.375 and 2.5. The sale price stays
    // at 40 because the material's own price did not move.
    for (const Esperado &e : {Esperado{30, "22", "23.5", "40", "36", "10"},
                              Esperado{40, "20.5", "22.375", "40", "36", "2.5"},
                              Esperado{50, "20", "22", "40", "36", "0"}}) {
        const QVariantList k{e.item};
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = ?"), k), m(e.valcmp)) << e.item;
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT CUSTO FROM T_ITENS WHERE CDITEM = ?"), k), m(e.custo)) << e.item;
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"), k), m(e.preco)) << e.item;
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECOMIN FROM T_ITENS WHERE CDITEM = ?"), k), m(e.precomin)) << e.item;
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECOATAC FROM T_ITENS WHERE CDITEM = ?"), k), m(e.precoatac))
            << e.item;
    }
}

// A purchase order from loading to receipt: what is still pending becomes the note, the conclusion
// adds the received quantity back to the order, and a corrected note replaces its earlier
// contribution instead of adding to it.
TEST_P(ConclusaoTest, NotaDoPedidoDeCompraAtendeOPedido)
{
    db().command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (3, '28 DIAS'), (4, 'A VISTA')"));
    // Order 40 is open and 41 is cancelled. They differ in payment, carrier, weight and freight,
    // so values taken from the wrong order would be noticed.
    db().command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, "
                                "TPFRE, CFOP, FPGTO, CODTRS, PESOBR, VLFRE, OBS3) VALUES "
                                "(40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102', 3, 8, 20, 50, 'LOTE 7'), "
                                "(41, 1, 7, 1, 1, 1, 'C', 0, 'C', '1102', 4, 7, 5, 1, 'OUTRO')"));
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (8, 1, 'TRANSPORTES RAPIDO')"));
    // Product 10 has 12 ordered and 2 received, which leaves 10 pending. Product 20 has received
    // its 3 and is left out of the note.
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) "
                                "VALUES (40, 1, 1, 10, 1, 12, 2, 5), (40, 1, 1, 20, 1, 3, 3, 4)"));
    // EXPECT_THROW checks the type alone, so the inner block looks at the message and throws the
    // same exception on for the outer check.
    EXPECT_THROW(
        {
            try {
                stock::CarregarPedido(db(), 41, 1, ambiente);
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), QStringLiteral("\rPedido Cancelado!"));
                throw;
            }
        },
        Error);
    // An order that does not exist is reported by a warning in the result, not by an exception as
    // a cancelled one is. A caller has to look at aviso before using the note.
    EXPECT_FALSE(stock::CarregarPedido(db(), 99, 1, ambiente).aviso.isEmpty());

    stock::PedidoCarregado p = stock::CarregarPedido(db(), 40, 1, ambiente);
    ASSERT_EQ(p.nota.linhas.size(), 1) << "the line fully received is left out";
    EXPECT_EQ(p.nota.linhas.at(0).QtSol, m("10"));
    EXPECT_EQ(p.nota.linhas.at(0).valcmp, m("5"));
    EXPECT_EQ(p.nota.linhas.at(0).deitem, QStringLiteral("CANETA"));
    // A reference into the loaded order, not a copy: the edits below and the number given by the
    // conclusion are made in p.nota.
    NotaDeEntrada &n = p.nota;
    EXPECT_EQ(n.cabecalho.CodTrs, 8) << "the order's carrier";
    EXPECT_EQ(n.cabecalho.pesobr, m("20"));
    EXPECT_EQ(n.cabecalho.obs3, QStringLiteral("LOTE 7"));
    // The document's number, model, series and dates belong to the invoice, so they are filled in
    // after loading and before the totals and the conclusion.
    n.cabecalho.nrNFC = QStringLiteral("555");
    n.cabecalho.modelo = QStringLiteral("55");
    n.cabecalho.serie = QStringLiteral("1");
    n.cabecalho.prvFat = QDate(2024, 3, 20);
    n.cabecalho.Dtche = QDate(2024, 3, 22);
    stock::CalcularTotais(n.cabecalho);
    stock::LancarPrecos(n.cabecalho, n.linhas[0], {}, false, n.linhas[0].preco);
    ConcluirNota(db(), n, {}, ambiente);

    // 2 received earlier plus the 10 of this note reach the 12 ordered. The options are the
    // default ones, so attending the order does not depend on prices being written.
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 10")), m("12"));
    EXPECT_EQ(contar(QStringLiteral("SELECT pedcmp FROM T_PDC")), 40);
    EXPECT_EQ(contar(QStringLiteral("SELECT fPgto FROM T_PDC")), 3) << "the order's way of payment";
    EXPECT_EQ(contar(QStringLiteral("SELECT CodTrs FROM T_PDC")), 8);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT pesobr FROM T_PDC")), m("20"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT vlAva FROM T_PDC")), m("2.5")) << "50,00 of freight over 20 kg";
    EXPECT_EQ(texto(QStringLiteral("SELECT obs3 FROM T_PDC")), QStringLiteral("LOTE 7"));
    EXPECT_EQ(saldo(1, 10), m("10"));

    // Concluded again with 8 instead of 10: the order keeps what the line
    // receives now, not both.
    NotaDeEntrada outra = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    ASSERT_EQ(outra.linhas.size(), 1);
    // The order stands at 12 at this point. The second conclusion takes the note's earlier 10 away
    // and adds the 8, which gives 10; adding without taking away would give 20.
    outra.linhas[0].QtSol = outra.linhas[0].qtSol2 = m("8");
    stock::LancarPrecos(outra.cabecalho, outra.linhas[0], {}, false, outra.linhas[0].preco);
    ConcluirNota(db(), outra, {}, ambiente);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE CDITEM = 10")), m("10")) << "2 + 8";
    EXPECT_EQ(contar(QStringLiteral("SELECT fPgto FROM T_PDC")), 3) << "kept by the stored note";
    EXPECT_EQ(saldo(1, 10), m("8"));
}

// An order brings, besides its own header, the note's columns it lacks from
// its own ones; an order whose lines have all come leaves no line to
// receive.
TEST_P(ConclusaoTest, PedidoPreencheAsColunasDaNotaQueNaoTem)
{
    db().command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, "
                                "TPFRE, CFOP, MODELO, SERIE, OBSCMP, DTREQ) VALUES (40, 1, 7, 1, 2, 1, 'N', 100, 'F', "
                                "'2102', '55', '2', 'OBS DO PEDIDO', '2024-03-18 09:30:00')"));
    // One line is received exactly and the other beyond what was ordered, 4 of 3. Neither is
    // pending, so a surplus counts as complete and does not produce a line with a negative
    // quantity.
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) "
                                "VALUES (40, 1, 1, 10, 1, 12, 12, 5), (40, 1, 1, 20, 1, 3, 4, 4)"));
    const stock::PedidoCarregado p = stock::CarregarPedido(db(), 40, 1, ambiente);
    EXPECT_TRUE(p.aviso.isEmpty());
    EXPECT_TRUE(p.nota.linhas.isEmpty()) << "every line received";
    const stock::CabecalhoDaNota &h = p.nota.cabecalho;
    // The number of the order goes to pedcmp while NrReq stays 0: concluding this note inserts a
    // new one and ties it to the order.
    EXPECT_EQ(h.pedcmp, 40);
    EXPECT_EQ(h.NrReq, 0) << "a new note";
    EXPECT_EQ(h.empent, 2);
    EXPECT_TRUE(h.fob);
    // The order has no columns for these fields of the note, and they are filled from others it
    // does have: both keys from its observation, the freight document's date from its request date
    // without the time, and the model, series and CFOP of the freight from its own. The test
    // records which column feeds which field.
    EXPECT_EQ(h.Idnfe, QStringLiteral("OBS DO PEDIDO"));
    EXPECT_EQ(h.IDCTe, QStringLiteral("OBS DO PEDIDO"));
    EXPECT_EQ(h.DtEmiCte, QDate(2024, 3, 18)) << "the order's date";
    EXPECT_EQ(h.ModCte, QStringLiteral("55"));
    EXPECT_EQ(h.SerCte, QStringLiteral("2"));
    EXPECT_EQ(h.SubSerCte, QStringLiteral("2"));
    EXPECT_EQ(h.CFOPTrs, QStringLiteral("2102"));
    EXPECT_EQ(h.TotalProSub, Currency());
}

// Each pending order line brings its own discount, ICMS, notification and
// PIS/COFINS rates and its margin and cost; a line that holds none takes
// the order's header rates and the product's own margin and cost.
TEST_P(ConclusaoTest, PedidoTrazAsTaxasDeCadaLinha)
{
    db().command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, "
                                "TPFRE, CFOP, ICMSNTF, PISCOFINS) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102', "
                                "4, 2)"));
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP, "
                                "DESCCOM, ICMS, ICMSNTF, DESC_PISCONF, MARGEM, CUSTO) VALUES "
                                "(40, 1, 1, 10, 1, 12, 2, 5, 3, 12, 7, 1.65, 35, 6.1)"));
    // This line leaves out its rates, margin and cost, so the fallbacks have to supply them. It
    // gives no received quantity either and still counts as pending.
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, VALCMP) "
                                "VALUES (40, 1, 1, 20, 1, 3, 4)"));
    const stock::PedidoCarregado p = stock::CarregarPedido(db(), 40, 1, ambiente);
    ASSERT_EQ(p.nota.linhas.size(), 2);
    struct Esperado
    {
        const char *desconto, *icms, *notificacao, *pisCofins, *margem, *custo;
    };
    // The first row is what the line itself holds. In the second, notification 4 and PIS/COFINS 2
    // are the order header's, the margin 100 and the cost 4.25 are the product's, and the discount
    // and ICMS come out as zero, since that header gives none.
    const Esperado esperados[] = {{"3", "12", "7", "1.65", "35", "6.1"}, {"0", "0", "4", "2", "100", "4.25"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const stock::LinhaDaNota &l = p.nota.linhas.at(i);
        const Esperado &e = esperados[i];
        EXPECT_EQ(l.DescCom, m(e.desconto));
        EXPECT_EQ(l.aliqnf, m(e.icms));
        EXPECT_EQ(l.IcmsNtf, m(e.notificacao));
        EXPECT_EQ(l.desc_pisconf, m(e.pisCofins));
        EXPECT_EQ(l.margem, m(e.margem));
        EXPECT_EQ(l.custo, m(e.custo));
    }
}

// A pre-received note deleted from the entries page takes nothing with it:
// the product's stock, its movements and the purchase order's received
// quantity stay as they were.
TEST_P(ConclusaoTest, PreRecebidaExcluidaNaoMexeNoEstoqueNemNoPedido)
{
    db().command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, "
                                "TPFRE, CFOP) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'C', '1102')"));
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) "
                                "VALUES (40, 1, 1, 10, 1, 12, 2, 5)"));
    // An entered note of the same product is there as a control. It gives the product a balance of
    // 5 and a movement, so stock taken out by mistake would change something that can be measured.
    NotaDeEntrada entrada = nota({{10, "5", "8"}});
    entrada.cabecalho.nrNFC = QStringLiteral("120");
    ConcluirNota(db(), entrada, {}, ambiente);
    ASSERT_EQ(saldo(1, 10), m("5"));
    NotaDeEntrada pre = nota({{10, "7", "5"}});
    // The pre-received note is tied to order 40, which has 2 received. Were its deletion handled
    // like the reversal of an entry, that quantity would fall by 7, as would the stock.
    pre.cabecalho.pedcmp = 40;
    OpcoesDaConclusao o;
    o.preRecebimento = true;
    ConcluirNota(db(), pre, o, ambiente);
    // Measured after both conclusions and before the deletion, so that any movement the deletion
    // posted would show as a difference.
    const qint64 movimentos = contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST"));
    ASSERT_EQ(dinheiro(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = 40")), m("2"));

    stock::ExcluirPreRecebida(db(), pre.cabecalho.NrReq, 1, relogio);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC WHERE NrReq = ?"), {pre.cabecalho.NrReq}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"), {pre.cabecalho.NrReq}), 0);
    EXPECT_EQ(saldo(1, 10), m("5"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), movimentos);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT QTATE FROM T_ITPEDCMP WHERE NRREQ = 40")), m("2"));
    // The other note keeps its line, which shows that the deletion is limited to the number it was
    // given.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"), {entrada.cabecalho.NrReq}), 1);
}

// Where the failure strikes, and the message the user gets.
struct Falha
{
    // tabela and evento say which statement on which table is made to fail, and condicao is an SQL
    // test on the new row that narrows it to one product, title or supplier. mensagem has to be
    // found in the error's message or in its detail.
    const char *tabela, *evento, *condicao, *mensagem;
};

// A conclusion is one unit: whichever step fails, the database and the note in memory are as
// before, and the note can be concluded again. The failures are spread from the header to the
// payables, so that the late ones have many earlier writes to undo.
TEST_P(ConclusaoTest, FalhaEmQualquerPassoNaoDeixaNada)
{
    // The condition VALCMP = 5 singles out the update that writes the prices of product 20, bought
    // here at 5. The header's failure has no text of its own and shows the injected one; the
    // others are reported with a message for the user.
    const Falha falhas[] = {
        {"T_PDC", "INSERT", "NEW.CodFor = 7", "falha injetada"},
        // The failures of a line's writing, of its price history and of a
        // finished product name the product.
        {"T_ITPDC", "INSERT", "NEW.CDITEM = 20", "Erro ao gravar o item 20"},
        {"T_MOVEST", "INSERT", "NEW.CDITEM = 20", "Erro ao gravar o item 20"},
        {"T_ITENS", "UPDATE", "NEW.CDITEM = 20 AND NEW.VALCMP = 5", "Erro ao Gravar os itens da Nota"},
        {"T_ALTPRCIT", "INSERT", "NEW.CDITEM = 20", "Erro ao registrar a alteração de preços 20"},
        {"T_ITENS", "UPDATE", "NEW.CDITEM = 30", "Erro ao atualizar os preços dos Produtos acabados 30"},
        {"T_PAG", "INSERT", "NEW.SEQTIT = '2/3'", "Erro ao Gravar duplicatas da nota"},
    };
    // Product 20 is a raw material of product 30.
    db().command(QStringLiteral("UPDATE T_ITENS SET MATPRIMA = 'S' WHERE CDITEM = 20"));
    // Product 30 exists to make the step for finished products run: its formula uses product 20,
    // whose purchase price changes with the note.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                                "RECPRCFORM) VALUES (30, 1, 'CADERNO', 20, 22, 40, 36, 0, 'S')"));
    db().command(QStringLiteral("INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, QTDEMP, EMPITEMMP, CDEMP) VALUES "
                                "(30, 1, 20, 1, 1, 1)"));
    for (const Falha &f : falhas) {
        SCOPED_TRACE(f.tabela);
        injetarFalha(QString::fromLatin1(f.tabela), QString::fromLatin1(f.evento), QString::fromLatin1(f.condicao));
        NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}});
        // This rate differs from the zero the supplier has, so the conclusion also writes the
        // supplier's profile. The last check of the loop needs that write in order to see it
        // rolled back.
        n.cabecalho.piscofins = m("2");
        n.parcelas = stock::MontarParcelas(m("100"), 3, 30, QDate(2024, 4, 10), QStringLiteral("123"),
                                           QStringLiteral("123"), {});
        try {
            // The line after this call runs only if nothing was thrown, so a failure that did not
            // strike is reported instead of passing in silence.
            ConcluirNota(db(), n, comPrecos(), ambiente);
            ADD_FAILURE() << "the conclusion went through";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f.mensagem)) ||
                        e.detail().contains(QString::fromUtf8(f.mensagem)))
                << e.message().toStdString() << " / " << e.detail().toStdString();
            // Messages that begin with "Erro ao " are meant for the user and must be the whole
            // message. The raw injected text may be in either field and is accepted there.
            if (QByteArray(f.mensagem).startsWith("Erro ao "))
                EXPECT_EQ(e.message(), QString::fromUtf8(f.mensagem)) << "the message as the user reads it";
        }
        // Removed before the next case, otherwise the next conclusion would stop at this table and
        // not at its own.
        removerFalha(QString::fromLatin1(f.tabela));
        // Numbers handed to the object during the failed attempt have to be withdrawn. With a
        // number left in it, the note would be taken for a stored one the next time, and there is
        // no such row.
        EXPECT_EQ(n.cabecalho.NrReq, 0) << "a new note stays new";
        EXPECT_EQ(n.linhas.at(0).Registro, 0);
        for (const char *tabela : {"T_PDC", "T_ITPDC", "T_MOVEST", "T_PAG", "T_ALTPRCIT"})
            EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))), 0) << tabela;
        EXPECT_EQ(saldo(1, 10), Currency());
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")), m("25"));
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = 30")), m("20"));
        EXPECT_EQ(dinheiro(QStringLiteral("SELECT COALESCE(DESCPISCOF, 0) FROM T_FOR WHERE CDFOR = 7")), Currency())
            << "the supplier's profile rolls back too";
    }
    // Once the failure is gone the same note goes in, as a new note.
    NotaDeEntrada n = nota({{10, "10", "8"}});
    // The last table of the conclusion fails and then the very same object is concluded again,
    // without being rebuilt. One header, one payable and a balance of 10 show that the failed
    // attempt left no trace in the database or in the object.
    injetarFalha(QStringLiteral("T_PAG"), QStringLiteral("INSERT"), QStringLiteral("NEW.SEQTIT = '1/1'"));
    n.parcelas = stock::MontarParcelas(m("80"), 1, 0, QDate(2024, 4, 10), QStringLiteral("123"), QStringLiteral("123"), {});
    EXPECT_THROW(ConcluirNota(db(), n, comPrecos(), ambiente), Error);
    removerFalha(QStringLiteral("T_PAG"));
    ConcluirNota(db(), n, comPrecos(), ambiente);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PAG")), 1);
    EXPECT_EQ(saldo(1, 10), m("10"));
}

// Two terminals prepare the same invoice before either of them concludes it. The second must be
// told so in plain words and leave nothing behind, and the database key stands behind that check.
TEST_P(ConclusaoTest, DoisTerminaisNaMesmaNotaDaoUmaNotaEUmaMensagem)
{
    // A session of its own for the second terminal, so that its conclusion runs on another
    // connection and sees only what the first one has committed.
    std::unique_ptr<Session> outro = openSession();
    // Both notes are built before the first conclusion, so each of them holds number 0 and takes
    // itself for new.
    NotaDeEntrada primeiro = nota({{10, "10", "8"}});
    NotaDeEntrada segundo = nota({{10, "10", "8"}});
    ConcluirNota(db(), primeiro, comPrecos(), ambiente);
    try {
        ConcluirNota(*outro, segundo, comPrecos(), ambiente);
        ADD_FAILURE() << "the same invoice went in twice";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("ESTA NOTA JÁ FOI LANÇADA PARA ESTE FORNECEDOR!!!"));
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1);
    EXPECT_EQ(saldo(1, 10), m("10"));
    EXPECT_EQ(segundo.cabecalho.NrReq, 0);
    // The key itself, for a writer that skips the check.
    EXPECT_THROW(db().command(QStringLiteral("INSERT INTO T_PDC (CodFor, empfor, nrNFC, modelo, serie, StaReq, cdemp) "
                                             "VALUES (7, 1, '123', '55', '1', 'E', 1)")),
                 DbError);
    // The same document with status 'A' is accepted where 'E' was refused just above: the key
    // guards entered notes and leaves room for pre-received ones.
    db().command(QStringLiteral("INSERT INTO T_PDC (CodFor, empfor, nrNFC, modelo, serie, StaReq, cdemp) "
                                "VALUES (7, 1, '123', '55', '1', 'A', 1)"));
}

// The list of entries separates pre-received from entered notes and respects the user's company,
// and deletion is allowed for the pre-received ones alone. One note of each kind is stored, with
// different numbers so that both fit.
TEST_P(ConclusaoTest, EntradasListamEExcluemSoPreRecebidas)
{
    NotaDeEntrada pre = nota({{10, "10", "8"}});
    OpcoesDaConclusao o;
    o.preRecebimento = true;
    ConcluirNota(db(), pre, o, ambiente);
    NotaDeEntrada entrada = nota({{20, "1", "5"}});
    entrada.cabecalho.nrNFC = QStringLiteral("124");
    ConcluirNota(db(), entrada, {}, ambiente);

    // The same filter object goes through all the queries, so each step builds on the one before:
    // "PR" finds one note, "NF" the other, and with the value cleared both are listed.
    stock::FiltroDasEntradas f;
    f.st = QStringLiteral("PR");
    QList<stock::EntradaListada> l = stock::ListarEntradas(db(), f, QStringLiteral("CAIXA1"), false, 1);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).nrnfc, QStringLiteral("123"));
    EXPECT_EQ(l.at(0).defor, QStringLiteral("PAPELARIA SUL"));
    f.st = QStringLiteral("NF");
    EXPECT_EQ(stock::ListarEntradas(db(), f, QStringLiteral("CAIXA1"), false, 1).size(), 1);
    f.st.clear();
    EXPECT_EQ(stock::ListarEntradas(db(), f, QStringLiteral("CAIXA1"), false, 1).size(), 2);
    EXPECT_EQ(stock::ListarEntradas(db(), f, QStringLiteral("CAIXA1"), false, 2).size(), 0)
        << "another company's user does not see them";
    // Both notes got their status on 25/03/2024, so a start one day later excludes them.
    f.de = QDate(2024, 3, 26);
    EXPECT_EQ(stock::ListarEntradas(db(), f, QStringLiteral("CAIXA1"), true, 1).size(), 0) << "status date filter";

    // An entered note has moved stock and is refused with an error. The remaining header and the
    // balance of product 20 show that the attempt changed nothing.
    EXPECT_THROW(stock::ExcluirPreRecebida(db(), entrada.cabecalho.NrReq, 1, relogio), Error);
    stock::ExcluirPreRecebida(db(), pre.cabecalho.NrReq, 1, relogio);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"), {pre.cabecalho.NrReq}), 0);
    EXPECT_EQ(saldo(1, 20), m("1"));
}

// The lookups that a note depends on while it is being typed: the supplier, the product by its
// different codes, and whether the invoice is already stored.
TEST_P(ConclusaoTest, FornecedorProdutoPorCodigoDoFornecedorENotaLancada)
{
    const std::optional<stock::FornecedorDaNota> f = stock::BuscarFornecedor(db(), 7, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->icmsDoEstado, m("12"));
    // A supplier is identified by code and register company together; unlike the product search
    // below, there is no fallback to another company.
    EXPECT_FALSE(stock::BuscarFornecedor(db(), 7, 2));

    db().command(QStringLiteral("UPDATE T_ITENS SET COD_DO_FAB = '123', BARCODEIT = '7891234567895' WHERE CDITEM = 20"));
    // With product code 0 the search goes by the maker's code. "000123" finds the product
    // registered as "123", so leading zeros do not prevent a match.
    const auto p = stock::BuscarProduto(db(), 0, QStringLiteral("000123"), 1, ambiente);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cditem, 20);
    EXPECT_EQ(stock::BuscarProduto(db(), 20, {}, 2, ambiente)->cditem, 20) << "the company fallback";
    EXPECT_EQ(stock::BuscarPorCodigoDeBarras(db(), QStringLiteral("7891234567895"), ambiente)->cditem, 20);
    EXPECT_EQ(stock::BuscarPorCodigoDeBarras(db(), QStringLiteral("10"), ambiente)->cditem, 10) << "a short code";
    // In another city a product is found only with a price row of that city. The code is put back
    // right after, because the notes built below would otherwise look for city prices.
    ambiente.ibgeemplog = 1303403;
    EXPECT_FALSE(stock::BuscarPorCodigoDeBarras(db(), QStringLiteral("10"), ambiente)) << "no city row";
    ambiente.ibgeemplog = ambiente.ibgematriz;

    NotaDeEntrada n = nota({{10, "1", "8"}});
    EXPECT_FALSE(stock::NotaJaLancada(db(), n.cabecalho, 1));
    ConcluirNota(db(), n, {}, ambiente);
    // A second note built with the same supplier, number, model and series. The search returns the
    // number and the status of the stored one, which lets the caller tell an entered note from a
    // pre-received one.
    NotaDeEntrada igual = nota({{10, "1", "8"}});
    const auto achada = stock::NotaJaLancada(db(), igual.cabecalho, 1);
    ASSERT_TRUE(achada);
    EXPECT_EQ(achada->NrReq, n.cabecalho.NrReq);
    EXPECT_EQ(achada->StaReq, QStringLiteral("E"));
}


// Up to six characters the bar-code entry reads a product code, even where
// another product carries those characters as its bar code; from seven on it
// reads the bar code. Blanks around it do not count.
TEST_P(ConclusaoTest, CodigoDeBarrasCurtoEhOCodigoDoProduto)
{
    // The bar codes are crossed on purpose: product 20 carries the code of product 10, and product
    // 10 carries that of product 20 with one more zero. Each entry below could thus lead to either
    // product, and its length decides.
    db().command(QStringLiteral("UPDATE T_ITENS SET BARCODEIT = '000010' WHERE CDITEM = 20"));
    db().command(QStringLiteral("UPDATE T_ITENS SET BARCODEIT = '0000020' WHERE CDITEM = 10"));
    // "000010" has six characters and is read as product 10, although product 20 has it as a bar
    // code. "0000020" has seven and is the bar code of product 10, where as a number it would be
    // product 20. " 000010 " is eight characters long but still counts as six, because the blanks
    // are removed before measuring.
    const struct
    {
        const char *digitado;
        int produto;
    } casos[] = {{"000010", 10}, {" 000010 ", 10}, {"0000020", 10}, {" 0000020", 10}, {"000020", 20}};
    for (const auto &c : casos) {
        const auto p = stock::BuscarPorCodigoDeBarras(db(), QString::fromLatin1(c.digitado), ambiente);
        ASSERT_TRUE(p) << c.digitado;
        EXPECT_EQ(p->cditem, c.produto) << c.digitado;
    }
    EXPECT_FALSE(stock::BuscarPorCodigoDeBarras(db(), QStringLiteral("000030"), ambiente));
    // Seven characters with no such bar code find nothing: the search does not fall back to
    // product 10.
    EXPECT_FALSE(stock::BuscarPorCodigoDeBarras(db(), QStringLiteral("0000010"), ambiente)) << "no such bar code";
}

// Loading a stored note shows its rows as they were written and completes them from the registers:
// the CST is brought to three digits, the maker's code stands in for a missing one, and the
// balance is added up over the companies.
TEST_P(ConclusaoTest, NotaCarregadaMostraOQueFoiGravado)
{
    db().command(QStringLiteral("UPDATE T_ITENS SET COD_DO_FAB = '555' WHERE CDITEM = 10"));
    NotaDeEntrada n = nota({{10, "10", "8"}});
    // The line is stored without the supplier's code for the product, so that on loading the code
    // has to come from the register. The update below empties the column as well and shortens the
    // CST to two digits.
    n.linhas[0].cditemnf.clear();
    ConcluirNota(db(), n, comPrecos(), ambiente);
    db().command(QStringLiteral("UPDATE T_ITPDC SET CSTCMP = '60', CDITEMNF = ''"));
    // command() returns the number of rows changed. A zero means that the product has no balance
    // row in company 2 yet, and it is then inserted, so the balance is 7 in either case.
    if (db().command(QStringLiteral("UPDATE T_SALDOIT SET SALDO = 7 WHERE CDEMP = 2 AND CDITEM = 10")) == 0)
        db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (2, 10, 1, 7)"));

    const NotaDeEntrada carregada = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    ASSERT_EQ(carregada.linhas.size(), 1);
    const stock::LinhaDaNota &l = carregada.linhas.at(0);
    EXPECT_EQ(l.cstent, QStringLiteral("060"));
    EXPECT_EQ(l.cditemnf, QStringLiteral("555")) << "the product's maker's code";
    EXPECT_EQ(l.sldatual, m("17")) << "the balance of every company: 10 entered in 1, 7 in 2";
    EXPECT_EQ(l.QtSol, m("10"));
    EXPECT_EQ(l.valcmp, m("8"));
    EXPECT_EQ(carregada.cabecalho.nrNFC, QStringLiteral("123"));
    EXPECT_EQ(carregada.cabecalho.Dtche, QDate(2024, 3, 22));
    // The company is part of the key: the number of an existing note asked for by another company
    // is an error, not an empty note.
    EXPECT_THROW(stock::CarregarNota(db(), n.cabecalho.NrReq, 2), Error);
}

// The row's stored values come back into the line; its freight share (an
// imported invoice's own, per line) stays when the note is concluded again.
TEST_P(ConclusaoTest, NotaCarregadaTrazOsValoresGravadosDaLinha)
{
    // A pre-receipt gives a stored row to edit without moving stock. The values written into it
    // next differ from each other and cannot come from the calculation of this note.
    NotaDeEntrada n = nota({{10, "10", "8"}});
    OpcoesDaConclusao o;
    o.preRecebimento = true;
    ConcluirNota(db(), n, o, ambiente);
    db().command(QStringLiteral("UPDATE T_ITPDC SET VLRSUFR = 0.12, VLRSUBST = 1.3, CREDICMS = 0.96, CREDFRETE = "
                                "0.05, PERCFRETE = 3.25"));

    NotaDeEntrada carregada = stock::CarregarNota(db(), n.cabecalho.NrReq, 1);
    ASSERT_EQ(carregada.linhas.size(), 1);
    const stock::LinhaDaNota &l = carregada.linhas.at(0);
    EXPECT_EQ(l.VlrSufr, m("0.12"));
    EXPECT_EQ(l.VlrSubst, m("1.3"));
    EXPECT_EQ(l.CredIcms, m("0.96"));
    EXPECT_EQ(l.CredFrete, m("0.05"));
    EXPECT_EQ(l.percfrete, m("3.25"));

    // The header's share is zero, so the 3.25 found after the conclusion can only be the line's
    // own, kept through loading and writing.
    ASSERT_EQ(carregada.cabecalho.Percfrete, Currency());
    ConcluirNota(db(), carregada, comPrecos(), ambiente);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PERCFRETE FROM T_ITPDC")), m("3.25"));
    // A line typed now takes the note's "Frete%".
    NotaDeEntrada outra = nota({{20, "1", "5"}});
    outra.cabecalho.nrNFC = QStringLiteral("124");
    // The opposite case: a line that has no share of its own takes the header's 2.5. A different
    // product and note number keep it apart from the first one.
    outra.cabecalho.Percfrete = m("2.5");
    ConcluirNota(db(), outra, comPrecos(), ambiente);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PERCFRETE FROM T_ITPDC WHERE CDITEM = 20")), m("2.5"));
}

// Register data corrected while typing a line, such as the fiscal class, is written together with
// the note and not before. A conclusion that fails must leave the product register alone, and the
// same object must still carry the corrections on the next attempt.
TEST_P(ConclusaoTest, DadosDoCadastroEditadosNaLinhaVaoComANota)
{
    NotaDeEntrada n = nota({{10, "10", "8"}});
    stock::LinhaDaNota &l = n.linhas[0];
    // Marks the line as one whose register data was edited; the three fields below are the ones
    // expected in the product afterwards.
    l.cadastroAlterado = true;
    l.Clasfis = QStringLiteral("48201000");
    l.cest = QStringLiteral("1900100");
    l.cditemnf = QStringLiteral("000789");
    n.parcelas = stock::MontarParcelas(m("80"), 1, 0, QDate(2024, 4, 10), QStringLiteral("123"), QStringLiteral("123"), {});
    // The payables are written late in the conclusion, so failing there shows that the register
    // update is undone, or has not happened, even when the note was nearly finished.
    injetarFalha(QStringLiteral("T_PAG"), QStringLiteral("INSERT"), QStringLiteral("NEW.CDFOR = 7"));
    EXPECT_THROW(ConcluirNota(db(), n, comPrecos(), ambiente), Error);
    EXPECT_EQ(texto(QStringLiteral("SELECT COALESCE(CLASFIS, '') FROM T_ITENS WHERE CDITEM = 10")), QString())
        << "nothing reaches the register before the note is concluded";
    removerFalha(QStringLiteral("T_PAG"));

    OpcoesDaConclusao o = comPrecos();
    // The account and the carrier typed here take precedence over the supplier's 12 and 3, which
    // the first test saw.
    o.conta = QStringLiteral("30");
    o.portador = QStringLiteral("0005");
    ConcluirNota(db(), n, o, ambiente);
    EXPECT_EQ(texto(QStringLiteral("SELECT CLASFIS FROM T_ITENS WHERE CDITEM = 10")), QStringLiteral("48201000"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CEST FROM T_ITENS WHERE CDITEM = 10")), QStringLiteral("1900100"));
    // The maker's code is stored without its leading zeros, "000789" as "789". This matches the
    // search, which finds "000123" under "123".
    EXPECT_EQ(texto(QStringLiteral("SELECT COD_DO_FAB FROM T_ITENS WHERE CDITEM = 10")), QStringLiteral("789"));
    EXPECT_EQ(contar(QStringLiteral("SELECT CODRED FROM T_PAG")), 30) << "the account typed";
    EXPECT_EQ(texto(QStringLiteral("SELECT CDPOR FROM T_PAG")), QStringLiteral("0005"));
}

// An order loaded in a city where one of its products has no price. That line still has to be
// received, so it comes with the register's price and a mark that lets the user see it.
TEST_P(ConclusaoTest, PedidoEmOutraCidadeListaALinhaSemPrecoDaCidadeMarcada)
{
    db().command(QStringLiteral("INSERT INTO T_PEDCMP (NRREQ, CDEMP, CODFOR, EMPFOR, EMPENT, EMPFAT, STAREQ, TOTPRO, "
                                "TPFRE, CFOP) VALUES (40, 1, 7, 1, 1, 1, 'N', 100, 'F', '1102')"));
    db().command(QStringLiteral("INSERT INTO T_ITPEDCMP (NRREQ, CDEMP, EMPREC, CDITEM, EMPITEM, QTSOL, QTATE, VALCMP) "
                                "VALUES (40, 1, 1, 10, 1, 5, 0, 5), (40, 1, 1, 20, 1, 5, 0, 4)"));
    // Product 20 alone gets a price for the city; product 10 is left without a row and has to fall
    // back.
    db().command(QStringLiteral("INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, VALCMP) "
                                "VALUES (1303403, 20, 1, 12, 3)"));
    // Set before loading, since CarregarPedido decides at that moment where each line's price
    // comes from.
    ambiente.ibgeemplog = 1303403;
    const stock::PedidoCarregado p = stock::CarregarPedido(db(), 40, 1, ambiente);
    ASSERT_EQ(p.nota.linhas.size(), 2) << "a line without the city's prices is not dropped";
    EXPECT_TRUE(p.nota.cabecalho.fob);
    EXPECT_EQ(p.nota.linhas.at(0).valant, m("25")) << "the register's price";
    EXPECT_TRUE(p.nota.linhas.at(0).marcas.contains(stock::Marcas::SemPrecoDaCidade));
    EXPECT_EQ(p.nota.linhas.at(1).valant, m("12")) << "the city's price";
    EXPECT_TRUE(p.nota.linhas.at(1).marcas.isEmpty());
}


// An invoice issued by another store to this one is listed, loaded as an entry note and concluded,
// which marks the invoice as received. A second receipt is refused by that mark, whatever number
// the note carries.
TEST_P(ConclusaoTest, TransferenciaDeOutraLojaEntraUmaVezSo)
{
    transferenciaDaFilial();
    const QList<stock::TransferenciaListada> lista =
        stock::ListarTransferencias(db(), QStringLiteral("11222333000181"), {});
    ASSERT_EQ(lista.size(), 1) << "only the invoices to the logged company";
    EXPECT_EQ(lista.at(0).autocod, 77);
    EXPECT_EQ(lista.at(0).decli, QStringLiteral("MATRIZ MANAUS"));

    // The invoice is identified by its internal number, 77, together with the issuing company, 2.
    // The note it yields is an ordinary new one: supplier 8, one line of 3 at 6 and so a total of
    // 18.
    NotaDeEntrada n = stock::CarregarTransferencia(db(), 77, 2, ambiente);
    EXPECT_EQ(n.cabecalho.CodFor, 8) << "the issuing store as a supplier";
    EXPECT_EQ(n.cabecalho.nrNFC, QStringLiteral("9001"));
    EXPECT_EQ(n.cabecalho.totnf, m("18"));
    EXPECT_EQ(n.cabecalho.prvFat, QDate(2024, 3, 21));
    EXPECT_EQ(n.cabecalho.empfat, 1);
    ASSERT_EQ(n.linhas.size(), 1);
    EXPECT_EQ(n.linhas.at(0).QtSol, m("3"));
    EXPECT_EQ(n.linhas.at(0).valcmp, m("6"));
    EXPECT_EQ(n.linhas.at(0).aliqnf, m("12"));
    // The CFOP and the supplier's company are completed before the totals and prices are
    // calculated, as on a note that is typed.
    n.cabecalho.CFOP = QStringLiteral("1102");
    n.cabecalho.empfor = 1;
    stock::CalcularTotais(n.cabecalho);
    stock::LancarPrecos(n.cabecalho, n.linhas[0], {}, false, n.linhas[0].preco);
    // Copied before the first conclusion, so the copy has number 0 and stands for a second
    // terminal that had loaded the same invoice.
    NotaDeEntrada outraVez = n;

    OpcoesDaConclusao o = comPrecos();
    // These three fields tell the conclusion which invoice to mark, and they are the ones the mark
    // is checked by. The same options are used again for the second attempt.
    o.transferida = true;
    o.transfAutocod = 77;
    o.transfEmpresa = 2;
    ConcluirNota(db(), n, o, ambiente);
    // The mark on the invoice is written by the conclusion itself, along with the stock. It does
    // not take the invoice off the list, as the next lines show.
    EXPECT_EQ(texto(QStringLiteral("SELECT TRANSFSN FROM T_NFS WHERE AUTOCOD = 77")), QStringLiteral("S"));
    EXPECT_EQ(saldo(1, 10), m("3"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT")), 0) << "a transfer writes no price history";
    const QList<stock::TransferenciaListada> depois =
        stock::ListarTransferencias(db(), QStringLiteral("11222333000181"), {});
    ASSERT_EQ(depois.size(), 1) << "a received transfer is still listed";
    EXPECT_EQ(depois.at(0).autocod, 77);

    // Taken over a second time (another note number, so only the transfer
    // mark can stop it).
    outraVez.cabecalho.nrNFC = QStringLiteral("9001A");
    try {
        ConcluirNota(db(), outraVez, o, ambiente);
        ADD_FAILURE() << "the transfer went in twice";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Esta nota de transferência já foi recebida: a entrada não foi gravada."));
    }
    EXPECT_EQ(saldo(1, 10), m("3"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_PDC")), 1);
}

// A transferred line takes the invoice's quantity, price and ICMS, the
// product's values before the receipt, its balance over every store, and
// its notification rate, which the line's cost then counts: 5% of the
// product against the note's 2%.
TEST_P(ConclusaoTest, LinhaDaTransferenciaComANotificacaoDoProduto)
{
    transferenciaDaFilial();
    // The ICMS of 17 and the PIS/COFINS of 9 are there to be ignored: the line must show the
    // invoice's 12 and zero. The notification rate of 5 is the one taken from the product.
    db().command(QStringLiteral("UPDATE T_ITENS SET NOTIFICA_P = 5, ICMSENT_P = 17, PISCOF_P = 9, COD_DO_FAB = 'CF10' "
                                "WHERE CDITEM = 10"));
    db().command(QStringLiteral("DELETE FROM T_SALDOIT WHERE CDITEM = 10"));
    // The balances of both companies, 2 + 7.5 = 9.5, replace whatever the product had, so the
    // total is known.
    db().command(QStringLiteral("INSERT INTO T_SALDOIT (CDEMP, CDITEM, EMPITEM, SALDO) VALUES (1, 10, 1, 2), "
                                "(2, 10, 1, 7.5)"));
    NotaDeEntrada n = stock::CarregarTransferencia(db(), 77, 2, ambiente);
    ASSERT_EQ(n.linhas.size(), 1);
    const stock::LinhaDaNota &l = n.linhas.at(0);
    EXPECT_EQ(l.IcmsNtf, m("5")) << "the product's notification rate";
    EXPECT_EQ(l.aliqnf, m("12")) << "the invoice's ICMS, not the product's entry rate";
    EXPECT_EQ(l.desc_pisconf, Currency()) << "no PIS/COFINS of the product";
    EXPECT_EQ(l.valcmp, m("6"));
    EXPECT_EQ(l.Valcmp2, m("6.9")) << "the product's purchase value before";
    EXPECT_EQ(l.QtSol, m("3"));
    EXPECT_EQ(l.qtSol2, m("3"));
    EXPECT_EQ(l.QtAte, m("3"));
    EXPECT_EQ(l.perc_ST, m("12"));
    EXPECT_EQ(l.valant, m("25")) << "the product's sale price before";
    EXPECT_EQ(l.MinimoAnt, m("22.5"));
    EXPECT_EQ(l.oldmargem, m("100"));
    EXPECT_EQ(l.icms_l, m("18")) << "the rate of the product's CST";
    EXPECT_EQ(l.cditemnf, QStringLiteral("CF10"));
    EXPECT_EQ(l.sldatual, m("9.5")) << "the product's balance over every store";
    EXPECT_EQ(l.mult, m("1"));
    EXPECT_EQ(l.OldQtde, Currency());
    // The header's rate is set only now, after loading, and differs from the line's. With 2 % the
    // notification would be 5.28 × 0.02 = 0.1056, so 0.264 proves that the line's own rate was
    // used.
    n.cabecalho.icmsNtf = m("2");
    stock::CalcularTotais(n.cabecalho);
    stock::LancarPrecos(n.cabecalho, n.linhas[0], {}, false, n.linhas[0].preco);
    // 6 less 12% ICMS is 5,28; its 5% is 0,264.
    EXPECT_EQ(n.linhas.at(0).VlrNotificacao, m("0.264"));
}

// A transferred line is described and taxed as the invoice wrote it, and
// that description is what the entry note stores; a line the invoice wrote
// without them, and a product not in the register, keep what there is.
TEST_P(ConclusaoTest, LinhaDaTransferenciaComADescricaoEACstDaNota)
{
    transferenciaDaFilial();
    // This CST has a rate of 0, while the product's has 18. The line shows the invoice's code but
    // keeps the product's rate, and the different numbers make that visible.
    db().command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES "
                                "('060', 'SUBSTITUIDA', 'N', 0, '6405')"));
    // The blanks around the description are to be removed on loading.
    db().command(QStringLiteral("UPDATE T_ITNFS SET DEITEM = ' CANETA AZUL CX 12 ', CODCST = '060' WHERE CODNF = 77"));
    // One line without description and CST, which fall back to the product's, and one of product
    // 99, which no register row describes, so that the invoice is the only source for it.
    db().command(QStringLiteral("INSERT INTO T_ITNFS (SEQ, CODNF, CDEMP, CDITEM, EMPITEM, QTDE, PRECO, CUSTO, PICMS, "
                                "DEITEM, CODCST) VALUES (2, 77, 2, 20, 1, 2, 3, 2.5, 12, NULL, NULL), "
                                "(3, 77, 2, 99, 1, 1, 1, 1, 12, 'BORRACHA', '060')"));
    NotaDeEntrada n = stock::CarregarTransferencia(db(), 77, 2, ambiente);
    ASSERT_EQ(n.linhas.size(), 3);
    EXPECT_EQ(n.linhas.at(0).deitem, QStringLiteral("CANETA AZUL CX 12")) << "the invoice's description";
    EXPECT_EQ(n.linhas.at(0).codcst, QStringLiteral("060")) << "the invoice's tax situation";
    EXPECT_EQ(n.linhas.at(0).icms_l, m("18")) << "the rate stays the product's CST's";
    EXPECT_EQ(n.linhas.at(1).deitem, QStringLiteral("PAPEL")) << "no description on the invoice: the product's";
    EXPECT_EQ(n.linhas.at(1).codcst, QStringLiteral("000"));
    EXPECT_EQ(n.linhas.at(2).cditem, 99);
    EXPECT_EQ(n.linhas.at(2).deitem, QStringLiteral("BORRACHA")) << "a product not in the register";
    EXPECT_EQ(n.linhas.at(2).codcst, QStringLiteral("060"));

    // Product 99 is taken out before the conclusion. The totals and the prices are then calculated
    // for the two lines that remain.
    n.linhas.removeLast();
    n.cabecalho.CFOP = QStringLiteral("1102");
    stock::CalcularTotais(n.cabecalho);
    for (stock::LinhaDaNota &l : n.linhas)
        stock::LancarPrecos(n.cabecalho, l, {}, false, l.preco);
    OpcoesDaConclusao o;
    o.transferida = true;
    o.transfAutocod = 77;
    o.transfEmpresa = 2;
    ConcluirNota(db(), n, o, ambiente);
    // DEITEMCMP is the description as bought. For product 10 it must be the invoice's text and not
    // the register's "CANETA".
    QSqlQuery q = db().exec(QStringLiteral("SELECT CDITEM, DEITEMCMP FROM T_ITPDC WHERE NRREQ = ? ORDER BY CDITEM"),
                            {n.cabecalho.NrReq});
    QStringList gravadas;
    while (q.next())
        gravadas << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed());
    EXPECT_EQ(gravadas, (QStringList{QStringLiteral("10 CANETA AZUL CX 12"), QStringLiteral("20 PAPEL")}));
}

// The sending store registered as a supplier under two register companies,
// with the smaller code under the larger company: the receipt's supplier is
// one of those rows, its code with its own company.
TEST_P(ConclusaoTest, TransferenciaComALojaCadastradaEmDuasEmpresas)
{
    transferenciaDaFilial();
    // The same store has code 8 and now also code 5, the latter under company 2. Choosing the
    // smallest code and the smallest company separately would give 5 with company 1, a supplier
    // that does not exist.
    db().command(QStringLiteral("INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, ESTFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
                                "(5, 2, 'FILIAL PARINTINS', 'AM', '11222333000262', '0400')"));
    const NotaDeEntrada n = stock::CarregarTransferencia(db(), 77, 2, ambiente);
    EXPECT_EQ(n.cabecalho.CodFor, 5);
    EXPECT_EQ(n.cabecalho.empfor, 2) << "supplier 5 is company 2's";
    // The pair is looked up as a whole, which fails unless code and company come from one and the
    // same row.
    ASSERT_TRUE(stock::BuscarFornecedor(db(), n.cabecalho.CodFor, n.cabecalho.empfor).has_value());
}

// The transfer invoices' search: only numbered, open (or statusless)
// invoices whose customer row carries the logged company's CNPJ, under
// each filter; an invoice without lines, and a store not registered as a
// supplier with its CNPJ and state registration, hand over nothing of
// theirs.
TEST_P(ConclusaoTest, TransferenciasListadasPelosFiltros)
{
    // A second customer record for the same company, under company 1. It matches by CNPJ and not
    // by customer code, so the list without filters must include its invoice.
    transferenciaDaFilial();
    db().command(QStringLiteral("INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI) VALUES (52, 1, 'LOJA CENTRO', "
                                "'11222333000181')"));
    // One invoice per rule: 79 has no status and counts as open, 80 has no number, 81 has status
    // 'C', and 82 was issued at the first moment of 23/03. The first and the last are expected in
    // the results, and the two between them in none.
    db().command(QStringLiteral(
        "INSERT INTO T_NFS (AUTOCOD, CDEMP, CDCLI, EMPCLI, NUMNF, SERIE, MODELO, ST, EMIS, VLNF) VALUES "
        "(79, 2, 50, 2, 9003, '1', '55', NULL, '2024-03-22 18:30:00', 7), "
        "(80, 2, 50, 2, NULL, '1', '55', 'A', '2024-03-22 10:00:00', 8), "
        "(81, 2, 50, 2, 9005, '1', '55', 'C', '2024-03-22 10:00:00', 9), "
        "(82, 1, 52, 1, 9004, '2', '55', 'A', '2024-03-23 00:00:00', 11)"));
    struct Caso
    {
        const char *nome;
        stock::FiltroDasNotasDeOutraLoja filtro;
        QList<int> esperadas;
    };
    // An empty or zero argument means that the filter is not applied, so each case below can set
    // just the one it is about.
    const auto filtro = [](int cliente, const char *nf, QDate de, QDate ate) {
        stock::FiltroDasNotasDeOutraLoja f;
        f.cliente = cliente;
        f.nf = QString::fromLatin1(nf);
        f.de = de;
        f.ate = ate;
        return f;
    };
    const QDate d21(2024, 3, 21), d22(2024, 3, 22), d23(2024, 3, 23);
    // The times test the ends of the period: 9003, issued at 18:30, belongs to a filter that ends
    // on its own day, and 9004, issued at midnight of the 23rd, belongs to the 23rd and not to the
    // 22nd. The number filter ignores blanks around it.
    const Caso casos[] = {
        {"every filter empty: numbered and open, by number", filtro(0, "", {}, {}), {9001, 9003, 9004}},
        {"customer code", filtro(50, "", {}, {}), {9001, 9003}},
        {"invoice number", filtro(0, " 9003 ", {}, {}), {9003}},
        {"one day, from 00:00:00 to 23:59:59", filtro(0, "", d22, d22), {9003}},
        {"from a day on", filtro(0, "", d22, {}), {9003, 9004}},
        {"up to a day", filtro(0, "", {}, d21), {9001}},
        {"the last day's first moment", filtro(0, "", d23, d23), {9004}},
    };
    for (const Caso &c : casos) {
        QList<int> numeros;
        for (const stock::TransferenciaListada &t : stock::ListarTransferencias(db(), QStringLiteral("11222333000181"),
                                                                                  c.filtro))
            numeros << t.numnf.toInt();
        EXPECT_EQ(numeros, c.esperadas) << c.nome;
    }

    // Without lines the header is still filled, with number and supplier, and the list of lines is
    // simply empty.
    const NotaDeEntrada semLinhas = stock::CarregarTransferencia(db(), 79, 2, ambiente);
    EXPECT_TRUE(semLinhas.linhas.isEmpty());
    EXPECT_EQ(semLinhas.cabecalho.nrNFC, QStringLiteral("9003"));
    EXPECT_EQ(semLinhas.cabecalho.CodFor, 8);
    // The issuing store is matched to a supplier by CNPJ and state registration together. With one
    // of them different the note comes back with supplier 0, to be chosen by the user.
    db().command(QStringLiteral("UPDATE T_EMP SET IEEMP = '0401' WHERE CDEMP = 2"));
    EXPECT_EQ(stock::CarregarTransferencia(db(), 77, 2, ambiente).cabecalho.CodFor, 0)
        << "the same CNPJ with another state registration is not the store";
}

} // namespace

// Each stored line read back column by column, and each of its stock
// movements: the note delivered to deposit 2 of company 1, the lines on a
// taxed CST (the note's notification rate when the line has none), an
// untaxed one and a line with a rate of its own. Concluded again, billed
// for a company of the supplier's state, a stored row keeps what only a new
// row is given and its entry goes out with the reversal's own text.
TEST_P(ConclusaoTest, LinhasEMovimentosGravadosColunaPorColuna)
{
    db().command(QStringLiteral("INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L, CFOPEXT) VALUES "
                                "('040', 'ISENTA', 'N', 0, '6403')"));
    // The codes the CST's interstate CFOP gives, registered as the shop ships
    // them, so that the line takes them.
    db().command(QStringLiteral("INSERT INTO T_CFOP (CDCFOP, DECFOP, ENTSAI, MOVSN) VALUES "
                                "('1403', 'COMPRA COM ST', 'E', 'N'), ('2403', 'COMPRA COM ST DE OUTRO ESTADO', 'E', 'N')"));
    // Changed before nota(), since the line takes over the CST when it is built.
    db().command(QStringLiteral("UPDATE T_ITENS SET CODCST = '040' WHERE CDITEM = 20"));
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, CODCST, PRECO, PRECOMIN, CUSTO, "
                                "VALCMP, MARGEM, BARCODEIT) VALUES (30, 1, 'BORRACHA', 'CX', '000', 3, 2.7, 1.1, 1, "
                                "50, '7890000000307')"));
    // Each line stands for one tax case: product 10 has a notification rate of its own, 20 is on
    // the untaxed CST, and 30 is on a taxed one without a rate, so that the header's 1.75 applies
    // to it alone.
    NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "5"}, {30, "6", "1.5"}});
    stock::CabecalhoDaNota &h = n.cabecalho;
    h.empent = 2;
    h.icmsNtf = m("1.75");
    h.suframa = m("0.5");
    stock::LinhaDaNota &caneta = n.linhas[0];
    caneta.IcmsNtf = m("2.5");
    caneta.DescCom = m("10");
    // A multiplier of zero, as on a line that was given none. It must be stored as a factor of 1,
    // since a zero would make the quantity bought impossible to work out from it.
    caneta.mult = Currency();
    caneta.cditemnf = QStringLiteral("ABC-1");
    for (stock::LinhaDaNota &l : n.linhas)
        stock::LancarPrecos(h, l, {}, false, l.preco);
    ConcluirNota(db(), n, comPrecos(), ambiente);
    const int nrreq = h.NrReq;
    ASSERT_GT(nrreq, 0);

    // Finds a row by note and product, which is enough here because no product appears twice in
    // this note. The number is fixed at the first conclusion, so the same lambda reads the rows
    // again after the second.
    const auto coluna = [&](const char *nome, int cditem) {
        return db().scalar(QStringLiteral("SELECT %1 FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?")
                               .arg(QString::fromLatin1(nome)),
                           {nrreq, cditem});
    };
    const auto valor = [&](const char *nome, int cditem) { return Currency::fromVariant(coluna(nome, cditem)); };
    const auto textoDe = [&](const char *nome, int cditem) { return coluna(nome, cditem).toString().trimmed(); };

    struct Texto
    {
        int item;
        const char *col, *esperado;
    };
    // The CST is stored in two forms: the last two digits in CST and all three in CSTCMP, such as
    // "40" and "040". The CFOP of product 20 comes from 6403 and is 2403.
    for (const Texto &t : {Texto{10, "CDITEMNF", "ABC-1"}, Texto{10, "HOSTNAME", "TERMINAL1"}, Texto{10, "CST", "00"},
                           Texto{10, "CSTCMP", "000"}, Texto{10, "CFOP", "2102"}, Texto{10, "STATUS", "E"},
                           Texto{10, "UNDCMP", "UN"}, Texto{10, "DEITEMCMP", "CANETA"}, Texto{20, "CST", "40"},
                           Texto{20, "CSTCMP", "040"}, Texto{20, "CFOP", "2403"}, Texto{30, "UNDCMP", "CX"},
                           Texto{30, "ITBARCODE", "7890000000307"}, Texto{30, "DEITEMCMP", "BORRACHA"}})
        EXPECT_EQ(textoDe(t.col, t.item), QString::fromLatin1(t.esperado)) << t.item << " " << t.col;
    // The stored row is compared with the line in memory as it stands after the conclusion, so the
    // expected values need no second calculation. Several pairs of columns hold one value at this
    // point; some of them part ways when the note is concluded again.
    for (const stock::LinhaDaNota &l : std::as_const(n.linhas)) {
        SCOPED_TRACE(l.cditem);
        const int i = l.cditem;
        EXPECT_EQ(coluna("CDEMP", i).toInt(), 2) << "the deposit";
        EXPECT_EQ(coluna("EMPREC", i).toInt(), 1) << "the receiving company";
        EXPECT_EQ(coluna("EMPITEM", i).toInt(), 1);
        for (const char *c : {"QTSOL", "QTATE", "QTDCMP"})
            EXPECT_EQ(valor(c, i), l.QtSol) << c;
        for (const char *c : {"VALCMP", "PRECORIG"})
            EXPECT_EQ(valor(c, i), l.valcmp) << c;
        for (const char *c : {"VALANT", "OLDVENDA"})
            EXPECT_EQ(valor(c, i), l.valant) << c;
        EXPECT_EQ(valor("MARGEM", i), l.margem);
        EXPECT_EQ(valor("CUSTO", i), l.CaCusto);
        EXPECT_EQ(valor("VENDA", i), l.preco);
        EXPECT_EQ(valor("IPI", i), l.ipi);
        EXPECT_EQ(valor("BASEIT", i), l.baseit);
        EXPECT_EQ(valor("OLDVALCMP", i), l.Valcmp2);
        EXPECT_EQ(valor("OLDCUSTO", i), l.custo);
        EXPECT_EQ(valor("OLDMARGEM", i), l.oldmargem);
        // A column of two places.
        EXPECT_EQ(valor("VLRNTF", i).roundedHalfAwayFromZero(2), l.VlrNotificacao.roundedHalfAwayFromZero(2));
        for (const char *c : {"VLRFRETE", "VFRETE"})
            EXPECT_EQ(valor(c, i), l.Vlrfrete) << c;
        for (const char *c : {"pDesc", "DESCCOM"})
            EXPECT_EQ(valor(c, i), l.DescCom) << c;
        EXPECT_EQ(valor("PERCSUFR", i), m("0.5"));
        EXPECT_EQ(valor("VLRSUFR", i), l.VlrSufr);
        EXPECT_EQ(valor("CREDICMS", i), l.CredIcms);
    }
    EXPECT_GT(valor("VLRNTF", 10), Currency());
    EXPECT_EQ(valor("ICMSNTF", 10), m("2.5")) << "the line's own rate";
    EXPECT_EQ(valor("ICMSNTF", 20), Currency()) << "an untaxed CST takes no rate of the note";
    EXPECT_EQ(valor("ICMSNTF", 30), m("1.75")) << "a taxed CST takes the note's rate";
    EXPECT_EQ(valor("FATCONV", 10), m("1")) << "no multiplier";
    // The discount of 10 % is taken off the value stored for the product, 80 - 8 = 72, while
    // VALCMP above keeps the full unit price of 8. Product 30 has no discount: 6 × 1.5 = 9.
    EXPECT_EQ(valor("vProd", 10), m("72")) << "10 × 8 less 10 %";
    EXPECT_EQ(valor("vProd", 30), m("9"));

    // The movements of deposit 2, moved by company 1, as the note says: an
    // entry with the note's observation, a reversal with its own text.
    const QString estornoTexto = QStringLiteral("SAIDA EM EXTORNO DA MOV. ANTERIOR DESTE DOC.");
    // One statement compares the whole movement, so a single wrong column turns the count into 0.
    // Direction, kind and text change together: entries carry the note's observation, reversals a
    // fixed text, which goes to both observation columns.
    const auto movimentos = [&](bool entrada, int cditem, double qtde, double preco) {
        const QString obs = entrada ? QStringLiteral("ENTRADA DE TESTE") : estornoTexto;
        return contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ST = ? AND ESPECIE = ? AND CDEMP = 2 AND "
                                     "EMPMOV = 1 AND CDITEM = ? AND QTDE = ? AND VALOR = ? AND NUMDOC = 123 AND "
                                     "CLIFOR = 7 AND OBS = ? AND OBSIT = ? AND EMPITEM = 1 AND EMPVEN = 0 AND "
                                     "EMPFOR = 1 AND IP = '127.0.0.1' AND CODUSU = 'CAIXA1' AND COALESCE(NUMOF, '') = ''"),
                      {entrada ? QStringLiteral("E") : QStringLiteral("S"),
                       entrada ? QStringLiteral("C") : QStringLiteral("D"), cditem, qtde, preco, obs, obs});
    };
    EXPECT_EQ(movimentos(true, 10, 10, 8), 1);
    EXPECT_EQ(movimentos(true, 20, 4, 5), 1);
    EXPECT_EQ(movimentos(true, 30, 6, 1.5), 1);
    // Three lines, three movements: nothing was posted besides the entries just matched.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST")), 3);
    {
        // The block ends the life of the query before the statements that follow. DATA is the
        // moment of the conclusion and DATADOC the day the goods arrived.
        QSqlQuery q = db().exec(QStringLiteral("SELECT DATA, DATADOC FROM T_MOVEST WHERE CDITEM = 10"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(procedures::sql::dateTime(q.value(0)), QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
        EXPECT_EQ(procedures::sql::dateTime(q.value(1)).date(), QDate(2024, 3, 22));
    }
    EXPECT_EQ(saldo(2, 10), m("10"));
    EXPECT_EQ(saldo(1, 10), Currency());

    // Again, billed for company 2, now of the supplier's state.
    db().command(QStringLiteral("UPDATE T_EMP SET ESTEMP = 'SP' WHERE CDEMP = 2"));
    NotaDeEntrada outra = stock::CarregarNota(db(), nrreq, 1);
    ASSERT_EQ(outra.linhas.size(), 3);
    outra.cabecalho.empfat = 2;
    // Quantity, price and bar code of a stored line all change. The first two are expected in the
    // row afterwards, while the bar code belongs to what a row is given when it is inserted and
    // stays blank.
    outra.linhas[0].QtSol = outra.linhas[0].qtSol2 = m("12");
    outra.linhas[0].valcmp = m("8.5");
    outra.linhas[0].barcodeit = QStringLiteral("7899999999999");
    for (stock::LinhaDaNota &l : outra.linhas)
        stock::LancarPrecos(outra.cabecalho, l, {}, false, l.preco);
    ConcluirNota(db(), outra, comPrecos(), ambiente);
    EXPECT_EQ(textoDe("CFOP", 10), QStringLiteral("1102")) << "supplier and billed company in one state";
    EXPECT_EQ(textoDe("CFOP", 20), QStringLiteral("1403"));
    EXPECT_EQ(valor("QTSOL", 10), m("12"));
    EXPECT_EQ(valor("VALCMP", 10), m("8.5"));
    // What was bought, its original price and the value of the product stay at 10, 8 and 72, even
    // though the row now says 12 at 8.5. Only inserting a row sets them.
    EXPECT_EQ(valor("QTDCMP", 10), m("10")) << "given to a new row only";
    EXPECT_EQ(valor("PRECORIG", 10), m("8"));
    EXPECT_EQ(valor("vProd", 10), m("72"));
    EXPECT_EQ(textoDe("ITBARCODE", 10), QString());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"), {nrreq}), 3);
    // The reversal takes out 10 at 8, the entry as it was posted, and not the 12 at 8.5 the line
    // holds now. The balance is therefore 10 - 10 + 12 = 12.
    EXPECT_EQ(movimentos(false, 10, 10, 8), 1) << "the entry as it was";
    EXPECT_EQ(movimentos(false, 20, 4, 5), 1);
    EXPECT_EQ(movimentos(true, 10, 12, 8.5), 1);
    EXPECT_EQ(saldo(2, 10), m("12"));
    EXPECT_EQ(saldo(2, 30), m("6"));
}

// The price history of a line read back whole, for a user logged in company
// 2 receiving products of company 1; a line whose five compared values are
// all unchanged writes none and passes nothing on to the finished product
// it goes into. A transfer taken over from another store writes the prices
// but no history, and passes nothing on either.
TEST_P(ConclusaoTest, HistoricoDePrecosInteiroESoDoQueMudou)
{
    // Prepares a product that this note leaves unchanged: bought at 4, with cost 4, price 4 + 100
    // % = 8, wholesale price 4 with no margin, and its minimum. It is also a raw material, so an
    // unwanted history or variation would have somewhere to show.
    db().command(QStringLiteral("UPDATE T_ITENS SET CUSTO = 4, PRECO = 8, PRECOMIN = 7.2, PRECOATAC = 4, MARGEMATAC = 0, "
                                "MATPRIMA = 'S' WHERE CDITEM = 20"));
    db().command(QStringLiteral("UPDATE T_ITENS SET PRECOATAC = 11, MARGEMATAC = 20 WHERE CDITEM = 10"));
    // The finished product made from product 20. Its prices must be the same at the end, because a
    // material without changes has no variation to pass on.
    db().command(QStringLiteral("INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, VALCMP, CUSTO, PRECO, PRECOMIN, PRECOATAC, "
                                "RECPRCFORM) VALUES (30, 1, 'CADERNO', 20, 22, 40, 36, 30, 'S')"));
    db().command(QStringLiteral("INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, QTDEMP, EMPITEMMP, CDEMP) VALUES "
                                "(30, 1, 20, 1, 1, 1)"));
    // The user's company differs from the products' company, so that CDEMP and EMPITEM of the
    // history row can be told apart.
    ambiente.empresaLogada = 2;
    NotaDeEntrada n = nota({{10, "10", "8"}, {20, "4", "4"}});
    const stock::LinhaDaNota &igual = n.linhas.at(1);
    // These checks guard the premise: if the calculation gave product 20 any other value, the test
    // would stop here and not blame the history.
    ASSERT_EQ(igual.CaCusto, igual.custo);
    ASSERT_EQ(igual.preco, igual.valant);
    ASSERT_EQ(igual.precomin, igual.MinimoAnt);
    ASSERT_EQ(igual.CaPrecoAtac, igual.precoAtacAnt);
    OpcoesDaConclusao o = comPrecos();
    // The wholesale box is marked as well, so that all five values are written and compared:
    // purchase, cost, price, minimum and wholesale price.
    o.precoAtacado = true;
    ConcluirNota(db(), n, o, ambiente);

    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT")), 1) << "only the line that changed";
    const stock::LinhaDaNota &l = n.linhas.at(0);
    ASSERT_NE(l.precomin, l.MinimoAnt);
    ASSERT_NE(l.CaPrecoAtac, l.precoAtacAnt);
    // The columns are read by position below, so the order in this statement and the indexes of
    // the checks have to be changed together.
    QSqlQuery q = db().exec(QStringLiteral(
        "SELECT CDITEM, EMPITEM, OLDPRC, NEWPRC, OLDPRCMIN, NEWPRCMIN, OLDVALCMP, NEWVALCMP, OLDCUSTO, NEWCUSTO, "
        "OLDPRECOATAC, NEWPRECOATAC, DATALT, USUALT, CDIBGE, CDEMP FROM T_ALTPRCIT"));
    ASSERT_TRUE(q.next());
    const auto v = [&q](int i) { return Currency::fromVariant(q.value(i)); };
    EXPECT_EQ(q.value(0).toInt(), 10);
    EXPECT_EQ(q.value(1).toInt(), 1) << "the product's company";
    EXPECT_EQ(v(2), m("25"));
    EXPECT_EQ(v(3), l.preco);
    EXPECT_EQ(v(4), m("22.5"));
    EXPECT_EQ(v(5), l.precomin);
    EXPECT_EQ(v(6), m("6.9"));
    EXPECT_EQ(v(7), m("8"));
    EXPECT_EQ(v(8), m("7.3"));
    EXPECT_EQ(v(9), l.CaCusto);
    EXPECT_EQ(v(10), m("11"));
    EXPECT_EQ(v(11), l.CaPrecoAtac);
    EXPECT_EQ(procedures::sql::dateTime(q.value(12)), QDateTime(QDate(2024, 3, 25), QTime(10, 0)));
    EXPECT_EQ(q.value(13).toString().trimmed(), QStringLiteral("CAIXA1"));
    EXPECT_EQ(q.value(14).toInt(), 1302603);
    EXPECT_EQ(q.value(15).toInt(), 2) << "the logged company";
    // Releases the result set before other statements run on the same connection.
    q.finish();
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 30")), m("40"));
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT CUSTO FROM T_ITENS WHERE CDITEM = 30")), m("22"));

    // Another store's transfer of 3 pens at 6,00.
    ambiente.empresaLogada = 1;
    // Product 10 becomes a material of product 30 only now, after the first note. Its change there
    // could not reach product 30, and what the transfer might pass on can be seen by itself.
    db().command(QStringLiteral("UPDATE T_ITENS SET MATPRIMA = 'S' WHERE CDITEM = 10"));
    db().command(QStringLiteral("INSERT INTO T_FORMULAS (CDITEM, EMPITEM, MATPRIMA, QTDEMP, EMPITEMMP, CDEMP) VALUES "
                                "(30, 1, 10, 1, 1, 1)"));
    transferenciaDaFilial();
    NotaDeEntrada t = stock::CarregarTransferencia(db(), 77, 2, ambiente);
    ASSERT_EQ(t.linhas.size(), 1);
    t.cabecalho.CFOP = QStringLiteral("1102");
    t.cabecalho.empfor = 1;
    stock::CalcularTotais(t.cabecalho);
    stock::LancarPrecos(t.cabecalho, t.linhas[0], {}, false, t.linhas[0].preco);
    // Makes sure that the transfer really changes the price. With equal prices, the missing
    // history would prove nothing.
    ASSERT_NE(t.linhas.at(0).preco, dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")));
    // The options still have the price boxes of the first note marked, so being a transfer is the
    // one thing that holds back the history and the variation.
    o.transferida = true;
    o.transfAutocod = 77;
    o.transfEmpresa = 2;
    ConcluirNota(db(), t, o, ambiente);
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 10")), t.linhas.at(0).preco)
        << "the prices are written";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = 10")), m("6"));
    // The count is still the one row of the first note, although the price and the purchase value
    // of product 10 have just changed.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM T_ALTPRCIT")), 1) << "no history of the transfer";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT PRECO FROM T_ITENS WHERE CDITEM = 30")), m("40")) << "nothing passed on";
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT VALCMP FROM T_ITENS WHERE CDITEM = 30")), m("20"));
}

// The bodies written with TEST_P are patterns that run once the suite is instantiated with its
// parameters, so a new test needs nothing more than to be defined above this line.
VX_DB_TEST_SUITE(ConclusaoTest);

} // namespace vx::test
