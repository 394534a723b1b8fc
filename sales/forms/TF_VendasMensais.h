#pragma once

#include "core/util/QtForward.h"
#include "sales/reports/FaturamentoPorProduto.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Vendas Mensais": one product's quantities month by month over the last
// six months. The opener sets `cod` and `empitem` (or the dynamic
// properties of those names, for screens that open it through the
// registry) and shows it modally; `deitem` titles the buyers' dialog.
class TF_VendasMensais : public QDialog
{
public:
    explicit TF_VendasMensais(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    int cod = 0, empitem = 0;
    QString deitem;

    void btnClientesClick();
    const QList<relatorios::VendaDoMes> &Linhas() const { return m_linhas; }

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btnOK = nullptr, *btnClientes = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<relatorios::VendaDoMes> m_linhas;
};

} // namespace vx::sales
