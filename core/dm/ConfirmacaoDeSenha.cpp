#include "core/dm/ConfirmacaoDeSenha.h"

#include "core/db/Session.h"
#include "core/orm/PasswordHash.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"

namespace vx {

TConfirmacaoDeSenha::TConfirmacaoDeSenha(const Clock *relogio) : m_relogio(relogio ? relogio : &SystemClock::instance()) {}

bool TConfirmacaoDeSenha::Confirmar(Session &conexao, const QString &usuario, const QString &senha)
{
    const QDateTime agora = m_relogio->now();
    if (m_liberadaEm.isValid() && agora < m_liberadaEm)
        throw Error(QStringLiteral("Muitas tentativas com senha incorreta. Aguarde %1 segundos e tente novamente.")
                        .arg(qMax<qint64>(1, agora.secsTo(m_liberadaEm))));
    bool certa = false;
    if (!senha.isEmpty()) {
        QSqlQuery q = conexao.exec(QStringLiteral("SELECT senha FROM t_users WHERE cdusu = ?"), {usuario});
        while (!certa && q.next())
            certa = PasswordHash::verify(senha, q.value(0).toString());
        q.finish();
    }
    if (certa) {
        m_falhas = 0;
        m_liberadaEm = {};
        return true;
    }
    if (++m_falhas >= TentativasAntesDaEspera) {
        m_falhas = 0;
        m_liberadaEm = agora.addSecs(SegundosDeEspera);
    }
    return false;
}

} // namespace vx
