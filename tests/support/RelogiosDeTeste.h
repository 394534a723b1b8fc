#pragma once

#include "core/util/Clock.h"

#include <QDateTime>

namespace vx::test {

// The clocks the fixtures set by hand. One definition each for the whole
// test tree: two classes of one name in two fixtures linked into one
// program would share one vtable and one layout, whichever the linker kept.

// A clock standing at a moment the test moves with `set`.
class RelogioFixo final : public Clock
{
public:
    explicit RelogioFixo(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }

private:
    QDateTime m_at;
};

// A clock standing still until the test moves it forward with `avancar`.
class RelogioParado final : public Clock
{
public:
    explicit RelogioParado(QDateTime agora) : m_agora(std::move(agora)) {}
    QDateTime now() const override { return m_agora; }
    void avancar(qint64 ms) { m_agora = m_agora.addMSecs(ms); }

private:
    QDateTime m_agora;
};

} // namespace vx::test
