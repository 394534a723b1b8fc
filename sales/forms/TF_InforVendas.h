#pragma once

#include "core/shell/DetalheFinanceiroDoCliente.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The customer financial detail: the titles to fall due or overdue (with
// interest and fine), the cheques received, the held orders not yet
// titles, or the first balance-account entries, of one customer code: his
// rows under every customer company. The page of the mode is shown;
// "Fechar" or Esc closes.
class TF_InforVendas final : public QDialog, public shell::IDetalheFinanceiroDoCliente
{
    Q_OBJECT
public:
    explicit TF_InforVendas(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // Fills the page of `modo`, sets the caption and shows the dialog
    // modally; the customer company the caller knows narrows nothing. A
    // code that is not a number or a mode not known is told and shows
    // nothing.
    int execute(const QString &cdcli, qint64 empcli, const QString &modo) override;

    QStackedWidget *paginas;
    QTableWidget *gradeTitulos, *gradeCheques, *gradePendencias, *gradeSaldos;
    QPushButton *BitBtn1;

private:
    bool preencher(qint64 cdcli, const QString &modo);

    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::sales
