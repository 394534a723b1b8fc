#pragma once

#include <QString>

namespace vx {
class Session;
}

namespace vx::registers {

// The accessory register (t_acessorio) that the accessory lookup's "Novo"
// opens: a description, kept in upper case.
class CadastroDeAcessorios
{
public:
    explicit CadastroDeAcessorios(Session &session) : m_session(session) {}
    // Returns the new key; an empty description is refused.
    int Incluir(const QString &descricao);

private:
    Session &m_session;
};

} // namespace vx::registers
