#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::app {

// Asked once, on the first start of a database without users: the person
// at the machine chooses the administrator's password, typed twice.
class TDefinirSenhaAdm final : public QDialog
{
    Q_OBJECT
public:
    explicit TDefinirSenhaAdm(QWidget *parent = nullptr);

    QLineEdit *EditSenha;
    QLineEdit *EditConfirma;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    // The password once confirmed.
    QString Senha() const { return m_senha; }
    void btnConfirmarClick();

private:
    QString m_senha;
};

} // namespace vx::app
