/*
 * Maps class names to factories in one process-wide registry; a screen can be created once its
 * class is registered.
 */
#include "app/RegistroDeTelas.h"

namespace vx::app {

RegistroDeTelas &RegistroDeTelas::instancia()
{
    // Built on the first call and shared by later ones.
    static RegistroDeTelas registro;
    return registro;
}

void RegistroDeTelas::registrar(const QString &classe, Fabrica fabrica)
{
    // A class registered twice keeps the last factory.
    m_fabricas[classe] = std::move(fabrica);
}

void RegistroDeTelas::remover(const QString &classe)
{
    m_fabricas.erase(classe);
}

bool RegistroDeTelas::existe(const QString &classe) const
{
    return m_fabricas.count(classe) > 0;
}

QWidget *RegistroDeTelas::criar(const QString &classe, QWidget *dono) const
{
    const auto it = m_fabricas.find(classe);
    return it == m_fabricas.end() ? nullptr : it->second(dono);
}

QString RegistroDeTelas::MensagemNaoDisponivel(const QString &caption)
{
    QString limpo = caption;
    // Takes out the menu's mnemonic marks: "&Sair" gives "Sair".
    limpo.remove(u'&');
    return QStringLiteral("A tela \"%1\" ainda não está disponível nesta versão do Vendrix.").arg(limpo.trimmed());
}

} // namespace vx::app
