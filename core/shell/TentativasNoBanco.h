#pragma once

#include "core/util/ControleDeTentativas.h"

#include <functional>

namespace vx {
class Session;
}

namespace vx::shell {

// The attempt brake's store in the database (table T_TENTATIVAS): every
// terminal reads and writes the same rows, and they outlive the program's
// run. `sessao` gives the connection at each use, so the store can be put in
// place before the login connects.
class TentativasNoBanco final : public IArmazemDeTentativas
{
public:
    explicit TentativasNoBanco(std::function<Session &()> sessao);

    Estado ler(const QString &chave) const override;
    void gravar(const QString &chave, const Estado &estado) override;
    void apagar(const QString &chave) override;

private:
    std::function<Session &()> m_sessao;
};

} // namespace vx::shell
