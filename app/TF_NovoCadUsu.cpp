/*
 * Collects the data of one new account and passes it to ContasDeUsuario::NovoUsuario(), whose
 * refusals come back as Error. The constructor builds and wires the fields, limpar() returns them
 * to their starting state, and btnSalvarClick() runs the creation and reports how it went. After a
 * successful save the dialog stays open and emptied, so several accounts can be entered in a row;
 * "Sair" ends it with reject(), whatever was saved before.
 */
#include "app/TF_NovoCadUsu.h"

#include "core/ui/TeclasDaTela.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::app {

TF_NovoCadUsu::TF_NovoCadUsu(shell::ContasDeUsuario &contas, QWidget *parent)
    : QDialog(parent)
    , m_contas(contas)
{
    setObjectName(QStringLiteral("F_NovoCadUsu"));
    setWindowTitle(QStringLiteral("Novo Usuário"));
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(10);
    edtNome = new QLineEdit(this);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(30);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setMaxLength(10);
    edtSenha->setEchoMode(QLineEdit::Password);
    cbStatus = new QComboBox(this);
    cbStatus->setObjectName(QStringLiteral("cbStatus"));
    cbStatus->addItems({QStringLiteral("Ativado"), QStringLiteral("Desativado")});
    form->addRow(QStringLiteral("Usuário*"), edtUsuario);
    form->addRow(QStringLiteral("Nome*"), edtNome);
    form->addRow(QStringLiteral("Senha*"), edtSenha);
    form->addRow(QStringLiteral("Status"), cbStatus);
    lay->addLayout(form);
    lay->addWidget(new QLabel(QStringLiteral("(*) Campos Obrigatórios"), this));
    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnSair);
    lay->addLayout(botoes);
    // QLineEdit emits textEdited for the user's edits but not for setText(), so writing the
    // upper-case text back does not call the lambda again.
    connect(edtUsuario, &QLineEdit::textEdited, this, [this](const QString &t) { edtUsuario->setText(t.toUpper()); });
    connect(edtNome, &QLineEdit::textEdited, this, [this](const QString &t) { edtNome->setText(t.toUpper()); });
    // From field to field, then to "Salvar", which waits there for its own Enter.
    ui::TeclasDaTela::de(this).enterAvanca({edtUsuario, edtNome, edtSenha, cbStatus});
    connect(btnSalvar, &QPushButton::clicked, this, &TF_NovoCadUsu::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        limpar();
        reject();
    });
    limpar();
}

void TF_NovoCadUsu::limpar()
{
    edtUsuario->clear();
    edtNome->clear();
    edtSenha->clear();
    // Index 1 is "Desativado", so an account starts inactive unless "Ativado" is picked.
    // btnSalvarClick() tests for index 0, which ties it to the order of the two entries.
    cbStatus->setCurrentIndex(1);
    edtUsuario->setFocus();
}

void TF_NovoCadUsu::btnSalvarClick()
{
    try {
        m_contas.NovoUsuario(edtUsuario->text(), edtNome->text(), edtSenha->text(), cbStatus->currentIndex() == 0);
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The case is recognised by its exact text, so this literal has to stay equal to the
        // message NovoUsuario() throws. After any refusal the typed values remain for another try.
        if (e.message() == u"Usuário já cadastrado!")
            edtUsuario->setFocus();
        return;
    }
    MensagemOK(QStringLiteral("Usuário cadastrado com sucesso!!!"));
    limpar();
}

} // namespace vx::app
