#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <span>

namespace vx {
class Session;
}

namespace vx::orm {

// The type of an entity property: what the program holds in memory.
enum class ValueType : std::uint8_t {
    String,   // QString; a flag holds "S" or "N"
    Integer,  // 32-bit signed
    SmallInt, // 16-bit signed
    Currency, // vx::Currency, four decimals
    Double,   // 64-bit floating point
    Real,     // 64-bit floating point (declared Real by the original)
    DateTime, // QDateTime; invalid means "no date" and is written as NULL
    Time,     // QTime; invalid or midnight means "no time" and is written as NULL
    Boolean,
};

// The logical SQL type of a column; the DDL of each engine comes from it.
enum class SqlKind : std::uint8_t {
    Varchar,  // bounded text
    Char,     // fixed-width text of the original (stored as bounded text here)
    LongText, // unbounded text
    Integer,
    SmallInt,
    BigInt,
    Numeric,  // NUMERIC(length, scale)
    DateTime,
    Date,
    Time,
    Boolean,
    Binary,   // bytes stored as they are (photos): BLOB on SQLite, BYTEA on PostgreSQL
};

struct SqlType
{
    SqlKind kind = SqlKind::Integer;
    std::uint16_t length = 0; // characters of text, precision of numerics
    std::uint8_t scale = 0;   // decimals of numerics
    // The original fixed no width: this one was chosen for what the column
    // holds. Kept apart so a reader can tell given widths from chosen ones.
    bool chosen = false;

    friend constexpr bool operator==(const SqlType &, const SqlType &) = default;
};

// Marks of a column, as bits.
namespace ColumnFlag {
enum : std::uint32_t {
    None = 0,
    Key = 1u << 0,      // part of the key: condition of update, delete and find by key
    AutoInc = 1u << 1,  // the database assigns the value; never inserted or updated
    Ignore = 1u << 2,   // takes part in no generated statement
    Unmarked = 1u << 3, // no column mark: the column has the property's name
    Public = 1u << 4,   // a public (not published) property that is mapped all the same
    Password = 1u << 5, // stored only as a salted slow hash (PasswordHash)
    Secret = 1u << 6,   // encrypted at rest (SecretBox); the program needs it back
    Generated = 1u << 7, // computed by the database: read, never written
    NotNull = 1u << 8,
    SchemaOnly = 1u << 9, // in the schema's DDL only: a column of the table the entity does not map
};
}

// The key of another table that a column holds (its reference mark): the
// table and the key column, as the definitions name them. Deleting a row of
// that table must first ask every column marked with its key.
struct KeyRef
{
    const char *table = nullptr;
    const char *column = nullptr;

    bool isSet() const { return table && *table && column && *column; }
    QString tableName() const { return QString::fromLatin1(table ? table : ""); }
    QString columnName() const { return QString::fromLatin1(column ? column : ""); }
    // The same key, ignoring case.
    bool names(QStringView table, QStringView column) const;
};

// A column of a table, by name: where a reference to a key is kept.
struct ColumnRef
{
    QString table;
    QString column;
    friend bool operator==(const ColumnRef &, const ColumnRef &) = default;
};

// Hooks of the few properties whose setter or getter does more than store.
struct ColumnHooks
{
    // Applied to every value stored into the property, the DAO's reads included.
    QVariant (*normalise)(const QVariant &value) = nullptr;
    // A getter that asks the database each time; the DAO calls it with its own
    // connection when it writes the entity, and stores the result.
    QVariant (*computedRead)(Session &session) = nullptr;
};

struct ColumnDef
{
    const char *property = nullptr; // the property's name, in the case declared
    const char *column = nullptr;   // the column mark; may be a quoted identifier ("\"DESC\"")
    ValueType type = ValueType::String;
    SqlType sql;
    std::uint32_t flags = 0;
    const char *defaultSql = nullptr; // portable SQL literal, or null for none
    const ColumnHooks *hooks = nullptr;
    KeyRef references; // the key of another table this column holds; unset for none

