#include "core/db/VariantInPlace.h"

#include "core/util/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace vx;

namespace {

// A value too large for a variant's own room: held shared.
struct Wide
{
    std::array<qint64, 6> parts{};
    friend bool operator==(const Wide &a, const Wide &b) { return a.parts == b.parts; }
};

} // namespace

Q_DECLARE_METATYPE(Wide)

namespace {

struct CopyCase
{
    const char *rule;
    QVariant value;
};

// What tells two variants apart for a statement: the type, NULL, and the
// value itself.
void expectSame(const QVariant &copy, const QVariant &given)
{
    EXPECT_EQ(copy.typeId(), given.typeId());
    EXPECT_EQ(copy.isValid(), given.isValid());
    EXPECT_EQ(copy.isNull(), given.isNull());
    EXPECT_TRUE(copy == given || (!copy.isValid() && !given.isValid()));
    if (given.typeId() == QMetaType::QString)
        EXPECT_EQ(copy.toString().isNull(), given.toString().isNull());
}

const QList<CopyCase> &copyCases()
{
    static const QList<CopyCase> cases{
        {"no value", QVariant()},
        {"an integer", QVariant(qint64(-9'000'000'000'123))},
        {"an integer made NULL", QVariant(QMetaType::fromType<qlonglong>())},
        {"a small integer", QVariant(int(-7))},
        {"an unsigned integer", QVariant(uint(4'000'000'000u))},
        {"an unsigned long integer", QVariant(qulonglong(18'000'000'000'000'000'000ull))},
        {"a flag", QVariant(true)},
        {"a double", QVariant(2.5)},
        {"a date", QVariant(QDate(2024, 3, 25))},
        {"a date made NULL", QVariant(QMetaType::fromType<QDate>())},
        {"a time", QVariant(QTime(23, 59, 59, 600))},
        {"a text", QVariant(QStringLiteral("café com pão"))},
        {"an empty text that is not NULL", QVariant(QString(QLatin1String("")))},
        {"a text made NULL", QVariant(QMetaType::fromType<QString>())},
        {"a null text", QVariant(QString())},
        {"an amount, copied as its bytes", QVariant::fromValue(Currency::fromRaw(-12345))},
        {"an amount made NULL", QVariant(QMetaType::fromType<Currency>())},
        {"a date and time, by the library's copy", QVariant(QDateTime(QDate(2024, 3, 25), QTime(10, 30)))},
        {"bytes, by the library's copy", QVariant(QByteArray("\x00\x01zz", 4))},
        {"a list, by the library's copy", QVariant(QVariantList{1, QStringLiteral("a")})},
        {"a value held shared", QVariant::fromValue(Wide{{1, 2, 3, 4, 5, 6}})},
    };
    return cases;
}

class CopyInto : public testing::TestWithParam<CopyCase>
{
};

// The copy made in place is the one QVariant's own copy makes, and the
// two stand apart: each released on its own, the given one changed
// afterwards without the copy seeing it.
TEST_P(CopyInto, GivesWhatTheLibrarysCopyGives)
{
    const CopyCase &c = GetParam();
    SCOPED_TRACE(c.rule);
    QVariant given = c.value;
    {
        QVariantList row(2);
        db::copyInto<Currency>(row[0], given);
        row[1] = given;
        expectSame(row[0], given);
        expectSame(row[0], row[1]);
        const QVariant kept = row[0];
        given = QVariant(QStringLiteral("outro"));
        expectSame(row[0], c.value);
        expectSame(kept, c.value);
    }
    expectSame(c.value, GetParam().value);
}

// A move leaves the given variant empty and the value where it went.
TEST_P(CopyInto, AMoveLeavesTheGivenEmpty)
{
    const CopyCase &c = GetParam();
    SCOPED_TRACE(c.rule);
    QVariant given = c.value;
    QVariant to;
    db::moveInto(to, std::move(given));
    expectSame(to, c.value);
    EXPECT_FALSE(given.isValid());
}

INSTANTIATE_TEST_SUITE_P(Values, CopyInto, testing::ValuesIn(copyCases()));

// An amount not named among the plain types is copied by the library, the
// same value all the same.
TEST(CopyIntoTest, AnAmountNotNamedPlainIsCopiedByTheLibrary)
{
    const QVariant amount = QVariant::fromValue(Currency::fromRaw(99));
    QVariant to;
    db::copyInto<>(to, amount);
    expectSame(to, amount);
    EXPECT_EQ(to.value<Currency>(), Currency::fromRaw(99));
}

// An amount made a variant in place is the variant QVariant::fromValue
// makes: its type, not NULL, the same amount, equal to it; for amounts of
// every sign and size.
TEST(CopyIntoTest, AnAmountMadeInPlaceIsWhatFromValueMakes)
{
    for (const qint64 raw : {qint64(0), qint64(1), qint64(-1), qint64(99'000), qint64(-123'456'789),
                             std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(raw);
        const QVariant made = db::variantOf(Currency::fromRaw(raw));
        const QVariant given = QVariant::fromValue(Currency::fromRaw(raw));
        EXPECT_EQ(made.typeId(), qMetaTypeId<Currency>());
        EXPECT_EQ(db::typeIdOf(made), qMetaTypeId<Currency>());
        EXPECT_FALSE(made.isNull());
        EXPECT_EQ(made.value<Currency>(), Currency::fromRaw(raw));
        EXPECT_EQ(made, given);
        QVariant copy;
        db::copyInto<Currency>(copy, made);
        EXPECT_EQ(copy.value<Currency>(), Currency::fromRaw(raw));
    }
}

// A copied text shares the given one's characters until either changes.
TEST(CopyIntoTest, ACopiedTextSharesItsCharacters)
{
    const QString text = QStringLiteral("linha de texto");
    const QVariant given(text);
    QVariant to;
    db::copyInto<>(to, given);
    EXPECT_EQ(static_cast<const QString *>(to.constData())->constData(), text.constData());
    QString changed = to.toString();
    changed[0] = u'L';
    EXPECT_EQ(given.toString(), text);
    EXPECT_EQ(to.toString(), text);
}

} // namespace
