#pragma once

#include <QString>

class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace vx::sales {

// What the sales report windows share: a "dd/mm/aaaa" box, their button bar,
// Enter moving to the next input, and a read-only grid filled row by row.

QLineEdit *CaixaDeDataDoRelatorio(QWidget *dono, const char *nome);

// A button of the bar (never the default one, so Enter stays an input's).
QPushButton *BotaoDoRelatorio(QWidget *dono, QHBoxLayout *barra, const char *nome, const QString &texto);

// Enter outside a button moves the focus on; true when it did.
bool EnterPassaAoProximo(QWidget *janela, QKeyEvent *evento);

// One row of text cells, the columns from `primeiraADireita` on aligned right;
// `vermelho` paints the whole row red.
void PreencherLinha(QTableWidget *grade, int linha, const QStringList &celulas, int primeiraADireita, bool vermelho = false);

} // namespace vx::sales
