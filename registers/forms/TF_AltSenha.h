/*
 * Declares the password dialog, whose widgets are public members created in the constructor and
 * owned by the dialog as their Qt parent.
 */
#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Alterar senha de usuário": the logged user's own password.
class TF_AltSenha final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_AltSenha(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_AltSenha() override;

    void SalvarClick();

    QLabel *Image1 = nullptr;
    QLineEdit *edAtual = nullptr, *edNova = nullptr, *edConfirmacao = nullptr;
    QPushButton *btSalvar = nullptr, *btCancelar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    // Kept as a reference, not owned: the context has to outlive the dialog.
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::registers
