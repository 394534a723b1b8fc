#pragma once

#include <QString>

namespace vx {
class ControleDeTentativas;
}

namespace vx::shell {

// The one password check of the program (users and salespeople): the typed
// text is verified against the stored salted hash. A stored value that is
// not such a hash never matches (the program never stores a password as
// typed), and an empty typed password never matches.
bool VerificarSenha(const QString &digitada, const QString &armazenada);

// The attempt brake of every password check, with the access log: each
// failure goes to the application log with the person and the terminal
// (the line carries the time), never with what was typed; so does the
// moment the brake locks the person out, and each attempt it turns away.
// `chave` is the brake's key; `quem` names the person in the log
// ("usuário CAIXA"); `onde` is the screen, the log's form name.
void ExigirAcessoLiberado(ControleDeTentativas &tentativas, const QString &chave, const QString &quem,
                          const QString &onde);
void RegistrarFalhaDeAcesso(ControleDeTentativas &tentativas, const QString &chave, const QString &quem,
                            const QString &onde);

// The shortest password a user may choose (the administrator's at the first
// start, and every change of one's own).
inline constexpr int TamanhoMinimoDaSenha = 8;

} // namespace vx::shell
