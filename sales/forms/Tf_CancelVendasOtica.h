/*
 * Takes a reason and the logged user's password and cancels the one order whose number and company
 * the caller passes in. The constructor only builds the fields and ties the buttons; the order is
 * first read when "Confirma" runs confirmar(). That method checks the password, then the reason,
 * then asks for a yes, and only after all three does it cancel. The caller learns the outcome from
 * the public flag cancelado.
 */
#pragma once

#include "sales/optical/CancelamentoOtico.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vx::sales {

// "Tf_CancelVendasOtica": the reason and the logged user's password for
// cancelling one order.
class Tf_CancelVendasOtica : public QDialog
{
public:
    Tf_CancelVendasOtica(shell::IContextoDoMenu &c, qint64 nrven, int empven, QWidget *parent)
        : QDialog(parent), m_contexto(c), m_nrven(nrven), m_empven(empven)
    {
        setObjectName(QStringLiteral("Tf_CancelVendasOtica"));
        setWindowTitle(QStringLiteral(".:: Cancelar Pedido de Venda"));
        auto *f = new QFormLayout(this);
        // Zeros pad the number to seven digits, so 1234 shows as 0001234; a longer number is shown
        // whole.
        edit1 = new QLabel(QStringLiteral("%1").arg(nrven, 7, 10, QChar(u'0')), this);
        edit1->setObjectName(QStringLiteral("edit1"));
        // "Normal" holds the place until confirmar() has read the order, so an exchange shows as
        // "Troca" only after the first press.
        tipo = new QLabel(QStringLiteral("Normal"), this);
        tipo->setObjectName(QStringLiteral("tipo"));
        motivo = new QLineEdit(this);
        motivo->setObjectName(QStringLiteral("motivo"));
        senha = new QLineEdit(this);
        senha->setObjectName(QStringLiteral("senha"));
        MascararSenha(senha);
        auto *confirma = new QPushButton(QStringLiteral("Confirma"), this);
        confirma->setObjectName(QStringLiteral("Confirma"));
        auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
        f->addRow(QStringLiteral("Pedido"), edit1);
        f->addRow(QString(), tipo);
        f->addRow(QStringLiteral("Informe o motivo"), motivo);
        f->addRow(QStringLiteral("Sua Senha"), senha);
        f->addRow(confirma, fechar);
        // setText moves the cursor to the end, so the position is taken before and put back after;
        // without that, typing in the middle of the reason would jump. textEdited is not emitted
        // for setText, so the handler does not call itself.
        connect(motivo, &QLineEdit::textEdited, this, [this](const QString &t) {
            const int pos = motivo->cursorPosition();
            motivo->setText(t.toUpper());
            motivo->setCursorPosition(pos);
        });
        // Enter walks the reason and the password on to "Confirma" without
        // pressing it; Esc closes the dialog as any dialog's does.
        ui::TeclasDaTela::de(this).enterAvanca({motivo, senha});
        connect(confirma, &QPushButton::clicked, this, &Tf_CancelVendasOtica::confirmar);
        connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
        motivo->setFocus();
    }
    bool cancelado = false;

private:
    void confirmar()
    {
        Session &s = m_contexto.DM().Conexao();
        try {
            // Read again on each press, so the steps below work on the order as it is now and not
            // as it was when the dialog opened.
            const otica::PedidoOticoACancelar p = otica::AbrirPedidoOtico(s, m_nrven, m_empven);
            tipo->setText(p.troca() ? QStringLiteral("Troca") : QStringLiteral("Normal"));
            if (!otica::SenhaDoUsuarioConfere(s, m_contexto.Tentativas(), m_contexto.UsuarioAtual().CDUSU(),
                                              senha->text())) {
                MensagemOK(QStringLiteral("\nSenha não confere!"));
                senha->clear();
                motivo->setFocus();
                return;
            }
            if (motivo->text().trimmed().isEmpty()) {
                MensagemOK(QStringLiteral("\nPara seu maior controle, favor informe o motivo de cancelamento deste pedido!"));
                motivo->setFocus();
                return;
            }
            // An answer other than 1 leaves the dialog open with the reason and password still
            // typed.
            if (MensagemSimNao(QStringLiteral("Confirma Cancelamento?")) != 1)
                return;
            // The rows take the user's code as the status bar shows it.
            otica::CancelarPedidoOtico(s, p, motivo->text().trimmed(), m_contexto.UsuarioAtual().CDUSU().toUpper(),
                                       m_contexto.Relogio());
            // Set before accept(), so the handler below does not reject a cancellation that has
            // already gone through.
            cancelado = true;
            accept();
        } catch (const Error &e) {
            MensagemOK(e.message());
            // The start of the message text decides whether the dialog closes: "Pedido..." ends
            // it, while another Error leaves it open for a new try. Rewording those messages
            // changes this behaviour.
            if (!cancelado && e.message().startsWith(QStringLiteral("Pedido")))
                reject();
        }
    }

    shell::IContextoDoMenu &m_contexto;
    qint64 m_nrven;
    int m_empven;
    QLabel *edit1, *tipo;
    QLineEdit *motivo, *senha;
};

} // namespace vx::sales
