#pragma once

#include <functional>

namespace vx::devices {

// Runs a print job (open the port, send, wait for the cutter, close) away
// from the user-interface thread: called there, the job runs on a worker
// thread while the caller's event loop keeps the window painting, and the
// call returns when the job ends, passing on its exception. Called on any
// other thread, the job simply runs there. The job must create, use and
// close its ports itself, since a port belongs to the thread that opened it.
void ExecutarImpressao(const std::function<void()> &trabalho);

} // namespace vx::devices
