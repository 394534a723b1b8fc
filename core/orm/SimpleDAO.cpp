/*
 * Turns records into parameterised SELECT, INSERT, UPDATE and DELETE statements and result rows
 * back into records, driven by the column definitions. Outgoing record values pass through
 * toParameter, incoming ones through fromColumn, so a change to how one stores a type usually
 * needs a matching change in the other. Find clauses are checked as they are added, gathered in
 * m_clauses, joined by selectSql and emptied when the find ends. Key lookups and writes use
 * positional marks, so their value lists must be filled in the same order as the SQL text; clause
 * finds use named parameters.
 */
#include "core/orm/SimpleDAO.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SecretBox.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vx::orm {

namespace {

// A program-written fragment never needs a statement separator or a comment;
// refusing them outside quoted literals keeps a fragment to one statement.
void checkFragment(const QString &text)
{
    // Holds the quote character that is open, or null outside quotes. A doubled quote closes and
    // reopens at once, so in 'a'';b' the semicolon still counts as quoted.
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == u'\'' || ch == u'"') {
            quote = ch;
            continue;
        }
        // At the last character `next` is null, so a lone trailing '-' or '/' passes. Two
        // fragments cannot form a comment mark between them, since append() puts a space at the
        // join.
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (ch == u';' || (ch == u'-' && next == u'-') || (ch == u'/' && next == u'*'))
            throw Error(QStringLiteral("Cláusula SQL inválida: não pode conter ';' nem comentários."), text);
    }
    // An open quote would swallow the keywords and clauses that selectSql puts after this
    // fragment.
    if (!quote.isNull())
        throw Error(QStringLiteral("Cláusula SQL inválida: aspas sem fechamento."), text);
}

QVariant nullValue()
{
    // A null variant that still carries the text type, bound as SQL NULL and distinct from the
    // empty text.
    return QVariant(QMetaType::fromType<QString>());
}

