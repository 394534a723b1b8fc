#pragma once

// Helpers for the .cpp files that define code tables; not part of the public
// interface.

#include "fiscal/dfe/codes/CodeTable.h"

#include <array>

namespace vx::dfe::detail {

template <class E> constexpr int ord(E v) { return int(v); }

template <class E> E fromRows(bool &ok, const QString &s, CodeRows rows)
{
    return E(StrToEnumeradoUltimo(ok, s, rows));
}

// Rows whose members are the positions of the codes, in order.
template <std::size_t N> constexpr std::array<CodeRow, N> rowsOf(const char16_t *const (&codes)[N])
{
    std::array<CodeRow, N> rows{};
    for (std::size_t i = 0; i < N; ++i)
        rows[i] = CodeRow{codes[i], int(i)};
    return rows;
}

} // namespace vx::dfe::detail
