/*
 * Fills the function table from the on-demand library, then runs mosquitto_lib_init, itself
 * reached through that table.
 */
#include "platform/mqtt/LibMosquitto.h"

namespace vx::platform {

LibMosquitto::LibMosquitto(const OnDemandLibrary &library)
{
    VX_LIBMOSQUITTO_FUNCTIONS(VX_ON_DEMAND_RESOLVE)
    mosquitto_lib_init();
}

const LibMosquitto &libmosquitto()
{
    return onDemand<LibMosquitto>({"libmosquitto", "mosquitto", 1, "mosquitto.dll", true});
}

} // namespace vx::platform
