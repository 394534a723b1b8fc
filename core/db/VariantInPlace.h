#pragma once

// What a QVariant holds, told in place. The writers ask every value they
// fit and bind (some thousands a sale) for its type and whether it is
// NULL, and QVariant's own typeId() and isNull() are calls into the library
// each time; these read the same answers from the variant itself.

#include <QMetaType>
#include <QVariant>

namespace vx::db {

// As QVariant::typeId().
inline int typeIdOf(const QVariant &v)
{
    const QtPrivate::QMetaTypeInterface *type = v.data_ptr().typeInterface();
    if (!type)
        return QMetaType::UnknownType;
    // A type whose id is not given yet is registered by Qt's own call.
    const int id = type->typeId.loadRelaxed();
    return id != 0 ? id : v.typeId();
}

// As QVariant::isNull(): no value, a value made NULL, or a null pointer.
inline bool isNullOf(const QVariant &v)
{
    const QVariant::Private &d = v.data_ptr();
    if (d.is_null)
        return true;
    const QtPrivate::QMetaTypeInterface *type = d.typeInterface();
    if (!type)
        return true;
    if (type->flags & QMetaType::IsPointer)
        return d.get<void *>() == nullptr;
    return false;
}

} // namespace vx::db
