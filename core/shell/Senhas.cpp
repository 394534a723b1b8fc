#include "core/shell/Senhas.h"

#include "core/util/PasswordHash.h"

namespace vx::shell {

bool VerificarSenha(const QString &digitada, const QString &armazenada)
{
    if (digitada.isEmpty() || armazenada.isEmpty())
        return false;
    return PasswordHash::isHash(armazenada) && PasswordHash::verify(digitada, armazenada);
}

} // namespace vx::shell
