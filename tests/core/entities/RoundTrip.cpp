/*
 * Runs one table definition through insert, find, update and delete, using the untyped Record and
 * DaoCore so that no entity class is named. fill() puts a sample() in each column the program may
 * write, roundTrip() sends the record through the database, and compare() checks what came back by
 * the column's own rules. Variant 0 is for the insert and variant 1 for the update, so an update
 * that did nothing shows up.
 */
#include "tests/core/entities/RoundTrip.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vx::test {

namespace {

// A value for every column: the widest text the column takes (with accents,
// so widths count characters), the largest 32-bit and 16-bit numbers, amounts
// with every decimal the column keeps, a date-time to the second.
QVariant sample(const orm::ColumnDef &c, int variant)
{
    switch (c.type) {
    case orm::ValueType::String: {
        // Text over an integer column: the value has to be a number, and one that the property
        // gives back unchanged.
        if (c.sql.kind == orm::SqlKind::Integer)
            return variant ? QStringLiteral("4") : QStringLiteral("6");
        if (c.isPassword())
            return variant ? QStringLiteral("outra senha") : QStringLiteral("senha secreta");
        if (c.isSecret())
            return variant ? QStringLiteral("segredo 2") : QStringLiteral("segredo do certificado ção");
        // Long text is tried with 300 characters, other text with its full declared length.
        const int width = c.sql.kind == orm::SqlKind::LongText ? 300 : c.sql.length;
        const QString pattern = variant ? QStringLiteral("zY9-") : QStringLiteral("Ação ");
        QString s;
        while (s.size() < width)
            s += pattern;
        s.truncate(width);
        // The comparison must not hang on how an engine treats trailing spaces. A width of 5 cuts
        // the pattern to "Ação " and makes it "Açãox".
        if (s.endsWith(u' '))
            s[s.size() - 1] = u'x';
        return s;
    }
    case orm::ValueType::Integer:
        // Written as a subtraction because 2147483648 does not fit an int, and the literal would
        // turn the whole expression into a wider type.
        return variant ? -2147483647 - 1 : 2147483647;
    case orm::ValueType::SmallInt:
        // The conditional yields an int; the cast keeps the variant a 16-bit value, as the
        // column's type is.
        return QVariant::fromValue(qint16(variant ? -32768 : 32767));
    case orm::ValueType::Currency: {
        // A narrow column gets its largest value: every integer digit and every kept decimal at 9.
        const int integerDigits = c.sql.length - c.sql.scale;
        // The fixed amount further down, 123456789.1234, needs nine integer digits, so narrower
        // columns get a value worked out from their size.
        if (c.sql.kind == orm::SqlKind::Numeric && integerDigits < 9) {
            const int decimals = std::min<int>(c.sql.scale, Currency::Decimals);
            const auto pow10 = [](int n) {
                qint64 v = 1;
                while (n-- > 0)
                    v *= 10;
                return v;
            };
            const qint64 lastDecimal = pow10(Currency::Decimals - decimals);
            // For numeric(5,2), with Currency's four decimals, lastDecimal is 100. Variant 0 is
            // 10000000 - 100 = 9999900, or 999.99; variant 1 is 100 - 1000000 = -999900, or
            // -99.99.
            const qint64 raw = variant ? lastDecimal - pow10(integerDigits + Currency::Decimals - 1)
                                       : pow10(integerDigits + Currency::Decimals) - lastDecimal;
            return QVariant::fromValue(Currency::fromRaw(raw));
        }
        return QVariant::fromValue(Currency::fromRaw(variant ? -1234567891234 : 1234567891234));
    }
    case orm::ValueType::Double:
    case orm::ValueType::Real:
        if (c.sql.kind == orm::SqlKind::Numeric && c.sql.scale > 6)
            return variant ? -0.0000000001 : 1234.5678901234;
        // Six decimals at most, so a property that truncates to six gives the value back
        // unchanged.
        if (c.sql.kind == orm::SqlKind::Numeric && c.sql.scale == 6)
            return variant ? -1.5 : 1.234567;
        if (c.sql.kind == orm::SqlKind::Numeric && c.sql.scale == 2)
            return variant ? -0.5 : 1234567.89;
        return variant ? -0.0001 : 12345.6789;
    case orm::ValueType::DateTime:
        // A leap day and times off midnight, so a column that kept only the date would fail the
        // comparison.
        return variant ? QDateTime(QDate(1999, 12, 31), QTime(0, 0, 1)) : QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    case orm::ValueType::Time:
        return variant ? QTime(0, 0, 1) : QTime(13, 45, 10);
    case orm::ValueType::Boolean:
        return true;
    }
    // The switch has no default, which lets compilers warn when a new ValueType is left out.
    return {};
}

// Such a column's value comes from the engine or from a hook, not from what was assigned, so it is
// neither filled nor compared.
bool computed(const orm::ColumnDef &c)
{
    return c.has(orm::ColumnFlag::Generated) || (c.hooks && c.hooks->computedRead);
}

void fill(orm::Record &r, int variant)
{
    // Ignored columns are filled as well; compare() relies on that to show that their values do
    // not come back.
    for (int i = 0; i < r.fieldCount(); ++i) {
        const orm::ColumnDef &c = r.tableDef().columns[std::size_t(i)];
        if (!c.isAutoInc() && !computed(c))
            r.setField(i, sample(c, variant));
    }
}

// The order of the checks matters: an ignored column must be settled before the later branches,
// which expect the written value back.
void compare(const orm::Record &written, const orm::Record &read)
{
    const orm::TableDef &def = written.tableDef();
    for (int i = 0; i < def.columnCount(); ++i) {
        const orm::ColumnDef &c = def.columns[std::size_t(i)];
        const std::string where = def.qualifiedName().toStdString() + "." + c.property;
        if (computed(c))
            continue;
        if (c.isIgnored()) {
            EXPECT_EQ(read.field(i), orm::initialValue(c.type)) << where << " must never be read";
            continue;
        }
        if (c.isPassword()) {
            // The written side is always the plain password. The stored one may be its hash or the
            // same text, and both are accepted.
            EXPECT_TRUE(PasswordHash::verify(written.field(i).toString(), read.field(i).toString()) ||
                        written.field(i).toString() == read.field(i).toString())
                << where;
            continue;
        }
        if (c.type == orm::ValueType::Double || c.type == orm::ValueType::Real) {
            EXPECT_DOUBLE_EQ(read.field(i).toDouble(), written.field(i).toDouble()) << where;
            continue;
        }
        EXPECT_EQ(read.field(i), written.field(i)) << where << ": " << read.field(i).toString().toStdString()
                                                    << " <> " << written.field(i).toString().toStdString();
    }
}

} // namespace

