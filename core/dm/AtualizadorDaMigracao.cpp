#include "core/dm/AtualizadorDaMigracao.h"

#include "core/migration/AtualizacaoDoBanco.h"

#include <utility>

namespace vx {

void TAtualizadorDaMigracao::AtualizarBanco(Session &conexao)
{
    // Statement failures are the engine's own business (reactions, logs,
    // version regression); what leaves it reaches the login with the prefix.
    m_avisos.clear();
    const ConferenciaDoEsquema *conferida = std::exchange(m_conferida, nullptr);
    if (!m_blocos) {
        m_avisos = AtualizarEstruturaDoBanco(conexao, m_opcoes, conferida).avisos;
        return;
    }
    TAtualizacaoDoBanco(conexao, m_blocos(), m_opcoes).atualizabanco();
}

} // namespace vx
