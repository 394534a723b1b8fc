#pragma once

#include <QDateTime>

namespace vx::nfse {

// The moment a provider stamps its next message with; empty: now. Tests
// fix it, so a stamped message is the same on every run.
struct MomentoDaMensagem
{
    QDateTime Momento;
    QDateTime Agora() const { return Momento.isValid() ? Momento : QDateTime::currentDateTime(); }
};

} // namespace vx::nfse