    QString propertyName() const { return QString::fromLatin1(property); }
    // The column as statements name it (quoted identifiers keep their quotes).
    QString columnName() const { return QString::fromLatin1(column ? column : property); }
    // The column's name without identifier quotes, as result sets and catalogs give it.
    QString bareColumnName() const;

    bool has(std::uint32_t flag) const { return (flags & flag) != 0; }
    bool isKey() const { return has(ColumnFlag::Key); }
    bool isAutoInc() const { return has(ColumnFlag::AutoInc); }
    bool isIgnored() const { return has(ColumnFlag::Ignore); }
    bool isPassword() const { return has(ColumnFlag::Password); }
    bool isSecret() const { return has(ColumnFlag::Secret); }
    bool refersTo(QStringView table, QStringView column) const { return references.names(table, column); }
    // Holds the code of a product (T_ITENS.CDITEM): merging two products moves it.
    bool isProductCode() const { return refersTo(u"T_ITENS", u"CDITEM"); }
    // Never shown in grids, lookups or logs.
    bool isHidden() const { return has(ColumnFlag::Password | ColumnFlag::Secret); }
    // Read by finds.
    bool isSelected() const { return !isIgnored(); }
    // Written by inserts and updates.
    bool isWritten() const { return !has(ColumnFlag::Ignore | ColumnFlag::AutoInc | ColumnFlag::Generated); }
};

namespace TableFlag {
enum : std::uint32_t {
    View = 1u << 0,         // a view of the database: found, never created by the DDL
    PlainRecord = 1u << 1,  // a plain record with no table: never given to a DAO
    KeyNotUnique = 1u << 2, // key marks on a column whose values repeat: no primary key in the DDL
    Secondary = 1u << 3,    // a second class over a table whose definition another class owns
};
}

struct TableDef
{
    const char *className = nullptr; // "TT_EMP"
    const char *scope = nullptr;     // namespace of a class that exists twice, else null
    const char *table = nullptr;     // the table mark; null for plain records
    std::span<const ColumnDef> columns;
    std::uint32_t flags = 0;
    // What the schema holds beyond the entity (VX_SCHEMA, VX_SCHEMA_DEFAULT):
    // columns the entity does not map, and defaults and NOT NULL the schema
    // gives to columns it maps (named like them; no type of their own). Only
    // the schema's DDL takes them; the entity's statements never see them.
    std::span<const ColumnDef> schemaColumns = {};
    std::span<const ColumnDef> schemaDefaults = {};

    QString classNameString() const { return QString::fromLatin1(className); }
    // "Entidades::TT_COLETA" for a scoped class, else the class name.
    QString qualifiedName() const;
    QString tableName() const { return QString::fromLatin1(table ? table : ""); }

    bool isView() const { return flags & TableFlag::View; }
    bool isRecord() const { return (flags & TableFlag::PlainRecord) || !table || !*table; }
    bool isSecondary() const { return flags & TableFlag::Secondary; }
    bool hasKey() const;
    const ColumnDef *autoIncColumn() const;
    // Index of the column whose property or column name equals `name`, ignoring
    // case (identifier quotes ignored); -1 when none.
    int indexOf(QStringView name) const;
    int columnCount() const { return int(columns.size()); }
};

// Every column of `tables` whose reference mark names the key `table`.`column`
// (ignoring case), in the tables' order; the key column itself, views and
// plain records are left out.
QList<ColumnRef> referencesTo(const QList<const TableDef *> &tables, QStringView table, QStringView column);

// Refuses, naming the column, a value it cannot hold on either engine: an
// integer outside its type's range, a number with more digits before the
// point than its precision leaves, a text with a NUL character (PostgreSQL
// would refuse the first two with the server's English text and cut the
// text at the NUL; SQLite would keep all three). A text wider than the
// column is not refused here: the writers cut it to the width. NULL, an
// expression and a value that is no number for a numeric column pass (the
// writers refuse the last with a message of their own).
void RecusarValorQueNaoCabe(const ColumnDef &column, QStringView table, const QVariant &value);

// Text of the SQL type for messages and tests: "varchar(40)", "numeric(18,4)".
QString describe(const SqlType &type);
QString describe(ValueType type);

} // namespace vx::orm
