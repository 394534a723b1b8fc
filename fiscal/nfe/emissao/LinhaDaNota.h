#pragma once

#include "fiscal/nfe/emissao/ItemDaNota.h"

namespace vx {
class TT_ITNFS;
}

namespace vx::nfe {

// The 24 vehicle columns of a stored invoice row, both ways.
void GravarVeiculo(TT_ITNFS &linha, const VeiculoDoItem &v);
VeiculoDoItem LerVeiculo(const TT_ITNFS &linha);

} // namespace vx::nfe
