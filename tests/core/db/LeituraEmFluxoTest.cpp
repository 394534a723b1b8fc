// A statement read a few rows at a time gives every row once, in order,
// whatever the count of rows against the size of the lot, with its values
// bound, inside the caller's transaction or in one of its own.

#include "core/db/LeituraEmFluxo.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

class LeituraEmFluxoTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"CREATE TABLE fluxo_t (n INTEGER PRIMARY KEY, texto VARCHAR(20))"_s);
        for (int n = 1; n <= 10; ++n)
            db().command(u"INSERT INTO fluxo_t (n, texto) VALUES (?, ?)"_s, {n, u"ação %1"_s.arg(n)});
    }

    QList<int> ler(int ate, int lote)
    {
        QList<int> lidos;
        LeituraEmFluxo l(db(), u"SELECT n, texto FROM fluxo_t WHERE n <= ? AND texto LIKE ? ORDER BY n"_s,
                         {ate, u"ação%"_s}, lote);
        while (l.proxima()) {
            EXPECT_EQ(l.valor(u"texto"_s).toString(), u"ação %1"_s.arg(l.valor(0).toInt()));
            lidos << l.valor(u"n"_s).toInt();
        }
        EXPECT_FALSE(l.proxima()) << "the end stays the end";
        return lidos;
    }
};

TEST_P(LeituraEmFluxoTest, CadaLinhaUmaVezEmOrdem)
{
    struct Caso
    {
        const char *regra;
        int ate, lote;
    };
    const Caso casos[] = {{"no row", 0, 3},          {"one row, a larger lot", 1, 3}, {"rows fill the lots exactly", 9, 3},
                          {"one row past a lot", 10, 3}, {"lots of one", 4, 1},         {"one lot for all", 10, 2000}};
    for (const Caso &c : casos) {
        QList<int> esperado;
        for (int n = 1; n <= c.ate; ++n)
            esperado << n;
        EXPECT_EQ(ler(c.ate, c.lote), esperado) << c.regra;
        EXPECT_EQ(db().transactionDepth(), 0) << c.regra << ": a transaction of its own is ended";
    }
}

TEST_P(LeituraEmFluxoTest, DentroDaTransacaoDoChamadorVeOQueElaEscreveu)
{
    Transaction tx(db());
    db().command(u"INSERT INTO fluxo_t (n, texto) VALUES (11, 'ação 11')"_s);
    EXPECT_EQ(ler(100, 4).size(), 11);
    EXPECT_EQ(db().transactionDepth(), 1);
    // Two reads open at once on one session each keep their place.
    LeituraEmFluxo a(db(), u"SELECT n FROM fluxo_t WHERE n <= ? ORDER BY n"_s, {3}, 2);
    LeituraEmFluxo b(db(), u"SELECT n FROM fluxo_t WHERE n > ? ORDER BY n"_s, {8}, 2);
    QList<int> lidos;
    while (a.proxima() && b.proxima())
        lidos << a.valor(0).toInt() << b.valor(0).toInt();
    EXPECT_EQ(lidos, (QList<int>{1, 9, 2, 10, 3, 11}));
    tx.commit();
}

VX_DB_TEST_SUITE(LeituraEmFluxoTest);

} // namespace
