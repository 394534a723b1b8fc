#pragma once

#include "core/util/ControleDeTentativas.h"

#include <QString>

namespace vx {

class Clock;
class Session;

// The logged-in user types the password again before a sensitive step. The
// typed text is checked against the stored salted hash of t_users.senha
// (never compared in SQL); after repeated failures the check refuses for a
// while (the program's one attempt brake, with the confirmation's policy),
// so the prompt cannot be used to guess the password.
class TConfirmacaoDeSenha
{
public:
    explicit TConfirmacaoDeSenha(const Clock *relogio = nullptr);

    // True when the password is the user's. Raises vx::Error while the
    // waiting time after too many failures runs.
    bool Confirmar(Session &conexao, const QString &usuario, const QString &senha);
    const ControleDeTentativas &Tentativas() const { return m_tentativas; }

private:
    ControleDeTentativas m_tentativas;
};

} // namespace vx
