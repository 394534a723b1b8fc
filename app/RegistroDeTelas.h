#pragma once

#include <QString>

#include <functional>
#include <map>

class QWidget;

namespace vx::app {

// The screens that the main menu opens, by their class name. Each area
// registers the screens it builds at start-up; a menu item whose screen is
// not registered says so instead of doing nothing.
class RegistroDeTelas
{
public:
    // Creates the screen with `dono` as its owner (the application's main
    // form, or the tab page it lives in).
    using Fabrica = std::function<QWidget *(QWidget *dono)>;

    static RegistroDeTelas &instancia();

    void registrar(const QString &classe, Fabrica fabrica);
    void remover(const QString &classe);
    bool existe(const QString &classe) const;
    // The new screen, or null when the class is not registered.
    QWidget *criar(const QString &classe, QWidget *dono) const;

    // "A tela "<caption>" ainda não está disponível nesta versão do Vendrix."
    static QString MensagemNaoDisponivel(const QString &caption);

private:
    std::map<QString, Fabrica> m_fabricas;
};

} // namespace vx::app
