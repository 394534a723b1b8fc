#include "core/db/ArredondamentoDoSQLite.h"
#include "core/db/Session.h"
#include "tests/support/DbFixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace vx;
using namespace Qt::StringLiterals;

namespace {

// SQLite's own ROUND is the checker: for every argument the connection's
// rounding function must give the very same value (type, and for a double
// every bit, the sign of a zero included).
class ArredondamentoTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (isPostgres() && !QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                 .startsWith(u"NumericCast"_s))
            GTEST_SKIP() << "the rounding function is SQLite's";
    }

    // The rows of `sql` as read with every double's bits kept.
    QList<QVariantList> linhas(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q(db().database());
        q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        EXPECT_TRUE(q.prepare(sql)) << qPrintable(sql);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << qPrintable(sql + u" "_s + q.lastError().text());
        QList<QVariantList> l;
        while (q.next()) {
            QVariantList linha;
            for (int i = 0; i < q.record().count(); ++i)
                linha << q.value(i);
            l << linha;
        }
        return l;
    }

    // `doSQLite` and `daFuncao` (over x) for one value: the same result, and
    // `esperado` (NULL when null; compared as the double or integer it holds).
    void conferir(const QString &doSQLite, const QString &daFuncao, const QVariant &x, const QVariant &esperado)
    {
        const auto l = linhas(u"SELECT typeof(a), a, typeof(b), b FROM (SELECT %1 AS a, %2 AS b FROM (SELECT ? AS x))"_s
                                  .arg(doSQLite, daFuncao),
                              {x});
        ASSERT_EQ(l.size(), 1);
        const QString sobre = u"x = %1 (%2)"_s.arg(x.toString(), QString::fromLatin1(x.typeName()));
        const QString d = diferenca(l.at(0), 0);
        EXPECT_TRUE(d.isEmpty()) << qPrintable(sobre + u": "_s + d);
        if (esperado.isNull())
            EXPECT_EQ(l.at(0).at(2).toString(), u"null"_s) << qPrintable(sobre);
        else if (esperado.typeId() == QMetaType::Double)
            EXPECT_EQ(l.at(0).at(3).toDouble(), esperado.toDouble()) << qPrintable(sobre);
        else
            EXPECT_EQ(l.at(0).at(3).toLongLong(), esperado.toLongLong()) << qPrintable(sobre);
    }

    // "" when the two columns from `a` on (type name, value) hold the same;
    // else what differs.
    static QString diferenca(const QVariantList &l, int a)
    {
        const QString tipoR = l.at(a).toString(), tipoV = l.at(a + 2).toString();
        const QVariant r = l.at(a + 1), v = l.at(a + 3);
        if (tipoR != tipoV)
            return u"SQLite gives %1, the function %2"_s.arg(tipoR, tipoV);
        if (tipoR == u"real"_s && std::bit_cast<std::uint64_t>(r.toDouble()) != std::bit_cast<std::uint64_t>(v.toDouble()))
            return u"SQLite gives %1, the function %2"_s.arg(QString::number(r.toDouble(), 'g', 17),
                                                        QString::number(v.toDouble(), 'g', 17));
        if (tipoR != u"real"_s && r != v)
            return u"SQLite gives %1, the function %2"_s.arg(r.toString(), v.toString());
        return {};
    }
};

struct Caso
{
    QVariant x;
    QVariant casas;  // invalid: the one-argument form; null: NULL
    double esperado; // what both give, worked out by hand
    bool nulo = false;
};

