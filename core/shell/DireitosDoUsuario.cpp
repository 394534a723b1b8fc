/*
 * Decides what the logged-in user may do, from a set of upper-case right names read from T_USERSN.
 * possui is the base test that possuiItem and podeAbrir widen, and the exigir methods turn a
 * refusal into AcessoNegado. itemVisivel stands apart: it reads the set directly for the menu's
 * look and asks neither for a login nor for a caption.
 */
#include "core/shell/DireitosDoUsuario.h"

#include "core/shell/CatalogoDoMenu.h"
#include "core/db/Session.h"
#include "core/util/Error.h"

namespace vx::shell {

DireitosDoUsuario::DireitosDoUsuario(const QString &usuario, bool administrador, const QStringList &direitos)
    : m_usuario(usuario.trimmed().toUpper())
    , m_administrador(administrador)
{
    for (const QString &d : direitos)
        m_direitos.insert(d.trimmed().toUpper());
}

DireitosDoUsuario DireitosDoUsuario::carregar(Session &session, const QString &usuario, bool administrador)
{
    QStringList nomes;
    QSqlQuery q = session.exec(QStringLiteral("SELECT CODROT FROM T_USERSN WHERE CODUSU = ? ORDER BY CODROT"),
                               {usuario.trimmed()});
    while (q.next())
        nomes << q.value(0).toString();
    return DireitosDoUsuario(usuario, administrador, nomes);
}

bool DireitosDoUsuario::possui(QStringView direito) const
{
    // Comes before the administrator test, so the flag alone grants nothing while no user is set.
    if (!logado())
        return false;
    if (m_administrador || m_direitos.contains(direito.trimmed().toString().toUpper()))
        return true;
    // A screen that names the right by its caption holds it by the entry's
    // name, the code the accounts screen stores.
    const ItemDoMenu *item = DireitoPelaLegenda(direito);
    return item && m_direitos.contains(item->nome.toUpper());
}

void DireitosDoUsuario::exigir(QStringView direito, const QString &oQue) const
{
    if (!possui(direito))
        throw AcessoNegado(QStringLiteral("Usuário sem permissão para %1.").arg(oQue));
}

bool DireitosDoUsuario::possuiItem(QStringView item) const
{
    if (possui(item))
        return true;
    return item.compare(ItemDoRecebimento, Qt::CaseInsensitive) == 0 && possui(DireitoDoPreRecebimento);
}

void DireitosDoUsuario::exigirItem(QStringView item, const QString &oQue) const
{
    if (!possuiItem(item))
        throw AcessoNegado(QStringLiteral("Usuário sem permissão para %1.").arg(oQue));
}

bool DireitosDoUsuario::podeAbrir(QStringView classe) const
{
    const QList<const ItemDoMenu *> donos = DonosDaTela(classe);
    // This leaves before any login test, so a class without owners opens even with no user set.
    if (donos.isEmpty())
        return true;
    // One owner that lets the user in is enough, whatever the others say.
    for (const ItemDoMenu *item : donos)
        if ((item->tag == 1 && logado()) || possuiItem(item->nome))
            return true;
    return false;
}

void DireitosDoUsuario::exigirTela(QStringView classe) const
{
    if (podeAbrir(classe))
        return;
    // The list has an entry here, because podeAbrir already let a class without owners through.
    const ItemDoMenu *item = DonosDaTela(classe).constFirst();
    throw AcessoNegado(QStringLiteral("Usuário sem permissão para abrir \"%1\".").arg(QString(item->caption).remove(u'&').trimmed()));
}

QStringList DireitosDoUsuario::nomes() const
{
    QStringList l(m_direitos.begin(), m_direitos.end());
    l.sort();
    return l;
}

bool DireitosDoUsuario::itemVisivel(const ItemDoMenu &item) const
{
    // Tested first so that the administrator branch below cannot show such an item.
    if (item.tag == -1)
        return false;
    if (item.tag == 1)
        return !item.ocultoNoProjeto;
    if (m_administrador)
        return item.tag == 2 || !item.ocultoNoProjeto;
    return m_direitos.contains(item.nome.toUpper());
}

} // namespace vx::shell
