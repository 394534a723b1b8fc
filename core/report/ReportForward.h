#pragma once

// What a report builder's header names only by reference: the session it
// reads from and the report or laid-out document it returns. Declared once so that such a header
// includes neither definition.

namespace vx {
class Session;
}
namespace vx::report {
class Report;
struct Document;
}
