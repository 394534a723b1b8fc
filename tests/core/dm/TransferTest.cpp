/*
 * Tests the writers behind transfers, grouped sales, exchanges and tab items by saving through
 * them and reading the columns back with plain SQL. Text cleaning and the note of a grouped sale
 * are checked without a database. The other tests share the database, the clock and the stock
 * helpers of ProcedureTest; each calls its writers inside one Transaction and commits before it
 * reads. Headers are saved before their items, because the number a header returns is the key its
 * items carry.
 */
#include "core/dm/TrocasETransferencias.h"
#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/PrecosEEstoque.h"
#include "core/entities/TCabTroca.h"
#include "core/entities/TT_COMANDAIT.h"
#include "tests/core/procedures/ProcedureFixture.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

// A text, the greatest length allowed and the text expected back. The name becomes part of the
// test name, so it holds only letters, digits and underscores.
struct CleanCase
{
    const char *name;
    QString in;
    int length;
    QString out;
};

class CleanText : public ::testing::TestWithParam<CleanCase>
{
};

TEST_P(CleanText, GivesPlainSingleLineLatin1)
{
    // Both sides are compared as UTF-8 strings, which keeps a failure message readable.
    EXPECT_EQ(LimparTexto(GetParam().in, GetParam().length).toStdString(), GetParam().out.toStdString());
}

// Typographic signs become their plain counterparts, and CR and LF turn into one space each, so a
// Windows line break leaves two. A sign with neither a counterpart nor a place in Latin-1, like
// the euro, becomes "?". An ellipsis grows to three dots, so cleaning can lengthen a text. In the
// last case trimming must come before cutting: cutting three spaces and 300 x to 255 first would
// leave 252 x.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanText,
    ::testing::Values(
        CleanCase{"dash_quotes_break", QStringLiteral("Caixa \u2014 \u201Cfr\u00E1gil\u201D\r\nvidro"), 255,
                  QStringLiteral("Caixa - \"fr\u00E1gil\"  vidro")},
        CleanCase{"accents_kept", QStringLiteral("A\u00E7\u00FAcar e p\u00E3o"), 255,
                  QStringLiteral("A\u00E7\u00FAcar e p\u00E3o")},
        CleanCase{"euro_outside_latin1", QStringLiteral("10 \u20AC"), 255, QStringLiteral("10 ?")},
        CleanCase{"bullet_ellipsis_nbsp", QStringLiteral("\u2022 item\u2026\u00A0\u2018a\u2019"), 255,
                  QStringLiteral("* item... 'a'")},
        CleanCase{"trimmed_then_cut", QStringLiteral("   ") + QString(300, u'x') + QStringLiteral("  "), 255,
                  QString(255, u'x')}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GroupedSaleNote, DropsTheListsLastTwoCharacters)
{
    // The last two characters, "0)", are cut and " )" is put in their place, so the two spaces
    // that stood before the 0 become three.
    EXPECT_EQ(ObservacaoDoAgrupamento(QStringLiteral("( 12, 15,  0)")),
              QStringLiteral("AGRUPAMENTO DAS VENDAS: ( 12, 15,   )"));
    // A list shorter than two characters is emptied without an error, and only the fixed text and
    // the closing bracket remain.
    EXPECT_EQ(ObservacaoDoAgrupamento(QStringLiteral("7")), QStringLiteral("AGRUPAMENTO DAS VENDAS:  )"));
}

class TransferWriterTest : public test::ProcedureTest
{
};

TEST_P(TransferWriterTest, ATransferStartsOpenUnreceivedAndReturnsItsOwnCode)
{
    TCabecalhoDaTransferencia c;
    c.Setcdemp(QStringLiteral("1"));
    c.Setcdempsaida(QStringLiteral("1"));
    c.Setcdempentrada(QStringLiteral("2"));
    c.Setdatahoratransf(m_clock.now());
    c.Setobservacao(QStringLiteral("REPOSICAO"));
    c.Setcodusu_transf(QStringLiteral("ESTOQUE"));
    // Status R and a receiving user are set on purpose: the writer must disregard both and store
    // an open transfer that nobody has received.
    c.Setstatustransf(QStringLiteral("R"));
    c.Setcodusu_rec(QStringLiteral("OUTRO"));
    Transaction tx(db());
    // Two headers with different hosts show that each call returns the code of its own row:
    // reading HOST by the first code has to give PDV01 although PDV02 was written later.
    const qint64 first = InserirCabecalhoDatransferencia(db(), c, QStringLiteral("PDV01"));
    const qint64 other = InserirCabecalhoDatransferencia(db(), c, QStringLiteral("PDV02"));
    // The item carries the code of the first header, not that of the latest one. Its note goes
    // through the text cleaning: the long dash becomes a hyphen and the line break at the end
    // disappears.
    const qint64 item = GravarItemDaTransferencia(
        db(), {{"cdtransf", first}, {"cditem", 10}, {"empitem", 1}, {"qtditem", "3"}, {"custo", "7.30"}, {"cdemp", 1},
               {"obsit", QStringLiteral("caixa\u2014lacrada\n")}});
    tx.commit();
    EXPECT_GT(other, first);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT STATUSTRANSF FROM T_TRANSF WHERE CODTRANSF = ?"), {first}).toString(),
              "A");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CODUSU_REC FROM T_TRANSF WHERE CODTRANSF = ?"), {first}).toString(),
              "");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT HOST FROM T_TRANSF WHERE CODTRANSF = ?"), {first}).toString(),
              "PDV01");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBSIT FROM T_ITTRANSF WHERE CDITEMTRANSF = ?"), {item}).toString(),
              "caixa-lacrada");
    // countOf serves here to read a whole number, not to count rows.
    EXPECT_EQ(countOf(QStringLiteral("SELECT CDTRANSF FROM T_ITTRANSF WHERE CDITEMTRANSF = ?"), {item}), first);
}

