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

int ControleDeTentativas::segundosDeEspera(const QString &chave) const
{
    const auto it = m_estados.constFind(normalizar(chave));
    if (it == m_estados.cend() || !it->liberadoEm.isValid())
        return 0;
    const qint64 ms = m_clock.now().msecsTo(it->liberadoEm);
    return ms <= 0 ? 0 : int((ms + 999) / 1000);
}

void ControleDeTentativas::exigirLiberado(const QString &chave) const
{
    const int s = segundosDeEspera(chave);
    if (s > 0)
        throw Error(QStringLiteral("Muitas tentativas de acesso sem sucesso. Aguarde %1 segundo(s) e tente novamente.")
                        .arg(s));
}

void ControleDeTentativas::registrarFalha(const QString &chave)
{
    Estado &e = m_estados[normalizar(chave)];
    ++e.falhas;
    if (e.falhas >= m_politica.falhasLivres) {
        // Doubling stops at the longest wait; the shift is bounded so it
        // cannot overflow however long the run of failures.
        qint64 espera = m_politica.esperaInicial;
        for (int i = m_politica.falhasLivres; i < e.falhas && espera < m_politica.esperaMaxima; ++i)
            espera *= 2;
        e.liberadoEm = m_clock.now().addSecs(std::min<qint64>(espera, m_politica.esperaMaxima));
    }
}

void ControleDeTentativas::registrarSucesso(const QString &chave)
{
    m_estados.remove(normalizar(chave));
}

int ControleDeTentativas::falhas(const QString &chave) const
{
    return m_estados.value(normalizar(chave)).falhas;
}

} // namespace vx
