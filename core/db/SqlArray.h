#pragma once

#include <QMetaType>
#include <QVariantList>

namespace vx {

// A column's worth of values bound as one array parameter, so that many rows
// travel in one statement whose text does not grow with them
// ("… FROM unnest(CAST(? AS BIGINT[]))"). PostgreSQL only: SQLite has no
// arrays, and its statements take the rows as VALUES.
//
// Each value is converted to the element type as the column would take it:
// numbers from their own type or from their decimal text, texts as they are;
// dates and times from their ISO text, or from QDate/QDateTime taken as the
// program's local wall time (the columns keep no zone). A value that has no
// form in the element type is refused with a vx::Error when bound.
struct SqlArray
{
    enum class Element { SmallInt, Integer, BigInt, Numeric, Text, Boolean, Date, Timestamp, Time };

    Element element = Element::Text;
    QVariantList values;
    // The one value bound by itself, as a parameter of the element's type
    // ("CAST(? AS INTEGER)"), in the very form it has inside an array: a
    // value that every row shares is read without an array to take apart.
    bool alone = false;
};

} // namespace vx

Q_DECLARE_METATYPE(vx::SqlArray)
