#pragma once

#include "core/util/QtForward.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace vx::report {

// Records a report walks. Random access, so that group breaks, group totals
// and "previous record" values need no second query. Field names are
// matched without regard to letter case.
class DataSource
{
public:
    virtual ~DataSource() = default;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString &field) const = 0;
};

// Rows held in memory: the usual source, filled from a query or by code.
class TableDataSource : public DataSource
{
public:
    explicit TableDataSource(QStringList fields = {});
    // Reads every row of an executed query (the report owns a snapshot).
    static std::shared_ptr<TableDataSource> fromQuery(QSqlQuery &query);

    void addRow(const QVariantList &values); // in the order of fields()
    const QStringList &fields() const { return m_fields; }

    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

// Rows computed on demand: a document's items, a list of titles.
class CallbackDataSource : public DataSource
{
public:
    using ValueFn = std::function<QVariant(int row, const QString &field)>;
    CallbackDataSource(int rowCount, ValueFn value);
    int rowCount() const override { return m_count; }
    QVariant value(int row, const QString &field) const override { return m_value(row, field); }

private:
    int m_count;
    ValueFn m_value;
};

} // namespace vx::report
