#pragma once

// The classes the issue headers name only by pointer or reference: the
// database session, the bank and company records and the boleto component,
// declared once so that a header need not include their definitions.

namespace vx {
class Session;
class TT_BCO;
class TT_EMP;
} // namespace vx

namespace vx::boleto {
class Boleto;
} // namespace vx::boleto
