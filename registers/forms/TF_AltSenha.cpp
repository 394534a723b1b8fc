/*
 * Lets the logged user change the password: the boxes are checked by AlteracaoDeSenha, the user
 * confirms, and only then is the new password recorded. The constructor builds the form, showEvent
 * prepares it on opening, and SalvarClick runs the check and the write with one AlteracaoDeSenha
 * object. A refusal at either step arrives as an Error, is shown, and leaves the dialog open.
 */
#include "registers/forms/TF_AltSenha.h"

#include "core/shell/forms/LogoDaTela.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/auxiliary/AlteracaoDeSenha.h"
#include "registers/forms/Controles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_AltSenha::TF_AltSenha(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_AltSenha"_s);
    setWindowTitle(u"Alterar senha de usuário"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    raiz->addWidget(Image1);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    // Builds one masked box of ten characters at most, gives it its Enter handling through teclas
    // and adds its row, so the order of the three calls below is the order on the screen.
    const auto senha = [&](const char *nome, const QString &titulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(10);
        e->setEchoMode(QLineEdit::Password);
        teclas->Avancar(e);
        campos->addRow(titulo, e);
        return e;
    };
    edAtual = senha("edAtual", u"Senha atual"_s);
    edNova = senha("edNova", u"Nova senha"_s);
    edConfirmacao = senha("edConfirmacao", u"Confirmação"_s);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", u"Salvar"_s);
    btCancelar = BotaoDaBarra(this, botoes, "btCancelar", u"Cancelar"_s);
    connect(btSalvar, &QPushButton::clicked, this, &TF_AltSenha::SalvarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TF_AltSenha::~TF_AltSenha()
{
    DesligarDoFormulario(this);
}

void TF_AltSenha::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Show events that AberturaDaJanela turns down stop here, so they do not move the focus away
    // from the box in use.
    if (!ui::AberturaDaJanela(evento))
        return;
    shell::carregaicone(Image1, m_contexto);
    edAtual->setFocus();
}

void TF_AltSenha::SalvarClick()
{
    // The user code the main form shows while the user is logged in.
    const QString usuario = m_contexto.Sessao().usuario.trimmed();
    AlteracaoDeSenha alteracao(m_contexto.DM().Conexao(), m_contexto.Tentativas());
    try {
        alteracao.Conferir(usuario, edAtual->text(), edNova->text(), edConfirmacao->text());
    } catch (const Error &e) {
        // What was typed stays in the boxes.
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Dados corretos, confirma?"_s) == 1) {
        try {
            // Reached only after Conferir accepted the same texts: the message box is modal, so
            // the boxes cannot change in between.
            alteracao.Gravar(usuario, edNova->text());
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    accept();
}

} // namespace vx::registers
