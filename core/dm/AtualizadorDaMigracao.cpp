#include "core/dm/AtualizadorDaMigracao.h"

namespace vx {

void TAtualizadorDaMigracao::AtualizarBanco(Session &conexao)
{
    // Statement failures are the engine's own business (reactions, logs,
    // version regression); what leaves it reaches the login with the prefix.
    TAtualizacaoDoBanco(conexao, m_blocos ? m_blocos() : QList<BlocoDeAtualizacao>{}, m_opcoes).atualizabanco();
}

} // namespace vx
