#pragma once

#include <QDateTime>
#include <QString>

namespace vx {

class Clock;
class Session;

// The logged-in user types the password again before a sensitive step. The
// typed text is checked against the stored salted hash of t_users.senha
// (never compared in SQL); after repeated failures the check refuses for a
// while, so the prompt cannot be used to guess the password.
class TConfirmacaoDeSenha
{
public:
    static constexpr int TentativasAntesDaEspera = 5;
    static constexpr int SegundosDeEspera = 30;

    explicit TConfirmacaoDeSenha(const Clock *relogio = nullptr);

    // True when the password is the user's. Raises vx::Error while the
    // waiting time after too many failures runs.
    bool Confirmar(Session &conexao, const QString &usuario, const QString &senha);

private:
    const Clock *m_relogio;
    int m_falhas = 0;
    QDateTime m_liberadaEm;
};

} // namespace vx
