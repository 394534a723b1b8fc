#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/ConsultaDeTransferencias.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Visualizar Itens - Movimentação de Estoque": the lines of one transfer
// between stores, read when the dialog is built; "Fechar" closes it.
class Tfrmitenstransf : public QDialog
{
public:
    Tfrmitenstransf(shell::IContextoDoMenu &contexto, qint64 cd, QWidget *parent = nullptr);

    const QList<ItemTransferidoParaExportar> &Itens() const { return m_itens; }

    QTableWidget *grade = nullptr;
    QPushButton *btFechar = nullptr;

private:
    QList<ItemTransferidoParaExportar> m_itens;
};

} // namespace vx::stock
