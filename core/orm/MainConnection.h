#pragma once

#include <functional>

namespace vx {
class Session;
}

namespace vx::orm {

// The main data module's connection, for the few entity getters that ask the
// database each time they are read. The main data module registers itself;
// before that (and in tools) the entity layer's own connection is used.
using SessionProvider = std::function<Session &()>;
void SetMainConnectionProvider(SessionProvider provider);
Session &MainConnection();

} // namespace vx::orm
