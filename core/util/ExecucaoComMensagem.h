#pragma once

#include <functional>

namespace vx {

// Runs one action a screen asked for; a refusal (an Error) is shown to the
// user in the standard box and false comes back, so the screen keeps what was
// typed and stops there. True when the action went through.
bool ExecutarMostrandoErro(const std::function<void()> &acao);

} // namespace vx
