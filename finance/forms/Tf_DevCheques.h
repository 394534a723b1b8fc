#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/Cheques.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Devolução de Cheques": the deposited cheques the bank returned, ticked
// and recorded with the debit account and the date, all in one transaction.
class Tf_DevCheques final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_DevCheques(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *ini, *fin, *cheque, *codcli, *decli, *data;
    QComboBox *cta;
    QTableWidget *DBCtrlGrid1;
    QPushButton *BitBtn3, *BitBtn1, *BitBtn2, *SpeedButton1;

    void BitBtn3Click();  // Ok
    void BitBtn1Click();  // Confirma

protected:
    void showEvent(QShowEvent *e) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<ChequeRecebido> m_cheques;
    bool m_preparado = false;
};

} // namespace vx::finance::forms
