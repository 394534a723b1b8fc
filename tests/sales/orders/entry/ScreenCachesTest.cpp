/*
 * Checks the per-screen lookup caches by changing the tables behind their back: a row is asked
 * for, then inserted or updated with direct SQL, and asked for again. An old value in the second
 * answer proves that the first one was kept, a new value that the miss was not. Comparing
 * addresses shows that two spellings of a code reach one object. The order of SQL and lookups
 * inside a test is therefore part of what it checks.
 */
#include "tests/sales/orders/OrderFixture.h"

#include "core/db/Session.h"
#include "sales/orders/entry/CachesDaTela.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using sales::pedidos::CachesDaTela;

// The reference rows one order screen keeps: each read once, the same key
// answering the same object, misses as each kind's rule says.
class ScreenCachesTest : public OrderDbTest
{
protected:
    // GoogleTest builds a new fixture object for each test, so a row kept in one test cannot
    // answer in another.
    CachesDaTela caches;
};

TEST_P(ScreenCachesTest, AnEmptyOrUnknownCstIsTheZeroOneAndOnlyKnownCodesAreKept)
{
    // Two rows share code 010 with different contents; the lookup has to answer SUBSTITUIDA, not
    // ANTIGA.
    db().command(u"INSERT INTO T_CST (CODCST, DECST, PAGIMP, ICMS_L) VALUES ('010', 'ANTIGA', 'S', 7), "
                 "('010', 'SUBSTITUIDA', 'N', 12)"_s);
    struct Caso
    {
        const char *codigo, *descricao;
    };
    for (const Caso &c : {Caso{"", "TRIBUTADA"}, Caso{" 000 ", "TRIBUTADA"}, Caso{"060", "TRIBUTADA"},
                          Caso{"010", "SUBSTITUIDA"}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(caches.ObterCSTEmCache(db(), QString::fromLatin1(c.codigo)).DECST(), QString::fromLatin1(c.descricao));
    }
    const TT_CST &zero = caches.ObterCSTEmCache(db(), u"000"_s);
    EXPECT_EQ(&caches.ObterCSTEmCache(db(), QString()), &zero) << "the empty code is kept as 000";
    // 060 has no row yet, so it falls back to the very object of 000, not to a copy.
    EXPECT_EQ(&caches.ObterCSTEmCache(db(), u"060"_s), &zero);
    // A kept row is not read again; the unknown code was not kept.
    db().command(u"UPDATE T_CST SET DECST = 'MUDADA' WHERE CODCST IN ('000', '010')"_s);
    // The row arrives after 060 was already answered as 000; had that fallback been kept under
    // 060, the lookup below would still say TRIBUTADA.
    db().command(u"INSERT INTO T_CST (CODCST, DECST, ICMS_L) VALUES ('060', 'ST', 0)"_s);
    EXPECT_EQ(caches.ObterCSTEmCache(db(), u"010"_s).DECST(), u"SUBSTITUIDA"_s);
    EXPECT_EQ(caches.ObterCSTEmCache(db(), u" 060"_s).DECST(), u"ST"_s);
    EXPECT_EQ(caches.ObterCSTEmCache(db(), u"000"_s).DECST(), u"TRIBUTADA"_s);
}

TEST_P(ScreenCachesTest, AnUnknownClassificationIsKeptEmptyAndAMissingGroupOrSellerIsNot)
{
    db().command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('1006', 'ARROZ', 10)"_s);
    EXPECT_EQ(caches.ObterClasFisEmCache(db(), u" 1006 "_s).DECLAS(), u"ARROZ"_s);
    EXPECT_EQ(&caches.ObterClasFisEmCache(db(), u"1006"_s), &caches.ObterClasFisEmCache(db(), u"1006"_s));
    // This miss has to come before the insert of 9999 below, since it is what puts the empty row
    // in the cache.
    EXPECT_EQ(caches.ObterClasFisEmCache(db(), u"9999"_s).AUTOCOD(), 0);
    EXPECT_EQ(caches.ObterClasFisEmCache(db(), QString()).AUTOCOD(), 0);
    db().command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS) VALUES ('9999', 'NOVA')"_s);
    EXPECT_TRUE(caches.ObterClasFisEmCache(db(), u"9999"_s).DECLAS().isEmpty()) << "kept as unknown";

    const TT_GRITENS *g = caches.ObterGrupoEmCache(db(), 3);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->DEGRU(), u"MERCEARIA"_s);
    EXPECT_EQ(caches.ObterGrupoEmCache(db(), 3), g);
    EXPECT_EQ(caches.ObterGrupoEmCache(db(), 9), nullptr);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (9, 'NOVO')"_s);
    ASSERT_NE(caches.ObterGrupoEmCache(db(), 9), nullptr) << "a missing group is read again";

    EXPECT_EQ(caches.ObterVendedorEmCache(db(), 4), nullptr);
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, TPCOMVEN, PCOMVEN) VALUES (4, 1, 'RITA', 'V', 2.5)"_s);
    const TT_VENDE *v = caches.ObterVendedorEmCache(db(), 4);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->DEVEN().trimmed(), u"RITA"_s);
    // The seller was read with 2.5, so 9 would show up below only if the table were read again.
    db().command(u"UPDATE T_VENDE SET PCOMVEN = 9 WHERE CDVEN = 4"_s);
    EXPECT_EQ(caches.ObterVendedorEmCache(db(), 4)->PCOMVEN(), 2.5) << "read once for the screen's life";
}

// A classification typed in small letters and blanks is the code in
// capitals: the row is found and kept under it.
TEST_P(ScreenCachesTest, AClassificationIsKeptUnderItsCodeInCapitals)
{
    db().command(u"INSERT INTO T_CLASFIS (CODCLA, DECLAS, REST_ICMS) VALUES ('AB12', 'BEBIDAS', 4)"_s);
    const TT_CLASFIS &pequena = caches.ObterClasFisEmCache(db(), u"  ab12 "_s);
    EXPECT_EQ(pequena.DECLAS(), u"BEBIDAS"_s);
    EXPECT_EQ(&caches.ObterClasFisEmCache(db(), u"AB12"_s), &pequena);
    EXPECT_EQ(CachesDaTela::NormalizarChave(u" x9 "_s), u"X9"_s);
}

VX_DB_TEST_SUITE(ScreenCachesTest);

} // namespace
} // namespace vx::test
