/*
 * Checks typed passwords against stored ones and counts failed logins per user code. The two parts
 * do not call each other: the waits take effect only if the caller asks exigirLiberado before a
 * check and reports the outcome through registrarFalha or registrarSucesso.
 */
#include "app/Senhas.h"

#include "core/orm/PasswordHash.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"

#include <QCryptographicHash>

#include <algorithm>

namespace vx::app {

bool VerificarSenha(const QString &digitada, const QString &armazenada)
{
    if (digitada.isEmpty() || armazenada.isEmpty())
        return false;
    if (PasswordHash::isHash(armazenada))
        return PasswordHash::verify(digitada, armazenada);
    // A plain value from before hashing: compare digests so the time taken
    // does not tell how much of the text matched.
    const QByteArray a = QCryptographicHash::hash(digitada.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(armazenada.toUtf8(), QCryptographicHash::Sha256);
    unsigned char diferenca = 0;
    // Both digests are 32 bytes, and the loop goes through them all wherever they differ.
    for (int i = 0; i < a.size(); ++i)
        diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

ControleDeTentativas::ControleDeTentativas(const Clock &clock)
    : m_clock(clock)
{
}

int ControleDeTentativas::segundosDeEspera(const QString &usuario) const
{
    const auto it = m_estados.constFind(chave(usuario));
    if (it == m_estados.cend() || !it->liberadoEm.isValid())
        return 0;
    const qint64 ms = m_clock.now().msecsTo(it->liberadoEm);
    // Rounded up, so a wait still running never shows as 0: 1 ms gives 1 s, 1001 ms gives 2 s.
    return ms <= 0 ? 0 : int((ms + 999) / 1000);
}

void ControleDeTentativas::exigirLiberado(const QString &usuario) const
{
    const int s = segundosDeEspera(usuario);
    if (s > 0)
        throw Error(QStringLiteral("Muitas tentativas de acesso sem sucesso. Aguarde %1 segundo(s) e tente novamente.")
                        .arg(s));
}

void ControleDeTentativas::registrarFalha(const QString &usuario)
{
    Estado &e = m_estados[chave(usuario)];
    ++e.falhas;
    if (e.falhas >= FalhasLivres) {
        // The third failure waits 1 s, the fourth 2 s; from the ninth on, 1 << 6 = 64 is cut to
        // 60. Capping the exponent keeps the shift in range however many failures come.
        const int expoente = std::min(e.falhas - FalhasLivres, 6);
        const int espera = std::min(1 << expoente, EsperaMaxima);
        e.liberadoEm = m_clock.now().addSecs(espera);
    }
}

void ControleDeTentativas::registrarSucesso(const QString &usuario)
{
    m_estados.remove(chave(usuario));
}

int ControleDeTentativas::falhas(const QString &usuario) const
{
    // An unknown code gets a default Estado, so this returns 0 and adds no entry.
    return m_estados.value(chave(usuario)).falhas;
}

} // namespace vx::app
