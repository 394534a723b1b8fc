/*
 * Keeps one cache of shaped lines per thread, built on that thread's first call.
 */
#include "core/report/ShapedLines.h"

namespace vx::report {

ShapedLines &shapedForPdfs()
{
    thread_local ShapedLines shaped;
    return shaped;
}

} // namespace vx::report
