/*
 * Lists the sub-rights of one right, ticked where the user holds them, and passes a changed tick
 * straight on to the accounts object. The rows of chk and the entries of subs are filled together
 * and matched by position, so the list must not be sorted or lose rows on its own.
 */
#include "app/Tf_CadUsuariosSub.h"

#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::app {

Tf_CadUsuariosSub::Tf_CadUsuariosSub(shell::ContasDeUsuario &contas, const QString &usuario,
                                     const QString &menuprincipal, const QString &titulo,
                                     const QList<shell::ItemDoMenu> &catalogo, QWidget *parent)
    : QDialog(parent)
    , menuprincipal(menuprincipal)
    , m_contas(contas)
    , m_usuario(usuario)
{
    setObjectName(QStringLiteral("f_CadUsuariosSub"));
    setWindowTitle(QStringLiteral(".:: Contas de Usuários - Acesso às Telas"));
    auto *lay = new QVBoxLayout(this);
    ntela = ui::controles::rotulo(this, "ntela", titulo);
    lay->addWidget(ntela);
    chk = new QListWidget(this);
    chk->setObjectName(QStringLiteral("chk"));
    lay->addWidget(chk, 1);
    btnSair = ui::controles::botao(this, "btnSair", QStringLiteral("&Sair"));
    lay->addWidget(btnSair, 0, Qt::AlignRight);

    m_preenchendo = true;
    for (const shell::SubDireito &s : shell::ContasDeUsuario::SubDireitos(menuprincipal, catalogo)) {
        auto *l = new QListWidgetItem(s.texto, chk);
        l->setFlags(l->flags() | Qt::ItemIsUserCheckable);
        l->setCheckState(m_contas.TemDireito(m_usuario, s.direito) ? Qt::Checked : Qt::Unchecked);
        subs << s.direito;
    }
    m_preenchendo = false;

    // Connected after the filling, so the ticks set above are not written back as changes.
    connect(chk, &QListWidget::itemChanged, this, &Tf_CadUsuariosSub::chkClickCheck);
    // Leaving undoes nothing, since a tick is written when it changes.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 420);
}

void Tf_CadUsuariosSub::chkClickCheck(QListWidgetItem *linha)
{
    if (m_preenchendo)
        return;
    try {
        // The signal comes after the change, so checkState is already the new value.
        m_contas.DefinirDireito(m_usuario, subs.value(chk->row(linha)), linha->checkState() == Qt::Checked);
    } catch (const Error &e) {
        MensagemOK(e.message());
        // Putting the tick back fires itemChanged again; the flag keeps that from being written as
        // another change.
        m_preenchendo = true;
        linha->setCheckState(linha->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_preenchendo = false;
    }
}

} // namespace vx::app
