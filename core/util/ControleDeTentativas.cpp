/*
 * Counts consecutive failures per key and derives from them the time at which the key may try
 * again. Each reading merges the memory copy with the store, if there is one, and each change goes
 * to both. Recording does not itself enforce the wait, so a checker must call exigirLiberado()
 * before testing the password and registrar() after it.
 */
#include "core/util/ControleDeTentativas.h"

#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <algorithm>

namespace vx {

ControleDeTentativas::ControleDeTentativas(const Clock &clock, Politica politica)
    : m_clock(clock)
    , m_politica(politica)
{
}

// Expects a key already normalized; the public methods do that, so "ana " and "ANA" share one
// count.
ControleDeTentativas::Estado ControleDeTentativas::estado(const QString &chave) const
{
    Estado e = m_estados.value(chave);
    if (!m_armazem)
        return e;
    const Estado guardado = m_armazem->ler(chave);
    e.falhas = std::max(e.falhas, guardado.falhas);
    if (guardado.liberadoEm.isValid() && (!e.liberadoEm.isValid() || guardado.liberadoEm > e.liberadoEm))
        e.liberadoEm = guardado.liberadoEm;
    return e;
}

int ControleDeTentativas::segundosDeEspera(const QString &chave) const
{
    const Estado e = estado(normalizar(chave));
    if (!e.liberadoEm.isValid())
        return 0;
    const qint64 ms = m_clock.now().msecsTo(e.liberadoEm);
    // Rounds up, so 1 ms left still reports 1 second and 0 is returned only once the wait is over.
    return ms <= 0 ? 0 : int((ms + 999) / 1000);
}

void ControleDeTentativas::exigirLiberado(const QString &chave) const
{
    const int s = segundosDeEspera(chave);
    if (s > 0)
        throw Error(QStringLiteral("Muitas tentativas de acesso sem sucesso. Aguarde %1 segundo(s) e tente novamente.")
                        .arg(s));
}

bool ControleDeTentativas::registrar(const QString &chave, bool certa)
{
    if (certa)
        registrarSucesso(chave);
    else
        registrarFalha(chave);
    return certa;
}

void ControleDeTentativas::registrarFalha(const QString &chave)
{
    const QString k = normalizar(chave);
    // Starts from the merged state, so failures stored by other terminals count towards this one's
    // next wait.
    Estado e = estado(k);
    ++e.falhas;
    if (e.falhas >= m_politica.falhasLivres) {
        // Doubling stops at the longest wait; the shift is bounded so it
        // cannot overflow however long the run of failures.
        qint64 espera = m_politica.esperaInicial;
        // With DoLogin, failure 3 waits 1 s, failure 4 waits 2 s and failure 8 waits 32 s; failure
        // 9 reaches 64 and is cut to 60 below.
        for (int i = m_politica.falhasLivres; i < e.falhas && espera < m_politica.esperaMaxima; ++i)
            espera *= 2;
        e.liberadoEm = m_clock.now().addSecs(std::min<qint64>(espera, m_politica.esperaMaxima));
    }
    // Memory is updated first, so the failure still counts here if writing to the store throws.
    m_estados.insert(k, e);
    if (m_armazem)
        m_armazem->gravar(k, e);
}

void ControleDeTentativas::registrarSucesso(const QString &chave)
{
    const QString k = normalizar(chave);
    // Both copies must go, since estado() takes the larger count and a remaining one would bring
    // the failures back.
    m_estados.remove(k);
    if (m_armazem)
        m_armazem->apagar(k);
}

int ControleDeTentativas::falhas(const QString &chave) const
{
    return estado(normalizar(chave)).falhas;
}

} // namespace vx
