/*
 * Checks a typed password against the stored hash, asking the attempt control before the query and
 * reporting the result after it, so a user who must wait is refused before any hash is read.
 */
#include "core/dm/ConfirmacaoDeSenha.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/PasswordHash.h"

namespace vx {

TConfirmacaoDeSenha::TConfirmacaoDeSenha(const Clock *relogio)
    : m_tentativas(relogio ? *relogio : SystemClock::instance(), ControleDeTentativas::DaConfirmacao)
{
}

bool TConfirmacaoDeSenha::Confirmar(Session &conexao, const QString &usuario, const QString &senha)
{
    m_tentativas.exigirLiberado(usuario);
    bool certa = false;
    // An empty password skips the query but still counts as a failed attempt.
    if (!senha.isEmpty()) {
        QSqlQuery q = conexao.exec(QStringLiteral("SELECT senha FROM t_users WHERE cdusu = ?"), {usuario});
        while (!certa && q.next())
            certa = PasswordHash::verify(senha, q.value(0).toString());
        q.finish();
    }
    return m_tentativas.registrar(usuario, certa);
}

} // namespace vx
