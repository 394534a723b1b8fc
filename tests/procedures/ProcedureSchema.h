#pragma once

namespace vx {
class Session;
}

namespace vx::test {

// Creates the tables (from the entity definitions) and the procedures' objects.
void createSchema(Session &session);

} // namespace vx::test
