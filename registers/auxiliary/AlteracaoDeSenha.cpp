/*
 * Checks a password change and stores it, in two separate steps. Gravar repeats none of the
 * checks, so it must only follow a Conferir that returned without throwing for the same user and
 * new password.
 */
#include "registers/auxiliary/AlteracaoDeSenha.h"

#include "core/db/Session.h"
#include "core/shell/InstalacaoInicial.h"
#include "core/shell/Senhas.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"
#include "core/util/PasswordHash.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {
const QString Tela = u"F_AltSenha"_s;
}

void AlteracaoDeSenha::Conferir(const QString &usuario, const QString &atual, const QString &nova,
                                const QString &confirmacao)
{
    const QString codigo = usuario.trimmed();
    const QString quem = u"usuário "_s + codigo;
    // Comes before the stored hash is read, so a blocked user gets no password comparison.
    shell::ExigirAcessoLiberado(m_tentativas, codigo, quem, Tela);
    const QString armazenada = m_session.scalar(u"SELECT senha FROM t_users WHERE cdusu = ?"_s, {codigo}).toString();
    if (!shell::VerificarSenha(atual, armazenada)) {
        shell::RegistrarFalhaDeAcesso(m_tentativas, codigo, quem, Tela);
        throw Error(u"Senha atual incorreta!"_s);
    }
    // The current password is right at this point, so a mistyped confirmation below doesn't count
    // as a failed attempt.
    m_tentativas.registrarSucesso(codigo);
    if (nova != confirmacao)
        throw Error(u"A confirmação da nova senha está incorreta!"_s);
    shell::InstalacaoInicial::ValidarSenhaEscolhida(nova, confirmacao, codigo);
}

void AlteracaoDeSenha::Gravar(const QString &usuario, const QString &nova)
{
    m_session.command(u"UPDATE t_users SET senha = ?, updatedat = %1 WHERE cdusu = ?"_s.arg(m_session.dialect().now()),
                      {PasswordHash::hash(nova), usuario.trimmed()});
}

} // namespace vx::registers
