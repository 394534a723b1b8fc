#pragma once

#include <QString>

namespace vx::shell {

// The one password check of the program (users and salespeople): the typed
// text is verified against the stored salted hash. A stored value that is
// not such a hash never matches (the program never stores a password as
// typed), and an empty typed password never matches.
bool VerificarSenha(const QString &digitada, const QString &armazenada);

// The shortest password the administrator may choose at the first start.
inline constexpr int TamanhoMinimoDaSenha = 6;

} // namespace vx::shell
