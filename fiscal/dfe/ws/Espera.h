#pragma once

#include <atomic>

namespace vx::dfe {

// Where the web services wait (before and between receipt queries), so that
// tests count the waits instead of sleeping through them.
class TEsperaDFe
{
public:
    virtual ~TEsperaDFe() = default;
    // Waits `ms` milliseconds or until `cancelar` is set; true when cancelled.
    virtual bool Aguardar(int ms, const std::atomic<bool> *cancelar) = 0;
};

// The real wait: the calling (worker) thread sleeps in short slices, so a
// cancellation ends it within a few milliseconds.
class TEsperaReal final : public TEsperaDFe
{
public:
    bool Aguardar(int ms, const std::atomic<bool> *cancelar) override;
};

} // namespace vx::dfe
