#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class ContasDeUsuario;
}

namespace vx::app {

// "Novo Usuário": code, name, password and status of a new account.
class TF_NovoCadUsu final : public QDialog
{
    Q_OBJECT
public:
    TF_NovoCadUsu(shell::ContasDeUsuario &contas, QWidget *parent = nullptr);

    QLineEdit *edtUsuario;
    QLineEdit *edtNome;
    QLineEdit *edtSenha;
    QComboBox *cbStatus;
    QPushButton *btnSalvar;
    QPushButton *btnSair;

    void btnSalvarClick();

private:
    void limpar();
    shell::ContasDeUsuario &m_contas;
};

} // namespace vx::app
