#pragma once

#include "core/util/VendrixForward.h"

#include <QString>

namespace vx::registers {

// "Alterar senha de usuário": the logged user changes his own password.
class AlteracaoDeSenha
{
public:
    AlteracaoDeSenha(Session &session, ControleDeTentativas &tentativas) : m_session(session), m_tentativas(tentativas) {}

    // The current password checked against the stored salted hash, behind
    // the program's attempt brake ("Senha atual incorreta!"; while the user
    // must wait, the brake's message); then the confirmation ("A confirmação
    // da nova senha está incorreta!") and the password rules of the user
    // accounts. Throws vx::Error and changes nothing on any refusal.
    void Conferir(const QString &usuario, const QString &atual, const QString &nova, const QString &confirmacao);
    // Stores the new password as its salted hash, with the database's time
    // in updatedAt.
    void Gravar(const QString &usuario, const QString &nova);

private:
    Session &m_session;
    ControleDeTentativas &m_tentativas;
};

} // namespace vx::registers