TEST_P(ArredondamentoTest, HandCasesGiveWhatRoundGives)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<Caso> casos{
        // Halves round away from zero, also those that binary cannot hold
        // and sit a hair below the half (2.675 is 2.67499999999999982...).
        {2.675, 2, 2.68},
        {-2.675, 2, -2.68},
        {0.125, 2, 0.13},
        {1.005, 2, 1.01},
        {-0.5, {}, -1.0},
        {2.5, {}, 3.0},
        {0.49999999999999994, {}, 1.0},
        {1234.5678, 2, 1234.57},
        {1234.5649999, 2, 1234.56},
        // Representation noise cleared to 6 decimals before a cut.
        {26.999999999999996 * 100, 6, 2700.0},
        {0.1 * 3 * 100, 6, 30.0},
        {-12.339999999999998 * 100, 6, -1234.0},
        // Zeros keep the sign ROUND gives them.
        {-0.001, 2, -0.0},
        {-0.0, 2, 0.0},
        {0.0, 2, 0.0},
        // Integers come back as doubles; places are cut to 0..30.
        {qlonglong(7), 2, 7.0},
        {qlonglong(-7), {}, -7.0},
        {qlonglong(9007199254740993), 2, 9007199254740992.0},
        {3.14159, -3, 3.0},
        // 30 places at most, and 16 significant digits: 3.14159 is
        // 3.1415899999999998826..., printed "3.141589999999999000...".
        {3.14159, 40, 3.141589999999999},
        {3.14159, 2.9, 3.14},
        {3.14159, u"2"_s, 3.14},
        // Beyond 2^52 nothing is rounded; the largest values stay.
        {4503599627370497.0, 2, 4503599627370497.0},
        {-1e300, 2, -1e300},
        // ROUND prints 16 significant digits at most.
        {1e15 + 0.37, 2, 1e15},
        {99999999999.995, 2, 100000000000.0},
        {123456789.123456789, 6, 123456789.123457},
        // Text is read by its leading number, as arithmetic reads it.
        {u"12.345"_s, 2, 12.35},
        {u"12.345abc"_s, 2, 12.35},
        {u"  -8.125"_s, 2, -8.13},
        {u"abc"_s, 2, 0.0},
        {QByteArray("5.555"), 2, 5.56},
        {QVariant(QMetaType::fromType<double>()), 2, nan, true},
        {1.5, QVariant(QMetaType::fromType<int>()), nan, true},
    };
    for (const Caso &c : casos) {
        const bool comCasas = c.casas.isValid();
        const QString sql = comCasas ? u"SELECT typeof(ROUND(x, n)), ROUND(x, n), typeof(vx_round(x, n)), vx_round(x, n) "
                                       "FROM (SELECT ? AS x, ? AS n)"_s
                                     : u"SELECT typeof(ROUND(x)), ROUND(x), typeof(vx_round(x)), vx_round(x) "
                                       "FROM (SELECT ? AS x)"_s;
        const QVariantList valores = comCasas ? QVariantList{c.x, c.casas} : QVariantList{c.x};
        const auto l = linhas(sql, valores);
        ASSERT_EQ(l.size(), 1);
        const QString sobre = u"x = %1 (%2), casas = %3"_s.arg(c.x.toString(), QString::fromLatin1(c.x.typeName()),
                                                              c.casas.toString());
        const QString d = diferenca(l.at(0), 0);
        EXPECT_TRUE(d.isEmpty()) << qPrintable(sobre + u": "_s + d);
        if (c.nulo) {
            EXPECT_EQ(l.at(0).at(2).toString(), u"null"_s) << qPrintable(sobre);
            continue;
        }
        ASSERT_EQ(l.at(0).at(2).toString(), u"real"_s) << qPrintable(sobre);
        const double v = l.at(0).at(3).toDouble();
        EXPECT_EQ(v, c.esperado) << qPrintable(sobre);
        EXPECT_EQ(std::signbit(v), std::signbit(c.esperado)) << qPrintable(sobre);
        // The function for C++ callers gives the same.
        if (c.x.typeId() == QMetaType::Double && c.casas.typeId() == QMetaType::Int) {
            const int casas = std::clamp(c.casas.toInt(), 0, 30);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ArredondarComoOSQLite(c.x.toDouble(), casas)),
                      std::bit_cast<std::uint64_t>(v))
                << qPrintable(sobre);
        }
    }
}