TEST_P(TransferWriterTest, AGroupedSaleKeepsItsItemsAsGivenAndItsNote)
{
    Transaction tx(db());
    // The sale has to exist beforehand, since the note is written into its row as well.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STATUS_V) VALUES (40, 1, 'A')"));
    // The parameter names come in mixed case, as in "qtdeSol_iv" and "QtdeAte_iv", and still have
    // to reach their columns. Amounts are passed as text with a decimal point and must be stored
    // unchanged. The returned number is the REGISTRO by which the row is read back.
    const int registro = GravarItemDoAgrupamento(
        db(), {{"nrven_iv", 40}, {"cdemp_iv", 1}, {"cditem_iv", 10}, {"deitem_iv", "CANETA AZUL"}, {"qtdeSol_iv", "2"},
               {"QtdeAte_iv", "2"}, {"pesobr_iv", "0.40"}, {"embitem_iv", "12"}, {"precven_iv", "25"},
               {"precpra_iv", "25"}, {"precopig", "1.5"}, {"empven", 1}, {"empitem", 1}, {"Status_iv", "A"}});
    // The note is stored twice, on the sale itself and in T_OBSAGUP, and both places must hold the
    // same text.
    GravarObservacaoDoAgrupamento(db(), 40, 1, QStringLiteral("( 12, 15,  0)"));
    tx.commit();
    const QString col = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE REGISTRO = ?");
    EXPECT_EQ(moneyOf(col.arg("PESOBR_IV"), {registro}), money("0.40"));
    EXPECT_EQ(moneyOf(col.arg("QTDEATE_IV"), {registro}), money("2"));
    EXPECT_EQ(moneyOf(col.arg("EMBITEM_IV"), {registro}), money("12"));
    EXPECT_EQ(moneyOf(col.arg("PRECOPIG"), {registro}), money("1.5"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBSVEN_V FROM T_VENDAS WHERE NRVEN_V = 40")).toString(),
              "AGRUPAMENTO DAS VENDAS: ( 12, 15,   )");
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBSAGRUP FROM T_OBSAGUP WHERE NRVEN = 40 AND EMPVEN = 1")).toString(),
              "AGRUPAMENTO DAS VENDAS: ( 12, 15,   )");
}

