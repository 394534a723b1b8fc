/*
 * Holds report rows in memory, or hands reads on to a callback. Table rows are plain value lists,
 * matched to the field names by position at each read.
 */
#include "core/report/DataSource.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vx::report {

TableDataSource::TableDataSource(QStringList fields)
    : m_fields(std::move(fields))
{
}

std::shared_ptr<TableDataSource> TableDataSource::fromQuery(QSqlQuery &query)
{
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    auto source = std::make_shared<TableDataSource>(names);
    // Reading goes on from the query's current position, so a query already stepped forward gives
    // only the rows after it.
    while (query.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << query.value(i);
        source->addRow(row);
    }
    return source;
}

void TableDataSource::addRow(const QVariantList &values)
{
    m_rows.append(values);
}

QVariant TableDataSource::value(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // The first of several fields with the same name wins. A row shorter than the field list gives
    // null for the fields it lacks.
    qsizetype column = -1;
    for (qsizetype i = 0; i < m_fields.size() && column < 0; ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            column = i;
    if (column < 0 || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}

CallbackDataSource::CallbackDataSource(int rowCount, ValueFn value)
    : m_count(rowCount), m_value(std::move(value))
{
}

} // namespace vx::report
