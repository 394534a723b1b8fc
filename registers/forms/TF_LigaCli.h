#pragma once

#include "registers/service/LigacoesDoCliente.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The contacts log of one customer: its lines, and a new one with the
// subject and the return date typed.
class TF_LigaCli final : public QDialog
{
    Q_OBJECT
public:
    TF_LigaCli(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // Set before showing.
    QString cdcli;
    QString empcli;
    QString sistema;

    void carregar();
    void btGravarClick();

    QTableWidget *grade = nullptr;
    QLineEdit *edtAssunto = nullptr;
    QLineEdit *edtRetorno = nullptr;
    QPushButton *btGravar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::registers
