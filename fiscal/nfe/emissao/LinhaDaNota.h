#pragma once

#include "fiscal/nfe/emissao/ItemDaNota.h"

namespace vx {
class TT_ITENS;
class TT_ITNFS;
}

namespace vx::nfe {

// The 24 vehicle columns of a stored invoice row, both ways.
void GravarVeiculo(TT_ITNFS &linha, const VeiculoDoItem &v);
VeiculoDoItem LerVeiculo(const TT_ITNFS &linha);

// A stored invoice row back as an item of the screen, with its product's
// current price (oldPreco), CEST and bar code; its texts with double blanks
// folded, and its IBS/CBS values computed where none was stored.
ItemDaNota ItemDaLinhaGravada(const TT_ITNFS &linha, const TT_ITENS &produto);
// A text trimmed, with double blanks folded (three passes, as stored texts were cleaned).
QString SemBrancosDobrados(const QString &texto);

} // namespace vx::nfe
