#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/EstoquePorGrupo.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Estoque Por Grupo": the stock value of each product group at purchase
// value, cost and sale price, with its weight; "Imprimir" previews the
// report. Only reads.
class TF_EstPorGrupo : public QDialog
{
public:
    explicit TF_EstPorGrupo(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Imprimir();
    const QList<EstoqueDoGrupo> &Grupos() const { return m_grupos; }

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btImprimir = nullptr, *btFechar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<EstoqueDoGrupo> m_grupos;
};

} // namespace vx::stock
