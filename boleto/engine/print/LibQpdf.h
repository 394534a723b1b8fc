#pragma once

#include "core/util/OnDemandLibrary.h"

#include <qpdf/qpdf-c.h>

namespace vx::boleto {

// The functions of qpdf's C interface that protect a boleto's PDF with a
// password, through the library opened the first time one is asked for.
#define VX_LIBQPDF_FUNCTIONS(X) \
    X(qpdf_init) X(qpdf_cleanup) X(qpdf_silence_errors) X(qpdf_read_memory) X(qpdf_init_write_memory) \
    X(qpdf_set_r6_encryption_parameters2) X(qpdf_write) X(qpdf_get_buffer_length) X(qpdf_get_buffer) \
    X(qpdf_get_error) X(qpdf_get_error_full_text)

struct LibQpdf
{
    explicit LibQpdf(const OnDemandLibrary &library) { VX_LIBQPDF_FUNCTIONS(VX_ON_DEMAND_RESOLVE) }
    VX_LIBQPDF_FUNCTIONS(VX_ON_DEMAND_FUNCTION)
};

// libqpdf, opened once per process; throws Error naming the library when it
// cannot be loaded.
const LibQpdf &libqpdf();

} // namespace vx::boleto
