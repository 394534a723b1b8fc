/*
 * Asks for a login and a password and copies them into two strings of the caller. DefinirDestino
 * and Tag have to be set before the operator confirms, because btnEnviarClick checks both, writes
 * through the stored pointers and then accepts. showEvent places the dialog and gives the user
 * field the focus.
 */
#include "app/TF_AutenticaEnvio.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/TStyles.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace vx::app {

TF_AutenticaEnvio::TF_AutenticaEnvio(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_AutenticaEnvio"));
    setWindowTitle(QStringLiteral("Autenticação"));
    QPalette p = palette();
    p.setColor(QPalette::Window, TStyles::atual().BackgroundColor);
    setPalette(p);
    setAutoFillBackground(true);

    EdtUsuario = new QLineEdit(this);
    EdtUsuario->setObjectName(QStringLiteral("EdtUsuario"));
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    EdtSenha->setEchoMode(QLineEdit::Password);
    btnEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    // QDialog would otherwise let Enter in a field press this button.
    btnEnviar->setAutoDefault(false);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);

    auto *grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, 0);
    grade->addWidget(EdtUsuario, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    grade->addWidget(EdtSenha, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btnCancelar);
    grade->addLayout(botoes, 2, 0, 1, 2);

    connect(btnEnviar, &QPushButton::clicked, this, &TF_AutenticaEnvio::btnEnviarClick);
    // Cancelling closes without handing anything over.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this).enterAvanca({EdtUsuario, EdtSenha});
    resize(360, 140);
}

// Keeps addresses, not copies: the caller's strings change only when btnEnviarClick runs.
void TF_AutenticaEnvio::DefinirDestino(QString &login, QString &senha)
{
    m_login = &login;
    m_senha = &senha;
}

void TF_AutenticaEnvio::btnEnviarClick()
{
    // Any other Tag, including the initial 0, or a destination not set leaves the caller's strings
    // alone; the dialog is accepted either way.
    if ((Tag == 3 || Tag == 4) && m_login && m_senha) {
        *m_login = EdtUsuario->text();
        *m_senha = EdtSenha->text();
    }
    accept();
}

void TF_AutenticaEnvio::showEvent(QShowEvent *event)
{
    // A show for which AberturaDaJanela returns false keeps the position and focus as they are.
    if (!ui::AberturaDaJanela(event)) {
        QDialog::showEvent(event);
        return;
    }
    // rect() starts at 0,0, so its centre is the offset from the corner: with a free area of 1920
    // x 1040 at the origin and a 360 x 140 dialog, 959,519 less 179,69 puts the corner at 780,450.
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    EdtUsuario->setFocus();
}

} // namespace vx::app
