#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace vx {

class Clock;

// The one brake on password guessing, for every place that checks a typed
// password: after a number of failures in a row for one key (a user code),
// each further attempt must wait, doubling from the first wait up to the
// longest. A success clears the key. Each caller keeps its own instance and
// policy for the program's run.
class ControleDeTentativas
{
public:
    struct Politica
    {
        int falhasLivres = 3;   // failures allowed before the first wait
        int esperaInicial = 1;  // seconds of the first wait, doubled at every further failure
        int esperaMaxima = 60;  // the wait never grows beyond this
    };
    // The login: three free failures, then 1 s doubling to a minute.
    static constexpr Politica DoLogin{3, 1, 60};
    // The password typed again before a sensitive step: five, then 30 s.
    static constexpr Politica DaConfirmacao{5, 30, 30};

    explicit ControleDeTentativas(const Clock &clock, Politica politica = DoLogin);

    // Seconds the key must still wait (0: it may try now).
    int segundosDeEspera(const QString &chave) const;
    // Throws vx::Error with the waiting message while the key must wait.
    void exigirLiberado(const QString &chave) const;
    void registrarFalha(const QString &chave);
    void registrarSucesso(const QString &chave);
    int falhas(const QString &chave) const;
    const Politica &politica() const { return m_politica; }

private:
    struct Estado
    {
        int falhas = 0;
        QDateTime liberadoEm;
    };
    static QString normalizar(const QString &chave) { return chave.trimmed().toUpper(); }
    const Clock &m_clock;
    Politica m_politica;
    QHash<QString, Estado> m_estados;
};

} // namespace vx
