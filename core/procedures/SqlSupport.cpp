#include "core/procedures/SqlSupport.h"

#include "core/db/Session.h"
#include "core/entities/Tables.h"
#include "core/orm/TableDef.h"

namespace vx::procedures::sql {

namespace {

const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

const orm::ColumnDef *columnOf(const QString &table, const QString &column)
{
    const orm::TableDef *def = entities::findTable(table);
    if (!def)
        return nullptr;
    const int i = def->indexOf(column);
    return i < 0 ? nullptr : &def->columns[std::size_t(i)];
}

} // namespace

QVariant bind(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (value.typeId() == qMetaTypeId<Currency>())
        return value.value<Currency>().toVariant();
    if (value.typeId() == QMetaType::QDateTime)
        return QVariant(value.toDateTime().toString(DateTimeFormat));
    if (value.typeId() == QMetaType::QDate)
        return bindDate(value.toDate());
    if (value.typeId() == QMetaType::LongLong)
        return QVariant(value.toLongLong());
    return value;
}

QVariant bindDate(const QDate &date)
{
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return QVariant(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QVariant fit(const QString &table, const QString &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return value;
    const orm::ColumnDef *c = columnOf(table, column);
    if (!c)
        return value;
    switch (c->sql.kind) {
    case orm::SqlKind::Varchar:
    case orm::SqlKind::Char: {
        const int width = c->sql.length;
        const QString text = value.typeId() == qMetaTypeId<Currency>() ? value.value<Currency>().toInvariantString()
                                                                      : value.toString();
        return QVariant(text.left(width));
    }
    case orm::SqlKind::Integer:
    case orm::SqlKind::SmallInt:
    case orm::SqlKind::BigInt:
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed();
            if (text.isEmpty())
                return {};
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            if (!ok)
                throw Error(QStringLiteral("O valor \"%1\" não é um número inteiro (coluna %2 de %3).")
                                .arg(text, column, table));
            return QVariant(n);
        }
        if (value.typeId() == qMetaTypeId<Currency>())
            return QVariant(value.value<Currency>().truncated(0).raw() / Currency::Scale);
        return value;
    case orm::SqlKind::Numeric:
        if (value.typeId() == qMetaTypeId<Currency>() && c->sql.scale < Currency::Decimals)
            return QVariant::fromValue(value.value<Currency>().roundedHalfAwayFromZero(c->sql.scale));
        return value;
    default:
        return value;
    }
}

QVariant insert(Session &session, const QString &table, const Columns &columns, const QString &returning)
{
    QStringList names;
    QVariantList row;
    for (const auto &[name, value] : columns) {
        names << name;
        row << value;
    }
    const QList<QVariant> keys = insertRows(session, table, names, {row}, returning);
    return keys.isEmpty() ? QVariant() : keys.first();
}

QList<QVariant> insertRows(Session &session, const QString &table, const QStringList &columns,
                           const QList<QVariantList> &rows, const QString &returning)
{
    if (rows.isEmpty())
        return {};
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString tuple = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QStringList tuples;
    QVariantList values;
    for (const QVariantList &row : rows) {
        tuples << tuple;
        for (int i = 0; i < columns.size(); ++i)
            values << bind(fit(table, columns.at(i), row.value(i)));
    }
    QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                       .arg(table, columns.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
    if (!returning.isEmpty())
        text += QStringLiteral(" RETURNING ") + returning;
    QSqlQuery q = session.exec(text, values);
    QList<QVariant> keys;
    if (!returning.isEmpty())
        while (q.next())
            keys << q.value(0);
    q.finish();
    return keys;
}

Currency money(const QVariant &value)
{
    return Currency::fromVariant(value);
}

QVariant moneyOrNull(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return bind(QVariant());
    return bind(QVariant::fromValue(money(value)));
}

QDateTime dateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                               "yyyy-MM-dd HH:mm:ss.zzz"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

QString forUpdate(const Session &session)
{
    return session.dialect().isPostgreSQL() ? QStringLiteral(" FOR UPDATE") : QString();
}

} // namespace vx::procedures::sql
