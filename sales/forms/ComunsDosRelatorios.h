#pragma once

#include "core/util/QtForward.h"

#include <QString>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// What the sales report windows share beside their frame (core/ui's
// PainelDoRelatorio): a read-only grid filled row by row and the brands to
// filter by.

// One row of text cells, the columns from `primeiraADireita` on aligned right;
// `vermelho` paints the whole row red.
void PreencherLinha(QTableWidget *grade, int linha, const QStringList &celulas, int primeiraADireita, bool vermelho = false);

// The products' brands, a blank entry first, keeping the brand chosen
// when it is still there; a failed read says why and leaves the blank.
void CarregarMarcasDosItens(QComboBox *lista, shell::IContextoDoMenu &contexto);

} // namespace vx::sales
