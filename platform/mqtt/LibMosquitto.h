#pragma once

#include "core/util/OnDemandLibrary.h"

#include <mosquitto.h>

namespace vx::platform {

// The functions of libmosquitto the MQTT client calls, through the library
// opened when the client first connects (a shop off the digital platform
// never loads it).
#define VX_LIBMOSQUITTO_FUNCTIONS(X) \
    X(mosquitto_lib_init) X(mosquitto_strerror) X(mosquitto_destroy) X(mosquitto_publish) \
    X(mosquitto_subscribe) X(mosquitto_loop) X(mosquitto_reconnect) X(mosquitto_disconnect) X(mosquitto_new) \
    X(mosquitto_threaded_set) X(mosquitto_int_option) X(mosquitto_connect_callback_set) \
    X(mosquitto_disconnect_callback_set) X(mosquitto_publish_callback_set) X(mosquitto_message_callback_set) \
    X(mosquitto_subscribe_callback_set) X(mosquitto_username_pw_set) X(mosquitto_tls_set) \
    X(mosquitto_tls_opts_set) X(mosquitto_tls_insecure_set) X(mosquitto_connect) X(mosquitto_log_callback_set)

struct LibMosquitto
{
    explicit LibMosquitto(const OnDemandLibrary &library);
    VX_LIBMOSQUITTO_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

// libmosquitto, opened and started (mosquitto_lib_init) once per process;
// throws Error naming the library when it cannot be loaded.
const LibMosquitto &libmosquitto();

} // namespace vx::platform
