#include "core/shell/Senhas.h"

#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"
#include "core/util/SystemInfo.h"
#include "core/util/TLog.h"

namespace vx::shell {

namespace {

// What was typed as a code is shown as typed, but a control character
// could fake a line of the log.
QString legivel(const QString &texto)
{
    QString s = texto;
    for (QChar &c : s)
        if (!c.isPrint())
            c = u'?';
    return s;
}

void logarAcesso(const QString &onde, const QString &texto)
{
    try {
        TLog::Logar(onde, texto);
    } catch (const Error &) {
        // The check goes on without its log line: refusing a login because
        // the log folder is full would lock the shop out.
    }
}

} // namespace

bool VerificarSenha(const QString &digitada, const QString &armazenada)
{
    if (digitada.isEmpty() || armazenada.isEmpty())
        return false;
    return PasswordHash::isHash(armazenada) && PasswordHash::verify(digitada, armazenada);
}

} // namespace vx::shell

namespace vx::shell {

void ExigirAcessoLiberado(ControleDeTentativas &tentativas, const QString &chave, const QString &quem,
                          const QString &onde)
{
    const int espera = tentativas.segundosDeEspera(chave);
    if (espera > 0)
        logarAcesso(onde, QStringLiteral("Tentativa de acesso recusada durante o bloqueio: %1, terminal %2, faltam %3 segundo(s).")
                              .arg(legivel(quem), NomeDoComputador())
                              .arg(espera));
    tentativas.exigirLiberado(chave);
}

void RegistrarFalhaDeAcesso(ControleDeTentativas &tentativas, const QString &chave, const QString &quem,
                            const QString &onde)
{
    tentativas.registrarFalha(chave);
    const QString terminal = NomeDoComputador();
    logarAcesso(onde, QStringLiteral("Falha de acesso: %1, terminal %2.").arg(legivel(quem), terminal));
    if (const int espera = tentativas.segundosDeEspera(chave); espera > 0)
        logarAcesso(onde, QStringLiteral("Acesso bloqueado: %1, terminal %2, por %3 segundo(s) após %4 falha(s) seguidas.")
                              .arg(legivel(quem), terminal)
                              .arg(espera)
                              .arg(tentativas.falhas(chave)));
}

} // namespace vx::shell
