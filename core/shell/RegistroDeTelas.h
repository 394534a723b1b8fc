#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QWidget;

namespace vx::shell {

class IContextoDoMenu;

// The screens that the main menu opens, by their class name. Each area's
// forms target registers its screens with one setup<Area>Screens(registry)
// call; a menu item whose screen is not registered says so instead of doing
// nothing.
class RegistroDeTelas
{
public:
    // Creates the screen with `dono` as its owner (the application's main
    // form, or the tab page it lives in). The context is all a screen gets
    // of the main form.
    using Fabrica = std::function<QWidget *(IContextoDoMenu &contexto, QWidget *dono)>;

    // A second registration of a class replaces the first.
    void registrar(const QString &classe, Fabrica fabrica);
    void remover(const QString &classe);
    bool existe(const QString &classe) const;
    QStringList classes() const;
    // The new screen, or null when the class is not registered. Throws
    // AcessoNegado, creating nothing, when the logged user lacks the right of
    // the menu entry that owns the class (DireitosDoUsuario::exigirTela).
    QWidget *criar(const QString &classe, IContextoDoMenu &contexto, QWidget *dono) const;

    // "A tela "<caption>" ainda não está disponível nesta versão do Vendrix."
    static QString MensagemNaoDisponivel(const QString &caption);

private:
    std::map<QString, Fabrica> m_fabricas;
};

} // namespace vx::shell
