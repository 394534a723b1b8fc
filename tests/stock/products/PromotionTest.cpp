#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "stock/products/PromocoesDeVendas.h"
#include "tests/stock/products/ProductFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using stock::LinhaDaPromocao;
using stock::PromocoesDeVendas;

// "Hoje" is the fixture's clock: 04/05/2026 10:30.
TEST(Promocoes, SaveRule)
{
    const QDateTime agora(QDate(2026, 5, 4), QTime(10, 30));
    const struct
    {
        const char *nome;
        const char *promo, *minimo, *preco;
        QDate data;
        bool grava;
    } casos[] = {
        {"below the minimum, tomorrow", "8.99", "9", "10", QDate(2026, 5, 5), true},
        {"equal to the minimum", "9", "9", "10", QDate(2026, 5, 5), false},
        {"minimum above the price", "8", "10.01", "10", QDate(2026, 5, 5), false},
        {"minimum equal to the price", "8", "10", "10", QDate(2026, 5, 5), true},
        {"dated today: its midnight has passed", "8", "9", "10", QDate(2026, 5, 4), false},
        {"no date", "8", "9", "10", QDate(), false},
        {"no promotional price", nullptr, "9", "10", QDate(2026, 5, 5), false},
        {"a promotional price of zero typed", "0", "9", "10", QDate(2026, 5, 5), true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        LinhaDaPromocao l;
        if (k.promo)
            l.precopromo = c(k.promo);
        l.precomin = c(k.minimo);
        l.preco = c(k.preco);
        if (k.data.isValid())
            l.dataPromo = QDateTime(k.data, QTime(0, 0));
        EXPECT_EQ(PromocoesDeVendas::PodeGravar(l, agora), k.grava);
    }
}

// Whether a promotion still runs is read on the database server's day; the
// workstation's clock stands at that day, 10:30, unless a test says not.
class PromotionTest : public ProductDbTest
{
protected:
    void SetUp() override
    {
        ProductDbTest::SetUp();
        hoje = procedures::sql::dateTime(db().scalar(u"SELECT "_s + db().dialect().today())).date();
        relogio.avancar(relogio.now().msecsTo(QDateTime(hoje, QTime(10, 30))));
    }
    QList<LinhaDaPromocao> listar(stock::FiltroDasPromocoes f = {}, const Clock *estacao = nullptr)
    {
        if (f.empresaLogada == 0)
            f.empresaLogada = 2;
        return PromocoesDeVendas(db(), estacao ? *estacao : relogio).Listar(f, 0, 100);
    }
    // Midnight `n` days from the server's day, as the databases write it.
    QString dia(int n) const { return hoje.addDays(n).toString(u"yyyy-MM-dd 00:00:00"_s); }
    QDateTime meiaNoite(int n) const { return QDateTime(hoje.addDays(n), QTime(0, 0)); }

    QDate hoje;
};

TEST_P(PromotionTest, SavesUpdatesAndKeepsHistory)
{
    // Another company's product with the same code must not lend it its
    // promotions.
    db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, DATA_PROMO) VALUES "
                 "(1, 10, 9, 10, 9, 1, ?)"_s,
                 {dia(28)});
    QList<LinhaDaPromocao> linhas = listar({0, 0, u"farinha"_s, false});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].empromo, 2) << "no company chosen: the logged one";
    EXPECT_FALSE(linhas[0].dataPromo.isValid());

    PromocoesDeVendas p(db(), relogio);
    linhas[0].precopromo = c("7.5");
    linhas[0].dataPromo = meiaNoite(6);
    EXPECT_EQ(p.Salvar(linhas, u"PC1"_s, u"10.0.0.1"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND EMPITEM = 1 AND EMPROMO = 2 AND "
                     "PRECOPROMO = 7.5 AND PRECO = 10 AND PRECOMIN = 9 AND CUSTO = 5 AND HOSTNAME = 'PC1'"_s),
              1);

    // Saved again while current: the same row changes.
    linhas[0].precopromo = c("7");
    p.Salvar(linhas, u"PC2"_s, u"10.0.0.2"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND EMPITEM = 1"_s), 1);
    EXPECT_EQ(valor(u"SELECT PRECOPROMO FROM T_ITPROMO WHERE CDITEM = 10 AND EMPITEM = 1"_s), c("7"));

    // Once its day has passed, a new row is written and the old one stays.
    db().command(u"UPDATE T_ITPROMO SET DATA_PROMO = ? WHERE CDITEM = 10 AND EMPITEM = 1"_s, {dia(-1)});
    linhas = listar({0, 0, u"10"_s, false});
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_FALSE(linhas[0].dataPromo.isValid()) << "an ended promotion shows no date";
    linhas[0].precopromo = c("6");
    linhas[0].dataPromo = meiaNoite(16);
    p.Salvar(linhas, u"PC1"_s, u"10.0.0.1"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND EMPITEM = 1"_s), 2);

    // "Somente em Promoção": only rows still running after today.
    EXPECT_EQ(listar({0, 0, QString(), true}).size(), 1);
    EXPECT_EQ(listar({3, 0, QString(), true}).size(), 0) << "the chosen company has none";
    EXPECT_EQ(listar({2, 0, QString(), true}).size(), 1);
}

TEST_P(PromotionTest, AFailingRowWritesNothing)
{
    // The second row saved breaks a key the test adds: the first, already
    // written, is undone with it.
    db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, DATA_PROMO) VALUES "
                 "(2, 10, 1, 10, 9, 1, ?)"_s,
                 {dia(-123)});
    db().command(u"CREATE UNIQUE INDEX UX_TESTE_ITPROMO ON T_ITPROMO (CDITEM, EMPITEM)"_s);
    QList<LinhaDaPromocao> linhas = listar();
    ASSERT_EQ(linhas.size(), 2);
    ASSERT_EQ(linhas[0].cditem, 20) << "BOLO comes first";
    for (LinhaDaPromocao &l : linhas) {
        l.precopromo = c("1");
        l.dataPromo = meiaNoite(28);
    }
    try {
        PromocoesDeVendas(db(), relogio).Salvar(linhas, u"PC"_s, u"IP"_s);
        ADD_FAILURE() << "the duplicate was written";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"A promoção do produto 10 não foi gravada"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 20"_s), 0);
    // A product text with letters and digits is the beginning of a description.
    EXPECT_TRUE(listar({0, 0, u"10A"_s, false}).isEmpty());
}

