#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QList>

namespace vx::shell {
class ContasDeUsuario;
struct ItemDoMenu;
}

namespace vx::app {

// ".:: Contas de Usuários - Acesso às Telas": the sub-rights of one right
// (the menu items whose hint is its name), ticked as the user holds them and
// written at once, as the rights of the accounts screen are.
class Tf_CadUsuariosSub final : public QDialog
{
    Q_OBJECT
public:
    // `titulo` goes to the title line (the tab's caption, " - ", the
    // chosen line's caption); `catalogo` is the menu whose items are looked
    // through.
    Tf_CadUsuariosSub(shell::ContasDeUsuario &contas, const QString &usuario, const QString &menuprincipal,
                      const QString &titulo, const QList<shell::ItemDoMenu> &catalogo, QWidget *parent = nullptr);

    // The right whose sub-rights are listed.
    const QString menuprincipal;
    QLabel *ntela;
    QListWidget *chk;
    QPushButton *btnSair;
    // The right name of each line of `chk`.
    QStringList subs;

private:
    void chkClickCheck(QListWidgetItem *linha);

    shell::ContasDeUsuario &m_contas;
    const QString m_usuario;
    bool m_preenchendo = false;
};

} // namespace vx::app
