/*
 * Loads qpdf on first use and hands out its functions.
 */
#include "boleto/engine/print/LibQpdf.h"

namespace vx::boleto {

const LibQpdf &libqpdf()
{
    return onDemand<LibQpdf>({"libqpdf", "qpdf", 29, "qpdf29.dll"});
}

} // namespace vx::boleto