bool isZeroDateTime(const QDateTime &dt)
{
    return !dt.isValid() || dt == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString decimalText(double v, int decimals)
{
    // The caller passes writeScale(), which is at least Currency::Decimals, so this branch handles
    // exactly that count and larger scales go to the line below.
    if (decimals <= Currency::Decimals)
        return Currency::fromDouble(v).roundedHalfAwayFromZero(decimals).toInvariantString(Currency::Decimals);
    // Format 'f' gives plain digits with a point and no exponent: 0.5 at six decimals becomes
    // 0.500000.
    return QString::number(v, 'f', decimals);
}

// Decimals written for an amount: four, or the column's scale when it keeps more.
int writeScale(const ColumnDef &c)
{
    // A Numeric column of scale 6 is written with six decimals; one of scale 2 still gets four, so
    // 1.2345 is not cut to two here.
    if (c.sql.kind == SqlKind::Numeric && c.sql.scale > Currency::Decimals)
        return c.sql.scale;
    return Currency::Decimals;
}

QVariant bindable(const QVariant &value)
{
    // Parameters given to clauses: amounts as exact text, dates to the second.
    if (value.typeId() == qMetaTypeId<Currency>())
        return value.value<Currency>().toVariant();
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        // No date becomes NULL, and in SQL a comparison with = NULL matches no row; a condition
        // looking for missing dates needs IS NULL.
        return isZeroDateTime(dt) ? nullValue() : QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd"))) : nullValue();
    // A null QString would be bound as NULL and match nothing, while toParameter stores missing
    // text as the empty text.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

} // namespace

void Clauses::append(QString &clause, const QString &text)
{
    // Blank text leaves the clause empty, so selectSql omits its keyword too.
    if (text.trimmed().isEmpty())
        return;
    checkFragment(text);
    // Fragments are joined by a space alone: "A = 1" followed by "B = 2" gives "A = 1 B = 2", so
    // the second one has to bring its own AND or comma.
    if (!clause.isEmpty())
        clause += u' ';
    clause += text;
}

void Clauses::param(const QString &name, const QVariant &value)
{
    // ":valor" and "valor" are the same key, and a second value under one name replaces the first.
    QString key = name.startsWith(u':') ? name.mid(1) : name;
    m_params.insert(key, bindable(value));
}

void Clauses::clear()
{
    m_fields.clear();
    m_join.clear();
    m_where.clear();
    m_groupBy.clear();
    m_orderBy.clear();
    m_params.clear();
}

DaoCore::DaoCore(std::shared_ptr<TSimpleQuery> query, const TableDef &def) : m_query(std::move(query)), m_def(&def)
{
    // Checked once here, so the other methods use the query and the table name without testing
    // them.
    if (!m_query)
        throw Error(QStringLiteral("O acesso a dados foi criado sem conexão."));
    if (def.isRecord())
        throw Error(QStringLiteral("A classe %1 não corresponde a uma tabela.").arg(def.classNameString()));
}

DaoCore::~DaoCore() = default;

QVariant DaoCore::toWrittenParameter(const ColumnDef &c, QStringView table, const QVariant &raw)
{
    // What the column cannot hold is refused on both engines alike, the
    // column named; the conditions of a find or delete are not (a code too
    // large for its column finds nothing).
    RecusarValorQueNaoCabe(c, table, raw);
    // The check has seen the raw value, before any hashing, encryption or formatting done here.
    return toParameter(c, raw);
}

QVariant DaoCore::toParameter(const ColumnDef &c, const QVariant &raw)
{
    // Conversion comes first, so the cases below can rely on the property's type; NULL has already
    // become the initial value.
    const QVariant v = convertTo(c.type, raw, c.property);
    switch (c.type) {
    case ValueType::String: {
        QString s = v.toString();
        if (s.isNull())
            s = QStringLiteral("");
        // The isHash and isEncrypted tests keep a stored form from being processed twice. A
        // password is read back as its hash, so updating an unchanged record must write that same
        // hash again.
        if (c.isPassword() && !s.isEmpty() && !PasswordHash::isHash(s))
            s = PasswordHash::hash(s);
        else if (c.isSecret() && !s.isEmpty() && !SecretBox::isEncrypted(s))
            s = SecretBox::encrypt(s);
        return QVariant(s);
    }
    case ValueType::Integer:
        return QVariant(v.toInt());
    case ValueType::SmallInt:
        return QVariant(int(v.value<qint16>()));
    case ValueType::Currency:
        // Sent as text so the amount does not pass through binary floating point on its way to the
        // driver.
        return QVariant(v.value<Currency>().toInvariantString(Currency::Decimals));
    case ValueType::Double:
    case ValueType::Real:
        return QVariant(decimalText(v.toDouble(), writeScale(c)));
    case ValueType::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (isZeroDateTime(dt))
            return nullValue();
        // Milliseconds are dropped: 12:30:45.900 is bound as 12:30:45.
        return QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    case ValueType::Time: {
        const QTime t = v.toTime();
        // Midnight counts as no time, so 00:00:00 is stored as NULL.
        if (!t.isValid() || t == QTime(0, 0))
            return nullValue();
        return QVariant(t.toString(QStringLiteral("HH:mm:ss")));
    }
    case ValueType::Boolean:
        return QVariant(v.toBool());
    }
    return v;
}

QVariant DaoCore::fromColumn(const ColumnDef &c, const QVariant &value)
{
    // Secrets are decrypted here and encrypted again by toParameter; password hashes stay as they
    // are. For a column of scale 2, an amount read as 10.1199 becomes 10.12.
    QVariant v = convertTo(c.type, value, c.property);
    if (c.type == ValueType::String && c.isSecret())
        v = SecretBox::decrypt(v.toString());
    else if (c.type == ValueType::Currency && c.sql.kind == SqlKind::Numeric && c.sql.scale < Currency::Decimals)
        // SQLite keeps amounts as binary floating point: round back to the column's scale.
        v = QVariant::fromValue(v.value<Currency>().roundedHalfAwayFromZero(c.sql.scale));
    return v;
}

void DaoCore::requireKey(const char *operation) const
{
    // With no key column keyCondition returns an empty text, which would leave the WHERE without a
    // condition.
    if (!m_def->hasKey())
        throw Error(QStringLiteral("A tabela %1 não tem chave: %2 não é possível por esta classe.")
                        .arg(m_def->tableName(), QString::fromUtf8(operation)));
}

QString DaoCore::keyCondition(QVariantList &values, const Record *record, const QVariantList *keys) const
{
    // Values come from `record` when it is given, otherwise from `keys`, which must then not be
    // null. They are appended to `values`, after whatever the caller has already put there.
    QStringList parts;
    int k = 0;
    for (int i = 0; i < m_def->columnCount(); ++i) {
        const ColumnDef &c = m_def->columns[std::size_t(i)];
        if (!c.isKey())
            continue;
        parts << c.columnName() + QStringLiteral(" = ?");
        QVariant v;
        // With two key columns, keys {5} compares both with 5, while {5, 9} compares the first
        // with 5 and the second with 9. `k` counts key columns, whereas `i` counts all columns.
        if (record)
            v = record->field(i);
        else if (keys->size() == 1)
            v = keys->at(0);
        else
            v = keys->value(k);
        values << toParameter(c, v);
        ++k;
    }
    return parts.join(QStringLiteral(" AND "));
}

void DaoCore::fillFrom(QSqlQuery &q, Record &into) const
{
    // Columns are matched by name, not position, so custom field lists and joins work in any
    // order. Names outside the definition are skipped, and when a name occurs twice the later
    // column wins.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const int index = m_def->indexOf(rec.fieldName(i));
        if (index < 0)
            continue;
        into.setField(index, fromColumn(m_def->columns[std::size_t(index)], q.value(i)));
    }
}

namespace {
QString columnList(const TableDef &def)
{
    QStringList cols;
    for (const ColumnDef &c : def.columns)
        if (c.isSelected())
            cols << c.columnName();
    return cols.join(QStringLiteral(", "));
}
} // namespace

