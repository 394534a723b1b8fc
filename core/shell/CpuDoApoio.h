#pragma once

#include <functional>
#include <thread>

namespace vx::shell {

// The start's helper threads (the fonts' reading, the connection opened
// ahead) do work the main thread needs later, not now. Linux puts a new
// thread on the CPU of the thread that made it, where the two then take turns
// for milliseconds while other CPUs stand idle: the main thread, runnable,
// waits behind its own helper, or the helper waits a whole tick behind the
// main thread before its first instruction. A helper therefore keeps off its
// creator's CPU, where the process may run on any other.

// Starts `corpo` on a new thread whose CPUs are the process's less the
// caller's current one. Where that would leave none, where the system does
// not say which CPU the caller is on, or where it refuses, the thread runs
// wherever the system puts it, as any other.
std::thread IniciarForaDaCpuAtual(std::function<void()> corpo);

// The same, kept off `cpu` (a CPU number; -1 for none known).
std::thread IniciarForaDaCpu(int cpu, std::function<void()> corpo);

} // namespace vx::shell
