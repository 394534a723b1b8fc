/*
 * Compares the tables the engines really created with the definitions they were created from.
 * columnsOf() asks the engine's catalogue and expectedType() derives the same thing from a
 * definition; both give lower-case type words in one vocabulary, so the test can compare plain
 * strings.
 */
#include "tests/core/entities/EntityDb.h"

#include <QSqlQuery>

using namespace vx;

namespace {

struct Introspected
{
    QString type;     // normalised: varchar(n), text, integer, bigint, smallint, numeric(p,s), datetime, time, boolean
    bool notNull = false;
};

// What the definition says the engine must hold, in the same words.
QString expectedType(const orm::TableDef &t, const orm::ColumnDef &c, bool postgres)
{
    // A numbered key gets the engine's own type whatever the definition declares. Where the key is
    // not unique the column is an ordinary one and falls through to its declared type.
    if (c.isAutoInc() && !(t.flags & orm::TableFlag::KeyNotUnique))
        return postgres ? QStringLiteral("bigint") : QStringLiteral("integer");
    switch (c.sql.kind) {
    // Char columns are expected as varchar too.
    case orm::SqlKind::Varchar:
    case orm::SqlKind::Char:
        return QStringLiteral("varchar(%1)").arg(c.sql.length);
    case orm::SqlKind::LongText:
        return QStringLiteral("text");
    case orm::SqlKind::Numeric:
        return QStringLiteral("numeric(%1,%2)").arg(c.sql.length).arg(c.sql.scale);
    default:
        return orm::describe(c.sql);
    }
}

// Names are put in upper case as keys, because PostgreSQL folds unquoted names to lower case and
// SQLite keeps them as written.
QHash<QString, Introspected> columnsOf(Session &db, const QString &table, bool postgres)
{
    QHash<QString, Introspected> out;
    if (!postgres) {
        QSqlQuery q = db.exec(QStringLiteral("PRAGMA table_xinfo(%1)").arg(table));
        while (q.next()) {
            QString type = q.value(2).toString().toLower().remove(u' ');
            if (type.startsWith(QLatin1String("integer")))
                type = QStringLiteral("integer");
            // SQLite reports a primary key column in field 5 and need not flag it as NOT NULL in
            // field 3, so either one counts.
            out.insert(q.value(1).toString().toUpper(), {type, q.value(3).toInt() == 1 || q.value(5).toInt() > 0});
        }
        return out;
    }
    // current_schema() keeps out tables of the same name in other schemas.
    QSqlQuery q = db.exec(QStringLiteral("SELECT column_name, data_type, character_maximum_length, numeric_precision, "
                                         "numeric_scale, is_nullable FROM information_schema.columns "
                                         "WHERE table_schema = current_schema() AND lower(table_name) = lower(?)"),
                          {table});
    while (q.next()) {
        const QString dt = q.value(1).toString();
        QString type;
        // "timestamp" has to be tested before "time", since it begins with the same letters and
        // would otherwise be taken for a time column.
        if (dt == u"character varying")
            type = QStringLiteral("varchar(%1)").arg(q.value(2).toInt());
        else if (dt == u"numeric")
            type = QStringLiteral("numeric(%1,%2)").arg(q.value(3).toInt()).arg(q.value(4).toInt());
        else if (dt.startsWith(QLatin1String("timestamp")))
            type = QStringLiteral("datetime");
        else if (dt.startsWith(QLatin1String("time")))
            type = QStringLiteral("time");
        else
            type = dt;
        out.insert(q.value(0).toString().toUpper(), {type, q.value(5).toString() == u"NO"});
    }
    return out;
}

class SchemaTest : public test::EntityDbTest
{
};

// Both engines' tables come from the same definitions: what each engine
// reports of every table matches the definition column by column.
TEST_P(SchemaTest, IntrospectedColumnsMatchTheDefinitions)
{
    for (const orm::TableDef *t : entities::allTables()) {
        const QHash<QString, Introspected> cols = columnsOf(db(), t->tableName(), isPostgres());
        // Catches a column that only the engine has; the loop below finds those missing from it.
        EXPECT_EQ(cols.size(), t->columnCount()) << t->table;
        for (const orm::ColumnDef &c : t->columns) {
            const auto it = cols.find(c.bareColumnName().toUpper());
            // Stops the test here, because the checks that follow dereference the iterator.
            ASSERT_NE(it, cols.end()) << t->table << "." << c.property;
            // On SQLite the type of a generated column is not compared, though the column must
            // still exist.
            if (isPostgres() || !c.has(orm::ColumnFlag::Generated)) {
                QString want = expectedType(*t, c, isPostgres());
                if (!isPostgres() && c.sql.kind == orm::SqlKind::DateTime)
                    want = QStringLiteral("datetime");
                EXPECT_EQ(it->type, want) << t->table << "." << c.property;
            }
            if (c.isKey() && !(t->flags & orm::TableFlag::KeyNotUnique)) {
                EXPECT_TRUE(it->notNull) << t->table << "." << c.property << " is a key";
            }
        }
    }
}

VX_DB_TEST_SUITE(SchemaTest);

} // namespace
