#pragma once

#include "core/util/Setting.h"

#include "core/shell/Autenticador.h"
#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::app {

class TF_Menu;

// The login: the first press of "Login" connects (the migration runs on
// that first connection), checks the user and lists the companies; the
// second press opens the session in the chosen company. Esc or "Cancelar"
// closes it; at start-up the program then ends.
class TPasswordDlg final : public QDialog
{
    Q_OBJECT
public:
    explicit TPasswordDlg(TF_Menu &menu, QWidget *parent = nullptr);

    // Shows the dialog modally; true when a session was opened.
    bool execute();
    // Polishes the dialog and lays it out (its texts measured) while it is
    // still hidden, so that its showing has only itself to do.
    void Preparar();
    // The user who last logged in on this terminal (a setting of this
    // machine), offered at the next start with the focus on the password.
    static const Setting &UltimoUsuario();

    QLineEdit *EditUsu;
    QLineEdit *EditSenha;
    QComboBox *lbDEP2;
    QPushButton *pnlLogin;
    QPushButton *pnlCancelar;
    QLabel *lbversao;
    QLabel *Image3;

    bool passou = false;
    bool conectado = false;
    bool sessaoAberta = false;
    // Set when a check failed in a way that ends the program.
    bool encerrarPrograma = false;

    void pnlLoginClick();
    void pnlCancelarClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The password field was left for another field of the login.
    void EditSenhaExit();
    bool ConectarServidor();
    void ReexibirLogin();
    void acessarClick();
    // The user's companies into the list, as the database holds them now;
    // the company chosen before stays chosen.
    void carregarEmpresas(Session &db);
    // The theme's background at a web address: fetched over verified HTTPS
    // while the dialog is up and shown when it arrives; any failure leaves
    // the picture as it was and says nothing.
    void CarregarImagemDaUrl(const QString &url);

    TF_Menu &m_menu;
    QList<shell::EmpresaDoUsuario> m_empresas;
    QString m_nomeemp, m_dddemp, m_foneemp, m_endemp, m_cepemp;
    bool m_fundoPedido = false;
};

} // namespace vx::app
