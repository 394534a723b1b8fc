#pragma once

#include <QString>

class QKeyEvent;
class QTableWidget;
class QWidget;

namespace vx::sales {

// What the sales report windows share beside their frame (core/ui's
// PainelDoRelatorio): Enter moving to the next input, and a read-only grid
// filled row by row.

// Enter outside a button moves the focus on; true when it did.
bool EnterPassaAoProximo(QWidget *janela, QKeyEvent *evento);

// One row of text cells, the columns from `primeiraADireita` on aligned right;
// `vermelho` paints the whole row red.
void PreencherLinha(QTableWidget *grade, int linha, const QStringList &celulas, int primeiraADireita, bool vermelho = false);

} // namespace vx::sales
