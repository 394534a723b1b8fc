#include "core/shell/RegistroDeTelas.h"

#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"

namespace vx::shell {

void RegistroDeTelas::registrar(const QString &classe, Fabrica fabrica)
{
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

QStringList RegistroDeTelas::classes() const
{
    QStringList nomes;
    for (const auto &[classe, fabrica] : m_fabricas)
        nomes << classe;
    return nomes;
}

QWidget *RegistroDeTelas::criar(const QString &classe, IContextoDoMenu &contexto, QWidget *dono) const
{
    const auto it = m_fabricas.find(classe);
    if (it == m_fabricas.end() || !it->second)
        return nullptr;
    // Every way into a screen asks the right of the entry that owns it, not
    // only the menu: a screen opened from another screen included. Before a
    // session opens there is no menu and no right yet; the only screen made
    // then is the login's own first-company step, which asks the right of
    // the user it accepted through the overload below.
    if (contexto.Direitos().logado())
        contexto.Direitos().exigirTela(classe);
    return it->second(contexto, dono);
}

QWidget *RegistroDeTelas::criar(const QString &classe, IContextoDoMenu &contexto, QWidget *dono,
                                const DireitosDoUsuario &quemAbre) const
{
    const auto it = m_fabricas.find(classe);
    if (it == m_fabricas.end() || !it->second)
        return nullptr;
    quemAbre.exigirTela(classe);
    return it->second(contexto, dono);
}

void RegistroDeTelas::registrarAbertura(const QString &classe, Abertura abertura)
{
    m_aberturas[classe] = std::move(abertura);
}

bool RegistroDeTelas::temAbertura(const QString &classe) const
{
    const auto it = m_aberturas.find(classe);
    return it != m_aberturas.end() && it->second;
}

bool RegistroDeTelas::abrir(const QString &classe, IContextoDoMenu &contexto, QWidget *dono,
                            const QVariantMap &argumentos) const
{
    const auto it = m_aberturas.find(classe);
    if (it == m_aberturas.end() || !it->second)
        return false;
    // An opening is a way into its screen as well: the right first.
    if (contexto.Direitos().logado())
        contexto.Direitos().exigirTela(classe);
    return it->second(contexto, dono, argumentos);
}

QString RegistroDeTelas::MensagemNaoDisponivel(const QString &caption)
{
    QString limpo = caption;
    limpo.remove(u'&');
    return QStringLiteral("A tela \"%1\" ainda não está disponível nesta versão do Vendrix.").arg(limpo.trimmed());
}

} // namespace vx::shell
