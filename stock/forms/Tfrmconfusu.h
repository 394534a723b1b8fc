#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Confirmar Usuario": the user who concludes, accepts or rejects a
// transfer types code and password; they are checked as the login checks
// them, with the program's attempt brake.
class Tfrmconfusu : public QDialog
{
public:
    explicit Tfrmconfusu(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    bool passou = false;
    QString usu; // the confirmed user's code

    QLineEdit *edtUsuario = nullptr, *edtSenha = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void conferir();

    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::stock