// vx_exato(x) against CAST(ROUND((x) * 10000) AS INTEGER), the whole
// ten-thousandths the reports add up.
TEST_P(ArredondamentoTest, TenThousandthsAreWhatTheRoundedProductGives)
{
    struct CasoExato
    {
        QVariant x;
        QVariant esperado;  // null: NULL
    };
    const qlonglong limite = 922337203685477LL;  // the greatest that times 10000 stays in 64 bits
    const QList<CasoExato> casos{
        {12.3456, qlonglong(123456)},
        {-12.34565, qlonglong(-123456)},  // -12.3456499999999998...
        {-12.34575, qlonglong(-123458)},
        {0.00005, qlonglong(1)},
        {-0.00005, qlonglong(-1)},
        {0.00004999, qlonglong(0)},
        // x * 10000 is 0.49999999999999994, and ROUND adds a half in
        // doubles: 1, not the 0 of a rounding to the nearest.
        {4.9999999999999996e-05, qlonglong(1)},
        {-4.9999999999999996e-05, qlonglong(-1)},
        {1.0000499999999999, qlonglong(10000)},
        {26.999999999999996, qlonglong(270000)},
        {qlonglong(7), qlonglong(70000)},
        {qlonglong(-7), qlonglong(-70000)},
        // An integer product, rounded as a double: 64 bits do not survive.
        {limite, qlonglong(9223372036854769664LL)},
        {-limite, qlonglong(-9223372036854769664LL)},
        // Past 64 bits the product is a double, then cut back to the ends.
        {limite + 1, qlonglong(INT64_MAX)},
        {-(limite + 1), qlonglong(INT64_MIN)},
        {1e300, qlonglong(INT64_MAX)},
        {-1e300, qlonglong(INT64_MIN)},
        {4.5e11 + 0.25, qlonglong(4500000000002500LL)},
        // Text and blobs are read as numbers as the multiplication reads them.
        {u"12.3456"_s, qlonglong(123456)},
        {u"12abc"_s, qlonglong(120000)},
        {u"abc"_s, qlonglong(0)},
        {u" 3"_s, qlonglong(30000)},
        {QByteArray("1.5"), qlonglong(15000)},
        {QVariant(QMetaType::fromType<double>()), QVariant()},
    };
    for (const CasoExato &c : casos)
        conferir(u"CAST(ROUND((x) * 10000) AS INTEGER)"_s, u"vx_exato(x)"_s, c.x, c.esperado);
}

// vx_corte(x) against (CAST(ROUND((x) * 100, 6) AS INTEGER) / 100.0), the
// cut to cents after the noise is cleared.
TEST_P(ArredondamentoTest, TheCutToCentsIsWhatTheClearedTruncationGives)
{
    struct CasoCorte
    {
        QVariant x;
        double esperado;
        bool nulo = false;
    };
    const QList<CasoCorte> casos{
        {26.999999999999996, 27.0},  // the noise of 3 * 8.999999999999999 goes before the cut
        {0.1 * 3, 0.3},
        {12.349, 12.34},
        {-12.349, -12.34},  // towards zero
        {12.34999999, 12.34},
        {12.349999999, 12.35},  // x * 100 within 6 decimals of the next cent: cleared up to it
        {-0.001, 0.0},
        {qlonglong(7), 7.0},
        {qlonglong(92233720368547758LL), 92233720368547758.07},  // the integer product leaves 64 bits
        {1e300, 92233720368547758.07},
        {-1e300, -92233720368547758.08},
        {u"12.349 kg"_s, 12.34},
        {u"abc"_s, 0.0},
        {QByteArray("1.999"), 1.99},
        {QVariant(QMetaType::fromType<double>()), 0.0, true},
    };
    for (const CasoCorte &c : casos)
        conferir(u"(CAST(ROUND((x) * 100, 6) AS INTEGER) / 100.0)"_s, u"vx_corte(x)"_s, c.x,
                 c.nulo ? QVariant() : QVariant(c.esperado));
}

