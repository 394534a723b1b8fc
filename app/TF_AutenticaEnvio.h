#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::app {

// "Autenticação": before a bulk e-mail sending, the operator types the
// sender account's user name and password; "Enviar" hands both, as typed,
// to the screen that asked (Tag 3: the mail-marketing screen; 4: the
// receivables report) and closes. Closing any other way hands nothing
// over. Nothing is stored.
class TF_AutenticaEnvio final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_AutenticaEnvio(QWidget *parent = nullptr);

    // The asking screen's two fields (loginAutentica / LoginAutentica and
    // SenhaAutentica); they must outlive the dialog's showing.
    void DefinirDestino(QString &login, QString &senha);

    QLineEdit *EdtUsuario;
    QLineEdit *EdtSenha;
    QPushButton *btnEnviar;
    QPushButton *btnCancelar;
    int Tag = 0;

    void btnEnviarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString *m_login = nullptr;
    QString *m_senha = nullptr;
};

} // namespace vx::app
