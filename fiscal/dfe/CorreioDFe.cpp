/*
 * Anchors the mailer interface by defining its virtual destructor out of line.
 */
#include "fiscal/dfe/CorreioDFe.h"

namespace vx::dfe {

ICorreioDFe::~ICorreioDFe() = default;

} // namespace vx::dfe
