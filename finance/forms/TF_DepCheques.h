#pragma once

#include "core/util/QtForward.h"
#include "finance/payables/OperacoesDoCaixa.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Depositar Cheques": the held cheques, ticked, deposited into a bank in
// one transaction (two cash-book entries each), and the deposit guide.
class TF_DepCheques final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_DepCheques(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLineEdit *ini, *fin, *codcli, *decli, *cheque, *obs, *data;
    QComboBox *cbemp, *banco;
    QTableWidget *DBCtrlGrid1; // tick, Cheque, Banco, Valor, Vencto, Cliente do cheque
    QLabel *totche;
    QCheckBox *CheckBox1, *CheckBox2;
    QPushButton *BitBtn3, *BitBtn1, *BitBtn2, *SpeedButton1; // SpeedButton1: the customer lookup (F2)

    void BitBtn3Click(); // Ok: list
    void BitBtn1Click(); // Confirma
    void Marcar(int linha);
    void AtualizarTotal();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void encherEmpresas();
    shell::IContextoDoMenu &m_contexto;
    QList<ChequeParaDepositar> m_cheques;
    QList<bool> m_marcas;
    QList<Portador> m_bancos;
    bool m_mostrado = false;
};

} // namespace vx::finance::forms
