#pragma once

#include <QString>

namespace vx::registers {

// One row of a register as a box lists it: its key and its description,
// trimmed.
struct CodigoEDescricao
{
    int codigo = 0;
    QString descricao;

    bool operator==(const CodigoEDescricao &) const = default;
};

} // namespace vx::registers