// The table must be empty on entry, and a run that passes leaves it empty, since several classes
// may share one table. A failed ASSERT leaves only this function, so the caller goes on with its
// next definition.
void roundTrip(const std::shared_ptr<orm::TSimpleQuery> &query, Session &db, const orm::TableDef &def)
{
    SCOPED_TRACE(def.qualifiedName().toStdString());
    orm::DaoCore dao(query, def);
    orm::Record row(def);
    fill(row, 0);
    dao.insert(row);
    const orm::ColumnDef *id = def.autoIncColumn();
    // The key columns: the number the engine gives, or the values the
    // program writes (a composite key keeps them through the update).
    QList<int> chaves;
    for (int i = 0; i < def.columnCount(); ++i)
        if (def.columns[std::size_t(i)].isKey())
            chaves << i;
    auto chaveDe = [&](const orm::Record &r) {
        QVariantList v;
        for (int i : chaves)
            v << r.field(i);
        return v;
    };
    const bool byKey = def.hasKey() && !(def.flags & orm::TableFlag::KeyNotUnique);
    orm::Record found(def);
    if (byKey) {
        // autoIncColumn() points into def.columns, so the pointer difference is the field's index.
        // It is null when the engine numbers nothing.
        if (id)
            ASSERT_GT(row.field(int(id - def.columns.data())).toInt(), 0) << "new key read back";
        ASSERT_TRUE(dao.findByKeys(chaveDe(row), found));
    } else {
        std::vector<std::unique_ptr<orm::Record>> rows;
        // One new record is asked for per row. Holding them by unique_ptr keeps the returned
        // references valid while the vector grows.
        dao.findWithClauses([&]() -> orm::Record & { return *rows.emplace_back(std::make_unique<orm::Record>(def)); });
        ASSERT_EQ(rows.size(), 1u);
        found = *rows.front();
    }
    compare(row, found);
    if (!byKey) {
        if (!def.hasKey()) {
            EXPECT_THROW(dao.update(found), Error);
        }
        db.command(QStringLiteral("DELETE FROM %1").arg(def.tableName()));
        return;
    }
    // Taken before fill() overwrites key columns that the program writes. With the old key put
    // back, the update finds the row inserted above.
    const QVariantList chave = chaveDe(found);
    fill(found, 1);
    for (int k = 0; k < chaves.size(); ++k)
        found.setField(chaves.at(k), chave.at(k));
    EXPECT_EQ(dao.update(found), 1);
    // Read into a new record, so values left in found cannot hide a column that was not stored.
    orm::Record again(def);
    ASSERT_TRUE(dao.findByKeys(chave, again));
    compare(found, again);
    EXPECT_EQ(dao.remove(again), 1);
    orm::Record gone(def);
    EXPECT_FALSE(dao.findByKeys(chave, gone));
    if (id)
        EXPECT_EQ(gone.field(int(id - def.columns.data())).toInt(), 0);
}

} // namespace vx::test
