#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx {
class Session;
}

namespace vx::shell {
class ContasDeUsuario;
}

namespace vx::app {

// "Copia Direitos de Usuários": copies one user's rights and companies onto
// a new or an existing code.
class Tf_CopyUsuarios final : public QDialog
{
    Q_OBJECT
public:
    Tf_CopyUsuarios(shell::ContasDeUsuario &contas, Session &session, QWidget *parent = nullptr);

    QComboBox *de;
    QRadioButton *rbNovo;
    QRadioButton *rbExistente;
    QLineEdit *novo;
    QComboBox *existente;
    QPushButton *btnCopiar;

    void btnCopiarClick();

private:
    shell::ContasDeUsuario &m_contas;
};

} // namespace vx::app