// Random values of every kind a report meets, each rounded both ways by
// SQLite in one statement over a table: amounts in cents and in
// ten-thousandths, exact halves and their neighbours a few units of the
// last place away, prices times quantities less a discount (the sale
// lines' gross), the same scaled for the cut, integers, text, and doubles
// spread over every magnitude up to where nothing is left to round.
TEST_P(ArredondamentoTest, RandomValuesGiveWhatRoundGives)
{
    db().command(u"CREATE TABLE t_valores (id INTEGER PRIMARY KEY, x, n INTEGER)"_s);
    db().command(u"CREATE TABLE t_linhas (id INTEGER PRIMARY KEY, q NUMERIC(18,4), p NUMERIC(18,4), d NUMERIC(18,4), "
                 "t TEXT)"_s);
    std::mt19937_64 g(20261220);
    auto ate = [&](std::uint64_t n) { return g() % n; };
    std::uniform_real_distribution<double> u(0, 1);
    auto vizinho = [&](double x) {
        for (int k = int(ate(4)); k > 0; --k)
            x = std::nextafter(x, ate(2) ? 1e300 : -1e300);
        return x;
    };
    {
        Transaction tx(db());
        QSqlQuery ins(db().database());
        ASSERT_TRUE(ins.prepare(u"INSERT INTO t_valores (x, n) VALUES (?, ?)"_s));
        for (int i = 0; i < 60000; ++i) {
            const int n = ate(4) == 0 ? int(ate(10)) : (ate(2) ? 2 : 6);
            const double escala = std::pow(10.0, n);
            QVariant x;
            switch (ate(9)) {
            case 0: x = double(std::int64_t(ate(2000000000))) / std::pow(10.0, double(ate(7))); break;
            case 1: x = vizinho((double(ate(100000000)) + 0.5) / escala); break;
            case 2: x = vizinho((double(ate(1000000000000ULL)) + 0.5) / escala); break;
            case 3: x = vizinho(double(ate(1000000000)) / 100.0); break;
            case 4: {
                const double q = double(ate(100000)) / double(1 + ate(1000));
                const double p = double(ate(10000000)) / 100.0;
                x = q * p * (1 - double(ate(10000)) / 100.0 / 100.0) * (ate(2) ? 100 : 1);
                break;
            }
            case 5: x = std::ldexp(u(g), int(ate(120)) - 60); break;
            case 6: x = std::ldexp(u(g), int(ate(60))); break;
            case 7: x = qlonglong(ate(2000000000000ULL)) - 1000000000000LL; break;
            default: x = QString::number(vizinho((double(ate(10000000)) + 0.5) / escala), 'g', 17)
                         + (ate(2) ? u"kg"_s : QString());
            }
            if (ate(2) && x.typeId() == QMetaType::Double)
                x = -x.toDouble();
            ins.addBindValue(x);
            ins.addBindValue(n);
            ASSERT_TRUE(ins.exec());
        }
        ASSERT_TRUE(ins.prepare(u"INSERT INTO t_linhas (q, p, d, t) VALUES (?, ?, ?, ?)"_s));
        for (int i = 0; i < 30000; ++i) {
            // Quantities with up to 3 decimals, prices in cents, discounts
            // in hundredths of a per cent; some as text the column reads.
            const QVariant q = ate(3) ? QVariant(double(ate(100000)) / 1000.0) : QVariant(qlonglong(ate(50)));
            const QVariant p = double(ate(2000000)) / 100.0;
            const QVariant d = ate(2) ? QVariant(double(ate(10000)) / 100.0) : QVariant(qlonglong(0));
            ins.addBindValue(ate(10) ? q : QVariant(q.toString()));
            ins.addBindValue(p);
            ins.addBindValue(d);
            ins.addBindValue(ate(2) ? p.toString() : p.toString() + u" reais"_s);
            ASSERT_TRUE(ins.exec());
        }
        tx.commit();
    }
    int diferentes = 0;
    const auto comparar = [&](const QString &sql) {
        for (const QVariantList &l : linhas(sql)) {
            const QString d = diferenca(l, 1);
            if (!d.isEmpty() && ++diferentes <= 20)
                ADD_FAILURE() << qPrintable(u"row %1: %2"_s.arg(l.at(0).toString(), d));
        }
    };
    comparar(u"SELECT id, typeof(ROUND(x, n)), ROUND(x, n), typeof(vx_round(x, n)), vx_round(x, n) FROM t_valores"_s);
    comparar(u"SELECT id, typeof(ROUND(x)), ROUND(x), typeof(vx_round(x)), vx_round(x) FROM t_valores"_s);
    const QString exato = u"SELECT id, typeof(a), a, typeof(b), b FROM (SELECT id, CAST(ROUND((%1) * 10000) AS INTEGER) "
                          "AS a, vx_exato(%1) AS b FROM %2)"_s;
    comparar(exato.arg(u"x / 100.0"_s, u"t_valores"_s));
    comparar(exato.arg(u"x"_s, u"t_valores"_s));
    const QString bruto = u"(q * p * (1 - d / 100.0))"_s;
    for (const QString &x : {bruto, bruto + u" * 100"_s, u"q * p"_s, u"t"_s, u"t * q"_s})
        for (const char *n : {"2", "6"})
            comparar(u"SELECT id, typeof(ROUND(%1, %2)), ROUND(%1, %2), typeof(vx_round(%1, %2)), vx_round(%1, %2) "
                     "FROM t_linhas"_s.arg(x, QLatin1String(n)));
    // The cut to cents after clearing the noise, whole, as the reports write it.
    const QString corte = u"(CAST(%2((%1) * 100, 6) AS INTEGER) / 100.0)"_s;
    for (const QString &x : {bruto, u"q * p"_s, u"t"_s, u"q"_s}) {
        comparar(u"SELECT id, typeof(%1), %1, typeof(%2), %2 FROM t_linhas"_s.arg(corte.arg(x, u"ROUND"_s),
                                                                               corte.arg(x, u"vx_round"_s)));
        comparar(u"SELECT id, typeof(%1), %1, typeof(vx_corte(%2)), vx_corte(%2) FROM t_linhas"_s.arg(
            corte.arg(x, u"ROUND"_s), x));
    }
    for (const QString &x : {u"x"_s, u"x / 1000.0"_s})
        comparar(u"SELECT id, typeof(%1), %1, typeof(vx_corte(%2)), vx_corte(%2) FROM t_valores"_s.arg(
            corte.arg(x, u"ROUND"_s), x));
    for (const QString &x : {bruto, u"q * p"_s, u"t"_s, u"t * q"_s, u"q"_s})
        comparar(exato.arg(x, u"t_linhas"_s));
    EXPECT_EQ(diferentes, 0);
}

