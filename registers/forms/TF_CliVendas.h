#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/ConsultasDoAtendimento.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Clientes que compraram este produto": the buyers of item `cod` in month
// `mes` of year `ano`, `cabecalho` the item's description.
class TF_CliVendas final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CliVendas(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    int cod = 0, mes = 0, ano = 0;
    QString cabecalho;

    QLabel *lbItem = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btOk = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::registers
