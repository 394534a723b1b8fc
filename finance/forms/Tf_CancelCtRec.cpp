/*
 * Takes a reason and the signed-in user's password, then cancels or reactivates one title. The
 * read-only boxes and the public key fields are left for the opener to fill before the dialog is
 * shown, and the window title it leaves or sets picks the action. Confirming goes through the
 * reason, the password and a yes/no question in that order, and the title is changed only after
 * all three pass. A failed step keeps the dialog open for another try.
 */
#include "finance/forms/Tf_CancelCtRec.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/Autenticador.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/TitulosAReceber.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_CancelCtRec::Tf_CancelCtRec(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_CancelCtRec"_s);
    setWindowTitle(u"Cancelar Título"_s);
    auto *f = new QFormLayout;
    auto leitura = [this, f](const char *nome, const QString &rotulo) {
        QLineEdit *e = Caixa(this, nome);
        SomenteLeitura(e);
        f->addRow(rotulo, e);
        return e;
    };
    edttit = leitura("edttit", u"Título"_s);
    edtseq = leitura("edtseq", u"Parcela"_s);
    edtemissao = leitura("edtemissao", u"Emissão"_s);
    edtven = leitura("edtven", u"Vencimento"_s);
    edtvalor = leitura("edtvalor", u"Valor"_s);
    edtcliente = leitura("edtcliente", u"Cliente"_s);
    Edit2 = Caixa(this, "Edit2", 120);
    Edit1 = Caixa(this, "Edit1");
    Edit1->setEchoMode(QLineEdit::Password);
    f->addRow(u"Motivo do Cancelamento"_s, Edit2);
    f->addRow(u"Confirme sua senha"_s, Edit1);
    BitBtn1 = Botao(this, "BitBtn1", u"Confirma"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Cancelar"_s);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn4);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    MaiusculasAoDigitar(Edit2);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_CancelCtRec::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this).enterAvanca({Edit2, Edit1});
}

void Tf_CancelCtRec::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    Edit2->setFocus();
}

void Tf_CancelCtRec::BitBtn1Click()
{
    // The type is compared trimmed and in upper case, so " pag " counts as a payable. A payable is
    // cancelled even under the activation caption, since ativar needs pagar to be false.
    const bool pagar = tipo.trimmed().toUpper() == u"PAG"_s;
    // The caption must match this text exactly, accent included: any other wording falls back to
    // cancelling, without a warning.
    const bool ativar = !pagar && windowTitle() == u"Ativar Título"_s;
    if (Edit2->text().trimmed().isEmpty()) {
        MensagemOK(ativar ? u"\rPara sua maior segurança, favor informar o motivo da ativação deste Título!"_s
                          : u"\rPara sua maior segurança, favor informar o motivo de cancelamento deste Título!"_s);
        Edit2->setFocus();
        return;
    }
    try {
        // The attempt counter belongs to the context, while this object lasts for one click, so a
        // new click or a reopened dialog does not bring its own counter.
        shell::Autenticador autenticador(m_contexto.DM().Conexao(), m_contexto.Tentativas());
        if (!autenticador.ValidarUsuario(m_contexto.UsuarioAtual().CDUSU(), Edit1->text())) {
            MensagemOK(u"\rSenha não confere!"_s);
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
        // Any answer but 1 returns with the reason and the password still typed, so the user can
        // confirm again at once.
        if (MensagemSimNao(ativar ? u"Confirma a Ativação?"_s : u"Confirma Cancelamento?"_s) != 1)
            return;
        CancelarOuAtivarTitulo(m_contexto.DM().Conexao(), tipo, {autocod, cdemp},
                               ativar ? AcaoNoTitulo::Ativar : AcaoNoTitulo::Cancelar, Edit2->text(),
                               m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now());
    } catch (const Error &e) {
        // The reason stays for a retry, but the password has to be typed again.
        MensagemDoErro(e);
        Edit1->clear();
        return;
    }
    // Reached only when the call above returned without an Error, so confirmado stays false after
    // a refusal or a failure.
    confirmado = true;
    accept();
}

} // namespace vx::finance::forms
