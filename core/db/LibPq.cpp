/*
 * Hands out libpq's function table through the on-demand loader.
 */
#include "core/db/LibPq.h"

namespace vx {

const LibPq &libpq()
{
    return onDemand<LibPq>({"libpq", "pq", 5, "libpq.dll", true});
}

} // namespace vx