// PostgreSQL: the reports turn a numeric amount into whole ten-thousandths
// by casting it to bigint, which must round as ROUND does (half away from
// zero, either sign) and fail where ROUND's cast fails.
TEST_P(ArredondamentoTest, NumericCastToBigintRoundsAsRoundDoes)
{
    if (!isPostgres())
        GTEST_SKIP() << "PostgreSQL's numeric";
    const QStringList valores{u"12.34565"_s, u"-12.34565"_s, u"0.00005"_s, u"-0.00005"_s, u"0.000049999"_s,
                              u"-0.000049999"_s, u"26.99999999999999999"_s, u"1234.5"_s, u"-1234.56785"_s,
                              u"0"_s, u"-0.0000000001"_s, u"922337203685477.58065"_s, u"-922337203685477.58075"_s};
    for (const QString &v : valores) {
        const auto l = linhas(u"SELECT CAST(ROUND(CAST(x AS NUMERIC) * 10000) AS BIGINT), CAST(CAST(x AS NUMERIC) * 10000 "
                              "AS BIGINT) FROM (SELECT CAST(? AS NUMERIC) AS x) s"_s,
                              {v});
        ASSERT_EQ(l.size(), 1) << qPrintable(v);
        EXPECT_EQ(l.at(0).at(0).toLongLong(), l.at(0).at(1).toLongLong()) << qPrintable(v);
    }
    const auto l = linhas(u"SELECT COUNT(*) FROM (SELECT (g * 0.00035 - 35) * 1.000001 AS x FROM generate_series(1, 200000) g) s "
                          "WHERE CAST(ROUND(x * 10000) AS BIGINT) <> CAST(x * 10000 AS BIGINT)"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.at(0).at(0).toLongLong(), 0);
    for (const char *fora : {"922337203685477.58075", "-922337203685477.58085"}) {
        EXPECT_THROW(db().scalar(u"SELECT CAST(CAST(? AS NUMERIC) * 10000 AS BIGINT)"_s, {QString::fromLatin1(fora)}), DbError)
            << fora;
        EXPECT_THROW(db().scalar(u"SELECT CAST(ROUND(CAST(? AS NUMERIC) * 10000) AS BIGINT)"_s, {QString::fromLatin1(fora)}),
                     DbError)
            << fora;
    }
}

VX_DB_TEST_SUITE(ArredondamentoTest);

} // namespace
