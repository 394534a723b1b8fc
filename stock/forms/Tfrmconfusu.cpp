/*
 * Asks for a user's code and password and leaves the outcome in passou and usu for the caller.
 * Enter in the code field moves to the password, and Enter there runs conferir, which closes the
 * dialog only when the pair is accepted. Closing it in another way leaves passou false.
 */
#include "stock/forms/Tfrmconfusu.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/Autenticador.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace vx::stock {

Tfrmconfusu::Tfrmconfusu(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tfrmconfusu"_s);
    setWindowTitle(u"Confirmar Usuario"_s);
    auto *f = new QFormLayout(this);
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(u"edtUsuario"_s);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(u"edtSenha"_s);
    edtSenha->setEchoMode(QLineEdit::Password);
    f->addRow(u"Usuário"_s, edtUsuario);
    f->addRow(u"Senha"_s, edtSenha);
    edtUsuario->installEventFilter(this);
    edtSenha->installEventFilter(this);
}

// Drops the former answer at opening, so a reused dialog that is cancelled doesn't report the user
// confirmed before.
void Tfrmconfusu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    passou = false;
    usu.clear();
    edtUsuario->setFocus();
}

void Tfrmconfusu::conferir()
{
    try {
        shell::Autenticador a(m_contexto.DM().Conexao(), m_contexto.Tentativas());
        if (const auto u = a.ValidarUsuario(edtUsuario->text().trimmed(), edtSenha->text())) {
            // Both results are set before accept(), because the caller reads them once the dialog
            // closes; usu comes from the validated user, not from the typed text.
            passou = true;
            usu = u->CDUSU();
            accept();
            return;
        }
        MensagemOK(u"Usuário não Cadastrado no nosso banco de dados!"_s);
    } catch (const Error &e) {
        // The attempt brake: the code must wait before the next try.
        MensagemDoErro(e);
    }
    // Reached by a refused pair and by an Error alike: the dialog stays open and keeps the code,
    // and only the password is emptied.
    edtSenha->clear();
    edtUsuario->setFocus();
}

bool Tfrmconfusu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (ui::controles::ehEnter(k)) {
            if (watched == edtUsuario)
                edtSenha->setFocus();
            else
                conferir();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
