#pragma once

#include "core/util/QtForward.h"

#include <QWidget>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The second counter layout: bands, the current item, quantity × unit price
// = total and the item list. It has no behaviour yet; it stays on top,
// fills the screen and frees itself when closed.
class TF_NovoPDV : public QWidget
{
    Q_OBJECT
public:
    explicit TF_NovoPDV(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QFrame *pnlTopo = nullptr, *pnlRodape = nullptr, *pnlEsquerdo = nullptr, *pnlDireito = nullptr;
    QLabel *lbItemAtual = nullptr, *lbquantidade = nullptr, *lbPrecoUnitario = nullptr, *lbPrecoTotal = nullptr;
    QTableView *lvItens = nullptr;
};

} // namespace vx::sales
