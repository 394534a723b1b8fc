#pragma once

namespace vx {

// OpenSSL kept whole until the process is gone, before anything uses OpenSSL
// (its first initialisation decides, and anything it is asked for later does
// not change that). The program links no OpenSSL: opening libcrypto's table
// (core/util/LibCrypto.h) does this, and so does opening any library on
// demand that brings OpenSSL with it (LibraryName::bringsOpenSsl). The
// installer, the tests and the stand-ins, which may reach OpenSSL in other
// ways, call this first thing in their main. Throws Error when libcrypto
// cannot be opened.
//
// By default OpenSSL frees its global state in an exit handler, which is
// only sound when no other thread is inside it any more. Qt's threads are
// detached: QThread::wait() and the thread pool's waitForDone() return once
// a thread's work has ended, before the thread has run its exit cleanup, in
// which OpenSSL frees that thread's own state (its random generators, its
// error queue, its entries in OpenSSL's list of threads). A thread that made
// a TLS connection or signed a document could thus still be in that cleanup
// while the exit handler frees the same entries: "double free or corruption"
// or a crash on leaving. Without the handler the state stays to the end and
// the system takes it back with the process.
void ManterOpenSslAteOFimDoProcesso();

} // namespace vx