TEST_P(TransferWriterTest, AnExchangeIsASaleOfTheLoggedCompanyWhoseStockComesBackAndGoesOut)
{
    // Gives item 20 a balance of 5 in company 1, so there is stock for the exchange to take from.
    stockIn(1, 20, "5");
    // The earlier sale, which the exchange names in nrpedcli_v.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STATUS_V) VALUES (40, 1, 'E')"));
    TCabTroca t;
    // The header says company 2 while the call below passes 1; the argument has to win, as CDEMP_V
    // is checked to be 1.
    t.Setcdemp_v(2); // not the logged company
    t.Setcdcli_v(5);
    t.Setempcli(1);
    t.Setcdfpg_v(7);
    t.Setcdtpg_v(1);
    t.Setcdven_v(3);
    t.Settrocreq(QStringLiteral("S"));
    t.Setrestringe_v(QStringLiteral("S"));
    t.Setstatus_v(QStringLiteral("A"));
    t.Settpven_v(QStringLiteral("BOL"));
    t.Settpent(QStringLiteral("E"));
    t.Setcdmid(1);
    t.Setnrpedcli_v(QStringLiteral("40"));
    // The amounts belong together: 25 of goods taken less 50 for two returned pieces at 25 gives
    // -25, and 50 is 200 percent of 25. The negative total and commission must be stored with
    // their sign.
    t.Settotpro_V(money("25"));
    t.Setvdesc_v(money("50"));
    t.Setpdesc_v(money("200"));
    t.Settotven_v(money("-25"));
    t.Setcomven_v(money("-0.5"));
    t.Setcodusu_v(QStringLiteral("CAIXA1"));
    t.Sethostname(QStringLiteral("PDV01"));
    t.Setip(QStringLiteral("10.0.0.5"));
    t.Setobsven_v(QStringLiteral("TROCA DE TAMANHO"));

    Transaction tx(db());
    // The header goes first because its number is needed by both items and by the stock movements.
    const int nrven = GravaCabecalhoDaTroca(db(), t, 1);
    // Two returned pens come back, one kilo of rice goes out.
    procedures::Parameters returned = saleItem(nrven, 10, "2", "25");
    // saleItem builds an ordinary item, so the direction is set here: E brings stock in and S
    // takes it out.
    returned.set(QStringLiteral("st"), QStringLiteral("E"));
    procedures::Parameters taken = saleItem(nrven, 20, "1", "25");
    taken.set(QStringLiteral("st"), QStringLiteral("S"));
    GravaItensDaVenda(db(), returned);
    GravaItensDaVenda(db(), taken);
    // Saving the items and moving the stock are separate calls, and both belong to the same
    // transaction. The movement type has to match the st of the item, or the balance would go the
    // wrong way.
    for (const auto &[item, qtde, tipo] : {std::tuple{10, "2", "E"}, {20, "1", "S"}})
        AjustaSaldoEstoque(db(),
                           {{"emp", 1}, {"cditem", item}, {"qtde", qtde}, {"tipo", tipo}, {"especie", "T"},
                            {"numdoc", QString::number(nrven)}, {"usu", "CAIXA1"}, {"empitem", 1}, {"empven", 1}},
                           m_clock);
    tx.commit();

    EXPECT_EQ(nrven, 41) << "the next number of the sale counter";
    const QString col = QStringLiteral("SELECT %1 FROM T_VENDAS WHERE NRVEN_V = ?");
    EXPECT_EQ(countOf(col.arg("CDEMP_V"), {nrven}), 1) << "made in the logged company";
    EXPECT_EQ(db().scalar(col.arg("TROCREQ"), {nrven}).toString(), "S");
    EXPECT_EQ(db().scalar(col.arg("STATUS_V"), {nrven}).toString(), "A");
    EXPECT_EQ(db().scalar(col.arg("TPVEN_V"), {nrven}).toString(), "BOL");
    EXPECT_EQ(moneyOf(col.arg("TOTVEN_V"), {nrven}), money("-25"));
    EXPECT_EQ(moneyOf(col.arg("COMVEN_V"), {nrven}), money("-0.5"));
    EXPECT_EQ(db().scalar(col.arg("OBSVEN_V"), {nrven}).toString(), "TROCA DE TAMANHO");
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND EMPVEN = 1"), {nrven}), 2);
    // Item 10 rises from nothing to 2 and item 20 falls from 5 to 4. A second movement for the
    // same item would show here as 4 or 3.
    EXPECT_EQ(balance(1, 10), money("2"));
    EXPECT_EQ(balance(1, 20), money("4"));
    // One movement for each item, found by the kind T and the number of the exchange as document.
    EXPECT_EQ(countOf(QStringLiteral("SELECT COUNT(*) FROM T_MOVEST WHERE ESPECIE = 'T' AND NUMDOC = ?"), {nrven}), 2);
}

TEST_P(TransferWriterTest, ATabItemReturnsItsOwnKeyWithItsValuesFittedToTheCall)
{
    TT_COMANDAIT item;
    item.SetCDEMP(1);
    item.SetNRCOMAN(QStringLiteral("MESA 4"));
    item.SetCDITEM(10);
    item.SetQTDITEM(money("1.255"));
    // The note of 70 and the description of 80 characters are too long on purpose; they must be
    // cut to 60 and 70, not refused.
    item.SetOBSITEM(QString(70, u'o'));
    item.SetTIPO(QStringLiteral("E"));
    item.SetPRECO(money("25"));
    item.SetCDVEN(3);
    item.SetDTATEND(m_clock.now());
    item.SetCODCOMAN(12);
    item.SetST(QStringLiteral("A"));
    item.SetMP(QStringLiteral("N"));
    item.SetDESCRICAO(QString(80, u'd'));
    Transaction tx(db());
    const int first = GravaItemDaComanda(db(), item);
    // The same object is saved again with one value changed. The two keys have to differ and each
    // must lead to its own item, so no key may be carried over from the first save.
    item.SetCDITEM(20);
    const int second = GravaItemDaComanda(db(), item);
    tx.commit();
    EXPECT_NE(first, second);
    const QString col = QStringLiteral("SELECT %1 FROM T_COMANDAIT WHERE AUTOCOD = ?");
    EXPECT_EQ(countOf(col.arg("CDITEM"), {first}), 10);
    EXPECT_EQ(countOf(col.arg("CDITEM"), {second}), 20);
    EXPECT_EQ(moneyOf(col.arg("QTDITEM"), {first}), money("1.26")) << "two decimals, half away from zero";
    EXPECT_EQ(db().scalar(col.arg("OBSITEM"), {first}).toString(), QString(60, u'o'));
    EXPECT_EQ(db().scalar(col.arg("DESCRICAO"), {first}).toString(), QString(70, u'd'));
    EXPECT_EQ(db().scalar(col.arg("NRCOMAN"), {second}).toString(), "MESA 4");
}

VX_DB_TEST_SUITE(TransferWriterTest);

} // namespace
