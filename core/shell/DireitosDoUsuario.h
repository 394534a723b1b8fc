#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/util/Error.h"

namespace vx {
class Session;
}

namespace vx::shell {

struct ItemDoMenu;

// A right the user lacks. It is an answer for the user, not a fault of the
// program: wherever no screen catches it, the application shows it instead
// of logging it as an unhandled exception.
class AcessoNegado : public Error
{
public:
    using Error::Error;
};

// The rights of the logged-in user: the names of t_usersn rows (menu items,
// counter commands, "Portador" + bank account), compared ignoring case; a
// right asked by the caption of its entry is held by the entry's name. An
// administrator holds every right without rows. Every action checks here,
// so a right never rests on a menu item's enabled state alone.
class DireitosDoUsuario
{
public:
    DireitosDoUsuario() = default;
    DireitosDoUsuario(const QString &usuario, bool administrador, const QStringList &direitos);

    // The rows of the user (code compared trimmed, as a parameter).
    static DireitosDoUsuario carregar(Session &session, const QString &usuario, bool administrador);

    QString usuario() const { return m_usuario; }
    bool administrador() const { return m_administrador; }
    bool logado() const { return !m_usuario.isEmpty(); }
    bool possui(QStringView direito) const;
    // A right that narrows what the user may do, held by its own row only:
    // being an administrator does not bring it.
    bool possuiPelaLinha(QStringView direito) const
    {
        return logado() && m_direitos.contains(direito.trimmed().toString().toUpper());
    }
    // Throws AcessoNegado ("Usuário sem permissão para …") without the right.
    void exigir(QStringView direito, const QString &oQue) const;
    QStringList nomes() const;

    // Whether the user may use a main-menu item: its own right, or, for
    // goods receipt, the pre-receipt right alone (the screen then opens in
    // its pre-receipt mode).
    bool possuiItem(QStringView item) const;
    // Throws AcessoNegado ("Usuário sem permissão para …") when he may not.
    void exigirItem(QStringView item, const QString &oQue) const;

    // Whether the user may open a screen class: an entry that owns it
    // (DonosDaTela) is always shown or named by a right. A class no entry
    // owns serves other screens and is free.
    bool podeAbrir(QStringView classe) const;
    // Throws AcessoNegado ("Usuário sem permissão para abrir "<caption>".")
    // when the user may not open the class.
    void exigirTela(QStringView classe) const;

    // Whether the login shows and enables a main-menu item: tag 1 keeps its
    // design; an administrator gets every tag 2 item and keeps the design of
    // the rest; anyone else only what a right names. The hidden rights menu
    // is never shown.
    bool itemVisivel(const ItemDoMenu &item) const;

private:
    QString m_usuario;
    bool m_administrador = false;
    QSet<QString> m_direitos; // upper case
};

} // namespace vx::shell
