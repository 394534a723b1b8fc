#pragma once

// What a QVariant holds, told in place. The writers ask every value they
// fit and bind (some thousands a sale) for its type and whether it is
// NULL, and QVariant's own typeId() and isNull() are calls into the library
// each time; these read the same answers from the variant itself.

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QVariant>

#include <new>
#include <type_traits>

namespace vx::db {

// As QVariant::typeId().
Q_ALWAYS_INLINE int typeIdOf(const QVariant &v)
{
    const QtPrivate::QMetaTypeInterface *type = v.data_ptr().typeInterface();
    if (!type)
        return QMetaType::UnknownType;
    // A type whose id is not given yet is registered by Qt's own call.
    const int id = type->typeId.loadRelaxed();
    return id != 0 ? id : v.typeId();
}

// As QVariant::isNull(): no value, a value made NULL, or a null pointer.
Q_ALWAYS_INLINE bool isNullOf(const QVariant &v)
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

// A copy of `from` made into `to`, a variant that holds nothing (made
// empty, or sized into a list): the same copy as QVariant's own, without a
// call into the library for the values a sale copies most. A number, a
// date, a time and the `Plain` types (trivially copyable, registered) are
// copied as their bytes, a text by its own copy; any other value, and one
// held shared, by QVariant's assignment.
template <typename... Plain>
Q_ALWAYS_INLINE void copyInto(QVariant &to, const QVariant &from)
{
    static_assert((std::is_trivially_copyable_v<Plain> && ...));
    static_assert(std::is_trivially_copyable_v<QDate> && std::is_trivially_copyable_v<QTime>);
    QVariant::Private &t = to.data_ptr();
    const QVariant::Private &f = from.data_ptr();
    Q_ASSERT(!t.typeInterface());
    const QtPrivate::QMetaTypeInterface *type = f.typeInterface();
    if (!type) {
        t = f;
        return;
    }
    if (!f.is_shared) {
        const int id = type->typeId.loadRelaxed();
        switch (id) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QDate:
        case QMetaType::QTime:
            t = f;
            return;
        case QMetaType::QString:
            t = f;
            new (t.data.data) QString(*reinterpret_cast<const QString *>(f.data.data));
            return;
        default:
            if (id != 0 && ((id == qMetaTypeId<Plain>()) || ...)) {
                t = f;
                return;
            }
        }
    }
    to = from;
}

// A variant holding `value`, of a registered type copied as its bytes and
// kept in the variant's own room: what QVariant::fromValue makes, without
// a call into the library (a sale makes some hundred amounts).
template <typename T>
Q_ALWAYS_INLINE QVariant variantOf(const T &value)
{
    static_assert(std::is_trivially_copyable_v<T> && QVariant::Private::CanUseInternalSpace<T>);
    static const QMetaType type = [] {
        const QMetaType made = QMetaType::fromType<T>();
        // Its id given now, as the library's own making of a variant does.
        (void)made.id();
        return made;
    }();
    QVariant v;
    QVariant::Private &d = v.data_ptr();
    d = QVariant::Private(type);
    d.set(value);
    return v;
}

// `from` moved into `to`, a variant that holds nothing; `from` is left
// empty, as QVariant's own move leaves it.
inline void moveInto(QVariant &to, QVariant &&from) noexcept
{
    Q_ASSERT(!to.data_ptr().typeInterface());
    to.data_ptr() = from.data_ptr();
    from.data_ptr() = QVariant::Private();
}

} // namespace vx::db
