/*
 * Turns typed inputs into named Parameters by expanding each signature list again, so names and
 * order come from the same list as the struct's fields.
 */
#include "core/procedures/SaleInputs.h"

namespace vx::procedures {

namespace {

template <typename T>
QVariant variantOf(const T &value)
{
    return QVariant::fromValue(value);
}

} // namespace

Parameters SaleItemInputs::named() const
{
    Parameters p;
// Tests whether the optional is set, not its value: a 0 or an empty text is passed on, while an
// unset input is left out of p.
#define VX_NAMED(kind, name, size, scale)                                                                               \
    if (name)                                                                                                           \
        p(#name, variantOf(*name));
    VX_STPGRAVAITEM_INPUTS(VX_NAMED)
#undef VX_NAMED
    return p;
}

Parameters RequisitionInputs::named() const
{
    Parameters p;
#define VX_NAMED(kind, name, size, scale)                                                                               \
    if (name)                                                                                                           \
        p(#name, variantOf(*name));
    VX_STP_INSITSRQV_INPUTS(VX_NAMED)
#undef VX_NAMED
    return p;
}

} // namespace vx::procedures
