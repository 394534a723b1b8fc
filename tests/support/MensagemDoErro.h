#pragma once

#include "core/util/Error.h"

#include <QString>

#include <functional>

namespace vx::test {

// The message of the Error that `f` throws; empty when it throws none, so a
// check on the text also fails when the call went through.
inline QString MensagemDoErro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

} // namespace vx::test