// A company chosen with "Todos os Itens": the EMP column is the row's own,
// empty without a promotion row, and such a row is saved under company 0;
// two current rows of the item are both updated; "Somente em Promoção"
// leaves out a promotion ending at today's midnight, which the full list
// still shows.
TEST_P(PromotionTest, ChosenCompanyEmptyEmpAndEveryCurrentRow)
{
    db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, DATA_PROMO) VALUES "
                 "(2, 10, 1, 10, 9, 8, ?), (3, 10, 1, 10, 9, 7, ?), (3, 10, 1, 10, 9, 6.5, ?)"_s,
                 {dia(0), dia(26), dia(27)});
    QList<LinhaDaPromocao> todos = listar({3, 0, QString(), false});
    ASSERT_EQ(todos.size(), 4);
    EXPECT_EQ(todos[0].cditem, 20);
    EXPECT_FALSE(todos[0].empromo.has_value()) << "no promotion row: an empty EMP";
    EXPECT_EQ(todos[1].empromo, 2) << "the row's own company, not the chosen one";
    EXPECT_EQ(todos[1].dataPromo, meiaNoite(0)) << "today's date is still shown";
    EXPECT_EQ(listar({2, 0, QString(), true}).size(), 0) << "ending at today's midnight: not running";
    EXPECT_EQ(listar({3, 0, QString(), true}).size(), 2);

    PromocoesDeVendas p(db(), relogio);
    todos[0].precopromo = c("20");
    todos[0].dataPromo = meiaNoite(1);
    todos[3].precopromo = c("5.5");
    todos[3].dataPromo = meiaNoite(42);
    EXPECT_EQ(p.Salvar({todos[0], todos[3]}, u"PC"_s, u"IP"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 20 AND EMPROMO = 0 AND PRECOPROMO = 20"_s), 1);
    // Every current row of the flour (today's included) took the new price
    // and date, each keeping its company.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND PRECOPROMO = 5.5"_s), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10 AND EMPROMO = 3"_s), 2);
}

// A workstation whose clock stands months behind the server's: a promotion
// that ended yesterday by the server shows no date and is not updated (a new
// row is written beside it), and one ending at the server's midnight of
// today is not running, while it is still the current row a save updates.
TEST_P(PromotionTest, WhetherAPromotionRunsIsReadOnTheServersDay)
{
    db().command(u"INSERT INTO T_ITPROMO (EMPROMO, CDITEM, EMPITEM, PRECO, PRECOMIN, PRECOPROMO, DATA_PROMO) VALUES "
                 "(2, 10, 1, 10, 9, 8, ?), (3, 10, 1, 10, 9, 7, ?)"_s,
                 {dia(-1), dia(0)});
    RelogioFixo estacao(QDateTime(hoje.addDays(-200), QTime(9, 15)));
    QList<LinhaDaPromocao> linhas = listar({0, 0, u"10"_s, false}, &estacao);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].precopromo, c("8"));
    EXPECT_FALSE(linhas[0].dataPromo.isValid()) << "ended yesterday on the server";
    EXPECT_EQ(linhas[1].dataPromo, meiaNoite(0));
    EXPECT_TRUE(listar({0, 0, u"10"_s, true}, &estacao).isEmpty()) << "ending at the server's midnight: not running";
    EXPECT_TRUE(listar({3, 0, u"10"_s, true}, &estacao).isEmpty());

    linhas[1].precopromo = c("6");
    linhas[1].dataPromo = meiaNoite(5);
    EXPECT_EQ(PromocoesDeVendas(db(), estacao).Salvar({linhas[1]}, u"PC"_s, u"IP"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE CDITEM = 10"_s), 2) << "the current row was updated";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE EMPROMO = 3 AND PRECOPROMO = 6"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPROMO WHERE EMPROMO = 2 AND PRECOPROMO = 8"_s), 1)
        << "the ended row stays as history";
    EXPECT_EQ(listar({3, 0, u"10"_s, true}, &estacao).size(), 1);
}

VX_DB_TEST_SUITE(PromotionTest);

} // namespace
} // namespace vx::test