bool DaoCore::findByKey(const QVariant &key, Record &into)
{
    return findByKeys(QVariantList{key}, into);
}

bool DaoCore::findByKeys(const QVariantList &keys, Record &into)
{
    requireKey("a busca pela chave");
    QVariantList values;
    const QString where = keyCondition(values, nullptr, &keys);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columnList(*m_def), m_def->tableName(), where);
    QSqlQuery q = session().exec(sql, values);
    // Removes what an earlier use left in the record, so a miss leaves initial values and a hit
    // keeps no old value in a property that was not selected.
    into.clear();
    const bool found = q.next();
    if (found)
        fillFrom(q, into);
    q.finish();
    return found;
}

QString DaoCore::selectSql() const
{
    // Custom fields replace the whole column list; properties they leave out stay at whatever the
    // record already holds.
    QString sql = QStringLiteral("SELECT ") +
                  (m_clauses.fields().trimmed().isEmpty() ? columnList(*m_def) : m_clauses.fields()) +
                  QStringLiteral(" FROM ") + m_def->tableName();
    // No keyword is added for a join, unlike the clauses below, so its text must include JOIN
    // itself.
    if (!m_clauses.join().isEmpty())
        sql += u' ' + m_clauses.join();
    if (!m_clauses.where().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_clauses.where();
    if (!m_clauses.groupBy().isEmpty())
        sql += QStringLiteral(" GROUP BY ") + m_clauses.groupBy();
    if (!m_clauses.orderBy().isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_clauses.orderBy();
    return sql;
}

void DaoCore::findWithClauses(const std::function<Record &()> &next)
{
    // The destructor also runs when building or executing the select throws. Clauses left behind
    // would be appended to by the next find on this DAO.
    struct ClearAfter
    {
        Clauses &c;
        ~ClearAfter() { c.clear(); }
    } clearAfter{m_clauses};
    const QString sql = selectSql();
    QSqlQuery q = m_clauses.params().isEmpty() ? session().exec(sql) : session().execNamed(sql, m_clauses.params());
    // next() is called after a row has been fetched, so an empty result adds no entity to the
    // caller's list.
    while (q.next())
        fillFrom(q, next());
    q.finish();
}

void DaoCore::runComputedReads(Record &record)
{
    // Stores the computed value in the record itself, replacing what the caller had set, so the
    // record and the row agree after the write.
    for (int i = 0; i < m_def->columnCount(); ++i) {
        const ColumnDef &c = m_def->columns[std::size_t(i)];
        if (c.hooks && c.hooks->computedRead && c.isWritten())
            record.setField(i, c.hooks->computedRead(session()));
    }
}

void DaoCore::insert(Record &record)
{
    // Must run before the loop, which reads its values from the record.
    runComputedReads(record);
    QStringList cols;
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < m_def->columnCount(); ++i) {
        const ColumnDef &c = m_def->columns[std::size_t(i)];
        if (!c.isWritten())
            continue;
        cols << c.columnName();
        marks << QStringLiteral("?");
        values << toWrittenParameter(c, m_def->tableName(), record.field(i));
    }
    // With no written column, the other form would produce empty parentheses, so the database is
    // asked for a row of defaults.
    QString sql = cols.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_def->tableName())
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(m_def->tableName(), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const ColumnDef *identity = m_def->autoIncColumn();
    if (!identity) {
        session().command(sql, values);
        return;
    }
    // The new key comes back in the same round trip, so callers need no
    // MAX() query (which two terminals inserting at once would get wrong).
    sql += QStringLiteral(" RETURNING ") + identity->columnName();
    QSqlQuery q = session().exec(sql, values);
    // The pointer's distance from the first column is the property's index: the third column gives
    // 2.
    if (q.next())
        record.setField(int(identity - m_def->columns.data()), q.value(0));
    q.finish();
}

int DaoCore::update(Record &record)
{
    requireKey("a alteração");
    runComputedReads(record);
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_def->columnCount(); ++i) {
        const ColumnDef &c = m_def->columns[std::size_t(i)];
        if (!c.isWritten())
            continue;
        sets << c.columnName() + QStringLiteral(" = ?");
        values << toWrittenParameter(c, m_def->tableName(), record.field(i));
    }
    // An empty SET list is not valid SQL, so nothing is sent and no row counts as changed.
    if (sets.isEmpty())
        return 0;
    // Appends the key values after the SET values, matching the order of the marks: two written
    // columns and one key give {a, b, key}. The key is read from the record as it stands, so
    // changing a key field beforehand aims the update at another row.
    const QString where = keyCondition(values, &record, nullptr);
    return session().command(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_def->tableName(), sets.join(QStringLiteral(", ")), where),
        values);
}

int DaoCore::remove(const Record &record)
{
    // Refused before any SQL is built. Computed reads do not run here, since the key values alone
    // select the row.
    requireKey("a exclusão");
    QVariantList values;
    const QString where = keyCondition(values, &record, nullptr);
    return session().command(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_def->tableName(), where), values);
}

} // namespace vx::orm
