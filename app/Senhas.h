#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace vx {
class Clock;
}

namespace vx::app {

// The one password check of the program (users and salespeople): a stored
// salted hash is verified; a value stored in plain text before passwords
// were hashed still matches when equal. An empty typed password never
// matches, nor does anything against an empty stored value.
bool VerificarSenha(const QString &digitada, const QString &armazenada);

// The shortest password the administrator may choose at the first start.
inline constexpr int TamanhoMinimoDaSenha = 6;

// Slows down guessing at the login: after three failures in a row for one
// user code, each further attempt must wait, doubling from one second up
// to a minute. A success clears the count. Kept for the program's run.
class ControleDeTentativas
{
public:
    explicit ControleDeTentativas(const Clock &clock);

    // Seconds the code must still wait (0: it may try now).
    int segundosDeEspera(const QString &usuario) const;
    // Throws vx::Error with the waiting message while the code must wait.
    void exigirLiberado(const QString &usuario) const;
    void registrarFalha(const QString &usuario);
    void registrarSucesso(const QString &usuario);
    int falhas(const QString &usuario) const;

    static constexpr int FalhasLivres = 3;
    static constexpr int EsperaMaxima = 60;

private:
    struct Estado
    {
        int falhas = 0;
        QDateTime liberadoEm;
    };
    static QString chave(const QString &usuario) { return usuario.trimmed().toUpper(); }
    const Clock &m_clock;
    QHash<QString, Estado> m_estados;
};

} // namespace vx::app
