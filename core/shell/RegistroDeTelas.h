#pragma once

#include "core/util/QtForward.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace vx::shell {

class DireitosDoUsuario;
class IContextoDoMenu;

// The screens that the main menu opens, by their class name. Each area's
// forms target registers its screens with one setup<Area>Screens(registry)
// call; a menu item whose screen is not registered says so instead of doing
// nothing.
//
// Besides the factories it keeps:
// - openings: how a screen that others open with arguments is opened (its
//   window, what it is started with, the checks before it), so that the
//   screen opening it needs only the class name and the arguments;
// - services an area lends to the screens of an area linked before it,
//   which cannot include it (the order tabs the agenda books into).
class RegistroDeTelas
{
public:
    // Creates the screen with `dono` as its owner (the application's main
    // form, or the tab page it lives in). The context is all a screen gets
    // of the main form.
    using Fabrica = std::function<QWidget *(IContextoDoMenu &contexto, QWidget *dono)>;
    // Opens the screen with the arguments (their names are the screen's);
    // false when nothing was opened, the reason shown to the user.
    using Abertura =
        std::function<bool(IContextoDoMenu &contexto, QWidget *dono, const QVariantMap &argumentos)>;

    // A second registration of a class replaces the first.
    void registrar(const QString &classe, Fabrica fabrica);
    void remover(const QString &classe);
    bool existe(const QString &classe) const;
    QStringList classes() const;
    // The new screen, or null when the class is not registered. Throws
    // AcessoNegado, creating nothing, when the logged user lacks the right of
    // the menu entry that owns the class (DireitosDoUsuario::exigirTela).
    QWidget *criar(const QString &classe, IContextoDoMenu &contexto, QWidget *dono) const;
    // The same for a user other than the session's: the login opens a screen
    // for the user it has just accepted, before his session (and, on a
    // change of operator, while the earlier user's) is open. His right is
    // asked, whatever the session holds.
    QWidget *criar(const QString &classe, IContextoDoMenu &contexto, QWidget *dono,
                   const DireitosDoUsuario &quemAbre) const;

    // A second opening of a class replaces the first; the factory of the
    // class stays what builds the screen.
    void registrarAbertura(const QString &classe, Abertura abertura);
    bool temAbertura(const QString &classe) const;
    // Runs the class's opening; false when it has none or it opened nothing.
    // Throws AcessoNegado, as criar does, when the user lacks the right.
    bool abrir(const QString &classe, IContextoDoMenu &contexto, QWidget *dono, const QVariantMap &argumentos) const;

    // The service of interface I, made for the context each time it is
    // asked for; null when no area lent one.
    template<typename I>
    void registrarServico(std::function<std::shared_ptr<I>(IContextoDoMenu &contexto)> servico)
    {
        m_servicos[std::type_index(typeid(I))] = [servico = std::move(servico)](IContextoDoMenu &c) {
            return std::static_pointer_cast<void>(servico(c));
        };
    }
    template<typename I>
    std::shared_ptr<I> servico(IContextoDoMenu &contexto) const
    {
        const auto it = m_servicos.find(std::type_index(typeid(I)));
        return it == m_servicos.end() ? nullptr : std::static_pointer_cast<I>(it->second(contexto));
    }

    // "A tela "<caption>" ainda não está disponível nesta versão do Vendrix."
    static QString MensagemNaoDisponivel(const QString &caption);

private:
    std::map<QString, Fabrica> m_fabricas;
    std::map<QString, Abertura> m_aberturas;
    std::map<std::type_index, std::function<std::shared_ptr<void>(IContextoDoMenu &)>> m_servicos;
};

} // namespace vx::shell
