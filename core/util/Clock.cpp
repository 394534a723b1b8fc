/*
 * Provides one shared system clock, created on first use.
 */
#include "core/util/Clock.h"

namespace vx {

const SystemClock &SystemClock::instance()
{
    static const SystemClock clock;
    return clock;
}

} // namespace vx
