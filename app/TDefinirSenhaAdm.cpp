/*
 * Collects a new administrator password and its repetition, and keeps it only after validation.
 * The constructor builds the form and connects its signals; btnConfirmarClick passes both texts to
 * ValidarSenhaEscolhida and either reports the error and stays open, or stores the password and
 * accepts. The caller reads Senha() after an accepted dialog; no account is created here.
 */
#include "app/TDefinirSenhaAdm.h"

#include "core/shell/InstalacaoInicial.h"
#include "core/shell/Senhas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::app {

TDefinirSenhaAdm::TDefinirSenhaAdm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DefinirSenhaAdm"));
    setWindowTitle(QStringLiteral("Primeiro acesso"));
    auto *lay = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("<b>Bem-vindo ao Vendrix!</b>"), this);
    // The minimum length shown comes from the shell constant, so the text follows a change to it.
    auto *texto = new QLabel(
        QStringLiteral("O banco de dados foi criado. Escolha agora a senha do administrador (usuário ADM).\n"
                       "A senha deve ter pelo menos %1 caracteres. Guarde-a em local seguro.")
            .arg(shell::TamanhoMinimoDaSenha),
        this);
    texto->setWordWrap(true);
    lay->addWidget(titulo);
    lay->addWidget(texto);
    auto *form = new QFormLayout;
    // A label, not a field: the user code is fixed, and the same ADM goes to the validation.
    auto *usuario = new QLabel(QStringLiteral("ADM"), this);
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setEchoMode(QLineEdit::Password);
    EditConfirma = new QLineEdit(this);
    EditConfirma->setObjectName(QStringLiteral("EditConfirma"));
    EditConfirma->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Usuário:"), usuario);
    form->addRow(QStringLiteral("Senha:"), EditSenha);
    form->addRow(QStringLiteral("Confirme a senha:"), EditConfirma);
    lay->addLayout(form);
    auto *botoes = new QHBoxLayout;
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnCancelar);
    lay->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &TDefinirSenhaAdm::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(EditSenha, &QLineEdit::returnPressed, EditConfirma, qOverload<>(&QWidget::setFocus));
    connect(EditConfirma, &QLineEdit::returnPressed, this, &TDefinirSenhaAdm::btnConfirmarClick);
    // Asked once the layout is filled, so the height fits its contents.
    resize(420, sizeHint().height());
}

void TDefinirSenhaAdm::btnConfirmarClick()
{
    try {
        shell::InstalacaoInicial::ValidarSenhaEscolhida(EditSenha->text(), EditConfirma->text(), QStringLiteral("ADM"));
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The repetition has to be typed again, while the first text stays, selected, so that
        // typing replaces it.
        EditConfirma->clear();
        EditSenha->selectAll();
        EditSenha->setFocus();
        return;
    }
    // Set before accept(), so it is there when exec() returns; cancelling does not pass here and
    // leaves Senha() empty.
    m_senha = EditSenha->text();
    accept();
}

} // namespace vx::app
