#pragma once

#include "core/orm/DefMacros.h"
#include "core/orm/TableDef.h"
#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

namespace vx::orm {

// The base of every entity class and plain record: one value per property of
// its definition, held with the property's type. A new record holds the
// initial values (empty text, 0, no date, false) with the normalising setters
// applied, so a property with a normalised initial value starts with it.
//
// The typed accessors (DEEMP(), SetDEEMP()) come from the definition file;
// field()/setField() reach the same values by index or name, as the data
// access layer and generic screens do.
class Record
{
public:
    explicit Record(const TableDef &def);
    virtual ~Record();
    Record(const Record &) = default;
    Record &operator=(const Record &other);

    const TableDef &tableDef() const { return *m_def; }
    int fieldCount() const { return int(m_values.size()); }

    // The value with the property's type: QString, int, qint16, vx::Currency,
    // double, QDateTime, QTime or bool.
    QVariant field(int index) const { return m_values.at(index); }
    // Converts `value` to the property's type (as a read from the database
    // does) and applies the property's normalising setter. A value that cannot
    // be converted raises vx::Error.
    void setField(int index, const QVariant &value);
    // By property name, ignoring case; false when the record has no such property.
    bool setField(QStringView name, const QVariant &value);
    QVariant field(QStringView name) const;

    // Back to the initial values.
    void clear();

protected:
    template<typename T>
    T fieldAs(int index) const
    {
        return m_values.at(index).value<T>();
    }

private:
    const TableDef *m_def;
    QList<QVariant> m_values;
};

// The initial value of a property type.
QVariant initialValue(ValueType type);
// A value converted to a property type: NULL gives the initial value; text
// that does not hold a number raises vx::Error for a numeric property.
QVariant convertTo(ValueType type, const QVariant &value, const char *property = nullptr);

} // namespace vx::orm
