#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

namespace vx {

class Clock;

// Where a brake keeps its failures between checks, so that a restart does
// not clear them and every terminal of the database sees the same count.
class IArmazemDeTentativas
{
public:
    struct Estado
    {
        int falhas = 0;
        QDateTime liberadoEm; // invalid: free
    };
    virtual ~IArmazemDeTentativas() = default;
    // The key's state as stored (an empty state when none).
    virtual Estado ler(const QString &chave) const = 0;
    virtual void gravar(const QString &chave, const Estado &estado) = 0;
    virtual void apagar(const QString &chave) = 0;
};

// The one brake on password guessing, for every place that checks a typed
// password: after a number of failures in a row for one key (a user code),
// each further attempt must wait, doubling from the first wait up to the
// longest. A success clears the key. Without a store the count lives for the
// program's run; with one it is read again before every check and written
// after every failure, and the run keeps its own copy as well (a failure
// recorded inside a transaction that is rolled back still counts here).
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

    // The store the state is kept in from now on (not owned); null: memory only.
    void definirArmazem(IArmazemDeTentativas *armazem) { m_armazem = armazem; }

    // Seconds the key must still wait (0: it may try now).
    int segundosDeEspera(const QString &chave) const;
    // Throws vx::Error with the waiting message while the key must wait.
    void exigirLiberado(const QString &chave) const;
    void registrarFalha(const QString &chave);
    void registrarSucesso(const QString &chave);
    // One check's outcome recorded (a success or a failure of the key); the
    // outcome comes back, for the checker to return.
    bool registrar(const QString &chave, bool certa);
    int falhas(const QString &chave) const;
    const Politica &politica() const { return m_politica; }

private:
    using Estado = IArmazemDeTentativas::Estado;
    static QString normalizar(const QString &chave) { return chave.trimmed().toUpper(); }
    // The run's copy joined with the store's: the larger count and the later release.
    Estado estado(const QString &chave) const;
    const Clock &m_clock;
    Politica m_politica;
    QHash<QString, Estado> m_estados;
    IArmazemDeTentativas *m_armazem = nullptr;
};

} // namespace vx
