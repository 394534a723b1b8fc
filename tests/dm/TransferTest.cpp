/*
 * Checks the text cleaning used for free text, the note written on a grouped sale, and the writers
 * of stock transfers and grouped sale items. The two text functions are tested alone, on strings.
 * The writers run in a transaction on a real database and are judged by the rows found under the
 * codes they return, which ties each returned code to its own row.
 */
#include "core/dm/TrocasETransferencias.h"
#include "core/db/Session.h"
#include "tests/procedures/ProcedureFixture.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

struct CleanCase
{
    // Becomes part of the test's name in gtest, so it must be unique and hold only letters, digits
    // and underscores.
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
    // Compared as UTF-8 std::string, which gtest prints readably when the texts differ.
    EXPECT_EQ(LimparTexto(GetParam().in, GetParam().length).toStdString(), GetParam().out.toStdString());
}

// Replacements may change the length: an ellipsis becomes three dots, while CR and LF become one
// space each, hence the two blanks before "vidro". In the last case the blanks go before the cut;
// cutting first would leave 252 letters instead of 255.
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

// From "( 12, 15,  0)" the final "0)" is removed and " )" appended, which leaves three blanks
// before the bracket. A text shorter than two characters, such as "7", loses everything and still
// gets the " )".
TEST(GroupedSaleNote, DropsTheListsLastTwoCharacters)
{
    EXPECT_EQ(ObservacaoDoAgrupamento(QStringLiteral("( 12, 15,  0)")),
              QStringLiteral("AGRUPAMENTO DAS VENDAS: ( 12, 15,   )"));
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
    // Status R and a receiving user are given on purpose: the insert must ignore both and store A
    // and an empty receiver.
    c.Setstatustransf(QStringLiteral("R"));
    c.Setcodusu_rec(QStringLiteral("OUTRO"));
    Transaction tx(db());
    const qint64 first = InserirCabecalhoDatransferencia(db(), c, QStringLiteral("PDV01"));
    // The same header from another terminal: it must get a higher code and leave the first
    // transfer's HOST alone.
    const qint64 other = InserirCabecalhoDatransferencia(db(), c, QStringLiteral("PDV02"));
    // The item's note goes through the text cleaning: the long dash becomes a hyphen and the final
    // line break disappears.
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
    EXPECT_EQ(countOf(QStringLiteral("SELECT CDTRANSF FROM T_ITTRANSF WHERE CDITEMTRANSF = ?"), {item}), first);
}

TEST_P(TransferWriterTest, AGroupedSaleKeepsItsItemsAsGivenAndItsNote)
{
    Transaction tx(db());
    // The sale must exist first, because the note is written into its row.
    db().command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, STATUS_V) VALUES (40, 1, 'A')"));
    // Field names come in mixed case, such as qtdeSol_iv and QtdeAte_iv, and must still reach
    // their columns. The values read back below all differ, so two swapped columns would be
    // noticed.
    const int registro = GravarItemDoAgrupamento(
        db(), {{"nrven_iv", 40}, {"cdemp_iv", 1}, {"cditem_iv", 10}, {"deitem_iv", "CANETA AZUL"}, {"qtdeSol_iv", "2"},
               {"QtdeAte_iv", "2"}, {"pesobr_iv", "0.40"}, {"embitem_iv", "12"}, {"precven_iv", "25"},
               {"precpra_iv", "25"}, {"precopig", "1.5"}, {"empven", 1}, {"empitem", 1}, {"Status_iv", "A"}});
    GravarObservacaoDoAgrupamento(db(), 40, 1, QStringLiteral("( 12, 15,  0)"));
    tx.commit();
    const QString col = QStringLiteral("SELECT %1 FROM T_ITSVEN WHERE REGISTRO = ?");
    EXPECT_EQ(moneyOf(col.arg("PESOBR_IV"), {registro}), money("0.40"));
    EXPECT_EQ(moneyOf(col.arg("QTDEATE_IV"), {registro}), money("2"));
    EXPECT_EQ(moneyOf(col.arg("EMBITEM_IV"), {registro}), money("12"));
    EXPECT_EQ(moneyOf(col.arg("PRECOPIG"), {registro}), money("1.5"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OBSVEN_V FROM T_VENDAS WHERE NRVEN_V = 40")).toString(),
              "AGRUPAMENTO DAS VENDAS: ( 12, 15,   )");
}

// Runs the two TransferWriterTest bodies; CleanText has its own instantiation above and needs no
// database.
VX_DB_TEST_SUITE(TransferWriterTest);

} // namespace
